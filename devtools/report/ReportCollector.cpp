/*
 * Stands between the game and its analytics service while the bot plays, and turns a finished
 * match into a MatchRow. Events are counted on their way through and the diamond ledger is updated
 * each frame; both gather in members that belong to the match in progress. When the bot's finished
 * count moves, Update builds a row from the bot's JSON report, those members and the DataManager,
 * clears them for the next match and hands the row to onRow.
 */
#include "devtools/report/ReportCollector.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "devtools/AutoplayBot.hpp"
#include "engine/core/Scene.hpp"
#include "game/data/DataManager.hpp"
#include "game/data/TitleEunm.hpp"
#include "game/meta/Victory.hpp"
#include "game/services/TrackingProxy.hpp"

namespace {

using Json = nlohmann::json;

int IntAt(const Json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<int>() : 0;
}

std::string TextAt(const Json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void ReportCollector::Awake() {
    // The installed service has to be read before this collector takes its place; read afterwards,
    // it would be the collector itself, and LogEvent would call itself without end.
    passOn_ = &TrackingProxy::EventAnalytics();
    TrackingProxy::SetServices(&TrackingProxy::Attribution(), this);
}

void ReportCollector::OnDestroy() {
    // Resets the services only while this collector is still the installed one, so a service set
    // after Awake stays in place.
    if (&TrackingProxy::EventAnalytics() == this) TrackingProxy::SetServices(nullptr, nullptr);
}

void ReportCollector::LogEvent(const std::string& name, const std::string& parameterName,
                               const std::string& parameterValue) {
    ++events_[name];
    if (passOn_) passOn_->LogEvent(name, parameterName, parameterValue);
}

void ReportCollector::CheckAndFixDependenciesAsync(
    std::function<void(platform::DependencyStatus)> then) {
    if (passOn_) passOn_->CheckAndFixDependenciesAsync(std::move(then));
}

const platform::EventAnalyticsService::App& ReportCollector::DefaultApp() {
    static const App none;
    return passOn_ ? passOn_->DefaultApp() : none;
}

void ReportCollector::KeepLedger() {
    const DataManager* data = DataManager::instance;
    if (!data) return;
    const float now = data->钻石;
    // The first reading is only a baseline. Counted as a rise, a balance of 500 at the start would
    // be booked as income.
    if (!ledgerStarted_) {
        ledgerStarted_ = true;
        diamonds_ = now;
        return;
    }
    const double change = static_cast<double>(now) - static_cast<double>(diamonds_);
    diamonds_ = now;
    if (change == 0) return;
    if (change < 0) {
        spent_ -= change;
        return;
    }
    // With 本钻石 at 20, a rise of 40 in one frame is within 0.5 of twice 20 and counts as doubled; a
    // rise of 20 goes to claim_.
    const Victory* victory = victories_.First(scene(), true);
    if (!victory) {
        wheel_ += change;
    } else if (victory->本钻石 > 0 && std::abs(change - 2.0 * victory->本钻石) < 0.5) {
        doubled_ += change;
    } else {
        claim_ += change;
    }
}

void ReportCollector::Update() {
    // Comes first so that a change in the very frame the match finishes still lands in that
    // match's row.
    KeepLedger();
    if (!bot || bot->Finished() == rowsDone_ || bot->LastReport().empty()) return;
    rowsDone_ = bot->Finished();
    MatchRow row = RowOf(bot->LastReport());
    // RowOf has read these by now. Cleared sooner, the row would lose them; kept, they would count
    // again in the next match.
    claim_ = doubled_ = wheel_ = spent_ = 0;
    events_.clear();
    if (onRow) onRow(row);
}

MatchRow ReportCollector::RowOf(const std::string& text) const {
    // parse throws on malformed text. As line is const, operator[] cannot add an absent key:
    // gates, both marks, after, wheel, offer and ads have to be there, if only as null.
    const Json line = Json::parse(text);
    MatchRow row;
    row.content = content;
    row.bot = botName;
    row.seed = seed;
    row.match = IntAt(line, "match");
    row.level = IntAt(line, "level") + 1;
    row.theme = TextAt(line, "theme");
    row.won = TextAt(line, "result") == "win";
    row.showdown = TextAt(line, "showdown");
    const Json& gates = line["gates"];
    row.gates = static_cast<int>(gates.size());
    for (std::size_t k = 0; k < gates.size() && k < MatchRow::kGates; ++k) {
        row.points[k] = IntAt(gates[k], "playerScore");
        row.rivalPoints[k] = IntAt(gates[k], "rivalScore");
    }
    row.total = IntAt(line, "playerTotal");
    row.rivalTotal = IntAt(line, "rivalTotal");
    const Json& marks = line["playerMarks"];
    const Json& rivalMarks = line["rivalMarks"];
    // playerTotal comes without the marks: 30 with marks 8, 7 and 9 gives a total of 54. A missing
    // mark stays 0.
    for (std::size_t k = 0; k < MatchRow::kMarks; ++k) {
        if (k < marks.size()) row.marks[k] = marks[k].get<int>();
        if (k < rivalMarks.size()) row.rivalMarks[k] = rivalMarks[k].get<int>();
        row.total += row.marks[k];
        row.rivalTotal += row.rivalMarks[k];
    }
    row.claim = claim_;
    row.doubledClaim = doubled_;
    row.wheel = wheel_;
    row.spent = spent_;
    const Json& after = line["after"];
    if (const DataManager* data = DataManager::instance) {
        row.diamonds = data->钻石;
        row.trophies = data->奖杯;
        row.rank = data->排名;
        row.piecesOwned = static_cast<int>(data->部件.size());
    }
    if (after.contains("unlock") && after["unlock"]["progress"].is_number())
        row.pieceProgress = static_cast<int>(std::lround(after["unlock"]["progress"].get<double>()));
    row.pieceAction = TextAt(after, "newPieceAction");
    row.pieceCompleted = !row.pieceAction.empty();
    // value() throws on anything but an object, so is_object() has to be asked first, here and for
    // the offer.
    const Json& wheel = line["wheel"];
    row.wheelPieces = wheel.is_object() && wheel.value("prize", "") == "piece" &&
                              wheel.contains("piece") && wheel["piece"].is_string()
                          ? 1
                          : 0;
    const Json& offer = line["offer"];
    row.offerPieces = offer.is_object() && offer.value("claimed", false) ? 1 : 0;
    for (const Json& ad : line["ads"]) {
        const std::string kind = TextAt(ad, "kind"), placement = TextAt(ad, "placement");
        bool known = false;
        for (std::size_t k = 0; k < AdColumns().size(); ++k) {
            if (kind == AdColumns()[k].kind && placement == AdColumns()[k].placement) {
                ++row.ads[k];
                known = true;
            }
        }
        if (!known) ++row.otherAds;
    }
    for (std::size_t k = 0; k < EventColumns().size(); ++k) {
        const auto it = events_.find(EventColumns()[k].event);
        row.events[k] = it == events_.end() ? 0 : it->second;
    }
    return row;
}

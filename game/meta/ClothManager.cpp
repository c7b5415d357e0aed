/*
 * Tracks progress per outfit piece, grants pieces outright, and fills the popups that show them.
 * The lists run in parallel, with one index naming a piece in all of them, and 当前解锁服装序号 is the
 * piece that wins work on. GetCloth settles that index through RandomCloth, fills the popup, then
 * starts 升级, which raises the stored progress step by step. Grants go through Record, which writes
 * the unlocked lists in DataManager.
 */
#include "game/meta/ClothManager.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Random.hpp"
#include "engine/core/Required.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DataManager.hpp"
#include "game/data/TextFormat.hpp"
#include "game/data/TitleEunm.hpp"
#include "game/data/UIManager.hpp"
#include "game/meta/PieceToast.hpp"
#include "game/meta/SpecialOffer.hpp"
#include "game/meta/Victory.hpp"
#include "platform/Log.hpp"

namespace {

// Turns a signed index into a list position, throwing for one below 0 or past the end; `list` only
// names the list in the message.
std::size_t At(int index, std::size_t size, const char* list) {
    if (index < 0 || static_cast<std::size_t>(index) >= size)
        throw std::out_of_range(std::string("ClothManager: piece ") + std::to_string(index) +
                                " is outside " + list);
    return static_cast<std::size_t>(index);
}

}  // namespace

Victory& ClothManager::FindVictory() {
    auto* victory = victories_.First(scene());
    if (!victory) throw std::runtime_error("ClothManager: there is no victory popup in the scene");
    return *victory;
}

bool ClothManager::IsComplete(int index) const {
    // An index outside the catalogue (a tampered save) counts as done, so it is moved on.
    if (index < 0 || static_cast<std::size_t>(index) >= 解锁进度.size()) return true;
    return 解锁进度[static_cast<std::size_t>(index)] >= kComplete;
}

void ClothManager::GetCloth() {
    a = 当前解锁服装序号;
    // RandomCloth has to run before ShowOn, because it may move the index; its result tells 升级
    // whether there is still a piece to advance.
    advancing_ = RandomCloth();
    ShowOn(FindVictory());
    StartSequence(升级());
}

void ClothManager::ShowOn(Victory& victory) {
    const std::size_t i = At(当前解锁服装序号, 服装.size(), "the pieces");
    float& price = 解锁金钱.at(i);
    // The default is written back through the reference, so the new-piece popup that 升级 opens
    // later gets 1500 and not 0.
    if (price == 0) price = kDefaultPrice;
    if (victory.图片) victory.图片->sprite = 服装[i];
    if (victory.背景) victory.背景->sprite = 黑色背景.at(i);
    if (victory.进度条) victory.进度条->SetValue(解锁进度.at(i) / 100.0f);
}

void ClothManager::ShowNext() {
    Victory* victory = victories_.First(scene());
    if (!victory) return;
    RandomCloth();
    ShowOn(*victory);
}

void ClothManager::KeepUndecided() {
    if (!IsComplete(当前解锁服装序号) || 当前解锁服装序号 < 0 ||
        static_cast<std::size_t>(当前解锁服装序号) >= 服装.size())
        return;
    const engine::Sprite* piece = 服装[static_cast<std::size_t>(当前解锁服装序号)];
    const DataManager* data = DataManager::instance;
    if (!piece || !data) return;
    // A key in 部件 means the piece was taken, so its 100 stands.
    if (std::find(data->部件.begin(), data->部件.end(), piece->name) != data->部件.end()) return;
    解锁进度[static_cast<std::size_t>(当前解锁服装序号)] = kComplete - 1;
}

bool ClothManager::RandomCloth() {
    if (!IsComplete(当前解锁服装序号)) return true;
    // Drawn among the pieces left, so the draw ends even when few or none are.
    std::vector<int> open;
    for (std::size_t i = 0; i < 服装.size() && i < 解锁进度.size(); ++i)
        if (解锁进度[i] < kComplete) open.push_back(static_cast<int>(i));
    // With nothing left to draw, the index changes only if it lies outside the catalogue.
    if (open.empty()) {
        if (当前解锁服装序号 < 0 || static_cast<std::size_t>(当前解锁服装序号) >= 服装.size())
            当前解锁服装序号 = 0;
        return false;
    }
    当前解锁服装序号 =
        open[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(open.size())))];
    return true;
}

// Adds up to 34 points, one every 0.02 s after a first second. A fresh piece stands at 34 and 68
// after two wins and reaches 100 on step 32 of the third, where the last two steps are dropped.
// Both ways out show the popup's button.
engine::Sequence ClothManager::升级() {
    co_await engine::Wait(kFirstWait);
    if (advancing_ && !服装.empty()) {
        // Fixed once, so the steps stay on this piece even if the index moves during a wait.
        const std::size_t i = At(当前解锁服装序号, 解锁进度.size(), "the progress");
        for (int step = 0; step < kStepsPerWin; ++step) {
            // Taken afresh at each step: SetProgress can replace the list during a wait, which
            // would leave an older reference dangling.
            float& progress = 解锁进度[i];
            progress += 1;
            if (progress >= kComplete) {
                progress = kComplete;
                if (auto* bar = FindVictory().进度条) bar->SetValue(1);
                if (UIManager::instance) UIManager::instance->ShowNew(服装.at(i), 解锁金钱.at(i));
                FindVictory().ShowButton();
                co_return;
            }
            if (auto* bar = FindVictory().进度条) bar->SetValue(progress / 100.0f);
            co_await engine::Wait(kStepWait);
        }
    }
    FindVictory().ShowButton();
}

std::vector<int> ClothManager::Untouched() const {
    std::vector<int> untouched;
    // Only an exact 0 counts, so a piece at 34 is neither granted nor offered at random.
    for (std::size_t i = 0; i < 服装.size() && i < 解锁进度.size(); ++i)
        if (解锁进度[i] == 0) untouched.push_back(static_cast<int>(i));
    return untouched;
}

std::optional<int> ClothManager::DrawUntouched() const {
    const std::vector<int> untouched = Untouched();
    if (untouched.empty()) return std::nullopt;
    return untouched[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(untouched.size())))];
}

bool ClothManager::rewardCloth() {
    const std::optional<int> r = DrawUntouched();
    if (!r) {
        platform::LogWarning("ClothManager: no untouched piece is left to grant");
        return false;
    }
    rewardCloth(*r);
    return true;
}

void ClothManager::rewardCloth(int r) {
    const std::size_t i = At(r, 服装.size(), "the pieces");
    const engine::Sprite* piece = 服装[i];
    if (!piece)
        throw std::runtime_error("ClothManager: piece " + std::to_string(r) + " has no picture");
    // Record comes first, so if it throws, the piece's progress is left as it was.
    Record(piece->name);
    解锁进度.at(i) = kComplete;
}

bool ClothManager::OfferCloth() {
    if (!HasUntouched()) return NothingToOffer();
    auto* offer = engine::FindObjectOfType<SpecialOffer>();
    if (!offer) throw std::runtime_error("ClothManager: there is no special offer in the scene");
    return OfferCloth(*offer);
}

bool ClothManager::OfferCloth(SpecialOffer& offer) {
    const std::optional<int> r = DrawUntouched();
    if (!r) return NothingToOffer();
    const std::size_t i = static_cast<std::size_t>(*r);
    if (offer.cloth) offer.cloth->sprite = 服装[i];
    const float price = 解锁金钱.at(i);
    if (offer.money) offer.money->text = price != 0 ? FloatText(price) : "1500";
    offer.r = *r;
    return true;
}

bool ClothManager::NothingToOffer() {
    platform::LogWarning("ClothManager: no untouched piece is left to offer");
    return false;
}

bool ClothManager::HasUntouched() const {
    return !Untouched().empty();
}

void ClothManager::ResetCloth() {
    if (当前解锁服装序号 >= 0 && static_cast<std::size_t>(当前解锁服装序号) < 解锁进度.size())
        解锁进度[static_cast<std::size_t>(当前解锁服装序号)] = 0;
    // The draw covers the whole catalogue and can land on a complete piece; the RandomCloth call
    // in ShowNext or GetCloth then moves it on.
    当前解锁服装序号 = engine::Random::Range(0, static_cast<int>(服装.size()));
}

const engine::Sprite* ClothManager::returnCloth(const std::string& s) const {
    for (const engine::Sprite* piece : 服装)
        if (piece && piece->name == s) return piece;
    return nullptr;
}

void ClothManager::Record(const std::string& itemKey) {
    DataManager& data = engine::Required(DataManager::instance, "ClothManager", "DataManager");
    // The theme is the part before the first underscore: "旗袍_头部" gives "旗袍". A key without one is
    // taken whole, since find then returns npos.
    const std::string theme = itemKey.substr(0, itemKey.find('_'));
    if (std::find(data.主题框.begin(), data.主题框.end(), theme) == data.主题框.end())
        data.主题框.push_back(theme);
    data.部件.push_back(itemKey);
    红色[theme] = true;
    if (PieceToast* toast = PieceToast::Find()) toast->Show(returnCloth(itemKey));
}

float ClothManager::PriceOf(int index) const {
    const float price = 解锁金钱.at(At(index, 解锁金钱.size(), "the prices"));
    return price == 0 ? kDefaultPrice : price;
}

void ClothManager::SetProgress(std::vector<float> progress) {
    // NaN is tested apart because clamp would let it through. So -5 becomes 0, 250 becomes 100,
    // and a short list {34} for three pieces ends as 34, 0, 0.
    for (float& p : progress) p = std::isnan(p) ? 0.0f : std::clamp(p, 0.0f, kComplete);
    while (progress.size() < 服装.size()) progress.push_back(0.0f);
    解锁进度 = std::move(progress);
}

#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "devtools/report/MatchRow.hpp"
#include "engine/core/CachedFind.hpp"
#include "engine/core/Component.hpp"
#include "platform/analytics/EventAnalyticsService.hpp"

class AutoplayBot;
class Victory;

// Gathers a balance report's rows while the autoplay bot plays: one MatchRow each time
// the bot has finished a match, from its report line, the game's analytics events of
// that match (passed on to the game's own service unchanged) and a ledger of the
// diamonds kept frame by frame: a rise while a victory popup is up is its claim (twice
// its diamonds: the doubled claim), a rise elsewhere the wheel's count-up on the menu,
// and a fall a piece bought.
class ReportCollector : public engine::Component, private platform::EventAnalyticsService {
  public:
    const AutoplayBot* bot = nullptr;
    std::string content;
    std::string botName;
    std::uint64_t seed = 0;
    std::function<void(const MatchRow&)> onRow;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue) override;
    void CheckAndFixDependenciesAsync(std::function<void(platform::DependencyStatus)> then) override;
    const App& DefaultApp() override;

    void KeepLedger();
    MatchRow RowOf(const std::string& line) const;

    platform::EventAnalyticsService* passOn_ = nullptr;
    std::map<std::string, int> events_;  // this match's, by name
    int rowsDone_ = 0;
    bool ledgerStarted_ = false;
    float diamonds_ = 0;
    double claim_ = 0, doubled_ = 0, wheel_ = 0, spent_ = 0;
    engine::CachedFind<Victory> victories_;
};

#pragma once
#include <map>
#include <string>

#include "platform/analytics/AttributionService.hpp"

namespace platform {

// Our attribution client: one JSON line per event in <data root>/analytics/attribution.jsonl,
//   {"time":"2024-05-01T12:00:00.250Z","event":"Level Start","params":{"Level Start":"count : 1"}}
class AttributionClient : public AttributionService {
  public:
    static AttributionClient& Global();

    // The settings switch; while off, events are dropped.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    static std::string FilePath();

    void TrackEvent(const std::string& name,
                    const std::map<std::string, std::string>& parameters) override;
};

}  // namespace platform

#pragma once
#include <map>
#include <string>

namespace platform {

// The attribution service as the game sees it: named events with string parameters.
class AttributionService {
  public:
    virtual ~AttributionService() = default;
    virtual void TrackEvent(const std::string& name,
                            const std::map<std::string, std::string>& parameters) = 0;
};

}  // namespace platform

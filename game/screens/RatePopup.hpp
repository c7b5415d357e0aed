#pragma once
#include <string>

// "Rate", the rating level's prompt, in canvas units (1080 x 1920, y down), on a dimmed
// backdrop that catches taps: rate now (opens the store page of `applicationId`), not
// now, and the close control.
void RegisterRatePopup(const std::string& applicationId);

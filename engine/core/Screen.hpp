#pragma once

namespace engine {

// The output's size in pixels, as the device reports it. Set by the app from the window
// (or the --size of a headless or screenshot run).
struct Screen {
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static inline int width = kDefaultWidth;
    static inline int height = kDefaultHeight;
};

}  // namespace engine

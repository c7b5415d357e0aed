#pragma once

namespace engine {

// The output's size in pixels, as the device reports it. Set by the app from the window
// (or the --size of a headless or screenshot run).
struct Screen {
    static inline int width = 540;
    static inline int height = 960;
};

}  // namespace engine

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/render/PngWriter.hpp"

namespace fs = std::filesystem;

TEST(PngWriter, WritesWhatWasGivenAndNeverHalfAFile) {
    fs::path dir = fs::temp_directory_path() / "rd_png_test";
    fs::create_directories(dir);
    const std::string path = (dir / "shot.png").string();
    // 3 x 2, rows padded to 12 bytes.
    std::vector<std::uint8_t> rgb(24, 0);
    const std::uint8_t red[3] = {255, 0, 0}, blue[3] = {0, 0, 255};
    std::copy(red, red + 3, rgb.begin());
    std::copy(blue, blue + 3, rgb.begin() + 12 + 6);
    std::string error;
    ASSERT_TRUE(engine::WritePngRgb(path, rgb.data(), 3, 2, 12, &error)) << error;

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    auto px = [rgba](int x, int y) {
        return static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    };
    EXPECT_EQ(rgba->w, 3);
    EXPECT_EQ(rgba->h, 2);
    EXPECT_EQ(px(0, 0)[0], 255);
    EXPECT_EQ(px(2, 1)[2], 255);
    EXPECT_EQ(px(1, 0)[0], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);

    // A folder that does not exist: an error, and nothing left behind.
    const std::string nowhere = (dir / "missing" / "shot.png").string();
    EXPECT_FALSE(engine::WritePngRgb(nowhere, rgb.data(), 3, 2, 12, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(nowhere + ".tmp"));
    fs::remove_all(dir);
}

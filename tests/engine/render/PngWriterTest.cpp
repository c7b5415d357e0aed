/*
 * These tests write small pictures with engine::WritePngRgb into a fresh temporary folder and
 * check what ends up on disk. The successful write is decoded again through SDL_image, so the
 * check doesn't rest on the writer's own code. The failing writes look at the error text and at
 * the folder listing, which must show neither a changed target nor a leftover file.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "engine/render/PngWriter.hpp"
#include "platform/Files.hpp"
#include "platform/TempDir.hpp"

namespace fs = std::filesystem;

namespace {}  // namespace

TEST(PngWriter, WritesThePixelsItWasGiven) {
    TempDir dir;
    const std::string path = dir / "shot.png";
    // 3 x 2, rows padded to 12 bytes.
    std::vector<std::uint8_t> rgb(24, 0);
    const std::uint8_t red[3] = {255, 0, 0}, blue[3] = {0, 0, 255};
    std::copy(red, red + 3, rgb.begin());
    // Row 1 starts at byte 12 and its third pixel 2 * 3 = 6 bytes further on, so blue fills bytes
    // 18 to 20. A writer that ignored the padding would start row 1 at byte 9 and miss it.
    std::copy(blue, blue + 3, rgb.begin() + 12 + 6);
    std::string error;
    ASSERT_TRUE(engine::WritePngRgb(path, rgb.data(), 3, 2, 12, &error)) << error;

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // The loader picks its own pixel format; converting fixes the byte order, so that index 0 is
    // red and index 2 is blue below.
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
}

// Noise compresses badly, so the file is far larger than the size limit set below and
// the write stops part way, as on a full disk; a size limit binds root too.
TEST(PngWriter, AWriteThatFailsPartWayLeavesTheOldPictureAndNoPartialFile) {
    TempDir dir;
    const std::string path = dir / "shot.png";
    ASSERT_TRUE(platform::WriteTextFileAtomic(path, "old picture"));
    constexpr int kSide = 256;
    std::vector<std::uint8_t> noise(kSide * kSide * 3);
    std::mt19937 random(7);
    for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tiny = saved;
    // Just the soft limit drops; the hard one stays, so the process may raise it again afterwards.
    tiny.rlim_cur = 4096;
    // SIGXFSZ ends the process by default. Ignored, it lets the write return an error that
    // WritePngRgb can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    std::string error;
    const bool written = engine::WritePngRgb(path, noise.data(), kSide, kSide, kSide * 3, &error);
    // Restored before the first check, since the limit holds for the whole process and every later
    // write.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_NE(error.find("shot.png"), std::string::npos) << error;
    EXPECT_EQ(platform::ReadTextFile(path), "old picture");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"shot.png"});

    // Without the limit the same picture is written whole.
    ASSERT_TRUE(engine::WritePngRgb(path, noise.data(), kSide, kSide, kSide * 3, &error)) << error;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, kSide);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"shot.png"});
}

TEST(PngWriter, RefusedTargetsReportAndLeaveNothingBehind) {
    TempDir dir;
    const std::uint8_t rgb[3] = {1, 2, 3};
    fs::create_directories(dir / "taken.png/inside");
    std::ofstream(dir / "file") << "x";
    // The first target is a folder that isn't empty, the second has a plain file where its folder
    // should be.
    for (const std::string name : {"taken.png", "file/shot.png"}) {
        std::string error;
        EXPECT_FALSE(engine::WritePngRgb(dir / name, rgb, 1, 1, 3, &error)) << name;
        // Without a slash find gives npos and the whole name is kept; "file/shot.png" is cut to
        // "file", the part that blocks the path.
        EXPECT_NE(error.find(name.substr(0, name.find('/'))), std::string::npos) << error;
    }
    EXPECT_TRUE(fs::is_directory(dir / "taken.png/inside"));
    EXPECT_EQ(Entries(dir / "taken.png"), std::vector<std::string>{"inside"});
    std::vector<std::string> names = Entries(dir.Path());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"file", "taken.png"}));
}

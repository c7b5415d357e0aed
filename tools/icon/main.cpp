// Draws the game's desktop icon at the sizes a desktop theme asks for, with the same
// canvas the game paints its art with: a dress on a runway-pink tile, a gold star by it.
//   runway-duel-icon OUTDIR NAME SIZE...   writes OUTDIR/SIZExSIZE/apps/NAME.png for each size,
//                                          laid out as a desktop icon theme
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/art/Canvas.hpp"
#include "engine/art/Paint.hpp"
#include "engine/art/Path.hpp"
#include "engine/render/PngWriter.hpp"

namespace {

using engine::Canvas;
using engine::Color;
using engine::Paint;
using engine::Path;

// Drawn on a 256-unit square, scaled to the picture.
Canvas DrawIcon(int size) {
    Canvas canvas(size, size);
    const float k = static_cast<float>(size) / 256.0f;
    // The tile: pink at the top to the rival's violet at the bottom, a margin all round
    // as desktop icons keep.
    canvas.FillRoundedRect(12 * k, 12 * k, 232 * k, 232 * k, 48 * k,
                           Paint::Vertical(Color::Hex(0xFF5FA8), Color::Hex(0x7B3FD1), 12 * k, 244 * k));
    // The catwalk, a light band narrowing toward the back.
    canvas.FillPolygon({{96 * k, 244 * k}, {160 * k, 244 * k}, {140 * k, 150 * k}, {116 * k, 150 * k}},
                       Paint::Flat(Color(255, 255, 255, 70)));
    // The dress: straps, bodice, waist and a flared skirt.
    Path dress;
    dress.MoveTo(108 * k, 58 * k)
        .LineTo(116 * k, 58 * k)
        .LineTo(122 * k, 84 * k)
        .LineTo(134 * k, 84 * k)
        .LineTo(140 * k, 58 * k)
        .LineTo(148 * k, 58 * k)
        .LineTo(146 * k, 96 * k)
        .QuadTo(142 * k, 112 * k, 146 * k, 122 * k)
        .QuadTo(176 * k, 170 * k, 190 * k, 206 * k)
        .QuadTo(128 * k, 222 * k, 66 * k, 206 * k)
        .QuadTo(80 * k, 170 * k, 110 * k, 122 * k)
        .QuadTo(114 * k, 112 * k, 110 * k, 96 * k)
        .Close();
    canvas.Fill(dress, Paint::Vertical(Color::Hex(0xFFFFFF), Color::Hex(0xFFD6EA), 58 * k, 214 * k));
    // The waist band.
    canvas.FillRoundedRect(108 * k, 116 * k, 40 * k, 10 * k, 5 * k, Paint::Flat(Color::Hex(0xE0338A)));
    // The star of a winning look.
    Path star;
    star.Star(194 * k, 66 * k, 30 * k, 13 * k, 5);
    canvas.Fill(star, Paint::Flat(Color::Hex(0xFFD23F)));
    return canvas;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUTDIR NAME SIZE...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (!end || *end || size < 16 || size > 1024) {
            std::fprintf(stderr, "%s: not an icon size (16 to 1024): %s\n", argv[0], argv[i]);
            return 2;
        }
        const int n = static_cast<int>(size);
        const std::filesystem::path dir = out / (std::to_string(n) + "x" + std::to_string(n)) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const Canvas canvas = DrawIcon(n);
        std::string error;
        const std::string file = (dir / (name + ".png")).string();
        if (!engine::WritePngRgba(file, reinterpret_cast<const std::uint8_t*>(canvas.Pixels().data()),
                                  n, n, n * 4, &error)) {
            std::fprintf(stderr, "%s: %s: %s\n", argv[0], file.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}

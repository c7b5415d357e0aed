#include "engine/render/PngWriter.hpp"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace engine {

namespace {
struct PngFailure {
    std::string message;
};

void OnError(png_structp, png_const_charp message) {
    throw PngFailure{message};
}
void OnWarning(png_structp, png_const_charp) {}
}  // namespace

bool WritePngRgb(const std::string& path, const std::uint8_t* rgb, int width, int height, int pitch,
                 std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!rgb || width <= 0 || height <= 0) return fail("empty picture");
    const std::string temp = path + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) return fail("cannot create " + temp);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    std::string why = ok ? "" : "out of memory";
    if (ok) {
        try {
            png_init_io(png, file);
            png_set_compression_level(png, 1);
            png_set_filter(png, 0, PNG_FILTER_SUB);
            png_set_IHDR(png, info, static_cast<png_uint_32>(width),
                         static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                         PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            std::vector<png_bytep> rows(static_cast<std::size_t>(height));
            for (int y = 0; y < height; ++y)
                rows[static_cast<std::size_t>(y)] =
                    const_cast<png_bytep>(rgb + static_cast<std::ptrdiff_t>(y) * pitch);
            png_set_rows(png, info, rows.data());
            png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        } catch (const PngFailure& f) {
            ok = false;
            why = f.message;
        }
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (std::fflush(file) != 0) {
        ok = false;
        why = "cannot write " + temp;
    }
    std::fclose(file);
    if (!ok) {
        std::remove(temp.c_str());
        return fail(why);
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::remove(temp.c_str());
        return fail("cannot replace " + path + ": " + ec.message());
    }
    return true;
}

}  // namespace engine

/*
 * Encodes 8-bit pixel rows as a PNG in a memory string and hands the finished bytes to the atomic
 * file writer. Both public functions differ only in colour type and share WritePng. Inside it,
 * libpng reports trouble through a callback that throws; the catch turns this into a false return
 * with a message. The file writer is reached only after the whole encode has succeeded, so a
 * failed encode never touches the path.
 */
#include "engine/render/PngWriter.hpp"

#include <png.h>

#include <vector>

#include "platform/Files.hpp"

namespace engine {

namespace {
struct PngFailure {
    std::string message;
};

// libpng requires that an error handler does not return, so this one leaves by throwing.
void OnError(png_structp, png_const_charp message) {
    throw PngFailure{message};
}
void OnWarning(png_structp, png_const_charp) {}

// The picture is encoded in memory first, so the file is written by the one atomic
// writer every other file of ours goes through.
void Append(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), length);
}
// A null flush callback would make libpng install its default, which treats the io pointer as a
// FILE*; here it is a std::string.
void NoFlush(png_structp) {}
}  // namespace

namespace {
bool WritePng(const std::string& path, const std::uint8_t* rgb, int width, int height, int pitch,
              int colorType, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!rgb || width <= 0 || height <= 0) return fail("empty picture");

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    std::string why = ok ? "" : "out of memory";
    std::string bytes;
    if (ok) {
        try {
            png_set_write_fn(png, &bytes, Append, NoFlush);
            png_set_compression_level(png, 1);
            // Naming one filter spares libpng from weighing several for each row.
            png_set_filter(png, 0, PNG_FILTER_SUB);
            png_set_IHDR(png, info, static_cast<png_uint_32>(width),
                         static_cast<png_uint_32>(height), 8, colorType,
                         PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            // `pitch` is the byte distance between row starts and may exceed the pixel bytes: RGB
            // of width 2 with pitch 8 starts rows at 0, 8, 16 and skips two bytes each time.
            std::vector<png_bytep> rows(static_cast<std::size_t>(height));
            for (int y = 0; y < height; ++y)
                rows[static_cast<std::size_t>(y)] =
                    const_cast<png_bytep>(rgb + static_cast<std::ptrdiff_t>(y) * pitch);
            // libpng keeps only the pointer, so `rows` must live until the write ends.
            png_set_rows(png, info, rows.data());
            png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        } catch (const PngFailure& f) {
            ok = false;
            why = f.message;
        }
    }
    // Reached after success, a caught error and a failed creation alike.
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (!ok) return fail(why);
    return platform::WriteTextFileAtomic(path, bytes, error);
}
}  // namespace

bool WritePngRgb(const std::string& path, const std::uint8_t* rgb, int width, int height, int pitch,
                 std::string* error) {
    return WritePng(path, rgb, width, height, pitch, PNG_COLOR_TYPE_RGB, error);
}

bool WritePngRgba(const std::string& path, const std::uint8_t* rgba, int width, int height,
                  int pitch, std::string* error) {
    return WritePng(path, rgba, width, height, pitch, PNG_COLOR_TYPE_RGB_ALPHA, error);
}

}  // namespace engine

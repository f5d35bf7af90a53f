/*
 * Writes an image as a PNG through libpng. writePng() opens the file and builds the row pointers,
 * then encode() does the libpng calls and returns false on an error. The error text travels
 * through a PngFailure that writePng() owns, so it survives the jump out of libpng and can go into
 * the message for the caller.
 */
#include "common/Png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace assetgen {
namespace {

struct PngFailure {
    char message[256] = {};
};

void onError(png_structp png, png_const_charp msg) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", msg);
    // libpng requires that an error handler does not return. The message is copied first because
    // control then resumes at the setjmp in encode().
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Kept free of objects with destructors: libpng reports errors by longjmp.
bool encode(std::FILE* file, const Image& img, png_bytepp rows, PngFailure& failure) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, onError, onWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // An error in any libpng call below lands here, so the structs are freed in this one place.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_compression_mem_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(img.width()), static_cast<png_uint_32>(img.height()), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(const std::filesystem::path& path, const Image& img, std::string& error) {
    if (img.width() <= 0 || img.height() <= 0) {
        error = path.string() + ": refusing to write an empty image";
        return false;
    }
    std::error_code ec;
    // ec is not tested: if the folder could not be made, fopen fails and reports it.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = path.string() + ": cannot open for writing";
        return false;
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(img.height()));
    // libpng takes non-const rows though it only reads them here. The cast to bytes needs Rgba to
    // be exactly four bytes in r, g, b, a order.
    auto* base = const_cast<Rgba*>(img.pixels().data());
    for (int y = 0; y < img.height(); ++y)
        rows[static_cast<std::size_t>(y)] = reinterpret_cast<png_bytep>(base + static_cast<std::size_t>(y) * img.width());
    PngFailure failure;
    const bool encoded = encode(file, img, rows.data(), failure);
    // Closed even after a failed encode. fclose flushes buffered data, so its failure also means
    // an incomplete file.
    const bool closed = std::fclose(file) == 0;
    if (!encoded || !closed) {
        error = path.string() + ": cannot write PNG" + (failure.message[0] ? std::string(": ") + failure.message : "");
        return false;
    }
    return true;
}

}  // namespace assetgen

#include "engine/render/PngDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>

namespace engine {

namespace {

struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
};

struct Failure {
    char reason[160];
};

void ReadInput(png_structp png, png_bytep out, png_size_t count) {
    auto* input = static_cast<Input*>(png_get_io_ptr(png));
    if (count > input->size - input->at) {
        png_error(png, "data ends early");
    }
    std::memcpy(out, input->data + input->at, count);
    input->at += count;
}

void OnError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    std::snprintf(failure->reason, sizeof failure->reason, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Palette pictures are read as one index a pixel into the last quarter of each RGBA row and widened in
// place through a 256-colour table: faster than libpng's own palette expansion. Writing pixel x never
// reaches an index not yet read, since 4x + 3 < 3 x width + x + 1 for every x below the width.
void WidenIndexedRows(png_structp png, png_infop info, png_bytep* rows, png_uint_32 width, png_uint_32 height) {
    std::uint8_t table[256][4];
    for (auto& entry : table) {
        entry[0] = entry[1] = entry[2] = 0;
        entry[3] = 255;
    }
    png_colorp palette = nullptr;
    int colors = 0;
    png_get_PLTE(png, info, &palette, &colors);
    for (int i = 0; i < colors && i < 256; ++i) {
        table[i][0] = palette[i].red;
        table[i][1] = palette[i].green;
        table[i][2] = palette[i].blue;
    }
    png_bytep alphas = nullptr;
    int alphaCount = 0;
    if (png_get_tRNS(png, info, &alphas, &alphaCount, nullptr) != 0) {
        for (int i = 0; i < alphaCount && i < 256; ++i) {
            table[i][3] = alphas[i];
        }
    }
    for (png_uint_32 y = 0; y < height; ++y) {
        std::uint8_t* indices = rows[y];
        std::uint8_t* out = indices - static_cast<std::size_t>(width) * 3;
        for (png_uint_32 x = 0; x < width; ++x) {
            const std::uint8_t* color = table[indices[x]];
            std::memcpy(out + static_cast<std::size_t>(x) * 4, color, 4);
        }
    }
}

// libpng reports errors by a long jump back into this function, so it holds plain data only: no
// destructor is ever skipped. `rows` has `height` entries and `out` room for height x width x 4 bytes.
bool DecodeRows(png_structp png, png_infop info, Input* input, std::uint8_t* out, png_uint_32 width, png_uint_32 height,
                png_bytep* rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_read_fn(png, input, ReadInput);
    // Every chunk's checksum is still checked, and it covers the compressed rows; the second checksum
    // over the inflated rows would only cost a pass over the whole picture.
#if defined(PNG_IGNORE_ADLER32)
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, info);
    if (png_get_image_width(png, info) != width || png_get_image_height(png, info) != height) {
        png_error(png, "size differs from the header");
    }
    const bool indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
    png_set_packing(png);
    if (!indexed) {
        png_set_strip_16(png);
        png_set_expand(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_size_t rowBytes = static_cast<png_size_t>(width) * (indexed ? 1 : 4);
    if (png_get_rowbytes(png, info) != rowBytes) {
        png_error(png, "rows do not expand to RGBA");
    }
    const std::size_t indexOffset = indexed ? static_cast<std::size_t>(width) * 3 : 0;
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = out + static_cast<std::size_t>(y) * width * 4 + indexOffset;
    }
    png_read_image(png, rows);
    if (indexed) {
        WidenIndexedRows(png, info, rows, width, height);
    }
    return true;
}

} // namespace

std::optional<std::vector<std::uint8_t>> PngDecoder::DecodeRgba(std::span<const std::uint8_t> bytes,
                                                                std::uint32_t width, std::uint32_t height,
                                                                std::string* error) {
    Failure failure{"out of memory"};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<std::uint8_t> pixels;
    bool decoded = false;
    if (info) {
        pixels.resize(static_cast<std::size_t>(width) * height * 4);
        std::vector<png_bytep> rows(height);
        Input input{bytes.data(), bytes.size(), 0};
        decoded = DecodeRows(png, info, &input, pixels.data(), width, height, rows.data());
    }
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    if (!decoded) {
        if (error) {
            *error = failure.reason;
        }
        return std::nullopt;
    }
    return pixels;
}

} // namespace engine

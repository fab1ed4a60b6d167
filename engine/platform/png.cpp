// libpng over memory. libpng reports errors by longjmp, so the two functions that call into it
// hold only plain locals; everything with a destructor lives in the caller.
#include "engine/platform/png.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "engine/platform/stream.h"

namespace {

// Larger pictures are refused before any pixel memory is taken.
constexpr png_uint_32 MAX_SIDE = 16384;

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t pos;
    char error[200];
};

void ReadData(png_structp png, png_bytep out, size_t n)
{
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    if (n > r->size - r->pos) png_error(png, "unexpected end of data");
    std::memcpy(out, r->data + r->pos, n);
    r->pos += n;
}

void OnError(png_structp png, png_const_charp msg)
{
    auto* r = static_cast<Reader*>(png_get_error_ptr(png));
    std::snprintf(r->error, sizeof r->error, "%s", msg);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Reads the header and sets up the transforms; false on error. Plain locals only.
bool ReadHeader(png_structp png, png_infop info, png_uint_32* w, png_uint_32* h, int* channels)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, MAX_SIDE, MAX_SIDE);
    png_read_info(png, info);
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(png, info, w, h, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0 &&
        ((colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS)))
        png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    *channels = png_get_channels(png, info);
    return true;
}

bool ReadRows(png_structp png, png_infop info, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

PixelFormat FormatFor(int channels)
{
    switch (channels) {
    case 1: return PixelFormat::I8;
    case 3: return PixelFormat::RGB888;
    default: return PixelFormat::RGBA8888;
    }
}

}  // namespace

PixmapRef DecodePNG(const uint8_t* data, size_t size, std::string* error)
{
    auto fail = [&](const std::string& why) -> PixmapRef {
        if (error) *error = "PNG: " + why;
        return nullptr;
    };
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return fail("not a PNG file");

    Reader reader{data, size, 0, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, &OnError, &OnWarning);
    if (!png) return fail("out of memory");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return fail("out of memory");
    }
    png_set_read_fn(png, &reader, &ReadData);

    png_uint_32 w = 0, h = 0;
    int channels = 0;
    PixmapRef pixmap;
    bool ok = ReadHeader(png, info, &w, &h, &channels);
    if (ok && (channels == 1 || channels == 3 || channels == 4)) {
        pixmap = TPixmap::Create(static_cast<int32_t>(w), static_cast<int32_t>(h), FormatFor(channels));
        std::vector<png_bytep> rows(h);
        for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixmap->Row(static_cast<int32_t>(y));
        ok = ReadRows(png, info, rows.data());
    } else if (ok) {
        std::snprintf(reader.error, sizeof reader.error, "unsupported channel count %d", channels);
        ok = false;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) return fail(reader.error[0] ? reader.error : "corrupt data");
    return pixmap;
}

PixmapRef LoadPixmapPNG(const std::string& path, std::string* error)
{
    BankRef bank = LoadBank(path);
    if (!bank) {
        if (error) *error = "PNG: cannot read " + path;
        return nullptr;
    }
    return DecodePNG(bank->data(), bank->size(), error);
}

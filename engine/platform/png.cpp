// libpng over memory. libpng reports errors by longjmp, so the two functions that call into it
// hold only plain locals; everything with a destructor lives in the caller.
//
// What a file can make the decoder take is bounded before libpng allocates: libpng (1.6.39) takes
// and clears a buffer of the length a text-like chunk (tEXt, zTXt, iTXt, sPLT, pCAL, sCAL)
// declares before it reads a byte of that chunk's data, 2 GiB for a file of 45 bytes, and only
// warns when the length passes its own chunk limit. So every chunk up to IEND must fit in the
// data (libpng reads each one whole, so no file it accepts has one that does not), ancillary
// chunks other than tRNS are passed over unread (no text, profile or suggested palette is
// inflated or kept: a zTXt chunk of 7 KB holds 7 MB), and the picture's size is checked before
// its pixels are allocated.
#include "engine/platform/png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/platform/stream.h"

namespace {

// Larger pictures are refused before any pixel memory is taken: at most 16384 pixels a side and
// 16 million pixels in all (64 MiB as RGBA; the game's own pictures are 512 x 512 at most). The
// pixels are allocated, and cleared, before the image data is read, so the bound holds for a file
// that is cut short after its header.
constexpr png_uint_32 MAX_SIDE = 16384;
constexpr uint64_t MAX_PIXELS = uint64_t{1} << 24;

uint32_t Be32(const uint8_t* p) { return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]; }

// Walks the chunks after the signature as libpng reads them, up to IEND: false, with the reason in
// `why`, when one declares more data than follows it (its data and CRC). Running out of data
// between two chunks is left to libpng to report.
bool ChunksFit(const uint8_t* data, size_t size, char* why, size_t whyLength)
{
    for (size_t pos = 8; size - pos >= 8;) {  // a chunk's length and type
        const uint32_t length = Be32(data + pos);
        const uint8_t* type = data + pos + 4;
        if (length > size - pos - 8 || size - pos - 8 - length < 4) {
            char name[5];
            for (int i = 0; i < 4; ++i) name[i] = type[i] >= 0x20 && type[i] < 0x7F ? static_cast<char>(type[i]) : '?';
            name[4] = 0;
            std::snprintf(why, whyLength, "chunk %s of %u bytes runs past the end of the data (%zu bytes)", name, length,
                          size);
            return false;
        }
        if (std::memcmp(type, "IEND", 4) == 0) break;
        pos += 12 + size_t{length};
    }
    return true;
}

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
    // Only the pixels are read: every ancillary chunk but tRNS goes by unread, as unknown ones do.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(png, info, w, h, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    if (uint64_t{*w} * *h > MAX_PIXELS) {
        char why[120];
        std::snprintf(why, sizeof why, "%u x %u pixels is more than the %llu this decoder takes", *w, *h,
                      static_cast<unsigned long long>(MAX_PIXELS));
        png_error(png, why);
    }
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
    if (!ChunksFit(data, size, reader.error, sizeof reader.error)) return fail(reader.error);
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

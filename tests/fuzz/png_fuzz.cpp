// Fuzz target for the PNG decoding the loader calls: any bytes give a pixmap of the size and
// layout the header promised, or null, never a crash. With GLIMO_LIBFUZZER it is a libFuzzer
// program (clang); otherwise it replays the files and folders on its command line.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/platform/png.h"
#include "require.h"

namespace {

uint32_t Be32(const uint8_t* p) { return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]; }

// The data of the first IHDR chunk, walking the chunks as the decoder reads them (it passes over
// ancillary chunks before the header, such as a lower-case "iHDR" or a tEXt); null if there is none.
const uint8_t* FindHeader(const uint8_t* data, size_t size)
{
    constexpr size_t HEADER_LENGTH = 13;
    size_t pos = 8;  // after the signature
    // Each chunk: its length, type, data and CRC.
    while (size - pos >= 12) {
        const uint32_t length = Be32(data + pos);
        if (std::memcmp(data + pos + 4, "IHDR", 4) == 0)
            return size - pos - 8 >= HEADER_LENGTH ? data + pos + 8 : nullptr;
        if (length > size - pos - 12) return nullptr;
        pos += 12 + size_t{length};
    }
    return nullptr;
}

// Pictures up to the decoder's limit of 16 million pixels are legal but cost up to 64 MiB each;
// the fuzzer skips headers of more than 4 million pixels to keep its rate and memory.
constexpr uint64_t MAX_FUZZ_PIXELS = uint64_t{1} << 22;

bool HugeHeader(const uint8_t* header) { return uint64_t{Be32(header)} * Be32(header + 4) > MAX_FUZZ_PIXELS; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const uint8_t* header = size >= 8 ? FindHeader(data, size) : nullptr;
    if (header && HugeHeader(header)) return 0;
    std::string why;
    const PixmapRef pixmap = DecodePNG(data, size, &why);
    if (!pixmap) {
        Require(!why.empty());
        return 0;
    }
    Require(header && pixmap->width == static_cast<int32_t>(Be32(header)) &&
            pixmap->height == static_cast<int32_t>(Be32(header + 4)));
    // The layout follows the colour type; a transparency chunk may turn any of them into RGBA.
    const uint8_t colorType = header[9];
    const PixelFormat plain = colorType == 0 ? PixelFormat::I8 : (colorType == 2 || colorType == 3) ? PixelFormat::RGB888
                                                                                                   : PixelFormat::RGBA8888;
    Require(pixmap->format == plain || pixmap->format == PixelFormat::RGBA8888);
    return 0;
}

#include "replay_main.h"

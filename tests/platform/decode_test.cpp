#include <sys/resource.h>
#include <zlib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "engine/platform/png.h"
#include "engine/platform/sound_decode.h"
#include "support/asset_files.h"

namespace {

using testing_support::Bytes;
using testing_support::MakePng;
using testing_support::MakeWav;

// The most memory the process has held so far, in MiB (each test runs in a process of its own).
long PeakMemoryMb()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return use.ru_maxrss / 1024;
}

void PutBe32(Bytes& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// A PNG chunk: its length, type, data and CRC.
Bytes Chunk(const char* type, const Bytes& data)
{
    Bytes out;
    PutBe32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    if (!data.empty()) crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));  // a null buffer restarts it
    PutBe32(out, static_cast<uint32_t>(crc));
    return out;
}

Bytes Deflate(const Bytes& raw)
{
    uLongf size = compressBound(raw.size());
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, raw.data(), raw.size(), 9), Z_OK);
    out.resize(size);
    return out;
}

// A PNG of w x h pixels of 8-bit samples of the colour type, its rows all 0, the image data cut
// after `rows` rows when that is fewer than h.
Bytes BlankPng(uint32_t w, uint32_t h, uint8_t colorType, uint32_t rows)
{
    const size_t channels = colorType == 6 ? 4 : colorType == 2 ? 3 : 1;
    Bytes header;
    PutBe32(header, w);
    PutBe32(header, h);
    header.insert(header.end(), {8, colorType, 0, 0, 0});
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const Bytes& chunk : {Chunk("IHDR", header), Chunk("IDAT", Deflate(Bytes((1 + w * channels) * std::min(h, rows), 0))),
                               Chunk("IEND", {})})
        out.insert(out.end(), chunk.begin(), chunk.end());
    return out;
}

// The PNG with the bytes put in before its first image data chunk.
Bytes BeforeImageData(Bytes png, const Bytes& chunks)
{
    for (size_t pos = 8; pos + 8 <= png.size();) {
        if (std::memcmp(png.data() + pos + 4, "IDAT", 4) == 0) {
            png.insert(png.begin() + static_cast<long>(pos), chunks.begin(), chunks.end());
            return png;
        }
        pos += 12 + ((size_t{png[pos]} << 24) | (size_t{png[pos + 1]} << 16) | (size_t{png[pos + 2]} << 8) | png[pos + 3]);
    }
    ADD_FAILURE() << "no IDAT chunk";
    return png;
}

TEST(DecodePng, KeepsTheFilesOwnLayout)
{
    const png_color palette[3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    struct Case {
        png_uint_32 format;
        PixelFormat expected;
    } cases[] = {
        {PNG_FORMAT_GRAY, PixelFormat::I8},
        {PNG_FORMAT_GA, PixelFormat::RGBA8888},
        {PNG_FORMAT_RGB, PixelFormat::RGB888},
        {PNG_FORMAT_RGBA, PixelFormat::RGBA8888},
        {PNG_FORMAT_RGB_COLORMAP, PixelFormat::RGB888},
    };
    for (const Case& c : cases) {
        Bytes png = MakePng(5, 3, c.format, palette, 3);
        std::string error;
        PixmapRef p = DecodePNG(png.data(), png.size(), &error);
        ASSERT_TRUE(p) << c.format << ": " << error;
        EXPECT_EQ(p->format, c.expected) << c.format;
        EXPECT_EQ(p->width, 5);
        EXPECT_EQ(p->height, 3);
    }
}

TEST(DecodePng, PixelsArriveInOrder)
{
    Bytes png = MakePng(2, 2, PNG_FORMAT_RGBA);
    PixmapRef p = DecodePNG(png.data(), png.size());
    ASSERT_TRUE(p);
    // MakePng fills byte i with i * 7: pixel (1, 1) is bytes 12 to 15.
    EXPECT_EQ(p->ReadPixel(1, 1), (105u << 24) | (84u << 16) | (91u << 8) | 98u);
}

TEST(DecodePng, CorruptOrTruncatedGivesAnErrorNotACrash)
{
    Bytes png = MakePng(16, 16, PNG_FORMAT_RGBA);
    Bytes cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    Bytes flipped = png;
    for (size_t i = 40; i < flipped.size(); i += 3) flipped[i] ^= 0x5A;
    for (const Bytes& bad : {cut, flipped, Bytes{1, 2, 3}, Bytes{}}) {
        std::string error;
        EXPECT_FALSE(DecodePNG(bad.data(), bad.size(), &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(DecodePng, TransparencyStillTurnsAPaletteIntoRgba)
{
    const png_color palette[2] = {{255, 0, 0}, {0, 0, 255}};
    const Bytes png = BeforeImageData(MakePng(2, 1, PNG_FORMAT_RGB_COLORMAP, palette, 2), Chunk("tRNS", {0x40}));
    std::string error;
    PixmapRef p = DecodePNG(png.data(), png.size(), &error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->format, PixelFormat::RGBA8888);
    EXPECT_EQ(p->ReadPixel(0, 0), 0x40FF0000u);
    EXPECT_EQ(p->ReadPixel(1, 0), 0xFF0000FFu);
}

// libpng takes, and clears, a buffer of the length a text-like chunk declares before it reads any
// of the chunk's data, and only warns when that passes its own limit: a file of a few dozen bytes
// could ask for 2 GiB. The decoder refuses a chunk that runs past the end of the data first.
TEST(DecodePng, AChunkLongerThanTheDataTakesNoMemory)
{
    const long before = PeakMemoryMb();
    for (const char* type : {"tEXt", "zTXt", "iTXt", "sPLT", "pCAL", "sCAL"}) {
        Bytes head;
        PutBe32(head, 256u << 20);
        head.insert(head.end(), type, type + 4);
        head.insert(head.end(), {'k', 0, 0, 'x'});
        const Bytes png = BeforeImageData(MakePng(4, 4, PNG_FORMAT_RGBA), head);
        std::string error;
        EXPECT_FALSE(DecodePNG(png.data(), png.size(), &error)) << type;
        EXPECT_NE(error.find(std::string("chunk ") + type + " of 268435456 bytes runs past the end"), std::string::npos)
            << error;
    }
    EXPECT_LT(PeakMemoryMb() - before, 64);
}

// The pixels are allocated, and cleared, before the image data is read: the size is checked first.
TEST(DecodePng, APictureOverTheLimitIsRefusedBeforeItsPixelsTakeMemory)
{
    const long before = PeakMemoryMb();
    const Bytes huge = BlankPng(8192, 8192, 6, 2);  // 256 MiB of pixels, a file of a few hundred bytes
    std::string error;
    EXPECT_FALSE(DecodePNG(huge.data(), huge.size(), &error));
    EXPECT_EQ(error, "PNG: 8192 x 8192 pixels is more than the 16777216 this decoder takes");
    EXPECT_LT(PeakMemoryMb() - before, 64);

    const Bytes atTheLimit = BlankPng(4096, 4096, 0, 4096), over = BlankPng(4096, 4097, 0, 4097);
    PixmapRef p = DecodePNG(atTheLimit.data(), atTheLimit.size(), &error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->width, 4096);
    EXPECT_EQ(p->height, 4096);
    EXPECT_FALSE(DecodePNG(over.data(), over.size(), &error));
    EXPECT_EQ(error, "PNG: 4096 x 4097 pixels is more than the 16777216 this decoder takes");
}

// Text, profiles and the other ancillary chunks but tRNS are passed over, not inflated and kept:
// twenty text chunks of 7 MB each take a file of about 140 KB.
TEST(DecodePng, TextChunksAreNotInflatedNorKept)
{
    const Bytes text = Deflate(Bytes(7'000'000, 'a'));
    Bytes chunks;
    for (int i = 0; i < 20; ++i) {
        Bytes data = {'k', static_cast<uint8_t>('a' + i), 0, 0};
        data.insert(data.end(), text.begin(), text.end());
        const Bytes chunk = Chunk("zTXt", data);
        chunks.insert(chunks.end(), chunk.begin(), chunk.end());
    }
    const Bytes plain = MakePng(2, 2, PNG_FORMAT_RGBA), png = BeforeImageData(plain, chunks);
    const long before = PeakMemoryMb();
    std::string error;
    PixmapRef p = DecodePNG(png.data(), png.size(), &error);
    EXPECT_LT(PeakMemoryMb() - before, 64);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->ReadPixel(1, 1), DecodePNG(plain.data(), plain.size())->ReadPixel(1, 1));
}

TEST(DecodeWav, EightAndSixteenBit)
{
    AudioSampleRef s16 = DecodeWav(MakeWav(2, 22050, 16, {0x34, 0x12, 0xFF, 0xFF}).data(), 48);
    ASSERT_TRUE(s16);
    EXPECT_EQ(s16->channels, 2);
    EXPECT_EQ(s16->rate, 22050);
    EXPECT_EQ(s16->pcm, (std::vector<int16_t>{0x1234, -1}));

    Bytes w8 = MakeWav(1, 8000, 8, {0, 128, 255});
    AudioSampleRef s8 = DecodeAudio(w8.data(), w8.size());
    ASSERT_TRUE(s8);
    EXPECT_EQ(s8->pcm, (std::vector<int16_t>{-32768, 0, 32512}));
}

TEST(DecodeWav, BadFilesAreRefused)
{
    Bytes good = MakeWav(1, 8000, 16, Bytes(100, 1));
    Bytes truncated(good.begin(), good.end() - 10);  // data chunk claims more than is there
    Bytes noFormat = good;
    noFormat[12] = 'x';
    Bytes float32 = MakeWav(1, 8000, 32, Bytes(8, 0));
    for (const Bytes& bad : {truncated, noFormat, float32, Bytes(good.begin(), good.begin() + 20)}) {
        std::string error;
        EXPECT_FALSE(DecodeWav(bad.data(), bad.size(), &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(DecodeOgg, DecodesAndRefusesATruncatedStream)
{
    Bytes ogg = testing_support::ReadAll(testing_support::TestData("tone.ogg"));
    AudioSampleRef s = DecodeAudio(ogg.data(), ogg.size());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->channels, 2);
    EXPECT_EQ(s->rate, 22050);
    EXPECT_EQ(s->Frames(), 2205);

    std::string error;
    EXPECT_FALSE(DecodeOgg(ogg.data(), 100, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace

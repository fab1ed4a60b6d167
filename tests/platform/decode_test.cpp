#include <gtest/gtest.h>

#include "engine/platform/png.h"
#include "engine/platform/sound_decode.h"
#include "support/asset_files.h"

namespace {

using testing_support::Bytes;
using testing_support::MakePng;
using testing_support::MakeWav;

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

// Zero-length data through every byte path: files, streams, banks, the keystream, zlib and the
// decoders. An empty vector's data() is null, which the C library's memcpy, fread and fwrite
// must never see (the sanitizer build stops on it).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/keystream.h"
#include "engine/assets/pack.h"
#include "engine/platform/png.h"
#include "engine/platform/sound_decode.h"
#include "engine/platform/stream.h"
#include "support/asset_files.h"

namespace {

using testing_support::TempDir;

TEST(EmptyBytes, FilesAndStreams)
{
    TempDir dir;
    const TBank none;
    const std::string path = dir / "empty";
    ASSERT_TRUE(SaveBank(path, none.data(), none.size()));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);

    BankRef loaded = LoadBank(path);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->empty());

    StreamRef file = OpenFileStream(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Read(nullptr, 0), 0u);
    StreamRef bank = OpenBankStream(std::make_shared<TBank>());
    EXPECT_EQ(bank->Read(nullptr, 0), 0u);
}

TEST(EmptyBytes, KeystreamZlibAndDecoders)
{
    TBank none;
    KeyRun(none.data(), 0, 0, true);
    EXPECT_TRUE(BlockScramble(none, true).empty());
    EXPECT_FALSE(TPack::Unzip(none));

    BankRef zipped = TFile::Zip(none, 0);
    ASSERT_TRUE(zipped);
    BankRef back = TPack::Unzip(*zipped);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->empty());

    std::string why;
    EXPECT_FALSE(DecodePNG(nullptr, 0, &why));
    EXPECT_EQ(why, "PNG: not a PNG file");
    EXPECT_FALSE(DecodeOgg(nullptr, 0, &why));
    EXPECT_EQ(why, "Ogg: not a Vorbis stream");
    EXPECT_FALSE(DecodeWav(nullptr, 0, &why));
    EXPECT_FALSE(DecodeAudio(nullptr, 0, &why));
}

}  // namespace

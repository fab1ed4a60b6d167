// The game's forwarders to the loader: a registered picture as a drawable image with the flags
// given, and a registered sound as a copy of its own that loops with flag 1.
#include <gtest/gtest.h>

#include "engine/assets/loader.h"
#include "game/base/engine_calls.h"
#include "support/asset_files.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::Bytes;

class EngineCalls : public testing_support::EngineTest {
protected:
    void TearDown() override
    {
        TLoader::DisableLoader();
        EngineTest::TearDown();
    }
    testing_support::TempDir dir;
};

TEST_F(EngineCalls, LoadImageAndLoadSoundTakeTheAssetFromTheLoader)
{
    const std::string picture = dir.Write("pic.png", testing_support::MakePng(6, 4, PNG_FORMAT_RGBA));
    const std::string sound = dir.Write("beep.wav", testing_support::MakeWav(1, 8000, 16, Bytes(200, 7)));
    TLoader::ToLoad("GAME", picture);
    TLoader::ToLoad("GAME", sound);
    TLoader::LoadAll("GAME", 0);

    const platform::ImageRef image = LoadImage(picture, 2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 6);
    EXPECT_EQ(image->height, 4);
    EXPECT_EQ(image->flags, 2);

    const AudioSampleRef looping = LoadSound(sound, 1);
    const AudioSampleRef once = LoadSound(sound, 0);
    ASSERT_TRUE(looping && once);
    EXPECT_NE(looping, once);
    EXPECT_TRUE(looping->loop);
    EXPECT_FALSE(once->loop);
    EXPECT_EQ(once->pcm.size(), 100u);
}

}  // namespace

// Test fixture for checks of the built media archive: the engine started with the archive this
// build packed registered, and single files loaded from it at once, outside the game's queue.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/loader.h"
#include "engine/assets/pack.h"
#include "support/engine_fixture.h"

namespace testing_support {

class MediaArchiveTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        TPack::AddPack(GLIMO_PACKED_ARCHIVE);
    }
    void TearDown() override
    {
        TLoader::DisableLoader();
        EngineTest::TearDown();
    }
    // The game names a packed file with backslashes.
    static std::string Url(const std::string& path)
    {
        std::string url = "Packed::" + path;
        std::replace(url.begin(), url.end(), '/', '\\');
        return url;
    }
    static PixmapRef Picture(const std::string& path)
    {
        Load(path);
        return LoadPixmap2(Url(path));
    }
    static AudioSampleRef Sound(const std::string& path)
    {
        Load(path);
        return LoadSound2(Url(path), 0);
    }

private:
    static void Load(const std::string& path)
    {
        TLoader::ToLoad("CHECK", Url(path));
        TLoader::LoadAll("CHECK", 0);
    }
};

}  // namespace testing_support

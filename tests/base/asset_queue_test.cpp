// The start-up's asset queue: 109 entries in their groups and order, registered with the loader
// by their packed paths, and unpacked at the end of loading only where that is asked.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

#include "game/base/asset_queue.h"
#include "game/base/globals.h"
#include "support/engine_fixture.h"

namespace {

class AssetQueue : public testing_support::EngineTest {};

TEST_F(AssetQueue, GroupsRunInTableOrder)
{
    // Group of each run of entries: GUI 1-4, GUIINTRO 5, INTRO 6-17, GAME 18-109.
    const std::pair<const char*, size_t> runs[] = {{"GUI", 4}, {"GUIINTRO", 1}, {"INTRO", 12}, {"GAME", 92}};
    size_t n = 0;
    for (const auto& [group, count] : runs)
        for (size_t i = 0; i < count; ++i, ++n) EXPECT_STREQ(ASSET_QUEUE[n].group, group) << n + 1;
    EXPECT_EQ(n, ASSET_QUEUE.size());

    EXPECT_STREQ(ASSET_QUEUE[0].path, "media\\splash\\image\\splash_baselayout.png");
    EXPECT_STREQ(ASSET_QUEUE[23].path, "media\\game\\image\\font_glimo.png");
    EXPECT_STREQ(ASSET_QUEUE[24].path, "media\\game\\image\\glimo_logo.png");
    EXPECT_STREQ(ASSET_QUEUE[49].path, "media\\game\\audio\\world_song_01.ogg");
    EXPECT_STREQ(ASSET_QUEUE[99].path, "media\\game\\audio\\world_song_01.ogg");
    EXPECT_STREQ(ASSET_QUEUE[108].path, "media\\game\\audio\\berserk_off.ogg");
    for (size_t i = 0; i < ASSET_QUEUE.size(); ++i) EXPECT_EQ(ASSET_QUEUE[i].runUnpack, i == 23 || i == 24 ? 1 : 0) << i + 1;
}

TEST_F(AssetQueue, QueueingRegistersEveryPathInItsGroup)
{
    PATH = "Packed::";
    const std::vector<LoaderDataRef> records = QueueAssets();
    ASSERT_EQ(records.size(), ASSET_COUNT);
    EXPECT_EQ(records[0]->URL, "packed::media/splash/image/splash_baselayout.png");
    EXPECT_EQ(records[23]->RunUnpack, 1);
    EXPECT_EQ(records[25]->RunUnpack, 0);

    // Each group: its head record named after it, then its assets in queue order.
    std::map<std::string, std::vector<std::string>> groups;
    TLoaderData::Groups.ForEach([&](const LoaderGroupRef& group) {
        std::vector<std::string>& urls = groups[group->First()->URL];
        group->ForEach([&](const LoaderDataRef& record) { urls.push_back(record->URL); });
        urls.erase(urls.begin());
    });
    std::map<std::string, std::vector<std::string>> expected;
    for (size_t i = 0; i < records.size(); ++i) {
        std::string group = ASSET_QUEUE[i].group;
        for (char& c : group) c = static_cast<char>(std::tolower(c));
        expected[group].push_back(records[i]->URL);
    }
    EXPECT_EQ(groups, expected);
    EXPECT_EQ(groups["game"].size(), 92u);
}

}  // namespace

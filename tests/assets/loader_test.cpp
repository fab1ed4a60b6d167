/*
 * Drives the loader's two modes against a small packed archive and plain files: loading at once,
 * and loading in 10240-byte chunks advanced by LoaderEvent through the emit hook. Records are
 * queued into named groups by ToLoad, read by LoadAll, deciphered by DecryptFiles and decoded on
 * demand by LoadPixmap2, LoadSound2 or Get. The kept bytes then let ClearAll drop the decoded
 * objects and decode them again later. TickUntilDone emits the ticks by hand in place of the timer
 * so each one is counted, and failures surface as fatal messages caught by FatalOf.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/loader.h"
#include "engine/assets/pack.h"
#include "engine/platform/log.h"
#include "support/asset_files.h"
#include "support/fatal.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::Bytes;
using testing_support::FatalOf;
using testing_support::TempDir;

// Ticks the chunked load by hand until its queue is empty; returns the tick count.
int TickUntilDone(int limit = 100)
{
    int ticks = 0;
    // The limit ends the loop when the queue never empties, so a broken load fails the count
    // instead of hanging.
    while (!TLoader::LoadingFiles.IsEmpty() && ticks < limit) {
        platform::EmitEvent(LoaderEvent);
        ++ticks;
    }
    return ticks;
}

class Loader : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        png = testing_support::MakePng(6, 4, PNG_FORMAT_RGBA);
        // Mono 16-bit sound over 200 bytes, which decodes to 100 samples.
        wav = testing_support::MakeWav(1, 8000, 16, Bytes(200, 7));
        dir.Write("media/game/image/pic.png", png);
        dir.Write("media/game/audio/beep.wav", wav);
        dir.Write("media/intro/image/other.png", testing_support::MakePng(3, 3, PNG_FORMAT_GRAY));
        TBank image = Pack(*ScanDir(dir / "media", {}));
        archive = dir.Write("Packed.qpk", Bytes(image.begin(), image.end()));
        TPack::AddPack(archive);
    }
    void TearDown() override
    {
        TLoader::DisableLoader();
        EngineTest::TearDown();
    }
    TempDir dir;
    Bytes png, wav;
    std::string archive;
};

TEST_F(Loader, PathsAreNormalisedIntoTheirGroup)
{
    // The URL is lower-cased with backslashes turned to slashes; the group's name is matched
    // without case, and its first record carries that name.
    LoaderDataRef rec = TLoader::ToLoad("GAME", "Packed::media\\game\\audio\\Beep.WAV");
    EXPECT_EQ(rec->URL, "packed::media/game/audio/beep.wav");
    LoaderGroupRef group = TLoaderData::FindGroup("game");
    EXPECT_EQ(group->First()->URL, "game");
    EXPECT_EQ(group->Last(), rec);
    EXPECT_EQ(TLoaderData::Groups.Count(), 1u);
    EXPECT_FALSE(TLoader::Get("packed::media/nothing.png"));
}

TEST_F(Loader, TickCountsFollowTheChunkSize)
{
    struct Case {
        size_t size;
        int ticks;
    } cases[] = {{10240, 2}, {10241, 3}, {0, 1}, {25000, 4}};
    for (const Case& c : cases) {
        std::string path = dir.Write("plain" + std::to_string(c.size) + ".png", Bytes(c.size, 1));
        TLoader::ToLoad("PLAIN", path);
        // Second argument 1 queues the group for chunked reading and starts the timer, which stops
        // once the queue is empty.
        TLoader::LoadAll("PLAIN", 1);
        ASSERT_TRUE(TLoader::Timer);
        EXPECT_EQ(TickUntilDone(), c.ticks) << c.size;
        EXPECT_FALSE(TLoader::Timer);
        EXPECT_EQ(TLoader::LoadedFiles.Last()->Bank->size(), c.size);
        // Removing the group makes sure the next case's last loaded record is its own.
        TLoader::RemoveAll("PLAIN");
    }
}

TEST_F(Loader, ProgressRisesWithEveryChunk)
{
    std::string path = dir.Write("a.png", Bytes(10241, 1));
    TLoader::ToLoad("G", path);
    EXPECT_EQ(TLoader::GetProgress(), 0.0f);
    TLoader::LoadAll("G", 1);
    platform::EmitEvent(LoaderEvent);
    EXPECT_FLOAT_EQ(TLoader::GetProgress(), 10240.0f / 10241.0f);
    platform::EmitEvent(LoaderEvent);
    EXPECT_EQ(TLoader::GetProgress(), 1.0f);
    // The third tick empties the queue and zeroes BytesTotal, yet progress stays 1, so a zero
    // total reads as finished.
    platform::EmitEvent(LoaderEvent);
    EXPECT_TRUE(TLoader::LoadingFiles.IsEmpty());
    EXPECT_EQ(TLoader::BytesTotal, 0.0f);
    EXPECT_EQ(TLoader::GetProgress(), 1.0f);
}

TEST_F(Loader, ChunkedPackedLoadDecryptsAndDecodesOnDemand)
{
    TLoader::ToLoad("GAME", "Packed::media\\game\\image\\pic.png");
    TLoader::ToLoad("GAME", "Packed::media\\game\\audio\\beep.wav");
    TLoader::LoadAll("GAME", 1);
    TickUntilDone();
    ASSERT_EQ(TLoader::LoadedFiles.Count(), 2u);
    // Chunked entries from the archive keep a non-zero Offset until DecryptFiles deciphers them
    // and sets it to 0.
    EXPECT_NE(TLoader::LoadedFiles.First()->Offset, 0);

    TLoader::DecryptFiles();
    EXPECT_EQ(TLoader::LoadedFiles.First()->Offset, 0);
    PixmapRef pic = LoadPixmap2("Packed::media\\game\\image\\pic.png");
    EXPECT_EQ(pic->width, 6);
    // Second argument 1 marks the sample as looping.
    AudioSampleRef beep = LoadSound2("packed::media/game/audio/beep.wav", 1);
    EXPECT_TRUE(beep->loop);
    EXPECT_EQ(beep->pcm.size(), 100u);
    EXPECT_TRUE(TLoader::LoadedFiles.IsEmpty()) << "decoded records leave the list";

    // Released objects decode again from the kept bytes, without the archive.
    TLoader::ClearAll();
    EXPECT_FALSE(TLoaderData::FindGroup("game")->Last()->Data);
    EXPECT_TRUE(TLoaderData::FindGroup("game")->First()->Data) << "the head keeps its name";
    std::filesystem::remove(archive);
    PixmapRef again = LoadPixmap2("packed::media/game/image/pic.png");
    // A new object but the same pixels, decoded from the bank kept after the archive was removed.
    EXPECT_NE(again, pic);
    EXPECT_EQ(again->ReadPixel(2, 1), pic->ReadPixel(2, 1));
}

TEST_F(Loader, RunUnpackDecodesWhenTheQueueFinishes)
{
    // RunUnpack decodes this record as soon as the queue finishes, so only the other one waits in
    // LoadedFiles; index 1 skips the group's head record.
    TLoader::ToLoad("GAME", "Packed::media/game/image/pic.png")->RunUnpack = 1;
    LoaderDataRef plain = TLoader::ToLoad("GAME", "Packed::media/intro/image/other.png");
    TLoader::LoadAll("ALL", 1);
    TickUntilDone();
    ASSERT_EQ(TLoader::LoadedFiles.Count(), 1u);
    EXPECT_EQ(TLoader::LoadedFiles.First(), plain);
    EXPECT_TRUE(TLoaderData::FindGroup("GAME")->ToVector()[1]->Data);
}

TEST_F(Loader, AtOnceLoadAndNothingQueuedTwice)
{
    std::string plainPath = dir.Write("plain.png", png);
    LoaderDataRef packed = TLoader::ToLoad("GUI", "Packed::media/game/image/pic.png");
    LoaderDataRef plain = TLoader::ToLoad("GUI", plainPath);
    // Loaded at once, the packed entry keeps its deciphered bytes with Offset 0, the plain file
    // keeps none, and LoadedFiles stays empty.
    TLoader::LoadAll("GUI", 0);
    EXPECT_TRUE(packed->Data);
    EXPECT_TRUE(packed->Bank);
    EXPECT_EQ(packed->Offset, 0);
    EXPECT_TRUE(plain->Data);
    EXPECT_FALSE(plain->Bank);
    EXPECT_TRUE(TLoader::LoadedFiles.IsEmpty());

    TLoader::LoadAll("GUI", 1);
    EXPECT_FALSE(TLoader::Timer) << "nothing left to queue starts no timer";
    // An unknown group name creates an empty group, raising the count to 2.
    TLoader::LoadAll("nogroup", 1);
    EXPECT_EQ(TLoaderData::Groups.Count(), 2u);
}

TEST_F(Loader, AnAtOnceLoadAfterAChunkedOneIsNotDecipheredAgain)
{
    LoaderDataRef rec = TLoader::ToLoad("GAME", "Packed::media/game/image/pic.png");
    TLoader::LoadAll("GAME", 1);
    TickUntilDone();
    TLoader::LoadAll("GAME", 0);  // still undecoded, so read again, already deciphered
    EXPECT_EQ(rec->Offset, 0);
    TLoader::DecryptFiles();
    TLoader::ClearAll();
    EXPECT_EQ(LoadPixmap2("packed::media/game/image/pic.png")->width, 6);
}

TEST_F(Loader, RemoveAllTakesAllOnlyInCapitals)
{
    TLoader::ToLoad("a", "x.png");
    TLoader::ToLoad("b", "y.png");
    TLoader::RemoveAll("All");  // a group named "all": created and removed, nothing else
    EXPECT_EQ(TLoaderData::Groups.Count(), 2u);
    // Group names match without case, so A removes a.
    TLoader::RemoveAll("A");
    EXPECT_EQ(TLoaderData::Groups.Count(), 1u);
    TLoader::RemoveAll("ALL");
    EXPECT_TRUE(TLoaderData::Groups.IsEmpty());
}

TEST_F(Loader, TheHookPassesForeignEventsAndEatsItsOwn)
{
    TLoader::ToLoad("G", dir.Write("a.png", Bytes(10, 0)));
    TLoader::LoadAll("G", 1);
    TLoader::Timer->Stop();  // only the events below may reach the hook, never a real tick
    auto foreign = TEvent::Create(2, std::make_shared<TObject>());
    platform::EmitEvent(foreign);
    EXPECT_EQ(platform::PollEvent(), foreign);
    // Any event from a TLoader source is swallowed, but only id 2 reads bytes, so nothing is
    // loaded here.
    platform::EmitEvent(TEvent::Create(5, std::make_shared<TLoader>()));
    EXPECT_FALSE(platform::PollEvent());
    EXPECT_EQ(TLoader::CurrentBytesLoaded, 0) << "only id 2 loads";
}

TEST_F(Loader, WrongKindsAndUndecodableAssetsAreFatal)
{
    TLoader::ToLoad("GAME", "Packed::media/game/audio/beep.wav");
    TLoader::ToLoad("GAME", "Packed::media/game/image/pic.png");
    TLoader::LoadAll("GAME", 0);
    EXPECT_EQ(FatalOf([] { LoadPixmap2("Packed::media/game/audio/beep.wav"); }),
              " [TLoader] Image Packed::media/game/audio/beep.wav not found.");
    EXPECT_EQ(FatalOf([] { LoadSound2("packed::media/game/image/pic.png", 0); }),
              " [TLoader] Sound packed::media/game/image/pic.png not found.");

    // Bytes that do not inflate fail with the loader's message, never as garbage.
    LoaderDataRef rec = TLoader::ToLoad("BAD", "packed::media/game/image/pic.png");
    // Four bytes that do not inflate, given to a second record of a URL the GAME group already
    // holds.
    rec->Bank = std::make_shared<TBank>(TBank{1, 2, 3, 4});
    EXPECT_EQ(FatalOf([] { TLoader::Get("packed::media/game/image/pic.png"); }), "") << "the first record answers";
    // With GAME removed, only this record remains to answer.
    TLoader::RemoveAll("GAME");
    EXPECT_EQ(FatalOf([] { TLoader::Get("packed::media/game/image/pic.png"); }),
              " [TLoader] Failed to load file packed::media/game/image/pic.png.");
}

TEST_F(Loader, AShortArchiveStopsTheChunkedLoad)
{
    TLoader::ToLoad("GAME", "Packed::media/intro/image/other.png");
    TLoader::ToLoad("GAME", "Packed::media/game/image/pic.png");
    TLoader::LoadAll("GAME", 1);
    // Cutting 5 bytes after queuing makes the first queued entry run short, and the fatal stop
    // clears the timer and the current file.
    std::filesystem::resize_file(archive, std::filesystem::file_size(archive) - 5);
    std::string message = FatalOf([] { TickUntilDone(); });
    EXPECT_EQ(message, " [TLoader] Unexpected end of file in packed::media/intro/image/other.png.");
    EXPECT_FALSE(TLoader::Timer);
    EXPECT_FALSE(TLoader::CurrentFile);
}

TEST_F(Loader, AVanishedPlainFileStopsTheChunkedLoad)
{
    std::string path = dir.Write("gone.png", Bytes(100, 0));
    TLoader::ToLoad("G", path);
    TLoader::LoadAll("G", 1);
    // Removed after queuing but before the first tick, which is when the file is opened.
    std::filesystem::remove(path);
    EXPECT_EQ(FatalOf([] { TickUntilDone(); }), " [TLoader.LoadAll] Failed to open file " + path + ".");
    EXPECT_FALSE(TLoader::Timer);
}

}  // namespace

namespace {

TEST_F(Loader, AnAtOnceLoadHalfwayThroughAChunkedOneLeavesTheEntryWhole)
{
    // An entry stored in several chunks, so the chunked load is still on it after one tick.
    const Bytes noise = testing_support::MakeWav(1, 8000, 16, testing_support::Noise(30000));
    dir.Write("noisy/long.wav", noise);
    TBank image = Pack(*ScanDir(dir / "noisy", {}));
    TPack::AddPack(dir.Write("noisy.qpk", Bytes(image.begin(), image.end())));
    const std::string url = "packed::noisy/long.wav";
    LoaderDataRef rec = TLoader::ToLoad("SOUNDS", url);
    ASSERT_GT(TPack::Pack("noisy")->GetFileSize("long.wav"), 2 * 10240);

    TLoader::LoadAll("SOUNDS", 1);
    platform::EmitEvent(LoaderEvent);
    ASSERT_EQ(TLoader::CurrentBytesLoaded, 10240) << "halfway";
    // An at-once load while the chunked one is partway through must decode the whole entry.
    TLoader::LoadAll("SOUNDS", 0);
    const AudioSampleRef atOnce = std::dynamic_pointer_cast<TAudioSample>(rec->Data);
    ASSERT_TRUE(atOnce);
    EXPECT_EQ(atOnce->pcm.size(), 15000u);

    // The chunked load then finishes the same entry, and its bytes must still decode to the same
    // samples.
    TickUntilDone();
    TLoader::DecryptFiles();
    TLoader::ClearAll();
    AudioSampleRef again = LoadSound2(url, 0);
    EXPECT_EQ(again->pcm, atOnce->pcm) << "the entry decodes again from its kept bytes";
}

TEST_F(Loader, AnEntryAlreadyQueuedIsNotQueuedAgain)
{
    const std::string path = dir.Write("a.png", Bytes(300, 1));
    TLoader::ToLoad("G", path);
    TLoader::ToLoad("H", path);  // another record of the same path is its own entry
    TLoader::LoadAll("G", 1);
    TLoader::Timer->Stop();
    TLoader::LoadAll("G", 1);
    TLoader::LoadAll("ALL", 1);
    // Repeated LoadAll calls, including ALL, queue neither record again: 600 is 2 times 300.
    EXPECT_EQ(TLoader::LoadingFiles.Count(), 2u);
    EXPECT_EQ(TLoader::BytesTotal, 600.0f) << "each entry's bytes counted once";
}

TEST_F(Loader, DisablingWakesAWaitingLoopOnce)
{
    TLoader::ToLoad("G", dir.Write("a.png", Bytes(10, 0)));
    TLoader::LoadAll("G", 1);
    TickUntilDone();  // the finished queue disables the loader
    // The wake event carries id 0 and no source, and only one is posted per disable.
    EventRef wake = platform::PollEvent();
    ASSERT_TRUE(wake);
    EXPECT_EQ(wake->id, 0);
    EXPECT_FALSE(wake->source);
    EXPECT_FALSE(platform::PollEvent());

    // An explicit disable posts another wake.
    TLoader::DisableLoader();
    wake = platform::PollEvent();
    ASSERT_TRUE(wake);
    EXPECT_EQ(wake->id, 0);
}

}  // namespace

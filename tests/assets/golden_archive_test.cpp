// A small archive built once and committed: the reader must read it and the writer must rebuild
// it byte for byte. Every archive ever shipped depends on the key table and the scramble's seed
// addend; changing either fails here. At 90 bytes the keystream passes every one of the 67 keys.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/pack.h"
#include "support/asset_files.h"

namespace {

using testing_support::Bytes;
using testing_support::TempDir;

const std::string kGolden = std::string(GLIMO_TEST_DATA) + "/golden.qpk";

struct Entry {
    std::string path, text;
};
const Entry kEntries[] = {{"glimo.txt", "Glimo pops every bubble."}, {"sub/krall.txt", "Krall"}};

TEST(GoldenArchive, TheReaderReadsIt)
{
    auto pack = TPack::Open(kGolden);
    EXPECT_EQ(pack->Root, "golden");
    for (const Entry& e : kEntries) {
        BankRef bytes = pack->GetFile(e.path.substr(e.path.rfind('/') + 1));
        ASSERT_TRUE(bytes) << e.path;
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), e.text);
    }
    ASSERT_EQ(pack->DirTree->SubDirs.size(), 1u);
    EXPECT_EQ(pack->DirTree->SubDirs[0]->FolderName, "sub");
}

TEST(GoldenArchive, TheWriterRebuildsItByteForByte)
{
    TempDir dir;
    for (const Entry& e : kEntries) dir.Write("golden/" + e.path, e.text);
    const TBank image = Pack(*ScanDir(dir / "golden", {}));
    const Bytes golden = testing_support::ReadAll(kGolden);
    ASSERT_EQ(golden.size(), 90u);
    EXPECT_EQ(Bytes(image.begin(), image.end()), golden);
}

}  // namespace

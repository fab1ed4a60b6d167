// The archive: the reader and the writer, their limits, and what a scan of a folder takes.
#include <gtest/gtest.h>

#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/keystream.h"
#include "engine/assets/pack.h"
#include "engine/platform/log.h"
#include "support/asset_files.h"
#include "support/child_run.h"
#include "support/fatal.h"

namespace {

using testing_support::Bytes;
using testing_support::FatalOf;
using testing_support::Noise;
using testing_support::TempDir;

// Applies the position keystream to a whole plain file image.
TBank Keyed(TBank plain)
{
    // Keys the whole image from offset 0, so each byte is keyed by its position in the file. A
    // slice is undone later with its own offset and false.
    KeyRun(plain.data(), plain.size(), 0, true);
    return plain;
}

// Opens an in-memory image as if it were an archive file named "memory".
std::shared_ptr<TPack> FromMemory(const TBank& image) { return TPack::Open("memory", std::make_shared<TBank>(image)); }

std::shared_ptr<TPack> PackFolder(const std::string& folder)
{
    // No exclusions. Packing and opening in memory round-trips a real folder without writing an
    // archive to disk.
    DirRef root = ScanDir(folder, {});
    EXPECT_TRUE(root);
    return FromMemory(Pack(*root));
}

DirRef Tree(TPack& pack)
{
    // Parses the header again from a fresh stream, giving a tree separate from the one the pack
    // keeps for lookups.
    StreamRef s = pack.OpenStream();
    return TPack::ReadHeadder(*s);
}

// A tree with a name in three places and a subfolder that holds nothing to pack.
class Packed : public ::testing::Test {
protected:
    void SetUp() override
    {
        // "dup.txt" sits at three depths to show the lookup order. "empty/emptier" holds no file
        // at any level.
        dir.Write("media/top.txt", "top level");
        dir.Write("media/dup.txt", "root copy");
        dir.Write("media/one/x.bin", big);
        dir.Write("media/one/dup.txt", "one copy");
        dir.Write("media/two/deep/dup.txt", "deep copy");
        dir.Write("media/two/deep/y.txt", "why");
        std::filesystem::create_directories(dir / "media/empty/emptier");
    }
    TempDir dir;
    // 9000 bytes of noise, larger than the small text files around it.
    Bytes big = Noise(9000);
};

TEST_F(Packed, ReaderGivesBackTheWrittenTree)
{
    auto pack = PackFolder(dir / "media");
    // The root is the scanned folder's own name, not its full path.
    EXPECT_EQ(pack->Root, "media");
    DirRef root = Tree(*pack);
    EXPECT_EQ(root->FolderName, "media");
    // A folder with no file anywhere below it is left out of the archive.
    ASSERT_EQ(root->SubDirs.size(), 2u);  // "empty" left out
    EXPECT_EQ(root->SubDirs[0]->FolderName, "one");
    EXPECT_EQ(root->SubDirs[1]->FolderName, "two");
    EXPECT_EQ(root->SubDirs[1]->SubDirs[0]->FolderName, "deep");
    ASSERT_EQ(root->Files.size(), 2u);
    EXPECT_EQ(root->Files[0]->FileName, "dup.txt");  // sorted
    EXPECT_EQ(root->Files[1]->FileName, "top.txt");
    // With no long name given, the writer stores a single space, for files and folders alike.
    EXPECT_EQ(root->Files[1]->FileNameLong, " ");
    EXPECT_EQ(root->SubDirs[0]->FolderNameLong, " ");

    auto text = [&](const std::string& name) {
        BankRef b = pack->GetFile(name);
        return b ? std::string(b->begin(), b->end()) : std::string("<none>");
    };
    EXPECT_EQ(text("top.txt"), "top level");
    EXPECT_EQ(text("y.txt"), "why");
    EXPECT_EQ(*pack->GetFile("x.bin"), big);
    // Subfolders before own files, earlier subfolders first, at any depth.
    EXPECT_EQ(text("dup.txt"), "one copy");
}

TEST_F(Packed, OffsetsFollowTheDataLayout)
{
    auto pack = PackFolder(dir / "media");
    DirRef root = Tree(*pack);
    // Data: one (dup, x), two/deep (dup, y), then the root's own files.
    const int32_t h = root->SubDirs[0]->Offset;
    TBank image = *pack->Memory;
    // The header end is stored in the first two bytes, high byte first. Subtracting the key
    // table's first two entries mod 256 undoes the keystream for those bytes.
    EXPECT_EQ(h, ((image[0] - KEY_TABLE[0] + 256) % 256) * 256 + (image[1] - KEY_TABLE[1] + 256) % 256);
    // Offsets advance by stored sizes in tree order: x.bin follows dup.txt inside "one".
    EXPECT_EQ(pack->GetFileOffset("x.bin"), h + pack->GetFileSize("dup.txt"));
    const TDir& deep = *root->SubDirs[1]->SubDirs[0];
    EXPECT_EQ(pack->GetFileOffset("y.txt"), deep.Offset + deep.Files[0]->Size);
    EXPECT_EQ(pack->GetFileOffset("top.txt"), root->Offset + root->Files[0]->Size);
    // The root's own files come last, and the data ends exactly at the image's end.
    int32_t total = root->Offset + root->Files[0]->Size + root->Files[1]->Size;
    EXPECT_EQ(static_cast<size_t>(total), image.size());

    // The loader's way: raw bytes at the offset, keystream undone, block scramble undone, inflated.
    const int32_t off = pack->GetFileOffset("x.bin");
    TBank raw(image.begin() + off, image.begin() + off + pack->GetFileSize("x.bin"));
    // Undoes the keystream with the slice's offset in the image, since it is keyed by position.
    KeyRun(raw.data(), raw.size(), off, false);
    EXPECT_EQ(*TPack::Unzip(TPack::Decrypt2(raw)), big);
}

TEST_F(Packed, AbsentNames)
{
    auto pack = PackFolder(dir / "media");
    // GetFileSize reports under GetFileInfo's name, so its message differs from GetFileOffset's.
    EXPECT_EQ(FatalOf([&] { pack->GetFileOffset("nope"); }), "TPacker.GetFileOffset: File 'nope' not found");
    EXPECT_EQ(FatalOf([&] { pack->GetFileSize("nope"); }), "TPacker.GetFileInfo: File 'nope' not found");
    // Unlike the two calls above, GetPackedFile reports an absent name by returning null.
    EXPECT_FALSE(pack->GetPackedFile("nope"));
    EXPECT_FALSE(pack->GetPackedFile("one/x.bin")) << "paths are never split";
    EXPECT_FALSE(pack->GetPackedFile("TOP.TXT")) << "names compare exactly";
}

TEST(Pack, LongNameMatchesBeforeALaterFileName)
{
    TempDir dir;
    dir.Write("r/a", "first");
    dir.Write("r/b", "second");
    DirRef root = ScanDir(dir / "r", {});
    // File "a" is given the long name "b". Its entry is checked before file "b"'s short name, so a
    // lookup of "b" returns "first".
    root->Files[0]->FileNameLong = "b";
    auto pack = FromMemory(Pack(*root));
    BankRef got = pack->GetFile("b");
    EXPECT_EQ(std::string(got->begin(), got->end()), "first");
    EXPECT_EQ(Tree(*pack)->Files[0]->FileNameLong, "b");
}

TEST(Pack, RegisteredArchivesAreFoundByRootIgnoringCase)
{
    TempDir dir;
    dir.Write("a/Media/x", "1");
    dir.Write("b/media/x", "2");
    TBank first = Pack(*ScanDir(dir / "a/Media", {}));
    TBank second = Pack(*ScanDir(dir / "b/media", {}));
    testing_support::TempDir out;
    std::string p1 = out.Write("1.qpk", Bytes(first.begin(), first.end()));
    std::string p2 = out.Write("2.qpk", Bytes(second.begin(), second.end()));
    TPack::AddPack(p1);
    TPack::AddPack(p2);
    // Roots compare without case, and the first registered archive wins when two roots match.
    EXPECT_EQ(TPack::Pack("MEDIA")->URL, p1);
    EXPECT_EQ(TPack::Pack("media")->URL, p1);
    EXPECT_FALSE(TPack::Pack("other"));
    // A path that cannot be opened is fatal when it is added, not when it is first looked up.
    EXPECT_EQ(FatalOf([] { TPack::AddPack("/no/such/archive.qpk"); }), "TPack: Cannot open archive '/no/such/archive.qpk'.");
}

// Plain header bytes: header end, root name "r", then the given directory record.
TBank HandHeader(const TBank& record, int32_t headerEnd = -1)
{
    // Two placeholder bytes for the header end, then a root name of length 1.
    TBank b{0, 0, 1, 'r'};
    b.insert(b.end(), record.begin(), record.end());
    // By default the header ends right after the record, so the record fills the header exactly.
    int32_t h = headerEnd >= 0 ? headerEnd : static_cast<int32_t>(b.size());
    // Stored high byte first. A 300-byte header gives the bytes 1 and 44.
    b[0] = static_cast<uint8_t>(h >> 8);
    b[1] = static_cast<uint8_t>(h & 255);
    return b;
}

TEST(Pack, EntryWordExtremes)
{
    // A count of 2, then the folder "d" whose own record counts 0 entries, then a file entry with
    // its word all ones. The word's largest values give a size of 1048575 and names of 32 and 64
    // characters.
    TBank record{2, 0x80, 0x00, 'd', ' ', 0, 0x7F, 0xFF, 0xFF, 0xFF};
    for (int i = 0; i < 32; ++i) record.push_back('n');
    for (int i = 0; i < 64; ++i) record.push_back('l');
    auto pack = FromMemory(Keyed(HandHeader(record)));
    DirRef root = Tree(*pack);
    ASSERT_EQ(root->SubDirs.size(), 1u);
    EXPECT_EQ(root->SubDirs[0]->FolderName, "d");
    EXPECT_EQ(root->SubDirs[0]->FolderNameLong, " ");
    // A folder with no files starts where the root's data starts and takes no bytes.
    EXPECT_EQ(root->SubDirs[0]->Offset, root->Offset);  // an empty folder takes no data
    ASSERT_EQ(root->Files.size(), 1u);
    EXPECT_EQ(root->Files[0]->Size, 1048575);
    EXPECT_EQ(root->Files[0]->FileName, std::string(32, 'n'));
    EXPECT_EQ(root->Files[0]->FileNameLong, std::string(64, 'l'));
    EXPECT_EQ(root->Offset, static_cast<int32_t>(HandHeader(record).size()));
}

TEST(Pack, ZeroSizedEntryGivesAnEmptyBuffer)
{
    // One file entry with zero size and the name "z", then a long name of one space.
    TBank record{1, 0x00, 0x00, 0x00, 0x00, 'z', ' '};
    auto pack = FromMemory(Keyed(HandHeader(record)));
    BankRef b = pack->GetPackedFile("z");
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->empty());
}

TEST(Pack, CorruptAndTruncatedHeaders)
{
    const TBank oneFile{3, 0x00, 0x00, 0x00, 0x00, 'z', ' '};
    struct Case {
        const char* what;
        TBank image;
        std::string message;
    } cases[] = {
        {"count runs past the end of the file", HandHeader(oneFile), "TPack.ShowHeadder: Unexpected end of file."},
        {"count runs past the header end", [&] { TBank b = HandHeader(oneFile); b.resize(b.size() + 40); return b; }(),
         "TPack.ShowHeadder: File corrupt."},
        {"name cut by the end of the file", TBank{0, 9, 1, 'r', 1, 0x0C, 0x00, 0, 0, 'z'},
         "TPack.ShowHeadder: Unexpected end of file."},
        {"one byte", TBank{0}, "TPack.ShowHeadder: Unexpected end of file."},
    };
    for (const Case& c : cases) {
        // Memory is set directly rather than through Open. The error is caught around
        // GetPackedFile, where the header gets read.
        auto pack = std::make_shared<TPack>();
        pack->Memory = std::make_shared<TBank>(Keyed(c.image));
        EXPECT_EQ(FatalOf([&] { pack->GetPackedFile("z"); }), c.message) << c.what;
    }
}

TEST(Pack, NestingBeyondTheLimitIsCorrupt)
{
    TBank record;
    // MAX_DEPTH + 2 folders, each nested in the one before. The final 0 is the innermost folder's
    // empty count.
    for (int i = 0; i <= MAX_DEPTH + 1; ++i) record.insert(record.end(), {1, 0x80, 0x00, 'd', ' '});
    record.push_back(0);
    auto pack = std::make_shared<TPack>();
    pack->Memory = std::make_shared<TBank>(Keyed(HandHeader(record)));
    EXPECT_EQ(FatalOf([&] { pack->GetPackedFile("z"); }), "TPack.ShowHeadder: File corrupt.");
}

TEST_F(Packed, TruncatedOrDamagedData)
{
    DirRef root = ScanDir(dir / "media", {});
    TBank image = Pack(*root);

    // Cutting three bytes takes the tail of top.txt, the last file in the data. Files that lie
    // earlier still read.
    TBank cut(image.begin(), image.end() - 3);  // the last file, top.txt, loses its tail
    auto truncated = FromMemory(cut);
    EXPECT_EQ(FatalOf([&] { truncated->GetPackedFile("top.txt"); }), "TPack.GetFile: Unexpected end of file in 'top.txt'.");
    EXPECT_TRUE(truncated->GetFile("y.txt"));

    auto intact = FromMemory(image);
    const int32_t off = intact->GetFileOffset("x.bin");
    TBank damaged = image;
    // Flips 190 bytes inside x.bin's stored data. Decoding must then yield null, never wrong
    // bytes.
    for (int32_t i = off + 10; i < off + 200; ++i) damaged[static_cast<size_t>(i)] ^= 0x3C;
    EXPECT_FALSE(FromMemory(damaged)->GetFile("x.bin")) << "a corrupt entry never inflates to garbage";
}

TEST(Pack, UnzipRefusesMoreThanOneMiB)
{
    // Exactly 1 MiB unpacks, while one byte more is refused.
    for (size_t n : {size_t{1 << 20}, size_t{(1 << 20) + 1}}) {
        TBank plain(n, 'a');
        BankRef z = TFile::Zip(plain, 0);
        ASSERT_TRUE(z);
        BankRef back = TPack::Unzip(*z);
        if (n == (1u << 20)) EXPECT_EQ(back->size(), n);
        else EXPECT_FALSE(back);
    }
    // Bytes that are not compressed data give null as well.
    EXPECT_FALSE(TPack::Unzip(TBank{1, 2, 3}));
}

TEST(PackWriter, NameRules)
{
    struct Case {
        std::string path;
        std::string message;  // empty: packs fine
    } cases[] = {
        {std::string(32, 'f'), ""},
        {std::string(33, 'f'), "TDir.Scan: File name '" + std::string(33, 'f') + "' too long"},
        {std::string(33, 'd') + "/x", "TDir.Scan: Folder name '" + std::string(33, 'd') + "' too long"},
        {"Big.png", "TDir.Scan: File name 'Big.png' is not lower case"},
        {"Sub/x", "TDir.Scan: Folder name 'Sub' is not lower case"},
        // The loader turns a backslash into a folder separator: such an entry could never be fetched.
        {"a\\b.txt", "TDir.Scan: File name 'a\\b.txt' holds a backslash"},
        {"s\\t/x", "TDir.Scan: Folder name 's\\t' holds a backslash"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.Write("r/" + c.path, "x");
        // An empty expected message means packing must finish without a fatal error.
        EXPECT_EQ(FatalOf([&] { Pack(*ScanDir(dir / "r", {})); }), c.message) << c.path;
    }
}

TEST(PackWriter, ExcludesAndEmptyFolders)
{
    TempDir dir;
    dir.Write("r/keep.txt", "k");
    dir.Write("r/notes.svn.txt", "x");
    dir.Write("r/only/.svn/entries", "x");
    dir.Write("r/.svn/y", "x");
    // The exclusion is matched without case and anywhere in a name: ".svn" folders and
    // "notes.svn.txt" are both left out.
    DirRef root = ScanDir(dir / "r", {".SVN"});
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->SubDirs.empty()) << "a folder left with only excluded entries is dropped";
    ASSERT_EQ(root->Files.size(), 1u);
    EXPECT_EQ(root->Files[0]->FileName, "keep.txt");

    // A folder left empty by exclusions, a missing path and a plain file all scan to null.
    EXPECT_FALSE(ScanDir(dir / "r/only", {".SVN"}));
    EXPECT_FALSE(ScanDir(dir / "missing", {}));
    EXPECT_FALSE(ScanDir(dir / "r/keep.txt", {}));
}

TEST(PackWriter, SymbolicLinksAreNotFollowed)
{
    TempDir dir;
    dir.Write("r/real.txt", "r");
    dir.Write("elsewhere/secret.txt", "s");
    // Links to a folder and to a file are both skipped, so nothing from "elsewhere" enters the
    // archive.
    std::filesystem::create_symlink(dir / "elsewhere", dir / "r/linked");
    std::filesystem::create_symlink(dir / "elsewhere/secret.txt", dir / "r/link.txt");
    DirRef root = ScanDir(dir / "r", {});
    EXPECT_TRUE(root->SubDirs.empty());
    ASSERT_EQ(root->Files.size(), 1u);
    EXPECT_EQ(root->Files[0]->FileName, "real.txt");
}

// Opens the temporary folder and the named folders in it to nobody, who may then walk through
// and list them.
void OpenToNobody(const TempDir& dir, std::initializer_list<const char*> folders)
{
    namespace fs = std::filesystem;
    // Group bits are cleared. Others get read and search, so a process running as nobody can reach
    // and list these folders.
    const fs::perms open = fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(dir.Path(), open);
    for (const char* folder : folders) fs::permissions(dir / folder, open);
}

// What the scan below was told.
std::string g_told;

TEST(PackWriter, AnEntryThatCannotBeReadIsNamedWithItsReason)
{
    TempDir dir;
    dir.Write("r/keep.txt", "k");
    dir.Write("r/closed/secret.txt", "s");
    dir.Write("r/sealed.txt", "s");
    OpenToNobody(dir, {"r"});
    // These permissions only bind once the scan runs as nobody, since root ignores them; hence
    // LeaveRoot below.
    std::filesystem::permissions(dir / "r/closed", std::filesystem::perms::none);
    std::filesystem::permissions(dir / "r/sealed.txt", std::filesystem::perms::none);
    const std::string seen = testing_support::RecordInChild([&] {
        // If the switch to nobody fails, the returned text cannot match the expectation and the
        // test fails.
        if (!testing_support::LeaveRoot()) return std::string("cannot become nobody");
        // Without a hook to tell, the pack cannot go on without the entry.
        const std::string fatal = FatalOf([&] { ScanDir(dir / "r", {}); });
        // Both hooks are captureless lambdas, so what they are told is gathered in g_told. With
        // the second hook given, both unreadable entries are reported and skipped, and the scan
        // goes on.
        DirRef root = ScanDir(
            dir / "r", {}, [](const std::string& path, const char* what) { g_told += path + ": skipped, " + what + "\n"; },
            [](const std::string& path, const std::string& why) { g_told += path + ": " + why + "\n"; });
        const std::string told = fatal + "\n" + g_told;
        if (!root) return told + "nothing";
        return told + std::to_string(root->SubDirs.size()) + " folders, " + std::to_string(root->Files.size()) + " files";
    });
    EXPECT_EQ(seen, "TDir.Scan: Folder '" + dir / "r/closed" + "' cannot be read: Permission denied.\n" + dir / "r/closed" +
                        ": Permission denied\n" + dir / "r/sealed.txt" + ": Permission denied\n0 folders, 1 files");
}

// A file that the scan took and that cannot be read once it is packed: its reason, and "File not
// found." only for a file that is gone.
TEST(PackWriter, AFileThatCannotBeReadWhenPackedIsRefusedWithItsReason)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        void (*change)(const std::string& file);
        std::string message;
    } cases[] = {
        {"gone", [](const std::string& file) { fs::remove(file); }, "File not found."},
        {"closed", [](const std::string& file) { fs::permissions(file, fs::perms::none); },
         "File cannot be read: Permission denied."},
        {"a folder now",
         [](const std::string& file) {
             fs::remove(file);
             fs::create_directory(file);
         },
         "File cannot be read: Is a directory."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // The scan runs while the file is still readable. Only then is the file changed, so the
        // failure surfaces at packing time.
        const std::string file = dir.Write("r/f", "abcd");
        OpenToNobody(dir, {"r"});
        DirRef root = ScanDir(dir / "r", {});
        c.change(file);
        // Packing runs as nobody, because root could still read the closed file.
        const std::string fatal = testing_support::RecordInChild([&] {
            if (!testing_support::LeaveRoot()) return std::string("cannot become nobody");
            return FatalOf([&] { Pack(*root); });
        });
        EXPECT_EQ(fatal, "Packer.Compress: '" + file + "' - " + c.message);
    }
}

// What the hook below writes over a file once its size is taken.
std::string g_rewrite;

TEST(PackWriter, AFileWhoseSizeChangesWhileReadIsRefused)
{
    struct Case {
        const char* what;
        std::string rewrite;
        bool refused;
    } cases[] = {
        {"grown", "abcdefgh", true},
        {"shrunk", "ab", true},
        {"rewritten at its size", "wxyz", false},
    };
    // The hook runs once the file's size has been taken, overwriting the file with the current
    // case's text.
    SetReadBankHook([](const std::string& path) { std::ofstream(path, std::ios::binary) << g_rewrite; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string file = dir.Write("r/f", "abcd");
        g_rewrite = c.rewrite;
        const std::string fatal = FatalOf([&] { Pack(*ScanDir(dir / "r", {})); });
        // Restores the original contents so that LoadBank, which passes through the same hook,
        // meets the same change.
        dir.Write("r/f", "abcd");
        const BankRef loaded = LoadBank(file);  // the game's reader is the same
        if (c.refused) {
            EXPECT_EQ(fatal, "Packer.Compress: '" + file + "' - File changed size while read.");
            EXPECT_EQ(loaded, nullptr);
        } else {
            EXPECT_EQ(fatal, "");
            EXPECT_EQ(loaded ? std::string(loaded->begin(), loaded->end()) : "none", "wxyz");
        }
    }
    // Clears the hook so later reads see files as they are.
    SetReadBankHook(nullptr);
}

TEST(PackWriter, TrailingSlashesAndRootName)
{
    TempDir dir;
    dir.Write("media/a.txt", "a");
    TBank clean = Pack(*ScanDir(dir / "media", {}));
    TBank slashed = Pack(*ScanDir(dir / "media//", {}));
    // Leading spaces, doubled slashes and a trailing backslash with a space are all stripped to
    // the same folder.
    TBank backslashed = Pack(*ScanDir("  " + dir / "media\\ ", {}));
    EXPECT_EQ(clean, slashed);
    EXPECT_EQ(clean, backslashed);
    EXPECT_EQ(FromMemory(clean)->Root, "media");
    // Spaces and both kinds of slash are stripped together, leaving nothing.
    EXPECT_EQ(TDir::RemoveLastSlash(" //\\ "), "");
}

TEST(PackWriter, FormatLimitsFailInsteadOfWritingABadArchive)
{
    {
        TempDir dir;
        // 256 entries in one folder, one more than the count can hold.
        for (int i = 0; i < 256; ++i) dir.Write("r/f" + std::to_string(i), "");
        EXPECT_EQ(FatalOf([&] { Pack(*ScanDir(dir / "r", {})); }),
                  "TDir.CompressFiles: Folder '" + dir / "r/" + "' has more than 255 entries.");
    }
    {
        TempDir dir;
        dir.Write("r/huge", Bytes((1 << 20) + 1, 0));
        EXPECT_EQ(FatalOf([&] { Pack(*ScanDir(dir / "r", {})); }),
                  "Packer.Compress: '" + dir / "r/huge" + "' - File larger than 1 MiB.");
    }
    {
        TempDir dir;
        // Noise does not compress, so its stored size reaches 1 MiB even though the plain size is
        // allowed.
        dir.Write("r/noise", Noise(1 << 20));  // fits plain, but stores at over 1 MiB
        EXPECT_EQ(FatalOf([&] { Pack(*ScanDir(dir / "r", {})); }),
                  "Packer.Compress: '" + dir / "r/noise" + "' - Compressed size 1 MiB or more.");
    }
    {
        // 255 folders of 255 long-named files each would overflow the 16-bit header end.
        auto root = std::make_shared<TDir>();
        root->FolderName = "root:r";
        for (int d = 0; d < 3; ++d) {
            auto sub = std::make_shared<TDir>();
            sub->FolderName = "d" + std::to_string(d);
            for (int f = 0; f < 255; ++f) {
                auto file = std::make_shared<TFile>();
                // 28 x's plus a four-digit number gives 32 characters, the longest allowed name.
                // Each entry takes a 4-byte word plus 32 + 64 name bytes, so 3 × 255 × 100 = 76500
                // header bytes, past 65535.
                file->FileName = std::string(28, 'x') + std::to_string(1000 + f);
                file->FileNameLong = std::string(64, 'l');
                sub->Files.push_back(file);
            }
            root->SubDirs.push_back(sub);
        }
        TempDir dir;
        // The tree is built by hand, with long names a scan would not give. Matching empty files
        // are written under the folder named below.
        for (int d = 0; d < 3; ++d)
            for (int f = 0; f < 255; ++f) dir.Write("r/d" + std::to_string(d) + "/" + std::string(28, 'x') + std::to_string(1000 + f), "");
        root->FolderName = "root:" + dir / "r";
        EXPECT_EQ(FatalOf([&] { root->Pack(); }), "TDir.Pack: Header too large.");
    }
}

}  // namespace

namespace {

TEST(Pack, AnEntryMayEndButNotBeginAtTheHeaderEnd)
{
    const TBank entry{0x00, 0x00, 0x00, 0x00, 'z', ' '};  // an empty file named "z"
    TBank twoCounted{2};
    twoCounted.insert(twoCounted.end(), entry.begin(), entry.end());
    // The header ends right after the first entry; the second one lies in the data.
    TBank image = HandHeader(twoCounted);
    // Copies the entry into the data, past the header end, where the second count must not reach.
    image.insert(image.end(), entry.begin(), entry.end());
    auto pack = std::make_shared<TPack>();
    pack->Memory = std::make_shared<TBank>(Keyed(image));
    EXPECT_EQ(FatalOf([&] { Tree(*pack); }), "TPack.ShowHeadder: File corrupt.");

    // With a count of 1, the same entry ends exactly at the header end and is accepted.
    TBank oneCounted{1};
    oneCounted.insert(oneCounted.end(), entry.begin(), entry.end());
    auto exact = FromMemory(Keyed(HandHeader(oneCounted)));
    DirRef root = Tree(*exact);
    ASSERT_EQ(root->Files.size(), 1u);
    EXPECT_EQ(root->Files[0]->FileName, "z");
    EXPECT_EQ(root->Offset, static_cast<int32_t>(HandHeader(oneCounted).size()));
}

TEST(PackWriter, TheRootNameIsCutAt128Characters)
{
    struct Case {
        std::string folder, root;
    } cases[] = {
        {std::string(127, 'r') + "st", std::string(127, 'r') + "s"},
        {std::string(128, 'r'), std::string(128, 'r')},
        {std::string(127, 'r') + " s", std::string(127, 'r')},  // a cut ending in a space is trimmed
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.Write(c.folder + "/a.txt", "a");
        auto pack = PackFolder(dir / c.folder);
        EXPECT_EQ(pack->Root, c.root) << c.folder.size();
        // Lookups still work in an archive whose root name was cut.
        EXPECT_EQ(pack->GetFile("a.txt")->size(), 1u);
    }
}

}  // namespace

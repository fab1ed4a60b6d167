// The archive reader: root name at registration, the header tree on first use, name look-up in
// depth-first order (subfolders before a folder's own files), and data reads.
#include "engine/assets/pack.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>

#include "engine/assets/keystream.h"
#include "engine/platform/log.h"
#include "engine/platform/text.h"

namespace {

constexpr const char* HEADER_EOF = "TPack.ShowHeadder: Unexpected end of file.";
constexpr const char* HEADER_CORRUPT = "TPack.ShowHeadder: File corrupt.";

// The cast through unsigned char keeps bytes above 127 from reaching std::tolower as negative
// values; Open and Pack both lower-case root names, so archive look-up by root ignores case.
std::string Lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A name that may come from the archive, as a message shows it.
std::string Shown(const std::string& name) { return platform::Printable(name, 256); }

// Header reads: each byte decoded with the next key, the end of the file fatal.
uint8_t ReadKeyedByte(TStream& s, const char* atEnd)
{
    // A short read is fatal, so a truncated header never yields a default zero. Each call takes
    // the next key, so header bytes must be read strictly in the order the writer put them.
    uint8_t b = 0;
    if (s.Read(&b, 1) != 1) platform::RuntimeError(atEnd);
    return static_cast<uint8_t>(FixedRandByte(b, 0));
}

int32_t ReadKeyedShort(TStream& s, const char* atEnd)
{
    // The high byte is read in its own statement because the order of two calls inside one
    // expression is unspecified, and the keyed reads must happen in order; bytes 0x12, 0x34 give
    // 0x1234 = 4660.
    int32_t high = ReadKeyedByte(s, atEnd);
    return high * 256 + ReadKeyedByte(s, atEnd);
}

// One read for the whole name: headers of thousands of entries load several times faster.
std::string ReadKeyedName(TStream& s, int32_t length, const char* atEnd)
{
    // The whole name is read into a buffer of exactly length bytes, then decoded byte by byte in
    // stream order, which consumes keys just as single-byte reads would.
    std::string name(static_cast<size_t>(length), '\0');
    if (s.Read(reinterpret_cast<uint8_t*>(name.data()), name.size()) != name.size()) platform::RuntimeError(atEnd);
    for (char& c : name) c = static_cast<char>(FixedRandByte(static_cast<uint8_t>(c), 0));
    return name;
}

// Reads one folder's entry list and recurses into each subfolder as soon as its names are read, so
// the header is a depth-first listing with each subfolder's entries nested right after its names.
// The depth argument stops a header that nests without end at MAX_DEPTH instead of exhausting the
// stack.
DirRef ReadDirEntries(TStream& s, int32_t headerEnd, int32_t depth)
{
    if (depth > MAX_DEPTH) platform::RuntimeError(HEADER_CORRUPT);
    auto dir = std::make_shared<TDir>();
    int32_t count = ReadKeyedByte(s, HEADER_EOF);
    for (int32_t i = 0; i < count; ++i) {
        // Every entry is checked before it is read: a count promising more entries than the file
        // or the header region holds is fatal.
        if (s.Eof()) platform::RuntimeError(HEADER_EOF);
        if (s.Pos() >= headerEnd) platform::RuntimeError(HEADER_CORRUPT);
        int32_t w = ReadKeyedShort(s, HEADER_EOF);
        // Bit 15 marks a folder, bits 10-14 hold the name length minus 1, and bits 4-9 the long
        // name length minus 1. For example, w = 0x8C50 is a folder with a 4-byte name and a 6-byte
        // long name, so names are 1 to 32 and 1 to 64 bytes.
        int32_t nameLength = ((w >> 10) & 31) + 1;
        int32_t longLength = ((w >> 4) & 63) + 1;
        if ((w & 0x8000) != 0) {
            std::string name = ReadKeyedName(s, nameLength, HEADER_EOF);
            std::string longName = ReadKeyedName(s, longLength, HEADER_EOF);
            DirRef sub = ReadDirEntries(s, headerEnd, depth + 1);
            sub->FolderName = std::move(name);
            sub->FolderNameLong = std::move(longName);
            dir->SubDirs.push_back(std::move(sub));
        } else {
            auto file = std::make_shared<TFile>();
            // A file's size is 20 bits: bits 0-3 of the word become bits 16-19 above the next
            // short. For example, w & 15 = 2 and a short of 0x0010 give 0x20010 = 131088. The size
            // comes before the names, as the writer puts it.
            file->Size = ((w & 15) << 16) | ReadKeyedShort(s, HEADER_EOF);
            file->FileName = ReadKeyedName(s, nameLength, HEADER_EOF);
            file->FileNameLong = ReadKeyedName(s, longLength, HEADER_EOF);
            dir->Files.push_back(std::move(file));
        }
    }
    return dir;
}

// Gives each folder its data offset; returns the bytes of the subtree. Offsets past the
// 32-bit range cannot come from a real archive.
int64_t AssignDirOffsets(TDir& dir)
{
    // Data follows the walk of FindFile and MergeFiles: every subfolder's subtree first, then this
    // folder's own files. The caller's Offset is the subtree start and is replaced by where the
    // own files begin. For example, a root at 100 whose only subfolder holds 30 bytes and whose
    // own files hold 10 and 20 bytes gets Offset 130 and returns 60.
    int64_t start = dir.Offset;
    int64_t cur = start;
    for (const DirRef& sub : dir.SubDirs) {
        sub->Offset = static_cast<int32_t>(cur);
        cur += AssignDirOffsets(*sub);
        // The sum is checked after each addition, while it is still 64-bit, so the narrowing casts
        // never see a value past INT32_MAX.
        if (cur > INT32_MAX) platform::RuntimeError(HEADER_CORRUPT);
    }
    dir.Offset = static_cast<int32_t>(cur);
    for (const FileRef& f : dir.Files) cur += f->Size;
    if (cur > INT32_MAX) platform::RuntimeError(HEADER_CORRUPT);
    return cur - start;
}

bool Matches(const TFile& f, const std::string& name) { return f.FileNameLong == name || f.FileName == name; }

// The first match in look-up order, with the absolute offset of its data.
FileRef FindFile(const std::string& name, const TDir& dir, int32_t* offset)
{
    // Subfolders are searched first, so a name found both in a subfolder and in this folder
    // resolves to the subfolder's copy. The offset is written only on a match.
    for (const DirRef& sub : dir.SubDirs) {
        if (FileRef f = FindFile(name, *sub, offset)) return f;
    }
    // Each file's offset is the folder's Offset plus the sizes of the files before it: with Offset
    // 130 and files of 10 and 20 bytes, the second is at 140.
    int32_t off = dir.Offset;
    for (const FileRef& f : dir.Files) {
        if (Matches(*f, name)) {
            platform::DebugLog("return file");
            *offset = off;
            return f;
        }
        off += f->Size;
    }
    return nullptr;
}

// KeyRun gets the absolute position off, matching the writer's single run over the whole image
// from 0, so one entry is undone without reading the bytes before it. Decrypt2 then undoes the
// block scramble; the result is still compressed.
BankRef ReadStored(TStream& stream, int32_t off, int32_t size, const std::string& name)
{
    // A damaged header may promise bytes the archive lacks: refuse before taking the memory.
    if (stream.Size() - off < size) platform::RuntimeError("TPack.GetFile: Unexpected end of file in '" + Shown(name) + "'.");
    auto bank = std::make_shared<TBank>(static_cast<size_t>(size));
    platform::DebugLog("copying bytes");
    // A failed seek and a short read end with the same message.
    if (!stream.Seek(off) || stream.Read(bank->data(), bank->size()) != bank->size())
        platform::RuntimeError("TPack.GetFile: Unexpected end of file in '" + Shown(name) + "'.");
    platform::DebugLog("decrunch");
    KeyRun(bank->data(), bank->size(), off, false);
    return std::make_shared<TBank>(TPack::Decrypt2(*bank));
}

}  // namespace

std::shared_ptr<TPack> TPack::Open(const std::string& url, BankRef memory)
{
    auto pack = std::make_shared<TPack>();
    pack->URL = url;
    pack->Memory = std::move(memory);
    StreamRef s = pack->OpenStream();
    // These keystream calls must come before the first keyed read of the root name; the keyed
    // reads that follow depend on them.
    FixedRand(1, 0);
    FixedRand(0, 0);
    FixedRand(0, 0);
    // Offset 2 skips the unkeyed-by-this-reader header end short; only the root name is read here,
    // and the tree waits for first use.
    if (!s->Seek(2)) platform::RuntimeError("TPack.AddPack: Unexpected end of file.");
    int32_t length = ReadKeyedByte(*s, "TPack.AddPack: Unexpected end of file.");
    pack->Root = Lower(ReadKeyedName(*s, length, "TPack.AddPack: Unexpected end of file."));
    return pack;
}

int32_t TPack::AddPack(const std::string& url)
{
    // Open's fatal errors happen at registration, so an unreadable archive fails at AddPack, not
    // at its first look-up; the return value is always 0.
    Packs.AddLast(Open(url));
    return 0;
}

std::shared_ptr<TPack> TPack::Pack(const std::string& name)
{
    const std::string wanted = Lower(name);
    std::shared_ptr<TPack> found;
    Packs.ForEach([&](const std::shared_ptr<TPack>& p) {
        // ForEach visits every archive; the !found guard keeps the first match in registration
        // order.
        if (!found && p->Root == wanted) found = p;
    });
    return found;
}

// An archive held in Memory takes priority over the file at URL.
StreamRef TPack::TryOpenStream() const { return Memory ? OpenBankStream(Memory) : OpenFileStream(URL); }

StreamRef TPack::OpenStream() const
{
    StreamRef s = TryOpenStream();
    if (!s) platform::RuntimeError("TPack: Cannot open archive '" + URL + "'.");
    return s;
}

DirRef TPack::ReadHeadder(TStream& stream)
{
    FixedRand(1, 0);
    if (!stream.Seek(0)) platform::RuntimeError(HEADER_EOF);
    // The header end is where the data begins; it becomes the root's Offset before
    // AssignDirOffsets, which starts from that value.
    int32_t headerEnd = ReadKeyedShort(stream, HEADER_EOF);
    int32_t length = ReadKeyedByte(stream, HEADER_EOF);
    std::string rootName = ReadKeyedName(stream, length, HEADER_EOF);
    DirRef root = ReadDirEntries(stream, headerEnd, 0);
    root->FolderName = rootName;
    root->Offset = headerEnd;
    AssignDirOffsets(*root);
    if (platform::DebugLogOn()) {
        platform::DebugLog("headder limit. readshort = " + std::to_string(headerEnd));
        platform::DebugLog("rootnamesize readbyte = " + std::to_string(length));
        platform::DebugLog("root name = " + rootName);
    }
    return root;
}

StreamRef TPack::OpenWithTree()
{
    StreamRef s = OpenStream();
    // The tree is read once and cached in DirTree, while every call opens a fresh stream that the
    // caller uses for its data read and then drops.
    if (!DirTree) DirTree = ReadHeadder(*s);
    return s;
}

FileRef TPack::GetFileInfo(const std::string& name)
{
    OpenWithTree();
    platform::DebugLog("GetFileInfo: scanning file " + name);
    int32_t offset = 0;
    // Only metadata is needed, so FindFile is called directly and no data bytes are read.
    FileRef f = FindFile(name, *DirTree, &offset);
    if (!f) platform::RuntimeError("TPacker.GetFileInfo: File '" + name + "' not found");
    return f;
}

int32_t TPack::GetFileSize(const std::string& name)
{
    platform::DebugLog("GET FILE SIZE");
    return GetFileInfo(name)->Size;
}

int32_t TPack::GetFileOffset(const std::string& name)
{
    OpenWithTree();
    platform::DebugLog("GetFileOffset: scanning file " + name);
    int32_t offset = 0;
    // The returned offset is the absolute archive position, the form GetPackedAt expects.
    if (!FindFile(name, *DirTree, &offset)) platform::RuntimeError("TPacker.GetFileOffset: File '" + name + "' not found");
    return offset;
}

BankRef TPack::GetPackedFile(const std::string& name)
{
    StreamRef s = OpenWithTree();
    platform::DebugLog("GetFile: scanning " + name);
    return _GetData(name, *s, *DirTree);
}

BankRef TPack::GetFile(const std::string& name)
{
    BankRef packed = GetPackedFile(name);
    // Null passes through for an absent name and also for data that does not inflate.
    return packed ? Unzip(*packed) : nullptr;
}

// Unlike GetFileInfo, an absent name gives null here, while a damaged or short entry is still
// fatal inside ReadStored.
BankRef TPack::_GetData(const std::string& name, TStream& stream, const TDir& dir)
{
    int32_t off = 0;
    FileRef f = FindFile(name, dir, &off);
    if (!f) return nullptr;
    platform::DebugLog("getting data");
    return ReadStored(stream, off, f->Size, name);
}

// No tree is read: offset and size come from the caller, for example from GetFileOffset and
// GetFileSize.
BankRef TPack::GetPackedAt(int32_t offset, int32_t size, const std::string& name)
{
    StreamRef s = OpenStream();
    return ReadStored(*s, offset, size, name);
}

TBank TPack::Decrypt2(const TBank& bank)
{
    platform::DebugLog("decrypting");
    // The false flag reverses TFile::Encrypt, which calls BlockScramble with true.
    TBank out = BlockScramble(bank, false);
    platform::DebugLog("decypting ok");
    return out;
}

BankRef TPack::Unzip(const TBank& bank)
{
    platform::DebugLog("unziping");
    // Zero initialisation leaves zalloc, zfree and opaque null, so zlib uses its default
    // allocator.
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return nullptr;
    z.next_in = const_cast<Bytef*>(bank.data());
    z.avail_in = static_cast<uInt>(bank.size());
    // The output grows as it fills, so a small entry costs little; the limit stays 1 MiB.
    auto out = std::make_shared<TBank>(std::clamp<size_t>(bank.size() * 4, 4096, MAX_PLAIN_SIZE));
    int result = Z_OK;
    // Z_BUF_ERROR continues the loop only when the output is full and can still grow. At 1 MiB and
    // full it ends the loop short of Z_STREAM_END, so larger data returns null, as do Z_DATA_ERROR
    // and other errors.
    while (result == Z_OK || (result == Z_BUF_ERROR && z.avail_out == 0 && out->size() < MAX_PLAIN_SIZE)) {
        if (z.avail_out == 0 && z.total_out == out->size() && out->size() < MAX_PLAIN_SIZE)
            out->resize(std::min<size_t>(out->size() * 2, MAX_PLAIN_SIZE));
        // A resize may move the buffer, so next_out is recomputed from total_out on every pass
        // instead of being kept.
        z.next_out = out->data() + z.total_out;
        z.avail_out = static_cast<uInt>(out->size() - z.total_out);
        result = inflate(&z, Z_NO_FLUSH);
    }
    // total_out is saved before inflateEnd releases the stream.
    const size_t length = z.total_out;
    inflateEnd(&z);
    if (result != Z_STREAM_END) {
        platform::DebugLog("unziping failed");
        return nullptr;
    }
    out->resize(length);
    out->shrink_to_fit();
    if (platform::DebugLogOn()) platform::DebugLog("unziping ok size=" + std::to_string(length));
    return out;
}

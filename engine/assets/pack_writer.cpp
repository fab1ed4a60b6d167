// The archive writer: scans a folder tree (sorted, lower-case names only, only folders and regular
// files taken: no symbolic link is followed, and each one taken must be readable) and builds the
// archive image in memory. Every limit of the format is checked here, so the writer fails with a
// message instead of writing an archive the reader cannot read.
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/assets/keystream.h"
#include "engine/assets/pack.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"

namespace fs = std::filesystem;

namespace {

// Strips white space at both ends; input made only of white space gives an empty string.
std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::string Upper(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool HasUpperCase(const std::string& s)
{
    return std::any_of(s.begin(), s.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
}

bool Excluded(const std::string& name, const std::vector<std::string>& excludes)
{
    // Patterns are matched as substrings of the upper-cased name, so a pattern holding lower-case
    // ASCII letters never matches. For example, "TMP" excludes both "tmp_old.png" and
    // "backup.TMP".
    const std::string upper = Upper(name);
    return std::any_of(excludes.begin(), excludes.end(),
                       [&](const std::string& x) { return upper.find(x) != std::string::npos; });
}

// The loader reads a backslash in a path as a folder separator (so does Scan): such an entry
// could never be fetched.
void CheckNoBackslash(const std::string& name, const char* kind)
{
    if (name.find('\\') != std::string::npos)
        platform::RuntimeError(std::string("TDir.Scan: ") + kind + " name '" + name + "' holds a backslash");
}

void CheckName(const std::string& name, const char* kind)
{
    // The 32-byte limit is what the reader's 5-bit length field can express, and names must be
    // lower case because look-up compares names exactly.
    if (name.size() > static_cast<size_t>(MAX_NAME_LENGTH))
        platform::RuntimeError(std::string("TDir.Scan: ") + kind + " name '" + name + "' too long");
    if (HasUpperCase(name))
        platform::RuntimeError(std::string("TDir.Scan: ") + kind + " name '" + name + "' is not lower case");
    CheckNoBackslash(name, kind);
}

void PutShort(TBank& out, int32_t v)
{
    // Big-endian and limited to the low 16 bits, the order ReadKeyedShort decodes.
    out.push_back(static_cast<uint8_t>((v >> 8) & 255));
    out.push_back(static_cast<uint8_t>(v & 255));
}

void PutText(TBank& out, const std::string& s) { out.insert(out.end(), s.begin(), s.end()); }

// Entry word bits for a name and a long name (lengths already checked).
int32_t NameBits(const std::string& name, const std::string& longName)
{
    // For name "a.png" and long name " ", the result is (4 << 10) | (0 << 4) = 4096. Bits 0-3 stay
    // zero, which lets a file's size share them in CompressFiles.
    return (static_cast<int32_t>(name.size() - 1) << 10) | (static_cast<int32_t>(longName.size() - 1) << 4);
}

// What a scan skips is, for its message.
const char* Kind(const fs::file_status& st)
{
    // Symbolic links are reported here because Scan takes symlink_status, which does not follow
    // links.
    switch (st.type()) {
        case fs::file_type::symlink: return "a symbolic link";
        case fs::file_type::fifo: return "a named pipe";
        case fs::file_type::block:
        case fs::file_type::character: return "a device";
        case fs::file_type::socket: return "a socket";
        default: return "of an unknown kind";
    }
}

// An entry the scan cannot read is told to the hook, which lets the scan go on to name the rest;
// without one the pack stops here, as an archive without the entry would lack what the game looks for.
void Unreadable(ScanUnreadable unreadable, const char* kind, const std::string& path, const std::string& why)
{
    // Only the fatal message uses kind; the hook receives the path and the reason alone.
    if (!unreadable) platform::RuntimeError(std::string("TDir.Scan: ") + kind + " '" + path + "' cannot be read: " + why + ".");
    unreadable(path, why);
}

// Why ReadBank refused the file; error is the errno it left.
std::string Refusal(BankRead read, int error)
{
    // Any errno other than ENOENT is shown with the system's text for it.
    if (read == BankRead::TOO_LARGE) return "File larger than 1 MiB.";
    if (read == BankRead::CHANGED) return "File changed size while read.";
    return error == ENOENT ? "File not found." : std::string("File cannot be read: ") + std::strerror(error) + ".";
}

int32_t Depth(const TDir& dir)
{
    // The count includes this folder: a leaf is 1, and a root whose subfolder holds another
    // subfolder is 3.
    int32_t deepest = 0;
    for (const DirRef& sub : dir.SubDirs) deepest = std::max(deepest, Depth(*sub));
    return deepest + 1;
}

}  // namespace

std::string TDir::RemoveLastSlash(const std::string& path)
{
    std::string p = Trim(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    while (!p.empty() && p.back() == '/') p.pop_back();
    return p;
}

DirRef TDir::Scan(const std::string& base, const std::string& name, const std::vector<std::string>& excludes,
                  ScanSkipped skipped, ScanUnreadable unreadable)
{
    const std::string folderName = RemoveLastSlash(name);
    const std::string folderPath = RemoveLastSlash(base) + "/" + folderName;
    std::error_code ec;
    // symlink_status keeps a link to a folder from being taken as a folder; the error_code form
    // gives false instead of throwing, so a missing path yields null.
    if (!fs::is_directory(fs::symlink_status(folderPath, ec))) return nullptr;

    // Sorted, so the archive does not depend on the file system's listing order.
    std::vector<fs::directory_entry> entries;
    // Entries are collected before any is used, so they can be sorted; a listing error drops the
    // partial list.
    for (fs::directory_iterator it(folderPath, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
    if (ec) {
        Unreadable(unreadable, "Folder", folderPath, ec.message());
        return nullptr;
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });

    auto dir = std::make_shared<TDir>();
    dir->FolderName = folderName;
    std::vector<std::string> files;
    for (const fs::directory_entry& e : entries) {
        const std::string entryName = e.path().filename().string();
        // Excluded entries are dropped before any status is read, so they are neither examined nor
        // reported.
        if (!excludes.empty() && Excluded(entryName, excludes)) continue;
        const std::string entryPath = e.path().string();
        const fs::file_status st = e.symlink_status(ec);
        if (ec) {
            Unreadable(unreadable, "Entry", entryPath, ec.message());
        } else if (fs::is_directory(st)) {
            // The backslash check comes before recursing because RemoveLastSlash would turn the
            // backslash into a separator and scan another path. The full name check waits until
            // the folder turns out to hold something, so an empty or wholly excluded folder is
            // dropped without an error.
            CheckNoBackslash(entryName, "Folder");
            DirRef sub = Scan(folderPath, entryName, excludes, skipped, unreadable);
            if (!sub || sub->IsEmpty()) continue;
            CheckName(entryName, "Folder");
            dir->SubDirs.push_back(std::move(sub));
        } else if (!fs::is_regular_file(st)) {
            if (skipped) skipped(entryPath, Kind(st));
        } else if (const std::string why = platform::WhyUnreadable(entryPath); !why.empty()) {
            Unreadable(unreadable, "File", entryPath, why);
        } else {
            files.push_back(entryName);
        }
    }
    // The file names keep their sorted order and are checked only after every subfolder has been
    // scanned.
    for (const std::string& f : files) {
        CheckName(f, "File");
        auto file = std::make_shared<TFile>();
        file->FileName = f;
        dir->Files.push_back(std::move(file));
    }
    return dir;
}

DirRef ScanDir(const std::string& path, const std::vector<std::string>& excludes, ScanSkipped skipped,
               ScanUnreadable unreadable)
{
    DirRef root = TDir::Scan(path, "", excludes, skipped, unreadable);
    if (!root || root->IsEmpty()) return nullptr;
    // The "root:" prefix is five characters, the amount CompressFiles cuts off before taking the
    // root name.
    root->FolderName = "root:" + TDir::RemoveLastSlash(path);
    return root;
}

TBank Pack(TDir& dir) { return dir.Pack(); }

TBank TDir::Pack()
{
    // Depth counts the root as 1 while the reader counts it as 0, so any tree that passes here
    // also passes the reader's limit; the check runs before any file is read.
    if (Depth(*this) > MAX_DEPTH) platform::RuntimeError("TDir.Pack: Folders nested too deep.");
    // CompressFiles must run first: it reads and compresses every file into its Bank, and
    // MergeFiles only joins those Banks.
    TBank header = CompressFiles("");
    TBank data = MergeFiles();
    // The 2 counts the short itself, so a 998-byte header gives 1000, the position of the first
    // data byte, which the reader makes the root's Offset.
    const int64_t headerEnd = static_cast<int64_t>(header.size()) + 2;
    if (headerEnd > MAX_HEADER_END) platform::RuntimeError("TDir.Pack: Header too large.");
    // Positions in the reader are 32-bit, so the whole image must stay within INT32_MAX.
    if (headerEnd + static_cast<int64_t>(data.size()) > INT32_MAX) platform::RuntimeError("TDir.Pack: Archive too large.");

    TBank out;
    out.reserve(static_cast<size_t>(headerEnd) + data.size());
    PutShort(out, static_cast<int32_t>(headerEnd));
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), data.begin(), data.end());
    if (platform::DebugLogOn()) {
        platform::DebugLog("headder size: " + std::to_string(header.size()));
        platform::DebugLog("merged bank total size: " + std::to_string(data.size()));
        platform::DebugLog("total file size: " + std::to_string(out.size()));
    }
    // The whole file is one keystream run from position 0.
    KeyRun(out.data(), out.size(), 0, true);
    return out;
}

TBank TDir::CompressFiles(const std::string& path)
{
    TBank out;
    std::string ownPath;
    if (path.empty()) {
        // For example, FolderName "root:/home/me/assets" gives full "/home/me/assets" and root
        // name "assets". At most 128 bytes are kept, so the length fits its one byte.
        const std::string full = RemoveLastSlash(FolderName.substr(std::min<size_t>(5, FolderName.size())));
        size_t slash = full.rfind('/');
        std::string rootName = slash == std::string::npos ? full : full.substr(slash + 1);
        rootName = Trim(rootName.substr(0, MAX_ROOT_NAME_LENGTH));
        out.push_back(static_cast<uint8_t>(rootName.size()));
        PutText(out, rootName);
        ownPath = full + "/";
    } else {
        // The path grows one folder per level, and CompressFile reads each source file from it.
        ownPath = RemoveLastSlash(path) + "/" + FolderName + "/";
    }

    const size_t count = SubDirs.size() + Files.size();
    if (count > static_cast<size_t>(MAX_ENTRIES))
        platform::RuntimeError("TDir.CompressFiles: Folder '" + ownPath + "' has more than 255 entries.");
    out.push_back(static_cast<uint8_t>(count));

    // Subfolders come before files, and each subfolder's nested header follows its names directly,
    // the layout ReadDirEntries expects.
    for (const DirRef& sub : SubDirs) {
        PutShort(out, NameBits(sub->FolderName, sub->FolderNameLong) | 0x8000);
        PutText(out, sub->FolderName);
        PutText(out, sub->FolderNameLong);
        TBank nested = sub->CompressFiles(ownPath);
        out.insert(out.end(), nested.begin(), nested.end());
    }
    for (const FileRef& f : Files) {
        int32_t stored = f->CompressFile(ownPath);
        if (platform::DebugLogOn()) platform::DebugLog(f->FileName + " - " + std::to_string(stored));
        // With NameBits 0x1000 and a stored size of 0x20010, v is 0x10020010, written as 0x1002
        // then 0x0010. The reader takes w & 15 = 2 back as bits 16-19 of the size.
        int32_t v = (NameBits(f->FileName, f->FileNameLong) << 16) | stored;
        PutShort(out, (v >> 16) & 0xFFFF);
        PutShort(out, v & 0xFFFF);
        PutText(out, f->FileName);
        PutText(out, f->FileNameLong);
    }
    return out;
}

TBank TDir::MergeFiles()
{
    TBank out;
    // Data goes subfolders first, then own files, the order AssignDirOffsets and FindFile use, so
    // each file's bytes land at the offset the reader computes. A file without a Bank adds
    // nothing.
    for (const DirRef& sub : SubDirs) {
        TBank nested = sub->MergeFiles();
        out.insert(out.end(), nested.begin(), nested.end());
    }
    for (const FileRef& f : Files) {
        if (f->Bank) out.insert(out.end(), f->Bank->begin(), f->Bank->end());
    }
    return out;
}

int32_t TFile::CompressFile(const std::string& path)
{
    const std::string source = path + FileName;
    TBank plain;
    // The 1 MiB read limit matches the most the reader's Unzip will inflate.
    const BankRead read = ReadBank(source, MAX_PLAIN_SIZE, plain);
    // errno is copied at once, before any later call can overwrite it.
    const int error = errno;
    if (read != BankRead::OK) platform::RuntimeError("Packer.Compress: '" + source + "' - " + Refusal(read, error));
    BankRef zipped = Zip(plain, 0);
    if (!zipped) platform::RuntimeError("Packer.Compress: Unable to compress.");
    // The stored size must fit the 20-bit size field, at most 0xFFFFF.
    if (zipped->size() > static_cast<size_t>(MAX_STORED_SIZE))
        platform::RuntimeError("Packer.Compress: '" + source + "' - Compressed size 1 MiB or more.");
    // The bytes are compressed and then scrambled; the reader undoes them in reverse, Decrypt2
    // before Unzip.
    Bank = std::make_shared<TBank>(Encrypt(*zipped));
    return static_cast<int32_t>(Bank->size());
}

TBank TFile::Encrypt(const TBank& bank) { return BlockScramble(bank, true); }

BankRef TFile::Zip(const TBank& bank, int32_t capacity)
{
    // A capacity of 0 selects about 0.1% over the input plus 1024 bytes of headroom, so an empty
    // input gets 1024.
    size_t cap = capacity > 0 ? static_cast<size_t>(capacity)
                              : static_cast<size_t>(std::ceil(static_cast<double>(bank.size()) * 1.001f)) + 1024;
    auto out = std::make_shared<TBank>(cap);
    uLongf length = static_cast<uLongf>(cap);
    // compress replaces length with the bytes it wrote and fails when the buffer is too small; a
    // zero length is refused as well.
    if (compress(out->data(), &length, bank.data(), static_cast<uLong>(bank.size())) != Z_OK || length == 0)
        return nullptr;
    out->resize(length);
    return out;
}

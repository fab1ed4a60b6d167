// The packed archive: TPack (one registered archive and the list of them), and the folder tree
// records TDir and TFile shared by the reader and the writer. Reading is length-checked: a
// truncated or corrupt archive ends in a fatal message, never in garbage.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/list.h"
#include "engine/platform/object.h"
#include "engine/platform/stream.h"

class TFile;
class TDir;
using FileRef = std::shared_ptr<TFile>;
using DirRef = std::shared_ptr<TDir>;

// Limits of the format.
inline constexpr int32_t MAX_NAME_LENGTH = 32;
inline constexpr int32_t MAX_ROOT_NAME_LENGTH = 128;
inline constexpr int32_t MAX_ENTRIES = 255;
inline constexpr int32_t MAX_STORED_SIZE = 0xFFFFF;    // 20 bits
inline constexpr int32_t MAX_PLAIN_SIZE = 1 << 20;     // all the reader inflates
inline constexpr int32_t MAX_HEADER_END = 0xFFFF;      // 16 bits
// Nesting the reader accepts; far beyond any real tree, it keeps a hostile header off the stack.
inline constexpr int32_t MAX_DEPTH = 256;

// Told of each entry that a scan leaves out for being neither a folder nor a regular file: its
// path and what it is ("a symbolic link", "a named pipe", ...).
using ScanSkipped = void (*)(const std::string& path, const char* what);
// Told of each entry that a scan cannot read (a folder it cannot list, a regular file it cannot
// open for reading, an entry it cannot look at): its path and the system's reason. The scan goes
// on, so that every one is named; with no hook the first is a fatal error.
using ScanUnreadable = void (*)(const std::string& path, const std::string& why);

class TFile : public TObject {
public:
    std::string FileName;
    std::string FileNameLong = " ";
    BankRef Bank;  // the writer's stored bytes
    int32_t Size = 0;

    // Loads path + FileName, compresses and scrambles it into Bank; returns the stored size.
    int32_t CompressFile(const std::string& path);
    static TBank Encrypt(const TBank& bank);
    // zlib's compress into `capacity` bytes (0: enough for any input); null on failure.
    static BankRef Zip(const TBank& bank, int32_t capacity);
};

class TDir : public TObject {
public:
    std::string FolderName;
    std::string FolderNameLong = " ";
    std::vector<DirRef> SubDirs;
    std::vector<FileRef> Files;
    // After reading: absolute position of the first data byte of this folder's own files.
    int32_t Offset = 0;

    // The whole archive image of this tree.
    TBank Pack();
    // Header bytes of this folder and its subtree; the root is called with an empty path.
    TBank CompressFiles(const std::string& path);
    // Stored bytes of every file of the subtree, in data order.
    TBank MergeFiles();
    // The folder base/name, or null when it is not a folder or cannot be listed.
    static DirRef Scan(const std::string& base, const std::string& name, const std::vector<std::string>& excludes,
                       ScanSkipped skipped = nullptr, ScanUnreadable unreadable = nullptr);
    static std::string RemoveLastSlash(const std::string& path);

    bool IsEmpty() const { return SubDirs.empty() && Files.empty(); }
};

class TPack : public TObject {
public:
    std::string URL;
    BankRef Memory;  // an archive held in memory in place of the file at URL
    std::string Root;
    DirRef DirTree;

    static inline TList<TPack> Packs;

    // Registers the archive at url and reads its root name now.
    static int32_t AddPack(const std::string& url);
    // The archive at url (or in memory), root name read, not registered.
    static std::shared_ptr<TPack> Open(const std::string& url, BankRef memory = nullptr);
    // First registered archive whose root equals the lower-cased name, or null.
    static std::shared_ptr<TPack> Pack(const std::string& name);
    static DirRef ReadHeadder(TStream& stream);

    int32_t GetFileSize(const std::string& name);
    FileRef GetFileInfo(const std::string& name);
    int32_t GetFileOffset(const std::string& name);
    // Decompressed bytes; null when absent or when they do not inflate.
    BankRef GetFile(const std::string& name);
    // Stored bytes with both scrambles undone, still compressed; null when absent.
    BankRef GetPackedFile(const std::string& name);

    // Stored bytes of the entry of that size at that offset, both scrambles undone.
    BankRef GetPackedAt(int32_t offset, int32_t size, const std::string& name);

    static BankRef _GetData(const std::string& name, TStream& stream, const TDir& dir);
    static TBank Decrypt2(const TBank& bank);
    // zlib inflate of at most 1 MiB; null when the data is corrupt or inflates to more.
    static BankRef Unzip(const TBank& bank);

    // A fresh read stream on the archive; fatal when it cannot be opened.
    StreamRef OpenStream() const;
    // The same, null when it cannot be opened.
    StreamRef TryOpenStream() const;

private:
    // Opens a stream and reads the tree on first use.
    StreamRef OpenWithTree();
};

// The writer's front ends: the tree of a folder (null when it holds nothing to pack), and its image.
DirRef ScanDir(const std::string& path, const std::vector<std::string>& excludes, ScanSkipped skipped = nullptr,
               ScanUnreadable unreadable = nullptr);
TBank Pack(TDir& dir);

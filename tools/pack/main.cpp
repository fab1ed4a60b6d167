// glimo-pack: builds, lists and unpacks the game's packed archives.
//   glimo-pack pack FOLDER ARCHIVE | list ARCHIVE | extract ARCHIVE FOLDER
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "engine/assets/pack.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/platform/stream.h"
#include "engine/platform/text.h"

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: glimo-pack pack FOLDER ARCHIVE\n"
                 "       glimo-pack list ARCHIVE\n"
                 "       glimo-pack extract ARCHIVE FOLDER\n");
    return 1;
}

// A name or path from an archive as a message shows it: escaped and cut short.
std::string Shown(const std::string& name) { return platform::Printable(name, 256); }

// A stored name used as a path component must stay inside the target folder.
const std::string& SafeName(const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        platform::RuntimeError("unsafe name '" + Shown(name) + "' in archive");
    return name;
}

// Every name of the tree is safe and no folder holds two entries of one name, which extracting
// would quietly write over each other.
void CheckTree(const TDir& dir)
{
    std::set<std::string> seen;
    auto once = [&seen](const std::string& name) {
        if (!seen.insert(SafeName(name)).second) platform::RuntimeError("duplicate name '" + Shown(name) + "' in archive");
    };
    for (const DirRef& sub : dir.SubDirs) {
        once(sub->FolderName);
        CheckTree(*sub);
    }
    for (const FileRef& f : dir.Files) once(f->FileName);
}

using Visit = std::function<void(const std::string& path, const BankRef& bytes)>;

// Calls fn with every file's path inside the archive and its unpacked bytes, in data order.
// Reads by position, not by name, so equal names in different folders each get their own bytes.
void Walk(TPack& pack, const TDir& dir, const std::string& prefix, const Visit& fn)
{
    for (const DirRef& sub : dir.SubDirs) Walk(pack, *sub, prefix + SafeName(sub->FolderName) + "/", fn);
    int32_t offset = dir.Offset;
    for (const FileRef& f : dir.Files) {
        const std::string path = prefix + SafeName(f->FileName);
        BankRef bytes = TPack::Unzip(*pack.GetPackedAt(offset, f->Size, path));
        if (!bytes) platform::RuntimeError("'" + Shown(path) + "' does not unpack");
        fn(path, bytes);
        offset += f->Size;
    }
}

void Skipped(const std::string& path, const char* what)
{
    std::fprintf(stderr, "glimo-pack: skipping '%s': %s\n", Shown(path).c_str(), what);
}

// The entries the scan could not read: any of them stops the pack, as the archive would lack
// files the game looks for, and the scan goes on so that each is named.
int g_unreadable = 0;

void Unreadable(const std::string& path, const std::string& why)
{
    std::fprintf(stderr, "glimo-pack: cannot read '%s': %s\n", Shown(path).c_str(), why.c_str());
    ++g_unreadable;
}

// The archive is written whole or not at all: a new file beside it, renamed over it once flushed.
// A new archive gets the mode a plain create would give it.
int PackFolder(const std::string& folder, const std::string& archive, unsigned newMode)
{
    DirRef root = ScanDir(folder, {}, &Skipped, &Unreadable);
    if (g_unreadable > 0)
        platform::RuntimeError("nothing written: " + std::to_string(g_unreadable) +
                               (g_unreadable == 1 ? " entry cannot" : " entries cannot") + " be read");
    if (!root) platform::RuntimeError("nothing to pack in '" + folder + "'");
    const TBank image = Pack(*root);
    const std::string why = platform::ReplaceFile(
        archive, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()), SIZE_MAX, newMode);
    if (!why.empty()) platform::RuntimeError("cannot write '" + archive + "': " + why);
    return 0;
}

std::shared_ptr<TPack> OpenArchive(const std::string& archive)
{
    auto pack = TPack::Open(archive);
    StreamRef s = pack->OpenStream();
    pack->DirTree = TPack::ReadHeadder(*s);
    return pack;
}

int List(const std::string& archive)
{
    auto pack = OpenArchive(archive);
    Walk(*pack, *pack->DirTree, "", [](const std::string& path, const BankRef& bytes) {
        std::printf("%s %zu\n", platform::Printable(path, std::string::npos).c_str(), bytes->size());
    });
    return 0;
}

// Nothing is written through a symbolic link at or below the folder: a link there could lead
// the archive's files anywhere.
int Extract(const std::string& archive, const std::string& folder)
{
    auto pack = OpenArchive(archive);
    CheckTree(*pack->DirTree);  // before anything is written
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    Walk(*pack, *pack->DirTree, "", [&](const std::string& path, const BankRef& bytes) {
        const std::string why = platform::WriteFileBelow(
            folder, path, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        if (!why.empty()) platform::RuntimeError("cannot extract '" + Shown(path) + "': " + Shown(why));
    });
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string cmd = argc > 1 ? argv[1] : "";
    // Read by setting it, so set back at once: one thread runs here.
    const mode_t mask = umask(0);
    umask(mask);
    try {
        if (cmd == "pack" && argc == 4) return PackFolder(argv[2], argv[3], 0666 & ~mask);
        if (cmd == "list" && argc == 3) return List(argv[2]);
        if (cmd == "extract" && argc == 4) return Extract(argv[2], argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "glimo-pack: %s\n", e.what());
        return 1;
    }
    return Usage();
}

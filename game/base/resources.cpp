// The resources folder and the archive's check at start-up: a damaged archive is reported
// once, plainly, instead of failing later behind the launcher's window.
#include "game/base/resources.h"

#include <filesystem>
#include <memory>
#include <set>
#include <system_error>

#include "engine/assets/pack.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/platform/text.h"
#include "game/base/asset_queue.h"

namespace {

// Enough of a name read from a damaged archive to recognise it.
constexpr size_t kShownNameBytes = 64;

// The end of the archive's data: the root's own files come after every subfolder's.
int64_t DataEnd(const TDir& root)
{
    int64_t end = root.Offset;
    for (const FileRef& f : root.Files) end += f->Size;
    return end;
}

void CollectNames(const TDir& dir, std::set<std::string>& names)
{
    for (const DirRef& sub : dir.SubDirs) CollectNames(*sub, names);
    for (const FileRef& f : dir.Files) {
        names.insert(f->FileName);
        names.insert(f->FileNameLong);
    }
}

std::string BareName(const std::string& path)
{
    const size_t slash = path.find_last_of('\\');
    return platform::Lower(slash == std::string::npos ? path : path.substr(slash + 1));
}

void CheckArchiveContents(const std::string& path)
{
    std::shared_ptr<TPack> pack = TPack::Open(path);
    if (pack->Root != "media")
        platform::RuntimeError("its root folder is '" + platform::Printable(pack->Root, kShownNameBytes) + "', not 'media'.");
    StreamRef stream = pack->OpenStream();
    const DirRef tree = TPack::ReadHeadder(*stream);
    if (DataEnd(*tree) > stream->Size()) platform::RuntimeError("it is cut short.");
    std::set<std::string> names;
    CollectNames(*tree, names);
    for (const TQueuedAsset& asset : ASSET_QUEUE)
        if (!names.contains(BareName(asset.path))) platform::RuntimeError("it lacks '" + BareName(asset.path) + "'.");
}

}  // namespace

std::string ResourcesFolderOf(const std::string& executablePath)
{
    const std::filesystem::path bin = std::filesystem::path(executablePath).parent_path();
    std::string folder = (bin / ".." / "share" / "glimo").lexically_normal().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string ResourcesFolder() { return ResourcesFolderOf(platform::ExecutablePath()); }

void CheckArchive(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        platform::RuntimeError("The game's archive " + path + " is missing: build the game's resources first.");
    if (!std::filesystem::is_regular_file(status))
        platform::RuntimeError("The game's archive " + path + " is not a file: build the game's resources first.");
    // A file the player may not read is not damaged: the reason is the system's.
    if (const std::string why = platform::WhyUnreadable(path); !why.empty())
        platform::RuntimeError("The game's archive " + path + " cannot be read: " + why + ".");
    try {
        CheckArchiveContents(path);
    } catch (const platform::TRuntimeError& e) {
        platform::RuntimeError("The game's archive " + path + " is damaged: " + e.what());
    }
}

// The runtime's file system for small files: whole reads that tell a missing file from one that
// cannot be read, exclusive creation, folders with their parents, a crash-safe replacement that
// keeps symbolic links, and the running executable's own path.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class FileRead { OK, MISSING, UNREADABLE };

// The file's bytes. MISSING when nothing is at the path; UNREADABLE when something is there
// that cannot be read as a file (no permission, a folder).
FileRead ReadWholeFile(const std::string& path, std::string& bytes);

// Creates an empty file only where nothing exists yet; false otherwise.
bool CreateFileExclusive(const std::string& path);

// Creates the folder and every missing parent, each new one private to the user (0700).
// True when the folder exists afterwards.
bool CreateFolders(const std::string& path);
bool FolderExists(const std::string& path);

// Writes the bytes to a temporary file beside the file and renames it over the file, so a crash
// leaves the old or the new contents, never half. A symbolic link stays a link: its target is
// replaced. Something that is not a regular file, or a file that cannot be read, is left alone.
// The file keeps its permissions (a new one is private). False when nothing was written.
bool ReplaceFile(const std::string& path, std::string_view bytes);

// The full path of the running executable; empty when the system does not tell.
std::string ExecutablePath();

}  // namespace platform

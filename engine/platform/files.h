// The runtime's file system for small files: whole reads that tell a missing file from one that
// cannot be read, exclusive creation, folders with their parents, a crash-safe replacement that
// keeps symbolic links, a write below a folder that no link can lead out of, and the running
// executable's own path.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class FileRead { OK, MISSING, UNREADABLE };

// Opens a regular file (links followed) for reading without ever waiting: a named pipe, a device
// or a folder is refused before anything reads it. The descriptor, or -1 with why set to MISSING
// (nothing at the path) or UNREADABLE.
int OpenRegularFile(const std::string& path, FileRead& why);

// The file's bytes. MISSING when nothing is at the path; UNREADABLE when something is there
// that cannot be read as a file (no permission, a folder, a pipe or a device).
FileRead ReadWholeFile(const std::string& path, std::string& bytes);
// True for a regular file that can be opened for reading and holds at least one byte.
bool FileHasBytes(const std::string& path);

// Creates an empty file only where nothing exists yet; false otherwise.
bool CreateFileExclusive(const std::string& path);

// Creates the folder and every missing parent, each new one private to the user (0700).
// True when the folder exists afterwards.
bool CreateFolders(const std::string& path);
bool FolderExists(const std::string& path);

// Writes the bytes to "<file>.tmp" beside the file (a stale one, left by a save that was cut
// off, is removed first), flushes it to the disk and renames it over the file, then flushes the
// folder: a crash leaves the old or the new contents, never half. A symbolic link stays a link:
// its target is replaced. Something that is not a regular file, or a file that cannot be both
// read and written, is left alone. The file keeps its permissions (a new one is private).
// False when nothing was written.
bool ReplaceFile(const std::string& path, std::string_view bytes);

// Writes the bytes to folder/relative (names joined by "/"), making the missing folders on the
// way. Never goes through a symbolic link at or below the folder, and never writes into an
// existing file (one is removed and made anew, so a hard link to a file elsewhere stays as it
// was). Empty when written, else why not.
std::string WriteFileBelow(const std::string& folder, const std::string& relative, std::string_view bytes);

// The full path of the running executable; empty when the system does not tell.
std::string ExecutablePath();

}  // namespace platform

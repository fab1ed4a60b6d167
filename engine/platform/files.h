// The runtime's file system for small files: bounded reads that tell a missing file from one
// that cannot be read, exclusive creation, folders with their parents, a crash-safe replacement
// that keeps symbolic links and bears several processes at once, a write below a folder that no
// link can lead out of, and the running executable's own path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class FileRead { OK, MISSING, UNREADABLE };

// Opens a regular file (links followed) for reading without ever waiting: a named pipe, a device
// or a folder is refused before anything reads it. The descriptor, or -1 with why set to MISSING
// (nothing at the path) or UNREADABLE and errno telling why (EISDIR for a folder, ENOTSUP for
// another file that is not a regular file).
int OpenRegularFile(const std::string& path, FileRead& why);

// The file's first bytes, at most `most` of them (all of a shorter file). MISSING when nothing
// is at the path; UNREADABLE when something is there that cannot be read as a file (no
// permission, a folder, a pipe or a device).
FileRead ReadFileStart(const std::string& path, std::string& bytes, size_t most);
// True for a regular file that can be opened for reading and holds at least one byte.
bool FileHasBytes(const std::string& path);
// Empty when the regular file can be opened for reading, else the system's reason.
std::string WhyUnreadable(const std::string& path);

// Creates an empty file only where nothing exists yet; false otherwise.
bool CreateFileExclusive(const std::string& path);

// Creates the folder and every missing parent, each new one private to the user (0700).
// True when the folder exists afterwards.
bool CreateFolders(const std::string& path);
bool FolderExists(const std::string& path);

// Writes the bytes to a temporary of this save's own beside the file (".<file>.saving-XXXXXX", made
// anew and locked while the save runs), flushes it to the disk and renames it over the file,
// then flushes the folder: the file always holds one whole version, the old one or one save's,
// also when a crash cuts a save off or several processes save at once. First the leftovers of
// saves that were cut off are removed: the file's temporaries that are regular files of this
// user, unchanged for a minute and held locked by no running save; nothing else is ever removed.
// A symbolic link stays a link: its target is replaced. A file that is not a regular file, is
// longer than `most` bytes or cannot be both read and written is left alone, as it is when the
// save begins and again just before the rename. The file keeps its permissions and, where the
// system allows it, its owner and group (a new one gets newMode, private unless told). Empty when
// these bytes replaced the file, else why not.
std::string ReplaceFile(const std::string& path, std::string_view bytes, size_t most = SIZE_MAX, unsigned newMode = 0600);

// The steps of a replacement at which a test can pause a save or make it fail: its temporary
// created (not yet locked), made its own (locked), written, flushed to the disk. A failing step
// fails the save as the action before it would, with the errno the hook leaves.
enum class ReplaceStep { CREATED, MADE, WRITTEN, FLUSHED };
// Called at each step; false fails the save there. None (the default) passes every step.
using ReplaceStepHook = bool (*)(ReplaceStep step);
void SetReplaceStepHook(ReplaceStepHook hook);

// Writes the bytes to folder/relative (names joined by "/"), making the missing folders on the
// way. Never goes through a symbolic link at or below the folder, and never writes into an
// existing file (one is removed and made anew, so a hard link to a file elsewhere stays as it
// was). Empty when written, else why not.
std::string WriteFileBelow(const std::string& folder, const std::string& relative, std::string_view bytes);

// The full path of the running executable; empty when the system does not tell.
std::string ExecutablePath();

}  // namespace platform

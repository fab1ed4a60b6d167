// Where the game's resources lie (the archive "Packed.qpk" and the score server's CA file
// "cert.pem"): <the executable's folder>/../share/glimo/, in the build tree and after install
// alike, never the working folder.
#pragma once

#include <string>

// The resources folder of an executable at that path, with a trailing slash.
std::string ResourcesFolderOf(const std::string& executablePath);
// The resources folder of the running program.
std::string ResourcesFolder();

inline constexpr const char* ARCHIVE_FILE = "Packed.qpk";

// Ends the program with a message naming the archive when it is missing, not a file, not
// readable, cut short or corrupt, or lacks an asset of the queue; run before any window opens.
void CheckArchive(const std::string& path);

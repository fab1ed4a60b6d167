// The contact sheet: one picture showing every frame of every sheet with its name beside it.
#pragma once

#include <string>

namespace media {

// Reads the pictures below root and writes the contact sheet to out.
void WriteContactSheet(const std::string& root, const std::string& out);

}  // namespace media

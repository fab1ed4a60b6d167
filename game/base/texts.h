// The texts shown on screen, looked up by key in the current language's table, and the language
// choice. Texts are Latin-1 bytes; a key without an entry is its own text.
#pragma once

#include <cstdint>
#include <string>

// The text of the first row whose key equals `key` exactly; `key` itself when none does.
std::string GetText(const std::string& key);
// Selects the language of that name (any case) when Languages holds it; returns 0.
int32_t SetLanguage(const std::string& name);
// Steps to the next entry of Languages, wrapping; returns 0.
int32_t SetNextLanguage();

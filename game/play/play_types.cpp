// Serial numbers and object texts of the gameplay's records.
#include "game/play/play_types.h"

#include <charconv>

std::string TPlayObject::ObjectText() const
{
    return std::string(typeName_) + "#" + std::to_string(Serial);
}

bool TPlayObject::HasObjectText(std::string_view text) const
{
    const std::string_view type(typeName_);
    // Text must be the type, '#' and the serial's decimal digits, such as "TItemData#12"; the
    // digits are written to a stack buffer, so nothing is allocated.
    if (text.size() <= type.size() + 1 || text.substr(0, type.size()) != type || text[type.size()] != '#') return false;
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, Serial).ptr;
    return text.substr(type.size() + 1) == std::string_view(digits, static_cast<size_t>(end - digits));
}

uint64_t TPlayObject::NextSerial()
{
    // Starts at 0, so the first serial is 1.
    static uint64_t last = 0;
    return ++last;
}

// Serial numbers and object texts of the gameplay's records.
#include "game/play/play_types.h"

std::string TPlayObject::ObjectText() const
{
    return std::string(typeName_) + "#" + std::to_string(Serial);
}

uint64_t TPlayObject::NextSerial()
{
    static uint64_t last = 0;
    return ++last;
}

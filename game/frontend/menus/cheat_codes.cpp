// The history is not cleared when a cheat fires: a sequence that repeats one label fires again
// on each further click of it.
#include "game/frontend/menus/cheat_codes.h"

#include <algorithm>

int32_t TCheatData::Check(const std::vector<std::string>& codes) const
{
    const std::vector<std::string>& sequence = *Sequence;
    if (codes.size() < sequence.size()) return 0;
    if (!std::equal(sequence.begin(), sequence.end(), codes.end() - static_cast<std::ptrdiff_t>(sequence.size())))
        return 0;
    if (Call) Call();
    return 0;
}

int32_t TCheatCodes::AddCheat(TCheatCall call, const CheatSequence& sequence)
{
    auto cheat = std::make_shared<TCheatData>();
    cheat->Sequence = sequence;
    cheat->Call = call;
    Cheats.push_back(std::move(cheat));
    return 0;
}

int32_t TCheatCodes::AddCode(const std::string& code)
{
    Codes.push_back(code);
    if (Codes.size() > MAXCODES) Codes.erase(Codes.begin());
    // A cheat may register another one: walk by index over a list that can grow.
    for (size_t i = 0; i < Cheats.size(); ++i) Cheats[i]->Check(Codes);
    return 0;
}

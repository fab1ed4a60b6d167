// TCheatCodes: the labels of the last clicked menu fields and the cheats registered on a menu;
// TCheatData: one cheat, a sequence of labels and the function it calls when they were clicked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using TCheatCall = int32_t (*)();
using CheatSequence = std::shared_ptr<std::vector<std::string>>;

class TCheatData {
public:
    CheatSequence Sequence = std::make_shared<std::vector<std::string>>();
    TCheatCall Call = nullptr;

    // Calls Call when the codes end with Sequence (compared exactly).
    int32_t Check(const std::vector<std::string>& codes) const;
};

class TCheatCodes;
using CheatCodesRef = std::shared_ptr<TCheatCodes>;

class TCheatCodes {
public:
    static constexpr size_t MAXCODES = 20;

    std::vector<std::shared_ptr<TCheatData>> Cheats;
    // The last codes received, oldest first.
    std::vector<std::string> Codes;

    // Registers a cheat holding the sequence itself, not a copy.
    int32_t AddCheat(TCheatCall call, const CheatSequence& sequence);
    // Records a code (dropping the oldest past MAXCODES) and tests every cheat in order.
    int32_t AddCode(const std::string& code);
};

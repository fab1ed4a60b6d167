// TScoreTable: the ten best scores, highest first, kept in memory only and refilled from the
// score server's list. TScoreData holds one entry in scrambled form; the plain name and score
// exist only while read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/frontend/highscore/score_reply.h"

class TFontImage;

class TScoreData {
public:
    std::string EncryptedName;
    std::string EncryptedScore;

    void Set(const std::string& name, int32_t score);
    std::string Name() const;
    int32_t Score() const;

    // Each character shifted by the keystream from the position the string's length selects, so
    // a string always scrambles the same way.
    static std::string Encrypt(const std::string& s);
    static std::string Decrypt(const std::string& s);
};

using TScoreDataRef = std::shared_ptr<TScoreData>;

class TScoreTable {
public:
    int32_t MaxEntries = 10;
    // Rank order, head = rank 1; equal scores in the order they were added.
    std::vector<TScoreDataRef> List;
    int32_t Count = 0;

    void Clear();
    // 1 when an entry with this score would be in the table after Add; the table stays as it is.
    int32_t Check(const std::string& name, int32_t score) const;
    // The new entry, or null when it did not make the table.
    TScoreDataRef Add(const std::string& name, int32_t score);
    // 1 when a's score is lower than b's, else -1.
    static int32_t CompareEntries(const TScoreData& a, const TScoreData& b);

    // Clear, then Add every row in the server's order.
    void Refill(const THighScoreList& rows);

private:
    // Where the entry goes: behind every entry scoring as much or more.
    size_t RankOf(const TScoreData& entry) const;
};

// A name from the list as it may be drawn: at most 20 characters, blanks and those the font has
// a glyph for (no control characters), so a hostile name cannot break a line or widen a column.
std::string ScoreNameToDraw(const std::string& name, const TFontImage& font);

// The local top-ten table and its scrambled entries.
#include "game/frontend/highscore/score_table.h"

#include "engine/assets/keystream.h"
#include "engine/graphics/font_image.h"

namespace {

std::string Scramble(const std::string& s, int32_t encode)
{
    FixedRand(1, static_cast<int32_t>(s.size()));
    std::string out(s.size(), '\0');
    for (size_t i = 0; i < s.size(); ++i)
        out[i] = static_cast<char>(FixedRandByte(static_cast<unsigned char>(s[i]), encode));
    return out;
}

constexpr size_t kDrawnNameMax = 20;

}  // namespace

void TScoreData::Set(const std::string& name, int32_t score)
{
    EncryptedName = Encrypt(name);
    EncryptedScore = Encrypt(std::to_string(score));
}

std::string TScoreData::Name() const { return Decrypt(EncryptedName); }

// The score is read back through TextToInt, so scrambled text that does not decode to digits reads
// as 0.
int32_t TScoreData::Score() const { return TextToInt(Decrypt(EncryptedScore)); }

std::string TScoreData::Encrypt(const std::string& s) { return Scramble(s, 1); }

std::string TScoreData::Decrypt(const std::string& s) { return Scramble(s, 0); }

void TScoreTable::Clear()
{
    List.clear();
    Count = 0;
}

int32_t TScoreTable::CompareEntries(const TScoreData& a, const TScoreData& b)
{
    // Equal scores also give -1: for a = 500 and b = 500, RankOf steps past a, so a tie lands
    // behind the entries already there.
    return a.Score() < b.Score() ? 1 : -1;
}

size_t TScoreTable::RankOf(const TScoreData& entry) const
{
    size_t rank = 0;
    while (rank < List.size() && CompareEntries(*List[rank], entry) != 1) ++rank;
    return rank;
}

int32_t TScoreTable::Check(const std::string& name, int32_t score) const
{
    TScoreData entry;
    entry.Set(name, score);
    // With ten entries all scoring at least as much, the rank is 10 and the answer is 0.
    return RankOf(entry) < static_cast<size_t>(MaxEntries) ? 1 : 0;
}

TScoreDataRef TScoreTable::Add(const std::string& name, int32_t score)
{
    auto entry = std::make_shared<TScoreData>();
    entry->Set(name, score);
    const size_t rank = RankOf(*entry);
    List.insert(List.begin() + static_cast<std::ptrdiff_t>(rank), entry);
    // The 11th entry is cut, which may be the new one itself; then rank equals List.size() and
    // null is returned.
    if (List.size() > static_cast<size_t>(MaxEntries)) List.resize(static_cast<size_t>(MaxEntries));
    Count = static_cast<int32_t>(List.size());
    return rank < List.size() ? entry : nullptr;
}

void TScoreTable::Refill(const THighScoreList& rows)
{
    Clear();
    // Each row goes through Add, so the server's order only decides ties, and score text without
    // digits becomes 0.
    for (const THighScoreRow& row : rows) Add(row[0], TextToInt(row[1]));
}

std::string ScoreNameToDraw(const std::string& name, const TFontImage& font)
{
    std::string out;
    for (unsigned char c : name) {
        if (out.size() == kDrawnNameMax) break;
        // Skipped characters, such as control characters and those without a glyph, do not count
        // toward the 20.
        if (c == ' ' || (c > ' ' && font.GlyphOf(c))) out.push_back(static_cast<char>(c));
    }
    return out;
}

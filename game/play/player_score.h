// A player's score counter (TPlayerScore: the score and the displayed count, each kept as a
// random split, shown as eight digits) and life bar (TPlayerLife: life points shown as hearts,
// three points to a heart), both on the top display layer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/font_image.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"
#include "game/play/play_types.h"

class TPlayerScore : public TPlayObject {
public:
    float X = 0;
    float Y = 0;
    int32_t Flags = 4;
    int32_t ScoreStep = 1;
    TextRef Text;
    // The score is Value1 x Value2 + Value3, the count Count1 x Count2 + Count3.
    int32_t Value1 = 0;
    int32_t Value2 = 0;
    int32_t Value3 = 0;
    int32_t Count1 = 0;
    int32_t Count2 = 0;
    int32_t Count3 = 0;

    TPlayerScore() : TPlayObject("TPlayerScore") {}
    static PlayerScoreRef New();

    int32_t Remove();
    int32_t LoadFont(const std::string& source, int32_t flags, std::string_view charset, int32_t cellWidth,
                     int32_t cellHeight);
    int32_t SetFont(const FontRef& font);
    int32_t SetPosition(float x, float y, int32_t flags);
    int32_t SetScoreStep(int32_t step);
    int32_t Reset();
    int32_t AddScore(int32_t points);
    int32_t Value() const;
    int32_t AddCount(int32_t delta);
    int32_t ScoreCount() const;
    int32_t Update();
    int32_t UpdateText();

private:
    // Puts the text on the top display at (X, Y) and shows the count.
    int32_t ShowText();
};

class TPlayerLife : public TPlayObject {
public:
    float X = 0;
    float Y = 0;
    int32_t Align = 2;  // 4: hearts run leftward from X
    int32_t Value = 0;  // not clamped: a large loss leaves it below 0
    std::vector<SpriteRef> LifeBar;

    static inline int32_t StartLife = 9;

    TPlayerLife() : TPlayObject("TPlayerLife") {}
    static PlayerLifeRef New();

    int32_t SetPosition(float x, float y, int32_t align);
    int32_t Reset();
    int32_t Remove();
    int32_t SetLife(int32_t n);
    int32_t AddLife(int32_t n);
    // Adds n points keeping whole hearts; returns the delay for a heart added after it.
    int32_t AddLifeRounded(int32_t n);

private:
    // Takes the points away: the hearts touched flash, emptied ones shrink away.
    int32_t LoseLife(int32_t points);
    // Drops the hearts beyond the first `hearts` from the bar and the scene at once.
    void KeepHearts(int32_t hearts);
    // A new last heart, popping in after delay to the given scale.
    void AppendHeart(int32_t delay, float scale);
};

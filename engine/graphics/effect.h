// tTHING_FX: one effect record (keyword, start and stop on the time base, parameters and state
// objects), its pause arithmetic, and the keyword ids the per-frame dispatch switches on.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/graphics/color_fx.h"
#include "engine/graphics/easing.h"
#include "engine/platform/object.h"

class tENTITY;

// The thirty keywords, in the order the dispatch tests them; Unknown for any other text.
enum class FxKeyword : uint8_t {
    ANIMATION, MOVE, SNAPMOUSE, SNAPOBJECT, FACEOBJECT, FOLLOWOBJECT, SHAKE, RUMBLE, WAVE, ORBIT,
    ROTATE, SCALE, SMOOTHBLINK, BLINK, ALPHAFADE, COLORFADE, RAINBOWFADE, COLORFADE2, CHANGEBLEND,
    WRAPZONE, AUTOREMOVE, AUTOSHOW, AUTOHIDE, AUTORESUME, MOVETO, SCALETO, OFFSETTO, ROTATETO,
    TURNTO, CUSTOM, Unknown
};

// The keyword whose text is exactly this (no case folding), or Unknown.
FxKeyword KeywordOf(std::string_view text);

// A name as effect look-ups and modes take it: ASCII upper case.
std::string UpperName(std::string_view name);

// A record's keyword text together with its id; every assignment refreshes the id, so game code
// may rename a record by hand and the dispatch follows.
class TFxMode {
public:
    TFxMode() = default;
    TFxMode& operator=(std::string_view text)
    {
        text_.assign(text);
        id_ = KeywordOf(text_);
        return *this;
    }
    const std::string& Text() const { return text_; }
    FxKeyword Id() const { return id_; }
    friend bool operator==(const TFxMode& mode, std::string_view text) { return mode.text_ == text; }

private:
    std::string text_;
    FxKeyword id_ = FxKeyword::Unknown;
};

// One entry of a record's object list. State objects and texts are owned (and shared by copies);
// a target entity is only watched, so records never keep scene objects alive in a cycle.
using FxObject = std::variant<std::monostate, std::shared_ptr<EASING_FX>, std::shared_ptr<COLOR_FX>,
                              std::weak_ptr<tENTITY>, std::string, TObjectRef>;

class tTHING_FX : public TObject {
public:
    static constexpr int32_t NEVER = std::numeric_limits<int32_t>::max();

    int32_t start = 0;
    int32_t stop = 0;
    int32_t pause = 0;
    TFxMode mode;
    int32_t relative = 0;
    float a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    std::vector<FxObject> o;

    virtual FxRef Copy() const;
    virtual int32_t SetStart(int32_t delay) const;
    virtual int32_t SetStop(int32_t duration) const;
    virtual int32_t ToPause();
    virtual int32_t ToResume();
    virtual int32_t Terminated() const;

    // o[0] as the kind a keyword expects, or null when it holds something else.
    EASING_FX* Easing() const;
    COLOR_FX* Colour() const;
    std::shared_ptr<tENTITY> Target() const;
    // o[0] when it is a text, else empty.
    std::string_view Keyword() const;
};

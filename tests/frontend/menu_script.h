// Scripted scenarios on the real menus under the harness: actions run one after another, one
// call per frame, each saying when it is done; and aiming the pointer at a menu's fields and bars.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/global_timer.h"
#include "game/frontend/menus/audio_bar.h"
#include "game/base/globals.h"
#include "game/frontend/menus/game_menu.h"
#include "game/frontend/menus/main_menu.h"
#include "support/harness.h"

namespace testing_support {

class TScenario {
public:
    // Called once a frame until it returns true; the next action starts in the next frame.
    using Action = std::function<bool(harness::TFrameInput&)>;

    TScenario& Then(Action action)
    {
        actions_.push_back(std::move(action));
        return *this;
    }
    // Once, then done.
    TScenario& Do(std::function<void(harness::TFrameInput&)> action)
    {
        return Then([action = std::move(action)](harness::TFrameInput& in) {
            action(in);
            return true;
        });
    }
    // Done once the engine time has moved on by ms since this action began.
    TScenario& Wait(int32_t ms)
    {
        auto since = std::make_shared<int32_t>(0);
        auto started = std::make_shared<bool>(false);
        return Then([=](harness::TFrameInput&) {
            if (!*started) {
                *started = true;
                *since = TGlobalTimer::_Time_;
            }
            return TGlobalTimer::_Time_ - *since >= ms;
        });
    }
    void operator()(harness::TFrameInput& in)
    {
        if (next_ < actions_.size() && actions_[next_](in)) ++next_;
    }
    bool Done() const { return next_ == actions_.size(); }
    // The number of actions done so far.
    size_t Reached() const { return next_; }

private:
    std::vector<Action> actions_;
    size_t next_ = 0;
};

// The x at which the pointer points at that level of the bar on row y; -1 when none does.
inline int32_t BarX(const TAudioBar& bar, int32_t level, int32_t y)
{
    std::vector<int32_t> xs;
    for (int32_t x = 0; x < 1024; ++x) {
        const float f = bar.CheckCollision(static_cast<float>(x), static_cast<float>(y));
        if (f != 0.0f && TAudioBar::LevelOf(f) == level) xs.push_back(x);
    }
    return xs.empty() ? -1 : xs[xs.size() / 2];
}

// The menu's shown field with that label, or null.
inline TextFieldRef FindField(const TGameMenu& menu, const std::string& label)
{
    if (!menu.Fields) return nullptr;
    for (const TextFieldRef& field : menu.Fields->Fields)
        if (field && field->Label == label) return field;
    return nullptr;
}

// The title screen is up and done opening.
inline bool TitleOpen(const harness::TFrameInput& in) { return in.Step() == "MAIN MENU" && GlimoMenu && GlimoMenu->CommandName != "OPENING"; }

// Clicks the field once the menu takes clicks on it (no command pending, clicks enabled, the
// field shown); false while it does not.
inline bool ClickField(harness::TFrameInput& in, const TGameMenu& menu, const std::string& label)
{
    const TextFieldRef field = FindField(menu, label);
    if (!field || field->Text->_Visible == 0 || !menu.CommandName.empty() || menu.Fields->MouseClickEnabled == 0)
        return false;
    in.Pointer(static_cast<int32_t>(field->Text->_X), static_cast<int32_t>(field->Text->_Y));
    in.Click(1);
    return true;
}

}  // namespace testing_support

// A menu for trying the framework on its own under the harness: it records what the base asks
// of it (its per-frame hits, Opened and Closed with their times) and opens with the cursor the
// real menus make.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/global_timer.h"
#include "engine/graphics/sprite.h"
#include "engine/platform/input.h"
#include "game/base/globals.h"
#include "game/frontend/menus/game_menu.h"

namespace testing_support {

class TTestMenu : public TGameMenu {
public:
    std::vector<int32_t> hits;  // Update's argument, frame by frame
    std::vector<int32_t> openedAt, closedAt;
    // The key hits still to be read in the Update right after Opened (the base flushes them first).
    int32_t keysAfterOpening = -1;

    int32_t Open(int32_t delay) override
    {
        auto cursor = TSprite::New();
        cursor->SetImageSheet(LogoSheet);
        cursor->SetFrames(std::vector<std::string>{"CURSOR"});
        cursor->AttachToLayer(10);
        cursor->Hide();
        cursor->Fx_SnapMouse(0, 0, -1, 0);
        cursor->Fx_AutoShow(delay);
        Cursor = cursor;
        return TGameMenu::Open(delay);
    }
    int32_t Update(int32_t hit) override
    {
        hits.push_back(hit);
        if (justOpened_) keysAfterOpening = platform::KeyHit('A');
        justOpened_ = false;
        return 0;
    }
    int32_t Opened() override
    {
        openedAt.push_back(TGlobalTimer::_Time_);
        justOpened_ = true;
        return 0;
    }
    int32_t Closed() override
    {
        closedAt.push_back(TGlobalTimer::_Time_);
        return 0;
    }

private:
    bool justOpened_ = false;
};

}  // namespace testing_support

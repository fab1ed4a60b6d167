// Level changes are heard at once; the screen mode waits for DONE, which reopens the screen and
// saves the settings only when the mode really changed.
#include "game/frontend/menus/option_menu.h"

#include <string>

#include "engine/graphics/global_timer.h"
#include "engine/graphics/graphics_driver.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/stage2d.h"
#include "engine/platform/input.h"
#include "game/base/engine_calls.h"
#include "game/base/globals.h"
#include "game/base/settings.h"
#include "game/base/texts.h"
#include "game/frontend/menus/menu_decorations.h"
#include "game/frontend/menus/text_effects.h"

namespace {

constexpr int32_t kLayer = 6;
// The menu times out after 30 s without movement, clicks or commands.
constexpr int32_t kIdleMs = 30000;
constexpr float kCaptionX = 486.4f;
// The caption heights line up with the two bars (283 and 344) and the mode button (407.04). The
// captions are right-aligned at kCaptionX, so they end left of the bars at x 624.
constexpr float kCaptionY[] = {284.16f, 345.6f, 407.04f};
const char* const kCaptionKeys[] = {"SOUND", "MUSIC", "SCREEN MODE"};
// The "FULLSCREEN" label is narrowed to 0.88 of its width.
constexpr float kFullScreenScaleX = 0.88f;

AudioBarRef NewLevelBar(int32_t y, int32_t level)
{
    AudioBarRef bar = TAudioBar::CreateBar(624, y, 170, 40, 1.0f, 1);
    bar->SetGradient({255, 255, 150, 220}, {255, 200, 100, 160});
    bar->Update(level, TGameMenu::Mute);
    return bar;
}

// The toggle's label and width for a screen mode.
void ShowMode(TTextField& button, int32_t windowed)
{
    // Only the value 1 counts as windowed; any other value shows FULLSCREEN.
    button.SetText(windowed == 1 ? "WINDOWED" : "FULLSCREEN", TGameMenu::Font);
    button.SetScale(windowed == 1 ? 1.0f : kFullScreenScaleX, 1.0f);
}

void SetCaption(TText& caption, const char* key)
{
    caption.SetText(0, GetText(key), FONT_RIGHT | FONT_SHADOW);
}

}  // namespace

bool MenuIdleTimedOut(const TGameMenu& menu, int32_t hit)
{
    const EntityRef& cursor = TGameMenu::Cursor;
    // Movement is measured against the position stored at the last activity.
    const bool moved = cursor && (cursor->_X != TGameMenu::OldXY[0] || cursor->_Y != TGameMenu::OldXY[1]);
    if (moved || hit != 0 || !menu.CommandName.empty()) {
        if (cursor) TGameMenu::OldXY = {cursor->_X, cursor->_Y};
        // The addition is done in uint32_t, so a deadline beyond the int32_t range wraps instead
        // of overflowing.
        MenuIdleDeadline = static_cast<int32_t>(static_cast<uint32_t>(TGlobalTimer::_Time_) + kIdleMs);
    }
    // For example, after activity at time 100000 the deadline is 130000. With no input after that,
    // the function first returns true once ClockDiff finds the time past 130000.
    return ClockDiff(TGlobalTimer::_Time_, MenuIdleDeadline) > 0;
}

OptionMenu::OptionMenu()
{
    Fields->MouseOver = &TextSelectedFX;
    Fields->MouseClick = &TextClickedFX;
    // ModeValue only ever changes WindowedMode through ExitOptionMenu.
    ModeValue = WindowedMode;
    ModeButton = AddField("WINDOWED", &OptionMenu::ChangeMode);
    // ShowMode sets the label and width for the current mode straight away.
    ShowMode(*ModeButton, ModeValue);
    ModeButton->RGB(MakeRGB(250, 210, 240));
    ModeButton->SetPosition(696.32f, 407.04f);
    // DONE is the second field; UpdateTexts reaches it as Fields[1].
    AddField(GetText("DONE"), &OptionMenu::ExitOptionMenu)->SetPosition(512.0f, 483.84f);
    UseLayer(kLayer);
    SoundBar = NewLevelBar(283, SoundLevel);
    MusicBar = NewLevelBar(344, MusicLevel);
    // The captions are stored in kCaptionKeys order, and UpdateTexts depends on that order.
    for (size_t i = 0; i < std::size(kCaptionKeys); ++i) {
        TextRef caption = TText::New();
        caption->Font = Font;
        SetCaption(*caption, kCaptionKeys[i]);
        caption->Position(kCaptionX, kCaptionY[i]);
        caption->Scale(0.85f);
        caption->Color(220, 220, 220);
        caption->Hide();
        caption->AttachToLayer(kLayer);
        TemporalSprites.push_back(caption);
    }
}

int32_t OptionMenu::Open(int32_t delay)
{
    for (const TextRef& caption : TemporalSprites) caption->Fx_AutoShow(delay);
    SoundBar->Show(delay);
    MusicBar->Show(delay);
    Fields->Show(delay);
    return 0;
}

int32_t OptionMenu::Closed()
{
    for (const TextRef& caption : TemporalSprites) caption->Hide();
    SoundBar->Hide();
    MusicBar->Hide();
    Fields->Hide();
    Fields->ResetFX();
    platform::FlushMouse();
    platform::FlushKeys();
    return 0;
}

int32_t OptionMenu::Remove()
{
    for (const TextRef& caption : TemporalSprites) caption->Remove();
    TemporalSprites.clear();
    if (SoundBar) SoundBar->Remove();
    if (MusicBar) MusicBar->Remove();
    SoundBar = nullptr;
    MusicBar = nullptr;
    if (Fields) Fields->Remove();
    Fields = nullptr;
    ModeButton = nullptr;
    return 0;
}

int32_t OptionMenu::UpdateTexts()
{
    // The mode button, Fields[0], is left alone; its label comes only from ShowMode.
    if (Fields && Fields->Fields.size() > 1) Fields->Fields[1]->SetText(GetText("DONE"), Font);
    for (size_t i = 0; i < TemporalSprites.size() && i < std::size(kCaptionKeys); ++i)
        SetCaption(*TemporalSprites[i], kCaptionKeys[i]);
    return 0;
}

bool OptionMenu::FollowBar(TAudioBar& bar) const
{
    const float f = bar.CheckCollision(Cursor->_X, Cursor->_Y);
    // A result of 0 means the pointer is off the bar. Any other value is turned into a level by
    // LevelOf.
    if (f == 0.0f) return false;
    const int32_t pointed = TAudioBar::LevelOf(f);
    // The bar is redrawn, and the click played, only when the level changes, so holding still on a
    // bar stays silent.
    if (pointed != bar.Level) {
        bar.Update(pointed, 0);
        if (ClickSound) ClickSound->Play(0);
    }
    return true;
}

int32_t OptionMenu::Update(int32_t hit)
{
    if (MenuIdleTimedOut(*this, hit)) {
        SetCommand("CLICKING", 0);
        ClickIt = &OptionMenu::TimeOutExit;
    }
    MouseTrail(Cursor);
    // The bars follow the pointer only while mouse button 1 is held.
    if (!Cursor || platform::MouseDown(1) == 0) return 0;
    // Each bar follows the pointer on its own: neither call may be skipped.
    const bool soundTouched = FollowBar(*SoundBar);
    const bool musicTouched = FollowBar(*MusicBar);
    const bool touched = soundTouched || musicTouched;
    // Touching either bar while muted lifts the mute, and both bars are redrawn with mute 0.
    if (Mute != 0 && touched) {
        Mute = 0;
        TAudio::ForceVolume(TAudio::GeneralVolume);
        SoundBar->Update(SoundBar->Level, 0);
        MusicBar->Update(MusicBar->Level, 0);
    }
    SoundLevel = SoundBar->Level;
    MusicLevel = MusicBar->Level;
    // The heard volumes are set from the levels on every press on a bar, so they never drift
    // from what the bars show and the settings keep.
    if (touched) ApplyLevelVolumes();
    // A bubble bursts only on a hit, never while the button is just held down.
    if (hit == 0) return 0;
    BurstMenuBubble(*Cursor, Cheats.get());
    return 0;
}

int32_t OptionMenu::ChangeMode(TGameMenu& menu)
{
    auto& options = static_cast<OptionMenu&>(menu);
    // 0 becomes 1, and any other value becomes 0.
    options.ModeValue = options.ModeValue == 0 ? 1 : 0;
    ShowMode(*options.ModeButton, options.ModeValue);
    return 0;
}

int32_t OptionMenu::ExitOptionMenu(TGameMenu& menu)
{
    menu.Closed();
    const int32_t chosen = static_cast<OptionMenu&>(menu).ModeValue;
    // When the mode is unchanged, DONE only closes; the screen is not reopened and nothing is
    // saved. It returns 1 either way.
    if (WindowedMode == chosen) return 1;
    WindowedMode = chosen;
    // The screen is reopened at 1024 × 768 in the chosen mode, the blend settings are applied
    // again, and then the settings are saved.
    Graphics(1024, 768, 32, 60, 0);
    Stage2D::SetBlend(2);
    Stage2D::SetBlend(3);
    SaveINI();
    return 1;
}

// Returning 2 lets the caller tell a time-out apart from DONE, which returns 1.
int32_t OptionMenu::TimeOutExit(TGameMenu&) { return 2; }

// The pause menu runs inside a game pause: the effects already on screen stand still while its
// own entities (layers 7 to 10) animate. Its speaker icon may outlive a run: an icon still
// popping when the menu closes stays until its fade-out, then goes.
#include "game/frontend/menus/pause_menu.h"

#include <algorithm>
#include <string>

#include "engine/graphics/effect.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/shape.h"
#include "engine/graphics/text.h"
#include "engine/platform/input.h"
#include "game/base/archive_sounds.h"
#include "game/base/globals.h"
#include "game/base/layers.h"
#include "game/base/settings.h"
#include "game/base/texts.h"
#include "game/frontend/menus/menu_decorations.h"
#include "game/frontend/menus/screen_fader.h"
#include "game/frontend/menus/text_effects.h"
#include "game/play/game_world.h"

namespace {

constexpr int32_t kFieldLayer = 8;
constexpr int32_t kBackdropLayer = 7;
// The speaker and the bar brighten while the pointer is this low.
constexpr float kBottomZoneY = 678.0f;
// A click this near the speaker toggles the sound.
constexpr double kSpeakerRadius = 24.0;
constexpr int32_t kStrongPink = static_cast<int32_t>(0xFFE60073u);
constexpr int32_t kLightPink = static_cast<int32_t>(0xFFFFCEE7u);

void ShowFrame(TSprite& icon, const char* frame) { icon.SetFrames(std::vector<std::string>{frame}); }

// The icon's pop: in from half size with a bounce, then settling at 0.8.
void PopSpeaker(TSprite& icon)
{
    icon.Scale(0.5f);
    icon.Fx_Clear("ALL");
    icon.Fx_ScaleTo(1.0f, 1.0f, 11, 11, 400, 0);
    icon.Fx_ScaleTo(0.8f, 0.8f, 0, 0, 400, 450);
}

// The icon fades out 850 ms and goes 1250 ms after the game goes on: both wait, paused, until then.
void FadeAwayAfterPause(TSprite& icon)
{
    icon.Fx_AlphaFade(0.0f, 400, 850)->ToPause();
    icon.Fx_AutoRemove(1250)->ToPause();
}

SpriteRef NewSpeaker(int32_t delay)
{
    SpriteRef icon = TSprite::New();
    icon->SetImageSheet(LogoSheet);
    ShowFrame(*icon, TGameMenu::Mute == 0 ? "MUTEOFF" : "MUTEON");
    icon->AttachToLayer(LAYER_SPEAKER);
    icon->Position(32, 736);
    icon->Hide();
    icon->Alpha(1.0f);
    icon->Scale(0.8f);
    icon->Fx_AutoShow(delay);
    return icon;
}

EntityRef NewBand(float y, int32_t top, int32_t bottom, int32_t delay)
{
    auto band = StageShape::LoadGradient(1024, 384, top, bottom);
    band->Position(512, y);
    band->Hide();
    band->Alpha(0.0f);
    band->AttachToLayer(kBackdropLayer);
    band->Fx_AutoShow(delay);
    band->Fx_AlphaFade(0.8f, 200, delay);
    return band;
}

InGameEscape& AsPause(TGameMenu& menu) { return static_cast<InGameEscape&>(menu); }

}  // namespace

int32_t InGameEscape::Initialize()
{
    SwitchSound = LoadArchiveSound("switch_sound.ogg", 0.6f);
    PauseVoice = LoadArchiveSound("pause.ogg", 0.8f);
    PauseSound = LoadArchiveSound("switch_pause.ogg", 0.3f);
    SoundON = LoadArchiveSound("sound_on.ogg", 0.3f);
    SoundOFF = LoadArchiveSound("sound_off.ogg", 0.3f);
    LogoSheet->SetImage("MUTEOFF", 384, 256, 64, 64);
    LogoSheet->SetImage("MUTEON", 448, 256, 64, 64);
    Fields->FieldLayer = kFieldLayer;
    Fields->MouseOver = &TextSelectedFX2;
    Fields->MouseClick = &TextClickedFX;
    return 0;
}

int32_t InGameEscape::Remove()
{
    for (AudioRef* sound : {&SwitchSound, &PauseVoice, &PauseSound, &SoundON, &SoundOFF}) ReleaseSound(*sound);
    if (Fields) Fields->Remove();
    Fields = nullptr;
    return 0;
}

int32_t InGameEscape::Open(int32_t delay)
{
    TemporalSprites.clear();
    // Over the name entry its cursor stays in use.
    if (!Cursor) {
        platform::MoveMouse(512, 460);
        Cursor = NewMenuCursor(delay);
        TemporalSprites.push_back(Cursor);
    }

    TextRef title = TText::New();
    title->Font = Font;
    title->Position(512, 352);
    title->SetText(0, GetText("EXIT GAME?"), FONT_CENTER | FONT_SHADOW);
    title->Hide();
    title->AttachToLayer(kFieldLayer);
    title->Fx_Scale(1.0f, 1.0f, 1.2f, 1.2f, 1000, -1, delay);
    title->Fx_AutoShow(delay);
    TemporalSprites.push_back(title);
    // Strong pink at the edges, light where the bands meet.
    TemporalSprites.push_back(NewBand(192, kStrongPink, kLightPink, delay));
    TemporalSprites.push_back(NewBand(576, kLightPink, kStrongPink, delay));

    if (!Speaker || Speaker->Removed() != 0) {
        Speaker = NewSpeaker(delay);
    } else {
        // The mute key's icon, still up: it stays for this menu.
        Speaker->Fx_Resume("ALL");
        Speaker->Fx_Clear("AUTOREMOVE");
        Speaker->Fx_Clear("ALPHAFADE");
        Speaker->Fx_AlphaFade(1.0f, 400, delay);
        Speaker->Fx_AutoShow(delay);
    }

    // The bar's shapes go on the speaker's layer, which stays current afterwards.
    UseLayer(LAYER_SPEAKER);
    Layer(LAYER_SPEAKER)->Alpha(0.5f);
    AudioBar = TAudioBar::CreateBar(static_cast<int32_t>(Speaker->_X) + 70, static_cast<int32_t>(Speaker->_Y) - 5, 80, 30, 0.5f, 0);
    AudioBar->SetGradient({250, 255, 255, 140}, {170, 255, 255, 140});
    AudioBar->Show(delay);
    AudioBar->Update(AverageLevel, Mute);

    AddField(GetText("YES"), &InGameEscape::ExitGame)->SetPosition(412, 416);
    AddField(GetText("NO"), &InGameEscape::ContinueGame)->SetPosition(612, 416);
    TGameMenu::Open(delay);
    PlaySound(PauseSound, 0);
    return 0;
}

int32_t InGameEscape::Update(int32_t hit)
{
    tLAYER* speakerLayer = Layer(LAYER_SPEAKER);
    speakerLayer->Fx_Clear("ALL");
    speakerLayer->Fx_AlphaFade(Cursor && Cursor->_Y >= kBottomZoneY ? 1.0f : 0.5f, 300, 0);

    if (CommandName.empty()) {
        if (platform::KeyHit('M') != 0) {
            SetMute();
        } else if (platform::KeyHit(platform::KEY_ESCAPE) != 0) {
            ContinueGame(*this);
            return 0;
        }
    }
    MouseTrail(Cursor);
    if (!Cursor) return 0;

    // The bar follows the held button, also while a command is pending.
    if (platform::MouseDown(1) != 0) {
        const float f = AudioBar->CheckCollision(Cursor->_X, Cursor->_Y);
        if (f != 0.0f) {
            const int32_t level = TAudioBar::LevelOf(f);
            if (Mute != 0) SetMute();
            ChangeVolume(level);
            AudioBar->Update(level, 0);
        }
    }
    if (hit != 0 && Speaker &&
        Speaker->GetDistanceTo(static_cast<int32_t>(Cursor->_X), static_cast<int32_t>(Cursor->_Y)) < kSpeakerRadius) {
        SetMute();
        AudioBar->Update(AudioBar->Level, Mute);
    }
    return 0;
}

int32_t InGameEscape::SetMute()
{
    Mute = Mute == 0 ? 1 : 0;
    if (Mute == 0) {
        ShowFrame(*Speaker, "MUTEOFF");
        FreePlaySound(SoundON, 200);
        TAudio::ForceVolume(TAudio::GeneralVolume);
    } else {
        ShowFrame(*Speaker, "MUTEON");
        FreePlaySound(SoundOFF, 200);
        TAudio::ForceVolume(0.0f);
    }
    PopSpeaker(*Speaker);
    FadeAwayAfterPause(*Speaker);
    FreePlaySound(SwitchSound, 0);
    return 0;
}

int32_t InGameEscape::ChangeVolume(int32_t level)
{
    if (level != AudioBar->Level) {
        PopSpeaker(*Speaker);
        PlaySound(ClickSound, 0);
        // Both levels move by the bar's steps, each kept within 0 to 9; the heard volumes are
        // then set from the levels, so they never drift from them or pass the options' 0.9.
        const int32_t steps = level - AudioBar->Level;
        SoundLevel = std::clamp(SoundLevel + steps, 0, 9);
        MusicLevel = std::clamp(MusicLevel + steps, 0, 9);
        ApplyLevelVolumes();
        AverageLevel = level;
    }
    Mute = 0;
    ShowFrame(*Speaker, "MUTEOFF");
    TAudio::ForceVolume(TAudio::GeneralVolume);
    return 0;
}

int32_t InGameEscape::ContinueGame(TGameMenu& menu)
{
    menu.SetCommand("CLICKING", 0);
    menu.ClickIt = &InGameEscape::CloseInGameEscape;
    return 0;
}

int32_t InGameEscape::ExitGame(TGameMenu& menu)
{
    const int32_t covered = TScreenFader::CreateFadeIn("BLOCKY", 1300, 500, 0);
    menu.Close(covered + 1300);
    // Closed by its own handler when the screen is covered.
    menu.CommandName = "CLICKING";
    menu.ClickIt = &InGameEscape::CloseInGameEscape;
    GAMEMODEX = "ESCAPE GAME";
    TGameWorld::ChangeTimer = 1;
    TAudio::FadeOutAll(1500, 0);
    return 0;
}

int32_t InGameEscape::CloseInGameEscape(TGameMenu& menu)
{
    PlaySound(AsPause(menu).PauseSound, 0);
    menu.Closed();
    platform::FlushKeys();
    return 1;
}

int32_t InGameEscape::Closed()
{
    if (Fields) Fields->Remove();
    if (AudioBar) AudioBar->Remove();
    AudioBar = nullptr;
    for (const EntityRef& entity : TemporalSprites) entity->Remove();
    TemporalSprites.clear();
    if (Speaker) {
        if (Speaker->Fx_Get("SCALETO")) {
            // Still popping: it finishes its fade once the game goes on. A volume change's pop
            // has none, and an icon left up for good would keep the mute key from working.
            if (!Speaker->Fx_Get("AUTOREMOVE")) FadeAwayAfterPause(*Speaker);
            Speaker->Fx_Resume("ALL");
        } else {
            Speaker->Remove();
            Speaker = nullptr;
        }
    }
    Cursor = nullptr;
    return 0;
}

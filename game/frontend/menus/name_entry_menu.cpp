// Keys and grid clicks go through the same pressed-field path: a key is a click with a shorter
// delay. Saving blocks the frame loop inside a game pause, so no game timer counts the wait.
#include "game/frontend/menus/name_entry_menu.h"

#include <algorithm>
#include <cctype>

#include "engine/graphics/effect.h"
#include "engine/graphics/global_timer.h"
#include "engine/graphics/graphics_driver.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/shape.h"
#include "engine/platform/clock.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "game/base/archive_sounds.h"
#include "game/base/globals.h"
#include "game/base/texts.h"
#include "game/frontend/highscore/score_client.h"
#include "game/frontend/menus/menu_decorations.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/frontend/menus/text_effects.h"
#include "game/play/game_driver.h"
#include "game/play/game_world.h"
#include "game/play/player.h"
#include "game/play/player_score.h"

namespace {

// The texts sit on layer 6, above the gradient backdrop on layer 5.
constexpr int32_t kTextLayer = 6;
constexpr int32_t kBackdropLayer = 5;
constexpr int32_t kTextFlags = FONT_CENTER | FONT_SHADOW;
constexpr size_t kCenteredWidth = 20;
// A key presses its field sooner than a click.
constexpr int32_t kKeyDelay = 100;
// The 26 letters and "<" in grid order, so Chars[0] to Chars[25] are "A" to "Z" and Chars.back()
// is "<". sizeof also counts the terminating null, which Initialize skips.
const char kGrid[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ<";

// This is a plain static_cast, so it holds only for callbacks that this menu's own fields run.
InGameScoreEntry& AsEntry(TGameMenu& menu) { return static_cast<InGameScoreEntry&>(menu); }

int32_t FirstPlayerScore()
{
    const PlayerRef player = TPlayer::Players.First();
    // The score is 0 when there is no first player or that player has no score object.
    return player && player->Score ? player->Score->Value() : 0;
}

// A rippling text fading in after delay.
TextRef NewEntryText(float y, float scale, const std::string& text, int32_t delay)
{
    TextRef entity = TText::New();
    entity->Position(512, y);
    entity->Scale(scale);
    entity->Alpha(0.0f);
    entity->AttachToLayer(kTextLayer);
    entity->Font = TGameMenu::Font;
    entity->SetText(0, InGameScoreEntry::CenterText(text), kTextFlags);
    entity->Fx_Ripple(10, 4, 0.3f, -1, 0);
    entity->Fx_AlphaFade(1.0f, 500, delay);
    return entity;
}

void FadeOutBoth(TTextField& field)
{
    for (const TextRef& text : {field.Text, field.TextBright}) {
        text->Fx_Clear("ALL");
        text->Fx_AlphaFade(0.0f, 500, 0);
    }
}

std::string LowerCase(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

std::string InGameScoreEntry::CenterText(const std::string& s)
{
    // Strings of 20 or more characters come back unchanged. For "BOB", half = (20 - 3) / 2 = 8, so
    // the result is 8 blanks, BOB, then 20 - 8 - 3 = 9 blanks.
    if (s.size() >= kCenteredWidth) return s;
    const size_t half = (kCenteredWidth - s.size()) / 2;
    return std::string(half, ' ') + s + std::string(kCenteredWidth - half - s.size(), ' ');
}

int32_t InGameScoreEntry::Initialize()
{
    VoiceSound = LoadArchiveSound("performance_recorded.ogg", 0.5f);
    Fields->MouseOver = &TextSelectedFX3;
    Fields->MouseClick = &TextClickedFX2;
    Chars.clear();
    // i + 1 < sizeof kGrid stops before the null, which gives 27 fields.
    for (size_t i = 0; i + 1 < sizeof kGrid; ++i) {
        TextFieldRef field = AddField(std::string(1, kGrid[i]), &InGameScoreEntry::SelectChar);
        // The grid has nine fields per row, 55 px apart. For example, i = 10 ("K") lands in column
        // 1, row 1, at (347, 555). Three rows hold all 27 fields.
        field->SetPosition(static_cast<float>(292 + 55 * (i % 9)), static_cast<float>(500 + 55 * (i / 9)));
        Chars.push_back(field);
    }
    Button = AddField(GetText("OK"), &InGameScoreEntry::SaveScore);
    Button->SetPosition(512, 718);
    return 0;
}

int32_t InGameScoreEntry::Remove()
{
    if (Fields) Fields->Remove();
    Fields = nullptr;
    ReleaseSound(VoiceSound);
    TemporalSprites.clear();
    PlayerName = nullptr;
    Button = nullptr;
    Chars.clear();
    return 0;
}

int32_t InGameScoreEntry::Open(int32_t delay)
{
    TemporalSprites.clear();
    platform::MoveMouse(512, 384);
    Cursor = NewMenuCursor(delay);
    TemporalSprites.push_back(Cursor);
    TemporalSprites.push_back(NewEntryText(150, 1.0f, GetText("YOUR SCORE:"), delay));
    TemporalSprites.push_back(NewEntryText(200, 0.9f, std::to_string(FirstPlayerScore()), delay));
    TemporalSprites.push_back(NewEntryText(300, 1.0f, GetText("YOUR NAME:"), delay));
    // PlayerName is kept apart so that SelectChar can rewrite it. It starts out showing the name
    // already held.
    PlayerName = NewEntryText(350, 0.9f, FavoriteUsername, delay);
    TemporalSprites.push_back(PlayerName);

    auto backdrop = StageShape::LoadGradient(1024, 185, static_cast<int32_t>(0xFFFFFFFFu), static_cast<int32_t>(0xFFFF80C0u));
    backdrop->Position(512, 555);
    backdrop->Hide();
    backdrop->Alpha(0.0f);
    backdrop->AttachToLayer(kBackdropLayer);
    backdrop->Fx_AutoShow(delay);
    backdrop->Fx_AlphaFade(0.5f, 200, delay);
    TemporalSprites.push_back(backdrop);

    Fields->Initialize(delay);
    // Input still pending from the game is dropped, so it cannot press a grid field the moment the
    // screen opens.
    platform::FlushKeys();
    platform::FlushMouse();
    return 0;
}

void InGameScoreEntry::RunPauseMenu()
{
    const int32_t t0 = platform::Millisecs();
    TGameWorld::PauseAll();
    // The shared Cursor is saved before the pause menu runs and restored afterwards.
    const EntityRef cursor = Cursor;
    // In windowed mode the CheckMouse flip hook is taken off for the pause menu's run and added
    // back after it.
    if (WindowedMode != 0) platform::FlipHook().RemoveHook(&CheckMouse);
    if (InGame) InGame->Run(0);
    if (WindowedMode != 0) platform::FlipHook().Add(&CheckMouse, nullptr, 0);
    Cursor = cursor;
    TGameWorld::ResumeAll();
    // A pending command keeps what was left of its wait.
    CommandTimer = static_cast<int32_t>(static_cast<uint32_t>(CommandTimer) +
                                        (static_cast<uint32_t>(platform::Millisecs()) - static_cast<uint32_t>(t0)));
    // When the game was left from the pause menu, a command is set to fall due at once, so
    // CloseInGameEscape runs and returns -1.
    if (GAMEMODEX == "ESCAPE GAME") {
        SetCommand("CLICKING", 0);
        ClickIt = &InGameScoreEntry::CloseInGameEscape;
    }
}

void InGameScoreEntry::PressField(const TextFieldRef& field)
{
    // The hover effects on both texts are cleared before the click effect starts.
    field->Text->Fx_Clear("ALL");
    field->TextBright->Fx_Clear("ALL");
    field->Overlay = 1;
    Fields->MouseClick(*field);
    FieldClicked = field;
    if (Cheats) Cheats->AddCode(field->Label);
    SetCommand("CLICKING", kKeyDelay);
    // The field's callback becomes ClickIt for the CLICKING command just set, so it runs once
    // kKeyDelay has passed.
    ClickIt = field->Click;
    PlaySound(ClickSound, kKeyDelay);
}

int32_t InGameScoreEntry::Update(int32_t)
{
    // The trail is drawn before the command check, so the stars keep following the cursor even
    // while a command waits.
    if (Cursor) MouseTrail(Cursor);
    if (platform::KeyHit(platform::KEY_ESCAPE) != 0) RunPauseMenu();
    // No new press starts while a command is pending. This also stops a second key from replacing
    // ClickIt.
    if (!CommandName.empty()) return 0;
    const int32_t c = platform::GetChar();
    TextFieldRef field;
    // Both cases reach the same field. For example, 'k' gives 'k' - 'a' = 10, which is Chars[10],
    // "K". Code 8 presses "<", code 13 presses OK, and any other character is ignored.
    if (c >= 'A' && c <= 'Z') field = Chars[static_cast<size_t>(c - 'A')];
    else if (c >= 'a' && c <= 'z') field = Chars[static_cast<size_t>(c - 'a')];
    else if (c == 8) field = Chars.back();
    else if (c == 13) field = Button;
    if (field) PressField(field);
    return 0;
}

int32_t InGameScoreEntry::SelectChar(TGameMenu& menu)
{
    const TextFieldRef& field = menu.FieldClicked;
    if (!field) return 0;
    if (field->Label == "<") {
        if (FavoriteUsername.empty()) return 0;
        // "<" on an empty name does nothing. Otherwise it drops the last character.
        FavoriteUsername.pop_back();
    } else {
        // Once the name holds MAXNAME (15) characters, further letters are ignored.
        if (FavoriteUsername.size() >= MAXNAME) return 0;
        FavoriteUsername += field->Label;
    }
    AsEntry(menu).PlayerName->SetText(0, CenterText(FavoriteUsername), kTextFlags);
    return 0;
}

int32_t InGameScoreEntry::SaveScore(TGameMenu& menu)
{
    // With fewer than MINNAME (3) characters, OK does nothing at all: no fade and no command.
    if (FavoriteUsername.size() < MINNAME) return 0;
    InGameScoreEntry& entry = AsEntry(menu);
    for (const EntityRef& entity : entry.TemporalSprites) {
        entity->Fx_Clear("ALL");
        entity->Fx_AlphaFade(0.0f, 500, 0);
    }
    // The saving text is a copy of OK's text, so it appears where OK was. It is pushed last so
    // that Saving can find it with back().
    auto saving = std::static_pointer_cast<TText>(entry.Button->Text->Copy());
    saving->SetText(0, GetText("SAVING SCORE..."), kTextFlags);
    saving->Fx_ColorFade(MakeRGB(0, 255, 0), 300, 0);
    saving->Fx_ScaleTo(1.3f, 1.2f, 11, 11, 1000, 0);
    entry.TemporalSprites.push_back(saving);

    // Clicks are switched off so that no field can be pressed during the 800 ms before Saving
    // runs.
    entry.Fields->MouseClickEnabled = 0;
    entry.Button->Hide();
    for (const TextFieldRef& field : entry.Fields->Fields)
        if (field != entry.Button) FadeOutBoth(*field);
    // The cursor fades with the rest; the trail stops.
    Cursor = nullptr;
    entry.SetCommand("CLICKING", 800);
    entry.ClickIt = &InGameScoreEntry::Saving;
    return 0;
}

int32_t InGameScoreEntry::Saving(TGameMenu& menu)
{
    InGameScoreEntry& entry = AsEntry(menu);
    entry.Fields->Hide();
    entry.Fields->ResetFX();
    // The requests block: the game's timers must not count the wait.
    TGameWorld::PauseAll();
    // The name is sent in lower case ("Bob" becomes "bob"), while FavoriteUsername itself keeps
    // its case.
    const int32_t saved = SaveNameTries(LowerCase(FavoriteUsername));
    TGlobalTimer::UpdateTiming();
    TGameWorld::ResumeAll();

    // This relies on nothing having been pushed to TemporalSprites since SaveScore.
    const auto savingText = std::static_pointer_cast<TText>(entry.TemporalSprites.back());
    // A name the server took for a score it never confirmed saves nothing.
    if (saved == 1 && TGameWorld::ScoreRecorded == 1) {
        savingText->Fx_AlphaFade(0.0f, 800, 0);
        PlaySound(entry.VoiceSound, 500);
        TextRef done = TText::New();
        done->AttachToLayer(kTextLayer);
        done->Position(512, 384);
        done->Scale(0.7f);
        done->Alpha(0.0f);
        done->Font = Font;
        done->SetText(50, GetText("SCORE SAVED"), kTextFlags);
        done->Fx_Ripple(10, 4, 0.3f, -1, 0);
        done->Fx_AlphaFade(1.0f, 500, 500);
        done->Fx_AlphaFade(0.0f, 1000, 4000);
        // The text fades in from 500 ms, fades out from 4000 ms and removes itself at 5000 ms. It
        // is not in TemporalSprites, so Closed leaves it alone.
        done->Fx_AutoRemove(5000);
    } else {
        savingText->SetText(0, GetText("SCORE NOT SAVED"), kTextFlags);
        savingText->Fx_ColorFade(MakeRGB(200, 0, 0), 300, 0);
        savingText->Fx_ScaleTo(0.7f, 0.8f, 11, 11, 1000, 0);
    }
    // The outcome stays on screen for 4000 ms before CloseInGameEscape runs.
    entry.SetCommand("CLICKING", 4000);
    entry.ClickIt = &InGameScoreEntry::CloseInGameEscape;
    return 0;
}

int32_t InGameScoreEntry::CloseInGameEscape(TGameMenu& menu)
{
    menu.Closed();
    platform::FlushKeys();
    // -1 tells the caller the game was left from the pause menu; otherwise the result is 1.
    return GAMEMODEX == "ESCAPE GAME" ? -1 : 1;
}

int32_t InGameScoreEntry::Closed()
{
    for (const TextFieldRef& field : Fields->Fields) {
        // Fields whose text was never attached are skipped, and the bright text is checked on its
        // own.
        if (!field->Text->_Layer) continue;
        for (const TextRef& text : {field->Text, field->TextBright})
            if (text->_Layer) text->_Layer->Detach(*text);
    }
    Fields->Hide();
    Fields->ResetFX();
    // Unlike Remove, which only drops the references, this takes every kept entity off the screen.
    for (const EntityRef& entity : TemporalSprites) entity->Remove();
    TemporalSprites.clear();
    Cursor = nullptr;
    return 0;
}

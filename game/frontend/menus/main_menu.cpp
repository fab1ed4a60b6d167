// The title screen owns everything it shows (kept in TemporalSprites) and the bubbles it
// releases; Closed takes them all away behind the black squares before the run returns.
#include "game/frontend/menus/main_menu.h"

#include <algorithm>
#include <string>

#include "engine/graphics/effect.h"
#include "engine/graphics/global_timer.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/shape.h"
#include "engine/graphics/sprite.h"
#include "engine/platform/clock.h"
#include "engine/platform/input.h"
#include "game/base/archive_sounds.h"
#include "game/base/globals.h"
#include "game/base/layers.h"
#include "game/base/rand.h"
#include "game/base/texts.h"
#include "game/content/enemy_types_table.h"
#include "game/frontend/highscore/score_table.h"
#include "game/frontend/menus/menu_decorations.h"
#include "game/frontend/menus/option_menu.h"
#include "game/frontend/menus/screen_fader.h"
#include "game/frontend/menus/text_effects.h"
#include "game/play/enemy.h"

namespace {

constexpr int32_t kSceneLayer = 1;  // backdrop, glow and title
constexpr int32_t kTableLayer = 5;
constexpr int32_t kFieldLayer = 6;
constexpr float kTableTitleY = 280.0f;
constexpr float kTableTopY = 340.0f;
// Rows are this many font heights apart.
constexpr float kRowPitch = 0.8f;  // font heights
// Names start at 15 % of the 1024-pixel width, and scores end at 85 % as right-aligned text.
constexpr float kNameX = 153.6f, kScoreX = 870.4f;
constexpr float kTableScale = 0.85f;
// Pause in milliseconds after Closed has removed everything.
constexpr int32_t kClosedPause = 500;

// Where the table's row i rests.
float RowY(size_t i)
{
    // With a font 40 high, row 2 rests at 340 + 2 x 0.8 x 40 = 404. The shared Font must be set
    // before this is called.
    return kTableTopY + static_cast<float>(i) * kRowPitch * TGameMenu::Font->_Height;
}

TextRef NewTableText(float x, float y, const std::string& text, int32_t flags, float scale)
{
    TextRef entity = TText::New();
    entity->Font = TGameMenu::Font;
    entity->Hide();
    entity->Position(x, y);
    entity->SetText(0, text, flags);
    entity->Scale(scale);
    // Made hidden; ShowScore shows the text and slides it in.
    entity->AttachToLayer(kTableLayer);
    return entity;
}

// The text keys of the fields, in their order; HIGHSCORE only with a table to show.
std::vector<std::string> FieldKeys()
{
    // This must match the order in which Open adds the fields. Open skips HIGHSCORE under the same
    // condition, so UpdateTexts gives each field its own key.
    if (ScoreTable && !ScoreTable->List.empty()) return {"START", "HIGHSCORE", "OPTIONS", "QUIT"};
    return {"START", "OPTIONS", "QUIT"};
}

MainMenu& AsMain(TGameMenu& menu) { return static_cast<MainMenu&>(menu); }

}  // namespace

int32_t MainMenu::Initialize()
{
    // Sounds of an earlier screen are reset before this menu loads its own.
    TAudio::ResetAll();
    BackgroundMusic = LoadArchiveMusic("menu.ogg", 0.3f);
    StartVoice = LoadArchiveSound("start.ogg", 0.7f);
    ExitVoice = LoadArchiveSound("quit.ogg", 0.7f);
    ByeBye = LoadArchiveSound("byebye.ogg", 0.7f);
    HiScoreVoice = LoadArchiveSound("highscore.ogg", 0.7f);
    // Each entry is spawned once by Open, at a random spot.
    MenuBubbles = {BIG, MEDIUM, SMALL, SMALL, SMALL, TINY, TINY, TINY, TINY, TINY};
    Fields->MouseOver = &TextSelectedFX;
    Fields->MouseClick = &TextClickedFX;
    TemporalSprites.clear();
    return 0;
}

int32_t MainMenu::Remove()
{
    ReleaseSound(BackgroundMusic);
    for (AudioRef* voice : {&StartVoice, &ExitVoice, &ByeBye, &HiScoreVoice}) ReleaseSound(*voice);
    MenuBubbles.clear();
    TemporalSprites.clear();
    return 0;
}

int32_t MainMenu::CreateBorder()
{
    for (const float y : {4.0f, 764.0f}) {
        // Black bars 8 pixels thick, centred 4 pixels in from each edge, frame the 1024 x 768
        // screen on the overlay layer.
        auto bar = Keep(Shape::Load("RECTANGLE", 1024, 8, 0));
        bar->Color(0, 0, 0);
        bar->Position(512, y);
        bar->AttachToLayer(LAYER_OVERLAY);
    }
    for (const float x : {4.0f, 1020.0f}) {
        auto bar = Keep(Shape::Load("RECTANGLE", 8, 768, 0));
        bar->Color(0, 0, 0);
        bar->Position(x, 384);
        bar->AttachToLayer(LAYER_OVERLAY);
    }
    const struct {
        float x, y, rotation;
    } corners[] = {{1016, 8, 0}, {1016, 760, 90}, {8, 760, 180}, {8, 8, 270}};
    for (const auto& corner : corners) {
        auto sprite = Keep(TSprite::New());
        sprite->SetImageSheet(LogoSheet);
        sprite->SetFrames(std::vector<std::string>{"CORNER"});
        sprite->Position(corner.x, corner.y);
        sprite->ImageRotation(corner.rotation);
        sprite->AttachToLayer(LAYER_OVERLAY);
    }
    return 0;
}

void MainMenu::CreateScoreTexts()
{
    ScoreSprites.clear();
    // ScoreSprites holds the title at index 0 and then a name and a score per row, at 2i + 1 and
    // 2i + 2. ShowScore relies on that layout.
    ScoreSprites.push_back(Keep(NewTableText(512, 768, GetText("HALL OF FAME"), FONT_CENTER | FONT_SHADOW, 1.0f)));
    if (!ScoreTable) return;
    for (size_t i = 0; i < ScoreTable->List.size(); ++i) {
        const TScoreDataRef& entry = ScoreTable->List[i];
        // Each row starts a full screen height below its resting place; ShowScore slides it up.
        const float y = RowY(i) + 768.0f;
        const std::string name = ScoreNameToDraw(UpperName(entry->Name()), *Font);
        ScoreSprites.push_back(Keep(NewTableText(kNameX, y, name, FONT_SHADOW, kTableScale)));
        ScoreSprites.push_back(Keep(NewTableText(kScoreX, y, std::to_string(entry->Score()), FONT_RIGHT | FONT_SHADOW, kTableScale)));
    }
}

int32_t MainMenu::Open(int32_t delay)
{
    platform::MoveMouse(512, 537);
    // The timer is reset before TGameMenu::Open sets the OPENING due time from it.
    TGlobalTimer::ResetTiming();
    CreateBorder();
    // Keep adds the cursor to TemporalSprites, so Closed removes it along with the rest.
    Cursor = Keep(NewMenuCursor(delay));

    auto title = Keep(StageSprite::New());
    title->SetImageSheet(LogoSheet);
    title->SetFrames(std::vector<std::string>{"TITLE"});
    title->Position(512, 150);
    title->Hide();
    title->AttachToLayer(kSceneLayer);
    title->Fx_Scale(1.0f, 1.1f, 1.1f, 1.0f, 500, -1, 0);
    title->Fx_Ripple(15, 0.1f, 0.5f, -1, 0);
    title->Fx_AutoShow(delay);

    auto glow = Keep(StageShape::LoadRadial(640, 51, static_cast<int32_t>(0xA0FFFF40u), static_cast<int32_t>(0xFF640000u),
                                            static_cast<int32_t>(0xA0A08020u), static_cast<int32_t>(0xFF640000u)));
    glow->Position(512, 384);
    glow->Blend(4);
    glow->Hide();
    glow->AttachToLayer(kSceneLayer);
    glow->Fx_Rotate(20, -1, 0);
    glow->Fx_AutoShow(delay);

    // Attached last, so drawn first: under the glow and the title.
    auto backdrop = Keep(Shape::Load("RECTANGLE", 1024, 768, 0));
    backdrop->Position(512, 384);
    backdrop->Color(255, 0, 150);
    backdrop->Hide();
    backdrop->AttachToLayer(kSceneLayer);
    backdrop->Fx_AutoShow(delay);

    for (const EnemyRef& kind : MenuBubbles) {
        const auto x = static_cast<float>(Rand(1024, 1));
        const auto y = static_cast<float>(Rand(768, 1));
        SpawnMenuBubble(x, y, kind, delay);
    }

    // handlers and keys are parallel arrays. Index 1 is skipped when there are no scores, which
    // keeps the fields in the order of FieldKeys.
    const TMenuHandler handlers[] = {&MainMenu::StartGame, &MainMenu::HighscoreMenu, &MainMenu::OptionsMenu, &MainMenu::ExitGame};
    const char* const keys[] = {"START", "HIGHSCORE", "OPTIONS", "QUIT"};
    for (size_t i = 0; i < std::size(keys); ++i) {
        if (i == 1 && (!ScoreTable || ScoreTable->List.empty())) continue;
        AddField(GetText(keys[i]), handlers[i]);
    }
    // This must run after the last field is added, because the column is centred on the count.
    // With 3 fields and a font 40 high, the pitch is 52 and the first field sits at 0.55 x (768 -
    // 156) = 336.6.
    Fields->SortPositions();
    Layer(kFieldLayer)->Show();
    Layer(kFieldLayer)->Alpha(1.0f);

    SubMenu = std::make_shared<OptionMenu>();
    // The options menu shares this cheat history, so labels clicked there count toward the same
    // sequences.
    SubMenu->Cheats = Cheats;
    SubMenu->Fields->Initialize(0);
    SubMenu->Fields->ResetFX();

    // The table texts are made off-screen before the base opening starts the music and the OPENING
    // command.
    CreateScoreTexts();
    TGameMenu::Open(delay);
    TScreenFader::CreateFadeOut("BLOCKY", delay, 0);
    return 0;
}

int32_t MainMenu::Update(int32_t hit)
{
    // The idle close happens only when no command is pending, so it never replaces a pending
    // click, close or quit.
    if (MenuIdleTimedOut(*this, hit) && CommandName.empty()) Close(0);
    MouseTrail(Cursor);
    if (hit == 0) return 0;
    // While the table is shown a click only hides it.
    if (Fields->MouseClickEnabled == 0) {
        // HideScore brings the fields back; the click does not reach the bubbles.
        HideScore();
        return 0;
    }
    // A click that hit no field bursts bubbles at the cursor. The cheat history is passed along.
    if (Cursor) BurstMenuBubble(*Cursor, Cheats.get());
    return 0;
}

int32_t MainMenu::UpdateTexts()
{
    const std::vector<std::string> keys = FieldKeys();
    // After the options return, the texts are read again with GetText; SetText also measures them
    // again for the hit boxes.
    for (size_t i = 0; i < keys.size() && i < Fields->Fields.size(); ++i) Fields->Fields[i]->SetText(GetText(keys[i]), Font);
    if (!ScoreSprites.empty()) ScoreSprites.front()->SetText(0, GetText("HALL OF FAME"), FONT_CENTER | FONT_SHADOW);
    return 0;
}

int32_t MainMenu::ShowScore()
{
    // Clicks stay off while the table is up, so Update sends the next click to HideScore.
    Fields->MouseClickEnabled = 0;
    tLAYER* fields = Layer(kFieldLayer);
    fields->Fx_Clear("ALL");
    fields->Fx_AlphaFade(0.0f, 500, 0);
    // The field layer is hidden once its 500 ms fade has ended.
    fields->Fx_AutoHide(500);
    for (const TextRef& text : ScoreSprites) {
        text->Show();
        text->Fx_Clear("ALL");
    }
    if (ScoreSprites.empty()) return 0;
    const TextRef& title = ScoreSprites.front();
    title->Fx_MoveTo(title->_X, kTableTitleY, 2, 2, 1000, 0);
    // Lower rows arrive later.
    for (size_t i = 0; 2 * i + 2 < ScoreSprites.size(); ++i) {
        const int32_t duration = 1100 + 100 * static_cast<int32_t>(i);
        for (const TextRef& text : {ScoreSprites[2 * i + 1], ScoreSprites[2 * i + 2]})
            text->Fx_MoveTo(text->_X, RowY(i), 2, 2, duration, 0);
    }
    return 0;
}

int32_t MainMenu::HideScore()
{
    // The fields fade back in at once, but they only take clicks again after 500 ms, when CLICKING
    // runs EnableFields.
    SetCommand("CLICKING", 500);
    ClickIt = &MainMenu::EnableFields;
    tLAYER* fields = Layer(kFieldLayer);
    fields->Show();
    fields->Fx_Clear("ALL");
    fields->Fx_AlphaFade(1.0f, 500, 0);
    for (const TextRef& text : ScoreSprites) {
        text->Fx_Clear("ALL");
        // Each text slides back one screen height down, to where CreateScoreTexts placed it, and
        // is hidden when it gets there.
        text->Fx_MoveTo(text->_X, text->_Y + 768.0f, 5, 5, 1500, 0);
        text->Fx_AutoHide(1500);
    }
    return 0;
}

int32_t MainMenu::Close(int32_t delay)
{
    const int32_t covered = TScreenFader::CreateFadeIn("BLOCKY", delay, 500, 0);
    // CLOSING falls due after delay plus the value CreateFadeIn returns, not at delay alone.
    return TGameMenu::Close(delay + covered);
}

int32_t MainMenu::Closed()
{
    TEnemy::RemoveAll();
    if (Fields) Fields->Remove();
    for (const EntityRef& entity : TemporalSprites) entity->Remove();
    TemporalSprites.clear();
    if (SubMenu) SubMenu->Remove();
    SubMenu = nullptr;
    // The history is emptied, so a later opening starts with no clicked labels.
    if (Cheats) Cheats->Codes.clear();
    ScoreSprites.clear();
    // Cursor is static and shared, so it is dropped here, after its entity was removed with
    // TemporalSprites.
    Cursor = nullptr;
    // The covered screen stays a moment before whatever comes next.
    platform::Delay(kClosedPause);
    return 0;
}

int32_t MainMenu::EnableFields(TGameMenu& menu)
{
    menu.Fields->MouseClickEnabled = 1;
    return 0;
}

int32_t MainMenu::StartGame(TGameMenu& menu)
{
    // The pause menu's one bar starts from the mean of the two levels.
    AverageLevel = (SoundLevel + MusicLevel) / 2;
    // Close sets CLOSING with its due time. Renaming the command to CLICKING keeps that time, so
    // StartingGame runs once the cover is done, and CLOSING never fires.
    menu.Close(0);
    menu.CommandName = "CLICKING";
    menu.ClickIt = &MainMenu::StartingGame;
    PlaySound(StartVoice, 0);
    return 0;
}

int32_t MainMenu::StartingGame(TGameMenu& menu)
{
    // Closed is called here because the CLOSING command was replaced. The result 2 ends the run
    // with 2.
    menu.Closed();
    platform::FlushKeys();
    return 2;
}

int32_t MainMenu::HighscoreMenu(TGameMenu& menu)
{
    AsMain(menu).ShowScore();
    PlaySound(HiScoreVoice, 0);
    return 0;
}

int32_t MainMenu::OptionsMenu(TGameMenu& menu)
{
    MainMenu& main = AsMain(menu);
    main.Fields->Hide();
    main.Fields->ResetFX();
    if (main.SubMenu->Run(0) == 2) {
        // The options timed out: the title screen gives up too.
        main.Close(0);
        return 0;
    }
    // The title screen is restored only when the options ended some other way than with 2.
    main.UpdateTexts();
    main.Fields->Show(0);
    return 0;
}

int32_t MainMenu::ExitGame(TGameMenu& menu)
{
    menu.Close(1300);
    // Quit renames the pending CLOSING to QUITING and keeps its due time. FireCommand then calls
    // Closed and ends the program.
    menu.Quit();
    PlaySound(ExitVoice, 0);
    // The farewell voice plays 1000 ms after the exit voice, both within the 1300 ms delay before
    // the cover.
    PlaySound(ByeBye, 1000);
    return 0;
}

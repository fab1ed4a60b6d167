// The launcher's four pages: their pictures (the title with its bubble, the about picture, the
// high-score table, the screen-mode caption), their buttons, and the buttons' handlers.
#include <string>

#include "engine/graphics/graphics_driver.h"
#include "engine/graphics/pixmap_utils.h"
#include "engine/platform/clock.h"
#include "engine/platform/native_window.h"
#include "engine/platform/text.h"
#include "game/base/globals.h"
#include "game/base/texts.h"
#include "game/frontend/highscore/score_client.h"
#include "game/frontend/highscore/score_table.h"
#include "game/frontend/launcher/splash.h"

namespace {

// These colours go only to each page's bottom-row action button. Every other button keeps the
// menu's DefaultColors set in Run.
const GUIColor kMainDefault{220, 40, 220}, kMainHover{255, 163, 44}, kMainPushed{255, 141, 30};
constexpr int32_t kScoreTextRGB = 0x604050;
// Even rows of the table get this fill. Odd rows are cleared to fully transparent so the
// background shows through, which gives alternating stripes.
constexpr uint32_t kLightRow = 0xFFEED0EE;

// Each spec gives a row's y and height, plus the label scale and alpha that AddWideButton passes
// to SetLabel.
struct TButtonSpec {
    int32_t y, height;
    float scaleX, scaleY, alpha;
};
// The three full-width rows of small buttons and the bottom row of main actions.
constexpr TButtonSpec kRow148{148, 25, 0.75f, 0.75f, 0.8f}, kRow172{172, 25, 0.75f, 0.75f, 0.8f},
    kRow196{196, 25, 0.75f, 0.75f, 0.8f}, kRow222{222, 29, 0.9f, 0.95f, 1.0f};

GUIButtonRef AddWideButton(TGUITabber& page, const TButtonSpec& row, const std::string& label, TGUIButton::ClickFn handler)
{
    // All wide buttons share x 160 and width 312. Only the vertical placement and label style
    // change from row to row.
    GUIButtonRef b = page.AddButton(160, row.y, 312, row.height, handler);
    b->SetLabel(label, row.scaleX, row.scaleY, row.alpha);
    return b;
}

void UseMainColors(TGUIButton& b)
{
    b.DefaultRGB = kMainDefault;
    b.OverlayRGB = kMainHover;
    b.PushedRGB = kMainPushed;
}

// The screen-mode toggle's label for a mode.
const char* ModeLabel(int32_t windowed) { return windowed == 1 ? "WINDOWED" : "FULLSCREEN"; }

// A high-score text: rendered at 0.4, recoloured.
PixmapRef ScoreText(const TFontImage& font, int32_t spacing, const std::string& text)
{
    return Coloring(*font.GetTextPixels(spacing, text, 0.4f, 0.4f), kScoreTextRGB);
}

// Pastes a picture centred on (x, y), blended.
void PasteCentred(const TPixmap& text, int32_t x, int32_t y, const PixmapRef& picture)
{
    // For example, a 100 x 20 text centred on (160, 90) is pasted with its corner at (110, 80).
    PastePixmap(text, static_cast<int32_t>(x - text.width * 0.5), static_cast<int32_t>(y - text.height * 0.5), picture, 1);
}

// One row of the table, 160 x 14: the name at the left, the score right-aligned in equal-width digits.
PixmapRef ScoreRow(TFontImage& font, const TScoreData& entry, int32_t index)
{
    PixmapRef row = TPixmap::Create(160, 14, PixelFormat::RGBA8888);
    row->ClearPixels(index % 2 == 0 ? kLightRow : 0x00000000u);
    PastePixmap(*ScoreText(font, 2, ScoreNameToDraw(platform::Upper(entry.Name()), font)), 4, 0, row, 1);
    // Every digit is 15 wide, so scores line up in their right-aligned column. The fixed width is
    // cleared right after, because the font is shared and later text must get its normal widths.
    std::vector<int32_t> digitWidth{15};
    font.SetFixedWidth(digitWidth);
    PixmapRef score = ScoreText(font, 0, std::to_string(entry.Score()));
    std::vector<int32_t> none;
    font.SetFixedWidth(none);
    // Right-aligned with a 4-pixel margin, matching the name's left inset. A score 60 wide starts
    // at x 96.
    PastePixmap(*score, 160 - score->width - 4, 0, row, 1);
    return row;
}

}  // namespace

PixmapRef TSplash::PasteBubble(const PixmapRef& pixmap, const GUIButtonRef& button)
{
    if (!pixmap || !Bubble) return pixmap;
    // The bubble sits at window position (0, 98). For a button it is shifted into the button's
    // picture by minus X1 and 98 minus Y1; with X1 4 and Y1 136 it lands at (-4, -38). A null
    // pixmap, or no Bubble, comes back unchanged.
    const int32_t x = button ? -button->X1 : 0, y = button ? 98 - button->Y1 : 98;
    return PastePixmap(*Bubble, x, y, pixmap, 1);
}

int32_t TSplash::BuildMainMenu()
{
    GUITabberRef page = Menu->AddTabber("MAINMENU", 0, 0, PasteBubble(SplashSheet->GetFramePixels("TITLE"), nullptr));
    GUIButtonRef about = AddWideButton(*page, kRow148, GetText("ABOUT"), &OpenAboutMenu);
    GUIButtonRef hiscore = AddWideButton(*page, kRow172, GetText("ONLINE HIGHSCORE"), &OpenHiscoreMenu);
    AddWideButton(*page, kRow196, GetText("OPTIONS"), &OpenOptionsMenu);
    UseMainColors(*AddWideButton(*page, kRow222, GetText("START GAME"), &GameStart));
    // These two lie over the bubble: it shows through all three of their pictures.
    for (const GUIButtonRef& b : {about, hiscore}) {
        // The labels are rebuilt before the paste, so the bubble goes onto the pictures the button
        // will show. SetDefault(1) then puts the default picture up.
        b->RebuildLabel();
        for (const PixmapRef& picture : {b->DefaultPixmap, b->OverlayPixmap, b->PushedPixmap}) PasteBubble(picture, b);
        b->SetDefault(1);
    }
    return 0;
}

int32_t TSplash::BuildAboutMenu()
{
    PixmapRef picture = SplashSheet->GetFramePixels("ABOUT");
    // The about picture is centred across the window. A 192-wide picture gets x = (320 - 192) / 2
    // = 64.
    GUITabberRef page = Menu->AddTabber("ABOUTMENU", static_cast<int32_t>((MENUWIDTH - picture->width) * 0.5), 0, picture);
    AddWideButton(*page, kRow196, " " + GetText("BACK TO MAIN MENU"), &OpenMainMenu);
    UseMainColors(*AddWideButton(*page, kRow222, GetText("VISIT WEBSITE"), &OpenWebsite));
    return 0;
}

int32_t TSplash::BuildHiscoreMenu()
{
    GUITabberRef page = Menu->AddTabber("HISCOREMENU", 0, 0, nullptr);
    // The page is created with no picture. UpdateHiscoreMenu looks the page up by name, so it can
    // only draw after AddTabber.
    UpdateHiscoreMenu();
    AddWideButton(*page, kRow196, " " + GetText("BACK TO MAIN MENU"), &OpenMainMenu);
    UseMainColors(*AddWideButton(*page, kRow222, GetText("VISIT WEBSITE"), &OpenHiscore));
    return 0;
}

int32_t TSplash::UpdateHiscoreMenu()
{
    GUITabberRef page = Menu->Tabber("HISCOREMENU");
    // If the page, the background or the font is missing, the page keeps its current picture and
    // the method still returns 0.
    if (!page || !Menu->Background || !Menu->Font) return 0;
    TFontImage& font = *Menu->Font;
    PixmapRef picture = Menu->Background->Copy();
    // Score text is drawn with charset 2, and charset 1 is restored before returning, since the
    // menu's labels use the same font.
    font.SetCharset(2);
    // An empty table, for example when the server gave nothing to Refill, shows a single SERVER
    // OFFLINE line instead of the table.
    if (ScoreTable->Count == 0) {
        PasteCentred(*ScoreText(font, 2, GetText("SERVER OFFLINE")), 160, 90, picture);
    } else {
        PasteCentred(*ScoreText(font, 2, GetText("HALL OF FAME")), 160, 16, picture);
        int32_t i = 0;
        for (const TScoreDataRef& entry : ScoreTable->List) {
            // Row i goes at y 33 + 14i, directly under the previous one, with its 160-wide strip
            // at x 80. The third row (i = 2) lands at y 61.
            PastePixmap(*ScoreRow(font, *entry, i), 80, 33 + 14 * i, picture, 1);
            ++i;
        }
    }
    font.SetCharset(1);
    page->Pixmap = picture;
    return 0;
}

int32_t TSplash::BuildOptionsMenu()
{
    GUITabberRef page = Menu->AddTabber("OPTIONSMENU", 0, 0, nullptr);
    UpdateOptionsMenu();
    // The toggle's label follows WindowedMode: 1 shows WINDOWED, and any other value shows
    // FULLSCREEN.
    page->AddButton(215, 172, 98, 25, &ChangeMode)->SetLabel(ModeLabel(WindowedMode), 0.65f, 0.75f, 0.8f);
    UseMainColors(*AddWideButton(*page, kRow222, " " + GetText("BACK TO MAIN MENU"), &OpenMainMenu));
    return 0;
}

int32_t TSplash::UpdateOptionsMenu()
{
    GUITabberRef page = Menu->Tabber("OPTIONSMENU");
    if (!page || !Menu->Background || !Menu->Font) return 0;
    PixmapRef picture = Menu->Background->Copy();
    PixmapRef caption = Menu->Font->GetTextPixels(1, GetText("Screen Mode") + " :", 0.6f, 0.8f);
    const auto halfHeight = static_cast<int32_t>(caption->height * 0.5);
    // The caption is pasted twice. First comes a black copy one pixel right and down, then the
    // caption itself over it, which makes a drop shadow right-aligned near x 160.
    PastePixmap(*Coloring(*caption, 0), 161 - caption->width, 170 - halfHeight, picture, 1);
    PastePixmap(*caption, 160 - caption->width, 169 - halfHeight, picture, 1);
    page->Pixmap = picture;
    // When the options page is the one showing, the panel gets the new picture too.
    if (Menu->ActiveTabber == page) Menu->Panel->SetPixmap(picture);
    return 0;
}

int32_t TSplash::ChangeMode()
{
    GUITabberRef page = Menu->Tabber("OPTIONSMENU");
    // The toggle is found by its current label, which is why the label changes before WindowedMode
    // flips below. Flipping first would make the lookup miss.
    GUIButtonRef toggle = page ? page->Button(ModeLabel(WindowedMode)) : nullptr;
    if (toggle) {
        toggle->SetLabel(ModeLabel(WindowedMode == 1 ? 0 : 1), 0.65f, 0.75f, 0.8f);
        toggle->RebuildLabel();
        // The rebuild shows the default picture; the pointer is still over the toggle.
        if (TGUIButton::Current == toggle) toggle->SetOverlay(1);
    }
    WindowedMode = WindowedMode == 0 ? 1 : 0;
    return 0;
}

int32_t TSplash::OpenMainMenu()
{
    Menu->ShowTabber("MAINMENU");
    return 0;
}

int32_t TSplash::OpenAboutMenu()
{
    Menu->ShowTabber("ABOUTMENU");
    // The sound plays every time the about page opens, not only the first.
    if (CorvaneSound) CorvaneSound->PlayNow();
    return 0;
}

int32_t TSplash::OpenHiscoreMenu()
{
    Menu->ShowTabber("HISCOREMENU");
    return 0;
}

int32_t TSplash::OpenOptionsMenu()
{
    Menu->ShowTabber("OPTIONSMENU");
    return 0;
}

int32_t TSplash::OpenWebsite()
{
    platform::OpenURL(MAKER_WEBSITE);
    return 0;
}

int32_t TSplash::OpenHiscore()
{
    // Without a score server there is no page to show.
    if (!LOGGER_HOST.empty()) platform::OpenURL("http://" + LOGGER_HOST + "/" + LOGGER_APPNAME);
    return 0;
}

int32_t TSplash::GameStart()
{
    // After the 200 ms pause, the 1 makes HandleEvent return Start, which closes the launcher.
    platform::Delay(200);
    return 1;
}

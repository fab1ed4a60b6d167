// The mute key's icon lives on the speaker layer; the wait screen is drawn with the immediate 2D
// drawing, outside the scene's layers.
#include "game/shell/app_functions.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/font_image.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/sprite.h"
#include "engine/platform/display.h"
#include "engine/platform/draw.h"
#include "engine/platform/draw_state.h"
#include "game/base/archive_sounds.h"
#include "game/base/globals.h"
#include "game/base/layers.h"
#include "game/frontend/menus/game_menu.h"
#include "game/frontend/menus/pause_menu.h"

namespace {

// The speaker icon: pops in, settles, fades and goes after 1250 ms.
SpriteRef NewSpeaker()
{
    // A fresh icon on the speaker layer each time.
    SpriteRef icon = TSprite::New();
    icon->SetImageSheet(LogoSheet);
    icon->AttachToLayer(LAYER_SPEAKER);
    icon->Position(32, 736);
    icon->Alpha(0.0f);
    icon->Scale(0.5f);
    icon->Fx_AlphaFade(1.0f, 400, 0);
    icon->Fx_ScaleTo(1.0f, 1.0f, 11, 11, 400, 0);
    icon->Fx_ScaleTo(0.8f, 0.8f, 0, 0, 400, 450);
    icon->Fx_AlphaFade(0.0f, 400, 850);
    // The fade-out starts at 850 and lasts 400 ms, ending at 1250 when the icon is removed.
    icon->Fx_AutoRemove(1250);
    return icon;
}

}  // namespace

int32_t SetMute()
{
    // While the last icon is still alive a press is ignored and the mute state does not change.
    if (InGameEscape::Speaker && InGameEscape::Speaker->Removed() == 0) return 0;
    // The speaker layer is made fully visible again before the new icon shows.
    Layer(LAYER_SPEAKER)->Alpha(1.0f);
    const SpriteRef icon = NewSpeaker();
    InGameEscape::Speaker = icon;
    TGameMenu::Mute = TGameMenu::Mute == 0 ? 1 : 0;
    if (TGameMenu::Mute == 0) {
        icon->SetFrames(std::vector<std::string>{"MUTEOFF"});
        FreePlaySound(InGame->SoundON, 200);
        // Unmuting forces the general volume back; muting forces 0.
        TAudio::ForceVolume(TAudio::GeneralVolume);
    } else {
        icon->SetFrames(std::vector<std::string>{"MUTEON"});
        FreePlaySound(InGame->SoundOFF, 200);
        TAudio::ForceVolume(0.0f);
    }
    // The switch sound plays on both turns.
    FreePlaySound(InGame->SwitchSound, 0);
    return 0;
}

std::vector<TGlyphPlace> PleaseWaitLayout(const TFontImage& font)
{
    constexpr std::string_view kText = "PLEASE WAIT...";
    std::vector<TGlyphPlace> glyphs;
    // The text starts at x 423 and is centred on y 394 by half the font's height.
    int32_t x = 423;
    const auto y = static_cast<int32_t>(394.0f - font._Height * 0.5f);
    // The view holds the 14 characters and no terminator.
    for (char c : kText) {
        const auto code = static_cast<uint8_t>(c);
        const TImageData* glyph = font.GlyphOf(code);
        if (!glyph) {
            // A character the font has no glyph for draws nothing and moves on 9 px.
            x += 9;
            continue;
        }
        glyphs.push_back({font.FrameIndexOf(code), x, y});
        // The advance is half the fixed width, matching the 0.5 scale DrawPleaseWait draws the
        // text at.
        x += static_cast<int32_t>(font.GetFixedWidth(glyph->Width) * 0.5f);
    }
    return glyphs;
}

int32_t DrawPleaseWait()
{
    platform::SetScale(0.6f, 0.6f);
    platform::SetAlpha(0.8f);
    // The clock is drawn at 0.6 scale and 0.8 alpha, and skipped when its image is not available.
    if (platform::TImage* clock = LogoSheet->UseImage(LogoSheet->GetFrame("CLOCK"))) platform::DrawImage(*clock, 402, 379);

    platform::SetScale(0.5f, 0.5f);
    platform::SetAlpha(0.9f);
    TImageSheet& glyphs = *GameFont->ImageSheet;
    // Glyph frame indices are mapped through the font sheet's ImageIndex; a glyph whose image is
    // not available is skipped.
    for (const TGlyphPlace& g : PleaseWaitLayout(*GameFont))
        if (platform::TImage* image = glyphs.UseImage(glyphs.ImageIndex[static_cast<size_t>(g.frame)]))
            platform::DrawImage(*image, static_cast<float>(g.x), static_cast<float>(g.y));

    // Scale and alpha go back to 1 so later drawing is not shrunk or faded.
    platform::SetScale(1.0f, 1.0f);
    platform::SetAlpha(1.0f);
    // The wait screen is shown at once, outside the scene's own drawing.
    platform::Flip(1);
    return 0;
}

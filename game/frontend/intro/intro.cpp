// The intro's assets, its frame loop with the step table and the skip rule, the logo slide, the
// border, and the release. Everything visible is laid down at once as scheduled effects and
// delayed plays; the loop itself only checks for a skip and runs the step that falls due.
#include "game/frontend/intro/intro.h"

#include "engine/assets/loader.h"
#include "engine/graphics/global_timer.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/shape.h"
#include "engine/graphics/sprite.h"
#include "engine/platform/input.h"
#include "game/base/engine_calls.h"
#include "game/base/frame_step.h"
#include "game/base/globals.h"
#include "game/base/program_end.h"
#include "game/frontend/menus/screen_fader.h"

namespace {

// The intro font's characters, one 56 x 56 cell each, row by row (Latin-1: inverted
// exclamation and question marks, diaeresis). The space has no glyph.
constexpr char kIntroCharset[] =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz'\xA1!,.:;\xBF?-\xA8";

struct TSheetFrame {
    const char* name;
    int32_t x, y, width, height;
};

struct TFontFrame {
    TSheetFrame frame;
    float handleX, handleY;
};

const TFontFrame kFontFrames[] = {
    {{"ORNAMENT", 256, 448, 128, 64}, 0.5f, 0.5f},
    {{"CORNER", 384, 448, 64, 64}, 0.0f, 0.0f},
    {{"TOP", 448, 448, 64, 32}, 0.5f, 0.0f},
    {{"BOTTOM", 448, 480, 64, 32}, 0.5f, 1.0f},
};

struct TStorySheet {
    const char* label;
    const char* path;
    std::vector<TSheetFrame> frames;
};

const TStorySheet kStorySheets[] = {
    {"INTRO1",
     "media\\intro\\image\\story_image1.png",
     {{"PICTURE", 0, 0, 352, 320},
      {"SCARY", 352, 0, 160, 96},
      {"EVILKRALL", 0, 320, 128, 128},
      {"GLIMO", 160, 320, 96, 96},
      {"HELP", 256, 320, 256, 160}}},
    {"INTRO2",
     "media\\intro\\image\\story_image2.png",
     {{"PICTURE", 0, 0, 352, 320}, {"POORGLIMO", 0, 320, 256, 192}, {"SIGH", 256, 320, 256, 160}}},
    {"INTRO3",
     "media\\intro\\image\\story_image3.png",
     {{"PICTURE", 0, 0, 352, 320},
      {"TAKETHIS", 0, 320, 224, 192},
      {"ANDTHIS", 256, 320, 192, 128},
      {"THIS", 352, 0, 128, 96}}},
};

struct TIntroSound {
    AudioRef (*load)(const TSoundSource&, float, platform::ChannelRef);
    const char* path;
    float volume;
};

// In the order of AllSounds: swishes 0 to 2, voices 0 to 2, slide, jingle, music.
const TIntroSound kSounds[] = {
    {&LoadAudio, "media\\intro\\audio\\swish01.ogg", 0.4f},
    {&LoadAudio, "media\\intro\\audio\\swish02.ogg", 0.4f},
    {&LoadAudio, "media\\intro\\audio\\swish03.ogg", 0.4f},
    {&LoadAudio, "media\\intro\\audio\\intro_scene_01.ogg", 0.5f},
    {&LoadAudio, "media\\intro\\audio\\intro_scene_02.ogg", 0.5f},
    {&LoadAudio, "media\\intro\\audio\\intro_scene_03.ogg", 0.5f},
    {&LoadAudio, "media\\intro\\audio\\corvane_slide.ogg", 0.7f},
    {&LoadAudio, "media\\splash\\audio\\corvane_sound.ogg", 0.7f},
    {&LoadMusic, "media\\intro\\audio\\intro.ogg", 0.26f},
};

// The steps of the run, by number; each is also marked as a program step.
constexpr const char* kStepNames[] = {
    "INTRO LOGO",    "INTRO BORDER", "INTRO PAGE 1", "INTRO BREAK 1", "INTRO PAGE 2",
    "INTRO BREAK 2", "INTRO PAGE 3", "INTRO FADE",   "INTRO END",
};
constexpr int32_t kFadeStep = 7;
constexpr int32_t kLastStep = 8;

// now + delay on the time base, with 32-bit wrap-around.
int32_t TimeAfter(int32_t delay)
{
    return static_cast<int32_t>(static_cast<uint32_t>(TGlobalTimer::_Time_) + static_cast<uint32_t>(delay));
}

void FlushInput()
{
    platform::FlushKeys();
    platform::FlushMouse();
}

// A typed character, else a hit of mouse button 1, 2 or 3, asked in that order and stopping at
// the first. Esc and Tab count as typed characters: they never reach the character queue.
bool SkipAsked()
{
    if (platform::GetChar() != 0) return true;
    if (platform::KeyHit(platform::KEY_ESCAPE) != 0 || platform::KeyHit(platform::KEY_TAB) != 0) return true;
    for (int32_t button = 1; button <= 3; ++button)
        if (platform::MouseHit(button) != 0) return true;
    return false;
}

}  // namespace

SpriteRef TIntro::SheetSprite(const SheetRef& sheet, const FrameRef& frame, int32_t layer, float x, float y)
{
    SpriteRef sprite = TSprite::New();
    sprite->SetImageSheet(sheet);
    sprite->SetFrames(TFrameArray{frame});
    sprite->AttachToLayer(layer);
    sprite->Position(x, y);
    return sprite;
}

struct TIntro::TRunState {
    TIntro* intro;
    int32_t step = 0;
    int32_t due = 0;
};

int32_t TIntro::FrameBegin(void* state)
{
    TRunState& run = *static_cast<TRunState*>(state);
    const int32_t now = TGlobalTimer::_Time_;
    if (run.step > FirstTime && run.step < kLastStep && SkipAsked()) {
        // Below now, so the fade to black starts in this very frame.
        run.step = kFadeStep;
        run.due = TimeAfter(-1);
    }
    if (ClockDiff(now, run.due) <= 0) return 0;
    ReachStep(kStepNames[run.step]);
    const int32_t wait = run.intro->RunStep(run.step);
    if (run.step == kLastStep) return 1;
    run.due = TimeAfter(wait);
    ++run.step;
    return 0;
}

int32_t TIntro::Initialize()
{
    IntroFont = LoadFont(PATH + "media\\intro\\image\\intro_font.png", 130, kIntroCharset, 56, 56);
    for (const TFontFrame& f : kFontFrames)
        IntroFont->ImageSheet->SetImage(f.frame.name, f.frame.x, f.frame.y, f.frame.width, f.frame.height,
                                        {f.handleX, f.handleY});
    for (const TStorySheet& s : kStorySheets) {
        SheetRef sheet = LoadImageSheet(s.label, PATH + s.path, 2, 1);
        TLoader::ClearAll();
        sheet->SetMidHandle();
        for (const TSheetFrame& f : s.frames) sheet->SetImage(f.name, f.x, f.y, f.width, f.height);
        ImageSheet.push_back(std::move(sheet));
    }
    std::vector<AudioRef> sounds;
    for (const TIntroSound& s : kSounds) {
        sounds.push_back(s.load(PATH + s.path, s.volume, nullptr));
        TLoader::ClearAll();
    }
    SwishSound = {sounds[0], sounds[1], sounds[2]};
    VoiceSound = {sounds[3], sounds[4], sounds[5]};
    CorvaneSlide = sounds[6];
    CorvaneSound = sounds[7];
    IntroMusic = sounds[8];
    AllSounds = std::make_shared<TList<TAudio>>();
    for (const AudioRef& sound : sounds)
        if (sound) AllSounds->AddLast(sound);
    TemporalSprites = std::make_shared<TList<tENTITY>>();
    return 0;
}

int32_t TIntro::Close()
{
    ResetLayers();
    TemporalSprites->ForEach([](const EntityRef& e) { e->Remove(); });
    TemporalSprites->Clear();
    for (const SheetRef& sheet : ImageSheet) sheet->Remove();
    AllSounds->ForEach([](const AudioRef& sound) { sound->Remove(); });
    AllSounds->Clear();
    IntroFont->Remove();
    IntroFont.reset();
    CorvaneSlide.reset();
    CorvaneSound.reset();
    IntroMusic.reset();
    AllSounds.reset();
    TemporalSprites.reset();
    SwishSound.clear();
    VoiceSound.clear();
    ImageSheet.clear();
    return 0;
}

int32_t TIntro::CreateBorder(int32_t width, int32_t height)
{
    const auto halfW = static_cast<float>(width / 2);
    const auto halfH = static_cast<float>(height / 2);
    const SheetRef& sheet = IntroFont->ImageSheet;
    struct TPiece {
        const char* frame;
        float x, y, rotation;
    };
    const TPiece pieces[] = {
        {"TOP", CENTREX, CENTREY - halfH, 0},
        {"BOTTOM", CENTREX, CENTREY + halfH, 0},
        {"CORNER", CENTREX - halfW, CENTREY - halfH, 0},
        {"CORNER", CENTREX + halfW, CENTREY - halfH, 90},
        {"CORNER", CENTREX + halfW, CENTREY + halfH, 180},
        {"CORNER", CENTREX - halfW, CENTREY + halfH, 270},
    };
    for (const TPiece& p : pieces) {
        SpriteRef sprite = SheetSprite(sheet, sheet->GetFrame(p.frame), BACKGROUNDLAYER, p.x, p.y);
        sprite->ImageRotation(p.rotation);
        TemporalSprites->AddLast(sprite);
    }
    // Pink at its top edge to purple at the bottom, over the lower half of the frame.
    auto gradient = StageShape::LoadGradient(static_cast<float>(width), halfH, static_cast<int32_t>(0xFFFF66FFu),
                                             static_cast<int32_t>(0xFF9D0CC1u));
    gradient->AttachToLayer(BACKGROUNDLAYER);
    gradient->Position(CENTREX, CENTREY + halfH * 0.5f);
    TemporalSprites->AddLast(gradient);
    auto backdrop = Shape::Load("RECTANGLE", static_cast<float>(width), static_cast<float>(height), 0);
    backdrop->Color(255, 102, 255);
    backdrop->AttachToLayer(BACKGROUNDLAYER);
    backdrop->Position(CENTREX, CENTREY);
    TemporalSprites->AddLast(backdrop);
    return 0;
}

int32_t TIntro::Run()
{
    Initialize();
    TRunState run{this};
    FlushInput();
    TGlobalTimer::ResetTiming();
    run.due = TimeAfter(-1);  // step 0 at once
    const TScreenFrame frame{&run, &FrameBegin, nullptr, nullptr};
    RunScreen(frame);
    return 0;
}

int32_t TIntro::RunStep(int32_t step)
{
    switch (step) {
    case 0:
        ResetLayers();
        // Every texture is made before it is first drawn.
        for (int32_t i = 2; i >= 0; --i) ImageSheet[i]->SetReady();
        LogoSheet->SetReady();
        IntroFont->ImageSheet->SetReady();
        return SlideLogo(FirstTime * 1500 + 500);
    case 1:
        FirstTime = 0;
        FlushInput();
        ResetLayers();
        ImageSheet[0]->SetReady();
        IntroMusic->Play(500);
        CreateBorder(1004, 558);
        return 500 + TScreenFader::CreateFadeOut("SIMPLE", 500, 500);
    case 2: return ShowPage(0);
    case 3:
    case 5:
        ResetLayers();
        ImageSheet[(step - 1) / 2]->SetReady();
        return 1000;
    case 4: return ShowPage(1);
    case 6: return ShowPage(2);
    case kFadeStep:
        AllSounds->ForEach([](const AudioRef& sound) { sound->FadeOut(1000, 0); });
        return TScreenFader::CreateFadeIn("SIMPLE", 0, 100, 0);
    default:  // the last step
        tLAYER::RemoveAllEntity();
        Close();
        FlushInput();
        return 0;
    }
}

int32_t TIntro::ResetLayers()
{
    for (int32_t n : {ADDONLAYER, PICTURELAYER, FADERLAYER}) Layer(n)->RemoveAll();
    for (int32_t n : {ADDONLAYER, PICTURELAYER, FADERLAYER}) Layer(n)->Alpha(1.0f);
    return 0;
}

int32_t TIntro::SlideLogo(int32_t delay)
{
    const int32_t t = delay;
    TScreenFader::CreateFadeOut("SIMPLE", t, 500);
    auto backdrop = Shape::Load("RECTANGLE", 1034, 778, 0);
    backdrop->Color(255, 255, 255);
    backdrop->AttachToLayer(PICTURELAYER);
    backdrop->Position(517, 389);
    backdrop->Hide();
    SpriteRef blur = SheetSprite(LogoSheet, LogoSheet->GetFrame("LOGOBLUR"), ADDONLAYER, -256, CENTREY);
    SpriteRef logo = SheetSprite(LogoSheet, LogoSheet->GetFrame("LOGO"), ADDONLAYER, CENTREX, CENTREY);
    logo->Hide();

    backdrop->Fx_AutoShow(t);
    // The blurred logo flies in, overshoots by 40 px, settles and turns sharp.
    blur->Fx_MoveTo(552, CENTREY, 3, 3, 350, t + 1500);
    CorvaneSlide->Play(t + 1600);
    blur->Fx_MoveTo(CENTREX, CENTREY, 3, 3, 50, t + 1850);
    blur->Fx_AutoHide(t + 1900);
    logo->Fx_AutoShow(t + 1900);
    CorvaneSound->Play(t + 2300);
    // ... holds, then flies out to the right while the white fades to black.
    logo->Fx_AutoRemove(t + 5100);
    blur->Fx_AutoShow(t + 5100);
    blur->Fx_MoveTo(1280, CENTREY, 3, 3, 400, t + 5100);
    CorvaneSlide->Play(t + 5200);
    blur->Fx_AutoRemove(t + 5500);
    backdrop->Fx_AlphaFade(0.0f, 1000, t + 5500);
    backdrop->Fx_AutoRemove(t + 6500);
    return t + 6600;
}

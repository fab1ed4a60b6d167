// The start-up's steps, each named as it begins. Parts of the game still to come join at their
// step.
#include "game/shell/startup.h"

#include <algorithm>

#include "engine/assets/audio.h"
#include "engine/assets/loader.h"
#include "engine/assets/pack.h"
#include "engine/graphics/graphics_driver.h"
#include "engine/graphics/pixmap_utils.h"
#include "engine/graphics/stage2d.h"
#include "engine/graphics/startup.h"
#include "engine/platform/app.h"
#include "engine/platform/clock.h"
#include "engine/platform/input.h"
#include "engine/platform/log.h"
#include "engine/platform/signals.h"
#include "engine/platform/text.h"
#include "game/base/asset_queue.h"
#include "game/base/engine_calls.h"
#include "game/base/globals.h"
#include "game/base/program_end.h"
#include "game/base/rand.h"
#include "game/base/resources.h"
#include "game/base/score_config.h"
#include "game/base/settings.h"
#include "game/content/content_tables.h"
#include "game/frontend/highscore/score_client.h"
#include "game/frontend/highscore/score_reply.h"
#include "game/frontend/highscore/score_table.h"
#include "game/frontend/launcher/splash.h"
#include "game/frontend/menus/game_menu.h"
#include "game/play/game_world.h"
#include "game/play/player.h"
#include "game/play/weapons/weapon_kinds.h"
#include "game/shell/app_functions.h"

// Goes with the 54 by 54 cells read at LoadGameFont; adding or removing a character here shifts
// every glyph after it.
const std::string GAME_FONT_CHARSET = "!%()+,-.0123456789:=?ABCDEFGHIJKLMNOPQRSTUVWXYZ'\xA1\xBF\xB4\xA8\xAF<";

namespace {

// A named region of the logo picture in pixels; handle is passed to SetImage as it stands.
struct TLogoFrame {
    const char* name;
    int32_t x, y, width, height;
    std::vector<float> handle;  // empty: the sheet's centre
};

// Video must open first. Without a display the start-up stops with a runtime error that carries
// the reason InitVideo gave.
void StartModules()
{
    std::string why;
    if (!platform::InitVideo(why))
        platform::RuntimeError("no display to open (" + why + ").\nRun it on a virtual display instead: xvfb-run -a ./run.sh");
    InitScoreClient();
    Stage2DStartup();
}

// Settings are declared before the INI is read. The SCREENMODE field is then rewritten with
// whatever ScreenModeSetting gives for the mode just set.
void ReadSettings()
{
    Languages = {"ENGLISH"};
    DeclareSettings();
    ReadINI(SettingsFolder(), SETTINGS_FILE);
    SetScreenMode(GetINIValue("SCREENMODE"));
    SetINIField("SCREENMODE", ScreenModeSetting());
    SetDriver("OPENGL");
    // ScoreTable exists from this step on, before any refresh of it in the main cycle.
    ScoreTable = std::make_shared<TScoreTable>();
}

void RunLauncher()
{
    TSplash().Run();
    // Full-screen mode hides the mouse from here on; windowed mode hides it only around the menus
    // of each pass.
    if (WindowedMode == 0) platform::HideMouse();
}

void LoadGameFont()
{
    GameFont = LoadFont(PATH + "media\\game\\image\\font_glimo.png", 130, GAME_FONT_CHARSET, 54, 54);
    GameFont->SetShadowDistance(2);
}

void OpenGameScreen()
{
    Graphics(1024, 768, 32, 60, 0);
    Stage2D::SetBlend(2);
    Stage2D::SetBlend(3);
    // The wait screen is drawn once the screen opens, so it shows while the later steps run; it
    // needs GameFont and LogoSheet, both made by the steps before.
    DrawPleaseWait();
}

void ApplyLevels()
{
    // Both levels come out as 0 to 9: a stored 10 gives 9, and a stored 1 gives 0.
    SoundLevel = LevelOfSetting(GetINIValue("SOUNDLEVEL"));
    MusicLevel = LevelOfSetting(GetINIValue("MUSICLEVEL"));
}

void ApplyVolumes()
{
    // The master level is set before ApplyLevelVolumes. The save then writes every field the
    // earlier steps changed, the screen mode and a reset name included.
    TAudio::SetVolume(0.999f);
    ApplyLevelVolumes();
    SaveINI();
}

// name is what ReachStep is given as the step begins.
struct TStartupStep {
    const char* name;
    void (*run)();
};

// The order matters. RESOURCES sets CERT_PATH, which ARCHIVE reads, and SCORE CLIENT switches PATH
// to the pack, so GAME FONT and LOGO SHEET read from the pack. Both must come before GAME SCREEN
// draws the wait text, and the game font before MENU FONT copies it.
const TStartupStep kStartup[] = {
    {"MODULES", &StartModules},
    {"TEMPLATES", [] { CreateWeaponTemplates(); }},
    {"RESOURCES", [] { CERT_PATH = ResourcesFolder(); }},
    {"SCORE CLIENT", [] {
         ConfigureScoreClient();
         // From here on, every load built on PATH reads from the pack that the next step adds.
         PATH = "Packed::";
     }},
    {"ARCHIVE", [] {
         const std::string archive = CERT_PATH + ARCHIVE_FILE;
         CheckArchive(archive);
         // CheckArchive runs on the file before it is added as a pack.
         TPack::AddPack(archive);
     }},
    {"ASSET QUEUE", [] { QueueAssets(); }},
    {"SETTINGS", &ReadSettings},
    {"LAUNCHER", &RunLauncher},
    {"GAME FONT", &LoadGameFont},
    {"LOGO SHEET", &BuildLogoSheet},
    {"GAME SCREEN", &OpenGameScreen},
    {"USER NAME", &ApplyUserName},
    {"LEVELS", &ApplyLevels},
    {"VOLUMES", &ApplyVolumes},
    {"DECRYPT", [] { TLoader::DecryptFiles(); }},
    {"GAME WORLD", [] { TGameWorld::New(); }},
    {"CONTENT TABLES", &BuildContentTables},
    {"SEED", [] { SeedRnd(platform::Millisecs()); }},
    {"MENU FONT", [] { TGameMenu::Font = GameFont; }},
    {"PLAYER", [] { Player1 = TPlayer::New(); }},
};

}  // namespace

void ConfigureScoreClient()
{
    // The host and the pass come from the configuration; the path, application name and version
    // are fixed here.
    const TScoreServerConfig config = ReadScoreServerConfig();
    LOGGER_HOST = config.host;
    LOGGER_PATH = "/wqs/";
    LOGGER_APPNAME = "glimo";
    LOGGER_APPVERSION = "1.1.2(87)";
    LOGGER_APPPASS = config.secret;
}

// The length is checked on the name as given, and short-circuits, so ValidateName never sees a
// name of fewer than three characters. ValidateName gets the lower-case form.
bool UserNameAccepted(const std::string& name) { return name.size() >= 3 && ValidateName(platform::Lower(name)) != 0; }

void ApplyUserName()
{
    // The stored name is kept in upper case; that is why UserNameAccepted lowers it before
    // validating.
    FavoriteUsername = platform::Upper(GetINIValue("USERNAME"));
    if (UserNameAccepted(FavoriteUsername)) return;
    SetINIField("USERNAME", "");
    // Read back after the reset, so FavoriteUsername holds whatever the field gives once it is
    // cleared, not the refused name.
    FavoriteUsername = GetINIValue("USERNAME");
}

int32_t LevelOfSetting(const std::string& value)
{
    // Widened to 64 bits before subtracting 1, so the smallest number cannot overflow. For
    // example, "10" gives 9, "0" gives -1 clamped to 0, and "25" gives 24 clamped to 9.
    const int64_t level = int64_t{TextToInt(value)} - 1;
    return static_cast<int32_t>(std::clamp<int64_t>(level, 0, 9));
}

void BuildLogoSheet()
{
    PixmapRef picture = LoadPixmap(PATH + "media\\game\\image\\glimo_logo.png");
    // The blur is made from a copy of the left 192 by 240 region and pasted at x 192 of the same
    // picture. The sheet is built from the picture afterwards, so LOGOBLUR reads the pasted
    // pixels.
    PixmapRef blurred = MotionBlurX(*picture->Window(0, 0, 192, 240)->Copy(), 14);
    PastePixmap(*blurred, 192, 0, picture, 0);
    LogoSheet = LoadImageSheet("LOGOSHEET", picture, 2, 1);
    LogoSheet->SetMidHandle();
    // An empty handle keeps the centre set by SetMidHandle; CORNER and CURSOR give their own.
    const TLogoFrame frames[] = {
        {"LOGO", 0, 0, 192, 240, {}},
        {"LOGOBLUR", 192, 0, blurred->width, blurred->height, {}},
        {"CORNER", 32, 256, 32, 32, {1.0f, 0.0f}},
        {"CURSOR", 0, 256, 32, 32, {0.3f, 0.08f}},
        {"HEARTIMAGE", 128, 256, 64, 64, {}},
        {"CLOCK", 192, 256, 64, 64, {}},
        {"TITLE", 0, 320, 512, 192, {}},
    };
    for (const TLogoFrame& f : frames) LogoSheet->SetImage(f.name, f.x, f.y, f.width, f.height, f.handle);
}

void StartUp()
{
    // A step that throws stops the start-up at once; the signal is checked only after a step has
    // returned.
    for (const TStartupStep& step : kStartup) {
        ReachStep(step.name);
        step.run();
        // A termination signal ends the program here as a close does, before a later step opens
        // the game screen or the intro begins.
        if (platform::TerminationSignalled()) TerminateProgram();
    }
}

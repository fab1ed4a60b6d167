// The golden trace's recorder: while a harness run records, every readable event (steps, state
// changes, sounds, texts on show, printed lines, score-server calls, the launcher's pictures,
// the system pointer, textures made) becomes a line with its scenario time and frame, and every
// primitive the game draws becomes a record of integers that is hashed per frame and folded into
// one line per second of play; so does each picture the launcher's window shows, kept with the
// panels it is made of.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/audio.h"
#include "engine/platform/draw_batch.h"
#include "engine/platform/image.h"
#include "engine/platform/native_window.h"

class tENTITY;
class TGUIMenu;

namespace harness {

// printf into a string, for the trace's lines and messages.
template <class... Values>
std::string Format(const char* format, Values... values)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

// Scenario ms as the trace writes them: seconds with three decimals.
inline std::string Seconds(int32_t ms) { return Format("%d.%03d", ms / 1000, ms % 1000); }

// FNV-1a, eight bytes at a step where it can: the trace's hashes.
inline constexpr uint64_t kHashStart = 14695981039346656037ull;
uint64_t HashBytes(const void* bytes, size_t n, uint64_t h = kHashStart);

// One drawn primitive, rounded: corners to 1/16 px, texture coordinates to 1/65536, the colour
// as the bytes OpenGL gets. Integers only, so that the same picture gives the same bytes in every
// build; no padding, so that its bytes can be hashed and stored as they are.
struct TDrawRecord {
    int32_t layer = 0;   // 1 to 10, 0 outside the layers
    int32_t blend = 0;
    uint32_t owner = 0;  // hash of the owner's name (TTraceRecorder::OwnerName)
    int32_t points = 0;
    std::array<int32_t, 8> xy{};  // the first four points
    std::array<int32_t, 8> uv{};
    uint32_t rgba = 0;  // the first point's colour, red in the high byte
    uint32_t rest = 0;  // hash of the points past the fourth, the other colours, the triangles

    bool operator==(const TDrawRecord&) const = default;
};

// A frame's draws and the names of their owners.
struct TFrameDraws {
    int32_t frame = -1;
    uint64_t hash = 0;
    std::vector<TDrawRecord> records;
};

// What a draws file gives back: the draws of the frames asked for, every frame's hash and the
// owners' names.
struct TDrawsRead {
    std::vector<TFrameDraws> frames;
    std::map<int32_t, uint64_t> hashes;
    std::unordered_map<uint32_t, std::string> names;
};

// Every frame's hash and draws of a run, as kept in a draws file (gzip; written while the run
// goes, read back only to explain a difference).
class TDrawsFile {
public:
    // Frames are written with their records; Finish adds the owners' names.
    static std::unique_ptr<TDrawsFile> Create(const std::string& path);
    ~TDrawsFile();
    void Write(const TFrameDraws& frame);
    void Finish(const std::unordered_map<uint32_t, std::string>& names);

    // Frames first to last of a file written before (none when last < first); false when the
    // file is missing or cut short.
    static bool Read(const std::string& path, int32_t first, int32_t last, TDrawsRead& read);

private:
    void* file_ = nullptr;
};

// The text form of a record, as draw lists show it.
std::string DescribeRecord(const TDrawRecord& record, const std::unordered_map<uint32_t, std::string>& names);

// One picture of the launcher's window: a panel on show, named after what it shows ("page
// MAINMENU", "button START GAME (hover)", "loading bar"), its place and size in the window, its
// colour and a hash of its pixels.
struct TLauncherPicture {
    std::string name;
    int32_t x = 0, y = 0, width = 0, height = 0;
    uint32_t colour = 0;  // 0xFFRRGGBB under the pixels, 0 for none
    uint64_t pixels = 0;  // 0 without a pixmap

    bool operator==(const TLauncherPicture&) const = default;
};

// The launcher's window at one change of what it shows: the change's number from the first,
// scenario ms, page, the hash of the whole window and the panels that make it.
struct TLauncherView {
    int32_t change = 0, ms = 0;
    std::string page;
    uint64_t hash = 0;
    std::vector<TLauncherPicture> pictures;
};

// A pixmap's row and column hashes: where two pixmaps differ, without keeping their pixels.
struct TPixelLines {
    std::vector<uint32_t> rows, columns;
};

// Every change of the launcher's window in a run, and the row and column hashes of every pixmap
// it showed (by pixel hash). Kept as a text list beside the draws file.
struct TLauncherViews {
    std::vector<TLauncherView> views;
    std::map<uint64_t, TPixelLines> lines;

    void Write(const std::string& path) const;
    // False when the file is missing or not such a list.
    bool Read(const std::string& path);
};

class TTraceRecorder {
public:
    // Starts recording; draws go to drawsPath as well when it is not empty.
    explicit TTraceRecorder(const std::string& drawsPath);
    ~TTraceRecorder();
    TTraceRecorder(const TTraceRecorder&) = delete;
    TTraceRecorder& operator=(const TTraceRecorder&) = delete;

    // The stamp of what follows: scenario ms and the frame (flips so far).
    void SetStamp(int32_t ms, int32_t frame);
    // A readable line at the present stamp.
    void Event(std::string_view what);
    // The frame's draws are complete (at its flip): hashed, texts compared with the last frame's.
    void EndFrame();
    // The launcher's window as it shows now (null when closed): a line when its page changed, its
    // picture folded and its panels kept when the picture changed.
    void Launcher(const std::string& page, TGUIMenu* menu);

    // The trace's lines so far, with the draw line of the second under way closed.
    std::vector<std::string> Finish();
    // Every frame's draw hash and scenario ms, in frame order (frames without draws included).
    const std::vector<uint64_t>& FrameHashes() const { return frameHashes_; }
    const std::vector<int32_t>& FrameTimes() const { return frameTimes_; }
    const TLauncherViews& LauncherViews() const { return launcher_; }

private:
    // Hashes folded into one line a second of scenario time, placed before the second's events.
    struct TFold {
        const char* what;
        int32_t second = -1;
        size_t line = 0;
        int32_t count = 0;
        uint64_t hash = 0;
    };

    // A playing channel's volume changes in a second of scenario time, folded into one line.
    struct TVolumeFold {
        int32_t second = -1;
        size_t line = 0;
        std::string stamp;
        int32_t steps = 0;
        float first = 0;
        uint64_t hash = 0;
    };

    struct TShownText {
        const tENTITY* entity;
        std::string text;
        int32_t layer, x, y;
    };

    static void OnDraw(std::span<const platform::TDrawVertex> points, std::span<const int32_t> triangles);
    static void OnAudio(TAudioEvent event, const TAudio* audio, float value, int32_t duration, int32_t delay);
    static void OnPointer(bool shown);
    static void OnTexture(const platform::TImage& image, int32_t frame, const char* magnify, const char* minify);
    void Draw(std::span<const platform::TDrawVertex> points, std::span<const int32_t> triangles);
    void Audio(TAudioEvent event, const TAudio* audio, float value, int32_t duration, int32_t delay);
    void Volume(const TAudio* audio, const std::string& what, float out);
    // The line's start: scenario seconds and frame.
    std::string Stamp() const;
    uint32_t Owner(const tENTITY* entity);
    void Fold(TFold& fold, uint64_t hash);
    void Close(TFold& fold);
    void CompareTexts();
    // The shown panels under gadget, in the order they are drawn, into the view.
    void AddPictures(const platform::TGadget& gadget, const TGUIMenu& menu, TLauncherView& view);

    int32_t ms_ = 0, frame_ = 0;
    std::vector<std::string> lines_;
    TFrameDraws draws_;
    std::vector<uint64_t> frameHashes_;
    std::vector<int32_t> frameTimes_;
    std::unique_ptr<TDrawsFile> file_;
    std::unordered_map<uint32_t, std::string> names_;
    TFold drawsFold_{"draws"}, launcherFold_{"launcher pictures"};
    // The owner of the last primitive, while the same entity draws.
    const tENTITY* lastEntity_ = nullptr;
    uint32_t lastOwner_ = 0;
    std::vector<TShownText> texts_, lastTexts_;
    std::unordered_map<const TAudio*, std::string> sounds_;  // names of the instances loaded
    std::unordered_map<const TAudio*, TVolumeFold> volumes_;
    std::string launcherPage_;
    uint64_t launcherPicture_ = 0;
    TLauncherViews launcher_;
};

}  // namespace harness

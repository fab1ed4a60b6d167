// The trace recorder: the draw, audio, pointer and texture observers, the records and their
// hashes, the texts on show, the draws file that keeps every frame's records and the launcher's
// list that keeps every picture of its window, for explaining a difference.
#include "support/trace_recorder.h"

#include <zlib.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <type_traits>

#include "engine/assets/gui_menu.h"
#include "engine/assets/sound_data.h"
#include "engine/graphics/image_sheet.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/shape.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/stage2d.h"
#include "engine/graphics/text.h"
#include "engine/graphics/tile.h"
#include "engine/platform/input.h"

namespace harness {
namespace {

// Frame hashes and the draws file both use a record's raw bytes, so the record must have no
// padding bytes: equal records then always give equal bytes and equal hashes.
static_assert(std::has_unique_object_representations_v<TDrawRecord>, "records are hashed and stored as bytes");

// The recorder that the static observer callbacks forward to. The constructor sets it before
// installing the observers, and the destructor removes the observers before clearing it, because
// the callbacks use it without checking for null.
TTraceRecorder* g_recorder = nullptr;

// Folds a value's raw bytes into a running hash. It is meant for plain values such as int32_t and
// uint32_t, which have no padding.
template <class T>
uint64_t Mix(uint64_t h, T value)
{
    return HashBytes(&value, sizeof value, h);
}

// Rounds a coordinate to the nearest sixteenth, so float noise smaller than 1/32 leaves a record
// unchanged. For example, 10.03 × 16 = 160.48, which gives 160.
int32_t Sixteenths(float v) { return static_cast<int32_t>(std::lround(static_cast<double>(v) * 16.0)); }
// Texture coordinates are kept in units of 1/65536, so 0.5 becomes 32768.
int32_t TexelUnits(float v) { return static_cast<int32_t>(std::lround(static_cast<double>(v) * 65536.0)); }
// Vertex colours are bytes over 255 (as OpenGL takes them): back to the bytes.
uint32_t ColourBytes(const std::array<float, 4>& c)
{
    // The channels are shifted in one byte at a time, so the first channel (red) ends up in the
    // top byte.
    uint32_t rgba = 0;
    // Clamping keeps out-of-range floats from wrapping round. For example, {1, 0, 0.5, 1} gives
    // 255, 0, 128 (0.5 × 255 + 0.5 rounds down to 128) and 255, which is 0xFF0080FF.
    for (float channel : c) rgba = rgba << 8 | static_cast<uint32_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
    return rgba;
}

// A text as one line: line breaks shown as "|".
std::string OneLine(std::string_view text)
{
    // Keeps names and trace lines to one line each, so the list stays one event per line.
    std::string line(text);
    // Each of \r and \n is replaced on its own, so "\r\n" becomes "||".
    std::replace(line.begin(), line.end(), '\r', '|');
    std::replace(line.begin(), line.end(), '\n', '|');
    return line;
}

// A sheet's frame as "LABEL:FRAME", or "LABEL#n" for a frame without a name, piece by piece.
template <class Piece>
void SheetFrame(const SheetRef& sheet, const TFrameArray& frames, float frame, Piece piece)
{
    // The label always comes first. A sprite with no frames is shown as "LABEL:-".
    piece(sheet->Label);
    if (frames.empty()) return piece(":-");
    const int32_t shown = ShownFrameIndex(frame, static_cast<int32_t>(frames.size()));
    // The shown index picks the frame's data. A null entry, or one with an empty name, falls
    // through to the "#n" form.
    const FrameRef& data = frames[static_cast<size_t>(shown)];
    // Comma expression: both pieces are handed over before the function returns.
    if (data && !data->Name.empty()) return piece(":"), piece(data->Name);
    char index[16];
    std::snprintf(index, sizeof index, "#%d", shown);
    piece(index);
}

// A bare image is named by its size, or "image -" when there is none.
template <class Piece>
void ImageName(const platform::ImageRef& image, Piece piece)
{
    char size[48] = "image -";
    if (image) std::snprintf(size, sizeof size, "image %dx%d", image->width, image->height);
    piece(size);
}

// What a primitive belongs to, as draw lists name it, handed over piece by piece: hashed for
// every entity drawn, put together as text only the first time.
template <class Piece>
void OwnerName(const tENTITY* entity, Piece piece)
{
    // A null entity is what Draw passes for layer 0, meaning primitives drawn outside any entity.
    if (!entity) return piece("direct");
    // The casts are tried in order and the first match names the owner. Anything unmatched becomes
    // "entity".
    if (const auto* text = dynamic_cast<const TText*>(entity)) return piece("text \""), piece(text->Text), piece("\"");
    if (const auto* sprite = dynamic_cast<const tSpriteClass*>(entity)) {
        piece("sprite ");
        if (sprite->ImageSheet) return SheetFrame(sprite->ImageSheet, sprite->ImageFrames, sprite->_Frame, piece);
        return ImageName(sprite->_Img, piece);
    }
    if (const auto* tile = dynamic_cast<const tTileClass*>(entity)) {
        piece("tile ");
        if (tile->ImageSheet) return SheetFrame(tile->ImageSheet, tile->ImageFrames, tile->_Frame, piece);
        return ImageName(tile->_Img, piece);
    }
    // A shape is named by its _Type.
    if (const auto* shape = dynamic_cast<const tShapeClass*>(entity)) return piece("shape "), piece(shape->_Type);
    piece("entity");
}

// A sheet as a texture's label names it: its label and the file its picture came from.
std::string SheetName(const TImageSheet& sheet)
{
    // Keeps only the file name after the last slash or backslash. With no separator, find_last_of
    // gives npos and npos + 1 wraps to 0, so the whole source is kept. For example, "gfx/menu.png"
    // gives "LABEL menu.png".
    return sheet.Source.empty() ? sheet.Label : sheet.Label + " " + sheet.Source.substr(sheet.Source.find_last_of("\\/") + 1);
}

// What a texture was made for: the sheet that holds the image, or the tile whose own image it is
// (with the sheet's frame it shows), else the image's size; the frame too for an image of several.
std::string TextureName(const platform::TImage& image, int32_t frame)
{
    // Starts from the size and is overwritten by each later match. Because the tile scan runs
    // second, a tile owning the image wins over the sheet that holds it.
    std::string name = Format("image %dx%d", image.width, image.height);
    TImageSheet::Sheets.ForEach([&](const SheetRef& sheet) {
        if (sheet->Image.get() == &image) name = SheetName(*sheet);
    });
    tTHING::THINGS.ForEach([&](const ThingRef& thing) {
        const auto* tile = dynamic_cast<const tTileClass*>(thing.get());
        if (!tile || tile->_Img.get() != &image || !tile->ImageSheet) return;
        name = "tile " + SheetName(*tile->ImageSheet);
        const auto shown = static_cast<size_t>(frame);
        // A frame past the tile's frame list gives no data, so no frame name is added.
        const FrameRef data = shown < tile->ImageFrames.size() ? tile->ImageFrames[shown] : nullptr;
        // A frame name that only repeats the sheet's label is not appended.
        if (data && !data->Name.empty() && data->Name != tile->ImageSheet->Label) name += ":" + data->Name;
    });
    // " #frame" is added only for images with several frames, so single-frame textures keep stable
    // names.
    return image.FrameCount() > 1 ? name + Format(" #%d", frame) : name;
}

// The file name of the instance's sound without its folder and extension.
std::string SoundName(const TAudio& audio)
{
    // When no data is registered for the sound, the sound's own text stands in; with no sound at
    // all the name is "none".
    const auto data = audio.Sound ? TSoundData::FindData(audio.Sound) : nullptr;
    if (!data) return audio.Sound ? audio.Sound->Text() : std::string("none");
    // Only '/' is treated as a folder separator. Everything from the first '.' is cut, so
    // "sfx/door.open.wav" becomes "door".
    std::string name = data->URL.substr(data->URL.find_last_of('/') + 1);
    return name.substr(0, name.find('.'));
}

// A panel of the launcher's window by what it shows: the page's picture, a button (and which of
// its three pictures), the loading bar.
std::string PictureName(const platform::TGadget& panel, const TGUIMenu& menu, const std::string& page)
{
    // Panels are matched by address against the menu's page panel, bar panel and the buttons'
    // panels.
    if (&panel == menu.Panel.get()) return "page " + page;
    if (&panel == menu.BarPanel.get()) return "loading bar";
    for (const GUITabberRef& tabber : menu.Tabbers)
        for (const GUIButtonRef& button : tabber->ButtonList) {
            if (button->Panel.get() != &panel) continue;
            // Leading spaces of the button label are dropped; a label of only spaces becomes
            // empty.
            const size_t start = button->Label.find_first_not_of(' ');
            const std::string label = start == std::string::npos ? "" : button->Label.substr(start);
            // Hover is checked before pushed. A button whose current picture is neither, or null,
            // is named without a state.
            if (button->CurrentPixmap && button->CurrentPixmap == button->OverlayPixmap) return "button " + label + " (hover)";
            if (button->CurrentPixmap && button->CurrentPixmap == button->PushedPixmap) return "button " + label + " (pushed)";
            return "button " + label;
        }
    return "panel";
}

// FNV-1a over the pixels, row by row.
uint64_t PictureHash(const TPixmap& pixmap)
{
    // Only width × bytes-per-pixel bytes of each row are hashed, so bytes after a row's last pixel
    // never count.
    const auto rowBytes = static_cast<size_t>(pixmap.width) * static_cast<size_t>(BytesPerPixel(pixmap.format));
    uint64_t h = kHashStart;
    for (int32_t y = 0; y < pixmap.height; ++y) h = HashBytes(pixmap.Row(y), rowBytes, h);
    return h;
}

// Each row's hash and each column's, folded to 32 bits.
TPixelLines PixelLines(const TPixmap& pixmap)
{
    // Used to find where two pictures differ: a changed pixel changes one row hash and one column
    // hash.
    const auto bytes = static_cast<size_t>(BytesPerPixel(pixmap.format));
    TPixelLines lines;
    std::vector<uint64_t> columns(static_cast<size_t>(pixmap.width), kHashStart);
    for (int32_t y = 0; y < pixmap.height; ++y) {
        // Each row is hashed on its own, without chaining from the row above.
        const uint64_t row = HashBytes(pixmap.Row(y), columns.size() * bytes);
        lines.rows.push_back(static_cast<uint32_t>(row ^ row >> 32));
        // Each column hash takes in one pixel per row, from top to bottom.
        for (size_t x = 0; x < columns.size(); ++x) columns[x] = HashBytes(pixmap.Row(y) + x * bytes, bytes, columns[x]);
    }
    // Each column hash is folded to 32 bits, like the row hashes, by XORing its high half into its
    // low half.
    for (uint64_t column : columns) lines.columns.push_back(static_cast<uint32_t>(column ^ column >> 32));
    return lines;
}

}  // namespace

// Works like FNV-1a with the 64-bit FNV prime, but takes eight bytes at a time as one word and
// only the tail byte by byte. Its values therefore differ from byte-wise FNV-1a.
uint64_t HashBytes(const void* bytes, size_t n, uint64_t h)
{
    const auto* p = static_cast<const uint8_t*>(bytes);
    for (; n >= 8; n -= 8, p += 8) {
        uint64_t word;
        // memcpy reads the word without needing p to be aligned.
        std::memcpy(&word, p, 8);
        h = (h ^ word) * 1099511628211ull;
    }
    for (; n > 0; --n, ++p) h = (h ^ *p) * 1099511628211ull;
    return h;
}

// ---- the draws file

std::unique_ptr<TDrawsFile> TDrawsFile::Create(const std::string& path)
{
    // gzip output at compression level 1, which favours speed because every frame's records are
    // written.
    gzFile file = gzopen(path.c_str(), "wb1");
    // If the file cannot be opened, the caller gets nullptr and no frames are written.
    if (!file) return nullptr;
    auto draws = std::unique_ptr<TDrawsFile>(new TDrawsFile);
    draws->file_ = file;
    return draws;
}

TDrawsFile::~TDrawsFile()
{
    // Finish closes the file and clears file_, so the destructor closes it only when Finish was
    // never called.
    if (file_) gzclose(static_cast<gzFile>(file_));
}

namespace {

template <class T>
void Put(gzFile file, const T& value)
{
    // Writes the value's native bytes; Read relies on the same layout.
    gzwrite(file, &value, sizeof value);
}

template <class T>
bool Get(gzFile file, T& value)
{
    // True only when the whole value could be read, so a truncated file stops reading cleanly.
    return gzread(file, &value, sizeof value) == static_cast<int>(sizeof value);
}

}  // namespace

// Each frame is stored as its frame number, its hash, a record count, and then the records as raw
// bytes. Read follows this exact order.
void TDrawsFile::Write(const TFrameDraws& frame)
{
    const auto file = static_cast<gzFile>(file_);
    Put(file, frame.frame);
    Put(file, frame.hash);
    Put(file, static_cast<uint32_t>(frame.records.size()));
    gzwrite(file, frame.records.data(), static_cast<unsigned>(frame.records.size() * sizeof(TDrawRecord)));
}

void TDrawsFile::Finish(const std::unordered_map<uint32_t, std::string>& names)
{
    const auto file = static_cast<gzFile>(file_);
    // -1 stands where a frame number would be, marking for Read that the names table follows.
    Put(file, int32_t{-1});
    Put(file, static_cast<uint32_t>(names.size()));
    // Each name is stored as its hash, its length, and then its bytes, with no terminator.
    for (const auto& [hash, name] : names) {
        Put(file, hash);
        Put(file, static_cast<uint32_t>(name.size()));
        gzwrite(file, name.data(), static_cast<unsigned>(name.size()));
    }
    // Closes the stream and clears file_. Nothing is written after this.
    gzclose(file);
    file_ = nullptr;
}

// Hashes are collected for every frame, but records only for frames from first to last inclusive.
// The result is true only if the closing names table was read whole, so a file that ends early
// gives false and keeps whatever frames were read.
bool TDrawsFile::Read(const std::string& path, int32_t first, int32_t last, TDrawsRead& read)
{
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) return false;
    // zlib takes a buffer size only before the first read, so this must come right after gzopen.
    gzbuffer(file, 1 << 20);
    bool complete = false;
    // The loop ends on the end-of-names marker, a short read, or a failed seek. Only the marker
    // path can set complete.
    for (int32_t frame = 0; Get(file, frame);) {
        if (frame == -1) {
            uint32_t count = 0;
            complete = Get(file, count);
            for (uint32_t i = 0; complete && i < count; ++i) {
                uint32_t hash = 0, size = 0;
                complete = Get(file, hash) && Get(file, size);
                std::string name(size, '\0');
                complete = complete && gzread(file, name.data(), size) == static_cast<int>(size);
                read.names[hash] = name;
            }
            break;
        }
        uint64_t hash = 0;
        uint32_t count = 0;
        if (!Get(file, hash) || !Get(file, count)) break;
        read.hashes[frame] = hash;
        // The records' byte count is needed both for skipping and for reading them.
        const auto bytes = static_cast<unsigned>(count * sizeof(TDrawRecord));
        if (frame < first || frame > last) {
            // Frames outside the range are skipped without being kept, but their hash is already
            // stored.
            if (gzseek(file, static_cast<z_off_t>(bytes), SEEK_CUR) < 0) break;
            continue;
        }
        TFrameDraws& draws = read.frames.emplace_back();
        draws.frame = frame;
        draws.hash = hash;
        draws.records.resize(count);
        if (gzread(file, draws.records.data(), bytes) != static_cast<int>(bytes)) break;
    }
    gzclose(file);
    return complete;
}

std::string DescribeRecord(const TDrawRecord& r, const std::unordered_map<uint32_t, std::string>& names)
{
    const auto name = names.find(r.owner);
    // The owner is shown by name when the table has it, otherwise as its 32-bit hash in hex.
    std::string text = Format("L%d b%d ", r.layer, r.blend) + (name != names.end() ? name->second : Format("owner %08x", r.owner));
    text += Format(" rgba %08x", r.rgba);
    // Undoes the fixed-point scaling, so xy 160 is printed as 10.0000 and uv 32768 as 0.50000. At
    // most the four stored points are printed.
    for (int32_t k = 0; k < std::min(r.points, 4); ++k)
        text += Format(" (%.4f,%.4f uv %.5f,%.5f)", r.xy[2 * k] / 16.0, r.xy[2 * k + 1] / 16.0, r.uv[2 * k] / 65536.0, r.uv[2 * k + 1] / 65536.0);
    // Extra points and differing colours or triangles survive only as the rest hash, so they are
    // summarized by the count beyond four and that hash.
    if (r.points > 4 || r.rest != 0) text += Format(" +%d points rest %08x", std::max(r.points - 4, 0), r.rest);
    return text;
}

// ---- the launcher's list

void TLauncherViews::Write(const std::string& path) const
{
    // Writes three kinds of line: a window line per change, indented picture lines under it, and
    // then one line of row and column hashes per distinct picture. Read parses exactly these
    // shapes.
    std::ofstream out(path);
    for (const TLauncherView& view : views) {
        // Read reads the time back as "%d.%d" and rebuilds ms as seconds × 1000 + millis.
        out << Format("change %d at ", view.change) << Seconds(view.ms) << " s page " << view.page << Format(" window %016" PRIx64 "\n", view.hash);
        for (const TLauncherPicture& p : view.pictures)
            out << Format("  (%d,%d) %dx%d colour %08x pixels %016" PRIx64 " ", p.x, p.y, p.width, p.height, p.colour, p.pixels) << p.name << "\n";
    }
    for (const auto& [hash, pixels] : lines) {
        out << Format("pixels %016" PRIx64 " rows", hash);
        for (uint32_t row : pixels.rows) out << Format(" %08x", row);
        out << " columns";
        for (uint32_t column : pixels.columns) out << Format(" %08x", column);
        out << "\n";
    }
}

// Any line that matches none of the three shapes makes this return false at once. Views read up to
// then are kept.
bool TLauncherViews::Read(const std::string& path)
{
    std::ifstream in(path);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        TLauncherView view;
        TLauncherPicture p;
        int32_t seconds = 0, millis = 0, used = 0;
        uint64_t hash = 0;
        // %63s takes one word of at most 63 characters, so a page name must not contain spaces.
        char page[64];
        // All five fields must match for a window line.
        if (std::sscanf(line.c_str(), "change %d at %d.%d s page %63s window %" SCNx64, &view.change, &seconds, &millis, page, &view.hash) == 5) {
            // Rebuilds milliseconds from the "seconds.millis" text.
            view.ms = seconds * 1000 + millis;
            view.page = page;
            views.push_back(std::move(view));
        } else if (!views.empty() && std::sscanf(line.c_str(), "  (%d,%d) %dx%d colour %x pixels %" SCNx64 " %n", &p.x, &p.y, &p.width, &p.height,
                                                 &p.colour, &p.pixels, &used) == 6 && used > 0) {
            // %n stores how many characters were matched. Its count is not part of sscanf's return
            // value, and it stays 0 if matching stopped before it. The rest of the line, spaces
            // included, is the picture name.
            p.name = line.substr(static_cast<size_t>(used));
            views.back().pictures.push_back(std::move(p));
        } else if (std::sscanf(line.c_str(), "pixels %" SCNx64 " rows%n", &hash, &used) == 1 && used > 0) {
            // The words after "rows" are hex row hashes up to the word "columns", and column
            // hashes after it.
            std::istringstream words(line.substr(static_cast<size_t>(used)));
            TPixelLines& pixels = lines[hash];
            std::vector<uint32_t>* into = &pixels.rows;
            for (std::string word; words >> word;) {
                if (word == "columns") into = &pixels.columns;
                else into->push_back(static_cast<uint32_t>(std::strtoul(word.c_str(), nullptr, 16)));
            }
        } else {
            return false;
        }
    }
    return true;
}

// ---- the recorder

TTraceRecorder::TTraceRecorder(const std::string& drawsPath)
{
    // With an empty path, records and hashes are kept only in memory.
    if (!drawsPath.empty()) file_ = TDrawsFile::Create(drawsPath);
    // Set before the observers are installed, so the first callback already finds the recorder.
    g_recorder = this;
    platform::SetDrawObserver(&OnDraw);
    TAudio::Observer = &OnAudio;
    platform::SetPointerObserver(&OnPointer);
    platform::SetTextureObserver(&OnTexture);
}

TTraceRecorder::~TTraceRecorder()
{
    // Observers are removed before g_recorder is cleared, so no callback can reach a null
    // recorder.
    platform::SetDrawObserver(nullptr);
    TAudio::Observer = nullptr;
    platform::SetPointerObserver(nullptr);
    platform::SetTextureObserver(nullptr);
    g_recorder = nullptr;
}

// Static callbacks for the platform and audio observers. Each forwards to the live recorder.
void TTraceRecorder::OnDraw(std::span<const platform::TDrawVertex> points, std::span<const int32_t> triangles)
{
    g_recorder->Draw(points, triangles);
}

void TTraceRecorder::OnAudio(TAudioEvent event, const TAudio* audio, float value, int32_t duration, int32_t delay)
{
    g_recorder->Audio(event, audio, value, duration, delay);
}

void TTraceRecorder::OnPointer(bool shown) { g_recorder->Event(shown ? "pointer shown" : "pointer hidden"); }

void TTraceRecorder::OnTexture(const platform::TImage& image, int32_t frame, const char* magnify, const char* minify)
{
    g_recorder->Event("texture " + TextureName(image, frame) + " magnify " + magnify + " minify " + minify);
}

// Sets the time and frame number used by later events and by EndFrame; it must be called before
// each frame is drawn.
void TTraceRecorder::SetStamp(int32_t ms, int32_t frame)
{
    ms_ = ms;
    frame_ = frame;
}

std::string TTraceRecorder::Stamp() const { return Seconds(ms_) + " f" + std::to_string(frame_) + " "; }

// Every trace line starts with the stamp of the current time and frame.
void TTraceRecorder::Event(std::string_view what) { lines_.push_back(Stamp() + std::string(what)); }

uint32_t TTraceRecorder::Owner(const tENTITY* entity)
{
    // Consecutive primitives from the same entity reuse its owner id. The check for no records yet
    // forces a fresh lookup on each frame's first draw, so texts are found again every frame.
    if (entity == lastEntity_ && !draws_.records.empty()) return lastOwner_;
    lastEntity_ = entity;
    uint64_t h = kHashStart;
    // Hashes the name piece by piece, without building it as a string.
    OwnerName(entity, [&h](std::string_view piece) { h = HashBytes(piece.data(), piece.size(), h); });
    lastOwner_ = static_cast<uint32_t>(h ^ h >> 32);
    // The readable name is built only the first time its id is seen.
    if (!names_.contains(lastOwner_)) {
        std::string name;
        OwnerName(entity, [&name](std::string_view piece) { name += piece; });
        names_.emplace(lastOwner_, OneLine(name));
    }
    // A text is noted each time its owner is looked up, at its layer and its rounded position, for
    // CompareTexts.
    if (const auto* text = dynamic_cast<const TText*>(entity))
        texts_.push_back({entity, text->Text, tLAYER::gLayerDrawn, static_cast<int32_t>(std::lround(text->_X)),
                          static_cast<int32_t>(std::lround(text->_Y))});
    return lastOwner_;
}

void TTraceRecorder::Draw(std::span<const platform::TDrawVertex> points, std::span<const int32_t> triangles)
{
    TDrawRecord r;
    r.layer = tLAYER::gLayerDrawn;
    r.blend = Stage2D::_Blend_;
    // Draws on layer 0 are owned by no entity, which names them "direct".
    r.owner = Owner(r.layer != 0 ? tLAYER::gEntityDrawn : nullptr);
    r.points = static_cast<int32_t>(points.size());
    // What four corners and one colour do not hold.
    uint64_t rest = kHashStart;
    for (size_t k = 0; k < points.size(); ++k) {
        const platform::TDrawVertex& p = points[k];
        const int32_t at[4] = {Sixteenths(p.x), Sixteenths(p.y), TexelUnits(p.u), TexelUnits(p.v)};
        // The first four points are kept exactly. Points after that only feed the rest hash.
        if (k < 4) {
            r.xy[2 * k] = at[0], r.xy[2 * k + 1] = at[1];
            r.uv[2 * k] = at[2], r.uv[2 * k + 1] = at[3];
        } else {
            rest = HashBytes(at, sizeof at, rest);
        }
        const uint32_t colour = ColourBytes(p.colour);
        // The first vertex gives the record's colour. Any vertex with another colour is hashed
        // together with its index, so the same colours on swapped vertices still hash differently.
        if (k == 0) r.rgba = colour;
        else if (colour != r.rgba) rest = Mix(Mix(rest, static_cast<uint32_t>(k)), colour);
    }
    // The triangle indices are hashed too, so a different index list changes the record.
    if (!triangles.empty()) rest = HashBytes(triangles.data(), triangles.size_bytes(), rest);
    // rest is 0 when nothing went into it: four or fewer points, one colour and no indices. For
    // example, a one-colour quad has rest 0 and prints no "+points".
    r.rest = rest == kHashStart ? 0 : static_cast<uint32_t>(rest ^ rest >> 32);
    draws_.records.push_back(r);
}

void TTraceRecorder::EndFrame()
{
    draws_.frame = frame_;
    // The frame hash covers every record's bytes in draw order, so a reordering alone changes it.
    draws_.hash = HashBytes(draws_.records.data(), draws_.records.size() * sizeof(TDrawRecord));
    if (file_) file_->Write(draws_);
    // Hashes and times are indexed by frame number. Frames that never ended keep 0 in both.
    frameHashes_.resize(static_cast<size_t>(frame_) + 1, 0);
    frameHashes_[static_cast<size_t>(frame_)] = draws_.hash;
    frameTimes_.resize(frameHashes_.size(), 0);
    frameTimes_[static_cast<size_t>(frame_)] = ms_;
    Fold(drawsFold_, draws_.hash);
    CompareTexts();
    draws_.records.clear();
    // Clears the owner cache for the next frame.
    lastEntity_ = nullptr;
}

// Keeps one trace line per second of ms_: when the second changes, the previous line is closed and
// a new line with fold.what is started. For example, frames at 900, 950 and 1010 ms give a count
// of 2 for second 0, and a new line starts at 1010.
void TTraceRecorder::Fold(TFold& fold, uint64_t hash)
{
    if (ms_ / 1000 != fold.second) {
        Close(fold);
        fold.second = ms_ / 1000;
        // fold.line indexes lines_, which only grows until Finish.
        fold.line = lines_.size();
        Event(fold.what);
        fold.count = 0;
        fold.hash = kHashStart;
    }
    fold.hash = Mix(fold.hash, hash);
    ++fold.count;
}

void TTraceRecorder::Close(TFold& fold)
{
    // A negative second means no line is open. Otherwise the count and the hash are appended to
    // that line's text.
    if (fold.second >= 0) lines_[fold.line] += Format(" %d %016" PRIx64, fold.count, fold.hash);
    // Set to -1 so that closing twice does not append twice.
    fold.second = -1;
}

void TTraceRecorder::CompareTexts()
{
    const auto quoted = [](const std::string& text) { return "\"" + OneLine(text) + "\""; };
    // Texts are matched by entity. With sameText set, the text must also be the same, which marks
    // it as unchanged.
    const auto find = [](const std::vector<TShownText>& in, const TShownText& text, bool sameText) {
        return std::find_if(in.begin(), in.end(), [&](const TShownText& t) { return t.entity == text.entity && (!sameText || t.text == text.text); });
    };
    for (const TShownText& before : lastTexts_) {
        if (find(texts_, before, true) != texts_.end()) continue;
        const auto now = find(texts_, before, false);
        // An entity that disappeared is logged with "-" at its old layer. An entity whose text
        // changed is logged with "~", showing the old text, the new text and the new layer.
        if (now == texts_.end()) Event(Format("text - L%d ", before.layer) + quoted(before.text));
        else Event(Format("text ~ L%d ", now->layer) + quoted(before.text) + " -> " + quoted(now->text));
    }
    // Entities not shown in the previous frame are logged with "+" and their position.
    for (const TShownText& shown : texts_)
        if (find(lastTexts_, shown, false) == lastTexts_.end())
            Event(Format("text + L%d ", shown.layer) + quoted(shown.text) + Format(" at %d,%d", shown.x, shown.y));
    // This frame's texts become the ones the next frame is compared against.
    lastTexts_.swap(texts_);
    texts_.clear();
}

void TTraceRecorder::Launcher(const std::string& page, TGUIMenu* menu)
{
    // Only a change of page is logged; an empty page is logged as "closed".
    if (page != launcherPage_) Event("launcher page " + (page.empty() ? std::string("closed") : page));
    launcherPage_ = page;
    // Without a menu, the hash is 0.
    const uint64_t hash = menu ? PictureHash(menu->Window->Picture()) : 0;
    // A picture identical to the last one adds nothing, even if the page changed.
    if (hash == launcherPicture_) return;
    launcherPicture_ = hash;
    // Closing updates the stored hash but records no view.
    if (page.empty()) return;
    Fold(launcherFold_, hash);
    TLauncherView& view = launcher_.views.emplace_back();
    // A view's change number is its index in the list.
    view = {static_cast<int32_t>(launcher_.views.size()) - 1, ms_, page, hash, {}};
    AddPictures(*menu->Window, *menu, view);
}

// Visits visible gadgets depth-first, parent before children. A hidden gadget's whole subtree is
// skipped, because the continue comes before the recursion.
void TTraceRecorder::AddPictures(const platform::TGadget& gadget, const TGUIMenu& menu, TLauncherView& view)
{
    for (const platform::GadgetRef& child : gadget.Children()) {
        if (!child->Visible()) continue;
        TLauncherPicture& picture = view.pictures.emplace_back();
        picture.name = PictureName(*child, menu, view.page);
        child->WindowOrigin(picture.x, picture.y);
        picture.width = child->Width();
        picture.height = child->Height();
        // The top byte is forced on for any set colour, so black (0xFF000000) differs from 0,
        // which means no colour.
        picture.colour = child->HasColor() ? 0xFF000000u | child->Color() : 0;
        const auto* panel = dynamic_cast<const platform::TPanel*>(child.get());
        if (panel && panel->Pixmap()) {
            picture.pixels = PictureHash(*panel->Pixmap());
            // Row and column lines are worked out once per distinct picture hash.
            if (!launcher_.lines.contains(picture.pixels)) launcher_.lines[picture.pixels] = PixelLines(*panel->Pixmap());
        }
        AddPictures(*child, menu, view);
    }
}

void TTraceRecorder::Audio(TAudioEvent event, const TAudio* audio, float value, int32_t duration, int32_t delay)
{
    // Events without an instance are global settings and are logged directly.
    if (!audio) {
        switch (event) {
        case TAudioEvent::PAUSEALL: return Event("audio pause all");
        case TAudioEvent::RESUMEALL: return Event("audio resume all");
        case TAudioEvent::MASTER: return Event(Format("audio master %.3f", value));
        case TAudioEvent::FORCEDMASTER: return Event(Format("audio master forced %.3f", value));
        case TAudioEvent::SOUNDLEVEL: return Event(Format("audio sound level %.3f", value));
        case TAudioEvent::MUSICLEVEL: return Event(Format("audio music level %.3f", value));
        case TAudioEvent::FREELEVEL: return Event(Format("audio free channel level %.3f", value));
        default: return;
        }
    }
    // A new instance may take a released one's address: nothing of the old one carries over.
    if (event == TAudioEvent::LOAD) {
        // A load renames the instance and drops any open volume line it had.
        sounds_[audio] = SoundName(*audio);
        volumes_.erase(audio);
    }
    auto named = sounds_.find(audio);
    // Instances first seen through an event other than a load are named on demand.
    if (named == sounds_.end()) named = sounds_.emplace(audio, SoundName(*audio)).first;
    const std::string what = (audio->Flags != 0 ? "music " : "sound ") + named->second;
    // A paused channel does not count as playing.
    const bool playing = audio->Channel && audio->Channel->Playing() && !audio->Channel->Paused();
    const bool scheduled = audio->FadeList && !audio->FadeList->IsEmpty();
    const auto out = [](const platform::ChannelRef& channel) {
        return channel ? Format(" out %.3f rate %.3f", channel->Volume(), channel->Rate()) : std::string(" no channel");
    };
    // Loads show in the printed lines, plays and resumes without a delay as the start they lead to.
    switch (event) {
    case TAudioEvent::RELEASE:
        // An instance with no sound is released without a log line. Its name is always dropped, so
        // a later instance at the same address is renamed.
        if (audio->Sound) Event(what + " release");
        sounds_.erase(named);
        return;
    case TAudioEvent::PLAY:
        // Plays without a delay are not logged, because the STARTED line they lead to shows them.
        if (delay != 0) Event(what + Format(" play delay %d", delay));
        return;
    case TAudioEvent::FREEPLAY:
        if (delay != 0) Event(what + Format(" free play delay %d", delay));
        return;
    case TAudioEvent::RESUME:
        if (delay != 0) Event(what + Format(" resume delay %d", delay));
        return;
    // A fade, stop or reset of a silent instance with nothing scheduled changes nothing heard.
    case TAudioEvent::FADE:
        if (playing || scheduled) Event(what + Format(" fade to %.3f over %d ms delay %d", value, duration, delay));
        return;
    case TAudioEvent::STARTED: return Event(what + Format(" start vol %.3f", value) + out(audio->Channel));
    case TAudioEvent::RESUMED: return Event(what + Format(" resumed vol %.3f", value) + out(audio->Channel));
    case TAudioEvent::FREESTARTED: return Event(what + " free start" + out(TAudio::FreeChannel));
    case TAudioEvent::PAUSE:
        if (playing) Event(what + " pause");
        return;
    case TAudioEvent::STOP:
        if (playing || scheduled) Event(what + " stop");
        return;
    case TAudioEvent::RESET:
        // A reset is logged only if something was scheduled or the volume had moved from its
        // initial value.
        if (scheduled || audio->Volume != audio->InitialVolume) Event(what + Format(" reset vol %.3f", value));
        return;
    // A paused or silent channel's volume and rate show in the line of its next start or resume.
    case TAudioEvent::VOLUME:
        // Volume changes go through Volume, which folds them into one line per second.
        if (playing && ClampLevel(value) != audio->Channel->Volume()) Volume(audio, what, ClampLevel(value));
        return;
    case TAudioEvent::RATE:
        if (playing && value != audio->Channel->Rate()) Event(what + Format(" rate %.3f", value));
        return;
    default: return;
    }
}

// The changes in a second: the first and last volume, their count and a hash of them all.
void TTraceRecorder::Volume(const TAudio* audio, const std::string& what, float out)
{
    // The fold is per instance. The first change in a new second starts it again and reserves an
    // empty line, which later changes in that second rewrite in place under the first change's
    // stamp.
    TVolumeFold& fold = volumes_[audio];
    if (ms_ / 1000 != fold.second) {
        fold = {ms_ / 1000, lines_.size(), Stamp(), 0, out, kHashStart};
        lines_.emplace_back();
    }
    // Volumes are hashed in thousandths, so 0.4 is hashed as 400.
    fold.hash = Mix(fold.hash, static_cast<int32_t>(std::lround(static_cast<double>(out) * 1000.0)));
    ++fold.steps;
    lines_[fold.line] = fold.stamp + what + Format(" out %.3f", fold.first);
    // For example, 0.5, 0.4 and 0.3 within one second give "out 0.500 to 0.300 in 3 steps" and the
    // hash.
    if (fold.steps > 1) lines_[fold.line] += Format(" to %.3f in %d steps %08x", out, fold.steps, static_cast<uint32_t>(fold.hash ^ fold.hash >> 32));
}

std::vector<std::string> TTraceRecorder::Finish()
{
    // Closes the open fold lines so that they get their counts. The recorder's lines are moved
    // out, so this is meant to be called once, at the end.
    Close(drawsFold_);
    Close(launcherFold_);
    // Writes the names table and closes the draws file.
    if (file_) file_->Finish(names_);
    file_.reset();
    return std::move(lines_);
}

}  // namespace harness

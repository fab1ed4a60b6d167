// The loader's groups, its two ways of loading and its on-demand decoding. The chunked load
// copies one 10240-byte piece per tick and keeps exactly one tick pending; a short read or a
// vanished file stops it with a fatal message instead of ticking on.
#include "engine/assets/loader.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/assets/keystream.h"
#include "engine/assets/pack.h"
#include "engine/platform/log.h"
#include "engine/platform/png.h"
#include "engine/platform/sound_decode.h"

namespace {

// LoaderTick uses this id to tell its ticks apart from other events whose source is a TLoader,
// which it swallows.
constexpr int32_t LOADER_EVENT_ID = 2;
// At LOADER_HZ this copies at most 10240 × 30 = 307200 bytes per second.
constexpr size_t CHUNK = 10240;
constexpr double LOADER_HZ = 30.0;

// The Data of a group's head record: its name.
class TGroupName : public TObject {
public:
    explicit TGroupName(std::string n) : name(std::move(n)) {}
    std::string name;
};

// The record being loaded in chunks and how far its bank is filled.
LoaderDataRef g_current;
// This counts the bytes copied so far into g_current's bank, and bounds the next copy so it stays
// within the bank.
size_t g_written = 0;

std::string Lower(std::string s)
{
    // The char is cast to unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string NormalizeUrl(const std::string& url)
{
    // "Gfx\\Logo.PNG" and "gfx/logo.png" both become the same URL, so records can be compared by
    // plain equality.
    std::string u = Lower(url);
    std::replace(u.begin(), u.end(), '\\', '/');
    return u;
}

bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool IsPacked(const std::string& url) { return url.rfind("packed::", 0) == 0; }

bool IsAudio(const std::string& url)
{
    std::string u = Lower(url);
    return EndsWith(u, ".ogg") || EndsWith(u, ".wav");
}

struct PackedPath {
    std::shared_ptr<TPack> archive;
    std::string name;
};

PackedPath ResolvePacked(const std::string& url)
{
    // Dropping the 8-character "packed::" prefix from "packed::data/gfx/logo.png" gives archive
    // "data" and entry "logo.png". Folders in between are ignored.
    std::string rest = url.substr(8);
    std::string root = rest.substr(0, rest.find('/'));
    PackedPath p{TPack::Pack(root), rest.substr(rest.rfind('/') + 1)};
    if (!p.archive) platform::RuntimeError(" [TLoader] No archive named '" + root + "' for " + url + ".");
    return p;
}

TObjectRef DecodeBytes(const std::string& url, const TBank* bytes)
{
    if (!bytes) return nullptr;
    std::string why;
    // Only .ogg and .wav are decoded as audio; any other extension is treated as PNG.
    TObjectRef obj = IsAudio(url) ? TObjectRef(DecodeAudio(bytes->data(), bytes->size(), &why))
                                  : TObjectRef(DecodePNG(bytes->data(), bytes->size(), &why));
    if (!obj) platform::DebugLog(url + ": " + why);
    return obj;
}

TObjectRef DecodePath(const std::string& url)
{
    std::string why;
    TObjectRef obj = IsAudio(url) ? TObjectRef(LoadAudioSample(url, &why)) : TObjectRef(LoadPixmapPNG(url, &why));
    if (!obj) platform::DebugLog(url + ": " + why);
    return obj;
}

std::string Describe(const TObjectRef& obj)
{
    if (auto p = std::dynamic_pointer_cast<TPixmap>(obj))
        return "TPixmap " + std::to_string(p->width) + "x" + std::to_string(p->height);
    if (auto s = std::dynamic_pointer_cast<TAudioSample>(obj))
        return "TAudioSample " + std::to_string(s->Frames()) + " frames";
    return obj ? "object" : "null";
}

bool Contains(const TList<TLoaderData>& list, const TLoaderData* rec)
{
    bool found = false;
    // Records are compared by pointer and the whole list is visited. Two records with the same URL
    // are therefore both queued.
    list.ForEach([&](const LoaderDataRef& r) { found = found || r.get() == rec; });
    return found;
}

// Collects a group, or every group for exactly "ALL".
void Collect(const std::string& group, TList<TLoaderData>& target, int32_t countBytes)
{
    // Only the exact, case-sensitive "ALL" means every group. Any other name goes through
    // FindGroup, which creates the group if it is missing.
    if (group == "ALL")
        TLoaderData::Groups.ForEach([&](const LoaderGroupRef& g) { TLoader::FindFiles(target, *g, countBytes); });
    else
        TLoader::FindFiles(target, *TLoaderData::FindGroup(group), countBytes);
}

[[noreturn]] void StopLoading(const std::string& message)
{
    // Loader state is cleared and the timer stopped before the fatal message, so no further tick
    // resumes the broken file.
    TLoader::CurrentFile.reset();
    g_current.reset();
    TLoader::DisableLoader();
    platform::RuntimeError(message);
}

void OpenNextFile()
{
    // The record stays at the head of LoadingFiles until FinishFile removes it.
    g_current = TLoader::LoadingFiles.First();
    TLoaderData& rec = *g_current;
    if (IsPacked(rec.URL)) {
        PackedPath p = ResolvePacked(rec.URL);
        // A packed entry starts at its offset in the archive. A nonzero Offset also tells Decrypt
        // that the bytes are still enciphered.
        rec.Offset = p.archive->GetFileOffset(p.name);
        TLoader::CurrentFile = p.archive->TryOpenStream();
    } else {
        rec.Offset = 0;
        TLoader::CurrentFile = OpenFileStream(rec.URL);
    }
    if (!TLoader::CurrentFile) StopLoading(" [TLoader.LoadAll] Failed to open file " + rec.URL + ".");
    if (!TLoader::CurrentFile->Seek(rec.Offset)) StopLoading(" [TLoader] Unexpected end of file in " + rec.URL + ".");
    // The bank is sized from the Size that FindFiles recorded.
    rec.Bank = std::make_shared<TBank>(static_cast<size_t>(rec.Size));
    g_written = 0;
}

void CopyChunk(int64_t end)
{
    static std::vector<uint8_t> transfer(CHUNK);
    TLoaderData& rec = *g_current;
    // For example, a Size of 25000 is read as 10240, 10240 and 4520 bytes.
    size_t n = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(CHUNK), end - TLoader::CurrentFile->Pos()));
    // This stops on a short read, and also on a read that would overrun the bank.
    if (TLoader::CurrentFile->Read(transfer.data(), n) != n || g_written + n > rec.Bank->size())
        StopLoading(" [TLoader] Unexpected end of file in " + rec.URL + ".");
    std::copy_n(transfer.begin(), n, rec.Bank->begin() + static_cast<std::ptrdiff_t>(g_written));
    g_written += n;
    TLoader::CurrentBytesLoaded = std::min(TLoader::CurrentBytesLoaded + static_cast<int32_t>(n), rec.Size);
}

// Closes the finished file; true when the queue is done.
bool FinishFile()
{
    TLoader::CurrentFile.reset();
    // The finished record moves to LoadedFiles, where DecryptFiles and UnzipFiles find it.
    TLoader::LoadedFiles.AddLast(g_current);
    if (auto link = TLoader::LoadingFiles.FirstLink()) link->Remove();
    TLoader::BytesLoaded += TLoader::CurrentBytesLoaded;
    TLoader::CurrentBytesLoaded = 0;
    g_current.reset();
    return TLoader::LoadingFiles.IsEmpty();
}

}  // namespace

// As with the menu timer, the new TLoader is only a type tag that LoaderTick checks for.
void CreateLoaderEvent() { LoaderEvent = TEvent::Create(LOADER_EVENT_ID, std::make_shared<TLoader>()); }

LoaderGroupRef TLoaderData::FindGroup(const std::string& name)
{
    const std::string lower = Lower(name);
    LoaderGroupRef found;
    Groups.ForEach([&](const LoaderGroupRef& g) {
        // The first record of each group is its head, whose URL holds the lower-cased group name.
        if (!found && g->First()->URL == lower) found = g;
    });
    if (found) return found;
    // An unknown name creates an empty group, so FindGroup never returns null.
    auto head = std::make_shared<TLoaderData>();
    head->URL = lower;
    head->Data = std::make_shared<TGroupName>(lower);
    auto group = std::make_shared<LoaderGroup>();
    group->AddLast(head);
    Groups.AddLast(group);
    return group;
}

int32_t TLoaderData::Decrypt()
{
    if (Offset == 0 || !Bank) return 0;
    platform::DebugLog("decrypting " + URL);
    // The keystream starts at the entry's archive offset, so the same bytes decipher only with
    // that position. Offset is set to 0 afterwards, so a second call does nothing.
    KeyRun(Bank->data(), Bank->size(), Offset, false);
    Bank = std::make_shared<TBank>(TPack::Decrypt2(*Bank));
    Offset = 0;
    return 0;
}

int32_t TLoaderData::Unzip()
{
    const std::string lower = Lower(URL);
    if (platform::DebugLogOn()) platform::DebugLog("uncompress " + URL + "  " + std::to_string(Bank ? Bank->size() : 0));
    BankRef bytes = Bank ? TPack::Unzip(*Bank) : nullptr;
    if (platform::DebugLogOn()) platform::DebugLog("ok bank size=" + std::to_string(bytes ? bytes->size() : 0));
    platform::Print(IsAudio(lower) ? "load audio sample" : "load image file");
    Data = DecodeBytes(lower, bytes.get());
    platform::Print("load ok data=" + Describe(Data));
    if (!Data) platform::RuntimeError(" [TLoader] Failed to load file " + lower + ".");
    platform::DebugLog("load ok: " + lower);
    // Once decoded, the record leaves LoadedFiles, so DecryptFiles and UnzipFiles do not process
    // it again.
    TLoader::LoadedFiles.Remove(this);
    return 0;
}

LoaderDataRef TLoader::ToLoad(const std::string& group, const std::string& url)
{
    auto rec = std::make_shared<TLoaderData>();
    rec->URL = NormalizeUrl(url);
    // Adding one URL twice makes two records, and Get returns the first one.
    TLoaderData::FindGroup(group)->AddLast(rec);
    return rec;
}

int32_t TLoader::RemoveAll(const std::string& group)
{
    if (group == "ALL") TLoaderData::Groups.Clear();
    else TLoaderData::Groups.Remove(TLoaderData::FindGroup(group).get());
    return 0;
}

int32_t TLoader::FindFiles(TList<TLoaderData>& target, const LoaderGroup& group, int32_t countBytes)
{
    group.ForEach([&](const LoaderDataRef& rec) {
        // Records that already have Data are skipped, and so are records already in target. Group
        // heads carry a TGroupName, so they are never queued.
        if (rec->Data || Contains(target, rec.get())) return;
        target.AddLast(rec);
        if (IsPacked(rec->URL)) {
            PackedPath p = ResolvePacked(rec->URL);
            rec->Size = p.archive->GetFileSize(p.name);
        } else {
            StreamRef s = OpenFileStream(rec->URL);
            if (!s) platform::RuntimeError(" [TLoader.LoadAll] Failed to open file " + rec->URL + ".");
            if (s->Size() > INT32_MAX) platform::RuntimeError(" [TLoader.LoadAll] File too large: " + rec->URL + ".");
            rec->Size = static_cast<int32_t>(s->Size());
        }
        // Only counted collections add to BytesTotal, so GetProgress reflects chunked loads alone.
        if (countBytes != 0) BytesTotal += static_cast<float>(rec->Size);
    });
    return 0;
}

int32_t TLoader::LoadAll(const std::string& group, int32_t mode)
{
    // Any nonzero mode queues the files and returns at once, and the timer then loads them. Mode 0
    // loads and decodes everything before returning.
    if (mode != 0) {
        Collect(group, LoadingFiles, 1);
        ActiveLoader();
        return 0;
    }
    TList<TLoaderData> now;
    Collect(group, now, 0);
    now.ForEach([](const LoaderDataRef& rec) {
        if (IsPacked(rec->URL)) {
            PackedPath p = ResolvePacked(rec->URL);
            BankRef packed = p.archive->GetPackedFile(p.name);
            if (!packed) platform::RuntimeError(" [TLoader.LoadAll] Failed to get packed file " + rec->URL + ".");
            // An entry the chunked load is halfway through keeps the bank it fills and its position,
            // deciphered once whole. Otherwise the bytes are deciphered now: an earlier chunked
            // load's position must not decipher them again.
            if (rec != g_current) {
                rec->Bank = packed;
                rec->Offset = 0;
            }
            BankRef bytes = TPack::Unzip(*packed);
            rec->Data = DecodeBytes(rec->URL, bytes.get());
        } else {
            rec->Data = DecodePath(rec->URL);
        }
        if (!rec->Data) platform::RuntimeError(" [TLoader.LoadAll] Failed to open file " + rec->URL + ".");
    });
    return 0;
}

int32_t TLoader::ActiveLoader()
{
    // The call does nothing while a load is running or when nothing is queued. BytesLoaded
    // restarts, but BytesTotal keeps the sizes that FindFiles just added.
    if (Timer || LoadingFiles.IsEmpty()) return 0;
    BytesLoaded = 0;
    Timer = platform::TTimer::Create(LOADER_HZ, LoaderEvent);
    platform::EmitEventHook().Add(&LoaderTick, nullptr, 0);
    return 0;
}

int32_t TLoader::DisableLoader()
{
    if (Timer) Timer->Stop();
    platform::EmitEventHook().RemoveHook(&LoaderTick);
    // Wakes a loop waiting for events, which then finds the queue empty.
    platform::PostEvent(TEvent::Create(0));
    Timer.reset();
    // With BytesTotal at zero, GetProgress reports 1 once anything has loaded.
    BytesTotal = 0.0f;
    return 0;
}

float TLoader::GetProgress()
{
    // For example, 20000 loaded plus 5000 of the current file out of 50000 gives 0.5.
    if (BytesTotal != 0.0f) return static_cast<float>(BytesLoaded + CurrentBytesLoaded) / BytesTotal;
    return BytesLoaded != 0 ? 1.0f : 0.0f;
}

TObjectRef LoaderTick(int32_t, const TObjectRef& data, const TObjectRef&)
{
    auto event = std::dynamic_pointer_cast<TEvent>(data);
    if (!event || !std::dynamic_pointer_cast<TLoader>(event->source)) return data;
    if (event->id != LOADER_EVENT_ID) return nullptr;
    if (TLoader::LoadingFiles.IsEmpty()) return nullptr;
    // The timer is stopped on each tick and a new one is made at the end, so only one tick is
    // pending however long this tick takes.
    if (TLoader::Timer) TLoader::Timer->Stop();

    if (!TLoader::CurrentFile) OpenNextFile();
    const int64_t end = static_cast<int64_t>(g_current->Offset) + g_current->Size;
    // Each tick does one thing: it copies a chunk or it finishes a file. A 25000-byte file
    // therefore takes three copying ticks and one finishing tick.
    if (TLoader::CurrentFile->Pos() < end) {
        CopyChunk(end);
    } else if (FinishFile()) {
        TLoader::DisableLoader();
        // Records flagged RunUnpack are decoded as soon as the queue empties. Other records wait
        // for Get or for DecryptFiles and UnzipFiles.
        TLoader::LoadedFiles.ForEach([](const LoaderDataRef& rec) {
            if (rec->RunUnpack != 0 && IsPacked(rec->URL)) {
                rec->Decrypt();
                rec->Unzip();
            }
        });
        return nullptr;
    }
    TLoader::Timer = platform::TTimer::Create(LOADER_HZ, LoaderEvent);
    return nullptr;
}

int32_t TLoader::DecryptFiles()
{
    platform::Print("DECRYPT ALL FILES");
    LoadedFiles.ForEach([](const LoaderDataRef& rec) {
        // Records without a bank were loaded straight from disk and need no deciphering.
        if (rec->Bank) rec->Decrypt();
    });
    return 0;
}

int32_t TLoader::UnzipFiles()
{
    platform::DebugLog("UNZIP ALL FILES");
    LoadedFiles.ForEach([](const LoaderDataRef& rec) {
        if (platform::DebugLogOn())
            platform::DebugLog(rec->URL + "  " + std::to_string(rec->Bank ? rec->Bank->size() : 0));
        if (!rec->Bank) return;
        platform::DebugLog("uncompress");
        BankRef bytes = TPack::Unzip(*rec->Bank);
        platform::DebugLog("ok");
        rec->Data = DecodeBytes(rec->URL, bytes.get());
        if (!rec->Data) platform::RuntimeError(" [TLoader] Failed to load file " + rec->URL + ".");
        platform::DebugLog("load ok: " + rec->URL);
    });
    // Every record is decoded or fatal by this point, so the list is emptied.
    LoadedFiles.Clear();
    return 0;
}

TObjectRef TLoader::Get(const std::string& url)
{
    const std::string u = NormalizeUrl(url);
    platform::DebugLog("GETTING URL " + u);
    LoaderDataRef rec;
    TLoaderData::Groups.ForEach([&](const LoaderGroupRef& g) {
        g->ForEach([&](const LoaderDataRef& r) {
            // Groups are searched in order, and the first record with the URL wins.
            if (!rec && r->URL == u) rec = r;
        });
    });
    if (!rec) return nullptr;
    // Decoding is lazy. A packed record whose Offset is already 0 skips deciphering and is only
    // unzipped.
    if (!rec->Data) {
        platform::DebugLog("no data");
        if (IsPacked(rec->URL)) {
            platform::DebugLog("get object. decrypt");
            rec->Decrypt();
            platform::DebugLog("get object. unzip");
            rec->Unzip();
        } else {
            const bool audio = IsAudio(rec->URL);
            if (audio) platform::DebugLog("load audio sample");
            rec->Data = DecodePath(rec->URL);
            if (audio) platform::DebugLog("loaded");
            if (!rec->Data) platform::RuntimeError(" [TLoader] Failed to load file " + rec->URL + ".");
            platform::DebugLog("load ok: " + rec->URL);
        }
    }
    platform::DebugLog("return data" + Describe(rec->Data));
    return rec->Data;
}

int32_t TLoader::ClearAll()
{
    TLoaderData::Groups.ForEach([](const LoaderGroupRef& g) {
        bool head = true;
        g->ForEach([&](const LoaderDataRef& r) {
            // The head is skipped so the group's name survives. A cleared record is decoded again
            // by the next Get.
            if (!head && r->Data) {
                platform::DebugLog("clearing... " + r->URL);
                r->Data.reset();
            }
            head = false;
        });
    });
    return 0;
}

PixmapRef LoadPixmap2(const std::string& url)
{
    auto pixmap = std::dynamic_pointer_cast<TPixmap>(TLoader::Get(url));
    if (!pixmap) platform::RuntimeError(" [TLoader] Image " + url + " not found.");
    return pixmap;
}

platform::ImageRef LoadImage2(const std::string& url, int32_t flags)
{
    return platform::TImage::Create(LoadPixmap2(url), flags);
}

AudioSampleRef LoadSound2(const std::string& url, int32_t flags)
{
    auto sample = std::dynamic_pointer_cast<TAudioSample>(TLoader::Get(url));
    if (!sample) platform::RuntimeError(" [TLoader] Sound " + url + " not found.");
    // The sample is copied so that the loop flag, bit 0 of flags, does not change the cached
    // sample that Get returns.
    auto sound = std::make_shared<TAudioSample>(*sample);
    sound->loop = (flags & 1) != 0;
    return sound;
}

// The asset loader: asset paths registered in named groups, loaded at once or in 10240-byte
// chunks on a 30 Hz timer with progress, deciphered, decoded on demand into pixmaps and audio
// samples, and released in one call. Front ends hand out pixmaps and sounds by path.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/audio_sample.h"
#include "engine/platform/event.h"
#include "engine/platform/image.h"
#include "engine/platform/list.h"
#include "engine/platform/object.h"
#include "engine/platform/pixmap.h"
#include "engine/platform/stream.h"

class TLoaderData;
using LoaderDataRef = std::shared_ptr<TLoaderData>;
// A group: its head record (URL and Data the group name) and then its assets in order.
using LoaderGroup = TList<TLoaderData>;
using LoaderGroupRef = std::shared_ptr<LoaderGroup>;

class TLoaderData : public TObject {
public:
    std::string URL;
    int32_t Size = 0;
    BankRef Bank;
    TObjectRef Data;
    // Archive position of Bank's first byte while it still holds raw packed bytes; 0 otherwise.
    int32_t Offset = 0;
    int32_t RunUnpack = 0;

    int32_t Decrypt();
    int32_t Unzip();
    // The group of that name, created when missing.
    static LoaderGroupRef FindGroup(const std::string& name);

    static inline TList<LoaderGroup> Groups;
};

class TLoader : public TObject {
public:
    static inline float BytesTotal = 0.0f;
    static inline int32_t BytesLoaded = 0;
    static inline platform::TimerRef Timer;
    static inline StreamRef CurrentFile;
    static inline TList<TLoaderData> LoadingFiles;
    static inline int32_t CurrentBytesLoaded = 0;
    static inline TList<TLoaderData> LoadedFiles;

    static int32_t ClearAll();
    static int32_t DecryptFiles();
    static int32_t UnzipFiles();
    static int32_t ActiveLoader();
    static int32_t DisableLoader();
    static LoaderDataRef ToLoad(const std::string& group, const std::string& url);
    static int32_t RemoveAll(const std::string& group);
    // mode 0 loads at once; any other mode queues for the chunked load.
    static int32_t LoadAll(const std::string& group, int32_t mode);
    static int32_t FindFiles(TList<TLoaderData>& target, const LoaderGroup& group, int32_t countBytes);
    static float GetProgress();
    // The decoded object of a registered path (a pixmap or an audio sample), or null.
    static TObjectRef Get(const std::string& url);
};

// Emitted by every tick of the loader timer; made by the engine's start-up.
inline EventRef LoaderEvent;
void CreateLoaderEvent();

// The emit-event hook of the chunked load.
TObjectRef LoaderTick(int32_t id, const TObjectRef& data, const TObjectRef& context);

PixmapRef LoadPixmap2(const std::string& url);
// A drawable image made from the path's pixmap with the given image flags.
platform::ImageRef LoadImage2(const std::string& url, int32_t flags);
// A sound of its own made from the path's sample; flag 1 makes it loop.
AudioSampleRef LoadSound2(const std::string& url, int32_t flags);

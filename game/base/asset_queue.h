// The assets the start-up queues with the loader: 109 paths under "media" in four groups, in the
// order the launcher loads them. Every screen later loads an asset by the same path after PATH.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/assets/loader.h"

struct TQueuedAsset {
    const char* group;
    const char* path;       // after PATH, with backslashes
    int32_t runUnpack = 0;  // 1: deciphered and decoded as soon as the launcher's loading ends
};

inline constexpr size_t ASSET_COUNT = 109;
extern const std::array<TQueuedAsset, ASSET_COUNT> ASSET_QUEUE;

// Registers every asset of the queue with the loader, in order; returns the loader's records.
std::vector<LoaderDataRef> QueueAssets();

// Unpacking throughput of a 4 MiB archive: undoing the keystream and the block scramble and
// inflating every entry, beside plain zlib inflate of the same compressed streams.
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/keystream.h"
#include "engine/assets/pack.h"
#include "engine/platform/stream.h"

namespace {

constexpr int FILES = 7;
constexpr int ROUNDS = 5;

// Half-compressible bytes: 16 symbols at random.
TBank Sample(uint32_t seed)
{
    // Each seed gives its own 1 MiB file; seed >> 28 keeps the top four bits (0 to 15), so every
    // byte lies in 'a' to 'p'.
    TBank b(1 << 20);
    for (auto& v : b) {
        seed = seed * 1664525u + 1013904223u;
        v = static_cast<uint8_t>('a' + (seed >> 28));
    }
    return b;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main()
{
    namespace fs = std::filesystem;
    // The process id in the folder name keeps simultaneous runs from sharing or removing each
    // other's files.
    const fs::path dir = fs::temp_directory_path() / ("glimo-bench-archive-" + std::to_string(getpid()));
    fs::create_directories(dir / "media");
    std::vector<BankRef> zipped;
    for (int i = 0; i < FILES; ++i) {
        TBank plain = Sample(static_cast<uint32_t>(i + 1));
        SaveBank((dir / "media" / ("f" + std::to_string(i))).string(), plain.data(), plain.size());
        // The same plain bytes kept as zlib streams, which the inflate baseline below hands
        // straight to uncompress.
        zipped.push_back(TFile::Zip(plain, 0));
    }
    TBank image = Pack(*ScanDir((dir / "media").string(), {}));
    // The folder can go at once: image already holds every packed byte.
    fs::remove_all(dir);

    auto pack = TPack::Open("bench", std::make_shared<TBank>(image));
    std::vector<std::pair<int32_t, int32_t>> entries;  // offset, size
    for (int i = 0; i < FILES; ++i) {
        std::string name = "f" + std::to_string(i);
        entries.emplace_back(pack->GetFileOffset(name), pack->GetFileSize(name));
    }

    size_t check = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < ROUNDS; ++r) {
        for (auto [offset, size] : entries) {
            // A fresh copy each round, because KeyRun changes the bytes in place; image stays
            // untouched, so every round starts from the same packed data.
            TBank raw(image.begin() + offset, image.begin() + offset + size);
            KeyRun(raw.data(), raw.size(), offset, false);
            // Summing the output sizes keeps the work observable, and a zero total makes main
            // fail.
            check += TPack::Unzip(TPack::Decrypt2(raw))->size();
        }
    }
    const double archiveTime = Seconds(t0);

    t0 = std::chrono::steady_clock::now();
    TBank out(1 << 20);
    for (int r = 0; r < ROUNDS; ++r) {
        for (const BankRef& z : zipped) {
            // uncompress overwrites length with the bytes it wrote, so it is reset to the 1 MiB
            // capacity before each call; every sample fits exactly.
            uLongf length = static_cast<uLongf>(out.size());
            uncompress(out.data(), &length, z->data(), static_cast<uLong>(z->size()));
            check += length;
        }
    }
    const double inflateTime = Seconds(t0);

    // Both rates divide the same archive bytes, so their ratio equals archiveTime / inflateTime.
    const double mib = static_cast<double>(image.size()) * ROUNDS / (1024.0 * 1024.0);
    std::printf("archive_size %.2f MiB\n", static_cast<double>(image.size()) / (1024.0 * 1024.0));
    std::printf("archive_unpack_throughput %.1f MiB/s\n", mib / archiveTime);
    std::printf("zlib_inflate_throughput %.1f MiB/s\n", mib / inflateTime);
    std::printf("archive_unpack_vs_inflate %.2f ratio\n", archiveTime / inflateTime);
    return check > 0 ? 0 : 1;
}

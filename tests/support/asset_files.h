// Test helpers for asset code: a temporary folder removed afterwards, file writing and aging, and
// small PNG and WAV files made in memory. Reading a file back is in file_text.h.
#pragma once

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/file_text.h"

namespace testing_support {

class TempDir {
public:
    // Lower case throughout: the loader lower-cases every path it is given.
    TempDir()
    {
        static int counter = 0;
        for (;;) {
            path_ = (std::filesystem::temp_directory_path() /
                     ("glimo-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++)))
                        .string();
            if (std::filesystem::create_directory(path_)) break;
        }
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

    // Writes a file below the folder, making its folders.
    std::string Write(const std::string& rel, const Bytes& bytes) const
    {
        std::string full = *this / rel;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream(full, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        return full;
    }
    std::string Write(const std::string& rel, const std::string& text) const { return Write(rel, Bytes(text.begin(), text.end())); }

private:
    std::string path_;
};

// Last changed an hour ago, as the leftover of an earlier run (a link itself, not its target);
// false when the times cannot be set.
inline bool MakeOld(const std::string& path)
{
    const timespec hourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    return utimensat(AT_FDCWD, path.c_str(), hourAgo, AT_SYMLINK_NOFOLLOW) == 0;
}

// Bytes that compress poorly, the same for the same seed.
inline Bytes Noise(size_t n, uint32_t seed = 1)
{
    Bytes b(n);
    for (auto& v : b) {
        seed = seed * 1664525u + 1013904223u;
        v = static_cast<uint8_t>(seed >> 24);
    }
    return b;
}

// A PNG in one of libpng's simplified formats; pixels are filled with a pattern of (x, y).
inline Bytes MakePng(int w, int h, png_uint_32 format, const png_color* palette = nullptr, int paletteSize = 0)
{
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(w);
    img.height = static_cast<png_uint_32>(h);
    img.format = format;
    img.colormap_entries = static_cast<png_uint_32>(paletteSize);
    const int ch = (format & PNG_FORMAT_FLAG_COLORMAP) ? 1 : static_cast<int>(PNG_IMAGE_SAMPLE_CHANNELS(format));
    std::vector<uint8_t> pixels(static_cast<size_t>(w * h * ch));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>((format & PNG_FORMAT_FLAG_COLORMAP) ? i % static_cast<size_t>(paletteSize) : i * 7);
    std::vector<uint8_t> cmap;
    for (int i = 0; i < paletteSize; ++i) {
        cmap.push_back(palette[i].red);
        cmap.push_back(palette[i].green);
        cmap.push_back(palette[i].blue);
    }
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&img, nullptr, &size, 0, pixels.data(), 0, cmap.empty() ? nullptr : cmap.data());
    Bytes out(size);
    EXPECT_TRUE(png_image_write_to_memory(&img, out.data(), &size, 0, pixels.data(), 0, cmap.empty() ? nullptr : cmap.data()));
    out.resize(size);
    return out;
}

inline void PutLe(Bytes& b, uint32_t v, int n)
{
    for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A PCM WAV of the given samples (bits 8 or 16).
inline Bytes MakeWav(int channels, int rate, int bits, const Bytes& data)
{
    Bytes b;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    PutLe(b, static_cast<uint32_t>(36 + data.size()), 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(b, 16, 4);
    PutLe(b, 1, 2);
    PutLe(b, static_cast<uint32_t>(channels), 2);
    PutLe(b, static_cast<uint32_t>(rate), 4);
    PutLe(b, static_cast<uint32_t>(rate * channels * bits / 8), 4);
    PutLe(b, static_cast<uint32_t>(channels * bits / 8), 2);
    PutLe(b, static_cast<uint32_t>(bits), 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    PutLe(b, static_cast<uint32_t>(data.size()), 4);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

inline std::string TestData(const std::string& name) { return std::string(GLIMO_TEST_DATA) + "/" + name; }

}  // namespace testing_support

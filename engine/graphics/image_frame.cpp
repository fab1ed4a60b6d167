// Frame names, texture rectangles and frame pixels.
#include "engine/graphics/image_frame.h"

#include <algorithm>

std::string FrameKey(std::string_view name)
{
    // Bytes up to and including the space (tabs, newlines) are trimmed at both ends: "  walk\t"
    // becomes "WALK".
    size_t first = 0, last = name.size();
    while (first < last && static_cast<unsigned char>(name[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(name[last - 1]) <= ' ') --last;
    std::string key(name.substr(first, last - first));
    // Only ASCII a to z change; bytes above 127 stay as they are, whatever the locale.
    for (char& ch : key)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return key;
}

std::array<float, 4> FrameUV(int32_t x, int32_t y, int32_t w, int32_t h, int32_t fullW, int32_t fullH, int32_t pow2W,
                             int32_t pow2H)
{
    auto ratio = [](int64_t n, int32_t d) { return static_cast<float>(static_cast<double>(n) / d); };
    // Sums are taken in 64 bits so x + w cannot overflow; x 32 and w 64 on an 80-wide picture in a
    // 128-wide texture give u from 0.25 to 0.625.
    return {ratio(x, pow2W), ratio(y, pow2H), ratio(std::min<int64_t>(int64_t{x} + w, fullW), pow2W),
            ratio(std::min<int64_t>(int64_t{y} + h, fullH), pow2H)};
}

PixmapRef CutFrame(TPixmap& picture, int32_t x, int32_t y, int32_t w, int32_t h)
{
    // Negative sizes become an empty rectangle.
    w = std::max(w, 0);
    h = std::max(h, 0);
    bool inside = x >= 0 && y >= 0 && int64_t{x} + w <= picture.width && int64_t{y} + h <= picture.height;
    if (inside) return picture.Window(x, y, w, h);
    PixmapRef cut = TPixmap::Create(w, h, picture.format);
    PixmapRef part = picture.Window(x, y, w, h);
    // The visible part lands offset by how far the rectangle starts before the picture: x = -3
    // places it 3 pixels in.
    if (part->width > 0 && part->height > 0) cut->Paste(*part, std::max(x, 0) - x, std::max(y, 0) - y);
    return cut;
}

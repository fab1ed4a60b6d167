// Ogg Vorbis through libvorbisfile reading from memory; WAV parsed by hand, every chunk
// length checked against the bytes really there.
#include "engine/platform/sound_decode.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/stream.h"

namespace {

// Sets *error only when a pointer is given, and always returns null, so callers can return its
// result directly.
AudioSampleRef Fail(std::string* error, const std::string& why)
{
    if (error) *error = why;
    return nullptr;
}

// A read cursor over the caller's bytes. MemRead and MemSeek keep pos between 0 and size.
struct MemoryFile {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

// Works like fread: it copies whole items only and returns how many. With size 2, count 10 and 5
// bytes left, 2 items (4 bytes) are copied and the last byte stays unread.
size_t MemRead(void* dst, size_t size, size_t count, void* src)
{
    auto* m = static_cast<MemoryFile*>(src);
    // A zero item size would divide by zero below.
    if (size == 0) return 0;
    size_t items = std::min(count, (m->size - m->pos) / size);
    if (items == 0) return 0;  // empty input has a null data pointer, which memcpy must not see
    std::memcpy(dst, m->data + m->pos, items * size);
    m->pos += items * size;
    return items;
}

int MemSeek(void* src, ogg_int64_t offset, int whence)
{
    auto* m = static_cast<MemoryFile*>(src);
    // SEEK_SET and SEEK_CUR are recognised, and any other whence counts from the end. A target
    // outside 0 to size returns -1 and leaves pos unchanged.
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->pos)
                                                                  : static_cast<ogg_int64_t>(m->size);
    ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(m->size)) return -1;
    m->pos = static_cast<size_t>(to);
    return 0;
}

long MemTell(void* src) { return static_cast<long>(static_cast<MemoryFile*>(src)->pos); }

// The top byte is widened to uint32_t before the 24-bit shift, so the shift does not reach an
// int's sign bit.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

AudioSampleRef DecodeOgg(const uint8_t* data, size_t size, std::string* error)
{
    MemoryFile mem{data, size, 0};
    // There is no close callback, so ov_clear frees only the decoder's own state and never the
    // caller's bytes.
    ov_callbacks cb{&MemRead, &MemSeek, nullptr, &MemTell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&mem, &vf, nullptr, 0, cb) != 0) return Fail(error, "Ogg: not a Vorbis stream");

    vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) {
        ov_clear(&vf);
        return Fail(error, "Ogg: only mono and stereo are supported");
    }
    auto sample = std::make_shared<TAudioSample>();
    sample->rate = static_cast<int32_t>(info->rate);
    sample->channels = info->channels;

    char buf[8192];
    int section = 0;
    for (;;) {
        // The arguments ask for little-endian, 16-bit, signed output. A return of 0 means the end,
        // OV_HOLE is a gap that is skipped, and other negative values are errors.
        long got = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section);
        if (got == 0) break;
        if (got == OV_HOLE) continue;
        if (got < 0) {
            ov_clear(&vf);
            return Fail(error, "Ogg: corrupt stream");
        }
        // A chained stream may change its layout; we keep one.
        vorbis_info* now = ov_info(&vf, section);
        // Each block is checked against the first link's channel count; a link that differs ends
        // decoding.
        if (!now || now->channels != sample->channels) {
            ov_clear(&vf);
            return Fail(error, "Ogg: channel count changes inside the stream");
        }
        size_t at = sample->pcm.size();
        // got counts bytes, so got / 2 values are appended: 4096 bytes add 2048 values.
        sample->pcm.resize(at + static_cast<size_t>(got) / 2);
        std::memcpy(sample->pcm.data() + at, buf, static_cast<size_t>(got) / 2 * 2);
    }
    ov_clear(&vf);
    return sample;
}

AudioSampleRef DecodeWav(const uint8_t* data, size_t size, std::string* error)
{
    // The RIFF size field is not read; the chunk walk is bounded by size alone.
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return Fail(error, "WAV: not a RIFF WAVE file");

    int channels = 0, bits = 0;
    int32_t rate = 0;
    bool haveFormat = false;
    size_t pos = 12;
    while (size - pos >= 8) {
        const uint8_t* chunk = data + pos;
        size_t len = Le32(chunk + 4);
        size_t body = pos + 8;
        // Each chunk's length is checked against the bytes left before its body is read.
        if (len > size - body) return Fail(error, "WAV: truncated chunk");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (len < 16) return Fail(error, "WAV: short format chunk");
            // The PCM fields are read at offsets 0, 2, 4 and 14: format tag, channels, rate and
            // bits. The 16-byte minimum above covers all four.
            uint16_t tag = Le16(data + body);
            channels = Le16(data + body + 2);
            rate = static_cast<int32_t>(Le32(data + body + 4));
            bits = Le16(data + body + 14);
            if (tag != 1) return Fail(error, "WAV: only PCM is supported");
            if (channels < 1 || channels > 2 || (bits != 8 && bits != 16) || rate <= 0)
                return Fail(error, "WAV: only 8 or 16-bit mono or stereo is supported");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A data chunk is used only after a valid fmt chunk, since its layout comes from
            // there.
            if (!haveFormat) return Fail(error, "WAV: data before format");
            auto sample = std::make_shared<TAudioSample>();
            sample->rate = rate;
            sample->channels = channels;
            const uint8_t* p = data + body;
            size_t frameBytes = static_cast<size_t>(channels) * (bits / 8);
            // Only whole frames are kept. For 16-bit stereo, frameBytes is 4, so a length of 10
            // gives 2 frames and 4 values, and the last 2 bytes are dropped.
            size_t values = len / frameBytes * static_cast<size_t>(channels);
            sample->pcm.resize(values);
            for (size_t i = 0; i < values; ++i) {
                // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
                // becomes 32512.
                sample->pcm[i] = bits == 16 ? static_cast<int16_t>(Le16(p + 2 * i))
                                            : static_cast<int16_t>((p[i] - 128) * 256);
            }
            return sample;
        }
        // Odd-length chunks are followed by a pad byte. If that pad byte would lie past the data,
        // the walk ends.
        pos = body + len + (len & 1);
        if (pos > size) break;
    }
    return Fail(error, "WAV: no data chunk");
}

AudioSampleRef DecodeAudio(const uint8_t* data, size_t size, std::string* error)
{
    // The format is chosen from the first four bytes alone, whatever the file is named.
    if (size >= 4 && std::memcmp(data, "OggS", 4) == 0) return DecodeOgg(data, size, error);
    if (size >= 4 && std::memcmp(data, "RIFF", 4) == 0) return DecodeWav(data, size, error);
    return Fail(error, "audio: neither Ogg nor WAV");
}

AudioSampleRef LoadAudioSample(const std::string& path, std::string* error)
{
    BankRef bank = LoadBank(path);
    if (!bank) return Fail(error, "audio: cannot read " + path);
    return DecodeAudio(bank->data(), bank->size(), error);
}

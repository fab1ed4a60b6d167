// The sound cache and its standard-output lines.
#include "engine/assets/sound_data.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/log.h"

// A held sound names itself by its own text; without one the path stands in.
std::string TSoundSource::Text() const { return sound ? sound->Text() : path; }

std::string NormalizeSoundPath(const std::string& path)
{
    // Backslashes become slashes and letters become lower case: "Sfx\\Boom.WAV" gives
    // "sfx/boom.wav".
    std::string out = path;
    for (char& c : out) {
        c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

int32_t TSoundData::Remove(const platform::SoundRef& sound)
{
    // Both branches print a line, and the result is always 0; the Sound is cleared before the
    // entry leaves the list.
    const std::shared_ptr<TSoundData> data = FindData(sound);
    const std::string text = sound ? sound->Text() : "none";
    if (data) {
        data->Sound.reset();
        SoundList.Remove(data.get());
        platform::Print("removed " + data->URL + " (" + text + ")");
    } else {
        platform::Print("already removed " + text);
    }
    return 0;
}

int32_t TSoundData::AddSound(const std::string& key, const platform::SoundRef& sound)
{
    auto data = std::make_shared<TSoundData>();
    data->URL = key;
    data->Sound = sound;
    SoundList.AddLast(data);
    platform::Print("Load New Sound " + key + "(" + (sound ? sound->Text() : "none") + ")");
    return 0;
}

std::shared_ptr<TSoundData> TSoundData::FindData(const platform::SoundRef& sound)
{
    std::shared_ptr<TSoundData> found;
    // A null sound never matches, not even an entry whose Sound is null.
    if (!sound) return found;
    SoundList.ForEach([&](const std::shared_ptr<TSoundData>& data) {
        if (!found && data->Sound == sound) found = data;
    });
    return found;
}

platform::SoundRef TSoundData::Find(const TSoundSource& source, int32_t flags)
{
    if (source.sound && FindData(source.sound)) return source.sound;
    // A sound already cached is returned as is; otherwise the key is the normalised text with the
    // flag digits appended. For example, "Sfx\\Boom.wav" with flags 1 gives "sfx/boom.wav1", and
    // AddSound keys match only when built the same way.
    const std::string key = NormalizeSoundPath(source.Text() + std::to_string(flags));
    platform::SoundRef found;
    SoundList.ForEach([&](const std::shared_ptr<TSoundData>& data) {
        if (!found && data->URL == key) found = data->Sound;
    });
    return found;
}

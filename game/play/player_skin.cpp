// TPlayerSkin: the skin registry, item filing and animations.
#include "game/play/player_skin.h"

#include "engine/platform/log.h"
#include "engine/platform/text.h"

namespace {

// The sheet's frames of those names; a skin without its sheet cannot have frames.
TFrameArray SkinFrames(const TPlayerSkin& skin, const std::vector<std::string>& frames, const char* setter)
{
    if (!skin.Sheet) platform::RuntimeError(std::string("TPlayerSkin:") + setter + " - Sheet not defined");
    return skin.Sheet->GetFrames(frames);
}

}  // namespace

int32_t TPlayerSkin::DummyFunction(const PlayerRef&)
{
    return 0;
}

int32_t TPlayerSkin::AddItem(const ItemRef& item, const TSkinAction& action)
{
    if (std::holds_alternative<std::monostate>(action)) {
        ActiveItems.push_back(item);
    } else if (const auto* text = std::get_if<std::string>(&action)) {
        // Case counts: only these two words are actions. Any other text stands for no item.
        if (*text == "REMOVE") RemoveItems.push_back(item);
        else if (*text == "PAUSE") PauseItems.push_back(item);
        else OverrideItems.push_back({item, nullptr});
    } else {
        OverrideItems.push_back({item, std::get<ItemRef>(action)});
    }
    return 0;
}

SkinRef TPlayerSkin::NewSkin(std::string_view label)
{
    auto skin = std::make_shared<TPlayerSkin>();
    skin->Label = platform::Upper(label);
    Skins.push_back(skin);
    return skin;
}

SkinRef TPlayerSkin::Find(std::string_view label)
{
    const std::string wanted = platform::Upper(label);
    for (const SkinRef& skin : Skins) {
        if (skin->Label == wanted) return skin;
    }
    platform::RuntimeError("Skin " + wanted + " not found");
}

int32_t TPlayerSkin::SetAnimHit(const std::vector<std::string>& frames)
{
    AnimHit = SkinFrames(*this, frames, "SetAnimHit");
    return 0;
}

int32_t TPlayerSkin::SetAnimWalk(const std::vector<std::string>& frames)
{
    AnimWalk = SkinFrames(*this, frames, "SetAnimWalk");
    return 0;
}

int32_t TPlayerSkin::SetAnimShoot(const std::vector<std::string>& frames)
{
    AnimShoot = SkinFrames(*this, frames, "SetAnimShoot");
    return 0;
}

// What every file of the gameplay shares: the record types' names and references, the play
// field's size, the base that gives records a printable identity, and the link handle through
// which a record leaves whichever game list holds it.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/list.h"
#include "engine/platform/object.h"

class TSpriteData;
class TBullet;
class TEnemyData;
class TItemData;
class TWeaponData;
class TChannelData;
class TPlayer;
class TPlayerSkin;
class TPlayerScore;
class TPlayerLife;
class TWorldData;
class TLevelData;

using SpriteDataRef = std::shared_ptr<TSpriteData>;
using BulletRef = std::shared_ptr<TBullet>;
using EnemyRef = std::shared_ptr<TEnemyData>;
using ItemRef = std::shared_ptr<TItemData>;
using WeaponDataRef = std::shared_ptr<TWeaponData>;
using ChannelRef = std::shared_ptr<TChannelData>;
using PlayerRef = std::shared_ptr<TPlayer>;
using SkinRef = std::shared_ptr<TPlayerSkin>;
using PlayerScoreRef = std::shared_ptr<TPlayerScore>;
using PlayerLifeRef = std::shared_ptr<TPlayerLife>;
using WorldRef = std::shared_ptr<TWorldData>;
using LevelRef = std::shared_ptr<TLevelData>;

// Enemies handed back by a death hook, or enemy types listed as a record's splits.
using TEnemyList = std::vector<EnemyRef>;

// A duration, lifetime or effect stop that never runs out.
inline constexpr int32_t FOREVER = 2147483647;
// The value an omitted optional Int argument carries (bit pattern 0xC5219880).
inline constexpr int32_t UNSPECIFIED = -987654016;

inline constexpr int32_t FIELD_WIDTH = 1024;
inline constexpr int32_t FIELD_HEIGHT = 768;

// The length of (dx, dy), the records' own distance function.
inline float PointDistance(int32_t dx, int32_t dy)
{
    const double x = dx, y = dy;
    return static_cast<float>(std::sqrt(x * x + y * y));
}

// a + b with 32-bit wrap-around (time stamps moved on by a span, sums of points).
inline int32_t WrapAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Base of the gameplay's records. Each object gets a serial number that no other object of the
// run reuses; its text stands wherever a line or an identity would show the object's address.
class TPlayObject : public TObject {
public:
    explicit TPlayObject(const char* typeName) : typeName_(typeName) {}

    const uint64_t Serial = NextSerial();

    // "<type>#<serial>", unique in the run.
    std::string ObjectText() const;
    // Whether text is this object's ObjectText(), compared without building it (per-frame look-ups).
    bool HasObjectText(std::string_view text) const;

private:
    static uint64_t NextSerial();
    const char* typeName_;
};

// The typed reference of an object already held by a shared_ptr (every record is made by New).
template <class T>
std::shared_ptr<T> RefOf(T& object)
{
    return std::static_pointer_cast<T>(object.shared_from_this());
}

// A weak handle on a list node: the list owns its links, so a record never keeps one alive.
template <class T>
using TLinkHandle = std::weak_ptr<TLink<T>>;

// A record's node in whichever game list holds it (the live enemies, a channel's shots): taking
// the record out goes through it in O(1), whatever the list's element type. Removing a node that
// is no longer in its list leaves the list alone.
class TRecordLink {
public:
    TRecordLink() = default;
    template <class T>
    TRecordLink(const TLinkRef<T>& link) : link_(link), remove_(&RemoveAs<T>), inList_(&InListAs<T>)
    {
    }

    void Remove() const
    {
        if (auto link = link_.lock()) remove_(link.get());
    }
    bool InList() const
    {
        auto link = link_.lock();
        return link && inList_(link.get());
    }

private:
    template <class T>
    static void RemoveAs(void* link)
    {
        static_cast<TLink<T>*>(link)->Remove();
    }
    template <class T>
    static bool InListAs(const void* link)
    {
        return static_cast<const TLink<T>*>(link)->InList();
    }

    std::weak_ptr<void> link_;
    void (*remove_)(void*) = nullptr;
    bool (*inList_)(const void*) = nullptr;
};

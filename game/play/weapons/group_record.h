// TGroupRecord: what every weapon kind's group record shares: the kind's UID it is keyed by, its
// node in the class's DataList, and the look-up, creation and unlinking by UID. One record serves
// every copy of the kind's item (pick-ups, the held item, the item each shot refers to).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/play/play_types.h"

template <class Record>
class TGroupRecord : public TPlayObject {
public:
    using Ref = std::shared_ptr<Record>;

    std::string UID;             // the kind's; empty in a new record
    TLinkHandle<Record> Link;    // node in DataList

    // The class's records in creation order.
    static inline TList<Record> DataList;

    explicit TGroupRecord(const char* typeName) : TPlayObject(typeName) {}

    // The first record keyed by uid (exact match), or none.
    static Ref Find(std::string_view uid)
    {
        Ref found;
        DataList.WalkLinks([&](const TLinkRef<Record>& link) {
            if (link->Value()->UID != uid) return true;
            found = link->Value();
            return false;
        });
        return found;
    }

    // Unlinks the record from DataList; a record no longer there is left alone.
    int32_t Remove()
    {
        if (auto link = Link.lock()) link->Remove();
        return 0;
    }

protected:
    // Appends a new record keyed by uid; the caller sets the class's own fields.
    static Ref Append(const std::string& uid)
    {
        Ref record = std::make_shared<Record>();
        record->UID = uid;
        record->Link = DataList.AddLast(record);
        return record;
    }
};

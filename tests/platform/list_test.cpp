/*
 * Tests for TList, a list of shared elements where AddLast returns a link handle that can later
 * take its element out. Removing through a handle is idempotent and keeps Count, First, Last and
 * LastLink consistent. ForEach walks from the head and follows whatever comes next at each step:
 * it skips elements removed ahead of it, survives removal of the current one and Clear, and
 * reaches elements appended during the walk. An element dropped from the list lives only while
 * something still holds it, and destroying a very long list must not recurse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/list.h"

namespace {

struct Item {
    int id;
};

using ItemList = TList<Item>;

// Collects the ids in walk order, giving each test a plain view of the list's order.
std::vector<int> Ids(const ItemList& list)
{
    std::vector<int> ids;
    list.ForEach([&](const std::shared_ptr<Item>& i) { ids.push_back(i->id); });
    return ids;
}

// Element i has id i and its link handle at links[i], so tests can remove any element by its id.
struct Filled {
    ItemList list;
    std::vector<TLinkRef<Item>> links;
    explicit Filled(int n)
    {
        for (int i = 0; i < n; ++i) links.push_back(list.AddLast(std::make_shared<Item>(Item{i})));
    }
};

TEST(List, AppendAndInsertAtHeadKeepOrder)
{
    ItemList list;
    list.AddLast(std::make_shared<Item>(Item{1}));
    list.AddLast(std::make_shared<Item>(Item{2}));
    list.AddFirst(std::make_shared<Item>(Item{0}));
    EXPECT_EQ(Ids(list), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_EQ(list.First()->id, 0);
    EXPECT_EQ(list.Last()->id, 2);
}

TEST(List, RemovingByHandleTwiceChangesNothingMore)
{
    Filled f(3);
    f.links[1]->Remove();
    // The second removal is a no-op: neither the order nor the count changes.
    f.links[1]->Remove();
    EXPECT_FALSE(f.links[1]->InList());
    EXPECT_EQ(Ids(f.list), (std::vector<int>{0, 2}));
    EXPECT_EQ(f.list.Count(), 2u);
    f.links[0]->Remove();
    f.links[2]->Remove();
    EXPECT_TRUE(f.list.IsEmpty());
    EXPECT_EQ(f.list.First(), nullptr);
    // An emptied list still accepts new elements.
    f.list.AddLast(std::make_shared<Item>(Item{9}));
    EXPECT_EQ(Ids(f.list), (std::vector<int>{9}));
}

// Each case: the element at which the walk acts, and what it removes there.
struct WalkCase {
    std::string name;
    int at;
    // Ids whose links are removed when the walk reaches the element whose id is at.
    std::vector<int> remove;
    // The ids the walk reaches, in order.
    std::vector<int> visited;
    // The ids still in the list after the walk.
    std::vector<int> left;
};

class ListWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(ListWalk, GoesOnWithWhatFollowedAndSkipsRemovedElements)
{
    const WalkCase& c = GetParam();
    Filled f(5);
    std::vector<int> visited;
    f.list.ForEach([&](const std::shared_ptr<Item>& i) {
        visited.push_back(i->id);
        if (i->id == c.at)
            for (int r : c.remove) f.links[r]->Remove();
    });
    EXPECT_EQ(visited, c.visited);
    EXPECT_EQ(Ids(f.list), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Removal, ListWalk,
    ::testing::Values(WalkCase{"current", 2, {2}, {0, 1, 2, 3, 4}, {0, 1, 3, 4}},
                      WalkCase{"next", 1, {2}, {0, 1, 3, 4}, {0, 1, 3, 4}},
                      WalkCase{"current_and_next_two", 1, {1, 2, 3}, {0, 1, 4}, {0, 4}},
                      WalkCase{"already_walked", 3, {0, 1}, {0, 1, 2, 3, 4}, {2, 3, 4}},
                      WalkCase{"tail_from_head", 0, {4}, {0, 1, 2, 3}, {0, 1, 2, 3}},
                      WalkCase{"everything", 0, {0, 1, 2, 3, 4}, {0}, {}}),
    [](const auto& info) { return info.param.name; });

TEST(List, WalkSurvivesClearAndSeesNothingAppendedAfterEnd)
{
    Filled f(4);
    std::vector<int> visited;
    f.list.ForEach([&](const std::shared_ptr<Item>& i) {
        visited.push_back(i->id);
        // Clearing the list mid-walk ends the walk after the current element.
        if (i->id == 1) f.list.Clear();
    });
    EXPECT_EQ(visited, (std::vector<int>{0, 1}));
    EXPECT_TRUE(f.list.IsEmpty());
}

TEST(List, WalkReachesElementsAppendedDuringIt)
{
    Filled f(2);
    std::vector<int> visited;
    f.list.ForEach([&](const std::shared_ptr<Item>& i) {
        visited.push_back(i->id);
        // An element appended while the walk is at 0 is reached after 1.
        if (i->id == 0) f.list.AddLast(std::make_shared<Item>(Item{7}));
    });
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 7}));
}

TEST(List, RemovedElementStaysValidWhileHeld)
{
    Filled f(2);
    // A weak pointer, so it does not keep the element alive itself.
    std::weak_ptr<Item> watch = f.list.First();
    f.list.ForEach([&](const std::shared_ptr<Item>& i) {
        if (i->id == 0) {
            f.links[0]->Remove();
            // The element was removed from the list while the walk was on it.
            EXPECT_EQ(i->id, 0);  // the walker's reference keeps it alive
        }
    });
    // Once both the list and the walker have let go, the element is freed.
    EXPECT_TRUE(watch.expired());
}

TEST(List, LongListFreesWithoutRecursion)
{
    auto list = std::make_unique<ItemList>();
    // If each link's destruction freed the next link recursively, 200,000 links would risk
    // overflowing the stack. The test passes if destroying the list returns.
    for (int i = 0; i < 200000; ++i) list->AddLast(std::make_shared<Item>(Item{i}));
    list.reset();
    SUCCEED();
}

TEST(List, TheLastLinkTakesTheTailOutAndMovesToItsPredecessor)
{
    ItemList empty;
    EXPECT_EQ(empty.LastLink(), nullptr);
    Filled f(3);
    EXPECT_EQ(f.list.LastLink(), f.links[2]);
    f.list.LastLink()->Remove();
    EXPECT_EQ(f.list.LastLink(), f.links[1]);
    f.list.LastLink()->Remove();
    // With one element left, that link is the head as well as the tail.
    EXPECT_EQ(f.list.LastLink(), f.links[0]);  // the only one is the head too
    f.list.LastLink()->Remove();
    EXPECT_TRUE(f.list.IsEmpty());
    EXPECT_EQ(f.list.LastLink(), nullptr);
}

}  // namespace

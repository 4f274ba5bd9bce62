/*
 * Checks who frees the items of a TRUVeObjectList and how the list sorts, searches and copies.
 * Item counts its live instances through a shared counter, which tells an item that was freed from
 * one that was only removed.
 */
#include "platform/base/eruve_exception.h"
#include "components/ruve_object_list.h"

#include <gtest/gtest.h>

namespace {

// Must not be copied: an implicit copy would not raise the counter, yet its destructor would lower
// it.
struct Item {
    Item(int v, int* alive) : value(v), alive(alive) { ++*alive; }
    ~Item() { --*alive; }
    int value;
    int* alive;
};

int byValue(const Item& a, const Item& b) {
    return a.value - b.value;
}

} // namespace

TEST(ObjectList, OwnsItsItemsUntilExtracted) {
    int alive = 0;
    std::unique_ptr<Item> extracted;
    {
        TRUVeObjectList<Item> list;
        list.New(1, &alive);
        Item* two = list.Add(new Item(2, &alive));
        list.Insert(0, std::make_unique<Item>(0, &alive));
        ASSERT_EQ(list.Count(), 3);
        EXPECT_EQ(list[0]->value, 0);
        EXPECT_EQ(list[2], two);

        list.Delete(1); // frees the item 1
        EXPECT_EQ(alive, 2);
        extracted = list.Extract(two);
        EXPECT_EQ(list.Count(), 1);
        EXPECT_EQ(alive, 2); // extracted, not freed
        EXPECT_EQ(list.Extract(two), nullptr);

        list.SetItems(0, std::make_unique<Item>(9, &alive)); // replacing frees the former item
        // Still 2: item 9 was created and item 0 freed.
        EXPECT_EQ(alive, 2);
        list.New(10, &alive);
        // Frees 9 and 10, so that only the extracted item is left alive.
        list.Clear();
        EXPECT_EQ(alive, 1);
        list.New(11, &alive);
    }
    EXPECT_EQ(alive, 1); // the destroyed list freed what it still held
    EXPECT_EQ(extracted->value, 2);
}

TEST(ObjectList, SortFindMoveAndBounds) {
    int alive = 0;
    TRUVeObjectList<Item> list;
    for (int v : {5, 1, 4, 1, 3})
        list.New(v, &alive);
    // Kept to show that sorting moves pointers, not items: this same object must come first of the
    // two ones.
    Item* firstOne = list[1];
    list.Sort(byValue);
    QList<int> values;
    for (const auto& i : list)
        values << i->value;
    EXPECT_EQ(values, (QList<int>{1, 1, 3, 4, 5}));
    EXPECT_EQ(list[0], firstOne); // stable

    int index = -1;
    Item key(4, &alive);
    EXPECT_TRUE(list.Find(key, byValue, index));
    EXPECT_EQ(index, 3);
    key.value = 1;
    EXPECT_TRUE(list.Find(key, byValue, index));
    EXPECT_EQ(index, 0); // the first of equal items
    key.value = 2;
    EXPECT_FALSE(list.Find(key, byValue, index));
    EXPECT_EQ(index, 2); // where it would go

    // The order is 5, 1, 1, 3, 4 after the move and 4, 1, 1, 3, 5 after the exchange.
    list.Move(4, 0);
    EXPECT_EQ(list.First()->value, 5);
    list.Exchange(0, 4);
    EXPECT_EQ(list.Last()->value, 5);

    // Five items, so the positions that can be read are 0 to 4.
    EXPECT_THROW(list.Items(5), ERUVeException);
    EXPECT_THROW(list.Delete(-1), ERUVeException);
    EXPECT_THROW(list.Insert(7, std::make_unique<Item>(0, &alive)), ERUVeException);
}

TEST(ObjectList, AssignCopiesTheItems) {
    TRUVeObjectList<QString> source;
    source.New("a");
    source.New("b");
    TRUVeObjectList<QString> copy;
    copy.New("old");
    // The former item is dropped, so the count is 2 and not 3.
    copy.Assign(source);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_NE(copy[0], source[0]); // separate objects, each list owns its own
    *copy[0] = "changed";
    EXPECT_EQ(*source[0], QStringLiteral("a"));
    EXPECT_EQ(*copy[1], QStringLiteral("b"));
    copy.Assign(copy); // assigning a list to itself keeps its items
    EXPECT_EQ(copy.Count(), 2);
}

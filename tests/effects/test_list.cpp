// The per-frame list walk: whatever the walked objects do to their list, no element is
// skipped, touched twice or touched after it left.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "effects/list.h"

namespace {

// Checks fx::walk by letting one item change the list while it is being walked. Each case runs on
// a fresh list of items 0 to 3; item 1 performs the case's action, and the ids visited and the ids
// left are compared with the expected ones. The second test covers the same removals with no walk
// in progress.
struct Item {
    int id = 0;
    bool _dead = false;
    std::function<void(Item&)> onUpdate;
};

struct Case {
    const char* name;
    // What item 1 (of items 0..3) does when it is walked.
    std::function<void(fx::List<Item>&, Item&)> act;
    std::vector<int> walked;  // ids updated in the first walk
    std::vector<int> left;    // ids in the list after it
};

TEST(FxListTest, WalkSurvivesAnythingAnElementDoesToItsList) {
    // Gives a bare pointer to compare or remove by, or null when no item has that id.
    auto find = [](fx::List<Item>& l, int id) {
        for (auto& p : l)
            if (p->id == id) return p.get();
        return static_cast<Item*>(nullptr);
    };
    const Case cases[] = {
        {"removes itself", [](fx::List<Item>& l, Item& me) { fx::remove(l, &me); }, {0, 1, 2, 3}, {0, 2, 3}},
        {"removes the next one", [&](fx::List<Item>& l, Item&) { fx::remove(l, find(l, 2)); }, {0, 1, 3}, {0, 1, 3}},
        {"removes an earlier one", [&](fx::List<Item>& l, Item&) { fx::remove(l, find(l, 0)); }, {0, 1, 2, 3},
         {1, 2, 3}},
        {"adds one at the end",
         [](fx::List<Item>& l, Item&) {
             // An item added at the end during a walk is still reached by that same walk, so 9 is
             // among the visited ids.
             auto n = std::make_shared<Item>();
             n->id = 9;
             l.push_back(n);
         },
         {0, 1, 2, 3, 9}, {0, 1, 2, 3, 9}},
        {"empties the list", [](fx::List<Item>& l, Item&) { fx::clear(l); }, {0, 1}, {}},
        {"walks the list again inside",
         [](fx::List<Item>& l, Item& me) {
             // The inner walk ends while the outer one is still standing on the removed item. The
             // outer one must still go on to 2 and 3.
             fx::remove(l, &me);
             fx::walk(l, [](Item&) {});
         },
         {0, 1, 2, 3}, {0, 2, 3}},
        {"is removed by an element of another list it walks",
         [](fx::List<Item>& l, Item& me) {
             // A second list is being walked when the item leaves the first, and neither walk may
             // upset the other.
             fx::List<Item> other{std::make_shared<Item>()};
             fx::walk(other, [&](Item&) { fx::remove(l, &me); });
         },
         {0, 1, 2, 3}, {0, 2, 3}},
        {"removes the next one inside its own walk again",
         [&](fx::List<Item>& l, Item&) {
             fx::walk(l, [&](Item& it) {
                 if (it.id == 0) fx::remove(l, find(l, 2));
             });
         },
         {0, 1, 3}, {0, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fx::List<Item> list;
        for (int i = 0; i < 4; ++i) {
            auto it = std::make_shared<Item>();
            it->id = i;
            list.push_back(it);
        }
        std::vector<int> walked;
        fx::walk(list, [&](Item& it) {
            // The id is noted before the action, so an item that removes itself still counts as
            // visited.
            walked.push_back(it.id);
            if (it.id == 1) c.act(list, it);
        });
        EXPECT_EQ(walked, c.walked);
        std::vector<int> left;
        for (auto& p : list) left.push_back(p->id);
        EXPECT_EQ(left, c.left);
        // live() must agree with the entries really left once the walk is over.
        EXPECT_EQ(fx::live(list), c.left.size());
    }
}

TEST(FxListTest, RemovingOutsideAWalkErasesAtOnce) {
    fx::List<Item> list{std::make_shared<Item>(), std::make_shared<Item>()};
    fx::remove(list, list.front().get());
    // With no walk to protect, the entry is gone as soon as remove returns.
    EXPECT_EQ(list.size(), 1u);
    fx::clear(list);
    EXPECT_TRUE(list.empty());
}

}  // namespace

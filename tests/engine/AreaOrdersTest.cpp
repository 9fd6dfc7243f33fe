#include "engine/AreaOrders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The merge only tells sprites apart, never looks into them: letters stand
// for sprites.
CSprite* sprite(char name) { return reinterpret_cast<CSprite*>(static_cast<uintptr_t>(0x1000 + 64 * name)); }

std::string names(const std::vector<const CSprite*>& order)
{
    std::string s;
    for (const CSprite* p : order)
        s += static_cast<char>((reinterpret_cast<uintptr_t>(p) - 0x1000) / 64);
    return s;
}

// Where a sprite draws in its area: all over it ('*'), or in its left or
// right half only ('<', '>'), which do not meet.
DirtyRect boxIn(const DirtyRect& area, char where)
{
    if (where == '<')
        return {area.x, area.y, area.w / 2, area.h};
    if (where == '>')
        return {area.x + area.w / 2, area.y, area.w - area.w / 2, area.h};
    return area;
}

struct MergeCase {
    const char* what;
    std::vector<std::string> areas; // each back to front
    std::vector<std::string> boxes; // where each sprite draws ('*' for all of an area left out)
    std::string ownOrder;           // 'x' for each area left out of the merge
    std::string sprites;            // the merged order's sprites, sorted
};

} // namespace

TEST(AreaOrdersTest, MergesAgreeingAreasAndLeavesOutThoseBindingACircle)
{
    const MergeCase cases[] = {
        {"one area", {"abc"}, {}, ".", "abc"},
        {"a chain over areas", {"ab", "bc", "cd", "d"}, {}, "....", "abcd"},
        {"orders that agree where they share sprites", {"adb", "ac", "cb", "e", "", "eb"}, {}, "......", "abcde"},
        {"three areas round a circle, a fourth meeting it once", {"ab", "bc", "ca", "ad", "e"}, {}, "xxx..", "ade"},
        {"two sprites the other way round", {"pab", "ba", "aq"}, {}, "xx.", "aq"},
        {"an area with two sprites of a circle among others", {"pabq", "ba", "qz"}, {}, "xx.", "qz"},
        {"two circles apart", {"ab", "ba", "cd", "dc", "ce"}, {}, "xxxx.", "ce"},
        {"an area with a sprite of each of two circles", {"ab", "ba", "cd", "dc", "ac"}, {}, "xxxx.", "ac"},
        {"two sprites the other way round where they do not meet", {"ab", "ba"}, {"**", "<>"}, "..", "ab"},
        {"a circle open where two of its sprites stand apart", {"ab", "bc", "ca"}, {"**", "**", "<>"}, "...", "abc"},
        {"an area that binds only the sprites that meet", {"pabq", "ba", "qz"}, {"<<>>", "**", "**"}, "...", "abpqz"},
    };
    for (const MergeCase& c : cases) {
        AreaOrders orders;
        // Kept from one merge to the next, as a frame keeps it.
        for (int round = 0; round < 2; ++round) {
            orders.clear();
            std::vector<std::vector<DirtyRect>> boxes(c.areas.size());
            for (size_t i = 0; i < c.areas.size(); ++i) {
                const DirtyRect area{static_cast<int>(i) * 32, 0, 32, 24};
                std::vector<CSprite*> order;
                for (size_t k = 0; k < c.areas[i].size(); ++k) {
                    order.push_back(sprite(c.areas[i][k]));
                    boxes[i].push_back(boxIn(area, i < c.boxes.size() ? c.boxes[i][k] : '*'));
                }
                orders.add(area, order, boxes[i]);
            }
            std::vector<const CSprite*> out;
            orders.merge(out);
            const std::string merged = names(out);
            std::string ownOrder, sorted = merged;
            std::sort(sorted.begin(), sorted.end());
            for (size_t i = 0; i < c.areas.size(); ++i) {
                ownOrder += orders.merged(i) ? '.' : 'x';
                EXPECT_EQ(orders.area(i).x, static_cast<int>(i) * 32) << c.what;
                EXPECT_EQ(names(std::vector<const CSprite*>(orders.begin(i), orders.end(i))), c.areas[i]) << c.what;
                if (!orders.merged(i))
                    continue;
                // Every two sprites of a merged area that meet keep its order.
                const std::string& area = c.areas[i];
                for (size_t a = 0; a < area.size(); ++a)
                    for (size_t b = a + 1; b < area.size(); ++b)
                        if (rectsOverlap(boxes[i][a], boxes[i][b])) {
                            EXPECT_LT(merged.find(area[a]), merged.find(area[b]))
                                << c.what << ": " << merged << " against " << area;
                        }
            }
            EXPECT_EQ(ownOrder, c.ownOrder) << c.what;
            EXPECT_EQ(sorted, c.sprites) << c.what << ": each sprite of a merged area once";
        }
    }
}

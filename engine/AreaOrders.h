#pragma once

#include "engine/Motion.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CSprite;

// The drawing orders of the areas that tile a repaint, each back to front
// over the sprites that reach into its area, merged into one order of their
// sprites that keeps every area's order where it matters. Drawing each
// sprite once, whole, in that one order leaves every pixel as its own
// area's order would: only the sprites of an area reach into it, and any
// two of them whose boxes meet inside it keep their order there. Two whose
// boxes do not meet there share no pixel of it, and their order in it is
// free.
//
// The depth order is worked out area by area and is not the same
// everywhere: where some areas put sprites round a circle (a before b in
// one, b before c in another, c before a in a third), no one order keeps
// them all. Every area that binds two sprites of such a circle to an order
// is left out of the merge and drawn by its own order.
//
// The storage is kept between repaints, so a frame allocates nothing once
// it has grown.
class AreaOrders
{
public:
    void clear();
    // The order is copied; boxes[i] holds every pixel order[i] draws.
    void add(const DirtyRect& area, const std::vector<CSprite*>& order, const std::vector<DirtyRect>& boxes);

    size_t count() const { return areas_.size(); }
    const DirtyRect& area(size_t i) const { return areas_[i].rect; }
    const CSprite* const* begin(size_t i) const { return sprites_.data() + areas_[i].begin; }
    const CSprite* const* end(size_t i) const { return sprites_.data() + areas_[i].end; }

    // One order, into `out`, of the sprites of the areas that are merged,
    // keeping each of their orders; afterwards merged(i) tells which.
    void merge(std::vector<const CSprite*>& out);
    bool merged(size_t i) const { return areas_[i].merged; }

private:
    struct Area {
        DirtyRect rect;
        uint32_t begin, end;
        // The area's pairs bound to an order: pairs_[pairBegin] up to
        // pairs_[pairEnd].
        uint32_t pairBegin, pairEnd;
        bool merged;
    };
    // Two entries of sprites_, of one area, the first drawn before the
    // second.
    struct Pair {
        uint32_t before, after;
    };
    // The node of a sprite, made at its first sight.
    uint32_t nodeOf(const CSprite* sprite);
    void growTable();
    // An edge for every pair of the merged areas.
    void linkMergedAreas();
    // Names, for each node on a circle of edges, the circle it lies on.
    void findCircles();
    // The area binds two sprites of one circle to an order.
    bool bindsCircle(const Area& area) const;

    std::vector<Area> areas_;
    std::vector<const CSprite*> sprites_; // every area's order, one after another
    std::vector<Pair> pairs_;
    std::vector<DirtyRect> clipped_; // the boxes of the area being added, cut to it
    std::vector<const CSprite*> nodes_;   // one per sprite
    std::vector<uint32_t> slots_;         // open addressing, node + 1 (0 is empty)
    std::vector<uint32_t> ids_;           // node of each entry of sprites_
    std::vector<uint32_t> edgeStart_, edges_, waiting_, ready_;
    // Finding circles: each node's component (strongly connected), and the
    // circle it lies on (its component, when that holds more than one node).
    std::vector<uint32_t> component_, low_, stack_, circle_;
    std::vector<uint8_t> onStack_, inMerged_;
    struct Visit {
        uint32_t node, edge;
    };
    std::vector<Visit> visits_;
};

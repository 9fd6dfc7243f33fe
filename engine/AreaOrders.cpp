/*
 * Gathers the back-to-front sprite orders of each area and merges them into one order. add()
 * appends an area's sprites to sprites_ and records, as Pairs, every two of them whose boxes, cut
 * to the area, overlap. merge() gives each distinct sprite one node through an open-addressing
 * table and turns the pairs of merged areas into edges. It then finds strongly connected groups,
 * leaves out each area with a pair inside one, and emits the merged areas' sprites in an order
 * that follows every remaining edge. clear() starts a repaint, and merge() comes after that
 * repaint's add() calls.
 */
#include "engine/AreaOrders.h"

#include <algorithm>

namespace {

constexpr uint32_t kUnseen = UINT32_MAX;

size_t hashOf(const CSprite* sprite)
{
    uint64_t v = reinterpret_cast<uintptr_t>(sprite);
    v ^= v >> 29;
    v *= 0xBF58476D1CE4E5B9ull;
    return static_cast<size_t>(v ^ (v >> 32));
}

} // namespace

void AreaOrders::clear()
{
    areas_.clear();
    sprites_.clear();
    pairs_.clear();
}

void AreaOrders::add(const DirtyRect& area, const std::vector<CSprite*>& order, const std::vector<DirtyRect>& boxes)
{
    const uint32_t begin = static_cast<uint32_t>(sprites_.size());
    const uint32_t pairBegin = static_cast<uint32_t>(pairs_.size());
    sprites_.insert(sprites_.end(), order.begin(), order.end());
    // boxes needs at least as many entries as order, because clipped_[i] is read for each i below.
    clipped_.clear();
    for (const DirtyRect& box : boxes)
        clipped_.push_back(intersection(area, box));
    // Every i < j whose clipped boxes overlap becomes a pair, and a box with no width or height
    // inside the area binds nothing. Example: boxes that chain a–b and b–c but not a–c give the
    // pairs (a,b) and (b,c), so a and c stay free in this area.
    for (uint32_t i = 0; i < order.size(); ++i) {
        const DirtyRect& a = clipped_[i];
        if (a.w == 0 || a.h == 0)
            continue;
        for (uint32_t j = i + 1; j < order.size(); ++j) {
            const DirtyRect& b = clipped_[j];
            if (b.w > 0 && b.h > 0 && rectsOverlap(a, b))
                pairs_.push_back({begin + i, begin + j});
        }
    }
    areas_.push_back(
        {area, begin, static_cast<uint32_t>(sprites_.size()), pairBegin, static_cast<uint32_t>(pairs_.size()), true});
}

void AreaOrders::growTable()
{
    // The size starts at 64 and only doubles, so it stays a power of two and & mask works as
    // modulo. Every node is then reinserted by linear probing.
    slots_.assign(std::max<size_t>(64, slots_.size() * 2), 0);
    const size_t mask = slots_.size() - 1;
    for (uint32_t node = 0; node < nodes_.size(); ++node) {
        size_t slot = hashOf(nodes_[node]) & mask;
        while (slots_[slot] != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = node + 1;
    }
}

uint32_t AreaOrders::nodeOf(const CSprite* sprite)
{
    // Growing here keeps the load at most one half, so probing always reaches an empty slot and
    // the loop ends. With 64 slots, a 33rd node (2 × 33 > 64) first grows the table to 128.
    if (2 * (nodes_.size() + 1) > slots_.size())
        growTable();
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hashOf(sprite) & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == 0) {
            nodes_.push_back(sprite);
            slots_[slot] = static_cast<uint32_t>(nodes_.size());
            return static_cast<uint32_t>(nodes_.size() - 1);
        }
        if (nodes_[slots_[slot] - 1] == sprite)
            return slots_[slot] - 1;
    }
}

void AreaOrders::linkMergedAreas()
{
    // Counted per node, then placed.
    const size_t nodes = nodes_.size();
    // edgeStart_[n + 1] first counts node n's outgoing edges, and the prefix sum below turns it
    // into the place where n's edges begin in edges_. waiting_ counts each node's incoming edges
    // for the ordering in merge(), and ready_ below serves as a write cursor per node.
    edgeStart_.assign(nodes + 1, 0);
    waiting_.assign(nodes, 0);
    for (const Area& a : areas_)
        if (a.merged)
            for (uint32_t p = a.pairBegin; p < a.pairEnd; ++p) {
                ++edgeStart_[ids_[pairs_[p].before] + 1];
                ++waiting_[ids_[pairs_[p].after]];
            }
    for (size_t n = 0; n < nodes; ++n)
        edgeStart_[n + 1] += edgeStart_[n];
    edges_.resize(edgeStart_[nodes]);
    ready_.assign(edgeStart_.begin(), edgeStart_.end() - 1);
    for (const Area& a : areas_)
        if (a.merged)
            for (uint32_t p = a.pairBegin; p < a.pairEnd; ++p)
                edges_[ready_[ids_[pairs_[p].before]]++] = ids_[pairs_[p].after];
}

// Tarjan's search for strongly connected components, without recursion:
// a node lies on a circle exactly when its component holds another node;
// the component's first node names the circle.
void AreaOrders::findCircles()
{
    const size_t nodes = nodes_.size();
    component_.assign(nodes, kUnseen); // visiting order, until the component is closed
    low_.assign(nodes, 0);
    onStack_.assign(nodes, 0);
    circle_.assign(nodes, kUnseen);
    stack_.clear();
    uint32_t visited = 0;
    for (uint32_t root = 0; root < nodes; ++root) {
        if (component_[root] != kUnseen)
            continue;
        visits_.push_back({root, edgeStart_[root]});
        component_[root] = low_[root] = visited++;
        stack_.push_back(root);
        onStack_[root] = 1;
        while (!visits_.empty()) {
            // A reference into visits_: nothing reads it after the push_back below, which may
            // reallocate.
            Visit& v = visits_.back();
            if (v.edge < edgeStart_[v.node + 1]) {
                uint32_t next = edges_[v.edge++];
                if (component_[next] == kUnseen) {
                    component_[next] = low_[next] = visited++;
                    stack_.push_back(next);
                    onStack_[next] = 1;
                    visits_.push_back({next, edgeStart_[next]});
                } else if (onStack_[next]) {
                    // A node still on the stack belongs to the component being built, so its visit
                    // number can lower this node's low link.
                    low_[v.node] = std::min(low_[v.node], component_[next]);
                }
                continue;
            }
            const uint32_t node = v.node;
            visits_.pop_back();
            if (!visits_.empty())
                low_[visits_.back().node] = std::min(low_[visits_.back().node], low_[node]);
            if (low_[node] != component_[node])
                continue;
            // The node heads a component: everything above it on the stack.
            const bool circle = stack_.back() != node;
            for (;;) {
                uint32_t member = stack_.back();
                stack_.pop_back();
                onStack_[member] = 0;
                if (circle)
                    circle_[member] = node;
                if (member == node)
                    break;
            }
        }
    }
}

bool AreaOrders::bindsCircle(const Area& area) const
{
    for (uint32_t p = area.pairBegin; p < area.pairEnd; ++p) {
        const uint32_t circle = circle_[ids_[pairs_[p].before]];
        if (circle != kUnseen && circle == circle_[ids_[pairs_[p].after]])
            return true;
    }
    return false;
}

void AreaOrders::merge(std::vector<const CSprite*>& out)
{
    out.clear();
    nodes_.clear();
    std::fill(slots_.begin(), slots_.end(), 0);
    ids_.resize(sprites_.size());
    // A sprite that appears in several areas gets one node, so its orders from all of those areas
    // meet in one graph.
    for (size_t i = 0; i < sprites_.size(); ++i)
        ids_[i] = nodeOf(sprites_[i]);
    for (Area& a : areas_)
        a.merged = true;
    linkMergedAreas();

    // Every edge of a circle joins two nodes of that circle, and comes from
    // an area binding both: once the areas binding two sprites of one circle
    // are left out, no circle is left.
    findCircles();
    bool leftOut = false;
    for (Area& a : areas_) {
        if (bindsCircle(a)) {
            a.merged = false;
            leftOut = true;
        }
    }
    // With nothing left out there was no circle and the first link still stands. Otherwise the
    // edges and waiting_ are rebuilt from the merged areas alone.
    if (leftOut)
        linkMergedAreas();

    // Each sprite of a merged area, once every sprite drawn before it in
    // one is out.
    const size_t nodes = nodes_.size();
    inMerged_.assign(nodes, 0);
    for (const Area& a : areas_)
        if (a.merged)
            for (uint32_t i = a.begin; i < a.end; ++i)
                inMerged_[ids_[i]] = 1;
    ready_.clear();
    for (uint32_t n = static_cast<uint32_t>(nodes); n-- > 0;)
        if (waiting_[n] == 0)
            ready_.push_back(n);
    // A node is emitted only after every node with an edge into it. Nodes in no merged area carry
    // no edges and are passed over.
    while (!ready_.empty()) {
        uint32_t n = ready_.back();
        ready_.pop_back();
        if (inMerged_[n])
            out.push_back(nodes_[n]);
        for (uint32_t e = edgeStart_[n]; e < edgeStart_[n + 1]; ++e)
            if (--waiting_[edges_[e]] == 0)
                ready_.push_back(edges_[e]);
    }
}

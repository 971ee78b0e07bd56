#include "cad/geom/SpatialIndex.h"

#include "cad/model/Document.h"
#include "cad/model/GridShape.h"
#include "cad/model/Grips.h"
#include "cad/model/ShapeBounds.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>
#include <system_error>

namespace cad::geom {

namespace {

constexpr int largeSpan = 64;   // cells an entity may cover before it is kept aside
constexpr std::uint32_t noPosition = ~std::uint32_t{0};           // a slot in no list
constexpr std::size_t largeList = ~std::size_t{0};                // m_large, where a cell's number is asked
constexpr std::size_t leftSlack = 4096;   // left positions kept beyond half of them before a compaction

/// Room for the positions of live ones and of all those a run of steps may leave before the
/// compaction: a one-entity step that had to move the whole list would cost what the drawing holds.
std::size_t positionsRoom(std::size_t live) { return 2 * (live + leftSlack) + largeSpan; }

std::uint64_t membershipOf(const Block& layout) { return layout.document() ? layout.document()->membershipRevision() : 0; }
std::uint64_t revisionOf(const Block& layout) { return layout.document() ? layout.document()->shapeRevision() : 0; }
std::uint64_t untoldOf(const Block& layout) { return layout.document() ? layout.document()->untoldRevision() : 0; }

bool meets(const Bounds& a, const Bounds& b) {
    return !(a.max.x < b.min.x || a.min.x > b.max.x || a.max.y < b.min.y || a.min.y > b.max.y);
}

/// Where an entity's grips may lie outside its bounds: an arc's centre, an insertion point.
bool gripsMayStrayFrom(EntityKind k) {
    return k != EntityKind::Line && k != EntityKind::Circle && k != EntityKind::Polyline && k != EntityKind::PolyfaceMesh &&
           k != EntityKind::Rect;
}

/// The median of the boxes' larger sides: cells much smaller than the entities would leave
/// most of them aside as too big for the grid, looked at by every question.
double typicalSize(const std::vector<Bounds>& boxes) {
    std::vector<double> sides;
    sides.reserve(boxes.size());
    for (const Bounds& b : boxes)
        if (withinReach(b)) sides.push_back(std::max(b.max.x - b.min.x, b.max.y - b.min.y));
    if (sides.empty()) return 0.0;
    auto middle = sides.begin() + static_cast<std::ptrdiff_t>(sides.size() / 2);
    std::nth_element(sides.begin(), middle, sides.end());
    return *middle;
}

/// Where an entity draws or shows a grip, from where it draws.
Bounds reachOf(const Entity& e, Bounds shape) {
    if (gripsMayStrayFrom(e.kind()))
        for (const Point& g : gripPoints(e)) shape.add(g);
    return shape;
}

/// Whether a placed reach lies partly beyond the grid of nx by ny cells from origin, in the
/// cells at its edge.
bool beyondGrid(const Bounds& b, Point origin, double cell, int nx, int ny) {
    return withinReach(b) && (b.min.x < origin.x || b.min.y < origin.y || b.max.x > origin.x + cell * nx || b.max.y > origin.y + cell * ny);
}

}  // namespace

SpatialIndex::~SpatialIndex() { unwatch(); }

void SpatialIndex::unwatch() {
    if (const auto alive = m_watched.lock()) {
        (*alive)->entityChanged.disconnect(m_changeSlot);
        (*alive)->entityAdded.disconnect(m_addSlot);
        (*alive)->entityRemoved.disconnect(m_removeSlot);
    }
    m_watched.reset();
    m_watchedDoc = nullptr;
}

void SpatialIndex::watch(Document* doc, ChangeHook hook) {
    unwatch();
    drop();
    m_lacksMemory = false;   // another drawing, or this one opened afresh: worth a try
    m_hook = std::move(hook);
    if (!doc) return;
    m_watched = doc->selfHandle();
    m_watchedDoc = doc;
    m_changeSlot = doc->entityChanged.connect([this](const Entity& e) {
        if (!e.block()->isLayout()) return blockChanged(e, 0);
        Bounds before;
        following([&] { before = changed(e); });
        if (m_hook) m_hook(e, before);
    });
    m_addSlot = doc->entityAdded.connect([this](const Entity& e) {
        if (!e.block()->isLayout()) return blockChanged(e, 1);
        following([&] { added(e); });
    });
    m_removeSlot = doc->entityRemoved.connect([this](const Entity& e) {
        if (!e.block()->isLayout()) return blockChanged(e, 1);
        following([&] { removed(e); });
    });
}

void SpatialIndex::blockChanged(const Entity& e, int membershipSteps) {
    // The references that draw the block changed with it: measured again in place, and heard of
    // as changed themselves. Unfollowed, the hook hears of e alone, with no bounds.
    std::vector<std::pair<const Entity*, Bounds>> references;
    bool followed = false;
    following([&] {
        if (!follows(e, membershipSteps)) return;
        slotsArrived();
        for (const Entity* r : m_watchedDoc->referencesDrawing(*e.block())) {
            const auto slot = m_slots.find(r);
            if (!slot || m_entities[*slot] != r) {
                letGo();
                return;
            }
            const std::uint32_t i = *slot;
            if (!measured(i)) continue;   // a build under way measures it when it comes to it
            references.emplace_back(r, m_shape[i]);
            const bool inCells = placed(i);
            if (inCells) unplace(i);
            measure(i);
            if (inCells) place(i);
        }
        followed = true;
    });
    if (!m_hook) return;
    if (!followed) return m_hook(e, {});
    for (const auto& [r, before] : references) m_hook(*r, before);
}

template <class F> void SpatialIndex::following(F&& f) {
    try {
        f();
    } catch (const std::bad_alloc&) {   // the edit stands; the index, half told of it, goes
        giveUp();
    } catch (const std::length_error&) {   // more than a list can hold: memory all the same
        giveUp();
    }
}

void SpatialIndex::letGo() {
    const bool held = m_built || m_building;
    drop();
    if (held && m_letGo) m_letGo();
}

void SpatialIndex::giveUp() {
    drop();
    m_lacksMemory = true;
    if (m_slotsComing.valid()) m_slotsComing.wait();
    m_slotsComing = {};
    // Swapped with empty ones: shrinking would ask for memory.
    std::vector<const Entity*>().swap(m_entities);
    std::vector<std::uint64_t>().swap(m_order);
    std::vector<Bounds>().swap(m_shape);
    std::vector<Bounds>().swap(m_reach);
    std::vector<Bounds>().swap(m_walked);
    std::vector<std::vector<std::uint32_t>>().swap(m_cells);
    std::vector<std::uint32_t>().swap(m_large);
    std::vector<std::uint32_t>().swap(m_atFrom);
    std::vector<std::uint32_t>().swap(m_at);
    m_atLeft = 0;
    std::vector<std::uint32_t>().swap(m_seen);
    std::vector<std::uint32_t>().swap(m_found);
    m_slots = SlotMap();
    m_nx = m_ny = 0;
    m_placed = m_emptySlots = m_strays = 0;
    try {
        if (m_outOfMemory) m_outOfMemory();
    } catch (const std::bad_alloc&) {   // unsaid, but the index stands down all the same
    }
}

bool SpatialIndex::inStep(const Block& layout) const {
    return m_layout == &layout && m_membership == membershipOf(layout) && m_revision == revisionOf(layout) &&
           m_untold == untoldOf(layout);
}

bool SpatialIndex::walksFor(const Block& layout) {
    if (current(layout)) return false;
    if (m_walksUnbuilt || m_lacksMemory) return true;
    build(layout);
    return !current(layout);   // out of memory
}

bool SpatialIndex::upToDate() const {
    return (m_built || m_building) && !m_watched.expired() && m_membership == m_watchedDoc->membershipRevision() &&
           m_revision == m_watchedDoc->shapeRevision() && m_untold == m_watchedDoc->untoldRevision();
}

void SpatialIndex::cellRange(const Bounds& b, int& x0, int& x1, int& y0, int& y1) const {
    const auto cell = [&](double v, double origin, int n) {
        const double c = std::floor((v - origin) / m_cell);
        return c > 0.0 ? static_cast<int>(std::min(c, static_cast<double>(n - 1))) : 0;   // a NaN to the first
    };
    x0 = cell(b.min.x, m_origin.x, m_nx);
    x1 = cell(b.max.x, m_origin.x, m_nx);
    y0 = cell(b.min.y, m_origin.y, m_ny);
    y1 = cell(b.max.y, m_origin.y, m_ny);
}

void SpatialIndex::measure(std::uint32_t i) {
    const Entity& e = *m_entities[i];
    m_shape[i] = shapeBounds(e);
    m_reach[i] = reachOf(e, m_shape[i]);
}

int SpatialIndex::cellsOf(const Bounds& b) const {
    if (!withinReach(b)) return largeSpan + 1;
    int x0, x1, y0, y1;
    cellRange(b, x0, x1, y0, y1);
    return (x1 - x0 + 1) * (y1 - y0 + 1);
}

template <class F> bool SpatialIndex::eachCell(const Bounds& b, F&& f) const {
    if (cellsOf(b) > largeSpan) return false;
    int x0, x1, y0, y1;
    cellRange(b, x0, x1, y0, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) f(static_cast<std::size_t>(y) * m_nx + x);
    return true;
}

void SpatialIndex::place(std::uint32_t i) {
    const Bounds& b = m_reach[i];
    if (b.empty()) return;
    // Beyond the grid it goes into the cells at its edge, which a question beyond it looks at too.
    if (beyondGrid(b, m_origin, m_cell, m_nx, m_ny)) ++m_strays;
    if (i >= m_atFrom.size()) m_atFrom.resize(std::max<std::size_t>(i + 1, m_entities.size()), noPosition);
    m_atFrom[i] = static_cast<std::uint32_t>(m_at.size());
    const std::size_t before = m_at.size();
    const bool inGrid = eachCell(b, [&](std::size_t c) {
        m_at.push_back(static_cast<std::uint32_t>(m_cells[c].size()));
        m_cells[c].push_back(i);
        ++m_placed;
    });
    if (!inGrid) {
        m_at.push_back(static_cast<std::uint32_t>(m_large.size()));
        m_large.push_back(i);
    }
    m_touched += m_at.size() - before;
}

void SpatialIndex::unplace(std::uint32_t i) {
    const Bounds& b = m_reach[i];
    if (b.empty()) return;
    // Counted as it lies now: one beyond the grid edited again and again is one stray, not many.
    if (beyondGrid(b, m_origin, m_cell, m_nx, m_ny)) --m_strays;
    const std::uint32_t from = m_atFrom[i];
    std::uint32_t k = 0;
    const bool inGrid = eachCell(b, [&](std::size_t c) {
        takeOut(m_cells[c], m_at[from + k++], c);
        --m_placed;
    });
    if (!inGrid) takeOut(m_large, m_at[from], largeList);
    m_atFrom[i] = noPosition;
    m_atLeft += std::max<std::uint32_t>(k, 1);
    // Left positions cost memory only, and are dropped all at once when they are most of them.
    if (m_atLeft > m_at.size() / 2 + leftSlack) compactPositions();
}

void SpatialIndex::takeOut(std::vector<std::uint32_t>& list, std::uint32_t at, std::size_t cell) {
    const std::uint32_t last = list.back();
    list[at] = last;
    list.pop_back();
    ++m_touched;
    if (at < list.size()) m_at[m_atFrom[last] + positionOf(last, cell)] = at;
}

std::uint32_t SpatialIndex::positionOf(std::uint32_t j, std::size_t cell) const {
    if (cell == largeList) return 0;
    int x0, x1, y0, y1;
    cellRange(m_reach[j], x0, x1, y0, y1);
    const int x = static_cast<int>(cell % static_cast<std::size_t>(m_nx)), y = static_cast<int>(cell / static_cast<std::size_t>(m_nx));
    return static_cast<std::uint32_t>((y - y0) * (x1 - x0 + 1) + (x - x0));
}

void SpatialIndex::compactPositions() {
    std::vector<std::uint32_t> kept;
    kept.reserve(positionsRoom(m_at.size() - m_atLeft));
    for (std::size_t i = 0; i < m_atFrom.size(); ++i) {
        if (m_atFrom[i] == noPosition) continue;
        const int cells = cellsOf(m_reach[i]);
        const auto from = m_at.begin() + m_atFrom[i];
        m_atFrom[i] = static_cast<std::uint32_t>(kept.size());
        kept.insert(kept.end(), from, from + (cells > largeSpan ? 1 : cells));
    }
    m_at.swap(kept);
    m_atLeft = 0;
}

void SpatialIndex::begin(const Block& layout) {
    if (layout.document() != m_watchedDoc || (m_watchedDoc && m_watched.expired())) watch(layout.document(), std::move(m_hook));
    // Slots a thread was making are of the build before, and it reads the slots cleared below:
    // let go of, which waits for it.
    m_slotsComing = {};
    m_layout = &layout;
    m_membership = membershipOf(layout);
    m_revision = revisionOf(layout);
    m_untold = untoldOf(layout);
    m_built = false;
    m_building = true;
    m_gridShaped = false;
    m_measuredTo = m_placedTo = 0;
    ++m_builds;
    m_entities.clear();
    m_order.clear();
    m_shape.clear();
    m_reach.clear();
    m_seen.clear();
    m_emptySlots = 0;
    m_cells.clear();
    m_large.clear();
    m_atFrom.clear();
    m_at.clear();
    m_atLeft = 0;
    m_placed = 0;
    m_strays = 0;
    m_nx = m_ny = 0;
    const auto n = static_cast<std::size_t>(layout.count());
    // Room for the entities a session adds: the first edit must not copy every slot's lists.
    // Only what this slice needs is touched; the slices that measure fill the rest.
    const std::size_t room = n + n / 8 + 256;
    m_entities.reserve(room);
    m_order.reserve(room);
    m_shape.reserve(room);
    m_reach.reserve(room);
    m_seen.reserve(room);
    m_atFrom.reserve(room);
    layout.forEach([&](const Entity& e) { m_entities.push_back(&e); });
    m_order.assign(m_entities.size(), 0);
    m_builtWith = n;
    m_stamp = 0;
    // The slot table takes the pointers alone, never what they point to: for a large drawing
    // a thread makes it while the slices measure, and only an edit waits for it. The thread
    // reads the slots where they are: every change of them waits for it first.
    constexpr std::size_t threadFrom = 1 << 16;   // fewer cost less than starting a thread
    if (n >= threadFrom) {
        try {
            m_slotsComing = std::async(std::launch::async, [entities = std::span<const Entity* const>(m_entities), room] {
                SlotMap slots;
                slots.assign(entities, room);
                return slots;
            });
            return;
        } catch (const std::system_error&) {   // no thread to be had: made here
        }
    }
    m_slots.assign(m_entities, room);
}

void SpatialIndex::slotsArrived() {
    if (m_slotsComing.valid()) m_slots = m_slotsComing.get();
}

void SpatialIndex::measureTo(std::size_t end) {
    if (m_shape.size() < end) {
        m_shape.resize(end);
        m_reach.resize(end);
    }
    for (; m_measuredTo < end; ++m_measuredTo)
        if (const Entity* e = m_entities[m_measuredTo]) {
            m_order[m_measuredTo] = e->order();
            measure(static_cast<std::uint32_t>(m_measuredTo));
        }
}

void SpatialIndex::shapeGrid() {
    // What lies beyond the drawing's reach is kept aside, looked at by every question.
    Bounds all;
    for (const Bounds& b : m_reach)
        if (withinReach(b)) all.add(b);
    m_gridShaped = true;
    if (all.empty()) {
        m_placedTo = m_entities.size();   // nothing to place; a change that gives one bounds starts afresh
        return;
    }
    const GridShape grid = gridOver(all, m_entities.size() - m_emptySlots, typicalSize(m_reach));
    m_origin = grid.origin;
    m_cell = grid.cell;
    m_nx = grid.nx;
    m_ny = grid.ny;
    m_cells.assign(static_cast<std::size_t>(m_nx) * static_cast<std::size_t>(m_ny), {});
    // Each cell sized once: cells grown entry by entry cost a large drawing much of its build.
    std::vector<std::uint32_t> entries(m_cells.size(), 0);
    std::size_t positions = 0;
    for (const Bounds& b : m_reach)
        if (!b.empty()) positions += eachCell(b, [&](std::size_t c) { ++entries[c]; }) ? 0 : 1;
    for (std::size_t c = 0; c < m_cells.size(); ++c) {
        m_cells[c].reserve(entries[c]);
        positions += entries[c];
    }
    m_at.reserve(positionsRoom(positions));
    m_atFrom.assign(m_entities.size(), noPosition);
}

bool SpatialIndex::buildSome(const Block& layout, std::chrono::nanoseconds budget) {
    if (current(layout)) return true;
    if (m_lacksMemory) return false;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto spent = [&] { return Clock::now() - start >= budget; };
    constexpr std::size_t stride = 2048;   // entities between looks at the clock
    try {
        if (!m_building || !inStep(layout)) {
            begin(layout);
            if (spent()) return false;
        }
        // The slots' count may grow as the document adds entities between slices.
        while (m_measuredTo < m_entities.size()) {
            measureTo(std::min(m_entities.size(), m_measuredTo + stride));
            if (spent()) return false;
        }
        if (!m_gridShaped) {
            shapeGrid();
            if (spent()) return false;
        }
        while (m_placedTo < m_entities.size()) {
            const std::size_t end = std::min(m_entities.size(), m_placedTo + stride);
            measureTo(end);   // added since the grid was shaped
            for (; m_placedTo < end; ++m_placedTo) place(static_cast<std::uint32_t>(m_placedTo));
            if (m_placedTo < m_entities.size() && spent()) return false;
        }
        slotsArrived();
        m_seen.assign(m_entities.size(), 0);
    } catch (const std::bad_alloc&) {
        giveUp();
        return false;
    } catch (const std::length_error&) {   // more than a list can hold: memory all the same
        giveUp();
        return false;
    }
    m_slotsInOrder = std::is_sorted(m_order.begin(), m_order.end());
    m_building = false;
    m_built = true;
    return true;
}

bool SpatialIndex::follows(const Entity& e, int membershipSteps) {
    if (!m_built && !m_building) return false;
    // A block's entity: the references that show it are measured again. An empty grid has no
    // shape to follow. A change it was not told of since it was current would pass unseen.
    const bool gridless = (m_built || m_gridShaped) && m_nx == 0;
    const bool inPlace = (e.block() == m_layout || !e.block()->isLayout()) && !gridless && membershipOf(*m_layout) == m_membership + membershipSteps &&
                         untoldOf(*m_layout) == m_untold;
    // Cells sized for far fewer entities, or many entities beyond the grid, cost every question.
    const bool outgrown = m_entities.size() - m_emptySlots > 2 * m_builtWith + 1024 || m_strays > m_builtWith / 16 + 64;
    if (!inPlace || outgrown) {
        letGo();
        return false;
    }
    m_membership = membershipOf(*m_layout);
    m_revision = revisionOf(*m_layout);
    return true;
}

Bounds SpatialIndex::changed(const Entity& e) {
    if (!follows(e, 0)) return {};
    slotsArrived();
    const auto slot = m_slots.find(&e);
    if (!slot || m_entities[*slot] != &e) {
        letGo();
        return {};
    }
    // A build under way measures and places the slots it has not reached yet itself.
    const std::uint32_t i = *slot;
    if (!measured(i)) return {};
    const Bounds before = m_shape[i];
    const bool inCells = placed(i);
    if (inCells) unplace(i);
    measure(i);
    if (inCells) place(i);
    return before;
}

void SpatialIndex::added(const Entity& e) {
    if (!follows(e, 1)) return;
    slotsArrived();
    // An entity brought back by an undo takes its old slot, so the slots keep the layout's order.
    const auto old = m_slots.find(&e);
    std::uint32_t i = 0;
    const bool back = old && m_entities[*old] == nullptr && m_order[*old] == e.order();
    if (back) {
        i = *old;
        m_entities[i] = &e;
        --m_emptySlots;
    } else {
        i = static_cast<std::uint32_t>(m_entities.size());
        m_slots.set(&e, i);
        if (!m_order.empty() && m_order.back() > e.order()) m_slotsInOrder = false;
        m_entities.push_back(&e);
        m_order.push_back(e.order());
        if (m_built) {   // a build under way makes room as it measures
            m_shape.emplace_back();
            m_reach.emplace_back();
            m_seen.push_back(0);
        }
    }
    if (!measured(i)) return;   // the build measures it when it comes to it
    // Out of the layout nothing changes an entity (an undo step holds it, out of reach): what
    // its slot kept of it stands.
    if (!back || m_reach[i].empty()) measure(i);
    if (placed(i)) place(i);
}

void SpatialIndex::removed(const Entity& e) {
    if (!follows(e, 1)) return;
    slotsArrived();
    const auto slot = m_slots.find(&e);
    if (!slot || m_entities[*slot] != &e) {
        letGo();
        return;
    }
    // The slot stays empty, and remembers its entity, for an undo that brings it back.
    const std::uint32_t i = *slot;
    if (placed(i)) unplace(i);
    m_entities[i] = nullptr;
    m_order[i] = e.order();
    // Built, the slot keeps its bounds for the undo that brings the entity back; a build under
    // way must not count them when it shapes the grid.
    if (measured(i) && !m_built) m_shape[i] = m_reach[i] = Bounds{};
    ++m_emptySlots;
}

Bounds SpatialIndex::shape(const Block& layout, const Entity& e) {
    if (current(layout))
        if (const auto slot = m_slots.find(&e); slot && m_entities[*slot] == &e) return m_shape[*slot];
    return shapeBounds(e);
}

void SpatialIndex::sortFound() {
    // Much of the layout found, as a view of the whole drawing finds it: one pass over the
    // slots, those found stamped afresh, puts them in order for less than a sort.
    if (m_slotsInOrder && m_found.size() > m_entities.size() / 16 && m_stamp + 1 != 0) {
        const std::uint32_t found = ++m_stamp;
        for (std::uint32_t i : m_found) m_seen[i] = found;
        m_found.clear();
        for (std::uint32_t i = 0; i < m_seen.size(); ++i)
            if (m_seen[i] == found) m_found.push_back(i);
        return;
    }
    if (m_slotsInOrder) std::sort(m_found.begin(), m_found.end());
    else std::sort(m_found.begin(), m_found.end(), [this](std::uint32_t a, std::uint32_t b) { return m_order[a] < m_order[b]; });
}

bool SpatialIndex::cellsHoldFewer(int x0, int x1, int y0, int y1, std::ptrdiff_t than) const {
    auto entries = static_cast<std::ptrdiff_t>(m_large.size());
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if ((entries += static_cast<std::ptrdiff_t>(m_cells[static_cast<std::size_t>(y) * m_nx + x].size())) >= than) return false;
    return true;
}

template <class F> void SpatialIndex::visit(const Bounds& area, F&& take) {
    if (++m_stamp == 0) {   // the stamps wrapped: start them afresh
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_stamp = 1;
    }
    const auto once = [&](std::uint32_t i) {
        if (m_seen[i] == m_stamp) return;
        m_seen[i] = m_stamp;
        take(i);
    };
    if (m_nx > 0) {
        int x0, x1, y0, y1;
        cellRange(area, x0, x1, y0, y1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                for (std::uint32_t i : m_cells[static_cast<std::size_t>(y) * m_nx + x]) once(i);
    }
    for (std::uint32_t i : m_large) once(i);
}

void SpatialIndex::walkArea(const Block& layout, const Bounds& area, std::vector<Hit>& out, const OrderSpan& orders) {
    m_walked.clear();
    std::vector<const Entity*> found;
    layout.forEach([&](const Entity& e) {
        if (e.order() < orders.first || e.order() > orders.last) return;
        const Bounds b = shapeBounds(e);
        if (b.empty() || !meets(b, area)) return;
        m_walked.push_back(b);
        found.push_back(&e);
    });
    out.reserve(found.size());   // the hits point into m_walked once it has stopped growing
    for (std::size_t i = 0; i < found.size(); ++i) out.push_back({found[i], &m_walked[i]});
}

void SpatialIndex::inArea(const Block& layout, const Bounds& area, std::vector<Hit>& out, const OrderSpan& orders) {
    out.clear();
    if (area.empty() || orders.empty()) return;
    if (walksFor(layout)) {
        walkArea(layout, area, out, orders);
        return;
    }
    if (m_entities.empty()) return;
    m_found.clear();
    int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
    if (m_nx > 0) cellRange(area, x0, x1, y0, y1);
    // Those at other orders left out before they are measured or put in order: the first
    // entities of a crowded drawing cost what they are, not what lies among them.
    const auto atOrders = [&](std::uint32_t i) { return m_order[i] >= orders.first && m_order[i] <= orders.last; };
    // Slots in order hold the orders asked for as one run: most of the grid, as a view of the
    // whole drawing asks, or a run shorter than the cells' entries (a drawing's first part
    // under a crowd) is walked once, already in order, for less than the cells and a sort.
    const auto from = m_slotsInOrder ? std::lower_bound(m_order.begin(), m_order.end(), orders.first) - m_order.begin() : 0;
    const auto to = m_slotsInOrder ? std::upper_bound(m_order.begin() + from, m_order.end(), orders.last) - m_order.begin() : 0;
    const bool mostOfTheGrid = 2LL * (x1 - x0 + 1) * (y1 - y0 + 1) >= 1LL * m_nx * m_ny;
    const bool shortRun = m_slotsInOrder && to - from < std::ssize(m_order) && !cellsHoldFewer(x0, x1, y0, y1, to - from);
    if ((m_slotsInOrder && mostOfTheGrid) || shortRun) {
        for (auto i = static_cast<std::uint32_t>(from); i < static_cast<std::uint32_t>(to); ++i)
            if (m_entities[i] && !m_shape[i].empty() && meets(m_shape[i], area)) m_found.push_back(i);
    } else {
        visit(area, [&](std::uint32_t i) {
            if (atOrders(i) && !m_shape[i].empty() && meets(m_shape[i], area)) m_found.push_back(i);
        });
        sortFound();
    }
    out.reserve(m_found.size());
    for (std::uint32_t i : m_found) out.push_back({m_entities[i], &m_shape[i]});
}

namespace {

/// The entities handed one by one whose shape bounds meet area, given to take a batch at a time.
class ScanBatches {
public:
    ScanBatches(const Bounds& area, const std::function<void(const std::vector<SpatialIndex::Hit>&)>& take) : m_area(area), m_take(take) {
        m_shapes.reserve(batch);   // never grown: the hits point into it
        m_hits.reserve(batch);
    }
    void operator()(const Entity& e) {
        const Bounds b = shapeBounds(e);
        if (!b.empty() && meets(b, m_area)) add(e, b);
    }
    /// e whatever its bounds, which are left unmeasured.
    void addUnmeasured(const Entity& e) { add(e, Bounds()); }
    void hand() {
        if (!m_hits.empty()) m_take(m_hits);
        m_hits.clear();
        m_shapes.clear();
    }

private:
    void add(const Entity& e, const Bounds& b) {
        m_shapes.push_back(b);
        m_hits.push_back({&e, &m_shapes.back()});
        if (m_hits.size() == batch) hand();
    }

    static constexpr std::size_t batch = 4096;   // bounds that stay in the caches while painted
    const Bounds& m_area;
    const std::function<void(const std::vector<SpatialIndex::Hit>&)>& m_take;
    std::vector<Bounds> m_shapes;
    std::vector<SpatialIndex::Hit> m_hits;
};

}  // namespace

void SpatialIndex::scan(const Block& layout, const Bounds& area, const std::function<void(const std::vector<Hit>&)>& take) const {
    if (area.empty()) return;
    ScanBatches batches(area, take);
    layout.forEach([&](const Entity& e) { batches(e); });
    batches.hand();
}

void SpatialIndex::scan(const Block& layout, int first, int last, const Bounds& area, const std::function<void(const std::vector<Hit>&)>& take,
                        const std::function<bool(const Entity&)>& unmeasured) {
    if (area.empty()) return;
    ScanBatches batches(area, take);
    for (int i = first; i < last; ++i) {
        const Entity& e = *layout.entityAt(i);
        if (unmeasured && unmeasured(e)) batches.addUnmeasured(e);
        else batches(e);
    }
    batches.hand();
}

std::vector<const Entity*> SpatialIndex::near(const Block& layout, Point p, double tolerance) {
    Bounds around;
    around.add(p - Point{tolerance, tolerance, 0.0});
    around.add(p + Point{tolerance, tolerance, 0.0});
    return reaching(layout, around);
}

double SpatialIndex::expectedIn(const Block& layout, const Bounds& area) {
    if (walksFor(layout)) return static_cast<double>(layout.count());   // a walk looks at every one
    if (m_nx == 0 || area.empty()) return static_cast<double>(m_large.size());
    int x0, x1, y0, y1;
    cellRange(area, x0, x1, y0, y1);
    const double cells = static_cast<double>(x1 - x0 + 1) * (y1 - y0 + 1);
    return cells * static_cast<double>(m_placed) / (static_cast<double>(m_nx) * m_ny) + static_cast<double>(m_large.size());
}

std::vector<const Entity*> SpatialIndex::reaching(const Block& layout, const Bounds& area) {
    std::vector<const Entity*> out;
    if (area.empty()) return out;
    if (walksFor(layout)) {
        layout.forEach([&](const Entity& e) {
            if (meets(reachOf(e, shapeBounds(e)), area)) out.push_back(&e);
        });
        return out;
    }
    if (m_entities.empty()) return out;
    m_found.clear();
    visit(area, [&](std::uint32_t i) {
        if (!m_reach[i].empty() && meets(m_reach[i], area)) m_found.push_back(i);
    });
    sortFound();
    out.reserve(m_found.size());
    for (std::uint32_t i : m_found) out.push_back(m_entities[i]);
    return out;
}

}  // namespace cad::geom

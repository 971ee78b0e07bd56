#pragma once
// A uniform grid over the entities of a layout: what a paint culls with, and what a pick, a
// grip search, a window selection or a snap looks through, so each costs what is near, not
// what the drawing holds. The document tells it of every entity added, removed or changed,
// and it follows in place, a block's entity by the references that draw the block; a change
// it was not told of rebuilds it at its next question, and so does a drawing grown far beyond
// the grid it was built with. It can be built a slice at a time, following what the
// document tells meanwhile, and it lets go of itself when memory runs out: questions are then
// answered by walking the layout, which costs time but no memory.

#include "cad/CadInterface.h"
#include "cad/geom/SlotMap.h"
#include "cad/model/Block.h"
#include "cad/model/OrderSpan.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <vector>

CAD_INTERFACE_BEGIN

namespace cad {
class Document;
}

namespace cad::geom {

class SpatialIndex {
public:
    /// Hears of each entity changed, after the index took it in, with the shape bounds it
    /// had: empty when the index did not hold it.
    using ChangeHook = std::function<void(const Entity& e, const Bounds& before)>;

    SpatialIndex() = default;
    ~SpatialIndex();
    SpatialIndex(const SpatialIndex&) = delete;
    SpatialIndex& operator=(const SpatialIndex&) = delete;

    /// Follows doc's changes from now on (nullptr: none); a query follows its layout's document.
    void watch(Document* doc, ChangeHook hook = {});

    struct Hit {
        const Entity* entity;
        const Bounds* bounds;   // its shape bounds, good until the next change
    };
    /// The entities of layout at orders whose shape bounds meet area, in the layout's order.
    void inArea(const Block& layout, const Bounds& area, std::vector<Hit>& out, const OrderSpan& orders = OrderSpan::all());
    /// The same found by one walk over layout, the index neither asked nor built, and given
    /// to take a few thousand at a time (their bounds good during the call): a paint of a
    /// drawing just read shows it sooner than a build of the index would let it.
    void scan(const Block& layout, const Bounds& area, const std::function<void(const std::vector<Hit>&)>& take) const;
    /// The same for the entities from first up to last of a settled layout, in their order:
    /// threads may each scan a run of one layout at once. Those unmeasured answers true for
    /// are handed unmeasured, with empty bounds, wherever they stand.
    static void scan(const Block& layout, int first, int last, const Bounds& area, const std::function<void(const std::vector<Hit>&)>& take,
                     const std::function<bool(const Entity&)>& unmeasured = {});
    /// Whether it holds layout as it is now, so that a question costs no build.
    bool holds(const Block& layout) const { return current(layout); }
    /// Built now for layout, unless it holds it already.
    void build(const Block& layout) { buildSome(layout, std::chrono::nanoseconds::max()); }
    /// Builds on for layout for about budget; true once it holds layout. A change it is told
    /// of meanwhile joins the build; one it is not told of starts it again.
    bool buildSome(const Block& layout, std::chrono::nanoseconds budget);
    /// With walks, a question asked while it does not hold its layout walks the layout rather
    /// than build the index first: the view builds it in slices between events, and a click
    /// must not wait for the rest of the build.
    void setWalksUnbuilt(bool walks) { m_walksUnbuilt = walks; }
    /// Whether it ran out of memory and let go of everything: it answers by walking, and
    /// builds no more until it watches a drawing again.
    bool lacksMemory() const { return m_lacksMemory; }
    /// Heard when it runs out of memory, after it let go of everything.
    void whenOutOfMemory(std::function<void()> told) { m_outOfMemory = std::move(told); }
    /// Heard when a change it was told of could not be followed in place and it stopped
    /// following: whoever asks it builds it again before a question must wait for that, even
    /// where nothing shown changed (entities added on a hidden layer).
    void whenLetGo(std::function<void()> told) { m_letGo = std::move(told); }
    /// The entities of layout whose shape bounds or grips come within tolerance of p, in the layout's order.
    std::vector<const Entity*> near(const Block& layout, Point p, double tolerance);
    /// The entities of layout whose shape bounds or grips meet area, in the layout's order.
    std::vector<const Entity*> reaching(const Block& layout, const Bounds& area);
    /// About how many entities of layout a question about area looks at.
    double expectedIn(const Block& layout, const Bounds& area);
    /// The shape bounds of an entity of layout.
    Bounds shape(const Block& layout, const Entity& e);
    /// Forgets everything: the drawing changed as a whole.
    void clear() { m_built = m_building = false; }
    /// Whether it was told of every change of its document since it was built, or its build begun.
    bool upToDate() const;
    /// How often it was built from the whole layout: changes it was told of cost none.
    int builds() const { return m_builds; }
    /// How many entries of its cells the changes it followed put in or took out: what
    /// following them cost, whatever else the cells hold.
    std::uint64_t entriesTouched() const { return m_touched; }

private:
    /// e changed: moved in place when it is all that changed since the index was current.
    /// Returns its shape bounds before, empty when the index did not hold it.
    Bounds changed(const Entity& e);
    void added(const Entity& e);
    void removed(const Entity& e);
    /// e, an entity of a block, changed, joined or left it (membershipSteps entities).
    void blockChanged(const Entity& e, int membershipSteps);
    /// Whether a told change of e, which put in or took out membershipSteps entities, can be
    /// followed in place; else the index is rebuilt at its next question.
    bool follows(const Entity& e, int membershipSteps);
    void unwatch();
    /// Whether it follows layout as it is now, built or being built.
    bool inStep(const Block& layout) const;
    bool current(const Block& layout) const { return m_built && inStep(layout); }
    /// Whether a question about layout is answered by a walk: built now when it may be.
    bool walksFor(const Block& layout);
    /// A build for layout begun: the entities taken in their order, none measured or placed.
    void begin(const Block& layout);
    /// The slots up to end measured, their bounds made room for.
    void measureTo(std::size_t end);
    /// The grid sized over the bounds of the entities measured, its cells empty.
    void shapeGrid();
    /// The slot of each entity at hand, once the thread making them is done.
    void slotsArrived();
    bool measured(std::uint32_t i) const { return m_built || i < m_measuredTo; }
    bool placed(std::uint32_t i) const { return m_built || (m_gridShaped && i < m_placedTo); }
    /// Stops following: the next question or slice builds it afresh.
    void drop() { m_built = m_building = false; }
    /// The same for a told change it cannot follow, heard by whenLetGo.
    void letGo();
    /// Out of memory: everything let go of, questions walked from now on.
    void giveUp();
    /// f() for a told change; out of memory, the index gives up rather than the change.
    template <class F> void following(F&& f);
    void walkArea(const Block& layout, const Bounds& area, std::vector<Hit>& out, const OrderSpan& orders);
    void sortFound();
    void cellRange(const Bounds& b, int& x0, int& x1, int& y0, int& y1) const;
    template <class F> void visit(const Bounds& area, F&& take);
    /// Whether the cells from x0, y0 to x1, y1 and the large entries hold fewer entries than than.
    bool cellsHoldFewer(int x0, int x1, int y0, int y1, std::ptrdiff_t than) const;
    /// How many cells b covers; more than the grid keeps for bounds beyond the drawing's reach.
    int cellsOf(const Bounds& b) const;
    /// f(cell) for each cell b covers; false, and none, when b covers too many to be kept in the grid.
    template <class F> bool eachCell(const Bounds& b, F&& f) const;
    void place(std::uint32_t i);
    void unplace(std::uint32_t i);
    /// Takes out the entry at position at of list (the cell numbered cell, or m_large), its
    /// last entry taking the place.
    void takeOut(std::vector<std::uint32_t>& list, std::uint32_t at, std::size_t cell);
    /// Where in the positions of slot j its entry in cell lies.
    std::uint32_t positionOf(std::uint32_t j, std::size_t cell) const;
    /// The positions of the slots placed, without those left by the slots taken out.
    void compactPositions();
    void measure(std::uint32_t i);

    std::weak_ptr<Document*> m_watched;
    Document* m_watchedDoc = nullptr;
    int m_changeSlot = 0, m_addSlot = 0, m_removeSlot = 0;
    ChangeHook m_hook;
    const Block* m_layout = nullptr;
    std::uint64_t m_membership = 0;   // the document's membership revision it was built at
    std::uint64_t m_revision = 0;     // and its revision when last told of a change: one it was not told of rebuilds it
    std::uint64_t m_untold = 0;       // its untold revision when built: a told change after one rebuilds it too
    bool m_built = false;
    bool m_building = false;                          // slots taken, measuring and placing under way
    bool m_gridShaped = false;                        // of a build under way: the cells exist
    std::size_t m_measuredTo = 0, m_placedTo = 0;     // slots measured and placed so far by a build under way
    bool m_walksUnbuilt = false;
    bool m_lacksMemory = false;
    std::function<void()> m_outOfMemory;
    std::function<void()> m_letGo;
    int m_builds = 0;
    Point m_origin;
    double m_cell = 1.0;
    int m_nx = 0, m_ny = 0;
    // By slot: in the layout's order when built; an added entity takes a new slot last, a
    // removed one leaves its slot without an entity (its bounds kept, once built, for an undo).
    std::vector<const Entity*> m_entities;
    std::vector<std::uint64_t> m_order;               // each one's place in the layout
    bool m_slotsInOrder = true;                       // whether slots still follow the layout's order
    std::vector<Bounds> m_shape;                      // where each draws
    std::vector<Bounds> m_reach;                      // and where its grips are; what the grid holds
    std::size_t m_emptySlots = 0;
    std::size_t m_builtWith = 0;                      // entities at the last build
    std::size_t m_strays = 0;                         // added or moved outside the grid since
    SlotMap m_slots;
    std::future<SlotMap> m_slotsComing;               // made on a thread while a build measures
    std::vector<std::vector<std::uint32_t>> m_cells;  // indexes into m_entities
    std::vector<std::uint32_t> m_large;               // too big for the grid: always looked at
    // Where each placed slot stands in the lists that hold it, so taking it out costs what it
    // covers, not what its cells hold: from m_atFrom[slot] on, its position in each cell it
    // covers (row by row), or in m_large.
    std::vector<std::uint32_t> m_atFrom;
    std::vector<std::uint32_t> m_at;
    std::size_t m_atLeft = 0;                         // positions of slots taken out, still in m_at
    std::uint64_t m_touched = 0;
    std::size_t m_placed = 0;                         // entries in all cells
    std::vector<std::uint32_t> m_seen;                // query stamps, so each is taken once
    std::uint32_t m_stamp = 0;
    std::vector<std::uint32_t> m_found;
    std::vector<Bounds> m_walked;                     // the shapes a walked question found
};

}  // namespace cad::geom

CAD_INTERFACE_END

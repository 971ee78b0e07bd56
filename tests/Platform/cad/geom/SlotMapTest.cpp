// The spatial index's table of slots by entity: what a reset forgets, and that a table
// reset for fewer entities than it held still answers.

#include "cad/geom/SlotMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Only the addresses matter: the table never looks inside an entity.
const cad::Entity* entityAt(std::vector<std::max_align_t>& storage, std::size_t i) {
    return reinterpret_cast<const cad::Entity*>(&storage[i]);
}

}  // namespace

TEST(SlotMap, AResetForFewerEntitiesForgetsTheOldOnesAndStillAnswers) {
    std::vector<std::max_align_t> storage(5000);
    cad::geom::SlotMap slots;
    // Shrinking tables after a full one: a reset that carried the old keys over left no
    // free entry, and the next look-up never ended.
    for (const std::size_t before : {4000u, 300u, 17u}) {
        slots.reset(before);
        for (std::size_t i = 0; i < before; ++i) slots.set(entityAt(storage, i), static_cast<std::uint32_t>(i));
        slots.reset(2);
        for (std::size_t i = 0; i < before; i += 37) EXPECT_FALSE(slots.find(entityAt(storage, i))) << before;
        EXPECT_FALSE(slots.find(entityAt(storage, 4999)));
        slots.set(entityAt(storage, 1), 7);
        EXPECT_EQ(slots.find(entityAt(storage, 1)), 7u);
    }
}

TEST(SlotMap, GrowsPastTheCountItWasResetForAndKeepsEverySlot) {
    std::vector<std::max_align_t> storage(3000);
    cad::geom::SlotMap slots;
    slots.reset(0);
    for (std::size_t i = 0; i < storage.size(); ++i) slots.set(entityAt(storage, i), static_cast<std::uint32_t>(i * 3));
    slots.set(entityAt(storage, 10), 5);   // a new slot for one it holds
    for (std::size_t i = 0; i < storage.size(); ++i)
        EXPECT_EQ(slots.find(entityAt(storage, i)), i == 10 ? 5u : i * 3) << i;
}

TEST(SlotMap, AssignedEntitiesHaveTheirPlacesAsSlotsAndMoreCanFollow) {
    std::vector<std::max_align_t> storage(300000);
    // Every third entity, last first: neither their order nor their addresses match the table's.
    std::vector<const cad::Entity*> entities;
    for (std::size_t i = storage.size(); i >= 3; i -= 3) entities.push_back(entityAt(storage, i - 3));
    cad::geom::SlotMap slots;
    slots.set(entityAt(storage, 1), 99);   // forgotten by the assignment
    for (const std::size_t room : {std::size_t{0}, entities.size() + 500}) {
        slots.assign(entities, room);
        for (std::size_t i = 0; i < entities.size(); ++i) ASSERT_EQ(slots.find(entities[i]), i) << room;
        EXPECT_FALSE(slots.find(entityAt(storage, 1)));
        for (std::size_t i = 1; i < 3000; i += 3) slots.set(entityAt(storage, i), static_cast<std::uint32_t>(i));
        for (std::size_t i = 1; i < 3000; i += 3) EXPECT_EQ(slots.find(entityAt(storage, i)), i);
        EXPECT_EQ(slots.find(entities.front()), 0u);
    }
}

// A check after a step reads back only what the step touched when it knows how the drawing read
// just before: the reading of that state has to outlast the checks of the steps taken from it.
#include "document/ReadBackScope.h"

#include "cad/model/Document.h"
#include "cad/model/UndoGroup.h"
#include "document/XData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace {

std::shared_ptr<const XData> readingOf(const std::string& entry) {
    auto x = std::make_shared<XData>();
    x->addEntry(entry);
    return x;
}

// A designer tries one component after another from the same state: each step is checked (its
// reading kept) and undone, and the next step starts from that state again. Five and more such
// steps outnumber the readings kept.
TEST(SoundReadings, AStateStepsAreUndoneToKeepsItsReading) {
    cad::Document doc;
    cad::Entity& circle = doc.add(cad::CircleData{{0, 0, 0}, 1});
    const cad::Entity& other = doc.add(cad::LineData{});
    const std::uint64_t base = doc.contentIdentity();
    SoundReadings readings;
    const std::shared_ptr<const XData> baseReading = readingOf("Base = 1");
    readings.add(base, baseReading);
    for (int step = 0; step < 8; ++step) {
        {
            const cad::UndoGroup edit(doc);
            circle.change<cad::CircleData>().radius = 2.0 + step;
        }
        const std::optional<SoundReadings::Since> since = readings.since(doc);
        ASSERT_TRUE(since) << "step " << step << ": the state it started from was forgotten";
        EXPECT_EQ(since->read, baseReading) << "step " << step;
        EXPECT_EQ(since->entities, std::vector<cad::Handle>{circle.handle()}) << "step " << step;
        EXPECT_EQ(std::ranges::find(since->entities, other.handle()), since->entities.end());
        readings.add(doc.contentIdentity(), readingOf("Step = " + std::to_string(step)));   // its check passed
        doc.undo();
        ASSERT_EQ(doc.contentIdentity(), base) << "an undo brings the state back whole";
    }
    // A step from the state a checked step left finds that step's reading; one from a state no
    // check read, none.
    {
        const cad::UndoGroup edit(doc);
        circle.change<cad::CircleData>().radius = 20.0;
    }
    readings.add(doc.contentIdentity(), readingOf("Checked step"));
    {
        const cad::UndoGroup edit(doc);
        circle.change<cad::CircleData>().radius = 30.0;
    }
    const std::optional<SoundReadings::Since> fromChecked = readings.since(doc);
    ASSERT_TRUE(fromChecked);
    EXPECT_EQ(fromChecked->read->entries(), readingOf("Checked step")->entries());
    doc.undo();
    doc.undo();
    {
        const cad::UndoGroup edit(doc);
        circle.change<cad::CircleData>().radius = 40.0;
    }
    {
        const cad::UndoGroup edit(doc);
        circle.change<cad::CircleData>().radius = 50.0;
    }
    EXPECT_FALSE(readings.since(doc)) << "the last step started from a state no check read";
}

}  // namespace

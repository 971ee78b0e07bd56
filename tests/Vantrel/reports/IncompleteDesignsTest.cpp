// Designs a report cannot say everything about still get whole pages: "n/a" where
// a value cannot be had, no message, no error report.
#include "DesignReportFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

bool anyNotAvailable(const report_test::Page& page) {
    for (const report_test::Row* row : page.rows())
        for (const report_test::Cell& cell : *row)
            if (cell.text == "n/a") return true;
    return false;
}

}  // namespace

TEST_F(DesignReport, IncompleteDesignsGiveWholePages) {
    const struct {
        const char* what;
        std::function<void()> make;
        bool notAvailable;   ///< whether the design check has a value it cannot show
    } cases[] = {
        {"a fresh empty design", [] {}, true},
        {"a design without wings",
         [&] {
             sizedDefaultDesign();
             d->fuel_tanks.clear();
             d->wings.clear();
             d->refWing = nullptr;
         },
         true},   // nothing trims without wings: no climb rate to show
        {"a design weight of 0",
         [&] {
             sizedDefaultDesign();
             d->params.FixedGrossWeight = true;
             d->params.GrossWeight = 0.0;
         },
         true},
        {"a one-wheel gear",
         [&] {
             sizedDefaultDesign();
             gear().n_wheels = 1;
             gear().nose_pos = gear().ref_point;
         },
         false},
        {"an engine without its record",
         [&] {
             sizedDefaultDesign();
             engine(0).engine = nullptr;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        newDesign();
        c.make();
        ASSERT_NO_THROW(d->runDesignCheckReport());
        EXPECT_EQ(anyNotAvailable(shownPage("Design Check Report")), c.notAvailable);
        ASSERT_NO_THROW(d->runDragBreakdownReport());
        shownPage("Drag Breakdown Report");
        ASSERT_NO_THROW(d->runGeometryReport());
        const report_test::Page geometry = shownPage("Geometry Report");
        if (!d->engines.empty() && !d->engines[0]->engineRecord()) {
            EXPECT_EQ(geometry.row("Engine #1", "Model"), (std::vector<std::string>{"Model", "n/a"}));
        }
        for (const char* section : {"Fuselage", "Cabin", "Landing Gear"})
            EXPECT_FALSE(geometry.section(section).empty()) << section;
    }
}

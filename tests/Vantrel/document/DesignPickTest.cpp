#include "document/DesignPick.h"

#include <gtest/gtest.h>

#include <vector>

// A point picked at drawing (3, 5) with the drawing at twice full size, in each view.
TEST(DesignPick, PickedPointsBecomeModelPointsByView) {
    struct Case {
        const char* view;
        Point3 want;
    };
    for (const Case& c : std::vector<Case>{{"TOP", {1.5, 2.5, 0}}, {"SIDE", {1.5, 0, 2.5}}, {"FRONT", {0, -1.5, 2.5}}})
        EXPECT_EQ(modelPointOfPick(c.view, Point3{3, 5, 7}, 2.0), c.want) << c.view;
}

#include "core/drawing/EntityCoincidence.h"

#include "cad/model/Document.h"
#include "cad/model/Entity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

cad::EntityValue on(const char* layer, cad::EntityVariant data) {
    cad::CommonData common;
    common.layer = layer;
    return cad::EntityValue{common, std::move(data), {}};
}

cad::PolylineData path(std::vector<cad::Point> vertices, bool closed = false) {
    cad::PolylineData p;
    p.vertices = std::move(vertices);
    p.flag = closed ? 1 : 0;
    return p;
}

}  // namespace

// The outline a component draws anew against what else lies on its layer: its own old copy
// (to the digits a file keeps, or with a vertex more along a straight stretch) is the same;
// a copy moved aside, another shape in the same box, another layer or kind is not.
TEST(EntityCoincidenceTest, TheSameDrawingIsToldFromAnotherInItsPlace) {
    const cad::PolylineData outline = path({{0, 0, 0}, {1, 3, 0}, {6, 3, 0}, {7, 0, 0}});
    const struct {
        const char* what;
        cad::EntityValue other;
        bool same;
    } cases[] = {
        {"the same outline", on("TOP-WING", outline), true},
        {"to fifteen digits", on("TOP-WING", path({{0, 0, 0}, {1, 3, 0}, {6.000000000000001, 3, 0}, {7, 0, 0}})), true},
        {"a vertex more along a straight stretch",
         on("TOP-WING", path({{0, 0, 0}, {0.5, 1.5, 0}, {1, 3, 0}, {6, 3, 0}, {7, 0, 0}})), true},
        {"drawn the other way", on("TOP-WING", path({{7, 0, 0}, {6, 3, 0}, {1, 3, 0}, {0, 0, 0}})), true},
        {"moved aside", on("TOP-WING", path({{0, 5, 0}, {1, 8, 0}, {6, 8, 0}, {7, 5, 0}})), false},
        {"a vertex moved within the same box",
         on("TOP-WING", path({{0, 0, 0}, {2, 3, 0}, {6, 3, 0}, {7, 0, 0}})), false},
        {"closed", on("TOP-WING", path({{0, 0, 0}, {1, 3, 0}, {6, 3, 0}, {7, 0, 0}}, true)), false},
        {"on another layer", on("TOP-TAIL", outline), false},
        {"a line across its box", on("TOP-WING", cad::LineData{{0, 0, 0}, {7, 3, 0}}), false},
    };
    cad::Document doc;
    const cad::Entity& drawn = doc.add(on("TOP-WING", outline));
    for (const auto& c : cases) {
        const cad::Entity& other = doc.add(c.other);
        EXPECT_EQ(Functions::drawSameThing(other, drawn), c.same) << c.what;
        EXPECT_EQ(Functions::drawSameThing(drawn, other), c.same) << c.what;
    }
}

TEST(EntityCoincidenceTest, LinesAreTheSameEitherWayButNotAcrossTheOtherDiagonal) {
    cad::Document doc;
    const cad::Entity& line = doc.add(on("SIDE", cad::LineData{{0, 0, 0}, {4, 2, 0}}));
    EXPECT_TRUE(Functions::drawSameThing(doc.add(on("SIDE", cad::LineData{{4, 2, 0}, {0, 0, 0}})), line));
    EXPECT_FALSE(Functions::drawSameThing(doc.add(on("SIDE", cad::LineData{{0, 2, 0}, {4, 0, 0}})), line));
    EXPECT_FALSE(Functions::drawSameThing(doc.add(on("SIDE", cad::LineData{{0, 0, 0}, {4, 2.01, 0}})), line));
}

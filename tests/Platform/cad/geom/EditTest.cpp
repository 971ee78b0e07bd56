#include "cad/geom/Edit.h"
#include "cad/model/Document.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace cad;
using namespace cad::geom;

namespace {

constexpr double pi = std::numbers::pi;

void expectPoint(Point got, Point want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}

struct EditFixture : ::testing::Test {
    Document doc;
    std::vector<const Entity*> edges;
    const Entity& edge(EntityVariant v) {
        const Entity& e = doc.add(std::move(v));
        edges.push_back(&e);
        return e;
    }
};

}  // namespace

TEST_F(EditFixture, TrimCutsTheStretchAroundThePick) {
    const Entity& line = doc.add(LineData{{0, 0, 0}, {10, 0, 0}});
    edge(LineData{{4, -1, 0}, {4, 1, 0}});
    const auto right = trim(line, edges, {8, 0, 0});
    ASSERT_TRUE(right && right->size() == 1);
    expectPoint(std::get<LineData>(right->front()).start, {0, 0, 0}, "kept start");
    expectPoint(std::get<LineData>(right->front()).end, {4, 0, 0}, "cut end");
    const auto left = trim(line, edges, {2, 0, 0});
    ASSERT_TRUE(left && left->size() == 1);
    expectPoint(std::get<LineData>(left->front()).start, {4, 0, 0}, "cut start");
    // between two edges the line splits in two
    edge(LineData{{7, -1, 0}, {7, 1, 0}});
    const auto middle = trim(line, edges, {5, 0, 0});
    ASSERT_TRUE(middle && middle->size() == 2);
    expectPoint(std::get<LineData>((*middle)[0]).end, {4, 0, 0}, "first part");
    expectPoint(std::get<LineData>((*middle)[1]).start, {7, 0, 0}, "second part");
}

TEST_F(EditFixture, TrimOfACircleLeavesTheArcAwayFromThePick) {
    const Entity& circle = doc.add(CircleData{{0, 0, 0}, 2});
    edge(LineData{{-3, 1, 0}, {3, 1, 0}});
    const auto parts = trim(circle, edges, {0, 2, 0});   // the cap above y = 1 goes
    ASSERT_TRUE(parts && parts->size() == 1);
    const auto& arc = std::get<ArcData>(parts->front());
    EXPECT_NEAR(arc.startAngle, pi - pi / 6, 1e-9);
    EXPECT_NEAR(arc.endAngle, pi / 6, 1e-9);
    // one crossing only: nothing to trim
    std::vector<const Entity*> tangent{&doc.add(LineData{{-3, 2, 0}, {3, 2, 0}})};
    EXPECT_FALSE(trim(circle, tangent, {0, 2, 0}));
}

TEST_F(EditFixture, ExtendReachesTheFirstBoundaryAhead) {
    const Entity& line = doc.add(LineData{{0, 0, 0}, {2, 0, 0}});
    edge(CircleData{{10, 0, 0}, 2});
    const auto longer = extend(line, edges, {1.9, 0, 0});
    ASSERT_TRUE(longer);
    expectPoint(std::get<LineData>(*longer).end, {8, 0, 0}, "extended end");
    expectPoint(std::get<LineData>(*longer).start, {0, 0, 0}, "fixed start");
    // picked near the start, which has nothing behind it
    EXPECT_FALSE(extend(line, edges, {0.1, 0, 0}));
    // an arc's end goes round to the boundary
    const Entity& arc = doc.add(ArcData{{0, 0, 0}, 1, 0, pi / 4});
    std::vector<const Entity*> axis{&doc.add(LineData{{0, -2, 0}, {0, 2, 0}})};
    const auto arcLonger = extend(arc, axis, {std::cos(pi / 4), std::sin(pi / 4), 0});
    ASSERT_TRUE(arcLonger);
    EXPECT_NEAR(std::get<ArcData>(*arcLonger).endAngle, pi / 2, 1e-9);
}

TEST_F(EditFixture, BreakTakesOutTheStretchBetweenThePoints) {
    const Entity& line = doc.add(LineData{{0, 0, 0}, {10, 0, 0}});
    const auto parts = breakBetween(line, {6, 0.1, 0}, {3, 0, 0});
    ASSERT_TRUE(parts && parts->size() == 2);
    expectPoint(std::get<LineData>((*parts)[0]).end, {3, 0, 0}, "first part end");
    expectPoint(std::get<LineData>((*parts)[1]).start, {6, 0, 0}, "second part start");
    // a circle becomes the arc from the second point round to the first
    const Entity& circle = doc.add(CircleData{{0, 0, 0}, 1});
    const auto arc = breakBetween(circle, {1, 0, 0}, {0, 1, 0});
    ASSERT_TRUE(arc && arc->size() == 1);
    EXPECT_NEAR(std::get<ArcData>(arc->front()).startAngle, pi / 2, 1e-12);
    EXPECT_NEAR(std::get<ArcData>(arc->front()).endAngle, 0.0, 1e-12);
    // texts do not break
    EXPECT_FALSE(breakBetween(doc.add(TextData{}), {0, 0, 0}, {1, 0, 0}));
}

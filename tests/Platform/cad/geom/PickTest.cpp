#include "cad/geom/Pick.h"
#include "cad/model/Document.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace cad;
using namespace cad::geom;

TEST(CadGeomPick, EntityAtPointTakesTheNearestWithinTolerance) {
    Document doc;
    Entity& line = doc.add(LineData{{0, 0, 0}, {10, 0, 0}});
    Entity& circle = doc.add(CircleData{{5, 3, 0}, 2});
    EXPECT_EQ(entityAt(doc.modelSpace(), {5, 0.2, 0}, 0.3), &line);
    EXPECT_EQ(entityAt(doc.modelSpace(), {5, 0.9, 0}, 0.3), &circle);
    EXPECT_EQ(entityAt(doc.modelSpace(), {5, 3, 0}, 0.3), nullptr);   // inside the circle is not on it
    EXPECT_EQ(entityAt(doc.modelSpace(), {5, 0.0, 0}, 0.0), &line);   // size 0 takes exact hits
}

TEST(CadGeomPick, GripAtPointSeesOnlyShownGrips) {
    Document doc;
    Entity& line = doc.add(LineData{{0, 0, 0}, {10, 0, 0}});
    EXPECT_FALSE(gripAt(doc.modelSpace(), {10, 0, 0}, 0.2));
    line.setGripsShown(true);
    const auto hit = gripAt(doc.modelSpace(), {9.9, 0.1, 0}, 0.2);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->entity, &line);
    EXPECT_EQ(hit->index, 1);
}

TEST(CadGeomPick, AWindowTakesWhatIsInsideACrossingAlsoWhatItTouches) {
    Document doc;
    Entity& inside = doc.add(LineData{{1, 1, 0}, {2, 2, 0}});
    Entity& across = doc.add(LineData{{2, 2, 0}, {8, 2, 0}});
    doc.add(CircleData{{20, 20, 0}, 1});
    Entity& around = doc.add(CircleData{{3, 3, 0}, 10});   // the window lies inside it, touching nothing
    const auto window = entitiesInWindow(doc.modelSpace(), {0, 0, 0}, {4, 4, 0}, false);
    EXPECT_EQ(window, std::vector<Entity*>{&inside});
    const auto crossing = entitiesInWindow(doc.modelSpace(), {4, 4, 0}, {0, 0, 0}, true);
    EXPECT_EQ(crossing.size(), 2u);
    EXPECT_NE(std::find(crossing.begin(), crossing.end(), &across), crossing.end());
    EXPECT_EQ(std::find(crossing.begin(), crossing.end(), &around), crossing.end());
}

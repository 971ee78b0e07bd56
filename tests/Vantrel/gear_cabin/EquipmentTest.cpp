#include "DeletedHandle.h"
#include "GearCabinFixture.h"
#include "document/XData.h"
#include "gear_cabin/EquipmentClass.h"

using namespace gear_cabin_test;

namespace {

class Equipment : public GearCabinFixture {
protected:
    std::shared_ptr<EquipmentClass> add(double x = 2.0) {
        auto e = std::make_shared<EquipmentClass>();
        e->initialize(*d, "Battery", true, 12.0, 0.05, x, 0.2, -0.1, 0.3, 0.2, 0.4);
        d->equipment.push_back(e);
        return e;
    }
};

struct Extent {
    double minx, maxx, miny, maxy;
};

Extent extent(const vtlPolyline* outline) {
    Extent e{1e9, -1e9, 1e9, -1e9};
    for (const Point3& p : outline->coordinates()) {
        e.minx = std::min(e.minx, p.x);
        e.maxx = std::max(e.maxx, p.x);
        e.miny = std::min(e.miny, p.y);
        e.maxy = std::max(e.maxy, p.y);
    }
    return e;
}

}  // namespace

TEST_F(Equipment, ABoxInEachViewOnTheFuselagesLayers) {
    d->drawing_scale = 2.0;
    auto e = add();
    EXPECT_NEAR(e->cg(), 2.05, 1e-12);
    EXPECT_TRUE(e->isFixed());
    EXPECT_EQ(e->itemWeight(), 12.0);
    const struct {
        const char* view;
        const char* layer;
        Extent box;   // drawing units
    } cases[] = {{"TOP", "TOP-FUSELAGE", {3.6, 4.4, 0.1, 0.7}},
                 {"SIDE", "SIDE-FUSELAGE", {3.6, 4.4, -0.4, 0.0}},
                 {"FRONT", "FRONT-FUSELAGE", {-0.7, -0.1, -0.4, 0.0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        const vtlPolyline* o = e->outline(c.view);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->layerName(), c.layer);
        EXPECT_TRUE(o->closed());
        EXPECT_EQ(o->coordinates().size(), 4u);
        const Extent got = extent(o);
        EXPECT_NEAR(got.minx, c.box.minx, 1e-12);
        EXPECT_NEAR(got.maxx, c.box.maxx, 1e-12);
        EXPECT_NEAR(got.miny, c.box.miny, 1e-12);
        EXPECT_NEAR(got.maxy, c.box.maxy, 1e-12);
    }
}

TEST_F(Equipment, EditedRectanglesReadBackAsTheirBoxes) {
    const struct {
        const char* view;
        std::vector<Point3> rectangle;   // drawing units, scale 1
        Point3 ref;
        double width, height, length;
    } cases[] = {
        // moved without a change of size
        {"TOP", {{2.3, 0.15, 0}, {2.3, 0.45, 0}, {2.7, 0.45, 0}, {2.7, 0.15, 0}}, {2.5, 0.3, -0.1}, 0.3, 0.2, 0.4},
        // a corner dragged: new length and height, the centre between
        {"SIDE", {{1.8, -0.2, 0}, {1.8, 0.0, 0}, {2.6, 0.0, 0}, {2.6, -0.2, 0}}, {2.2, 0.2, -0.1}, 0.3, 0.2, 0.8},
        // moved towards larger drawing x: y lower
        {"FRONT", {{-0.05, -0.2, 0}, {-0.05, 0.0, 0}, {0.25, 0.5, 0}, {0.25, -0.2, 0}}, {2.0, -0.1, 0.15}, 0.3, 0.7,
         0.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        auto e = add();
        const_cast<vtlPolyline&>(*e->outline(c.view)).coordinates(c.rectangle);
        if (std::string(c.view) == "TOP") e->resyncTopView();
        if (std::string(c.view) == "SIDE") e->resyncSideView();
        if (std::string(c.view) == "FRONT") e->resyncFrontView();
        EXPECT_NEAR(e->ref.x, c.ref.x, 1e-12);
        EXPECT_NEAR(e->ref.y, c.ref.y, 1e-12);
        EXPECT_NEAR(e->ref.z, c.ref.z, 1e-12);
        EXPECT_NEAR(e->Width, c.width, 1e-12);
        EXPECT_NEAR(e->Height, c.height, 1e-12);
        EXPECT_NEAR(e->Length, c.length, 1e-12);
        // The other views follow.
        const Extent top = extent(e->outline("TOP"));
        EXPECT_NEAR(top.maxx - top.minx, c.length, 1e-12);
        EXPECT_EQ(e->outline("FRONT")->coordinates().size(), 4u);
    }

    auto e = add();
    const_cast<vtlPolyline&>(*e->outline("SIDE")).coordinates(PointList{});
    e->resyncSideView();
    EXPECT_EQ(e->Length, 0.4);
    EXPECT_EQ(e->Height, 0.2);
    EXPECT_EQ(e->ref.z, -0.1);
}

TEST_F(Equipment, StoredKeysAndOpening) {
    auto e = add();
    XData x;
    e->saveToFile(1, x);
    EXPECT_EQ(x.entries().size(), 13u);
    EXPECT_EQ(x.getParam("Equipment1.name"), "Battery");

    XData y = x;
    y.setParam("Equipment1.topOutline", testing_support::deletedEntityHandle(doc));   // gone from the drawing
    EquipmentClass back;
    back.initializeFromFile(1, doc, *d, y, drawing::fileVersion);
    EXPECT_EQ(back.Name, "Battery");
    EXPECT_TRUE(back.fixed);
    EXPECT_EQ(back.outline("SIDE")->handle(), e->outline("SIDE")->handle());
    ASSERT_TRUE(back.outline("TOP") && back.outline("TOP")->valid());
    EXPECT_NE(back.outline("TOP")->handle(), e->outline("TOP")->handle());   // drawn anew
    EXPECT_EQ(back.outline("TOP")->layerName(), "TOP-FUSELAGE");

    XData bare;
    bare.setParam("Equipment3.name", "Ballast");
    EquipmentClass old;
    old.initializeFromFile(3, doc, *d, bare, drawing::fileVersion);
    EXPECT_TRUE(old.fixed);   // "fixed" missing: installed
    EXPECT_EQ(old.Weight, 0.0);
}

TEST_F(Equipment, DeletedItemsLeaveTheDesign) {
    auto first = add(1.0), second = add(2.0), third = add(3.0);
    const std::string handle = second->outline("TOP")->handle();
    EXPECT_TRUE(second->canDelete());
    EXPECT_TRUE(second->hitTest(second->outline("FRONT")->handle()));
    second->deleteItem();
    EXPECT_EQ(second->Weight, 0.0);
    EXPECT_EQ(doc.findEntity(handle), nullptr);
    ASSERT_EQ(d->equipment.size(), 2u);
    EXPECT_EQ(d->equipment[1].get(), third.get());
    XData x;
    d->saveToFile(x, false);
    EXPECT_EQ(x.getLongParam("Drawing.nEquipment", drawing::fileVersion), 2);
    EXPECT_EQ(x.getDoubleParam("Equipment2.refX", drawing::fileVersion, 0), 3.0);
}

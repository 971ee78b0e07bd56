#include "core/drawing/CadLookup.h"

#include <gtest/gtest.h>

namespace {

/// A stand-in wrapper of lines, as vtlLine binds them.
class LineWrapper : public IEntityWrapper {
public:
    void findEntity(cad::Document& doc, const std::string& handle) override {
        cad::Entity* e = Functions::findEntityFromHandle(doc, handle);
        m_ref = e && e->kind() == cad::EntityKind::Line ? cad::EntityRef(*e) : cad::EntityRef();
    }
    bool valid() const override { return static_cast<bool>(m_ref); }
    bool handleMatches(const std::string& handle) const override { return m_ref && m_ref->handleText() == handle; }
    void freeEntity() override { m_ref->document()->deleteEntity(*m_ref.get()); }

private:
    cad::EntityRef m_ref;
};

}  // namespace

TEST(CadLookup, FindEntityFromHandleRetriesOnceWithoutALeadingZero) {
    cad::Document doc;
    cad::Entity& line = doc.add(cad::LineData{});
    const std::string h = line.handleText();
    struct Case { std::string hdl; bool found; };
    const Case cases[] = {
        {h, true},             {"0" + h, true},      {"  0" + h + " ", true},
        {" " + h, false},      // no leading "0": the trimmed text is not looked up
        {"00" + h, false},     // only one "0" is dropped
        {"", false},           {"0", false},         {"   ", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Functions::findEntityFromHandle(doc, c.hdl) == &line, c.found) << "[" << c.hdl << "]";
}

TEST(CadLookup, WrappersFromHandlesAndTheirRelease) {
    cad::Document doc;
    cad::Entity& line = doc.add(cad::LineData{});
    cad::Entity& circle = doc.add(cad::CircleData{{0, 0, 0}, 1});
    cad::Entity& deleted = doc.add(cad::LineData{});
    const std::string gone = deleted.handleText();
    doc.deleteEntity(deleted);
    HeldEntities held;
    auto w = Functions::createFromHandle<LineWrapper>(doc, line.handleText(), "Test.line", held);
    ASSERT_TRUE(w);
    EXPECT_THROW(Functions::createFromHandle<LineWrapper>(doc, circle.handleText(), "Test.line", held), VtError);   // another kind: damage
    EXPECT_THROW(Functions::createFromHandle<LineWrapper>(doc, "FFFF", "Test.line", held), VtError);   // never given out: damage
    EXPECT_EQ(Functions::createFromHandle<LineWrapper>(doc, gone, "Test.line", held), nullptr);         // deleted: gone
    EXPECT_TRUE(Functions::handleMatches(w.get(), line.handleText()));
    EXPECT_FALSE(Functions::handleMatches(nullptr, line.handleText()));
    const auto handle = line.handleText();
    Macros::freeEntity(w);
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(doc.findEntity(handle), nullptr);
    Macros::freeEntity(w);   // nothing held: nothing happens
}

TEST(CadLookup, FindBlockByNameOrPath) {
    cad::Document doc;
    cad::Block& naca = doc.addBlock("0012", {});
    cad::Block& wing = doc.addBlock("WingFrontView1", {});
    struct Case { std::string bname; cad::Block* found; };
    const Case cases[] = {
        {"Airfoils/0012.dwg", &naca}, {"C:\\Airfoils\\0012.dxf", &naca}, {"0012", &naca},
        {"0012.a.b", &naca},          {"WingFrontView1", &wing},         {"wingfrontview1", nullptr},
        {"Airfoils\\", nullptr},      {"a\\b/0012.dwg", nullptr},        // cut after the last "\" only
    };
    for (const auto& c : cases) EXPECT_EQ(Functions::findBlock(c.bname, doc), c.found) << c.bname;
}

TEST(CadLookup, FreeNamedBlockAndClearBlock) {
    cad::Document doc;
    cad::Block& b = doc.addBlock("TopCabinOutline", {});
    b.add(cad::EntityValue{{}, cad::LineData{}, {}});
    b.add(cad::EntityValue{{}, cad::PointData{}, {}});
    Macros::clearBlock(b);
    EXPECT_EQ(b.count(), 0);
    EXPECT_EQ(doc.findBlock("TopCabinOutline"), &b);
    Macros::freeNamedBlock(doc, "Missing");
    EXPECT_EQ(doc.blocks().size(), 1u);
    Macros::freeNamedBlock(doc, "TopCabinOutline");
    EXPECT_TRUE(doc.blocks().empty());
}

// The whole model of the sized default design: what it holds, that the design's drawing
// stays as it was, the copies of a surface, the wheels by their count, the propeller's
// colour, and a surface whose section drawing is missing.
#include "LayoutFixture.h"
#include "MeshChecks.h"
#include "cad/view3d/PaletteAlpha.h"
#include "threed/model/AirfoilSections.h"
#include "threed/model/ModelBuilder.h"

#include <algorithm>

using namespace sizing_test;
using namespace threed_test;

namespace {

/// An airfoil as the design has it, but drawn in another file.
class RedrawnSection final : public murvane::IAirfoil {
public:
    // The wrapper shares ownership of the airfoil it stands in for, so the original lives at least
    // as long as the wrapper and can be put back in the segment afterwards.
    RedrawnSection(std::shared_ptr<murvane::IAirfoil> af, std::string file) : m_af(std::move(af)), m_file(std::move(file)) {}
    com::HRESULT Cl(double a, double M, double Re, double* r) override { return m_af->Cl(a, M, Re, r); }
    com::HRESULT Cm(double a, double M, double Re, double* r) override { return m_af->Cm(a, M, Re, r); }
    com::HRESULT Cla(double a, double M, double Re, double* r) override { return m_af->Cla(a, M, Re, r); }
    com::HRESULT Cd(double a, double M, double Re, double* r) override { return m_af->Cd(a, M, Re, r); }
    com::HRESULT Cda(double a, double M, double Re, double* r) override { return m_af->Cda(a, M, Re, r); }
    com::HRESULT Cma(double a, double M, double Re, double* r) override { return m_af->Cma(a, M, Re, r); }
    com::HRESULT getName(std::string* n) override { return m_af->getName(n); }
    // The one answer that differs from the wrapped airfoil. Name, thickness and coefficients still
    // come from the original, so a failure to model the surface can be laid to the drawing file
    // alone.
    com::HRESULT getBlockName(std::string* f) override { return *f = m_file, com::S_OK; }
    com::HRESULT getThickness(double* t) override { return m_af->getThickness(t); }
    com::HRESULT getXac(double M, double Re, double* x) override { return m_af->getXac(M, Re, x); }
    com::HRESULT getAlpha0lift(double M, double Re, double* a) override { return m_af->getAlpha0lift(M, Re, a); }
    com::HRESULT getClmax(double M, double Re, double* c) override { return m_af->getClmax(M, Re, c); }
    com::HRESULT getAlphaClmax(double M, double Re, double* a) override { return m_af->getAlphaClmax(M, Re, a); }
    com::HRESULT getDescription(std::string* d) override { return m_af->getDescription(d); }

private:
    std::shared_ptr<murvane::IAirfoil> m_af;
    std::string m_file;
};

// Holds a laid-out design beside a separate document that receives the model. Tests either build
// the whole model or call a single step on the same document, and change the design through
// references, so an altered value is seen by the next build.
class ThreeDModel : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        layOut(wizardDefaults());
    }
    // The notes are fresh for each call while the model and the palette are shared, so a repeated
    // build also shows whether the earlier model was replaced.
    threed::ModelNotes build() {
        threed::ModelNotes notes;
        threed::buildModel(*d, model, alpha, notes);
        return notes;
    }
    /// Meshes of n vertices in the model.
    std::vector<const cad::PolyfaceData*> meshesWith(std::size_t n) {
        // The vertex count serves as the mark of a kind of mesh: a wheel has 480 vertices and a
        // propeller disc 192.
        auto all = meshesOf(model);
        std::erase_if(all, [n](const cad::PolyfaceData* m) { return m->vertices.size() != n; });
        return all;
    }

    cad::Document model;
    cad::PaletteAlpha alpha;
};

TEST_F(ThreeDModel, TheDefaultDesignIsModelledAndItsDrawingGainsNothing) {
    // Emptied before the build, so that any step found afterwards must come from the build itself.
    doc->clearUndo();
    const std::size_t blocks = doc->blocks().size();
    const int entities = doc->modelSpace().count();
    const threed::ModelNotes notes = build();
    EXPECT_TRUE(notes.boxes.empty());
    EXPECT_TRUE(notes.lines.empty());
    // No step of its own to undo, no section block added, no entity more or less.
    EXPECT_FALSE(doc->canUndo());
    EXPECT_EQ(doc->blocks().size(), blocks);
    EXPECT_EQ(doc->modelSpace().count(), entities);

    // Three meshes per segment and copy, a body per fuselage and nacelle, the wheels, the discs.
    std::size_t expected = d->nacelles.size() + 1 + 3 + d->propellers.size();
    // The three meshes of a segment are its skin and two end caps. A surface of 2 segments that is
    // both symmetric and twin adds 3 * 2 * 4 = 24.
    for (std::size_t i = 0; i < d->wings.size(); ++i)
        expected += 3 * static_cast<std::size_t>(surface(i).nSegments()) *
                    threed::surfaceCopies(surface(i).Symmetric, surface(i).Twin).size();
    EXPECT_EQ(meshesOf(model).size(), expected);
    EXPECT_EQ(model.layers().items().front().color, 9);
    EXPECT_EQ(meshesWith(192).size(), d->propellers.size());
    EXPECT_DOUBLE_EQ(alpha.alpha(252), 0.35);
    EXPECT_FALSE(model.canUndo());

    // Built anew: a second build holds one model, not two.
    build();
    EXPECT_EQ(meshesOf(model).size(), expected);
}

TEST_F(ThreeDModel, WheelsByTheirCount) {
    LandingGearClass& g = gear();
    struct Case { int n_wheels; std::vector<double> ys; };
    // The order matters, as places are compared by index: nose wheels come before main wheels. A
    // single wheel is a main wheel at half the track, and a count of 5 gives the same four places
    // as 4.
    const Case cases[] = {{1, {g.Track / 2}},
                          {2, {g.nose_pos.y, g.Track / 2}},
                          {3, {g.nose_pos.y, g.Track / 2, -g.Track / 2}},
                          {4, {g.nose_pos.y, -g.nose_pos.y, g.Track / 2, -g.Track / 2}},
                          {5, {g.nose_pos.y, -g.nose_pos.y, g.Track / 2, -g.Track / 2}}};
    for (const Case& c : cases) {
        g.n_wheels = c.n_wheels;
        const auto wheels = threed::wheelPlaces(g);
        // Must stop the test on a mismatch, because the loop below indexes the expected values by
        // the wheel's number.
        ASSERT_EQ(wheels.size(), c.ys.size()) << c.n_wheels;
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            EXPECT_EQ(wheels[i].centre.y, c.ys[i]) << c.n_wheels << " wheel " << i;
            // The last two places are main wheels once there are three or more: of 4, indices 0
            // and 1 are nose wheels. Of two, just the first is a nose wheel, which needs its own
            // clause, and a lone wheel is a main one.
            const bool nose = i + 2 < wheels.size() || (wheels.size() == 2 && i == 0);
            EXPECT_EQ(wheels[i].centre.x, nose ? g.nose_pos.x : g.ref_point.x) << c.n_wheels << " wheel " << i;
            EXPECT_EQ(wheels[i].radius, nose ? g.nose_rradius : g.main_rradius);
        }
        build();
        // The count holds for each case only because a build replaces the wheels of the case
        // before.
        EXPECT_EQ(meshesWith(480).size(), c.ys.size()) << c.n_wheels;
    }
}

TEST_F(ThreeDModel, ASymmetricTwinSurfaceIsBuiltFourTimesInOrder) {
    LiftingSurfaceClass& wing = surface(0);
    wing.Symmetric = true;
    wing.Twin = true;
    const int nseg = wing.nSegments();
    threed::SectionContours sections(doc);
    threed::ModelNotes notes;
    threed::createWing(model, wing, sections, notes);
    const auto meshes = meshesOf(model);
    // Four copies, each of nseg segments with three meshes, stored copy by copy.
    ASSERT_EQ(meshes.size(), static_cast<std::size_t>(4 * 3 * nseg));
    // The mirror copy (second) is the plain copy (first) mirrored in y = ref y, tip listed first.
    for (int s = 0; s < nseg; ++s) {
        // The skin is the first of a segment's three meshes, and the second copy starts after 3 *
        // nseg meshes. With 2 segments, segment 1 compares mesh 3 with mesh 9.
        const auto& plain = meshes[static_cast<std::size_t>(3 * s)]->vertices;
        const auto& mirrored = meshes[static_cast<std::size_t>(3 * nseg + 3 * s)]->vertices;
        ASSERT_EQ(plain.size(), mirrored.size());
        // Skin vertices alternate between the two end sections. As the mirror copy lists the tip
        // first, its even vertices match the odd ones of the plain copy, hence i against i + 1.
        for (std::size_t i = 0; i + 1 < plain.size(); i += 2) {
            EXPECT_NEAR(mirrored[i].x, plain[i + 1].x, 1e-9);
            // Distances from the reference y change sign: with a reference at 0.5, a plain y of
            // 2.5 is mirrored to -1.5.
            EXPECT_NEAR(mirrored[i].y - wing.ref_point.y, -(plain[i + 1].y - wing.ref_point.y), 1e-9);
            EXPECT_NEAR(mirrored[i].z, plain[i + 1].z, 1e-9);
        }
    }
}

TEST_F(ThreeDModel, BadSurfacesAreLeftOutTheRestIsModelled) {
    LiftingSurfaceClass& wing = surface(0);
    LiftingSurfaceClass& tail = surface(1);
    auto meshesOfCopies = [](const LiftingSurfaceClass& ls) {
        return 3 * static_cast<std::size_t>(ls.nSegments()) * threed::surfaceCopies(ls.Symmetric, ls.Twin).size();
    };
    // The default section missing too, so a lost drawing cannot be stood in for.
    threed::SectionContours sections(doc, "/nonexistent/0012.dxf");
    {
        threed::ModelNotes notes;
        auto* seg = wing.segment(0);
        const auto saved = seg->root_section;
        // Only the root of the first segment loses its drawing, yet the count below allows no wing
        // mesh at all: one lost section leaves out the whole surface.
        seg->root_section = std::make_shared<RedrawnSection>(saved, "/nonexistent/lost.dxf");
        threed::createWing(model, wing, sections, notes);
        threed::createWing(model, wing, sections, notes);   // told once
        threed::createWing(model, tail, sections, notes);
        // Restored before the first assertion that can end the test, and because the next block
        // needs the wing intact.
        seg->root_section = saved;
        EXPECT_EQ(meshesOf(model).size(), meshesOfCopies(tail));
        ASSERT_EQ(notes.boxes.size(), 1u);
        EXPECT_NE(notes.boxes[0].find("lost.dxf"), std::string::npos);
        EXPECT_TRUE(notes.lines.empty());
    }
    {
        // Removes the tail's meshes left by the block above, which would otherwise enter the
        // counts below.
        model.clear();
        threed::ModelNotes notes;
        const double span = wing.semi_span;
        wing.semi_span = 0.0;
        threed::createWing(model, wing, sections, notes);
        wing.semi_span = span;
        EXPECT_EQ(meshesOf(model).size(), 0u);
        EXPECT_EQ(notes.lines.size(), 1u);
        // A segment without span: that segment alone is left out.
        auto* seg = wing.segment(0);
        const double tip = seg->tip_Offset;
        // Equal offsets at root and tip give the segment no span while the surface keeps its own.
        seg->tip_Offset = seg->root_Offset;
        threed::createWing(model, wing, sections, notes);
        seg->tip_Offset = tip;
        // The segment is missing from every copy, three meshes each.
        EXPECT_EQ(meshesOf(model).size(), meshesOfCopies(wing) - 3 * threed::surfaceCopies(wing.Symmetric, wing.Twin).size());
        // The notes carry over from the zero-span call: one line from there and one for this
        // segment, however many copies it would have had.
        EXPECT_EQ(notes.lines.size(), 2u);
        EXPECT_TRUE(notes.boxes.empty());
    }
}

TEST_F(ThreeDModel, APlainDrawingIsCopied) {
    // The model starts empty here, so equal counts mean that the copy added as many entities as
    // the drawing holds.
    threed::copyDrawing(*doc, model);
    EXPECT_EQ(model.modelSpace().count(), doc->modelSpace().count());
    EXPECT_FALSE(model.canUndo());
}

}  // namespace

#pragma once
// Lifting surfaces built segment by segment in the surfaces' fake design, for the
// control surfaces and biplane pairs that hang on them.

#include "SurfaceDocumentFake.h"

#include "control_surfaces/ControlSurfaceClass.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

struct SegmentShape { double rootChord, taper, semiSpan, sweep; };

/// Lifting surfaces of given segments in a fake design, and control surfaces on them.
class SurfaceFixture : public ::testing::Test {
protected:
    SurfaceFixture() {
        for (const char* view : {"TOP-", "SIDE-", "FRONT-"})
            for (const char* kind : {"AFTWING", "VERTICALTAIL"}) drawing.doc.layers().add(std::string(view) + kind);
        drawing.doc.layers().add("DIMENSIONS");
        drawing.doc.setCurrentLayer("DIMENSIONS");
        for (const char* name : {"naca2412", "naca0012"}) drawing.doc.addBlock(name, {});
    }
    /// Segments root to tip; chords continue from one segment to the next.
    std::unique_ptr<LiftingSurfaceClass> surface(const std::vector<SegmentShape>& shapes, bool vertical = false,
                                                 bool symmetric = true) {
        auto ls = std::make_unique<LiftingSurfaceClass>();
        ls->mydrawing = ls->mydocument = &drawing;
        ls->ls_type = vertical ? "VERTICALTAIL" : "AFTWING";
        ls->ls_handle = 12;
        ls->Symmetric = symmetric && !vertical;
        ls->ref_point = {3.0, 0.0, 0.5};
        ls->span_efficiency = 0.9;
        ls->nSegments(static_cast<std::int32_t>(shapes.size()));
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            LiftingSurfaceSegment& s = *ls->segment(static_cast<std::int32_t>(i));
            s.root_section = drawing.airfoils.at("2412");
            s.tip_section = drawing.airfoils.at("0012");
            s.root_chord = shapes[i].rootChord;
            s.taper_ratio = shapes[i].taper;
            s.semi_span = shapes[i].semiSpan;
            s.Sweep = shapes[i].sweep;
            s.Dihedral = vertical ? std::numbers::pi / 2 : 0.0;
        }
        ls->recalcValues();
        return ls;
    }
    std::unique_ptr<LiftingSurfaceClass> rectangularWing() { return surface({{1.5, 1.0, 5.0, 0.0}}); }

    std::unique_ptr<ControlSurfaceClass> make(LiftingSurfaceClass& ls, const std::string& type, double ie, double span,
                                              double chord, bool cpc = true, double coupling = 1.0,
                                              std::int16_t flapType = 1, double ext = 1.0) {
        auto cs = std::make_unique<ControlSurfaceClass>();
        cs->initialize(ls, type, span, ie, chord, coupling, cpc, false, flapType, ext);
        return cs;
    }
    PointList outlinePoints(const ControlSurfaceClass& cs) { return cs.outline->coordinates(); }

    fake::SurfaceDocument drawing;
};


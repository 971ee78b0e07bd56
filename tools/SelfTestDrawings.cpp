// Writes the drawings of the built-in self-tests, the designs made by the program's own
// sizing and component classes, so they stay readable designs of the current file version:
//   UnitTesting/B-Spline Test.dxf          spline polylines of 2, 3, 4, 5 and 12 vertices, open
//                                          and closed, cubic (1) and B-spline (2), and one
//                                          plain polyline;
//   RegressionTestFiles/SaveNacelle.dxf    the sizing wizard's default tractor with its engine
//                                          in a nacelle;
//   RegressionTestFiles/BasicLayout.dxf    the sized tractor: wing, horizontal tail, fin;
//   RegressionTestFiles/DegenerateBiplane.dxf
//                                          the sized biplane with its lower wing moved onto
//                                          the upper one: no gap, no stagger.
//   SelfTestDrawings <data folder>
// Run from the build's bin folder (it needs the airfoils and engines there). Remake the
// output when drawing::fileVersion changes; it is committed under data/, never built.

#include "LiftingLine/IAirfoilList.h"
#include "WizardDefaults.h"
#include "analysis/InstallAnalysis.h"
#include "cad/dxf/DxfFormat.h"
#include "cad/model/Document.h"
#include "core/files/Paths.h"
#include "document/AppClass.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "fuselage/FuselageComponents.h"
#include "fuselage/NacelleClass.h"
#include "gear_cabin/GearCabinComponents.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "propulsion/EngineClass.h"
#include "propulsion/EngineList.h"
#include "propulsion/PropulsionComponents.h"
#include "sizing/Sizing.h"
#include "ui/MessageBoxRecorder.h"

#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>

namespace {

cad::PolylineData spline(std::vector<cad::Point> vertices, cad::SplineFlag kind, bool closed) {
    cad::PolylineData p;
    p.vertices = std::move(vertices);
    p.splineFlag = kind;
    p.flag = closed ? 1 : 0;
    return p;
}

void splineTest(const std::filesystem::path& file) {
    cad::Document doc;
    using cad::SplineFlag;
    doc.add(spline({{0, 0, 0}, {4, 1, 0}}, SplineFlag::CubicSpline, false));
    doc.add(spline({{0, 3, 0}, {2, 5, 0}, {4, 3, 0}}, SplineFlag::BSpline, false));
    doc.add(spline({{7, 0, 0}, {10, 1, 0}, {11, 4, 0}, {8, 6, 0}, {6, 3, 0}}, SplineFlag::CubicSpline, true));
    std::vector<cad::Point> wave;
    for (int i = 0; i < 12; ++i) wave.push_back({i * 1.0, 9.0 + 1.5 * std::sin(i * 0.9) + 0.1 * i, 0.0});
    doc.add(spline(wave, SplineFlag::BSpline, false));
    doc.add(spline({{13, 0, 0}, {16, 0.5, 0}, {15, 3, 0}, {13.5, 2, 0}}, SplineFlag::BSpline, true));
    doc.add(spline({{0, -2, 0}, {5, -3, 0}, {10, -2, 0}}, SplineFlag::Straight, false));
    if (!doc.saveAs(file.string())) throw std::runtime_error("could not write " + file.string());
}

class DesignWriter {
public:
    DesignWriter() {
        installLiftingSurfaces();
        installPropulsion();
        installGearCabin();
        installFuselageAndNacelles();
        installAnalysis();   // the gross weight settles against its parts, as in the program
        if (m_app.airfoils()->initialize(Paths::getFullPath("Airfoils", ""), "Airfoils") != com::S_OK)
            throw std::runtime_error("the airfoils beside the program cannot be read");
    }

    /// A new design sized for the requirements; edit, then write.
    drawing& size(const std::string& wings) {
        m_docs.push_back(std::make_unique<cad::Document>());
        m_app.newDrawing(*m_docs.back());
        drawing& d = *m_app.current_drawing();
        d.params = sizing_test::wizardDefaults();
        d.params.WingConfiguration = wings;
        if (!Sizing::CalcSizing(d, m_app.engines(), sf()))
            throw std::runtime_error("the " + wings + " requirements could not be sized");
        return d;
    }

    /// Written as OPEN settles it, so the drawing opens untouched: its first look at each view
    /// taken (the gross weight and the cabin's extent settled among them).
    void write(drawing& d, const std::filesystem::path& file) {
        d.readBackEveryView();
        d.checkpoint();
        if (!d.mydoc->saveAs(file.string())) throw std::runtime_error("could not write " + file.string());
        if (!m_boxes.shown().empty()) throw std::runtime_error(file.string() + ": " + m_boxes.shown().front().text);
    }

private:
    ui::MessageBoxRecorder m_boxes;
    std::vector<std::unique_ptr<cad::Document>> m_docs;   // outlive the designs
    AppClass m_app;
};

LiftingSurfaceClass& surface(drawing& d, std::size_t i) {
    return *LiftingSurfaceComponent::surfaceOf(d.wings.at(i).get());
}

void saveNacelle(DesignWriter& w, const std::filesystem::path& file) {
    drawing& d = w.size("Monoplane");
    auto& engine = dynamic_cast<EngineClass&>(*d.engines.at(0));
    // A cowling from just behind the propeller, a quarter longer than the engine.
    Point3 front = engine.ref_point;
    front.x += 0.05;
    auto nacelle = std::make_shared<NacelleClass>();
    nacelle->initialize(d, front, 1.25 * engine.getEngineLength(), engine);
    d.nacelles.push_back(nacelle);
    w.write(d, file);
}

void degenerateBiplane(DesignWriter& w, const std::filesystem::path& file) {
    drawing& d = w.size("Biplane");
    LiftingSurfaceClass& upper = surface(d, 0);
    LiftingSurfaceClass& lower = surface(d, 1);
    if (lower.other_ls != &upper) throw std::runtime_error("the biplane's wings are not a pair");
    lower.ref_point = upper.ref_point;
    lower.update();
    if (lower.biplane) lower.biplane->update();
    w.write(d, file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: SelfTestDrawings <data folder>\n";
        return 2;
    }
    try {
        cad::dxf::install();
        const std::filesystem::path data(argv[1]);
        std::filesystem::create_directories(data / "UnitTesting");
        std::filesystem::create_directories(data / "RegressionTestFiles");
        splineTest(data / "UnitTesting" / "B-Spline Test.dxf");
        DesignWriter w;
        saveNacelle(w, data / "RegressionTestFiles" / "SaveNacelle.dxf");
        w.write(w.size("Monoplane"), data / "RegressionTestFiles" / "BasicLayout.dxf");
        degenerateBiplane(w, data / "RegressionTestFiles" / "DegenerateBiplane.dxf");
    } catch (const std::exception& e) {
        std::cerr << "SelfTestDrawings: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

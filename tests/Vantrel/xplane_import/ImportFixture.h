#pragma once
// A new design in a CAD document with every component maker installed, Dorvex
// registered, and aircraft files written by the independent record writer
// (tests/Dorvex/acf_reference.py) from named field values.

#include "PythonScript.h"
#include "ServerExport.h"
#include "TempConfigHome.h"
#include "TempFolder.h"
#include "LiftingLine/IAirfoilList.h"
#include "cad/dxf/DxfFormat.h"
#include "cad/model/Document.h"
#include "core/files/Paths.h"
#include "document/AppClass.h"
#include "document/drawing.h"
#include "fuselage/FuselageClass.h"
#include "fuselage/FuselageComponents.h"
#include "fuselage/NacelleClass.h"
#include "gear_cabin/CabinClass.h"
#include "gear_cabin/FuelTankClass.h"
#include "gear_cabin/GearCabinComponents.h"
#include "gear_cabin/LandingGearClass.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "propulsion/EngineClass.h"
#include "propulsion/PropellerClass.h"
#include "propulsion/PropulsionComponents.h"
#include "ui/MessageBoxRecorder.h"
#include "xplane_import/ReadACF.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace import_test {

constexpr double FT = 0.3048;
constexpr double LB = 0.45359237;
constexpr double KT = 1852.0 / 3600.0;
constexpr double PI = 3.14159265358979323846;

/// "name indexes = value" lines of one aircraft file.
using Values = std::vector<std::string>;

class ImportFixture : public testing_support::WithTempConfigHome {
protected:
    void SetUp() override {
        ASSERT_EQ(testing_support::callServerExport(DORVEX_LIBRARY_PATH, "DllRegisterServer"), com::S_OK);
        cad::dxf::install();
        installLiftingSurfaces();
        installPropulsion();
        installGearCabin();
        installFuselageAndNacelles();
        ASSERT_EQ(app.airfoils()->initialize(Paths::getFullPath("Airfoils", ""), "Airfoils"), com::S_OK);
        newDesign();
    }
    void TearDown() override { componentFactories() = m_saved; }

    void newDesign() {
        docs.push_back(std::make_unique<cad::Document>());
        doc = docs.back().get();
        app.newDrawing(*doc);
        d = app.current_drawing().get();
    }

    /// A file of the version (5, 6 or 7) holding the values, zero elsewhere.
    std::string writeFile(int version, const Values& values, int word = 0, const char* flag = nullptr) {
        const std::string name = "plane" + std::to_string(++m_files);
        const auto lines = folder.path() / (name + ".txt");
        std::ofstream out(lines);
        for (const std::string& v : values) out << v << "\n";
        out.close();
        const std::string path = (folder.path() / (name + ".acf")).string();
        if (!word) word = version == 5 ? 532 : version * 100;
        if (!flag) flag = version == 5 ? "i" : "a";
        const auto run = testing_support::runPythonScript(
            ACF_REFERENCE_SCRIPT, {"fields", std::to_string(version), path, flag, std::to_string(word), lines.string()},
            folder.path() / "log.txt");
        EXPECT_EQ(run.status, 0) << run.output;
        return path;
    }

    /// Reads the file whole; fails the test when it is refused.
    ReadACF::AcfAircraft load(const std::string& path) {
        ::testing::internal::CaptureStderr();   // the library's "Plane version" line
        const ReadACF::AcfLoad l = ReadACF::loadACFFile(path);
        ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(l.aircraft) << l.refusal;
        return l.aircraft ? *l.aircraft : ReadACF::AcfAircraft{};
    }

    /// The text of the refusal; empty when the file was read.
    std::string refusal(const std::string& path) {
        ::testing::internal::CaptureStderr();
        const ReadACF::AcfLoad l = ReadACF::loadACFFile(path);
        ::testing::internal::GetCapturedStderr();
        return l.aircraft ? std::string() : l.refusal;
    }

    ReadACF::ImportConsole console() {
        return {[this](const std::string& s) { commands.push_back(s); }, [this](const std::string& s) { lines.push_back(s); }};
    }

    /// The whole import into the current design.
    void importValues(int version, const Values& values) {
        const ReadACF::AcfAircraft a = load(writeFile(version, values));
        if (a.file) ReadACF::readACFFile(*d, a, console());
    }

    /// One procedure's context on a file of these values; the file stays loaded.
    const ReadACF::AcfImport& context(int version, const Values& values) {
        m_aircraft = load(writeFile(version, values));
        m_import = std::make_unique<ReadACF::AcfImport>(ReadACF::AcfImport{
            *d, ReadACF::AcfFields(m_aircraft), *m_aircraft.table, ReadACF::UnitFactors::fromUnitsLibrary(), console()});
        return *m_import;
    }

    EngineClass& engine(std::size_t i) { return dynamic_cast<EngineClass&>(*d->engines.at(i)); }
    PropellerClass& propeller(std::size_t i) { return dynamic_cast<PropellerClass&>(*d->propellers.at(i)); }
    NacelleClass& nacelle(std::size_t i) { return dynamic_cast<NacelleClass&>(*d->nacelles.at(i)); }
    LiftingSurfaceClass& surface(std::size_t i) { return *LiftingSurfaceComponent::surfaceOf(d->wings.at(i).get()); }
    FuselageClass& fuselage() { return dynamic_cast<FuselageClass&>(*d->Fuselage); }
    CabinClass& cabin() { return dynamic_cast<CabinClass&>(*d->Cabin); }
    LandingGearClass& gear() { return dynamic_cast<LandingGearClass&>(*d->landing_gear); }

    ComponentFactories m_saved = componentFactories();
    ui::MessageBoxRecorder boxes;
    testing_support::TempFolder folder;
    std::vector<std::unique_ptr<cad::Document>> docs;   // outlive the application object and its designs
    cad::Document* doc = nullptr;
    AppClass app;
    drawing* d = nullptr;
    std::vector<std::string> commands, lines;

private:
    int m_files = 0;
    ReadACF::AcfAircraft m_aircraft;
    std::unique_ptr<ReadACF::AcfImport> m_import;
};

/// A present wing part of version 6 or 7: flag, one element, chords and span in feet.
inline Values wingPart(int pid, double Xarm, double Yarm, double Zarm, double Croot, double Ctip, double semilen,
                       double dihedral, int version = 7) {
    const std::string p = std::to_string(pid);
    auto num = [](double v) { return std::to_string(v); };
    Values v{"part_eq " + p + " = 1", "els " + p + " = 1",         "Xarm " + p + " = " + num(Xarm),
             "Yarm " + p + " = " + num(Yarm), "Zarm " + p + " = " + num(Zarm), "Croot " + p + " = " + num(Croot),
             "Ctip " + p + " = " + num(Ctip), "semilen_SEG " + p + " = " + num(semilen)};
    v.push_back(std::string(version == 7 ? "dihed1 " : "dihed ") + p + " = " + num(dihedral));
    return v;
}

inline Values operator+(Values a, const Values& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace import_test

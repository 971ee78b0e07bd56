// The X-Plane import of a version-7 aircraft with every part present (eight
// engines in nacelles, eight booms, every wing part), and a cut file refused.
#include "cad/dxf/DxfFormat.h"
#include "cad/model/Document.h"
#include "core/files/Paths.h"
#include "document/AppClass.h"
#include "document/drawing.h"
#include "fuselage/FuselageComponents.h"
#include "gear_cabin/GearCabinComponents.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "propulsion/PropulsionComponents.h"
#include "ui/MessageBoxRecorder.h"
#include "xplane_import/ReadACF.h"

#include "Dorvex/ACFFile.h"
#include "LiftingLine/IAirfoilList.h"

#include "AcfAircraftFile.h"
#include "FileContents.h"
#include "ServerExport.h"
#include "TempConfigHome.h"
#include "TempFolder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

struct ImportSetting {
    testing_support::TempConfigHome configHome;
    testing_support::TempFolder folder;
    ui::MessageBoxRecorder boxes;
    std::string full, cut;

    bool ready() {
        if (testing_support::callServerExport(DORVEX_LIBRARY_PATH, "DllRegisterServer") != com::S_OK) return false;
        dorvex::ACFFile_v7 file;
        testing_support::AcfAircraftFile(file).fill(true);
        full = (folder.path() / "full.acf").string();
        cut = (folder.path() / "cut.acf").string();
        if (file.writeFile(full) != com::S_OK) return false;
        testing_support::writeFile(cut, testing_support::readFile(full).substr(0, 300000));
        return true;
    }
};

void BM_ImportEveryPartOfAVersion7Aircraft(benchmark::State& state) {
    ImportSetting s;
    cad::dxf::install();
    installLiftingSurfaces();
    installPropulsion();
    installGearCabin();
    installFuselageAndNacelles();
    std::vector<std::unique_ptr<cad::Document>> docs;   // outlive the application object
    AppClass app;
    if (!s.ready() || app.airfoils()->initialize(Paths::getFullPath("Airfoils", ""), "Airfoils") != com::S_OK) {
        state.SkipWithError("no Dorvex or no Airfoils folder beside the benchmark");
        return;
    }
    const ReadACF::ImportConsole quiet;
    for (auto _ : state) {
        state.PauseTiming();
        docs.push_back(std::make_unique<cad::Document>());
        app.newDrawing(*docs.back());
        drawing& d = *app.current_drawing();
        state.ResumeTiming();
        const ReadACF::AcfLoad load = ReadACF::loadACFFile(s.full);
        if (!load.aircraft) {
            state.SkipWithError(load.refusal.c_str());
            return;
        }
        ReadACF::readACFFile(d, *load.aircraft, quiet);
        state.PauseTiming();
        if (d.engines.size() != 8 || d.nacelles.size() != 16) state.SkipWithError("not every part was imported");
        app.closeDrawing();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportEveryPartOfAVersion7Aircraft)->Unit(benchmark::kMillisecond);

void BM_RefuseACutFile(benchmark::State& state) {
    ImportSetting s;
    if (!s.ready()) {
        state.SkipWithError("no Dorvex beside the benchmark");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(ReadACF::loadACFFile(s.cut));
}
BENCHMARK(BM_RefuseACutFile)->Unit(benchmark::kMillisecond);

}  // namespace

// The X-Plane export of the sized default design in each version, with the read-back of
// its views and the weight and balance the export asks, as EXPORTACF runs it.
#include "Dorvex/ACFFile.h"
#include "LiftingLine/IAirfoilList.h"
#include "TempFolder.h"
#include "WizardDefaults.h"
#include "analysis/InstallAnalysis.h"
#include "cad/dxf/DxfFormat.h"
#include "cad/model/Document.h"
#include "core/files/Paths.h"
#include "document/AppClass.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "fuselage/FuselageComponents.h"
#include "gear_cabin/GearCabinComponents.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "propulsion/EngineList.h"
#include "propulsion/PropulsionComponents.h"
#include "sizing/Sizing.h"
#include "ui/MessageBoxRecorder.h"
#include "xplane_export/WriteAircraftFile.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct NoLines final : LineSink {
    void writeLine(const std::string&) override {}
};

void BM_ExportSizedDesign(benchmark::State& state) {
    const auto& traits = xplane_export::traitsForVersion(static_cast<std::int32_t>(state.range(0)));
    ui::MessageBoxRecorder boxes;
    cad::dxf::install();
    installLiftingSurfaces();
    installPropulsion();
    installGearCabin();
    installFuselageAndNacelles();
    installAnalysis();
    cad::Document doc;
    AppClass app;
    if (app.airfoils()->initialize(Paths::getFullPath("Airfoils", ""), "Airfoils") != com::S_OK) {
        state.SkipWithError("no Airfoils folder beside the benchmark");
        return;
    }
    app.newDrawing(doc);
    drawing& d = *app.current_drawing();
    sizing_test::applyWizardDefaults(d.params);
    if (!Sizing::CalcSizing(d, app.engines(), sf())) {
        state.SkipWithError("the default design could not be sized");
        return;
    }
    testing_support::TempFolder folder;
    const std::string path = (folder.path() / "plane.acf").string();
    NoLines lines;
    std::unique_ptr<dorvex::IACFFile> acf;
    if (traits.version == 5) acf = std::make_unique<dorvex::ACFFile_v5>();
    else if (traits.version == 6) acf = std::make_unique<dorvex::ACFFile_v6>();
    else acf = std::make_unique<dorvex::ACFFile_v7>();
    for (auto _ : state) {
        d.resyncViews(nullptr);
        std::string failure;
        if (!xplane_export::writeAircraftFile(d, path, traits, *acf, lines, failure)) state.SkipWithError(failure.c_str());
    }
}
BENCHMARK(BM_ExportSizedDesign)->Arg(700)->Arg(600)->Arg(532)->Unit(benchmark::kMillisecond);

}  // namespace

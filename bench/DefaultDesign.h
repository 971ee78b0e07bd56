#pragma once
// The wizard's default design, sized and laid out with the program's own
// components, made once for all benchmarks of a program.

#include "LiftingLine/IAirfoilList.h"
#include "WizardDefaults.h"
#include "analysis/InstallAnalysis.h"
#include "analysis/WeightAndBalance.h"
#include "cad/dxf/DxfFormat.h"
#include "cad/model/Document.h"
#include "core/files/Paths.h"
#include "document/AppClass.h"
#include "document/FlightCondition.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "fuselage/FuselageComponents.h"
#include "gear_cabin/GearCabinComponents.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "propulsion/EngineList.h"
#include "propulsion/PropulsionComponents.h"
#include "sizing/Sizing.h"
#include "ui/MessageBoxRecorder.h"

namespace {

/// The laid-out default design, made once for all benchmarks.
struct Design {
    Design() {
        cad::dxf::install();
        installLiftingSurfaces();
        installPropulsion();
        installGearCabin();
        installFuselageAndNacelles();
        installAnalysis();
        ok = app.airfoils()->initialize(Paths::getFullPath("Airfoils", ""), "Airfoils") == com::S_OK;
        if (!ok) return;
        app.newDrawing(doc);
        d = app.current_drawing().get();
        d->params = sizing_test::wizardDefaults();
        Sizing::CalcSizing(*d, app.engines(), sf());
        double w = 0.0;
        analysis::gross_weight_cg(*d, w, cg);
    }
    FlightCondition condition(double speed) const {
        FlightCondition fc;
        fc.Weight = d->params.GrossWeight;
        fc.long_cg = cg;
        fc.Airspeed = speed;
        fc.update();
        return fc;
    }
    ui::MessageBoxRecorder boxes;
    cad::Document doc;
    AppClass app;
    drawing* d = nullptr;
    double cg = 0.0;
    bool ok = false;
};

Design& design() {
    static Design instance;
    return instance;
}

}  // namespace

#pragma once
// A design for the windows that sweep airspeed through the trim: the program's
// wing and tail with an elevator, an engine of 3000 N, target speeds of 50 and
// 120 knots and British units; reports go to a temporary folder of the test's
// own, and what the program would open is noted instead.

#include "AnalysisFakes.h"
#include "RealDesignFixture.h"
#include "TempFolder.h"
#include "WithEnvironmentVariable.h"
#include "core/settings/UnitSystems.h"
#include "core/text/ProgramServices.h"

#include <QUrl>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class SweepWindowDesign : public RealDesign {
protected:
    static constexpr double knot = 1852.0 / 3600.0;

    void SetUp() override {
        RealDesign::SetUp();
        d->landing_gear.reset();
        d->params.StallSpeed = 50.0 * knot;
        d->params.CruiseSpeed = 120.0 * knot;
        d->params.FixedGrossWeight = true;   // the wing and tail alone weigh next to nothing
        addElevator();
        engine = std::make_shared<analysis_test::FakeEngine>();
        engine->thrust = 3000.0;
        d->engines.push_back(engine);
        UnitSystems::SetBritishUnits();
        previous_opener = Macros::setDocumentOpener([this](const QUrl& url) {
            opened.push_back(url.toLocalFile().toStdString());
            return true;
        });
    }
    void TearDown() override {
        Macros::setDocumentOpener(previous_opener);
        UnitSystems::SetBritishUnits();
        RealDesign::TearDown();
    }
    /// Where the report of that file name is written.
    std::filesystem::path reportFile(const std::string& name) const {
        return tmp.path() / ("vantrel-" + std::to_string(::getuid())) / name;
    }

    testing_support::TempFolder tmp;
    testing_support::WithEnvironmentVariable tmpdir{"TMPDIR", tmp.path().string()};
    std::shared_ptr<analysis_test::FakeEngine> engine;
    std::vector<std::string> opened;
    Macros::DocumentOpener previous_opener;
};

// Sessions of a designer checking numbers: the wizard's engine choices against the
// catalogue file, the cabin inside the fuselage of the wizard's design, and an X-Plane
// file of each version written and read back in the same program.

#include "ProgramSession.h"
#include "SessionScripts.h"

#include "FileContents.h"
#include "analysis/WeightAndBalance.h"
#include "core/files/Paths.h"
#include "document/drawing.h"
#include "fuselage/FuselageClass.h"
#include "gear_cabin/CabinClass.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "sizing_wizard/AirplaneSizingWizard.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>

using session::ProgramSession;
using ui::Answer;

namespace {

constexpr double INCH = 0.0254;

void runSession(const char* name, const std::function<void(ProgramSession&)>& script) {
    try {
        ProgramSession s;
        script(s);
    } catch (const session::SessionFailure& f) {
        ADD_FAILURE() << name << ": " << f.what();
    }
}

/// Engine lines of the shipped catalogue: neither comments nor blank.
int catalogueEngineLines() {
    std::istringstream text(testing_support::readFile(Paths::getFullPath("Engines", "Engines.csv")));
    int engines = 0;
    std::string line;
    while (std::getline(text, line))
        if (!line.empty() && line.front() != '!' && line.find_first_not_of(" \r") != std::string::npos) ++engines;
    return engines;
}

void finish(AirplaneSizingWizard& w) { ProgramSession::finishWithDefaults(w); }

}  // namespace

TEST(DesignNumbersSessions, TheWizardOffersEachCatalogueEngineOnce) {
    runSession("the wizard's engine choices", [](ProgramSession& s) {
        int offered = 0;
        std::set<std::string> names;
        s.wizard([&](AirplaneSizingWizard& w) {
            for (const char* type : {"Piston", "TurboProp", "TurboJet"}) {
                w.EngineType->setCurrentIndex(w.EngineType->findText(type));
                ASSERT_EQ(w.EngineSelect->itemText(0), "Custom Engine") << type;
                for (int i = 1; i < w.EngineSelect->count(); ++i) {
                    ++offered;
                    names.insert(w.EngineSelect->itemText(i).toStdString());
                }
            }
            w.EngineType->setCurrentIndex(w.EngineType->findText("Piston"));
            finish(w);
        }).run("NEWAIRPLANE");
        EXPECT_EQ(offered, catalogueEngineLines());
        EXPECT_EQ(names.size(), std::size_t(offered));
        ASSERT_TRUE(s.design());
    });
}

// The default two seats across, and four occupants in two rows: the cabin the reports show
// is the seats' own width, and the fuselage holds it with a wall on each side.
TEST(DesignNumbersSessions, TheCabinOfTheWizardsDesignFitsItsFuselage) {
    runSession("the cabin inside the fuselage", [](ProgramSession& s) {
        for (const char* occupants : {"2", "4"}) {
            if (s.document().isModified()) s.answerBox(Answer::No);
            s.wizard([&](AirplaneSizingWizard& w) {
                 w.NumberPassengers->setText(occupants);
                 finish(w);
             }).run("NEWAIRPLANE");
            ASSERT_TRUE(s.design());
            for (const char* word : {"GEOMETRYREPORT", "DESIGNSUMMARY"}) s.run(word);
            const auto& cabin = dynamic_cast<const CabinClass&>(*s.design()->Cabin);
            const auto& body = dynamic_cast<const FuselageClass&>(*s.design()->Fuselage);
            EXPECT_EQ(cabin.seats_across, 2) << occupants;
            EXPECT_NEAR(cabin.Width, (2 * 20 + 2 + 2) * INCH, 1e-9) << occupants;
            EXPECT_GE(body.max_width() + 1e-9, cabin.Width + 2 * INCH) << occupants;
        }
    });
}

// EXPORTACF as version 7, 6 and 5 (the dialog's filters 0, 1 and 2), then IMPORTACF of that
// file: the designer comes back where the record has an author, the design gross weight
// always, and the imported design has the one seat the import builds.
TEST(DesignNumbersSessions, AnXPlaneFileOfEachVersionReadBack) {
    runSession("EXPORTACF and IMPORTACF", [](ProgramSession& s) {
        const struct {
            int filter;
            const char* designer;
        } versions[] = {{0, "A. Designer"}, {1, "A. Designer"}, {2, ""}};
        for (const auto& v : versions) {
            const std::string version = "filter " + std::to_string(v.filter);
            if (s.document().isModified()) s.answerBox(Answer::No);
            s.wizard([](AirplaneSizingWizard& w) {
                 w.Designer->setText("A. Designer");
                 finish(w);
             }).run("NEWAIRPLANE");
            ASSERT_TRUE(s.design()) << version;
            const auto file = s.folder() / ("exported" + std::to_string(v.filter) + ".acf");
            s.chooseFile(file, v.filter).run("EXPORTACF");
            // The file's gross weight: the design's when fixed, else as drawn, as the export read it.
            const DesignParameters& exported = s.design()->params;
            const double gross = exported.FixedGrossWeight ? exported.GrossWeight : analysis::gross_weight(*s.design());
            s.answerBox(Answer::No).chooseFile(file).run("IMPORTACF");
            ASSERT_TRUE(s.design()) << version;
            EXPECT_EQ(s.design()->params.Designer, v.designer) << version;
            EXPECT_NEAR(s.design()->params.GrossWeight, gross, 1e-3) << version;
            EXPECT_EQ(dynamic_cast<const CabinClass&>(*s.design()->Cabin).seats, 1) << version;
            for (const char* word : {"DESIGNSUMMARY", "WEIGHTANDBALANCEREPORT"}) s.run(word);
        }
    });
}

// The twin pusher's twin fins, drawn on the centre line, through EXPORTACF and IMPORTACF twice
// in each version: they come back as twin fins of their height, and the second round trip
// gives back what the first did (its fins once came back as one symmetric fin, which the next
// export halved, and the limit load lost a third at every trip: the weights dropped with both).
TEST(DesignNumbersSessions, TwinFinsThroughTwoXPlaneRoundTrips) {
    runSession("twin fins through EXPORTACF and IMPORTACF", [](ProgramSession& s) {
        for (const int filter : {0, 1, 2}) {
            const std::string version = "filter " + std::to_string(filter);
            if (s.document().isModified()) s.answerBox(Answer::No);
            session::openDrawing(s, std::filesystem::path(SESSION_FILES) / "edits" / "twin-pusher-with-booms.dxf");
            const auto fin = [&s]() -> const LiftingSurfaceClass& {
                for (const auto& w : s.design()->wings)
                    if (const auto* ls = LiftingSurfaceComponent::surfaceOf(w.get()); ls && ls->ls_type == "VERTICALTAIL")
                        return *ls;
                throw session::SessionFailure("the design has no fin");
            };
            ASSERT_TRUE(fin().Twin) << version;
            const double height = fin().semi_span, area = fin().ref_area;
            double finWeight = 0, limitLoad = 0, stall = 0;
            for (int trip = 1; trip <= 2; ++trip) {
                const std::string what = version + ", round trip " + std::to_string(trip);
                const auto file = s.folder() / ("trip" + std::to_string(trip) + ".acf");
                s.chooseFile(file, filter).run("EXPORTACF");
                s.answerBox(Answer::No).chooseFile(file).run("IMPORTACF");
                ASSERT_TRUE(s.design()) << what;
                EXPECT_TRUE(fin().Twin) << what;
                EXPECT_NEAR(fin().semi_span, height, 1e-4) << what;
                EXPECT_NEAR(fin().ref_area, area, 1e-4) << what;
                if (trip == 1) {
                    finWeight = fin().Weight("", "");
                    limitLoad = s.design()->params.LimitLoad;
                    stall = s.design()->params.StallSpeed;
                    continue;
                }
                EXPECT_NEAR(fin().Weight("", ""), finWeight, 1e-6 * finWeight) << what;
                EXPECT_NEAR(s.design()->params.LimitLoad, limitLoad, 1e-6) << what;
                EXPECT_NEAR(s.design()->params.StallSpeed, stall, 1e-4) << what;
            }
        }
    });
}

// A save reopened weighs what the design weighed, so OPEN settles no gross weight anew. A mid
// wing sits on the fuselage's middle, and a biplane's wings have one area: the save gives both
// back within round-off, on either side, which once chose the other weight formula (a fuselage
// of 56 kg weighed 64 kg reopened) or the other reference wing.
TEST(DesignNumbersSessions, ASaveReopenedWeighsWhatTheDesignWeighed) {
    using List = QComboBox* AirplaneSizingWizard::*;
    const struct {
        const char* what;
        std::vector<std::pair<List, const char*>> picks;
    } layouts[] = {
        {"a mid wing", {{&AirplaneSizingWizard::AftWingPlacement, "Mid Wing"}}},
        {"a twin's mid-set flying wing",
         {{&AirplaneSizingWizard::WingConfiguration, "FlyingWing"},
          {&AirplaneSizingWizard::AftWingPlacement, "Mid Wing"},
          {&AirplaneSizingWizard::Seating, "2 Across"},
          {&AirplaneSizingWizard::EngineConfiguration, "Side-by-Side Twin - Tractor"}}},
        {"a biplane", {{&AirplaneSizingWizard::WingConfiguration, "Biplane"}}},
    };
    runSession("new designs saved and opened", [&](ProgramSession& s) {
        for (const auto& layout : layouts) {
            SCOPED_TRACE(layout.what);
            if (s.document().isModified()) s.answerBox(Answer::No);
            s.wizard([&](AirplaneSizingWizard& w) {
                 for (const auto& [list, text] : layout.picks) {
                     QComboBox* box = w.*list;
                     box->setCurrentIndex(box->findText(text));
                     EXPECT_EQ(box->currentText().toStdString(), text);
                 }
                 finish(w);
             }).run("NEWAIRPLANE");
            ASSERT_TRUE(s.design());
            const auto file = s.folder() / "weighed.dxf";
            s.chooseFile(file).run("SAVEAS");
            const drawing& saved = *s.design();
            const double fuselage = saved.Fuselage->Weight(""), gross = analysis::gross_weight(saved);
            const std::size_t refWing = std::find(saved.wings.begin(), saved.wings.end(), saved.refWing) -
                                        saved.wings.begin();
            const std::size_t boxes = s.boxes().size();
            s.chooseFile(file).run("OPEN");
            ASSERT_TRUE(s.design());
            const drawing& opened = *s.design();
            EXPECT_EQ(s.boxes().size(), boxes) << "opened with: " << s.boxes().back().text;
            EXPECT_FALSE(s.document().isModified());
            EXPECT_NEAR(opened.Fuselage->Weight(""), fuselage, 1e-6 * fuselage);
            EXPECT_NEAR(analysis::gross_weight(opened), gross, 1e-6 * gross);
            EXPECT_EQ(std::find(opened.wings.begin(), opened.wings.end(), opened.refWing) - opened.wings.begin(),
                      static_cast<std::ptrdiff_t>(refWing));
        }
    });
}

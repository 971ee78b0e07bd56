// NEWAIRPLANE in the loaded main window: the save question first, the open
// design untouched until Finish, and a finished wizard giving the sized,
// laid-out design that the sizing makes of the same requirements; then the
// pages filled back from a design.

#include "FileContents.h"
#include "PythonScript.h"
#include "TempConfigHome.h"
#include "TempFolder.h"
#include "WithEnvironmentVariable.h"
#include "WizardDefaults.h"
#include "LiftingLine/IAirfoilList.h"
#include "analysis/CGLimits.h"
#include "analysis/InstallAnalysis.h"
#include "analysis/WeightAndBalance.h"
#include "cad/dxf/DxfFormat.h"
#include "cad/model/Document.h"
#include "commands/DocumentCommands.h"
#include "commands/InstallCommands.h"
#include "commands/ParseCommands.h"
#include "core/files/Paths.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "core/text/ProgramServices.h"
#include "document/AppClass.h"
#include "document/drawing.h"
#include "fuselage/FuselageComponents.h"
#include "gear_cabin/GearCabinComponents.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "mainwindow/frmCAD.h"
#include "mainwindow/frmMain.h"
#include "propulsion/PropulsionComponents.h"
#include "sizing/Sizing.h"
#include "sizing_wizard/AirplaneSizingWizard.h"
#include "trim_report/TrimReport.h"
#include "ui/FileDialogRecorder.h"
#include "ui/MessageBoxRecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <unistd.h>

using W = AirplaneSizingWizard;

namespace {

/// Weights, centres of gravity and cg limits of a design, as the analysis gives them.
std::vector<double> weightAndBalance(const drawing& d) {
    double empty = 0.0, empty_cg = 0.0, gross = 0.0, gross_cg = 0.0;
    analysis::empty_weight_cg(d, empty, empty_cg);
    analysis::gross_weight_cg(d, gross, gross_cg);
    const analysis::CGLimits limits = analysis::calcCGLimits(d);
    std::vector<double> out = {d.params.GrossWeight, empty, empty_cg, gross, gross_cg,
                               limits.forward_limit, limits.aft_limit, limits.neutral_point};
    // Every component's own weight and station, so a part that reads back otherwise shows.
    const auto add = [&](double weight, double cg) { out.insert(out.end(), {weight, cg}); };
    for (const auto& e : d.engines) add(e->Weight(), e->cg());
    for (const auto& p : d.propellers) add(p->Weight(), p->cg());
    for (const auto& n : d.nacelles) add(n->Weight(""), n->cg());
    for (const auto& w : d.wings) add(w->Weight(""), w->cg());
    if (d.Fuselage) add(d.Fuselage->Weight(""), d.Fuselage->cg());
    if (d.landing_gear) add(d.landing_gear->Weight(""), d.landing_gear->cg());
    if (d.Cabin) add(d.Cabin->weight_passengers(), d.Cabin->cg_passengers());
    add(analysis::weight_fuel(d), analysis::cg_fuel(d));
    for (const auto& item : d.equipment) add(item->itemWeight(), item->cg());
    return out;
}

/// The requirements as text. Left out: the gross weight, compared as a number, and its
/// unit name, which an opened design takes from the user's units when it has none.
std::string requirements(const DesignParameters& p) {
    std::string dump = p.memberDump();
    const auto at = dump.find("<GrossWeight>");
    dump.erase(at, dump.find("<FixedGrossWeight>") - at);
    return dump;
}

}  // namespace

class NewAirplaneTest : public testing_support::WithTempConfigHome {
protected:
    void SetUp() override {
        UnitSystems::SetBritishUnits();
        cad::dxf::install();
        installLiftingSurfaces();
        installPropulsion();
        installGearCabin();
        installFuselageAndNacelles();
        Sizing::installSizing();
        installAnalysis();
        installCommands();
        installSizingWizard();
        app = std::make_unique<AppClass>();
        ASSERT_EQ(app->airfoils()->initialize(Paths::getFullPath("Airfoils", ""), "Airfoils"), com::S_OK);
        window = std::make_unique<frmMain>();
        app->fMainForm = window.get();
        window->Form_Load();
        window->show();
        previous_opener = Macros::setDocumentOpener([](const QUrl&) { return true; });
    }
    void TearDown() override {
        delete TrimReport::existing();
        Macros::setDocumentOpener(previous_opener);
        W::setModalShow(nullptr);
        app->closeDrawing();
        window.reset();
        app.reset();
    }

    cad::Document& doc() { return app->CAD->activeDocument(); }

    /// NEWAIRPLANE with the shown wizard driven by drive; false when the wizard never showed.
    bool newAirplane(const std::function<void(W&)>& drive) {
        bool shown = false;
        W::setModalShow([&](W& w) {
            shown = true;
            w.show();
            QApplication::setActiveWindow(&w);
            drive(w);
        });
        ParseCommands::runCommand("NEWAIRPLANE", "", false);
        return shown;
    }
    static void type(QLineEdit* box, const QString& text) {
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    static void pick(QComboBox* list, const QString& entry) {
        list->setFocus();
        // The keyboard's own way through a closed list: Home, then Down until the entry.
        QTest::keyClick(list, Qt::Key_Home);
        while (list->currentText() != entry && list->currentIndex() < list->count() - 1) QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->currentText(), entry);
    }
    static void next(W& w) { QTest::mouseClick(w.NextButton, Qt::LeftButton); }

    /// A design finished from the defaults, saved, then changed by one line.
    void openChangedDesign(const std::filesystem::path& path) {
        ASSERT_TRUE(newAirplane([](W& w) { QTest::mouseClick(w.FinishButton, Qt::LeftButton); }));
        ASSERT_TRUE(app->current_drawing());
        doc().setFileName(path.string());
        Actions::saveDrawing();
        doc().add(cad::LineData{{0, 0, 0}, {1, 1, 0}});
        ASSERT_TRUE(doc().isModified());
        window->updateFileName();
    }

    /// The wizard's defaults typed and picked on every page, as the sizing's golden run has them.
    static void enterGoldenRun(W& w) {
        QTest::keyClicks(w.AircraftName, "Trainer");
        QTest::keyClick(w.AircraftName, Qt::Key_Tab);
        QTest::keyClicks(w.Designer, "A. Designer");
        next(w);
        type(w.NumberPassengers, "2");
        type(w.PassengerWeight, "180 lb");
        type(w.Cargo, "50");
        type(w.Range, "400 nmi");
        type(w.CruiseSpeed, "100");
        type(w.MaxROC, "2000");
        type(w.StallSpeed, "45 knots");
        pick(w.EngineType, "Piston");
        next(w);
        pick(w.WingConfiguration, "Monoplane");
        pick(w.AftWingPlacement, "High Wing");
        pick(w.Empennage, "Conventional");
        pick(w.Seating, "2 Across");
        next(w);
        pick(w.FlapType, "Plain Flaps");
        QTest::mouseClick(w.FinishButton, Qt::LeftButton);
    }

    /// The trim report of the current design at the window's defaults, as its file holds it.
    std::string trimReport() {
        TrimReport& form = TrimReport::instance(window.get());
        EXPECT_TRUE(form.prepareRun());
        form.GenerateReport_Click();
        form.hide();
        const std::filesystem::path file =
            folder.path() / ("vantrel-" + std::to_string(::getuid())) / "AircraftAerodynamicTrimReport.htm";
        std::string text = testing_support::readFile(file);
        std::filesystem::remove(file);
        // Thirty airspeeds below the header row and its row of units, and most of them trimmed.
        std::size_t rows = 0, untrimmed = 0;
        for (std::size_t at = 0; (at = text.find("\r\n<TR>\r\n", at)) != std::string::npos; ++at) ++rows;
        for (std::size_t at = 0; (at = text.find(">***", at)) != std::string::npos; ++at) ++untrimmed;
        EXPECT_EQ(rows, 32u);
        EXPECT_LT(untrimmed, 10u);
        return text;
    }

    ui::MessageBoxRecorder boxes;
    ui::FileDialogRecorder dialogs;
    testing_support::TempFolder folder;
    testing_support::WithEnvironmentVariable tmpdir{"TMPDIR", folder.path().string()};
    std::unique_ptr<AppClass> app;
    std::unique_ptr<frmMain> window;
    Macros::DocumentOpener previous_opener;
};

TEST_F(NewAirplaneTest, CancelAtTheSaveQuestionInTheWizardOrByTheCloseBoxLeavesTheOpenDesign) {
    openChangedDesign(folder.path() / "trainer.dxf");
    const drawing* design = app->current_drawing().get();
    const QString caption = window->windowTitle();
    ASSERT_EQ(caption, "Vantrel - [trainer.dxf]");
    const auto extents = doc().extents();
    const std::string params = design->params.memberDump();

    boxes.queueAnswer(ui::Answer::Cancel);
    EXPECT_FALSE(newAirplane([](W&) {}));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "Do you want to save the existing file first?\n\n" + (folder.path() / "trainer.dxf").string());

    const std::vector<std::function<void(W&)>> leaves = {
        [](W& w) {
            type(w.AircraftName, "Other");
            QTest::mouseClick(w.CancelButton, Qt::LeftButton);
        },
        [](W& w) { w.close(); }};
    for (const auto& leave : leaves) {
        boxes.queueAnswer(ui::Answer::No);
        EXPECT_TRUE(newAirplane(leave));
        EXPECT_EQ(app->current_drawing().get(), design);
        EXPECT_EQ(&doc(), design->mydoc);
        EXPECT_EQ(doc().fileName(), (folder.path() / "trainer.dxf").string());
        EXPECT_TRUE(doc().isModified());
        EXPECT_TRUE(doc().canUndo());
        EXPECT_EQ(doc().extents().min.x, extents.min.x);
        EXPECT_EQ(doc().extents().max.y, extents.max.y);
        EXPECT_EQ(design->params.memberDump(), params);
        EXPECT_EQ(window->windowTitle(), caption);
    }
    // After the close box the next opening loads the form anew and still works.
    boxes.queueAnswer(ui::Answer::No);
    EXPECT_TRUE(newAirplane([](W& w) { QTest::mouseClick(w.FinishButton, Qt::LeftButton); }));
    ASSERT_TRUE(app->current_drawing());
    EXPECT_EQ(doc().fileName(), "");
    EXPECT_FALSE(doc().canUndo());
    EXPECT_EQ(window->windowTitle(), "Vantrel - [untitled]");
}

TEST_F(NewAirplaneTest, FinishRefusesUnsizableRequirementsOnTheirPageAndChangesNothing) {
    openChangedDesign(folder.path() / "trainer.dxf");
    const drawing* design = app->current_drawing().get();
    boxes.queueAnswer(ui::Answer::No);
    bool stayed = false;
    EXPECT_TRUE(newAirplane([&](W& w) {
        next(w);
        type(w.CruiseSpeed, "0");
        QTest::mouseClick(w.WizardTabs, Qt::LeftButton, {}, w.WizardTabs->tabRect(3).center());
        boxes.clear();
        QTest::mouseClick(w.FinishButton, Qt::LeftButton);
        ASSERT_EQ(boxes.shown().size(), 1u);
        // Refused by the box's range, the one Design Properties bounds the target by.
        EXPECT_TRUE(boxes.shown()[0].text.starts_with("Cruise Speed: enter a number from 1.944 to 583.2 knots;"))
            << boxes.shown()[0].text;
        stayed = w.isVisible();
        EXPECT_EQ(w.Pages->currentIndex(), 1);
        EXPECT_EQ(QApplication::focusWidget(), w.CruiseSpeed);
        QTest::mouseClick(w.CancelButton, Qt::LeftButton);
    }));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(app->current_drawing().get(), design);
    EXPECT_EQ(window->windowTitle(), "Vantrel - [trainer.dxf]");
}

TEST_F(NewAirplaneTest, AFinishedWizardGivesTheSizedLaidOutDesignThatSurvivesSaveAndOpen) {
    openChangedDesign(folder.path() / "old.dxf");
    boxes.queueAnswer(ui::Answer::No);
    EXPECT_TRUE(newAirplane(enterGoldenRun));
    const std::shared_ptr<drawing> made = app->current_drawing();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->mydoc, &doc());
    EXPECT_EQ(doc().fileName(), "");
    EXPECT_FALSE(doc().canUndo());
    EXPECT_EQ(window->windowTitle(), "Vantrel - [untitled]");
    EXPECT_EQ(made->params.AircraftName, "Trainer");
    EXPECT_EQ(made->params.Designer, "A. Designer");

    // The sizing's own run of the same requirements, in a document of its own.
    cad::Document golden_doc;
    AppClass* const program = app.get();
    program->newDrawing(golden_doc);
    const std::shared_ptr<drawing> golden = program->current_drawing();
    DesignParameters& g = golden->params;
    const DesignParameters defaults = sizing_test::wizardDefaults();
    g.NumberPassengers = defaults.NumberPassengers;
    g.Seating = defaults.Seating;
    g.PassengerWeight = defaults.PassengerWeight;
    g.Cargo = defaults.Cargo;
    g.Range = defaults.Range;
    g.CruiseSpeed = defaults.CruiseSpeed;
    g.MaxROC = defaults.MaxROC;
    g.StallSpeed = defaults.StallSpeed;
    g.Clmax = defaults.Clmax;
    g.FlapType = defaults.FlapType;
    g.EngineType = defaults.EngineType;
    g.EngineSelect = defaults.EngineSelect;
    g.EngineConfiguration = defaults.EngineConfiguration;
    g.WingConfiguration = defaults.WingConfiguration;
    g.AftWingPlacement = defaults.AftWingPlacement;
    g.ForwardWingPlacement = defaults.ForwardWingPlacement;
    g.Empennage = defaults.Empennage;
    g.LandingGear = defaults.LandingGear;
    g.CockpitEnclosure = defaults.CockpitEnclosure;
    Sizing::CalcSizing(*golden);
    const drawing& d = *made;
    EXPECT_DOUBLE_EQ(d.params.GrossWeight, g.GrossWeight);
    EXPECT_GT(d.params.GrossWeight, 500.0);
    EXPECT_EQ(d.wings.size(), golden->wings.size());
    EXPECT_EQ(d.engines.size(), golden->engines.size());
    EXPECT_EQ(d.propellers.size(), golden->propellers.size());
    EXPECT_EQ(d.fuel_tanks.size(), golden->fuel_tanks.size());
    EXPECT_GE(d.wings.size(), 3u);   // wing, horizontal and vertical tail
    EXPECT_EQ(doc().extents().min.x, golden_doc.extents().min.x);
    EXPECT_EQ(doc().extents().max.x, golden_doc.extents().max.x);
    EXPECT_EQ(doc().extents().max.y, golden_doc.extents().max.y);
    program->closeDrawing();
    program->removeDrawing(golden.get());

    // Saved and opened again: opening reads the design as saved, without a read-back of its view,
    // so the saved model and the opened one agree; the model's numbers are stored to 15 digits.
    app->reinstate(made);
    const std::string path = (folder.path() / "new.dxf").string();
    dialogs.queueFile(path);
    ParseCommands::runCommand("SAVEAS", "", false);
    ASSERT_EQ(doc().fileName(), path);
    const std::string params = requirements(made->params);
    const std::size_t wings = made->wings.size();
    const std::vector<double> balance = weightAndBalance(*made);
    EXPECT_GT(balance[3], balance[1]);   // gross above empty
    EXPECT_LT(balance[5], balance[6]);   // forward limit ahead of the aft one
    const std::string report = trimReport();
    const auto read = testing_support::runPythonScript(SIZING_TEST_SCRIPTS "/laid_out_layers.py", {path},
                                                       folder.path() / "ezdxf.txt");
    EXPECT_EQ(read.status, 0) << read.output;
    EXPECT_NE(read.output.find("parameters True"), std::string::npos) << read.output;
    EXPECT_NE(read.output.find("layer SIDE-FUSELAGE"), std::string::npos) << read.output;
    boxes.queueAnswer(ui::Answer::No);   // the report's read-back changed the drawing's parameters
    ParseCommands::runCommand("NEW", "", false);
    ASSERT_FALSE(app->current_drawing());
    dialogs.queueFile(path);
    ParseCommands::runCommand("OPEN", "", false);
    ASSERT_TRUE(app->current_drawing());
    EXPECT_EQ(window->windowTitle(), "Vantrel - [new.dxf]");
    EXPECT_EQ(requirements(app->current_drawing()->params), params);
    EXPECT_EQ(app->current_drawing()->wings.size(), wings);
    const std::vector<double> reopened = weightAndBalance(*app->current_drawing());
    ASSERT_EQ(reopened.size(), balance.size());
    for (std::size_t i = 0; i < balance.size(); ++i)
        EXPECT_NEAR(reopened[i], balance[i], 1e-12 * std::abs(balance[i])) << "value " << i;
    EXPECT_EQ(trimReport(), report);
}

// Other shapes the wizard lays out, each saved and reopened.
TEST_F(NewAirplaneTest, EachConfigurationReopensAsSaved) {
    const std::vector<std::pair<const char*, std::function<void(W&)>>> configurations = {
        {"turbojet, no nose engine", [](W& w) { w.WizardTabs->setCurrentIndex(1); pick(w.EngineType, "TurboJet"); }},
        {"sailplane", [](W& w) { w.WizardTabs->setCurrentIndex(1); pick(w.EngineType, "None"); }},
        {"no passengers", [](W& w) { w.WizardTabs->setCurrentIndex(1); type(w.NumberPassengers, "0"); }},
        {"pusher", [](W& w) { w.WizardTabs->setCurrentIndex(2); pick(w.EngineConfiguration, "Pusher"); }},
        {"canard", [](W& w) { w.WizardTabs->setCurrentIndex(2); pick(w.WingConfiguration, "Canard"); }},
        {"biplane", [](W& w) { w.WizardTabs->setCurrentIndex(2); pick(w.WingConfiguration, "Biplane"); }},
        {"fixed gross weight", [](W& w) {
             w.WizardTabs->setCurrentIndex(3);
             w.FixedGW->setChecked(true);
             type(w.FixedGWValue, "900 kg");
         }}};
    const std::string path = (folder.path() / "shape.dxf").string();
    for (const auto& [what, enter] : configurations) {
        SCOPED_TRACE(what);
        if (app->current_drawing()) boxes.queueAnswer(ui::Answer::No);
        ASSERT_TRUE(newAirplane([&](W& w) {
            enter(w);
            QTest::mouseClick(w.FinishButton, Qt::LeftButton);
        }));
        ASSERT_TRUE(app->current_drawing());
        dialogs.queueFile(path);
        ParseCommands::runCommand("SAVEAS", "", false);
        const std::vector<double> saved = weightAndBalance(*app->current_drawing());
        boxes.queueAnswer(ui::Answer::No);
        ParseCommands::runCommand("NEW", "", false);
        dialogs.queueFile(path);
        ParseCommands::runCommand("OPEN", "", false);
        ASSERT_TRUE(app->current_drawing());
        const std::vector<double> reopened = weightAndBalance(*app->current_drawing());
        ASSERT_EQ(reopened.size(), saved.size());
        for (std::size_t i = 0; i < saved.size(); ++i)
            EXPECT_NEAR(reopened[i], saved[i], 1e-12 * std::abs(saved[i])) << "value " << i;
    }
}

TEST_F(NewAirplaneTest, LoadExistingShowsTheDesignsRequirementsInTheirUnits) {
    ASSERT_TRUE(newAirplane([](W& w) {
        w.WizardTabs->setCurrentIndex(1);
        type(w.NumberPassengers, "5");
        type(w.PassengerWeight, "80 kg");
        w.WizardTabs->setCurrentIndex(2);
        pick(w.Seating, "3 Across");
        pick(w.AftWingPlacement, "Mid Wing");
        w.WizardTabs->setCurrentIndex(3);
        w.FixedGW->setChecked(true);
        type(w.FixedGWValue, "1000 kg");
        type(w.DragArea, "2 ft^2");
        pick(w.FlapType, "Fowler Flaps");
        QTest::mouseClick(w.FinishButton, Qt::LeftButton);
    }));
    ASSERT_TRUE(app->current_drawing());
    DesignParameters& p = app->current_drawing()->params;
    const std::string stored = p.memberDump();

    W& form = W::instance(window.get());
    form.loadDefaults();
    form.loadExisting();
    EXPECT_EQ(form.NumberPassengers->text(), "5");
    EXPECT_EQ(form.PassengerWeight->text().toStdString(), Macros::formatNumber(80));
    EXPECT_EQ(form.PassengerWeightUnits->text(), "kg");
    EXPECT_EQ(form.Seating->count(), 4);
    EXPECT_EQ(form.Seating->currentText(), "3 Across");
    EXPECT_EQ(form.AftWingPlacement->currentText(), "Mid Wing");
    EXPECT_TRUE(form.FixedGW->isChecked());
    EXPECT_EQ(form.FixedGWUnits->text(), "lbm");   // the user's unit, not the typed one
    EXPECT_EQ(form.FixedGWValue->text().toStdString(), Macros::formatNumber(1000 / 0.45359237));
    EXPECT_EQ(form.DragArea->text().toStdString(), Macros::formatNumber(2));
    EXPECT_EQ(form.DragAreaUnits->text(), "ft^2");
    EXPECT_EQ(form.FlapType->currentText(), "Fowler Flaps");
    // Finish of the untouched pages gives the same requirements back.
    DesignParameters again = p;
    form.writeParams(again);
    EXPECT_EQ(again.memberDump(), stored);

    // A flap number out of the list, a biplane, an engine that left the catalogue.
    p.FlapType = 7;
    p.WingConfiguration = "Biplane";
    p.EngineSelect = "Gone Engine 100";
    p.DragArea = 0.0;
    boxes.clear();
    form.loadExisting();
    EXPECT_EQ(form.FlapType->currentText(), "Plain Flaps");
    EXPECT_FALSE(form.EngineConfiguration->isEnabled());
    EXPECT_FALSE(form.AftWingPlacement->isVisibleTo(&form));
    EXPECT_TRUE(form.DragArea->text().isEmpty());
    EXPECT_EQ(form.DragAreaUnits->text(), "ft^2");
    EXPECT_EQ(form.EngineSelect->currentText(), "Custom Engine");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find("Engine: 'Gone Engine 100'"), std::string::npos) << boxes.shown()[0].text;
}

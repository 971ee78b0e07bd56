// The commands on the drawing as a whole, through the dispatcher's words, on
// the main window's drawing: save question, new, open, save, save as, undo and
// redo with a design, purge, drawing scale and the main window's close.

#include "AnswerWindow.h"
#include "FailingAllocations.h"
#include "FakeComponents.h"
#include "FileContents.h"
#include "PythonScript.h"
#include "TempConfigHome.h"
#include "TempFolder.h"
#include "WithEnvironmentVariable.h"
#include "cad/dxf/DxfFormat.h"
#include "cad/model/CadError.h"
#include "cad/model/Document.h"
#include "cad/model/Entity.h"
#include "commands/DocumentCommands.h"
#include "commands/InstallCommands.h"
#include "commands/ParseCommands.h"
#include "core/settings/UnitSystems.h"
#include "document/AppClass.h"
#include "document/drawing.h"
#include "files/AtomicWrite.h"
#include "mainwindow/RescaleDrawingForm.h"
#include "mainwindow/frmCAD.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmPrintPreview.h"
#include "cad/view/CadView.h"
#include "cad/view/DrawingPrinter.h"
#include "ui/FileDialogRecorder.h"
#include "ui/MessageBoxRecorder.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <tuple>
#include <memory>

namespace fs = std::filesystem;
using ParseCommands::runCommand;

namespace {

struct Line {
    double x1, y1, x2, y2;
};

}  // namespace

class DocumentCommandsTest : public testing_support::WithTempConfigHome {
protected:
    void SetUp() override {
        UnitSystems::SetBritishUnits();
        cad::dxf::install();
        installCommands();
        window = std::make_unique<frmMain>();
        window->Form_Load();
        app.fMainForm = window.get();
    }
    void TearDown() override {
        app.closeDrawing();
        app.fMainForm = nullptr;
        window.reset();
    }

    cad::Document& doc() { return app.CAD->activeDocument(); }

    cad::Entity& addLine(const Line& l) {
        return doc().add(cad::LineData{{l.x1, l.y1, 0.0}, {l.x2, l.y2, 0.0}});
    }
    const cad::LineData& line(const cad::Entity& e) const { return *e.as<cad::LineData>(); }

    /// A named drawing of one line on disk, open and unmodified.
    fs::path savedDrawing(const std::string& name) {
        const fs::path path = folder.path() / name;
        addLine({0, 0, 10, 5});
        doc().saveAs(path.string());
        return path;
    }

    /// Runs the word while the rescale form is open: types units into it and presses OK.
    void rescaleTo(const std::string& units) {
        testing_support::whenModalUp<RescaleDrawingForm>([units](RescaleDrawingForm& form) {
            form.NewUnits->setEditText(QString::fromStdString(units));
            form.OK_Click();
        });
        runCommand("DRAWINGSCALE", "", true);
    }

    std::vector<std::string> recent() const {
        std::vector<std::string> names;
        for (const std::string& f : window->recentFiles().files())
            if (!f.empty()) names.push_back(f);
        return names;
    }

    testing_support::TempFolder folder;
    fakes::Log log;
    fakes::Factories factories{log};
    ui::MessageBoxRecorder boxes;
    ui::FileDialogRecorder dialogs;
    AppClass app;
    std::unique_ptr<frmMain> window;
};

// ---- the save question

TEST_F(DocumentCommandsTest, TheSaveQuestionAnswersByTheStateOfTheDrawingAndTheSave) {
    struct Case {
        const char* name;
        bool modified;
        bool named;
        bool offerCancel;
        ui::Answer button;   // what the user presses
        bool chooseFile;     // in the save-as dialog that Yes leads to, for an unnamed drawing
        int answer;
        bool savedAfter;
    };
    const Case cases[] = {
        {"unchanged", false, true, true, ui::Answer::Yes, false, 7, true},
        {"no", true, true, true, ui::Answer::No, false, 7, false},
        {"cancel", true, true, true, ui::Answer::Cancel, false, 2, false},
        {"yes, named", true, true, true, ui::Answer::Yes, false, 6, true},
        {"yes, save as chosen", true, false, true, ui::Answer::Yes, true, 6, true},
        {"yes, save as cancelled", true, false, true, ui::Answer::Yes, false, 2, false},
        {"yes without cancel, save as cancelled", true, false, false, ui::Answer::Yes, false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc().clear();
        if (c.named) savedDrawing("named.dxf");
        if (c.modified) addLine({1, 1, 2, 2});
        boxes.clear();
        if (c.modified) boxes.queueAnswer(c.button);
        if (c.chooseFile) dialogs.queueFile((folder.path() / "chosen.dxf").string());
        EXPECT_EQ(Actions::promptForSave(c.offerCancel), c.answer);
        EXPECT_EQ(boxes.shown().size(), c.modified ? 1u : 0u);
        if (c.modified) {
            // The question names the drawing: its path, or that it has none yet.
            EXPECT_EQ(boxes.shown()[0].text,
                      "Do you want to save the existing file first?\n\n" +
                          (c.named ? (folder.path() / "named.dxf").string() : std::string("The drawing has no name yet.")));
            EXPECT_EQ(boxes.shown()[0].title, "Save existing file?");
            EXPECT_EQ(boxes.shown()[0].buttons, c.offerCancel ? ui::Buttons::YesNoCancel : ui::Buttons::YesNo);
        }
        EXPECT_EQ(!doc().isModified(), c.savedAfter);
    }
}

TEST_F(DocumentCommandsTest, TheMainWindowStaysOpenWhenTheSaveQuestionIsCancelled) {
    window->setCloseQuestion([] { return Actions::promptForSave(true) != 2; });
    window->show();
    addLine({0, 0, 1, 1});
    boxes.queueAnswer(ui::Answer::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    boxes.queueAnswer(ui::Answer::No);
    EXPECT_TRUE(window->close());
}

TEST_F(DocumentCommandsTest, ExitEndsTheProgramOnlyPastTheSaveQuestion) {
    int ends = 0;
    Actions::setProgramEnd([&] { ++ends; });
    const fs::path path = savedDrawing("Cub.dxf");
    const std::string before = testing_support::readFile(path);
    addLine({5, 5, 6, 6});
    const struct {
        ui::Answer button;
        int ends;
        bool saved;
    } cases[] = {{ui::Answer::Cancel, 0, false}, {ui::Answer::No, 1, false}, {ui::Answer::Yes, 2, true}};
    for (const auto& c : cases) {
        boxes.queueAnswer(c.button);
        runCommand("EXIT", "", true);
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(testing_support::readFile(path) != before, c.saved);
    }
    Actions::setProgramEnd(nullptr);
}

// ---- new

TEST_F(DocumentCommandsTest, NewDropsDesignAndDrawingOnlyPastTheSaveQuestion) {
    const fs::path path = savedDrawing("Cub.dxf");
    app.newDrawing(doc());
    addLine({0, 0, 3, 3});
    boxes.queueAnswer(ui::Answer::Cancel);
    runCommand("NEW", "", true);
    EXPECT_EQ(doc().fileName(), path.string());
    EXPECT_NE(app.current_drawing(), nullptr);

    boxes.queueAnswer(ui::Answer::No);
    runCommand("NEW", "", true);
    EXPECT_EQ(doc().fileName(), "");
    EXPECT_EQ(doc().modelSpace().count(), 0);
    EXPECT_EQ(app.current_drawing(), nullptr);
    EXPECT_FALSE(doc().isModified());
    EXPECT_EQ(window->windowTitle(), "Vantrel - [untitled]");
}

// ---- save as, save, open

TEST_F(DocumentCommandsTest, SaveAsStartsInTheLastFolderElseHomeWithTheDrawingsOrAircraftsName) {
    testing_support::TempFolder home;
    const testing_support::WithEnvironmentVariable homeVariable("HOME", home.path().string());
    const auto asked = [this] {
        dialogs.queueCancel();
        runCommand("SAVEAS", "", true);
        return dialogs.shown().back();
    };
    addLine({0, 0, 1, 1});
    ui::FileDialogRequest request = asked();   // no folder used yet, nothing to name it after
    EXPECT_EQ(request.directory, home.path().string());
    EXPECT_EQ(request.fileName, "");

    app.newDrawing(doc());
    app.current_drawing()->params.AircraftName = " Cub/Trainer ";
    request = asked();
    EXPECT_EQ(request.directory, home.path().string());
    EXPECT_EQ(request.fileName, "Cub-Trainer.dxf");

    const fs::path path = folder.path() / "Saved.dxf";
    dialogs.queueFile(path.string());
    runCommand("SAVEAS", "", true);
    request = asked();   // the file's name wins over the aircraft's
    EXPECT_EQ(request.directory, folder.path().string());
    EXPECT_EQ(request.fileName, "Saved.dxf");
    EXPECT_EQ(Actions::suggestedFileName(".acf"), "Saved.acf");
}

TEST_F(DocumentCommandsTest, SaveAsThenOpenKeepsEntitiesAndHandlesAsAnotherReaderSeesThem) {
    const cad::Entity& first = addLine({0, 0, 10, 5});
    const cad::Entity& second = addLine({-2, 3, 4, 7});
    const std::string h1 = first.handle().text(), h2 = second.handle().text();
    const fs::path path = folder.path() / "Cub.dxf";
    dialogs.queueFile(path.string());
    runCommand("SAVEAS", "", true);

    ASSERT_EQ(dialogs.shown().size(), 1u);
    const ui::FileDialogRequest& asked = dialogs.shown()[0];
    EXPECT_FALSE(asked.open);
    EXPECT_EQ(asked.title, "Save Drawing File");
    EXPECT_EQ(asked.nameFilters, std::vector<std::string>{"Drawing Exchange Files (*.dxf)"});
    EXPECT_EQ(asked.defaultSuffix, "dxf");
    EXPECT_TRUE(asked.overwritePrompt);
    EXPECT_FALSE(asked.directory.empty());
    EXPECT_EQ(app.curr_path, folder.path().string());
    EXPECT_EQ(recent().front(), path.string());
    EXPECT_EQ(window->windowTitle(), "Vantrel - [Cub.dxf]");

    const auto run = testing_support::runPythonScript(COMMANDS_TEST_SCRIPTS "/line_handles.py", {path.string()},
                                                      folder.path() / "ezdxf.txt");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, h1 + " 0,0 10,5\n" + h2 + " -2,3 4,7\n");

    runCommand("NEW", "", true);
    runCommand("OPEN", path.string(), true);
    ASSERT_EQ(doc().modelSpace().count(), 2);
    const cad::Entity* back = doc().findEntity(h2);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(line(*back).end, (cad::Point{4, 7, 0}));
    EXPECT_EQ(doc().fileName(), path.string());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(DocumentCommandsTest, ACancelledSaveAsSavesNothingAndListsNoEmptyName) {
    addLine({0, 0, 1, 1});
    dialogs.queueCancel();
    runCommand("SAVEAS", "", true);
    EXPECT_TRUE(doc().isModified());
    EXPECT_TRUE(recent().empty());
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(DocumentCommandsTest, AFailingSaveTellsTheUserAndLeavesFileNameAndFlagAsTheyWere) {
    const fs::path path = savedDrawing("Cub.dxf");
    const std::string before = testing_support::readFile(path);
    addLine({5, 5, 6, 6});
    window->addMRUFilename("/elsewhere/Other.dxf");
    window->updateFileName();
    {
        const files::testing::InjectedWriteFailure full(ENOSPC, 100);
        runCommand("SAVE", "", true);
    }
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Vantrel File Save Error");
    EXPECT_NE(boxes.shown()[0].text.find(path.string()), std::string::npos);
    EXPECT_NE(boxes.shown()[0].text.find("No space left on device"), std::string::npos);
    EXPECT_EQ(testing_support::readFile(path), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);   // no temporary file
    EXPECT_EQ(doc().fileName(), path.string());
    EXPECT_TRUE(doc().isModified());
    EXPECT_EQ(recent().front(), "/elsewhere/Other.dxf");

    // A .dwg name chosen in the save-as dialog is refused the same way.
    boxes.clear();
    dialogs.queueFile((folder.path() / "Cub.dwg").string());
    runCommand("SAVEAS", "", true);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Vantrel File Save Error");
    EXPECT_NE(boxes.shown()[0].text.find("DWG is not supported"), std::string::npos);
    EXPECT_EQ(doc().fileName(), path.string());
    EXPECT_FALSE(fs::exists(folder.path() / "Cub.dwg"));
    EXPECT_EQ(window->windowTitle(), "Vantrel - [Cub.dxf]");
}

TEST_F(DocumentCommandsTest, AFileThatCannotBeOpenedChangesNothing) {
    const fs::path path = savedDrawing("Cub.dxf");
    app.newDrawing(doc());
    doc().setModified(false);
    const drawing* design = app.current_drawing().get();
    window->addMRUFilename(path.string());
    window->updateFileName();
    testing_support::writeFile(folder.path() / "garbage.dxf", "this is no drawing\n");
    testing_support::writeFile(folder.path() / "Cub.dwg", "AC1015 and more bytes");
    const struct {
        fs::path file;
        const char* reason;
    } cases[] = {{folder.path() / "missing.dxf", ""},
                 {folder.path() / "garbage.dxf", ""},
                 {folder.path() / "Cub.dwg", "DWG drawings are not supported"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        boxes.clear();
        runCommand("OPEN", c.file.string(), true);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].title, "Vantrel File Open Error");
        EXPECT_NE(boxes.shown()[0].text.find(c.file.string()), std::string::npos);
        EXPECT_NE(boxes.shown()[0].text.find(c.reason), std::string::npos);
        EXPECT_EQ(doc().fileName(), path.string());
        EXPECT_EQ(doc().modelSpace().count(), 1);
        EXPECT_EQ(app.current_drawing().get(), design);
        EXPECT_EQ(recent(), std::vector<std::string>{path.string()});
        EXPECT_EQ(window->windowTitle(), "Vantrel - [Cub.dxf]");
    }
}

TEST_F(DocumentCommandsTest, OutOfMemoryWhileReadingSaysSoInPlainWordsAndChangesNothing) {
    const fs::path large = folder.path() / "Large.dxf";
    for (int i = 0; i < 20000; ++i) addLine({double(i), 0, double(i), 1});
    doc().saveAs(large.string());
    runCommand("NEW", "", true);
    const fs::path path = savedDrawing("Cub.dxf");
    boxes.clear();
    {
        // as in a process near its address-space limit: every large block refused
        const auto failing = testing_support::FailingAllocations::ofAtLeast(256 * 1024);
        runCommand("OPEN", large.string(), true);
        EXPECT_GT(testing_support::FailingAllocations::failed(), 0);
    }
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Vantrel File Open Error");
    EXPECT_NE(boxes.shown()[0].text.find(large.string()), std::string::npos);
    EXPECT_NE(boxes.shown()[0].text.find("There is not enough memory to read it."), std::string::npos) << boxes.shown()[0].text;
    EXPECT_EQ(boxes.shown()[0].text.find("bad_alloc"), std::string::npos) << boxes.shown()[0].text;
    EXPECT_EQ(doc().fileName(), path.string());
    EXPECT_EQ(doc().modelSpace().count(), 1);

    boxes.clear();   // with memory to spare it opens
    runCommand("OPEN", large.string(), true);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(doc().modelSpace().count(), 20000);
}

TEST_F(DocumentCommandsTest, OpenWithoutAPathAsksForADrawingFile) {
    const fs::path path = savedDrawing("Cub.dxf");
    runCommand("NEW", "", true);
    dialogs.queueCancel();
    runCommand("OPEN", "", true);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].open);
    EXPECT_TRUE(dialogs.shown()[0].fileMustExist);
    EXPECT_EQ(dialogs.shown()[0].nameFilters, std::vector<std::string>{"Drawing Exchange Files (*.dxf)"});
    EXPECT_EQ(doc().fileName(), "");

    dialogs.queueFile(path.string());
    runCommand("OPEN", "", true);
    EXPECT_EQ(doc().fileName(), path.string());
    EXPECT_EQ(recent().front(), path.string());
}

TEST_F(DocumentCommandsTest, TheStartUpsQuietOpenAsksNothingAndStillNamesAFileItCannotRead) {
    const fs::path path = savedDrawing("Cub.dxf");
    runCommand("NEW", "", true);
    addLine({0, 0, 2, 2});   // changes that would bring the save question
    testing_support::writeFile(folder.path() / "garbage.dxf", "this is no drawing\n");

    EXPECT_FALSE(Actions::openDrawing((folder.path() / "garbage.dxf").string(), true));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Vantrel File Open Error");
    EXPECT_EQ(doc().modelSpace().count(), 1);   // the drawing in hand stays
    EXPECT_TRUE(recent().empty());

    boxes.clear();
    EXPECT_TRUE(Actions::openDrawing(path.string(), true));
    EXPECT_TRUE(boxes.shown().empty());     // no save question
    EXPECT_TRUE(dialogs.shown().empty());   // no file request
    EXPECT_EQ(doc().fileName(), path.string());
    EXPECT_EQ(recent(), std::vector<std::string>{path.string()});
}

TEST_F(DocumentCommandsTest, OpenReplacesTheDesignByTheOneTheFileCarries) {
    app.newDrawing(doc());
    const fs::path path = folder.path() / "Design.dxf";
    dialogs.queueFile(path.string());
    runCommand("SAVEAS", "", true);
    runCommand("NEW", "", true);
    ASSERT_EQ(app.current_drawing(), nullptr);
    runCommand("OPEN", path.string(), true);
    ASSERT_NE(app.current_drawing(), nullptr);
    EXPECT_EQ(app.current_drawing()->mydoc, &doc());
    EXPECT_EQ(app.drawings().size(), 1u);
}

// ---- drawing scale, undo and redo

TEST_F(DocumentCommandsTest, DrawingScaleRescalesEveryEntityAndUndoRedoCarryTheDesignAlong) {
    app.newDrawing(doc());
    ASSERT_EQ(app.current_drawing()->scaleUnits(), "ft");
    const std::string handle = addLine({1, 2, 10, -4}).handle().text();
    dialogs.queueFile((folder.path() / "Design.dxf").string());
    runCommand("SAVEAS", "", true);   // the design's parameter block is in the drawing from here on
    rescaleTo("in");   // 1 ft = 12 in exactly (1 in = 25.4 mm)
    ASSERT_NE(app.current_drawing(), nullptr);
    auto lineNow = [&] { return line(*doc().findEntity(handle)); };
    EXPECT_NEAR(lineNow().end.x, 120.0, 1e-9);
    EXPECT_NEAR(lineNow().start.y, 24.0, 1e-9);
    EXPECT_NEAR(app.current_drawing()->drawing_scale, 1000.0 / 25.4, 1e-9);

    runCommand("UNDO", "", true);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.shown()[0].text;
    ASSERT_NE(app.current_drawing(), nullptr);
    EXPECT_NEAR(lineNow().end.x, 10.0, 1e-9);
    EXPECT_NEAR(app.current_drawing()->drawing_scale, 1000.0 / 304.8, 1e-9);
    EXPECT_EQ(app.current_drawing()->scaleUnits(), "ft");

    runCommand("REDO", "", true);
    ASSERT_NE(app.current_drawing(), nullptr);
    EXPECT_NEAR(lineNow().end.x, 120.0, 1e-9);
    EXPECT_NEAR(app.current_drawing()->drawing_scale, 1000.0 / 25.4, 1e-9);
    EXPECT_EQ(app.current_drawing()->scaleUnits(), "in");

    rescaleTo("10 in");
    EXPECT_NEAR(lineNow().end.x, 12.0, 1e-9);
    EXPECT_EQ(app.current_drawing()->scaleUnits(), "10 in");
    EXPECT_TRUE(boxes.shown().empty());
}

// A redo whose step names an entity the drawing no longer holds (changed outside the history)
// is not taken: drawing and design stay as they were, a box says so, the steps beyond it are
// dropped, and the program goes on. Taken part-way, it left a drawing no step names.
TEST_F(DocumentCommandsTest, AStaleUndoStepIsNotTakenAndEndsNothing) {
    app.newDrawing(doc());
    cad::Entity& lost = addLine({1, 2, 10, -4});
    dialogs.queueFile((folder.path() / "Design.dxf").string());
    runCommand("SAVEAS", "", true);
    rescaleTo("in");   // one step: the line scaled and the design's scale stored
    runCommand("UNDO", "", true);
    ASSERT_EQ(app.current_drawing()->scaleUnits(), "ft");
    {
        const cad::Document::UndoPause unrecorded(doc());
        doc().deleteEntity(lost);
    }
    const std::size_t shown = boxes.shown().size();
    EXPECT_NO_THROW(Actions::redoAction());
    ASSERT_NE(app.current_drawing(), nullptr);
    EXPECT_EQ(app.current_drawing()->scaleUnits(), "ft");
    EXPECT_FALSE(doc().canRedo());
    ASSERT_EQ(boxes.shown().size(), shown + 1);
    EXPECT_NE(boxes.shown().back().text.find("which the drawing no longer holds"), std::string::npos)
        << boxes.shown().back().text;
}

TEST_F(DocumentCommandsTest, UndoAndRedoOfAViewChangeBringBackTheViewItsLayerGroupsAndTheComponents) {
    struct ComponentsWindow final : IComponentsForm {
        void updateForm(drawing* draw) override { shown.push_back(draw); }
        std::vector<drawing*> shown;
    } components;
    app.fComponentsForm = &components;
    app.newDrawing(doc());
    dialogs.queueFile((folder.path() / "Design.dxf").string());
    runCommand("SAVEAS", "", true);
    ASSERT_EQ(app.current_drawing()->current_view, "SIDE");
    constexpr const char* groups[] = {"USER", "AFTWING", "CABIN", "FORWARDWING", "FUSELAGE", "GEAR", "HORIZTAIL",
                                      "PROPULSION", "VERTICALTAIL", "FUELTANK", "REFERENCELINES", "CGINDICATOR"};
    auto shownGroups = [&] {
        std::vector<std::string> on;
        for (const char* g : groups)
            if (app.isLayerVisible(g)) on.push_back(g);
        return on;
    };
    const std::vector<std::string> allGroups(std::begin(groups), std::end(groups));
    auto thawed = [&](const char* layer) { return !doc().layers().find(layer)->frozen; };

    app.current_drawing()->showTopView();
    ASSERT_TRUE(thawed("TOP-FUSELAGE"));
    for (const auto& [word, view, top] : {std::tuple{"UNDO", "SIDE", false}, std::tuple{"REDO", "TOP", true}}) {
        SCOPED_TRACE(word);
        components.shown.clear();
        runCommand(word, "", true);
        ASSERT_NE(app.current_drawing(), nullptr);
        EXPECT_EQ(app.current_drawing()->current_view, view);
        EXPECT_EQ(thawed("TOP-FUSELAGE"), top);
        EXPECT_EQ(thawed("SIDE-FUSELAGE"), !top);
        EXPECT_EQ(shownGroups(), allGroups);
        ASSERT_FALSE(components.shown.empty());   // the window shows the design read anew
        EXPECT_EQ(components.shown.back(), app.current_drawing().get());
    }
    app.fComponentsForm = nullptr;
}

TEST_F(DocumentCommandsTest, AUnitThatIsNoLengthRescalesNothing) {
    app.newDrawing(doc());
    const std::string handle = addLine({1, 2, 10, -4}).handle().text();
    for (const char* units : {"kg", "bananas"}) {
        SCOPED_TRACE(units);
        boxes.clear();
        rescaleTo(units);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].title, "Vantrel");
        EXPECT_EQ(line(*doc().findEntity(handle)).end.x, 10.0);
        EXPECT_EQ(app.current_drawing()->scaleUnits(), "ft");
    }
}

TEST_F(DocumentCommandsTest, TheRescaleFormShowsTheDrawingUnits) {
    app.newDrawing(doc());
    RescaleDrawingForm form;
    form.loadValues();
    EXPECT_EQ(form.CurrUnits->text(), "ft");
    EXPECT_EQ(form.NewUnits->currentText(), "ft");
    EXPECT_FALSE(form.CurrUnits->isEnabled());
    app.current_drawing()->drawing_scale = 2.0;   // none of the listed units
    form.loadValues();
    EXPECT_EQ(form.CurrUnits->text(), "2.");
    EXPECT_EQ(form.NewUnits->currentText(), "ft");   // the user's length unit
}

// ---- purge

TEST_F(DocumentCommandsTest, PurgeKeepsTheDesignsBlockAndLayersInOneUndoStep) {
    app.newDrawing(doc());
    dialogs.queueFile((folder.path() / "Design.dxf").string());
    runCommand("SAVEAS", "", true);
    doc().addBlock("Unused", {});
    doc().layers().add("Scratch");
    ASSERT_NE(doc().findBlock("VantrelParameters"), nullptr);
    const std::size_t layersBefore = doc().layers().items().size();
    runCommand("PURGE", "", true);
    EXPECT_EQ(doc().findBlock("Unused"), nullptr);
    EXPECT_EQ(doc().layers().find("Scratch"), nullptr);
    EXPECT_NE(doc().findBlock("VantrelParameters"), nullptr);
    EXPECT_NE(doc().layers().find("SIDE-FUSELAGE"), nullptr);
    EXPECT_EQ(doc().layers().items().size(), layersBefore - 1);
    runCommand("UNDO", "", true);
    EXPECT_NE(doc().findBlock("Unused"), nullptr);
    EXPECT_NE(doc().layers().find("Scratch"), nullptr);
}

// ---- printing

TEST_F(DocumentCommandsTest, PrintWordsOnlyOpenThePreviewAndQuickPrintPrintsOnTheViewsPrinter) {
    addLine({0, 0, 100, 0});
    cad::DrawingPrinter& printer = window->cadForm()->CAD()->printer();
    const fs::path pdf = folder.path() / "quick.pdf";
    printer.printer().setOutputFormat(QPrinter::PdfFormat);
    printer.printer().setOutputFileName(QString::fromStdString(pdf.string()));
    for (const char* word : {"PPREVIEW", "PRE", "PREVIEW", "MAKEPREVIEW", "PRINT", "PLOT"}) {
        SCOPED_TRACE(word);
        const cad::DrawingPrinter* previewed = nullptr;
        testing_support::answering<frmPrintPreview>(
            [&](frmPrintPreview& preview) {
                previewed = &preview.printer();
                preview.close();
            },
            [word] { runCommand(word, "", true); });
        EXPECT_EQ(previewed, &printer);
        EXPECT_FALSE(fs::exists(pdf));   // a preview prints nothing by itself
    }

    const QPrinter* asked = nullptr;
    testing_support::answering<QPrintDialog>(
        [&](QPrintDialog& dialog) {
            asked = dialog.printer();
            dialog.reject();
        },
        [] { runCommand("PSETUP", "", true); });
    EXPECT_EQ(asked, &printer.printer());   // the settings chosen there stay with the view's printer

    runCommand("QPRINT", "", true);
    EXPECT_GT(fs::file_size(pdf), 0u);
}

/*
 * These tests drive a design through its document: building one, storing its parameter set in a
 * block, reading it back, changing views and closing. Most of them put a `drawing` on a
 * `cad::Document`, either directly or through `app`, and then check the layers, the stored
 * entries, the event `log` and the message `boxes` that come with the fixture. Sets for reading
 * are written by `storeSet`, so a test can shape or cut the block before opening it. Direct calls
 * to `initializeFromFile` show the error thrown; `app.fileOpened` shows the same failure as a
 * false result and a box. The log and the boxes gather entries over a test, so both are cleared
 * just before the step being measured.
 */
#include "DocumentFixture.h"
#include "EntryNames.h"

#include "PythonScript.h"
#include "TempFolder.h"
#include "core/files/Paths.h"
#include "core/errors/ProgramEnd.h"
#include "LiftingLine/IAirfoilList.h"
#include "core/errors/VtError.h"
#include "document/XData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using Fixture = DocumentFixture;

namespace {

// For the first nine names the position plus one matches the group numbers the app uses in the
// tests below: AFTWING 1, CABIN 2, FUSELAGE 4, FUELTANK 9. USER, though last here, is group 0.
const char* const groups[] = {"AFTWING", "CABIN", "FORWARDWING", "FUSELAGE", "GEAR",
                              "HORIZTAIL", "PROPULSION", "VERTICALTAIL", "FUELTANK", "USER"};

// Builds the list in the order the document must hold it, because the result is compared as a
// whole vector. The count is 1 for "0", 3 views times 11 names, 1 cg indicator layer and 2 times
// 10 mirror layers, 55 in all.
std::vector<std::string> expectedLayers() {
    std::vector<std::string> names = {"0"};
    for (const char* view : {"FRONT", "SIDE", "TOP"}) {
        for (const char* g : groups) names.push_back(std::string(view) + "-" + g);
        names.push_back(std::string(view) + "-REFERENCELINES");
        if (std::string(view) == "SIDE") names.push_back("SIDE-CGINDICATOR");
    }
    // The mirror layers follow all the plain ones rather than sitting beside their own group, and
    // the side view has none.
    for (const char* view : {"FRONT", "TOP"})
        for (const char* g : groups) names.push_back(std::string(view) + "-" + g + "-MIRROR");
    return names;
}

std::vector<std::string> layerNames(const cad::Document& doc) {
    std::vector<std::string> names;
    for (const cad::Layer& l : doc.layers().items()) names.push_back(l.name);
    return names;
}

// The layer must exist: `find` gives a null pointer for an unknown name, and the result is
// dereferenced here without a check.
bool frozen(const cad::Document& doc, const std::string& layer) { return doc.layers().find(layer)->frozen; }

/// A drawing that carries only the given set, as an older program wrote it, and a gross weight:
/// a set without its flag reads as fixed, and a fixed weight of nothing is refused.
void storeSet(cad::Document& doc, const XData& x) {
    XData stored;
    if (!x.isSet("Params.GrossWeight")) stored.setParam("Params.GrossWeight", 1000.0);   // first: a cut end keeps it
    // An entry is text of the form "key = value". Cutting at " =" turns "Drawing.nWings = 1" into
    // "Drawing.nWings", and the value is then fetched by that key. The entries are copied in their
    // order, which the tests that cut a block rely on.
    for (const std::string& entry : x.entries()) {
        const std::string key = entry.substr(0, entry.find(" ="));
        stored.setParam(key, x.getParam(key));
    }
    // A fatal assertion returns only from this helper. The calling test is marked as failed but
    // runs on with whatever the document then holds.
    ASSERT_TRUE(stored.saveVTLParameters(doc));
}

// Keeps just the component readings from the log, in the order they happened, without the five
// characters of "read ". So "read Wing1 AFTWING" comes out as "Wing1 AFTWING", and an empty result
// means no component was asked to read.
std::vector<std::string> reads(const fakes::Log& log) {
    std::vector<std::string> out;
    for (const std::string& line : log)
        if (line.starts_with("read ")) out.push_back(line.substr(5));
    return out;
}

/// The reason a refusal to open gives between the box's fixed opening and its closing
/// sentences; empty when the box is not that refusal.
std::string refusalReason(const std::string& text) {
    // The two spaces after the opening and before the closing belong to the fixed text, so the
    // reason comes out without blanks around it and can be compared exactly.
    const std::string opening = "Drawing file has been corrupted.  ";
    const std::size_t closing = text.find("  You will not be able to continue with this drawing file.");
    if (!text.starts_with(opening) || closing == std::string::npos) return {};
    return text.substr(opening.size(), closing - opening.size());
}

}  // namespace

TEST_F(Fixture, ANewDesignMakesItsLayersAndOpensTheSideView) {
    drawing d;
    // Watching starts before `initialize`, so that the events raised while the design is being set
    // up reach the log as well.
    watch(d);
    d.initialize(&app, doc);

    // Compares names and order together, so a layer that is missing, extra or out of place fails
    // here.
    EXPECT_EQ(layerNames(doc), expectedLayers());   // 54 of its own besides "0"
    for (const cad::Layer& l : doc.layers().items()) {
        const bool mirror = l.name.ends_with("-MIRROR");
        const bool reference = l.name.ends_with("-REFERENCELINES");
        EXPECT_EQ(l.locked != 0, mirror || reference || l.name == "SIDE-CGINDICATOR") << l.name;
        EXPECT_EQ(l.color, reference ? 4 : 7) << l.name;
        // A new design shows the side view, so the layers of the front and top views start frozen.
        // Layer "0" belongs to no view and stays thawed.
        EXPECT_EQ(l.frozen, !(l.name == "0" || l.name.starts_with("SIDE-"))) << l.name;
    }
    EXPECT_EQ(doc.currentLayer(), "SIDE-USER");
    EXPECT_EQ(d.current_view, "SIDE");
    // "ResyncDone" is asked for but not expected: its absence shows that setting up a new design
    // reads nothing back from the drawing.
    EXPECT_EQ(logged({"ResyncDone", "NeedsRedraw", "zoom extents", "repaint layers"}),
              (std::vector<std::string>{"NeedsRedraw", "zoom extents", "repaint layers"}));
    EXPECT_NEAR(d.drawing_scale, 3.2808399, 1e-7);   // the user's feet
    // A height of -1 stands for a top view that has not been left yet. Once the view is left, the
    // field holds the height to restore, as the view-changing test shows with 42.
    EXPECT_EQ(d.top_view_height, -1.0);
    EXPECT_EQ(d.refWing, nullptr);
    EXPECT_EQ(d.params.LimitLoad, 4.4);
    // Each call hands out the current number and moves the counter on, so two calls in a row must
    // differ. The next test takes no handle and therefore still saves "1".
    EXPECT_EQ(d.nextHandle(), 1);
    EXPECT_EQ(d.nextHandle(), 2);
}

TEST_F(Fixture, SavingANewDesignWritesTheKeysInTheirOrder) {
    drawing d;
    d.initialize(&app, doc);
    XData x;
    d.saveToFile(x, false);

    std::vector<std::string> expected = {"Drawing.fileVersion", "Drawing.drawingScale"};
    // The parameter names come from the parameters' own save, so this test fixes where that
    // section sits in the whole and leaves its contents to the section itself.
    XData params;
    d.params.saveToFile(params);
    for (const std::string& n : entryNames(params)) expected.push_back(n);
    // The counts are written even for a design with no engines, wings or tanks, and each stands
    // where its members would follow. A reader can therefore tell "none" from a count that was
    // lost.
    for (const char* n : {"Drawing.nEngines", "Drawing.nPropellers", "Drawing.nNacelles", "Drawing.nWings",
                          "Fuselage.Length", "Cabin.value", "LandingGear.value", "Drawing.nFuelTanks",
                          "Drawing.nEquipment", "Drawing.nextHandle", "Drawing.currentView"})
        expected.push_back(n);
    EXPECT_EQ(entryNames(x), expected);
    EXPECT_EQ(x.getParam("Drawing.fileVersion"), "20040402");
    EXPECT_EQ(x.getParam("Drawing.nWings"), "0");
    EXPECT_EQ(x.getParam("Drawing.nextHandle"), "1");
    EXPECT_EQ(x.getParam("Drawing.currentView"), "SIDE");
}

namespace {
// Throws before it writes anything, so no "Cabin.value" may appear in the set. The last
// constructor argument is the text that ends up behind "Cabin: " in the notes.
struct Broken : fakes::CabinSingle {
    using CabinSingle::CabinSingle;
    void saveToFile(XData&) override { throw VtError(vtErrInvalidCall, "Broken", "broken"); }
};
// Throws a standard exception instead of a `VtError`, to show that a failing step is caught
// whichever of the two kinds it raises.
struct BrokenEngine : fakes::EngineMember {
    using EngineMember::EngineMember;
    void saveToFile(std::int32_t, XData&) override { throw std::runtime_error("disk full"); }
};
}  // namespace

TEST_F(Fixture, ASavingStepThatFailsIsSkippedAndNamed) {
    drawing d;
    d.initialize(&app, doc);
    d.Cabin = std::make_shared<Broken>(log, "Cabin");
    d.engines.push_back(std::make_shared<fakes::EngineMember>(log, "Engine"));
    d.engines.push_back(std::make_shared<BrokenEngine>(log, "Engine"));
    XData x;
    // The notes follow the order of saving, not the order in which the members were replaced:
    // engines come before the cabin. Engines are numbered from 1, so the second in the list is
    // named "Engine2".
    EXPECT_EQ(d.saveToFile(x, false), (std::vector<std::string>{"Engine2: disk full", "Cabin: broken"}));
    EXPECT_FALSE(x.isSet("Cabin.value"));
    // The engine before the failure, the landing gear after the cabin and the view at the very end
    // are all present, which shows that a failed step ends neither its own list nor the save.
    EXPECT_TRUE(x.isSet("Engine1.value"));
    EXPECT_TRUE(x.isSet("LandingGear.value"));
    EXPECT_EQ(x.getParam("Drawing.currentView"), "SIDE");
}

TEST_F(Fixture, AnIncompleteSaveIsReportedOnceAndLeavesTheDrawingModified) {
    testing_support::TempFolder folder;
    // The design is made through the app here, since it is the document's own save that has to
    // reach it, store the set and report what was left out.
    app.newDrawing(doc);
    drawing& d = *app.current_drawing();
    d.Cabin = std::make_shared<Broken>(log, "Cabin");
    boxes.clear();

    // The result is false although the document has been written: it says that the save was
    // incomplete, not that there is no file. The modified flag stays set for the same reason.
    EXPECT_FALSE(doc.saveAs((folder.path() / "design.dxf").string()));
    EXPECT_EQ(doc.saveNotes(), std::vector<std::string>{"Cabin: broken"});
    EXPECT_TRUE(doc.isModified());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "The design was saved without these parts, which could not be written:\nCabin: broken");
    XData saved;
    ASSERT_TRUE(saved.loadVTLParameters(doc));   // the rest of the design is in the file
    EXPECT_TRUE(saved.isSet("LandingGear.value"));

    // With a working cabin in place the same document saves again. The notes of the earlier
    // attempt must be gone, otherwise a complete save would still count as incomplete.
    d.Cabin = std::make_shared<fakes::CabinSingle>(log, "Cabin");
    boxes.clear();
    EXPECT_TRUE(doc.save());
    EXPECT_TRUE(doc.saveNotes().empty());
    EXPECT_FALSE(doc.isModified());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Fixture, ADesignSavedAsDxfReopensWithTheSameParameterSet) {
    testing_support::TempFolder folder;
    const std::string path = (folder.path() / "design.dxf").string();
    app.newDrawing(doc);
    drawing& d = *app.current_drawing();
    d.params.AircraftName = "Kestrel";
    d.params.GrossWeight = 1088.6;
    d.params.GrossWeightUnits = "kg";   // an empty one would read back as the user's unit
    auto engine = std::make_shared<fakes::EngineMember>(log, "Engine");
    engine->value = "O-320";
    d.engines.push_back(engine);
    auto wing = std::make_shared<fakes::Surface>(log, "Wing1");
    wing->type = "AFTWING";
    wing->area = 16.2;
    d.wings.push_back(wing);
    d.showTopView();
    doc.saveAs(path);   // the save event stores the set

    // Read from the document after `saveAs`, this is the set exactly as the save event stored it,
    // and the reopened file is measured against it below.
    XData saved;
    ASSERT_TRUE(saved.loadVTLParameters(doc));
    EXPECT_EQ(saved.getParam("Engine1.value"), "O-320");
    EXPECT_EQ(saved.getParam("Drawing.currentView"), "TOP");
    // The checksum has to be the last entry, because a block that lost its end is recognised by
    // its absence. The 17 characters are the length of the name without its value.
    EXPECT_EQ(saved.entries().back().substr(0, 17), "ParameterCheckSum");

    cad::Document reopened;
    reopened.open(path);
    XData read;
    ASSERT_TRUE(read.loadVTLParameters(reopened));
    // Compares the entries before any design is opened on the file, so a difference here comes
    // from writing or reading the DXF and not from the design.
    EXPECT_EQ(read.entries(), saved.entries());
    log.clear();
    ASSERT_TRUE(app.fileOpened(reopened));
    EXPECT_TRUE(boxes.shown().empty());   // no checksum warning

    drawing& r = *app.current_drawing();
    EXPECT_EQ(r.mydoc, &reopened);
    EXPECT_EQ(r.params.AircraftName, "Kestrel");
    EXPECT_EQ(r.current_view, "TOP");
    // The reference wing is not among the things set above. It is found again from the surfaces
    // that were read, and must be the very object held in the list, not a copy.
    EXPECT_EQ(r.refWing.get(), r.wings.at(0).get());
    // The fuselage before the surfaces, which measure their cut-outs against it as they read;
    // the readings that try each view's read-back follow in the same order.
    const std::vector<std::string> order{"Engine1 v20040402", "Fuselage", "Wing1 AFTWING", "Cabin", "LandingGear"};
    const std::vector<std::string> read_in = reads(log);
    ASSERT_GE(read_in.size(), order.size());
    // Only the first five readings are compared, since further ones follow from the read-back
    // trials. The size check before it keeps `begin() + 5` inside the vector.
    EXPECT_EQ(std::vector<std::string>(read_in.begin(), read_in.begin() + 5), order);
    XData again;
    r.saveToFile(again, false);
    // `saveToFile` writes the design's own entries and no checksum; that one is added when the set
    // is stored in the document. It is therefore dropped from the stored list before the two are
    // compared.
    std::vector<std::string> withoutSum(saved.entries().begin(), saved.entries().end() - 1);
    EXPECT_EQ(again.entries(), withoutSum);

    // Another reader sees the layers and the parameter block.
    const std::string log = (folder.path() / "ezdxf.txt").string();
    // From its declaration just above, `log` is the path of the script's output file and hides the
    // fixture's event log until the end of this test.
    const auto [rc, out] = testing_support::runPythonScript(DOCUMENT_TEST_SCRIPTS "/design_file.py", {path}, log);
    EXPECT_EQ(rc, 0) << out;
    for (const std::string& layer : expectedLayers())
        EXPECT_NE(out.find("layer " + layer + "\n"), std::string::npos) << layer;
    EXPECT_NE(out.find("block VantrelParameters"), std::string::npos) << out;
    EXPECT_NE(out.find("Drawing.fileVersion = 20040402"), std::string::npos) << out;
}

TEST_F(Fixture, OlderFilesOpenByTheirVersionRules) {
    struct Case {
        std::int32_t version;
        bool indicatorLayer;
        std::vector<std::string> surfaces;
    };
    // The versions come in neighbouring pairs around each change of rule. The cg indicator layer
    // is made up to 20000915 and no longer at 20000916; surfaces come from flags up to 20010130
    // and from the count at 20010131. Moving either limit by one day fails a case.
    const Case cases[] = {
        {0, true, {"Wing1 HORIZTAIL", "Wing2 VERTICALTAIL"}},
        {20000915, true, {"Wing1 AFTWING", "Wing2 HORIZTAIL", "Wing3 VERTICALTAIL"}},
        {20000916, false, {"Wing1 AFTWING", "Wing2 HORIZTAIL", "Wing3 VERTICALTAIL"}},
        {20010130, false, {"Wing1 AFTWING", "Wing2 HORIZTAIL", "Wing3 VERTICALTAIL"}},
        {20010131, false, {"Wing1 CANARD"}},
        {20040401, false, {"Wing1 CANARD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        cad::Document old;
        XData x;
        // Version 0 stands for the first files, which carry no version entry, so the key is left
        // out rather than stored as 0.
        if (c.version != 0) x.setParam("Drawing.fileVersion", c.version);
        // Surface flags of the old files; a version-0 file names its tail "horizontalTail"
        // and always has a vertical tail.
        x.setParam("Drawing.forwardWing", 0);
        // Surfaces found by flags are numbered as they are found. With the aft wing absent the
        // horizontal tail becomes Wing1; with it present the tail moves to Wing2. The forward wing
        // is off throughout and takes no number.
        x.setParam("Drawing.aftWing", c.version == 0 ? 0 : 1);
        x.setParam("Drawing.horizTail", c.version == 0 ? 0 : 1);
        x.setParam("Drawing.horizontalTail", 1);
        x.setParam("Drawing.verticalTail", c.version == 0 ? 0 : 1);
        // counted surfaces are ignored up to 20010130; the first files never counted them
        if (c.version != 0) x.setParam("Drawing.nWings", 1);
        // Stored for every version to show which rule was used. Where the flags decide, Wing1
        // still reads as a tail or aft wing; where the count decides, this type comes through as
        // "Wing1 CANARD".
        x.setParam("Wing1.lsType", "CANARD");
        x.setParam("Drawing.currentView", "FRONT");
        storeSet(old, x);
        log.clear();

        drawing d;
        d.initializeFromFile(&app, old);
        EXPECT_EQ(old.layers().find("SIDE-CGINDICATOR") != nullptr, c.indicatorLayer);
        std::vector<std::string> surfaces;
        for (const std::string& r : reads(log))
            if (r.starts_with("Wing")) surfaces.push_back(r);
        EXPECT_EQ(surfaces, c.surfaces);
        EXPECT_EQ(d.current_view, "FRONT");
        // Nothing has saved the document since it was opened, so finding the current version in
        // its block shows that opening an old design rewrites the set at once.
        XData now;
        ASSERT_TRUE(now.loadVTLParameters(old));
        EXPECT_EQ(now.getParam("Drawing.fileVersion"), "20040402");   // stored in the current form
    }
}

TEST_F(Fixture, StoredCountersScalesAndViewsReadWithTheirFallbacks) {
    struct Case {
        const char* nextHandle;   // nullptr: key absent
        const char* scale;
        const char* view;
        std::int32_t handle;
        double drawingScale;
        const char* currentView;
    };
    // An absent key and an odd value are separate cases. Without a scale the design reads 1.0, not
    // the feet of a new design, and the views "BOTTOM" and "" both give the side view, just as a
    // missing view does.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, 1, 1.0, "SIDE"}, {nullptr, nullptr, "TOP", 1, 1.0, "TOP"},
        {"17", nullptr, "FRONT", 17, 1.0, "FRONT"},  {"3", "2.5", "BOTTOM", 3, 2.5, "SIDE"},
        {"5", nullptr, "", 5, 1.0, "SIDE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.nextHandle ? c.nextHandle : "-") << " " << (c.scale ? c.scale : "-"));
        cad::Document old;
        XData x;
        x.setParam("Drawing.fileVersion", 20040402);
        if (c.nextHandle) x.setParam("Drawing.nextHandle", std::string(c.nextHandle));
        if (c.scale) x.setParam("Drawing.drawingScale", std::string(c.scale));
        // Tests the pointer, not the text, so that the empty view "" is really stored while a null
        // one leaves the key out.
        if (c.view) x.setParam("Drawing.currentView", std::string(c.view));
        storeSet(old, x);
        drawing d;
        d.initializeFromFile(&app, old);
        // The stored number is the next one to be handed out, not the last one used: a file with
        // "17" must give 17 on the first call.
        EXPECT_EQ(d.nextHandle(), c.handle);
        EXPECT_EQ(d.drawing_scale, c.drawingScale);
        EXPECT_EQ(d.current_view, c.currentView);
        EXPECT_TRUE(d.engines.empty());
    }
    // A stored counter or scale no design holds is refused naming it, not read as its fallback.
    for (const auto& [key, text] : {std::pair{"Drawing.nextHandle", "0"}, std::pair{"Drawing.nextHandle", "-5"},
                                    std::pair{"Drawing.drawingScale", "0"}, std::pair{"Drawing.drawingScale", "-2"},
                                    std::pair{"Drawing.drawingScale", ""}}) {
        SCOPED_TRACE(std::string(key) + " = " + text);
        cad::Document old;
        XData x;
        x.setParam("Drawing.fileVersion", 20040402);
        // The empty scale belongs among the refused values: a key that is present but holds
        // nothing is an error, while the absent key in the table above reads as 1.0.
        x.setParam(key, std::string(text));
        storeSet(old, x);
        drawing d;
        // Caught by hand instead of with `EXPECT_THROW`, because the text of the error is checked
        // too. If nothing is thrown, `ADD_FAILURE` marks the case.
        try {
            d.initializeFromFile(&app, old);
            ADD_FAILURE() << "opened";
        } catch (const VtError& e) {
            EXPECT_NE(e.description().find(std::string("it stores ") + key + " = " + text), std::string::npos)
                << e.description();
        }
    }
}

TEST_F(Fixture, FilesThatCannotBeReadAreRefusedWithTheirNumbersAndTexts) {
    {
        cad::Document newer;
        XData x;
        // One past 20040402, the version this program writes, so the smallest step beyond it must
        // already be refused. The engine count gives the reading something to build if the version
        // were checked too late.
        x.setParam("Drawing.fileVersion", 20040403);
        x.setParam("Drawing.nEngines", 1);
        storeSet(newer, x);
        log.clear();
        drawing d;
        try {
            d.initializeFromFile(&app, newer);
            ADD_FAILURE() << "a newer file opened";
        } catch (const VtError& e) {
            EXPECT_EQ(e.number(), vtErrDesignTooNew);
            EXPECT_EQ(e.source(), "Drawing::initializeFromFile");
            EXPECT_EQ(e.description(), "Unsupported File Version");
        }
        EXPECT_TRUE(reads(log).empty());

        // The same document goes through the app, which turns the exception into a false result
        // and a box with wording of its own, and makes no design current.
        EXPECT_FALSE(app.fileOpened(newer));
        EXPECT_EQ(app.current_drawing(), nullptr);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].title, "Vantrel File Open Error");
        EXPECT_EQ(boxes.shown()[0].icon, ui::Icon::Critical);
        EXPECT_EQ(boxes.shown()[0].text,
                  "The Vantrel file you are trying to open was created by a more recent version of Vantrel than "
                  "you are using and cannot be opened.");
        boxes.clear();
        // Closing the document is what takes the refused design off the app's list. The same holds
        // for the damaged file further down.
        newer.close();
        EXPECT_TRUE(app.drawings().empty());
    }
    {
        cad::Document plain;   // no parameter set at all
        drawing d;
        try {
            d.initializeFromFile(&app, plain);
            ADD_FAILURE() << "a plain drawing opened as a design";
        } catch (const VtError& e) {
            // Asked directly, a design cannot be read from a document with no set. The app treats
            // the same document as an ordinary drawing and returns true, so false from
            // `fileOpened` is kept for real failures.
            EXPECT_EQ(e.number(), vtErrUnreadableDesign);
            EXPECT_EQ(e.description(), "Error reading drawing properties");
        }
        EXPECT_TRUE(app.fileOpened(plain));   // a plain drawing: no design, no message
        EXPECT_EQ(app.current_drawing(), nullptr);
        EXPECT_TRUE(boxes.shown().empty());
    }
    {
        cad::Document damaged;
        XData x;
        x.setParam("Drawing.fileVersion", 20040402);
        // Apart from this key the set is one that opens, so the refusal comes from the fuselage's
        // reading alone, after the version and the counts were accepted.
        x.setParam("Fuselage.damaged", "yes");
        storeSet(damaged, x);
        EXPECT_FALSE(app.fileOpened(damaged));
        ASSERT_EQ(boxes.shown().size(), 1u);
        // Only the beginning is compared; the contact details that follow are left out of the
        // check.
        EXPECT_TRUE(boxes.shown()[0].text.starts_with(
            "Drawing file has been corrupted.  Portions of the fuselage have been lost and cannot be recreated.  "
            "You will not be able to continue with this drawing file.  Please email this file to Quenvil "
            "Technologies' techical support at "))
            << boxes.shown()[0].text;
        // The failed design stays listed until its drawing closes, and stores nothing on save.
        ASSERT_EQ(app.drawings().size(), 1u);
        testing_support::TempFolder folder;
        damaged.saveAs((folder.path() / "damaged.dxf").string());
        XData after;
        // A save by a working design writes "Drawing.nEngines" even when there are none. Its
        // absence shows that the half-read design did not replace the stored set with what little
        // it holds.
        ASSERT_TRUE(after.loadVTLParameters(damaged));
        EXPECT_FALSE(after.isSet("Drawing.nEngines"));
        damaged.close();
        EXPECT_TRUE(app.drawings().empty());
    }
}

TEST_F(Fixture, ADesignWhoseChecksumDisagreesOpensWithOneWarning) {
    cad::Document file;
    XData x;
    x.setParam("Drawing.fileVersion", 20040402);
    x.setParam("Drawing.nWings", 1);
    x.setParam("Wing1.lsType", "AFTWING");
    storeSet(file, x);
    XData stored;
    ASSERT_TRUE(stored.loadVTLParameters(file));
    stored.setParam("Drawing.nextHandle", 7);   // an entry changed behind the stored sum
    std::int32_t last = 0;
    // Writes the entries straight onto the block's first entity instead of through
    // `saveVTLParameters`, which would work out a new checksum and hide the change. `last` equal
    // to the number of entries shows that the whole set fitted on that one entity.
    ASSERT_TRUE(stored.writeNXData(*file.findBlock(XData::blockName)->entityAt(0), 1, last, 1000));
    ASSERT_EQ(last, static_cast<std::int32_t>(stored.entries().size()));

    EXPECT_TRUE(app.fileOpened(file));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Vantrel Warning");
    EXPECT_EQ(boxes.shown()[0].text,
              "Warning: file appears to have been damaged.  Please contact technical support for help.");
    // The mismatch is only a warning: the design is read in full and becomes current. That differs
    // from a missing checksum, which refuses a file of the current version.
    EXPECT_EQ(app.current_drawing()->wings.size(), 1u);
    file.close();
}

// Counts and versions read from a damaged file would size loops and lists: each is
// refused with the damaged-file message before anything is built.
TEST_F(Fixture, DamagedCountsAndVersionsAreRefusedBeforeAnythingIsRead) {
    // The box gives the reading's reason, which names the key and the value it refused.
    const struct {
        const char* key;
        const char* value;
        const char* reason;
    } cases[] = {
        {"Drawing.nWings", "2147483647", "The count \"Drawing.nWings\" reads \"2147483647\", which the design file cannot hold."},
        {"Drawing.nWings", "-5", "The count \"Drawing.nWings\" reads \"-5\", which the design file cannot hold."},
        {"Drawing.nWings", "two", "The count \"Drawing.nWings\" reads \"two\", which the design file cannot hold."},
        {"Drawing.nEngines", "100000", "The count \"Drawing.nEngines\" reads \"100000\", which the design file cannot hold."},
        {"Drawing.nFuelTanks", "1e9", "The count \"Drawing.nFuelTanks\" reads \"1e9\", which the design file cannot hold."},
        {"Drawing.fileVersion", "abc", "The design file's version \"abc\" is not a date."},
        {"Drawing.fileVersion", "1e300", "The design file's version \"1e300\" is not a date."},
        {"Drawing.fileVersion", "-20040402", "The design file's version \"-20040402\" is not a date."},
        // lost: read as the first format it would open half-read
        {"Drawing.fileVersion", nullptr, "The design's parameters have lost their file version."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " = " << (c.value ? c.value : "(removed)"));
        cad::Document damaged;
        XData x;
        // In the removed-version case the set still counts its wings and has none of the old
        // surface flags, so it cannot pass for one of the first files, which open without a
        // version in the test of older files.
        if (c.value) x.setParam("Drawing.fileVersion", 20040402);
        x.setParam("Drawing.nWings", 1);
        x.setParam("Wing1.lsType", "AFTWING");
        // Set after the good values so that it replaces them: for the version cases "abc" takes
        // the place of 20040402, and for the wing count "-5" takes the place of 1.
        if (c.value) x.setParam(c.key, std::string(c.value));
        storeSet(damaged, x);
        log.clear();
        EXPECT_FALSE(app.fileOpened(damaged));
        // No component was asked to read, so the count was refused before it could size a loop.
        // With 2147483647 wings a later check would come too late.
        EXPECT_TRUE(reads(log).empty());
        EXPECT_EQ(app.current_drawing(), nullptr);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].title, "Vantrel File Open Error");
        EXPECT_EQ(refusalReason(boxes.shown()[0].text), c.reason) << boxes.shown()[0].text;
        // Each case counts exactly one box and starts with no current design, so the box is
        // cleared and the document closed before the next one.
        boxes.clear();
        damaged.close();
    }
}

// The counts come first in the block; one that lost its end would open with the
// components it still names and none of the rest, so it is refused as damaged.
TEST_F(Fixture, ABlockThatLostItsEndIsRefusedUnlessItsFormatNeverEndedWithAChecksum) {
    // The two versions differ in one rule only: the current one must end with a checksum, the
    // older one need not. The uncut current file is there to show that the size of the block is
    // not what gets it refused.
    const struct {
        std::int32_t version;
        bool cut, opens;
    } cases[] = {{20040402, true, false}, {20040402, false, true}, {20010130, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << (c.cut ? " cut" : " whole"));
        cad::Document file;
        XData x;
        x.setParam("Drawing.fileVersion", c.version);
        // One wing is described both ways, by count and type for the current version and by flag
        // for the older, so every file that opens must end up with one wing.
        x.setParam("Drawing.nWings", 1);
        x.setParam("Wing1.lsType", "AFTWING");
        x.setParam("Drawing.aftWing", 1);   // how the older format names it
        // The notes only add bulk. They spread the set over several entities, so that taking away
        // the last one loses the end while the version, the count and the wing at the front
        // remain.
        for (int i = 0; i < 400; ++i) x.setParam("Notes.line" + std::to_string(i), std::string("a note of some length"));
        storeSet(file, x);
        cad::Block* block = file.findBlock(XData::blockName);
        ASSERT_GE(block->count(), 3);
        if (c.cut) block->remove(*block->entityAt(block->count() - 1));
        log.clear();
        EXPECT_EQ(app.fileOpened(file), c.opens);
        if (c.opens) {
            EXPECT_EQ(app.current_drawing()->wings.size(), 1u);
        } else {
            EXPECT_TRUE(reads(log).empty());
            ASSERT_FALSE(boxes.shown().empty());
            // Looks at the last box, since other messages may come before the refusal.
            EXPECT_EQ(boxes.shown().back().title, "Vantrel File Open Error");
            EXPECT_EQ(refusalReason(boxes.shown().back().text), "The design's parameters end early: part of them is missing.")
                << boxes.shown().back().text;
        }
        boxes.clear();
        file.close();
    }
}

// Every save ends the block with its checksum and puts each count before what it
// counts, so a cut anywhere takes the checksum and may take counts: a count that
// went would read as no components. Each cut is refused, through a real file.
TEST_F(Fixture, ABlockCutAnywhereIsRefusedEvenWhereItLostACount) {
    XData x;
    x.setParam("Drawing.fileVersion", 20040402);
    // Sixty entries of forty characters put distance between the version, the count and the two
    // wings, so that cuts can fall between them and not just before or after them all.
    const auto notes = [&](const char* group) {
        for (int i = 0; i < 60; ++i) x.setParam(std::string("Notes.") + group + std::to_string(i), std::string(40, 'n'));
    };
    notes("a");
    x.setParam("Drawing.nWings", 2);
    x.setParam("Wing1.lsType", "AFTWING");
    notes("b");
    x.setParam("Wing2.lsType", "FORWARDWING");
    notes("c");
    cad::Document whole;
    storeSet(whole, x);
    const int carriers = whole.findBlock(XData::blockName)->count();
    ASSERT_GE(carriers, 3);

    testing_support::TempFolder folder;
    const std::string path = (folder.path() / "cut.dxf").string();
    // These count how many cuts really fell in the two interesting places. Without them, a change
    // in how entries are spread over the carriers could leave the loop passing while it tests
    // neither.
    int withoutTheCount = 0, withoutTheSecondWing = 0;
    for (int kept = 1; kept <= carriers; ++kept)
        for (int dropped : {0, 1, 4}) {   // strings dropped from the end of the last carrier kept
            // Keeping all carriers and dropping nothing is no cut and would open. With three
            // carriers the table therefore has 3 times 3 less 1, that is 8 cuts.
            if (kept == carriers && dropped == 0) continue;   // the whole block
            SCOPED_TRACE(testing::Message() << kept << " of " << carriers << " carriers, " << dropped << " dropped");
            {
                // The inner block ends this document before the file is opened again. No design is
                // attached to it, so saving writes the cut block as it stands and does not store a
                // fresh one.
                cad::Document cut;
                storeSet(cut, x);
                cad::Block* block = cut.findBlock(XData::blockName);
                while (block->count() > kept) block->remove(*block->entityAt(block->count() - 1));
                cad::Entity& last = *block->entityAt(kept - 1);
                // The size is asked again on each pass, so the index keeps pointing at the last
                // string as the list gets shorter.
                for (int i = 0; i < dropped; ++i) last.changeXData().remove(static_cast<int>(last.xdata().items().size()) - 1);
                cut.saveAs(path);
            }
            cad::Document file;
            file.open(path);
            XData left;
            // Reading the bare set succeeds even when it is cut, so the refusal below has to come
            // from opening the design and not from a block that cannot be read.
            ASSERT_TRUE(left.loadVTLParameters(file));
            ASSERT_TRUE(left.isSet("Drawing.fileVersion"));
            withoutTheCount += !left.isSet("Drawing.nWings");
            // Counts the cuts where two wings are promised but the second is gone. Together with a
            // lost count, these are the cases that could otherwise open with fewer wings than were
            // saved.
            withoutTheSecondWing += left.isSet("Drawing.nWings") && !left.isSet("Wing2.lsType");
            boxes.clear();
            log.clear();
            EXPECT_FALSE(app.fileOpened(file));
            EXPECT_TRUE(reads(log).empty());
            EXPECT_EQ(app.current_drawing(), nullptr);
            ASSERT_FALSE(boxes.shown().empty());
            EXPECT_EQ(boxes.shown().back().title, "Vantrel File Open Error");
            const std::string reason = refusalReason(boxes.shown().back().text);
            EXPECT_TRUE(reason == "The design's parameters end early: part of them is missing." ||
                        reason == "The design's parameters have lost their file version.")
                << boxes.shown().back().text;
            file.close();
        }
    // The table holds cuts before the count and between the wings it counts.
    EXPECT_GT(withoutTheCount, 0);
    EXPECT_GT(withoutTheSecondWing, 0);
}

TEST_F(Fixture, ChangingTheViewReadsBackFreezesAndRemembersTheZoom) {
    drawing d;
    d.initialize(&app, doc);
    // Three layers a user might add: one with a view word, one without, and one whose view word
    // differs in case. They are added after `initialize`, so the view change has to find them by
    // name.
    doc.layers().add("TOP-NOTES");
    doc.layers().add("NOTES");
    doc.layers().add("top-Sketch");
    d.engines.push_back(std::make_shared<fakes::EngineMember>(log, "Engine"));
    watch(d);
    log.clear();

    d.showTopView();
    // Leaving a view first reads the components back in the view being left, hence "Engine.side"
    // and no "Engine.top". It must come before the switch, while what the user moved there still
    // belongs to the side view.
    EXPECT_EQ(logged({"Engine.side", "Engine.top", "ResyncDone", "NeedsRedraw", "repaint layers"}),
              (std::vector<std::string>{"Engine.side", "ResyncDone", "NeedsRedraw", "repaint layers"}));
    EXPECT_FALSE(frozen(doc, "TOP-AFTWING"));
    EXPECT_FALSE(frozen(doc, "TOP-AFTWING-MIRROR"));
    EXPECT_FALSE(frozen(doc, "TOP-NOTES"));   // a group word of no group is the user's
    EXPECT_TRUE(frozen(doc, "NOTES"));
    EXPECT_TRUE(frozen(doc, "top-Sketch"));   // the view word is compared with case
    EXPECT_TRUE(frozen(doc, "SIDE-AFTWING"));
    EXPECT_FALSE(frozen(doc, "0"));
    EXPECT_EQ(doc.currentLayer(), "TOP-USER");

    // Stands for the user panning and zooming in the top view. Leaving that view is the moment at
    // which centre and height are remembered.
    doc.changeSettings().viewCenter = cad::Point{5.0, 6.0, 0.0};
    doc.changeSettings().viewHeight = 42.0;
    d.showSideView();
    EXPECT_EQ(d.top_view_height, 42.0);
    // The side view gets other values, so that finding 5, 6 and 42 again proves they were restored
    // and not simply left over.
    doc.changeSettings().viewCenter = cad::Point{-1.0, -2.0, 0.0};
    doc.changeSettings().viewHeight = 7.0;
    log.clear();
    d.showTopView();
    EXPECT_EQ(doc.settings().viewCenter.x, 5.0);
    EXPECT_EQ(doc.settings().viewCenter.y, 6.0);
    EXPECT_EQ(doc.settings().viewHeight, 42.0);
    // A view with a remembered zoom must not be zoomed to the extents as well, as that would throw
    // the restored position away.
    EXPECT_TRUE(logged({"zoom extents"}).empty());
    EXPECT_TRUE(frozen(doc, "NOTES"));

    d.showFrontView();   // never left: zoomed to the extents
    EXPECT_EQ(logged({"zoom extents"}).size(), 1u);

    // The whole change is one undo step.
    doc.undo();
    EXPECT_EQ(doc.currentLayer(), "TOP-USER");
}

TEST_F(Fixture, AHiddenGroupStaysFrozenInEveryDesignsView) {
    cad::Document& second = otherDoc;
    app.newDrawing(doc);
    auto first = app.current_drawing();
    app.newDrawing(second);   // both listed; the second is current
    first->showFrontView();
    log.clear();

    // The change reaches every listed design, not just the current one, and in each the layers of
    // the view it is showing: front for the first, side for the second. One "regen" per document
    // makes two.
    app.changeLayerVisibility(4, false);   // FUSELAGE
    EXPECT_TRUE(frozen(doc, "FRONT-FUSELAGE"));
    EXPECT_TRUE(frozen(doc, "FRONT-FUSELAGE-MIRROR"));
    EXPECT_TRUE(frozen(second, "SIDE-FUSELAGE"));
    EXPECT_FALSE(frozen(doc, "FRONT-CABIN"));
    EXPECT_EQ(logged({"regen"}).size(), 2u);

    // Setting up a view thaws its layers, so it has to leave out the hidden groups; otherwise a
    // mere change of view would bring the fuselage back.
    first->showTopView();
    EXPECT_TRUE(frozen(doc, "TOP-FUSELAGE"));
    EXPECT_TRUE(frozen(doc, "TOP-FUSELAGE-MIRROR"));
    EXPECT_FALSE(frozen(doc, "TOP-CABIN-MIRROR"));
    app.changeLayerVisibility(4, true);
    EXPECT_FALSE(frozen(doc, "TOP-FUSELAGE"));
    EXPECT_FALSE(frozen(doc, "TOP-FUSELAGE-MIRROR"));
    EXPECT_TRUE(frozen(doc, "FRONT-FUSELAGE"));   // other views follow when next set up
}

TEST_F(Fixture, LayerGroupsAreFoundByTheBeginningOfAName) {
    // A name belongs to a group when it begins with the group's word, so "CABIN-MIRROR" is 2 and
    // "FUELTANKS" is 9. Case matters, and "fuselage" falls to 0, the number for everything without
    // a group.
    const std::pair<const char*, int> cases[] = {
        {"USER", 0},      {"AFTWING", 1},        {"CABIN-MIRROR", 2}, {"FUSELAGE", 4},    {"fuselage", 0},
        {"", 0},          {"REFERENCELINES", 10}, {"CGINDICATOR", 11}, {"FUELTANKS", 9},  {"NOTES", 0}};
    for (const auto& [text, group] : cases) EXPECT_EQ(app.stringToLayerName(text), group) << text;
    EXPECT_TRUE(app.isLayerVisible("anything"));
    app.changeLayerVisibility(2, false);
    EXPECT_FALSE(app.isLayerVisible("CABIN-MIRROR"));
    // Names of group 0 stay visible while the cabin is hidden, so user layers are not caught by
    // hiding another group.
    EXPECT_TRUE(app.isLayerVisible(""));
    // The highest group found above is 11, and the next number is refused with an error instead of
    // being ignored.
    EXPECT_THROW(app.changeLayerVisibility(12, true), VtError);
}

TEST_F(Fixture, ReadingBackAsksTheComponentsInTheirOrder) {
    drawing d;
    d.initialize(&app, doc);
    d.engines.push_back(std::make_shared<fakes::EngineMember>(log, "Engine"));
    d.propellers.push_back(std::make_shared<fakes::PropMember>(log, "Prop"));
    d.nacelles.push_back(std::make_shared<fakes::NacelleMember>(log, "Nacelle"));
    d.fuel_tanks.push_back(std::make_shared<fakes::TankMember>(log, "FuelTank"));
    d.equipment.push_back(std::make_shared<fakes::MemberOf<fakes::QuietEquipment>>(log, "Equipment"));
    auto small = std::make_shared<fakes::Surface>(log, "Tail");
    small->area = 2.0;
    auto big = std::make_shared<fakes::Surface>(log, "Wing");
    big->area = 12.0;
    auto equal = std::make_shared<fakes::Surface>(log, "Canard");
    equal->area = 12.0;
    // The largest surface stands neither first nor last and has a later one of equal area, so
    // picking the first, the last or the last of equals would each give a wrong reference wing.
    d.wings = {small, big, equal};
    d.showTopView();
    watch(d);
    log.clear();

    // A null component means all of them. Drawing updates are switched off around the whole run,
    // and the cg indicator comes after every component because it depends on what they have just
    // read.
    d.resyncViews(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"updates off", "Engine.top", "Prop.top", "Nacelle.top", "Fuselage.top",
                                             "Cabin.top", "LandingGear.top", "Tail.top", "Wing.top", "Canard.top",
                                             "FuelTank.top", "Equipment.top", "cg indicator", "ResyncDone",
                                             "updates on", "NeedsRedraw"}));
    EXPECT_EQ(d.refWing, big);   // the largest, the first of equal ones

    log.clear();
    // With one component given, only that one is read, the indicator follows, and there is neither
    // a pause in the updates nor a "NeedsRedraw".
    d.resyncViews(d.wings[0].get());
    EXPECT_EQ(log, (std::vector<std::string>{"Tail.top", "cg indicator", "ResyncDone"}));

    XData stored;
    ASSERT_TRUE(stored.loadVTLParameters(doc));   // every read-back stores the block
    EXPECT_EQ(stored.getParam("Drawing.nWings"), "3");

    // A pair a read-back rounds apart is equal still: its save reopened keeps the same reference.
    equal->area = 12.0 * (1.0 + 1e-14);
    // A difference of one part in 1e14 counts as equal, so the first of the pair stays the
    // reference. One part in 1e5 makes 12.00012 against 12 and is a real difference, which moves
    // the reference to the later surface.
    EXPECT_EQ(d.findRefWing(), big);
    equal->area = 12.0 * (1.0 + 1e-5);
    EXPECT_EQ(d.findRefWing(), equal);
}

// The check of what each view reads back reads the design again and undoes what that did: the
// drawing, its undo, its modified flag and the events it joined are as before, however often it
// runs (it runs at every step).
TEST_F(Fixture, TheReadBackCheckLeavesTheDrawingAndItsEventsAsTheyWere) {
    app.newDrawing(doc);
    drawing& d = *app.current_drawing();
    d.showTopView();
    // Cleared here because the steps before may have set it; only then does a modified flag at the
    // end point to the check itself.
    doc.setModified(false);
    const std::size_t entities = doc.modelSpace().count();
    const bool canUndo = doc.canUndo();
    // The connections of the three events are added up. A trial design that stayed joined after
    // its reading would raise the sum with every run.
    const std::size_t joined = doc.entityAdded.connected() + doc.stepEnded.connected() + doc.closing.connected();
    // Three rounds of both modes make six runs, so anything left behind would pile up. Each run
    // must also report no fault for this unchanged design.
    for (int i = 0; i < 3; ++i)
        for (const auto held : {drawing::ReadBackHeld::Valid, drawing::ReadBackHeld::AsStored})
            EXPECT_FALSE(d.findReadBackFault(held));
    EXPECT_EQ(doc.modelSpace().count(), entities);
    EXPECT_EQ(doc.canUndo(), canUndo);
    // Undoing the trial would normally leave something to redo, so an empty redo list shows that
    // this trace is removed too.
    EXPECT_FALSE(doc.canRedo());
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.entityAdded.connected() + doc.stepEnded.connected() + doc.closing.connected(), joined);
}

TEST_F(Fixture, ANewDesignWithNoViewYetReadsNothingBack) {
    drawing d;
    watch(d);
    // `initialize` has not been called, so there is no view to read from. The call must cope with
    // that: it asks for a redraw but never reports a finished read-back.
    d.resyncViews(nullptr);
    EXPECT_EQ(logged({"ResyncDone", "NeedsRedraw"}), std::vector<std::string>{"NeedsRedraw"});
}

TEST_F(Fixture, ClosingTheDrawingRemovesTheDesignButKeepsItCurrent) {
    app.newDrawing(doc);
    auto current = app.current_drawing();
    ASSERT_EQ(app.GetDrawing(doc), current.get());
    // The list of open designs and the current design are held separately. Closing the document
    // empties the first; the second lasts until `closeDrawing`, so code using the current design
    // may meet one whose document is already closed.
    doc.close();
    EXPECT_TRUE(app.drawings().empty());
    EXPECT_EQ(app.current_drawing(), current);
    app.closeDrawing();
    EXPECT_EQ(app.current_drawing(), nullptr);
}

TEST_F(Fixture, AnOpenDesignLeavesARecoveryCopyWithItsCurrentParameters) {
    testing_support::TempFolder folder;
    const std::string file = (folder.path() / "design.dxf").string();
    // The file name is set without saving, since the recovery copy takes its folder and its name
    // from it: "design.dxf" gives "design (recovered).dxf".
    doc.setFileName(file);
    app.newDrawing(doc);
    // Changed after the design was made and never saved, so the copy can hold this name only if
    // the current parameters are stored at the time of copying.
    app.current_drawing()->params.AircraftName = "Recovered";

    saveRecoveryCopies();
    const auto copy = folder.path() / "design (recovered).dxf";
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(doc.fileName(), file);   // the design keeps its own file
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find(copy.string()), std::string::npos);
    cad::Document back;
    back.open(copy.string());
    XData x;
    ASSERT_TRUE(x.loadVTLParameters(back));
    EXPECT_EQ(x.getParam("Params.AircraftName"), "Recovered");

    boxes.clear();
    app.closeDrawing();   // a released design writes no copy
    saveRecoveryCopies();
    // The drawing left open keeps its unsaved changes: with no design now, it is copied once,
    // as a plain drawing.
    ASSERT_EQ(boxes.shown().size(), 1u);
    const std::string& text = boxes.shown()[0].text;
    // The number of line breaks stands for a box that lists a single copy. The name carries a 2
    // because the first copy still lies in the folder and must not be overwritten.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
    EXPECT_NE(text.find("(recovered 2).dxf"), std::string::npos) << text;
}

TEST_F(Fixture, AMissingAirfoilIsReplacedByTheDefaultAfterAWarning) {
    // The list must be loaded first: without it neither the airfoil asked for nor the substitute
    // can be found, as the end of this test shows.
    ASSERT_EQ(app.airfoils()->initialize(Paths::getFullPath("Airfoils", ""), "Airfoils"), com::S_OK);
    std::string name;
    auto found = app.findAirfoil("0012");
    ASSERT_NE(found, nullptr);
    found->getName(&name);
    EXPECT_EQ(name, "0012");
    EXPECT_TRUE(boxes.shown().empty());

    auto substitute = app.findAirfoil("NACA 9999");
    ASSERT_NE(substitute, nullptr);
    // The caller gets a usable airfoil and not a null pointer, so the name has to be asked of the
    // result to notice the exchange.
    substitute->getName(&name);
    EXPECT_EQ(name, "2412");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Vantrel Warning");
    EXPECT_EQ(boxes.shown()[0].text,
              "Warning: Couldn't find airfoil 'NACA 9999' in airfoil list, substituting airfoil '2412'");

    AppClass empty;   // nothing loaded: the warning, and no airfoil
    // The default is looked up in the same empty list, so there is nothing to substitute and the
    // result is null. Callers therefore have to be ready for null even after the warning.
    EXPECT_EQ(empty.findAirfoil("0012"), nullptr);
    EXPECT_EQ(boxes.shown().size(), 2u);
}

// A design's surfaces take their sections from the program that opened the design.
TEST_F(Fixture, ADesignFindsAirfoilsInTheListOfItsOwnProgram) {
    ASSERT_EQ(app.airfoils()->initialize(Paths::getFullPath("Airfoils", ""), "Airfoils"), com::S_OK);
    drawing opened;
    opened.initialize(&app, doc);
    std::string name;
    auto found = opened.findAirfoil("0012");
    ASSERT_NE(found, nullptr);
    found->getName(&name);
    EXPECT_EQ(name, "0012");

    drawing loose;   // made without the program, though the program runs
    // With no program given, the design has no list to search. It must not fall back on the
    // running one, which does hold "0012", and it gives null without a warning.
    loose.initialize(nullptr, otherDoc);
    EXPECT_EQ(loose.findAirfoil("0012"), nullptr);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Fixture, TheFirstFilesHorizontalTailLayersTakeTheGroupName) {
    cad::Document old;
    old.layers().add("TOP-HORIZONTALTAIL");
    old.layers().change("TOP-HORIZONTALTAIL").color = 3;
    old.layers().add("FRONT-HORIZONTALTAIL-MIRROR");
    old.layers().change("FRONT-HORIZONTALTAIL-MIRROR").locked = 1;
    // A new entity goes onto the layer that is current when it is added, so the current layer is
    // changed before each line to place one on the plain layer and one on the mirror layer.
    old.setCurrentLayer("TOP-HORIZONTALTAIL");
    cad::Entity& tail = old.add(cad::LineData{{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}});
    old.setCurrentLayer("FRONT-HORIZONTALTAIL-MIRROR");
    cad::Entity& image = old.add(cad::LineData{{0.0, 0.0, 0.0}, {0.0, 1.0, 0.0}});
    XData x;
    x.setParam("Drawing.horizontalTail", 1);   // no version: the first files
    storeSet(old, x);

    drawing d;
    d.initializeFromFile(&app, old);
    EXPECT_EQ(old.layers().find("TOP-HORIZONTALTAIL"), nullptr);
    EXPECT_EQ(old.layers().find("FRONT-HORIZONTALTAIL-MIRROR"), nullptr);
    // The old layer takes the new name rather than being replaced: the colour 3 and the lock set
    // above must survive. The assertion is fatal because the next line dereferences the result.
    ASSERT_NE(old.layers().find("TOP-HORIZTAIL"), nullptr);
    EXPECT_EQ(old.layers().find("TOP-HORIZTAIL")->color, 3);
    EXPECT_EQ(old.layers().find("FRONT-HORIZTAIL-MIRROR")->locked, 1);
    // The entities refer to their layers by name, so they have to be moved along with the
    // renaming; otherwise they would point to layers that no longer exist.
    EXPECT_EQ(tail.layer(), "TOP-HORIZTAIL");
    EXPECT_EQ(image.layer(), "FRONT-HORIZTAIL-MIRROR");
    EXPECT_NE(old.layers().find("SIDE-CGINDICATOR"), nullptr);
}

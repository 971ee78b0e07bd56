// A laid-out design as another reader sees its file, and as the program reads it back.
#include "LayoutFixture.h"

#include "document/XData.h"

using namespace sizing_test;

namespace {

class LaidOutFile : public LayoutFixture {
protected:
    /// "layer NAME" -> entity count, as ezdxf reads the saved design.
    std::map<std::string, int> savedLayers(const std::string& path) {
        const auto [rc, out] = testing_support::runPythonScript(SIZING_TEST_SCRIPTS "/laid_out_layers.py", {path},
                                                                folder.path() / "log.txt");
        EXPECT_EQ(rc, 0) << out;
        EXPECT_NE(out.find("parameters True"), std::string::npos) << out;
        std::map<std::string, int> layers;
        std::istringstream lines(out);
        std::string word, name;
        int count = 0;
        while (lines >> word) {
            if (word == "layer" && lines >> name >> count) layers[name] = count;
        }
        return layers;
    }
    testing_support::TempFolder folder;
    cad::Document reopened;
};

TEST_F(LaidOutFile, EveryGroupIsDrawnInItsViewsWithMirrorCopies) {
    DesignParameters p = wizardDefaults();
    p.EngineConfiguration = "Side-by-Side Twin - Pusher";
    p.Empennage = "H Tail";
    layOut(p);
    const std::string path = (folder.path() / "twin.dxf").string();
    ASSERT_TRUE(doc->saveAs(path));
    const auto layers = savedLayers(path);
    EXPECT_GT(layers.count("TOP-FUELTANK") ? layers.at("TOP-FUELTANK") : 0, 0);   // a wing tank shows from above
    for (const char* group : {"FUSELAGE", "PROPULSION", "AFTWING", "HORIZTAIL", "VERTICALTAIL", "GEAR", "CABIN"})
        for (const char* view : {"TOP-", "SIDE-", "FRONT-"}) {
            const std::string layer = std::string(view) + group;
            EXPECT_GT(layers.count(layer) ? layers.at(layer) : 0, 0) << layer;
        }
    // The other half of each symmetric part is a mirror copy in the top and front views.
    for (const char* layer : {"TOP-AFTWING-MIRROR", "FRONT-AFTWING-MIRROR", "TOP-HORIZTAIL-MIRROR",
                              "TOP-VERTICALTAIL-MIRROR", "TOP-GEAR-MIRROR", "TOP-FUELTANK-MIRROR"})
        EXPECT_GT(layers.count(layer) ? layers.at(layer) : 0, 0) << layer;
}

TEST_F(LaidOutFile, TheDesignReadsBackAsItWasLaidOut) {
    DesignParameters p = wizardDefaults();
    p.WingConfiguration = "Biplane";
    p.EngineConfiguration = "Push-Pull Twin";
    layOut(p);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < d->wings.size(); ++i) names.push_back(surface(i).ls_name);
    const double gross = d->params.GrossWeight;
    const std::string path = (folder.path() / "biplane.dxf").string();
    ASSERT_TRUE(doc->saveAs(path));

    reopened.open(path);
    ASSERT_TRUE(app.fileOpened(reopened));
    drawing& back = *app.current_drawing();
    ASSERT_EQ(back.wings.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(LiftingSurfaceComponent::surfaceOf(back.wings[i].get())->ls_name, names[i]);
    EXPECT_EQ(back.engines.size(), 2u);
    EXPECT_EQ(back.propellers.size(), 2u);
    EXPECT_EQ(back.fuel_tanks.size(), 1u);
    EXPECT_EQ(back.equipment.size(), 1u);
    EXPECT_NEAR(back.params.GrossWeight, gross, 1e-9 * gross);
    EXPECT_EQ(back.params.WingConfiguration, "Biplane");
}

// A stored handle that finds an entity of another kind: taken as lost, the component would
// draw itself anew and leave its old entities behind as strays after a save. The design is
// refused, and the message names the component.
TEST_F(LaidOutFile, AHandleNamingAnEntityOfAnotherKindIsRefusedNamingTheComponent) {
    layOut(wizardDefaults());
    const std::string path = (folder.path() / "design.dxf").string();
    ASSERT_TRUE(doc->saveAs(path));
    const struct {
        const char* prefix;
        const char* component;
    } cases[] = {
        {"Engine1.", "engine 1"},       {"Prop1.", "propeller 1"},         {"Fuselage.", "the fuselage"},
        {"Wing1.", "lifting surface 1"}, {"Cabin.", "the cabin"},           {"LandingGear.", "the landing gear"},
        {"FuelTank1.", "fuel tank 1"},   {"Equipment1.", "equipment item 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        cad::Document file;
        file.open(path);
        XData x;
        ASSERT_TRUE(x.loadVTLParameters(file));
        // the component's first key that holds the handle of one of its entities
        std::string key;
        const cad::Entity* own = nullptr;
        for (const std::string& entry : x.entries()) {
            const std::string name = entry.substr(0, entry.find(" = "));
            if (!name.starts_with(c.prefix)) continue;
            const std::string value = x.getParam(name);
            if (value.empty() || !(own = file.findEntity(value))) continue;
            key = name;
            break;
        }
        ASSERT_NE(own, nullptr) << "no handle stored under " << c.prefix;
        const cad::Entity* other = nullptr;
        for (const cad::Entity* e : file.modelSpace().entities())
            if (e->kind() != own->kind() && (e->kind() == cad::EntityKind::Insert || e->kind() == cad::EntityKind::Polyline ||
                                             e->kind() == cad::EntityKind::Line)) {
                other = e;
                break;
            }
        ASSERT_NE(other, nullptr);
        x.setParam(key, other->handleText());
        ASSERT_TRUE(x.saveVTLParameters(file));

        boxes.clear();
        EXPECT_FALSE(app.fileOpened(file)) << key;
        ASSERT_EQ(boxes.shown().size(), 1u) << key;
        EXPECT_EQ(boxes.shown()[0].title, "Vantrel File Open Error");
        const std::string named = "The drawing of " + std::string(c.component) + " is damaged: its handle \"" +
                                  other->handleText() + "\" under \"" + key + "\" names an entity of another kind.";
        EXPECT_NE(boxes.shown()[0].text.find(named), std::string::npos) << key << ": " << boxes.shown()[0].text;
        file.close();
    }
}

// Each kind of flap of the wizard's list, "None" included, comes back from the file as it
// was saved: in the design's parameters, on the main wing, and in a new layout from what was read.
TEST_F(LaidOutFile, EveryFlapTypeReadsBackAsSaved) {
    struct Case {
        std::int16_t params;   // the wizard's code
        bool flaps;
        std::int16_t model;    // the flap's own code
        double extension;
    };
    const Case cases[] = {{0, false, 0, 1.0},
                          {1, true, 1, 1.0},
                          {2, true, 2, sf().fowler_flap_chord_ratio()},
                          {3, true, 3, 1.0}};
    const auto expectFlaps = [](const LiftingSurfaceClass& wing, const Case& c, const std::string& where) {
        if (!c.flaps) {
            EXPECT_EQ(wing.inboard_cs, nullptr) << where;
            return;
        }
        const auto* flap = dynamic_cast<const ControlSurfaceClass*>(wing.inboard_cs.get());
        ASSERT_NE(flap, nullptr) << where;
        EXPECT_EQ(flap->csType(), "Flaps") << where;
        EXPECT_EQ(flap->flap_type, c.model) << where;
        EXPECT_DOUBLE_EQ(flap->extended_chord_ratio, c.extension) << where;
    };
    for (const Case& c : cases) {
        const std::string label = "FlapType " + std::to_string(c.params);
        DesignParameters p = wizardDefaults();
        p.FlapType = c.params;
        layOut(p);
        expectFlaps(surface(0), c, label + ", laid out");
        const std::string path = (folder.path() / ("flaps" + std::to_string(c.params) + ".dxf")).string();
        ASSERT_TRUE(doc->saveAs(path)) << label;

        docs.push_back(std::make_unique<cad::Document>());
        docs.back()->open(path);
        ASSERT_TRUE(app.fileOpened(*docs.back())) << label;
        drawing& back = *app.current_drawing();
        EXPECT_EQ(back.params.FlapType, c.params) << label;
        expectFlaps(*LiftingSurfaceComponent::surfaceOf(back.wings.at(0).get()), c, label + ", reopened");

        // sizing the opened design again lays out the flaps it was saved with
        const DesignParameters read = back.params;
        layOut(read);
        expectFlaps(surface(0), c, label + ", sized again");
    }
}

}  // namespace

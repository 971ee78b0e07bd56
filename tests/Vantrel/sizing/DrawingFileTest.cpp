// A laid-out design as another reader sees its file, and as the program reads it back.
#include "LayoutFixture.h"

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

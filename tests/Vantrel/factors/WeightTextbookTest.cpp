// Component weights of a 172-class design against the published relations,
// evaluated in their own units by weight_references.py (sources named there).
#include "FakeDesign.h"

#include "factors/WeightEstimationCessna.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

enum class Component { main, nose, wing, htail, vtail, fuselage, avionics, furnishings, electrical, controls, fuel };
constexpr Component allComponents[] = {Component::main,     Component::nose,        Component::wing,
                                       Component::htail,    Component::vtail,       Component::fuselage,
                                       Component::avionics, Component::furnishings, Component::electrical,
                                       Component::controls, Component::fuel};

const std::map<std::string, const WeightMethod*> methods = {
    {"Cessna", &WeightEstimationCessna::method},       {"RaymerGA", &WeightEstimationRaymerGA::method},
    {"Stinton", &WeightEstimationStinton::method},     {"Torenbeek", &WeightEstimationTorenbeek::method},
    {"USAF", &WeightEstimationUSAF::method},           {"Average", &WeightEstimationAverage::method},
};

double weigh(const WeightMethod& m, Component part, const fake::Drawing& d) {
    switch (part) {
    case Component::main: return m.mainGearWeight(d.gear);
    case Component::nose: return m.noseGearWeight(d.gear);
    case Component::wing: return m.liftingSurfaceWeight(*d.findWing("AFTWING"));
    case Component::htail: return m.liftingSurfaceWeight(*d.findWing("HORIZTAIL"));
    case Component::vtail: return m.liftingSurfaceWeight(*d.findWing("VERTICALTAIL"));
    case Component::fuselage: return m.fuselageWeight(d.fuselage);
    case Component::avionics: return m.avionicsWeight(d);
    case Component::furnishings: return m.furnishingsWeight(d);
    case Component::electrical: return m.electricalSystemWeight(d.fuselage);
    case Component::controls: return m.flightControlsWeight(d.fuselage);
    case Component::fuel: return m.fuelSystemWeight(d);
    }
    return 0.0;
}

class ReferenceSingle : public ::testing::Test {
protected:
    void SetUp() override {
        // the electrical relations take the fuselage's own system weights
        design->fuselage.method = "Raymer GA Method";
    }
    std::unique_ptr<fake::Drawing> design = fake::referenceSingle();
};

TEST_F(ReferenceSingle, ComponentWeightsMatchThePublishedRelations) {
    struct Case { const char* method; Component part; double kg; double tolerancePercent; };
    const Case cases[] = {
        {"Cessna", Component::wing, 183.2200, 0.5},
        {"Cessna", Component::htail, 19.9828, 0.5},
        {"Cessna", Component::vtail, 8.3731, 0.5},
        {"Cessna", Component::fuselage, 239.7129, 0.5},
        {"Cessna", Component::main, 26.6613, 0.5},
        {"Cessna", Component::nose, 8.9079, 0.5},
        {"Cessna", Component::avionics, 14.8325, 0.5},
        {"Cessna", Component::furnishings, 40.2488, 0.5},
        {"Cessna", Component::electrical, 27.9524, 0.5},
        {"Cessna", Component::controls, 17.5224, 0.5},
        {"Cessna", Component::fuel, 10.1613, 0.5},
        {"RaymerGA", Component::wing, 138.6309, 0.5},
        {"RaymerGA", Component::htail, 9.2597, 0.7},
        {"RaymerGA", Component::vtail, 7.0618, 0.7},
        {"RaymerGA", Component::fuselage, 112.4155, 0.5},
        {"RaymerGA", Component::main, 48.6842, 1.5},
        {"RaymerGA", Component::nose, 12.8215, 0.5},
        {"RaymerGA", Component::avionics, 24.8576, 0.5},
        {"RaymerGA", Component::furnishings, 31.2191, 0.5},
        {"RaymerGA", Component::electrical, 60.0327, 0.5},
        {"RaymerGA", Component::controls, 18.0041, 1.5},
        {"RaymerGA", Component::fuel, 20.9930, 0.5},
        {"Torenbeek", Component::wing, 109.5625, 0.5},
        {"Torenbeek", Component::htail, 8.2424, 0.5},
        {"Torenbeek", Component::vtail, 4.2860, 0.5},
        {"Torenbeek", Component::electrical, 38.2563, 0.5},
        {"Torenbeek", Component::controls, 26.0771, 0.5},
        {"Torenbeek", Component::fuel, 13.2972, 0.5},
        {"USAF", Component::main, 33.8030, 0.5},
        {"USAF", Component::nose, 13.8115, 0.5},
        {"USAF", Component::wing, 116.7021, 0.5},
        {"USAF", Component::htail, 17.4955, 0.5},
        {"USAF", Component::vtail, 6.4370, 0.5},
        {"USAF", Component::fuselage, 108.6898, 0.5},
        {"USAF", Component::avionics, 24.8576, 0.5},
        {"USAF", Component::furnishings, 113.2758, 0.5},
        {"USAF", Component::electrical, 60.0429, 0.5},
        {"USAF", Component::controls, 61.4888, 0.5},
        {"USAF", Component::fuel, 20.9930, 0.5},
    };
    for (const Case& c : cases) {
        const double weight = weigh(*methods.at(c.method), c.part, *design);
        EXPECT_NEAR(weight, c.kg, c.kg * c.tolerancePercent / 100.0)
            << c.method << " part " << static_cast<int>(c.part);
    }
}

TEST_F(ReferenceSingle, EmptyWeightOfEveryMethodIsPlausibleForTheClass) {
    // engine installed by the Cessna rule (about 130 kg dry) and a propeller of
    // 0.2 lb per hp, as the program adds them; the real airplane is about 767 kg
    const double engine = WeightEstimationCessna::engineInstalledWeightCessna(130.0, 119312.0, "air");
    const double propeller = 0.2 * 0.45359237 / 745.69987 * 119312.0;
    for (const auto& [name, method] : methods) {
        double empty = engine + propeller;
        for (Component part : allComponents) empty += weigh(*method, part, *design);
        EXPECT_GT(empty, 600.0) << name;
        EXPECT_LT(empty, 800.0) << name;
    }
}

TEST_F(ReferenceSingle, AverageIsAFifthOfTheFivePublishedMethods) {
    for (Component part : allComponents) {
        double sum = 0.0;
        for (const char* name : {"Cessna", "RaymerGA", "Stinton", "Torenbeek", "USAF"})
            sum += weigh(*methods.at(name), part, *design);
        EXPECT_DOUBLE_EQ(weigh(*methods.at("Average"), part, *design), 0.2 * sum)
            << "part " << static_cast<int>(part);
    }
}

}  // namespace

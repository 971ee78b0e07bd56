// The one meaning of a valid design: each stored value of its kind and range, and the
// relations the models need, checked on a parameter set as a file stores it.

#include "document/DesignCheck.h"
#include "document/XData.h"

#include "WithLocale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

/// A small but whole design's keys: one of every kind of rule, all valid.
XData validSet() {
    XData x;
    x.setParam("Drawing.drawingScale", 1.0);
    x.setParam("Drawing.nextHandle", 9);
    x.setParam("Params.NumberPassengers", 2);
    x.setParam("Params.Retractable", false);
    x.setParam("Params.AircraftName", "nan");   // a name may read like anything
    x.setParam("Wing1.semiSpan0", 4.5);
    x.setParam("Wing1.sweep0", 0.0);
    x.setParam("Wing1.spanEfficiency", 0.9);
    x.setParam("Wing1.topOutline", "151");
    x.setParam("CS6.inboardEdge", 0.12);
    x.setParam("CS6.span", 0.83);
    x.setParam("Prop1.nBlades", 3);
    x.setParam("Prop1.radius", 0.8);
    x.setParam("Prop1.hubRadius", 0.08);
    x.setParam("LandingGear.mainDiameter", 0.5);
    x.setParam("LandingGear.mainRRadius", 0.17);
    x.setParam("FuelTank1.chordStart", 0.05);
    x.setParam("FuelTank1.chordExtent", 0.4);
    x.setParam("FuelTank1.spanStart", 0.2);
    x.setParam("FuelTank1.spanExtent", 0.6);
    x.setParam("Params.GrossWeight", 1100.0);
    x.setParam("Engine1.engineType", "Piston");   // a kind in any case
    x.setParam("Engine1.engineRatedSpeed", 293.2);
    x.setParam("Engine1.engineCriticalAltitude", 0.0);
    x.setParam("SomeFutureKey", "whatever");   // unknown keys are passed over
    return x;
}

/// The set with one entry's stored text replaced, as a damaged file holds it.
XData withEntry(const std::string& name, const std::string& text) {
    XData x = validSet();
    std::vector<std::string> lines = x.entries();
    XData out;
    for (const std::string& e : lines)
        if (!e.starts_with(name + " =")) out.setParam(e.substr(0, e.find(" =")), e.substr(e.find(" =") + 3));
    // setParam trims text; an entry " = " with nothing after it is what an empty value stores
    out.setParam(name, text);
    return out;
}

}  // namespace

TEST(DesignCheck, AValidSetHasNoFault) {
    const auto fault = findDesignFault(validSet());
    EXPECT_FALSE(fault) << fault->describe("stores");
}

TEST(DesignCheck, EachValueOutOfItsKindOrRangeIsNamedWithItsComponent) {
    const struct {
        const char* key;
        const char* text;
        const char* component;
        const char* reason;   // part of the reason
    } cases[] = {
        {"Wing1.spanEfficiency", "0", "lifting surface 1", "outside its range from 0.1 to 2"},
        {"Wing1.spanEfficiency", "-5", "lifting surface 1", "outside its range"},
        {"Wing1.semiSpan0", "2147483648", "lifting surface 1", "outside its range from 0.005 to 60 m"},
        {"Wing1.sweep0", "1.57062", "lifting surface 1", "(-60° to 60°)"},
        {"CS6.inboardEdge", "-5", "control surface 6", "outside its range from 0 to 1"},
        {"Prop1.nBlades", "nan", "propeller 1", "outside its range from 1 to 12"},
        {"Prop1.nBlades", "2.5", "propeller 1", "not a whole number"},
        {"Prop1.nBlades", "", "propeller 1", "holds no number"},
        {"Prop1.radius", "1E-08", "propeller 1", "outside its range"},
        {"Prop1.radius", "1e999", "propeller 1", "outside its range"},
        {"Prop1.radius", "12 in", "propeller 1", "not a number"},
        {"Params.NumberPassengers", "-1", "the design parameters", "outside its range from 0 to 100"},
        {"Drawing.drawingScale", "2147483648", "the design", "outside its range"},
        {"Drawing.nextHandle", "inf", "the design", "outside its range"},
        {"Params.GrossWeight", "-5", "the design parameters", "outside its range from 0 to 1e+06 kg"},
        {"Engine1.engineType", "rotary", "engine 1",
         "which is no kind of engine (piston, diesel, turboprop or turbojet)"},
        {"Engine1.engineType", "TRUE", "engine 1", "which is no kind of engine"},
        {"Engine1.engineRatedSpeed", "1.0472e+29", "engine 1", "outside its range from 0 to 10000 rad/s"},
        {"Engine1.engineCriticalAltitude", "-304800", "engine 1", "outside its range from -500 to 20000 m"},
    };
    // none: a custom engine stored without its kind opens with none
    EXPECT_FALSE(findDesignFault(withEntry("Engine1.engineType", "")));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        const auto fault = findDesignFault(withEntry(c.key, c.text));
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->component, c.component);
        EXPECT_EQ(fault->entry, std::string(c.key) + " = " + c.text);
        EXPECT_NE(fault->reason.find(c.reason), std::string::npos) << fault->reason;
    }
}

// A flag is never a fault: a word the reader knows reads as meant, any other as the key's
// default, and those are listed as stored, for the user to be told.
TEST(DesignCheck, FlagsInWordsTheReaderDoesNotKnowAreListedNotRefused) {
    XData x = validSet();
    x.setParam("Wing1.symmetric", "Vrai");
    x.setParam("Prop1.constantSpeed", "Oui");
    x.setParam("Params.Retractable", "");
    x.setParam("CS6.symmetric", "Faux");
    x.setParam("Params.AircraftName", "Oui");   // a text, not a flag
    EXPECT_FALSE(findDesignFault(x));
    EXPECT_EQ(unreadFlags(x), (std::vector<std::string>{"Prop1.constantSpeed = Oui", "Params.Retractable = "}));
    EXPECT_TRUE(unreadFlags(validSet()).empty());
}

// An older layout's numbers are checked as its reader reads them, their one point or comma the
// decimal separator whatever the user's locale, and a refusal quotes the text the file holds.
TEST(DesignCheck, OlderLayoutNumbersAreCheckedAsTheirWriterWroteThem) {
    const struct {
        const char* key;
        const char* text;
        const char* reason;   // part of the reason; none when it holds
    } cases[] = {
        {"Wing1.semiSpan0", "0,305", nullptr},
        {"Wing1.semiSpan0", "0.305", nullptr},
        {"Wing1.semiSpan0", "59,5", nullptr},
        {"Wing1.semiSpan0", "60,5", "outside its range from 0.005 to 60 m"},
        {"Wing1.spanEfficiency", "0,05", "outside its range from 0.1 to 2"},
        {"Prop1.nBlades", "2,5", "not a whole number"},
        {"Wing1.semiSpan0", "1.234,5", "not a number"},
        {"Wing1.semiSpan0", "1,234.5", "not a number"},
        {"Wing1.semiSpan0", "1,5E+400", "outside its range"},
    };
    for (const char* locale : {"C", "en_US", "de_DE"}) {
        testing_support::WithLocale user(locale);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(locale) + ": " + c.key + " = " + c.text);
            const auto fault = findDesignFault(withEntry(c.key, c.text), NumberLayout::Older);
            ASSERT_EQ(fault.has_value(), c.reason != nullptr) << (fault ? fault->describe("stores") : "");
            if (!fault) continue;
            EXPECT_EQ(fault->entry, std::string(c.key) + " = " + c.text);
            EXPECT_NE(fault->reason.find(c.reason), std::string::npos) << fault->reason;
        }
        // relations read the numbers the same way
        XData x = withEntry("LandingGear.mainRRadius", "0,3");
        x.setParam("LandingGear.mainDiameter", std::string("0,5"));
        const auto fault = findDesignFault(x, NumberLayout::Older);
        ASSERT_TRUE(fault);
        EXPECT_NE(fault->entry.find("LandingGear.mainRRadius = 0.3 and LandingGear.mainDiameter = 0.5"),
                  std::string::npos)
            << fault->entry;
    }
}

TEST(DesignCheck, RelationsTheModelsNeedAreNamedWithBothKeys) {
    const struct {
        const char* key;
        double value;
        const char* component;
        const char* entry;   // part of the entry naming both keys
    } cases[] = {
        {"CS6.inboardEdge", 0.6, "control surface 6", "CS6.inboardEdge = 0.6 and CS6.span = 0.83"},
        {"LandingGear.mainRRadius", 0.3, "the landing gear", "LandingGear.mainRRadius = 0.3 and LandingGear.mainDiameter = 0.5"},
        {"FuelTank1.spanExtent", 0.9, "fuel tank 1", "FuelTank1.spanStart = 0.2 and FuelTank1.spanExtent = 0.9"},
        {"Prop1.hubRadius", 0.8, "propeller 1", "Prop1.hubRadius = 0.8 and Prop1.radius = 0.8"},
        {"Engine1.engineRatedSpeed", 0.0, "engine 1", "Engine1.engineRatedSpeed = 0 and Engine1.engineType = piston"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        XData x = validSet();
        x.setParam(c.key, c.value);
        const auto fault = findDesignFault(x);
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->component, c.component);
        EXPECT_NE(fault->entry.find(c.entry), std::string::npos) << fault->entry;
    }
    // A control surface that ends exactly at the tip, as stored with 15 digits, is within it.
    XData atTip = validSet();
    atTip.setParam("CS6.inboardEdge", 0.173906180252729);
    atTip.setParam("CS6.span", 0.826093819747271);
    EXPECT_FALSE(findDesignFault(atTip));
    // A gross weight the designer fixed is a weight, and so is the estimate of a design with a
    // wing, whose weight estimates divide by it; a design without one, never weighed, holds 0.
    for (const char* weight : {"0", "0.5"}) {
        for (const char* fixedFlag : {"True", "False"}) {
            XData x = validSet();
            x.setParam("Params.FixedGrossWeight", fixedFlag);
            x.setParam("Params.GrossWeight", weight);
            const auto fault = findDesignFault(x);
            ASSERT_TRUE(fault) << weight << " " << fixedFlag;
            EXPECT_EQ(fault->entry,
                      std::string("Params.GrossWeight = ") + weight + " and Params.FixedGrossWeight = " + fixedFlag);
            EXPECT_NE(fault->reason.find("from 1 to 1e+06 kg"), std::string::npos) << fault->reason;
        }
    }
    XData empty;
    empty.setParam("Params.GrossWeight", 0.0);
    empty.setParam("Params.FixedGrossWeight", false);
    EXPECT_FALSE(findDesignFault(empty));
    // A jet drives no propeller: its rated speed may be 0.
    XData jet = validSet();
    jet.setParam("Engine1.engineType", "turbojet");
    jet.setParam("Engine1.engineRatedSpeed", 0.0);
    EXPECT_FALSE(findDesignFault(jet));
}

TEST(DesignCheck, KeysOfEveryComponentKindHaveARule) {
    for (const char* key : {"Wing12.rootChord3", "CS104.extendedChordRatio", "Engine2.engineSFC", "Prop2.pitch",
                            "Nacelle1.station4", "Nacelle1.weightNacelle", "Fuselage.maxWidth", "Cabin.seats",
                            "LandingGear.track", "FuelTank2.width", "Equipment3.cgOffset", "Params.StallSpeed",
                            "Drawing.drawingScale", "Cabin.topViewSeat11", "Engine1.engineRatedSpeed"})
        EXPECT_TRUE(storedKeyRule(key)) << key;
    EXPECT_FALSE(storedKeyRule("Wing1.noSuchKey"));
    // Each pattern's names, of any numbers, find its rule; one letter more finds none.
    for (const StoredKey& k : storedKeys()) {
        std::string name;
        for (const char c : std::string_view(k.pattern)) name += c == '#' ? std::string("107") : std::string(1, c);
        const StoredKey* found = storedKeyRule(" " + name);
        ASSERT_TRUE(found) << name;
        EXPECT_STREQ(found->pattern, k.pattern) << name;
        EXPECT_FALSE(storedKeyRule(name + "x")) << name;
    }
    for (const StoredKey& k : storedKeys()) {
        const bool bounded = k.kind == StoredKind::Number || k.kind == StoredKind::Count;
        EXPECT_EQ(bounded, k.range != nullptr) << k.pattern;
        EXPECT_EQ(k.kind == StoredKind::Word, k.words != nullptr) << k.pattern;
        if (k.range) {
            EXPECT_LT(k.range->low, k.range->high) << k.pattern;
        }
    }
}

TEST(DesignCheck, ComponentsAreNamedAsTheUserKnowsThem) {
    EXPECT_EQ(componentOfKey("Wing2.sweep0"), "lifting surface 2");
    EXPECT_EQ(componentOfKey("CS6.span"), "control surface 6");
    EXPECT_EQ(componentOfKey("Equipment1.weight"), "equipment item 1");
    EXPECT_EQ(componentOfKey("LandingGear.track"), "the landing gear");
    EXPECT_EQ(componentOfKey("Params.Range"), "the design parameters");
    EXPECT_EQ(componentOfKey("Drawing.nextHandle"), "the design");
}

// What a view's read-back gives is compared with what the design stores by its geometry alone:
// round-off of the read-back passes, a length, position, angle, share or count that reads back
// otherwise is named with its component and both values; weights, the design parameters and keys
// either set lacks settle or come and go at a read-back and are passed over.
TEST(DesignCheck, AReadBackIsComparedWithTheStoredDesignByItsGeometry) {
    XData stored = validSet();
    stored.setParam("Params.GrossWeight", 1000.0);
    stored.setParam("Fuselage.weightFuselage", 100.0);
    struct Case {
        const char* key;
        double drawn;
        const char* entry;    // nullptr: no change
        const char* stored;   // as the reason gives it
    };
    const Case cases[] = {
        {"Wing1.semiSpan0", 4.5 * (1.0 + 1e-12), nullptr, nullptr},   // a read-back's round-off
        {"Wing1.sweep0", 1e-13, nullptr, nullptr},
        {"Wing1.semiSpan0", 0.45, "Wing1.semiSpan0 = 0.45", "4.5"},     // a drawing at ten times the scale
        {"Wing1.sweep0", 0.01, "Wing1.sweep0 = 0.01", "0"},
        {"CS6.span", 0.83 + 2e-6, "CS6.span = 0.830002", "0.83"},
        {"Prop1.radius", 8.0, "Prop1.radius = 8", "0.8"},
        {"Params.GrossWeight", 1200.0, nullptr, nullptr},                // settles at every read-back
        {"Fuselage.weightFuselage", 120.0, nullptr, nullptr},
        {"Wing1.spanEfficiency", 0.8, nullptr, nullptr},                 // no view draws it
        {"Wing1.topOutline", 0.0, nullptr, nullptr},                     // a view drawn anew has new handles
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        XData drawn = stored;
        drawn.setParam(c.key, c.drawn);
        const std::optional<DesignFault> change = findDesignChange(stored, drawn);
        if (!c.entry) {
            EXPECT_FALSE(change) << change->entry;
            continue;
        }
        ASSERT_TRUE(change);
        EXPECT_EQ(change->component, componentOfKey(c.key));
        EXPECT_EQ(change->entry, c.entry);
        EXPECT_EQ(change->reason, std::string("where the design stores ") + c.stored);
    }
    XData lacking;   // keys a read-back drops or adds are another check's
    lacking.setParam("Prop1.radius", 0.8);
    lacking.setParam("Wing2.semiSpan0", 3.0);
    EXPECT_FALSE(findDesignChange(stored, lacking));
}

// Forms of one design mostly hold the same entries in the same places; a change is found by its
// name wherever either form holds it, and as the drawn form's first entry of that name.
TEST(DesignCheck, AChangeIsFoundWhereverEitherFormHoldsIt) {
    const auto form = [](std::initializer_list<const char*> entries) {
        XData x;
        for (const char* e : entries) x.addEntry(e);
        return x;
    };
    struct Case {
        const char* what;
        XData stored, drawn;
        const char* change;   // nullptr: none
    };
    const Case cases[] = {
        {"the same entries", form({"Wing1.sweep0 = 0", "Prop1.radius = 0.8"}),
         form({"Wing1.sweep0 = 0", "Prop1.radius = 0.8"}), nullptr},
        {"the same entries in another order", form({"Wing1.sweep0 = 0", "Prop1.radius = 0.8"}),
         form({"Prop1.radius = 0.8", "Wing1.sweep0 = 0"}), nullptr},
        {"a change in another place", form({"Wing1.sweep0 = 0", "Prop1.radius = 0.8"}),
         form({"Prop1.radius = 8", "Wing1.sweep0 = 0"}), "Prop1.radius = 8"},
        {"a number beyond a double, held alike", form({"Prop1.radius = 1e999"}), form({"Prop1.radius = 1e999"}),
         "Prop1.radius = inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<DesignFault> changes = findDesignChanges(c.stored, c.drawn, ChangesCompared::All);
        if (!c.change) {
            EXPECT_TRUE(changes.empty()) << changes.front().entry;
            continue;
        }
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes.front().entry, c.change);
    }
    // the entry in its place, behind another of its name (as a damaged block may hold it)
    XData repeating = form({"Prop1.radius = 8", "Wing1.sweep0 = 0"});
    repeating.replaceEntry(1, "Prop1.radius = 0.8");
    const std::vector<DesignFault> changes =
        findDesignChanges(form({"Wing1.sweep0 = 0", "Prop1.radius = 0.8"}), repeating, ChangesCompared::All);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes.front().entry, "Prop1.radius = 8");
}

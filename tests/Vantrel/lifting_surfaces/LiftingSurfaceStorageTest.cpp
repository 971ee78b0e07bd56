/*
 * Checks that a lifting surface written with saveToFile comes back through initializeFromFile, and
 * what the reader does with older, incomplete or damaged blocks. Data goes from a surface built by
 * multiSegment into an XData, or is typed in as text entries, and load makes a fresh surface from
 * it. The file version and the kind decide which key names the reader looks for. The tests share
 * the fake drawing between loads: it resolves airfoils, hands out surface handles and notes what
 * was asked of it, so checks on its lists and counter depend on the loads made before.
 */
#include "DeletedHandle.h"
#include "SurfaceDocumentFake.h"

#include "core/errors/VtError.h"
#include "document/vtlBlockInsert.h"
#include "document/vtlPolyline.h"
#include "factors/SizingFactorsList.h"

#include <gtest/gtest.h>

namespace {

using fake::deg;

/// As far as the stored text of 15 significant digits carries a value.
void expectStored(double actual, double expected) {
    // The tolerance is relative above 1 and absolute below it: a semi span of 11 may be off by
    // 1.1e-13, a twist of 0.01 by 1e-14. An exact comparison would fail for angles, since a value
    // converted from degrees can need more than 15 digits.
    EXPECT_NEAR(actual, expected, 1e-14 * std::max(1.0, std::abs(expected)));
}

/// Entries as a file of any version holds them.
XData entries(std::initializer_list<std::pair<const char*, const char*>> kv) {
    // Values go in as text, which lets a test enter a count such as "3.5" that an integer write
    // could not produce.
    XData x;
    for (const auto& [k, v] : kv) x.setParam(k, std::string(v));
    return x;
}

// Googletest makes a new fixture object for each test, so the handle counter and the lists of the
// drawing start afresh there. Several loads inside one test go on counting and collecting in the
// same drawing.
class SurfaceStorage : public ::testing::Test {
protected:
    // The index picks the block to read: 2 reads the keys beginning with "Wing2.". The kind
    // matters for the legacy prefixes, which do not carry the index. A VtError passes through to
    // the test, and the half-read surface is freed by its unique_ptr.
    std::unique_ptr<LiftingSurfaceClass> load(const XData& x, std::int32_t version, const std::string& kind = "",
                                              std::int32_t idx = 1) {
        auto ls = std::make_unique<LiftingSurfaceClass>();
        ls->initializeFromFile(idx, drawing.doc, drawing, x, version, kind);
        return ls;
    }
    fake::SurfaceDocument drawing;
};

// Spans, chords, angles and tapers differ from segment to segment, so a value read from the wrong
// key shows up. Segment 10, for example, has span 11, root chord 1.0, taper 0.4 and an incidence
// of -8 degrees, against span 2, chord 1.9, taper 0.85 and 1 degree in segment 1.
std::unique_ptr<LiftingSurfaceClass> multiSegment(fake::SurfaceDocument& drawing, int n) {
    auto ls = std::make_unique<LiftingSurfaceClass>();
    ls->ls_type = "AFTWING";
    ls->ls_name = "Main Wing";
    ls->ls_handle = 7;
    ls->ref_point = {2.5, 0.25, -0.5};
    ls->Symmetric = true;
    ls->span_efficiency = 0.85;
    ls->interference_factor = 1.1;
    ls->weight_est_type = "Raymer";
    ls->user_def_weight = 42.0;
    ls->const_type = "Braced Monoplane";
    ls->nSegments(n);
    for (int i = 0; i < n; ++i) {
        LiftingSurfaceSegment& s = *ls->segment(i);
        // Even segments take "2412" and odd ones "0012" at the root, while the tip stays "0012",
        // so swapped root and tip keys are noticed in the even segments.
        s.root_section = drawing.airfoils.at(i % 2 ? "0012" : "2412");
        s.tip_section = drawing.airfoils.at("0012");
        s.semi_span = 1.0 + i;
        s.root_chord = 2.0 - 0.1 * i;
        s.root_incidence = deg(2.0 - i);
        s.Twist = deg(-0.5 * i);
        s.taper_ratio = 0.9 - 0.05 * i;
        s.Dihedral = deg(i);
        s.Sweep = deg(0.75 * i);
    }
    // Derived values have to be current before the surface serves as the reference: the round trip
    // compares its ref_area with the one computed after reading.
    ls->recalcValues();
    return ls;
}

}  // namespace

TEST_F(SurfaceStorage, SegmentsHandlesAndSettingsComeBack) {
    // Eleven segments: sweep1 must not be taken for sweep10 and the other way round.
    auto saved = multiSegment(drawing, 11);
    drawing.doc.layers().add("TOP-WINGS");
    // The outline must be an entity of drawing.doc, because the surface read back refers to the
    // same entity by its handle and does not draw a new one.
    saved->top_outline = std::make_unique<vtlPolyline>();
    saved->top_outline->createPolyline(drawing.doc, {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}}, "TOP-WINGS", true);
    // Just the outboard side gets a control surface, so the reader must both build one from handle
    // 12 and leave the inboard side empty.
    auto cs = std::make_unique<fake::ControlSurface>(1);
    cs->csHandle = 12;
    saved->outboard_cs = std::move(cs);
    XData x;
    saved->saveToFile(1, x);

    auto ls = load(x, 20040402);
    ASSERT_EQ(ls->nSegments(), 11);
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        const LiftingSurfaceSegment& a = *saved->segment(i);
        const LiftingSurfaceSegment& b = *ls->segment(i);
        // Sections are compared by identity: both surfaces must refer to the same airfoil of the
        // drawing's list, not to an equal copy.
        EXPECT_EQ(b.root_section, a.root_section);
        EXPECT_EQ(b.tip_section, a.tip_section);
        expectStored(b.semi_span, a.semi_span);
        expectStored(b.root_chord, a.root_chord);
        expectStored(b.root_incidence, a.root_incidence);
        expectStored(b.Twist, a.Twist);
        expectStored(b.taper_ratio, a.taper_ratio);
        expectStored(b.Dihedral, a.Dihedral);
        expectStored(b.Sweep, a.Sweep);
    }
    EXPECT_EQ(ls->ls_type, "AFTWING");
    EXPECT_EQ(ls->ls_name, "Main Wing");
    EXPECT_EQ(ls->ls_handle, 7);
    // No tolerance is needed here, as 2.5, 0.25 and -0.5 are exact in binary and short in decimal.
    EXPECT_EQ(ls->ref_point, saved->ref_point);
    EXPECT_TRUE(ls->Symmetric);
    EXPECT_FALSE(ls->Twin);
    EXPECT_DOUBLE_EQ(ls->span_efficiency, 0.85);
    EXPECT_DOUBLE_EQ(ls->interference_factor, 1.1);
    EXPECT_EQ(ls->weight_est_type, "Raymer");
    EXPECT_DOUBLE_EQ(ls->user_def_weight, 42.0);
    EXPECT_EQ(ls->const_type, "Braced Monoplane");
    EXPECT_NEAR(ls->ref_area, saved->ref_area, 1e-9);   // recomputed after reading
    ASSERT_TRUE(ls->top_outline);
    EXPECT_EQ(ls->top_outline->handle(), saved->top_outline->handle());
    EXPECT_FALSE(ls->side_outline || ls->top_block1 || ls->front_block);
    EXPECT_FALSE(ls->inboard_cs);
    ASSERT_TRUE(ls->outboard_cs);
    EXPECT_EQ(drawing.controlSurfacesRead, std::vector<std::int32_t>{12});
    EXPECT_EQ(drawing.handleCounter, 100);   // a stored handle takes none
    EXPECT_TRUE(drawing.missingAirfoils.empty());
}

TEST_F(SurfaceStorage, KeysAreWrittenInTheReadersOrder) {
    auto saved = multiSegment(drawing, 1);
    XData x;
    saved->saveToFile(2, x);
    // The order of the entries is part of the check. A number that is not negative carries a blank
    // in the place of the minus sign, hence two blanks in "refY =  0.25" and one in "refZ = -0.5".
    const std::vector<std::string> expected{
        "Wing2.lsType = AFTWING", "Wing2.lsName = Main Wing", "Wing2.lsHandle =  7", "Wing2.refX =  2.5",
        "Wing2.refY =  0.25", "Wing2.refZ = -0.5", "Wing2.symmetric = True", "Wing2.twin = False",
        "Wing2.nSegments =  1", "Wing2.rootAirfoilSection0 = 2412", "Wing2.tipAirfoilSection0 = 0012"};
    // Without this stop, a shorter list would make begin() + expected.size() run past its end in
    // the next check.
    ASSERT_GE(x.entries().size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(x.entries().begin(), x.entries().begin() + expected.size()), expected);
    // Absent control surfaces are still written, as 0, while an absent partner surface or outline
    // leaves its key out altogether.
    EXPECT_EQ(x.getParam("Wing2.inboardControlSurface"), "0");
    EXPECT_EQ(x.entries().back(), "Wing2.outboardControlSurface =  0");
    EXPECT_FALSE(x.isSet("Wing2.otherLiftingSurface"));
    EXPECT_FALSE(x.isSet("Wing2.topOutline"));
}

TEST_F(SurfaceStorage, SegmentWithoutSectionSkipsOnlyThatKey) {
    auto saved = multiSegment(drawing, 1);
    // A segment may be without a section when it is saved. The writer has to pass over the empty
    // pointer and still write the tip section and the planform of that segment.
    saved->segment(0)->root_section.reset();
    XData x;
    saved->saveToFile(1, x);
    EXPECT_FALSE(x.isSet("Wing1.rootAirfoilSection0"));
    EXPECT_EQ(x.getParam("Wing1.tipAirfoilSection0"), "0012");
    EXPECT_TRUE(x.isSet("Wing1.semiSpan0"));
}

TEST_F(SurfaceStorage, OlderLayoutsAndTheirDefaults) {
    // Version 20040402 reads the keys with a segment suffix, version 20040401 those without. The
    // second half of the test puts both sets in one block with different values, so the result
    // tells which set was read: span 4.5 or 3, incidence 0.1 or 0.
    const XData segmented = entries({{"Wing1.lsType", "AFTWING"},
                                     {"Wing1.rootAirfoilSection0", "0012"},
                                     {"Wing1.semiSpan0", "4.5"},
                                     {"Wing1.rootChord0", "1.5"},
                                     {"Wing1.incidence0", "0.1"}});
    // No "nSegments": one segment from the keys with suffix 0.
    auto ls = load(segmented, 20040402);
    ASSERT_EQ(ls->nSegments(), 1);
    EXPECT_DOUBLE_EQ(ls->segment(0)->semi_span, 4.5);
    EXPECT_EQ(ls->segment(0)->root_section, drawing.airfoils.at("0012"));

    // A day older: the unsuffixed keys only, one airfoil for root and tip.
    XData legacy = entries({{"Wing1.airfoilSection", "0012"}, {"Wing1.semiSpan", "3"}, {"Wing1.rootChord", "1"}});
    // Each entry is split at the first " = ", and the 3 skips that separator. The suffixed keys
    // are added to the legacy ones without replacing them, as their names differ.
    for (const std::string& e : segmented.entries()) {
        const auto eq = e.find(" = ");
        legacy.setParam(e.substr(0, eq), e.substr(eq + 3));
    }
    // The older layout knows one segment, so this count must have no effect on it.
    legacy.setParam("Wing1.nSegments", 2);
    ls = load(legacy, 20040401);
    ASSERT_EQ(ls->nSegments(), 1);
    EXPECT_DOUBLE_EQ(ls->segment(0)->semi_span, 3.0);
    EXPECT_DOUBLE_EQ(ls->segment(0)->root_incidence, 0.0);
    EXPECT_EQ(ls->segment(0)->root_section, ls->segment(0)->tip_section);
    EXPECT_EQ(ls->segment(0)->root_section, drawing.airfoils.at("0012"));
}

// Read as zeros, a surface without the span or chord its version's layout stores would open
// without a planform, and a save would keep it so: the surface is refused, naming the key,
// before any airfoil is looked up. A current block under an older version is one such.
TEST_F(SurfaceStorage, APlanformKeyTheVersionNeedsMissingIsRefusedNamingIt) {
    // The block names no airfoil at all. A reader that looked up sections before checking the
    // planform would leave entries in missingAirfoils, which the loop expects to be empty.
    XData current = entries({{"Wing1.lsType", "AFTWING"}, {"Wing1.nSegments", "2"}});
    for (const char* segment : {"0", "1"})
        for (const char* name : {"semiSpan", "rootChord", "incidence", "twist", "taperRatio", "dihedral", "sweep"})
            current.setParam(std::string("Wing1.") + name + segment, 1.0);
    // Rebuilds the block with one key left out. The comparison includes the " =" after the name,
    // so that a key which merely begins with the same letters is kept.
    const auto without = [&](const std::string& key) {
        XData x;
        for (const std::string& e : current.entries())
            if (!e.starts_with(key + " =")) x.setParam(e.substr(0, e.find(" = ")), e.substr(e.find(" = ") + 3));
        return x;
    };
    // Where several keys are missing, the first one looked for is named: the first case has
    // neither an unsuffixed span nor chord, and the span is reported. In the last two, the report
    // must carry the suffix of the segment concerned.
    const struct {
        XData x;
        std::int32_t version;
        const char* missing;
    } cases[] = {
        {current, 20020601, "Wing1.semiSpan"},
        {entries({{"Wing1.airfoilSection", "0012"}, {"Wing1.rootChord", "1"}}), 20040401, "Wing1.semiSpan"},
        {entries({{"Wing1.semiSpan", "2"}}), 20040401, "Wing1.rootChord"},
        {without("Wing1.semiSpan1"), 20040402, "Wing1.semiSpan1"},
        {without("Wing1.rootChord0"), 20040402, "Wing1.rootChord0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        // The cases share one drawing, so names noted in an earlier one would otherwise be blamed
        // on this one.
        drawing.missingAirfoils.clear();
        try {
            load(c.x, c.version);
            // Reached only if load returns, which means the incomplete block was accepted.
            ADD_FAILURE() << "read";
        } catch (const VtError& e) {
            EXPECT_EQ(e.number(), vtErrDamagedComponent);
            EXPECT_EQ(e.description(), "its parameters lack the key \"" + std::string(c.missing) +
                                           "\", which its file version " + std::to_string(c.version) + " needs");
        }
        EXPECT_TRUE(drawing.missingAirfoils.empty());
    }
    // The same block under its own version reads both segments.
    EXPECT_EQ(load(current, 20040402)->nSegments(), 2);
}

TEST_F(SurfaceStorage, LegacyPrefixesTakeTheirKindFromTheCaller) {
    struct Case {
        std::int32_t version;
        const char* kind;
        const char* prefix;
        const char* name;
    };
    // The same kind can have different prefixes by version: "HORIZTAIL" is stored under
    // "HORIZONTALTAIL." in version 0 and under "HORIZTAIL." in 20010101. The default name follows
    // the kind, for instance "Canard" for "FORWARDWING".
    for (const Case& c : {Case{0, "HORIZTAIL", "HORIZONTALTAIL.", "Horizontal Stabilizer"},
                          Case{20010101, "HORIZTAIL", "HORIZTAIL.", "Horizontal Stabilizer"},
                          Case{0, "VERTICALTAIL", "VERTICALTAIL.", "Vertical Stabilizer"},
                          Case{20000101, "FORWARDWING", "FORWARDWING.", "Canard"},
                          Case{20000101, "AFTWING", "AFTWING.", "Main Wing"}}) {
        SCOPED_TRACE(c.prefix);
        XData x;
        x.setParam(std::string(c.prefix) + "semiSpan", 2.0);
        x.setParam(std::string(c.prefix) + "rootChord", 1.0);
        // The stored type must lose against the kind passed by the caller, otherwise ls_type would
        // become "ignored".
        x.setParam(std::string(c.prefix) + "lsType", std::string("ignored"));
        auto ls = load(x, c.version, c.kind);
        EXPECT_EQ(ls->ls_type, c.kind);
        EXPECT_EQ(ls->ls_name, c.name);
        EXPECT_DOUBLE_EQ(ls->segment(0)->semi_span, 2.0);
    }
}

TEST_F(SurfaceStorage, MissingSettingsTakeTheOldDefaultsInsteadOfZero) {
    // Span and chord are there with and without the suffix, so the one block passes the planform
    // check under both versions and the defaults can be compared.
    const XData x = entries({{"Wing1.lsType", "HORIZTAIL"}, {"Wing1.weightEstimationType", "Cessna"},
                             {"Wing1.semiSpan", "2"}, {"Wing1.rootChord", "1"},
                             {"Wing1.semiSpan0", "2"}, {"Wing1.rootChord0", "1"}});
    for (std::int32_t version : {0, 20040402}) {
        SCOPED_TRACE(version);
        auto ls = load(x, version);
        EXPECT_DOUBLE_EQ(ls->span_efficiency, sf().default_span_efficiency());
        EXPECT_DOUBLE_EQ(ls->interference_factor, 1.0);
        // Version 0 takes the default although the block holds "Cessna"; the newer version takes
        // the stored text.
        EXPECT_EQ(ls->weight_est_type, version == 0 ? "Average Method" : "Cessna");
        EXPECT_EQ(ls->const_type, "Cantilevered");
    }
}

TEST_F(SurfaceStorage, MissingHandleTakesTheNextAndGoneEntitiesStayEmpty) {
    // One handle refers to an entity that no longer exists, the other is empty text. Both have to
    // leave the member null instead of stopping the load.
    const std::string deleted = testing_support::deletedEntityHandle(drawing.doc);
    const XData x = entries({{"Wing1.lsType", "VERTICALTAIL"}, {"Wing1.semiSpan0", "2"}, {"Wing1.rootChord0", "1"},
                             {"Wing1.topOutline", deleted.c_str()}, {"Wing1.frontBlock", ""}});
    auto ls = load(x, 20040402);
    // Without a stored lsHandle the surface takes 100, the counter's current value, and the
    // counter moves on to 101.
    EXPECT_EQ(ls->ls_handle, 100);
    EXPECT_EQ(drawing.handleCounter, 101);
    EXPECT_EQ(ls->ls_name, "Vertical Stabilizer");
    EXPECT_FALSE(ls->top_outline);
    EXPECT_FALSE(ls->front_block);
    // An empty or unknown airfoil name goes to the list's substitute, once per section.
    EXPECT_EQ(drawing.missingAirfoils, (std::vector<std::string>{"", ""}));
}

TEST_F(SurfaceStorage, ASegmentCountTheFileCannotHoldIsRefusedBeforeAnyLookUp) {
    // A count can be far too large for the few keys present, negative, or not a whole number. It
    // has to be refused before segments are made from it; 2147483647 is the largest 32-bit signed
    // value.
    for (const char* count : {"2147483647", "100000", "-5", "3.5"}) {
        SCOPED_TRACE(count);
        const XData x = entries({{"Wing1.lsType", "AFTWING"}, {"Wing1.nSegments", count},
                                 {"Wing1.semiSpan0", "2"}, {"Wing1.rootChord0", "1"}});
        try {
            load(x, 20040402);
            ADD_FAILURE() << "opened";
        } catch (const VtError& e) {
            // The count itself is at fault here, so the number differs from vtErrDamagedComponent,
            // which the next test expects when a believable count meets missing segment keys.
            EXPECT_EQ(e.number(), vtErrUnreadableDesign);
        }
        EXPECT_TRUE(drawing.missingAirfoils.empty());
    }
}

TEST_F(SurfaceStorage, ABlockCutShortIsRefused) {
    // The first block has nothing under "Wing1.", so the search fails at segment 0 although
    // "Wing2." has a span. The second holds two full segments of the three announced, so reading
    // gets as far as the missing span of the third.
    const XData cases[] = {
        entries({{"Wing2.lsType", "AFTWING"}, {"Wing2.semiSpan0", "2"}}),   // nothing of surface 1
        entries({{"Wing1.lsType", "AFTWING"}, {"Wing1.nSegments", "3"}, {"Wing1.semiSpan0", "2"},
                 {"Wing1.rootChord0", "1"}, {"Wing1.twist0", "0"}, {"Wing1.sweep0", "0"},
                 {"Wing1.dihedral0", "0"}, {"Wing1.incidence0", "0"}, {"Wing1.taperRatio0", "1"},
                 {"Wing1.semiSpan1", "2"}, {"Wing1.rootChord1", "1"}, {"Wing1.twist1", "0"},
                 {"Wing1.sweep1", "0"}, {"Wing1.dihedral1", "0"}, {"Wing1.incidence1", "0"},
                 {"Wing1.taperRatio1", "1"}, {"Wing1.lsName", "W"}, {"Wing1.refX", "0"},
                 {"Wing1.refY", "0"}, {"Wing1.refZ", "0"}, {"Wing1.symmetric", "True"},
                 {"Wing1.twin", "False"}}),   // the third segment cut off
    };
    for (const XData& x : cases) {
        try {
            load(x, 20040402);
            ADD_FAILURE() << "opened";
        } catch (const VtError& e) {
            EXPECT_EQ(e.number(), vtErrDamagedComponent) << e.description();
            // The compared text stops before the suffix because the cases lack different keys,
            // "semiSpan0" and "semiSpan2".
            EXPECT_TRUE(e.description().starts_with("its parameters lack the key \"Wing1.semiSpan"))
                << e.description();
        }
    }
}

TEST_F(SurfaceStorage, BiplanePartnersLinkWhenTheSecondIsRead) {
    // Surfaces 1 and 2 name each other by handle, 5 and 6. Surface 3 names handle 9, which no
    // surface here has.
    XData x = entries({{"Wing1.lsHandle", "5"},
                             {"Wing1.otherLiftingSurface", "6"},
                             {"Wing2.lsHandle", "6"},
                             {"Wing2.otherLiftingSurface", "5"},
                             {"Wing3.lsHandle", "8"},
                             {"Wing3.otherLiftingSurface", "9"}});
    for (const char* tag : {"Wing1.", "Wing2.", "Wing3."}) {
        x.setParam(std::string(tag) + "lsType", std::string("AFTWING"));
        x.setParam(std::string(tag) + "semiSpan0", 2.0);
        x.setParam(std::string(tag) + "rootChord0", 1.0);
    }
    auto first = load(x, 20040402, "", 1);
    EXPECT_FALSE(first->other_ls);
    // A surface can be found as a partner once it is in this list. The first load therefore finds
    // nobody, and the second one has to set the links on both sides.
    drawing.wings.push_back(first.get());
    auto second = load(x, 20040402, "", 2);
    drawing.wings.push_back(second.get());
    auto lone = load(x, 20040402, "", 3);

    EXPECT_EQ(second->other_ls, first.get());
    EXPECT_EQ(first->other_ls, second.get());
    ASSERT_TRUE(first->biplane);
    EXPECT_EQ(first->biplane, second->biplane);
    EXPECT_FALSE(lone->other_ls || lone->biplane);
    // The unresolved handle is kept though there is no link.
    EXPECT_EQ(lone->other_ls_handle, 9);

    XData out;
    // What is saved is the partner's handle 6, not its block index 2.
    first->saveToFile(1, out);
    EXPECT_EQ(out.getLongParam("Wing1.otherLiftingSurface", 20040402), 6);
}

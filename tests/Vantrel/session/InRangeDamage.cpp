/*
 * Turns one design file into lists of damages and of user edits, each a description with a closure
 * that does the work later. The lists come from one opening of the file, read through its stored
 * keys and the entities those keys name. The closures run on another opening, so they carry keys,
 * handles and numbers and look the entity up again there. damagedCopy applies a damage to a fresh
 * document and saves it elsewhere, while the edits run in a ProgramSession. There the answers,
 * clicks and dialog handlers are given first and the command that needs them is started after.
 */
#include "InRangeDamage.h"

#include "ComponentDialogs.h"
#include "DialogTyping.h"
#include "OutlineTrace.h"
#include "ProgramSession.h"

#include "cad/commands/CadControl.h"
#include "cad/input/CadInput.h"
#include "cadwindow/UserMessages.h"
#include "cadwindow/frmProperties.h"
#include "document/AppClass.h"
#include "explorer/ExplorerTree.h"
#include "explorer/FrmDrawingExplorer.h"
#include "ui/PropertyGrid.h"
#include "cad/model/Entity.h"
#include "cad/model/Grips.h"
#include "cad/view/CadView.h"
#include "commands/SelectionCommands.h"
#include "mainwindow/frmCAD.h"
#include "mainwindow/frmMain.h"
#include "core/units/Ostrand.h"
#include "core/text/Blanks.h"
#include "document/DesignCheck.h"
#include "document/drawing.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "sizing_wizard/AirplaneSizingWizard.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

namespace session {

namespace {

// An entry reads "key = value": "Wing2.semiSpan0 = 12" gives "Wing2.semiSpan0". Without " =" the
// find gives npos and the whole entry, less its blanks, is the key.
std::string keyOf(const std::string& entry) {
    return std::string(withoutBlanks(std::string_view(entry).substr(0, entry.find(" ="))));
}

// Gives a number only when the whole text is one: "12.5" reads as 12.5, while "12.5 m" and an
// empty text give nothing.
std::optional<double> numberOf(const XData& x, const std::string& key) {
    std::string_view text = withoutBlanks(x.getParam(key));
    // std::from_chars takes a leading minus but no plus, so "+3" would read as no number without
    // this.
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// Whether key, a number of the design, still holds its range scaled by factor.
bool scalesWithinRange(const XData& x, const std::string& key, double factor) {
    const StoredKey* rule = storedKeyRule(key);
    const std::optional<double> value = numberOf(x, key);
    // Zero is left out because scaling it changes nothing. A key without a rule, or whose text is
    // no number, fails here too, so callers may pass any key.
    return rule && rule->kind == StoredKind::Number && value && *value != 0.0 && rule->range->holds(*value * factor);
}

/// Each key scaled by its factor, when every value stays within its range and the relations
/// between them hold.
void addScaled(std::vector<InRangeDamage>& into, const XData& x, std::vector<std::pair<std::string, double>> scaled) {
    // Grows into the description, such as "Wing1.semiSpan0 x 10 and Wing1.rootChord0 x 0.1".
    std::string what;
    for (const auto& [key, factor] : scaled) {
        // One key that cannot be scaled drops the whole set: a pair is damaged together or not at
        // all.
        if (!scalesWithinRange(x, key, factor)) return;
        char times[16];
        std::snprintf(times, sizeof times, " x %g", factor);
        what += (what.empty() ? "" : " and ") + key + times;
    }
    // Holds the factors, not the scaled values, and reads each number again from the XData it is
    // given. That XData must hold a number under each key, as numberOf's result is used unchecked.
    InRangeDamage damage{what, [scaled](cad::Document&, XData& p) {
                             for (const auto& [key, factor] : scaled) p.setParam(key, *numberOf(p, key) * factor);
                         }};
    // The damage is tried on a copy, so x stays as loaded for the damages listed after it. An
    // empty document is enough, since this closure does not use its document.
    XData damaged = x;
    cad::Document none;
    damage.apply(none, damaged);
    // The loop above judged each key alone; this judges the design as a whole, where two values
    // that are each in range may still contradict each other.
    if (!findDesignFault(damaged)) into.push_back(std::move(damage));
}

/// Two related keys scaled against each other, one way and the other.
void addRelated(std::vector<InRangeDamage>& into, const XData& x, const std::string& a, const std::string& b) {
    // The product stays and the ratio changes a hundredfold: a span of 10 with a chord of 2, a
    // ratio of 5, becomes 100 with 0.2, a ratio of 500. Each direction is judged by itself, so one
    // may be listed without the other.
    addScaled(into, x, {{a, 10.0}, {b, 0.1}});
    addScaled(into, x, {{a, 0.1}, {b, 10.0}});
}

/// The key, among those of the form word#.suffix, whose number equals value ("Wing2." for the
/// wing of lsHandle 4); empty when none.
std::string prefixWith(const XData& x, const std::string& word, const std::string& suffix, double value) {
    for (const std::string& entry : x.entries()) {
        const std::string key = keyOf(entry);
        // Compared as numbers, so "4" and "4.0" match; a key that holds no number equals nothing.
        // The first match wins, and the dot is kept so that a suffix can be added directly.
        if (key.starts_with(word) && key.ends_with("." + suffix) && numberOf(x, key) == value)
            return key.substr(0, key.find('.') + 1);
    }
    return {};
}

// Finds the pairs through the links the design stores between its components. A partner key that
// is absent needs no check here, as addScaled drops a pair when either key has no number.
void addRelatedKeys(std::vector<InRangeDamage>& into, const XData& x) {
    for (const std::string& entry : x.entries()) {
        const std::string key = keyOf(entry);
        // "Wing2.semiSpan0" gives "Wing2.". For a key without a dot, npos + 1 wraps to 0 and the
        // prefix is empty.
        const std::string prefix = key.substr(0, key.find('.') + 1);
        if (key.starts_with("Wing") && key.ends_with(".semiSpan0")) {
            addRelated(into, x, key, prefix + "rootChord0");   // a span and its chord
            // The wing names its control surfaces by number; a link that is missing, zero or
            // negative means no pair.
            for (const char* link : {"inboardControlSurface", "outboardControlSurface"})
                if (const std::optional<double> cs = numberOf(x, prefix + link); cs && *cs > 0) {
                    // The link is stored as a number and the key needs a whole one: 3.0 gives
                    // "CS3.".
                    const std::string tag = "CS" + std::to_string(static_cast<long>(*cs)) + ".";
                    addRelated(into, x, prefix + "rootChord0", tag + "meanChord");   // a control surface and its wing
                    addRelated(into, x, key, tag + "span");
                }
        } else if (key.starts_with("FuelTank") && key.ends_with(".lsHandle")) {
            // A tank whose lsHandle is no number looks for -1, so it finds no wing unless one
            // holds -1 itself.
            const std::string wing = prefixWith(x, "Wing", "lsHandle", numberOf(x, key).value_or(-1));
            if (!wing.empty()) addRelated(into, x, wing + "semiSpan0", prefix + "fuelVolume");   // a tank and its wing
        } else if (key.starts_with("Prop") && key.ends_with(".engineHandle")) {
            // Here both sides hold the same engineHandle: the propeller and the nacelle are paired
            // through the engine they share, not by their own numbers.
            const std::string nacelle = prefixWith(x, "Nacelle", "engineHandle", numberOf(x, key).value_or(-1));
            // a propeller and its nacelle
            if (!nacelle.empty()) addRelated(into, x, prefix + "radius", nacelle + "maxWidth");
        }
    }
    // Outside the loop because these keys carry no number of a component, so the pair is tried
    // once for the design.
    addRelated(into, x, "LandingGear.track", "Fuselage.maxWidth");   // the gear's track and the fuselage
}

// The entity pointer belongs to the document searched and is good only while that document lives.
// Closures that run later therefore take the key or the handle from here and leave the pointer.
struct DrawnHandle {
    std::string key;
    std::string handle;
    const cad::Entity* entity;
};

// Goes through the entries in their stored order and keeps that order, which decides who is "next"
// when inRangeDamage pairs the entities.
std::vector<DrawnHandle> drawnHandles(cad::Document& doc, const XData& x) {
    std::vector<DrawnHandle> drawn;
    for (const std::string& entry : x.entries()) {
        const std::string key = keyOf(entry);
        const StoredKey* rule = storedKeyRule(key);
        const std::string handle(withoutBlanks(x.getParam(key)));
        // A key that is no handle by its rule, or whose handle finds no entity in doc, is left
        // out, so entity is not null in the result.
        if (rule && rule->kind == StoredKind::Handle)
            if (const cad::Entity* e = doc.findEntity(handle)) drawn.push_back({key, handle, e});
    }
    return drawn;
}

/// The second vertex of the outline key names moved by a tenth of the outline's size, or deleted.
void addVertexDamage(std::vector<InRangeDamage>& into, const DrawnHandle& h) {
    const cad::PolylineData* outline = h.entity->as<cad::PolylineData>();
    // Deleting one vertex of three still leaves a line; with two there would be only a point.
    if (!outline || outline->vertices.size() < 3) return;
    const std::string key = h.key;
    // Looks the entity up by key in the document it is given, because h.entity belongs to the one
    // the list was made from.
    into.push_back({"a vertex of " + key + " moved", [key](cad::Document& doc, XData& x) {
                        cad::Entity& e = *doc.findEntity(withoutBlanks(x.getParam(key)));
                        const cad::Bounds b = e.bounds();
                        // The larger side of the box counts: an outline 20 wide and 8 high has its
                        // vertex moved by 2 in x and by 2 in y.
                        const double step = 0.1 * std::max(b.max.x - b.min.x, b.max.y - b.min.y);
                        cad::Point& v = e.change<cad::PolylineData>().vertices[1];
                        v.x += step;
                        v.y += step;
                    }});
    into.push_back({"a vertex of " + key + " deleted", [key](cad::Document& doc, XData& x) {
                        auto& p = doc.findEntity(withoutBlanks(x.getParam(key)))->change<cad::PolylineData>();
                        p.vertices.erase(p.vertices.begin() + 1);
                        // Bulges go one to a vertex and must lose the same index, or the arcs
                        // after it would slide to other segments. The list may be shorter than the
                        // vertices, hence the size check.
                        if (p.bulges.size() > 1) p.bulges.erase(p.bulges.begin() + 1);
                        // Widths go two to a vertex, so the second vertex has indexes 2 and 3; the
                        // erase stops before 4 and needs at least four values.
                        if (p.widths.size() > 3) p.widths.erase(p.widths.begin() + 2, p.widths.begin() + 4);
                        // Emptied rather than cut to fit, so that no group from before the
                        // deletion is left.
                        p.vertexGroups.clear();
                    }});
}

/// The outline key names in forms the program never writes but other programs do: an old-style
/// polyline, in paper space, on layer 0, with an arc on its second segment.
void addFormDamage(std::vector<InRangeDamage>& into, const DrawnHandle& h) {
    const std::string key = h.key;
    // The result of findEntity is used unchecked: the key must name an entity in doc, which holds
    // when doc was opened from the file the list was made of.
    const auto entityOf = [key](cad::Document& doc, const XData& x) -> cad::Entity& {
        return *doc.findEntity(withoutBlanks(x.getParam(key)));
    };
    into.push_back({key + " in paper space", [=](cad::Document& doc, XData& x) {
                        cad::Entity& drawn = entityOf(doc, x);
                        // The copy comes first, since the original is its source. It has a handle
                        // of its own, so the key must be set to it, or it would go on naming the
                        // entity deleted next.
                        x.setParam(key, doc.addCopy(drawn, &doc.paperSpace()).handleText());
                        doc.deleteEntity(drawn);
                    }});
    into.push_back({key + " on layer 0", [=](cad::Document& doc, XData& x) { entityOf(doc, x).setLayer("0"); }});
    const cad::PolylineData* outline = h.entity->as<cad::PolylineData>();
    // The two forms above suit any kind of entity; those below need a polyline with a second
    // segment that is not its only other one.
    if (!outline || outline->vertices.size() < 3) return;
    into.push_back({key + " as an old-style polyline", [=](cad::Document& doc, XData& x) {
                        entityOf(doc, x).change<cad::PolylineData>().fileForm = 2;
                    }});
    into.push_back({key + " with an arc", [=](cad::Document& doc, XData& x) {
                        cad::PolylineData& p = entityOf(doc, x).change<cad::PolylineData>();
                        // An outline of straight segments may hold no bulges or too few; filling
                        // up with 0.0, which is straight, makes index 1 valid and leaves the other
                        // segments as they are.
                        p.bulges.resize(p.vertices.size(), 0.0);
                        // A bulge is the tangent of a quarter of the arc's angle, so 0.4 bends the
                        // segment through about 87 degrees.
                        p.bulges[1] = 0.4;
                    }});
}

}  // namespace

// doc and the entity pointers in drawn end with this call; the damages returned hold only keys,
// factors and handles, so they stay usable.
std::vector<InRangeDamage> inRangeDamage(const std::filesystem::path& file) {
    cad::Document doc;
    doc.open(file.string());
    XData x;
    // EXPECT marks the test failed but does not stop: the list is then made of whatever x holds.
    EXPECT_TRUE(x.loadVTLParameters(doc)) << file;
    std::vector<InRangeDamage> damage;
    for (const std::string& entry : x.entries()) {
        const std::string key = keyOf(entry);
        if (key == "Drawing.drawingScale") continue;   // a change of the whole drawing's, below
        // Keys of text and handles come through here as well; addScaled lists only the numbers
        // that stay in range.
        addScaled(damage, x, {{key, 10.0}});
        addScaled(damage, x, {{key, 0.1}});
    }
    addRelatedKeys(damage, x);
    // Each factor is judged by itself, so a scale that 10 would push out of its range may still
    // take 5.
    for (const double factor : {10.0, 5.0, 0.1}) addScaled(damage, x, {{"Drawing.drawingScale", factor}});
    const std::vector<DrawnHandle> drawn = drawnHandles(doc, x);
    for (const DrawnHandle& h : drawn) {
        addVertexDamage(damage, h);
        addFormDamage(damage, h);
    }
    // Each role with the next one drawn alike: within a component or between two of one kind.
    for (auto a = drawn.begin(); a != drawn.end(); ++a) {
        // Only the next one alike is taken: of three entities a, b and c on one layer and of one
        // kind, a is paired with b and b with c, but not a with c.
        const auto b = std::find_if(a + 1, drawn.end(), [&](const DrawnHandle& other) {
            return other.entity->layer() == a->entity->layer() && other.entity->kind() == a->entity->kind();
        });
        // The last entity of its layer and kind has no partner left.
        if (b == drawn.end()) continue;
        damage.push_back({a->key + " and " + b->key + " exchanged",
                          [ka = a->key, kb = b->key, ha = a->handle, hb = b->handle](cad::Document&, XData& p) {
                              p.setParam(ka, hb);
                              p.setParam(kb, ha);
                          }});
    }
    return damage;
}

// Starts from a new opening of base each time, so damages do not add up from one copy to the next,
// and base itself is not written.
std::filesystem::path damagedCopy(const std::filesystem::path& base, const std::filesystem::path& out,
                                  const InRangeDamage& damage) {
    cad::Document doc;
    doc.open(base.string());
    XData x;
    EXPECT_TRUE(x.loadVTLParameters(doc)) << base;
    damage.apply(doc, x);
    // Scaled keys were checked when they were listed; damages to entities and exchanged handles
    // were not, so this is the first check of their keys.
    EXPECT_FALSE(findDesignFault(x)) << damage.what << " leaves a value out of its range";
    // The damage changed x, not the keys in doc; without this step before saveAs the file would
    // keep the old values.
    EXPECT_TRUE(x.saveVTLParameters(doc));
    // Removing a file that does not exist is no error. What stands at out afterwards can then come
    // only from this save.
    std::filesystem::remove(out);
    EXPECT_TRUE(doc.saveAs(out.string()));
    return out;
}

cad::Entity& storedEntity(ProgramSession& s, const std::string& key) {
    cad::Entity* e = s.document().findEntity(withoutBlanks(s.design()->storedForm().getParam(key)));
    // fail must not return, as the line below uses the pointer; surfaceKey likewise ends in fail
    // without a return value.
    if (!e) s.fail(key + " names no entity of the design");
    return *e;
}

// Keys count the wings from 1 and the vector from 0, so the surface at index 1 gives "Wing2." and
// the outline's name. The first wing of the type wins.
std::string surfaceKey(ProgramSession& s, const std::string& lsType, const char* outline) {
    const auto& wings = s.design()->wings;
    for (std::size_t i = 0; i < wings.size(); ++i)
        if (LiftingSurfaceComponent::surfaceOf(wings[i].get())->ls_type == lsType)
            return "Wing" + std::to_string(i + 1) + "." + outline;
    s.fail("the design has no " + lsType);
}

// Leaves the entity selected for the command that follows; the caller runs CANCEL when it is done.
cad::Entity& selectStored(ProgramSession& s, const std::string& key) {
    cad::Entity* e = &storedEntity(s, key);
    s.act("select " + key, [&] { Actions::selectEntity(e); });
    return *e;
}

// Seventeen digits bring a double back exactly when it is read again: 0.1 is typed as
// 0.10000000000000001. The z of the point is dropped.
std::string pointText(cad::Point p) {
    std::ostringstream text;
    text.precision(17);
    text << p.x << "," << p.y;
    return text.str();
}

namespace {

/// The design file opened into doc, and the entities its components draw there.
std::vector<DrawnHandle> drawnIn(const std::filesystem::path& file, cad::Document& doc) {
    // The caller supplies doc because the entities returned live in it; it must outlast their use.
    doc.open(file.string());
    XData x;
    EXPECT_TRUE(x.loadVTLParameters(doc)) << file;
    return drawnHandles(doc, x);
}

/// The view word of the view a layer belongs to ("TOP-FUSELAGE": "TOPVIEW"); empty for none.
std::string viewWordOf(const std::string& layer) {
    // Layers ending in MIRROR give an empty word here, and the lists of edits skip what has none;
    // viewShowing further down accepts them.
    for (const char* view : {"TOP", "SIDE", "FRONT"})
        if (layer.starts_with(std::string(view) + "-") && !layer.ends_with("MIRROR")) return std::string(view) + "VIEW";
    return {};
}

/// A command's answers typed after the entity key names is selected, then the command, then
/// CANCEL to leave the selection: answers of (entity, metres in drawing units).
CommandEdit typedEdit(const std::string& what, const std::string& key, const std::string& view, const char* word,
                      std::function<std::vector<std::string>(const cad::Entity&, double)> answers) {
    return {what + " of " + key, view, key, [=](ProgramSession& s) {
                cad::Entity& e = selectStored(s, key);
                // The answers are worked out when the edit runs, from the entity as it then stands
                // and the session's own scale. They are typed before run, which starts the command
                // that asks for them.
                for (const std::string& answer : answers(e, s.design()->drawing_scale)) s.type(answer);
                s.run(word);
                // Without this the entity would stay selected and the session's next command would
                // act on it.
                s.run("CANCEL");
            }};
}

}  // namespace

// The whole gesture: selects, drags and lets go. dragSelectedGrip does only the middle part, for
// callers that have selected the entity already and drop the selection themselves.
void dragGrip(ProgramSession& s, cad::Entity& entity, std::size_t grip, cad::Point to) {
    s.act("select the entity", [&] { Actions::selectEntity(&entity); });
    dragSelectedGrip(s, entity, grip, to);
    s.run("CANCEL");
}

void dragSelectedGrip(ProgramSession& s, const cad::Entity& entity, std::size_t grip, cad::Point to) {
    const std::vector<cad::Point> grips = cad::gripPoints(entity);
    if (grips.size() <= grip) s.fail("the entity has too few grips");
    // The target is given before the grip is clicked: it waits as the answer to the drag that the
    // mouse click below begins.
    s.click(to);
    s.act("drag a grip", [&] {
        // The grip's pixel is worked out inside the step, from the view as it stands when the
        // button is pressed.
        QTest::mouseClick(s.view().viewport(), Qt::LeftButton, {}, s.view().toPixel(grips[grip]).toPoint());
    });
}

// Each nudge expects the entity to be selected and leaves it so. Only move and grip use the offset
// by; rotate and scale turn by 2 and enlarge by 1.02 about the first grip.
const std::vector<EntityNudge>& entityNudges() {
    static const std::vector<EntityNudge> nudges{
        {"move", [](ProgramSession& s, const cad::Entity&, cad::Point by) { s.type("0,0").type(pointText(by)).run("MOVE"); }},
        {"rotate", [](ProgramSession& s, const cad::Entity& e, cad::Point) { s.type(pointText(cad::gripPoints(e).front())).type("2").run("ROTATE"); }},
        {"scale", [](ProgramSession& s, const cad::Entity& e, cad::Point) { s.type(pointText(cad::gripPoints(e).front())).type("1.02").run("SCALE"); }},
        {"grip",
         [](ProgramSession& s, const cad::Entity& e, cad::Point by) {
             const std::vector<cad::Point> grips = cad::gripPoints(e);
             dragSelectedGrip(s, e, grips.size() - 1, grips.back() + by);
         }},
    };
    return nudges;
}

std::vector<CommandEdit> commandEdits(const std::filesystem::path& file) {
    cad::Document doc;
    std::vector<CommandEdit> edits;
    for (const DrawnHandle& h : drawnIn(file, doc)) {
        const std::string view = viewWordOf(h.entity->layer());
        // Left out are entities on layers outside the three views or on mirror layers, and those
        // that are neither outlines nor blocks.
        if (view.empty() || (!h.entity->as<cad::PolylineData>() && !h.entity->as<cad::InsertData>())) continue;
        // Only a reference, but the closures below that capture key by copy get a string of their
        // own and do not depend on h.
        const std::string& key = h.key;
        // about the entity's first grip: a vertex of an outline, a block's insertion point
        const auto base = [](const cad::Entity& e) { return cad::gripPoints(e).front(); };
        // The first answer is the origin, so the second is the displacement itself: at a
        // drawing_scale of 40 it is 12,4.
        edits.push_back(typedEdit("MOVE by 0.3, 0.1 m", key, view, "MOVE", [](const cad::Entity&, double scale) {
            return std::vector<std::string>{"0,0", pointText({0.3 * scale, 0.1 * scale, 0.0})};
        }));
        for (const char* factor : {"1.5", "0.2"})
            edits.push_back(typedEdit(std::string("SCALE ") + factor, key, view, "SCALE", [=](const cad::Entity& e, double) {
                return std::vector<std::string>{pointText(base(e)), factor};
            }));
        edits.push_back(typedEdit("ROTATE 10", key, view, "ROTATE", [=](const cad::Entity& e, double) {
            return std::vector<std::string>{pointText(base(e)), "10"};
        }));
        edits.push_back(typedEdit("MIRROR about its first grip's horizontal", key, view, "MIRROR",
                                  [=](const cad::Entity& e, double) {
                                      const cad::Point p = base(e);
                                      // The two points differ in x alone, which makes the mirror
                                      // line horizontal at any scale.
                                      return std::vector<std::string>{pointText(p), pointText({p.x + 1.0, p.y, 0.0}),
                                                                      "Yes"};
                                  }));
        edits.push_back({"its last grip dragged by 0.1, 0.1 m of " + key, view, key, [key](ProgramSession& s) {
                             cad::Entity& e = selectStored(s, key);
                             const std::vector<cad::Point> grips = cad::gripPoints(e);
                             // The drag is given in metres and the drawing has its own units: at a
                             // scale of 40 the grip moves by 4 each way.
                             const double step = 0.1 * s.design()->drawing_scale;
                             dragGrip(s, e, grips.size() - 1, {grips.back().x + step, grips.back().y + step, 0.0});
                         }});
        // The same limit as in editVertices, which returns without an edit at three vertices or
        // fewer; listing those would give edits that do nothing.
        if (const auto* outline = h.entity->as<cad::PolylineData>(); outline && outline->vertices.size() > 3)
            for (int which = 0; which < 3; ++which) {
                const std::string what = vertexEditName(which) + " of " + key;
                edits.push_back({what, view, key, [key, which, what](ProgramSession& s) {
                                     // The entity and the stored form are both noted before the
                                     // edit, because the check after it compares with them and the
                                     // key may by then name another entity.
                                     const DrawnUnder drawn = drawnUnder(s, key);
                                     const XData before = s.design()->storedForm();
                                     editVertices(s, key, which);
                                     expectReadAsDrawn(s, what, key, which, drawn, before);
                                 }});
            }
    }
    return edits;
}

// Notes the handle and the geometry as values, so they can be compared after the entity has gone.
// A key that finds no entity is no failure here, unlike in storedEntity: it gives the handle
// without data.
DrawnUnder drawnUnder(ProgramSession& s, const std::string& key) {
    const std::string handle(withoutBlanks(s.design()->storedForm().getParam(key)));
    const cad::Entity* e = s.document().findEntity(handle);
    if (!e) return {handle, std::nullopt};
    return {handle, e->value().data};
}

void expectNotUndoneSilently(ProgramSession& s, const std::string& what, const std::string& key, const DrawnUnder& was,
                             const XData& before, std::size_t boxes) {
    // Nothing to complain of when a message was shown since boxes was counted, when no design is
    // open, or when the stored form took a change.
    if (s.boxes().size() != boxes || !s.design() || findDesignChange(before, s.design()->storedForm())) return;
    const DrawnUnder now = drawnUnder(s, key);
    // A new handle with the old geometry is the sign of an edit thrown away: 2F replaced by 3A
    // with the same data fails. The same handle means the entity was not drawn anew, and different
    // data means the edit left a trace.
    if (now.handle != was.handle && now.data == was.data)
        s.fail(what + ": the component was drawn anew as it was, without a word");
}

std::string vertexEditName(int which) {
    static const char* const names[] = {"DELETEVERTEX of its second vertex", "INSERTVERTEX halfway along its first segment",
                                        "FILLET of all its vertices at 0.05 m"};
    // which must be 0, 1 or 2 and is not checked; editVertices gives the numbers the same meaning.
    return names[which];
}

void editVertices(ProgramSession& s, const std::string& key, int which) {
    const cad::Entity& outline = storedEntity(s, key);
    // one vertex fewer leaves a line (three closed), a fillet needs a corner between two segments
    if (!outline.as<cad::PolylineData>() || outline.vertexCount() <= 3) return;
    // Copies of the points, taken before any command runs, so that they do not change with the
    // outline.
    const cad::Point first = outline.vertex(0), second = outline.vertex(1);
    // FILLET gets its outline by a click, not from a selection, so this branch returns before
    // selectStored.
    if (which == 2) {
        // picked where the outline alone is drawn: halfway along a segment, or at a vertex of a
        // spline, which passes through them
        const cad::PolylineData& line = outline.data<cad::PolylineData>();
        const cad::CadInput& input = s.window().cadForm()->cadControl().input();
        // The first vertex serves as the pick when no point tried below finds the outline.
        cad::Point at = first;
        for (int i = 0; i < outline.vertexCount(); ++i) {
            // The remainder pairs the last vertex with the first, the closing segment. On an open
            // outline nothing is drawn there, and the test of entityAt decides whether the point
            // serves.
            const cad::Point a = outline.vertex(i), b = outline.vertex((i + 1) % outline.vertexCount());
            const cad::Point p = line.splineFlag == cad::SplineFlag::Straight
                                     ? cad::Point{(a.x + b.x) / 2, (a.y + b.y) / 2, 0.0}
                                     : a;
            // The point must find this very entity: where another lies over it, the click could
            // take the wrong one.
            if (input.entityAt(p) == &outline) {
                at = p;
                break;
            }
        }
        std::ostringstream radius;
        radius << 0.05 * s.design()->drawing_scale;
        // The answers in the order FILLET takes them: the outline picked, "A" for all its
        // vertices, then the radius, which is 2 at a scale of 40.
        s.click(at).type("A").type(radius.str());
        s.run("FILLET");
        return;
    }
    selectStored(s, key);
    // DELETEVERTEX gets the second vertex, INSERTVERTEX the middle of the first segment: between
    // 0,0 and 4,2 that is 2,1.
    s.type(pointText(which == 0 ? second : cad::Point{(first.x + second.x) / 2, (first.y + second.y) / 2, 0.0}));
    s.run(which == 0 ? "DELETEVERTEX" : "INSERTVERTEX");
    s.run("CANCEL");
}

namespace {

/// value (SI) typed into box in the unit its label shows, as a designer types it.
void typeInShownUnit(QLineEdit* box, const QLabel* units, double value, const char* si) {
    std::ostringstream text;
    text.precision(10);
    // Without a units label the value has no unit and is typed as it is, as the number of
    // passengers. Ten digits keep the rounding of the conversion out of the text.
    text << (units ? Ostrand::ConvertUnits(value, si, units->text().toStdString()) : value);
    box->setFocus();
    // Selecting all makes the keys replace the old value; otherwise they would be added to it.
    box->selectAll();
    QTest::keyClicks(box, QString::fromStdString(text.str()));
    // Tab moves the focus on, which ends the editing of the box as it does for a user.
    QTest::keyClick(box, Qt::Key_Tab);
}

}  // namespace

std::vector<WizardRequirements> failingRequirements() {
    // Too fast and too far for its weight: the fuel and the payload weigh as much as the airplane.
    const auto twin = [](double span) {
        // span is captured by value, as the function returned is called after twin has ended.
        return [span](AirplaneSizingWizard& w) {
            // Each page is made current before its boxes are typed into, since a box on a hidden
            // page cannot take the focus.
            w.WizardTabs->setCurrentIndex(1);
            typeInShownUnit(w.NumberPassengers, nullptr, 12, "");
            typeInShownUnit(w.CruiseSpeed, w.CruiseSpeedUnits, 350 * 0.5148, "m/s");
            // The value goes in as SI whatever the box shows: 2500 nautical miles are 4,630,000 m,
            // and the helper converts them to the label's unit.
            typeInShownUnit(w.Range, w.RangeUnits, 2500 * 1852.0, "m");
            w.WizardTabs->setCurrentIndex(2);
            w.EngineType->setCurrentText("TurboProp");
            w.EngineConfiguration->setCurrentText("Side-by-Side Twin - Tractor");
            w.WizardTabs->setCurrentIndex(3);
            w.FixedWingSpan->setCheckState(Qt::Checked);
            typeInShownUnit(w.FixedWingSpanValue, w.FixedWingSpanUnits, span, "m");
        };
    };
    return {{"a 12-seat turboprop twin at 350 kn over 2500 nmi, its span fixed at 190 ft", twin(190 * 0.3048)}};
}

namespace {

/// The same group's layer in the view after view ("TOP-CABIN": "SIDE-CABIN").
std::string otherViewsLayer(const std::string& layer) {
    // Goes round in a ring, top to side to front to top, so the result is a layer of another view.
    // A layer outside the three gives an empty name; callers have skipped those by then.
    const std::pair<const char*, const char*> next[] = {{"TOP-", "SIDE-"}, {"SIDE-", "FRONT-"}, {"FRONT-", "TOP-"}};
    for (const auto& [view, other] : next)
        if (layer.starts_with(view)) return other + layer.substr(std::string(view).size());
    return {};
}

/// The view word of the view a layer is drawn in, its mirror images' layer included.
std::string viewShowing(const std::string& layer) {
    for (const char* view : {"TOP", "SIDE", "FRONT"})
        if (layer.starts_with(std::string(view) + "-")) return std::string(view) + "VIEW";
    return {};
}

}  // namespace

// The handler is handed over first and runs once LAYER shows the explorer. action finds the
// layer's node already current.
void onExplorersLayer(ProgramSession& s, const std::string& layer, const std::function<void(FrmDrawingExplorer&)>& action) {
    s.dialog([&](QWidget& w) {
        // A cast to a reference throws when the window is another one, so a wrong dialog cannot
        // pass for the explorer.
        auto& explorer = dynamic_cast<FrmDrawingExplorer&>(w);
        explorer.OpenNode("layers");
        QTreeWidgetItem* node = explorer.TreeView->findKey(QString::fromStdString("L:" + layer));
        // A layer the tree does not list is passed over without a failure, and action does not
        // run.
        if (!node) return;
        explorer.TreeView->setCurrentItem(node);
        // Setting the current item from code is no click, so the click's handler is called as
        // well.
        explorer.TreeView_NodeClick(node);
        action(explorer);
    });
    s.run("LAYER");
}

void drawALineThroughTheViews(ProgramSession& s) {
    cad::Document& doc = s.document();
    const std::string layer = doc.currentLayer();
    // The handles from before the command tell the new line from lines already in the design.
    std::set<std::string> before;
    doc.modelSpace().forEach([&](const cad::Entity& e) { before.insert(e.handleText()); });
    const double scale = s.design()->drawing_scale;
    // Sized by the scale: at 40 the line runs from 4,4 to 20,12.
    s.type(pointText({0.1 * scale, 0.1 * scale, 0.0})).type(pointText({0.5 * scale, 0.3 * scale, 0.0})).run("LINE");
    std::string line;
    doc.modelSpace().forEach([&](const cad::Entity& e) {
        if (e.kind() == cad::EntityKind::Line && !before.contains(e.handleText())) line = e.handleText();
    });
    if (line.empty()) return;   // the layer takes no drawing (locked)
    for (const char* view : {"TOPVIEW", "SIDEVIEW", "FRONTVIEW"}) {
        s.run(view);
        // Asked after each view in turn, so the failure names the view that deleted the line.
        if (!s.document().findEntity(line)) s.fail("a line drawn on the layer " + layer + " was deleted by " + view);
    }
}

void editInPane(ProgramSession& s, const std::string& row, const std::string& text) {
    auto* pane = theApp ? dynamic_cast<frmProperties*>(theApp->fPropertiesForm) : nullptr;
    if (!pane || !pane->EntityProperties()) s.fail("the program has no properties pane");
    ui::PropertyGrid& grid = *pane->EntityProperties();
    // Refreshed before the row is looked up, so that the grid shows the present selection and not
    // an earlier one.
    s.act("show the selection's properties", [&] { pane->RefreshProps(nullptr); });
    ui::PropertyRow* shown = grid.find(QString::fromStdString(row));
    if (!shown) return;   // no entity selected has the row
    if (row == Msg().messagePenColor) {
        // a colour comes from the picker the row opens
        s.dialog([text](QWidget& w) {
            // Without a button for this colour nothing is picked, and OK below still closes the
            // picker.
            if (auto* b = w.findChild<QPushButton*>(QString::fromStdString("ColorBtn(" + text + ")"))) b->click();
            w.findChild<QPushButton*>("OkButton")->click();
        });
        // This opens the picker, so the handler above had to be in place before it.
        s.act("the pane's " + row + " row picked " + text, [&] { grid.editRow(shown); });
        return;
    }
    s.act("the pane's " + row + " row at " + text, [&] { grid.commitEdit(shown, QString::fromStdString(text)); });
}

CommandEdit paneEdit(const std::string& key, const std::string& view, const std::string& row, const std::string& text) {
    return {"the pane's " + row + " row at \"" + text + "\" of " + key, view, key, [=](ProgramSession& s) {
                selectStored(s, key);
                editInPane(s, row, text);
                s.run("CANCEL");
            }};
}

std::vector<CommandEdit> paneEdits(const std::filesystem::path& file) {
    cad::Document doc;
    const UserMessages& m = Msg();
    std::vector<CommandEdit> edits;
    for (const DrawnHandle& h : drawnIn(file, doc)) {
        const std::string view = viewWordOf(h.entity->layer());
        // Unlike commandEdits, this keeps entities of any kind, as the pane's rows are not limited
        // to outlines and blocks.
        if (view.empty()) continue;
        std::vector<std::pair<std::string, std::string>> rows{
            {m.messageLayer, "0"},           {m.messageLayer, otherViewsLayer(h.entity->layer())},
            {m.messageExtrusion, "0.6,0"},   {m.messageThickness, "2"},
            {m.messagePenColor, "1"},        {m.messageVisible, "Invisible"},
        };
        if (h.entity->as<cad::PolylineData>()) rows.emplace_back(m.messageSplineFlag, "Cubic Spline");
        // Each row and value is an edit of its own. One whose row the pane does not show for the
        // entity is still listed, and editInPane then does nothing.
        for (const auto& [row, text] : rows) edits.push_back(paneEdit(h.key, view, row, text));
    }
    return edits;
}

cad::Point besideEdge(ProgramSession& s, const cad::Entity& outline, int edge, double pixels) {
    const cad::Point a = outline.vertex(edge), b = outline.vertex((edge + 1) % outline.vertexCount());
    // Dividing by the edge's length here lets the next line use the edge turned a quarter,
    // unscaled. From 0,0 to 4,0 with pixels of 0.1, half a pixel gives 0.05 / 4 = 0.0125 and the
    // point 2,0.05, left of the edge's direction. The two vertices must differ, or the length is
    // zero.
    const double off = pixels * s.window().cadForm()->cadControl().pixelSize() / std::hypot(b.x - a.x, b.y - a.y);
    return {(a.x + b.x) / 2 - off * (b.y - a.y), (a.y + b.y) / 2 + off * (b.x - a.x), 0.0};
}

void insertVertexBeside(ProgramSession& s, const std::string& key, int edge, double pixels) {
    // Worked out as the edit runs, because the size of a pixel in the drawing depends on the zoom
    // at that moment.
    const cad::Point at = besideEdge(s, selectStored(s, key), edge, pixels);
    s.type(pointText(at)).run("INSERTVERTEX");
    s.run("CANCEL");
}

// Lists edits with how far each is expected to reach, so that the caller can judge the result. A
// command's shift, turn or factor is taken smaller than in commandEdits, such as 5 instead of 10
// for ROTATE.
std::vector<ReachingEdit> editsOfEveryEntity(const std::filesystem::path& file) {
    cad::Document doc;
    const UserMessages& m = Msg();
    std::vector<ReachingEdit> edits;
    const auto first = [](const cad::Entity& e) { return cad::gripPoints(e).front(); };
    for (const DrawnHandle& h : drawnIn(file, doc)) {
        const std::string view = viewWordOf(h.entity->layer());
        const auto* outline = h.entity->as<cad::PolylineData>();
        if (view.empty() || (!outline && !h.entity->as<cad::InsertData>())) continue;
        const std::string& key = h.key;
        for (const bool across : {false, true})
            edits.push_back({typedEdit(across ? "MOVE 0.1 m up the view" : "MOVE 0.1 m along the view", key, view, "MOVE",
                                       [across](const cad::Entity&, double scale) {
                                           // One direction at a time: at a scale of 40 the moves
                                           // are 4,0 and 0,4.
                                           const cad::Point by{across ? 0.0 : 0.1 * scale, across ? 0.1 * scale : 0.0, 0.0};
                                           return std::vector<std::string>{"0,0", pointText(by)};
                                       }),
                             EditReach::Moves});
        edits.push_back({typedEdit("ROTATE 5", key, view, "ROTATE",
                                   [=](const cad::Entity& e, double) {
                                       return std::vector<std::string>{pointText(first(e)), "5"};
                                   }),
                         EditReach::Reshapes});
        edits.push_back({typedEdit("SCALE 1.1", key, view, "SCALE",
                                   [=](const cad::Entity& e, double) {
                                       return std::vector<std::string>{pointText(first(e)), "1.1"};
                                   }),
                         EditReach::Reshapes});
        edits.push_back({typedEdit("MIRROR about its first grip's horizontal", key, view, "MIRROR",
                                   [=](const cad::Entity& e, double) {
                                       const cad::Point p = first(e);
                                       return std::vector<std::string>{pointText(p), pointText({p.x + 1.0, p.y, 0.0}), "Yes"};
                                   }),
                         EditReach::Reshapes});
        edits.push_back({{"its last grip dragged by 0.05, 0.05 m of " + key, view, key,
                          [key](ProgramSession& s) {
                              cad::Entity& e = selectStored(s, key);
                              const std::vector<cad::Point> grips = cad::gripPoints(e);
                              const double step = 0.05 * s.design()->drawing_scale;
                              dragGrip(s, e, grips.size() - 1, {grips.back().x + step, grips.back().y + step, 0.0});
                          }},
                         EditReach::Reshapes});
        std::vector<std::pair<std::string, std::string>> rows{
            {m.messageLayer, "0"},         {m.messageLayer, otherViewsLayer(h.entity->layer())},
            {m.messageExtrusion, "0.6,0"}, {m.messageThickness, "2"},
            {m.messagePenColor, "1"},      {m.messageVisible, "Invisible"},
        };
        if (outline) {
            rows.emplace_back(m.messageSplineFlag, "Cubic Spline");
            // The flag is set to the opposite of what the outline has, so the row really changes
            // something.
            rows.emplace_back(m.messageClosedFlag, outline->closed() ? m.messageFalse : m.messageTrue);
            // every edge but a closed outline's last, on its middle and half a pixel off it
            const int edges = static_cast<int>(outline->vertices.size()) - 1;
            // Five vertices give edges 0 to 3 and so eight edits; an outline without vertices
            // gives -1 and none.
            for (int edge = 0; edge < edges; ++edge)
                for (const double pixels : {0.0, 0.5})
                    edits.push_back({{"INSERTVERTEX " + std::string(pixels > 0.0 ? "half a pixel off" : "on") +
                                          " the middle of edge " + std::to_string(edge) + " of " + key,
                                      view, key, [=](ProgramSession& s) { insertVertexBeside(s, key, edge, pixels); }},
                                     EditReach::Nothing});
        }
        for (const auto& [row, text] : rows) edits.push_back({paneEdit(key, view, row, text), EditReach::Nothing});
    }
    return edits;
}

std::vector<CommandEdit> explorerEdits(const std::filesystem::path& file) {
    cad::Document doc;
    doc.open(file.string());
    const UserMessages& m = Msg();
    using Action = std::function<void(FrmDrawingExplorer&)>;
    // Returns a closure that owns its name and text, so that it outlives this call and can be
    // copied into several edits.
    const auto row = [](std::string name, std::string text) -> Action {
        return [=](FrmDrawingExplorer& e) { e.UpdateEntities(name, text); };
    };
    const std::vector<std::pair<std::string, Action>> actions{
        {"made current", [](FrmDrawingExplorer& e) { e.MenuSetAsActive_Click(); }},
        {"unlocked", row(m.messageLocked, m.messageFalse)},
        {"locked", row(m.messageLocked, m.messageTrue)},
        {"frozen", row(m.messageFrozen, m.messageTrue)},
        {"thawed", row(m.messageFrozen, m.messageFalse)},
        {"coloured 3", row(m.messageColor, "3")},
        {"renamed", [](FrmDrawingExplorer& e) {
             // The explorer may refuse the rename by setting cancel; the new name is then not
             // handed over, as when a user's edit does not begin.
             bool cancel = false;
             e.TreeView_BeforeLabelEdit(cancel);
             if (cancel) return;
             // The suffix keeps the front of the name: "TOP-CABIN" becomes "TOP-CABIN-R", still a
             // layer of the top view by its prefix.
             QString renamed = e.TreeView->currentItem()->text(0) + "-R";
             e.TreeView_AfterLabelEdit(cancel, renamed);
         }},
        {"deleted", [](FrmDrawingExplorer& e) { e.MenuDelete_Click(); }},
    };
    std::vector<CommandEdit> edits;
    for (const cad::Layer& layer : doc.layers().items()) {
        const std::string view = viewShowing(layer.name);
        if (view.empty()) continue;
        for (const auto& [what, action] : actions)
            edits.push_back({"the explorer's layer " + layer.name + " " + what + ", then a line", view, {},
                             [name = layer.name, action](ProgramSession& s) {
                                 // The name was copied into the closure, since layer belongs to
                                 // doc, which ends with this call. The line that follows is drawn
                                 // on whatever layer is current after the action.
                                 onExplorersLayer(s, name, action);
                                 drawALineThroughTheViews(s);
                             }});
    }
    return edits;
}

namespace {

/// The boxes that hold an angle, in degrees as the dialogs show them.
bool holdsAngle(const std::string& box) {
    for (const char* name : {"Incidence", "Twist", "Sweep", "Dihedral", "PitchAngle"})
        if (box == name) return true;
    return false;
}

/// The text after `after` in message, up to the next blank: a number as the message shows it.
std::string wordAfter(const std::string& message, const std::string& after) {
    const std::size_t at = message.find(after);
    if (at == std::string::npos) return {};
    const std::size_t from = at + after.size();
    // In "from 0.5 to 12;" the text after " from " is 0.5 and after " to " is 12. When no blank or
    // semicolon follows, the count is huge and substr stops at the end.
    return message.substr(from, message.find_first_of(" ;", from) - from);
}

/// What the user types for one kind of value, from what the box shows; empty when none.
using ValueOf = std::function<std::string(ProgramSession&, QLineEdit& box, QPushButton& ok)>;

/// A number out of every range, refused at OK: its message tells the box's range.
std::string rangeEnd(ProgramSession& s, QLineEdit& box, QPushButton& ok, const char* end) {
    // Kept so that the box can be given its own value back after the trial.
    const std::string shown = box.text().toStdString();
    const TypedOutcome refused = typeAndClick(s, box, "1e30", ok);
    box.setText(QString::fromStdString(shown));
    // A window still open means the value was refused and the message can be read. If it was taken
    // there is no range to learn, and the empty text tells the caller to type nothing.
    return refused.windowOpen ? wordAfter(refused.message, end) : std::string();
}

}  // namespace

std::vector<DialogEdit> dialogEdits(ProgramSession& s) {
    std::vector<std::pair<std::string, ValueOf>> values{
        {"a tenth more than shown",
         [](ProgramSession&, QLineEdit& box, QPushButton&) {
             const std::string shown = box.text().toStdString();
             char* end = nullptr;
             const double v = std::strtod(shown.c_str(), &end);
             // strtod leaves end at the start when the text begins with no number; such a box gets
             // no edit of this kind.
             if (end == shown.c_str()) return std::string();
             std::ostringstream text;
             text.precision(12);
             // A tenth of zero would change nothing, so 0 becomes 0.1. With twelve digits 3 gives
             // "3.3" and not 3.3000000000000003.
             text << (v == 0.0 ? 0.1 : 1.1 * v);
             return text.str();
         }},
        {"the low end of its range", [](ProgramSession& s, QLineEdit& box, QPushButton& ok) { return rangeEnd(s, box, ok, " from "); }},
        {"the high end of its range", [](ProgramSession& s, QLineEdit& box, QPushButton& ok) { return rangeEnd(s, box, ok, " to "); }},
    };
    const std::vector<std::pair<std::string, ValueOf>> angles{
        {"46 degrees", [](ProgramSession&, QLineEdit&, QPushButton&) { return std::string("46"); }},
        {"-46 degrees", [](ProgramSession&, QLineEdit&, QPushButton&) { return std::string("-46"); }},
    };
    std::vector<DialogEdit> edits;
    const std::vector<Dialog> dialogs = componentDialogs(*s.design());
    for (std::size_t d = 0; d < dialogs.size(); ++d)
        for (const char* boxName : dialogs[d].boxes) {
            // A fresh copy for each box, so the angles added for one do not carry over to the
            // next.
            std::vector<std::pair<std::string, ValueOf>> kinds = values;
            if (holdsAngle(boxName)) kinds.insert(kinds.end(), angles.begin(), angles.end());
            for (const auto& [kind, valueOf] : kinds) {
                const std::string box = boxName;
                edits.push_back({std::string(dialogs[d].name) + ": " + box + " at " + kind, [d, box, valueOf](ProgramSession& s) {
                                     // The dialogs are listed again from the design open when the
                                     // edit runs. The index must still mean the same dialog; at
                                     // throws if the list has become shorter.
                                     const Dialog dialog = componentDialogs(*s.design()).at(d);
                                     bool taken = false;
                                     s.dialog([&](QWidget& w) {
                                         if (dialog.prepare) dialog.prepare(w);
                                         auto* entry = w.findChild<QLineEdit*>(QString::fromStdString(box));
                                         auto* ok = w.findChild<QPushButton*>("OK");
                                         // Before the test of visibility: a box on a page not in
                                         // front would count as hidden and be passed over.
                                         if (entry) showPageOf(*entry);
                                         const bool shown = entry && ok && entry->isEnabled() && entry->isVisibleTo(&w);
                                         // Worked out with the dialog open, since the ends of the
                                         // range come from pressing its OK. An empty value means
                                         // there is nothing to type, and taken stays false.
                                         const std::string value = shown ? valueOf(s, *entry, *ok) : std::string();
                                         // OK closes the window only when it accepts the value, so
                                         // a closed window counts as taken.
                                         if (!value.empty()) taken = !typeAndClick(s, *entry, value, *ok).windowOpen;
                                         // After a refusal, or when nothing was typed, the dialog
                                         // is still up; it has to be cancelled or the step would
                                         // not come to its end.
                                         if (w.isVisible()) w.findChild<QPushButton*>("Cancel")->click();
                                     });
                                     if (dialog.adds) s.type("0,0");   // where the new component goes
                                     s.act(dialog.name + std::string(" dialog"), dialog.open);
                                     return taken;
                                 }});
            }
        }
    return edits;
}

}  // namespace session

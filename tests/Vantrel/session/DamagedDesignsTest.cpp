// Damaged designs opened in the real program: a stored handle that cannot be its component's,
// and a version that names a layout the parameters do not have, are refused with the
// component named; the design that was open, and the damaged file, stay as they were. The
// same design undamaged opens and saves with every entity it had and nothing more.

#include "ProgramSession.h"
#include "SessionScripts.h"

#include "FileContents.h"
#include "TempFolder.h"
#include "core/files/Paths.h"
#include "cad/model/Document.h"
#include "cad/model/Entity.h"
#include "cad/model/Geometry.h"
#include "document/DesignCheck.h"
#include "document/XData.h"
#include "document/drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using session::ProgramSession;
using session::openDrawing;
using session::runSession;
using ui::Answer;

namespace {

const std::filesystem::path kCases = std::filesystem::path(SESSION_FILES) / "damaged";

/// How many model-space entities of each kind each layer of the drawing in file holds, as
/// "layer kind". A save draws the current view anew, so handles are not compared.
std::map<std::string, int> entitiesOf(const std::filesystem::path& file) {
    cad::Document doc;
    doc.open(file.string());
    std::map<std::string, int> entities;
    for (const cad::Entity* e : doc.modelSpace().entities())
        ++entities[e->layer() + " " + std::to_string(static_cast<int>(e->kind()))];
    return entities;
}

/// The undamaged design with its main wing's top outline stored as handleOf(drawing), the
/// parameter block's checksum made anew as the program makes it: only the handle is damaged.
std::filesystem::path withWingOutline(const std::filesystem::path& folder, const std::string& name,
                                      const std::function<std::string(cad::Document&)>& handleOf) {
    cad::Document doc;
    doc.open((kCases / "undamaged-design.dxf").string());
    XData x;
    EXPECT_TRUE(x.loadVTLParameters(doc));
    x.setParam("Wing1.topOutline", handleOf(doc));
    EXPECT_TRUE(x.saveVTLParameters(doc));
    const std::filesystem::path file = folder / name;
    EXPECT_TRUE(doc.saveAs(file.string()));
    return file;
}

/// OPEN of the undamaged design, SAVEAS, and what the saved file holds against the original.
void expectSavedWhole(ProgramSession& s, const std::filesystem::path& original) {
    const std::filesystem::path saved = s.folder() / "saved.dxf";
    s.chooseFile(saved).run("SAVEAS");
    std::map<std::string, int> before = entitiesOf(original), after = entitiesOf(saved);
    for (const auto& [layerAndKind, n] : before) EXPECT_EQ(after[layerAndKind], n) << "lost: " << layerAndKind;
    for (const auto& [layerAndKind, n] : after) EXPECT_EQ(before[layerAndKind], n) << "stray: " << layerAndKind;
}

}  // namespace

TEST(DamagedDesignSessions, TheUndamagedDesignSavesEveryEntityItHadAndNoMore) {
    runSession("OPEN and SAVEAS of the undamaged design", [](ProgramSession& s) {
        openDrawing(s, kCases / "undamaged-design.dxf");
        ASSERT_TRUE(s.design());
        EXPECT_EQ(s.design()->wings.size(), 3u);
        expectSavedWhole(s, kCases / "undamaged-design.dxf");
    });
}

// Taken as its own, the wing would redraw another component's entity and the save would
// delete it; taken as lost, the wing would draw itself anew beside its old outline.
TEST(DamagedDesignSessions, AWingOutlineHandleThatCannotBeTheWingsIsRefusedNamingIt) {
    const struct {
        const char* what;
        std::function<std::filesystem::path(const std::filesystem::path& folder)> file;
        const char* message;   // after "The drawing of "
    } cases[] = {
        {"the fuselage's side outline", [](auto&) { return kCases / "wing-outline-names-fuselage-side.dxf"; },
         "lifting surface 1 is damaged: its handle \"AE\" under \"Wing1.topOutline\" names an entity of the fuselage."},
        {"the cg marker's line", [](auto&) { return kCases / "wing-outline-names-cg-marker.dxf"; },
         "lifting surface 1 is damaged: its handle \"131\" under \"Wing1.topOutline\" names an entity of the fuselage."},
        {"the horizontal tail's outline",
         [](auto& folder) { return withWingOutline(folder, "tail.dxf", [](auto&) { return std::string("155"); }); },
         "lifting surface 2 is damaged: its handle \"155\" under \"Wing2.topOutline\" names an entity of lifting surface 1."},
        {"the wing's layer record",
         [](auto& folder) {
             return withWingOutline(folder, "layer.dxf", [](cad::Document& doc) {
                 return doc.layers().find("TOP-AFTWING")->handle.text();
             });
         },
         "lifting surface 1 is damaged: its handle \"50\" under \"Wing1.topOutline\" names a table record."},
        {"a handle the drawing never gave out",
         [](auto& folder) { return withWingOutline(folder, "never.dxf", [](auto&) { return std::string("FFFFF"); }); },
         "lifting surface 1 is damaged: its handle \"FFFFF\" under \"Wing1.topOutline\" names no entity."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        runSession(c.what, [&](ProgramSession& s) {
            const std::filesystem::path damaged = c.file(s.folder());
            const std::string bytes = testing_support::readFile(damaged);
            openDrawing(s, kCases / "undamaged-design.dxf");
            const drawing* design = s.design();
            const session::Snapshot before = s.snapshot();

            const std::size_t boxes = s.boxes().size();
            openDrawing(s, damaged);
            ASSERT_EQ(s.boxes().size(), boxes + 1);
            EXPECT_EQ(s.boxes().back().title, "Vantrel File Open Error");
            EXPECT_NE(s.boxes().back().text.find(std::string("The drawing of ") + c.message), std::string::npos)
                << s.boxes().back().text;
            EXPECT_EQ(s.design(), design);
            EXPECT_EQ(s.snapshot(), before) << s.snapshot().differenceFrom(before);
            EXPECT_EQ(testing_support::readFile(damaged), bytes);

            // The design that stayed open saves whole.
            expectSavedWhole(s, kCases / "undamaged-design.dxf");
        });
    }
}

namespace {

/// A key of the undamaged design that stores the handle of one of its component's entities.
struct HandleKey {
    std::string key;
    std::string component;   // the component that reads it, as its messages name it ("Lifting surface 1")
    std::string handle;
    cad::EntityKind kind;
};

/// The component that reads the keys under a prefix ("Wing2.", "CS6.", "Fuselage."); a control
/// surface is read by the surface that links it.
std::string readerOf(const XData& x, const std::string& prefix) {
    const auto numbered = [&](const char* word, const char* name) -> std::optional<std::string> {
        if (!prefix.starts_with(word)) return std::nullopt;
        return name + (" " + prefix.substr(std::strlen(word), prefix.size() - std::strlen(word) - 1));
    };
    if (prefix.starts_with("CS")) {
        const std::string number = prefix.substr(2, prefix.size() - 3);
        for (const std::string& entry : x.entries()) {
            const std::string name = entry.substr(0, entry.find(" = "));
            if (name.ends_with("ControlSurface") && x.getParam(name) == number)
                return readerOf(x, name.substr(0, name.find('.') + 1));
        }
    }
    for (const auto& [word, name] : {std::pair{"Engine", "Engine"}, {"Prop", "Propeller"}, {"Wing", "Lifting surface"},
                                     {"FuelTank", "Fuel tank"}, {"Equipment", "Equipment item"}})
        if (auto named = numbered(word, name)) return *named;
    if (prefix == "Fuselage.") return "The fuselage";
    if (prefix == "Cabin.") return "The cabin";
    if (prefix == "LandingGear.") return "The landing gear";
    return prefix;
}

/// Every key of the undamaged design whose value is the handle of an entity of the model space.
std::vector<HandleKey> handleKeys() {
    cad::Document doc;
    doc.open((kCases / "undamaged-design.dxf").string());
    XData x;
    EXPECT_TRUE(x.loadVTLParameters(doc));
    std::vector<HandleKey> keys;
    for (const std::string& entry : x.entries()) {
        const std::string name = entry.substr(0, entry.find(" = "));
        const std::string value = x.getParam(name);
        // numbers are stored with a sign position (" =  9"): one that reads as a handle is none
        const cad::Entity* e = value.empty() || entry.find(" =  ") != std::string::npos ? nullptr : doc.findEntity(value);
        if (!e) continue;
        keys.push_back({name, readerOf(x, name.substr(0, name.find('.') + 1)), value, e->kind()});
    }
    return keys;
}

/// The undamaged design with value stored under key, the checksum made anew.
std::filesystem::path withValue(const std::filesystem::path& folder, const std::string& key, const std::string& value) {
    cad::Document doc;
    doc.open((kCases / "undamaged-design.dxf").string());
    XData x;
    EXPECT_TRUE(x.loadVTLParameters(doc));
    x.setParam(key, value);
    EXPECT_TRUE(x.saveVTLParameters(doc));
    const std::filesystem::path file = folder / "damaged.dxf";
    std::filesystem::remove(file);
    EXPECT_TRUE(doc.saveAs(file.string()));
    return file;
}

}  // namespace

// Every stored handle of every component, made to name what cannot be its own: another
// component's entity, another entity of its own, a table record or a handle never given
// out. Opened silently, the save would give one entity two roles or leave a copy behind;
// each is refused naming the component and the key, and the open design stays as it was.
TEST(DamagedDesignSessions, EveryStoredHandleThatCannotBeItsOwnIsRefusedNamingTheKey) {
    runSession("handles naming what cannot be their component's", [&](ProgramSession& s) {
        const std::vector<HandleKey> keys = handleKeys();   // the program has installed the file format
        ASSERT_GE(keys.size(), 45u);
        openDrawing(s, kCases / "undamaged-design.dxf");
        const session::Snapshot before = s.snapshot();
        std::string layerHandle;
        {
            cad::Document doc;
            doc.open((kCases / "undamaged-design.dxf").string());
            layerHandle = doc.layers().find("TOP-AFTWING")->handle.text();
        }
        for (const HandleKey& k : keys) {
            const HandleKey* other = nullptr;   // another component's entity, of the same kind where there is one
            const HandleKey* own = nullptr;     // another entity of its own component
            for (const HandleKey& c : keys) {
                if (c.component == k.component) {
                    if (!own && c.key != k.key && c.kind == k.kind) own = &c;
                } else if (!other || (other->kind != k.kind && c.kind == k.kind)) {
                    other = &c;
                }
            }
            struct Damage {
                const char* what;
                std::string value;
                std::vector<std::string> named;   // the message holds each
            };
            std::vector<Damage> damages{{"a table record", layerHandle, {"under \"" + k.key + "\" names a table record"}},
                                        {"a handle never given out", "FFFFF", {"under \"" + k.key + "\" names no entity"}}};
            if (other) damages.push_back({"another component's entity", other->handle, {"\"" + other->handle + "\""}});
            if (own) damages.push_back({"its own other entity", own->handle, {"\"" + own->key + "\"", "\"" + k.key + "\""}});
            for (const Damage& d : damages) {
                SCOPED_TRACE(k.key + " naming " + d.what);
                const std::filesystem::path damaged = withValue(s.folder(), k.key, d.value);
                const std::size_t boxes = s.boxes().size();
                openDrawing(s, damaged);
                ASSERT_EQ(s.boxes().size(), boxes + 1) << s.boxes().back().text;
                const std::string& text = s.boxes().back().text;
                EXPECT_EQ(s.boxes().back().title, "Vantrel File Open Error");
                EXPECT_NE(text.find(" is damaged: its "), std::string::npos) << text;
                for (const std::string& part : d.named) EXPECT_NE(text.find(part), std::string::npos) << text;
                EXPECT_EQ(s.snapshot(), before) << s.snapshot().differenceFrom(before);
            }
        }
    });
}

// Every stored handle left empty: the component draws that entity again and says so, and
// the entity the empty key no longer names goes; saved and opened again, the design has
// every entity it had once, and opens without a word.
TEST(DamagedDesignSessions, EveryEmptyHandleIsDrawnAgainSayingSoWithoutAStrayCopy) {
    runSession("handles left empty", [&](ProgramSession& s) {
        const std::vector<HandleKey> keys = handleKeys();   // the program has installed the file format
        ASSERT_GE(keys.size(), 45u);
        for (const HandleKey& k : keys) {
            SCOPED_TRACE(k.key + " empty");
            const std::filesystem::path damaged = withValue(s.folder(), k.key, "");
            std::size_t boxes = s.boxes().size();
            openDrawing(s, damaged);
            ASSERT_TRUE(s.design());
            std::vector<std::string> told;
            for (std::size_t i = boxes; i < s.boxes().size(); ++i) told.push_back(s.boxes()[i].text);
            ASSERT_EQ(told.size(), 1u) << (told.empty() ? "no box" : told.back());
            EXPECT_EQ(told[0], k.component + " of this design had lost its drawing in a view; it was drawn again.");
            expectSavedWhole(s, kCases / "undamaged-design.dxf");

            boxes = s.boxes().size();
            openDrawing(s, s.folder() / "saved.dxf");
            ASSERT_TRUE(s.design());
            EXPECT_EQ(s.boxes().size(), boxes) << s.boxes().back().text;
        }
    });
}

namespace {

/// The undamaged design with the user's own drawing on the layer of key's entity: a copy of
/// that entity moved aside and a line. whole is that drawing; damaged the same with key empty.
struct OwnEntity {
    std::string layer;
    cad::EntityKind kind;
    cad::Bounds place;
};
struct UserDrawing {
    std::filesystem::path whole, damaged;
    std::vector<OwnEntity> own;
};

UserDrawing withUserDrawingBeside(const std::filesystem::path& folder, const std::string& key) {
    cad::Document doc;
    doc.open((kCases / "undamaged-design.dxf").string());
    XData x;
    EXPECT_TRUE(x.loadVTLParameters(doc));
    const cad::Entity* component = doc.findEntity(x.getParam(key));
    EXPECT_TRUE(component) << key;
    if (!component) return {};
    cad::Entity& copy = doc.addCopy(*component);
    if (!copy.xdata().empty()) copy.changeXData().removeAll();
    const cad::Bounds b = component->bounds();
    copy.transform(cad::Matrix().translate(0.0, 1.5 * (b.max.y - b.min.y) + 1.0, 0.0));
    cad::CommonData common;
    common.layer = component->layer();
    const cad::Entity& line = doc.add(cad::EntityValue{common, cad::LineData{b.min, b.max}, {}});
    UserDrawing drawing{folder / "whole.dxf", folder / "damaged.dxf", {}};
    for (const cad::Entity* e : {static_cast<const cad::Entity*>(&copy), &line})
        drawing.own.push_back({e->layer(), e->kind(), e->bounds()});
    for (const auto& file : {drawing.whole, drawing.damaged}) std::filesystem::remove(file);
    EXPECT_TRUE(doc.saveAs(drawing.whole.string()));
    x.setParam(key, "");
    EXPECT_TRUE(x.saveVTLParameters(doc));
    EXPECT_TRUE(doc.saveAs(drawing.damaged.string()));
    return drawing;
}

/// Whether the document holds an entity of own's kind and layer in own's place.
bool holdsInPlace(const cad::Document& doc, const OwnEntity& own) {
    const auto near = [](const cad::Point& a, const cad::Point& b) {
        return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9 && std::abs(a.z - b.z) < 1e-9;
    };
    for (const cad::Entity* e : doc.modelSpace().entities())
        if (e->layer() == own.layer && e->kind() == own.kind && near(e->bounds().min, own.place.min) &&
            near(e->bounds().max, own.place.max))
            return true;
    return false;
}

}  // namespace

// A component drawn again over an empty handle removes the copy it left behind, and nothing
// else: a copy of its outline the user drew aside on its layer, and a line there, stay; the
// save holds every entity of the design once, and the user's drawing.
TEST(DamagedDesignSessions, AComponentDrawnAgainKeepsTheUsersOwnDrawingOnItsLayer) {
    runSession("a user's drawing beside a component drawn again", [](ProgramSession& s) {
        for (const char* key : {"Wing1.topOutline", "Fuselage.sideUpperOutline", "Engine1.sideOutline",
                                "LandingGear.mainFrontView"}) {
            SCOPED_TRACE(key);
            const UserDrawing user = withUserDrawingBeside(s.folder(), key);
            ASSERT_FALSE(user.own.empty());
            const std::size_t boxes = s.boxes().size();
            openDrawing(s, user.damaged);
            ASSERT_TRUE(s.design());
            ASSERT_EQ(s.boxes().size(), boxes + 1);
            EXPECT_NE(s.boxes().back().text.find("it was drawn again"), std::string::npos) << s.boxes().back().text;
            for (const OwnEntity& own : user.own)
                EXPECT_TRUE(holdsInPlace(s.document(), own)) << "lost on " << own.layer;
            expectSavedWhole(s, user.whole);
        }
    });
}

// A damaged link from a surface to its flap: read as "no control surface", the flap would
// leave the design at the next save and its outline stay behind without an owner. Each is
// refused naming the link or the flap it no longer reaches (a link no count can hold is
// refused by the design's check of its stored keys, naming the key and the value).
TEST(DamagedDesignSessions, ADamagedControlSurfaceLinkIsRefusedNamingIt) {
    const struct {
        const char* value;
        const char* named;
    } cases[] = {
        {"0", "The drawing of control surface 4 is damaged: no lifting surface links it"},
        {"-5", "Wing1.inboardControlSurface"},
        {"abc", "Wing1.inboardControlSurface"},
        {"2147483648", "Wing1.inboardControlSurface"},
        {"1e308", "Wing1.inboardControlSurface"},
        {"3", "its key \"Wing1.outboardControlSurface\" links control surface 3, which \"Wing1.inboardControlSurface\" links too"},
    };
    runSession("damaged flap links", [&](ProgramSession& s) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string("Wing1.inboardControlSurface = ") + c.value);
            const std::filesystem::path damaged = withValue(s.folder(), "Wing1.inboardControlSurface", c.value);
            const std::size_t boxes = s.boxes().size();
            openDrawing(s, damaged);
            EXPECT_FALSE(s.design());
            ASSERT_EQ(s.boxes().size(), boxes + 1);
            EXPECT_EQ(s.boxes().back().title, "Vantrel File Open Error");
            EXPECT_NE(s.boxes().back().text.find(c.named), std::string::npos) << s.boxes().back().text;
        }
    });
}

// A current design whose version field reads an older one: read by the older layout it
// would open with every surface at span 0 after a box per missing airfoil, and a save would
// keep it so. It is refused naming the surface and the key its version needs.
TEST(DamagedDesignSessions, ADesignLackingTheKeysItsVersionNeedsIsRefusedNamingTheKey) {
    runSession("OPEN of a design whose version reads 20020601", [](ProgramSession& s) {
        const std::filesystem::path damaged = kCases / "file-version-2002.dxf";
        const std::size_t boxes = s.boxes().size();
        openDrawing(s, damaged);
        EXPECT_FALSE(s.design());
        ASSERT_EQ(s.boxes().size(), boxes + 1);   // and none for airfoils looked up with no name
        EXPECT_EQ(s.boxes().back().title, "Vantrel File Open Error");
        EXPECT_NE(s.boxes().back().text.find("The drawing of lifting surface 1 is damaged: its parameters lack the key "
                                         "\"Wing1.semiSpan\", which its file version 20020601 needs."),
                  std::string::npos)
            << s.boxes().back().text;
        EXPECT_EQ(s.document().modelSpace().count(), 0);
    });
}

// The fuselage's top outline as another program may store it. An old-style polyline, 2-D or
// 3-D, is taken as the outline it is, mirrored and saved whole; an arc on one of its segments
// is straightened, as the design reads straight stations, so that the save shows what the design
// holds. Outside the model space, or on a layer no view shows as a component's, it would be saved
// without its mirrored half: it is refused naming the fuselage and the key.
TEST(DamagedDesignSessions, AnOutlineInAFormOtherProgramsWriteIsTakenWholeOrRefused) {
    const struct {
        const char* what;
        std::function<void(cad::Document&, XData&, cad::Entity&)> damage;
        const char* refusal;   // nullptr: taken whole
    } cases[] = {
        {"an old-style 2-D polyline", [](auto&, auto&, cad::Entity& e) { e.change<cad::PolylineData>().fileForm = 2; },
         nullptr},
        {"an old-style 3-D polyline", [](auto&, auto&, cad::Entity& e) { e.change<cad::PolylineData>().fileForm = 3; },
         nullptr},
        {"an arc on its second segment",
         [](auto&, auto&, cad::Entity& e) {
             cad::PolylineData& p = e.change<cad::PolylineData>();
             p.bulges.assign(p.vertices.size(), 0.0);
             p.bulges[1] = 0.4;
         },
         nullptr},
        {"in paper space",
         [](cad::Document& doc, XData& x, cad::Entity& e) {
             x.setParam("Fuselage.topOutline", doc.addCopy(e, &doc.paperSpace()).handleText());
             doc.deleteEntity(e);
         },
         "names an entity outside the model space"},
        {"on layer 0", [](auto&, auto&, cad::Entity& e) { e.setLayer("0"); },
         "names an entity on the layer \"0\", which no view draws as a component's"},
    };
    runSession("the fuselage's top outline in other forms", [&](ProgramSession& s) {
        XData undamaged;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            cad::Document doc;
            doc.open((kCases / "undamaged-design.dxf").string());
            XData x;
            ASSERT_TRUE(x.loadVTLParameters(doc));
            undamaged = x;
            c.damage(doc, x, *doc.findEntity(x.getParam("Fuselage.topOutline")));
            ASSERT_TRUE(x.saveVTLParameters(doc));
            const std::filesystem::path file = s.folder() / "formed.dxf";
            std::filesystem::remove(file);
            ASSERT_TRUE(doc.saveAs(file.string()));

            const std::size_t boxes = s.boxes().size();
            openDrawing(s, file);
            if (c.refusal) {
                ASSERT_EQ(s.boxes().size(), boxes + 1);
                const std::string& said = s.boxes().back().text;
                EXPECT_NE(said.find("The drawing of the fuselage is damaged: its handle \""), std::string::npos) << said;
                EXPECT_NE(said.find("under \"Fuselage.topOutline\" " + std::string(c.refusal)), std::string::npos) << said;
                EXPECT_NE(s.document().fileName(), file.string());
                continue;
            }
            ASSERT_EQ(s.document().fileName(), file.string());
            EXPECT_EQ(s.boxes().size(), boxes) << s.boxes().back().text;
            const auto change = findDesignChange(undamaged, s.design()->storedForm());
            EXPECT_FALSE(change) << change->entry << ", " << change->reason;
            s.run("SIDEVIEW");   // the save reads back another view than the outline's
            expectSavedWhole(s, kCases / "undamaged-design.dxf");
            cad::Document saved;
            saved.open((s.folder() / "saved.dxf").string());
            XData stored;
            ASSERT_TRUE(stored.loadVTLParameters(saved));
            const cad::Entity* outline = saved.findEntity(stored.getParam("Fuselage.topOutline"));
            ASSERT_TRUE(outline);
            for (const double bulge : outline->data<cad::PolylineData>().bulges) EXPECT_EQ(bulge, 0.0);
        }
    });
}

namespace {

/// The undamaged design's file with the fuselage's top outline written anew by hand as an
/// old-style polyline of the oldest form (POLYLINE, VERTEX and SEQEND, without subclass markers
/// or handles of its vertices), under the same handle and with the same marks.
std::filesystem::path withHandWrittenOldStyleOutline(const std::filesystem::path& out) {
    const std::string bytes = testing_support::readFile(kCases / "undamaged-design.dxf");
    std::smatch handle;
    EXPECT_TRUE(std::regex_search(bytes, handle, std::regex("Fuselage\\.topOutline = ([0-9A-F]+)")));
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::size_t start = 0;
    while (start + 3 < lines.size() &&
           !(lines[start] == "0" && lines[start + 1] == "LWPOLYLINE" && lines[start + 3] == handle[1].str()))
        start += 2;
    std::size_t end = start + 2;
    while (end < lines.size() && lines[end] != "0") end += 2;
    EXPECT_LT(end, lines.size()) << "no light polyline of handle " << handle[1];
    std::string layer, xdata;
    std::vector<std::string> vertices;
    for (std::size_t i = start + 2; i + 1 < end; i += 2) {
        const std::string& code = lines[i];
        const std::string& value = lines[i + 1];
        if (code == "8") layer = value;
        else if (code == "10") vertices.push_back("0\nVERTEX\n8\n" + layer + "\n10\n" + value);
        else if (code == "20") vertices.back() += "\n20\n" + value + "\n30\n0.0\n70\n0";
        else if (std::stoi(code) >= 1000) xdata += code + "\n" + value + "\n";
    }
    std::string polyline = "0\nPOLYLINE\n5\n" + handle[1].str() + "\n8\n" + layer + "\n66\n1\n10\n0.0\n20\n0.0\n30\n0.0\n70\n0\n" + xdata;
    for (const std::string& vertex : vertices) polyline += vertex + "\n";
    polyline += "0\nSEQEND\n8\n" + layer + "\n";
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == start) text += polyline;
        if (i < start || i >= end) text += lines[i] + "\n";
    }
    testing_support::writeFile(out, text);
    return out;
}

}  // namespace

// A fuselage top outline another program wrote by hand as an old-style polyline of the oldest
// form opens as the outline it is: every view keeps its mirrored half, the save holds both
// halves, and it reopens as the same design without a word.
TEST(DamagedDesignSessions, AHandWrittenOldStyleTopOutlineKeepsItsMirroredHalfThroughViewsAndASave) {
    runSession("a hand-written old-style top outline", [](ProgramSession& s) {
        const std::filesystem::path file = withHandWrittenOldStyleOutline(s.folder() / "old-style.dxf");
        const XData undamaged = [] {
            cad::Document doc;
            doc.open((kCases / "undamaged-design.dxf").string());
            XData x;
            x.loadVTLParameters(doc);
            return x;
        }();
        const std::size_t boxes = s.boxes().size();
        openDrawing(s, file);
        ASSERT_EQ(s.document().fileName(), file.string());
        EXPECT_EQ(s.boxes().size(), boxes) << s.boxes().back().text;
        const cad::Entity* outline = s.document().findEntity(undamaged.getParam("Fuselage.topOutline"));
        ASSERT_TRUE(outline);
        EXPECT_EQ(outline->data<cad::PolylineData>().fileForm, 2);   // truly read as the old-style form
        for (const char* view : {"TOPVIEW", "FRONTVIEW", "SIDEVIEW", "TOPVIEW"}) s.run(view);
        expectSavedWhole(s, kCases / "undamaged-design.dxf");
        openDrawing(s, s.folder() / "saved.dxf");
        EXPECT_EQ(s.boxes().size(), boxes) << s.boxes().back().text;
        const auto change = findDesignChange(undamaged, s.design()->storedForm());
        EXPECT_FALSE(change) << change->entry << ", " << change->reason;
    });
}

namespace {

/// The file's text with each match of pattern replaced, as a hand edit makes it.
void editText(const std::filesystem::path& file, const char* pattern, const char* replacement) {
    const std::string bytes = testing_support::readFile(file);
    const std::string edited = std::regex_replace(bytes, std::regex(pattern), replacement);
    ASSERT_NE(edited, bytes) << pattern;
    testing_support::writeFile(file, edited);
}

}  // namespace

// The checksum stands last and checks the entries before it: a block that lacks it, or holds a
// wrong one, opens with every entry it has after the warning that the file appears damaged. A
// block that lost its last carrier lost entries with its checksum and is refused.
TEST(DamagedDesignSessions, AMissingOrWrongChecksumWarnsAndOpensABlockCutShortIsRefused) {
    constexpr const char* kChecksum = R"(ParameterCheckSum = [ -]?[0-9]+\^M)";
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> damage;
        bool opens;
    } cases[] = {
        {"the checksum entry deleted", [&](const auto& file) { editText(file, kChecksum, ""); }, true},
        {"a wrong checksum", [&](const auto& file) { editText(file, kChecksum, "ParameterCheckSum =  17^M"); }, true},
        {"the last carrier gone",
         [](const auto& file) {
             cad::Document doc;
             doc.open(file.string());
             cad::Block* block = doc.findBlock(XData::blockName);
             ASSERT_GE(block->count(), 2);
             block->remove(*block->entityAt(block->count() - 1));
             ASSERT_TRUE(doc.saveAs(file.string()));
         },
         false},
    };
    runSession("checksums missing, wrong and cut off", [&](ProgramSession& s) {
        cad::Document original;
        original.open((kCases / "undamaged-design.dxf").string());
        XData undamaged;
        ASSERT_TRUE(undamaged.loadVTLParameters(original));
        int number = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const std::filesystem::path file = s.folder() / ("checked-" + std::to_string(++number) + ".dxf");
            std::filesystem::copy_file(kCases / "undamaged-design.dxf", file);
            c.damage(file);
            const std::size_t boxes = s.boxes().size();
            openDrawing(s, file);
            ASSERT_EQ(s.boxes().size(), boxes + 1);
            const ui::MessageBoxRequest& box = s.boxes().back();
            if (!c.opens) {
                EXPECT_EQ(box.title, "Vantrel File Open Error");
                EXPECT_NE(box.text.find("The design's parameters end early"), std::string::npos) << box.text;
                EXPECT_NE(s.document().fileName(), file.string());
                continue;
            }
            EXPECT_EQ(box.title, "Vantrel Warning");
            EXPECT_EQ(box.text, "Warning: file appears to have been damaged.  Please contact technical support for help.");
            ASSERT_EQ(s.document().fileName(), file.string());
            const auto change = findDesignChange(undamaged, s.design()->storedForm());
            EXPECT_FALSE(change) << change->entry << ", " << change->reason;
        }
    });
}

// An airfoil data file beside the program whose thickness is no number, or no fraction of the
// chord, leaves its sections without data: a design that needs one cannot open, and the box names
// the data file and what is wrong in it, and does not call the drawing damaged.
TEST(DamagedDesigns, ADamagedAirfoilDataFileIsNamedNotTheDrawing) {
    for (const char* thickness : {"nan", "inf", "1e308"}) {
        SCOPED_TRACE(thickness);
        testing_support::TempFolder airfoils;
        for (const auto& entry : std::filesystem::directory_iterator(Paths::getFullPath("Airfoils", ""))) {
            std::string text = testing_support::readFile(entry.path());
            if (entry.path().extension() == ".dat") text = std::regex_replace(text, std::regex("Thickness=[^\r\n]*"), std::string("Thickness=") + thickness);
            testing_support::writeFile(airfoils.path() / entry.path().filename(), text);
        }
        ProgramSession::Start start;
        start.commandLine = (kCases / "undamaged-design.dxf").string();
        start.airfoils = airfoils.path().string() + "/";
        ProgramSession s(start);
        ASSERT_FALSE(s.boxes().empty()) << s.log();
        const ui::MessageBoxRequest& box = s.boxes().back();
        EXPECT_EQ(box.title, "Vantrel File Open Error");
        EXPECT_TRUE(box.text.starts_with("The drawing cannot be opened.  The airfoil section \"")) << box.text;
        EXPECT_NE(box.text.find("its data file \"" + airfoils.path().string() + "/"), std::string::npos) << box.text;
        EXPECT_NE(box.text.find(std::string("is damaged: its thickness is ") + (std::string(thickness) == "1e308" ? "1e+308" : thickness)),
                  std::string::npos)
            << box.text;
        EXPECT_EQ(box.text.find("corrupted"), std::string::npos) << box.text;
        EXPECT_FALSE(s.design());
    }
}

// The layers a design draws on, in every state another program or the user may leave them
// (renamed, deleted, frozen, off, locked): the design opens, goes through its views, an export,
// a save and a reopening. A layer it needs and lacks is made anew, said in one box.

#include "ProgramSession.h"
#include "SessionScripts.h"

#include "cad/model/Document.h"
#include "cad/model/TableReferences.h"
#include "explorer/ExplorerTree.h"
#include "explorer/FrmDrawingExplorer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using session::ProgramSession;
using session::runSession;

namespace {

constexpr const char* kMadeAnew = "made anew";

/// The layers of the design's views: the components', the reference lines' and the
/// centre-of-gravity indicator's.
std::vector<std::string> designLayers(const cad::Document& doc) {
    std::vector<std::string> names;
    for (const cad::Layer& l : doc.layers().items())
        if ((l.name.starts_with("TOP-") || l.name.starts_with("SIDE-") || l.name.starts_with("FRONT-")) &&
            !l.name.ends_with("-USER"))
            names.push_back(l.name);
    return names;
}

/// The layer of the design that holds the most entities: one a component surely draws on.
std::string busiestLayer(const cad::Document& doc) {
    std::string busiest;
    int most = -1;
    for (const std::string& name : designLayers(doc)) {
        int n = 0;
        for (const cad::Entity* e : doc.modelSpace().entities()) n += e->layer() == name;
        if (n > most) most = n, busiest = name;
    }
    return busiest;
}

std::vector<std::string> boxesSaying(const ProgramSession& s, const std::string& text) {
    std::vector<std::string> found;
    for (const auto& box : s.boxes())
        if (box.text.find(text) != std::string::npos) found.push_back(box.text);
    return found;
}

/// The steps that once ended the program after such an opening, and a round trip.
void useTheDesign(ProgramSession& s, const std::filesystem::path& design) {
    for (const char* view : {"FRONTVIEW", "SIDEVIEW", "TOPVIEW", "FRONTVIEW"}) s.run(view);
    s.chooseFile(s.folder() / "parameters.txt").run("EXPORTPARAMS");
    s.run("UNDO");
    s.run("REDO");
    s.chooseFile(design).run("SAVEAS");
    s.chooseFile(design).run("OPEN");
    s.run("SIDEVIEW");
}

}  // namespace

TEST(LayerStatesSessions, ADesignWhoseLayersWereChangedElsewhereOpensAndWorks) {
    using Apply = std::function<void(cad::Document&, const std::string&)>;
    const struct {
        const char* state;
        Apply apply;
        bool lacking;   // the design then lacks the layer
    } states[] = {
        {"renamed", [](cad::Document& d, const std::string& l) { cad::renameLayer(d, l, l + "-X"); }, true},
        {"deleted, its entities moved to layer 0",
         [](cad::Document& d, const std::string& l) {
             for (cad::Entity* e : d.modelSpace().entities())
                 if (e->layer() == l) e->setLayer("0");
             d.layers().remove(l);
         },
         true},
        {"frozen", [](cad::Document& d, const std::string& l) { d.layers().change(l).frozen = true; }, false},
        {"off", [](cad::Document& d, const std::string& l) { d.layers().change(l).on = false; }, false},
        {"locked", [](cad::Document& d, const std::string& l) { d.layers().change(l).locked = 1; }, false},
    };
    for (const auto& st : states)
        for (const bool every : {false, true}) {
            const std::string name = std::string(every ? "every design layer " : "one component layer ") + st.state;
            runSession(name.c_str(), [&](ProgramSession& s) {
                session::newDesign(s);
                const auto design = s.folder() / "design.dxf";
                s.chooseFile(design).run("SAVEAS");
                std::vector<std::string> changed;
                {
                    cad::Document d;
                    d.open(design.string());
                    changed = every ? designLayers(d) : std::vector<std::string>{busiestLayer(d)};
                    for (const std::string& l : changed) st.apply(d, l);
                    d.saveAs(design.string());
                }
                s.chooseFile(design).run("OPEN");
                ASSERT_TRUE(s.design()) << name << "\n" << s.log();
                const std::vector<std::string> told = boxesSaying(s, kMadeAnew);
                ASSERT_EQ(told.size(), st.lacking ? 1u : 0u) << name << "\n" << s.log();
                // Each is there again: made anew, or by the reading for what a block still draws on it.
                if (st.lacking) {
                    for (const std::string& l : changed) EXPECT_TRUE(s.document().layers().find(l)) << name << ": " << l;
                }
                if (st.lacking && !every) {
                    EXPECT_NE(told[0].find("\"" + changed[0] + "\""), std::string::npos) << told[0];
                }
                useTheDesign(s, design);
                EXPECT_EQ(boxesSaying(s, kMadeAnew).size(), told.size()) << name << ": the saved design lacks none";
            });
        }
}

// During a session every design layer is frozen or locked through the explorer; renaming or
// deleting one there is refused. The design goes on through its views and a round trip.
TEST(LayerStatesSessions, DesignLayersFrozenOrLockedInTheExplorerAndKeptFromRenaming) {
    for (const char* property : {"Frozen", "Locked"}) {
        runSession(property, [&](ProgramSession& s) {
            session::newDesign(s);
            const std::vector<std::string> layers = designLayers(s.document());
            std::size_t renamesRefused = 0;
            s.dialog([&](QWidget& w) {
                 auto& explorer = dynamic_cast<FrmDrawingExplorer&>(w);
                 explorer.OpenNode("layers");
                 for (const std::string& l : layers) {
                     QTreeWidgetItem* node = explorer.TreeView->findKey(QString::fromStdString("L:" + l));
                     ASSERT_TRUE(node) << l;
                     explorer.TreeView->setCurrentItem(node);
                     explorer.TreeView_NodeClick(node);
                     explorer.UpdateEntities(property, "True");
                     bool cancel = false;
                     explorer.TreeView_BeforeLabelEdit(cancel);
                     renamesRefused += cancel;
                 }
             }).run("LAYER");
            EXPECT_EQ(renamesRefused, layers.size());
            for (const std::string& l : layers) {
                const cad::Layer* layer = s.document().layers().find(l);
                ASSERT_TRUE(layer) << l;
                // The view shown thaws its own layers; the others stay as set.
                if (std::string(property) == "Locked") {
                    EXPECT_EQ(layer->locked, 1) << l;
                }
            }
            useTheDesign(s, s.folder() / "design.dxf");
        });
    }
}

/*
 * Builds a list of named edits, each a closure that drives a running session through typed
 * commands, the properties pane or the explorer to put entities on layers the design draws anew.
 * Commands hand nothing back, so an edit takes the model space's handles beforehand and compares
 * them afterwards, and reads the command line to tell a refusal from a silent failure. What it
 * finds goes back as a PutThere. The final check takes that result and follows the same handles
 * through view switches, UNDO and REDO, and a save and reopen. Entities are kept as handle text,
 * since pointers would not outlive a reopened drawing.
 */
#include "ProgramLayerEdits.h"

#include "InRangeDamage.h"
#include "ProgramSession.h"
#include "SessionScripts.h"

#include "FileContents.h"

#include "cad/model/Document.h"
#include "cad/model/Entity.h"
#include "cad/model/UndoGroup.h"
#include "cadwindow/UserMessages.h"
#include "commands/SelectionCommands.h"
#include "commands/frmCommand.h"
#include "document/AppClass.h"
#include "document/RedrawnLayers.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "explorer/FrmDrawingExplorer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <map>
#include <set>
#include <sstream>

namespace session {

namespace {

// Mirror twins no design draws on, which a paste or a rename brings in.
constexpr const char* kTwinsTheDesignLacks[] = {"TOP-WING-MIRROR", "NOTES-MIRROR"};

// Seventeen significant digits bring any double back exactly when the text is parsed; the stream's
// default of six would round a scaled distance.
std::string numberText(double v) {
    std::ostringstream text;
    text.precision(17);
    text << v;
    return text.str();
}

// Must be taken before the command whose additions are wanted. Only the model space is read.
std::set<std::string> handlesOf(const cad::Document& doc) {
    std::set<std::string> all;
    doc.modelSpace().forEach([&](const cad::Entity& e) { all.insert(e.handleText()); });
    return all;
}

/// The model space's entities not among before.
std::vector<std::string> addedSince(const cad::Document& doc, const std::set<std::string>& before) {
    std::vector<std::string> added;
    doc.modelSpace().forEach([&](const cad::Entity& e) {
        if (!before.contains(e.handleText())) added.push_back(e.handleText());
    });
    return added;
}

// All the text since the last listen(), so a step that skips listen() could match the words of an
// earlier one.
std::string history() { return theApp->fCommandForm->history().toStdString(); }

/// The command line emptied, so that history() holds what the next steps say.
void listen() { theApp->fCommandForm->ClearHistory(); }

/// The entities added since before; where there are none, the steps since listen() said why (a
/// locked layer), or s fails.
PutThere addedOrRefused(ProgramSession& s, const std::set<std::string>& before, const std::string& what) {
    PutThere put{addedSince(s.document(), before)};
    // The history is consulted only when nothing was added; a step that added even one entity
    // counts as taken, whatever it said.
    if (put.handles.empty()) {
        if (history().find("locked") == std::string::npos) s.fail(what + " added nothing and said: " + history());
        put.refused = true;
    }
    return put;
}

/// Two lines on layer, unlocked there, written as a drawing of their own.
std::filesystem::path twoLinesOn(const std::string& layer, const std::filesystem::path& file, double scale) {
    // The layer is added to this separate document, so a lock on the same layer in the session's
    // drawing does not stop the lines being drawn here. At scale 50 they run from (5,10) to
    // (30,10) and from (5,20) to (30,20).
    cad::Document doc;
    doc.layers().add(layer);
    for (const double y : {0.2, 0.4})
        doc.add(cad::LineData{{0.1 * scale, y * scale, 0.0}, {0.6 * scale, y * scale, 0.0}}).setLayer(layer);
    // An earlier edit may have left a file of this name; a missing one is no error here.
    std::filesystem::remove(file);
    doc.saveAs(file.string());
    return file;
}

// Without a design the coordinates are used unscaled.
double scaleOf(ProgramSession& s) { return s.design() ? s.design()->drawing_scale : 1.0; }

std::filesystem::path fileFor(const std::filesystem::path& folder, const std::string& layer, const char* use) {
    // The use keeps the files of one layer apart: TOP-WING-MIRROR gives TOP-WING-MIRROR-clip.dxf
    // for the paste and TOP-WING-MIRROR-insert.dxf for the insertion.
    return folder / (layer + "-" + use + ".dxf");
}

void select(ProgramSession& s, const std::string& handle) {
    // CANCEL comes first so that nothing left from an earlier step joins the selection that the
    // next command works on.
    s.run("CANCEL");
    s.act("select " + handle, [&] { Actions::selectEntity(s.document().findEntity(handle)); });
}

/// The drawing file inserted at the origin on the current layer and exploded: its entities; none
/// where the current layer is locked, which INSERT says.
PutThere insertAndExplode(ProgramSession& s, const std::filesystem::path& file) {
    // This one set serves both comparisons. After INSERT it yields the block reference, after
    // EXPLODE the pieces, because it is older than either.
    const std::set<std::string> before = handlesOf(s.document());
    listen();
    s.type(file.string()).type("0,0").run("INSERT");
    const PutThere inserted = addedOrRefused(s, before, "INSERT of " + file.string());
    if (inserted.refused) return inserted;
    // Only one handle is selected for EXPLODE, so a second added entity would stay unexploded and
    // be mistaken for a piece.
    if (inserted.handles.size() != 1) s.fail("INSERT of " + file.string() + " added " + std::to_string(inserted.handles.size()) + " entities");
    select(s, inserted.handles.front());
    s.run("EXPLODE");
    // No refusal is recorded here: an EXPLODE that leaves nothing gives an empty result, which
    // expectUserEntitiesKept reports as a failure.
    return PutThere{addedSince(s.document(), before)};
}

ProgramLayerEdit pasted(const std::string& layer, const std::filesystem::path& folder) {
    // The captures are copies because the edit runs after this function has returned. The scale is
    // read then too, from the session handed in.
    return {"PASTECLIP of two lines on " + layer, [=](ProgramSession& s) {
                const std::string dxf = testing_support::readFile(twoLinesOn(layer, fileFor(folder, layer, "clip"), scaleOf(s)));
                s.act("two lines on " + layer + " copied by another program", [&] {
                    // The clipboard takes ownership of the data, so it is not deleted here.
                    auto* data = new QMimeData;
                    data->setData("image/vnd.dxf", QByteArray::fromStdString(dxf));
                    QGuiApplication::clipboard()->setMimeData(data);
                });
                // Read before the paste, which may itself bring the layer in. A layer the drawing
                // lacks gives null and counts as unlocked.
                const cad::Layer* here = s.document().layers().find(layer);
                const bool onALockedLayer = here && here->locked;
                const std::set<std::string> before = handlesOf(s.document());
                listen();
                s.type("0,0").run("PASTECLIP");
                const PutThere put = addedOrRefused(s, before, "PASTECLIP onto " + layer);
                const std::string line = history();
                if (onALockedLayer && !put.refused) s.fail("a paste onto the locked layer " + layer + " was taken");
                // refused for the current layer's lock, or for the pasted layer's, naming it
                if (onALockedLayer && line.find("Active layer is locked.") == std::string::npos &&
                    (line.find("Nothing was pasted") == std::string::npos || line.find(layer) == std::string::npos))
                    s.fail("a paste onto the locked layer " + layer + " said: " + line);
                return put;
            }};
}

ProgramLayerEdit insertedAndExploded(const std::string& layer, const std::filesystem::path& folder) {
    return {"INSERT and EXPLODE of a drawing of two lines on " + layer, [=](ProgramSession& s) {
                return insertAndExplode(s, twoLinesOn(layer, fileFor(folder, layer, "insert"), scaleOf(s)));
            }};
}

ProgramLayerEdit renamed(const std::string& layer) {
    return {"the explorer renaming the user's layer with two lines to " + layer, [=](ProgramSession& s) {
                const std::string notes = "NOTES";
                // LINE draws on the current layer, so this puts the two lines on the layer about
                // to be renamed.
                s.act("a layer of the user's made current", [&] {
                    s.document().layers().add(notes);
                    s.document().setCurrentLayer(notes);
                });
                const std::set<std::string> before = handlesOf(s.document());
                listen();
                const double scale = scaleOf(s);
                // Each pass is a LINE of its own: two points, then an empty answer that ends it.
                for (const double y : {0.2, 0.4})
                    s.type(pointText({0.1 * scale, y * scale, 0.0})).type(pointText({0.6 * scale, y * scale, 0.0})).type("").run("LINE");
                if (const PutThere drawn = addedOrRefused(s, before, "LINE on " + notes); drawn.refused) return drawn;
                // Has to be asked before the rename, after which the name exists either way.
                const bool taken = s.document().layers().find(layer) != nullptr;
                const std::size_t boxes = s.boxes().size();
                onExplorersLayer(s, notes, [&](FrmDrawingExplorer& explorer) {
                    // The handlers are called in the order of a label edit by hand: the first may
                    // veto it through cancel, the second receives the new name.
                    bool cancel = false;
                    explorer.TreeView_BeforeLabelEdit(cancel);
                    if (cancel) return;
                    QString name = QString::fromStdString(layer);
                    explorer.TreeView_AfterLabelEdit(cancel, name);
                });
                const std::vector<std::string> lines = addedSince(s.document(), before);
                // a name the drawing has already is refused, the lines left where they were
                const std::string expected = taken ? notes : layer;
                for (const std::string& h : lines)
                    if (s.document().findEntity(h)->layer() != expected) s.fail("the explorer's rename of " + notes + " to " + layer + " left a line on " + s.document().findEntity(h)->layer());
                if (taken && s.boxes().size() == boxes) s.fail("the explorer refused to rename " + notes + " to " + layer + " without a word");
                // A name already taken counts as a refusal with no handles, so the later check
                // does not demand entities on that layer.
                return taken ? PutThere{{}, true} : PutThere{lines};
            }};
}

/// The image of handle on layer moved by the pane onto a layer of the user's, which the explorer then
/// renames to a mirror name of the image's view; then its source moved, which draws the source's
/// image anew or is taken back.
ProgramLayerEdit movedOffAndRenamed(const std::string& handle, const std::string& layer) {
    // The view is the part before the first dash: TOP-WING-MIRROR gives TOP-NOTES-MIRROR. A name
    // without a dash would be used whole.
    const std::string notes = "NOTES", mirrorName = layer.substr(0, layer.find('-')) + "-NOTES-MIRROR";
    return {"the pane moving the image " + handle + " off " + layer + " onto " + notes + ", renamed " + mirrorName,
            [=](ProgramSession& s) {
                const UserMessages& m = Msg();
                s.act("a layer of the user's", [&] {
                    const cad::UndoGroup step(s.document());
                    s.document().layers().add(notes);
                });
                // Unlocked first, since the pane's edit has to take the image off this layer.
                onExplorersLayer(s, layer, [&](FrmDrawingExplorer& e) { e.UpdateEntities(m.messageLocked, m.messageFalse); });
                select(s, handle);
                editInPane(s, m.messageLayer, notes);
                s.run("CANCEL");
                const cad::Entity* moved = s.document().findEntity(handle);
                if (!moved || moved->layer() != notes) s.fail("the pane left the image " + handle + " off " + notes);
                onExplorersLayer(s, notes, [&](FrmDrawingExplorer& explorer) {
                    bool cancel = false;
                    explorer.TreeView_BeforeLabelEdit(cancel);
                    QString name = QString::fromStdString(mirrorName);
                    if (!cancel) explorer.TreeView_AfterLabelEdit(cancel, name);
                });
                // The image carries its source's handle in its extended data under MirrorOf; it is
                // read by handle after the rename, so the image must still exist.
                XData links;
                links.readXData(*s.document().findEntity(handle));
                select(s, links.getParam("MirrorOf"));
                // A small shift is enough to make the source changed: at scale 50 it moves by 0.5.
                s.type("0,0").type(pointText({0.01 * scaleOf(s), 0.0, 0.0})).run("MOVE");
                s.run("CANCEL");
                // The image was there before the edit, so comparing handles would miss it; its own
                // handle is answered instead.
                return PutThere{{handle}};
            }};
}

/// COPY, ARRAY and MIRROR keeping the source, of the entity of handle, on layer.
std::vector<ProgramLayerEdit> copiesOf(const std::string& handle, const std::string& layer, const char* kind) {
    const std::string of = std::string(" of ") + kind + " " + handle + " on " + layer;
    // Wraps a command with the steps all three share. The source's handle is already in the set
    // taken before, so only the copies are answered.
    const auto copying = [=](std::function<void(ProgramSession&, double scale)> word) {
        return [=](ProgramSession& s) {
            select(s, handle);
            const std::set<std::string> before = handlesOf(s.document());
            word(s, scaleOf(s));
            return PutThere{addedSince(s.document(), before)};
        };
    };
    return {
        {"COPY" + of, copying([](ProgramSession& s, double scale) {
             s.type("0,0").type(pointText({0.3 * scale, 0.1 * scale, 0.0})).run("COPY");
         })},
        {"ARRAY" + of, copying([](ProgramSession& s, double scale) {
             s.type("1").type("3").type(numberText(0.4 * scale)).run("ARRAY");
         })},
        {"MIRROR keeping the source" + of, copying([](ProgramSession& s, double scale) {
             // The mirror line runs from the origin through (scale, scale), so a point at (10,30)
             // lands at (30,10).
             s.type("0,0").type(pointText({scale, scale, 0.0})).type("N").run("MIRROR");
         })},
    };
}

}  // namespace

// Only builds the edits and runs none, so the drawing does not change while its layers and
// entities are walked. Handles are captured as text and looked up in whichever session an edit is
// later given.
std::vector<ProgramLayerEdit> programLayerEdits(ProgramSession& s, const std::filesystem::path& folder) {
    std::vector<ProgramLayerEdit> edits;
    const cad::Document& doc = s.document();
    std::vector<std::string> redrawn;
    for (const cad::Layer& layer : doc.layers().items())
        if (RedrawnLayers::isRedrawn(layer.name)) redrawn.push_back(layer.name);
    for (const std::string& layer : redrawn) {
        edits.push_back(pasted(layer, folder));
        edits.push_back(insertedAndExploded(layer, folder));
        edits.push_back(renamed(layer));
        // what the design drew there: its first entity of each kind
        std::set<cad::EntityKind> kinds;
        doc.modelSpace().forEach([&](const cad::Entity& e) {
            // The layer is tested first, so that kinds on other layers do not enter the set. A
            // layer with three lines and one block reference yields two entities, the first of
            // each kind.
            if (e.layer() != layer || !kinds.insert(e.kind()).second) return;
            const char* kind = layer == "SIDE-CGINDICATOR" ? "the marker" : "the image";
            for (ProgramLayerEdit& edit : copiesOf(e.handleText(), layer, kind)) edits.push_back(std::move(edit));
            if (layer != "SIDE-CGINDICATOR") edits.push_back(movedOffAndRenamed(e.handleText(), layer));
            if (layer == "SIDE-CGINDICATOR" && e.kind() == cad::EntityKind::Insert)
                edits.push_back({"WBLOCK of the marker " + e.handleText() + ", INSERT and EXPLODE",
                                 [handle = e.handleText(), file = folder / "marker.dxf"](ProgramSession& s) {
                                     select(s, handle);
                                     // Removed first, so that what INSERT reads back can only come
                                     // from this WBLOCK.
                                     std::filesystem::remove(file);
                                     s.type(file.string()).type("0,0").run("WBLOCK");
                                     s.run("CANCEL");
                                     return insertAndExplode(s, file);
                                 }});
        });
    }
    for (const char* layer : kTwinsTheDesignLacks) {
        if (doc.layers().find(layer)) continue;   // among those above
        edits.push_back(pasted(layer, folder));
        edits.push_back(insertedAndExploded(layer, folder));
        edits.push_back(renamed(layer));
    }
    return edits;
}

void expectUserEntitiesKept(ProgramSession& s, const std::string& what, const PutThere& put) {
    // An empty result is accepted only with a refusal; the steps below still run then, with
    // nothing to compare.
    if (put.handles.empty() && !put.refused) s.fail(what + " put nothing on a layer the design draws, and said nothing");
    std::map<std::string, std::string> layers;
    for (const std::string& h : put.handles) {
        // The layer right after the edit is what later steps are held to. It must be one that is
        // redrawn, or surviving the view switches would prove nothing.
        layers[h] = s.document().findEntity(h)->layer();
        if (!RedrawnLayers::isRedrawn(layers[h])) s.fail(what + " put " + h + " on the layer " + layers[h]);
    }
    const auto check = [&](const std::string& step) {
        for (const auto& [h, layer] : layers) {
            // Looked up afresh at each step, as a redraw or a reopen may replace the entity
            // objects.
            const cad::Entity* e = s.document().findEntity(h);
            if (!e) s.fail(what + ": the entity " + h + " on the layer " + layer + " was deleted by " + step);
            if (e->layer() != layer) s.fail(what + ": the entity " + h + " left the layer " + layer + " at " + step);
        }
    };
    for (const char* view : {"TOPVIEW", "SIDEVIEW", "FRONTVIEW"}) {
        s.run(view);
        check(view);
    }
    // The pair should cancel out, so the layers are compared only after the REDO.
    s.run("UNDO");
    s.run("REDO");
    check("UNDO and REDO");
    // Comes last because it replaces the open drawing; the handles and layers must survive being
    // written and read back.
    saveAsAndReopen(s, s.folder() / "kept.dxf");
    check("SAVEAS and OPEN");
}

}  // namespace session

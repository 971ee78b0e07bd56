/*
 * Ties typed command words to the drawing explorer. installExplorerCommands registers the words,
 * several of them leading to the same table; each word's action calls explore, which opens the
 * dialog on that table and returns when the dialog closes.
 */
#include "explorer/ExplorerCommands.h"

#include "commands/CommandFramework.h"
#include "commands/ParseCommands.h"
#include "document/AppClass.h"
#include "explorer/FrmDrawingExplorer.h"
#include "mainwindow/frmMain.h"

#include <string>

namespace {

/// Opens the explorer on one table; all that is done in it is one undo step.
void explore(const char* word) {
    Actions::resetCAD();
    // Declared before the explorer, so it is destroyed after it and the group spans the dialog's
    // whole life.
    Actions::CommandUndoGroup group;
    FrmDrawingExplorer explorer(theApp ? theApp->fMainForm : nullptr);
    // The drawing is loaded before a node is opened in it.
    explorer.LoadDrawing();
    explorer.OpenNode(word);
    explorer.exec();
}

}  // namespace

namespace Actions {

void editDrawingSettings() { explore("document"); }
void exploreLayers() { explore("layers"); }
void exploreBlocks() { explore("blocks"); }
void exploreDimStyles() { explore("dimstyles"); }
void exploreTextStyles() { explore("textstyles"); }
void exploreViews() { explore("views"); }

}  // namespace Actions

void installExplorerCommands() {
    // Adapts a function without parameters to the action signature; the string passed to the
    // action is ignored.
    const auto plain = [](void (*f)()) { return [f](const std::string&) { f(); }; };
    ParseCommands::setAction("SETTINGS", plain(Actions::editDrawingSettings));
    for (const char* word : {"LAYER", "LA", "EXPLAYERS"}) ParseCommands::setAction(word, plain(Actions::exploreLayers));
    for (const char* word : {"EXPBLOCKS", "XB", "XR", "BMAKE"}) ParseCommands::setAction(word, plain(Actions::exploreBlocks));
    for (const char* word : {"EXPDIMSTYLES", "SETDIM", "DDIM"}) ParseCommands::setAction(word, plain(Actions::exploreDimStyles));
    for (const char* word : {"EXPFONTS", "DDSTYLE", "EXPSTYLE", "EXPSTYLES", "FONT", "ST", "STYLE"})
        ParseCommands::setAction(word, plain(Actions::exploreTextStyles));
    for (const char* word : {"EXPVIEWS", "V", "DDVIEW"}) ParseCommands::setAction(word, plain(Actions::exploreViews));
}

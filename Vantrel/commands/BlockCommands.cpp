#include "commands/BlockCommands.h"

#include "cad/commands/CadControl.h"
#include "cad/model/Document.h"
#include "commands/CommandFramework.h"
#include "commands/DraftingSupport.h"
#include "commands/SelectionCommands.h"
#include "document/AppClass.h"
#include "mainwindow/ComDlg.h"

namespace Actions {

namespace {

constexpr const char* kNoEntitiesForBlock =
    "No entities are selected.  Please select entities for block before executing this command.";

}  // namespace

void InsertBlock() {
    if (!readyToDraw()) return;
    CommandUndoGroup group;
    cadCommands().insertBlock();
}

void createBlock() {
    // the block takes the entities out of the drawing: a locked layer keeps them
    cad::SelectionSet* set = guardedSelection(true, kNoEntitiesForBlock);
    if (!set) return;
    {
        CommandUndoGroup group;
        cadCommands().makeBlock({}, {}, *set);
    }
    ClearGripSet(true);
}

void saveBlock() {
    cad::SelectionSet* set = guardedSelection(false, kNoEntitiesForBlock);
    if (!set) return;
    CommandUndoGroup group;
    cadCommands().writeBlock(*set);
}

void insertImage() {
    resetCAD();
    ComDlg Cd = ComDlg::imageFileOpen("Insert Image File");
    Cd.setDirectory(ComDlg::startFolder(theApp->curr_path));
    Cd.setExtension(".bmp");
    Cd.ShowOpen();
    if (Cd.Filename().empty()) return;
    cadCommands().attachImage(Cd.Filename());
}

}  // namespace Actions

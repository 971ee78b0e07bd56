// The tree's menu commands: new items, renaming, deleting and making an item active.
#include "explorer/FrmDrawingExplorer.h"

#include "cad/model/Document.h"
#include "cad/model/TableReferences.h"
#include "commands/DocumentCommands.h"
#include "commands/SelectionCommands.h"
#include "commands/ViewCommands.h"
#include "explorer/ExplorerTree.h"
#include "explorer/InUseChecks.h"
#include "ui/MessageBox.h"

#include <QTreeWidgetItem>

#include <algorithm>
#include <functional>

namespace {

// Carries out the tree's menu commands on the drawing and the tree together, so that both keep
// showing the same items. A node's key is a kind letter, a colon and a name, as in "L:LAYER_1",
// with R for categories; the letter picks the table to work on and the node's label gives the
// record's name. A rename is split over two label events: the first decides whether editing may
// start, the second checks the new name and applies it. Renames and deletions also adjust members
// such as CurrentLayer, so that these do not keep a name the drawing has lost.
void warn(const std::string& text) { ui::msgBox(text, ui::Buttons::OK, ui::Icon::Exclamation, "Vantrel Warning"); }

/// The first of prefix and a number, upper-cased, that find does not know; "" when all are taken.
template <class Find>
std::string newName(const char* prefix, Find find) {
    // With LAYER_1 and LAYER_3 in use the loop returns LAYER_2, so a gap left by a deletion is
    // filled. The upper case agrees with what TreeView_AfterLabelEdit makes of a typed name.
    for (int i = 1; i <= 99999; ++i) {
        const std::string candidate = QString("%1%2").arg(prefix).arg(i).toUpper().toStdString();
        if (!find(candidate)) return candidate;
    }
    // MenuNew_Click takes the empty name as a sign to add nothing.
    return {};
}

// front() may not be called on an empty QString, so an empty key gives the null character, which
// matches none of the kind letters.
QChar kindOf(const QString& key) { return key.isEmpty() ? QChar() : key.front(); }

/// The refusal for one of the design's own items, with the reason on a second line.
std::string designItemRefusal(const char* refusal, QChar kind) {
    // Every kind but L gets the block wording, which holds because isDesignItem is true only for
    // layers and blocks.
    return std::string(refusal) + "\r\n" +
           (kind == 'L' ? "The aircraft design draws its components on this layer."
                        : "The aircraft design keeps its parameters in this block.");
}

}  // namespace

std::string FrmDrawingExplorer::GetNewLayerName() const {
    return newName("Layer_", [this](const std::string& n) { return doc().layers().find(n); });
}
std::string FrmDrawingExplorer::GetNewDimStyleName() const {
    return newName("Dimstyle_", [this](const std::string& n) { return doc().dimStyles().find(n); });
}
std::string FrmDrawingExplorer::GetNewTextStyleName() const {
    return newName("TextStyle_", [this](const std::string& n) { return doc().textStyles().find(n); });
}

bool FrmDrawingExplorer::isDesignItem(QChar kind, const std::string& name) const {
    const Actions::DesignItems items = Actions::designItems(doc());
    // For a kind other than L or B the list is empty and any_of gives false. The conditional
    // yields a temporary vector, which the const reference keeps alive to the end of the function.
    const auto& names = kind == 'L' ? items.layers : kind == 'B' ? items.blocks : std::vector<std::string>();
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return cad::sameName(n, name); });
}

// STANDARD is protected whatever the kind, so a view or block of that name is covered too, while
// "0" is special for layers alone.
bool FrmDrawingExplorer::isProtected(QChar kind, const std::string& name) const {
    // the records every drawing file keeps, matched as the drawing matches names
    return cad::sameName(name, "STANDARD") || (kind == 'L' && name == "0");
}

void FrmDrawingExplorer::MenuNew_Click() {
    QTreeWidgetItem* category = TreeView->currentItem();
    const QString key = ExplorerTree::key(category);
    cad::Document& d = doc();
    std::string cNewName;
    if (key == "R:LAYERS") cNewName = GetNewLayerName();
    else if (key == "R:DIMS") cNewName = GetNewDimStyleName();
    else if (key == "R:TEXT") cNewName = GetNewTextStyleName();
    // The name is empty for any other category and when no number is free; neither the tree nor
    // the drawing has been touched yet.
    if (cNewName.empty()) return;
    const QString name = QString::fromStdString(cNewName);
    if (key == "R:LAYERS") {
        // Key, label and record must carry the same name: the other commands read the kind from
        // the key and look the record up by the label.
        TreeView->addNode(category, "L:" + name, name);
        d.layers().add(cNewName);   // adding leaves the active layer as it was
    } else if (key == "R:DIMS") {
        TreeView->addNode(category, "D:" + name, name);
        d.dimStyles().add(cNewName);
    } else {
        TreeView->addNode(category, "T:" + name, name);
        d.textStyles().add(cNewName);
    }
}

void FrmDrawingExplorer::MenuRename_Click() {
    QTreeWidgetItem* node = TreeView->currentItem();
    // The first top-level item is the root of the tree and stands for no record.
    if (!node || node == TreeView->topLevelItem(0)) return;
    TreeView->editLabel(node);
}

void FrmDrawingExplorer::TreeView_BeforeLabelEdit(bool& Cancel) {
    QTreeWidgetItem* node = TreeView->currentItem();
    const QString key = ExplorerTree::key(node);
    const QChar kind = kindOf(key);
    // categories, and blocks, whose references the tree cannot carry, keep their labels
    if (!node || kind == 'R' || kind == 'B') {
        Cancel = true;
        return;
    }
    const std::string name = node->text(0).toStdString();
    // These two checks are made only here; TreeView_AfterLabelEdit relies on them and tests just
    // for empty and duplicate names.
    if (isProtected(kind, name)) {
        warn("You can't rename that item!");
        Cancel = true;
    } else if (isDesignItem(kind, name)) {
        warn(designItemRefusal("You can't rename that item!", kind));
        Cancel = true;
    }
}

void FrmDrawingExplorer::TreeView_AfterLabelEdit(bool& Cancel, QString& NewString) {
    if (NewString.trimmed().isEmpty()) {
        Cancel = true;
        return;
    }
    NewString = NewString.toUpper();
    QTreeWidgetItem* node = TreeView->currentItem();
    const QString key = ExplorerTree::key(node);
    const QChar kind = kindOf(key);
    // The node still shows the old label at this point, because its text is replaced only at the
    // very end.
    const std::string oldName = node->text(0).toStdString();
    const std::string newName = NewString.toStdString();
    cad::Document& d = doc();
    // two records of one name would make a drawing file no reader takes
    const auto taken = [&](const auto& table) {
        const auto* other = table.find(newName);
        // The item being renamed does not count as a duplicate of itself: editing WALL to "wall"
        // gives WALL again, finds the same record and goes through.
        return other && !cad::sameName(other->name, oldName);
    };
    if ((kind == 'D' && taken(d.dimStyles())) || (kind == 'T' && taken(d.textStyles())) || (kind == 'L' && taken(d.layers())) ||
        (kind == 'V' && taken(d.views()))) {
        warn("An item of that name already exists.");
        Cancel = true;
        return;
    }
    if (kind == 'D') {
        cad::renameDimStyle(d, oldName, newName);
        CurrentDimStyle = newName;
    } else if (kind == 'T') {
        cad::renameTextStyle(d, oldName, newName);
        CurrentTextStyle = newName;
    } else if (kind == 'L') {
        cad::renameLayer(d, oldName, newName);
        CurrentLayer = newName;
    } else if (kind == 'V') {
        cad::renameView(d, oldName, newName);
        CurrentView = newName;
    } else {
        // Other kinds leave before the key and label below are changed.
        return;
    }
    // The key is rebuilt with the label, so renaming layer WALL to DOORS turns "L:WALL" into
    // "L:DOORS".
    TreeView->setKey(node, QString(kind) + ":" + NewString);
    node->setText(0, NewString);
}

void FrmDrawingExplorer::MenuDelete_Click() {
    QTreeWidgetItem* node = TreeView->currentItem();
    if (!node) return;
    const QString key = ExplorerTree::key(node);
    const QChar kind = kindOf(key);
    const std::string name = node->text(0).toStdString();
    cad::Document& d = doc();
    if (isProtected(kind, name)) {
        warn("You can't delete that item!");
        return;
    }
    if (isDesignItem(kind, name)) {
        warn(designItemRefusal("You can't delete that item!", kind));
        return;
    }
    const cad::Entity* drawingUse = nullptr;
    // Views have no use check, so for them, as for categories, this is false.
    const bool inUse = kind == 'L'   ? LayerExistsinEntities(d, name)
                       : kind == 'D' ? DimStyleExistsinEntities(d, name)
                       : kind == 'T' ? TextStyleExistsinEntities(d, name)
                       : kind == 'B' ? BlockExistsinEntities(d, name, &drawingUse)
                                     : false;
    // Only the block check can fill drawingUse. Selecting that entity before the warning shows the
    // user what holds the block.
    if (drawingUse) Actions::selectEntity(d.findEntity(drawingUse->handle()));
    if (inUse) {
        warn("You can't delete that item.\r\nThere are entities using it!");
        return;
    }
    // the item the node names, whatever was shown last
    const auto removeRecord = [&](auto& table, const std::string& current, const char* refusal, std::string& member,
                                  const char* category) {
        // The current record is refused even when no entity uses it, and the false result keeps
        // the caller from regenerating.
        if (cad::sameName(name, current)) {
            warn(refusal);
            return false;
        }
        table.remove(name);
        // The member is emptied because its record is gone, and the category is shown in place of
        // the deleted node. Nothing may touch node after its deletion.
        member.clear();
        delete node;
        showCategory(category);
        return true;
    };
    const auto removeNamed = [&](bool exists, const std::function<void()>& remove, std::string& member, const char* category) {
        if (exists) {
            remove();
            member.clear();
        }
        delete node;   // the node goes even where the drawing has nothing of its name
        showCategory(category);
        return true;
    };
    bool removed = false;
    if (kind == 'L') removed = removeRecord(d.layers(), d.currentLayer(), "You can't delete the current layer", CurrentLayer, "R:LAYERS");
    else if (kind == 'T')
        removed = removeRecord(d.textStyles(), d.currentTextStyle(), "You can't delete the current text style", CurrentTextStyle, "R:TEXT");
    else if (kind == 'D')
        removed = removeRecord(d.dimStyles(), d.currentDimStyle(), "You can't delete the current dimstyle", CurrentDimStyle, "R:DIMS");
    else if (kind == 'B')
        removed = removeNamed(d.findBlock(name) != nullptr, [&] { d.deleteBlock(name); }, CurrentBlock, "R:BLOCKS");
    else if (kind == 'V')
        removed = removeNamed(d.views().find(name) != nullptr, [&] { d.views().remove(name); }, CurrentView, "R:VIEWS");
    // Still false after a refusal and for a category node, where the drawing has not changed.
    if (!removed) return;
    Actions::regenDrawing();
}

void FrmDrawingExplorer::MenuSetAsActive_Click() {
    QTreeWidgetItem* node = TreeView->currentItem();
    if (!node) return;
    const QChar si_type = kindOf(ExplorerTree::key(node));
    // Layers, dimension styles and text styles have a current record, which bold type marks; a
    // view is merely restored, so its node gets no mark.
    const bool do_bold = si_type == 'L' || si_type == 'D' || si_type == 'T';
    const std::string name = node->text(0).toStdString();
    cad::Document& d = doc();
    // Asked before anything changes, so a refused layer leaves the bold marks and the current
    // layer as they were.
    if (si_type == 'L')
        if (const std::string refusal = Actions::layerToDrawOnRefusal(d, name); !refusal.empty()) {
            warn(refusal);
            return;
        }
    // Clearing all the siblings first leaves the new current item as the only bold one in its
    // category.
    if (do_bold && node->parent())
        for (int i = 0; i < node->parent()->childCount(); ++i) TreeView->setBold(node->parent()->child(i), false);
    if (si_type == 'L') d.setCurrentLayer(name);
    else if (si_type == 'D') d.setCurrentDimStyle(name);
    else if (si_type == 'T') d.setCurrentTextStyle(name);
    else if (si_type == 'V') Actions::restoreView(name);
    if (do_bold) TreeView->setBold(node, true);
}

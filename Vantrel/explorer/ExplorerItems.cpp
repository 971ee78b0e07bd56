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

namespace {

void warn(const std::string& text) { ui::msgBox(text, ui::Buttons::OK, ui::Icon::Exclamation, "Vantrel Warning"); }

/// The first of prefix and a number, upper-cased, that find does not know; "" when all are taken.
template <class Find>
std::string newName(const char* prefix, Find find) {
    for (int i = 1; i <= 99999; ++i) {
        const std::string candidate = QString("%1%2").arg(prefix).arg(i).toUpper().toStdString();
        if (!find(candidate)) return candidate;
    }
    return {};
}

QChar kindOf(const QString& key) { return key.isEmpty() ? QChar() : key.front(); }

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
    const auto& names = kind == 'L' ? items.layers : kind == 'B' ? items.blocks : std::vector<std::string>();
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return cad::sameName(n, name); });
}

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
    if (cNewName.empty()) return;
    const QString name = QString::fromStdString(cNewName);
    if (key == "R:LAYERS") {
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
    if (!node || node == TreeView->topLevelItem(0)) return;
    TreeView->editItem(node, 0);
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
    if (isProtected(kind, name) || isDesignItem(kind, name)) {
        warn("You can't rename that item!");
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
    const std::string oldName = node->text(0).toStdString();
    const std::string newName = NewString.toStdString();
    cad::Document& d = doc();
    // two records of one name would make a drawing file no reader takes
    const auto taken = [&](const auto& table) {
        const auto* other = table.find(newName);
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
        return;
    }
    TreeView->setKey(node, QString(kind) + ":" + NewString);
}

void FrmDrawingExplorer::MenuDelete_Click() {
    QTreeWidgetItem* node = TreeView->currentItem();
    if (!node) return;
    const QString key = ExplorerTree::key(node);
    const QChar kind = kindOf(key);
    const std::string name = node->text(0).toStdString();
    cad::Document& d = doc();
    if (isProtected(kind, name) || isDesignItem(kind, name)) {
        warn("You can't delete that item!");
        return;
    }
    const cad::Entity* drawingUse = nullptr;
    const bool inUse = kind == 'L'   ? LayerExistsinEntities(d, name)
                       : kind == 'D' ? DimStyleExistsinEntities(d, name)
                       : kind == 'T' ? TextStyleExistsinEntities(d, name)
                       : kind == 'B' ? BlockExistsinEntities(d, name, &drawingUse)
                                     : false;
    if (drawingUse) Actions::selectEntity(d.findEntity(drawingUse->handle()));
    if (inUse) {
        warn("You can't delete that item.\r\nThere are entities using it!");
        return;
    }
    // the item the node names, whatever was shown last
    if (kind == 'L') {
        if (cad::sameName(name, d.currentLayer())) return warn("You can't delete the current layer");
        d.layers().remove(name);
        CurrentLayer.clear();
        delete node;
        showCategory("R:LAYERS");
    } else if (kind == 'T') {
        if (cad::sameName(name, d.currentTextStyle())) return warn("You can't delete the current text style");
        d.textStyles().remove(name);
        CurrentTextStyle.clear();
        delete node;
        showCategory("R:TEXT");
    } else if (kind == 'D') {
        if (cad::sameName(name, d.currentDimStyle())) return warn("You can't delete the current dimstyle");
        d.dimStyles().remove(name);
        CurrentDimStyle.clear();
        delete node;
        showCategory("R:DIMS");
    } else if (kind == 'B') {
        if (d.findBlock(name)) {
            d.deleteBlock(name);
            CurrentBlock.clear();
        }
        delete node;
        showCategory("R:BLOCKS");
    } else if (kind == 'V') {
        if (d.views().find(name)) {
            d.views().remove(name);
            CurrentView.clear();
        }
        delete node;
        showCategory("R:VIEWS");
    } else {
        return;
    }
    Actions::regenDrawing();
}

void FrmDrawingExplorer::MenuSetAsActive_Click() {
    QTreeWidgetItem* node = TreeView->currentItem();
    if (!node) return;
    const QChar si_type = kindOf(ExplorerTree::key(node));
    const bool do_bold = si_type == 'L' || si_type == 'D' || si_type == 'T';
    const std::string name = node->text(0).toStdString();
    cad::Document& d = doc();
    if (do_bold && node->parent())
        for (int i = 0; i < node->parent()->childCount(); ++i) TreeView->setBold(node->parent()->child(i), false);
    if (si_type == 'L') d.setCurrentLayer(name);
    else if (si_type == 'D') d.setCurrentDimStyle(name);
    else if (si_type == 'T') d.setCurrentTextStyle(name);
    else if (si_type == 'V') Actions::restoreView(name);
    if (do_bold) TreeView->setBold(node, true);
}

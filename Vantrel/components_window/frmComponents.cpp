#include "components_window/frmComponents.h"

#include "commands/SelectionCommands.h"
#include "components_window/ComponentNodes.h"
#include "core/errors/ErrorCapture.h"
#include "document/AppClass.h"
#include "document/drawing.h"
#include "ui/TypedKey.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace components_window {

void ComponentsTree::mousePressEvent(QMouseEvent* event) {
    const int button = event->button() == Qt::RightButton ? 2 : event->button() == Qt::MiddleButton ? 4 : 1;
    Q_EMIT pressed(button, event->position().toPoint());
    QTreeWidget::mousePressEvent(event);
}

void ComponentsTree::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    Q_EMIT released();
}

void ComponentsTree::mouseDoubleClickEvent(QMouseEvent* event) {
    // The first click of the two has selected the node; the second edits it.
    event->accept();
    Q_EMIT doubleClicked();
}

void ComponentsTree::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
        event->accept();
        Q_EMIT editAsked();
    } else if ((event->key() == Qt::Key_F10 && mods == Qt::ShiftModifier) ||
               (event->key() == Qt::Key_Menu && mods == Qt::NoModifier)) {
        event->accept();
        askForMenu();
    } else if (ui::typesText(*event)) {
        // A letter would search the nodes; left unused, it goes on to the command line.
        event->ignore();
    } else {
        QTreeWidget::keyPressEvent(event);
    }
}

void ComponentsTree::contextMenuEvent(QContextMenuEvent* event) {
    // The Menu key where the platform asks for the menu by it (the key itself then goes to the
    // menu); a right click pops the menu up where it was pressed, after its own handling.
    if (event->reason() != QContextMenuEvent::Keyboard) return QTreeWidget::contextMenuEvent(event);
    event->accept();
    askForMenu();
}

void ComponentsTree::askForMenu() {
    const QRect node = visualItemRect(currentItem());
    Q_EMIT menuAsked(node.isValid() ? node.bottomLeft() : QPoint());
}

}  // namespace components_window

namespace {

frmComponents::Editor& editor() {
    static frmComponents::Editor e;
    return e;
}

using NodePath = std::vector<std::pair<QString, int>>;

int sameTextBefore(QTreeWidgetItem* node) {
    const QTreeWidgetItem* parent = node->parent();
    QTreeWidget* tree = node->treeWidget();
    const int index = parent ? parent->indexOfChild(node) : tree->indexOfTopLevelItem(node);
    int count = 0;
    for (int i = 0; i < index; ++i) {
        const QTreeWidgetItem* sibling = parent ? parent->child(i) : tree->topLevelItem(i);
        count += sibling->text(0) == node->text(0);
    }
    return count;
}

NodePath pathOf(QTreeWidgetItem* node) {
    NodePath path;
    for (; node; node = node->parent()) path.insert(path.begin(), {node->text(0), sameTextBefore(node)});
    return path;
}

QTreeWidgetItem* nodeAt(QTreeWidget& tree, const NodePath& path) {
    QTreeWidgetItem* node = nullptr;
    for (const auto& [text, number] : path) {
        const int count = node ? node->childCount() : tree.topLevelItemCount();
        QTreeWidgetItem* found = nullptr;
        for (int i = 0, seen = 0; i < count && !found; ++i) {
            QTreeWidgetItem* child = node ? node->child(i) : tree.topLevelItem(i);
            if (child->text(0) == text && seen++ == number) found = child;
        }
        if (!found) return nullptr;
        node = found;
    }
    return node;
}

}  // namespace

void frmComponents::setEditor(Editor e) { editor() = std::move(e); }

frmComponents::frmComponents(QWidget* parent)
    : QWidget(parent), Components(new components_window::ComponentsTree(this)), EditPropertiesMenu(new QMenu(this)) {
    setObjectName("frmComponents");
    setWindowTitle("Aircraft Components");
    Components->setObjectName("Components");
    Components->setHeaderHidden(true);
    Components->setExpandsOnDoubleClick(false);
    Components->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Components);
    EditPropertiesMenu->setObjectName("EditPropertiesMenu");
    EditPropertiesMenu->setTitle("Edit Component Properties");
    EditPropertiesButton = EditPropertiesMenu->addAction("Edit Component Properties");
    EditPropertiesButton->setObjectName("EditPropertiesButton");

    connect(Components, &components_window::ComponentsTree::pressed, this,
            [this](int button, QPoint at) { Components_MouseDown(button, at); });
    connect(Components, &components_window::ComponentsTree::released, this, [this] { Components_Click(); });
    connect(Components, &components_window::ComponentsTree::doubleClicked, this, [this] {
        guarded("frmComponents.Components_DblClick", *this, [this] { EditPropertiesButton_Click(); });
    });
    connect(Components, &components_window::ComponentsTree::editAsked, this, [this] { EditPropertiesButton_Click(); });
    connect(Components, &components_window::ComponentsTree::menuAsked, this, [this](QPoint at) {
        guarded("frmComponents.Components_KeyMenu", *this, [&] {
            if (!theApp || !theApp->current_drawing()) return;
            popUpMenu(at);
            // Asked for by a key, the item is chosen already: Return takes it.
            EditPropertiesMenu->setActiveAction(EditPropertiesButton);
        });
    });
    connect(EditPropertiesButton, &QAction::triggered, this, [this] { EditPropertiesButton_Click(); });
}

frmComponents::~frmComponents() {
    if (theApp && theApp->fComponentsForm == this) theApp->fComponentsForm = nullptr;
}

void frmComponents::Form_Load() {
    guarded("frmComponents.Form_Load", *this, [this] {
        if (theApp && theApp->current_drawing()) updateForm(theApp->current_drawing().get());
    });
}

QTreeWidgetItem* frmComponents::addNode(QTreeWidgetItem* parent, const std::string& text, Tag tag) {
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Components);
    node->setText(0, QString::fromStdString(text));
    m_tags[node] = tag;
    return node;
}

void frmComponents::updateForm(drawing* draw) {
    guarded("frmComponents.updateForm", *this, [&] {
        // Most steps change a component's numbers, not what the tree shows: a large design's
        // tree is left as it stands then, the user's place in it with it.
        const std::vector<Node> nodes = draw ? nodesOf(*draw) : std::vector<Node>();
        if (shows(nodes)) return;
        // The user's place in the tree outlives the rebuild.
        rememberPlace();
        m_tags.clear();
        Components->clear();
        std::vector<QTreeWidgetItem*> made;
        made.reserve(nodes.size());
        for (const Node& node : nodes) made.push_back(addNode(node.parent < 0 ? nullptr : made[node.parent], node.text, node.tag));
        if (draw) restorePlace();
    });
}

bool frmComponents::shows(const std::vector<Node>& nodes) const {
    std::vector<const QTreeWidgetItem*> shown;
    for (QTreeWidgetItemIterator it(Components); *it; ++it) {
        const QTreeWidgetItem* item = *it;
        const std::size_t i = shown.size();
        if (i == nodes.size()) return false;
        const Node& node = nodes[i];
        const auto tag = m_tags.find(item);
        if (tag == m_tags.end() || tag->second.airplane != node.tag.airplane ||
            tag->second.component != node.tag.component || item->parent() != (node.parent < 0 ? nullptr : shown[node.parent]) ||
            item->text(0) != QString::fromStdString(node.text))
            return false;
        shown.push_back(item);
    }
    return shown.size() == nodes.size();
}

void frmComponents::rememberPlace() {
    std::vector<NodePath> expanded;
    for (const NodePath& path : m_expanded)
        if (!nodeAt(*Components, path)) expanded.push_back(path);
    NodePath selected;
    for (QTreeWidgetItemIterator it(Components); *it; ++it) {
        if ((*it)->isExpanded()) expanded.push_back(pathOf(*it));
        if ((*it)->isSelected() && selected.empty()) selected = pathOf(*it);
    }
    if (selected.empty() && !nodeAt(*Components, m_selected)) selected = m_selected;
    m_expanded = std::move(expanded);
    m_selected = std::move(selected);
}

void frmComponents::restorePlace() {
    for (const NodePath& path : m_expanded)
        if (QTreeWidgetItem* node = nodeAt(*Components, path)) node->setExpanded(true);
    if (QTreeWidgetItem* node = nodeAt(*Components, m_selected)) Components->setCurrentItem(node);
}

std::vector<frmComponents::Node> frmComponents::nodesOf(drawing& draw) {
    std::vector<Node> nodes;
    const auto add = [&](int parent, std::string text, Tag tag) {
        nodes.push_back({parent, std::move(text), tag});
        return static_cast<int>(nodes.size()) - 1;
    };
    // One naming for the tree and for the messages that name a component.
    const auto component = [&](int parent, IComponent* c) {
        return add(parent, components_window::treeName(draw, *c), {nullptr, c});
    };
    add(-1, "Airplane", {&draw, nullptr});
    if (draw.Fuselage) component(-1, draw.Fuselage.get());
    else add(-1, "Fuselage", {});

    const int surfaces = add(-1, "Lifting Surfaces", {});
    for (const auto& wing : draw.wings) {
        const int node = component(surfaces, wing.get());
        for (IComponent* cs : {wing->inboardControl(), wing->outboardControl()})
            if (cs) component(node, cs);
    }
    const int engines = add(-1, "Engines", {});
    for (const auto& engine : draw.engines) {
        const int node = component(engines, engine.get());
        if (IPropeller* prop = components_window::enginePropeller(*engine)) component(node, prop);
    }
    const int bodies = add(-1, "Bodies", {});
    for (const auto& body : draw.nacelles) component(bodies, body.get());
    const int tanks = add(-1, "Fuel Tanks", {});
    for (const auto& tank : draw.fuel_tanks) component(tanks, tank.get());
    if (draw.landing_gear) component(-1, draw.landing_gear.get());
    else add(-1, "Landing Gear", {});
    const int equipment = add(-1, "Fixed Equipment/Cargo", {});
    for (const auto& item : draw.equipment) component(equipment, item.get());
    return nodes;
}

std::pair<drawing*, IComponent*> frmComponents::nodeTarget(const QTreeWidgetItem* node) const {
    const auto it = m_tags.find(node);
    if (it == m_tags.end()) return {nullptr, nullptr};
    return {it->second.airplane, it->second.component};
}

QTreeWidgetItem* frmComponents::firstSelectedNode() const {
    for (QTreeWidgetItemIterator it(Components); *it; ++it)
        if ((*it)->isSelected()) return *it;
    return nullptr;
}

void frmComponents::Components_MouseDown(int button, QPoint at) {
    guarded("frmComponents.Components_MouseDown", *this, [&] {
        mouse_button = static_cast<std::int16_t>(button);
        mouse_x = static_cast<float>(at.x());
        mouse_y = static_cast<float>(at.y());
    });
}

void frmComponents::Components_Click() {
    guarded("frmComponents.Components_Click", *this, [&] {
        drawing* draw = theApp ? theApp->current_drawing().get() : nullptr;
        if (!draw) return;
        const std::string view = draw->current_view;
        if (QTreeWidgetItem* node = firstSelectedNode()) {
            const Tag tag = m_tags[node];
            if (tag.component) {
                Actions::ClearGripSet(false);
                components_window::selectComponentEntities(*tag.component, view);
                // the cabin is drawn inside the fuselage and goes with it
                if (tag.component == draw->Fuselage.get() && draw->Cabin)
                    components_window::selectComponentEntities(*draw->Cabin, view);
                if (theApp->fPropertiesForm) theApp->fPropertiesForm->RefreshProps(nullptr);
            }
        }
        if (mouse_button == 2) popUpMenu(QPoint(qRound(mouse_x), qRound(mouse_y)));
    });
}

void frmComponents::popUpMenu(QPoint at) { EditPropertiesMenu->popup(Components->viewport()->mapToGlobal(at)); }

void frmComponents::EditPropertiesButton_Click() {
    guarded("frmComponents.EditPropertiesButton_Click", *this, [&] {
        drawing* draw = theApp ? theApp->current_drawing().get() : nullptr;
        if (!draw) return;
        QTreeWidgetItem* node = firstSelectedNode();
        if (!node) return;
        const Tag tag = m_tags[node];
        if (tag.none()) return;
        if (editor()) editor()(*draw, tag.component);
    });
}

std::string frmComponents::memberDump() const {
    VariableDump d;
    d.add("mouse_x", mouse_x).add("mouse_y", mouse_y).add("mouse_button", mouse_button);
    return d.text();
}

#pragma once
// The docked "Aircraft Components" window: a tree of the current design's
// components. A click selects a component's lines in the current view, a right
// click offers "Edit Component Properties", a double click edits at once.

#include "document/ICadControl.h"

#include <QTreeWidget>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class IComponent;
class QAction;
class QMenu;

namespace components_window {

/// The tree: reports each press before and each release after its own handling;
/// a double click or Return asks for the edit, and neither expands nor collapses a node;
/// the Menu key and shift+F10 ask for the menu at the chosen node. It keeps the keys that
/// move between nodes; typed text is the command line's.
class ComponentsTree : public QTreeWidget {
    Q_OBJECT
public:
    using QTreeWidget::QTreeWidget;

Q_SIGNALS:
    void pressed(int button, QPoint at);
    void released();
    void doubleClicked();
    void editAsked();
    /// at: where in the tree's viewport the menu shows.
    void menuAsked(QPoint at);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void askForMenu();
};

}  // namespace components_window

class frmComponents : public QWidget, public IComponentsForm {
    Q_OBJECT

public:
    /// Opens a component's property dialog: the design's own for the airplane
    /// (component null). The edit command installs it; without one nothing opens.
    using Editor = std::function<void(drawing& draw, IComponent* component)>;
    static void setEditor(Editor editor);

    explicit frmComponents(QWidget* parent = nullptr);
    ~frmComponents() override;

    void Form_Load();
    void updateForm(drawing* draw) override;

    QTreeWidget* tree() const { return Components; }
    /// The design and the component a node stands for; both null for a heading.
    std::pair<drawing*, IComponent*> nodeTarget(const QTreeWidgetItem* node) const;
    QMenu* popupMenu() const { return EditPropertiesMenu; }
    std::string memberDump() const;

private:
    struct Tag {
        drawing* airplane = nullptr;
        IComponent* component = nullptr;
        bool none() const { return !airplane && !component; }
    };

    /// A node by its texts from the top down, each with its number among equal texts beside
    /// it: a rebuild (after an undo, components made anew) finds it again where pointers would not.
    using NodePath = std::vector<std::pair<QString, int>>;

    /// A node the tree shows, its parent's number among those before it (-1 at the top).
    struct Node {
        int parent;
        std::string text;
        Tag tag;
    };

    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const std::string& text, Tag tag);
    /// The nodes of the design's tree, each after its parent.
    static std::vector<Node> nodesOf(drawing& draw);
    /// Whether the tree shows just these nodes.
    bool shows(const std::vector<Node>& nodes) const;
    /// The expanded nodes and the selected one as the tree shows them; what it lacks now
    /// (a rebuild in steps, first without the components) stays remembered.
    void rememberPlace();
    void restorePlace();
    QTreeWidgetItem* firstSelectedNode() const;
    void Components_MouseDown(int button, QPoint at);
    void Components_Click();
    /// The edit menu at a point of the tree's viewport.
    void popUpMenu(QPoint at);
    void EditPropertiesButton_Click();

    components_window::ComponentsTree* Components;
    QMenu* EditPropertiesMenu;
    QAction* EditPropertiesButton;
    std::unordered_map<const QTreeWidgetItem*, Tag> m_tags;
    std::vector<NodePath> m_expanded;
    NodePath m_selected;

    // the last press on the tree, in its pixels; button 1 left, 2 right, 4 middle, 0 before any
    float mouse_x = 0;
    float mouse_y = 0;
    std::int16_t mouse_button = 0;
};

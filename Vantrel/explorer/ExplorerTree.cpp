/*
 * Keeps a one-column tree whose nodes carry a key and a running number in two item-data roles, and
 * passes label editing through its owner. edit() asks before the editor opens, and commitData()
 * asks again when the typed text comes back. Both read the answer from a reference the slot fills
 * in, so those signals need direct connections.
 */
#include "explorer/ExplorerTree.h"

#include <QLineEdit>
#include <QMouseEvent>

namespace {
constexpr int kKeyRole = Qt::UserRole;
constexpr int kIndexRole = Qt::UserRole + 1;
}  // namespace

ExplorerTree::ExplorerTree(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setContextMenuPolicy(Qt::PreventContextMenu);   // the owner opens its menu on the button press
}

QString ExplorerTree::key(const QTreeWidgetItem* node) { return node ? node->data(0, kKeyRole).toString() : QString(); }

int ExplorerTree::index(const QTreeWidgetItem* node) { return node ? node->data(0, kIndexRole).toInt() : 0; }

QTreeWidgetItem* ExplorerTree::addNode(QTreeWidgetItem* parent, const QString& key, const QString& text) {
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    node->setText(0, text);
    node->setData(0, kKeyRole, key);
    node->setData(0, kIndexRole, m_nextIndex++);
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    return node;
}

QTreeWidgetItem* ExplorerTree::findKey(const QString& key) const {
    // The iterator takes only a non-const tree, hence the cast; nothing is changed. It visits a
    // parent before its children, and the first match wins if two nodes share a key.
    for (QTreeWidgetItemIterator it(const_cast<ExplorerTree*>(this)); *it; ++it)
        if (ExplorerTree::key(*it) == key) return *it;
    return nullptr;
}

void ExplorerTree::setKey(QTreeWidgetItem* node, const QString& key) { node->setData(0, kKeyRole, key); }

void ExplorerTree::setBold(QTreeWidgetItem* node, bool bold) {
    QFont f = node->font(0);
    f.setBold(bold);
    node->setFont(0, f);
}

bool ExplorerTree::isBold(const QTreeWidgetItem* node) { return node && node->font(0).bold(); }

void ExplorerTree::clearNodes() {
    clear();
    // Numbers start at 1 because index() answers 0 for no node. They repeat after a refill, so a
    // number remembered from before can match a different node.
    m_nextIndex = 1;
}

bool ExplorerTree::editLabel(QTreeWidgetItem* node) {
    return node && edit(indexFromItem(node, 0), AllEditTriggers, nullptr);
}

bool ExplorerTree::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!index.isValid() || state() == EditingState) return QTreeWidget::edit(index, trigger, event);
    // Views also call edit() for clicks and key presses that are not enabled as triggers. Those go
    // straight to the base class, so the owner is asked only about a real attempt to edit.
    if (trigger != AllEditTriggers && !(editTriggers() & trigger)) return QTreeWidget::edit(index, trigger, event);
    bool cancel = false;
    emit beforeLabelEdit(cancel);
    return cancel ? false : QTreeWidget::edit(index, trigger, event);
}

void ExplorerTree::commitData(QWidget* editor) {
    auto* line = qobject_cast<QLineEdit*>(editor);
    QTreeWidgetItem* node = currentItem();
    // Without a line edit or a current node there is no text to offer the owner, so the base class
    // commits in its usual way.
    if (!line || !node) return QTreeWidget::commitData(editor);
    QString text = line->text();
    bool cancel = false;
    emit afterLabelEdit(cancel, text);
    if (!cancel) node->setText(0, text);   // the label shows what the owner made of the text
}

void ExplorerTree::mousePressEvent(QMouseEvent* event) {
    // The base class goes first, so a listener to mouseDown finds the selection as the press left
    // it.
    QTreeWidget::mousePressEvent(event);
    emit mouseDown(event->button(), event->position().toPoint());
}

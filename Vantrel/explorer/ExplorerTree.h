#pragma once
// The explorer's tree: every node keeps its key ("R:LAYERS", "L:" and a layer's name, ...)
// and its own node number in its item data. Label editing asks the owner before the
// editor opens and again with the typed text, which the owner may change or refuse.

#include <QTreeWidget>

class ExplorerTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit ExplorerTree(QWidget* parent = nullptr);

    static QString key(const QTreeWidgetItem* node);
    /// The node's number, given in the order nodes were added; 0 for no node.
    static int index(const QTreeWidgetItem* node);
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& key, const QString& text);
    QTreeWidgetItem* findKey(const QString& key) const;
    void setKey(QTreeWidgetItem* node, const QString& key);
    void setBold(QTreeWidgetItem* node, bool bold);
    static bool isBold(const QTreeWidgetItem* node);
    void clearNodes();
    /// Opens the label editor on node, after asking the owner; false when he refused. Unlike
    /// editItem, a refusal is no warning on standard error.
    bool editLabel(QTreeWidgetItem* node);

signals:
    void beforeLabelEdit(bool& cancel);
    void afterLabelEdit(bool& cancel, QString& newString);
    /// A mouse button went down; x and y in the tree's own coordinates.
    void mouseDown(Qt::MouseButton button, QPoint at);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_nextIndex = 1;
};

#pragma once
// A two-column list of named rows, one value each, with an editor per row kind:
// text, yes/no ("True"/"False"), drop-down list, colour swatch (edited by the
// owner), and custom rows whose text carries a "…" button. The owner hears of
// every edit before it opens and after it ends, and may refuse either.
//
// Keys: arrows move between rows, Enter or F2 (or a click) open the editor,
// Enter and Tab commit, Escape discards. An edit that leaves the text as it was
// raises nothing, so an untouched value is never written back. In a window the
// grid fills, Enter in a row's box is the window's OK as well (enterCommitted).

#include "ui/PropertyGridModel.h"

#include <QTreeView>

namespace ui {

class PropertyGrid : public QTreeView {
    Q_OBJECT
public:
    explicit PropertyGrid(QWidget* parent = nullptr);

    // row collection
    void clear();
    /// A new row whose key and caption are both caption; style 1 makes a header.
    PropertyRow& add(const QString& caption, PropertyKind kind, int style = 0);
    PropertyRow* find(const QString& key) const { return m_model->find(key); }
    int rowCountTotal() const { return m_model->rowCount(); }
    PropertyRow* row(int index) const { return m_model->row(index); }

    /// The row being edited, or the one the cursor is on.
    PropertyRow* currentRow() const;
    void setCurrentRow(const PropertyRow* row);

    /// False before a rebuild, true after: rows added meanwhile appear with one repaint.
    void setRedraw(bool on);
    bool redraw() const { return m_redraw; }
    /// Repaints, so that values written by code show.
    void refresh();
    /// 1: value texts are asked of the owner through requestDisplayValue.
    void setOwnerDraw(int on) { m_ownerDraw = on; }
    int ownerDraw() const { return m_ownerDraw; }

    /// Opens the editor of a row as a click would; false when refused or not editable.
    bool editRow(PropertyRow* row);
    bool isEditing() const { return state() == EditingState; }

    // Called by the row editors.
    void commitEdit(PropertyRow* row, const QVariant& newValue);
    /// An edit ended by Enter, committed by the editor just before.
    void editEndedByEnter();
    void customButton(PropertyRow* row);
    void moveAfterTab(bool backwards);

signals:
    /// Before any editor opens, locked colour rows included; cancel keeps it closed.
    void beforeEdit(ui::PropertyRow* item, bool& cancel);
    /// After an edit that changed the text; newValue is null when there is none.
    /// Cancel keeps the row's old value.
    void afterEdit(ui::PropertyRow* item, const QVariant& newValue, const QString& newValueData, bool& cancel);
    /// The "…" button of a custom row was pressed.
    void customEdit(ui::PropertyRow* item);
    /// Enter ended a row's edit and the owner took what it held (or it was left as it was).
    void enterCommitted();
    /// The text a row shows; the handler may replace it.
    void requestDisplayValue(ui::PropertyRow* item, QString& displayValue);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void updateGeometries() override;

private:
    bool openEditor(int row);
    void spanHeaders(int first, int last);

    PropertyGridModel* m_model;
    bool m_lastCommitTaken = true;
    bool m_redraw = true;
    int m_ownerDraw = 0;
};

}  // namespace ui

#pragma once
// "Vantrel.Grid": an editable table. A table widget holds and draws the cells,
// the first rows and columns drawn as headers; an editor lies over the current
// data cell whenever the table has the focus (a text box, or a drop-down list in
// the list column) with its text selected, so typing replaces it. Leaving the cell
// offers the new text to the host through cellValidate, which may rewrite or
// refuse it; Escape discards what was typed, and with nothing typed is left to the
// window (a dialog's Cancel). Cancel and the window's closing drop the edit unchecked.
// Header cells are never edited. Cells of the button columns insert ("+") or delete ("X") a row
// when clicked; a right-button menu inserts, appends and deletes rows. Each row
// operation is told to the host, which may hold values behind the rows.

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QLineEdit;
class QMenu;
class QTableWidget;

/// Stored properties of a placed grid, in the order they are read and written.
using GridPropertyBag = std::vector<std::pair<std::string, std::int32_t>>;

class Grid : public QWidget {
    Q_OBJECT
public:
    /// A row operation: Inserted puts a copy of row + 1 at row, Appended a copy of
    /// row - 1 at row, Deleted removes row.
    enum RowOperation { Inserted, Appended, Deleted };
    Q_ENUM(RowOperation)

    explicit Grid(QWidget* parent = nullptr);

    std::int32_t comboColumn() const { return combo_col; }
    void setComboColumn(std::int32_t c) { combo_col = c; }
    std::int32_t insertColumn() const { return insert_col; }
    void setInsertColumn(std::int32_t c);
    std::int32_t deleteColumn() const { return delete_col; }
    void setDeleteColumn(std::int32_t c);
    void comboClear();
    void comboAddItem(const QString& val);

    std::int32_t ncols() const;
    void setNcols(std::int32_t n);
    std::int32_t nFixedCols() const { return m_fixedCols; }
    void setNFixedCols(std::int32_t n);
    std::int32_t nRows() const;
    void setNRows(std::int32_t n);
    std::int32_t nFixedRows() const { return m_fixedRows; }
    void setNFixedRows(std::int32_t n);
    QString textCell(std::int32_t col, std::int32_t row) const;
    void setTextCell(std::int32_t col, std::int32_t row, const QString& text);

    /// row × columns + col: the table's cell-by-index numbering.
    std::int32_t cellIndex(std::int32_t col, std::int32_t row) const { return row * ncols() + col; }

    /// Reads each key in order through the setters, so their side effects happen;
    /// an absent key reads as its default.
    void readProperties(const GridPropertyBag& bag);
    /// The keys whose values differ from their defaults, in order.
    GridPropertyBag writeProperties() const;

    // what the owner and tests see of the state
    QTableWidget* table() const { return grid_control; }
    QLineEdit* textEditor() const { return text_control; }
    QComboBox* listEditor() const { return combo_control; }
    QMenu* editMenu() const { return editmenu; }
    int currentCol() const;
    int currentRow() const;
    void setCurrentCell(int col, int row);
    /// The alignment code of a column: 0 left and top, 3 centred and top.
    int columnAlignment(int col) const;
    /// A column's width in twips.
    int columnWidthTwips(int col) const;
    double twipsPerPixel() const;

    /// The window's Cancel: the focus going there drops the open edit unchecked.
    void setCancelButton(QWidget* cancel) { m_cancel = cancel; }

    /// Ends the edit: the host validates the editor's text for the cell it was
    /// opened on. False when the host refused it.
    bool doneEditor();
    /// Opens the editor on the current cell; none on a fixed (header or button) cell.
    void showEditor();
    bool isFixedCell(int col, int row) const;

    // the row menu's actions
    void insertrow_Click();
    void appendrow_Click();
    void deleterow_Click();

signals:
    void cellValidate(std::int32_t col, std::int32_t row, QString& new_val, bool& Cancel);
    void rowChanged(Grid::RowOperation operation, std::int32_t row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    /// The open editor holds another text than its cell.
    bool editorChanged() const;
    /// Closes the open editor, its text unchecked and not written.
    void dropEditor();
    void showTextEdit();
    void showCombo();
    void placeEditor(QWidget* editor, int inset);
    void layoutColumns();
    void setColumnAlignment(int col, int code);
    void setColumnWidthTwips(int col, int twips);
    void navigateGrid(int colinc, int rowinc, bool wrap);
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    int findRow(double y) const;
    int findCol(double x) const;
    /// The row a menu action works on: the pressed one, or the current one when
    /// the menu came from an editor.
    int menuRow() const;
    void popupMenu(bool fromEditor);
    void copyRowInto(int target, int source);
    void enterCell();

    QTableWidget* grid_control;
    QLineEdit* text_control;
    QComboBox* combo_control;
    QMenu* editmenu;
    std::int32_t combo_col = -1;
    std::int32_t insert_col = 0;
    std::int32_t delete_col = 0;
    double mousex = 0.0;
    double mousey = 0.0;
    std::int32_t m_fixedRows = 0;
    std::int32_t m_fixedCols = 0;
    std::vector<int> m_alignment;
    int m_editCol = -1;   // the cell the open editor was opened on
    int m_editRow = -1;
    bool m_menuFromEditor = false;
    QPointer<QWidget> m_cancel;
    int m_quiet = 0;      // row operations and editor placement raise no cell events
};

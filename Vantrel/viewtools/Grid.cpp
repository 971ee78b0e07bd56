#include "viewtools/Grid.h"

#include "core/errors/VtError.h"
#include "ui/MessageBox.h"
#include "viewtools/GridLayout.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <cmath>

namespace {

/// Draws the fixed rows and columns as headers and each column with its alignment.
class CellDelegate final : public QStyledItemDelegate {
public:
    explicit CellDelegate(Grid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.row() < m_grid->nFixedRows() || index.column() < m_grid->nFixedCols())
            option->backgroundBrush = option->palette.button();
        option->displayAlignment = m_grid->columnAlignment(index.column()) == 3 ? Qt::AlignHCenter | Qt::AlignTop
                                                                                : Qt::AlignLeft | Qt::AlignTop;
    }

private:
    Grid* m_grid;
};

struct Quiet {
    explicit Quiet(int& counter) : c(counter) { ++c; }
    ~Quiet() { --c; }
    int& c;
};

void warn(const char* text, const char* title) { ui::msgBox(text, ui::Buttons::OK, ui::Icon::Exclamation, title); }

}  // namespace

Grid::Grid(QWidget* parent)
    : QWidget(parent),
      grid_control(new QTableWidget(2, 2, this)),
      text_control(new QLineEdit(this)),
      combo_control(new QComboBox(this)),
      editmenu(new QMenu(QStringLiteral("Edit Menu"), this)) {
    // as the table comes: two rows and columns, one of each fixed
    m_fixedRows = 1;
    m_fixedCols = 1;
    m_alignment.assign(2, 0);
    grid_control->horizontalHeader()->hide();
    grid_control->horizontalHeader()->setMinimumSectionSize(0);   // a button column is 20 pixels
    grid_control->verticalHeader()->hide();
    grid_control->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_control->setSelectionMode(QAbstractItemView::NoSelection);
    grid_control->setItemDelegate(new CellDelegate(this));
    grid_control->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (auto [name, caption] : {std::pair{"insertrow", "Insert Row"}, std::pair{"appendrow", "Append Row"},
                                 std::pair{"deleterow", "Delete Row"}}) {
        QAction* action = editmenu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
    }
    connect(editmenu->actions()[0], &QAction::triggered, this, &Grid::insertrow_Click);
    connect(editmenu->actions()[1], &QAction::triggered, this, &Grid::appendrow_Click);
    connect(editmenu->actions()[2], &QAction::triggered, this, &Grid::deleterow_Click);

    // creation
    combo_col = -1;
    const int rowHeight = combo_control->sizeHint().height();   // the list editor covers a cell exactly
    grid_control->verticalHeader()->setMinimumSectionSize(rowHeight);
    grid_control->verticalHeader()->setDefaultSectionSize(rowHeight);
    for (int c = 0; c < ncols(); ++c) setColumnAlignment(c, 0);
    for (int r = 0; r < nRows(); ++r) {
        if (insert_col >= 0) setTextCell(insert_col, r, QStringLiteral("+"));
        if (delete_col >= 0) setTextCell(delete_col, r, QStringLiteral("X"));
    }
    text_control->setFrame(false);
    text_control->setContextMenuPolicy(Qt::NoContextMenu);
    text_control->hide();
    combo_control->setContextMenuPolicy(Qt::NoContextMenu);
    combo_control->hide();

    for (QObject* o : std::initializer_list<QObject*>{grid_control, grid_control->viewport(), text_control, combo_control})
        o->installEventFilter(this);
    connect(grid_control, &QTableWidget::currentCellChanged, this, [this] { enterCell(); });
}

// ---- properties

void Grid::setInsertColumn(std::int32_t c) {
    insert_col = c;
    if (c < 0) return;
    setColumnWidthTwips(c, GridLayout::buttonColumnWidth(twipsPerPixel()));
    setColumnAlignment(c, 3);
}

void Grid::setDeleteColumn(std::int32_t c) {
    delete_col = c;
    if (c < 0) return;
    setColumnWidthTwips(c, GridLayout::buttonColumnWidth(twipsPerPixel()));
    setColumnAlignment(c, 3);
}

void Grid::comboClear() { combo_control->clear(); }
void Grid::comboAddItem(const QString& val) { combo_control->addItem(val); }

std::int32_t Grid::ncols() const { return grid_control->columnCount(); }

void Grid::setNcols(std::int32_t n) {
    grid_control->setColumnCount(n);
    m_alignment.resize(static_cast<std::size_t>(std::max(n, 0)), 0);
    layoutColumns();
    for (int c = 0; c < n; ++c) setColumnAlignment(c, 0);   // this undoes the button columns' centring
}

void Grid::setNFixedCols(std::int32_t n) {
    m_fixedCols = n;
    grid_control->viewport()->update();
}

std::int32_t Grid::nRows() const { return grid_control->rowCount(); }
void Grid::setNRows(std::int32_t n) { grid_control->setRowCount(n); }

void Grid::setNFixedRows(std::int32_t n) {
    m_fixedRows = n;
    grid_control->viewport()->update();
}

QString Grid::textCell(std::int32_t col, std::int32_t row) const {
    const std::int32_t index = cellIndex(col, row);
    if (col < 0 || col >= ncols() || index < 0 || index >= ncols() * nRows())
        throw VtError(vtErrSubscriptOutOfRange, "Grid.textCell", "Subscript out of range");
    const QTableWidgetItem* item = grid_control->item(index / ncols(), index % ncols());
    return item ? item->text() : QString();
}

void Grid::setTextCell(std::int32_t col, std::int32_t row, const QString& text) {
    const std::int32_t index = cellIndex(col, row);
    if (col < 0 || col >= ncols() || index < 0 || index >= ncols() * nRows())
        throw VtError(vtErrSubscriptOutOfRange, "Grid.textCell", "Subscript out of range");
    const int r = index / ncols(), c = index % ncols();
    if (QTableWidgetItem* item = grid_control->item(r, c)) item->setText(text);
    else grid_control->setItem(r, c, new QTableWidgetItem(text));
}

namespace {
struct StoredKey {
    const char* key;
    std::int32_t defaultValue;
    std::int32_t (Grid::*get)() const;
    void (Grid::*set)(std::int32_t);
};
const StoredKey kStoredKeys[] = {
    {"comboColumn", 0, &Grid::comboColumn, &Grid::setComboColumn},
    {"insertColumn", -1, &Grid::insertColumn, &Grid::setInsertColumn},
    {"deleteColumn", -1, &Grid::deleteColumn, &Grid::setDeleteColumn},
    {"nColumns", 2, &Grid::ncols, &Grid::setNcols},
    {"nFixedColumns", 0, &Grid::nFixedCols, &Grid::setNFixedCols},
    {"nRows", 3, &Grid::nRows, &Grid::setNRows},
    {"nFixedRows", 1, &Grid::nFixedRows, &Grid::setNFixedRows},
};
}  // namespace

void Grid::readProperties(const GridPropertyBag& bag) {
    for (const StoredKey& k : kStoredKeys) {
        std::int32_t value = k.defaultValue;
        for (const auto& [key, v] : bag)
            if (key == k.key) value = v;
        try {
            (this->*k.set)(value);
        } catch (const std::exception&) {
            // a property that cannot be applied keeps its value; the next is read
        }
    }
}

GridPropertyBag Grid::writeProperties() const {
    GridPropertyBag bag;
    for (const StoredKey& k : kStoredKeys) {
        const std::int32_t value = (this->*k.get)();
        if (value != k.defaultValue) bag.emplace_back(k.key, value);
    }
    return bag;
}

int Grid::currentCol() const { return grid_control->currentColumn(); }
int Grid::currentRow() const { return grid_control->currentRow(); }
void Grid::setCurrentCell(int col, int row) { grid_control->setCurrentCell(row, col); }

int Grid::columnAlignment(int col) const {
    return col >= 0 && col < static_cast<int>(m_alignment.size()) ? m_alignment[static_cast<std::size_t>(col)] : 0;
}

void Grid::setColumnAlignment(int col, int code) {
    if (col < 0) return;
    if (col >= static_cast<int>(m_alignment.size())) m_alignment.resize(static_cast<std::size_t>(col) + 1, 0);
    m_alignment[static_cast<std::size_t>(col)] = code;
    grid_control->viewport()->update();
}

double Grid::twipsPerPixel() const { return 1440.0 / logicalDpiX(); }

int Grid::columnWidthTwips(int col) const {
    return static_cast<int>(std::lround(grid_control->columnWidth(col) * twipsPerPixel()));
}

void Grid::setColumnWidthTwips(int col, int twips) {
    grid_control->setColumnWidth(col, static_cast<int>(std::lround(twips / twipsPerPixel())));
}

void Grid::resizeEvent(QResizeEvent*) { layoutColumns(); }

void Grid::layoutColumns() {
    grid_control->setGeometry(0, 0, width(), height());
    const double tp = twipsPerPixel();
    const int lineWidth = grid_control->showGrid() ? 1 : 0;
    const int cwidth = GridLayout::dataColumnWidth(width() * tp, ncols(), insert_col, columnWidthTwips(insert_col), delete_col,
                                                   columnWidthTwips(delete_col), tp, lineWidth);
    for (int c = 0; c < ncols(); ++c)
        if (c != insert_col && c != delete_col) setColumnWidthTwips(c, cwidth);
}

// ---- editors

bool Grid::isFixedCell(int col, int row) const { return row < m_fixedRows || col < m_fixedCols; }

void Grid::showEditor() {
    // Headers and button cells are no data: nothing is typed over them or offered for them.
    if (currentRow() < 0 || currentCol() < 0 || isFixedCell(currentCol(), currentRow())) return;
    if (currentCol() == combo_col) showCombo();
    else showTextEdit();
}

void Grid::placeEditor(QWidget* editor, int inset) {
    const QRect cell = grid_control->visualRect(grid_control->model()->index(currentRow(), currentCol()));
    const QPoint topLeft = grid_control->viewport()->mapTo(this, cell.topLeft());
    const int height = editor == combo_control ? combo_control->sizeHint().height() : cell.height();
    editor->setGeometry(topLeft.x() + inset, topLeft.y(), cell.width() - inset, height);
    editor->raise();
    editor->show();
}

void Grid::showTextEdit() {
    m_editCol = currentCol();
    m_editRow = currentRow();
    text_control->setText(textCell(m_editCol, m_editRow));
    QFont font = text_control->font();
    font.setFamily(grid_control->font().family());
    text_control->setFont(font);
    // the editor leaves the cell's first 30 twips uncovered
    placeEditor(text_control, static_cast<int>(std::lround(30.0 / twipsPerPixel())));
    text_control->selectAll();
    if (text_control->isEnabled()) text_control->setFocus();
}

void Grid::showCombo() {
    m_editCol = currentCol();
    m_editRow = currentRow();
    const QString text = textCell(m_editCol, m_editRow);
    const int found = text.isEmpty() ? -1 : combo_control->findText(text);
    // a text that is none of the items opens on the first; an empty list opens on nothing
    combo_control->setCurrentIndex(found >= 0 ? found : (combo_control->count() > 0 ? 0 : -1));
    QFont font = combo_control->font();
    font.setFamily(grid_control->font().family());
    combo_control->setFont(font);
    placeEditor(combo_control, 0);
    combo_control->setFocus();
}

bool Grid::editorChanged() const {
    if (m_editCol < 0 || m_editRow < 0 || m_editRow >= nRows() || m_editCol >= ncols()) return false;
    const QString cell = textCell(m_editCol, m_editRow);
    if (text_control->isVisible()) return text_control->text() != cell;
    return combo_control->isVisible() && combo_control->currentIndex() >= 0 && combo_control->currentText() != cell;
}

void Grid::dropEditor() {
    Quiet quiet(m_quiet);
    m_editCol = m_editRow = -1;
    text_control->hide();
    combo_control->hide();
}

void Grid::hideEvent(QHideEvent*) {
    // The window closing (Cancel, Escape, the close box) leaves what was typed unchecked; an
    // editor left open would offer it at the next showing.
    if (!window()->isVisible()) dropEditor();
}

bool Grid::doneEditor() {
    QWidget* open = text_control->isVisible() ? static_cast<QWidget*>(text_control)
                    : combo_control->isVisible() ? static_cast<QWidget*>(combo_control)
                                                 : nullptr;
    if (!open) return true;
    Quiet quiet(m_quiet);
    bool Cancel = false;
    const int col = m_editCol, row = m_editRow;
    m_editCol = m_editRow = -1;
    const bool hasValue = open == text_control || combo_control->currentIndex() >= 0;   // an empty list commits nothing
    if (hasValue && col >= 0 && row >= 0 && row < nRows() && col < ncols()) {
        QString v = open == text_control ? text_control->text() : combo_control->currentText();
        emit cellValidate(col, row, v, Cancel);
        if (!Cancel) setTextCell(col, row, v);
    }
    if (open->hasFocus()) grid_control->setFocus();
    open->hide();
    return !Cancel;
}

void Grid::enterCell() {
    if (m_quiet) return;
    doneEditor();   // commits the cell that was left before the editor moves on
    showEditor();
}

// ---- keys

bool Grid::handleKey(int key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
    case Qt::Key_Escape: {
        // What was typed is discarded by reloading the editor from its cell; with nothing
        // typed, Escape goes on to the window, whose Cancel it is.
        if (!editorChanged()) return false;
        dropEditor();
        showEditor();
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        doneEditor();
        showEditor();
        return true;
    case Qt::Key_Down: navigateGrid(0, 1, false); return true;
    case Qt::Key_Up: navigateGrid(0, -1, false); return true;
    case Qt::Key_Left: navigateGrid(-1, 0, false); return true;
    case Qt::Key_Right: navigateGrid(1, 0, false); return true;
    case Qt::Key_Tab:
        navigateGrid(modifiers & Qt::ShiftModifier ? -1 : 1, 0, true);
        return true;
    case Qt::Key_Backtab: navigateGrid(-1, 0, true); return true;
    default: return false;
    }
}

void Grid::navigateGrid(int colinc, int rowinc, bool wrap) {
    doneEditor();
    int col = currentCol(), row = currentRow();
    bool moved = false;
    if (colinc > 0) {
        if (col + colinc < ncols()) {
            col += colinc;
            moved = true;
        } else if (wrap) {
            col = m_fixedCols;   // the first data column: the button columns hold no data
            rowinc = 1;
            moved = true;
        }
    } else if (colinc < 0) {
        if (col + colinc > m_fixedCols - 1) {
            col += colinc;
            moved = true;
        } else if (wrap) {
            col = ncols() - 1;
            rowinc = -1;
            moved = true;
        }
    }
    if (rowinc > 0) {
        if (row + rowinc < nRows()) {
            row += rowinc;
            moved = true;
        }
    } else if (rowinc < 0) {
        if (row + rowinc > m_fixedRows - 1) {
            row += rowinc;
            moved = true;
        }
    }
    if (moved && (col != currentCol() || row != currentRow())) setCurrentCell(col, row);   // the cell event opens the editor
    else showEditor();
}

// ---- mouse and the row menu

int Grid::findRow(double y) const {
    for (int r = 0; r < nRows() - 1; ++r)
        if (y < grid_control->rowViewportPosition(r + 1)) return r;
    return nRows() - 1;
}

int Grid::findCol(double x) const {
    for (int c = 0; c < ncols() - 1; ++c)
        if (x < grid_control->columnViewportPosition(c + 1)) return c;
    return ncols() - 1;
}

int Grid::menuRow() const { return m_menuFromEditor ? currentRow() : findRow(mousey); }

void Grid::popupMenu(bool fromEditor) {
    m_menuFromEditor = fromEditor;
    editmenu->exec(QCursor::pos());
    m_menuFromEditor = false;
}

void Grid::copyRowInto(int target, int source) {
    for (int c = 0; c < ncols(); ++c) setTextCell(c, target, textCell(c, source));
}

void Grid::insertrow_Click() {
    doneEditor();   // the rows must not move under an open editor
    const int curr_row = menuRow();
    if (curr_row < m_fixedRows) return warn("Sorry, can't insert a row there.", "Row Insert Error");
    Quiet quiet(m_quiet);
    grid_control->insertRow(curr_row);
    copyRowInto(curr_row, curr_row + 1);
    emit rowChanged(Inserted, curr_row);
}

void Grid::appendrow_Click() {
    doneEditor();
    const int curr_row = menuRow() + 1;
    if (curr_row < m_fixedRows) return warn("Sorry, can't insert a row there.", "Row Insert Error");
    Quiet quiet(m_quiet);
    grid_control->insertRow(curr_row);
    copyRowInto(curr_row, curr_row - 1);
    emit rowChanged(Appended, curr_row);
}

void Grid::deleterow_Click() {
    doneEditor();
    const int curr_row = menuRow();
    if (curr_row < m_fixedRows) return warn("Sorry, can't delete that row.", "Row Delete Error");
    if (nRows() <= m_fixedRows + 2) return warn("Sorry, can't delete.  The table must contain at least 2 rows.", "Row Delete Error");
    Quiet quiet(m_quiet);
    grid_control->removeRow(curr_row);
    emit rowChanged(Deleted, curr_row);
}

bool Grid::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched != grid_control->viewport() && handleKey(key->key(), key->modifiers())) return true;
        break;
    }
    case QEvent::FocusIn:
        if (watched == grid_control && !m_quiet) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                doneEditor();
                showEditor();
            }
        }
        break;
    case QEvent::FocusOut:
        if ((watched == text_control || watched == combo_control) && !m_quiet &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            // Leaving for Cancel or with the window needs no good cell: the edit is dropped.
            const QWidget* next = QApplication::focusWidget();
            if (!window()->isVisible() || (m_cancel && next == m_cancel)) dropEditor();
            else doneEditor();
        }
        break;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == grid_control->viewport()) {
            mousex = mouse->position().x();
            mousey = mouse->position().y();
            if (mouse->button() == Qt::RightButton) {
                doneEditor();
                popupMenu(false);
                return true;
            }
        } else if (watched == text_control && mouse->button() == Qt::RightButton) {
            // the text editor keeps its text while the menu is up
            text_control->setUpdatesEnabled(false);
            text_control->setEnabled(false);
            popupMenu(true);
            text_control->setEnabled(true);
            text_control->setUpdatesEnabled(true);
            return true;
        } else if (watched == combo_control && mouse->button() == Qt::RightButton) {
            doneEditor();
            popupMenu(true);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == grid_control->viewport() && mouse->button() == Qt::LeftButton) {
            const int col = findCol(mousex);
            if (col == insert_col) insertrow_Click();
            else if (col == delete_col) deleterow_Click();
            else showEditor();
        }
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

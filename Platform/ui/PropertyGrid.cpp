#include "ui/PropertyGrid.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <algorithm>

namespace ui {

namespace {

constexpr int kCaptionWidth = 140;

/// The keys a row's box edits its text with: while it is open they are its own, never a
/// shortcut of the window (ctrl+a would select every entity) nor a word for the drawing.
bool isEditingKey(const QKeyEvent& key) {
    static constexpr QKeySequence::StandardKey kEditing[] = {
        QKeySequence::SelectAll,         QKeySequence::Copy,           QKeySequence::Cut,
        QKeySequence::Paste,             QKeySequence::Undo,           QKeySequence::Redo,
        QKeySequence::Delete,            QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine,
        QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine,   QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord,
    };
    for (const QKeySequence::StandardKey k : kEditing)
        if (key.matches(k)) return true;
    return key.key() == Qt::Key_Home || key.key() == Qt::Key_End || key.key() == Qt::Key_Delete ||
           key.key() == Qt::Key_Backspace;
}

/// The editors of the row kinds. A custom row's editor is a text with a "…"
/// button beside it; the button takes no focus, so pressing it is no focus-out commit.
class PropertyDelegate final : public QStyledItemDelegate {
public:
    PropertyDelegate(PropertyGrid* grid, PropertyGridModel* model) : QStyledItemDelegate(grid), m_grid(grid), m_model(model) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        PropertyRow* row = m_model->row(index.row());
        if (!row) return nullptr;
        QWidget* editor = nullptr;
        switch (row->kind()) {
        case PropertyKind::Text:
            editor = new QLineEdit(parent);
            break;
        case PropertyKind::List:
        case PropertyKind::YesNo: {
            auto* combo = new QComboBox(parent);
            const QStringList items = row->kind() == PropertyKind::YesNo
                                          ? QStringList{QStringLiteral("True"), QStringLiteral("False")}
                                          : row->listItems();
            for (const QString& item : items) {
                const QString note = row->listItemNote(item);
                combo->addItem(note.isEmpty() ? item : item + QStringLiteral("  (") + note + QLatin1Char(')'), item);
            }
            editor = combo;
            break;
        }
        case PropertyKind::Custom: {
            auto* box = new QWidget(parent);
            auto* layout = new QHBoxLayout(box);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
            auto* text = new QLineEdit(box);
            text->setObjectName(QStringLiteral("text"));
            auto* button = new QToolButton(box);
            button->setObjectName(QStringLiteral("button"));
            button->setText(QStringLiteral("…"));
            button->setFocusPolicy(Qt::NoFocus);
            layout->addWidget(text, 1);
            layout->addWidget(button);
            box->setFocusProxy(text);
            auto* self = const_cast<PropertyDelegate*>(this);
            QObject::connect(button, &QToolButton::clicked, box, [self, box, row] {
                emit self->closeEditor(box, QAbstractItemDelegate::RevertModelCache);
                self->m_grid->customButton(row);
            });
            editor = box;
            break;
        }
        case PropertyKind::Color:
            return nullptr;   // the owner edits colours in its own window
        }
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSizeF(9.75);
        editor->setFont(font);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        PropertyRow* row = m_model->row(index.row());
        if (!row) return;
        const QString text = propertyValueText(row->value());
        if (auto* combo = qobject_cast<QComboBox*>(editor)) combo->setCurrentIndex(combo->findData(text));
        else if (QLineEdit* line = lineEditOf(editor)) {
            line->setText(text);
            line->selectAll();
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        PropertyRow* row = m_model->row(index.row());
        if (!row) return;
        QVariant value;
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            if (combo->currentIndex() >= 0) {
                const QString item = combo->currentData().toString();
                value = item;
                if (row->kind() == PropertyKind::YesNo) value = item == QStringLiteral("True");
            }
        } else if (QLineEdit* line = lineEditOf(editor)) {
            value = line->text();
        }
        m_grid->commitEdit(row, value);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override {
        editor->setGeometry(option.rect);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride && isEditingKey(*static_cast<QKeyEvent*>(event))) {
            event->accept();   // the key comes to the box as a key press
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                auto* editor = qobject_cast<QWidget*>(object);
                emit commitData(editor);
                emit closeEditor(editor, NoHint);
                m_grid->moveAfterTab(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
                return true;
            }
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                !(key->modifiers() & ~Qt::KeypadModifier)) {
                auto* editor = qobject_cast<QWidget*>(object);
                emit commitData(editor);
                emit closeEditor(editor, NoHint);
                m_grid->editEndedByEnter();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    static QLineEdit* lineEditOf(QWidget* editor) {
        if (auto* line = qobject_cast<QLineEdit*>(editor)) return line;
        return editor->findChild<QLineEdit*>(QStringLiteral("text"));
    }

    PropertyGrid* m_grid;
    PropertyGridModel* m_model;
};

}  // namespace

PropertyGrid::PropertyGrid(QWidget* parent) : QTreeView(parent), m_model(new PropertyGridModel(this)) {
    setModel(m_model);
    setItemDelegate(new PropertyDelegate(this, m_model));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);   // edit() below decides
    header()->hide();
    header()->setMinimumSectionSize(0);
    header()->setStretchLastSection(false);
    header()->resizeSection(0, kCaptionWidth);
    m_model->displayText = [this](PropertyRow& row, QString& text) {
        if (m_ownerDraw) emit requestDisplayValue(&row, text);
    };
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { spanHeaders(0, m_model->rowCount() - 1); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { spanHeaders(first, last); });
}

void PropertyGrid::clear() {
    m_model->clear();   // the reset drops an open editor unsaved
}

PropertyRow& PropertyGrid::add(const QString& caption, PropertyKind kind, int style) {
    return m_model->add(caption, kind, style);
}

PropertyRow* PropertyGrid::currentRow() const { return m_model->row(currentIndex().row()); }

void PropertyGrid::setCurrentRow(const PropertyRow* row) {
    const int at = m_model->indexOf(row);
    if (at >= 0) setCurrentIndex(m_model->index(at, 1));
}

void PropertyGrid::setRedraw(bool on) {
    if (on == m_redraw) return;
    m_redraw = on;
    m_model->setBatching(!on);
    setUpdatesEnabled(on);
}

void PropertyGrid::refresh() {
    m_model->valuesChanged();
    viewport()->update();
}

bool PropertyGrid::editRow(PropertyRow* row) { return openEditor(m_model->indexOf(row)); }

bool PropertyGrid::openEditor(int at) {
    PropertyRow* row = m_model->row(at);
    if (!row || row->isHeader()) return false;
    const QModelIndex index = m_model->index(at, 1);
    if (isEditing() && currentIndex() == index) return false;
    setCurrentIndex(index);
    bool cancel = false;
    emit beforeEdit(row, cancel);
    if (cancel || m_model->row(at) != row) return false;   // refused, or the owner rebuilt the rows
    if (row->locked() || row->kind() == PropertyKind::Color) return false;
    return QTreeView::edit(index, AllEditTriggers, nullptr);
}

void PropertyGrid::commitEdit(PropertyRow* row, const QVariant& newValue) {
    m_lastCommitTaken = true;
    const int at = m_model->indexOf(row);
    if (at < 0) return;
    if (newValue.isValid() && propertyValueText(newValue) == propertyValueText(row->value())) return;
    bool cancel = false;
    emit afterEdit(row, newValue, row->valueData(), cancel);
    m_lastCommitTaken = !cancel;
    if (m_model->row(at) != row) return;
    if (!cancel && newValue.isValid()) row->setValue(newValue);
    refresh();
}

void PropertyGrid::editEndedByEnter() {
    // a refused value was told and is to be typed again, as a refused box keeps a dialog open
    if (m_lastCommitTaken) emit enterCommitted();
}

void PropertyGrid::customButton(PropertyRow* row) {
    if (m_model->indexOf(row) >= 0) emit customEdit(row);
}

void PropertyGrid::moveAfterTab(bool backwards) {
    const int next = currentIndex().row() + (backwards ? -1 : 1);
    if (m_model->row(next)) setCurrentIndex(m_model->index(next, 1));
    setFocus();
}

bool PropertyGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // F2; clicks, double clicks and Enter arrive through the handlers below
    if (trigger == EditKeyPressed && event && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2)
        return openEditor(index.row());
    return QTreeView::edit(index, trigger, event);
}

void PropertyGrid::keyPressEvent(QKeyEvent* event) {
    // While a box is open, a key it did not use (ctrl pressed before the a of ctrl+a, ctrl+a in a
    // list) ends here: the window would pass it on to the drawing, which takes the focus and so
    // ends the edit.
    if (isEditing()) {
        if (!isEditingKey(*event)) QTreeView::keyPressEvent(event);
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !isEditing()) {
        openEditor(currentIndex().row());
        return;
    }
    if (event->key() == Qt::Key_F2 && !isEditing()) {
        openEditor(currentIndex().row());
        return;
    }
    QTreeView::keyPressEvent(event);
}

void PropertyGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTreeView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && !isEditing()) openEditor(index.row());
}

void PropertyGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // the click before it already asked for the editor; a second ask would open a
    // colour window twice
    QTreeView::mousePressEvent(event);
}

void PropertyGrid::updateGeometries() {
    QTreeView::updateGeometries();
    // The captions take at most half of a narrow pane and the values the rest (a
    // hidden header does not follow the view's width, so it cannot stretch).
    const int width = viewport()->width();
    const int captions = std::min(kCaptionWidth, width / 2);
    if (header()->sectionSize(0) != captions) header()->resizeSection(0, captions);
    if (header()->sectionSize(1) != width - captions) header()->resizeSection(1, std::max(0, width - captions));
}

void PropertyGrid::spanHeaders(int first, int last) {
    for (int i = first; i <= last; ++i)
        setFirstColumnSpanned(i, {}, m_model->row(i)->isHeader());
}

}  // namespace ui

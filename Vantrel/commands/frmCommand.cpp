#include "commands/frmCommand.h"

#include "document/AppClass.h"
#include "mainwindow/frmMain.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const QString kPrompt = QStringLiteral(": ");
const QString kLineBreak = QStringLiteral("\r\n");

// The text box shows one line break where the history holds CR LF.
QString shown(QString text) {
    text.replace(kLineBreak, QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString trimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' ')) ++b;
    while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

// The main window holds the status bar and the drawing that takes the keyboard.
frmMain* mainWindow() { return theApp ? theApp->fMainForm : nullptr; }

}  // namespace

frmCommand::frmCommand(QWidget* parent) : QWidget(parent), m_txtHistory(new QPlainTextEdit(this)) {
    setObjectName("frmCommand");
    setWindowTitle("Command Bar");
    m_txtHistory->setObjectName("txtHistory");
    m_txtHistory->setReadOnly(true);
    m_txtHistory->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtHistory->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8.25);
    m_txtHistory->setFont(font);
    // The drawing keeps the keyboard: neither this window nor its text takes the focus.
    setFocusPolicy(Qt::NoFocus);
    m_txtHistory->setFocusPolicy(Qt::NoFocus);
    m_txtHistory->installEventFilter(this);
    m_txtHistory->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_txtHistory);
    ClearHistory();
}

QString frmCommand::history() const { return m_history; }

void frmCommand::setHistory(const QString& text) {
    m_history = text;
    m_txtHistory->setPlainText(shown(m_history));
    m_txtHistory->moveCursor(QTextCursor::End);
    m_txtHistory->ensureCursorVisible();
}

void frmCommand::append(const QString& text) {
    m_history += text;
    m_txtHistory->moveCursor(QTextCursor::End);
    m_txtHistory->insertPlainText(shown(text));
    m_txtHistory->moveCursor(QTextCursor::End);
    m_txtHistory->ensureCursorVisible();
}

void frmCommand::markWritten() {
    // After "Text : " the entry starts behind the colon, so the blank after it
    // may be typed over and the entry is read without it.
    m_entryStart = m_history.size();
    qsizetype k = m_entryStart;
    while (k > 0 && m_history[k - 1] == QLatin1Char(' ')) --k;
    if (k > 0 && k < m_entryStart && m_history[k - 1] == QLatin1Char(':')) m_entryStart = k;
}

void frmCommand::showCommand(const QString& Command) {
    QString kept = m_history.left(m_entryStart);
    if (!kept.endsWith(QLatin1Char(' '))) kept += QLatin1Char(' ');
    setHistory(kept + Command);
    markWritten();
}

void frmCommand::showPrompt() {
    const QString added = kLineBreak + kPrompt;
    if (m_history.size() + added.size() <= kHistoryCap) {
        append(added);
    } else {
        QString text = m_history + added;
        const qsizetype p = text.indexOf(QLatin1Char(':'));   // 0-based: drops it and the character after it
        text = text.right(text.size() - p - 2);
        // Whole lines go from the front until the history is within the cap.
        while (text.size() > kHistoryCap) {
            const qsizetype eol = text.indexOf(kLineBreak);
            if (eol < 0) break;
            text.remove(0, eol + kLineBreak.size());
        }
        setHistory(text);
    }
    markWritten();
    m_cadPrompt.clear();
    setStatusText(QStringLiteral("Status"));
}

void frmCommand::showCADPrompt(const QString& pmt_str) {
    m_cadPrompt = pmt_str;
    setStatusText(pmt_str);
    AddHistory(kLineBreak + pmt_str, false);
}

void frmCommand::showMessage(const QString& text, bool commandWaits) {
    AddHistory(kLineBreak + text, false);
    if (commandWaits && !m_cadPrompt.isEmpty()) AddHistory(kLineBreak + m_cadPrompt, false);
}

void frmCommand::AddHistory(const QString& message, bool lAddEnter) {
    append(lAddEnter ? message + kLineBreak : message);
    markWritten();
}

void frmCommand::addChar(const QString& text) {
    if (text.isEmpty()) return;
    append(text);
}

void frmCommand::deleteChar() {
    if (m_history.size() <= m_entryStart) return;
    // A surrogate pair is one character to the user.
    qsizetype n = 1;
    if (m_history.size() - 2 >= m_entryStart && m_history.back().isLowSurrogate() &&
        m_history[m_history.size() - 2].isHighSurrogate())
        n = 2;
    m_history.chop(n);
    QTextCursor c = m_txtHistory->textCursor();
    c.movePosition(QTextCursor::End);
    c.deletePreviousChar();
    m_txtHistory->setTextCursor(c);
    m_txtHistory->ensureCursorVisible();
}

QString frmCommand::getCurrentCommand() const { return trimBlanks(m_history.mid(m_entryStart)); }

void frmCommand::ClearHistory() {
    setHistory(kPrompt);
    markWritten();
    m_txtHistory->repaint();
}

void frmCommand::setStatusText(const QString& text) {
    if (frmMain* main = mainWindow())
        if (QLabel* panel = main->statusPanel("Status")) panel->setText(text);
}

bool frmCommand::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (frmMain* main = mainWindow(); main && main->passKeyToDrawing(static_cast<QKeyEvent*>(event))) return true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::FocusIn:
        if (frmMain* main = mainWindow()) main->focusDrawing();
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmCommand::mousePressEvent(QMouseEvent* event) {
    if (frmMain* main = mainWindow()) main->focusDrawing();
    QWidget::mousePressEvent(event);
}

void frmCommand::focusInEvent(QFocusEvent* event) {
    if (frmMain* main = mainWindow()) main->focusDrawing();
    QWidget::focusInEvent(event);
}

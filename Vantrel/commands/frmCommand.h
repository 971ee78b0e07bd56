#pragma once
// The command line and message console: one running history text. The user
// types in the drawing window, whose keys arrive here as characters; this
// window never keeps the keyboard.
//
// The current entry starts where the program last wrote (a prompt, a message,
// an echo), right after a colon that ends what it wrote, so an answer may
// itself hold a colon.

#include <QString>
#include <QWidget>

class QPlainTextEdit;

class frmCommand : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHistoryCap = 65536;

    explicit frmCommand(QWidget* parent = nullptr);

    /// The word replaces what was typed of the current entry.
    void showCommand(const QString& Command);
    /// A new line with the prompt ": "; the front of a long history is dropped.
    void showPrompt();
    /// A command's prompt on a line of its own, and in the status bar.
    void showCADPrompt(const QString& pmt_str);
    /// A message on a line of its own. While a command still waits for its answer, its prompt
    /// follows again, so that what is typed next starts a line of its own too.
    void showMessage(const QString& text, bool commandWaits);
    void AddHistory(const QString& message, bool lAddEnter);
    /// A key's text typed at the end of the entry.
    void addChar(const QString& text);
    /// Removes the last typed character; never one the program wrote.
    void deleteChar();
    /// The entry typed so far without surrounding blanks.
    QString getCurrentCommand() const;
    void ClearHistory();

    QString history() const;
    QPlainTextEdit* txtHistory() const { return m_txtHistory; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void setHistory(const QString& text);
    void append(const QString& text);
    /// What the program wrote ends here: the entry starts after it.
    void markWritten();
    void setStatusText(const QString& text);

    QPlainTextEdit* m_txtHistory;
    QString m_history;   // CR LF between lines; the text box shows it
    qsizetype m_entryStart = 0;
    QString m_cadPrompt;   // the last command prompt shown, until the command line's own
};

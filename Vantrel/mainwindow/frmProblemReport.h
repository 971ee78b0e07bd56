#pragma once
// "Problem Report": the user's description of a problem goes to the error
// reporter as a user report (number 0). Closing it any other way than OK sends nothing.

#include <QDialog>

class QPlainTextEdit;

class frmProblemReport : public QDialog {
public:
    explicit frmProblemReport(QWidget* owner = nullptr);
    QPlainTextEdit* description() const { return m_text; }

    void OK_Click();
    void Cancel_Click();

protected:
    void done(int result) override;

private:
    QPlainTextEdit* m_text;
};

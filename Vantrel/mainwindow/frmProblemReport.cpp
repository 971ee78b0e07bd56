/*
 * Takes a description of a problem from the user and hands it to the error handler when OK is
 * clicked. Both buttons end in done(), which empties the text, so the same dialog can be shown
 * again.
 */
#include "mainwindow/frmProblemReport.h"

#include "core/errors/ErrorCapture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
QRect twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }
}  // namespace

frmProblemReport::frmProblemReport(QWidget* owner) : QDialog(owner), m_text(new QPlainTextEdit(this)) {
    setObjectName("frmProblemReport");
    setWindowTitle("Problem Report");
    // Comes to 403 by 334 pixels, at 15 twips to the pixel.
    setFixedSize(6045 / 15, 5460 / 15 - 30);   // the design's outer size less its title bar
    auto* prompt = new QLabel(
        "Please provide a detailed description of the problem you have encountered AND the events "
        "and actions leading up to the problem.", this);
    prompt->setObjectName("Label4");
    prompt->setWordWrap(true);
    prompt->setGeometry(twips(240, 120, 4455, 840));
    m_text->setObjectName("txtDescription");
    m_text->setGeometry(twips(240, 1080, 5445, 3060));
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OK");
    ok->setGeometry(twips(1200, 4680, 1440, 360));
    // Buttons in a dialog are auto-default unless told otherwise; with this off on both, Enter has
    // no default button to press.
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Cancel");
    cancel->setGeometry(twips(2880, 4680, 1440, 360));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Cancel_Click(); });
}

void frmProblemReport::OK_Click() {
    // A user report never ends the program, whatever the reporter answers.
    wdrErrorHandler(0, "Vantrel", "User Reported Problem", m_text->toPlainText().toStdString(), 0, "", "", "");
    // Comes after the text is read, since accept() leads to done(), which clears it.
    accept();
}

void frmProblemReport::Cancel_Click() { reject(); }

// accept(), reject() and the title bar's close button all arrive here.
void frmProblemReport::done(int result) {
    m_text->clear();   // the next report starts empty, however this one ended
    QDialog::done(result);
}

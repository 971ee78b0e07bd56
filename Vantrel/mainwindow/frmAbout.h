#pragma once
// "About Vantrel": release and build, the legal notice, OK and System Info.

#include <QDialog>

class frmAbout : public QDialog {
public:
    explicit frmAbout(QWidget* owner = nullptr);

    /// Opens the read-only window of facts about this computer; the about window stays.
    void StartSysInfo();
};

#pragma once
// A read-only window of facts about the computer the program runs on.

#include <QDialog>
#include <QString>

/// Operating system, kernel, processor, host, Qt version and locale, one "name: value" per line.
QString systemInfoText();

class SystemInfoWindow : public QDialog {
public:
    explicit SystemInfoWindow(QWidget* owner = nullptr);
};

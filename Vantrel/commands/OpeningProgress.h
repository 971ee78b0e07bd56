#pragma once
// While a drawing file is read: the busy cursor, and in the status bar how far the
// reading has come, painted at once since the event loop waits for the open.

#include "cad/model/ReadProgress.h"
#include "commands/StatusBarWork.h"

#include <QString>

#include <string>

class OpeningProgress {
public:
    explicit OpeningProgress(const std::string& path);
    OpeningProgress(const OpeningProgress&) = delete;
    OpeningProgress& operator=(const OpeningProgress&) = delete;

private:
    void show(int percent);

    QString m_name;
    StatusBarWork m_bar;
    cad::ReadProgressScope m_scope;
};

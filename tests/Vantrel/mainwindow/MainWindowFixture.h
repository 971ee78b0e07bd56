#pragma once
// A loaded main window in a fresh settings store, with the application object
// holding its drawing window, and every command word it sends recorded.

#include "TempConfigHome.h"
#include "document/AppClass.h"
#include "mainwindow/frmMain.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using Sent = std::pair<std::string, std::string>;   // command word, argument

class MainWindowFixture : public testing_support::WithTempConfigHome {
protected:
    void SetUp() override { window = load(); }
    void TearDown() override {
        window.reset();
        app.reset();
    }

    std::unique_ptr<frmMain> load() {
        if (!app) app = std::make_unique<AppClass>();
        auto w = std::make_unique<frmMain>();
        QObject::connect(w.get(), &frmMain::commandClick, [this](const QString& cmd, const QString& arg) {
            sent.emplace_back(cmd.toStdString(), arg.toStdString());
        });
        w->Form_Load();
        app->fMainForm = w.get();
        return w;
    }

    /// Closes the window as the user would and loads a new one from the settings.
    void restart() {
        window->close();
        window.reset();
        app.reset();
        window = load();
    }

    /// The action reached through the menus by their captions (without "&").
    QAction* menuItem(const std::vector<const char*>& captions) const {
        QList<QAction*> actions = window->menuBar()->actions();
        QAction* found = nullptr;
        for (const char* caption : captions) {
            found = nullptr;
            for (QAction* a : actions)
                if (a->text().remove('&') == QString::fromUtf8(caption)) found = a;
            if (!found) return nullptr;
            if (found->menu()) actions = found->menu()->actions();
        }
        return found;
    }

    std::unique_ptr<AppClass> app;
    std::unique_ptr<frmMain> window;
    std::vector<Sent> sent;
};

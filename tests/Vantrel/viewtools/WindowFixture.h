#pragma once
// A loaded main window in a fresh settings store, its drawing window as the
// application object's CAD control, the command words installed, and a way to
// act inside a modal window once it shows.

#include "AnswerWindow.h"
#include "FakeComponents.h"
#include "TempConfigHome.h"
#include "cad/commands/CadControl.h"
#include "cad/dxf/DxfFormat.h"
#include "cad/model/Document.h"
#include "commands/InstallCommands.h"
#include "commands/ParseCommands.h"
#include "core/settings/UnitSystems.h"
#include "document/AppClass.h"
#include "mainwindow/frmCAD.h"
#include "mainwindow/frmMain.h"
#include "ui/FileDialogRecorder.h"
#include "ui/MessageBoxRecorder.h"
#include "viewtools/DialogCommands.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class WindowFixture : public testing_support::WithTempConfigHome {
protected:
    void SetUp() override {
        UnitSystems::InitializeUnits();
        cad::dxf::install();
        installCommands();
        installDialogCommands();
        window = std::make_unique<frmMain>();
        window->Form_Load();
        app.fMainForm = window.get();
    }
    void TearDown() override {
        app.closeDrawing();
        app.fMainForm = nullptr;
        window.reset();
    }

    cad::Document& doc() { return app.CAD->activeDocument(); }
    cad::CadControl& control() { return window->cadForm()->cadControl(); }

    /// Runs script once the next modal window of type W shows; one still open after it is closed.
    template <class W>
    static void whenShown(std::function<void(W&)> script) {
        testing_support::whenModalUp<W>([script](W& shown) {
            script(shown);
            if (QApplication::activeModalWidget() == &shown) shown.close();
        });
    }

    fakes::Log log;
    fakes::Factories factories{log};
    ui::MessageBoxRecorder boxes;
    ui::FileDialogRecorder dialogs;
    AppClass app;
    std::unique_ptr<frmMain> window;
};

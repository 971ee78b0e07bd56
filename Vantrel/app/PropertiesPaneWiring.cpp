#include "app/PropertiesPaneWiring.h"

#include "cad/commands/CadControl.h"
#include "cadwindow/PropertiesPaneHost.h"
#include "cadwindow/frmProperties.h"
#include "commands/CommandFramework.h"
#include "commands/SelectionCommands.h"
#include "commands/frmCommand.h"
#include "document/AppClass.h"
#include "mainwindow/frmColors.h"
#include "mainwindow/frmMain.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

class ProgramPaneHost final : public PropertiesPaneHost {
public:
    cad::SelectionSet* mainSelectionSet() override {
        if (!theApp || !theApp->CAD) return nullptr;
        return &Actions::getMainSelectionSet();
    }
    void addHistory(const std::string& message, bool lAddEnter) override {
        if (frmCommand* f = commandForm()) f->AddHistory(QString::fromStdString(message), lAddEnter);
    }
    void showPrompt() override {
        if (frmCommand* f = commandForm()) f->showPrompt();
    }
    void showCADPrompt(const std::string& prompt) override {
        if (frmCommand* f = commandForm()) f->showCADPrompt(QString::fromStdString(prompt));
    }
    int pickColor(int index) override {
        frmColors& picker = frmColors::instance(theApp ? theApp->fMainForm : nullptr);
        picker.setColor(index);
        picker.exec();
        return picker.clicked;
    }
    std::optional<cad::Point> pickPoint(const cad::Point& base) override {
        cad::CadControl* control = theApp && theApp->CAD ? theApp->CAD->control() : nullptr;
        if (!control) return std::nullopt;
        return control->input().getPoint({}, base);
    }
    void followSelection() override {
        // once the grid has ended the edit: its rows are rebuilt, not the one it writes into
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            Actions::gripsFollowSelection();
            if (theApp && theApp->fPropertiesForm) theApp->fPropertiesForm->followSelection();
        });
    }

private:
    static frmCommand* commandForm() { return theApp ? theApp->fCommandForm : nullptr; }
};

}  // namespace

void installPropertiesPane() {
    static ProgramPaneHost host;
    frmMain::setLoadStep(frmMain::LoadPhase::Forms, "PropertiesWindow", [](frmMain& w) {
        auto* form = new frmProperties;
        form->setPaneHost(host);
        w.setDockForm("PropertiesWindow", form);
        if (theApp) theApp->fPropertiesForm = form;
    });
}

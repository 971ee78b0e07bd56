#pragma once
// The command fixture with the drawing shown 20 drawing units high about the origin,
// a script that answers the control's requests with typed texts, clicks or a cancel,
// and a recorder in place of the drawing window's key handler.

#include "CommandsFixture.h"
#include "InputScript.h"

#include "cad/model/Tables.h"
#include "cad/view/CadView.h"
#include "commands/ParseCommands.h"

#include <QTest>

#include <memory>

/// Records what the commands ask of the drawing window's key handler.
class SpacesRecorder : public ICadWindow {
public:
    void wantSpaces(bool yesno) override { calls.push_back(yesno); }
    void terminate() override {}
    bool pasteIntoAnswer() override { return false; }
    std::vector<bool> calls;
};

class DraftingFixture : public CommandsFixture {
protected:
    void SetUp() override {
        CommandsFixture::SetUp();
        window->resize(900, 700);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        view().setViewCenter({0, 0, 0});
        view().setViewHeight(20.0);
        window->cad_window = &spaces;
        script = std::make_unique<InputScript>(control().input());
        doc().clearUndo();
    }
    void TearDown() override {
        script.reset();
        window->cad_window = nullptr;
        CommandsFixture::TearDown();
    }

    cad::CadView& view() const { return *window->cadForm()->CAD(); }

    /// Runs the word as a menu would, unechoed, with the script's answers.
    void run(const char* word, const std::string& arg = {}) { ParseCommands::runCommand(word, arg, false); }
    /// The cancel the Escape key gives, as a script step.
    InputScript& cancel() {
        return script->then([] { ParseCommands::runCommand("CANCEL", "", false); });
    }

    /// A layer of that lock value; no undo step.
    void addLayer(const std::string& name, int lock) {
        doc().layers().add(name);
        doc().layers().change(name).locked = lock;
        doc().clearUndo();
    }
    cad::Entity& addOn(const std::string& layer, cad::EntityVariant data) {
        cad::Entity& e = doc().add(std::move(data));
        e.setLayer(layer);
        doc().clearUndo();
        return e;
    }
    cad::SelectionSet& selection() const { return doc().selectionSet("Grip_SET"); }
    void select(const std::vector<cad::Entity*>& entities) const {
        for (cad::Entity* e : entities) selection().add(*e);
    }
    int count() const { return doc().modelSpace().count(); }
    cad::Entity& last() const { return *doc().modelSpace().entityAt(count() - 1); }
    /// The lines the commands wrote, after the history was cleared.
    std::string lines() const { return history(); }

    SpacesRecorder spaces;
    std::unique_ptr<InputScript> script;
};

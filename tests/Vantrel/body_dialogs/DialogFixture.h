#pragma once
// The body fixture with the body tools' windows: a control that picks the
// points it is given, a components window that counts its rebuilds, and a
// way to act inside a modal dialog once it shows.

#include "AnswerWindow.h"
#include "BodyFixture.h"
#include "FakeBodyComponent.h"
#include "body_dialogs/BodyCommands.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <optional>

class PickingControl : public RecordingControl {
public:
    using RecordingControl::RecordingControl;
    std::optional<cad::Point> getPoint(const std::string& prompt) override {
        prompts.push_back(prompt);
        if (picks.empty()) return std::nullopt;
        const std::optional<cad::Point> p = picks.front();
        picks.pop_front();
        return p;
    }
    std::deque<std::optional<cad::Point>> picks;
    std::vector<std::string> prompts;
};

class CountingComponentsForm : public IComponentsForm {
public:
    void updateForm(drawing*) override { ++updates; }
    int updates = 0;
};

class DialogFixture : public BodyFixture {
protected:
    void SetUp() override {
        BodyFixture::SetUp();
        app.setForms(&components, nullptr, nullptr, &picking);
    }
    void TearDown() override {
        BodyCommands::closeForms();
        app.setForms(nullptr, nullptr, nullptr, nullptr);   // they go before the application object
        BodyFixture::TearDown();
    }

    /// Runs script once the next modal dialog shows; a dialog still open after it is closed.
    static void whenShown(std::function<void(QWidget&)> script) {
        testing_support::whenModalUp<QWidget>([script](QWidget& modal) {
            script(modal);
            if (QApplication::activeModalWidget() == &modal) modal.close();
        });
    }

    PickingControl picking{doc, log};
    CountingComponentsForm components;
};

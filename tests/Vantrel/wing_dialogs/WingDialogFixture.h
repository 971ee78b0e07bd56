#pragma once
// A new design with the shipped airfoils, a CAD control that hands out the
// points it is given, a components window that counts its rebuilds, and a way
// to act inside a modal dialog once it shows. British units unless a test
// says otherwise.

#include "AnswerWindow.h"
#include "DocumentFixture.h"
#include "GearCabinFixture.h"
#include "analysis/InstallAnalysis.h"
#include "core/settings/UnitSystems.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>

namespace wing_dialogs_test {

// 1 ft = 0.3048 m, 1 in = 0.0254 m, 1 lbm = 0.45359237 kg (NIST SP 811).
constexpr double FT = 0.3048;
constexpr double IN = 0.0254;
constexpr double LBM = 0.45359237;
constexpr double DEG = 3.14159265358979323846 / 180.0;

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
    void updateForm(drawing*) override {
        ++updates;
        if (onUpdate) onUpdate();
    }
    int updates = 0;
    std::function<void()> onUpdate;
};

class WingDialogFixture : public gear_cabin_test::GearCabinFixture {
protected:
    void SetUp() override {
        GearCabinFixture::SetUp();
        installAnalysis();   // the weight estimates
        UnitSystems::SetBritishUnits();
        app.setForms(&components, nullptr, nullptr, &picking);
    }
    void TearDown() override {
        app.setForms(nullptr, nullptr, nullptr, nullptr);   // they go before the application object
        GearCabinFixture::TearDown();
    }

    /// Runs script once the next modal dialog shows; a dialog still open after it is closed.
    static void whenShown(std::function<void(QWidget&)> script) {
        testing_support::whenModalUp<QWidget>([script](QWidget& modal) {
            script(modal);
            if (QApplication::activeModalWidget() == &modal) modal.close();
        });
    }
    /// Types into a box as the user does: the focus in it, its text replaced.
    static void type(QLineEdit* box, const QString& text) {
        // A reopened dialog may still count as active before the platform activates it again.
        EXPECT_TRUE(QTest::qWaitFor([box] {
            if (!box->hasFocus()) {
                box->window()->activateWindow();
                box->setFocus();
            }
            return box->hasFocus();
        }, 2000));
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    /// Leaves the box with Tab, so that its check runs.
    static void leave(QLineEdit* box) { QTest::keyClick(box, Qt::Key_Tab); }

    /// A one-segment main wing added to the design, as the add dialog makes it.
    LiftingSurfaceClass& newWing(double semi_span = 3.0, bool symmetric = true) {
        auto wing = std::make_shared<LiftingSurfaceComponent>();
        wing->attach(*d);
        wing->surface.Symmetric = symmetric;
        wing->surface.initializeDefaults(*wing->surface.mydocument, Point3{2, 0, 0}, "AFTWING", "Main Wing", semi_span,
                                         0.75, 0, 0, 0, 0, 1.2);
        // The bare design cannot estimate a wing's weight: its own stands.
        wing->surface.setWeight(50.0);
        d->wings.push_back(wing);
        return wing->surface;
    }

    fakes::Log log;
    PickingControl picking{doc, log};
    CountingComponentsForm components;
};

}  // namespace wing_dialogs_test

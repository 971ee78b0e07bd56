#include "WizardDesigns.h"

#include "ProgramSession.h"

#include "core/settings/UnitSystems.h"
#include "sizing_wizard/AirplaneSizingWizard.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace session {

std::vector<WizardDesign> wizardDesigns() {
    // The wing configuration first: it fills the empennage's list anew.
    return {
        {"a high-wing T-tail in metres", "m",
         [](AirplaneSizingWizard& w) {
             w.AftWingPlacement->setCurrentText("High Wing");
             w.Empennage->setCurrentText("T Tail");
         }},
        {"a biplane in centimetres", "cm", [](AirplaneSizingWizard& w) { w.WingConfiguration->setCurrentText("Biplane"); }},
        {"a twin jet with a V tail in feet", "ft",
         [](AirplaneSizingWizard& w) {
             w.Empennage->setCurrentText("V Tail");
             w.EngineType->setCurrentText("TurboJet");
             w.EngineConfiguration->setCurrentText("Twin - Wing Nacelles");
         }},
        {"a flying wing in millimetres", "mm",
         [](AirplaneSizingWizard& w) { w.WingConfiguration->setCurrentText("FlyingWing"); }},
        {"a glider in inches", "in", [](AirplaneSizingWizard& w) { w.EngineType->setCurrentText("None"); }},
        {"a canard with a V tail in metres", "m",
         [](AirplaneSizingWizard& w) {
             w.WingConfiguration->setCurrentText("Canard");
             w.Empennage->setCurrentText("V Tail");
         }},
        {"a canard pusher with wing-tip fins in feet", "ft",
         [](AirplaneSizingWizard& w) {
             w.WingConfiguration->setCurrentText("Canard");
             w.Empennage->setCurrentText("Wing Tip Vertical Tails");
             w.EngineConfiguration->setCurrentText("Pusher");
         }},
    };
}

void workIn(ProgramSession& s, const std::string& length) {
    if (UnitSystems::user_length == length) return;
    s.dialog([length](QWidget& w) {
        auto* system = w.findChild<QComboBox*>("UnitSystem");
        system->setCurrentText(length == "m" ? "Metric" : length == "ft" ? "British" : "Custom");
        if (system->currentText() == "Custom") w.findChild<QLineEdit*>("LengthEntry")->setText(QString::fromStdString(length));
        w.findChild<QPushButton*>("OK")->click();
    });
    s.run("UNITS");
    if (UnitSystems::user_length != length) s.fail("the units dialog did not take " + length + " for lengths");
}

void newWizardDesign(ProgramSession& s, const WizardDesign& design) {
    workIn(s, design.length);
    s.wizard([choose = design.choose](AirplaneSizingWizard& w) {
         choose(w);
         ProgramSession::finishWithDefaults(w);
     }).run("NEWAIRPLANE");
    if (!s.design()) s.fail("the wizard made no design: " + design.name);
}

}  // namespace session

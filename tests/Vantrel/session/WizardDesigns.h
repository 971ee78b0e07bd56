#pragma once
// Designs of every kind the new-airplane wizard makes, each drawn in the length unit a designer
// of it works in: a high-wing T-tail in metres, a biplane in centimetres, a twin jet with a V tail
// in feet, a flying wing in millimetres, a glider in inches, a canard with a V tail and a canard
// pusher with wing-tip fins.

#include <functional>
#include <string>
#include <vector>

class AirplaneSizingWizard;

namespace session {

class ProgramSession;

struct WizardDesign {
    std::string name;     ///< "a biplane in centimetres"
    std::string length;   ///< the user's length unit while the wizard runs: "cm"
    std::function<void(AirplaneSizingWizard&)> choose;   ///< the wizard's lists, before Finish
};
std::vector<WizardDesign> wizardDesigns();

/// The user's length unit set through the units dialog: "m" and "ft" as the metric and British
/// systems give them, any other as a custom unit.
void workIn(ProgramSession& s, const std::string& length);

/// The design made by NEWAIRPLANE in its unit; the unit stays the user's.
void newWizardDesign(ProgramSession& s, const WizardDesign& design);

}  // namespace session

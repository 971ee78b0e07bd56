#pragma once
// The seven entries of a window that sweeps airspeed through the trim: gross
// weight, CG position, altitude, rate of climb, flaps and the two ends of the
// speed range, each a box with a unit label. A box whose text is no number of
// its range, or ends in a unit of another kind, is refused naming the entry: the
// focus stays in it and its text stays as typed. Leaving a box it takes tidies it
// (a unit typed after the number becomes the label's; the two speed boxes share
// one label). The sweep reads every box once, from its label's unit into SI.

#include "core/units/QuantityBounds.h"
#include "performance/PerformanceSweep.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

class FocusLeaveGuard;
class QDialog;
class QObject;
class QWidget;
class QLabel;
class QLineEdit;
class VtError;
class drawing;

class SweepEntries {
public:
    // The entries, in the order the sweep reads them.
    QLineEdit* GrossWeight;
    QLineEdit* CGPosition;
    QLineEdit* Altitude;
    QLineEdit* ROC;
    QLineEdit* Flaps;
    QLineEdit* SpeedLow;
    QLineEdit* SpeedHigh;
    QLabel* GrossWeightUnits;
    QLabel* CGPositionUnits;
    QLabel* AltitudeUnits;
    QLabel* ROCUnits;
    QLabel* ROCLabel;
    QLabel* FlapsUnits;
    QLabel* SpeedUnits;

    /// The controls on form, in two columns whose captions start left twips from its edge.
    SweepEntries(QDialog& form, int left);
    /// The form still holds the boxes: their filter goes first.
    ~SweepEntries();
    SweepEntries(const SweepEntries&) = delete;
    SweepEntries& operator=(const SweepEntries&) = delete;

    /// Every entry and its unit label as a new design gives them: the weight is the
    /// design gross weight, the CG that of the as-drawn loading; speeds in m/s.
    void loadDefaults(const drawing& draw, double speed1, double speed2);
    /// Why inputs the entries give cannot be swept, and the box to put the focus in.
    struct InputsRefusal {
        QLineEdit* box;
        std::string message;
    };
    using InputsCheck = std::function<std::optional<InputsRefusal>(const performance::SweepInputs&)>;

    /// Every entry read once, in SI, its typed unit tidied into the label first; or
    /// nothing, after the refusal of the first entry that cannot be read or of what
    /// check (the window's own rules) refuses, with the focus in its box and every
    /// box and label as typed. outcome follows the message.
    std::optional<performance::SweepInputs> takeInputs(const std::string& outcome = {},
                                                       const InputsCheck& check = {});
    /// The seven values in SI, each from its label's unit; NaN for a box that holds no number.
    performance::SweepInputs read() const;
    /// A press on control (a button that starts the sweep) first checks the box the user
    /// is in, and is lost when that box is refused, so its message shows once.
    void checkBoxBefore(QWidget* control);
    /// The rate of climb is an input of a powered design only.
    void showClimb(bool shown);

private:
    struct Entry {
        QLineEdit* box;
        QLabel* units;
        const char* caption;    ///< as a message names it
        QuantityBounds range;   ///< in SI, whose unit the sweep reads the box in
    };
    std::array<Entry, 7> entries() const;
    /// Why e's text cannot be read as a number of its range; nothing when it can.
    std::optional<std::string> refusal(const Entry& e) const;
    /// Tidies the box as leaving it does, when it can be read.
    void validate(const Entry& e);
    /// Refuses box with its message when it cannot be read; false then.
    bool taken(QLineEdit& box) const;

    QObject* m_tidier;
    FocusLeaveGuard* m_guard;
    friend class SweepEntryTidier;
};

/// The wait cursor and the running flag, undone on every way out of a sweep.
class SweepGuard {
public:
    explicit SweepGuard(bool& running);
    ~SweepGuard();
    SweepGuard(const SweepGuard&) = delete;
    SweepGuard& operator=(const SweepGuard&) = delete;

private:
    bool& m_running;
};

/// Says why a sweep stopped on a design the trim cannot take (a surface read back with no
/// span) and what became of the run, instead of the error report ending the program.
void sayUntrimmable(const VtError& e, const std::string& outcome);

/// Places w on its form by a position and size in twips.
void placeTwips(QWidget* w, int left, int top, int width, int height);

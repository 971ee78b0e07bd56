#pragma once
// The seven entries of a window that sweeps airspeed through the trim: gross
// weight, CG position, altitude, rate of climb, flaps and the two ends of the
// speed range, each a box with a unit label. Leaving a box tidies it (a unit
// typed after the number becomes the label's; the two speed boxes share one
// label). The sweep reads every box once, from its label's unit into SI.

#include "performance/PerformanceSweep.h"

#include <array>
#include <string>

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
    /// Tidies every box as leaving it does, so a unit typed into a box still
    /// holding the focus counts.
    void validateAll();
    /// The seven values in SI, each from its label's unit.
    performance::SweepInputs read() const;
    /// Why inputs cannot be swept, naming the entry; empty when they can.
    std::string refusal(const performance::SweepInputs& inputs) const;
    /// Why the airspeeds swept (m/s) cannot be used at the altitude (m), which refusal
    /// accepted: none of them below the speed of sound there, the fastest the airfoil
    /// sections answer for. Empty when some can.
    std::string speedRefusal(const performance::SpeedRange& swept, double Altitude) const;
    /// The rate of climb is an input of a powered design only.
    void showClimb(bool shown);

private:
    struct Entry {
        QLineEdit* box;
        QLabel* units;
        const char* internal;   ///< SI unit
        const char* name;       ///< as a message names it
    };
    std::array<Entry, 7> entries() const;
    void validate(const Entry& e);

    QObject* m_tidier;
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

/*
 * Puts seven number boxes with unit labels on a dialog and turns what is typed there into the SI
 * inputs of an airspeed sweep. refusal() is the common judge: the focus filter tidies a box only
 * when it passes, the focus guard asks it through taken(), and takeInputs() asks it of every entry
 * first. The texts of the boxes and labels are the only store, so a number means something only
 * with the unit its label shows at that moment. takeInputs() depends on its order of checking,
 * saving, tidying, reading and probing, because a late refusal has to put the texts back.
 */
#include "performance/SweepEntries.h"

#include "analysis/Range.h"
#include "core_dialogs/EntryBounds.h"
#include "core_dialogs/EntryWidgets.h"
#include "core_dialogs/FocusLeaveGuard.h"
#include "core/errors/VtError.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"
#include "document/FlightCondition.h"
#include "document/drawing.h"
#include "core/units/DesignQuantities.h"
#include "reports/ReportAnalysis.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

/// Tidies an entry's box as the focus leaves it; the focus always moves on.
class SweepEntryTidier final : public QObject {
public:
    SweepEntryTidier(SweepEntries& entries, QObject* parent) : QObject(parent), m_entries(entries) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut)
            for (const SweepEntries::Entry& e : m_entries.entries())
                if (watched == e.box) m_entries.validate(e);
        return false;
    }

private:
    SweepEntries& m_entries;
};

namespace {

QLabel* caption(QWidget* parent, const char* text, int left, int top) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeTwips(label, left, top, 1200, 285);
    return label;
}

QLabel* unitLabel(QWidget* parent, const char* text, int left, int top) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    placeTwips(label, left, top, 720, 285);
    return label;
}

QLineEdit* box(QWidget* parent, const char* name, int left, int top, int width) {
    auto* edit = new QLineEdit(QStringLiteral("0"), parent);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setAlignment(Qt::AlignRight);
    placeTwips(edit, left, top, width, 280);
    return edit;
}

void setText(QLabel* label, const std::string& s) { label->setText(QString::fromStdString(s)); }
void setText(QLineEdit* edit, const std::string& s) { edit->setText(QString::fromStdString(s)); }

// Below this the number formatter writes 0.
constexpr double kSmallestShown = 1e-12;

// The result carries no unit, so the caller has to put the same user unit in the label beside it:
// 100 kg with lb as the user's unit gives a number near 220.46.
std::string shown(double si, const char* internal, const std::string& user) {
    return Macros::formatNumber(Ostrand::ConvertUnits(si, internal, user));
}

}  // namespace

// Offsets are in twips from the column's left edge: box at 1320, unit at 2400. The speed row has
// two boxes, so the second takes the unit's place and the unit moves to 3480, past that box's end
// at 2400 + 959 = 3359.
SweepEntries::SweepEntries(QDialog& form, int left) {
    const int right = left + 3360;   // the second column
    caption(&form, "Gross Weight:", left, 120);
    GrossWeight = box(&form, "GrossWeight", left + 1320, 120, 960);
    GrossWeightUnits = unitLabel(&form, "lb", left + 2400, 120);
    caption(&form, "CG Position:", left, 600);
    CGPosition = box(&form, "CGPosition", left + 1320, 600, 959);
    CGPositionUnits = unitLabel(&form, "ft", left + 2400, 600);
    caption(&form, "Altitude:", left, 1080);
    Altitude = box(&form, "Altitude", left + 1320, 1080, 959);
    AltitudeUnits = unitLabel(&form, "ft", left + 2400, 1080);
    ROCLabel = caption(&form, "Rate of Climb:", right, 120);
    ROC = box(&form, "ROC", right + 1320, 120, 959);
    ROCUnits = unitLabel(&form, "fpm", right + 2400, 120);
    caption(&form, "Flap Deflection:", right, 600);
    Flaps = box(&form, "Flaps", right + 1320, 600, 959);
    FlapsUnits = unitLabel(&form, "deg", right + 2400, 600);
    caption(&form, "Speed Range:", right, 1080);
    SpeedLow = box(&form, "SpeedLow", right + 1320, 1080, 959);
    SpeedHigh = box(&form, "SpeedHigh", right + 2400, 1080, 959);
    SpeedUnits = unitLabel(&form, "knots", right + 3480, 1080);

    m_tidier = new SweepEntryTidier(*this, &form);
    m_guard = new FocusLeaveGuard(&form, [this](QLineEdit& box) { return taken(box); });
    for (const Entry& e : entries()) {
        e.box->installEventFilter(m_tidier);
        m_guard->watch(e.box);
    }
}

// Has to run while the form still exists: the tidier is the form's child, and a form destroyed
// first would already have deleted it.
SweepEntries::~SweepEntries() {
    delete m_guard;
    delete m_tidier;
}

// The order is a contract: read() takes the values by index, and takeInputs() reports the first
// refused entry in this order, so a bad low speed is named before a bad weight. Both speeds point
// at the one SpeedUnits label.
std::array<SweepEntries::Entry, 7> SweepEntries::entries() const {
    return {{{SpeedLow, SpeedUnits, "Speed Range (low)", quantity::airspeed},
             {SpeedHigh, SpeedUnits, "Speed Range (high)", quantity::airspeed},
             {GrossWeight, GrossWeightUnits, "Gross Weight", quantity::flightWeight},
             {Altitude, AltitudeUnits, "Altitude", quantity::altitude},
             {ROC, ROCUnits, "Rate of Climb", quantity::verticalSpeed},
             {Flaps, FlapsUnits, "Flap Deflection", quantity::flapDeflection},
             {CGPosition, CGPositionUnits, "CG Position", quantity::position}}};
}

std::optional<std::string> SweepEntries::refusal(const Entry& e) const {
    const std::string text = e.box->text().toStdString();
    const std::string unit = e.units->text().toStdString();
    // No number, a unit that does not convert, or a number beyond the range: the one reading's refusal.
    if (std::optional<std::string> refused = boundsRefusal(text, unit, e.caption, e.range)) return refused;
    // The tidy shows so small a number as 0, which is then what the sweep would read.
    const double number = Functions::readTypedNumber(text).value;
    // Compared as typed, before any conversion, since the tidy writes the number in that same
    // unit. 1e-13 is refused, while 0 and 1e-12 itself pass this test.
    if (number != 0.0 && std::fabs(number) < kSmallestShown)
        return std::string(e.caption) + ": \"" + text + "\" is too small to tell from 0. Enter 0 or a larger number.";
    // A unit label the number cannot be read in.
    if (!typedQuantity(text, unit, e.range.si_unit))
        return std::string(e.caption) + ": \"" + text + "\" is not a number. Enter one in " + unit + ".";
    return std::nullopt;
}

bool SweepEntries::taken(QLineEdit& box) const {
    for (const Entry& e : entries())
        if (e.box == &box)
            if (const std::optional<std::string> why = refusal(e)) {
                ui::msgBox(*why, ui::Buttons::OK, ui::Icon::Exclamation);
                box.selectAll();
                return false;
            }
    return true;
}

void SweepEntries::checkBoxBefore(QWidget* control) { m_guard->watch(control); }

void SweepEntries::validate(const Entry& e) {
    // A text that cannot be read stays as typed: rewriting it would put a number the user never gave.
    if (refusal(e)) return;
    // What the refusal let through is a number, with a unit that converts when one is typed.
    const Functions::TypedNumber typed = Functions::readTypedNumber(e.box->text().toStdString());
    // Only the number goes back in the box, unconverted: "1500 m" beside a label of ft becomes
    // 1500 beside m. In a speed box this changes the unit of the other speed too.
    setText(e.box, Macros::formatNumber(typed.value));
    if (!typed.unit.empty()) setText(e.units, typed.unit);
}

std::optional<performance::SweepInputs> SweepEntries::takeInputs(const std::string& outcome, const InputsCheck& check) {
    // All entries are judged before one is changed, so a refusal here has nothing to restore.
    for (const Entry& e : entries())
        if (const std::optional<std::string> why = refusal(e)) {
            refuseEntry(*e.box, *why + outcome);
            return std::nullopt;
        }
    // The tidy moves typed units into the labels, which the reading needs; a refusal after
    // it puts every box and label back as the user left them.
    std::vector<std::pair<QLineEdit*, QString>> typed;
    std::vector<std::pair<QLabel*, QString>> labels;
    // Must finish before the first validate(): the shared speed label is saved twice, and both
    // copies have to hold the user's own unit for the restoring loop to bring it back.
    for (const Entry& e : entries()) {
        typed.emplace_back(e.box, e.box->text());
        labels.emplace_back(e.units, e.units->text());
    }
    for (const Entry& e : entries()) validate(e);
    const performance::SweepInputs in = read();
    std::optional<InputsRefusal> refused;
    try {
        // The probe is thrown away; it serves only to learn whether update() throws for this
        // altitude, so that the error becomes a refusal of the Altitude box.
        FlightCondition probe;
        probe.Altitude = in.Altitude;
        probe.update();
    } catch (const VtError& e) {
        refused = InputsRefusal{Altitude, e.description()};
    }
    if (!refused && check) refused = check(in);
    if (!refused) return in;
    // Texts go back before refuseEntry(), so the box that gets the focus already shows what the
    // user typed.
    for (const auto& [box, text] : typed) box->setText(text);
    for (const auto& [label, text] : labels) label->setText(text);
    refuseEntry(*refused->box, refused->message + outcome);
    return std::nullopt;
}

void SweepEntries::loadDefaults(const drawing& draw, double speed1, double speed2) {
    using namespace UnitSystems;
    // Zero needs no conversion here, unlike the weight, CG and speeds, but each label is still set
    // so that number and unit agree.
    setText(Altitude, "0");
    setText(AltitudeUnits, user_altitude);
    const double weight = analysis::designGrossWeight(draw);
    // A design that cannot be weighed (a surface drawn edge-on) has no cg to offer: the
    // entry is left empty for the user's own rather than filled with a made-up one.
    const std::optional<reports::GrossWeight> gross = reports::grossWeight(draw);
    setText(CGPosition, gross ? shown(gross->cg, "m", user_cg_excursion) : std::string());
    if (!gross) ui::msgBox("The design cannot be weighed, so it has no centre of gravity to start from. Enter one.");
    setText(CGPositionUnits, user_cg_excursion);
    setText(Flaps, "0");
    setText(FlapsUnits, user_angle);
    setText(GrossWeight, shown(weight, "kg", user_weight));
    setText(GrossWeightUnits, user_weight);
    setText(ROC, "0");
    setText(ROCUnits, user_rate_of_climb);
    setText(SpeedLow, shown(speed1, "m/s", user_airspeed));
    setText(SpeedHigh, shown(speed2, "m/s", user_airspeed));
    setText(SpeedUnits, user_airspeed);
}

performance::SweepInputs SweepEntries::read() const {
    const auto value = [](const Entry& e) {
        // NaN rather than 0 marks an unreadable box, since 0 is a real altitude or flap setting.
        // 1000 beside ft gives 304.8 for the altitude.
        return typedQuantity(e.box->text().toStdString(), e.units->text().toStdString(), e.range.si_unit)
            .value_or(std::numeric_limits<double>::quiet_NaN());
    };
    const std::array<Entry, 7> all = entries();
    performance::SweepInputs in;
    // The indexes follow entries(); as every value is a double, a changed order there would swap
    // inputs without a compile error.
    in.speed1 = value(all[0]);
    in.speed2 = value(all[1]);
    in.Weight = value(all[2]);
    in.Altitude = value(all[3]);
    in.climb_rate = value(all[4]);
    in.Flaps = value(all[5]);
    in.long_cg = value(all[6]);
    return in;
}

// Hiding does not take the entry out of entries(): a hidden ROC box is still checked and read,
// with whatever number it holds.
void SweepEntries::showClimb(bool shown) {
    ROC->setVisible(shown);
    ROCUnits->setVisible(shown);
    ROCLabel->setVisible(shown);
}

// The flag is set without looking at its old value and cleared at the end, so the caller has to
// test it before making a guard; a nested one would clear it early.
SweepGuard::SweepGuard(bool& running) : m_running(running) {
    m_running = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

SweepGuard::~SweepGuard() {
    QApplication::restoreOverrideCursor();
    m_running = false;
}

void placeTwips(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

// outcome lands in mid-sentence, so it has to be a clause without capital or full stop, such as
// "the sweep was stopped".
void sayUntrimmable(const VtError& e, const std::string& outcome) {
    ui::msgBox("The design cannot be trimmed, so " + outcome + ": " + e.description());
}

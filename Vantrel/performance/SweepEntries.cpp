#include "performance/SweepEntries.h"

#include "analysis/Range.h"
#include "core_dialogs/EntryWidgets.h"
#include "core/errors/VtError.h"
#include "core/numerics/Functions.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"
#include "document/FlightCondition.h"
#include "document/drawing.h"
#include "reports/ReportAnalysis.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <optional>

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

std::string shown(double si, const char* internal, const std::string& user) {
    return Macros::formatNumber(Ostrand::ConvertUnits(si, internal, user));
}

}  // namespace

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
    for (const Entry& e : entries()) e.box->installEventFilter(m_tidier);
}

SweepEntries::~SweepEntries() { delete m_tidier; }

std::array<SweepEntries::Entry, 7> SweepEntries::entries() const {
    return {{{SpeedLow, SpeedUnits, "m/s", "lowest airspeed"},
             {SpeedHigh, SpeedUnits, "m/s", "highest airspeed"},
             {GrossWeight, GrossWeightUnits, "kg", "gross weight"},
             {Altitude, AltitudeUnits, "m", "altitude"},
             {ROC, ROCUnits, "m/s", "rate of climb"},
             {Flaps, FlapsUnits, "rad", "flap deflection"},
             {CGPosition, CGPositionUnits, "m", "CG position"}}};
}

void SweepEntries::validate(const Entry& e) {
    LineEditBox value(*e.box);
    LabelCaption units(*e.units);
    FormMacros::parseEntryString(value, units, e.internal);
}

void SweepEntries::validateAll() {
    for (const Entry& e : entries()) validate(e);
}

void SweepEntries::loadDefaults(const drawing& draw, double speed1, double speed2) {
    using namespace UnitSystems;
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
        return Ostrand::ConvertUnits(Functions::getNumber(e.box->text().toStdString()), e.units->text().toStdString(),
                                     e.internal);
    };
    const std::array<Entry, 7> all = entries();
    performance::SweepInputs in;
    in.speed1 = value(all[0]);
    in.speed2 = value(all[1]);
    in.Weight = value(all[2]);
    in.Altitude = value(all[3]);
    in.climb_rate = value(all[4]);
    in.Flaps = value(all[5]);
    in.long_cg = value(all[6]);
    return in;
}

std::string SweepEntries::refusal(const performance::SweepInputs& in) const {
    const std::array<Entry, 7> all = entries();
    const double values[] = {in.speed1, in.speed2, in.Weight, in.Altitude, in.climb_rate, in.Flaps, in.long_cg};
    for (std::size_t i = 0; i < all.size(); ++i)
        if (!std::isfinite(values[i]))
            return "The " + std::string(all[i].name) + " cannot be read in " + all[i].units->text().toStdString() + ".";
    // Every climb and coefficient divides by the weight carried.
    if (!(in.Weight > 0.0)) return "The gross weight must be greater than 0.";
    try {
        FlightCondition probe;
        probe.Altitude = in.Altitude;
        probe.update();
    } catch (const VtError& e) {
        return e.description();
    }
    return {};
}

std::string SweepEntries::speedRefusal(const performance::SpeedRange& swept, double Altitude) const {
    FlightCondition air;
    air.Altitude = Altitude;
    air.update();
    if (std::min(swept.low, swept.high) < air.a) return {};
    const std::string units = SpeedUnits->text().toStdString();
    return "The lowest airspeed must be below the speed of sound at that altitude, " +
           Macros::formatNumber(Ostrand::ConvertUnits(air.a, "m/s", units)) + " " + units + ".";
}

void SweepEntries::showClimb(bool shown) {
    ROC->setVisible(shown);
    ROCUnits->setVisible(shown);
    ROCLabel->setVisible(shown);
}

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

void sayUntrimmable(const VtError& e, const std::string& outcome) {
    ui::msgBox("The design cannot be trimmed, so " + outcome + ": " + e.description());
}

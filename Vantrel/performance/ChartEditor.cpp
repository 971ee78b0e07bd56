/*
 * Lets the user edit a performance chart's titles, legend, axis ranges and line series in a
 * dialog. The constructor copies the chart's present state into controls, and nothing goes back
 * until OK calls apply(). That checks both axes before it writes anything, so a refused entry
 * leaves the chart untouched and the dialog open. The ends first shown are kept beside their
 * boxes, so that an untouched end can be told from an edited one.
 */
#include "performance/ChartEditor.h"

#include "core/text/NumberText.h"
#include "core/units/DesignQuantities.h"
#include "core/units/QuantityBounds.h"
#include "mainwindow/ColorDlg.h"
#include "performance/PerformanceChart.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QPixmap>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <cstdint>
#include <optional>

namespace {

QString numberText(double v) { return QString::fromStdString(Macros::formatNumber(v)); }

QIcon swatch(const QColor& c) {
    QPixmap p(24, 12);
    p.fill(c);
    return QIcon(p);
}

/// The number in box, which its bound holds, or the value it was shown with when left as shown.
double endValue(const QLineEdit* box, double shown) {
    // The text may carry fewer digits than the axis end. Returning the kept number instead of
    // reading the text back means an untouched end does not shift, and apply() sees it as
    // unchanged.
    if (box->text() == numberText(shown)) return shown;
    return typedQuantity(box->text().toStdString(), "", quantity::axisEnd.si_unit).value_or(shown);
}

}  // namespace

ChartEditor::ChartEditor(PerformanceChart& chart, QWidget* owner) : QDialog(owner), m_chart(chart) {
    setWindowTitle(QStringLiteral("Edit Chart"));
    auto* layout = new QVBoxLayout(this);

    auto* general = new QGroupBox(QStringLiteral("Chart"), this);
    auto* generalForm = new QFormLayout(general);
    Title = new QLineEdit(chart.chart()->title(), general);
    generalForm->addRow(QStringLiteral("Title:"), Title);
    ShowLegend = new QCheckBox(QStringLiteral("Show legend"), general);
    ShowLegend->setChecked(chart.chart()->legend()->isVisible());
    generalForm->addRow(ShowLegend);
    layout->addWidget(general);

    Horizontal = axisControls(Qt::Horizontal, QStringLiteral("Horizontal Axis"));
    Vertical = axisControls(Qt::Vertical, QStringLiteral("Vertical Axis"));

    auto* seriesBox = new QGroupBox(QStringLiteral("Series"), this);
    auto* grid = new QGridLayout(seriesBox);
    for (QLineSeries* s : chart.lineSeries()) {
        const int row = static_cast<int>(Series.size());
        SeriesControls c{s, new QCheckBox(s->name(), seriesBox), new QPushButton(QStringLiteral("Colour..."), seriesBox),
                         new QCheckBox(QStringLiteral("Markers"), seriesBox), s->color()};
        c.visible->setChecked(s->isVisible());
        c.colour->setIcon(swatch(c.chosen));
        // Keeps Enter for the OK button, which is the default.
        c.colour->setAutoDefault(false);
        c.markers->setChecked(s->pointsVisible());
        grid->addWidget(c.visible, row, 0);
        grid->addWidget(c.colour, row, 1);
        grid->addWidget(c.markers, row, 2);
        Series.push_back(c);
    }
    // The buttons are connected by index once the list is complete: a reference taken while it
    // grew could dangle after push_back() moved the rows.
    for (std::size_t i = 0; i < Series.size(); ++i)
        connect(Series[i].colour, &QPushButton::clicked, this, [this, i] { chooseColour(Series[i]); });
    layout->addWidget(seriesBox);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setDefault(true);
    Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel->setAutoDefault(false);
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);
    layout->addLayout(buttons);
    connect(OK, &QPushButton::clicked, this, [this] {
        if (apply()) accept();
    });
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

ChartEditor::AxisControls ChartEditor::axisControls(Qt::Orientation orientation, const QString& name) {
    const QValueAxis* axis = m_chart.axis(orientation);
    const AxisScale& scale = m_chart.scale(orientation);
    auto* box = new QGroupBox(name, this);
    auto* form = new QGridLayout(box);
    // The three check boxes share a caption and differ only by place, so this order must match the
    // fields of AxisControls. The ends come from the axis as drawn, not from its AxisScale, so an
    // automatic range shows its present numbers.
    AxisControls c{new QLineEdit(axis->titleText(), box),
                   new QCheckBox(QStringLiteral("Automatic"), box),
                   new QCheckBox(QStringLiteral("Automatic"), box),
                   new QCheckBox(QStringLiteral("Automatic"), box),
                   new QLineEdit(numberText(axis->min()), box),
                   new QLineEdit(numberText(axis->max()), box),
                   axis->min(),
                   axis->max()};
    const std::string caption = name.toStdString();
    // An end left as shown is the axis's own and always taken.
    const auto end = [this](QLineEdit* entry, double shown) {
        // Asked at each check, not once: a box is held to axisEnd as soon as its text differs, and
        // freed again when the old text is typed back.
        return [entry, shown] { return entry->text() == numberText(shown) ? quantity::stored : quantity::axisEnd; };
    };
    m_bounds.bound(*c.minimum, nullptr, [caption] { return caption + " Minimum"; }, end(c.minimum, c.shown_minimum));
    m_bounds.bound(*c.maximum, nullptr, [caption] { return caption + " Maximum"; }, end(c.maximum, c.shown_maximum));
    c.automatic->setChecked(scale.automatic);
    c.automatic_minimum->setChecked(scale.automatic_minimum);
    c.automatic_maximum->setChecked(scale.automatic_maximum);
    form->addWidget(new QLabel(QStringLiteral("Title:"), box), 0, 0);
    form->addWidget(c.title, 0, 1, 1, 2);
    form->addWidget(c.automatic, 1, 1, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Minimum:"), box), 2, 0);
    form->addWidget(c.minimum, 2, 1);
    form->addWidget(c.automatic_minimum, 2, 2);
    form->addWidget(new QLabel(QStringLiteral("Maximum:"), box), 3, 0);
    form->addWidget(c.maximum, 3, 1);
    form->addWidget(c.automatic_maximum, 3, 2);
    // The ends' own switches count only while the whole axis is not automatic.
    const auto follow = [c] {
        const bool own = !c.automatic->isChecked();
        c.automatic_minimum->setEnabled(own);
        c.automatic_maximum->setEnabled(own);
    };
    // follow keeps its own copy of c, because the local one is gone when the box is toggled; the
    // widgets it points to live on in the dialog.
    connect(c.automatic, &QCheckBox::toggled, this, follow);
    // The boxes were set before the connection was made, so the first state must be applied by
    // hand.
    follow();
    // Needs the vertical layout the constructor installs first; the order of the calls sets the
    // order of the groups.
    static_cast<QVBoxLayout*>(layout())->addWidget(box);
    return c;
}

void ChartEditor::chooseColour(SeriesControls& row) {
    // The colour dialog's RGB value holds red in its low byte.
    std::uint32_t rgb = static_cast<std::uint32_t>(row.chosen.red()) |
                        static_cast<std::uint32_t>(row.chosen.green()) << 8 |
                        static_cast<std::uint32_t>(row.chosen.blue()) << 16;
    ColorDlg dlg;
    if (!dlg.Show(rgb)) return;
    // Unpacks red, green and blue from the low byte up: 255, 128, 0 travels as 255 + 128 * 256 =
    // 33023 and comes back the same. Only the row changes here; the series is recoloured by
    // apply().
    row.chosen = QColor(static_cast<int>(rgb & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                        static_cast<int>(rgb >> 16 & 0xFF));
    row.colour->setIcon(swatch(row.chosen));
}

bool ChartEditor::apply() {
    struct Read {
        const AxisControls& c;
        Qt::Orientation orientation;
        const char* name;
        double minimum = 0.0, maximum = 0.0;
    };
    Read axes[] = {{Horizontal, Qt::Horizontal, "Horizontal"}, {Vertical, Qt::Vertical, "Vertical"}};
    for (Read& a : axes) {
        for (QLineEdit* box : {a.c.minimum, a.c.maximum})
            if (const std::optional<std::string> why = m_bounds.refusal(*box)) {
                refuseEntry(*box, *why);
                return false;
            }
        a.minimum = endValue(a.c.minimum, a.c.shown_minimum);
        a.maximum = endValue(a.c.maximum, a.c.shown_maximum);
        // Ends the user sets himself make the range the chart shows.
        const bool ownEnds = !a.c.automatic->isChecked() && !a.c.automatic_minimum->isChecked() &&
                             !a.c.automatic_maximum->isChecked();
        // Written as not-less so that equal ends are refused too: 5 to 5 fails, 5 to 5.1 passes.
        // With an Automatic box ticked the ends are not compared.
        if (ownEnds && !(a.minimum < a.maximum)) {
            refuseEntry(*a.c.maximum, a.name + std::string(" Axis Maximum: enter a number above the minimum, ") +
                                          spokenNumber(a.minimum) + ".");
            return false;
        }
    }
    for (const Read& a : axes) {
        // A reference into the chart, so the comparison below has to come before the assignments,
        // which overwrite the old switches. OK without a change leaves covers_points as it was.
        AxisScale& s = m_chart.scale(a.orientation);
        // A range the user sets is his: it no longer widens to take the points.
        if (s.automatic != a.c.automatic->isChecked() || s.automatic_minimum != a.c.automatic_minimum->isChecked() ||
            s.automatic_maximum != a.c.automatic_maximum->isChecked() || a.minimum != a.c.shown_minimum ||
            a.maximum != a.c.shown_maximum)
            s.covers_points = false;
        s.automatic = a.c.automatic->isChecked();
        s.automatic_minimum = a.c.automatic_minimum->isChecked();
        s.automatic_maximum = a.c.automatic_maximum->isChecked();
        // Stored even for an automatic axis, as the ends last shown or typed.
        s.minimum = a.minimum;
        s.maximum = a.maximum;
        m_chart.axis(a.orientation)->setTitleText(a.c.title->text());
    }
    for (const SeriesControls& row : Series) {
        row.series->setVisible(row.visible->isChecked());
        row.series->setColor(row.chosen);
        row.series->setPointsVisible(row.markers->isChecked());
    }
    m_chart.chart()->setTitle(Title->text());
    m_chart.chart()->legend()->setVisible(ShowLegend->isChecked());
    // The new ends went only into the AxisScale records, not to the axes themselves; fit() comes
    // last, when scales and series visibility are in place.
    m_chart.fit();
    return true;
}

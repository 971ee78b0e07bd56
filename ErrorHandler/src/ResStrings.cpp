#include "ResStrings.h"

#include "OwnError.h"
#include "StringTable.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QVariant>
#include <QWidget>

#include <cmath>
#include <optional>

namespace faultwell {

namespace {

constexpr std::int32_t kNoSuchProperty = 438;
constexpr std::int32_t kOverflow = 6;

// A text that reads wholly as a number (blanks around allowed), rounded half to even.
std::optional<double> numberIn(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return std::nearbyint(value);
}

std::string textOf(double number) {
    if (number < -32768 || number > 32767) throw VtError(kOverflow, "LoadResStrings", "Overflow");
    return LS(static_cast<std::int32_t>(number));
}

void setCaption(QWidget& widget, const QString& caption) {
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) button->setText(caption);
    else if (auto* label = qobject_cast<QLabel*>(&widget)) label->setText(caption);
    else if (auto* group = qobject_cast<QGroupBox*>(&widget)) group->setTitle(caption);
    else throw VtError(kNoSuchProperty, "LoadResStrings", "Object doesn't support this property or method");
}

void applyToolTip(QWidget& widget) {
    try {
        if (const auto number = numberIn(widget.toolTip()))
            widget.setToolTip(QString::fromStdString(textOf(*number)));
    } catch (const std::exception&) {
        // A tool tip that cannot be filled stays as designed.
    }
}

}  // namespace

void LoadResStrings(QWidget& window) {
    ownErrorBlock("modMain", "LoadResStrings", [&] {
        if (const auto number = numberIn(window.property(kTextNumberProperty).toString()))
            window.setWindowTitle(QString::fromStdString(textOf(*number)));
        for (QWidget* control : window.findChildren<QWidget*>()) {
            if (const auto number = numberIn(control->property(kTextNumberProperty).toString()))
                setCaption(*control, QString::fromStdString(textOf(*number)));
            applyToolTip(*control);
        }
    });
}

}  // namespace faultwell

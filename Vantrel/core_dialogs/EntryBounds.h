#pragma once
// The ranges of a window's number boxes. A bounded box whose text is not one number
// (read as every box reads it), names a unit that does not convert, or holds a number
// its quantity cannot take, is refused with a message naming the box and its range
// before any other check of the box reads it: its text stays, and the window keeps
// the focus in it, so nothing of it is stored.

#include "core/units/QuantityBounds.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;

/// Tells the user why box is refused, and puts the focus in it, its text selected.
void refuseEntry(QLineEdit& box, const std::string& message);

class EntryBounds {
public:
    /// The caption and range of a box whose quantity the window changes as it goes (power or thrust).
    using Caption = std::function<std::string()>;
    using Range = std::function<QuantityBounds()>;

    /// box holds a number in the unit its label shows (units null: a number without unit,
    /// shown as the value × scale).
    void bound(QLineEdit& box, QLabel* units, Caption caption, Range range, double scale = 1.0);
    void bound(QLineEdit& box, QLabel* units, const std::string& caption, const QuantityBounds& range,
               double scale = 1.0) {
        bound(box, units, [caption] { return caption; }, [range] { return range; }, scale);
    }
    void bound(QLineEdit& box, QLabel* units, const std::string& caption, Range range, double scale = 1.0) {
        bound(box, units, [caption] { return caption; }, std::move(range), scale);
    }

    /// An empty box means "not given" (a value the program then works out itself): its range
    /// refuses no empty text, only a text that gives a number it cannot take.
    void emptyMeansNotGiven(const QLineEdit& box);

    /// The message refusing what box holds; nothing when it is not bounded or its number fits.
    std::optional<std::string> refusal(const QLineEdit& box) const;
    /// Whether box, when bounded, holds a number its range takes; false after the message.
    bool holds(QLineEdit& box) const;
    /// The same where the number must be given now (a size the user ticked to fix): an empty
    /// box is refused even where empty means "not given".
    bool holdsGiven(QLineEdit& box) const;

    /// The bounded boxes' texts, in the order bound.
    std::vector<std::string> texts() const;
    /// When exactly one bounded box holds another text than before (texts() of then), that box
    /// as the user typed it: its caption, its text and the unit its label shows ("Span = 30 ft").
    std::optional<std::string> oneChange(const std::vector<std::string>& before) const;

private:
    std::optional<std::string> refusal(const QLineEdit& box, bool emptyTaken) const;
    bool holds(QLineEdit& box, bool emptyTaken) const;

    struct Bound {
        QLineEdit* box;
        QLabel* units;
        Caption caption;
        Range range;
        double scale;
        bool emptyNotGiven = false;
    };
    std::vector<Bound> m_bounds;
};

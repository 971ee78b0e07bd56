#pragma once
// Entry pairs of the dialogs: a box that holds only a number and a label
// beside it that holds the unit of that number. setEntry fills a pair from an
// SI value; parseEntryString tidies the box when it loses the focus (a typed
// unit moves into the label, an incompatible one is refused with a message);
// getEntry gives the SI value back when the dialog applies.

#include <string>

namespace FormMacros {

/// The number box of a pair, as these helpers see it.
class ITextBox {
public:
    virtual ~ITextBox() = default;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
};

/// The unit label of a pair.
class ICaption {
public:
    virtual ~ICaption() = default;
    virtual std::string caption() const = 0;
    virtual void setCaption(const std::string& caption) = 0;
};

/// Splits "12 ft", "12ft", "1e-3 m" or "3.5" into the number and the unit text
/// after it. False, with value 0 and no unit, when no number leads the text.
/// A number part that does not read (as in "1-2 ft") leaves value as it was.
bool parseValueString(std::string s, double& value, std::string& units);

/// Rewrites the box with its number alone; a unit typed after it that converts
/// to units_type goes to the label, any other typed unit is refused with a
/// message (the answer is then false and the label keeps its unit).
bool parseEntryString(ITextBox& value_box, ICaption& units_label, const std::string& units_type);

/// Shows data, held in internal_units, in units_user_units.
void setEntry(ITextBox& entry, ICaption& units, double data, std::string internal_units,
              std::string units_user_units);

/// The value of a pair in internal_units, for the pair setEntry filled with
/// data: data itself while the box still shows data as setEntry would in the
/// label's unit, so a value the user did not touch keeps every digit; else the
/// typed number converted from the label's unit.
double getEntry(const ITextBox& entry, const ICaption& units, double data, const std::string& internal_units);

}  // namespace FormMacros

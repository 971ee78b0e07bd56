#pragma once
// The values a dialog put into its boxes, remembered exactly. A box shows a
// rounded text; reading that text back on OK would change a value the user
// never touched (a 3 m span shown as "9.843" ft). So a box that still shows
// what was put into it gives back the value itself, and only a changed box
// (or a changed unit label) is read from its text.

#include "core/units/QuantityBounds.h"

#include <QObject>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QString;

class ShownValues {
public:
    /// Fills an entry pair with an SI value shown in unit (the label takes unit).
    void show(QLineEdit& box, QLabel& label, double si, const std::string& si_unit, const std::string& unit);
    /// The pair's value in si_unit: the value shown while the box shows it in the
    /// label's unit, else the typed number converted from the label's unit.
    double value(QLineEdit& box, QLabel& label, const std::string& si_unit) const;

    /// Fills a weight pair with an estimate (kg) in the user's weight unit. An estimate the
    /// design cannot give (a formula meeting a surface drawn edge-on) shows "n/a" and is not
    /// remembered, so the dialog still opens and edits the rest.
    void showWeight(QLineEdit& box, QLabel& label, const std::function<double()>& estimate);

    /// Fills a box without a unit with value × scale (100 shows a fraction in percent).
    void showPlain(QLineEdit& box, double value, double scale = 1.0);
    /// Its value: the one shown while the text is unchanged, else the typed number / scale.
    double plainValue(const QLineEdit& box, double scale = 1.0) const;

    /// Whether the pair still shows its remembered value in the label's unit.
    bool untouched(QLineEdit& box, QLabel& label, const std::string& si_unit) const;
    /// The range of a pair whose stored value may be one no entry gives (a target never set, a
    /// tyre not sized): stored's while the box still shows the stored value, else entered's.
    std::function<QuantityBounds()> keptOr(QLineEdit& box, QLabel& label, const std::string& si_unit,
                                           const QuantityBounds& stored, const QuantityBounds& entered) const;
    /// Whether a box without a unit still shows its remembered value × scale.
    bool untouchedPlain(const QLineEdit& box, double scale = 1.0) const;

    /// The box no longer shows a remembered value (the code wrote a text of its own).
    void forget(const QLineEdit& box) { m_shown.erase(&box); }
    void clear() { m_shown.clear(); }
    bool remembers(const QLineEdit& box) const { return m_shown.count(&box) != 0; }
    /// The value remembered for box; 0 when none.
    double remembered(const QLineEdit& box) const;

    /// While one lives (a dialog taking its values on OK, not updating as the user types),
    /// a box read that holds no number is told to the user once, as it is read as 0.
    class Accepting {
    public:
        explicit Accepting(const ShownValues& shown);
        ~Accepting();
        Accepting(const Accepting&) = delete;
        Accepting& operator=(const Accepting&) = delete;

    private:
        const ShownValues& m_values;
    };

private:
    void noticeTyped(const QLineEdit& box) const;

    std::map<const QLineEdit*, double> m_shown;
    mutable bool m_accepting = false;
    mutable std::set<const QLineEdit*> m_noticed;
};

/// The same for the cells of a table whose rows are inserted as copies and deleted.
class ShownCells {
public:
    void clear() { m_rows.clear(); }
    /// The text of a cell showing an SI value in unit; the value is remembered for the cell.
    QString show(int row, int col, double si, const std::string& si_unit, const std::string& unit);
    /// The cell's value in si_unit: the remembered one while text is what show gave, else
    /// text's number converted from unit.
    double value(int row, int col, const QString& text, const std::string& si_unit, const std::string& unit) const;
    /// A new row at row, a copy of the row that stood at source before it came.
    void rowCopied(int row, int source);
    void rowDeleted(int row);

private:
    std::vector<std::map<int, double>> m_rows;
};

/// Selects text in a list whose first fixed_entries entries are its own; a text
/// none of them holds (a stored value the list does not offer) is shown as one
/// extra last entry, so that it is kept while it stays selected.
void showChoice(QComboBox& list, int fixed_entries, const QString& text);

#pragma once
// What the fuselage and nacelle dialogs share: the surface-finish table with
// its two conversions, the five drag boxes of a body, and the weight boxes that
// the estimation method fills and only "User Defined" lets the user type.

#include <QString>
#include <Qt>

#include <functional>
#include <span>
#include <string>

class DragSettings;
class EntryBounds;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class ShownValues;

/// The finish of a skin roughness (ft): the first row within 1e-8 ft, else "Other (<k> ft)",
/// which the finish list shows as an extra entry so that the roughness is kept.
std::string surfaceFinishString(double k);
/// The roughness (ft) of a finish; any other text answers that of "Smooth Paint".
double surfaceRoughnessValue(const std::string& s);

/// The finish list and the four drag boxes down one column, rows 480 twips apart.
class BodyDragBoxes {
public:
    struct Layout {
        int top;                  ///< of the finish row
        int finishCaptionLeft;
        int finishLeft;
        Qt::Alignment boxAlignment;
    };
    BodyDragBoxes(QWidget* parent, const Layout& layout);

    /// Form_Load: the four finishes in table order.
    void fillFinishes();
    void load(const DragSettings& body, ShownValues& shown);
    /// The finish (an extra entry keeps the stored roughness) and the four numbers.
    void accept(DragSettings& body, const ShownValues& shown) const;
    /// The ranges of the four numbers.
    void bound(EntryBounds& bounds) const;

    QComboBox* Finish;
    QLineEdit* LaminarFlowPercentage;
    QLineEdit* LnPDragFactor;
    QLineEdit* BaseArea;
    QLineEdit* CoolingDrag;
};

/// The estimation methods in list order, "Average Method" chosen.
void fillWeightMethods(QComboBox& list);
/// The stored method chosen in the list; one the list lacks is shown as an extra entry.
void showWeightMethod(QComboBox& list, const std::string& method);

/// A weight box of a body's estimate, with the body's weight by method and its user weight.
struct EstimateBox {
    QLineEdit* box;
    QLabel* units;
    std::function<double(const std::string& method)> estimate;
    std::function<void(double kg)> setUserWeight;
};
/// Fills the boxes with est_type's estimates, except that "User Defined" without set_entries
/// keeps what they show as the starting values; the boxes are enabled under "User Defined" only.
void updateWeights(std::span<const EstimateBox> boxes, const std::string& est_type, bool set_entries,
                   ShownValues& shown);
/// Under "User Defined" each box's weight becomes its user weight; other methods store none.
void acceptWeights(std::span<const EstimateBox> boxes, const std::string& est_type, const ShownValues& shown);

#pragma once
// "Control Surface Properties": creates, edits or removes the inboard or
// outboard control surface of a lifting surface: its type, span, chord and
// inboard edge in percent, hinge geometry, coupling and flap type.

#include "core_dialogs/PropertyDialog.h"
#include "core_dialogs/ShownValues.h"

#include <string>

class ControlSurfaceClass;
class LiftingSurfaceClass;
class QComboBox;
class QLineEdit;
class QPushButton;

class ControlSurfaceProps : public PropertyDialog {
    Q_OBJECT
public:
    explicit ControlSurfaceProps(QWidget* parent = nullptr);

    static ControlSurfaceProps& instance();
    /// Edits cs (null: a new one for the slot which, "inboard" or "outboard") of ls;
    /// returns when the dialog is hidden. The close box unloads the dialog.
    static void runForm(ControlSurfaceClass* cs, LiftingSurfaceClass& ls, const std::string& which);

    std::string memberDump() const;

    QComboBox* ControlType;
    QLineEdit* Span;
    QLineEdit* Chord;
    QLineEdit* InboardEdge;
    QComboBox* Geometry;
    QLineEdit* Coupling;
    QComboBox* FlapType;
    QLineEdit* ChordExtensionFactor;
    QPushButton* Help;
    QPushButton* Reset;
    QPushButton* OK;
    QPushButton* Cancel;

protected:
    void cancelCleanUp() override;

private:
    void Form_Load();
    void showForm(ControlSurfaceClass* cs, LiftingSurfaceClass& ls, const std::string& which);
    void loadValues();
    void enableDisableControls();
    void FlapType_Click();
    void acceptForm();
    void OK_Click();
    /// Sets a box to a text of the dialog's own, no value behind it.
    void setOwnText(QLineEdit& box, const QString& text);

    ControlSurfaceClass* curr_cs = nullptr;
    LiftingSurfaceClass* curr_ls = nullptr;
    std::string curr_cs_select;
    ShownValues m_shown;
};

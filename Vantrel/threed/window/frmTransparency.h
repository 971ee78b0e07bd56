#pragma once
// "Transparency Color": picks one palette colour of a 3-D view and its opacity in
// percent (100 opaque), optionally making every colour opaque first. It opens on the
// first colour that is already transparent.

#include <QDialog>

class QCheckBox;
class QPushButton;
class QSlider;
namespace cad {
class CadView3D;
}

class frmTransparency : public QDialog {
    Q_OBJECT
public:
    /// Shows the dialog modally on the view's palette; nothing for no view.
    static void showForm(cad::CadView3D* cad_in, QWidget* owner);

    frmTransparency(cad::CadView3D& cad, QWidget* owner);
    int chosenColor() const { return m_index; }
    QPushButton* colorButton() const { return color; }
    QSlider* slider() const { return transparency; }
    QCheckBox* clearExistingBox() const { return clearExisting; }
    void color_Click();
    void OKButton_Click();
    /// The colour the dialog works on, as a pick in the colour picker sets it.
    void showColor(int index);

private:

    cad::CadView3D& m_cad;
    int m_index = 255;
    QPushButton* color = nullptr;
    QSlider* transparency = nullptr;
    QCheckBox* clearExisting = nullptr;
};

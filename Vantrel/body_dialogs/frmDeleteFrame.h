#pragma once
// "Delete Fuselage Frame": the body's frames by station, the checked ones deleted.

#include <QDialog>

class IComponent;
class QListWidget;
class QPushButton;

class frmDeleteFrame : public QDialog {
    Q_OBJECT
public:
    explicit frmDeleteFrame(QWidget* parent = nullptr);
    void runForm(QWidget* parent, IComponent* fus_or_nac);
    void updateList();

    QListWidget* FrameList;
    QPushButton* DeleteBtn;
    QPushButton* CloseBtn;

private:
    void DeleteBtn_Click();
    IComponent* obj = nullptr;
};

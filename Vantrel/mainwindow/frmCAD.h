#pragma once
// The drawing window: a plain host form, captioned "Drawing", whose one CAD
// view fills it. It owns the document the view shows and the control around
// the view, and is what the application object, the design document and the
// commands reach through ICadControl.

#include "document/ICadControl.h"

#include <QWidget>

#include <memory>

namespace cad {
class CadControl;
class CadView;
class Document;
}

class frmCAD : public QWidget, public ICadControl {
    Q_OBJECT

public:
    explicit frmCAD(QWidget* parent = nullptr);
    ~frmCAD() override;

    cad::CadView* CAD() const { return m_view; }
    /// The control around the view: its user input and its commands.
    cad::CadControl& cadControl() const { return *m_control; }
    /// Shows doc in place of the document held so far, which closes.
    void replaceDocument(std::unique_ptr<cad::Document> doc);

    // ICadControl
    cad::Document& activeDocument() override { return *m_doc; }
    void redraw() override;
    void repaintLayers(const std::vector<std::string>& names) override;
    void regen() override;
    void repaintChanges() override;
    void paintPending() override;
    void zoomExtents() override;
    void setScreenUpdates(bool on) override;
    void cancelCommand() override;
    int runningCommands() const override;
    void endPendingInput() override;
    cad::CadControl* control() override { return m_control.get(); }
    /// The prompt goes out as the control's own prompts do; then the user picks.
    std::optional<cad::Point> getPoint(const std::string& prompt) override;

private:
    std::unique_ptr<cad::Document> m_doc;
    cad::CadView* m_view = nullptr;
    std::unique_ptr<cad::CadControl> m_control;
};

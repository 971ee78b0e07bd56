#include "mainwindow/frmCAD.h"

#include "cad/commands/CadControl.h"
#include "cad/input/JobCodes.h"
#include "cad/model/Document.h"
#include "cad/view/CadView.h"

#include <QVBoxLayout>

frmCAD::frmCAD(QWidget* parent)
    : QWidget(parent), m_doc(std::make_unique<cad::Document>()), m_view(new cad::CadView(this)) {
    setObjectName("frmCAD");
    setWindowTitle("Drawing");
    m_view->setObjectName("CAD");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setDocument(m_doc.get());
    m_control = std::make_unique<cad::CadControl>(*m_view);
}

frmCAD::~frmCAD() {
    m_control.reset();   // cancels what still waits on the view
    m_view->setDocument(nullptr);
}

void frmCAD::replaceDocument(std::unique_ptr<cad::Document> doc) {
    m_view->setDocument(doc.get());
    m_doc = std::move(doc);
}

void frmCAD::redraw() { m_view->redraw(); }
void frmCAD::repaintLayers(const std::vector<std::string>& names) { m_view->repaintLayers(names); }
void frmCAD::regen() { m_view->regenerate(); }
void frmCAD::repaintChanges() { m_view->repaintChanges(); }
void frmCAD::paintPending() { m_view->paintPending(); }
void frmCAD::zoomExtents() { m_view->zoomExtents(); }
void frmCAD::setScreenUpdates(bool on) { m_view->setUpdatesEnabled(on); }

void frmCAD::cancelCommand() {
    m_control->cancelCommand();
    endPendingInput();
}

void frmCAD::endPendingInput() {
    // Ended directly: a key sent to the view would reach the window's key handler, whose
    // Escape cancels, which would end the pan again, and again.
    m_view->endRealTime();
}

int frmCAD::runningCommands() const { return m_control->runningCommands() + (m_view->isPanning() ? 1 : 0); }

std::optional<cad::Point> frmCAD::getPoint(const std::string& prompt) {
    cad::CadInput& input = m_control->input();
    if (!prompt.empty()) Q_EMIT input.jobPrompt(cad::job::None, QString::fromStdString(prompt));
    return input.getPoint();
}

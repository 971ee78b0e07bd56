#include "cadwindow/frmProperties.h"

#include "cad/model/Document.h"
#include "cadwindow/clsPropertiesWindow.h"
#include "document/AppClass.h"
#include "ui/PropertyGrid.h"

#include <QMouseEvent>

namespace {
constexpr int kTwipsPerPixel = 15;
}

frmProperties::frmProperties(QWidget* parent) : QWidget(parent), m_grid(new ui::PropertyGrid(this)) {
    setObjectName("frmProperties");
    setWindowTitle("Entity Properties");
    resize(4680 / kTwipsPerPixel, 7110 / kTwipsPerPixel);
    m_grid->setObjectName("EntityProperties");
    setFocusPolicy(Qt::ClickFocus);
}

frmProperties::~frmProperties() {
    if (prop_window) prop_window->terminate();
    prop_window.reset();
}

void frmProperties::setPaneHost(PropertiesPaneHost& host) {
    if (prop_window) prop_window->terminate();
    prop_window = std::make_unique<clsPropertiesWindow>(host);
    prop_window->initialize(m_grid);
}

namespace {

std::vector<cad::Handle> handlesOf(const cad::SelectionSet* set) {
    std::vector<cad::Handle> out;
    if (set)
        for (const cad::Entity* e : set->entities()) out.push_back(e->handle());
    return out;
}

cad::SelectionSet* mainSelection() {
    return theApp && theApp->CAD ? &theApp->CAD->activeDocument().selectionSet("Grip_SET") : nullptr;
}

}  // namespace

void frmProperties::RefreshProps(cad::SelectionSet* SelSet) {
    if (!prop_window) return;
    if (!SelSet) SelSet = mainSelection();
    m_shown = handlesOf(SelSet);
    m_shownIn = theApp && theApp->CAD ? &theApp->CAD->activeDocument() : nullptr;
    m_shownRevision = m_shownIn ? m_shownIn->revision() : 0;
    prop_window->RefreshProps(SelSet);
}

void frmProperties::followSelection() {
    cad::SelectionSet* selection = mainSelection();
    if (!selection) return;
    const cad::Document* doc = &theApp->CAD->activeDocument();
    // The same entities with the same values: an UNDO of a colour changes the values only.
    const bool unchanged = m_shown.empty() || doc->revision() == m_shownRevision;
    if (doc == m_shownIn && unchanged && handlesOf(selection) == m_shown) return;
    RefreshProps(selection);
}

void frmProperties::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_grid->setGeometry(rect());
}

void frmProperties::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

#pragma once
// The docked window "Entity Properties": a thin host whose one property grid
// fills it. Its clsPropertiesWindow fills the grid and applies the grid's
// edits once the program gives it the services it asks for; until then the
// grid stays empty.

#include "document/ICadControl.h"

#include <QWidget>

#include "cad/model/Handle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace cad {
class Document;
class SelectionSet;
}
namespace ui {
class PropertyGrid;
}
class clsPropertiesWindow;
class PropertiesPaneHost;

class frmProperties : public QWidget, public IPropertiesForm {
    Q_OBJECT

public:
    explicit frmProperties(QWidget* parent = nullptr);
    ~frmProperties() override;

    /// Binds the pane to the command line, colour picker, point pick and file
    /// dialog of host (not owned, outlives the window).
    void setPaneHost(PropertiesPaneHost& host);

    /// Shows the properties of the set's entities; null: of the main selection set.
    void RefreshProps(cad::SelectionSet* SelSet) override;
    void followSelection() override;

    ui::PropertyGrid* EntityProperties() const { return m_grid; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ui::PropertyGrid* m_grid;
    std::unique_ptr<clsPropertiesWindow> prop_window;
    // What the rows were built for: the entities, their drawing and its revision then.
    std::vector<cad::Handle> m_shown;
    const cad::Document* m_shownIn = nullptr;
    std::uint64_t m_shownRevision = 0;
};

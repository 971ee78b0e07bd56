#pragma once
// The application object: the one place that holds the program's shared run-time
// state. It holds the CAD control and the docked windows (made by the main
// window), the designs made during the run and the current one, and the
// visibility of the twelve layer groups that all designs share.
//
// The one instance registers itself as theApp while it lives.

#include "document/DesignRead.h"
#include "document/ICadControl.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cad {
class Document;
}
namespace murvane {
class IAirfoil;
class IAirfoilList;
}
class drawing;
class EngineList;
struct StartupOptions;
class frmMain;
class frmCommand;

class AppClass {
public:
    static constexpr int layerGroupCount = 12;

    AppClass();
    ~AppClass();
    AppClass(const AppClass&) = delete;
    AppClass& operator=(const AppClass&) = delete;

    ICadControl* CAD = nullptr;
    frmMain* fMainForm = nullptr;
    frmCommand* fCommandForm = nullptr;
    IPropertiesForm* fPropertiesForm = nullptr;
    IComponentsForm* fComponentsForm = nullptr;
    bool shutting_down = false;
    std::string curr_path;                 ///< folder of the last file dialog
    std::int32_t ref_line_color = 8;
    std::int32_t frame_line_color = 2;

    const std::shared_ptr<drawing>& current_drawing() const { return m_current; }
    const std::vector<std::shared_ptr<drawing>>& drawings() const { return m_drawings; }

    /// Drops the current design; the CAD document is left to the caller.
    void closeDrawing();
    /// A new design for doc, made current.
    void newDrawing(cad::Document& doc);
    /// Builds the design a drawing just read carries. False, after telling the
    /// user, when it cannot be read; a plain drawing gives true and no design.
    bool fileOpened(cad::Document& doc, DesignRead how = DesignRead::Opened);
    drawing* GetDrawing(const cad::Document& doc) const;
    /// Whether doc carries a readable parameter set.
    bool vantrelDocument(const cad::Document& doc) const;
    void setForms(IComponentsForm* components, IPropertiesForm* properties, frmCommand* command, ICadControl* cad);
    // Start and end live with the windows they show (Vantrel/app).
    /// Splash, main window, airfoil list, layer groups and units, then the command line's file.
    void initialize(const StartupOptions& options);
    /// Closes every window without asking about saving and ends the program with status.
    void exitApplication(int status = 0);
    void runCalcSizing(drawing& draw);
    /// Murvane's airfoil list, made at the first use; the start-up fills it.
    const std::shared_ptr<murvane::IAirfoilList>& airfoils();
    /// The airfoil of that name; else, after a warning, the default wing airfoil; else none.
    std::shared_ptr<murvane::IAirfoil> findAirfoil(const std::string& Name);
    /// The engine catalogue; without the start-up, the shipped "Engines/Engines.csv"
    /// read at the first use (defined with the catalogue, in the propulsion library).
    EngineList& engines();
    /// Makes the catalogue afresh from that file, read once.
    void readEngineCatalogue(const std::string& filename);

    // layer groups
    void initVisibleLayers();
    /// The group whose name s begins with (case counts); 0, the user's, for none.
    int stringToLayerName(std::string_view s) const;
    bool isLayerVisible(std::string_view lname) const;
    /// Shows or hides group l in the current view of every open design.
    void changeLayerVisibility(int l, bool onoff);

    /// Forgets a design whose CAD document closed (its own close handler calls it).
    void removeDrawing(const drawing* draw);
    /// Makes a design of the list current again (an open that failed gives it back).
    void reinstate(const std::shared_ptr<drawing>& draw);
    /// The group flags from the frozen state of a view's group layers (after an
    /// undo restored them); a group without its layer keeps its flag.
    void takeLayerVisibility(const cad::Document& doc, const std::string& view);

    std::string memberDump() const;

private:
    void setCurrent(std::shared_ptr<drawing> draw);
    void current_drawing_NeedsRedraw();
    void current_drawing_ResyncDone();

    std::shared_ptr<drawing> m_current;
    std::vector<std::shared_ptr<drawing>> m_drawings;
    std::shared_ptr<murvane::IAirfoilList> m_airfoils;
    std::shared_ptr<EngineList> m_engines;
    std::array<bool, layerGroupCount> vis_layers{};
    std::array<std::string, layerGroupCount> layer_names;
    int m_redrawConnection = 0;
    int m_resyncConnection = 0;
};

/// The application object while it lives; null before and after.
extern AppClass* theApp;

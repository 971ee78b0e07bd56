#pragma once
// One control surface or flap on a lifting surface. Its band and chord are fractions of
// the surface (span fractions from the root, chord fraction of the local chord); all in
// metres is derived from the surface's geometry. Derived values SI (m, m^2).

#include "control_surfaces/IFlapAero.h"
#include "document/Components.h"
#include "document/vtlPolyline.h"
#include "lifting_surfaces/SurfaceServices.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class ISurfaceDocument;
class XData;
namespace cad {
class Document;
}

class ControlSurfaceClass final : public IControlSurface, public IComponent {
public:
    LiftingSurfaceClass* ls = nullptr;   ///< the owning surface; not owned
    double Span = 0.0;                   ///< fraction of the semi-span
    double inboard_edge = 0.0;           ///< fraction of the semi-span from the root
    double mean_chord = 0.0;             ///< fraction of the local chord; hinge at 1 - mean_chord
    bool constant_percent_chord = false; ///< false: hinge line of constant x
    bool Symmetric = false;
    std::int16_t flap_type = 0;          ///< 1 plain, 2 slotted or Fowler, 3 split
    double extended_chord_ratio = 0.0;
    std::unique_ptr<IFlapAero> flap_aero;
    std::unique_ptr<vtlPolyline> outline; ///< none for a stabilator or an outline not found

    // Derived by UpdateValues.
    double Area = 0.0;                   ///< both halves of a symmetric or twin surface
    double Xcp = 0.0;                    ///< x of the lift increment's centre of pressure
    double affected_wing_area = 0.0;
    double area_ratio = 0.0;
    double mean_aero_chord = 0.0;        ///< Area / affected_wing_area

    // IControlSurface
    std::int32_t cs_type() const override { return m_cs_type; }
    double Coupling() const override { return m_coupling; }
    std::int32_t handle() const override { return m_handle; }
    double delta_cl(double Delta) const override;
    double delta_cle(double Delta) const override;
    double delta_cd(double Delta) const override;
    double delta_cde(double Delta) const override;
    double delta_cm(double Delta, double x) const override;
    double delta_cme(double Delta, double x) const override;
    void findMaxStabDeflection(FlightCondition& fc) const override;
    void saveToFile(XData& x) const override;
    void update() override;
    void resyncTopView() override;
    void resyncSideView() override;
    void resyncFrontView() override;
    /// Clears the outline only; every other member keeps its value.
    void clear() override;

    // IComponent
    bool hitTest(std::string_view handle) const override;
    /// Its surface and what reads back with that: the outline is read against the surface.
    std::optional<std::vector<const IComponent*>> readsBackWith() const override;
    std::string memberDump() const override;

    void selectEntities(const std::string& View);
    bool canDelete() const override { return true; }
    /// Erases its outline only. Its surface takes it off and ends it
    /// (LiftingSurfaceClass::takeControlSurface), never a call of its own.
    void Delete() override { clear(); }
    std::string csType() const;
    /// Gives back a type code that no type word names (0 or 5, read from a file), which
    /// initialize would turn into 0.
    void keepTypeCode(std::int16_t code) { m_cs_type = code; }

    /// A new control surface of the word's type, drawn on ls_in.
    void initialize(LiftingSurfaceClass& ls_in, const std::string& cs_type_in, double span_in,
                    double inboard_edge_in, double mean_chord_in, double coupling_in, bool cpc_in, bool check_fus,
                    std::int16_t flap_type_in, double extended_chord_ratio_in);
    /// A stored one, bound to its outline entity (held by the surface being read); drawn as
    /// stored, not clamped.
    void initializeFromFile(std::int32_t handle_in, LiftingSurfaceClass& ls_in, cad::Document& doc_in,
                            HeldEntities& held, const XData& x, std::int32_t version);

    void calcArea();
    void calcXcp();
    void calcAffectedWingArea();
    void calcAreaRatio();
    void calcMeanAeroChord();
    void UpdateValues();
    void resyncTopOrSideView(bool top_view);

private:
    void checkValues();
    void createView();
    /// The outline's vertices as createView draws them, in metres in the view's plane.
    PointList outlineAsPlaced() const;
    void makeFlapModel();
    ISurfaceDocument& document() const;
    /// x of the perpendicular hinge line, from ls.ref_point.
    double hingeX() const;
    double deflection(double Delta) const { return Delta * m_coupling; }

    std::int32_t m_handle = 0;
    std::int16_t m_cs_type = 0;
    double m_coupling = 0.0;
};

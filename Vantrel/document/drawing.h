#pragma once
// The design document: one airplane in one CAD document. It owns the design
// parameters and the components, remembers the current view and each view's
// zoom, hands out handle numbers, moves the model into and out of the parameter
// set that the drawing file carries, and reads the user's edits of the current
// view back into the model.
//
// Layers: a view word ("TOP", "SIDE", "FRONT"), a hyphen and a layer group,
// with a locked "-MIRROR" twin in the top and front views for mirror images.

#include "document/DesignRead.h"
#include "cad/model/Geometry.h"
#include "cad/model/Signal.h"
#include "core/drawing/CadLookup.h"
#include "core/errors/ProgramEnd.h"
#include "document/Components.h"
#include "document/DesignCheck.h"
#include "document/DesignParameters.h"
#include "document/EntryList.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cad {
class Document;
}
namespace murvane {
class IAirfoil;
}
namespace ReadACF {
struct AcfAircraft;
}
class AppClass;
class ComponentReading;
class DrawingView;
class StoredHandleRefusal;
class XData;
class SoundReadings;
struct StoredHandleEntry;

class drawing {
public:
    /// The file version written; later versions are refused, earlier ones converted.
    static constexpr std::int32_t fileVersion = 20040402;
    /// Files up to this version list the cabin seats by rows, not by count.
    static constexpr std::int32_t lastFileWithSeatRows = 20040400;

    drawing();
    ~drawing();
    drawing(const drawing&) = delete;
    drawing& operator=(const drawing&) = delete;

    cad::Document* mydoc = nullptr;
    DesignParameters params;
    std::vector<std::shared_ptr<IEngine>> engines;
    std::vector<std::shared_ptr<IPropeller>> propellers;
    std::vector<std::shared_ptr<INacelle>> nacelles;
    std::vector<std::shared_ptr<ILiftingSurface>> wings;
    std::shared_ptr<IFuselage> Fuselage;
    std::shared_ptr<ICabin> Cabin;
    std::shared_ptr<ILandingGear> landing_gear;
    std::vector<std::shared_ptr<IFuelTank>> fuel_tanks;
    std::vector<std::shared_ptr<IEquipment>> equipment;
    double drawing_scale = 1.0;          ///< drawing units per metre
    /// Who holds which entity while the design is read; the components bind their
    /// stored handles through it (Functions::createFromHandle).
    HeldEntities held_entities;
    std::string current_view;            ///< "TOP", "SIDE", "FRONT"; empty until the first setView
    cad::Point side_view_center;         ///< the view's zoom when it was last left
    double side_view_height = 0.0;       ///< -1: never left
    cad::Point front_view_center;
    double front_view_height = 0.0;
    cad::Point top_view_center;
    double top_view_height = 0.0;
    /// What each view showed when it was last left, the current one when its last change
    /// ended: a view whose drawing has grown since (a new span) out of a zoom that showed it
    /// whole is fitted anew (fitOutgrownView).
    cad::Bounds side_view_extents, front_view_extents, top_view_extents;
    std::shared_ptr<ILiftingSurface> refWing;

    cad::Signal<> ResyncDone;            ///< a view's edits were read back
    cad::Signal<> NeedsRedraw;           ///< the views were redrawn; the control repaints what changed

    void logMessage(const std::string& str);
    /// A new design in doc: its 54 layers, the side view, default parameters.
    void initialize(AppClass* app_in, cad::Document& doc);
    /// The parameters a reading of a drawing loaded and found valid: another reading of the
    /// drawing as it was then (its contentIdentity) takes them as they are.
    struct LoadedParameters {
        std::shared_ptr<const XData> x;
        std::uint64_t identity = 0;
        std::int32_t version = 0;   ///< of the file format x is in
    };
    /// Rebuilds the design doc carries; raises VtError (unreadable, too new, damaged).
    void initializeFromFile(AppClass* app_in, cad::Document& doc, DesignRead how = DesignRead::Opened,
                            LoadedParameters* loaded = nullptr);
    std::int32_t nextHandle();
    /// The named airfoil of the program's list, else its default wing airfoil after a
    /// warning box; nullptr for a design the program did not open.
    std::shared_ptr<murvane::IAirfoil> findAirfoil(const std::string& name) const;
    /// Reads the current view back: obj alone, or every component when null.
    void resyncViews(IComponent* obj);
    /// Whether the read-back under way reads the component from its own entities: a step's reads
    /// only the components whose entities it changed, and what hangs on one of those (a control
    /// surface, a wing tank) follows it instead, its own numbers kept.
    bool readsBack(const IComponent& component) const;
    /// resyncViews(nullptr) before a report, an export or a look at the model; false, and
    /// nothing done, when the views hold what the model drew or read: nothing to take back
    /// (a design just opened or made) or steps to redo (an UNDO read the design again). No
    /// action of the user's: what it redraws joins the last undo step and leaves none of its
    /// own, and a drawing unmodified before (just opened or saved) stays unmodified.
    bool readBackViews();
    /// The read-back of a save, which is no edit: as readBackViews, and views it leaves as the
    /// model drew or read them are read back only where a trial reading finds the model moved
    /// from its drawing (a path that changed it without a step); that read-back joins the last
    /// step, as the save's check holds what it reads. Otherwise the drawing and its undo stay.
    void readBackForSave();
    /// Reads the current view back, then shows View.
    void setView(const std::string& View);
    /// Shows View as it stands: its layers thawed and the others frozen, its zoom.
    void showView(const std::string& View);
    /// Fits the current view to its drawing when that outgrew a zoom that showed it whole,
    /// and remembers what it shows now. Run when a view is shown, and once the events that
    /// changed its entities are handled.
    void fitOutgrownView();
    /// The document's keys and every component's. A failing step is skipped; the
    /// answer names each one (the key or the component's prefix) with its error.
    std::vector<std::string> saveToFile(XData& x, bool resync);
    /// The parameter set a save would store now, without the view's read-back; the drawing
    /// and its undo are left as they are.
    XData storedForm();
    /// A view whose read-back gives what no valid design holds, and what it gives.
    struct ReadBackFault {
        std::string view;   ///< "top", "side", "front"; empty for the design as it stands
        DesignFault fault;
        bool otherDesign = false;   ///< a valid design other than the stored one, drawn as before
    };
    /// What each view's read-back is held to: giving a valid design (after a step of the
    /// user's, whose edit the views follow), or also the design as stored (a design coming in:
    /// a drawing that reads back as another design would turn into it at the first view switch).
    enum class ReadBackHeld { Valid, AsStored };
    /// Each view read back as the first, and checked as a save would store it then; the first
    /// that gives what no valid design holds or erases part of a component's drawing without
    /// drawing it again, or with AsStored a geometry other than the
    /// stored one (findDesignChange). Each is read back by another reading of the design from
    /// the same drawing, whose changes are then rolled back: this design, the drawing and its
    /// undo stay as they were. A read-back that fails is the view switch's to report; unread,
    /// when given, takes why the design itself did not read from the drawing.
    /// With sound, the readings of states found sound: a step since one of them has what it
    /// touched read back, and a state found sound joins them.
    std::optional<ReadBackFault> findReadBackFault(ReadBackHeld held, std::string* unread = nullptr,
                                                   SoundReadings* sound = nullptr);
    /// Whether the last step's records prove it changed nothing a reading of the design takes (a
    /// view switch that read back its view as drawn): only the layers' settings, the drawing's
    /// settings and the view the parameter block stores.
    bool lastStepChangedNothingRead() const;
    /// findReadBackFault(AsStored), taken from an earlier check that found this state of the
    /// drawing sound: the document's identity proves it unchanged since, or brought back whole.
    std::optional<ReadBackFault> findReadBackFaultAsStored(std::string* unread = nullptr);
    /// A design coming in (opened, imported, a recovery copy) as its first look at each view
    /// would leave it: what no drawing of its numbers holds (a symmetric surface's root off the
    /// centre line, a gross weight not its parts', a cabin away from its seats) is put right
    /// now, and one line says what changed. An opened file whose one component is drawn otherwise
    /// than its numbers, as an edit in another program leaves it, is read as the same edit made
    /// here. The fault that refuses it instead: a view that reads back as no design, or as another
    /// because its drawing is not what its numbers draw.
    std::optional<ReadBackFault> settleComingIn(DesignRead how);
    /// The symmetric surface the component names ("lifting surface 2") moved with its root onto
    /// the centre line, where its views read it back; whether it moved.
    bool putRootOnCentreLine(const std::string& component);
    /// Whether the first look at each view, in the order it takes them, would change a number
    /// of the design, given as it stands (ChangesCompared::All); tried on another reading,
    /// rolled back after.
    bool firstLookChanges(const XData& asItStands);
    /// Each view read back once, in the order a first look takes them (first, a view word, before
    /// the others when given), as part of the step before: a layout drawn from numbers some view
    /// reads a little otherwise (a body's outline around what it holds) is then the design its
    /// views show.
    void readBackEveryView(const std::string& first = {});
    /// A fault in the designer's words: the component as the components tree names it, what it
    /// would hold (each key in words, each number with its unit) and the reason.
    std::string faultInWords(const DesignFault& fault) const;
    /// "Horizontal Stabilizer would read back in the top view with semi-span of segment 1 = 1e-08 m, ..."
    std::string faultInWords(const ReadBackFault& found) const;
    /// The component of a fault as the components tree names it: "Horizontal Stabilizer".
    std::string componentInWords(const DesignFault& fault) const;
    /// A stored handle's refusal as the designer knows the drawing: "Fuselage's top outline would
    /// be an entity on the layer "0", which no view draws as a component's."
    std::string refusalInWords(const StoredHandleRefusal& refusal) const;
    /// What the reading took otherwise than stored, as its component says it ("assumed a constant
    /// efficiency of 0, ..."), for the line of the opening; key names the component.
    void noteSettledOnReading(const std::string& key, std::string what);
    /// While one lives, the step that ends is the change of one box, named as the user typed it
    /// ("Ref Position Y = -5 m"): a refusal of the step names it.
    class NamedChange {
    public:
        explicit NamedChange(std::string change);
        ~NamedChange();
        NamedChange(const NamedChange&) = delete;
        NamedChange& operator=(const NamedChange&) = delete;
    };

    // whole-airplane operations used here
    /// The surface with the largest reference area, the first of equal ones.
    std::shared_ptr<ILiftingSurface> findRefWing() const;
    /// Tells the user in a warning box; while a step is checked, only once the step stays.
    void tell(const std::string& text);
    /// A component's outline (by handle) its read-back could not read as a shape the component
    /// takes, drawn anew from the design instead: the step that drew it is taken back, saying why.
    void outlineNotRead(const std::string& handle, const std::string& why);
    /// Settles the design gross weight against the as-drawn one unless it is fixed. A design
    /// that cannot be weighed keeps its weight, and the user is told why, once for as long as
    /// the reason stays the same.
    void updateGrossWeight();
    /// The as-drawn gross weight (kg) and the station of its centre of gravity (m); zeros
    /// until weight and balance is linked in.
    void gross_weight_cg(double& weight, double& cg);
    /// Stations (m) of the forward and aft cg limits and of the neutral point; zeros until
    /// weight and balance is linked in, and for a design without a reference wing.
    void calcCGLimits(double& forward_limit, double& aft_limit, double& neutral_point);
    /// The design as the weight-estimation methods read it; VtError until weight and balance is linked in.
    const DrawingView& designView() const;

    // document services
    ILiftingSurface* findWing(const std::string& type_name) const;
    ILiftingSurface* findWingByHandle(std::int32_t handle) const;
    void showTopView();
    void showFrontView();
    void showSideView();
    void runDesignCheckReport();
    void runDragBreakdownReport();
    void runGeometryReport();
    void runSummaryReport();
    void runWeightAndBalanceReport();
    void runCGLimitsBreakdownReport();
    void runWeightComparisonReport();
    void runAircraftAeroReport();
    /// The component that owns the entity with this handle; null for none.
    IComponent* hitTest(std::string_view handle) const;
    /// Why entities of these handles may not be replaced by others (EXPLODE, TRIM, BREAK, BLOCK):
    /// the first that the design stores names its component, which alone redraws it. Empty
    /// when none is a component's. Asked of entities deleted too, by their stored handles.
    std::string replacementRefusal(const std::vector<std::string>& handles);
    /// The component the design stores the first of these handles for, by the name the
    /// components tree gives it; empty when none is a component's.
    std::string componentDrawing(const std::vector<std::string>& handles);
    void runUpdateMirrorObjects();
    void runCalcSizing();
    /// Scales every entity about the origin to new_scale drawing units per metre; one undo step.
    /// False, and nothing done, for the scale the drawing has (within what scaleUnits allows).
    bool rescaleDrawing(double new_scale);
    /// While a step's own read-back runs, the factor by which the step scaled the whole drawing
    /// with its unit (1 but for a rescale): a reference is held to its size there only, as
    /// other readings read the drawing as it stands.
    std::optional<double> stepRescale() const { return m_stepRescale; }
    /// Fills this new design from an aircraft file read whole (nothing is read here).
    void ReadACF(const ReadACF::AcfAircraft& aircraft);
    void WriteACF(const std::string& Filename, std::int32_t version);
    /// Limits a square around the airplane; grid one user length unit.
    void setDrawingLimits();
    /// "ft", "in", "10 in", "m", "cm" or "mm" for the current scale; "" for another.
    std::string scaleUnits() const;

    /// Stops acting on its CAD document: no parameter block on save, no recovery copy.
    void release();

    std::string memberDump() const;

    /// Writes the design's parameter block into the drawing, so that an undo group
    /// that changed the design carries it and UNDO brings model and drawing back together.
    void checkpoint();
    /// The same of the design's stored form, as storedForm gave it just now.
    void checkpoint(const XData& stored);
    /// While ResyncDone is raised: the stored form the read-back just wrote as the parameter block,
    /// which the design still holds; nullptr at any other time.
    const XData* formReadBack() const { return m_readBackForms.stored; }

private:
    void mydoc_Close();
    // The steps of initializeFromFile.
    /// The parameter block a reading reads (the one loaded is taken where the drawing is as it
    /// was then), its file version and its numbers' layout, checked as stored.
    struct StoredBlock {
        std::shared_ptr<const XData> own;
        const XData* x = nullptr;
        std::int32_t version = 0;
        NumberLayout numbers = NumberLayout::Current;
    };
    StoredBlock storedBlock(LoadedParameters* loaded);
    /// The design's layers made as its file's version lacks or lost them.
    void prepareLayers(std::int32_t v, DesignRead how);
    /// The handle counter and the drawing scale.
    void readDrawingKeys(const XData& x, std::int32_t v);
    struct ComponentCounts {
        std::int32_t engines, propellers, nacelles, wings, fuelTanks, equipment;
    };
    static ComponentCounts countsOf(const XData& x, std::int32_t v);
    void readComponents(ComponentReading& reading, const XData& x, std::int32_t v, const ComponentCounts& counts);
    void readSurfaces(ComponentReading& reading, const XData& x, std::int32_t v, std::int32_t count);
    /// What a reading of an opening or import took otherwise than stored, noted or told.
    void tellWhatWasReadOtherwise(const XData& x, const StoredBlock& block, DesignRead how, std::int32_t engineCount);
    /// The view the block names, shown as saved for a design opened.
    void showStoredView(const XData& x, DesignRead how);

    void mydoc_Save();
    void mydoc_Saved();
    /// A step that changed the design is checked as it ends: a user's edit of the views is
    /// read back first. It is taken back when the design would then hold, or a view of it read
    /// back would give, what no valid design holds.
    void mydoc_StepEnded();
    /// What the last step did to the design: stored it itself (a dialog's OK, an insert, a
    /// view switch's read-back), or moved, added or removed its components' entities in
    /// views not read back yet.
    struct StepOnDesign {
        bool storedItself = false;
        /// A view the step changed entities of, and the components they belong to, each once.
        struct EditedView {
            std::string view;
            std::vector<const IComponent*> components;
        };
        std::vector<EditedView> editedViews;
        std::vector<std::string> removedEntities;   ///< handles of the entities the step deleted
        /// handles of components' entities the step put on another layer
        std::vector<std::string> movedToOtherLayers;
        double rescaled = 1.0;   ///< by which it scaled the whole drawing with its unit
    };
    StepOnDesign lastStepOnDesign() const;
    struct StepReading;
    /// The step's edited views read back: the components it edited in each, what hangs on them following.
    StepReading readStepBack(const StepOnDesign& step);
    /// Why the step is taken back, in words, and what would follow (consequence); nothing when it
    /// stays, the drawing then noted as reading back as the design holds it.
    std::optional<std::string> stepFault(const StepOnDesign& step, std::string& consequence);
    /// Takes back a step that deleted an entity of a component's drawing, or put one on another
    /// layer (where the component's next redraw would take it back), saying so on a line of the
    /// command line; false when it did neither.
    bool refuseReplacement(const StepOnDesign& step);
    /// Reads view back ("TOP", "SIDE", "FRONT"): obj alone, or every component when null.
    void readBackView(const std::string& view, IComponent* obj);
    void resyncTopView(IComponent* obj);
    void resyncSideView(IComponent* obj);
    void resyncFrontView(IComponent* obj);
    /// view: "top", "side" or "front"
    void resyncView(void (IComponent::*readBack)(), IComponent* obj, const char* view);
    /// The stored handle keys that name an entity of the drawing, by component ("Wing1").
    using DrawnKeys = std::map<std::string, std::vector<std::string>>;
    DrawnKeys drawnKeys(const XData& stored) const;
    /// The handles a form stores, as storedHandleEntries gives them.
    using StoredHandles = std::vector<StoredHandleEntry>;
    DrawnKeys drawnKeys(const StoredHandles& stored) const;
    /// Notes the first component that holds fewer entities than before a read-back: a redraw
    /// that skipped one (a degenerate outline, a section of no chord, a tank in a surface
    /// turned upright) would lose it without a word, and a save would store the design without it.
    void noteUndrawn(const DrawnKeys& before, const DrawnKeys& after, const char* view);
    /// What a read-back erased of a component's drawing, taken by the save or the step's check
    /// that comes next.
    std::optional<ReadBackFault> takeUndrawn() { return std::exchange(m_undrawn, std::nullopt); }
    /// One reading of the design from its drawing, whose changes are rolled back.
    struct ReadBackTrial;
    /// views read back in turn by such a reading, the first as the first look reads it back (of
    /// parameters put in the stored ones' place, when given; with component's entities drawn
    /// anew from its numbers first, when named).
    /// What a trial read of the drawing as it stands, kept for the trials of it after.
    struct TrialReading;
    ReadBackTrial readBackTrial(const std::vector<std::string>& views, ReadBackHeld held, XData* parameters = nullptr,
                                const std::string& drawnAnew = {}, TrialReading* reading = nullptr);
    /// A trial's design that read the drawing as it stands once more: the components its last
    /// trial read back read again from what the reading loaded, the rest as they are.
    bool readAgain(TrialReading& reading);
    /// How readAgain reads one component alone.
    struct ReadingAlone {
        IComponent* component;   ///< a control surface's reading is its surface's, which makes it anew
        std::string name;        ///< as a refusal names it: "engine 2"
        int order;               ///< in the design's reading: a surface before the tank it links
        std::function<void(const XData&, std::int32_t)> read;
    };
    /// Nothing for a kind read only with the whole design (the fuselage, the cabin).
    std::optional<ReadingAlone> readingAlone(const IComponent& component);
    // The steps of readBackTrial.
    /// Erases the entities the stored parameters name for the component ("lifting surface 2").
    void eraseDrawingOf(const std::string& component);
    /// Reads the trial's design from the drawing (again: its last trial's components only, given
    /// reading); false when that could not be done and it is to be read whole. A reading refused
    /// names why in result.unread, and throws.
    bool readTrialDesign(drawing& trial, bool again, TrialReading* reading, ReadBackTrial& result);
    /// The reading the trial's views are read back against: shared's where the trials share one
    /// (made once), else own, made now.
    TrialReading& shareReading(drawing& trial, TrialReading* shared, TrialReading& own, bool asStored);
    /// Has the trial read back only the components the step touched and those that read back
    /// with them, where it can; where each of them can be read again alone, the trial's design
    /// then waits in reading to be kept for the next trial of the same drawing.
    static void readOnlyTouched(const std::shared_ptr<drawing>& trial, TrialReading& reading, bool again,
                                std::uint64_t tried);
    void readTrialViews(drawing& trial, TrialReading& reading, const std::vector<std::string>& views, bool asStored,
                        ReadBackTrial& result);
    /// A trial that read views (as they stand, held as stored), whose first the first look
    /// reads first, reads the rest too where a design coming in asks: the first look at the
    /// drawing of identity tried, kept in m_firstLook.
    void lookOn(drawing& trial, const std::vector<std::string>& views, std::uint64_t tried, bool asItStands);
    /// The views in the order a first look at each reads them back: the current one first.
    std::vector<std::string> viewsInLookingOrder() const;
    /// Whether found, a view reading back as another design, comes of its component's drawing
    /// alone, as an edit made elsewhere leaves it (a vertex of an outline moved in another
    /// program): with that component drawn anew from its numbers, every view reads back as stored;
    /// of a body, which its numbers do not draw, every view reads back otherwise in its own
    /// numbers alone.
    bool drawnOtherwiseAlone(const ReadBackFault& found);
    /// Whether found, a view reading back as another design, is what that view makes of any
    /// drawing of the stored numbers: its component drawn anew reads back alike.
    bool readsBackAsDrawnAnew(const ReadBackFault& found);
    /// The line of a design settled as it came in: the numbers its first look changed ("Fuselage
    /// cabin width = 3.667 ft, where the design stores 5.5 ft", in the user's units, the first few
    /// named and the rest counted), then what its reading settled, why (cause: what the reading
    /// knows, settlingCause) and what the designer may do.
    std::string settledInWords(const std::vector<NumberChange>& changes, const std::vector<DesignFault>& onReading,
                               const std::string& cause) const;
    /// Changes ("Main Wing reference position y = 0 m, where the design stores 0.3048"), the
    /// first few named and the rest counted.
    std::string changesInWords(const std::vector<DesignFault>& changes) const;
    /// Why a design coming in was settled, where its reading knows: the surfaces whose root was
    /// put on the centre line, and the rules of the earlier version its file was read by.
    std::string settlingCause(const std::vector<std::string>& centred, bool grossWeightMoved) const;
    /// Writes form as the parameter block, whose text stays wherever it still reads as the
    /// design holds it (see StoredAsRead); false when part of it could not be stored.
    bool store(const XData& form);
    /// Whether the drawing as it stands reads back as the design holds it (held, the stored form,
    /// taken when first needed): a step's check, a view switch or a save's read-back left it so, or
    /// the opening's look or a save's trial found it so, in this design or in the one an undo or
    /// redo back to it read again (drawnAsHeld). A read-back there would take over nothing: it
    /// reads nothing back.
    bool readsBackAsHeld(std::optional<XData>& held);
    /// Notes that the drawing as it stands reads back as the design, holding held, holds it; and,
    /// where its parameter block stores that design (storedSo), as stored.
    void noteReadsBackAsHeld(EntryList held, bool storedSo = true);
    /// A change of view as one undo step carrying the parameter block.
    void showViewAsOneStep(const char* view);
    void applyTemplate();
    void addLayers();
    void fixLayerNames();
    void createLayers();
    void createViewLayers(const std::string& viewname, bool mirror);
    void attach(cad::Document& doc);
    /// Leaves its CAD document's events, which keep every slot connected until it is
    /// disconnected; only while the document lives.
    void detach();
    void resetViews();
    void zoomToExtents();
    std::string writeRecoveryCopy();
    static bool isClose(double v1, double v2);
    static void warn(const std::string& text);

    // What the CAD document's events reach; it may outlive the design or go first.
    struct Link {
        drawing* design = nullptr;    // while it holds the drawing: saves, steps, changes
        drawing* onClose = nullptr;   // until it is gone: a design released still hears its close
        bool fitAsked = false;   // a look at the current view's zoom waits for the event loop
    };

    std::int32_t next_handle = 0;
    std::size_t m_storedEntries = 0;   // of the last stored form: the next is about as long
    AppClass* app = nullptr;  // the program that opened the design
    std::shared_ptr<Link> m_link;
    std::vector<std::function<void()>> m_disconnects;   // one for each event attach joined
    mutable std::unique_ptr<DrawingView> m_designView;
    RecoveryRegistration m_recovery;
    /// While an edit is checked: why the design cannot be weighed, told only if the edit stays.
    std::vector<std::string>* m_heldWarnings = nullptr;
    bool m_whole = false;   // made or read whole: what changes its views after is the user's edit
    // A reading that only tries what a view reads back as: the drawings that follow from the
    // design (its centre-of-gravity mark, the mirror images) are left, since its changes are undone.
    bool m_trial = false;
    // A trial's design as stored after its last reading or read-back: written out once a view.
    std::shared_ptr<const XData> m_trialForm;
    // What the design held when its parameter block was last read or written: null until then,
    // and after reading a file of another version, whose text is all written anew.
    std::shared_ptr<const XData> m_readAs;
    std::shared_ptr<const DrawnKeys> m_trialDrawn;   // the keys m_trialForm names that are drawn
    std::shared_ptr<const StoredHandles> m_trialHandles;   // the handles m_trialForm stores
    // A step, or a trial of one, that touched these components alone reads back only them (see
    // ReadBackScope).
    std::optional<std::vector<const IComponent*>> m_readBackOnly;
    std::string m_unweighableTold;   // the last reason the user was given why the design cannot be weighed
    std::optional<ReadBackFault> m_undrawn;   // see noteUndrawn
    struct UnreadOutline {
        std::string handle;
        std::string key;   ///< under which the design stored it; empty when it stores none
        std::string why;
    };
    std::optional<UnreadOutline> m_unreadOutline;   // see outlineNotRead; the first one is told
    // What the reading of a file of an earlier version took otherwise than the file stores: the
    // settling as the design comes in names it as the cause.
    std::int32_t m_versionRead = fileVersion;
    std::vector<DesignFault> m_readOtherwise;
    std::vector<DesignFault> m_settledOnReading;   // told at the opening: the key, what was settled
    static bool s_switchingView;   // a step that only changes the view: no edit of the user's
    static double s_rescaledBy;   // by the step not yet checked: see stepRescale
    std::optional<double> m_stepRescale;
    // The stored forms a step's read-backs pass on, the design unchanged between: the one taken
    // before the next read-back, and the one the last wrote (kept where keep points).
    struct ReadBackForms {
        const XData* before = nullptr;
        const XData* stored = nullptr;   // while ResyncDone is raised
        std::optional<XData>* keep = nullptr;
    };
    ReadBackForms m_readBackForms;
    // A design coming in: the check's trial of the view looked at first reads the others after
    // it, as the first look does, and keeps what they read back for the drawing it tried.
    struct FirstLook {
        bool wanted = false;
        std::uint64_t identity = 0;   // of the drawing tried
        std::shared_ptr<const XData> readBack;
    };
    FirstLook m_firstLook;
};

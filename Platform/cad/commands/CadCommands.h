#pragma once
// The drafting and modify commands of the control. Each is one interactive command (a
// job): an input left empty here is asked of the user. Each works on the current layer
// and pen, is one undo step (merged into a group the caller holds open), leaves the
// drawing as it was when cancelled or refused, and changes nothing on a locked layer.
// The chains (line, polyline) keep on Escape the segments already completed.

#include "cad/CadInterface.h"
#include "cad/input/CadInput.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

CAD_INTERFACE_BEGIN

namespace cad {

template <class T> using Given = std::optional<T>;   ///< empty: ask the user

class CadCommands {
public:
    explicit CadCommands(CadInput& input) : m_input(input) {}

    // ---- drawing
    /// first: a typed answer to the first prompt, or "USER" or empty to ask.
    bool drawArc(const std::string& first = {});
    bool drawCircle(const std::string& first = {});
    bool drawEllipse();
    bool drawLine();
    bool drawPoint();
    /// True only when completed (Enter after two points, or Close).
    bool drawPolyline();
    bool drawRectangle();
    bool placeText(const std::string& text, Point at, double rotation);
    /// kind 0 linear along rotation, 1 aligned, 3 diameter, 4 radius, 5 angular.
    bool drawDimension(int kind, Given<std::pair<Point, Point>> points, double rotation);
    bool insertBlock(Given<std::string> name = {}, Given<Point> at = {});
    /// A block of the set's entities about a base point; one reference to it replaces them.
    bool makeBlock(Given<std::string> name, Given<Point> base, SelectionSet& set);
    /// The set's entities as a drawing file of their own, about a base point.
    bool writeBlock(SelectionSet& set, Given<std::string> file = {}, Given<Point> base = {});
    bool attachImage(const std::string& file, Given<Point> at = {}, Given<double> width = {});

    // ---- modifying a selection
    bool move(SelectionSet& set, Given<Point> from = {}, Given<Point> to = {});
    bool copy(SelectionSet& set, Given<Point> from = {}, Given<Point> to = {});
    bool mirror(SelectionSet& set, Given<Point> a = {}, Given<Point> b = {}, Given<bool> deleteSource = {});
    bool array(SelectionSet& set, Given<int> rows = {}, Given<int> columns = {}, Given<double> rowDistance = {},
               Given<double> columnDistance = {});
    bool rotate(SelectionSet& set, Given<Point> base = {}, Given<double> angle = {});
    bool scale(SelectionSet& set, Given<Point> base = {}, Given<double> factor = {});
    bool erase(SelectionSet& set);
    /// Trims the picked entities against the set's edges, picking until Enter.
    bool trim(SelectionSet& edges);
    /// Extends the picked entities to the set's boundaries, picking until Enter.
    bool extend(SelectionSet& boundaries);
    bool breakEntity(Given<EntityRef> target = {}, Given<Point> first = {}, Given<Point> second = {});
    /// The pieces an entity was replaced by; empty when it cannot be exploded.
    std::vector<Entity*> explode(Entity& e);

    // ---- fillets
    /// Two lines joined by an arc of radius (0: they meet at the corner); newArc gets the arc.
    bool filletLines(double radius, Entity& first, Point pick1, Entity& second, Point pick2, Entity** newArc = nullptr);
    bool filletAllVertices(Entity& polyline, double radius);
    bool filletVertex(Entity& polyline, double radius, int vertex);

    // ---- vertices and grips
    /// A new vertex between vertex segment and segment + 1.
    bool insertVertex(Entity& polyline, int segment, Point at);
    /// Refused below two vertices (three when closed).
    bool removeVertex(Entity& polyline, int vertex);
    bool moveGrips(Entity& e, const std::vector<int>& indexes, double dx, double dy);
    /// Grips of several entities moved together, as ends that meet: one step, refused whole.
    bool moveGrips(const std::vector<std::pair<Entity*, std::vector<int>>>& grips, double dx, double dy);

    // ---- the view
    /// The window between two corners fills the view; the drawing is not changed.
    bool zoomWindow(Given<Point> first = {}, Given<Point> second = {});

    // ---- the clipboard
    bool copyToClipboard(SelectionSet& set, Given<Point> base = {});
    bool cut(SelectionSet& set, Given<Point> base = {});
    /// Pastes the clipboard's drawing but its entities on the layers of leftOut.
    bool paste(Given<Point> at = {}, const std::vector<std::string>& leftOut = {});
    /// Whether the clipboard holds a drawing to paste, ours or another program's.
    static bool clipboardHoldsDrawing();
    /// What a paste that leaves out the layers of leftOut meets in the clipboard's drawing.
    struct ClipboardLayers {
        std::string locked;   ///< a layer locked here that one of its entities lies on: what a paste is refused for
        int leftOut = 0;      ///< its entities on the layers of leftOut
        std::vector<std::string> leftOutLayers;   ///< those layers, as its entities name them, in order met
        int entities = 0;     ///< all its entities
    };
    ClipboardLayers clipboardLayers(const std::vector<std::string>& leftOut = {}) const;

private:
    /// The drawing, or nothing with the job failed (no document).
    Document* document(CadJob& job);
    /// The drawing to add entities to: also refused while the current layer is locked.
    Document* documentToDrawIn(CadJob& job);
    struct Selection {
        Document* doc;
        std::vector<Entity*> entities;
    };
    /// The drawing and the set's entities, or nothing with the job failed: no drawing, an
    /// empty set, or (unless lockedAllowed) one entity on a locked layer.
    std::optional<Selection> selection(CadJob& job, SelectionSet& set, bool lockedAllowed);
    bool anyLocked(CadJob& job, const std::vector<Entity*>& entities);
    bool layerLocked(const std::string& layer) const;
    /// The first layer locked here that an entity of clip lies on, leftOut aside; and how many of
    /// its entities lie on the layers of leftOut.
    ClipboardLayers layersOf(const Document& clip, const std::vector<std::string>& leftOut) const;
    std::optional<Point> askPoint(CadJob& job, const Given<Point>& given, const char* prompt, const std::optional<Point>& base = {});
    std::optional<double> askDistance(CadJob& job, const Given<double>& given, const char* prompt, const std::optional<Point>& base = {});
    std::optional<double> askAngle(CadJob& job, const Given<double>& given, const char* prompt, Point base);
    /// A centre (an answer typed ahead taken first) and a radius from it.
    std::optional<CircleData> askCircle(CadJob& job, const std::string& first);
    /// change as one undo step of doc that Escape may stop, the job finished; a result beyond the
    /// drawing's reach takes the step back whole and refuses the job, saying why.
    bool edit(CadJob& job, Document& doc, const std::function<void()>& change);
    /// The set's entities deleted as one step of doc that Escape may stop, the job finished.
    bool deleteSet(CadJob& job, Document& doc, SelectionSet& set);
    /// The same within a chain (a line, a polyline): the piece refused is left out, the chain goes on.
    bool editInChain(CadJob& job, const std::function<void()>& change);
    bool transformSet(int jobNumber, SelectionSet& set, Given<Point> base, Given<Point> to, bool copies);
    bool pickAndEdit(SelectionSet& set, int jobNumber, const char* prompt, bool trimming);
    std::vector<Entity*> replaceEntity(Entity& e, const std::vector<EntityVariant>& parts);

    CadInput& m_input;
};

}  // namespace cad

CAD_INTERFACE_END

#pragma once
// A component drawn as a block in one view (a seat, an engine, a gear leg, the
// cabin outline, the centre-of-gravity indicator): a block reference.

#include "document/EntityWrapper.h"

#include <optional>

class vtlBlockInsert : public wrapper_detail::EntityWrapper<cad::InsertData> {
public:
    /// A reference to the block Name (a block of doc, or a drawing file's path) on
    /// the layer; the wrapper stays empty when there is no such block, and when the
    /// drawing file cannot be used (see damage).
    void createBlockInsert(cad::Document& doc, Point3 pt, const std::string& Name, double sx, double sy, double rot,
                           const std::string& layer_name);
    /// Why the last createBlockInsert's drawing file could not be used (damaged, blocks
    /// inserting each other, not a DXF file); empty when it was used or is not there.
    const std::string& damage() const { return m_damage; }
    void mirror(cad::Document& doc, Point3 pt1, Point3 pt2, bool delete_source);
    /// Moves the reference by the vector from start to Finish.
    void move(Point3 start, Point3 Finish);
    /// Radians; 0 when empty.
    double rotation() const;
    void rotation(double rot);
    void insertionPoint(Point3 new_pt);
    /// A copy of the insertion point; nothing when empty.
    std::optional<Point3> insertionPoint() const;
    /// Whether the component reads the reference's turn in its view (an engine's pitch).
    enum class Turn { NotRead, Read };
    /// Why the last step's change of the reference is none its component reads (its size, its
    /// side and, unless read, its turn are the design's own): "it is scaled, ...", "it is
    /// mirrored, ..." or "it is turned, ..."; empty when the step left them as it found them, or
    /// did not change the reference.
    /// A step that scaled the whole drawing by rescaled scaled the reference with it.
    std::string reshapedByLastStep(double rescaled = 1.0, Turn turn = Turn::NotRead) const;
    /// 1 when empty.
    double Xscale() const;
    /// The Y scale stays.
    void Xscale(double xs);

    std::string memberDump() const;

private:
    std::string m_damage;
};

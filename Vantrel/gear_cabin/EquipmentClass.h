#pragma once
// A named box of equipment or payload: its mass, whether it is installed
// (fixed, part of the empty weight) or a removable load, the offset of its
// centre of gravity from the box's centre, drawn as a rectangle in each view on
// the fuselage's layers. SI values.

#include "core/numerics/Point3.h"
#include "document/Components.h"
#include "document/vtlPolyline.h"
#include "gear_cabin/BoxOutlines.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class EquipmentClass final : public IEquipment {
public:
    static constexpr const char* keyWord = "Equipment";

    std::string Name;
    bool fixed = false;
    double Weight = 0.0;              ///< kg
    double cg_offset = 0.0;           ///< m along x from ref
    Point3 ref;                       ///< the box's centre, m
    double Width = 0.0;               ///< along y
    double Height = 0.0;              ///< along z
    double Length = 0.0;              ///< along x
    drawing* mydrawing = nullptr;

    bool hitTest(std::string_view handle) const override;
    void selectEntities(const std::string& view) const;
    /// Out of the collection with its outlines; its mass becomes 0.
    void deleteItem();
    void Delete() override { deleteItem(); }
    void initialize(drawing& draw, const std::string& name_in, bool fixed_in, double weight_in, double cg_offset_in,
                    double refx, double refy, double refz, double w, double h, double l);
    double cg() const override { return ref.x + cg_offset; }
    void initializeFromFile(std::int32_t n, cad::Document& doc, drawing& draw, const XData& x,
                            std::int32_t version) override;
    void saveToFile(std::int32_t idx, XData& X) override;
    void resyncTopView() override;
    void resyncSideView() override;
    void resyncFrontView() override;
    /// Its box reads from its own outlines and the drawing's scale; nothing reads it back but itself.
    std::optional<std::vector<const IComponent*>> readsBackWith() const override { return std::vector<const IComponent*>(); }
    /// Redraws the three rectangles from the members.
    void update();
    std::string memberDump() const override;

    bool isFixed() const override { return fixed; }
    double itemWeight() const override { return Weight; }

    const vtlPolyline* outline(const std::string& view) const;

private:
    void createViews();
    BoxOutlines::Box box() const { return BoxOutlines::boxOf(*this); }
    void setBox(const BoxOutlines::Box& b) { BoxOutlines::assign(*this, b); }
    /// Takes the box a view's rectangle shows, when it has one, and redraws all three.
    void readBack(bool (*read)(const vtlPolyline*, drawing&, BoxOutlines::Box&), const vtlPolyline* outline);

    std::unique_ptr<vtlPolyline> top_outline;
    std::unique_ptr<vtlPolyline> side_outline;
    std::unique_ptr<vtlPolyline> front_outline;
};

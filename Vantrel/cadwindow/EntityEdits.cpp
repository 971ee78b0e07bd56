// Applying an edited row of the properties pane to the selected entities. The
// value is converted once, before any entity changes, so a bad text changes
// nothing; the whole edit is one undo step.
#include "cadwindow/clsPropertiesWindow.h"

#include "cadwindow/EntityKinds.h"
#include "cadwindow/EntityValueTexts.h"
#include "cadwindow/UserMessages.h"
#include "commands/DocumentCommands.h"
#include "cad/model/Document.h"
#include "cad/model/EditReach.h"
#include "cad/model/Entity.h"
#include "cad/model/SelectionSet.h"
#include "cad/model/UndoGroup.h"
#include "core/errors/ErrorCapture.h"
#include "core/text/PropertyTexts.h"
#include "ui/MessageBox.h"
#include "ui/PropertyGrid.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <limits>
#include <unordered_map>

using cad::EntityKind;
using cad::PropertyValue;
using namespace EntityKinds;
using namespace EntityValueTexts;

namespace {

using Caption = std::string UserMessages::*;

enum class Conv { Text, Double, Positive, Single, NonZeroSingle, Long, Short, Angle, Point, PenStyle, FillMode, HorJust,
                  VerJust, Display, Highlight, Closed, Spline, Direction, Layer };
enum class Common { None, PenWidth, PenStyle, Color, Layer, Label, FillMode, FillColor, FillBkColor, HatchBlock, HatchScale,
                    Thickness, Extrusion, Highlight, LineTypeScale, LineWeight };


struct Action {
    Caption caption;
    std::uint32_t kinds;   ///< kAll: every type
    Conv conv;
    Common common;         ///< a common property, or None for the named one
    const char* property;
    std::array<Caption, 2> rewrite{};   ///< an image's size rows that follow the change
};

using M = UserMessages;
constexpr auto T = bit(EntityKind::Text);
constexpr auto A = bit(EntityKind::Attrib);
constexpr auto D = bit(EntityKind::Dimension);
constexpr auto I = bit(EntityKind::Image);
constexpr auto R = bit(EntityKind::Rect);
constexpr auto N = bit(EntityKind::Insert);
constexpr auto P = bit(EntityKind::Polyline);

// In the order the captions are tested; the first whose types hold the entity's wins.
// clang-format off
const std::array kActions{
    Action{&M::messagePenWidth, kAll, Conv::Double, Common::PenWidth, nullptr},
    Action{&M::messagePenStyle, kAll, Conv::PenStyle, Common::PenStyle, nullptr},
    Action{&M::messagePenColor, kAll, Conv::Long, Common::Color, nullptr},
    Action{&M::messageLayer, kAll, Conv::Layer, Common::Layer, nullptr},
    Action{&M::messageLabel, kAll, Conv::Text, Common::Label, nullptr},
    Action{&M::messageFillMode, kFilled, Conv::FillMode, Common::FillMode, nullptr},
    Action{&M::messageFillColor, kFilled, Conv::Long, Common::FillColor, nullptr},
    Action{&M::messageFillBackColor, kFilled, Conv::Long, Common::FillBkColor, nullptr},
    Action{&M::messageFillHatchBlock, kFilled, Conv::Text, Common::HatchBlock, nullptr},
    Action{&M::messageFillHatchScale, kFilled, Conv::Single, Common::HatchScale, nullptr},
    Action{&M::messageRadius, bit(EntityKind::Circle) | bit(EntityKind::Arc), Conv::Positive, Common::None, "radius"},
    Action{&M::messageStartAngle, bit(EntityKind::Arc) | bit(EntityKind::Ellipse), Conv::Angle, Common::None, "StartAngle"},
    Action{&M::messageEndAngle, bit(EntityKind::Arc) | bit(EntityKind::Ellipse), Conv::Angle, Common::None, "EndAngle"},
    Action{&M::messageText, T, Conv::Text, Common::None, "TextString"},
    Action{&M::messageText, D, Conv::Text, Common::None, "dimText"},
    Action{&M::messageHeight, T | A | R, Conv::Positive, Common::None, "Height"},
    Action{&M::messageHeight, I, Conv::Positive, Common::None, "Height", {&M::messageImageScale, &M::messageWidth}},
    Action{&M::messageStyle, T | A, Conv::Text, Common::None, "StyleName"},
    Action{&M::messageDimStyle, D, Conv::Text, Common::None, "StyleName"},
    Action{&M::messageHorJustify, T | A, Conv::HorJust, Common::None, "HorJustify"},
    Action{&M::messageVerJustify, T | A, Conv::VerJust, Common::None, "VerJustify"},
    Action{&M::messageRotation, T | A | D | I | R | N, Conv::Angle, Common::None, "rotation"},
    Action{&M::messageTag, A, Conv::Text, Common::None, "TagString"},
    Action{&M::messageValue, A, Conv::Text, Common::None, "ValueString"},
    Action{&M::messageImageScale, I, Conv::Positive, Common::None, "ImageScale", {&M::messageHeight, &M::messageWidth}},
    Action{&M::messageWidth, R, Conv::Positive, Common::None, "Width"},
    Action{&M::messageWidth, I, Conv::Positive, Common::None, "Width", {&M::messageImageScale, &M::messageHeight}},
    Action{&M::messageCenterPoint, bit(EntityKind::Circle) | bit(EntityKind::Arc) | bit(EntityKind::Ellipse), Conv::Point, Common::None, "CenterPoint"},
    Action{&M::messageInsertionPoint, N | T | I | R, Conv::Point, Common::None, "insertionPoint"},
    Action{&M::messageEndPoint, bit(EntityKind::Line), Conv::Point, Common::None, "EndPoint"},
    Action{&M::messageStartPoint, bit(EntityKind::Line), Conv::Point, Common::None, "StartPoint"},
    Action{&M::messageScaleX, N, Conv::NonZeroSingle, Common::None, "Xscale"},
    Action{&M::messageScaleY, N, Conv::NonZeroSingle, Common::None, "Yscale"},
    Action{&M::messageScaleZ, N, Conv::NonZeroSingle, Common::None, "Zscale"},
    Action{&M::messageMajor, kAll, Conv::Positive, Common::None, "MajorLength"},
    Action{&M::messageMinor, kAll, Conv::Positive, Common::None, "MinorLength"},
    Action{&M::messageMajorAngle, kAll, Conv::Angle, Common::None, "MajorAngle"},
    Action{&M::messageThickness, kAll, Conv::Single, Common::Thickness, nullptr},
    Action{&M::messageExtrusion, kAll, Conv::Point, Common::Extrusion, nullptr},
    Action{&M::messageVisible, kAll, Conv::Highlight, Common::Highlight, nullptr},
    Action{&M::messageLineTypeScale, kAll, Conv::Double, Common::LineTypeScale, nullptr},
    Action{&M::messageLineWeight, kAll, Conv::Short, Common::LineWeight, nullptr},
    Action{&M::messageClosedFlag, P, Conv::Closed, Common::None, "flag"},
    Action{&M::messageSplineFlag, P, Conv::Spline, Common::None, "splineFlag"},
    Action{&M::messageAlignmentPoint, T, Conv::Point, Common::None, "AlignmentPoint"},
    Action{&M::messageDirection, T, Conv::Direction, Common::None, "flag"},
    Action{&M::messageWidthFactor, T, Conv::Positive, Common::None, "WidthFactor"},
    Action{&M::messageFileName, I, Conv::Text, Common::None, "ImageFileName"},
    Action{&M::messageDisplay, I, Conv::Display, Common::None, "Display"},
};
// clang-format on

/// The actions of a caption, in table order, found by the caption table's texts.
const std::vector<const Action*>& actionsOf(const std::string& caption) {
    static const auto table = [] {
        std::unordered_map<std::string, std::vector<const Action*>> byCaption;
        for (const Action& a : kActions) byCaption[Msg().*a.caption].push_back(&a);
        return byCaption;
    }();
    static const std::vector<const Action*> none;
    auto it = table.find(caption);
    return it == table.end() ? none : it->second;
}

struct InvalidValue {};

double numberOf(const std::string& text) {
    const auto v = readNumber(text);
    if (!v) throw InvalidValue{};
    return *v;
}

template <class Int>
double whole(double v) {
    // halves go to the even neighbour, as the conversion to an integer type rounds
    const double r = std::nearbyint(v);
    if (r < std::numeric_limits<Int>::min() || r > std::numeric_limits<Int>::max()) throw InvalidValue{};
    return r;
}

double listed(const VariantArray& texts, const std::vector<std::int16_t>& values, const std::string& text) {
    const std::int32_t at = Functions::ArrayScan(texts, text, 0);
    return at >= 0 && static_cast<std::size_t>(at) < values.size() ? values[static_cast<std::size_t>(at)] : values.front();
}

struct Lists {
    const VariantArray& hor;
    const std::vector<std::int16_t>& horValues;
    const VariantArray& ver;
    const std::vector<std::int16_t>& verValues;
    const VariantArray& displays;
    const std::vector<std::int16_t>& displayValues;
};

/// The value an action sets; monostate sets nothing. Throws InvalidValue.
PropertyValue convert(Conv conv, const std::string& text, const Lists& lists, const cad::Document* doc) {
    switch (conv) {
    case Conv::Text: return text;
    case Conv::Double: return numberOf(text);
    case Conv::Positive: {
        const double v = numberOf(text);
        if (!(v > 0.0)) throw InvalidValue{};
        return v;
    }
    case Conv::Single:
    case Conv::NonZeroSingle: {
        const double v = numberOf(text);
        if (std::fabs(v) > std::numeric_limits<float>::max() || (conv == Conv::NonZeroSingle && v == 0.0)) throw InvalidValue{};
        return static_cast<double>(static_cast<float>(v));
    }
    case Conv::Long: return whole<std::int32_t>(numberOf(text));
    case Conv::Short: return whole<std::int16_t>(numberOf(text));
    case Conv::Angle:   // reduced to a turn first, as cad::radiansOf does, by the pane's own pi
        return std::fmod(numberOf(text), 360.0) * kPi / 180.0;
    case Conv::Point: {
        std::string t = text;
        try {
            const auto xy = Functions::GetPointFromFormat(t);
            return cad::Point{xy[0], xy[1], 0.0};
        } catch (const std::exception&) {
            throw InvalidValue{};
        }
    }
    case Conv::PenStyle: return static_cast<double>(Functions::GetPenStyle(text));
    case Conv::FillMode: return static_cast<double>(Functions::GetFillMode(text));
    case Conv::HorJust: return listed(lists.hor, lists.horValues, text);
    case Conv::VerJust: return listed(lists.ver, lists.verValues, text);
    case Conv::Display: return listed(lists.displays, lists.displayValues, text);
    case Conv::Closed: return text == "True" ? 1.0 : 0.0;
    case Conv::Highlight:
        if (auto c = highlightCode(text)) return static_cast<double>(*c);
        return {};
    case Conv::Spline:
        if (auto c = splineCode(text)) return static_cast<double>(*c);
        return {};
    case Conv::Direction:
        if (auto c = directionCode(text)) return static_cast<double>(*c);
        return {};
    case Conv::Layer:
        // what the design draws anew on its own layers would delete what is moved there
        if (!doc || !doc->layers().find(text) || !Actions::layerToDrawOnRefusal(*doc, text).empty()) throw InvalidValue{};
        return text;
    }
    return {};
}

bool sameAsBefore(const cad::CommonData& c, Common field, const PropertyValue& v) {
    auto d = [&] { return std::get<double>(v); };
    switch (field) {
    case Common::PenWidth: return c.penWidth == d();
    case Common::PenStyle: return c.penStyle == d();
    case Common::Color: return c.color == d();
    case Common::Layer: return c.layer == std::get<std::string>(v);
    case Common::Label: return c.label == std::get<std::string>(v);
    case Common::FillMode: return c.fillMode == d();
    case Common::FillColor: return c.fillColor == d();
    case Common::FillBkColor: return c.fillBkColor == d();
    case Common::HatchBlock: return c.hatchBlock == std::get<std::string>(v);
    case Common::HatchScale: return c.hatchScale == d();
    case Common::Thickness: return c.thickness == d();
    case Common::Extrusion: {
        const auto& p = std::get<cad::Point>(v);
        return c.extrusion.x == p.x && c.extrusion.y == p.y;
    }
    case Common::Highlight: return c.highlight == d();
    case Common::LineTypeScale: return c.lineTypeScale == d();
    case Common::LineWeight: return c.lineWeight == d();
    case Common::None: break;
    }
    return true;
}

void setCommon(cad::CommonData& c, Common field, const PropertyValue& v) {
    auto d = [&] { return std::get<double>(v); };
    auto i = [&] { return static_cast<int>(d()); };
    switch (field) {
    case Common::PenWidth: c.penWidth = d(); break;
    case Common::PenStyle: c.penStyle = i(); break;
    case Common::Color: c.color = i(); break;
    case Common::Label: c.label = std::get<std::string>(v); break;
    case Common::FillMode: c.fillMode = i(); break;
    case Common::FillColor: c.fillColor = i(); break;
    case Common::FillBkColor: c.fillBkColor = i(); break;
    case Common::HatchBlock: c.hatchBlock = std::get<std::string>(v); break;
    case Common::HatchScale: c.hatchScale = d(); break;
    case Common::Thickness: c.thickness = d(); break;
    case Common::Extrusion: {
        const auto& p = std::get<cad::Point>(v);
        c.extrusion.x = p.x;   // the entity keeps its own z
        c.extrusion.y = p.y;
        break;
    }
    case Common::Highlight: c.highlight = i(); break;
    case Common::LineTypeScale: c.lineTypeScale = d(); break;
    case Common::LineWeight: c.lineWeight = static_cast<std::int16_t>(d()); break;
    case Common::Layer:
    case Common::None: break;
    }
}

/// The value the action gives ent; none where ent has no such property. Typed and picked
/// points keep the entity's z.
std::optional<PropertyValue> valueFor(const cad::Entity& ent, const Action& a, const PropertyValue& v) {
    if (std::holds_alternative<std::monostate>(v)) return std::nullopt;
    if (a.common != Common::None) return v;
    if (!ent.hasProperty(a.property)) return std::nullopt;
    PropertyValue next = v;
    const PropertyValue before = ent.property(a.property);
    if (auto* p = std::get_if<cad::Point>(&next); p && std::holds_alternative<cad::Point>(before))
        p->z = std::get<cad::Point>(before).z;
    return next;
}

/// Whether ent holds the value the action gives it.
bool holdsValue(const cad::Entity& ent, const Action& a, const PropertyValue& value) {
    return a.common != Common::None ? sameAsBefore(ent.common(), a.common, value) : ent.property(a.property) == value;
}

/// The action's value set on an entity, as the entity holds it once set.
struct Applied {
    cad::EntityRef entity;
    const Action* action;
    PropertyValue value;
};

/// Sets the action's value on the entity; nothing when it has no such property or already had it.
std::optional<Applied> apply(cad::Entity& ent, const Action& a, const PropertyValue& v) {
    const std::optional<PropertyValue> value = valueFor(ent, a, v);
    if (!value || holdsValue(ent, a, *value)) return std::nullopt;
    if (a.common != Common::None) {
        ent.invalidate();
        if (a.common == Common::Layer) ent.setLayer(std::get<std::string>(*value));
        else setCommon(ent.changeCommon(), a.common, *value);
        ent.update();
        ent.invalidate();
        return Applied{ent, &a, *value};
    }
    ent.setProperty(a.property, *value);   // invalidates and updates the entity
    return Applied{ent, &a, ent.property(a.property)};
}

/// The first of the caption's actions that takes an entity of that kind, as its index; none.
std::optional<std::size_t> actionFor(const std::vector<const Action*>& actions, EntityKind kind) {
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (holds(actions[i]->kinds, kind)) return i;
    return std::nullopt;
}

/// Whether what the row set outlived the step's check, which may put an entity back or draw it
/// anew as it was: an entity it was set on still holds it, or one selected in place of one gone.
bool rowHeld(std::vector<Applied>& applied, const std::vector<cad::Entity*>& selected,
             const std::vector<const Action*>& actions, const std::vector<PropertyValue>& values) {
    bool gone = false;
    for (Applied& a : applied) {
        const cad::Entity* e = a.entity.get();
        if (e && holdsValue(*e, *a.action, a.value)) return true;
        gone = gone || !e;
    }
    return gone && std::ranges::any_of(selected, [&](const cad::Entity* e) {
        const std::optional<std::size_t> i = actionFor(actions, e->kind());
        if (!i) return false;
        const std::optional<PropertyValue> value = valueFor(*e, *actions[*i], values[*i]);
        return value && holdsValue(*e, *actions[*i], *value);
    });
}

/// Each action's value set on the entities, those on a locked layer left and counted, an image's
/// size rows in grid following; what changed. ent: the entity at work, for the error report.
std::vector<Applied> applyToEach(const std::vector<cad::Entity*>& entities, const std::vector<const Action*>& actions,
                                 const std::vector<PropertyValue>& values, const cad::Document* doc, ui::PropertyGrid* grid,
                                 const cad::Entity*& ent, int& locked) {
    std::vector<Applied> changed;
    for (cad::Entity* e : entities) {
        if (doc) doc->stopPoint();
        ent = e;
        const cad::Layer* layer = doc ? doc->layers().find(e->layer()) : nullptr;
        if (layer && layer->locked == 1) {
            ++locked;
            continue;
        }
        const std::optional<std::size_t> i = actionFor(actions, e->kind());
        if (!i) continue;
        const Action& a = *actions[*i];
        if (std::optional<Applied> done = apply(*e, a, values[*i])) changed.push_back(std::move(*done));
        for (Caption rewrite : a.rewrite) {
            if (!rewrite) continue;
            ui::PropertyRow* row = grid ? grid->find(QString::fromStdString(Msg().*rewrite)) : nullptr;
            if (!row) continue;
            const char* name = rewrite == &M::messageImageScale ? "ImageScale"
                               : rewrite == &M::messageWidth    ? "Width"
                                                                : "Height";
            row->setValue(QString::fromStdString(fixedText(std::get<double>(e->property(name)), 4)));
        }
    }
    return changed;
}

}  // namespace

clsPropertiesWindow::EditResult clsPropertiesWindow::UpdateEntities(const std::string& prop_name, const std::string& sNewValue) {
    cad::SelectionSet* ss = nullptr;
    const cad::Entity* ent = nullptr;
    return guarded(
        Procedure("clsPropertiesWindow.UpdateEntities")
            .parameters([&](VariableDump& d) { d.add("prop_name", prop_name).add("sNewValue", sNewValue); })
            .locals([&](VariableDump& d) {
                d.add("ss", ss ? ss->name() : std::string("{Nothing}")).add("ent", ent ? ent->handleText() : std::string("{Nothing}"));
            }),
        *this, [&]() -> EditResult {
            if (sNewValue == "Varies") return EditResult::Unchanged;
            ss = m_host.mainSelectionSet();
            if (!ss) {
                ui::msgBox(Msg().messageNoActiveSelSet, ui::Buttons::OK);
                return EditResult::Unchanged;
            }
            const std::vector<cad::Entity*> entities = ss->entities();
            if (entities.empty()) return EditResult::Unchanged;
            cad::Document* doc = entities.front()->document();
            const std::vector<const Action*>& actions = actionsOf(prop_name);

            // convert first: a text that does not convert changes no entity
            const Lists lists{aHorJustifies, aHorJustValues, aVerJustifies, aVerJustValues, aDisplays, aDisplaysValues};
            std::vector<PropertyValue> values;
            try {
                for (const Action* a : actions) values.push_back(convert(a->conv, sNewValue, lists, doc));
            } catch (const InvalidValue&) {
                return EditResult::Invalid;
            }

            int locked = 0;
            std::vector<Applied> changed;
            const std::uint64_t unedited = doc ? doc->contentIdentity() : 0;
            std::uint64_t applied = 0;
            try {
                std::optional<cad::UndoGroup> group;   // rolled back whole by a refusal or a stop on its way out
                std::optional<cad::Document::StoppableEdits> stoppable;
                if (doc) {
                    group.emplace(*doc);
                    stoppable.emplace(*doc);
                }
                changed = applyToEach(entities, actions, values, doc, ent_props, ent, locked);
                ent = nullptr;
                applied = doc ? doc->revision() : 0;
                stoppable.reset();
                group.reset();   // one undo step, checked as it ends; dropped when nothing changed
            } catch (const cad::BeyondReach& refusal) {
                ent = nullptr;
                m_refusal = refusal.what();
                m_host.followSelection();   // an image's size rows show what it holds again
                return EditResult::Refused;
            }
            if (ent_props) ent_props->refresh();

            // the check drew the entities anew (under new handles) or took the edit back
            if (doc && doc->revision() != applied) m_host.followSelection();
            if (!changed.empty()) {
                // taken back, the step said why: no change to report; nor where the step's check
                // left no entity holding the value (drawn anew as it was, put back on its layer)
                if (doc && doc->contentIdentity() == unedited) return EditResult::Unchanged;
                ss = m_host.mainSelectionSet();
                const std::vector<cad::Entity*> selected = ss ? ss->entities() : std::vector<cad::Entity*>{};
                return rowHeld(changed, selected, actions, values) ? EditResult::Changed : EditResult::Unchanged;
            }
            return locked == static_cast<int>(entities.size()) ? EditResult::AllLocked : EditResult::Unchanged;
        });
}

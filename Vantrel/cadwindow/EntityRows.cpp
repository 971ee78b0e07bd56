// The rows of the properties pane: which captions an entity has, how each row
// is built, and the text it shows for an entity.
#include "cadwindow/clsPropertiesWindow.h"

#include "cadwindow/EntityKinds.h"
#include "cadwindow/EntityValueTexts.h"
#include "cadwindow/UserMessages.h"
#include "cad/model/Document.h"
#include "cad/model/Entity.h"
#include "cad/model/SelectionSet.h"
#include "core/errors/ErrorCapture.h"
#include "core/text/NumberText.h"
#include "core/text/PropertyTexts.h"
#include "progress/WorkProgress.h"
#include "ui/PropertyGrid.h"

#include <algorithm>
#include <array>
#include <unordered_map>

using cad::EntityKind;
using namespace EntityKinds;
using namespace EntityValueTexts;

namespace {

using Caption = std::string UserMessages::*;

enum class Build { String, Numeric, List, Boolean, Color, Point, Filename };
enum class Choices { None, Layers, Blocks, TextStyles, DimStyles, PenStyles, FillModes, Visible, Spline, Direction, HorJust, VerJust, Displays };
enum class Read { Type, Handle, Label, Layer, Extrusion, Thickness, Highlight, Length, Area, PenColor, PenWidth, PenStyle,
                  LineTypeScale, LineWeight, FillMode, FillColor, FillBkColor, HatchScale, HatchBlock, ByName, Text };
enum class Show { Unchanged, Plain, Real, Fixed4, Degrees, Point, PenStyleName, FillModeName, Highlight, Spline, Direction,
                  HorJust, VerJust, Display, Color, Closed };


struct RowDef {
    Caption caption;
    Build build;
    bool locked;
    Choices choices;
    std::uint32_t kinds;     ///< the types whose value is read; kAll for every type
    Read read;
    const char* property;    ///< the name read with Read::ByName
    Show show;
};

// clang-format off
const std::array kRows{
    // General
    RowDef{&UserMessages::messageType, Build::String, true, Choices::None, kAll, Read::Type, nullptr, Show::Unchanged},
    RowDef{&UserMessages::messageHandle, Build::String, true, Choices::None, kAll, Read::Handle, nullptr, Show::Unchanged},
    RowDef{&UserMessages::messageLabel, Build::String, false, Choices::None, kAll, Read::Label, nullptr, Show::Unchanged},
    RowDef{&UserMessages::messageLayer, Build::List, false, Choices::Layers, kAll, Read::Layer, nullptr, Show::Unchanged},
    RowDef{&UserMessages::messageExtrusion, Build::String, false, Choices::None, kAll, Read::Extrusion, nullptr, Show::Point},
    RowDef{&UserMessages::messageThickness, Build::Numeric, false, Choices::None, kAll, Read::Thickness, nullptr, Show::Plain},
    RowDef{&UserMessages::messageVisible, Build::List, false, Choices::Visible, kAll, Read::Highlight, nullptr, Show::Highlight},
    RowDef{&UserMessages::messageLength, Build::Numeric, true, Choices::None, kAll, Read::Length, nullptr, Show::Real},
    RowDef{&UserMessages::messageArea, Build::Numeric, true, Choices::None, kAll, Read::Area, nullptr, Show::Real},
    // Pen
    RowDef{&UserMessages::messagePenColor, Build::Color, true, Choices::None, kAll, Read::PenColor, nullptr, Show::Color},
    RowDef{&UserMessages::messagePenWidth, Build::Numeric, false, Choices::None, kAll, Read::PenWidth, nullptr, Show::Plain},
    RowDef{&UserMessages::messagePenStyle, Build::List, false, Choices::PenStyles, kAll, Read::PenStyle, nullptr, Show::PenStyleName},
    RowDef{&UserMessages::messageLineTypeScale, Build::Numeric, false, Choices::None, kAll, Read::LineTypeScale, nullptr, Show::Real},
    RowDef{&UserMessages::messageLineWeight, Build::Numeric, false, Choices::None, kAll, Read::LineWeight, nullptr, Show::Real},
    // Fill
    RowDef{&UserMessages::messageFillMode, Build::List, false, Choices::FillModes, kFilled, Read::FillMode, nullptr, Show::FillModeName},
    RowDef{&UserMessages::messageFillColor, Build::Color, true, Choices::None, kFilled, Read::FillColor, nullptr, Show::Color},
    RowDef{&UserMessages::messageFillBackColor, Build::Color, true, Choices::None, kFilled, Read::FillBkColor, nullptr, Show::Color},
    RowDef{&UserMessages::messageFillHatchScale, Build::Numeric, false, Choices::None, kFilled, Read::HatchScale, nullptr, Show::Plain},
    RowDef{&UserMessages::messageFillHatchBlock, Build::List, false, Choices::Blocks, kFilled, Read::HatchBlock, nullptr, Show::Unchanged},
    // Misc
    RowDef{&UserMessages::messageStartPoint, Build::Point, false, Choices::None, bit(EntityKind::Line), Read::ByName, "StartPoint", Show::Point},
    RowDef{&UserMessages::messageEndPoint, Build::Point, false, Choices::None, bit(EntityKind::Line), Read::ByName, "EndPoint", Show::Point},
    RowDef{&UserMessages::messageCenterPoint, Build::Point, false, Choices::None,
           bit(EntityKind::Circle) | bit(EntityKind::Arc) | bit(EntityKind::Ellipse), Read::ByName, "CenterPoint", Show::Point},
    RowDef{&UserMessages::messageRadius, Build::Numeric, false, Choices::None, bit(EntityKind::Circle) | bit(EntityKind::Arc),
           Read::ByName, "radius", Show::Fixed4},
    RowDef{&UserMessages::messageStartAngle, Build::Numeric, false, Choices::None, bit(EntityKind::Arc) | bit(EntityKind::Ellipse),
           Read::ByName, "StartAngle", Show::Degrees},
    RowDef{&UserMessages::messageEndAngle, Build::Numeric, false, Choices::None, bit(EntityKind::Arc) | bit(EntityKind::Ellipse),
           Read::ByName, "EndAngle", Show::Degrees},
    RowDef{&UserMessages::messageMajor, Build::Numeric, false, Choices::None, bit(EntityKind::Ellipse), Read::ByName, "MajorLength", Show::Real},
    RowDef{&UserMessages::messageMinor, Build::Numeric, false, Choices::None, bit(EntityKind::Ellipse), Read::ByName, "MinorLength", Show::Real},
    RowDef{&UserMessages::messageMajorAngle, Build::Numeric, false, Choices::None, bit(EntityKind::Ellipse), Read::ByName, "MajorAngle", Show::Degrees},
    RowDef{&UserMessages::messageClosedFlag, Build::Boolean, false, Choices::None, bit(EntityKind::Polyline), Read::ByName, "flag", Show::Closed},
    RowDef{&UserMessages::messageSplineFlag, Build::List, false, Choices::Spline, bit(EntityKind::Polyline), Read::ByName, "splineFlag", Show::Spline},
    RowDef{&UserMessages::messageInsertionPoint, Build::Point, false, Choices::None,
           bit(EntityKind::Insert) | bit(EntityKind::Text) | bit(EntityKind::Image) | bit(EntityKind::Rect), Read::ByName, "insertionPoint", Show::Point},
    RowDef{&UserMessages::messageWidth, Build::Numeric, false, Choices::None, bit(EntityKind::Image) | bit(EntityKind::Rect),
           Read::ByName, "Width", Show::Fixed4},
    RowDef{&UserMessages::messageHeight, Build::Numeric, false, Choices::None,
           bit(EntityKind::Text) | bit(EntityKind::Image) | bit(EntityKind::Attrib) | bit(EntityKind::Rect), Read::ByName, "Height", Show::Fixed4},
    RowDef{&UserMessages::messageRotation, Build::Numeric, false, Choices::None,
           bit(EntityKind::Text) | bit(EntityKind::Attrib) | bit(EntityKind::Image) | bit(EntityKind::Insert) |
               bit(EntityKind::Dimension) | bit(EntityKind::Rect), Read::ByName, "rotation", Show::Degrees},
    RowDef{&UserMessages::messageText, Build::String, false, Choices::None, bit(EntityKind::Text) | bit(EntityKind::Dimension),
           Read::Text, nullptr, Show::Unchanged},
    RowDef{&UserMessages::messageHorJustify, Build::List, false, Choices::HorJust, bit(EntityKind::Text) | bit(EntityKind::Attrib),
           Read::ByName, "HorJustify", Show::HorJust},
    RowDef{&UserMessages::messageVerJustify, Build::List, false, Choices::VerJust, bit(EntityKind::Text) | bit(EntityKind::Attrib),
           Read::ByName, "VerJustify", Show::VerJust},
    RowDef{&UserMessages::messageStyle, Build::List, false, Choices::TextStyles, bit(EntityKind::Text) | bit(EntityKind::Attrib),
           Read::ByName, "StyleName", Show::Unchanged},
    RowDef{&UserMessages::messageAlignmentPoint, Build::Point, false, Choices::None, bit(EntityKind::Text), Read::ByName, "AlignmentPoint", Show::Point},
    RowDef{&UserMessages::messageDirection, Build::List, false, Choices::Direction, bit(EntityKind::Text), Read::ByName, "flag", Show::Direction},
    RowDef{&UserMessages::messageWidthFactor, Build::Numeric, false, Choices::None, bit(EntityKind::Text), Read::ByName, "WidthFactor", Show::Fixed4},
    RowDef{&UserMessages::messageDimensionType, Build::String, true, Choices::None, bit(EntityKind::Dimension), Read::ByName, "dimType", Show::Plain},
    RowDef{&UserMessages::messageDimStyle, Build::List, false, Choices::DimStyles, bit(EntityKind::Dimension), Read::ByName, "StyleName", Show::Unchanged},
    RowDef{&UserMessages::messageFileName, Build::Filename, false, Choices::None, bit(EntityKind::Image), Read::ByName, "ImageFileName", Show::Unchanged},
    RowDef{&UserMessages::messageImageScale, Build::Numeric, false, Choices::None, bit(EntityKind::Image), Read::ByName, "ImageScale", Show::Fixed4},
    RowDef{&UserMessages::messageDisplay, Build::List, false, Choices::Displays, bit(EntityKind::Image), Read::ByName, "Display", Show::Display},
    RowDef{&UserMessages::messageBlockName, Build::String, true, Choices::None, bit(EntityKind::Insert), Read::ByName, "BlockName", Show::Unchanged},
    RowDef{&UserMessages::messageScaleX, Build::Numeric, false, Choices::None, bit(EntityKind::Insert), Read::ByName, "Xscale", Show::Real},
    RowDef{&UserMessages::messageScaleY, Build::Numeric, false, Choices::None, bit(EntityKind::Insert), Read::ByName, "Yscale", Show::Real},
    RowDef{&UserMessages::messageScaleZ, Build::Numeric, false, Choices::None, bit(EntityKind::Insert), Read::ByName, "Zscale", Show::Real},
    RowDef{&UserMessages::messageTag, Build::String, false, Choices::None, bit(EntityKind::Attrib), Read::ByName, "TagString", Show::Unchanged},
    RowDef{&UserMessages::messageValue, Build::String, false, Choices::None, bit(EntityKind::Attrib), Read::ByName, "ValueString", Show::Unchanged},
};
// clang-format on

constexpr std::size_t kGeneralRows = 14;   // every entity has these
constexpr std::size_t kFirstMiscRow = 19;

/// The row definition of a caption, by the caption table's current texts.
const RowDef* rowDef(const std::string& caption) {
    static const auto table = [] {
        std::unordered_map<std::string, const RowDef*> byCaption;
        for (const RowDef& def : kRows) byCaption.emplace(Msg().*def.caption, &def);
        return byCaption;
    }();
    auto it = table.find(caption);
    return it == table.end() ? nullptr : it->second;
}

/// The captions a type lists after the general ones, in its order.
std::vector<Caption> typeCaptions(EntityKind kind) {
    using M = UserMessages;
    const std::vector<Caption> fill{&M::messageFillMode, &M::messageFillColor, &M::messageFillBackColor,
                                    &M::messageFillHatchScale, &M::messageFillHatchBlock};
    auto filled = [&](std::initializer_list<Caption> rest) {
        std::vector<Caption> out = fill;
        out.insert(out.end(), rest);
        return out;
    };
    switch (kind) {
    case EntityKind::Line: return {&M::messageStartPoint, &M::messageEndPoint};
    case EntityKind::Arc: return filled({&M::messageCenterPoint, &M::messageRadius, &M::messageStartAngle, &M::messageEndAngle});
    case EntityKind::Circle: return filled({&M::messageCenterPoint, &M::messageRadius});
    case EntityKind::Ellipse:
        return filled({&M::messageCenterPoint, &M::messageStartAngle, &M::messageEndAngle, &M::messageMajor, &M::messageMinor,
                       &M::messageMajorAngle});
    case EntityKind::Polyline: return filled({&M::messageClosedFlag, &M::messageSplineFlag});
    case EntityKind::Rect: return filled({&M::messageInsertionPoint, &M::messageWidth, &M::messageHeight, &M::messageRotation});
    case EntityKind::Text:
        return {&M::messageText, &M::messageInsertionPoint, &M::messageHeight, &M::messageRotation, &M::messageHorJustify,
                &M::messageVerJustify, &M::messageStyle, &M::messageAlignmentPoint, &M::messageDirection, &M::messageWidthFactor};
    case EntityKind::Dimension: return {&M::messageDimensionType, &M::messageDimStyle, &M::messageText, &M::messageRotation};
    case EntityKind::Image:
        return {&M::messageFileName, &M::messageInsertionPoint, &M::messageWidth, &M::messageHeight, &M::messageImageScale,
                &M::messageRotation, &M::messageDisplay};
    case EntityKind::Insert:
        return {&M::messageBlockName, &M::messageInsertionPoint, &M::messageRotation, &M::messageScaleX, &M::messageScaleY,
                &M::messageScaleZ};
    case EntityKind::Attrib:
        return {&M::messageTag, &M::messageValue, &M::messageHeight, &M::messageRotation, &M::messageHorJustify,
                &M::messageVerJustify, &M::messageStyle};
    default: return {};
    }
}

cad::PropertyValue readValue(const RowDef& def, const cad::Entity& ent) {
    const cad::CommonData& c = ent.common();
    switch (def.read) {
    case Read::Type: return std::string(ent.typeName());
    case Read::Handle: return ent.handleText();
    case Read::Label: return c.label;
    case Read::Layer: return c.layer;
    case Read::Extrusion: return c.extrusion;
    case Read::Thickness: return c.thickness;
    case Read::Highlight: return static_cast<double>(c.highlight);
    case Read::Length: return ent.length();
    case Read::Area: return ent.area();
    case Read::PenColor: return static_cast<double>(c.color);
    case Read::PenWidth: return c.penWidth;
    case Read::PenStyle: return static_cast<double>(c.penStyle);
    case Read::LineTypeScale: return c.lineTypeScale;
    case Read::LineWeight: return static_cast<double>(c.lineWeight);
    case Read::FillMode: return static_cast<double>(c.fillMode);
    case Read::FillColor: return static_cast<double>(c.fillColor);
    case Read::FillBkColor: return static_cast<double>(c.fillBkColor);
    case Read::HatchScale: return c.hatchScale;
    case Read::HatchBlock: return c.hatchBlock;
    case Read::Text: return ent.property(ent.kind() == EntityKind::Dimension ? "dimText" : "TextString");
    case Read::ByName: return ent.property(def.property);
    }
    return {};
}

// The open layer list says which layers take no new entity or hide what goes there.
void noteLayerStates(ui::PropertyRow& row, const cad::Document& doc) {
    for (const cad::Layer& layer : doc.layers().items()) {
        QStringList states;
        if (layer.frozen) states << QStringLiteral("frozen");
        if (layer.locked) states << QStringLiteral("locked");
        if (!states.isEmpty()) row.setListItemNote(QString::fromStdString(layer.name), states.join(QStringLiteral(", ")));
    }
}

double number(const cad::PropertyValue& v) { return std::holds_alternative<double>(v) ? std::get<double>(v) : 0.0; }

/// The text at the position of a code in the values, else the first text.
std::string listedText(const VariantArray& texts, const std::vector<std::int16_t>& values, double code) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == code) {
            at = i;
            break;
        }
    if (!texts || at >= texts->size()) return "";
    return std::get<std::string>((*texts)[at]);
}

}  // namespace

std::vector<std::string> clsPropertiesWindow::Getent_props(const cad::Entity& ent) const {
    std::vector<std::string> aProps;
    guarded(Procedure("clsPropertiesWindow.Getent_props").locals([&](VariableDump& d) { d.add("aProps", aProps.size()); }),
            *this, [&] {
                aProps.clear();
                const UserMessages& m = Msg();
                for (std::size_t i = 0; i < kGeneralRows; ++i) aProps.push_back(m.*kRows[i].caption);
                for (Caption c : typeCaptions(ent.kind())) aProps.push_back(m.*c);
            });
    return aProps;
}

void clsPropertiesWindow::RefreshProps(cad::SelectionSet* SelSet) {
    std::vector<std::string> aAllProps, aOneProps, aProps;
    bool no_selection = false, lAddMisc = false;
    guarded(Procedure("clsPropertiesWindow.RefreshProps")
                .parameters([&](VariableDump& d) { d.add("SelSet", SelSet ? SelSet->name() : std::string("{Nothing}")); })
                .locals([&](VariableDump& d) {
                    d.add("aAllProps", aAllProps.size()).add("aOneProps", aOneProps.size()).add("aProps", aProps.size())
                        .add("lAddMisc", lAddMisc).add("no_selection", no_selection);
                }),
            *this, [&] {
                if (!ent_props) return;
                ent_props->clear();
                const std::vector<cad::Entity*> entities = SelSet ? SelSet->entities() : std::vector<cad::Entity*>{};
                no_selection = entities.empty();
                if (no_selection) {
                    ent_props->refresh();
                    return;
                }
                ent_props->setVisible(true);

                // the captions every entity has, in the first one's order; a type
                // seen before cannot narrow the list further
                std::uint32_t kindsSeen = 0;
                for (const cad::Entity* ent : entities) {
                    if (kindsSeen & bit(ent->kind())) continue;
                    kindsSeen |= bit(ent->kind());
                    aOneProps = Getent_props(*ent);
                    if (aAllProps.empty()) {
                        aAllProps = aOneProps;
                        continue;
                    }
                    aProps.clear();
                    for (const std::string& caption : aAllProps)
                        if (std::find(aOneProps.begin(), aOneProps.end(), caption) != aOneProps.end()) aProps.push_back(caption);
                    aAllProps = aProps;
                }

                ent_props->setRedraw(false);
                const UserMessages& m = Msg();
                const cad::Document* doc = entities.front()->document();
                struct Filled {
                    const RowDef* def;
                    ui::PropertyRow* row;
                    cad::PropertyValue last;
                    bool seen = false;
                    bool done = false;   // shows "Varies", or its first colour
                };
                std::vector<Filled> rows;
                for (const std::string& caption : aAllProps) {
                    const RowDef* def = rowDef(caption);
                    if (!def) continue;
                    const std::size_t index = static_cast<std::size_t>(def - kRows.data());
                    if (caption == m.messageType) addHeader(m.messageGeneral);
                    else if (caption == m.messagePenColor) addHeader(m.messagePen);
                    else if (caption == m.messageFillMode) addHeader(m.messageFill);
                    else if (index >= kFirstMiscRow && !lAddMisc) {
                        addHeader(m.messageMisc);
                        lAddMisc = true;
                    }
                    VariantArray choices;
                    switch (def->choices) {
                    case Choices::None: break;
                    case Choices::Layers: if (doc) choices = Functions::GetLayersArray(*doc); break;
                    case Choices::Blocks: if (doc) choices = Functions::GetBlocksArray(*doc); break;
                    case Choices::TextStyles: if (doc) choices = Functions::GetTextStylesArray(*doc); break;
                    case Choices::DimStyles: if (doc) choices = Functions::GetDimStylesArray(*doc); break;
                    case Choices::PenStyles: choices = aPenStyles; break;
                    case Choices::FillModes: choices = aFillModes; break;
                    case Choices::Visible: choices = std::vector<Variant>{"Normal", "Dotted", "Invisible"}; break;
                    case Choices::Spline: choices = std::vector<Variant>{"Straight", "Cubic Spline", "B-Spline"}; break;
                    case Choices::Direction:
                        choices = std::vector<Variant>{"Normal", "Backwards", "Upside Down", "Backwards/Upside Down"};
                        break;
                    case Choices::HorJust: choices = aHorJustifies; break;
                    case Choices::VerJust: choices = aVerJustifies; break;
                    case Choices::Displays: choices = aDisplays; break;
                    }
                    switch (def->build) {
                    case Build::String: addString(caption, def->locked); break;
                    case Build::Numeric: addNumeric(caption, def->locked); break;
                    case Build::List: addList(caption, choices); break;
                    case Build::Boolean: addBoolean(caption); break;
                    case Build::Color: addColor(caption); break;
                    case Build::Point: addPoint(caption, def->locked); break;
                    case Build::Filename: addFilename(caption); break;
                    }
                    ui::PropertyRow* row = ent_props->find(QString::fromStdString(caption));
                    if (row && doc && def->choices == Choices::Layers) noteLayerStates(*row, *doc);
                    rows.push_back({def, row, {}});
                }

                // the values; a row that shows "Varies" or its first colour is done,
                // and a value equal to the one before gives the same text
                for (const cad::Entity* ent : entities) {
                    progress::pulse();   // the rows of a large selection take their time
                    for (Filled& f : rows) {
                        if (f.done || !f.row || !holds(f.def->kinds, ent->kind())) continue;
                        const Show show = f.def->show;
                        cad::PropertyValue v = readValue(*f.def, *ent);
                        if (show == Show::Closed) {
                            f.row->setValue(number(v) != 0.0);
                            continue;
                        }
                        if (f.seen && v == f.last) continue;
                        f.seen = true;
                        if (show == Show::Color) {
                            setColorValue(*f.row, static_cast<std::int32_t>(number(v)));
                            f.done = true;
                            continue;
                        }
                        std::string out;
                        switch (show) {
                        case Show::Unchanged: out = std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : ""; break;
                        case Show::Plain: out = plainNumberText(number(v)); break;
                        case Show::Real: out = Functions::real2String(number(v)); break;
                        case Show::Fixed4: out = fixedText(number(v), 4); break;
                        case Show::Degrees: out = degreesText(number(v)); break;
                        case Show::Point:
                            out = std::holds_alternative<cad::Point>(v) ? Functions::FormatPoint(std::get<cad::Point>(v)) : "(Empty)";
                            break;
                        case Show::PenStyleName: out = Functions::getPenStyleName(static_cast<std::int32_t>(number(v))); break;
                        case Show::FillModeName: out = Functions::GetFillModeName(static_cast<std::int32_t>(number(v))); break;
                        case Show::Highlight: out = getHighlightString(static_cast<std::int32_t>(number(v))); break;
                        case Show::Spline: out = getSplineString(static_cast<std::int32_t>(number(v))); break;
                        case Show::Direction: out = getDirectionString(static_cast<std::int32_t>(number(v))); break;
                        case Show::HorJust: out = listedText(aHorJustifies, aHorJustValues, number(v)); break;
                        case Show::VerJust: out = listedText(aVerJustifies, aVerJustValues, number(v)); break;
                        case Show::Display: out = listedText(aDisplays, aDisplaysValues, number(v)); break;
                        case Show::Color:
                        case Show::Closed: break;
                        }
                        setStringValue(*f.row, out);
                        f.done = f.row->value().toString() == QLatin1String("Varies");
                        f.last = std::move(v);
                    }
                }
                ent_props->setRedraw(true);
                ent_props->refresh();
            });
}

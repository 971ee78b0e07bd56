// An edited row's text written into the item the explorer shows. Texts that are no number
// or point, and values the drawing or its file cannot hold, are refused with a message:
// the item, and the row, keep their value.
#include "explorer/FrmDrawingExplorer.h"

#include "cad/model/Document.h"
#include "cadwindow/UserMessages.h"
#include "commands/CADSettings.h"
#include "commands/frmCommand.h"
#include "core/text/NumberText.h"
#include "core/text/PropertyTexts.h"
#include "document/AppClass.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

/// Ends an edit that was refused; the user has been told.
struct EditRefused {};

// Shows the rejected text, then throws EditRefused for UpdateEntities to catch. It does not
// return, so callers need no return after it. A refusal has to come before the first change to the
// document, because nothing here rolls an edit back.
[[noreturn]] void refuse(const std::string& text) {
    ui::msgBox("Invalid value: " + text, ui::Buttons::OK, ui::Icon::Exclamation, "Vantrel Warning");
    throw EditRefused{};
}

// isNumber hands the value back through &v. The isfinite test is needed for NaN as well, which
// would slip through positive and notNegative: NaN <= 0.0 and NaN < 0.0 are both false.
double number(const std::string& text) {
    double v = 0.0;
    if (!Functions::isNumber(text, &v) || !std::isfinite(v)) refuse(text);
    return v;
}
double positive(const std::string& text) {
    const double v = number(text);
    if (v <= 0.0) refuse(text);
    return v;
}
double notNegative(const std::string& text) {
    const double v = number(text);
    if (v < 0.0) refuse(text);
    return v;
}
/// A whole number within [lo, hi]; a decimal text rounds half to even.
int whole(const std::string& text, int lo, int hi) {
    const auto n = Actions::settingNumber(text, 32);
    if (!n || *n < lo || *n > hi) refuse(text);
    return *n;
}
// The range keeps the cast lossless. Because whole rounds half to even, "8.5" becomes 8 and is
// taken, while "8.6" becomes 9 and is refused.
std::int16_t precision(const std::string& text) { return static_cast<std::int16_t>(whole(text, 0, 8)); }

/// The line weights a drawing file knows, in hundredths of a millimetre; -3 the drawing's
/// default, -2 by block, -1 by layer.
constexpr std::array<int, 27> kLineWeights = {-3, -2, -1, 0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,
                                               50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
// The text comes along only so that the refusal can quote what was typed. A weight has to match a
// list entry exactly: 25 passes, 26 is refused and not moved to the nearest entry.
std::int16_t lineWeight(int weight, const std::string& text) {
    if (std::find(kLineWeights.begin(), kLineWeights.end(), weight) == kLineWeights.end()) refuse(text);
    return static_cast<std::int16_t>(weight);
}

/// The position of text in captions, 0 when it is in none; the value at that position.
template <class V>
V listValue(const VariantArray& captions, const std::vector<V>& values, const std::string& text) {
    // The two lists run in parallel and must keep the same order and length. at() throws
    // std::out_of_range when values is the shorter one, and UpdateEntities catches only
    // EditRefused.
    return values.at(static_cast<std::size_t>(Functions::ArrayScan(captions, text, 0)));
}

cad::Point pointOf(const std::string& text) {
    std::string t = text, formatted;
    if (!Functions::IsPoint(t, formatted)) refuse(text);
    const auto xy = Functions::GetPointFromFormat(formatted);
    return {xy[0], xy[1], 0.0};
}

/// The shortest text that reads back as v, in the C locale.
std::string plainNumber(double v) {
    // The shortest form of a double needs at most 24 characters, as in -1.7976931348623157e+308,
    // so 32 are enough. to_chars writes no terminating null, which is why the string is built from
    // the range ending at r.ptr.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

void addHistory(const std::string& line) {
    if (theApp && theApp->fCommandForm) theApp->fCommandForm->AddHistory(QString::fromStdString(line), true);
}

}  // namespace

// Sends the edit to the editor for the selected kind of item, chosen by the first letter of its
// key; Name is compared with the row captions there. The result is false only when the text was
// refused: a key or caption that matches nothing changes nothing and still gives true.
bool FrmDrawingExplorer::UpdateEntities(const std::string& Name, const std::string& sNewValue) {
    const QString key = selectedKey();
    bool applied = true;
    try {
        // front() must not be called on an empty QString, so an empty key becomes a null character
        // and falls to default.
        switch (key.isEmpty() ? u'\0' : key.front().unicode()) {
        case 'R':
            if (key == "R:POINTS") editPointStyle(Name, sNewValue);
            else if (key == "R:DOC") editDrawingSettings(Name, sNewValue);
            break;
        case 'L': editLayer(Name, sNewValue); break;
        case 'D': editDimStyle(Name, sNewValue); break;
        case 'T': editTextStyle(Name, sNewValue); break;
        case 'V': editView(Name, sNewValue); break;
        default: break;
        }
    } catch (const EditRefused&) {
        applied = false;
    }
    Preview();
    return applied;
}

// The first caption equal to Name wins, so two rows handled here must not share one. In the
// assignments C++17 evaluates the right side before the left: a refused text throws before
// changeSettings() is called, and the settings stay untouched.
void FrmDrawingExplorer::editDrawingSettings(const std::string& Name, const std::string& text) {
    const UserMessages& m = Msg();
    cad::Document& d = doc();
    const cad::DrawingSettings& now = d.settings();
    const auto onOff = [&] { return listValue(aYesNo, aYesNoValues, text); };
    // limits stay ordered: a minimum below its maximum
    const auto limits = [&](cad::Point min, cad::Point max) {
        // Equal values are refused too: with X limits 0 to 12, a new minimum of 12 fails. To shift
        // them to 20 and 30 the maximum has to be entered first, since a minimum of 20 would meet
        // the old maximum of 12.
        if (min.x >= max.x || min.y >= max.y) refuse(text);
        cad::DrawingSettings& s = d.changeSettings();
        s.limitsMin = min;
        s.limitsMax = max;
    };
    // Ranges differ by row: the line type scale and the spacings must be above 0, pen width and
    // text height may be 0, and colours run from 0 to 256.
    if (Name == m.messagePenStyle) d.changeSettings().penStyle = Functions::GetPenStyle(text);
    else if (Name == m.messageLineTypeScale) d.changeSettings().lineTypeScale = positive(text);
    else if (Name == m.messageOrthoMode) d.changeSettings().orthoMode = onOff();
    else if (Name == m.messageGridMode) d.changeSettings().gridMode = onOff();
    else if (Name == m.messageSnapMode) d.changeSettings().snapMode = onOff();
    else if (Name == m.messageGridSpaceX) d.changeSettings().gridX = positive(text);
    else if (Name == m.messageGridSpaceY) d.changeSettings().gridY = positive(text);
    else if (Name == m.messageSnapSpaceX) d.changeSettings().snapX = positive(text);
    else if (Name == m.messageSnapSpaceY) d.changeSettings().snapY = positive(text);
    else if (Name == m.messagePenColor) d.changeSettings().currentColor = whole(text, 0, 256);
    else if (Name == m.messagePenWidth) d.changeSettings().penWidth = notNegative(text);
    else if (Name == m.messageFillMode) d.changeSettings().fillMode = Functions::GetFillMode(text);
    else if (Name == m.messageFillColor) d.changeSettings().fillColor = whole(text, 0, 256);
    else if (Name == m.messageFillBackColor) d.changeSettings().fillBkColor = whole(text, 0, 256);
    else if (Name == m.messageTextHeight) d.changeSettings().textHeight = notNegative(text);
    else if (Name == m.messageHorJustify) d.changeSettings().horJustify = listValue(aHorJustifies, aHorJustValues, text);
    else if (Name == m.messageVerJustify) d.changeSettings().verJustify = listValue(aVerJustifies, aVerJustValues, text);
    else if (Name == m.messageXMin) limits({number(text), now.limitsMin.y, now.limitsMin.z}, now.limitsMax);
    else if (Name == m.messageYMin) limits({now.limitsMin.x, number(text), now.limitsMin.z}, now.limitsMax);
    else if (Name == m.messageXMax) limits(now.limitsMin, {number(text), now.limitsMax.y, now.limitsMax.z});
    else if (Name == m.messageYMax) limits(now.limitsMin, {now.limitsMax.x, number(text), now.limitsMax.z});
    else if (Name == m.messageLinearPrecision) d.changeSettings().linearPrecision = precision(text);
    else if (Name == m.messageAngularPrecision) d.changeSettings().angularPrecision = precision(text);
    else if (Name == m.messageAngularUnits) d.changeSettings().angularUnits = listValue(aAngularUnits, aAngularUnitsValues, text);
    else if (Name == m.messageLinearUnits) d.changeSettings().linearUnits = listValue(aLinearUnits, aLinearUnitsValues, text);
    else if (Name == m.messageUseLineWeight) d.changeSettings().useLineWeights = text == m.messageTrue;
    else if (Name == m.messageDefaultLineWeight)
        d.changeSettings().defaultLineWeight = lineWeight(whole(text, -32768, 32767), text);
    else if (Name == m.messageBasePoint) d.changeSettings().basePoint = pointOf(text);
}

// Shape, square and circle share one stored number. Each of these rows asks GetPointMode for a
// complete mode, passing a pointer to its own text and null for the other two.
void FrmDrawingExplorer::editPointStyle(const std::string& Name, const std::string& text) {
    const UserMessages& m = Msg();
    cad::Document& d = doc();
    const auto setMode = [&](std::int16_t mode) {
        PtMode = mode;
        d.changeSettings().pointMode = PtMode;
        addHistory(m.messageSetPTMode + std::to_string(PtMode));
    };
    if (Name == m.messageShape) setMode(GetPointMode(&text, nullptr, nullptr));
    else if (Name == m.messageAroundSquare) setMode(GetPointMode(nullptr, &text, nullptr));
    else if (Name == m.messageAroundCircle) setMode(GetPointMode(nullptr, nullptr, &text));
    else if (Name == m.messagePointSize) {
        // Parsed before anything is written, so a refused text leaves neither a change nor a
        // history line. Unlike the grid and snap spacings, the size may be zero or negative.
        const double size = number(text);
        d.changeSettings().pointSize = size;
        addHistory(m.messageSetPTSize + plainNumber(size));
    }
}

void FrmDrawingExplorer::editLayer(const std::string& Name, const std::string& text) {
    const UserMessages& m = Msg();
    const cad::Layer* shown = layer();
    if (!shown) return;
    cad::Table<cad::Layer>& layers = doc().layers();
    // Copied so that the changes below find the layer by name and do not rely on the shown pointer
    // once change() has been called.
    const std::string name = shown->name;
    // a layer's colour is its own: neither by layer nor by block
    if (Name == m.messageFrozen) layers.change(name).frozen = text == m.messageTrue;
    else if (Name == m.messageLocked) layers.change(name).locked = text == m.messageTrue ? 1 : 0;
    else if (Name == m.messageColor) layers.change(name).color = whole(text, 1, 255);
    else if (Name == m.messagePenStyle) {
        // a layer draws in a line type of its own: by layer or by block names none
        const int style = Functions::GetPenStyle(text);
        if (style == cad::penStyleByLayer || style == cad::penStyleByBlock) refuse(text);
        layers.change(name).penStyle = style;
    } else if (Name == m.messageLineWeight) {
        const double v = number(text);
        // Protects the cast to int below: converting a double that int cannot hold is undefined
        // behaviour, and number lets finite values such as 1e300 through.
        if (std::fabs(v) > 32767.0) refuse(text);
        // nearbyint rounds half to even in the default rounding mode: 13.4 becomes 13 and is
        // taken, while 12.5 becomes 12, which is not in the list, and is refused.
        layers.change(name).lineWeight = lineWeight(static_cast<int>(std::nearbyint(v)), text);
    }
}

void FrmDrawingExplorer::editDimStyle(const std::string& Name, const std::string& text) {
    const UserMessages& m = Msg();
    const cad::DimStyle* shown = dimStyle();
    if (!shown) return;
    cad::Document& d = doc();
    cad::Table<cad::DimStyle>& styles = d.dimStyles();
    const std::string name = shown->name;
    const auto colour = [&] { return static_cast<std::int16_t>(whole(text, 0, 256)); };
    if (Name == m.messageScale) styles.change(name).scale = positive(text);
    else if (Name == m.messageLinearScaleFactor) styles.change(name).linearScaleFactor = positive(text);
    else if (Name == m.messageVisible) styles.change(name).extLinesShown = text == m.messageTrue ? 1 : 0;
    else if (Name == m.messageColor) styles.change(name).extLineColor = colour();
    else if (Name == m.messageExtend) styles.change(name).extLineExtend = notNegative(text);
    else if (Name == m.messageOriginOffset) styles.change(name).extLineOffset = notNegative(text);
    else if (Name == m.messageName) {
        // an arrowhead block the drawing lacks would leave the file naming nothing
        if (!text.empty() && !d.findBlock(text)) refuse(text);
        // The row matched by messageName sets the arrowhead block; it does not rename the
        // dimension style. An empty text is accepted and clears the block name.
        styles.change(name).arrowBlock = text;
    } else if (Name == m.messageSize) styles.change(name).arrowSize = notNegative(text);
    else if (Name == m.messagePosition) styles.change(name).textPosition = text == m.messagePositionCenter ? 0 : 1;
    else if (Name == m.messageAlign) styles.change(name).textAlign = text == m.messageAligned ? 0 : 1;
    else if (Name == m.messageStyle) {
        if (!d.textStyles().find(text)) refuse(text);
        // Stores the name held by the text style table, not the typed text. The test above has
        // shown that find gives an entry, so its result can be dereferenced.
        styles.change(name).textStyle = d.textStyles().find(text)->name;
    } else if (Name == m.messageHeight) styles.change(name).textHeight = notNegative(text);
    else if (Name == m.messageDistance) styles.change(name).textDistance = number(text);
    else if (Name == m.messageTextColor) styles.change(name).textColor = colour();
    else if (Name == m.messageLinearPrecision) styles.change(name).linearPrecision = precision(text);
    else if (Name == m.messageAngularPrecision) styles.change(name).angularPrecision = precision(text);
    else if (Name == m.messageAngularUnits) styles.change(name).angularUnits = listValue(aAngularUnits, aAngularUnitsValues, text);
    else if (Name == m.messageLinearUnits) styles.change(name).linearUnits = listValue(aLinearUnits, aLinearUnitsValues, text);
    else if (Name == m.messageTolerance) styles.change(name).toleranceShown = text == m.messageTrue ? 1 : 0;
    else if (Name == m.messageToleranceLimits) styles.change(name).toleranceLimits = number(text);
}

// Each of the four font style rows gives GetExtra its own text and null for the other three; the
// result, halved, replaces the whole fontStyle, so it has to carry every style that is to stay.
void FrmDrawingExplorer::editTextStyle(const std::string& Name, const std::string& text) {
    const UserMessages& m = Msg();
    const cad::TextStyle* shown = textStyle();
    if (!shown) return;
    cad::Table<cad::TextStyle>& styles = doc().textStyles();
    const std::string name = shown->name;
    // the rows number the font styles 2, 4, 8, 16; the drawing keeps them one bit lower
    const auto setFontStyle = [&](std::int16_t extra) { styles.change(name).fontStyle = static_cast<std::int16_t>(extra / 2); };
    // Adding or subtracting the bit works only because a flag already in the wanted state returns
    // early. With flags 6, switching off bit 2 leaves 4. Without the early return, switching on
    // bit 2 when flags are 2 would give 4, which is the upside-down flag.
    const auto switchFlag = [&](int bit) {
        const int flags = styles.find(name)->generationFlags;
        const bool on = text == m.messageTrue;
        if (on == ((flags & bit) != 0)) return;
        styles.change(name).generationFlags = static_cast<std::int16_t>(on ? flags + bit : flags - bit);
    };
    if (Name == m.messageFont) {
        if (text.empty()) refuse(text);
        styles.change(name).fontName = text;
    } else if (Name == m.messageHeight) styles.change(name).height = notNegative(text);
    else if (Name == m.messageFontBold) setFontStyle(GetExtra(&text, nullptr, nullptr, nullptr));
    else if (Name == m.messageFontItalic) setFontStyle(GetExtra(nullptr, &text, nullptr, nullptr));
    else if (Name == m.messageFontUnderline) setFontStyle(GetExtra(nullptr, nullptr, &text, nullptr));
    else if (Name == m.messageFontStrikethrough) setFontStyle(GetExtra(nullptr, nullptr, nullptr, &text));
    else if (Name == m.messageBackwards) switchFlag(2);
    else if (Name == m.messageUpsideDown) switchFlag(4);
}

void FrmDrawingExplorer::editView(const std::string& Name, const std::string& text) {
    const UserMessages& m = Msg();
    const cad::NamedView* shown = view();
    if (!shown) return;
    cad::Table<cad::NamedView>& views = doc().views();
    const std::string name = shown->name;
    if (Name == m.messageViewCenter) views.change(name).center = pointOf(text);
    else if (Name == m.messageViewSize) {
        // the size is the view's height; its width keeps the view's proportions
        const double height = positive(text);
        cad::NamedView& v = views.change(name);
        // Has to come before height is overwritten, since it divides by the old one. A view 20
        // wide and 10 high that is set to 5 becomes 20 * 5 / 10 = 10 wide. An old height of 0 or
        // less gives no proportion to keep, so the view becomes square.
        v.width = v.height > 0.0 ? v.width * height / v.height : height;
        v.height = height;
    }
}

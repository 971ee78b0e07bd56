#include "cad/view/TextFonts.h"

#include "cad/model/Tables.h"
#include "cad/model/TextPlacement.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <array>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace cad {

StyleFont styleFont(const TextStyle* style) {
    StyleFont out;
    const QString fontName = style ? QString::fromStdString(style->fontName) : QString();
    const QString family = QFileInfo(fontName).completeBaseName();
    const bool outline = fontName.endsWith(".ttf", Qt::CaseInsensitive);
    out.font = QFont(outline && !family.isEmpty() ? family : QStringLiteral("DejaVu Sans"));
    out.font.setPixelSize(static_cast<int>(kFontPixelSize));
    if (style) {
        out.font.setBold(style->fontStyle & 1);
        out.font.setItalic(style->fontStyle & 2);
        out.font.setUnderline(style->fontStyle & 4);
        out.font.setStrikeOut(style->fontStyle & 8);
    }
    const QFontMetricsF fm(out.font);
    out.capHeight = fm.capHeight() > 0.0 ? fm.capHeight() : fm.ascent() * 0.7;
    out.descent = fm.descent();
    return out;
}

CharAdvances::CharAdvances(const QFont& font) : m_metrics(font) {
    for (int c = 0; c < 128; ++c) m_ascii[static_cast<std::size_t>(c)] = m_metrics.horizontalAdvance(QChar(c));
}

double CharAdvances::of(std::string_view text) const {
    double advance = 0.0;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 128) {   // beyond ASCII: by character, the slower way
            advance = 0.0;
            for (const QChar q : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())))
                advance += q.unicode() < 128 ? m_ascii[q.unicode()] : m_metrics.horizontalAdvance(q);
            return advance;
        }
        advance += m_ascii[static_cast<unsigned char>(c)];
    }
    return advance;
}

namespace {

struct MeasuredFont {
    explicit MeasuredFont(const TextStyle* style) : shown(styleFont(style)), advances(shown.font) {}
    StyleFont shown;
    CharAdvances advances;
};

const MeasuredFont& measuredFont(const TextStyle* style) {
    static std::shared_mutex guard;
    static std::unordered_map<std::string, std::unique_ptr<MeasuredFont>> fonts;   // never taken from
    // Texts come in long runs of one style: each thread keeps the font it was last given.
    thread_local const MeasuredFont* last = nullptr;
    thread_local bool lastStyled = false;
    thread_local std::string lastName;
    thread_local int lastFlags = 0;
    if (last && lastStyled == (style != nullptr) && (!style || (style->fontStyle == lastFlags && style->fontName == lastName)))
        return *last;
    std::string key = style ? style->fontName + '\x1f' + std::to_string(style->fontStyle) : std::string();
    const MeasuredFont* found = nullptr;
    {
        const std::shared_lock read(guard);
        if (const auto it = fonts.find(key); it != fonts.end()) found = it->second.get();
    }
    if (!found) {
        auto made = std::make_unique<MeasuredFont>(style);
        const std::unique_lock write(guard);
        found = fonts.try_emplace(std::move(key), std::move(made)).first->second.get();
    }
    last = found;
    lastStyled = style != nullptr;
    lastName = style ? style->fontName : std::string();
    lastFlags = style ? style->fontStyle : 0;
    return *found;
}

TextRun measureRun(const TextStyle* style, std::string_view text) {
    // Fonts need the application's font database; before there is one, the estimate.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return estimatedTextRun(text);
    const MeasuredFont& f = measuredFont(style);
    std::string converted;
    const std::string_view shown = text.find("%%") == std::string_view::npos ? text : std::string_view(converted = displayText(text));
    return {f.advances.of(shown) / f.shown.capHeight, f.shown.descent / f.shown.capHeight};
}

const bool measureInstalled = (setTextRunMeasure(&measureRun), true);

}  // namespace

const CharAdvances& charAdvances(const TextStyle* style) { return measuredFont(style).advances; }

}  // namespace cad

/*
 * Reads the header's tags in two passes over the same range, from m_pos up to end. The first pass
 * looks only for the version and the code page and sets the thread's code page, so it has to come
 * before the second, which converts text. The second takes each group 9 name with the groups up to
 * the next 9, stores them in the document, and copies the variables it knows into the settings or
 * the reader's current names.
 */
#include "cad/dxf/DxfReading.h"

// The HEADER section: the code page first, then the variables the drawing holds; all are kept as read.

namespace cad::dxf {

/// The file's code page, before any of its text is read.
void Reader::codePage(std::size_t end) {
    std::string_view version, page;
    // Stops one short of end, since the value is taken from the tag after the name.
    for (std::size_t i = m_pos; i + 1 < end; ++i) {
        if (m_tags[i].code != 9) continue;
        if (m_tags[i].value() == "$ACADVER") version = trimmed(m_tags[i + 1].value());
        else if (m_tags[i].value() == "$DWGCODEPAGE") page = trimmed(m_tags[i + 1].value());
    }
    // Kept as named even when the version makes the text UTF-8.
    if (!page.empty()) m_settings.codePage = std::string(page);
    // Text is UTF-8 from AC1021 on; before, in the code page named, Windows-1252 when none is.
    const bool unicode = version.size() == 6 && version.rfind("AC", 0) == 0 && version >= "AC1021";
    // A version before AC1021 without a page passes an empty name here, not the default
    // constructor.
    if (version.empty() && page.empty()) m_codePage = std::make_unique<CodePage>();
    else m_codePage = std::make_unique<CodePage>(unicode ? std::string_view("UTF-8") : page);
    // Borrowed: m_codePage must outlive its use, also by the threads that entityPieces() hands
    // this pointer to.
    t_codePage = m_codePage.get();
}

void Reader::header(std::size_t end) {
    codePage(end);
    DrawingSettings& s = m_settings;
    for (std::size_t i = m_pos; i < end; ++i) {
        if (m_tags[i].code != 9) continue;
        const std::string_view var = m_tags[i].value();
        std::size_t j = i + 1;
        Points p;
        const Tag* first = j < end ? &m_tags[j] : nullptr;
        for (; j < end && m_tags[j].code != 9; ++j) p.set(m_tags[j]);
        // A name with no value, last or directly before another 9, is not kept.
        if (!first || first->code == 9) continue;
        std::vector<FileTag>& kept = m_doc.changeFileHeaderVariables();
        kept.push_back({9, std::string(var)});
        for (std::size_t k = i + 1; k < j; ++k) kept.push_back({m_tags[k].code, rawText(m_tags[k])});
        if (var == "$INSBASE") s.basePoint = p.get(10);
        else if (var == "$LIMMIN") s.limitsMin = p.get(10);
        else if (var == "$LIMMAX") s.limitsMax = p.get(10);
        else if (var == "$ORTHOMODE") s.orthoMode = integer(*first) != 0;
        else if (var == "$LTSCALE") s.lineTypeScale = real(*first);
        else if (var == "$TEXTSIZE") s.textHeight = real(*first);
        else if (var == "$TEXTSTYLE") m_textStyle = text(*first);
        else if (var == "$CLAYER") m_layer = text(*first);
        else if (var == "$DIMSTYLE") m_dimStyle = text(*first);
        else if (var == "$CECOLOR") s.currentColor = colorFromDxf(dxfColor(*first, colorToDxf(colorByLayer)));
        else if (var == "$LUNITS") s.linearUnits = static_cast<int>(integer(*first));
        else if (var == "$LUPREC") s.linearPrecision = static_cast<std::int16_t>(integer(*first));
        else if (var == "$AUNITS") s.angularUnits = static_cast<int>(integer(*first));
        else if (var == "$AUPREC") s.angularPrecision = static_cast<std::int16_t>(integer(*first));
        else if (var == "$OSMODE") s.entitySnap = static_cast<int>(integer(*first));
        else if (var == "$PDMODE") s.pointMode = static_cast<int>(integer(*first));
        else if (var == "$PDSIZE") s.pointSize = real(*first);
        else if (var == "$CELWEIGHT") s.defaultLineWeight = lineWeight(*first, DrawingSettings().defaultLineWeight);
        else if (var == "$LWDISPLAY") s.useLineWeights = integer(*first) != 0;
        // The loop's ++i then lands on the next name: with a name at 4 and values at 5 to 7, j is
        // 8 and i becomes 7.
        i = j - 1;
    }
}

}  // namespace cad::dxf

#pragma once
// What the DXF reader and writer share: text escapes, colour and line-type mapping,
// and the application name under which properties without a DXF field travel.

#include "cad/CadInterface.h"
#include "cad/model/Geometry.h"

#include <mutex>
#include <string>
#include <string_view>

CAD_INTERFACE_BEGIN

namespace cad::dxf {

/// Our own extended-data application: label, display mode, pen width, fill, spline
/// flag, rectangles and settings. The reader takes it out again; callers never see it.
inline constexpr const char* ownApplication = "VTLCAD";

/// A DXF value as text: caret notation ("^M" a carriage return, "^ " a caret) and
/// \U+XXXX decoded; bytes beyond ASCII as UTF-8 where they are valid, else Windows-1252.
std::string decodeText(std::string_view value);
/// Whether decoding gives the value back as it is, in any code page, as it does for most: no
/// caret, no backslash and no byte beyond ASCII.
bool decodesAsIs(std::string_view value);

/// How a file's 8-bit text reads and is written: the code page its $DWGCODEPAGE names
/// ("ANSI_1251"), or UTF-8 ("UTF-8", files from AC1021 on). Windows-1252 when unknown.
class CodePage {
public:
    explicit CodePage(std::string_view dwgCodePage);
    /// For a file that names neither its version nor its code page: bytes beyond ASCII read as
    /// UTF-8 where they form it, else as Windows-1252; written as Windows-1252.
    CodePage();
    ~CodePage();
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;
    /// A value's bytes as UTF-8; its escapes stay as written.
    std::string toUtf8(std::string_view value) const;
    /// A value's text in UTF-8, escapes decoded.
    std::string decode(std::string_view value) const;
    /// UTF-8 text as the file's bytes: characters the code page lacks as \U+XXXX; with
    /// carets, control characters in caret notation and "^" as "^ " too.
    std::string encode(std::string_view utf8, bool carets) const;

private:
    /// One UTF-8 character in the code page's bytes; false when it has none for it.
    bool encoded(std::string_view character, std::string& bytes) const;

    void* m_in = nullptr;    // iconv from the code page to UTF-8; null for Windows-1252 and UTF-8
    void* m_out = nullptr;   // and back
    mutable std::mutex m_converting;   // a converter keeps state: the threads reading a file take turns
    bool m_utf8 = false;
    bool m_readsUtf8 = false;   // valid UTF-8 is read as such, whatever the code page
};

/// Whether an entity's plane is the drawing's seen from below: an ellipse there runs clockwise
/// seen from above, which the model, holding ellipses counter-clockwise, has the other way round.
inline bool seenFromBelow(Point extrusion) { return extrusion.x == 0.0 && extrusion.y == 0.0 && extrusion.z < 0.0; }

/// Colour numbers: ours count 0 as by layer and 256 as by block, DXF the other way round.
inline int colorToDxf(int c) { return c == 0 ? 256 : c == 256 ? 0 : c; }
inline int colorFromDxf(int c) { return c == 256 ? 0 : c == 0 ? 256 : c; }

}  // namespace cad::dxf

CAD_INTERFACE_END

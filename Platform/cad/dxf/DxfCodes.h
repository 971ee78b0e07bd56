#pragma once
// What the DXF reader and writer share: text escapes, colour and line-type mapping,
// and the application name under which properties without a DXF field travel.

#include <string>
#include <string_view>

namespace cad::dxf {

/// Our own extended-data application: label, display mode, pen width, fill, spline
/// flag, rectangles and settings. The reader takes it out again; callers never see it.
inline constexpr const char* ownApplication = "VTLCAD";

/// Text to a DXF value: control characters in caret notation (CR as ^M), "^" as "^ ",
/// characters beyond ASCII as \U+XXXX, so the 8-bit file carries any text.
std::string encodeText(std::string_view utf8);
std::string decodeText(std::string_view value);

/// Colour numbers: ours count 0 as by layer and 256 as by block, DXF the other way round.
inline int colorToDxf(int c) { return c == 0 ? 256 : c == 256 ? 0 : c; }
inline int colorFromDxf(int c) { return c == 256 ? 0 : c == 0 ? 256 : c; }

}  // namespace cad::dxf

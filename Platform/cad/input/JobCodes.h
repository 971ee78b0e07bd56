#pragma once
// The numbers by which the control reports its interactive commands (jobs) and their failures.

#include "cad/CadInterface.h"

CAD_INTERFACE_BEGIN

namespace cad {

namespace job {
inline constexpr int None = 0;   ///< a plain input asked outside any command
inline constexpr int Move = 112;
inline constexpr int Copy = 113;
inline constexpr int Rotate = 114;
inline constexpr int Scale = 115;
inline constexpr int Erase = 116;
inline constexpr int Cut = 127;
inline constexpr int Mirror = 130;
inline constexpr int Array = 131;
inline constexpr int Trim = 132;
inline constexpr int Extend = 133;
inline constexpr int Break = 134;
inline constexpr int FilletLines = 135;
inline constexpr int FilletAllVertices = 136;
inline constexpr int FilletVertex = 137;
inline constexpr int Paste = 138;
inline constexpr int MakeBlock = 171;
// the rest lie outside the numbers the drawing window acts on
inline constexpr int Line = 201;
inline constexpr int Circle = 202;
inline constexpr int Arc = 203;
inline constexpr int Ellipse = 204;
inline constexpr int Point = 205;
inline constexpr int Polyline = 206;
inline constexpr int Rectangle = 207;
inline constexpr int Text = 208;
inline constexpr int Dimension = 209;
inline constexpr int InsertBlock = 210;
inline constexpr int WriteBlock = 211;
inline constexpr int AttachImage = 212;
inline constexpr int Explode = 213;
inline constexpr int InsertVertex = 214;
inline constexpr int RemoveVertex = 215;
inline constexpr int CopyClip = 216;
inline constexpr int MoveGrips = 217;
inline constexpr int ZoomWindow = 218;
}  // namespace job

namespace error {
inline constexpr int NoDocument = 102;
inline constexpr int NoExtents = 103;
inline constexpr int Cancelled = 104;
inline constexpr int InvalidParameters = 105;
inline constexpr int PermissionDenied = 106;
inline constexpr int NoPrinter = 139;
inline constexpr int InvalidEntity = 140;
inline constexpr int InvalidSelection = 141;
inline constexpr int NoSelection = 142;
inline constexpr int BeyondReach = 143;   ///< a result no drawing can hold: nothing was changed
}  // namespace error

}  // namespace cad

CAD_INTERFACE_END

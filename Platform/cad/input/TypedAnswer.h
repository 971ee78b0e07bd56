#pragma once
// What the user types in answer to a prompt. Numbers are read as the program shows them (its
// user's locale, setNumberReader); until it gives a reader, "." is the decimal point. Where the
// comma is the decimal mark, ";" parts the coordinates of a point, else ",".

#include "cad/CadInterface.h"
#include "cad/model/Geometry.h"

#include <functional>
#include <optional>
#include <string_view>

CAD_INTERFACE_BEGIN

namespace cad {

/// Reads the whole text as one finite number; nothing for any other text.
using NumberReader = std::function<std::optional<double>(std::string_view)>;
/// How the program shows numbers (its user's locale), so that what it shows reads back; an
/// empty reader puts back the plain notation.
void setNumberReader(NumberReader reader);

/// A number, spaces around it allowed; nothing for any other text.
std::optional<double> parseNumber(std::string_view text);

/// "x,y[,z]" in brackets or not; "@dx,dy[,dz]" from last; "@dist<degrees" from last (";" in place
/// of "," where the comma is the decimal mark). Relative forms need last.
std::optional<Point> parsePoint(std::string_view text, const std::optional<Point>& last);

}  // namespace cad

CAD_INTERFACE_END

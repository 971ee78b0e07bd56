#pragma once
// The error the CAD engine raises. It sits below the program's own error type,
// so callers translate it at their boundary; the text is written for the user.

#include <stdexcept>
#include <string>

namespace cad {

class CadError : public std::runtime_error {
public:
    explicit CadError(const std::string& description) : std::runtime_error(description) {}
};

}  // namespace cad

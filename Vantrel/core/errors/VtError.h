#pragma once
// The one error type raised between procedures of the program: a number, the
// name of the procedure that raised it, a description the user can act on, and
// where in the code it was raised.

#include <cstdint>
#include <source_location>
#include <stdexcept>
#include <string>

/// The automation error base; the program's own error numbers are offsets from it.
inline constexpr std::int32_t vtObjectErrorBase = -2147221504;
inline constexpr std::int32_t vtErrBadArgument = vtObjectErrorBase + 100;
inline constexpr std::int32_t vtErrSingularMatrix = vtObjectErrorBase + 101;
inline constexpr std::int32_t vtErrInvalidOpenMode = vtObjectErrorBase + 102;
inline constexpr std::int32_t vtErrUnreadableDesign = vtObjectErrorBase + 106;
inline constexpr std::int32_t vtErrDesignTooNew = vtObjectErrorBase + 107;
inline constexpr std::int32_t vtErrDamagedDesign = vtObjectErrorBase + 108;
/// A propeller has no operating point at a flight condition: its thrust is unknown there.
inline constexpr std::int32_t vtErrNoOperatingPoint = vtObjectErrorBase + 109;
/// A data file that comes with the program (an airfoil's polars) is missing or damaged.
inline constexpr std::int32_t vtErrDamagedDataFile = vtObjectErrorBase + 111;

/// The runtime's own numbers, for faults that are not raised as a VtError.
inline constexpr std::int32_t vtErrInvalidCall = 5;
inline constexpr std::int32_t vtErrOverflow = 6;
inline constexpr std::int32_t vtErrOutOfMemory = 7;
inline constexpr std::int32_t vtErrSubscriptOutOfRange = 9;
inline constexpr std::int32_t vtErrTypeMismatch = 13;
inline constexpr std::int32_t vtErrInternal = 51;   ///< any other C++ exception
inline constexpr std::int32_t vtErrBadFileNumber = 52;
inline constexpr std::int32_t vtErrBadFileMode = 54;
inline constexpr std::int32_t vtErrDeviceIO = 57;
inline constexpr std::int32_t vtErrInputPastEndOfFile = 62;
inline constexpr std::int32_t vtErrPathFileAccess = 75;

class VtError : public std::runtime_error {
public:
    VtError(std::int32_t number, std::string source, std::string description,
            std::source_location where = std::source_location::current());

    std::int32_t number() const { return m_number; }
    const std::string& source() const { return m_source; }
    const std::string& description() const { return m_description; }
    const std::source_location& where() const { return m_where; }

private:
    std::int32_t m_number;
    std::string m_source;
    std::string m_description;
    std::source_location m_where;
};

/// The facts of the exception being handled, whatever its type: a VtError as
/// raised; any other exception with the runtime's number and its own text, no
/// source and no line. Call only inside a catch block.
struct CurrentError {
    std::int32_t number = 0;
    std::string source;
    std::string description;
    std::int32_t line = 0;
};
CurrentError currentError();

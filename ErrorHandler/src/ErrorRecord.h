#pragma once
// The ErrorDetail record: the one text form of a report, sent alike to the
// system log, the log file, the clipboard and the diagnosis request. Lines end
// in CR LF except the last; values go in unescaped.

#include <cstdint>
#include <string>
#include <vector>

class QDateTime;

namespace faultwell {

struct PlatformFacts {
    std::string name;   ///< "Linux"
    std::int32_t majorVersion = 0;
    std::int32_t minorVersion = 0;
    std::int32_t build = 0;
};

/// The running kernel's facts from uname(2): "6.1.55-1" gives 6, 1 and build 55.
PlatformFacts currentPlatformFacts();

/// One library named in the setting DLLVersions: the name as listed, the name
/// completed by the version lookup, and its version text (empty without one).
struct LibraryVersion {
    std::string listedName;
    std::string completedName;
    std::string version;
};

/// Up to 99 comma-separated names, ending at the first empty one.
std::vector<LibraryVersion> libraryVersions(const std::string& setting);
/// "name=version;name=version" for the diagnosis request.
std::string libraryListText(const std::vector<LibraryVersion>& libraries);

struct RecordFields {
    std::string dateTime;
    std::string projectName, version, module, routine;
    std::int32_t lineNumber = 0;
    std::int32_t errorNumber = 0;
    std::string description;
    std::string context;
    bool listLibraries = false;   ///< the setting DLLVersions is not empty
    std::vector<LibraryVersion> libraries;
    PlatformFacts platform;
    std::string userLoginName;
};

std::string buildErrorDetail(const RecordFields& fields);

/// The local date and time in the user's short date and long time; the time
/// is left out at exactly midnight.
std::string generalDateText(const QDateTime& moment);

/// Appends the record and CR LF to the log file; a file that is missing or
/// empty is started afresh. False when the file cannot be opened; a failed
/// write throws VtError.
bool appendToLogFile(const std::string& path, const std::string& record);

}  // namespace faultwell

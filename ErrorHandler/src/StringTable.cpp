#include "StringTable.h"

#include "OwnError.h"

#include <array>
#include <string_view>

namespace faultwell {

namespace {

constexpr std::array<std::string_view, kLastText - kFirstText + 1> kTexts = {
    "Please provide a contact name and email address.  These details will be used to contact you regarding this "
    "issue and will not be used for any other purpose.",
    "Full Name",
    "email Address",
    "Please provide as much information as you can detailing the events leading to this error.  ",
    "Proxy settings ...",
    "&Connect and diagnose error",
    "Cancel",
    "Additional Details",
    "Internet connection error",
    "An internet connection error occured",
    "&Retry",
    "&Proxy Settings",
    "What is known about this error",
    "Recommended Actions",
    "&Close",
    "Error Diagnosis",
    "Proxy Settings",
    "Use system settings",
    "Use these custom settings",
    "Use a proxy server",
    "Server:",
    "Port:",
    "OK",
    "This form displays the contents of any local, module and global variables and parameters at the point the "
    "run-time error occured.",
    "Variable contents",
    "Unexpected Error",
    "An unexpected error has occured in the application you were using, the details are displayed below for "
    "information.  ",
    "Component:",
    "Error Number:",
    "Location:",
    "Description:",
    "Quenvil Technologies provides an Internet-based error reporting and diagnosis service for this software.  "
    "Will you allow an Internet connection to be made in order to help diagnose and resolve this problem?",
    "Yes, &Send Error Report",
    "&No",
    "You have encountered this error before.  You can either refresh the diagnosis information (to see if a "
    "resolution or fix is now availabe) or view the existing diagnosis.",
    "&Refresh",
    "&View Existing",
    "&Variable Dump",
    "&Diagnose",
    "Send &email",
    "Version",
    "Routine",
    "Line Number",
    "Module",
    "Error details could not be written to the error log file '%1%'.  Error details will be copied to the "
    "clipboard.",
    "Log file error",
    "Do you wish to retry the action that caused the error ?  Press Cancel to return to the previous screen.",
    "Retry ?",
    "Error Report ",
    "Error %1% - %2% returned when attempting to open a mail session",
    "Mail session error",
    "Retrieving diagnostic information, please wait ...",
    "An error occured contacting the support web site for diagnosis information.  Please check your internet and "
    "proxy settings and if you need to connect manually please do so now.",
    "The error details have now been logged with %1%.  The error diagnosis is described below.",
    "This diagnosis is current.",
    "This diagnosis was obtained on %1%.",
    "  The status of this error may have changed since then.",
    "Other users have reported this error and it is currently under investigation",
    "&View the knowledge base article for this error",
    "This error is currently under investigation",
    "This error has been identified and fixed",
    "A fix for this error is available (see below)",
    "Obtain the &fix (click here)",
    "A resolution for this error has been identified",
    "Resolution details are available (see knowledge base article below)",
    "The recommended action for this error is to 'retry' the operation that failed.  When you close this dialog "
    "box you will be given the option to do so.",
    "A fix is available",
    "Request &notification when error is resolved (click here)",
    "Please specify a Server name and port number.  If you unsure what port number to use, leave the default of 80.",
    "Proxy information",
    "Please do not edit this part",
};

// The runtime's numbers for the two ways a lookup fails.
constexpr std::int32_t kOverflow = 6;
constexpr std::int32_t kSubscriptOutOfRange = 9;
constexpr std::int32_t kResourceNotFound = 326;

// The decimal number a marker key begins with; 0 when it begins with none.
long leadingNumber(std::string_view key) {
    long number = 0;
    for (const char c : key) {
        if (c < '0' || c > '9') break;
        number = number * 10 + (c - '0');
        if (number > 1000000) break;   // far beyond any value list; keeps the arithmetic bounded
    }
    return number;
}

}  // namespace

std::string LS(std::int32_t number) {
    return ownErrorBlock("modMain", "LS", [&] {
        if (number < -32768 || number > 32767) throw VtError(kOverflow, "LS", "Overflow");
        if (number < kFirstText || number > kLastText)
            throw VtError(kResourceNotFound, "LS",
                          "Resource with identifier '" + std::to_string(number) + "' not found");
        return std::string(kTexts[static_cast<std::size_t>(number - kFirstText)]);
    });
}

std::string ParseForParameters(std::string text, const std::vector<std::string>& values) {
    return ownErrorBlock("modMain", "ParseForParameters", [&] {
        std::string result;
        std::string_view rest = text;
        for (;;) {
            const std::size_t open = rest.find('%');
            const std::size_t close = open == std::string_view::npos ? open : rest.find('%', open + 1);
            if (close == std::string_view::npos) {
                result.append(rest);
                return result;
            }
            const long number = leadingNumber(rest.substr(open + 1, close - open - 1));
            if (number < 1) throw VtError(kSubscriptOutOfRange, "ParseForParameters", "Subscript out of range");
            result.append(rest.substr(0, open));
            if (static_cast<std::size_t>(number) <= values.size())
                result.append(values[static_cast<std::size_t>(number - 1)]);
            rest.remove_prefix(close + 1);
        }
    });
}

}  // namespace faultwell

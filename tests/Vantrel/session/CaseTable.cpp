#include "CaseTable.h"

#include "ProgramSession.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace session {

CaseChoice caseChoice(std::size_t sample) {
    const char* text = std::getenv("VANTREL_DESIGN_CASES");
    if (!text || !*text) return {0, sample};
    if (std::string(text) == "all") return {};
    char* end = nullptr;
    const std::size_t stride = std::max<std::size_t>(1, std::strtoul(text, &end, 10));
    return {*end == '/' ? std::strtoul(end + 1, nullptr, 10) : 0, stride};
}

void runCases(std::size_t count, const std::function<void(ProgramSession&, std::size_t)>& run) {
    std::size_t next = 0;
    for (std::size_t sessions = 0; next < count && sessions <= count; ++sessions) {
        runSession("cases", [&](ProgramSession& s) {
            for (; next < count; ++next) {
                try {
                    run(s, next);
                } catch (const SessionFailure&) {
                    ++next;   // this case is reported; the program it ran in is not trusted further
                    throw;
                }
            }
        });
    }
}

}  // namespace session

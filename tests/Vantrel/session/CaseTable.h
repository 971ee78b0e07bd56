#pragma once
// A table of cases too long for every run of the suite: a sample runs by default, the whole
// table (or a share of it) by VANTREL_DESIGN_CASES; the cases run in as few programs as they allow.

#include <cstddef>
#include <functional>

namespace session {

class ProgramSession;

/// Which cases of a table run: every stride-th from the first.
struct CaseChoice {
    std::size_t first = 0;
    std::size_t stride = 1;
};

/// "all" runs every case; a number n runs every n-th; "n/k" every n-th from the k-th, so that
/// n runs with k = 0 .. n-1 share a table between them; unset runs the sample the suite keeps.
CaseChoice caseChoice(std::size_t sample);

/// Runs count cases, each by run, in as few sessions as they allow: a failing case is reported
/// and the next starts a fresh program.
void runCases(std::size_t count, const std::function<void(ProgramSession&, std::size_t)>& run);

}  // namespace session

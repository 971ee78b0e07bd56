#pragma once
// How far a drawing file has been read, for whoever opens it to show: a scope on the
// opening thread hears each step, so the readers need no parameter for it.

#include "cad/CadInterface.h"

#include <cstdint>
#include <functional>

CAD_INTERFACE_BEGIN

namespace cad {

class ReadProgressScope {
public:
    /// hear gets whole percentages 0..100, rising, each at most once, while the scope lives.
    explicit ReadProgressScope(std::function<void(int percent)> hear);
    ~ReadProgressScope();
    ReadProgressScope(const ReadProgressScope&) = delete;
    ReadProgressScope& operator=(const ReadProgressScope&) = delete;

private:
    friend void reportReadProgress(std::uint64_t done, std::uint64_t total);
    std::function<void(int)> m_hear;
    int m_last = -1;
    ReadProgressScope* m_outer;
};

/// Called by a reader as bytes come in; nothing without a scope.
void reportReadProgress(std::uint64_t done, std::uint64_t total);

}  // namespace cad

CAD_INTERFACE_END

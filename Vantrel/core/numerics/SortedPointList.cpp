#include "core/numerics/SortedPointList.h"

#include "core/errors/VariableDump.h"
#include "core/errors/VtError.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

std::string keyOf(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15G", value);
    return text;
}

}  // namespace

std::string SortedPointList::memberDump() const { return VariableDump().add("points", asCollection(m_points)).text(); }

double SortedPointList::Item(std::int32_t index) const {
    if (index < 1 || index > count())
        throw VtError(vtErrSubscriptOutOfRange, "SortedPointList.Item", "No value at position " + std::to_string(index));
    return m_points[static_cast<std::size_t>(index - 1)];
}

double SortedPointList::Item(const std::string& key) const {
    const auto found = std::find_if(m_points.begin(), m_points.end(), [&](double v) { return keyOf(v) == key; });
    if (found == m_points.end())
        throw VtError(vtErrBadArgument, "SortedPointList.Item", "No value under the key " + key);
    return *found;
}

void SortedPointList::add(double pt) {
    auto at = m_points.begin();
    for (; at != m_points.end(); ++at) {
        if (*at > pt) break;
        // Absolute tolerance, and only against values not above pt.
        if (std::fabs(*at - pt) < 1e-8) return;
    }
    // Values are keyed by their text: one that reads the same as a held value is refused.
    const std::string key = keyOf(pt);
    if (std::any_of(m_points.begin(), m_points.end(), [&](double v) { return keyOf(v) == key; }))
        throw VtError(vtErrBadArgument, "SortedPointList.add",
                      "This key is already associated with an element of this collection");
    m_points.insert(at, pt);
}

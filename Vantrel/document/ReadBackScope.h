#pragma once
// A step's check reads back what the step touched. Where the drawing was found reading back
// sound just before the step, a component the step left alone (its entities and its stored
// keys) reads back as it did then, and only the components the step touched are read back
// again, with those each names as reading back with it (an engine's propeller). That holds only
// for components that name them all: a step that touched any other, or anything no component
// stores, is checked whole. What the design draws anew from its
// numbers (RedrawnLayers) touches no component: no view reads it back.

#include "cad/model/Handle.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cad {
class Document;
}
class drawing;
class XData;
struct StoredHandleEntry;

class SoundReadings {
public:
    /// What changed since a state kept here: the design as a trial read it then, and the
    /// entities the steps since changed.
    struct Since {
        std::shared_ptr<const XData> read;
        std::vector<cad::Handle> entities;
    };
    /// Asked before any trial opens its undo group: nothing when the drawing did not come from
    /// a kept state by its last step alone. The state found is kept longest.
    std::optional<Since> since(const cad::Document& doc);
    void add(std::uint64_t state, std::shared_ptr<const XData> read);

private:
    struct Reading {
        std::uint64_t state;
        std::shared_ptr<const XData> read;
    };
    std::deque<Reading> m_readings;   // the newest last
};

/// Of the components a trial read as now (storing nowHandles), those since touched: one handle each stores, by which
/// each trial finds its own. Nothing where the whole design is to be read back.
std::optional<std::vector<std::string>> touchedComponents(const drawing& trial, const XData& now,
                                                          const std::vector<StoredHandleEntry>& nowHandles,
                                                          const SoundReadings::Since& since);

#pragma once
// The engine catalogue: the records of "Engines.csv", in file order. Installed
// engines share a catalogue record by name; the first of two equal names wins.

#include "propulsion/EngineRecord.h"

#include <memory>
#include <string>
#include <vector>

class EngineList {
public:
    std::vector<std::shared_ptr<EngineRecord>> list;

    /// Makes the list the engines of the file; tells the user when it cannot be opened or
    /// read (then the list is kept, or holds what was read before the failure).
    void readEngineList(const std::string& filename);
    /// The first record of exactly that name; nullptr for none.
    std::shared_ptr<EngineRecord> getEngineRecord(const std::string& name) const;
    /// One message box per record's name.
    void showEngineList() const;

    std::string memberDump() const;
};

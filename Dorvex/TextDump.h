#pragma once
// The text dump of a record: one line per value, "name[i][j][k]: value", in
// record order, ending in CR LF. Numbers are written the same whatever the
// user's locale.

#include "Dorvex/AcfRecord.h"

#include <string>

namespace dorvex {

/// Every line of the record's dump; reads the record only.
std::string dumpRecord(const AcfRecord& record);

}  // namespace dorvex

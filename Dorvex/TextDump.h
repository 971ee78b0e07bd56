#pragma once
// The text dump of a record: one line per value, "name[i][j][k]: value", in
// record order, ending in CR LF. Numbers are written the same whatever the
// user's locale.

#include "Dorvex/AcfRecord.h"

#include <cstdio>

namespace dorvex {

/// Writes every line to a stream opened in binary mode; reads the record only.
void dumpRecord(std::FILE* stream, const AcfRecord& record);

}  // namespace dorvex

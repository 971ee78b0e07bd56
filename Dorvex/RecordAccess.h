#pragma once
// The property accessors of every record version: one index check per
// dimension, then a 4-byte copy or a bounded text copy. Texts cross as UTF-8
// and are stored as Windows-1252.

#include "Dorvex/AcfRecord.h"

#include "com/ResultCodes.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace dorvex {

using Indexes = std::initializer_list<std::int32_t>;

com::HRESULT getConstant(const RecordLayout& layout, std::string_view name, std::int32_t* rval);

com::HRESULT getLong(const AcfRecord& record, std::string_view name, Indexes idx, std::int32_t* rval);
com::HRESULT putLong(AcfRecord& record, std::string_view name, Indexes idx, std::int32_t value);
com::HRESULT getFloat(const AcfRecord& record, std::string_view name, Indexes idx, float* rval);
com::HRESULT putFloat(AcfRecord& record, std::string_view name, Indexes idx, float value);
/// The text up to its first zero byte, never more than the field's length less one.
com::HRESULT getText(const AcfRecord& record, std::string_view name, Indexes idx, std::string* rval);
/// An empty text clears only the first byte; a longer one is cut to the field's length less one.
com::HRESULT putText(AcfRecord& record, std::string_view name, Indexes idx, std::string_view value);

}  // namespace dorvex

#pragma once
// The file object as the export writes it: values by field name, a name of
// nullptr (a field the version lacks) writes nothing, and every value computed
// in double precision goes in as the file's 32-bit float. A refused write is a
// fault of the export itself (a wrong name or index) and raises VtError.

#include "Dorvex/IACFFile.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace xplane_export {

class AcfWriter {
public:
    using Indexes = dorvex::IACFFile::Indexes;

    explicit AcfWriter(dorvex::IACFFile& acf) : m_acf(acf) {}

    dorvex::IACFFile& file() { return m_acf; }

    void put(const char* name, Indexes idx, double value);
    void put(const char* name, double value) { put(name, {}, value); }
    void putLong(const char* name, Indexes idx, std::int32_t value);
    void putLong(const char* name, std::int32_t value) { putLong(name, {}, value); }
    void putText(const char* name, Indexes idx, std::string_view value);
    void putText(const char* name, std::string_view value) { putText(name, {}, value); }
    /// The stored value of a float field.
    double get(const char* name, Indexes idx = {});
    std::int32_t getLong(const char* name, Indexes idx);
    /// A read-only constant of the version: part indexes, array sizes, type codes.
    std::int32_t constant(const char* name);

private:
    dorvex::IACFFile& m_acf;
};

}  // namespace xplane_export

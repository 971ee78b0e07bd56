/*
 * Passes reads and writes by field name to the file object and turns a failed HRESULT into a
 * VtError naming the method and the field. The writers skip a null name; the readers need a real
 * one.
 */
#include "xplane_export/AcfWriter.h"

#include "core/errors/VtError.h"

namespace xplane_export {

namespace {

void check(com::HRESULT hr, std::string_view what, const char* name) {
    if (com::FAILED(hr))
        throw VtError(vtErrInternal, "AcfWriter." + std::string(what),
                      "The aircraft file refused the field " + std::string(name) + ": " + com::resultMessage(hr));
}

}  // namespace

void AcfWriter::put(const char* name, Indexes idx, double value) {
    if (name) check(m_acf.putFloat(name, idx, static_cast<float>(value)), "put", name);
}

void AcfWriter::putLong(const char* name, Indexes idx, std::int32_t value) {
    if (name) check(m_acf.putLong(name, idx, value), "putLong", name);
}

void AcfWriter::putText(const char* name, Indexes idx, std::string_view value) {
    if (name) check(m_acf.putText(name, idx, value), "putText", name);
}

// The value comes back as a 32-bit float widened to double, so after put of 0.1 it does not
// compare equal to the double 0.1. Callers that derive one field from another read it back here to
// match the file.
double AcfWriter::get(const char* name, Indexes idx) {
    float value = 0.0f;
    check(m_acf.getFloat(name, idx, &value), "get", name);
    return value;
}

std::int32_t AcfWriter::getLong(const char* name, Indexes idx) {
    std::int32_t value = 0;
    check(m_acf.getLong(name, idx, &value), "getLong", name);
    return value;
}

std::int32_t AcfWriter::constant(const char* name) {
    std::int32_t value = 0;
    check(m_acf.getConstant(name, &value), "constant", name);
    return value;
}

}  // namespace xplane_export

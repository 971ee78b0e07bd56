/*
 * Reaches fields of a record by name. Typed getters and putters first have the name, type and
 * indexes resolved to a byte offset, then copy at that offset; on a failure code neither the
 * record nor the caller's value is touched. Numbers are copied as stored in memory, while texts
 * are converted between UTF-8 and Windows-1252 on the way.
 */
#include "Dorvex/RecordAccess.h"

#include "core/text/Windows1252.h"

#include <cstring>

namespace dorvex {

namespace {

// The field's element at the indexes, or a failure code: a name that is no
// property, a field of another type, a wrong number of indexes, an index out
// of its dimension, or a field the interface declares without storage.
struct Element {
    com::HRESULT result = com::S_OK;
    std::int32_t offset = 0;
    std::int32_t length = 0;
};

// The order of the checks decides which code a caller gets: a field without storage still reports
// a wrong type or a bad index first, and E_NOTIMPL only for an otherwise valid call.
Element locate(const RecordLayout& layout, std::string_view name, FieldType type, Indexes idx) {
    const FieldDescriptor* field = layout.findField(name);
    if (!field) return {com::DISP_E_UNKNOWNNAME};
    if (field->type != type) return {com::DISP_E_TYPEMISMATCH};
    // Must come before the loop, which reads one entry of `sizes` for each index given.
    if (idx.size() != field->rank) return {com::E_INVALIDARG};
    std::int32_t element = 0;
    int dimension = 0;
    for (const std::int32_t i : idx) {
        const std::int32_t size = field->sizes[dimension++];
        if (i < 0 || i >= size) return {com::E_INVALIDARG};
        // The last index varies fastest. With sizes 3 and 4, indexes {2, 1} give 2, then 2 * 4 + 1
        // = 9, which is 36 bytes into a field of 4-byte elements. Without indexes the element
        // stays 0.
        element = element * size + i;
    }
    if (field->kind == FieldKind::Unimplemented) return {com::E_NOTIMPL};
    return {com::S_OK, field->offset + element * field->elementBytes, field->elementBytes};
}

template <class T>
com::HRESULT getWord(const AcfRecord& record, std::string_view name, FieldType type, Indexes idx, T* rval) {
    if (!rval) return com::E_INVALIDARG;
    const Element e = locate(record.layout(), name, type, idx);
    if (e.result == com::S_OK) std::memcpy(rval, record.bytes() + e.offset, 4);
    return e.result;
}

template <class T>
com::HRESULT putWord(AcfRecord& record, std::string_view name, FieldType type, Indexes idx, T value) {
    const Element e = locate(record.layout(), name, type, idx);
    if (e.result == com::S_OK) std::memcpy(record.bytes() + e.offset, &value, 4);
    return e.result;
}

}  // namespace

// The name is looked up before the null check, so an unknown name with a null `rval` gives
// DISP_E_UNKNOWNNAME, unlike the getters below.
com::HRESULT getConstant(const RecordLayout& layout, std::string_view name, std::int32_t* rval) {
    const ConstantDescriptor* constant = layout.findConstant(name);
    if (!constant) return com::DISP_E_UNKNOWNNAME;
    if (!rval) return com::E_INVALIDARG;
    *rval = constant->value;
    return com::S_OK;
}

com::HRESULT getLong(const AcfRecord& record, std::string_view name, Indexes idx, std::int32_t* rval) {
    return getWord(record, name, FieldType::Long, idx, rval);
}

com::HRESULT putLong(AcfRecord& record, std::string_view name, Indexes idx, std::int32_t value) {
    return putWord(record, name, FieldType::Long, idx, value);
}

com::HRESULT getFloat(const AcfRecord& record, std::string_view name, Indexes idx, float* rval) {
    return getWord(record, name, FieldType::Float, idx, rval);
}

com::HRESULT putFloat(AcfRecord& record, std::string_view name, Indexes idx, float value) {
    return putWord(record, name, FieldType::Float, idx, value);
}

com::HRESULT getText(const AcfRecord& record, std::string_view name, Indexes idx, std::string* rval) {
    if (!rval) return com::E_INVALIDARG;
    const Element e = locate(record.layout(), name, FieldType::Text, idx);
    if (e.result != com::S_OK) return e.result;
    // Copied out: the last byte of a full field stays in the record untouched.
    const auto* text = reinterpret_cast<const char*>(record.bytes() + e.offset);
    *rval = fromWindows1252(std::string_view(text, ::strnlen(text, static_cast<std::size_t>(e.length - 1))));
    return com::S_OK;
}

com::HRESULT putText(AcfRecord& record, std::string_view name, Indexes idx, std::string_view value) {
    const Element e = locate(record.layout(), name, FieldType::Text, idx);
    if (e.result != com::S_OK) return e.result;
    auto* field = reinterpret_cast<char*>(record.bytes() + e.offset);
    // The bytes after the first stay in the record and go into the file with it, though the field
    // now reads back as empty.
    if (value.empty()) {
        field[0] = '\0';
        return com::S_OK;
    }
    const std::string bytes = toWindows1252(value);
    const auto length = static_cast<std::size_t>(e.length);
    // Stops at a zero byte inside the text or at the field's length. In an 8-byte field, 3 bytes
    // are kept and 5 zeros follow; of 10 bytes 8 are copied, and the closing zero then replaces
    // the eighth, leaving 7.
    const std::size_t kept = ::strnlen(bytes.c_str(), length);
    std::memcpy(field, bytes.data(), kept);
    std::memset(field + kept, 0, length - kept);
    field[length - 1] = '\0';
    return com::S_OK;
}

}  // namespace dorvex

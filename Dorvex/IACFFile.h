#pragma once
// What clients of Dorvex see of a file object: one aircraft record of its
// version, read from and written to an .acf file, and every field and constant
// of the record reached by its name. A field's indexes come in the order of its
// dimensions, counted from 0 ({} for a single value).
//
// Results: S_OK; E_INVALIDARG for a null out pointer, a wrong count of indexes
// or an index outside its dimension (nothing changes); DISP_E_UNKNOWNNAME for a
// name the version lacks; DISP_E_TYPEMISMATCH for a field of another type;
// E_NOTIMPL for the few properties declared without storage. Paths are the
// file system's own (UTF-8) text. A file that cannot be opened or written leaves the
// system's reason as the thread's error info (com/ErrorInfo.h).

#include "com/ResultCodes.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#define DORVEX_INTERFACE __attribute__((visibility("default")))

namespace dorvex {

class DORVEX_INTERFACE IACFFile {
public:
    using Indexes = std::initializer_list<std::int32_t>;

    virtual ~IACFFile() = default;

    /// Sets every byte of the record to zero.
    virtual com::HRESULT initialize() = 0;
    /// E_INVALIDARG when the file can't be opened, E_FAIL for another version,
    /// no .acf head or a later version's whole record behind the head (the reason
    /// left as error info), E_UNEXPECTED when the record is cut short; on failure
    /// the record keeps what it held.
    virtual com::HRESULT readFile(const std::string& fullpath) = 0;
    /// E_INVALIDARG when the file can't be created, E_FAIL when writing fails
    /// (a file already there then keeps its old content).
    virtual com::HRESULT writeFile(const std::string& fullpath) = 0;
    /// Takes the instrument-panel fields from a file of the same version; as readFile.
    virtual com::HRESULT copyPanel(const std::string& fullpath) = 0;
    /// Every value of the record as a line of text; E_INVALIDARG when the file
    /// can't be created, E_FAIL when writing fails.
    virtual com::HRESULT dumpText(const std::string& fullpath) = 0;

    virtual com::HRESULT getConstant(std::string_view name, std::int32_t* rval) = 0;
    virtual com::HRESULT getLong(std::string_view name, Indexes idx, std::int32_t* rval) = 0;
    virtual com::HRESULT putLong(std::string_view name, Indexes idx, std::int32_t value) = 0;
    virtual com::HRESULT getFloat(std::string_view name, Indexes idx, float* rval) = 0;
    virtual com::HRESULT putFloat(std::string_view name, Indexes idx, float value) = 0;
    virtual com::HRESULT getText(std::string_view name, Indexes idx, std::string* rval) = 0;
    virtual com::HRESULT putText(std::string_view name, Indexes idx, std::string_view value) = 0;
};

/// Version 5: written little-endian with version word 532.
class DORVEX_INTERFACE IACFFile_v5 : public IACFFile {};
/// Version 6: written big-endian with version word 600.
class DORVEX_INTERFACE IACFFile_v6 : public IACFFile {};
/// Version 7: written big-endian with version word 700.
class DORVEX_INTERFACE IACFFile_v7 : public IACFFile {};

class DORVEX_INTERFACE IACFReader {
public:
    virtual ~IACFReader() = default;
    /// The version word of the file (532, 600, 700, ... unchecked); E_FAIL when
    /// the file can't be opened or has no .acf head, E_INVALIDARG for a null `version`.
    virtual com::HRESULT readFileVersion(const std::string& fullpath, std::int32_t* version) = 0;
};

}  // namespace dorvex

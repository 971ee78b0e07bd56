#pragma once
// The file objects of the three versions and the version probe. Each file
// object owns one record, allocated with it and all zero until read or set.

#include "Dorvex/AcfRecord.h"
#include "Dorvex/IACFFile.h"

#include "com/Object.h"

namespace dorvex {

/// The shared workings; `flag` is the byte order the version writes.
template <class Record, class Interface, char flag>
class ACFFile : public com::Object, public Interface {
public:
    com::HRESULT initialize() override;
    com::HRESULT readFile(const std::string& fullpath) override;
    com::HRESULT writeFile(const std::string& fullpath) override;
    com::HRESULT copyPanel(const std::string& fullpath) override;
    com::HRESULT dumpText(const std::string& fullpath) override;

    com::HRESULT getConstant(std::string_view name, std::int32_t* rval) override;
    com::HRESULT getLong(std::string_view name, IACFFile::Indexes idx, std::int32_t* rval) override;
    com::HRESULT putLong(std::string_view name, IACFFile::Indexes idx, std::int32_t value) override;
    com::HRESULT getFloat(std::string_view name, IACFFile::Indexes idx, float* rval) override;
    com::HRESULT putFloat(std::string_view name, IACFFile::Indexes idx, float value) override;
    com::HRESULT getText(std::string_view name, IACFFile::Indexes idx, std::string* rval) override;
    com::HRESULT putText(std::string_view name, IACFFile::Indexes idx, std::string_view value) override;

private:
    Record m_record;
};

using ACFFile_v5 = ACFFile<ACFRecord_v5, IACFFile_v5, 'i'>;
using ACFFile_v6 = ACFFile<ACFRecord_v6, IACFFile_v6, 'a'>;
using ACFFile_v7 = ACFFile<ACFRecord_v7, IACFFile_v7, 'a'>;

class ACFReader : public com::Object, public IACFReader {
public:
    com::HRESULT readFileVersion(const std::string& fullpath, std::int32_t* version) override;
};

/// The result of readFile and copyPanel for a record read's result code.
com::HRESULT readResult(int code);
/// The result of writeFile for a record write's result code.
com::HRESULT writeResult(int code);

}  // namespace dorvex

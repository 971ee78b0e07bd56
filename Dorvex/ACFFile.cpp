/*
 * Turns record operations into the result codes clients see. A file object passes reads, writes
 * and property calls to its one record, which stays in memory between calls, so readFile or
 * putLong changes what a later writeFile stores. Allocation failures caught here come back as
 * E_OUTOFMEMORY instead of crossing the interface as exceptions. The version probe holds no record
 * and decodes just the first five bytes of a file.
 */
#include "Dorvex/ACFFile.h"

#include "Dorvex/FileHead.h"
#include "Dorvex/RecordAccess.h"
#include "Dorvex/TextDump.h"

#include "com/ErrorInfo.h"
#include "files/AtomicWrite.h"

#include <cstring>
#include <new>
#include <unistd.h>

namespace dorvex {

// A record cut short (kReadShortRecord) has no case of its own and reaches clients as E_UNEXPECTED
// through the default, so a new read code lands there too until it gets a case.
com::HRESULT readResult(int code) {
    switch (code) {
    case kReadOk: return com::S_OK;
    case kReadNotOpened: return com::E_INVALIDARG;
    case kReadNoFlag:
    case kReadUnknownFlag:
    case kReadNoVersion:
    case kReadWrongVersion:
    case kReadWrongLayout: return com::E_FAIL;
    default: return com::E_UNEXPECTED;
    }
}

com::HRESULT writeResult(int code) {
    switch (code) {
    case kWriteOk: return com::S_OK;
    case kWriteNotCreated: return com::E_INVALIDARG;
    case kWriteShortRecord: return com::E_FAIL;
    default: return com::E_UNEXPECTED;
    }
}

template <class Record, class Interface, char flag>
com::HRESULT ACFFile<Record, Interface, flag>::initialize() {
    m_record.clear();
    return com::S_OK;
}

template <class Record, class Interface, char flag>
com::HRESULT ACFFile<Record, Interface, flag>::readFile(const std::string& fullpath) {
    // The read allocates a second buffer and swaps it in as its last step, so running out of
    // memory leaves the record as it was.
    try {
        return readResult(m_record.read(fullpath));
    } catch (const std::bad_alloc&) {
        return com::E_OUTOFMEMORY;
    }
}

template <class Record, class Interface, char flag>
com::HRESULT ACFFile<Record, Interface, flag>::writeFile(const std::string& fullpath) {
    return writeResult(m_record.write(fullpath, flag));
}

template <class Record, class Interface, char flag>
com::HRESULT ACFFile<Record, Interface, flag>::copyPanel(const std::string& fullpath) {
    try {
        // The other file is read whole into a second record of the same type. That applies the
        // same version checks and gives both records the same offsets and memory byte order, so
        // fields can be copied as raw bytes. A failed read returns before the first field is
        // touched.
        Record panel;
        const int code = panel.read(fullpath);
        if (code != kReadOk) return readResult(code);
        for (const std::uint16_t index : m_record.layout().panelFields) {
            const FieldDescriptor& field = m_record.layout().fields[index];
            const auto bytes = static_cast<std::size_t>(field.elementCount() * field.elementBytes);
            std::memcpy(m_record.bytes() + field.offset, panel.bytes() + field.offset, bytes);
        }
        return com::S_OK;
    } catch (const std::bad_alloc&) {
        return com::E_OUTOFMEMORY;
    }
}

template <class Record, class Interface, char flag>
com::HRESULT ACFFile<Record, Interface, flag>::dumpText(const std::string& fullpath) {
    if (fullpath.empty()) return com::E_INVALIDARG;
    try {
        const std::error_code failure = files::writeFileAtomically(fullpath, {dumpRecord(m_record)});
        // Set on success as well, with an empty text, so the reason always belongs to this call.
        com::setErrorInfo(failure ? failure.message() : std::string());
        if (!failure) return com::S_OK;
        return isNotCreated(failure) ? com::E_INVALIDARG : com::E_FAIL;
    } catch (const std::bad_alloc&) {
        return com::E_OUTOFMEMORY;
    }
}

template <class Record, class Interface, char flag>
com::HRESULT ACFFile<Record, Interface, flag>::getConstant(std::string_view name, std::int32_t* rval) {
    // The qualifier is needed: the member of the same name hides the namespace function here. The
    // same holds for the accessors below.
    return dorvex::getConstant(m_record.layout(), name, rval);
}

template <class Record, class Interface, char flag>
com::HRESULT ACFFile<Record, Interface, flag>::getLong(std::string_view name, IACFFile::Indexes idx,
                                                       std::int32_t* rval) {
    return dorvex::getLong(m_record, name, idx, rval);
}

template <class Record, class Interface, char flag>
com::HRESULT ACFFile<Record, Interface, flag>::putLong(std::string_view name, IACFFile::Indexes idx,
                                                       std::int32_t value) {
    return dorvex::putLong(m_record, name, idx, value);
}

template <class Record, class Interface, char flag>
com::HRESULT ACFFile<Record, Interface, flag>::getFloat(std::string_view name, IACFFile::Indexes idx, float* rval) {
    return dorvex::getFloat(m_record, name, idx, rval);
}

template <class Record, class Interface, char flag>
com::HRESULT ACFFile<Record, Interface, flag>::putFloat(std::string_view name, IACFFile::Indexes idx, float value) {
    return dorvex::putFloat(m_record, name, idx, value);
}

template <class Record, class Interface, char flag>
com::HRESULT ACFFile<Record, Interface, flag>::getText(std::string_view name, IACFFile::Indexes idx,
                                                       std::string* rval) {
    try {
        return dorvex::getText(m_record, name, idx, rval);
    } catch (const std::bad_alloc&) {
        return com::E_OUTOFMEMORY;
    }
}

template <class Record, class Interface, char flag>
com::HRESULT ACFFile<Record, Interface, flag>::putText(std::string_view name, IACFFile::Indexes idx,
                                                       std::string_view value) {
    // The conversion to Windows-1252 may allocate, but it runs before the field is changed, so
    // E_OUTOFMEMORY means the old text is still there.
    try {
        return dorvex::putText(m_record, name, idx, value);
    } catch (const std::bad_alloc&) {
        return com::E_OUTOFMEMORY;
    }
}

// The member templates are defined in this file, so other files can link only to the versions
// instantiated here. The arguments must match the aliases in the header; another version needs a
// line in both places.
template class ACFFile<ACFRecord_v5, IACFFile_v5, 'i'>;
template class ACFFile<ACFRecord_v6, IACFFile_v6, 'a'>;
template class ACFFile<ACFRecord_v7, IACFFile_v7, 'a'>;

com::HRESULT ACFReader::readFileVersion(const std::string& fullpath, std::int32_t* version) {
    if (!version) return com::E_INVALIDARG;
    const int fd = openRegularFile(fullpath);
    if (fd < 0) return com::E_FAIL;
    std::uint8_t head[5];
    const std::size_t got = readUpTo(fd, head, sizeof head);
    ::close(fd);
    // The first byte is looked at only once it has arrived, and the word only when all five bytes
    // have. On failure `version` is not written.
    if (got < 1 || !isFlag(head[0]) || got < 5) return com::E_FAIL;
    // For example, 600 in an 'a' file is stored as 00 00 02 58 and becomes 58 02 00 00, the memory
    // order.
    if (head[0] == 'a') swapWordBytes(head + 1, 4);
    std::memcpy(version, head + 1, 4);
    return com::S_OK;
}

}  // namespace dorvex

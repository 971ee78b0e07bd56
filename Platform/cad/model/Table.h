#pragma once
// An ordered table of named records (layers, text styles, dimension styles, views).
// Names match without regard to letter case, as drawing files treat them.

#include "cad/CadInterface.h"
#include "cad/model/Handle.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

CAD_INTERFACE_BEGIN

namespace cad {

class Document;

bool sameName(std::string_view a, std::string_view b);

template <class T>
class Table {
public:
    /// fixedName: the record every drawing keeps ("0" of the layers), or nullptr.
    Table(Document* doc, const char* kind, const char* fixedName) : m_doc(doc), m_kind(kind), m_fixedName(fixedName) {}

    const std::vector<T>& items() const { return m_items; }
    int count() const { return static_cast<int>(m_items.size()); }
    const T* find(std::string_view name) const;     ///< nullptr when there is none
    const T& at(std::string_view name) const;       ///< throws when there is none
    /// Adds a record by name; when the name exists, answers the existing record.
    const T& add(const std::string& name);
    /// Adds a record by name with every setting of source but its name and handle; when the
    /// name exists, that record takes the settings. Source is a copy: it may be of this table.
    const T& addCopy(const std::string& name, T source);
    /// The record to change, recorded for undo first; throws when there is none.
    T& change(std::string_view name);
    void remove(std::string_view name);             ///< nothing when there is none
    /// Removes every record picked, but never the fixed one, as one change: one step of
    /// undo however many go. Answers how many went.
    int removeIf(const std::function<bool(const T&)>& picked);
    const char* kind() const { return m_kind; }

private:
    friend class Document;
    void record();
    Document* m_doc;
    const char* m_kind;
    const char* m_fixedName;
    std::vector<T> m_items;
};

}  // namespace cad

CAD_INTERFACE_END

#include "cad/model/Table.h"

#include "cad/model/CadError.h"
#include "cad/model/Document.h"
#include "cad/model/UndoRecord.h"

#include <algorithm>
#include <cctype>
#include <type_traits>

namespace cad {

bool sameName(std::string_view a, std::string_view b) {
    // Most names are asked for as they are stored: the bytes alone answer.
    return a.size() == b.size() && (a == b || std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           }));
}

std::size_t NameHash::operator()(std::string_view name) const {
    std::size_t hash = 14695981039346656037ull;   // FNV-1a over the letters in one case
    for (const char c : name) {
        hash ^= static_cast<std::size_t>(std::toupper(static_cast<unsigned char>(c)));
        hash *= 1099511628211ull;
    }
    return hash;
}

/// What a layer holds (its colour, line type, whether it shows) moves no entity: the caches of
/// where entities draw keep, and what is shown is looked up as it is drawn.
template <class T>
constexpr bool layersOnly = std::is_same_v<T, Layer>;

/// The table's records before a change: undo and redo swap them back and re-index.
template <class T>
struct Table<T>::Swap final : UndoRecord {
    Table* table;
    std::vector<T> before;
    Swap(Table* t, std::vector<T> b) : table(t), before(std::move(b)) {}
    void toggle(Document&) override {
        std::swap(table->m_items, before);
        table->reindex();
    }
    bool shapeless() const override { return layersOnly<T>; }
    bool keepsNames() const override {
        return std::ranges::equal(before, table->m_items, [](const T& a, const T& b) { return a.name == b.name; });
    }
    const void* changedState() const override { return table; }
    bool stateAsBefore() const override { return before == table->m_items; }
};

template <class T>
const std::size_t* Table<T>::position(std::string_view name) const {
    const auto it = m_positions.find(name);
    return it == m_positions.end() ? nullptr : &it->second;
}

template <class T>
void Table<T>::reindex() {
    m_positions.clear();
    // The first of two records whose names match is the one a lookup finds.
    for (std::size_t i = 0; i < m_items.size(); ++i) m_positions.try_emplace(m_items[i].name, i);
}

template <class T>
const T* Table<T>::find(std::string_view name) const {
    const std::size_t* at = position(name);
    return at ? &m_items[*at] : nullptr;
}

template <class T>
const T& Table<T>::at(std::string_view name) const {
    if (const T* item = find(name)) return *item;
    throw CadError(std::string("There is no ") + m_kind + " \"" + std::string(name) + "\".");
}

template <class T>
void Table<T>::record() {
    // No step is kept while undo is paused, as when a reader fills a fresh drawing: the
    // table is not copied for each record it adds.
    if (m_doc->m_replaying) {
        ++m_doc->m_untracked;
        return m_doc->noteChange(false, layersOnly<T>);
    }
    m_doc->record(std::make_unique<Swap>(this, m_items));
}

template <class T>
const T& Table<T>::add(const std::string& name) {
    if (const T* existing = find(name)) return *existing;
    if (name.empty()) throw CadError(std::string("A ") + m_kind + " needs a name.");
    record();
    T item;
    item.name = name;
    item.handle = m_doc->newHandle();
    m_items.push_back(std::move(item));
    m_positions.try_emplace(name, m_items.size() - 1);
    return m_items.back();
}

template <class T>
const T& Table<T>::addCopy(const std::string& name, T source) {
    add(name);
    T& record = change(name);
    source.name = record.name;
    source.handle = record.handle;
    record = std::move(source);
    return record;
}

template <class T>
T& Table<T>::change(std::string_view name) {
    const auto index = static_cast<std::size_t>(&at(name) - m_items.data());
    record();
    return m_items[index];
}

template <class T>
void Table<T>::rename(std::string_view name, const std::string& newName) {
    const auto index = static_cast<std::size_t>(&at(name) - m_items.data());
    record();
    m_items[index].name = newName;
    reindex();
}

template <class T>
void Table<T>::remove(std::string_view name) {
    const std::size_t* at = position(name);
    if (!at) return;
    const std::size_t index = *at;
    if (m_fixedName && sameName(m_items[index].name, m_fixedName))
        throw CadError(std::string("The ") + m_kind + " \"" + m_fixedName + "\" cannot be deleted.");
    record();
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    reindex();
}

template <class T>
int Table<T>::removeIf(const std::function<bool(const T&)>& picked) {
    const auto goes = [&](const T& i) { return !(m_fixedName && sameName(i.name, m_fixedName)) && picked(i); };
    const auto count = std::count_if(m_items.begin(), m_items.end(), goes);
    if (count == 0) return 0;
    record();
    std::erase_if(m_items, goes);
    reindex();
    return static_cast<int>(count);
}

template class Table<Layer>;
template class Table<TextStyle>;
template class Table<DimStyle>;
template class Table<NamedView>;

}  // namespace cad

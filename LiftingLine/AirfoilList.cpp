#include "LiftingLine/AirfoilList.h"

#include "LiftingLine/AirfoilData.h"
#include "LiftingLine/TextChunks.h"

#include <new>

namespace murvane {

using com::E_FAIL;
using com::E_INVALIDARG;
using com::E_OUTOFMEMORY;
using com::E_POINTER;
using com::HRESULT;
using com::S_FALSE;
using com::S_OK;

namespace {

constexpr std::size_t kIndexLineChars = 255;

class AirfoilEnumerator final : public IEnumAirfoil {
public:
    explicit AirfoilEnumerator(std::shared_ptr<AirfoilCatalogue> catalogue) : m_catalogue(std::move(catalogue)) {}

    HRESULT Next(std::shared_ptr<IAirfoil>* airfoil) override {
        if (!airfoil) return E_POINTER;
        airfoil->reset();
        if (m_next >= m_catalogue->entries.size()) return S_FALSE;
        AirfoilEntry& entry = m_catalogue->entries[m_next];
        const HRESULT hr = m_catalogue->load(entry);
        if (hr != S_OK) return hr;
        ++m_next;
        *airfoil = entry.airfoil;
        return S_OK;
    }

    HRESULT Reset() override {
        m_next = 0;
        return S_OK;
    }

private:
    std::shared_ptr<AirfoilCatalogue> m_catalogue;
    std::size_t m_next = 0;
};

}  // namespace

HRESULT AirfoilCatalogue::load(AirfoilEntry& entry) const {
    if (entry.airfoil) return S_OK;
    try {
        auto data = std::make_shared<AirfoilData>(entry.name, AirfoilList::joinPath(folder, entry.dataFile),
                                                  AirfoilList::joinPath(folder, entry.blockFile));
        entry.airfoil = std::make_shared<Airfoil>(std::move(data));
    } catch (const std::bad_alloc&) {
        return E_FAIL;
    }
    return S_OK;
}

AirfoilList::AirfoilList() : m_catalogue(std::make_shared<AirfoilCatalogue>()) {}

std::string AirfoilList::joinPath(const std::string& folder, const std::string& name) {
    const std::string file = trimmed(name);
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) return folder + file;
    return folder + "/" + file;
}

HRESULT AirfoilList::initialize(const std::string& path, const std::string& filename) {
    m_catalogue->folder = trimmed(path);
    const auto lines = readChunks(joinPath(m_catalogue->folder, filename), kIndexLineChars);
    if (!lines) return E_FAIL;
    for (const std::string& line : *lines) {
        std::vector<std::string> w = words(line);
        if (w.size() < 3) continue;
        m_catalogue->entries.push_back({std::move(w[0]), std::move(w[1]), std::move(w[2]), nullptr});
    }
    return S_OK;
}

HRESULT AirfoilList::Item(const Variant& index, std::shared_ptr<IAirfoil>* airfoil) {
    if (!airfoil) return E_POINTER;
    airfoil->reset();
    auto& entries = m_catalogue->entries;
    std::int32_t position = 0;
    std::optional<std::string> name;
    if (index.type == Variant::Type::Text && !index.byReference) {
        name = index.text;
    } else if (const auto number = index.toInt32()) {
        position = *number;
    } else {
        name = index.toText();
        if (!name) return E_INVALIDARG;
    }
    if (name) {
        position = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].name == *name) {
                position = static_cast<std::int32_t>(i + 1);
                break;
            }
        }
    }
    if (position < 1 || static_cast<std::size_t>(position) > entries.size()) return E_INVALIDARG;
    AirfoilEntry& entry = entries[static_cast<std::size_t>(position - 1)];
    const HRESULT hr = m_catalogue->load(entry);
    if (hr != S_OK) return hr;
    *airfoil = entry.airfoil;
    return S_OK;
}

HRESULT AirfoilList::Count(std::int32_t* count) {
    if (!count) return E_POINTER;
    *count = static_cast<std::int32_t>(m_catalogue->entries.size());
    return S_OK;
}

HRESULT AirfoilList::_NewEnum(std::shared_ptr<IEnumAirfoil>* ppUnk) {
    if (!ppUnk) return E_POINTER;
    try {
        *ppUnk = std::make_shared<AirfoilEnumerator>(m_catalogue);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

}  // namespace murvane

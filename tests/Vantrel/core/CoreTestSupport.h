#pragma once
// Small helpers shared by the core's tests.

#include "core/ListHelpers.h"

#include <QLocale>

#include <string>
#include <vector>

namespace core_test {

/// Pins the user's locale for one scope and puts the previous one back.
class WithLocale {
public:
    explicit WithLocale(const char* name) : m_previous(QLocale()) { QLocale::setDefault(QLocale(QString(name))); }
    ~WithLocale() { QLocale::setDefault(m_previous); }
    WithLocale(const WithLocale&) = delete;
    WithLocale& operator=(const WithLocale&) = delete;

private:
    QLocale m_previous;
};

/// The texts of a list of names; none for an unset list.
inline std::vector<std::string> texts(const VariantArray& list) {
    std::vector<std::string> out;
    if (list)
        for (const Variant& v : *list) out.push_back(std::get<std::string>(v));
    return out;
}

}  // namespace core_test

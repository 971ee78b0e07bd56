#pragma once
// Pins the user's locale for one scope and puts the previous one back.
// Header only: tests that use it already link QtCore through the code they test.

#include <QLocale>

namespace testing_support {

class WithLocale {
public:
    explicit WithLocale(const char* name) : m_previous(QLocale()) { QLocale::setDefault(QLocale(QString(name))); }
    ~WithLocale() { QLocale::setDefault(m_previous); }
    WithLocale(const WithLocale&) = delete;
    WithLocale& operator=(const WithLocale&) = delete;

private:
    QLocale m_previous;
};

}  // namespace testing_support

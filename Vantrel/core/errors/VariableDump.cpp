/*
 * Builds the text of an error report's variables by appending tagged lines to a string the caller
 * owns. The templates in the header choose a writer by value type and pass the indent down, two
 * blanks more per nesting level. VariableDump gathers one section from these lines, and
 * contextText finally joins the finished sections into the whole report.
 */
#include "core/errors/VariableDump.h"

#include <QLocale>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>

namespace dump_detail {

namespace {

void blanks(std::string& out, int indent) {
    // A negative indent cast to size_t would become a huge count, so it writes nothing instead.
    if (indent > 0) out.append(static_cast<std::size_t>(indent), ' ');
}

// Drops what indexedName adds: a Index="1,2" closes as a. A name without a blank is kept whole, as
// substr accepts npos.
std::string_view closingName(std::string_view name) {
    return name.substr(0, name.find(' '));
}

}  // namespace

void openTag(std::string& out, std::string_view name, int indent) {
    blanks(out, indent);
    out.append("<").append(name).append(">").append(kCrLf);
}

void closeTag(std::string& out, std::string_view name, int indent) {
    blanks(out, indent);
    out.append("</").append(closingName(name)).append(">").append(kCrLf);
}

void plainLine(std::string& out, std::string_view name, std::string_view text, int indent) {
    blanks(out, indent);
    out.append("<").append(name).append(">");
    for (char c : text) {
        // A zero character is spelled out, so it stays visible in the report; every other
        // character, "<" included, goes through unescaped.
        if (c == '\0') out.append("{Null}");
        else out.push_back(c);
    }
    out.append("</").append(closingName(name)).append(">").append(kCrLf);
}

void specialLine(std::string& out, std::string_view name, std::string_view text, int indent) {
    blanks(out, indent);
    out.append("<").append(name).append(">").append(text);
    out.append("</").append(name).append(">").append(kCrLf);
}

// Plain decimal as the user's locale writes it, no thousands separators;
// large and small magnitudes in exponent form (1E+20, 1E-05).
std::string numberText(double value, int significantDigits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*G", significantDigits, value);
    std::string text(buffer);
    const QString point = QLocale().decimalPoint();
    // snprintf follows the C library's locale, so there may be no dot to replace, as in a whole
    // number; the text then stays as it is.
    if (point != QStringLiteral(".")) {
        const std::size_t dot = text.find('.');
        if (dot != std::string::npos) text.replace(dot, 1, point.toStdString());
    }
    return text;
}

std::string typeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter. If it fails, the
    // raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const std::size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

std::string indexedName(std::string_view name, std::span<const int> indexes) {
    std::string text(name);
    text += " Index=\"";
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(indexes[i]);
    }
    text += '"';
    return text;
}

// write() puts this in place of the value's whole line, so a failed value shows neither name nor
// line end.
std::string formatFailure(std::int32_t number) {
    return "{Error " + std::to_string(number) + " formatting for output}";
}

}  // namespace dump_detail

VariableDump& VariableDump::external(std::string_view name) {
    m_text.append("<").append(name).append(">{Cannot dump external UDTs}</").append(name).append(">");
    // Counted as in add(), so a section holding only such entries does not read "{None}".
    ++m_count;
    return *this;
}

// Sections go in unchanged and bring their own line ends; "{None}" has none, so its closing tag
// follows on the same line.
std::string contextText(std::string_view localText, std::string_view moduleText,
                        std::string_view globalText, std::string_view parameterText) {
    std::string text;
    auto line = [&text](std::string_view tag) { text.append(tag).append(kCrLf); };
    line("<Variables>");
    line("<LocalVariables>");
    text.append(localText);
    line("</LocalVariables>");
    line("<ModuleVariables>");
    text.append(moduleText);
    line("</ModuleVariables>");
    line("<GlobalVariables>");
    text.append(globalText);
    line("</GlobalVariables>");
    line("</Variables>");
    line("<Parameters>");
    text.append(parameterText);
    text.append("</Parameters>");
    return text;
}

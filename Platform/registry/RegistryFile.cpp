#include "registry/RegistryFile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace registry {

namespace {

constexpr std::string_view kHeader = "VantrelRegistry 1";

std::string escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out;
}

// Reads a quoted, escaped string starting at text[pos] == '"'; advances pos past it.
std::optional<std::string> readQuoted(std::string_view text, std::size_t& pos) {
    if (pos >= text.size() || text[pos] != '"') return std::nullopt;
    std::string out;
    for (++pos; pos < text.size(); ++pos) {
        char c = text[pos];
        if (c == '"') { ++pos; return out; }
        if (c == '\\') {
            if (++pos >= text.size()) return std::nullopt;
            switch (text[pos]) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            default: out += text[pos];
            }
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

// "@=s:"text"" or ""name"=d:42"
std::optional<Value> parseValueLine(std::string_view line) {
    Value value;
    std::size_t pos = 0;
    if (line.starts_with('@')) {
        pos = 1;
    } else {
        auto name = readQuoted(line, pos);
        if (!name) return std::nullopt;
        value.name = *name;
    }
    if (line.substr(pos, 3) == "=s:") {
        pos += 3;
        auto text = readQuoted(line, pos);
        if (!text) return std::nullopt;
        value.kind = Value::Kind::Text;
        value.text = *text;
        return value;
    }
    if (line.substr(pos, 3) == "=d:") {
        pos += 3;
        std::uint32_t number = 0;
        auto digits = line.substr(pos);
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        value.kind = Value::Kind::DWord;
        value.dword = number;
        return value;
    }
    return std::nullopt;
}

void formatNode(const KeyNode& node, const std::string& path, std::string& out) {
    if (!path.empty() && (!node.values.empty() || node.subkeys.empty())) {
        out += '[' + path + "]\n";
        for (const auto& [folded, value] : node.values) {
            out += value.name.empty() ? std::string("@") : '"' + escape(value.name) + '"';
            if (value.kind == Value::Kind::Text)
                out += "=s:\"" + escape(value.text) + "\"\n";
            else
                out += "=d:" + std::to_string(value.dword) + '\n';
        }
    }
    for (const auto& [folded, child] : node.subkeys)
        formatNode(child, path.empty() ? child.name : path + '\\' + child.name, out);
}

}  // namespace

std::string foldCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

KeyNode& findOrCreate(KeyNode& root, const std::vector<std::string>& names) {
    KeyNode* node = &root;
    for (const std::string& name : names) {
        KeyNode& child = node->subkeys[foldCase(name)];
        if (child.name.empty()) child.name = name;
        node = &child;
    }
    return *node;
}

std::vector<std::string> splitKeyPath(std::string_view path) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) names.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

std::string formatTree(const KeyNode& root) {
    std::string out(kHeader);
    out += '\n';
    formatNode(root, "", out);
    return out;
}

KeyNode parseTree(std::string_view text) {
    KeyNode root;
    KeyNode* current = nullptr;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line == kHeader) continue;
        if (line.front() == '[' && line.back() == ']') {
            auto names = splitKeyPath(line.substr(1, line.size() - 2));
            current = names.empty() ? nullptr : &findOrCreate(root, names);
            continue;
        }
        if (!current) continue;
        if (auto value = parseValueLine(line)) current->values[foldCase(value->name)] = std::move(*value);
    }
    return root;
}

KeyNode loadTree(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return parseTree(buffer.str());
}

bool saveTree(const KeyNode& root, const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return false;
    std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);

    const std::string text = formatTree(root);
    const std::string temp = file.string() + ".tmp." + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    bool ok = written == text.size() && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(temp.c_str(), file.c_str()) == 0) return true;
    std::remove(temp.c_str());
    return false;
}

}  // namespace registry

#include "registry/Registry.h"
#include "registry/RegistryFile.h"

#include <cstdlib>

namespace registry {

namespace {

// KeyNode or const KeyNode.
template <class Node>
Node* find(Node& root, const std::vector<std::string>& names) {
    Node* node = &root;
    for (const std::string& name : names) {
        auto it = node->subkeys.find(foldCase(name));
        if (it == node->subkeys.end()) return nullptr;
        node = &it->second;
    }
    return node;
}

bool writeValue(Root root, std::string_view path, Value value) {
    const auto names = splitKeyPath(path);
    if (names.empty()) return false;
    KeyNode tree = loadTree(storeFile(root));
    KeyNode& key = findOrCreate(tree, names);
    key.values[foldCase(value.name)] = std::move(value);
    return saveTree(tree, storeFile(root));
}

}  // namespace

std::filesystem::path storeFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config) return std::filesystem::path(config) / "vantrel";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".config" / "vantrel";
}

std::filesystem::path storeFile(Root root) {
    switch (root) {
    case Root::ClassesRoot: return storeFolder() / "classes-root.reg";
    case Root::CurrentUser: return storeFolder() / "current-user.reg";
    case Root::LocalMachine: break;
    }
    return storeFolder() / "local-machine.reg";
}

bool createKey(Root root, std::string_view path) {
    const auto names = splitKeyPath(path);
    if (names.empty()) return false;
    KeyNode tree = loadTree(storeFile(root));
    if (find(tree, names)) return true;
    findOrCreate(tree, names);
    return saveTree(tree, storeFile(root));
}

bool keyExists(Root root, std::string_view path) {
    const auto names = splitKeyPath(path);
    if (names.empty()) return false;
    const KeyNode tree = loadTree(storeFile(root));
    return find(tree, names) != nullptr;
}

bool deleteKey(Root root, std::string_view path) {
    auto names = splitKeyPath(path);
    if (names.empty()) return false;
    KeyNode tree = loadTree(storeFile(root));
    const std::string last = foldCase(names.back());
    names.pop_back();
    KeyNode* parent = find(tree, names);
    if (!parent || parent->subkeys.erase(last) == 0) return false;
    return saveTree(tree, storeFile(root));
}

std::vector<std::string> subKeyNames(Root root, std::string_view path) {
    std::vector<std::string> names;
    KeyNode tree = loadTree(storeFile(root));
    if (const KeyNode* key = find(tree, splitKeyPath(path)))
        for (const auto& [folded, child] : key->subkeys) names.push_back(child.name);
    return names;
}

std::optional<Value> readValue(Root root, std::string_view path, std::string_view name) {
    const auto names = splitKeyPath(path);
    if (names.empty()) return std::nullopt;
    KeyNode tree = loadTree(storeFile(root));
    const KeyNode* key = find(tree, names);
    if (!key) return std::nullopt;
    auto it = key->values.find(foldCase(name));
    if (it == key->values.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> readString(Root root, std::string_view path, std::string_view name) {
    auto value = readValue(root, path, name);
    if (!value || value->kind != Value::Kind::Text) return std::nullopt;
    return value->text;
}

std::optional<std::uint32_t> readDWord(Root root, std::string_view path, std::string_view name) {
    auto value = readValue(root, path, name);
    if (!value || value->kind != Value::Kind::DWord) return std::nullopt;
    return value->dword;
}

std::vector<Value> values(Root root, std::string_view path) {
    std::vector<Value> out;
    KeyNode tree = loadTree(storeFile(root));
    if (const KeyNode* key = find(tree, splitKeyPath(path)))
        for (const auto& [folded, value] : key->values) out.push_back(value);
    return out;
}

bool writeString(Root root, std::string_view path, std::string_view name, std::string_view text) {
    Value value;
    value.name = std::string(name);
    value.kind = Value::Kind::Text;
    value.text = std::string(text);
    return writeValue(root, path, std::move(value));
}

bool writeDWord(Root root, std::string_view path, std::string_view name, std::uint32_t number) {
    Value value;
    value.name = std::string(name);
    value.kind = Value::Kind::DWord;
    value.dword = number;
    return writeValue(root, path, std::move(value));
}

bool deleteValue(Root root, std::string_view path, std::string_view name) {
    const auto names = splitKeyPath(path);
    if (names.empty()) return false;
    KeyNode tree = loadTree(storeFile(root));
    KeyNode* key = find(tree, names);
    if (!key || key->values.erase(foldCase(name)) == 0) return false;
    return saveTree(tree, storeFile(root));
}

}  // namespace registry

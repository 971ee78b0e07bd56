#include "registry/Registry.h"
#include "registry/RegistryFile.h"
#include "registry/RegistryStore.h"

#include <cstdlib>

namespace keystore {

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
    return changeStore(root, [names, value = std::move(value)](KeyNode& tree) {
        findOrCreate(tree, names).values[foldCase(value.name)] = value;
        return true;
    });
}

/// The key's node as the store holds it now, given to read; nothing when the key is missing.
template <class Read>
void readKey(Root root, std::string_view path, Read read) {
    const auto names = splitKeyPath(path);
    readStore(root, [&](const KeyNode& tree) {
        if (const KeyNode* key = find(tree, names)) read(*key);
    });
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
    bool exists = false;
    readKey(root, path, [&](const KeyNode&) { exists = true; });
    return exists || changeStore(root, [names](KeyNode& tree) {
               findOrCreate(tree, names);
               return true;
           });
}

bool keyExists(Root root, std::string_view path) {
    if (splitKeyPath(path).empty()) return false;
    bool exists = false;
    readKey(root, path, [&](const KeyNode&) { exists = true; });
    return exists;
}

bool deleteKey(Root root, std::string_view path) {
    auto names = splitKeyPath(path);
    if (names.empty()) return false;
    const std::string last = foldCase(names.back());
    names.pop_back();
    return changeStore(root, [names, last](KeyNode& tree) {
        KeyNode* parent = find(tree, names);
        return parent && parent->subkeys.erase(last) != 0;
    });
}

std::vector<std::string> subKeyNames(Root root, std::string_view path) {
    std::vector<std::string> names;
    readKey(root, path, [&](const KeyNode& key) {
        for (const auto& [folded, child] : key.subkeys) names.push_back(child.name);
    });
    return names;
}

std::optional<Value> readValue(Root root, std::string_view path, std::string_view name) {
    if (splitKeyPath(path).empty()) return std::nullopt;
    std::optional<Value> value;
    readKey(root, path, [&](const KeyNode& key) {
        auto it = key.values.find(foldCase(name));
        if (it != key.values.end()) value = it->second;
    });
    return value;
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
    readKey(root, path, [&](const KeyNode& key) {
        for (const auto& [folded, value] : key.values) out.push_back(value);
    });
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
    return changeStore(root, [names, folded = foldCase(name)](KeyNode& tree) {
        KeyNode* key = find(tree, names);
        return key && key->values.erase(folded) != 0;
    });
}

}  // namespace keystore

#include "LiftingLine/TextChunks.h"

#include "files/RegularFile.h"


namespace murvane {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::vector<std::string> splitChunks(std::string_view text, std::size_t maxChars) {
    std::vector<std::string> chunks;
    std::string chunk;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            chunk += '\n';
        } else {
            chunk += c;
        }
        if (chunk.back() == '\n' || chunk.size() == maxChars) chunks.push_back(std::move(chunk)), chunk.clear();
    }
    if (!chunk.empty()) chunks.push_back(std::move(chunk));
    return chunks;
}

std::optional<std::vector<std::string>> readChunks(const std::string& path, std::size_t maxChars) {
    std::string text;
    if (files::readRegularFile(path, text)) return std::nullopt;
    return splitChunks(text, maxChars);
}

std::string trimmed(std::string_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> result;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i])) ++i;
        if (i > start) result.emplace_back(text.substr(start, i - start));
    }
    return result;
}

}  // namespace murvane

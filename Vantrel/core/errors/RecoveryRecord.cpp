#include "core/errors/RecoveryRecord.h"

#include "registry/SettingsStore.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Each value is named by the copy's path, so that two programs ending at once (a logout)
// never write over each other's entry; its text is "<design time>|<design file>".
constexpr std::string_view kApp = "Vantrel";
constexpr std::string_view kSection = "Recovery Copy Files";
// Where earlier versions noted copies, by the bare path: copies whose names differ only in
// case replaced each other's note there. Still read, never written.
constexpr std::string_view kEarlierSection = "Recovery Copies";

struct Note {
    std::string copy;
    std::string text;
};

std::vector<Note> notes() {
    std::vector<Note> all;
    for (const auto& [key, text] : keystore::getAllSettings(kApp, kSection))
        all.push_back({keystore::fileOfKey(key), text});
    const std::size_t current = all.size();
    for (const auto& [copy, text] : keystore::getAllSettings(kApp, kEarlierSection)) {
        const auto noted = [&copy](const Note& n) { return n.copy == copy; };
        if (std::none_of(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(current), noted))
            all.push_back({copy, text});
    }
    return all;
}

/// The design file's modification time as a number, "-" when there is no such file.
std::string fileTime(const std::string& file) {
    std::error_code ec;
    const auto time = file.empty() ? fs::file_time_type() : fs::last_write_time(file, ec);
    if (file.empty() || ec) return "-";
    return std::to_string(time.time_since_epoch().count());
}

/// Whether a note's stamp reads as a time fileTime writes: "-" or a whole number.
bool readableStamp(std::string_view stamp) {
    if (stamp == "-") return true;
    if (!stamp.empty() && stamp.front() == '-') stamp.remove_prefix(1);
    return !stamp.empty() && stamp.size() <= 20 &&
           std::all_of(stamp.begin(), stamp.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// Whether the design was written again after its copy: a later state of the work, so the copy
/// is an older one. Read from the note's stamp; where that is damaged, from the files' own times.
bool writtenSince(const std::string& stamp, const std::string& design, fs::file_time_type copyWritten) {
    if (readableStamp(stamp)) return stamp != fileTime(design);
    std::error_code ec;
    const auto designWritten = design.empty() ? fs::file_time_type() : fs::last_write_time(design, ec);
    return !design.empty() && !ec && designWritten > copyWritten;
}

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    const fs::path fullA = fs::absolute(a, ec).lexically_normal();
    const fs::path fullB = fs::absolute(b, ec).lexically_normal();
    return !ec && fullA == fullB;
}

}  // namespace

void rememberRecoveryCopy(const std::string& copy, const std::string& designFile) {
    keystore::saveSetting(kApp, kSection, keystore::fileKey(copy), fileTime(designFile) + "|" + designFile);
}

std::vector<RecoveryCopy> rememberedRecoveryCopies(const std::string& designFile) {
    struct Found {
        RecoveryCopy entry;
        fs::file_time_type written;
    };
    std::vector<Found> found;
    for (const Note& note : notes()) {
        const std::string& copy = note.copy;
        const std::string& text = note.text;
        // "<stamp>|<design>"; a note damaged past its bar still names its copy, which holds work
        const std::size_t bar = text.find('|');
        const std::string stamp = bar == std::string::npos ? text : text.substr(0, bar);
        const std::string design = bar == std::string::npos ? std::string() : text.substr(bar + 1);
        std::error_code ec;
        const fs::file_time_type written = fs::last_write_time(copy, ec);
        // Gone, or the design written again since: nothing left to offer.
        if (ec || !fs::is_regular_file(copy, ec) || writtenSince(stamp, design, written)) {
            forgetRecoveryCopy(copy);
            continue;
        }
        if (designFile.empty() || (!design.empty() && sameFile(design, designFile)))
            found.push_back({{copy, design}, written});
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.written > b.written; });
    std::vector<RecoveryCopy> copies;
    for (Found& f : found) copies.push_back(std::move(f.entry));
    return copies;
}

void forgetRecoveryCopy(const std::string& copy) {
    keystore::deleteSetting(kApp, kSection, keystore::fileKey(copy));
    // The store would take another case's note for this one: only the copy's own goes.
    for (const auto& [noted, text] : keystore::getAllSettings(kApp, kEarlierSection))
        if (noted == copy) keystore::deleteSetting(kApp, kEarlierSection, copy);
}

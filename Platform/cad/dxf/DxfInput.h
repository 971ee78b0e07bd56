#pragma once
// The DXF reader's input: the file's groups in the order they come, read a piece at a
// time with read(2), so that a drawing of any size passes through one small buffer.
// Internal to the library.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace files {
class RegularFileReader;
}

namespace cad::dxf {

/// One group: its code, its value, and the line of its code (counted from 1). The value
/// lives in the input's buffer while the group is in the reader's window.
struct Tag {
    const char* text;
    std::uint32_t size;
    int code;
    int line;
    std::string_view value() const { return {text, size}; }
};

[[noreturn]] void damaged(int line, const std::string& what);
std::string damageText(int line, const std::string& what);
/// The value without the spaces around it.
inline std::string_view trimmed(std::string_view v) {
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return v;
}

/// Splits text into groups. A line ends at LF, CR LF or a lone CR. The bytes of the groups
/// in the window (the ones the reader still needs) stay put or move with their groups;
/// those before the window are dropped.
class TagInput {
public:
    /// Groups of text held in memory by the caller.
    explicit TagInput(std::string_view text);
    /// Groups of an opened file; a failed read throws CadError with the reason.
    explicit TagInput(files::RegularFileReader& file);
    ~TagInput();
    TagInput(const TagInput&) = delete;
    TagInput& operator=(const TagInput&) = delete;

    /// Whether the text starts with prefix; asked before any group is read.
    bool startsWith(std::string_view prefix);
    /// Appends the next group to window; false at the end of the text. A line that is no
    /// group code, or a code without its value, throws CadError naming the line.
    bool next(std::vector<Tag>& window);

    // For a reader that splits part of the text itself: it takes the bytes not split yet,
    // reads on from the file, and gives back what it leaves to this input.
    /// The lines before the next group.
    int line() const { return m_line; }
    /// Where the next group starts in a text held in memory.
    std::size_t offset() const { return m_pos; }
    /// The bytes read and not yet split into groups, taken out of the input; they stay
    /// where they are until it reads again or is given bytes back.
    std::string_view takeRest();
    /// Up to size bytes more, read on after everything taken; 0 at the end of the text.
    std::size_t readOn(char* into, std::size_t size);
    /// Bytes taken and left, split before anything read on; line is the number of lines before them.
    void giveBack(std::string_view bytes, int line);

private:
    /// The usual group, quickly: a code of digits and a value, each line ending in LF or
    /// CR LF, both in the buffer. False leaves anything else to next()'s general way.
    bool plainGroup(std::vector<Tag>& window);
    /// Any group, or the error that there is none: the general way, for what plainGroup leaves.
    [[gnu::noinline]] bool anyGroup(std::vector<Tag>& window);
    bool lineAt(std::size_t from, std::size_t& stop, std::size_t& next);
    /// Makes room and reads on; the window's groups follow their bytes.
    void refill(std::vector<Tag>& window);

    files::RegularFileReader* m_file = nullptr;
    std::unique_ptr<char[]> m_owned;
    std::size_t m_capacity = 0;
    const char* m_data = nullptr;
    std::size_t m_pos = 0, m_end = 0;   // the next line, the end of the bytes read
    bool m_atEnd = false;   // every byte is in the buffer
    int m_line = 0;   // lines before m_pos
    std::size_t m_openLine = 0, m_openScanned = 0;   // a line whose end is not read yet: how far it is known to go
};

}  // namespace cad::dxf

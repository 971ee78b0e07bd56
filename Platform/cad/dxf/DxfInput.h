#pragma once
// The DXF reader's input: the file's groups in the order they come, read a piece at a
// time with read(2), so that a drawing of any size passes through one small buffer.
// Internal to the library.

#include <bit>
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
/// A value as a message quotes it: its first 40 bytes, in quotes, each byte that is no
/// printable ASCII shown as '?' (a binary file's bytes would garble the message).
std::string quotedValue(std::string_view value);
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

    /// The text's first bytes, up to size of them; asked before any group is read.
    std::string_view opening(std::size_t size);
    /// Appends the next group to window; false at the end of the text. A line that is no
    /// group code, or a code without its value, throws CadError naming the line. Inline, as
    /// a reading thread asks for every group of its piece.
    bool next(std::vector<Tag>& window) { return plainGroup(window) || anyGroup(window); }

    // For a reader that splits part of the text itself: it takes the bytes not split yet,
    // reads on from the file, and gives back what it leaves to this input.
    /// The lines before the next group.
    int line() const { return m_line; }
    /// Where the next group starts in a text held in memory.
    std::size_t offset() const { return m_pos; }
    /// The bytes of the file read so far (the whole text for one held in memory).
    std::uint64_t bytesRead() const { return m_file ? m_bytesRead : m_end; }
    /// The bytes read and not yet split into groups, taken out of the input; they stay
    /// where they are until it reads again or is given bytes back.
    std::string_view takeRest();
    /// Up to size bytes more, read on after everything taken; 0 at the end of the text.
    std::size_t readOn(char* into, std::size_t size);
    /// Bytes taken and left, split before anything read on; line is the number of lines before them.
    void giveBack(std::string_view bytes, int line);

private:
    /// The bytes whose line breaks are found at once.
    static constexpr std::size_t blockBytes = 64;

    /// The usual group, quickly: a code of digits between spaces and a value, both lines
    /// ending in the block of line breaks known. False leaves anything else to next()'s
    /// general way.
    bool plainGroup(std::vector<Tag>& window);
    /// Finds the line breaks of the block from m_pos on; false when too few bytes are read
    /// for a block or it holds fewer than a group's two.
    bool newBlock();
    /// The LF and CR bytes of a block, one bit a byte, the first byte's lowest.
    struct BlockBytes {
        std::uint64_t lf, cr;
    };
    /// Those of the blockBytes bytes from p on.
    static BlockBytes breaksIn(const char* p);
    /// The first LF or CR from p on, or end.
    static const char* lineBreak(const char* p, const char* end);
    /// Any group, or the error that there is none: the general way, for what plainGroup leaves.
    [[gnu::noinline]] bool anyGroup(std::vector<Tag>& window);
    bool lineAt(std::size_t from, std::size_t& stop, std::size_t& next);
    /// Makes room and reads on; the window's groups follow their bytes.
    void refill(std::vector<Tag>& window);

    files::RegularFileReader* m_file = nullptr;
    std::uint64_t m_bytesRead = 0;
    std::unique_ptr<char[]> m_owned;
    std::size_t m_capacity = 0;
    const char* m_data = nullptr;
    std::size_t m_pos = 0, m_end = 0;   // the next line, the end of the bytes read
    bool m_atEnd = false;   // every byte is in the buffer
    int m_line = 0;   // lines before m_pos
    std::size_t m_openLine = 0, m_openScanned = 0;   // a line whose end is not read yet: how far it is known to go
    // The line breaks of the block of bytes from m_blockAt on, one bit a byte: most lines are
    // a few bytes, and a block's are found at once. m_breaks has those from m_pos on, taken in
    // turn, and none while the block is not known; a line ends at the byte of its bit, or the
    // byte before when m_crlf marks it, an LF after a CR.
    std::size_t m_blockAt = 0;
    std::uint64_t m_breaks = 0, m_crlf = 0;
};

inline bool TagInput::plainGroup(std::vector<Tag>& window) {
    if ((m_breaks & (m_breaks - 1)) == 0 && !newBlock()) return false;   // fewer than the group's two
    std::uint64_t breaks = m_breaks;
    const int codeBreak = std::countr_zero(breaks);
    breaks &= breaks - 1;
    const int valueBreak = std::countr_zero(breaks);
    breaks &= breaks - 1;
    const std::size_t codeEnd = m_blockAt + static_cast<std::size_t>(codeBreak) - ((m_crlf >> codeBreak) & 1);
    const char* p = m_data + m_pos;
    while (*p == ' ') ++p;   // the line's end stops it, as it stops the digits
    const char* const digits = p;
    int code = 0;
    for (unsigned d; p < digits + 6 && (d = static_cast<unsigned>(*p - '0')) < 10; ++p) code = code * 10 + static_cast<int>(d);
    if (p == digits) return false;
    while (*p == ' ') ++p;
    if (p != m_data + codeEnd) return false;
    const std::size_t valueAt = m_blockAt + static_cast<std::size_t>(codeBreak) + 1;
    const std::size_t valueEnd = m_blockAt + static_cast<std::size_t>(valueBreak) - ((m_crlf >> valueBreak) & 1);
    window.push_back({m_data + valueAt, static_cast<std::uint32_t>(valueEnd - valueAt), code, m_line + 1});
    m_pos = m_blockAt + static_cast<std::size_t>(valueBreak) + 1;
    m_breaks = breaks;
    m_line += 2;
    return true;
}

}  // namespace cad::dxf

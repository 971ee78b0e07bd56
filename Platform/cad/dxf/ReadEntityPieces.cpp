#include "cad/dxf/DxfReading.h"
#include "cad/model/ReadProgress.h"
#include "crash/CrashSignals.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

// The ENTITIES section in pieces: one thread reads the bytes and cuts them where an entity
// starts, each piece is split into groups and read on a thread of its own, and the entities
// join the drawing in the file's order on this one. A piece that is not plain (damage of any kind, or a cut
// that turns out not to start an entity) goes back to the input with everything after it,
// for the one-unit-at-a-time way to read: the same document, the same errors and notes.

namespace cad::dxf {

namespace {

/// About this much text a piece: a few hundred entities. Small pieces keep the storage in
/// flight small, and the threads end the section nearly together.
constexpr std::size_t pieceBytes = 64 * 1024;
/// Text this long with no place to cut goes the usual way: its lines do not end in LF, or
/// an entity is longer still.
constexpr std::size_t uncutBytes = 512 * 1024;
/// A thread more for each megabyte of the file, up to eight in all: a small drawing is read
/// faster than threads start.
constexpr std::size_t threadBytes = 1024 * 1024;
/// How many entities ahead of the one joining the drawing the memory it will need is asked
/// for: the threads that read them left it in their own caches.
constexpr std::size_t lookAhead = 8;

// The prefetches are inlined: the compiler takes a function that only prefetches for one
// without effect and drops the call.

/// Starts bringing the bytes [from, from + size) into this thread's cache, to be written.
[[gnu::always_inline]] inline void prefetch(const void* from, std::size_t size) {
    const auto* p = static_cast<const char*>(from);
    for (std::size_t at = 0; at < size; at += 64) __builtin_prefetch(p + at, 1);
    __builtin_prefetch(p + size - 1, 1);
}

/// What adopting read[i + lookAhead] touches; the read entity itself twice as far ahead, so
/// that the entity made of it is known by then.
[[gnu::always_inline]] inline void prefetchAdoption(const std::vector<ReadEntity>& read, std::size_t i, const Document& doc) {
    if (i + 2 * lookAhead < read.size()) {
        const ReadEntity& r = read[i + 2 * lookAhead];
        prefetch(&r, sizeof r);
    }
    if (i + lookAhead < read.size()) {
        const ReadEntity& r = read[i + lookAhead];
        doc.prefetchHandle(r.handle);
        if (r.made) Document::prefetchAdopted(*r.made);
    }
}

/// Bytes read; a piece's storage is used again for the bytes read after it.
struct Bytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0, capacity = 0;
    std::string_view text() const { return {data.get(), size}; }
    /// Room for at least `room` bytes after those it holds. It starts with room for a piece,
    /// which is what the feeding thread fills, and at least doubles, so that a storage passed
    /// from piece to piece seldom grows: fresh memory costs a page fault a page, and a copy.
    /// A piece's room comes from the heap: twice that was a mapping of its own, made and
    /// unmapped again while the readers run.
    void makeRoom(std::size_t room) {
        if (capacity - size >= room) return;
        capacity = std::max({size + room, 2 * capacity, pieceBytes});
        auto more = std::make_unique_for_overwrite<char[]>(capacity);
        std::copy_n(data.get(), size, more.get());   // empty storage has no bytes, and no address memcpy takes
        data = std::move(more);
    }
    /// Holds the bytes of text, from other storage.
    void assign(std::string_view text) {
        size = 0;
        makeRoom(text.size());
        std::copy_n(text.data(), text.size(), data.get());
        size = text.size();
    }
    void dropFront(std::size_t n) {
        std::memmove(data.get(), data.get() + n, size - n);
        size -= n;
    }
};

struct Piece {
    Bytes bytes;   // whole groups, from an entity's group 0 on
    std::vector<ReadEntity> entities;
    int lines = 0;   // before the section's end, when it holds it
    bool plain = false;   // read in full; otherwise the usual way reads it
    bool endsSection = false;   // the section ends in it, at byte sectionEnd
    std::size_t sectionEnd = 0;
    bool done = false;
};

/// Reads `more` bytes into bytes, or up to the end: a file may come a few bytes a read.
/// atEnd tells when the end was met.
void readOn(TagInput& input, Bytes& bytes, bool& atEnd, std::size_t more = pieceBytes) {
    bytes.makeRoom(more);
    for (const std::size_t goal = bytes.size + more; bytes.size < goal && !atEnd;) {
        const std::size_t got = input.readOn(bytes.data.get() + bytes.size, goal - bytes.size);
        bytes.size += got;
        atEnd = got == 0;
    }
}

/// Whether a line "0" ending in LF starts at from, followed by a whole line that names a
/// kind of entity starting a unit of its own: the line at from is then a group code, since
/// in a sound file no group code is a word.
bool startsEntity(std::string_view text, std::size_t from) {
    const std::size_t codeEnd = text.find('\n', from);
    if (codeEnd == std::string_view::npos) return false;
    std::string_view code = text.substr(from, codeEnd - from);
    if (code.ends_with('\r')) code.remove_suffix(1);
    if (trimmed(code) != "0") return false;
    const std::size_t typeEnd = text.find('\n', codeEnd + 1);
    if (typeEnd == std::string_view::npos) return false;
    std::string_view type = text.substr(codeEnd + 1, typeEnd - codeEnd - 1);
    if (type.ends_with('\r')) type.remove_suffix(1);
    if (type.empty() || type.front() < 'A' || type.front() > 'Z') return false;
    return type != "VERTEX" && type != "ATTRIB" && type != "SEQEND" && type != "ENDSEC" && type != "EOF";
}

/// Where the last entity in text starts (at a line start after LF); npos when none does.
std::size_t lastEntityStart(std::string_view text) {
    for (std::size_t end = text.size(); end > 0;) {
        const std::size_t lf = text.rfind('\n', end - 1);
        if (lf == std::string_view::npos) return std::string_view::npos;
        if (startsEntity(text, lf + 1)) return lf + 1;
        end = lf;
    }
    return std::string_view::npos;
}

/// Where a piece of text cut from its start ends: at the last entity that starts in its
/// first piece's worth, or, for an entity longer than that, in all of it; npos when none does.
std::size_t pieceEnd(std::string_view text) {
    const std::size_t end = lastEntityStart(text.substr(0, pieceBytes));
    return end != std::string_view::npos && end > 0 ? end : lastEntityStart(text);
}

/// What a thread needs from piece to piece: the storage of the groups, records and values
/// read. Fresh memory costs a page fault a page: this is used again.
struct Scratch {
    std::vector<Tag> tags;
    std::vector<std::size_t> starts;   // of the records among the tags
    std::vector<Record> records;
    std::vector<EntityValue> values;   // of the piece's entities, made into them once all are read
    const EntityValue blank;   // what each value starts as: copied, not made again, with its names
};

/// Splits the piece into groups up to the section's end and reads its entities; anything
/// out of the ordinary leaves it not plain.
void readPiece(Piece& piece, const CodePage* codePage, Scratch& scratch) {
    const CodePage* const before = t_codePage;
    struct Restore {
        const CodePage* const& before;
        ~Restore() { t_codePage = before; }
    } restore{before};
    t_codePage = codePage;
    std::vector<Tag>& tags = scratch.tags;
    std::vector<std::size_t>& starts = scratch.starts;
    std::vector<Record>& recs = scratch.records;
    tags.clear();
    starts.clear();
    recs.clear();
    piece.entities.clear();   // those a piece used before, moved out: freed here rather than on the thread that adopts them
    try {
        TagInput input(piece.bytes.text());
        for (std::size_t at = 0; input.next(tags); at = input.offset()) {
            if (tags.back().code != 0) continue;
            if (tags.back().value() == "ENDSEC") {
                tags.pop_back();
                piece.endsSection = true;
                piece.sectionEnd = at;
                break;
            }
            starts.push_back(tags.size() - 1);
        }
        piece.lines = 2 * static_cast<int>(tags.size());
        if (!tags.empty() && (starts.empty() || starts.front() != 0)) return;
        for (std::size_t k = 0; k < starts.size(); ++k) {
            const Tag* const begin = tags.data() + starts[k];
            const std::string_view type = begin->value();
            if (type == "EOF" || type == "SECTION") return;
            recs.push_back({begin, tags.data() + (k + 1 < starts.size() ? starts[k + 1] : tags.size())});
        }
        piece.entities.reserve(recs.size());   // at most one entity a record: none is moved as the vector grows
        std::vector<EntityValue>& values = scratch.values;
        if (values.size() < recs.size()) values.resize(recs.size());
        for (std::size_t i = 0; i < recs.size();) {
            const EntityRecords e = entityRecordsAt(recs, i);
            if (e.lacksSequenceEnd || e.stray) return;
            EntityValue& value = values[piece.entities.size()];
            value = scratch.blank;   // what an entity made before left of it
            piece.entities.push_back(readEntity(recs, e, value));
            i = e.end;
        }
        for (std::size_t n = 0; n < piece.entities.size(); ++n) piece.entities[n].take(std::move(values[n]));
        piece.plain = true;
    } catch (...) {   // the usual way meets it again and says what it is
        piece.entities.clear();
    }
}

/// Threads reading pieces in the order they come; stopped and joined when it ends.
class PieceReaders {
public:
    /// No thread runs before start(); with none at all, pieces are read as they are given.
    PieceReaders(std::size_t threads, const CodePage* codePage) : m_codePage(codePage), m_count(threads) {}
    /// Pieces given before wait for the threads. Short of memory, the system may give fewer
    /// threads or none: the thread that waits for a piece reads it then.
    void start() {
        try {
            for (std::size_t i = 0; i < m_count; ++i) m_threads.emplace_back([this] {
                    installThreadCrashStack();
                    work();
                });
        } catch (const std::system_error&) {
        }
    }
    ~PieceReaders() {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads) t.join();
    }
    PieceReaders(const PieceReaders&) = delete;
    PieceReaders& operator=(const PieceReaders&) = delete;

    void read(Piece& piece) {
        if (m_count == 0) {
            readPiece(piece, m_codePage, m_scratch);
            piece.done = true;
            return;
        }
        {
            const std::lock_guard lock(m_mutex);
            m_waiting.push_back(&piece);
        }
        m_wake.notify_one();
    }
    /// No piece comes after those given: a thread with none left to begin ends now, its
    /// clearing up done while the last entities are added, not at the join.
    void noMore() {
        {
            const std::lock_guard lock(m_mutex);
            m_noMore = true;
        }
        m_wake.notify_all();
    }
    /// Until the piece is read; this thread reads it when no other has begun it. It takes no
    /// later piece: the entities of this one would wait for that to be read.
    void wait(const Piece& piece) {
        std::unique_lock lock(m_mutex);
        while (!piece.done) {
            if (!m_waiting.empty() && m_waiting.front() == &piece) {
                readNext(lock, m_scratch);
            } else {
                m_awaited = &piece;
                m_finished.wait(lock);
            }
        }
        m_awaited = nullptr;
    }

private:
    void work() {
        std::optional<Scratch> scratch;
        try {
            scratch.emplace();
        } catch (const std::bad_alloc&) {   // short of memory: the other readers, or the waiting thread, read its pieces
            return;
        }
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stop || m_noMore || !m_waiting.empty(); });
            if (m_stop || m_waiting.empty()) return;
            readNext(lock, *scratch);
        }
    }
    /// Reads the first piece waiting, with the lock given up meanwhile.
    void readNext(std::unique_lock<std::mutex>& lock, Scratch& scratch) {
        Piece* piece = m_waiting.front();
        m_waiting.pop_front();
        lock.unlock();
        readPiece(*piece, m_codePage, scratch);
        lock.lock();
        piece->done = true;
        // Only the piece waited for wakes the waiting thread: the others would wake it for nothing.
        if (piece == m_awaited) m_finished.notify_one();
    }

    const CodePage* m_codePage;
    Scratch m_scratch;   // for pieces read on the calling thread
    std::mutex m_mutex;
    std::condition_variable m_wake, m_finished;
    const Piece* m_awaited = nullptr;   // by the thread adding entities, when it sleeps
    std::deque<Piece*> m_waiting;
    bool m_noMore = false;
    bool m_stop = false;
    const std::size_t m_count;
    std::vector<std::thread> m_threads;
};

/// The text after the groups split so far, cut into pieces where entities start, read on
/// from the file as needed, with the pieces handed to the readers a few ahead of the one
/// adopted. With readers on threads the reading and cutting is on a thread of its own too,
/// so that the adopting thread only adopts; without, it happens here as pieces are asked for.
class PieceFeed {
public:
    PieceFeed(TagInput& input, Bytes first, bool atEnd, std::size_t threads, const CodePage* codePage)
        : m_input(input), m_pending(std::move(first)), m_atEnd(atEnd), m_ahead(4 * threads + 2), m_readers(threads, codePage) {
        if (threads == 0) return;
        // The first pieces are read and cut while the reading threads start.
        try {
            m_thread = std::thread([this] {
                installThreadCrashStack();
                feed();
            });
        } catch (const std::system_error&) {   // no thread to be had: next() cuts them itself
        }
        try {
            m_readers.start();
        } catch (...) {
            stop();
            throw;
        }
    }
    ~PieceFeed() { stop(); }
    PieceFeed(const PieceFeed&) = delete;
    PieceFeed& operator=(const PieceFeed&) = delete;

    /// The next piece in the file's order once it is read; nullptr when no more could be
    /// cut. A read that failed on the feeding thread throws here, after the pieces before it.
    Piece* next() {
        Piece* first = nullptr;   // only this thread takes pieces out: it stays put
        if (!m_thread.joinable()) {
            if (m_pieces.empty() && !m_cutAll) cut();
            if (!m_pieces.empty()) first = m_pieces.front().get();
        } else {   // the feeding thread adds pieces meanwhile: the list is looked at under the lock only
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return !m_pieces.empty() || m_fed; });
            if (m_pieces.empty() && m_failure) std::rethrow_exception(m_failure);
            if (!m_pieces.empty()) first = m_pieces.front().get();
        }
        if (first) m_readers.wait(*first);
        return first;
    }
    /// The piece next() gave is adopted: its storage serves again for one further on.
    void adopted() {
        const std::lock_guard lock(m_mutex);
        Piece& first = *m_pieces.front();
        first.plain = first.done = false;
        m_spare.push_back(std::move(m_pieces.front()));
        m_pieces.pop_front();
        m_changed.notify_all();
    }
    /// Stops cutting; the bytes of the pieces not adopted and those not cut yet, in order.
    std::string rest() {
        stop();
        std::string rest;
        for (const auto& p : m_pieces) rest += p->bytes.text();
        rest += m_pending.text();
        return rest;
    }

private:
    // Reads on and cuts while fewer than m_ahead pieces wait to be adopted.
    void feed() {
        try {
            for (;;) {
                {
                    std::unique_lock lock(m_mutex);
                    m_changed.wait(lock, [&] { return m_stop || m_pieces.size() < m_ahead; });
                    if (m_stop) break;
                }
                if (!cut()) break;
            }
        } catch (...) {   // thrown for the adopting thread once it gets this far
            m_failure = std::current_exception();
        }
        std::unique_lock lock(m_mutex);
        m_fed = true;
        m_changed.notify_all();
        // No piece is cut any more, so the storage of those adopted serves no further one:
        // freed here as it comes, rather than all at the end on the adopting thread.
        // One at a time: a list to take them all would ask for memory, which may be what ran short.
        for (;;) {
            m_changed.wait(lock, [&] { return m_stop || !m_spare.empty(); });
            if (m_spare.empty()) return;
            std::unique_ptr<Piece> adopted = std::move(m_spare.front());
            m_spare.pop_front();
            lock.unlock();
            adopted.reset();
            lock.lock();
        }
    }
    void stop() {
        if (!m_thread.joinable()) return;
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    // The next piece, up to the last entity that starts in what was read, given to the
    // readers; false when none can be cut.
    bool cut() {
        for (;;) {
            const std::size_t end = m_pending.size >= pieceBytes || m_atEnd ? pieceEnd(m_pending.text()) : std::string_view::npos;
            if (end != std::string_view::npos && end > 0) {
                std::unique_ptr<Piece> piece;
                {
                    const std::lock_guard lock(m_mutex);
                    if (!m_spare.empty()) {
                        piece = std::move(m_spare.front());
                        m_spare.pop_front();
                    }
                }
                if (!piece) piece = std::make_unique<Piece>();
                std::swap(piece->bytes, m_pending);
                m_pending.assign(piece->bytes.text().substr(end));
                piece->bytes.size = end;
                m_readers.read(*piece);
                const std::lock_guard lock(m_mutex);
                m_pieces.push_back(std::move(piece));
                m_changed.notify_all();
                return true;
            }
            // a text whose lines do not end in LF is never cut
            if (m_atEnd || m_pending.size >= uncutBytes) {
                m_cutAll = true;
                m_readers.noMore();
                return false;
            }
            // Up to a piece, so that what a cut leaves for the next is the start of one entity,
            // not most of a piece copied again; a piece more when no entity starts in it.
            readOn(m_input, m_pending, m_atEnd, m_pending.size < pieceBytes ? pieceBytes - m_pending.size : pieceBytes);
        }
    }

    TagInput& m_input;   // read on by the feeding thread alone while it runs
    Bytes m_pending;   // read and not cut yet
    bool m_atEnd;
    bool m_cutAll = false;   // up to the end of the text, or as far as pieces can be cut
    // Four pieces a thread in flight: a thread the system holds up for a while delays the
    // entities of its piece, not the work of the others, which read on past it. With two
    // they soon waited for it, idle, on a busy machine.
    const std::size_t m_ahead;
    std::mutex m_mutex;   // guards the pieces, the spare storage and the flags below
    std::condition_variable m_changed;
    std::deque<std::unique_ptr<Piece>> m_pieces, m_spare;   // cut and not adopted, in order; adopted, for storage
    bool m_stop = false, m_fed = false;
    std::exception_ptr m_failure;
    PieceReaders m_readers;   // joined before the pieces they read are freed
    std::thread m_thread;
};

}  // namespace

void Reader::entityPieces() {
    const std::size_t guess = m_bytes / 150;   // a typical entity takes 150 to 200 bytes
    if (m_pos != m_tags.size()) {
        m_doc.reserveEntities(guess);
        return;
    }
    Bytes pending;
    pending.assign(m_input.takeRest());
    bool atEnd = false;
    // Threads only for a large text; a small one is read here, the same way.
    if (pending.size < 2 * pieceBytes) readOn(m_input, pending, atEnd, 2 * pieceBytes - pending.size);
    const std::size_t threads = atEnd ? 0 : std::clamp<std::size_t>(std::min<std::size_t>(std::thread::hardware_concurrency(), m_bytes / threadBytes), 1, 8) - 1;
    int line = m_input.line();
    // How far the file is read, told as pieces are adopted: the feeding thread reads ahead
    // of them, and the one who opens the drawing hears of progress on this thread only.
    std::uint64_t adoptedTo = m_input.bytesRead() - pending.size;
    PieceFeed feed(m_input, std::move(pending), atEnd, threads, t_codePage);
    // Room for the entities, made while the threads read the first pieces: this thread waits for them anyway.
    m_doc.reserveEntities(guess);
    while (Piece* first = feed.next()) {
        if (!first->plain) break;
        std::vector<ReadEntity>& read = first->entities;
        for (std::size_t i = 0; i < read.size(); ++i) {
            prefetchAdoption(read, i, m_doc);
            adopt(std::move(read[i]), nullptr);
        }
        line += first->lines;
        adoptedTo += first->bytes.size;
        reportReadProgress(adoptedTo, m_bytes);
        if (first->endsSection) {   // the rest of its bytes are the next section's
            first->bytes.dropFront(first->sectionEnd);
            break;
        }
        feed.adopted();
    }
    // What is left goes back for the usual way: from the first piece not read in full on.
    m_input.giveBack(feed.rest(), line);
}

}  // namespace cad::dxf

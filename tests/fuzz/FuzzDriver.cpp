// Stands in for libFuzzer where the compiler has none (gcc): runs every seed, then
// mutations of them drawn from a fixed seed, so a short run is the same each time; by the
// harness's own mutator where it has one.
// Arguments as libFuzzer takes them: -runs=N, then folders or files of inputs. The
// input being run is kept in "<program>.input" in the working folder until the run
// ends: after a crash or a failed check it is the input to replay.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
/// A harness that knows its input's structure changes it itself, as libFuzzer lets it.
extern "C" [[gnu::weak]] std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned int seed);

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Byte runs that readers treat specially: line ends, separators, numbers at the edge of a double.
const char* const kTokens[] = {"\r\n", "\r", "\n", ",", "=", ":", "!", " ", "1e400", "-1e-400", "nan",
                               "4294967295", "-2147483648", "\xff\xfe", "end error response -->",
                               "<!-- start detail page -->", "ParameterCheckSum = "};

const std::vector<Bytes>* g_seeds = nullptr;   // for a piece of another seed
std::mt19937 g_random(20040402);   // one fixed sequence: a short run is the same each time

/// A few byte edits of bytes, in place.
void edit(Bytes& bytes) {
    std::mt19937& random = g_random;
    const std::vector<Bytes>& seeds = *g_seeds;
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = bytes.empty() ? 0 : random() % (bytes.size() + 1);
        switch (random() % 6) {
        case 0:
            if (at < bytes.size()) bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
            break;
        case 1:
            if (at < bytes.size()) bytes[at] = static_cast<std::uint8_t>(random());
            break;
        case 2: bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(random())); break;
        case 3:
            if (at < bytes.size())
                bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                            bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), at + 1 + random() % 16)));
            break;
        case 4: {
            const char* token = kTokens[random() % std::size(kTokens)];
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), token, token + std::strlen(token));
            break;
        }
        default: {   // a piece of another seed
            const Bytes& other = seeds[random() % seeds.size()];
            if (other.empty()) break;
            const std::size_t from = random() % other.size();
            const std::size_t length = std::min<std::size_t>(other.size() - from, 1 + random() % 64);
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), other.begin() + static_cast<std::ptrdiff_t>(from),
                         other.begin() + static_cast<std::ptrdiff_t>(from + length));
        }
        }
    }
}

constexpr std::size_t mostBytes = std::size_t{1} << 20;

/// A seed changed by the harness's own mutator where it has one, else by byte edits.
Bytes mutated() {
    Bytes bytes = (*g_seeds)[g_random() % g_seeds->size()];
    if (LLVMFuzzerCustomMutator) {
        const std::size_t size = std::min(bytes.size(), mostBytes);
        bytes.resize(mostBytes);
        bytes.resize(LLVMFuzzerCustomMutator(bytes.data(), size, bytes.size(), static_cast<unsigned>(g_random())));
        return bytes;
    }
    edit(bytes);
    if (bytes.size() > mostBytes) bytes.resize(mostBytes);
    return bytes;
}

}  // namespace

/// Byte edits, for a harness's own mutator to fall back on, as libFuzzer's.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize) {
    Bytes bytes(data, data + size);
    edit(bytes);
    bytes.resize(std::min(bytes.size(), maxSize));
    std::memcpy(data, bytes.data(), bytes.size());
    return bytes.size();
}

int main(int argc, char** argv) {
    long runs = 0;
    std::vector<Bytes> seeds;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("-runs=", 0) == 0) {
            runs = std::stol(arg.substr(6));
        } else if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg))
                if (entry.is_regular_file()) seeds.push_back(readAll(entry.path()));
        } else if (std::filesystem::is_regular_file(arg)) {
            seeds.push_back(readAll(arg));
        } else if (!arg.empty() && arg[0] == '-') {
            continue;   // a libFuzzer option this driver has no use for
        }
    }
    if (seeds.empty()) seeds.emplace_back();
    g_seeds = &seeds;
    const std::string kept = std::filesystem::path(argv[0]).filename().string() + ".input";
    auto run = [&](const Bytes& input) {
        std::ofstream(kept, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
        LLVMFuzzerTestOneInput(input.data(), input.size());
    };
    for (const Bytes& seed : seeds) run(seed);
    for (long count = 0; count < runs; ++count) run(mutated());
    std::filesystem::remove(kept);
    std::printf("%zu seeds and %ld mutations ran\n", seeds.size(), runs);
    return 0;
}

// Opens or saves one drawing in a process of its own and prints what it cost, so that
// DxfFileBench measures a fresh process: nothing read before, no memory reused.
//   DxfFileDriver make N FILE     writes the mixed drawing of N entities
//   DxfFileDriver labelled N FILE writes the labelled drawing of N entities
//   DxfFileDriver open FILE       open time, peak and retained memory
//   DxfFileDriver save FILE OUT   the first save of the opened drawing
//   DxfFileDriver copy FILE OUT   the file's bytes read and written by the same safe path
#include "cad/dxf/DxfReader.h"
#include "cad/dxf/DxfWriter.h"
#include "cad/model/Document.h"
#include "files/AtomicWrite.h"
#include "files/RegularFile.h"

#include "MixedDrawing.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <memory>
#include <string>

#include <malloc.h>
#include <unistd.h>

namespace {

double seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

/// Bytes the heap has handed out and not taken back.
std::size_t heapInUse() {
    const struct mallinfo2 m = ::mallinfo2();
    return m.uordblks + m.hblkhd;
}

/// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
std::size_t statusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':') return std::stoull(line.substr(n + 1)) * 1024;
    return 0;
}

int usage() {
    std::fprintf(stderr, "usage: DxfFileDriver make N FILE | labelled N FILE | open FILE | save FILE OUT | copy FILE OUT\n");
    return 2;
}

int run(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string what = argv[1];
    if ((what == "make" || what == "labelled") && argc == 4) {
        cad::Document doc;
        (what == "make" ? fillMixed : fillLabelled)(doc, std::atoi(argv[2]));
        cad::dxf::saveDxf(doc, argv[3]);
        return 0;
    }
    if (what == "open" && argc == 3) {
        const std::size_t heapBefore = heapInUse(), rssBefore = statusBytes("VmRSS");
        const double start = seconds();
        auto doc = std::make_unique<cad::Document>();
        cad::dxf::loadDxf(argv[2], *doc);
        const double took = seconds() - start;
        std::printf("seconds=%.6f entities=%d peak=%zu retained=%zu\n", took, doc->modelSpace().count(),
                    statusBytes("VmHWM") - rssBefore, heapInUse() - heapBefore);
        std::fflush(stdout);
        ::_exit(0);   // a user's program keeps the drawing; tearing it down is not opening it
    }
    if (what == "save" && argc == 4) {
        auto doc = std::make_unique<cad::Document>();
        cad::dxf::loadDxf(argv[2], *doc);
        const double start = seconds();
        cad::dxf::saveDxf(*doc, argv[3]);
        std::printf("seconds=%.6f\n", seconds() - start);
        std::fflush(stdout);
        ::_exit(0);
    }
    if (what == "copy" && argc == 4) {
        const double start = seconds();
        std::string bytes;
        if (files::readRegularFile(argv[2], bytes) || files::writeFileAtomically(argv[3], {bytes})) return 1;
        std::printf("seconds=%.6f\n", seconds() - start);
        return 0;
    }
    return usage();
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

// Reading and writing a version 7 aircraft file, and reaching a field by name.

#include "Dorvex/ACFFile.h"
#include "Dorvex/RecordLayout.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

namespace {

std::string benchFile() {
    static const std::string path = (std::filesystem::temp_directory_path() / "dorvex-bench.acf").string();
    return path;
}

void BM_WriteVersion7File(benchmark::State& state) {
    dorvex::ACFFile_v7 file;
    file.putFloat("Vso_kts", {}, 55.0f);
    for (auto _ : state) benchmark::DoNotOptimize(file.writeFile(benchFile()));
}
BENCHMARK(BM_WriteVersion7File)->Unit(benchmark::kMillisecond);

void BM_ReadVersion7File(benchmark::State& state) {
    dorvex::ACFFile_v7 file;
    file.writeFile(benchFile());
    // Every read reports the version on stderr; keep the console readable.
    if (!std::freopen("/dev/null", "w", stderr)) state.SkipWithError("stderr not redirected");
    for (auto _ : state) benchmark::DoNotOptimize(file.readFile(benchFile()));
}
BENCHMARK(BM_ReadVersion7File)->Unit(benchmark::kMillisecond);

void BM_FindFieldByName(benchmark::State& state) {
    const char* names[] = {"is_APL", "body_X", "gear_door_geo", "splr_vmax", "Rafl0", "cus_dig_dec", "m_empty"};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(dorvex::kRecordLayout_v7.findField(names[i++ % 7]));
}
BENCHMARK(BM_FindFieldByName);

void BM_GetFloatByName(benchmark::State& state) {
    dorvex::ACFFile_v7 file;
    float value = 0;
    for (auto _ : state) benchmark::DoNotOptimize(file.getFloat("body_X", {72, 19, 17}, &value));
}
BENCHMARK(BM_GetFloatByName);

}  // namespace

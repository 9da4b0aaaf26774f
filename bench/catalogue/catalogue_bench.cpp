// The catalogue's load and save of a full table, each beside a plain read or write of the same
// 429,858 bytes, and the list fill over 500 stations. Run: build/bench/catalogue/bench_catalogue
// (bench/catalogue/ratios.sh prints the ratios).
#include "platform/qt/catalogue/catalogueqtfiles.h"
#include "player/catalogue/cataloguefile.h"
#include "player/catalogue/stationlist.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {
// Names are scattered rather than rising: 7919 shares no factor with 1000, so i = 1 gives 919 and
// i = 2 gives 838, with no repeat within 1000 stations.
StationTable fulltable()
{
    StationTable table;
    for (int i = 1; i <= maxStations; ++i) {
        auto& station = table.append();
        station.name.setText("Station number " + std::to_string(i * 7919 % 1000));
        station.streamUrl.setText("http://stream.example.test/" + std::to_string(i));
        // Runs from 16k to 304k and back to 0k at each twentieth station.
        station.speed.setText(std::to_string(16 * (i % 20)) + "k");
        station.setTv(i % 5 == 0);
        station.setFavorite(i % 3 == 0);
    }
    return table;
}

// One path for all the benchmarks here, so each one that reads must first save the file it needs.
const std::string& benchfile()
{
    static const std::string path = (std::filesystem::temp_directory_path() / "tarn-bench-stations.dat").string();
    return path;
}

void BM_loaddb(benchmark::State& state)
{
    QtCatalogueFiles files;
    // Written before the loop, so the file exists and its making is not timed.
    saveCatalogue(fulltable(), files, benchfile());
    StationTable table;
    for (auto _ : state) {
        loadCatalogue(table, files, benchfile(), "/nonexistent/");
        benchmark::DoNotOptimize(table.count());
    }
}

void BM_plainread(benchmark::State& state)
{
    QtCatalogueFiles files;
    saveCatalogue(fulltable(), files, benchfile());
    // One record more than there are stations, which gives the file's full size: 501 records of
    // 858 bytes are 429,858.
    std::string buffer(stationRecordSize * (maxStations + 1), '\0');
    for (auto _ : state) {
        // Opened anew in each pass, so opening and closing are part of the time.
        std::ifstream in(benchfile(), std::ios::binary);
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        benchmark::DoNotOptimize(buffer.data());
    }
}

void BM_savedb(benchmark::State& state)
{
    QtCatalogueFiles files;
    const StationTable table = fulltable();
    for (auto _ : state)
        saveCatalogue(table, files, benchfile());
}

void BM_plainwrite(benchmark::State& state)
{
    // Encoded once outside the loop, which leaves only the file's writing to be timed.
    const std::string bytes = encodeCatalogue(fulltable());
    for (auto _ : state) {
        std::ofstream out(benchfile(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

void BM_filllist(benchmark::State& state)
{
    const StationTable table = fulltable();
    // The list outlives the passes, so from the second one on it is refilled, not filled from
    // empty.
    StationList list;
    for (auto _ : state) {
        list.fillList(table, {});
        benchmark::DoNotOptimize(list.rowCount());
    }
}
}

BENCHMARK(BM_loaddb);
BENCHMARK(BM_plainread);
BENCHMARK(BM_savedb);
BENCHMARK(BM_plainwrite);
BENCHMARK(BM_filllist);
BENCHMARK_MAIN();

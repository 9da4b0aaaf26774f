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
TStationTable fulltable()
{
    TStationTable table;
    for (int i = 1; i <= maxstations; ++i) {
        auto& station = table.append();
        station.name.settext("Station number " + std::to_string(i * 7919 % 1000));
        station.streamurl.settext("http://stream.example.test/" + std::to_string(i));
        station.speed.settext(std::to_string(16 * (i % 20)) + "k");
        station.settv(i % 5 == 0);
        station.setfavorite(i % 3 == 0);
    }
    return table;
}

const std::string& benchfile()
{
    static const std::string path = (std::filesystem::temp_directory_path() / "tarn-bench-stations.dat").string();
    return path;
}

void BM_loaddb(benchmark::State& state)
{
    TQtCatalogueFiles files;
    savedb(fulltable(), files, benchfile());
    TStationTable table;
    for (auto _ : state) {
        loaddb(table, files, benchfile(), "/nonexistent/");
        benchmark::DoNotOptimize(table.count());
    }
}

void BM_plainread(benchmark::State& state)
{
    TQtCatalogueFiles files;
    savedb(fulltable(), files, benchfile());
    std::string buffer(stationrecsize * (maxstations + 1), '\0');
    for (auto _ : state) {
        std::ifstream in(benchfile(), std::ios::binary);
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        benchmark::DoNotOptimize(buffer.data());
    }
}

void BM_savedb(benchmark::State& state)
{
    TQtCatalogueFiles files;
    const TStationTable table = fulltable();
    for (auto _ : state)
        savedb(table, files, benchfile());
}

void BM_plainwrite(benchmark::State& state)
{
    const std::string bytes = encodecatalogue(fulltable());
    for (auto _ : state) {
        std::ofstream out(benchfile(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

void BM_filllist(benchmark::State& state)
{
    const TStationTable table = fulltable();
    TStationList list;
    for (auto _ : state) {
        list.filllist(table, {});
        benchmark::DoNotOptimize(list.rowcount());
    }
}
}

BENCHMARK(BM_loaddb);
BENCHMARK(BM_plainread);
BENCHMARK(BM_savedb);
BENCHMARK(BM_plainwrite);
BENCHMARK(BM_filllist);
BENCHMARK_MAIN();

// The update's merge of a full publisher file into a full station table.
#include "player/catalogue/cataloguefile.h"
#include "player/catalogue/update.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {
// A table of 500 stations named "Station 1" to "Station 500" at the given revision time.
TStationTable fulltable(const std::string& prefix, double modified)
{
    TStationTable table;
    for (int i = 1; i <= maxstations; ++i) {
        TStationRec& station = table.append();
        station.name.settext(prefix + std::to_string(i));
        station.streamurl.settext("http://stream.example/" + std::to_string(i));
        station.category.settext("Genre " + std::to_string(i % 17));
        station.country.settext("Country " + std::to_string(i % 23));
        station.setmodified(modified);
    }
    return table;
}

// The table is copied in every run, as the merge changes it; BM_CopyOnly is that share.
void runmerge(benchmark::State& state, const std::string& file)
{
    const TStationTable mine = fulltable("Station ", 100.0);
    for (auto _ : state) {
        TStationTable table = mine;
        const TUpdateCounts counts = updatethestations(file, table);
        benchmark::DoNotOptimize(counts);
        benchmark::DoNotOptimize(table);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(file.size()));
}

void BM_MergeNothingNew(benchmark::State& state)
{
    runmerge(state, encodecatalogue(fulltable("Station ", 100.0)));
}

void BM_MergeAllNewer(benchmark::State& state)
{
    runmerge(state, encodecatalogue(fulltable("Station ", 200.0)));
}

// Every name unknown while the table is full: each is looked up through all 500, then dropped.
void BM_MergeAllUnknownTableFull(benchmark::State& state)
{
    runmerge(state, encodecatalogue(fulltable("Other ", 200.0)));
}

void BM_CopyOnly(benchmark::State& state)
{
    const TStationTable mine = fulltable("Station ", 100.0);
    for (auto _ : state) {
        TStationTable table = mine;
        benchmark::DoNotOptimize(table);
    }
}
}

BENCHMARK(BM_MergeNothingNew)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MergeAllNewer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MergeAllUnknownTableFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyOnly)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

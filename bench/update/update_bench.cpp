// The update's merge of a full publisher file into a full station table.
#include "player/catalogue/cataloguefile.h"
#include "player/catalogue/update.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {
// A table of 500 stations named "Station 1" to "Station 500" at the given revision time.
StationTable fulltable(const std::string& prefix, double modified)
{
    StationTable table;
    for (int i = 1; i <= maxStations; ++i) {
        StationRecord& station = table.append();
        station.name.setText(prefix + std::to_string(i));
        station.streamUrl.setText("http://stream.example/" + std::to_string(i));
        station.category.setText("Genre " + std::to_string(i % 17));
        station.country.setText("Country " + std::to_string(i % 23));
        station.setModified(modified);
    }
    return table;
}

// The table is copied in every run, as the merge changes it; BM_CopyOnly is that share.
void runmerge(benchmark::State& state, const std::string& file)
{
    const StationTable mine = fulltable("Station ", 100.0);
    for (auto _ : state) {
        StationTable table = mine;
        const UpdateCounts counts = updateStations(file, table);
        benchmark::DoNotOptimize(counts);
        benchmark::DoNotOptimize(table);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(file.size()));
}

void BM_MergeNothingNew(benchmark::State& state)
{
    runmerge(state, encodeCatalogue(fulltable("Station ", 100.0)));
}

void BM_MergeAllNewer(benchmark::State& state)
{
    runmerge(state, encodeCatalogue(fulltable("Station ", 200.0)));
}

// Every name unknown while the table is full: each is looked up through all 500, then dropped.
void BM_MergeAllUnknownTableFull(benchmark::State& state)
{
    runmerge(state, encodeCatalogue(fulltable("Other ", 200.0)));
}

void BM_CopyOnly(benchmark::State& state)
{
    const StationTable mine = fulltable("Station ", 100.0);
    for (auto _ : state) {
        StationTable table = mine;
        benchmark::DoNotOptimize(table);
    }
}
}

BENCHMARK(BM_MergeNothingNew)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MergeAllNewer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MergeAllUnknownTableFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyOnly)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

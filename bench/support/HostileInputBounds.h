#pragma once

#include "PeakResident.h"

#include <QtGlobal>

#include <algorithm>

#include <benchmark/benchmark.h>

// Shows the row's text size (of a file, or of the text an archive's entry expands to), the most
// memory it held (peak_MB) beside allowed_MB, 20 times the text and 100 MB, at most 600 MB, and
// allowed_s beside its time, max(2 s, 0.2 s per MB of the text).
inline void ShowHostileInputBounds(benchmark::State& state, qint64 fileBytes, double peak)
{
    const double megabytes = double(fileBytes) / (1024 * 1024);
    state.counters["file_MB"] = megabytes;
    state.counters["allowed_s"] = std::max(2.0, 0.2 * megabytes);
    state.counters["peak_MB"] = peak;
    state.counters["allowed_MB"] = std::min(20.0 * megabytes + 100, 600.0);
}

// A row of hostile input: each iteration of run counts the most memory the process holds from
// its start, and the row shows it and its time beside their bounds (ShowHostileInputBounds).
template <typename Run>
void MeasureHostileInput(benchmark::State& state, qint64 fileBytes, Run run)
{
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PeakResident::Reset();
        state.ResumeTiming();
        run();
        peak = std::max(peak, PeakResident::Megabytes());
    }
    ShowHostileInputBounds(state, fileBytes, peak);
}

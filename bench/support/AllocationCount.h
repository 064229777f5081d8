// Heap allocations of a benchmark program: the .cpp replaces the global operator new and
// delete, so link it into one executable once.
#pragma once

namespace bench_alloc {

// Every operator new of the process so far.
long count();

// MORVALIND_BENCH_ALLOC_STACKS=N prints the call stacks of the first N allocations made while
// measuring, to find who allocates in steady state. armStackReports() reads N afresh.
void armStackReports();
void setMeasuring(bool on);
inline void startMeasuring() {
    armStackReports();
    setMeasuring(true);
}

}  // namespace bench_alloc

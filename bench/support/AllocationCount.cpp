// Every operator new of the process is counted, then served by malloc; g++ sees the pairing
// through inlining and would warn that free() meets a new-expression.
#include "bench/support/AllocationCount.h"

#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
// Constant-initialised, so the counters are ready even for allocations made by other files' static
// constructors.
std::atomic<long> g_allocations{0};
std::atomic<int> g_stacksLeft{0};
std::atomic<bool> g_measuring{false};

void noteAllocation() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // fetch_sub answers the old value: with 2 left, two allocations see 2 and 1 and are reported,
    // the third sees 0 and is not.
    if (g_measuring.load(std::memory_order_relaxed) && g_stacksLeft.fetch_sub(1) > 0) {
        // Taking a backtrace can itself allocate and come back in here. With measuring off, such a
        // call is counted but neither recurses nor uses up a report.
        g_measuring = false;
        void* frames[24];
        const int n = backtrace(frames, 24);
        std::fputs("--- allocation in a measured loop:\n", stderr);
        backtrace_symbols_fd(frames, n, 2);
        g_measuring = true;
    }
}
}  // namespace

namespace bench_alloc {
long count() {
    return g_allocations.load();
}
void armStackReports() {
    // When the variable is unset, the number of reports left stays as it was.
    if (const char* n = std::getenv("MORVALIND_BENCH_ALLOC_STACKS")) g_stacksLeft = std::atoi(n);
}
void setMeasuring(bool on) {
    g_measuring = on;
}
}  // namespace bench_alloc

void* operator new(std::size_t size) {
    noteAllocation();
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    noteAllocation();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align) {
    noteAllocation();
    const std::size_t a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment: 100 bytes at 64 become 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

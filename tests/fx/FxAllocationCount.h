// How many heap allocations the test program has made so far (global operator new).
#pragma once

#include <cstddef>

namespace fx_test {
size_t heapAllocations();
}

#include "platform/detail/heap_reserve.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define ZERKON_HEAP_RESERVE 1
#endif

namespace gfx {

namespace {
#ifdef ZERKON_HEAP_RESERVE
// glibc's own default, kept fixed once the mapping threshold is set.
constexpr int kTrimFrom = 128 << 10;
// The largest the mapping threshold may be set to on a 64-bit glibc.
constexpr int kPlacedOnHeapUpTo = 32 << 20;
#endif
}  // namespace

void placeLargeAllocationsApart() {
#ifdef ZERKON_HEAP_RESERVE
    mallopt(M_MMAP_THRESHOLD, int(kMappedFrom));
    mallopt(M_TRIM_THRESHOLD, kTrimFrom);
#endif
}

HeapReserve::HeapReserve(size_t bytes) : size((bytes + kStep - 1) / kStep * kStep) {}

HeapReserve::~HeapReserve() { drop(); }

bool HeapReserve::topUp() {
#ifdef ZERKON_HEAP_RESERVE
    if (full()) return false;
    if (!block) {
        // On the heap (not a mapping of its own) so that, freed, its pages stay for the next
        // allocation rather than going back to the system.
        mallopt(M_MMAP_THRESHOLD, kPlacedOnHeapUpTo);
        block = std::malloc(size);
        placeLargeAllocationsApart();
        if (!block) return false;
    }
    const uintptr_t start = reinterpret_cast<uintptr_t>(block);
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t from = (start + warm + page - 1) & ~(page - 1);
    const uintptr_t to = std::min(start + size, (start + warm + kStep)) & ~(page - 1);
    // The kernel brings the pages in at once (where it can), and a write to each then costs
    // what a first touch still does under a hypervisor that maps guest pages as they are first
    // used (here some 1 ms a MiB, as much as the faults): paid now, the driver's clearing of
    // the texture is a plain memset.
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
    for (uintptr_t at = from; at < to; at += page) *reinterpret_cast<volatile char*>(at) = 0;
    warm += kStep;
    return true;
#else
    return false;
#endif
}

bool HeapReserve::covers(size_t bytes) const {
    // The allocator's bookkeeping and the callee's alignment take a little of the block.
    return full() && bytes + 4096 <= size;
}

bool HeapReserve::release() {
#ifdef ZERKON_HEAP_RESERVE
    if (!block) return false;
    // Freed with the heap's top kept whole: the next large allocation finds the block, or the
    // top it joined, before it would map one of its own, and its pages in.
    mallopt(M_TRIM_THRESHOLD, kPlacedOnHeapUpTo * 2);
    drop();
    return true;
#else
    return false;
#endif
}

void HeapReserve::drop() {
    std::free(block);
    block = nullptr;
    warm = 0;
}

size_t residentBytes() {
#ifdef __linux__
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    const bool read = std::fscanf(f, "%ld %ld", &pages, &resident) == 2;
    std::fclose(f);
    return read && resident > 0 ? size_t(resident) * size_t(sysconf(_SC_PAGESIZE)) : 0;
#else
    return 0;
#endif
}

}  // namespace gfx

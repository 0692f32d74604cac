// The reserve's pages are in before the allocation it is spent on: a large allocation made in
// spend() is written without a fault a page, where one made apart faults in every page. And
// the allocator's settings are as they were once it is spent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/detail/heap_reserve.h"

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/resource.h>
#define HEAP_RESERVE_KEPT 1
#endif

namespace {

constexpr size_t kMiB = size_t(1) << 20;

#ifdef HEAP_RESERVE_KEPT
long minorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// Faults taken writing a fresh allocation of `bytes` aligned as the GL driver aligns its
// textures' storage, made by `allocate`.
template <class Allocate>
long faultsWriting(size_t bytes, Allocate&& allocate) {
    void* p = nullptr;
    allocate([&] { EXPECT_EQ(posix_memalign(&p, 64, bytes), 0); });
    if (!p) return -1;
    const long before = minorFaults();
    std::memset(p, 0x5a, bytes);
    const long taken = minorFaults() - before;
    EXPECT_EQ(static_cast<unsigned char*>(p)[bytes - 1], 0x5a);
    std::free(p);
    return taken;
}
#endif

TEST(HeapReserve, CoversOnlyWhenWholeAndWithRoomToSpare) {
#ifndef HEAP_RESERVE_KEPT
    GTEST_SKIP() << "kept on glibc only";
#else
    gfx::HeapReserve reserve(4 * kMiB);
    EXPECT_FALSE(reserve.covers(kMiB));
    ASSERT_TRUE(reserve.topUp());
    ASSERT_TRUE(reserve.topUp());
    EXPECT_EQ(reserve.held(), 2 * kMiB);
    EXPECT_FALSE(reserve.covers(kMiB)) << "a block half in would fault in its other half";
    while (reserve.topUp()) {
    }
    EXPECT_TRUE(reserve.full());
    struct Case {
        size_t bytes;
        bool covered;
    };
    for (const Case& c : {Case{kMiB, true}, Case{3 * kMiB + kMiB / 2, true}, Case{4 * kMiB - 4096, true},
                          Case{4 * kMiB - 4095, false}, Case{4 * kMiB, false}, Case{5 * kMiB, false}})
        EXPECT_EQ(reserve.covers(c.bytes), c.covered) << c.bytes;
    EXPECT_FALSE(reserve.topUp()) << "whole already";
    reserve.drop();
    EXPECT_EQ(reserve.held(), 0u);
    EXPECT_FALSE(reserve.covers(kMiB));
#endif
}

TEST(HeapReserve, AnAllocationMadeInSpendFindsItsPagesIn) {
#if !defined(HEAP_RESERVE_KEPT) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator places allocations its own way";
#else
    gfx::placeLargeAllocationsApart();
    const size_t bytes = 3 * kMiB + kMiB / 4;  // the film's table, as the driver stores it
    const long apart = faultsWriting(bytes, [](auto&& allocate) { allocate(); });
    if (apart < long(bytes / 4096 / 2)) GTEST_SKIP() << "pages come in large here: " << apart << " faults";

    gfx::HeapReserve reserve(4 * kMiB);
    while (reserve.topUp()) {
    }
    ASSERT_TRUE(reserve.covers(bytes));
    const long spent = faultsWriting(bytes, [&](auto&& allocate) { reserve.spend(allocate); });
    EXPECT_LT(spent, apart / 10) << "made apart: " << apart;
    EXPECT_EQ(reserve.held(), 0u);
    EXPECT_FALSE(reserve.covers(kMiB));

    // Spent, large allocations are mapped on their own again (this one larger than anything
    // freed on the heap, which would be taken first).
    const size_t mappedBefore = mallinfo2().hblks;
    volatile char* large = static_cast<char*>(std::malloc(8 * kMiB));  // not elided
    large[0] = 1;
    EXPECT_EQ(mallinfo2().hblks, mappedBefore + 1);
    std::free(const_cast<char*>(large));
    EXPECT_GE(faultsWriting(bytes, [](auto&& allocate) { allocate(); }), apart / 2)
        << "with nothing held, an allocation is as it was";
#endif
}

}  // namespace

#pragma once
// Pages kept for a large allocation someone else is about to make. The GL driver allocates a
// new texture's storage on the C heap and clears it: on memory new to the process that is a
// page fault a page, and on a virtual machine a fault costs tens of microseconds (8-11 ms for
// a texture of the display's size, in the frame that shows it). The reserve is one heap block
// whose pages are brought in a step at a time, in frames with time to spare; a texture made
// within what it holds is made just after the block is freed (the heap's top kept for the
// while), so the driver's allocation lands on pages already there.
// glibc only: elsewhere nothing is kept and nothing changes.
#include <cstddef>

namespace gfx {

// Allocations this large or larger are each mapped on their own and given back whole when
// freed (set as the display opens); smaller ones come from the heap.
constexpr size_t kMappedFrom = size_t(256) << 10;

// The allocator's settings outside a reserve's spending: large allocations mapped on their
// own, the heap's top given back past the allocator's default.
void placeLargeAllocationsApart();

class HeapReserve {
public:
    static constexpr size_t kStep = size_t(1) << 20;

    explicit HeapReserve(size_t bytes);
    ~HeapReserve();
    HeapReserve(const HeapReserve&) = delete;
    HeapReserve& operator=(const HeapReserve&) = delete;

    // Brings in one more step of the block, making the block first. False when it is whole
    // already, or could not be had.
    bool topUp();
    // Whether an allocation of `bytes` made by spend()'s callee lands on pages brought in.
    bool covers(size_t bytes) const;
    // Frees the block and runs make(), whose first large allocation takes the block's pages;
    // the reserve is empty after.
    template <class Make>
    void spend(Make&& make) {
        const bool placed = release();
        make();
        if (placed) placeLargeAllocationsApart();
    }
    // The block goes back as it is.
    void drop();
    size_t held() const { return warm; }
    bool full() const { return warm >= size; }

private:
    // Frees the block, the heap's top kept; whether there was one.
    bool release();

    size_t size;
    void* block = nullptr;
    size_t warm = 0;
};

// The process's resident memory, in bytes (0 where it cannot be read).
size_t residentBytes();

}  // namespace gfx

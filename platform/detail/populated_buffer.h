#pragma once
// An allocator for large buffers whose pages are all brought in by the one call that maps
// them (MAP_POPULATE), not one fault at a time as they are first written: on a virtual
// machine a fault can cost tens of microseconds, some 20 ms for a screenful of texels.
// Smaller ones, and other systems, come from the usual heap. Elements are not written as
// they are made (a mapping's pages come zeroed, a small buffer holds what the heap held):
// for buffers filled whole before they are read.
#include <cstddef>
#include <new>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace gfx {

template <class T>
struct PopulatedAllocator {
    using value_type = T;
    static constexpr size_t kLeastBytes = size_t(1) << 20;

    PopulatedAllocator() = default;
    template <class U>
    PopulatedAllocator(const PopulatedAllocator<U>&) {}

    T* allocate(size_t n) {
        const size_t bytes = n * sizeof(T);
#ifdef __linux__
        if (bytes >= kLeastBytes) {
            void* at =
                ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
            if (at == MAP_FAILED) throw std::bad_alloc();
            return static_cast<T*>(at);
        }
#endif
        return static_cast<T*>(::operator new(bytes));
    }
    void deallocate(T* p, size_t n) {
        const size_t bytes = n * sizeof(T);
#ifdef __linux__
        if (bytes >= kLeastBytes) {
            ::munmap(p, bytes);
            return;
        }
#endif
        ::operator delete(p);
    }
    template <class U>
    void construct(U* p) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U>
    bool operator==(const PopulatedAllocator<U>&) const {
        return true;
    }
};

}  // namespace gfx

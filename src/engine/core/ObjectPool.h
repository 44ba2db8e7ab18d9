// Memory for scene objects and components: those made one after another sit one after another, so a
// frame's pass over a phase list streams through memory instead of hopping across the heap.
#pragma once

#include <cstddef>
#include <new>

namespace fd {

/// Size-classed slabs behind SceneObject's and Component's class operator new and delete. Blocks of a
/// size class (16-byte steps up to cMaxPooled bytes) are cut from 64 KiB slabs in allocation order; a
/// freed block is the next one handed out for its class. Larger blocks come from the global heap.
/// Slabs are kept for the life of the process. Safe to call from any thread. Built with
/// AddressSanitizer, every block comes from the global heap, so a use after free is still caught.
class ObjectPool {
public:
    static constexpr std::size_t cMaxPooled = 1024;
    /// At least `size` bytes, aligned for any type of fundamental alignment. Throws std::bad_alloc.
    static void* Allocate(std::size_t size);
    /// `size` must be the one given to Allocate.
    static void Free(void* block, std::size_t size) noexcept;
};

/// A standard allocator over the pool, for small shared blocks made with every object and component
/// (std::allocate_shared).
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(ObjectPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { ObjectPool::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

/// Put in a class to give it (and the classes derived from it) pooled storage.
#define FD_POOLED_STORAGE                                                                          \
    static void* operator new(std::size_t size) {                                                  \
        return ::fd::ObjectPool::Allocate(size);                                                   \
    }                                                                                              \
    static void operator delete(void* block, std::size_t size) noexcept {                          \
        ::fd::ObjectPool::Free(block, size);                                                       \
    }                                                                                              \
    static void* operator new(std::size_t size, std::align_val_t align) {                          \
        return ::operator new(size, align);                                                        \
    }                                                                                              \
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {       \
        ::operator delete(block, align); /* without the size: clang has no sized delete unasked */ \
    }

}  // namespace fd

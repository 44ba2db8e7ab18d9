// Slabs per size class with an intrusive free list; nothing is returned to the system.
#include "engine/core/ObjectPool.h"

#include "engine/core/Ref.h"

#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define FD_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FD_POOL_BYPASS 1
#endif
#endif

namespace fd {

#ifndef FD_POOL_BYPASS
namespace {

constexpr std::size_t cGranule = 16;
constexpr std::size_t cClasses = ObjectPool::cMaxPooled / cGranule;
constexpr std::size_t cSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
};

struct Pool {
    std::mutex mutex;
    SizeClass classes[cClasses];
    std::vector<void*> slabs;  // kept so the slabs stay reachable (leak checkers) for the process' life
};

Pool& ThePool() {
    // One pool for the process, as there is one heap: it holds memory and nothing any world can see, so
    // worlds that share it share no state, and an object's block is freed without asking whose it was.
    // Never destroyed: components of static objects may be freed during static destruction.
    static Pool* pool = new Pool;
    return *pool;
}

}  // namespace
#endif

void* ObjectPool::Allocate(std::size_t size) {
#ifdef FD_POOL_BYPASS
    return ::operator new(size);
#else
    if (size == 0) size = 1;
    if (size > cMaxPooled) return ::operator new(size);
    const std::size_t index = (size - 1) / cGranule;
    const std::size_t blockBytes = (index + 1) * cGranule;
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> lock(pool.mutex);
    SizeClass& sc = pool.classes[index];
    if (FreeBlock* block = sc.free) {
        sc.free = block->next;
        return block;
    }
    if (sc.cursor == nullptr || static_cast<std::size_t>(sc.end - sc.cursor) < blockBytes) {
        pool.slabs.reserve(pool.slabs.size() + 1);
        char* slab = static_cast<char*>(::operator new(cSlabBytes, std::align_val_t{64}));
        pool.slabs.push_back(slab);
        sc.cursor = slab;
        sc.end = slab + cSlabBytes - cSlabBytes % blockBytes;
    }
    void* block = sc.cursor;
    sc.cursor += blockBytes;
    return block;
#endif
}

void ObjectPool::Free(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
#ifdef FD_POOL_BYPASS
    // Unsized: clang gives sized deallocation only when asked to.
    static_cast<void>(size);
    ::operator delete(block);
#else
    if (size == 0) size = 1;
    if (size > cMaxPooled) {
        ::operator delete(block);
        return;
    }
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> lock(pool.mutex);
    SizeClass& sc = pool.classes[(size - 1) / cGranule];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = sc.free;
    sc.free = freed;
#endif
}

std::shared_ptr<LifeBlock> LifeBlock::Make() {
    return std::allocate_shared<LifeBlock>(PoolAllocator<LifeBlock>{});
}

}  // namespace fd

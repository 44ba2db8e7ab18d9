// The storage behind objects and components: blocks of every size stay apart through frees and reuse.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/ObjectPool.h"

namespace fd::test {
namespace {

struct Block {
    unsigned char* p;
    std::size_t size;
    unsigned char fill;
};

Block Take(std::size_t size, unsigned char fill) {
    auto* p = static_cast<unsigned char*>(ObjectPool::Allocate(size));
    std::memset(p, fill, size);
    return {p, size, fill};
}

bool Intact(const Block& b) {
    for (std::size_t i = 0; i < b.size; ++i)
        if (b.p[i] != b.fill) return false;
    return true;
}

TEST(ObjectPool, BlocksOfEverySizeStayApartThroughFreesAndReuse) {
    // Sizes on both sides of the class steps and of the pooled limit.
    const std::size_t sizes[] = {1, 15, 16, 17, 48, 64, 80, 200, 1000, 1024, 1025, 4096};
    std::vector<Block> live;
    for (int i = 0; i < 3000; ++i)
        live.push_back(Take(sizes[static_cast<std::size_t>(i) % std::size(sizes)], static_cast<unsigned char>(i)));
    // Free every third, then take as many again: freed blocks are handed out anew.
    std::vector<Block> kept;
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (i % 3 == 0)
            ObjectPool::Free(live[i].p, live[i].size);
        else
            kept.push_back(live[i]);
    }
    for (int i = 0; i < 1000; ++i)
        kept.push_back(Take(sizes[static_cast<std::size_t>(i * 7) % std::size(sizes)],
                            static_cast<unsigned char>(200 + i % 50)));
    for (const Block& b : kept) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.p) % 16, 0u) << "size " << b.size;
        ASSERT_TRUE(Intact(b)) << "a block of " << b.size << " bytes was overwritten by another";
    }
    for (const Block& b : kept) ObjectPool::Free(b.p, b.size);
}

}  // namespace
}  // namespace fd::test

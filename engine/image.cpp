#include "image.h"

#include <new>
#include <sys/mman.h>

namespace {

// Past this size an unfilled picture is placed on huge pages: filling it then takes a page fault
// every 2 MiB instead of every 4 KiB, which is most of the cost of a fresh screen-size canvas.
constexpr size_t kHugePage = size_t(2) << 20;
constexpr size_t kHugeFrom = 4 * kHugePage;

} // namespace

uint8_t* Image::Allocate(size_t size, bool black) {
    void* block = nullptr;
    if (black) {
        // calloc rather than malloc and a fill: a large block comes from the system already zeroed.
        block = std::calloc(size, 1);
    } else if (size >= kHugeFrom) {
        block = std::aligned_alloc(kHugePage, (size + kHugePage - 1) / kHugePage * kHugePage);
#ifdef MADV_HUGEPAGE
        if (block)
            madvise(block, size, MADV_HUGEPAGE);
#endif
    } else {
        block = std::malloc(size);
    }
    if (!block)
        throw std::bad_alloc();
    return static_cast<uint8_t*>(block);
}

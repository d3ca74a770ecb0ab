#include "PixelMemory.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// Heap blocks start at a cache line.
constexpr std::align_val_t kHeapAlignment{64};

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(__SANITIZE_ADDRESS__)
#define INSCRIBED_MAPPED_PIXELS 1

// Below this a block is not worth a huge page of its own.
constexpr size_t kMappedFrom = size_t(1) << 20;
// The huge page of the common processors; elsewhere the mapping is merely
// aligned more than it needs.
constexpr size_t kHugePage = size_t(2) << 20;

// `length` bytes, a whole number of huge pages starting at a huge page's
// boundary, so that every one of them can be huge; or null. `whole` is the
// length mapped.
void* MapAligned(size_t length, size_t& whole) {
    whole = (length + kHugePage - 1) / kHugePage * kHugePage;
    if (whole < length || whole + kHugePage < whole) return nullptr;
    void* raw = mmap(nullptr, whole + kHugePage, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    char* const base = static_cast<char*>(raw);
    const size_t misalignment = reinterpret_cast<uintptr_t>(base) % kHugePage;
    const size_t head = misalignment == 0 ? 0 : kHugePage - misalignment;
    char* const start = base + head;
    // What lies before and after the aligned part goes back.
    if (head > 0) munmap(base, head);
    munmap(start + whole, kHugePage - head);
#if defined(MADV_HUGEPAGE)
    // Before the first write: the pages are then made huge as they come.
    madvise(start, whole, MADV_HUGEPAGE);
#endif
    return start;
}
#endif

// A fresh block's memory costs a page fault per page at its first write.
// Asking for all of them at once spares the faults one by one; where the
// system cannot, nothing is lost.
void WriteAhead(void* start, size_t length) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(MADV_POPULATE_WRITE)
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    if (page == 0 || page == uintptr_t(-1)) return;
    const auto from = reinterpret_cast<uintptr_t>(start);
    const uintptr_t first = (from + page - 1) / page * page;
    const uintptr_t end = (from + length) / page * page;
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)start;
    (void)length;
#endif
}

int refusals = 0;

}  // namespace

PixelBlock::PixelBlock(PixelBlock&& other) noexcept
    : start_(std::exchange(other.start_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

PixelBlock& PixelBlock::operator=(PixelBlock&& other) noexcept {
    if (this != &other) {
        Release();
        start_ = std::exchange(other.start_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mapped_ = std::exchange(other.mapped_, 0);
    }
    return *this;
}

PixelBlock::~PixelBlock() { Release(); }

void PixelBlock::Release() {
    if (!start_) return;
#if defined(INSCRIBED_MAPPED_PIXELS)
    if (mapped_ > 0) {
        munmap(start_, mapped_);
        start_ = nullptr;
        return;
    }
#endif
    ::operator delete(start_, kHeapAlignment);
    start_ = nullptr;
}

PixelBlock AllocatePixelMemory(size_t bytes) {
    PixelBlock block;
    if (bytes == 0) return block;
    if (refusals > 0) {
        --refusals;
        return block;
    }
#if defined(INSCRIBED_MAPPED_PIXELS)
    if (bytes >= kMappedFrom) {
        size_t whole = 0;
        if (void* start = MapAligned(bytes, whole)) {
            block.start_ = start;
            block.mapped_ = whole;
        }
    }
#endif
    if (!block.start_) block.start_ = ::operator new(bytes, kHeapAlignment, std::nothrow);
    if (!block.start_) return block;
    block.size_ = bytes;
    WriteAhead(block.start_, bytes);
    return block;
}

void RefusePixelMemory(int blocks) { refusals = blocks; }

void EndForWantOfPixelMemory() {
    std::fputs(
        "円周角の定理: メモリが足りず、図を描く画面を用意できません。"
        "ほかのプログラムを閉じてから、もう一度起動してください。\n"
        "inscribed-angle: not enough memory for the drawing area. Close other programs "
        "and start it again.\n",
        stderr);
    std::fflush(stderr);
    // The stack holds the application and its window half made: nothing of
    // them is to run again, not even their destructors.
    std::_Exit(1);
}

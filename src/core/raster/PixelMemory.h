#pragma once

#include <cstddef>

// Where the raster's pixels live. A block is memory of its own for one
// image, given back when the block goes. On Linux a large one is mapped for
// it alone, on huge pages where the system offers them: a large raster is
// read and written one row here, one row there, and with small pages nearly
// every row is a page of its own, so the processor's page cache misses at
// each row. Small blocks, other systems (a browser's) and builds under
// AddressSanitizer, which guards the heap's edges, take an ordinary
// allocation aligned to a cache line.
class PixelBlock {
public:
    PixelBlock() = default;
    PixelBlock(PixelBlock&& other) noexcept;
    PixelBlock& operator=(PixelBlock&& other) noexcept;
    PixelBlock(const PixelBlock&) = delete;
    PixelBlock& operator=(const PixelBlock&) = delete;
    ~PixelBlock();

    void* data() const { return start_; }
    std::size_t size() const { return size_; }
    explicit operator bool() const { return start_ != nullptr; }

private:
    friend PixelBlock AllocatePixelMemory(std::size_t bytes);
    void Release();

    void* start_ = nullptr;
    std::size_t size_ = 0;
    std::size_t mapped_ = 0;  // the length mapped, 0 for heap memory
};

// `bytes` of memory whose contents are undefined, with every page asked for
// at once where the system can; an empty block when `bytes` is 0 or memory
// runs out.
PixelBlock AllocatePixelMemory(std::size_t bytes);

// For tests: the next `blocks` blocks asked for here get no memory, as when
// it has run out.
void RefusePixelMemory(int blocks);

// When not even the drawing area's pixels at ratio 1 can be had: says so on
// stderr, in Japanese and in English, and ends the program with status 1.
[[noreturn]] void EndForWantOfPixelMemory();

#include "PixelMemory.h"

#include <QPainter>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "OwnThreadDrawing.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// Below this an image is not worth a huge page of its own.
constexpr size_t kMappedFrom = size_t(1) << 20;
// The huge page of the common processors; elsewhere the mapping is merely
// aligned more than it needs.
constexpr size_t kHugePage = size_t(2) << 20;

// Under AddressSanitizer the pixels stay on the heap, where it guards their
// edges.
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)

struct Mapping {
    void* start;
    size_t length;
};

void Unmap(void* info) {
    auto* m = static_cast<Mapping*>(info);
    munmap(m->start, m->length);
    delete m;
}

// `length` bytes, a whole number of huge pages starting at a huge page's
// boundary, so that every one of them can be huge; or null.
Mapping* MapAligned(size_t length) {
    const size_t whole = (length + kHugePage - 1) / kHugePage * kHugePage;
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
    return new Mapping{start, whole};
}

QImage MappedImage(int width, int height) {
    const qsizetype bpl = qsizetype(width) * 4;
    const size_t length = size_t(bpl) * size_t(height);
    if (length < kMappedFrom) return {};
    Mapping* m = MapAligned(length);
    if (!m) return {};
    QImage image(static_cast<uchar*>(m->start), width, height, bpl, QImage::Format_RGB32, Unmap, m);
    if (image.isNull()) Unmap(m);
    return image;
}

#else

QImage MappedImage(int, int) { return {}; }

#endif

// A fresh image's memory costs a page fault per page at its first write.
// Asking for all of them at once spares the faults one by one; where the
// system cannot, nothing is lost.
void WriteAhead(QImage& image) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    if (page == 0 || page == uintptr_t(-1)) return;
    const auto start = reinterpret_cast<uintptr_t>(image.bits());
    const uintptr_t first = (start + page - 1) / page * page;
    const uintptr_t end = (start + uintptr_t(image.sizeInBytes())) / page * page;
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)image;
#endif
}

int refusals = 0;

// An image of undefined pixels, or null.
QImage Allocated(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    if (refusals > 0) {
        --refusals;
        return {};
    }
    QImage image = MappedImage(width, height);
    if (image.isNull()) image = QImage(width, height, QImage::Format_RGB32);
    if (!image.isNull()) WriteAhead(image);
    return image;
}

}  // namespace

QImage NewPixelImage(int width, int height) {
    QImage image = Allocated(width, height);
    if (!image.isNull()) std::memset(image.bits(), 0xff, size_t(image.sizeInBytes()));
    return image;
}

QImage CopyToPixelImage(const QImage& image) {
    const QImage from = image.format() == QImage::Format_RGB32
                            ? image
                            : image.convertToFormat(QImage::Format_RGB32);
    QImage copy = Allocated(from.width(), from.height());
    if (copy.isNull()) return copy;
    for (int y = 0; y < from.height(); ++y)
        std::memcpy(copy.scanLine(y), from.constScanLine(y), size_t(from.width()) * 4);
    return copy;
}

QImage ScaledToPixelImage(const QImage& image, QSize size) {
    QImage scaled = Allocated(size.width(), size.height());
    if (scaled.isNull() || image.isNull()) return {};
    // Every pixel of it is drawn.
    QPainter painter(&scaled);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    DrawImageInBands(painter, QRectF(QPointF(0, 0), QSizeF(size)), image, QRectF(image.rect()));
    return scaled;
}

void RefusePixelMemory(int images) { refusals = images; }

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

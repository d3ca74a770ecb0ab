#pragma once

#include <QImage>

// A white 32-bit image (Format_RGB32) whose pixels lie in memory mapped for
// it alone, on huge pages where the system offers them: a large raster is
// read and written one row here, one row there, and with small pages nearly
// every row is a page of its own, so the processor's page cache misses at
// each row. Small images, and systems that give no such memory, get an
// ordinary image. A null image when the size is empty or memory runs out.
QImage NewPixelImage(int width, int height);

// The same image in memory of its own, as NewPixelImage gives it.
QImage CopyToPixelImage(const QImage& image);

// The image scaled smoothly to `size`, in memory of its own as NewPixelImage
// gives it; scaled on the calling thread.
QImage ScaledToPixelImage(const QImage& image, QSize size);

// For tests: the next `images` images asked for here get no memory, as when
// it has run out.
void RefusePixelMemory(int images);

// When not even the drawing area's pixels at ratio 1 can be had: says so on
// stderr, in Japanese and in English, and ends the program with status 1.
[[noreturn]] void EndForWantOfPixelMemory();

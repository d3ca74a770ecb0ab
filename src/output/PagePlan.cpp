/*
 * Fits a picture onto the printable area of a landscape page.
 */
#include "PagePlan.h"

#include <algorithm>

PagePlan PlanPage(const QPageLayout& printerLayout, int resolution, QSizeF picture) {
    PagePlan plan;
    plan.layout = printerLayout;
    plan.layout.setOrientation(QPageLayout::Landscape);
    const QRect printable = plan.layout.paintRectPixels(resolution);
    plan.paintRect = QRectF(QPointF(0, 0), QSizeF(printable.size()));
    // Returning here avoids dividing by zero; scale stays 0 and target empty.
    if (picture.isEmpty() || plan.paintRect.isEmpty()) return plan;

    // The smaller of the two ratios keeps the whole picture on the page.
    plan.scale = std::min(plan.paintRect.width() / picture.width(),
                          plan.paintRect.height() / picture.height());
    // A 400 x 300 picture on a 1000 x 600 area gets scale 2, becoming 800 x 600 with its left edge
    // at 100.
    const QSizeF size = picture * plan.scale;
    plan.target = QRectF(QPointF(0, 0), size);
    plan.target.moveCenter(plan.paintRect.center());
    return plan;
}

#pragma once

#include <QPageLayout>
#include <QRectF>
#include <QSizeF>

// Where the picture of the window goes on the printed page. Pure arithmetic:
// no printer, no painting.
struct PagePlan {
    QPageLayout layout;  // the printer's page, turned to landscape
    QRectF paintRect;    // its printable area in device pixels; origin at the area's top left,
                         // as a painter on the printer sees it
    QRectF target;       // the picture scaled to fit paintRect, aspect ratio kept, centred
    double scale = 0;    // device pixels per picture pixel
};

// `printerLayout` is the printer's current page, `resolution` its dots per
// inch, `picture` the size of what is printed in its own pixels. An empty
// picture or page gives an empty target.
PagePlan PlanPage(const QPageLayout& printerLayout, int resolution, QSizeF picture);

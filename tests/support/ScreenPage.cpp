/*
 * Draws a page through PageRenderer into an in-memory image at 96 pixels an inch, which is dropped
 * afterwards.
 */
#include "support/ScreenPage.h"

#include "platform/report/PageRenderer.h"

#include <QImage>
#include <QPainter>
#include <QtMath>

void PaintPageOnScreenPixels(const Page& page)
{
    constexpr double kPixelsPerTwip = 96.0 / Twips::PerInch;
    // Rounded up, so a part of a pixel at the edge still has room.
    QImage screen(qCeil(page.width * kPixelsPerTwip), qCeil(page.height * kPixelsPerTwip), QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::white);
    QPainter painter(&screen);
    painter.scale(kPixelsPerTwip, kPixelsPerTwip);
    DecodedPictures pictures;
    PageRenderer(painter, pictures).draw(page);
}

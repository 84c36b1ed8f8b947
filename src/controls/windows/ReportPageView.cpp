/*
 * Paints one report page as white paper with a drop shadow, letting the painter scale the page's
 * twips to screen pixels. Page and zoom together fix the widget's size, so both setters resize it
 * before they ask for a repaint. A page whose drawing throws VsError is marked as refused and
 * painted blank until setPage clears the mark; a change of zoom does not try it again.
 */
#include "controls/windows/ReportPageView.h"

#include "core/ErrorReporting.h"
#include "platform/error/VsError.h"
#include "platform/report/Document.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/ReportTypes.h"

#include <QPainter>
#include <QTimer>
#include <QtMath>

namespace {
constexpr int kShadow = 4;
}

ReportPageView::ReportPageView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageView"));
}

void ReportPageView::setPage(std::optional<Page> page)
{
    m_page = std::move(page);
    m_refused = false;
    resize(sizeHint());
    update();
}

void ReportPageView::setZoom(double zoom)
{
    m_zoom = qBound(0.1, zoom, 8.0);
    resize(sizeHint());
    update();
}

double ReportPageView::pixelsPerTwip() const
{
    return m_zoom * logicalDpiX() / Twips::PerInch;
}

QSize ReportPageView::sizeHint() const
{
    if (!m_page)
        return QSize(1, 1);
    return QSize(qCeil(m_page->width * pixelsPerTwip()) + kShadow, qCeil(m_page->height * pixelsPerTwip()) + kShadow);
}

void ReportPageView::paintEvent(QPaintEvent*)
{
    if (!m_page)
        return;
    QPainter painter(this);
    const QRect paper(0, 0, qCeil(m_page->width * pixelsPerTwip()), qCeil(m_page->height * pixelsPerTwip()));
    painter.fillRect(paper.translated(kShadow, kShadow), Qt::darkGray);
    painter.fillRect(paper, Qt::white);
    if (m_refused)
        return;
    painter.setClipRect(paper);
    painter.scale(pixelsPerTwip(), pixelsPerTwip());
    try {
        PageRenderer(painter, m_pictures).draw(*m_page);
    } catch (const VsError& error) {
        // Said after the painting: a message shown while painting would have the page painted
        // again, and refused again.
        m_refused = true;
        // The scale for twips is still set after the throw, while paper is in pixels. The white
        // fill then covers whatever was drawn before the error.
        painter.resetTransform();
        painter.fillRect(paper, Qt::white);
        QTimer::singleShot(0, this, [error] { ReportError(error); });
    }
}

#include "moc_ReportPageView.cpp"

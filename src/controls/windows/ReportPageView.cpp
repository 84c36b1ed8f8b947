#include "controls/windows/ReportPageView.h"

#include "platform/report/Document.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/ReportTypes.h"

#include <QPainter>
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
    painter.setClipRect(paper);
    painter.scale(pixelsPerTwip(), pixelsPerTwip());
    PageRenderer(painter).draw(*m_page);
}

#include "moc_ReportPageView.cpp"

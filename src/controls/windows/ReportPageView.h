#pragma once

#include "platform/report/Document.h"
#include "platform/report/PictureGate.h"

#include <QWidget>

#include <optional>

// Shows one page of a report document at a zoom factor (1.0: actual size on the screen). A page
// that cannot be drawn (text beyond what a page may lay out) shows blank, and the error is said
// once for it.
class ReportPageView : public QWidget
{
    Q_OBJECT
public:
    explicit ReportPageView(QWidget* parent = nullptr);

    // The page shown (a copy, as a document may expand its pages only when asked); none shows nothing.
    void setPage(std::optional<Page> page);
    const std::optional<Page>& page() const { return m_page; }
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // Screen pixels per twip at the current zoom.
    double pixelsPerTwip() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Page> m_page;
    double m_zoom = 1.0;
    bool m_refused = false;   // the page could not be drawn
    DecodedPictures m_pictures;   // kept from paint to paint and page to page
};

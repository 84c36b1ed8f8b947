#pragma once

#include <QWidget>

struct Page;

// Shows one page of a report document at a zoom factor (1.0: actual size on the screen).
class ReportPageView : public QWidget
{
    Q_OBJECT
public:
    explicit ReportPageView(QWidget* parent = nullptr);

    // The page shown (not owned; nullptr shows nothing). The caller keeps it alive while shown.
    void setPage(const Page* page);
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // Screen pixels per twip at the current zoom.
    double pixelsPerTwip() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Page* m_page = nullptr;
    double m_zoom = 1.0;
};

#pragma once

#include "platform/report/Document.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QListView;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;
class Report;
class ReportPageView;
class ReportContentsModel;

// The report viewer of the preview window: shows the pages of its report source, or of
// its own page collection when no report is attached, one page at a time, with page
// navigation, zoom and the table of contents.
class ReportViewer : public QWidget
{
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    // Runs the report and shows its pages; the viewer keeps it as its report source.
    void setReportSource(std::unique_ptr<Report> report);
    Report* reportSource() const { return m_report.get(); }
    // Detaches the report source (cancelling it if it still runs).
    void clearReportSource();

    // The viewer's own page collection, which callers fill by inserting pages; call
    // refresh() after changing it.
    Document& pages() { return m_pages; }
    const Document& pages() const { return m_pages; }
    // Replaces the own page collection and detaches the report source.
    void setPages(Document document);
    // The pages shown: the report source's when one is attached, else the own collection.
    const Document& shownDocument() const;
    void refresh();

    // Page navigation, 0-based.
    int currentPage() const { return m_current; }
    void setCurrentPage(int index);
    double zoom() const;
    void setZoom(double zoom);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCurrentPage();
    void fillContents();
    void applyZoomChoice(int index);

    std::unique_ptr<Report> m_report;
    Document m_pages;
    int m_current = 0;
    QToolButton* m_first = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pageCount = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QListView* m_contents = nullptr;
    ReportContentsModel* m_contentsModel = nullptr;
    QScrollArea* m_scroll = nullptr;
    ReportPageView* m_view = nullptr;
};

/*
 * Shows a Document page by page in a ReportPageView inside a scroll area, beside a list of its
 * contents. Each way of turning pages (buttons, page box, contents list) ends in setCurrentPage,
 * which clamps the index and hands a copy of the page to the view. The document is picked anew by
 * shownDocument at each use, so attaching or detaching a report needs only a refresh. The fitting
 * zooms are worked out from the page the view holds, so they are applied after the page is set.
 */
#include "controls/windows/ReportViewer.h"

#include "controls/windows/ReportPageView.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTypes.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QAbstractListModel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Zoom choices: a factor, or 0 for the page width and -1 for the whole page.
const std::pair<const char*, double> kZoomChoices[] = {
    {"50%", 0.5}, {"75%", 0.75}, {"100%", 1.0}, {"150%", 1.5}, {"200%", 2.0},
    {"Page Width", 0}, {"Whole Page", -1},
};
// An index into kZoomChoices counted from 0, so 5 is the page width.
constexpr int kDefaultZoomChoice = 5;

QToolButton* navigationButton(const QString& name, const QString& text, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

}

// The table of contents of the document shown, read from it as the list draws its rows: a
// document may hold a hundred thousand entries, too many for an item object each, and holds them
// packed, each expanded only when its row is drawn.
class ReportContentsModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    // The reset makes the list drop the rows and the selection it kept for the previous document
    // before it asks for new ones.
    void setEntries(const TableOfContents& entries)
    {
        beginResetModel();
        m_entries = entries;   // shared with the document, not copied
        endResetModel();
    }
    TocEntry entry(int row) const { return m_entries.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_entries.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The index check keeps the row within m_entries for the read below.
        if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
            return {};
        return m_entries.at(index.row()).text;
    }

private:
    TableOfContents m_entries;
};

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("arv"));
    m_first = navigationButton(QStringLiteral("cmdFirstPage"), QStringLiteral("|<"), tr("First Page"), this);
    m_previous = navigationButton(QStringLiteral("cmdPreviousPage"), QStringLiteral("<"), tr("Previous Page"), this);
    m_next = navigationButton(QStringLiteral("cmdNextPage"), QStringLiteral(">"), tr("Next Page"), this);
    m_last = navigationButton(QStringLiteral("cmdLastPage"), QStringLiteral(">|"), tr("Last Page"), this);
    m_pageBox = new QSpinBox(this);
    m_pageBox->setObjectName(QStringLiteral("spnPage"));
    m_pageCount = new QLabel(this);
    m_pageCount->setObjectName(QStringLiteral("lblPageCount"));
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cboZoom"));
    for (const auto& [text, factor] : kZoomChoices)
        m_zoomBox->addItem(QString::fromLatin1(text), factor);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : {static_cast<QWidget*>(m_first), static_cast<QWidget*>(m_previous),
                            static_cast<QWidget*>(m_pageBox), static_cast<QWidget*>(m_pageCount),
                            static_cast<QWidget*>(m_next), static_cast<QWidget*>(m_last),
                            static_cast<QWidget*>(m_zoomBox)})
        bar->addWidget(widget);
    bar->addStretch();

    m_contentsModel = new ReportContentsModel(this);
    m_contents = new QListView(this);
    m_contents->setObjectName(QStringLiteral("lstContents"));
    m_contents->setUniformItemSizes(true);
    m_contents->setModel(m_contentsModel);
    m_view = new ReportPageView;
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->installEventFilter(this);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_contents);
    splitter->addWidget(m_scroll);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({160, 640});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(splitter, 1);

    // The buttons may ask for a page before the first or past the last; setCurrentPage brings the
    // index back into range.
    connect(m_first, &QToolButton::clicked, this, [this] { setCurrentPage(0); });
    connect(m_previous, &QToolButton::clicked, this, [this] { setCurrentPage(m_current - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { setCurrentPage(m_current + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { setCurrentPage(shownDocument().pageCount() - 1); });
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) { setCurrentPage(page - 1); });
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this, &ReportViewer::applyZoomChoice);
    connect(m_contents, &QListView::activated, this, [this](const QModelIndex& index) {
        const TocEntry entry = m_contentsModel->entry(index.row());
        setCurrentPage(entry.page);
        // The page is turned first, as the entry's top is measured on that page. The top is in
        // twips and the scroll bar in pixels, hence the factor, which follows the zoom.
        m_scroll->verticalScrollBar()->setValue(qRound(entry.top * m_view->pixelsPerTwip()));
    });
    // The box stands on its first entry since the items were added, so this is a change and runs
    // applyZoomChoice. No page is held yet, so the zoom is not fitted until a page is shown.
    m_zoomBox->setCurrentIndex(kDefaultZoomChoice);
    refresh();
}

ReportViewer::~ReportViewer()
{
    // The child widgets are deleted later, in QWidget's destructor, so the refresh in this call
    // still finds them.
    clearReportSource();
}

void ReportViewer::setReportSource(std::unique_ptr<Report> report)
{
    clearReportSource();
    m_report = std::move(report);
    m_current = 0;
    if (m_report)
        m_report->run();
    refresh();
}

void ReportViewer::clearReportSource()
{
    if (m_report && m_report->isRunning())
        m_report->cancel();
    // Dropped before the refresh, so that shownDocument falls back to the viewer's own pages.
    m_report.reset();
    refresh();
}

void ReportViewer::setPages(Document document)
{
    clearReportSource();
    m_pages = std::move(document);
    m_current = 0;
    refresh();
}

const Document& ReportViewer::shownDocument() const
{
    return m_report ? m_report->document() : m_pages;
}

void ReportViewer::refresh()
{
    if (!m_view)
        return;
    fillContents();
    // Setting the same index again clamps it to the document now shown: on page index 7 with 3
    // pages left, it becomes 2. The zoom comes last because a fitting zoom reads the size of the
    // page just set.
    setCurrentPage(m_current);
    applyZoomChoice(m_zoomBox->currentIndex());
}

// The fitting zooms follow the scroll area's own size: the splitter sizes it only after the
// viewer itself, so on a window's first showing the viewer's size would still fit the page
// into the scroll area's size before layout.
bool ReportViewer::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the event before the scroll area has laid out its viewport, but the area's
    // own size is already the new one. The event is passed on, as the area needs it too.
    if (watched == m_scroll && event->type() == QEvent::Resize)
        applyZoomChoice(m_zoomBox->currentIndex());
    return QWidget::eventFilter(watched, event);
}

void ReportViewer::setCurrentPage(int index)
{
    const int count = shownDocument().pageCount();
    // The inner qMax keeps the upper bound at 0 for an empty document, where count - 1 would be -1
    // and lie below the lower bound.
    m_current = qBound(0, index, qMax(0, count - 1));
    showCurrentPage();
}

double ReportViewer::zoom() const
{
    return m_view->zoom();
}

// Leaves the zoom box as it is. A zoom set from outside therefore lasts until the next refresh,
// resize or choice, which apply the box's entry again.
void ReportViewer::setZoom(double zoom)
{
    m_view->setZoom(zoom);
}

void ReportViewer::applyZoomChoice(int index)
{
    const double factor = m_zoomBox->itemData(index).toDouble();
    if (factor > 0) {
        setZoom(factor);
        return;
    }
    // The page shown, not the document's: a document read from a file would expand it again.
    if (!m_view->page())
        return;
    const Page& page = *m_view->page();
    const double unit = m_view->logicalDpiX() / double(Twips::PerInch);
    // Room for the page beside the vertical scroll bar that a taller page brings.
    const QSize room = m_scroll->size() - QSize(m_scroll->verticalScrollBar()->sizeHint().width() + 8, 8);
    // A page 12240 twips wide takes 816 pixels at 96 dpi, so a room of 612 pixels gives a zoom of
    // 0.75. The whole page takes the smaller of the two factors, so that neither side sticks out.
    const double byWidth = room.width() / (page.width * unit);
    const double byHeight = room.height() / (page.height * unit);
    setZoom(factor == 0 ? byWidth : qMin(byWidth, byHeight));
}

void ReportViewer::showCurrentPage()
{
    const Document& doc = shownDocument();
    const int count = doc.pageCount();
    m_view->setPage(count > 0 ? std::optional(doc.page(m_current)) : std::nullopt);
    // Without the blocker, a new range or value would emit valueChanged and call setCurrentPage
    // again from within this update.
    const QSignalBlocker blocker(m_pageBox);
    m_pageBox->setRange(count > 0 ? 1 : 0, count);
    m_pageBox->setValue(count > 0 ? m_current + 1 : 0);
    m_pageCount->setText(tr("of %1").arg(count));
    // For an empty document m_current is 0 and count is 0, which disables all four buttons.
    m_first->setEnabled(m_current > 0);
    m_previous->setEnabled(m_current > 0);
    m_next->setEnabled(m_current + 1 < count);
    m_last->setEnabled(m_current + 1 < count);
}

void ReportViewer::fillContents()
{
    m_contentsModel->setEntries(shownDocument().tableOfContents());
    m_contents->setVisible(m_contentsModel->rowCount() > 0);
}

#include "moc_ReportViewer.cpp"

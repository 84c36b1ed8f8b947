/*
 * Wraps a report viewer in a window with a File menu. Pages reach the viewer from a report it runs
 * or from a finished document, and saving, exporting and printing work on whatever shownDocument()
 * returns, whichever way it came. The file commands ask for a name through chooseFile and stop
 * when there is none. Printing and printer setup share one printer object, created on first use
 * and kept as long as the window.
 */
#include "controls/windows/frmPreview.h"

#include "controls/windows/ReportViewer.h"
#include "core/ErrorReporting.h"
#include "core/ProgramDatabases.h"
#include "platform/report/PdfExport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocumentFile.h"
#include "platform/report/RtfExport.h"
#include "platform/ui/UserInterface.h"
#include "platform/windows/DocumentPrinter.h"
#include "platform/windows/Twips.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

#include <optional>

namespace {

// Window geometry of the layout, in twips.
constexpr int kWidth = 8715;
constexpr int kHeight = 6135;
constexpr int kViewerTop = 120;

const QString kDocumentFilter = QStringLiteral("Report Document File (*.rdf)|*.rdf");

// Cancelling and an empty name both come back as nullopt, so callers need a single test. Names to
// write go through ChooseFileToWrite, names to read straight to the user interface's open dialog.
std::optional<QString> chooseFile(bool save, const QString& filter, const QString& defaultExtension)
{
    FileDialogRequest request;
    request.filter = filter;
    request.defaultExtension = defaultExtension;
    request.confirmOverwrite = false;   // a save or export replaces an existing file without a question
    std::optional<QString> chosen = save ? ChooseFileToWrite(request) : ui().openFileName(request);
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return chosen;
}

}

frmPreview::frmPreview(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmPreview"));
    // Closing deletes the window, so it must be created with new, and a caller's pointer to it is
    // dead after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Report Preview"));
    resize(Twips::toPixelsX(kWidth, this), Twips::toPixelsY(kHeight, this));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    // The viewer keeps its top and fills the rest of the window as it is resized.
    layout->setContentsMargins(0, Twips::toPixelsY(kViewerTop, this), 0, 0);
    m_viewer = new ReportViewer(central);
    layout->addWidget(m_viewer);
    setCentralWidget(central);
    buildMenu();
}

// Defined here because destroying the unique_ptr needs the full QPrinter type, which the header
// only declares.
frmPreview::~frmPreview() = default;

void frmPreview::buildMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // The connected lambda outlives buildMenu, so it copies the command pointer instead of
    // referring to it. Each command runs inside RunReportingErrors, because an exception must not
    // pass through Qt's signal delivery.
    auto add = [&](const QString& name, const QString& text, void (frmPreview::*command)()) {
        QAction* action = file->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, command] { RunReportingErrors([&] { (this->*command)(); }); });
    };
    add(QStringLiteral("miFOpen"), QStringLiteral("&Open"), &frmPreview::OpenDocument);
    add(QStringLiteral("miFSave"), QStringLiteral("&Save"), &frmPreview::SaveDocument);
    file->addSeparator();
    add(QStringLiteral("miFPDFExport"), QStringLiteral("P&DF Export"), &frmPreview::ExportPdf);
    add(QStringLiteral("miFRTFExport"), QStringLiteral("&RTF Export"), &frmPreview::ExportRtf);
    file->addSeparator();
    add(QStringLiteral("miFPrint"), QStringLiteral("&Print"), &frmPreview::PrintDocument);
    add(QStringLiteral("miFPrinterSetup"), QStringLiteral("Printer &Setup"), &frmPreview::PrinterSetup);
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("miFExit"));
    // Goes through close() so that closeEvent runs, just as for the window's close box.
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

void frmPreview::RunReport(std::unique_ptr<Report> report)
{
    // Ownership of the report passes to the viewer; the caller must not count on its pointer
    // afterwards.
    m_viewer->setReportSource(std::move(report));
}

void frmPreview::ShowDocument(Document document)
{
    m_viewer->setPages(std::move(document));
}

void frmPreview::OpenDocumentFile(const QString& fileName)
{
    // The report source is cleared before the file is read, so when open() raises an error the
    // earlier report is already detached.
    m_viewer->clearReportSource();
    ShowDocument(ReportDocumentFile::open(fileName));
}

void frmPreview::OpenDocument()
{
    if (const auto file = chooseFile(false, kDocumentFilter, QString()))
        OpenDocumentFile(*file);
}

void frmPreview::SaveDocument()
{
    // The document is asked for only after the dialog has returned a name, so what is saved is
    // what the viewer shows at that moment.
    if (const auto file = chooseFile(true, kDocumentFilter, QStringLiteral(".rdf")))
        ReportDocumentFile::save(m_viewer->shownDocument(), *file);
}

void frmPreview::ExportPdf()
{
    if (const auto file = chooseFile(true, QStringLiteral("Portable Document Format (*.pdf)|*.pdf"), QStringLiteral(".pdf")))
        PdfExport::write(m_viewer->shownDocument(), *file);
}

void frmPreview::ExportRtf()
{
    if (const auto file = chooseFile(true, QStringLiteral("Rich Text Format (*.rtf)|*.rtf"), QStringLiteral(".rtf")))
        RtfExport::write(m_viewer->shownDocument(), *file);
}

// Creates the printer at the first call and returns the same one after that, so choices made in
// Printer Setup still hold when the user prints. The reference is valid until the window is
// destroyed.
QPrinter& frmPreview::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void frmPreview::PrintDocument()
{
    const Document& document = m_viewer->shownDocument();
    // Without pages there is nothing to print, and the page range below would run from 1 to 0.
    if (document.pageCount() == 0)
        return;
    QPrintDialog dialog(&printer(), this);
    // Limits the page range the user can enter: a document of five pages accepts 1 to 5.
    dialog.setMinMax(1, document.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog can print to a file of the user's naming instead of a printer.
    const QString file = printer().outputFormat() == QPrinter::PdfFormat ? printer().outputFileName() : QString();
    // An empty name means the output goes to a real printer, and the file check is skipped. For a
    // PDF file, a refusal from MayWriteChosenFile ends the command before anything is printed.
    if (!file.isEmpty() && !MayWriteChosenFile(file))
        return;
    DocumentPrinter::print(document, printer());
}

void frmPreview::PrinterSetup()
{
    QPageSetupDialog dialog(&printer(), this);
    // The result is not needed: the dialog writes its settings into the shared printer when
    // accepted and leaves it alone when cancelled.
    dialog.exec();
}

// The report pointer is null when the viewer has no report source, and then there is nothing to
// cancel.
void frmPreview::closeEvent(QCloseEvent* event)
{
    // A report still producing pages stops when its window closes.
    if (Report* report = m_viewer->reportSource())
        report->cancel();
    event->accept();
}

#include "moc_frmPreview.cpp"

#pragma once

#include <QMainWindow>

#include <memory>

class Document;
class QPrinter;
class Report;
class ReportViewer;

// The report preview window: every report and every printed shipment opens here. A caller
// either hands one report to RunReport, or inserts the pages of several reports into the
// viewer's own page collection (arv().pages(), then arv().refresh()); then it shows the
// window, which lives until the user closes it. The File menu opens and saves report
// documents (.rdf), exports the pages shown as PDF or RTF, and prints them.
class frmPreview : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmPreview(QWidget* parent = nullptr);
    ~frmPreview() override;

    // Makes the report the viewer's report source, which runs it and shows its pages.
    // Does not show the window.
    void RunReport(std::unique_ptr<Report> report);
    // The viewer control.
    ReportViewer& arv() const { return *m_viewer; }

    // Shows a document in the viewer's own page collection, detaching any report.
    void ShowDocument(Document document);
    // Opens a report document file into the viewer; a file the engine rejects raises its error.
    void OpenDocumentFile(const QString& fileName);

    // The File menu's commands; each asks for its file first and does nothing when cancelled.
    void OpenDocument();
    void SaveDocument();
    void ExportPdf();
    void ExportRtf();
    void PrintDocument();
    void PrinterSetup();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    QPrinter& printer();

    ReportViewer* m_viewer = nullptr;
    std::unique_ptr<QPrinter> m_printer;
};

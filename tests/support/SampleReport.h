#pragma once

#include "platform/report/Report.h"

#include <QString>

// A one-record report on legal landscape paper with every kind of control.
class SampleReport : public Report
{
public:
    explicit SampleReport(const QString& note);

protected:
    void dataInitialize() override;

private:
    QString m_note;
};

// A note long enough to carry the sample over several pages.
QString longNote();

// The text of a PDF file as pdftotext lays it out (pages end with a form feed), and pdfinfo's
// report on it.
QString pdfText(const QString& pdf);
QString pdfInfo(const QString& pdf);

// Expects the sample report's texts on the given number of legal landscape pages.
void expectPdfShowsSample(const QString& pdf, int pages);

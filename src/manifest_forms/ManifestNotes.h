#pragma once

#include "platform/report/Report.h"
#include "platform/value/Value.h"

#include <memory>

class DataTextFitter;

// The additional notes of a manifest as pages of its printout: a page header with the
// destination and the manifest number on every page, and the notes (RTF or plain text)
// flowing over as many letter pages as they need. It reads nothing from the database.
class ManifestNotes : public Report
{
public:
    ManifestNotes();
    ~ManifestNotes() override;

    // The notes, an RTF document when they begin with exactly "{\rtf", else plain text.
    void setManNotes(const Value& notes) { m_notes = notes; }
    const Value& ManifestNumber() const { return m_manifestNumber; }
    void setManifestNumber(const Value& number) { m_manifestNumber = number; }
    const Value& ManifestDestination() const { return m_manifestDestination; }
    void setManifestDestination(const Value& destination) { m_manifestDestination = destination; }
    // The heading under the destination in place of "ADDITIONAL NOTES": the pages on which a
    // text of a form goes on.
    void setHeading(const QString& heading) { m_heading = heading; }

protected:
    void dataInitialize() override;

private:
    void PageHeader_BeforePrint();

    Value m_notes;
    Value m_manifestNumber;
    Value m_manifestDestination;
    QString m_heading;
    std::unique_ptr<DataTextFitter> m_fitter;
};

#pragma once

#include "core/MainMenuEntries.h"
#include "reports/RowsReport.h"

// One line per nuclide with its summed activity over a set of containers, in up to three
// units (MBq, mCi, Ci, packed from the left in that order): over the whole inventory, or
// over one manifest's containers as a page of its printout. A container superseded by a
// decayed copy or bulked into another container is left out, since its activity is held
// by the copy or the bulk container.
class rptIsotopes : public RowsReport
{
public:
    rptIsotopes();

    bool PrintMBQ() const { return m_printMBQ; }
    void setPrintMBQ(bool print) { m_printMBQ = print; }
    bool PrintMCI() const { return m_printMCI; }
    void setPrintMCI(bool print) { m_printMCI = print; }
    bool PrintCI() const { return m_printCI; }
    void setPrintCI(bool print) { m_printCI = print; }
    // Null sums the inventory.
    const Value& ManifestKey() const { return m_manifestKey; }
    void setManifestKey(const Value& key) { m_manifestKey = key; }
    const Value& ManifestNumber() const { return m_manifestNumber; }
    void setManifestNumber(const Value& number) { m_manifestNumber = number; }
    const Value& ManifestDestination() const { return m_manifestDestination; }
    void setManifestDestination(const Value& destination) { m_manifestDestination = destination; }
    bool SortByActivity() const { return m_sortByActivity; }
    void setSortByActivity(bool sort) { m_sortByActivity = sort; }
    bool SortDescending() const { return m_sortDescending; }
    void setSortDescending(bool sort) { m_sortDescending = sort; }
    // The five choices of the settings dialog.
    void applySettings(const IsotopeReportSettings& settings);

protected:
    void dataInitialize() override;

private:
    // A unit chosen: its column heading and its unit code for ConvertUnits.
    struct Unit {
        QString heading;
        QString code;
    };
    QList<Unit> chosenUnits() const;
    void formatPageHeader();
    void formatDetail();

    bool m_printMBQ = false;
    bool m_printMCI = false;
    bool m_printCI = false;
    Value m_manifestKey = Value::null();
    Value m_manifestNumber;
    Value m_manifestDestination;
    bool m_sortByActivity = false;
    bool m_sortDescending = false;
};

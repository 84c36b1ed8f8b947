#pragma once

#include "core/clsProgBar.h"
#include "manifest_forms/ContinuedCells.h"
#include "manifest_forms/ManifestFormEngine.h"
#include "manifest_forms/PrintedActivities.h"
#include "manifests/ManifestTypeInfo.h"
#include "platform/value/RowArray.h"
#include "platform/value/RowsByKey.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class ReportControl;

// The page engine of Form 542, the manifest index and regional compact tabulation, and its
// continuation page 542A, for every layout family. DataInitialize reads the manifest's Form
// 542 lines with their generators, the nuclides and waste volumes of the manifest's
// containers and the manifests each line's waste was received under; FetchData delivers one
// record per line with its item 11 sums, and DetailFormat prints the line's first row and
// continuation rows while received manifests or waste codes remain, seven rows on page 1 and
// nine on every later page, then blank rows to the end of the last page.
class clsManifest542 : public ManifestFormEngine
{
public:
    // Settings, set by the layout before DataInitialize.
    bool blnShowProgress = true;
    QString strProgMsg;
    qint32 lngManifestKey = 0;
    Report* rptCurrent = nullptr;   // not owned
    QString strManType = QStringLiteral("NRC");

    void Configure(const ManifestFormSettings& settings, const ManifestFormFamily& family, Report& layout) override;
    void DataInitialize() override;
    void FetchData(bool& eof) override;
    void ReportEnd() override;
    void ReportStart() override;
    void DetailFormat() override;
    void ManifestKeyFooterFormat() override;
    void ManifestKeyHeaderFormat() override;
    void PageNumFooterFormat() override;
    void PageNumHeaderFormat() override;

private:
    void readHeader();
    void fillLineRecord();
    void ComputeGeneratorBlock11(const Value& genKey);
    void ListGeneratorManifests();
    void listNextWasteCode(bool firstRowOfLine);
    void nameContinuedLine(bool listsCode);
    void SetBlockFieldsVisible(bool visible);
    void showOnFirstPage(const QString& sectionName, bool firstPage);
    const Value& line(int column) const;
    ReportControl& detailControl(const QString& name) const;
    void setField(const QString& name, const Value& value);

    ManifestTypeInfo m_typeInfo;
    RowArray m_lineRows;
    RowArray m_receivedRows;
    RowArray m_wasteCodeRows;
    // Rows of the tables above by their line or generator, in table order.
    RowsByKey m_receivedByLine;
    RowsByKey m_wasteCodesByGenerator;
    // Items 11A to 11D of a generator, summed over its nuclide and volume rows in the order
    // they are read.
    struct Block11Sums {
        double sourceKg = 0;
        double snmG = 0;
        double activityMBq = 0;
        double activityMCi = 0;
        double volumeFt3 = 0;
        double volumeM3 = 0;

        // The nuclide row, the only row of rows.
        void addNuclide(const RowArray& rows, PrintedActivities& activities);
        void addVolume(const RowArray& rows, int row);
    };
    QHash<qint64, Block11Sums> m_block11ByGenerator;
    std::shared_ptr<PrintedActivities> m_activities;
    // The current line's received manifests and waste codes (rows of their tables).
    QList<int> m_lineReceived;
    QList<int> m_lineWasteCodes;
    int m_lineIndex = -1;
    qint16 m_rowsOnPage = 0;
    bool m_continuation = false;
    bool m_finished = false;
    bool m_newPagePending = false;
    int m_receivedLeft = 0;
    int m_nextReceived = -1;
    int m_wasteCodesLeft = 0;
    int m_nextWasteCode = -1;
    std::optional<ContinuedCells> m_textCells;   // the line's generator name and address
    std::unique_ptr<clsProgBar> m_progBar;   // while a run shows progress
};

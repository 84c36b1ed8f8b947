#pragma once

#include "containers/clsWastePackage.h"
#include "core/Progress.h"
#include "platform/report/Report.h"
#include "reference/clsNuclideList.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <memory>

// The "Remaining Inventory of Radionuclides": for each decayed copy in DrumsToReport, its
// identification, its waste descriptions (one band each, the container's own columns on the
// first only) and per nuclide the activity the original container held, the half-life, the
// days between the two reference dates and the activity the copy holds now. Nothing is
// decayed here: both activities are read as stored.
class rptRemainingInventory : public Report
{
public:
    // Loads the whole nuclide list, so the shared connection must be open.
    rptRemainingInventory();
    ~rptRemainingInventory() override;

    // The container keys to print, in print order.
    QList<qint32>& DrumsToReport() { return m_drumsToReport; }
    // The first heading line.
    QString strReportHeader;
    void setReportHeader(const QString& header) { strReportHeader = header; }

protected:
    void dataInitialize() override;
    void fetchData(bool& eof) override;
    void reportEnd() override;

private:
    // The five nuclide columns, one line per nuclide.
    struct NuclideLines {
        QStringList names;
        QStringList initial;
        QStringList halfLives;
        QStringList elapsed;
        QStringList current;
    };

    // Loads the copies from the counter-th key on, and their originals, a chunk at a time.
    void loadChunkAt(int index);
    void formatDetail();
    // The n-th (1-based) waste description of the current container, or nullptr.
    const clsWasteDescription* GetWasteDescriptionAt(int position) const;
    QString elapsedTimeText() const;
    // The original of the current copy (a blank object when it has none).
    const clsWastePackage& originalPackage() const;
    void appendLine(NuclideLines& lines, const Value& name, const Value& initialCi, const Value& currentCi);
    NuclideLines containerNuclideLines();
    NuclideLines wasteDescriptionNuclideLines(const clsWasteDescription& wasteDescription);
    void showNuclideLines(const NuclideLines& lines);

    QList<qint32> m_drumsToReport;
    int m_counter = 0;
    // The copies of the chunk loaded, by position in DrumsToReport, and their originals by key.
    int m_chunkStart = 0;
    QList<std::shared_ptr<clsWastePackage>> m_chunk;
    QHash<qint64, std::shared_ptr<clsWastePackage>> m_originals;
    std::shared_ptr<clsWastePackage> m_current;
    clsWastePackage m_noOriginal;
    clsNuclideList m_nuclideList;
    QString m_elapsedTime;
    const clsWasteDescription* m_wasteDescription = nullptr;
    int m_position = 0;
    bool m_firstBandPrinted = false;
    bool m_wasteDescriptionFilled = false;
    std::unique_ptr<ProgressSink> m_wait;
};

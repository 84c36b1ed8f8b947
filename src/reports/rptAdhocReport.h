#pragma once

#include "containers/clsWastePackage.h"
#include "core/Progress.h"
#include "platform/report/Report.h"

#include <QList>
#include <QRect>

#include <memory>

// One detail sheet per container of DrumsToReport, in their order: the generator, the
// container's identification and physical data, its container-level nuclides, and through
// rptAdhocWDReport one line per waste description with its own nuclides. The containers are
// read a batch at a time, each once: the sheet and its waste descriptions print from one copy.
class rptAdhocReport : public Report
{
public:
    rptAdhocReport();
    ~rptAdhocReport() override;

    // The container keys to print, in print order.
    QList<qint32>& DrumsToReport() { return m_drumsToReport; }

protected:
    void reportStart() override;
    void dataInitialize() override;
    void fetchData(bool& eof) override;
    void reportEnd() override;

private:
    void fitGrowingFields();
    void formatDetail();
    // The container of the current position, read with the batch it begins when it is not read.
    std::shared_ptr<clsWastePackage> containerAt(qsizetype index);

    QList<qint32> m_drumsToReport;
    qsizetype m_position = 0;
    // The containers read last, from position m_batchFrom of DrumsToReport on.
    QList<std::shared_ptr<clsWastePackage>> m_batch;
    qsizetype m_batchFrom = 0;
    std::shared_ptr<clsWastePackage> m_package;
    std::unique_ptr<ProgressSink> m_wait;
    // The detail's growing fields with their layout places.
    QList<std::pair<ReportControl*, QRect>> m_growingFields;
};

// The waste descriptions of one container, one line each with its nuclides.
class rptAdhocWDReport : public Report
{
public:
    rptAdhocWDReport();

    // The container whose waste descriptions print; the report keeps it.
    void setWastePackage(std::shared_ptr<clsWastePackage> package);

protected:
    void dataInitialize() override;
    void fetchData(bool& eof) override;

private:
    bool hasWasteDescriptions() const;

    std::shared_ptr<clsWastePackage> m_package;
    QList<qint32> m_keys;
    qsizetype m_position = 0;
};

#pragma once

#include "core/clsProgBar.h"
#include "manifest_forms/ContinuedCells.h"
#include "manifest_forms/ManifestFormEngine.h"
#include "manifests/ManifestTypeInfo.h"
#include "platform/rtf/RichTextLayout.h"
#include "platform/value/RowArray.h"

#include <QList>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class ReportControl;

// The page engine of Form 540, the shipping paper, and its continuation page 540A, for every
// layout family. It reads the manifest, its DOT description lines and the nuclides of their
// containers, fills the first-page blocks, and delivers one main row per DOT line with as
// many continuation rows as its description, its other texts, model number and nuclide names
// need, a fixed number of rows a page (the page breaks are its own), and blank rows to the end
// of the last page. Site differences come from the manifest type's ManifestTypeInfo and from which
// controls the layout carries.
class clsManifest540 : public ManifestFormEngine
{
public:
    // The heading of the pages on which item 20 goes on.
    static inline const QString kBlock20ContinuedHeading = QStringLiteral("FORM 540 ITEM 20, CONTINUED");

    // Settings, set by the layout before DataInitialize.
    bool blnShowProgress = true;
    bool blnUseDflt = true;
    qint32 lngManifestKey = 0;
    qint16 int541Pages = 0;
    qint16 int542Pages = 0;
    qint16 intAdditionalPages = 0;
    qint16 intUseFacility = 0;
    Report* rptCurrent = nullptr;   // not owned
    QString strManType = QStringLiteral("NRC");

    void Configure(const ManifestFormSettings& settings, const ManifestFormFamily& family, Report& layout) override;
    void DataInitialize() override;
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void PageStart() override;
    void ReportEnd() override;
    void ManifestKeyHeaderFormat() override;
    void PageNumHeaderFormat() override;
    void DetailFormat() override;
    void PageNumFooterFormat() override;
    void ManifestKeyFooterFormat() override;
    QString ContinuedText() const override { return m_block20Rest; }
    // Shows or hides the data cells of the detail row (the description box stays when it
    // has text).
    void DetailVisible(bool visible);

private:
    // The manifest type's record; the hazard flag picks the Envirocare certification wording.
    void readTypeInfo(bool hazardCheck);
    void fillBlock20(const QString& text);
    void fillHeader(const RowArray& manifest);
    void fillConsignee(const RowArray& manifest);
    int CollectDotNuclides(qint64 dotKey);
    void fillLineTotals();
    void fillDescriptionCell();
    // The texts of the description cell; `fitsWhole` when the one text was measured to fit the cell.
    struct DescriptionParts {
        QStringList texts;
        bool fitsWhole = false;
    };
    DescriptionParts descriptionParts() const;
    void showTextCells();
    void fillNuclideNames();
    int rowLimit() const;
    const Value& dot(int column) const;
    ReportControl& control(const QString& name) const;
    ReportControl& detailControl(const QString& name) const;
    void setText(const QString& controlName, const QString& text);
    void setField(const QString& fieldName, const Value& value);

    ManifestTypeInfo m_typeInfo;
    int m_nucsPerRow = 12;
    RowArray m_dotRows;
    // The nuclides of a DOT line: their distinct names in the order read, and their activities,
    // each converted and rounded by its format, summed in that order (item 16).
    struct LineNuclides {
        QStringList names;
        bool any = false;
        double totalMBq = 0;
        double totalMCi = 0;
    };
    QHash<qint64, LineNuclides> m_nuclidesByDot;
    int m_dotIndex = -1;
    LineNuclides m_lineNuclides;     // of the current line
    int m_nucsLeft = 0;
    int m_nucStart = -1;
    int m_rowsOnPage = 0;
    bool m_continuationRow = false;
    bool m_descriptionStarted = false;
    bool m_descriptionDone = false;
    // The description cell's texts, each starting on a row of its own, and how far the rows
    // of the line have shown them.
    QStringList m_descriptionParts;
    int m_descriptionPart = 0;
    bool m_descriptionFitsWhole = false; // the first part is measured: no layout needed for it
    int m_descriptionTop = 0;
    std::shared_ptr<const RichTextLayout> m_descriptionLayout;   // of the part the rows show, drawn from
    bool m_descriptionSliced = false;   // a text of it went on over several rows
    bool m_linePrinted = false;         // its first row is printed; on a new page it repeats
    std::optional<ContinuedCells> m_textCells;   // the line's other text cells
    bool m_newPagePending = false;
    bool m_dotLinesDone = false;
    std::unique_ptr<clsProgBar> m_progBar;   // while a run shows progress
    QString m_block20Rest;   // what item 20 has no room for
};

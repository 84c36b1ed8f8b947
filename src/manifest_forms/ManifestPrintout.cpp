#include "manifest_forms/ManifestPrintout.h"

#include "containers/ContainerNumbers.h"
#include "core/Database.h"
#include "manifest_forms/ManifestFormLayout.h"
#include "manifest_forms/clsManifest540.h"
#include "manifest_forms/ManifestFormTexts.h"
#include "manifest_forms/ManifestLayoutFamily.h"
#include "manifest_forms/ManifestNotes.h"
#include "manifest_forms/MaterialsShippingRecord.h"
#include "manifests/ManifestTypeInfo.h"
#include "platform/text/NumberText.h"
#include "reports/rptIsotopes.h"

#include <memory>

namespace {

constexpr int kLegalLandscapeWidth = 20160;
constexpr int kLegalLandscapeHeight = 12240;

// The number at the start of the text, rounded half to even into a 16-bit integer.
qint16 wholeNumberOf(const QString& text)
{
    return CInt(Val(text));
}

bool readsAsNumber(const QString& text)
{
    return TextToNumber(text).has_value();
}

// Refuses a printout of a manifest whose containers hold, where the forms sum numbers, a value
// that is no number, before any form runs: the forms would stop at it with a bare type mismatch,
// or SQLite's sums would count it as 0.
void requireNumbersOfContainers(qint32 manifestKey)
{
    RequireContainerNumbers(QStringLiteral("SELECT PackageKey FROM tblWastePackages WHERE ManifestKey = ? AND DecayedPackage IS NULL"),
                            {manifestKey},
                            {ContainerNumber::PackageWeight, ContainerNumber::PackageVolume, ContainerNumber::WasteWeightLbs,
                             ContainerNumber::WasteVolumeFt3, ContainerNumber::NuclideActivity});
}

bool hasForm542Lines(qint32 manifestKey)
{
    return QueryRows(QStringLiteral("SELECT F542GenKey FROM tbl542Generators WHERE ManifestKey = ? LIMIT 1"),
                     {manifestKey})
        .isDimensioned();
}

void appendLegalLandscape(Document& viewerPages, const Document& layoutPages)
{
    Document pages = layoutPages;
    SetLegalLandscapePages(pages);
    AppendManifestReportPages(viewerPages, pages);
}

// A form of the type's family, printing the given texts of the published forms.
std::unique_ptr<ManifestFormLayout> formLayout(const QString& type, const QString& form, const ManifestFormTexts& texts)
{
    auto layout = CreateManifestTypeLayout(type, form);
    texts.ApplyTo(*layout);
    return layout;
}

// The forms whose pages the printout holds: Form 542 only where the manifest has its lines.
QStringList printedForms(const ManifestPrintoutRequest& request)
{
    QStringList forms;
    if (request.form540)
        forms << QStringLiteral("540");
    if (request.form541)
        forms << QStringLiteral("541");
    if (request.form542 && hasForm542Lines(request.lngGetManKey))
        forms << QStringLiteral("542");
    return forms;
}

// The three forms of a printout, run in the order their page counts need.
class FormRuns
{
public:
    FormRuns(const ManifestPrintoutRequest& request, const ManifestFormTexts& texts) : m_request(request), m_texts(texts)
    {
    }

    void runForm541()
    {
        m_form541 = formLayout(m_request.manifestType, QStringLiteral("541"), m_texts);
        m_form541->lngManifestKey = m_request.lngGetManKey;
        m_form541->intVolPrecision = wholeNumberOf(m_request.volumeDecimals);
        m_form541->intWgtPrecision = wholeNumberOf(m_request.weightDecimals);
        m_form541->strGrossOrNet = m_request.net ? QStringLiteral("NET") : QStringLiteral("GROSS");
        m_form541->blnPageCount = !m_request.form541;
        m_form541->printedActivities = m_activities;
        m_form541->run();
    }

    void runForm542()
    {
        m_form542 = formLayout(m_request.manifestType, QStringLiteral("542"), m_texts);
        m_form542->lngManifestKey = m_request.lngGetManKey;
        m_form542->blnPageCount = !m_request.form542;
        m_form542->printedActivities = m_activities;
        m_form542->run();
    }

    const Document& runForm540()
    {
        m_form540 = formLayout(m_request.manifestType, QStringLiteral("540"), m_texts);
        m_form540->lngManifestKey = m_request.lngGetManKey;
        m_form540->int541Pages = m_form541 ? m_form541->intTotalPages : 0;
        m_form540->int542Pages = m_form542 ? m_form542->intTotalPages : 0;
        if (readsAsNumber(m_request.additionalPages))
            m_form540->intAddPages = wholeNumberOf(m_request.additionalPages);
        m_form540->blnUseDefaultConsignee = m_request.siteDefault;
        m_form540->intUseFacility = m_request.facility;
        return m_form540->run();
    }

    const ManifestFormLayout* form540() const { return m_form540.get(); }
    const ManifestFormLayout* form541() const { return m_form541.get(); }
    const ManifestFormLayout* form542() const { return m_form542.get(); }

private:
    const ManifestPrintoutRequest& m_request;
    const ManifestFormTexts& m_texts;
    // Form 542 adds the nuclide rows that Form 541 added before it.
    const std::shared_ptr<PrintedActivities> m_activities = std::make_shared<PrintedActivities>();
    std::unique_ptr<ManifestFormLayout> m_form541;
    std::unique_ptr<ManifestFormLayout> m_form542;
    std::unique_ptr<ManifestFormLayout> m_form540;
};

const Document& runMaterialsShippingRecord(MaterialsShippingRecord& record, const ManifestPrintoutRequest& request)
{
    if (readsAsNumber(request.additionalPages))
        record.intAddPages = wholeNumberOf(request.additionalPages);
    record.lngManifestKey = request.lngGetManKey;
    return record.run();
}

const Document& runNotes(ManifestNotes& notes, const ManifestPrintoutRequest& request, const QString& destination)
{
    const RowArray rows = QueryRows(QStringLiteral("SELECT ManifestNotes FROM tblManifests WHERE ManifestKey = ?"),
                                    {request.lngGetManKey});
    notes.setManifestDestination(destination);
    notes.setManifestNumber(request.strManifestNbr);
    if (rows.isDimensioned())
        notes.setManNotes(rows(0, 0));
    return notes.run();
}

// The pages on which the text that Form 540's item 20 had no room for goes on.
const Document& runBlock20Rest(ManifestNotes& pages, const QString& rest, const ManifestPrintoutRequest& request,
                               const QString& destination)
{
    pages.setHeading(clsManifest540::kBlock20ContinuedHeading);
    pages.setManifestDestination(destination);
    pages.setManifestNumber(request.strManifestNbr);
    pages.setManNotes(rest);
    return pages.run();
}

const Document& runIsotopes(rptIsotopes& isotopes, const ManifestPrintoutRequest& request, const QString& destination)
{
    isotopes.applySettings(request.isotopeSettings);
    isotopes.setManifestDestination(destination);
    isotopes.setManifestKey(request.lngGetManKey);
    isotopes.setManifestNumber(request.strManifestNbr);
    return isotopes.run();
}

}

void BuildManifestPrintout(const ManifestPrintoutRequest& request, Document& viewerPages)
{
    BuildManifestPrintout(request, viewerPages, ManifestFormTexts::Load());
}

void BuildManifestPrintout(const ManifestPrintoutRequest& request, Document& viewerPages,
                           const ManifestFormTexts& texts)
{
    const bool anyChosen = request.form540 || request.form541 || request.form542 || request.additionalNotes
        || request.isotopeReport;
    if (request.manifestType != QLatin1String("MSR") && !anyChosen)
        return;

    // Each page keeps its own size in the preview, in PDF and in print, so the printer
    // needs no paper or orientation of its own.
    requireNumbersOfContainers(request.lngGetManKey);
    viewerPages.clear();
    const ManifestTypeInfo typeInfo = GetManifestTypeInfo(request.manifestType, false);

    FormRuns forms(request, texts);
    if (request.form540 || request.form541)
        forms.runForm541();
    if ((request.form540 || request.form542) && hasForm542Lines(request.lngGetManKey))
        forms.runForm542();
    if (request.form540) {
        appendLegalLandscape(viewerPages, forms.runForm540());
        if (const QString& rest = forms.form540()->continuedText(); !rest.isEmpty()) {
            ManifestNotes pages;
            AppendManifestReportPages(viewerPages, runBlock20Rest(pages, rest, request, typeInfo.ManifestTitle));
        }
    }
    if (typeInfo.MSRStyle) {
        MaterialsShippingRecord record;
        AppendManifestReportPages(viewerPages, runMaterialsShippingRecord(record, request));
    }
    if (request.form541)
        appendLegalLandscape(viewerPages, forms.form541()->document());
    // The Form 542 run exists only when the manifest has Form 542 lines.
    if (request.form542 && forms.form542())
        appendLegalLandscape(viewerPages, forms.form542()->document());
    if (request.additionalNotes) {
        ManifestNotes notes;
        AppendManifestReportPages(viewerPages, runNotes(notes, request, typeInfo.ManifestTitle));
    }
    if (request.isotopeReport) {
        rptIsotopes isotopes;
        AppendManifestReportPages(viewerPages, runIsotopes(isotopes, request, typeInfo.ManifestTitle));
    }
}

QStringList EmptyPrintedFormTexts(const ManifestPrintoutRequest& request, const ManifestFormTexts& texts)
{
    QStringList empty;
    for (const QString& form : printedForms(request))
        for (const QString& entry : PrintedTextEntries(*CreateManifestTypeLayout(request.manifestType, form)))
            if (texts.texts().value(entry).isEmpty() && !empty.contains(entry))
                empty << entry;
    return empty;
}

void AppendManifestReportPages(Document& viewerPages, const Document& layoutPages)
{
    viewerPages.appendPages(layoutPages);
}

void SetLegalLandscapePages(Document& layoutPages)
{
    for (int p = 0; p < layoutPages.pageCount(); ++p)
        layoutPages.setPageSize(p, kLegalLandscapeWidth, kLegalLandscapeHeight);
}

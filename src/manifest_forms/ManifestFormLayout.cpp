/*
 * Runs one manifest form as a report: it loads the layout named by the family row and passes
 * report and section events to the engine made from that row. A run goes from dataInitialize,
 * which makes sure of an engine and configures it, through the fetching and formatting events to
 * reportEnd, which keeps the results and drops the engine.
 */
#include "manifest_forms/ManifestFormLayout.h"

#include "manifest_forms/DataTextFitter.h"
#include "manifest_forms/ManifestFormEngine.h"
#include "platform/error/VsError.h"
#include "platform/report/LayoutLoader.h"
#include "platform/text/NumberText.h"
#include "platform/value/ValueConvert.h"

ManifestFormLayout::ManifestFormLayout(const ManifestFormFamily& family)
    : m_family(family), m_engine(family.createEngine())
{
    // The layout is loaded first because the forward calls below look up its sections by name.
    LayoutLoader::loadFile(*this, QStringLiteral(":/layouts/%1.json").arg(family.layout));
    setTitle(family.title);
    forward(QStringLiteral("ManifestKeyHeader"), &ManifestFormEngine::ManifestKeyHeaderFormat);
    m_fitter = std::make_unique<DataTextFitter>(*this, QHash<QString, std::function<void()>>{
                                                           {QStringLiteral("ManifestKeyHeader"), [this] {
                                                                // The header's before-print event reaches the engine
                                                                // through the fitter, not through forward.
                                                                if (m_engine)
                                                                    m_engine->ManifestKeyHeaderBeforePrint();
                                                            }}});
    forward(QStringLiteral("PageNumHeader"), &ManifestFormEngine::PageNumHeaderFormat);
    forward(QStringLiteral("Detail"), &ManifestFormEngine::DetailFormat);
    forward(QStringLiteral("PageNumFooter"), &ManifestFormEngine::PageNumFooterFormat);
    forward(QStringLiteral("ManifestKeyFooter"), &ManifestFormEngine::ManifestKeyFooterFormat);
}

ManifestFormLayout::~ManifestFormLayout() = default;

void ManifestFormLayout::forward(const QString& sectionName, void (ManifestFormEngine::*handler)())
{
    // The engine is looked up at each event, not captured, so the handlers registered once in the
    // constructor also serve the engine of a later run, and do nothing while there is none.
    section(sectionName).onFormat([this, handler] {
        if (m_engine)
            (m_engine.get()->*handler)();
    });
}

void ManifestFormLayout::dataInitialize()
{
    // The engine is released at the end of a run; a layout run again starts a fresh one.
    if (!m_engine)
        m_engine = m_family.createEngine();
    // The shell passes itself twice, as the settings to copy and as the report to fill; this must
    // come before the engine's DataInitialize.
    m_engine->Configure(*this, m_family, *this);
    m_engine->DataInitialize();
}

void ManifestFormLayout::reportStart()
{
    m_engine->ReportStart();
}

void ManifestFormLayout::fetchData(bool& eof)
{
    m_engine->FetchData(eof);
}

void ManifestFormLayout::pageStart()
{
    if (m_engine)
        m_engine->PageStart();
}

void ManifestFormLayout::reportEnd()
{
    m_engine->ReportEnd();
    // The page total and the continued text are taken after the engine's ReportEnd and kept here,
    // since the engine is gone after the reset.
    intTotalPages = pagesOfRun();
    m_continuedText = m_engine->ContinuedText();
    m_engine.reset();
}

// The number after "OF" in the page box of Forms 541 and 542; the pages the run produced
// where the box holds no number (a run without pages) or the form has none.
qint16 ManifestFormLayout::pagesOfRun() const
{
    if (const ReportControl* total = findControl(QStringLiteral("lngPageTotal"))) {
        // A box reading "12" gives 12, whatever the document's own page count.
        const QString text = total->text();
        if (IsNumeric(text))
            return CInt(CDbl(text));
    }
    return qint16(document().pageCount());
}

// An unknown name throws, so the caller, who owns the layout, never gets a null pointer.
std::unique_ptr<ManifestFormLayout> CreateManifestFormLayout(const QString& name)
{
    const ManifestFormFamily* family = FindManifestFormFamily(name);
    if (!family)
        throw VsError(VsErrorNumber::InvalidProcedureCall, QStringLiteral("There is no manifest form layout %1").arg(name),
                      QStringLiteral("ManifestForms"));
    return std::make_unique<ManifestFormLayout>(*family);
}

#include "manifest_forms/ManifestNotes.h"

#include "core/ValueHelpers.h"
#include "manifest_forms/DataTextFitter.h"
#include "platform/report/LayoutLoader.h"
#include "platform/value/ValueConvert.h"

namespace {

QString notesText(const Value& value)
{
    return CStr(NzValue(value, QString()));
}

}

ManifestNotes::~ManifestNotes() = default;

ManifestNotes::ManifestNotes()
{
    LayoutLoader::loadFile(*this, QStringLiteral(":/reports/ManifestNotes.json"));
    // The running page count is known only once the header is laid out.
    m_fitter = std::make_unique<DataTextFitter>(
        *this, QHash<QString, std::function<void()>>{{QStringLiteral("PageHeader"), [this] { PageHeader_BeforePrint(); }}});
}

void ManifestNotes::dataInitialize()
{
    // The rich-text box reads text that begins with exactly "{\rtf" as RTF and any other
    // text as plain text, markup shown.
    control(QStringLiteral("rtfManifestNotes")).setText(notesText(m_notes));
    if (!m_heading.isEmpty())
        control(QStringLiteral("Label1")).setCaption(m_heading);
}

void ManifestNotes::PageHeader_BeforePrint()
{
    control(QStringLiteral("CurrentPage"))
        .setText(QStringLiteral("PAGE ") + CStr(control(QStringLiteral("PageNum")).value()));
    control(QStringLiteral("fldManifestDestination")).setText(notesText(m_manifestDestination));
    control(QStringLiteral("fldManifestNumber")).setText(notesText(m_manifestNumber));
}

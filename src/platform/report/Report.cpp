#include "platform/report/Report.h"

#include "platform/error/VsError.h"
#include "platform/report/NamedItems.h"
#include "platform/report/ReportRunner.h"
#include "platform/text/WholeCharacters.h"

namespace {
QString reportOwner(const QString& title)
{
    return QStringLiteral("Report %1").arg(title);
}
}

Report::Report() = default;
Report::~Report() = default;

Section& Report::addSection(Section::Kind kind, const QString& name)
{
    if (findSection(name))
        throw duplicateNamed(reportOwner(m_title), QStringLiteral("section"), name);
    m_sections.push_back(std::make_unique<Section>(kind, name));
    return *m_sections.back();
}

Section* Report::findSection(const QString& name) const
{
    return findNamed(m_sections, name);
}

Section& Report::section(const QString& name) const
{
    if (Section* found = findSection(name))
        return *found;
    throw missingNamed(reportOwner(m_title), QStringLiteral("section"), name);
}

ReportControl* Report::findControl(const QString& name) const
{
    for (const auto& section : m_sections)
        if (ReportControl* found = section->findControl(name))
            return found;
    return nullptr;
}

ReportControl& Report::control(const QString& name) const
{
    if (ReportControl* found = findControl(name))
        return *found;
    throw missingNamed(reportOwner(m_title), QStringLiteral("control"), name);
}

ReportField& Report::addField(const QString& name, const Value& initial)
{
    const QString key = name.toLower();
    const auto found = m_fieldIndex.constFind(key);
    if (found != m_fieldIndex.constEnd())
        return m_fields[*found];
    m_fieldIndex.insert(key, int(m_fields.size()));
    m_fields.push_back(ReportField{name, initial});
    return m_fields.back();
}

int Report::fieldIndex(const QString& name) const
{
    const auto spelled = m_fieldIndexBySpelling.constFind(name);
    if (spelled != m_fieldIndexBySpelling.constEnd())
        return *spelled;
    const auto found = m_fieldIndex.constFind(name.toLower());
    if (found == m_fieldIndex.constEnd())
        return -1;
    m_fieldIndexBySpelling.insert(name, *found);
    return *found;
}

bool Report::hasField(const QString& name) const
{
    return fieldIndex(name) >= 0;
}

const ReportField* Report::findField(const QString& name) const
{
    const int index = fieldIndex(name);
    return index < 0 ? nullptr : &m_fields[index];
}

ReportField& Report::field(const QString& name)
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw missingNamed(reportOwner(m_title), QStringLiteral("field"), name);
    return m_fields[index];
}

const Document& Report::run()
{
    if (m_running)
        throw VsError(VsErrorNumber::InvalidProcedureCall,
                      QStringLiteral("Report %1 is already running").arg(m_title), QStringLiteral("Report"));
    ReportRunner(*this).run();
    return m_document;
}

void Report::addTocEntry(const QString& text)
{
    // An entry is a label to find a page by: a value longer than any the program keeps is named
    // by its start, so that the document is saved and opened as any other.
    m_document.addTocEntry(TocEntry{WholeCharacters::leftClusters(text, kMostTitleCharacters), qMax(0, m_document.pageCount() - 1), m_tocTop});
}

void Report::fetchData(bool& eof)
{
    eof = m_defaultFetches++ > 0;
}

/*
 * Keeps a section's controls in two places that must change together: a vector that owns them in
 * the order they were added, and a hash that finds them by case-folded name. References to a
 * control last until it is removed, as the vector moves only pointers.
 */
#include "platform/report/Section.h"

#include "platform/report/NamedItems.h"

namespace {
QString sectionOwner(const QString& name)
{
    return QStringLiteral("Section %1").arg(name);
}
}

ReportControl& Section::addControl(ReportControl::Kind kind, const QString& name)
{
    if (findControl(name))
        throw duplicateNamed(sectionOwner(m_name), QStringLiteral("control"), name);
    m_controls.push_back(std::make_unique<ReportControl>(kind, name));
    m_controlsByName.insert(name.toCaseFolded(), m_controls.back().get());
    return *m_controls.back();
}

ReportControl* Section::findControl(const QString& name) const
{
    return m_controlsByName.value(name.toCaseFolded());
}

ReportControl& Section::control(const QString& name) const
{
    if (ReportControl* found = findControl(name))
        return *found;
    throw missingNamed(sectionOwner(m_name), QStringLiteral("control"), name);
}

void Section::removeControl(const QString& name)
{
    ReportControl* found = &control(name);
    // The hash entry goes first, while the control and its name still exist.
    m_controlsByName.remove(name.toCaseFolded());
    std::erase_if(m_controls, [found](const std::unique_ptr<ReportControl>& owned) { return owned.get() == found; });
}

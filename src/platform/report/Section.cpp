#include "platform/report/Section.h"

#include "platform/error/VsError.h"

ReportControl& Section::addControl(ReportControl::Kind kind, const QString& name)
{
    if (findControl(name))
        throw VsError(VsErrorNumber::InvalidProcedureCall,
                      QStringLiteral("Section %1 already has a control named %2").arg(m_name, name),
                      QStringLiteral("Report"));
    m_controls.push_back(std::make_unique<ReportControl>(kind, name));
    return *m_controls.back();
}

ReportControl* Section::findControl(const QString& name) const
{
    for (const auto& control : m_controls)
        if (control->name().compare(name, Qt::CaseInsensitive) == 0)
            return control.get();
    return nullptr;
}

ReportControl& Section::control(const QString& name) const
{
    if (ReportControl* found = findControl(name))
        return *found;
    throw VsError(VsErrorNumber::SubscriptOutOfRange,
                  QStringLiteral("Section %1 has no control named %2").arg(m_name, name),
                  QStringLiteral("Report"));
}

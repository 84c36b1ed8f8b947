#include "platform/error/VsError.h"

VsError::VsError(long number, const QString& description, const QString& source, const QString& detail)
    : std::runtime_error(description.toStdString())
    , m_number(number)
    , m_description(description)
    , m_source(source)
    , m_detail(detail)
{
}

QString VsError::displayText() const
{
    return QStringLiteral("%1 - %2").arg(m_number).arg(m_description);
}

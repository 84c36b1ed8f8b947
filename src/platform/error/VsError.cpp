#include "platform/error/VsError.h"

VsError::VsError(long number, const QString& description, const QString& source)
    : std::runtime_error(description.toStdString())
    , m_number(number)
    , m_description(description)
    , m_source(source)
{
}

QString VsError::displayText() const
{
    return QStringLiteral("%1 - %2").arg(m_number).arg(m_description);
}

#include "platform/error/VsError.h"

#include "platform/file/ReachedFile.h"

// A path through a folder the program holds (an engine's own text may carry one) is told as the
// system names the folder.
VsError::VsError(long number, const QString& description, const QString& source, const QString& detail)
    : std::runtime_error(ShownPaths(description).toStdString())
    , m_number(number)
    , m_description(ShownPaths(description))
    , m_source(source)
    , m_detail(ShownPaths(detail))
{
}

QString VsError::displayText() const
{
    return QStringLiteral("%1 - %2").arg(m_number).arg(m_description);
}

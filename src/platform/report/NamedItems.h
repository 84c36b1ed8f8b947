#pragma once

#include "platform/error/VsError.h"

#include <QString>

// Lookup by name, without regard to case, over the owned sections of a report or the
// controls of a section; a missing name raises a run-time error naming owner and item.
template <typename Items>
auto findNamed(const Items& items, const QString& name) -> decltype(items.front().get())
{
    for (const auto& item : items)
        if (item->name().compare(name, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

inline VsError missingNamed(const QString& owner, const QString& what, const QString& name)
{
    return VsError(VsErrorNumber::SubscriptOutOfRange, QStringLiteral("%1 has no %2 named %3").arg(owner, what, name),
                   QStringLiteral("Report"));
}

inline VsError duplicateNamed(const QString& owner, const QString& what, const QString& name)
{
    return VsError(VsErrorNumber::InvalidProcedureCall,
                   QStringLiteral("%1 already has a %2 named %3").arg(owner, what, name), QStringLiteral("Report"));
}

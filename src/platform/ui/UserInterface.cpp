#include "platform/ui/UserInterface.h"

#include "platform/ui/QtUserInterface.h"

#include <QStringList>

namespace {
UserInterface* installed = nullptr;
}

UserInterface& ui()
{
    static QtUserInterface qtInterface;
    return installed ? *installed : qtInterface;
}

void setUi(UserInterface* ui)
{
    installed = ui;
}

QString qtFileFilter(const QString& windowsFilter)
{
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString name = parts.at(i);
        // Qt reads the patterns from the parentheses; keep the caption and give it the patterns.
        const qsizetype paren = name.indexOf(QLatin1Char('('));
        if (paren >= 0)
            name = name.left(paren).trimmed();
        filters << QStringLiteral("%1 (%2)").arg(name, patterns);
    }
    return filters.join(QStringLiteral(";;"));
}

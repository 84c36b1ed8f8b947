#pragma once

#include "containers/ContainerTestData.h"
#include "platform/report/Document.h"

#include <QStringList>

// Rows for the report tests and the texts their pages show by control name.
namespace ReportTest {

using namespace ContainerTest;

// Every text the named control shows, page after page.
inline QStringList texts(const Document& document, const QString& name)
{
    QStringList shown;
    for (const Page& page : document.pages())
        for (const DrawOp* op : page.findAll(name))
            shown << op->text;
    return shown;
}

} // namespace ReportTest

#pragma once

#include "manifest_forms/ManifestFormLayout.h"
#include "manifests/ManifestTypeInfo.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

// Checks shared by the tests of the manifest form layouts.
namespace SiteFormChecks {

// A new layout of that name run on the manifest, printing it as that type (empty: the
// layout's own); the layout is kept for reading back.
const Document& runLayout(std::unique_ptr<ManifestFormLayout>& layout, const QString& layoutName,
                          qint32 manifestKey, const Value& manType = Value());

struct SectionRow {
    const char* name;
    Section::Kind kind;
    int height;
    const char* groupField;
};

// The layout's sections are these, in this order.
void expectSections(const Report& layout, const QList<SectionRow>& sections);

// Every page is legal paper in landscape and every operation lies inside the margins.
void expectInsideMargins(const Document& doc, const QRect& inside, const char* layoutName);

// The text of each page of the run printed to the PDF file; a failure unless the file
// holds that many legal pages in landscape.
QStringList printedPages(const Document& doc, const QString& pdf, int pageCount);

using TypeRun = std::function<const Document&(const QString& layoutName, const QString& manType)>;
using TypeCheck = std::function<void(const ManifestTypeInfo& info, const Document& doc)>;

// Runs each manifest type on its layout: two pages without an error, then the check.
void expectTypesRun(const QList<std::pair<const char*, const char*>>& typesOnLayouts, const TypeRun& run,
                    const TypeCheck& check);

}

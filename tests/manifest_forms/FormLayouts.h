#pragma once

#include "platform/report/Report.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

// Every layout of a manifest printout, for the checks that hold for each of them.
namespace FormLayouts {

using Factory = std::function<std::unique_ptr<Report>()>;

// Each manifest form layout family's Forms 540, 541 and 542, the Materials Shipping Record and
// the notes pages, by name, each with what makes a fresh copy of it.
QList<std::pair<QString, Factory>> everyFormLayout();
// A fresh copy of the layout of that name among them; nullptr for no such layout.
std::unique_ptr<Report> create(const QString& name);

// A manifest type of each layout family of Forms 540, 541 and 542.
extern const QStringList kTypeOfEachFamily;

// The manifest's printout in the type's layouts, as the printing wizard builds it with its
// three forms chosen: Forms 540, 541 and 542, or the Materials Shipping Record for "MSR";
// Form 541 states the gross volume and weight, or with net the waste descriptions'.
Document printForms(qint32 manifestKey, const QString& manifestType, bool net = false);

}

#pragma once

#include "manifest_forms/ManifestFormLayout.h"

#include "support/DataDbFixture.h"
#include "support/ManifestFormFixture.h"

#include <QHash>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

// Runs a Form 541 layout on a manifest written for the test and reads its pages back: each
// detail row as the shown texts of its cells by control name, a hidden cell absent.
class Form541PageFixture : public ::testing::Test
{
protected:
    using Row = QHash<QString, QString>;

    // The pages of a run of the layout, printing the manifest as that type (empty: the
    // layout's own) with volumes and weights to four decimals.
    const Document& run(const QString& layoutName, const QString& manType = QString(),
                        const QString& grossOrNet = QString());
    QList<Row> rows(int page) const;
    // The rows of every page, in order.
    QList<Row> allRows() const;
    // The rows of the first container through the row before the "Shipment Totals" row.
    QList<Row> containerRows() const;

    // A row's nuclide lines as "name|name|..." (one entry per line shown, empty ones kept),
    // or another column of the lines ("lblActivityMBQ", "lblWeight").
    static QString lines(const Row& row, const QString& column = QStringLiteral("lblNucName"));

    // A nuclide of a container (or of a waste description: owner column "WasteDescKey").
    static Value addNuclide(const Value& owner, const QString& name, double curies,
                            const ManifestFormFixture::Columns& columns = {},
                            const QString& ownerColumn = QStringLiteral("PackageKey"));
    static Value addWasteDesc(const Value& packageKey, const ManifestFormFixture::Columns& columns = {});
    // Gives the generator a South Carolina permit of its own; the permit.
    static QString givePermit(const Value& genKey);
    static Value addCode(const QString& type, const QString& name, const Value& description = QStringLiteral("desc"));

    SharedConnectionFixture database;
    ManifestFormFixture::ManifestBuilder manifest;
    std::unique_ptr<ManifestFormLayout> layout;
};

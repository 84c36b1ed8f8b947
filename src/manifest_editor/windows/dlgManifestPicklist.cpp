/*
 * Offers the manifests that are still open in a drop-down list and hands back the key and number
 * of the chosen one. The list is filled from the database when the dialog is first shown, so
 * CurrentManifestNumber has to be set before that. The dialog counts as cancelled from the filling
 * on until select accepts a choice.
 */
#include "manifest_editor/windows/dlgManifestPicklist.h"

#include "core/Database.h"
#include "core/RecordKeys.h"
#include "core/StoredDates.h"
#include "core/ValueText.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Named.h"
#include "platform/windows/Twips.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

dlgManifestPicklist::dlgManifestPicklist(QWidget* parent)
    : QDialog(parent), m_cboManifest(Named(new QComboBox, QStringLiteral("cboManifest")))
{
    setObjectName(QStringLiteral("dlgManifestPicklist"));
    setWindowTitle(QStringLiteral("Select Manifest"));
    setModal(true);
    // Only listed manifests can be chosen, so each choice has a key behind it.
    m_cboManifest->setEditable(false);
    auto* selectButton = Named(new QPushButton(QStringLiteral("Select")), QStringLiteral("cmdSelect"));
    auto* cancelButton = Named(new QPushButton(QStringLiteral("Cancel")), QStringLiteral("cmdCancel"));
    selectButton->setDefault(true);
    connect(selectButton, &QPushButton::clicked, this, &dlgManifestPicklist::select);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(selectButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_cboManifest);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(Twips::toPixelsX(4000, this), sizeHint().height());
}

void dlgManifestPicklist::showEvent(QShowEvent* event)
{
    // Later show events, such as after minimizing, must not fill the list again, as that would
    // drop the user's choice.
    if (!m_loaded) {
        m_loaded = true;
        FillOpenManifestList();
    }
    QDialog::showEvent(event);
}

void dlgManifestPicklist::FillOpenManifestList()
{
    // Set ahead of the query, so leaving by Cancel or the close button needs no code of its own.
    m_cancelled = true;
    // ViewOnly is Null on a manifest the editor saved: Null reads as not view-only.
    QString sql = QStringLiteral("SELECT ManifestKey, ManifestNumber FROM tblManifests"
                                 " WHERE COALESCE(ViewOnly, 0) = 0"
                                 " AND (ShippingDate IS NULL OR date(%1) >= ?)")
                      .arg(StoredDateSql(QStringLiteral("ShippingDate")));
    // Today as "YYYY-MM-DD", the form that SQLite's date() returns, so comparing the texts
    // compares the dates. A manifest shipping today is still listed.
    QList<Value> params{Value(QDate::currentDate().toString(Qt::ISODate))};
    // Leaves out the caller's own manifest. Its value is added second because its placeholder
    // follows the date's.
    if (!CurrentManifestNumber.isEmpty()) {
        sql += QStringLiteral(" AND ManifestNumber <> ?");
        params << Value(CurrentManifestNumber);
    }
    // The key settles the order of manifests with equal numbers.
    sql += QStringLiteral(" ORDER BY ManifestNumber, ManifestKey");
    const RowArray rows = QueryRows(sql, params);
    m_cboManifest->clear();
    // The key travels as item data, so select() needs no second query and equal numbers stay
    // distinct.
    for (int row = 0; row < rows.rowCount(); ++row)
        m_cboManifest->addItem(CellText(rows.at(1, row)), QVariant::fromValue(RecordKey(rows.at(0, row))));
    // A combo box selects the first item added to it when empty; clearing that makes the user
    // choose deliberately.
    m_cboManifest->setCurrentIndex(-1);
}

void dlgManifestPicklist::select()
{
    const int chosen = m_cboManifest->currentIndex();
    // The index is -1 while nothing is chosen, which includes an empty list; the dialog then stays
    // open.
    if (chosen < 0) {
        MsgBox(QStringLiteral("You must select a manifest first."));
        return;
    }
    // The results are set before accept() closes the dialog, so they are ready when the caller
    // resumes.
    m_cancelled = false;
    m_manifestNumber = m_cboManifest->itemText(chosen);
    m_manifestKey = Value(m_cboManifest->itemData(chosen).toLongLong());
    accept();
}

#include "moc_dlgManifestPicklist.cpp"

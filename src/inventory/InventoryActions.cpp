#include "inventory/InventoryActions.h"

#include "core/Database.h"
#include "core/ErrorReporting.h"
#include "core/FileHelpers.h"
#include "core/ProgramDatabases.h"
#include "core/ScopedTransaction.h"
#include "core/cOptions.h"
#include "inventory/DecayImport.h"
#include "inventory/InventoryExchange.h"
#include "manifest_editor/ShippingDateRule.h"
#include "platform/error/VsError.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"

#include <QDir>

namespace {

qint64 packageKeyOf(const Value& key)
{
    return key.isLong() ? key.longValue() : qint64(CDbl(key));
}

FileDialogRequest exportFileRequest(const QString& pattern, const QString& filter)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Pick file to export to");
    request.filter = filter;
    request.defaultExtension = pattern.mid(2);
    request.initialFolder = MakeProgramFolder(objOptions->PkgDir());
    request.fileName = QDir(request.initialFolder).filePath(pattern);
    request.confirmOverwrite = true;
    return request;
}

QString PickStandardExportFile()
{
    return ChooseFileToWrite(exportFileRequest(QStringLiteral("*.zip"), QStringLiteral("Zip Files (*.zip)|*.zip")))
        .value_or(QString());
}

QString PickDecayExportFile()
{
    return ChooseFileToWrite(
               exportFileRequest(QStringLiteral("*.vdx"), QStringLiteral("Decay Export Files (*.vdx)|*.vdx")))
        .value_or(QString());
}

// The deletion an administrator asked for after a standard export: all or nothing.
bool DeleteExportedPackages(const QList<Value>& packageKeys)
{
    try {
        ScopedTransaction transaction;
        ExecuteSqlForKeys(QStringLiteral("DELETE FROM tblWastePackages WHERE PackageKey IN (%1)"), {}, packageKeys);
        transaction.Commit();
        return true;
    } catch (const VsError& error) {
        // A deletion the user cancelled while another program held the database has said so already.
        if (error.number() != VsErrorNumber::CancelError)
            MsgBox(QStringLiteral("An error occurred. The waste containers could not be deleted"));
        return false;
    }
}

} // namespace

bool AnyShippingDateHasPassed(const QList<Value>& packageKeys)
{
    const RowArray rows = QueryRowsForKeys(
        QStringLiteral("SELECT tblManifests.ShippingDate FROM tblWastePackages INNER JOIN tblManifests"
                       " ON tblWastePackages.ManifestKey = tblManifests.ManifestKey"
                       " WHERE tblWastePackages.PackageKey IN (%1)"),
        packageKeys);
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (ShippingDateHasPassed(rows.at(0, row)))
            return true;
    }
    return false;
}

long DeleteWastePackages(const QList<Value>& packageKeys)
{
    ScopedTransaction transaction;
    // A container whose decayed copy or bulk container goes is listed again.
    ExecuteSqlForKeys(QStringLiteral("UPDATE tblWastePackages SET DecayedPackage = NULL WHERE DecayedPackage IN (%1)"), {},
                      packageKeys);
    ExecuteSqlForKeys(
        QStringLiteral("UPDATE tblWastePackages SET BulkedIntoPackageKey = NULL WHERE BulkedIntoPackageKey IN (%1)"), {},
        packageKeys);
    const long deleted =
        ExecuteSqlForKeys(QStringLiteral("DELETE FROM tblWastePackages WHERE PackageKey IN (%1)"), {}, packageKeys);
    transaction.Commit();
    return deleted;
}

void DeletePackages(InventoryActionsHost& host)
{
    const QList<Value> keys = host.SelectedPackageKeys();
    if (keys.isEmpty()) {
        MsgBox(QStringLiteral("You must select a package to delete"));
        return;
    }
    // Only the administrator may change a shipped container, so only he may delete one.
    if (!objOptions->AdminUser() && AnyShippingDateHasPassed(keys)) {
        MsgBox(QStringLiteral("Shipping date has passed.  You must be logged in as Admin to delete"));
        return;
    }
    const QString question = keys.size() == 1
        ? QStringLiteral("Are you sure you would like to delete this package?")
        : QStringLiteral("Are you sure you would like to delete these %1 packages?").arg(keys.size());
    if (AskBeforeDeleting(question, MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Confirm")) != MsgResult::Yes)
        return;

    host.RemovePackageRows(keys);
    long deleted = 0;
    try {
        deleted = DeleteWastePackages(keys);
    } catch (const VsError& error) {
        ReportError(error);
        host.RefreshList();
        return;
    }
    MsgBox(QStringLiteral("%1 packages were deleted").arg(deleted));
    host.RefreshList();
}

void ExportPackages(InventoryActionsHost& host, const QString& scope)
{
    const bool all = scope == QLatin1String("ALL");
    const QList<Value> keys = all ? host.AllPackageKeys() : host.SelectedPackageKeys();
    if (keys.isEmpty()) {
        MsgBox(all ? QStringLiteral("There are no containers to export") : QStringLiteral("You must select containers to export"));
        return;
    }
    const ExchangeKind kind = inventoryExchange().ChooseKind();
    if (kind == ExchangeKind::Cancel)
        return;
    const bool decay = kind == ExchangeKind::Decay;

    std::unique_ptr<InventoryExportWriter> writer = inventoryExchange().NewWriter();
    for (const Value& key : keys) {
        if (decay)
            writer->AddForDecay(packageKeyOf(key));
        else
            writer->AddPackage(packageKeyOf(key));
    }
    const QString fileName = decay ? PickDecayExportFile() : PickStandardExportFile();
    if (fileName.isEmpty())
        return;

    QString comment;
    if (decay) {
        const std::optional<QDateTime> decayTo = host.AskDecayDate();
        if (!decayTo)
            return;
        writer->setDecayToDate(*decayTo);
    } else {
        comment = ui().inputBox(QStringLiteral("Comment:"), QStringLiteral("Backup Container Comment")).value_or(QString());
    }

    bool deleteAfterExport = false;
    if (!decay && objOptions->AdminUser()) {
        const MsgResult answer = AskBeforeDeleting(
            QStringLiteral("Since you are logged in as Admin, you can delete the waste containers once they are finished "
                           "exporting.  WOULD YOU LIKE TO DELETE THESE CONTAINERS?"),
            MsgButtons::YesNoCancel, MsgIcon::None, QStringLiteral("Delete containers after export?"));
        if (answer == MsgResult::Cancel)
            return;
        deleteAfterExport = answer == MsgResult::Yes;
    }

    writer->setComment(comment);
    writer->setFileName(fileName);
    try {
        writer->Run();
    } catch (const VsError& error) {
        // A file that was not written must not cost the containers, nor read as a success.
        ReportError(error);
        return;
    }
    const int written = writer->ContainersWritten();
    writer.reset();

    if (deleteAfterExport && !DeleteExportedPackages(keys))
        return;
    host.RefreshList();
    MsgBox(QStringLiteral("Export finished successfully\n\nContainers written: %1").arg(written));
}

void ImportPackages(InventoryActionsHost& host)
{
    switch (inventoryExchange().ChooseKind()) {
    case ExchangeKind::Cancel:
        return;
    case ExchangeKind::Standard:
        inventoryExchange().OpenPackageImport(host.RefreshListLater());
        return;
    case ExchangeKind::Decay:
        ImportDecayFile([&host](const QString& message) { return host.ShowCancellableProgress(message); });
        host.RefreshList();
        return;
    }
}

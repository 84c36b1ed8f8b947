#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ProgressSteps;

// What the inventory's export and import need of the exchange files. The exchange code
// implements it and the program installs it; until it is, the inventory's Export, Export All
// and Import stay disabled.

// The kind of exchange file the user chose for an export or import.
enum class ExchangeKind { Cancel, Standard, Decay };

// One export: the keys of one kind, the decay-to date or the comment, the file, then Run.
class InventoryExportWriter
{
public:
    virtual ~InventoryExportWriter() = default;
    virtual void AddPackage(qint64 packageKey) = 0;
    virtual void AddForDecay(qint64 packageKey) = 0;
    virtual void setDecayToDate(const QDateTime& date) = 0;
    virtual void setComment(const QString& comment) = 0;
    virtual void setFileName(const QString& fileName) = 0;
    // Returns only when the file is written and checked, else raises VsError.
    virtual void Run() = 0;
    // The containers the file holds, once Run returned.
    virtual int ContainersWritten() const = 0;
};

// An exchange file as read: its kind and its lines.
struct ExchangeFile
{
    enum Kind { Container = 0, Manifest = 1, Decay = 2, Other = 3 };
    // Far longer than any line of a decay file, which holds a few short fields.
    static constexpr qsizetype kLongestDecayLineBytes = 1024 * 1024;

    int ImportType = Other;
    // Line i, counted from 0, decoded when it is asked for: a file of millions of short lines
    // would otherwise hold a text object for every one. Reading in order costs least.
    int lineCount = 0;
    std::function<QString(int i)> line;
    // Of a decay file: the first line (from 1) longer than kLongestDecayLineBytes, when one
    // is; then it has no lines, none of them decoded. 0 when there is none.
    int tooLongLine = 0;
    qint64 byteSize = 0;   // of the file
};

struct InventoryExchange
{
    // The export/import type choice; Cancel when the user left it with Cancel.
    std::function<ExchangeKind()> ChooseKind;
    // A new writer for one export.
    std::function<std::unique_ptr<InventoryExportWriter>()> NewWriter;
    // Reads and classifies a file; a zipped one is read in a temporary folder, never the
    // program folder. The reading moves the steps, when given, and stops at the CancelError of
    // their Cancel. Raises VsError when the file cannot be read.
    std::function<ExchangeFile(const QString& path, ProgressSteps* steps)> ReadFile;
    // Opens the container import dialog without waiting; after a completed import it calls
    // the given refresh, which stays safe to call after its window has closed.
    std::function<void(const std::function<void()>& refreshList)> OpenPackageImport;

    bool ExportInstalled() const { return ChooseKind && NewWriter; }
    bool ImportInstalled() const { return ChooseKind && ReadFile && OpenPackageImport; }
};

// The one installed exchange; empty until the program installs it.
InventoryExchange& inventoryExchange();

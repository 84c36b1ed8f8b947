#include "inventory/DecayImport.h"

#include "containers/clsWastePackage.h"
#include "core/Database.h"
#include "core/FileHelpers.h"
#include "core/Progress.h"
#include "core/ProgressWindow.h"
#include "core/TextHelpers.h"
#include "core/cOptions.h"
#include "inventory/InventoryExchange.h"
#include "platform/text/DateText.h"
#include "platform/text/NumberText.h"
#include "platform/ui/UserInterface.h"

#include <QDir>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

const QString kBlockEnd = QStringLiteral("***");
// A header holds exactly five fields and a nuclide line is read up to its third; a sixth field
// is split only to tell a longer line from a header, and the rest of a line is never split.
constexpr qsizetype kFieldsRead = 6;

QString decayFieldText(const Value& field)
{
    return field.isString() ? field.stringValue() : QString();
}

// A whole number that fits a record key, or nothing.
std::optional<qint32> decayKeyOf(const Value& field)
{
    const std::optional<double> number = TextToNumber(decayFieldText(field));
    if (!number || std::floor(*number) != *number || *number < std::numeric_limits<qint32>::min()
        || *number > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(*number);
}

std::optional<qint32> storedKeyOf(const Value& key)
{
    if (key.isLong())
        return qint32(key.longValue());
    if (key.isDouble())
        return qint32(key.doubleValue());
    return std::nullopt;
}

void showUnreadableLine(int lineNumber)
{
    MsgBox(QStringLiteral("Line %1 of the decay file cannot be read; the import stopped.").arg(lineNumber));
}

// Line n of lineCount in percent, rounded half to even in whole numbers. It equals
// RoundHalfEven(n * 100.0 / lineCount): the quotient lands on a half only where the fraction
// is one, any other fraction lying thousands of times farther from a half than the
// quotient's rounding error. Rounding through decimal digits for each of millions of short
// lines cost more than all the rest of their import.
int percentOfLines(qint64 n, qint64 lineCount)
{
    const qint64 whole = n * 100 / lineCount;
    const qint64 twiceRest = n * 100 % lineCount * 2;
    return int(whole + (twiceRest > lineCount || (twiceRest == lineCount && whole % 2 == 1)));
}

// A quote that opens a run of a field is closed on its line; pairs of quotes make every
// well-formed line hold an even number of them.
bool hasUnclosedQuote(const QString& line)
{
    return line.count(QLatin1Char('"')) % 2 != 0;
}

class DecayBlockImport
{
public:
    bool run(int lineCount, const std::function<QString(int)>& lineAt, ProgressSink& progress);

private:
    enum class Step { GoOn, Stop };

    Step readHeader(const QList<Value>& fields, int lineNumber);
    Step readNuclideLine(const QList<Value>& fields, int lineNumber);
    Step saveBlock();
    clsWasteDescription* targetWasteDescription(qint32 fileKey);
    Step cannotRead(int lineNumber);

    // The container the header names, and the container that receives its block: a new
    // copy of it (the same object), itself when it is a copy, or its existing copy.
    std::unique_ptr<clsWastePackage> m_named;
    std::unique_ptr<clsWastePackage> m_existingCopy;
    clsWastePackage* m_target = nullptr;
    // The waste-description keys of the named container in order, as the file knows them.
    QList<qint32> m_namedWasteDescKeys;
    QString m_packageNumber;
};

bool DecayBlockImport::run(int lineCount, const std::function<QString(int)>& lineAt, ProgressSink& progress)
{
    for (int lineNumber = 3; lineNumber <= lineCount; ++lineNumber) {
        progress.ProgressBarSetting(percentOfLines(lineNumber, lineCount));
        const QString line = lineAt(lineNumber - 1);
        if (hasUnclosedQuote(line)) {
            cannotRead(lineNumber);
            return false;
        }
        const QList<Value> fields = SplitQuotedFields(line, QLatin1Char(','), QLatin1Char('"'), kFieldsRead);
        Step step = Step::GoOn;
        if (!m_target) {
            if (fields.size() == 5)
                step = readHeader(fields, lineNumber);
        } else if (decayFieldText(fields.at(0)) == kBlockEnd) {
            step = saveBlock();
        } else {
            step = readNuclideLine(fields, lineNumber);
        }
        if (step == Step::Stop)
            return false;
    }
    if (m_target) {
        MsgBox(QStringLiteral("Container %1 was not imported: the decay file ends before its closing *** line.")
                   .arg(m_packageNumber));
    }
    return true;
}

DecayBlockImport::Step DecayBlockImport::readHeader(const QList<Value>& fields, int lineNumber)
{
    const std::optional<qint32> packageKey = decayKeyOf(fields.at(4));
    if (!packageKey || !IsBlankOrDate(decayFieldText(fields.at(1))))
        return cannotRead(lineNumber);
    m_named = std::make_unique<clsWastePackage>();
    m_named->Load(*packageKey, true);
    m_packageNumber = decayFieldText(fields.at(3));
    const Value storedNumber = m_named->PackageNumber();
    if (m_named->PackageKey().isNull() || (storedNumber.isString() ? storedNumber.stringValue() : QString()) != m_packageNumber) {
        MsgBox(QStringLiteral("This decay file does not appear to have been created with this installation of Vessimar"));
        return Step::Stop;
    }

    m_namedWasteDescKeys.clear();
    for (const clsWasteDescription& wasteDescription : m_named->WasteDescriptions())
        m_namedWasteDescKeys << storedKeyOf(wasteDescription.WasteDescKey()).value_or(0);

    m_existingCopy.reset();
    if (m_named->DecayedPackage().isNull()) {
        m_target = m_named.get();
        if (m_named->OriginalPackage().isNull()) {
            m_target->setOriginalPackage(m_target->PackageKey());
            m_target->setPackageKey(Value::null());
        }
    } else {
        m_existingCopy = std::make_unique<clsWastePackage>();
        m_existingCopy->Load(*storedKeyOf(m_named->DecayedPackage()), true);
        m_target = m_existingCopy.get();
    }

    m_target->setAsOfDate(fields.at(1));
    m_target->Nuclides().RemoveAll();
    for (clsWasteDescription& wasteDescription : m_target->WasteDescriptions())
        wasteDescription.Nuclides().RemoveAll();
    return Step::GoOn;
}

DecayBlockImport::Step DecayBlockImport::readNuclideLine(const QList<Value>& fields, int lineNumber)
{
    if (fields.size() < 3)
        return cannotRead(lineNumber);
    const std::optional<double> activity = TextToNumber(decayFieldText(fields.at(1)));
    if (!activity)
        return cannotRead(lineNumber);
    const Value name = fields.at(0);

    if (decayFieldText(fields.at(2)) == QLatin1String("A")) {
        auto nuclide = m_target->Nuclides().Item(0);
        nuclide->setNuclideName(name);
        nuclide->setActivityCi(*activity);
        return Step::GoOn;
    }
    const std::optional<qint32> wasteDescKey = decayKeyOf(fields.at(2));
    if (!wasteDescKey)
        return cannotRead(lineNumber);
    clsWasteDescription* wasteDescription = targetWasteDescription(*wasteDescKey);
    if (!wasteDescription) {
        MsgBox(QStringLiteral("Container %1 was not imported: its waste descriptions have changed since the decay export.")
                   .arg(m_packageNumber));
        return Step::Stop;
    }
    auto nuclide = wasteDescription->Nuclides().Item(0);
    nuclide->setNuclideName(name);
    nuclide->setActivityCi(*activity);
    return Step::GoOn;
}

// The file names the waste descriptions of the container as exported. A copy saved since
// holds them under new keys, in the same order, so a key of the named container stands for
// the target's waste description at its position when both hold as many.
clsWasteDescription* DecayBlockImport::targetWasteDescription(qint32 fileKey)
{
    QList<clsWasteDescription*> targetWasteDescriptions;
    for (clsWasteDescription& wasteDescription : m_target->WasteDescriptions()) {
        if (storedKeyOf(wasteDescription.WasteDescKey()) == fileKey)
            return &wasteDescription;
        targetWasteDescriptions << &wasteDescription;
    }
    const qsizetype position = m_namedWasteDescKeys.indexOf(fileKey);
    if (position < 0 || m_namedWasteDescKeys.size() != targetWasteDescriptions.size())
        return nullptr;
    return targetWasteDescriptions.at(position);
}

DecayBlockImport::Step DecayBlockImport::saveBlock()
{
    m_target->setPackageLastUpdated(QDateTime::currentDateTime());
    const Value original = m_target->OriginalPackage();
    const bool saved = m_target->Save([&original](qint32 copyKey) {
        ExecuteSql(QStringLiteral("UPDATE tblWastePackages SET DecayedPackage = ? WHERE PackageKey = ?"),
                   {Value(copyKey), original});
    });
    m_target = nullptr;
    m_existingCopy.reset();
    m_named.reset();
    return saved ? Step::GoOn : Step::Stop;
}

DecayBlockImport::Step DecayBlockImport::cannotRead(int lineNumber)
{
    showUnreadableLine(lineNumber);
    return Step::Stop;
}

QString PickDecayImportFile()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Pick file to import from");
    request.filter = QStringLiteral("Decay Import Files (*.vsd)|*.vsd");
    request.defaultExtension = QStringLiteral("vsd");
    request.initialFolder = MakeProgramFolder(objOptions->PkgDir());
    request.fileName = QDir(request.initialFolder).filePath(QStringLiteral("*.vsd"));
    request.mustExist = true;
    return ui().openFileName(request).value_or(QString());
}

} // namespace

bool ImportDecayLines(const QStringList& lines, ProgressSink& progress)
{
    DecayBlockImport import;
    return import.run(int(lines.size()), [&lines](int i) { return lines.at(i); }, progress);
}

bool ImportDecayFileLines(const ExchangeFile& file, ProgressSink& progress)
{
    if (file.tooLongLine > 0) {
        showUnreadableLine(file.tooLongLine);
        return false;
    }
    DecayBlockImport import;
    return import.run(file.lineCount, file.line, progress);
}

void ImportDecayFile()
{
    const QString path = PickDecayImportFile();
    if (path.isEmpty())
        return;
    const ExchangeFile file = inventoryExchange().ReadFile(path);
    if (file.ImportType != ExchangeFile::Decay) {
        MsgBox(QStringLiteral("This file doesn't appear to be a decay file"));
        return;
    }
    bool finished = false;
    {
        const std::unique_ptr<ProgressSink> wait = ShowProgressWindow(QStringLiteral("Importing decay file"));
        finished = ImportDecayFileLines(file, *wait);
    }
    if (finished)
        MsgBox(QStringLiteral("Decay import finished"));
}

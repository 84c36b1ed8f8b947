#include "inventory/DecayImport.h"

#include "containers/clsWastePackage.h"
#include "core/Database.h"
#include "core/FileHelpers.h"
#include "core/Progress.h"
#include "core/ProgressWindow.h"
#include "core/RecordKeys.h"
#include "core/TextHelpers.h"
#include "core/cOptions.h"
#include "inventory/InventoryExchange.h"
#include "platform/text/DateText.h"
#include "platform/text/NumberText.h"
#include "platform/ui/UserInterface.h"

#include <QDir>

#include <functional>
#include <memory>
#include <optional>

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
    if (!number || !IsRecordKey(*number))
        return std::nullopt;
    return qint32(*number);
}

std::optional<qint32> storedKeyOf(const Value& key)
{
    if (!IsRecordKey(key))
        return std::nullopt;
    return RecordKey(key);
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

// The nuclide lines of one block, held from its header to its end line, where the target's
// save writes them: each line's activity and name under its owner, the container itself or
// one of the target's waste descriptions by position. A block may hold millions of short
// lines, so a line costs its activity, where its name lies and the name's characters, all
// names kept end to end in one text.
class BlockNuclides : public SavedNuclides
{
public:
    explicit BlockNuclides(qsizetype wasteDescriptions) : m_ofWasteDescriptions(wasteDescriptions) {}

    // A nuclide of the container itself without a position, else of the waste description there.
    void add(std::optional<qsizetype> wasteDescription, const QString& name, double activityCi)
    {
        QList<Line>& lines = wasteDescription ? m_ofWasteDescriptions[*wasteDescription] : m_ofContainer;
        lines.append({activityCi, qint32(m_names.size()), qint32(name.size())});
        m_names += name;
    }

    void forEachOfContainer(const Visit& visit) const override { visitLines(m_ofContainer, visit); }
    void forEachOfWasteDescription(qsizetype position, const Visit& visit) const override
    {
        visitLines(m_ofWasteDescriptions.at(position), visit);
    }

private:
    // Positions fit: the names are no longer than the file, of which the reader takes 256 MB.
    struct Line {
        double activityCi;
        qint32 nameAt;
        qint32 nameLength;
    };

    // Each line as a new nuclide with only its name and activity set.
    void visitLines(const QList<Line>& lines, const Visit& visit) const
    {
        for (const Line& line : lines) {
            NuclideRecord nuclide;
            nuclide.setNuclideName(m_names.mid(line.nameAt, line.nameLength));
            nuclide.setActivityCi(line.activityCi);
            visit(nuclide);
        }
    }

    QList<Line> m_ofContainer;
    QList<QList<Line>> m_ofWasteDescriptions;
    QString m_names;
};

class DecayBlockImport
{
public:
    bool run(int lineCount, const std::function<QString(int)>& lineAt, ProgressSink& progress);

private:
    enum class Step { GoOn, Stop };

    Step readHeader(const QList<Value>& fields, int lineNumber);
    Step readNuclideLine(const QList<Value>& fields, int lineNumber);
    Step saveBlock();
    std::optional<qsizetype> targetWasteDescription(qint32 fileKey);
    Step cannotRead(int lineNumber);

    // The container the header names, and the container that receives its block: a new
    // copy of it (the same object), itself when it is a copy, or its existing copy.
    std::unique_ptr<clsWastePackage> m_named;
    std::unique_ptr<clsWastePackage> m_existingCopy;
    clsWastePackage* m_target = nullptr;
    std::optional<BlockNuclides> m_nuclides;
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
    // Neither container's nuclides are read: the block's take the place of the target's, and a
    // container may hold millions.
    m_named = std::make_unique<clsWastePackage>();
    m_named->LoadWithoutNuclides(*packageKey);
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
        m_existingCopy->LoadWithoutNuclides(*storedKeyOf(m_named->DecayedPackage()));
        m_target = m_existingCopy.get();
    }

    m_target->setAsOfDate(fields.at(1));
    m_nuclides.emplace(m_target->WasteDescriptions().Count());
    return Step::GoOn;
}

DecayBlockImport::Step DecayBlockImport::readNuclideLine(const QList<Value>& fields, int lineNumber)
{
    if (fields.size() < 3)
        return cannotRead(lineNumber);
    const std::optional<double> activity = TextToNumber(decayFieldText(fields.at(1)));
    if (!activity)
        return cannotRead(lineNumber);
    const QString name = decayFieldText(fields.at(0));

    if (decayFieldText(fields.at(2)) == QLatin1String("A")) {
        m_nuclides->add(std::nullopt, name, *activity);
        return Step::GoOn;
    }
    const std::optional<qint32> wasteDescKey = decayKeyOf(fields.at(2));
    if (!wasteDescKey)
        return cannotRead(lineNumber);
    const std::optional<qsizetype> wasteDescription = targetWasteDescription(*wasteDescKey);
    if (!wasteDescription) {
        MsgBox(QStringLiteral("Container %1 was not imported: its waste descriptions have changed since the decay export.")
                   .arg(m_packageNumber));
        return Step::Stop;
    }
    m_nuclides->add(wasteDescription, name, *activity);
    return Step::GoOn;
}

// The position of the target's waste description that a key of the file names. The file names
// the waste descriptions of the container as exported. A copy saved since holds them under new
// keys, in the same order, so a key of the named container stands for the target's waste
// description at its position when both hold as many.
std::optional<qsizetype> DecayBlockImport::targetWasteDescription(qint32 fileKey)
{
    qsizetype position = 0;
    for (const clsWasteDescription& wasteDescription : m_target->WasteDescriptions()) {
        if (storedKeyOf(wasteDescription.WasteDescKey()) == fileKey)
            return position;
        ++position;
    }
    const qsizetype named = m_namedWasteDescKeys.indexOf(fileKey);
    if (named < 0 || m_namedWasteDescKeys.size() != m_target->WasteDescriptions().Count())
        return std::nullopt;
    return named;
}

DecayBlockImport::Step DecayBlockImport::saveBlock()
{
    m_target->setPackageLastUpdated(QDateTime::currentDateTime());
    const Value original = m_target->OriginalPackage();
    const bool saved = m_target->SaveWithNuclides(*m_nuclides, [&original](qint32 copyKey) {
        ExecuteSql(QStringLiteral("UPDATE tblWastePackages SET DecayedPackage = ? WHERE PackageKey = ?"),
                   {Value(copyKey), original});
    });
    m_target = nullptr;
    m_nuclides.reset();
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

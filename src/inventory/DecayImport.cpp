#include "inventory/DecayImport.h"

#include "container_editor/NuclideEntry.h"
#include "containers/clsWastePackage.h"
#include "core/Database.h"
#include "core/ErrorReporting.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/Progress.h"
#include "core/ProgressSteps.h"
#include "core/RecordKeys.h"
#include "core/ScopedTransaction.h"
#include "core/TextHelpers.h"
#include "core/cOptions.h"
#include "inventory/InventoryExchange.h"
#include "platform/error/VsError.h"
#include "platform/text/DateText.h"
#include "platform/text/NumberText.h"
#include "platform/ui/UserInterface.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

namespace {

const QString kBlockEnd = QStringLiteral("***");
// A header holds exactly five fields and a nuclide line is read up to its third; a sixth field
// is split only to tell a longer line from a header, and the rest of a line is never split.
constexpr qsizetype kFieldsRead = 6;

// The fewest bytes in which the decay export writes a nuclide line: a nuclide of no name, the
// activity in its exponent form of six significant digits and the link "A", each quoted, and the
// line end: "","0.00000E+00","A" CR LF. A decay file holds no more nuclide lines than one for
// each of them, so that the lines of a file, each saved as a nuclide, cost what its size pays for.
constexpr qint64 kFewestBytesOfANuclideLine = 22;

// The fewest bytes in which the decay export writes a block: its header with no as-of date, the
// decay-to date, one-digit keys and a one-character number, each quoted ("","06/30/2027","1","X",
// "1" CR LF: 29), one nuclide line, as the export writes a container only with its nuclides (one
// without a name: "","0.00000E+00","A" CR LF: 22), and the end line "***" CR LF (5). A block's
// save (the container and its copy loaded, the copy written and the link) costs far more than
// its lines' reading, so a decay file holds no more blocks than one for each of these bytes, or
// for each of kFloorBytes in a smaller file: the export of 100,000 containers of one nuclide each
// is read whole (BM_DecayImportOfABlockForEachContainer/100000, 6.5 MB), and a file of empty
// blocks costs no more a byte than that export (BM_DecayImportOfEmptyBlocksNamingEachContainer).
constexpr qint64 kFewestBytesOfABlock = 56;
// Blocks typed by hand are shorter than the export writes them: a file smaller than this holds as
// many blocks as a file of this size (18,724), which cost about 0.4 s on a machine that inserts
// 100,000 full containers by plain SQLite in 29 s. Every export passes whatever its size.
constexpr qint64 kFloorBytes = 1024 * 1024;

// The share of the progress bar that the reading of the file takes, before its lines take the
// rest: reading a file costs a small part of importing its lines.
constexpr int kReadingShare = 10;

// The blocks saved in one transaction: the first commit comes after kFirstCommitBlocks, each
// later one after twice as many as the one before, up to kMostBlocksPerCommit. Each commit syncs
// the disk several times, which took more than the rest of a block's save; committing every 256
// blocks still spent two thirds of an import of empty blocks waiting on the disk. A disk that
// fills undoes the blocks since the last commit, so a short file still commits early, and a
// long one loses at most a few tenths of a second of work.
constexpr int kFirstCommitBlocks = 256;
constexpr int kMostBlocksPerCommit = 8192;

// The headers whose containers are read in one go, and the lines looked at for them.
constexpr int kHeadersReadAhead = 256;
constexpr int kLinesLookedAhead = 4096;

QString decayFieldText(const QuotedFieldSplitter& fields, qsizetype i)
{
    return fields.isEmptyValue(i) ? QString() : fields.text(i);
}

// A whole number that fits a record key, or nothing.
std::optional<qint32> decayKeyOf(const QString& field)
{
    const std::optional<double> number = TextToNumber(field);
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

// Line n of lineCount as its share of `points` of the bar, rounded half to even in whole
// numbers. It equals RoundHalfEven(n * points / double(lineCount)): the quotient lands on a half
// only where the fraction is one, any other fraction lying thousands of times farther from a half
// than the quotient's rounding error. Rounding through decimal digits for each of millions of
// short lines cost more than all the rest of their import.
int shareOfLines(qint64 n, qint64 lineCount, int points)
{
    const qint64 whole = n * points / lineCount;
    const qint64 twiceRest = n * points % lineCount * 2;
    return int(whole + (twiceRest > lineCount || (twiceRest == lineCount && whole % 2 == 1)));
}

// The progress window's bar at each line's share of the file, from `from` percent to 100, set
// when the share changes, and its Cancel looked at then.
class LineProgress
{
public:
    LineProgress(CancellableProgress& window, int lineCount, int from)
        : m_window(window)
        , m_lineCount(lineCount)
        , m_from(from)
    {
    }

    // False once the user pressed Cancel. Lines read again after a rollback leave the bar where it was.
    bool reached(int lineNumber)
    {
        const int percent = m_from + shareOfLines(lineNumber, m_lineCount, 100 - m_from);
        if (percent <= m_shown)
            return true;
        m_shown = percent;
        m_window.ProgressBarSetting(percent);
        return !m_window.CancelPressed();
    }

private:
    CancellableProgress& m_window;
    int m_lineCount;
    int m_from;
    int m_shown = -1;
};

// The transaction the blocks are saved in, committed after more blocks each time; what is
// saved is committed whenever the import stops. At first the blocks' saves are part of it
// whole: a savepoint for each block made SQLite copy every page a block touched once more, a
// fifth of an import's work. A block whose save fails then takes the blocks since the last
// commit with it (rollBack), and from there on each block's save is a savepoint of its own, so
// that a block that fails leaves the blocks saved before it.
class BlockCommits
{
public:
    // Before a block's save; true when it opens a transaction.
    bool open()
    {
        if (m_transaction)
            return false;
        m_transaction.emplace(m_blocksStandAlone ? ScopedTransaction::Nesting::Savepoints : ScopedTransaction::Nesting::Whole);
        ++m_opened;
        return true;
    }
    // The number of the open transaction, counted from the import's first; none between two.
    std::optional<int> openTransaction() const { return m_transaction ? std::optional<int>(m_opened) : std::nullopt; }
    // Whether a block that fails leaves the blocks saved before it.
    bool blocksStandAlone() const { return m_blocksStandAlone; }
    // Undoes every block since the last commit, after which each block stands alone.
    void rollBack()
    {
        m_transaction.reset();
        m_blocks = 0;
        m_blocksStandAlone = true;
    }
    // After a block's save that went through.
    void saved()
    {
        if (++m_blocks < m_blocksPerCommit)
            return;
        commit();
        m_blocksPerCommit = std::min(2 * m_blocksPerCommit, kMostBlocksPerCommit);
    }
    // Commits what is saved. A commit that fails rolls its blocks back and raises its error,
    // which names the containers decayed before it; no transaction is left for a later commit
    // to fail on in its place.
    void commit()
    {
        if (!m_transaction)
            return;
        const int blocks = std::exchange(m_blocks, 0);
        try {
            m_transaction->Commit();
        } catch (const VsError& error) {
            m_transaction.reset();
            throw VsError(error.number(), QStringLiteral("%1 %2").arg(error.description(), decayedBefore()), error.source(),
                          error.detail());
        }
        m_transaction.reset();
        m_committed += blocks;
    }
    // Commits what is saved after an error, which stays the one to tell: a commit that fails too
    // is only logged.
    void commitAfterError()
    {
        try {
            commit();
        } catch (const VsError& error) {
            WriteLog(error.displayText());
        }
    }
    // How many containers stay decayed and that the rest of the file was not, said after the error
    // that stopped the import.
    QString decayedBefore() const
    {
        return QStringLiteral("The decay import stopped there: %1 containers were decayed before it, and the blocks after it were "
                              "not imported.")
            .arg(m_committed);
    }

private:
    std::optional<ScopedTransaction> m_transaction;
    bool m_blocksStandAlone = false;
    int m_opened = 0;
    int m_blocksPerCommit = kFirstCommitBlocks;
    int m_blocks = 0;
    int m_committed = 0;
};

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
    void add(std::optional<qsizetype> wasteDescription, QStringView name, double activityCi)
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
    // Positions fit: the names are no longer than the file, of which the reader takes 512 MiB.
    struct Line {
        double activityCi;
        qint32 nameAt;
        qint32 nameLength;
    };

    // Each line as a new nuclide with its name and activity set, and the source or special nuclear
    // material weight of that activity as the editor's recalculation gives it (a decayed copy
    // cannot be edited, so nothing else would): one record, each line's put in it in turn.
    void visitLines(const QList<Line>& lines, const Visit& visit) const
    {
        const NuclideRecord unweighed;
        NuclideRecord nuclide;
        for (const Line& line : lines) {
            // A line of no name stands for a stored row of none.
            nuclide.TakeNameAsGiven(m_names.mid(line.nameAt, line.nameLength));
            nuclide.setActivityCi(line.activityCi);
            nuclide.setWeight(unweighed.Weight());
            nuclide.setWeightUnit(unweighed.WeightUnit());
            CalcSourceAndSnmWeights(nuclide);
            visit(nuclide);
        }
    }

    QList<Line> m_ofContainer;
    QList<QList<Line>> m_ofWasteDescriptions;
    QString m_names;
};

// The containers that the headers ahead name, read many to a statement: read alone, each
// container cost a third of an empty block's import. They are read within the import's
// transaction only, which holds the file, and kept for it alone: what another program changes
// meanwhile has to wait. A container that a block's save changes is dropped, to be read again
// alone; so is one named twice among them. Each line is looked at for headers once in a
// transaction.
class ContainersReadAhead
{
public:
    using LineAt = std::function<QString(int)>;

    // The container of the header on `lineNumber`, as stored now, when it was read ahead in the
    // open transaction; else nullptr. Looks ahead from that line first, once.
    std::shared_ptr<clsWastePackage> take(qint32 key, int lineNumber, std::optional<int> transaction, int lineCount,
                                          const LineAt& lineAt)
    {
        if (!transaction)
            return nullptr;
        if (m_transaction != *transaction) {
            m_read.clear();
            m_lookedUpTo = 0;
            m_transaction = *transaction;
        }
        if (lineNumber > m_lookedUpTo)
            readFrom(lineNumber, lineCount, lineAt);
        const auto found = m_read.find(key);
        if (found == m_read.end())
            return nullptr;
        std::shared_ptr<clsWastePackage> package = std::move(found->second);
        m_read.erase(found);
        return package;
    }
    // A container written since it was read.
    void changed(const Value& key)
    {
        if (const std::optional<qint32> stored = storedKeyOf(key))
            m_read.erase(*stored);
    }

private:
    // Reads the containers that the headers from `lineNumber` on name, as the import tells
    // headers from the lines of a block.
    void readFrom(int lineNumber, int lineCount, const LineAt& lineAt)
    {
        QList<qint32> keys;
        QSet<qint32> named;
        bool inBlock = false;
        const int last = std::min(lineCount, lineNumber + kLinesLookedAhead - 1);
        int line = lineNumber;
        for (; line <= last && keys.size() < kHeadersReadAhead; ++line) {
            const QString text = lineAt(line - 1);
            if (hasUnclosedQuote(text))
                break;
            m_fields.split(text);
            if (inBlock) {
                inBlock = decayFieldText(m_fields, 0) != kBlockEnd;
            } else if (m_fields.count() == 5) {
                const std::optional<qint32> key = decayKeyOf(decayFieldText(m_fields, 4));
                if (!key)
                    break;
                // A container named twice is changed by its first block before its second.
                if (!named.contains(*key))
                    keys << *key;
                named.insert(*key);
                inBlock = true;
            }
        }
        m_lookedUpTo = line - 1;
        QList<std::shared_ptr<clsWastePackage>> packages;
        try {
            packages = LoadWastePackagesWithoutNuclides(keys);
        } catch (const VsError&) {
            // Each is then read alone at its own block, so that a read that fails stops the
            // import there, after the blocks before it.
            return;
        }
        for (qsizetype i = 0; i < keys.size(); ++i)
            m_read[keys.at(i)] = packages.at(i);
    }

    std::unordered_map<qint32, std::shared_ptr<clsWastePackage>> m_read;
    int m_transaction = 0;
    int m_lookedUpTo = 0;
    QuotedFieldSplitter m_fields{QLatin1Char(','), QLatin1Char('"'), kFieldsRead};
};

// Imports the blocks of one decay file, line by line.
class DecayBlockImport
{
public:
    explicit DecayBlockImport(qint64 fileBytes)
        : m_fileBytes(fileBytes)
    {
    }

    // The lines take the progress bar from `barFrom` percent to 100.
    bool run(int lineCount, const std::function<QString(int)>& lineAt, CancellableProgress& progress, int barFrom);
    // The copies saved so far.
    DecayImportCounts counts() const
    {
        return {.made = int(m_made.size()), .replaced = int(m_imported.size() - m_made.size())};
    }

private:
    // Rewind: read again from the first block since the last commit.
    enum class Step { GoOn, Stop, Rewind };

    // Where a block begins, and the lines and blocks counted before it.
    struct BlockStart {
        int lineNumber = 0;
        qint64 blocks = 0;
        qint64 nuclideLines = 0;
    };

    bool readLines(int lineCount, const std::function<QString(int)>& lineAt, CancellableProgress& progress, int barFrom);
    Step readHeader(int lineNumber);
    Step readNuclideLine(int lineNumber);
    Step saveBlock();
    // Undoes the blocks since the last commit, to be read again each on its own.
    Step rewind();
    std::optional<qsizetype> targetWasteDescription(qint32 fileKey) const;
    // Shows why the import stops, once what is saved is committed.
    Step stop(const QString& message);
    Step cannotRead(int lineNumber);

    qint64 m_fileBytes;
    QuotedFieldSplitter m_fields{QLatin1Char(','), QLatin1Char('"'), kFieldsRead};
    BlockCommits m_commits;
    ContainersReadAhead m_readAhead;
    // The file's lines, while the import runs.
    int m_lineCount = 0;
    std::function<QString(int)> m_lineAt;
    // The containers saved from blocks of the file: the decay export writes each once.
    QSet<qint32> m_imported;
    QList<qint32> m_importedSinceCommit;
    // Of those, the copies made, where the rest were written over.
    QSet<qint32> m_made;
    qint64 m_nuclideLines = 0;
    qint64 m_blocks = 0;
    BlockStart m_block;
    BlockStart m_firstSinceCommit;

    // The container the header names, and the container that receives its block: a new
    // copy of it (the same object), itself when it is a copy, or its existing copy.
    std::shared_ptr<clsWastePackage> m_named;
    std::unique_ptr<clsWastePackage> m_existingCopy;
    clsWastePackage* m_target = nullptr;
    std::optional<BlockNuclides> m_nuclides;
    // The positions of the target's waste descriptions and of the named container's, as the
    // file may know them, by their keys.
    QHash<qint32, qsizetype> m_targetWasteDescriptions;
    QHash<qint32, qsizetype> m_namedWasteDescriptions;
    QString m_packageNumber;
};

bool DecayBlockImport::run(int lineCount, const std::function<QString(int)>& lineAt, CancellableProgress& progress, int barFrom)
{
    m_lineCount = lineCount;
    m_lineAt = lineAt;
    bool finished = false;
    try {
        finished = readLines(lineCount, lineAt, progress, barFrom);
    } catch (...) {
        // Whatever stops the import, the blocks saved before stay saved.
        m_commits.commitAfterError();
        throw;
    }
    m_commits.commit();
    return finished;
}

bool DecayBlockImport::readLines(int lineCount, const std::function<QString(int)>& lineAt, CancellableProgress& progress,
                                 int barFrom)
{
    LineProgress lines(progress, lineCount, barFrom);
    for (int lineNumber = 3; lineNumber <= lineCount; ++lineNumber) {
        if (!lines.reached(lineNumber)) {
            m_commits.commit();
            WriteLog(QStringLiteral("The decay import was cancelled at line %1 of %2; containers imported before it stay imported: %3.")
                         .arg(lineNumber)
                         .arg(lineCount)
                         .arg(m_imported.size()));
            return false;
        }
        const QString line = lineAt(lineNumber - 1);
        if (hasUnclosedQuote(line)) {
            cannotRead(lineNumber);
            return false;
        }
        m_fields.split(line);
        Step step = Step::GoOn;
        if (!m_target) {
            if (m_fields.count() == 5)
                step = readHeader(lineNumber);
        } else if (decayFieldText(m_fields, 0) == kBlockEnd) {
            step = saveBlock();
        } else {
            step = readNuclideLine(lineNumber);
        }
        if (step == Step::Stop)
            return false;
        if (step == Step::Rewind)
            lineNumber = m_firstSinceCommit.lineNumber - 1;
    }
    if (m_target)
        stop(QStringLiteral("Container %1 was not imported: the decay file ends before its closing *** line.").arg(m_packageNumber));
    return true;
}

DecayBlockImport::Step DecayBlockImport::readHeader(int lineNumber)
{
    const std::optional<qint32> packageKey = decayKeyOf(decayFieldText(m_fields, 4));
    if (!packageKey || !IsBlankOrDate(decayFieldText(m_fields, 1)))
        return cannotRead(lineNumber);
    m_block = {lineNumber, m_blocks, m_nuclideLines};
    m_packageNumber = decayFieldText(m_fields, 3);
    const qint64 mostBlocks = std::max(m_fileBytes, kFloorBytes) / kFewestBytesOfABlock;
    if (++m_blocks > mostBlocks)
        return stop(QStringLiteral("Container %1 was not imported: the decay file holds more blocks than a decay file of its size (%2 "
                                   "bytes) holds (%3).")
                        .arg(m_packageNumber)
                        .arg(m_fileBytes)
                        .arg(mostBlocks));
    // Neither container's nuclides are read: the block's take the place of the target's, and a
    // container may hold millions.
    m_named = m_readAhead.take(*packageKey, lineNumber, m_commits.openTransaction(), m_lineCount, m_lineAt);
    if (!m_named) {
        m_named = std::make_shared<clsWastePackage>();
        m_named->LoadWithoutNuclides(*packageKey);
    }
    const Value storedNumber = m_named->PackageNumber();
    if (m_named->PackageKey().isNull() || (storedNumber.isString() ? storedNumber.stringValue() : QString()) != m_packageNumber)
        return stop(QStringLiteral("This decay file does not appear to have been created with this installation of Vessimar"));

    m_existingCopy.reset();
    clsWastePackage* target = m_named.get();
    if (m_named->DecayedPackage().isNull()) {
        if (m_named->OriginalPackage().isNull()) {
            target->setOriginalPackage(target->PackageKey());
            target->setPackageKey(Value::null());
        }
    } else {
        m_existingCopy = std::make_unique<clsWastePackage>();
        m_existingCopy->LoadWithoutNuclides(*storedKeyOf(m_named->DecayedPackage()));
        target = m_existingCopy.get();
    }
    // The export writes each container once: a second block for one would only write over the first.
    if (const std::optional<qint32> targetKey = storedKeyOf(target->PackageKey()); targetKey && m_imported.contains(*targetKey))
        return stop(QStringLiteral("Container %1 was not imported: the decay file gives its decayed activities twice.").arg(m_packageNumber));

    m_namedWasteDescriptions.clear();
    for (const clsWasteDescription& wasteDescription : m_named->WasteDescriptions())
        m_namedWasteDescriptions.insert(storedKeyOf(wasteDescription.WasteDescKey()).value_or(0), m_namedWasteDescriptions.size());
    m_targetWasteDescriptions.clear();
    for (const clsWasteDescription& wasteDescription : target->WasteDescriptions())
        m_targetWasteDescriptions.insert(storedKeyOf(wasteDescription.WasteDescKey()).value_or(0), m_targetWasteDescriptions.size());

    m_target = target;
    m_target->setAsOfDate(decayFieldText(m_fields, 1));
    m_nuclides.emplace(m_target->WasteDescriptions().Count());
    return Step::GoOn;
}

DecayBlockImport::Step DecayBlockImport::readNuclideLine(int lineNumber)
{
    if (++m_nuclideLines > m_fileBytes / kFewestBytesOfANuclideLine)
        return stop(QStringLiteral("Container %1 was not imported: the decay file holds more nuclide lines than a decay file of its "
                                   "size (%2 bytes) holds (%3).")
                        .arg(m_packageNumber)
                        .arg(m_fileBytes)
                        .arg(m_fileBytes / kFewestBytesOfANuclideLine));
    if (m_fields.count() < 3)
        return cannotRead(lineNumber);
    const std::optional<double> activity = TextToNumber(decayFieldText(m_fields, 1));
    if (!activity)
        return cannotRead(lineNumber);
    const QString& name = m_fields.text(0);

    if (decayFieldText(m_fields, 2) == QLatin1String("A")) {
        m_nuclides->add(std::nullopt, name, *activity);
        return Step::GoOn;
    }
    const std::optional<qint32> wasteDescKey = decayKeyOf(decayFieldText(m_fields, 2));
    if (!wasteDescKey)
        return cannotRead(lineNumber);
    const std::optional<qsizetype> wasteDescription = targetWasteDescription(*wasteDescKey);
    if (!wasteDescription)
        return stop(QStringLiteral("Container %1 was not imported: its waste descriptions have changed since the decay export.")
                        .arg(m_packageNumber));
    m_nuclides->add(wasteDescription, name, *activity);
    return Step::GoOn;
}

// The position of the target's waste description that a key of the file names. The file names
// the waste descriptions of the container as exported. A copy saved since holds them under new
// keys, in the same order, so a key of the named container stands for the target's waste
// description at its position when both hold as many.
std::optional<qsizetype> DecayBlockImport::targetWasteDescription(qint32 fileKey) const
{
    if (const auto found = m_targetWasteDescriptions.constFind(fileKey); found != m_targetWasteDescriptions.cend())
        return *found;
    const auto named = m_namedWasteDescriptions.constFind(fileKey);
    if (named == m_namedWasteDescriptions.cend() || m_namedWasteDescriptions.size() != m_targetWasteDescriptions.size())
        return std::nullopt;
    return *named;
}

DecayBlockImport::Step DecayBlockImport::saveBlock()
{
    m_target->setPackageLastUpdated(QDateTime::currentDateTime());
    const Value original = m_target->OriginalPackage();
    const bool makesCopy = m_target->PackageKey().isNull();
    if (m_commits.open()) {
        m_firstSinceCommit = m_block;
        m_importedSinceCommit.clear();
    }
    std::optional<QString> failure;
    try {
        m_target->SaveWithNuclidesOrRaise(*m_nuclides, [&](qint32 copyKey) {
            ExecuteSql(QStringLiteral("UPDATE tblWastePackages SET DecayedPackage = ? WHERE PackageKey = ?"), {Value(copyKey), original});
            m_readAhead.changed(original);
            m_readAhead.changed(Value(copyKey));
            m_imported.insert(copyKey);
            m_importedSinceCommit.append(copyKey);
            if (makesCopy)
                m_made.insert(copyKey);
        });
    } catch (const clsWastePackage::SaveRefused& refusal) {
        failure = refusal.description();
    } catch (const VsError& error) {
        // A save the user cancelled while another program held the database has said so already.
        failure = error.number() == VsErrorNumber::CancelError ? QString() : clsWastePackage::SaveFailedMessage(error);
    } catch (...) {
        // Part of the block may be written, and no savepoint takes it back alone.
        if (!m_commits.blocksStandAlone())
            m_commits.rollBack();
        throw;
    }
    m_target = nullptr;
    m_nuclides.reset();
    m_existingCopy.reset();
    m_named.reset();
    if (failure && !m_commits.blocksStandAlone())
        return rewind();
    if (failure) {
        m_commits.commitAfterError();
        // The save's own message names the field and value; the container is the block's.
        if (!failure->isEmpty())
            MsgBox(QStringLiteral("Container %1 was not imported.\n\n%2\n\n%3").arg(m_packageNumber, *failure, m_commits.decayedBefore()));
        return Step::Stop;
    }
    m_commits.saved();
    return Step::GoOn;
}

DecayBlockImport::Step DecayBlockImport::rewind()
{
    m_commits.rollBack();
    for (const qint32 key : std::as_const(m_importedSinceCommit)) {
        m_imported.remove(key);
        m_made.remove(key);
    }
    m_importedSinceCommit.clear();
    m_blocks = m_firstSinceCommit.blocks;
    m_nuclideLines = m_firstSinceCommit.nuclideLines;
    return Step::Rewind;
}

DecayBlockImport::Step DecayBlockImport::stop(const QString& message)
{
    m_commits.commit();
    MsgBox(message);
    return Step::Stop;
}

DecayBlockImport::Step DecayBlockImport::cannotRead(int lineNumber)
{
    m_commits.commit();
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

bool ImportDecayLines(const QStringList& lines, CancellableProgress& progress)
{
    // As the file holds them: one byte a character and a line end of two.
    qint64 bytes = 0;
    for (const QString& line : lines)
        bytes += line.size() + 2;
    DecayBlockImport import(bytes);
    return import.run(int(lines.size()), [&lines](int i) { return lines.at(i); }, progress, 0);
}

bool ImportDecayFileLines(const ExchangeFile& file, CancellableProgress& progress, int barFrom, DecayImportCounts* counts)
{
    if (file.tooLongLine > 0) {
        showUnreadableLine(file.tooLongLine);
        return false;
    }
    DecayBlockImport import(file.byteSize);
    const bool finished = import.run(file.lineCount, file.line, progress, barFrom);
    if (counts)
        *counts = import.counts();
    return finished;
}

void ImportDecayFile(const CancellableProgressWindow& showProgress)
{
    const QString path = PickDecayImportFile();
    if (path.isEmpty())
        return;
    bool decayFile = false;
    bool finished = false;
    DecayImportCounts counts;
    {
        // One window from the reading on: a file of millions of lines takes a while to read, and
        // a Cancel pressed meanwhile stops the import before its first line.
        const std::unique_ptr<CancellableProgress> window = showProgress(QStringLiteral("Importing decay file"));
        ProgressSteps reading(*window, QStringLiteral("The decay import was cancelled while its file was read; nothing was imported."), 0,
                              kReadingShare);
        ExchangeFile file;
        try {
            file = inventoryExchange().ReadFile(path, &reading);
        } catch (const VsError& error) {
            if (error.number() != VsErrorNumber::CancelError)
                throw;
            // The user's own Cancel: only logged.
            ReportError(error);
            return;
        }
        decayFile = file.ImportType == ExchangeFile::Decay;
        if (decayFile)
            finished = ImportDecayFileLines(file, *window, kReadingShare, &counts);
    }
    // Said once the progress window has closed.
    if (!decayFile)
        MsgBox(QStringLiteral("This file doesn't appear to be a decay file"));
    else if (finished)
        MsgBox(QStringLiteral("Decay import finished\n\nDecayed copies made: %1\nDecayed copies replaced: %2").arg(counts.made).arg(counts.replaced));
}

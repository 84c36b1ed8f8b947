#include "exchange/ExchangeRecordBudget.h"

#include "exchange/ExchangeText.h"
#include "platform/error/VsError.h"

#include <algorithm>

namespace {

const QString kBudgetSource = QStringLiteral("cImports");

// The fields of a record of the tag that hold a character whenever the writer writes it.
int filledFields(QChar tag)
{
    switch (tag.unicode()) {
    case u'C': return 1;   // the number: a generator saved with a number of blanks is stored without one
    case u'N': return 2;   // the name and the owner (A, or a waste description's ordinal)
    // A reference added and left blank; a DOT description of every field blank and no order (the
    // blank the writer puts before its last field is left uncounted); a Form 542 line whose
    // generator is gone, of no figures; a generator saved with a number of blanks and no name.
    case u'G':
    case u'L':
    case u'D':
    case u'F': return 0;
    default: return 1;
    }
}

// The bytes of the block the writer writes after every record of the tag, at its shortest (its
// two markers and one empty line), which the record's charge takes with its own: a generic type
// is saved only once its block is read.
qint64 followingBlockBytes(QChar tag)
{
    return tag == u'T' ? 2 * (qsizetype(qstrlen(ExchangeText::kGenericInfoMarker)) + 2) + 2 : 0;
}

} // namespace

ExchangeRecordBudget::ExchangeRecordBudget(const QHash<QChar, int>& fieldCounts, qint64 fileBytes, const QString& source)
    : m_fileBytes(fileBytes), m_allowed(std::max(fileBytes, kFloorBytes)), m_source(source)
{
    for (auto it = fieldCounts.cbegin(); it != fieldCounts.cend(); ++it)
        m_chargeOfTag.insert(it.key(), Charge(it.key(), it.value()));
}

bool ExchangeRecordBudget::WrittenBlank(QChar tag)
{
    return filledFields(tag) == 0;
}

qint64 ExchangeRecordBudget::WritersFewestBytes(QChar tag, int fields)
{
    // The tag, a pair of quotes a field with a comma between two, a character in each field that
    // must hold one, and CR LF.
    return 1 + 3LL * std::max(fields, 1) - 1 + std::min(filledFields(tag), fields) + 2;
}

qint64 ExchangeRecordBudget::Charge(QChar tag, int fields)
{
    return WritersFewestBytes(tag, fields) + followingBlockBytes(tag);
}

void ExchangeRecordBudget::charge(const ExchangeFileReader::Item& item)
{
    const QChar tag = item.tag();
    const auto found = m_chargeOfTag.constFind(tag);
    if (found == m_chargeOfTag.cend())
        return;
    if (tag == u'C' && ++m_containers > kMostContainersOrManifests)
        refuse(QStringLiteral("containers"), kMostContainersOrManifests);
    if (tag == u'M' && ++m_manifests > kMostContainersOrManifests)
        refuse(QStringLiteral("manifests"), kMostContainersOrManifests);
    m_charged += found.value();
    if (m_charged > m_allowed)
        throw VsError(VsErrorNumber::InvalidFileFormat,
                      QStringLiteral("The file %1 holds more records than an exchange file of its size (%2 bytes) holds, from the "
                                     "%3 record on line %4 on, and is not read.")
                          .arg(m_source)
                          .arg(m_fileBytes)
                          .arg(tag)
                          .arg(item.line()),
                      kBudgetSource);
}

void ExchangeRecordBudget::refuse(const QString& what, qint64 ceiling) const
{
    throw VsError(VsErrorNumber::InvalidFileFormat,
                  QStringLiteral("The file %1 holds more %2 than any exchange file holds (%3) and is not read.")
                      .arg(m_source, what)
                      .arg(ceiling),
                  kBudgetSource);
}

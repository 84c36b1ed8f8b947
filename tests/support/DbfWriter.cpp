#include "support/DbfWriter.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {

constexpr int kMemoHeaderSize = 512;

void putLittleEndian(QByteArray& bytes, int offset, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
}

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[3 - i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

QByteArray fitted(const QByteArray& cell, int width, bool alignRight)
{
    const QByteArray cut = cell.left(width);
    return alignRight ? cut.rightJustified(width, ' ') : cut.leftJustified(width, ' ');
}

bool hasMemoField(const QList<DbfWriter::Field>& fields)
{
    return std::any_of(fields.cbegin(), fields.cend(), [](const DbfWriter::Field& f) { return f.type == 'M'; });
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace

DbfWriter::DbfWriter(QList<Field> fields)
    : m_fields(std::move(fields))
    , m_memo(kMemoHeaderSize, '\0')
{
}

DbfWriter& DbfWriter::setVersion(quint8 version)
{
    m_version = version;
    return *this;
}

DbfWriter& DbfWriter::setCodePage(quint8 mark)
{
    m_codePage = mark;
    return *this;
}

DbfWriter& DbfWriter::addRecord(const QList<QByteArray>& cells, bool deleted)
{
    m_records += deleted ? '*' : ' ';
    for (int i = 0; i < m_fields.size(); ++i) {
        const Field& field = m_fields.at(i);
        const QByteArray cell = cells.value(i);
        switch (field.type) {
        case 'N': case 'F':
            m_records += fitted(cell, field.width, true);
            break;
        case 'M':
            if (cell.isEmpty()) {
                m_records += QByteArray(field.width, ' ');
            } else {
                m_records += fitted(QByteArray::number(m_memo.size() / kMemoBlockSize), field.width, true);
                m_memo += bigEndian(1) + bigEndian(quint32(cell.size())) + cell;
                m_memo += QByteArray((kMemoBlockSize - m_memo.size() % kMemoBlockSize) % kMemoBlockSize, '\0');
            }
            break;
        default:
            m_records += fitted(cell, field.width, false);
        }
    }
    ++m_recordCount;
    return *this;
}

QByteArray DbfWriter::dbf() const
{
    const int headerLength = 32 + 32 * int(m_fields.size()) + 1;
    int recordLength = 1;
    for (const Field& field : m_fields)
        recordLength += field.width;

    QByteArray header(32, '\0');
    header[0] = char(m_version ? m_version : hasMemoField(m_fields) ? 0xF5 : 0x03);
    header[1] = char(126);   // last update: 2026-12-14
    header[2] = char(12);
    header[3] = char(14);
    putLittleEndian(header, 4, quint32(m_recordCount), 4);
    putLittleEndian(header, 8, quint32(headerLength), 2);
    putLittleEndian(header, 10, quint32(recordLength), 2);
    header[29] = char(m_codePage);

    int offset = 1;
    for (const Field& field : m_fields) {
        QByteArray descriptor(32, '\0');
        const QByteArray name = field.name.toLatin1().left(10);
        descriptor.replace(0, name.size(), name);
        descriptor[11] = field.type;
        putLittleEndian(descriptor, 12, quint32(offset), 4);
        descriptor[16] = char(field.width);
        descriptor[17] = char(field.decimals);
        header += descriptor;
        offset += field.width;
    }
    return header + '\x0D' + m_records + '\x1A';
}

QByteArray DbfWriter::fpt() const
{
    if (!hasMemoField(m_fields))
        return QByteArray();
    QByteArray memo = m_memo;
    memo.replace(0, 4, bigEndian(quint32(memo.size() / kMemoBlockSize)));
    memo[6] = char(kMemoBlockSize >> 8);
    memo[7] = char(kMemoBlockSize & 0xFF);
    return memo;
}

void DbfWriter::write(const QString& folder, const QString& tableName) const
{
    const QDir dir(folder);
    writeFile(dir.filePath(tableName + QStringLiteral(".DBF")), dbf());
    if (hasMemoField(m_fields))
        writeFile(dir.filePath(tableName + QStringLiteral(".FPT")), fpt());
}

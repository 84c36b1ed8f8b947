/*
 * Stores entry texts end to end in blocks, packing each block when its last entry arrives, while
 * the places stay unpacked. Reading finds the block by dividing the index and cuts the text out
 * between two stored ends.
 */
#include "platform/report/TableOfContents.h"

#include "platform/report/PagePacker.h"

namespace {

// Shares the text's memory without copying, so the text must outlive the bytes and stay unchanged
// meanwhile.
QByteArray bytesOf(const QString& text)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
}

}

QString TableOfContents::blockText(qsizetype block) const
{
    if (block == m_packedBlocks.size())
        return m_openBlock;
    if (block != m_expandedBlock) {
        const QByteArray expanded = PagePacker::expanded(m_packedBlocks.at(block));
        m_expandedText = QString(reinterpret_cast<const QChar*>(expanded.constData()), expanded.size() / qsizetype(sizeof(QChar)));
        m_expandedBlock = block;
    }
    return m_expandedText;
}

TocEntry TableOfContents::at(qsizetype index) const
{
    const Place& place = m_places.at(index);
    // Entry 130 is the third of block 1, so its text starts where that of entry 129 ends; entry
    // 128 opens the block and starts at 0.
    const qsizetype from = index % kEntriesInABlock == 0 ? 0 : m_places.at(index - 1).textEnd;
    const QString text = place.nullText ? QString() : blockText(index / kEntriesInABlock).mid(from, place.textEnd - from);
    return TocEntry{text, place.page, place.top};
}

void TableOfContents::append(const TocEntry& entry)
{
    m_openBlock.append(entry.text);
    m_places.append(Place{entry.page, entry.top, qint32(m_openBlock.size()), entry.text.isNull()});
    if (m_places.size() % kEntriesInABlock == 0) {
        // Compressed fast, as pages are: the entries are packed as a file is read or a report runs.
        m_packedBlocks.append(PagePacker::compressed(bytesOf(m_openBlock)));
        m_openBlock.resize(0);   // keeps its room for the next block
    }
}

void TableOfContents::append(const TableOfContents& other, int pageOffset)
{
    // Counted beforehand, since a table appended to itself grows with each step and the loop would
    // never end.
    const qsizetype entries = other.size();   // other may be this table
    reserve(size() + entries);
    for (qsizetype i = 0; i < entries; ++i) {
        TocEntry entry = other.at(i);
        entry.page += pageOffset;
        append(entry);
    }
}

void TableOfContents::setPlace(qsizetype index, int page, int top)
{
    Place& place = m_places[index];
    place.page = page;
    place.top = top;
}

void TableOfContents::clear()
{
    m_places.clear();
    m_packedBlocks.clear();
    m_openBlock.clear();
    // Without this, block 0 of the refilled table would be read from the old expanded text.
    m_expandedBlock = -1;
    m_expandedText.clear();
}

bool TableOfContents::operator==(const TableOfContents& other) const
{
    if (size() != other.size())
        return false;
    // Compares entries rather than packed bytes. A null text equals an empty one here, as QString
    // compares them.
    for (qsizetype i = 0; i < size(); ++i)
        if (at(i) != other.at(i))
            return false;
    return true;
}

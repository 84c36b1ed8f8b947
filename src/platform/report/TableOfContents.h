#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <iterator>

// An entry of the table of contents: its text and where it points.
struct TocEntry {
    QString text;
    int page = 0;     // 0-based page index
    int top = 0;      // twips from the top of the page

    bool operator==(const TocEntry&) const = default;
};

Q_DECLARE_TYPEINFO(TocEntry, Q_RELOCATABLE_TYPE);

// The entries of a document's table of contents, held as its pages are: where each points is
// kept plain, so a report run can still place the entries its sections add, but their texts go
// into blocks of a fixed number of entries, each compressed once it is full and expanded when
// an entry of it is read. An entry then costs a few bytes and its share of one block, however
// many entries there are. Reading gives a copy of the entry.
class TableOfContents
{
public:
    class const_iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = TocEntry;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = TocEntry;

        const_iterator() = default;
        const_iterator(const TableOfContents* contents, qsizetype index) : m_contents(contents), m_index(index) {}
        TocEntry operator*() const { return m_contents->at(m_index); }
        const_iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_index;
            return before;
        }
        bool operator==(const const_iterator& other) const { return m_index == other.m_index; }

    private:
        const TableOfContents* m_contents = nullptr;
        qsizetype m_index = 0;
    };

    qsizetype size() const { return m_places.size(); }
    bool isEmpty() const { return m_places.isEmpty(); }
    TocEntry at(qsizetype index) const;
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

    void append(const TocEntry& entry);
    // Appends the entries of another table, pointing pageOffset pages further on.
    void append(const TableOfContents& other, int pageOffset);
    // Points an entry at another place, its text unchanged.
    void setPlace(qsizetype index, int page, int top);
    void reserve(qsizetype entries) { m_places.reserve(entries); }
    void clear();

    bool operator==(const TableOfContents& other) const;

private:
    // Where an entry points, and where its text ends in its block, in characters: it begins where
    // the text of the entry before it in the block ends. A null text, as a file may hold one, stays
    // null, so that what is saved again is written as it was.
    struct Place {
        qint32 page = 0;
        qint32 top = 0;
        qint32 textEnd = 0;
        bool nullText = false;
    };

    static constexpr qsizetype kEntriesInABlock = 128;

    QString blockText(qsizetype block) const;

    QList<Place> m_places;
    QList<QByteArray> m_packedBlocks;   // the texts of each full block, compressed
    QString m_openBlock;                // the texts of the entries after the full blocks
    // The block expanded last: a walk through the entries, as the contents pane and a save take,
    // expands each block once.
    mutable qsizetype m_expandedBlock = -1;
    mutable QString m_expandedText;
};

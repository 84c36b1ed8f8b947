#pragma once

#include <QByteArray>
#include <QList>

#include <memory>

class Document;
struct PackedPage;

// Packs the pages of a report document as they are read: their operations, serialized after
// their count as the file holds them, go one after another into blocks of some tens of
// kilobytes, each compressed once by one compression stream that every block reuses. A page
// then costs the same, a share of one block, whatever its size and however many pages there are.
class PagePacker
{
public:
    explicit PagePacker(Document& document);
    ~PagePacker();
    PagePacker(const PagePacker&) = delete;
    PagePacker& operator=(const PagePacker&) = delete;

    void add(int width, int height, const QByteArray& serializedOps);
    // Packs the pages added since the last block was full; the document then holds every page added.
    void finish();

private:
    struct Stream;

    Document& m_document;
    std::unique_ptr<Stream> m_stream;
    QByteArray m_block;          // the open block, expanded
    QList<PackedPage> m_pages;   // the open block's pages
};

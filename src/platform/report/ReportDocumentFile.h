#pragma once

#include <QString>
#include <QtGlobal>

class Document;

// Report document files (.rdf): a document saved with its pages, drawing operations and
// table of contents, to be opened again in the preview. The file begins with its own
// signature and format version, and carries a checksum of its compressed content; a file
// that is not a report document, is damaged, or comes from a newer format raises a run-time
// error that says which. Damaged includes content that expands beyond the size the file
// states or beyond the content ceiling, and lengths or font sizes no page can hold.
//
// A document that claims more pages, drawing operations on a page or table of contents
// entries than any report of the program produces, or more content, or more pages, content or
// characters of text than a file of its bytes may state (Proportions), is refused with an error
// that names the count passed. The fullest page, of Form 540, holds 537 operations. The fullest
// contents are those of a shipment's forms: an entry for each container on Form 541 (its number,
// at most 25 characters), for each DOT line on Form 540 or the Materials Shipping Record (its
// identification number, at most 50) and for each Form 542 line (its generator's name, at most
// 80), again on each page a line's row is repeated on. For 8,000 containers, each on a DOT line
// and a Form 542 line of its own, the three forms make 24,000 entries; with a repeated row on
// every page of the longest printout (16,897 pages), about 41,000 entries of at most 2.6 million
// characters. The ceilings of the entries and of their characters stand above that. The pages and
// the contents are held packed, a page or an entry costing the same however many there are (an
// opened document's pages in the file's own compression, Excerpts), and the content is written
// as it is serialized and read from the file a piece at a time, each value straight from its
// expanded bytes, so a document at the ceilings is saved and opened in the memory its packed pages
// take.
//
// Its text is held to what one text and one page may lay out or be written in (TextCeiling) as
// it is read, an operation's control and font names and picture to what the program gives
// (ReportTypes), a page's pictures to what one page prints, and a page's names to its text's
// ceiling; each string before it is read, and refused beyond with an error that names the
// ceiling. Its pictures pass the picture gate (PictureGate) as they are read, each before it is
// decoded: PNG pictures only, of no more pixels than a picture and the document's distinct
// pictures may have, and no more bytes drawn in all than a document of its file may draw. Saving
// refuses, naming the count, what opening would refuse.
namespace ReportDocumentFile {
// The ceilings stand above the largest documents the program makes, as the benchmark of them
// (BM_LargestShipmentForms, BM_AdhocReportOfEveryContainer) makes, saves and opens them. The ad hoc
// containers report of 100,000 containers, each with 5 nuclides of its own and 3 waste descriptions
// of 5, prints three on two pages: 66,667 pages, the most of any; the page ceiling stands a fifth
// above it, and below the 100,000 pages a run may make.
constexpr qint32 kMostPages = 80000;
constexpr qint32 kMostOperationsOnAPage = 10000;
constexpr qint32 kMostContentsEntries = 100000;
constexpr qint64 kMostContentsCharacters = 4000000;
// The forms of a shipment of 8,000 containers, each with 24 nuclides of its own and two waste
// descriptions of 24 (the most lines the forms list), in the EnergySolutions layout (the family of
// the most content) run to 16,897 pages and 924 MB of content (109 MB of file), the most of any;
// the ad hoc report of 100,000 containers holds about 909 MB. The content ceiling stands at half
// as much again; the size a file states is a 32-bit number.
constexpr qint64 kMostContentBytes = qint64(1536) * 1024 * 1024;

// What a file may state is held to its own bytes too (those of its compressed content), as the
// bytes of pictures it draws are (PictureGate::kDrawnBytesPerFileByte): a few kilobytes that
// state hundreds of megabytes of content, tens of thousands of pages or a long text on each page
// would cost far more to open, print or export than any file of their size the program writes.
// Each ceiling is a floor that small documents stay within, and so much for each byte of the file:
//  - content: 48 MiB, and 96 bytes for each byte of the file. The largest honest ratio, 79, is the
//    ad hoc containers report of 50,000 containers (BM_AdhocReportOfEveryContainer/50000: 454.5 MB
//    of content in 5.78 MB); of 100,000, 63; the forms of 8,000 containers 8.5.
//  - pages: 1,000, and a page for each 150 bytes of the file. The largest honest ratio, a page for
//    each 182 bytes, is the same report (33,334 pages); of 100,000 containers, one for each 228.
//  - characters of the cells' texts: 2 million (ten pages of the most a page lays out), and
//    kCharactersPerFileByte for each byte of the file; see there. Rich text is left to the
//    ceilings of a page: each notes page of a printout holds the manifest's notes whole.
struct Proportions {
    qint32 leastPages;
    qint64 fileBytesPerPage;
    qint64 leastContentBytes;
    qint64 contentBytesPerFileByte;
    qint64 leastCharacters;
    qint64 charactersPerFileByte;

    qint64 mostPagesOf(qint64 fileBytes) const { return leastPages + fileBytes / fileBytesPerPage; }
    qint64 mostContentOf(qint64 fileBytes) const { return leastContentBytes + contentBytesPerFileByte * fileBytes; }
    qint64 mostCharactersOf(qint64 fileBytes) const { return leastCharacters + charactersPerFileByte * fileBytes; }
};
// Eight characters of text for each byte of the file. The largest honest ratio, 6, is the ad hoc
// containers report (BM_AdhocReportOfEveryContainer: 1.46 million characters in 0.23 MB at 2,000
// containers, a page like those of 50,000); the forms give 0.3. Exporting text costs about a
// second for five million characters, so a file of a few kilobytes, which states its floor, is
// exported within two seconds.
constexpr qint64 kCharactersPerFileByte = 8;
inline constexpr Proportions kProportions{1000, 150, qint64(48) * 1024 * 1024, 96, 2000000, kCharactersPerFileByte};

// How an opened document holds its pages: in the file's own compression, as excerpts of its
// stream (StreamExcerpt), each from a deflate block's boundary at least `spacing` bytes of content
// after the last excerpt's start, holding the pages that end within `reach` of it; a page beyond
// is packed afresh. Compressing the pages again would cost more than reading them: the ad hoc
// report of 100,000 containers expands to 909 MB (BM_AdhocReportOfEveryContainer/100000). A page
// drawn expands its excerpt, a few megabytes: zlib ends a block within 16,384 symbols at the
// memory level a save uses, 4.2 MB of output at most, so the reach stands well above what a saved
// file needs, and only a stream made by hand goes on further.
struct Excerpts {
    qint64 spacing;
    qint64 reach;
};
inline constexpr Excerpts kExcerpts{qint64(2) * 1024 * 1024, qint64(16) * 1024 * 1024};

// The ceilings that a count of pages and the content's size are held to, and those in proportion
// to the file's bytes; tests hold small documents to small ones, and to small excerpts.
struct Ceilings {
    qint32 pages;
    qint64 contentBytes;
    Proportions proportions = kProportions;
    Excerpts excerpts = kExcerpts;
};
inline constexpr Ceilings kCeilings{kMostPages, kMostContentBytes};

void save(const Document& document, const QString& fileName);
void save(const Document& document, const QString& fileName, const Ceilings& ceilings);
Document open(const QString& fileName);
Document open(const QString& fileName, const Ceilings& ceilings);
}

#pragma once

#include <QString>

class Document;

// Report document files (.rdf): a document saved with its pages, drawing operations and
// table of contents, to be opened again in the preview. The file begins with its own
// signature and format version, and carries a checksum of its compressed content; a file
// that is not a report document, is damaged, or comes from a newer format raises a run-time
// error that says which. Damaged includes content that expands beyond the size the file
// states or beyond 256 MB, and lengths or font sizes no page can hold.
//
// A document that claims more pages, drawing operations on a page or table of contents
// entries than any report of the program produces is refused with an error that names the
// count passed. The longest document the program prints is a shipment's forms: for 8,000
// containers, each with 8 nuclides of its own and two waste descriptions of 8 nuclides, Forms
// 540, 541 and 542 run to 6,227 pages; the page ceiling stands about three times above it. The
// fullest page, of Form 540, holds 537 operations. The fullest contents are those of a shipment's
// forms: an entry for each container on Form 541 (its number, at most 25 characters), for each
// DOT line on Form 540 or the Materials Shipping Record (its identification number, at most 50)
// and for each Form 542 line (its generator's name, at most 80), again on each page a line's row
// is repeated on. For 8,000 containers, each on a DOT line and a Form 542 line of its own, the
// three forms make 24,000 entries; with a repeated row on every page of the longest printout,
// about 31,000 entries of at most 1.8 million characters. The ceilings of the entries and of
// their characters stand about three and two times above that. The ceilings keep a document that
// reaches any one of them within a few tens of megabytes, in the preview as well; the pages and
// the contents themselves are held packed, a page or an entry costing the same however many
// there are.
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
constexpr qint32 kMostPages = 20000;
constexpr qint32 kMostOperationsOnAPage = 10000;
constexpr qint32 kMostContentsEntries = 100000;
constexpr qint64 kMostContentsCharacters = 4000000;

void save(const Document& document, const QString& fileName);
Document open(const QString& fileName);
}

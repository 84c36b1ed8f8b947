#pragma once

#include <QString>

class Document;
class QIODevice;

// Writes a document as RTF: one section per page in the page's size and orientation, each
// text, check box, rich-text box and picture in a frame at its place on the page, lines and
// rectangles as drawing objects. Text keeps its font, size, style and alignment; a rich-text
// box shows the lines it shows on the page. The document is written page by page as it is made,
// so that what is held follows its largest page, not the whole.
namespace RtfExport {
QString toRtf(const Document& document);
void write(const Document& document, QIODevice& device);
void write(const Document& document, const QString& fileName);
}

#pragma once

class QPainter;
struct Page;
struct DrawOp;

// Draws pages for the screen, PDF and the printer alike: the painter's coordinates are twips
// from the page's top-left corner (scale it for the device), fonts are twip fonts of the
// Liberation families and rich text is laid out by the same code that measured it.
namespace PageRenderer {
void draw(QPainter& painter, const Page& page);
void draw(QPainter& painter, const DrawOp& op);
}

#pragma once

#include <QPageLayout>

struct Page;

// The page layout of a page for a PDF writer or printer: its own size, portrait or
// landscape, without margins (the page's drawing already lies inside its margins).
QPageLayout pageLayoutOf(const Page& page);

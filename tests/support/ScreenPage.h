#pragma once

struct Page;

// Paints the page on the screen's pixels at actual size, as the preview paints it, for the
// harnesses that measure what a page costs to show: a recording (QPicture) would keep every
// drawing of a picture whole, which the screen never does.
void PaintPageOnScreenPixels(const Page& page);

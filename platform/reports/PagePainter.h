#pragma once
// Draws one generated page on any painter at the device's resolution. Every device (viewer,
// printer, PDF, PNG) goes through this one function, so they all show the same page.

#include <QPainter>

#include "platform/reports/Document.h"

namespace rpt {

class TextGlyphs;

// Paints page `index` (0-based) with the paper's top-left corner at the painter's origin, dpi
// being the painter's pixels per inch. A device that paints several pages passes one
// TextGlyphs for all of them, so that the glyphs of figures are found once.
void paintPage(const Document& doc, int index, QPainter& painter, double dpi,
               TextGlyphs* glyphs = nullptr);

}  // namespace rpt

#pragma once
// Draws one generated page on any painter at the device's resolution. Every device (viewer,
// printer, PDF, PNG) goes through this one function, so they all show the same page.

#include <QPainter>

#include "platform/reports/Document.h"

namespace rpt {

// Paints page `index` (0-based) with the paper's top-left corner at the painter's origin, dpi
// being the painter's pixels per inch.
void paintPage(const Document& doc, int index, QPainter& painter, double dpi);

}  // namespace rpt

#pragma once
// Fonts of the report engine: the Qt font of a layout font, and text measuring at a fixed high
// resolution so that layout does not depend on the screen.

#include <QFont>
#include <optional>

#include "platform/reports/Layout.h"

namespace rpt {

QFont toQFont(const FontSpec& style);
// Height of text wrapped into width, in thousandths of a millimetre.
Length wrappedTextHeight(const FontSpec& style, const QString& text, Length width);

// The width of a figure in ems of Arial (and of its metric twin), from the advances of the
// characters figures are made of (digits, separators, signs, parentheses, percent, spaces);
// none when the text holds any other character.
std::optional<double> figureWidthEms(const QString& text);
// The size, at most style's, at which the figure text fits width, in quarter points so that a
// page holds few sizes; style's own when it fits or is not a figure of known width.
double figureFontSize(const FontSpec& style, const QString& text, Length width);

}  // namespace rpt

#pragma once
// Fonts of the report engine: the Qt font of a layout font, and text measuring at a fixed high
// resolution so that layout does not depend on the screen.

#include <QFont>

#include "platform/reports/Layout.h"

namespace rpt {

QFont toQFont(const FontSpec& style);
// Height of text wrapped into width, in thousandths of a millimetre.
Length wrappedTextHeight(const FontSpec& style, const QString& text, Length width);

}  // namespace rpt

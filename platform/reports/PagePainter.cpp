/*
 * Paints the items of one generated page, in order, onto a QPainter, turning report lengths into
 * device pixels with toPixels at the given dpi. Painter state is saved and restored around the
 * page. Within the page, the font and the text pen are set only when an item needs a different
 * one. Unwrapped text is first offered to a TextGlyphs, which a caller may share across pages;
 * otherwise QPainter::drawText lays it out.
 */
#include "platform/reports/PagePainter.h"

#include <QPaintDevice>
#include <optional>

#include "platform/reports/Fonts.h"
#include "platform/reports/TextGlyphs.h"

namespace rpt {
namespace {

QString pageVariableText(const DrawItem& d, int index, int count) {
    switch (d.variable) {
        case SystemVariable::PageNumber:
            // index is 0-based, so the first page prints 1.
            return QString::number(index + 1);
        case SystemVariable::PageCount:
            return QString::number(count);
        case SystemVariable::PageNofM:
            return QStringLiteral("Página %1 de %2").arg(index + 1).arg(count);
        default:
            return {};
    }
}

bool sameFont(const FontSpec& a, const FontSpec& b) {
    return a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline && a.family == b.family;
}

}  // namespace

void paintPage(const Document& doc, int index, QPainter& painter, double dpi, TextGlyphs* glyphs) {
    if (index < 0 || index >= doc.pageCount()) return;
    TextGlyphs pageGlyphs;
    TextGlyphs& figures = glyphs ? *glyphs : pageGlyphs;
    auto px = [dpi](Length v) { return toPixels(v, dpi); };
    // Point sizes are scaled by the painter's own idea of its resolution, so text is drawn at
    // `dpi` whatever the device reports.
    const double deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
    // save and restore leave the caller's pen, brush, font and hints as they were once the page is
    // done.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const FontSpec* current = nullptr;  // the painter's font: set again only when it changes
    std::optional<QColor> textPen;      // the pen set for text, until a line or box sets its own
    for (const DrawItem& d : doc.pages[size_t(index)].items) {
        const QRectF box(px(d.x), px(d.y), px(d.width), px(d.height));
        // Weights are in points: 1 pt at 300 dpi is 300 / 72, about 4.17 pixels.
        const double penWidth = d.weight / 72.0 * dpi;
        switch (d.kind) {
            case DrawItem::Kind::Line:
                textPen.reset();
                painter.setPen(QPen(d.color, penWidth, Qt::SolidLine, Qt::FlatCap));
                // The line runs from the box's top-left corner to its bottom-right, so a box of
                // zero height gives a horizontal line.
                painter.drawLine(box.topLeft(), box.bottomRight());
                break;
            case DrawItem::Kind::Rect:
                textPen.reset();
                painter.setPen(d.outline ? QPen(d.color, penWidth) : QPen(Qt::NoPen));
                painter.setBrush(d.fill.isValid() ? QBrush(d.fill) : QBrush(Qt::NoBrush));
                painter.drawRect(box);
                // Cleared so that no later item inherits the fill.
                painter.setBrush(Qt::NoBrush);
                break;
            case DrawItem::Kind::Image: {
                QRectF target = box;
                // Pictures are sized at 96 pixels per inch, so 192 pixels wide at 300 dpi is 600
                // device pixels. Without stretch the picture keeps that size at the box's corner;
                // with stretch and keepAspect it fits inside the box; with stretch alone it fills
                // the box.
                const QSizeF natural(d.image.width() / 96.0 * dpi, d.image.height() / 96.0 * dpi);
                if (!d.stretch) {
                    target.setSize(natural);
                } else if (d.keepAspect) {
                    target.setSize(natural.scaled(box.size(), Qt::KeepAspectRatio));
                }
                if (d.center) target.moveCenter(box.center());
                painter.drawImage(target, d.image);
                break;
            }
            case DrawItem::Kind::Text: {
                // current points into the document's own items, which outlive the loop. Fonts are
                // compared by value, so equal specs in different items reuse the painter's font.
                if (!current || !sameFont(*current, d.font)) {
                    QFont font = toQFont(d.font);
                    // The painter turns points into pixels at deviceDpi, so the size is rescaled
                    // to land at dpi: 10 pt at dpi 300 on a 96 dpi device is set as 31.25 pt and
                    // drawn about 41.7 pixels high.
                    font.setPointSizeF(d.font.size * dpi / deviceDpi);
                    painter.setFont(font);
                    figures.setFont(painter.font());
                    current = &d.font;
                }
                const QString caption =
                    d.pageVariable ? pageVariableText(d, index, doc.pageCount()) : d.text;
                // Line and Rect reset textPen, so the pen is set again for the next text even when
                // its colour is unchanged.
                if (textPen != d.color) {
                    painter.setPen(d.color);
                    textPen = d.color;
                }
                if (!d.wrap && figures.draw(painter, box, d.align, caption)) break;
                // The fallback keeps only the horizontal alignment and draws from the box's top;
                // unwrapped text may run outside the box rather than be cut.
                const int flags = int(d.align & Qt::AlignHorizontal_Mask) | Qt::AlignTop |
                                  (d.wrap ? Qt::TextWordWrap : Qt::TextDontClip);
                painter.drawText(box, flags, caption);
                break;
            }
        }
    }
    painter.restore();
}

}  // namespace rpt

/*
 * Draws the magnifying glass on a 16-unit grid scaled to the pixmap's size. It packs 16 and 32
 * pixel pixmaps, coloured for the normal state and grey for disabled, into one icon.
 */
#include "framework/LookupGlyph.h"

#include <QPainter>
#include <QPixmap>

namespace {

QPixmap drawGlyph(int size, bool enabled) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Example: at 32 pixels a unit is 2, so the lens centre sits at 13,13 with a radius of 9.2.
    const double unit = size / 16.0;
    const QColor rim = enabled ? QColor(0x20, 0x30, 0x70) : QColor(0x90, 0x90, 0x90);
    const QColor glass = enabled ? QColor(0xbf, 0xdf, 0xff) : QColor(0xe0, 0xe0, 0xe0);
    // The handle first, so that the lens rim covers its end.
    p.setPen(
        QPen(enabled ? QColor(0x80, 0x50, 0x20) : rim, 2.6 * unit, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5 * unit, 9.5 * unit), QPointF(14 * unit, 14 * unit));
    p.setPen(QPen(rim, 1.4 * unit));
    p.setBrush(glass);
    p.drawEllipse(QPointF(6.5 * unit, 6.5 * unit), 4.6 * unit, 4.6 * unit);
    p.setPen(QPen(Qt::white, 1.0 * unit, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree: the highlight is a 70 degree arc from 100 degrees, on
    // the upper left of the lens.
    p.drawArc(QRectF(3.6 * unit, 3.6 * unit, 5.8 * unit, 5.8 * unit), 100 * 16, 70 * 16);
    return pixmap;
}

}  // namespace

QIcon lookupGlyph() {
    QIcon icon;
    for (int size : {16, 32}) {
        icon.addPixmap(drawGlyph(size, true), QIcon::Normal);
        icon.addPixmap(drawGlyph(size, false), QIcon::Disabled);
    }
    return icon;
}

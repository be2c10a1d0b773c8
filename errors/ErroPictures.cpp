/*
 * Draws the error window's two pictures with QPainter onto new pixmaps. Each pixmap is filled
 * first, white or transparent, and then painted with antialiasing. The background's 479 x 208
 * matches the fixed size that TF_Erro gives itself, so it covers the whole dialog.
 */
#include "errors/ErroPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

QPixmap erroBackgroundPicture() {
    QPixmap pixmap(479, 208);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient runs horizontally across the band's 140 pixels, from dark blue at the left edge
    // to light blue at its right.
    QLinearGradient band(0, 0, 140, 0);
    band.setColorAt(0, QColor(24, 60, 130));
    band.setColorAt(1, QColor(120, 160, 215));
    p.fillRect(QRect(0, 0, 140, 208), band);
    QPainterPath curve;  // the band ends in a soft curve towards the message
    curve.moveTo(140, 0);
    curve.cubicTo(150, 70, 130, 140, 145, 208);
    curve.lineTo(479, 208);
    curve.lineTo(479, 0);
    curve.closeSubpath();
    // Filling this path white from the curve rightwards trims the band wherever the curve bends
    // left of x = 140.
    p.fillPath(curve, Qt::white);
    p.setPen(QPen(QColor(24, 60, 130), 1));
    p.setBrush(Qt::NoBrush);
    // Half-pixel offsets centre the 1-pixel pen on whole pixels, so the frame and the line stay
    // sharp; 0.5 + 478 puts the right edge in the last column.
    p.drawRect(QRectF(0.5, 0.5, 478, 207));
    p.drawLine(QPointF(159, 164.5), QPointF(464, 164.5));  // above the OK button
    return pixmap;
}

QPixmap erroSymbolPicture() {
    QPixmap pixmap(53, 57);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    // The apex sits at the horizontal centre (26.5 of 53) and the base at y = 50, which leaves
    // room for the 2-pixel pen.
    triangle.moveTo(26.5, 4);
    triangle.lineTo(50, 50);
    triangle.lineTo(3, 50);
    triangle.closeSubpath();
    p.setPen(QPen(QColor(150, 100, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 205, 40));
    p.drawPath(triangle);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The exclamation mark is a 5 x 20 bar from y 18 to 38 and a 6-pixel dot from 41 to 47, both
    // centred on x 26.5 like the apex.
    p.drawRoundedRect(QRectF(24, 18, 5, 20), 2, 2);
    p.drawEllipse(QRectF(23.5, 41, 6, 6));
    return pixmap;
}

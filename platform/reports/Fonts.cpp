#include "platform/reports/Fonts.h"

#include <QFontMetricsF>
#include <QImage>

namespace rpt {
namespace {

constexpr double kMeasureDpi = 1200;

void substituteArial() {
    // Arial is drawn with its metric twin where Arial itself is missing.
    static const bool done = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)done;
}

}  // namespace

QFont toQFont(const FontSpec& style) {
    substituteArial();
    QFont font(style.family);
    font.setPointSizeF(style.size);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

Length wrappedTextHeight(const FontSpec& style, const QString& text, Length width) {
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        const int dpm = qRound(kMeasureDpi / 0.0254);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    const QFontMetricsF metrics(toQFont(style), &device);
    const QRectF box(0, 0, toPixels(width, kMeasureDpi), 1e9);
    const double px = text.isEmpty() ? metrics.height()
                                     : metrics.boundingRect(box, Qt::TextWordWrap, text).height();
    return Length(std::ceil(px / kMeasureDpi * 25400.0));
}

}  // namespace rpt

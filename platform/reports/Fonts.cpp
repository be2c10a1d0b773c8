/*
 * Builds Qt fonts from layout fonts and measures wrapped text on an off-screen 1200-dpi image, so
 * layout heights do not depend on any screen. It also estimates the width of figure text from
 * fixed per-character advances, and it lowers a figure's size in quarter points until the figure
 * fits its box.
 */
#include "platform/reports/Fonts.h"

#include <QFontMetricsF>
#include <QImage>
#include <cmath>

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
        // 1200 / 0.0254 rounds to 47244 dots per metre.
        const int dpm = qRound(kMeasureDpi / 0.0254);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    const QFontMetricsF metrics(toQFont(style), &device);
    // The box is made very tall, so wrapping is limited by the width alone.
    const QRectF box(0, 0, toPixels(width, kMeasureDpi), 1e9);
    // Empty text still takes one line's height.
    const double px = text.isEmpty() ? metrics.height()
                                     : metrics.boundingRect(box, Qt::TextWordWrap, text).height();
    // Pixels at 1200 dpi become thousandths of a millimetre and are rounded up. For example, 1200
    // px is one inch, which gives 25400.
    return Length(std::ceil(px / kMeasureDpi * 25400.0));
}

// Empty text gives 0. Any character outside the listed ones ends the sum with no result.
std::optional<double> figureWidthEms(const QString& text) {
    double ems = 0;
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 128)
            ems += 0.556;
        else if (c == u'.' || c == u',' || c == u' ')
            ems += 0.278;
        else if (c == u'-' || c == u'(' || c == u')')
            ems += 0.333;
        else if (c == u'+')
            ems += 0.584;
        else if (c == u'%')
            ems += 0.889;
        else
            return std::nullopt;
    }
    return ems;
}

double figureFontSize(const FontSpec& style, const QString& text, Length width) {
    // A non-zero result of compare means the family differs, so the size is left unchanged.
    if (style.family.compare(QLatin1String("Arial"), Qt::CaseInsensitive)) return style.size;
    const std::optional<double> ems = figureWidthEms(text);
    // A zero width (empty text) would divide by zero below.
    if (!ems || *ems == 0) return style.size;
    constexpr double kMmPerPoint = 25.4 / 72;
    const double fits = toMm(width) / (*ems * kMmPerPoint);
    // Example: "12.5" gives 3×0.556 + 0.278 = 1.946 ems. In a 10 mm box, fits = 10 / (1.946 ×
    // 0.3528) ≈ 14.57. A 10-point style stays at 10, while a 16-point style drops to
    // floor(58.27)/4 = 14.5.
    return fits >= style.size ? style.size : std::floor(fits * 4) / 4;
}

}  // namespace rpt

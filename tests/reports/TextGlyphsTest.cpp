// Texts drawn from the glyph tables land exactly where QPainter::drawText puts them, in PDF
// (read back by poppler) and on raster pages, and texts the tables cannot place are refused.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/reports/Fonts.h"
#include "platform/reports/TextGlyphs.h"

using namespace rpt;

namespace {

// Tables: the glyph tables must take the text; DrawText: they must refuse it; Either: the font
// decides, so both outcomes pass.
enum class Way { Tables, DrawText, Either };

struct Sample {
    QString text;
    Way way;  // how it must be drawn; Either where the font decides (ligatures)
};

const std::vector<Sample>& samples() {
    // Numbers, dates, accented words and kerned pairs must go through the tables; a leading or
    // trailing space, a line break, a character such as Ω and the empty string must be refused.
    static const std::vector<Sample> all{
        {QStringLiteral("0"), Way::Tables},
        {QStringLiteral("11"), Way::Tables},
        {QStringLiteral("1.111,11"), Way::Tables},
        {QStringLiteral("-1.023,77"), Way::Tables},
        {QStringLiteral("(12,5%)"), Way::Tables},
        {QStringLiteral("15/03/2024 10:30"), Way::Tables},
        {QStringLiteral("Grupo de produtos 11"), Way::Tables},
        {QStringLiteral("Grãos e Cereais - Açúcar"), Way::Tables},
        {QStringLiteral("AVATAR Yo, Tw WA 7/1"), Way::Tables},  // pairs that fonts kern
        {QStringLiteral("Página 1 de 50"), Way::Tables},
        {QStringLiteral("Classificação fiscal"), Way::Either},
        {QStringLiteral("7 "), Way::DrawText},
        {QStringLiteral(" 7"), Way::DrawText},
        {QStringLiteral("1\n2"), Way::DrawText},
        {QStringLiteral("Ω 7"), Way::DrawText},
        {QString(), Way::DrawText},
    };
    return all;
}

struct Font {
    FontSpec style;
    bool tables;  // whether the tables may draw in it; lines drawn with the text stay with drawText
};

const std::vector<Font>& fonts() {
    // Built once by an immediately invoked lambda; the underlined font is marked false, so in it
    // every sample must fall back to drawText.
    static const std::vector<Font> all = [] {
        FontSpec regular;
        regular.size = 7;
        FontSpec bold;
        bold.size = 8;
        bold.bold = true;
        FontSpec italic;
        italic.size = 10.5;
        italic.italic = true;
        FontSpec underlined;
        underlined.size = 9;
        underlined.underline = true;
        return std::vector<Font>{
            {regular, true}, {bold, true}, {italic, true}, {underlined, false}};
    }();
    return all;
}

// Every sample in every font and alignment, in boxes at uneven positions; through the tables
// where they take the text, or always through drawText. Returns the samples the tables took.
int paintSamples(QPainter& painter, double dpi, bool useTables) {
    TextGlyphs glyphs;
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    int taken = 0;
    double y = 0.37;
    for (const auto& [style, tables] : fonts()) {
        QFont font = toQFont(style);
        // Scales the point size by dpi over the device's logical dpi so a 7 pt font has the same
        // physical size on the 1200 dpi PDF writer and on the 150 dpi image.
        font.setPointSizeF(style.size * dpi / painter.device()->logicalDpiY());
        painter.setFont(font);
        // The tables take the painter's resolved font, so they measure the font that drawText
        // would use.
        glyphs.setFont(painter.font());
        for (const Sample& s : samples()) {
            for (int a = 0; a < 3; ++a) {
                // Millimetres become device units as mm / 25.4 * dpi: at 150 dpi the first box
                // starts at 3.31 mm, about 19.55 px, and the three columns start at 3.31, 65.01
                // and 126.71 mm, all 47.93 mm wide and 4 mm tall.
                const QRectF box((3.31 + a * 61.7) / 25.4 * dpi, y / 25.4 * dpi, 47.93 / 25.4 * dpi,
                                 4 / 25.4 * dpi);
                // A true return means the tables drew the text themselves; that is allowed only
                // for a table font and a sample not marked DrawText.
                if (useTables && glyphs.draw(painter, box, aligns[a], s.text)) {
                    ++taken;
                    EXPECT_TRUE(tables && s.way != Way::DrawText) << s.text.toStdString();
                    continue;
                }
                // Reaching here means drawText paints it; in the tables run, a refused Tables
                // sample in a table font fails the test.
                EXPECT_FALSE(useTables && tables && s.way == Way::Tables) << s.text.toStdString();
                painter.drawText(box, int(aligns[a]) | Qt::AlignTop | Qt::TextDontClip, s.text);
            }
            // Rows advance 4.07 mm per sample across all four fonts: 64 rows, the last starting at
            // 0.37 + 63 × 4.07 = 256.78 mm.
            y += 4.07;
        }
    }
    return taken;
}

// Renders at 150 dpi; -singlefile writes only the first page to prefix.png. The exit status is not
// checked, so a failure shows up as a null image.
QImage renderPdf(const QString& path) {
    const QString prefix = path + QStringLiteral("-page");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), path, prefix});
    p.waitForFinished();
    return QImage(prefix + QStringLiteral(".png"));
}

TEST(TextGlyphsTest, TextsInPdfAreWhereDrawTextPutsThem) {
    QTemporaryDir dir;
    QImage pages[2];
    for (int useTables = 0; useTables < 2; ++useTables) {
        const QString path = dir.filePath(QStringLiteral("t%1.pdf").arg(useTables));
        {
            QPdfWriter writer(path);
            writer.setResolution(1200);
            QPainter painter(&writer);
            const int taken = paintSamples(painter, 1200, useTables);
            if (useTables) {
                // Ten Tables samples × three table fonts × three alignments = 90; Either samples
                // may add up to 9 more.
                EXPECT_GE(taken, 10 * 3 * 3);
            }
        }
        pages[useTables] = renderPdf(path);
        ASSERT_FALSE(pages[useTables].isNull());
    }
    // Identical pixels in both renderings show that the tables place every glyph exactly where
    // drawText does.
    EXPECT_TRUE(pages[0] == pages[1]);
    QProcess text;
    // The text layer of the tables version must still be extractable, accents and separators
    // included.
    text.start(QStringLiteral("pdftotext"),
               {dir.filePath(QStringLiteral("t1.pdf")), QStringLiteral("-")});
    text.waitForFinished();
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("-1.023,77"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("15/03/2024 10:30"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Grãos e Cereais - Açúcar")))
        << printed.toStdString();
}

TEST(TextGlyphsTest, TextsOnRasterPagesAreWhereDrawTextPutsThem) {
    QImage pages[2];
    for (int useTables = 0; useTables < 2; ++useTables) {
        QImage& image = pages[useTables];
        // With 150 dpi stored as dots per metre the image's logical dpi is 150, so the font scale
        // in paintSamples is 1.
        image = QImage(1300, 1600, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(150 / 0.0254));
        image.setDotsPerMeterY(qRound(150 / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        // Antialiasing is on in both runs, so the comparison covers fractional glyph edges too.
        painter.setRenderHint(QPainter::Antialiasing, true);
        paintSamples(painter, 150, useTables);
    }
    EXPECT_TRUE(pages[0] == pages[1]);
}

}  // namespace

#include "platform/reports/TextGlyphs.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <array>

namespace rpt {
namespace {

// The characters of figures: all of the Unicode script Common, so a figure is shaped as one
// piece and its pairs are shaped as they are inside it.
constexpr char16_t kAlphabet[] = u"0123456789.,-+()%/: ";
constexpr int kLetters = int(std::size(kAlphabet)) - 1;

int letter(QChar c) {
    static const std::array<signed char, 128> index = [] {
        std::array<signed char, 128> t{};
        t.fill(-1);
        for (int i = 0; i < kLetters; ++i) t[size_t(kAlphabet[i])] = static_cast<signed char>(i);
        return t;
    }();
    return c.unicode() < 128 ? index[c.unicode()] : -1;
}

// A device position as the text engine fixes it: 1/64 of a pixel, cut towards zero.
qreal toFixedGrid(qreal v) {
    return int(v * qreal(64)) / qreal(64);
}

// Lays a text out as drawText does with a text that does not wrap: one line, unbounded.
struct Shaped {
    QList<QGlyphRun> runs;
    qreal advance = 0;
};

Shaped shape(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setAlignment(Qt::AlignLeft);
    option.setTextDirection(Qt::LayoutDirectionAuto);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);  // keeps the shaped glyphs for glyphRuns after endLayout
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    return {line.glyphRuns(), line.horizontalAdvance()};
}

}  // namespace

struct TextGlyphs::FontTable {
    enum State : signed char { Unknown, Known, Unusable };
    struct Glyph {
        State state = Unknown;
        quint32 index = 0;
        qreal offset = 0;   // of the glyph from the pen position
        qreal advance = 0;  // of the pen, with nothing after it
    };
    struct Pair {
        State state = Unknown;
        qreal advance = 0;  // of the pen over the first, with the second after it
    };

    QFont font;
    bool decorated = false;
    bool hasRaw = false;
    QRawFont raw;
    qreal baseline = 0;  // glyph y from the line's top
    std::array<Glyph, kLetters> glyphs{};
    std::array<Pair, kLetters * kLetters> pairs{};

    const Glyph& glyph(int c);
    const Pair& pair(int a, int b);
};

const TextGlyphs::FontTable::Glyph& TextGlyphs::FontTable::glyph(int c) {
    Glyph& g = glyphs[size_t(c)];
    if (g.state != Unknown) return g;
    g.state = Unusable;
    const Shaped s = shape(font, QString(QChar(kAlphabet[c])));
    if (s.runs.size() != 1 || s.runs[0].glyphIndexes().size() != 1) return g;
    const QGlyphRun& run = s.runs[0];
    const QPointF at = run.positions()[0];
    if (!hasRaw) {
        raw = run.rawFont();
        baseline = at.y();
        hasRaw = true;
    }
    if (run.rawFont() != raw || at.y() != baseline) return g;
    g = {Known, run.glyphIndexes()[0], at.x(), s.advance};
    return g;
}

const TextGlyphs::FontTable::Pair& TextGlyphs::FontTable::pair(int a, int b) {
    Pair& p = pairs[size_t(a * kLetters + b)];
    if (p.state != Unknown) return p;
    p.state = Unusable;
    const Glyph& first = glyph(a);
    const Glyph& second = glyph(b);
    if (first.state != Known || second.state != Known) return p;
    const QChar two[] = {QChar(kAlphabet[a]), QChar(kAlphabet[b])};
    const Shaped s = shape(font, QString(two, 2));
    if (s.runs.size() != 1 || s.runs[0].rawFont() != raw) return p;
    const QGlyphRun& run = s.runs[0];
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> at = run.positions();
    // Kerning may move the second glyph; anything else (a ligature, a substitution, a vertical
    // move) makes the pair one the tables do not reproduce.
    if (indexes.size() != 2 || indexes[0] != first.index || indexes[1] != second.index ||
        at[0] != QPointF(first.offset, baseline) || at[1].y() != baseline)
        return p;
    p = {Known, at[1].x() - second.offset};
    return p;
}

TextGlyphs::TextGlyphs() = default;
TextGlyphs::~TextGlyphs() = default;

void TextGlyphs::setFont(const QFont& font) {
    for (const auto& f : fonts_) {
        if (f->font == font) {
            current_ = f.get();
            return;
        }
    }
    auto f = std::make_unique<FontTable>();
    f->font = font;
    f->decorated = font.underline() || font.overline() || font.strikeOut();
    current_ = fonts_.emplace_back(std::move(f)).get();
}

bool TextGlyphs::draw(QPainter& painter, const QRectF& box, Qt::Alignment align,
                      const QString& text) {
    if (!current_ || current_->decorated || text.isEmpty() ||
        painter.layoutDirection() == Qt::RightToLeft)
        return false;
    // Spaces at the ends change what drawText counts as the text's width.
    if (text.front() == QLatin1Char(' ') || text.back() == QLatin1Char(' ')) return false;
    FontTable& table = *current_;
    glyphs_.resize(text.size());
    positions_.resize(text.size());
    qreal pen = 0;
    int previous = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int c = letter(text[i]);
        if (c < 0) return false;
        if (previous >= 0) {
            const FontTable::Pair& p = table.pair(previous, c);
            if (p.state != FontTable::Known) return false;
            pen += p.advance;
        }
        const FontTable::Glyph& g = table.glyph(c);
        if (g.state != FontTable::Known) return false;
        glyphs_[i] = g.index;
        positions_[i] = QPointF(pen + g.offset, table.baseline);
        previous = c;
    }
    const qreal advance = pen + table.glyph(previous).advance;
    qreal xoff = 0;
    if (align & Qt::AlignRight)
        xoff = box.width() - advance;
    else if (align & Qt::AlignHCenter)
        xoff = (box.width() - advance) / 2;
    const QPointF origin(toFixedGrid(box.x() + xoff), toFixedGrid(box.y()));
    for (QPointF& p : positions_) p += origin;
    QGlyphRun run;
    run.setRawFont(table.raw);
    run.setGlyphIndexes(glyphs_);
    run.setPositions(positions_);
    painter.drawGlyphRun(QPointF(0, 0), run);
    return true;
}

}  // namespace rpt

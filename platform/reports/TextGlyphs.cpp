#include "platform/reports/TextGlyphs.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <array>
#include <limits>

namespace rpt {
namespace {

// The characters of figures, all of the Unicode script Common: a text of them alone is shaped
// as Common, and so are its pairs when laid out alone.
constexpr char16_t kFigureCharacters[] = u"0123456789.,-+()%/: ";
constexpr int kFigureLetters = int(std::size(kFigureCharacters)) - 1;

// The characters of words: those of figures and the Latin letters of Latin-1. A text with one
// Latin letter is shaped as Latin as a whole, Common characters included, so its pairs are
// laid out as Latin text too.
const QString& wordCharacters() {
    static const QString all = [] {
        QString s = QString::fromUtf16(kFigureCharacters);
        for (char16_t c = u'A'; c <= u'Z'; ++c) s += QChar(c);
        for (char16_t c = u'a'; c <= u'z'; ++c) s += QChar(c);
        for (char16_t c = 0xC0; c <= 0xFF; ++c)
            if (c != 0xD7 && c != 0xF7) s += QChar(c);
        return s;
    }();
    return all;
}

// Positions of Latin-1 characters among the characters of words, -1 for the others.
int wordLetter(QChar c) {
    static const std::array<short, 256> index = [] {
        std::array<short, 256> t{};
        t.fill(-1);
        const QString& all = wordCharacters();
        for (int i = 0; i < all.size(); ++i) t[all[i].unicode()] = short(i);
        return t;
    }();
    return c.unicode() < 256 ? index[c.unicode()] : -1;
}

bool isFigureLetter(int wordLetter) {
    return wordLetter >= 0 && wordLetter < kFigureLetters;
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

enum class State : signed char { Unknown, Known, Unusable };

struct Glyph {
    State state = State::Unknown;
    quint32 index = 0;
    qreal offset = 0;   // of the glyph from the pen position
    qreal advance = 0;  // of the pen, with nothing after it
};

// The pen's advance over the first of a pair with the second after it, in 1/64 of a pixel as
// the text engine keeps it (4 bytes, as a font's pairs number some 18,000).
struct Pair {
    static constexpr qint32 kUnknown = std::numeric_limits<qint32>::min();
    static constexpr qint32 kUnusable = kUnknown + 1;
    qint32 advance64 = kUnknown;
    State state() const {
        return advance64 == kUnknown    ? State::Unknown
               : advance64 == kUnusable ? State::Unusable
                                        : State::Known;
    }
    qreal advance() const { return advance64 / qreal(64); }
};

}  // namespace

// One font's glyphs of the characters of words (figures' first) and their pairs, each laid
// out the first time a text needs it.
struct TextGlyphs::FontTable {
    QFont font;
    bool decorated = false;  // or otherwise drawn by drawText alone
    bool hasRaw = false;
    QRawFont raw;
    qreal baseline = 0;  // glyph y from the line's top
    std::vector<Glyph> glyphs;
    std::vector<Pair> figurePairs;  // shaped as Common text
    std::vector<Pair> wordPairs;    // shaped as Latin text

    const Glyph& glyph(int c);
    const Pair& pair(int a, int b, bool inWord);
};

const Glyph& TextGlyphs::FontTable::glyph(int c) {
    if (glyphs.empty()) glyphs.resize(size_t(wordCharacters().size()));
    Glyph& g = glyphs[size_t(c)];
    if (g.state != State::Unknown) return g;
    g.state = State::Unusable;
    const Shaped s = shape(font, QString(wordCharacters()[c]));
    if (s.runs.size() != 1 || s.runs[0].glyphIndexes().size() != 1) return g;
    const QGlyphRun& run = s.runs[0];
    const QPointF at = run.positions()[0];
    if (!hasRaw) {
        raw = run.rawFont();
        baseline = at.y();
        hasRaw = true;
    }
    if (run.rawFont() != raw || at.y() != baseline) return g;
    g = {State::Known, run.glyphIndexes()[0], at.x(), s.advance};
    return g;
}

const Pair& TextGlyphs::FontTable::pair(int a, int b, bool inWord) {
    std::vector<Pair>& table = inWord ? wordPairs : figurePairs;
    const size_t count = size_t(wordCharacters().size());
    if (table.empty()) table.resize(count * count);
    Pair& p = table[size_t(a) * count + size_t(b)];
    if (p.state() != State::Unknown) return p;
    p.advance64 = Pair::kUnusable;
    const Glyph& first = glyph(a);
    const Glyph& second = glyph(b);
    if (first.state != State::Known || second.state != State::Known) return p;
    // Two Common characters of a word are laid out after a letter, which makes them Latin.
    const bool prefixed = inWord && isFigureLetter(a) && isFigureLetter(b);
    QString text = prefixed ? QStringLiteral("n") : QString();
    text += wordCharacters()[a];
    text += wordCharacters()[b];
    const Shaped s = shape(font, text);
    if (s.runs.size() != 1 || s.runs[0].rawFont() != raw) return p;
    const QList<quint32> indexes = s.runs[0].glyphIndexes();
    const QList<QPointF> at = s.runs[0].positions();
    const qsizetype i = prefixed ? 1 : 0;
    // Kerning may move the second glyph; anything else (a ligature, a substitution, a vertical
    // move, the first glyph moved) makes the pair one the tables do not reproduce.
    if (indexes.size() != i + 2 || indexes[i] != first.index || indexes[i + 1] != second.index ||
        at[i].y() != baseline || at[i + 1].y() != baseline ||
        (!prefixed && at[0].x() != first.offset))
        return p;
    // Positions are whole 1/64 pixels, so the advance is one exactly.
    const qreal advance = (at[i + 1].x() - second.offset) - (at[i].x() - first.offset);
    p.advance64 = qint32(advance * 64);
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
    // Lines drawn with the text, and spacing or case that the font adds to it, stay with drawText.
    f->decorated = font.underline() || font.overline() || font.strikeOut() ||
                   font.letterSpacing() != 0 || font.wordSpacing() != 0 ||
                   font.capitalization() != QFont::MixedCase ||
                   (font.stretch() != QFont::AnyStretch && font.stretch() != QFont::Unstretched);
    current_ = fonts_.emplace_back(std::move(f)).get();
}

bool TextGlyphs::draw(QPainter& painter, const QRectF& box, Qt::Alignment align,
                      const QString& text) {
    if (!current_ || current_->decorated || text.isEmpty() || (align & Qt::AlignJustify) ||
        painter.layoutDirection() == Qt::RightToLeft)
        return false;
    // Spaces at the ends change what drawText counts as the text's width.
    if (text.front() == QLatin1Char(' ') || text.back() == QLatin1Char(' ')) return false;
    bool inWord = false;
    for (QChar c : text) {
        const int letter = wordLetter(c);
        if (letter < 0) return false;
        inWord = inWord || !isFigureLetter(letter);
    }
    FontTable& table = *current_;
    glyphs_.resize(text.size());
    positions_.resize(text.size());
    qreal pen = 0;
    int previous = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int c = wordLetter(text[i]);
        if (previous >= 0) {
            const Pair& p = table.pair(previous, c, inWord);
            if (p.state() != State::Known) return false;
            pen += p.advance();
        }
        const Glyph& g = table.glyph(c);
        if (g.state != State::Known) return false;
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

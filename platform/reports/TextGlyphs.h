#pragma once
// Figures and words drawn without laying each one out. A report page is mostly figures and
// names, nearly every one a different text, and laying out (shaping) each of them was most of
// the cost of drawing it. They are made of few characters (digits, separators, signs, Latin
// letters), so each font keeps the glyph and advance of every such character and of every
// pair of them, each found once by laying it out as QPainter::drawText would; a text is then
// put together from the tables and drawn as a glyph run at exactly the positions drawText
// gives its glyphs. Any other text, or one the tables cannot place with certainty (a ligature,
// a glyph from another font), is left to drawText.

#include <QFont>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <memory>
#include <vector>

namespace rpt {

class TextGlyphs {
public:
    TextGlyphs();
    ~TextGlyphs();
    TextGlyphs(const TextGlyphs&) = delete;
    TextGlyphs& operator=(const TextGlyphs&) = delete;

    // The painter's font for the texts that follow, as the painter holds it after setFont.
    void setFont(const QFont& font);
    // Draws text in the painter's pen as drawText(box, align | Qt::AlignTop | Qt::TextDontClip,
    // text) would; false, with nothing drawn, when the text is not one the tables can place.
    bool draw(QPainter& painter, const QRectF& box, Qt::Alignment align, const QString& text);

private:
    struct FontTable;
    std::vector<std::unique_ptr<FontTable>> fonts_;
    FontTable* current_ = nullptr;
    QList<quint32> glyphs_;  // reused from text to text
    QList<QPointF> positions_;
};

}  // namespace rpt

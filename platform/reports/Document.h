#pragma once
// The generated pages: what each page draws and where, in thousandths of a millimetre from the
// paper's top-left corner. Generation fills it once; every device paints from it.

#include <QColor>
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

#include "platform/reports/Layout.h"

namespace rpt {

struct DrawItem {
    enum class Kind { Text, Line, Rect, Image };
    Kind kind = Kind::Text;
    Length x = 0, y = 0, width = 0, height = 0;
    // Text
    QString text;
    FontSpec font;
    Qt::Alignment align = Qt::AlignLeft;
    bool wrap = false;
    bool pageVariable = false;  // text is resolved when painting: page number or count
    SystemVariable variable = SystemVariable::PageNumber;
    // Line (from x,y to x+width,y+height, one of them zero) and Rect outline
    double weight = 0.75;  // points
    QColor color = Qt::black;
    // Rect
    QColor fill;  // invalid: no fill
    bool outline = true;
    // Image
    QImage image;
    bool stretch = true, center = true, keepAspect = false;
};

struct Page {
    std::vector<DrawItem> items;
};

struct Document {
    QString name;
    QString title;  // what a reader shows as the document's title
    PageSetup page;
    std::vector<Page> pages;
    int pageCount() const { return int(pages.size()); }
};

using DocumentPtr = std::shared_ptr<const Document>;

}  // namespace rpt

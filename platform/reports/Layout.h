#pragma once
// The report definition as the layout file describes it: page, pipelines, bands, groups,
// regions, sub-reports and their elements. Positions are relative to the container (band or
// region), in thousandths of a millimetre. Print-time handlers may change the mutable parts
// (visibility, captions, pictures, tags) through Report.

#include <QColor>
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

#include "platform/reports/Units.h"

namespace rpt {

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
};

// Anything a handler can find by name.
struct Component {
    QString name;
    bool visible = true;
    int tag = 0;
    virtual ~Component() = default;
};

enum class ElementKind { Label, DbText, Memo, Sum, SystemVariable, Image, Line, Shape };
enum class SystemVariable { PrintDateTime, PageNumber, PageCount, PageNofM };
enum class LinePosition { Top, Bottom, Left, Right };

struct Element : Component {
    ElementKind kind = ElementKind::Label;
    Length left = 0, top = 0, width = 0, height = 0;
    FontSpec font;
    Qt::Alignment align = Qt::AlignLeft;
    QString text;      // label caption; memo text when it has no field
    QString pipeline;  // data-bound kinds
    QString field;
    QString mask;
    QString resetGroup;    // sum: the group whose start sets it back to zero
    bool stretch = false;  // memo: grow with the text
    SystemVariable variable = SystemVariable::PrintDateTime;
    QImage picture;
    bool stretchPicture = true;
    bool centerPicture = true;
    bool keepAspect = false;
    LinePosition linePosition = LinePosition::Top;
    double weight = 0.75;         // line and outline width in points
    QColor penColor = Qt::black;  // line and outline
    QColor fill;                  // shape: invalid means no fill
    bool outline = true;          // shape
};

struct Band;
struct SubReport;
struct Region;

// One entry of a band or region: exactly one of the pointers is set.
struct Item {
    std::unique_ptr<Element> element;
    std::unique_ptr<Region> region;
    std::unique_ptr<SubReport> subReport;
    Component& component() const;
};

struct Region : Component {
    Length left = 0, top = 0, width = 0, height = 0;
    bool keepTogether = false;
    QString onPrint;  // handler name, fired before its content is laid out
    std::vector<Item> items;
};

struct Band : Component {
    Length height = 0;
    bool keepTogether = false;
    QString afterPrint;  // handler name
    std::vector<Item> items;
};

struct Group : Component {
    QString breakField;  // of the main pipeline; empty: the group never breaks
    bool reprintHeader = true;
    bool keepTogether = false;  // the header does not stay alone at a page's foot
    std::unique_ptr<Band> header;
    std::unique_ptr<Band> footer;
};

struct SubReport : Component {
    Length left = 0, top = 0, width = 0, height = 0;
    QString pipeline;
    std::unique_ptr<Band> title;
    std::unique_ptr<Band> detail;
    std::unique_ptr<Band> summary;
};

struct PageSetup {
    Length width = fromMm(215.9), height = fromMm(279.4);  // paper as oriented
    Length marginTop = fromMm(6.35), marginBottom = fromMm(6.35);
    Length marginLeft = fromMm(6.35), marginRight = fromMm(6.35);
    bool landscape = false;
    Length bodyWidth() const { return width - marginLeft - marginRight; }
    Length bodyHeight() const { return height - marginTop - marginBottom; }
};

struct PipelineDef {
    QString name;
    QString userName;
};

struct Layout {
    QString name;
    QString printJobName;     // the name printers show; the layout's name when empty
    QString documentTitle;    // the title a PDF carries; the layout's name when empty
    QString printToFileName;  // proposed when printing to a file; may start "($MyDocuments)"
    PageSetup page;
    std::vector<PipelineDef> pipelines;
    QString mainPipeline;
    QString beforePrint;  // handler name
    std::unique_ptr<Band> title, pageHeader, detail, summary, pageFooter;
    std::vector<std::unique_ptr<Group>> groups;  // outermost first

    // The name printers show.
    QString jobName() const { return printJobName.isEmpty() ? name : printJobName; }
};

inline Component& Item::component() const {
    if (element) return *element;
    if (region) return *region;
    return *subReport;
}

}  // namespace rpt

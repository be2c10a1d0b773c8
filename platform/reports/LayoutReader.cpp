/*
 * Turns a layout JSON document into the Layout tree that generation reads. readLayout parses the
 * bytes and hands the top-level object to a Reader, which walks down from the layout to the page,
 * pipelines, bands and groups, then to each band's items: elements, regions and sub-reports, with
 * regions and sub-reports recursing into their own items or bands. Every check that fails throws
 * ReportError naming a slash-separated path built up during that descent. The Reader keeps the
 * layout-wide font, which each element inherits, and the directory that image files are resolved
 * against. readLayoutFile adds the file's path to any such error.
 */
#include "platform/reports/LayoutReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/reports/ReportError.h"

namespace rpt {
namespace {

// Holds what one parse shares across the descent. defaultFont_ is only meaningful once layout()
// has read the top-level font.
class Reader {
public:
    explicit Reader(QString baseDir) : baseDir_(std::move(baseDir)) {}
    std::unique_ptr<Layout> layout(const QJsonObject& o);

private:
    // Always throws, so callers such as alignment() can end on a call to it without returning a
    // value.
    [[noreturn]] void fail(const QString& where, const QString& what) const {
        throw ReportError(QStringLiteral("Layout inválido em %1: %2").arg(where, what));
    }
    // A missing key gives the fallback in millimetres, and a number is converted, so "left": 12.5
    // becomes fromMm(12.5). Any other value, including JSON null or a string such as "12.5",
    // fails.
    Length mm(const QJsonObject& o, const char* key, const QString& where, double fallback = 0) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined()) return fromMm(fallback);
        if (!v.isDouble()) fail(where, QStringLiteral("\"%1\" deve ser um número").arg(key));
        return fromMm(v.toDouble());
    }
    FontSpec font(const QJsonValue& v, const FontSpec& inherited, const QString& where);
    Qt::Alignment alignment(const QString& text, const QString& where);
    std::unique_ptr<Band> band(const QJsonValue& v, const QString& where);
    std::vector<Item> items(const QJsonValue& v, const QString& where);
    Item item(const QJsonObject& o, const QString& where);
    std::unique_ptr<Element> element(const QJsonObject& o, const QString& type,
                                     const QString& where);

    QString baseDir_;
    FontSpec defaultFont_;
};

// Starts from the inherited font and overrides only the keys given. The typed getters fall back to
// the inherited value both when a key is absent and when it has the wrong type, so "bold": "yes"
// is silently ignored. A colour, by contrast, must parse once its key is present.
FontSpec Reader::font(const QJsonValue& v, const FontSpec& inherited, const QString& where) {
    FontSpec f = inherited;
    if (v.isUndefined()) return f;
    if (!v.isObject()) fail(where, QStringLiteral("\"font\" deve ser um objeto"));
    const QJsonObject o = v.toObject();
    f.family = o.value(QLatin1String("family")).toString(f.family);
    f.size = o.value(QLatin1String("size")).toDouble(f.size);
    f.bold = o.value(QLatin1String("bold")).toBool(f.bold);
    f.italic = o.value(QLatin1String("italic")).toBool(f.italic);
    f.underline = o.value(QLatin1String("underline")).toBool(f.underline);
    if (o.contains(QLatin1String("color"))) {
        f.color = QColor(o.value(QLatin1String("color")).toString());
        if (!f.color.isValid()) fail(where, QStringLiteral("cor de fonte inválida"));
    }
    // Checked after merging, so a size of zero or less fails whether it was given here or came
    // from the inherited font.
    if (f.size <= 0) fail(where, QStringLiteral("tamanho de fonte inválido"));
    return f;
}

// A missing or non-string "align" reads as an empty string and so gives left alignment. Names are
// matched case-sensitively.
Qt::Alignment Reader::alignment(const QString& text, const QString& where) {
    if (text.isEmpty() || text == QLatin1String("left")) return Qt::AlignLeft;
    if (text == QLatin1String("right")) return Qt::AlignRight;
    if (text == QLatin1String("center")) return Qt::AlignHCenter;
    fail(where, QStringLiteral("alinhamento \"%1\" desconhecido").arg(text));
}

// Reads every common field for every kind, then applies the checks and extra fields that belong to
// each kind. Type names must match the map exactly, including case.
std::unique_ptr<Element> Reader::element(const QJsonObject& o, const QString& type,
                                         const QString& where) {
    static const std::map<QString, ElementKind> kinds{
        {QStringLiteral("label"), ElementKind::Label},
        {QStringLiteral("dbText"), ElementKind::DbText},
        {QStringLiteral("memo"), ElementKind::Memo},
        {QStringLiteral("sum"), ElementKind::Sum},
        {QStringLiteral("systemVariable"), ElementKind::SystemVariable},
        {QStringLiteral("image"), ElementKind::Image},
        {QStringLiteral("line"), ElementKind::Line},
        {QStringLiteral("shape"), ElementKind::Shape}};
    auto kind = kinds.find(type);
    if (kind == kinds.end()) fail(where, QStringLiteral("tipo \"%1\" desconhecido").arg(type));
    auto e = std::make_unique<Element>();
    e->kind = kind->second;
    e->left = mm(o, "left", where);
    e->top = mm(o, "top", where);
    e->width = mm(o, "width", where);
    e->height = mm(o, "height", where);
    e->font = font(o.value(QLatin1String("font")), defaultFont_, where);
    e->align = alignment(o.value(QLatin1String("align")).toString(), where);
    e->text = o.value(QLatin1String("text")).toString();
    e->pipeline = o.value(QLatin1String("pipeline")).toString();
    e->field = o.value(QLatin1String("field")).toString();
    e->mask = o.value(QLatin1String("mask")).toString();
    e->resetGroup = o.value(QLatin1String("resetGroup")).toString();
    // "stretch" defaults to true only for memos. For images the same key is also read below as
    // stretchPicture, so one JSON value sets both fields.
    e->stretch = o.value(QLatin1String("stretch")).toBool(e->kind == ElementKind::Memo);
    e->weight = o.value(QLatin1String("weight")).toDouble(0.75);
    // dbText and sum are always data-bound. A memo is bound only when it names a field; otherwise
    // it prints its text.
    const bool bound = e->kind == ElementKind::DbText || e->kind == ElementKind::Sum ||
                       (e->kind == ElementKind::Memo && !e->field.isEmpty());
    if (bound && (e->pipeline.isEmpty() || e->field.isEmpty()))
        fail(where, QStringLiteral("\"pipeline\" e \"field\" são obrigatórios"));
    if (e->kind == ElementKind::SystemVariable) {
        static const std::map<QString, SystemVariable> vars{
            {QStringLiteral("printDateTime"), SystemVariable::PrintDateTime},
            {QStringLiteral("pageNumber"), SystemVariable::PageNumber},
            {QStringLiteral("pageCount"), SystemVariable::PageCount},
            {QStringLiteral("pageNofM"), SystemVariable::PageNofM}};
        // A missing "variable" reads as an empty string, which is not in the map, so every system
        // variable must name one explicitly.
        auto v = vars.find(o.value(QLatin1String("variable")).toString());
        if (v == vars.end()) fail(where, QStringLiteral("\"variable\" desconhecida"));
        e->variable = v->second;
    }
    if (e->kind == ElementKind::Image) {
        e->stretchPicture = o.value(QLatin1String("stretch")).toBool(true);
        e->centerPicture = o.value(QLatin1String("center")).toBool(true);
        e->keepAspect = o.value(QLatin1String("keepAspect")).toBool(false);
        const QString file = o.value(QLatin1String("file")).toString();
        // A relative file is resolved against the layout's directory, while an absolute path is
        // used as given. With no file the picture stays null and is not an error.
        if (!file.isEmpty() && !e->picture.load(QDir(baseDir_).filePath(file)))
            fail(where, QStringLiteral("imagem \"%1\" não encontrada").arg(file));
    }
    if (e->kind == ElementKind::Line) {
        static const std::map<QString, LinePosition> positions{
            {QStringLiteral("top"), LinePosition::Top},
            {QStringLiteral("bottom"), LinePosition::Bottom},
            {QStringLiteral("left"), LinePosition::Left},
            {QStringLiteral("right"), LinePosition::Right}};
        // A missing position defaults to top.
        auto p = positions.find(o.value(QLatin1String("position")).toString(QStringLiteral("top")));
        if (p == positions.end()) fail(where, QStringLiteral("\"position\" desconhecida"));
        e->linePosition = p->second;
    }
    // Read for every kind. It is the pen for lines and shape outlines, so a colour on a label is
    // stored but has no bearing on its text.
    if (o.contains(QLatin1String("color"))) {
        e->penColor = QColor(o.value(QLatin1String("color")).toString());
        if (!e->penColor.isValid()) fail(where, QStringLiteral("cor inválida"));
    }
    if (e->kind == ElementKind::Shape) {
        if (o.contains(QLatin1String("fill"))) {
            e->fill = QColor(o.value(QLatin1String("fill")).toString());
            if (!e->fill.isValid()) fail(where, QStringLiteral("cor de preenchimento inválida"));
        }
        e->outline = o.value(QLatin1String("outline")).toBool(true);
    }
    return e;
}

// The error path is the parent path plus the item's name, or its type when unnamed: an unnamed
// label in the detail band gives "detail/label". Any type other than region or subReport goes to
// element(), where unknown types fail.
Item Reader::item(const QJsonObject& o, const QString& parent) {
    const QString type = o.value(QLatin1String("type")).toString();
    const QString name = o.value(QLatin1String("name")).toString();
    const QString where = parent + QLatin1Char('/') + (name.isEmpty() ? type : name);
    Item it;
    if (type == QLatin1String("region")) {
        auto r = std::make_unique<Region>();
        r->left = mm(o, "left", where);
        r->top = mm(o, "top", where);
        r->width = mm(o, "width", where);
        r->height = mm(o, "height", where);
        r->keepTogether = o.value(QLatin1String("keepTogether")).toBool(false);
        r->onPrint = o.value(QLatin1String("onPrint")).toString();
        r->items = items(o.value(QLatin1String("items")), where);
        it.region = std::move(r);
    } else if (type == QLatin1String("subReport")) {
        auto s = std::make_unique<SubReport>();
        s->left = mm(o, "left", where);
        s->top = mm(o, "top", where);
        s->width = mm(o, "width", where);
        s->height = mm(o, "height", where);
        s->pipeline = o.value(QLatin1String("pipeline")).toString();
        // Only the pipeline is required. A sub-report's title, detail and summary may each be
        // absent or null.
        if (s->pipeline.isEmpty()) fail(where, QStringLiteral("\"pipeline\" é obrigatório"));
        s->title = band(o.value(QLatin1String("title")), where + QStringLiteral("/title"));
        s->detail = band(o.value(QLatin1String("detail")), where + QStringLiteral("/detail"));
        s->summary = band(o.value(QLatin1String("summary")), where + QStringLiteral("/summary"));
        it.subReport = std::move(s);
    } else {
        it.element = element(o, type, where);
    }
    // Name, visibility and tag are set on whichever component was built, so they mean the same for
    // all three kinds.
    Component& c = it.component();
    c.name = name;
    c.visible = o.value(QLatin1String("visible")).toBool(true);
    c.tag = o.value(QLatin1String("tag")).toInt(0);
    return it;
}

// A missing list gives no items. Every entry must be an object and keeps its order, which is also
// the order used when laying the items out.
std::vector<Item> Reader::items(const QJsonValue& v, const QString& where) {
    std::vector<Item> out;
    if (v.isUndefined()) return out;
    if (!v.isArray()) fail(where, QStringLiteral("\"items\" deve ser uma lista"));
    for (const QJsonValue& entry : v.toArray()) {
        if (!entry.isObject()) fail(where, QStringLiteral("item deve ser um objeto"));
        out.push_back(item(entry.toObject(), where));
    }
    return out;
}

std::unique_ptr<Band> Reader::band(const QJsonValue& v, const QString& where) {
    // Absent and null both mean the band does not exist, which callers store as a null pointer.
    if (v.isUndefined() || v.isNull()) return nullptr;
    if (!v.isObject()) fail(where, QStringLiteral("a banda deve ser um objeto"));
    const QJsonObject o = v.toObject();
    auto b = std::make_unique<Band>();
    b->name = o.value(QLatin1String("name")).toString();
    // Errors inside the band, including those of its items, are reported under its own name when
    // it has one, instead of the path given by its caller.
    const QString at = b->name.isEmpty() ? where : b->name;
    b->height = mm(o, "height", at);
    b->visible = o.value(QLatin1String("visible")).toBool(true);
    b->tag = o.value(QLatin1String("tag")).toInt(0);
    b->keepTogether = o.value(QLatin1String("keepTogether")).toBool(false);
    b->afterPrint = o.value(QLatin1String("afterPrint")).toString();
    b->items = items(o.value(QLatin1String("items")), at);
    return b;
}

std::unique_ptr<Layout> Reader::layout(const QJsonObject& o) {
    auto l = std::make_unique<Layout>();
    l->name = o.value(QLatin1String("name")).toString();
    l->printJobName = o.value(QLatin1String("printJobName")).toString();
    l->documentTitle = o.value(QLatin1String("documentTitle")).toString();
    l->printToFileName = o.value(QLatin1String("printToFileName")).toString();
    const QString where = l->name.isEmpty() ? QStringLiteral("report") : l->name;
    // Must be read before any band, because element() copies defaultFont_ as the base for each
    // element's font.
    defaultFont_ = font(o.value(QLatin1String("font")), FontSpec{}, where);

    // A missing or non-object page reads as empty, giving portrait Letter with margins of 6.35 mm.
    const QJsonObject page = o.value(QLatin1String("page")).toObject();
    static const std::map<QString, std::pair<double, double>> papers{
        {QStringLiteral("Letter"), {215.9, 279.4}},
        {QStringLiteral("A4"), {210.0, 297.0}},
        {QStringLiteral("Legal"), {215.9, 355.6}}};
    const QString paper = page.value(QLatin1String("paper")).toString(QStringLiteral("Letter"));
    double w = 0, h = 0;
    // A custom paper without a positive width and height keeps a size of zero and fails below, as
    // does an unknown paper name.
    if (auto p = papers.find(paper); p != papers.end()) {
        std::tie(w, h) = p->second;
    } else if (paper == QLatin1String("custom")) {
        w = page.value(QLatin1String("width")).toDouble();
        h = page.value(QLatin1String("height")).toDouble();
    }
    if (w <= 0 || h <= 0) fail(where, QStringLiteral("papel \"%1\" desconhecido").arg(paper));
    PageSetup& ps = l->page;
    ps.landscape =
        page.value(QLatin1String("orientation")).toString() == QLatin1String("landscape");
    // Width and height are stored as oriented: A4 landscape gives a width of fromMm(297) and a
    // height of fromMm(210).
    ps.width = fromMm(ps.landscape ? h : w);
    ps.height = fromMm(ps.landscape ? w : h);
    const QJsonObject margins = page.value(QLatin1String("margins")).toObject();
    ps.marginTop = mm(margins, "top", where, 6.35);
    ps.marginBottom = mm(margins, "bottom", where, 6.35);
    ps.marginLeft = mm(margins, "left", where, 6.35);
    ps.marginRight = mm(margins, "right", where, 6.35);
    // For example, Letter (215.9 mm wide) with left and right margins of 110 mm each leaves a
    // negative body width and fails.
    if (ps.bodyHeight() <= 0 || ps.bodyWidth() <= 0)
        fail(where, QStringLiteral("as margens não deixam espaço na página"));

    // Pipelines are not checked. A non-array gives no pipelines, and a non-object entry adds one
    // with empty names.
    for (const QJsonValue& p : o.value(QLatin1String("pipelines")).toArray()) {
        const QJsonObject po = p.toObject();
        l->pipelines.push_back({po.value(QLatin1String("name")).toString(),
                                po.value(QLatin1String("userName")).toString()});
    }
    l->mainPipeline = o.value(QLatin1String("mainPipeline")).toString();
    l->beforePrint = o.value(QLatin1String("beforePrint")).toString();
    l->title = band(o.value(QLatin1String("title")), QStringLiteral("title"));
    l->pageHeader = band(o.value(QLatin1String("pageHeader")), QStringLiteral("pageHeader"));
    l->detail = band(o.value(QLatin1String("detail")), QStringLiteral("detail"));
    l->summary = band(o.value(QLatin1String("summary")), QStringLiteral("summary"));
    l->pageFooter = band(o.value(QLatin1String("pageFooter")), QStringLiteral("pageFooter"));
    // Groups keep the file's order, which Layout treats as outermost first. A group's header and
    // footer are optional, and an unnamed group's bands get paths such as "/header".
    for (const QJsonValue& gv : o.value(QLatin1String("groups")).toArray()) {
        const QJsonObject go = gv.toObject();
        auto g = std::make_unique<Group>();
        g->name = go.value(QLatin1String("name")).toString();
        g->breakField = go.value(QLatin1String("breakField")).toString();
        g->reprintHeader = go.value(QLatin1String("reprintHeader")).toBool(true);
        g->keepTogether = go.value(QLatin1String("keepTogether")).toBool(false);
        g->header = band(go.value(QLatin1String("header")), g->name + QStringLiteral("/header"));
        g->footer = band(go.value(QLatin1String("footer")), g->name + QStringLiteral("/footer"));
        l->groups.push_back(std::move(g));
    }
    return l;
}

}  // namespace

// A parse error is reported with the byte offset where parsing stopped. A document that parses but
// is not an object, such as a top-level array, is rejected as well.
std::unique_ptr<Layout> readLayout(const QByteArray& json, const QString& baseDir) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw ReportError(QStringLiteral("Layout inválido: %1 (posição %2)")
                              .arg(error.errorString())
                              .arg(error.offset));
    return Reader(baseDir).layout(doc.object());
}

// Images are resolved against the file's absolute directory. Only ReportError is caught, and it is
// rethrown with the path in front, so the message reads "<path>: Layout inválido em …".
std::unique_ptr<Layout> readLayoutFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(
            QStringLiteral("Não foi possível ler o layout %1: %2").arg(path, file.errorString()));
    try {
        return readLayout(file.readAll(), QFileInfo(path).absolutePath());
    } catch (const ReportError& e) {
        throw ReportError(path + QStringLiteral(": ") + e.message());
    }
}

}  // namespace rpt

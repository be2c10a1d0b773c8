/*
 * Turns a report layout and its pipelines' rows into a Document of pages. run() lays out the
 * title. Then, for each row of the main pipeline, it ends and starts groups where break fields
 * change, adds the row to running sums and lays out the detail band; the summary and the last
 * footer follow. Each band becomes a Strip: draw items measured from the strip's top, units that
 * must stay whole, closing items and a log of visibility changes made by event handlers. place()
 * puts a strip at cursor_ and cuts it over pages between units, while newPage() and finishPage()
 * add headers, reprinted group headers and footers.
 */
#include "platform/reports/Generator.h"

#include <algorithm>
#include <numeric>

#include "platform/reports/Fonts.h"
#include "platform/reports/Masks.h"
#include "platform/reports/ReportError.h"

namespace rpt {
namespace {

// Declared ahead because this overload and the Band overload call each other.
template <typename Fn>
void forEachElement(const std::vector<Item>& items, Fn fn);

template <typename Fn>
void forEachElement(const Band* band, Fn fn) {
    if (band) forEachElement(band->items, fn);
}

// Visits elements depth-first, entering regions and the title, detail and summary bands of
// subreports.
template <typename Fn>
void forEachElement(const std::vector<Item>& items, Fn fn) {
    for (const Item& item : items) {
        if (item.element) fn(*item.element);
        if (item.region) forEachElement(item.region->items, fn);
        if (item.subReport) {
            forEachElement(item.subReport->title.get(), fn);
            forEachElement(item.subReport->detail.get(), fn);
            forEachElement(item.subReport->summary.get(), fn);
        }
    }
}

Length itemTop(const Item& item) {
    if (item.element) return item.element->top;
    if (item.region) return item.region->top;
    // An item that holds neither an element nor a region is taken to hold a subreport.
    return item.subReport->top;
}

Length itemHeight(const Item& item) {
    if (item.element) return item.element->height;
    if (item.region) return item.region->height;
    return item.subReport->height;
}

// Only these can be cut at a page break and drawn partly on each page. A line with zero width and
// positive height is vertical. Text, images and horizontal lines always go whole.
bool splittable(const DrawItem& d) {
    return d.kind == DrawItem::Kind::Rect ||
           (d.kind == DrawItem::Kind::Line && d.width == 0 && d.height > 0);
}

}  // namespace

// Points the report's visibility log at one strip while it is laid out.
class Generator::LogScope {
public:
    LogScope(Generator& g, Strip& strip)
        : g_(g), report_(g.report_), savedLog_(report_.changeLog_), savedMark_(g.mark_) {
        report_.setChangeLog(&strip.log, &g_.mark_);
    }
    // Restoring on destruction lets nested layouts, such as a region inside a band, log into their
    // own strip while the outer strip's logging resumes afterwards.
    ~LogScope() {
        g_.mark_ = savedMark_;
        report_.setChangeLog(savedLog_, &g_.mark_);
    }

private:
    Generator& g_;
    Report& report_;
    std::vector<Report::VisibilityChange>* savedLog_;
    Report::Mark savedMark_;
};

// Gathers every Sum element once, including those inside regions and subreport bands, for
// accumulate() and startGroup().
Generator::Generator(Report& report) : report_(report), layout_(*report.layout_) {
    auto collect = [this](const Element& e) {
        if (e.kind == ElementKind::Sum) sumElements_.push_back(&e);
    };
    for (const Band* b : {layout_.title.get(), layout_.pageHeader.get(), layout_.detail.get(),
                          layout_.summary.get(), layout_.pageFooter.get()})
        forEachElement(b, collect);
    for (const auto& g : layout_.groups) {
        forEachElement(g->header.get(), collect);
        forEachElement(g->footer.get(), collect);
    }
}

std::shared_ptr<Document> Generator::run() {
    doc_ = std::make_shared<Document>();
    doc_->name = layout_.name;
    doc_->title = layout_.documentTitle.isEmpty() ? layout_.name : layout_.documentTitle;
    doc_->page = layout_.page;
    // A clock set on the report fixes the print time. Otherwise the current time is used.
    printTime_ = report_.clock_ ? report_.clock_() : QDateTime::currentDateTime();
    report_.setChangeLog(nullptr, nullptr);
    fire(layout_.beforePrint);
    // Seeds the shown visibility of group headers, which newPage() consults when reprinting them;
    // put() later updates it from strip logs.
    for (const auto& g : layout_.groups)
        if (g->header) shown_[g->header.get()] = g->header->visible;

    // The first page is opened before the title, so even a report with no rows gets its page
    // header and footer.
    newPage();
    if (layout_.title && layout_.title->visible) place(layoutBand(*layout_.title));

    Pipeline* main = layout_.mainPipeline.isEmpty() ? nullptr : &pipeline(layout_.mainPipeline);
    bool anyRow = false;
    if (main && main->source->isActive()) {
        DataSource& src = *main->source;
        const int fieldCount = int(src.fieldNames().size());
        std::vector<int> breakFields;
        for (const auto& g : layout_.groups)
            breakFields.push_back(g->breakField.isEmpty() ? -1 : src.fieldIndex(g->breakField));
        auto at = [](const Row& row, int i) { return i >= 0 ? row[size_t(i)] : QVariant(); };
        for (src.first(); !src.eof(); src.next()) {
            Row row = snapshot(src, fieldCount);
            // broken is the index of the outermost group whose break value changed; groups.size()
            // means no break. For example, with groups A and B, a change in B's field gives 1: B
            // ends and restarts, and A goes on. A change in A's field gives 0 and ends both
            // groups.
            size_t broken = layout_.groups.size();
            if (!anyRow) {
                broken = 0;
            } else {
                const Row& prev = main->lastRow;
                for (size_t i = 0; i < layout_.groups.size(); ++i) {
                    if (!layout_.groups[i]->breakField.isEmpty() &&
                        at(prev, breakFields[i]) != at(row, breakFields[i])) {
                        broken = i;
                        break;
                    }
                }
                if (broken < layout_.groups.size()) {
                    // Footers of the groups that end show the last row of those groups.
                    main->override = &prev;
                    // Innermost groups end first.
                    for (size_t i = layout_.groups.size(); i-- > broken;)
                        endGroup(*layout_.groups[i]);
                    main->override = nullptr;
                }
            }
            for (size_t i = broken; i < layout_.groups.size(); ++i) startGroup(*layout_.groups[i]);
            anyRow = true;
            // Accumulated before the detail is laid out, so a Sum in the detail includes the
            // current row.
            accumulate(*main, layout_.mainPipeline);
            if (layout_.detail && layout_.detail->visible) place(layoutBand(*layout_.detail));
            // Kept after eof, so the closing group footers and the summary read the last row.
            main->lastRow = std::move(row);
        }
    }
    // With no rows at all, no group header or footer is placed.
    if (anyRow)
        for (size_t i = layout_.groups.size(); i-- > 0;) endGroup(*layout_.groups[i]);
    if (layout_.summary && layout_.summary->visible) place(layoutBand(*layout_.summary));
    finishPage();
    report_.setChangeLog(nullptr, nullptr);
    return doc_;
}

// ---- data

DataSource* Generator::source(const QString& pipeline) const {
    DataSource* src = report_.dataSource(pipeline);
    // The report has no data source under that pipeline name.
    if (!src)
        throw ReportError(QStringLiteral("O relatório %1 não tem dados para o pipeline %2.")
                              .arg(layout_.name, pipeline));
    return src;
}

Generator::Pipeline& Generator::pipeline(const QString& name) {
    // Pipelines are keyed by upper-cased name, so lookups ignore case. A failing source() throws
    // before anything is cached.
    const QString key = name.toUpper();
    auto it = pipelines_.find(key);
    if (it == pipelines_.end()) {
        DataSource* src = source(name);
        it = pipelines_.emplace(key, Pipeline{}).first;
        it->second.source = src;
    }
    return it->second;
}

// Field names are looked up once per element; a pipeline whose data is not open yet is looked
// up again the next time, as its fields are not known before.
const Generator::Binding& Generator::binding(const Element& e) {
    auto it = bindings_.find(&e);
    // Only a resolved field is reused. A field of -1 is looked up again on every call, including a
    // field that does not exist.
    if (it != bindings_.end() && it->second.field >= 0) return it->second;
    Pipeline& pipe = pipeline(e.pipeline);
    const Binding b{&pipe, pipe.source->isActive() ? pipe.source->fieldIndex(e.field) : -1};
    return bindings_.insert_or_assign(&e, b).first->second;
}

Generator::Row Generator::snapshot(const DataSource& src, int fieldCount) {
    Row row(static_cast<size_t>(fieldCount));
    for (int i = 0; i < fieldCount; ++i) row[size_t(i)] = src.valueAt(i);
    return row;
}

QVariant Generator::fieldValue(const Element& e) {
    const Binding& b = binding(e);
    const Pipeline& pipe = *b.pipeline;
    auto at = [&b](const Row& row) {
        return b.field >= 0 && size_t(b.field) < row.size() ? row[size_t(b.field)] : QVariant();
    };
    // The override row comes first, then an inactive source gives null. A source read to its end
    // gives the last row; otherwise the current row is read, where position -1 gives null.
    if (pipe.override) return at(*pipe.override);
    if (!pipe.source->isActive()) return {};
    // After a pipeline has been read through, its last row stays current.
    if (pipe.source->eof()) return at(pipe.lastRow);  // empty before any row
    return pipe.source->valueAt(b.field);
}

void Generator::accumulate(Pipeline& pipe, const QString& name) {
    // The pipeline's Sum elements and their field positions are found on its first row and reused
    // for the rest of the run.
    if (!pipe.sumsFound) {
        for (const Element* e : sumElements_)
            if (e->pipeline.compare(name, Qt::CaseInsensitive) == 0)
                pipe.sums.emplace_back(e, pipe.source->fieldIndex(e->field));
        pipe.sumsFound = true;
    }
    for (auto [e, field] : pipe.sums) {
        const QVariant v = pipe.source->valueAt(field);
        bool ok = false;
        const double d = v.toDouble(&ok);
        // Null values and values that do not convert to a number are skipped.
        if (!v.isNull() && ok) sums_[e] += d;
    }
}

void Generator::startGroup(const Group& g) {
    for (const Element* e : sumElements_)
        if (e->resetGroup.compare(g.name, Qt::CaseInsensitive) == 0) sums_[e] = 0;
    if (g.header && g.header->visible) {
        Strip header = layoutBand(*g.header);
        Length needed = header.height;
        // Keep-together asks for room for one detail band below the header. Example: with 10000
        // free, an 8000 header plus a 5000 detail needs 13000, so a used page is closed first.
        if (g.keepTogether && layout_.detail && layout_.detail->visible)
            needed += layout_.detail->height;
        if (needed > bodyBottom_ - cursor_ && !pageFresh_) newPage();
        place(std::move(header));
    }
    // Active groups are the ones whose headers newPage() may reprint.
    activeGroups_.push_back(&g);
}

void Generator::endGroup(const Group& g) {
    if (g.footer && g.footer->visible) place(layoutBand(*g.footer));
    // Leaving the list stops this header from being reprinted on later pages.
    activeGroups_.erase(std::remove(activeGroups_.begin(), activeGroups_.end(), &g),
                        activeGroups_.end());
}

// ---- layout

void Generator::fire(const QString& handler) {
    // An empty name means no event. A name with no handler, or with an empty one, raises
    // ReportError.
    if (handler.isEmpty()) return;
    auto it = report_.handlers_.find(handler);
    if (it == report_.handlers_.end() || !it->second)
        throw ReportError(
            QStringLiteral("O relatório %1 não tem o evento %2.").arg(layout_.name, handler));
    it->second(report_);
}

void Generator::append(Strip& into, Strip&& child, Length dy) {
    // Closing indexes are offset by the item count before the child's items are added, so they
    // keep pointing at the same items.
    for (size_t i : child.closing) into.closing.push_back(into.items.size() + i);
    for (DrawItem& d : child.items) {
        d.y += dy;
        into.items.push_back(std::move(d));
    }
    // The child's units and logged positions move down with its items by dy.
    for (auto [top, bottom] : child.units) into.units.emplace_back(top + dy, bottom + dy);
    for (Report::VisibilityChange& c : child.log) {
        c.at += dy;
        into.log.push_back(c);
    }
}

Generator::Strip Generator::layoutBand(const Band& band) {
    Strip s = layoutItems(band.items, band.height, 0);
    {
        LogScope scope(*this, s);
        mark_ = {s.height, false};
        // afterPrint runs after the band's items are laid out, with the mark set at the strip's
        // height.
        fire(band.afterPrint);
    }
    // A band that did not stretch is never split; a stretched one only when not kept together.
    if (s.height == band.height || band.keepTogether) s.units.emplace_back(0, s.height);
    return s;
}

Generator::Strip Generator::layoutItems(const std::vector<Item>& items, Length designHeight,
                                        Length x) {
    // Laid out from the top down, so that growth above is known; drawn in file order, so that
    // later items paint over earlier ones.
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return itemTop(items[a]) < itemTop(items[b]); });
    struct Laid {
        bool visible = false;
        Length designBottom = 0;
        Length growth = 0;  // how far its bottom moved down
        Length at = 0;      // where it went
        Strip strip;
    };
    std::vector<Laid> laid(items.size());
    Length maxGrowth = 0;
    for (size_t i : order) {
        const Item& item = items[i];
        if (!item.component().visible) continue;
        const Length top = itemTop(item), height = itemHeight(item);
        // Whatever grew above an item pushes it down by as much.
        Length shift = 0;
        for (const Laid& l : laid)
            if (l.visible && l.designBottom <= top) shift = std::max(shift, l.growth);
        Laid& l = laid[i];
        l.strip = item.element  ? layoutElement(*item.element, x)
                  : item.region ? layoutRegion(*item.region, x)
                                : layoutSubReport(*item.subReport, x);
        l.visible = true;
        l.designBottom = top + height;
        // Growth carries the push from above plus the item's own stretch, so the growth passes on
        // to items further down.
        l.growth = shift + std::max<Length>(0, l.strip.height - height);
        l.at = top + shift;
        maxGrowth = std::max(maxGrowth, l.growth);
    }
    Strip s;
    for (Laid& l : laid)
        if (l.visible) append(s, std::move(l.strip), l.at);
    // The container grows by the largest growth of any item.
    s.height = designHeight + maxGrowth;
    return s;
}

QString Generator::elementText(const Element& e) {
    const QLocale& locale = report_.locale_;
    switch (e.kind) {
        case ElementKind::Label:
            return e.text;
        case ElementKind::Memo:
            // A memo without a field prints its fixed text. With a field, it formats the field
            // like a data text.
            if (e.field.isEmpty()) return e.text;
            [[fallthrough]];
        case ElementKind::DbText:
            return formatValue(fieldValue(e), e.mask, locale);
        case ElementKind::Sum: {
            auto it = sums_.find(&e);
            // A Sum with no accumulated value prints as zero.
            return formatNumber(it == sums_.end() ? 0.0 : it->second, e.mask, locale);
        }
        case ElementKind::SystemVariable:
            if (e.variable == SystemVariable::PrintDateTime)
                return formatDateTime(
                    printTime_, e.mask.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : e.mask,
                    locale);
            // Page number and count are left empty here, since they are resolved when painting.
            return {};
        default:
            return {};
    }
}

Generator::Strip Generator::layoutElement(const Element& e, Length x) {
    Strip s;
    s.height = e.height;
    DrawItem d;
    d.x = x + e.left;
    d.width = e.width;
    d.height = e.height;
    d.color = e.font.color;
    d.weight = e.weight;
    switch (e.kind) {
        case ElementKind::Line:
            d.kind = DrawItem::Kind::Line;
            d.color = e.penColor;
            switch (e.linePosition) {
                case LinePosition::Top:
                    d.height = 0;
                    break;
                case LinePosition::Bottom:
                    d.y = e.height;
                    d.height = 0;
                    // A bottom line marks a closing item, index 0 of this strip. On a break it
                    // stays with the part above.
                    s.closing.push_back(0);
                    break;
                case LinePosition::Left:
                    d.width = 0;
                    break;
                case LinePosition::Right:
                    d.x += e.width;
                    d.width = 0;
                    break;
            }
            s.items.push_back(d);
            return s;
        case ElementKind::Shape:
            d.kind = DrawItem::Kind::Rect;
            d.color = e.penColor;
            d.fill = e.fill;
            d.outline = e.outline;
            s.items.push_back(d);
            return s;
        case ElementKind::Image:
            d.kind = DrawItem::Kind::Image;
            d.image = e.picture;
            d.stretch = e.stretchPicture;
            d.center = e.centerPicture;
            d.keepAspect = e.keepAspect;
            if (!d.image.isNull()) s.items.push_back(d);
            // An image's box is one unit even without a picture, so its space is never split.
            s.units.emplace_back(0, s.height);
            return s;
        default:
            break;
    }
    d.kind = DrawItem::Kind::Text;
    d.font = e.font;
    d.align = e.align;
    if (e.kind == ElementKind::SystemVariable && e.variable != SystemVariable::PrintDateTime) {
        d.pageVariable = true;
        d.variable = e.variable;
    } else {
        d.text = elementText(e);
    }
    // A figure wider than its box prints smaller rather than run into its neighbour.
    if (e.kind == ElementKind::DbText || e.kind == ElementKind::Sum)
        d.font.size = figureFontSize(e.font, d.text, e.width);
    if (e.kind == ElementKind::Memo) {
        d.wrap = true;
        if (e.stretch) {
            // A stretching memo grows to fit its wrapped text but never becomes shorter than its
            // design height.
            d.height = std::max(e.height, wrappedTextHeight(e.font, d.text, e.width));
            s.height = d.height;
        }
    }
    s.items.push_back(std::move(d));
    // A text element is one unit and is never split across pages.
    s.units.emplace_back(0, s.height);
    return s;
}

Generator::Strip Generator::layoutRegion(const Region& region, Length x) {
    Strip s;
    {
        LogScope scope(*this, s);
        mark_ = {0, true};
        // onPrint runs before the region's items are laid out, with the mark at the top of the
        // strip.
        fire(region.onPrint);
    }
    Strip content = layoutItems(region.items, region.height, x + region.left);
    s.height = content.height;
    append(s, std::move(content), 0);
    // As with bands, only an unstretched or kept-together region is one unit.
    if (s.height == region.height || region.keepTogether) s.units.emplace_back(0, s.height);
    return s;
}

Generator::Strip Generator::layoutSubReport(const SubReport& sub, Length x) {
    Strip s;
    auto add = [&](const Band* band) {
        if (!band || !band->visible) return;
        Strip b = layoutBand(*band);
        // layoutBand lays items out at x 0, so the subreport's offset is added here.
        for (DrawItem& d : b.items) d.x += x + sub.left;
        const Length at = s.height;
        // The bands stack one under another: the title, then one detail band per row, then the
        // summary.
        s.height += b.height;
        append(s, std::move(b), at);
    };
    add(sub.title.get());
    Pipeline& pipe = pipeline(sub.pipeline);
    DataSource& src = *pipe.source;
    if (src.isActive()) {
        const int fieldCount = int(src.fieldNames().size());
        // The subreport's pipeline is read from its start each time it is laid out. Its sums
        // accumulate row by row.
        for (src.first(); !src.eof(); src.next()) {
            Row row = snapshot(src, fieldCount);
            accumulate(pipe, sub.pipeline);
            add(sub.detail.get());
            pipe.lastRow = std::move(row);
        }
    }
    add(sub.summary.get());
    return s;
}

// ---- pages

bool Generator::shownVisible(const Component& c) const {
    auto it = shown_.find(&c);
    // Visibility as last put on a page, falling back to the component's own flag.
    return it == shown_.end() ? c.visible : it->second;
}

void Generator::newPage() {
    // Closing the previous page draws its footer before the new page starts.
    if (!doc_->pages.empty()) finishPage();
    doc_->pages.emplace_back();
    const PageSetup& page = layout_.page;
    cursor_ = page.marginTop;
    const Band* footer = layout_.pageFooter.get();
    bodyBottom_ =
        page.height - page.marginBottom - (footer && footer->visible ? footer->height : 0);
    auto putWhole = [this](const Band& band) {
        Strip s = layoutBand(band);
        // Page headers and reprinted group headers go in whole, without page-break checks.
        put(s, 0, s.height);
        cursor_ += s.height;
    };
    if (layout_.pageHeader && layout_.pageHeader->visible) putWhole(*layout_.pageHeader);
    for (const Group* g : activeGroups_)
        if (g->reprintHeader && g->header && shownVisible(*g->header)) putWhole(*g->header);
    // A fresh page tells place() and startGroup() that opening another page would not help.
    pageFresh_ = true;
}

void Generator::finishPage() {
    const Band* footer = layout_.pageFooter.get();
    if (!footer || !footer->visible) return;
    Strip s = layoutBand(*footer);
    // The footer sits at a fixed place above the bottom margin, whatever the cursor is.
    cursor_ = layout_.page.height - layout_.page.marginBottom - footer->height;
    put(s, 0, s.height);
}

// Items from the strip's span [from, to) at the cursor; changes logged up to `to` take effect.
void Generator::put(const Strip& strip, Length from, Length to) {
    Page& page = doc_->pages.back();
    // The last part takes every remaining item, including items below the strip's height.
    const bool last = to == strip.height;
    size_t nextClosing = 0;  // closing indexes ascend
    for (size_t i = 0; i < strip.items.size(); ++i) {
        const DrawItem& d = strip.items[i];
        const bool closes = nextClosing < strip.closing.size() && strip.closing[nextClosing] == i;
        if (closes) ++nextClosing;
        const Length bottom = d.y + d.height;
        // The last part takes everything left, also what hangs below the strip's height. What
        // closes a band on a break belongs to the part above the break.
        const bool starts = closes ? (d.y > from || from == 0) && (d.y <= to || last)
                                   : d.y >= from && (d.y < to || last);
        // A rect or vertical line that began above from continues on this page, cut to the span
        // [from, to).
        const bool crosses = splittable(d) && d.y < from && bottom > from;
        if (!starts && !crosses) continue;
        DrawItem out = d;
        if (splittable(d)) {
            const Length top = std::max(d.y, from), end = last ? bottom : std::min(bottom, to);
            out.y = top;
            out.height = end - top;
        }
        out.x += layout_.page.marginLeft;
        // Strip coordinates become page coordinates: the span's top lands at the cursor.
        out.y += cursor_ - from;
        page.items.push_back(std::move(out));
    }
    for (const Report::VisibilityChange& c : strip.log) {
        // Changes logged before a position apply in the part where that position starts. The
        // others apply in the part where it ends.
        const bool inside = c.before ? c.at >= from && (c.at < to || last)
                                     : (c.at > from || from == 0) && c.at <= to;
        if (inside) shown_[c.component] = c.visible;
    }
}

Length Generator::findCut(const Strip& strip, Length avail) const {
    const Length pageBody = bodyBottom_ - layout_.page.marginTop;
    std::vector<Length> candidates{avail};
    for (auto [top, bottom] : strip.units) {
        // A cut at 0 would put nothing, so unit edges at 0 are not candidates.
        if (top > 0 && top <= avail) candidates.push_back(top);
        if (bottom > 0 && bottom <= avail) candidates.push_back(bottom);
    }
    // The largest candidate is tried first, so as much as possible fits on this page.
    std::sort(candidates.rbegin(), candidates.rend());
    for (Length c : candidates) {
        const bool cutsUnit = std::any_of(strip.units.begin(), strip.units.end(), [&](auto u) {
            // A unit taller than a page cannot be kept whole anywhere.
            return u.second - u.first <= pageBody && u.first < c && c < u.second;
        });
        if (!cutsUnit) return c;
    }
    return 0;
}

void Generator::place(Strip strip) {
    Length from = 0;
    for (;;) {
        const Length avail = bodyBottom_ - cursor_;
        const Length rest = strip.height - from;
        if (rest <= avail) {
            put(strip, from, strip.height);
            cursor_ += rest;
            pageFresh_ = false;
            return;
        }
        // Look for a cut in the remaining part, measured from `from`.
        Strip view;
        view.height = rest;
        // Units are moved so they are measured from `from`. Units ending at or above it are
        // dropped, and units starting above it are clipped to 0.
        for (auto [top, bottom] : strip.units)
            if (bottom > from)
                view.units.emplace_back(std::max<Length>(0, top - from), bottom - from);
        Length cut = avail > 0 ? findCut(view, avail) : 0;
        if (cut <= 0) {
            // On a page already used, a new page may give the strip room.
            if (!pageFresh_) {
                newPage();
                continue;
            }
            // Everything left goes onto this page even if it overruns the body, since no other
            // page would have more room.
            if (avail <= 0) {  // headers fill the page: nothing more can go anywhere
                put(strip, from, strip.height);
                cursor_ += rest;
                return;
            }
            // The only option is to cut inside a unit at the free space.
            cut = avail;  // a unit taller than the free space of an empty page
        }
        put(strip, from, from + cut);
        from += cut;
        newPage();
    }
}

}  // namespace rpt

#pragma once
// Lays a report out into pages: walks the main pipeline through the bands and groups, fires the
// print-time handlers and breaks the laid-out bands into pages where no unit that must stay
// whole (a line of text, a static band, a kept-together region) would be cut.

#include <QVariant>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/reports/Report.h"

namespace rpt {

class Generator {
public:
    explicit Generator(Report& report);
    std::shared_ptr<Document> run();

private:
    // A laid-out piece of a band: items relative to its top, the spans a page break must not
    // cut, and the visibility changes made while laying it out, by position.
    struct Strip {
        Length height = 0;
        std::vector<DrawItem> items;
        std::vector<std::pair<Length, Length>> units;
        std::vector<Report::VisibilityChange> log;
        // Items (by index) drawn on the lower edge of what they close, such as a band's bottom
        // rule: a page break there leaves them above it, with their band.
        std::vector<size_t> closing;
    };
    using Row = std::vector<QVariant>;  // a pipeline's fields by position
    // A pipeline as generation reads it: its source and the rows kept once the cursor has moved.
    struct Pipeline {
        DataSource* source = nullptr;
        Row lastRow;  // the last row read, shown after the pipeline has been read through
        const Row* override = nullptr;  // set while the footers of ending groups are laid out
        bool sumsFound = false;
        std::vector<std::pair<const Element*, int>> sums;  // sums over it, with field positions
    };
    // A bound element's field, found once by name: its pipeline and its position there.
    struct Binding {
        Pipeline* pipeline = nullptr;
        int field = -1;
    };

    class LogScope;

    // Layout
    Strip layoutBand(const Band& band);
    Strip layoutItems(const std::vector<Item>& items, Length designHeight, Length x);
    Strip layoutElement(const Element& e, Length x);
    Strip layoutRegion(const Region& region, Length x);
    Strip layoutSubReport(const SubReport& sub, Length x);
    static void append(Strip& into, Strip&& child, Length dy);
    void fire(const QString& handler);
    QString elementText(const Element& e);
    QVariant fieldValue(const Element& e);

    // Data
    DataSource* source(const QString& pipeline) const;
    Pipeline& pipeline(const QString& name);
    const Binding& binding(const Element& e);
    static Row snapshot(const DataSource& src, int fieldCount);
    void accumulate(Pipeline& pipe, const QString& name);
    void startGroup(const Group& g);
    void endGroup(const Group& g);

    // Pages
    void newPage();
    void finishPage();
    void place(Strip strip);
    void put(const Strip& strip, Length from, Length to);
    Length findCut(const Strip& strip, Length avail) const;
    bool shownVisible(const Component& c) const;

    Report& report_;
    const Layout& layout_;
    std::shared_ptr<Document> doc_;
    QDateTime printTime_;
    Length cursor_ = 0;      // page coordinates
    Length bodyBottom_ = 0;  // where the page footer starts
    bool pageFresh_ = true;  // nothing but headers on the current page
    Report::Mark mark_;
    std::vector<const Element*> sumElements_;
    std::map<const Element*, double> sums_;
    std::map<QString, Pipeline> pipelines_;  // by upper-case name
    std::unordered_map<const Element*, Binding> bindings_;
    std::vector<const Group*> activeGroups_;
    std::map<const Component*, bool> shown_;  // visibility as of the current page position
};

}  // namespace rpt

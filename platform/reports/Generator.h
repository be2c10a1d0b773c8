#pragma once
// Lays a report out into pages: walks the main pipeline through the bands and groups, fires the
// print-time handlers and breaks the laid-out bands into pages where no unit that must stay
// whole (a line of text, a static band, a kept-together region) would be cut.

#include <QHash>
#include <QVariant>
#include <map>
#include <set>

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
    using Row = QHash<QString, QVariant>;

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
    QVariant fieldValue(const QString& pipeline, const QString& field);

    // Data
    DataSource* source(const QString& pipeline) const;
    static Row snapshot(const DataSource& src);
    void accumulate(const QString& pipeline);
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
    std::map<QString, Row> lastRow_;  // by upper-case pipeline: the last row read
    std::map<QString, Row> override_;
    std::vector<const Group*> activeGroups_;
    std::map<const Component*, bool> shown_;  // visibility as of the current page position
};

}  // namespace rpt

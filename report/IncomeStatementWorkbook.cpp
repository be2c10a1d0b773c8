#include "report/IncomeStatementWorkbook.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "platform/reports/Layout.h"
#include "platform/xlsx/CellNames.h"
#include "platform/xlsx/Workbook.h"
#include "report/GroupMarginColumns.h"
#include "report/IncomeStatement.h"
#include "report/IncomeStatementReport.h"
#include "report/MonthlyWorkbook.h"

namespace report {
namespace {

using Align = xlsx::CellStyle::Align;
using rpt::Element;
using rpt::ElementKind;

// The spreadsheet's notation for a report mask ("##,#0.00" and "#,0;-#,0" group thousands and
// show two or no decimals); no mask: the general format.
QString spreadsheetFormat(const QString& mask) {
    if (mask.isEmpty()) return {};
    const QString positive = mask.section(u';', 0, 0);
    const int point = int(positive.indexOf(u'.'));
    const int decimals = point < 0 ? 0 : int(positive.size()) - point - 1;
    return decimals == 0 ? QStringLiteral("#,##0")
                         : QStringLiteral("#,##0.") + QString(decimals, u'0');
}

int decimalsOf(const QString& format) {
    const int point = int(format.indexOf(u'.'));
    return point < 0 ? 0 : int(format.size()) - point - 1;
}

// An element of the layout where the page has it: its container's offset added.
struct Placed {
    const Element* element;
    rpt::Length left;

    rpt::Length center() const { return left + element->width / 2; }
    rpt::Length right() const { return left + element->width; }
};

std::vector<Placed> elementsOf(const rpt::Band* band, rpt::Length offset = 0) {
    std::vector<Placed> placed;
    if (!band) return placed;
    for (const rpt::Item& item : band->items)
        if (item.element) placed.push_back({item.element.get(), offset + item.element->left});
    return placed;
}

std::vector<Placed> elementsOf(const rpt::Region& region) {
    std::vector<Placed> placed;
    for (const rpt::Item& item : region.items)
        if (item.element) placed.push_back({item.element.get(), region.left + item.element->left});
    return placed;
}

// The elements of one kind in rows: those at the same height together, each row left to right,
// rows top to bottom.
std::vector<std::vector<Placed>> rowsOf(const std::vector<Placed>& elements,
                                        std::initializer_list<ElementKind> kinds) {
    std::map<rpt::Length, std::vector<Placed>> byTop;
    for (const Placed& p : elements)
        if (std::find(kinds.begin(), kinds.end(), p.element->kind) != kinds.end())
            byTop[p.element->top].push_back(p);
    std::vector<std::vector<Placed>> rows;
    for (auto& [top, row] : byTop) {
        std::sort(row.begin(), row.end(),
                  [](const Placed& a, const Placed& b) { return a.left < b.left; });
        rows.push_back(row);
    }
    return rows;
}

// A column of the group table: the field a detail element prints and the format it shows.
struct Column {
    QString field;
    QString format;
    rpt::Length left, right;
};

// Writes cells and remembers, per column, the longest text a value shows, so that every column
// can be made wide enough for its values.
class SheetWriter {
public:
    explicit SheetWriter(xlsx::Sheet& sheet) : sheet_(sheet) {}

    void text(int row, int column, const QString& text, xlsx::CellStyle style = {},
              bool measured = true) {
        sheet_.writeText(row, column, text, style);
        if (measured) note(column, text.size());
    }
    // A value of a result set: a number in the format, a text, or nothing for a null.
    void value(int row, int column, const QVariant& value, const QString& format,
               bool bold = false) {
        if (value.isNull()) return;
        if (value.typeId() == QMetaType::QString) {
            text(row, column, value.toString(), {QString(), bold, Align::General});
            return;
        }
        const double number = value.toDouble();
        sheet_.writeNumber(row, column, number, xlsx::CellStyle::withFormat(format, bold));
        note(column, shown(number, format).size());
    }
    // A total: the formula over rows first..last (0-based) of the column, its value cached.
    void sum(int row, int column, int first, int last, double cached, const QString& format,
             bool bold) {
        const QString letter = xlsx::columnLetters(column);
        sheet_.writeFormula(
            row, column, QStringLiteral("=SUM(%1%2:%1%3)").arg(letter).arg(first + 1).arg(last + 1),
            cached, xlsx::CellStyle::withFormat(format, bold));
        note(column, shown(cached, format).size());
    }
    void blank(int row, int column, const xlsx::CellStyle& style) {
        sheet_.writeBlank(row, column, style);
    }
    void applyWidths() {
        for (const auto& [column, length] : widths_)
            sheet_.setColumnWidth(column, std::max(6, length + 2));
    }
    xlsx::Sheet& sheet() { return sheet_; }

private:
    // As the report shows it, with digit grouping.
    static QString shown(double value, const QString& format) {
        if (format.isEmpty()) return QString::number(value, 'g', 15);
        return QLocale(QLocale::Portuguese, QLocale::Brazil)
            .toString(value, 'f', decimalsOf(format));
    }
    void note(int column, qsizetype length) {
        widths_[column] = std::max(widths_[column], int(length));
    }

    xlsx::Sheet& sheet_;
    std::map<int, int> widths_;
};

// The statement in the shape of the printed report: every column, caption and format comes
// from the layout, placed in the sheet's column nearest to where the page prints it.
class StatementSheet {
public:
    StatementSheet(const rpt::Layout& layout, const IncomeStatement& statement, SheetWriter& w)
        : layout_(layout), statement_(statement), w_(w) {
        const rpt::Group& group = *layout.groups.front();
        for (const Placed& p : elementsOf(layout.detail.get())) {
            if (p.element->kind != ElementKind::DbText) continue;
            columns_.push_back(
                {p.element->field, spreadsheetFormat(p.element->mask), p.left, p.right()});
        }
        std::sort(columns_.begin(), columns_.end(),
                  [](const Column& a, const Column& b) { return a.left < b.left; });
        // A column without a mask of its own shows its total's.
        for (const Placed& p : elementsOf(group.footer.get()))
            if (p.element->kind == ElementKind::Sum)
                for (Column& c : columns_)
                    if (c.field == p.element->field && c.format.isEmpty())
                        c.format = spreadsheetFormat(p.element->mask);
    }

    void write() {
        const rpt::Group& group = *layout_.groups.front();
        int row = header();
        ++row;
        row = titles(elementsOf(group.header.get()), row);
        margins_ = {fieldColumn(QStringLiteral("VALOR_ESTOQUE_INICIAL")),
                    fieldColumn(QStringLiteral("COMPRA_VALOR")),
                    fieldColumn(QStringLiteral("VENDA_VALOR")),
                    fieldColumn(QStringLiteral("VALOR_ESTOQUE_FINAL")), int(columns_.size())};
        writeGroupMarginTitles(w_.sheet(), margins_, row - 1);
        w_.sheet().freezeRows(row);
        row = table(row);
        row = totalsAndAmounts(elementsOf(group.footer.get()), row);
        for (const rpt::Item& item : group.footer->items) {
            if (!item.region) continue;
            if (hasSubReport(*item.region)) {
                if (!statement_.expenses.isEmpty()) row = expenses(*item.region, row + 1);
            } else {
                row = amounts(elementsOf(*item.region), row + 1);
            }
        }
    }

private:
    static bool hasSubReport(const rpt::Region& region) {
        return std::any_of(region.items.begin(), region.items.end(),
                           [](const rpt::Item& i) { return i.subReport != nullptr; });
    }

    // The sheet's column whose centre is nearest to what the page prints at left..right.
    int columnAt(rpt::Length left, rpt::Length right) const {
        const rpt::Length centre = (left + right) / 2;
        int best = 0;
        for (int c = 1; c < int(columns_.size()); ++c)
            if (std::abs((columns_[c].left + columns_[c].right) / 2 - centre) <
                std::abs((columns_[best].left + columns_[best].right) / 2 - centre))
                best = c;
        return best;
    }
    int columnAt(const Placed& p) const { return columnAt(p.left, p.right()); }
    int lastColumn() const { return int(columns_.size()) - 1; }

    QVariant valueOf(const Element& e, int row = 0) const {
        const ResultTable* table = IncomeStatementReport::pipelineTable(statement_, e.pipeline);
        return table ? table->value(row, e.field) : QVariant();
    }

    // The title and code in the first row, then each header line: captions and the
    // statement's texts in pairs, the first pair in the second and third columns.
    int header() {
        const rpt::Band* band = layout_.pageHeader ? layout_.pageHeader.get() : layout_.title.get();
        const std::vector<std::vector<Placed>> rows =
            rowsOf(elementsOf(band), {ElementKind::Label});
        const auto pairsOf = [&](const std::vector<Placed>& line) {
            std::vector<std::pair<QString, QString>> pairs;
            for (size_t i = 0; i + 1 < line.size(); ++i) {
                const std::optional<QString> text =
                    statement_.header.forLabel(line[i + 1].element->name);
                if (line[i].element->name.isEmpty() && text)
                    pairs.emplace_back(line[i].element->text, *text);
            }
            return pairs;
        };
        // The first row before the others: the sheet is written row by row, and the report's
        // code may stand lower on the page than some header lines.
        bool titled = false;
        for (const std::vector<Placed>& line : rows) {
            if (!pairsOf(line).empty()) continue;
            for (const Placed& p : line) {  // the title, or the report's code at the right
                if (!p.element->font.bold || p.element->text.isEmpty()) continue;
                if (!titled) {
                    w_.text(0, 0, p.element->text, xlsx::CellStyle::boldText(), false);
                    titled = true;
                } else {
                    w_.text(0, lastColumn(), p.element->text, {QString(), true, Align::Right},
                            false);
                }
            }
        }
        int row = 1;
        for (const std::vector<Placed>& line : rows) {
            const std::vector<std::pair<QString, QString>> pairs = pairsOf(line);
            if (pairs.empty()) continue;
            for (size_t k = 0; k < pairs.size(); ++k) {
                const int column = 1 + int(k) * 5;
                w_.text(row, column, pairs[k].first, {QString(), false, Align::Right}, false);
                w_.text(row, column + 1, pairs[k].second, {}, false);
            }
            ++row;
        }
        return row;
    }

    // The column titles: a title over several columns is centred across them.
    // A title over several of the table's columns is centred across them, unless one of
    // valueColumns (where the values under it go) lies among them: then it stands over that one.
    int titles(const std::vector<Placed>& elements, int row,
               const std::vector<int>& valueColumns = {}) {
        for (const std::vector<Placed>& line : rowsOf(elements, {ElementKind::Label})) {
            for (const Placed& p : line) {
                int first = -1, last = -1;
                for (int c = 0; c < int(columns_.size()); ++c) {
                    const rpt::Length centre = (columns_[c].left + columns_[c].right) / 2;
                    if (centre < p.left || centre > p.right()) continue;
                    if (first < 0) first = c;
                    last = c;
                }
                if (first < 0) first = last = columnAt(p);
                for (int c : valueColumns)
                    if (c >= first && c <= last) first = last = c;
                if (first == last) {
                    const Align align = p.element->align & Qt::AlignRight     ? Align::Right
                                        : p.element->align & Qt::AlignHCenter ? Align::CenterAcross
                                                                              : Align::General;
                    w_.text(row, first, p.element->text, {QString(), p.element->font.bold, align});
                    continue;
                }
                const xlsx::CellStyle across{QString(), p.element->font.bold, Align::CenterAcross};
                w_.text(row, first, p.element->text, across, false);
                for (int c = first + 1; c <= last; ++c) w_.blank(row, c, across);
            }
            ++row;
        }
        return row;
    }

    int table(int row) {
        const ResultTable& groups = statement_.tables.Qr_Relatorio;
        firstLine_ = row;
        for (int r = 0; r < groups.rows.size(); ++r, ++row) {
            for (int c = 0; c < int(columns_.size()); ++c)
                w_.value(row, c, groups.value(r, columns_[c].field), columns_[c].format);
            const GroupFigures g = groupFigures(statement_.groups.value(r));
            writeGroupMargins(w_.sheet(), margins_, row, g);
            total_.valorEstoqueInicial += g.valorEstoqueInicial;
            total_.compraValor += g.compraValor;
            total_.vendaValor += g.vendaValor;
            total_.valorEstoqueFinal += g.valorEstoqueFinal;
        }
        lastLine_ = row - 1;
        return row;
    }

    // The totals line (labels and sums at the height of the first sum), then the captioned
    // amounts below it.
    int totalsAndAmounts(const std::vector<Placed>& elements, int row) {
        for (const std::vector<Placed>& line :
             rowsOf(elements, {ElementKind::Label, ElementKind::Sum})) {
            if (std::none_of(line.begin(), line.end(),
                             [](const Placed& p) { return p.element->kind == ElementKind::Sum; }))
                continue;
            for (const Placed& p : line) {
                const Element& e = *p.element;
                if (e.kind == ElementKind::Label) {
                    w_.text(row, columnAt(p), e.text, xlsx::CellStyle::boldText(), false);
                    continue;
                }
                const int c = fieldColumn(e.field);
                if (c < 0 || lastLine_ < firstLine_) continue;
                double total = 0;
                for (const QVariant& v : columnValues(statement_.tables.Qr_Relatorio, e.field))
                    total += v.toDouble();
                w_.sum(row, c, firstLine_, lastLine_, total, spreadsheetFormat(e.mask),
                       e.font.bold);
            }
            if (lastLine_ >= firstLine_)
                writeGroupMarginTotals(w_.sheet(), margins_, row, firstLine_, lastLine_, total_);
            ++row;
        }
        return amounts(elements, row);
    }

    // Captioned amounts: a label and a value at the same height; the caption right-aligned in
    // the column before the value's.
    int amounts(const std::vector<Placed>& elements, int row) {
        for (const std::vector<Placed>& line :
             rowsOf(elements, {ElementKind::Label, ElementKind::DbText})) {
            if (line.size() != 2 || line[0].element->kind != ElementKind::Label ||
                line[1].element->kind != ElementKind::DbText)
                continue;
            const Element& caption = *line[0].element;
            const Element& amount = *line[1].element;
            const int column = columnAt(line[1]);
            w_.text(row, column - 1, caption.text, {QString(), caption.font.bold, Align::Right},
                    false);
            w_.value(row, column, valueOf(amount), spreadsheetFormat(amount.mask),
                     amount.font.bold);
            ++row;
        }
        return row;
    }

    // The expense list: the region's titles, the sub-report's lines and its totals.
    int expenses(const rpt::Region& region, int row) {
        const rpt::SubReport* sub = nullptr;
        for (const rpt::Item& item : region.items)
            if (item.subReport) sub = item.subReport.get();
        const ResultTable& list = statement_.tables.Qr_DespesaContabil;
        const rpt::Length offset = region.left + sub->left;
        std::vector<int> valueColumns;
        for (const Placed& p : elementsOf(sub->detail.get(), offset))
            if (p.element->kind == ElementKind::DbText) valueColumns.push_back(columnAt(p));
        row = titles(elementsOf(region), row, valueColumns);
        const int first = row;
        for (int r = 0; r < list.rows.size(); ++r, ++row)
            for (const Placed& p : elementsOf(sub->detail.get(), offset))
                if (p.element->kind == ElementKind::DbText)
                    w_.value(row, columnAt(p), list.value(r, p.element->field),
                             spreadsheetFormat(p.element->mask));
        for (const Placed& p : elementsOf(sub->summary.get(), offset)) {
            const Element& e = *p.element;
            if (e.kind == ElementKind::Label) {
                w_.text(row, columnAt(p), e.text, xlsx::CellStyle::boldText(), false);
            } else if (e.kind == ElementKind::Sum) {
                double total = 0;
                for (const QVariant& v : columnValues(list, e.field)) total += v.toDouble();
                w_.sum(row, columnAt(p), first, row - 1, total, spreadsheetFormat(e.mask),
                       e.font.bold);
            }
        }
        return row + 1;
    }

    int fieldColumn(const QString& field) const {
        for (int c = 0; c < int(columns_.size()); ++c)
            if (columns_[c].field.compare(field, Qt::CaseInsensitive) == 0) return c;
        return -1;
    }

    static QVariantList columnValues(const ResultTable& table, const QString& field) {
        QVariantList values;
        for (int r = 0; r < table.rows.size(); ++r) values << table.value(r, field);
        return values;
    }

    const rpt::Layout& layout_;
    const IncomeStatement& statement_;
    SheetWriter& w_;
    std::vector<Column> columns_;
    int firstLine_ = 0, lastLine_ = -1;
    GroupTableColumns margins_{};  // each group's margin, after the table's columns
    GroupFigures total_;           // the groups' values added up, for the margin of the totals
};

}  // namespace

void writeIncomeStatementWorkbook(pout::OutputSet& outputs, const QString& path,
                                  const IncomeStatement& statement,
                                  const PeriodComparison* periods) {
    xlsx::Workbook book(outputs, path);
    xlsx::Sheet& sheet = book.addSheet(QStringLiteral("Demonstrativo"));
    SheetWriter w(sheet);
    StatementSheet(IncomeStatementReport::layout(), statement, w).write();
    w.applyWidths();
    sheet.setLandscapeLetterOnePageWide();
    if (periods) addMonthlySheet(book, *periods);
    book.save();
}

}  // namespace report

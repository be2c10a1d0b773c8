/*
 * Lays an income-statement comparison out as one table of lines and columns. The constructor first
 * gathers every group and expense account found in any statement, sorts them, then builds the
 * lines in statement order and the columns: each period, optionally followed by its prior-year
 * period and their change, then the totals and the share column. value computes a cell
 * recursively: period columns read a statement's figures, total columns sum other columns or
 * recompute ratios, and change and share columns derive from other columns. cell adds the matching
 * spreadsheet formula through the caller's CellRef. Columns keep pointers into the comparison.
 */
#include "report/PeriodTable.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace report {
namespace {

// Captions of the four adjustment lines. Their order is the index order used by the adjustments
// array in figure() and by the signs of the UpdatedProfit formula.
const char* const kAdjustments[] = {
    "Descontos Concedidos a Clientes (-)",
    "Juros Cobrados de Clientes (+)",
    "Descontos Obtidos de Fornecedores (+)",
    "Juros Pagos a Fornecedores (-)",
};

QString codeText(double code) {
    // Fifteen significant digits in 'g' form print a whole code such as 12 as "12", with no
    // decimals.
    return QString::number(code, 'g', 15);
}

// Every statement of the comparison, in column order.
QList<const StatementFigures*> statements(const PeriodComparison& c) {
    QList<const StatementFigures*> all;
    for (const PeriodColumn& p : c.periods) all << &p.figures;
    for (const PeriodColumn& p : c.priorYear) all << &p.figures;
    // The whole period and its prior year are collected as well, although no column reads them, so
    // a group or account found only there still gets a line.
    all << &c.whole.figures;
    if (c.wholePriorYear) all << &c.wholePriorYear->figures;
    return all;
}

}  // namespace

bool TableLine::ratio() const {
    return kind == LineKind::GroupMargin || kind == LineKind::ProfitMargin ||
           kind == LineKind::SalesShare;
}

QString periodCaption(const Period& p) {
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    if (p.inicio.day() == 1 &&
        p.fim == QDate(p.inicio.year(), p.inicio.month(), p.inicio.daysInMonth()))
        return br.toString(p.inicio, QStringLiteral("MMM/yyyy")).remove(u'.');
    const QString f = QStringLiteral("dd/MM/yyyy");
    return p.inicio.toString(f) + QStringLiteral(" a ") + p.fim.toString(f);
}

PeriodTable::PeriodTable(const PeriodComparison& c) {
    // Builds the union of groups and accounts in first-seen order. A key matches on both code and
    // name, so one code that appears with two names gives two lines.
    for (const StatementFigures* f : statements(c)) {
        for (const GroupFigures& g : f->grupos)
            if (std::none_of(groups_.begin(), groups_.end(), [&](const GroupKey& k) {
                    return k.codigo == g.codigo && k.nome == g.nome;
                }))
                groups_ << GroupKey{g.codigo, g.nome};
        for (const ExpenseFigure& e : f->despesas)
            if (std::none_of(expenses_.begin(), expenses_.end(), [&](const ExpenseKey& k) {
                    return k.codigo == e.codigo && k.conta == e.conta;
                }))
                expenses_ << ExpenseKey{e.codigo, e.conta};
    }
    std::sort(groups_.begin(), groups_.end(), [](const GroupKey& a, const GroupKey& b) {
        return std::tie(a.codigo, a.nome) < std::tie(b.codigo, b.nome);
    });
    // The payments without an account come last, as the statement lists them.
    std::sort(expenses_.begin(), expenses_.end(), [](const ExpenseKey& a, const ExpenseKey& b) {
        // An account with a code sorts before one without. Among accounts with codes, the code
        // decides first and then the account text.
        if (a.codigo.has_value() != b.codigo.has_value()) return a.codigo.has_value();
        return std::tie(a.codigo, a.conta) < std::tie(b.codigo, b.conta);
    });

    const auto heading = [&](const char* caption) {
        // Headings and total lines carry index -1 and are bold. lineFor relies on that -1 to find
        // the single total line of a kind.
        lines_ << TableLine{LineKind::Heading, QString::fromUtf8(caption), -1, true};
    };
    const auto perGroup = [&](LineKind kind) {
        // The line's index is the group's position in the sorted groups_, which figure() uses to
        // find the group in each statement.
        for (int i = 0; i < groups_.size(); ++i)
            lines_ << TableLine{kind,
                                QStringLiteral("  ") + codeText(groups_[i].codigo) +
                                    QStringLiteral(" - ") + groups_[i].nome,
                                i};
    };
    heading("Vendas Líquidas");
    perGroup(LineKind::GroupSales);
    lines_ << TableLine{LineKind::SalesTotal, QStringLiteral("Total das Vendas"), -1, true};
    heading("Custo das Mercadorias Vendidas");
    perGroup(LineKind::GroupCost);
    lines_ << TableLine{LineKind::CostTotal, QStringLiteral("Total do Custo"), -1, true};
    heading("Lucro Bruto");
    perGroup(LineKind::GroupProfit);
    lines_ << TableLine{LineKind::ProfitTotal, QStringLiteral("LUCRO BRUTO"), -1, true};
    heading("Margem Bruta (%)");
    perGroup(LineKind::GroupMargin);
    lines_ << TableLine{LineKind::ProfitMargin, QStringLiteral("Margem Bruta Total (%)"), -1, true};
    // Index i, from 0 to 3, selects both the caption and the matching adjustment figure.
    for (int i = 0; i < 4; ++i)
        lines_ << TableLine{LineKind::Adjustment, QString::fromUtf8(kAdjustments[i]), i};
    lines_ << TableLine{LineKind::UpdatedProfit, QStringLiteral("LUCRO BRUTO ATUALIZADO"), -1,
                        true};
    heading("Despesas");
    for (int i = 0; i < expenses_.size(); ++i) {
        const ExpenseKey& e = expenses_[i];
        const QString code = e.codigo ? codeText(*e.codigo) : QString();
        // The payments without an account have neither code nor description.
        const QString caption = code.isEmpty() ? QStringLiteral("(sem conta contábil)")
                                               : code + QStringLiteral(" - ") + e.conta;
        lines_ << TableLine{LineKind::Expense, QStringLiteral("  ") + caption, i};
    }
    lines_ << TableLine{LineKind::ExpenseTotal, QStringLiteral("Total das Despesas"), -1, true};
    lines_ << TableLine{LineKind::NetProfit, QStringLiteral("LUCRO LIQUIDO NO PERÍODO"), -1, true};
    lines_ << TableLine{LineKind::SalesShare, QStringLiteral("% sobre Faturamento"), -1, true};

    // For each period, a Period column is added; with the prior year, its PriorYear column and a
    // Change column comparing the two follow. For example, two months with the prior year give jan
    // 0, jan-prior 1, AH 2, feb 3, feb-prior 4, AH 5, so current is {0,3} and previous is {1,4}.
    const bool prior = c.choice.anoAnterior;
    QList<int> current, previous;
    for (int i = 0; i < c.periods.size(); ++i) {
        current << int(columns_.size());
        columns_ << TableColumn{
            ColumnKind::Period, periodCaption(c.periods[i].period), &c.periods[i].figures, {}};
        if (!prior) continue;
        previous << int(columns_.size());
        // Reads priorYear[i] for every period, so the comparison must hold one prior-year column
        // per period whenever anoAnterior is set.
        columns_ << TableColumn{ColumnKind::PriorYear,
                                periodCaption(c.priorYear[i].period),
                                &c.priorYear[i].figures,
                                {}};
        columns_ << TableColumn{ColumnKind::Change, QStringLiteral("AH %"), nullptr, {},
                                current.last(),     previous.last()};
    }
    // With a single period, the share is taken of the first period column. With a total, it is
    // taken of the Total column instead.
    int shareOf = current.isEmpty() ? -1 : current.first();
    if (c.hasTotal()) {
        // Continuing the example, Total is column 6 and sums {0,3}. TotalPriorYear is column 7 and
        // sums {1,4}. The Change column compares 6 with 7 through shareOf and shareOf + 1, and
        // Share, the last column, refers to column 6.
        shareOf = int(columns_.size());
        columns_ << TableColumn{ColumnKind::Total, QStringLiteral("Total"), nullptr, current};
        if (prior) {
            columns_ << TableColumn{ColumnKind::TotalPriorYear,
                                    QStringLiteral("Total Ano Anterior"), nullptr, previous};
            columns_ << TableColumn{
                ColumnKind::Change, QStringLiteral("AH %"), nullptr, {}, shareOf, shareOf + 1};
        }
    }
    columns_ << TableColumn{ColumnKind::Share, QStringLiteral("AV %"), nullptr, {}, shareOf};
}

int PeriodTable::lineOf(LineKind kind) const {
    // Linear scan; returns the first matching line, which for a per-group kind is the first
    // group's line.
    for (int i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == kind) return i;
    return -1;
}

// The line of a kind for the same group as line (or the total line of a kind).
static int lineFor(const QList<TableLine>& lines, LineKind kind, int index) {
    // Pass -1 as the index to get a kind's total line, or a group, adjustment or account index to
    // get its line.
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].kind == kind && lines[i].index == index) return i;
    return -1;
}

std::optional<double> PeriodTable::figure(const TableLine& line, const StatementFigures& f) const {
    // Finds this statement's entry for the line's group by code and name. A statement where the
    // group had no movement has no entry.
    const auto group = [&]() -> const GroupFigures* {
        const GroupKey& k = groups_[line.index];
        for (const GroupFigures& g : f.grupos)
            if (g.codigo == k.codigo && g.nome == k.nome) return &g;
        return nullptr;
    };
    switch (line.kind) {
        case LineKind::Heading:
            return std::nullopt;
        case LineKind::GroupSales:
            // A group missing from the statement reads as zero for amounts, while its margin stays
            // empty.
            return group() ? group()->vendaValor : 0;
        case LineKind::GroupCost:
            return group() ? group()->custo() : 0;
        case LineKind::GroupProfit:
            return group() ? group()->lucroBruto() : 0;
        case LineKind::GroupMargin:
            return group() ? group()->margem() : std::nullopt;
        case LineKind::SalesTotal:
            return f.vendas;
        case LineKind::CostTotal:
            // The cost total is rounded like the group costs, so float noise does not show.
            return cleanFigure(f.custo);
        case LineKind::ProfitTotal:
            return f.lucroBruto;
        case LineKind::ProfitMargin:
            // A margin without sales is empty rather than zero.
            if (f.vendas == 0) return std::nullopt;
            return f.lucroBruto / f.vendas * 100;
        case LineKind::Adjustment: {
            const double adjustments[] = {f.descontoClientes, f.jurosClientes,
                                          f.descontoFornecedores, f.jurosFornecedores};
            return adjustments[line.index];
        }
        case LineKind::UpdatedProfit:
            return f.lucroBrutoAtualizado;
        case LineKind::Expense: {
            const ExpenseKey& k = expenses_[line.index];
            for (const ExpenseFigure& e : f.despesas)
                if (e.codigo == k.codigo && e.conta == k.conta) return e.valor;
            return 0;
        }
        case LineKind::ExpenseTotal:
            return f.totalDespesas;
        case LineKind::NetProfit:
            return f.lucroLiquido;
        case LineKind::SalesShare:
            return f.percSobreFaturamento;
    }
    return std::nullopt;
}

std::optional<double> PeriodTable::value(int l, int col) const {
    const TableLine& line = lines_[l];
    const TableColumn& column = columns_[col];
    if (line.kind == LineKind::Heading) return std::nullopt;
    // Reads another line of the same column, counting an empty cell as zero. The recursion ends at
    // period columns, which read figures directly.
    const auto at = [&](LineKind kind, int index) {
        return value(lineFor(lines_, kind, index), col).value_or(0);
    };
    switch (column.kind) {
        case ColumnKind::Period:
        case ColumnKind::PriorYear:
            return figure(line, *column.figures);
        case ColumnKind::Total:
        case ColumnKind::TotalPriorYear: {
            // Margins are not summed across periods but recomputed from the column's summed sales
            // and profit. For example, Jan with sales 100 and profit 20 and Feb with sales 300 and
            // profit 30 give 50/400*100 = 12.5, not 20 + 10.
            if (line.kind == LineKind::GroupMargin || line.kind == LineKind::ProfitMargin) {
                const bool g = line.kind == LineKind::GroupMargin;
                const double sales =
                    at(g ? LineKind::GroupSales : LineKind::SalesTotal, g ? line.index : -1);
                if (sales == 0) return std::nullopt;
                return at(g ? LineKind::GroupProfit : LineKind::ProfitTotal, g ? line.index : -1) /
                       sales * 100;
            }
            if (line.kind == LineKind::SalesShare) {
                const double sales = at(LineKind::SalesTotal, -1);
                // Unlike the margins, the share of sales is 0, not empty, when there are no sales,
                // which matches what figure() gives in a period column.
                return sales == 0 ? 0 : at(LineKind::NetProfit, -1) / sales * 100;
            }
            double sum = 0;
            // Every other line is summed over its summed columns, with empty cells counting as
            // zero.
            for (int c : column.summed) sum += value(l, c).value_or(0);
            return sum;
        }
        case ColumnKind::Change: {
            // Change divides by |before|, so a move from a loss of -50 to -20 shows +60 rather
            // than -60. A missing or zero prior value gives an empty cell.
            if (line.ratio()) return std::nullopt;
            const std::optional<double> before = value(l, column.prior);
            if (!before || *before == 0) return std::nullopt;
            return (value(l, column.current).value_or(0) - *before) / std::fabs(*before) * 100;
        }
        case ColumnKind::Share: {
            // Share is the line over the sales total of the column given by current. For example,
            // a cost of 60 against sales of 200 gives 30.
            if (line.ratio()) return std::nullopt;
            const std::optional<double> sales =
                value(lineFor(lines_, LineKind::SalesTotal, -1), column.current);
            if (!sales || *sales == 0) return std::nullopt;
            return value(l, column.current).value_or(0) / *sales * 100;
        }
    }
    return std::nullopt;
}

TableCell PeriodTable::cell(int l, int col, const CellRef& ref) const {
    // The value is always computed. Without a ref, the cell has no formula.
    TableCell cell{value(l, col), {}};
    if (!ref) return cell;
    const TableLine& line = lines_[l];
    const TableColumn& column = columns_[col];
    const auto at = [&](LineKind kind, int index) {
        return ref(lineFor(lines_, kind, index), col);
    };
    // The lines of a kind, one per group or account, as a range; empty when there are none.
    const auto range = [&](LineKind kind, int count) -> QString {
        if (count == 0) return {};
        return QStringLiteral("SUM(%1:%2)")
            .arg(ref(lineFor(lines_, kind, 0), col), ref(lineFor(lines_, kind, count - 1), col));
    };
    // %1 is the part, %2 the whole and %3 what shows when the whole is zero, for example
    // =IF(B5=0,"",B9/B5*100).
    const auto ratio = [&](const QString& part, const QString& whole, const char* none) {
        return QStringLiteral("=IF(%2=0,%3,%1/%2*100)").arg(part, whole, QLatin1String(none));
    };
    QString f;
    if (line.kind == LineKind::Heading) return cell;
    if (column.kind == ColumnKind::Change) {
        if (line.ratio()) return cell;
        const QString now = ref(l, column.current), before = ref(l, column.prior);
        // This mirrors value(): the cell is empty when the prior cell is zero, and the change is
        // divided by ABS of the prior value.
        f = QStringLiteral("=IF(%2=0,\"\",(%1-%2)/ABS(%2)*100)").arg(now, before);
    } else if (column.kind == ColumnKind::Share) {
        if (line.ratio()) return cell;
        f = ratio(ref(l, column.current),
                  ref(lineFor(lines_, LineKind::SalesTotal, -1), column.current), "\"\"");
    } else if ((column.kind == ColumnKind::Total || column.kind == ColumnKind::TotalPriorYear) &&
               !line.ratio()) {
        // A non-ratio line in a total column adds the same line of its summed columns, for example
        // =SUM(B7,E7). Ratio lines fall through to the per-line formulas below, which use the
        // total column's own cells, as value() does.
        QStringList cells;
        for (int c : column.summed) cells << ref(l, c);
        f = QStringLiteral("=SUM(") + cells.join(u',') + u')';
    } else {
        // Derived lines reference lines of the same column. Lines with figures of their own (group
        // sales and cost, adjustments, expenses) hit default and keep an empty formula.
        switch (line.kind) {
            case LineKind::SalesTotal:
                // With no groups, range gives an empty text, so the total has no formula.
                f = range(LineKind::GroupSales, int(groups_.size()));
                break;
            case LineKind::CostTotal:
                f = range(LineKind::GroupCost, int(groups_.size()));
                break;
            case LineKind::ExpenseTotal:
                f = range(LineKind::Expense, int(expenses_.size()));
                break;
            case LineKind::GroupProfit:
                f = at(LineKind::GroupSales, line.index) + u'-' +
                    at(LineKind::GroupCost, line.index);
                break;
            case LineKind::ProfitTotal:
                f = at(LineKind::SalesTotal, -1) + u'-' + at(LineKind::CostTotal, -1);
                break;
            case LineKind::GroupMargin:
                f = ratio(at(LineKind::GroupProfit, line.index),
                          at(LineKind::GroupSales, line.index), "\"\"");
                break;
            case LineKind::ProfitMargin:
                f = ratio(at(LineKind::ProfitTotal, -1), at(LineKind::SalesTotal, -1), "\"\"");
                break;
            case LineKind::UpdatedProfit:
                // Gross profit minus customer discounts, plus customer interest, plus supplier
                // discounts, minus supplier interest. The signs follow the (-) and (+) in the
                // captions.
                f = QStringLiteral("%1-%2+%3+%4-%5")
                        .arg(at(LineKind::ProfitTotal, -1), at(LineKind::Adjustment, 0),
                             at(LineKind::Adjustment, 1), at(LineKind::Adjustment, 2),
                             at(LineKind::Adjustment, 3));
                break;
            case LineKind::NetProfit:
                f = at(LineKind::UpdatedProfit, -1) + u'-' + at(LineKind::ExpenseTotal, -1);
                break;
            case LineKind::SalesShare:
                // The fallback is 0 rather than empty, matching value() for the share of sales.
                f = ratio(at(LineKind::NetProfit, -1), at(LineKind::SalesTotal, -1), "0");
                break;
            default:
                break;
        }
        // SUM ranges and the subtractions are built without a leading '=', so it is added here. An
        // empty formula stays empty.
        if (!f.isEmpty() && !f.startsWith(u'=')) f.prepend(u'=');
    }
    cell.formula = f;
    return cell;
}

}  // namespace report

// The demo history, simulated day by day for each company: goods arrive from the purchases that
// the reorder rule placed, now and then move between warehouses or are corrected by a count,
// and leave with the sales; each month closes with the purchases for the company's own use and
// its expenses. Every document writes its stock movement at its own moment.
#include <algorithm>
#include <numbers>

#include "erp/DemoBuilder.h"

namespace erp::demo {

namespace {

constexpr double kCompanyShare[] = {0, 0.5, 0.2, 0.3};
// Sale lines a day at scale 1, before seasons and growth.
constexpr double kLinesPerDay = 10.0;
constexpr double kLinesPerNormalInvoice = 2.5;

// Of each active warehouse, the share of the stocked products it keeps.
double presence(int warehouse) {
    switch (warehouse) {
        case 1:
            return 0.95;
        case 2:
            return 0.35;
        case 4:
            return 0.45;
        case 6:
            return 0.6;
        case 7:
            return 0.25;
        case 8:
            return 0.25;
        case 3:  // the old depot, emptied into the central one early in 2022
            return 0.2;
        case 5:  // the damaged-goods room of the branch, likewise
            return 0.1;
    }
    return 0;
}
int mainWarehouse(int company) {
    return company == 1 ? 1 : company == 2 ? 4 : 6;
}
bool isShop(int warehouse) {
    return warehouse == 2 || warehouse == 7;
}
// Sales peak before Christmas and slow down after Carnival; the business grows 7 % a year.
double season(const QDate& d) {
    return 1 + 0.12 * std::cos(2 * std::numbers::pi * (d.dayOfYear() - 350) / 365.0);
}
// The branch closed for refurbishment for a month: no movement at all.
bool quiet(int company, const QDate& d) {
    return company == 2 && d.year() == 2024 && d.month() == 3;
}
const QDate kLastPurchaseOfDiscontinued(2023, 6, 30);

int poisson(DemoState& s, double mean) {
    const int whole = int(mean);
    return whole + (s.rng.chance(mean - whole) ? 1 : 0);
}

class History {
public:
    explicit History(DemoState& s)
        : s_(s),
          ledger_(s),
          finance_(s),
          billing_(s.c, "norva_ven.item_faturamento",
                   {"sequencial_item_faturamento",
                    "codigo_empresa",
                    "data_faturamento",
                    "numero_nota",
                    "situacao_nota",
                    "operacao_categoria",
                    "categoria_saida",
                    "codigo_produto",
                    "codigo_material",
                    "codigo_unidade_medida",
                    "sequencial_linha",
                    "quantidade_unitaria",
                    "quantidade_peso",
                    "quantidade_devolvida",
                    "peso_devolvido",
                    "valor_produto_item",
                    "valor_frete",
                    "icms_st",
                    "valor_ipi",
                    "despesas_acessorias"}),
          outgoing_(s.c, "norva_mat.nota_saida",
                    {"sequencial_nota_saida", "codigo_empresa", "numero_nota", "data_emissao",
                     "situacao"}),
          notes_(s.c, "norva_mat.nota_entrada",
                 {"sequencial_nota_entrada", "codigo_empresa", "codigo_fornecedor",
                  "sequencial_categoria_entrada", "numero_nota", "situacao", "data_entrada"}),
          items_(s.c, "norva_mat.item_entrada",
                 {"sequencial_item_entrada", "sequencial_nota_entrada", "codigo_material",
                  "quantidade", "unidade_entrada", "valor_mercadoria", "valor_ipi", "valor_icms_st",
                  "valor_frete", "despesas_acessorias", "valor_desconto_item", "desconto_nota"}) {}

    void run() {
        placeStock();
        openingInventory();
        for (QDate d = s_.firstDay(); d <= s_.lastDay(); d = d.addDays(1)) {
            const bool sunday = d.dayOfWeek() == Qt::Sunday;
            for (int c = 1; c <= 3; ++c) {
                if (quiet(c, d)) continue;
                if (!sunday) receive(c, d);
                shuffle(c, d);
                if (!sunday) sell(c, d);
            }
            if (d.addDays(1).day() == 1)
                for (int c = 1; c <= 3; ++c) closeMonth(c, d);
        }
        ledger_.finish();
        finance_.flush();
        for (BulkInsert* b : {&billing_, &outgoing_, &notes_, &items_}) b->flush();
    }

private:
    const Warehouse& warehouse(int code) const {
        return *std::find_if(s_.warehouses.begin(), s_.warehouses.end(),
                             [&](const Warehouse& w) { return w.code == code; });
    }
    const Material& material(const StockPair& p) const { return s_.materials[size_t(p.material)]; }
    double growth(const QDate& d) const { return 1 + 0.07 * s_.firstDay().daysTo(d) / 365.0; }
    double inflation(const QDate& d) const {
        return std::pow(1.05, s_.firstDay().daysTo(d) / 365.0);
    }

    // Which warehouses keep which products, how much of the sales each pair makes, and the
    // rate of sales that its reorder rule expects.
    void placeStock() {
        for (int i = 0; i < int(s_.materials.size()); ++i) {
            if (!s_.materials[size_t(i)].stocked) continue;
            bool placed = false;
            for (const Warehouse& w : s_.warehouses) {
                if (!s_.rng.chance(presence(w.code))) continue;
                ledger_.pair(w, i);
                placed = placed || w.active;
                if (!w.active) ledger_.pair(warehouse(mainWarehouse(w.company)), i);
            }
            if (!placed) ledger_.pair(warehouse(1), i);
        }
        for (int c = 1; c <= 3; ++c) {
            double total = 0;
            for (int p = 0; p < int(ledger_.pairs.size()); ++p) {
                StockPair& pair = ledger_.pairs[size_t(p)];
                if (pair.company != c || !warehouse(pair.warehouse).active) continue;
                pair.sellable = true;
                total += material(pair).popularity * (isShop(pair.warehouse) ? 0.5 : 1);
                picks_[c].push_back({total, p});
            }
            const double lines = kLinesPerDay * s_.scale * kCompanyShare[c];
            for (const auto& [cumulative, p] : picks_[c]) {
                StockPair& pair = ledger_.pairs[size_t(p)];
                const double share =
                    material(pair).popularity * (isShop(pair.warehouse) ? 0.5 : 1) / total;
                pair.rate = lines * share * material(pair).lot * 0.85;  // 85 % are billed
            }
        }
    }

    // A pair of the company, drawn by its share of the sales.
    int pick(int company) {
        const auto& list = picks_[company];
        const double r = s_.rng.unit() * list.back().first;
        return std::upper_bound(list.begin(), list.end(), std::make_pair(r, INT_MAX))->second;
    }

    // Counted on the last second before the history starts: about a month of sales in the
    // active warehouses, odd lots in the inactive ones.
    void openingInventory() {
        const QDateTime when = at(s_.firstDay().addDays(-1), kLastSecond);
        for (int p = 0; p < int(ledger_.pairs.size()); ++p) {
            const StockPair& pair = ledger_.pairs[size_t(p)];
            const double quantity = pair.sellable ? std::ceil(pair.rate * s_.uniform(20, 40))
                                                  : double(s_.rng.between(10, 60));
            if (quantity >= 1)
                ledger_.move(when, p, 'I', quantity, material(pair).cost * s_.uniform(0.97, 1.03));
            if (!pair.sellable)
                closures_.push_back({s_.firstDay().addDays(s_.rng.between(31, 89)), p});
        }
    }

    // The reorder rule: below about ten days of sales (and the lead time), order up to one to
    // one and a half months; a slow seller at least enough for a few customers' lines.
    void reorder(int p, const QDate& d) {
        StockPair& pair = ledger_.pairs[size_t(p)];
        const Material& m = material(pair);
        if (pair.ordered || !pair.sellable || (m.discontinued && d > kLastPurchaseOfDiscontinued))
            return;
        const double daily = pair.rate * season(d) * growth(d);
        const int lead = s_.rng.between(2, 6);
        if (pair.balance >= std::max(daily * (lead + 10), 2 * m.lot)) return;
        const double need = std::max(daily * s_.uniform(30, 45), 3 * m.lot) - pair.balance;
        const double buy = std::max(1.0, std::ceil(need / m.buyFactor));
        pending_[pair.company].emplace(d.addDays(lead), Arrival{p, buy});
        pair.ordered = true;
    }

    // Net value of a purchase item as the income statement reads it: goods, taxes, freight and
    // expenses less discounts, each part now and then missing.
    double purchaseItem(qint64 note, const Material& m, double quantity, double unitCost) {
        const double goods = cents(quantity * m.buyFactor * unitCost);
        const auto part = [&](double probability, double lo, double hi) {
            return s_.rng.chance(probability) ? cents(goods * s_.uniform(lo, hi)) : -1.0;
        };
        const double parts[] = {part(0.35, 0.05, 0.05),  part(0.2, 0.03, 0.04),
                                part(0.45, 0.005, 0.02), part(0.12, 0.001, 0.005),
                                part(0.3, 0.01, 0.03),   part(0.12, 0.002, 0.01)};
        std::vector<ParamValue> row{I(++item_),  I(note),      I(m.code),
                                    F(quantity), T(m.buyUnit), F(goods)};
        double net = goods;
        for (int i = 0; i < 6; ++i) {
            row.push_back(parts[i] < 0 ? N() : F(parts[i]));
            if (parts[i] > 0) net += i < 4 ? parts[i] : -parts[i];
        }
        items_.add(row);
        return net;
    }

    qint64 note(int company, const ParamValue& supplier, int category, const char* situation,
                const QDateTime& when) {
        const qint64 n = ++note_;
        notes_.add({I(n), I(company), supplier, I(category), I(40000 + n), T(situation), D(when)});
        return n;
    }

    // The goods ordered for this day (and any held back by a Sunday or a closed month), on one
    // invoice per supplier and up to five items.
    void receive(int company, const QDate& d) {
        auto& pending = pending_[company];
        std::vector<Arrival> today;
        for (auto it = pending.begin(); it != pending.end() && it->first <= d;
             it = pending.erase(it))
            today.push_back(it->second);
        if (today.empty()) return;
        std::stable_sort(today.begin(), today.end(), [&](const Arrival& a, const Arrival& b) {
            return supplierOf(a) < supplierOf(b);
        });
        std::vector<std::pair<size_t, size_t>> invoices;  // [first, last) of today
        for (size_t i = 0; i < today.size();) {
            size_t j = i + 1;
            while (j < today.size() && j - i < 5 && supplierOf(today[j]) == supplierOf(today[i]))
                ++j;
            invoices.push_back({i, j});
            i = j;
        }
        const int step = 2 * 3600 / int(invoices.size() + 1);
        int clock = 7 * 3600;
        for (const auto& [first, last] : invoices) {
            clock += s_.rng.between(1, step);
            const QDateTime when = at(d, clock);
            const int supplier = supplierOf(today[first]);
            const double u = s_.rng.unit();
            const int category = u < 0.85 ? 1 : u < 0.9 ? 3 : u < 0.97 ? 4 : 5;
            const qint64 n = note(company, I(supplier), category, "F", when);
            double total = 0;
            for (size_t i = first; i < last; ++i) {
                StockPair& pair = ledger_.pairs[size_t(today[i].pair)];
                const Material& m = material(pair);
                const double unitCost = m.cost * inflation(d) * s_.uniform(0.96, 1.04);
                const double net = purchaseItem(n, m, today[i].quantity, unitCost);
                const double quantity = today[i].quantity * m.buyFactor;
                ledger_.move(when, today[i].pair, 'E', quantity, net / quantity);
                pair.ordered = false;
                total += net;
            }
            finance_.purchase(company, supplier, when, cents(total));
        }
    }

    // Between the arrivals and the sales: the inactive warehouses emptied, transfers between
    // warehouses of the company, and count adjustments of both signs.
    void shuffle(int company, const QDate& d) {
        int clock = 9 * 3600;
        const auto next = [&] { return at(d, clock += s_.rng.between(1, 60)); };
        for (const auto& [day, p] : closures_) {
            const StockPair& from = ledger_.pairs[size_t(p)];
            if (day != d || from.company != company || from.balance <= 0) continue;
            const int to = ledger_.find(mainWarehouse(company), from.material);
            const QDateTime when = next();
            const double quantity = from.balance;
            ledger_.move(when, p, 'T', -quantity);
            ledger_.move(when, to, 'T', quantity);
        }
        for (int t = poisson(s_, 0.4 * s_.scale / 30); t > 0; --t) {
            const int p = pick(company);
            const StockPair& from = ledger_.pairs[size_t(p)];
            const double quantity = std::floor(from.balance * s_.uniform(0.1, 0.4));
            if (quantity < 1) continue;
            for (const Warehouse& w : s_.warehouses) {
                if (w.company != company || !w.active || w.code == from.warehouse) continue;
                const int to = ledger_.find(w.code, from.material);
                if (to < 0) continue;
                const QDateTime when = next();
                ledger_.move(when, p, 'T', -quantity);
                ledger_.move(when, to, 'T', quantity);
                break;
            }
        }
        for (int a = poisson(s_, 0.5 * s_.scale / 30); a > 0; --a) {
            const int p = pick(company);
            const double balance = ledger_.pairs[size_t(p)].balance;
            if (balance < 10) continue;
            const double delta = std::max(1.0, std::round(balance * s_.uniform(0.005, 0.03)));
            ledger_.move(next(), p, 'A', s_.rng.chance(0.6) ? -delta : delta);
            reorder(p, d);
        }
    }

    void sell(int company, const QDate& d) {
        const double lines =
            kLinesPerDay * s_.scale * kCompanyShare[company] * season(d) * growth(d) * 7 / 6;
        // The invoices of the day, their fractions carried over, so that a month's count
        // follows the expected sales closely even for a small company.
        double& owed = owedInvoices_[company];
        owed += lines / kLinesPerNormalInvoice;
        std::vector<int> times(static_cast<size_t>(owed));
        owed -= double(times.size());
        for (int& t : times)
            t = s_.rng.chance(0.02) ? kLastSecond : s_.rng.between(10 * 3600, 21 * 3600);
        std::sort(times.begin(), times.end());
        for (const int t : times) invoice(company, at(d, t));
    }

    // One outgoing invoice: an ordinary sale (billed, or cancelled, returned or without
    // situation, which move no stock), a price complement, a bonus shipment or a customer
    // return.
    void invoice(int company, const QDateTime& when) {
        enum Kind { Sale, Complement, Bonus, Return } kind;
        const double u = s_.rng.unit();
        kind = u < 0.93 ? Sale : u < 0.945 ? Complement : u < 0.965 ? Bonus : Return;
        const double r = s_.rng.unit();
        QString situation = QStringLiteral("E");
        if (kind == Sale) situation = r < 0.92 ? "E" : r < 0.96 ? "C" : r < 0.98 ? "R" : QString();
        if (kind == Bonus) situation = r < 0.8 ? "E" : r < 0.9 ? "C" : QString();
        if (kind == Return) situation = r < 0.85 ? "E" : "C";
        const bool billed = situation == "E";
        const ParamValue situationValue = situation.isNull() ? N() : T(situation);
        const char* operation = kind == Sale         ? (s_.rng.chance(0.08) ? "R" : "V")
                                : kind == Complement ? "V"
                                : kind == Bonus      ? "B"
                                                     : "D";
        const ParamValue category = kind == Sale         ? (s_.rng.chance(0.05) ? N() : I(1))
                                    : kind == Complement ? I(2)
                                    : kind == Bonus      ? I(3)
                                                         : I(4);
        const int lineCount = kind == Sale         ? s_.rng.between(2, 3)
                              : kind == Complement ? 1
                                                   : s_.rng.between(1, 2);
        const qint64 number = outgoingCount_ + 1;
        int written = 0;
        double total = 0;
        for (int line = 0; line < lineCount; ++line) {
            // A customer asks again, up to twice, for what is out of stock.
            int p = pick(company);
            for (int retry = 0; retry < 2 && ledger_.pairs[size_t(p)].balance < 1; ++retry)
                p = pick(company);
            const StockPair& pair = ledger_.pairs[size_t(p)];
            const Material& m = material(pair);
            if (m.discontinued && pair.balance <= 0 && when.date() > kLastPurchaseOfDiscontinued)
                continue;  // a line sold out and no longer traded
            const QString& product =
                m.products[size_t(s_.rng.between(0, int(m.products.size()) - 1))];
            const double average = ledger_.averageCost(company, pair.material);
            const double price =
                cents((average > 0 ? average : m.cost) * (1 + m.margin) * s_.uniform(0.95, 1.05));
            double quantity = std::max(1.0, std::round(m.lot * s_.uniform(0.3, 1.7)));
            if (kind == Bonus) quantity = std::max(1.0, std::round(m.lot * s_.uniform(0.05, 0.2)));
            if (kind == Complement) quantity = 0;
            if ((kind == Sale && billed) || kind == Bonus) {
                quantity = std::min(quantity, pair.balance);  // what is left is what ships
                if (quantity < 1) continue;
            }
            double returned = -1;  // none given
            if (kind == Return) {
                const double rr = s_.rng.unit();
                returned = rr < 0.75  ? std::max(1.0, std::round(m.lot * s_.uniform(0.05, 0.3)))
                           : rr < 0.9 ? 0
                                      : -1;
            }
            const double value = kind == Complement ? s_.rng.money(20, 300)
                                 : kind == Return   ? std::max(returned, 0.0) * price
                                                    : quantity * price;
            const auto extra = [&](double probability, double lo, double hi) {
                return kind == Sale && s_.rng.chance(probability)
                           ? F(cents(value * s_.uniform(lo, hi)))
                           : N();
            };
            const bool valueless = kind == Sale && s_.rng.chance(0.003);
            const ParamValue freight = extra(0.35, 0.005, 0.02), icmsSt = extra(0.2, 0.03, 0.05),
                             ipi = extra(0.15, 0.02, 0.05), expenses = extra(0.1, 0.001, 0.005);
            const double billedQuantity = kind == Return ? std::max(quantity, returned) : quantity;
            billing_.add({I(++billingRow_),
                          I(company),
                          D(when),
                          I(70000 + number),
                          situationValue,
                          T(operation),
                          category,
                          T(product),
                          I(m.code),
                          T(m.unit),
                          I(line + 1),
                          F(billedQuantity),
                          F(grams(billedQuantity * m.weight)),
                          returned < 0 ? N() : F(returned),
                          returned < 0 ? N() : F(grams(returned * m.weight)),
                          valueless ? N() : F(cents(value)),
                          freight,
                          icmsSt,
                          ipi,
                          expenses});
            ++written;
            if (kind == Sale && !valueless) {
                total += cents(value);
                for (const ParamValue* v : {&freight, &icmsSt, &ipi, &expenses})
                    if (v->type != pdb::ParamType::Null) total += v->value.toDouble();
            }
            if ((kind == Sale && billed) || kind == Bonus) {
                ledger_.move(when, p, kind == Bonus ? 'B' : 'S', -quantity);
                reorder(p, when.date());
            }
            if (kind == Return && returned > 0) ledger_.move(when, p, 'D', returned);
        }
        if (written == 0) return;
        ++outgoingCount_;
        outgoing_.add({I(number), I(company), I(70000 + number), D(dayOf(when)), situationValue});
        if (kind != Sale || total <= 0) return;
        if (billed) {
            monthSales_[company] += total;
            finance_.sale(company, number, when, cents(total), true);
        } else if (!situation.isNull() && s_.rng.chance(0.3)) {
            // A title issued before the invoice was cancelled or returned.
            finance_.sale(company, number, when, cents(total), false);
        }
    }

    // The month's purchases for the company's own use (never stocked), the invoices the income
    // statement leaves out (open, cancelled, of a supplier without a record), and the expenses.
    void closeMonth(int company, const QDate& d) {
        if (!quiet(company, d)) {
            int clock = 16 * 3600;
            const auto consumable = [&] {
                for (;;) {
                    const Material& m =
                        s_.materials[size_t(s_.rng.between(0, int(s_.materials.size()) - 1))];
                    if (!m.stocked) return m;
                }
            };
            // Each invoice worth about 0.3 % of a month's sales.
            const double worth =
                0.003 * std::max(monthSales_[company], usualSales_[company]) / (1 + s_.scale / 10);
            const auto items = [&](qint64 n, bool stocked) {
                double total = 0;
                const int count = s_.rng.between(1, 3);
                for (int i = count; i > 0; --i) {
                    const Material& m =
                        stocked ? material(ledger_.pairs[size_t(pick(company))]) : consumable();
                    const double unit = m.cost * inflation(d);
                    const double quantity = std::max(
                        1.0,
                        std::round(worth / count / (unit * m.buyFactor) * s_.uniform(0.5, 1.5)));
                    total += purchaseItem(n, m, quantity, unit);
                }
                return total;
            };
            for (int i = 1 + s_.scale / 10; i > 0; --i) {
                const int supplier = s_.rng.between(1, s_.supplierCount);
                const QDateTime when = at(d, clock += 60);
                const qint64 n = note(company, I(supplier), 2, "F", when);
                finance_.purchase(company, supplier, when, cents(items(n, false)));
            }
            if (s_.rng.chance(0.25))
                items(note(company, I(s_.rng.between(1, s_.supplierCount)), 1, "A",
                           at(d, clock += 60)),
                      true);
            if (s_.rng.chance(0.2))
                items(note(company, I(s_.rng.between(1, s_.supplierCount)), 1, "C",
                           at(d, clock += 60)),
                      true);
            if (s_.rng.chance(0.25))
                items(note(company, s_.rng.chance(0.6) ? I(900000 + note_) : N(), 2, "F",
                           at(d, clock += 60)),
                      false);
        }
        // The usual level of sales follows the months' sales slowly, as fixed costs do.
        double& sales = monthSales_[company];
        double& usual = usualSales_[company];
        if (sales > 0) usual = usual > 0 ? 0.7 * usual + 0.3 * sales : sales;
        // A month closed for refurbishment costs what its trade would have.
        finance_.monthExpenses(company, d, quiet(company, d) ? usual : sales, usual);
        // The bills of the month before the history, paid in its first month like any other.
        if (d.addDays(1).addMonths(-1) == s_.firstDay())
            finance_.monthExpenses(company, s_.firstDay().addDays(-1), sales, usual);
        sales = 0;
    }

    struct Arrival {
        int pair;
        double quantity;  // in the buy unit
    };
    int supplierOf(const Arrival& a) const {
        return material(ledger_.pairs[size_t(a.pair)]).supplier;
    }

    DemoState& s_;
    StockLedger ledger_;
    Finance finance_;
    BulkInsert billing_, outgoing_, notes_, items_;
    std::vector<std::pair<double, int>> picks_[4];  // per company: cumulative share, pair
    std::multimap<QDate, Arrival> pending_[4];
    std::vector<std::pair<QDate, int>> closures_;
    double monthSales_[4] = {}, usualSales_[4] = {}, owedInvoices_[4] = {};
    qint64 billingRow_ = 0, outgoingCount_ = 0, note_ = 0, item_ = 0;
};

}  // namespace

void writeHistory(DemoState& s) {
    History(s).run();
}

}  // namespace erp::demo

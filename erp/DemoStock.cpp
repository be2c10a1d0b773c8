// Demo materials with their products and unit conversions, and the stock ledger that the
// documents of the history write: dated movements per warehouse and material carrying the
// balances after each movement and the company's moving average cost, so that a balance on a
// day is one look-up.
#include <algorithm>

#include "erp/DemoBuilder.h"
#include "erp/DemoData.h"

namespace erp::demo {

QDate DemoState::firstDay() const {
    return QDate(kDemoFirstYear, 1, 1);
}
QDate DemoState::lastDay() const {
    return QDate(kDemoLastYear, 12, 31);
}

namespace {

// The k-th material of a group: an article of the group's catalogue, the repeats of an article
// told apart as another line of it.
Material makeMaterial(DemoState& s, const GroupCatalogue& g, int k, int code, QString& name) {
    const Article& a = g.articles[size_t(k) % g.articles.size()];
    static const char* lines[] = {"Premium", "Econômico", "Tradicional", "Extra", "Seleção"};
    const int repeat = k / int(g.articles.size());
    name = QString::fromUtf8(a.name);
    if (repeat > 0) name += ' ' + QString::fromUtf8(lines[(repeat - 1) % 5]);
    if (repeat > 5) name += QStringLiteral(" %1").arg(code);
    Material m;
    m.code = code;
    m.family = g.family;
    m.group = g.code;
    m.margin = g.margin;
    m.type = QChar::fromLatin1(g.kind == 'X' ? a.type : g.kind);
    m.unit = QString::fromLatin1(a.unit);
    m.weight = a.weight;
    m.buyUnit = m.unit;
    m.buyFactor = 1;
    // Light products come in boxes or bales of the stock unit; heavy ones, and whatever the
    // company buys for its own use, by the unit.
    if (m.type == 'P' && a.weight <= 3 && m.unit != "KG") {
        if (s.rng.chance(0.55)) {
            static const int box[] = {6, 12, 24};
            m.buyUnit = QStringLiteral("CX");
            m.buyFactor = a.weight >= 1 ? 6 : box[s.rng.between(0, 2)];
        } else if (s.rng.chance(0.3)) {
            m.buyUnit = QStringLiteral("FD");
            m.buyFactor = s.rng.chance(0.5) ? 5 : 10;
        }
    }
    m.cost = cents(a.cost * s.uniform(0.9, 1.1) * (repeat > 0 ? s.uniform(0.8, 1.3) : 1));
    m.stocked = m.type == 'P';
    m.discontinued = g.family == 8;
    m.lot = std::clamp(std::round(450 / m.cost), 2.0, 300.0);  // a line of about R$ 450
    const double p = s.rng.unit();
    m.popularity = 0.15 + 3 * p * p * p;
    m.supplier = s.rng.between(1, s.supplierCount);
    if (m.type == 'P' || g.kind == 'X') {
        m.products.push_back(QString::number(code * 10 + 1));
        if (s.rng.chance(0.12)) m.products.push_back(QString::number(code * 10 + 2));
    }
    return m;
}

}  // namespace

void writeMaterials(DemoState& s) {
    BulkInsert mat(
        s.c, "norva_mat.material",
        {"codigo_material", "descricao", "codigo_familia", "codigo_grupo", "tipo_material",
         "aplicacao_direta", "codigo_unidade_medida", "peso_unitario", "ativo"});
    // What the purchases' weight is read through: the kilograms of each unit a material is
    // bought in.
    BulkInsert conv(s.c, "norva_mat.conversao_unidade",
                    {"codigo_material", "codigo_unidade_medida", "fator"});
    BulkInsert prod(s.c, "norva_ven.produto", {"codigo_produto", "codigo_material", "descricao"});
    int code = 1000;
    for (const GroupCatalogue& g : catalogue()) {
        for (int k = 0; k < g.perScale * s.scale; ++k) {
            QString name;
            Material m = makeMaterial(s, g, k, code++, name);
            // Materials (office supplies, packaging) are bought for direct application, the
            // flag now and then left empty; products are kept in stock.
            const ParamValue direct = m.type != 'M' ? I(0) : s.rng.chance(0.75) ? I(1) : N();
            mat.add({I(m.code), T(name), I(m.family), I(m.group), T(QString(m.type)), direct,
                     T(m.unit), F(m.weight), I(s.rng.chance(0.95))});
            conv.add({I(m.code), T(m.buyUnit), F(grams(m.buyFactor * m.weight))});
            for (const QString& p : m.products)
                prod.add({T(p), I(m.code),
                          T(name + (p.endsWith('2') ? " (embalagem promocional)" : ""))});
            s.materials.push_back(std::move(m));
        }
    }
    mat.flush();
    conv.flush();
    prod.flush();
}

StockLedger::StockLedger(DemoState& s)
    : s_(s),
      company_(3 * s.materials.size()),
      ledger_(s.c, "norva_mat.movimento_estoque",
              {"sequencial_movimento", "codigo_empresa", "codigo_almoxarifado", "codigo_material",
               "data", "tipo_movimento", "quantidade", "peso", "custo_unitario", "saldo_quantidade",
               "saldo_peso", "custo_medio"}),
      closing_(s.c, "norva_mat.fechamento_estoque",
               {"mes", "codigo_almoxarifado", "codigo_material", "codigo_empresa", "quantidade",
                "peso", "ultimo"}),
      costClosing_(s.c, "norva_mat.fechamento_custo",
                   {"mes", "codigo_empresa", "codigo_material", "custo_medio", "ultimo"}) {}

int StockLedger::pair(const Warehouse& w, int material) {
    const auto [it, added] = index_.try_emplace({w.code, material}, int(pairs.size()));
    if (added) pairs.push_back({w.code, w.company, material});
    return it->second;
}

int StockLedger::find(int warehouse, int material) const {
    const auto it = index_.find({warehouse, material});
    return it == index_.end() ? -1 : it->second;
}

StockLedger::CompanyStock& StockLedger::companyStock(int company, int material) {
    return company_[size_t(company - 1) * s_.materials.size() + size_t(material)];
}

double StockLedger::averageCost(int company, int material) const {
    return company_[size_t(company - 1) * s_.materials.size() + size_t(material)].average;
}

namespace {

// The ledger values the stock by its weight (a balance's value is its weight at the average
// cost), so the costs it keeps are per kilogram; the simulation's are per stock unit.
double perKilogram(const Material& m, double unitCost) {
    return unitCost / m.weight;
}

int monthOf(const QDate& d) {
    return d.year() * 12 + d.month() - 1;
}
// The first moment of the month after a month.
QDateTime closingDay(int month) {
    return at(QDate((month + 1) / 12, (month + 1) % 12 + 1, 1), 0);
}

// The months a closing covers from month, the month of the latest movement: up to the one
// before the next movement's month, which carry the balance on, or month alone when it is the
// last.
int closedUntil(int month, int next) {
    return next == StockLedger::kLast ? month : next - 1;
}

}  // namespace

void StockLedger::close(const StockPair& p, int next) {
    const Material& m = s_.materials[size_t(p.material)];
    for (int month = p.month; month <= closedUntil(p.month, next); ++month)
        closing_.add({D(closingDay(month)), I(p.warehouse), I(m.code), I(p.company), F(p.balance),
                      F(grams(p.balance * m.weight)), I(next == kLast)});
}

void StockLedger::close(int company, int material, const CompanyStock& c, int next) {
    const Material& m = s_.materials[size_t(material)];
    for (int month = c.month; month <= closedUntil(c.month, next); ++month)
        costClosing_.add({D(closingDay(month)), I(company), I(m.code), F(perKilogram(m, c.average)),
                          I(next == kLast)});
}

void StockLedger::move(const QDateTime& when, int pairIndex, char kind, double quantity,
                       double entryCost) {
    StockPair& p = pairs[size_t(pairIndex)];
    CompanyStock& held = companyStock(p.company, p.material);
    // Movements come in the order of time, so a movement in a later month closes the earlier.
    const int month = monthOf(when.date());
    if (p.month >= 0 && p.month != month) close(p, month);
    if (held.month >= 0 && held.month != month) close(p.company, p.material, held, month);
    p.month = held.month = month;
    const bool costed = !std::isnan(entryCost);
    if (costed && held.quantity + quantity > 0)
        held.average =
            (held.quantity * held.average + quantity * entryCost) / (held.quantity + quantity);
    held.quantity += quantity;
    p.balance += quantity;
    // The stock is counted in the stock unit and weighed in kilograms; the balance's weight is
    // that of the balance, so that rounding never piles up. Costs are written per kilogram.
    const Material& m = s_.materials[size_t(p.material)];
    ledger_.add({I(++seq_), I(p.company), I(p.warehouse), I(m.code), D(when),
                 T(QString(QChar::fromLatin1(kind))), F(quantity), F(grams(quantity * m.weight)),
                 quantity > 0 ? F(perKilogram(m, costed ? entryCost : held.average)) : N(),
                 F(p.balance), F(grams(p.balance * m.weight)), F(perKilogram(m, held.average))});
}

void StockLedger::finish() {
    for (const StockPair& p : pairs)
        if (p.month >= 0) close(p, kLast);
    for (int company = 1; company <= 3; ++company)
        for (int m = 0; m < int(s_.materials.size()); ++m)
            if (const CompanyStock& c = companyStock(company, m); c.month >= 0)
                close(company, m, c, kLast);
    ledger_.flush();
    closing_.flush();
    costClosing_.flush();
    BulkInsert stock(s_.c, "norva_mat.estoque",
                     {"codigo_almoxarifado", "codigo_material", "quantidade"});
    for (const StockPair& p : pairs)
        stock.add({I(p.warehouse), I(s_.materials[size_t(p.material)].code), F(p.balance)});
    stock.flush();
}

}  // namespace erp::demo

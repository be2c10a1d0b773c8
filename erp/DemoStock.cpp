// Demo materials, their products and unit conversions, and the stock ledger: dated movements per
// warehouse and material carrying the balances after each movement and the company's moving
// average cost, so that a balance on a day is one look-up.
#include <algorithm>
#include <map>

#include "erp/DemoBuilder.h"
#include "erp/DemoData.h"

namespace erp::demo {

QDate DemoState::firstDay() const {
    return QDate(kDemoFirstYear, 1, 1);
}
QDate DemoState::lastDay() const {
    return QDate(kDemoLastYear, 12, 31);
}

QDateTime DemoState::moment() {
    const QDate day = firstDay().addDays(rng.between(0, int(firstDay().daysTo(lastDay()))));
    if (rng.chance(0.02)) return QDateTime(day, QTime(23, 59, 59));
    return QDateTime(day, QTime(7, 0).addSecs(rng.between(0, 12 * 3600)));
}

const Material& DemoState::anyProduct() {
    for (;;) {
        const Material& m = materials[rng.between(0, int(materials.size()) - 1)];
        if (!m.products.empty()) return m;
    }
}

namespace {

Material makeMaterial(DemoState& s, int code) {
    const Group& g = s.groups[s.rng.between(0, int(s.groups.size()) - 1)];
    Material m;
    m.code = code;
    m.family = g.family;
    m.group = g.code;
    m.type = g.kind == 'X' ? (s.rng.chance(0.5) ? 'P' : 'M') : QChar::fromLatin1(g.kind);
    static const char* units[] = {"UN", "KG", "LT", "PC"};
    m.unit = m.type == 'S' ? QStringLiteral("HR") : QString::fromLatin1(units[s.rng.between(0, 3)]);
    m.weight = m.type == 'S'    ? 0
               : m.unit == "KG" ? 1
               : m.unit == "LT" ? 1.05
                                : s.rng.between(20, 1200) / 100.0;
    m.buyUnit = m.unit;
    m.buyFactor = 1;
    if (m.type != 'S') {
        if (s.rng.chance(0.45)) {
            static const int box[] = {6, 12, 24};
            m.buyUnit = QStringLiteral("CX");
            m.buyFactor = box[s.rng.between(0, 2)];
        } else if (s.rng.chance(0.25)) {
            m.buyUnit = QStringLiteral("FD");
            m.buyFactor = s.rng.chance(0.5) ? 5 : 10;
        }
    }
    m.cost = s.rng.money(1.5, 150);
    if (m.type == 'P' || g.kind == 'X') {
        m.products.push_back(QString::number(code * 10 + 1));
        if (s.rng.chance(0.12)) m.products.push_back(QString::number(code * 10 + 2));
    }
    return m;
}

void writeMaterials(DemoState& s) {
    BulkInsert mat(
        s.c, "norva_mat.material",
        {"codigo_material", "descricao", "codigo_familia", "codigo_grupo", "tipo_material",
         "aplicacao_direta", "codigo_unidade_medida", "peso_unitario", "ativo"});
    BulkInsert conv(s.c, "norva_mat.conversao_unidade",
                    {"codigo_material", "codigo_unidade_medida", "fator"});
    BulkInsert prod(s.c, "norva_ven.produto", {"codigo_produto", "codigo_material", "descricao"});
    static const char* words[] = {
        "Arroz",  "Feijão",       "Açúcar", "Café", "Óleo",     "Sabão",    "Detergente", "Papel",
        "Caneta", "Refrigerante", "Suco",   "Água", "Macarrão", "Biscoito", "Leite",      "Caixa"};
    static const char* grades[] = {"Tipo 1", "Premium", "Econômico", "Tradicional", "Extra"};
    const int count = 80 * s.scale;
    for (int i = 0; i < count; ++i) {
        Material m = makeMaterial(s, 1000 + i);
        const QString name = QStringLiteral("%1 %2 %3")
                                 .arg(QString::fromUtf8(words[s.rng.between(0, 15)]),
                                      QString::fromUtf8(grades[s.rng.between(0, 4)]))
                                 .arg(m.code);
        const int direct = s.rng.between(0, 99);
        mat.add({I(m.code), T(name), I(m.family), I(m.group), T(QString(m.type)),
                 direct < 6    ? I(1)
                 : direct < 10 ? N()
                               : I(0),
                 T(m.unit), F(m.weight), I(s.rng.chance(0.95))});
        if (m.buyUnit != m.unit) conv.add({I(m.code), T(m.buyUnit), F(m.buyFactor)});
        for (const QString& p : m.products)
            prod.add(
                {T(p), I(m.code), T(name + (p.endsWith('2') ? " (embalagem promocional)" : ""))});
        s.materials.push_back(std::move(m));
    }
    mat.flush();
    conv.flush();
    prod.flush();
}

struct Movement {
    QDateTime when;
    int warehouse;
    int company;
    double quantity;  // signed
    double unitCost;  // of an entry
    double balance;   // of the warehouse after the movement
};

// The movements of one material in one warehouse over the history: entries when the stock runs
// low or now and then, exits of part of the balance otherwise.
void simulateWarehouse(DemoState& s, const Material& m, const Warehouse& w,
                       std::vector<Movement>& out) {
    QDate day = s.firstDay().addDays(s.rng.between(0, 90));
    double balance = 0;
    while (day <= s.lastDay()) {
        const QDateTime when(day, QTime(8, 0).addSecs(s.rng.between(0, 10 * 3600)));
        const double yearsIn = s.firstDay().daysTo(day) / 365.0;
        if (balance < 5 || s.rng.chance(0.4)) {
            const double q = s.rng.between(10, 200);
            const double cost =
                std::round(m.cost * (1 + 0.06 * yearsIn) * (0.9 + 0.3 * s.rng.unit()) * 100) / 100;
            balance += q;
            out.push_back({when, w.code, w.company, q, cost, balance});
        } else {
            const double q = s.rng.between(1, int(balance));
            balance -= q;
            out.push_back({when, w.code, w.company, -q, 0, balance});
        }
        day = day.addDays(s.rng.between(10, 45));
    }
}

void writeStock(DemoState& s) {
    BulkInsert stock(s.c, "norva_mat.estoque",
                     {"codigo_almoxarifado", "codigo_material", "quantidade"});
    BulkInsert ledger(s.c, "norva_mat.movimento_estoque",
                      {"sequencial_movimento", "codigo_empresa", "codigo_almoxarifado",
                       "codigo_material", "data", "tipo_movimento", "quantidade", "peso",
                       "custo_unitario", "saldo_quantidade", "saldo_peso", "custo_medio"});
    qint64 seq = 0;
    for (const Material& m : s.materials) {
        if (m.type == 'S') continue;
        std::vector<Movement> moves;
        for (const Warehouse& w : s.warehouses) {
            if (w.code != 1 && !s.rng.chance(0.3)) continue;
            const size_t first = moves.size();
            simulateWarehouse(s, m, w, moves);
            stock.add({I(w.code), I(m.code), F(moves.size() > first ? moves.back().balance : 0)});
        }
        std::stable_sort(moves.begin(), moves.end(),
                         [](const Movement& a, const Movement& b) { return a.when < b.when; });
        // The moving average cost is the company's, over all its warehouses.
        std::map<int, std::pair<double, double>> companyStock;  // company -> (quantity, cost)
        for (const Movement& mv : moves) {
            auto& [quantity, average] = companyStock[mv.company];
            if (mv.quantity > 0) {
                average =
                    (quantity * average + mv.quantity * mv.unitCost) / (quantity + mv.quantity);
                average = std::round(average * 1e6) / 1e6;
            }
            quantity += mv.quantity;
            ledger.add({I(++seq), I(mv.company), I(mv.warehouse), I(m.code), D(mv.when),
                        T(mv.quantity > 0 ? "E" : "S"), F(mv.quantity), F(mv.quantity * m.weight),
                        mv.quantity > 0 ? F(mv.unitCost) : N(), F(mv.balance),
                        F(mv.balance * m.weight), F(average)});
        }
    }
    stock.flush();
    ledger.flush();
}

}  // namespace

void writeMaterialsAndStock(DemoState& s) {
    writeMaterials(s);
    writeStock(s);
}

}  // namespace erp::demo

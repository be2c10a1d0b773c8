// Demo purchases (entry invoices and their items) and sales (billing rows of every kind the
// movement figures tell apart, and outgoing invoices).
#include "erp/DemoBuilder.h"

namespace erp::demo {

namespace {

int anyCompany(DemoState& s) {
    const int r = s.rng.between(0, 9);
    return r < 5 ? 1 : r < 7 ? 2 : 3;
}

ParamValue orNull(DemoState& s, double probabilityOfNull, double value) {
    return s.rng.chance(probabilityOfNull) ? N() : F(value);
}

void writePurchases(DemoState& s) {
    BulkInsert notes(s.c, "norva_mat.nota_entrada",
                     {"sequencial_nota_entrada", "codigo_empresa", "codigo_fornecedor",
                      "sequencial_categoria_entrada", "numero_nota", "situacao", "data_entrada"});
    BulkInsert items(
        s.c, "norva_mat.item_entrada",
        {"sequencial_item_entrada", "sequencial_nota_entrada", "codigo_material", "quantidade",
         "unidade_entrada", "valor_mercadoria", "valor_ipi", "valor_icms_st", "valor_frete",
         "despesas_acessorias", "valor_desconto_item", "desconto_nota"});
    qint64 item = 0;
    const int count = 120 * s.scale;
    for (int n = 1; n <= count; ++n) {
        const int r = s.rng.between(0, 99);
        const char* situation = r < 90 ? "F" : r < 95 ? "A" : "C";
        // Some invoices name a supplier that has no row, or none at all.
        const int supplierDraw = s.rng.between(0, 99);
        const ParamValue supplier = supplierDraw < 3   ? I(900000 + n)
                                    : supplierDraw < 5 ? N()
                                                       : I(s.rng.between(1, s.supplierCount));
        const int category = s.rng.chance(0.7) ? 1 : s.rng.between(2, 5);
        notes.add({I(n), I(anyCompany(s)), supplier, I(category), I(40000 + n), T(situation),
                   D(s.moment())});
        const int lines = s.rng.between(1, 6);
        for (int l = 0; l < lines; ++l) {
            const Material& m = s.materials[s.rng.between(0, int(s.materials.size()) - 1)];
            const double q = s.rng.between(1, 60);
            const double goods = std::round(q * m.buyFactor * m.cost * 100) / 100;
            items.add({I(++item), I(n), I(m.code), F(q), T(m.buyUnit), F(goods),
                       orNull(s, 0.3, std::round(goods * 5) / 100),
                       orNull(s, 0.6, std::round(goods * 3) / 100),
                       orNull(s, 0.5, s.rng.money(5, 80)), orNull(s, 0.8, s.rng.money(1, 20)),
                       orNull(s, 0.6, s.rng.money(1, 30)), orNull(s, 0.85, s.rng.money(1, 15))});
        }
    }
    notes.flush();
    items.flush();
}

void writeOutgoingInvoices(DemoState& s) {
    BulkInsert notes(
        s.c, "norva_mat.nota_saida",
        {"sequencial_nota_saida", "codigo_empresa", "numero_nota", "data_emissao", "situacao"});
    s.outgoingInvoiceCount = 250 * s.scale;
    for (int n = 1; n <= s.outgoingInvoiceCount; ++n) {
        const int r = s.rng.between(0, 99);
        notes.add({I(n), I(anyCompany(s)), I(70000 + n), D(s.moment()),
                   T(r < 85   ? "E"
                     : r < 93 ? "C"
                              : "R")});
    }
    notes.flush();
}

// Billing rows: sales 'V'/'R' of situations normal, 'C', 'R' and null, complement invoices with
// zero quantity, returns 'D' with and without returned quantities, and bonus shipments 'B'.
void writeBilling(DemoState& s) {
    BulkInsert rows(s.c, "norva_ven.item_faturamento",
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
                     "despesas_acessorias"});
    const int count = 1500 * s.scale;
    for (int n = 1; n <= count; ++n) {
        const Material& m = s.anyProduct();
        const QString product = m.products[s.rng.between(0, int(m.products.size()) - 1)];
        const int kind = s.rng.between(0, 99);
        QString operation = kind < 62 ? "V" : kind < 72 ? "R" : kind < 88 ? "D" : "B";
        const int sr = s.rng.between(0, 99);
        const ParamValue situation = sr < 84 ? T("E") : sr < 90 ? T("C") : sr < 94 ? T("R") : N();
        double q = s.rng.between(1, 80);
        double price = std::round(m.cost * (1.2 + 0.5 * s.rng.unit()) * 100) / 100;
        ParamValue category = s.rng.chance(0.05) ? N() : I(1);
        ParamValue returnedQ = N(), returnedW = N();
        const bool complement = operation == "V" && s.rng.chance(0.05);
        if (complement) {  // a price complement: value only
            category = I(2);
            q = 0;
        }
        if (operation == "B") category = I(3);
        double value = complement ? s.rng.money(5, 300) : q * price;
        if (operation == "D") {
            category = I(4);
            const int rr = s.rng.between(0, 9);
            const double back = s.rng.between(1, int(q));
            returnedQ = rr < 7 ? F(back) : rr < 9 ? F(0) : N();
            returnedW = rr < 7 ? F(std::round(back * m.weight * 1000) / 1000) : rr < 9 ? F(0) : N();
            value = rr < 7 ? back * price : 0;
        }
        rows.add({I(n),
                  I(anyCompany(s)),
                  D(s.moment()),
                  I(80000 + n),
                  situation,
                  T(operation),
                  category,
                  T(product),
                  I(m.code),
                  T(m.unit),
                  I(s.rng.between(1, 5)),
                  F(q),
                  F(std::round(q * m.weight * 1000) / 1000),
                  returnedQ,
                  returnedW,
                  s.rng.chance(0.01) ? N() : F(std::round(value * 100) / 100),
                  orNull(s, 0.5, s.rng.money(2, 40)),
                  orNull(s, 0.7, s.rng.money(1, 25)),
                  orNull(s, 0.6, s.rng.money(1, 25)),
                  orNull(s, 0.85, s.rng.money(1, 10))});
    }
    rows.flush();
}

}  // namespace

void writeTrade(DemoState& s) {
    writePurchases(s);
    writeOutgoingInvoices(s);
    writeBilling(s);
}

}  // namespace erp::demo

// Demo finance: receivable titles with direct, cheque and invoice receipts, abatement
// instructions and links to outgoing invoices; payable titles with payments, bank fees, cost
// allocations to expense accounts and conversions.
#include "erp/DemoBuilder.h"

namespace erp::demo {

namespace {

// Company and local company: the head office's titles are now and then kept by the branch.
std::pair<int, int> companies(DemoState& s) {
    const int r = s.rng.between(0, 9);
    const int company = r < 5 ? 1 : r < 7 ? 2 : 3;
    const int local = company == 1 && s.rng.chance(0.2) ? 2 : company;
    return {company, local};
}

// Surcharge or discount parts: often none, sometimes with a third decimal.
ParamValue part(DemoState& s, double probability, double max) {
    if (!s.rng.chance(probability)) return s.rng.chance(0.5) ? N() : F(0);
    if (s.rng.chance(0.1)) return F(s.rng.between(1, 999) / 1000.0);
    return F(s.rng.money(0.5, max));
}

struct Receipts {
    explicit Receipts(pdb::Connection& c)
        : direct(c, "norva_fin.recebimento_titulo",
                 {"sequencial_recebimento", "sequencial_titulo_receber", "data", "valor",
                  "acrescimo1", "acrescimo2", "desconto1", "desconto2"}),
          cheque(c, "norva_fin.recebimento_titulo_cheque",
                 {"sequencial_recebimento_cheque", "sequencial_titulo_receber", "numero_cheque",
                  "data", "valor", "acrescimo1", "acrescimo2", "desconto1", "desconto2"}),
          invoice(
              c, "norva_fin.recebimento_fatura",
              {"sequencial_recebimento_fatura", "sequencial_titulo_receber", "codigo_tipo_baixa",
               "data", "valor", "acrescimo1", "acrescimo2", "desconto1", "desconto2"}) {}
    void flush() {
        direct.flush();
        cheque.flush();
        invoice.flush();
    }
    BulkInsert direct, cheque, invoice;
    qint64 seq = 0;
};

void writeReceivables(DemoState& s) {
    BulkInsert titles(s.c, "norva_fin.titulo_receber",
                      {"sequencial_titulo_receber", "codigo_empresa", "codigo_empresa_local",
                       "sequencial_especie_titulo", "numero_titulo", "valor", "data_emissao",
                       "data_vencimento", "codigo_tipo_baixa", "data_baixa_perda"});
    BulkInsert links(s.c, "norva_fin.relacionamento_titulo_receber",
                     {"sequencial_titulo_receber", "sequencial_nota_saida"});
    BulkInsert instructions(s.c, "norva_fin.instrucao_titulo",
                            {"sequencial_instrucao_titulo", "sequencial_titulo_receber",
                             "codigo_instrucao_cobranca", "data", "complemento"});
    Receipts receipts(s.c);
    qint64 instruction = 0;
    const int count = 300 * s.scale;
    for (int t = 1; t <= count; ++t) {
        const auto [company, local] = companies(s);
        const QDateTime issued = s.moment();
        const QDateTime due = issued.addDays(s.rng.between(15, 90));
        const double value = s.rng.money(50, 8000);
        const int species = s.rng.chance(0.02) ? 9 : s.rng.between(1, 4);  // 9 has no row
        const bool settled = s.rng.chance(0.8);
        titles.add({I(t), I(company), I(local), I(species), T(QStringLiteral("DR%1").arg(t)),
                    F(value), D(issued), D(due), settled ? I(s.rng.between(1, 6)) : N(),
                    s.rng.chance(0.03) ? D(due.addDays(180)) : N()});
        if (s.rng.chance(0.4)) links.add({I(t), I(s.rng.between(1, s.outgoingInvoiceCount))});

        const int count = settled ? s.rng.between(1, 2) : s.rng.between(0, 1);
        for (int r = 0; r < count; ++r) {
            const QDateTime when = due.addDays(s.rng.between(-20, 30));
            const double paid = std::round(value / count * 100) / 100;
            const ParamValue a1 = part(s, 0.3, 40), a2 = part(s, 0.1, 10);
            const ParamValue d1 = part(s, 0.3, 60), d2 = part(s, 0.15, 20);
            const int how = s.rng.between(0, 3);
            if (how < 2)
                receipts.direct.add({I(++receipts.seq), I(t), D(when), F(paid), a1, a2, d1, d2});
            else if (how == 2)
                receipts.cheque.add({I(++receipts.seq), I(t), T(QString::number(100000 + t)),
                                     D(when), F(paid), a1, a2, d1, d2});
            else
                receipts.invoice.add({I(++receipts.seq), I(t), I(s.rng.between(1, 6)), D(when),
                                      F(paid), a1, a2, d1, d2});
        }
        // Abatements: full (codes 1 and 2 of the parameters) and partial (code 3), and
        // instructions that do not count (extension, return, protest).
        if (s.rng.chance(0.12)) {
            const int code = s.rng.between(1, 6);
            const double amount = code <= 2 ? s.rng.money(10, 200) : s.rng.money(5, 150);
            instructions.add({I(++instruction), I(t), I(code),
                              D(issued.addDays(s.rng.between(1, 20))),
                              code <= 3 ? T(QString::number(amount, 'f', 2)) : N()});
        }
    }
    titles.flush();
    links.flush();
    instructions.flush();
    receipts.flush();
}

void writePayables(DemoState& s) {
    BulkInsert titles(s.c, "norva_fin.titulo_pagar",
                      {"sequencial_titulo_pagar", "codigo_empresa", "codigo_empresa_local",
                       "sequencial_especie_titulo", "codigo_fornecedor", "numero_titulo", "origem",
                       "situacao_aprovacao", "valor", "abatimento", "taxa_boleto", "data_emissao",
                       "data_vencimento", "data_criacao"});
    BulkInsert direct(s.c, "norva_fin.pagamento_titulo",
                      {"sequencial_pagamento", "sequencial_titulo_pagar", "data", "valor_liquido",
                       "acrescimo1", "acrescimo2", "desconto1", "desconto2"});
    BulkInsert invoice(
        s.c, "norva_fin.pagamento_fatura",
        {"sequencial_pagamento_fatura", "sequencial_titulo_pagar", "codigo_tipo_baixa", "data",
         "valor_liquido", "acrescimo1", "acrescimo2", "desconto1", "desconto2"});
    BulkInsert costs(
        s.c, "norva_fin.custo_titulo_pagar",
        {"sequencial_custo_titulo", "sequencial_titulo_pagar", "codigo_empenho", "valor"});
    BulkInsert conversions(s.c, "norva_fin.conversao_titulo_pagar",
                           {"sequencial_conversao", "codigo_empresa", "data"});
    BulkInsert converted(s.c, "norva_fin.item_conversao_pagar",
                         {"sequencial_conversao", "sequencial_titulo_origem"});
    qint64 payment = 0, cost = 0, conversion = 0;
    const int count = 200 * s.scale;
    for (int t = 1; t <= count; ++t) {
        const auto [company, local] = companies(s);
        const QDateTime issued = s.moment();
        const QDateTime due = issued.addDays(s.rng.between(10, 60));
        const QDateTime created = issued.addDays(-s.rng.between(0, 3)).addSecs(3600);
        const double value = s.rng.money(80, 12000);
        const int ar = s.rng.between(0, 99);
        const bool fee = s.rng.chance(0.1);
        titles.add({I(t), I(company), I(local), I(s.rng.between(1, 4)),
                    I(s.rng.between(1, s.supplierCount)), T(QStringLiteral("CP%1").arg(t)),
                    T(s.rng.chance(0.8) ? "M" : "A"),
                    T(ar < 85   ? "A"
                      : ar < 93 ? "P"
                                : "R"),
                    F(value), fee ? F(s.rng.money(5, 50)) : F(0),
                    fee && s.rng.chance(0.8) ? F(s.rng.money(1.5, 5)) : N(), D(issued), D(due),
                    D(created)});

        const int how = s.rng.between(0, 9);
        if (how < 9) {
            const double net = std::round(value * (how < 7 ? 1 : 0.5) * 100) / 100;
            const QDateTime when = due.addDays(s.rng.between(-5, 15));
            const ParamValue a1 = part(s, 0.25, 30), a2 = part(s, 0.1, 10);
            const ParamValue d1 = part(s, 0.25, 40), d2 = part(s, 0.1, 10);
            if (how < 7)
                direct.add({I(++payment), I(t), D(when), F(net), a1, a2, d1, d2});
            else
                invoice.add(
                    {I(++payment), I(t), I(s.rng.between(1, 6)), D(when), F(net), a1, a2, d1, d2});
        }
        // Allocations share the title value among expense accounts; a few name an account that
        // the expense master does not have.
        if (s.rng.chance(0.6)) {
            const int parts = s.rng.between(1, 3);
            double left = value;
            for (int p = 0; p < parts; ++p) {
                const double share =
                    p == parts - 1 ? left
                                   : std::round(left * (0.3 + 0.4 * s.rng.unit()) * 100) / 100;
                left = std::round((left - share) * 100) / 100;
                const int account =
                    s.rng.chance(0.03)
                        ? 777
                        : s.expenseAccounts[s.rng.between(0, int(s.expenseAccounts.size()) - 1)];
                costs.add({I(++cost), I(t), I(account), F(share)});
            }
        }
        if (s.rng.chance(0.03)) {
            conversions.add({I(++conversion), I(company), D(issued.addDays(s.rng.between(5, 40)))});
            converted.add({I(conversion), I(t)});
        }
    }
    titles.flush();
    direct.flush();
    invoice.flush();
    costs.flush();
    conversions.flush();
    converted.flush();
}

}  // namespace

void writeFinance(DemoState& s) {
    writeReceivables(s);
    writePayables(s);
}

}  // namespace erp::demo

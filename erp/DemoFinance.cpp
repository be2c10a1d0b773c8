// Demo finance: receivable titles of the sales with direct, cheque and invoice receipts and
// abatement instructions; payable titles of the purchases and of each month's expenses, with
// payments, bank fees, cost allocations to expense accounts and conversions.
#include <algorithm>

#include "erp/DemoBuilder.h"

namespace erp::demo {

namespace {

// Each expense account with its cost in percent of the sales: the fixed ones (rent, payroll,
// utilities, office, accounting) on the company's usual level of sales, the others (freight,
// fuel, commissions, taxes, bank fees) on the month's own.
struct ExpenseShare {
    int account;
    double percent;
    bool fixed;
};
const ExpenseShare kExpenseShares[] = {
    {10, 1.3, true},  {11, 0.7, true},  {12, 0.2, true},  {13, 0.3, true},  {20, 6.0, true},
    {21, 2.2, true},  {30, 4.0, false}, {31, 1.9, false}, {32, 2.7, false}, {40, 0.15, true},
    {50, 0.45, true}, {60, 1.1, false}, {70, 0.5, false},
};
// Water and sewage: the one account whose bills are now and then paid without an allocation,
// or allocated to an account the expense master lacks; a small share of any month.
constexpr int kRarelyAllocated = 12;
constexpr int kMissingAccount = 777;

// Settlement types (norva_fin.tipo_baixa): 3 is the ordinary settlement of supplier invoices.
constexpr int kNormalSettlement = 3;

}  // namespace

Finance::Finance(DemoState& s)
    : s_(s),
      receivables_(s.c, "norva_fin.titulo_receber",
                   {"sequencial_titulo_receber", "codigo_empresa", "codigo_empresa_local",
                    "sequencial_especie_titulo", "numero_titulo", "valor", "data_emissao",
                    "data_vencimento", "codigo_tipo_baixa", "data_baixa_perda"}),
      links_(s.c, "norva_fin.relacionamento_titulo_receber",
             {"sequencial_titulo_receber", "sequencial_nota_saida"}),
      instructions_(s.c, "norva_fin.instrucao_titulo",
                    {"sequencial_instrucao_titulo", "sequencial_titulo_receber",
                     "codigo_instrucao_cobranca", "data", "complemento"}),
      direct_(s.c, "norva_fin.recebimento_titulo",
              {"sequencial_recebimento", "sequencial_titulo_receber", "data", "valor", "acrescimo1",
               "acrescimo2", "desconto1", "desconto2"}),
      cheque_(s.c, "norva_fin.recebimento_titulo_cheque",
              {"sequencial_recebimento_cheque", "sequencial_titulo_receber", "numero_cheque",
               "data", "valor", "acrescimo1", "acrescimo2", "desconto1", "desconto2"}),
      invoiceReceipt_(
          s.c, "norva_fin.recebimento_fatura",
          {"sequencial_recebimento_fatura", "sequencial_titulo_receber", "codigo_tipo_baixa",
           "data", "valor", "acrescimo1", "acrescimo2", "desconto1", "desconto2"}),
      payables_(s.c, "norva_fin.titulo_pagar",
                {"sequencial_titulo_pagar", "codigo_empresa", "codigo_empresa_local",
                 "sequencial_especie_titulo", "codigo_fornecedor", "numero_titulo", "origem",
                 "situacao_aprovacao", "valor", "abatimento", "taxa_boleto", "data_emissao",
                 "data_vencimento", "data_criacao"}),
      paid_(s.c, "norva_fin.pagamento_titulo",
            {"sequencial_pagamento", "sequencial_titulo_pagar", "data", "valor_liquido",
             "acrescimo1", "acrescimo2", "desconto1", "desconto2"}),
      paidInvoice_(s.c, "norva_fin.pagamento_fatura",
                   {"sequencial_pagamento_fatura", "sequencial_titulo_pagar", "codigo_tipo_baixa",
                    "data", "valor_liquido", "acrescimo1", "acrescimo2", "desconto1", "desconto2"}),
      costs_(s.c, "norva_fin.custo_titulo_pagar",
             {"sequencial_custo_titulo", "sequencial_titulo_pagar", "codigo_empenho", "valor"}),
      conversions_(s.c, "norva_fin.conversao_titulo_pagar",
                   {"sequencial_conversao", "codigo_empresa", "data"}),
      converted_(s.c, "norva_fin.item_conversao_pagar",
                 {"sequencial_conversao", "sequencial_titulo_origem"}) {}

// The head office's titles are now and then kept by the branch.
std::pair<int, int> Finance::localOf(int company) {
    return {company, company == 1 && s_.rng.chance(0.2) ? 2 : company};
}

namespace {

// When a title is settled: mostly around its due date; some early with a discount, some late
// with interest of about 1 % a month. Amounts of the discount and interest in cents, now and
// then with a third decimal.
struct Settlement {
    QDateTime when;
    double discount = 0, interest = 0;
};

Settlement settle(DemoState& s, const QDateTime& due, double value, double earlyShare,
                  double lateShare) {
    Settlement r;
    const double u = s.rng.unit();
    if (u < earlyShare) {
        r.when = due.addDays(-s.rng.between(5, 20));
        r.discount = cents(value * s.uniform(0.005, 0.02));
    } else if (u < earlyShare + lateShare) {
        const int late = s.rng.between(3, 40);
        r.when = due.addDays(late);
        r.interest = cents(value * 0.00033 * late);
    } else {
        r.when = due.addDays(s.rng.between(-3, 3));
    }
    if (s.rng.chance(0.03)) (r.discount > 0 ? r.discount : r.interest) += 0.005;
    return r;
}

// An amount as one or two parts; nothing is null or 0 at random.
std::pair<ParamValue, ParamValue> parts(DemoState& s, double amount) {
    if (amount <= 0) return {s.rng.chance(0.5) ? N() : F(0), N()};
    if (s.rng.chance(0.2)) {
        const double first = cents(amount * 0.7);
        return {F(first), F(std::round((amount - first) * 1000) / 1000)};
    }
    return {F(amount), s.rng.chance(0.5) ? N() : F(0)};
}

}  // namespace

void Finance::sale(int company, qint64 invoice, const QDateTime& billedAt, double total,
                   bool billed) {
    const QDateTime issued = dayOf(billedAt);
    const double u = s_.rng.unit();
    const int count = !billed ? 1 : u < 0.4 ? 1 : u < 0.7 ? 2 : 3;
    const auto [owner, local] = localOf(company);
    double left = total;
    for (int k = 1; k <= count; ++k) {
        const double value = k == count ? cents(left) : cents(total / count);
        left -= value;
        if (value <= 0) continue;
        const QDateTime due = issued.addDays(30 * k);
        const qint64 title = ++receivable_;
        Settlement paid = settle(s_, due, value, 0.12, 0.12);
        const bool settled = billed && paid.when.date() <= s_.lastDay() && s_.rng.chance(0.97);
        const bool lost = !settled && s_.rng.chance(0.3);
        receivables_.add({I(title), I(owner), I(local),
                          I(s_.rng.chance(0.02) ? 9 : s_.rng.between(1, 4)),  // 9 has no row
                          T(QStringLiteral("DR%1").arg(title)), F(value), D(issued), D(due),
                          settled ? I(s_.rng.between(1, 6)) : N(),
                          lost ? D(due.addDays(180)) : N()});
        links_.add({I(title), I(invoice)});
        // Abatements granted on the title: full ones (codes 1 and 2, the second time matched
        // by the receipt's own discount, which then stands for it), partial ones (3), and
        // instructions that grant none (extension, return, protest).
        const bool instructed = s_.rng.chance(0.04);
        if (instructed) {
            const int code = s_.rng.between(1, 6);
            const double amount = cents(value * s_.uniform(0.005, 0.02));
            if (code <= 2 && settled && s_.rng.chance(0.5)) paid.discount = amount;
            instructions_.add({I(++instruction_), I(title), I(code),
                               D(issued.addDays(s_.rng.between(1, 20))),
                               code <= 3 ? T(QString::number(amount, 'f', 2)) : N()});
        }
        if (!settled) continue;
        // Now and then a title is received in two parts; one with an abatement in one, since
        // whether a full abatement counts depends on the receipts of the period that holds it.
        const int receipts = !instructed && s_.rng.chance(0.08) ? 2 : 1;
        for (int r = 0; r < receipts; ++r) {
            const double share = receipts == 1 ? value
                                 : r == 0      ? cents(value / 2)
                                               : value - cents(value / 2);
            const double discount = r == 0 ? paid.discount : 0;
            const double interest = r == 0 ? paid.interest : 0;
            const QDateTime when = paid.when.addDays(r * 10);
            const auto [a1, a2] = parts(s_, interest);
            const auto [d1, d2] = parts(s_, discount);
            const ParamValue amount = F(cents(share - discount + interest));
            const int how = s_.rng.between(0, 19);
            if (how < 11)
                direct_.add({I(++receipt_), I(title), D(when), amount, a1, a2, d1, d2});
            else if (how < 15)
                cheque_.add({I(++receipt_), I(title), T(QString::number(100000 + receipt_)),
                             D(when), amount, a1, a2, d1, d2});
            else
                invoiceReceipt_.add({I(++receipt_), I(title), I(s_.rng.between(1, 6)), D(when),
                                     amount, a1, a2, d1, d2});
        }
    }
}

void Finance::payable(int company, int supplier, const QDate& issued, const QDate& due,
                      double value, char origin, char approval, bool expense,
                      const std::vector<std::pair<int, double>>& allocations, bool punctual) {
    const auto [owner, local] = localOf(company);
    const qint64 title = ++payable_;
    const bool fee = expense && s_.rng.chance(0.1);
    // Keyed in up to three days before its issue date, at the moment of posting.
    const QDateTime created =
        at(issued.addDays(-s_.rng.between(0, 3)), s_.rng.between(8 * 3600, 18 * 3600));
    payables_.add({I(title), I(owner), I(local), I(s_.rng.between(1, 4)), I(supplier),
                   T(QStringLiteral("CP%1").arg(title)), T(QString(QChar::fromLatin1(origin))),
                   T(QString(QChar::fromLatin1(approval))), F(value),
                   fee ? F(s_.rng.money(1, 5)) : F(0),
                   fee && s_.rng.chance(0.8) ? F(s_.rng.money(1.5, 5)) : N(), D(at(issued, 0)),
                   D(at(due, 0)), D(created)});
    for (const auto& [account, share] : allocations)
        costs_.add({I(++cost_), I(title), I(account), F(share)});
    if (expense && s_.rng.chance(0.015)) {
        conversions_.add(
            {I(++conversion_), I(company), D(at(issued.addDays(s_.rng.between(5, 40)), 0))});
        converted_.add({I(conversion_), I(title)});
    }
    // Suppliers are now and then paid early or late, other bills seldom, and the fixed ones
    // (payroll, rent, utilities) on their due dates.
    Settlement paid = punctual  ? settle(s_, at(due, 0), value, 0, 0)
                      : expense ? settle(s_, at(due, 0), value, 0.04, 0.03)
                                : settle(s_, at(due, 0), value, 0.08, 0.07);
    if (expense) {  // a month's bills are paid within the month they fall due
        const QDate first(due.year(), due.month(), 1);
        paid.when = at(std::clamp(paid.when.date(), first, first.addMonths(1).addDays(-1)), 0);
    }
    if (approval == 'R' || paid.when.date() > s_.lastDay()) return;
    const auto [a1, a2] = parts(s_, paid.interest);
    const auto [d1, d2] = parts(s_, paid.discount);
    const ParamValue net = F(cents(value - paid.discount + paid.interest));
    // Supplier invoices are settled the ordinary way; expenses directly or through another
    // kind of settlement.
    if (!expense) {
        paidInvoice_.add(
            {I(++payment_), I(title), I(kNormalSettlement), D(paid.when), net, a1, a2, d1, d2});
    } else if (s_.rng.chance(0.75)) {
        paid_.add({I(++payment_), I(title), D(paid.when), net, a1, a2, d1, d2});
    } else {
        static const int others[] = {1, 2, 4, 5, 6};
        paidInvoice_.add({I(++payment_), I(title), I(others[s_.rng.between(0, 4)]), D(paid.when),
                          net, a1, a2, d1, d2});
    }
}

void Finance::purchase(int company, int supplier, const QDateTime& entered, double total) {
    const QDate issued = entered.date();
    const int count = total > 3000 ? 3 : total > 800 ? 2 : 1;
    double left = total;
    for (int k = 1; k <= count; ++k) {
        const double value = k == count ? cents(left) : cents(total / count);
        left -= value;
        payable(company, supplier, issued, issued.addDays(28 * k), value, 'A', 'A', false, {},
                false);
    }
}

void Finance::monthExpenses(int company, const QDate& monthEnd, double sales, double usualSales) {
    const int titlesPerAccount = 1 + s_.scale / 10;
    const QDate due(monthEnd.addMonths(1).year(), monthEnd.addMonths(1).month(), 1);
    for (const auto& [account, percent, fixed] : kExpenseShares) {
        const double budget = (fixed ? usualSales : sales) * percent / 100;
        const int titles = titlesPerAccount * (account == 20 ? 2 : 1);
        for (int t = 0; t < titles; ++t) {
            const double value = cents(budget / titles * s_.uniform(0.95, 1.05));
            if (value < 1) continue;
            const QDate issued(monthEnd.year(), monthEnd.month(),
                               s_.rng.between(1, monthEnd.day()));
            const QDate dueAt = due.addDays(s_.rng.between(4, 19));
            // Mostly the whole title on its account; some split between two accounts, a few
            // water bills without any allocation or on an account the expense master lacks.
            std::vector<std::pair<int, double>> allocations;
            const double u = s_.rng.unit();
            if (account == kRarelyAllocated && u < 0.2) {
                if (u >= 0.12) allocations = {{kMissingAccount, value}};
            } else if (u < 0.08) {
                const double first = cents(value * s_.uniform(0.3, 0.7));
                const int other = s_.expenseAccounts[size_t(
                    s_.rng.between(0, int(s_.expenseAccounts.size()) - 1))];
                allocations = {{account, first}, {other, cents(value - first)}};
            } else {
                allocations = {{account, value}};
            }
            payable(company, s_.rng.between(1, s_.supplierCount), issued, dueAt, value, 'M',
                    s_.rng.chance(0.95) ? 'A' : 'P', true, allocations, fixed);
            if (s_.rng.chance(0.02))  // a duplicate that approval turned down
                payable(company, s_.rng.between(1, s_.supplierCount), issued, dueAt, value, 'M',
                        'R', true, allocations, fixed);
        }
    }
}

void Finance::flush() {
    for (BulkInsert* b :
         {&receivables_, &links_, &instructions_, &direct_, &cheque_, &invoiceReceipt_, &payables_,
          &paid_, &paidInvoice_, &costs_, &conversions_, &converted_})
        b->flush();
}

}  // namespace erp::demo

// Demo master data: the company group, its warehouses, product families and groups, codes of the
// financial records and the account plan. Fixed rows, the same at every scale.
#include "erp/DemoBuilder.h"

namespace erp::demo {

namespace {

void writeCompanies(DemoState& s) {
    BulkInsert companies(
        s.c, "norva_fis.empresa",
        {"codigo_empresa", "razao_social", "nome_fantasia", "cnpj", "cidade", "uf"});
    // Company 1 is the head office, 2 its branch (linked by the filial row below) and 3 a separate
    // company with its own books.
    companies.add({I(1), T("Norva Distribuidora de Alimentos Ltda"), T("Norva Matriz"),
                   T("12.345.678/0001-90"), T("São Paulo"), T("SP")});
    companies.add({I(2), T("Norva Distribuidora de Alimentos Ltda - Filial Campinas"),
                   T("Norva Campinas"), T("12.345.678/0002-71"), T("Campinas"), T("SP")});
    companies.add({I(3), T("Comercial Atacadista Paraná Ltda"), T("Atacadista Paraná"),
                   T("98.765.432/0001-10"), T("Curitiba"), T("PR")});
    // Flushed before the logo updates, so that those updates find these rows by codigo_empresa.
    companies.flush();
    // The logo is bytes that this code drew itself, written as a hexadecimal literal (the
    // parameter types of the data layer have no bytes).
    for (int company = 1; company <= 3; ++company) {
        const QString hex = QString::fromLatin1(companyLogo(company).toHex());
        // SQLite takes a blob literal X'...'; any other engine gets the PostgreSQL form
        // decode('...', 'hex'). Either way the bytes travel as hexadecimal text inside the
        // statement.
        const QString literal = s.c.engine() == pdb::Engine::SQLite
                                    ? QStringLiteral("X'%1'").arg(hex)
                                    : QStringLiteral("decode('%1', 'hex')").arg(hex);
        // The literal and the integer code are spliced into the statement text, so the parameter
        // list is empty.
        s.c.executeNative(QStringLiteral("update norva_fis.empresa set logotipo = %1 "
                                         "where codigo_empresa = %2")
                              .arg(literal)
                              .arg(company),
                          {});
    }
    BulkInsert branches(s.c, "norva_fis.filial", {"codigo_empresa", "codigo_empresa_filial"});
    // The one branch link: company 2 is the branch of 1. Company 3 has none.
    branches.add({I(1), I(2)});
    branches.flush();
    // Every user may see the three companies.
    BulkInsert rights(s.c, "norva.usuario_empresa", {"usuario", "codigo_empresa"});
    for (int company = 1; company <= 3; ++company) rights.add({T("*"), I(company)});
    rights.flush();
}

// Each warehouse is also kept in s.warehouses with its company and active flag, inactive ones too,
// for the later documents and the stock ledger to pick from.
void writeWarehouses(DemoState& s) {
    struct Row {
        int code, company;
        const char* name;
        bool active;
    };
    const Row rows[] = {
        {1, 1, "Depósito Central", true},  {2, 1, "Loja Matriz", true},
        {3, 1, "Depósito Antigo", false},  {4, 2, "Depósito Campinas", true},
        {5, 2, "Avarias Campinas", false}, {6, 3, "Depósito Curitiba", true},
        {7, 3, "Loja Curitiba", true},     {8, 3, "Centro de Distribuição Sul", true},
    };
    BulkInsert insert(s.c, "norva_mat.almoxarifado",
                      {"codigo_almoxarifado", "codigo_empresa", "nome", "ativo"});
    for (const Row& r : rows) {
        // The flag is written as an integer, 1 for active and 0 for inactive.
        insert.add({I(r.code), I(r.company), T(QString::fromUtf8(r.name)), I(r.active)});
        s.warehouses.push_back({r.code, r.company, r.active});
    }
    insert.flush();
}

// Writes families, groups and units. Family 8 is the inactive one; materials of that family are
// later marked discontinued. Groups come from catalogue(), the list the materials are made from,
// so every material's group has a row.
void writeFamiliesAndGroups(DemoState& s) {
    struct Family {
        int code;
        const char* name;
        bool active;
    };
    const Family families[] = {
        {1, "Alimentos", true},
        {2, "Bebidas", true},
        {3, "Limpeza", true},
        {4, "Higiene Pessoal", true},
        {5, "Material de Escritório", true},
        {6, "Serviços", true},
        {7, "Embalagens", true},
        {8, "Descontinuados", false},
    };
    BulkInsert f(s.c, "norva_mat.familia", {"codigo_familia", "nome", "ativo"});
    for (const Family& x : families) f.add({I(x.code), T(QString::fromUtf8(x.name)), I(x.active)});
    f.flush();

    BulkInsert g(s.c, "norva_mat.grupo", {"codigo_familia", "codigo_grupo", "nome", "ativo"});
    for (const GroupCatalogue& x : catalogue())
        g.add({I(x.family), I(x.code), T(QString::fromUtf8(x.name)), I(x.active)});
    g.flush();

    BulkInsert u(s.c, "norva_mat.unidade_medida", {"codigo_unidade_medida", "descricao"});
    // The stock units of the articles and the purchase units CX and FD that makeMaterial chooses
    // must all appear here for the conversion rows to name them.
    const char* units[][2] = {{"UN", "Unidade"}, {"KG", "Quilograma"}, {"CX", "Caixa"},
                              {"FD", "Fardo"},   {"LT", "Litro"},      {"PC", "Pacote"},
                              {"HR", "Hora"}};
    for (const auto& x : units) u.add({T(x[0]), T(QString::fromUtf8(x[1]))});
    u.flush();
}

// Writes entry and order categories and the suppliers. It sets s.supplierCount, which makeMaterial
// and Finance draw supplier codes from, so it must run before either.
void writeTradeCodes(DemoState& s) {
    BulkInsert cat(s.c, "norva_mat.categoria_nota_entrada",
                   {"sequencial_categoria_entrada", "descricao", "ativa"});
    const char* categories[] = {"Compra para Revenda", "Compra para Uso e Consumo",
                                "Bonificação Recebida", "Transferência entre Filiais",
                                "Compra de Ativo (desativada)"};
    // The condition i < 4 leaves the first four categories active and the fifth, the asset
    // purchase, inactive.
    for (int i = 0; i < 5; ++i) cat.add({I(i + 1), T(QString::fromUtf8(categories[i])), I(i < 4)});
    cat.flush();

    BulkInsert order(s.c, "norva_ven.categoria_pedido",
                     {"sequencial_categoria_pedido", "descricao", "nota_complemento"});
    order.add({I(1), T("Venda Normal"), I(0)});
    order.add({I(2), T("Nota Complementar de Preço"), I(1)});
    order.add({I(3), T("Venda Bonificada"), I(0)});
    order.add({I(4), T("Devolução de Venda"), I(0)});
    order.flush();

    // Example: scale 1 gives 15 suppliers, and the largest scale gives 5010.
    const int suppliers = 10 + 5 * s.scale;
    BulkInsert sup(s.c, "norva_mat.fornecedor", {"codigo_fornecedor", "nome", "cnpj"});
    const char* kinds[] = {"Indústria", "Distribuidora", "Comércio", "Atacado", "Importadora"};
    // The CNPJ-shaped text is built from residues of i modulo 89, 899 and 799. For i = 1 it is
    // "11.101.201/0001-11". The three moduli are pairwise coprime, so the text differs for every
    // supplier far beyond 5010.
    for (int i = 1; i <= suppliers; ++i)
        sup.add({I(i),
                 T(QStringLiteral("%1 Fornecedora %2 Ltda")
                       .arg(QString::fromUtf8(kinds[i % 5]))
                       .arg(i)),
                 T(QStringLiteral("%1.%2.%3/0001-%4")
                       .arg(10 + i % 89)
                       .arg(100 + i % 899)
                       .arg(200 + i % 799)
                       .arg(10 + i % 89))});
    sup.flush();
    // The supplier codes run from 1 to this count with no gaps.
    s.supplierCount = suppliers;
}

// Writes the code tables that Finance draws from. It writes species 1 to 4 (Finance also writes
// species 9, which has no row), settlement types 1 to 6 (3 is kNormalSettlement), and collection
// instructions 1 to 6.
void writeFinanceCodes(DemoState& s) {
    BulkInsert species(s.c, "norva_fin.especie_titulo", {"sequencial_especie_titulo", "descricao"});
    species.add({I(1), T("Duplicata")});
    species.add({I(2), T("Boleto Bancário")});
    species.add({I(3), T("Cheque")});
    species.add({I(4), T("Nota Promissória")});
    species.flush();

    BulkInsert baixa(s.c, "norva_fin.tipo_baixa", {"codigo_tipo_baixa", "descricao", "tipo"});
    const char* types[][2] = {
        {"Depósito em Conta", "D"}, {"Fatura", "F"},  {"Normal", "N"}, {"Vale", "V"},
        {"Permuta", "P"},           {"Carteira", "C"}};
    for (int i = 0; i < 6; ++i)
        baixa.add({I(i + 1), T(QString::fromUtf8(types[i][0])), T(types[i][1])});
    baixa.flush();

    BulkInsert instr(s.c, "norva_fin.instrucao_cobranca",
                     {"codigo_instrucao_cobranca", "descricao", "devolucao", "atualiza_titulo",
                      "campo_modificacao"});
    // Codes 1 to 3 are the abatements, and Finance writes an amount in the complement only for
    // these. Code 6 alters nothing and has no field.
    instr.add({I(1), T("Abatimento Integral"), I(0), I(1), T("A")});
    instr.add({I(2), T("Abatimento Integral por Depósito"), I(0), I(1), T("A")});
    instr.add({I(3), T("Abatimento Parcial"), I(0), I(1), T("A")});
    instr.add({I(4), T("Prorrogação de Vencimento"), I(0), I(1), T("V")});
    instr.add({I(5), T("Devolução do Título"), I(1), I(1), T("A")});
    instr.add({I(6), T("Protesto"), I(0), I(0), N()});
    instr.flush();

    // Companies 1 and 2 name instruction 2 as the full abatement by deposit and 1 as the full one.
    // Company 3 has no deposit instruction.
    BulkInsert params(
        s.c, "norva_fin.parametros",
        {"codigo_empresa", "instrucao_integral_deposito", "codigo_instrucao_integral"});
    params.add({I(1), I(2), I(1)});
    params.add({I(2), I(2), I(1)});
    params.add({I(3), N(), I(1)});
    params.flush();
}

// Expense accounts, and the account plan of the companies that keep books (the branch uses its
// head office's plan through FILIAL): synthetic headings over analytic accounts whose number is
// the expense account's code.
void writeAccounts(DemoState& s) {
    // The codes match the accounts of Finance's expense shares; 777 is deliberately absent.
    struct Account {
        int code, heading;
        const char* name;
    };
    const Account accounts[] = {
        {10, 2, "Aluguel"},
        {11, 2, "Energia Elétrica"},
        {12, 2, "Água e Esgoto"},
        {13, 2, "Telefone e Internet"},
        {20, 2, "Salários"},
        {21, 2, "Encargos Sociais"},
        {30, 3, "Fretes e Carretos"},
        {31, 3, "Combustíveis"},
        {32, 3, "Comissões sobre Vendas"},
        {40, 2, "Material de Escritório"},
        {50, 2, "Serviços de Contabilidade"},
        {60, 3, "Impostos e Taxas"},
        {70, 3, "Despesas Bancárias"},
        {99, 2, "Despesas Diversas (inativa)"},
    };
    BulkInsert emp(s.c, "norva_ger.empenho", {"codigo_empenho", "descricao"});
    for (const Account& a : accounts) {
        emp.add({I(a.code), T(QString::fromUtf8(a.name))});
        // Account 99 is left out of s.expenseAccounts, so Finance's split allocations never land
        // on the inactive account.
        if (a.code != 99) s.expenseAccounts.push_back(a.code);
    }
    emp.flush();

    BulkInsert plan(s.c, "norva_fis.conta_contabil",
                    {"codigo_conta_contabil", "codigo_empresa", "conta", "classificacao",
                     "descricao", "ativa", "codigo_conta_pai"});
    // One counter runs across both companies, so the ids stay unique. Each company takes 3
    // headings plus 14 accounts, so company 1 gets ids 1 to 17 and company 3 gets 18 to 34.
    int id = 0;
    for (int company : {1, 3}) {
        const int root = ++id;
        plan.add({I(root), I(company), I(1), T("3"), T("Despesas Operacionais"), I(1), N()});
        const int admin = ++id;
        plan.add(
            {I(admin), I(company), I(2), T("3.1"), T("Despesas Administrativas"), I(1), I(root)});
        const int sales = ++id;
        plan.add({I(sales), I(company), I(3), T("3.2"), T("Despesas Comerciais"), I(1), I(root)});
        int n = 0;
        for (const Account& a : accounts) {
            // n counts every account, not only those under one heading, and restarts per company.
            // So Aluguel is 3.1.01, Fretes e Carretos (seventh) is 3.2.07 and Material de
            // Escritório is 3.1.10.
            const QString cls = QStringLiteral("%1.%2")
                                    .arg(a.heading == 2 ? "3.1" : "3.2")
                                    .arg(++n, 2, 10, QLatin1Char('0'));
            // The conta column is the expense account's code, which is how an allocation's
            // codigo_empenho finds its place in the plan. The parent is the heading chosen by the
            // account.
            plan.add({I(++id), I(company), I(a.code), T(cls), T(QString::fromUtf8(a.name)),
                      I(a.code != 99), I(a.heading == 2 ? admin : sales)});
        }
    }
    plan.flush();
}

// Problems of an accounting posting waiting to be recorded by GRAVA_INCONSISTENCIA.
void writePendingInconsistencies(DemoState& s) {
    // Three fixed rows, the same at every scale, two for company 1 and one for company 3.
    BulkInsert p(s.c, "norva_fis.inconsistencia_pendente",
                 {"codigo_empresa", "data", "chave", "especie", "documento", "descricao_erro"});
    // lastDay() is 31 December of kDemoLastYear, so the rows sit at the end of the history at
    // 10:00, and the third one falls a day earlier.
    const QDateTime day(s.lastDay(), QTime(10, 0));
    p.add({I(1), D(day), I(1501), T("Nota Fiscal de Entrada"), T("NF 4512"),
           T("Conta contábil de estoque não informada para o grupo 12.")});
    p.add({I(1), D(day), I(1502), T("Título a Pagar"), T("TP 88231"),
           T("Histórico padrão inexistente para a espécie do título.")});
    p.add({I(3), D(day.addDays(-1)), I(1503), T("Nota Fiscal de Saída"), T("NF 10233"),
           T("Centro de custo obrigatório na conta 3.2.02.")});
    p.flush();
}

}  // namespace

// Runs once per build: a second call would push the warehouses and expense accounts into DemoState
// again. It must precede writeMaterials and Finance, which read s.supplierCount and
// s.expenseAccounts.
void writeMasterData(DemoState& s) {
    writeCompanies(s);
    writeWarehouses(s);
    writeFamiliesAndGroups(s);
    writeTradeCodes(s);
    writeFinanceCodes(s);
    writeAccounts(s);
    writePendingInconsistencies(s);
}

}  // namespace erp::demo

/*
 * Builds the small ERP world every figures test starts from, plus helpers that add rows and read
 * the movement query. SetUp runs the base fixture and wraps its connection in a database named
 * "Data_Base". It then creates the income-statement data set with its base date at 31 January and
 * inserts companies, warehouses, families, groups, units, materials with one product each, and the
 * lookup rows. stock, purchase and sale all draw keys from the shared counter nextKey_, so their
 * keys never collide within a test. openMovement opens the query that groups, hasGroup and figure
 * walk afterwards, and TearDown releases the data set before the database.
 */
#include "tests/figures/FiguresFixture.h"

#include <QStringList>

namespace figurestest {

namespace {

// Warehouse 3 belongs to company 2 and every other warehouse to company 1. SetUp and stock both
// use this, so a ledger row's company always matches the warehouse row's company; for example,
// stock(3, ...) writes codigo_empresa 2.
int companyOfWarehouse(int warehouse) {
    return warehouse == 3 ? 2 : 1;
}

}  // namespace

void FiguresTest::SetUp() {
    ErpTest::SetUp();
    // Stops when the base fixture skipped the test or failed fatally, so nothing is written over a
    // connection that is not ready.
    if (IsSkipped() || HasFatalFailure()) return;
    database_ = std::make_unique<pdb::Database>(QStringLiteral("Data_Base"));
    // The base fixture's connection c() is adopted here, so the report's data sets run over the
    // same connection that the inserts below write to.
    database_->adopt(&c());
    data_ = std::make_unique<report::IncomeStatementData>();
    // The base date is 31 January, the same last day that january() gives as dataFinal.
    data_->choices.dataBase = day(31);

    for (int company : {1, 2})
        insert("norva_fis.empresa", {{"codigo_empresa", company},
                                     {"razao_social", QStringLiteral("Empresa %1").arg(company)}});
    // companyOfWarehouse puts warehouses 1 and 2 under company 1 and warehouse 3 under company 2.
    for (int w : {1, 2, 3})
        insert("norva_mat.almoxarifado", {{"codigo_almoxarifado", w},
                                          {"codigo_empresa", companyOfWarehouse(w)},
                                          {"nome", QStringLiteral("Almoxarifado %1").arg(w)},
                                          {"ativo", 1}});
    for (int f : {1, 2})
        insert(
            "norva_mat.familia",
            {{"codigo_familia", f}, {"nome", QStringLiteral("Família %1").arg(f)}, {"ativo", 1}});
    // Group codes come from the Group enum. Only kOther goes to family 2; the others go to family
    // 1, which is what the family filter cases rely on.
    const std::pair<int, const char*> groups[] = {
        {kMixed, "Mistos"}, {kMaterials, "Materiais"}, {kProducts, "Produtos"}, {kOther, "Outros"}};
    for (const auto& [code, name] : groups)
        insert("norva_mat.grupo", {{"codigo_familia", code == kOther ? 2 : 1},
                                   {"codigo_grupo", code},
                                   {"nome", QString::fromUtf8(name)},
                                   {"ativo", 1}});
    insert("norva_mat.unidade_medida", {{"codigo_unidade_medida", QStringLiteral("UN")},
                                        {"descricao", QStringLiteral("Unidade")}});
    insert("norva_mat.unidade_medida", {{"codigo_unidade_medida", QStringLiteral("CX")},
                                        {"descricao", QStringLiteral("Caixa")}});
    const std::pair<int, const char*> materials[] = {
        {101, "P"}, {102, "M"}, {201, "M"}, {301, "P"}, {401, "P"}};
    // Each material falls in the group named by its code divided by ten; integer division makes
    // 102 give 10 as well. It is in family 2 only when that group is 40, starts with
    // aplicacao_direta 0 and unit UN, and gets exactly one product.
    for (const auto& [code, type] : materials) {
        const int group = code / 10;  // 101 -> 10, 201 -> 20
        insert("norva_mat.material", {{"codigo_material", code},
                                      {"descricao", QStringLiteral("Material %1").arg(code)},
                                      {"codigo_familia", group == kOther ? 2 : 1},
                                      {"codigo_grupo", group},
                                      {"tipo_material", QString::fromLatin1(type)},
                                      {"aplicacao_direta", 0},
                                      {"codigo_unidade_medida", QStringLiteral("UN")},
                                      {"ativo", 1}});
        // The product code is the material code as text, the same text sale writes into
        // codigo_produto. Each billing row therefore meets a single product unless a test inserts
        // another one for the same material.
        insert("norva_ven.produto", {{"codigo_produto", QString::number(code)},
                                     {"codigo_material", code},
                                     {"descricao", QStringLiteral("Produto %1").arg(code)}});
    }
    // A box of material 101 holds 12 units.
    insert("norva_mat.conversao_unidade", {{"codigo_material", 101},
                                           {"codigo_unidade_medida", QStringLiteral("CX")},
                                           {"fator", 12.0}});
    // The only supplier; every note that purchase writes refers to supplier 1.
    insert("norva_mat.fornecedor",
           {{"codigo_fornecedor", 1}, {"nome", QStringLiteral("Fornecedor")}});
    // Entry categories 1 and 2, the values purchase accepts as its category argument.
    for (int category : {1, 2})
        insert("norva_mat.categoria_nota_entrada",
               {{"sequencial_categoria_entrada", category},
                {"descricao", QStringLiteral("Categoria %1").arg(category)},
                {"ativa", 1}});
    // Order category 1 has nota_complemento 0 and category 2 has 1. sale's categoria argument
    // refers to these codes.
    insert("norva_ven.categoria_pedido", {{"sequencial_categoria_pedido", 1},
                                          {"descricao", QStringLiteral("Venda")},
                                          {"nota_complemento", 0}});
    insert("norva_ven.categoria_pedido", {{"sequencial_categoria_pedido", 2},
                                          {"descricao", QStringLiteral("Complemento")},
                                          {"nota_complemento", 1}});
    insert("norva_fin.especie_titulo",
           {{"sequencial_especie_titulo", 1}, {"descricao", QStringLiteral("Duplicata")}});
    const std::pair<int, const char*> settlements[] = {{1, "D"}, {2, "V"}, {3, "N"}, {4, "X"}};
    for (const auto& [code, type] : settlements)
        insert("norva_fin.tipo_baixa", {{"codigo_tipo_baixa", code},
                                        {"descricao", QStringLiteral("Baixa %1").arg(type)},
                                        {"tipo", QString::fromLatin1(type)}});
    // Only company 1 has a financial parameters row, and the two instruction codes it names, 91
    // and 92, are both inserted below.
    insert("norva_fin.parametros", {{"codigo_empresa", 1},
                                    {"instrucao_integral_deposito", 91},
                                    {"codigo_instrucao_integral", 92}});
    // Instructions 91 and 92 have a null campo_modificacao, while 93 and 94 have "A". Only 94 has
    // devolucao 1.
    const std::tuple<int, int, QVariant> instructions[] = {{91, 0, QVariant()},
                                                           {92, 0, QVariant()},
                                                           {93, 0, QStringLiteral("A")},
                                                           {94, 1, QStringLiteral("A")}};
    for (const auto& [code, devolucao, campo] : instructions)
        insert("norva_fin.instrucao_cobranca",
               {{"codigo_instrucao_cobranca", code},
                {"descricao", QStringLiteral("Instrução %1").arg(code)},
                {"devolucao", devolucao},
                {"atualiza_titulo", 1},
                {"campo_modificacao", campo}});
    for (int account : {10, 20, 30})
        insert("norva_ger.empenho", {{"codigo_empenho", account},
                                     {"descricao", QStringLiteral("Conta %1").arg(account)}});
}

void FiguresTest::TearDown() {
    // The data set is released before the database and both before the base TearDown, the reverse
    // of the order SetUp creates them in.
    data_.reset();
    database_.reset();
    ErpTest::TearDown();
}

void FiguresTest::stock(int warehouse, int material, const QDateTime& when, double quantity,
                        double weight, double averageCost) {
    // Only the first call for a warehouse and material pair writes the ESTOQUE row, with that
    // call's quantity; stocked_ then holds the pair. For example, stock(1, 101, ..., 3, ...)
    // followed by stock(1, 101, ..., 5, ...) leaves ESTOQUE at 3 and writes two ledger rows.
    if (stocked_.insert({warehouse, material}).second)
        insert("norva_mat.estoque", {{"codigo_almoxarifado", warehouse},
                                     {"codigo_material", material},
                                     {"quantidade", quantity}});
    // Every ledger row is an entry of type "E" whose balance quantity and weight equal its own
    // quantity and weight, so each row states the whole balance at its moment.
    insert("norva_mat.movimento_estoque", {{"sequencial_movimento", nextKey_++},
                                           {"codigo_empresa", companyOfWarehouse(warehouse)},
                                           {"codigo_almoxarifado", warehouse},
                                           {"codigo_material", material},
                                           {"data", when},
                                           {"tipo_movimento", QStringLiteral("E")},
                                           {"quantidade", quantity},
                                           {"peso", weight},
                                           {"saldo_quantidade", quantity},
                                           {"saldo_peso", weight},
                                           {"custo_medio", averageCost}});
}

void FiguresTest::purchase(int material, double quantity, double value, const QDateTime& when,
                           int category, int company, const char* situacao) {
    // The note takes one key and its item the next, so each call uses two keys. The item is always
    // in unit UN and the note always has supplier 1.
    const int note = nextKey_++;
    insert("norva_mat.nota_entrada", {{"sequencial_nota_entrada", note},
                                      {"codigo_empresa", company},
                                      {"codigo_fornecedor", 1},
                                      {"sequencial_categoria_entrada", category},
                                      {"situacao", QString::fromLatin1(situacao)},
                                      {"data_entrada", when}});
    insert("norva_mat.item_entrada", {{"sequencial_item_entrada", nextKey_++},
                                      {"sequencial_nota_entrada", note},
                                      {"codigo_material", material},
                                      {"quantidade", quantity},
                                      {"unidade_entrada", QStringLiteral("UN")},
                                      {"valor_mercadoria", value}});
}

void FiguresTest::sale(int material, const char* kind, double quantity, double weight,
                       QVariant value, const QDateTime& when, QVariant situacao, int company,
                       QVariant categoria, double returnedQuantity, double returnedWeight) {
    // value, situacao and categoria are QVariants so a case can store null. The product code is
    // the material code as text, matching the product SetUp made, and the returned quantity and
    // weight default to 0.
    insert("norva_ven.item_faturamento", {{"sequencial_item_faturamento", nextKey_++},
                                          {"codigo_empresa", company},
                                          {"data_faturamento", when},
                                          {"situacao_nota", situacao},
                                          {"operacao_categoria", QString::fromLatin1(kind)},
                                          {"categoria_saida", categoria},
                                          {"codigo_produto", QString::number(material)},
                                          {"codigo_material", material},
                                          {"codigo_unidade_medida", QStringLiteral("UN")},
                                          {"sequencial_linha", 1},
                                          {"quantidade_unitaria", quantity},
                                          {"quantidade_peso", weight},
                                          {"quantidade_devolvida", returnedQuantity},
                                          {"peso_devolvido", returnedWeight},
                                          {"valor_produto_item", value}});
}

// Covers 1 to 31 January 2024 for the given company with tipo "T"; tests start from this and
// change single fields.
report::MovementParams FiguresTest::january(double company) const {
    report::MovementParams p;
    p.codigoEmpresa = company;
    p.dataInicial = day(1);
    p.dataFinal = day(31);
    p.tipo = QStringLiteral("T");
    return p;
}

void FiguresTest::allowEveryUserCompanyOne() {
    insert("norva.usuario_empresa", {{"usuario", QStringLiteral("*")}, {"codigo_empresa", 1}});
}

void FiguresTest::openMovement(report::MovementParams p, QList<int> warehouses) {
    // An invalid start date, as in a default-constructed MovementParams, makes the whole of
    // january() replace p, so any other field set on p is dropped.
    if (!p.dataInicial.isValid()) p = january();
    // The warehouse list is rewritten on every call, so a loop of cases never carries one case's
    // warehouses into the next.
    report::writeInList(report::kWarehouses, warehouses);
    data_->openRelatorio(p);
}

bool FiguresTest::hasGroup(int group) {
    // Walks the whole result through groups(), which leaves the query's cursor at its end.
    return groups().contains(group);
}

QList<int> FiguresTest::groups() {
    QList<int> out;
    pdb::Query& q = data_->Qr_Relatorio;
    // Collects CODIGO_GRUPO in the query's row order; tests compare the list as a whole, so both
    // order and duplicates count.
    for (q.first(); !q.eof(); q.next())
        out << int(q.fieldByName(QStringLiteral("CODIGO_GRUPO")).asInteger());
    return out;
}

QVariant FiguresTest::figure(int group, const char* column) {
    pdb::Query& q = data_->Qr_Relatorio;
    // Returns the column of the first row whose group matches, scanning from the first row each
    // time.
    for (q.first(); !q.eof(); q.next())
        if (q.fieldByName(QStringLiteral("CODIGO_GRUPO")).asInteger() == group)
            return q.fieldByName(QString::fromLatin1(column)).asVariant();
    ADD_FAILURE() << "no row for group " << group;
    return QVariant();
}

}  // namespace figurestest

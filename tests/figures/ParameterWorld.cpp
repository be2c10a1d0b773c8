/*
 * Sets up the data the parameter checks share: a user row "*" for companies 1 and 2, company 1 set
 * as the session's company through the package procedure, a four-row chart of accounts for company
 * 1 whose first row is the parent of the other three, and an inactive group. inList reads back the
 * codes stored under an IN-list key, and someMovement adds one stock row.
 */
#include "tests/figures/ParameterWorld.h"

#include "platform/db/Query.h"

namespace figurestest {

void ParameterWorldTest::SetUp() {
    FiguresTest::SetUp();
    // Stops when the base fixture skipped or failed fatally, so nothing is inserted into a world
    // that was not set up.
    if (IsSkipped() || HasFatalFailure()) return;
    for (int company : {1, 2})
        insert("norva.usuario_empresa",
               {{"usuario", QStringLiteral("*")}, {"codigo_empresa", company}});
    // Runs the PL/SQL block on its own query, binding the named parameter empresa to 1, the same
    // codigo_empresa the accounts below carry.
    pdb::Query session;
    session.setSql(QStringLiteral("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;"));
    session.paramByName(QStringLiteral("empresa")).setInteger(1);
    session.execSQL();
    // Each row's classificacao is "1." followed by its code, so code 3 gives "1.3". The parent is
    // a null QVariant for the synthetic row and 1, the synthetic row's code, for the others. Only
    // code 4 has ativa 0.
    const struct {
        int code, conta, ativa;
        QVariant parent;
        const char* name;
    } accounts[] = {{1, kSynthetic, 1, QVariant(), "Despesas"},
                    {2, kRent, 1, 1, "Aluguel"},
                    {3, kPower, 1, 1, "Energia"},
                    {4, kInactive, 0, 1, "Antiga"}};
    for (const auto& a : accounts)
        insert("norva_fis.conta_contabil", {{"codigo_conta_contabil", a.code},
                                            {"codigo_empresa", 1},
                                            {"conta", a.conta},
                                            {"classificacao", QStringLiteral("1.%1").arg(a.code)},
                                            {"descricao", QString::fromUtf8(a.name)},
                                            {"ativa", a.ativa},
                                            {"codigo_conta_pai", a.parent}});
    insert("norva_mat.grupo", {{"codigo_familia", 1},
                               {"codigo_grupo", kInactiveGroup},
                               {"nome", QStringLiteral("Parado")},
                               {"ativo", 0}});
}

// The key is formatted into the SQL as an integer. Rows come back ordered by numero, so a number
// stored twice appears twice, and a key with no rows gives an empty list.
QList<int> ParameterWorldTest::inList(int key) {
    QList<int> codes;
    const pdb::ResultSet r = c().execute(
        QStringLiteral("select numero from norva.clausula_in where chave = %1 order by numero")
            .arg(key));
    for (const auto& row : r.rows) codes << row[0].toInt();
    return codes;
}

void ParameterWorldTest::someMovement() {
    stock(1, 301, december(20), 5, 5, 10);
}

}  // namespace figurestest

/*
 * Builds the ERP schema on one connection. installSchemaObjects runs the table, session, view and,
 * on PostgreSQL only, routine and role scripts in that order. Each script is split into statements
 * and translated for the engine, and the error patterns are then inserted into
 * mensagem_erro_padrao. On PostgreSQL, the Oracle compatibility objects and the six schemas come
 * first because every script names those schemas. installSchema wraps the work in one transaction.
 * createSchemaIndexes later runs only the tables' create index statements, for a database built
 * without them.
 */
#include "erp/Schema.h"

#include "erp/SchemaSql.h"
#include "erp/SqliteSession.h"
#include "erp/StockClosing.h"
#include "platform/db/OracleCompat.h"
#include "platform/db/Transaction.h"

namespace erp {

namespace {

// How MENSAGEM_ERRO words an engine error: the first pattern that matches gives the message;
// patterns without a message are engine codes removed from any other text. The patterns are
// case-insensitive and use only what both engines' regular expressions share.
struct ErrorPattern {
    const char* pattern;
    const char* message;
};
// insertErrorPatterns numbers the entries from 1 in array order, and mensagem_erro tries the ones
// with a message in that order, so an error text matching both connection loss and "does not
// exist" gets the connection message. The three message-less entries are removed from the text in
// order.
const ErrorPattern kErrorPatterns[] = {
    {"ORA-03113|ORA-03114|ORA-12541|server closed the connection|connection to server|"
     "no connection to the server|terminating connection|lost connection|connection not open",
     "A conexão com o banco de dados foi perdida. Feche o sistema e conecte-se novamente."},
    {"ORA-00001|unique constraint|duplicate key",
     "Registro duplicado: já existe um registro com estes dados."},
    {"ORA-02292|is still referenced|child record found",
     "Este registro não pode ser excluído porque há outros registros ligados a ele."},
    {"ORA-02291|foreign key|parent key not found",
     "A gravação faz referência a um registro que não existe."},
    {"ORA-00942|ORA-04043|does not exist|no such table|no such function|no such column|"
     "no such module|no such view",
     "Objeto do banco de dados não encontrado. Avise o administrador do sistema."},
    {"\\(?SQLSTATE[ :=]*[0-9A-Z]{5}\\)?", nullptr},
    {"(ORA|PLS)-[0-9]{5}:?", nullptr},
    {"^\\s*(ERROR|ERRO|FATAL):", nullptr},
};

// Chooses which statements of a script runScript executes; the only test is whether a statement
// starts with "create index".
enum class Part { All, WithoutIndexes, IndexesOnly };

// Each statement is translated for the connection's engine just before it runs. A statement counts
// as an index only when its text begins with the lowercase words "create index".
void runScript(pdb::Connection& c, const QString& script, Part part = Part::All) {
    for (const QString& statement : splitScript(script)) {
        const bool index = statement.startsWith(QStringLiteral("create index"));
        if ((part == Part::WithoutIndexes && index) || (part == Part::IndexesOnly && !index))
            continue;
        c.executeNative(translateDdl(statement, c.engine()), {});
    }
}

// ordem starts at 1, and a missing message is bound as SQL null, which marks the pattern as
// removal-only.
void insertErrorPatterns(pdb::Connection& c) {
    int order = 0;
    for (const ErrorPattern& p : kErrorPatterns) {
        pdb::ParamMap params{
            {"ordem", pdb::ParamValue::fromInteger(++order)},
            {"padrao", pdb::ParamValue::fromText(QString::fromUtf8(p.pattern))},
            {"mensagem", p.message ? pdb::ParamValue::fromText(QString::fromUtf8(p.message))
                                   : pdb::ParamValue::null()}};
        c.executeNative(QStringLiteral("insert into norva.mensagem_erro_padrao "
                                       "(ordem, padrao, mensagem) values (:ordem, :padrao, "
                                       ":mensagem)"),
                        params);
    }
}

}  // namespace

// With indexes false, the table script skips its create index statements and the stock closing
// trigger is not installed. The routines and role come after the tables because SQL-language
// routine bodies and the table grants name those tables.
void installSchemaObjects(pdb::Connection& c, bool indexes) {
    const bool pg = c.engine() == pdb::Engine::PostgreSQL;
    if (pg) {
        pdb::installOracleCompat(c);
        for (const QString& schema : schemaNames())
            c.executeNative(QStringLiteral("create schema %1").arg(schema), {});
    }
    runScript(c, QString::fromUtf8(kSchemaTables), indexes ? Part::All : Part::WithoutIndexes);
    // SQLite takes its session tables from C++ code; PostgreSQL takes the per-session views over
    // base tables.
    runScript(c, pg ? QString::fromUtf8(kPgSessionTables) : sqliteSessionTablesScript());
    runScript(c, QString::fromUtf8(kSchemaViews));
    if (indexes) installStockClosingTrigger(c);
    if (pg) {
        runScript(c, QString::fromUtf8(kPgRoutines));
        runScript(c, QString::fromUtf8(kPgRole));
    }
    insertErrorPatterns(c);
}

void createSchemaIndexes(pdb::Connection& c) {
    runScript(c, QString::fromUtf8(kSchemaTables), Part::IndexesOnly);
}

// commit is reached only after every statement of installSchemaObjects has returned.
void installSchema(pdb::Connection& c) {
    pdb::Transaction tx(c);
    installSchemaObjects(c);
    tx.commit();
}

}  // namespace erp

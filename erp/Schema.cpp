#include "erp/Schema.h"

#include "erp/SchemaSql.h"
#include "erp/Transaction.h"
#include "platform/db/OracleCompat.h"

namespace erp {

namespace {

// How MENSAGEM_ERRO words an engine error: the first pattern that matches gives the message;
// patterns without a message are engine codes removed from any other text. The patterns are
// case-insensitive and use only what both engines' regular expressions share.
struct ErrorPattern {
    const char* pattern;
    const char* message;
};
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

void runScript(pdb::Connection& c, const QString& script) {
    for (const QString& statement : splitScript(script))
        c.executeNative(translateDdl(statement, c.engine()), {});
}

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

const char* const kSqliteSessionTables = R"SQL(
create table norva.clausula_in_sessao (
    sessao VARCHAR2(40) not null,
    chave CODE,
    numero NUMBER,
    data DATE,
    caracter VARCHAR2(4000));
create index norva.clausula_in_sessao_chave on clausula_in_sessao (sessao, chave, numero);
create view norva.clausula_in as
select chave, numero, data, caracter from clausula_in_sessao
 where sessao = "norva.chave_sessao"();
create trigger norva.clausula_in_limpeza instead of insert on clausula_in
when "norva.limpeza_pendente"() begin
    delete from clausula_in_sessao where "norva.sessao_encerrada"(sessao);
    delete from norva_session_sessao where "norva.sessao_encerrada"(sessao);
end;
create trigger norva.clausula_in_insert instead of insert on clausula_in begin
    insert into clausula_in_sessao (sessao, chave, numero, data, caracter)
    values ("norva.chave_sessao"(), new.chave, new.numero, new.data, new.caracter);
end;
create trigger norva.clausula_in_update instead of update on clausula_in begin
    update clausula_in_sessao
       set chave = new.chave, numero = new.numero, data = new.data, caracter = new.caracter
     where sessao = "norva.chave_sessao"() and chave is old.chave and numero is old.numero
       and data is old.data and caracter is old.caracter;
end;
create trigger norva.clausula_in_delete instead of delete on clausula_in begin
    delete from clausula_in_sessao
     where sessao = "norva.chave_sessao"() and chave is old.chave and numero is old.numero
       and data is old.data and caracter is old.caracter;
end;
create table norva.norva_session_sessao (
    sessao VARCHAR2(40) not null,
    name VARCHAR2(100),
    c_value VARCHAR2(4000),
    n_value NUMBER);
create index norva.norva_session_sessao_chave on norva_session_sessao (sessao, name);
create view norva.norva_session as
select name, c_value, n_value from norva_session_sessao
 where sessao = "norva.chave_sessao"();
create trigger norva.norva_session_limpeza instead of insert on norva_session
when "norva.limpeza_pendente"() begin
    delete from clausula_in_sessao where "norva.sessao_encerrada"(sessao);
    delete from norva_session_sessao where "norva.sessao_encerrada"(sessao);
end;
create trigger norva.norva_session_insert instead of insert on norva_session begin
    insert into norva_session_sessao (sessao, name, c_value, n_value)
    values ("norva.chave_sessao"(), new.name, new.c_value, new.n_value);
end;
create trigger norva.norva_session_update instead of update on norva_session begin
    update norva_session_sessao
       set name = new.name, c_value = new.c_value, n_value = new.n_value
     where sessao = "norva.chave_sessao"() and name is old.name and c_value is old.c_value
       and n_value is old.n_value;
end;
create trigger norva.norva_session_delete instead of delete on norva_session begin
    delete from norva_session_sessao
     where sessao = "norva.chave_sessao"() and name is old.name and c_value is old.c_value
       and n_value is old.n_value;
end;
create virtual table norva.dual using oracle_dual;
)SQL";

}  // namespace

void installSchemaObjects(pdb::Connection& c) {
    const bool pg = c.engine() == pdb::Engine::PostgreSQL;
    if (pg) {
        pdb::installOracleCompat(c);
        for (const QString& schema : schemaNames())
            c.executeNative(QStringLiteral("create schema %1").arg(schema), {});
    }
    runScript(c, QString::fromUtf8(kSchemaTables));
    runScript(c, QString::fromUtf8(pg ? kPgSessionTables : kSqliteSessionTables));
    runScript(c, QString::fromUtf8(kSchemaViews));
    if (pg) {
        runScript(c, QString::fromUtf8(kPgRoutines));
        runScript(c, QString::fromUtf8(kPgRole));
    }
    insertErrorPatterns(c);
}

void installSchema(pdb::Connection& c) {
    Transaction tx(c);
    installSchemaObjects(c);
    tx.commit();
}

}  // namespace erp

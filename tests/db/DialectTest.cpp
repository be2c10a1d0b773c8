// The dialect adapter: each rewrite rule as a table of Oracle statements and what each engine
// runs in their place; whatever no rule matches, and every string, quoted name and comment,
// goes through unchanged.

#include <gtest/gtest.h>

#include "platform/db/Dialect.h"
#include "platform/db/SqlTokens.h"

using pdb::Engine;

// Checks the dialect adapter one rule at a time: each Case pairs an Oracle statement with the
// statement lists that adaptStatement must return for SQLite and for PostgreSQL, and Rewrite runs
// every instantiated table against both engines. The PrintTo overloads make gtest print QStrings
// and Cases as readable text in failure messages. Two further tests check that parameterNames
// lists bind names in order of first use and skips text that is not a parameter, and that
// tokenizeSql followed by joinTokens gives back the exact input.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The expectations are lists because one Oracle block can become several statements, as in
// CallBlocks. An empty list means the engine runs nothing, as SQLite does for SET ROLE.
struct Case {
    const char* oracle;
    QStringList sqlite;
    QStringList postgres;
};

// Only the Oracle text is printed, which is enough to find the failing row of a table.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.oracle;
}

class Rewrite : public ::testing::TestWithParam<Case> {};

TEST_P(Rewrite, GivesEachEngineItsStatements) {
    const Case& c = GetParam();
    const QString sql = QString::fromUtf8(c.oracle);
    // Both engines are checked from the same input, so a rule added for one engine must leave the
    // other's expected output intact.
    EXPECT_EQ(pdb::adaptStatement(sql, Engine::SQLite), c.sqlite);
    EXPECT_EQ(pdb::adaptStatement(sql, Engine::PostgreSQL), c.postgres);
}

// Decoding as UTF-8 keeps accented quoted names, such as "Código", intact.
QStringList one(const char* sql) {
    return {QString::fromUtf8(sql)};
}

// SQLite receives the whole dotted name in lower case as one quoted identifier, while PostgreSQL
// keeps the schema and joins package and routine with a double underscore. For example,
// norva_fis.pkg_conta_contabil.possui_filhos becomes norva_fis.pkg_conta_contabil__possui_filhos.
// A two-part name keeps its dot. Dropping TABLE( ) removes only the wrapper and its closing
// parenthesis, so in the spaced form ") s" becomes "  s".
INSTANTIATE_TEST_SUITE_P(
    RoutineCalls, Rewrite,
    ::testing::Values(
        Case{"select NORVA.PERMISSAO_EMPRESA(codigo_empresa) from t",
             one("select \"norva.permissao_empresa\"(codigo_empresa) from t"),
             one("select norva.permissao_empresa(codigo_empresa) from t")},
        Case{"select norva_fis.pkg_conta_contabil.possui_filhos(c.x) p from c",
             one("select \"norva_fis.pkg_conta_contabil.possui_filhos\"(c.x) p from c"),
             one("select norva_fis.pkg_conta_contabil__possui_filhos(c.x) p from c")},
        // Known zero-argument routines written bare get their parentheses.
        Case{"select NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual",
             one("select \"norva.pkg_norva.get_empresa\"() EMPRESA from dual"),
             one("select norva.pkg_norva__get_empresa() EMPRESA from dual")},
        Case{"SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = "
             "NORVA.PKG_NORVA.GET_EMPRESA",
             one("SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = "
                 "\"norva.pkg_norva.get_empresa\"()"),
             one("SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = "
                 "norva.pkg_norva__get_empresa()")},
        Case{"select norva.pkg_norva.get_empresa ( ) e from dual",
             one("select \"norva.pkg_norva.get_empresa\" ( ) e from dual"),
             one("select norva.pkg_norva__get_empresa ( ) e from dual")},
        // Nested calls, and the table function with and without TABLE( ).
        Case{"select round(nvl(NORVA_MAT.CUSTO_MEDIO(m, d, e) * "
             "norva_mat.estoque_atual_almoxarifado(m, a, d), 0), 6) v from x",
             one("select round(nvl(\"norva_mat.custo_medio\"(m, d, e) * "
                 "\"norva_mat.estoque_atual_almoxarifado\"(m, a, d), 0), 6) v from x"),
             one("select round(nvl(norva_mat.custo_medio(m, d, e) * "
                 "norva_mat.estoque_atual_almoxarifado(m, a, d), 0), 6) v from x")},
        Case{"(select quantidade from TABLE(NORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_ESTOQUE_ATUAL("
             "al.e, al.a, m.m, to_date(:d)-1)))",
             one("(select quantidade from \"norva_mat.pkg_saldo_estoque.ppl_saldo_estoque_atual\"("
                 "al.e, al.a, m.m, to_date(:d)-1))"),
             one("(select quantidade from norva_mat.pkg_saldo_estoque__ppl_saldo_estoque_atual("
                 "al.e, al.a, m.m, to_date(:d)-1))")},
        Case{"select quantidade from table ( norva_mat.pkg_saldo_estoque.ppl_saldo_estoque_atual"
             "(1,2,3,sysdate) ) s",
             one("select quantidade from \"norva_mat.pkg_saldo_estoque.ppl_saldo_estoque_atual\""
                 "(1,2,3,sysdate)  s"),
             one("select quantidade from norva_mat.pkg_saldo_estoque__ppl_saldo_estoque_atual"
                 "(1,2,3,sysdate)  s")},
        Case{"select norva.pkg_erro.mensagem_erro(:1) mensagem from dual",
             one("select \"norva.pkg_erro.mensagem_erro\"(:1) mensagem from dual"),
             one("select norva.pkg_erro__mensagem_erro(:1) mensagem from dual")},
        // Unknown routines, longer or shorter dotted names, strings, quoted names and comments
        // are not routine calls.
        Case{"select norva.outra_funcao(1), x.norva.permissao_empresa(1), "
             "norva.permissao_empresa.x from t",
             one("select norva.outra_funcao(1), x.norva.permissao_empresa(1), "
                 "norva.permissao_empresa.x from t"),
             one("select norva.outra_funcao(1), x.norva.permissao_empresa(1), "
                 "norva.permissao_empresa.x from t")},
        Case{"select 'NORVA.PERMISSAO_EMPRESA(1)', \"NORVA.PERMISSAO_EMPRESA\" -- "
             "norva.pkg_norva.get_empresa\n/* norva.pkg_norva.get_empresa */ from dual",
             one("select 'NORVA.PERMISSAO_EMPRESA(1)', \"NORVA.PERMISSAO_EMPRESA\" -- "
                 "norva.pkg_norva.get_empresa\n/* norva.pkg_norva.get_empresa */ from dual"),
             one("select 'NORVA.PERMISSAO_EMPRESA(1)', \"NORVA.PERMISSAO_EMPRESA\" -- "
                 "norva.pkg_norva.get_empresa\n/* norva.pkg_norva.get_empresa */ from dual")}));

// A block holding only calls and plain statements becomes one statement per part, with each call
// turned into a SELECT. A DELETE inside the block also gets its FROM, and a semicolon inside a
// string does not split a statement. A block with anything else stays a block, but the routine
// names inside it are still renamed.
INSTANTIATE_TEST_SUITE_P(
    CallBlocks, Rewrite,
    ::testing::Values(
        Case{"BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;",
             one("SELECT \"norva.pkg_norva.set_empresa\"(:empresa)"),
             one("SELECT norva.pkg_norva__set_empresa(:empresa)")},
        Case{"BEGIN NORVA.SET_NLS_PARAMETERS; END;", one("SELECT \"norva.set_nls_parameters\"()"),
             one("SELECT norva.set_nls_parameters()")},
        Case{"BEGIN  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;",
             one("SELECT \"norva_fis.pkg_inconsistencia_contabil.grava_inconsistencia\"()"),
             one("SELECT norva_fis.pkg_inconsistencia_contabil__grava_inconsistencia()")},
        Case{"BEGIN  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
             "NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;",
             {"SELECT \"norva_fis.pkg_inconsistencia_contabil.zera_inconsistencia\"()",
              "DELETE FROM NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"},
             {"SELECT norva_fis.pkg_inconsistencia_contabil__zera_inconsistencia()",
              "DELETE FROM NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"}},
        Case{"begin\n  norva.pkg_norva.set_empresa(decode(:a, 1, 2, 3));\n  "
             "insert into t values (';');\nend",
             {"SELECT \"norva.pkg_norva.set_empresa\"(decode(:a, 1, 2, 3))",
              "insert into t values (';')"},
             {"SELECT norva.pkg_norva__set_empresa(decode(:a, 1, 2, 3))",
              "insert into t values (';')"}},
        // Blocks holding anything else, and transaction commands, go through unchanged.
        Case{"BEGIN x := 1; END;", one("BEGIN x := 1; END;"), one("BEGIN x := 1; END;")},
        Case{"BEGIN NORVA.PKG_NORVA.SET_EMPRESA(1) + 1; END;",
             one("BEGIN \"norva.pkg_norva.set_empresa\"(1) + 1; END;"),
             one("BEGIN norva.pkg_norva__set_empresa(1) + 1; END;")},
        Case{"BEGIN TRANSACTION", one("BEGIN TRANSACTION"), one("BEGIN TRANSACTION")}));

// FROM is inserted in capitals after DELETE whatever the keyword's case. A DELETE that already has
// FROM, or one that sits inside a string, is left as it is, and a leading line comment does not
// stop the rewrite.
INSTANTIATE_TEST_SUITE_P(
    DeleteWithoutFrom, Rewrite,
    ::testing::Values(
        Case{"DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave",
             one("DELETE FROM NORVA.CLAUSULA_IN WHERE CHAVE = :Chave"),
             one("DELETE FROM NORVA.CLAUSULA_IN WHERE CHAVE = :Chave")},
        Case{"delete norva.norva_session where name like '*BDE*%'",
             one("delete FROM norva.norva_session where name like '*BDE*%'"),
             one("delete FROM norva.norva_session where name like '*BDE*%'")},
        Case{"delete from t", one("delete from t"), one("delete from t")},
        Case{"-- limpa\ndelete t", one("-- limpa\ndelete FROM t"), one("-- limpa\ndelete FROM t")},
        Case{"select 1 from t where x = 'delete t'", one("select 1 from t where x = 'delete t'"),
             one("select 1 from t where x = 'delete t'")}));

// PostgreSQL drops IDENTIFIED BY and the password, including a quoted password that holds a space
// and a semicolon. The statement's own trailing semicolon is kept after a space. SET ROLE NONE has
// no password and passes through unchanged.
INSTANTIATE_TEST_SUITE_P(
    SetRole, Rewrite,
    ::testing::Values(
        Case{"SET ROLE NORVA_USER IDENTIFIED BY segredo", {}, one("SET ROLE NORVA_USER")},
        Case{"set role norva_user identified by \"Se gr;edo\";", {}, one("set role norva_user ;")},
        Case{"SET ROLE NONE", {}, one("SET ROLE NONE")}));

// Only a bare user keyword becomes session_user, and only on PostgreSQL. A qualified or quoted
// user, a string, and the quoted alias "USER" all stay the same.
INSTANTIATE_TEST_SUITE_P(
    SessionUser, Rewrite,
    ::testing::Values(Case{"select user \"USER\" from dual", one("select user \"USER\" from dual"),
                           one("select session_user \"USER\" from dual")},
                      Case{"select d.\"user\", t.user from dual d, t",
                           one("select d.\"user\", t.user from dual d, t"),
                           one("select d.\"user\", t.user from dual d, t")},
                      Case{"select 'user' from dual", one("select 'user' from dual"),
                           one("select 'user' from dual")}));

// On PostgreSQL a subquery in FROM or JOIN that has no alias gets derived_1. In the nested case
// the inner subquery is numbered, because the outer one already has "Q". SQLite gets every
// statement unchanged.
INSTANTIATE_TEST_SUITE_P(
    DerivedTables, Rewrite,
    ::testing::Values(
        Case{"SELECT * FROM (\nselect codigo \"Código\" from t\n)\n/* Clausula WHERE */\n/* "
             "Clausula ORDER BY */\nORDER BY \"Código\"",
             one("SELECT * FROM (\nselect codigo \"Código\" from t\n)\n/* Clausula WHERE */\n/* "
                 "Clausula ORDER BY */\nORDER BY \"Código\""),
             one("SELECT * FROM (\nselect codigo \"Código\" from t\n) derived_1\n/* Clausula "
                 "WHERE */\n/* Clausula ORDER BY */\nORDER BY \"Código\"")},
        Case{"SELECT * FROM (select 1 a from dual) WHERE a = 1",
             one("SELECT * FROM (select 1 a from dual) WHERE a = 1"),
             one("SELECT * FROM (select 1 a from dual) derived_1 WHERE a = 1")},
        Case{"select * from (select 1 a from dual) x join (select 1 b from dual) on a = b, "
             "(select 2 c from dual)",
             one("select * from (select 1 a from dual) x join (select 1 b from dual) on a = b, "
                 "(select 2 c from dual)"),
             one("select * from (select 1 a from dual) x join (select 1 b from dual) derived_1 "
                 "on a = b, (select 2 c from dual)")},
        Case{"select * from (select * from (select 1 a from dual)) \"Q\"",
             one("select * from (select * from (select 1 a from dual)) \"Q\""),
             one("select * from (select * from (select 1 a from dual) derived_1) \"Q\"")},
        // Not derived tables: IN lists, EXISTS, function arguments.
        Case{"select a from t where a in (select numero from norva.clausula_in c where c.chave = "
             "1) and exists (select 1 from dual)",
             one("select a from t where a in (select numero from norva.clausula_in c where "
                 "c.chave = 1) and exists (select 1 from dual)"),
             one("select a from t where a in (select numero from norva.clausula_in c where "
                 "c.chave = 1) and exists (select 1 from dual)")}));

// Names match without regard to case, but the first spelling is kept, so :b then :B gives "b".
// Digits-only names such as :1 count as names. Casts (::), assignments (:=), strings, quoted
// names, comments, dollar-quoted bodies and $1 placeholders yield no name.
TEST(ParameterNames, InOrderOfFirstUseOnceEachAsWritten) {
    const struct {
        const char* sql;
        QStringList names;
    } cases[] = {
        {"select :b, :a, :B, :a from t", {"b", "a"}},
        {"select decode(nvl(:codigo_familia,0),0,m.f,:codigo_familia) from m", {"codigo_familia"}},
        {"select norva.pkg_erro.mensagem_erro(:1) mensagem from dual", {"1"}},
        {"select ':x', \":y\", x::int, a := 1 -- :z\n/* :w */ from t where c=:Chave", {"Chave"}},
        {"select 'it''s :not', :yes from t", {"yes"}},
        {"do $f$ begin x := 'it''s $$ :no'; end $f$; select $1, $$ it's :no $$, :y", {"y"}},
        {"select 1 from t", {}},
    };
    // A statement with no parameters must give an empty list, not an error.
    for (const auto& c : cases)
        EXPECT_EQ(pdb::parameterNames(QString::fromUtf8(c.sql)), c.names) << c.sql;
}

// Unclosed comments, strings and dollar quotes, as well as non-ASCII letters, must survive the
// round trip, because rewrites that replace tokens rely on the untouched tokens rebuilding the
// rest of the text exactly.
TEST(SqlTokens, RebuildTheTextExactly) {
    const char* texts[] = {
        "select a.b, \"X\"\"y\", 'it''s', 1.5e3, .5, :p1 from t -- end",
        "/* open comment never closed",
        "'open string",
        "x::numeric <> y || z",
        "select $$ never closed",
        "ação = 'ção'",
    };
    for (const char* text : texts) {
        const QString sql = QString::fromUtf8(text);
        EXPECT_EQ(pdb::joinTokens(pdb::tokenizeSql(sql)), sql) << text;
    }
}

}  // namespace

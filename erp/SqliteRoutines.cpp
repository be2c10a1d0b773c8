// The ERP's stored routines on SQLite: C++ functions registered on every connection of the
// process under their whole dotted lower-case names. Each runs its look-up on the connection
// that calls it, so it sees that connection's attached schemas and uncommitted rows.
#include "erp/SqliteRoutines.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <QString>
#include <cmath>
#include <mutex>

#include "erp/SqliteStatement.h"

namespace erp {

namespace {

SqliteConnectionState& stateOf(sqlite3_context* ctx) {
    return *static_cast<SqliteConnectionState*>(sqlite3_user_data(ctx));
}

// Runs a one-value look-up and returns its value as the function's result (null without a row).
void resultOfLookup(sqlite3_context* ctx, const char* sql,
                    std::initializer_list<SqliteStatement::Arg> args) {
    try {
        SqliteStatement st(stateOf(ctx), sql);
        st.bind(args);
        if (st.step())
            sqlite3_result_value(ctx, st.column(0));
        else
            sqlite3_result_null(ctx);
    } catch (const SqliteStatement::Error& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// The end of the day of a date given as a day count: movements before this count are "on" it.
double endOfDay(sqlite3_value* v) {
    return std::floor(sqlite3_value_double(v)) + 1;
}

void permissaoEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // The session user is what dual reports: the login the connection was opened with.
    resultOfLookup(ctx,
                   "select case when exists (select 1 from norva.usuario_empresa u "
                   " where u.codigo_empresa = ?1 "
                   "   and u.usuario in ((select upper(\"user\") from main.dual), '*')) "
                   "then 1 else 0 end",
                   {argv[0]});
}

void possuiFilhos(sqlite3_context* ctx, int, sqlite3_value** argv) {
    resultOfLookup(ctx,
                   "select case when exists (select 1 from norva_fis.conta_contabil f "
                   " where f.codigo_conta_pai = ?1) then 1 else 0 end",
                   {argv[0]});
}

// The stock weight of a material in a warehouse from its latest movement before a day count:
// one seek on movimento_estoque_saldo.
void balanceWeight(sqlite3_context* ctx, sqlite3_value* material, sqlite3_value* warehouse,
                   double before) {
    resultOfLookup(ctx,
                   "select m.saldo_peso from norva_mat.movimento_estoque m "
                   " where m.codigo_almoxarifado = ?1 and m.codigo_material = ?2 and m.data < ?3 "
                   " order by m.data desc, m.sequencial_movimento desc limit 1",
                   {warehouse, material, before});
}

// Both give the weight at the end of the day: the statement asks SALDO_ANTERIOR for the day
// before a period, and the period's opening stock is that day's closing.
void saldoAnterior(sqlite3_context* ctx, int, sqlite3_value** argv) {
    balanceWeight(ctx, argv[0], argv[1], endOfDay(argv[2]));
}

void estoqueAtualAlmoxarifado(sqlite3_context* ctx, int, sqlite3_value** argv) {
    balanceWeight(ctx, argv[0], argv[1], endOfDay(argv[2]));
}

void custoMedio(sqlite3_context* ctx, int, sqlite3_value** argv) {
    resultOfLookup(ctx,
                   "select m.custo_medio from norva_mat.movimento_estoque m "
                   " where m.codigo_empresa = ?1 and m.codigo_material = ?2 and m.data < ?3 "
                   " order by m.data desc, m.sequencial_movimento desc limit 1",
                   {argv[2], argv[0], endOfDay(argv[1])});
}

void quantidadeConvertida(sqlite3_context* ctx, int, sqlite3_value** argv) {
    resultOfLookup(ctx,
                   "select ?2 * coalesce((select c.fator from norva_mat.conversao_unidade c "
                   " where c.codigo_material = ?1 and c.codigo_unidade_medida = ?3), 1)",
                   {argv[0], argv[1], argv[2]});
}

void setEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto& company = stateOf(ctx).company;
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        company.reset();
    else
        company = sqlite3_int64(std::llround(sqlite3_value_double(argv[0])));
    sqlite3_result_null(ctx);
}

void getEmpresa(sqlite3_context* ctx, int, sqlite3_value**) {
    const auto& company = stateOf(ctx).company;
    if (company)
        sqlite3_result_int64(ctx, *company);
    else
        sqlite3_result_null(ctx);
}

void setNlsParameters(sqlite3_context* ctx, int, sqlite3_value**) {
    // SQLite has no session language or formats: dates and numbers are already the module's.
    sqlite3_result_null(ctx);
}

void runStatement(sqlite3_context* ctx, const char* sql) {
    try {
        SqliteStatement st(stateOf(ctx), sql);
        while (st.step()) {
        }
        sqlite3_result_null(ctx);
    } catch (const SqliteStatement::Error& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void gravaInconsistencia(sqlite3_context* ctx, int, sqlite3_value**) {
    runStatement(ctx,
                 "insert into norva_fis.inconsistencia_contabilizacao "
                 "(codigo_empresa, data, chave, especie, documento, descricao_erro) "
                 "select codigo_empresa, data, chave, especie, documento, descricao_erro "
                 "from norva_fis.inconsistencia_pendente");
}

void zeraInconsistencia(sqlite3_context* ctx, int, sqlite3_value**) {
    runStatement(ctx, "delete from norva_fis.inconsistencia_pendente");
}

// The patterns of norva.mensagem_erro_padrao, applied as the PostgreSQL function applies them.
void mensagemErro(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto* raw = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    QString text = QString::fromUtf8(raw ? raw : "");
    try {
        SqliteStatement st(stateOf(ctx),
                           "select padrao, mensagem from norva.mensagem_erro_padrao "
                           "order by mensagem is null, ordem");
        while (st.step()) {
            const QRegularExpression re(st.text(0), QRegularExpression::CaseInsensitiveOption);
            if (!st.isNull(1)) {
                if (re.match(text).hasMatch()) {
                    const QByteArray msg = st.text(1).toUtf8();
                    sqlite3_result_text(ctx, msg.constData(), int(msg.size()), SQLITE_TRANSIENT);
                    return;
                }
            } else {
                text.remove(re);
            }
        }
    } catch (const SqliteStatement::Error& e) {
        sqlite3_result_error(ctx, e.what(), -1);
        return;
    }
    const QByteArray out = text.trimmed().toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

using Function = void (*)(sqlite3_context*, int, sqlite3_value**);
struct Routine {
    const char* name;
    int args;
    Function fn;
};

// Every routine gets the connection's state as its user data. Look-ups are not flagged
// SQLITE_DETERMINISTIC: their results change with the tables.
const Routine kRoutines[] = {
    {"norva.permissao_empresa", 1, permissaoEmpresa},
    {"norva.pkg_norva.set_empresa", 1, setEmpresa},
    {"norva.pkg_norva.get_empresa", 0, getEmpresa},
    {"norva.set_nls_parameters", 0, setNlsParameters},
    {"norva.pkg_erro.mensagem_erro", 1, mensagemErro},
    {"norva_fis.pkg_inconsistencia_contabil.grava_inconsistencia", 0, gravaInconsistencia},
    {"norva_fis.pkg_inconsistencia_contabil.zera_inconsistencia", 0, zeraInconsistencia},
    {"norva_fis.pkg_conta_contabil.possui_filhos", 1, possuiFilhos},
    {"norva_mat.saldo_anterior", 3, saldoAnterior},
    {"norva_mat.estoque_atual_almoxarifado", 3, estoqueAtualAlmoxarifado},
    {"norva_mat.custo_medio", 3, custoMedio},
    {"norva_mat.pkg_conta_corrente_estoque.quantidade_convertida", 3, quantidadeConvertida},
};

int registerOnConnection(sqlite3* db, const char** errorMessage, const sqlite3_api_routines*) {
    // The first registration owns the state: its destructor runs when the connection closes.
    auto* state = new SqliteConnectionState(db);
    void (*destroy)(void*) = [](void* p) { delete static_cast<SqliteConnectionState*>(p); };
    int rc = registerStockBalanceTable(db, state);
    if (rc != SQLITE_OK) delete state;
    bool owned = false;
    for (const Routine& r : kRoutines) {
        if (rc != SQLITE_OK) break;
        rc = sqlite3_create_function_v2(db, r.name, r.args, SQLITE_UTF8, state, r.fn, nullptr,
                                        nullptr, owned ? nullptr : destroy);
        owned = true;  // on failure SQLite has run the destructor itself
    }
    if (rc == SQLITE_OK) rc = registerSessionFunctions(db, &state->session);
    if (rc != SQLITE_OK && errorMessage)
        *errorMessage = sqlite3_mprintf("cannot register the ERP routines: %s", sqlite3_errmsg(db));
    return rc;
}

}  // namespace

void registerSqliteRoutines() {
    static std::once_flag once;
    std::call_once(
        once, [] { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&registerOnConnection)); });
}

}  // namespace erp

// "norva_mat.pkg_saldo_estoque.ppl_saldo_estoque_atual"(company, warehouse, material, date): the
// stock quantity of a material in a warehouse at the end of a day, as a table function with at
// most one row (none when the material never moved there by then). An eponymous virtual table
// whose four hidden columns are the arguments, so it can be a correlated scalar subquery.
#include <cmath>

#include "erp/SqliteRoutines.h"
#include "erp/SqliteStatement.h"

namespace erp {

namespace {

// The order matches the declared table: quantidade is column 0 and the four hidden arguments are 1
// to 4, so Empresa to Data also serve as the argvIndex values in bestIndex.
enum Column { Quantidade, Empresa, Almoxarifado, Material, Data, ColumnCount };

// base must come first: SQLite hands back the sqlite3_vtab pointer, which is cast to Table.
struct Table {
    sqlite3_vtab base{};
    SqliteConnectionState* state = nullptr;
};

// args keeps copies of the arguments so column() can report the hidden columns after the call that
// passed them returns.
struct Cursor {
    sqlite3_vtab_cursor base{};
    sqlite3_value* quantidade = nullptr;  // the one row's value; null pointer when no row
    bool eof = true;
    sqlite3_value* args[ColumnCount] = {};
};

void clearCursor(Cursor* c) {
    sqlite3_value_free(c->quantidade);
    c->quantidade = nullptr;
    for (auto*& a : c->args) {
        sqlite3_value_free(a);
        a = nullptr;
    }
}

// state is the pointer given to sqlite3_create_module; the Table only refers to it, and disconnect
// deletes the Table alone.
int connect(sqlite3* db, void* state, int, const char* const*, sqlite3_vtab** out, char**) {
    const int rc =
        sqlite3_declare_vtab(db,
                             "create table x(quantidade REAL, empresa HIDDEN, almoxarifado HIDDEN, "
                             "material HIDDEN, data HIDDEN)");
    if (rc != SQLITE_OK) return rc;
    auto* t = new Table;
    t->state = static_cast<SqliteConnectionState*>(state);
    *out = &t->base;
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab* vt) {
    delete reinterpret_cast<Table*>(vt);
    return SQLITE_OK;
}

// Usable only with all four arguments given: then it is a single point look-up.
int bestIndex(sqlite3_vtab*, sqlite3_index_info* info) {
    // Each slot holds the constraint's position plus one, with 0 meaning no usable equality; with
    // two equalities on one column, the last one wins.
    int argIndex[ColumnCount] = {};
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& cons = info->aConstraint[i];
        if (cons.iColumn >= Empresa && cons.usable && cons.op == SQLITE_INDEX_CONSTRAINT_EQ)
            argIndex[cons.iColumn] = i + 1;
    }
    // A plan missing any argument is refused, so SQLite only runs the table with all four given.
    for (int col = Empresa; col < ColumnCount; ++col)
        if (argIndex[col] == 0) return SQLITE_CONSTRAINT;
    for (int col = Empresa; col < ColumnCount; ++col) {
        auto& usage = info->aConstraintUsage[argIndex[col] - 1];
        // Empresa reaches filter as argv[0] and Data as argv[3]. With omit set, SQLite does not
        // check these equalities again.
        usage.argvIndex = col;  // Empresa = 1 ... Data = 4
        usage.omit = 1;
    }
    info->estimatedCost = 1;
    info->estimatedRows = 1;
    info->idxFlags = SQLITE_INDEX_SCAN_UNIQUE;
    return SQLITE_OK;
}

int open(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
    *out = &(new Cursor)->base;
    return SQLITE_OK;
}

int close(sqlite3_vtab_cursor* cur) {
    auto* c = reinterpret_cast<Cursor*>(cur);
    clearCursor(c);
    delete c;
    return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor* cur, int, const char*, int argc, sqlite3_value** argv) {
    auto* c = reinterpret_cast<Cursor*>(cur);
    auto* table = reinterpret_cast<Table*>(cur->pVtab);
    clearCursor(c);
    // argv lives only during this call, hence the copies.
    for (int i = 0; i < argc && i < 4; ++i) c->args[Empresa + i] = sqlite3_value_dup(argv[i]);
    try {
        SqliteStatement st(*table->state,
                           "select m.saldo_quantidade from norva_mat.movimento_estoque m "
                           " where m.codigo_almoxarifado = ?1 and m.codigo_material = ?2 "
                           "   and m.data < ?3 and m.codigo_empresa = ?4 "
                           " order by m.data desc, m.sequencial_movimento desc limit 1");
        // A date of 45000.75 gives floor 45000 plus 1, 45001, so data < 45001 takes in the whole
        // of day 45000. A NULL date reads as 0 here, but the step below is then skipped.
        const double endOfDay = std::floor(sqlite3_value_double(argv[3])) + 1;
        // The parameters run warehouse, material, end of day, company, while argv runs company,
        // warehouse, material, date.
        st.bind({argv[1], argv[2], endOfDay, argv[0]});
        const bool dateGiven = sqlite3_value_type(argv[3]) != SQLITE_NULL;
        // The column is copied because the statement is reset when st leaves scope. A NULL
        // saldo_quantidade still yields a row, holding a null quantity.
        if (dateGiven && st.step()) c->quantidade = sqlite3_value_dup(st.column(0));
    } catch (const SqliteStatement::Error& e) {
        // zErrMsg must come from SQLite's allocator, and a previous message is freed first.
        sqlite3_free(cur->pVtab->zErrMsg);
        cur->pVtab->zErrMsg = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    }
    c->eof = c->quantidade == nullptr;
    return SQLITE_OK;
}

int next(sqlite3_vtab_cursor* cur) {
    // There is at most one row, so any step ends the scan.
    reinterpret_cast<Cursor*>(cur)->eof = true;
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor* cur) {
    return reinterpret_cast<Cursor*>(cur)->eof;
}

int column(sqlite3_vtab_cursor* cur, sqlite3_context* ctx, int col) {
    auto* c = reinterpret_cast<Cursor*>(cur);
    sqlite3_value* v = col == Quantidade ? c->quantidade : c->args[col];
    if (v)
        sqlite3_result_value(ctx, v);
    else
        sqlite3_result_null(ctx);
    return SQLITE_OK;
}

// With at most one row, a constant rowid is enough.
int rowid(sqlite3_vtab_cursor*, sqlite3_int64* id) {
    *id = 1;
    return SQLITE_OK;
}

sqlite3_module makeModule() {
    sqlite3_module m{};
    m.xConnect = connect;  // no xCreate: eponymous only
    m.xBestIndex = bestIndex;
    m.xDisconnect = disconnect;
    m.xOpen = open;
    m.xClose = close;
    m.xFilter = filter;
    m.xNext = next;
    m.xEof = eof;
    m.xColumn = column;
    m.xRowid = rowid;
    return m;
}

// sqlite3_create_module keeps this pointer, so the module is a static that outlives every
// connection.
const sqlite3_module kModule = makeModule();

}  // namespace

int registerStockBalanceTable(sqlite3* db, SqliteConnectionState* state) {
    // state reaches connect as its user data. No destructor is passed: the routine registration
    // owns state.
    return sqlite3_create_module(db, "norva_mat.pkg_saldo_estoque.ppl_saldo_estoque_atual",
                                 &kModule, state);
}

}  // namespace erp

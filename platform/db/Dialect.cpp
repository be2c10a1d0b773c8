#include "platform/db/Dialect.h"

#include <QSet>
#include <optional>

#include "platform/db/SqlTokens.h"

namespace pdb {

namespace {

constexpr size_t npos = size_t(-1);

// The stored routines of the ERP database that module statements call. Oracle reaches them as
// SCHEMA.ROUTINE or SCHEMA.PACKAGE.ROUTINE; neither engine here has packages, so each engine
// gets a name it can call (see routineName).
struct Routine {
    const char* schema;
    const char* package;  // nullptr for a routine outside a package
    const char* name;
    bool noArguments;  // may be written without parentheses
};

const Routine kRoutines[] = {
    {"norva", "pkg_norva", "set_empresa", false},
    {"norva", "pkg_norva", "get_empresa", true},
    {"norva", nullptr, "set_nls_parameters", true},
    {"norva", nullptr, "permissao_empresa", false},
    {"norva", "pkg_erro", "mensagem_erro", false},
    {"norva_fis", "pkg_inconsistencia_contabil", "grava_inconsistencia", true},
    {"norva_fis", "pkg_inconsistencia_contabil", "zera_inconsistencia", true},
    {"norva_fis", "pkg_conta_contabil", "possui_filhos", false},
    {"norva_mat", "pkg_saldo_estoque", "ppl_saldo_estoque_atual", false},
    {"norva_mat", nullptr, "saldo_anterior", false},
    {"norva_mat", nullptr, "estoque_atual_almoxarifado", false},
    {"norva_mat", nullptr, "custo_medio", false},
    {"norva_mat", "pkg_conta_corrente_estoque", "quantidade_convertida", false},
};

QString routineName(const Routine& r, Engine engine) {
    const QString schema = QString::fromLatin1(r.schema);
    const QString name = QString::fromLatin1(r.name);
    if (engine == Engine::SQLite) {
        // Registered as one function under the whole dotted name; quoted so SQLite takes the
        // dots as part of the name.
        QString dotted = schema + u'.';
        if (r.package) dotted += QString::fromLatin1(r.package) + u'.';
        return u'"' + dotted + name + u'"';
    }
    // PostgreSQL has no three-part names: the package joins the routine's name.
    if (r.package)
        return schema + u'.' + QString::fromLatin1(r.package) + QStringLiteral("__") + name;
    return schema + u'.' + name;
}

size_t nextSolid(const SqlTokens& t, size_t i, size_t to) {
    while (i < to && t[i].isBlank()) ++i;
    return i < to ? i : npos;
}

size_t prevSolid(const SqlTokens& t, size_t i, size_t from) {
    while (i > from) {
        --i;
        if (!t[i].isBlank()) return i;
    }
    return npos;
}

// The ")" that closes the "(" at open, or npos.
size_t closingParen(const SqlTokens& t, size_t open, size_t to) {
    int depth = 0;
    for (size_t i = open; i < to; ++i) {
        if (t[i].isOp(u"(")) ++depth;
        if (t[i].isOp(u")") && --depth == 0) return i;
    }
    return npos;
}

struct RoutineMatch {
    const Routine* routine;
    size_t end;  // one past the last token of the name
};

// A known routine named by the tokens at i: two or three unquoted names joined by dots, not
// part of a longer dotted name.
std::optional<RoutineMatch> matchRoutine(const SqlTokens& t, size_t i, size_t from, size_t to) {
    if (!t[i].is(SqlTokenKind::Identifier)) return {};
    if (i > from && t[i - 1].isOp(u".")) return {};
    std::vector<QString> parts{t[i].text.toLower()};
    size_t k = i + 1;
    while (k + 1 < to && t[k].isOp(u".") && t[k + 1].is(SqlTokenKind::Identifier)) {
        parts.push_back(t[k + 1].text.toLower());
        k += 2;
    }
    if (parts.size() < 2 || parts.size() > 3) return {};
    if (k < to && t[k].isOp(u".")) return {};
    for (const Routine& r : kRoutines) {
        const bool inPackage = r.package != nullptr;
        if (parts.size() != (inPackage ? 3u : 2u)) continue;
        if (parts[0] != QLatin1String(r.schema) || parts.back() != QLatin1String(r.name)) continue;
        if (inPackage && parts[1] != QLatin1String(r.package)) continue;
        return RoutineMatch{&r, k};
    }
    return {};
}

bool isClauseWord(const SqlToken& t) {
    static const char16_t* const words[] = {
        u"where", u"group",   u"order", u"having", u"union",  u"intersect", u"minus",   u"except",
        u"join",  u"inner",   u"left",  u"right",  u"full",   u"cross",     u"natural", u"on",
        u"using", u"connect", u"start", u"limit",  u"offset", u"fetch",     u"for",     u"window"};
    for (const char16_t* w : words)
        if (t.isWord(w)) return true;
    return false;
}

// Rewrites of one statement (or one statement of a call block) in tokens [from, to): routine
// names, DELETE without FROM and, on PostgreSQL, USER and derived tables without an alias.
QString adaptTokens(const SqlTokens& t, size_t from, size_t to, Engine engine) {
    std::vector<QString> out;
    out.reserve(to - from);
    for (size_t i = from; i < to; ++i) out.push_back(t[i].text);
    auto at = [&](size_t i) -> QString& { return out[i - from]; };

    const size_t first = nextSolid(t, from, to);
    if (first != npos && t[first].isWord(u"delete")) {
        const size_t target = nextSolid(t, first + 1, to);
        if (target != npos && !t[target].isWord(u"from")) at(first) += QStringLiteral(" FROM");
    }

    int derived = 0;
    for (size_t i = from; i < to; ++i) {
        // TABLE( routine(...) ): the routine is a set-returning function on both engines.
        if (t[i].isWord(u"table")) {
            const size_t open = nextSolid(t, i + 1, to);
            const size_t name = open == npos ? npos : nextSolid(t, open + 1, to);
            if (name != npos && t[open].isOp(u"(") && matchRoutine(t, name, from, to)) {
                const size_t close = closingParen(t, open, to);
                if (close != npos) {
                    for (size_t k = i; k < name; ++k) at(k).clear();
                    at(close).clear();
                }
            }
        }
        if (auto m = matchRoutine(t, i, from, to)) {
            at(i) = routineName(*m->routine, engine);
            for (size_t k = i + 1; k < m->end; ++k) at(k).clear();
            const size_t after = nextSolid(t, m->end, to);
            if (m->routine->noArguments && (after == npos || !t[after].isOp(u"(")))
                at(m->end - 1) += QStringLiteral("()");
            i = m->end - 1;
            continue;
        }
        // Oracle's USER is the login of the session; PostgreSQL's is the current role, which
        // after SET ROLE is the application role, not the person.
        if (engine == Engine::PostgreSQL && t[i].isWord(u"user")) {
            const size_t before = prevSolid(t, i, from);
            const size_t after = nextSolid(t, i + 1, to);
            const bool qualified = before != npos && t[before].isOp(u".");
            const bool called = after != npos && (t[after].isOp(u"(") || t[after].isOp(u"."));
            if (!qualified && !called) at(i) = QStringLiteral("session_user");
            continue;
        }
        if (engine == Engine::PostgreSQL && t[i].isOp(u"(")) {
            const size_t before = prevSolid(t, i, from);
            const size_t inner = nextSolid(t, i + 1, to);
            if (before == npos || inner == npos) continue;
            if (!t[before].isWord(u"from") && !t[before].isWord(u"join")) continue;
            if (!t[inner].isWord(u"select") && !t[inner].isWord(u"with")) continue;
            const size_t close = closingParen(t, i, to);
            if (close == npos) continue;
            const size_t after = nextSolid(t, close + 1, to);
            const bool hasAlias =
                after != npos &&
                (t[after].is(SqlTokenKind::QuotedIdentifier) ||
                 (t[after].is(SqlTokenKind::Identifier) && !isClauseWord(t[after])));
            if (!hasAlias) at(close) += QStringLiteral(" derived_%1").arg(++derived);
        }
    }
    QString sql;
    for (const QString& s : out) sql += s;
    return sql;
}

// "BEGIN call; call; DELETE ...; END;" as the list of its statements, the calls as SELECTs; or
// nullopt when sql is not such a block or holds anything else.
std::optional<QStringList> splitCallBlock(const SqlTokens& t, Engine engine) {
    const size_t begin = nextSolid(t, 0, t.size());
    if (begin == npos || !t[begin].isWord(u"begin")) return {};
    size_t last = prevSolid(t, t.size(), 0);
    if (t[last].isOp(u";")) last = prevSolid(t, last, 0);
    if (last == npos || last <= begin || !t[last].isWord(u"end")) return {};

    QStringList statements;
    size_t start = begin + 1;
    int depth = 0;
    for (size_t i = begin + 1; i <= last; ++i) {
        if (t[i].isOp(u"(")) ++depth;
        if (t[i].isOp(u")")) --depth;
        const bool endsPiece = i == last || (depth == 0 && t[i].isOp(u";"));
        if (!endsPiece) continue;
        const size_t head = nextSolid(t, start, i);
        if (head != npos) {
            QString piece;
            if (auto m = matchRoutine(t, head, start, i)) {
                size_t tail = nextSolid(t, m->end, i);
                if (tail != npos && t[tail].isOp(u"(")) {
                    const size_t close = closingParen(t, tail, i);
                    tail = close == npos ? tail : nextSolid(t, close + 1, i);
                }
                if (tail != npos) return {};
                piece = QStringLiteral("SELECT ") + adaptTokens(t, head, i, engine).trimmed();
            } else if (t[head].isWord(u"delete") || t[head].isWord(u"insert") ||
                       t[head].isWord(u"update")) {
                piece = adaptTokens(t, head, i, engine).trimmed();
            } else {
                return {};
            }
            statements << piece;
        } else if (i == last) {
            break;
        }
        start = i + 1;
    }
    return statements;
}

// SET ROLE r IDENTIFIED BY password: PostgreSQL sets the role (its roles take no password);
// SQLite has no roles.
std::optional<QStringList> adaptSetRole(const SqlTokens& t, Engine engine) {
    const size_t set = nextSolid(t, 0, t.size());
    if (set == npos || !t[set].isWord(u"set")) return {};
    const size_t role = nextSolid(t, set + 1, t.size());
    if (role == npos || !t[role].isWord(u"role")) return {};
    if (engine == Engine::SQLite) return QStringList{};
    QString sql;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].isWord(u"identified")) {
            const size_t by = nextSolid(t, i + 1, t.size());
            if (by == npos || !t[by].isWord(u"by")) break;
            const size_t secret = nextSolid(t, by + 1, t.size());
            i = secret == npos ? t.size() : secret;
            continue;
        }
        sql += t[i].text;
    }
    return QStringList{sql.trimmed()};
}

}  // namespace

QStringList adaptStatement(const QString& sql, Engine engine) {
    const SqlTokens tokens = tokenizeSql(sql);
    if (auto block = splitCallBlock(tokens, engine)) return *block;
    if (auto role = adaptSetRole(tokens, engine)) return *role;
    return {adaptTokens(tokens, 0, tokens.size(), engine)};
}

QStringList parameterNames(const QString& sql) {
    QStringList names;
    QSet<QString> seen;  // lower case
    for (const SqlToken& t : tokenizeSql(sql)) {
        if (!t.is(SqlTokenKind::Parameter)) continue;
        const QString name = t.parameterName();
        if (seen.contains(name.toLower())) continue;
        seen.insert(name.toLower());
        names << name;
    }
    return names;
}

}  // namespace pdb

#include "platform/db/PgConnection.h"

#include <QDateTime>
#include <QHash>
#include <QTimeZone>
#include <cmath>

#include "platform/db/Backends.h"
#include "platform/db/DbError.h"
#include "platform/db/PgCancel.h"
#include "platform/db/SqlTokens.h"

namespace pdb {

namespace {

// Type OIDs of pg_type that the backend sends or reads.
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kDate = 1082,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kNumeric = 1700,
    kUnknown = 0,  // let the statement's context decide
};

constexpr const char* kIndeterminateType = "42P18";
constexpr const char* kLockNotAvailable = "55P03";
constexpr const char* kQueryCanceled = "57014";

struct PgResult {
    PGresult* r;
    explicit PgResult(PGresult* res) : r(res) {}
    ~PgResult() { PQclear(r); }
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
};

QString formatNumber(double v) {
    if (std::isnan(v)) return QStringLiteral("NaN");
    if (std::isinf(v)) return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// One parameter as libpq takes it. Text (and null) go untyped so that, as on Oracle, the
// context converts them: '17' into a number column, a text compared with a text. The rest carry
// their type, which nvl and decode need to pick an overload.
struct Bound {
    Oid type = kUnknown;
    QByteArray text;
    bool null = true;
};

Bound bind(const ParamValue& v) {
    Bound b;
    switch (v.type) {
        case ParamType::Null:
            return b;
        case ParamType::Float:
            b.type = kNumeric;
            b.text = formatNumber(v.value.toDouble()).toLatin1();
            break;
        case ParamType::Integer:
            b.type = kInt8;
            b.text = QByteArray::number(v.value.toLongLong());
            break;
        case ParamType::DateTime: {
            const QDateTime dt = v.value.toDateTime();
            if (!dt.isValid()) return b;
            b.type = kTimestamp;
            b.text = dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
            break;
        }
        case ParamType::Text:
            b.text = v.value.toString().toUtf8();
            break;
    }
    b.null = false;
    return b;
}

FieldType fieldType(Oid type) {
    switch (type) {
        case kBool:
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            return FieldType::Integer;
        case kFloat4:
        case kFloat8:
        case kNumeric:
            return FieldType::Float;
        case kDate:
            return FieldType::Date;
        case kTimestamp:
        case kTimestampTz:
            return FieldType::DateTime;
        case kBytea:
            return FieldType::Blob;
        default:
            return FieldType::Text;
    }
}

// "2024-01-31", "2024-01-31 10:20:30.123456", with "+00" or "-03:30" on timestamptz. Fractions
// below a millisecond are cut, never rounded into the next second.
QDateTime parseTimestamp(const QByteArray& text) {
    const QDate date = QDate::fromString(QString::fromLatin1(text.left(10)), Qt::ISODate);
    if (!date.isValid() || text.size() == 10) return QDateTime(date, QTime(0, 0));
    QByteArray rest = text.mid(11);
    int offsetSeconds = 0;
    bool zoned = false;
    const qsizetype sign = std::max(rest.indexOf('+'), rest.indexOf('-'));
    if (sign > 0) {
        const QList<QByteArray> parts = rest.mid(sign + 1).split(':');
        for (int k = 0; k < parts.size(); ++k)
            offsetSeconds += parts[k].toInt() * (k == 0 ? 3600 : k == 1 ? 60 : 1);
        if (rest[sign] == '-') offsetSeconds = -offsetSeconds;
        rest = rest.left(sign);
        zoned = true;
    }
    const QList<QByteArray> hms = rest.split(':');
    if (hms.size() != 3) return {};
    const qsizetype dot = hms[2].indexOf('.');
    const int seconds = hms[2].left(dot < 0 ? hms[2].size() : dot).toInt();
    const int ms = dot < 0 ? 0 : (hms[2].mid(dot + 1) + "00").left(3).toInt();
    const QTime time(hms[0].toInt(), hms[1].toInt(), seconds, ms);
    if (!zoned) return QDateTime(date, time);
    return QDateTime(date, time, QTimeZone(offsetSeconds)).toLocalTime();
}

QVariant readValue(const PGresult* r, int row, int col, Oid type) {
    if (PQgetisnull(r, row, col)) return QVariant();
    const char* raw = PQgetvalue(r, row, col);
    const QByteArray text(raw, PQgetlength(r, row, col));
    switch (fieldType(type)) {
        case FieldType::Integer:
            if (type == kBool) return QVariant(qint64(text == "t" ? 1 : 0));
            return QVariant(text.toLongLong());
        case FieldType::Float:
            return QVariant(text.toDouble());
        case FieldType::Date:
        case FieldType::DateTime:
            return parseTimestamp(text);
        case FieldType::Blob: {
            size_t length = 0;
            unsigned char* bytes =
                PQunescapeBytea(reinterpret_cast<const unsigned char*>(raw), &length);
            QByteArray blob(reinterpret_cast<const char*>(bytes), qsizetype(length));
            PQfreemem(bytes);
            return blob;
        }
        default:
            return QString::fromUtf8(text);
    }
}

ResultSet readResult(const PGresult* r) {
    ResultSet rs;
    const int columns = PQnfields(r);
    const int rows = PQntuples(r);
    rs.columns.reserve(size_t(columns));
    for (int c = 0; c < columns; ++c)
        rs.columns.push_back({QString::fromUtf8(PQfname(r, c)), fieldType(PQftype(r, c))});
    rs.rows.reserve(size_t(rows));
    for (int row = 0; row < rows; ++row) {
        std::vector<QVariant> values;
        values.reserve(size_t(columns));
        for (int c = 0; c < columns; ++c) values.push_back(readValue(r, row, c, PQftype(r, c)));
        rs.rows.push_back(std::move(values));
    }
    rs.rowsAffected = QByteArray(PQcmdTuples(const_cast<PGresult*>(r))).toLongLong();
    return rs;
}

// The server quotes offending input in some messages ('invalid input syntax for type numeric:
// "abc"'); a bound value never reaches a message, so such quotes lose their content.
QString withoutBoundValues(QString message, const std::vector<Bound>& bound) {
    for (const Bound& b : bound) {
        if (b.null || b.text.isEmpty()) continue;
        message.replace(u'"' + QString::fromUtf8(b.text) + u'"', QStringLiteral("\"...\""));
    }
    return message;
}

// The client library's and server's texts of a failed connection, a lost one or a timeout are
// English and spread over several lines; the user reads one sentence, the text stays as detail.
QString refusedConnectionMessage(const QString& clientText) {
    if (clientText.contains(QLatin1String("timeout expired")))
        return QString::fromUtf8(
            "O servidor do banco de dados não respondeu dentro do tempo de conexão "
            "(connect_timeout).");
    return QString::fromUtf8(
        "Não foi possível conectar ao banco de dados. Verifique o endereço, o usuário e a "
        "senha, e se o servidor está no ar.");
}

QString statementFailureMessage(bool lost, const QString& sqlState, const QString& serverText) {
    if (lost) return QString::fromUtf8("A conexão com o banco de dados foi perdida.");
    if (sqlState == QLatin1String(kLockNotAvailable))
        return QString::fromUtf8(
            "Os dados estão em uso por outra sessão do banco de dados e não foram liberados a "
            "tempo. Tente novamente em alguns instantes.");
    if (sqlState == QLatin1String(kQueryCanceled))
        return serverText.contains(QLatin1String("timeout"))
                   ? QString::fromUtf8(
                         "O comando excedeu o tempo máximo que o banco de dados permite.")
                   : QString::fromUtf8("O comando foi cancelado.");
    return {};
}

}  // namespace

NumberedStatement numberParameters(const QString& sql) {
    NumberedStatement out;
    QHash<QString, qsizetype> indexOf;  // a bulk insert may name thousands of parameters
    for (const SqlToken& t : tokenizeSql(sql)) {
        if (!t.is(SqlTokenKind::Parameter)) {
            out.sql += t.text;
            continue;
        }
        const QString name = t.parameterName().toLower();
        auto it = indexOf.find(name);
        if (it == indexOf.end()) {
            it = indexOf.insert(name, out.names.size());
            out.names << name;
        }
        const qsizetype index = it.value();
        out.sql += u'$' + QString::number(index + 1);
    }
    return out;
}

const char* PgConnection::searchPath() {
    return "ora_compat, pg_catalog, public";
}

PgConnection::PgConnection(const QString& uri, const Login& login) {
    const PgParams params = pgConnectParams(uri, login);
    conn_ = PQconnectdbParams(params.keywordArray().data(), params.valueArray().data(), 1);
    if (PQstatus(conn_) != CONNECTION_OK) {
        QString message = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
        PQfinish(conn_);
        conn_ = nullptr;
        // libpq may quote what it was given; the password is never among what is shown.
        if (!login.password.isEmpty()) message.replace(login.password, QStringLiteral("***"));
        throw DbError(ErrorKind::Connection, refusedConnectionMessage(message), {}, {}, message);
    }
    // Server notices ("already exists, skipping") are not errors and have no reader here.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    try {
        // No JIT: the module's statements are short, and compiling them costs more than it saves.
        executeNative(QStringLiteral("SET client_encoding = 'UTF8'; SET DateStyle = 'ISO, YMD'; "
                                     "SET jit = off; SET search_path = ") +
                          QString::fromLatin1(searchPath()),
                      {});
        // A lock held by another session is waited for a bounded time, unless the URI, the role
        // or the database already chose a bound.
        const ResultSet lock = executeNative(QStringLiteral("SHOW lock_timeout"), {});
        if (lock.rows.at(0).at(0).toString() == QLatin1String("0"))
            executeNative(QStringLiteral("SET lock_timeout = '%1s'").arg(kDefaultLockTimeout), {});
    } catch (...) {
        PQfinish(conn_);
        conn_ = nullptr;
        throw;
    }
    cancelSlot_ = registerCancel(PQgetCancel(conn_));
}

PgConnection::~PgConnection() {
    unregisterCancel(cancelSlot_);
    if (conn_) PQfinish(conn_);
}

QString PgConnection::describe() const {
    QString host = QString::fromUtf8(PQhost(conn_));
    if (host.startsWith(u'/')) host.clear();  // a socket directory, not a host name
    return QStringLiteral("postgresql://%1@%2:%3/%4")
        .arg(QString::fromUtf8(PQuser(conn_)), host, QString::fromUtf8(PQport(conn_)),
             QString::fromUtf8(PQdb(conn_)));
}

ResultSet PgConnection::executeNative(const QString& sql, const ParamMap& params) {
    const NumberedStatement numbered = numberParameters(sql);
    std::vector<Bound> bound;
    for (const QString& name : numbered.names) {
        const auto found = params.find(name);
        bound.push_back(found == params.end() ? Bound{} : bind(found->second));
    }
    const QByteArray text = numbered.sql.toUtf8();

    auto run = [&]() {
        if (bound.empty()) return PQexec(conn_, text.constData());  // may hold several commands
        std::vector<Oid> types;
        std::vector<const char*> values;
        for (const Bound& b : bound) {
            types.push_back(b.type);
            values.push_back(b.null ? nullptr : b.text.constData());
        }
        return PQexecParams(conn_, text.constData(), int(bound.size()), types.data(), values.data(),
                            nullptr, nullptr, 0);
    };

    auto result = std::make_unique<PgResult>(run());
    auto sqlState = [&]() {
        return QString::fromLatin1(PQresultErrorField(result->r, PG_DIAG_SQLSTATE));
    };
    auto failed = [&]() {
        const ExecStatusType status = PQresultStatus(result->r);
        return status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK &&
               status != PGRES_EMPTY_QUERY;
    };
    // A text or null used where nothing gives it a type (a bare select list): it is text. Not
    // inside a transaction block, which the failure has already aborted.
    if (failed() && sqlState() == QLatin1String(kIndeterminateType) &&
        PQtransactionStatus(conn_) == PQTRANS_IDLE) {
        bool retyped = false;
        for (Bound& b : bound) {
            if (b.type != kUnknown) continue;
            b.type = kText;
            retyped = true;
        }
        if (retyped) result = std::make_unique<PgResult>(run());
    }
    if (!result->r || failed()) {
        const bool lost = PQstatus(conn_) != CONNECTION_OK || sqlState().startsWith(u"08");
        QString message =
            result->r ? QString::fromUtf8(PQresultErrorField(result->r, PG_DIAG_MESSAGE_PRIMARY))
                      : QString();
        if (message.isEmpty()) message = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
        message = withoutBoundValues(message, bound);
        const QString state = result->r ? sqlState() : QString();
        const QString ours = statementFailureMessage(lost, state, message);
        if (ours.isEmpty()) throw DbError(ErrorKind::Statement, message, sql, state);
        throw DbError(lost ? ErrorKind::Connection : ErrorKind::Statement, ours, sql, state,
                      message);
    }
    return readResult(result->r);
}

std::unique_ptr<Connection> openPostgres(const QString& uri, const Login& login) {
    return std::make_unique<PgConnection>(uri, login);
}

bool PgConnection::inTransaction() const {
    return PQtransactionStatus(conn_) != PQTRANS_IDLE;
}

}  // namespace pdb

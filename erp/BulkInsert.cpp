/*
 * Loads many rows into one table by one of two paths chosen in the constructor. When the
 * connection is a SqliteConnection it prepares an insert with numbered parameters and steps it
 * once per row. Any other connection is treated as PostgreSQL: rows are encoded into COPY text in
 * a buffer, which is sent as one COPY when it reaches 1 MiB or when flush() is called. add()
 * checks the row width and dispatches on whether the prepared statement exists, so flush() must
 * follow the last add() or the buffered PostgreSQL rows are lost.
 */
#include "erp/BulkInsert.h"

#include <cstdio>
#include <stdexcept>

#include "platform/db/DbError.h"
#include "platform/db/PgConnection.h"
#include "platform/db/SqliteConnection.h"

namespace erp {

namespace {

// Rows are sent to PostgreSQL in COPY commands of about this size: one COPY per table at a time
// is what a session allows, and several tables fill side by side.
constexpr int kCopyChunkBytes = 1 << 20;

// Every engine error leaves this class as a Statement-kind DbError that carries the SQL text it
// came from.
[[noreturn]] void fail(const QString& message, const QString& statement) {
    throw pdb::DbError(pdb::ErrorKind::Statement, message, statement);
}

// COPY's text format: backslash escapes for the characters that delimit rows and columns.
void appendCopyText(QByteArray& out, const QString& text) {
    // Works on the UTF-8 bytes; the bytes of a multi-byte character are never these ASCII
    // delimiters, so they pass unchanged. For example, a tab inside "a<tab>b" is written as the
    // two characters backslash and t.
    for (const char ch : text.toUtf8()) {
        switch (ch) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += ch;
        }
    }
}

}  // namespace

BulkInsert::BulkInsert(pdb::Connection& c, const QString& table, const QStringList& columns)
    : c_(c), table_(table), columns_(columns) {
    // This cast is the only engine test. A connection that is not SQLite takes the COPY path and
    // is later cast to PgConnection.
    if (auto* sqlite = dynamic_cast<pdb::SqliteConnection*>(&c_)) {
        QStringList marks;
        // Placeholders are numbered from 1, so three columns give "?1,?2,?3".
        for (int i = 1; i <= columns.size(); ++i) marks << QStringLiteral("?%1").arg(i);
        const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                                .arg(table, columns.join(u','), marks.join(u','));
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(sqlite->handle(), utf8.constData(), int(utf8.size()), &insert_,
                               nullptr) != SQLITE_OK)
            fail(QString::fromUtf8(sqlite3_errmsg(sqlite->handle())), sql);
    }
}

BulkInsert::~BulkInsert() {
    // insert_ stays null on the PostgreSQL path, and sqlite3_finalize does nothing with a null
    // statement.
    sqlite3_finalize(insert_);
}

void BulkInsert::add(const std::vector<pdb::ParamValue>& row) {
    // A width mismatch is the caller's mistake, so it is a logic_error rather than a DbError.
    if (row.size() != size_t(columns_.size()))
        throw std::logic_error("BulkInsert: row size differs from the column count");
    if (insert_)
        addSqlite(row);
    else
        addCopyRow(row);
}

void BulkInsert::addSqlite(const std::vector<pdb::ParamValue>& row) {
    // SQLite parameter indexes are 1-based, hence the +1.
    for (size_t i = 0; i < row.size(); ++i) pdb::bindValue(insert_, int(i) + 1, row[i]);
    const int rc = sqlite3_step(insert_);
    // The reset comes before the outcome is checked, so the statement can be bound again by the
    // next add() whether or not this step succeeded.
    sqlite3_reset(insert_);
    if (rc != SQLITE_DONE)
        fail(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(insert_))),
             QString::fromUtf8(sqlite3_sql(insert_)));
}

// Columns are separated by tabs, each row ends with a newline, and NULL is written as \N.
void BulkInsert::addCopyRow(const std::vector<pdb::ParamValue>& row) {
    for (size_t i = 0; i < row.size(); ++i) {
        if (i) copyBuffer_ += '\t';
        const pdb::ParamValue& v = row[i];
        switch (v.type) {
            case pdb::ParamType::Null:
                copyBuffer_ += "\\N";
                break;
            case pdb::ParamType::Float:
                // Uses the shortest text that reads back as the same double.
                copyBuffer_ +=
                    QByteArray::number(v.value.toDouble(), 'g', QLocale::FloatingPointShortest);
                break;
            case pdb::ParamType::Integer:
                copyBuffer_ += QByteArray::number(v.value.toLongLong());
                break;
            // Written as a wall-clock time with no zone and no milliseconds, for example
            // 2024-03-15 10:30:00.
            case pdb::ParamType::DateTime: {
                const QDateTime dt = v.value.toDateTime();
                const QDate d = dt.date();
                const QTime t = dt.time();
                char text[32];
                const int length =
                    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.year(),
                                  d.month(), d.day(), t.hour(), t.minute(), t.second());
                copyBuffer_.append(text, length);
                break;
            }
            case pdb::ParamType::Text:
                appendCopyText(copyBuffer_, v.value.toString());
                break;
        }
    }
    copyBuffer_ += '\n';
    // The buffer is sent once it holds at least 1 048 576 bytes. A chunk can therefore exceed that
    // size by up to one row.
    if (copyBuffer_.size() >= kCopyChunkBytes) copyChunk();
}

void BulkInsert::copyChunk() {
    // With nothing buffered no COPY is started, so an extra flush() costs nothing.
    if (copyBuffer_.isEmpty()) return;
    PGconn* pg = static_cast<pdb::PgConnection&>(c_).handle();
    const QString sql = QStringLiteral("copy %1 (%2) from stdin").arg(table_, columns_.join(u','));
    // Frees each PGresult right after its status and message are taken, so no result leaks on the
    // paths that throw.
    const auto result = [&](PGresult* r) {
        const ExecStatusType status = PQresultStatus(r);
        const QString message = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
        return std::make_pair(status, message);
    };
    auto [status, message] = result(PQexec(pg, sql.toUtf8().constData()));
    if (status != PGRES_COPY_IN) fail(message, sql);
    // The buffer is cleared whether or not the send succeeded, so rows from a failed chunk are
    // never sent again.
    bool sent = PQputCopyData(pg, copyBuffer_.constData(), int(copyBuffer_.size())) == 1;
    copyBuffer_.clear();
    // If the data could not be sent, the error text passed here aborts the COPY. sent stays false
    // if either call fails.
    sent = PQputCopyEnd(pg, sent ? nullptr : "the rows could not be sent") == 1 && sent;
    // The outcome of the COPY, then the end of its results.
    bool done = false;
    QString error = sent ? QString() : QString::fromUtf8(PQerrorMessage(pg)).trimmed();
    // Reads results until there are none left, which must happen before the connection can take
    // another command. The first error message seen is kept.
    while (PGresult* r = PQgetResult(pg)) {
        std::tie(status, message) = result(r);
        if (status == PGRES_COMMAND_OK)
            done = true;
        else if (error.isEmpty())
            error = message;
    }
    // Success needs a COMMAND_OK result and no error from any earlier step.
    if (!done || !error.isEmpty())
        fail(error.isEmpty() ? QStringLiteral("COPY failed") : error, sql);
}

void BulkInsert::flush() {
    // SQLite rows are already written by each step, so only the COPY path has anything to send.
    if (!insert_) copyChunk();
}

}  // namespace erp

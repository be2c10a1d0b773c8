#include "erp/DemoData.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <stdexcept>

#include "erp/DemoBuilder.h"
#include "erp/SchemaSql.h"
#include "erp/SqliteRoutines.h"
#include "erp/StockClosing.h"
#include "platform/db/Transaction.h"
#include "platform/output/OutputSet.h"

namespace erp {

namespace demo {

QByteArray companyLogo(int company) {
    static const QColor colours[] = {QColor(0, 70, 140), QColor(0, 110, 80), QColor(150, 40, 30)};
    QImage image(96, 48, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(colours[(company - 1) % 3]);
    p.drawEllipse(4, 4, 40, 40);
    for (int bar = 0; bar < company + 1; ++bar) p.drawRect(52, 8 + bar * 10, 40 - bar * 6, 6);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

}  // namespace demo

namespace {

void checkScale(int scale) {
    if (scale < 1 || scale > kMaxDemoScale)
        throw std::invalid_argument(QStringLiteral("the demo data scale must be between 1 and %1")
                                        .arg(kMaxDemoScale)
                                        .toStdString());
}

void fillDemoData(pdb::Connection& c, int scale, quint64 seed) {
    checkScale(scale);
    demo::DemoState s(c, scale, seed);
    demo::writeMasterData(s);
    demo::writeMaterials(s);
    demo::writeHistory(s);
    c.executeNative(
        QStringLiteral("insert into norva.versao_demo (versao) values (%1)").arg(kDemoBooksVersion),
        {});
}

// The planner's statistics of the loaded tables: without them SQLite may run a materialised
// sub-result once per outer row, twenty times slower.
void analyze(pdb::Connection& c) {
    c.executeNative(QStringLiteral("analyze"), {});
    if (c.engine() == pdb::Engine::SQLite) c.executeNative(QStringLiteral("pragma optimize"), {});
}

// Schema, data (with the stock closing, written as the ledger is) and then the indexes and the
// closing's trigger, which are faster built once over the loaded tables than kept row by row;
// last the statistics over all of it.
void buildDemoDatabase(pdb::Connection& c, int scale, quint64 seed) {
    installSchemaObjects(c, false);
    fillDemoData(c, scale, seed);
    createSchemaIndexes(c);
    installStockClosingTrigger(c);
    analyze(c);
}

const QString kSqlitePrefix = QStringLiteral("sqlite:");

[[noreturn]] void refuse(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// ---- SQLite: built in a folder beside the target and swapped in when complete ---------------

// The files of a database folder: one per schema and SQLite's journals beside them.
QStringList databaseFileNames() {
    QStringList names;
    for (const QString& schema : schemaNames())
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            names << schema + ".db" + QLatin1String(suffix);
    names << QStringLiteral("norva.db-sessoes");  // the sessions' lock file
    return names;
}

bool isDatabaseFile(const QString& name) {
    return databaseFileNames().contains(name);
}

// Whether the folder holds an ERP database: a schema file with something in it.
bool holdsSqliteDatabase(const QDir& folder) {
    for (const QString& schema : schemaNames())
        if (QFileInfo(folder.filePath(schema + ".db")).size() > 0) return true;
    return false;
}

void syncPath(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Creates the missing folders above the target; returns them, outermost first, to be removed
// again if the build fails.
QStringList makeParents(const QDir& parent) {
    QStringList created;
    QDir d = parent;
    while (!d.exists()) {
        created.prepend(d.absolutePath());
        if (!d.cdUp()) break;
    }
    if (!created.isEmpty() && !QDir().mkpath(parent.absolutePath()))
        refuse(QStringLiteral("não foi possível criar a pasta %1").arg(parent.absolutePath()));
    return created;
}

QString createSqlite(const QString& folderName, int scale, quint64 seed, bool force) {
    const QFileInfo target(QDir::cleanPath(QDir::current().absoluteFilePath(folderName)));
    const QDir folder(target.absoluteFilePath());
    if (target.exists() && !target.isDir())
        refuse(QStringLiteral("%1 não é uma pasta").arg(target.absoluteFilePath()));
    if (target.exists()) {
        if (holdsSqliteDatabase(folder) && !force)
            refuse(QString::fromUtf8("sqlite:%1 já contém um banco de dados do ERP; use --force "
                                     "para substituí-lo")
                       .arg(target.absoluteFilePath()));
        for (const QString& name :
             folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            if (!isDatabaseFile(name))
                refuse(QStringLiteral("%1 contém outros arquivos além do banco de dados; use uma "
                                      "pasta vazia ou nova")
                           .arg(target.absoluteFilePath()));
    }
    const QStringList createdParents = makeParents(target.dir());
    try {
        // Built beside the target and exchanged with it when complete; an interruption or a
        // failure leaves what was there.
        pout::OutputSet outputs;
        const QString build = outputs.folder(target.absoluteFilePath());
        {
            auto c = pdb::Connection::create(kSqlitePrefix + build);
            // A new database in a folder of its own needs no rollback journal nor flushes while
            // it is written: a failure removes the folder. It is flushed once, whole, below.
            // Written through the page cache alone, not mapped into memory, so that what the
            // build holds stays the same at any scale.
            for (const QString& schema : schemaNames()) {
                c->executeNative(QStringLiteral("pragma %1.mmap_size = 0").arg(schema), {});
                c->executeNative(QStringLiteral("pragma %1.journal_mode = off").arg(schema), {});
                c->executeNative(QStringLiteral("pragma %1.synchronous = off").arg(schema), {});
                c->executeNative(QStringLiteral("pragma %1.cache_size = -16384").arg(schema), {});
            }
            pdb::Transaction tx(*c);
            buildDemoDatabase(*c, scale, seed);
            tx.commit();
        }
        for (const QString& schema : schemaNames()) syncPath(QDir(build).filePath(schema + ".db"));
        outputs.commit();
    } catch (...) {
        for (auto it = createdParents.crbegin(); it != createdParents.crend(); ++it)
            QDir().rmdir(*it);
        throw;
    }
    return kSqlitePrefix + target.absoluteFilePath();
}

// ---- PostgreSQL: one transaction --------------------------------------------------------------

bool holdsPgDatabase(pdb::Connection& c) {
    const auto r = c.executeNative(
        QStringLiteral("select count(*) from pg_catalog.pg_namespace where nspname in "
                       "('norva','norva_fis','norva_mat','norva_ven','norva_fin','norva_ger')"),
        {});
    return r.rows.at(0).at(0).toLongLong() > 0;
}

// The old schemas are dropped in the transaction that creates and fills the new ones, so until
// its commit every other session still sees the old database whole, and a failure or a lost
// connection rolls back to it.
QString createPostgres(const QString& uri, int scale, quint64 seed, bool force) {
    auto c = pdb::Connection::open(uri);
    const bool replace = holdsPgDatabase(*c);
    if (replace && !force)
        refuse(QString::fromUtf8("%1 já contém um banco de dados do ERP; use --force para "
                                 "substituí-lo")
                   .arg(c->describe()));
    pdb::Transaction tx(*c);
    if (replace)
        for (const QString& schema : schemaNames())
            c->executeNative(QStringLiteral("drop schema if exists %1 cascade").arg(schema), {});
    buildDemoDatabase(*c, scale, seed);
    tx.commit();
    return c->describe();
}

}  // namespace

void generateDemoData(pdb::Connection& c, int scale, quint64 seed) {
    pdb::Transaction tx(c);
    dropStockClosingTrigger(c);
    fillDemoData(c, scale, seed);
    installStockClosingTrigger(c);
    tx.commit();
}

QString createDemoDatabase(const QString& target, int scale, quint64 seed, bool force) {
    checkScale(scale);  // before anything on disk is touched
    registerSqliteRoutines();
    if (target.startsWith(kSqlitePrefix))
        return createSqlite(target.mid(kSqlitePrefix.size()), scale, seed, force);
    return createPostgres(target, scale, seed, force);
}

}  // namespace erp

#include "erp/DemoData.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <stdexcept>

#include "erp/DemoBuilder.h"
#include "erp/SchemaSql.h"
#include "erp/SqliteRoutines.h"
#include "erp/Transaction.h"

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

void fillDemoData(pdb::Connection& c, int scale, quint64 seed) {
    if (scale < 1) throw std::invalid_argument("the demo data scale must be 1 or more");
    demo::DemoState s(c, scale, seed);
    demo::writeMasterData(s);
    demo::writeMaterialsAndStock(s);
    demo::writeTrade(s);
    demo::writeFinance(s);
}

const QString kSqlitePrefix = QStringLiteral("sqlite:");

// Whether target already holds an ERP database (any of the six schemas).
bool holdsErpDatabase(pdb::Connection& c) {
    if (c.engine() == pdb::Engine::PostgreSQL) {
        const auto r = c.executeNative(
            QStringLiteral("select count(*) from pg_catalog.pg_namespace where nspname in "
                           "('norva','norva_fis','norva_mat','norva_ven','norva_fin','norva_ger')"),
            {});
        return r.rows.at(0).at(0).toLongLong() > 0;
    }
    for (const QString& schema : schemaNames()) {
        const auto r = c.executeNative(
            QStringLiteral("select count(*) from %1.sqlite_master").arg(schema), {});
        if (r.rows.at(0).at(0).toLongLong() > 0) return true;
    }
    return false;
}

void removeSqliteFiles(const QString& folder) {
    for (const QString& schema : schemaNames())
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
            const QString path = QDir(folder).filePath(schema + ".db" + suffix);
            if (QFile::exists(path) && !QFile::remove(path))
                throw std::runtime_error(
                    QStringLiteral("cannot remove %1").arg(path).toStdString());
        }
}

// A new SQLite demo database is written in one large transaction: keep its pages in memory
// and skip the flushes to disk, which would otherwise dominate the time. The transaction still
// rolls back as a whole on failure; only a power cut during the build could leave it damaged,
// and the build can then simply be run again.
void writeInBulk(pdb::Connection& c) {
    for (const QString& schema : schemaNames()) {
        c.executeNative(QStringLiteral("pragma %1.synchronous = off").arg(schema), {});
        c.executeNative(QStringLiteral("pragma %1.cache_size = -65536").arg(schema), {});
    }
}

}  // namespace

void generateDemoData(pdb::Connection& c, int scale, quint64 seed) {
    Transaction tx(c);
    fillDemoData(c, scale, seed);
    tx.commit();
}

void createDemoDatabase(const QString& target, int scale, quint64 seed, bool force) {
    registerSqliteRoutines();
    const bool sqlite = target.startsWith(kSqlitePrefix);
    auto c = pdb::Connection::create(target);
    const bool replace = holdsErpDatabase(*c);
    if (replace && !force)
        throw std::runtime_error(
            QStringLiteral("%1 already holds an ERP database; use force to replace it")
                .arg(c->describe())
                .toStdString());
    if (replace && sqlite) {
        c.reset();
        removeSqliteFiles(target.mid(kSqlitePrefix.size()));
        c = pdb::Connection::create(target);
    }
    if (sqlite) writeInBulk(*c);
    Transaction tx(*c);
    // On PostgreSQL the old schemas go in the same transaction as the new ones come.
    if (replace && !sqlite)
        for (const QString& schema : schemaNames())
            c->executeNative(QStringLiteral("drop schema if exists %1 cascade").arg(schema), {});
    installSchemaObjects(*c);
    fillDemoData(*c, scale, seed);
    tx.commit();
}

}  // namespace erp

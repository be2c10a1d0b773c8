// The time to write one IN-list of 1,000 codes (ClearInList, then AddInListValue for each code)
// as the report run writes it, in one transaction, and the same statements committed one by one
// for comparison (200 codes: that way is slow). The SQLite folder lies under the current folder,
// on a disk whose commits cost what they cost to users; PostgreSQL too when DRE_TEST_PG names a
// server.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/Timing.h"
#include "erp/Schema.h"
#include "erp/SqliteRoutines.h"
#include "host/U_NORVA.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"

namespace {

QVariantList codes(int count) {
    QVariantList list;
    for (int code = 1; code <= count; ++code) list << QVariant(code);
    return list;
}

void run(const char* label, pdb::Connection& connection) {
    erp::installSchema(connection);
    pdb::Database database(QStringLiteral("Data_Base"));
    database.adopt(&connection);
    const QVariantList thousand = codes(1000);
    const QVariantList some = codes(200);
    const std::vector<bench::Timing> t =
        bench::timeInterleaved(5, {
                                      [&] { WriteInList(1, thousand); },
                                      [&] {
                                          ClearInList(2);
                                          for (const QVariant& code : some) AddInListValue(2, code);
                                      },
                                  });
    std::printf("%s, 1,000 codes in one transaction (%d runs): %s\n", label, t[0].runs,
                qPrintable(t[0].describe()));
    std::printf("%s, 200 codes committed one by one (%d runs): %s\n", label, t[1].runs,
                qPrintable(t[1].describe()));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    erp::registerSqliteRoutines();
    bench::printLoad();
    {
        QTemporaryDir folder(QDir::current().filePath(QStringLiteral("inlist-bench-XXXXXX")));
        auto sqlite = pdb::Connection::create(QStringLiteral("sqlite:") + folder.path());
        run("SQLite", *sqlite);
    }
    const QString admin = qEnvironmentVariable("DRE_TEST_PG");
    if (!admin.isEmpty()) {
        const QString name =
            QStringLiteral("dre_inlist_bench_%1").arg(QCoreApplication::applicationPid());
        auto server = pdb::Connection::open(admin);
        server->executeNative(QStringLiteral("create database ") + name, {});
        {
            QString uri = admin.left(admin.lastIndexOf(u'/') + 1) + name;
            auto pg = pdb::Connection::open(uri);
            run("PostgreSQL", *pg);
        }
        server->executeNative(
            QStringLiteral("drop database ") + name + QStringLiteral(" with (force)"), {});
    }
    bench::printLoad();
    return 0;
}

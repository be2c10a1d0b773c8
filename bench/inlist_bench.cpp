// The time to write one IN-list of 1,000 codes (ClearInList, then AddInListValue for each code)
// as the report run writes it, in one transaction, and the same statements committed one by one
// for comparison (200 codes: that way is slow). The SQLite folder lies under the current folder,
// on a disk whose commits cost what they cost to users; PostgreSQL too when DRE_TEST_PG names a
// server.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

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

double medianMs(int rounds, const std::function<void()>& step) {
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        step();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void run(const char* label, pdb::Connection& connection) {
    erp::installSchema(connection);
    pdb::Database database(QStringLiteral("Data_Base"));
    database.adopt(&connection);
    const QVariantList thousand = codes(1000);
    const double together = medianMs(5, [&] { WriteInList(1, thousand); });
    const QVariantList some = codes(200);
    const double apart = medianMs(1, [&] {
        ClearInList(2);
        for (const QVariant& code : some) AddInListValue(2, code);
    });
    std::printf(
        "%s: 1,000 codes in one transaction %.0f ms (median of 5); 200 codes committed one "
        "by one %.0f ms\n",
        label, together, apart);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    erp::registerSqliteRoutines();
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
    return 0;
}

// dre: the project's command. It creates the demo ERP database, runs statements in the module's
// dialect, and runs the module's jobs on a database.

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <memory>

#include "app/CommandApplication.h"
#include "app/CommandLine.h"
#include "app/Commands.h"
#include "app/FiguresCommand.h"
#include "app/LocalTimeZone.h"
#include "app/ReportCommand.h"
#include "app/WindowCommand.h"
#include "erp/SqliteRoutines.h"
#include "host/ModuleSettings.h"
#include "platform/db/PgCancel.h"
#include "platform/ui/RegionalSettings.h"

namespace {

const char* kUsage =
    "uso: dre COMANDO [opções]   (dre --help ou dre COMANDO --help mostra este texto)\n"
    "  demo-db [--scale N] [--seed S] [--force] DB   cria o banco de demonstração\n"
    "  sql [--db DB] [--param NOME=VALOR ...] [--xlsx ARQUIVO] SQL\n"
    "                                                 executa um comando e mostra as linhas\n"
    "                                                 (ou as grava numa planilha)\n"
    "  main [--db DB]                                 mostra empresas, usuário, relógio e "
    "almoxarifados\n"
    "  figures [--db DB] --empresa N [opções] (--json | --pdf ARQUIVO | --png PASTA |\n"
    "          --xlsx ARQUIVO)...                     calcula o demonstrativo e grava as saídas\n"
    "  report [--db DB] --empresa N [opções] (--pdf ARQUIVO | --png PASTA | --xlsx ARQUIVO |\n"
    "         --print | --json)                       imprime o relatório pela janela\n"
    "  screenshots [--db DB] PASTA                    grava uma imagem PNG de cada janela\n"
    "  window [--db DB] [--language 1|2|3] [--modeless]\n"
    "                                                 abre a janela do relatório pelo módulo\n"
    "opções de figures e report: [--inicio D] [--fim D] [--empresa-local N] [--data-base D]\n"
    "  [--conta N] [--relativo B|E|V|C] [--almoxarifados L] [--categorias L] [--tipo P|M|T]\n"
    "  [--familia N] [--grupo N] [--desconsidera-contas L] [--desconsidera-grupos L]\n"
    "  [--language 1|2|3]   (D: DD/MM/AAAA; L: códigos separados por vírgula;\n"
    "  ARQUIVO -: a saída padrão)\n"
    "DB: sqlite:PASTA ou postgresql://...; sem --db, DRE_DB ou o banco de demonstração.\n";

// Why a write to standard output failed, in the user's words.
QString writeFailureReason(int error) {
    switch (error) {
        case EPIPE:
            return QString::fromUtf8("o programa que lia a saída foi encerrado");
        case ENOSPC:
            return QString::fromUtf8("o disco está cheio");
        case EDQUOT:
            return QString::fromUtf8("a cota de disco foi excedida");
        case EBADF:
            return QString::fromUtf8("a saída padrão está fechada");
        default:
            return QString::fromUtf8("erro de entrada e saída (%1)").arg(error);
    }
}

bool asksForHelp(const QStringList& args) {
    for (const QString& a : args)
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) return true;
    return false;
}

// Toolkit messages that say nothing to a user of dre: the offscreen platform of the batch
// commands warns about every fixed-size window that it has no window manager to tell about.
const char* const kToolkitNoise[] = {
    "This plugin does not support propagateSizeHints()",
};

QtMessageHandler previousHandler = nullptr;

void dropToolkitNoise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    for (const char* noise : kToolkitNoise)
        if (message == QLatin1String(noise)) return;
    previousHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    readLocalTimeZoneOnce();
    // A reader that went away (`dre ... | head`) makes a write fail with EPIPE, which the run
    // reports as a failed write (exit 1), instead of ending the process without a word.
    std::signal(SIGPIPE, SIG_IGN);
    // Batch commands draw nothing on a screen; they work without a display. The window is shown.
    const bool onScreen = argc > 1 && qstrcmp(argv[1], "window") == 0;
    if (onScreen && !windowDisplayAvailable()) return 1;
    if (!onScreen && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a login session (cron, CI, a container) Qt would warn about the missing runtime
    // folder on every run; a private one in the temporary folder serves the same purpose.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray dir =
            QDir::tempPath().toUtf8() + "/dre-runtime-" + QByteArray::number(quint64(getuid()));
        if (QDir().mkpath(QString::fromUtf8(dir))) {
            QFile::setPermissions(QString::fromUtf8(dir),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", dir);
        }
    }
    previousHandler = qInstallMessageHandler(dropToolkitNoise);
    // Only the window and the screenshots draw widgets, and only the commands that render pages
    // need fonts and painting; the others start no more than the core.
    const std::unique_ptr<QCoreApplication> app = commandApplication(argc, argv);
    if (!app) return 1;
    // The module's numbers, as its dates, do not follow a process without regional settings.
    pui::useBrazilianSeparatorsWithoutRegionalSettings();
    // The ERP's stored routines live in the database; on SQLite they are registered functions.
    erp::registerSqliteRoutines();

    QStringList args = app->arguments().mid(1);
    QTextStream err(stderr);
    if (args.isEmpty()) {
        err << kUsage;
        return 2;
    }
    if (asksForHelp(args) || args.first() == QLatin1String("help")) {
        QTextStream(stdout) << kUsage;
        return 0;
    }
    const QString command = args.takeFirst();
    if (const QString warning = host::ModuleSettings::exposedPasswordWarning(); !warning.isEmpty())
        err << warning << Qt::endl;
    // A batch run told to stop cancels what the server is running for it before it goes.
    if (!onScreen) pdb::cancelStatementsOnSignals();
    return exitCodeOf([&]() -> int {
        const auto run = [&]() -> int {
            if (command == QLatin1String("demo-db")) return runDemoDb(args);
            if (command == QLatin1String("sql")) return runSql(args);
            if (command == QLatin1String("main")) return runMainJob(args);
            if (command == QLatin1String("screenshots")) return runScreenshots(args);
            if (command == QLatin1String("figures")) return runFigures(args);
            if (command == QLatin1String("report")) return runReport(args);
            if (command == QLatin1String("window")) return runWindow(args);
            err << "comando desconhecido: " << command << "\n" << kUsage;
            return 2;
        };
        const int code = run();
        // What was printed must have arrived: a full disk or a closed device is a failed run.
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            err << QString::fromUtf8("Não foi possível gravar a saída padrão: ")
                << writeFailureReason(errno) << '\n';
            return 1;
        }
        return code;
    });
}

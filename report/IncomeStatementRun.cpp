/*
 * Runs the income statement without widgets. run() checks the period, the base date and the three
 * codes in that order, and may adjust the parameters for a window; readStatement then writes the
 * code lists and figure choices, opens the movement query, and builds one statement value from all
 * six queries. runPass builds one statement per period from tables read in one pass. The object
 * keeps one data set, the company lists that defaults() reads for the header texts, and the logo
 * once it has been read.
 */
#include "report/IncomeStatementRun.h"

#include "host/U_NORVA.h"
#include "platform/db/Query.h"
#include "platform/ui/DateFormat.h"
#include "report/IncomeStatementData.h"
#include "report/PeriodPass.h"

namespace report {
namespace {

// withAll is handed to companyListSql; each row gives a code and its razao_social text, kept in
// the order the query returns them.
QList<CompanyEntry> readCompanies(bool withAll) {
    pdb::Query q;
    q.setSql(companyListSql(withAll));
    q.open();
    QList<CompanyEntry> list;
    for (q.first(); !q.eof(); q.next())
        list << CompanyEntry{q.fieldByName(QStringLiteral("codigo_empresa")).asFloat(),
                             q.fieldByName(QStringLiteral("razao_social")).asString()};
    return list;
}

// The list text of a company list's row for code; empty when there is none.
QString listText(const QList<CompanyEntry>& companies, double code) {
    // The first row with that code wins, so a repeated code shows its first text.
    for (const CompanyEntry& c : companies)
        if (c.code == code) return c.text;
    return {};
}

}  // namespace

// One data set serves every run of this object, and each run overwrites its IN-list rows and
// choices.
IncomeStatementRun::IncomeStatementRun() : data_(std::make_unique<IncomeStatementData>()) {}

IncomeStatementRun::~IncomeStatementRun() = default;

bool IncomeStatementRun::lists(const QList<CompanyEntry>& companies, double code) {
    for (const CompanyEntry& c : companies)
        if (c.code == code) return true;
    return false;
}

IncomeStatementParameters IncomeStatementRun::defaults() {
    IncomeStatementParameters p;
    const QDate today = QDate::currentDate();
    p.dataInicio = p.dataFim = p.dataBase = today;
    companies_ = readCompanies(false);
    const double session = CurrentCompanyCode().toDouble();
    // The session's company is used only when the user's list holds it: a session code of 12 that
    // is absent from companies_ gives 0, meaning every company.
    p.codigoEmpresa = lists(companies_, session) ? session : 0;
    localCompanies_ = readCompanies(true);
    p.codigoEmpresaLocal = 0;
    // Loaded for codigoEmpresa as just chosen, which is 0 when the session's company was not
    // listed.
    p.almoxarifados = loadCompanyWarehouses(p.codigoEmpresa);
    return p;
}

RunOutcome IncomeStatementRun::run(IncomeStatementParameters p, RunAudience audience) {
    const bool window = audience == RunAudience::Window;
    const bool firstMessageEnds = audience == RunAudience::Batch;
    RunOutcome outcome;
    // Keeps a check's message; true when the run ends there.
    const auto told = [&](const CheckOutcome& check) {
        if (!check.hasMessage()) return false;
        outcome.messages << check;
        return check.stops || firstMessageEnds;
    };
    // Copies p as it stands at that point, so outcome.parameters holds the names found so far.
    const auto done = [&] {
        outcome.parameters = p;
        return outcome;
    };

    if (told(checkPeriod(p.dataInicio, p.dataFim))) return done();
    if (told(checkBaseDate(p.dataBase))) return done();

    const CodeCheck account = checkAccount(p.codigoEmpresa, p.conta());
    // The shown name is kept before the check replaces it, so that a change of account can be
    // detected.
    const QString accountShown = p.nomeConta;
    if (account.name) p.nomeConta = *account.name;
    if (told(account.outcome)) return done();
    // Another account: its exclusions no longer apply.
    if (window && !account.outcome.hasMessage() && p.conta() != 0 && accountShown != p.nomeConta)
        p.desconsideraContas.clear();

    const CodeCheck family = checkFamily(p.codigoFamilia());
    const QString familyShown = p.nomeFamilia;
    if (family.name) p.nomeFamilia = *family.name;
    if (told(family.outcome)) return done();
    if (window && !family.outcome.hasMessage()) {
        // Without a family there is no group; another family: the group must be chosen again.
        if (p.codigoFamilia() == 0) {
            p.grupo.clear();
            p.desconsideraGrupos.clear();
        } else if (familyShown != p.nomeFamilia) {
            p.grupo.clear();
        }
    }

    // Reads the group after any clearing above, so an emptied group field checks as code 0.
    const CodeCheck group = checkGroup(p.codigoFamilia(), p.codigoGrupo());
    const QString groupShown = p.nomeGrupo;
    if (group.name) p.nomeGrupo = *group.name;
    if (told(group.outcome)) return done();
    // Another group: its exclusions no longer apply.
    if (window && !group.outcome.hasMessage() && p.codigoGrupo() != 0 && groupShown != p.nomeGrupo)
        p.desconsideraGrupos.clear();

    // Set before the statements run, so the parameters come back even when readStatement stops.
    outcome.parameters = p;
    // Its result is not needed, because nothing follows; only the message is kept.
    told(readStatement(p, outcome.statement));
    return outcome;
}

// The code lists of a run as its statements received them.
struct IncomeStatementRun::Lists {
    ListedCodes warehouses, accounts, groups, categories;
};

IncomeStatementRun::Lists IncomeStatementRun::writeLists(const IncomeStatementParameters& p) {
    Lists l;
    l.warehouses = copyLinesToInList(p.almoxarifados, kWarehouses);
    l.accounts = copyLinesToInList(p.desconsideraContas, kExcludedAccounts);
    l.groups = copyLinesToInList(p.desconsideraGrupos, kExcludedGroups);
    l.categories = copyLinesToInList(p.categorias, kPurchaseCategories);
    IncomeStatementData& data = *data_;
    // The base date is passed at 00:00 of its day.
    data.choices.dataBase = p.dataBase.startOfDay();
    data.choices.codigoEmpresaLocal = p.codigoEmpresaLocal;
    data.choices.codigoEmpenho = p.conta();
    data.choices.tipoData = p.relativo;
    return l;
}

CheckOutcome IncomeStatementRun::readStatement(const IncomeStatementParameters& p,
                                               std::optional<IncomeStatement>& statement) {
    const Lists lists = writeLists(p);
    // The lists are written before this test, and the statement stays unset when no warehouse is
    // listed.
    if (lists.warehouses.text.trimmed().isEmpty()) return noWarehouse();

    IncomeStatementData& data = *data_;
    MovementParams params;
    params.codigoEmpresa = p.codigoEmpresa;
    params.dataInicial = p.dataInicio.startOfDay();
    params.dataFinal = p.dataFim.startOfDay();
    params.codigoFamilia = p.codigoFamilia();
    params.codigoGrupo = p.codigoGrupo();
    params.tipo = p.tipo;
    // Opening the movement query runs the after-open chain, so every query read below is open by
    // then.
    data.openRelatorio(params);

    statement = statementOf(p, lists,
                            {tableOf(data.Qr_Relatorio), tableOf(data.Qr_Recebimentos),
                             tableOf(data.Qr_Pagamento), tableOf(data.Qr_DespesaContabil),
                             tableOf(data.Qr_LucroBrutoAtualizado), tableOf(data.Qr_LucroLiquido)},
                            CurrentDbUser());
    // The statement is kept even when it has no rows, and noData then stops the run.
    return statement->hasRows() ? CheckOutcome{} : noData();
}

PassOutcome IncomeStatementRun::runPass(const QList<IncomeStatementParameters>& periods) {
    PassOutcome outcome;
    if (periods.isEmpty()) return outcome;
    // The lists and choices come from the first period alone, because the periods of a pass differ
    // only in their dates.
    const Lists lists = writeLists(periods.first());
    if (lists.warehouses.text.trimmed().isEmpty()) {
        outcome.stop = noWarehouse();
        return outcome;
    }
    QList<StatementTables> tables = readPeriodTables(periods, *data_);
    const QString user = CurrentDbUser();
    for (qsizetype i = 0; i < periods.size(); ++i)
        outcome.statements << statementOf(periods[i], lists, std::move(tables[i]), user);
    return outcome;
}

IncomeStatement IncomeStatementRun::statementOf(const IncomeStatementParameters& p,
                                                const Lists& lists, StatementTables tables,
                                                const QString& user) {
    IncomeStatement s;
    s.parameters = p;
    s.almoxarifados = lists.warehouses.codes;
    s.desconsideraContas = lists.accounts.codes;
    s.desconsideraGrupos = lists.groups.codes;
    s.categorias = lists.categories.codes;
    s.tables = std::move(tables);
    s.fromTables();
    s.usuario = user;
    s.momento = QDateTime::currentDateTime();
    s.header = headerOf(p);
    s.header.almoxarifado = lists.warehouses.text;
    s.header.desconsiderarContas = lists.accounts.text;
    s.header.desconsiderarGrupos = lists.groups.text;
    s.header.categoriaCompra = lists.categories.text;
    // The logo is read at most once per object, and only once some statement has rows; a missing
    // logo is cached as a null image, so it is not read again.
    if (s.hasRows() && !logo_) {
        // A report without its logo is still the report.
        const std::unique_ptr<QImage> logo = LoadCompanyLogo();
        logo_ = logo ? *logo : QImage();
    }
    if (logo_) s.logo = *logo_;
    return s;
}

StatementHeader IncomeStatementRun::headerOf(const IncomeStatementParameters& p) const {
    const QString dash = QStringLiteral(" - ");
    StatementHeader h;
    // The company texts come from the lists read by defaults(); they are empty when defaults() was
    // not called or the code is not in the list.
    h.empresaLocal = listText(localCompanies_, p.codigoEmpresaLocal);
    h.empresa = listText(companies_, p.codigoEmpresa);
    h.periodo = pui::dateToText(p.dataInicio) + QStringLiteral(" a ") + pui::dateToText(p.dataFim);
    h.dataBase = pui::dateToText(p.dataBase);
    h.relativo = relativoCaption(p.relativo);
    h.contaContabil = p.contaContabil + dash + p.nomeConta;
    h.familia = p.familia + dash + p.nomeFamilia;
    // Only the group line shows an empty code as 0.
    const QString grupo = p.grupo.isEmpty() ? QStringLiteral("0") : p.grupo;
    h.grupo = grupo + dash + p.nomeGrupo;
    h.tipoGrupo = tipoCaption(p.tipo);
    return h;
}

}  // namespace report

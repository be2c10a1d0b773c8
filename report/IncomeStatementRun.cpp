#include "report/IncomeStatementRun.h"

#include "host/U_NORVA.h"
#include "platform/db/Query.h"
#include "platform/ui/DateFormat.h"
#include "report/IncomeStatementData.h"

namespace report {
namespace {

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
    for (const CompanyEntry& c : companies)
        if (c.code == code) return c.text;
    return {};
}

ResultTable tableOf(pdb::Query& q) {
    ResultTable t;
    if (!q.active()) return t;
    for (int i = 0; i < q.fieldCount(); ++i) t.columns << q.field(i).name();
    for (q.first(); !q.eof(); q.next()) {
        QVariantList row;
        row.reserve(t.columns.size());
        for (int i = 0; i < q.fieldCount(); ++i) row << q.field(i).asVariant();
        t.rows << row;
    }
    return t;
}

}  // namespace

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
    p.codigoEmpresa = lists(companies_, session) ? session : 0;
    localCompanies_ = readCompanies(true);
    p.codigoEmpresaLocal = 0;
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
    const auto done = [&] {
        outcome.parameters = p;
        return outcome;
    };

    if (told(checkPeriod(p.dataInicio, p.dataFim))) return done();

    const CodeCheck account = checkAccount(p.codigoEmpresa, p.conta());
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

    const CodeCheck group = checkGroup(p.codigoFamilia(), p.codigoGrupo());
    const QString groupShown = p.nomeGrupo;
    if (group.name) p.nomeGrupo = *group.name;
    if (told(group.outcome)) return done();
    // Another group: its exclusions no longer apply.
    if (window && !group.outcome.hasMessage() && p.codigoGrupo() != 0 && groupShown != p.nomeGrupo)
        p.desconsideraGrupos.clear();

    outcome.parameters = p;
    told(readStatement(p, outcome.statement));
    return outcome;
}

CheckOutcome IncomeStatementRun::readStatement(const IncomeStatementParameters& p,
                                               std::optional<IncomeStatement>& statement) {
    const ListedCodes warehouses = copyLinesToInList(p.almoxarifados, kWarehouses);
    if (warehouses.text.trimmed().isEmpty()) return noWarehouse();
    const ListedCodes accounts = copyLinesToInList(p.desconsideraContas, kExcludedAccounts);
    const ListedCodes groups = copyLinesToInList(p.desconsideraGrupos, kExcludedGroups);
    const ListedCodes categories = copyLinesToInList(p.categorias, kPurchaseCategories);

    IncomeStatementData& data = *data_;
    data.choices.dataBase = p.dataBase.startOfDay();
    data.choices.codigoEmpresaLocal = p.codigoEmpresaLocal;
    data.choices.codigoEmpenho = p.conta();
    data.choices.tipoData = p.relativo;
    MovementParams params;
    params.codigoEmpresa = p.codigoEmpresa;
    params.dataInicial = p.dataInicio.startOfDay();
    params.dataFinal = p.dataFim.startOfDay();
    params.codigoFamilia = p.codigoFamilia();
    params.codigoGrupo = p.codigoGrupo();
    params.tipo = p.tipo;
    data.openRelatorio(params);

    IncomeStatement s;
    s.parameters = p;
    s.almoxarifados = warehouses.codes;
    s.desconsideraContas = accounts.codes;
    s.desconsideraGrupos = groups.codes;
    s.categorias = categories.codes;
    s.tables = {tableOf(data.Qr_Relatorio),
                tableOf(data.Qr_Recebimentos),
                tableOf(data.Qr_Pagamento),
                tableOf(data.Qr_DespesaContabil),
                tableOf(data.Qr_LucroBrutoAtualizado),
                tableOf(data.Qr_LucroLiquido)};
    s.fromTables();
    s.usuario = CurrentDbUser();
    s.momento = QDateTime::currentDateTime();
    s.header = headerOf(p);
    s.header.almoxarifado = warehouses.text;
    s.header.desconsiderarContas = accounts.text;
    s.header.desconsiderarGrupos = groups.text;
    s.header.categoriaCompra = categories.text;
    const bool rows = s.hasRows();
    if (rows && !logo_) {
        // A report without its logo is still the report.
        const std::unique_ptr<QImage> logo = LoadCompanyLogo();
        logo_ = logo ? *logo : QImage();
    }
    if (logo_) s.logo = *logo_;
    statement = std::move(s);
    return rows ? CheckOutcome{} : noData();
}

StatementHeader IncomeStatementRun::headerOf(const IncomeStatementParameters& p) const {
    const QString dash = QStringLiteral(" - ");
    StatementHeader h;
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

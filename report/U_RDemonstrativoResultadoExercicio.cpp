#include "report/U_RDemonstrativoResultadoExercicio.h"

#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <memory>

#include "framework/LookupGlyph.h"
#include "framework/U_Preview.h"
#include "host/U_NORVA.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaMultiplaSelecao5.h"
#include "platform/ui/Conversions.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Language.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RadioGroups.h"
#include "platform/ui/SilentAbort.h"
#include "report/IncomeStatementRun.h"
#include "report/IncomeStatementWorkbook.h"
#include "report/ParameterLookupSql.h"
#include "report/PeriodStatements.h"

namespace {

// The box lists the query's rows in their order.
void fillKeyedBox(QComboBox* box, pdb::Query& query) {
    const QSignalBlocker quiet(box);
    box->clear();
    for (query.first(); !query.eof(); query.next())
        box->addItem(query.fieldByName(QStringLiteral("razao_social")).asString(),
                     QVariant(query.fieldByName(QStringLiteral("codigo_empresa")).asInteger()));
}

void setKey(QComboBox* box, double key) {
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(box->findData(QVariant(qint64(key))));
}

double keyOf(const QComboBox* box) {
    return box->currentIndex() < 0 ? 0 : box->currentData().toDouble();
}

const QRadioButton* checkedItem(const QGroupBox* group) {
    for (const QRadioButton* item : group->findChildren<QRadioButton*>())
        if (item->isChecked()) return item;
    return nullptr;
}

QString checkedValue(const QGroupBox* group) {
    const QRadioButton* item = checkedItem(group);
    return item ? item->property("value").toString() : QString();
}

// Adds value as a line of its own at the end of memo, also when the text ends without a break.
void appendLine(QPlainTextEdit* memo, const QString& value) {
    QString text = memo->toPlainText();
    if (!text.isEmpty() && !text.endsWith(u'\n')) text += u'\n';
    memo->setPlainText(text + value);
}

}  // namespace

TF_RDemonstrativoResultadoExercicio::TF_RDemonstrativoResultadoExercicio(QWidget* parent)
    : TF_Print_Form5(parent), run_(std::make_unique<report::IncomeStatementRun>()) {
    auto* panel = new QWidget(this);
    Ui::F_RDemonstrativoResultadoExercicio::setupUi(panel);
    // The parameters take the client area below the tool bar.
    QLayoutItem* clientArea = FormLayout->takeAt(FormLayout->count() - 1);
    delete clientArea;
    FormLayout->addWidget(panel);
    setFixedSize(panel->minimumWidth(), Panel_ToolBar->maximumHeight() + panel->minimumHeight());
    // The window's own caption replaces the base's "Relatorio" in every language, so that a later
    // change of language (a second DBSync) leaves it alone.
    const QString caption = panel->windowTitle();
    siLang_F_Print_Form5->setEntry(
        {QString(), QStringLiteral("windowTitle"), {caption, caption, caption}});
    setObjectName(QStringLiteral("F_RDemonstrativoResultadoExercicio"));

    const QIcon glyph = lookupGlyph();
    for (QToolButton* button :
         {Btn_PesquisaEmpenho, Btn_PesquisaAlmoxarifado, Btn_CategoriaCompra, Btn_PesquisaFamilia,
          Btn_PesquisaGrupo, Btn_PesquisaDesconsiderarConta, Btn_PesquisaDesconsiderarGrupo}) {
        button->setIcon(glyph);
        button->setIconSize(QSize(16, 16));
    }
    cxRadioGroup1_2->setChecked(true);  // "Vencimento"
    RdG_GrupoTipo_0->setChecked(true);  // "Produtos"
    pui::setUpRadioGroups(this);
    setGroupFieldsEnabled(false);
    for (TNumEdit* edit : {Edt_ContaContabil, Edt_Familia, Edt_Grupo}) edit->clear();

    pui::connectGuarded(cbxEmpresa, &QComboBox::activated, this,
                        [this] { cbxEmpresaCloseUp(cbxEmpresa); });
    pui::onExit(cbxEmpresa, [this] { cbxEmpresaExit(cbxEmpresa); });
    pui::onExit(Edt_ContaContabil, [this] { Edt_ContaContabilExit(Edt_ContaContabil); });
    pui::onExit(Edt_Familia, [this] { Edt_FamiliaExit(Edt_Familia); });
    pui::onExit(Edt_Grupo, [this] { Edt_GrupoExit(Edt_Grupo); });
    for (QWidget* edit : {Edt_ContaContabil, Edt_Familia, Edt_Grupo})
        edit->installEventFilter(this);

    const std::pair<QToolButton*, void (TF_RDemonstrativoResultadoExercicio::*)(QObject*)>
        lookups[] = {
            {Btn_PesquisaEmpenho, &TF_RDemonstrativoResultadoExercicio::Btn_PesquisaEmpenhoClick},
            {Btn_PesquisaFamilia, &TF_RDemonstrativoResultadoExercicio::Btn_PesquisaFamiliaClick},
            {Btn_PesquisaGrupo, &TF_RDemonstrativoResultadoExercicio::Btn_PesquisaGrupoClick},
            {Btn_PesquisaAlmoxarifado,
             &TF_RDemonstrativoResultadoExercicio::Btn_PesquisaAlmoxarifadoClick},
            {Btn_CategoriaCompra, &TF_RDemonstrativoResultadoExercicio::Btn_CategoriaCompraClick},
            {Btn_PesquisaDesconsiderarConta,
             &TF_RDemonstrativoResultadoExercicio::Btn_PesquisaDesconsiderarContaClick},
            {Btn_PesquisaDesconsiderarGrupo,
             &TF_RDemonstrativoResultadoExercicio::Btn_PesquisaDesconsiderarGrupoClick},
        };
    for (const auto& [button, handler] : lookups)
        pui::connectGuarded(button, &QToolButton::clicked, this,
                            [this, button, handler] { (this->*handler)(button); });

    // The export the base window leaves hidden: through the same guard as the report buttons.
    B_Exportar->setVisible(true);
    pui::connectGuarded(B_Exportar, &QToolButton::clicked, this, [this] {
        runReportHandler(B_Exportar, [this](QObject* sender) { B_ExportarClick(sender); });
    });
}

TF_RDemonstrativoResultadoExercicio::~TF_RDemonstrativoResultadoExercicio() = default;

report::IncomeStatementParameters TF_RDemonstrativoResultadoExercicio::Parameters() const {
    report::IncomeStatementParameters p;
    p.codigoEmpresa = EmpresaKey();
    p.codigoEmpresaLocal = EmpresaLocalKey();
    p.dataInicio = Edt_DataInicio->Date();
    p.dataFim = Edt_DataFim->Date();
    p.relativo = RelativoValue();
    p.dataBase = Edt_DataBase->Date();
    p.contaContabil = Edt_ContaContabil->text();
    p.familia = Edt_Familia->text();
    p.grupo = Edt_Grupo->text();
    p.nomeConta = lbNomeEmpenho->text();
    p.nomeFamilia = Label11->text();
    p.nomeGrupo = Label8->text();
    p.tipo = GrupoTipoValue();
    p.almoxarifados = report::memoLines(MAlmoxarifado->toPlainText());
    p.categorias = report::memoLines(MCategoriaCompra->toPlainText());
    p.desconsideraContas = report::memoLines(MDesconsideraContas->toPlainText());
    p.desconsideraGrupos = report::memoLines(MDesconsideraGrupo->toPlainText());
    return p;
}

double TF_RDemonstrativoResultadoExercicio::EmpresaKey() const {
    return keyOf(cbxEmpresa);
}

double TF_RDemonstrativoResultadoExercicio::EmpresaLocalKey() const {
    return keyOf(cbxEmpresaLocal);
}

QString TF_RDemonstrativoResultadoExercicio::RelativoValue() const {
    return checkedValue(cxRadioGroup1);
}

QString TF_RDemonstrativoResultadoExercicio::GrupoTipoValue() const {
    return checkedValue(RdG_GrupoTipo);
}

void TF_RDemonstrativoResultadoExercicio::FormShow(QObject* sender) {
    TF_Print_Form5::FormShow(sender);
    const report::IncomeStatementParameters defaults = run_->defaults();
    Edt_DataInicio->setDate(defaults.dataInicio);
    Edt_DataFim->setDate(defaults.dataFim);
    Edt_DataBase->setDate(defaults.dataBase);
    fillKeyedBox(cbxEmpresa, run_->Q_Empresa);
    setKey(cbxEmpresa, defaults.codigoEmpresa);
    setGroupFieldsEnabled(false);
    fillKeyedBox(cbxEmpresaLocal, run_->Q_EmpresaLocal);
    setKey(cbxEmpresaLocal, defaults.codigoEmpresaLocal);
    MAlmoxarifado->setPlainText(defaults.almoxarifados.join(u'\n'));
}

void TF_RDemonstrativoResultadoExercicio::setGroupFieldsEnabled(bool enabled) {
    Edt_Grupo->setEnabled(enabled);
    Btn_PesquisaGrupo->setEnabled(enabled);
    MDesconsideraGrupo->setEnabled(enabled);
    Btn_PesquisaDesconsiderarGrupo->setEnabled(enabled);
}

void TF_RDemonstrativoResultadoExercicio::LoadCompanyWarehouses() {
    MAlmoxarifado->clear();
    MAlmoxarifado->setPlainText(report::loadCompanyWarehouses(EmpresaKey()).join(u'\n'));
}

void TF_RDemonstrativoResultadoExercicio::cbxEmpresaCloseUp(QObject*) {
    LoadCompanyWarehouses();
}

void TF_RDemonstrativoResultadoExercicio::cbxEmpresaExit(QObject*) {
    LoadCompanyWarehouses();
}

QWidget* TF_RDemonstrativoResultadoExercicio::fieldWidget(report::ParameterField field) const {
    switch (field) {
        case report::ParameterField::DataInicio:
            return Edt_DataInicio;
        case report::ParameterField::DataFim:
            return Edt_DataFim;
        case report::ParameterField::ContaContabil:
            return Edt_ContaContabil;
        case report::ParameterField::Familia:
            return Edt_Familia;
        case report::ParameterField::Grupo:
            return Edt_Grupo;
        case report::ParameterField::Almoxarifado:
            return MAlmoxarifado;
        case report::ParameterField::None:
            break;
    }
    return nullptr;
}

void TF_RDemonstrativoResultadoExercicio::tell(const report::CheckOutcome& outcome,
                                               const std::function<void()>& showName) {
    if (!outcome.hasMessage()) return;
    pui::showMessage(outcome.message, outcome.icon);
    if (showName) showName();
    if (QWidget* field = fieldWidget(outcome.field)) field->setFocus();
    if (outcome.stops) pui::abortSilently();
}

void TF_RDemonstrativoResultadoExercicio::Edt_ContaContabilExit(QObject*) {
    const report::CodeCheck check = report::checkAccount(EmpresaKey(), Edt_ContaContabil->Value());
    tell(check.outcome, [&] { lbNomeEmpenho->setText(*check.name); });
    // Another account: its exclusions no longer apply.
    if (Edt_ContaContabil->Value() != 0 && lbNomeEmpenho->text() != *check.name) {
        ClearInList(report::kExcludedAccounts);
        MDesconsideraContas->clear();
    }
    lbNomeEmpenho->setText(*check.name);
}

void TF_RDemonstrativoResultadoExercicio::Edt_FamiliaExit(QObject*) {
    const report::CodeCheck check = report::checkFamily(Edt_Familia->Value());
    if (Edt_Familia->Value() == 0) {
        Label11->setText(*check.name);
        Edt_Grupo->clear();
        Edt_GrupoExit(Edt_Grupo);
        MDesconsideraGrupo->clear();
        setGroupFieldsEnabled(false);
        return;
    }
    if (check.outcome.hasMessage()) {  // the group fields keep their state
        tell(check.outcome, [&] { Label11->setText(*check.name); });
        return;
    }
    setGroupFieldsEnabled(true);
    if (Label11->text() != *check.name) {  // another family: the group must be chosen again
        Edt_Grupo->clear();
        Edt_GrupoExit(Edt_Grupo);
        Edt_Grupo->setFocus();
    }
    Label11->setText(*check.name);
}

void TF_RDemonstrativoResultadoExercicio::Edt_GrupoExit(QObject*) {
    const report::CodeCheck check = report::checkGroup(Edt_Familia->Value(), Edt_Grupo->Value());
    if (check.outcome.hasMessage()) {  // a group not found keeps the name shown
        tell(check.outcome, [&] {
            if (check.name) Label8->setText(*check.name);
        });
        return;
    }
    // Another group: its exclusions no longer apply.
    if (Edt_Grupo->Value() != 0 && Label8->text() != *check.name) {
        ClearInList(report::kExcludedGroups);
        MDesconsideraGrupo->clear();
    }
    Label8->setText(*check.name);
}

bool TF_RDemonstrativoResultadoExercicio::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == Edt_ContaContabil)
            pui::guarded(watched, [&] { Edt_ContaContabilKeyDown(watched, key); });
        else if (watched == Edt_Familia)
            pui::guarded(watched, [&] { Edt_FamiliaKeyDown(watched, key); });
        else if (watched == Edt_Grupo)
            pui::guarded(watched, [&] { Edt_GrupoKeyDown(watched, key); });
        if (key == Qt::Key_F3) return true;
    }
    return TF_Print_Form5::eventFilter(watched, event);
}

void TF_RDemonstrativoResultadoExercicio::Edt_ContaContabilKeyDown(QObject*, int key) {
    if (key == Qt::Key_F3 && Btn_PesquisaEmpenho->isEnabled())
        Btn_PesquisaEmpenhoClick(Btn_PesquisaEmpenho);
}

void TF_RDemonstrativoResultadoExercicio::Edt_FamiliaKeyDown(QObject*, int key) {
    if (key == Qt::Key_F3) Btn_PesquisaFamiliaClick(Btn_PesquisaFamilia);
}

void TF_RDemonstrativoResultadoExercicio::Edt_GrupoKeyDown(QObject*, int key) {
    if (key == Qt::Key_F3) Btn_PesquisaGrupoClick(Btn_PesquisaGrupo);
}

QVariant TF_RDemonstrativoResultadoExercicio::runSingleLookup(const QString& sql,
                                                              const QString& orderField,
                                                              int defaultField) {
    // The shared dialog exists once the module is loaded; a window on its own makes one.
    std::unique_ptr<TF_PesquisaGlobal5> own;
    TF_PesquisaGlobal5* dialog = F_PesquisaGlobal5;
    if (!dialog) {
        own = std::make_unique<TF_PesquisaGlobal5>(this);
        dialog = own.get();
    }
    return dialog->Open(sql, 1, defaultField, 1, pgWordSearch, orderField);
}

void TF_RDemonstrativoResultadoExercicio::Btn_PesquisaEmpenhoClick(QObject*) {
    Edt_ContaContabil->setFocus();
    const QVariant value =
        runSingleLookup(report::accountLookupSql(qint64(EmpresaKey())), QStringLiteral("Conta"), 1);
    if (value.isNull()) return;
    Edt_ContaContabil->setText(value.toString());
    Edt_ContaContabilExit(Edt_ContaContabil);
}

void TF_RDemonstrativoResultadoExercicio::Btn_PesquisaFamiliaClick(QObject*) {
    const QVariant value =
        runSingleLookup(report::familyLookupSql(GrupoTipoValue()), QString::fromUtf8("Código"), 2);
    if (value.isNull()) return;
    Edt_Familia->setFocus();
    Edt_Familia->setText(value.toString());
    Edt_FamiliaExit(Edt_Familia);
}

void TF_RDemonstrativoResultadoExercicio::Btn_PesquisaGrupoClick(QObject*) {
    const QVariant value =
        runSingleLookup(report::groupLookupSql(GrupoTipoValue(), qint64(Edt_Familia->Value())),
                        QString::fromUtf8("Código"), 2);
    if (value.isNull()) return;
    Edt_Grupo->setText(value.toString());
    Edt_Grupo->setFocus();
    Edt_GrupoExit(Edt_Grupo);
}

void TF_RDemonstrativoResultadoExercicio::runListLookup(QPlainTextEdit* memo, int key,
                                                        const QString& sql, int defaultOperator) {
    // Codes typed by hand count too: the lookup leaves out whatever the memo already lists.
    report::copyLinesToInList(report::memoLines(memo->toPlainText()), key,
                              key == report::kWarehouses);
    memo->setFocus();
    TF_PesquisaMultiplaSelecao5 dialog(this);
    const std::optional<QStringList> chosen =
        dialog.Open(sql, 1, 1, defaultOperator, pgWordSearchMultiplaSelecao, {});
    if (!chosen) return;
    for (const QString& value : *chosen) appendLine(memo, value);
}

void TF_RDemonstrativoResultadoExercicio::Btn_PesquisaAlmoxarifadoClick(QObject*) {
    runListLookup(MAlmoxarifado, report::kWarehouses,
                  report::warehouseListSql(qint64(EmpresaKey())), 1);
}

void TF_RDemonstrativoResultadoExercicio::Btn_CategoriaCompraClick(QObject*) {
    runListLookup(MCategoriaCompra, report::kPurchaseCategories, report::purchaseCategoryListSql(),
                  3);
}

void TF_RDemonstrativoResultadoExercicio::Btn_PesquisaDesconsiderarContaClick(QObject*) {
    runListLookup(
        MDesconsideraContas, report::kExcludedAccounts,
        report::excludedAccountListSql(qint64(EmpresaKey()), qint64(Edt_ContaContabil->Value())),
        3);
}

void TF_RDemonstrativoResultadoExercicio::Btn_PesquisaDesconsiderarGrupoClick(QObject*) {
    runListLookup(
        MDesconsideraGrupo, report::kExcludedGroups,
        report::excludedGroupListSql(qint64(Edt_Familia->Value()), qint64(Edt_Grupo->Value())), 3);
}

void TF_RDemonstrativoResultadoExercicio::B_ImprimeClick(QObject* sender) {
    B_VisualizaClick(sender);
}

void TF_RDemonstrativoResultadoExercicio::B_VisualizaClick(QObject* sender) {
    TF_Print_Form5::B_VisualizaClick(sender);
    checkFields();
    tell(run_->openReport(Parameters()));
    produceReport(sender == B_Imprime);
}

void TF_RDemonstrativoResultadoExercicio::checkFields() {
    tell(report::checkPeriod(Edt_DataInicio->Date(), Edt_DataFim->Date()));
    // Whichever field had the focus, all three codes are checked, in this order.
    Edt_ContaContabilExit(Edt_ContaContabil);
    Edt_FamiliaExit(Edt_Familia);
    Edt_GrupoExit(Edt_Grupo);
}

void TF_RDemonstrativoResultadoExercicio::B_ExportarClick(QObject*) {
    checkFields();
    const report::IncomeStatementParameters p = Parameters();
    // Each month's run first: the whole period's stays the run's, for the sheet and the PDF.
    std::optional<report::PeriodComparison> months;
    if (report::calendarMonths({p.dataInicio, p.dataFim}).size() > 1) {
        report::PeriodRunResult result = report::runPeriods(*run_, p, {true, false, true});
        tell(result.stop);
        months = std::move(result.comparison);
    }
    tell(run_->openReport(p));
    if (months) months->whole.figures = report::readStatementFigures(run_->Data);
    run_->ppReport->generate();  // the workbook's header as the report prints it
    exportar_relatorio(&run_->Data.Qr_Relatorio, run_->ppReport.get(), 0,
                       [this, &months](const QString& path) {
                           report::writeIncomeStatementWorkbook(path, run_->Data, *run_->ppReport,
                                                                months ? &*months : nullptr);
                       });
}

void TF_RDemonstrativoResultadoExercicio::produceReport(bool toPrinter) {
    if (toPrinter) {
        run_->print();
        return;
    }
    run_->ppReport->setDeviceType(rpt::DeviceType::Screen);
    // The preview lives for this showing only, also when showing fails.
    const std::unique_ptr<TF_Preview> preview = std::make_unique<TF_Preview>(this);
    F_Preview = preview.get();
    preview->Execute(*run_->ppReport);
}

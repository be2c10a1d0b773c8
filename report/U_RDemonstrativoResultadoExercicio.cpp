/*
 * Builds the income statement's parameter window and turns its fields into an
 * IncomeStatementParameters value through Parameters(). When the user leaves a code field, the
 * code goes to a report check. tell() then shows the outcome as a message box, updates the name
 * label, focuses the field and aborts silently when the check stops. The lookup buttons and F3
 * open search dialogs that either fill a code field and run its exit check, or append the chosen
 * codes to a memo. Preview, print and export all go through makeRun: it runs the checks and the
 * statement on run_, makes the fields follow what the run used, and gives the statement to
 * printed_, which the preview, printer and workbook then read.
 */
#include "report/U_RDemonstrativoResultadoExercicio.h"

#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "framework/LookupGlyph.h"
#include "framework/U_Preview.h"
#include "host/U_NORVA.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaMultiplaSelecao5.h"
#include "platform/output/OutputSet.h"
#include "platform/ui/Conversions.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Language.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RadioGroups.h"
#include "platform/ui/SilentAbort.h"
#include "report/IncomeStatementData.h"
#include "report/IncomeStatementReport.h"
#include "report/IncomeStatementRun.h"
#include "report/IncomeStatementWorkbook.h"
#include "report/ParameterLookupSql.h"
#include "report/PeriodStatements.h"

namespace {

// The box lists the companies in their order.
void fillKeyedBox(QComboBox* box, const QList<report::CompanyEntry>& companies) {
    // The blocker silences the box's signals until the end of scope, so refilling emits no index
    // changes. Each code is stored as qint64 data so that setKey's findData can match it exactly.
    const QSignalBlocker quiet(box);
    box->clear();
    for (const report::CompanyEntry& c : companies) box->addItem(c.text, QVariant(qint64(c.code)));
}

// findData returns -1 when no item holds the key, and setCurrentIndex(-1) then leaves the box with
// no choice, so keyOf yields 0. The double goes through qint64 so that a key of 12.0 matches the
// stored 12.
void setKey(QComboBox* box, double key) {
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(box->findData(QVariant(qint64(key))));
}

// With no choice (index -1) the key is 0; otherwise it is the item's stored qint64 code read back
// as a double.
double keyOf(const QComboBox* box) {
    return box->currentIndex() < 0 ? 0 : box->currentData().toDouble();
}

// findChildren searches all descendants, not just direct children, and the first checked button
// wins; nullptr when none is checked.
const QRadioButton* checkedItem(const QGroupBox* group) {
    for (const QRadioButton* item : group->findChildren<QRadioButton*>())
        if (item->isChecked()) return item;
    return nullptr;
}

// The code comes from each button's dynamic property "value"; the result is empty when no button
// is checked.
QString checkedValue(const QGroupBox* group) {
    const QRadioButton* item = checkedItem(group);
    return item ? item->property("value").toString() : QString();
}

// Error, and any severity not listed, falls through to the error icon.
pui::MessageIcon iconOf(report::Severity severity) {
    switch (severity) {
        case report::Severity::Information:
            return pui::MessageIcon::Information;
        case report::Severity::Warning:
            return pui::MessageIcon::Warning;
        case report::Severity::Error:
            break;
    }
    return pui::MessageIcon::Error;
}

// Adds value as a line of its own at the end of memo, also when the text ends without a break.
void appendLine(QPlainTextEdit* memo, const QString& value) {
    QString text = memo->toPlainText();
    // Examples: memo "10" with value "20" gives "10\n20"; memo "10\n" gives "10\n20"; an empty
    // memo gives "20".
    if (!text.isEmpty() && !text.endsWith(u'\n')) text += u'\n';
    memo->setPlainText(text + value);
}

}  // namespace

// setupUi fills a separate panel, which then replaces the base window's last layout item.
TF_RDemonstrativoResultadoExercicio::TF_RDemonstrativoResultadoExercicio(QWidget* parent)
    : TF_Print_Form5(parent),
      run_(std::make_unique<report::IncomeStatementRun>()),
      printed_(std::make_unique<report::IncomeStatementReport>()) {
    auto* panel = new QWidget(this);
    Ui::F_RDemonstrativoResultadoExercicio::setupUi(panel);
    // The parameters take the client area below the tool bar.
    QLayoutItem* clientArea = FormLayout->takeAt(FormLayout->count() - 1);
    // takeAt hands the layout item to the caller, who must delete it.
    delete clientArea;
    FormLayout->addWidget(panel);
    // The window cannot be resized: its width is the panel's minimum, and its height is the tool
    // bar's maximum plus the panel's minimum.
    setFixedSize(panel->minimumWidth(), Panel_ToolBar->maximumHeight() + panel->minimumHeight());
    // The window's own caption replaces the base's "Relatorio" in every language, so that a later
    // change of language (a second DBSync) leaves it alone.
    const QString caption = panel->windowTitle();
    siLang_F_Print_Form5->setEntry(
        {QString(), QStringLiteral("windowTitle"), {caption, caption, caption}});
    setObjectName(QStringLiteral("F_RDemonstrativoResultadoExercicio"));

    // All seven lookup buttons share one glyph, drawn at 16 by 16.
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
    // The group controls stay disabled until a family check succeeds, in Edt_FamiliaExit or
    // makeRun.
    setGroupFieldsEnabled(false);
    // The three code edits start empty.
    for (TNumEdit* edit : {Edt_ContaContabil, Edt_Familia, Edt_Grupo}) edit->clear();

    // activated is emitted only on a choice by the user, so the refills in FormShow, done under a
    // signal blocker, do not reload the warehouses.
    pui::connectGuarded(cbxEmpresa, &QComboBox::activated, this,
                        [this] { cbxEmpresaCloseUp(cbxEmpresa); });
    // Leaving the company box also reloads the warehouse memo, which replaces whatever was typed
    // there.
    pui::onExit(cbxEmpresa, [this] { cbxEmpresaExit(cbxEmpresa); });
    pui::onExit(Edt_ContaContabil, [this] { Edt_ContaContabilExit(Edt_ContaContabil); });
    pui::onExit(Edt_Familia, [this] { Edt_FamiliaExit(Edt_Familia); });
    pui::onExit(Edt_Grupo, [this] { Edt_GrupoExit(Edt_Grupo); });
    // The filter sends key presses on these edits to their KeyDown handlers; see eventFilter.
    for (QWidget* edit : {Edt_ContaContabil, Edt_Familia, Edt_Grupo})
        edit->installEventFilter(this);

    // Pairs each lookup button with its member handler, so one loop can connect all of them
    // through the guard.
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
    // button and handler are captured by value because the lookups array is local and ends with
    // the constructor.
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

// Codes are read as text. The names come from the labels that the last checks set, and each memo
// is split into its lines.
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

// The base's show handling runs first, then the run's defaults fill the dates, companies and
// warehouses.
void TF_RDemonstrativoResultadoExercicio::FormShow(QObject* sender) {
    TF_Print_Form5::FormShow(sender);
    const report::IncomeStatementParameters defaults = run_->defaults();
    Edt_DataInicio->setDate(defaults.dataInicio);
    Edt_DataFim->setDate(defaults.dataFim);
    Edt_DataBase->setDate(defaults.dataBase);
    fillKeyedBox(cbxEmpresa, run_->companies());
    // If the default code is not in the list, the box shows no company and EmpresaKey returns 0.
    // The blocker in setKey means no warehouse reload happens here.
    setKey(cbxEmpresa, defaults.codigoEmpresa);
    setGroupFieldsEnabled(false);
    fillKeyedBox(cbxEmpresaLocal, run_->localCompanies());
    setKey(cbxEmpresaLocal, defaults.codigoEmpresaLocal);
    // The default warehouses go in one code per line, the form memoLines reads back.
    MAlmoxarifado->setPlainText(defaults.almoxarifados.join(u'\n'));
}

// Only the group edit, its lookup, the excluded-group memo and its lookup follow the family;
// Edt_Familia stays enabled.
void TF_RDemonstrativoResultadoExercicio::setGroupFieldsEnabled(bool enabled) {
    Edt_Grupo->setEnabled(enabled);
    Btn_PesquisaGrupo->setEnabled(enabled);
    MDesconsideraGrupo->setEnabled(enabled);
    Btn_PesquisaDesconsiderarGrupo->setEnabled(enabled);
}

void TF_RDemonstrativoResultadoExercicio::LoadCompanyWarehouses() {
    MAlmoxarifado->clear();
    // Replaces the memo with the current company's warehouses; with no company chosen, key 0 is
    // passed.
    MAlmoxarifado->setPlainText(report::loadCompanyWarehouses(EmpresaKey()).join(u'\n'));
}

void TF_RDemonstrativoResultadoExercicio::cbxEmpresaCloseUp(QObject*) {
    LoadCompanyWarehouses();
}

void TF_RDemonstrativoResultadoExercicio::cbxEmpresaExit(QObject*) {
    LoadCompanyWarehouses();
}

// None, and any field not listed, maps to nullptr, so tell then moves no focus.
QWidget* TF_RDemonstrativoResultadoExercicio::fieldWidget(report::ParameterField field) const {
    switch (field) {
        case report::ParameterField::DataInicio:
            return Edt_DataInicio;
        case report::ParameterField::DataFim:
            return Edt_DataFim;
        case report::ParameterField::DataBase:
            return Edt_DataBase;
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

// Does nothing at all, not even showName, when the outcome has no message, so callers set their
// labels themselves afterwards.
void TF_RDemonstrativoResultadoExercicio::tell(const report::CheckOutcome& outcome,
                                               const std::function<void()>& showName) {
    if (!outcome.hasMessage()) return;
    pui::showMessage(outcome.message, iconOf(outcome.severity));
    if (showName) showName();
    if (QWidget* field = fieldWidget(outcome.field)) field->setFocus();
    // Abort comes last so that the label and focus changes land first; nothing after tell in the
    // calling handler runs when the check stops.
    if (outcome.stops) pui::abortSilently();
}

void TF_RDemonstrativoResultadoExercicio::Edt_ContaContabilExit(QObject*) {
    // The account is checked against the company chosen in cbxEmpresa.
    const report::CodeCheck check = report::checkAccount(EmpresaKey(), Edt_ContaContabil->Value());
    tell(check.outcome, [&] { lbNomeEmpenho->setText(*check.name); });
    // Another account: its exclusions no longer apply.
    if (Edt_ContaContabil->Value() != 0 && lbNomeEmpenho->text() != *check.name) {
        // Example: the label shows "A" and the check names "B", so the listed exclusions are
        // dropped; with code 0 they are kept.
        ClearInList(report::kExcludedAccounts);
        MDesconsideraContas->clear();
    }
    // The label is set only here, so the comparison above still sees the previous name.
    lbNomeEmpenho->setText(*check.name);
}

void TF_RDemonstrativoResultadoExercicio::Edt_FamiliaExit(QObject*) {
    const report::CodeCheck check = report::checkFamily(Edt_Familia->Value());
    // Family 0 clears the group and runs the group's exit, so the group's label and exclusions
    // follow, then disables the group controls.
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
    // The group controls are enabled only after a family check with no message.
    setGroupFieldsEnabled(true);
    if (Label11->text() != *check.name) {  // another family: the group must be chosen again
        Edt_Grupo->clear();
        Edt_GrupoExit(Edt_Grupo);
        // Focus moves to the group edit so that the user picks a group of the new family.
        Edt_Grupo->setFocus();
    }
    Label11->setText(*check.name);
}

void TF_RDemonstrativoResultadoExercicio::Edt_GrupoExit(QObject*) {
    // The group is checked within the family now typed.
    const report::CodeCheck check = report::checkGroup(Edt_Familia->Value(), Edt_Grupo->Value());
    if (check.outcome.hasMessage()) {  // a group not found keeps the name shown
        tell(check.outcome, [&] {
            if (check.name) Label8->setText(*check.name);
        });
        return;
    }
    // Another group: its exclusions no longer apply.
    if (Edt_Grupo->Value() != 0 && Label8->text() != *check.name) {
        // Drops the excluded groups kept under this key, together with the memo below.
        ClearInList(report::kExcludedGroups);
        MDesconsideraGrupo->clear();
    }
    Label8->setText(*check.name);
}

// The filter wraps each KeyDown handler in the guard. F3 is then swallowed, so the edit never
// receives it, while other keys go on to the base filter.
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
    // The account lookup opens by F3 only while its button is enabled.
    if (key == Qt::Key_F3 && Btn_PesquisaEmpenho->isEnabled())
        Btn_PesquisaEmpenhoClick(Btn_PesquisaEmpenho);
}

void TF_RDemonstrativoResultadoExercicio::Edt_FamiliaKeyDown(QObject*, int key) {
    if (key == Qt::Key_F3) Btn_PesquisaFamiliaClick(Btn_PesquisaFamilia);
}

void TF_RDemonstrativoResultadoExercicio::Edt_GrupoKeyDown(QObject*, int key) {
    if (key == Qt::Key_F3) Btn_PesquisaGrupoClick(Btn_PesquisaGrupo);
}

// Callers treat a null result as a cancelled lookup. A dialog made here is destroyed on return.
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
    // The account lookup lists only the chosen company's accounts. A picked code runs the exit
    // check, as if the user had left the field.
    Edt_ContaContabil->setFocus();
    const QVariant value =
        runSingleLookup(report::accountLookupSql(qint64(EmpresaKey())), QStringLiteral("Conta"), 1);
    if (value.isNull()) return;
    Edt_ContaContabil->setText(value.toString());
    Edt_ContaContabilExit(Edt_ContaContabil);
}

void TF_RDemonstrativoResultadoExercicio::Btn_PesquisaFamiliaClick(QObject*) {
    // The family lookup is filtered by the group type chosen in RdG_GrupoTipo.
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
    // The dialog is local, so each click opens a fresh one that is gone on return.
    TF_PesquisaMultiplaSelecao5 dialog(this);
    const std::optional<QStringList> chosen =
        dialog.Open(sql, 1, 1, defaultOperator, pgWordSearchMultiplaSelecao, {});
    // No value (a cancel) leaves the memo unchanged.
    if (!chosen) return;
    // Example: memo "3" with {"5","7"} chosen becomes "3\n5\n7".
    for (const QString& value : *chosen) appendLine(memo, value);
}

void TF_RDemonstrativoResultadoExercicio::Btn_PesquisaAlmoxarifadoClick(QObject*) {
    // The warehouse list is limited to the chosen company.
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
    // Print shares the preview path; the sender being B_Imprime selects the printer.
    B_VisualizaClick(sender);
}

void TF_RDemonstrativoResultadoExercicio::B_VisualizaClick(QObject* sender) {
    TF_Print_Form5::B_VisualizaClick(sender);
    report::IncomeStatementParameters used;
    // The report is produced only when makeRun finds the statement ready.
    if (makeRun(used)) produceReport(sender == B_Imprime);
}

void TF_RDemonstrativoResultadoExercicio::B_ExportarClick(QObject*) {
    report::IncomeStatementParameters used;
    if (!makeRun(used)) return;
    // Each month of a longer period for the sheet "Mês a Mês", with the window's base date.
    std::optional<report::PeriodComparison> months;
    // Example: 1 January to 31 March gives three months and so the sheet; a period inside one
    // month gives one, and months stays empty.
    if (report::calendarMonths({used.dataInicio, used.dataFim}).size() > 1) {
        report::PeriodRunResult result = report::runPeriods(*run_, used, {true, false, true});
        // A stopping outcome aborts here, before months is set.
        tell(result.stop);
        months = std::move(result.comparison);
        // The whole-period column is rebuilt from the statement printed_ took in makeRun, so that
        // it matches the exported statement.
        months->whole = report::PeriodColumn::of(months->whole.period, *printed_->statement());
    }
    exportar_relatorio(nullptr, printed_->ppReport.get(), 0, [this, &months](const QString& path) {
        pout::OutputSet outputs;
        report::writeIncomeStatementWorkbook(outputs, path, *printed_->statement(),
                                             months ? &*months : nullptr);
        // The workbook's outputs are committed only once writing has returned.
        outputs.commit();
    });
}

bool TF_RDemonstrativoResultadoExercicio::makeRun(report::IncomeStatementParameters& used) {
    // The family name is read before showParameters overwrites the label, so a changed family can
    // be detected.
    const QString familyShown = Label11->text();
    const report::RunOutcome outcome = run_->run(Parameters(), report::RunAudience::Window);
    const report::IncomeStatementParameters& p = outcome.parameters;
    // Labels and fields follow the run before any message box or abort happens.
    showParameters(p);
    // The group fields follow a family that was checked: none disables them, a family found
    // enables them, and another family wants its group chosen again.
    const auto toldAbout = [&](std::initializer_list<report::ParameterField> fields) {
        return std::any_of(
            outcome.messages.begin(), outcome.messages.end(), [&](const report::CheckOutcome& m) {
                return std::find(fields.begin(), fields.end(), m.field) != fields.end();
            });
    };
    using F = report::ParameterField;
    // A message on a date or the account counts as the family not having been checked, and the
    // group controls are then left as they are.
    const bool familyChecked =
        !toldAbout({F::DataInicio, F::DataFim, F::DataBase, F::ContaContabil});
    // Examples: family 0 disables the group controls; a family with no message enables them and,
    // if its name changed, focuses the group edit.
    if (familyChecked && p.codigoFamilia() == 0) {
        setGroupFieldsEnabled(false);
    } else if (familyChecked && !toldAbout({F::Familia})) {
        setGroupFieldsEnabled(true);
        if (familyShown != p.nomeFamilia) Edt_Grupo->setFocus();
    }
    // Messages are told in order, and a stopping one aborts the rest of this method.
    for (const report::CheckOutcome& message : outcome.messages) tell(message);
    // When the run is not ready, printed_ keeps the statement of the last run that had one.
    if (!outcome.ready()) return false;
    printed_->setStatement(*outcome.statement);
    used = p;
    return true;
}

void TF_RDemonstrativoResultadoExercicio::showParameters(
    const report::IncomeStatementParameters& p) {
    lbNomeEmpenho->setText(p.nomeConta);
    Label11->setText(p.nomeFamilia);
    Label8->setText(p.nomeGrupo);
    // The group edit is cleared only when the run dropped the group; memos are cleared when the
    // run's list is empty, and are never filled from the run.
    if (p.grupo.isEmpty() && !Edt_Grupo->text().isEmpty()) Edt_Grupo->clear();
    const auto follow = [](QPlainTextEdit* memo, const QStringList& lines) {
        if (lines.isEmpty() && !report::memoLines(memo->toPlainText()).isEmpty()) memo->clear();
    };
    follow(MDesconsideraContas, p.desconsideraContas);
    follow(MDesconsideraGrupo, p.desconsideraGrupos);
}

void TF_RDemonstrativoResultadoExercicio::produceReport(bool toPrinter) {
    if (toPrinter) {
        printed_->print();
        return;
    }
    // Anything other than the printer shows the report on screen.
    printed_->ppReport->setDeviceType(rpt::DeviceType::Screen);
    // The preview lives for this showing only, also when showing fails.
    const std::unique_ptr<TF_Preview> preview = std::make_unique<TF_Preview>(this);
    // F_Preview names this preview while Execute runs.
    F_Preview = preview.get();
    preview->Execute(*printed_->ppReport);
}

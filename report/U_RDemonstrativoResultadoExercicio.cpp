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
#include "report/ParameterLookupSql.h"

namespace {

const QString kCompanySql = QStringLiteral(
    "select e.codigo_empresa, "
    "'('||to_char(e.codigo_empresa,'00')||') '||e.razao_social razao_social, "
    "e.razao_social descricao "
    "from norva_fis.empresa e "
    "where norva.permissao_empresa(e.codigo_empresa) = 1");

const QString kWarehouseSql = QStringLiteral(
    "select a.codigo_almoxarifado, a.nome from norva_mat.almoxarifado a "
    "where norva.permissao_empresa(a.codigo_empresa) = 1 and a.ativo = 1 "
    "and a.codigo_empresa = decode(nvl(:codigo_empresa,0),0,a.codigo_empresa,:codigo_empresa) "
    "order by a.codigo_almoxarifado");

const QString kAccountSql = QStringLiteral(
    "select c.conta, c.classificacao, c.descricao, c.ativa, "
    "norva_fis.pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) possui_filhos "
    "from norva_fis.conta_contabil c "
    " where ((c.codigo_empresa = :codigo_empresa)or c.codigo_empresa in "
    "(select codigo_empresa from norva_fis.filial where codigo_empresa_filial = :codigo_empresa)) "
    "and c.conta = :conta");

const QString kFamilySql = QStringLiteral(
    "select f.codigo_familia, f.nome from norva_mat.familia f "
    "where f.codigo_familia = :codigo_familia");

const QString kGroupSql = QStringLiteral(
    "select g.codigo_grupo, g.nome, g.codigo_familia, g.ativo from norva_mat.grupo g "
    "where g.codigo_familia = decode(nvl(:codigo_familia,0),0,g.codigo_familia,:codigo_familia) "
    "and g.codigo_grupo = :codigo_grupo");

const QString kAllFeminine = QStringLiteral("<Todas>");
const QString kAllMasculine = QStringLiteral("<Todos>");
const QString kColumnTitles = QStringLiteral("ppGroupHeaderBand2");

// The box lists the query's rows in their order, so a row of the box is the row of the query.
void fillKeyedBox(QComboBox* box, pdb::Query& query) {
    const QSignalBlocker quiet(box);  // the rows are being read: the cursor must not follow yet
    box->clear();
    for (query.first(); !query.eof(); query.next())
        box->addItem(query.fieldByName(QStringLiteral("razao_social")).asString(),
                     QVariant(query.fieldByName(QStringLiteral("codigo_empresa")).asInteger()));
    query.first();  // where opening leaves it, until a key is selected
}

// Selecting a key in a lookup box makes its row the query's current row.
void followBox(QComboBox* box, pdb::Query& query) {
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [&query](int row) {
        if (query.active() && row >= 0 && row < query.recordCount()) query.moveTo(row);
    });
}

void setKey(QComboBox* box, pdb::Query& query, const QVariant& key) {
    const int row = box->findData(QVariant(key.toLongLong()));
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(row);
    if (row >= 0) query.moveTo(row);
}

// The list text of the query's current row; empty when there is none.
QString currentListText(const pdb::Query& query) {
    if (!query.active() || query.isEmpty()) return {};
    return query.fieldByName(QStringLiteral("razao_social")).asString();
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

QString checkedCaption(const QGroupBox* group) {
    const QRadioButton* item = checkedItem(group);
    return item ? item->text() : QString();
}

// Adds value as a line of its own at the end of memo, also when the text ends without a break.
void appendLine(QPlainTextEdit* memo, const QString& value) {
    QString text = memo->toPlainText();
    if (!text.isEmpty() && !text.endsWith(u'\n')) text += u'\n';
    memo->setPlainText(text + value);
}

}  // namespace

TF_RDemonstrativoResultadoExercicio::TF_RDemonstrativoResultadoExercicio(QWidget* parent)
    : TF_Print_Form5(parent),
      ppBDEPipeline(Data.Qr_Relatorio),
      ppBDEPipeline_Recebimentos(Data.Qr_Recebimentos),
      ppBDEPipeline_Pagamento(Data.Qr_Pagamento),
      ppBDEPipeline_DespesaContabil(Data.Qr_DespesaContabil),
      ppBDEPipeline_LucroBrutoAtualizado(Data.Qr_LucroBrutoAtualizado),
      ppBDEPipeline_LucroLiquido(Data.Qr_LucroLiquido),
      ppReport(rpt::Report::fromFile(QStringLiteral(":/forms/ppReport.json"))) {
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

    Q_EmpresaLocal.setSql(QStringLiteral("select 0 codigo_empresa, ' <Todas>' razao_social, "
                                         "' <Todas>' descricao from norva.dual union all ") +
                          kCompanySql + QStringLiteral(" order by codigo_empresa"));
    Q_Empresa.setSql(kCompanySql + QStringLiteral(" order by e.codigo_empresa"));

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

    ppReport->setDataSource(QStringLiteral("ppBDEPipeline"), &ppBDEPipeline);
    ppReport->setDataSource(QStringLiteral("ppBDEPipeline_Recebimentos"),
                            &ppBDEPipeline_Recebimentos);
    ppReport->setDataSource(QStringLiteral("ppBDEPipeline_Pagamento"), &ppBDEPipeline_Pagamento);
    ppReport->setDataSource(QStringLiteral("ppBDEPipeline_DespesaContabil"),
                            &ppBDEPipeline_DespesaContabil);
    ppReport->setDataSource(QStringLiteral("ppBDEPipeline_LucroBrutoAtualizado"),
                            &ppBDEPipeline_LucroBrutoAtualizado);
    ppReport->setDataSource(QStringLiteral("ppBDEPipeline_LucroLiquido"),
                            &ppBDEPipeline_LucroLiquido);
    ppReport->setHandlers({
        {QStringLiteral("ppReportBeforePrint"), [this](rpt::Report& r) { ppReportBeforePrint(r); }},
        {QStringLiteral("ppDetailBand2AfterPrint"),
         [this](rpt::Report& r) { ppDetailBand2AfterPrint(r); }},
        {QStringLiteral("ppRegion2Print"), [this](rpt::Report& r) { ppRegion2Print(r); }},
    });

    followBox(cbxEmpresa, Q_Empresa);
    followBox(cbxEmpresaLocal, Q_EmpresaLocal);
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
    const QDate today = QDate::currentDate();
    Edt_DataInicio->setDate(today);
    Edt_DataFim->setDate(today);
    Edt_DataBase->setDate(today);
    Q_Empresa.close();
    Q_Empresa.open();
    fillKeyedBox(cbxEmpresa, Q_Empresa);
    setKey(cbxEmpresa, Q_Empresa, CurrentCompanyCode());
    setGroupFieldsEnabled(false);
    Q_EmpresaLocal.close();
    Q_EmpresaLocal.open();
    fillKeyedBox(cbxEmpresaLocal, Q_EmpresaLocal);
    setKey(cbxEmpresaLocal, Q_EmpresaLocal, 0);
    LoadCompanyWarehouses();
}

void TF_RDemonstrativoResultadoExercicio::setGroupFieldsEnabled(bool enabled) {
    Edt_Grupo->setEnabled(enabled);
    Btn_PesquisaGrupo->setEnabled(enabled);
    MDesconsideraGrupo->setEnabled(enabled);
    Btn_PesquisaDesconsiderarGrupo->setEnabled(enabled);
}

void TF_RDemonstrativoResultadoExercicio::LoadCompanyWarehouses() {
    ClearInList(report::kWarehouses);
    MAlmoxarifado->clear();
    pdb::Query q;
    q.setSql(kWarehouseSql);
    q.paramByName(QStringLiteral("codigo_empresa")).setFloat(EmpresaKey());
    q.open();
    QStringList codes;
    for (q.first(); !q.eof(); q.next()) {
        const pdb::Field code = q.fieldByName(QStringLiteral("codigo_almoxarifado"));
        codes << code.asString();
        AddInListValue(report::kWarehouses, QVariant(int(code.asInteger())));
    }
    MAlmoxarifado->setPlainText(codes.join(u'\n'));
}

void TF_RDemonstrativoResultadoExercicio::cbxEmpresaCloseUp(QObject*) {
    LoadCompanyWarehouses();
}

void TF_RDemonstrativoResultadoExercicio::cbxEmpresaExit(QObject*) {
    LoadCompanyWarehouses();
}

void TF_RDemonstrativoResultadoExercicio::Edt_ContaContabilExit(QObject*) {
    if (Edt_ContaContabil->Value() == 0) {
        lbNomeEmpenho->setText(kAllFeminine);
        return;
    }
    pdb::Query q;
    q.setSql(kAccountSql);
    q.paramByName(QStringLiteral("codigo_empresa")).setFloat(EmpresaKey());
    q.paramByName(QStringLiteral("conta")).setFloat(Edt_ContaContabil->Value());
    q.open();
    const auto refuse = [this](const char* message) {
        pui::showMessage(QString::fromUtf8(message), pui::MessageIcon::Warning);
        lbNomeEmpenho->clear();
        Edt_ContaContabil->setFocus();
        pui::abortSilently();
    };
    if (q.isEmpty()) refuse("Conta Contábil inexistente!");
    if (q.fieldByName(QStringLiteral("ativa")).asInteger() == 0) refuse("Conta Contábil Inativa!");
    if (q.fieldByName(QStringLiteral("possui_filhos")).asInteger() == 1)
        refuse("Conta Contábil não é do tipo analítica!");
    const QString name = q.fieldByName(QStringLiteral("descricao")).asString();
    if (lbNomeEmpenho->text() != name) {  // another account: its exclusions no longer apply
        ClearInList(report::kExcludedAccounts);
        MDesconsideraContas->clear();
    }
    lbNomeEmpenho->setText(name);
}

void TF_RDemonstrativoResultadoExercicio::Edt_FamiliaExit(QObject*) {
    if (Edt_Familia->Value() == 0) {
        Label11->setText(kAllFeminine);
        Edt_Grupo->clear();
        Edt_GrupoExit(Edt_Grupo);
        MDesconsideraGrupo->clear();
        setGroupFieldsEnabled(false);
        return;
    }
    pdb::Query q;
    q.setSql(kFamilySql);
    q.paramByName(QStringLiteral("codigo_familia")).setFloat(Edt_Familia->Value());
    q.open();
    if (q.isEmpty()) {
        pui::showMessage(QString::fromUtf8("Família inválida ou não cadastrada!"),
                         pui::MessageIcon::Warning);
        Label11->clear();
        Edt_Familia->setFocus();
        return;
    }
    setGroupFieldsEnabled(true);
    const QString name = q.fieldByName(QStringLiteral("nome")).asString();
    if (Label11->text() != name) {  // another family: the group must be chosen again
        Edt_Grupo->clear();
        Edt_GrupoExit(Edt_Grupo);
        Edt_Grupo->setFocus();
    }
    Label11->setText(name);
}

void TF_RDemonstrativoResultadoExercicio::Edt_GrupoExit(QObject*) {
    if (Edt_Grupo->Value() == 0) {
        Label8->setText(kAllMasculine);
        return;
    }
    pdb::Query q;
    q.setSql(kGroupSql);
    q.paramByName(QStringLiteral("codigo_familia")).setFloat(Edt_Familia->Value());
    q.paramByName(QStringLiteral("codigo_grupo")).setFloat(Edt_Grupo->Value());
    q.open();
    if (q.isEmpty()) {
        pui::showMessage(QString::fromUtf8("Grupo inválido ou não cadastrado!"),
                         pui::MessageIcon::Warning);
        Edt_Grupo->setFocus();
        return;
    }
    if (q.fieldByName(QStringLiteral("ativo")).asInteger() != 1) {
        pui::showMessage(QString::fromUtf8("Atenção! Grupo Informado não está ativo!"),
                         pui::MessageIcon::Error);
        Label8->clear();
        Edt_Grupo->setFocus();
        pui::abortSilently();
    }
    const QString name = q.fieldByName(QStringLiteral("nome")).asString();
    if (Label8->text() != name) {  // another group: its exclusions no longer apply
        ClearInList(report::kExcludedGroups);
        MDesconsideraGrupo->clear();
    }
    Label8->setText(name);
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
    copyMemoToInList(memo, key, key == report::kWarehouses);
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

QString TF_RDemonstrativoResultadoExercicio::copyMemoToInList(QPlainTextEdit* memo, int key,
                                                              bool trimLines) {
    ClearInList(key);
    QStringList listed;
    for (const QString& line : memo->toPlainText().split(u'\n')) {
        if ((trimLines ? line.trimmed() : line).isEmpty()) continue;
        AddInListValue(key, QVariant(pui::textToInteger(line)));
        listed << line;
    }
    return listed.join(u',');
}

void TF_RDemonstrativoResultadoExercicio::B_ImprimeClick(QObject* sender) {
    B_VisualizaClick(sender);
}

void TF_RDemonstrativoResultadoExercicio::B_VisualizaClick(QObject* sender) {
    TF_Print_Form5::B_VisualizaClick(sender);
    if (!ValidatePeriod(Edt_DataInicio, Edt_DataFim, Edt_DataInicio->DayCount(),
                        Edt_DataFim->DayCount()))
        pui::abortSilently();
    // Whichever field had the focus, all three codes are checked, in this order.
    Edt_ContaContabilExit(Edt_ContaContabil);
    Edt_FamiliaExit(Edt_Familia);
    Edt_GrupoExit(Edt_Grupo);

    Almoxarifado.clear();
    DesconsideraContas.clear();
    DesconsideraGrupo.clear();
    CategoriaCompra.clear();
    Almoxarifado = copyMemoToInList(MAlmoxarifado, report::kWarehouses);
    if (Almoxarifado.trimmed().isEmpty()) {
        pui::showMessage(QString::fromUtf8("Atenção! O Almoxarifado deve ser informado!."),
                         pui::MessageIcon::Warning);
        MAlmoxarifado->setFocus();
        pui::abortSilently();
    }
    DesconsideraContas = copyMemoToInList(MDesconsideraContas, report::kExcludedAccounts);
    DesconsideraGrupo = copyMemoToInList(MDesconsideraGrupo, report::kExcludedGroups);
    CategoriaCompra = copyMemoToInList(MCategoriaCompra, report::kPurchaseCategories);

    Data.choices.dataBase = Edt_DataBase->Date().startOfDay();
    Data.choices.codigoEmpresaLocal = EmpresaLocalKey();
    Data.choices.codigoEmpenho = Edt_ContaContabil->Value();
    Data.choices.tipoData = RelativoValue();
    report::MovementParams params;
    params.codigoEmpresa = EmpresaKey();
    params.dataInicial = Edt_DataInicio->Date().startOfDay();
    params.dataFinal = Edt_DataFim->Date().startOfDay();
    params.codigoFamilia = Edt_Familia->Value();
    params.codigoGrupo = Edt_Grupo->Value();
    params.tipo = GrupoTipoValue();
    Data.openRelatorio(params);
    if (Data.Qr_Relatorio.isEmpty()) {
        pui::showMessage(QString::fromUtf8("Atenção! Não há dados para a Impressão do Relatório "
                                           "para os parâmetros informados!."),
                         pui::MessageIcon::Information);
        pui::abortSilently();
    }
    // A print-time event of the previous run may have hidden the column titles.
    ppReport->setVisible(kColumnTitles, true);
    ppReport->setVisible(QStringLiteral("ppRegion1"), Data.ppRegion1Visible);
    const bool toPrinter = sender == B_Imprime;
    if (reportDestination)
        reportDestination(*ppReport, toPrinter);
    else
        showOrPrintReport(toPrinter);
}

void TF_RDemonstrativoResultadoExercicio::showOrPrintReport(bool toPrinter) {
    if (toPrinter) {
        ppReport->setAllowPrintToFile(true);
        ppReport->setDeviceType(QStringLiteral("Printer"));
        ppReport->print();
        return;
    }
    ppReport->setDeviceType(QStringLiteral("Screen"));
    // The preview lives for this showing only, also when showing fails.
    const std::unique_ptr<TF_Preview> preview = std::make_unique<TF_Preview>(this);
    F_Preview = preview.get();
    preview->Execute(*ppReport);
}

void TF_RDemonstrativoResultadoExercicio::ppReportBeforePrint(rpt::Report& r) {
    // The logo is read once per window: the tag remembers the attempt, even a failed one.
    rpt::Component& image = r.component(QStringLiteral("ppImage1"));
    if (image.visible && image.tag == 0) {
        image.tag = 1;
        try {
            if (const std::unique_ptr<QImage> logo = LoadCompanyLogo())
                r.setPicture(QStringLiteral("ppImage1"), *logo);
        } catch (...) {
            // A report without its logo is still the report.
        }
    }

    const QString dash = QStringLiteral(" - ");
    r.setCaption(QStringLiteral("ppEmpresaLocal"), currentListText(Q_EmpresaLocal));
    r.setCaption(QStringLiteral("ppEmpresa"), currentListText(Q_Empresa));
    r.setCaption(QStringLiteral("ppPeriodo"),
                 Edt_DataInicio->text() + QStringLiteral(" a ") + Edt_DataFim->text());
    r.setCaption(QStringLiteral("ppDataBase"), Edt_DataBase->text());
    r.setCaption(QStringLiteral("ppRelativo"), checkedCaption(cxRadioGroup1));
    r.setCaption(QStringLiteral("ppContaContabil"),
                 Edt_ContaContabil->text() + dash + lbNomeEmpenho->text());
    r.setCaption(QStringLiteral("ppAlmoxarifado"), Almoxarifado);
    r.setCaption(QStringLiteral("ppFamilia"), Edt_Familia->text() + dash + Label11->text());
    // Only the group line shows an empty code as 0.
    const QString grupo = Edt_Grupo->text().isEmpty() ? QStringLiteral("0") : Edt_Grupo->text();
    r.setCaption(QStringLiteral("ppGrupo"), grupo + dash + Label8->text());
    r.setCaption(QStringLiteral("ppDesconsiderarContas"), DesconsideraContas);
    r.setCaption(QStringLiteral("ppDesconsiderarGrupos"), DesconsideraGrupo);
    r.setCaption(QStringLiteral("ppCategoriaCompra"), CategoriaCompra);
    r.setCaption(QStringLiteral("ppTipoGrupo"), checkedCaption(RdG_GrupoTipo));
    r.setCaption(QStringLiteral("ppNomeUsuario"), CurrentDbUser());
}

// A page that starts inside the expense list carries no column titles of the movement table.
void TF_RDemonstrativoResultadoExercicio::ppDetailBand2AfterPrint(rpt::Report& r) {
    r.setVisible(kColumnTitles, false);
}

void TF_RDemonstrativoResultadoExercicio::ppRegion2Print(rpt::Report& r) {
    r.setVisible(kColumnTitles, true);
}

#include "tests/window/WindowFixture.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "tests/ui/ShowActive.h"

namespace windowtest {

void WindowTest::SetUp() {
    FiguresTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (int company : {1, 2})
        insert("norva.usuario_empresa",
               {{"usuario", QStringLiteral("*")}, {"codigo_empresa", company}});
    pdb::Query session;
    session.setSql(QStringLiteral("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;"));
    session.paramByName(QStringLiteral("empresa")).setInteger(1);
    session.execSQL();
    const struct {
        int code, conta, ativa;
        QVariant parent;
        const char* name;
    } accounts[] = {{1, kSynthetic, 1, QVariant(), "Despesas"},
                    {2, kRent, 1, 1, "Aluguel"},
                    {3, kPower, 1, 1, "Energia"},
                    {4, kInactive, 0, 1, "Antiga"}};
    for (const auto& a : accounts)
        insert("norva_fis.conta_contabil", {{"codigo_conta_contabil", a.code},
                                            {"codigo_empresa", 1},
                                            {"conta", a.conta},
                                            {"classificacao", QStringLiteral("1.%1").arg(a.code)},
                                            {"descricao", QString::fromUtf8(a.name)},
                                            {"ativa", a.ativa},
                                            {"codigo_conta_pai", a.parent}});
    insert("norva_mat.grupo", {{"codigo_familia", 1},
                               {"codigo_grupo", int(kInactiveGroup)},
                               {"nome", QStringLiteral("Parado")},
                               {"ativo", 0}});

    window_ = std::make_unique<TF_RDemonstrativoResultadoExercicio>();
    window_->reportDestination = [this](rpt::Report&, bool toPrinter) { produced << toPrinter; };
    showActive(window_.get());
}

void WindowTest::TearDown() {
    window_.reset();
    FiguresTest::TearDown();
}

QList<int> WindowTest::inList(int key) {
    QList<int> codes;
    const pdb::ResultSet r = c().execute(
        QStringLiteral("select numero from norva.clausula_in where chave = %1 order by numero")
            .arg(key));
    for (const auto& row : r.rows) codes << row[0].toInt();
    return codes;
}

void WindowTest::typeAndLeave(QWidget* edit, const QString& text) {
    edit->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(edit)) line->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(window_->windowHandle(), Qt::Key_Tab);
    reactivate();
}

void WindowTest::click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    reactivate();
}

void WindowTest::reactivate() {
    window_->activateWindow();
    (void)QTest::qWaitForWindowActive(window_.get());
}

void WindowTest::someMovement() {
    stock(1, 301, figurestest::december(20), 5, 5, 10);
}

}  // namespace windowtest

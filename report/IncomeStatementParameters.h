#pragma once
// The choices of one income statement, as the parameter window holds them: the companies, the
// period, the date the expense summary refers to, the base date, the codes and the code lists.
// A plain value: the window reads its fields into one, a batch run builds one from its options,
// and the run (report/IncomeStatementRun.h) works on it alone.

#include <QDate>
#include <QString>
#include <QStringList>

namespace report {

struct IncomeStatementParameters {
    double codigoEmpresa = 0;                // "Empresa"; 0: every company
    double codigoEmpresaLocal = 0;           // "Empresa Local"; 0: every local company
    QDate dataInicio, dataFim;               // "Período"; a null date is a date not entered
    QString relativo = QStringLiteral("V");  // "Período Relativo a": 'B', 'E', 'V' or 'C'
    QDate dataBase;                          // "Data Base"

    // The code fields as typed (the report header prints them so); empty reads as 0.
    QString contaContabil, familia, grupo;
    // The names the code checks found for them, as the window shows them beside the fields.
    QString nomeConta = QStringLiteral("<Todas>");
    QString nomeFamilia = QStringLiteral("<Todas>");
    QString nomeGrupo = QStringLiteral("<Todos>");

    QString tipo = QStringLiteral("P");  // "Listar Somente Grupos do Tipo": 'P', 'M' or 'T'

    // The code lists, one code per line as typed; empty lines do not count.
    QStringList almoxarifados, categorias, desconsideraContas, desconsideraGrupos;

    double conta() const { return codeValue(contaContabil); }
    double codigoFamilia() const { return codeValue(familia); }
    double codigoGrupo() const { return codeValue(grupo); }

    // The number a code field's text stands for: its digits, negated by a leading "-"; 0 when
    // it has none.
    static double codeValue(const QString& text);
};

// The lines of a memo's text.
QStringList memoLines(const QString& text);

// The captions of the window's choices, as the report header prints them.
QString relativoCaption(const QString& letter);
QString tipoCaption(const QString& letter);

}  // namespace report

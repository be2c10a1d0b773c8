#pragma once
// Fills the report header from codes the way the income statement window fills its fields: the
// company list texts, and the account, family and group names read by its exit checks.

#include <QDate>
#include <QString>

#include "report/IncomeStatementReport.h"

namespace report {

// The choices of a run, as codes and letters (0: not entered / all).
struct HeaderChoices {
    double empresaLocal = 0;
    double empresa = 0;
    QDate inicio, fim, dataBase;
    QString relativo = QStringLiteral("V");  // B, E, V or C
    double contaContabil = 0;
    QString almoxarifado, categoriaCompra, desconsideraContas, desconsideraGrupo;  // comma lists
    QString tipo = QStringLiteral("P");                                            // P, M or T
    double familia = 0;
    double grupo = 0;
};

// Looks the names up on "Data_Base". An account that the window would refuse raises
// std::runtime_error with the window's message; an unknown family or group prints as the
// window shows it after its warning (empty family name, group name unchanged).
ReportHeader lookUpHeader(const HeaderChoices& choices);

}  // namespace report

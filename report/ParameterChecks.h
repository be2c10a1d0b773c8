#pragma once
// The checks of the income statement's parameters, without widgets: each returns what the user
// is to be told (a message with its icon, the field it concerns and whether the run stops), and
// the window turns that into its message box, focus and silent abort. The warehouse list of a
// company is read here too, as the window loads it.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/ui/MessageBox.h"

namespace report {

// The field a check's message concerns; the window gives it the focus.
enum class ParameterField {
    None,
    DataInicio,
    DataFim,
    ContaContabil,
    Familia,
    Grupo,
    Almoxarifado
};

// Nothing to tell (no message), or a message for the user.
struct CheckOutcome {
    QString message;
    pui::MessageIcon icon = pui::MessageIcon::Warning;
    ParameterField field = ParameterField::None;
    bool stops = false;  // the run ends after the message

    bool hasMessage() const { return !message.isEmpty(); }
};

// A code check: what to tell, and the name to show beside the field. No name: the field keeps
// the name it shows.
struct CodeCheck {
    CheckOutcome outcome;
    std::optional<QString> name;
};

// The period: both dates entered, the end not before the start.
CheckOutcome checkPeriod(const QDate& start, const QDate& end);

// The account, of the company or of a company that has it as a branch: it exists, is active
// and analytic. Account 0: "<Todas>", no query.
CodeCheck checkAccount(double empresa, double conta);
// The family exists; a missing one only warns. Family 0: "<Todas>", no query.
CodeCheck checkFamily(double familia);
// The group exists (in the family, unless it is 0) and is active; a missing one only warns and
// keeps the name shown. Group 0: "<Todos>", no query.
CodeCheck checkGroup(double familia, double grupo);

// "Atenção! O Almoxarifado deve ser informado!."
CheckOutcome noWarehouse();
// "Atenção! Não há dados para a Impressão do Relatório para os parâmetros informados!."
CheckOutcome noData();

struct Warehouse {
    int code = 0;
    QString name;
};
// The active warehouses of company (0: of every company) that the user may see, ascending.
QList<Warehouse> companyWarehouses(double company);
// Replaces IN-list key 1 with the company's warehouses and returns their codes as memo lines.
QStringList loadCompanyWarehouses(double company);

// The codes of a list as written to the IN-list table, and their lines as typed, joined by ","
// (the report header prints them so).
struct ListedCodes {
    QList<int> codes;
    QString text;
};
// Rewrites an IN-list key from the lines that are not empty (trimLines: not blank), each
// converted to an integer, and returns them. A line that is not an integer is the conversion
// error.
ListedCodes copyLinesToInList(const QStringList& lines, int key, bool trimLines = false);

// The statements above, for tests that run them on an ERP database: the company lists (key
// codigo_empresa, text razao_social; withAll: after a row 0 " <Todas>"), the warehouses of
// :codigo_empresa, and the checks of :conta of :codigo_empresa, :codigo_familia and
// :codigo_grupo of :codigo_familia.
QString companyListSql(bool withAll);
QString warehouseSql();
QString accountCheckSql();
QString familyCheckSql();
QString groupCheckSql();

}  // namespace report

#pragma once
// The statements of the income statement window's lookups. Codes and the group type are written
// into the text as literals: the codes as numbers formatted here, the type as one of 'P', 'M',
// 'T' (anything else is refused), never text the user typed. The code lists leave out every code
// already under their IN-list key.

#include <QString>

namespace report {

// Active analytic accounts of the company or of a company that has it as a branch:
// "Conta", "Classificação", "Descrição".
QString accountLookupSql(qint64 company);
// Families with a material of the group type, plus (0, "<Todas>"): "Código", "Descrição".
QString familyLookupSql(const QString& type);
// Active groups passing the group-type test, of family unless it is 0, plus (0, "<Todos>").
QString groupLookupSql(const QString& type, qint64 family);

// Active warehouses of companies the user may see, of company unless it is 0, not under key 1.
QString warehouseListSql(qint64 company);
// Active purchase categories not under key 4.
QString purchaseCategoryListSql();
// Active analytic accounts of the company other than account, not under key 2.
QString excludedAccountListSql(qint64 company, qint64 account);
// Active groups other than group, of family unless it is 0, not under key 3.
QString excludedGroupListSql(qint64 family, qint64 group);

}  // namespace report

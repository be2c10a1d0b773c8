#pragma once
// A fresh ERP database per test, on one engine, adopted as "Data_Base", with the income
// statement's data sets over it and helpers that write the few rows a case needs. The period
// is January 2024; the world starts with companies 1 and 2, families 1 and 2, a few groups,
// materials, warehouses and the codes the financial statements compare with.

#include <QDateTime>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <set>
#include <utility>

#include "platform/db/Database.h"
#include "report/IncomeStatementData.h"
#include "tests/support/ErpTest.h"

namespace figurestest {

using testsupport::Columns;

inline QDateTime day(int d, int month = 1, int hour = 0, int minute = 0, int second = 0) {
    return QDateTime(QDate(2024, month, d), QTime(hour, minute, second));
}

inline QDateTime december(int d) {
    return QDateTime(QDate(2023, 12, d), QTime(0, 0));
}

// Groups of the world: code, family, name and the types of their materials.
enum Group : int {
    kMixed = 10,      // family 1: material 101 'P' and 102 'M'
    kMaterials = 20,  // family 1: material 201 'M'
    kProducts = 30,   // family 1: material 301 'P'
    kOther = 40,      // family 2: material 401 'P'
};

class FiguresTest : public testsupport::ErpTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Ledger row of a material in a warehouse: the balances after a movement at that moment.
    // The first row of a pair also makes its ESTOQUE record.
    void stock(int warehouse, int material, const QDateTime& when, double quantity, double weight,
               double averageCost);
    // A finished entry invoice with one item.
    void purchase(int material, double quantity, double value, const QDateTime& when,
                  int category = 1, int company = 1, const char* situacao = "F");
    // A billing row; kind 'V', 'R', 'D' or 'B'.
    void sale(int material, const char* kind, double quantity, double weight, QVariant value,
              const QDateTime& when, QVariant situacao = QStringLiteral("N"), int company = 1,
              QVariant categoria = QVariant(), double returnedQuantity = 0,
              double returnedWeight = 0);

    // Lets every user of the database work with company 1, which a run of dre asks for.
    void allowEveryUserCompanyOne();

    // Writes key 1 (warehouses 1 and 2 unless given) and opens the movement query.
    void openMovement(report::MovementParams p = {}, QList<int> warehouses = {1, 2});
    report::MovementParams january(double company = 1) const;

    // The movement query's column of the group's row; fails the test when the row is missing.
    QVariant figure(int group, const char* column);
    bool hasGroup(int group);
    QList<int> groups();

    std::unique_ptr<pdb::Database> database_;
    std::unique_ptr<report::IncomeStatementData> data_;
    int nextKey_ = 1;
    std::set<std::pair<int, int>> stocked_;
};

}  // namespace figurestest

#pragma once
// The parts of the demo data generator and what they share. Internal to erp/.
//
// The books are simulated day by day: sales invoices take goods out of the warehouses, a reorder
// rule buys them back, and every document writes its own stock movement, so the stock ledger is
// the consequence of the documents. Receivables come from the sales, payables from the purchases
// and from each month's expenses.

#include <QDateTime>
#include <QString>
#include <cmath>
#include <map>
#include <vector>

#include "erp/BulkInsert.h"
#include "erp/Prng.h"

namespace erp::demo {

using pdb::ParamValue;
inline ParamValue I(qint64 v) {
    return ParamValue::fromInteger(v);
}
inline ParamValue F(double v) {
    return ParamValue::fromFloat(v);
}
inline ParamValue T(const QString& v) {
    return ParamValue::fromText(v);
}
inline ParamValue D(const QDateTime& v) {
    return ParamValue::fromDateTime(v);
}
inline ParamValue N() {
    return ParamValue::null();
}
inline double cents(double v) {
    return std::round(v * 100) / 100;
}
// A wall-clock moment: a day and the second of that day. Kept free of any time zone, since the
// database stores wall-clock times.
inline QDateTime at(const QDate& day, int second) {
    return QDateTime(day, QTime::fromMSecsSinceStartOfDay(second * 1000), Qt::UTC);
}
constexpr int kLastSecond = 86399;  // 23:59:59
// A calendar day as the ERP keeps it: the day at 00:00, whatever moment it was taken from.
inline QDateTime dayOf(const QDateTime& moment) {
    return at(moment.date(), 0);
}
// A weight in kilograms as the books hold it, to the gram.
inline double grams(double kilograms) {
    return std::round(kilograms * 1000) / 1000;
}

struct Warehouse {
    int code;
    int company;
    bool active;
};

// An article of the catalogue: what a material of its group is.
struct Article {
    const char* name;
    const char* unit;  // the stock unit
    double weight;     // kilograms per stock unit
    double cost;       // per stock unit at the start of the history
    char type = 0;     // in a mixed group: 'P' product or 'M' material
};

// A group of the catalogue with its articles.
struct GroupCatalogue {
    int family;
    int code;
    const char* name;
    bool active;
    char kind;      // 'P' products, 'M' materials, 'S' services, 'X' mixed
    double margin;  // of the sale price over the cost
    int perScale;   // materials per unit of scale
    std::vector<Article> articles;
};
const std::vector<GroupCatalogue>& catalogue();

struct Material {
    int code;
    int family;
    int group;
    QChar type;  // 'P' product; 'M' material; 'S' service
    QString unit;
    double weight;      // kilograms per stock unit (the material's master data)
    QString buyUnit;    // unit of the purchase invoices
    double buyFactor;   // stock units per buy unit
    double cost;        // unit cost at the start of the history
    double margin;      // its group's
    bool stocked;       // a product kept in stock; materials of direct application and services
                        // are bought for use and have none
    bool discontinued;  // no longer bought from mid-2023
    double lot;         // mean quantity of a sale line, in stock units
    double popularity;  // relative share of the sales
    int supplier;
    std::vector<QString> products;
};

struct DemoState {
    DemoState(pdb::Connection& conn, int scaleFactor, quint64 seed)
        : c(conn), scale(scaleFactor), rng(seed) {}
    pdb::Connection& c;
    int scale;
    Prng rng;
    std::vector<Warehouse> warehouses;
    std::vector<Material> materials;
    std::vector<int> expenseAccounts;
    int supplierCount = 0;

    QDate firstDay() const;
    QDate lastDay() const;
    double uniform(double lo, double hi) { return lo + rng.unit() * (hi - lo); }
};

// One stock record (a material in a warehouse) as the simulation moves it.
struct StockPair {
    int warehouse;
    int company;
    int material;  // index into DemoState::materials
    double balance = 0;
    double rate = 0;  // expected sales, stock units per day before seasonality and growth
    bool sellable = false;
    bool ordered = false;  // a purchase is on its way
    int month = -1;        // of its latest movement, as year * 12 + month - 1
};

// The stock ledger: writes each movement with the balances after it and the company's moving
// average cost, which entries with a cost move and every other movement leaves as it is; and
// the monthly closing of both (erp/StockClosing.h), as the movements of each month end.
class StockLedger {
public:
    static constexpr int kLast = -1;  // no next movement: see close()
    StockLedger(DemoState& s);
    StockLedger(const StockLedger&) = delete;
    StockLedger& operator=(const StockLedger&) = delete;

    // The pair of a material in a warehouse, made on first use.
    int pair(const Warehouse& w, int material);
    // The pair of a material in a warehouse, or -1 when it has none.
    int find(int warehouse, int material) const;
    // A movement of quantity (signed, stock units). kind: 'I' opening inventory, 'E' purchase,
    // 'S' sale, 'D' customer return, 'B' bonus shipment, 'T' transfer, 'A' count adjustment.
    // entryCost: the unit cost of an entry that moves the average (opening inventory and
    // purchases); NaN for the others, which move at the average.
    void move(const QDateTime& when, int pairIndex, char kind, double quantity,
              double entryCost = NAN);
    double averageCost(int company, int material) const;
    // Writes the stock records with their final balances.
    void finish();

    std::vector<StockPair> pairs;

private:
    DemoState& s_;
    std::map<std::pair<int, int>, int> index_;  // (warehouse, material) -> pair
    struct CompanyStock {
        double quantity = 0, average = 0;
        int month = -1;
    };
    CompanyStock& companyStock(int company, int material);
    // The closing rows of a pair (or of a company's material) from the month of its latest
    // movement up to the month before `next`, the month of its next movement; kLast: that
    // month's row alone, as its last.
    void close(const StockPair& p, int next);
    void close(int company, int material, const CompanyStock& c, int next);

    std::vector<CompanyStock> company_;
    BulkInsert ledger_, closing_, costClosing_;
    qint64 seq_ = 0;
};

// Receivable and payable titles with their settlements, written as the documents happen.
class Finance {
public:
    explicit Finance(DemoState& s);
    Finance(const Finance&) = delete;
    Finance& operator=(const Finance&) = delete;

    // The titles of an outgoing invoice (instalments at 30/60/90 days) and their receipts.
    void sale(int company, qint64 invoice, const QDateTime& issued, double total, bool billed);
    // The titles of a purchase invoice and their payments.
    void purchase(int company, int supplier, const QDateTime& entered, double total);
    // The month's expense titles of a company, sized on the month's sales and on its usual
    // level of sales, with their payments.
    void monthExpenses(int company, const QDate& monthEnd, double sales, double usualSales);
    void flush();

private:
    struct Payment {
        QDateTime when;
        double net, surcharge, discount;
    };
    // A payable title (issue and due dates are calendar days) and its payment, on the due date
    // when punctual.
    void payable(int company, int supplier, const QDate& issued, const QDate& due, double value,
                 char origin, char approval, bool expense,
                 const std::vector<std::pair<int, double>>& allocations, bool punctual);
    std::pair<int, int> localOf(int company);

    DemoState& s_;
    BulkInsert receivables_, links_, instructions_, direct_, cheque_, invoiceReceipt_;
    BulkInsert payables_, paid_, paidInvoice_, costs_, conversions_, converted_;
    qint64 receivable_ = 0, receipt_ = 0, instruction_ = 0;
    qint64 payable_ = 0, payment_ = 0, cost_ = 0, conversion_ = 0;
};

void writeMasterData(DemoState& s);
void writeMaterials(DemoState& s);
// The history: sales, purchases, stock, receivables, payables and expenses.
void writeHistory(DemoState& s);

// A small Windows bitmap for a company's letterhead.
QByteArray companyLogo(int company);

}  // namespace erp::demo

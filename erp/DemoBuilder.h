#pragma once
// The parts of the demo data generator and what they share. Internal to erp/.

#include <QDateTime>
#include <QString>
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

struct Warehouse {
    int code;
    int company;
    bool active;
};

struct Group {
    int family;
    int code;
    char kind;  // 'P' products, 'M' materials, 'S' services, 'X' mixed
};

struct Material {
    int code;
    int family;
    int group;
    QChar type;  // 'P' product; 'M' material; 'S' service
    QString unit;
    double weight;     // per stock unit
    QString buyUnit;   // unit of the purchase invoices
    double buyFactor;  // stock units per buy unit
    double cost;       // typical unit cost
    std::vector<QString> products;
};

// What one part of the generator leaves for the next.
struct DemoState {
    DemoState(pdb::Connection& conn, int scaleFactor, quint64 seed)
        : c(conn), scale(scaleFactor), rng(seed) {}
    pdb::Connection& c;
    int scale;
    Prng rng;
    std::vector<Warehouse> warehouses;
    std::vector<Group> groups;
    std::vector<Material> materials;
    std::vector<int> expenseAccounts;
    int supplierCount = 0;
    int outgoingInvoiceCount = 0;

    // A moment in the history: a random day, at a random second of the working day, now and
    // then at the last second of the day.
    QDateTime moment();
    QDate firstDay() const;
    QDate lastDay() const;
    const Material& anyProduct();
};

void writeMasterData(DemoState& s);
void writeMaterialsAndStock(DemoState& s);
void writeTrade(DemoState& s);
void writeFinance(DemoState& s);

// A small Windows bitmap for a company's letterhead.
QByteArray companyLogo(int company);

}  // namespace erp::demo

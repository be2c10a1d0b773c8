#pragma once
// The active warehouses of a company that the session's user may see, read as the report window
// loads them (company 0: every company the user may see).

#include <QList>
#include <QString>

struct Warehouse {
    int code = 0;
    QString name;
};

QList<Warehouse> companyWarehouses(double company);

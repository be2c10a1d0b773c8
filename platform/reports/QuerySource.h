#pragma once
// A report pipeline over a query of the data layer. The query is opened, closed and re-run by
// its owner; the pipeline only moves its cursor and reads the current row.

#include "platform/reports/DataSource.h"

namespace pdb {
class Query;
}

namespace rpt {

class QuerySource : public DataSource {
public:
    explicit QuerySource(pdb::Query& query) : query_(query) {}

    bool isActive() const override;
    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString& field) const override;
    QStringList fieldNames() const override;
    int fieldIndex(const QString& field) const override;
    QVariant valueAt(int index) const override;

private:
    pdb::Query& query_;
};

}  // namespace rpt

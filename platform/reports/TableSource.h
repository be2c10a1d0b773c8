#pragma once
// A data source over rows held in memory: for callers that compute their rows themselves, and
// for tests.

#include <QVariantMap>
#include <vector>

#include "platform/reports/DataSource.h"

namespace rpt {

class TableSource : public DataSource {
public:
    TableSource() = default;
    TableSource(QStringList fields, std::vector<QVariantList> rows);

    void setRows(QStringList fields, std::vector<QVariantList> rows);
    void setActive(bool active) { active_ = active; }

    bool isActive() const override { return active_; }
    void first() override { row_ = 0; }
    void next() override;
    bool eof() const override { return row_ >= int(rows_.size()); }
    QVariant value(const QString& field) const override;
    QStringList fieldNames() const override { return fields_; }
    int fieldIndex(const QString& field) const override;
    QVariant valueAt(int index) const override;

    int row() const { return row_; }

private:
    QStringList fields_;
    std::vector<QVariantList> rows_;
    bool active_ = true;
    int row_ = 0;
};

}  // namespace rpt

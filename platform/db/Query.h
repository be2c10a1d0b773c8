#pragma once
// A statement on a named database with parameters by name and a result read into memory.
// The statement is a list of lines that callers edit by index; parameters are matched without
// regard to case and hold one value however often their name occurs in the statement.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "platform/db/Connection.h"
#include "platform/db/DataBaseName.h"
#include "platform/db/Value.h"

namespace pdb {

class Database;
class Query;

// One parameter of a query, by name. Setting it records the value and its type.
class Param {
public:
    void setFloat(double v);
    void setInteger(qint64 v);
    void setDateTime(const QDateTime& v);
    void setText(const QString& v);
    void clear();  // null
    const ParamValue& value() const;
    const QString& name() const { return name_; }

private:
    friend class Query;
    Param(Query* q, QString name) : query_(q), name_(std::move(name)) {}
    Query* query_;
    QString name_;  // lower case
};

// One column of the current row.
class Field {
public:
    const QString& name() const;
    FieldType type() const;
    bool isNull() const;
    QString asString() const;
    double asFloat() const;  // null as 0; dates as day counts
    qint64 asInteger() const;
    QDateTime asDateTime() const;  // numbers read as day counts
    QByteArray asBytes() const;
    QVariant asVariant() const;

private:
    friend class Query;
    Field(const Query* q, int index) : query_(q), index_(index) {}
    const QVariant& raw() const;
    const Query* query_;
    int index_;
};

class Query {
public:
    explicit Query(const QString& databaseName = kDataBase);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // The statement's lines; editing them closes nothing but takes effect at the next open.
    QStringList& sql() { return sql_; }
    const QStringList& sql() const { return sql_; }
    void setSql(const QString& text);  // replaces all lines
    QString text() const;              // the lines joined with "\n"

    const QString& databaseName() const { return databaseName_; }
    void setDatabaseName(const QString& name);

    // The parameter named name; DbMisuse when the current statement has no such parameter.
    Param paramByName(const QString& name);
    bool hasParam(const QString& name) const;
    QStringList paramNames() const;

    void open();     // runs the statement, reads the rows, runs afterOpen
    void execSQL();  // runs the statement without keeping a result
    void close();
    bool active() const { return active_; }

    void first();
    void next();
    void prior();
    void last();
    bool eof() const;
    bool bof() const;
    bool isEmpty() const { return result_.rows.empty(); }
    int recordCount() const { return int(result_.rows.size()); }
    int recNo() const { return row_; }  // 0-based current row
    void moveTo(int row);
    qint64 rowsAffected() const { return result_.rowsAffected; }

    // The value at a row and column of the result without moving the current row (grids).
    const QVariant& value(int row, int column) const;

    int fieldCount() const { return int(result_.columns.size()); }
    Field field(int index) const;
    Field fieldByName(const QString& name) const;  // DbMisuse when missing
    bool hasField(const QString& name) const;

    std::function<void(Query&)> afterOpen;

private:
    friend class Param;
    friend class Field;
    friend class Database;
    ResultSet run();

    QString databaseName_;
    Database* database_ = nullptr;
    QStringList sql_;
    ParamMap values_;
    mutable QString namesText_;  // the text whose parameter names are in names_
    mutable QStringList names_;
    ResultSet result_;
    bool active_ = false;
    int row_ = 0;
    bool eof_ = true;
    bool bof_ = true;
};

}  // namespace pdb

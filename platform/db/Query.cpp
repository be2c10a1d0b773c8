#include "platform/db/Query.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"

namespace pdb {

// ---- Param ----------------------------------------------------------------------------------

void Param::setFloat(double v) {
    query_->values_[name_] = ParamValue::fromFloat(v);
}
void Param::setInteger(qint64 v) {
    query_->values_[name_] = ParamValue::fromInteger(v);
}
void Param::setDateTime(const QDateTime& v) {
    query_->values_[name_] = ParamValue::fromDateTime(v);
}
void Param::setText(const QString& v) {
    query_->values_[name_] = ParamValue::fromText(v);
}
void Param::clear() {
    query_->values_[name_] = ParamValue::null();
}

const ParamValue& Param::value() const {
    static const ParamValue null;
    auto it = query_->values_.find(name_);
    return it == query_->values_.end() ? null : it->second;
}

// ---- Field ----------------------------------------------------------------------------------

const QVariant& Field::raw() const {
    static const QVariant null;
    if (!query_->active_) throw DbMisuse(QStringLiteral("The query is not open"));
    if (query_->result_.rows.empty()) return null;  // an empty result reads as nulls
    return query_->result_.rows[size_t(query_->row_)][size_t(index_)];
}

const QString& Field::name() const {
    return query_->result_.columns[size_t(index_)].name;
}
FieldType Field::type() const {
    return query_->result_.columns[size_t(index_)].type;
}
bool Field::isNull() const {
    return raw().isNull();
}
QVariant Field::asVariant() const {
    return raw();
}

QString Field::asString() const {
    const QVariant& v = raw();
    if (v.isNull()) return QString();
    switch (v.typeId()) {
        case QMetaType::Double:
            return QString::number(v.toDouble(), 'g', 15);
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                            : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
        case QMetaType::QByteArray:
            return QString::fromUtf8(v.toByteArray());
        default:
            return v.toString();
    }
}

double Field::asFloat() const {
    const QVariant& v = raw();
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::QDateTime) return toDayCount(v.toDateTime());
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw DbMisuse(
            QStringLiteral("'%1' is not a valid number (field %2)").arg(v.toString(), name()));
    return d;
}

qint64 Field::asInteger() const {
    const QVariant& v = raw();
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) return v.toLongLong();
    return qint64(asFloat());
}

QDateTime Field::asDateTime() const {
    const QVariant& v = raw();
    if (v.isNull()) return QDateTime();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    return fromDayCount(asFloat());
}

QByteArray Field::asBytes() const {
    const QVariant& v = raw();
    if (v.isNull()) return QByteArray();
    if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
    return asString().toUtf8();
}

// ---- Query ----------------------------------------------------------------------------------

Query::Query(const QString& databaseName) : databaseName_(databaseName) {}

Query::~Query() {
    if (database_) database_->detach(this);
}

void Query::setSql(const QString& text) {
    sql_ = text.split(QLatin1Char('\n'));
}
QString Query::text() const {
    return sql_.join(QLatin1Char('\n'));
}

void Query::setDatabaseName(const QString& name) {
    close();
    databaseName_ = name;
}

QStringList Query::paramNames() const {
    // Parameters are set one by one after the text; read the text once, not once per name.
    const QString current = text();
    if (current != namesText_) {
        namesText_ = current;
        names_ = parameterNames(current);
    }
    return names_;
}

bool Query::hasParam(const QString& name) const {
    for (const QString& p : paramNames())
        if (p.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

Param Query::paramByName(const QString& name) {
    if (!hasParam(name)) throw DbMisuse(QStringLiteral("Parameter '%1' not found").arg(name));
    return Param(this, name.toLower());
}

ResultSet Query::run() {
    Database* db = Database::find(databaseName_);
    if (!db) throw DbMisuse(QStringLiteral("Database '%1' not found").arg(databaseName_));
    if (database_ != db) {
        if (database_) database_->detach(this);
        database_ = db;
        db->attach(this);
    }
    // Only the values of names the statement has are sent; stale ones from an earlier text stay
    // behind, as the user may switch back to it.
    ParamMap bound;
    for (const QString& name : paramNames()) {
        auto it = values_.find(name.toLower());
        bound[name.toLower()] = it == values_.end() ? ParamValue::null() : it->second;
    }
    return db->connection().execute(text(), bound);
}

void Query::open() {
    close();
    result_ = run();
    active_ = true;
    first();
    if (afterOpen) afterOpen(*this);
}

void Query::execSQL() {
    close();
    result_ = run();
    result_.rows.clear();
}

void Query::close() {
    active_ = false;
    result_.rows.clear();
    result_.columns.clear();
    row_ = 0;
    eof_ = bof_ = true;
}

void Query::first() {
    row_ = 0;
    bof_ = true;
    eof_ = result_.rows.empty();
}

void Query::last() {
    row_ = result_.rows.empty() ? 0 : recordCount() - 1;
    eof_ = result_.rows.empty();
    bof_ = result_.rows.empty();
}

void Query::next() {
    if (row_ + 1 < recordCount()) {
        ++row_;
        bof_ = false;
    } else {
        eof_ = true;
    }
}

void Query::prior() {
    if (row_ > 0) {
        --row_;
        eof_ = false;
    } else {
        bof_ = true;
    }
}

void Query::moveTo(int row) {
    if (row < 0 || row >= recordCount())
        throw DbMisuse(QStringLiteral("row %1 outside the result").arg(row));
    row_ = row;
    eof_ = bof_ = false;
}

const QVariant& Query::value(int row, int column) const {
    if (row < 0 || row >= recordCount() || column < 0 || column >= fieldCount())
        throw DbMisuse(QStringLiteral("cell %1,%2 outside the result").arg(row).arg(column));
    return result_.rows[size_t(row)][size_t(column)];
}

bool Query::eof() const {
    return eof_;
}
bool Query::bof() const {
    return bof_;
}

Field Query::field(int index) const {
    if (index < 0 || index >= fieldCount())
        throw DbMisuse(QStringLiteral("No field at index %1").arg(index));
    return Field(this, index);
}

bool Query::hasField(const QString& name) const {
    for (const auto& c : result_.columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

Field Query::fieldByName(const QString& name) const {
    for (int i = 0; i < fieldCount(); ++i)
        if (result_.columns[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0)
            return Field(this, i);
    throw DbMisuse(QStringLiteral("Field '%1' not found").arg(name));
}

}  // namespace pdb

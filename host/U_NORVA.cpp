/*
 * Gives the module's windows small database helpers, each opening a fresh query on the shared
 * database name and keeping no state between calls. The IN-list routines work as a set:
 * WriteInList opens one transaction on the database's connection, clears the key, then calls
 * AddInListValue for each value, so every row is inserted inside that transaction.
 * TakeSessionParams reads the host's session rows and then deletes them, so a second call finds
 * nothing unless new rows were written.
 */
#include "host/U_NORVA.h"

#include <stdexcept>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/Value.h"

namespace {
using pdb::kDataBase;
}  // namespace

QString CompanyNameOrAll(double code) {
    // A code of zero or below means no company filter and returns the label without touching the
    // database.
    if (code <= 0) return QStringLiteral("<Todas>");
    pdb::Query q(kDataBase);
    q.setSql(QStringLiteral(
        "select RAZAO_SOCIAL NOME from NORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.paramByName(QStringLiteral("empresa")).setFloat(code);
    q.open();
    // In capitals, accented letters too ("PARANÁ"), as the database's upper() gives them.
    return q.fieldByName(QStringLiteral("NOME")).asString().toUpper();
}

std::unique_ptr<QImage> LoadCompanyLogo() {
    try {
        pdb::Query q(kDataBase);
        q.sql() << QStringLiteral("SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA")
                << QStringLiteral(" WHERE CODIGO_EMPRESA = NORVA.PKG_NORVA.GET_EMPRESA");
        q.open();
        // Either an empty result or a NULL logo gives nullptr, so callers only have to test one
        // case.
        if (q.isEmpty() || q.fieldByName(QStringLiteral("LOGOTIPO")).isNull()) return nullptr;
        auto image = std::make_unique<QImage>();
        // The bytes are decoded as BMP only. Data in any other image format fails to load and
        // gives nullptr, just as a missing logo does.
        if (!image->loadFromData(q.fieldByName(QStringLiteral("LOGOTIPO")).asBytes(), "BMP"))
            return nullptr;
        return image;
    } catch (...) {
        return nullptr;  // a report prints without a logo rather than not at all
    }
}

QString CurrentDbUser() {
    pdb::Query q(kDataBase);
    q.setSql(QStringLiteral("select user \"USER\" from dual"));
    q.open();
    return q.fieldByName(QStringLiteral("USER")).asString();
}

QVariant CurrentCompanyCode() {
    pdb::Query q(kDataBase);
    q.setSql(QStringLiteral("select NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual"));
    q.open();
    // The integer is narrowed to qint32 before it is wrapped, so callers always receive a 32-bit
    // integer variant.
    return QVariant(qint32(q.fieldByName(QStringLiteral("EMPRESA")).asInteger()));
}

QDateTime ServerDateTime() {
    pdb::Query q(kDataBase);
    q.setSql(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    q.open();
    return q.fieldByName(QStringLiteral("Data")).asDateTime();
}

void ClearInList(int key) {
    pdb::Query q(kDataBase);
    q.setSql(QStringLiteral("DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q.paramByName(QStringLiteral("Chave")).setInteger(key);
    q.execSQL();
}

void AddInListValue(int key, const QVariant& value) {
    enum class Column { Numero, Data, Caracter };
    Column column;
    const int type = value.metaType().id();
    // The metatype id decides the column before any query exists. A type outside these lists
    // throws, so nothing is inserted.
    if (type == QMetaType::Short || type == QMetaType::Int || type == QMetaType::Float ||
        type == QMetaType::Double || type == QMetaType::UChar || type == qMetaTypeId<Currency>())
        column = Column::Numero;
    else if (type == QMetaType::QDateTime)
        column = Column::Data;
    else if (type == QMetaType::QString || type == QMetaType::QByteArray)
        column = Column::Caracter;
    else
        throw std::runtime_error("Tipo de dado inválido!");

    pdb::Query q(kDataBase);
    // The column name is chosen from the classification, never from the value. For a date the text
    // becomes "INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , DATA )VALUES ( :CHAVE , :DADOS )".
    q.sql() << QStringLiteral("INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , ")
            << (column == Column::Numero ? QStringLiteral("NUMERO ) ")
                : column == Column::Data ? QStringLiteral("DATA )")
                                         : QStringLiteral("CARACTER ) "))
            << QStringLiteral("VALUES ( :CHAVE , :DADOS )");
    q.paramByName(QStringLiteral("CHAVE")).setInteger(key);
    // Each value is bound with its own type, so the column gets the same value whatever the
    // session's number and date formats are.
    pdb::Param dados = q.paramByName(QStringLiteral("DADOS"));
    switch (column) {
        case Column::Numero:
            dados.setFloat(type == qMetaTypeId<Currency>() ? value.value<Currency>().toDouble()
                                                           : value.toDouble());
            break;
        case Column::Data:
            dados.setDateTime(value.toDateTime());
            break;
        case Column::Caracter:
            // Byte arrays are read as Latin-1, one character per byte, so no byte sequence can
            // fail to decode.
            dados.setText(type == QMetaType::QByteArray ? QString::fromLatin1(value.toByteArray())
                                                        : value.toString());
            break;
    }
    q.execSQL();
}

PeriodProblem CheckPeriod(double startDate, double endDate) {
    // The start date is checked first, so a period missing both dates reports only the start. With
    // start 45000 and end 44999 the third message is returned with atStart true, while equal dates
    // pass.
    if (startDate <= 0)
        return {QString::fromUtf8("ATENÇÃO: É necessário informar a data inicial."), true};
    if (endDate <= 0)
        return {QString::fromUtf8("ATENÇÃO: É necessário informar a data final."), false};
    if (startDate <= endDate) return {};
    return {QString::fromUtf8("ATENÇÃO: A data final deve ser maior ou igual a data inicial."),
            true};
}

void WriteInList(int key, const QVariantList& values) {
    pdb::Database* database = pdb::Database::find(kDataBase);
    if (!database) throw pdb::DbMisuse(QStringLiteral("unknown database %1").arg(kDataBase));
    // One commit for the whole list instead of one per value: on SQLite each commit is a
    // write to disk, and a half-written list never becomes visible.
    pdb::Transaction tx(database->connection());
    ClearInList(key);
    for (const QVariant& value : values) AddInListValue(key, value);
    // The commit is reached only when every value was inserted. An exception from AddInListValue
    // leaves this line unexecuted.
    tx.commit();
}

QString TakeSessionParams() {
    pdb::Query q(QStringLiteral("data_base"));
    q.setSql(QStringLiteral(
        "select * from norva.norva_session where name like '*BDE*%' order by n_value"));
    q.open();
    QString lines;
    // Rows arrive in n_value order, and each name loses every "*BDE*" occurrence. For example,
    // "*BDE*LANGUAGE" with c_value "2" becomes "LANGUAGE=2\r\n".
    for (q.first(); !q.eof(); q.next()) {
        QString name = q.fieldByName(QStringLiteral("name")).asString();
        name.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        lines += name + QLatin1Char('=') + q.fieldByName(QStringLiteral("c_value")).asString() +
                 QStringLiteral("\r\n");
    }
    q.close();
    // The rows are deleted only after all of them have been read, so the same parameters are never
    // handed over twice.
    q.setSql(QStringLiteral("delete norva.norva_session where name like '*BDE*%'"));
    q.execSQL();
    return lines;
}

// Oracle-style functions and the dual table on SQLite, so the module's statements run unchanged.
// Dates are REAL day counts since 1899-12-30, so date arithmetic needs no function at all.

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/db/DecimalFigures.h"
#include "platform/db/SqliteConnection.h"

namespace pdb {

namespace {

// Only values stored as INTEGER or REAL count. Numeric-looking TEXT does not, so callers parse it
// themselves.
bool isNumeric(sqlite3_value* v) {
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// The text is taken with its byte length instead of up to a terminator. SQLite renders a number as
// text first.
QString textOf(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is freed when this
// function returns.
void resultText(sqlite3_context* ctx, const QString& s) {
    const QByteArray utf8 = s.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Text to number as Oracle reads it: blanks around, either '.' or ',' as the decimal mark.
bool parseNumber(QString text, double* out) {
    text = text.trimmed();
    if (text.isEmpty()) return false;
    if (text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('.')))
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    *out = text.toDouble(&ok);
    // Infinities and NaN are rejected, so they never reach arithmetic or formatting.
    return ok && std::isfinite(*out);
}

// The common case of parseNumber without building a string: a plain decimal ("-12.5", "0042"),
// which the statements' codes are, row after row. Anything else is left to parseNumber.
bool parsePlainDecimal(sqlite3_value* v, double* out) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const auto* end = text + sqlite3_value_bytes(v);
    // Empty text and text longer than 32 bytes go to the slower parseNumber path.
    if (!text || text == end || end - text > 32) return false;
    bool digit = false, point = false;
    // An optional leading minus is skipped, then only digits and at most one point pass. '-12.5'
    // and '0042' qualify here, while '+1', '1e3' and ' 7' fall back.
    for (const char* c = text + (*text == '-'); c != end; ++c) {
        if (*c >= '0' && *c <= '9')
            digit = true;
        else if (*c == '.' && !point)
            point = true;
        else
            return false;
    }
    // A lone '-' or '.' has no digit, so it is rejected before from_chars sees it.
    if (!digit) return false;
    const auto parsed = std::from_chars(text, end, *out);
    // The parse must consume every byte, or the value is left to parseNumber.
    return parsed.ec == std::errc() && parsed.ptr == end;
}

// nvl(a, b): a unless it is null.
void nvlFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // The chosen argument is passed through with its SQLite type unchanged. argv[1] is returned
    // even when it is null too.
    sqlite3_result_value(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? argv[1] : argv[0]);
}

// Nulls match only nulls. If either side is numeric, both are compared as numbers, with text
// parsed by parseNumber, so 1 matches '1' and '1,0'. Otherwise the texts must be equal exactly,
// case included.
bool decodeMatches(sqlite3_value* a, sqlite3_value* b) {
    const bool aNull = sqlite3_value_type(a) == SQLITE_NULL;
    const bool bNull = sqlite3_value_type(b) == SQLITE_NULL;
    if (aNull || bNull) return aNull && bNull;  // decode treats two nulls as equal
    if (isNumeric(a) || isNumeric(b)) {
        double x = 0, y = 0;
        const bool okX =
            isNumeric(a) ? (x = sqlite3_value_double(a), true) : parseNumber(textOf(a), &x);
        const bool okY =
            isNumeric(b) ? (y = sqlite3_value_double(b), true) : parseNumber(textOf(b), &y);
        // Equal decimal values are equal whatever binary rounding their computation picked up.
        return okX && okY && decimalValue(x) == decimalValue(y);
    }
    return textOf(a) == textOf(b);
}

// decode(expr, search1, result1, ..., [default])
void decodeFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // At least the expression and one search/result pair are required.
    if (argc < 3) {
        sqlite3_result_error(ctx, "decode: número de argumentos inválido", -1);
        return;
    }
    int i = 1;
    // Pairs are scanned from argv[1], and the first match wins.
    for (; i + 1 < argc; i += 2) {
        if (decodeMatches(argv[0], argv[i])) {
            sqlite3_result_value(ctx, argv[i + 1]);
            return;
        }
    }
    // If the loop ends with i still inside argv, argc was even and argv[i] is the default.
    // decode(x,1,'a',2,'b','z') has argc 6 and stops at i = 5, so it returns 'z' when x matches
    // neither 1 nor 2. With argc 5, i reaches 5 and the result is null.
    if (i < argc)
        sqlite3_result_value(ctx, argv[i]);
    else
        sqlite3_result_null(ctx);
}

// Truncates toward zero at the given number of decimal places; negative digits truncate left of
// the point. A scaled value within a relative 1e-9 of a whole number is snapped to it first.
double truncateDigits(double x, int digits) {
    const double scale = std::pow(10.0, digits);
    const double scaled = x * scale;
    // A product such as 0.29 * 100 = 28.999999999999996 stands for 29, not 28.
    const double nearest = std::round(scaled);
    // With digits 2, 0.29 scales to 28.999999999999996, which lies about 4e-15 from 29, so 0.29 is
    // returned. 1.239 scales to 123.9, far from 124, so it truncates to 1.23.
    if (std::fabs(scaled - nearest) < 1e-9 * std::max(1.0, std::fabs(scaled)))
        return nearest / scale;
    return std::trunc(scaled) / scale;
}

// trunc(number [, digits]) and trunc(date [, 'fmt']): dates are day counts, so trunc(date)
// is the day at midnight.
void truncFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // Null in, null out.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    double x = 0;
    // Text is accepted only if it parses as a number. A date string such as '01/02/2024' is an
    // error, because dates reach here as day counts.
    if (!isNumeric(argv[0]) && !parseNumber(textOf(argv[0]), &x)) {
        sqlite3_result_error(ctx, "trunc: valor inválido", -1);
        return;
    }
    if (isNumeric(argv[0])) x = sqlite3_value_double(argv[0]);
    // Dropping the fraction of a day count drops the time of day, so 45000.75 becomes 45000, that
    // day at midnight.
    if (argc == 1) {
        sqlite3_result_double(ctx, truncateDigits(x, 0));
        return;
    }
    // A text second argument selects date truncation; a numeric one selects decimal places.
    if (sqlite3_value_type(argv[1]) == SQLITE_TEXT) {
        const QString fmt = textOf(argv[1]).trimmed().toUpper();
        // Only the calendar date of the day count is kept, so the result is always at midnight.
        QDate d = fromDayCount(x).date();
        // MM, MONTH and MON go to the first of the month, and YYYY, YEAR and YY go to January 1.
        // DD, DDD and J keep the day itself.
        if (fmt == "MM" || fmt == "MONTH" || fmt == "MON")
            d = QDate(d.year(), d.month(), 1);
        else if (fmt == "YYYY" || fmt == "YEAR" || fmt == "YY")
            d = QDate(d.year(), 1, 1);
        else if (!(fmt == "DD" || fmt == "DDD" || fmt == "J")) {
            sqlite3_result_error(ctx, "trunc: formato de data não suportado", -1);
            return;
        }
        sqlite3_result_double(ctx, toDayCount(QDateTime(d, QTime(0, 0))));
        return;
    }
    // A numeric second argument gives the decimal places, for example trunc(3.14159, 2) = 3.14.
    sqlite3_result_double(ctx, truncateDigits(x, sqlite3_value_int(argv[1])));
}

// Reads text in an Oracle date format (DD, MM, YYYY, YY, HH24, HH, MI, SS); without a format
// the session's dd/mm/yyyy [hh24:mi:ss], or ISO yyyy-mm-dd.
bool parseDate(const QString& text, const QString& format, double* out) {
    QString fmt = format.toUpper();
    // With no format, text starting with dddd-dd-dd is read as ISO and anything else as
    // day/month/year. Both defaults carry a time part that the input may omit.
    if (fmt.isEmpty()) {
        static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}"));
        fmt = iso.match(text.trimmed()).hasMatch() ? QStringLiteral("YYYY-MM-DD HH24:MI:SS")
                                                   : QStringLiteral("DD/MM/YYYY HH24:MI:SS");
    }
    // Fields the format lacks keep these defaults, so 'MM/YYYY' yields the first of the month at
    // midnight.
    int day = 1, month = 1, year = 1900, hour = 0, minute = 0, second = 0;
    const QString s = text.trimmed();
    int pos = 0;
    int f = 0;
    // Reads up to maxDigits consecutive digits at pos and advances pos past them; it fails only
    // when no digit is found. It stops at the first non-digit, so '5/3/2024' is accepted with
    // one-digit fields.
    auto readNumber = [&](int maxDigits, int* value) {
        int digits = 0, v = 0;
        while (pos < s.size() && digits < maxDigits && s[pos].isDigit()) {
            v = v * 10 + s[pos].digitValue();
            ++pos;
            ++digits;
        }
        *value = v;
        return digits > 0;
    };
    while (f < fmt.size()) {
        // Running out of text ends matching whatever format remains. '05/03/2024' under the
        // default format therefore reads as midnight.
        if (pos >= s.size()) break;  // a missing time part reads as midnight
        const QStringView rest = QStringView(fmt).mid(f);
        bool ok = true;
        // Longer tokens are tested first, so YYYY is not taken as two YY and HH24 not as HH
        // followed by a literal '24'.
        if (rest.startsWith(u"YYYY")) {
            ok = readNumber(4, &year), f += 4;
        } else if (rest.startsWith(u"YY")) {
            // YY adds 2000, so '24' reads as 2024.
            ok = readNumber(2, &year), year += 2000, f += 2;
        } else if (rest.startsWith(u"MM")) {
            ok = readNumber(2, &month), f += 2;
        } else if (rest.startsWith(u"DD")) {
            ok = readNumber(2, &day), f += 2;
        } else if (rest.startsWith(u"HH24")) {
            ok = readNumber(2, &hour), f += 4;
        } else if (rest.startsWith(u"HH")) {
            ok = readNumber(2, &hour), f += 2;
        } else if (rest.startsWith(u"MI")) {
            ok = readNumber(2, &minute), f += 2;
        } else if (rest.startsWith(u"SS")) {
            ok = readNumber(2, &second), f += 2;
        } else {
            // A separator in the format matches any one non-digit in the text.
            if (s[pos].isDigit()) return false;
            ++pos;
            ++f;
        }
        if (!ok) return false;
    }
    // Text left over after the format is used up rejects the input instead of being ignored.
    if (pos < s.size()) return false;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // QDate and QTime reject impossible values such as 31/02 or hour 25.
    if (!date.isValid() || !time.isValid()) return false;
    *out = toDayCount(QDateTime(date, time));
    return true;
}

// to_date(text [, fmt]); a date (a number here) is returned as it is.
void toDateFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // A number is taken to be a day count already, so to_date of a sysdate value returns it
    // unchanged.
    if (isNumeric(argv[0])) {
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
        return;
    }
    double days = 0;
    if (!parseDate(textOf(argv[0]), argc > 1 ? textOf(argv[1]) : QString(), &days)) {
        const QByteArray msg =
            "ORA-01861: o literal não corresponde à string de formato: " + textOf(argv[0]).toUtf8();
        // The message carries the rejected text and is passed with its byte length.
        sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
        return;
    }
    sqlite3_result_double(ctx, days);
}

// to_number(text): an error on text that is not a number, as on the real server.
void toNumberFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (isNumeric(argv[0])) {
        // Numbers keep their SQLite type, so an INTEGER stays INTEGER, while parsed text always
        // becomes REAL.
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    double v = 0;
    // The fast path handles plain decimals without building a QString. Forms such as ' 12,5 ' fall
    // back to parseNumber.
    if (!parsePlainDecimal(argv[0], &v) && !parseNumber(textOf(argv[0]), &v)) {
        sqlite3_result_error(ctx, "ORA-01722: número inválido", -1);
        return;
    }
    sqlite3_result_double(ctx, v);
}

// to_char(number, '00..'/'99..'/'FM..'), to_char(date, 'dd/mm/yyyy ...'), to_char(x).
QString formatNumber(double v, const QString& format) {
    QString fmt = format.toUpper();
    const bool fillMode = fmt.startsWith(QLatin1String("FM"));
    // FM drops both the left padding and the blank kept for a positive sign.
    if (fillMode) fmt = fmt.mid(2);
    // The decimal mark is '.', or else 'D'. decimals counts the format characters after it, so
    // '990.00' gives 2.
    const int dot = fmt.indexOf(QLatin1Char('.')) >= 0 ? fmt.indexOf(QLatin1Char('.'))
                                                       : fmt.indexOf(QLatin1Char('D'));
    const int decimals = dot < 0 ? 0 : int(fmt.size()) - dot - 1;
    const QString intPart = dot < 0 ? fmt : fmt.left(dot);
    const int zeroFrom = int(intPart.indexOf(QLatin1Char('0')));
    // minDigits is the number of integer positions from the first '0' onward that must always
    // show: '9990' gives 1, '0099' gives 4, and a format with no zero gives 1.
    const int minDigits = zeroFrom < 0 ? 1 : int(intPart.size()) - zeroFrom;
    const double scale = std::pow(10.0, decimals);
    // Rounding works on the absolute value, half away from zero; the sign is added back below.
    const double rounded = std::round(std::fabs(v) * scale) / scale;
    QString digits = QString::number(rounded, 'f', decimals);
    QString whole = dot < 0 ? digits : digits.section(QLatin1Char('.'), 0, 0);
    const QString frac = dot < 0 ? QString() : digits.section(QLatin1Char('.'), 1);
    if (whole == QLatin1String("0") && minDigits == 0) whole.clear();
    whole = whole.rightJustified(minDigits, QLatin1Char('0'));
    if (whole.size() > intPart.size())
        return QString(intPart.size() + 1 + (dot < 0 ? 0 : decimals + 1), QLatin1Char('#'));
    QString body = whole + (dot < 0 ? QString() : QStringLiteral(".") + frac);
    // Oracle keeps a position for the sign: a blank for positive numbers.
    QString signedBody = (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + body;
    if (fillMode) return v < 0 ? signedBody : body;
    const int width = int(intPart.size()) + 1 + (dot < 0 ? 0 : decimals + 1);
    // to_char(5, '990.00') builds body '5.00' and signed body ' 5.00', then pads to 3 + 1 + 3 = 7
    // characters: '   5.00'. With FM it is '5.00'.
    return signedBody.rightJustified(width, QLatin1Char(' '));
}

// Oracle tokens are mapped to Qt patterns, with MM as month and MI as minutes. Any other character
// is copied from the format in its original case.
QString formatDate(double days, const QString& format) {
    const QDateTime dt = fromDayCount(days);
    QString out;
    const QString fmt = format.toUpper();
    for (int i = 0; i < fmt.size();) {
        const QStringView rest = QStringView(fmt).mid(i);
        if (rest.startsWith(u"YYYY"))
            out += dt.toString(QStringLiteral("yyyy")), i += 4;
        else if (rest.startsWith(u"YY"))
            out += dt.toString(QStringLiteral("yy")), i += 2;
        else if (rest.startsWith(u"MM"))
            out += dt.toString(QStringLiteral("MM")), i += 2;
        else if (rest.startsWith(u"DD"))
            out += dt.toString(QStringLiteral("dd")), i += 2;
        else if (rest.startsWith(u"HH24"))
            out += dt.toString(QStringLiteral("HH")), i += 4;
        else if (rest.startsWith(u"HH"))
            out += dt.toString(QStringLiteral("hh")), i += 2;
        else if (rest.startsWith(u"MI"))
            out += dt.toString(QStringLiteral("mm")), i += 2;
        else if (rest.startsWith(u"SS"))
            out += dt.toString(QStringLiteral("ss")), i += 2;
        else
            out += format[i], ++i;
    }
    return out;
}

// A null value gives null whatever the format.
void toCharFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Without a format, numbers print with up to 15 significant digits, so 0.1+0.2 shows 0.3. A
    // non-numeric value is returned as it is, and any format is ignored.
    if (argc == 1 || !isNumeric(argv[0])) {
        if (isNumeric(argv[0]))
            resultText(ctx, QString::number(sqlite3_value_double(argv[0]), 'g', 15));
        else
            sqlite3_result_value(ctx, argv[0]);
        return;
    }
    const QString fmt = textOf(argv[1]);
    static const QRegularExpression dateLetters(QStringLiteral("[DMYHS]"),
                                                QRegularExpression::CaseInsensitiveOption);
    // After removing FM, a format made only of 0, 9, '.', ',' and D counts as numeric.
    const bool numericFormat =
        fmt.toUpper().remove(QLatin1String("FM")).contains(QRegularExpression("^[09.,D]+$"));
    // Otherwise any D, M, Y, H or S letter makes it a date format, so 'dd/mm/yyyy' prints a date.
    // A format matching neither test goes to formatNumber.
    if (!numericFormat && dateLetters.match(fmt).hasMatch())
        resultText(ctx, formatDate(sqlite3_value_double(argv[0]), fmt));
    else
        resultText(ctx, formatNumber(sqlite3_value_double(argv[0]), fmt));
}

// upper(x) and lower(x) as Oracle's: every letter, accented ones too ("Paraná" → "PARANÁ");
// SQLite's own convert ASCII only.
template <bool toUpper>
void caseFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = textOf(argv[0]);
    // QString case mapping covers accented letters. Non-text input is read as text first, so
    // upper(12) returns the text '12'.
    resultText(ctx, toUpper ? text.toUpper() : text.toLower());
}

// ---- dual: one row with dummy, sysdate and user ---------------------------------------------

struct DualTable {
    // base must come first, so SQLite's sqlite3_vtab pointer can be cast back to DualTable.
    sqlite3_vtab base;
    // The connection whose user() fills the user column. It may be null, which gives an empty
    // string.
    SqliteConnection* owner;
};
struct DualCursor {
    // base comes first for the same cast from SQLite's cursor pointer.
    sqlite3_vtab_cursor base;
    // Set once the single row has been passed.
    bool done;
    // sysdate for the current scan, as a day count.
    double now;
};

// Declares the three columns; SQLite ignores the table name in the declaration. The same function
// serves both connect and create.
int dualConnect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char**) {
    const int rc = sqlite3_declare_vtab(db,
                                        "CREATE TABLE x(dummy VARCHAR2(1), sysdate DATE, "
                                        "\"user\" VARCHAR2(30))");
    if (rc != SQLITE_OK) return rc;
    auto* t = static_cast<DualTable*>(sqlite3_malloc(sizeof(DualTable)));
    if (!t) return SQLITE_NOMEM;
    // Zeroing clears the base fields SQLite expects to find initialised.
    std::memset(t, 0, sizeof(DualTable));
    t->owner = static_cast<SqliteConnection*>(aux);
    *out = &t->base;
    return SQLITE_OK;
}
int dualDisconnect(sqlite3_vtab* vt) {
    sqlite3_free(vt);
    return SQLITE_OK;
}
// Constraints are ignored and none is marked used, so SQLite applies WHERE clauses to the single
// row itself.
int dualBestIndex(sqlite3_vtab*, sqlite3_index_info* info) {
    info->estimatedCost = 1;
    info->estimatedRows = 1;
    return SQLITE_OK;
}
int dualOpen(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
    auto* c = static_cast<DualCursor*>(sqlite3_malloc(sizeof(DualCursor)));
    if (!c) return SQLITE_NOMEM;
    std::memset(c, 0, sizeof(DualCursor));
    *out = &c->base;
    return SQLITE_OK;
}
int dualClose(sqlite3_vtab_cursor* c) {
    sqlite3_free(c);
    return SQLITE_OK;
}
int dualFilter(sqlite3_vtab_cursor* cur, int, const char*, int, sqlite3_value**) {
    // Each scan restarts the row and reads the clock once, so every sysdate within one scan is the
    // same.
    auto* c = reinterpret_cast<DualCursor*>(cur);
    c->done = false;
    // Whole seconds, as the server's DATE keeps them; fixed for the whole scan.
    const QDateTime now = QDateTime::currentDateTime();
    c->now = toDayCount(
        QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
    return SQLITE_OK;
}
int dualNext(sqlite3_vtab_cursor* cur) {
    // The table has one row: Next ends the scan, and Eof reports it.
    reinterpret_cast<DualCursor*>(cur)->done = true;
    return SQLITE_OK;
}
int dualEof(sqlite3_vtab_cursor* cur) {
    return reinterpret_cast<DualCursor*>(cur)->done;
}
int dualColumn(sqlite3_vtab_cursor* cur, sqlite3_context* ctx, int col) {
    auto* c = reinterpret_cast<DualCursor*>(cur);
    auto* t = reinterpret_cast<DualTable*>(cur->pVtab);
    // Column 0 is dummy, 1 is sysdate, and any other index is user.
    switch (col) {
        case 0:
            // SQLITE_STATIC suits the string literal, which lives for the whole program.
            sqlite3_result_text(ctx, "X", 1, SQLITE_STATIC);
            break;
        case 1:
            sqlite3_result_double(ctx, c->now);
            break;
        default:
            resultText(ctx, t->owner ? t->owner->user() : QString());
            break;
    }
    return SQLITE_OK;
}
int dualRowid(sqlite3_vtab_cursor*, sqlite3_int64* rowid) {
    *rowid = 1;
    return SQLITE_OK;
}

sqlite3_module makeDualModule() {
    sqlite3_module m;
    // Zeroing leaves every callback not set below null, and sets iVersion to 0.
    std::memset(&m, 0, sizeof m);
    m.xCreate = dualConnect;  // also creatable, so a schema can hold its own dual
    m.xConnect = dualConnect;
    m.xBestIndex = dualBestIndex;
    m.xDisconnect = dualDisconnect;
    // Destroy only frees the structure, because the table keeps no storage of its own.
    m.xDestroy = dualDisconnect;
    m.xOpen = dualOpen;
    m.xClose = dualClose;
    m.xFilter = dualFilter;
    m.xNext = dualNext;
    m.xEof = dualEof;
    m.xColumn = dualColumn;
    m.xRowid = dualRowid;
    return m;
}

// Built once at load. SQLite keeps this pointer, so the module must outlive every connection it is
// registered on.
const sqlite3_module kDualModule = makeDualModule();

}  // namespace

void registerOracleFunctions(sqlite3* db, SqliteConnection* owner) {
    // SQLITE_DETERMINISTIC lets SQLite reuse results for the same arguments. None of these
    // functions reads the clock, because sysdate comes from dual.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "nvl", 2, flags, nullptr, nvlFunc, nullptr, nullptr);
    sqlite3_create_function(db, "decode", -1, flags, nullptr, decodeFunc, nullptr, nullptr);
    // Each arity is registered separately, so a call with any other number of arguments fails in
    // SQLite.
    sqlite3_create_function(db, "trunc", 1, flags, nullptr, truncFunc, nullptr, nullptr);
    sqlite3_create_function(db, "trunc", 2, flags, nullptr, truncFunc, nullptr, nullptr);
    sqlite3_create_function(db, "to_date", 1, flags, nullptr, toDateFunc, nullptr, nullptr);
    sqlite3_create_function(db, "to_date", 2, flags, nullptr, toDateFunc, nullptr, nullptr);
    sqlite3_create_function(db, "to_number", 1, flags, nullptr, toNumberFunc, nullptr, nullptr);
    sqlite3_create_function(db, "to_char", 1, flags, nullptr, toCharFunc, nullptr, nullptr);
    sqlite3_create_function(db, "to_char", 2, flags, nullptr, toCharFunc, nullptr, nullptr);
    // These registrations take the place of SQLite's built-in upper and lower on this connection.
    sqlite3_create_function(db, "upper", 1, flags, nullptr, caseFunc<true>, nullptr, nullptr);
    sqlite3_create_function(db, "lower", 1, flags, nullptr, caseFunc<false>, nullptr, nullptr);
    // "dual" is eponymous (main.dual always exists); "oracle_dual" lets a schema create its own.
    sqlite3_create_module(db, "dual", &kDualModule, owner);
    // Both modules share the same callbacks and owner.
    sqlite3_create_module(db, "oracle_dual", &kDualModule, owner);
}

}  // namespace pdb

/*
 * Installs the ora_compat schema on PostgreSQL connections only: Oracle-style functions, the dual
 * view, and operators for date arithmetic and for LIKE on numbers. The fixed script first takes a
 * transaction-scoped advisory lock. It then creates everything with CREATE OR REPLACE, with IF NOT
 * EXISTS, or in blocks that ignore duplicate_function, so it can run again on a database that
 * already holds the schema. decodeOverloads appends generated decode functions to that script, and
 * installOracleCompat sends the whole text in one call. The new ~~ and !~~ operators are the ones
 * that PostgreSQL's LIKE and NOT LIKE name, here with a numeric left side.
 */
#include "platform/db/OracleCompat.h"

#include "platform/db/Connection.h"

namespace pdb {

namespace {

// Oracle-style functions, operators and dual for PostgreSQL, in a schema of their own that each
// session puts first on its search path. Typed overloads (not polymorphic ones) so that calls
// mixing integer literals with numeric parameters resolve as Oracle would. Dates are
// timestamp(0): Oracle's DATE, to the second.
const char* const kCompatSql = R"sql(
SELECT pg_advisory_xact_lock(4242001);
CREATE SCHEMA IF NOT EXISTS ora_compat;
GRANT USAGE ON SCHEMA ora_compat TO PUBLIC;

CREATE OR REPLACE FUNCTION ora_compat.nvl(numeric, numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE AS 'SELECT coalesce($1, $2)';
CREATE OR REPLACE FUNCTION ora_compat.nvl(text, text) RETURNS text
    LANGUAGE sql IMMUTABLE AS 'SELECT coalesce($1, $2)';
CREATE OR REPLACE FUNCTION ora_compat.nvl(timestamp, timestamp) RETURNS timestamp
    LANGUAGE sql IMMUTABLE AS 'SELECT coalesce($1, $2)';

-- Oracle DATE arithmetic: a number of days, kept to the second.
CREATE OR REPLACE FUNCTION ora_compat.timestamp_plus_days(timestamp, numeric)
    RETURNS timestamp LANGUAGE sql IMMUTABLE
    AS $$SELECT ($1 + $2 * interval '1 day')::timestamp(0)$$;
CREATE OR REPLACE FUNCTION ora_compat.days_plus_timestamp(numeric, timestamp)
    RETURNS timestamp LANGUAGE sql IMMUTABLE
    AS $$SELECT ($2 + $1 * interval '1 day')::timestamp(0)$$;
CREATE OR REPLACE FUNCTION ora_compat.timestamp_minus_days(timestamp, numeric)
    RETURNS timestamp LANGUAGE sql IMMUTABLE
    AS $$SELECT ($1 - $2 * interval '1 day')::timestamp(0)$$;

CREATE OR REPLACE FUNCTION ora_compat.trunc(timestamp) RETURNS timestamp
    LANGUAGE sql IMMUTABLE AS $$SELECT pg_catalog.date_trunc('day', $1)$$;

-- to_date of a text without a format takes the ISO form or the day-first form of the session's
-- Brazilian settings (31/01/2024 [23:59:59]).
CREATE OR REPLACE FUNCTION ora_compat.to_date(text) RETURNS timestamp
    LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN $1 ~ '^\s*\d{1,2}/\d{1,2}/\d{4}'
                THEN pg_catalog.to_timestamp($1, 'DD/MM/YYYY HH24:MI:SS')::timestamp(0)
                ELSE $1::timestamp(0) END$$;
CREATE OR REPLACE FUNCTION ora_compat.to_date(text, text) RETURNS timestamp
    LANGUAGE sql STABLE AS 'SELECT pg_catalog.to_timestamp($1, $2)::timestamp(0)';
CREATE OR REPLACE FUNCTION ora_compat.to_date(timestamp) RETURNS timestamp
    LANGUAGE sql IMMUTABLE AS 'SELECT $1';

-- Oracle's to_number fails on a text that is not a number, and takes '' (Oracle's null) as null.
CREATE OR REPLACE FUNCTION ora_compat.to_number(text) RETURNS numeric
    LANGUAGE sql IMMUTABLE AS $$SELECT nullif(pg_catalog.btrim($1), '')::numeric$$;
CREATE OR REPLACE FUNCTION ora_compat.to_number(numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE AS 'SELECT $1';

-- pg_catalog's to_char(numeric, text) already keeps Oracle's sign position (' 01' for '00').
CREATE OR REPLACE FUNCTION ora_compat.to_char(numeric) RETURNS text
    LANGUAGE sql IMMUTABLE AS 'SELECT pg_catalog.trim_scale($1)::text';

-- Oracle turns a number into text where text is wanted: the pick lists search code columns with
-- Upper("Código") LIKE :valor and "Código" LIKE :valor.
CREATE OR REPLACE FUNCTION ora_compat.upper(numeric) RETURNS text
    LANGUAGE sql IMMUTABLE AS 'SELECT pg_catalog.trim_scale($1)::text';
CREATE OR REPLACE FUNCTION ora_compat.lower(numeric) RETURNS text
    LANGUAGE sql IMMUTABLE AS 'SELECT pg_catalog.trim_scale($1)::text';
-- Oracle's UPPER and LOWER convert accented letters whatever the database's character type;
-- pg_catalog's follow LC_CTYPE (under C, only ASCII). A Unicode collation gives every session
-- Oracle's result: the ICU root collation, else the C.UTF-8 of the C library.
DO $$
DECLARE
    unicode text;
BEGIN
    SELECT collname INTO unicode FROM pg_catalog.pg_collation
     WHERE collname IN ('und-x-icu', 'C.utf8', 'C.UTF-8')
     ORDER BY collname = 'und-x-icu' DESC LIMIT 1;
    IF unicode IS NOT NULL THEN
        EXECUTE format('CREATE OR REPLACE FUNCTION ora_compat.upper(text) RETURNS text '
                       'LANGUAGE sql IMMUTABLE AS %L',
                       format('SELECT pg_catalog.upper($1 COLLATE %I)', unicode));
        EXECUTE format('CREATE OR REPLACE FUNCTION ora_compat.lower(text) RETURNS text '
                       'LANGUAGE sql IMMUTABLE AS %L',
                       format('SELECT pg_catalog.lower($1 COLLATE %I)', unicode));
    END IF;
END $$;
CREATE OR REPLACE FUNCTION ora_compat.number_like(numeric, text) RETURNS boolean
    LANGUAGE sql IMMUTABLE AS 'SELECT pg_catalog.trim_scale($1)::text LIKE $2';
CREATE OR REPLACE FUNCTION ora_compat.number_not_like(numeric, text) RETURNS boolean
    LANGUAGE sql IMMUTABLE AS 'SELECT pg_catalog.trim_scale($1)::text NOT LIKE $2';

-- pg_catalog rounds double precision half to even; Oracle rounds half away from zero, as
-- pg_catalog's numeric round already does.
CREATE OR REPLACE FUNCTION ora_compat.round(double precision) RETURNS double precision
    LANGUAGE sql IMMUTABLE AS 'SELECT pg_catalog.round($1::numeric)::double precision';
CREATE OR REPLACE FUNCTION ora_compat.round(double precision, integer) RETURNS double precision
    LANGUAGE sql IMMUTABLE AS 'SELECT pg_catalog.round($1::numeric, $2)::double precision';
-- pg_catalog truncates double precision to whole numbers only.
CREATE OR REPLACE FUNCTION ora_compat.trunc(double precision, integer) RETURNS double precision
    LANGUAGE sql IMMUTABLE AS 'SELECT pg_catalog.trunc($1::numeric, $2)::double precision';

CREATE OR REPLACE VIEW ora_compat.dual AS
    SELECT 'X'::varchar(1) AS dummy, localtimestamp(0) AS sysdate, current_user::text AS "user";
GRANT SELECT ON ora_compat.dual TO PUBLIC;

-- Operators over the functions above. CREATE OPERATOR has no OR REPLACE: an operator that is
-- there already stays (its function was replaced above).
DO $$
BEGIN
    BEGIN
        CREATE OPERATOR ora_compat.+ (LEFTARG = timestamp, RIGHTARG = numeric,
                                      FUNCTION = ora_compat.timestamp_plus_days);
    EXCEPTION WHEN duplicate_function THEN NULL;
    END;
    BEGIN
        CREATE OPERATOR ora_compat.+ (LEFTARG = numeric, RIGHTARG = timestamp,
                                      FUNCTION = ora_compat.days_plus_timestamp);
    EXCEPTION WHEN duplicate_function THEN NULL;
    END;
    BEGIN
        CREATE OPERATOR ora_compat.- (LEFTARG = timestamp, RIGHTARG = numeric,
                                      FUNCTION = ora_compat.timestamp_minus_days);
    EXCEPTION WHEN duplicate_function THEN NULL;
    END;
    BEGIN
        CREATE OPERATOR ora_compat.~~ (LEFTARG = numeric, RIGHTARG = text,
                                       FUNCTION = ora_compat.number_like);
    EXCEPTION WHEN duplicate_function THEN NULL;
    END;
    BEGIN
        CREATE OPERATOR ora_compat.!~~ (LEFTARG = numeric, RIGHTARG = text,
                                        FUNCTION = ora_compat.number_not_like);
    EXCEPTION WHEN duplicate_function THEN NULL;
    END;
END
$$;
)sql";

// decode(expr, search1, result1, ..., [default]) for each pair of an expression type and a
// result type, with up to four search/result pairs; NULL matches NULL as in Oracle.
QString decodeOverloads() {
    // The expression and the result each take one of these three types, giving nine type pairings,
    // each with its own typed overloads.
    const QStringList types = {QStringLiteral("numeric"), QStringLiteral("text"),
                               QStringLiteral("timestamp")};
    // Collects one CREATE OR REPLACE statement per line, each ending in a semicolon, so the text
    // can follow the fixed script directly.
    QString sql;
    // e is the type of the expression and of the search values; r is the type of the results and
    // of the default.
    for (const QString& e : types) {
        for (const QString& r : types) {
            // Four pair counts, each with and without a default, give eight signatures per
            // pairing: 72 decode functions in all.
            for (int pairs = 1; pairs <= 4; ++pairs) {
                for (int withDefault = 0; withDefault <= 1; ++withDefault) {
                    // Argument $1 is the expression.
                    QStringList args{e};
                    QString body = QStringLiteral("SELECT CASE");
                    // Pair p binds search value $(2+2p) and result $(3+2p): with two pairs the
                    // body reads CASE WHEN $1 IS NOT DISTINCT FROM $2 THEN $3 WHEN $1 IS NOT
                    // DISTINCT FROM $4 THEN $5.
                    for (int p = 0; p < pairs; ++p) {
                        // Each pair adds a search argument of type e and a result argument of type
                        // r.
                        args << e << r;
                        // IS NOT DISTINCT FROM, unlike =, is true when both sides are null, which
                        // is how a null expression matches a null search value.
                        body += QStringLiteral(" WHEN $1 IS NOT DISTINCT FROM $%1 THEN $%2")
                                    .arg(2 + 2 * p)
                                    .arg(3 + 2 * p);
                    }
                    // The default is always the last argument, so its number is the argument count
                    // after appending: two pairs plus a default make six arguments and ELSE $6.
                    if (withDefault) {
                        args << r;
                        body += QStringLiteral(" ELSE $%1").arg(args.size());
                    }
                    // Without a default the CASE has no ELSE and yields null when no search value
                    // matches.
                    body += QStringLiteral(" END");
                    // For e numeric, r text and one pair this gives CREATE OR REPLACE FUNCTION
                    // ora_compat.decode(numeric,numeric,text) RETURNS text LANGUAGE sql IMMUTABLE
                    // AS 'SELECT CASE WHEN $1 IS NOT DISTINCT FROM $2 THEN $3 END'; the body holds
                    // no single quotes, so the plain quoting holds.
                    sql += QStringLiteral(
                               "CREATE OR REPLACE FUNCTION ora_compat.decode(%1) "
                               "RETURNS %2 LANGUAGE sql IMMUTABLE AS '%3';\n")
                               .arg(args.join(u','), r, body);
                }
            }
        }
    }
    return sql;
}

}  // namespace

// The decode statements are generated afresh on each call and follow kCompatSql, so they run after
// the advisory lock is taken.
void installOracleCompat(Connection& c) {
    // Any engine other than PostgreSQL returns without sending anything, so this may be called for
    // every connection.
    if (c.engine() != Engine::PostgreSQL) return;
    // One script, so one transaction: sessions installing at once wait for each other.
    c.executeNative(QString::fromUtf8(kCompatSql) + decodeOverloads(), {});
}

}  // namespace pdb

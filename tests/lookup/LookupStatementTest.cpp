// The search and order lines of the lookup statements, and the rows each operator finds on both
// engines with the typed text bound as a parameter.

#include <gtest/gtest.h>

#include "lookup/LookupStatement.h"
#include "platform/db/Query.h"
#include "tests/lookup/LookupFixture.h"

using namespace lookup;

TEST(LookupLines, WrapTheCallersStatementBetweenTheMarkers) {
    // The column name is trimmed and double-quoted. The caller's statement is kept whole, newline
    // included, as a subquery.
    EXPECT_EQ(lookupLines("select 1 a\nfrom dual", " Código "),
              (QStringList{"SELECT * FROM (", "select 1 a\nfrom dual", ")", kWhereMarker,
                           kOrderMarker, "ORDER BY \"Código\""}));
    // An empty column gives no ORDER BY line: only the three wrapping lines and the two markers
    // remain.
    EXPECT_EQ(lookupLines("select 1 a", "").size(), 5);
}

// The WHERE line goes straight after the where marker. A second call replaces that line instead of
// adding another, and the ORDER BY line after the order marker is left alone.
TEST(LookupLines, ASecondSearchReplacesTheFirstAndKeepsTheOrder) {
    QStringList lines = lookupLines("select 1 a", "a");
    setSearchLine(lines, "x = 1");
    setSearchLine(lines, "y = 2");
    EXPECT_EQ(lines, (QStringList{"SELECT * FROM (", "select 1 a", ")", kWhereMarker, "WHERE y = 2",
                                  kOrderMarker, "ORDER BY \"a\""}));
}

TEST(LookupLines, TwoSortsLeaveOneOrderLineAndKeepTheCondition) {
    QStringList lines = lookupLines("select 1 a", "");
    setSearchLine(lines, "x = 1");
    setOrderLine(lines, "a");
    // Double quotes inside a column name are doubled, so say "hi" becomes "say ""hi""" within the
    // quotes.
    setOrderLine(lines, "say \"hi\"");
    EXPECT_EQ(lines.mid(3), (QStringList{kWhereMarker, "WHERE x = 1", kOrderMarker,
                                         "ORDER BY \"say \"\"hi\"\"\""}));
}

TEST(LookupValues, CaseModesConvertEveryLetterAsTheDatabaseDoes) {
    EXPECT_EQ(caseValue("ção", CaseMode::Upper), "ÇÃO");
    EXPECT_EQ(caseValue("ÇÃO", CaseMode::Lower), "ção");
    EXPECT_EQ(caseValue("Ação", CaseMode::Identical), "Ação");
    // "Contendo" trims the spaces, tabs and line breaks around the text and wraps it in % on both
    // sides. The single quote stays in the value because the value is bound as a parameter, not
    // spliced into the statement. "LIKE" is not one of the operator names, so it throws.
    EXPECT_EQ(predicate("Contendo", " \t a'b \r\n").value, "%a'b%");
    EXPECT_THROW(predicate("LIKE", "x"), std::invalid_argument);
}

TEST(LookupValues, NumberColumnsBecomeTextWhereTheCaseFunctionsOrLikeNeedIt) {
    using pdb::FieldType;
    // A number column is turned into text with to_char when a case function wraps it, or when the
    // operator is a LIKE one such as "Iniciado". A plain comparison such as "<" keeps the bare
    // quoted column.
    EXPECT_EQ(columnExpression("Código", CaseMode::Upper, FieldType::Integer, "="),
              "Upper(to_char(\"Código\"))");
    EXPECT_EQ(columnExpression("Código", CaseMode::Identical, FieldType::Float, "Iniciado"),
              "to_char(\"Código\")");
    EXPECT_EQ(columnExpression("Código", CaseMode::Identical, FieldType::Integer, "<"),
              "\"Código\"");
    EXPECT_EQ(columnExpression("Nome", CaseMode::Lower, FieldType::Text, "="), "Lower(\"Nome\")");
}

class LookupSearchRows : public LookupTest {
protected:
    // The codes that the search line for column/mode/operator/text selects, in code order.
    QList<qint64> codes(const QString& column, CaseMode mode, pdb::FieldType type,
                        const QString& op, const QString& text) {
        // Builds the same lines the dialog builds, ordered by "Código". The results therefore come
        // back in code order, and field 0 is the code.
        pdb::Query q;
        q.sql() = lookupLines(kItems, "Código");
        // The case mode is applied to the typed text before the operator adds its wildcards. For
        // example, "areia" in Upper mode with "Iniciado" is bound as "AREIA%".
        const Predicate p = predicate(op, caseValue(text, mode));
        setSearchLine(q.sql(), columnExpression(column, mode, type, op) + u' ' + p.sql);
        q.paramByName(kSearchParam).setText(p.value);
        q.open();
        QList<qint64> found;
        for (; !q.eof(); q.next()) found << q.field(0).asInteger();
        return found;
    }
};

TEST_P(LookupSearchRows, EachOperatorSelectsItsRowsWithTheTextBound) {
    using pdb::FieldType;
    struct Case {
        const char* column;
        CaseMode mode;
        FieldType type;
        const char* op;
        QString text;
        QList<qint64> expected;
    };
    // Traced on the six rows: "" with "Iniciado" binds "%", which matches every description except
    // the NULL of row 5. "FINA" in Lower mode with "Finalizado" binds "%fina", matching only
    // "Areia fina". In "r_i" the underscore is a LIKE wildcard, so it matches "rei" in both
    // "Areia" rows. The quoted OR text is bound whole and finds nothing. Code 2 with "Iniciado"
    // compares to_char(codigo) with "2%".
    const Case cases[] = {
        {"Descrição", CaseMode::Upper, FieldType::Text, "Iniciado", "areia", {1, 2}},
        {"Descrição", CaseMode::Upper, FieldType::Text, "Iniciado", "", {1, 2, 3, 4, 6}},
        {"Descrição", CaseMode::Lower, FieldType::Text, "Finalizado", "FINA", {1}},
        {"Descrição", CaseMode::Identical, FieldType::Text, "Contendo", "'", {4}},
        {"Descrição", CaseMode::Identical, FieldType::Text, "Contendo", "r_i", {1, 2}},
        {"Descrição", CaseMode::Upper, FieldType::Text, "=", "cimento", {3}},
        // Accented letters change case in the value and in the column alike.
        {"Descrição", CaseMode::Upper, FieldType::Text, "Contendo", "ÁGUA", {4}},
        {"Descrição", CaseMode::Lower, FieldType::Text, "Contendo", "ÁGUA", {4}},
        {"Descrição", CaseMode::Upper, FieldType::Text, "Iniciado", "porç", {6}},
        {"Descrição", CaseMode::Identical, FieldType::Text, "=", "x' OR 'a'='a", {}},
        {"Código", CaseMode::Identical, FieldType::Integer, "<", "3", {1, 2}},
        {"Código", CaseMode::Identical, FieldType::Integer, "<=", "3", {1, 2, 3}},
        {"Código", CaseMode::Identical, FieldType::Integer, ">", "4", {5, 6}},
        {"Código", CaseMode::Identical, FieldType::Integer, ">=", "5", {5, 6}},
        {"Código", CaseMode::Identical, FieldType::Integer, "<>", "1", {2, 3, 4, 5, 6}},
        {"Código", CaseMode::Upper, FieldType::Integer, "Iniciado", "2", {2}},
    };
    // SQLite's LIKE ignores the case of plain letters (its connections do not switch on
    // case_sensitive_like), so "&Idêntico" with LIKE is checked where the engine keeps case.
    if (engine() == pdb::Engine::PostgreSQL) {
        // "%areia%" in Identical mode cannot match the capital A of "Areia".
        EXPECT_EQ(codes("Descrição", CaseMode::Identical, FieldType::Text, "Contendo", "areia"),
                  QList<qint64>{});
    }
    for (const Case& c : cases)
        EXPECT_EQ(codes(c.column, c.mode, c.type, c.op, c.text), c.expected)
            << c.column << " " << c.op << " " << c.text.toStdString();
}

DRE_INSTANTIATE_ENGINES(LookupSearchRows);

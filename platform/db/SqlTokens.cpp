/*
 * Splits SQL text into tokens that together cover every character of it. tokenizeSql walks the
 * text once and picks a token kind from the current character and the one after it; the scan
 * helpers return the end offset of a quoted string or name, a number or a dollar-quoted body. Each
 * token keeps its text and start offset, so joinTokens over the whole list gives the input back.
 */
#include "platform/db/SqlTokens.h"

namespace pdb {

namespace {

// Oracle allows $ and # inside unquoted names.
bool isNameStart(QChar c) {
    return c.isLetter() || c == u'_';
}
bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// Returns the offset just past the closing quote. In 'it''s' the doubled quote is skipped and the
// end falls after the last quote; with no closing quote the result is s.size().
qsizetype scanDelimited(const QString& s, qsizetype i, QChar quote) {
    // i is at the opening quote; a doubled quote is an escaped one.
    ++i;
    while (i < s.size()) {
        if (s[i] == quote) {
            if (i + 1 < s.size() && s[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return s.size();
}

qsizetype scanNumber(const QString& s, qsizetype i) {
    while (i < s.size() && s[i].isDigit()) ++i;
    // A dot followed by another dot stays out of the number, so "1..5" gives the number 1, two '.'
    // operators and 5.
    if (i < s.size() && s[i] == u'.' && !(i + 1 < s.size() && s[i + 1] == u'.')) {
        ++i;
        while (i < s.size() && s[i].isDigit()) ++i;
    }
    // The exponent is taken only when a digit follows the e and its optional sign: "2e+" gives the
    // number 2, the identifier e and the operator +.
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) ++j;
        if (j < s.size() && s[j].isDigit()) {
            i = j;
            while (i < s.size() && s[i].isDigit()) ++i;
        }
    }
    return i;
}

// A PostgreSQL dollar-quoted string ($$...$$ or $tag$...$tag$) at i, as native statements and
// function bodies write them; its end, or i when there is none.
qsizetype scanDollarQuoted(const QString& s, qsizetype i) {
    qsizetype j = i + 1;
    while (j < s.size() && (s[j].isLetter() || s[j] == u'_')) ++j;
    // "$1" or a lone '$' is not dollar-quoted and returns i, so the caller falls through to the
    // operator branches.
    if (j >= s.size() || s[j] != u'$') return i;
    const QString tag = s.mid(i, j - i + 1);
    // The body ends at the next copy of the same tag, e.g. $fn$ … $fn$; with none it runs to the
    // end of the text.
    const qsizetype close = s.indexOf(tag, j + 1);
    return close < 0 ? s.size() : close + tag.size();
}

bool isTwoCharOperator(QStringView two) {
    static const QStringView ops[] = {u"||", u"<=", u">=", u"<>", u"!=",
                                      u"::", u":=", u"=>", u"**", u"^="};
    for (auto op : ops)
        if (two == op) return true;
    return false;
}

}  // namespace

bool SqlToken::isWord(QStringView word) const {
    return kind == SqlTokenKind::Identifier && text.compare(word, Qt::CaseInsensitive) == 0;
}

SqlTokens tokenizeSql(const QString& s) {
    SqlTokens out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    // Every branch must pass an end greater than i, or the loop below would not move on.
    auto push = [&](SqlTokenKind kind, qsizetype end) {
        out.push_back({kind, s.mid(i, end - i), i});
        i = end;
    };
    while (i < n) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        if (c.isSpace()) {
            qsizetype j = i;
            while (j < n && s[j].isSpace()) ++j;
            push(SqlTokenKind::Whitespace, j);
        } else if (c == u'-' && next == u'-') {
            qsizetype j = s.indexOf(u'\n', i);
            push(SqlTokenKind::Comment, j < 0 ? n : j);
        } else if (c == u'/' && next == u'*') {
            qsizetype j = s.indexOf(QStringLiteral("*/"), i + 2);
            push(SqlTokenKind::Comment, j < 0 ? n : j + 2);
        } else if (c == u'\'') {
            push(SqlTokenKind::String, scanDelimited(s, i, u'\''));
        } else if (c == u'"') {
            push(SqlTokenKind::QuotedIdentifier, scanDelimited(s, i, u'"'));
        } else if (c == u'$' && scanDollarQuoted(s, i) > i) {
            push(SqlTokenKind::String, scanDollarQuoted(s, i));
        } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
            push(SqlTokenKind::Number, scanNumber(s, i));
        } else if (isNameStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(s[j])) ++j;
            push(SqlTokenKind::Identifier, j);
        } else if (c == u':' && isNameChar(next)) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(s[j])) ++j;
            push(SqlTokenKind::Parameter, j);
        } else if (i + 1 < n && isTwoCharOperator(QStringView(s).mid(i, 2))) {
            push(SqlTokenKind::Operator, i + 2);
        } else {
            push(SqlTokenKind::Operator, i + 1);
        }
    }
    return out;
}

QString joinTokens(const SqlTokens& tokens, size_t from, size_t to) {
    QString out;
    // Clamped so the default to reaches the last token; a from at or past to gives an empty
    // string.
    to = std::min(to, tokens.size());
    for (size_t k = from; k < to; ++k) out += tokens[k].text;
    return out;
}

}  // namespace pdb

#pragma once
// A tokenizer of the module's SQL text (Oracle dialect). Tokens keep their place in the text and
// cover it whole, so joining their texts gives the input back exactly; rewrites work on the token
// list and never look inside strings, quoted names or comments.

#include <QString>
#include <vector>

namespace pdb {

enum class SqlTokenKind {
    Whitespace,
    Comment,           // -- to end of line, or /* ... */
    Identifier,        // unquoted name or keyword
    QuotedIdentifier,  // "Name", with "" inside
    String,            // 'text', with '' inside, or $$text$$
    Number,
    Parameter,  // :name or :1 (the text includes the colon)
    Operator,   // punctuation and operators; :: and := are one token
};

struct SqlToken {
    SqlTokenKind kind;
    QString text;
    qsizetype pos = 0;  // offset in the tokenized text

    bool is(SqlTokenKind k) const { return kind == k; }
    // An unquoted name equal to word without regard to case.
    bool isWord(QStringView word) const;
    bool isOp(QStringView op) const { return kind == SqlTokenKind::Operator && text == op; }
    // Whitespace or comment: no meaning to the statement.
    bool isBlank() const {
        return kind == SqlTokenKind::Whitespace || kind == SqlTokenKind::Comment;
    }
    // The parameter's name as written, without the colon.
    QString parameterName() const { return text.mid(1); }
};

using SqlTokens = std::vector<SqlToken>;

// Unterminated strings, quoted names and comments run to the end of the text.
SqlTokens tokenizeSql(const QString& sql);

// The texts of tokens [from, to) joined.
QString joinTokens(const SqlTokens& tokens, size_t from = 0, size_t to = size_t(-1));

}  // namespace pdb

/*
 * Turns a run's codes and letters into header texts, querying the database for the company texts,
 * filtered by the permission function, and for the account, family and group names. A code of 0
 * prints as empty text and skips the name lookup. Option letters become captions by their position
 * in a letter string. Account checks and an inactive group raise std::runtime_error, which leaves
 * lookUpHeader without a header.
 */
#include "report/ReportHeaderLookup.h"

#include <QStringList>
#include <stdexcept>

#include "platform/db/Query.h"

namespace report {

namespace {

QString codeText(double code) {
    // Zero means not entered and prints empty. Otherwise the code prints with no decimals.
    return code == 0 ? QString() : QString::number(code, 'f', 0);
}

QString dateText(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The company list's text of a company the user may see: "( 01) Name"; empty when unseen.
QString companyText(double code) {
    pdb::Query q;
    // A company the permission function rejects returns no row, which gives an empty text.
    q.sql() << QStringLiteral(
                   "select '('||to_char(codigo_empresa,'00')||') '||razao_social razao_social")
            << QStringLiteral("from NORVA_FIS.EMPRESA")
            << QStringLiteral("where NORVA.PERMISSAO_EMPRESA(codigo_empresa) = 1")
            << QStringLiteral("and codigo_empresa = :codigo_empresa");
    q.paramByName(QStringLiteral("codigo_empresa")).setFloat(code);
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("razao_social")).asString();
}

QString accountName(double conta, double empresa) {
    pdb::Query q;
    q.sql() << QStringLiteral("select c.conta, c.classificacao, c.descricao, c.ativa,")
            << QStringLiteral(
                   "NORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(c.codigo_conta_contabil) "
                   "possui_filhos")
            << QStringLiteral("from NORVA_FIS.CONTA_CONTABIL c")
            << QStringLiteral(" where ((c.codigo_empresa = :codigo_empresa)or ")
            << QStringLiteral("c.codigo_empresa in (select codigo_empresa from NORVA_FIS.FILIAL")
            << QStringLiteral("where codigo_empresa_filial = :codigo_empresa))")
            << QStringLiteral("and c.conta = :conta");
    q.paramByName(QStringLiteral("codigo_empresa")).setFloat(empresa);
    q.paramByName(QStringLiteral("conta")).setFloat(conta);
    q.open();
    // The checks run in this order on the first row: missing, then inactive, then an account with
    // children.
    if (q.isEmpty()) throw std::runtime_error("Conta Contábil inexistente!");
    if (q.fieldByName(QStringLiteral("ativa")).asInteger() == 0)
        throw std::runtime_error("Conta Contábil Inativa!");
    if (q.fieldByName(QStringLiteral("possui_filhos")).asInteger() == 1)
        throw std::runtime_error("Conta Contábil não é do tipo analítica!");
    return q.fieldByName(QStringLiteral("descricao")).asString();
}

QString familyName(double familia) {
    pdb::Query q;
    q.sql() << QStringLiteral("select f.codigo_familia, f.nome from NORVA_MAT.FAMILIA f")
            << QStringLiteral("where f.codigo_familia = :codigo_familia");
    q.paramByName(QStringLiteral("codigo_familia")).setFloat(familia);
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("nome")).asString();
}

// The group's name, or unchanged when the group is unknown (the window only warns then).
QString groupName(double grupo, double familia, const QString& unchanged) {
    pdb::Query q;
    q.sql() << QStringLiteral("select g.codigo_grupo, g.nome, g.codigo_familia, g.ativo")
            << QStringLiteral("from NORVA_MAT.GRUPO g")
            << QStringLiteral(
                   "where g.codigo_familia = "
                   "decode(nvl(:codigo_familia,0),0,g.codigo_familia,:codigo_familia)")
            << QStringLiteral("and g.codigo_grupo = :codigo_grupo");
    q.paramByName(QStringLiteral("codigo_familia")).setFloat(familia);
    q.paramByName(QStringLiteral("codigo_grupo")).setFloat(grupo);
    q.open();
    if (q.isEmpty()) return unchanged;
    if (q.fieldByName(QStringLiteral("ativo")).asInteger() != 1)
        throw std::runtime_error("Atenção! Grupo Informado não está ativo!");
    return q.fieldByName(QStringLiteral("nome")).asString();
}

QString choiceCaption(const QString& letter, const QString& letters, const QStringList& captions) {
    // The upper-cased letter's position picks the caption; for example, "e" is position 1 of
    // "BEVC", giving "Emissão". More than one letter, or an unknown letter, gives empty text.
    const qsizetype i = letters.indexOf(letter.toUpper());
    return letter.size() == 1 && i >= 0 ? captions[i] : QString();
}

}  // namespace

ReportHeader lookUpHeader(const HeaderChoices& c) {
    ReportHeader h;
    // A local company of 0 shows " <Todas>" without a query. The company itself is queried even
    // when it is 0.
    h.empresaLocal = c.empresaLocal == 0 ? QStringLiteral(" <Todas>") : companyText(c.empresaLocal);
    h.empresa = companyText(c.empresa);
    h.dataInicio = dateText(c.inicio);
    h.dataFim = dateText(c.fim);
    h.dataBase = dateText(c.dataBase);
    h.relativo = choiceCaption(c.relativo, QStringLiteral("BEVC"),
                               {QStringLiteral("Baixa"), QStringLiteral("Emissão"),
                                QStringLiteral("Vencimento"), QStringLiteral("Criação")});
    h.tipoGrupo = choiceCaption(c.tipo, QStringLiteral("PMT"),
                                {QStringLiteral("Produtos"), QStringLiteral("Materiais e Serviços"),
                                 QStringLiteral("Todos")});
    h.contaContabil = codeText(c.contaContabil);
    // Looked up only when an account was entered. A rejected account throws out of this function.
    if (c.contaContabil != 0) h.nomeEmpenho = accountName(c.contaContabil, c.empresa);
    h.almoxarifado = c.almoxarifado;
    h.categoriaCompra = c.categoriaCompra;
    h.desconsideraContas = c.desconsideraContas;
    h.desconsideraGrupo = c.desconsideraGrupo;
    h.familia = codeText(c.familia);
    if (c.familia != 0) h.nomeFamilia = familyName(c.familia);
    h.grupo = codeText(c.grupo);
    // The header's current group name is the text kept when the group is not found.
    if (c.grupo != 0) h.nomeGrupo = groupName(c.grupo, c.familia, h.nomeGrupo);
    return h;
}

}  // namespace report

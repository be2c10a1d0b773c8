/*
 * Returns fixed statement texts for the error window and the inconsistency listing; nothing here
 * opens or uses a connection.
 */
#include "errors/ErrorStatements.h"

namespace errors {

QString userMessageSql() {
    return QStringLiteral("select norva.pkg_erro.mensagem_erro(:1) mensagem from dual");
}

QString recordInconsistenciesBlock() {
    return QStringLiteral("BEGIN  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
}

QString clearInconsistenciesBlock() {
    // One anonymous block runs the package's clearing and then deletes the table's rows.
    return QStringLiteral(
        "BEGIN  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
        "  DELETE NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
}

QString inconsistenciesSql() {
    return QStringLiteral(
        "select i.*, substr(i.descricao_erro, 1, 250) descricao\n"
        "from norva_fis.inconsistencia_contabilizacao i\n"
        "order by i.data, i.especie");
}

}  // namespace errors

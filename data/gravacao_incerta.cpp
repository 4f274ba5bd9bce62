#include "gravacao_incerta.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"

namespace talvex::data {

TGravacao DesfechoDaGravacao(TDBConnection& conexao, const ECommitUnknown& erro, bool novo,
                             const QString& existe, const QVariantMap& params) {
    switch (conexao.CommitOutcome(erro.Transaction())) {
    case TCommitOutcome::Committed:
        return TGravacao::Gravada;
    case TCommitOutcome::RolledBack:
        return TGravacao::NaoGravada;
    case TCommitOutcome::Unknown:
        break;
    }
    if (!novo)
        return TGravacao::Incerta;
    try {
        const bool achou = !conexao.ExecSQLScalar(existe, params).isNull();
        conexao.Rollback();
        return achou ? TGravacao::Gravada : TGravacao::Incerta;
    } catch (const EDatabaseError&) {
        try {
            conexao.Rollback();
        } catch (const EDatabaseError&) {
        }
        return TGravacao::Incerta;
    }
}

QString MensagemGravada(const QString& documento) {
    return documento + QStringLiteral(" foi gravada; confira antes de continuar.");
}

QString MensagemIncerta(const QString& documento) {
    return QStringLiteral(
               "A conexão com o banco de dados caiu enquanto o servidor confirmava a gravação e não "
               "foi possível saber se ") +
           documento.at(0).toLower() + documento.mid(1) +
           QStringLiteral(" foi gravada. Quando o servidor voltar, confira-a antes de repetir a operação.");
}

} // namespace talvex::data

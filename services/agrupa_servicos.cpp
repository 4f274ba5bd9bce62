/*
 * Merges the chosen service orders into one new order. Agrupar has impedimento lock and examine
 * the orders, then hands the same numbers to the data access object as comma-separated text. Both
 * steps have to run on the one connection opened in the constructor, because the row locks belong
 * to its transaction. A refusal or an exception rolls that transaction back, which also frees the
 * locks.
 */
#include "services/agrupa_servicos.h"

#include "data/conexao_paralela.h"
#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "services/modelo_dao_servicos.h"

#include <QHash>
#include <QPair>
#include <QStringList>

namespace talvex::services {

AgrupamentoServicos::AgrupamentoServicos(const TDBConnection& base)
    : m_conexao(talvex::data::SessaoPropria(base, QStringLiteral("agrupa-servicos-"))) {
    m_conexao->Connect();
    for (auto* q : {&m_servicos, &m_itens, &m_consulta, &m_update})
        *q = std::make_unique<TDBQuery>(m_conexao.get());
}

AgrupamentoServicos::~AgrupamentoServicos() = default;

QString AgrupamentoServicos::impedimento(const QList<int>& codigos) {
    // Locked, so that no receipt or NFS-e is issued for them while the new order is made.
    TDBQuery q(m_conexao.get());
    q.SQL.SetText(QStringLiteral(
        R"(select "CODSERV", "CODCLI", coalesce(trim("NF"), '') <> '' or coalesce(trim("NFSE"), '') <> '' )"
        R"(as "EMITIDA" from "SERVICOS" where "CODSERV" = any(CAST(:codigos AS integer[])) for update)"));
    q.ParamByName(QStringLiteral("codigos")).SetValue(ArrayDeOS(codigos));
    q.Open();
    // Keyed by number because the query sets no row order. The loop below follows the selection
    // instead, so the message names the first offending order as selected.
    QHash<int, QPair<QVariant, bool>> ordens;
    for (q.First(); !q.Eof(); q.Next())
        ordens.insert(q.FieldByName(QStringLiteral("CODSERV")).AsInteger(),
                      {q.FieldByName(QStringLiteral("CODCLI")).Value(),
                       q.FieldByName(QStringLiteral("EMITIDA")).AsBoolean()});
    q.Close();
    const auto nomeada = [](const QString& texto, int cod) {
        return texto + QStringLiteral("\nO.S. Nº %1").arg(cod);
    };
    for (int cod : codigos) {
        if (!ordens.contains(cod))
            return QStringLiteral("O.S. %1 não encontrada!").arg(cod);
        const auto& [cliente, emitida] = ordens.value(cod);
        // The first order sets the customer: orders 10, 11 and 12 of customers 5, 5 and 7 are
        // refused naming 12. Its own presence was checked on the first pass.
        if (cliente != ordens.value(codigos.first()).first)
            return nomeada(
                QStringLiteral("Emissão de OS em grupo somente para o mesmo cliente. Verifique as OS "
                               "selecionadas!"),
                cod);
        if (emitida)
            return nomeada(QStringLiteral("Emissão de OS em grupo somente para Saídas sem NFSe emitida. "
                                          "Verifique as OS selecionadas!"),
                           cod);
    }
    return QString();
}

int AgrupamentoServicos::Agrupar(const QList<int>& codigos) {
    if (codigos.isEmpty())
        return 0;
    try {
        if (const QString motivo = impedimento(codigos); !motivo.isEmpty()) {
            // Rolled back before the dialog opens, so the orders do not stay locked while the
            // message waits for an answer.
            m_conexao->Rollback();
            MessageDlg(motivo, mtWarning, {mbOK});
            return 0;
        }
        QStringList lista;
        for (int c : codigos)
            lista << QString::number(c);
        TModeloDAOServicos dao(ConsultasServicos{m_conexao.get(), m_servicos.get(), m_itens.get(),
                                                 m_consulta.get(), m_update.get()});
        // Commits the new order together with the locks taken above.
        return dao.Agrupar(lista.join(QStringLiteral(", ")));
    } catch (...) {
        m_conexao->Rollback();
        throw;
    }
}

} // namespace talvex::services

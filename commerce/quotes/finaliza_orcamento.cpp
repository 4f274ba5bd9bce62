/*
 * Records the customer's answer on the dataset the quote entry screen itself uses. EscolherOpcao
 * puts the row into edit, Alterar confirms, writes and commits, and Cancelar, which the destructor
 * also calls when nothing was written, rolls back. Commit and rollback act on the quote's own
 * connection, so they take in whatever else is pending there.
 */
#include "commerce/quotes/finaliza_orcamento.h"

#include "commerce/dados_comuns.h"
#include "commerce/quotes/orcamento_dados.h"
#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QDateTime>

namespace talvex::commerce {

using comum::campo;

FinalizaOrcamento::FinalizaOrcamento(OrcamentoDados& orcamento) : m_orcamento(orcamento) {}

// Exceptions stop here because one leaving a destructor would end the program.
FinalizaOrcamento::~FinalizaOrcamento() {
    try {
        if (!m_gravado)
            Cancelar();
    } catch (...) { // the session may be gone; nothing was written then
    }
}

void FinalizaOrcamento::EscolherOpcao(Opcao opcao) {
    m_opcao = opcao;
    TDBQuery& v = m_orcamento.ZTVendas();
    if (m_opcao != Nenhuma && v.Active() && !v.IsEmpty() && !comum::editandoLinha(v))
        v.Edit();
}

bool FinalizaOrcamento::ConferirOpcao() const {
    if (m_opcao != Nenhuma)
        return true;
    ShowMessage(QStringLiteral("Escolha uma das opções!"));
    return false;
}

bool FinalizaOrcamento::Alterar(const QString& data, const QString& justificativa) {
    TDBQuery& v = m_orcamento.ZTVendas();
    if (m_opcao == Nenhuma || !v.Active() || v.IsEmpty())
        return false;
    if (MessageDlg(QStringLiteral("Confirma operação?"), mtConfirmation, mbYesNo, 0) != mrYes)
        return false;
    QDate dia;
    QString digitos = data;
    // Removes what the input mask leaves, so "__/__/____" counts as empty. A half-typed
    // "12/0_/____" leaves "120" and is refused below as a date.
    digitos.remove(u'/').remove(u' ').remove(u'_');
    if (m_opcao == Aprovado) {
        if (digitos.isEmpty()) {
            // The server's date is preferred; this machine's clock serves if the query returns
            // null.
            const QVariant hoje = m_orcamento.Conexao().ExecSQLScalar(QStringLiteral("select CURRENT_DATE"));
            dia = hoje.isNull() ? QDate::currentDate() : hoje.toDate();
        } else {
            dia = QDate::fromString(data.trimmed(), QStringLiteral("dd/MM/yyyy"));
            if (!dia.isValid()) {
                MessageDlg(QStringLiteral("'%1' não é uma data válida!").arg(data.trimmed()), mtWarning,
                           {mbOK});
                return false;
            }
        }
    }
    if (!comum::editandoLinha(v))
        v.Edit();
    campo(v, "STATUS")
        .SetAsString(m_opcao == Aprovado ? QStringLiteral("APROVADO") : QStringLiteral("NÃO APROVADO"));
    if (m_opcao == Aprovado)
        campo(v, "DATA_FIN").SetAsDateTime(QDateTime(dia, QTime(0, 0)));
    // Cut after uppercasing, which can lengthen a text ("ß" becomes "SS").
    campo(v, "JUSTIFICATIVA").SetAsString(justificativa.trimmed().toUpper().left(200));
    v.Post();
    m_orcamento.Conexao().Commit();
    // Set after the commit, so if Post or Commit throws, the destructor still cancels.
    m_gravado = true;
    return true;
}

void FinalizaOrcamento::Cancelar() {
    TDBQuery& v = m_orcamento.ZTVendas();
    // A row the entry screen is itself editing is not cancelled here, though the rollback below
    // runs in either case.
    if (comum::editandoLinha(v) && !m_orcamento.Editando())
        v.Cancel();
    m_orcamento.Conexao().Rollback();
}

} // namespace talvex::commerce

/*
 * Checks what the operator chose, then books the transfer as two entries of the same amount in one
 * transaction. The screen fills the public members, with accounts from Origens and Destinos and
 * the typed text, before it calls Transferir. ModoCaixa chooses the side opposite Origem: the cash
 * session CodMov of NCaixa, or the account Destino. Errors caught while writing roll back and
 * leave as EFinanceiro.
 */
#include "finance/transferencia.h"

#include "finance/finance_exceptions.h"
#include "finance/movimentos.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace talvex::finance {

Transferencia::Transferencia(TDBConnection& conexao, const QString& usuario)
    : m_conexao(conexao), m_usuario(usuario) {}

QList<QPair<int, QString>> Transferencia::Origens() const { return ContasAtivas(m_conexao); }

QList<QPair<int, QString>> Transferencia::Destinos() const {
    TDBQuery q(&m_conexao);
    // The inner join drops an account whose "NUMBANCO" has no match in "CADBANCO", so an account
    // can be offered as origin and yet be missing here.
    q.SQL.SetText(QStringLiteral(R"(select cc."CODCC", cc."TITULAR" from "CADCC" cc, "CADBANCO" cb where )"
                                 R"(cc."NUMBANCO" = cb."CODBACEN" and cc."INATIVO" = false order by cc."TITULAR")"));
    q.Open();
    QList<QPair<int, QString>> r;
    for (q.First(); !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("CODCC")).AsInteger(),
                  q.FieldByName(QStringLiteral("TITULAR")).AsString()});
    return r;
}

QString Transferencia::LimparValor(const QString& texto) {
    QString r;
    for (const QChar c : texto)
        if (c.isDigit() && c.unicode() < 0x80)
            r += c;
        else if (c == u',')
            r += c;
    return r;
}

Currency Transferencia::Valor(const QString& texto) {
    QString t = LimparValor(texto);
    const qsizetype virgula = t.indexOf(u',');
    // The first comma is the decimal point and later ones are dropped: "1,5,0" gives "1." and
    // "50", read as 1.50.
    if (virgula >= 0)
        t = t.left(virgula + 1).replace(u',', u'.') + t.mid(virgula + 1).remove(u',');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? Currency(v) : Currency();
}

bool Transferencia::ValidarCampos() const {
    // A lone comma survives LimparValor but reads as zero, so it is refused here like "0,00".
    if (LimparValor(TextoValor).isEmpty() || Valor(TextoValor) == Currency())
        return false;
    if (ModoCaixa)
        return Origem > 0 && Direcao != Sentido::Nenhum;
    return Origem > 0 && Destino > 0;
}

QString Transferencia::titular(int codCC) const {
    return m_conexao
        .ExecSQLScalar(QStringLiteral(R"(select "TITULAR" from "CADCC" where "CODCC" = :cc)"),
                       {{QStringLiteral("cc"), codCC}})
        .toString();
}

void Transferencia::Transferir() {
    // Thrown outside the try, so a refused form causes no rollback and keeps its plain message.
    if (!ValidarCampos())
        throw EFinanceiro(QStringLiteral("Preencha todas as opções!"));
    const Currency v = Valor(TextoValor);
    try {
        LancamentoConta conta;
        conta.Operador = m_usuario;
        conta.Compensado = true;
        conta.CodCC = Origem;
        if (ModoCaixa) {
            // The session is checked and locked in this transaction: a closing waits for the entry.
            if (CodMov <= 0 || SessaoAberta(m_conexao, NCaixa) != CodMov)
                throw ECaixaFechado();
            const bool debitar = Direcao == Sentido::DebitarCaixa;
            // Money leaving the session enters the account: for 100, DebitarCaixa books +100 on
            // the account and "D" in the session, CreditarCaixa -100 and "C". The session's Valor
            // stays positive because DC carries the direction.
            conta.Valor = debitar ? v : -v;
            conta.Descricao = debitar ? QStringLiteral("Transferência do caixa")
                                      : QStringLiteral("Transferência para o caixa");
            LancarConta(m_conexao, conta);
            LancamentoCaixa caixa;
            caixa.DC = debitar ? QStringLiteral("D") : QStringLiteral("C");
            caixa.Descricao = (debitar ? QStringLiteral("Transferência para ") : QStringLiteral("Transferência de ")) +
                              titular(Origem);
            caixa.Valor = v;
            caixa.TipoPagto = QStringLiteral("DINHEIRO");
            caixa.Operador = m_usuario;
            LancarCaixaNaSessao(m_conexao, CodMov, NCaixa, caixa);
        } else {
            conta.Valor = -v;
            conta.Descricao = QStringLiteral("Transferência para ") + titular(Destino);
            LancarConta(m_conexao, conta);
            // conta is reused: Operador and Compensado carry over, while account, sign and text
            // must be set anew.
            conta.CodCC = Destino;
            conta.Valor = v;
            conta.Descricao = QStringLiteral("Transferência de ") + titular(Origem);
            LancarConta(m_conexao, conta);
        }
        m_conexao.Commit();
    } catch (const ECaixaFechado&) {
        // This handler stands first so that a closed session gets its own message, without the
        // prefix of the general ones.
        m_conexao.Rollback();
        throw EFinanceiro(QStringLiteral("Caixa deve estar ABERTO!"));
    } catch (const ERUVeException& e) {
        m_conexao.Rollback();
        throw EFinanceiro(QStringLiteral("Erro ao efetuar transferência: ") + e.Message());
    } catch (const std::exception& e) {
        m_conexao.Rollback();
        throw EFinanceiro(QStringLiteral("Erro ao efetuar transferência: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace talvex::finance

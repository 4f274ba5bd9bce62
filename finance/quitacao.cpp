/*
 * Supplies the shared steps of settling instalments: finding the open cash session, locking and
 * re-checking the rows, running the write under a savepoint or up to its commit, and building the
 * update's columns and the entry texts. BloquearParcelas has to run in the same transaction as the
 * write, since its row locks last only until that transaction ends. Its EParcelaAlterada is the
 * signal on which EfetuarQuitacao rolls back.
 */
#include "finance/quitacao.h"

#include "finance/finance_exceptions.h"
#include "finance/movimentos.h"
#include "finance/quitar_receber.h"
#include "platform/base/format_settings.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QStringList>
#include <QVariantMap>
#include <exception>

namespace talvex::finance {

int SessaoParaMeio(TDBConnection& conexao, TCustomIniFile& ini, int& nCaixa) {
    nCaixa = NumeroCaixa(ini);
    if (nCaixa <= 0)
        return 0;
    // The till may have several open sessions; the lowest code wins. Without any, the empty result
    // converts to 0, the same answer as for a till that is not configured.
    return conexao
        .ExecSQLScalar(QStringLiteral(R"(select "CODMOV" from "MOVCAIXA" where "STATUS" = 'ABERTO' and )"
                                      R"("N_CAIXA" = :n order by "CODMOV" limit 1)"),
                       {{QStringLiteral("n"), nCaixa}})
        .toInt();
}

bool SessaoDoMeio(TDBConnection& conexao, TCustomIniFile& ini, int& meio, int& nCaixa, int& codCaixa) {
    // A means that does not go through the till succeeds at once and leaves nCaixa and codCaixa as
    // the caller set them.
    if (!MeioDeCaixa(meio))
        return true;
    codCaixa = SessaoParaMeio(conexao, ini, nCaixa);
    if (codCaixa > 0)
        return true;
    // Clears the chosen means, so the caller cannot go on with a cash payment that has no session;
    // nCaixa keeps the till number that was looked up.
    meio = -1;
    codCaixa = 0;
    return false;
}

void AbrirContasAtivas(TDBQuery& contas) {
    if (contas.Active())
        return;
    // The left join keeps accounts whose bank is not in "CADBANCO"; their bank name is null.
    contas.SQL.SetText(QStringLiteral(
        R"(select cc."CODCC", cc."TITULAR", cb."NOMEBANCO" as "nomeBanco" from "CADCC" cc left join "CADBANCO" cb )"
        R"(on cb."CODBACEN" = cc."NUMBANCO" where cc."INATIVO" = false order by cc."TITULAR", cc."CODCC")"));
    contas.Open();
}

void BloquearParcelas(TDBConnection& conexao, const QString& tabela, const QList<ParcelaLida>& parcelas) {
    // The name becomes part of the SQL text and of the key column's name, so only the two known
    // tables are accepted.
    if (tabela != QLatin1String("VCTOVENDA") && tabela != QLatin1String("VCTOCOMPRA"))
        throw EFinanceiro(QStringLiteral("Tabela de parcelas desconhecida: ") + tabela);
    const QString chave = QStringLiteral("ID_") + tabela;
    QStringList marcas;
    TDBQuery q(&conexao);
    QVariantMap p;
    // One placeholder per instalment: three give ":id0, :id1, :id2". The list must hold at least
    // one.
    for (int i = 0; i < parcelas.size(); ++i) {
        marcas << QStringLiteral(":id%1").arg(i);
        p.insert(QStringLiteral("id%1").arg(i), parcelas[i].Id);
    }
    // Locking in key order makes two workstations with overlapping selections wait for each other
    // instead of deadlocking.
    q.SQL.SetText(QStringLiteral(R"(select "%2", "NP", "VALOR", "VCTO" from "%1" where "%2" in (%3) )"
                                 R"(order by "%2" for update)")
                      .arg(tabela, chave, marcas.join(QStringLiteral(", "))));
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
    int conferidas = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const int id = q.FieldByName(chave).AsInteger();
        // The loop goes on after a match, so an instalment listed twice is counted twice and the
        // total still agrees with the list's size.
        for (const ParcelaLida& l : parcelas)
            if (l.Id == id) {
                if (q.FieldByName(QStringLiteral("NP")).AsInteger() != 0 ||
                    q.FieldByName(QStringLiteral("VALOR")).AsCurrency() != l.Valor ||
                    q.FieldByName(QStringLiteral("VCTO")).AsDateTime() != l.Vcto)
                    throw EParcelaAlterada(QStringLiteral("Parcela já quitada em outra estação!"));
                ++conferidas;
            }
    }
    q.Close();
    // A row deleted since it was read does not come back from the select: three requested and two
    // found ends here.
    if (conferidas != parcelas.size())
        throw EParcelaAlterada(QStringLiteral("Parcela já quitada em outra estação!"));
}

void GravarSobSavepoint(TDBConnection& conexao, const std::function<void()>& gravar) {
    std::exception_ptr falha;
    try {
        conexao.RunInSavepoint([&] {
            try {
                gravar();
            } catch (const EDatabaseError&) {
                throw;
            } catch (...) {
                // Only a database error unwinds the savepoint; the rule's own refusal rides on one.
                falha = std::current_exception();
                throw EDatabaseError(QStringLiteral("settlement refused"));
            }
        });
    } catch (...) {
        if (falha)
            std::rethrow_exception(falha);
        throw;
    }
}

void EfetuarQuitacao(TDBConnection& conexao, const std::function<void()>& gravar) {
    try {
        // Only a changed instalment is rolled back here; any other exception passes through with
        // the transaction not ended by this function.
        gravar();
    } catch (const EParcelaAlterada&) {
        conexao.Rollback();
        throw;
    }
    conexao.Commit();
}

QVariant InteiroOuNulo(const QVariant& valor) {
    // The null is given the type int, so that it is bound as an integer null.
    return valor.isNull() ? QVariant(QMetaType::fromType<int>()) : valor;
}

void MarcarQuitada(QStringList& sets, QVariantMap& valores, const QString& meio, const Currency& pago,
                   const QDateTime& momento, const QString& usuario) {
    // ":pago" fills two columns from one bound value. The caller adds its own columns to the same
    // list and map, so its parameter names must differ from those used here.
    sets << QStringLiteral(R"("VALORPAGO" = :pago)") << QStringLiteral(R"("VALORPAGOATUAL" = :pago)")
         << QStringLiteral(R"("PAGTOEFETIVADO" = 'S')") << QStringLiteral(R"("NP" = 1)")
         << QStringLiteral(R"("TIPOPAGTO" = :tipo)") << QStringLiteral(R"("CARTAO" = :cartao)")
         << QStringLiteral(R"("DATAPAGTO" = :datapagto)") << QStringLiteral(R"("OPERADOR" = :operador)")
         << QStringLiteral(R"("DATA_OPERADOR" = :agora)");
    valores.insert(QStringLiteral("pago"), pago.toString());
    valores.insert(QStringLiteral("tipo"), meio);
    valores.insert(QStringLiteral("cartao"),
                   meio.startsWith(QLatin1String("CARTAO")) ? QStringLiteral("S") : QStringLiteral("N"));
    valores.insert(QStringLiteral("datapagto"), momento);
    valores.insert(QStringLiteral("operador"), usuario.left(40));
    valores.insert(QStringLiteral("agora"), QDateTime::currentDateTime());
}

QString TextoDaParcela(TOrigemMovimento origem, int codigo, int parcela, const QString& razao) {
    return RotuloOrigem(origem) + QString::number(codigo) + QLatin1Char('/') + QString::number(parcela) +
           QStringLiteral(" - ") + razao + QStringLiteral(" - ");
}

QString TextoDoLancamento(const QString& parcela, const QString& meio, bool unico, const QString& obs,
                          const QString& descricao) {
    // The text of a single instalment carries its observation, cut to 300 characters; otherwise
    // the description is used uncut.
    return parcela + meio +
           (unico ? QStringLiteral(" Obs: ") + obs.left(300) : QStringLiteral(" Descrição: ") + descricao);
}

QString ProgramaCalculadora(TCustomIniFile& ini) {
    return ini.ReadString(QStringLiteral("Sistema"), QStringLiteral("Calculadora"), QString()).trimmed();
}

QString TextoMoeda(const Currency& valor) {
    // The quotes keep "R$ " literal, and the fixed Brazilian settings make 1234.5 read "R$
    // 1.234,50" whatever the workstation's locale.
    return FormatCurr(QStringLiteral("\"R$ \"#,##0.00"), valor, TFormatSettings::Brazil());
}

QDateTime MomentoDaLinha(const QDateTime& inicio, int i) {
    return inicio.addMSecs(qint64(i) * 8640);
}

} // namespace talvex::finance

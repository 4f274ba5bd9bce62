// The instalments of the purchase document and their payment on the spot.
#include "commerce/purchases/compra_calculos.h"
#include "commerce/purchases/compra_dados.h"
#include "commerce/purchases/compra_vencimentos.h"

#include "finance/finance_exceptions.h"
#include "finance/movimentos.h"
#include "finance/ordem_parcelas.h"
#include "platform/base/delphi_date.h"
#include "platform/base/dialogs.h"
#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace talvex::commerce {

namespace {
using talvex::finance::TOrigemMovimento;

// Money text for the messages, in Brazilian form: 1234.5 becomes "1.234,50".
QString moeda(double v) {
    return FormatFloat(QStringLiteral("#,##0.00"), v, TFormatSettings::Brazil());
}
} // namespace

// Rebuilds the instalments from the payment form on the header. Answering no to the question
// leaves the existing ones untouched. Once they are removed, a missing payment form ends the work
// there, so the purchase is left with no instalments.
void CompraDados::CalcularParcelas() {
    if (!m_editando)
        return;
    const int forma = m_compras->FieldByName(QStringLiteral("CODFORMAPAGTO")).AsInteger();
    if (!m_vcto->IsEmpty()) {
        const QString pergunta = forma > 0
                                     ? QStringLiteral("Todas as parcelas serão excluídas. Deseja continuar?")
                                     : QStringLiteral("Nenhuma forma de pagto foi selecionada. Todas as "
                                                      "parcelas serão excluídas. Confirma?");
        if (MessageDlg(pergunta, mtConfirmation, mbYesNo, 0) != mrYes)
            return;
        // Each row goes through excluirParcelaAtual, so what was paid for it is reversed before
        // the row disappears. Its Delete is what shrinks the set and ends this loop.
        while (!m_vcto->IsEmpty()) {
            m_vcto->First();
            excluirParcelaAtual();
        }
    }
    if (forma <= 0)
        return;
    // A form without an instalment count gives 0 here, and GerarParcelas does nothing with 0.
    const int n = m_conexao
                      ->ExecSQLScalar(
                          QStringLiteral(R"(select "PARC" from "CADFORMAPAGTO" where "CODFORMAPAGTO" = :f)"),
                          {{QStringLiteral("f"), forma}})
                      .toInt();
    GerarParcelas(n);
}

// Makes instalments 1 to n one at a time: append a row, suggest due date and value, let the screen
// change them, pay on the spot where the means asks for it, then post. Rows already posted stay
// when a later one is stopped.
void CompraDados::GerarParcelas(int n) {
    if (!m_editando || n <= 0)
        return;
    TDBQuery& c = *m_compras;
    TDBQuery& v = *m_vcto;
    const auto cab = [&](const char* nome) -> TField& { return c.FieldByName(QString::fromLatin1(nome)); };
    const int cod = CodCompra();
    const QDate entrada = cab("DATA").AsDate();
    const int diaFixo = cab("DIAVCTO").IsNull() ? 0 : cab("DIAVCTO").AsInteger();
    const int forma = cab("CODFORMAPAGTO").AsInteger();
    // The document number of the instalments is the first non-blank of invoice, supplier's order
    // and own order; a field holding only spaces counts as blank.
    QString nf = cab("NF").AsString().trimmed();
    if (nf.isEmpty())
        nf = cab("N_PED_FORN").AsString().trimmed();
    if (nf.isEmpty())
        nf = cab("N_PEDIDO").AsString().trimmed();
    const QString fornecedor =
        m_conexao
            ->ExecSQLScalar(QStringLiteral(R"(select "RAZAOSOC" from "CADFORN" where "CODFORN" = :f)"),
                            {{QStringLiteral("f"), cab("CODFORN").AsInteger()}})
            .toString()
            .trimmed();
    // What is still to be divided. It drops by the value accepted for each instalment, so a value
    // changed on screen shifts the following suggestions.
    double restante = cab("TOTAL").IsNull() ? 0 : cab("TOTAL").AsFloat();
    int passoMes = 1;
    QList<QPair<int, QDate>> feitas; // the instalments already made, for their order
    for (int p = 1; p <= n; ++p) {
        // Should a form hold the same instalment number twice, the row with the lowest code
        // decides; with no row, the days are 0.
        const int dias = m_conexao
                             ->ExecSQLScalar(QStringLiteral(R"(select "QTDEDIAS" from "CADPARCFORMAPAGTO" )"
                                                            R"(where "CODFORMAPAGTO" = :f and "NPARC" = :p )"
                                                            R"(order by "CODPARCFORMAPAGTO" limit 1)"),
                                             {{QStringLiteral("f"), forma}, {QStringLiteral("p"), p}})
                             .toInt();
        v.Append();
        const auto campo = [&](const char* nome) -> TField& {
            return v.FieldByName(QString::fromLatin1(nome));
        };
        campo("CODCOMPRA").SetAsInteger(cod);
        campo("NP").SetAsInteger(0);
        campo("PARCELA").SetAsInteger(p);
        campo("VCTO").SetAsDateTime(
            QDateTime(VencimentoParcelaCompra(entrada, dias, diaFixo, passoMes), QTime(0, 0)));
        // The remainder is shared among the instalments still to make, this one included. With a
        // total of 100 in 3 instalments, if the first is changed to 40, the second is suggested
        // from 60 over 2 and the last from what remains over 1.
        campo("VALOR").SetAsFloat(ParcelaDoRestante(restante, n - p + 1));
        campo("VALORPAGO").SetAsFloat(0);
        campo("VALORPAGOATUAL").SetAsFloat(0);
        // The answer of this showing only: a dialog closed by its frame cancels, whatever came before.
        bool seguir = false;
        // Shows the instalment until its value and date are acceptable. A negative answer doesn't
        // discard the row: the value must still be valid, only the date order is no longer
        // checked, and generation ends after this row is posted.
        for (;;) {
            seguir = OnMostrarParcela ? OnMostrarParcela(*m_fonteVcto) : true;
            const double valor = campo("VALOR").IsNull() ? 0 : campo("VALOR").AsFloat();
            // No instalment goes negative: each takes more than nothing and at most what is left.
            // Nor is one due before an earlier one of the purchase.
            const QString foraDeOrdem =
                seguir ? talvex::finance::VencimentoForaDeOrdem(
                             p, campo("VCTO").IsNull() ? QDate() : campo("VCTO").AsDateTime().date(), feitas)
                       : QString();
            // The small tolerance keeps binary rounding noise from refusing a value equal to the
            // remainder, since that remainder comes from repeated subtraction of doubles.
            if (valor > 0 && valor <= ArredondaCompra(restante) + 0.00001 && foraDeOrdem.isEmpty())
                break;
            // A bad value is reported ahead of a bad date; the date message appears only when the
            // value is fine.
            MessageDlg(!foraDeOrdem.isEmpty() && valor > 0 && valor <= ArredondaCompra(restante) + 0.00001
                           ? foraDeOrdem
                           : QStringLiteral(
                                 "Valor da parcela inválido! Informe um valor maior que zero e até R$ %1.")
                                 .arg(moeda(restante)),
                       mtWarning, {mbOK}, 0);
            // Without a screen nothing could change the refused values and the loop would never
            // end, so the row is dropped and generation stops.
            if (!OnMostrarParcela) {
                v.Cancel();
                return;
            }
        }
        const double valor = ArredondaCompra(campo("VALOR").AsFloat());
        const QString tipo = campo("TIPOPAGTO").AsString().trimmed().toUpper();
        campo("TIPOPAGTO").SetAsString(tipo);
        const bool naHora = tipo == QLatin1String("DINHEIRO") || tipo == QLatin1String("CARTAO DEBITO") ||
                            tipo == QLatin1String("CARTAO CREDITO");
        // The payment is recorded before the row is posted. When it is refused the row is
        // cancelled, so no instalment is stored as paid without its movement.
        if (naHora) {
            // The texts are filled in by a single arg() call after the numbers, so a "%1" typed in
            // a description is not taken for a placeholder.
            const QString texto = campo("DESCRICAO").AsString();
            if (!pagarNaHora(
                    p, tipo, valor,
                    tipo == QLatin1String("DINHEIRO")
                        ? QStringLiteral("Entrada: %1 - %2 -  Descrição: %3").arg(cod).arg(fornecedor, texto)
                        : QStringLiteral("Entrada: %1 N° Parc: %2 - %3 - %4 Descrição: %5")
                              .arg(cod)
                              .arg(p)
                              .arg(fornecedor, tipo, texto))) {
                v.Cancel();
                return;
            }
            campo("DATAPAGTO").SetAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
            campo("VALORPAGO").SetAsFloat(valor);
            campo("VALORPAGOATUAL").SetAsFloat(valor);
            campo("PAGTOEFETIVADO").SetAsString(QStringLiteral("S"));
            // Marks a payment made here; excluirParcelaAtual reads this 1 to tell the reversal
            // that the instalment was paid.
            campo("NP").SetAsInteger(1);
        } else {
            campo("PAGTOEFETIVADO").SetAsString(QStringLiteral("N"));
            campo("VALORPAGOATUAL").SetAsFloat(0);
        }
        campo("DESC_VALOR").SetAsFloat(0);
        campo("VALOR_ACRES").SetAsFloat(0);
        campo("VALORPAGOPARCIAL").SetAsFloat(0);
        campo("DATA").SetAsDateTime(cab("DATA").AsDateTime());
        campo("NF").SetAsString(nf.left(10));
        campo("OPERADOR").SetAsString(m_sessao.Usuario.left(40));
        campo("DATA_OPERADOR").SetAsDateTime(QDateTime::currentDateTime());
        // An empty code on the header stays null on the instalment instead of turning into a
        // number.
        for (const char* k : {"CODDEPTO", "CODCENTROCUSTO", "CODPLANOCONTA", "CODFORMAPAGTO", "CODFORN"}) {
            if (cab(k).IsNull())
                campo(k).Clear();
            else
                campo(k).SetAsInteger(cab(k).AsInteger());
        }
        campo("CARTAO").SetAsString(talvex::finance::CartaoDoMeio(tipo));
        v.Post();
        restante -= valor;
        // Kept for the next rounds, whose due dates are checked against it.
        feitas.append({p, campo("VCTO").IsNull() ? QDate() : campo("VCTO").AsDateTime().date()});
        if (!seguir)
            return;
    }
}

// Records the payment of one instalment: cash goes to the till, the card types to a bank account.
// A closed till or a failed choice of account is shown to the user and returns false; other
// exceptions pass on to the caller.
bool CompraDados::pagarNaHora(int parcela, const QString& tipo, double valor, const QString& descricao) {
    if (tipo == QLatin1String("DINHEIRO")) {
        talvex::finance::LancamentoCaixa l;
        l.Origem = TOrigemMovimento::omCompra;
        l.Codigo = CodCompra();
        l.Parcela = parcela;
        l.DC = QStringLiteral("D");
        l.Descricao = descricao;
        l.Valor = Currency(valor);
        l.TipoPagto = tipo;
        l.Operador = m_sessao.Usuario;
        try {
            // With no settings object the till counts as closed, and the user gets the same
            // message.
            if (!m_ini)
                throw talvex::finance::ECaixaFechado();
            talvex::finance::LancarCaixa(*m_conexao, *m_ini, l);
        } catch (const talvex::finance::ECaixaFechado&) {
            MessageDlg(QStringLiteral("Caixa FECHADO\nEfetue a abertura do caixa!"), mtWarning, {mbOK}, 0);
            return false;
        }
        return true;
    }
    int conta = 0;
    try {
        conta = talvex::finance::ContaDoCartao(*m_conexao, OnEscolherConta);
    } catch (const talvex::finance::EFinanceiro& e) {
        MessageDlg(e.Message(), mtWarning, {mbOK}, 0);
        return false;
    }
    talvex::finance::LancamentoConta l;
    l.CodCC = conta;
    l.Origem = TOrigemMovimento::omCompra;
    l.Codigo = CodCompra();
    l.Parcela = parcela;
    l.Descricao = descricao;
    // The account entry carries its direction in the sign, so a payment of 150 is written as -150;
    // the till entry above keeps a positive value and uses DC instead.
    l.Valor = -Currency(valor);
    l.Compensado = true;
    l.DataEmissao = QDateTime(QDate::currentDate(), QTime(0, 0));
    l.DataVcto = QDateTime::currentDateTime();
    l.Operador = m_sessao.Usuario;
    talvex::finance::LancarConta(*m_conexao, l);
    return true;
}

// Removes the current instalment without asking; outside editing, or with no row, it does nothing.
void CompraDados::ExcluirParcela() {
    if (!m_editando || !m_vcto->Active() || m_vcto->IsEmpty())
        return;
    excluirParcelaAtual();
}

// Shared by the single removal and the clearing in CalcularParcelas. It checks neither editing nor
// an empty set, so callers must do that first.
void CompraDados::excluirParcelaAtual() {
    TDBQuery& v = *m_vcto;
    // Drops unsaved changes, so the number and paid mark read below are not half-edited values.
    if (v.State() != TDataSetState::dsBrowse)
        v.Cancel();
    const int cod = CodCompra();
    const int parcela = v.FieldByName(QStringLiteral("PARCELA")).AsInteger();
    // The reversal comes before Delete because it needs the number and mark of this row; if it
    // raises, the row is still there.
    estornarParcela(cod, parcela, v.FieldByName(QStringLiteral("NP")).AsInteger() == 1);
    v.Delete();
}

} // namespace talvex::commerce

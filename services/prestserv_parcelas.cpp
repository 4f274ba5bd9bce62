// The instalments of a service order: the generator, the rules of the instalment rows and finishing.
#include "services/prestserv_parcelas.h"

#include "finance/dao_recebimentos.h"
#include "finance/movimentos.h"
#include "finance/ordem_parcelas.h"
#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "services/parcelas_dialogos.h"
#include "services/prestserv_dados.h"
#include "services/servicos_comuns.h"

#include <QDateTime>
#include <algorithm>

namespace talvex::services {

using comum::abrir;
using comum::campo;
using comum::valor;
using namespace talvex::finance;

namespace {
const QString kParcSemConta =
    QStringLiteral("Necessário cadastro de uma conta bancária ativa para recebimento em cartão!");

// The comparison is exact, so callers pass the type already trimmed; mostrarDialogo stores it in
// capitals.
bool parcelaDeCartao(const QString& tipo) {
    return tipo == QLatin1String("CARTAO DEBITO") || tipo == QLatin1String("CARTAO CREDITO");
}

// Paid at once by the generator; by hand only cash and debit card are.
bool parcelaPagaNaHora(const QString& tipo) {
    return tipo == QLatin1String("DINHEIRO") || parcelaDeCartao(tipo);
}

QDateTime diaSemHora(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

// A null in the order stays null in the instalment.
void copiarDaOS(TField& destino, const TField& origem) {
    if (origem.IsNull())
        destino.Clear();
    else
        destino.SetValue(origem.Value());
}

// The instalment's entries go through the receivables' reversal, whatever the instalment's state.
void estornarDaOS(PrestServDados& os, int parcela) {
    ConsultasRecebimentos q;
    q.ZConnectionDB = &os.Conexao();
    TModeloDAORecebimentos dao(q);
    dao.Estorno(TOrigemRecebimento::orServico, os.CodServ(), parcela);
}
} // namespace

// Divides what is left, not the original total, so a value changed in the dialog is spread over
// the instalments still to come. For 90.00 in 3 the first proposal is 30.00; if it is raised to
// 50.00, the others get 40 / 2 = 20.00 and 20 / 1 = 20.00. The last one divides by 1 and so takes
// up any rounding difference.
Currency ValorDaParcela(Currency restante, int parcelasRestantes) {
    return parcelasRestantes > 0 ? restante / Currency(parcelasRestantes) : restante;
}

// Runs from BeforePost, for generated and hand-made instalments alike, so the row is posted with
// the order's current client and payment form and with CARTAO matching its payment type.
void AntesDePostarParcela(PrestServDados& os) {
    TDBQuery& p = os.ZTVcto();
    TDBQuery& s = os.ZTPrestServ();
    campo(p, "CARTAO").SetAsString(CartaoDoMeio(campo(p, "TIPOPAGTO").AsString()));
    campo(p, "CODSERV").SetAsInteger(os.CodServ());
    copiarDaOS(campo(p, "CODCLI"), campo(s, "CODCLI"));
    copiarDaOS(campo(p, "CODFORMAPAGTO"), campo(s, "CODFORMAPAGTO"));
}

// Removes the current instalment together with its entries. An instalment still being inserted is
// just cancelled, and an empty or closed list is left alone.
void ExcluirParcela(PrestServDados& os) {
    TDBQuery& p = os.ZTVcto();
    if (!p.Active())
        return;
    if (p.State() == TDataSetState::dsInsert) {
        p.Cancel();
        return;
    }
    if (p.IsEmpty())
        return;
    const int parcela = campo(p, "PARCELA").AsInteger();
    // Reversal and deletion share a savepoint, so a failure cannot leave an instalment without its
    // entries or entries without their instalment.
    os.Conexao().RunInSavepoint([&] {
        // The reversal of number 0 would take every entry of the order.
        if (parcela > 0)
            estornarDaOS(os, parcela);
        p.Delete();
    });
}

// Deletes one at a time from the end, so that each instalment goes through the reversal in
// ExcluirParcela. The loop ends when the list is empty.
void ExcluirParcelas(PrestServDados& os) {
    TDBQuery& p = os.ZTVcto();
    while (p.Active() && !p.IsEmpty()) {
        p.Last();
        ExcluirParcela(os);
    }
}

// Closes the order after asking. It refuses an order in edit mode or without a number: the commit
// below is on the shared connection and would also commit the pending edits.
bool FinalizarServico(PrestServDados& os) {
    const int cod = os.CodServ();
    if (os.Editando() || cod <= 0)
        return false;
    if (MessageDlg(QStringLiteral("Deseja mesmo finalizar este serviço?"), mtConfirmation, mbYesNo, 0) !=
        mrYes)
        return false;
    TDBConnection& c = os.Conexao();
    int feitos = 0;
    try {
        // The status is tested in the update itself, so an order finished meanwhile from another
        // station is not closed a second time; it changes no row and leads to the message below.
        feitos =
            c.ExecSQL(QStringLiteral(R"(update "SERVICOS" set "DATAFECHA" = :d, "STATUS" = 'FINALIZADO', )"
                                     R"("OPERADOR" = :o where "CODSERV" = :c and )"
                                     R"(trim("STATUS") = 'EM ABERTO')"),
                      {{QStringLiteral("d"), diaSemHora(QDate::currentDate())},
                       {QStringLiteral("o"), os.Sessao().Usuario.left(40)},
                       {QStringLiteral("c"), cod}});
        if (feitos > 0)
            c.Commit();
        else
            c.Rollback();
    } catch (...) {
        c.Rollback();
        throw;
    }
    // Rereads the order to show its new status; the rollback after it only ends the transaction
    // this read opened.
    os.ZTPrestServ().Refresh();
    c.Rollback();
    if (feitos == 0) {
        ShowMessage(QStringLiteral("O serviço ja está finalizado!"));
        return false;
    }
    return true;
}

// Hooks the order's instalment dataset so that inserting and posting a row run the rules of this
// class. While calcparc runs, aux_parcela silences AfterInsert and AfterPost, because the
// generator fills and posts its rows itself; BeforePost stays active.
ParcelasServico::ParcelasServico(PrestServDados& os)
    : m_os(os), m_formas(std::make_unique<TDBQuery>(&os.Conexao())),
      m_deptos(std::make_unique<TDBQuery>(&os.Conexao())),
      m_fonteFormas(std::make_unique<TDataSource>(m_formas.get())),
      m_fonteDeptos(std::make_unique<TDataSource>(m_deptos.get())) {
    TDBQuery& p = m_os.ZTVcto();
    p.BeforePost = [this](TDataSet&) { AntesDePostarParcela(m_os); };
    p.AfterInsert = [this](TDataSet&) {
        if (!aux_parcela)
            depoisDeInserir();
    };
    p.AfterPost = [this](TDataSet&) {
        if (!aux_parcela)
            depoisDePostar();
    };
    AbrirListas();
    if (!m_os.Editando())
        m_os.Conexao().Rollback(); // a read: no transaction left open while browsing
}

// The handlers hold this object's address, while the dataset belongs to the order; left in place,
// the next insert or post would call into a destroyed object.
ParcelasServico::~ParcelasServico() {
    TDBQuery& p = m_os.ZTVcto();
    p.BeforePost = nullptr;
    p.AfterInsert = nullptr;
    p.AfterPost = nullptr;
}

void ParcelasServico::AbrirListas() {
    abrir(*m_formas,
          QStringLiteral(R"(select "CODFORMAPAGTO", "DESCFORMAPAGTO", "PARC" from "CADFORMAPAGTO" )"
                         R"(order by "DESCFORMAPAGTO", "CODFORMAPAGTO")"));
    abrir(*m_deptos,
          QStringLiteral(R"(select "CODDEPTO", "DESCRICAO" from "CADDEPTO" order by "DESCRICAO")"));
}

void ParcelasServico::foco(const char* caixa) {
    if (OnFoco)
        OnFoco(QString::fromLatin1(caixa));
}

QString ParcelasServico::razaoSocial() {
    return m_os.Conexao()
        .ExecSQLScalar(QStringLiteral(R"(select "RAZAOSOC" from "CADCLI" where "CODCLI" = :c)"),
                       {{QStringLiteral("c"), campo(m_os.ZTPrestServ(), "CODCLI").AsInteger()}})
        .toString()
        .trimmed();
}

// Passes the current instalment through the dialog and writes the result back to the row, without
// posting it. Returns false only when cancelled. With no dialog installed the row stays as it is
// and counts as accepted.
bool ParcelasServico::mostrarDialogo() {
    if (!EditarDadosParcela)
        return true;
    TDBQuery& p = m_os.ZTVcto();
    ParcelaEmEdicao e;
    e.Parcela = campo(p, "PARCELA").AsInteger();
    e.Vcto = campo(p, "VCTO").IsNull() ? QDate() : campo(p, "VCTO").AsDateTime().date();
    e.Valor = valor(p, "VALOR");
    e.TipoPagto = campo(p, "TIPOPAGTO").AsString().trimmed();
    e.Descricao = campo(p, "DESCRICAO").AsString();
    FechamentoParcela f = EditarDadosParcela(Dono, e);
    // A confirmed instalment due out of order with the order's others is shown again with what was typed.
    for (QString recusa; f == FechamentoParcela::Confirmada &&
                         !(recusa = talvex::finance::VencimentoForaDeOrdem(
                               m_os.Conexao(), talvex::finance::DocumentoParcelas::Servico, m_os.CodServ(),
                               e.Parcela, e.Vcto))
                              .isEmpty();) {
        MessageDlg(recusa, mtWarning, {mbOK}, 0);
        f = EditarDadosParcela(Dono, e);
    }
    // The values typed stay on the instalment however the dialog was left, as in a bound editor.
    campo(p, "PARCELA").SetAsInteger(e.Parcela);
    if (e.Vcto.isValid())
        campo(p, "VCTO").SetAsDateTime(diaSemHora(e.Vcto));
    else
        campo(p, "VCTO").Clear();
    campo(p, "VALOR").SetAsCurrency(e.Valor);
    const QString tipo = e.TipoPagto.trimmed().toUpper().left(20);
    if (tipo.isEmpty())
        campo(p, "TIPOPAGTO").Clear();
    else
        campo(p, "TIPOPAGTO").SetAsString(tipo);
    if (e.Descricao.isEmpty())
        campo(p, "DESCRICAO").Clear();
    else
        campo(p, "DESCRICAO").SetAsString(e.Descricao.left(200));
    // Records the outcome for calcparc, which reads cancelaparc instead of the return value. A
    // close that is neither a cancellation nor a confirmation leaves the previous mark.
    if (f == FechamentoParcela::Cancelada)
        cancelaparc = 1;
    else if (f == FechamentoParcela::Confirmada)
        cancelaparc = 0;
    return f != FechamentoParcela::Cancelada;
}

// Writes the money entry for the current instalment: cash goes to the open register, any other
// type to a bank account, so callers select the types first. It does not touch the row; on Feito
// the caller must call marcarPaga, and both belong in one savepoint.
ParcelasServico::Lancamento ParcelasServico::lancar(const QString& tipo) {
    TDBQuery& p = m_os.ZTVcto();
    TDBConnection& c = m_os.Conexao();
    const int cod = m_os.CodServ();
    const int parcela = campo(p, "PARCELA").AsInteger();
    // Both kinds of entry name the order, the instalment, its amount and who wrote it.
    const auto daParcela = [&](auto& l, const QString& meio) {
        l.Origem = TOrigemMovimento::omServico;
        l.Codigo = cod;
        l.Parcela = parcela;
        l.Valor = valor(p, "VALOR");
        l.Operador = m_os.Sessao().Usuario;
        // For instalment 2 of order 345 paid by debit card, the order's label is followed by "345
        // N° Parc: 2 - ", the client's name, " - CARTAO DEBITO Descrição: " and the instalment's
        // text. For cash the type is left blank.
        l.Descricao = RotuloOrigem(l.Origem) + QString::number(cod) + meio + QStringLiteral(" - ") +
                      razaoSocial() + QStringLiteral(" - ") +
                      (tipo == QLatin1String("DINHEIRO") ? QString() : tipo) +
                      QStringLiteral(" Descrição: ") + campo(p, "DESCRICAO").AsString();
    };
    if (tipo == QLatin1String("DINHEIRO")) {
        // No register number (missing or not a number) is a closed register.
        const int nCaixa = Ini ? NumeroCaixa(*Ini) : 0;
        // A result of 0 means that no session is open; nothing is written then and the caller
        // decides what becomes of the instalment.
        const int sessao = SessaoAberta(c, nCaixa);
        if (sessao == 0)
            return Lancamento::CaixaFechado;
        LancamentoCaixa l;
        daParcela(l, QString());
        l.DC = QStringLiteral("C");
        l.TipoPagto = tipo;
        LancarCaixaNaSessao(c, sessao, nCaixa, l);
        return Lancamento::Feito;
    }
    // Card payments go to the active account of lowest code, the same one every time.
    const QVariant conta = c.ExecSQLScalar(QStringLiteral(
        R"(select "CODCC" from "CADCC" where not coalesce("INATIVO", false) order by "CODCC" limit 1)"));
    if (conta.isNull())
        return Lancamento::SemConta;
    LancamentoConta l;
    daParcela(l, QStringLiteral(" N° Parc: ") + QString::number(parcela));
    l.CodCC = conta.toInt();
    l.Compensado = true;
    l.DataEmissao = diaSemHora(QDate::currentDate());
    l.DataVcto = QDateTime::currentDateTime();
    LancarConta(c, l);
    return Lancamento::Feito;
}

// Marks the whole amount as paid today. Callers use it only after lancar returned Feito, so a paid
// row has its entry behind it.
void ParcelasServico::marcarPaga() {
    TDBQuery& p = m_os.ZTVcto();
    const Currency v = valor(p, "VALOR");
    campo(p, "VALORPAGO").SetAsCurrency(v);
    campo(p, "VALORPAGOATUAL").SetAsCurrency(v);
    campo(p, "NP").SetAsInteger(1);
    campo(p, "VALORPARCIAL").SetAsString(QStringLiteral("N"));
    campo(p, "PAGTOEFETIVADO").SetAsString(QStringLiteral("S"));
    campo(p, "DATAPAGTO").SetAsDateTime(diaSemHora(QDate::currentDate()));
}

// The order's columns every new instalment carries.
void ParcelasServico::completar() {
    TDBQuery& p = m_os.ZTVcto();
    TDBQuery& s = m_os.ZTPrestServ();
    copiarDaOS(campo(p, "DATA"), campo(s, "DATAEMISSAO"));
    // The invoice number is stored as text, trimmed and cut to 10 characters, which is why it does
    // not go through copiarDaOS.
    const TField& nf = campo(s, "NF");
    if (nf.IsNull())
        campo(p, "NF").Clear();
    else
        campo(p, "NF").SetAsString(nf.AsString().trimmed().left(10));
    copiarDaOS(campo(p, "CODDEPTO"), campo(s, "CODDEPTO"));
    campo(p, "OPERADOR").SetAsString(m_os.Sessao().Usuario.left(40));
    campo(p, "DATA_OPERADOR").SetAsDateTime(QDateTime::currentDateTime());
    campo(p, "COMANDAS_VINCULADAS").SetAsString(QStringLiteral("{0}"));
}

// Regenerates the instalments from the order's payment form. Without a form it only offers to
// delete the existing ones.
void ParcelasServico::BitBtnCalcParcClick() {
    if (!m_os.Editando())
        return;
    TDBQuery& p = m_os.ZTVcto();
    const TField& f = campo(m_os.ZTPrestServ(), "CODFORMAPAGTO");
    const int forma = f.IsNull() ? 0 : f.AsInteger();
    if (forma <= 0) {
        if (!p.IsEmpty() &&
            MessageDlg(QStringLiteral("Nenhuma forma de pagto foi selecionada. Todas as parcelas serão "
                                      "excluídas. Confirma?"),
                       mtConfirmation, mbYesNo, 0) == mrYes)
            ExcluirParcelas(m_os);
        return;
    }
    if (!p.IsEmpty() && MessageDlg(QStringLiteral("Todas as parcelas serão excluídas. Deseja continuar?"),
                                   mtConfirmation, mbYesNo, 0) == mrYes)
        ExcluirParcelas(m_os);
    // Rows still present mean that the user refused the deletion; generating now would mix new
    // instalments with the old ones and repeat their numbers.
    if (!p.IsEmpty())
        return;
    // A payment form that is not found gives a null, read as 0 instalments.
    const int qtde = m_os.Conexao()
                         .ExecSQLScalar(QStringLiteral(R"(select coalesce("PARC", 0) from "CADFORMAPAGTO" )"
                                                       R"(where "CODFORMAPAGTO" = :f)"),
                                        {{QStringLiteral("f"), forma}})
                         .toInt();
    if (m_formas->Active())
        m_formas->Locate(QStringLiteral("CODFORMAPAGTO"), forma);
    calcparc(qtde);
}

// Creates qtdeparc instalments for the order's total, showing each in the dialog before posting
// it. It expects an empty list, as BitBtnCalcParcClick ensures, because the final check adds up
// all the rows.
void ParcelasServico::calcparc(int qtdeparc) {
    TDBQuery& s = m_os.ZTPrestServ();
    TDBQuery& p = m_os.ZTVcto();
    TDBConnection& c = m_os.Conexao();
    const Currency total = m_os.TotalGeral();
    Currency restante = total;
    int meses = 1;
    aux_parcela = true;
    cancelaparc = 0;
    // The destructor lowers aux_parcela on every way out, exceptions included; if it stayed up,
    // inserting by hand would no longer open the dialog.
    struct Fim {
        bool& flag;
        ~Fim() { flag = false; }
    } fim{aux_parcela};
    const TField& fForma = campo(s, "CODFORMAPAGTO");
    const int forma = fForma.IsNull() ? 0 : fForma.AsInteger();
    const QDate emissao = campo(s, "DATAEMISSAO").AsDateTime().date();
    // "Dia Vcto:" with text puts every due date on that day (a month without it: its last day).
    const int diaVcto = campo(s, "DIAVCTO").IsNull() ? 0 : campo(s, "DIAVCTO").AsInteger();
    const QString codigoBarras =
        QStringLiteral("C%1OS%2P").arg(campo(s, "CODCLI").AsInteger()).arg(m_os.CodServ());
    QList<int> geradas;
    bool parada = false, caixaFechado = false;
    // One warning for the run, however many cash instalments were kept open.
    const auto avisarCaixa = [&] {
        if (caixaFechado)
            MessageDlg(AvisoParcelaCaixaFechado(Ini ? NumeroCaixa(*Ini) : 0), mtWarning, {mbOK}, 0);
    };
    for (int i = 1; i <= qtdeparc; ++i) {
        // A number without a row in the payment form's table gives 0 days.
        const int dias = c.ExecSQLScalar(QStringLiteral(R"(select "QTDEDIAS" from "CADPARCFORMAPAGTO" where )"
                                                        R"("CODFORMAPAGTO" = :f and "NPARC" = :n )"
                                                        R"(order by "CODPARCFORMAPAGTO" limit 1)"),
                                         {{QStringLiteral("f"), forma}, {QStringLiteral("n"), i}})
                             .toInt();
        p.Append();
        campo(p, "NP").SetAsInteger(0);
        campo(p, "PARCELA").SetAsInteger(i);
        // The month counter advances only for instalments with days, so a down payment does not
        // use up a month. With a fixed due day and terms of 0, 30 and 60 days, the months are 0, 1
        // and 2; without a fixed day they are all 0.
        const int mesesDaParcela = diaVcto > 0 && dias != 0 ? meses++ : 0;
        campo(p, "VCTO").SetAsDateTime(diaSemHora(VencimentoParcela(emissao, diaVcto, dias, mesesDaParcela)));
        campo(p, "VALOR").SetAsCurrency(ValorDaParcela(restante, qtdeparc - i + 1));
        campo(p, "VALORPAGO").SetAsCurrency(Currency());
        campo(p, "VALORPAGOATUAL").SetAsCurrency(Currency());
        try {
            // The result is ignored on purpose: a cancelled instalment is still posted and is then
            // removed with the others through cancelaparc.
            mostrarDialogo();
            const QString tipo = campo(p, "TIPOPAGTO").AsString().trimmed();
            // The entry and the row go in together: a failure of either leaves neither.
            c.RunInSavepoint([&] {
                // SemConta doubles as "no entry needed" for types not paid at once, so the test
                // below also asks whether the type is a card before stopping the run.
                const Lancamento l = parcelaPagaNaHora(tipo) ? lancar(tipo) : Lancamento::SemConta;
                if (l == Lancamento::SemConta && parcelaDeCartao(tipo)) {
                    parada = true;
                    MessageDlg(kParcSemConta, mtWarning, {mbOK}, 0);
                    return;
                }
                // Without an open register a cash instalment is kept open, to be received later.
                caixaFechado = caixaFechado || l == Lancamento::CaixaFechado;
                if (l == Lancamento::Feito) {
                    marcarPaga();
                } else {
                    campo(p, "PAGTOEFETIVADO").SetAsString(QStringLiteral("N"));
                    campo(p, "VALORPAGOATUAL").SetAsCurrency(Currency());
                }
                for (const char* zero : {"DESC_VALOR", "VALOR_ACRES", "VALORPAGOPARCIAL"})
                    campo(p, zero).SetAsCurrency(Currency());
                completar();
                // The number as the dialog left it, the one its entries carry.
                campo(p, "COD_BARRA_PARC")
                    .SetAsString((codigoBarras + QString::number(campo(p, "PARCELA").AsInteger())).left(30));
                p.Post();
            });
        } catch (...) {
            // A failed post leaves the row in insert mode, so it is cancelled before the error
            // goes on. If the row had already been posted there is nothing to cancel.
            if (p.State() != TDataSetState::dsBrowse)
                p.Cancel();
            throw;
        }
        // This exit skips the check of the sum, so the instalments already made stay even though
        // they do not cover the total.
        if (parada) {
            // The instalment being added goes; those before it stay.
            p.Cancel();
            avisarCaixa();
            return;
        }
        // Subtracts the value as the dialog left it, which is what makes the next proposal follow
        // the user's changes.
        restante -= valor(p, "VALOR");
        // Taken after the post, so the row cancelled in the dialog is also in the list and is
        // undone below.
        geradas << p.Bookmark();
        if (cancelaparc == 1) {
            // "&Cancelar" takes back every instalment of this run, with its entries.
            for (int k = geradas.size() - 1; k >= 0; --k)
                if (p.GotoBookmark(geradas[k]))
                    ExcluirParcela(m_os);
            return;
        }
        foco("total");
    }
    avisarCaixa();
    Currency soma;
    for (p.First(); !p.Eof(); p.Next())
        soma += valor(p, "VALOR");
    // Only a shortfall above this tolerance rejects the run; instalments adding up to more than
    // the total are accepted. On rejection the deletion also reverses the entries of those already
    // paid.
    if (total - soma > Currency::fromRaw(100)) {
        ShowMessage(QStringLiteral("Valor das parcelas menor que o total da venda, operação cancelada!!!"));
        ExcluirParcelas(m_os);
        foco("vctoPromissoria");
    }
}

// Takes an instalment added by hand from numbering through the dialog to posting, all inside the
// Append that fired AfterInsert.
void ParcelasServico::depoisDeInserir() {
    TDBQuery& p = m_os.ZTVcto();
    // After the highest number, so that no two instalments of the order share one (their entries are
    // found by it).
    int ultima = 0;
    // Reads the rows by index, without moving the cursor off the row being inserted. Instalments
    // 1, 2 and 5 make the next one 6, and an empty list starts at 1.
    for (int r = 0; r < p.RecordCount(); ++r)
        ultima = std::max(ultima, p.ValueAt(r, QStringLiteral("PARCELA")).toInt());
    campo(p, "NP").SetAsInteger(0);
    campo(p, "PARCELA").SetAsInteger(ultima + 1);
    campo(p, "VALORPAGO").SetAsCurrency(Currency());
    // Cancelled, nothing is added.
    if (!mostrarDialogo()) {
        p.Cancel();
        return;
    }
    const QString tipo = campo(p, "TIPOPAGTO").AsString().trimmed();
    QString aviso;
    try {
        // Entry and row stand or fall together here too. Unlike in the generator, a missing bank
        // account does not stop the insertion: the instalment is posted as open and a warning
        // follows.
        m_os.Conexao().RunInSavepoint([&] {
            // Paid at once only with its entry, under the generator's conditions; otherwise it stays open.
            bool paga = false;
            if (tipo == QLatin1String("DINHEIRO") || tipo == QLatin1String("CARTAO DEBITO")) {
                const Lancamento l = lancar(tipo);
                paga = l == Lancamento::Feito;
                if (l == Lancamento::CaixaFechado)
                    aviso = AvisoParcelaCaixaFechado(Ini ? NumeroCaixa(*Ini) : 0);
                else if (l == Lancamento::SemConta)
                    aviso = kParcSemConta;
            }
            if (paga)
                marcarPaga();
            else
                campo(p, "PAGTOEFETIVADO").SetAsString(QStringLiteral("N"));
            completar();
            // With aux_parcela down, this post also fires AfterPost and its question about the
            // bank account.
            p.Post();
        });
    } catch (...) {
        if (p.State() != TDataSetState::dsBrowse)
            p.Cancel();
        throw;
    }
    if (!aviso.isEmpty())
        MessageDlg(aviso, mtWarning, {mbOK}, 0);
    foco("total");
}

// Append fires AfterInsert, so by the time it returns the new instalment has been posted or
// cancelled.
void ParcelasServico::IncluirParcela() {
    if (m_os.Editando() && m_os.ZTVcto().Active())
        m_os.ZTVcto().Append();
}

void ParcelasServico::Excluir() {
    TDBQuery& p = m_os.ZTVcto();
    // A row being inserted is accepted even when the list is empty, since ExcluirParcela then just
    // cancels it.
    if (!m_os.Editando() || !p.Active() || (p.IsEmpty() && p.State() != TDataSetState::dsInsert))
        return;
    // Asked as every deletion of the system is.
    if (ApplicationMessageBox(QStringLiteral("Confirma exclusão?"), QStringLiteral("Atenção"),
                              MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    ExcluirParcela(m_os);
}

void ParcelasServico::depoisDePostar() {
    DepoisDePostarParcela(m_os, Dono);
}

// After a bank slip, payment order or card instalment is posted, offers to open the bank accounts
// for the order's client. Nothing is written here: the entry is left to what AbrirContas opens,
// and without that handler a yes has no further effect.
void DepoisDePostarParcela(PrestServDados& os, QWidget* dono) {
    TDBQuery& p = os.ZTVcto();
    const QString tipo = campo(p, "TIPOPAGTO").AsString().trimmed();
    if (tipo != QLatin1String("BOLETO") && tipo != QLatin1String("ORDEM PAGAMENTO") && !parcelaDeCartao(tipo))
        return;
    if (MessageDlg(QStringLiteral("Incluir lançamento em Conta Bancária?"), mtConfirmation, mbYesNo, 0) !=
        mrYes)
        return;
    const int codCli = campo(os.ZTPrestServ(), "CODCLI").AsInteger();
    // Puts the client list, if open, on the order's client before the accounts are shown.
    if (os.ZTCadCli().Active())
        os.ZTCadCli().Locate(QStringLiteral("CODCLI"), codCli);
    if (ParcelasServico::AbrirContas)
        ParcelasServico::AbrirContas(dono, codCli);
}

} // namespace talvex::services

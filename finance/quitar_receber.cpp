/*
 * Receives payment for selected receivables in one transaction, and holds the table of payment
 * means and the amount helpers that the payables side also uses. ParcelasDaLista turns the list
 * selection into ids and amounts, and Abrir loads those rows and sums them. The dialog then
 * changes the totals of the settlement as a whole, not of single rows. Gravar derives the unpaid
 * part from them, lets Ratear spread money, discount and surcharge over the rows, and writes rows,
 * cash or bank entries and remainders under a savepoint. Efetuar commits this; Desistir rolls it
 * back.
 */
#include "finance/quitar_receber.h"

#include "finance/cheques.h"
#include "finance/finance_exceptions.h"
#include "finance/quitacao.h"
#include "finance/recebimentos.h"
#include "finance/transferencia.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <algorithm>
#include <exception>

namespace talvex::finance {

// Lista holds the amounts the operator saw in the list, while the other fields come from the query
// in Abrir.
struct QuitacaoReceber::Linha {
    ParcelaSelecionada Lista;
    TOrigemMovimento Origem = TOrigemMovimento::omVenda;
    int Codigo = 0;
    int Parcela = 0;
    QDateTime Vcto;
    // Variants, so that NULL codes reach the remainder row as NULL and not as 0.
    QVariant Data, NF, CodCli, CodFormaPagto, CodDepto, CodCentroCusto, CodPlanoConta, CodVenda, CodServ;
    QString Descricao, Obs, RazaoCliente;
    // What this row adds to the sums (the sums are rounded at each step, so these add up to them).
    Currency Parcela2, Receber2;
};

namespace {

QString valorQuitar(const Currency& c) {
    return c.toString();
}

} // namespace

// Reads the amounts from the list itself, so the settlement starts from the figures on the screen,
// interest included. This moves the list's cursor.
QList<ParcelaSelecionada> ParcelasDaLista(TRecebimentos& tela, const QList<int>& selecao) {
    TDBQuery& lista = tela.ZQuery1();
    QList<int> ordem = selecao;
    // Sorts by position on the screen, not by the order of clicking. Ratear pays in this order, so
    // it decides which row is left short in a part payment.
    std::sort(ordem.begin(), ordem.end(),
              [&](int a, int b) { return lista.RowOfBookmark(a) < lista.RowOfBookmark(b); });
    QList<ParcelaSelecionada> r;
    for (int b : ordem) {
        if (!lista.GotoBookmark(b))
            throw EFinanceiro(QStringLiteral("A seleção não está mais na lista; pesquise novamente."));
        ParcelaSelecionada p;
        p.Id = lista.FieldByName(QStringLiteral("ID_VCTOVENDA")).AsInteger();
        p.Valor = lista.FieldByName(QStringLiteral("VALOR")).AsCurrency();
        p.ValorComJuros = lista.FieldByName(QStringLiteral("ValorComJuros")).AsCurrency();
        r << p;
    }
    // Puts the cursor on the topmost selected row, since the loop left it on the last one.
    if (!ordem.isEmpty())
        lista.GotoBookmark(ordem.first());
    return r;
}

// The position in this list is the code of a means: Meio, MeioDeCaixa and MeioDeConta work with
// these indexes. The texts are also written to the instalments and entries, so neither order nor
// spelling can change by itself.
QStringList MeiosRecebimento() {
    return {QStringLiteral("DINHEIRO"),       QStringLiteral("CHEQUE"),    QStringLiteral("CARTAO DEBITO"),
            QStringLiteral("CARTAO CREDITO"), QStringLiteral("INTEGRADO"), QStringLiteral("BOLETO"),
            QStringLiteral("DEPÓSITO"),       QStringLiteral("BANCO")};
}

// An index outside the list, such as the -1 of "nothing chosen", gives an empty text.
QString NomeDoMeio(int meio) {
    const QStringList meios = MeiosRecebimento();
    return meio >= 0 && meio < meios.size() ? meios.at(meio) : QString();
}

// These means need an open register session. Gravar looks that session up again when this is true.
bool MeioDeCaixa(int meio) {
    return meio == 0 || meio == 1 || meio == kMeioIntegrado;
}

// Cards, "BOLETO", "DEPÓSITO" and "BANCO": the money goes to a bank account, so CodCC must be set.
// The integrated means is not included, as its card parts are handled separately.
bool MeioDeConta(int meio) {
    return meio == 2 || meio == 3 || (meio >= 5 && meio <= 7);
}

// Keeps "nothing typed" apart from an amount, so callers can refuse an empty field instead of
// taking it as zero.
std::optional<Currency> ValorDigitado(const QString& texto) {
    if (Transferencia::LimparValor(texto).isEmpty())
        return std::nullopt;
    return Transferencia::Valor(texto);
}

// Rounds to whole cents with ties going to the even cent: raw 12350 becomes 12400 and raw 12250
// becomes 12200.
Currency Centavos(const Currency& valor) {
    const qint64 r = valor.raw();
    qint64 q = r / 100, resto = r % 100;
    // Division truncates towards zero, so a negative remainder is moved into 0 to 99 first. Raw
    // -12350 gives q -124 and resto 50, and stays at -12400, the mirror of the positive case.
    if (resto < 0) {
        resto += 100;
        --q;
    }
    if (resto > 50 || (resto == 50 && (q & 1)))
        ++q;
    return Currency::fromRaw(q * 100);
}

QuitacaoReceber::QuitacaoReceber(TDBConnection& conexao, TCustomIniFile& ini, const QString& usuario,
                                 QList<ParcelaSelecionada> parcelas)
    : m_con(conexao), m_ini(ini), m_usuario(usuario), m_selecao(std::move(parcelas)),
      m_contas(std::make_unique<TDBQuery>(&conexao)) {
    m_contas->ReadOnly = true;
}

QuitacaoReceber::~QuitacaoReceber() = default;

int QuitacaoReceber::Quantidade() const {
    return int(m_parcelas.size());
}

// Starts afresh on each call: rows, sums, discount and the dialog's defaults are set again from
// the selection passed to the constructor.
void QuitacaoReceber::Abrir() {
    // What the connection held before is not part of this settlement.
    m_con.Rollback();
    m_con.StartTransaction();
    m_parcelas.clear();
    soma_total_parcelas = soma_total_receber = Currency();
    m_observacoes.clear();
    for (const ParcelaSelecionada& p : m_selecao) {
        TDBQuery q(&m_con);
        q.SQL.SetText(
            QStringLiteral(R"(select v.*, c."RAZAOSOC" as "RAZAO_CLIENTE" from "VCTOVENDA" v left join )"
                           R"("CADCLI" c on c."CODCLI" = v."CODCLI" where v."ID_VCTOVENDA" = :id)"));
        q.ParamByName(QStringLiteral("id")).SetValue(p.Id);
        q.Open();
        // Just the row's existence is tested here; whether it is still open is checked under lock
        // in Gravar.
        if (q.IsEmpty())
            throw EParcelaAlterada(QStringLiteral("Parcela já quitada em outra estação!"));
        Linha l;
        l.Lista = p;
        auto v = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).Value(); };
        // The first code that is set decides the origin, in the order sale, stand-alone, service.
        // CODVENDA and CODSERV are kept besides, because criarRestante copies both.
        if (!v("CODVENDA").isNull()) {
            l.Origem = TOrigemMovimento::omVenda;
            l.Codigo = v("CODVENDA").toInt();
        } else if (!v("CODREC_AVULSO").isNull()) {
            l.Origem = TOrigemMovimento::omRecAvulso;
            l.Codigo = v("CODREC_AVULSO").toInt();
        } else if (!v("CODSERV").isNull()) {
            l.Origem = TOrigemMovimento::omServico;
            l.Codigo = v("CODSERV").toInt();
        } else {
            throw EFinanceiro(
                QStringLiteral("A parcela selecionada não tem origem; o recebimento não foi feito."));
        }
        l.Parcela = v("PARCELA").toInt();
        l.Vcto = v("VCTO").toDateTime();
        l.Data = v("DATA");
        l.NF = v("NF");
        l.CodCli = v("CODCLI");
        l.CodFormaPagto = v("CODFORMAPAGTO");
        l.CodDepto = v("CODDEPTO");
        l.CodCentroCusto = v("CODCENTROCUSTO");
        l.CodPlanoConta = v("CODPLANOCONTA");
        l.CodVenda = v("CODVENDA");
        l.CodServ = v("CODSERV");
        l.Descricao = v("DESCRICAO").toString();
        l.Obs = v("OBS").toString();
        l.RazaoCliente = v("RAZAO_CLIENTE").toString();
        // The row's share is the growth of the rounded sum, not its own unrounded amount. A first
        // row of 10.015 brings the sum to 10.02 and so counts as 10.02. Ratear depends on the
        // shares adding up to the totals exactly.
        const Currency parcelas = Centavos(soma_total_parcelas + p.Valor);
        const Currency receber = Centavos(soma_total_receber + p.ValorComJuros);
        l.Parcela2 = parcelas - soma_total_parcelas;
        l.Receber2 = receber - soma_total_receber;
        soma_total_parcelas = parcelas;
        soma_total_receber = receber;
        m_observacoes += l.Obs;
        m_parcelas.push_back(std::move(l));
    }
    m_observacoes = m_observacoes.left(100);
    // The charges are the difference between the amounts with and without interest. They become
    // the initial surcharge, so 100 in instalments and 110 to receive start with a surcharge of
    // 10.
    soma_total_multa = soma_total_receber - soma_total_parcelas;
    total_recebido = soma_total_receber;
    total_acrescimo = soma_total_multa;
    total_desconto = Currency();
    valor_receber_parcial = Currency();
    DataRecebimento = QDate::currentDate();
    Obs = m_observacoes;
}

QString QuitacaoReceber::TextoMeio() const {
    return NomeDoMeio(Meio);
}

// Without an open session for a cash means the choice is cleared and the amounts stay as they are.
// nCaixa is kept for the second lookup in Gravar.
bool QuitacaoReceber::EscolherMeio(int meio) {
    if (!SessaoDoMeio(m_con, m_ini, meio, nCaixa, codCaixa)) {
        Meio = -1;
        return false;
    }
    Meio = meio;
    // Cash and cheque book nothing on a bank account, so the accounts are not opened for them.
    if (meio != 0 && meio != 1)
        AbrirContas();
    if (meio != 1 && meio != kMeioIntegrado)
        total_recebido = soma_total_receber;
    return true;
}

void QuitacaoReceber::AbrirContas() {
    AbrirContasAtivas(*m_contas);
}

// Returns the message to show, or an empty text on success. Both fields are parsed before a total
// is assigned, so a refused input changes nothing. Instalments of 100 with a discount of 5 and a
// surcharge of 10 give 105 to receive.
QString QuitacaoReceber::AlterarDescontoAcrescimo(const QString& desconto, const QString& acrescimo) {
    const std::optional<Currency> a = ValorDigitado(acrescimo);
    if (!a)
        return QStringLiteral("Informe um valor para o acréscimo!");
    const std::optional<Currency> d = ValorDigitado(desconto);
    if (!d)
        return QStringLiteral("Informe um valor para o desconto!");
    total_desconto = *d;
    total_acrescimo = *a;
    total_recebido = soma_total_parcelas - *d + *a;
    return {};
}

// The typed amount is stored first and then tested; a refused one is replaced through
// RestaurarValores, which also resets the discount and the surcharge.
QString QuitacaoReceber::AlterarRecebido(const QString& texto) {
    const std::optional<Currency> r = ValorDigitado(texto);
    if (!r)
        return QStringLiteral("Informe o Total Recebido!");
    total_recebido = *r;
    const bool ajustes = total_desconto > Currency() || total_acrescimo > Currency();
    if (ajustes && total_desconto + total_recebido - total_acrescimo > soma_total_receber + Currency(0.01)) {
        RestaurarValores();
        return QStringLiteral(
            "Quando informar Desconto ou Acréscimo não é possível alterar o Total Recebido!");
    }
    // Less than the total is accepted here and turns into a part payment in Gravar; more has to be
    // entered as a surcharge.
    if (!ajustes && total_recebido > soma_total_receber) {
        RestaurarValores();
        return QStringLiteral("Quando Total Recebido for maior que o Total a Receber, informar o Acréscimo!");
    }
    return {};
}

// Goes back to the state Abrir left: everything received, no discount, and the interest as
// surcharge.
void QuitacaoReceber::RestaurarValores() {
    total_recebido = soma_total_receber;
    total_desconto = Currency();
    total_acrescimo = soma_total_multa;
}

bool QuitacaoReceber::PrecisaConta() const {
    return MeioDeConta(Meio) ||
           (Meio == kMeioIntegrado && (TotalCartaoDebito > Currency() || TotalCartaoCredito > Currency()));
}

// Uses valor_receber_parcial to tell a whole from a part payment, so Gravar has to compute it
// before this call. Writes nothing to the database; the result has one entry per row to be
// settled.
QList<RateioParcela> QuitacaoReceber::Ratear() const {
    QList<RateioParcela> r;
    const int n = int(m_parcelas.size());
    const Currency parcial = valor_receber_parcial;
    // With 110 to receive, 80 received and a discount of 10, the open part is 20: the row gets 80
    // paid, 30 as discount and 20 as remainder, which together with the discount given explains
    // the full 110. The surcharge stays unset.
    if (n == 1) {
        RateioParcela p;
        p.Pago = total_recebido;
        if (parcial == Currency())
            p.Acrescimo = total_acrescimo;
        p.Desconto = total_desconto + parcial;
        p.Parcial = parcial > Currency();
        p.Restante = parcial;
        r << p;
        return r;
    }
    // Rows of 100 and 50 with a discount of 70 leave 80 to spread. The first row gets 80 paid and
    // 20 discount, the last 0 paid and the other 50 as discount.
    if (parcial == Currency()) {
        // Whole: each row its amount, the last the rest of the money with the surcharge and the discount;
        // a discount larger than the money left covers rows first, so no row goes negative.
        Currency dinheiro = total_recebido, descontoUsado;
        for (int i = 0; i < n; ++i) {
            RateioParcela p;
            p.Linha = i;
            if (i < n - 1) {
                const Currency devido = m_parcelas[size_t(i)].Parcela2;
                p.Pago = std::min(devido, dinheiro);
                dinheiro -= p.Pago;
                if (devido > p.Pago) {
                    p.Desconto = devido - p.Pago;
                    descontoUsado += devido - p.Pago;
                }
            } else {
                // The last row takes whatever is left, so the paid amounts add up to
                // total_recebido.
                p.Pago = dinheiro;
                p.Acrescimo = total_acrescimo;
                p.Desconto = total_desconto - descontoUsado;
            }
            r << p;
        }
        return r;
    }
    // In part: the money and the discount cover the rows in list order, each up to what it owes with its
    // charge; the row left short keeps the rest open in a new instalment, rows nothing reaches stay open.
    Currency credito = total_recebido + total_desconto, desconto = total_desconto;
    // Rows owing 110 and 55, with 100 received and a discount of 20, give a credit of 120. The
    // first is covered with 90 in money and 20 discount; the second gets 10 and keeps 45 open.
    // With no credit the result is empty.
    for (int i = 0; i < n && credito > Currency(); ++i) {
        const Linha& l = m_parcelas[size_t(i)];
        RateioParcela p;
        p.Linha = i;
        const Currency coberto = std::min(l.Receber2, credito);
        credito -= coberto;
        const Currency d = std::min(coberto, desconto);
        desconto -= d;
        p.Pago = coberto - d;
        // The open rest is also added to the discount, because this row is closed and the rest
        // moves to a new instalment.
        if (coberto < l.Receber2) {
            p.Parcial = true;
            p.Restante = l.Receber2 - coberto;
            p.Desconto = d + p.Restante;
        } else {
            p.Desconto = d;
            p.Acrescimo = l.Receber2 - l.Parcela2;
        }
        r << p;
    }
    return r;
}

QDateTime QuitacaoReceber::momento(int i) const {
    return MomentoDaLinha(dataPagto, i);
}

// Compares the amount the list showed with the due date Abrir read, so a value changed after the
// search is noticed too.
void QuitacaoReceber::bloquearEConferir() {
    QList<ParcelaLida> lidas;
    for (const Linha& l : m_parcelas)
        lidas << ParcelaLida{l.Lista.Id, l.Lista.Valor, l.Vcto};
    BloquearParcelas(m_con, QStringLiteral("VCTOVENDA"), lidas);
}

// Closes one row with its share from Ratear. The observation and the collector are those of the
// settlement and go to every row it covers.
void QuitacaoReceber::gravarParcela(const Linha& l, const RateioParcela& r, int codCobrador) {
    const QString meio = TextoMeio();
    QStringList sets;
    QVariantMap p;
    MarcarQuitada(sets, p, meio, r.Pago, momento(r.Linha), m_usuario);
    sets << QStringLiteral(R"("COMANDAS_VINCULADAS" = '{0}')")
         << QStringLiteral(R"("CODCOBRADOR" = :cobrador)") << QStringLiteral(R"("OBS" = :obs)");
    p.insert(QStringLiteral("cobrador"), codCobrador > 0 ? QVariant(codCobrador) : InteiroOuNulo(QVariant()));
    p.insert(QStringLiteral("obs"), Obs.left(100));
    p.insert(QStringLiteral("id"), l.Lista.Id);
    // An unset discount or surcharge leaves the column as it is stored, which differs from writing
    // 0.
    if (r.Desconto) {
        sets << QStringLiteral(R"("DESC_VALOR" = :desconto)");
        p.insert(QStringLiteral("desconto"), valorQuitar(*r.Desconto));
    }
    if (r.Acrescimo) {
        sets << QStringLiteral(R"("VALOR_ACRES" = :acrescimo)");
        p.insert(QStringLiteral("acrescimo"), valorQuitar(*r.Acrescimo));
    }
    if (r.Parcial)
        sets << QStringLiteral(R"("VALORPARCIAL" = 'S')");
    // The split by means is known for the settlement as a whole, so it can be stored on the
    // instalment just when there is a single one.
    if (m_parcelas.size() == 1) {
        sets << QStringLiteral(R"("VL_DINHEIRO" = :din)") << QStringLiteral(R"("VL_CHEQUE" = :ch)")
             << QStringLiteral(R"("VL_CARTAO_DEBITO" = :cd)")
             << QStringLiteral(R"("VL_CARTAO_CREDITO" = :cc)");
        p.insert(QStringLiteral("din"), valorQuitar(TotalDinheiro));
        p.insert(QStringLiteral("ch"), valorQuitar(TotalCheque));
        p.insert(QStringLiteral("cd"), valorQuitar(TotalCartaoDebito));
        p.insert(QStringLiteral("cc"), valorQuitar(TotalCartaoCredito));
    }
    m_con.ExecSQL(QStringLiteral(R"(update "VCTOVENDA" set %1 where "ID_VCTOVENDA" = :id)")
                      .arg(sets.join(QStringLiteral(", "))),
                  p);
}

// A share of zero or less makes no entry, which happens when a discount covers a whole row. The
// codCaixa used here is the one Gravar has just looked up.
void QuitacaoReceber::lancarCaixa(const Linha& l, int i, const Currency& valor, const QString& tipo,
                                  bool integrado) {
    if (valor <= Currency())
        return;
    LancamentoCaixa c;
    c.Origem = l.Origem;
    c.Codigo = l.Codigo;
    c.Parcela = l.Parcela;
    c.DC = QStringLiteral("C");
    c.Descricao = (integrado ? QStringLiteral("INTEGRADO ") : QString()) +
                  TextoDaParcela(l.Origem, l.Codigo, l.Parcela, l.RazaoCliente) +
                  QStringLiteral(" Descrição: ") + l.Descricao;
    c.Valor = valor;
    c.TipoPagto = tipo;
    c.Operador = m_usuario;
    c.Data = momento(i);
    LancarCaixaNaSessao(m_con, codCaixa, nCaixa, c);
}

// Incoming money is positive here, while the payables side passes negative amounts to its method
// of the same name.
void QuitacaoReceber::lancarConta(const Linha& l, int i, const Currency& valor, const QString& tipo,
                                  bool unico) {
    if (valor <= Currency())
        return;
    LancamentoConta c;
    c.CodCC = CodCC;
    c.Origem = l.Origem;
    c.Codigo = l.Codigo;
    c.Parcela = l.Parcela;
    c.Descricao = TextoDoLancamento(TextoDaParcela(l.Origem, l.Codigo, l.Parcela, l.RazaoCliente), tipo,
                                    unico, Obs, l.Descricao);
    c.Valor = valor;
    c.Compensado = true;
    c.DataEmissao = QDateTime(QDate::currentDate(), QTime(0, 0));
    c.DataVcto = momento(i);
    c.Operador = m_usuario;
    LancarConta(m_con, c);
}

// Opens a new instalment for the unpaid rest, with the old due date, customer and cost columns. A
// sale or service keeps its code and gets the next instalment number; a stand-alone receivable
// gets a new code of its own.
void QuitacaoReceber::criarRestante(const Linha& l, const Currency& valor) {
    const QString coluna = ColunaOrigem(l.Origem);
    const int parcela =
        ProximoNumero(m_con, QStringLiteral("VCTOVENDA"), QStringLiteral("PARCELA"), coluna, l.Codigo);
    // The remainder of a stand-alone receivable becomes a new stand-alone receivable.
    const QVariant avulso =
        l.Origem == TOrigemMovimento::omRecAvulso
            ? QVariant(ProximoNumero(m_con, QStringLiteral("VCTOVENDA"), QStringLiteral("CODREC_AVULSO")))
            : InteiroOuNulo(QVariant());
    const QString nf = l.NF.toString() + QLatin1Char('-') + QString::number(parcela);
    m_con.ExecSQL(
        QStringLiteral(
            R"(insert into "VCTOVENDA" ("CODVENDA", "CODSERV", "CODREC_AVULSO", "NP", "PARCELA", "VCTO", "VALOR", )"
            R"("VALORPAGO", "VALORPAGOATUAL", "DESC_VALOR", "VALOR_ACRES", "VALORPAGOPARCIAL", "PAGTOEFETIVADO", )"
            R"("CODDEPTO", "CODCENTROCUSTO", "CODPLANOCONTA", "DATA", "CODCLI", "CODFORMAPAGTO", "NF", "CARTAO", )"
            R"("OPERADOR", "DATA_OPERADOR", "COMANDAS_VINCULADAS") values (:venda, :serv, :avulso, 0, :parcela, )"
            R"(:vcto, :valor, 0, 0, 0, 0, 0, 'N', :depto, :centro, :plano, :data, :cli, :forma, :nf, 'N', )"
            R"(:operador, :agora, '{0}'))"),
        {{QStringLiteral("venda"), InteiroOuNulo(l.CodVenda)},
         {QStringLiteral("serv"), InteiroOuNulo(l.CodServ)},
         {QStringLiteral("avulso"), avulso},
         {QStringLiteral("parcela"), parcela},
         {QStringLiteral("vcto"),
          l.Vcto.isValid() ? QVariant(l.Vcto) : QVariant(QMetaType::fromType<QDateTime>())},
         {QStringLiteral("valor"), valorQuitar(valor)},
         {QStringLiteral("depto"), InteiroOuNulo(l.CodDepto)},
         {QStringLiteral("centro"), InteiroOuNulo(l.CodCentroCusto)},
         {QStringLiteral("plano"), InteiroOuNulo(l.CodPlanoConta)},
         {QStringLiteral("data"), l.Data.isNull() ? QVariant(QMetaType::fromType<QDateTime>()) : l.Data},
         {QStringLiteral("cli"), InteiroOuNulo(l.CodCli)},
         {QStringLiteral("forma"), InteiroOuNulo(l.CodFormaPagto)},
         {QStringLiteral("nf"), nf},
         {QStringLiteral("operador"), m_usuario.left(40)},
         {QStringLiteral("agora"), QDateTime::currentDateTime()}});
}

// The checks up front throw before anything is written, so the operator can correct the input and
// confirm again.
void QuitacaoReceber::Gravar() {
    if (Meio < 0)
        throw EFinanceiro(QStringLiteral("Selecione o tipo de recebimento!"));
    if (PrecisaConta() && CodCC <= 0)
        throw EFinanceiro(QStringLiteral("Selecione uma Conta!"));
    if (!DataRecebimento.isValid())
        throw EFinanceiro(QStringLiteral("Informe uma data de recebimento válida!"));
    if (Meio == kMeioIntegrado &&
        TotalDinheiro + TotalCheque + TotalCartaoDebito + TotalCartaoCredito != total_recebido)
        throw EFinanceiro(
            QStringLiteral("A soma dos valores do recebimento integrado difere do Total Recebido!"));
    if (m_parcelas.empty())
        return;
    // Needed for the savepoint below, as an earlier attempt may have ended the transaction.
    if (!m_con.InTransaction())
        m_con.StartTransaction();
    dataPagto = QDateTime(DataRecebimento, Hora.isValid() ? Hora : QTime::currentTime());
    // 110 to receive, 80 received and a discount of 10 leave 20 open. Both sides are compared in
    // whole cents, so a difference lost in rounding does not open a remainder.
    valor_receber_parcial = Centavos(soma_total_receber) > Centavos(total_recebido + total_desconto)
                                ? soma_total_receber - total_recebido - total_desconto
                                : Currency();
    GravarSobSavepoint(m_con, [&] {
        // Must precede the writes: once the rows are locked and confirmed, no other workstation
        // can settle them until this transaction ends.
        bloquearEConferir();
        // The session may have been closed since the means was chosen, so the number found then is
        // not relied on.
        if (MeioDeCaixa(Meio)) {
            codCaixa = SessaoAberta(m_con, nCaixa);
            if (codCaixa <= 0)
                throw ECaixaFechado();
        }
        // A user without a CODVEND gives 0, which gravarParcela stores as NULL.
        const int cobrador =
            m_con
                .ExecSQLScalar(QStringLiteral(R"(select "CODVEND" from "CADUSER" where "NOME_USUARIO" = :u )"
                                              R"(order by "CODUSER" limit 1)"),
                               {{QStringLiteral("u"), m_usuario}})
                .toInt();
        const QList<RateioParcela> rateio = Ratear();
        const QString meio = TextoMeio();
        // Walks the shares, not the rows: r.Linha leads back to the row, and rows that got no
        // share stay open and untouched.
        for (int k = 0; k < rateio.size(); ++k) {
            const RateioParcela& r = rateio[k];
            const Linha& l = m_parcelas[size_t(r.Linha)];
            gravarParcela(l, r, cobrador);
            // A single entry carries the whole amount received and is written with the first
            // share; otherwise each share has its own. Integrated settlements book nothing in this
            // loop.
            if (MeioDeConta(Meio)) {
                if (!LancamentoUnico)
                    lancarConta(l, r.Linha, r.Pago, meio, false);
                else if (k == 0)
                    lancarConta(l, r.Linha, total_recebido, meio, true);
            } else if (Meio != kMeioIntegrado) {
                lancarCaixa(l, r.Linha, r.Pago, meio, false);
            }
            if (r.Parcial && r.Restante > Currency())
                criarRestante(l, r.Restante);
        }
        // The parts are totals of the settlement, so booking them per row would count them several
        // times. The cash and cheque parts go to the register, the card parts to the account; a
        // part of zero makes no entry.
        if (Meio == kMeioIntegrado && !rateio.isEmpty()) {
            // Each part once for the whole settlement, on its first row.
            const Linha& l = m_parcelas[size_t(rateio.first().Linha)];
            lancarCaixa(l, 0, TotalDinheiro, QStringLiteral("DINHEIRO"), true);
            lancarCaixa(l, 0, TotalCheque, QStringLiteral("CHEQUE"), true);
            lancarConta(l, 0, TotalCartaoDebito, QStringLiteral("CARTAO DEBITO"), false);
            lancarConta(l, 0, TotalCartaoCredito, QStringLiteral("CARTAO CREDITO"), false);
        }
    });
}

void QuitacaoReceber::Efetuar() {
    EfetuarQuitacao(m_con, [this] { Gravar(); });
}

// Cheques typed on this connection since Abrir are dropped as well, since they belong to the same
// transaction.
void QuitacaoReceber::Desistir() {
    m_con.Rollback();
}

// The cheques hang on the first row even when several are settled. It can be asked for after Abrir
// has loaded the rows; before that it throws.
ParcelaCheque QuitacaoReceber::ParcelaDosCheques() const {
    if (m_parcelas.empty())
        throw EFinanceiro(QStringLiteral("Nenhuma parcela selecionada."));
    const Linha& l = m_parcelas.front();
    ParcelaCheque p;
    p.Origem = l.Origem;
    p.Codigo = l.Codigo;
    p.Parcela = l.Parcela;
    // A NULL customer becomes 0 here.
    p.CodCli = l.CodCli.toInt();
    return p;
}

} // namespace talvex::finance

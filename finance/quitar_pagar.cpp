/*
 * Pays selected payables inside one database transaction. Abrir reads the rows into m_linhas and
 * copies the first into m_atual, which takes the operator's edits while the other rows keep the
 * values read. Gravar then locks the rows, fixes what each one pays, closes them, books the money
 * in the cash register or on a bank account and opens a new instalment for a shortfall. It relies
 * on the rows from Abrir and on the means, nCaixa and account chosen before it. Efetuar adds the
 * commit; Desistir drops everything, cheques included.
 */
#include "finance/quitar_pagar.h"

#include "finance/cheques.h"
#include "finance/finance_exceptions.h"
#include "finance/quitacao.h"
#include "finance/quitar_receber.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QStringList>
#include <QVariantMap>

namespace talvex::finance {

// A row as Abrir read it. For the first row P stays at the database values while m_atual is
// edited, so the lock check in Gravar still compares the original amount and due date.
struct QuitacaoPagar::Linha {
    int Id = 0;
    QuitacaoPagar::Parcela P;
    // Held as variants so that a NULL in the row is still a NULL when criarRestante copies these
    // columns to the new instalment.
    QVariant Data, NF, CodFormaPagto, CodDepto, CodCentroCusto, CodPlanoConta;
    QString Descricao;
};

namespace {

// Gives a null the date-time type, so the insert in criarRestante binds a typed NULL instead of a
// value without a type.
QVariant dataOuNula(const QVariant& v) {
    return v.isNull() ? QVariant(QMetaType::fromType<QDateTime>()) : v;
}

// The cheques handed over for one instalment, by whose account they are drawn on.
struct ChequesDaParcela {
    Currency Terceiros; // customers' or other persons' cheques: they leave the cash register
    Currency Empresa;   // drawn on a company account: booked on that account, never in the register
};

// Runs on the settlement's own connection, so cheques typed in the still uncommitted transaction
// are counted. A sum without grouping returns one row even when no cheque matches, and coalesce
// turns its NULLs into 0. The column name goes in through arg because a parameter cannot stand for
// an identifier.
ChequesDaParcela chequesDaParcela(TDBConnection& con, TOrigemMovimento origem, int codigo, int parcela) {
    TDBQuery q(&con);
    q.SQL.SetText(
        QStringLiteral(R"(select coalesce(sum(case when "CODEMPRESA" is null then "VALOR" end), 0) )"
                       R"(as terceiros, coalesce(sum(case when "CODEMPRESA" is not null then "VALOR" )"
                       R"(end), 0) as empresa from "CHCONTPAGARCLIENTE" where "%1" = :codigo and )"
                       R"("PARCELA" = :parcela)")
            .arg(ColunaOrigem(origem)));
    q.ParamByName(QStringLiteral("codigo")).SetValue(codigo);
    q.ParamByName(QStringLiteral("parcela")).SetValue(parcela);
    q.Open();
    ChequesDaParcela r;
    r.Terceiros = q.FieldByName(QStringLiteral("terceiros")).AsCurrency();
    r.Empresa = q.FieldByName(QStringLiteral("empresa")).AsCurrency();
    return r;
}

} // namespace

// Keeps just the ids; the rows themselves are read by Abrir, which has to run before the payment
// methods have anything to work on.
QuitacaoPagar::QuitacaoPagar(TDBConnection& conexao, TCustomIniFile& ini, const QString& usuario,
                             QList<int> parcelas)
    : m_con(conexao), m_ini(ini), m_usuario(usuario), m_ids(std::move(parcelas)),
      m_contas(std::make_unique<TDBQuery>(&conexao)) {
    m_contas->ReadOnly = true;
}

// Defined here because the header merely declares Linha and TDBQuery, and destroying the vector
// and the unique_ptr needs their full definitions.
QuitacaoPagar::~QuitacaoPagar() = default;

int QuitacaoPagar::Quantidade() const {
    return int(m_linhas.size());
}

void QuitacaoPagar::Abrir() {
    // What the connection held before is not part of this payment.
    m_con.Rollback();
    m_con.StartTransaction();
    m_linhas.clear();
    total_pagar = Currency();
    for (int id : m_ids) {
        TDBQuery q(&m_con);
        q.SQL.SetText(
            QStringLiteral(R"(select v.*, f."RAZAOSOC" as "RAZAO_FORN" from "VCTOCOMPRA" v left join )"
                           R"("CADFORN" f on f."CODFORN" = v."CODFORN" where v."ID_VCTOCOMPRA" = :id)"));
        q.ParamByName(QStringLiteral("id")).SetValue(id);
        q.Open();
        // This check takes no lock, so another workstation can still settle the row afterwards;
        // BloquearParcelas repeats the test under lock in Gravar.
        if (q.IsEmpty() || q.FieldByName(QStringLiteral("NP")).AsInteger() != 0)
            throw EParcelaAlterada(QStringLiteral("Parcela já quitada em outra estação!"));
        auto v = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).Value(); };
        auto c = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsCurrency(); };
        Linha l;
        l.Id = id;
        // A purchase code takes precedence over a stand-alone code. Codigo has a meaning only
        // together with Origem, since ColunaOrigem picks the column it is looked up in.
        if (!v("CODCOMPRA").isNull()) {
            l.P.Origem = TOrigemMovimento::omCompra;
            l.P.Codigo = v("CODCOMPRA").toInt();
        } else if (!v("CODPAG_AVULSO").isNull()) {
            l.P.Origem = TOrigemMovimento::omPagAvulso;
            l.P.Codigo = v("CODPAG_AVULSO").toInt();
        } else {
            throw EFinanceiro(
                QStringLiteral("A parcela selecionada não tem origem; o pagamento não foi feito."));
        }
        l.P.Parcela = v("PARCELA").toInt();
        l.P.CodForn = v("CODFORN").toInt();
        l.P.RazaoFornecedor = v("RAZAO_FORN").toString();
        l.P.Valor = c("VALOR");
        l.P.Multa = c("MULTA");
        l.P.DescValor = c("DESC_VALOR");
        l.P.VlDinheiro = c("VL_DINHEIRO");
        l.P.VlCheque = c("VL_CHEQUE");
        l.P.VlCartaoDebito = c("VL_CARTAO_DEBITO");
        l.P.VlCartaoCredito = c("VL_CARTAO_CREDITO");
        l.P.Vcto = v("VCTO").toDateTime();
        l.P.DataPagto = v("DATAPAGTO").toDate();
        l.P.Obs = v("OBS").toString();
        l.Data = v("DATA");
        l.NF = v("NF");
        l.CodFormaPagto = v("CODFORMAPAGTO");
        l.CodDepto = v("CODDEPTO");
        l.CodCentroCusto = v("CODCENTROCUSTO");
        l.CodPlanoConta = v("CODPLANOCONTA");
        l.Descricao = v("DESCRICAO").toString();
        // A row of 100.00 with a fine of 5.00 and a discount of 2.00 brings the total to 103.00; a
        // second row of 50.00 brings it to 153.00.
        total_pagar = Centavos(total_pagar + l.P.Valor + l.P.Multa - l.P.DescValor);
        // At this point the total holds the first row alone, so it doubles as that row's due
        // value, 103.00 in the example. The copy has to be taken before l is moved into the
        // vector.
        if (m_linhas.empty()) {
            m_atual = l.P;
            m_atual.ValorPago = total_pagar;
        }
        m_linhas.push_back(std::move(l));
    }
}

// Shifts the paid value by the change rather than computing it anew, so an amount typed by hand
// remains the base. With 100 paid, a discount going from 0 to 10 and then to 4 gives 90 and then
// 96. The old discount must be read before it is overwritten.
void QuitacaoPagar::AlterarDesconto(const Currency& desconto) {
    m_atual.ValorPago -= desconto - m_atual.DescValor;
    m_atual.DescValor = desconto;
}

// Mirrors AlterarDesconto with the opposite sign: raising the fine from 5 to 8 adds 3 to the paid
// value.
void QuitacaoPagar::AlterarMulta(const Currency& multa) {
    m_atual.ValorPago += multa - m_atual.Multa;
    m_atual.Multa = multa;
}

bool QuitacaoPagar::AlterarValorPago(const QString& texto) {
    const std::optional<Currency> v = ValorDigitado(texto);
    if (!v)
        return false;
    m_atual.ValorPago = *v;
    return true;
}

// The argument is the new amount less the old one: 30 for a new cheque of 30, -10 when it is
// edited to 20, and -20 when that one is deleted.
void QuitacaoPagar::SomarCheque(const Currency& diferenca) {
    m_atual.ValorPago += diferenca;
    m_atual.VlCheque += diferenca;
}

QString QuitacaoPagar::TextoMeio() const {
    return NomeDoMeio(Meio);
}

// SessaoDoMeio also fills nCaixa and codCaixa. Gravar uses nCaixa to look up the session again, so
// a cash means has to be chosen through this method and not by setting Meio directly.
bool QuitacaoPagar::EscolherMeio(int meio) {
    if (!SessaoDoMeio(m_con, m_ini, meio, nCaixa, codCaixa)) {
        Meio = -1;
        return false;
    }
    Meio = meio;
    // The parts make up the paid value; cheques already saved for the instalment are part of it.
    if (meio == 1 || meio == kMeioIntegrado)
        m_atual.ValorPago = m_atual.VlCheque;
    AbrirContas();
    return true;
}

// Gravar refuses to run without CodCC when this is true. An integrated payment needs the account
// for its card parts alone, which lancarCaixa hands on to lancarConta.
bool QuitacaoPagar::PrecisaConta() const {
    return MeioDeConta(Meio) || (Meio == kMeioIntegrado && (m_atual.VlCartaoDebito > Currency() ||
                                                            m_atual.VlCartaoCredito > Currency()));
}

void QuitacaoPagar::AbrirContas() {
    AbrirContasAtivas(*m_contas);
}

// Depends on m_dataPagto, which Gravar sets before the first row is written.
QDateTime QuitacaoPagar::momento(int i) const {
    return MomentoDaLinha(m_dataPagto, i);
}

// The row is closed even when it is paid in part; what is left lives on in the instalment that
// criarRestante inserts.
void QuitacaoPagar::gravarParcela(const Linha& l, int i, const Currency& pago) {
    const QString meio = TextoMeio();
    const Parcela& p = i == 0 ? m_atual : l.P;
    // One cent of difference still counts as paid in full: value 100, discount 10 and 89.99 paid
    // is whole, while 60 paid leaves 30. Gravar tests the exact opposite before calling
    // criarRestante, so both conditions must change together, or a row could be marked partial
    // without a remainder.
    const bool inteiro = p.Valor <= pago + Currency(0.01) + p.DescValor;
    QStringList sets;
    QVariantMap v;
    MarcarQuitada(sets, v, meio, pago, momento(i), m_usuario);
    sets << QStringLiteral(R"("VALORPARCIAL" = :parcial)");
    v.insert(QStringLiteral("parcial"), inteiro ? QStringLiteral("N") : QStringLiteral("S"));
    v.insert(QStringLiteral("id"), l.Id);
    // What was paid above the value is stored as surcharge: value 100 with a fine of 5 and 105
    // paid gives 5.
    if (inteiro) {
        sets << QStringLiteral(R"("VALOR_ACRES" = :acres)");
        v.insert(QStringLiteral("acres"), (pago + p.DescValor - p.Valor).toString());
    } else {
        sets << QStringLiteral(R"("VALORPAGOPARCIAL" = :resta)");
        v.insert(QStringLiteral("resta"), (p.Valor - pago - p.DescValor).toString());
    }
    if (i == 0) {
        // What the operator edited on the first row.
        sets << QStringLiteral(R"("DESC_VALOR" = :desc)") << QStringLiteral(R"("MULTA" = :multa)")
             << QStringLiteral(R"("OBS" = :obs)") << QStringLiteral(R"("VL_DINHEIRO" = :din)")
             << QStringLiteral(R"("VL_CHEQUE" = :ch)") << QStringLiteral(R"("VL_CARTAO_DEBITO" = :cd)")
             << QStringLiteral(R"("VL_CARTAO_CREDITO" = :cc)");
        v.insert(QStringLiteral("desc"), p.DescValor.toString());
        v.insert(QStringLiteral("multa"), p.Multa.toString());
        v.insert(QStringLiteral("obs"), p.Obs.left(100));
        v.insert(QStringLiteral("din"), p.VlDinheiro.toString());
        v.insert(QStringLiteral("ch"), p.VlCheque.toString());
        v.insert(QStringLiteral("cd"), p.VlCartaoDebito.toString());
        v.insert(QStringLiteral("cc"), p.VlCartaoCredito.toString());
    }
    // The SQL text is built from fixed column names and placeholders, with the values bound from
    // v. An assignment added to sets needs its value inserted in v under the same name.
    m_con.ExecSQL(QStringLiteral(R"(update "VCTOCOMPRA" set %1 where "ID_VCTOCOMPRA" = :id)")
                      .arg(sets.join(QStringLiteral(", "))),
                  v);
}

void QuitacaoPagar::lancarCaixa(const Linha& l, int i, const Currency& pago) {
    const Parcela& p = i == 0 ? m_atual : l.P;
    const bool integrado = Meio == kMeioIntegrado;
    const ChequesDaParcela ch = chequesDaParcela(m_con, p.Origem, p.Codigo, p.Parcela);
    // Each part once: the cash that leaves the register, the cheques of others handed over; a cheque drawn
    // on a company account is on that account already.
    Currency dinheiro;
    // Cash of 100 with customers' cheques of 30 and company cheques of 20 books 50 as cash and 30
    // as cheque, and leaves the 20 out of the register. With "CHEQUE" as the means dinheiro stays
    // 0, so just the customers' cheques are booked.
    if (Meio == 0)
        dinheiro = pago - ch.Terceiros - ch.Empresa;
    else if (integrado)
        dinheiro = p.VlDinheiro;
    const QString descricao = (integrado ? QStringLiteral("INTEGRADO ") : QString()) +
                              TextoDaParcela(p.Origem, p.Codigo, p.Parcela, p.RazaoFornecedor) +
                              QStringLiteral(" Descrição: ") + l.Descricao;
    // Amounts of zero or less make no entry, so the calls below need no tests of their own. The
    // amount is positive and "D" gives the direction; receipts use "C".
    const auto lancar = [&](const Currency& valor, const QString& tipo) {
        if (valor <= Currency())
            return;
        LancamentoCaixa c;
        c.Origem = p.Origem;
        c.Codigo = p.Codigo;
        c.Parcela = p.Parcela;
        c.DC = QStringLiteral("D");
        c.Descricao = descricao;
        c.Valor = valor;
        c.TipoPagto = tipo;
        c.Operador = m_usuario;
        c.Data = momento(i);
        LancarCaixaNaSessao(m_con, codCaixa, nCaixa, c);
    };
    lancar(dinheiro, QStringLiteral("DINHEIRO"));
    lancar(ch.Terceiros, QStringLiteral("CHEQUE"));
    // The card parts do not pass through the register. They are negated because lancarConta
    // expects outgoing money as a negative amount.
    if (integrado) {
        lancarConta(l, i, -p.VlCartaoDebito, QStringLiteral("CARTAO DEBITO"), false);
        lancarConta(l, i, -p.VlCartaoCredito, QStringLiteral("CARTAO CREDITO"), false);
    }
}

// An amount of zero or more is skipped without an error, so a caller that forgets the minus sign
// books nothing.
void QuitacaoPagar::lancarConta(const Linha& l, int i, const Currency& valor, const QString& tipo,
                                bool unico) {
    if (valor >= Currency())
        return;
    const Parcela& p = i == 0 ? m_atual : l.P;
    LancamentoConta c;
    c.CodCC = CodCC;
    c.Origem = p.Origem;
    c.Codigo = p.Codigo;
    c.Parcela = p.Parcela;
    c.CodForn = p.CodForn;
    c.Descricao = TextoDoLancamento(TextoDaParcela(p.Origem, p.Codigo, p.Parcela, p.RazaoFornecedor), tipo,
                                    unico, p.Obs, l.Descricao);
    c.Valor = valor;
    c.Compensado = true;
    c.DataEmissao = QDateTime(QDate::currentDate(), QTime(0, 0));
    c.DataVcto = momento(i);
    c.Operador = m_usuario;
    LancarConta(m_con, c);
}

// The new row is open ("NP" 0) and takes over the due date, supplier and cost columns of the old
// one, so it can be selected for a later payment.
void QuitacaoPagar::criarRestante(const Linha& l, const Currency& valor) {
    const QString coluna = ColunaOrigem(l.P.Origem);
    const int parcela =
        ProximoNumero(m_con, QStringLiteral("VCTOCOMPRA"), QStringLiteral("PARCELA"), coluna, l.P.Codigo);
    // The remainder of a stand-alone payable becomes a new stand-alone payable.
    const bool avulso = l.P.Origem == TOrigemMovimento::omPagAvulso;
    const QVariant compra = avulso ? InteiroOuNulo(QVariant()) : QVariant(l.P.Codigo);
    // Just one of the two codes is filled, the other is an integer NULL. Abrir derives the origin
    // from which one is set.
    const QVariant codAvulso =
        avulso ? QVariant(ProximoNumero(m_con, QStringLiteral("VCTOCOMPRA"), QStringLiteral("CODPAG_AVULSO")))
               : InteiroOuNulo(QVariant());
    // Invoice "1234" with new instalment 3 becomes "1234-3"; the text is cut at ten characters.
    const QString nf = (l.NF.toString() + QLatin1Char('-') + QString::number(parcela)).left(10);
    m_con.ExecSQL(
        QStringLiteral(
            R"(insert into "VCTOCOMPRA" ("CODCOMPRA", "CODPAG_AVULSO", "NP", "PARCELA", "VCTO", "VALOR", )"
            R"("VALORPAGO", "VALORPAGOATUAL", "DESC_VALOR", "VALOR_ACRES", "VALORPAGOPARCIAL", "PAGTOEFETIVADO", )"
            R"("CODDEPTO", "CODCENTROCUSTO", "CODPLANOCONTA", "DATA", "CODFORN", "CODFORMAPAGTO", "NF", "CARTAO", )"
            R"("DESCRICAO", "OPERADOR", "DATA_OPERADOR") values (:compra, :avulso, 0, :parcela, :vcto, :valor, 0, )"
            R"(0, 0, 0, 0, 'N', :depto, :centro, :plano, :data, :forn, :forma, :nf, 'N', :descricao, :operador, )"
            R"(:agora))"),
        {{QStringLiteral("compra"), compra},
         {QStringLiteral("avulso"), codAvulso},
         {QStringLiteral("parcela"), parcela},
         {QStringLiteral("vcto"), dataOuNula(l.P.Vcto.isValid() ? QVariant(l.P.Vcto) : QVariant())},
         {QStringLiteral("valor"), valor.toString()},
         {QStringLiteral("depto"), InteiroOuNulo(l.CodDepto)},
         {QStringLiteral("centro"), InteiroOuNulo(l.CodCentroCusto)},
         {QStringLiteral("plano"), InteiroOuNulo(l.CodPlanoConta)},
         {QStringLiteral("data"), dataOuNula(l.Data)},
         {QStringLiteral("forn"), l.P.CodForn > 0 ? QVariant(l.P.CodForn) : InteiroOuNulo(QVariant())},
         {QStringLiteral("forma"), InteiroOuNulo(l.CodFormaPagto)},
         {QStringLiteral("nf"), nf},
         {QStringLiteral("descricao"), l.Descricao.isEmpty() ? QVariant(QString()) : QVariant(l.Descricao)},
         {QStringLiteral("operador"), m_usuario.left(40)},
         {QStringLiteral("agora"), QDateTime::currentDateTime()}});
}

// The refusals come before anything is written, so a missing means or account leaves the
// transaction untouched.
void QuitacaoPagar::Gravar() {
    if (Meio < 0)
        throw EFinanceiro(QStringLiteral("Selecione o tipo de pagamento!"));
    if (PrecisaConta() && CodCC <= 0)
        throw EFinanceiro(QStringLiteral("Selecione uma Conta!"));
    if (m_linhas.empty())
        return;
    // A savepoint needs an open transaction, and there may be none left if an earlier attempt
    // ended it, as Efetuar does on EParcelaAlterada.
    if (!m_con.InTransaction())
        m_con.StartTransaction();
    m_dataPagto = m_atual.DataPagto.isValid()
                      ? QDateTime(m_atual.DataPagto, Hora.isValid() ? Hora : QTime::currentTime())
                      : QDateTime::currentDateTime();
    // The locks come first: the amounts written below are based on the values read by Abrir, and
    // the lock check confirms that they still hold.
    GravarSobSavepoint(m_con, [&] {
        QList<ParcelaLida> lidas;
        for (const Linha& l : m_linhas)
            lidas << ParcelaLida{l.Id, l.P.Valor, l.P.Vcto};
        BloquearParcelas(m_con, QStringLiteral("VCTOCOMPRA"), lidas);
        // The session found when the means was chosen may have been closed since, so it is looked
        // up again before entries are booked on it.
        if (MeioDeCaixa(Meio)) {
            codCaixa = SessaoAberta(m_con, nCaixa);
            if (codCaixa <= 0)
                throw ECaixaFechado();
        }
        const int n = int(m_linhas.size());
        const QString meio = TextoMeio();
        QList<Currency> pagos;
        Currency soma;
        // A separate pass, because the single bank entry is written at row 0 and already needs the
        // sum over the rows: 103 and 50 due give one entry of -153.
        for (int i = 0; i < n; ++i) {
            const Parcela& p = i == 0 ? m_atual : m_linhas[size_t(i)].P;
            const Currency devido = p.Valor - p.DescValor + p.Multa;
            // A paid value typed on a single row stays; otherwise each row pays what it owes.
            pagos << (n == 1 && p.ValorPago > Currency() ? p.ValorPago : devido);
            soma += pagos.last();
        }
        for (int i = 0; i < n; ++i) {
            const Linha& l = m_linhas[size_t(i)];
            const Parcela& p = i == 0 ? m_atual : l.P;
            const Currency pago = pagos[i];
            gravarParcela(l, i, pago);
            if (MeioDeConta(Meio)) {
                // The single entry carries what was paid over all rows.
                if (!LancamentoUnico)
                    lancarConta(l, i, -pago, meio, false);
                else if (i == 0)
                    lancarConta(l, 0, -soma, meio, true);
            } else if (MeioDeCaixa(Meio)) {
                // Integrated payments come through here as well; lancarCaixa splits them between
                // the register and the account.
                lancarCaixa(l, i, pago);
            }
            // The remainder is what neither the payment nor the discount covered.
            if (p.Valor > pago + Currency(0.01) + p.DescValor)
                criarRestante(l, p.Valor - pago - p.DescValor);
        }
    });
}

void QuitacaoPagar::Efetuar() {
    EfetuarQuitacao(m_con, [this] { Gravar(); });
}

void QuitacaoPagar::Desistir() {
    m_con.Rollback();
}

// Taken from m_atual, which holds the first row once Abrir has run.
ParcelaCheque QuitacaoPagar::ParcelaDosCheques() const {
    ParcelaCheque p;
    p.Origem = m_atual.Origem;
    p.Codigo = m_atual.Codigo;
    p.Parcela = m_atual.Parcela;
    p.CodForn = m_atual.CodForn;
    return p;
}

} // namespace talvex::finance

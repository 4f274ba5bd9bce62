/*
 * Keeps the instalments of the sale being edited together with the money they bring in: a row paid
 * on the spot also gets an entry in the cash register or in an account. Calcular clears old rows
 * and passes the count to Gerar, which splits the total; Incluir adds a single row by hand. Both
 * may ask for details through OnDadosParcela, then use lancar for the entry and completar for the
 * derived columns, and post inside one savepoint. Excluir reverses the entries before it deletes
 * the row.
 */
#include "sales/venda_parcelas.h"

#include "finance/dao_recebimentos.h"
#include "finance/movimentos.h"
#include "finance/ordem_parcelas.h"
#include "platform/base/dialogs.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "sales/venda_dados.h"

namespace talvex::sales {

namespace {
const QString kSemConta =
    QStringLiteral("Necessário cadastro de uma conta ativa para recebimento em cartão ou digital!");

// The work in a savepoint; a failure also drops the row being edited, so the grid shows what is stored.
template <class F> void emSavepoint(TDBConnection& c, TDBQuery& p, F&& trabalho) {
    try {
        c.RunInSavepoint(trabalho);
    } catch (...) {
        // The failure may come before or after the row was posted; only a row still pending is
        // cancelled. The exception then goes on, so the caller's later steps do not run.
        if (p.State() != TDataSetState::dsBrowse)
            p.Cancel();
        throw;
    }
}

// A cash instalment without an open register stays open: where to open it and where to receive it then.
QString avisoCaixaFechado(const VendaDados& venda) {
    const int nCaixa = venda.Fonte().Ini ? talvex::finance::NumeroCaixa(*venda.Fonte().Ini) : 0;
    return talvex::finance::AvisoCaixaFechado(nCaixa) +
           QStringLiteral("\rA parcela em dinheiro ficou em aberto: com o caixa aberto, receba-a em "
                          "Financeiro › Recebimentos.");
}

// An exact, case-sensitive match, so callers trim the text first.
bool ehCartao(const QString& tipo) {
    return tipo == QLatin1String("CARTAO DEBITO") || tipo == QLatin1String("CARTAO CREDITO");
}
} // namespace

// The types for which Gerar tries an entry at once. Incluir does not use this test and has a
// shorter list of its own.
bool PagoNaHora(const QString& tipo) {
    return tipo == QLatin1String("DINHEIRO") || ehCartao(tipo) || tipo == QLatin1String("DIGITAL");
}

// Divides what is left by the instalments still to come, instead of the total by n, so rounding
// differences do not pile up. For n = 3 the divisors are 3, 2 and 1: the last instalment takes
// whatever the first two left. With n of 0 or less the list is empty.
QList<Currency> ValoresParcelas(Currency total, int n) {
    QList<Currency> valores;
    Currency resta = total;
    for (int i = 1; i <= n; ++i) {
        const Currency v = talvex::finance::DivididoArredondado(resta, n - i + 1);
        valores.append(v);
        resta -= v;
    }
    return valores;
}

// The source wraps the sale's own dataset, so the sale must outlive this object.
ParcelasVenda::ParcelasVenda(VendaDados& venda)
    : m_venda(venda), m_fonte(std::make_unique<TDataSource>(&venda.ZTVcto())) {}

ParcelasVenda::~ParcelasVenda() = default;

TDataSource& ParcelasVenda::Fonte() {
    return *m_fonte;
}

QString ParcelasVenda::razaoSocial() {
    return m_venda.Conexao()
        .ExecSQLScalar(
            QStringLiteral(R"(select "RAZAOSOC" from "CADCLI" where "CODCLI" = :c)"),
            {{QStringLiteral("c"), m_venda.ZTVendas().FieldByName(QStringLiteral("CODCLI")).AsInteger()}})
        .toString()
        .trimmed();
}

Currency ParcelasVenda::totalVenda() {
    return m_venda.ZTVendas().FieldByName(QStringLiteral("TOTAL")).AsCurrency();
}

// A null payment form becomes 0; callers take only values above 0 as a chosen form.
int ParcelasVenda::formaPagto() {
    const TField& f = m_venda.ZTVendas().FieldByName(QStringLiteral("CODFORMAPAGTO"));
    return f.IsNull() ? 0 : f.AsInteger();
}

// Writes the money side of one instalment and reports the outcome. It does not touch the
// instalment's row, so the caller marks the row paid only on Feito. DINHEIRO goes to the open
// session of this terminal's register, any other type to an account; the caller must therefore
// filter out types that are not paid on the spot, or they would be entered as received too.
ParcelasVenda::Lancamento ParcelasVenda::lancar(int parcela, const QString& tipo, Currency valor,
                                                const QString& descricao) {
    using namespace talvex::finance;
    TDBConnection& c = m_venda.Conexao();
    const int codVenda = m_venda.CodVenda();
    const QString usuario = m_venda.Sessao().Usuario;
    if (tipo == QLatin1String("DINHEIRO")) {
        // A terminal without a register number (missing or not a number) has no register open.
        const int nCaixa = m_venda.Fonte().Ini ? NumeroCaixa(*m_venda.Fonte().Ini) : 0;
        // Without a register number no session is looked up. A session of 0 means closed, and
        // nothing has been written at that point.
        const int sessao = nCaixa > 0 ? SessaoAberta(c, nCaixa) : 0;
        if (sessao == 0)
            return Lancamento::CaixaFechado;
        LancamentoCaixa l;
        l.Origem = TOrigemMovimento::omVenda;
        l.Codigo = codVenda;
        l.Parcela = parcela;
        l.DC = QStringLiteral("C");
        l.Descricao = RotuloOrigem(l.Origem) + QString::number(codVenda) + QStringLiteral(" - ") +
                      razaoSocial() + QStringLiteral(" - ") + QStringLiteral(" Descrição: ") + descricao;
        l.Valor = valor;
        l.TipoPagto = QStringLiteral("DINHEIRO");
        l.Operador = usuario;
        LancarCaixaNaSessao(c, sessao, nCaixa, l);
        return Lancamento::Feito;
    }
    // The active account with the lowest CODCC receives the money, whatever the type: with active
    // accounts 3 and 7 it is 3.
    const QVariant conta = c.ExecSQLScalar(QStringLiteral(
        R"(select "CODCC" from "CADCC" where "CADCC"."INATIVO" = false order by "CODCC" limit 1)"));
    if (conta.isNull())
        return Lancamento::SemConta;
    LancamentoConta l;
    l.CodCC = conta.toInt();
    l.Origem = TOrigemMovimento::omVenda;
    l.Codigo = codVenda;
    l.Parcela = parcela;
    l.Descricao = RotuloOrigem(l.Origem) + QString::number(codVenda) + QStringLiteral(" N° Parc: ") +
                  QString::number(parcela) + QStringLiteral(" - ") + razaoSocial() + QStringLiteral(" - ") +
                  tipo + QStringLiteral(" Descrição: ") + descricao;
    l.Valor = valor;
    l.Compensado = true;
    l.DataEmissao = QDateTime(QDate::currentDate(), QTime(0, 0));
    l.DataVcto = QDateTime::currentDateTime();
    l.Operador = usuario;
    LancarConta(c, l);
    return Lancamento::Feito;
}

// Passes the current row's number and due date to the finance check and returns its text, changing
// nothing. A closed dataset gives an empty text.
QString ParcelasVenda::ConferirVencimento() const {
    TDBQuery& p = m_venda.ZTVcto();
    if (!p.Active())
        return {};
    return talvex::finance::VencimentoForaDeOrdem(
        m_venda.Conexao(), talvex::finance::DocumentoParcelas::Venda, m_venda.CodVenda(),
        p.FieldByName(QStringLiteral("PARCELA")).AsInteger(),
        p.FieldByName(QStringLiteral("VCTO")).AsDateTime().date());
}

// Fills the columns that follow from the sale, just before Post. The instalment must be in insert
// or edit state with PARCELA already set, as the bar code uses it. Two columns of the sale itself
// are written as well, so the sale has to be in editing too.
void ParcelasVenda::completar() {
    TDBQuery& v = m_venda.ZTVendas();
    TDBQuery& p = m_venda.ZTVcto();
    const auto campo = [&](const char* nome) -> TField& { return p.FieldByName(QString::fromLatin1(nome)); };
    v.FieldByName(QStringLiteral("PAGTOCOMISSAO")).SetAsString(QStringLiteral("N"));
    v.FieldByName(QStringLiteral("PAGTOTOTALEFETIVADO")).SetAsString(QStringLiteral("S"));
    const int codVenda = m_venda.CodVenda();
    const int codCli = v.FieldByName(QStringLiteral("CODCLI")).AsInteger();
    campo("CODVENDA").SetAsInteger(codVenda);
    campo("DATA").SetAsDateTime(v.FieldByName(QStringLiteral("DATA")).AsDateTime());
    const TField& nf = v.FieldByName(QStringLiteral("NF"));
    if (nf.IsNull())
        campo("NF").Clear();
    else
        campo("NF").SetAsString(nf.AsString().trimmed().left(10));
    campo("OPERADOR").SetAsString(m_venda.Sessao().Usuario.left(40));
    campo("DATA_OPERADOR").SetAsDateTime(QDateTime::currentDateTime());
    // Customer 12, sale 345, instalment 2 gives "C12S345P2"; the letters keep the three numbers
    // apart.
    campo("COD_BARRA_PARC")
        .SetAsString((QStringLiteral("C") + QString::number(codCli) + QStringLiteral("S") +
                      QString::number(codVenda) + QStringLiteral("P") +
                      QString::number(campo("PARCELA").AsInteger()))
                         .left(30));
    const TField& depto = v.FieldByName(QStringLiteral("CODDEPTO"));
    if (depto.IsNull())
        campo("CODDEPTO").Clear();
    else
        campo("CODDEPTO").SetAsInteger(depto.AsInteger());
    campo("NOME_EMPRESA").SetAsString(m_venda.Config.CNPJ.left(100));
    campo("COMANDAS_VINCULADAS").SetAsString(QStringLiteral("{0}"));
    campo("VALORPARCIAL").SetAsString(QStringLiteral("N"));
}

// Sets the columns that depend on the instalment's type and on the sale's header. CARTAO is
// derived from TIPOPAGTO at this moment, so it follows the last type chosen. The row must be in
// insert or edit state.
void AntesDePostarParcela(VendaDados& venda) {
    TDBQuery& v = venda.ZTVendas();
    TDBQuery& p = venda.ZTVcto();
    const auto campo = [&](const char* nome) -> TField& { return p.FieldByName(QString::fromLatin1(nome)); };
    campo("CARTAO").SetAsString(ehCartao(campo("TIPOPAGTO").AsString().trimmed()) ? QStringLiteral("S")
                                                                                  : QStringLiteral("N"));
    const TField& cli = v.FieldByName(QStringLiteral("CODCLI"));
    if (cli.IsNull())
        campo("CODCLI").Clear();
    else
        campo("CODCLI").SetAsInteger(cli.AsInteger());
    const TField& forma = v.FieldByName(QStringLiteral("CODFORMAPAGTO"));
    // A missing payment form, whether null or 0, is stored as null.
    if (forma.IsNull() || forma.AsInteger() <= 0)
        campo("CODFORMAPAGTO").Clear();
    else
        campo("CODFORMAPAGTO").SetAsInteger(forma.AsInteger());
}

// Rebuilds the instalments from the sale's payment form once customer and seller are filled in.
// With a form, old rows go only after a Yes and new ones are generated; without a form, the Yes
// just removes the rows. Outside editing it returns without a message.
void ParcelasVenda::Calcular() {
    TDBQuery& v = m_venda.ZTVendas();
    TDBQuery& p = m_venda.ZTVcto();
    if (!m_venda.Editando())
        return;
    if (v.FieldByName(QStringLiteral("CODCLI")).IsNull()) {
        ApplicationMessageBox(QStringLiteral("Selecione o cliente antes de gerar o recebimento!"),
                              QStringLiteral("Saídas"), MB_ICONWARNING);
        return;
    }
    if (v.FieldByName(QStringLiteral("CODVEND")).IsNull() ||
        v.FieldByName(QStringLiteral("CODVEND")).AsInteger() <= 0) {
        ApplicationMessageBox(QStringLiteral("Selecione o Nome do Vendedor!"), QStringLiteral("Atenção"),
                              MB_ICONWARNING);
        if (OnFoco)
            OnFoco(QStringLiteral("vendedor"));
        return;
    }
    const int forma = formaPagto();
    if (forma > 0) {
        if (!p.IsEmpty() && MessageDlg(QStringLiteral("Todas as parcelas serão excluídas. Deseja continuar?"),
                                       mtConfirmation, mbYesNo, 0) == mrYes)
            ExcluirTodas();
        // Tested afresh after the question: a No leaves the rows in place, so nothing is generated
        // on top of them.
        if (p.IsEmpty()) {
            // A form without a count reads as 0, and Gerar then adds no row.
            const int n = m_venda.Conexao()
                              .ExecSQLScalar(QStringLiteral(R"(select "PARC" from "CADFORMAPAGTO" where )"
                                                            R"("CODFORMAPAGTO" = :f)"),
                                             {{QStringLiteral("f"), forma}})
                              .toInt();
            Gerar(n);
        }
        return;
    }
    if (!p.IsEmpty() &&
        MessageDlg(
            QStringLiteral(
                "Nenhuma forma de pagto foi selecionada. Todas as parcelas serão excluídas. Confirma?"),
            mtConfirmation, mbYesNo, 0) == mrYes)
        ExcluirTodas();
}

// Appends n instalments, posting them one by one, each with its entry in a savepoint of its own; a
// failure at the third leaves the first two stored. It does not test Editando itself, so the
// caller must, as Calcular does.
void ParcelasVenda::Gerar(int n) {
    TDBQuery& v = m_venda.ZTVendas();
    TDBQuery& p = m_venda.ZTVcto();
    TDBConnection& c = m_venda.Conexao();
    const auto campo = [&](const char* nome) -> TField& { return p.FieldByName(QString::fromLatin1(nome)); };
    const QDate data = v.FieldByName(QStringLiteral("DATA")).AsDateTime().date();
    const TField& dia = v.FieldByName(QStringLiteral("DIAVCTO"));
    // 0 means that the sale has no fixed due day.
    const int diaVcto = dia.IsNull() ? 0 : dia.AsInteger();
    const int forma = formaPagto();
    QString tipoForma;
    bool automatico = false;
    if (forma > 0) {
        const QVariant auto_ = c.ExecSQLScalar(
            QStringLiteral(R"(select "AUTO_GERAR" from "CADFORMAPAGTO" where "CODFORMAPAGTO" = :f)"),
            {{QStringLiteral("f"), forma}});
        automatico = auto_.toBool();
        tipoForma = c.ExecSQLScalar(QStringLiteral(R"(select "TIPO_PAGTO" from "CADFORMAPAGTO" where )"
                                                   R"("CODFORMAPAGTO" = :f)"),
                                    {{QStringLiteral("f"), forma}})
                        .toString()
                        .trimmed();
    }
    Currency resta = totalVenda();
    int meses = 1;
    // Counted before the loop, because appended rows would change it. An empty set is numbered
    // from 1; with two rows present the next is 3.
    const int primeira = p.RecordCount();
    aux_parcela = true;
    cancelaparc = false;
    // Clears aux_parcela on the way out, also when an exception leaves the loop. cancelaparc is
    // not reset here and keeps the answer of the last dialog.
    struct Fim {
        bool& flag;
        ~Fim() { flag = false; }
    } fim{aux_parcela};
    bool caixaFechado = false;
    for (int i = 1; i <= n; ++i) {
        const int dias =
            c.ExecSQLScalar(
                 QStringLiteral(R"(select "QTDEDIAS" from "CADPARCFORMAPAGTO" where )"
                                R"("CODFORMAPAGTO" = :f and "NPARC" = :nparc order by "NPARC" limit 1)"),
                 {{QStringLiteral("f"), forma}, {QStringLiteral("nparc"), i}})
                .toInt();
        // With a fixed due day, only instalments that have days count a month. For day 10 and days
        // 0, 30, 60 the months passed are 0, 1, 2; without a fixed day it is 0 each time.
        const int mesesDaParcela = diaVcto > 0 && dias != 0 ? meses++ : 0;
        p.Append();
        campo("PARCELA").SetAsInteger(primeira + i);
        campo("VCTO").SetAsDateTime(
            QDateTime(talvex::finance::VencimentoParcela(data, diaVcto, dias, mesesDaParcela), QTime(0, 0)));
        // Works on what is left, so a value changed in the dialog is spread over the rest. For 300
        // in three, the first is offered as 100; changed to 200, it leaves 100, and the next two
        // become 50 and 50.
        campo("VALOR").SetAsCurrency(talvex::finance::DivididoArredondado(resta, n - i + 1));
        for (const char* zero :
             {"VALORPAGO", "VALORPAGOATUAL", "DESC_VALOR", "VALOR_ACRES", "VALORPAGOPARCIAL"})
            campo(zero).SetAsCurrency(Currency());
        campo("NP").SetAsInteger(0);
        campo("PAGTOEFETIVADO").SetAsString(QStringLiteral("N"));
        // A form marked for automatic generation supplies the type and skips the dialog.
        if (automatico) {
            campo("TIPOPAGTO").SetAsString(tipoForma.left(20));
        } else if (OnDadosParcela) {
            // Cancelled: this instalment is still written as it stands, and no further one is generated.
            cancelaparc = !OnDadosParcela(*m_fonte);
        }
        // Read only now, because the dialog may have changed type, value or number.
        const QString tipo = campo("TIPOPAGTO").AsString().trimmed();
        const Currency valor = campo("VALOR").AsCurrency();
        const int parcela = campo("PARCELA").AsInteger();
        // The entry and the row go in together: a failure of either leaves neither.
        emSavepoint(c, p, [&] {
            if (PagoNaHora(tipo)) {
                const Lancamento l = lancar(parcela, tipo, valor, campo("DESCRICAO").AsString());
                if (l == Lancamento::CaixaFechado) {
                    // Kept open, to be received once the register is open.
                    caixaFechado = true;
                } else if (l == Lancamento::SemConta) {
                    MessageDlg(kSemConta, mtWarning, {mbOK}, 0);
                    // With no account to receive it, the instalment is stored open and without a
                    // type.
                    campo("TIPOPAGTO").Clear();
                } else {
                    campo("DATAPAGTO").SetAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
                    campo("VALORPAGO").SetAsCurrency(valor);
                    campo("VALORPAGOATUAL").SetAsCurrency(valor);
                    campo("PAGTOEFETIVADO").SetAsString(QStringLiteral("S"));
                    campo("NP").SetAsInteger(1);
                }
            }
            // Comes after the dialog and the payment fields, since it builds the bar code from the
            // final PARCELA and must run while the row is still pending.
            completar();
            p.Post();
        });
        // Takes off the value actually stored, which may differ from the one calculated above.
        resta -= valor;
        if (cancelaparc)
            break;
    }
    // Shown once after the loop, however many cash instalments stayed open.
    if (caixaFechado)
        MessageDlg(avisoCaixaFechado(m_venda), mtWarning, {mbOK}, 0);
    if (OnFoco)
        OnFoco(QStringLiteral("total"));
}

// Adds one instalment by hand. Returns false when the sale is not in editing or the dialog is
// cancelled, true once the row is posted, even if it stayed open for lack of a register or
// account.
bool ParcelasVenda::Incluir() {
    TDBQuery& p = m_venda.ZTVcto();
    if (!m_venda.Editando())
        return false;
    const auto campo = [&](const char* nome) -> TField& { return p.FieldByName(QString::fromLatin1(nome)); };
    // The next number follows the highest one, not the count: after deleting 2 from 1, 2, 3 the
    // new row is 4, where a count would give 3 again.
    int ultima = 0;
    for (int r = 0; r < p.RecordCount(); ++r)
        ultima = std::max(ultima, p.ValueAt(r, QStringLiteral("PARCELA")).toInt());
    p.Append();
    campo("NP").SetAsInteger(0);
    campo("PARCELA").SetAsInteger(ultima + 1);
    campo("VCTO").SetAsDateTime(QDateTime(m_venda.DataAtual(), QTime(0, 0)));
    for (const char* zero :
         {"VALOR", "VALORPAGO", "VALORPAGOATUAL", "DESC_VALOR", "VALOR_ACRES", "VALORPAGOPARCIAL"})
        campo(zero).SetAsCurrency(Currency());
    campo("PAGTOEFETIVADO").SetAsString(QStringLiteral("N"));
    // A cancelled dialog drops the row here, before any entry is written; in Gerar the cancelled
    // row is still stored.
    if (OnDadosParcela && !OnDadosParcela(*m_fonte)) {
        p.Cancel();
        return false;
    }
    const QString tipo = campo("TIPOPAGTO").AsString().trimmed();
    const Currency valor = campo("VALOR").AsCurrency();
    const int parcela = campo("PARCELA").AsInteger();
    // Filled inside the savepoint and shown after it, so the message does not hold the savepoint
    // open.
    QString aviso;
    emSavepoint(m_venda.Conexao(), p, [&] {
        // Paid on the spot only with its entry; without a register or an account it stays open.
        Lancamento l = Lancamento::SemConta;
        // Other types, CARTAO CREDITO and DIGITAL included, skip the entry: l keeps its starting
        // SemConta, the row is stored open and, with aviso empty, no warning appears.
        if (tipo == QLatin1String("DINHEIRO") || tipo == QLatin1String("CARTAO DEBITO")) {
            l = lancar(parcela, tipo, valor, campo("DESCRICAO").AsString());
            if (l == Lancamento::CaixaFechado)
                aviso = avisoCaixaFechado(m_venda);
            else if (l == Lancamento::SemConta)
                aviso = kSemConta;
        }
        if (l == Lancamento::Feito) {
            campo("VALORPAGO").SetAsCurrency(valor);
            campo("NP").SetAsInteger(1);
            campo("PAGTOEFETIVADO").SetAsString(QStringLiteral("S"));
            campo("VALORPAGOATUAL").SetAsCurrency(valor);
            campo("DATAPAGTO").SetAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
        } else {
            campo("PAGTOEFETIVADO").SetAsString(QStringLiteral("N"));
        }
        completar();
        p.Post();
    });
    if (!aviso.isEmpty())
        MessageDlg(aviso, mtWarning, {mbOK}, 0);
    if (OnFoco)
        OnFoco(QStringLiteral("valorRecebido"));
    return true;
}

// Deletes the current instalment along with the entries made for it. Outside editing or with no
// rows it returns silently.
void ParcelasVenda::Excluir() {
    TDBQuery& p = m_venda.ZTVcto();
    if (!m_venda.Editando() || p.IsEmpty())
        return;
    // Read before the deletion, since afterwards the current row is a different one or none.
    const int parcela = p.FieldByName(QStringLiteral("PARCELA")).AsInteger();
    // The reversal runs on the edit's own connection, so the entries written in this edit are found.
    m_venda.Conexao().RunInSavepoint([&] {
        // Entries are found by sale and instalment number, so the number must still be the one
        // they were written with. Reversal and deletion share the savepoint: if either fails, both
        // are undone.
        talvex::finance::EstornarMovimentos(m_venda.Conexao(), talvex::finance::TOrigemMovimento::omVenda,
                                            m_venda.CodVenda(), parcela);
        p.Delete();
    });
}

// Removes the rows from the last to the first, each in its own savepoint, so a failure halfway
// leaves the rows already removed out and the others in place.
void ParcelasVenda::ExcluirTodas() {
    TDBQuery& p = m_venda.ZTVcto();
    // Editando belongs in the condition: Excluir returns without deleting outside editing, and the
    // loop would then never end.
    while (m_venda.Editando() && !p.IsEmpty()) {
        p.Last();
        Excluir();
    }
}

} // namespace talvex::sales

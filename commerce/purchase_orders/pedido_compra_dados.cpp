/*
 * Browses, edits and deletes purchase orders on a database session of its own, so that an edit's
 * transaction and lock stay apart from the rest of the program. While browsing, Posicionar
 * re-reads the orders and items; it does nothing during an edit, so the edit flag must be cleared
 * before it is called. Incluir and Alterar open a transaction that lasts until Salvar commits it
 * or encerrarEdicao rolls it back. Items are posted inside that transaction as they are typed,
 * while the order's own row waits for Salvar. The free functions hold the total, balance and
 * status rules.
 */
#include "commerce/purchase_orders/pedido_compra_dados.h"

#include "commerce/dados_comuns.h"

#include "data/conexao_paralela.h"
#include "finance/movimentos.h"
#include "platform/base/dialogs.h"
#include "platform/base/format_settings.h"
#include "platform/base/text_utils.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/db_error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QDate>

namespace talvex::commerce {

namespace {

using comum::abrir;
using comum::editandoLinha;
using comum::numero;

// An empty box is 0.
double digitadoOuZero(const QString& texto) {
    return texto.trimmed().isEmpty() ? 0 : comum::digitado(texto);
}

// Checks both the unique-violation state and the index name, so that PostarItem turns only this
// collision into a message and rethrows other database errors.
bool chaveDuplicadaDoItem(const EDatabaseError& e) {
    return e.SqlState() == QLatin1String("23505") &&
           QString::fromUtf8(e.what()).contains(QLatin1String("UX_ITEMPEDIDO_COMPRA_ITEM"));
}

// First of the two lock keys; it keeps an order number from colliding with the same number locked
// under another class.
constexpr int kClasseTravaPedido = 0x50454443; // "PEDC"

// One workstation at a time edits or deletes an order: the lock lasts as long as the edit's transaction, so
// it goes with the save, the abandon or a lost session. A purchase that updates the order's balances does
// not wait for it.
bool travarPedido(TDBConnection& c, int cod) {
    // The try form answers at once instead of waiting, so a busy order gives a message rather than
    // a frozen screen. It must run inside the caller's open transaction, because the lock ends
    // with that transaction.
    const bool obtida =
        c.ExecSQLScalar(QStringLiteral("select pg_try_advisory_xact_lock(:classe, :cod)"),
                        {{QStringLiteral("classe"), kClasseTravaPedido}, {QStringLiteral("cod"), cod}})
            .toBool();
    // The transaction the caller opened is ended here, before the dialog, so none stays open while
    // the message is read. Callers just return on false.
    if (!obtida) {
        c.Rollback();
        MessageDlg(QStringLiteral("Pedido em edição em outra estação!"), mtWarning, {mbOK}, 0);
    }
    return obtida;
}

} // namespace

// Freight counts only when the supplier charges it, that is, under CIF. With goods 200, IPI 10,
// discount 25 and freight 40, the total is 225 under CIF and 185 under any other type.
Currency TotalDoPedido(Currency subtotal, Currency ipi, Currency descValor, Currency frete,
                       const QString& tipoFrete) {
    Currency total = subtotal + ipi - descValor;
    if (tipoFrete.trimmed() == QLatin1String("CIF"))
        total += frete;
    return total;
}

// Compares with a tolerance of 1e-9 because the quantities are floating point. Of 10 ordered, 10
// remaining is open, 4 is partial and 0 is finished. The open test comes first, so an item with
// quantity 0 and nothing remaining counts as open.
QString StatusDoItemPedido(double pedido, double restante) {
    if (restante >= pedido - 1e-9)
        return kPedidoEmAberto;
    if (restante <= 1e-9)
        return kPedidoFinalizado;
    return kPedidoParcial;
}

// Recomputes from the purchases rather than adding or subtracting, so repeating it gives the same
// result. It neither starts nor commits a transaction: the updates belong to whatever the caller
// has open on this connection.
void AtualizarSaldoPedidoCompra(TDBConnection& conexao, const QList<int>& pedidos) {
    for (int pedido : pedidos) {
        // Skips purchases that came from no order as well as the negative keys of drafts.
        if (pedido <= 0)
            continue;
        const QVariantMap p{{QStringLiteral("p"), pedido}};
        // The balance is the ordered quantity less what was bought under the same order, product
        // and item number, so renumbering an item would detach its purchases. Ordered 10 with
        // purchases of 4 and 3 leaves 3; purchases of 12 leave 0, not -2.
        conexao.ExecSQL(
            QStringLiteral(
                R"(update "ITEMPEDIDO_COMPRA" i set "ESTOQUEPARCIAL" = greatest(0, coalesce(i."ITEMPED_QTDE", 0) - )"
                R"(coalesce((select sum(c."ITEMCOM_QTDE") from "ITEMCOMPRA" c where c."CODORCIMP" = i."CODPEDIDO" )"
                R"(and c."CODPROD" = i."CODPROD" and c."N_ITEM" = i."N_ITEM"), 0)) where i."CODPEDIDO" = :p)"),
            p);
        // Must follow the balance update, since it reads the new ESTOQUEPARCIAL; the order's
        // status below is in turn drawn from these item statuses.
        conexao.ExecSQL(
            QStringLiteral(R"(update "ITEMPEDIDO_COMPRA" set "STATUS" = case )"
                           R"(when "ESTOQUEPARCIAL" >= coalesce("ITEMPED_QTDE", 0) then 'EM ABERTO' )"
                           R"(when "ESTOQUEPARCIAL" <= 0 then 'FINALIZADO' else 'PARCIAL' end )"
                           R"(where "CODPEDIDO" = :p)"),
            p);
        conexao.ExecSQL(
            QStringLiteral(
                R"(update "PEDIDO_COMPRA" set "STATUS" = coalesce((select case )"
                R"(when bool_and("STATUS" = 'EM ABERTO') then 'EM ABERTO' )"
                R"(when bool_and("STATUS" = 'FINALIZADO') then 'FINALIZADO' else 'PARCIAL' end )"
                R"(from "ITEMPEDIDO_COMPRA" where "CODPEDIDO" = :p), 'EM ABERTO') where "CODPEDIDO" = :p)"),
            p);
    }
}

PedidoCompraDados::PedidoCompraDados(TDBConnection& base, const QString& usuario)
    : m_usuario(usuario.isEmpty() ? base.User : usuario) {
    // A separate session is needed because Posicionar and the edit methods roll back freely; on
    // the shared connection that would undo other screens' work.
    m_conexao = talvex::data::SessaoPropria(base, QStringLiteral("pedido-compra-"));
    m_conexao->Connect();
    for (auto* q : {&m_pedido, &m_itens, &m_fornecedores, &m_compradores, &m_formaPagto, &m_depto,
                    &m_centroCusto, &m_planoConta})
        *q = std::make_unique<TDBQuery>(m_conexao.get());
    const auto fonte = [](std::unique_ptr<TDataSource>& f, TDBQuery& q) {
        f = std::make_unique<TDataSource>(&q);
    };
    // Has to be set before Posicionar(0) below opens the items, or the first opening would miss
    // it.
    m_itens->AfterOpen = comum::duasCasas({QStringLiteral("ITEMPED_PRECO")});
    fonte(m_fontePedido, *m_pedido);
    fonte(m_fonteItens, *m_itens);
    fonte(m_fonteFornecedores, *m_fornecedores);
    fonte(m_fonteCompradores, *m_compradores);
    fonte(m_fonteFormaPagto, *m_formaPagto);
    fonte(m_fonteDepto, *m_depto);
    fonte(m_fonteCentroCusto, *m_centroCusto);
    fonte(m_fontePlanoConta, *m_planoConta);
    abrirListas();
    // Order 0 never matches, so the screen starts on the last order.
    Posicionar(0);
}

// An edit still open is abandoned, which also frees its order lock. Nothing may escape, since an
// exception leaving a destructor ends the program.
PedidoCompraDados::~PedidoCompraDados() {
    try {
        if (m_conexao->InTransaction() || m_conexao->TransactionLost())
            m_conexao->Rollback();
    } catch (...) { // the session may already be gone
    }
}

void PedidoCompraDados::abrirListas() {
    abrir(*m_fornecedores, QStringLiteral(R"(select * from "CADFORN" order by "NOMEFANT")"));
    abrir(*m_compradores, QStringLiteral(R"(select * from "CADVEND" order by "NOME")"));
    abrir(*m_formaPagto, QStringLiteral(R"(select * from "CADFORMAPAGTO" order by "DESCFORMAPAGTO")"));
    abrir(*m_depto, QStringLiteral(R"(select * from "CADDEPTO" order by "DESCRICAO")"));
    abrir(*m_centroCusto, QStringLiteral(R"(select * from "CADCENTROCUSTO" order by "DESCRICAO")"));
    abrir(*m_planoConta, QStringLiteral(R"(select * from "CADPLANOCONTA" order by "DESCRICAO")"));
}

// Returns 0 when there is no current order, and a negative key while a new one is being typed. An
// empty dataset still counts if its row is being edited, because an appended order is not posted
// until Salvar.
int PedidoCompraDados::CodPedido() const {
    return m_pedido->Active() && !(m_pedido->IsEmpty() && !editandoLinha(*m_pedido))
               ? m_pedido->FieldByName(QStringLiteral("CODPEDIDO")).AsInteger()
               : 0;
}

void PedidoCompraDados::abrirPedidos(int codPedido) {
    // Drafts of new orders (negative keys) are nobody's order yet.
    abrir(*m_pedido,
          QStringLiteral(R"(select * from "PEDIDO_COMPRA" where "CODPEDIDO" > 0 order by "CODPEDIDO")"));
    if (m_pedido->IsEmpty())
        return;
    // An order that was not asked for, or that has since been deleted, falls back to the highest
    // number.
    if (codPedido <= 0 || !m_pedido->Locate(QStringLiteral("CODPEDIDO"), codPedido))
        m_pedido->Last();
}

void PedidoCompraDados::abrirItens(int codPedido) {
    abrir(*m_itens,
          QStringLiteral(R"(select * from "ITEMPEDIDO_COMPRA" where "CODPEDIDO" = :c order by "N_ITEM")"),
          {{QStringLiteral("c"), codPedido}});
}

// The items are opened by CodPedido() and not by the argument, because abrirPedidos may have
// landed on another order; with no orders at all they are opened for 0 and come out empty.
void PedidoCompraDados::Posicionar(int codPedido) {
    if (m_editando)
        return;
    abrirPedidos(codPedido);
    abrirItens(CodPedido());
    // Ends whatever transaction the reads left open, so browsing holds none between user actions.
    m_conexao->Rollback();
}

// Steps are -2 for first, -1 for previous and 1 for next; any other value goes to the last order.
void PedidoCompraDados::Navegar(int passo) {
    if (m_editando || !m_pedido->Active() || m_pedido->IsEmpty())
        return;
    if (passo == -2)
        m_pedido->First();
    else if (passo == -1)
        m_pedido->Prior();
    else if (passo == 1)
        m_pedido->Next();
    else
        m_pedido->Last();
    // Moving re-reads the orders, so another station's changes show.
    Posicionar(CodPedido());
}

bool PedidoCompraDados::ConsultaNumero(const QString& texto) {
    if (m_editando)
        return false;
    // Nine digits at most keep the number within an int: 999999999 fits, while ten digits might
    // not. Typed punctuation is dropped, so "1.234" looks up order 1234.
    const QString d = talvex::text::onlyDigits(texto).left(9);
    if (d.isEmpty())
        return false;
    const int cod = d.toInt();
    const bool existe = m_conexao
                            ->ExecSQLScalar(QStringLiteral(R"(select count(*) from "PEDIDO_COMPRA" )"
                                                           R"(where "CODPEDIDO" = :c and "CODPEDIDO" > 0)"),
                                            {{QStringLiteral("c"), cod}})
                            .toInt() > 0;
    m_conexao->Rollback();
    if (!existe) {
        MessageDlg(QStringLiteral("Pedido não encontrado!"), mtWarning, {mbOK}, 0);
        return false;
    }
    Posicionar(cod);
    return true;
}

// Starts a draft under a negative key, so that no definitive number is spent on an order that may
// be abandoned. A sequence value of 57 gives the key -57, distinct for each station because
// sequences do not hand out a value twice.
void PedidoCompraDados::Incluir() {
    if (m_editando)
        return;
    m_conexao->Rollback();
    m_conexao->StartTransaction();
    try {
        const int provisorio =
            -int(m_conexao->NextSequenceValue(QStringLiteral("\"PEDIDO_COMPRA_PROVISORIO_seq\"")));
        // Both queries look for a key nobody has used, so they open empty and ready for the new
        // rows.
        abrir(*m_pedido, QStringLiteral(R"(select * from "PEDIDO_COMPRA" where "CODPEDIDO" = :c)"),
              {{QStringLiteral("c"), provisorio}});
        abrirItens(provisorio);
        m_pedido->Append();
        const auto campo = [&](const char* n) -> TField& {
            return m_pedido->FieldByName(QString::fromLatin1(n));
        };
        // The server's date is used so that stations with wrong clocks agree; the local date only
        // stands in for a null answer.
        const QVariant hoje = m_conexao->ExecSQLScalar(QStringLiteral("select CURRENT_DATE"));
        const QDate dia = hoje.isNull() ? QDate::currentDate() : hoje.toDate();
        campo("CODPEDIDO").SetAsInteger(provisorio);
        campo("DATA").SetAsDateTime(QDateTime(dia, QTime(0, 0)));
        campo("DATA_PRAZO_ENTREGA").SetAsDateTime(QDateTime(dia, QTime(0, 0)));
        campo("STATUS").SetAsString(kPedidoEmAberto);
        campo("PEDIDO_SERVICO").SetAsBoolean(false);
        campo("COTACAO").SetAsBoolean(false);
        campo("DESCVALOR").SetAsCurrency(Currency());
        campo("DESCONTO").SetAsFloat(0);
        campo("SUBTOTAL").SetAsCurrency(Currency());
        campo("IPI").SetAsCurrency(Currency());
        campo("TOTAL").SetAsCurrency(Currency());
    } catch (...) {
        encerrarEdicao();
        Posicionar(0);
        throw;
    }
    // Set only once the draft is complete: if a step above fails, the flags never claim an edit
    // that has no transaction behind it.
    m_editando = true;
    m_incluindo = true;
}

// Locks first and reads afterwards, so the row being edited cannot be one that another editing
// station is still about to save. On refusal the browsed order stays on show.
bool PedidoCompraDados::Alterar() {
    if (m_editando || CodPedido() <= 0)
        return false;
    const int cod = CodPedido();
    m_conexao->Rollback();
    m_conexao->StartTransaction();
    if (!travarPedido(*m_conexao, cod))
        return false;
    // The order as it is now: another station may have saved it since the list was read.
    abrir(*m_pedido, QStringLiteral(R"(select * from "PEDIDO_COMPRA" where "CODPEDIDO" = :c)"),
          {{QStringLiteral("c"), cod}});
    if (m_pedido->IsEmpty()) {
        m_conexao->Rollback();
        MessageDlg(QStringLiteral("Pedido não encontrado!"), mtWarning, {mbOK}, 0);
        Posicionar(0);
        return false;
    }
    abrirItens(cod);
    m_pedido->Edit();
    m_editando = true;
    m_incluindo = false;
    return true;
}

Currency PedidoCompraDados::valor(const char* coluna) const {
    const TField& f = m_pedido->FieldByName(QString::fromLatin1(coluna));
    return f.IsNull() ? Currency() : f.AsCurrency();
}

void PedidoCompraDados::AtualizarTotais() {
    if (!m_editando)
        return;
    // Each item adds quantity times price to the goods, and its own rate of that to the IPI: 10 at
    // 20.00 with 5% adds 200.00 and 10.00. The discount enters the total as the stored amount.
    Currency subtotal, ipi;
    const int atual = m_itens->RecNo();
    for (m_itens->First(); !m_itens->Eof(); m_itens->Next()) {
        const Currency soma = Currency(numero(m_itens->FieldByName(QStringLiteral("ITEMPED_QTDE")))) *
                              Currency(numero(m_itens->FieldByName(QStringLiteral("ITEMPED_PRECO"))));
        subtotal += soma;
        ipi += soma * Currency(numero(m_itens->FieldByName(QStringLiteral("PERCENTIPI")))) / Currency(100);
    }
    // The loop leaves the cursor past the end, so the row the user was on is restored; with no
    // items there is none.
    if (atual > 0)
        m_itens->SetRecNo(atual);
    m_pedido->FieldByName(QStringLiteral("SUBTOTAL")).SetAsCurrency(subtotal);
    m_pedido->FieldByName(QStringLiteral("IPI")).SetAsCurrency(ipi);
    m_pedido->FieldByName(QStringLiteral("TOTAL"))
        .SetAsCurrency(TotalDoPedido(subtotal, ipi, valor("DESCVALOR"), valor("VALORFRETE"),
                                     m_pedido->FieldByName(QStringLiteral("TIPO_FRETE")).AsString()));
}

// Computes the total without a discount and takes the percentage from that. Goods 200, IPI 10 and
// CIF freight 40 make a base of 250, so 10% gives 25 off and a total of 225. Zero or negative
// input clears the discount.
void PedidoCompraDados::DefinirDescontoPercentual(const QString& texto) {
    if (!m_editando)
        return;
    const double p = digitadoOuZero(texto);
    const Currency base = TotalDoPedido(valor("SUBTOTAL"), valor("IPI"), Currency(), valor("VALORFRETE"),
                                        m_pedido->FieldByName(QStringLiteral("TIPO_FRETE")).AsString());
    // The percentage applies to the goods, the IPI and a freight the supplier charges.
    const Currency desconto = p > 0 ? Currency(p) * base / Currency(100) : Currency();
    m_pedido->FieldByName(QStringLiteral("DESCONTO")).SetAsFloat(p > 0 ? p : 0);
    m_pedido->FieldByName(QStringLiteral("DESCVALOR")).SetAsCurrency(desconto);
    m_pedido->FieldByName(QStringLiteral("TOTAL")).SetAsCurrency(base - desconto);
}

// Takes the amount as typed and derives the percentage for display: 50 off goods of 200 stores
// 25%. Zero or negative input clears both.
void PedidoCompraDados::DefinirDescontoValor(const QString& texto) {
    if (!m_editando)
        return;
    const double v = digitadoOuZero(texto);
    const Currency subtotal = valor("SUBTOTAL");
    const Currency base = TotalDoPedido(subtotal, valor("IPI"), Currency(), valor("VALORFRETE"),
                                        m_pedido->FieldByName(QStringLiteral("TIPO_FRETE")).AsString());
    const Currency desconto = v > 0 ? Currency(v) : Currency();
    // The percentage is of the goods only; with no goods there is none to give.
    const double percentual = v > 0 && subtotal > Currency() ? v / subtotal.toDouble() * 100 : 0;
    m_pedido->FieldByName(QStringLiteral("DESCONTO")).SetAsFloat(percentual);
    m_pedido->FieldByName(QStringLiteral("DESCVALOR")).SetAsCurrency(desconto);
    m_pedido->FieldByName(QStringLiteral("TOTAL")).SetAsCurrency(base - desconto);
}

void PedidoCompraDados::DefinirFrete(const QString& texto) {
    if (!m_editando)
        return;
    m_pedido->FieldByName(QStringLiteral("VALORFRETE")).SetAsCurrency(Currency(digitadoOuZero(texto)));
    AtualizarTotais();
}

void PedidoCompraDados::DefinirTipoFrete(const QString& tipo) {
    if (!m_editando)
        return;
    // Three letters are kept, enough for the CIF comparison in TotalDoPedido, and the total is
    // then redone because the type decides whether freight counts.
    m_pedido->FieldByName(QStringLiteral("TIPO_FRETE")).SetAsString(tipo.trimmed().left(3));
    AtualizarTotais();
}

// Posts the item being typed before starting another; if that is refused, no new row is opened.
// With items 1, 2 and 4 the new one gets 5.
bool PedidoCompraDados::IncluirItem() {
    if (!m_editando)
        return false;
    if (editandoLinha(*m_itens) && !PostarItem())
        return false;
    // The order's own highest number: a deleted middle item leaves no number to repeat.
    int maior = 0;
    for (m_itens->First(); !m_itens->Eof(); m_itens->Next())
        maior = std::max(maior, m_itens->FieldByName(QStringLiteral("N_ITEM")).AsInteger());
    m_itens->Append();
    m_itens->FieldByName(QStringLiteral("CODPEDIDO")).SetAsInteger(CodPedido());
    m_itens->FieldByName(QStringLiteral("N_ITEM")).SetAsInteger(maior + 1);
    m_itens->FieldByName(QStringLiteral("STATUS")).SetAsString(kPedidoEmAberto);
    // A new item has received nothing; a value left over from an earlier edit would lower its
    // balance in PostarItem.
    m_recebidoDoItem = 0;
    return true;
}

bool PedidoCompraDados::EditarItem() {
    if (!m_editando || m_itens->IsEmpty())
        return false;
    if (editandoLinha(*m_itens))
        return true;
    if (m_itens->FieldByName(QStringLiteral("STATUS")).AsString().trimmed() == kPedidoParcial) {
        MessageDlg(QStringLiteral("Não é possível alterar o item com status PARCIAL!!!"), mtWarning, {mbOK},
                   0);
        return false;
    }
    const double pedido = numero(m_itens->FieldByName(QStringLiteral("ITEMPED_QTDE")));
    const TField& resta = m_itens->FieldByName(QStringLiteral("ESTOQUEPARCIAL"));
    // Remembers what has already arrived, for PostarItem to subtract from the new quantity. A
    // finished item of 10 with 0 remaining gives 10; raised to 15 it is posted with 5 remaining
    // and becomes partial. A null balance means nothing received.
    m_recebidoDoItem = std::max(0.0, pedido - (resta.IsNull() ? pedido : resta.AsFloat()));
    m_itens->Edit();
    return true;
}

// Fills the item being typed, or opens a new one when none is; to change a posted item, EditarItem
// must come first. An unknown product code leaves the fields untouched.
void PedidoCompraDados::DefinirProduto(int codProd) {
    if (!m_editando)
        return;
    if (!editandoLinha(*m_itens) && !IncluirItem())
        return;
    TDBQuery q(m_conexao.get());
    q.SQL.SetText(
        QStringLiteral(R"(select "VALOR", "ALIQIPI", "DESCRICAO" from "CADPROD" where "CODPROD" = :c)"));
    q.ParamByName(QStringLiteral("c")).SetValue(codProd);
    q.Open();
    if (q.IsEmpty())
        return;
    m_itens->FieldByName(QStringLiteral("CODPROD")).SetAsInteger(codProd);
    m_itens->FieldByName(QStringLiteral("ITEMPED_PRECO")).SetAsCurrency(Currency(numero(q.Fields(0))));
    m_itens->FieldByName(QStringLiteral("PERCENTIPI")).SetAsFloat(numero(q.Fields(1)));
    m_itens->FieldByName(QStringLiteral("DESC_ITEM")).SetAsString(q.Fields(2).AsString().left(100));
}

// Returns true when there is nothing to post, so callers can treat false as a refusal. Every
// refusal with a message also cancels the row, and what was typed in it is lost.
bool PedidoCompraDados::PostarItem() {
    TDBQuery& i = *m_itens;
    if (!m_editando || !editandoLinha(i))
        return true;
    const int prod = i.FieldByName(QStringLiteral("CODPROD")).AsInteger();
    if (prod <= 0) {
        i.Cancel();
        MessageDlg(QStringLiteral("Nenhum item foi selecionado, operação cancelada!"), mtWarning, {mbOK}, 0);
        return false;
    }
    // Only a null price is filled in; a typed zero stays. If the query yields null, the price
    // becomes 0.
    if (i.FieldByName(QStringLiteral("ITEMPED_PRECO")).IsNull()) {
        const QVariant venda =
            m_conexao->ExecSQLScalar(QStringLiteral(R"(select "VALORF" from "CADPROD" where "CODPROD" = :c)"),
                                     {{QStringLiteral("c"), prod}});
        i.FieldByName(QStringLiteral("ITEMPED_PRECO")).SetAsCurrency(Currency(venda.toDouble()));
    }
    const double pedido = numero(i.FieldByName(QStringLiteral("ITEMPED_QTDE")));
    // What was received stays received: an edited item has the rest of its new quantity to come.
    const double restante = std::max(0.0, pedido - m_recebidoDoItem);
    i.FieldByName(QStringLiteral("ESTOQUEPARCIAL")).SetAsFloat(restante);
    i.FieldByName(QStringLiteral("STATUS")).SetAsString(StatusDoItemPedido(pedido, restante));
    try {
        // A refused row must not take the order's whole edit down with it.
        m_conexao->RunInSavepoint([&] { i.Post(); });
    } catch (const EDatabaseError& e) {
        if (!chaveDuplicadaDoItem(e))
            throw;
        i.Cancel();
        MessageDlg(QStringLiteral("Produto já incluso!"), mtWarning, {mbOK}, 0);
        return false;
    }
    m_recebidoDoItem = 0;
    AtualizarTotais();
    return true;
}

void PedidoCompraDados::CancelarItem() {
    if (editandoLinha(*m_itens))
        m_itens->Cancel();
    m_recebidoDoItem = 0;
}

void PedidoCompraDados::ExcluirItem() {
    if (!m_editando || !m_itens->Active())
        return;
    // A row not yet posted exists only in the dataset, so cancelling it is enough. A posted row
    // under edit is first cancelled, then deleted.
    if (m_itens->State() == TDataSetState::dsInsert) {
        CancelarItem();
        return;
    }
    if (m_itens->IsEmpty())
        return;
    CancelarItem();
    m_itens->Delete();
    AtualizarTotais();
}

void PedidoCompraDados::statusDoPedido() {
    int abertos = 0, finalizados = 0, todos = 0;
    for (m_itens->First(); !m_itens->Eof(); m_itens->Next()) {
        const QString s = m_itens->FieldByName(QStringLiteral("STATUS")).AsString().trimmed();
        ++todos;
        abertos += s == kPedidoEmAberto;
        finalizados += s == kPedidoFinalizado;
    }
    // One open and two finished items make the order partial. With no items both counts equal
    // zero, and the first test makes the order open.
    const QString status = abertos == todos       ? kPedidoEmAberto
                           : finalizados == todos ? kPedidoFinalizado
                                                  : kPedidoParcial;
    m_pedido->FieldByName(QStringLiteral("STATUS")).SetAsString(status);
}

bool PedidoCompraDados::Salvar() {
    if (!m_editando)
        return false;
    if (editandoLinha(*m_itens) && !PostarItem())
        return false;
    const int provisorio = CodPedido();
    int cod = provisorio;
    try {
        // The new number, the items' move to it and the order's row succeed or fail together. On
        // an error the savepoint undoes these alone, and the items typed so far remain in the
        // outer transaction for another try.
        m_conexao->RunInSavepoint([&] {
            if (m_incluindo) {
                // Under the lock of the counters, held to the commit: a second station waits for this number.
                cod =
                    m_conexao->ExecSQLScalar(QStringLiteral("select talvex_proximo_pedido_compra()")).toInt();
                // The items were posted under the draft's key, say -57, and must follow the order
                // to its definitive number.
                m_conexao->ExecSQL(
                    QStringLiteral(
                        R"(update "ITEMPEDIDO_COMPRA" set "CODPEDIDO" = :n where "CODPEDIDO" = :p)"),
                    {{QStringLiteral("n"), cod}, {QStringLiteral("p"), provisorio}});
                m_pedido->FieldByName(QStringLiteral("CODPEDIDO")).SetAsInteger(cod);
            }
            AtualizarTotais();
            statusDoPedido();
            m_pedido->Post();
        });
        m_conexao->Commit();
    } catch (...) {
        // The edit stays as it was typed, under its temporary key.
        if (m_incluindo && editandoLinha(*m_pedido))
            m_pedido->FieldByName(QStringLiteral("CODPEDIDO")).SetAsInteger(provisorio);
        throw;
    }
    // Cleared before Posicionar, which would otherwise return without reading the saved order.
    m_editando = false;
    m_incluindo = false;
    Posicionar(cod);
    return true;
}

void PedidoCompraDados::encerrarEdicao() {
    // Rows under edit are cancelled before the rollback, so the datasets do not stay in edit state
    // with no transaction behind them.
    for (TDBQuery* d : {m_itens.get(), m_pedido.get()})
        if (d->Active() && editandoLinha(*d))
            d->Cancel();
    if (m_conexao->InTransaction() || m_conexao->TransactionLost())
        m_conexao->Rollback();
    m_editando = false;
    m_incluindo = false;
    m_recebidoDoItem = 0;
}

void PedidoCompraDados::Cancelar() {
    if (!m_editando)
        return;
    // Read before the edit is closed, while the key is still at hand. A draft has no order to
    // return to, so 0 shows the last one.
    const int cod = m_incluindo ? 0 : CodPedido();
    encerrarEdicao();
    Posicionar(cod);
}

bool PedidoCompraDados::Excluir() {
    const int cod = CodPedido();
    if (m_editando || cod <= 0)
        return false;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir este pedido?"), mtConfirmation, mbYesNo,
                   0) != mrYes)
        return false;
    m_conexao->Rollback();
    m_conexao->StartTransaction();
    // Taken after the confirmation, so the lock is not held while the question waits for an
    // answer.
    if (!travarPedido(*m_conexao, cod))
        return false;
    try {
        const QVariantMap p{{QStringLiteral("c"), cod}};
        // Items go first and the order last, in one transaction, so a failure leaves both in
        // place.
        m_conexao->ExecSQL(QStringLiteral(R"(delete from "ITEMPEDIDO_COMPRA" where "CODPEDIDO" = :c)"), p);
        m_conexao->ExecSQL(QStringLiteral(R"(delete from "PEDIDO_COMPRA" where "CODPEDIDO" = :c)"), p);
        m_conexao->Commit();
    } catch (...) {
        m_conexao->Rollback();
        throw;
    }
    Posicionar(0);
    return true;
}

// Returns true when the screen may close. Agreeing to leave discards the edit at once through
// Cancelar, which also releases the lock; declining changes nothing.
bool PedidoCompraDados::PodeFechar() {
    if (!m_editando)
        return true;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja sair sem salvar as alterações desta condição?"),
                   mtConfirmation, mbYesNo, 0) != mrYes)
        return false;
    Cancelar();
    return true;
}

} // namespace talvex::commerce

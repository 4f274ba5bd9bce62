/*
 * Carries a purchase's effects over to the products, and takes them back when the purchase is
 * deleted. On saving, gravarProdutos turns the open item rows and the quantities held before the
 * edit into plain lists, and GravarEfeitosCompra writes costs, prices, rates and one net stock
 * move per product from them. It issues no commit itself, so the caller's transaction decides
 * whether the effects stay. Excluir works from the stored rows instead, inside a transaction it
 * starts and commits, and reverses stock, instalments and order balances around the deletes. Both
 * paths announce each step through the optional OnPasso hook before doing it.
 */
#include "commerce/purchases/compra_dados.h"

#include "commerce/dados_comuns.h"
#include "commerce/purchase_orders/pedido_compra_dados.h"
#include "finance/movimentos.h"
#include "platform/base/dialogs.h"
#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/dao_produto.h"

#include <QMap>
#include <cmath>

namespace talvex::commerce {

using comum::abrir;
using talvex::finance::TOrigemMovimento;

// Picks how the product's sale prices follow a purchase. The option is compared trimmed and in
// upper case, and any text not recognised falls into the last branch, so a misspelt option behaves
// as CALCULADO.
void AtualizarValorProduto(TModeloDAOProduto& produto, const QString& opcao, int codProd, double valorVenda,
                           bool atualizaCusto) {
    const QString o = opcao.trimmed().toUpper();
    if (o == QLatin1String("INFORMADO_VALORF")) {
        // A zero price means none was given for the item, since gravarProdutos turns a null
        // VALOR_VENDA into 0. The product then keeps the prices it has.
        if (valorVenda > 0)
            produto.AtualizarValorVendaVista(codProd, valorVenda);
    } else if (o == QLatin1String("INFORMADO_VALORFV")) {
        if (valorVenda > 0)
            produto.AtualizarValorVenda(codProd, valorVenda, false);
    } else if (o == QLatin1String("CALCULADO_COM_DESCONTO")) {
        // Unlike the last branch, this one leaves the prices alone when the item does not update
        // the cost.
        if (atualizaCusto) {
            produto.AtualizarValorVendaPrazo(codProd);
            produto.AtualizarValorVendaDescontoPrazo(codProd);
        }
    } else {
        // CALCULADO, also when unset: both prices from the stored average cost, whether or not it changed.
        produto.AtualizarValorVenda(codProd);
        produto.AtualizarValorVendaPrazo(codProd);
    }
}

// Does nothing when no hook is set, so callers need not test for one.
void CompraDados::passo(const char* nome) {
    if (OnPasso)
        OnPasso(QString::fromLatin1(nome));
}

namespace {
// Builds one stock history line. User and action are joined with no separator, so the action text
// must bring its own spaces: user ANA, " INCLUSÃO - ENTRADA: " and code 12 give "ANA INCLUSÃO -
// ENTRADA: 12 QTDE: " and then the quantity.
QString linhaHistorico(const QString& usuario, const QString& acao, int codCompra, double qtde) {
    const TFormatSettings& f = TFormatSettings::Brazil();
    const QDateTime agora = QDateTime::currentDateTime();
    return DateToStr(agora.date(), f) + QLatin1Char(' ') + TimeToStr(agora.time(), f) + QLatin1Char(' ') +
           usuario + acao + QString::number(codCompra) + QStringLiteral(" QTDE: ") +
           FormatFloat(QStringLiteral("0.00"), qtde, f);
}
} // namespace

QString CompraDados::historicoEstoque(const QString& acao, double qtde) const {
    return linhaHistorico(m_sessao.Usuario, acao, CodCompra(), qtde);
}

// Works on the difference between the new items and the quantities held before. For a new purchase
// the second map is empty and the whole quantity enters stock.
void GravarEfeitosCompra(TDBConnection& conexao, const QList<EfeitoItemCompra>& itens,
                         const QMap<int, double>& anteriores, const EfeitosCompra& e) {
    QMap<int, QList<EfeitoItemCompra>> porProduto; // each product's items in their order
    QMap<int, double> liquido; // the stock move of each product: what it receives less what it had
    for (const EfeitoItemCompra& i : itens) {
        // A row without a product code has no product to change and is left out of prices and
        // stock alike.
        if (i.CodProd <= 0)
            continue;
        porProduto[i.CodProd].append(i);
        // Summed, because the same product may stand on several rows.
        liquido[i.CodProd] += i.Qtde;
    }
    // Had 10 and now 7 gives -3. A product taken off the purchase is found only in this map, so it
    // gets an entry here with its old quantity negative, and the loop below still reaches it.
    for (auto o = anteriores.cbegin(); o != anteriores.cend(); ++o)
        if (o.key() > 0)
            liquido[o.key()] -= o.value();
    const auto passo = [&](const char* nome) {
        if (e.OnPasso)
            e.OnPasso(QString::fromLatin1(nome));
    };

    TDBQuery consulta(&conexao);
    TModeloDAOProduto produto(talvex::registers::ConsultasProduto::sobre(conexao, consulta));
    // Products in code order, each one's writes together: two workstations saving purchases of the same
    // products lock their rows in the same order and never wait on each other in a circle.
    for (auto p = liquido.cbegin(); p != liquido.cend(); ++p) {
        const int cod = p.key();
        // Empty for a product that left the purchase: it gets a stock move but no cost, price or
        // rate write.
        for (const EfeitoItemCompra& i : porProduto.value(cod)) {
            // Cost is written before price because the calculated price modes start from the
            // stored average cost. Swapped, they would work from the cost before this purchase.
            if (i.AtualizaCusto) {
                passo("custo");
                produto.AtualizaCustoMedio(cod, i.CustoMedio);
                produto.AtualizarValorCusto(cod, i.Preco, false);
            }
            passo("preco");
            AtualizarValorProduto(produto, e.OpcaoPreco, cod, i.Venda, i.AtualizaCusto);
            passo("aliquotas");
            produto.AtualizaAliquotas(cod, i.IPI, i.ST, i.ICMS);
            passo("custo real");
            produto.AtualizaCustoMedioReal(cod);
            // gravarProdutos fills this date for a new purchase alone, so altering an old one does
            // not move the product's last purchase date.
            if (!e.DataUltimaCompra.isEmpty()) {
                passo("data");
                produto.AtualizarData(cod, QStringLiteral("DATA_ULTIMA_COMPRA"), e.DataUltimaCompra);
            }
        }
        // One relative move per product, evaluated by the server, so concurrent saves add up.
        const double qtde = std::round(p.value() * 1e6) / 1e6;
        // The rounding to six decimals above makes this test reliable: 0.3 now against 0.1 + 0.2
        // before leaves about -5.6e-17, which becomes zero. Without it an unchanged product would
        // get a move and a history line.
        if (qtde == 0 || !produto.ControlarEstoque(cod))
            continue;
        passo("estoque");
        // The direction is carried by the sign of qtde; opSoma is passed for a reduction too.
        produto.AtualizarEstoque(cod, qtde, qtde, TTipoOperacao::opSoma, TOrigemOperacao::orEntradaOuSaida,
                                 false, 0);
        passo("historico");
        produto.AtualizaHistoricoEstoque(cod, linhaHistorico(e.Usuario, e.Acao, e.CodCompra, qtde), false, 0);
    }
}

// Runs through m_itens and leaves it at the end. No row may be pending, because First() moves off
// it.
void CompraDados::gravarProdutos() {
    QList<EfeitoItemCompra> itens;
    const auto numero = [&](const char* nome) {
        const TField& f = m_itens->FieldByName(QString::fromLatin1(nome));
        return f.IsNull() ? 0.0 : f.AsFloat();
    };
    for (m_itens->First(); !m_itens->Eof(); m_itens->Next()) {
        // A null flag counts as yes.
        const TField& ac = m_itens->FieldByName(QStringLiteral("ATUALIZA_CUSTO"));
        // Positional initialisation: the order must match the fields of EfeitoItemCompra. Most are
        // doubles, so two swapped values would still compile.
        itens.append({m_itens->FieldByName(QStringLiteral("CODPROD")).AsInteger(), numero("ITEMCOM_QTDE"),
                      numero("ITEMCOM_PRECO"), numero("CUSTO_MEDIO"), numero("VALOR_VENDA"),
                      numero("PERCENTICMS"), numero("PERCENT_ICMS_ST_CONVERSAO"), numero("PERCENTIPI"),
                      ac.IsNull() || ac.AsBoolean()});
    }
    QMap<int, double> anteriores;
    // Adds up, as a product may have been on several original rows.
    for (const ItemOriginal& o : m_originais)
        anteriores[o.CodProd] += o.Qtde;
    EfeitosCompra e;
    e.CodCompra = CodCompra();
    e.Usuario = m_sessao.Usuario;
    e.OpcaoPreco = m_opcoes.Texto(QStringLiteral("OPCAO_PRECO_VENDA_ENTRADA"));
    if (m_incluindo)
        e.DataUltimaCompra = DataServidor().toString(QStringLiteral("yyyy-MM-dd"));
    e.Acao = m_incluindo ? QStringLiteral(" INCLUSÃO - ENTRADA: ") : QStringLiteral(" ALTERAÇÃO - ENTRADA: ");
    e.OnPasso = OnPasso;
    GravarEfeitosCompra(*m_conexao, itens, anteriores, e);
}

// Removes what one instalment left behind, inside the caller's transaction. Cheques go whether or
// not it was paid; cash and bank entries are touched for a paid one alone.
void CompraDados::estornarParcela(int cod, int parcela, bool paga) {
    const QVariantMap p{{QStringLiteral("c"), cod}, {QStringLiteral("p"), parcela}};
    m_conexao->ExecSQL(
        QStringLiteral(R"(delete from "CHCONTPAGARCLIENTE" where "CODCOMPRA" = :c and "PARCELA" = :p)"), p);
    if (!paga)
        return;
    // The audit rows of the cash and bank entries that go, in the caller's transaction.
    QVariantMap a = p;
    a.insert(QStringLiteral("u"), (m_sessao.Usuario + QStringLiteral(" - ") + Computador).left(100));
    // Both log inserts read the rows they describe, so they must run before EstornarMovimentos.
    // The coalesce calls matter because in SQL joining a null with || makes the whole text null.
    m_conexao->ExecSQL(
        QStringLiteral(
            R"(insert into "LOG" ("USUARIO", "DATA", "OPERACAO", "TABELA", "TEXTO") )"
            R"(select :u, now(), 'D', 'DESPCAIXA', to_char(d."DATA", 'DD/MM/YYYY HH24:MI:SS') || ' ' || )"
            R"(coalesce(d."DESCRICAO", '') || ' ' || d."VALOR" || ' ' || coalesce(d."DC", '') || ' ' || )"
            R"(coalesce(d."TIPOPAGTO", '') || ' ' || coalesce(d."CODMOV"::text, '') )"
            R"(from "DESPCAIXA" d where d."CODCOMPRA" = :c and d."PARCELA" = :p)"),
        a);
    m_conexao->ExecSQL(
        QStringLiteral(
            R"(insert into "LOG" ("USUARIO", "DATA", "OPERACAO", "TABELA", "TEXTO") )"
            R"(select :u, now(), 'D', 'ITEMCC', to_char(i."DATAVCTO", 'DD/MM/YYYY HH24:MI:SS') || ' ' || )"
            R"(coalesce(i."DESCRICAO", '') || ' ' || i."VALOR" || ' ' || i."CODCC" )"
            R"(from "ITEMCC" i where i."CODCOMPRA" = :c and i."PARCELA" = :p)"),
        a);
    talvex::finance::EstornarMovimentos(*m_conexao, TOrigemMovimento::omCompra, cod, parcela);
}

// Returns false with nothing deleted when an edit is open, no purchase is loaded, the period check
// refuses, the user declines or the edit lock is taken. A failure after that is rolled back and
// rethrown.
bool CompraDados::Excluir() {
    if (m_editando || !m_compras->Active() || m_compras->IsEmpty())
        return false;
    if (!ForaDoFechamento())
        return false;
    if (MessageDlg(
            QStringLiteral("Deseja EXCLUIR esta ENTRADA? \nATENÇÃO: A exclusão não pode ser desfeita!"),
            mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
        return false;
    const int cod = CodCompra();
    // Not while another workstation edits it.
    if (!travarEdicao(cod))
        return false;
    try {
        // Ends any transaction still open, so the reads and deletes below form one new unit.
        m_conexao->Rollback();
        m_conexao->StartTransaction();
        const QVariantMap c{{QStringLiteral("c"), cod}};
        TDBQuery q(m_conexao.get());
        TDBQuery consulta(m_conexao.get());
        TModeloDAOProduto produto(talvex::registers::ConsultasProduto::sobre(*m_conexao, consulta));
        // The stock the purchase brought, as stored now, one move per product in code order.
        abrir(q,
              QStringLiteral(
                  R"(select "CODPROD", sum("ITEMCOM_QTDE") as q from "ITEMCOMPRA" )"
                  R"(where "CODCOMPRA" = :c and "CODPROD" > 0 group by "CODPROD" order by "CODPROD")"),
              c);
        // Read in full and closed before any write, since the same query object is used again
        // below.
        QList<QPair<int, double>> moves;
        for (; !q.Eof(); q.Next())
            moves.append({q.Fields(0).AsInteger(), q.Fields(1).AsFloat()});
        q.Close();
        for (const auto& [prod, qtde] : moves) {
            // The same stock control test as on saving.
            if (qtde == 0 || !produto.ControlarEstoque(prod))
                continue;
            passo("estoque");
            produto.AtualizarEstoque(prod, qtde, qtde, TTipoOperacao::opSubtrai,
                                     TOrigemOperacao::orEntradaOuSaida, false, 0);
            passo("historico");
            produto.AtualizaHistoricoEstoque(
                prod, historicoEstoque(QStringLiteral(" EXCLUSÃO - ENTRADA: "), qtde), false, 0);
        }
        // Each instalment's cheques, cash and bank entries.
        abrir(
            q,
            QStringLiteral(R"(select "PARCELA", coalesce("NP", 0) from "VCTOCOMPRA" where "CODCOMPRA" = :c )"
                           R"(order by "PARCELA")"),
            c);
        QList<QPair<int, bool>> parcelas;
        // An instalment counts as paid when NP is 1; null is read as 0, unpaid.
        for (; !q.Eof(); q.Next())
            parcelas.append({q.Fields(0).AsInteger(), q.Fields(1).AsInteger() == 1});
        q.Close();
        for (const auto& [parcela, paga] : parcelas) {
            passo("parcela");
            estornarParcela(cod, parcela, paga);
        }
        // The orders must be noted now: the link to them is in the item rows, which are about to
        // be deleted.
        QList<int> pedidos;
        abrir(q,
              QStringLiteral(R"(select distinct "CODORCIMP" from "ITEMCOMPRA" where "CODCOMPRA" = :c and )"
                             R"("CODORCIMP" > 0)"),
              c);
        for (; !q.Eof(); q.Next())
            pedidos << q.Fields(0).AsInteger();
        q.Close();
        passo("exclusao");
        // The purchase row goes last, after the rows that refer to it.
        m_conexao->ExecSQL(QStringLiteral(R"(delete from "ITEMCOMPRA" where "CODCOMPRA" = :c)"), c);
        m_conexao->ExecSQL(QStringLiteral(R"(delete from "VCTOCOMPRA" where "CODCOMPRA" = :c)"), c);
        m_conexao->ExecSQL(QStringLiteral(R"(delete from "REF_CHAVE_NFE" where "CODCOMPRA" = :c)"), c);
        m_conexao->ExecSQL(QStringLiteral(R"(delete from "COMPRAS" where "CODCOMPRA" = :c)"), c);
        // The orders' remaining quantities without the items just gone.
        passo("pedidos");
        AtualizarSaldoPedidoCompra(*m_conexao, pedidos);
        m_conexao->Commit();
    } catch (...) {
        // Also entered when the transaction was lost, so the connection leaves that state before
        // the lock is released.
        if (m_conexao->InTransaction() || m_conexao->TransactionLost())
            m_conexao->Rollback();
        liberarEdicao();
        throw;
    }
    // Released after the commit, so no other workstation can begin editing a purchase that is
    // halfway deleted.
    liberarEdicao();
    VinculaCodCompra(0, true, QStringLiteral("01/01/0001"));
    m_conexao->Rollback();
    return true;
}

} // namespace talvex::commerce

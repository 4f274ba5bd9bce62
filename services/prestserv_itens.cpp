// The service-order document: product and service rows, prices, totals, stock and the quote import.
#include "platform/base/dialogs.h"
#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "registers/dao_produto.h"
#include "services/modelo_dao_servicos.h"
#include "services/prestserv_dados.h"
#include "services/servicos_comuns.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace talvex::services {

using comum::abrir;
using comum::campo;
using comum::editandoLinha;
using comum::valor;

namespace {
// A number as the operator types it ("1.234,56"); anything else raises EConvertError.
Currency digitadoOS(const QString& texto) {
    // Dots are taken as thousands separators and removed, so "1.234,56" is parsed as "1234,56" and
    // "12.5" is read as 125; only the comma marks decimals.
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    return Currency(StrToFloat(t, TFormatSettings::Brazil()));
}

QString duasCasas(double v) {
    return FormatFloat(QStringLiteral("0.00"), v, TFormatSettings::Brazil());
}

QString textoMoeda(Currency v) {
    return FormatFloat(QStringLiteral("#,##0.00"), v.toDouble(), TFormatSettings::Brazil());
}

// The product as the rows read it.
struct ProdutoOS {
    int CodProd = 0;
    QString Descricao;
    // VALORF is the price for rentals and for "Valor Vista", VALORFV the one for other price
    // lists. Custo is read from the column VALOR and CustoMedio from VALOR_CUSTO_MEDIO; nulls
    // arrive as 0.
    Currency VALORF, VALORFV, Custo, CustoMedio;
    bool ControlaEstoque = false;
    double Estoque = 0;
};

// Finds one product, by exact description when the filter is "descricao" and otherwise by code or
// bar code. The result struct is written only when a product is found. The query passed in is
// closed on both ways out, because callers lend the shared m_consulta and use it again straight
// after.
bool lerProduto(TDBConnection& c, TDBQuery& q, const QString& texto, const QString& filtro, ProdutoOS& p) {
    const QString colunas = QStringLiteral(
        R"(select "CODPROD", "DESCRICAO", coalesce("VALORF", 0), coalesce("VALORFV", 0), coalesce("VALOR", 0), )"
        R"(coalesce("VALOR_CUSTO_MEDIO", 0), coalesce("CONTROLA_ESTOQUE", false), coalesce("ESTOQUE", 0) )"
        R"(from "CADPROD" )");
    if (filtro == QLatin1String("descricao")) {
        abrir(q, colunas + QStringLiteral(R"(where "DESCRICAO" = :d order by "CODPROD" limit 1)"),
              {{QStringLiteral("d"), texto}});
    } else {
        bool ok = false;
        // At most nine digits are converted, which always fit an int. Text that is not a number
        // searches with code -1 and is left to match on the bar code.
        const int cod = texto.left(9).toInt(&ok);
        // One text can be the code of one product and the bar code of another. PostgreSQL sorts
        // true before false in descending order, so the match by code wins, and then the lowest
        // code.
        abrir(q,
              colunas +
                  QStringLiteral(R"(where "CODPROD" = :c or "COD_BARRA" = :b order by ("CODPROD" = :c) )"
                                 R"(desc, "CODPROD" limit 1)"),
              {{QStringLiteral("c"), ok ? QVariant(cod) : QVariant(-1)}, {QStringLiteral("b"), texto}});
    }
    Q_UNUSED(c);
    if (q.IsEmpty()) {
        q.Close();
        return false;
    }
    p.CodProd = q.Fields(0).AsInteger();
    p.Descricao = q.Fields(1).AsString();
    p.VALORF = Currency(q.Fields(2).AsFloat());
    p.VALORFV = Currency(q.Fields(3).AsFloat());
    p.Custo = Currency(q.Fields(4).AsFloat());
    p.CustoMedio = Currency(q.Fields(5).AsFloat());
    p.ControlaEstoque = q.Fields(6).AsBoolean();
    p.Estoque = q.Fields(7).AsFloat();
    q.Close();
    return true;
}
} // namespace

// The action text follows the user name directly and so has to bring its own leading space. The
// quantity arrives as plain text with a decimal point and is written in the Brazilian form: "2.5"
// becomes "2,50".
QString PrestServDados::LinhaHistorico(const QString& acao, const QString& qtde) const {
    const TFormatSettings& f = TFormatSettings::Brazil();
    const QDateTime agora = QDateTime::currentDateTime();
    return DateToStr(agora.date(), f) + QLatin1Char(' ') + TimeToStr(agora.time(), f) + QLatin1Char(' ') +
           m_sessao.Usuario + acao + QStringLiteral(" OS: ") + QString::number(CodServ()) +
           QStringLiteral(" QTDE: ") + duasCasas(qtde.toDouble());
}

// The stock of the order's products and their supplies, moved by what the rows hold now less what they held
// as saved (`antes`); a deletion gives back everything saved. One relative move per product, evaluated by
// the server in code order, so saves of several workstations add up and never wait on each other in a circle.
void PrestServDados::moverEstoque(const QMap<int, QString>& antes, int codServ, bool exclusao,
                                  QStringList* itens) {
    if (m_opcoes.Ligada(QStringLiteral("OS_SEM_MOVIMENTO_ESTOQUE")))
        return;
    // Saved quantities travel as JSON strings and are cast to numeric by the server, so they never
    // pass through a binary floating-point number.
    QJsonArray a;
    for (auto i = antes.cbegin(); i != antes.cend(); ++i)
        a.append(QJsonObject{{QStringLiteral("p"), i.key()}, {QStringLiteral("q"), i.value()}});
    TDBQuery q(m_conexao.get());
    // The full join keeps products found on only one side and counts the other side as 0. The move
    // is saved less current: 5 saved and 3 now returns 2 to stock, a new row of 4 takes out 4.
    // With exclusao the current side is empty, so the whole saved quantity returns. Products
    // without stock control or without a change are left out. trim_scale turns 0.000 into "0",
    // which the text comparisons further down depend on.
    abrir(q,
          QStringLiteral(R"SQL(
with antes as (select (e->>'p')::integer as p, (e->>'q')::numeric as q
                 from jsonb_array_elements(CAST(:antes AS jsonb)) e),
agora as (select x.p, sum(x.q) as q from (%1) x where not CAST(:exclusao AS boolean) group by 1),
liq as (select coalesce(n.p, o.p) as p, coalesce(n.q, 0) as atual, coalesce(o.q, 0) as anterior
          from agora n full join antes o on o.p = n.p)
select l.p, trim_scale(l.anterior - l.atual)::text, trim_scale(l.atual)::text, trim_scale(l.anterior)::text,
       coalesce(pr."DESCRICAO", '')
  from liq l join "CADPROD" pr on pr."CODPROD" = l.p
 where coalesce(pr."CONTROLA_ESTOQUE", false) and l.atual <> l.anterior order by l.p)SQL")
              .arg(quantidadesDasLinhas()),
          {{QStringLiteral("antes"), QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact))},
           {QStringLiteral("c"), codServ},
           {QStringLiteral("exclusao"), exclusao}});
    struct Mov {
        int p;
        QString mov, atual, anterior;
    };
    // The result is copied out in full first, because the same query object is reopened for the
    // supplies of each product.
    QList<Mov> movs;
    for (; !q.Eof(); q.Next()) {
        movs.append({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsString(),
                     q.Fields(3).AsString()});
        if (itens)
            *itens << q.Fields(4).AsString();
    }
    q.Close();
    QList<talvex::registers::MovimentoEstoque> movimentos;
    QList<talvex::registers::HistoricoEstoque> historicos;
    for (const Mov& m : movs) {
        movimentos.append({m.p, m.mov});
        QString acao;
        // Chooses the action for the stock history. From 5 to 0 is logged as an exclusion with the
        // 5 that left the order, from 0 to 4 as an inclusion of 4, and from 5 to 3 as a change
        // showing the new quantity 3.
        if (exclusao || m.atual == QLatin1String("0"))
            acao = QStringLiteral(" EXCLUSÃO - ");
        else if (m_incluindo || m.anterior == QLatin1String("0"))
            acao = QStringLiteral(" INCLUSÃO -");
        else
            acao = QStringLiteral(" ALTERAÇÃO -");
        historicos.append(
            {m.p, LinhaHistorico(acao, acao.startsWith(QStringLiteral(" EXCLUS")) ? m.anterior : m.atual)});
        // The supplies of a composed product follow it by their quantity per unit; layout 4 moves only the
        // composition each row chose, already among the moves.
        if (BancoHoras)
            continue;
        // A supply moves in the direction of its product: a move of -4 with 2 per unit takes out
        // 8. Only direct supplies are read, not the supplies of a supply, and they get a stock
        // move but no history line.
        abrir(
            q,
            QStringLiteral(R"(select "CODPROD_SUPR", trim_scale(CAST("QTDE_UNIT" AS numeric) * )"
                           R"(CAST(:m AS numeric))::text from "CADPROD_COMP" where "CODPROD_ACAB" = :p and )"
                           R"("CODPROD_SUPR" > 0 and coalesce("QTDE_UNIT", 0) <> 0 order by "N_ITEM", )"
                           R"("CODPROD_COMP")"),
            {{QStringLiteral("m"), m.mov}, {QStringLiteral("p"), m.p}});
        for (; !q.Eof(); q.Next())
            movimentos.append({q.Fields(0).AsInteger(), q.Fields(1).AsString()});
        q.Close();
    }
    if (movimentos.isEmpty())
        return;
    TDBQuery consulta(m_conexao.get());
    TModeloDAOProduto produto(talvex::registers::ConsultasProduto::sobre(*m_conexao, consulta));
    produto.AtualizarEstoqueLote(movimentos, historicos, false, 0);
}

// Returns SQL giving product and quantity (p, q) for the rows of an order, to be embedded in a
// larger query. The caller must bind :c and sum by product, since the same product can come back
// several times.
QString PrestServDados::quantidadesDasLinhas() const {
    QString sql = QStringLiteral(R"(select i."CODPROD" as p, %1 as q from "SERVITEMVENDA" i )"
                                 R"(where i."CODSERV" = :c and i."CODPROD" is not null)")
                      .arg(quantidadeEmEstoque(QStringLiteral("i")));
    // With the hour bank, the chosen composition's supply and its sub-items are added, each as
    // quantity per unit times the row's quantity: 3 units at 0.5 give 1.5. The parts are joined
    // with union all, because a plain union would merge two equal rows and lose one of the
    // quantities.
    if (BancoHoras)
        // Returned quantities come back only to the row's own product.
        sql += QStringLiteral(
            R"( union all select k."CODPROD_SUPR", CAST(k."QTDE_UNIT" AS numeric) * coalesce(i."ITEMVEN_QTDE", 0) )"
            R"(from "SERVITEMVENDA" i join "CADPROD_COMP" k on k."CODPROD_COMP" = i."CODPROD_COMP" )"
            R"(where i."CODSERV" = :c and k."CODPROD_SUPR" > 0 and coalesce(k."QTDE_UNIT", 0) <> 0 )"
            R"(union all select u."CODPROD_ACAB_SUB", CAST(u."QTDE_UNIT" AS numeric) * coalesce(i."ITEMVEN_QTDE", 0) )"
            R"(from "SERVITEMVENDA" i join "CADPROD_COMP" k on k."CODPROD_COMP" = i."CODPROD_COMP" )"
            R"(join "CADPROD_COMP_SUB" u on u."CODPROD_SUPR" = k."CODPROD_COMP" )"
            R"(where i."CODSERV" = :c and u."CODPROD_ACAB_SUB" > 0 and coalesce(u."QTDE_UNIT", 0) <> 0)");
    return sql;
}

// Fills a row and leaves it in edit; PostarItem stores it. The lookup and the stock question come
// before the Append, so a false result has not started a new row.
bool PrestServDados::AdicionaProduto(const QString& Produto, const QString& filtro, bool servico,
                                     int aCodProdComp) {
    if (!m_editando || Produto.trimmed().isEmpty())
        return false;
    ProdutoOS p;
    if (!lerProduto(*m_conexao, *m_consulta, Produto.trimmed(), filtro, p)) {
        ShowMessage(QStringLiteral("Produto não encontrado!"));
        if (OnLimparProduto)
            OnLimparProduto();
        return false;
    }
    // The question asks whether to cancel, so Yes is the answer that stops the product from being
    // added.
    if (m_opcoes.Ligada(QStringLiteral("CONFIRMAR_ITEM_SEM_ESTOQUE")) && p.ControlaEstoque &&
        p.Estoque <= 0 &&
        MessageDlg(QStringLiteral("Estoque = %1. CANCELAR INCLUSÃO?").arg(QString::number(p.Estoque)),
                   mtConfirmation, mbYesNo, 0) == mrYes)
        return false;
    TDBQuery& l = linhas(servico);
    // A row already in edit is reused and takes the new product, price and quantity in place of
    // its own.
    if (!editandoLinha(l))
        l.Append();
    campo(l, "CODSERV").SetAsInteger(CodServ());
    localizarProduto(p.CodProd);
    campo(l, servico ? "CODITEM" : "CODPROD").SetAsInteger(p.CodProd);
    // A rental uses VALORF whatever the order's price list says. In other orders any value except
    // "Valor Vista", an empty one included, leads to VALORFV.
    const bool vista =
        Locacao || campo(*m_servicos, "VALOR_VISTA_PRAZO").AsString() == QLatin1String("Valor Vista");
    campo(l, "ITEMVEN_PRECO").SetAsCurrency(ArredondaCentavos(vista ? p.VALORF : p.VALORFV));
    campo(l, "ITEMVEN_QTDE").SetAsCurrency(Currency(1));
    if (Locacao && !servico) {
        // Starting at 0 rather than null matters: PostarItem refuses a rental row whose returned
        // quantity is null once the price list is set.
        campo(l, "QTDE_DEVOLVIDA").SetAsCurrency(Currency());
        campo(l, "VLR_LOCACAO")
            .SetAsCurrency(Currency(
                m_conexao
                    ->ExecSQLScalar(
                        QStringLiteral(R"(select "VLR_LOCACAO_PROD" from "CADPROD" where "CODPROD" = :p)"),
                        {{QStringLiteral("p"), p.CodProd}})
                    .toDouble()));
    }
    if (BancoHoras && !servico) {
        campo(l, "DESCRICAO_ITEM_OS").SetAsString(p.Descricao);
        campo(l, "CODPROD_COMP").SetAsInteger(aCodProdComp > 0 ? aCodProdComp : 0);
        if (aCodProdComp > 0) {
            // The sale value of the chosen composition replaces the product's price set above.
            // When the composition is not found the scalar is null and the product's price stays.
            const QVariant venda = m_conexao->ExecSQLScalar(
                QStringLiteral(R"(select coalesce("VALOR_VENDA", 0)::text from "CADPROD_COMP" )"
                               R"(where "CODPROD_COMP" = :k)"),
                {{QStringLiteral("k"), aCodProdComp}});
            if (!venda.isNull())
                campo(l, "ITEMVEN_PRECO").SetAsCurrency(ArredondaCentavos(Currency(venda.toString().toDouble())));
        }
    }
    return true;
}

bool PrestServDados::LerCB(const QString& texto, bool servico) {
    // When soDigitos leaves nothing, AdicionaProduto returns false without showing a message.
    return AdicionaProduto(comum::soDigitos(texto), QStringLiteral("codigo"), servico);
}

void PrestServDados::PesquisarDescricao(const QString& texto) {
    descricao_filtro = texto;
    // The old list is closed before the text is tested, so a blank search ends with no list
    // instead of the previous one.
    m_produtos->Close();
    if (!m_editando || texto.trimmed().isEmpty())
        return;
    QString t = texto;
    // The typed text is matched literally: "50%_A" becomes "50\%\_A". Backslashes must be doubled
    // first, or the ones added for % and _ would be doubled as well and the wildcards would work
    // again.
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    // Column and text go through the same sem_acentos(upper()), so case does not affect the match.
    // A product with a null PROD_INATIVO counts as active.
    abrir(*m_produtos,
          QStringLiteral(
              R"(select "CODPROD", "DESCRICAO", "VALORF", "VALORFV", "ESTOQUE", "ESTOQUEMIN", "ST", )"
              R"("NUMCFOP", "NCM", "VALOR", "CONTROLA_ESTOQUE" from "CADPROD" where )"
              R"(sem_acentos(upper("DESCRICAO")) like sem_acentos(upper(:texto)) and )"
              R"(not coalesce("PROD_INATIVO", false) order by "DESCRICAO", "CODPROD")"),
          {{QStringLiteral("texto"), QLatin1Char('%') + t + QLatin1Char('%')}});
}

void PrestServDados::DefinirQuantidade(const QString& texto, bool servico) {
    TDBQuery& l = linhas(servico);
    if (!m_editando || !editandoLinha(l))
        return;
    // A blank quantity means 1. The totals do not change here; they follow when PostarItem stores
    // the row.
    campo(l, "ITEMVEN_QTDE").SetAsCurrency(texto.trimmed().isEmpty() ? Currency(1) : digitadoOS(texto));
}

bool PrestServDados::DefinirPreco(const QString& texto, bool servico, bool postar) {
    TDBQuery& l = linhas(servico);
    if (!m_editando || !editandoLinha(l))
        return false;
    // Blank and zero are handled alike: the message appears, the row keeps its earlier price and
    // stays in edit. Text that is not a number raises out of digitadoOS before the field is
    // touched.
    const Currency preco = texto.trimmed().isEmpty() ? Currency() : digitadoOS(texto);
    if (preco == Currency()) {
        ShowMessage(QStringLiteral("Informe o Valor Unitário!"));
        return false;
    }
    campo(l, "ITEMVEN_PRECO").SetAsCurrency(preco);
    if (postar)
        PostarItem(servico);
    return true;
}

void PrestServDados::DefinirValorLocacao(const QString& texto) {
    if (!m_editando)
        return;
    QString filtrado = texto;
    // Drops the currency sign, spaces and dots, so "R$ 1.234,56" reaches the parser as "1234,56".
    // If nothing remains, VLR_LOCACAO keeps its value, but the rows in edit are still posted.
    filtrado.remove(QRegularExpression(QStringLiteral("[^0-9,]")));
    if (editandoLinha(*m_itens) && !filtrado.isEmpty())
        campo(*m_itens, "VLR_LOCACAO").SetAsCurrency(digitadoOS(filtrado));
    if (editandoLinha(*m_itens))
        PostarItem(false);
    if (editandoLinha(*m_itensServ))
        PostarItem(true);
}

// Asks the table and not the open rows, so a service still being inserted does not count.
// PostarItem relies on that to recognise the first service.
bool PrestServDados::temServicoGravado() {
    return !m_conexao
                ->ExecSQLScalar(QStringLiteral(R"(select 1 from "SERVITEM" where "CODSERV" = :c limit 1)"),
                                {{QStringLiteral("c"), CodServ()}})
                .isNull();
}

// Appends one line to the order's service text, such as "2,00   50,00   100,00   " and the
// description. Lines are only added: PostarItem calls this for new rows alone, and ExcluirItem
// leaves the text as it is. The text is cut at 5000 characters, so the newest lines are the ones
// lost.
void PrestServDados::adicionarServicoNaDescricao(bool cabecalho, const QString& qtde, Currency preco,
                                                 Currency total, const QString& descricao) {
    QString d = campo(*m_servicos, "DESC_SERVICOS").AsString();
    if (cabecalho)
        d += QStringLiteral("QTDE      VLR UNIT.      VLR TOTAL      DESCRIÇÃO\r\n");
    d += qtde + QStringLiteral("   ") + textoMoeda(preco) + QStringLiteral("   ") + textoMoeda(total) +
         QStringLiteral("   ") + descricao + QStringLiteral("\r\n");
    campo(*m_servicos, "DESC_SERVICOS").SetAsString(d.left(5000));
}

// Stores the product or service row in edit and then refreshes the order's totals; with no row in
// edit it does nothing. Depending on the row it can also keep it in edit with a message or cancel
// it, so a caller cannot assume that the row was stored.
void PrestServDados::PostarItem(bool servico) {
    TDBQuery& l = linhas(servico);
    if (!m_editando || !editandoLinha(l))
        return;
    // Layout 4 keeps a product row without a product code whose description was typed.
    if (BancoHoras && !servico && campo(l, "CODPROD").AsInteger() == 0 &&
        !campo(l, "DESCRICAO_ITEM_OS").AsString().trimmed().isEmpty()) {
        // A typed row has no register entry to fill its gaps, so the order number, a quantity of 1
        // and a returned quantity of 0 are supplied here before the Post.
        if (campo(l, "CODSERV").IsNull())
            campo(l, "CODSERV").SetAsInteger(CodServ());
        if (campo(l, "ITEMVEN_QTDE").IsNull())
            campo(l, "ITEMVEN_QTDE").SetAsCurrency(Currency(1));
        if (campo(l, "QTDE_DEVOLVIDA").IsNull())
            campo(l, "QTDE_DEVOLVIDA").SetAsCurrency(Currency());
        l.Post();
        if (!campo(*m_servicos, "VALOR_VISTA_PRAZO").AsString().isEmpty())
            AtualizaTotalizadores();
        return;
    }
    // A rental row needs its returned quantity (0 when nothing came back) before anything else.
    if (Locacao && !servico && campo(l, "QTDE_DEVOLVIDA").IsNull() &&
        !campo(*m_servicos, "VALOR_VISTA_PRAZO").AsString().isEmpty()) {
        ShowMessage(QStringLiteral("Informe a Qtde Devolvida!"));
        return;
    }
    TField& prod = campo(l, servico ? "CODITEM" : "CODPROD");
    ProdutoOS p;
    // The product is read again at posting time. A row with no product, or with one that the
    // register no longer finds, is cancelled and its pending changes are lost.
    if (prod.IsNull() || !lerProduto(*m_conexao, *m_consulta, prod.AsString(), QStringLiteral("codigo"), p)) {
        l.Cancel();
        return;
    }
    if (campo(l, "CODSERV").IsNull())
        campo(l, "CODSERV").SetAsInteger(CodServ());
    // Only a null price is filled in; a price already in the row, even 0, is kept.
    if (campo(l, "ITEMVEN_PRECO").IsNull())
        campo(l, "ITEMVEN_PRECO").SetAsCurrency(p.VALORF);
    const Currency qtde = valor(l, "ITEMVEN_QTDE");
    if (servico) {
        // Both answers have to be taken before the Post: afterwards the row is no longer in the
        // insert state, and the table would already hold this service, so the heading would never
        // be written.
        const bool novo = l.State() == TDataSetState::dsInsert;
        const bool cabecalho = novo && !temServicoGravado();
        l.Post();
        if (novo)
            adicionarServicoNaDescricao(cabecalho, duasCasas(qtde.toDouble()), valor(l, "ITEMVEN_PRECO"),
                                        qtde * valor(l, "ITEMVEN_PRECO"), p.Descricao);
    } else {
        // The cost is the average cost times the quantity, for instance 12 * 3 = 36. Without an
        // average cost TOTAL_CUSTO keeps what it held.
        if (p.CustoMedio > Currency())
            campo(l, "TOTAL_CUSTO").SetAsCurrency(p.CustoMedio * qtde);
        l.Post();
    }
    // Totals wait until the order has a price list; before that the row is stored and the totals
    // stay as they were.
    if (!campo(*m_servicos, "VALOR_VISTA_PRAZO").AsString().isEmpty())
        AtualizaTotalizadores();
    auxtransp = 0;
}

void PrestServDados::ExcluirItem(bool servico) {
    TDBQuery& l = linhas(servico);
    if (!m_editando || !l.Active())
        return;
    // A row in edit is only abandoned, and a stored one is deleted only when no edit is open. The
    // totals are refreshed either way.
    if (editandoLinha(l))
        l.Cancel();
    else if (!l.IsEmpty())
        l.Delete();
    AtualizaTotalizadores();
}

// Recalculates the order's totals from the stored rows, so pending rows must be posted first.
// Rentals go to their own calculation and never reach the query below.
void PrestServDados::AtualizaTotalizadores() {
    if (!m_editando)
        return;
    if (Locacao) {
        atualizaTotalizadoresLocacao();
        return;
    }
    // Three independent subselects fetch all totals in one round trip, each giving 0 for an order
    // without rows. Products subtract their item discount, so 3 at 10 with 5 off count 25;
    // services have none. The product sums join CADPROD, so a row without a registered product
    // adds nothing to them. Rounding is applied to each sum, not to each row.
    abrir(
        *m_consulta,
        QStringLiteral(
            R"(select (select %1::text from "SERVITEMVENDA" i join "CADPROD" p on )"
            R"(p."CODPROD" = i."CODPROD" where i."CODSERV" = :c), (select %2::text from )"
            R"("SERVITEMVENDA" i join "CADPROD" p on p."CODPROD" = i."CODPROD" where i."CODSERV" = :c), )"
            R"((select %3::text from "SERVITEM" s where s."CODSERV" = :c))")
            .arg(
                ArredondaParSql(QStringLiteral(
                    R"(coalesce(sum(i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO" - coalesce(i."DESC_ITEM", 0)), 0))")),
                ArredondaParSql(QStringLiteral(
                    R"(coalesce(sum(i."ITEMVEN_QTDE" * CAST(coalesce(p."VALOR_CUSTO_MEDIO", 0) AS numeric)), 0))")),
                ArredondaParSql(QStringLiteral(R"(coalesce(sum(s."ITEMVEN_QTDE" * s."ITEMVEN_PRECO"), 0))"))),
        {{QStringLiteral("c"), CodServ()}});
    const auto dinheiro = [&](int k) { return Currency(m_consulta->Fields(k).AsString().toDouble()); };
    campo(*m_servicos, "TOTALVENDA").SetAsCurrency(dinheiro(0));
    campo(*m_servicos, "TOTAL_CM").SetAsCurrency(dinheiro(1));
    campo(*m_servicos, "TOTALSERV").SetAsCurrency(dinheiro(2));
    m_consulta->Close();
}

void PrestServDados::AlterarValorVistaPrazo(const QString& lista) {
    if (!m_editando)
        return;
    // The list is written before any row is posted, because PostarItem looks at this field to
    // decide whether to refresh the totals.
    campo(*m_servicos, "VALOR_VISTA_PRAZO").SetAsString(lista);
    PostarItem(false);
    const bool vista = lista == QLatin1String("Valor Vista");
    // Each product row gets the register's price for the new list, which replaces prices typed by
    // hand. Rows whose product is not found are skipped and keep their price. Service rows are not
    // touched.
    for (m_itens->First(); !m_itens->Eof(); m_itens->Next()) {
        ProdutoOS p;
        if (!lerProduto(*m_conexao, *m_consulta, campo(*m_itens, "CODPROD").AsString(),
                        QStringLiteral("codigo"), p))
            continue;
        m_itens->Edit();
        campo(*m_itens, "ITEMVEN_PRECO").SetAsCurrency(ArredondaCentavos(vista ? p.VALORF : p.VALORFV));
        PostarItem(false);
    }
    AtualizaTotalizadores();
}

void PrestServDados::AplicarPercentVenda(int qual) {
    // The number becomes part of a column name, which cannot be a bound parameter, so only 2 and 3
    // are let through.
    if (!m_editando || (qual != 2 && qual != 3))
        return;
    const QVariant pct = m_conexao->ExecSQLScalar(
        QStringLiteral(R"(select "PERCENT_VENDA%1" from "PARAM_NF" order by 1 limit 1)").arg(qual));
    // A missing or zero percentage leaves both the order's mark and the prices alone.
    const Currency p(pct.toDouble());
    if (pct.isNull() || p == Currency())
        return;
    campo(*m_servicos, "PERCENT_VENDA").SetAsString(QStringLiteral("V%1").arg(qual));
    PostarItem(false);
    // The increase applies to the price each row holds now, not to the register's: 100 at 10
    // percent becomes 110, and a second call would start from 110.
    for (m_itens->First(); !m_itens->Eof(); m_itens->Next()) {
        m_itens->Edit();
        campo(*m_itens, "ITEMVEN_PRECO")
            .SetAsCurrency(valor(*m_itens, "ITEMVEN_PRECO") * (Currency(1) + p / Currency(100)));
        PostarItem(false);
    }
    AtualizaTotalizadores();
}

void PrestServDados::ImportarOrcamento(const OrcamentoImportado& orc) {
    if (!m_editando)
        return;
    // Rows in edit are posted first, since abrirLinhas reads the rows again at the end. It also
    // lets temServicoGravado see a service that was still pending, so the heading is not repeated.
    PostarItem(false);
    PostarItem(true);
    const int cod = CodServ();
    bool cabecalho = !temServicoGravado();
    // The rows are written as the quote has them; the stock follows them at the save, once.
    m_conexao->RunInSavepoint([&] {
        // The inserts run inside one savepoint, so a failing line does not leave half of the
        // quote's rows in the order.
        for (const OrcamentoImportado::Linha& l : orc.Linhas) {
            auxtransp = 1;
            // Group 0 marks a service. A line with a null group is taken as a product, which is
            // why null is tested before the conversion would turn it into 0.
            const bool servico = !l.CodGrupo.isNull() && l.CodGrupo.toInt() == 0;
            if (servico) {
                m_conexao->ExecSQL(
                    QStringLiteral(
                        R"(insert into "SERVITEM" ("CODSERV", "CODITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO") )"
                        R"(values (:c, :p, CAST(:q AS numeric), CAST(:v AS numeric)))"),
                    {{QStringLiteral("c"), cod},
                     {QStringLiteral("p"), l.CodProd},
                     {QStringLiteral("q"), l.Qtde.toString()},
                     {QStringLiteral("v"), l.Preco.toString()}});
                adicionarServicoNaDescricao(cabecalho, duasCasas(l.Qtde.toDouble()), l.Preco,
                                            l.Qtde * l.Preco, l.Descricao);
                // The heading goes above the first imported service only, and not at all when the
                // order already had one.
                cabecalho = false;
            } else {
                // Rows go straight to the table, so the defaults and price choices of
                // AdicionaProduto do not apply and the quote's price stands. Numbers are sent as
                // text and cast to numeric. TOTAL_CUSTO is quantity times the quote's cost: 2 at
                // 30 gives 60.
                m_conexao->ExecSQL(
                    QStringLiteral(R"(insert into "SERVITEMVENDA" ("CODSERV", "CODPROD", "ITEMVEN_QTDE", )"
                                   R"("ITEMVEN_PRECO", "TOTAL_CUSTO") values (:c, :p, CAST(:q AS numeric), )"
                                   R"(CAST(:v AS numeric), CAST(:t AS numeric)))"),
                    {{QStringLiteral("c"), cod},
                     {QStringLiteral("p"), l.CodProd},
                     {QStringLiteral("q"), l.Qtde.toString()},
                     {QStringLiteral("v"), l.Preco.toString()},
                     {QStringLiteral("t"), (l.Qtde * l.Custo).toString()}});
            }
        }
    });
    // Codes of 0 or less and an empty price list mean that the quote has none, and the order keeps
    // its own. PERCENT_VENDA is the exception and is overwritten even by an empty text.
    TDBQuery& s = *m_servicos;
    if (orc.CodCli > 0)
        campo(s, "CODCLI").SetAsInteger(orc.CodCli);
    if (orc.CodFormaPagto > 0)
        campo(s, "CODFORMAPAGTO").SetAsInteger(orc.CodFormaPagto);
    if (orc.CodVend > 0)
        campo(s, "CODVEND").SetAsInteger(orc.CodVend);
    campo(s, "PERCENT_VENDA").SetAsString(orc.PercentVenda);
    if (!orc.ValorVistaPrazo.isEmpty())
        campo(s, "VALOR_VISTA_PRAZO").SetAsString(orc.ValorVistaPrazo);
    // The direct inserts are unknown to the open datasets, so the rows are read again before the
    // totals are refreshed.
    abrirLinhas(cod);
    AtualizaTotalizadores();
}

} // namespace talvex::services

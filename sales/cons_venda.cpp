/*
 * Builds the statements of the sales search, runs them for the grid, and groups chosen sales into
 * one. The list and its totals share the same "from" and "where" text from origemConsVenda, so
 * both always cover the same filters. Pesquisar opens the list, then the totals, then the items of
 * the first sale; CarregarItens later swaps the items for another selection. Grouping takes two
 * calls: ImpedimentoAgrupar gives the reason against it, and AgruparSaidas does the work without
 * repeating those checks.
 */
#include "sales/cons_venda.h"

#include "data/tdm.h"
#include "finance/dao_recebimentos.h"
#include "finance/movimentos.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/own_transaction.h"
#include "sales/saidas_sql.h"

#include <QDateTime>

namespace talvex::sales {

namespace {

// "PROP-1024" gives "1024". A text without digits gives an empty string, which origemConsVenda
// takes as no filter.
QString soDigitos(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c.isDigit())
            r += c;
    return r;
}

// Qualquer gives an empty text, so the caller can append the result without testing it.
QString tripla(EscolhaTripla e, const QString& marcada, const QString& desmarcada) {
    switch (e) {
    case EscolhaTripla::Marcada:
        return marcada;
    case EscolhaTripla::Desmarcada:
        return desmarcada;
    case EscolhaTripla::Qualquer:
        break;
    }
    return {};
}

// Returns fixed column names only, because the result is placed in the SQL text itself and cannot
// be a parameter.
QString colunaPeriodo(PeriodoConsVenda p) {
    switch (p) {
    case PeriodoConsVenda::DataEmissaoNFe:
        return QStringLiteral(R"(v."DATANF")");
    case PeriodoConsVenda::DataEntrega:
        return QStringLiteral(R"(v."DATA_ENTREGA")");
    case PeriodoConsVenda::DataSaida:
        break;
    }
    return QStringLiteral(R"(v."DATA")");
}

QString textoTipoPedido(TipoPedidoConsVenda t) {
    switch (t) {
    case TipoPedidoConsVenda::Venda:
        return QStringLiteral("Venda");
    case TipoPedidoConsVenda::Bonificacao:
        return QStringLiteral("Bonificação");
    case TipoPedidoConsVenda::Troca:
        return QStringLiteral("Troca");
    case TipoPedidoConsVenda::Todos:
        break;
    }
    return {};
}

QString ordem(const FiltrosConsVenda& f) {
    const QString nome = f.RazaoSocial ? QStringLiteral(R"(c."RAZAOSOC")") : QStringLiteral(R"(c."NOME")");
    // The sale code last, so rows of equal keys keep one order between searches.
    switch (f.Ordem) {
    // Nenhuma sorts like DataSaida, so the list never comes in an arbitrary order. With equal date
    // and name, sale 12 comes before sale 10.
    case OrdemConsVenda::Nenhuma:
    case OrdemConsVenda::DataSaida:
        return QStringLiteral(R"( order by v."DATA" desc, %1, v."CODVENDA" desc)").arg(nome);
    case OrdemConsVenda::DataEmissaoNFe:
        return QStringLiteral(R"( order by v."DATANF" desc, %1, v."CODVENDA" desc)").arg(nome);
    case OrdemConsVenda::Metragem:
        return QStringLiteral(R"( order by v."CONTRATO_METRAGEM", %1, v."CODVENDA" desc)").arg(nome);
    case OrdemConsVenda::NPresencas:
        return QStringLiteral(R"( order by v."N_PRESENCAS" desc, %1, v."CODVENDA" desc)").arg(nome);
    case OrdemConsVenda::NumeroNFe:
        return QStringLiteral(R"( order by v."NF" desc, v."CODVENDA" desc)");
    case OrdemConsVenda::NumeroCFe:
        return QStringLiteral(R"( order by v."N_CFE" desc, v."CODVENDA" desc)");
    // Both name orders apply whatever "Somente NFe" says.
    case OrdemConsVenda::NomeFantasia:
        return QStringLiteral(R"( order by c."NOME", v."DATANF" desc, v."CODVENDA" desc)");
    case OrdemConsVenda::RazaoSocial:
        return QStringLiteral(R"( order by c."RAZAOSOC", v."DATA" desc, v."CODVENDA" desc)");
    }
    return {};
}

// Writes a PostgreSQL array literal: codes 3 and 7 give "{3,7}". It travels as one parameter, so
// the statement stays the same for any number of codes. An empty list gives "{}", which matches no
// row.
QVariant listaInteiros(const QList<int>& codigos) {
    QStringList l;
    for (int c : codigos)
        l << QString::number(c);
    return QStringLiteral("{%1}").arg(l.join(u','));
}

} // namespace

namespace {

// The sales the filters keep: the statement from its "from" on, without order.
ComandoConsVenda origemConsVenda(const FiltrosConsVenda& f) {
    // s and p refer into r, so each branch adds its condition and its parameter together. Typed
    // texts enter only as parameters; what arg() inserts are fixed pieces of SQL. The opening
    // "where" on the code lets every later condition start with "and", and it keeps negative codes
    // out of all searches.
    ComandoConsVenda r;
    QString& s = r.SQL;
    QVariantMap& p = r.Params;
    // Outer joins: a sale without city, seller, customer or quote is still listed; item conditions test the
    // items without multiplying the rows, so a sale without items is listed while no item filter is set.
    s = QStringLiteral(R"( from "VENDAS" v left join "CADCIDADE" cc on cc."CODCIDADE" = v."CODCIDADE")"
                       R"( left join "CADVEND" cv on cv."CODVEND" = v."CODVEND")"
                       R"( left join "CADCLI" c on c."CODCLI" = v."CODCLI")"
                       R"( left join "ORC" o on o."CODVENDA" = v."CODORC")"
                       R"( where v."CODVENDA" >= 0)");
    // Zero or a negative code means no filter.
    if (f.CodVenda > 0) {
        s += QStringLiteral(R"( and v."CODVENDA" = :codvenda)");
        p[QStringLiteral("codvenda")] = f.CodVenda;
    }
    if (f.CodVend > 0) {
        s += QStringLiteral(R"( and v."CODVEND" = :codvend)");
        p[QStringLiteral("codvend")] = f.CodVend;
    }
    // Both item conditions go into a single "exists", so one and the same item has to meet them.
    // With product "TUBO" and kind "Troca", a sale that sold a TUBO and exchanged something else
    // is not listed.
    QStringList itens;
    if (!f.Produto.isEmpty()) {
        // Upper and lower case count here, unlike in the name filter below.
        itens << QStringLiteral(R"(i."DESC_ITEM" like '%' || :produto || '%')");
        p[QStringLiteral("produto")] = f.Produto;
    }
    const QString tipo = textoTipoPedido(f.TipoPedido);
    if (!tipo.isEmpty()) {
        itens << QStringLiteral(R"(i."TIPO_VENDA" = :tipopedido)");
        p[QStringLiteral("tipopedido")] = tipo;
    }
    if (!itens.isEmpty())
        s += QStringLiteral(
                 R"( and exists (select 1 from "ITEMVENDA" i where i."CODVENDA" = v."CODVENDA" and %1))")
                 .arg(itens.join(QStringLiteral(" and ")));
    // The two choices exclude each other: deleted sales are shown instead of the others, not along
    // with them. A null flag counts as not deleted.
    s += f.ExibirExcluidos ? QStringLiteral(R"( and v."DELETADO" = true)")
                           : QStringLiteral(R"( and COALESCE(v."DELETADO", false) = false)");
    const QString metragem = soDigitos(f.Metragem);
    if (!metragem.isEmpty()) {
        // The digits are sent as text and converted by the server; the comparison is for equality,
        // not a range.
        s += QStringLiteral(R"( and v."CONTRATO_METRAGEM" = CAST(:metragem AS double precision))");
        p[QStringLiteral("metragem")] = metragem;
    }
    // In these flag filters, null counts as unmarked, so a sale whose flag was never set appears
    // under Desmarcada.
    s += tripla(f.FinEfetivado, QStringLiteral(R"( and v."FINANCEIRO_EFETIVADO" = true)"),
                QStringLiteral(R"( and COALESCE(v."FINANCEIRO_EFETIVADO", false) = false)"));
    s += tripla(f.Quitado, QStringLiteral(R"( and v."QUITADO" = true)"),
                QStringLiteral(R"( and COALESCE(v."QUITADO", false) = false)"));
    s += tripla(f.Cartorio, QStringLiteral(R"( and v."CARTORIO" = true)"),
                QStringLiteral(R"( and COALESCE(v."CARTORIO", false) = false)"));
    // The presence of a number is the test for NFe and NFCe; the status code has its own filter
    // below.
    s += tripla(f.SomenteNFe, QStringLiteral(R"( and v."NF" is not null)"),
                QStringLiteral(R"( and v."NF" is null)"));
    s += tripla(f.SomenteNFCe, QStringLiteral(R"( and v."N_CFE" is not null)"),
                QStringLiteral(R"( and v."N_CFE" is null)"));
    // Both bounds test the same column, are inclusive and can be set alone. As soon as one is set,
    // sales with a null in that column drop out, for example those without "DATANF" when searching
    // by issue date.
    const QString periodo = colunaPeriodo(f.Periodo);
    if (f.DataInicial.isValid()) {
        s += QStringLiteral(" and %1 >= :datainicial").arg(periodo);
        p[QStringLiteral("datainicial")] = QDateTime(f.DataInicial, QTime(0, 0, 0));
    }
    if (f.DataFinal.isValid()) {
        s += QStringLiteral(" and %1 <= :datafinal").arg(periodo);
        // The end of the day keeps the whole last day: with both bounds on one day, a sale at
        // 14:30 lies between 00:00:00 and 23:59:59 and is listed.
        p[QStringLiteral("datafinal")] = QDateTime(f.DataFinal, QTime(23, 59, 59));
    }
    // trim() lets codes stored with surrounding blanks match. A sale without a status code meets
    // none of the three conditions and appears only under Todas.
    switch (f.StatusNFe) {
    case StatusNFeConsVenda::Autorizada:
        s += QStringLiteral(R"( and trim(v."STATUS_COD_ENV") in ('100', '150'))");
        break;
    case StatusNFeConsVenda::Cancelada:
        s += QStringLiteral(R"( and trim(v."STATUS_COD_ENV") = '101')");
        break;
    case StatusNFeConsVenda::Denegada:
        s += QStringLiteral(R"( and trim(v."STATUS_COD_ENV") = '110')");
        break;
    case StatusNFeConsVenda::Todas:
        break;
    }
    // The customer's name, or the accent-free name of the sale's city, contains the text.
    if (!f.NomeOuCidade.isEmpty()) {
        // The outer parentheses keep the "or" from undoing the filters before it. Accents are
        // dropped for the city alone; in the customer's name they must be typed as stored. Both
        // tests use the same :nome parameter, and a sale without a city is decided by the name.
        s += QStringLiteral(
                 R"( and (upper(%1) like upper('%' || :nome || '%'))"
                 R"( or upper(sem_acentos(cc."DESCRICAO")) like upper('%' || sem_acentos(:nome) || '%')))")
                 .arg(f.RazaoSocial ? QStringLiteral(R"(c."RAZAOSOC")") : QStringLiteral(R"(c."NOME")"));
        p[QStringLiteral("nome")] = f.NomeOuCidade;
    }
    const QString proposta = soDigitos(f.Proposta);
    if (!proposta.isEmpty()) {
        s += QStringLiteral(R"( and v."CODORC" = CAST(:proposta AS integer))");
        p[QStringLiteral("proposta")] = proposta;
    }
    return r;
}

} // namespace

ComandoConsVenda SqlListaConsVenda(const FiltrosConsVenda& f) {
    ComandoConsVenda r = origemConsVenda(f);
    // The grid's columns and what its colours read; every action takes the sale by its code.
    QString s = QStringLiteral(
        R"(select v."CODVENDA", v."DATA", v."DATANF", v."NF", v."N_CFE", v."SAIDA_GRUPO", v."STATUS_COD_ENV", )"
        R"(v."CODORC", v."DESCVALOR", v."TOTAL", v."STATUS_NF_REC", v."N_PRESENCAS", v."X_MOTIVO_CFE", )"
        R"(v."NOME_EMPRESA", c."NOME", c."RAZAOSOC", c."TEL", c."RUA", c."NUMERO", c."CODIGO_INTERNO", )"
        R"(cc."DESCRICAO", cv."NOME" as "NomeVend", o."NF_C_S", cast(0 as float) as "vTotalBonificacao", )"
        R"(cast(0 as float) as "pDescontoBonificacao", cast(0 as float) as "pIndiceBonificacao")");
    if (f.ContratoMetragem)
        s += QStringLiteral(R"(, v."CONTRATO_METRAGEM")");
    // origemConsVenda's text starts at "from", so the columns go before it and the order after it.
    // The parameters already in r stay valid because neither addition uses any.
    r.SQL = s + r.SQL + ordem(f);
    return r;
}

// Gives one row even when nothing matches; coalesce then turns the null sum into 0. Pesquisar
// reads the sum by position, so the two columns must keep their order.
ComandoConsVenda SqlTotaisConsVenda(const FiltrosConsVenda& f) {
    ComandoConsVenda r = origemConsVenda(f);
    r.SQL = QStringLiteral(R"(select count(*), coalesce(sum(v."TOTAL"), 0))") + r.SQL;
    return r;
}

// The item id closes the order, so items with the same description keep their places when the
// statement is run again.
ComandoConsVenda SqlItensConsVenda(const QList<int>& codigos) {
    return {QStringLiteral(
                R"(select i."CODVENDA", i."CODPROD", i."ITEMVEN_PRECO", i."ITEMVEN_QTDE", i."DESC_ITEM", )"
                R"(i."TIPO_VENDA", i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO" as "vTotal" from "ITEMVENDA" i )"
                R"(where i."CODVENDA" = any(CAST(:codigos AS integer[])) )"
                R"(order by i."CODVENDA", i."DESC_ITEM", i."ID_ITEMVENDA")"),
            {{QStringLiteral("codigos"), listaInteiros(codigos)}}};
}

QString MensagemNumeracaoPerdida(const QList<qint64>& nfe, const QList<qint64>& nfce) {
    // Each number is followed by a comma and a blank, the last one included: 5 and 7 print as "5,
    // 7, ".
    const auto parte = [](const QString& titulo, const QList<qint64>& l) {
        QString r = titulo;
        for (qint64 n : l)
            r += QString::number(n) + QStringLiteral(", ");
        return r;
    };
    QStringList partes;
    if (!nfe.isEmpty())
        partes << parte(QStringLiteral("Nº NFe perdida: "), nfe);
    if (!nfce.isEmpty())
        partes << parte(QStringLiteral("Nº NFCe perdida: "), nfce);
    if (partes.isEmpty())
        return QStringLiteral("Nenhuma numeração foi perdida!");
    return partes.join(u'\r');
}

// The data sources are tied to the two queries once. Later searches reopen the same query objects,
// so whatever is bound to the sources needs no rebinding.
ConsVendaDados::ConsVendaDados(const ConsultasSaida& saidas)
    : m_saidas(saidas), m_lista(std::make_unique<TDBQuery>(saidas.ZConnectionDB)),
      m_itens(std::make_unique<TDBQuery>(saidas.ZConnectionDB)),
      m_fonteLista(std::make_unique<TDataSource>()), m_fonteItens(std::make_unique<TDataSource>()) {
    m_fonteLista->SetDataSet(m_lista.get());
    m_fonteItens->SetDataSet(m_itens.get());
    // A grid page or two: the rest of the sales become records as the grid scrolls to them.
    m_lista->PageSize = 200;
}

ConsVendaDados::~ConsVendaDados() = default;

// Reads the options of the given company or, if that code has no row, of the company with the
// lowest code. A missing column or a null reads as false, so an option is on only when it is
// stored as true.
ConfigConsVenda ConsVendaDados::LerConfig(int codEmpresa) {
    TDBQuery q(m_saidas.ZConnectionDB);
    abrirConsulta(q, QStringLiteral(R"(select * from "CADEMP" where "CODEMP" = :cod)"),
                  {{QStringLiteral("cod"), codEmpresa}});
    if (q.IsEmpty())
        abrirConsulta(q, QStringLiteral(R"(select * from "CADEMP" order by "CODEMP" limit 1)"), {});
    const auto flag = [&](const char* nome) {
        const TField* f = q.FindField(QString::fromLatin1(nome));
        return f && !f->IsNull() && f->AsBoolean();
    };
    ConfigConsVenda c;
    c.ConsultaDoDia = flag("SAIDA_CONSULTA_DO_DIA");
    c.ContratoMetragem = flag("SAIDA_CONTRATO_METRAGEM");
    c.GrupoClientesDiversos = flag("SAIDA_GRUPO_CLIENTES_DIVERSOS");
    return c;
}

// Replaces list, totals and items together from the current Filtros; changing Filtros has no
// effect until this runs.
void ConsVendaDados::Pesquisar() {
    const ComandoConsVenda c = SqlListaConsVenda(Filtros);
    abrirConsulta(*m_lista, c.SQL, c.Params);
    // The sum by the server: walking the list would make every sale a record.
    const ComandoConsVenda t = SqlTotaisConsVenda(Filtros);
    TDBQuery totais(m_saidas.ZConnectionDB);
    abrirConsulta(totais, t.SQL, t.Params);
    m_totalRegistros = m_lista->RecordCount();
    // Field 1 is the sum, field 0 the count.
    m_valorTotal = totais.Fields(1).AsFloat();
    // An empty list still reopens the items, with no codes, so those of the previous search do not
    // stay on screen. The code is read only when there is a row to read it from.
    CarregarItens(m_lista->IsEmpty()
                      ? QList<int>{}
                      : QList<int>{m_lista->FieldByName(QStringLiteral("CODVENDA")).AsInteger()});
}

// Returns the codes in the order of the list. Rows are read by number, without First or Next, so
// the loop does not walk the dataset that the grid is showing. A list not opened yet gives no
// codes.
QList<int> ConsVendaDados::CodigosListados() const {
    QList<int> r;
    if (!m_lista->Active())
        return r;
    const int linhas = m_lista->RecordCount();
    const int codigo = m_lista->FieldByName(QStringLiteral("CODVENDA")).Index();
    r.reserve(linhas);
    for (int linha = 0; linha < linhas; ++linha)
        r << m_lista->ValueAt(linha, codigo).toInt();
    return r;
}

void ConsVendaDados::CarregarItens(const QList<int>& codigos) {
    const ComandoConsVenda c = SqlItensConsVenda(codigos);
    abrirConsulta(*m_itens, c.SQL, c.Params);
}

// The numbers are read from ZQSaidas, a query shared through m_saidas. They are copied into a list
// and the query is closed before returning, so the next use of it starts afresh.
QList<qint64> ConsVendaDados::NumeracaoPerdida(const QString& coluna) {
    TModeloDAOSaida dao(m_saidas);
    dao.ConsultarNumeracaoPerdida(coluna);
    QList<qint64> r;
    TDBQuery& q = *m_saidas.ZQSaidas;
    for (q.First(); !q.Eof(); q.Next())
        r << q.Fields(0).AsLargeInt();
    q.Close();
    return r;
}

QString ConsVendaDados::MensagemNumeracaoPerdida() {
    // C++ does not fix which argument is evaluated first; that has no effect here, because each
    // call empties and closes the shared query before the other begins. The full name is needed
    // because the member function hides the free one.
    return talvex::sales::MensagemNumeracaoPerdida(NumeracaoPerdida(QStringLiteral("NF")),
                                                   NumeracaoPerdida(QStringLiteral("N_CFE")));
}

// Returns the first obstacle found, following the order of codigos, or an empty text when grouping
// may go ahead. For sales 10 and 11 of one customer, where 11 already has an "NF", the answer is
// the message about issued NFe.
QString ConsVendaDados::ImpedimentoAgrupar(const QList<int>& codigos, bool clientesDiversos) {
    if (codigos.isEmpty())
        return QStringLiteral("Selecionar uma ou mais Saídas!");
    TDBQuery q(m_saidas.ZConnectionDB);
    abrirConsulta(q,
                  QStringLiteral(R"(select "CODVENDA", "CODCLI", "NF" from "VENDAS" )"
                                 R"(where "CODVENDA" = any(CAST(:codigos AS integer[])))"),
                  {{QStringLiteral("codigos"), listaInteiros(codigos)}});
    // Maps each sale code to its customer and to whether it has an "NF", so the loop below can
    // follow the selection's order whatever order the rows arrive in.
    QHash<int, QPair<QVariant, bool>> vendas;
    for (q.First(); !q.Eof(); q.Next())
        vendas.insert(
            q.FieldByName(QStringLiteral("CODVENDA")).AsInteger(),
            {q.FieldByName(QStringLiteral("CODCLI")).Value(), !q.FieldByName(QStringLiteral("NF")).IsNull()});
    // If the first sale does not exist, this is an empty value, but it is never compared: the
    // loop's first pass returns "não encontrada" before that.
    const QVariant primeiro = vendas.value(codigos.first()).first;
    for (int cod : codigos) {
        if (!vendas.contains(cod))
            return QStringLiteral("Saída %1 não encontrada.").arg(cod);
        const auto& [cliente, comNF] = vendas.value(cod);
        // With clientesDiversos, the customers may differ; the NFe check still applies.
        if (!clientesDiversos && cliente != primeiro)
            return QStringLiteral(
                "Emissão de Saída em grupo somente para o mesmo cliente. Verifique as Saídas "
                "selecionadas!");
        if (comNF)
            return QStringLiteral(
                "Emissão de Saída em grupo somente para Saídas sem NFe emitida. Verifique as "
                "Saídas selecionadas!");
    }
    return {};
}

// Returns the code that Agrupar gives for the grouped sale. Reversal, deletion and grouping all
// work through the same transaction object t, so they belong to one unit of work.
int ConsVendaDados::AgruparSaidas(const QList<int>& codigos, bool excluirFinanceiro) {
    QStringList lista;
    for (int c : codigos)
        lista << QString::number(c);
    int novo = 0;
    talvex::registers::OwnTransaction::Run(
        *m_saidas.ZConnectionDB, [&](talvex::registers::OwnTransaction& t) {
            if (excluirFinanceiro) {
                // Each instalment's bank, cash and cheque movements go with it.
                TDBQuery parcelas(&t.Conexao());
                // "for update" locks the instalments until the transaction ends, so no other
                // session can change them between the reversal and the deletion.
                abrirConsulta(
                    parcelas,
                    QStringLiteral(
                        R"(select "CODVENDA", "PARCELA" from "VCTOVENDA" where "CODVENDA" = )"
                        R"(any(CAST(:codigos AS integer[])) order by "CODVENDA", "PARCELA" for update)"),
                    {{QStringLiteral("codigos"), listaInteiros(codigos)}});
                for (parcelas.First(); !parcelas.Eof(); parcelas.Next()) {
                    // A row without a number reverses every movement of its sale: all its instalments go.
                    talvex::finance::EstornarMovimentos(
                        t.Conexao(), talvex::finance::OrigemMovimento(TOrigemRecebimento::orVenda),
                        parcelas.FieldByName(QStringLiteral("CODVENDA")).AsInteger(),
                        parcelas.FieldByName(QStringLiteral("PARCELA")).AsInteger());
                }
                // Comes after the loop, since the instalment rows tell which movements to reverse.
                t.ExecSQL(
                    QStringLiteral(
                        R"(delete from "VCTOVENDA" where "CODVENDA" = any(CAST(:codigos AS integer[])))"),
                    {{QStringLiteral("codigos"), listaInteiros(codigos)}});
            }
            // Runs with or without excluirFinanceiro; when it is false, the instalments are left
            // untouched by the steps above. Agrupar takes the codes as plain text such as "3,7",
            // not in the braces that the SQL parameters use.
            novo = TModeloDAOSaida(m_saidas).Agrupar(lista.join(u','), t);
        });
    return novo;
}

} // namespace talvex::sales

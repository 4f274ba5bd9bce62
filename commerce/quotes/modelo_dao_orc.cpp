#include "commerce/quotes/modelo_dao_orc.h"

#include "commerce/quotes/quotes_exceptions.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/own_transaction.h"

namespace {

// Quote and seller numbers reach the statements as integers; a text that is no number is refused.
int numeroDoTextoOrc(const QString& texto, const QString& oque) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw talvex::commerce::EOrcamento(QStringLiteral("%1 inválido: '%2'").arg(oque, texto));
    return n;
}

QString listaAspasOrc(const QStringList& colunas, const QString& prefixo = QString()) {
    QStringList l;
    for (const QString& c : colunas)
        l << prefixo + u'"' + c + u'"';
    return l.join(QStringLiteral(", "));
}

} // namespace

namespace talvex::commerce {

QString TextoStatusOrc(TStatusOrc status) {
    switch (status) {
    case TStatusOrc::stAprovado:
        return QStringLiteral("APROVADO");
    case TStatusOrc::stFinalizado:
        return QStringLiteral("FINALIZADO");
    case TStatusOrc::stCancelado:
        break;
    }
    return QStringLiteral("CANCELADO");
}

const QStringList& ColunasCopiadasOrc() {
    static const QStringList c{
        "CODCLI", "PARCELA", "AV", "AP", "DESCONTO", "TOTAL", "SUBTOTAL", "TIPOPAGTO", "CODFORMAPAGTO",
        "DESCVALOR", "TIPO_FRETE", "CODVEND", "CODTRANSP", "IPI", "VALORFRETE", "DESC_PRAZO_ENTREGA",
        "SOLICITANTE", "CODCIDADE", "N_REV", "DESC_PRAZO_VALIDADE", "OBS", "MODELO_ORC", "VALOR_VISTA_PRAZO",
        "NOME_ORC", "TEL_ORC", "TEL_ORC_2", "EMAIL_ORC", "UF_ORC", "CIDADE_ORC", "KM", "PERCENT_VENDA",
        "ANO_MODELO_ORC", "PLACA_CLI", "DIAVCTO", "APLICA_P2", "APLICA_P3", "APLICA_P4", "CODVEICULO",
        "PLACA_ORC", "CAMINHO_APRESENTACAO", "DATA_VALIDADE", "TEXTO_FIXO", "N_SERIE",
        "COMPLEMENTO_ENTREGA_ORC", "RUA_ENTREGA_ORC", "BAIRRO_ENTREGA_ORC", "CIDADE_ENTREGA_ORC",
        "CEP_ENTREGA_ORC", "UF_ENTREGA_ORC", "TEL_ENTREGA_ORC", "TEL2_ENTREGA_ORC", "JUSTIFICATIVA",
        "DATA_REVISAO", "CODDEPTO",
        // what prices and taxes the items: the kind of order, its mark, CFOP and issuing company
        "COMPRADOR", "REV_CONS", "NF_C_S", "NUMCFOP", "NOME_EMPRESA", "CODCOBRADOR", "ID_ESTOQUE_LOCALIDADE"};
    return c;
}

const QStringList& ColunasCopiadasItemOrc() {
    static const QStringList c{"N_ITEM",
                               "CODPROD",
                               "DESCRICAO",
                               "ITEMVEN_QTDE",
                               "ITEMVEN_PRECO",
                               "UN",
                               "CALC_VOL",
                               "TIPO_VENDA",
                               "VALOR_VISTA",
                               "VALOR_FINAL_ITEM",
                               "VALOR_PED",
                               "REFERENCIA_ITEM",
                               "NUMCFOP",
                               "SIT_TRIB",
                               "PERCENTICMS",
                               "STPEDIDO",
                               "OBS",
                               "DESC_ITEM",
                               "CODPROD_COMP",
                               "COMPLEMENTO",
                               "TEMPO_GARANTIA",
                               "DESCRICAO_GRUPO",
                               "DESCRICAO_ITEM_ORC",
                               "COMPLEMENTO_ITEMORC",
                               "UNID"};
    return c;
}

} // namespace talvex::commerce

TModeloDAOOrc::TModeloDAOOrc(TDBConnection& conexao, TDBQuery& consulta)
    : m_conexao(conexao), m_consulta(consulta) {}

int TModeloDAOOrc::GetSequence() {
    TDBQuery& q = m_consulta;
    q.Close();
    q.SQL.SetText(QStringLiteral("select nextval('orc_sequence');"));
    q.Open();
    const int n = q.FieldByName(QStringLiteral("nextval")).AsInteger();
    q.Close();
    return n;
}

void TModeloDAOOrc::AtualizarStatus(const QString& aID, TStatusOrc aStatus) {
    const int id = numeroDoTextoOrc(aID, QStringLiteral("Número do orçamento"));
    const QString sql =
        aStatus == TStatusOrc::stFinalizado
            ? QStringLiteral(R"(update "ORC" set "STATUS" = :status, "DATA_FINALIZADO" = CURRENT_DATE )"
                             R"(where "CODVENDA" = :id)")
            : QStringLiteral(R"(update "ORC" set "STATUS" = :status where "CODVENDA" = :id)");
    m_conexao.ExecSQL(sql, {{QStringLiteral("status"), talvex::commerce::TextoStatusOrc(aStatus)},
                            {QStringLiteral("id"), id}});
}

int TModeloDAOOrc::ConsultarStatus(const QString& aIDVendedor, TStatusOrc aStatus) {
    const int vendedor = numeroDoTextoOrc(aIDVendedor, QStringLiteral("Código do vendedor"));
    TDBQuery& q = m_consulta;
    q.Close();
    q.SQL.SetText(QStringLiteral(R"(select count(*)::integer as count from "ORC" where "STATUS" = :status )"
                                 R"(and "CODVEND" = :vendedor)"));
    q.ParamByName(QStringLiteral("status")).SetAsString(talvex::commerce::TextoStatusOrc(aStatus));
    q.ParamByName(QStringLiteral("vendedor")).SetAsInteger(vendedor);
    q.Open();
    return q.FieldByName(QStringLiteral("count")).AsInteger();
}

int TModeloDAOOrc::Duplicar(const QString& aID) {
    using talvex::commerce::ColunasCopiadasItemOrc;
    using talvex::commerce::ColunasCopiadasOrc;
    const int id = numeroDoTextoOrc(aID, QStringLiteral("Número do orçamento"));
    const QString cab = listaAspasOrc(ColunasCopiadasOrc());
    const QString itens = listaAspasOrc(ColunasCopiadasItemOrc());
    int novo = 0;
    talvex::registers::OwnTransaction::Run(m_conexao, [&](talvex::registers::OwnTransaction& t) {
        const QVariant n = t.ExecSQLScalar(
            QStringLiteral(R"(insert into "ORC" (%1, "STATUS", "DATA", "FATURADO", "DELETADO") )"
                           R"(select %1, :status, LOCALTIMESTAMP(0), false, false from "ORC" )"
                           R"(where "CODVENDA" = :id returning "CODVENDA")")
                .arg(cab),
            {{QStringLiteral("status"), QString::fromUtf8(talvex::commerce::kStatusEmNegociacao)},
             {QStringLiteral("id"), id}});
        if (n.isNull())
            throw talvex::commerce::EOrcamento(QStringLiteral("Orçamento %1 não encontrado.").arg(id));
        novo = n.toInt();
        t.ExecSQL(QStringLiteral(R"(insert into "ITEMORC" ("CODVENDA", %1) select :novo, %1 from "ITEMORC" )"
                                 R"(where "CODVENDA" = :id order by "ID_ITEMORC")")
                      .arg(itens),
                  {{QStringLiteral("novo"), novo}, {QStringLiteral("id"), id}});
    });
    return novo;
}

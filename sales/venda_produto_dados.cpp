/*
 * Lists sold items with their sale date, customer and seller through one query, which a data
 * source offers to the screen. A search closes that query, replaces its text, binds the markers
 * and opens it again, so a grid attached once follows later searches. The date conditions and
 * their bindings rest on the same validity tests and must change together.
 */
#include "sales/venda_produto_dados.h"

#include "platform/db/datasource.h"
#include "platform/db/query.h"

namespace talvex::sales {

VendaProdutoDados::VendaProdutoDados(TDBConnection& conexao)
    : m_consulta(std::make_unique<TDBQuery>(&conexao)),
      m_fonte(std::make_unique<TDataSource>(m_consulta.get())) {}

VendaProdutoDados::~VendaProdutoDados() = default;

void VendaProdutoDados::Pesquisar(const QString& produto, const QString& cliente, const QDate& inicio,
                                  const QDate& fim) {
    // The left joins keep items whose sale has no customer or seller row; coalesce makes the
    // missing name '', which an empty text, bound as '%%', still matches.
    QString sql = QStringLiteral(
        R"(select v."DATA", i."DESC_ITEM", i."ITEMVEN_QTDE", i."ITEMVEN_PRECO", c."RAZAOSOC", vd."NOME" as )"
        R"("NOME_VENDEDOR" from "ITEMVENDA" i join "VENDAS" v on v."CODVENDA" = i."CODVENDA" left join "CADCLI" c )"
        R"(on c."CODCLI" = v."CODCLI" left join "CADVEND" vd on vd."CODVEND" = v."CODVEND" where )"
        R"(upper(COALESCE(i."DESC_ITEM", '')) like upper(:produto) and upper(COALESCE(c."RAZAOSOC", '')) like )"
        R"(upper(:cliente))");
    if (inicio.isValid())
        sql += QStringLiteral(R"( and v."DATA" >= :inicio)");
    if (fim.isValid())
        sql += QStringLiteral(R"( and v."DATA" <= :fim)");
    m_consulta->Close();
    m_consulta->SQL.SetText(sql + QStringLiteral(R"( order by v."DATA" desc, i."DESC_ITEM")"));
    m_consulta->ParamByName(QStringLiteral("produto")).SetAsString(u'%' + produto + u'%');
    m_consulta->ParamByName(QStringLiteral("cliente")).SetAsString(u'%' + cliente + u'%');
    if (inicio.isValid())
        m_consulta->ParamByName(QStringLiteral("inicio")).SetAsDateTime(QDateTime(inicio, QTime(0, 0)));
    // Midnight of the last day would leave out the sales made during it.
    if (fim.isValid())
        m_consulta->ParamByName(QStringLiteral("fim")).SetAsDateTime(QDateTime(fim, QTime(23, 59, 59)));
    m_consulta->Open();
    if (TField* f = m_consulta->FindField(QStringLiteral("ITEMVEN_QTDE")))
        f->DisplayFormat = QStringLiteral("0.00");
}

} // namespace talvex::sales

/*
 * Builds the SQL of the choice dialogs and holds the queries behind them. A statement and a
 * pattern from PadraoPesquisa go together into SelecaoDados::Pesquisar, which binds the pattern as
 * P1, and ClienteDaLinha turns a row of the customer statement into a plain value.
 * ItemProdutoDados instead hangs its detail queries on the current row of Produtos, so
 * AtualizarProduto has to run after that row changes and AbrirSubComposicao after a composition is
 * chosen.
 */
#include "registers/selecao_dados.h"

#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"

#include <variant>

namespace talvex::registers {

QString PadraoPesquisa(const QString& texto, bool incidencia) {
    return incidencia ? u'%' + texto + u'%' : texto + u'%';
}

QString ConsultaCidadeSQL() {
    // Typed with or without accents, the name is compared without them.
    return QStringLiteral(R"(select * from "CADCIDADE" )"
                          R"(Where Upper(sem_acentos("DESCRICAO")) Like Upper(sem_acentos(:P1)) )"
                          R"(Order By "DESCRICAO", "CODCIDADE")");
}

// The flag picks one of two fixed column names, and arg puts it wherever %1 stands, so the list is
// filtered and sorted by the same column. The outer join keeps suppliers without a city, with null
// city fields.
QString ConsultaCliFornSQL(bool porRazaoSocial) {
    const QString coluna = porRazaoSocial ? QStringLiteral("RAZAOSOC") : QStringLiteral("NOMEFANT");
    return QStringLiteral(
               R"(select f.*, c."DESCRICAO" as "NOME_CIDADE", c."UF" as "UF_CIDADE" )"
               R"(From public."CADFORN" f left outer join "CADCIDADE" c on c."CODCIDADE" = f."CODCIDADE" )"
               R"(Where Upper(f."%1") Like Upper(:P1) Order By f."%1", f."CODFORN")")
        .arg(coluna);
}

// One pattern is tried on NOME, RAZAOSOC and the name of the customer's city, and one match is
// enough. A null INATIVO counts as active. The inner select does not refer to the customer, so one
// array of city codes serves all rows.
QString ConsultaClienteVendaSQL(OrdemClienteVenda ordem) {
    QString sql = QStringLiteral(
        R"(select p."CODCLI", p."RAZAOSOC", p."NOME", p."CPF", c."DESCRICAO", c."UF", p."RUA", p."NUMERO", )"
        R"(p."COMPLEMENTO", p."BAIRRO", p."EMAIL", p."CEP", p."RG", p."TEL", p."TEL2", p."TEL3", p."TIPO_DOC", )"
        R"(p."CONTATO", p."CODCIDADE" from "CADCLI" p )"
        R"(left outer join "CADCIDADE" c on c."CODCIDADE" = p."CODCIDADE" )"
        R"(where COALESCE(p."INATIVO", false) = false and (Upper(p."NOME") Like Upper(:P1) or )"
        R"(Upper(p."RAZAOSOC") Like Upper(:P1) or p."CODCIDADE" = ANY (ARRAY(select cid."CODCIDADE" )"
        R"(from "CADCIDADE" cid where Upper(sem_acentos(cid."DESCRICAO")) Like Upper(sem_acentos(:P1))))) )");
    // A case must append its own order by, because the return below continues that clause with a
    // comma. CODCLI comes last so that customers with equal names or cities keep a fixed order.
    switch (ordem) {
    case OrdemClienteVenda::RazaoSocial:
        sql += QStringLiteral(R"(order by p."RAZAOSOC")");
        break;
    case OrdemClienteVenda::NomeFantasia:
        sql += QStringLiteral(R"(order by p."NOME")");
        break;
    case OrdemClienteVenda::Cidade:
        sql += QStringLiteral(R"(order by c."DESCRICAO")");
        break;
    }
    return sql + QStringLiteral(R"(, p."CODCLI")");
}

QString ConsultaFuncionarioSQL() {
    return QStringLiteral(R"(select "CODVEND", "NOME" from "CADVEND" )"
                          R"(where COALESCE("INATIVO", false) = false and Upper("NOME") Like Upper(:P1) )"
                          R"(order by "NOME", "CODVEND")");
}

// Reads the row whose number is given, so the list's current row plays no part. The column names
// must match those selected by ConsultaClienteVendaSQL; a null text becomes an empty string and a
// null code becomes 0.
ClienteEscolhido ClienteDaLinha(const TDataSet& l, int linha) {
    const auto v = [&](const char* c) { return l.ValueAt(linha, QString::fromLatin1(c)).toString(); };
    ClienteEscolhido c;
    c.CodCli = l.ValueAt(linha, QStringLiteral("CODCLI")).toInt();
    c.RazaoSocial = v("RAZAOSOC");
    c.Nome = v("NOME");
    c.CPF = v("CPF");
    c.Rua = v("RUA");
    c.Numero = v("NUMERO");
    c.Complemento = v("COMPLEMENTO");
    c.Bairro = v("BAIRRO");
    c.Email = v("EMAIL");
    c.CEP = v("CEP");
    c.RG = v("RG");
    c.Tel = v("TEL");
    c.Tel2 = v("TEL2");
    c.Tel3 = v("TEL3");
    c.TipoDoc = v("TIPO_DOC");
    c.Contato = v("CONTATO");
    c.CodCidade = l.ValueAt(linha, QStringLiteral("CODCIDADE")).toInt();
    return c;
}

// ---- choice dialogs ----------------------------------------------------------------------------------

SelecaoDados::SelecaoDados(const SessaoBanco& s) : m_controller(TController::New()) {
    m_controller->Connection(s.Banco, s.Servidor, s.Usuario, s.Senha, s.Porta);
    m_lista = std::make_unique<TDBQuery>(&Conexao());
    m_lista->ReadOnly = true;
    m_dsLista = std::make_unique<TDataSource>(m_lista.get());
    m_dsLista->AutoEdit = false;
    DSLista = m_dsLista.get();
    m_demanda = std::make_unique<ListaPorDemanda>(*m_lista);
}

SelecaoDados::~SelecaoDados() = default;

TDBQuery& SelecaoDados::Lista() const {
    return *m_lista;
}

TDBConnection& SelecaoDados::Conexao() const {
    return *std::get<TDBConnection*>(m_controller->Conexao()->Connection());
}

// Both paths roll back: after a good search this just ends the read transaction, after a failed
// one it clears the transaction before the exception goes on to the caller.
void SelecaoDados::Pesquisar(const QString& sql, const QString& padrao) {
    try {
        m_demanda->Abrir(sql, {{QStringLiteral("P1"), padrao}});
        // Reading only: nothing is kept open on the server between keystrokes.
        Conexao().Rollback();
    } catch (...) {
        Conexao().Rollback();
        throw;
    }
}

// ---- item picker -------------------------------------------------------------------------------------

ItemProdutoDados::ItemProdutoDados(const SessaoBanco& s) : Produtos(s) {
    // The detail queries use the connection of the product search, so they read in the same
    // session. Produtos is declared before them and is therefore destroyed after them.
    TDBConnection* c = Produtos.Produtos().Connection();
    const auto nova = [c](std::unique_ptr<TDBQuery>& q, std::unique_ptr<TDataSource>& ds) {
        q = std::make_unique<TDBQuery>(c);
        q->ReadOnly = true;
        ds = std::make_unique<TDataSource>(q.get());
        ds->AutoEdit = false;
    };
    nova(m_compras, m_dsCompras);
    nova(m_composicoes, m_dsComposicoes);
    nova(m_sub, m_dsSub);
    DSCompras = m_dsCompras.get();
    DSComposicoes = m_dsComposicoes.get();
    DSSubComposicao = m_dsSub.get();
    // TOTAL_CUSTO is no column of the statement; it is worked out per part as quantity times
    // average cost, so 2.5 units at 4.00 give 10.00.
    m_sub->AddCalculatedField(QStringLiteral("TOTAL_CUSTO"), TFieldType::ftFloat);
    m_sub->OnCalcFields = [](TDataSet& d) {
        d.FieldByName(QStringLiteral("TOTAL_CUSTO"))
            .SetAsFloat(d.FieldByName(QStringLiteral("QTDE_UNIT")).AsFloat() *
                        d.FieldByName(QStringLiteral("VALOR_CUSTO_MEDIO")).AsFloat());
    };
}

ItemProdutoDados::~ItemProdutoDados() = default;

TDBQuery& ItemProdutoDados::Compras() const {
    return *m_compras;
}
TDBQuery& ItemProdutoDados::Composicoes() const {
    return *m_composicoes;
}
TDBQuery& ItemProdutoDados::SubComposicao() const {
    return *m_sub;
}

int ItemProdutoDados::CodigoProduto() const {
    TDBQuery& p = const_cast<ConsultaProdutoDados&>(Produtos).Produtos();
    if (!p.Active() || p.IsEmpty())
        return 0;
    return p.FieldByName(QStringLiteral("CODPROD")).AsInteger();
}

// Without a current product the code is 0 and both queries are still reopened with it, so the rows
// of the product shown before do not stay.
void ItemProdutoDados::AtualizarProduto() {
    const int produto = CodigoProduto();
    const auto abrir = [produto](TDBQuery& q, const QString& sql) {
        q.Close();
        q.SQL.SetText(sql);
        q.ParamByName(QStringLiteral("produto")).SetValue(produto);
        q.Open();
    };
    abrir(*m_compras,
          QStringLiteral(
              R"(select c."CODCOMPRA", f."RAZAOSOC", c."NF", c."DATA", i."ITEMCOM_PRECO" )"
              R"(from "ITEMCOMPRA" i join "COMPRAS" c on c."CODCOMPRA" = i."CODCOMPRA" )"
              R"(left outer join "CADFORN" f on f."CODFORN" = c."CODFORN" )"
              R"(where i."CODPROD" = :produto order by c."DATA" desc nulls last, c."CODCOMPRA" desc)"));
    abrir(*m_composicoes,
          QStringLiteral(R"(select pc."CODPROD_COMP", p."DESCRICAO" from "CADPROD_COMP" pc )"
                         R"(join "CADPROD" p on p."CODPROD" = pc."CODPROD_SUPR" )"
                         R"(where pc."CODPROD_ACAB" = :produto order by p."DESCRICAO", pc."CODPROD_COMP")"));
    // The parts on show belong to a composition of the earlier product, so they stay closed until
    // AbrirSubComposicao is called.
    m_sub->Close();
}

// The argument is the CODPROD_COMP of the chosen composition, matched here with CODPROD_SUPR. In
// CADPROD_COMP the column of that name joins to a product instead, so the two must not be mixed
// up.
void ItemProdutoDados::AbrirSubComposicao(int codProdComp) {
    m_sub->Close();
    m_sub->SQL.SetText(QStringLiteral(R"(select pc.*, p."UNIDADE", p."DESCRICAO", p."VALOR_CUSTO_MEDIO" )"
                                      R"(from "CADPROD_COMP_SUB" pc join "CADPROD" p on p."CODPROD" = )"
                                      R"(pc."CODPROD_ACAB_SUB" where pc."CODPROD_SUPR" = :linha )"
                                      R"(order by p."DESCRICAO", pc."CODPROD_COMP_SUB")"));
    m_sub->ParamByName(QStringLiteral("linha")).SetValue(codProdComp);
    m_sub->Open();
}

ProdutoEscolhido ItemProdutoDados::Escolhido(int codProdComp) const {
    ProdutoEscolhido e;
    TDBQuery& p = const_cast<ConsultaProdutoDados&>(Produtos).Produtos();
    if (!p.Active() || p.IsEmpty())
        return e;
    e.CodProd = p.FieldByName(QStringLiteral("CODPROD")).AsInteger();
    e.Descricao = p.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    e.ValorCusto = p.FieldByName(QStringLiteral("VALOR")).AsFloat();
    e.AliqIPI = p.FieldByName(QStringLiteral("ALIQIPI")).AsFloat();
    // The caller's composition code counts only while the product has compositions: with an empty
    // list, a leftover 12 becomes 0.
    e.CodProdComp = m_composicoes->Active() && !m_composicoes->IsEmpty() ? codProdComp : 0;
    return e;
}

} // namespace talvex::registers

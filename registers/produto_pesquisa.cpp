// The product list: the search over every filter, its pages and the purchase history of the current product.
#include "data/controller_utils.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/produto_dados.h"
#include "registers/produto_precos.h"

#include <QRegularExpression>

namespace talvex::registers {

namespace {

QString pqS(const char* texto) {
    return QString::fromUtf8(texto);
}

// True while the row is in edit or insert. The paging methods refuse to run then, because
// appending loaded rows would move the dataset off the row being changed.
bool pqEditando(const TDataSet& d) {
    return d.State() == TDataSetState::dsEdit || d.State() == TDataSetState::dsInsert;
}

// One NCM row per code and one CFOP row per number, so that a code kept for several companies or periods
// never repeats a product in the list: the company's own NCM row first, then the one for every company.
const char* const kJuncaoProduto =
    R"("CADPROD" cp left outer join lateral (select c."ALIQ_PIS", c."ALIQ_COFINS", c."P_CSLL", c."P_IRPJ" )"
    R"(from "CADCFOP" c where c."NUMCFOP" = cp."NUMCFOP" order by c."CODCFOP" desc limit 1) cfop on true )"
    R"(left outer join lateral (select n."IVA_ST", n."IVA_ST_DESC" from "NCM" n where n."NCM_CODIGO" = )"
    R"(cp."NCM" order by (n."NOME_EMPRESA" = CAST(:cnpj_ncm AS text)) desc, n."CODNCM" limit 1) ncm on true )"
    R"(left outer join "CADCLASSE" cl on cl."CODCLASSE" = cp."CODCLASSE")";

// Starts with a space because it is appended straight after the join above. The three aliases
// fornecedor, comprador and cc are read by SelectProduto, so both must change together. A
// CODCIDADE of 0 joins no city.
const char* const kJuncaoVeiculo =
    R"( left outer join "CADCLI" fornecedor on fornecedor."CODCLI" = cp."CODFORN" left outer join "CADCLI" )"
    R"(comprador on comprador."CODCLI" = cp."CODCLI" left outer join "CADCIDADE" cc on cc."CODCIDADE" = )"
    R"(cp."CODCIDADE" and cp."CODCIDADE" <> 0)";

} // namespace

// --- search list ----------------------------------------------------------------------------------------

QString ProdutoDados::TabelaProduto() const {
    // The join text names tables that the login may be barred from reading, so each unreadable one
    // is swapped for a subselect of nulls. The aliases and column names stay the same, which lets
    // SelectProduto and the calculated prices work unchanged.
    QString t = QString::fromUtf8(kJuncaoProduto);
    // The pattern runs from the opening "(select c." to its own ") cfop on true", and the "left
    // outer join lateral" before it remains. It relies on the join being one line of text, since
    // the dot does not match a line break.
    if (!Legivel(QStringLiteral(R"("CADCFOP")")))
        t.replace(
            QRegularExpression(QStringLiteral(R"(\(select c\..*\) cfop on true)")),
            QStringLiteral(R"((select null::float8 "ALIQ_PIS", null::float8 "ALIQ_COFINS", null::float8 )"
                           R"("P_CSLL", null::float8 "P_IRPJ") cfop on true)"));
    if (!Legivel(QStringLiteral(R"("NCM")")))
        t.replace(QRegularExpression(QStringLiteral(R"(\(select n\..*\) ncm on true)")),
                  QStringLiteral(R"((select null::float8 "IVA_ST", null::float8 "IVA_ST_DESC", )"
                                 R"(CAST(:cnpj_ncm AS text) x) ncm on true)"));
    if (Dunmar() && Legivel(QStringLiteral(R"("CADCLI")")) && Legivel(QStringLiteral(R"("CADCIDADE")")))
        t += QString::fromUtf8(kJuncaoVeiculo);
    return t;
}

QString ProdutoDados::SelectProduto() const {
    QString s = QStringLiteral(
        R"(cp.*, cfop."ALIQ_PIS" "pPIS", cfop."ALIQ_COFINS" "pCOFINS", cfop."P_CSLL" "pCSLL", )"
        R"(cfop."P_IRPJ" "pIRPJ", ncm."IVA_ST" "iva", ncm."IVA_ST_DESC" "ivast", cl."DESCRICAO" "DescClasse")");
    // The test must match the one in TabelaProduto: with the joins absent, their aliases do not
    // exist and the statement would fail. Typed nulls then keep the same three columns in the
    // result.
    if (Dunmar())
        s += Legivel(QStringLiteral(R"("CADCLI")")) && Legivel(QStringLiteral(R"("CADCIDADE")"))
                 ? QStringLiteral(
                       R"(, fornecedor."NOME" "NOME_FORNECEDOR", comprador."NOME" "NOME_COMPRADOR", )"
                       R"(cc."UF" "DescUF")")
                 : QStringLiteral(R"(, null::text "NOME_FORNECEDOR", null::text "NOME_COMPRADOR", )"
                                  R"(null::text "DescUF")");
    return s;
}

// Builds the condition text and its bound values side by side. Every condition names only columns
// of cp, because PesquisarProdutos reuses this text to count over "CADPROD" alone, without the
// joins. A filter on cfop, ncm or cl would break that count.
CondicaoProduto ProdutoDados::Condicao() const {
    CondicaoProduto c;
    QString& w = c.Texto;
    // A condition that is present from the start lets each filter below simply append " and ...".
    // It also keeps negative codes out of the list, which the -1 used for a code search relies on.
    w = QStringLiteral(R"(cp."CODPROD" >= 0)");
    const FiltroProduto& f = Filtro;
    // With Incidencia the text may stand anywhere in the column, otherwise only at its start:
    // "ABC" gives "%ABC%" or "ABC%". An empty search gives a pattern that matches any text that is
    // not null.
    const auto padrao = [&](const QString& texto) {
        return f.Incidencia ? u'%' + texto + u'%' : texto + u'%';
    };
    if (!f.SomenteCodigo) {
        QStringList colunas{pqS("DESCRICAO"), pqS("COD_BARRA"), pqS("COMPLEMENTO"), pqS("REF_CODFORN")};
        if (Dunmar())
            colunas << pqS("PLACA") << pqS("RENAVAM");
        QStringList ou;
        for (const QString& col : colunas)
            ou << QStringLiteral(R"(Upper(cp."%1") Like Upper(:padrao))").arg(col);
        // The parentheses are needed: without them the "and" conditions added later would bind to
        // the last "or" branch only. All branches share the single value :padrao.
        w += QStringLiteral(" and (") + ou.join(QStringLiteral(" or ")) + u')';
        c.Valores.Add(QStringLiteral("padrao"), padrao(f.Pesquisar.toUpper()));
    } else {
        // The code is the digits among the first 9 characters; a text with digits only beyond them names
        // no product.
        if (f.Pesquisar.contains(QRegularExpression(QStringLiteral("[0-9]")))) {
            const QString digitos = TControllerUtils().RemoveChar(f.Pesquisar.left(9));
            w += QStringLiteral(R"( and cp."CODPROD" = :codigo)");
            c.Valores.Add(QStringLiteral("codigo"), digitos.isEmpty() ? -1 : digitos.toLongLong());
        }
    }
    if (f.Inativos == FiltroInativos::Sim)
        w += QStringLiteral(R"( and cp."PROD_INATIVO" = true)");
    else if (f.Inativos == FiltroInativos::Nao)
        w += QStringLiteral(R"( and COALESCE(cp."PROD_INATIVO", false) = false)");
    if (f.ImportarNet == FiltroImportar::Sim)
        w += QStringLiteral(R"( and cp."IMPORTA" = true)");
    else if (f.ImportarNet == FiltroImportar::Nao)
        w += QStringLiteral(R"( and COALESCE(cp."IMPORTA", false) = false)");
    if (f.SomenteEstoque)
        w += QStringLiteral(R"( and cp."ESTOQUE" > 0)");
    if (f.SomenteEstoqueContabil)
        w += QStringLiteral(R"( and cp."ESTOQUE_CONT" is not null)");
    if (f.SomenteEstoqueMinimo)
        w += QStringLiteral(R"( and cp."ESTOQUEMIN" >= cp."ESTOQUE")");
    if (f.ControlarEstoque)
        w += QStringLiteral(R"( and cp."CONTROLA_ESTOQUE" = true)");
    if (f.Monofasicos)
        w += QStringLiteral(R"( and cp."MONOFASICO" = true)");
    if (f.SomenteKG)
        w += QStringLiteral(R"( and cp."UNIDADE" = 'KG')");
    // Adds an equality on a code column, with 0 or less meaning no filter. The marker becomes the
    // parameter name, so it must differ from the others used here and from cnpj_ncm, limite and
    // deslocamento, which are added later.
    const auto codigo = [&](int valor, const char* coluna, const char* marca) {
        if (valor <= 0)
            return;
        w += QStringLiteral(R"( and cp."%1" = :%2)").arg(pqS(coluna), pqS(marca));
        c.Valores.Add(pqS(marca), valor);
    };
    codigo(f.Grupo, "CODGRUPO", "grupo");
    codigo(f.Familia, "CODFAMILIA", "familia");
    codigo(f.Classe, "CODCLASSE", "classe");
    codigo(f.SubClasse, "CODSUBCLASSE", "subclasse");
    // The text counterpart of the code filter: an empty text means no filter, anything else must
    // equal the column exactly. The reference is upper-cased before the comparison while the
    // column is not, so it finds references stored in capitals.
    const auto igual = [&](const QString& texto, const char* coluna, const char* marca) {
        if (texto.isEmpty())
            return;
        w += QStringLiteral(R"( and cp."%1" = :%2)").arg(pqS(coluna), pqS(marca));
        c.Valores.Add(pqS(marca), texto);
    };
    igual(f.Referencia.toUpper(), "REFERENCIA", "referencia");
    if (!f.Complemento.isEmpty()) {
        w += QStringLiteral(R"( and Upper(cp."COMPLEMENTO") like Upper(:complemento))");
        c.Valores.Add(QStringLiteral("complemento"), padrao(f.Complemento.toUpper()));
    }
    igual(f.NCM.trimmed(), "NCM", "ncm");
    igual(f.CFOP.trimmed(), "NUMCFOP", "cfop");
    return c;
}

QString ProdutoDados::Ordem() const {
    // The key ends every ordering, so that pages of equal values neither repeat nor skip a product.
    switch (Filtro.Ordenacao) {
    case OrdenacaoProduto::CodigoBarra:
        return QStringLiteral(R"(cp."COD_BARRA", cp."CODPROD")");
    case OrdenacaoProduto::Codigo:
        return QStringLiteral(R"(cp."CODPROD")");
    case OrdenacaoProduto::ValorMaior:
        return QStringLiteral(R"(cp."VALORF" desc, cp."CODPROD")");
    case OrdenacaoProduto::ValorMenor:
        return QStringLiteral(R"(cp."VALORF", cp."CODPROD")");
    case OrdenacaoProduto::Descricao:
        break;
    }
    return QStringLiteral(R"(cp."DESCRICAO", cp."CODPROD")");
}

void ProdutoDados::Pesquisar() {
    FRegistroAtual = 0;
    PesquisarProdutos();
}

// Reads one page into FQuery and copies its rows into FQProduto, the dataset the screen is bound
// to, so pages pile up there. Page 0 first empties FQProduto and afterwards counts the matches.
void ProdutoDados::PesquisarProdutos() {
    // Clears FCarregando on every way out, exceptions included. The flag stops the scroll handlers
    // from starting another page while moving the cursor here.
    struct Carregando {
        bool& f;
        explicit Carregando(bool& v) : f(v) { f = true; }
        ~Carregando() { f = false; }
    } carregando(FCarregando);

    const QString tabela = TabelaProduto();
    CondicaoProduto c = Condicao();
    TParamValues valores = c.Valores;
    valores.Add(QStringLiteral("cnpj_ncm"), Config.Cnpj);
    valores.Add(QStringLiteral("limite"), kTamanhoPagina);
    valores.Add(QStringLiteral("deslocamento"), kTamanhoPagina * FRegistroAtual);
    // The limit travels at the end of the ordering text, as LIMIT and OFFSET follow ORDER BY. Page
    // 2 skips 200 rows and reads up to 100. No data source is passed, since this query only feeds
    // the copy below.
    AbrirConsulta(*FQuery, nullptr, tabela, SelectProduto(), c.Texto,
                  Ordem() + QStringLiteral(" LIMIT :limite OFFSET :deslocamento"), valores);

    TDBQuery& p = Produto();
    if (FRegistroAtual == 0) {
        TParamValues vazio;
        vazio.Add(QStringLiteral("cnpj_ncm"), Config.Cnpj);
        // The condition 1=0 yields all the columns and no rows, ready for the copied ones. The
        // join text still holds :cnpj_ncm, so that value has to be bound even here.
        AbrirConsulta(*FQProduto, DSProduto.get(), tabela, SelectProduto(), QStringLiteral("1=0"), {}, vazio);
    }

    // The page's rows join the record as stored rows.
    TDBQuery& q = *FQuery->GetQuery();
    // Remembers the last position before the append. After it, the cursor goes there and one step
    // on, landing on the first new row; an empty list goes to its first row instead.
    const int anterior = p.IsEmpty() ? 0 : p.RecNo();
    // Pairs each column of the page with the stored field of the same name, once per page instead
    // of once per row. Calculated fields are left out, as they are worked out and not copied.
    std::vector<std::pair<int, TField*>> campos;
    for (int i = 0; i < q.FieldCount(); ++i)
        if (TField* f = p.FindField(q.Fields(i).FieldName()); f && f->FieldKind() == TFieldKind::fkData)
            campos.emplace_back(i, f);
    p.DisableControls();
    try {
        // Cached updates keep the posted rows in memory, and CommitUpdates marks them as already
        // stored. Without the pair, products just read would be sent to the database as new ones.
        p.CachedUpdates = true;
        for (q.First(); !q.Eof(); q.Next()) {
            // The calculated fields once per row, when it is posted, not once per copied column.
            m_copiando = true;
            p.Append();
            for (const auto& [i, f] : campos)
                f->SetValue(q.Fields(i).Value());
            m_copiando = false;
            p.Post();
        }
        p.CommitUpdates();
        p.CachedUpdates = false;
    } catch (...) {
        // Restores what the copy switched before passing the error on: a copying flag left on
        // would hold back the calculated fields, and controls left disabled would freeze the bound
        // widgets.
        m_copiando = false;
        p.CachedUpdates = false;
        p.EnableControls();
        throw;
    }
    q.Close();
    if (anterior > 0) {
        p.SetRecNo(anterior);
        p.Next();
    } else {
        p.First();
    }
    p.EnableControls();

    if (FRegistroAtual == 0) {
        TDBQuery conta(&Conexao());
        conta.SQL.SetText(QStringLiteral(R"(select count(*) totalRegistros from "CADPROD" cp where )") +
                          c.Texto);
        // Binds the filter values only. The statement has no NCM join and no paging, so cnpj_ncm,
        // limite and deslocamento have no place in it.
        for (const auto& [nome, valor] : c.Valores.Items())
            conta.ParamByName(nome).SetValue(valor);
        conta.Open();
        FRegistroTotal = conta.Fields(0).AsInteger();
        conta.Close();
        Precos->FormatarColunas();
    }
    // Ends the transaction the reads opened, so that browsing the list does not hold one on the
    // register's session.
    if (Conexao().InTransaction())
        Conexao().Commit();
}

bool ProdutoDados::CarregarProximaPagina() {
    TDBQuery& p = Produto();
    // The cursor must stand on the last loaded row. PesquisarProdutos then leaves it on the first
    // row of the new page, which continues a downward move through the list.
    if (FCarregando || pqEditando(p) || !p.Active() || p.RecNo() != p.RecordCount())
        return false;
    // Compares the rows the loaded pages can hold with the total. With 250 matches, page 0 (100)
    // and page 1 (200) allow another load, and page 2 (300) does not. An empty result stops here
    // too.
    if (kTamanhoPagina * FRegistroAtual + kTamanhoPagina >= FRegistroTotal)
        return false;
    ++FRegistroAtual;
    PesquisarProdutos();
    return true;
}

bool ProdutoDados::CarregarMais() {
    TDBQuery& p = Produto();
    if (FCarregando || pqEditando(p) || !p.Active() ||
        kTamanhoPagina * FRegistroAtual + kTamanhoPagina >= FRegistroTotal)
        return false;
    // Rows are only appended at the end, so the row number still names the same product after the
    // load, and the cursor can return to it.
    const int atual = p.RecNo();
    ++FRegistroAtual;
    PesquisarProdutos();
    if (atual > 0)
        p.SetRecNo(atual);
    return true;
}

void ProdutoDados::CarregarHistoricoEntradas() {
    for (const char* t : {R"("COMPRAS")", R"("ITEMCOMPRA")", R"("CADFORN")"})
        if (!Legivel(QString::fromLatin1(t)))
            return;
    TDBQuery& p = Produto();
    // Without a current product the code is -1, below any code the search list shows, so the
    // history opens with its columns instead of keeping the previous product's entries.
    const int codigo = p.Active() && !p.IsEmpty() ? p.FieldByName(QStringLiteral("CODPROD")).AsInteger() : -1;
    // One row per purchase, summing its items of this product; the "group by" rides at the end of
    // the condition text. A single item with price 10, quantity 3, PERCENTIPI 5 and
    // PERCENT_ICMS_ST_CONVERSAO 10 gives vIPI 0.50, vST 1.00, vCUSTO_MEDIO_REAL 11.50 and
    // vTOTAL_ITEM 30.00.
    AbrirConsulta(
        *FQCompra, DSCompra.get(), QStringLiteral(R"("COMPRAS" as cp, "ITEMCOMPRA" as i, "CADFORN" as cf)"),
        QStringLiteral(
            R"(cp."CODCOMPRA", cp."DATA", cp."DATANF", )"
            R"(round(cast(sum(i."ITEMCOM_QTDE") as numeric), 2) as "QTDE", )"
            R"(round(cast(sum(i."ITEMCOM_PRECO") as numeric), 2) as "vCUSTO", )"
            R"(round(cast(sum(i."ITEMCOM_PRECO" * i."PERCENTIPI"/100) as numeric), 2) as "vIPI", )"
            R"(round(cast(sum(i."ITEMCOM_PRECO" * i."PERCENT_ICMS_ST_CONVERSAO"/100) as numeric), 2) as "vST", )"
            R"(round(cast(sum(i."ITEMCOM_PRECO") + sum(i."ITEMCOM_PRECO" * i."PERCENTIPI"/100) + )"
            R"(sum(i."ITEMCOM_PRECO" * i."PERCENT_ICMS_ST_CONVERSAO"/100) as numeric), 2) as "vCUSTO_MEDIO_REAL", )"
            R"(round(cast(sum(i."ITEMCOM_PRECO" * i."ITEMCOM_QTDE") as numeric), 2) as "vTOTAL_ITEM", )"
            R"(cp."NF", cf."RAZAOSOC")"),
        QStringLiteral(
            R"(cp."CODCOMPRA" = i."CODCOMPRA" and cf."CODFORN" = cp."CODFORN" and i."CODPROD" = :codprod )"
            R"(group by cp."CODCOMPRA", cp."DATA", cp."DATANF", cp."NF", cf."RAZAOSOC")"),
        QStringLiteral(R"(cp."DATA" desc, cf."RAZAOSOC")"), {{QStringLiteral("codprod"), codigo}});
    TDBQuery& c = Compras();
    if (TField* f = c.FindField(QStringLiteral("QTDE")))
        f->DisplayFormat = QStringLiteral("0.00");
    for (const char* nome : {"vCUSTO", "vIPI", "vST", "vCUSTO_MEDIO_REAL", "vTOTAL_ITEM"})
        if (TField* f = c.FindField(QString::fromLatin1(nome)))
            f->DisplayFormat = QStringLiteral("R$ #,##0.00");
}

} // namespace talvex::registers

#include "registers/produto_dados.h"

#include "data/controller_utils.h"
#include "data/model_conexao_firedac_query.h"
#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/dao_produto.h"
#include "registers/produto_precos.h"

#include <QDateTime>
#include <QRegularExpression>

namespace talvex::registers {

namespace {

QString pdS(const char* texto) {
    return QString::fromUtf8(texto);
}

bool pdEditando(const TDataSet& d) {
    return d.State() == TDataSetState::dsEdit || d.State() == TDataSetState::dsInsert;
}

TDBConnection& pdConexaoDe(const iModelConexaoPtr& conexao) {
    const TModelConnectionObject objeto = conexao->Connection();
    return **std::get_if<TDBConnection*>(&objeto);
}

// One NCM row per code and one CFOP row per number, so that a code kept for several companies or periods
// never repeats a product in the list: the company's own NCM row first, then the one for every company.
const char* const kJuncaoProduto =
    R"("CADPROD" cp left outer join lateral (select c."ALIQ_PIS", c."ALIQ_COFINS", c."P_CSLL", c."P_IRPJ" )"
    R"(from "CADCFOP" c where c."NUMCFOP" = cp."NUMCFOP" order by c."CODCFOP" desc limit 1) cfop on true )"
    R"(left outer join lateral (select n."IVA_ST", n."IVA_ST_DESC" from "NCM" n where n."NCM_CODIGO" = )"
    R"(cp."NCM" order by (n."NOME_EMPRESA" = CAST(:cnpj_ncm AS text)) desc, n."CODNCM" limit 1) ncm on true )"
    R"(left outer join "CADCLASSE" cl on cl."CODCLASSE" = cp."CODCLASSE")";

const char* const kJuncaoVeiculo =
    R"( left outer join "CADCLI" fornecedor on fornecedor."CODCLI" = cp."CODFORN" left outer join "CADCLI" )"
    R"(comprador on comprador."CODCLI" = cp."CODCLI" left outer join "CADCIDADE" cc on cc."CODCIDADE" = )"
    R"(cp."CODCIDADE" and cp."CODCIDADE" <> 0)";

} // namespace

const QStringList& EstadosProduto() {
    static const QStringList estados = [] {
        QStringList r{QStringLiteral("SP")};
        r << estadosComColunas();
        return r;
    }();
    return estados;
}

ConfigProduto ConfigProduto::DaEmpresa(const TDataSet& empresa) {
    ConfigProduto c;
    if (!empresa.Active() || empresa.IsEmpty())
        return c;
    const auto logico = [&](const char* coluna) {
        const TField* f = empresa.FindField(QString::fromLatin1(coluna));
        return f && !f->IsNull() && f->AsBoolean();
    };
    if (const TField* f = empresa.FindField(QStringLiteral("LAYOUT_PRECO_PRODUTO")); f && !f->IsNull()) {
        const int layout = f->AsInteger();
        c.LayoutPreco = layout == 1   ? TLayoutPrecoProduto::lppPorUF
                        : layout == 2 ? TLayoutPrecoProduto::lppCustoCaixa
                                      : TLayoutPrecoProduto::lppPadrao;
    }
    c.PrecoVistaDescontoPrazo = logico("PRECO_VISTA_DESCONTO_PRAZO");
    c.BuscaPorReferencia = logico("BUSCA_POR_REFERENCIA");
    c.BuscaPorRefFornecedor = logico("BUSCA_POR_REF_FORNECEDOR");
    c.OcultarCustosUsuario = logico("OCULTAR_CUSTOS_USUARIO");
    c.ListaSimplificada = logico("LISTA_PRODUTO_SIMPLIFICADA");
    c.EstoquePorLocalidade = logico("ESTOQUE_POR_LOCALIDADE");
    c.BloquearEstoqueUsuario = logico("BLOQUEAR_ESTOQUE_USUARIO");
    c.EtiquetaTermicaPadrao = logico("ETIQUETA_TERMICA_PADRAO");
    if (const TField* f = empresa.FindField(QStringLiteral("CPF")))
        c.Cnpj = f->AsString();
    return c;
}

ProdutoDados::ProdutoDados(const SessaoBanco& sessao, const QString& edicao, const ConfigProduto& config)
    : Config(config), FController(TController::New()), m_edicao(edicao) {
    FController->Connection(sessao.Banco, sessao.Servidor, sessao.Usuario, sessao.Senha, sessao.Porta);
    const auto entidade = [this] {
        return FController->Entidades()->QuerySQL(FController->TipoConexao(), FController->Conexao());
    };
    for (iModelEntidadePtr* e :
         {&FQProduto, &FQuery, &FQCompra, &FQGrupo, &FQClasse, &FQSubClasse, &FQFamilia, &FQCFOP, &FQParamNF,
          &FQNCM, &FQTipoRefeicao, &FQCidade, &FQEstoqueLocalidade})
        *e = entidade();
    const auto fonte = [](const iModelEntidadePtr& e) {
        return std::make_unique<TDataSource>(e->GetQuery());
    };
    DSProduto = fonte(FQProduto);
    DSProduto->AutoEdit = false; // editing starts through the buttons
    DSCompra = fonte(FQCompra);
    DSGrupo = fonte(FQGrupo);
    DSClasse = fonte(FQClasse);
    DSSubClasse = fonte(FQSubClasse);
    DSFamilia = fonte(FQFamilia);
    DSCFOP = fonte(FQCFOP);
    DSTipoRefeicao = fonte(FQTipoRefeicao);
    DSCidade = fonte(FQCidade);
    produtoDAO = std::make_unique<TModeloDAOProduto>(ConsultasProduto::sobre(Conexao(), *FQuery->GetQuery()));
    Precos = std::make_unique<PrecosProduto>(*this);

    TDBQuery& p = Produto();
    p.UpdateTable = QStringLiteral("CADPROD");
    p.KeyFields = QStringLiteral("CODPROD");
    for (const char* nome :
         {"vCustoUn", "vCustoCxImp", "vMinimoVenda", "CustoIPI", "vSemST", "vDiferencaST", "vUnidade"})
        p.AddCalculatedField(QString::fromLatin1(nome), TFieldType::ftFloat).DisplayFormat =
            QStringLiteral("R$ #,##0.00");
    p.OnCalcFields = [this](TDataSet& d) {
        if (!m_copiando)
            Precos->CalcularCampos(d);
    };
    // Every move of the record commits what the session keeps open, and the end of the loaded rows brings
    // the next page.
    p.AfterScroll = [this](TDataSet& d) {
        if (FCarregando || pdEditando(d))
            return;
        if (Conexao().InTransaction())
            Conexao().Commit();
        if (d.RecNo() == d.RecordCount())
            CarregarProximaPagina();
    };

    // Who the login is, from the server: list editing and the hidden costs follow it.
    TDBQuery q(&Conexao());
    q.SQL.SetText(QStringLiteral("select r.rolsuper, pg_has_role(current_user, 'admin', 'MEMBER') "
                                 "from pg_roles r where r.rolname = current_user"));
    q.Open();
    m_superusuario = !q.IsEmpty() && q.Fields(0).AsBoolean();
    m_admin = !q.IsEmpty() && q.Fields(1).AsBoolean();
    q.Close();
    m_usuario = sessao.Usuario;
    // The tables the register only reads: a login without the right to read one gets its list empty and
    // its columns null, rather than a register that does not open.
    q.SQL.SetText(QStringLiteral("select t, has_table_privilege(CAST(t AS regclass), 'SELECT') from unnest("
                                 "CAST(:tabelas AS text[])) t"));
    q.ParamByName(QStringLiteral("tabelas"))
        .SetAsString(QStringLiteral(R"({"\"CADCFOP\"","\"NCM\"","\"PARAM_NF\"","\"CADCIDADE\"",)"
                                    R"("\"CADCLI\"","\"CADTIPOREF\"","\"ESTOQUE_LOCALIDADE\"",)"
                                    R"("\"COMPRAS\"","\"ITEMCOMPRA\"","\"CADFORN\""})"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        if (q.Fields(1).AsBoolean())
            m_legiveis << q.Fields(0).AsString();
    q.Close();
    Conexao().Commit();
}

ProdutoDados::~ProdutoDados() {
    Produto().AfterScroll = nullptr;
    Produto().OnCalcFields = nullptr;
    if (Conexao().Connected() && Conexao().InTransaction())
        Conexao().Rollback();
}

TDBConnection& ProdutoDados::Conexao() const {
    return pdConexaoDe(FController->Conexao());
}

TDBQuery& ProdutoDados::Produto() const {
    return *FQProduto->GetQuery();
}

TDBQuery& ProdutoDados::Compras() const {
    return *FQCompra->GetQuery();
}

TDBQuery& ProdutoDados::ParamNF() const {
    return *FQParamNF->GetQuery();
}

TDBQuery& ProdutoDados::Grupos() const {
    return *FQGrupo->GetQuery();
}

void ProdutoDados::AbrirConsulta(iModelEntidade& entidade, TDataSource* fonte, const QString& tabela,
                                 const QString& colSelect, const QString& condicao, const QString& orderBy,
                                 const TParamValues& valores) {
    Filtros.Clear();
    Filtros.Add(QStringLiteral("colSelect"), colSelect.isEmpty() ? QStringLiteral("*") : colSelect)
        .Add(QStringLiteral("condicao"), condicao)
        .Add(QStringLiteral("groupBy"), QString())
        .Add(QStringLiteral("orderBy"), orderBy);
    for (const auto& [nome, valor] : valores.Items())
        Filtros.Param(nome, valor);
    try {
        entidade.DataSet(fonte);
        entidade.Open(tabela, Filtros);
    } catch (...) {
        if (Conexao().Connected() && Conexao().InTransaction())
            Conexao().Rollback();
        throw;
    }
}

bool ProdutoDados::Legivel(const QString& tabela) const {
    return m_legiveis.contains(tabela);
}

void ProdutoDados::AbrirListas() {
    const QString descricao = QStringLiteral(R"("DESCRICAO")");
    AbrirConsulta(*FQGrupo, DSGrupo.get(), QStringLiteral(R"("CADGRUPO")"), {}, {}, descricao);
    AbrirConsulta(*FQClasse, DSClasse.get(), QStringLiteral(R"("CADCLASSE")"), {}, {}, descricao);
    AbrirConsulta(*FQSubClasse, DSSubClasse.get(), QStringLiteral(R"("CADSUBCLASSE")"), {}, {}, descricao);
    AbrirConsulta(*FQFamilia, DSFamilia.get(), QStringLiteral(R"("CADFAMILIA")"), {}, {}, descricao);
    if (Legivel(QStringLiteral(R"("CADCFOP")")))
        AbrirConsulta(*FQCFOP, DSCFOP.get(), QStringLiteral(R"("CADCFOP")"), {}, {},
                      QStringLiteral(R"("NUMCFOP")"));
    if (Legivel(QStringLiteral(R"("PARAM_NF")")))
        AbrirConsulta(*FQParamNF, nullptr, QStringLiteral(R"("PARAM_NF")"), {});
    if (Legivel(QStringLiteral(R"("NCM")")))
        AbrirConsulta(*FQNCM, nullptr, QStringLiteral(R"("NCM")"), QStringLiteral(R"("NCM_CODIGO")"));
    RecarregarTiposRefeicao();
    if (Legivel(QStringLiteral(R"("CADCIDADE")")))
        AbrirConsulta(*FQCidade, DSCidade.get(), QStringLiteral(R"("CADCIDADE")"), {}, {}, descricao);
    if (Config.EstoquePorLocalidade && Legivel(QStringLiteral(R"("ESTOQUE_LOCALIDADE")")))
        AbrirConsulta(*FQEstoqueLocalidade, nullptr, QStringLiteral(R"("ESTOQUE_LOCALIDADE")"), {}, {},
                      QStringLiteral(R"("DESCRICAO_LOCALIDADE")"));
    CodigosNCM.clear();
    TDBQuery& ncm = *FQNCM->GetQuery();
    if (ncm.Active())
        for (ncm.First(); !ncm.Eof(); ncm.Next())
            CodigosNCM << ncm.Fields(0).AsString();
    ncm.Close(); // the codes are all it was read for
}

void ProdutoDados::RecarregarTiposRefeicao() {
    if (!Legivel(QStringLiteral(R"("CADTIPOREF")")))
        return;
    AbrirConsulta(*FQTipoRefeicao, DSTipoRefeicao.get(), QStringLiteral(R"("CADTIPOREF")"), {}, {},
                  QStringLiteral(R"("DESCRICAO_TIPOREF")"));
}

// --- search list ----------------------------------------------------------------------------------------

QString ProdutoDados::TabelaProduto() const {
    QString t = QString::fromUtf8(kJuncaoProduto);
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
    if (Dunmar())
        s += Legivel(QStringLiteral(R"("CADCLI")")) && Legivel(QStringLiteral(R"("CADCIDADE")"))
                 ? QStringLiteral(
                       R"(, fornecedor."NOME" "NOME_FORNECEDOR", comprador."NOME" "NOME_COMPRADOR", )"
                       R"(cc."UF" "DescUF")")
                 : QStringLiteral(R"(, null::text "NOME_FORNECEDOR", null::text "NOME_COMPRADOR", )"
                                  R"(null::text "DescUF")");
    return s;
}

CondicaoProduto ProdutoDados::Condicao() const {
    CondicaoProduto c;
    QString& w = c.Texto;
    w = QStringLiteral(R"(cp."CODPROD" >= 0)");
    const FiltroProduto& f = Filtro;
    const auto padrao = [&](const QString& texto) {
        return f.Incidencia ? u'%' + texto + u'%' : texto + u'%';
    };
    if (!f.SomenteCodigo) {
        QStringList colunas{pdS("DESCRICAO"), pdS("COD_BARRA"), pdS("COMPLEMENTO"), pdS("REF_CODFORN")};
        if (Dunmar())
            colunas << pdS("PLACA") << pdS("RENAVAM");
        QStringList ou;
        for (const QString& col : colunas)
            ou << QStringLiteral(R"(Upper(cp."%1") Like Upper(:padrao))").arg(col);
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
    const auto codigo = [&](int valor, const char* coluna, const char* marca) {
        if (valor <= 0)
            return;
        w += QStringLiteral(R"( and cp."%1" = :%2)").arg(pdS(coluna), pdS(marca));
        c.Valores.Add(pdS(marca), valor);
    };
    codigo(f.Grupo, "CODGRUPO", "grupo");
    codigo(f.Familia, "CODFAMILIA", "familia");
    codigo(f.Classe, "CODCLASSE", "classe");
    codigo(f.SubClasse, "CODSUBCLASSE", "subclasse");
    const auto igual = [&](const QString& texto, const char* coluna, const char* marca) {
        if (texto.isEmpty())
            return;
        w += QStringLiteral(R"( and cp."%1" = :%2)").arg(pdS(coluna), pdS(marca));
        c.Valores.Add(pdS(marca), texto);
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

void ProdutoDados::PesquisarProdutos() {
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
    AbrirConsulta(*FQuery, nullptr, tabela, SelectProduto(), c.Texto,
                  Ordem() + QStringLiteral(" LIMIT :limite OFFSET :deslocamento"), valores);

    TDBQuery& p = Produto();
    if (FRegistroAtual == 0) {
        TParamValues vazio;
        vazio.Add(QStringLiteral("cnpj_ncm"), Config.Cnpj);
        AbrirConsulta(*FQProduto, DSProduto.get(), tabela, SelectProduto(), QStringLiteral("1=0"), {}, vazio);
    }

    // The page's rows join the record as stored rows.
    TDBQuery& q = *FQuery->GetQuery();
    const int anterior = p.IsEmpty() ? 0 : p.RecNo();
    std::vector<std::pair<int, TField*>> campos;
    for (int i = 0; i < q.FieldCount(); ++i)
        if (TField* f = p.FindField(q.Fields(i).FieldName()); f && f->FieldKind() == TFieldKind::fkData)
            campos.emplace_back(i, f);
    p.DisableControls();
    try {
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
        for (const auto& [nome, valor] : c.Valores.Items())
            conta.ParamByName(nome).SetValue(valor);
        conta.Open();
        FRegistroTotal = conta.Fields(0).AsInteger();
        conta.Close();
        Precos->FormatarColunas();
    }
    if (Conexao().InTransaction())
        Conexao().Commit();
}

bool ProdutoDados::CarregarProximaPagina() {
    TDBQuery& p = Produto();
    if (FCarregando || pdEditando(p) || !p.Active() || p.RecNo() != p.RecordCount())
        return false;
    if (kTamanhoPagina * FRegistroAtual + kTamanhoPagina >= FRegistroTotal)
        return false;
    ++FRegistroAtual;
    PesquisarProdutos();
    return true;
}

void ProdutoDados::CarregarHistoricoEntradas() {
    for (const char* t : {R"("COMPRAS")", R"("ITEMCOMPRA")", R"("CADFORN")"})
        if (!Legivel(QString::fromLatin1(t)))
            return;
    TDBQuery& p = Produto();
    const int codigo = p.Active() && !p.IsEmpty() ? p.FieldByName(QStringLiteral("CODPROD")).AsInteger() : -1;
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

// --- record ---------------------------------------------------------------------------------------------

bool ProdutoDados::Editando() const {
    return Produto().Active() && pdEditando(Produto());
}

bool ProdutoDados::Inserindo() const {
    return Produto().Active() && Produto().State() == TDataSetState::dsInsert;
}

void ProdutoDados::Incluir() {
    TDBQuery& p = Produto();
    if (!p.Active())
        Pesquisar();
    p.Append();
    const auto F = [&](const char* nome) -> TField& { return p.FieldByName(QString::fromLatin1(nome)); };
    F("ESTOQUE").SetAsFloat(0);
    F("UNIDADE").SetAsString(QStringLiteral("UN"));
    F("CONTROLA_ESTOQUE").SetAsBoolean(true);
    for (const char* nome :
         {"PROD_INATIVO", "MONOFASICO", "RETEM_ISS", "EXIBIR_NOSKEL_APP", "PROMOCAO_DO_DIA"})
        F(nome).SetAsBoolean(false);
    if (Dunmar()) {
        F("DATA_CAD").SetAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
        for (const char* nome : {"AR_CONDIC", "DIRECAO", "VIDRO", "TRAVA", "AIRBAG", "ALARME", "CD", "RODA"})
            F(nome).SetAsBoolean(false);
    }
}

void ProdutoDados::Alterar() {
    TDBQuery& p = Produto();
    if (!p.Active() || p.IsEmpty() || pdEditando(p))
        return;
    p.Edit();
}

QStringList ProdutoDados::ValidarCampos() const {
    const TDBQuery& p = Produto();
    const auto vazio = [&](const char* nome) {
        const TField& f = p.FieldByName(QString::fromLatin1(nome));
        return f.IsNull() || f.AsString().trimmed().isEmpty();
    };
    QStringList erros;
    if (!Dunmar()) {
        if (vazio("DESCRICAO"))
            erros << pdS("Informe a Descrição do Produto!");
        return erros;
    }
    if (vazio("DESCRICAO"))
        erros << pdS("Informe a Descrição!");
    // A vehicle of a group of code 0 or less may be kept with its description only.
    const TField& grupo = p.FieldByName(QStringLiteral("CODGRUPO"));
    if (!grupo.IsNull() && grupo.AsInteger() <= 0)
        return erros;
    const std::pair<const char*, const char*> obrigatorios[] = {{"PLACA", "Informe a Placa!"},
                                                                {"CHASSI", "Informe o Chassi!"},
                                                                {"CODFAMILIA", "Informe a Marca!"},
                                                                {"CODCLASSE", "Informe o Modelo!"},
                                                                {"COMBUSTIVEL", "Informe o Combustível!"},
                                                                {"COR", "Informe a Cor!"}};
    for (const auto& [coluna, texto] : obrigatorios)
        if (vazio(coluna))
            erros << pdS(texto);
    return erros;
}

QString ProdutoDados::VerificarReferencia() const {
    const TDBQuery& p = Produto();
    const QString referencia = p.FieldByName(QStringLiteral("REFERENCIA")).AsString().trimmed();
    if (referencia.isEmpty())
        return pdS("Informe a Referência!");
    const TField& codigo = p.FieldByName(QStringLiteral("CODPROD"));
    TDBQuery q(&Conexao());
    q.SQL.SetText(QStringLiteral(
        R"(select count(*) from "CADPROD" where "REFERENCIA" = :referencia and "CODPROD" <> :codigo)"));
    q.ParamByName(QStringLiteral("referencia")).SetAsString(referencia);
    q.ParamByName(QStringLiteral("codigo")).SetAsInteger(codigo.IsNull() ? -1 : codigo.AsInteger());
    q.Open();
    const int n = q.Fields(0).AsInteger();
    q.Close();
    return n > 0 ? pdS("Produto já cadastrado!") : QString();
}

QString ProdutoDados::historicoLinha(bool inserindo) const {
    const double estoque = Produto().FieldByName(QStringLiteral("ESTOQUE")).AsFloat();
    const TFormatSettings& fs = TFormatSettings::Brazil();
    return FormatDateTime(QStringLiteral("c"), QDateTime::currentDateTime(), fs) + u' ' + m_usuario +
           (inserindo ? pdS(" INCLUSÃO -") : pdS(" ALTERAÇÃO -")) + pdS(" PRODUTO - ESTOQUE: ") +
           FormatFloat(QStringLiteral("0.00"), estoque, fs) + pdS("\r\n");
}

void ProdutoDados::Salvar() {
    TDBQuery& p = Produto();
    if (!Editando())
        return;
    p.UpdateRecord();
    QStringList erros = ValidarCampos();
    if (Config.BuscaPorReferencia && erros.isEmpty())
        if (const QString r = VerificarReferencia(); !r.isEmpty())
            erros << r;
    if (!erros.isEmpty())
        throw ERegistroProduto(erros.join(u'\n'), true);

    const bool inserindo = p.State() == TDataSetState::dsInsert;
    TField& historico = p.FieldByName(QStringLiteral("HIST_ESTOQUE"));
    const QVariant historicoAntes = historico.Value();
    try {
        p.FieldByName(QStringLiteral("OPERADOR")).SetAsString(m_usuario);
        p.FieldByName(QStringLiteral("DATA_OPERADOR")).SetAsDateTime(QDateTime::currentDateTime());
        if (p.FieldByName(QStringLiteral("CONTROLA_ESTOQUE")).AsBoolean())
            historico.SetAsString(historico.AsString() + historicoLinha(inserindo));
        p.Post();
        Conexao().Commit();
    } catch (const ERUVeException& e) {
        if (Conexao().InTransaction())
            Conexao().Rollback();
        if (pdEditando(p))
            historico.SetValue(historicoAntes); // a second attempt writes one line, not two
        throw ERegistroProduto(pdS("Erro ao salvar: ") + e.Message(), false);
    }
}

void ProdutoDados::Cancelar() {
    if (Editando())
        Produto().Cancel();
}

void ProdutoDados::Excluir() {
    TDBQuery& p = Produto();
    if (!p.Active() || p.IsEmpty() || pdEditando(p))
        return;
    try {
        p.Delete();
        Conexao().Commit();
    } catch (const ERUVeException& e) {
        if (Conexao().InTransaction())
            Conexao().Rollback();
        throw ERegistroProduto(pdS("Erro ao excluir: ") + e.Message(), false);
    }
}

void ProdutoDados::Descartar() {
    if (Editando())
        Produto().Cancel();
    if (Conexao().InTransaction())
        Conexao().Rollback();
}

void ProdutoDados::SairCodigoBarra(const QString& texto) {
    if (Editando() && texto.trimmed().isEmpty())
        Produto().FieldByName(QStringLiteral("COD_BARRA")).Clear();
}

QList<int> ProdutoDados::AcumularCodigo(const QList<int>& linhas) const {
    QList<int> codigos;
    const TDBQuery& p = Produto();
    if (!p.Active())
        return codigos;
    if (linhas.isEmpty()) {
        for (int row = 0; row < p.RecordCount(); ++row)
            codigos << p.ValueAt(row, QStringLiteral("CODPROD")).toInt();
    } else {
        for (int row : linhas)
            if (row >= 0 && row < p.RecordCount())
                codigos << p.ValueAt(row, QStringLiteral("CODPROD")).toInt();
    }
    return codigos;
}

} // namespace talvex::registers

#pragma once

#include "data/controller.h"
#include "platform/base/eruve_exception.h"
#include "registers/consulta_produto_dados.h"
#include "registers/etiquetas_produto.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class TDataSet;
class TDataSource;
class TDBConnection;
class TDBQuery;
class TModeloDAOProduto;

namespace talvex::registers {
class PrecosProduto;
}

enum class TLayoutPrecoProduto { lppPadrao, lppPorUF, lppCustoCaixa };

namespace talvex::registers {

// The company switches the product register follows, read from the logged-in company's row.
struct ConfigProduto {
    TLayoutPrecoProduto LayoutPreco = TLayoutPrecoProduto::lppPadrao;
    bool PrecoVistaDescontoPrazo = false;
    bool BuscaPorReferencia = false;
    bool BuscaPorRefFornecedor = false;
    bool OcultarCustosUsuario = false;
    bool ListaSimplificada = false;
    bool EstoquePorLocalidade = false;
    bool BloquearEstoqueUsuario = false;
    bool EtiquetaTermicaPadrao = false;
    bool TabelaPrecosL1 = false; // "&Relatório" prints the price table by state
    QString Cnpj;                // the company's, which picks its own NCM rows
    ConfigEtiqueta Etiquetas;    // the company's label settings
    // From the company's row (defaults for a closed or empty one, or a column it lacks).
    static ConfigProduto DaEmpresa(const TDataSet& empresa);
};

// "Selecione a Ordenação:".
enum class OrdenacaoProduto { Descricao, CodigoBarra, Codigo, ValorMaior, ValorMenor };
// "Importar Net".
enum class FiltroImportar { Sim, Nao, Todos };

// Every filter of the search list; the texts are bound as values, never joined into the statement.
struct FiltroProduto {
    QString Pesquisar;
    OrdenacaoProduto Ordenacao = OrdenacaoProduto::Descricao;
    FiltroInativos Inativos = FiltroInativos::Nao;
    FiltroImportar ImportarNet = FiltroImportar::Todos;
    bool Incidencia = true;
    bool SomenteCodigo = false;
    bool SomenteEstoque = false;
    bool SomenteEstoqueContabil = false;
    bool SomenteEstoqueMinimo = false;
    bool ControlarEstoque = false;
    bool Monofasicos = false;
    bool SomenteKG = false;
    int Grupo = 0, Familia = 0, Classe = 0, SubClasse = 0; // 0: any
    QString Referencia, Complemento, NCM, CFOP;
};

// The where condition and its values of a search.
struct CondicaoProduto {
    QString Texto;
    TParamValues Valores;
};

// The product register's data: its own work session under the operator's login, the record and the lists
// of every page, the search with its paging, saving and deleting. The screen binds its widgets to these.
class ProdutoDados {
public:
    ProdutoDados(const SessaoBanco& sessao, const QString& edicao, const ConfigProduto& config);
    ~ProdutoDados();

    static constexpr int kTamanhoPagina = 100;

    ConfigProduto Config;
    const QString& Edicao() const { return m_edicao; }
    bool Dunmar() const { return m_edicao == QLatin1String("Dunmar"); }
    const QString& Usuario() const { return m_usuario; }
    // Read from the server for the session's login.
    bool Superusuario() const { return m_superusuario; }
    bool GrupoAdmin() const { return m_admin; }
    // An operator of the group "user" (not an administrator).
    bool GrupoUser() const { return !m_admin && !m_superusuario; }
    // Costs hidden and the record closed to this operator.
    bool OcultarCustos() const { return Config.OcultarCustosUsuario && GrupoUser(); }
    // Whether a key pressed in the list may start editing there.
    bool PodeEditarNaLista() const { return m_admin || m_superusuario; }

    iControllerPtr FController;
    iModelEntidadePtr FQProduto, FQuery, FQCompra, FQGrupo, FQClasse, FQSubClasse, FQFamilia, FQCFOP,
        FQParamNF, FQNCM, FQTipoRefeicao, FQCidade, FQEstoqueLocalidade;
    std::unique_ptr<TDataSource> DSProduto, DSCompra, DSGrupo, DSClasse, DSSubClasse, DSFamilia, DSCFOP,
        DSTipoRefeicao, DSCidade;
    std::unique_ptr<TModeloDAOProduto> produtoDAO;
    std::unique_ptr<PrecosProduto> Precos;
    TFiltros Filtros;
    TDBConnection& Conexao() const;
    TDBQuery& Produto() const;
    TDBQuery& Compras() const;
    TDBQuery& ParamNF() const;
    TDBQuery& Grupos() const;
    // Every NCM code, in the order read.
    QStringList CodigosNCM;

    // Opens a list: the clause dictionary is rebuilt; a failure rolls the session back and reaches the
    // caller, the list as it was.
    void AbrirConsulta(iModelEntidade& entidade, TDataSource* fonte, const QString& tabela,
                       const QString& colSelect, const QString& condicao = QString(),
                       const QString& orderBy = QString(), const TParamValues& valores = {});
    void AbrirListas();
    void RecarregarTiposRefeicao();

    // The search list.
    FiltroProduto Filtro;
    int FRegistroAtual = 0;
    int FRegistroTotal = 0;
    bool FCarregando = false;
    QString TabelaProduto() const;
    QString SelectProduto() const;
    // Whether the login may read a table the register only reads ("\"CADCFOP\"").
    bool Legivel(const QString& tabela) const;
    CondicaoProduto Condicao() const;
    QString Ordem() const;
    // From page 0: replaces the loaded rows and counts the matches.
    void Pesquisar();
    // Loads the page FRegistroAtual (page 0 replaces the rows).
    void PesquisarProdutos();
    // At the last loaded row, with more to load: appends the next page; false when there was nothing.
    bool CarregarProximaPagina();
    // The list scrolled to its end: the next page, the cursor staying on its row; false when there was none.
    bool CarregarMais();
    void CarregarHistoricoEntradas();

    // The record.
    bool Editando() const;
    bool Inserindo() const;
    void Incluir();
    void Alterar();
    // The failed checks of the required fields, one text each.
    QStringList ValidarCampos() const;
    // Under BUSCA_POR_REFERENCIA: "Informe a Referência!", "Produto já cadastrado!" or empty.
    QString VerificarReferencia() const;
    // Checks, stamps the operator, writes the stock history line, posts and commits; raises
    // ERegistroProduto with the texts to show, the row still in insert or edit.
    void Salvar();
    void Cancelar();
    // Deletes the current row and commits; nothing on an empty list.
    void Excluir();
    // Leaving a pending row: cancelled and the session rolled back.
    void Descartar();
    // "Código de Barra:" left empty stores nothing.
    void SairCodigoBarra(const QString& texto);

    // The codes of the given rows of the list (all loaded rows when none is given), in list order.
    QList<int> AcumularCodigo(const QList<int>& linhas) const;

private:
    QString historicoLinha(bool inserindo) const;

    QString m_edicao, m_usuario;
    QStringList m_legiveis;
    bool m_superusuario = false, m_admin = false;
    bool m_copiando = false;
};

// The refusal of a product's NCM, empty when it is one: up to 8 digits and nothing else (the column, the
// sale's items and the fiscal documents hold 8). The message says what to type when only dots were extra.
QString RecusaNCM(const QString& ncm);

// A save the register refuses: the texts to show, one per line.
class ERegistroProduto : public ERUVeException {
public:
    // aviso: checks of the fields, shown as a warning titled "Atenção"; otherwise a failure to show as it is.
    ERegistroProduto(const QString& mensagem, bool aviso) : ERUVeException(mensagem), Aviso(aviso) {}
    bool Aviso;
};

// The 27 states, "SP" first.
const QStringList& EstadosProduto();

} // namespace talvex::registers

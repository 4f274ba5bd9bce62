#pragma once

#include "data/controller.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TDataSource;
class TDBQuery;

namespace talvex::registers {

class ProdutoDados;

// The small tables of the product register's outer pages.
enum class SubCadastro {
    Grupo,
    Classe,
    SubClasse,
    Familia,
    TipoRefeicao,
    Precificacao,
    Bonificacao,
    Fase,
    Maquina
};

struct DefinicaoSubCadastro {
    QString Pagina;    // the page's caption
    QString Tabela;    // quoted as the statement names it
    QString Atualizar; // the update table
    QString Chave;     // key column
    bool ChaveMaisUm;  // a new key is the largest plus one, read at save (no sequence behind it)
    QString Pesquisa;  // column of "Pesquisar" (empty: none)
    QString Ordem;
    QString Descricao; // the description column, upper-cased on save where the page asks it
    bool Maiusculas;
};

// The record's own lists of a product.
enum class ListaProduto { Precificacao, Fases, Maquinas, Vinculados };

// The sub-registers of the product register, on its session: every list commits when its data changes.
class SubCadastrosProduto {
public:
    explicit SubCadastrosProduto(ProdutoDados& dados);
    ~SubCadastrosProduto();

    static const DefinicaoSubCadastro& Definicao(SubCadastro s);
    TDBQuery& Lista(SubCadastro s) const;
    TDataSource* Fonte(SubCadastro s) const;
    TDBQuery& Lista(ListaProduto l) const;
    TDataSource* Fonte(ListaProduto l) const;

    // The search text, upper-cased, matches anywhere in the column.
    void Pesquisar(SubCadastro s, const QString& texto = QString());
    void Adicionar(SubCadastro s);
    // Only with rows.
    void Editar(SubCadastro s);
    // Posts and commits; a failure rolls back and raises "Erro ao salvar: ...".
    void Salvar(SubCadastro s);
    void Cancelar(SubCadastro s);
    // After the operator's confirmation; groups are first reported to the ordering app.
    void Excluir(SubCadastro s);

    // Deletions the ordering app is told of first (resource "grupo", "produto_precificacao", and "produto"
    // from the register); its client reports its own failures and returns false when the app did not take
    // the deletion, which then stops, so the local row never loses its remote twin silently. Not set:
    // nothing is told.
    static inline std::function<bool(const QString& recurso, TDataSet& linha)> AvisarExclusaoApp;

    // The record's pages, for the product on screen.
    void Abrir(ListaProduto l);
    // A pricing row: appended; TFrmProdPrec fills its option (EscolherPrecificacao).
    void AdicionarPrecificacao();
    void EscolherPrecificacao(int idPrecificacao, const QString& tipo);
    // Only for a product shown in the ordering app with a group; otherwise the row is cancelled and
    // ERegistroProduto (a warning) carries the box's text.
    void SalvarPrecificacao();
    void ExcluirPrecificacao();
    static QString TextoPrecificacaoRecusada();

    // A phase or machine line of the product.
    void AdicionarLinha(ListaProduto l);
    void EditarLinha(ListaProduto l);
    // The chosen phase (CODFASE) or machine (CODMAQUINA) while the line is edited: its texts go into it.
    void Escolher(ListaProduto l, int codigo);
    // Empty texts are taken from the chosen phase or machine; posted and committed.
    void SalvarLinha(ListaProduto l);
    void CancelarLinha(ListaProduto l);
    void ExcluirLinha(ListaProduto l);

private:
    struct Aberta;
    Aberta& aberta(SubCadastro s) const;
    Aberta& aberta(ListaProduto l) const;
    int produtoAtual() const;
    bool avisarApp(const QString& recurso, TDataSet& linha);
    void postar(TDBQuery& q);
    void excluir(TDBQuery& q);
    void copiarDaOrigem(ListaProduto l, int codigo, bool somenteVazios);

    ProdutoDados& m_dados;
    std::vector<std::unique_ptr<Aberta>> m_sub, m_listas;
};

} // namespace talvex::registers

#pragma once

#include "data/controller.h"
#include "platform/base/currency.h"

#include <QString>
#include <memory>

class TDataSet;
class TDataSource;
class TDBQuery;

namespace talvex::registers {

class ProdutoDados;

// The composition of the product on screen and the sub-composition of one of its lines, on the register's
// session. Each list is in list mode or, between Alterar and Salvar/Cancelar, in edit mode; a new line lives
// between Adicionar and Salvar (posted) or Cancelar (dropped).
class ComposicaoDados {
public:
    explicit ComposicaoDados(ProdutoDados& dados);
    ~ComposicaoDados();

    iModelEntidadePtr FQProdutoComp, FQProdutoSubComp, FQProdutoComboBoxComp;
    std::unique_ptr<TDataSource> DSProdutoComposicao, DSProdutoSubComposicao, DSComboBoxComp;
    TDBQuery& Composicao() const;
    TDBQuery& SubComposicao() const;
    // The chooser of "Composição:": the product's lines with their component's description.
    TDBQuery& Linhas() const;

    // The sum of the list's quantities as four-decimal amounts.
    static Currency TotalQtde(const TDataSet& lista);

    // "Composição".
    bool EditandoComposicao = false;
    void AbrirComposicao();
    void AdicionarComposicao();
    void AlterarComposicao();
    // Saves the edited line (quantity and value typed in the edit fields) or posts the new line. A text
    // that is not a number, or a new line without its component, raises ERegistroProduto and writes nothing.
    void SalvarComposicao(const QString& quantidade, const QString& valorVenda);
    void CancelarComposicao();
    void ExcluirComposicao();

    // "Sub Composição".
    bool EditandoSubComposicao = false;
    int LinhaEscolhida = 0; // CODPROD_COMP of the chosen line
    void AbrirLinhas();
    void EscolherLinha(int codComposicao);
    void AdicionarSubComposicao();
    void AlterarSubComposicao();
    void SalvarSubComposicao(const QString& quantidade);
    void CancelarSubComposicao();
    void ExcluirSubComposicao();

private:
    int produtoAtual() const;
    void postarNova(TDBQuery& lista, const char* campoProduto);
    void excluir(TDBQuery& lista);
    ProdutoDados& m_dados;
};

} // namespace talvex::registers

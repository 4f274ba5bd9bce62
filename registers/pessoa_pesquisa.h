#pragma once

#include "data/model_conexao_interfaces.h"

#include <QDate>
#include <QString>

namespace talvex::registers {

enum class ContratoPessoa { EmAberto, Substituidos, Encerrados, SemContrato, Todos, ComContrato };
enum class TipoDataPessoa {
    Nenhum = -1,
    Aniversariante,
    Revisao,
    TrocaOleoFiltro,
    UltimaAlteracao,
    Cadastro,
    ConsultaSCPC
};
enum class OrdemPessoa { NomeFantasia, RazaoSocial, Endereco, Cidade, ConsultaSCPC };
enum class EscolhaPessoa { Sim, Nao, Todos };

// The state of the search controls of the people screens.
struct FiltroPessoa {
    QString Texto;
    bool Incidencia = true;
    OrdemPessoa Ordenacao = OrdemPessoa::NomeFantasia;
    bool SomenteComEmail = false;
    bool PlacaModelo = false; // "Nome do animal" in the pet-shop layout
    bool SomenteCodigo = false;
    bool SomenteCidade = false;
    bool CodigoInterno = false;
    bool IgnorarAcentos = false;
    int TipoPessoa = -1; // 0 Cliente, 1 Fornecedor, 2 Colaborador, 3 Outro
    ContratoPessoa Contratos = ContratoPessoa::Todos;
    QString DataInicial, DataFinal; // as typed, day/month/year
    TipoDataPessoa TipoData = TipoDataPessoa::Nenhum;
    int CodVendedor = -1;
    EscolhaPessoa Inativos = EscolhaPessoa::Nao;
    EscolhaPessoa Expositor = EscolhaPessoa::Todos;
    // The "E-mail" page: whether it is the page shown, and its two choices (0 with, 1 without, 2 all;
    // 0 active, 1 inactive, 2 all).
    bool PaginaEmailAtiva = false;
    int EmailLista = 2;
    int AtividadeLista = 2;
};

// The statement of one search, its clauses apart so the count and the pages share them. Every value the
// operator typed is among the bound values.
struct ConsultaPessoaSQL {
    QString Colunas, Join, Condicao, OrderBy;
    QString GroupBy; // empty when no join can bring a person twice
    TParamValues Params;
    bool ModoVeiculo = false;
    // The rows of page n (counted from 0) of tamanho rows.
    QString SQLPagina(int pagina, int tamanho, TParamValues& params) const;
    // The number of rows the pages hold together.
    QString SQLTotal() const;
};

// The stored CPF/CNPJ without its punctuation, as every comparison takes it.
QString CPFSemPontuacao();

// A typed date of a masked box: null while it is not typed in full; a full text that is no date raises.
QDate DataDigitada(const QString& texto, const QString& nomeCaixa);

// The search of the people register, or of its pet-shop layout; colunasCliente are the customer columns it
// selects (ColunasCliente).
ConsultaPessoaSQL MontarConsultaPessoa(const FiltroPessoa& f, bool petShop, const QString& colunasCliente);

// The vehicle service search: classificacao 0..5 (revision, oil, filter, next belt, model, plate),
// ordenacao -1 (none), 0 customer, 1 model, 2 plate.
struct FiltroVeiculo {
    int Classificacao = 0;
    int Ordenacao = -1;
    QString DataInicial, DataFinal, Texto;
};
ConsultaPessoaSQL MontarConsultaVeiculos(const FiltroVeiculo& f, const QString& colunasCliente);

} // namespace talvex::registers

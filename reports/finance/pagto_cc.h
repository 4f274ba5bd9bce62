#pragma once

#include "platform/base/currency.h"
#include "reports/impresso.h"

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

class TDBConnection;
class TDBQuery;

namespace talvex::reports {

class LinhasImpressas;

// What the payments filter form hands over; a code of 0 and an empty company mean no filter.
struct FiltroPagtoCC {
    enum class Modo { APagar, Pago, Todos };
    QDate Inicial, Final;
    int Depto = 0, CentroCusto = 0, Fornecedor = 0, PlanoConta = 0;
    QString NomePlano; // the chosen chart-of-accounts item as shown
    QString Empresa;
    Modo Situacao = Modo::Pago;
    bool Detalhado = false;
    bool AgruparPlano = false;
};

// The five amounts of every level. A missing partial payment, discount or surcharge counts as zero, so no
// instalment leaves a total.
struct SomasPagto {
    Currency Total, Pago, APagar, Juros, Descontos;
};

// Payable instalments of a period by department, cost centre and supplier (or chart-of-accounts item, or
// one line per instalment), with the five amounts at every level. Lists come in name order, so the same
// data prints the same way every time. Every value reaches the statements as a bound parameter.
class PagamentosCC {
public:
    struct Linha {
        QString Nome; // supplier or chart-of-accounts item
        int Codigo = 0;
        // The detailed mode's instalment.
        QString Descricao, NF, TipoPagto;
        QDate Vcto, DataPagto;
        SomasPagto Somas;
    };
    struct Centro {
        int Codigo = 0;
        QString Descricao;
        std::vector<Linha> Linhas;
        SomasPagto Somas;
    };
    struct Departamento {
        int Codigo = 0;
        QString Descricao;
        std::vector<Centro> Centros;
        SomasPagto Somas;
    };

    explicit PagamentosCC(TDBConnection& conexao);
    ~PagamentosCC();

    void Abrir(const FiltroPagtoCC& filtro);

    FiltroPagtoCC Filtro;
    std::vector<Departamento> Departamentos;
    // Every instalment of the filter, those without department or cost centre among them.
    SomasPagto Geral;

private:
    struct Chaves {
        int Depto, CentroCusto;
    };
    TDBQuery& consulta(const QString& juncoes, const QString& colunas, const QString& resto, Chaves chaves);
    SomasPagto somas(const QString& juncoes, Chaves chaves);

    TDBConnection& m_conexao;
    std::unique_ptr<TDBQuery> m_q;
};

// "Relatório de Movimento de Caixa por Depto / C. Custo / P. Conta": the payments by department (A4).
class TfrmRelPagtoCC : public Impresso {
public:
    TfrmRelPagtoCC(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);
    ~TfrmRelPagtoCC() override;

    talvex::report::Report& Montar(const FiltroPagtoCC& filtro);
    talvex::report::Report& RelPagtoCC() { return *m_relatorio; }
    const PagamentosCC& Dados() const { return *m_dados; }

private:
    void montarTitulo(talvex::report::Report& r, const FiltroPagtoCC& filtro);
    void adicionarLinhas(talvex::report::Report& r, const FiltroPagtoCC& filtro);
    void montarBandas(talvex::report::Report& r);

    std::unique_ptr<PagamentosCC> m_dados;
    std::unique_ptr<LinhasImpressas> m_linhas;
    talvex::report::Report* m_relatorio = nullptr;
};

} // namespace talvex::reports

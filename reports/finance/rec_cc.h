#pragma once

#include "platform/base/currency.h"
#include "reports/impresso.h"

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

class TDBConnection;

namespace talvex::reports {

class LinhasImpressas;

// What the receipts filter form hands over; department 0 means every one.
struct FiltroRecCC {
    enum class Modo { AReceber, Recebido, Todos };
    QDate Inicial, Final;
    int Depto = 0;
    Modo Situacao = Modo::Recebido;
};

// The mode conditions of the receivable instalments (alias v, :ini and :fim the period's bounds): a partly
// paid instalment counts both as received and as still to receive.
QString ModoRecebimento(FiltroRecCC::Modo modo);
// The amount of a set of instalments in the mode, the sum of VALOR, VALORPAGOATUAL or VALOR - VALORPAGO,
// over the rows that pass `filtro` when one is given; zero without rows.
QString ValorRecebimento(FiltroRecCC::Modo modo, const QString& filtro = QString());

// Receivable instalments of a period by department and, inside each, by customer (in name order), with one
// amount per customer and a total per department.
class RecebimentosCC {
public:
    struct Cliente {
        int Codigo = 0;
        QString Nome;
        Currency Valor;
    };
    struct Departamento {
        int Codigo = 0;
        QString Descricao;
        std::vector<Cliente> Clientes;
        Currency Total;
        bool SemDepartamento = false; // the instalments whose department is missing
    };

    explicit RecebimentosCC(TDBConnection& conexao) : m_conexao(conexao) {}
    void Abrir(const FiltroRecCC& filtro);

    FiltroRecCC Filtro;
    std::vector<Departamento> Departamentos;
    Currency Geral;

private:
    TDBConnection& m_conexao;
};

// "Relatório de Recebimentos": the departments with their customers; each page foot carries the grand total
// of the departments finished on it or before (A4).
class TfrmRelRecCC : public Impresso {
public:
    TfrmRelRecCC(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);
    ~TfrmRelRecCC() override;

    talvex::report::Report& Montar(const FiltroRecCC& filtro);
    talvex::report::Report& RelRecCC() { return *m_relatorio; }
    const RecebimentosCC& Dados() const { return *m_dados; }

    // The running grand total of the preparation.
    Currency TotalGeral;

private:
    std::unique_ptr<RecebimentosCC> m_dados;
    std::unique_ptr<LinhasImpressas> m_linhas;
    talvex::report::Report* m_relatorio = nullptr;
};

} // namespace talvex::reports

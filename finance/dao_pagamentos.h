#pragma once

#include "platform/base/currency.h"

#include <QString>

class TCustomIniFile;
class TDBConnection;
class TDBQuery;

namespace talvex::finance {
struct ConsultasRecebimentos;

// What the payables' data access runs on: the work connection and the shared queries it fills, with the
// settings file and the receivables' query of the receivables operations it forwards.
struct ConsultasPagamentos {
    TCustomIniFile* Ini = nullptr;
    TDBConnection* ZConnectionDB = nullptr;
    TDBQuery* ZQPagamentos = nullptr;
    TDBQuery* ZQRecebimentos = nullptr;
    TDBQuery* ZQuery = nullptr;
};
} // namespace talvex::finance

// The payables' data access, the twin of the receivables one. Holds no state; results stay in the shared
// queries it is given (ZQPagamentos, ZQuery, ZQRecebimentos). Never commits.
class TModeloDAOPagamentos {
public:
    explicit TModeloDAOPagamentos(const talvex::finance::ConsultasPagamentos& consultas);

    void ConsultarPorID(const QString& aID, const QString& aIDEntrada);
    // Reverses the movements of the payable by its own origin, then deletes it; nothing when it is not there.
    void Deletar(int aID);
    void DeletarPorIDEntrada(int aIDEntrada);
    // The receivables' SMS stamp, kept here for the screens that hold only this object.
    void SQLAtualizarEnvioSMS(int aID);
    // Removes the bank, cash and issued-cheque movements of a purchase instalment (all with 0 or less).
    void Estorno(int aCodCompra, int aParcela);
    // Received money per means of payment, over the receivables paid between the dates given.
    void SomarRecebido(const QString& aDataInicial, const QString& aDataFinal);
    // The sum of a sale's receivable instalments.
    Currency Somar(int aCodVenda);
    void ConsultarPorIDForn(const QString& aIDEntrada, const QString& aIDForn);
    void GetContasDoDia();

private:
    TDBConnection& conexao() const;
    talvex::finance::ConsultasRecebimentos recebimentos() const;
    talvex::finance::ConsultasPagamentos m_q;
};

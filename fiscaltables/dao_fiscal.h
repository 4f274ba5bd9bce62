#pragma once

#include <QString>

class iModelEntidade;
class TDataSource;
class TFiltros;

// The invoice parameters row in ZQParamNF, and one state's poverty-fund rate in ZQuery (column fcp).
class TModeloDAOParamNF {
public:
    void Consultar();
    // aUF must be one of the 27 states; anything else raises before a statement is built.
    void ObterValoresPorUF(const QString& aUF);
};

// The access keys a sale references, in ZQRefChaveNFe.
class TModeloDAORefChaveNFe {
public:
    void ConsultarPorID(int aIDSaida);
};

// Listings of the tax-reform classifications and situations into the caller's frame query.
class TModeloDAOCClassTrib {
public:
    TModeloDAOCClassTrib();
    ~TModeloDAOCClassTrib();

    QString FPesquisa;
    QString FIdCstIbsCbs;
    QString FIdClassTrib;

    void ConsultarCClassTrib(iModelEntidade& AQuery, TDataSource* ADataSource);
    void ConsultarCstIbsCbs(iModelEntidade& AQuery, TDataSource* ADataSource);
};

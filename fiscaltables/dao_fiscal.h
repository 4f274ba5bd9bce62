#pragma once

#include <QString>

class iModelEntidade;
class TDataSource;
class TDBQuery;
class TFiltros;

// The invoice parameters row in paramNF (the data module's ZQParamNF), and one state's poverty-fund rate in
// consulta (ZQuery, column fcp); each runs on its query's connection.
class TModeloDAOParamNF {
public:
    TModeloDAOParamNF(TDBQuery& paramNF, TDBQuery& consulta) : m_paramNF(paramNF), m_consulta(consulta) {}
    void Consultar();
    // aUF must be one of the 27 states; anything else raises before a statement is built.
    void ObterValoresPorUF(const QString& aUF);

private:
    TDBQuery& m_paramNF;
    TDBQuery& m_consulta;
};

// The access keys a sale references, in the query given (the data module's ZQRefChaveNFe), on its
// connection.
class TModeloDAORefChaveNFe {
public:
    explicit TModeloDAORefChaveNFe(TDBQuery& refChave) : m_refChave(refChave) {}
    void ConsultarPorID(int aIDSaida);

private:
    TDBQuery& m_refChave;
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

#pragma once

#include <QString>

class iModelEntidade;
class TDataSet;
class TDataSource;
class TDBQuery;

// The NCM register: the row of a code in ZQNCM, the register's listing and one state's rates of an item.
class TModeloDAONCM {
public:
    // ncm: the query the code and state look-ups fill (the data module's ZQNCM), on its connection.
    explicit TModeloDAONCM(TDBQuery& ncm) : m_ncm(ncm) {}
    QString FPesquisa;

    // The row of the code (none when the register lacks it): what an item's IPI, PIS and COFINS read.
    const TDataSet& Consultar(const QString& aNCM);
    void Consultar(iModelEntidade& AQuery, TDataSource* ADataSource);
    // ZQNCM gets icms, icmsRed, iva, descIVA, calcIVA of the state, the federal rates and situations and
    // CBENEF of the exact NCM, state and ICMS situation. aUF must be one of the 27 states.
    void ObterValoresPorUF(const QString& aNCM, const QString& aUF, const QString& ACstIcms,
                           const QString& AEmpresa);

private:
    TDBQuery& m_ncm;
};

// The benefit codes of one NCM.
class TModeloDAOCBenef {
public:
    QString FCodNcm;
    void ConsultarCBenef(iModelEntidade& AQuery, TDataSource* ADataSource);
};

// The CFOP of an id or of its digits, in the query given (the data module's ZQCFOP), on its connection.
class TModeloDAOCFOP {
public:
    explicit TModeloDAOCFOP(TDBQuery& cfop) : m_cfop(cfop) {}
    // The CFOP's row (none when the register lacks it).
    const TDataSet& Consultar(int aID, const QString& aCFOP);

private:
    TDBQuery& m_cfop;
};

// The NBS register's listing.
class TModeloDAONBS {
public:
    QString FPesquisa;
    QString FIdNbs;
    void ConsultarNBS(iModelEntidade& AQuery, TDataSource* ADataSource);
};

#pragma once

#include <QString>

class iModelEntidade;
class TDataSource;

// The NCM register: the row of a code in ZQNCM, the register's listing and one state's rates of an item.
class TModeloDAONCM {
public:
    QString FPesquisa;

    void Consultar(const QString& aNCM);
    void Consultar(iModelEntidade& AQuery, TDataSource* ADataSource);
    // ZQNCM gets icms, icmsRed, iva, descIVA, calcIVA of the state, the federal rates and situations and
    // CBENEF of the exact NCM, state and ICMS situation. aUF must be one of the 27 states.
    void ObterValoresPorUF(const QString& aNCM, const QString& aUF, const QString& ACstIcms,
                           const QString& AEmpresa);
};

// The benefit codes of one NCM.
class TModeloDAOCBenef {
public:
    QString FCodNcm;
    void ConsultarCBenef(iModelEntidade& AQuery, TDataSource* ADataSource);
};

// The CFOP of an id or of its digits, in ZQCFOP.
class TModeloDAOCFOP {
public:
    void Consultar(int aID, const QString& aCFOP);
};

// The NBS register's listing.
class TModeloDAONBS {
public:
    QString FPesquisa;
    QString FIdNbs;
    void ConsultarNBS(iModelEntidade& AQuery, TDataSource* ADataSource);
};

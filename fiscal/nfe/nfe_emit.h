#pragma once

// Issuer of an NF-e with its address, and the tax office of a separately issued document.

#include "fiscal/nfe/conversao_nfe.h"
#include "platform/base/currency.h"

#include <QDate>
#include <QString>

class TenderEmit {
public:
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    QString UF;
    int CEP = 0;
    int cPais = 0;
    QString xPais;
    QString fone;
    void Assign(const TenderEmit& Source) { *this = Source; }
};

class TEmit {
public:
    QString CNPJCPF;
    QString xNome;
    QString xFant;
    TenderEmit EnderEmit;
    QString IE;
    QString IEST;
    QString IM;
    QString CNAE;
    RUVeNFeConversao::TDFeCRT CRT = RUVeNFeConversao::TDFeCRT::crtRegimeNormal;
    void Assign(const TEmit& Source) { *this = Source; }
};

class TAvulsa {
public:
    QString CNPJ;
    QString xOrgao;
    QString matr;
    QString xAgente;
    QString fone;
    QString UF;
    QString nDAR;
    QDate dEmi;
    Currency vDAR;
    QString repEmi;
    QDate dPag;
    void Assign(const TAvulsa& Source) { *this = Source; }
};

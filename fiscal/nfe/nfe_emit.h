#pragma once

// Issuer of an NF-e with its address, and the tax office of a separately issued document.

#include "fiscal/dfe/modelo_grupos.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "platform/base/currency.h"

#include <QDate>
#include <QString>

class TenderEmit : public talvex::dfe::modelo::Endereco {
public:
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

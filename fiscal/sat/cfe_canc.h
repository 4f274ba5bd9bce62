#pragma once

// The cancellation CF-e: the request the application sends to the device (the input form) and the signed
// cancellation it answers. Its parts share names with the sale's but hold less, so they live apart.

#include "components/ruve_object_list.h"
#include "fiscal/dfe/xml_writer.h"
#include "fiscal/sat/cfe_model.h"
#include "fiscal/sat/escritor_sat.h"

#include <QStringList>

class TSignature;

namespace talvex::sat {

namespace canc {

class TInfCFe {
public:
    double versao = 0;
    QString ID;     // the cancellation's key, without prefix
    QString chCanc; // the cancelled sale's key as the component builds it, with its "CFe" prefix
    QDate dEmi() const { return FEmissao.data(); }
    QTime hEmi() const { return FEmissao.hora(); }
    template <class T> void SetdEmi(const T& v) { FEmissao.setData(v); }
    template <class T> void SethEmi(const T& v) { FEmissao.setHora(v); }
    // The cancelled sale's moment stays.
    void Clear() {
        versao = 0;
        ID.clear();
        chCanc.clear();
    }

private:
    DataEHora FEmissao;
};

class Tide {
public:
    int cUF = 0, cNF = 0, modelo = 0, nserieSAT = 0, nCFe = 0;
    int cDV = 0;
    QString CNPJ, signAC, assinaturaQRCODE;
    int numeroCaixa = 0;
    QDate dEmi() const { return FEmissao.data(); }
    QTime hEmi() const { return FEmissao.hora(); }
    template <class T> void SetdEmi(const T& v) { FEmissao.setData(v); }
    template <class T> void SethEmi(const T& v) { FEmissao.setHora(v); }
    void Clear() { *this = Tide(); }
    void ClearSessao() {
        cNF = 0;
        nCFe = 0;
        FEmissao.clear();
        cDV = 0;
        assinaturaQRCODE.clear();
    }

private:
    DataEHora FEmissao;
};

class TenderEmit {
public:
    QString xLgr, nro, xCpl, xBairro, xMun;
    int CEP = 0;
};

class TEmit {
public:
    QString CNPJ, xNome, xFant;
    TenderEmit EnderEmit;
    QString IE, IM;
    void Clear() { *this = TEmit(); }
};

class TDest {
public:
    QString CNPJCPF;
    void Clear() { *this = TDest(); }
};

class TTotal {
public:
    Currency vCFe;
    void Clear() { *this = TTotal(); }
};

class TobsFiscoCollectionItem {
public:
    QString xCampo;
    QString xTexto;
};

class TobsFiscoCollection : public TRUVeObjectList<TobsFiscoCollectionItem> {
public:
    using TRUVeObjectList::Add;
    TobsFiscoCollectionItem* Add() { return New(); }
};

class TInfAdic {
public:
    TobsFiscoCollection obsFisco;
};

} // namespace canc

class TCFeCanc {
public:
    TCFeCanc();
    ~TCFeCanc();
    TCFeCanc(const TCFeCanc&) = delete;
    TCFeCanc& operator=(const TCFeCanc&) = delete;

    QString NomeArquivo;
    canc::TInfCFe infCFe;
    canc::Tide ide;
    canc::TEmit Emit;
    canc::TDest Dest;
    canc::TTotal Total;
    canc::TInfAdic InfAdic;
    TSignature& signature() { return *Fsignature; }
    const TSignature& signature() const { return *Fsignature; }

    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false;
    int TamanhoIdentacao = 3;

    void Clear();
    void ClearSessao();
    void Assign(const TCFeCanc& Source);

    QByteArray GerarXML(bool ApenasTagsAplicacao);
    const QStringList& AlertasXML() const { return FAlertasXML; }
    const QByteArray& XMLOriginal() const { return FXMLOriginal; }
    QByteArray AsXMLString();
    // Reads the text and keeps it as XMLOriginal; a text that cannot be read leaves both as they were.
    void SetXMLString(const QByteArray& AValue);
    bool LoadFromFile(const QString& AFileName);
    bool SaveToFile(const QString& AFileName);

private:
    std::unique_ptr<TSignature> Fsignature;
    QByteArray FXMLOriginal;
    QStringList FAlertasXML;
};

class TLoteCFeCancCollection : public TRUVeObjectList<TCFeCanc> {
public:
    using TRUVeObjectList::Add;
    TCFeCanc* Add() { return New(); }
};

class TCFeCancW {
public:
    explicit TCFeCancW(TCFeCanc& ACFeCanc);
    ~TCFeCancW();
    ::TGerador& Gerador() { return FGerador; }
    TCFeCanc& CFeCanc() { return FCFeCanc; }
    TGeradorOpcoes& Opcoes() { return FOpcoes; }
    // True when no alert came up; the text (with its declaration) is Gerador().ArquivoFormatoXML.
    bool GerarXml(bool ApenasTagsAplicacao);
    QString ObterNomeArquivo() const;

private:
    TCFeCanc& FCFeCanc;
    ::TGerador FGerador;
    TGeradorOpcoes FOpcoes;
};

class TCFeCancR : public TRUVeXmlReader {
public:
    explicit TCFeCancR(TCFeCanc& ACFeCanc);
    ~TCFeCancR() override;
    TCFeCanc& CFeCanc() { return FCFeCanc; }
    // Reads Arquivo; a text that cannot be read raises ERUVeSATErro naming the element and its text.
    bool LerXml() override;

private:
    bool lerDocumento();
    TCFeCanc& FCFeCanc;
};

} // namespace talvex::sat

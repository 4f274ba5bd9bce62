#pragma once

// Answers of the MDF-e queries: the situation of one manifest (its protocol, the infrastructure service's
// protocol and its processed events) and the list of the issuer's manifests not yet closed. Elements are
// found by namespace and local name, whatever prefix the answer used; a failure is a false result, never an
// exception.

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/dfe_items.h"
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/mdfe/ret_evento_mdfe.h"

#include <QDateTime>
#include <QString>
#include <memory>

class TProcDFe;

namespace RUVeMDFe {

class TProcInfraSA {
public:
    QString nProtDTe;
    QDateTime dhProt;
};

class TRetEventoMDFeCollectionItem {
public:
    RUVeEventoMDFe::TRetEventoMDFe RetEventoMDFe;
};
class TRetEventoMDFeCollection : public talvex::dfe::ListaDeItens<TRetEventoMDFeCollectionItem> {};

class TRetConsSitMDFe : public talvex::dfe::CabecalhoResposta {
public:
    explicit TRetConsSitMDFe(const QString& AVersao);
    ~TRetConsSitMDFe();
    TRetConsSitMDFe(const TRetConsSitMDFe&) = delete;
    TRetConsSitMDFe& operator=(const TRetConsSitMDFe&) = delete;

    QString chMDFe;
    TProcDFe& protMDFe() const { return *FprotMDFe; }
    // Null until the first read; a new list at every read.
    TRetEventoMDFeCollection* procEventoMDFe() const { return FprocEventoMDFe.get(); }
    QString XMLprotMDFe;
    TProcInfraSA procInfraSA;
    QString XmlRetorno;

    // True when the answer was read; false for an empty text or when a step failed (what was read before
    // stays, and Erro says why).
    bool LerXml();
    const QString& Erro() const { return FErro; }

private:
    std::unique_ptr<TProcDFe> FprotMDFe;
    std::unique_ptr<TRetEventoMDFeCollection> FprocEventoMDFe;
    QString FErro;
};

class TRetInfMDFeCollectionItem {
public:
    QString chMDFe;
    QString nProt;
};
class TRetInfMDFeCollection : public talvex::dfe::ListaDeItens<TRetInfMDFeCollectionItem> {};

class TRetConsMDFeNaoEnc : public talvex::dfe::CabecalhoResposta {
public:
    // Null until the first read; a new list at every read.
    TRetInfMDFeCollection* InfMDFe() const { return FInfMDFe.get(); }
    QString XmlRetorno;

    bool LerXml();
    const QString& Erro() const { return FErro; }

private:
    std::unique_ptr<TRetInfMDFeCollection> FInfMDFe;
    QString FErro;
};

} // namespace RUVeMDFe

#pragma once

// The CT-e messages that carry no document: the situation query of one access key with its answer (the
// authorisation protocol, the older cancellation group and the processed events listed), and the voiding of a
// range of unused numbers, request and answer, read back from a saved file for printing.

#include "fiscal/cte/ret_evento_cte.h"
#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/dfe_items.h"
#include "fiscal/dfe/dfe_messages.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

class TProcDFe;
class TSignature;

namespace RUVeCTe {

class TConsSitCTe {
public:
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    QString chCTe;
    QString Versao;

    // The request on one line, its values escaped.
    QString GerarXML() const;
    // The digits of the key and "-ped-sit.xml".
    QString ObterNomeArquivo() const;
};

class TRetCancCTe : public talvex::dfe::CabecalhoResposta {
public:
    QString chCTe;
    QDateTime dhRecbto;
    QString nProt;
};

class TRetEventoCTeCollectionItem {
public:
    RUVeEventoCTe::TRetEventoCTe RetEventoCTe;
};
class TRetEventoCTeCollection : public talvex::dfe::ListaDeItens<TRetEventoCTeCollectionItem> {};

class TRetConsSitCTe : public talvex::dfe::CabecalhoResposta {
public:
    explicit TRetConsSitCTe(const QString& AVersao);
    ~TRetConsSitCTe();
    TRetConsSitCTe(const TRetConsSitCTe&) = delete;
    TRetConsSitCTe& operator=(const TRetConsSitCTe&) = delete;

    QString XmlRetorno;
    QDateTime dhRecbto;
    QString chCTe;
    QString nRec;
    TProcDFe& protCTe() const { return *FprotCTe; }
    QString XMLprotCTe;
    TRetCancCTe retCancCTe;
    // Null until the first read; a new list at every read.
    TRetEventoCTeCollection* procEventoCTe() const { return FprocEventoCTe.get(); }

    // True when the answer was read; false for an empty text or when a step failed, an event listed that
    // cannot be read included (what was read before stays, and Erro says why).
    bool LerXml();
    const QString& Erro() const { return FErro; }

private:
    std::unique_ptr<TProcDFe> FprotCTe;
    std::unique_ptr<TRetEventoCTeCollection> FprocEventoCTe;
    QString FErro;
};

class TRetInutCTe : public talvex::dfe::RespostaInutilizacao {
public:
    int nCTIni = 0;
    int nCTFin = 0;

    // The answer alone, a processed voiding or a bare request; false when the text does not parse or holds
    // neither retInutCTe nor infInut. The range and protocol are read only for numbers voided (102).
    bool LerXml();
    void Assign(const TRetInutCTe& Source);
};

class TinutCTe final : public talvex::dfe::PedidoInutilizacaoDe<TRetInutCTe> {
public:
    TinutCTe();
    ~TinutCTe();

    int nCTIni = 0;
    int nCTFin = 0;
    TRetInutCTe& RetInutCTe() const { return *FRetInut; }

    // Computes ID, writes the request into XML() and its alerts into Alertas(); true when there were none.
    bool GerarXML();
    const QString& XML() const { return FXml; }
    const QStringList& Alertas() const { return FAlertas; }
    // The digits of ID and "-ped-inu.xml".
    QString ObterNomeArquivo() const;
    bool LerXMLFromString(const QString& AXML) override;

private:
    QString FXml;
    QStringList FAlertas;
};

} // namespace RUVeCTe

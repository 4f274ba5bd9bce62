#pragma once

// The question for one document by its access key: whether it is authorised, cancelled, denied or unknown,
// with its protocol, its cancellation and the events registered for it. A document of the list with that
// key is brought up to date: its protocol, its XML as a processed document and the files the settings ask
// for. The situation reader also reads synchronous authorisation answers.

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/webservice_servicos.h"
#include "fiscal/nfe/nfe_webservice.h"

#include <QDateTime>
#include <memory>
#include <vector>

class TNotasFiscais;
class TRUVeXmlNode;
class NotaFiscal;
class TProcNFe;
namespace RUVeEventoNFe {
class TRetEventoNFe;
}

class TConsSitNFe {
public:
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    QString chNFe;
    QString Versao;
    QString GerarXML() const;
    QString ObterNomeArquivo() const;
};

class TRetCancNFe : public talvex::dfe::CabecalhoResposta {
public:
    QString chNFE;
    QDateTime dhRecbto;
    QString nProt;
};

// One processed event of an answer, read by the event reader.
class TRetEventoNFeCollectionItem {
public:
    TRetEventoNFeCollectionItem();
    ~TRetEventoNFeCollectionItem();
    RUVeEventoNFe::TRetEventoNFe& RetEventoNFe() const { return *FRetEventoNFe; }

private:
    std::unique_ptr<RUVeEventoNFe::TRetEventoNFe> FRetEventoNFe;
};

class TRetEventoNFeCollection {
public:
    TRetEventoNFeCollectionItem* New();
    TRetEventoNFeCollectionItem* Add() { return New(); }
    TRetEventoNFeCollectionItem* Items(int i) const { return FItems.at(size_t(i)).get(); }
    int Count() const { return int(FItems.size()); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TRetEventoNFeCollectionItem>> FItems;
};

class TRetConsSitNFe : public talvex::dfe::CabecalhoResposta {
public:
    explicit TRetConsSitNFe(const QString& AVersao);
    QDateTime dhRecbto;
    QString chNfe;
    QString nRec;
    TProcDFe& protNFe() { return FprotNFe; }
    // The whole protNFe element, written again by the XML model (attributes in double quotes, text kept,
    // the namespaces it uses declared on it).
    QString XMLprotNFe;
    TRetCancNFe& retCancNFe() { return FretCancNFe; }
    TRetEventoNFeCollection& procEventoNFe() { return *FprocEventoNFe; }
    std::unique_ptr<TRetEventoNFeCollection>& procEventoNFeOwner() { return FprocEventoNFe; }
    QString XmlRetorno;

    // False for an empty text, one without a root element or one that does not parse; Erro says why.
    bool LerXml();
    const QString& Erro() const { return FErro; }

private:
    TProcDFe FprotNFe;
    TRetCancNFe FretCancNFe;
    std::unique_ptr<TRetEventoNFeCollection> FprocEventoNFe;
    QString FErro;
};

class TNFeConsulta : public talvex::dfe::ServicoDeConsulta<TNFeWebService, TConsSitNFe, &TConsSitNFe::chNFe> {
public:
    TNFeConsulta(TRUVeNFe* AOwner, TNotasFiscais& ANotasFiscais);
    ~TNFeConsulta() override;
    void Clear() override;

    const QString& NFeChave() const { return FChave; }
    // Keeps the digits; raises "Chave "…" inválida." when they are no valid access key.
    void SetNFeChave(const QString& AValue);

    const QString& RetNFeDFe() const { return FRetDFe; }
    TProcNFe& protNFe() const { return *FprotNFe; }
    TRetCancNFe& retCancNFe() { return FretCancNFe; }
    TRetEventoNFeCollection& procEventoNFe() const { return *FprocEventoNFe; }

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirParametrosIntegrador() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;

private:
    void atualizarDocumento(NotaFiscal& nota, TRetConsSitNFe& ret, bool cancelada);
    void salvarEventos(const QString& eventos, const QString& versaoEventos);

    TNotasFiscais& FNotasFiscais;
    std::unique_ptr<TProcNFe> FprotNFe;
    TRetCancNFe FretCancNFe;
    std::unique_ptr<TRetEventoNFeCollection> FprocEventoNFe;
};

namespace talvex::nfe {
// The element written alone: a copy in a document of its own, the namespaces it uses declared on it.
QString serializarElemento(const TRUVeXmlNode* ANo);
// Raises "DigestValue do documento … não confere." when the setting asks for the check, the protocol has a
// digest and the document's signature holds another one (compared exactly: Base64 is case-sensitive).
void conferirDigest(TRUVeNFe& ANFe, NotaFiscal& ANota, const QString& ADigVal);
// The document joined with its protocol element as nfeProc, stored as its XMLOriginal, and saved as the
// settings say (over an existing NomeArq, then under the standard name).
void processarDocumento(TRUVeNFe& ANFe, const TDFeWebService& AServico, NotaFiscal& ANota,
                        const QString& AXMLProt, const QString& AVersao);
// The document XML saved as Salvar and SalvarApenasNFeProcessadas say.
void salvarProcessado(TRUVeNFe& ANFe, NotaFiscal& ANota);
// An answer is taken only for what was asked: these raise (in Portuguese, saying that nothing was stored)
// when its environment or the key it answers for is another one. An empty key in the answer passes unless
// the answer must name one (a protocol).
void conferirAmbienteDaResposta(TRUVeTipoAmbiente APedido, TRUVeTipoAmbiente AResposta);
void conferirChaveDaResposta(const QString& APedida, const QString& AResposta, bool AObrigatoria = false);
} // namespace talvex::nfe

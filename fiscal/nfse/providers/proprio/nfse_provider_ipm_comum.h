#pragma once

// What IPM's own layouts (1.00, 1.01) and its ABRASF 2.04 cities share: the IBS/CBS totals group, the
// cleaning of the city's answers and the multipart clients' operations.

#include "fiscal/nfse/nfse_webservice.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class TRUVeXmlNode;

namespace talvex::nfse {

class TNFSe;
class TNFSeObterDANFSEResponse;
class TNFSeWClass;

namespace ipm {

// The IBS/CBS totals group of the note's issued values ("IBSCBS": pRedutor, valores, totCIBS), every value
// required, in the writer's decimal form.
std::unique_ptr<TRUVeXmlNode> GerarTotaisIBSCBS(TNFSeWClass& AEscritor, TNFSe& ANota);
// The named and numeric character references the city's answers carry, as their characters; "&lt;" and
// "&gt;" stay references, so that a text keeps its markup out of the document.
QString DecodificarReferencias(QString ATexto);
// Every "&" that starts no "&lt;", "&gt;" or numeric character reference escaped.
QString EscaparAmp(const QString& ATexto);
// An answer that is one JSON object (an opening brace and a quote, and a quoted member with a quoted
// value): its "retorno" object's "code" and "msg"; false when it is no such answer or has no "retorno".
bool LerRetornoJson(const QString& ATexto, bool& AJson, QString& ACodigo, QString& AMensagem);
// One message as the city's "retorno" holds it: "mensagem" with "codigo" and "Mensagem" (and an empty
// "Correcao" when asked), the texts escaped by the XML writer.
QString RetornoComMensagem(const QString& ACodigo, const QString& AMensagem, bool ACorrecao);
// "Authorization: Basic" of the issuer's user and password (Windows-1252), the value named to the masks.
QByteArray ValorBasic(TConfiguracoes* AConfiguracoes);
// The national API's DANFSE download of the note's key: its path in APath and the request's; false, with
// the response's error, when the key is missing.
bool PrepararDanfse(TNFSeObterDANFSEResponse& Response, QString& APath);

} // namespace ipm

// The operations both multipart clients send: the message as it is, the whole cleaned answer back; a PDF
// or the national API's JSON to the DANFSE download as it came. Any other operation is refused, naming it.
template <class Transporte> class TClienteIPM : public Transporte {
public:
    using Transporte::Transporte;

protected:
    QString TratarXmlRetornado(const QString& aXML) override;
    QString Operar(RUVeNFSeXConversao::TMetodo AMetodo, const char* ANome, const QString& ACabecalho,
                   const QString& AMSG) override {
        using M = RUVeNFSeXConversao::TMetodo;
        // The national API answers its refusals in the body of a 4xx: they go to the reading.
        if (AMetodo == M::tmObterDANFSE)
            this->FPLinhaRest = true;
        else if (AMetodo != M::tmGerar && AMetodo != M::tmConsultarLote && AMetodo != M::tmConsultarNFSe &&
                 AMetodo != M::tmCancelarNFSe)
            return Transporte::Operar(AMetodo, ANome, ACabecalho, AMSG);
        return enviar(AMSG);
    }
    QString enviar(const QString& AMSG) {
        this->FPMsgOrig = AMSG;
        return this->ProcessarMensagem(QString(), AMSG, {}, {});
    }
};

// A multipart client that sends the issuer's login in an HTTP Basic header (where the city takes one), the
// header's secret named to the log's masks.
template <class Transporte> class TClienteBasicIPM : public TClienteIPM<Transporte> {
public:
    using TClienteIPM<Transporte>::TClienteIPM;

protected:
    void IncluirCabecalhoHttp() override;
    QStringList SegredosDerivados() const override;
};

} // namespace talvex::nfse

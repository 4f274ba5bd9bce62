#pragma once

// Base of every web-service operation of one family: the status the family's component reports while a
// call runs (set when the call starts, back to idle when it ends), the layout of the call, and the
// version of its data from the family's service table. `Componente` is the family's component,
// `Ajustes` the settings it holds, `TStatus` and `TLayout` its status and layout enumerations, `Ocioso`
// its idle status. Each operation gives its identity (its class name for the messages, status, layout and,
// where no answer reading names them, its file names) once, at construction; every Clear puts it back.

#include "fiscal/dfe/webservice.h"

#include <QString>

namespace talvex::dfe {

template <class Componente, class Ajustes, class TStatus, class TLayout, TStatus Ocioso>
class WebServiceDaFamilia : public TDFeWebService {
public:
    struct Identidade {
        const char* nome;
        TStatus status;
        TLayout layout;
        // The request and answer file names ("ped-eve", "eve"), when the operation names them itself.
        const char* arqEnv = nullptr;
        const char* arqResp = nullptr;
    };

    void Clear() override {
        TDFeWebService::Clear();
        FPStatus = FIdentidade.status;
        FPLayout = FIdentidade.layout;
        if (FIdentidade.arqEnv) {
            ArqEnv = QLatin1String(FIdentidade.arqEnv);
            ArqResp = QLatin1String(FIdentidade.arqResp);
        }
        UsarCertificadoHTTP();
    }

    TStatus Status() const { return FPStatus; }
    static constexpr TStatus StatusOcioso = Ocioso;
    TLayout Layout() const { return FPLayout; }

protected:
    // The family's SOAP header and body elements are named after its prefix ("cte": cteCabecMsg,
    // cteDadosMsg).
    WebServiceDaFamilia(Componente* AOwner, const Identidade& AIdentidade, const char* APrefixo)
        : TDFeWebService(AOwner), FPLayout(AIdentidade.layout),
          FConfiguracoesDaFamilia(&AOwner->Configuracoes()), FIdentidade(AIdentidade) {
        HeaderElement = QLatin1String(APrefixo) + QStringLiteral("CabecMsg");
        BodyElement = QLatin1String(APrefixo) + QStringLiteral("DadosMsg");
        WebServiceDaFamilia::Clear();
    }

    void PrepararServico() override {
        TDFeWebService::PrepararServico();
        Dono()->SetStatus(FPStatus);
    }
    void FinalizarServico() override { Dono()->SetStatus(Ocioso); }
    QString GerarVersaoDadosSoap() override {
        if (VersaoServico.isEmpty())
            VersaoServico = Dono()->LerVersaoDeParams(FPLayout);
        return QStringLiteral("<versaoDados>") + VersaoServico + QStringLiteral("</versaoDados>");
    }

    QString ClassName() const override { return QLatin1String(FIdentidade.nome); }

    Componente* Dono() const { return static_cast<Componente*>(FPDFeOwner); }
    Ajustes& ConfiguracoesDaFamilia() const { return *FConfiguracoesDaFamilia; }

    TStatus FPStatus = Ocioso;
    TLayout FPLayout;

private:
    Ajustes* FConfiguracoesDaFamilia;
    const Identidade FIdentidade;
};

// A document's processed form: the family's builder wraps the signed document (put in the builder's field
// `ADocumento`) with the authority's protocol, and that becomes the document's XML.
template <class Proc, class Erro, class Documento>
void montarProcessado(QString Proc::*ADocumento, const TDFeWebService& AServico, Documento& ADoc,
                      const QString& AXML, const QString& AXMLProt, const QString& AVersao,
                      const QString& AFalha) {
    Proc proc;
    proc.*ADocumento = AXML;
    proc.XML_prot = AXMLProt;
    proc.Versao = AVersao;
    AServico.CopiarOpcoesParaGerador(proc.Gerador().Opcoes());
    if (!proc.GerarXML())
        throw Erro(AFalha + ADoc.NumID());
    ADoc.SetXMLOriginal(proc.Gerador().ArquivoFormatoXML);
}

} // namespace talvex::dfe

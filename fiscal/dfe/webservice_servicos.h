#pragma once

// The operations every family has that carry no document of their own, on the family's web-service base:
// the service status, the taxpayer register and the voiding of a range of numbers, with the outcome and
// log text each one keeps, emptied by each Clear. `Base` is the family's web-service base; the family gives
// its addresses, request and the reading of the answer.

#include "fiscal/dfe/dfe_component.h"
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/webservice_respostas.h"
#include "platform/xml/xml_util.h"

#include <exception>

namespace talvex::dfe {

template <class Base> class ServicoDeStatus : public Base, public RespostaStatusServico {
public:
    void Clear() override {
        Base::Clear();
        limparStatus(*this);
    }

protected:
    // The service's own part is empty from the start.
    template <class Owner>
    ServicoDeStatus(Owner* AOwner, const typename Base::Identidade& AIdentidade) : Base(AOwner, AIdentidade) {
        ServicoDeStatus::Clear();
    }
    QString GerarMsgLog() override { return msgLogStatus(); }
    QString GerarMsgErro(const std::exception&) override { return msgErroStatus(); }
};

template <class Base> class ServicoDeCadastro : public Base, public ConsultaCadastroDFe {
public:
    void Clear() override {
        Base::Clear();
        limparCadastro(*this);
    }

protected:
    template <class Owner>
    ServicoDeCadastro(Owner* AOwner, const typename Base::Identidade& AIdentidade)
        : Base(AOwner, AIdentidade) {
        ServicoDeCadastro::Clear();
    }
    QString GerarMsgLog() override { return msgLogCadastro(); }
    // The state asked for goes in the SOAP header.
    QString GerarUFSoap() override {
        return QStringLiteral("<cUF>") + QString::number(codigoDaUF(UF)) + QStringLiteral("</cUF>");
    }
    // The register's service in the WSDL names of its namespace: version 2 (its action the service), else
    // version 4, whose names the service table may have given already.
    void definirServicoDoCadastro(bool AVersao2) {
        const QString ns = QLatin1String(kNamespaceNFe) + QStringLiteral("/wsdl/");
        if (AVersao2) {
            this->Servico = ns + QStringLiteral("CadConsultaCadastro2");
            this->SoapAction = this->Servico;
            return;
        }
        if (this->Servico.isEmpty())
            this->Servico = ns + QStringLiteral("CadConsultaCadastro4");
        if (this->SoapAction.isEmpty())
            this->SoapAction = this->Servico + QStringLiteral("/consultaCadastro");
    }
    // The request for the party asked for in the state given, at the service's version; wrapped once more
    // in nfeDadosMsg when asked (Mato Grosso takes it so).
    QString pedidoDoCadastro(const QString& AUF, bool AEmbrulhar) const {
        TConsCad cons;
        cons.UF = AUF;
        cons.IE = FIE;
        cons.CNPJ = FCNPJ;
        cons.CPF = FCPF;
        cons.Versao = this->VersaoServico;
        const QString pedido = cons.GerarXML();
        return AEmbrulhar ? QStringLiteral("<nfeDadosMsg>") + pedido + QStringLiteral("</nfeDadosMsg>")
                          : pedido;
    }
};

// The query of one document by its key: the family's situation request (`Pedido`, its key field `Chave`)
// for the key in the environment asked, at the service's version; the state of the key goes in the SOAP
// header, the key names the saved files.
template <class Base, class Pedido, auto Chave>
class ServicoDeConsulta : public Base, public RespostaDaConsulta {
public:
    // The answer's events are saved as well.
    bool ExtrairEventos = false;

    void Clear() override {
        Base::Clear();
        limparConsulta(*this);
        FRetDFe.clear();
    }

protected:
    using Base::Base;
    QString GerarUFSoap() override {
        return QStringLiteral("<cUF>") + QString::number(FcUF) + QStringLiteral("</cUF>");
    }
    QString GerarPrefixoArquivo() override { return FChave.trimmed(); }
    void DefinirDadosMsg() override {
        Pedido cons;
        cons.tpAmb = FTpAmb;
        cons.*Chave = FChave;
        cons.Versao = this->VersaoServico;
        this->DadosMsg = cons.GerarXML();
    }
    // A key typed or pasted: its digits (`ADigitos`) are kept when they make a valid key (`AValida`), else
    // the family's error (`Erro`) says "Chave "…" inválida."; the same text again changes nothing.
    template <class Erro, class Digitos, class Valida>
    void definirChave(const QString& AValue, Digitos ADigitos, Valida AValida) {
        if (AValue == FChave)
            return;
        const QString digitos = ADigitos(AValue);
        if (!AValida(digitos))
            throw Erro(QStringLiteral("Chave \"") + AValue + QStringLiteral("\" inválida."));
        FChave = digitos;
    }

    // The key asked for, and the document with its events as the last answer rebuilt it.
    QString FChave, FRetDFe;
};

template <class Base> class ServicoDeInutilizacao : public Base, public InutilizacaoDFe {
public:
    // The range asked for.
    void DefinirFaixa(const QString& ACNPJ, int AAno, int AModelo, int ASerie, int ANumeroInicial,
                      int ANumeroFinal) {
        CNPJ = ACNPJ;
        Modelo = AModelo;
        Serie = ASerie;
        Ano = AAno;
        NumeroInicial = ANumeroInicial;
        NumeroFinal = ANumeroFinal;
    }
    // The processed voiding of the last granted request.
    const QString& XMLProcessado() const { return FXMLProcessado; }
    // Trimmed; an empty or short text goes to the log handler (and raises unless it is handled, then false).
    bool SetJustificativa(const QString& AValue) {
        return definirJustificativa(AValue, QLatin1String(FDocumento), FGuardarRecusada);
    }

    void Clear() override {
        Base::Clear();
        limparInutilizacao(*this);
        FXMLProcessado.clear();
    }

protected:
    // The family's document as the reason's messages name it ("da Nota Fiscal Eletronica"), and whether it
    // keeps the reason given even when it is refused.
    template <class Owner>
    ServicoDeInutilizacao(Owner* AOwner, const typename Base::Identidade& AIdentidade, const char* ADocumento,
                          bool AGuardarRecusada)
        : Base(AOwner, AIdentidade), FDocumento(ADocumento), FGuardarRecusada(AGuardarRecusada) {
        ServicoDeInutilizacao::Clear();
    }
    // Trimmed; an empty text or one under 15 characters goes to the log handler, naming the family's
    // document, and raises unless it is handled, then false.
    bool definirJustificativa(const QString& AValue, const QString& ADocumento, bool AGuardarRecusada) {
        const QString texto = AValue.trimmed();
        if (AGuardarRecusada)
            FJustificativa = texto;
        const QString inicio = QStringLiteral("Justificativa para Inutilização de numeração ") + ADocumento;
        if (texto.isEmpty())
            return this->FPDFeOwner->GerarException(QStringLiteral("Informar uma ") + inicio);
        if (texto.size() < 15)
            return this->FPDFeOwner->GerarException(QStringLiteral("A ") + inicio +
                                                    QStringLiteral(" deve ter no minimo 15 caracteres"));
        FJustificativa = texto;
        return true;
    }
    QString GerarPrefixoArquivo() override { return onlyDigits(FID).trimmed(); }
    QString GerarMsgLog() override { return msgLogInutilizacao(); }
    // The request's environment and state as given, and its year, issuer, model, series, reason and version
    // from what is asked; the family sets the fields of its range.
    template <class Pedido> void preencherPedido(Pedido& p, TRUVeTipoAmbiente ATpAmb, int AcUF) const {
        p.tpAmb = ATpAmb;
        p.cUF = AcUF;
        p.ano = Ano;
        p.CNPJ = CNPJ;
        p.modelo = Modelo;
        p.serie = Serie;
        p.xJust = FJustificativa;
        p.Versao = this->VersaoServico;
    }
    // The processed voiding: the request and the answer under the family's root (procInutCTe, ProcInutNFe)
    // at the service's version and in the family's namespace, after an XML declaration; kept as the
    // outcome, named "<the id's digits>-<ANome>.xml" in the folder given and saved there when asked.
    void guardarProcessado(const QString& ARaiz, const QString& APedido, const QString& AResposta,
                           const QString& APasta, const QString& ANome, bool ASalvar) {
        FXMLProcessado = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><") + ARaiz +
                         QStringLiteral(" versao=\"") + this->VersaoServico + QStringLiteral("\" xmlns=\"") +
                         this->Dono()->GetNameSpaceURI() + QStringLiteral("\">") + APedido + AResposta +
                         QStringLiteral("</") + ARaiz + QLatin1Char('>');
        const QString nome = onlyDigits(FID) + QLatin1Char('-') + ANome + QStringLiteral(".xml");
        FNomeArquivo = (APasta.endsWith(QLatin1Char('/')) ? APasta : APasta + QLatin1Char('/')) + nome;
        if (ASalvar)
            this->FPDFeOwner->Gravar(nome, FXMLProcessado.toUtf8(), APasta);
    }

private:
    QString FXMLProcessado;
    const char* FDocumento;
    bool FGuardarRecusada;
};

} // namespace talvex::dfe

#pragma once

// The free sending of any family: a message the caller built goes to an address and SOAP action the
// caller gives, with the envelope, certificate, verified https transport and logging of every other
// operation of that family; the answer's SOAP body comes back unread. `Base` is the family's web-service
// base.

#include "fiscal/dfe/resposta_soap.h"
#include "platform/xml/gerador.h"

#include <QUrl>

namespace talvex::dfe {

template <class Base> class EnvioLivre : public Base {
public:
    template <class Owner>
    EnvioLivre(Owner* AOwner, const typename Base::Identidade& AIdentidade) : Base(AOwner, AIdentidade) {
        EnvioLivre::Clear();
    }

    QString XMLEnvio;
    QString URLEnvio;
    // Also the namespace of the body element.
    QString SoapActionEnvio;
    // The versao attribute found in the message.
    const QString& Versao() const { return FVersao; }

    void Clear() override {
        Base::Clear();
        FVersao.clear();
    }

protected:
    void DefinirURL() override {
        this->URL = URLEnvio.trimmed();
        // The certificate goes only to a server that proves who it is.
        if (!this->URL.isEmpty() &&
            QUrl(this->URL).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
            const QString recusada = this->URL;
            this->URL.clear();
            this->GerarException(QStringLiteral("Endereço recusado, informe um endereço https: ") + recusada);
        }
    }
    void DefinirServicoEAction() override {
        this->SoapAction = SoapActionEnvio;
        this->Servico = SoapActionEnvio;
    }
    void DefinirDadosMsg() override {
        TLeitor leitor;
        leitor.Arquivo = XMLEnvio;
        leitor.Grupo = XMLEnvio;
        FVersao = leitor.rAtributo(QStringLiteral("versao")).toString();
        this->DadosMsg = XMLEnvio;
    }
    QString GerarVersaoDadosSoap() override {
        return QStringLiteral("<versaoDados>") + FVersao + QStringLiteral("</versaoDados>");
    }
    bool TratarResposta() override {
        this->RetWS = talvex::dfe::conteudoDoElemento(this->RetornoWS, {QStringLiteral("Body")});
        this->VerificarRetornoVazio();
        return true;
    }
    QString GerarMsgErro(const std::exception&) override {
        return QStringLiteral("WebService: ") + this->Servico +
               QStringLiteral("\r\n- Inativo ou Inoperante tente novamente.");
    }

private:
    QString FVersao;
};

} // namespace talvex::dfe

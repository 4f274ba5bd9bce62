#pragma once

// The operations every family has that carry no document of their own, on the family's web-service base:
// the service status, the taxpayer register and the voiding of a range of numbers, with the outcome and
// log text each one keeps. `Base` is the family's web-service base; the family gives its addresses,
// request and the reading of the answer.

#include "fiscal/dfe/dfe_component.h"
#include "fiscal/dfe/dfe_util.h"
#include "fiscal/dfe/webservice_respostas.h"

#include <exception>

namespace talvex::dfe {

template <class Base> class ServicoDeStatus : public Base, public RespostaStatusServico {
protected:
    using Base::Base;
    QString GerarMsgLog() override { return msgLogStatus(); }
    QString GerarMsgErro(const std::exception&) override { return msgErroStatus(); }
};

template <class Base> class ServicoDeCadastro : public Base, public ConsultaCadastroDFe {
protected:
    using Base::Base;
    QString GerarMsgLog() override { return msgLogCadastro(); }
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

protected:
    using Base::Base;
    // Trimmed; an empty text or one under 15 characters goes to the log handler, naming the family's
    // document ("da Nota Fiscal Eletronica"), and raises unless it is handled, then false. Some families
    // keep the text given even when it is refused.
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
};

} // namespace talvex::dfe

#pragma once

// The ABRASF 1.00 reader: an RPS as the writer makes it ("Rps"/"InfRps"), or an NFS-e a city returns
// ("CompNfse", a bare "Nfse", "tcCompNfse", an "IdentificacaoNfse" answer) with its cancellation and
// substitution, read into the note. Elements are found by local name in any namespace through the layout's
// field descriptions. The document is read into a scratch note first, so one that cannot be read leaves the
// caller's note as it was.

#include "fiscal/nfse/nfse_reader.h"

#include <QDateTime>

namespace talvex::nfse {

class TEndereco;

class TNFSeR_ABRASFv1 : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    using No = const TRUVeXmlNode*;

    bool LerXml() override;
    RUVeNFSeXConversao::TtpXML IdentificarNoNFSe(const TRUVeXmlNode* ANo) override {
        return IdentificarNoPadrao(ANo);
    }
    // The family's INI form (see LerIniAbrasf).
    bool LerIni() override;
    bool LerXmlNfse(No ANode);
    virtual bool LerXmlRps(No ANode);

    virtual QDateTime LerDataHoraCancelamento(No ANode);
    virtual QDateTime LerDataHora(No ANode);
    virtual QDateTime LerDataEmissao(No ANode);
    virtual QDateTime LerDataEmissaoRps(No ANode);
    virtual QDateTime LerCompetencia(No ANode);
    virtual void LerInfNfse(No ANode);
    virtual void LerServico(No ANode);
    virtual void LerValores(No ANode);
    virtual void LerTomador(No ANode);
    virtual void LerConstrucaoCivil(No ANode);
    // Where municipal readers take their groups; nothing here.
    virtual void LerEventos(No) {}
    virtual void LerCondicaoPagamento(No) {}
    virtual void LerDestinatario(No) {}

    void LerConfirmacao(No ANode);
    void LerPedido(No ANode);
    void LerInfConfirmacaoCancelamento(No ANode);
    void LerNfseCancelamento(No ANode);
    void LerNfseSubstituicao(No ANode);
    void LerIdentificacaoRps(No ANode);
    void LerRpsSubstituido(No ANode);
    void LerPrestador(No ANode);
    void LerPrestadorServico(No ANode);
    void LerIdentificacaoPrestador(No ANode);
    void LerEnderecoPrestador(No ANode, const QString& ATag);
    void LerIdentificacaoTomador(No ANode);
    void LerEnderecoTomador(No ANode);
    void LerIntermediarioServico(No ANode);
    void LerOrgaoGerador(No ANode);
    void LerItensServico(No ANode);

protected:
    // An address of the provider or the taker, with its city's name from the city table.
    void LerEndereco(No AGrupo, TEndereco& AEndereco);
    // The fields of InfNfse from the emission date of the RPS on, read from the element given.
    void LerDadosDeclarados(No ANode);
    // Whether a document with noted faults (unknown codes) is still read into the note before it is
    // refused.
    virtual bool MantemLidoComAvisos() const { return false; }
    // A code read through its table; an unknown one is noted, naming the element, and the value stays as
    // it was.
    template <class E, class F>
    void codigoAnotado(const QString& ATexto, const char* ATag, F AConversor, E& ADestino) {
        if (ATexto.isEmpty())
            return;
        try {
            ADestino = AConversor(ATexto);
        } catch (const std::exception&) {
            anotar(QString::fromLatin1(ATag), QStringLiteral("código \"%1\" desconhecido").arg(ATexto));
        }
    }

private:
    void lerDocumento();
    // The declared codes of an RPS or an NFS-e, by the elements of the group they are read from.
    void lerCodigosDeclarados(No inf, const talvex::dfe::Campo& natureza, const talvex::dfe::Campo& regime,
                              const talvex::dfe::Campo& optante, const talvex::dfe::Campo& incentivador);
    RUVeNFSeXConversao::TTipoRPS tipoRps(No g, const talvex::dfe::Campo& c);
};

} // namespace talvex::nfse

#pragma once

// The ABRASF 2.0x reader: an RPS as the writer makes it, or an issued NFS-e (CompNfse with the declaration,
// the cancellation and the substitution) read back into the note. Elements are found by local name in any
// namespace through the layout's field descriptions; values read once from the NFS-e are not replaced by
// the declaration's, and the derived values (retained ISS, federal retentions, net and total) are computed
// at the end of the service.

#include "fiscal/nfse/nfse_reader.h"

#include <QDateTime>

namespace talvex::nfse {

class TNFSeR_ABRASFv2 : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    using No = const TRUVeXmlNode*;

    bool LerXml() override;
    RUVeNFSeXConversao::TtpXML IdentificarNoNFSe(const TRUVeXmlNode* ANo) override {
        return IdentificarNoPadrao(ANo);
    }
    // The family's INI form (see LerIniAbrasf).
    bool LerIni() override;
    // A returned NFS-e: its Nfse (or the node itself), then its cancellation and substitution.
    virtual bool LerXmlNfse(No ANode);
    bool LerXmlRps(No ANode);

    virtual QDateTime LerDataHoraCancelamento(No ANode);
    virtual QDateTime LerDataHora(No ANode);
    virtual QDateTime LerDataEmissao(No ANode);
    virtual QDateTime LerDataEmissaoRps(No ANode);
    virtual QDateTime LerCompetencia(No ANode);
    virtual int LerCodigoPaisServico(No ANode);
    virtual int LerCodigoPaisTomador(No ANode);
    virtual void LerInfNfse(No ANode);
    virtual void LerPrestadorServico(No ANode);
    virtual void LerEnderecoPrestador(No ANode, const QString& aTag);
    virtual void LerInfDeclaracaoPrestacaoServico(No ANode);
    virtual void LerListaServicos(No ANode);
    virtual void LerItemListaServicos(No ANode);
    virtual void LerServico(No ANode);
    virtual void LerValores(No ANode);
    virtual void LerEnderecoTomador(No ANode);
    virtual void LerConstrucaoCivil(No ANode);

    void LerNfseCancelamento(No ANode);
    void LerConfirmacao(No ANode);
    void LerNfseSubstituicao(No ANode);
    void LerRps(No ANode);
    void LerIdentificacaoRps(No ANode);
    void LerRpsSubstituido(No ANode);
    void LerIdentificacaoPrestador(No ANode);
    // The provider's name, trade name, address and contact, from its PrestadorServico.
    void LerDadosPrestador(No g);
    void LerTomadorServico(No ANode);
    void LerIdentificacaoTomador(No ANode);
    void LerContatoTomador(No ANode);
    void LerIntermediarioServico(No ANode);
    void LerOrgaoGerador(No ANode);
    void LerValoresNfse(No ANode);
    // The federal-tax section of the INI form: its "CST" into the federal group, converted as the INI form
    // converts it; an absent section reads nothing.
    void LerIniTribFederal(TCustomIniFile& AINIRec);

protected:
    // The retained ISS, the federal retentions, the net and the total of the note's values.
    void CalcularDerivados(bool comTaxaTurismo);
};

} // namespace talvex::nfse

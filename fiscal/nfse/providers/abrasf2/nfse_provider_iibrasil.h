#pragma once

// iiBrasil: an ABRASF 2.04 city on the ABRASF request wrapper, issuing one note at a time. The issue,
// substitution, cancellation and RPS-query messages end with an "Integridade" element: the SHA-512 of the
// message's printable content followed by the issuer's access key, in lowercase hex. The RPS carries hotel
// rooms ("Quartos") and its own service and values groups with the tax reform's CBS and IBS; the one-by-one
// issue is answered with "InformacoesNfse" (number, series, verification code, a Base64 link), from which
// no NFS-e document is stored. A plain-text answer becomes one message of the city.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_iiBrasil204 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_iiBrasil204(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    // "Rps" + the RPS number's digits + its series.
    void MontarIdRps() override;
    No GerarServico() override;
    No GerarValores() override;
    No GerarQuartos() override;
    Nos GerarQuarto() override;
    // Room i in the section "Quartos" + i in three digits, its keys as the INI form's room table.
    void GerarIniQuartos(TCustomIniFile& AINIRec) override;
};

// The system's service and values elements and the rooms read back through the writer's descriptions; the
// INI form's rooms are read by the family's INI reading, through the same room table.
class TNFSeR_iiBrasil204 : public TNFSeR_ABRASFv2 {
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
    void LerServico(No ANode) override;
    void LerInfDeclaracaoPrestacaoServico(No ANode) override;
};

// The answer cleaned as the family's wrapper does; a text that is no markup becomes one message of the
// city, as text.
class TRUVeNFSeXWebserviceiiBrasil204 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
    QString TratarXmlRetornado(const QString& aXML) override;
};

// The digest of the integrity element: the characters "!" to "~" of the content, the key after them,
// SHA-512 in lowercase hexadecimal.
QString IntegridadeiiBrasil(const QString& AConteudo, const QString& AChave);

namespace providers {

class TRUVeNFSeProvideriiBrasil204
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_iiBrasil204, TNFSeR_iiBrasil204,
                                TRUVeNFSeXWebserviceiiBrasil204> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    // The integrity element appended, on the parsed message, as the last child of its root.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;

private:
    void LerInformacoesNfse(TNFSeWebserviceResponse& Response, QString& ANumero, QString& ASerie);
};

void registrarProvedoriiBrasil(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse

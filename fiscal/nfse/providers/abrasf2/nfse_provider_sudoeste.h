#pragma once

// Sudoeste: ABRASF 2.02 (and 3.02, the same with the tax reform's classification in Servico) in a "def:{Op}"
// element of a fixed default namespace, without SOAPAction, header and message escaped in
// "Nfsecabecmsg"/"Nfsedadosmsg"; the answer below "{Op}Return". Every returned message is an error, read
// from "Erro" items with their alternative child names. Rates go as fractions unless the city's parameter
// "NaoDividir100" is present.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The ten ABRASF 2 operations as "def:{Op}" elements, each answered below "{Op}Return" (the range query as
// "ConsultarNfseFaixaResposta", the RPS query as "ConsultarNfseRpsResposta"): the cities of this form share
// them.
const std::vector<TOperacaoCliente>& OperacoesDefaultNamespace();

// The RPS Id "Rps_" + the number's digits + the series; CodigoNbs never written.
class TNFSeW_Sudoeste202 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Sudoeste202(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

// Servico always with its children, without the item list, and ending in cNBS, CST, cClassTrib and cIndOp
// from the note's IBS/CBS data (each only when set).
class TNFSeW_Sudoeste302 : public TNFSeW_Sudoeste202 {
public:
    using TNFSeW_Sudoeste202::TNFSeW_Sudoeste202;

protected:
    No GerarServico() override;
    No GerarListaItensServico() override;
};

const TTabelaCliente& clienteSudoeste();
using TRUVeNFSeXWebserviceSudoeste202 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteSudoeste>;

class TRUVeNFSeXWebserviceSudoeste302 : public TRUVeNFSeXWebserviceSudoeste202 {
public:
    using TRUVeNFSeXWebserviceSudoeste202::TRUVeNFSeXWebserviceSudoeste202;
};

namespace providers {

class TRUVeNFSeProviderSudoeste202
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Sudoeste202, TNFSeR_ABRASFv2,
                                TRUVeNFSeXWebserviceSudoeste202> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void LerMensagensRetorno(No ANode, TNFSeWebserviceResponse& Response, const QString& AListTag,
                             const QString& AMessageTag) override;
    // The cancellation carries the reason the city demands, which the ABRASF 2.02 package has no place
    // for: it goes unchecked; every other message is held to the package.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
};

// Versions 3.02, no schema check; the header stays the one 2.02 built (versao "2.02"), as the city takes it.
class TRUVeNFSeProviderSudoeste302
    : public TProvedorMunicipal<TRUVeNFSeProviderSudoeste202, TNFSeW_Sudoeste302, TNFSeR_ABRASFv2,
                                TRUVeNFSeXWebserviceSudoeste302> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorSudoeste(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse

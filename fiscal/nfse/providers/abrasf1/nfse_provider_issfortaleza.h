#pragma once

// ISSFortaleza: the ABRASF 1.00 messages in the version-3 schemas (messages under "ns3", types under "ns4",
// the version-3 header), each operation an "ns1" element of the city's service namespace holding the header
// and the message as escaped text, with an empty SOAP action. The RPS adds the NBS code, the building
// work's address, the event, the export group and the city's own tax-reform group (IbsCbs), all read back;
// the cancellation is a short message naming the provider and the note.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_ISSFortaleza : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_ISSFortaleza(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;

    No GerarInfRps() override;
    No GerarServico() override;
    No GerarConstrucaoCivil() override;
    No GerarEventos() override;
    No GerarEnderecoEvento() override;
    No GerarExportacao() override;
    std::unique_ptr<TRUVeXmlNode> GerarIBSCBS(TIBSCBSDPS& IBSCBS) override;
    std::unique_ptr<TRUVeXmlNode> GerarDest(TDadosdaPessoa& Dest) override;
    std::unique_ptr<TRUVeXmlNode> GerarValoresIBSCBS(Tvalorestrib& Valores) override;
    std::vector<std::unique_ptr<TRUVeXmlNode>> GerarDocumentos() override;
    std::unique_ptr<TRUVeXmlNode> GerargIBSCBS(TgIBSCBS& gIBSCBS) override;

private:
    No GerarImovelFortaleza(const TDadosimovel& AImovel);
};

class TNFSeR_ISSFortaleza : public TNFSeR_ABRASFv1 {
public:
    using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
    bool LerXmlRps(No ANode) override;
    // An unknown code is an error naming it; the rest of the note is read all the same.
    bool MantemLidoComAvisos() const override { return true; }
    void LerServico(No ANode) override;
    void LerConstrucaoCivil(No ANode) override;
    void LerEventos(No ANode) override;

private:
    void LerIbsCbs(No AGrupo);
    // A code read through its table; one outside it is noted and leaves the field as it was.
    template <class E> void codigo(No AGrupo, const char* ATag, E (*AConversor)(const QString&), E& ADestino);
};

const TTabelaCliente& clienteISSFortaleza();
using TRUVeNFSeXWebserviceISSFortaleza = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteISSFortaleza>;

namespace providers {

class TRUVeNFSeProviderISSFortaleza
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_ISSFortaleza, TNFSeR_ISSFortaleza,
                                TRUVeNFSeXWebserviceISSFortaleza> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
};

void registrarProvedorISSFortaleza(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse

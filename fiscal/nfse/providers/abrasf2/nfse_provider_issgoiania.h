#pragma once

// ISSGoiania: Goiânia's own ABRASF 2.00 system, which issues one NFS-e per request and answers the query by
// RPS, nothing else. Each message goes escaped inside "ws:ArquivoXML" of its operation, without header; the
// signature of the issue is moved before sending to stand right after "InfDeclaracaoPrestacaoServico"; the
// RPS leaves out many family elements and writes dates with time; a message whose code is exactly "L000" is
// an alert. The city names and states of the addresses read come from "CidadesISSGoiania.txt" beside the
// program, a file the user places there.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

#include <QHash>
#include <optional>
#include <utility>

namespace talvex::nfse {

class TNFSeW_ISSGoiania200 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_ISSGoiania200(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    // "rps" + the RPS number's digits + its series.
    void MontarIdRps() override;
};

// The city file's lines: the city code without its first character, then name and state.
struct TCidadesISSGoiania {
    QHash<QString, std::pair<QString, QString>> cidades; // the first line of each key
    int ignoradas = 0;                                   // lines without three fields and a numeric code
};
// The file's text read (a missing file is an empty list).
TCidadesISSGoiania LerCidadesISSGoiania(const QString& ATexto);
// The file beside the program (none: an empty list); the lines skipped are counted in the log.
TCidadesISSGoiania CidadesISSGoiania();

// The addresses of the provider and of the taker without the street's fallback, their city name and state
// from the city file.
class TNFSeR_ISSGoiania200 : public TNFSeR_ABRASFv2 {
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
    void LerEnderecoPrestador(No ANode, const QString& aTag) override;
    void LerEnderecoTomador(No ANode) override;

private:
    // The city file is read at the first address of this reading.
    void NomeDaCidade(TEndereco& AEndereco);
    std::optional<TCidadesISSGoiania> FCidades;
};

const TTabelaCliente& clienteISSGoiania();
using TRUVeNFSeXWebserviceISSGoiania200 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteISSGoiania>;

namespace providers {

class TRUVeNFSeProviderISSGoiania200
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_ISSGoiania200, TNFSeR_ISSGoiania200,
                                TRUVeNFSeXWebserviceISSGoiania200> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    // The signature moved, on the parsed message, to right after "InfDeclaracaoPrestacaoServico";
    // what stood after that element goes.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    bool MensagemEhAlerta(const QString& ACodigo, const QString& AMensagem,
                          const QString& ACorrecao) override;
    bool MensagemEhErro(const QString& ACodigo, const QString& AMensagem, const QString& ACorrecao) override;
};

void registrarProvedorISSGoiania(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse

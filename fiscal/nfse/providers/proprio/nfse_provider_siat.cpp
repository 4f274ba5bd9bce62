/*
 * Sends the ISSDSF messages through the city's own SOAP operations, changing the transport and the
 * offered services but not the layout. The provider's configuration decides which services exist,
 * and its three factories supply the writer, the reader and the web service client. For a call,
 * the client looks up its method in the table from clienteSiat, which gives the element to send,
 * the wrapper to open in the answer and the inner element to take. A service switched on in the
 * configuration therefore needs its row in that table.
 */
#include "fiscal/nfse/providers/proprio/nfse_provider_siat.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// Each request escaped ("&" first, then "<" and ">") as the text of "mensagemXml" in the city's namespace
// under "lot:", no action; the answer decoded once as a document and its inner element taken.
const TTabelaCliente& clienteSiat() {
    // "&" has to be escaped first: "a<b" becomes "a&lt;b", while the reverse order would turn it
    // into "a&amp;lt;b". The cleaning steps depend on their order too, since the answer's inner
    // document is plain text until its entities are decoded, and only then can its declaration and
    // the spaces between its tags be found.
    static const TTabelaCliente t{.declaracoes = {{"xmlns:lot", TValorCidade::vcNameSpace}},
                                  .prefixoAcao = TValorCidade::vcNenhum,
                                  .cabecalho = {nullptr, TEmbutir::emOmitido},
                                  .mensagem = {"mensagemXml", TEmbutir::emEscapado},
                                  .limpeza = {{TLimpeza::lpBody},
                                              {TLimpeza::lpDecodificarEntidades},
                                              {TLimpeza::lpRemoverDeclaracao},
                                              {TLimpeza::lpRemoverEspacosEntreTags},
                                              {TLimpeza::lpRemoverQuebrasLinhaXml}},
                                  .operacoes = {
                                      {.metodo = TMetodo::tmRecepcionar,
                                       .elemento = "lot:enviar",
                                       .resposta = {"enviarReturn", "RetornoEnvioLoteRPS"}},
                                      {.metodo = TMetodo::tmConsultarLote,
                                       .elemento = "lot:consultarLote",
                                       .resposta = {"consultarLoteReturn", "RetornoConsultaLote"}},
                                      {.metodo = TMetodo::tmConsultarNFSe,
                                       .elemento = "lot:consultarNota",
                                       .resposta = {"consultarNotaReturn", "RetornoConsultaNotas"}},
                                      {.metodo = TMetodo::tmCancelarNFSe,
                                       .elemento = "lot:cancelar",
                                       .resposta = {"cancelarReturn", "RetornoCancelamentoNFSe"}},
                                  }};
    return t;
}

} // namespace

// The table is a function static, so the pointer stays valid for the life of the program and is
// shared by the clients.
const TTabelaCliente* TRUVeNFSeXWebserviceSiat::Tabela() const {
    return &clienteSiat();
}

namespace providers {

// The ISSDSF settings come first because the lines below replace some of them; called last, the
// base could undo these choices.
void TRUVeNFSeProviderSiat::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderISSDSF::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.QuebradeLinha = QStringLiteral("<br >");
    g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    auto& s = g.ServicosDisponibilizados();
    s.EnviarLoteAssincrono = s.ConsultarLote = s.ConsultarNfse = s.CancelarNfse = true;
    // Its service has no operation for these: refused before a request is built.
    s.EnviarLoteSincrono = s.TestarEnvio = s.ConsultarRps = s.ConsultarSeqRps = false;
}

// The note is not bound here: the parameter is unused and the writer gets only the provider.
std::unique_ptr<TNFSeWClass> TRUVeNFSeProviderSiat::InstanciarGravadorXml(TNFSe&) {
    return std::make_unique<TNFSeW_Siat>(*this);
}

std::unique_ptr<TNFSeRClass> TRUVeNFSeProviderSiat::InstanciarLeitorXml(TNFSe&) {
    return std::make_unique<TNFSeR_Siat>(*this);
}

// The client keeps no ownership of the provider's owner, which is handed over as a plain address.
std::unique_ptr<TRUVeNFSeXWebservice> TRUVeNFSeProviderSiat::InstanciarClienteWebservice(TMetodo M) {
    return std::make_unique<TRUVeNFSeXWebserviceSiat>(&Owner(), M, URLDoMetodo(M));
}

void registrarProvedorSiat(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderSiat>(ARegistro, QStringLiteral("TRUVeNFSeProviderSiat"));
}

} // namespace providers

} // namespace talvex::nfse

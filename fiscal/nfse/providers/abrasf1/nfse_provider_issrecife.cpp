#include "fiscal/nfse/providers/abrasf1/nfse_provider_issrecife.h"

#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/ruve_nfsex.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

const QString kNameSpaceAbrasf = QString::fromLatin1(providers::kNameSpaceABRASF100);
// The target namespace of Rio's generation package (CARIOCA, nfse_pcrj_v01.xsd).
const QString kNameSpaceRio = QStringLiteral(TALVEX_XMLNS_CARIOCA);

} // namespace

// The request element declares the service namespace as its default; the action is that namespace (which
// ends in "/") followed by the operation's name.
using L = TLimpeza;
const TTabelaCliente& clienteInputXml() {
    static const abrasf::TTabelaOperacoes t{{.declaracoesCorpo = {{"xmlns", TValorCidade::vcNameSpace}},
                                             .prefixoAcao = TValorCidade::vcNameSpace,
                                             .cabecalho = {nullptr, TEmbutir::emOmitido},
                                             .mensagem = {"inputXML", TEmbutir::emEscapado},
                                             .limpeza = {{L::lpBody}, {L::lpDecodificarEntidades}}},
                                            {.proprias = {{TMetodo::tmGerar, "GerarNfse"}},
                                             .sufixoElemento = "Request",
                                             .caminho = {"outputXML"}}};
    return t.Tabela();
}

namespace providers {

using namespace abrasf2;

template <class F> void TProvedorInputXml<F>::PrepararEmite(TNFSeEmiteResponse& Resp) {
    if (Resp.ModoEnvio != TmodoEnvio::meUnitario) {
        F::PrepararEmite(Resp);
        return;
    }
    TNotasFiscais& notas = this->Owner().NotasFiscais();
    const int n = notas.Count();
    // Nothing is written while an error stands.
    if (!this->ConferirQuantidadeRps(Resp, n))
        return;
    QString ns;
    if (!DeclaracoesGerar(Resp, ns))
        return;
    QString lista;
    FUnitario = true;
    try {
        for (int i = 0; i < n; ++i)
            lista += this->RpsDaMensagem(*notas[i], this->ConfigAssinar.RpsGerarNFSe, ns,
                                         TRUVeNFSeProviderABRASFv1::SemQuebras);
    } catch (...) {
        FUnitario = false;
        throw;
    }
    FUnitario = false;
    Resp.ArquivoEnvio = QStringLiteral("<GerarNfseEnvio") + ns + QLatin1Char('>') +
                        TRUVeNFSeProviderABRASFv1::SemQuebras(lista) + QStringLiteral("</GerarNfseEnvio>");
}

template <class F> void TProvedorInputXml<F>::TratarRetornoEmite(TNFSeEmiteResponse& Resp) {
    if (Resp.ModoEnvio != TmodoEnvio::meUnitario) {
        F::TratarRetornoEmite(Resp);
        return;
    }
    this->LerRetorno(Resp, [&](No raiz) {
        // LerRetorno read the first list found; the batch's list is read too when both stand.
        if (raiz->Childrens().FindAnyNs(QString::fromLatin1(msg::ListaMensagemRetorno)) &&
            raiz->Childrens().FindAnyNs(QString::fromLatin1(msg::ListaMensagemRetornoLote)))
            this->LerMensagensRetorno(raiz, Resp, QStringLiteral("ListaMensagemRetornoLote"),
                                      QStringLiteral("MensagemRetorno"));
        Resp.Data = data(raiz, recibo::DataRecebimento, this->FpFormatoDataRecebimento);
        Resp.Protocolo = texto(raiz, recibo::Protocolo);
        this->GravarNotasPorRps(NotasDaResposta(raiz, Resp));
    });
    Resp.Sucesso = Resp.Erros().Count() == 0;
}

template class TProvedorInputXml<TRUVeNFSeProviderABRASFv1>;

// --- Recife ------------------------------------------------------------------------------------------------

void TRUVeNFSeProviderISSRecife::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv1::DefinirConfiguracao(AConfiguracoes);
    // The mark for a line break inside free texts such as the service description.
    ConfigGeral.QuebradeLinha = QStringLiteral("&#xD;&#xA;");
    // The city generates notes one by one as well.
    ConfigGeral.ServicosDisponibilizados().EnviarUnitario = true;
    ConfigMsgDados.GerarNFSe.DocElemento = QStringLiteral("GerarNfseEnvio");
    // A signed cancellation carries its signature inside the Pedido, as the package below wants.
    ConfigMsgDados.CancelarNFSe.DocElemento = QStringLiteral("Pedido");
    // The ABRASF messages as the design Rio shares (its types file spells the RPS Id as written); the
    // generation in the city's own layout, which no shipped package holds.
    DefinirTodosSchemas(QStringLiteral("tipos_nfse_v01.xsd"));
    ConfigSchemas.GerarNFSe = QStringLiteral("nfse_recife_v01.xsd");
}

// The city's layout namespace as the default, the ABRASF one under "ns2".
bool TRUVeNFSeProviderISSRecife::DeclaracoesGerar(TNFSeEmiteResponse& Resp, QString& ns) {
    const bool hom = Owner().Configuracoes().WebServices().AmbienteCodigo() == 2;
    const TWebserviceInfo& w = hom ? ConfigWebServices.Homologacao() : ConfigWebServices.Producao();
    if (w.XMLNameSpace.trimmed().isEmpty()) {
        AdicionarErro(Resp, QStringLiteral("X999"),
                      QStringLiteral("A tabela de cidades não informa o namespace do layout da cidade (%1). "
                                     "Informe-o na tabela de serviços e tente novamente.")
                          .arg(ChaveCidade(TValorCidade::vcXMLNameSpace, hom)));
        return false;
    }
    ns = DeclaracaoNameSpace(ConfigMsgDados.GerarNFSe.xmlns, QStringLiteral("ns2")) +
         DeclaracaoNameSpace(w.XMLNameSpace.trimmed());
    return true;
}

std::vector<TRUVeNFSeProviderISSRecife::No>
TRUVeNFSeProviderISSRecife::NotasDaResposta(No raiz, TNFSeEmiteResponse& Resp) {
    return CompNfseDaListaNfse(raiz, Resp);
}

// --- Rio ---------------------------------------------------------------------------------------------------

void TRUVeNFSeProviderISSRio::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv1::DefinirConfiguracao(AConfiguracoes);
    ConfigGeral.QuebradeLinha = QStringLiteral("\r\n");
    ConfigGeral.ServicosDisponibilizados().EnviarUnitario = true;
    ConfigAssinar.CancelarNFSe = true;
    // The city's package signs the cancellation inside the Pedido.
    ConfigMsgDados.CancelarNFSe.DocElemento = QStringLiteral("Pedido");
    ConfigMsgDados.GerarNFSe.DocElemento = QStringLiteral("GerarNfseEnvio");
    ConfigMsgDados.GerarNFSe.xmlns = kNameSpaceRio;
    // The city's package: the ABRASF messages in its types file, the generation in its own.
    DefinirTodosSchemas(QStringLiteral("tipos_nfse_v01.xsd"));
    ConfigSchemas.GerarNFSe = QStringLiteral("nfse_pcrj_v01.xsd");
}

// In the generation message each InfRps declares the ABRASF namespace, the root the city's.
QString TRUVeNFSeProviderISSRio::AjustarPrefixoRps(const QString& ARps) {
    QString r = TRUVeNFSeProviderABRASFv1::AjustarPrefixoRps(ARps);
    if (FUnitario)
        r.replace(QLatin1String("<InfRps Id="),
                  QStringLiteral("<InfRps") + DeclaracaoNameSpace(kNameSpaceAbrasf) + QStringLiteral(" Id="));
    return r;
}

bool TRUVeNFSeProviderISSRio::DeclaracoesGerar(TNFSeEmiteResponse&, QString& ns) {
    ns = DeclaracaoNameSpace(ConfigMsgDados.GerarNFSe.xmlns);
    return true;
}

std::vector<TRUVeNFSeProviderISSRio::No> TRUVeNFSeProviderISSRio::NotasDaResposta(No raiz,
                                                                                  TNFSeEmiteResponse& Resp) {
    const No comp = filho(raiz, nota::CompNfse);
    if (!comp) {
        AdicionarErro(Resp, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
        return {};
    }
    return {comp};
}

} // namespace providers

} // namespace talvex::nfse

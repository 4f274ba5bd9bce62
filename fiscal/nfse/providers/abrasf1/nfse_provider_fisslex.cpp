#include "fiscal/nfse/providers/abrasf1/nfse_provider_fisslex.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/campos_abrasf1_partes.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/ruve_nfsex.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The answers of the queries, each in a wrapper the service names in its own spelling.
namespace respostaFISSLex {
constexpr char Consultarloterpsresposta[] = "Consultarloterpsresposta";
constexpr char Consultarnfseresposta[] = "Consultarnfseresposta";
constexpr char Consultarnfserpsresposta[] = "Consultarnfserpsresposta";
} // namespace respostaFISSLex

const QString kNameSpace1 = QString::fromLatin1(providers::kNameSpaceABRASF100);

// The queries whose root the client takes off: the city finds their children in the wrapper.
bool semRaiz(TMetodo m) {
    return m == TMetodo::tmConsultarSituacao || m == TMetodo::tmConsultarLote ||
           m == TMetodo::tmConsultarNFSePorRps || m == TMetodo::tmConsultarNFSe;
}

} // namespace

TNFSeW_FISSLex::No TNFSeW_FISSLex::GerarConstrucaoCivil() {
    No g = TNFSeW_ABRASFv1::GerarConstrucaoCivil();
    // Under the name the package spells, not the cities' one the family writes.
    if (g)
        g->SetName(QLatin1String(campos::abrasf1::ConstrucaoCivil::grupo.nome));
    return g;
}

namespace providers {

using namespace abrasf2;

void TRUVeNFSeProviderFISSLex::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    if (!semRaiz(M)) {
        TRUVeNFSeProviderABRASFv1::ValidarMensagemSchema(R, M);
        return;
    }
    const QString raiz = ElementoDoMetodo(M)->DocElemento;
    TRUVeXmlDocument doc;
    try {
        doc.LoadFromXml(RemoverDeclaracaoXml(R.ArquivoEnvio).trimmed());
    } catch (const std::exception&) {
    }
    const TRUVeXmlNode* r = doc.Root();
    if (r && r->LocalName() == raiz && talvex::dfe::namespaceDe(r) == kNameSpace1) {
        TRUVeNFSeProviderABRASFv1::ValidarMensagemSchema(R, M);
        return;
    }
    AdicionarErro(R, QStringLiteral("X800"),
                  QStringLiteral("Erro de Validação: a consulta deve ter o elemento raiz %1 no namespace %2; "
                                 "a mensagem não foi enviada.")
                      .arg(raiz, kNameSpace1));
}

void TRUVeNFSeProviderFISSLex::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    LerRetorno(R, [&](No raiz) {
        R.Sucesso = R.Erros().Count() == 0;
        R.Situacao = texto(raiz, lote::ConsultarLoteRpsResposta::SituacaoLoteRps);
        const No resposta = filho(raiz, respostaFISSLex::Consultarloterpsresposta);
        if (!resposta || !filho(resposta, nota::ListaNfse)) {
            AdicionarErro(R, QStringLiteral("X202"),
                          QStringLiteral("Lista de NFSe não encontrada! (ListaNfse)"));
            return;
        }
        LerListaNfse(resposta, R);
    });
}

namespace {

// The NFS-e of a returned item: inside its tcCompNfse when it has one, else its own.
const TRUVeXmlNode* nfseDoItem(const TRUVeXmlNode* item) {
    const TRUVeXmlNode* tc = filho(item, nota::tcCompNfse);
    return filho(tc ? tc : item, nota::Nfse);
}

} // namespace

void TRUVeNFSeProviderFISSLex::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& R) {
    Owner().NotasFiscais().Clear();
    LerRetorno(R, [&](No raiz) {
        R.Sucesso = R.Erros().Count() == 0;
        const No resposta = filho(raiz, respostaFISSLex::Consultarnfseresposta);
        for (const TRUVeXmlNode* item : NotasDaListaNfse(filho(resposta, nota::ListaNfse), R)) {
            const No inf = filho(nfseDoItem(item), nota::InfNfse::nome);
            if (!inf) {
                AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
                return;
            }
            const QString numero = texto(inf, nota::InfNfse::Numero);
            TNotaFiscal* nota = AtribuirXmlNFSe(Owner().NotasFiscais().FindByNFSe(numero), item);
            GravarArquivoNFSe(*nota);
        }
    });
}

// The note stands in the answer's wrapper, or as the root's ComplNfse.
TRUVeNFSeProviderFISSLex::No TRUVeNFSeProviderFISSLex::NotaDaConsultaPorRps(No raiz) {
    const No c = filho(filho(raiz, respostaFISSLex::Consultarnfserpsresposta), nota::CompNfse);
    return c ? c : filho(raiz, nota::ComplNfse);
}

} // namespace providers

} // namespace talvex::nfse

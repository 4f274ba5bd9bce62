#include "fiscal/nfse/providers/abrasf1/nfse_provider_pronim.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/providers/abrasf1/esquema_sem_elementos.h"
#include "fiscal/nfse/ruve_nfsex.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

const QString kNameSpacePronim = QString::fromLatin1(providers::kNameSpaceABRASF100);

} // namespace

// "tem" is the city's service namespace (the table's NameSpace, ending in "/"); the action is that namespace
// followed by the interface and the operation.
const TTabelaCliente& clientePronim() {
    static const abrasf::TTabelaOperacoes t{{.declaracoes = {{"xmlns:tem", TValorCidade::vcNameSpace}},
                                             .prefixoAcao = TValorCidade::vcNameSpace,
                                             .mensagem = {"tem:xmlEnvio", TEmbutir::emEscapado},
                                             .limpeza = {{TLimpeza::lpBody},
                                                         {TLimpeza::lpDecodificarEntidades},
                                                         {TLimpeza::lpRemoverDeclaracao},
                                                         {TLimpeza::lpRemoverEspacosEntreTags}}},
                                            [] {
                                                abrasf::TRegraOperacoes r = abrasf::RegraInterfacesInfse();
                                                r.resultado = true;
                                                return r;
                                            }()};
    return t.Tabela();
}

QString TRUVeNFSeXWebservicePronim::CabecalhoSoap() {
    auto* n = dynamic_cast<TRUVeNFSeX*>(FPDFeOwner);
    return n && n->Provider() ? n->Provider()->GetConfigMsgDados().DadosCabecalho : QString();
}

namespace providers {

void ValidarComNameSpacePadrao(TNFSeWebserviceResponse& R, const QString& ANameSpace,
                               const std::function<void()>& AValidar) {
    const QString envio = R.ArquivoEnvio;
    QString checada = envio;
    // The root's start tag: the first element after any declaration, comment or processing instruction.
    qsizetype i = 0;
    while ((i = envio.indexOf(QLatin1Char('<'), i)) >= 0 && i + 1 < envio.size() &&
           (envio.at(i + 1) == QLatin1Char('?') || envio.at(i + 1) == QLatin1Char('!')))
        ++i;
    if (i >= 0) {
        qsizetype fim = i + 1;
        while (fim < envio.size() && !envio.at(fim).isSpace() && envio.at(fim) != QLatin1Char('>') &&
               envio.at(fim) != QLatin1Char('/'))
            ++fim;
        const qsizetype fecha = envio.indexOf(QLatin1Char('>'), fim);
        const QString tag = fecha < 0 ? QString() : envio.mid(i, fecha - i);
        if (fecha >= 0 && !tag.contains(QRegularExpression(QStringLiteral("\\sxmlns\\s*="))))
            checada = envio.left(fim) + TRUVeNFSeXProvider::DeclaracaoNameSpace(ANameSpace) + envio.mid(fim);
    }
    ValidarComo(R, checada, AValidar);
}

QString CabecalhoPronim(const QString& AVersaoAtrib, const QString& AVersaoDados) {
    return QStringLiteral("<tem:cabecalho versao=\"") + AVersaoAtrib +
           QStringLiteral("\"><tem:versaoDados>") + AVersaoDados +
           QStringLiteral("</tem:versaoDados></tem:cabecalho>");
}

void TRUVeNFSeProviderPronim::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv1::DefinirConfiguracao(AConfiguracoes);
    ConfigGeral.Identificador = QStringLiteral("id");
    ConfigGeral.UseCertificateHTTP = false;
    ConfigGeral.RequerNameSpace = true;
    ConfigAssinar.LoteRps = true;
    // Written without the default namespace, so that what is signed is what the service reads.
    DefinirTodosNameSpaces(QString());
    ConfigMsgDados.DadosCabecalho = CabecalhoPronim(QStringLiteral("1.00"), QStringLiteral("1.00"));
}

void TRUVeNFSeProviderPronim::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    ValidarComNameSpacePadrao(R, kNameSpacePronim, [&] {
        // The package has no ValorIssRetido after ValorLiquidoNfse, where the city takes it.
        ValidarSemElementos(R, {"ValorIssRetido"},
                            [&] { TRUVeNFSeProviderABRASFv1::ValidarMensagemSchema(R, M); });
    });
}

} // namespace providers

} // namespace talvex::nfse

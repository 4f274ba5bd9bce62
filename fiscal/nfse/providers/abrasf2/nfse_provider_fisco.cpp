#include "fiscal/nfse/providers/abrasf2/nfse_provider_fisco.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/nfse/nfse_provider_config.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"

#include <QUrl>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

const QString kNameSpaceAbrasfFisco = QStringLiteral(TALVEX_XMLNS_ABRASF);

QDateTime diaFisco(TNFSeR_ABRASFv2::No ANode, const char* ANome) {
    return providers::abrasf2::data(ANode, ANome, TRUVeTipoCampo::tcDatVcto);
}

} // namespace

QDateTime TNFSeR_Fisco203::LerDataHoraCancelamento(No ANode) {
    return diaFisco(ANode, "DataHora");
}
QDateTime TNFSeR_Fisco203::LerDataHora(No ANode) {
    return diaFisco(ANode, "DataHora");
}
QDateTime TNFSeR_Fisco203::LerDataEmissao(No ANode) {
    return diaFisco(ANode, "DataEmissao");
}
QDateTime TNFSeR_Fisco203::LerDataEmissaoRps(No ANode) {
    return diaFisco(ANode, "DataEmissao");
}
QDateTime TNFSeR_Fisco203::LerCompetencia(No ANode) {
    return diaFisco(ANode, "Competencia");
}

namespace providers {

QString EnderecoNoHost(const QString& AURL, const QString& ACaminho) {
    const QUrl u(AURL.trimmed());
    if (!u.isValid() || u.scheme().isEmpty() || u.host().isEmpty())
        return QString();
    QUrl r;
    r.setScheme(u.scheme());
    r.setHost(u.host());
    r.setPort(u.port());
    r.setPath(ACaminho);
    return r.toString(QUrl::FullyEncoded);
}

void TRUVeNFSeProviderFisco203::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    FpFormatoDataRecebimento = FpFormatoDataEmissao = FpFormatoDataHora = TRUVeTipoCampo::tcDatVcto;
    ConfigGeral.ConsultaPorFaixaPreencherNumNfseFinal = true;
    TConfigWebServices& w = ConfigWebServices;
    w.VersaoDados = w.VersaoAtrib = QStringLiteral("2.03");
    w.AtribVerLote = QStringLiteral("versao");
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
    // The envelope's namespace and the action prefix of each environment are its service address.
    for (auto [info, hom] : {std::pair{&w.Producao(), false}, std::pair{&w.Homologacao(), true}}) {
        info->NameSpace = EnderecoNoHost(
            info->Recepcionar, hom ? QStringLiteral("/wsnfseabrasf/ServicosNFSEAbrasfHomologacao.asmx")
                                   : QStringLiteral("/wsnfseabrasf/ServicosNFSEAbrasf.asmx"));
        info->SoapAction = info->NameSpace.isEmpty() ? QString() : info->NameSpace + QLatin1Char('/');
    }
}

void TRUVeNFSeProviderFisco203::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    TRUVeNFSeProviderABRASFv2::ValidarMensagemSchema(R, M);
    R.ArquivoEnvio.remove(QStringLiteral(" xmlns=\"") + kNameSpaceAbrasfFisco + QLatin1Char('"'));
}

} // namespace providers

} // namespace talvex::nfse

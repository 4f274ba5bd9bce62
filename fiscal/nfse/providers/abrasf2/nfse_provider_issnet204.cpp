#include "fiscal/nfse/providers/abrasf2/nfse_provider_issnet204.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/campos_issnet.h"
#include "fiscal/nfse/providers/abrasf/links_issnet.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

#include <algorithm>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

QString dataISSNet(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// --- writer and reader -------------------------------------------------------------------------------------

bool TNFSeW_ISSNet204::GerarXml() {
    const TNFSe& n = *NFSe;
    const bool exterior = n.Tomador.Endereco.CodigoMunicipio == QLatin1String("9999999") ||
                          n.Tomador.Endereco.UF == QLatin1String("EX");
    const TnfseExigibilidadeISS e = n.Servico.ExigibilidadeISS;
    NrOcorrCodigoPaisServico =
        exterior && (e == TnfseExigibilidadeISS::exiExigivel || e == TnfseExigibilidadeISS::exiExportacao)
            ? 1
            : -1;
    if (n.OptanteSimplesNacional == TnfseSimNao::snSim ||
        n.RegimeEspecialTributacao == TnfseRegimeEspecialTributacao::retMicroempresarioIndividual) {
        const auto& params = Provider().GetConfigGeral().Params();
        if (params.TemParametro(QStringLiteral("TagAliquotaObrigSN")))
            NrOcorrAliquota = 1;
        if (params.TemParametro(QStringLiteral("TagValorISSObrigSN")))
            NrOcorrValorIss = 1;
    }
    return TNFSeW_ABRASFv2::GerarXml();
}

QString TNFSeR_ISSNet204::NormatizarXml(const QString& XML) {
    return RemoverQuebrasLinhaXml(RemoverPrefixosNamespace(TNFSeR_ABRASFv2::NormatizarXml(XML)));
}

// --- provider ----------------------------------------------------------------------------------------------

namespace providers {

using namespace abrasf2;

QString TRUVeNFSeProviderISSNet204::NaturezaOperacaoDescricao(TnfseNaturezaOperacao t) {
    switch (t) {
    case TnfseNaturezaOperacao::no1:
        return QStringLiteral("1 - Exigível");
    case TnfseNaturezaOperacao::no2:
        return QStringLiteral("2 - Não Incidência");
    case TnfseNaturezaOperacao::no4:
        return QStringLiteral("4 - Exportação");
    case TnfseNaturezaOperacao::no5:
        return QStringLiteral("5 - Imunidade");
    case TnfseNaturezaOperacao::no6:
        return QStringLiteral("6 - Exigibilidade Suspensa por Decisão Judicial");
    case TnfseNaturezaOperacao::no7:
        return QStringLiteral("7 - Exigibilidade Suspensa por Processo Administrativo");
    default:
        return TRUVeNFSeProviderABRASFv2::NaturezaOperacaoDescricao(t);
    }
}

namespace {

// The names the requests of campos_issnet.campos use beside the shared ones.
pedido::Ganchos ganchosISSNet() {
    pedido::Ganchos g;
    g.condicao("comInscricao", [](const pedido::Fonte& f) { return !f.emitente().InscMun.isEmpty(); });
    return g;
}

// The root the family's settings name (and its namespace declaration) around what a request tree wrote.
QString naRaiz(const QString& ATag, const QString& ANameSpace, const QString& AInterior) {
    return QLatin1Char('<') + ATag + ANameSpace + QLatin1Char('>') + AInterior + QStringLiteral("</") + ATag +
           QLatin1Char('>');
}

} // namespace

void TRUVeNFSeProviderISSNet204::GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R,
                                                                 TNFSeParamsResponse& P) {
    R.ArquivoEnvio = naRaiz(
        P.TagEnvio, P.NameSpace,
        pedido::escrever(campos::issnet::pedidos::consultaRps, pedido::Fonte(R, *this), ganchosISSNet()));
}

void TRUVeNFSeProviderISSNet204::MensagemPaginada(TNFSeConsultaNFSeResponse& R, TNFSeParamsResponse& P,
                                                  TConsultaPaginada k) {
    const bool tomado = k == TConsultaPaginada::cpTomado;
    pedido::Ganchos g = ganchosISSNet();
    g.condicao("prestador", [tomado](const pedido::Fonte&) {
         return !tomado;
     }).condicao("consulente", [tomado](const pedido::Fonte&) { return tomado; });
    R.ArquivoEnvio =
        naRaiz(EnvioPaginado(k), P.NameSpace,
               pedido::escrever(campos::issnet::pedidos::consultaPaginada, pedido::Fonte(R, *this, &P), g));
}

void TRUVeNFSeProviderISSNet204::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& R,
                                                          TNFSeParamsResponse& P) {
    const TConfiguracoesNFSe& c = Owner().Configuracoes();
    const bool homologacao = c.WebServices().Ambiente == TRUVeTipoAmbiente::taHomologacao;
    const QString id = QStringLiteral("Canc_") +
                       talvex::text::onlyDigits(c.Geral().Emitente.CNPJ + c.Geral().Emitente.InscMun) +
                       R.InfCancelamento().NumeroNFSe;
    const QString espaco = ConfigMsgDados.CancelarNFSe.xmlns;
    pedido::Ganchos g = ganchosISSNet();
    g.valor("idCancelamento", [id](const pedido::Fonte&) { return id; })
        .valor("espacoCancelamento", [espaco](const pedido::Fonte&) { return espaco; })
        .condicao("comEspacoCancelamento", [espaco](const pedido::Fonte&) { return !espaco.isEmpty(); })
        .condicao("homologacao", [homologacao](const pedido::Fonte&) { return homologacao; })
        .condicao("producao", [homologacao](const pedido::Fonte&) { return !homologacao; });
    R.ArquivoEnvio =
        naRaiz(QStringLiteral("CancelarNfseEnvio"), P.NameSpace,
               pedido::escrever(campos::issnet::pedidos::cancelamento, pedido::Fonte(R, *this, &P), g));
}

// --- link query --------------------------------------------------------------------------------------------

void TRUVeNFSeProviderISSNet204::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& R) {
    const auto& e = Owner().Configuracoes().Geral().Emitente;
    const TInfConsultaLinkNFSe& i = R.InfConsultaLinkNFSe();
    const bool semData = !i.Competencia.isValid() && !i.DtEmissao.isValid();
    if (e.CNPJ.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X130"), QStringLiteral("Emitente.CNPJ não informado."));
        return;
    }
    if (e.InscMun.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X129"), QStringLiteral("Emitente.InscMun não informada."));
        return;
    }
    if (i.NumeroNFSe.isEmpty()) {
        if (i.NumeroRps == 0 && semData) {
            AdicionarErro(R, QStringLiteral("X108"), QStringLiteral("Número da NFSe não informado."));
            return;
        }
        if (i.NumeroRps != 0 && i.SerieRps.isEmpty()) {
            AdicionarErro(R, QStringLiteral("X103"), QStringLiteral("Série do Rps não informada."));
            return;
        }
        if (i.NumeroRps != 0 && i.TipoRps.isEmpty()) {
            AdicionarErro(R, QStringLiteral("X104"), QStringLiteral("Tipo do Rps não informado."));
            return;
        }
    }
    if (i.Pagina == 0) {
        AdicionarErro(R, QStringLiteral("X132"),
                      QStringLiteral("Página de retorno da consulta não informada."));
        return;
    }
    TNFSeParamsResponse p;
    const TDocElement& d = ConfigMsgDados.ConsultarLinkNFSe;
    p.TagEnvio = d.DocElemento;
    if (!d.xmlns.isEmpty())
        p.NameSpace = DeclaracaoNameSpace(d.xmlns, ConfigMsgDados.Prefixo);
    GerarMsgDadosConsultaLinkNFSe(R, p);
}

void TRUVeNFSeProviderISSNet204::GerarMsgDadosConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& R,
                                                               TNFSeParamsResponse& P) {
    const TInfConsultaLinkNFSe& i = R.InfConsultaLinkNFSe();
    const bool porNota = !i.NumeroNFSe.isEmpty(), porRps = !porNota && i.NumeroRps != 0,
               porEmissao = !porNota && !porRps && i.DtEmissao.isValid(),
               porCompetencia = !porNota && !porRps && !porEmissao && i.Competencia.isValid();
    // The month of competence, to today when it is the current one.
    const QDate d = i.Competencia.date(), inicio(d.year(), d.month(), 1);
    const QDate fim = std::min(inicio.addMonths(1).addDays(-1), Hoje());
    pedido::Ganchos g = ganchosISSNet();
    const auto sempre = [](bool v) { return [v](const pedido::Fonte&) { return v; }; };
    g.condicao("porNota", sempre(porNota))
        .condicao("porRps", sempre(porRps))
        .condicao("porEmissao", sempre(porEmissao))
        .condicao("porCompetencia", sempre(porCompetencia))
        .valor("competenciaInicial", [inicio](const pedido::Fonte&) { return dataISSNet(inicio); })
        .valor("competenciaFinal", [fim](const pedido::Fonte&) { return dataISSNet(fim); });
    R.ArquivoEnvio =
        naRaiz(QStringLiteral("ConsultarUrlNfseEnvio"), P.NameSpace,
               pedido::escrever(campos::issnet::pedidos::consultaLink, pedido::Fonte(R, *this), g));
}

void TRUVeNFSeProviderISSNet204::TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& R) {
    LerRetorno(R, [&](No raiz) {
        // The note's number in its IdentificacaoNfse, its RPS in an IdentificacaoRps beside it.
        R.Sucesso = lerLinksISSNet(R, raiz, [](No nfse, No link, TNFSeResumoCollectionItem& item) {
            const No rps = filho(link, nota::IdentificacaoRps::nome);
            item.NumeroNota = texto(nfse, canc::IdentificacaoNfse::Numero);
            item.NumeroRps = rps ? texto(rps, nota::IdentificacaoRps::Numero) : QString();
            item.SerieRps = rps ? texto(rps, nota::IdentificacaoRps::Serie) : QString();
        });
    });
}

// The system's package predates the Pedido around the party of the RPS, range, services and link queries:
// those go as the service takes them, unchecked; the rest is held to the package.
void TRUVeNFSeProviderISSNet204::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    switch (M) {
    case TMetodo::tmConsultarNFSePorRps:
    case TMetodo::tmConsultarNFSePorFaixa:
    case TMetodo::tmConsultarNFSeServicoPrestado:
    case TMetodo::tmConsultarNFSeServicoTomado:
    case TMetodo::tmConsultarLinkNFSe:
        return;
    default:
        TRUVeNFSeProviderABRASFv2::ValidarMensagemSchema(R, M);
    }
}

} // namespace providers

} // namespace talvex::nfse

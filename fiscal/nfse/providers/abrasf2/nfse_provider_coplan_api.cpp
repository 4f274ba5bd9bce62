// Coplan's own API: the national DPS in the family's messages over the vendor's SOAP service.

#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/retorno_nota_nacional.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_coplan.h"
#include "fiscal/nfse/providers/nacional/nfse_nacional_util.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"
#include "platform/base/xml_namespaces.h"
#include "platform/xml/xml_document.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse::providers {

void TAbrasf2DaCoplan::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TFamiliaAbrasf2DaApiPropria::DefinirConfiguracao(AConfiguracoes);
    DefinirTodosNameSpaces(QString::fromLatin1(nacional::kNameSpaceNacional));
    TConfigMsgDados& m = ConfigMsgDados;
    m.ConsultarLote.DocElemento = QStringLiteral("ConsultarLoteDpsEnvio");
    m.ConsultarNFSeRps.DocElemento = QStringLiteral("ConsultarNfseDpsEnvio");
    m.UsarNumLoteConsLote = false;
    ConfigGeral.ConsultaPorFaixaPreencherNumNfseFinal = false;
}

QString TAbrasf2DaCoplan::EnvioPaginado(TConsultaPaginada) const {
    return QStringLiteral("ConsultarNfseEnvio");
}

using abrasf2::el;
using abrasf2::filho;
namespace nota = abrasf2::nota;
using No = const TRUVeXmlNode*;

namespace {

QString larguraFixa(const QString& s, int n) {
    return s.left(n).rightJustified(n, QLatin1Char('0'));
}

void erro(TNFSeWebserviceResponse& R, const char* codigo, const QString& texto) {
    TNFSeEventoCollectionItem* e = R.Erros().Add();
    e->Codigo = QLatin1String(codigo);
    e->Descricao = texto;
}

const QString kSemNFSe = QStringLiteral("Não foi retornado nenhuma NFSe.");

} // namespace

QString TRUVeNFSeProviderCoplanAPIPropria::AjustarPrefixoRps(const QString& ARps) {
    const QString& p = ConfigMsgDados.PrefixoTS;
    const int fim = ARps.indexOf(QLatin1Char('>'));
    return QLatin1Char('<') + (p.isEmpty() ? QString() : p + QLatin1Char(':')) + QStringLiteral("DPS>") +
           (fim < 0 ? QString() : ARps.mid(fim + 1));
}

QString TRUVeNFSeProviderCoplanAPIPropria::IdentificacaoDPS(const QString& cidade, const QString& documento,
                                                            const QString& serie, const QString& numero) {
    const QString d = talvex::text::onlyDigits(documento);
    return QStringLiteral("DPS") + larguraFixa(cidade.trimmed(), 7) +
           (d.size() == 11 ? QStringLiteral("1") : QStringLiteral("2")) + larguraFixa(d, 14) +
           larguraFixa(serie.trimmed(), 5) + larguraFixa(numero.trimmed(), 15);
}

// --- emission ----------------------------------------------------------------------------------------------

void TRUVeNFSeProviderCoplanAPIPropria::PrepararEmite(TNFSeEmiteResponse& R) {
    TEmissaoSoap emissao;
    if (!PrepararEmissaoSoap(R, emissao))
        return;
    const QString& raiz = emissao.raiz;
    const QString& N = emissao.declaracao;
    const QString& lista = emissao.lista;
    const auto& emitente = Owner().Configuracoes().Geral().Emitente;
    const QString prestador =
        el(QString(), QStringLiteral("CpfCnpj"), MontarTagCpfCnpj(emitente.CNPJ, QString())) +
        MontarTagInscricaoMunicipal(emitente.InscMun, QString());
    R.ArquivoEnvio =
        QLatin1Char('<') + raiz + N + QStringLiteral(" xmlns:ns2=\"" TALVEX_XMLNS_DSIG "\">") +
        QStringLiteral("<LoteDps") + MontarIdLote(R.NumeroLote) + QLatin1Char(' ') +
        ConfigWebServices.AtribVerLote + QStringLiteral("=\"") + ConfigWebServices.VersaoDados +
        QStringLiteral("\">") + el(QString(), QStringLiteral("NumeroLote"), EscaparTextoXml(R.NumeroLote)) +
        el(QString(), QStringLiteral("Prestador"), prestador) +
        el(QString(), QStringLiteral("QuantidadeDps"), QString::number(Owner().NotasFiscais().Count())) +
        el(QString(), QStringLiteral("ListaDps"), lista) + QStringLiteral("</LoteDps></") + raiz +
        QLatin1Char('>');
}

bool TRUVeNFSeProviderCoplanAPIPropria::ArmazenarNFSeNacional(No comp, TNFSeWebserviceResponse& R,
                                                              TNFSeResumoCollectionItem* item) {
    namespace nn = campos::retorno::notaNacional;
    const No nfse = filho(comp, nn::NFSe);
    // A CompNfse without its NFS-e is no note: named, so that the answer does not pass for a success.
    if (!nfse) {
        erro(R, "X203", kSemNFSe);
        return false;
    }
    const No inf = filho(nfse, nn::infNFSe::nome);
    const No infDps = filho(filho(inf, nn::DPS), nn::infDPS::nome);
    if (!inf || !infDps) {
        erro(R, "X203",
             QStringLiteral("A NFS-e retornada não traz %1: nada foi guardado.")
                 .arg(!inf ? QStringLiteral("o grupo infNFSe") : QStringLiteral("a DPS (DPS/infDPS)")));
        return false;
    }
    const TRUVeXmlAttribute* id = inf->Attributes().Items(QString::fromLatin1(nn::infNFSe::Id));
    const QString chave = talvex::text::onlyDigits(id ? id->Content() : QString());
    const QString numero = abrasf2::texto(inf, nn::infNFSe::nNFSe);
    const QDateTime dh = abrasf2::data(inf, nn::infNFSe::dhProc, TRUVeTipoCampo::tcDatHor);
    const QString nDps = abrasf2::texto(infDps, nn::infDPS::nDPS);
    const QString xml = QString::fromUtf8(nfse->OuterXmlComEscopo());
    R.NumeroNota = numero;
    R.Data = dh;
    R.XmlRetorno() = xml;
    if (item) {
        item->NumeroNota = numero;
        item->CodigoVerificacao = chave;
        item->NumeroRps = nDps;
        item->SerieRps.clear();
    } else {
        R.CodigoVerificacao = chave;
        R.NumeroRps = nDps;
    }
    TNotaFiscal* nota = AtribuirXmlNFSe(Owner().NotasFiscais().FindByRps(nDps), xml);
    if (nota) {
        GravarArquivoNFSe(*nota);
        if (item)
            item->NomeArq = nota->NomeArq;
    }
    return true;
}

void TRUVeNFSeProviderCoplanAPIPropria::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    TAbrasf2DaCoplan& f = Familia();
    f.LerRetorno(R, [&](No raiz) {
        // A date alone is the start of its day; a date-time keeps its time and offset.
        R.Data = abrasf2::data(raiz, abrasf2::recibo::DataRecebimento, TRUVeTipoCampo::tcDatHor);
        R.Protocolo = abrasf2::texto(raiz, abrasf2::recibo::Protocolo);
        if (R.ModoEnvio != TmodoEnvio::meLoteSincrono && R.ModoEnvio != TmodoEnvio::meUnitario)
            return;
        for (const TRUVeXmlNode* comp : f.CompNfseDaLista(filho(raiz, nota::ListaNfse), R))
            if (!ArmazenarNFSeNacional(comp, R, R.Resumos().Add()))
                return;
    });
}

// --- queries -------------------------------------------------------------------------------------------

void TRUVeNFSeProviderCoplanAPIPropria::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    PrepararSoap();
    Familia().PrepararConsultaLoteRps(R);
}

void TRUVeNFSeProviderCoplanAPIPropria::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    Familia().TratarRetornoConsultaLoteRps(R);
}

void TRUVeNFSeProviderCoplanAPIPropria::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    PrepararSoap();
    if (R.NumeroRps.isEmpty()) {
        erro(R, "X102", QStringLiteral("Número do RPS/DPS não informado."));
        return;
    }
    const auto& g = Owner().Configuracoes().Geral();
    const QString id =
        IdentificacaoDPS(g.Emitente.DadosEmitente.CodigoMunicipio, g.Emitente.CNPJ, R.SerieRps, R.NumeroRps);
    const QString N = DeclaracaoNameSpace(ConfigMsgDados.ConsultarNFSeRps.xmlns);
    const QString raiz = ConfigMsgDados.ConsultarNFSeRps.DocElemento;
    R.ArquivoEnvio =
        QLatin1Char('<') + raiz + N + QLatin1Char('>') +
        el(QString(), QStringLiteral("IdentificacaoDPS"), EscaparTextoXml(id)) +
        el(QString(), QStringLiteral("Prestador"),
           el(QString(), QStringLiteral("CpfCnpj"), MontarTagCpfCnpj(g.Emitente.CNPJ, QString())) +
               MontarTagInscricaoMunicipal(g.Emitente.InscMun, QString())) +
        QStringLiteral("</") + raiz + QLatin1Char('>');
}

void TRUVeNFSeProviderCoplanAPIPropria::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    Familia().LerRetorno(R, [&](No raiz) {
        const No comp = filho(raiz, nota::CompNfse);
        if (!filho(comp, campos::retorno::notaNacional::NFSe)) {
            erro(R, "X203", kSemNFSe);
            return;
        }
        ArmazenarNFSeNacional(comp, R, nullptr);
    });
}

void TRUVeNFSeProviderCoplanAPIPropria::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& R) {
    if (R.Metodo == TMetodo::tmConsultarNFSePorChave)
        TratarRetornoConsultaNFSeporChave(R);
    else
        Familia().TratarRetornoConsultaNFSe(R);
}

// --- cancellation and substitution ----------------------------------------------------------------------

void TRUVeNFSeProviderCoplanAPIPropria::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    PrepararSoap();
    Familia().PrepararCancelaNFSe(R);
}

void TRUVeNFSeProviderCoplanAPIPropria::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    Familia().TratarRetornoCancelaNFSe(R);
}

void TRUVeNFSeProviderCoplanAPIPropria::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& R) {
    PrepararSoap();
    if (R.PedCanc.isEmpty()) {
        erro(R, "X107", QStringLiteral("Pedido de Cancelamento não informado."));
        return;
    }
    TNotasFiscais& notas = Owner().NotasFiscais();
    if (notas.Count() < 1)
        erro(R, "X002", QStringLiteral("Nenhum RPS adicionado ao componente."));
    else if (notas.Count() > 1)
        erro(R, "X003",
             QStringLiteral("Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: %1")
                 .arg(notas.Count()));
    if (R.Erros().Count() > 0)
        return;
    const TDocElement& e = ConfigMsgDados.SubstituirNFSe;
    const QString N = DeclaracaoNameSpace(e.xmlns);
    TNotaFiscal& nota = *notas[0];
    const QString dps = RpsDaMensagem(nota, ConfigAssinar.RpsSubstituirNFSe, N,
                                      [](const QString& x) { return nacional::semQuebras(x); });
    const QString& id = ConfigGeral.Identificador;
    const QString atributo =
        id.isEmpty() ? QString()
                     : QLatin1Char(' ') + id + QStringLiteral("=\"Sub_") +
                           talvex::text::onlyDigits(nota.NFSe().IdentificacaoRps.Numero) + QLatin1Char('"');
    R.ArquivoEnvio = QLatin1Char('<') + e.DocElemento + N + QStringLiteral("><SubstituicaoNfse") + atributo +
                     QLatin1Char('>') + R.PedCanc + dps + QStringLiteral("</SubstituicaoNfse></") +
                     e.DocElemento + QLatin1Char('>');
}

void TRUVeNFSeProviderCoplanAPIPropria::TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse& R) {
    Familia().TratarRetornoSubstituiNFSe(R);
}

} // namespace talvex::nfse::providers

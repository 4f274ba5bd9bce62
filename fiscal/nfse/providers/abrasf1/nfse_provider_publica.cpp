#include "fiscal/nfse/providers/abrasf1/nfse_provider_publica.h"

#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/mensagem_envio.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The Id attribute as the city spells it, on what is signed and on the returned InfNfse, and the note's
// address beside its number there.
constexpr char kIdPublica[] = "id";
inline constexpr campos::retorno::CampoRetorno kLinkVisualizacaoNfse{
    {"#1", "LinkVisualizacaoNfse", TRUVeTipoCampo::tcStr, 1, 500, 0, 1, "Endereço de visualização da NFS-e"}};

// A note number in the city's 15 digits; empty when the text is not a whole number.
QString quinzeDigitosPublica(const QString& numero) {
    const QString t = numero.trimmed();
    static const QRegularExpression inteiro(QStringLiteral("^[0-9]{1,15}$"));
    if (!inteiro.match(t).hasMatch())
        return QString();
    return t.rightJustified(15, QLatin1Char('0'));
}

} // namespace

QString TRUVeNFSeXWebservicePublica::Cancelar(const QString& ACabecalho, const QString& AMSG) {
    return TRUVeNFSeXWebserviceSoap11::Cancelar(
        ACabecalho, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + AMSG);
}

namespace providers {

using namespace abrasf2;

void TRUVeNFSeProviderPublica::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv1::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.Identificador = QLatin1String(kIdPublica);
    g.UseCertificateHTTP = false;
    g.CancPreencherMotivo = true;
    g.ServicosDisponibilizados().EnviarUnitario = true;
    TConfigAssinar& a = ConfigAssinar;
    a.Rps = a.LoteRps = a.ConsultarSituacao = a.ConsultarLote = a.ConsultarNFSeRps = a.ConsultarNFSe =
        a.CancelarNFSe = a.LoteGerarNFSe = true;
    // A range asked for by its two numbers is the same signed message as the query by number.
    a.ConsultarNFSePorFaixa = true;
    // The message namespace from the city table (the system's package's, in the provider's section).
    DefinirTodosNameSpaces(XMLNameSpaceDaCidade());
    ConfigGeral.RequerXMLNameSpace = true;
    TConfigMsgDados& m = ConfigMsgDados;
    m.ConsultarNFSe.DocElemento = m.ConsultarNFSePorFaixa.DocElemento =
        QStringLiteral("ConsultarNfseFaixaEnvio");
    // The cancellation's signature stands inside "Pedido", beside what it signs.
    m.CancelarNFSe.DocElemento = QStringLiteral("Pedido");
    m.GerarNFSe.InfElemento = QStringLiteral("InfRps");
    m.GerarNFSe.DocElemento = QStringLiteral("Rps");
    ConfigWebServices.AtribVerLote = QStringLiteral("versao");
    DefinirTodosSchemas(QStringLiteral("schema_nfse_v03.xsd"));
}

QString TRUVeNFSeProviderPublica::NaturezaOperacaoDescricao(TnfseNaturezaOperacao t) {
    if (t == TnfseNaturezaOperacao::no511)
        return QStringLiteral("511 - ISS devido para outro município (Simples Nacional)");
    return TRUVeNFSeProviderABRASFv1::NaturezaOperacaoDescricao(t);
}

QString TRUVeNFSeProviderPublica::MontarIdCancelamento(const QString&, const QString&,
                                                       const QString& ANumero) {
    const QString& id = ConfigGeral.Identificador;
    if (id.isEmpty())
        return QString();
    return QLatin1Char(' ') + id + QStringLiteral("=\"CANC") + EscaparTextoXml(ANumero) + QLatin1Char('"');
}

namespace {

// The package places the signature of the batch queries and of the range query right after the
// provider's block it follows ("Prestador"), not at the end of the message. The signature covers the whole
// document less itself, so moving it within its parent keeps it valid.
void assinaturaAposPrestador(QString& AXml) {
    const qsizetype fimPrestador = AXml.indexOf(QLatin1String("</Prestador>"));
    const qsizetype ini = AXml.indexOf(QLatin1String("<Signature"));
    const QLatin1String fecha("</Signature>");
    const qsizetype fim = ini < 0 ? -1 : AXml.indexOf(fecha, ini);
    if (fimPrestador < 0 || ini < fimPrestador || fim < 0)
        return;
    const QString assinatura = AXml.mid(ini, fim + fecha.size() - ini);
    AXml.remove(ini, assinatura.size());
    AXml.insert(fimPrestador + qsizetype(sizeof("</Prestador>") - 1), assinatura);
}

} // namespace

void TRUVeNFSeProviderPublica::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo AMetodo) {
    if (AMetodo == TMetodo::tmConsultarSituacao || AMetodo == TMetodo::tmConsultarLote ||
        AMetodo == TMetodo::tmConsultarNFSe || AMetodo == TMetodo::tmConsultarNFSePorFaixa)
        assinaturaAposPrestador(R.ArquivoEnvio);
    // The package holds the RPS as the city first took it: a batch or a note with one of the groups the
    // city added since is checked by the city alone; every other message is held to the package.
    static const QRegularExpression novos(
        QStringLiteral("<(\\w+:)?(Destinatario|Imovel|ConstrucaoCivil|comExt|TributosFederais|tribMun|"
                       "UnidadeServico|CodigoMunicipioLocalPrestacao|CodigoPaisLocalPrestacao|cNBS)"
                       "[\\s/>]"));
    if ((AMetodo == TMetodo::tmRecepcionar || AMetodo == TMetodo::tmGerar) &&
        novos.match(R.ArquivoEnvio).hasMatch())
        return;
    TRUVeNFSeProviderABRASFv1::ValidarMensagemSchema(R, AMetodo);
}

void TRUVeNFSeProviderPublica::PrepararEmite(TNFSeEmiteResponse& R) {
    ConfigAssinar.IncluirURI = true;
    if (R.ModoEnvio != TmodoEnvio::meUnitario) {
        TRUVeNFSeProviderABRASFv1::PrepararEmite(R);
        return;
    }
    TNFSeParamsResponse p;
    if (!PrepararLoteEmissao(R, p, SemQuebras))
        return;
    const QString& ns = ConfigMsgDados.GerarNFSe.xmlns;
    R.ArquivoEnvio = QStringLiteral("<GerarNfseEnvio") +
                     (ns.isEmpty() ? QString() : DeclaracaoNameSpace(ns)) + QLatin1Char('>') + p.Xml +
                     QStringLiteral("</GerarNfseEnvio>");
}

void TRUVeNFSeProviderPublica::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    if (R.ModoEnvio != TmodoEnvio::meUnitario) {
        TRUVeNFSeProviderABRASFv1::TratarRetornoEmite(R);
        return;
    }
    LerRetorno(R, [&](No raiz) {
        LerMensagensRetorno(raiz, R, QString::fromLatin1(msg::ListaMensagemRetornoLote));
        R.Data = data(raiz, recibo::DataRecebimento, FpFormatoDataRecebimento);
        R.Protocolo = texto(raiz, recibo::Protocolo);
        if (R.Erros().Count() == 0)
            LerListaNfse(raiz, R);
        R.Sucesso = R.Erros().Count() == 0;
    });
}

void TRUVeNFSeProviderPublica::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    Owner().NotasFiscais().Clear();
    LerRetorno(R, [&](No raiz) {
        R.Sucesso = R.Erros().Count() == 0;
        No grupo = filho(filho(raiz, nota::ListaNfse), nota::CompNfse);
        if (!grupo)
            grupo = filho(raiz, nota::ComplNfse);
        if (!grupo) {
            if (R.Sucesso)
                AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
            R.Sucesso = false;
            return;
        }
        const No tc = filho(grupo, nota::tcCompNfse);
        const No x = tc ? tc : grupo;
        if (const No conf = filho(filho(x, canc::NfseCancelamento), canc::Confirmacao::nome)) {
            R.Data = data(conf, canc::Confirmacao::DataHora, FpFormatoDataHora);
            R.DescSituacao = QStringLiteral("Nota Cancelada");
        }
        const No nfse = filho(x, nota::Nfse);
        if (!nfse)
            return;
        const No inf = filho(nfse, nota::InfNfse::nome);
        if (!inf)
            throw ERUVeDFeException(QStringLiteral("A NFS-e da resposta não tem o grupo InfNfse."));
        R.idNota = talvex::dfe::atributo(inf, kIdPublica);
        R.NumeroNota = texto(inf, nota::InfNfse::Numero);
        R.Link = texto(inf, kLinkVisualizacaoNfse).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        R.CodigoVerificacao = texto(inf, nota::InfNfse::CodigoVerificacao);
        R.Data = data(inf, nota::InfNfse::DataEmissao, FpFormatoDataEmissao);
        TNotaFiscal* nota = AtribuirXmlNFSe(Owner().NotasFiscais().FindByNFSe(R.NumeroNota), grupo);
        GravarArquivoNFSe(*nota);
    });
}

void TRUVeNFSeProviderPublica::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& R) {
    TInfConsultaNFSe& i = R.InfConsultaNFSe();
    R.Metodo = TMetodo::tmConsultarNFSe;
    if (i.tpConsulta != TtpConsulta::tcPorNumero && i.tpConsulta != TtpConsulta::tcPorFaixa) {
        // The city answers a range of numbers only: a period or any other criterion would be lost.
        AdicionarErro(
            R, QStringLiteral("X001"),
            i.tpConsulta == TtpConsulta::tcPorPeriodo
                ? QStringLiteral("Serviço não implementado pelo Provedor: a consulta por período não "
                                 "existe nesta cidade; consulte por número ou faixa de números.")
                : QStringLiteral("Serviço não implementado pelo Provedor."));
        return;
    }
    const QString fim = i.NumeroFinNFSe.trimmed().isEmpty() && i.tpConsulta == TtpConsulta::tcPorNumero
                            ? i.NumeroIniNFSe
                            : i.NumeroFinNFSe;
    const QString ini15 = quinzeDigitosPublica(i.NumeroIniNFSe);
    const QString fim15 = quinzeDigitosPublica(fim);
    for (const auto& [texto, digitos, nome] : {std::tuple{i.NumeroIniNFSe, ini15, QStringLiteral("inicial")},
                                               std::tuple{fim, fim15, QStringLiteral("final")}})
        if (digitos.isEmpty())
            AdicionarErro(
                R, QStringLiteral("X001"),
                QStringLiteral("Número %1 da faixa de NFS-e \"%2\" não é um número inteiro de até 15 "
                               "dígitos: informe-o.")
                    .arg(nome, texto));
    if (R.Erros().Count() > 0)
        return;
    i.NumeroIniNFSe = ini15;
    i.NumeroFinNFSe = fim15;
    const QString& ns = ConfigMsgDados.ConsultarNFSe.xmlns;
    const auto& e = Owner().Configuracoes().Geral().Emitente;
    R.ArquivoEnvio = QStringLiteral("<ConsultarNfseFaixaEnvio") +
                     (ns.isEmpty() ? QString() : DeclaracaoNameSpace(ns)) + QStringLiteral("><Prestador>") +
                     el(QString(), QStringLiteral("Cnpj"), talvex::text::onlyDigits(e.CNPJ)) +
                     MontarTagInscricaoMunicipal(e.InscMun, QString()) +
                     QStringLiteral("</Prestador><Faixa>") +
                     el(QString(), QStringLiteral("NumeroNfseInicial"), ini15) +
                     el(QString(), QStringLiteral("NumeroNfseFinal"), fim15) +
                     QStringLiteral("</Faixa></ConsultarNfseFaixaEnvio>");
}

void TRUVeNFSeProviderPublica::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    TInfCancelamento& i = R.InfCancelamento();
    if (i.NumeroNFSe.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X108"), QStringLiteral("Número da NFSe não informado."));
        return;
    }
    const QString numero = quinzeDigitosPublica(i.NumeroNFSe);
    if (numero.isEmpty()) {
        AdicionarErro(
            R, QStringLiteral("X108"),
            QStringLiteral("Número da NFSe \"%1\" não é um número inteiro de até 15 dígitos: informe o "
                           "número da nota.")
                .arg(i.NumeroNFSe));
        return;
    }
    // The city's number starts with the year of issue: without the date there is no number to cancel.
    if (!positiva(i.DataEmissaoNFSe)) {
        AdicionarErro(
            R, QStringLiteral("X108"),
            QStringLiteral("Data de emissão da NFSe (DataEmissaoNFSe) não informada: o número que a "
                           "cidade cancela começa pelo ano de emissão."));
        return;
    }
    i.NumeroNFSe = numero;
    TRUVeNFSeProviderABRASFv1::PrepararCancelaNFSe(R);
}

void TRUVeNFSeProviderPublica::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& R, TNFSeParamsResponse& P) {
    const TInfCancelamento& i = R.InfCancelamento();
    const QString& t = P.Prefixo2;
    const QString numero = i.DataEmissaoNFSe.toString(QStringLiteral("yyyy")) + i.NumeroNFSe.mid(4);
    const auto& e = Owner().Configuracoes().Geral().Emitente;
    const QString id = el(t, QStringLiteral("Numero"), numero) +
                       el(t, QStringLiteral("Cnpj"), talvex::text::onlyDigits(e.CNPJ)) +
                       MontarTagInscricaoMunicipal(e.InscMun, t) +
                       el(t, QStringLiteral("CodigoMunicipio"), EscaparTextoXml(ConfigGeral.CodIBGE));
    P.Motivo = el(t, QStringLiteral("MotivoCancelamento"), EscaparTextoXml(P.Motivo));
    R.ArquivoEnvio = abrasf::PedidoCancelamentoEscrito(P, {.identificacao = id,
                                                           .codigo = i.CodCancelamento,
                                                           .atributos = P.IdAttr,
                                                           .prefixoPedido = P.Prefixo});
}

} // namespace providers

} // namespace talvex::nfse

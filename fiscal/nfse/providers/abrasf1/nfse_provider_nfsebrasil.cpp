#include "fiscal/nfse/providers/abrasf1/nfse_provider_nfsebrasil.h"
#include "fiscal/dfe/xml_namespaces.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/providers/abrasf/lote_rps.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/campos_abrasf_leitura.h"
#include "fiscal/nfse/campos_abrasf_retorno.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/campos_provedor.h"
#include "fiscal/nfse/providers/abrasf1/campos_nfsebrasil.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

#include <QRegularExpression>

namespace talvex::nfse {

namespace {

// RPC-encoded operations: each element carries the SOAP encoding style, the content (composed by the
// client) and the credentials. The answer is cleaned in the service's order, the "R$", "&" and "]]" it
// leaves in its texts included.
using L = TLimpeza;
constexpr TParteCorpo kCruBrasil{nullptr, TEmbutir::emCru};
const TTabelaCliente& clienteNFSeBrasil() {
    static const TTabelaCliente t{
        .declaracoes = {{"xmlns:urn", TValorCidade::vcNenhum, TALVEX_XMLNS_LOTERPS},
                        {"xmlns:xsi", TValorCidade::vcNenhum, TALVEX_XMLNS_XSI},
                        {"xmlns:xsd", TValorCidade::vcNenhum, TALVEX_XMLNS_XSD}},
        .declaracoesCorpo = {{"soapenv:encodingStyle", TValorCidade::vcNenhum, TALVEX_XMLNS_SOAP_ENCODING}},
        .prefixoAcao = TValorCidade::vcNenhum,
        .mensagem = kCruBrasil,
        .limpeza = {{L::lpUTF8ComDeclaracao},
                    {L::lpBody},
                    {L::lpDecodificarEntidades},
                    {L::lpRemoverDeclaracao},
                    {L::lpRemoverDeclaracao},
                    {L::lpRemoverCDATA},
                    {L::lpRemoverEspacosEntreTags},
                    {L::lpRemoverPrefixosNamespace},
                    {L::lpRemoverQuebrasLinhaXml},
                    {L::lpSubstituir, "R$", ""},
                    {L::lpSubstituir, "&", "&amp;"},
                    {L::lpSubstituir, "]]", ""}},
        .operacoes = {
            {.metodo = TMetodo::tmRecepcionar,
             .elemento = "urn:tm_lote_rps_service.importarLoteRPS",
             .acao = TALVEX_SOAPACTION_LOTERPS "importarLoteRPS",
             .resposta = {"return", "RespostaLoteRps"}},
            {.metodo = TMetodo::tmConsultarLote,
             .elemento = "urn:tm_lote_rps_service.consultarLoteRPS",
             .acao = TALVEX_SOAPACTION_LOTERPS "consultarLoteRPS",
             .resposta = {"return"}},
            {.metodo = TMetodo::tmConsultarNFSePorRps,
             .elemento = "urn:tm_lote_rps_service.consultarRPS",
             .acao = TALVEX_SOAPACTION_LOTERPS "consultarRPS",
             .resposta = {"return"}},
            {.metodo = TMetodo::tmConsultarNFSe,
             .elemento = "urn:tm_lote_rps_service.consultarNFSE",
             .acao = TALVEX_SOAPACTION_LOTERPS "consultarNFSE",
             .resposta = {"return", "ConsultarNfseResposta"}},
            {.metodo = TMetodo::tmCancelarNFSe,
             .elemento = "urn:tm_lote_rps_service.cancelarNFSE",
             .acao = TALVEX_SOAPACTION_LOTERPS "cancelarNFSE",
             .resposta = {"return", "ConsultarNfseResposta"}},
            // The test element ends in "Request", its action does not.
            {.metodo = TMetodo::tmTeste,
             .elemento = "urn:tm_lote_rps_service.testarLoteRPSRequest",
             .acao = TALVEX_SOAPACTION_LOTERPS "testarLoteRPS",
             .resposta = {"return", "RespostaLoteRps"}},
        }};
    return t;
}

} // namespace

// --- writer ------------------------------------------------------------------------------------------------

bool TNFSeW_NFSeBrasil::GerarXml() {
    ListaDeAlertas().clear();
    Document().Clear();
    Document().SetRoot(CreateElement(QStringLiteral("Rps")));
    Document().Root()->AppendChild(GerarInfRps());
    return true;
}

void TNFSeW_NFSeBrasil::MontarIdRps() {
    NFSe->InfID.ID = NFSe->IdentificacaoRps.Numero;
}

TNFSeW_ABRASFv1::No TNFSeW_NFSeBrasil::GerarServico() {
    // The family's nodes inside the group, and the item's code in the writer's format.
    leiaute::Ganchos g;
    g.grupo("valores", [this](const leiaute::Contexto&, const QString&) { return GerarValores(); }, {})
        .grupo("municipioServico",
               [this](const leiaute::Contexto&, const QString&) { return GerarCodigoMunicipioServico(); }, {})
        .escritoTexto("itemListaServico", [this](const leiaute::Contexto&) {
            return AjustarCodigoItemServico(NFSe->Servico.ItemListaServico, FormatoItemListaServico);
        });
    return leiaute::escrever(*this, campos::nfsebrasil::leiautes::servico, *NFSe, g);
}

TNFSeW_ABRASFv1::No TNFSeW_NFSeBrasil::GerarTomador() {
    const TDadosTomador& x = NFSe->Tomador;
    if (x.IdentificacaoTomador.CpfCnpj.isEmpty() && x.RazaoSocial.isEmpty() &&
        x.Endereco.Endereco.isEmpty() && x.Contato.Telefone.isEmpty() && x.Contato.Email.isEmpty())
        return nullptr;
    leiaute::Ganchos g;
    // A taker abroad is named, not identified.
    g.grupo("identificacaoTomador",
            [this, &x](const leiaute::Contexto&, const QString&) -> No {
                if (x.Endereco.UF == QLatin1String("EX") ||
                    (x.IdentificacaoTomador.CpfCnpj.isEmpty() &&
                     x.IdentificacaoTomador.InscricaoMunicipal.isEmpty()))
                    return nullptr;
                return GerarIdentificacaoTomador();
            },
            {})
        .grupo("enderecoTomador",
               [this](const leiaute::Contexto&, const QString&) { return GerarEnderecoTomador(); }, {});
    return leiaute::escrever(*this, campos::nfsebrasil::leiautes::tomador, *NFSe, g);
}

TNFSeW_ABRASFv1::No TNFSeW_NFSeBrasil::GerarEnderecoTomador() {
    if (abrasf::EnderecoSemDados(NFSe->Tomador.Endereco))
        return nullptr;
    return leiaute::escrever(*this, campos::nfsebrasil::leiautes::enderecoTomador, *NFSe, {});
}

// --- reader ------------------------------------------------------------------------------------------------

namespace ra1 = campos::abrasf1;
namespace rr = campos::retorno;

namespace {
namespace lab = leitura_abrasf;
using NoBr = const TRUVeXmlNode*;

// The names of the city's note where they differ from the layout's: the provider's CNPJ, the withheld ISS
// and the liquid value in capitals, the RPS number in InfNfse, remarks in the service.
namespace brasil {
inline constexpr Campo CNPJ = ra1::Prestador::Cnpj.comTag("CNPJ");
inline constexpr Campo NumeroRps = campos::abrasf2::InfNfse::NumeroRps;
inline constexpr Campo Observacoes = ra1::InfNfse::OutrasInformacoes.comTag("Observacoes");
inline constexpr Campo ISSRetido = ra1::Valores::IssRetido.campo.comTag("ISSRetido");
inline constexpr Campo ValorLiquidoNFSe = ra1::Valores::ValorLiquidoNfse.campo.comTag("ValorLiquidoNFSe");
} // namespace brasil

// The note's amounts, each a number in the city's own form (LerValor), under the city's spellings.
struct TValorBrasil {
    Campo campo;
    DecimalExato TValores::*destino;
};
namespace v1 = ra1::Valores;
const TValorBrasil kValoresBrasil[] = {
    {v1::ValorServicos.campo, &TValores::ValorServicos},
    {v1::ValorDeducoes.campo, &TValores::ValorDeducoes},
    {v1::ValorPis.campo.comTag("ValorPIS"), &TValores::ValorPis},
    {v1::ValorCofins.campo.comTag("ValorCOFINS"), &TValores::ValorCofins},
    {v1::ValorInss.campo.comTag("ValorINSS"), &TValores::ValorInss},
    {v1::ValorIr.campo.comTag("ValorIR"), &TValores::ValorIr},
    {v1::ValorCsll.campo.comTag("ValorCSLL"), &TValores::ValorCsll},
    {v1::ValorIss.campo.comTag("ValorISS"), &TValores::ValorIss},
    {v1::OutrasRetencoes.campo, &TValores::OutrasRetencoes},
    {v1::BaseCalculo.campo, &TValores::BaseCalculo},
    {v1::Aliquota.campo.comTag("AliquotaServicos"), &TValores::Aliquota},
    {v1::ValorIssRetido.comTag("ValorISSRetido"), &TValores::ValorIssRetido},
    {v1::DescontoCondicionado.campo.comTag("ValorDescontoCondicionado"), &TValores::DescontoCondicionado},
    {v1::DescontoIncondicionado.campo.comTag("ValorDescontoIncondicionado"),
     &TValores::DescontoIncondicionado},
};

QDateTime dataBrasil(NoBr n, const Campo& c) {
    const QString t = lab::texto(n, c);
    if (t.isEmpty())
        return QDateTime();
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw ERUVeNFSeException(
            QStringLiteral("O elemento %1 traz a data \"%2\", que não é dia/mês/ano.").arg(c.tagTexto(), t));
    return QDateTime(d, QTime(0, 0));
}
} // namespace

double TNFSeR_NFSeBrasil::LerValor(const QString& ATexto, const QString& AElemento) {
    QString t = ATexto.trimmed();
    if (t.isEmpty())
        return 0;
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    static const QRegularExpression kNumero(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    if (!kNumero.match(t).hasMatch())
        throw ERUVeNFSeException(
            QStringLiteral("O elemento %1 traz o valor \"%2\", que não é um número.").arg(AElemento, ATexto));
    return t.toDouble();
}

QDateTime TNFSeR_NFSeBrasil::LerCompetenciaTexto(const QString& ATexto) {
    bool okAno = false, okMes = false;
    const int ano = ATexto.mid(0, 4).toInt(&okAno);
    const int mes = ATexto.mid(4, 2).toInt(&okMes);
    const QDate d(ano, mes, 1);
    return okAno && okMes && ATexto.size() >= 6 && d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

bool TNFSeR_NFSeBrasil::LerXml() {
    LerEmRascunho([this] { lerDocumento(); });
    return true;
}

void TNFSeR_NFSeBrasil::lerDocumento() {
    const No raiz = IniciarLeitura();
    NFSe->Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNenhum;
    if (tpXML == TtpXML::txmlNFSe) {
        const No comp = lab::filho(raiz, rr::nota::CompNfse);
        const No base = comp ? comp : raiz;
        if (const No nfse = lab::filho(base, rr::nota::Nfse))
            LerInfNfse(nfse);
        LerNfseCancelamento(base);
        LerNfseSubstituicao(base);
        LerCampoLink();
    } else
        LerXmlRps(raiz);
    Document().Clear();
}

void TNFSeR_NFSeBrasil::LerInfNfse(No ANode) {
    namespace i = ra1::InfNfse;
    namespace r = ra1::InfRps;
    const No inf = lab::filho(ANode, i::grupo);
    if (!inf)
        return;
    TNFSe& n = *NFSe;
    IRUVeNFSeXProvider& p = Provider();
    bool ok = false;
    n.Numero = lab::texto(inf, i::Numero);
    n.CodigoVerificacao = lab::texto(inf, i::CodigoVerificacao);
    n.DataEmissao = dataBrasil(inf, i::DataEmissao);
    n.NfseSubstituida = lab::texto(inf, i::NfseSubstituida);
    n.IdentificacaoRps.Numero = lab::texto(inf, brasil::NumeroRps);
    n.IdentificacaoRps.Serie = QStringLiteral("1");
    n.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
    n.DataEmissaoRps = dataBrasil(inf, i::DataEmissaoRps);
    const QString natureza = lab::texto(inf, r::NaturezaOperacao);
    if (!natureza.isEmpty())
        n.NaturezaOperacao = StrToNaturezaOperacao(ok, natureza);
    const QString regime = lab::texto(inf, r::RegimeEspecialTributacao);
    if (!regime.isEmpty())
        n.RegimeEspecialTributacao = p.StrToRegimeEspecialTributacao(ok, regime);
    n.OptanteSimplesNacional = p.StrToSimNao(ok, lab::texto(inf, r::OptanteSimplesNacional));
    n.IncentivadorCultural = p.StrToSimNao(ok, lab::texto(inf, r::IncentivadorCultural));
    // A competence that gives no year and month leaves the note without one (the provider names it).
    n.Competencia = LerCompetenciaTexto(lab::texto(inf, i::Competencia));
    n.OutrasInformacoes = SemQuebras(lab::texto(inf, i::OutrasInformacoes));
    LerServico(inf);
    if (const No s = lab::filho(inf, ra1::Servico::grupo)) {
        const QString obs = lab::texto(s, brasil::Observacoes);
        if (!obs.isEmpty())
            n.OutrasInformacoes = SemQuebras(obs);
    }
    n.ValorCredito = LerValor(lab::texto(inf, i::ValorCredito), i::ValorCredito.tagTexto());
    if (const No ps = lab::filho(inf, ra1::PrestadorServico::grupo)) {
        TDadosPrestador& x = n.Prestador;
        const No id = lab::filho(ps, campos::leitura::IdentificacaoPrestador);
        x.IdentificacaoPrestador.CpfCnpj = lab::texto(id, brasil::CNPJ);
        x.IdentificacaoPrestador.InscricaoMunicipal = lab::texto(id, ra1::Prestador::InscricaoMunicipal);
        x.RazaoSocial = lab::texto(ps, ra1::PrestadorServico::RazaoSocial);
        x.NomeFantasia = lab::texto(ps, ra1::PrestadorServico::NomeFantasia);
        if (const No e = lab::filho(ps, ra1::Endereco::grupo))
            LerEndereco(e, x.Endereco);
    }
    LerTomador(inf);
    LerIntermediarioServico(inf);
    LerOrgaoGerador(inf);
    LerConstrucaoCivil(inf);
}

void TNFSeR_NFSeBrasil::LerValores(No ANode) {
    const No g = lab::filho(ANode, ra1::Valores::grupo);
    if (!g)
        return;
    TValores& v = NFSe->Servico.Valores;
    for (const TValorBrasil& k : kValoresBrasil)
        v.*k.destino = LerValor(lab::texto(g, k.campo), k.campo.tagTexto());
    bool ok = false;
    const QString retido = lab::texto(g, brasil::ISSRetido);
    if (!retido.isEmpty())
        v.IssRetido = Provider().StrToSituacaoTributaria(ok, retido);
    const double liquido =
        std::round(LerValor(lab::texto(g, brasil::ValorLiquidoNFSe), brasil::ValorLiquidoNFSe.tagTexto()) *
                   10000) /
        10000;
    if (liquido != 0)
        v.ValorLiquidoNfse = liquido;
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
}

void TNFSeR_NFSeBrasil::LerTomador(No ANode) {
    TNFSeR_ABRASFv1::LerTomador(ANode);
    const No g = lab::filho(ANode, campos::leitura::TomadorServico);
    const No id = lab::filho(g, ra1::IdentificacaoTomador::grupo);
    const QString doc = lab::texto(id, ra1::CpfCnpj::grupo.nome);
    if (id && !doc.isEmpty() && !lab::filho(lab::filho(id, ra1::CpfCnpj::grupo), ra1::CpfCnpj::Cnpj.tag) &&
        !lab::filho(lab::filho(id, ra1::CpfCnpj::grupo), ra1::CpfCnpj::Cpf.tag))
        NFSe->Tomador.IdentificacaoTomador.CpfCnpj = doc;
}

// --- client ------------------------------------------------------------------------------------------------

const TTabelaCliente* TRUVeNFSeXWebserviceNFSeBrasil::Tabela() const {
    return &clienteNFSeBrasil();
}

QString TRUVeNFSeXWebserviceNFSeBrasil::DadosUsuario() const {
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    const int cidade = c ? c->Geral().CodigoMunicipio() : 0;
    const QString cnpj = c ? talvex::text::onlyDigits(c->Geral().Emitente.CNPJ) : QString();
    const QString chave = c ? c->Geral().Emitente.WSChaveAcesso.toLower() : QString();
    return QStringLiteral("<codMunicipio xsi:type=\"xsd:string\">") + QString::number(cidade) +
           QStringLiteral("</codMunicipio><cnpjPrestador xsi:type=\"xsd:string\">") + cnpj +
           QStringLiteral("</cnpjPrestador><hashValidador xsi:type=\"xsd:string\">") + chave.toHtmlEscaped() +
           QStringLiteral("</hashValidador>");
}

QString TRUVeNFSeXWebserviceNFSeBrasil::operacao(TMetodo AMetodo, const QString& AConteudo) {
    return ExecutarOperacao(*clienteNFSeBrasil().Linha(AMetodo), QString(), AConteudo + DadosUsuario());
}

QString TRUVeNFSeXWebserviceNFSeBrasil::Recepcionar(const QString&, const QString& AMSG) {
    return operacao(TMetodo::tmRecepcionar, QStringLiteral("<xml xsi:type=\"xsd:string\">") +
                                                Embutir(AMSG, TEmbutir::emCDATA) + QStringLiteral("</xml>"));
}
QString TRUVeNFSeXWebserviceNFSeBrasil::TesteEnvio(const QString&, const QString& AMSG) {
    return operacao(TMetodo::tmTeste, QStringLiteral("<xml xsi:type=\"xsd:string\">") +
                                          Embutir(AMSG, TEmbutir::emEscapado) + QStringLiteral("</xml>"));
}
QString TRUVeNFSeXWebserviceNFSeBrasil::ConsultarLote(const QString&, const QString& AMSG) {
    return operacao(TMetodo::tmConsultarLote, QStringLiteral("<protocolo>") +
                                                  Embutir(AMSG, TEmbutir::emEscapado) +
                                                  QStringLiteral("</protocolo>"));
}
QString TRUVeNFSeXWebserviceNFSeBrasil::ConsultarNFSePorRps(const QString&, const QString& AMSG) {
    return operacao(TMetodo::tmConsultarNFSePorRps, QStringLiteral("<numeroRPS>") +
                                                        Embutir(AMSG, TEmbutir::emEscapado) +
                                                        QStringLiteral("</numeroRPS>"));
}
QString TRUVeNFSeXWebserviceNFSeBrasil::ConsultarNFSe(const QString&, const QString& AMSG) {
    return operacao(TMetodo::tmConsultarNFSe, QStringLiteral("<numeroNFSE>") +
                                                  Embutir(AMSG, TEmbutir::emEscapado) +
                                                  QStringLiteral("</numeroNFSE>"));
}
QString TRUVeNFSeXWebserviceNFSeBrasil::Cancelar(const QString&, const QString& AMSG) {
    return operacao(TMetodo::tmCancelarNFSe, QStringLiteral("<numeroNFSE>") +
                                                 Embutir(AMSG, TEmbutir::emEscapado) +
                                                 QStringLiteral("</numeroNFSE>"));
}

// --- provider ----------------------------------------------------------------------------------------------

namespace providers {

using namespace abrasf2;
namespace nb = campos::nfsebrasil;
namespace resp = campos::nfsebrasil::RespostaLoteRps;

namespace {
NoBr primeiroReturn(NoBr n) {
    if (!n)
        return nullptr;
    if (n->LocalName().compare(QLatin1String(nb::Return), Qt::CaseInsensitive) == 0)
        return n;
    for (const auto& c : n->Childrens())
        if (c->NodeType() == TRUVeXmlNodeType::ntElement)
            if (NoBr r = primeiroReturn(c.get()))
                return r;
    return nullptr;
}
} // namespace

void TRUVeNFSeProviderNFSeBrasil::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv1::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.UseCertificateHTTP = g.ConsultaSitLote = false;
    g.Autenticacao().RequerCertificado = false;
    g.Autenticacao().RequerChaveAcesso = true;
    g.ServicosDisponibilizados().ConsultarSituacao = false;
    g.ServicosDisponibilizados().TestarEnvio = true;
    // The key goes lower-cased as the validation hash: masked in that form too.
    g.FormasSegredo |= fsMinusculas;
    TConfigMsgDados& m = ConfigMsgDados;
    m.Prefixo = QStringLiteral("xs");
    // The schema declarations are written by the batch itself (DeclaracoesEsquema); the RPS has none.
    DefinirTodosNameSpaces(QString());
    m.ConsultarNFSe.DocElemento = QStringLiteral("ConsultarNfsePorRpsEnvio");
    ConfigWebServices.AtribVerLote = QStringLiteral("versao=\"1\"");
    DefinirTodosSchemas(QStringLiteral("rps.xsd"));
    ConfigSchemas.Validar = false;
}

QString TRUVeNFSeProviderNFSeBrasil::MontarIdLote(const QString& ALote) {
    return AtributoIdentificador(ALote);
}

QString TRUVeNFSeProviderNFSeBrasil::DeclaracoesEsquema(TNFSeWebserviceResponse& R) const {
    const bool producao = Owner().Configuracoes().WebServices().AmbienteCodigo() == 1;
    const QString esquema =
        (producao ? ConfigWebServices.Producao() : ConfigWebServices.Homologacao()).XMLNameSpace.trimmed();
    if (esquema.isEmpty()) {
        AdicionarErro(
            R, QStringLiteral("X999"),
            QStringLiteral("A tabela de cidades não informa o endereço do esquema deste município (%1): "
                           "informe-o nas configurações da NFS-e.")
                .arg(producao ? QStringLiteral("ProXMLNameSpace") : QStringLiteral("HomXMLNameSpace")));
        return QString();
    }
    return QStringLiteral(" xmlns:xs=\"") + EscaparTextoXml(esquema) +
           QStringLiteral("\" xmlns:xsi=\"" TALVEX_XMLNS_XSI "\"");
}

bool TRUVeNFSeProviderNFSeBrasil::AceitaModo(TmodoEnvio AModo) const {
    return AModo != TmodoEnvio::meLoteSincrono && AModo != TmodoEnvio::meUnitario;
}

void TRUVeNFSeProviderNFSeBrasil::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    const QString declaracoes = DeclaracoesEsquema(R);
    if (R.Erros().Count())
        return;
    const QString tag = P.TagEnvio;
    if (R.ModoEnvio != TmodoEnvio::meLoteAssincrono) {
        R.ArquivoEnvio = QStringLiteral("<xs:") + tag + declaracoes + QLatin1Char('>') + P.Xml +
                         QStringLiteral("</xs:") + tag + QLatin1Char('>');
        return;
    }
    const QString t = QStringLiteral("xs:");
    const auto& e = Owner().Configuracoes().Geral();
    // The sending element bare; the batch unprefixed, its children in "xs".
    TNFSeParamsResponse p;
    p.TagEnvio = tag;
    p.Prefixo2 = t;
    p.Xml = P.Xml;
    R.ArquivoEnvio = talvex::nfse::abrasf::MontarLoteRps(
        p, R.NumeroLote,
        el(t, QStringLiteral("Cnpj"), talvex::text::onlyDigits(e.Emitente.CNPJ)) +
            MontarTagInscricaoMunicipal(e.Emitente.InscMun, t),
        Owner().NotasFiscais().Count(),
        {.atributosLote = QStringLiteral(" codMunicipio=\"") + QString::number(e.CodigoMunicipio()) +
                          QStringLiteral("\" versao=\"1.00\"") + declaracoes + P.IdAttr});
}

void TRUVeNFSeProviderNFSeBrasil::LerMensagensRetorno(No n, TNFSeWebserviceResponse& R, const QString&,
                                                      const QString&) {
    if (!n)
        return;
    for (const auto& c : n->Childrens()) {
        if (c->NodeType() != TRUVeXmlNodeType::ntElement)
            continue;
        const bool erros = c->LocalName() == QLatin1String(resp::erros);
        if (!erros && c->LocalName() != QLatin1String(resp::avisos))
            continue;
        const QString msg = texto(c.get(), erros ? resp::erro : resp::aviso).trimmed();
        if (msg.isEmpty())
            continue;
        TNFSeEventoCollectionItem* e = erros ? R.Erros().Add() : R.Alertas().Add();
        e->Descricao = msg;
    }
}

void TRUVeNFSeProviderNFSeBrasil::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerRetorno(R, [&](No raiz) {
        R.Sucesso = R.Erros().Count() == 0;
        R.Situacao = texto(raiz, resp::status);
        R.Protocolo = texto(raiz, resp::protocolo);
        if (talvex::text::onlyDigits(R.Protocolo).isEmpty())
            R.Protocolo.clear();
    });
}

QString TRUVeNFSeProviderNFSeBrasil::NormalizarResposta(const QString& AResposta) {
    if (AResposta.contains(QLatin1String(resp::nome)))
        return AResposta;
    QString frase = AResposta;
    try {
        TRUVeXmlDocument doc;
        doc.LoadFromXml(AResposta);
        if (NoBr r = primeiroReturn(doc.Root()))
            frase = talvex::dfe::textoDe(r);
        else
            // A document that is neither the service's answer nor its sentence (a server's or a proxy's
            // page): its markup is no message of the city's.
            frase =
                QStringLiteral("A resposta do WebService não é uma resposta do provedor (documento \"%1\"); "
                               "nada foi lido. Tente novamente mais tarde.")
                    .arg(doc.Root() ? doc.Root()->LocalName() : QString());
    } catch (const std::exception&) {
        // A sentence, not markup: the whole text.
    }
    // The answer's clean-up escapes every "&" again, so the sentence's entities stand doubly escaped.
    for (const auto& [de, para] :
         {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}})
        frase.replace(QLatin1String(de), QLatin1String(para));
    // The sentence as text of the error element: a "<" in it adds nothing.
    return QStringLiteral("<a><RespostaLoteRps><erros><erro>") + frase.trimmed().toHtmlEscaped() +
           QStringLiteral("</erro></erros></RespostaLoteRps></a>");
}

void TRUVeNFSeProviderNFSeBrasil::LerNotas(TNFSeWebserviceResponse& R, bool APorRps) {
    if (R.ArquivoRetorno.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
        return;
    }
    R.Situacao = QStringLiteral("3");
    R.ArquivoRetorno = NormalizarResposta(R.ArquivoRetorno);
    LerRetorno(R, [&](No raiz) {
        const No resposta = raiz->LocalName() == QLatin1String(resp::nome) ? raiz : filho(raiz, resp::nome);
        if (!resposta) {
            if (APorRps)
                AdicionarErro(R, QStringLiteral("X202"),
                              QStringLiteral("Lista de NFSe não encontrada! (ListaNfse)"));
            else
                AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
            return;
        }
        if (resposta != raiz)
            LerMensagensRetorno(resposta, R, QString(), QString());
        R.Sucesso = R.Erros().Count() == 0;
        // A refusal is the city's word alone.
        if (!R.Sucesso)
            return;
        R.Situacao = texto(resposta, resp::status);
        if (APorRps)
            R.Protocolo = texto(resposta, resp::protocolo);
        const No notas = filho(resposta, resp::notas);
        if (!notas) {
            AdicionarErro(R, QStringLiteral("X202"),
                          QStringLiteral("Lista de NFSe não encontrada! (ListaNfse)"));
            return;
        }
        const TRUVeXmlNodeArray lista = notas->Childrens().FindAllAnyNs(QString::fromLatin1(nb::nota::nome));
        if (lista.empty()) {
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
            return;
        }
        for (const TRUVeXmlNode* nota : lista) {
            const No xml = filho(nota, nb::nota::xml);
            if (!xml) {
                AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
                return;
            }
            const No inf = filho(filho(filho(xml, nota::CompNfse), nota::Nfse), nota::InfNfse::nome);
            if (!inf) {
                AdicionarErro(R, QStringLiteral("X203"),
                              QStringLiteral("Uma nota retornada não traz CompNfse/Nfse/InfNfse."));
                return;
            }
            const QString numero = texto(inf, nota::InfNfse::Numero);
            if (APorRps) {
                R.idNota = talvex::dfe::atributo(inf, nb::InfNfse::Id);
                R.NumeroNota = numero;
                R.CodigoVerificacao = texto(inf, nota::InfNfse::CodigoVerificacao);
                R.Data = QDateTime(QDate::fromString(texto(inf, nota::InfNfse::DataEmissao).left(10),
                                                     QStringLiteral("dd/MM/yyyy")),
                                   QTime(0, 0));
            }
            const QString competencia = texto(inf, nb::InfNfse::Competencia);
            if (!competencia.isEmpty() && !TNFSeR_NFSeBrasil::LerCompetenciaTexto(competencia).isValid())
                AdicionarErro(R, QStringLiteral("X999"),
                              QStringLiteral("A NFS-e %1 traz em Competencia \"%2\", que não dá ano e mês: "
                                             "lida sem competência.")
                                  .arg(numero, competencia));
            // A note that cannot be read is named with what stopped it; the notes read before stay.
            TNotaFiscal* n = nullptr;
            try {
                n = AtribuirXmlNFSe(Owner().NotasFiscais().FindByNFSe(numero),
                                    QString::fromUtf8(xml->OuterXml()));
            } catch (const ERUVeException& e) {
                AdicionarErro(
                    R, QStringLiteral("X999"),
                    QStringLiteral("A NFS-e %1 retornada não pôde ser lida: %2").arg(numero, e.Message()));
                continue;
            }
            if (n)
                GravarArquivoNFSe(*n);
            R.Situacao = QStringLiteral("4");
        }
    });
}

void TRUVeNFSeProviderNFSeBrasil::PedidoDoValor(TNFSeWebserviceResponse& R, const QString& AValor,
                                                const char* ACodigo, const QString& AFalta) {
    if (AValor.isEmpty())
        AdicionarErro(R, QString::fromLatin1(ACodigo), AFalta);
    else
        R.ArquivoEnvio = AValor;
}

void TRUVeNFSeProviderNFSeBrasil::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    PedidoDoValor(R, R.Protocolo, "X101", QStringLiteral("Número do Protocolo não informado."));
}

void TRUVeNFSeProviderNFSeBrasil::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    LerNotas(R, false);
}

void TRUVeNFSeProviderNFSeBrasil::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    PedidoDoValor(R, R.NumeroRps, "X102", QStringLiteral("Número do RPS/DPS não informado."));
}

void TRUVeNFSeProviderNFSeBrasil::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    LerNotas(R, true);
}

void TRUVeNFSeProviderNFSeBrasil::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& R) {
    R.Metodo = TMetodo::tmConsultarNFSe;
    R.ArquivoEnvio = R.InfConsultaNFSe().NumeroIniNFSe;
}

void TRUVeNFSeProviderNFSeBrasil::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    PedidoDoValor(R, R.InfCancelamento().NumeroNFSe, "X108", QStringLiteral("Número da NFSe não informado."));
}

} // namespace providers

} // namespace talvex::nfse

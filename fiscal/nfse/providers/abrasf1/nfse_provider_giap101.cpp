#include "fiscal/nfse/providers/abrasf1/nfse_provider_giap101.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/campos_abrasf1.h"
#include "fiscal/nfse/campos_abrasf1_partes.h"
#include "fiscal/nfse/campos_abrasf_leitura.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/providers/abrasf/campos_provedor.h"
#include "fiscal/nfse/providers/abrasf1/campos_giap101.h"
#include "fiscal/nfse/providers/abrasf1/mensagens_v3.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

namespace talvex::nfse {

namespace {
namespace wGp101 = campos::abrasf1;
namespace laGp101 = leitura_abrasf;
// Giap's answer: the "notaFiscal" with its status (200 when issued) and its "messages", each a code and a
// text given as attributes or as elements.
namespace retGiap101 {
using T = TRUVeTipoCampo;
constexpr char notaFiscal[] = "notaFiscal";
constexpr char messages[] = "messages";
using namespace campos::giap101;
} // namespace retGiap101
} // namespace

void TNFSeW_Giap101::DefinirConfiguracao() {
    TNFSeW_ABRASFv1::DefinirConfiguracao();
    NrOcorrValorPis = NrOcorrValorCofins = NrOcorrValorInss = NrOcorrValorIr = NrOcorrValorCsll =
        NrOcorrValorIss = 1;
    DivAliq100 = !Provider().GetConfigGeral().Params().TemParametro(QStringLiteral("NaoDividir100"));
    PrefixoPadrao = QStringLiteral("ns4");
    GerarTagTomadorMesmoVazia = true;
}

bool TNFSeW_Giap101::GerarXml() {
    // A Simples Nacional issuer's rate is always written.
    if (NFSe->OptanteSimplesNacional == TnfseSimNao::snSim)
        NrOcorrAliquota = 1;
    if (NFSe->tpXML != TtpXML::txmlNFSe)
        return TNFSeW_ABRASFv1::GerarXml();
    ListaDeAlertas().clear();
    Document().Clear();
    namespace nota = campos::retorno::nota;
    GrupoWriter comp(*this, QLatin1String(nota::CompNfse));
    GrupoWriter nfse(*this, QLatin1String(nota::Nfse));
    nfse.anexar(GerarInfNfse());
    comp.anexar(nfse.fechar());
    Document().SetRoot(comp.fechar());
    // The types' prefix the elements carry, declared on the root.
    const QString ns = Provider().GetConfigMsgDados().XmlRps.xmlns;
    if (!ns.isEmpty() && !PrefixoPadrao.isEmpty())
        Document().Root()->SetNamespace(ns, PrefixoPadrao);
    return true;
}

TNFSeW_Giap101::No TNFSeW_Giap101::GerarInfNfse() {
    namespace n = wGp101::InfNfse;
    namespace i = wGp101::InfRps;
    const TNFSe& x = *NFSe;
    IRUVeNFSeXProvider& p = Provider();
    GrupoWriter g(*this, QLatin1String(n::grupo.nome));
    g.campo(n::Numero.comTamanho(1, 15), x.Numero, 1);
    g.campo(n::CodigoVerificacao.comTamanho(1, 15), x.CodigoVerificacao, 1);
    g.campo(n::DataEmissao.comTipo(FormatoEmissao, 19), QVariant(x.DataEmissao), 1);
    g.anexar(GerarIdentificacaoRps());
    g.campo(n::DataEmissaoRps.comTipo(FormatoEmissao, 19).comTamanho(19, 19), QVariant(x.DataEmissao), 1);
    campo(g, i::NaturezaOperacao, NaturezaOperacaoToStr(x.NaturezaOperacao));
    campo(g, i::OptanteSimplesNacional, p.SimNaoToStr(x.OptanteSimplesNacional));
    campo(g, i::IncentivadorCultural, p.SimNaoToStr(x.IncentivadorCultural));
    // A note without its month of competence has the emission's (an empty one would not read back).
    g.campo(n::Competencia.comTipo(FormatoEmissao, 19),
            QVariant(x.Competencia.isValid() ? x.Competencia : x.DataEmissao), 1);
    g.anexar(GerarServico());
    g.anexar(GerarPrestadorServico());
    g.anexar(GerarTomador());
    if (!x.OrgaoGerador.CodigoMunicipio.isEmpty() || !x.OrgaoGerador.Uf.isEmpty())
        g.anexar(leiaute::escrever(*this, campos::giap101::leiautes::orgaoGerador, *NFSe, {}));
    g.anexar(GerarConstrucaoCivil());
    return g.fechar();
}

TNFSeW_Giap101::No TNFSeW_Giap101::GerarPrestadorServico() {
    namespace s = wGp101::PrestadorServico;
    namespace e = wGp101::Endereco;
    namespace c = wGp101::Contato;
    const TDadosPrestador& pr = NFSe->Prestador;
    GrupoWriter g(*this, QLatin1String(s::grupo.nome));
    GrupoWriter id(*this, QLatin1String(campos::leitura::IdentificacaoPrestador));
    if (!pr.IdentificacaoPrestador.CpfCnpj.isEmpty())
        id.anexar(GerarCpfCnpj(pr.IdentificacaoPrestador.CpfCnpj));
    id.campo(wGp101::Prestador::InscricaoMunicipal, pr.IdentificacaoPrestador.InscricaoMunicipal,
             NrOcorrInscMunTomador);
    g.anexar(id.fechar());
    g.campo(s::RazaoSocial.comTamanho(1, 60), pr.RazaoSocial, 1);
    g.campo(s::NomeFantasia, pr.NomeFantasia, 1);
    GrupoWriter en(*this, QLatin1String(e::grupo.nome));
    en.campo(e::Endereco, pr.Endereco.Endereco);
    en.campo(e::Numero, pr.Endereco.Numero);
    campo(en, e::Complemento, pr.Endereco.Complemento);
    en.campo(e::Bairro, pr.Endereco.Bairro);
    en.campo(e::CodigoMunicipio, talvex::text::onlyDigits(pr.Endereco.CodigoMunicipio));
    en.campo(e::Uf, pr.Endereco.UF);
    en.campo(e::Cep, talvex::text::onlyDigits(pr.Endereco.CEP));
    g.anexar(en.fechar());
    if (!pr.Contato.Telefone.isEmpty() || !pr.Contato.Email.isEmpty()) {
        GrupoWriter ct(*this, QLatin1String(c::grupo.nome));
        campo(ct, c::Telefone, talvex::text::onlyDigits(pr.Contato.Telefone));
        campo(ct, c::Email, pr.Contato.Email);
        g.anexar(ct.fechar());
    }
    return g.fechar();
}

namespace providers {

void TRUVeNFSeProviderGiap101::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TGiapOperacoes<TRUVeNFSeProviderABRASFv1>::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.QuebradeLinha = QStringLiteral("\\n");
    // Giap's plain XML service: TLS verified, no client certificate, the authorization headers.
    g.UseCertificateHTTP = false;
    g.UseAuthorizationHeader = true;
    g.ConsultaLote = g.ConsultaNFSe = false;
    g.Autenticacao().RequerChaveAutorizacao = true;
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    s.EnviarLoteAssincrono = s.ConsultarRps = s.CancelarNfse = true;
    s.ConsultarSituacao = s.ConsultarLote = s.ConsultarNfse = false;
    ConfigMsgDados.ConsultarNFSePorFaixa.DocElemento = QStringLiteral("ConsultarNfseEnvio");
    v3::AplicarMensagensGinfes(*this);
    ConfigAssinar.LoteRps = true;
    DefinirTodosSchemas(QStringLiteral("***"));
    ConfigSchemas.Recepcionar = QStringLiteral("servico_enviar_lote_rps_envio_v03.xsd");
    ConfigSchemas.Validar = false;
}

void TRUVeNFSeProviderGiap101::LerMensagensGiap(const TRUVeXmlNode* ARaiz, TNFSeWebserviceResponse& R) {
    namespace r = retGiap101;
    const TRUVeXmlNode* n =
        laGp101::filho(ARaiz, r::notaFiscal) ? laGp101::filho(ARaiz, r::notaFiscal) : ARaiz;
    const QString status = laGp101::texto(n, r::statusEmissao);
    bool ok = false;
    if (status.toInt(&ok) == 200 && ok)
        return;
    const auto mensagens = talvex::dfe::filhosQualquerNs(n, QLatin1String(r::messages));
    const QString primeira = mensagens.empty() ? QString() : mensagens.front()->Content().trimmed();
    if (!primeira.isEmpty()) {
        TNFSeEventoCollectionItem* e = R.Erros().New();
        e->Codigo = status;
        e->Descricao = primeira;
        return;
    }
    for (const TRUVeXmlNode* m : mensagens) {
        const auto valor = [m](const talvex::dfe::Campo& c) {
            if (const TRUVeXmlAttribute* a = m->Attributes().Items(c.tagTexto()))
                return a->Content().trimmed();
            return laGp101::texto(m, c);
        };
        TNFSeEventoCollectionItem* e = R.Erros().New();
        e->Codigo = valor(r::code);
        e->Descricao = valor(r::message);
    }
}

} // namespace providers

} // namespace talvex::nfse

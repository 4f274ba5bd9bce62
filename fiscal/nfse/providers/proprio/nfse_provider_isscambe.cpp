#include "fiscal/nfse/providers/proprio/nfse_provider_isscambe.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf2/cabecalho_credenciais.h"
#include "fiscal/nfse/providers/proprio/campos_isscambe.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

namespace la = leitura_abrasf;
namespace ccambe = campos::isscambe;
namespace grCambe = campos::isscambe::Grupo;
namespace notaCambe = campos::isscambe::GrupoNota;
using talvex::dfe::Campo;
using talvex::dfe::GrupoWriter;
using talvex::text::onlyDigits;
using No = const TRUVeXmlNode*;

// The header's prefix is declared on the envelope with the city's security namespace (XMLNameSpace), the
// operation element takes the message namespace (NameSpace); no action. The answer's document as elements,
// its prefixes dropped, a bare "&" escaped.
const TTabelaCliente& clienteISSCambe() {
    static const TTabelaCliente t{
        .declaracoes = {{"xmlns:auth", TValorCidade::vcXMLNameSpace}},
        .declaracoesCorpo = {{"xmlns", TValorCidade::vcNameSpace}},
        .prefixoAcao = TValorCidade::vcNenhum,
        .mensagem = {nullptr, TEmbutir::emCru},
        .limpeza = {{TLimpeza::lpBody},
                    {TLimpeza::lpDecodificarEntidades},
                    {TLimpeza::lpRemoverPrefixosNamespace},
                    {TLimpeza::lpEscaparEComercialSolto}},
        .operacoes = {
            {.metodo = TMetodo::tmGerar, .elemento = "GeracaoNFSeRequest"},
            {.metodo = TMetodo::tmConsultarNFSePorFaixa, .elemento = "ConsultarNFSeRequest"},
        }};
    return t;
}

const std::pair<TTipoPessoa, const char*> kTiposPessoaCambe[] = {
    {TTipoPessoa::tpPJdoMunicipio, "1"},     {TTipoPessoa::tpPJforaMunicipio, "2"}, {TTipoPessoa::tpPF, "3"},
    {TTipoPessoa::tpPFNaoIdentificada, "4"}, {TTipoPessoa::tpPJforaPais, "5"},
};

// Exempt and immune share "5", which reads back as exempt.
const std::pair<TSituacaoTrib, const char*> kSituacoesCambe[] = {
    {TSituacaoTrib::tsTributadaNoPrestador, "1"},
    {TSituacaoTrib::tsFixo, "2"},
    {TSituacaoTrib::tsTibutadaNoTomador, "3"},
    {TSituacaoTrib::tsOutroMunicipio, "4"},
    {TSituacaoTrib::tsIsenta, "5"},
    {TSituacaoTrib::tsImune, "5"},
    {TSituacaoTrib::tsNaoTributada, "6"},
};

template <class E, size_t N> QString paraTexto(const std::pair<E, const char*> (&t)[N], E v) {
    for (const auto& [valor, codigo] : t)
        if (valor == v)
            return QString::fromLatin1(codigo);
    return QString();
}

template <class E, size_t N> E deTexto(const std::pair<E, const char*> (&t)[N], bool& ok, const QString& s) {
    for (const auto& [valor, codigo] : t)
        if (s.compare(QLatin1String(codigo), Qt::CaseInsensitive) == 0) {
            ok = true;
            return valor;
        }
    ok = false;
    return t[0].first;
}

// The month of a year and month of the city's note; invalid (and `ok` false) when the texts are no month.
QDateTime competencia(No id, bool& ok) {
    const QString ano = la::texto(id, ccambe::anoCompetencia).trimmed();
    const QString mes = la::texto(id, ccambe::mesCompetencia).trimmed();
    ok = true;
    if (ano.isEmpty() && mes.isEmpty())
        return QDateTime();
    bool a = false, m = false;
    const QDate d(ano.toInt(&a), mes.toInt(&m), 1);
    ok = a && m && ano.size() == 4 && d.isValid();
    return ok ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

// The path of the city's note: "DadosNFSe", alone or under the answer's list.
No dadosNFSe(No raiz) {
    if (!raiz)
        return nullptr;
    if (raiz->LocalName() == QLatin1String(notaCambe::DadosNFSe.tag))
        return raiz;
    if (raiz->LocalName() != QLatin1String(notaCambe::ListaDadosNFSeInfo.tag))
        raiz = la::filho(raiz, notaCambe::ListaDadosNFSeInfo.tag);
    return la::filho(raiz, notaCambe::DadosNFSe.tag);
}

No nfseDe(No dados) {
    return la::filho(la::filho(dados, notaCambe::EspelhoXML.tag), notaCambe::NFSe.tag);
}

// A group of the city's messages: its elements of text in order, through the XML writer.
QString grupoCambe(const char* nome, std::initializer_list<std::pair<const Campo*, QString>> filhos) {
    std::vector<std::pair<QString, QString>> f;
    for (const auto& [c, valor] : filhos)
        f.emplace_back(c->tagTexto(), valor);
    return RegistroCabecalho(QLatin1String(nome), QString(), {}, f);
}

} // namespace

// --- the declaration ---------------------------------------------------------------------------------------

bool TNFSeW_ISSCambe::GerarXml() {
    DefinirConfiguracao();
    Opcoes().QuebraLinha = QStringLiteral("\r\n");
    Opcoes().RetirarEspacos = false;
    ListaDeAlertas().clear();
    Document().Clear();
    TNFSe& x = *NFSe;
    // The name of the files kept: the RPS, or for a note without one the moment of its issue.
    x.InfID.ID = onlyDigits(x.IdentificacaoRps.Numero) + x.IdentificacaoRps.Serie;
    if (x.InfID.ID.isEmpty())
        x.InfID.ID =
            QStringLiteral("DPS") + (x.DataEmissao.isValid() ? x.DataEmissao : QDateTime::currentDateTime())
                                        .toString(QStringLiteral("yyyyMMddHHmmss"));
    GrupoWriter g(*this, grCambe::declaracaoPrestacaoServico.tagTexto());
    if (!x.IdentificacaoRps.Numero.isEmpty()) {
        GrupoWriter r(*this, grCambe::RPS.tagTexto());
        r.campo(ccambe::RPSNumero, x.IdentificacaoRps.Numero);
        r.campo(ccambe::RPSDataEmissao, QVariant(x.DataEmissao));
        g.anexar(r.fechar());
    }
    GrupoWriter p(*this, grCambe::dadosPrestador.tagTexto());
    p.campo(ccambe::prestadorCMC, x.Prestador.IdentificacaoPrestador.InscricaoMunicipal);
    g.anexar(p.fechar());
    g.anexar(GerarTomador());
    g.anexar(GerarDemaisDados());
    Document().SetRoot(g.fechar());
    return true;
}

std::unique_ptr<TRUVeXmlNode> TNFSeW_ISSCambe::GerarTomador() {
    const TDadosTomador& t = NFSe->Tomador;
    GrupoWriter g(*this, grCambe::dadosTomador.tagTexto());
    g.campo(ccambe::tipoTomador, Provider().TipoPessoaToStr(t.IdentificacaoTomador.Tipo));
    g.campo(ccambe::tomadorCPFCNPJ, t.IdentificacaoTomador.CpfCnpj);
    g.campo(ccambe::tomadorInscricaoEstadual, t.IdentificacaoTomador.InscricaoEstadual);
    g.campo(ccambe::tomadorCMC, t.IdentificacaoTomador.InscricaoMunicipal);
    g.campo(ccambe::tomadorRazaoSocial, t.RazaoSocial);
    g.campo(ccambe::tomadorLogradouro, t.Endereco.Endereco);
    g.campo(ccambe::tomadorNumero, t.Endereco.Numero);
    g.campo(ccambe::tomadorComplemento, t.Endereco.Complemento);
    g.campo(ccambe::tomadorBairro, t.Endereco.Bairro);
    g.campo(ccambe::tomadorCEP, onlyDigits(t.Endereco.CEP));
    g.campo(ccambe::tomadorMunicipio, onlyDigits(t.Endereco.CodigoMunicipio));
    g.campo(ccambe::tomadorUF, t.Endereco.UF);
    g.campo(ccambe::tomadorEmail, t.Contato.Email);
    g.campo(ccambe::tomadorPais, t.Endereco.CodigoPais);
    return g.fechar();
}

std::unique_ptr<TRUVeXmlNode> TNFSeW_ISSCambe::GerarDemaisDados() {
    const TNFSe& x = *NFSe;
    const TValores& v = x.Servico.Valores;
    GrupoWriter g(*this, grCambe::demaisDados.tagTexto());
    g.campo(ccambe::servicoISS, onlyDigits(x.Servico.ItemListaServico));
    g.campo(ccambe::codigoObra, x.ConstrucaoCivil.CodigoObra);
    g.campo(ccambe::ART, x.ConstrucaoCivil.Art);
    g.campo(ccambe::incentivoFiscal, QStringLiteral("false"));
    g.campo(ccambe::optanteSimplesNacional, x.OptanteSimplesNacional == TnfseSimNao::snSim
                                                ? QStringLiteral("true")
                                                : QStringLiteral("false"));
    g.campo(ccambe::aliquota.comTipo(FormatoAliq, ccambe::aliquota.max),
            AjustarAliquota(v.Aliquota, DivAliq100));
    g.campo(ccambe::ISSDevido, Provider().SituacaoTribToStr(x.SituacaoTrib));
    g.campo(ccambe::paisPrestacao, x.Servico.CodigoPais);
    g.campo(ccambe::municipioPrestacao, x.Servico.CodigoMunicipio);
    g.campo(ccambe::servicoValor, v.ValorServicos);
    g.campo(ccambe::valorBaseCalculo, v.BaseCalculo);
    g.campo(ccambe::tipoDeducao, QStringLiteral("1"));
    g.campo(ccambe::valorDeducao, v.ValorDeducoes);
    g.campo(ccambe::valorIR, v.ValorIr);
    g.campo(ccambe::valorPIS, v.ValorPis);
    g.campo(ccambe::valorCOFINS, v.ValorCofins);
    g.campo(ccambe::valorCSLL, v.ValorCsll);
    g.campo(ccambe::valorINSS, v.ValorInss);
    g.campo(ccambe::servicoDiscriminacao, ComQuebras(x.Servico.Discriminacao));
    return g.fechar();
}

// --- the reader --------------------------------------------------------------------------------------------

bool TNFSeR_ISSCambe::LerXml() {
    bool ok = false;
    LerEmRascunho([this, &ok] {
        LimparErros();
        const No raiz = IniciarLeitura();
        // The kind by the elements: a description naming "DadosNFSe" leaves an RPS an RPS.
        tpXML = dadosNFSe(raiz) ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
        NFSe->tpXML = tpXML;
        ok = tpXML == TtpXML::txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
        Document().Clear();
        VerificarErros();
    });
    return ok;
}

void TNFSeR_ISSCambe::LerTomador(No t) {
    if (!t)
        return;
    TDadosTomador& tom = NFSe->Tomador;
    IRUVeNFSeXProvider& prov = Provider();
    tom.IdentificacaoTomador.Tipo = la::codigo(
        t, ccambe::tipoTomador, [&prov](bool& ok, const QString& s) { return prov.StrToTipoPessoa(ok, s); },
        tom.IdentificacaoTomador.Tipo);
    tom.IdentificacaoTomador.CpfCnpj = la::texto(t, ccambe::tomadorCPFCNPJ);
    tom.IdentificacaoTomador.InscricaoEstadual = la::texto(t, ccambe::tomadorInscricaoEstadual);
    tom.IdentificacaoTomador.InscricaoMunicipal = la::texto(t, ccambe::tomadorCMC);
    tom.RazaoSocial = la::texto(t, ccambe::tomadorRazaoSocial);
    tom.Endereco.Endereco = la::texto(t, ccambe::tomadorLogradouro);
    tom.Endereco.Numero = la::texto(t, ccambe::tomadorNumero);
    tom.Endereco.Complemento = la::texto(t, ccambe::tomadorComplemento);
    tom.Endereco.Bairro = la::texto(t, ccambe::tomadorBairro);
    tom.Endereco.CEP = la::texto(t, ccambe::tomadorCEP);
    tom.Endereco.CodigoMunicipio = la::texto(t, ccambe::tomadorMunicipio);
    tom.Endereco.UF = la::texto(t, ccambe::tomadorUF);
    tom.Endereco.CodigoPais = inteiroLido(t, ccambe::tomadorPais, tom.Endereco.CodigoPais);
    CompletarCidade(tom.Endereco);
    tom.Contato.Email = la::texto(t, ccambe::tomadorEmail);
}

bool TNFSeR_ISSCambe::LerXmlRps(No ANode) {
    TNFSe& x = *NFSe;
    IRUVeNFSeXProvider& prov = Provider();
    if (const No r = la::filho(ANode, grCambe::RPS.tag)) {
        x.IdentificacaoRps.Numero = la::texto(r, ccambe::RPSNumero);
        x.DataEmissao = dataLida(r, ccambe::RPSDataEmissao, x.DataEmissao);
    }
    x.Prestador.IdentificacaoPrestador.InscricaoMunicipal =
        la::texto(la::filho(ANode, grCambe::dadosPrestador.tag), ccambe::prestadorCMC);
    LerTomador(la::filho(ANode, grCambe::dadosTomador.tag));
    if (const No d = la::filho(ANode, grCambe::demaisDados.tag)) {
        x.Servico.ItemListaServico = CompletarItemListaServico(la::texto(d, ccambe::servicoISS));
        x.ConstrucaoCivil.CodigoObra = la::texto(d, ccambe::codigoObra);
        x.ConstrucaoCivil.Art = la::texto(d, ccambe::ART);
        x.OptanteSimplesNacional = la::texto(d, ccambe::optanteSimplesNacional) == QLatin1String("true")
                                       ? TnfseSimNao::snSim
                                       : TnfseSimNao::snNao;
        x.SituacaoTrib = la::codigo(
            d, ccambe::ISSDevido,
            [&prov](bool& ok, const QString& s) { return prov.StrToSituacaoTrib(ok, s); }, x.SituacaoTrib);
        TValores& v = x.Servico.Valores;
        v.Aliquota = decimalLido(d, ccambe::aliquota, v.Aliquota);
        x.Servico.CodigoPais = inteiroLido(d, ccambe::paisPrestacao, x.Servico.CodigoPais);
        x.Servico.CodigoMunicipio = la::texto(d, ccambe::municipioPrestacao);
        v.ValorServicos = decimalLido(d, ccambe::servicoValor, v.ValorServicos);
        v.BaseCalculo = decimalLido(d, ccambe::valorBaseCalculo, v.BaseCalculo);
        v.ValorDeducoes = decimalLido(d, ccambe::valorDeducao, v.ValorDeducoes);
        v.ValorIr = decimalLido(d, ccambe::valorIR, v.ValorIr);
        v.ValorPis = decimalLido(d, ccambe::valorPIS, v.ValorPis);
        v.ValorCofins = decimalLido(d, ccambe::valorCOFINS, v.ValorCofins);
        v.ValorCsll = decimalLido(d, ccambe::valorCSLL, v.ValorCsll);
        v.ValorInss = decimalLido(d, ccambe::valorINSS, v.ValorInss);
        x.Servico.Discriminacao = SemQuebras(la::texto(d, ccambe::servicoDiscriminacao));
    }
    return true;
}

bool TNFSeR_ISSCambe::LerXmlNfse(No ANode) {
    const No nfse = nfseDe(dadosNFSe(ANode));
    if (!nfse)
        return false;
    TNFSe& x = *NFSe;
    if (const No id = la::filho(nfse, notaCambe::identificacaoNFSe.tag)) {
        x.Numero = la::texto(id, ccambe::numero);
        x.CodigoVerificacao = la::texto(id, ccambe::codigoVerificacao);
        x.Link = la::semAmp(la::texto(id, ccambe::linkImpressao));
        try {
            x.DataEmissao = la::instante(id, ccambe::dataEmissao, FusoDaCidade());
        } catch (const std::exception& e) {
            anotar(ccambe::dataEmissao.tagTexto(), QString::fromUtf8(e.what()));
        }
        // A competence that is no month is left empty; the answer's reading reports it.
        bool ok = false;
        x.Competencia = competencia(id, ok);
        x.dhRecebimento = QDateTime::currentDateTime();
        x.SituacaoNfse = la::texto(id, ccambe::statusNFSe) == QLatin1String("CANCELADA")
                             ? TStatusNFSe::snCancelado
                             : TStatusNFSe::snNormal;
    }
    if (const No s = la::filho(nfse, notaCambe::substituicaoNFSe.tag)) {
        x.NfseSubstituidora = la::texto(s, ccambe::NFSeSubstituta);
        x.NfseSubstituida = la::texto(s, ccambe::NFSeSubstituida);
    }
    const No dados = la::filho(nfse, notaCambe::dadosNFSe.tag);
    if (const No p = la::filho(dados, grCambe::dadosPrestador.tag)) {
        TDadosPrestador& pr = x.Prestador;
        pr.IdentificacaoPrestador.InscricaoMunicipal = la::texto(p, ccambe::prestadorCMC);
        pr.IdentificacaoPrestador.CpfCnpj = la::texto(p, ccambe::prestadorCNPJ);
        pr.RazaoSocial = la::texto(p, ccambe::prestadorRazaoSocial);
        pr.NomeFantasia = la::texto(p, ccambe::prestadorNomeFantasia);
        pr.Endereco.Endereco = la::texto(p, ccambe::prestadorLogradouro);
        pr.Endereco.Numero = la::texto(p, ccambe::prestadorNumero);
        pr.Endereco.Complemento = la::texto(p, ccambe::prestadorComplemento);
        pr.Endereco.Bairro = la::texto(p, ccambe::prestadorBairro);
        pr.Endereco.CEP = la::texto(p, ccambe::prestadorCEP);
        pr.Endereco.CodigoMunicipio = la::texto(p, ccambe::prestadorMunicipio);
        pr.Endereco.UF = la::texto(p, ccambe::prestadorUF);
        CompletarCidade(pr.Endereco);
        pr.Contato.Telefone = la::texto(p, ccambe::prestadorTelefone);
        pr.Contato.Email = la::texto(p, ccambe::prestadorEmail);
    }
    if (const No t = la::filho(dados, grCambe::dadosTomador.tag)) {
        LerTomador(t);
        x.Servico.CodigoMunicipio = x.Tomador.Endereco.CodigoMunicipio;
    }
    if (const No d = la::filho(dados, grCambe::demaisDados.tag)) {
        const auto simNao = [&d](const Campo& c) {
            return la::texto(d, c) == QLatin1String("true") ? TnfseSimNao::snSim : TnfseSimNao::snNao;
        };
        x.OptanteSimplesNacional = simNao(ccambe::optanteSimplesNacional);
        x.IncentivadorCultural = simNao(ccambe::incentivoFiscal);
        const QString item = la::texto(d, ccambe::servicoISS);
        x.Servico.ItemListaServico = CompletarItemListaServico(item);
        x.Servico.xItemListaServico = BuscarDescricaoServico(x.Servico.ItemListaServico);
        x.Servico.Discriminacao = SemQuebras(la::texto(d, ccambe::servicoDiscriminacao));
        LerItensDiscriminacao(x.Servico.Discriminacao);
        TValoresNfse& vn = x.ValoresNfse;
        vn.ValorLiquidoNfse = decimalLido(d, ccambe::servicoValor, vn.ValorLiquidoNfse);
        vn.BaseCalculo = decimalLido(d, ccambe::valorBaseCalculo, vn.BaseCalculo);
        vn.Aliquota = decimalLido(d, ccambe::aliquota.comTipo(TRUVeTipoCampo::tcDe2, 15), vn.Aliquota) * 100;
        vn.ValorIss = decimalLido(d, ccambe::valorISS, vn.ValorIss);
        TValores& v = x.Servico.Valores;
        v.ValorDeducoes = decimalLido(d, ccambe::valorDeducao, v.ValorDeducoes);
        v.ValorServicos = vn.ValorLiquidoNfse;
        v.BaseCalculo = vn.BaseCalculo;
        v.Aliquota = vn.Aliquota;
        v.ValorIss = vn.ValorIss;
        v.ValorIr = decimalLido(d, ccambe::valorIR, v.ValorIr);
        v.ValorPis = decimalLido(d, ccambe::valorPIS, v.ValorPis);
        v.ValorCofins = decimalLido(d, ccambe::valorCOFINS, v.ValorCofins);
        v.ValorCsll = decimalLido(d, ccambe::valorCSLL, v.ValorCsll);
        v.ValorInss = decimalLido(d, ccambe::valorINSS, v.ValorInss);
        v.IssRetido = la::texto(d, ccambe::ISSRetido) == QLatin1String("false")
                          ? TnfseSituacaoTributaria::stNormal
                          : TnfseSituacaoTributaria::stRetencao;
        v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
        v.ValorLiquidoNfse = decimalLido(d, ccambe::valorLiquidoNFSe, v.ValorLiquidoNfse);
        v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
        if (la::filho(d, ccambe::municipioPrestacao.tag))
            x.Servico.CodigoMunicipio = la::texto(d, ccambe::municipioPrestacao);
        x.Servico.MunicipioIncidencia = la::texto(d, ccambe::municipioIncidencia).toInt();
        x.OutrasInformacoes = SemQuebras(la::texto(d, ccambe::outrasInformacoes));
        IRUVeNFSeXProvider& prov = Provider();
        x.SituacaoTrib = la::codigo(
            d, ccambe::ISSDevido,
            [&prov](bool& ok, const QString& s) { return prov.StrToSituacaoTrib(ok, s); }, x.SituacaoTrib);
        x.OrgaoGerador.CodigoMunicipio = la::texto(d, ccambe::municipioOrgaoGerador);
        x.OrgaoGerador.Uf = la::texto(d, ccambe::UFOrgaoGerador);
    }
    return true;
}

// --- the client --------------------------------------------------------------------------------------------

const TTabelaCliente* TRUVeNFSeXWebserviceISSCambe::Tabela() const {
    return &clienteISSCambe();
}

QString TRUVeNFSeXWebserviceISSCambe::Cabecalho() const {
    // User and password as element text: no character of them changes the request; what is kept masks it.
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    const TEmitenteConfNFSe* e = c ? &c->Geral().Emitente : nullptr;
    return grupoCambe("auth:authentication", {{&ccambe::Pedido::username, e ? e->WSUser : QString()},
                                              {&ccambe::Pedido::password, e ? e->WSSenha : QString()},
                                              {&ccambe::Pedido::CNPJ, e ? onlyDigits(e->CNPJ) : QString()}});
}

namespace providers {

void TRUVeNFSeProviderISSCambeComum::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderProprio::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.Identificador.clear();
    g.UseCertificateHTTP = false;
    g.ModoEnvio = TmodoEnvio::meUnitario;
    g.ConsultaNFSe = false;
    g.Autenticacao().RequerCertificado = false;
    g.Autenticacao().RequerLogin = true;
    g.ServicosDisponibilizados().EnviarUnitario = true;
    g.ServicosDisponibilizados().ConsultarFaixaNfse = true;
    DefinirTodosSchemas(QStringLiteral("nfse-cambe-schema-v1_0.xsd"));
    // The city publishes no package.
    ConfigSchemas.Validar = false;
}

QString TRUVeNFSeProviderISSCambeComum::TipoPessoaToStr(TTipoPessoa t) {
    return paraTexto(kTiposPessoaCambe, t);
}

TTipoPessoa TRUVeNFSeProviderISSCambeComum::StrToTipoPessoa(bool& ok, const QString& s) {
    return deTexto(kTiposPessoaCambe, ok, s);
}

QString TRUVeNFSeProviderISSCambeComum::SituacaoTribToStr(TSituacaoTrib t) {
    return paraTexto(kSituacoesCambe, t);
}

TSituacaoTrib TRUVeNFSeProviderISSCambeComum::StrToSituacaoTrib(bool& ok, const QString& s) {
    return deTexto(kSituacoesCambe, ok, s);
}

void TRUVeNFSeProviderISSCambeComum::VerificarChavesRequeridas(TNFSeWebserviceResponse& R) {
    TRUVeNFSeProviderProprio::VerificarChavesRequeridas(R);
    ExigirLogin(R, true);
}

void TRUVeNFSeProviderISSCambeComum::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    R.ArquivoEnvio = P.Xml;
}

void TRUVeNFSeProviderISSCambeComum::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& R) {
    namespace k = ccambe::Pedido;
    const TInfConsultaNFSe& i = R.InfConsultaNFSe();
    const QString prestador =
        grupoCambe(grCambe::dadosPrestador.tag,
                   {{&ccambe::prestadorCMC, onlyDigits(Owner().Configuracoes().Geral().Emitente.InscMun)}});
    QString faixa;
    if (i.tpConsulta == TtpConsulta::tcPorPeriodo) {
        // A period without both ends would ask for every note of the provider.
        if (!i.DataInicial.isValid()) {
            AdicionarErro(R, QStringLiteral("X115"), QStringLiteral("Data Inicial não informada."));
            return;
        }
        if (!i.DataFinal.isValid()) {
            AdicionarErro(R, QStringLiteral("X116"), QStringLiteral("Data Final não informada."));
            return;
        }
        const QString fmt = QStringLiteral("yyyy-MM-dd");
        faixa = grupoCambe(k::faixaData.tag, {{&k::dataInicial, i.DataInicial.toString(fmt)},
                                              {&k::dataFinal, i.DataFinal.toString(fmt)},
                                              {&k::tipoFaixa, QStringLiteral("1")}});
    } else {
        if (i.NumeroIniNFSe.trimmed().isEmpty()) {
            AdicionarErro(R, QStringLiteral("X105"), QStringLiteral("Número Inicial da NFSe não informado."));
            return;
        }
        if (i.NumeroFinNFSe.trimmed().isEmpty()) {
            AdicionarErro(R, QStringLiteral("X106"), QStringLiteral("Número Final da NFSe não informado."));
            return;
        }
        faixa = grupoCambe(k::faixaNumero.tag, {{&k::numeroInicial, i.NumeroIniNFSe.trimmed()},
                                                {&k::numeroFinal, i.NumeroFinNFSe.trimmed()},
                                                {&k::tipoFaixa, QStringLiteral("1")}});
    }
    R.Metodo = TMetodo::tmConsultarNFSePorFaixa;
    R.ArquivoEnvio = ElementoDeTexto(k::servicosTomados.tagTexto(), QStringLiteral("2")) + faixa + prestador;
}

void TRUVeNFSeProviderISSCambeComum::LerMensagensRetorno(No raiz, TNFSeWebserviceResponse& R) {
    const No lista = la::filho(raiz, ccambe::Retorno::ListaMensagemRetorno.tag);
    if (!lista)
        return;
    for (No item : talvex::dfe::filhosQualquerNs(lista, ccambe::Retorno::MensagemRetorno.tagTexto())) {
        const QString mensagem = la::texto(item, ccambe::Retorno::Mensagem);
        if (mensagem.isEmpty())
            continue;
        TNFSeEventoCollectionItem* e = R.Erros().New();
        e->Codigo = la::texto(item, ccambe::Retorno::Codigo);
        e->Descricao = mensagem;
        e->Correcao = la::texto(item, ccambe::Retorno::Correcao);
    }
}

void TRUVeNFSeProviderISSCambeComum::LerResposta(TNFSeWebserviceResponse& R, TNotaFiscal* ANota) {
    const std::unique_ptr<TRUVeXmlDocument> doc = DocumentoDaResposta(R);
    if (!doc)
        return;
    try {
        const No raiz = doc->Root();
        LerMensagensRetorno(raiz, R);
        TNotasFiscais& notas = Owner().NotasFiscais();
        bool primeira = true;
        // Each note of the answer is stored, not only the first.
        for (No d : talvex::dfe::filhosQualquerNs(la::filho(raiz, notaCambe::ListaDadosNFSeInfo.tag),
                                                  notaCambe::DadosNFSe.tagTexto())) {
            const No id = la::filho(nfseDe(d), notaCambe::identificacaoNFSe.tag);
            if (!id)
                continue;
            const QString numero = la::texto(id, ccambe::numero);
            if (primeira) {
                R.NumeroNota = numero;
                R.Link = la::semAmp(la::texto(id, ccambe::linkImpressao));
                primeira = false;
            }
            TNotaFiscal* alvo = numero.isEmpty() ? nullptr : notas.FindByNFSe(numero);
            if (!alvo && ANota && ANota->NFSe().Numero.isEmpty())
                alvo = ANota;
            TNotaFiscal* n = AtribuirXmlNFSe(alvo, d);
            if (!n)
                throw ERUVeDFeException(
                    QStringLiteral("a NFS-e %1 da resposta não pôde ser lida.").arg(numero));
            if (alvo == ANota)
                ANota = nullptr;
            GravarArquivoNFSe(*n);
            bool ok = false;
            competencia(id, ok);
            if (!ok) {
                TNFSeEventoCollectionItem* a = R.Alertas().New();
                a->Descricao =
                    QStringLiteral("A competência da NFS-e %1 ('%2/%3') não é um mês válido; a nota foi "
                                   "guardada sem competência. Confira-a no portal da prefeitura.")
                        .arg(numero, la::texto(id, ccambe::anoCompetencia),
                             la::texto(id, ccambe::mesCompetencia));
            }
        }
    } catch (const std::exception& e) {
        AdicionarFalhaLeitura(R, e, false);
    }
}

void TRUVeNFSeProviderISSCambeComum::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    TNotasFiscais& notas = Owner().NotasFiscais();
    const int antes = notas.Count();
    TNotaFiscal* enviada = antes == 1 ? notas[0] : nullptr;
    const QString numero = enviada ? enviada->NFSe().Numero : QString();
    LerResposta(R, enviada);
    // An emission answered with neither a message nor a note issued nothing.
    if (R.Erros().Count() == 0 && notas.Count() == antes && (!enviada || enviada->NFSe().Numero == numero))
        AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
}

void TRUVeNFSeProviderISSCambeComum::TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& R) {
    LerResposta(R, nullptr);
}

void registrarProvedorISSCambe(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderISSCambe>(ARegistro, QStringLiteral("TRUVeNFSeProviderISSCambe"));
}

} // namespace providers

} // namespace talvex::nfse

#include "fiscal/nfse/providers/proprio/nfse_provider_simple.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf2/cabecalho_credenciais.h"
#include "fiscal/nfse/providers/proprio/campos_simple.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

namespace la = leitura_abrasf;
namespace csimple = campos::simple;
namespace grSimple = campos::simple::Grupo;
namespace pedSimple = campos::simple::Pedido;
using talvex::dfe::Campo;
using talvex::dfe::GrupoWriter;
using talvex::text::onlyDigits;
using No = const TRUVeXmlNode*;

// Each operation element binds "tem" to the city's message namespace; no action; the result under its
// "...Result".
const TTabelaCliente& clienteSimple() {
    static const TTabelaCliente t{.declaracoesCorpo = {{"xmlns:tem", TValorCidade::vcNameSpace}},
                                  .prefixoAcao = TValorCidade::vcNenhum,
                                  .mensagem = {nullptr, TEmbutir::emCru},
                                  .limpeza = {{TLimpeza::lpBody},
                                              {TLimpeza::lpRemoverEspacosEntreTags},
                                              {TLimpeza::lpRemoverQuebrasLinhaXml},
                                              {TLimpeza::lpRemoverPrefixosNamespace}},
                                  .operacoes = {
                                      {.metodo = TMetodo::tmRecepcionarSincrono,
                                       .elemento = "tem:LeRPSeGravaNota",
                                       .resposta = {"LeRPSeGravaNotaResult"}},
                                      {.metodo = TMetodo::tmConsultarNFSePorRps,
                                       .elemento = "tem:ConsultaNotaporRPS",
                                       .resposta = {"ConsultaNotaporRPSResult"}},
                                      {.metodo = TMetodo::tmConsultarNFSe,
                                       .elemento = "tem:ConsultaNota",
                                       .resposta = {"ConsultaNotaResult"}},
                                      {.metodo = TMetodo::tmConsultarNFSePorFaixa,
                                       .elemento = "tem:ListarNotas",
                                       .resposta = {"ListarNotasResult"}},
                                      {.metodo = TMetodo::tmCancelarNFSe,
                                       .elemento = "tem:CancelarNota",
                                       .resposta = {"CancelarNotaResult"}},
                                  }};
    return t;
}

const std::pair<TTipoTributacaoRPS, const char*> kTributacoes[] = {
    {TTipoTributacaoRPS::ttTribnoMun, "N"},       {TTipoTributacaoRPS::ttSimplesNacional, "S"},
    {TTipoTributacaoRPS::ttTribnoMunIsento, "I"}, {TTipoTributacaoRPS::ttRetidonoMun, "R"},
    {TTipoTributacaoRPS::ttTribforaMun, "P"},     {TTipoTributacaoRPS::ttExpServicos, "T"},
};

QString elementoSimple(const Campo& c, const QString& valor) {
    return ElementoDeTexto(c.tagTexto(), valor);
}

QString diaSimple(const QDateTime& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The city's OK for a recorded note and for a cancelled one.
bool retornoOkSimple(const QString& s) {
    return s == QLatin1String("Atualizado OK") || s == QLatin1String("Nota Cancelada");
}

} // namespace

// --- the record --------------------------------------------------------------------------------------------

bool TNFSeW_Simple::GerarXml() {
    DefinirConfiguracao();
    ListaDeAlertas().clear();
    Document().Clear();
    TNFSe& x = *NFSe;
    const TValores& v = x.Servico.Valores;
    x.InfID.ID = x.IdentificacaoRps.Numero;
    GrupoWriter g(*this, grSimple::Nota.tagTexto());
    g.campo(csimple::sRetorno, QString());
    g.campo(csimple::sContribuinte, onlyDigits(x.Prestador.IdentificacaoPrestador.CpfCnpj));
    g.campo(csimple::iRecibo, x.IdentificacaoRps.Numero);
    g.campo(csimple::dDataRecibo, QVariant(x.DataEmissao));
    g.campo(csimple::iNota, 0);
    g.campo(csimple::sSerie, x.IdentificacaoRps.Serie);
    g.campo(csimple::dDataEmissao, QVariant(x.DataEmissao));
    g.campo(csimple::sCodigoVerificador, QString());
    g.campo(csimple::sSituacao,
            x.StatusRps == TStatusRPS::srCancelado ? QStringLiteral("C") : QStringLiteral("N"));
    g.campo(csimple::sSt, QStringLiteral("N"));
    g.campo(csimple::sTributacao, Provider().TipoTributacaoRPSToStr(x.TipoTributacaoRPS));
    g.campo(csimple::nValorTotal, v.ValorServicos);
    g.campo(csimple::nValorIss, v.ValorIss);
    g.campo(csimple::nValorBaseCalculo, v.BaseCalculo);
    g.anexar(GerarTomador());
    g.campo(csimple::iLinhas, x.Servico.ItemServico.Count());
    g.campo(csimple::nIrAliquota, v.AliquotaIr);
    g.campo(csimple::nIrValor, v.ValorIr);
    g.campo(csimple::nPisPasep, v.ValorPis);
    g.campo(csimple::nCofins, v.ValorCofins);
    g.campo(csimple::nInss, v.ValorInss);
    g.campo(csimple::nCsll, v.ValorCsll);
    g.anexar(GerarItens());
    // The first piece always, the others while text remains; a longer text is refused before a send.
    const QString obs = x.OutrasInformacoes;
    for (int i = 0; i < csimple::kPecasObservacao; ++i) {
        if (i > 0 && obs.size() <= i * csimple::kPecaObservacao)
            break;
        g.campo(csimple::sObservacao[i], obs.mid(i * csimple::kPecaObservacao, csimple::kPecaObservacao));
    }
    Document().SetRoot(g.fechar());
    return true;
}

std::unique_ptr<TRUVeXmlNode> TNFSeW_Simple::GerarTomador() {
    const TDadosTomador& t = NFSe->Tomador;
    GrupoWriter g(*this, grSimple::tTomador.tagTexto());
    g.campo(csimple::sCPFTomador, onlyDigits(t.IdentificacaoTomador.CpfCnpj));
    g.campo(csimple::sNomeTomador, t.RazaoSocial);
    g.campo(csimple::sCidadeTomador, t.Endereco.xMunicipio);
    g.campo(csimple::sEnderecoTomador, t.Endereco.Endereco);
    g.campo(csimple::sEmailTomador, t.Contato.Email);
    g.campo(csimple::sUfTomador, t.Endereco.UF);
    if (t.TomadorExterior == TnfseSimNao::snSim)
        g.campo(csimple::sTipoTomador, QStringLiteral("E"));
    return g.fechar();
}

std::unique_ptr<TRUVeXmlNode> TNFSeW_Simple::GerarItens() {
    const TItemServicoCollection& itens = NFSe->Servico.ItemServico;
    GrupoWriter g(*this, grSimple::tItens.tagTexto());
    for (int i = 0; i < itens.Count(); ++i) {
        const TItemServicoCollectionItem& it = *itens[i];
        GrupoWriter e(*this, grSimple::Itens.tagTexto());
        e.campo(csimple::iSequencia, i + 1);
        e.campo(csimple::iServico, onlyDigits(it.ItemListaServico));
        e.campo(csimple::sCNAE, it.CodigoCnae);
        e.campo(csimple::nValorServico, it.ValorUnitario);
        e.campo(csimple::sDescricao, it.Descricao);
        e.campo(csimple::nAliquota, it.Aliquota);
        e.campo(csimple::nValorIssItem, it.ValorISS);
        e.campo(csimple::nValorTotalItem, it.ValorTotal);
        g.anexar(e.fechar());
    }
    if (itens.Count() > csimple::kMaximoItens)
        wAlerta(QStringLiteral("#1"), QStringLiteral("Itens"), QString(),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                    QString::number(csimple::kMaximoItens));
    return g.fechar();
}

// --- the reader --------------------------------------------------------------------------------------------

bool TNFSeR_Simple::LerXml() {
    bool ok = false;
    LerEmRascunho([this, &ok] {
        LimparErros();
        const No raiz = IniciarLeitura();
        // The issuer's record and the city's note are one form.
        tpXML = TtpXML::txmlNFSe;
        NFSe->tpXML = tpXML;
        ok = LerXmlNfse(raiz);
        Document().Clear();
        VerificarErros();
    });
    return ok;
}

bool TNFSeR_Simple::LerXmlNfse(No ANode) {
    TNFSe& x = *NFSe;
    x.Prestador.IdentificacaoPrestador.CpfCnpj = la::texto(ANode, csimple::sContribuinte);
    x.IdentificacaoRps.Numero = la::texto(ANode, csimple::iRecibo);
    x.dhRecebimento = dataLida(ANode, csimple::dDataRecibo, x.dhRecebimento);
    const QString numero = la::texto(ANode, csimple::iNota);
    x.Numero = numero == QLatin1String("0") ? QString() : numero;
    x.SeriePrestacao = x.IdentificacaoRps.Serie = la::texto(ANode, csimple::sSerie);
    x.DataEmissao = x.Competencia = dataLida(ANode, csimple::dDataEmissao, x.DataEmissao);
    x.CodigoVerificacao = la::texto(ANode, csimple::sCodigoVerificador);
    const bool cancelada = la::texto(ANode, csimple::sSituacao) == QLatin1String("C");
    x.SituacaoNfse = cancelada ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal;
    x.StatusRps = cancelada ? TStatusRPS::srCancelado : TStatusRPS::srNormal;
    IRUVeNFSeXProvider& prov = Provider();
    x.TipoTributacaoRPS = la::codigo(
        ANode, csimple::sTributacao,
        [&prov](bool& ok, const QString& s) { return prov.StrToTipoTributacaoRPS(ok, s); },
        x.TipoTributacaoRPS);
    TValores& v = x.Servico.Valores;
    v.ValorServicos = v.ValorLiquidoNfse = decimalLido(ANode, csimple::nValorTotal, v.ValorServicos);
    v.ValorIss = decimalLido(ANode, csimple::nValorIss, v.ValorIss);
    v.BaseCalculo = decimalLido(ANode, csimple::nValorBaseCalculo, v.BaseCalculo);
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    if (const No t = la::filho(ANode, grSimple::tTomador.tag)) {
        TDadosTomador& tom = x.Tomador;
        tom.IdentificacaoTomador.CpfCnpj = la::texto(t, csimple::sCPFTomador);
        tom.RazaoSocial = la::texto(t, csimple::sNomeTomador);
        tom.Endereco.xMunicipio = la::texto(t, csimple::sCidadeTomador);
        tom.Endereco.Endereco = la::texto(t, csimple::sEnderecoTomador);
        tom.Endereco.UF = la::texto(t, csimple::sUfTomador);
        tom.Contato.Email = la::texto(t, csimple::sEmailTomador);
        tom.TomadorExterior = la::texto(t, csimple::sTipoTomador) == QLatin1String("E") ? TnfseSimNao::snSim
                                                                                        : TnfseSimNao::snNao;
    }
    v.AliquotaIr = decimalLido(ANode, csimple::nIrAliquota, v.AliquotaIr);
    v.ValorIr = decimalLido(ANode, csimple::nIrValor, v.ValorIr);
    v.ValorPis = decimalLido(ANode, csimple::nPisPasep, v.ValorPis);
    v.ValorCofins = decimalLido(ANode, csimple::nCofins, v.ValorCofins);
    v.ValorInss = decimalLido(ANode, csimple::nInss, v.ValorInss);
    v.ValorCsll = decimalLido(ANode, csimple::nCsll, v.ValorCsll);
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    LerItens(la::filho(ANode, grSimple::tItens.tag));
    QString obs;
    for (const Campo& c : csimple::sObservacao)
        obs += la::texto(ANode, c);
    x.OutrasInformacoes = SemQuebras(obs);
    LerCampoLink();
    return true;
}

void TNFSeR_Simple::LerItens(No ANode) {
    TNFSe& x = *NFSe;
    for (No e : talvex::dfe::filhosQualquerNs(ANode, grSimple::Itens.tagTexto())) {
        TItemServicoCollectionItem& it = *x.Servico.ItemServico.New();
        it.ItemListaServico = CompletarItemListaServico(la::texto(e, csimple::iServico));
        it.xItemListaServico = BuscarDescricaoServico(it.ItemListaServico);
        it.ValorUnitario = decimalLido(e, csimple::nValorServico, it.ValorUnitario);
        it.Descricao = SemQuebras(la::texto(e, csimple::sDescricao));
        it.Aliquota = decimalLido(e, csimple::nAliquota, it.Aliquota);
        it.ValorISS = decimalLido(e, csimple::nValorIssItem, it.ValorISS);
        it.ValorTotal = decimalLido(e, csimple::nValorTotalItem, it.ValorTotal);
        // A unit value of zero leaves the quantity unknown.
        it.Quantidade = it.ValorUnitario != 0 ? it.ValorTotal / it.ValorUnitario : 0;
        x.Servico.CodigoCnae = la::texto(e, csimple::sCNAE);
    }
}

// --- the client --------------------------------------------------------------------------------------------

const TTabelaCliente* TRUVeNFSeXWebserviceSimple::Tabela() const {
    return &clienteSimple();
}

QString TRUVeNFSeXWebserviceSimple::DadosUsuario() const {
    // Element text: no character of the values changes the request; what is kept masks the password.
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    const TEmitenteConfNFSe* e = c ? &c->Geral().Emitente : nullptr;
    return elementoSimple(pedSimple::iCMC, e ? e->InscMun : QString()) +
           elementoSimple(pedSimple::sLogin, e ? e->WSUser : QString()) +
           elementoSimple(pedSimple::sSenha, e ? e->WSSenha : QString());
}

QString TRUVeNFSeXWebserviceSimple::Executar(TMetodo M, const QString& AMSG, bool AUsuarioPrimeiro) {
    const QString usuario = DadosUsuario();
    return ExecutarOperacao(*Tabela()->Linha(M), QString(),
                            AUsuarioPrimeiro ? usuario + AMSG : AMSG + usuario);
}

QString TRUVeNFSeXWebserviceSimple::RecepcionarSincrono(const QString&, const QString& AMSG) {
    return Executar(TMetodo::tmRecepcionarSincrono, AMSG, false);
}

QString TRUVeNFSeXWebserviceSimple::ConsultarNFSePorRps(const QString&, const QString& AMSG) {
    return Executar(TMetodo::tmConsultarNFSePorRps, AMSG, true);
}

QString TRUVeNFSeXWebserviceSimple::ConsultarNFSe(const QString&, const QString& AMSG) {
    return Executar(TMetodo::tmConsultarNFSe, AMSG, true);
}

QString TRUVeNFSeXWebserviceSimple::ConsultarNFSePorFaixa(const QString&, const QString& AMSG) {
    return Executar(TMetodo::tmConsultarNFSePorFaixa, AMSG, true);
}

QString TRUVeNFSeXWebserviceSimple::Cancelar(const QString&, const QString& AMSG) {
    return Executar(TMetodo::tmCancelarNFSe, AMSG, false);
}

namespace providers {

void TRUVeNFSeProviderSimpleComum::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderProprio::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.UseCertificateHTTP = false;
    g.ModoEnvio = TmodoEnvio::meLoteSincrono;
    g.DetalharServico = true;
    g.Autenticacao().RequerCertificado = false;
    g.Autenticacao().RequerLogin = true;
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    s.EnviarLoteSincrono = s.ConsultarRps = s.ConsultarNfse = s.CancelarNfse = true;
    // The city lists notes by dates only (ConsultarNFSePorPeriodo): it has no query of a number range.
    s.ConsultarFaixaNfse = false;
    g.Particularidades.PermiteTagOutrasInformacoes = true;
    g.Particularidades.PermiteMaisDeUmServico = true;
    // The city publishes no package.
    ConfigSchemas.Validar = false;
}

QString TRUVeNFSeProviderSimpleComum::TipoTributacaoRPSToStr(TTipoTributacaoRPS t) {
    for (const auto& [valor, codigo] : kTributacoes)
        if (valor == t)
            return QString::fromLatin1(codigo);
    return QString();
}

TTipoTributacaoRPS TRUVeNFSeProviderSimpleComum::StrToTipoTributacaoRPS(bool& ok, const QString& s) {
    for (const auto& [valor, codigo] : kTributacoes)
        if (s.compare(QLatin1String(codigo), Qt::CaseInsensitive) == 0) {
            ok = true;
            return valor;
        }
    ok = false;
    return TTipoTributacaoRPS::ttTribnoMun;
}

void TRUVeNFSeProviderSimpleComum::VerificarChavesRequeridas(TNFSeWebserviceResponse& R) {
    TRUVeNFSeProviderProprio::VerificarChavesRequeridas(R);
    ExigirLogin(R, true);
}

void TRUVeNFSeProviderSimpleComum::PrepararEmite(TNFSeEmiteResponse& R) {
    // Ten pieces of 100 characters hold the observations: a longer text would reach the city cut.
    const int limite = csimple::kPecasObservacao * csimple::kPecaObservacao;
    TNotasFiscais& notas = Owner().NotasFiscais();
    for (int i = 0; i < notas.Count(); ++i) {
        const TNFSe& x = notas[i]->NFSe();
        if (x.OutrasInformacoes.size() > limite) {
            AdicionarErro(
                R, QStringLiteral("X800"),
                QStringLiteral("Erro de Validação: OutrasInformacoes do RPS %1 tem %2 caracteres; o "
                               "provedor aceita até %3 (sObservacao1 a sObservacao%4). Encurte o "
                               "texto. Nada foi enviado.")
                    .arg(x.IdentificacaoRps.Numero)
                    .arg(x.OutrasInformacoes.size())
                    .arg(limite)
                    .arg(csimple::kPecasObservacao));
            return;
        }
    }
    TRUVeNFSeProviderProprio::PrepararEmite(R);
}

void TRUVeNFSeProviderSimpleComum::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    R.ArquivoEnvio = QLatin1Char('<') + QLatin1String(grSimple::tNota.tag) + QLatin1Char('>') + P.Xml +
                     QStringLiteral("</") + QLatin1String(grSimple::tNota.tag) + QLatin1Char('>');
}

void TRUVeNFSeProviderSimpleComum::LerMensagensRetorno(No raiz, TNFSeWebserviceResponse& R) {
    std::vector<No> itens = talvex::dfe::filhosQualquerNs(raiz, grSimple::Nota.tagTexto());
    if (itens.empty())
        itens = talvex::dfe::filhosQualquerNs(raiz, grSimple::CancelamentoNota.tagTexto());
    for (No item : itens) {
        QString t = la::texto(item, csimple::sRetorno).trimmed();
        if (t.isEmpty())
            t = la::texto(item, pedSimple::sRetornoCanc).trimmed();
        // An empty return is no message.
        if (t.isEmpty() || retornoOkSimple(t))
            continue;
        R.Erros().New()->Descricao = t;
    }
}

std::unique_ptr<TRUVeXmlDocument> TRUVeNFSeProviderSimpleComum::LerDocumento(TNFSeWebserviceResponse& R) {
    std::unique_ptr<TRUVeXmlDocument> doc = DocumentoDaResposta(R);
    if (doc)
        LerMensagensRetorno(doc->Root(), R);
    return doc;
}

void TRUVeNFSeProviderSimpleComum::GuardarNotas(No raiz, TNFSeWebserviceResponse& R, bool AExigir) {
    const std::vector<No> notas = talvex::dfe::filhosQualquerNs(raiz, grSimple::Nota.tagTexto());
    if (notas.empty() && AExigir) {
        AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
        return;
    }
    TNotasFiscais& lista = Owner().NotasFiscais();
    for (No n : notas) {
        const QString numero = la::texto(n, csimple::iNota);
        // A record the city did not turn into a note is none to store.
        if (numero.isEmpty() || numero == QLatin1String("0"))
            continue;
        const QString rps = la::texto(n, csimple::iRecibo);
        TNotaFiscal* alvo = lista.FindByNFSe(numero);
        if (!alvo && !rps.isEmpty())
            alvo = lista.FindByRps(rps);
        TNotaFiscal* nota = AtribuirXmlNFSe(alvo, n);
        if (!nota)
            throw ERUVeDFeException(QStringLiteral("a NFS-e %1 da resposta não pôde ser lida.").arg(numero));
        GravarArquivoNFSe(*nota);
        if (R.NumeroNota.isEmpty()) {
            R.NumeroNota = numero;
            R.NumeroRps = rps;
            R.CodigoVerificacao = nota->NFSe().CodigoVerificacao;
        }
    }
}

void TRUVeNFSeProviderSimpleComum::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    const auto doc = LerDocumento(R);
    if (!doc)
        return;
    GuardarNotas(doc->Root(), R, false);
}

void TRUVeNFSeProviderSimpleComum::TratarConsulta(TNFSeWebserviceResponse& R) {
    const auto doc = LerDocumento(R);
    if (!doc)
        return;
    try {
        GuardarNotas(doc->Root(), R, true);
    } catch (const std::exception& e) {
        AdicionarFalhaLeitura(R, e, false);
    }
}

void TRUVeNFSeProviderSimpleComum::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    TInfConsultaNFSe& i = R.InfConsultaNFSe();
    const QString rps = (i.NumeroRps.isEmpty() ? R.NumeroRps : i.NumeroRps).trimmed();
    if (rps.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X102"), QStringLiteral("Número do RPS/DPS não informado."));
        return;
    }
    // The RPS's day, when not given, is the one of the note of that RPS in the list.
    QDateTime recibo = i.DataRecibo;
    if (!recibo.isValid())
        if (TNotaFiscal* n = Owner().NotasFiscais().FindByRps(rps))
            recibo = n->NFSe().DataEmissao;
    if (!recibo.isValid()) {
        AdicionarErro(R, QStringLiteral("X136"), QStringLiteral("Data de Recibo não informada."));
        return;
    }
    R.ArquivoEnvio =
        elementoSimple(pedSimple::iRPS, rps) +
        elementoSimple(pedSimple::sCPFCNPJ, onlyDigits(Owner().Configuracoes().Geral().Emitente.CNPJ)) +
        elementoSimple(csimple::dDataRecibo, diaSimple(recibo));
}

void TRUVeNFSeProviderSimpleComum::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    TratarConsulta(R);
}

void TRUVeNFSeProviderSimpleComum::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    const QString numero = R.InfConsultaNFSe().NumeroIniNFSe.trimmed();
    if (numero.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X108"), QStringLiteral("Número da NFSe não informado."));
        return;
    }
    R.Metodo = TMetodo::tmConsultarNFSe;
    R.ArquivoEnvio =
        elementoSimple(csimple::iNota, numero) +
        elementoSimple(pedSimple::sCPFCNPJ, onlyDigits(Owner().Configuracoes().Geral().Emitente.CNPJ));
}

void TRUVeNFSeProviderSimpleComum::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    TratarConsulta(R);
}

void TRUVeNFSeProviderSimpleComum::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& R) {
    // A number range is asked by its dates.
    const TInfConsultaNFSe& i = R.InfConsultaNFSe();
    if (!i.DataInicial.isValid()) {
        AdicionarErro(R, QStringLiteral("X115"), QStringLiteral("Data Inicial não informada."));
        return;
    }
    if (!i.DataFinal.isValid()) {
        AdicionarErro(R, QStringLiteral("X116"), QStringLiteral("Data Final não informada."));
        return;
    }
    R.Metodo = TMetodo::tmConsultarNFSePorFaixa;
    R.ArquivoEnvio =
        elementoSimple(pedSimple::dDataInicial, diaSimple(i.DataInicial)) +
        elementoSimple(pedSimple::dDataFinal, diaSimple(i.DataFinal)) +
        elementoSimple(pedSimple::sCPFCNPJ, onlyDigits(Owner().Configuracoes().Geral().Emitente.CNPJ));
}

void TRUVeNFSeProviderSimpleComum::TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& R) {
    TratarConsulta(R);
}

void TRUVeNFSeProviderSimpleComum::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    if (c.NumeroNFSe.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X108"), QStringLiteral("Número da NFSe não informado."));
        return;
    }
    if (c.SerieNFSe.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X112"), QStringLiteral("Série da NFSe não informada."));
        return;
    }
    if (c.MotCancelamento.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X110"), QStringLiteral("Motivo do Cancelamento não informado."));
        return;
    }
    const QString dados =
        elementoSimple(pedSimple::sRetornoCanc, QString()) +
        elementoSimple(pedSimple::sContribuinteCanc,
                       onlyDigits(Owner().Configuracoes().Geral().Emitente.CNPJ)) +
        elementoSimple(pedSimple::iNotaCanc, c.NumeroNFSe.trimmed()) +
        elementoSimple(pedSimple::sSerieCanc, c.SerieNFSe.trimmed()) +
        elementoSimple(pedSimple::dDataCancelamento, diaSimple(QDateTime::currentDateTime())) +
        elementoSimple(pedSimple::sMotivoCanc, c.MotCancelamento.trimmed());
    const QString externo = QLatin1String(grSimple::tCancelamentoNota.tag),
                  interno = QLatin1String(grSimple::CancelamentoNota.tag);
    R.ArquivoEnvio = QLatin1Char('<') + externo + QStringLiteral("><") + interno + QLatin1Char('>') + dados +
                     QStringLiteral("</") + interno + QStringLiteral("></") + externo + QLatin1Char('>');
}

void TRUVeNFSeProviderSimpleComum::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const auto doc = LerDocumento(R);
    if (!doc)
        return;
    // The city's own verdict: "N" is a refusal even when it sent no message; its messages fail it either way.
    const No cabecalho = la::filho(doc->Root(), csimple::Cabecalho.tag);
    const QString sucesso = la::texto(cabecalho, csimple::Sucesso).trimmed();
    if (cabecalho && sucesso == QLatin1String("N") && R.Erros().Count() == 0)
        AdicionarErro(
            R, QStringLiteral("X204"),
            QStringLiteral("A prefeitura não confirmou o cancelamento (Sucesso \"N\") e não informou o "
                           "motivo. Consulte a NFS-e antes de repetir o pedido."));
    // An answer that holds no cancellation (another operation's, an empty one) cancelled nothing.
    if (!cabecalho && !la::filho(doc->Root(), grSimple::CancelamentoNota.tag) && R.Erros().Count() == 0)
        AdicionarErro(R, QStringLiteral("X209"), QStringLiteral("Retorno do Cancelamento não encontrado."));
    if (R.Erros().Count() == 0) {
        R.NumeroNota = R.RetCancelamento().NumeroNota = R.InfCancelamento().NumeroNFSe;
        R.RetCancelamento().Situacao = QStringLiteral("Nota Cancelada");
    }
}

void registrarProvedorSimple(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderSimple>(ARegistro, QStringLiteral("TRUVeNFSeProviderSimple"));
}

} // namespace providers

} // namespace talvex::nfse

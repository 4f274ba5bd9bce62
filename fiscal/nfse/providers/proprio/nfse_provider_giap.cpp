#include "fiscal/nfse/providers/proprio/nfse_provider_giap.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/proprio/campos_giap.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"
#include "platform/net/ssl.h"
#include "platform/xml/xml_document.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

namespace laGp = leitura_abrasf;
namespace cGp = campos::giap;
namespace grGp = campos::giap::Grupo;
namespace prGp = campos::giap::Prestador;
namespace retGp = campos::giap::Retorno;
using talvex::dfe::Campo;
using talvex::dfe::GrupoWriter;
using talvex::text::onlyDigits;
using NoGp = const TRUVeXmlNode*;
namespace lt = talvex::nfse::leiaute;

// Each message posted as it is; the answer's entities decoded once as a document (an escaped "<" in a
// value stays text), a bare "&" escaped.
const TTabelaCliente& clienteGiap() {
    static const TTabelaCliente t{.prefixoAcao = TValorCidade::vcNenhum,
                                  .limpeza = {{TLimpeza::lpDecodificarEntidades},
                                              {TLimpeza::lpEscaparEComercialSolto},
                                              {TLimpeza::lpRemoverDeclaracao}},
                                  .operacoes = {
                                      {.metodo = TMetodo::tmRecepcionar,
                                       .elemento = nullptr,
                                       .http = "POST",
                                       .tipo = "application/xml"},
                                      {.metodo = TMetodo::tmConsultarNFSePorRps,
                                       .elemento = nullptr,
                                       .http = "POST",
                                       .tipo = "application/xml"},
                                      {.metodo = TMetodo::tmCancelarNFSe,
                                       .elemento = nullptr,
                                       .http = "POST",
                                       .tipo = "application/xml"},
                                  }};
    return t;
}

QString trocarGp(QString texto, const QString& de, const QString& para) {
    return de.isEmpty() || de == para ? texto : texto.replace(de, para);
}

// A request as the city's writer writes it: an empty element short.
QString pedidoGp(const pedido::Pedido& APedido, const pedido::Fonte& AFonte) {
    return pedido::escrever(APedido, AFonte, {}, pedido::curta());
}

QString textoGp(TRUVeXmlDocument& doc) {
    doc.SetSaveOptions({TSaveOption::XML_SAVE_NO_DECL});
    return QString::fromUtf8(doc.Xml()).trimmed();
}

// A value of a "messages" element: its attribute of that name, else its child element, else empty.
QString valorMensagemGp(NoGp m, const Campo& c) {
    if (const TRUVeXmlAttribute* a = m->Attributes().Items(c.tagTexto()))
        return a->Content().trimmed();
    return laGp::texto(m, c);
}

int statusGp(NoGp no) {
    bool ok = false;
    const int s = laGp::texto(no, retGp::statusEmissao).toInt(&ok);
    return ok ? s : 0;
}

NoGp notaDaRespostaGp(NoGp raiz) {
    NoGp n = laGp::filho(raiz, grGp::notaFiscal.tag);
    return n ? n : raiz;
}

} // namespace

// --- the document ------------------------------------------------------------------------------------------

void TNFSeW_Giap::DefinirConfiguracao() {
    TNFSeWClass::DefinirConfiguracao();
    FormatoAliq = Provider().GetConfigGeral().Params().TemParametro(QStringLiteral("Aliquota4Casas"))
                      ? TRUVeTipoCampo::tcDe4
                      : TRUVeTipoCampo::tcDe2;
}

// What the layout leaves to the provider: the emission date (the RPS's, else the note's; read as the city
// writes it), the taker's kind by the document's size, and the detail.
struct GanchosGiap {
    static TNFSeW_Giap& w(const lt::Contexto& c) { return static_cast<TNFSeW_Giap&>(*c.escritor); }
    static TNFSeR_Giap& r(const lt::Contexto& c) { return static_cast<TNFSeR_Giap&>(*c.leitor); }
    static lt::Ganchos fazer() {
        lt::Ganchos h;
        h.valor(
            "dataEmissao",
            [](const lt::Contexto& c, GrupoWriter& g, const Campo& campo) {
                const TNFSe& x = c.nota;
                g.campo(campo, x.DataEmissaoRps.isValid() ? x.DataEmissaoRps : x.DataEmissao);
            },
            [](const lt::Contexto& c, NoGp pai, const Campo& campo) {
                TNFSe& x = c.nota;
                const QString data = laGp::texto(pai, campo);
                QDateTime emissao;
                if (!data.isEmpty() && !laGp::dataBrasileira(data, r(c).FusoDaCidade(), emissao))
                    r(c).anotar(campo.tagTexto(), QStringLiteral("'%1' não é uma data").arg(data));
                x.DataEmissao = x.Competencia = emissao;
                if (r(c).tpXML == TtpXML::txmlRPS)
                    x.DataEmissaoRps = emissao;
            });
        h.escrito("tipoDoc", [](const lt::Contexto& c, GrupoWriter& g, const Campo& campo) {
            g.campo(campo, onlyDigits(c.nota.Tomador.IdentificacaoTomador.CpfCnpj).size() == 11
                               ? QStringLiteral("F")
                               : QStringLiteral("J"));
        });
        h.grupo(
            "detalhe", [](const lt::Contexto& c, const QString& tag) { return w(c).GerarDetalhe(tag); },
            [](const lt::Contexto& c, NoGp no) {
                if (no)
                    r(c).LerDetalhe(no);
            });
        return h;
    }
};

const lt::Ganchos& TNFSeW_Giap::Ganchos() {
    static const lt::Ganchos g = GanchosGiap::fazer();
    return g;
}

bool TNFSeW_Giap::GerarXml() {
    DefinirConfiguracao();
    Opcoes().DecimalChar = QLatin1Char('.');
    ListaDeAlertas().clear();
    Document().Clear();
    TNFSe& x = *NFSe;
    x.InfID.ID = onlyDigits(x.IdentificacaoRps.Numero) + x.IdentificacaoRps.Serie;
    Document().SetRoot(lt::escrever(*this, cGp::leiautes::notaFiscal, x, TNFSeW_Giap::Ganchos()));
    return true;
}

std::unique_ptr<TRUVeXmlNode> TNFSeW_Giap::GerarDetalhe(const QString& ATag) {
    const TNFSe& x = *NFSe;
    const TValores& v = x.Servico.Valores;
    const QString quebra = Provider().GetConfigGeral().QuebradeLinha;
    namespace cd = cGp::Detalhe;
    namespace ci = cGp::Item;
    // The free texts go as typed: accents and blanks kept, their line breaks the city's.
    const auto comoDigitado = [this, &quebra](GrupoWriter& w, const talvex::dfe::Campo& c,
                                              const QString& texto) {
        TRUVeXmlWriterOptions& o = Opcoes();
        const TRUVeXmlWriterOptions antes = o;
        const QString marcado = trocarGp(texto, o.QuebraLinha, quebra);
        o.RetirarAcentos = o.RetirarEspacos = false;
        o.QuebraLinha = quebra;
        w.campo(c, marcado);
        o.RetirarAcentos = antes.RetirarAcentos;
        o.RetirarEspacos = antes.RetirarEspacos;
        o.QuebraLinha = antes.QuebraLinha;
    };
    GrupoWriter d(*this, ATag);
    d.campo(cd::cofins, v.ValorCofins);
    d.campo(cd::csll, v.ValorCsll);
    d.campo(cd::deducaoMaterial, v.ValorDeducoes);
    d.campo(cd::descontoIncondicional, v.DescontoIncondicionado);
    d.campo(cd::inss, v.ValorInss);
    d.campo(cd::ir, v.ValorIr);
    d.campo(cd::issRetido, Provider().SituacaoTributariaToStr(v.IssRetido));
    GrupoWriter it(*this, grGp::item.tagTexto());
    it.campo(ci::aliquota.comTipo(FormatoAliq, 15), v.Aliquota);
    it.campo(ci::cnae, onlyDigits(x.Servico.CodigoCnae));
    it.campo(ci::nbs, onlyDigits(x.Servico.CodigoNBS));
    it.campo(ci::codigo, onlyDigits(x.Servico.ItemListaServico));
    comoDigitado(it, ci::descricao, x.Servico.Discriminacao);
    it.campo(ci::valor, v.ValorServicos);
    d.anexar(it.fechar());
    comoDigitado(d, cd::obs, x.OutrasInformacoes);
    d.campo(cd::pisPasep, v.ValorPis);
    return d.fechar();
}

bool TNFSeR_Giap::LerXml() {
    bool ok = false;
    LerEmRascunho([this, &ok] {
        NoGp raiz = IniciarLeitura();
        if (raiz->LocalName() != QLatin1String("notaFiscal"))
            raiz = laGp::filho(raiz, grGp::notaFiscal.tag);
        if (!raiz)
            throw ERUVeNFSeException(QStringLiteral(
                "O documento não é um RPS nem uma NFS-e do Giap (elemento notaFiscal não encontrado)."));
        // The kind by its elements: the city's number makes the note an NFS-e, its absence an RPS.
        const bool nfse =
            !laGp::texto(laGp::filho(raiz, grGp::dadosPrestador.tag), prGp::numeroNota).isEmpty();
        tpXML = nfse ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
        NFSe->tpXML = tpXML;
        ok = nfse ? LerXmlNfse(raiz) : LerXmlRps(raiz);
        Document().Clear();
        VerificarErros();
    });
    return ok;
}

bool TNFSeR_Giap::LerXmlNfse(NoGp ANode) {
    return LerXmlRps(ANode);
}

bool TNFSeR_Giap::LerXmlRps(NoGp ANode) {
    TNFSe& x = *NFSe;
    x.SituacaoNfse = TStatusNFSe::snNormal;
    lt::ler(*this, ANode, cGp::leiautes::notaFiscal, x, TNFSeW_Giap::Ganchos());
    x.InfID.ID = onlyDigits(x.Numero);
    x.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
    // The taker's city goes by its name only.
    if (laGp::filho(ANode, grGp::dadosTomador.tag))
        x.Tomador.Endereco.CodigoMunicipio = QStringLiteral("0");
    return true;
}

void TNFSeR_Giap::LerDetalhe(NoGp d) {
    namespace cd = cGp::Detalhe;
    namespace ci = cGp::Item;
    TDadosServico& s = NFSe->Servico;
    TValores& v = s.Valores;
    v.Aliquota = decimalLido(d, cd::Aliquota, v.Aliquota);
    v.ValorPis = decimalLido(d, cd::pisPasep, 0);
    v.ValorCofins = decimalLido(d, cd::cofins, 0);
    v.ValorInss = decimalLido(d, cd::inss, 0);
    v.ValorIr = decimalLido(d, cd::ir, 0);
    v.ValorCsll = decimalLido(d, cd::csll, 0);
    v.ValorDeducoes = decimalLido(d, cd::deducaoMaterial, 0);
    v.DescontoIncondicionado = decimalLido(d, cd::descontoIncondicional, 0);
    AtribuirIssRetido(laGp::texto(d, cd::issRetido));
    NFSe->OutrasInformacoes = SemQuebras(laGp::texto(d, cd::obs));
    v.AliquotaPis = v.AliquotaCofins = v.AliquotaInss = v.AliquotaIr = v.AliquotaCsll = 0;
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    if (NoGp i = laGp::filho(d, grGp::item.tag)) {
        s.CodigoCnae = laGp::texto(i, ci::cnae);
        s.ItemListaServico = laGp::texto(i, ci::codigo);
        s.xItemListaServico = BuscarDescricaoServico(s.ItemListaServico);
        s.Discriminacao = SemQuebras(laGp::texto(i, ci::descricao));
        LerItensDiscriminacao(s.Discriminacao);
        v.Aliquota = decimalLido(i, ci::aliquota.comTipo(TRUVeTipoCampo::tcDe3, 15), v.Aliquota);
        v.ValorServicos = decimalLido(i, ci::valor, 0);
        v.ValorIss = v.ValorServicos * v.Aliquota / 100;
    }
    v.ValorLiquidoNfse = v.ValorServicos - (v.ValorDeducoes + v.DescontoCondicionado +
                                            v.DescontoIncondicionado + v.ValorIssRetido);
    v.BaseCalculo = v.ValorLiquidoNfse;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
}

// --- the client --------------------------------------------------------------------------------------------

const TTabelaCliente* TRUVeNFSeXWebserviceGiap::Tabela() const {
    return &clienteGiap();
}

QString TRUVeNFSeXWebserviceGiap::Autorizacao() const {
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    if (!c)
        return QString();
    const TEmitenteConfNFSe& e = c->Geral().Emitente;
    return e.InscMun + QLatin1Char('-') + e.WSChaveAutoriz;
}

void TRUVeNFSeXWebserviceGiap::IncluirCabecalhoHttp() {
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    if (!FPHttpClient || !c)
        return;
    const QString chave = c->Geral().Emitente.WSChaveAutoriz;
    const QString autorizacao = Autorizacao();
    // A line break would end the header and start another.
    for (const QString& v : {chave, autorizacao})
        if (v.contains(QLatin1Char('\r')) || v.contains(QLatin1Char('\n')))
            throw ERUVeDFeException(QStringLiteral(
                "A inscrição municipal ou a chave de autorização contém uma quebra de linha: corrija-as nas "
                "configurações da NFS-e. Nada foi enviado."));
    auto& h = FPHttpClient->HeaderReq;
    h.append({QByteArrayLiteral("Authorization"), autorizacao.toUtf8()});
    h.append({QByteArrayLiteral("postman-token"), chave.toUtf8()});
}

QStringList TRUVeNFSeXWebserviceGiap::SegredosDerivados() const {
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    if (!c || c->Geral().Emitente.WSChaveAutoriz.isEmpty())
        return {};
    return {Autorizacao()};
}

QString TRUVeNFSeXWebserviceGiap::RespostaDeTexto(const QString& ATexto) {
    TRUVeXmlDocument doc(retGp::nfeReposta.tagTexto());
    TRUVeXmlNode* m = doc.Root()->AddChild(grGp::notaFiscal.tagTexto())->AddChild(retGp::messages.tagTexto());
    m->AddChild(retGp::code.tagTexto());
    m->AddChild(retGp::message.tagTexto())->SetContent(ATexto.trimmed());
    m->AddChild(retGp::Correcao.tagTexto());
    return textoGp(doc);
}

QString TRUVeNFSeXWebserviceGiap::TratarXmlRetornado(const QString& aXML) {
    if (!aXML.trimmed().isEmpty() && (!aXML.contains(QLatin1Char('<')) || !aXML.contains(QLatin1Char('>'))))
        return RespostaDeTexto(TrocarEntidadesDeLetras(aXML));
    return TRUVeNFSeXWebserviceNoSoap::TratarXmlRetornado(aXML).trimmed();
}

// --- the operations ----------------------------------------------------------------------------------------

namespace providers {

template <class F>
std::unique_ptr<TRUVeXmlDocument> TGiapOperacoes<F>::LerRespostaGiap(TNFSeWebserviceResponse& R) {
    auto doc = TRUVeNFSeXProvider::DocumentoDaResposta(R);
    if (!doc)
        return nullptr;
    // An error page of the server is no answer of the city.
    if (doc->Root()->LocalName().compare(QLatin1String("html"), Qt::CaseInsensitive) == 0) {
        TRUVeNFSeXProvider::AdicionarErro(
            R, QStringLiteral("X999"),
            QStringLiteral("Erro de Conexão: o servidor da prefeitura respondeu "
                           "com uma página HTML, não com o documento do Giap."));
        return nullptr;
    }
    LerMensagensGiap(doc->Root(), R);
    R.Sucesso = R.Erros().Count() == 0;
    return doc;
}

template <class F> void TGiapOperacoes<F>::LerMensagensGiap(NoGp ARaiz, TNFSeWebserviceResponse& R) {
    NoGp n = notaDaRespostaGp(ARaiz);
    if (statusGp(n) == 200)
        return;
    for (NoGp m : talvex::dfe::filhosQualquerNs(n, retGp::messages.tagTexto())) {
        const QString codigo = valorMensagemGp(m, retGp::code), texto = valorMensagemGp(m, retGp::message);
        if (codigo.isEmpty() && texto.isEmpty())
            continue;
        TNFSeEventoCollectionItem* e = R.Erros().New();
        e->Codigo = codigo;
        e->Descricao = texto;
    }
}

template <class F> void TGiapOperacoes<F>::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    try {
        const auto doc = LerRespostaGiap(R);
        if (!doc || !R.Sucesso)
            return;
        const auto notas = talvex::dfe::filhosQualquerNs(doc->Root(), grGp::notaFiscal.tagTexto());
        if (notas.empty()) {
            TRUVeNFSeXProvider::AdicionarErro(R, QStringLiteral("X203"),
                                              QStringLiteral("Não foi retornado nenhuma NFSe."));
            return;
        }
        TNotasFiscais& lista = this->Owner().NotasFiscais();
        // Every entry checked before any note is touched: one about an RPS not sent stores nothing.
        std::vector<std::pair<NoGp, TNotaFiscal*>> lidas;
        for (NoGp n : notas) {
            const QString rps = laGp::texto(n, prGp::numeroRps);
            TNotaFiscal* nota = rps.isEmpty() ? nullptr : lista.FindByRps(rps);
            if (!nota) {
                TRUVeNFSeXProvider::AdicionarErro(
                    R, QStringLiteral("X204"),
                    QStringLiteral("A resposta traz a NFS-e %1 do RPS %2, que não foi enviado: nada foi "
                                   "guardado. Consulte a nota pelo código de verificação.")
                        .arg(laGp::texto(n, prGp::numeroNota), rps));
                return;
            }
            lidas.emplace_back(n, nota);
        }
        for (const auto& [n, nota] : lidas) {
            R.NumeroNota = laGp::texto(n, prGp::numeroNota);
            R.CodigoVerificacao = laGp::texto(n, prGp::codigoVerificacao);
            R.Situacao = laGp::texto(n, retGp::statusEmissao);
            R.Link = laGp::semAmp(laGp::texto(n, prGp::link));
            R.NumeroRps = laGp::texto(n, prGp::numeroRps);
            TNFSeResumoCollectionItem* s = R.Resumos().New();
            s->NumeroNota = R.NumeroNota;
            s->CodigoVerificacao = R.CodigoVerificacao;
            s->NumeroRps = R.NumeroRps;
            s->Link = R.Link;
            s->Situacao = R.Situacao;
            // The note's own document, now with the city's number, code and link.
            TNFSe& x = nota->NFSe();
            x.Numero = R.NumeroNota;
            x.CodigoVerificacao = R.CodigoVerificacao;
            x.Link = R.Link;
            x.IdentificacaoRps.Numero = R.NumeroRps;
            x.tpXML = TtpXML::txmlNFSe;
            const QString xml = nota->GerarXML();
            if (!this->AtribuirXmlNFSe(nota, xml)) {
                TRUVeNFSeXProvider::AdicionarErro(
                    R, QStringLiteral("X999"),
                    QStringLiteral("A NFS-e do RPS %1 não pôde ser lida.").arg(R.NumeroRps));
                return;
            }
            this->GravarArquivoNFSe(*nota);
        }
    } catch (const std::exception& e) {
        TRUVeNFSeXProvider::AdicionarFalhaLeitura(R, e, false);
    }
    R.Sucesso = R.Erros().Count() == 0;
}

template <class F> void TGiapOperacoes<F>::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    if (R.CodigoVerificacao.trimmed().isEmpty()) {
        TRUVeNFSeXProvider::AdicionarErro(R, QStringLiteral("X117"),
                                          QStringLiteral("Código de Verificação/Validação não informado."));
        return;
    }
    R.ArquivoEnvio = pedidoGp(campos::giap::pedidos::consultaRps, pedido::Fonte(R, *this));
}

template <class F>
void TGiapOperacoes<F>::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    const auto doc = LerRespostaGiap(R);
    if (!doc)
        return;
    NoGp raiz = doc->Root();
    R.CodigoVerificacao = laGp::texto(raiz, TagCodigoVerificacaoGiap());
    const QString existe = laGp::texto(raiz, retGp::notaExiste);
    R.DescSituacao = existe == QLatin1String("Sim")         ? QStringLiteral("Nota Autorizada")
                     : existe == QLatin1String("Cancelada") ? QStringLiteral("Nota Cancelada")
                                                            : QStringLiteral("Nota não Encontrada");
    if (existe == QLatin1String("Cancelada")) {
        QDateTime d;
        const QString t = laGp::texto(raiz, retGp::dataCancelamento);
        if (!t.isEmpty() && !laGp::dataBrasileira(t, this->FusoDaCidade(), d))
            throw EConvertError(QStringLiteral("'%1' não é uma data de cancelamento").arg(t));
        R.Cancelamento().DataHora = d;
        R.Cancelamento().Motivo = QStringLiteral("Nota Cancelada");
    }
    R.NumeroNota = laGp::texto(raiz, prGp::numeroNota);
    R.Link = laGp::texto(raiz, retGp::wsLink);
    if (LerDataEmissaoGiap()) {
        // dd/mm/yyyy whatever the machine's locale.
        const QString t = laGp::texto(raiz, retGp::dataEmissao);
        QDateTime d;
        if (!t.isEmpty() && !laGp::dataBrasileira(t, this->FusoDaCidade(), d))
            throw EConvertError(QStringLiteral("'%1' não é uma data de emissão").arg(t));
        R.Data = d;
    }
}

template <class F> void TGiapOperacoes<F>::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    if (c.CodCancelamento.trimmed().isEmpty()) {
        TRUVeNFSeXProvider::AdicionarErro(R, QStringLiteral("X109"),
                                          QStringLiteral("Código de Cancelamento não informado."));
        return;
    }
    if (c.NumeroNFSe.trimmed().isEmpty()) {
        TRUVeNFSeXProvider::AdicionarErro(R, QStringLiteral("X108"),
                                          QStringLiteral("Número da NFSe não informado."));
        return;
    }
    R.ArquivoEnvio = pedidoGp(campos::giap::pedidos::cancelamento, pedido::Fonte(R, *this));
}

template <class F> void TGiapOperacoes<F>::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    try {
        const auto doc = LerRespostaGiap(R);
        if (!doc)
            return;
        R.NumeroLote = laGp::texto(doc->Root(), retGp::NumeroLote);
        if (!laGp::filho(doc->Root(), grGp::notaFiscal.tag))
            TRUVeNFSeXProvider::AdicionarErro(R, QStringLiteral("X203"),
                                              QStringLiteral("Não foi retornado nenhuma NFSe."));
    } catch (const std::exception& e) {
        TRUVeNFSeXProvider::AdicionarFalhaLeitura(R, e, false);
    }
    R.Sucesso = R.Erros().Count() == 0;
}

template class TGiapOperacoes<TRUVeNFSeProviderProprio>;
template class TGiapOperacoes<TRUVeNFSeProviderABRASFv1>;

// --- Giap and Intertec -------------------------------------------------------------------------------------

void TRUVeNFSeProviderGiap::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderProprio::DefinirConfiguracao(AConfiguracoes);
    DefinirCodigos(cGp::codigos::todas);
    TConfigGeral& g = ConfigGeral;
    g.Identificador.clear();
    g.QuebradeLinha = QStringLiteral("\r\n");
    g.UseCertificateHTTP = false;
    g.UseAuthorizationHeader = true;
    g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    g.ConsultaLote = false;
    g.ConsultaNFSe = false;
    g.Autenticacao().RequerCertificado = false;
    g.Autenticacao().RequerChaveAutorizacao = true;
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    s.EnviarLoteAssincrono = s.ConsultarRps = s.CancelarNfse = true;
    g.Particularidades.PermiteTagOutrasInformacoes = true;
    DefinirTodosNameSpaces(QString());
    ConfigMsgDados.XmlRps.InfElemento = ConfigMsgDados.LoteRps.InfElemento = grGp::notaFiscal.tagTexto();
    ConfigMsgDados.XmlRps.DocElemento = ConfigMsgDados.LoteRps.DocElemento = grGp::nfe.tagTexto();
    ConfigSchemas.Validar = false;
}

void TRUVeNFSeProviderGiap::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    TRUVeXmlDocument doc(grGp::nfe.tagTexto());
    doc.Root()->ImportXml(P.Xml.toUtf8());
    R.ArquivoEnvio = textoGp(doc);
}

void TRUVeNFSeProviderIntertec::LerMensagensGiap(NoGp ARaiz, TNFSeWebserviceResponse& R) {
    TRUVeNFSeProviderGiap::LerMensagensGiap(ARaiz, R);
    NoGp n = notaDaRespostaGp(ARaiz);
    if (statusGp(n) != 401)
        return;
    TNFSeEventoCollectionItem* e = R.Erros().New();
    e->Codigo = QStringLiteral("401");
    NoGp m = laGp::filho(n, retGp::messages.tag);
    e->Descricao = m ? m->Content().trimmed() : QString();
}

void registrarProvedorGiap(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderGiap>(ARegistro, QStringLiteral("TRUVeNFSeProviderGiap"));
    RegistrarProvedor<TRUVeNFSeProviderIntertec>(ARegistro, QStringLiteral("TRUVeNFSeProviderIntertec"));
}

} // namespace providers

} // namespace talvex::nfse

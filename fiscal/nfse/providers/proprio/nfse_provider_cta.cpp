/*
 * Writes CTA notes as RPS, wraps a batch or a cancellation in a request carrying a hashed key,
 * sends it as one message and reads back the city's answer. Layout tables drive both the writing
 * and the reading, and the hook sets built here supply the values those tables cannot take
 * straight from a field. A request first passes its checks, then takes one authentication record,
 * whose moment goes into both the key and the message. On the way back the client turns whatever
 * the city returns, plain text included, into XML, so that the answer handlers work on elements
 * alone.
 */
#include "fiscal/nfse/providers/proprio/nfse_provider_cta.h"

#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_ipm.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace talvex::nfse {

namespace {

namespace ccta = campos::cta;
namespace grCta = campos::cta::Grupo;
namespace retCta = campos::cta::GrupoRetorno;
namespace svCta = campos::cta::Servico;
namespace rCta = campos::cta::Retorno;

// What the city's RPS does its own way: the month of the competence ("MM-yyyy"), its codes of taxation and
// of the taker's kind, the service lines' whole quantities and totals, and the tax burden derived from the
// values.
lt::Ganchos fazerGanchosCta() {
    lt::Ganchos h;
    // A competence of 15 March 2024 is written as "03-2024".
    h.dataEm("mesAno", "MM-yyyy");
    h.codigos<TTipoTributacaoRPS>("tipoTributacao", &IRUVeNFSeXProvider::TipoTributacaoRPSToStr,
                                  &IRUVeNFSeXProvider::StrToTipoTributacaoRPS);
    h.tabela<TTipoPessoa>("tipoTomador", ccta::tomador::codigos::tipo);
    // A line's quantity goes whole, or as zero (a fractional one is refused before the batch is built); its
    // total is the quantity times the unit value.
    const auto item = [](const lt::Contexto& c) -> TItemServicoCollectionItem& {
        return c.elemento<TItemServicoCollectionItem>();
    };
    h.derivado(
        "quantidade",
        [item](const lt::Contexto& c) {
            // 3.0 equals its floor and is written as 3; 2.5 does not and is written as 0. The zero
            // is only a fallback, since PrepararEmite stops a batch holding such a line.
            const double q = item(c).Quantidade;
            return QVariant(q == std::floor(q) ? qint64(q) : qint64(0));
        },
        [item](const lt::Contexto& c) -> DecimalExato& { return item(c).Quantidade; });
    h.derivado(
        "totalDaLinha",
        [item](const lt::Contexto& c) {
            return QVariant(double(item(c).Quantidade) * double(item(c).ValorUnitario));
        },
        [item](const lt::Contexto& c) -> DecimalExato& { return item(c).ValorTotal; });
    // Derived from the lines and the values: written, never read back.
    h.escritoValor("totalDosServicos", [](const lt::Contexto& c) {
        // Sums at most kMaximo lines and takes each quantity as it stands, without the
        // whole-number rule of "quantidade". The sum matches the written lines because
        // PrepararEmite has refused longer lists and fractional quantities. Lines of 3 x 10.50 and
        // 2 x 4.00 give 39.50; a note with no lines gives 0.
        const TItemServicoCollection& itens = c.nota.Servico.ItemServico;
        double total = 0;
        for (int i = 0; i < std::min(itens.Count(), int(svCta::kMaximo)); ++i)
            total += double(itens[i]->Quantidade) * double(itens[i]->ValorUnitario);
        return QVariant(total);
    });
    h.escritoValor("cargaTributaria", [](const lt::Contexto& c) {
        // The burden is a percentage of the net value: taxes of 150 on a net of 1000 give 15. A
        // net value of zero or below gives 0, which also keeps the division from running on zero.
        const TValores& v = c.nota.Servico.Valores;
        return QVariant(
            v.ValorLiquidoNfse > 0 ? double(v.ValorTotalTributos) / double(v.ValorLiquidoNfse) * 100 : 0.0);
    });
    return h;
}

// Whether an answer carries notes: an "nfse" element anywhere, by its local name (a prefix, a default
// namespace or attributes on it leave it a note).
bool comNotasCta(No no) {
    // Depth-first search that starts with the node itself, so a root that is itself the note
    // counts too. It stops at the first match and descends only into elements, passing over text
    // and other nodes.
    const auto& f = no->Childrens();
    return no->LocalName() == QLatin1String(retCta::nfse.tag) ||
           std::any_of(f.begin(), f.end(), [](const auto& c) {
               return c->NodeType() == TRUVeXmlNodeType::ntElement && comNotasCta(c.get());
           });
}

} // namespace

// --- writing -----------------------------------------------------------------------------------------------

const lt::Ganchos& TNFSeW_CTA200::Ganchos() {
    // Built on the first call and shared by every note afterwards. That works because the hooks
    // keep no note of their own: each reads the one in the context it is handed.
    static const lt::Ganchos g = fazerGanchosCta();
    return g;
}

bool TNFSeW_CTA200::GerarXml() {
    return leiaute::gerar(*this, ccta::leiautes::Rps, *NFSe, Ganchos());
}

// --- reading -----------------------------------------------------------------------------------------------

bool TNFSeR_CTA200::LerXml() {
    // The kind by the root: a text merely holding "NOTA" somewhere is no note.
    const auto tipo = [](No raiz) {
        // Only the root decides. The RPS name is tested first, and exactly, to give its own
        // explanation; the two note names are accepted in any letter case. Anything else throws
        // with the root's name in the text, so this either returns the NFS-e kind or does not
        // return at all.
        const QString nome = raiz->LocalName();
        if (nome == QLatin1String(grCta::Rps.tag))
            throw ERUVeNFSeException(QStringLiteral(
                "O RPS do CTA não pode ser carregado de um XML: o leiaute não traz o prestador "
                "nem a série. Carregue o RPS pelo INI."));
        if (nome.compare(QLatin1String(retCta::NOTA.tag), Qt::CaseInsensitive) != 0 &&
            nome.compare(QLatin1String(grCta::Nfse.tag), Qt::CaseInsensitive) != 0)
            throw ERUVeNFSeException(
                QStringLiteral("O XML não é um RPS nem uma NFS-e do CTA (raiz %1).").arg(nome));
        return TtpXML::txmlNFSe;
    };
    return LerPeloTipo(tipo, [this](No) {
        LerCampoLink();
        return true;
    });
}

// --- client ------------------------------------------------------------------------------------------------

QString TRUVeNFSeXWebserviceCTA200::Recepcionar(const QString&, const QString& AMSG) {
    // The message is kept before it is sent because SegredosDerivados later looks for the key in
    // it. Cancelar comes through here as well, so the cancellation's key is covered in the same
    // way. The header argument is not used.
    FPMsgOrig = AMSG;
    return ProcessarMensagem(QString(), AMSG, {}, {});
}

// The cancellation goes as the batch does: the message the one file part.
QString TRUVeNFSeXWebserviceCTA200::Cancelar(const QString& ACabecalho, const QString& AMSG) {
    return Recepcionar(ACabecalho, AMSG);
}

// Gives a bare text the shape of a city message, with the text as its "Mensagem" and the code and
// correction left empty. References are decoded first, so the text is stored as characters and not
// as references.
QString TRUVeNFSeXWebserviceCTA200::EmbrulharTexto(const QString& ATexto) {
    TPedidoXml pedido;
    TRUVeXmlNode* m = pedido.Elemento(pedido.Raiz(retCta::a.tagTexto()), retCta::mensagem.tagTexto());
    pedido.Valor(m, QStringLiteral("codigo"), QString());
    pedido.Valor(m, retCta::Mensagem.tagTexto(), ipm::DecodificarReferencias(ATexto.trimmed()));
    pedido.Valor(m, QStringLiteral("Correcao"), QString());
    return pedido.Xml();
}

QString TRUVeNFSeXWebserviceCTA200::TratarXmlRetornado(const QString& aXML) {
    // A closing tag is what marks an answer as XML. A text without one, an empty answer included,
    // skips the clean-up below and becomes a message.
    if (!aXML.contains(QLatin1String("</")))
        return EmbrulharTexto(aXML);
    // "&lt;" and "&gt;" stay references: a message holding markup stays a text.
    QString t = RemoverDeclaracaoXml(
        ipm::DecodificarReferencias(TRUVeNFSeXWebserviceMulti2::TratarXmlRetornado(aXML)).trimmed());
    // Line breaks go first, then the blanks left between tags: a closing tag, a line break, two
    // spaces and an opening tag end up side by side. Blanks inside a value that touch no tag on
    // both sides are kept.
    t.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    static const QRegularExpression entreTags(QStringLiteral(">\\s+<"));
    t.replace(entreTags, QStringLiteral("><"));
    return t.trimmed();
}

QStringList TRUVeNFSeXWebserviceCTA200::SegredosDerivados() const {
    // The key is computed for each request and is not a configured value, so it has to be taken
    // from the message last sent. An absent or empty element gives an empty list, never a list
    // holding an empty string.
    static const QRegularExpression chave(QStringLiteral("<ChaveSeguranca>([^<]*)</ChaveSeguranca>"));
    const QRegularExpressionMatch m = chave.match(FPMsgOrig);
    return m.hasMatch() && !m.captured(1).isEmpty() ? QStringList{m.captured(1)} : QStringList();
}

namespace providers {

// --- keys --------------------------------------------------------------------------------------------------

QString TRUVeNFSeProviderCTA200::ChaveLote(const QString& ATexto) {
    // The base64 is taken over the hexadecimal text, not over the digest's bytes: 32 bytes become
    // 64 hex characters and then 88 of base64. Encoding the raw digest would give a different key.
    const QByteArray hex = QCryptographicHash::hash(ATexto.toLatin1(), QCryptographicHash::Sha256).toHex();
    return QString::fromLatin1(hex.toBase64());
}

// Unlike the batch key, this one encodes the SHA-1 digest's raw bytes: 20 bytes become 28
// characters. The two functions are not interchangeable.
QString TRUVeNFSeProviderCTA200::ChaveCancelamento(const QString& ATexto) {
    return QString::fromLatin1(
        QCryptographicHash::hash(ATexto.toLatin1(), QCryptographicHash::Sha1).toBase64());
}

TRUVeNFSeProviderCTA200::Autenticacao TRUVeNFSeProviderCTA200::Autenticar() {
    const TEmitenteConfNFSe& e = Owner().Configuracoes().Geral().Emitente;
    Autenticacao a;
    a.dataEmissao = FRelogio().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // The text to hash is the CNPJ, the access key and the moment, in that order and with no
    // separator. Each call reads the clock again, so a request must call this once and use the
    // same record for its key and its date; otherwise the two could differ by a second.
    a.texto = e.CNPJ + e.WSChaveAcesso + a.dataEmissao;
    // The city's codes: "1" homologation, "2" production.
    a.producao = Owner().Configuracoes().WebServices().AmbienteCodigo() == 2 ? QStringLiteral("1")
                                                                             : QStringLiteral("2");
    return a;
}

// --- requests ----------------------------------------------------------------------------------------------

void TRUVeNFSeProviderCTA200::PrepararEmite(TNFSeEmiteResponse& R) {
    TNotasFiscais& notas = Owner().NotasFiscais();
    // The city takes five lines of whole quantities: anything else would go written short or as zero.
    for (int n = 0; n < notas.Count(); ++n) {
        const TNFSe& x = notas[n]->NFSe();
        const TItemServicoCollection& itens = x.Servico.ItemServico;
        QString erro;
        // An excess of lines is tested first; once it has set the error, the loop over quantities
        // does not run.
        if (itens.Count() > svCta::kMaximo)
            erro =
                QStringLiteral(": Número de ocorrências maior que o máximo permitido - Máximo %1 linhas de "
                               "serviço (o RPS tem %2).")
                    .arg(svCta::kMaximo)
                    .arg(itens.Count());
        for (int i = 0; i < itens.Count() && erro.isEmpty(); ++i)
            if (const double q = itens[i]->Quantidade; q != std::floor(q))
                erro = QStringLiteral(", linha de serviço %1: a quantidade %2 não é inteira; a prefeitura só "
                                      "aceita quantidades inteiras.")
                           .arg(i + 1)
                           .arg(QString::number(q));
        if (!erro.isEmpty()) {
            AdicionarErro(R, QStringLiteral("X004"),
                          QStringLiteral("RPS ") + x.IdentificacaoRps.Numero + erro);
            return;
        }
    }
    TRUVeNFSeProviderProprio::PrepararEmite(R);
}

QString TRUVeNFSeProviderCTA200::AjustarPrefixoRps(const QString& ARps) {
    return RpsComRaiz(ARps, grCta::Rps.tagTexto(), grCta::Rps.tagTexto());
}

namespace {
// What opens both requests: the key, the environment and the issuer's moment.
pedido::Ganchos GanchosPedido(const QString& AChave, const QString& AProducao, const QString& AData) {
    // The three values are captured by copy, since the hooks outlive this function's parameters.
    pedido::Ganchos g;
    g.valor("chave", [AChave](const pedido::Fonte&) { return AChave; })
        .valor("producao", [AProducao](const pedido::Fonte&) { return AProducao; })
        .valor("dataEmissao", [AData](const pedido::Fonte&) { return AData; });
    return g;
}
} // namespace

void TRUVeNFSeProviderCTA200::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    // The first note speaks for the whole batch: its state registration, Simples option and
    // incentive flag fill the batch's fields. The list must hold at least one note by this point.
    const TNFSe& primeira = Owner().NotasFiscais()[0]->NFSe();
    const Autenticacao a = Autenticar();
    std::vector<TDeclaracaoXml> atributos{{QStringLiteral("versao"), ConfigWebServices.VersaoAtrib}};
    // The batch number becomes an attribute only when the configuration gives that attribute a
    // name.
    if (!ConfigGeral.Identificador.isEmpty())
        atributos.push_back({ConfigGeral.Identificador, R.NumeroLote});
    pedido::Ganchos g = GanchosPedido(ChaveLote(a.texto), a.producao, a.dataEmissao);
    g.valor("inscricaoEstadual",
            [&primeira](const pedido::Fonte&) {
                return primeira.Prestador.IdentificacaoPrestador.InscricaoEstadual;
            })
        .valor("optanteSimples",
               [&](const pedido::Fonte&) { return SimNaoToStr(primeira.OptanteSimplesNacional); })
        .valor("incentivoFiscal",
               [&](const pedido::Fonte&) { return SimNaoToStr(primeira.IncentivadorCultural); });
    R.ArquivoEnvio = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
                     pedido::escrever(ccta::pedidos::lote, pedido::Fonte(R, *this, &P), g, {atributos});
}

// Number and reason are checked in turn, and the first one missing ends the call with its error
// before any key is computed or ArquivoEnvio is set.
void TRUVeNFSeProviderCTA200::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    if (c.NumeroNFSe.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X108"), QStringLiteral("Número da NFSe não informado."));
        return;
    }
    if (c.MotCancelamento.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X110"), QStringLiteral("Motivo do Cancelamento não informado."));
        return;
    }
    const Autenticacao a = Autenticar();
    // The note's number also serves as the "Id" attribute, and the version comes from VersaoDados,
    // where the batch uses VersaoAtrib.
    R.ArquivoEnvio = pedido::escrever(
        ccta::pedidos::cancelamento, pedido::Fonte(R, *this),
        GanchosPedido(ChaveCancelamento(a.texto), a.producao, a.dataEmissao),
        {{{QStringLiteral("versao"), ConfigWebServices.VersaoDados}, {QStringLiteral("Id"), c.NumeroNFSe}}});
}

// --- answers -----------------------------------------------------------------------------------------------

namespace {
namespace respCta = campos::cta::respostas;
} // namespace

void TRUVeNFSeProviderCTA200::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    respostaPropria::Ganchos g;
    // A refused RPS: its state, from the last note's RPS or the root's.
    g.depois = [this](TNFSeWebserviceResponse& R, const TRUVeXmlNode* raiz) {
        // With no error reported there is no refusal to describe, and no extra summary is added.
        if (R.Erros().Count() == 0)
            return;
        const auto nfses = raiz->Childrens().FindAllAnyNs(grCta::Nfse.tagTexto());
        // With several notes the last one is used; with none, the RPS is looked for directly under
        // the root. If neither holds one, the response keeps its errors and gains no summary.
        if (const TRUVeXmlNode* rps = la::filho(nfses.empty() ? raiz : nfses.back(), grCta::Rps.tag)) {
            TNFSeResumoCollectionItem* s = R.Resumos().New();
            const respostaPropria::Notas& recusado = *respCta::rpsRecusado.notas;
            LerValoresResposta(R, rps, recusado.valores, recusado.nValores, s);
            R.NumeroRps = s->NumeroRps;
            R.DescSituacao = s->DescSituacao;
        }
    };
    LerRespostaPropria(R, respCta::emite, g);
}

// The cancellation's answer: a note list, each note stored on its own (one without its data an error), or,
// with no list, the values at the root and nothing stored; the cancellation's moment the note's.
void TRUVeNFSeProviderCTA200::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    respostaPropria::Ganchos g;
    g.depois = [&](TNFSeWebserviceResponse&, No raiz) {
        const auto nfses = raiz->Childrens().FindAllAnyNs(retCta::nfse.tagTexto());
        // With no note at any depth, the root's own values make the summary and are copied to the
        // response. If a note exists but the search from the root's children finds none, X203 is
        // added, unless an error is already there to explain the answer.
        if (!comNotasCta(raiz)) {
            TNFSeResumoCollectionItem& s = *R.Resumos().New();
            LerValoresResposta(R, raiz, respCta::cancela.notas->valores, respCta::cancela.notas->nValores,
                               &s);
            R.RetCancelamento().DataHora = s.Data;
            R.NumeroNota = s.NumeroNota;
            R.Situacao = s.Situacao;
            R.DescSituacao = s.DescSituacao;
        } else if (nfses.empty() && R.Erros().Count() == 0)
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
    };
    // Each note handled overwrites the cancellation's moment, so with several the last one stays.
    g.nota = [&R](TNFSeWebserviceResponse&, TNFSeResumoCollectionItem& s, No) {
        R.RetCancelamento().DataHora = s.Data;
    };
    LerRespostaPropria(R, respCta::cancela, g);
}

} // namespace providers

} // namespace talvex::nfse

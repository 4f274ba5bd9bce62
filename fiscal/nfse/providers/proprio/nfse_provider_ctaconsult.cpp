/*
 * Writes, reads and sends CTAConsult notes from layout and request trees, with hooks filling in
 * what the trees leave open. The writer and the reader share one set of hooks, so a note written
 * here can be read back through the same conversions. The provider turns a batch or a cancellation
 * into the request text in ArquivoEnvio, and the client passes message and header to the operation
 * found in its method table. Both requests need the message namespace of the current environment;
 * without it an error is added to the response and ArquivoEnvio is not filled.
 */
#include "fiscal/nfse/providers/proprio/nfse_provider_ctaconsult.h"

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_envelope.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_ctaconsult.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/providers/proprio/pecas_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "fiscal/nfse/tom_ibge.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

#include <QDateTime>
#include <cmath>

namespace talvex::nfse {

namespace {

namespace ccc = campos::ctaconsult;
namespace grCtc = campos::ctaconsult::Grupo;

} // namespace

// --- the note ----------------------------------------------------------------------------------------------

// What the layout leaves to the provider: its code of taxation (an unknown one noted), the numbered items
// (whole quantities only) and the deduction's kind.
struct GanchosCTAConsult {
    // Builds the hooks the layout refers to by name, so each string here has to match the one used
    // in the layout tree.
    static lt::Ganchos fazer() {
        lt::Ganchos h;
        h.codigos<TTributacao>("tributacao", &IRUVeNFSeXProvider::TributacaoToStr,
                               &IRUVeNFSeXProvider::StrToTributacao);
        // A fraction cannot be written as the whole number the city takes: it would change the note.
        h.conversao(
            "inteira",
            [](const lt::Contexto& c, const lt::Ref& v) {
                // A quantity of 2.0 passes and is written as "2"; 1.5 differs from its floor, 1,
                // and stops the writing with an error that names the item, counted from 1.
                const double q = double(v.decimal());
                if (q != std::floor(q))
                    throw ERUVeDFeException(
                        QStringLiteral(
                            "O item %1 (\"%2\") tem a quantidade %3, com fração; o CTAConsult aceita "
                            "só quantidades inteiras. Ajuste o item.")
                            .arg(c.posicao + 1)
                            .arg(c.elemento<TItemServicoCollectionItem>().Descricao)
                            .arg(q));
                // Going through an integer keeps large quantities in plain digits: QString::number
                // on a double would give 1234567 as "1.23457e+06".
                return QString::number(qint64(q));
            },
            [](const lt::Contexto& c, No pai, const Campo& campo, const lt::Ref& v) {
                v.decimal() = lt::inteiroLido(c, pai, campo, int(double(v.decimal())));
            });
        // The kind of deduction is written for the city; the note keeps its own.
        h.codigoEscrito<TTipoDeducao>("tipoDeducao", &IRUVeNFSeXProvider::TipoDeducaoToStr);
        return h;
    }
};

// The hooks are built on the first call and shared by all later ones, so they must hold nothing
// that belongs to a single note.
const lt::Ganchos& TNFSeW_CTAConsult::Ganchos() {
    static const lt::Ganchos g = GanchosCTAConsult::fazer();
    return g;
}

bool TNFSeW_CTAConsult::GerarXml() {
    return lt::gerar(*this, ccc::leiautes::nfse, *NFSe, TNFSeW_CTAConsult::Ganchos());
}

// --- reading -----------------------------------------------------------------------------------------------

bool TNFSeR_CTAConsult::LerXml() {
    return LerPeloTipo(
        [](No raiz) {
            // LocalName leaves out any namespace prefix, so the choice depends on the bare root
            // name alone.
            const QString nome = raiz->LocalName();
            // The kind by the root: the note this program writes is "nfse"; what the city returns names the
            // note.
            const bool rps = nome == QLatin1String(grCtc::nfse.tag);
            // The three tests differ in strictness: "nfse" must match exactly, "nota" matches in
            // any case, and "retorno" only has to begin the name, in lower case. So "NOTA" is read
            // as a returned note, while "Nfse" is refused.
            if (!rps && nome.compare(QLatin1String("nota"), Qt::CaseInsensitive) != 0 &&
                !nome.startsWith(QLatin1String("retorno")))
                throw ERUVeNFSeException(
                    QStringLiteral("O XML não é uma nota nem um retorno do CTAConsult (raiz %1).").arg(nome));
            return rps ? TtpXML::txmlRPS : TtpXML::txmlNFSe;
        },
        [this](No raiz) { return tpXML == TtpXML::txmlRPS ? LerXmlRps(raiz) : LerXmlNfse(raiz); });
}

// A null node leaves the note as it was and still counts as read.
bool TNFSeR_CTAConsult::LerXmlNfse(No N) {
    if (N) {
        lt::ler(*this, N, ccc::leiautes::nota, *NFSe, TNFSeW_CTAConsult::Ganchos());
        LerCampoLink();
    }
    return true;
}

// Uses the same layout as GerarXml, so a change to that layout affects both writing and reading
// back.
bool TNFSeR_CTAConsult::LerXmlRps(No N) {
    lt::ler(*this, N, ccc::leiautes::nfse, *NFSe, TNFSeW_CTAConsult::Ganchos());
    return true;
}

// --- the client --------------------------------------------------------------------------------------------

QString TRUVeNFSeXWebserviceCTAConsult::GerarNFSe(const QString& ACabecalho, const QString& AMSG) {
    // The result of Linha is dereferenced at once, so the client table must hold a row for this
    // method.
    return ExecutarOperacao(*Tabela()->Linha(TMetodo::tmGerar), ACabecalho, AMSG);
}

QString TRUVeNFSeXWebserviceCTAConsult::Cancelar(const QString& ACabecalho, const QString& AMSG) {
    QString cabecalho = ACabecalho;
    // Every occurrence is replaced, so the opening and closing tags of the header keep matching;
    // the rest of the header is left alone.
    cabecalho.replace(QStringLiteral("cabecalhoNfseLote"), QStringLiteral("cabecalhoCancelamentoNfseLote"));
    return ExecutarOperacao(*Tabela()->Linha(TMetodo::tmCancelarNFSe), cabecalho, AMSG);
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

// The namespace comes from the test or production values, by the configured environment. When it
// is empty the error is added only if a response was passed, so callers have to test the result
// themselves before building a message.
QString TRUVeNFSeProviderCTAConsult::NameSpaceMensagem(TNFSeWebserviceResponse* R) const {
    const bool hom = ConfigGeral.Ambiente == TRUVeTipoAmbiente::taHomologacao;
    const TWebserviceInfo& info = hom ? ConfigWebServices.Homologacao() : ConfigWebServices.Producao();
    const QString ns = ValorCidade(info, TValorCidade::vcXMLNameSpace);
    if (ns.isEmpty() && R)
        AdicionarErro(*R, QStringLiteral("X006"),
                      QStringLiteral("A tabela de cidades não informa %1 (o namespace das mensagens do "
                                     "CTAConsult); informe-o. Nada foi enviado.")
                          .arg(ChaveCidade(TValorCidade::vcXMLNameSpace, hom)));
    return ns;
}

QString TRUVeNFSeProviderCTAConsult::TomDaCidade() const {
    return TraduzirIBGEParaTOM(Owner().Configuracoes().Geral().CodigoMunicipio());
}

namespace {
// The request of the tree in the message namespace, opened with the city's code and that moment.
template <class R>
QString pedidoCTAConsult(const pedido::Pedido& APedido, R& AResposta, TRUVeNFSeXProvider& AProvedor,
                         const QString& ANameSpace, const QString& ATom, const QDateTime& AMomento,
                         bool AIntermediada, const TNFSeParamsResponse* AParams = nullptr) {
    pedido::Ganchos g;
    // These hooks hold references to the caller's code and moment, which is enough because the
    // request is written before this function returns.
    g.valor("tom", [&ATom](const pedido::Fonte&) { return ATom; })
        .valor("momento",
               [&AMomento](const pedido::Fonte&) {
                   // The text carries no offset, as in 2024-03-05T14:07:09, so the caller must
                   // already have converted the moment to the city's time zone.
                   return AMomento.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
               })
        .condicao("intermediada", [AIntermediada](const pedido::Fonte&) { return AIntermediada; });
    return pedido::escrever(APedido, pedido::Fonte(AResposta, AProvedor, AParams), g,
                            {pedido::espacoDeNomes(ANameSpace)});
}
} // namespace

QString TRUVeNFSeProviderCTAConsult::CabecalhoDoEnvio() {
    const bool hom = ConfigGeral.Ambiente == TRUVeTipoAmbiente::taHomologacao;
    pedido::Ganchos g;
    g.valor("ambiente",
            [hom](const pedido::Fonte&) { return hom ? QStringLiteral("2") : QStringLiteral("1"); });
    // The request source needs a response even though a header has none, so an empty local one
    // serves for the length of the call. NameSpaceMensagem is called without a response here and
    // reports nothing.
    TNFSeWebserviceResponse semResposta;
    return pedido::escrever(ccc::pedidos::cabecalho, pedido::Fonte(semResposta, *this), g,
                            {pedido::espacoDeNomes(NameSpaceMensagem())});
}

// A text in which no "nfse" element is found passes through unchanged.
QString TRUVeNFSeProviderCTAConsult::AjustarPrefixoRps(const QString& ARps) {
    return proprio::conteudoDoElemento(ARps, QStringLiteral("nfse")).value_or(ARps);
}

void TRUVeNFSeProviderCTAConsult::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    const QString ns = NameSpaceMensagem(&R);
    if (ns.isEmpty())
        return;
    // The conversion gives the city's clock time even when the machine runs in another zone: 15:00
    // UTC is written as 12:00 for a city at UTC-3.
    const QDateTime agora = QDateTime::currentDateTime().toTimeZone(FusoDaCidade());
    R.ArquivoEnvio = pedidoCTAConsult(ccc::pedidos::lote, R, *this, ns, TomDaCidade(), agora, true, &P);
}

void TRUVeNFSeProviderCTAConsult::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    // The fields the cancellation tree requires are checked first, then the date, then the
    // namespace; the first failure ends the method before ArquivoEnvio is set.
    if (!pedido::exigidos(ccc::pedidos::cancelamento, pedido::Fonte(R, *this), {}, R))
        return;
    // The date is checked apart because it reaches the request through the "momento" hook.
    if (!c.DataEmissaoNFSe.isValid()) {
        AdicionarErro(R, QStringLiteral("X122"), QStringLiteral("Data Emissão da NFSe não informada."));
        return;
    }
    const QString ns = NameSpaceMensagem(&R);
    if (ns.isEmpty())
        return;
    // The moment sent is the emission of the note being cancelled, not the present one as in a
    // batch, and there are no emission parameters to pass.
    R.ArquivoEnvio = pedidoCTAConsult(ccc::pedidos::cancelamento, R, *this, ns, TomDaCidade(),
                                      c.DataEmissaoNFSe.toTimeZone(FusoDaCidade()), false);
}

} // namespace providers

} // namespace talvex::nfse

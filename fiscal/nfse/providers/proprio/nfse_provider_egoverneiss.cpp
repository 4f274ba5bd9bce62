/*
 * Writes and reads eGoverneISS notes and builds and interprets the requests for issuing, querying
 * and cancelling them. Three prefixes are at work: the note's root goes under "eis", its elements
 * under "eis1" and the taker's elements under "eis2"; reading strips them all before the layouts
 * are applied. A batch reuses the text of the single notes with their root renamed. The batch code
 * found in the answer to an emission stays in FPCodigoLote until the next batch query uses and
 * clears it, so those two steps depend on being run on the same provider object.
 */
#include "fiscal/nfse/providers/proprio/nfse_provider_egoverneiss.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_envelope.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_egoverneiss.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

namespace talvex::nfse {

namespace {

namespace ceg = campos::egoverneiss;
namespace grEG = campos::egoverneiss::Grupo;

} // namespace

namespace {

// Shared by the note's conversions and the cancellation request, so both write booleans in the
// same lower-case form.
QString simNaoEG(bool v) {
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

// A taker abroad: a country given that is not Brazil, whatever its case or accents.
bool estrangeiroEG(const QString& pais) {
    // An empty or blank country does not count as foreign. "Brasil " becomes "BRASIL" and gives
    // false, while "Portugal" gives true.
    const QString p = talvex::text::removeAccents(pais).trimmed().toUpper();
    return !p.isEmpty() && p != QLatin1String("BRASIL") && p != QLatin1String("BRAZIL");
}

} // namespace

// --- the note ----------------------------------------------------------------------------------------------

// What the layout leaves to the provider: the city's "true"/"false" of the model's codes, the taker's phone
// split into area code and number, and the taker under its own prefix.
struct GanchoseGoverneISS {
    // The cast holds only while a TNFSeW_eGoverneISS is writing, so call this from writing hooks
    // alone, never from a reading one.
    static TNFSeW_eGoverneISS& w(const lt::Contexto& c) {
        return static_cast<TNFSeW_eGoverneISS&>(*c.escritor);
    }
    // Punctuation is dropped before any length is tested: "(41) 3333-4444" becomes "4133334444",
    // ten digits.
    static QString fone(const lt::Contexto& c) { return onlyDigits(c.nota.Tomador.Contato.Telefone); }
    // A text's property written as the city's boolean; nothing read.
    static void booleano(lt::Ganchos& h, const char* nome, bool (*verdadeiro)(const QString&)) {
        // The reading side is empty on purpose: "true" or "false" cannot give back the text it was
        // derived from, so the property keeps the value it has.
        h.conversao(
            nome,
            [verdadeiro](const lt::Contexto&, const lt::Ref& r) { return simNaoEG(verdadeiro(r.texto())); },
            [](const lt::Contexto&, No, const Campo&, const lt::Ref&) {});
    }
    static lt::Ganchos fazer() {
        lt::Ganchos h;
        // The condition holds only for a phone of ten or eleven digits.
        h.condicao("ddd", [](const lt::Contexto& c) { return fone(c).size() == 11 || fone(c).size() == 10; });
        h.tabela<TnfseSimNao>("homologacao", ceg::codigos::homologacao);
        h.tabela<TnfseSimNao>("verdadeiro", ceg::codigos::verdadeiro);
        h.tabela<TnfseSituacaoTributaria>("retido", ceg::codigos::retido);
        // The text is not trimmed here, so one made only of spaces counts as filled.
        booleano(h, "preenchido", [](const QString& t) { return !t.isEmpty(); });
        booleano(h, "estrangeiro", estrangeiroEG);
        // Read back as the area code, the number after it.
        h.conversao(
            "ddd",
            [](const lt::Contexto& c, const lt::Ref&) { return fone(c).left(fone(c).size() == 11 ? 3 : 2); },
            lt::Ganchos::Leitura());
        h.conversao(
            "telefone", [](const lt::Contexto& c, const lt::Ref&) { return fone(c).right(8); },
            lt::conversoesComuns().conversaoDe("apendado")->ler);
        // The taker's group under "eis1", its elements under "eis2".
        h.grupo(
            "tomador",
            [](const lt::Contexto& c, const QString& tag) {
                // Nested elements take the prefix in force when they are written. It is switched
                // to "eis2" just for the taker and set back to "eis1" before returning, or the
                // elements that follow in the note would come out under the wrong prefix.
                TNFSeW_eGoverneISS& e = w(c);
                e.PrefixoPadrao = QStringLiteral("eis2");
                auto no = lt::escrever(e, ceg::leiautes::Tomador, c.nota, TNFSeW_eGoverneISS::Ganchos());
                e.PrefixoPadrao = QStringLiteral("eis1");
                // The group's own name is set afterwards, which puts it under "eis1" while its
                // children stay under "eis2".
                no->SetName(QStringLiteral("eis1:") + tag);
                return no;
            },
            [](const lt::Contexto& c, No no) {
                // A note without the taker's group leaves the taker untouched.
                if (no)
                    lt::ler(*c.leitor, no, ceg::leiautes::Tomador, c.nota, TNFSeW_eGoverneISS::Ganchos());
            });
        return h;
    }
};

// The taker's hook calls this function again from inside. That works because hooks are only stored
// while the list is built and run later, once the static is complete; calling it directly from
// fazer would re-enter its own initialization.
const lt::Ganchos& TNFSeW_eGoverneISS::Ganchos() {
    static const lt::Ganchos g = GanchoseGoverneISS::fazer();
    return g;
}

bool TNFSeW_eGoverneISS::GerarXml() {
    lt::iniciarEscrita(*this);
    TNFSe& x = *NFSe;
    // The identifier joins the digits of the RPS number and the series: number "12" with series
    // "A" gives "12A". It is set before the layout is written so that the layout can use it.
    x.InfID.ID = onlyDigits(x.IdentificacaoRps.Numero) + x.IdentificacaoRps.Serie;
    PrefixoPadrao = QStringLiteral("eis1");
    auto nota = lt::escrever(*this, ceg::leiautes::NotaFiscal, x, TNFSeW_eGoverneISS::Ganchos());
    // Cleared once the tree is written, so the prefix does not carry over to whatever this writer
    // produces next.
    PrefixoPadrao.clear();
    // The root was written with the "eis1" default and is renamed here; AjustarPrefixoRps and
    // GerarMsgDadosEmite both work with this "eis:" name.
    nota->SetName(QStringLiteral("eis:") + grEG::NotaFiscal.tagTexto());
    // Declared on the note itself (the contracts' namespaces of the client table, under the city table's
    // root), so that what is kept reads back on its own; the batch declares them on the envelope instead.
    IRUVeNFSeXProvider& p = Provider();
    const TConfigWebServices& ws = p.GetConfigWebServices();
    const TWebserviceInfo& info =
        p.GetConfigGeral().Ambiente == TRUVeTipoAmbiente::taHomologacao ? ws.Homologacao() : ws.Producao();
    const QString raiz = ValorCidade(info, TValorCidade::vcXMLNameSpace);
    // Only declarations taken from the city's namespace are added, each as that root followed by
    // its own suffix. With no namespace configured, the note gets none of them.
    for (const TDeclaracaoEnvelope& d : clienteeGoverneISS().declaracoes)
        if (d.origem == TValorCidade::vcXMLNameSpace && !raiz.isEmpty())
            nota->SetAttribute(QString::fromLatin1(d.atributo), raiz + QString::fromUtf8(d.sufixo));
    // Ownership of the tree passes to the document here, so the name and the attributes have to be
    // set before this line.
    Document().SetRoot(std::move(nota));
    return true;
}

// --- reading -----------------------------------------------------------------------------------------------

bool TNFSeR_eGoverneISS::LerXml() {
    return LerPeloTipo(
        [](No raiz) {
            const QString nome = raiz->LocalName();
            // The kind by the root: the note this program wrote, or one of the city's answers.
            const bool rps = nome == QLatin1String(grEG::NotaFiscal.tag) ||
                             nome == QLatin1String(grEG::NotaFiscalLoteDTO.tag);
            // The exact names were tested first because they also begin with the note's tag; any
            // other root beginning with it is taken as a city answer, and the rest are refused.
            if (!rps && !nome.startsWith(QLatin1String(grEG::NotaFiscal.tag)))
                throw ERUVeNFSeException(
                    QStringLiteral("O XML não é uma nota do eGoverneISS (raiz %1).").arg(nome));
            return rps ? TtpXML::txmlRPS : TtpXML::txmlNFSe;
        },
        [this](No raiz) { return tpXML == TtpXML::txmlRPS ? LerXmlRps(raiz) : LerXmlNfse(raiz); });
}

// The layouts look elements up by their bare names, so the three prefixes used in writing are
// removed after the base class has done its own normalization.
QString TNFSeR_eGoverneISS::NormatizarXml(const QString& XML) {
    return RemoverPrefixos(TNFSeRClass::NormatizarXml(XML),
                           {QStringLiteral("eis:"), QStringLiteral("eis1:"), QStringLiteral("eis2:")});
}

// A null node is accepted: nothing is read and the result is still true.
bool TNFSeR_eGoverneISS::LerXmlNfse(No N) {
    if (N) {
        lt::ler(*this, N, ceg::leiautes::Nfse, *NFSe, TNFSeW_eGoverneISS::Ganchos());
        LerCampoLink();
    }
    return true;
}

bool TNFSeR_eGoverneISS::LerXmlRps(No N) {
    lt::ler(*this, N, ceg::leiautes::NotaFiscal, *NFSe, TNFSeW_eGoverneISS::Ganchos());
    return true;
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

// Makes sure the note's root carries the "eis:" prefix, the name the batch message later replaces.
QString TRUVeNFSeProvidereGoverneISS::AjustarPrefixoRps(const QString& ARps) {
    return RpsComRaiz(ARps, grEG::NotaFiscal.tagTexto(),
                      QStringLiteral("eis:") + grEG::NotaFiscal.tagTexto());
}

void TRUVeNFSeProvidereGoverneISS::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    // Outside the asynchronous batch mode the notes go out as they are, with no envelope added
    // here.
    if (R.ModoEnvio != TmodoEnvio::meLoteAssincrono) {
        R.ArquivoEnvio = P.Xml;
        return;
    }
    QString notas = P.Xml;
    // Opening and closing tags change together. Elements under "eis1:" or "eis2:" are not touched,
    // since the searched text has the colon right after "eis".
    notas.replace(QStringLiteral("eis:NotaFiscal"), QStringLiteral("eis1:NotaFiscalLoteDTO"));
    pedido::Ganchos g;
    g.valor("notas", [&notas](const pedido::Fonte&) { return notas; });
    R.ArquivoEnvio = pedido::escrever(ceg::pedidos::lote, pedido::Fonte(R, *this, &P), g);
}

namespace {
namespace respEG = campos::egoverneiss::respostas;
} // namespace

// The old batch code is dropped before anything is read, so a failed emission cannot leave the
// code of an earlier batch for the next query.
void TRUVeNFSeProvidereGoverneISS::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    FPCodigoLote.clear();
    const bool lote = R.ModoEnvio == TmodoEnvio::meLoteAssincrono;
    if (!LerRespostaPropria(R, lote ? respEG::emiteLote : respEG::emite))
        return;
    if (R.Alertas().Count() > 0) {
        // The code is taken from the digits in the last 20 characters of the first alert: a text
        // ending in "lote numero 000123" gives "000123". Digits earlier in the text fall outside
        // that window.
        R.NumeroLote = onlyDigits(R.Alertas()[0]->Descricao.right(20));
        FPCodigoLote = R.NumeroLote;
    }
    // A batch taken gives its code; a note issued, its number.
    if (R.Erros().Count() == 0 && (lote ? FPCodigoLote.isEmpty() : R.NumeroNota.isEmpty()))
        AdicionarErro(R, QStringLiteral("X203"),
                      lote ? QStringLiteral("A prefeitura não informou o código do lote. Consulte as notas "
                                            "pelo RPS antes de enviá-lo de novo.")
                           : QStringLiteral("Não foi retornado nenhuma NFSe."));
    // Counted after the check above, so an answer without the expected code or number is a failure
    // even when the city reported no error.
    R.Sucesso = R.Erros().Count() == 0;
}

void TRUVeNFSeProvidereGoverneISS::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    // A code kept from the last emission takes precedence over the number given in the query,
    // which is used, trimmed, only when nothing was kept.
    if (FPCodigoLote.isEmpty())
        FPCodigoLote = R.NumeroLote.trimmed();
    if (FPCodigoLote.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X111"), QStringLiteral("Número do Lote não informado."));
        return;
    }
    pedido::Ganchos g;
    g.valor("codigoLote", [this](const pedido::Fonte&) { return FPCodigoLote; });
    R.ArquivoEnvio = pedido::escrever(ceg::pedidos::consultaLote, pedido::Fonte(R, *this), g);
    // Dropped once it is in the request, so the next query goes by the number it is given.
    FPCodigoLote.clear();
}

void TRUVeNFSeProvidereGoverneISS::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    LerRespostaPropria(R, respEG::consultaLote);
}

void TRUVeNFSeProvidereGoverneISS::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    // A missing RPS number is reported on the response and no request is built.
    if (pedido::falta(R, {{R.NumeroRps, "X102", "Número do RPS/DPS não informado."}}))
        return;
    R.ArquivoEnvio = pedido::escrever(ceg::pedidos::consultaRps, pedido::Fonte(R, *this), {});
}

void TRUVeNFSeProvidereGoverneISS::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    LerRespostaPropria(R, respEG::consultaRps);
}

void TRUVeNFSeProvidereGoverneISS::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    if (pedido::falta(R, {{c.NumeroNFSe, "X108", "Número da NFSe não informado."}}))
        return;
    // Environment code 2 marks the test environment, which the request states as "true"; any other
    // code gives "false".
    const bool hom = Owner().Configuracoes().WebServices().AmbienteCodigo() == 2;
    pedido::Ganchos g;
    g.valor("homologacao", [hom](const pedido::Fonte&) { return simNaoEG(hom); });
    R.ArquivoEnvio = pedido::escrever(ceg::pedidos::cancelamento, pedido::Fonte(R, *this), g);
}

void TRUVeNFSeProvidereGoverneISS::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    // The city's result without an error is its confirmation.
    R.SucessoCanc = LerRespostaPropria(R, respEG::cancela) && R.Sucesso;
}

} // namespace providers

} // namespace talvex::nfse

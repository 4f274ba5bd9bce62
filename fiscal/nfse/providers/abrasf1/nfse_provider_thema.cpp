/*
 * Sends ABRASF 1.00 batches, queries and cancellations to the city's service and, for a
 * synchronous batch, stores the notes that come back in the answer. Two static tables describe the
 * SOAP operations; they differ just in the batch element, and the webservice class picks one by
 * the number of notes held when it is asked. Emission splits on Sincrono(): PrepararEmite builds
 * the request and TratarRetornoEmite reads the answer, and both test the same ModoEnvio, so the
 * response must carry one mode through both steps. Other modes go to the ABRASFv1 base. Returned
 * notes are matched to the component's own by RPS number.
 */
#include "fiscal/nfse/providers/abrasf1/nfse_provider_thema.h"

#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/codigos_cidade.h"
#include "fiscal/nfse/ruve_nfsex.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// Each operation element declares the city's namespace (NameSpace of the city table) as its default and
// carries the message escaped in "xml"; the action is "urn:" and the element's name, and the answer stands
// in "return", escaped. A batch of three notes or fewer goes to the limited operation, in both modes.
using L = TLimpeza;
// Expands to two table entries, one for the asynchronous and one for the synchronous method, with
// the same element, action and answer, so a batch reaches the same operation in either mode. The
// argument has to be a string literal, because the action is formed by joining it to the prefix at
// compile time.
#define TALVEX_THEMA_LOTE(nome)                                                                              \
    {.metodo = TMetodo::tmRecepcionar,                                                                       \
     .elemento = nome,                                                                                       \
     .acao = TALVEX_SOAPACTION_URN nome,                                                                     \
     .resposta = {"return", "EnviarLoteRpsResposta"}},                                                       \
    {                                                                                                        \
        .metodo = TMetodo::tmRecepcionarSincrono, .elemento = nome, .acao = TALVEX_SOAPACTION_URN nome,      \
        .resposta = {                                                                                        \
            "return",                                                                                        \
            "EnviarLoteRpsResposta"                                                                          \
        }                                                                                                    \
    }
// The batch element is the one part that varies; queries and cancellation are written once for
// both tables. The answer's document arrives as escaped text, so its entities are decoded ahead of
// the steps that drop the XML declaration, the spaces between tags and the prefixes: until then
// those are plain characters and not markup.
#define TALVEX_THEMA_TABELA(nome)                                                                            \
    TTabelaCliente {                                                                                         \
        .declaracoesCorpo = {{"xmlns", TValorCidade::vcNameSpace}}, .prefixoAcao = TValorCidade::vcNenhum,   \
        .mensagem = {"xml", TEmbutir::emEscapado},                                                           \
        .limpeza = {{L::lpBody},                                                                             \
                    {L::lpDecodificarEntidades},                                                             \
                    {L::lpRemoverDeclaracao},                                                                \
                    {L::lpRemoverEspacosEntreTags},                                                          \
                    {L::lpRemoverPrefixosNamespace}},                                                        \
        .operacoes = {                                                                                       \
            TALVEX_THEMA_LOTE(nome),                                                                         \
            {.metodo = TMetodo::tmConsultarLote,                                                             \
             .elemento = "consultarLoteRps",                                                                 \
             .acao = TALVEX_SOAPACTION_URN "consultarLoteRps",                                               \
             .resposta = {"return", "ConsultarLoteRpsResposta"}},                                            \
            {.metodo = TMetodo::tmConsultarSituacao,                                                         \
             .elemento = "consultarSituacaoLoteRps",                                                         \
             .acao = TALVEX_SOAPACTION_URN "consultarSituacaoLoteRps",                                       \
             .resposta = {"return", "ConsultarSituacaoLoteRpsResposta"}},                                    \
            {.metodo = TMetodo::tmConsultarNFSePorRps,                                                       \
             .elemento = "consultarNfsePorRps",                                                              \
             .acao = TALVEX_SOAPACTION_URN "consultarNfsePorRps",                                            \
             .resposta = {"return", "ConsultarNfseRpsResposta"}},                                            \
            {.metodo = TMetodo::tmConsultarNFSe,                                                             \
             .elemento = "consultarNfse",                                                                    \
             .acao = TALVEX_SOAPACTION_URN "consultarNfse",                                                  \
             .resposta = {"return", "ConsultarNfseResposta"}},                                               \
            {.metodo = TMetodo::tmCancelarNFSe,                                                              \
             .elemento = "cancelarNfse",                                                                     \
             .acao = TALVEX_SOAPACTION_URN "cancelarNfse",                                                   \
             .resposta = {"return", "CancelarNfseResposta"}},                                                \
        }                                                                                                    \
    }
const TTabelaCliente& clienteThema() {
    // Built on the first call and kept until the program ends, which is what lets Tabela() hand
    // out its address.
    static const TTabelaCliente t = TALVEX_THEMA_TABELA("recepcionarLoteRps");
    return t;
}
const TTabelaCliente& clienteThemaLimitado() {
    // Differs from the ordinary table in the two batch entries alone, so a query sent through
    // either one calls the same operation.
    static const TTabelaCliente t = TALVEX_THEMA_TABELA("recepcionarLoteRpsLimitado");
    return t;
}
#undef TALVEX_THEMA_TABELA
#undef TALVEX_THEMA_LOTE

constexpr int kMaximoLimitado = 3;

// The city's descriptions of the natures of the operation.
const abrasf::TDescricoesCidade<TnfseNaturezaOperacao> kNaturezas{
    {TnfseNaturezaOperacao::no50, "5.0 - Prestação de Serviços no Município"},
    {TnfseNaturezaOperacao::no51, "5.1 - Imposto Devido no municipio, com obrigação de retenção na fonte"},
    {TnfseNaturezaOperacao::no52, "5.2 - Imposto devido no municipio, sem obrigação de retenção na fonte"},
    {TnfseNaturezaOperacao::no53,
     "5.3 - Imposto recolhido pelo Regime Único de Arrecadação (Simples Nacional)"},
    {TnfseNaturezaOperacao::no54, "5.4 - Imposto devido ao municipio, com obrigação de retenção na fonte, "
                                  "tributado de acordo com o Regime único Arrec."},
    {TnfseNaturezaOperacao::no55, "5.5 - Isento"},
    {TnfseNaturezaOperacao::no56, "5.6 - Isento"},
    {TnfseNaturezaOperacao::no57, "5.7 - Exigibilidade suspensa por decisão judicial"},
    {TnfseNaturezaOperacao::no58, "5.8 - Imposto recolhido com valor fixo"},
    {TnfseNaturezaOperacao::no59, "5.9 - "},
    {TnfseNaturezaOperacao::no60, "6.0 - Prestação de Serviços para outros municípios da federação"},
    {TnfseNaturezaOperacao::no61, "6.1 - Imposto devido no municipio, com obrigação de retenção na fonte"},
    {TnfseNaturezaOperacao::no62, "6.2 - Imposto devido no municipio, sem obrigação de retenção na fonte"},
    {TnfseNaturezaOperacao::no63,
     "6.3 - Imposto recolhido pelo Regime Único de Arrecadação (Simples Nacional)"},
    {TnfseNaturezaOperacao::no64, "6.4 - Imposto devido fora do municipio com obrigação de retenção"},
    {TnfseNaturezaOperacao::no65, "6.5 - Isento"},
    {TnfseNaturezaOperacao::no66, "6.6 - Imune"},
    {TnfseNaturezaOperacao::no67, "6.7 - Exigibilidade suspensa por decisão judicial"},
    {TnfseNaturezaOperacao::no68, "6.8 - Imposto recolhido com valor fixo"},
    {TnfseNaturezaOperacao::no69, "6.9 - Imposto devido fora do municipio sem obrigação de retenção"},
    {TnfseNaturezaOperacao::no70, "7.0 - Prestação de Serviços para o Exterior"},
    {TnfseNaturezaOperacao::no71, "7.1 - Imposto devido ao municipio"},
    {TnfseNaturezaOperacao::no72, "7.2 - Não tributável"},
    {TnfseNaturezaOperacao::no78, "7.8 - "},
    {TnfseNaturezaOperacao::no79, "7.9 - "},
};

} // namespace

// The city's package spells the group without its first "s".
TNFSeW_Thema::No TNFSeW_Thema::GerarConstrucaoCivil() {
    No g = TNFSeW_ABRASFv1::GerarConstrucaoCivil();
    // Only the name of the group changes; the children the family wrote stay as they are. A null
    // group is passed on untouched.
    if (g)
        g->SetName(QStringLiteral("ContrucaoCivil"));
    return g;
}

const TTabelaCliente* TRUVeNFSeXWebserviceThema::Tabela() const {
    // The owner is known here by a more general type, and the notes can be counted only if it
    // really is a TRUVeNFSeX. With any other owner the cast gives null and the ordinary table is
    // used.
    auto* n = dynamic_cast<TRUVeNFSeX*>(FPDFeOwner);
    // The limit is inclusive: 3 notes select recepcionarLoteRpsLimitado, 4 select
    // recepcionarLoteRps. The count is taken at each call, so the list of notes should not change
    // between preparing a batch and sending it.
    return n && n->NotasFiscais().Count() <= kMaximoLimitado ? &clienteThemaLimitado() : &clienteThema();
}

namespace providers {

using namespace abrasf2;

QString TRUVeNFSeProviderThema::NaturezaOperacaoDescricao(TnfseNaturezaOperacao t) {
    // The city's text wins and the family's fills the gaps. An entry with a code but no wording
    // still counts as found: no59 gives "5.9 - ", which is not empty, so the base is not asked.
    const QString d = kNaturezas.Descricao(t);
    return d.isEmpty() ? TRUVeNFSeProviderABRASFv1::NaturezaOperacaoDescricao(t) : d;
}

bool TRUVeNFSeProviderThema::Sincrono(const TNFSeEmiteResponse& R) {
    // Single and test sending count as synchronous too, since they are built and read here as a
    // synchronous batch. A mode added to this test changes both the request and the reading of the
    // answer.
    return R.ModoEnvio == TmodoEnvio::meLoteSincrono || R.ModoEnvio == TmodoEnvio::meUnitario ||
           R.ModoEnvio == TmodoEnvio::meTeste;
}

// The synchronous batch is the family's batch under the synchronous element: built with the mode's
// element and the family's batch body, the mode given back afterwards.
void TRUVeNFSeProviderThema::PrepararEmite(TNFSeEmiteResponse& R) {
    if (!Sincrono(R)) {
        TRUVeNFSeProviderABRASFv1::PrepararEmite(R);
        return;
    }
    // Kept because the field is changed twice below, and the caller's mode may be meUnitario or
    // meTeste rather than either of those values.
    const TmodoEnvio modo = R.ModoEnvio;
    // The destructor gives the mode back on every way out, the early return and an exception
    // included. If the mode stayed at meLoteAssincrono, TratarRetornoEmite would take the base's
    // path and skip the reading of the notes.
    struct Restaurar {
        TNFSeEmiteResponse& r;
        TmodoEnvio m;
        ~Restaurar() { r.ModoEnvio = m; }
    } restaurar{R, modo};
    TNFSeParamsResponse p;
    // Has to be set before PrepararLoteEmissao, so that the batch is prepared under the
    // synchronous mode even when the caller asked for meUnitario or meTeste.
    R.ModoEnvio = TmodoEnvio::meLoteSincrono;
    // On false no message body is generated and the method ends, the mode being restored on the
    // way out.
    if (!PrepararLoteEmissao(R, p, SemQuebras))
        return;
    // Switched only now, between the two steps: the base's generator writes the family's batch
    // body for the asynchronous mode, while p still holds what was prepared under the synchronous
    // one.
    R.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    TRUVeNFSeProviderABRASFv1::GerarMsgDadosEmite(R, p);
}

void TRUVeNFSeProviderThema::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    if (!Sincrono(R)) {
        TRUVeNFSeProviderABRASFv1::TratarRetornoEmite(R);
        return;
    }
    // The lambda works on the root element of the answer and changes R through the captured
    // reference, so errors added inside it are counted in the last line of the method.
    LerRetorno(R, [&](No raiz) {
        // The batch's own list, when the answer has both.
        if (filho(raiz, msg::ListaMensagemRetorno) && filho(raiz, msg::ListaMensagemRetornoLote))
            LerMensagensRetorno(raiz, R, QStringLiteral("ListaMensagemRetornoLote"));
        R.Data = data(raiz, recibo::DataRecebimento, FpFormatoDataRecebimento);
        R.Protocolo = texto(raiz, recibo::Protocolo);
        // Position of the note in the answer, counted from 1 and raised before the check below, so
        // that the error message can point at a note that has no RPS number to name it.
        int i = 0;
        for (No c : CompNfseDaListaNfse(raiz, R)) {
            ++i;
            // The number is read inside the note itself, down the path that the error text below
            // spells out.
            const QString rps = texto(
                filho(filho(filho(filho(c, nota::Nfse), nota::InfNfse::nome), nota::IdentificacaoRps::nome),
                      "Numero"));
            // Without its RPS the note could land on any other: it is named and left out, the others read.
            if (rps.isEmpty()) {
                AdicionarErro(R, QStringLiteral("X203"),
                              QStringLiteral("A NFS-e %1 da resposta (CompNfse) não traz o número do seu RPS "
                                             "(Nfse/InfNfse/IdentificacaoRps/Numero) e não foi gravada.")
                                  .arg(i));
                // Skips this note alone. With three notes and no RPS number in the second, X203
                // names NFS-e 2, while the first and third are still assigned and written to file.
                continue;
            }
            // The RPS number is the link between the answer and the component's list, so the order
            // of the notes in the answer does not matter.
            TNotaFiscal* nota = AtribuirXmlNFSe(Owner().NotasFiscais().FindByRps(rps), c);
            GravarArquivoNFSe(*nota);
        }
    });
    // Set after the whole answer is read, because one error is enough to make it false. In the
    // case of three notes above, Sucesso is false although two notes were stored: callers should
    // look at the notes as well as at this flag.
    R.Sucesso = R.Erros().Count() == 0;
}

} // namespace providers

} // namespace talvex::nfse

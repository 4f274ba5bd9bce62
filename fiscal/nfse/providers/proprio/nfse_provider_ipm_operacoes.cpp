/*
 * Prepares the requests of IPM's own layouts, chooses the client that carries them and turns the
 * answers into response fields and stored notes. The readers of XML answers take the messages
 * first, because success is the absence of errors, and then follow one of two paths: an answer
 * with "nfse" elements has its documents stored, any other goes through AtualizarNFSe as loose
 * values. FPath, FMethod and FRetornoBytes carry a DANFSE download from preparation to client to
 * reading, so those three stages must run in that order.
 */
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/nacional/nfse_danfse_nacional.h"
#include "fiscal/nfse/providers/proprio/campos_ipm.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_ipm.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/resposta_propria.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "fiscal/nfse/tom_ibge.h"
#include "fiscal/nfse/xml_proprio.h"
#include "platform/base/text_utils.h"

namespace talvex::nfse::providers {

namespace {

namespace ci = campos::ipm;
namespace grIpm = campos::ipm::Grupo;
namespace pedIpm = campos::ipm::Pedido;
using NoC = const TRUVeXmlNode*;

// Whether an answer carries notes: an "nfse" element anywhere, by its local name, so that a prefix, a default
// namespace or attributes on it do not turn the notes into loose values.
bool comDocumentosIpm(NoC no) {
    return xmlProprio::primeiro(no, QString::fromLatin1(grIpm::nfse)) != nullptr;
}

} // namespace

// The conditions and the city codes of the requests.
const pedido::Ganchos& TRUVeNFSeProviderIPM::GanchosPedido() {
    // Built once and shared by every provider instance, so no hook may capture a provider or a
    // response: each one reads them from the Fonte it is handed.
    static const pedido::Ganchos g = [] {
        const auto consulta = [](const pedido::Fonte& f) -> const TInfConsultaNFSe& {
            return f.resposta<TNFSeConsultaNFSeResponse>().InfConsultaNFSe();
        };
        // The version is looked up at each call, so the shared table follows the configuration of
        // the provider that is asking.
        const auto versao101 = [](const pedido::Fonte& f) {
            return f.provedor().GetConfigGeral().Versao == TVersaoNFSe::ve101;
        };
        const auto porNumero = [consulta](const pedido::Fonte& f) {
            return consulta(f).tpConsulta == TtpConsulta::tcPorNumero;
        };
        pedido::Ganchos h;
        // A code that is not a number becomes 0 before the translation. The two versioned
        // conditions split "porNumero": a query by number under 1.01 meets "porNumero" and
        // "porNumero101", under any other version "porNumero" and "porNumero100".
        h.conversao("tom",
                    [](const pedido::Fonte&, const QString& v) { return TraduzirIBGEParaTOM(v.toInt()); })
            .condicao("porNumero", porNumero)
            .condicao("porNumero101", [=](const pedido::Fonte& f) { return porNumero(f) && versao101(f); })
            .condicao("porNumero100", [=](const pedido::Fonte& f) { return porNumero(f) && !versao101(f); })
            .condicao("porCodigo",
                      [consulta](const pedido::Fonte& f) {
                          return consulta(f).tpConsulta == TtpConsulta::tcPorCodigoVerificacao;
                      })
            .condicao("versao101", versao101)
            .condicao("substituta", [](const pedido::Fonte& f) {
                return !f.resposta<TNFSeCancelaNFSeResponse>().InfCancelamento().NumeroNFSeSubst.isEmpty();
            });
        return h;
    }();
    return g;
}

namespace {

// How the notes of an answer find theirs in the list (by RPS, then number), and a query's (by RPS only).
const respostaPropria::Notas& notasIpm = *ci::respostas::notas.notas;
const respostaPropria::Notas& notasDaConsultaIpm = *ci::respostas::notasDaConsulta.notas;

} // namespace

// --- clients
// ---------------------------------------------------------------------------------------------------

std::unique_ptr<TRUVeNFSeXWebservice> TRUVeNFSeProviderIPM::InstanciarClienteWebservice(TMetodo M) {
    // FPath and, for the DANFSE, FMethod must already hold what PrepararObterDANFSE left in them;
    // every other operation sets its own verb here, which also undoes the GET of an earlier
    // download.
    QString url = URLDoMetodo(M);
    TRUVeNFSeXWebservice::TChavesChamada chaves;
    QString mime;
    if (M == TMetodo::tmObterDANFSE) {
        // The national API: the client certificate, no city login, JSON.
        url += FPath;
        mime = QStringLiteral("application/json");
        chaves = {true, false, TFormatoArq::tfaJson};
    } else {
        mime = QStringLiteral("text/xml");
        chaves = {false, true, TFormatoArq::tfaXml};
        // An address that already has "?pg=rest" carries its query string, and a second "?" would
        // not start another one, so the extra parameter is left out there.
        FMethod = QStringLiteral("POST");
        // The queries' output parameter, the others' own.
        if (!url.contains(QLatin1String("?pg=rest")))
            url += Parametro(M == TMetodo::tmConsultarLote || M == TMetodo::tmConsultarNFSePorRps ||
                             M == TMetodo::tmConsultarNFSe);
    }
    auto c = CriarCliente(M, url, mime, FMethod);
    c->SetChavesChamada(chaves);
    // The client writes the raw answer into this member, so the provider must outlive the call;
    // TratarRetornoObterDANFSE reads it from there.
    c->SetDestinoBytes(&FRetornoBytes);
    return c;
}

// The step in which the layouts differ: address, verb and keys are settled by
// InstanciarClienteWebservice, and layout 1.01 changes only the client class.
std::unique_ptr<TRUVeNFSeXWebservice> TRUVeNFSeProviderIPM::CriarCliente(TMetodo M, const QString& AURL,
                                                                         const QString& AMimeType,
                                                                         const QString& AMethod) {
    // The client takes the verb before the MIME type, the reverse of this method's parameters;
    // both are QString, so a swap would compile.
    return std::make_unique<TRUVeNFSeXWebserviceIPM>(&Owner(), M, AURL, AMethod, AMimeType);
}

std::unique_ptr<TNFSeWClass> TRUVeNFSeProviderIPM101::InstanciarGravadorXml(TNFSe&) {
    return std::make_unique<TNFSeW_IPM101>(*this);
}

std::unique_ptr<TRUVeNFSeXWebservice> TRUVeNFSeProviderIPM101::CriarCliente(TMetodo M, const QString& AURL,
                                                                            const QString& AMimeType,
                                                                            const QString& AMethod) {
    return std::make_unique<TRUVeNFSeXWebserviceIPM101>(&Owner(), M, AURL, AMethod, AMimeType);
}

// "nenhum" wins over everything and adds nothing. With "eletron=1" queries and other operations
// get the same parameter; with neither value a query gets "?formato_saida=2" and an emission
// "?eletron=1".
QString TRUVeNFSeProviderIPM::Parametro(bool consulta) const {
    const TRUVeNFSeXConfigParams& p = ConfigGeral.Params();
    if (p.ParamTemValor(QStringLiteral("ParametroExtra"), QStringLiteral("nenhum")))
        return QString();
    if (!consulta || p.ParamTemValor(QStringLiteral("ParametroExtra"), QStringLiteral("eletron=1")))
        return QStringLiteral("?eletron=1");
    return QStringLiteral("?formato_saida=2");
}

// --- requests
// ----------------------------------------------------------------------------------------------------

void TRUVeNFSeProviderIPM::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    // The batch goes out as it was assembled, with no envelope added.
    R.ArquivoEnvio = P.Xml;
}

// The method is set before the kind of query is checked, so that a refused query still says which
// operation it was.
void TRUVeNFSeProviderIPM::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& R) {
    const TtpConsulta tipo = R.InfConsultaNFSe().tpConsulta;
    R.Metodo = TMetodo::tmConsultarNFSe;
    if (tipo != TtpConsulta::tcPorNumero && tipo != TtpConsulta::tcPorCodigoVerificacao) {
        AdicionarErro(R, QStringLiteral("X001"),
                      QStringLiteral("Serviço não implementado pelo Provedor: o IPM consulta a NFS-e só pelo "
                                     "número ou pelo código de verificação."));
        return;
    }
    const pedido::Fonte f(R, *this);
    // ArquivoEnvio is written only when the required fields are present; otherwise the check
    // leaves its errors in the response.
    if (pedido::exigidos(ci::pedidos::consultaNfse, f, GanchosPedido(), R))
        R.ArquivoEnvio = pedido::escrever(ci::pedidos::consultaNfse, f, GanchosPedido(), pedido::curta());
}

// The three fields are checked together and a missing one ends the preparation before any text is
// written.
void TRUVeNFSeProviderIPM::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    if (pedido::falta(R, {{c.NumeroNFSe, "X108", "Número da NFSe não informado."},
                          {c.SerieNFSe, "X112", "Série da NFSe não informada."},
                          {c.MotCancelamento, "X110", "Motivo do Cancelamento não informado."}}))
        return;
    // The mere presence of the parameter switches to the layout that asks the city for a
    // cancellation instead of ordering it.
    const bool solicitacao = ConfigGeral.Params().TemParametro(QStringLiteral("SolicitarCancelamento"));
    pedido::Moldura m = pedido::curta();
    // The root gets Id "nota" only in a direct cancellation that is configured to be signed,
    // giving the signature an element to refer to; a solicitation goes without it.
    if (!solicitacao && ConfigAssinar.CancelarNFSe)
        m.raiz = {{QStringLiteral("Id"), QStringLiteral("nota")}};
    R.ArquivoEnvio =
        pedido::escrever(solicitacao ? ci::pedidos::solicitacaoCancelamento : ci::pedidos::cancelamento,
                         pedido::Fonte(R, *this), GanchosPedido(), m);
}

// FPath is filled by reference for InstanciarClienteWebservice to append to the address. When the
// key is refused, the verb stays as it was.
void TRUVeNFSeProviderIPM::PrepararObterDANFSE(TNFSeObterDANFSEResponse& R) {
    if (ipm::PrepararDanfse(R, FPath))
        FMethod = QStringLiteral("GET");
}

// --- answers
// ------------------------------------------------------------------------------------------------------

respostaPropria::NotaLida TRUVeNFSeProviderIPM::LerValores(NoC E, TNFSeWebserviceResponse& R, bool rps) {
    // The flag picks the table of values, the one for an RPS or the one for an issued note. The
    // callback lends the shared reader this provider's own value reading, with R held by reference
    // for the length of the call.
    return respostaPropria::lerNota(R, rps ? ci::respostas::notaRps : ci::respostas::nota, E,
                                    [&](NoC no, const respostaPropria::Valor* v, int n) {
                                        return LerValoresResposta(R, no, v, n, nullptr);
                                    });
}

// Finds the note of the list by the keys of D and gives it the document. With no match a null note
// is passed on, and the note that comes back is the one saved; the alert is raised only when the
// list had notes, since an empty list has nothing to match.
void TRUVeNFSeProviderIPM::ArmazenarDocumento(NoC d, TNFSeWebserviceResponse& R,
                                              const respostaPropria::Notas& D) {
    TNotasFiscais& notas = Owner().NotasFiscais();
    const QString rps = respostaPropria::rpsDaNota(D, d);
    TNotaFiscal* n = respostaPropria::notaDaLista(notas, D, rps, R.NumeroNota);
    if (!n && notas.Count() > 0)
        respostaPropria::alertarNova(R, D, R.NumeroNota, rps);
    Guardar(AtribuirXmlNFSe(n, d), R);
}

// The file is written first and its name then goes to the last summary. That summary must be this
// note's own, so a note has to be stored right after it is read, before the next one adds another.
void TRUVeNFSeProviderIPM::Guardar(TNotaFiscal* ANota, TNFSeWebserviceResponse& R) {
    GravarArquivoNFSe(*ANota);
    if (R.Resumos().Count() > 0)
        R.Resumos()[R.Resumos().Count() - 1]->NomeArq = ANota->NomeArq;
}

void TRUVeNFSeProviderIPM::AtualizarNFSe(NoC ANode, TNFSeWebserviceResponse& R, TNotaFiscal* AEnviada) {
    // An answer that carries no note (a refusal, a bare message) completes nothing.
    if (!R.Sucesso || R.NumeroNota.isEmpty())
        return;
    TNotaFiscal* n = nullptr;
    // Gives the text to store and, through n, the note it belongs to; an empty text means there is
    // nothing to store.
    const QString xml = respostaPropria::documentoSolto(R, Owner().NotasFiscais(),
                                                        ci::respostas::completada_solta, ANode, AEnviada, n);
    if (!xml.isEmpty())
        Guardar(AtribuirXmlNFSe(n, xml), R);
}

void TRUVeNFSeProviderIPM::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    TRUVeXmlDocument doc;
    TRUVeXmlNode* raiz = RespostaXml(R, doc);
    if (!raiz)
        return;
    respostaPropria::lerMensagens(R, raiz, ci::respostas::mensagens);
    R.Sucesso = R.Erros().Count() == 0;
    TNotasFiscais& notas = Owner().NotasFiscais();
    if (!comDocumentosIpm(raiz)) {
        // Only a list of exactly one note tells which note was sent; with two or more, null is
        // passed and the match has to come from the answer.
        if (LerValores(raiz, R) != respostaPropria::NotaLida::parada)
            AtualizarNFSe(raiz, R, notas.Count() == 1 ? notas[0] : nullptr);
        return;
    }
    std::vector<NoC> nfses;
    // The earlier test finds an "nfse" at any depth, but notes are collected only from the root
    // itself or its direct children.
    if (raiz->LocalName() == QLatin1String(grIpm::nfse))
        nfses.push_back(raiz);
    else
        nfses = talvex::dfe::filhosQualquerNs(raiz, QString::fromLatin1(grIpm::nfse));
    if (nfses.empty()) {
        // X203 is added only when the city sent no error, so that a refusal keeps its own messages
        // alone.
        if (R.Sucesso)
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
        return;
    }
    ArmazenarNotas(nfses, R);
}

// Reads and stores one note at a time, in the answer's order, as Guardar needs. When the third of
// four notes stops the reading, the first two remain stored.
void TRUVeNFSeProviderIPM::ArmazenarNotas(const std::vector<NoC>& ANotas, TNFSeWebserviceResponse& R) {
    for (NoC e : ANotas) {
        // Each note's values stand in its "nf": one without it gives none (nothing of the note read before it
        // stays to find it a note of the list). An unreadable date refuses the whole answer: nothing more is
        // stored; a note refused by its reading (no number) is not stored.
        const NoC nf = la::filho(e, grIpm::nf);
        const respostaPropria::NotaLida lida = LerValores(nf ? nf : e, R);
        if (lida == respostaPropria::NotaLida::parada)
            return;
        if (lida == respostaPropria::NotaLida::resumida)
            ArmazenarDocumento(e, R, notasIpm);
    }
}

// The document lives in this method, so the nodes given to ALeitura, and those it finds below
// them, must not be kept after it returns. An exception from the reading becomes an error of the
// response; without a root the reading is not called.
void TRUVeNFSeProviderIPM::LerResposta(TNFSeWebserviceResponse& R,
                                       const std::function<void(TRUVeXmlNode&)>& ALeitura) {
    TRUVeXmlDocument doc;
    TRUVeXmlNode* raiz = RespostaXml(R, doc);
    if (!raiz)
        return;
    try {
        ALeitura(*raiz);
    } catch (const std::exception& e) {
        AdicionarFalhaLeitura(R, e, false);
    }
}

// Returns the document the caller must store, or null when there is nothing left to do. The
// messages must be read before the call, because success is taken from the error count here.
NoC TRUVeNFSeProviderIPM::LerConsulta(const TRUVeXmlNode& raiz, TNFSeWebserviceResponse& R, bool ARps) {
    R.Sucesso = R.Erros().Count() == 0;
    if (!comDocumentosIpm(&raiz)) {
        // A query by RPS may hold its values in an "rps" child. Only the values come from it: the
        // completion below still receives the root.
        const NoC r = ARps ? la::filho(&raiz, grIpm::rps) : nullptr;
        if (LerValores(r ? r : &raiz, R, ARps) != respostaPropria::NotaLida::parada)
            AtualizarNFSe(&raiz, R, ARps ? Owner().NotasFiscais().FindByRps(R.NumeroRps.trimmed()) : nullptr);
        return nullptr;
    }
    const NoC d = TNFSeR_IPM::Documento(&raiz);
    return LerValores(la::filho(d, grIpm::nf), R) == respostaPropria::NotaLida::resumida ? d : nullptr;
}

// Uses its own table of messages and matches the note by RPS and then by number, while the two
// queries below match by RPS only.
void TRUVeNFSeProviderIPM::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    LerResposta(R, [&](TRUVeXmlNode& raiz) {
        respostaPropria::lerMensagens(R, &raiz, ci::respostas::mensagensLote);
        if (const NoC d = LerConsulta(raiz, R, false))
            ArmazenarDocumento(d, R, notasIpm);
    });
}

void TRUVeNFSeProviderIPM::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    LerResposta(R, [&](TRUVeXmlNode& raiz) {
        respostaPropria::lerMensagens(R, &raiz, ci::respostas::mensagens);
        if (const NoC d = LerConsulta(raiz, R, true))
            ArmazenarDocumento(d, R, notasDaConsultaIpm);
    });
}

void TRUVeNFSeProviderIPM::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& R) {
    LerResposta(R, [&](TRUVeXmlNode& raiz) {
        respostaPropria::lerMensagens(R, &raiz, ci::respostas::mensagens);
        if (const NoC d = LerConsulta(raiz, R, false)) {
            // LerConsulta read the values from the "nf" element; here they are read again from the
            // whole document. Emptying them first keeps a value that the document lacks from
            // surviving the first reading, and it comes before the storing, which looks at the
            // note's number.
            respostaPropria::esvaziar(R, ci::respostas::consultada);
            LerValoresResposta(R, d, ci::respostas::consultada.valores, ci::respostas::consultada.nValores,
                               nullptr);
            ArmazenarDocumento(d, R, notasDaConsultaIpm);
        }
    });
}

void TRUVeNFSeProviderIPM::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    TRUVeXmlDocument doc;
    TRUVeXmlNode* raiz = RespostaXml(R, doc);
    if (!raiz)
        return;
    const NoC documentos = la::filho(raiz, pedIpm::documentos);
    // The answer may wrap its content in a "documentos" element; without it the root serves, and
    // everything below reads from the node chosen here.
    const NoC no = documentos ? documentos : raiz;
    respostaPropria::lerMensagens(R, no, ci::respostas::mensagens);
    R.Sucesso = R.Erros().Count() == 0;
    if (!comDocumentosIpm(no)) {
        // A stopped reading or a missing required value leaves before SucessoCanc is set.
        if (LerValores(no, R) == respostaPropria::NotaLida::parada ||
            !respostaPropria::exigir(R, ci::respostas::cancelada, no))
            return;
        AtualizarNFSe(no, R, nullptr);
        // Cancelled only when nothing of the reading refused the note (its number, its document).
        R.SucessoCanc = R.Sucesso = R.Erros().Count() == 0;
        return;
    }
    const std::vector<NoC> nfses = talvex::dfe::filhosQualquerNs(no, QString::fromLatin1(grIpm::nfse));
    if (!nfses.empty()) {
        // The note may carry messages of its own, so success is counted again after the first
        // note's are added.
        respostaPropria::lerMensagens(R, nfses.front(), ci::respostas::mensagens);
        R.Sucesso = R.Erros().Count() == 0;
    } else if (R.Sucesso) {
        AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
        return;
    }
    // With errors and no note the vector is empty and this does nothing. The final count comes
    // after it because reading a note can add errors, and a cancellation counts only if none did.
    ArmazenarNotas(nfses, R);
    R.SucessoCanc = R.Sucesso = R.Erros().Count() == 0;
}

void TRUVeNFSeProviderIPM::TratarRetornoObterDANFSE(TNFSeObterDANFSEResponse& R) {
    // Reads the bytes the client stored rather than text, since a PDF would not survive a text
    // conversion.
    nacional::LerRespostaDanfse(*this, R, FRetornoBytes);
}

} // namespace talvex::nfse::providers

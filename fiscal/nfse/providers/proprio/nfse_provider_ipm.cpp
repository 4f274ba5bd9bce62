/*
 * Turns notes into IPM's "nfse" document and reads them back, and brings the city's loosely shaped
 * answers to XML that can be parsed. A note is written by filling a field tree from the model,
 * with named hooks supplying the conditions, code conversions and groups that the tree refers to.
 * The reader goes through the same tree and hooks, so a change to either touches both directions.
 * After the tree is read, the provider's document and the totals of the service items are
 * completed from what was found. Answers pass a cleaning chain in the multipart clients first,
 * whose steps depend on their order.
 */
#include "fiscal/nfse/providers/proprio/nfse_provider_ipm.h"

#include "components/ruve_json.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/nacional/nfse_danfse_nacional.h"
#include "fiscal/nfse/providers/proprio/campos_ipm.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/resposta_propria.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "fiscal/nfse/tom_ibge.h"
#include "fiscal/nfse/xml_proprio.h"
#include "platform/base/text_codec.h"
#include "platform/base/text_utils.h"
#include "platform/net/ssl.h"

#include <QRegularExpression>

namespace talvex::nfse {

namespace {

namespace ci = campos::ipm;
namespace grIpm = campos::ipm::Grupo;
using NoC = const TRUVeXmlNode*;

// Serves both as the key looked up in a JSON answer and as the root of the XML built from it, so
// the two stay in step.
const QString kRetornoIpm = QString::fromLatin1(ci::Retorno::retorno);

// Brings a text to exactly n characters: a shorter one is filled with zeros on the left, a longer
// one keeps its first n. With n = 5, "1" gives "00001", "123456" gives "12345" and an empty text
// gives "00000".
QString esquerdaIpm(const QString& s, int n) {
    return s.size() >= n ? s.left(n) : s.rightJustified(n, QLatin1Char('0'));
}

} // namespace

// --- what both layouts and the 2.04 cities share -----------------------------------------------------------

namespace ipm {

// Writes with an empty set of hooks. TNFSeW_IPM's own set casts the writer to that class, which a
// caller with another writer could not meet.
std::unique_ptr<TRUVeXmlNode> GerarTotaisIBSCBS(TNFSeWClass& AEscritor, TNFSe& ANota) {
    static const leiaute::Ganchos nenhum;
    return leiaute::escrever(AEscritor, ci::leiautes::totaisIbsCbs, ANota, nenhum);
}

// The table is applied in order, "&amp;" first, so a text escaped twice is resolved in one call:
// "&amp;quot;" becomes "&quot;" and then a plain quote. By the same step "&amp;lt;" ends as
// "&lt;".
QString DecodificarReferencias(QString s) {
    static const std::pair<const char*, const char*> kReferencias[] = {
        {"&amp;", "&"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&#45;", "-"}};
    for (const auto& [de, para] : kReferencias)
        s.replace(QLatin1String(de), QLatin1String(para));
    return TrocarEntidadesDeLetras(s);
}

QString EscaparAmp(const QString& s) {
    // Decimal references of up to seven digits are recognised. The longest, such as "&#1234567;",
    // has ten characters, which is why ten are taken from each "&" below; widening the pattern
    // means widening that slice too.
    static const QRegularExpression referencia(QStringLiteral("^&(lt|gt|#[0-9]{1,7});"));
    QString r;
    r.reserve(s.size() + 16);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('&') && !referencia.match(s.mid(i, 10)).hasMatch())
            r += QStringLiteral("&amp;");
        else
            r += c;
    }
    return r;
}

// The result and AJson together tell three cases apart: true with the code and message filled;
// false with json set, a JSON answer without a "retorno" object; false with json unset, a text to
// be treated as XML or bare text. The code and message are not touched when the result is false.
bool LerRetornoJson(const QString& texto, bool& json, QString& codigo, QString& mensagem) {
    const QString t = texto.trimmed();
    // A cheap test on the raw characters, which an XML text quoting a piece of JSON can also pass.
    // The parser below has the last word.
    json = t.contains(QLatin1String("{\"")) && t.contains(QLatin1String("\":\""));
    if (!json)
        return false;
    std::unique_ptr<TRUVeJSONObject> j;
    try {
        j = TRUVeJSONObject::Parse(t);
    } catch (const std::exception&) {
        // Clearing the flag sends a text that only looked like JSON on through the caller's XML
        // and bare text steps instead of ending as an empty answer.
        json = false;
        return false;
    }
    const TRUVeJSONValue* r = j->Find(kRetornoIpm);
    if (!r || !r->object())
        return false;
    const TRUVeJSONValue* c = r->object()->Find(QString::fromLatin1(ci::Retorno::code));
    // A code that is missing, an object or an array becomes empty, which the caller's padding
    // turns into "00000".
    codigo = c && !c->object() && !c->array() ? c->asString().trimmed() : QString();
    mensagem = r->object()->AsString(QString::fromLatin1(ci::Retorno::msg));
    return true;
}

// Gives JSON and bare text answers the same tree that the city's XML messages have, so one reading
// serves them all.
QString RetornoComMensagem(const QString& codigo, const QString& mensagem, bool correcao) {
    TRUVeXmlDocument doc(kRetornoIpm);
    TRUVeXmlNode* m = doc.Root()->AddChild(QString::fromLatin1(ci::Retorno::mensagem));
    m->AddChild(QString::fromLatin1(ci::Retorno::codigo.tag))->SetContent(codigo);
    m->AddChild(QString::fromLatin1(ci::Retorno::Mensagem.tag))->SetContent(mensagem);
    if (correcao)
        m->AddChild(QString::fromLatin1(ci::Retorno::Correcao.tag));
    return xmlProprio::texto(doc);
}

// An empty path ends the call with false before APath, Metodo or ArquivoEnvio is set here.
// Otherwise the path itself is recorded as what was sent.
bool PrepararDanfse(TNFSeObterDANFSEResponse& R, QString& APath) {
    const QString caminho = nacional::CaminhoDanfse(R);
    if (caminho.isEmpty())
        return false;
    APath = caminho;
    R.Metodo = TMetodo::tmObterDANFSE;
    R.ArquivoEnvio = APath;
    return true;
}

// Empty only when the configuration is null or of another type. An empty user and password still
// give a value, "Basic Og==", the encoding of the lone colon.
QByteArray ValorBasic(TConfiguracoes* AConfiguracoes) {
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(AConfiguracoes);
    if (!c)
        return QByteArray();
    const TEmitenteConfNFSe& e = c->Geral().Emitente;
    return QByteArrayLiteral("Basic ") + EncodeWin1252(e.WSUser + QLatin1Char(':') + e.WSSenha).toBase64();
}

} // namespace ipm

// The cleaning of every answer of the multipart clients: a PDF, and the national API's answer to the
// DANFSE download, as they came; a JSON "retorno" as one message; an HTML page cut off; bare text as the
// message "999"; the city's references decoded, its line breaks and the blanks between tags dropped.
template <class Transporte> QString TClienteIPM<Transporte>::TratarXmlRetornado(const QString& aXML) {
    // This must stay ahead of every other step: the removals and replacements below would alter
    // the content of a PDF or of a JSON text.
    if (aXML.contains(QLatin1String("%PDF-")) || this->FPMimeType == QLatin1String("application/json"))
        return aXML;
    const auto semDeclaracao = [](const QString& s) {
        return talvex::dfe::semDeclaracao(s.trimmed()).trimmed();
    };
    QString t = semDeclaracao(aXML);
    bool json = false;
    QString codigo, mensagem;
    // The padding matters to the later reading, which tells an alert by the code "00001": a JSON
    // code of 1 has to arrive in that form.
    if (ipm::LerRetornoJson(t, json, codigo, mensagem))
        return ipm::RetornoComMensagem(esquerdaIpm(codigo, 5), ipm::DecodificarReferencias(mensagem), true);
    // JSON without a usable "retorno" yields an empty answer rather than being wrapped as a bare
    // text message.
    if (json)
        return QString();
    t = Transporte::TratarXmlRetornado(t);
    if (t.contains(QLatin1String("<codigo_html>")))
        t = TNFSeR_IPM::RemoverCodigoHtml(t);
    else if (!t.contains(QLatin1Char('<')))
        return ipm::RetornoComMensagem(QStringLiteral("999"), ipm::DecodificarReferencias(t.trimmed()),
                                       false);
    // Reached by a text with "<" but no ">", such as "valor < 10", which cannot be markup. It
    // becomes a message with an empty code.
    if (!t.contains(QLatin1Char('>')))
        return ipm::RetornoComMensagem(QString(), ipm::DecodificarReferencias(t.trimmed()), true);
    t = semDeclaracao(ipm::DecodificarReferencias(t));
    // Line breaks go before the blanks, so that the indentation between two tags is reduced to
    // blanks the loop can remove. They are dropped, not replaced: words parted only by a line
    // break are joined.
    t.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char('\t'));
    // Each pass takes one blank from each run beside a tag, so it repeats until the text stops
    // changing. Blanks at the ends of an element's text go too: "<a>  x </a>" becomes "<a>x</a>".
    for (QString antes; antes != t;) {
        antes = t;
        t.replace(QStringLiteral(" <"), QStringLiteral("<"))
            .replace(QStringLiteral("> "), QStringLiteral(">"));
    }
    for (const char* x : {"&#xD;", "&#xd;", "&#13;"})
        t.remove(QLatin1String(x));
    // An unclosed "<br>" would make the answer unparsable, so each form becomes the city's
    // line-break character. A pair "<br></br>" gives ";;".
    for (const char* br : {"<br >", "<br>", "</br>", "<br/>"})
        t.replace(QLatin1String(br), QStringLiteral(";"));
    // Has to come last: the decoding above turned "&amp;" into a bare "&", which XML does not
    // allow. "A &amp; B" becomes "A & B" there and "A &amp; B" again here.
    return ipm::EscaparAmp(t).trimmed();
}

template <class Transporte> void TClienteBasicIPM<Transporte>::IncluirCabecalhoHttp() {
    if (this->UsaCabecalhoAutorizacao())
        this->FPHttpClient->HeaderReq.append(
            {QByteArrayLiteral("Authorization"), ipm::ValorBasic(this->FPConfiguracoes)});
}

// Drops the six characters of "Basic " so that the encoded login alone is listed, since it can be
// turned back into the user and password.
template <class Transporte> QStringList TClienteBasicIPM<Transporte>::SegredosDerivados() const {
    const QByteArray b = ipm::ValorBasic(this->FPConfiguracoes);
    return b.isEmpty() ? QStringList() : QStringList{QString::fromLatin1(b.mid(6))};
}

// The member templates are defined in this source, so other sources can link only to the
// transports instantiated here. A client over another transport needs its own line.
template class TClienteIPM<TRUVeNFSeXWebserviceMisto3>;
template class TClienteIPM<TRUVeNFSeXWebserviceMisto4>;
template class TClienteBasicIPM<TRUVeNFSeXWebserviceMisto4>;

// --- the "nfse" document -----------------------------------------------------------------------------------

QString TNFSeW_IPM::Quebras(const QString& texto) {
    // "\r\n" is replaced before the lone "\r"; the other way round, one Windows line break would
    // count as two.
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return ComQuebras(t.replace(QLatin1Char('\n'), Opcoes().QuebraLinha));
}

namespace {

using leiaute::Contexto;
using leiaute::Ref;

} // namespace

// Built once on first use and shared by all notes, so the hooks hold no writer or note and take
// both from the context of each call. The cast in "escritor" requires that the context's writer be
// a TNFSeW_IPM.
const leiaute::Ganchos& TNFSeW_IPM::Ganchos() {
    static const leiaute::Ganchos g = [] {
        const auto escritor = [](const Contexto& c) -> TNFSeW_IPM& {
            return static_cast<TNFSeW_IPM&>(*c.escritor);
        };
        const auto nenhum = [](const Contexto&, const TRUVeXmlNode*) {};
        // A national taker is a person ("F") while its document has less than 14 digits.
        const auto fisica = [](const Contexto& c) {
            // A document with no digits also counts as a person's. Among national takers
            // "pessoaJuridica" is the exact opposite, so one of the two applies to each of them.
            const TIdentificacao& id = c.nota.Tomador.IdentificacaoTomador;
            return id.DocEstrangeiro.trimmed().isEmpty() &&
                   (id.Tipo == TTipoPessoa::tpPFNaoIdentificada || id.Tipo == TTipoPessoa::tpPF) &&
                   onlyDigits(id.CpfCnpj).size() < 14;
        };
        leiaute::Ganchos h;
        h.condicao("teste",
                   [escritor](const Contexto& c) {
                       const TNFSeW_IPM& w = escritor(c);
                       return w.Ambiente == TRUVeTipoAmbiente::taHomologacao &&
                              (w.VersaoNFSe == TVersaoNFSe::ve100 || w.VersaoNFSe == TVersaoNFSe::ve101);
                   })
            .condicao("comRps",
                      [escritor](const Contexto& c) {
                          // The number must be a whole number above zero: "", "0" and "12A" all
                          // leave the group out.
                          bool ok = false;
                          const qint64 n = c.nota.IdentificacaoRps.Numero.trimmed().toLongLong(&ok);
                          return ok && n > 0 && !escritor(c).FpNaoGerarGrupoRps;
                      })
            .condicao("pessoaFisica", fisica)
            .condicao("pessoaJuridica",
                      [fisica](const Contexto& c) {
                          return c.nota.Tomador.IdentificacaoTomador.DocEstrangeiro.trimmed().isEmpty() &&
                                 !fisica(c);
                      })
            .condicao("atividade",
                      [escritor](const Contexto& c) { return escritor(c).FpNrOcorrCodigoAtividade == 1; })
            .condicao("ibsCbs", [](const Contexto& c) { return c.nota.IBSCBS.Informado(); })
            .condicao("pagamento", [escritor](const Contexto& c) {
                return c.nota.SituacaoNfse == TStatusNFSe::snNormal &&
                       escritor(c).VersaoNFSe == TVersaoNFSe::ve101;
            });
        // The city's codes (its address flag's empty one "not said"): one it does not know is told (an alert
        // in an issued note, refused in an RPS), never read as the table's default.
        using P = IRUVeNFSeXProvider;
        h.codigosDaNota<TnfseSimNaoOpc>("simNaoOpc", &P::SimNaoOpcToStr, &P::StrToSimNaoOpc)
            .codigosDaNota<TnfseCondicaoPagamento>("condicaoPagamento", &P::CondicaoPagToStr,
                                                   &P::StrToCondicaoPag)
            .codigosDaNota<TUnidade>("unidade", UnidadeToStr, StrToUnidade)
            .codigosDaNota<TStatusNFSe>("situacaoNfse", StatusNFSeToStr, StrToStatusNFSe);
        h.codigos<RUVeNFSeXConversao::TCSTPis>("cstPis", CSTPisToStr, StrToCSTPis, true);
        const leiaute::Ganchos& comuns = leiaute::conversoesComuns();
        // "quebras" works in both directions, while "quebrasEscritas" has an empty reader: its
        // element is written, but reading it leaves the model's field as it was.
        h.conversao(
             "quebras",
             [escritor](const Contexto& c, const Ref& r) { return escritor(c).Quebras(r.texto()); },
             comuns.conversaoDe("semQuebras")->ler)
            .conversao(
                "quebrasEscritas",
                [escritor](const Contexto& c, const Ref& r) { return escritor(c).Quebras(r.texto()); },
                [](const Contexto&, const TRUVeXmlNode*, const Campo&, const Ref&) {})
            // The item of four characters, the activity of nine (none given keeps the note's).
            .conversao("itemLista", comuns.conversaoDe("digitos")->escrever, leiaute::lidaNaLargura(4))
            .conversao("cnae", comuns.conversaoDe("digitos")->escrever, leiaute::lidaNaLargura(9, true))
            .lido("descricaoDoItem", leiaute::descricaoDoItemLida());
        // "C" a cancelled note; the state's code stands in its own element.
        leiaute::marca(h, "cancelada", "C", TStatusNFSe::snCancelado);
        // The taker's kind, and its document's digits at that kind's width (a person's 11, a company's 14;
        // a foreign taker's or one of a kind the city does not write as they are).
        leiaute::tabelaLiteral<TTipoPessoa>(h, "tipoTomador", ci::codigos::tipoTomador);
        h.conversao("documentoTomador", comuns.conversaoDe("digitos")->escrever,
                    leiaute::digitosNaLarguraDoTipo(ci::Tomador::tipo,
                                                    {{"F", 11}, {"1", 11}, {"", 11}, {"J", 14}, {"2", 14}}))
            .lido("empresaDoMunicipio", leiaute::empresaDoMunicipioLida());
        // "nfse_" (a test note's "nfseh_"), the RPS's number and series; none without the RPS group (an
        // optional element left out when empty).
        h.escritoTexto("identificador", [escritor](const Contexto& c) {
            if (escritor(c).FpNaoGerarGrupoRps)
                return QString();
            // Number 15 of series 1 gives "nfse_15.1", or "nfseh_15.1" for a test note.
            const auto& id = c.nota.IdentificacaoRps;
            // Asking Ganchos() for its own condition works because this runs during writing, when
            // the static set is complete. The same call while the set is being built would
            // re-enter its initialisation.
            const bool teste = (*Ganchos().condicaoDe("teste"))(c);
            return (teste ? QStringLiteral("nfseh_") : QStringLiteral("nfse_")) + id.Numero +
                   QLatin1Char('.') + id.Serie;
        });
        h.dataEHora("dataHoraRps", ci::Rps::hora_emissao_recibo_provisorio);
        h.dataEHora("dataHoraNfse", ci::NF::hora_nfse);
        h.dataEm("hora", "HH:mm:ss", false);
        // Both groups are produced by code when writing and have an empty reader, so these hooks
        // bring nothing back into the model.
        h.grupo(
             "totaisIbsCbs",
             [](const Contexto& c, const QString&) { return ipm::GerarTotaisIBSCBS(*c.escritor, c.nota); },
             nenhum)
            .grupo(
                "ibsCbs",
                [escritor](const Contexto& c, const QString&) {
                    return escritor(c).GerarIBSCBS(c.nota.IBSCBS);
                },
                nenhum);
        return h;
    }();
    return g;
}

bool TNFSeW_IPM::GerarXml() {
    leiaute::iniciarEscrita(*this);
    Opcoes().DecimalChar = QLatin1Char(',');
    const TConfigGeral& cfg = Provider().GetConfigGeral();
    // Set before the tree is written, because the "comRps" condition and the "identificador" text
    // read it during that call.
    FpNaoGerarGrupoRps = cfg.Params().TemParametro(QStringLiteral("NaoGerarGrupoRps"));
    TNFSe& x = *NFSe;
    // Overwrites the identifier held by the note itself, not just the one in the document.
    x.InfID.ID = x.IdentificacaoRps.Numero;
    std::unique_ptr<TRUVeXmlNode> raiz = leiaute::escrever(*this, ci::leiautes::nfse, x, Ganchos());
    // The attribute has to be set before the root is moved into the document, which leaves "raiz"
    // empty.
    if (FpGerarID && !cfg.Identificador.isEmpty())
        raiz->SetAttribute(cfg.Identificador, x.InfID.ID);
    Document().SetRoot(std::move(raiz));
    return true;
}

// --- reading
// -------------------------------------------------------------------------------------------------

QString TNFSeR_IPM::RemoverCodigoHtml(const QString& t) {
    const qsizetype i = t.indexOf(QLatin1String("<codigo_html>"));
    // The added end tag fits when the page's element stands directly under "retorno". Whatever
    // follows the page is lost with it.
    return i < 0 ? t : t.left(i) + QStringLiteral("</retorno>");
}

QString TNFSeR_IPM::NormatizarXml(const QString& XML) {
    // The cut comes first, so the HTML page, which need not be well-formed, does not reach the
    // base's handling.
    return TNFSeRClass::NormatizarXml(RemoverCodigoHtml(XML));
}

// Falls back to the root when there is no "nfse" child, so a non-null root always gives a node to
// search. The root itself must not be null.
NoC TNFSeR_IPM::Documento(NoC raiz) {
    if (raiz->LocalName() == QLatin1String(grIpm::nfse))
        return raiz;
    const NoC n = la::filho(raiz, grIpm::nfse);
    return n ? n : raiz;
}

namespace {

// The note is the document holding what only the city writes in its "nf" (its number, its verification code
// or the national key).
bool emitidaIpm(NoC raiz) {
    namespace f = ci::NF;
    return leiaute::algumComTexto(la::filho(TNFSeR_IPM::Documento(raiz), grIpm::nf),
                                  {&f::numero_nfse, &f::codigo_autenticidade,
                                   &f::cod_verificador_autenticidade, &f::chave_acesso_nfse_nacional});
}

} // namespace

bool TNFSeR_IPM::LerXml() {
    // Read as the city's note when it holds what only the city writes, else as the kind the text told; the
    // model's note is the city's whatever it was.
    return LerPeloTipo([this](NoC raiz) { return emitidaIpm(raiz) ? TtpXML::txmlNFSe : tpXML; },
                       [this](NoC raiz) {
                           const bool ok = LerXmlNfse(raiz);
                           NFSe->tpXML = TtpXML::txmlNFSe;
                           return ok;
                       });
}

// A null node counts as success and leaves the note untouched. Where "itens" has no "lista", its
// "item" elements are renamed in the parsed tree itself, so whoever uses that tree afterwards sees
// the new name.
bool TNFSeR_IPM::LerXmlNfse(NoC ANode) {
    if (!ANode)
        return true;
    const NoC n = Documento(ANode);
    // Some cities name each service item "item": read as the "lista" it stands for.
    if (const NoC itens = la::filho(n, grIpm::itens); itens && !la::filho(itens, grIpm::lista))
        for (NoC e : talvex::dfe::filhosQualquerNs(itens, QString::fromLatin1(grIpm::item)))
            const_cast<TRUVeXmlNode*>(e)->SetName(QString::fromLatin1(grIpm::lista));
    TNFSe& x = *NFSe;
    leiaute::ler(*this, n, ci::leiautes::nfse, x, TNFSeW_IPM::Ganchos());
    // The completions work on values the tree has just filled, among them the taker's city code,
    // so they cannot run before it.
    CompletarPrestador();
    CompletarItens();
    x.CondicaoPagamento.QtdParcela = x.CondicaoPagamento.Parcelas.Count();
    return true;
}

void TNFSeR_IPM::CompletarPrestador() {
    TDadosPrestador& x = NFSe->Prestador;
    // An empty document stays empty instead of becoming fourteen zeros. A present one is brought
    // to 14 digits, so an 11-digit one gains three leading zeros.
    if (!x.IdentificacaoPrestador.CpfCnpj.isEmpty())
        x.IdentificacaoPrestador.CpfCnpj = esquerdaIpm(onlyDigits(x.IdentificacaoPrestador.CpfCnpj), 14);
    CompletarCidade(x.Endereco);
}

// Recomputes the note's totals and place of service from its items, replacing what was read for
// them. A note without items keeps its values as read.
void TNFSeR_IPM::CompletarItens() {
    TDadosServico& s = NFSe->Servico;
    TValores& v = s.Valores;
    if (s.ItemServico.Count() == 0)
        return;
    // The sums start from zero, so totals already in the note are not counted a second time.
    v.ValorIssRetido = v.BaseCalculo = v.ValorIss = v.Aliquota = 0;
    for (int k = 0; k < s.ItemServico.Count(); ++k) {
        TItemServicoCollectionItem& it = *s.ItemServico[k];
        it.BaseCalculo = it.ValorTributavel;
        // A total given by the city is kept; only a zero one is worked out from unit value and
        // quantity.
        if (it.ValorTotal == 0)
            it.ValorTotal = it.ValorUnitario * it.Quantidade;
        // The rate is a percentage: 5 on a base of 200 gives 10. The result is not rounded here.
        it.ValorISS = it.Aliquota * it.BaseCalculo / 100;
        // Overwritten on each turn, so the note ends up with the rate of its last item.
        v.Aliquota = it.Aliquota;
        v.ValorIssRetido += it.ValorISSRetido;
        v.BaseCalculo += it.BaseCalculo;
        v.ValorIss += it.ValorISS;
    }
    // Only a positive sum changes the flag; otherwise it stays as the tree read it.
    if (v.ValorIssRetido > 0)
        v.IssRetido = TnfseSituacaoTributaria::stRetencao;
    // The first item alone decides the places of the whole note. Its own city is the place of
    // incidence when the tax belongs to the provider's city, else the taker's city is.
    const TItemServicoCollectionItem& primeiro = *s.ItemServico[0];
    s.CodigoMunicipio = primeiro.CodMunPrestacao;
    s.MunicipioIncidencia = primeiro.TribMunPrestador == TnfseSimNao::snSim
                                ? primeiro.CodMunPrestacao.toInt()
                                : NFSe->Tomador.Endereco.CodigoMunicipio.toInt();
    // An empty or non-numeric city code converts to 0 and clears both names, so none from an
    // earlier reading remains beside an unknown code.
    if (s.MunicipioIncidencia > 0) {
        QString uf, nome;
        BuscarUFNomeMunicipio(s.MunicipioIncidencia, uf, nome);
        s.MunicipioPrestacaoServico = s.xMunicipioIncidencia = nome + QLatin1Char('/') + uf;
    } else {
        s.MunicipioPrestacaoServico.clear();
        s.xMunicipioIncidencia.clear();
    }
}

} // namespace talvex::nfse

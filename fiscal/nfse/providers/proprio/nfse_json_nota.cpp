/*
 * Reads, emits, queries and cancels service notes exchanged with a city as JSON, and holds the
 * conversions and settings shared by providers of that kind. An operation's request is put in
 * R.ArquivoEnvio, the client posts it or appends it to the address as a query, and
 * R.ArquivoRetorno goes through LerResposta, which collects errors before handing "DadosNfse" to
 * the operation's own lambda. The reader turns a stored note into a tree and applies the layout
 * rows to it, with the named conversions registered in Ganchos(). A note or answer is parsed as
 * JSON first, so malformed text fails with a message that quotes it.
 */
#include "fiscal/nfse/providers/proprio/nfse_json_nota.h"

#include "components/ruve_json.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/json_proprio.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_ini_abrasf.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_json_nota.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/resposta_propria.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

#include <QRegularExpression>
#include <QUrl>
#include <libxml/tree.h>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

using talvex::text::onlyDigits;
using Json = TRUVeJSONObject;

namespace json_nota {

// Works in three steps: trim, optionally drop the punctuation, then accept digits only. With
// APontuado "01310-100" becomes "01310100" and returns 1310100; without it the same text is
// refused because of the hyphen.
qint64 InteiroDoTexto(const QString& t, const QString& ACampo, bool APontuado) {
    QString s = t.trimmed();
    if (APontuado)
        s.remove(QRegularExpression(QStringLiteral("[-./ ]")));
    // Tested after the punctuation is dropped, so with APontuado a text of nothing but separators
    // also counts as empty and gives 0.
    if (s.isEmpty())
        return 0;
    // The pattern refuses signs and inner blanks, which toLongLong alone might let through.
    // toLongLong then clears ok when the digits do not fit 64 bits, so an overlong number is
    // refused too instead of turning into 0.
    bool ok = !s.contains(QRegularExpression(QStringLiteral("[^0-9]")));
    const qint64 v = ok ? s.toLongLong(&ok) : 0;
    if (!ok)
        throw ERUVeNFSeException(QStringLiteral("%1 \"%2\" não é um número inteiro, e a prefeitura só aceita "
                                                "algarismos nesse campo: corrija o cadastro ou o RPS.")
                                     .arg(ACampo, t));
    return v;
}

// Registers both conversions in one pass. The writer captures pontuado by value because it is kept
// in g and runs long after the loop variable is gone.
void Inteiros(leiaute::Ganchos& g) {
    for (const bool pontuado : {false, true})
        g.conversao(
            pontuado ? "pontuado" : "inteiro",
            leiaute::Ganchos::EscritaDoCampo([pontuado](const leiaute::Contexto&, const talvex::dfe::Campo& f,
                                                        const leiaute::Ref& r) {
                // Going through a number drops leading zeros: "007" is written as 7. The reader
                // beside it takes the text as it comes, so a value need not read back exactly as
                // it was typed in.
                return QString::number(InteiroDoTexto(r.texto(), QString::fromUtf8(f.descricao), pontuado));
            }),
            [](const leiaute::Contexto&, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f,
               const leiaute::Ref& r) { r.texto() = leiaute::textoLido(pai, f); });
}

// Splits the three code lists once and copies them into both lambdas, which outlive this call and
// the pointers it was given. The writer uses the first code of a list, the reader accepts each of
// them.
void TipoDoTomador(leiaute::Ganchos& g, const char* ANome, const char* APessoa, const char* AEmpresa,
                   const char* AExterior) {
    // A trailing "|" is meaningful: "F|1|" splits into "F", "1" and an empty text, so a missing
    // kind is then read as that list's kind. A split gives at least one element, so first() always
    // has something to return.
    const auto codigos = [](const char* c) { return QString::fromLatin1(c).split(QLatin1Char('|')); };
    const QStringList pessoa = codigos(APessoa), empresa = codigos(AEmpresa), exterior = codigos(AExterior);
    g.conversao(
        ANome,
        [=](const leiaute::Contexto&, const leiaute::Ref& r) {
            // Only tpPF and tpPJforaPais are singled out; every other kind is written with the
            // company code, so the difference between a local company and one from another city is
            // lost in the text.
            const TTipoPessoa t = r.como<TTipoPessoa>();
            return (t == TTipoPessoa::tpPF           ? pessoa
                    : t == TTipoPessoa::tpPJforaPais ? exterior
                                                     : empresa)
                .first();
        },
        [=](const leiaute::Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f,
            const leiaute::Ref& r) {
            const QString t = leiaute::textoLido(pai, f);
            const TNFSe& n = c.nota;
            TTipoPessoa& v = r.como<TTipoPessoa>();
            // The lists are tried in the order person, abroad, company, so a code present in two
            // of them takes the earlier meaning. An unknown code leaves the kind as it was.
            if (pessoa.contains(t))
                v = TTipoPessoa::tpPF;
            else if (exterior.contains(t))
                v = TTipoPessoa::tpPJforaPais;
            else if (empresa.contains(t))
                v = n.Tomador.Endereco.CodigoMunicipio == n.Prestador.Endereco.CodigoMunicipio
                        ? TTipoPessoa::tpPJdoMunicipio
                        : TTipoPessoa::tpPJforaMunicipio;
            else
                leiaute::desconhecido(c, f.tagTexto(),
                                      QStringLiteral("tipo do tomador desconhecido '%1'").arg(t));
        });
}

// Turns the parser's exception into ERUVeNFSeException, the type CorpoPedido and other callers
// handle. The message quotes at most the first 200 characters, which keeps a long answer from
// flooding it.
std::unique_ptr<Json> LerObjeto(const QString& t, const QString& que) {
    try {
        return Json::Parse(t.trimmed());
    } catch (const ERUVeException& e) {
        throw ERUVeNFSeException(QStringLiteral("%1 não pôde ser lida como JSON (%2): %3")
                                     .arg(que, e.Message(), t.trimmed().left(200)));
    }
}

void LerMensagens(const Json& AResposta, TNFSeWebserviceResponse& R, const respostaPropria::Resposta& A) {
    // The rows work on a tree, not on JSON, hence the conversion. What documento() returns lives
    // until this statement ends, so no node of the tree may be kept beyond lerMensagens.
    respostaPropria::lerMensagens(R, jsonProprio::documento(AResposta)->Root(), A);
}

void ConfigurarJson(TConfigGeral& g) {
    g.UseCertificateHTTP = false;
    g.ModoEnvio = TmodoEnvio::meUnitario;
    g.ConsultaNFSe = false;
    // The six formats are set together so that files sent, received and stored all agree on JSON;
    // changing one alone would mix formats within the same operation.
    g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap =
        g.FormatoArqRecibo = g.FormatoArqNota = TFormatoArq::tfaJson;
    // Added with |= so that the forms of secret already being masked stay in force.
    g.FormasSegredo |= fsJson;
    g.Autenticacao().RequerCertificado = false;
}

// The match is case sensitive. Without the mark R is left untouched; with it the success and the
// number already in R are undone, so the call has to come after both have been set.
bool AmbienteDeTeste(const QString& AMensagem, TNFSeWebserviceResponse& R) {
    if (!AMensagem.contains(QLatin1String("AMBIENTE DE TESTE")))
        return false;
    R.Sucesso = false;
    R.NumeroNota.clear();
    R.DescSituacao = QStringLiteral("ATENÇÃO! AMBIENTE DE TESTE PARA VALIDAÇÃO DE INTEGRAÇÃO.");
    TNFSeEventoCollectionItem* e = R.Erros().New();
    e->Codigo = QStringLiteral("X999");
    e->Descricao = AMensagem;
    e->Correcao = QStringLiteral("ENTRAR EM CONTATO COM A PREFEITURA PARA PEDIR A MUDANÇA PARA AMBIENTE "
                                 "EM PRODUÇÃO DO CNPJ DO EMISSOR");
    return true;
}

} // namespace json_nota

using namespace json_nota;

namespace {

// Each operation at its own address: the bodies posted as they are, in UTF-8; the queries as GETs.
const TTabelaCliente& clienteJsonNota() {
    // Built once and kept for the whole run, which is why Tabela() can hand out its address. The
    // two GET rows carry no path of their own: consultar() supplies it for each call.
    static const TTabelaCliente t{
        .prefixoAcao = TValorCidade::vcNenhum,
        .operacoes = {
            {.metodo = TMetodo::tmGerar,
             .elemento = nullptr,
             .http = "POST",
             .tipo = "application/json; charset=utf-8"},
            {.metodo = TMetodo::tmConsultarNFSePorRps, .elemento = nullptr, .http = "GET"},
            {.metodo = TMetodo::tmConsultarNFSe, .elemento = nullptr, .http = "GET"},
            {.metodo = TMetodo::tmCancelarNFSe,
             .elemento = nullptr,
             .http = "POST",
             .tipo = "application/json; charset=utf-8"},
            {.metodo = TMetodo::tmSubstituirNFSe,
             .elemento = nullptr,
             .http = "POST",
             .tipo = "application/json; charset=utf-8"},
        }};
    return t;
}

} // namespace

// --- the reader --------------------------------------------------------------------------------------------

TNFSeR_JsonNota::TNFSeR_JsonNota(IRUVeNFSeXProvider& AOwner, TForma AForma)
    : TNFSeRClass(AOwner), FForma(AForma) {}

bool TNFSeR_JsonNota::LerIni() {
    return LerIniAbrasf(ini::abrasf::V1);
}

// Reads the text twice: as JSON to learn the kind of note, then as a tree for the rows. Empty or
// malformed text raises, while valid JSON without a usable note object returns false.
bool TNFSeR_JsonNota::LerXml() {
    if (Arquivo.trimmed().isEmpty())
        throw ERUVeNFSeException(QStringLiteral("Arquivo Json não carregado."));
    const QString texto = QString::fromUtf8(Arquivo).trimmed();
    const std::unique_ptr<Json> j = LerObjeto(texto, QStringLiteral("A nota"));
    // The kind by the object's key: a text naming "DadosNfse" leaves an RPS an RPS.
    const bool nfse = j->Find("DadosNfse") != nullptr;
    // This sets the reader's own kind; the note receives it later, on the scratch copy and again
    // after a successful reading.
    tpXML = nfse ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
    const TRUVeJSONValue* v = j->Find(nfse ? "DadosNfse" : "DadosNota");
    // Covers a missing key as well as one whose value is not an object, such as "DadosNota": 5.
    // The note has not been touched at this point.
    if (!v || !v->object())
        return false;
    // Read on a scratch note first: a value that cannot be read leaves the note as it was.
    LerEmRascunho([&] {
        // Starts from an empty list, so that the check at the end of this block concerns this
        // reading and not an earlier one.
        LimparErros();
        // The rows of what only the city writes weigh the note's kind.
        NFSe->tpXML = tpXML;
        const auto d = jsonProprio::documento(texto);
        leiaute::ler(*this, d->Root(), campos::json_nota::leiautes::nota, *NFSe, Ganchos());
        // Has to run between the rows and VerificarErros: it may note further problems, and these
        // would be missed if the check came first.
        Derivados(la::filho(d->Root(), nfse ? "DadosNfse" : "DadosNota"));
        VerificarErros();
    });
    // Reached only when the scratch reading ended without an exception.
    NFSe->tpXML = tpXML;
    return true;
}

void TNFSeR_JsonNota::Derivados(No ANota) {
    // An item that is a text or a number, not an object, is no item the rows could read.
    int i = 0;
    // Each item of the array is one "Servicos" element, counted from 1 for the message. For
    // [{...}, "x"] the note says that item 2 is not an object.
    for (const TRUVeXmlNode* s : talvex::dfe::filhosQualquerNs(ANota, QStringLiteral("Servicos"))) {
        ++i;
        // An object gives child elements, while a plain value leaves text directly under the
        // element. The break keeps one item from being noted more than once.
        for (const _xmlNode* f = s->xmlNode()->children; f; f = f->next)
            if (f->type == XML_TEXT_NODE) {
                anotar(QStringLiteral("Servicos"), QStringLiteral("o item %1 não é um objeto").arg(i));
                break;
            }
    }
}

// One table, built on the first call and shared by all readers of this class. Its lambdas must
// therefore not capture a reader; whatever belongs to one reader is reached through c.leitor.
const leiaute::Ganchos& TNFSeR_JsonNota::Ganchos() {
    static const leiaute::Ganchos ganchos = [] {
        leiaute::Ganchos g;
        using E = leiaute::Ganchos::Escrita;
        // Two plain writers reused by several conversions below, whose special work lies on the
        // reading side.
        const E texto = [](const Contexto&, const Ref& r) { return r.texto(); };
        const E iso = [](const Contexto&, const Ref& r) { return r.data().toString(Qt::ISODate); };
        g.codigos("natureza", &NaturezaOperacaoToStr, &StrToNaturezaOperacao, true)
            // Its dates, a day or an instant; without an offset, on the city's clock.
            .conversao("dataJson", iso, leiaute::conversoesComuns().conversaoDe("diaOuInstante")->ler)
            // The RPS date, and the emission's where the city says so.
            .conversao("dataRps", iso, [](const Contexto& c, No pai, const Campo& f, const Ref& r) {
                r.data() = leiaute::diaOuInstanteLido(c, pai, f);
                // The cast holds because LerXml passes *this as the reader of these rows; another
                // class of reader using this table would break it. The date is copied only after
                // the line above has filled it.
                if (static_cast<const TNFSeR_JsonNota*>(c.leitor)->FForma.dataRpsEmissao)
                    c.nota.DataEmissao = r.data();
            });
        // The situation code (its rows read only beside "Cancelamento") of an issued note; one that is no
        // number told, the note kept.
        g.conversao(
            "situacao",
            [](const Contexto&, const Ref& r) { return QString::number(*static_cast<int*>(r.p)); },
            [](const Contexto& c, No pai, const Campo& f, const Ref&) {
                // Nine digits at most keep the value within an int: 999999999 fits, so toInt()
                // below cannot overflow.
                static const QRegularExpression numero(QStringLiteral("^-?[0-9]{1,9}$"));
                const QString t = la::texto(pai, f);
                TNFSe& x = c.nota;
                if (!t.isEmpty() && !numero.match(t).hasMatch()) {
                    leiaute::desconhecido(c, f.tagTexto(),
                                          QStringLiteral("situação desconhecida '%1'").arg(t));
                    return;
                }
                // An empty text passes the check above and is stored as 0.
                x.Situacao = t.toInt();
            });
        // Withheld "S" ("SIM"), not withheld "N" ("NAO") or nothing said; another text unknown.
        g.conversao(
            "retido",
            [](const Contexto&, const Ref& r) {
                // Any situation other than stRetencao is written as "N".
                return QString::fromLatin1(
                    r.como<TnfseSituacaoTributaria>() == TnfseSituacaoTributaria::stRetencao ? "S" : "N");
            },
            [](const Contexto& c, No pai, const Campo& f, const Ref& r) {
                // Upper-cased first, so "s" and "Sim" are recognised as well.
                const QString t = la::texto(pai, f).toUpper();
                if (t == QLatin1String("S") || t == QLatin1String("SIM"))
                    r.como<TnfseSituacaoTributaria>() = TnfseSituacaoTributaria::stRetencao;
                else if (t.isEmpty() || t == QLatin1String("N") || t == QLatin1String("NAO"))
                    r.como<TnfseSituacaoTributaria>() = TnfseSituacaoTributaria::stNormal;
                else
                    leiaute::desconhecido(c, f.tagTexto(), QStringLiteral("código desconhecido '%1'").arg(t));
            });
        // The taker: a person "F" (or "1", or nothing said), a company "J" (or "2"), abroad "E"; its
        // document's digits padded to a CPF's or a CNPJ's by that kind.
        TipoDoTomador(g, "tipoPessoa", "F|1|", "J|2", "E");
        g.conversao("documentoTomador", texto, [](const Contexto& c, No pai, const Campo& f, const Ref& r) {
             const QString d = onlyDigits(la::texto(pai, f));
             // Uses the kind read so far, so the row of the taker's kind has to come before the
             // row of its document; otherwise the padding follows whatever kind the note held
             // before.
             const TTipoPessoa t = c.nota.Tomador.IdentificacaoTomador.Tipo;
             // Abroad the size is 0, meaning no fixed length. The truncation flag is then off,
             // since cutting to 0 would erase the document. For a person "12345678" becomes
             // "00012345678", and digits beyond the eleventh are cut.
             const int tamanho = t == TTipoPessoa::tpPF ? 11 : t == TTipoPessoa::tpPJforaPais ? 0 : 14;
             r.texto() = d.isEmpty() ? d : d.rightJustified(tamanho, QLatin1Char('0'), tamanho > 0);
         }).conversao("cnpj", texto, [](const Contexto&, No pai, const Campo& f, const Ref& r) {
            const QString d = onlyDigits(la::texto(pai, f));
            // An empty text stays empty instead of becoming fourteen zeros. "1.234.567/0001-89"
            // has 13 digits and becomes "01234567000189", which restores a leading zero lost when
            // the number was sent as an integer.
            r.texto() = d.isEmpty() ? d : d.rightJustified(14, QLatin1Char('0'), true);
        });
        // A unit value of four places, rounded as an amount.
        g.conversao("quatroCasas", E(), [](const Contexto& c, No pai, const Campo& f, const Ref& r) {
            const QString t = la::texto(pai, f);
            DecimalExato& v = r.decimal();
            try {
                // The detour through asCurrency() does the rounding: "10.12344" becomes 10.1234. A
                // missing value gives 0.
                v = t.isEmpty() ? 0.0 : TRUVeJSONValue::string(t).asCurrency().toDouble();
            } catch (const ERUVeException&) {
                // Noted instead of raised, so the remaining rows are still read and their problems
                // can be reported together; the value keeps what it had.
                leiaute::anotar(c, f.tagTexto(), QStringLiteral("'%1' não é um número").arg(t));
            }
        });
        return g;
    }();
    return ganchos;
}

// --- the client --------------------------------------------------------------------------------------------

const TTabelaCliente* TRUVeNFSeXWebserviceJsonNota::Tabela() const {
    return &clienteJsonNota();
}

QString TRUVeNFSeXWebserviceJsonNota::ConsultarNFSePorRps(const QString&, const QString& AMSG) {
    return consultar(TMetodo::tmConsultarNFSePorRps, AMSG);
}

QString TRUVeNFSeXWebserviceJsonNota::ConsultarNFSe(const QString&, const QString& AMSG) {
    return consultar(TMetodo::tmConsultarNFSe, AMSG);
}

// Both queries end here. The table row gives the method and the operation, and the message built
// by the provider becomes the path.
QString TRUVeNFSeXWebserviceJsonNota::consultar(TMetodo AMetodo, const QString& AMSG) {
    const TTabelaCliente* t = Tabela();
    const TOperacaoCliente* l = t ? t->Linha(AMetodo) : nullptr;
    // Without a row for the operation, for instance under a derived class with its own Tabela(),
    // the REST base class does the query.
    if (!l)
        return AMetodo == TMetodo::tmConsultarNFSe
                   ? TRUVeNFSeXWebserviceRest::ConsultarNFSe(QString(), AMSG)
                   : TRUVeNFSeXWebserviceRest::ConsultarNFSePorRps(QString(), AMSG);
    // The row's path is the query the provider made: only "?", "=" and percent-encoded values, no mark.
    static const QRegularExpression consulta(QStringLiteral("^\\?[A-Za-z]+=[A-Za-z0-9._~%-]*$"));
    // Exactly one name and value may pass: "?NumeroRps=15" does, "?a=1&b=2" does not because "&"
    // is outside the value's set. A provider that needs a second parameter must widen this
    // pattern.
    if (!consulta.match(AMSG).hasMatch())
        throw ERUVeDFeException(QStringLiteral("Consulta inválida: ") + AMSG);
    // A copy, because the row belongs to the shared constant table and the path changes with each
    // query.
    TOperacaoCliente linha = *l;
    // linha.caminho only points into this buffer, so caminho must stay alive until
    // ExecutarOperacao returns. Latin-1 loses nothing here, as the pattern admits ASCII only.
    const QByteArray caminho = AMSG.toLatin1();
    linha.caminho = caminho.constData();
    return ExecutarOperacao(linha, QString(), AMSG);
}

// The base class and the removal of the XML declaration come first, so the JSON test sees the bare
// answer.
QString TRUVeNFSeXWebserviceJsonNota::TratarXmlRetornado(const QString& aXML) {
    QString t = RemoverDeclaracaoXml(TRUVeNFSeXWebserviceRest::TratarXmlRetornado(aXML));
    // The city closes some objects with a quote too many ("}"}): repaired only when the answer as it came
    // does not parse, so a valid answer holding that text keeps it.
    const QString s = t.trimmed();
    // Text that does not begin like JSON, such as an HTML error page, is passed on unchanged and
    // is reported when LerResposta tries to parse it.
    if (!s.startsWith(QLatin1Char('{')) && !s.startsWith(QLatin1Char('[')))
        return t;
    try {
        // The result is discarded; the call serves only to learn whether it raises.
        ParseJSON(s);
        return t;
    } catch (const std::exception&) {
        // Turns {"DadosNfse":{"Numero":"15"}"} into {"DadosNfse":{"Numero":"15"}}. Every
        // occurrence is replaced, and the outcome is not parsed again here: text that is still
        // malformed fails later in LerResposta.
        return t.replace(QStringLiteral("\"}\"}"), QStringLiteral("\"}}"));
    }
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

// The base configuration comes first, so the values set here prevail over its defaults.
void TRUVeNFSeProviderJsonNota::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderProprio::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    ConfigurarJson(g);
    // Every request carries the issuer's authorisation key, as it is.
    g.UseAuthorizationHeader = true;
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    // Substitution has a row in the client's table but is not switched on here; a city that offers
    // it has to enable it in its own provider.
    s.EnviarUnitario = s.ConsultarRps = s.ConsultarNfse = s.CancelarNfse = true;
    DefinirTodosNameSpaces(QString());
    ConfigSchemas.Validar = false;
}

void TRUVeNFSeProviderJsonNota::LerErros(const Json& AResposta, TNFSeWebserviceResponse& R) {
    LerMensagens(AResposta, R, campos::json_nota::respostas::erros);
}

void TRUVeNFSeProviderJsonNota::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    // The RPS text goes out as it was generated, with no batch or envelope around it.
    R.ArquivoEnvio = P.Xml;
}

// Common path of every answer here. ALer runs with R.Sucesso already true and may lower it or
// raise; the object it gets belongs to the parsed answer and must not be kept after the call.
void TRUVeNFSeProviderJsonNota::LerResposta(TNFSeWebserviceResponse& R,
                                            const std::function<void(const Json&)>& ALer) {
    const QString t = R.ArquivoRetorno.trimmed();
    if (t.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
        return;
    }
    try {
        const std::unique_ptr<Json> j = LerObjeto(t, QStringLiteral("A resposta da prefeitura"));
        LerErros(*j, R);
        // Counts all errors in R, so one recorded before this call also makes the answer a failure
        // and keeps ALer from running.
        R.Sucesso = R.Erros().Count() == 0;
        if (!R.Sucesso)
            return;
        const Json* d = j->AsObject("DadosNfse");
        if (!d) {
            // Neither the note nor an error: not a success.
            AdicionarErro(R, QStringLiteral("X999"),
                          QStringLiteral("A prefeitura respondeu sem a NFS-e e sem mensagem de erro: %1")
                              .arg(t.left(300)));
            R.Sucesso = false;
            return;
        }
        ALer(*d);
    } catch (const std::exception& e) {
        // Sucesso may already be true when ALer raises, so it has to be withdrawn here before the
        // failure is recorded.
        R.Sucesso = false;
        AdicionarFalhaLeitura(R, e, false);
    }
}

void TRUVeNFSeProviderJsonNota::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerResposta(R, [&R](const Json& d) {
        // The number comes first on purpose: AmbienteDeTeste clears it again when the message
        // carries the test mark. In the opposite order a test note would keep its number.
        R.NumeroNota = d.AsString("Numero");
        AmbienteDeTeste(d.AsString("Mensagem"), R);
    });
}

void TRUVeNFSeProviderJsonNota::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    // When the number is missing, falta() records the error and nothing is written to
    // R.ArquivoEnvio.
    if (pedido::falta(R, {{R.NumeroRps, "X102", "Número do RPS/DPS não informado."}}))
        return;
    // The encoding leaves only characters that the client's pattern accepts: "A/1" becomes
    // "?NumeroRps=A%2F1".
    R.ArquivoEnvio =
        QStringLiteral("?NumeroRps=") + QString::fromLatin1(QUrl::toPercentEncoding(R.NumeroRps));
}

void TRUVeNFSeProviderJsonNota::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    LerConsulta(R);
}

void TRUVeNFSeProviderJsonNota::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    // Only the first number of the range is used, so each query brings a single note.
    const QString numero = R.InfConsultaNFSe().NumeroIniNFSe;
    if (pedido::falta(R, {{numero, "X108", "Número da NFSe não informado."}}))
        return;
    R.ArquivoEnvio = QStringLiteral("?NumeroNfse=") + QString::fromLatin1(QUrl::toPercentEncoding(numero));
}

void TRUVeNFSeProviderJsonNota::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    // The answer is read as a note only when the caller asked for trXml, a value that here also
    // stands for the JSON form.
    if (R.ArquivoRetorno.isEmpty() || R.InfConsultaNFSe().tpRetorno != TtpRetorno::trXml)
        return;
    LerConsulta(R);
}

// Copies the answer's data into R, then stores the note itself. Since it runs inside LerResposta,
// anything raised here ends as an error in R, although fields filled earlier remain.
void TRUVeNFSeProviderJsonNota::LerConsulta(TNFSeWebserviceResponse& R) {
    LerResposta(R, [this, &R](const Json& d) {
        // An issued note may come without its RPS; number and series are then empty, and the
        // search below goes by the number of the NFS-e.
        const Json* rps = d.AsObject("Rps");
        const QString numeroRps = rps ? rps->AsString("Numero") : QString();
        R.NumeroNota = d.AsString("NumeroNfse");
        R.SerieNota = rps ? rps->AsString("Serie") : QString();
        R.Data = leiaute::diaOuInstanteDe(d.AsString("DataEmissao"), QStringLiteral("DataEmissao"),
                                          FusoDaCidade());
        // The link may arrive escaped as in XML: "?a=1&amp;b=2" becomes "?a=1&b=2".
        R.Link = d.AsString("LinkNfse").replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        R.Protocolo = d.AsString("CodigoValidacao");
        R.Situacao = d.AsString("SituacaoNfse");
        R.NumeroLote = numeroRps;
        // Only "2" means cancelled; any other code, or none at all, is described as "Normal".
        if (R.Situacao == QLatin1String("2")) {
            R.DescSituacao = QStringLiteral("Cancelada");
            const Json* c = d.AsObject("Cancelamento");
            R.DataCanc = leiaute::diaOuInstanteDe(c ? c->AsString("Data") : QString(), QStringLiteral("Data"),
                                                  FusoDaCidade());
        } else
            R.DescSituacao = QStringLiteral("Normal");
        TNotasFiscais& notas = Owner().NotasFiscais();
        // The RPS number is preferred because a note already loaded may not have its NFS-e number
        // yet. Finding nothing is no error at this point: the null goes on to AtribuirXmlNFSe,
        // whose result is the one checked.
        TNotaFiscal* nota = numeroRps.isEmpty() ? notas.FindByNFSe(R.NumeroNota) : notas.FindByRps(numeroRps);
        nota = AtribuirXmlNFSe(nota, R.ArquivoRetorno);
        if (!nota)
            throw ERUVeNFSeException(QStringLiteral("A NFS-e retornada não pôde ser carregada."));
        GravarArquivoNFSe(*nota);
        // Called last, so a city's override finds R filled and the note already saved.
        LerAnexosConsulta(d, R);
    });
}

// Checks the required values before writing, so R ends up with either a complete body or an error
// explaining why there is none.
void TRUVeNFSeProviderJsonNota::CorpoPedido(TNFSeWebserviceResponse& R, const pedido::Pedido& APedido,
                                            const pedido::Fonte& AFonte) {
    // Shared by all requests and built once; the conversion therefore takes everything from its
    // arguments.
    static const pedido::Ganchos ganchos = [] {
        pedido::Ganchos g;
        // The registration's digits; an issuer without one is sent as 0.
        g.conversao("inscricao", [](const pedido::Fonte&, const QString& v) {
            // "12.345-6" is sent as 123456.
            const QString d = onlyDigits(v);
            return d.isEmpty() ? QStringLiteral("0") : d;
        });
        return g;
    }();
    if (!pedido::exigidos(APedido, AFonte, ganchos, R))
        return;
    try {
        // If the writing raises, the assignment never happens and R.ArquivoEnvio keeps its
        // previous value.
        R.ArquivoEnvio = pedido::escreverJson(APedido, AFonte, ganchos);
    } catch (const ERUVeNFSeException& e) {
        AdicionarErro(R, QStringLiteral("X999"), e.Message());
    }
}

// The type of the response selects the rows: this overload writes the cancellation, the next one
// the substitution. Both share the checks of CorpoPedido.
void TRUVeNFSeProviderJsonNota::CorpoCancelamento(TNFSeCancelaNFSeResponse& R) {
    CorpoPedido(R, campos::json_nota::pedidos::cancelamento, pedido::Fonte(R, *this));
}

void TRUVeNFSeProviderJsonNota::CorpoCancelamento(TNFSeSubstituiNFSeResponse& R) {
    CorpoPedido(R, campos::json_nota::pedidos::substituicao, pedido::Fonte(R, *this));
}

void TRUVeNFSeProviderJsonNota::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    CorpoCancelamento(R);
}

// Kept apart from TratarRetornoCancelaNFSe so that derived providers can call this reading
// directly. The date is interpreted on the city's clock, as in the query.
void TRUVeNFSeProviderJsonNota::TratarRetornoCancelamento(TNFSeCancelaNFSeResponse& R) {
    LerResposta(R, [this, &R](const Json& d) {
        R.NumeroNota = d.AsString("Numero");
        R.DataCanc = leiaute::diaOuInstanteDe(d.AsString("DataCancelamento"),
                                              QStringLiteral("DataCancelamento"), FusoDaCidade());
    });
}

void TRUVeNFSeProviderJsonNota::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    TratarRetornoCancelamento(R);
}

} // namespace providers

} // namespace talvex::nfse

// Citta and Coplan in their simulated cities: the event request of the national layout as the municipal
// systems send it; Citta's renamed ABRASF messages, its own "IssRetido" codes, and its own API (national
// documents gzip and Base64 inside JSON); Coplan's CDATA parts and database namespace, its writer, and its
// own API (national DPS in ABRASF-shaped messages, national queries as plain requests, the DANFSE's bytes).

#include "provedor_municipal_fixture.h"
#include "qstring_ostream.h"

#include "fiscal/dfe/compactacao.h"
#include "fiscal/dfe/distdfe.h"
#include "fiscal/nfse/nfse_requisicoes.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_citta.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_coplan.h"
#include "fiscal/nfse/providers/nacional/nfse_pedido_evento.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace talvex::nfse::providers;
using namespace RUVeNFSeXConversao;

namespace {

// The same constant is handed to the request builder, expected in the outgoing messages and joined
// with ":infDPS" and similar names for the signature checks, so the sent text and its verification
// cannot drift apart.
const QString kNsNacional = QStringLiteral("http://www.sped.fazenda.gov.br/nfse");
// A note key of 50 digits. The 13 digits from index 23 on, 0000000042240, are the part that
// NumeroDFSeDaChave turns into 42240. Several tests take left(49) or swap the character at index
// 30, so a new value must keep this length and that number.
const QString kChaveCidade = QStringLiteral("31999992112345678000195000000004224026031234567897");

// Builds the event that the tests below share, with just the event type chosen by the caller. The
// test of the variants adds chSubstituta, and others overwrite nPedRegEvento, tpEvento or chNFSe
// after the call.
TpedRegEvento pedido(TtpEvento tipo) {
    TpedRegEvento p;
    p.tpAmb = 2;
    p.verAplic = QStringLiteral("Talvex 1.0");
    // This time carries no explicit offset. The offset in the XML comes from fusoHorario: 08:30 is
    // expected as 08:30:00-03:00 in one test and as 08:30:00-02:00 in the other, so the clock time
    // must be written unshifted.
    p.dhEvento = QDateTime(QDate(2026, 3, 6), QTime(8, 30, 0));
    p.chNFSe = kChaveCidade;
    p.nPedRegEvento = 1;
    p.tpEvento = tipo;
    p.cMotivo = 1;
    // The accents, the ampersand and the angle brackets are deliberate test data: the expected XML
    // holds "&amp;" and "&lt;valor&gt;" with the accented letters intact. Plain text here would
    // leave the escaping untested.
    p.xMotivo = QString::fromUtf8("Erro na emissão & <valor> errado");
    return p;
}

// The pedRegEvento element of a request, declaring the namespace it inherits.
QString pedRegEvento(const QString& xml) {
    // The dot does not match a line break and the match is greedy, so this relies on the request
    // being written on one line and takes everything up to the last closing tag. The space after
    // the name skips an opening tag without attributes.
    QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<pedRegEvento .*</pedRegEvento>")).match(xml);
    QString r = m.captured(0);
    // Cut out of its parent, the element loses the default namespace it inherited and would no
    // longer match the schema. The 13 characters replaced are "<pedRegEvento" itself, so existing
    // attributes such as versao stay behind the new declaration.
    if (!r.contains(QStringLiteral("xmlns=")))
        r.replace(0, 13, QStringLiteral("<pedRegEvento xmlns=\"") + kNsNacional + QStringLiteral("\""));
    return r;
}

} // namespace

// Every variant of the request is a valid pedRegEvento of its layout, with its Id, author and motives where
// that variant puts them, and its texts escaped.
TEST(PedidoEventoMunicipal, EveryVariantIsItsLayoutsRequest) {
    // One row of the table: the options and author go into the builder, idPedido is compared
    // without its "PRE" prefix, and the two lists hold fragments that must or must not occur in
    // the XML. Rows that leave out the last two members forbid no fragment and are checked against
    // the schema.
    struct Caso {
        const char* nome;
        const char* versao;
        TtpEvento tipo;
        TOpcoesPedidoEvento opcoes;
        QString autor;
        QString idPedido;
        QStringList contem;
        QStringList naoContem = {};
        bool valido = true; // against the layout's schema
    };
    // Layout 1.00 names the request with its sequence and carries nPedRegEvento; 1.01 neither.
    TOpcoesPedidoEvento v100;
    // With both options set, request number 1 appears as "001" at the end of the Id and again in
    // nPedRegEvento. The rows for layout 1.01 pass default options instead, so their Id ends with
    // the six digits of the event type.
    v100.sequenciaNoIdPedido = v100.nPedRegEvento = true;
    // Copied from v100, because the row that uses it is validated against layout 1.00 and still
    // needs the sequence there; just the place of the motives changes.
    TOpcoesPedidoEvento infRej = v100;
    infRej.rejeicao = TMotivoRejeicao::mrInfRej;
    TOpcoesPedidoEvento semMotivos;
    // Two separate switches are needed to drop the motives: one covers rejections, the other the
    // analysis event. The row that uses this sends a rejection and is not checked against the
    // schema.
    semMotivos.rejeicao = TMotivoRejeicao::mrNenhum;
    semMotivos.motivoAnalise = false;
    TOpcoesPedidoEvento evt = v100;
    evt.prefixo = QStringLiteral("evt");
    const QString c = kChaveCidade;
    // An empty pair of braces in the options column means the builder's defaults. The defaults put
    // rejection motives straight after xDesc and write them for an analysis too, as the rows for
    // 202205 and 101103 expect.
    const std::vector<Caso> casos = {
        {"cancellation, CNPJ, layout 1.00",
         "1.00",
         TtpEvento::teCancelamento,
         v100,
         QStringLiteral("12.345.678/0001-95"),
         c + QStringLiteral("101101001"),
         {QStringLiteral("<CNPJAutor>12345678000195</CNPJAutor>"),
          QStringLiteral("<chNFSe>") + c + QStringLiteral("</chNFSe><nPedRegEvento>001</nPedRegEvento>"),
          QStringLiteral("<cMotivo>1</cMotivo><xMotivo>Erro na emissão &amp; &lt;valor&gt; errado</xMotivo>"),
          QStringLiteral("<dhEvento>2026-03-06T08:30:00-03:00</dhEvento>")}},
        {"cancellation, CPF, layout 1.01",
         "1.01",
         TtpEvento::teCancelamento,
         {},
         QStringLiteral("123.456.789-09"),
         c + QStringLiteral("101101"),
         {QStringLiteral("<CPFAutor>12345678909</CPFAutor>")},
         {QStringLiteral("nPedRegEvento")}},
        {"substitution",
         "1.01",
         TtpEvento::teCancelamentoSubstituicao,
         {},
         QStringLiteral("12345678000195"),
         c + QStringLiteral("105102"),
         {QStringLiteral("<cMotivo>01</cMotivo>"),
          QStringLiteral("<chSubstituta>") + c.left(49) + QStringLiteral("8</chSubstituta>")}},
        {"rejection inside infRej",
         "1.00",
         TtpEvento::teRejeicaoTomador,
         infRej,
         QStringLiteral("12345678000195"),
         c + QStringLiteral("203206001"),
         {QStringLiteral("<infRej><cMotivo>1</cMotivo>")}},
        {"rejection under the event",
         "1.01",
         TtpEvento::teRejeicaoPrestador,
         {},
         QStringLiteral("12345678000195"),
         c + QStringLiteral("202205"),
         {QStringLiteral("</xDesc><cMotivo>1</cMotivo>")},
         {QStringLiteral("infRej")}},
        {"analysis with its motives",
         "1.01",
         TtpEvento::teAnaliseParaCancelamento,
         {},
         QStringLiteral("12345678000195"),
         c + QStringLiteral("101103"),
         {QStringLiteral("</xDesc><cMotivo>1</cMotivo>")}},
        // What a system that sends no motives writes, whatever the layout's schema asks.
        {"rejection and analysis without motives",
         "1.01",
         TtpEvento::teRejeicaoPrestador,
         semMotivos,
         QStringLiteral("12345678000195"),
         c + QStringLiteral("202205"),
         {},
         {QStringLiteral("cMotivo")},
         false},
        {"prefixed",
         "1.00",
         TtpEvento::teCancelamento,
         evt,
         QStringLiteral("12345678000195"),
         c + QStringLiteral("101101001"),
         {QStringLiteral("<evt:pedRegEvento xmlns:evt=\""), QStringLiteral("<evt:infPedReg Id=\"PRE")},
         {QStringLiteral("<infPedReg")}},
    };
    for (const Caso& k : casos) {
        // Names the row in a failure message, since the expectations below are shared by the whole
        // table.
        SCOPED_TRACE(k.nome);
        TpedRegEvento p = pedido(k.tipo);
        // Changes the last digit of the key from 7 to 8, which gives a different key of the same
        // length. It is set for every row, but the substitution row is the one that expects it in
        // the XML.
        p.chSubstituta = c.left(49) + QLatin1Char('8');
        TDadosPedidoEvento d;
        d.nameSpace = kNsNacional;
        d.versao = QString::fromLatin1(k.versao);
        d.autor = k.autor;
        d.fusoHorario = QStringLiteral("-03:00");
        // The description depends on the event type and on the layout version, so d.versao has to
        // be filled before this call. A text taken from the other version might not satisfy the
        // schema checked below.
        d.xDesc = TRUVeNFSeProviderPadraoNacional::DescricaoEventoLeiaute(k.tipo, d.versao);
        const TPedidoEvento r = MontarPedidoEvento(p, k.opcoes, d);
        // The builder returns the Id without "PRE", while the XML attribute carries it. For a
        // cancellation in layout 1.00 that is the key, 101101 and 001.
        EXPECT_EQ(r.idPedido, k.idPedido);
        EXPECT_TRUE(r.xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><")));
        // The request must stay on one line; the helper pedRegEvento() also depends on this,
        // because its pattern does not cross line breaks.
        EXPECT_FALSE(r.xml.contains(QLatin1Char('\n')));
        EXPECT_TRUE(r.xml.contains(QStringLiteral("Id=\"PRE") + k.idPedido + QLatin1Char('"'))) << r.xml;
        for (const QString& t : k.contem)
            EXPECT_TRUE(r.xml.contains(t)) << t << "\n" << r.xml;
        for (const QString& t : k.naoContem)
            EXPECT_FALSE(r.xml.contains(t)) << t << "\n" << r.xml;
        // The folder and the file name both contain the version: "1.00" leads to
        // nfse/nacional/v1.00/pedRegEvento_v1.00.xsd. An empty result from validar means valid, so
        // a failure prints the validator's message beside the XML. The prefixed row passes the
        // same check, since a schema compares namespaces and not prefixes.
        if (k.valido) {
            const QString esquema = talvex::test::schemaPath(QStringLiteral("nfse/nacional/v") + d.versao +
                                                             QStringLiteral("/pedRegEvento_v") + d.versao +
                                                             QStringLiteral(".xsd"));
            EXPECT_EQ(talvex::test::SefazSimulador::validar(esquema, r.xml).toStdString(), "") << r.xml;
        }
    }
}

// The outer event: its Id with the sequence, the number of the note from the key (0 when that part is not
// a number), around a request that stays valid on its own.
TEST(PedidoEventoMunicipal, OuterEventAroundTheRequest) {
    // sequenciaNoIdPedido stays at its default here. That is why the inner request's Id ends at
    // 101101, although its number is set to 2 below, while the Id of the outer event ends with
    // 002.
    TOpcoesPedidoEvento o;
    o.envolverEvento = true;
    o.rejeicao = TMotivoRejeicao::mrNenhum;
    TDadosPedidoEvento d;
    d.nameSpace = kNsNacional;
    d.versao = QStringLiteral("1.01");
    d.autor = QStringLiteral("12345678000195");
    // Differs from the -03:00 of the other test, so an offset fixed in the builder would show up
    // in dhProc.
    d.fusoHorario = QStringLiteral("-02:00");
    d.nSeqEvento = 2;
    d.xDesc = TRUVeNFSeProviderPadraoNacional::DescricaoEventoLeiaute(TtpEvento::teCancelamento, d.versao);
    TpedRegEvento p = pedido(TtpEvento::teCancelamento);
    p.nPedRegEvento = 2;
    const TPedidoEvento r = MontarPedidoEvento(p, o, d);
    // The two identifiers follow different rules: the event's has the three-digit sequence
    // appended, the request's does not. Both are returned without the "EVT" and "PRE" prefixes.
    EXPECT_EQ(r.idEvento, kChaveCidade + QStringLiteral("101101002"));
    EXPECT_EQ(r.idPedido, kChaveCidade + QStringLiteral("101101"));
    // The wrapper is written as versao 1.00 although the request inside is 1.01, so the two
    // versions are independent. The inner pedRegEvento has no xmlns, because the evento element
    // already declares it. This long fragment also fixes the order of the fields, with nDFSe taken
    // from the key as 42240.
    EXPECT_TRUE(r.xml.contains(QStringLiteral("<evento xmlns=\"") + kNsNacional +
                               QStringLiteral("\" versao=\"1.00\"><infEvento Id=\"EVT") + r.idEvento +
                               QStringLiteral("\"><verAplic>Talvex 1.0</verAplic><ambGer>2</ambGer>"
                                              "<nSeqEvento>2</nSeqEvento><dhProc>2026-03-06T08:30:00-02:00"
                                              "</dhProc><nDFSe>42240</nDFSe><pedRegEvento versao=\"1.01\">")))
        << r.xml;
    // The schema describes the request and not the event around it, so the inner element is cut
    // out and given its namespace again before it is validated.
    EXPECT_EQ(talvex::test::SefazSimulador::validar(
                  talvex::test::schemaPath(QStringLiteral("nfse/nacional/v1.01/pedRegEvento_v1.01.xsd")),
                  pedRegEvento(r.xml)),
              QString())
        << r.xml;

    // Leading zeros fall away, so 0000000042240 becomes 42240. The next two calls cover a key too
    // short to contain that part and a key of full length with a letter inside it, at index 30.
    // Both must give 0 instead of a partial number.
    EXPECT_EQ(NumeroDFSeDaChave(kChaveCidade), 42240);
    EXPECT_EQ(NumeroDFSeDaChave(QStringLiteral("3199999212345678000195")), 0);
    EXPECT_EQ(NumeroDFSeDaChave(kChaveCidade.left(30) + QLatin1Char('A') + kChaveCidade.mid(31)), 0);
}

namespace {

// Sets up the simulated city for one of the two SOAP providers. The tests share the nfse object of
// the base fixture, and each helper must run before nfse is used, since it decides which provider
// the following calls go through.
class CittaCoplan : public CidadeDoProvedor {
protected:
    // The provider is named twice, as the template argument and as a string, and the two must
    // agree. The returned pointer is needed just by tests that call the provider directly; the
    // others ignore it and work through nfse.
    std::shared_ptr<TRUVeNFSeProviderCitta203> citta() {
        return montar<TRUVeNFSeProviderCitta203>(QStringLiteral("TRUVeNFSeProviderCitta203"),
                                                 QStringLiteral("nfse/ABRASF/2.03"));
    }
    std::shared_ptr<TRUVeNFSeProviderCoplan201> coplan() {
        return montar<TRUVeNFSeProviderCoplan201>(QStringLiteral("TRUVeNFSeProviderCoplan201"),
                                                  QStringLiteral("nfse/ABRASF/2.01"));
    }
};

// This is the namespace the messages declare before Renomear removes it. The test below also puts
// it back when it rebuilds the original message for the schema.
const QString kNsAbrasf2 = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");

} // namespace

// Citta's service takes the message in its own element names, without the family namespace (bound by the
// envelope's "nfse" instead), the batch's RPS in lower case; only the method's own names change.
TEST_F(CittaCoplan, CittaRenamesTheMessageForTheService) {
    // The declaration inside is the same in both texts and only the Rps tag changes case. The x
    // element is filler that shows the content passes through untouched.
    const QString rps = QStringLiteral("<Rps><InfDeclaracaoPrestacaoServico Id=\"r1\"><Servico><x/></Servico>"
                                       "</InfDeclaracaoPrestacaoServico></Rps>");
    const QString rpsLote = QStringLiteral("<rps><InfDeclaracaoPrestacaoServico Id=\"r1\"><Servico><x/>"
                                           "</Servico></InfDeclaracaoPrestacaoServico></rps>");
    // Starts with a space so that it can be appended directly to an element name.
    const QString ns = QStringLiteral(" xmlns=\"") + kNsAbrasf2 + QLatin1Char('"');
    struct Caso {
        TMetodo metodo;
        QString de, para;
    };
    // Both batch methods expect the lower-case rps, while GerarNfseEnvio keeps Rps. The range
    // query gains "Por" in its name. The last row puts another method's element inside a
    // cancellation to show that the renaming goes by the method passed in and not by whatever
    // names occur in the text.
    const std::vector<Caso> casos = {
        {TMetodo::tmRecepcionar,
         QStringLiteral("<EnviarLoteRpsEnvio") + ns + QStringLiteral("><LoteRps><ListaRps>") + rps +
             QStringLiteral("</ListaRps></LoteRps></EnviarLoteRpsEnvio>"),
         QStringLiteral("<nfse:RecepcionarLoteRpsEnvio><LoteRps><ListaRps>") + rpsLote +
             QStringLiteral("</ListaRps></LoteRps></nfse:RecepcionarLoteRpsEnvio>")},
        {TMetodo::tmRecepcionarSincrono,
         QStringLiteral("<EnviarLoteRpsSincronoEnvio") + ns + QStringLiteral(">") + rps +
             QStringLiteral("</EnviarLoteRpsSincronoEnvio>"),
         QStringLiteral("<nfse:RecepcionarLoteRpsSincronoEnvio>") + rpsLote +
             QStringLiteral("</nfse:RecepcionarLoteRpsSincronoEnvio>")},
        {TMetodo::tmGerar,
         QStringLiteral("<GerarNfseEnvio") + ns + QStringLiteral(">") + rps +
             QStringLiteral("</GerarNfseEnvio>"),
         QStringLiteral("<nfse:GerarNfseEnvio>") + rps + QStringLiteral("</nfse:GerarNfseEnvio>")},
        {TMetodo::tmConsultarNFSePorFaixa,
         QStringLiteral("<ConsultarNfseFaixaEnvio") + ns +
             QStringLiteral("><Faixa/></ConsultarNfseFaixaEnvio>"),
         QStringLiteral("<nfse:ConsultarNfsePorFaixaEnvio><Faixa/></nfse:ConsultarNfsePorFaixaEnvio>")},
        // Another method's names stay.
        {TMetodo::tmCancelarNFSe,
         QStringLiteral("<CancelarNfseEnvio") + ns + QStringLiteral("><GerarNfseEnvio/></CancelarNfseEnvio>"),
         QStringLiteral("<nfse:CancelarNfseEnvio><GerarNfseEnvio/></nfse:CancelarNfseEnvio>")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.de.toStdString());
        EXPECT_EQ(TRUVeNFSeProviderCitta203::Renomear(k.de, k.metodo), k.para);
    }

    // Through the city: the message renamed is the package's message renamed, bare in the body.
    citta();
    // Two notes, so that the count of 2 further down proves that the renaming reaches each RPS of
    // the batch and not just the first.
    novaNota(15);
    novaNota(16);
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    const auto q = aceita(QStringLiteral("Recepcionar"));
    EXPECT_EQ(q.soapAction, "http://nfse.abrasf.org.br/RecepcionarLoteRps");
    EXPECT_NE(q.body.find("xmlns:nfse=\"http://nfse.abrasf.org.br\""), std::string::npos) << q.body;
    // This service gets no header part, so even the element's name must be absent from the
    // envelope.
    EXPECT_EQ(q.body.find("nfseCabecMsg"), std::string::npos);
    const QString corpo = QString::fromStdString(q.body);
    // The message has to follow "Body>" at once, as real elements. A wrapper element, escaped text
    // or a CDATA section would make this match fail.
    const QRegularExpressionMatch m =
        QRegularExpression(
            QStringLiteral("Body>(<nfse:RecepcionarLoteRpsEnvio>.*</nfse:RecepcionarLoteRpsEnvio>)"))
            .match(corpo);
    ASSERT_TRUE(m.hasMatch()) << corpo;
    QString original = m.captured(1);
    EXPECT_EQ(original.count(QStringLiteral("<rps><InfDeclaracaoPrestacaoServico")), 2) << original;
    // Undoes the renaming step by step, so that the result can be checked against the standard
    // schema. The opening tag is replaced without its ">" and therefore stays open to the
    // namespace added next.
    original.replace(QStringLiteral("<nfse:RecepcionarLoteRpsEnvio"), QStringLiteral("<EnviarLoteRpsEnvio"))
        .replace(QStringLiteral("</nfse:RecepcionarLoteRpsEnvio>"), QStringLiteral("</EnviarLoteRpsEnvio>"))
        .replace(QStringLiteral("<rps>"), QStringLiteral("<Rps>"))
        .replace(QStringLiteral("</rps>"), QStringLiteral("</Rps>"));
    // The closing tag begins with "</" and is not matched here, so the declaration is added to the
    // opening tag alone. Without it the schema would know none of the elements.
    original.replace(QStringLiteral("<EnviarLoteRpsEnvio"), QStringLiteral("<EnviarLoteRpsEnvio") + ns);
    EXPECT_EQ(talvex::test::SefazSimulador::validar(
                  talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/2.03/nfse.xsd")), original)
                  .toStdString(),
              "")
        << original;
}

// Citta's answers write "IssRetido" with codes of their own; what this program writes reads back as written.
TEST_F(CittaCoplan, CittaReadsItsOwnIssRetidoCodes) {
    // ok says whether the code is recognised. An empty code counts as recognised and gives
    // stNenhum, whereas "3" and "S" give stRetencao with ok false, so a caller cannot spot an
    // unknown code from the returned value alone.
    struct Caso {
        const char* codigo;
        TnfseSituacaoTributaria situacao;
        bool ok;
    };
    for (const Caso& k : std::vector<Caso>{{"1", TnfseSituacaoTributaria::stRetencao, true},
                                           {"0", TnfseSituacaoTributaria::stNormal, true},
                                           {"2", TnfseSituacaoTributaria::stSubstituicao, true},
                                           {"", TnfseSituacaoTributaria::stNenhum, true},
                                           {"3", TnfseSituacaoTributaria::stRetencao, false},
                                           {"S", TnfseSituacaoTributaria::stRetencao, false}}) {
        SCOPED_TRACE(k.codigo);
        // Starts as the opposite of the expected value, so a conversion that forgets to set ok
        // fails the check.
        bool ok = !k.ok;
        EXPECT_EQ(TRUVeNFSeProviderCitta203::StrToSituacaoTributariaCidade(ok, QString::fromLatin1(k.codigo)),
                  k.situacao);
        EXPECT_EQ(ok, k.ok);
    }

    auto p = citta();
    // The city's NFS-e: "2" is a substitution (the family would read a normal ISS).
    ASSERT_TRUE(nfse->NotasFiscais().LoadFromString(compNfse("901", rps15())));
    // The code "2" has two meanings, depending on who wrote the document: substitution in the
    // city's NFS-e, normal ISS in an RPS with the family's codes. Loading has to tell the two
    // apart, which the loop below checks from the other side.
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Servico.Valores.IssRetido,
              TnfseSituacaoTributaria::stSubstituicao);
    // An RPS written here, with the family's codes.
    for (TnfseSituacaoTributaria s : {TnfseSituacaoTributaria::stNormal, TnfseSituacaoTributaria::stRetencao,
                                      TnfseSituacaoTributaria::stSubstituicao}) {
        // Emptied before the new note is made and again before the text is loaded, so that index 0
        // is the note read back from XML and not the one that was written. The xml string does not
        // depend on the list.
        nfse->NotasFiscais().Clear();
        TNotaFiscal* n = novaNota(15);
        n->NFSe().Servico.Valores.IssRetido = s;
        QString xml, alertas;
        ASSERT_TRUE(p->GerarXml(n->NFSe(), xml, alertas));
        EXPECT_TRUE(xml.contains(QStringLiteral("<Rps Id=\""))) << xml;
        nfse->NotasFiscais().Clear();
        ASSERT_TRUE(nfse->NotasFiscais().LoadFromString(xml));
        // The round trip is compared by meaning and not by digit. A reader that applied the city's
        // codes to this RPS would return stNormal as a substitution.
        EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Servico.Valores.IssRetido, s) << xml;
    }
}

// Coplan: the header and the message each in one CDATA section, under the vendor's namespace and the one
// naming its production or test database (the city table's value first).
TEST_F(CittaCoplan, CoplanPartsAndDatabaseNamespace) {
    // An empty daCidade leaves the city table alone, so the name comes from the environment; a
    // filled one must win over that default.
    struct Caso {
        TRUVeTipoAmbiente ambiente;
        QString daCidade;
        const char* declaracao;
    };
    for (const Caso& k :
         std::vector<Caso>{{TRUVeTipoAmbiente::taProducao, {}, "xmlns:trib1=\"Tributario_PRODUCAO_FULL\""},
                           {TRUVeTipoAmbiente::taHomologacao, {}, "xmlns:trib1=\"TributarioGx16New\""},
                           {TRUVeTipoAmbiente::taHomologacao, QStringLiteral("Tributario_CIDADE"),
                            "xmlns:trib1=\"Tributario_CIDADE\""}}) {
        SCOPED_TRACE(k.declaracao);
        // Set before coplan() mounts the provider, so that the provider is built for the
        // environment of this row.
        nfse->Configuracoes().WebServices().Ambiente = k.ambiente;
        auto p = coplan();
        // The city's value can be set only once the provider exists, since it lives in the
        // provider's own configuration, and it must be there before the query is sent. The row
        // with a value runs in homologation, which is the section changed here.
        if (!k.daCidade.isEmpty())
            p->GetConfigWebServices().Homologacao().NameSpace = k.daCidade;
        nfse->ConsultarLoteRps(QStringLiteral("PROT-7"));
        const auto q = aceita(QStringLiteral("ConsultarLote"));
        EXPECT_EQ(q.soapAction, "Tributarioaction/ANFSE_WEB_SERVICE.CONSULTARLOTERPS");
        EXPECT_NE(q.body.find(k.declaracao), std::string::npos) << q.body;
        EXPECT_NE(q.body.find("xmlns:trib=\"Tributario\""), std::string::npos) << q.body;
        // The letter case is part of the contract: the method is upper case, the request element
        // has a single capital, and the two parts use the trib1 prefix while their parents use
        // trib. XML names are case-sensitive, so tidying them would change the message.
        EXPECT_NE(q.body.find("<trib:nfse_web_service.CONSULTARLOTERPS><trib:Consultarloterpsrequest>"
                              "<trib1:nfseCabecMsg><![CDATA[<cabecalho"),
                  std::string::npos)
            << q.body;
        EXPECT_NE(q.body.find("<trib1:nfseDadosMsg><![CDATA[<ConsultarLoteRpsEnvio"), std::string::npos)
            << q.body;
        // Exactly two sections, one for the header and one for the message. More would mean a part
        // had been wrapped twice or split.
        EXPECT_EQ(QString::fromStdString(q.body).count(QStringLiteral("<![CDATA[")), 2);
    }
}

// Coplan's writer: the rate with two decimals, the item as typed, every amount written, the party
// responsible for the retention only for an ISS that is not normal; the note goes signed.
TEST_F(CittaCoplan, CoplanWriter) {
    auto p = coplan();
    for (TnfseSituacaoTributaria s :
         {TnfseSituacaoTributaria::stNormal, TnfseSituacaoTributaria::stRetencao}) {
        nfse->NotasFiscais().Clear();
        TNotaFiscal* n = novaNota(15);
        n->NFSe().Servico.Valores.IssRetido = s;
        n->NFSe().Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
        // Zero on purpose: a writer that leaves out empty amounts would drop ValorIss, and this
        // one must write 0.00.
        n->NFSe().Servico.Valores.ValorIss = 0;
        QString xml, alertas;
        ASSERT_TRUE(p->GerarXml(n->NFSe(), xml, alertas));
        for (const char* t :
             {"<Aliquota>5.00</Aliquota>", "<ItemListaServico>1401</ItemListaServico>",
              "<ValorIss>0.00</ValorIss>", "<ValorPis>0.00</ValorPis>", "<ValorCsll>0.00</ValorCsll>",
              "<DescontoIncondicionado>0.00</DescontoIncondicionado>"})
            EXPECT_TRUE(xml.contains(QLatin1String(t))) << t << "\n" << xml;
        // Compares two conditions, so it checks both directions: the tag must be there for
        // stRetencao and absent for stNormal, although ResponsavelRetencao is filled in both
        // passes.
        EXPECT_EQ(xml.contains(QStringLiteral("<ResponsavelRetencao>")),
                  s != TnfseSituacaoTributaria::stNormal)
            << xml;
    }
    // Sends the note left in the list by the last pass of the loop, the one with the ISS retained,
    // so the loop must not clear the list at its end.
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meUnitario, false);
    const auto q = aceita(QStringLiteral("GerarNFSe"));
    EXPECT_EQ(xmlsec(q.dados), QString()) << q.dados;
}

namespace {

// Makes an answer in the city's own packing, first gzip over the UTF-8 bytes and then Base64.
// inflar() undoes the two steps in reverse order.
std::string gzipB64(const QString& xml) {
    return DFeCompactarGzip(xml.toUtf8()).toBase64().toStdString();
}

// Takes the JSON value directly. A value that is not a string becomes empty text, so an unexpected
// list entry leads to failed expectations on the content and not to a crash in the conversion.
QString inflar(const QJsonValue& v) {
    return QString::fromUtf8(DFeDescompactar(QByteArray::fromBase64(v.toString().toLatin1()), 1 << 22));
}

// Uses EXPECT and not ASSERT because the function returns a value, and ASSERT needs a void
// function. A file that cannot be opened is therefore reported by name, and the test goes on with
// an empty text.
QString arquivoNacional(const char* nome) {
    QFile f(talvex::test::fixturePath(QStringLiteral("nfse/nacional/") + QLatin1String(nome)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll());
}

// Prepares Citta's JSON service for each test. A test first registers an answer with json(), then
// sends with emitir() or nfse, and at last looks at the request the simulator received and at the
// response object.
class CittaApi : public CidadeDoProvedor {
protected:
    void SetUp() override {
        // The base goes first, because it prepares the nfse object that the next lines configure.
        CidadeDoProvedor::SetUp();
        nfse->Configuracoes().Geral().RetirarAcentos = false;
        montar<TRUVeNFSeProviderCittaAPIPropria>(QStringLiteral("TRUVeNFSeProviderCittaAPIPropria"),
                                                 QStringLiteral("nfse/nacional/v1.01"));
    }
    // The city's next JSON answer on that path.
    void json(const QString& caminho, const std::string& corpo, int status = 200,
              const std::string& tipo = "application/json") {
        NFSeResposta r;
        r.status = status;
        r.contentType = tipo;
        r.body = corpo;
        // Earlier answers for this path are dropped before the new one is registered, so a case in
        // a loop cannot receive the answer of the case before it.
        sim->esquecerRespostas(kBase + caminho);
        sim->responder(kBase + caminho, r);
    }
    // Loads the national DPS the given number of times and sends the batch in automatic mode. The
    // result is a reference to a response object held elsewhere, so its content has to be checked
    // before the next emission.
    TNFSeEmiteResponse& emitir(int notas = 1) {
        carregarTexto(arquivoNacional("dps_v1.01.xml"), notas);
        return emitirLote(TmodoEnvio::meAutomatico);
    }
};

// Wraps the given members into the single entry of a "Lote" list. The fixed text ends with a comma
// after the id, so membros must hold at least one complete member and must not begin with a comma
// itself.
std::string loteCitta(const std::string& membros) {
    return R"({"DataHoraProcessamento":"2026-03-06T08:30:00-03:00","Lote":[{"id":"DPS330455721234567800019500001000000000000023",)" +
           membros + "}]}";
}

} // namespace

// Citta's own API: each national NFS-e signed, gzip and Base64 in the JSON list, POSTed to the address
// itself; its answers read with nothing kept of a note the city did not give in full.
TEST_F(CittaApi, EmissionAsCompressedNationalDocuments) {
    const QString nfseCidade = arquivoNacional("nfse_v1.01.xml");
    json(QString(), loteCitta(R"("ChaveAcesso":"K23","xmlGZipB64":")" + gzipB64(nfseCidade) + "\""));
    TNFSeEmiteResponse& r = emitir();
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    const auto q = ultima();
    EXPECT_EQ(q.method, "POST");
    EXPECT_EQ(q.path, kBase.toStdString());
    EXPECT_NE(q.contentType.find("application/json"), std::string::npos);
    const QJsonObject j = QJsonDocument::fromJson(QByteArray::fromStdString(q.body)).object();
    // The national document is not readable in the body: it travels as a packed string inside this
    // array, one entry for each note. It has to be unpacked before its content can be checked.
    const QJsonArray lote = j.value(QStringLiteral("LoteXmlGZipB64")).toArray();
    ASSERT_EQ(lote.size(), 1) << q.body;
    const QString enviado = inflar(lote[0]);
    EXPECT_TRUE(enviado.contains(QStringLiteral("<NFSe xmlns=\"") + kNsNacional)) << enviado;
    // The NFS-e carries no tpAmb of its own (its DPS keeps the DPS's).
    EXPECT_FALSE(enviado.left(enviado.indexOf(QStringLiteral("<DPS"))).contains(QStringLiteral("<tpAmb>")))
        << enviado;
    // The document carries two signatures, one over infNFSe and one over the infDPS inside it.
    // Both elements are named so that xmlsec can resolve the references to their Ids; an empty
    // result means the check passed.
    EXPECT_EQ(xmlsec(enviado, kNsNacional,
                     {kNsNacional + QStringLiteral(":infNFSe"), kNsNacional + QStringLiteral(":infDPS")}),
              QString())
        << enviado;
    ASSERT_EQ(r.Resumos().Count(), 1);
    // The access key from the answer, "K23", ends up in the summary's Link, while the number 23 is
    // read from the unpacked NFS-e.
    EXPECT_EQ(r.Resumos()[0]->Link, QStringLiteral("K23"));
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("<nNFSe>23</nNFSe>")));
    EXPECT_EQ(r.NumeroNota, QStringLiteral("23"));

    struct Caso {
        const char* nome;
        std::string corpo;
        int status;
        QStringList erros;
    };
    QString outroDps = nfseCidade;
    // A complete and readable NFS-e whose DPS number is 99 and not the 23 that was sent, so it
    // does not belong to the loaded note.
    outroDps.replace(QStringLiteral("<nDPS>23</nDPS>"), QStringLiteral("<nDPS>99</nDPS>"));
    // The codes separate the stages at which an answer fails: E9999 when the body is no JSON, X999
    // when the JSON is fine but the packed document cannot be opened. City errors are read from
    // "Erros" inside the entry and from lower-case "erros" at the top. The cut at 60 characters
    // ends right after "Lote":, where a value is missing. The NFS-e of another DPS gives no error,
    // and the note simply stays without one.
    const std::vector<Caso> casos = {
        {"the city's errors",
         loteCitta(R"("Erros":[{"Codigo":"E160","Descricao":"DPS já informada","Complemento":"use outra"}])"),
         200,
         {"E160"}},
        {"a proxy's HTML page", "<html><body>502 Bad Gateway</body></html>", 502, {"E9999"}},
        {"a cut answer", loteCitta(R"("xmlGZipB64":"H4sI)").substr(0, 60), 200, {"E9999"}},
        {"the answer's own errors",
         R"({"erros":[{"codigo":"E1","descricao":"Token inválido"}]})",
         401,
         {"E1"}},
        {"broken Base64", loteCitta(R"("xmlGZipB64":"%%%%")"), 200, {"X999"}},
        {"Base64 that is not gzip", loteCitta(R"("xmlGZipB64":"aGVsbG8gd29ybGQ=")"), 200, {"X999"}},
        {"the NFS-e of another DPS", loteCitta(R"("xmlGZipB64":")" + gzipB64(outroDps) + "\""), 200, {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        json(QString(), k.corpo, k.status);
        TNFSeEmiteResponse& e = emitir();
        EXPECT_EQ(codigos(e.Erros()), k.erros) << textos(e.Erros());
        // Holds for the row without errors as well: an answer that matches no note must leave no
        // NFS-e behind.
        EXPECT_FALSE(nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("<nNFSe>"))) << k.nome;
    }

    // More than the city takes: refused, nothing sent.
    const size_t antes = sim->requisicoes().size();
    EXPECT_EQ(codigos(emitir(TRUVeNFSeProviderCittaAPIPropria::kMaximoDps + 1).Erros()),
              QStringList{QStringLiteral("X003")});
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// Citta's events: the request inside the outer event, signed, gzip and Base64 in the JSON list, POSTed to
// "/eventos"; no motives for an analysis; a key of another form refused before anything is sent. The query
// by DPS key is a GET of "/" and the key.
TEST_F(CittaApi, EventsAndTheQueryByKey) {
    TInfEvento e;
    // An analysis event comes first because it is the one sent without motives; the loop below
    // switches the same object to a cancellation.
    e.pedRegEvento = pedido(TtpEvento::teAnaliseParaCancelamento);
    nfse->EnviarEvento(e);
    // The reference stays in use for the later calls too: each EnviarEvento replaces the content
    // of this response, which is why the lists below hold just the codes of their own case.
    TNFSeEnviarEventoResponse& r = nfse->WebService().EnviarEvento();
    auto q = ultima();
    EXPECT_EQ(q.method, "POST");
    EXPECT_EQ(q.path, (kBase + QStringLiteral("/eventos")).toStdString());
    const QJsonArray lote = QJsonDocument::fromJson(QByteArray::fromStdString(q.body))
                                .object()
                                .value(QStringLiteral("LoteXmlGZipB64"))
                                .toArray();
    ASSERT_EQ(lote.size(), 1) << q.body;
    const QString evento = inflar(lote[0]);
    // The outer Id is the key, 101103 for the analysis and the sequence 001.
    EXPECT_TRUE(
        evento.contains(QStringLiteral("<infEvento Id=\"EVT") + kChaveCidade + QStringLiteral("101103001\"")))
        << evento;
    EXPECT_FALSE(evento.contains(QStringLiteral("cMotivo"))) << evento;
    EXPECT_EQ(
        xmlsec(evento, kNsNacional,
               {kNsNacional + QStringLiteral(":infEvento"), kNsNacional + QStringLiteral(":infPedReg")}),
        QString())
        << evento;
    // No answer has been registered for "/eventos" yet, so what comes back is not the city's JSON
    // and is reported as E9999. The request itself was sent and could be checked above.
    EXPECT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("E9999")}) << textos(r.Erros());

    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        bool sucesso;
    };
    // An entry with an empty "Erros" list is a success, so the presence of the member alone must
    // not count as a refusal. A body that is not JSON must leave Sucesso false and not keep the
    // value of the accepted case.
    for (const Caso& k :
         std::vector<Caso>{{"accepted",
                            R"({"DataHoraProcessamento":"2026-03-06T08:31:00-03:00","Lote":[{"Erros":[]}]})",
                            {},
                            true},
                           {"refused",
                            R"({"Lote":[{"Erros":[{"Codigo":"E840","Descricao":"Evento já registrado"}]}]})",
                            {"E840"},
                            false},
                           {"not JSON", "Service Unavailable", {"E9999"}, false}}) {
        SCOPED_TRACE(k.nome);
        json(QStringLiteral("/eventos"), k.corpo);
        e.pedRegEvento.tpEvento = TtpEvento::teCancelamento;
        nfse->EnviarEvento(e);
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.sucesso);
    }
    // The counterpart of the analysis sent first: a cancellation keeps its motive in the same
    // packing, so the motives are left out by event type and not for the whole provider.
    EXPECT_TRUE(inflar(QJsonDocument::fromJson(QByteArray::fromStdString(ultima().body))
                           .object()
                           .value(QStringLiteral("LoteXmlGZipB64"))
                           .toArray()[0])
                    .contains(QStringLiteral("<cMotivo>1</cMotivo>")));

    const size_t antes = sim->requisicoes().size();
    // Too short for a key and containing a slash and dots, which could change a path built from
    // it. The form has to be checked before any address or document is made from the key.
    e.pedRegEvento.chNFSe = QStringLiteral("31999992112345678000195/../x");
    nfse->EnviarEvento(e);
    EXPECT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
    EXPECT_EQ(sim->requisicoes().size(), antes);

    const QString dps = QStringLiteral("DPS330455721234567800019500001000000000000023");
    json(QStringLiteral("/") + dps, R"({"url":"https://cidade.example/nfse/23","status":"Autorizada"})");
    // The DPS key goes in the place of the RPS number, and the series and type stay empty because
    // the key already identifies the document.
    nfse->ConsultarNFSePorRps(dps, QString(), QString());
    q = ultima();
    EXPECT_EQ(q.method, "GET");
    EXPECT_EQ(q.path, (kBase + QStringLiteral("/") + dps).toStdString());
    EXPECT_TRUE(q.body.empty());
    TNFSeConsultaNFSeporRpsResponse& c = nfse->WebService().ConsultaNFSeporRps();
    EXPECT_EQ(codigos(c.Erros()), QStringList()) << textos(c.Erros());
    EXPECT_EQ(c.Link, QStringLiteral("https://cidade.example/nfse/23"));
    EXPECT_EQ(c.Situacao, QStringLiteral("Autorizada"));
    // A plain number is a valid RPS number elsewhere but not a DPS key, so this provider answers
    // with X126. The response is the same object as above, and its list must no longer reflect the
    // successful query.
    nfse->ConsultarNFSePorRps(QStringLiteral("23"), QString(), QString());
    EXPECT_EQ(codigos(c.Erros()), QStringList{QStringLiteral("X126")});
}

namespace {

// Prepares Coplan's own API and the building blocks of its answers. nacional() wraps the content
// in a message of the national namespace, and resposta() puts that message as CDATA into the SOAP
// envelope, so a test combines them from the inside out.
class CoplanApi : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        c.Geral().RetirarAcentos = false;
        // The DPS identifier begins with the issuer's city code, so the value set here is the
        // 9999999 expected in the query by RPS further down.
        c.Geral().Emitente.DadosEmitente.CodigoMunicipio = QStringLiteral("9999999");
        prov = montar<TRUVeNFSeProviderCoplanAPIPropria>(QStringLiteral("TRUVeNFSeProviderCoplanAPIPropria"),
                                                         QStringLiteral("nfse/nacional/v1.00"));
    }
    // The vendor's answer: the ABRASF-shaped answer as CDATA in "outputXML" of that answer element.
    static std::string resposta(const char* elemento, const QString& abrasf) {
        const QString e = QLatin1String(elemento);
        return envelopeResposta(
            QStringLiteral("ns2:nfse_web.Response"), QStringLiteral("xmlns:ns2=\"Tributario\""),
            QStringLiteral("<ns2:") + e + QStringLiteral("><ns2:outputXML><![CDATA[") + abrasf +
                QStringLiteral("]]></ns2:outputXML></ns2:") + e + QLatin1Char('>'));
    }
    static QString nacional(const char* elemento, const QString& conteudo) {
        return QLatin1Char('<') + QLatin1String(elemento) + QStringLiteral(" xmlns=\"") + kNsNacional +
               QStringLiteral("\">") + conteudo + QStringLiteral("</") + QLatin1String(elemento) +
               QLatin1Char('>');
    }
    static QString nfseDaCidade() {
        QString x = arquivoNacional("nfse_v1.01.xml");
        // An XML declaration is allowed only at the very start of a document. Left in place, it
        // would make the CompNfse around this text ill-formed.
        x.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>\\s*")));
        return x;
    }
    std::shared_ptr<TRUVeNFSeProviderCoplanAPIPropria> prov;
};

} // namespace

// The DPS identifier: city, "1" for a CPF else "2", document, series and number each at its width.
TEST(CoplanApiIdentificacao, DpsIdentifier) {
    // Punctuation is removed from the document before it is placed. The next call shows the
    // padding: the 11 digits of a CPF become 14 with three zeros in front, and the series "A"
    // becomes "0000A", so letters are padded like digits.
    EXPECT_EQ(TRUVeNFSeProviderCoplanAPIPropria::IdentificacaoDPS(QStringLiteral("5103403"),
                                                                  QStringLiteral("12.345.678/0001-95"),
                                                                  QStringLiteral("1"), QStringLiteral("23")),
              QStringLiteral("DPS"
                             "5103403"
                             "2"
                             "12345678000195"
                             "00001"
                             "000000000000023"));
    EXPECT_EQ(TRUVeNFSeProviderCoplanAPIPropria::IdentificacaoDPS(QStringLiteral("5103403"),
                                                                  QStringLiteral("123.456.789-09"),
                                                                  QStringLiteral("A"), QStringLiteral("7")),
              QStringLiteral("DPS"
                             "5103403"
                             "1"
                             "00012345678909"
                             "0000A"
                             "000000000000007"));
    // City, series and number are one character too long here, and the total must still be 45.
    // Oversized parts are cut to their width, because otherwise everything after them would shift;
    // the check covers the length and not which characters remain.
    EXPECT_EQ(TRUVeNFSeProviderCoplanAPIPropria::IdentificacaoDPS(
                  QStringLiteral("51034031"), QStringLiteral("12345678000195"), QStringLiteral("123456"),
                  QStringLiteral("1234567890123456"))
                  .size(),
              3 + 7 + 1 + 14 + 5 + 15);
}

// Coplan's own API: the signed national DPS in the vendor's GerarNfseEnvio, as CDATA; the issued national
// NFS-e read from CompNfse into its note, a CompNfse without its DPS a named error with nothing kept.
TEST_F(CoplanApi, EmissionOfTheNationalDps) {
    const QString comp =
        nacional("GerarNfseResposta", QStringLiteral("<ListaNfse><CompNfse>") + nfseDaCidade() +
                                          QStringLiteral("</CompNfse></ListaNfse>"));
    // Registered before Emitir, since the simulator has to hold the answer when the request
    // arrives.
    responderCom(QStringLiteral("GerarNFSe"), resposta("Gerarnfseresponse", comp));
    ASSERT_TRUE(nfse->NotasFiscais().LoadFromString(arquivoNacional("dps_v1.00.xml")));
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    const auto q = aceita(QStringLiteral("GerarNFSe"));
    EXPECT_EQ(q.soapAction, "Tributarioaction/ANFSE_WEB.GERARNFSE");
    EXPECT_NE(q.body.find("xmlns:trib1=\"Tributario_HOMOLOGACAO_FULL\""), std::string::npos) << q.body;
    // DPS has no xmlns of its own because it inherits the national one from GerarNfseEnvio. The
    // signature check that follows runs on the whole message, with that declaration in place.
    EXPECT_TRUE(q.dados.startsWith(QStringLiteral("<GerarNfseEnvio xmlns=\"") + kNsNacional +
                                   QStringLiteral("\"><DPS><infDPS")))
        << q.dados;
    EXPECT_EQ(xmlsec(q.dados, kNsNacional, {kNsNacional + QStringLiteral(":infDPS")}), QString()) << q.dados;
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    EXPECT_EQ(r.NumeroNota, QStringLiteral("23"));
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("<nNFSe>23</nNFSe>")));

    struct Caso {
        const char* nome;
        QString abrasf;
        QStringList erros;
        int alertas = 0;
    };
    QString semDps = nfseDaCidade();
    // The space or ">" in the pattern makes sure that the element name is exactly DPS. What
    // remains is still well-formed, so the case tests the missing DPS and not a broken document.
    semDps.remove(QRegularExpression(QStringLiteral("<DPS[ >].*</DPS>")));
    // In the second row E10 is an error and X202 follows it, because the answer brings no note.
    // The message L000 is not an error and is counted among the alerts, hence the 1.
    const std::vector<Caso> casos = {
        {"an NFS-e without its DPS",
         nacional("GerarNfseResposta", QStringLiteral("<ListaNfse><CompNfse>") + semDps +
                                           QStringLiteral("</CompNfse></ListaNfse>")),
         {"X203"}},
        {"the city's messages",
         nacional("GerarNfseResposta",
                  QStringLiteral("<ListaMensagemRetorno>") +
                      mensagem(QStringLiteral("E10"), QStringLiteral("DPS já informada")) +
                      mensagem(QStringLiteral("L000"), QStringLiteral("Processado")) +
                      QStringLiteral("</ListaMensagemRetorno>")),
         {"E10", "X202"},
         1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The note from the previous pass may already hold an NFS-e, so a fresh DPS is loaded;
        // otherwise the check for an empty XmlNfse would say nothing about this answer.
        nfse->NotasFiscais().Clear();
        ASSERT_TRUE(nfse->NotasFiscais().LoadFromString(arquivoNacional("dps_v1.00.xml")));
        responderCom(QStringLiteral("GerarNFSe"), resposta("Gerarnfseresponse", k.abrasf));
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Alertas().Count(), k.alertas);
        EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().isEmpty());
    }
    // A CompNfse without its NFS-e after a good one is named, not passed over; the good one is kept.
    nfse->NotasFiscais().Clear();
    ASSERT_TRUE(nfse->NotasFiscais().LoadFromString(arquivoNacional("dps_v1.00.xml")));
    responderCom(
        QStringLiteral("GerarNFSe"),
        resposta("Gerarnfseresponse",
                 nacional("GerarNfseResposta", QStringLiteral("<ListaNfse><CompNfse>") + nfseDaCidade() +
                                                   QStringLiteral("</CompNfse><CompNfse><Outro/>"
                                                                  "</CompNfse></ListaNfse>"))));
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
    // One X203 for the second CompNfse, even though the first was read well. An error in the list
    // therefore does not mean that no note was stored, and a caller has to look at both.
    EXPECT_EQ(codigos(r.Erros()), QStringList{"X203"}) << textos(r.Erros());
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("<nNFSe>23</nNFSe>")));
}

// The national operations are plain requests of the national paths on the vendor's address, as JSON; a
// SOAP operation after them goes to the address itself again. The DANFSE is kept byte for byte; an event
// is refused before anything is built.
TEST_F(CoplanApi, NationalOperationsBesideTheSoapOnes) {
    NFSeResposta nfseJson;
    nfseJson.contentType = "application/json";
    // An error body is enough here: its code E404 proves that the answer was read as JSON, and the
    // path and method are checked on the request.
    nfseJson.body = R"({"erros":[{"codigo":"E404","descricao":"NFS-e não encontrada"}]})";
    sim->responder(kBase + QStringLiteral("/nfse/") + kChaveCidade, nfseJson);
    nfse->ConsultarNFSePorChave(kChaveCidade);
    auto q = ultima();
    EXPECT_EQ(q.method, "GET");
    EXPECT_EQ(q.path, (kBase + QStringLiteral("/nfse/") + kChaveCidade).toStdString());
    EXPECT_TRUE(q.body.empty());
    // value(0) gives an empty string for an empty list, so a missing error shows as a failed
    // comparison and not as an access out of range.
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()).value(0), QStringLiteral("E404"))
        << textos(nfse->WebService().ConsultaNFSe().Erros());

    // The order matters: this call comes right after a query that added "/nfse/" and the key to
    // the address. If that path were kept, the SOAP message would go to the wrong place.
    nfse->ConsultarLoteRps(QStringLiteral("PROT-7"));
    q = aceita(QStringLiteral("ConsultarLote"));
    EXPECT_EQ(q.method, "POST");
    EXPECT_EQ(q.path, kBase.toStdString());
    EXPECT_TRUE(q.dados.startsWith(QStringLiteral("<ConsultarLoteDpsEnvio xmlns=\"") + kNsNacional))
        << q.dados;

    // Number and series alone do not identify a DPS, so the provider completes them with the
    // issuer's city and document: series 1 becomes 00001 and number 23 becomes 000000000000023.
    nfse->ConsultarNFSePorRps(QStringLiteral("23"), QStringLiteral("1"), QString());
    q = aceita(QStringLiteral("ConsultarNFSePorRps"));
    EXPECT_TRUE(q.dados.contains(QStringLiteral("<IdentificacaoDPS>DPS"
                                                "9999999"
                                                "2"
                                                "12345678000195"
                                                "00001"
                                                "000000000000023"
                                                "</IdentificacaoDPS>")))
        << q.dados;

    // Bytes that are no valid UTF-8 and a line end of its own: the file holds them as they came.
    const QByteArray pdf("%PDF-1.4\r\n%\xE2\xE3\xCF\xD3\r\n1 0 obj<<>>endobj\n\x80\x81\xFF trailer\n%%EOF\n",
                         57);
    NFSeResposta danfse;
    danfse.contentType = "application/pdf";
    danfse.body = pdf.toStdString();
    sim->responder(kBase + QStringLiteral("/danfse/") + kChaveCidade, danfse);
    nfse->ObterDANFSE(kChaveCidade);
    q = ultima();
    EXPECT_EQ(q.method, "GET");
    EXPECT_EQ(codigos(nfse->WebService().ObterDANFSE().Erros()), QStringList())
        << textos(nfse->WebService().ObterDANFSE().Erros());
    // The file is looked up by its name, the key followed by "-nfse.pdf". Reading the answer as
    // text on the way would alter the invalid bytes or the line ends, and the comparison would
    // fail.
    EXPECT_EQ(arquivos().value(kChaveCidade + QStringLiteral("-nfse.pdf")), pdf);

    const size_t antes = sim->requisicoes().size();
    TInfEvento e;
    e.pedRegEvento = pedido(TtpEvento::teCancelamento);
    nfse->EnviarEvento(e);
    EXPECT_EQ(nfse->WebService().EnviarEvento().Erros().Count(), 1);
    EXPECT_EQ(sim->requisicoes().size(), antes);
    // The name is the one a request for this event would have, the key followed by 101101. Its
    // absence shows that the refusal comes before the request is built and saved, not just before
    // it is sent.
    EXPECT_FALSE(arquivos().contains(kChaveCidade + QStringLiteral("101101-pedRegEvento.xml")));
}

// Cancellation and substitution go in the family's messages, signed, in the national namespace: the
// cancellation done only when the city gives its time; the substitution with the note's DPS beside the
// request.
TEST_F(CoplanApi, CancellationAndSubstitution) {
    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("23");
    canc.CodCancelamento = QStringLiteral("1");
    canc.CodMunicipio = 9999999;
    // The pass without DataHora comes second on purpose: the response object still holds
    // "Cancelado" from the first pass, so a state that was not reset would be noticed.
    for (bool comDataHora : {true, false}) {
        SCOPED_TRACE(comDataHora ? "with DataHora" : "without DataHora");
        responderCom(
            QStringLiteral("Cancelar"),
            resposta(
                "Cancelarnfseresponse",
                nacional("CancelarNfseResposta",
                         QStringLiteral("<RetCancelamento><NfseCancelamento><Confirmacao><Pedido>"
                                        "<InfPedidoCancelamento Id=\"C23\"><IdentificacaoNfse><Numero>23"
                                        "</Numero></IdentificacaoNfse><CodigoCancelamento>1"
                                        "</CodigoCancelamento></InfPedidoCancelamento></Pedido>") +
                             (comDataHora ? QStringLiteral("<DataHora>2026-03-06T09:00:00-03:00</DataHora>")
                                          : QString()) +
                             QStringLiteral("</Confirmacao></NfseCancelamento></RetCancelamento>"))));
        nfse->CancelarNFSe(canc);
        const auto q = aceita(QStringLiteral("Cancelar"));
        EXPECT_EQ(q.soapAction, "Tributarioaction/ANFSE_WEB.CANCELARNFSE");
        EXPECT_TRUE(q.dados.startsWith(QStringLiteral("<CancelarNfseEnvio xmlns=\"") + kNsNacional))
            << q.dados;
        EXPECT_EQ(xmlsec(q.dados, kNsNacional), QString()) << q.dados;
        TNFSeCancelaNFSeResponse& c = nfse->WebService().CancelaNFSe();
        // Both sides are truth values, so the check demands "Cancelado" with a DataHora and
        // forbids it without one, even though the confirmation itself is present.
        EXPECT_EQ(c.RetCancelamento().Situacao == QLatin1String("Cancelado"), comDataHora)
            << textos(c.Erros());
    }

    // Starts as a copy of the cancellation, because a substitution is sent as a cancellation
    // request together with the new DPS. The reason text is added on top.
    TInfCancelamento sub = canc;
    sub.MotCancelamento = QStringLiteral("Erro no valor do serviço");
    // The replacing note must be loaded first, since its DPS is written into the message after the
    // Pedido.
    ASSERT_TRUE(nfse->NotasFiscais().LoadFromString(arquivoNacional("dps_v1.00.xml")));
    nfse->SubstituirNFSe(sub);
    const auto q = aceita(QStringLiteral("SubstituirNFSe"));
    // The Id is "Sub_" and the number of the note being replaced, here 23.
    EXPECT_TRUE(q.dados.startsWith(QStringLiteral("<SubstituirNfseEnvio xmlns=\"") + kNsNacional +
                                   QStringLiteral("\"><SubstituicaoNfse Id=\"Sub_23\"><Pedido>")))
        << q.dados;
    EXPECT_TRUE(q.dados.contains(QStringLiteral("</Pedido><DPS><infDPS"))) << q.dados;
    EXPECT_EQ(xmlsec(q.dados, kNsNacional, {kNsNacional + QStringLiteral(":infDPS")}), QString()) << q.dados;
}

// The range query writes its final number only for a range; a substitution answer whose replaced note
// comes without its CompNfse says so twice and reads nothing more.
TEST_F(CoplanApi, RangeQueryAndAnIncompleteSubstitution) {
    // A range from 901 to 901 is a single note and leaves out NumeroNfseFinal; from 901 to 902 the
    // final number is written.
    for (const auto& [ultimo, final] :
         std::vector<std::pair<const char*, bool>>{{"901", false}, {"902", true}}) {
        SCOPED_TRACE(ultimo);
        nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QLatin1String(ultimo));
        const auto q = aceita(QStringLiteral("ConsultarNFSePorFaixa"));
        EXPECT_TRUE(q.dados.startsWith(QStringLiteral("<ConsultarNfseEnvio xmlns=\"") + kNsNacional))
            << q.dados;
        EXPECT_TRUE(q.dados.contains(QStringLiteral("<NumeroNfseInicial>901</NumeroNfseInicial>")))
            << q.dados;
        EXPECT_EQ(q.dados.contains(QStringLiteral("<NumeroNfseFinal>")), final) << q.dados;
    }

    ASSERT_TRUE(nfse->NotasFiscais().LoadFromString(arquivoNacional("dps_v1.00.xml")));
    // The replaced note is empty while the replacing one is complete, so whatever is lost here is
    // not lost for want of data in the second part.
    responderCom(QStringLiteral("SubstituirNFSe"),
                 resposta("Substituirnfseresponse",
                          nacional("SubstituirNfseResposta",
                                   QStringLiteral("<RetSubstituicao><NfseSubstituida></NfseSubstituida>"
                                                  "<NfseSubstituidora><CompNfse>") +
                                       nfseDaCidade() +
                                       QStringLiteral("</CompNfse></NfseSubstituidora></RetSubstituicao>"))));
    TInfCancelamento sub;
    sub.NumeroNFSe = QStringLiteral("22");
    sub.CodCancelamento = QStringLiteral("1");
    sub.MotCancelamento = QStringLiteral("Erro no valor do serviço");
    nfse->SubstituirNFSe(sub);
    aceita(QStringLiteral("SubstituirNFSe"));
    TNFSeSubstituiNFSeResponse& s = nfse->WebService().SubstituiNFSe();
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(codigos(s.Erros()), (QStringList{QStringLiteral("X203"), QStringLiteral("X203")}))
        << textos(s.Erros());
    // Unlike the emission, where a good CompNfse is kept beside a bad one, an incomplete
    // substitution leaves the loaded note without an NFS-e although the answer contains the new
    // one.
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().isEmpty());
}

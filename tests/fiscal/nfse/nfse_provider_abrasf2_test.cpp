// The ABRASF 2.0x family: its settings and namespace rule, emission in the three modes against the
// simulated city (messages checked by the family schema, every signature by xmlsec1, hand-made answers the
// schema accepts), the checks that keep a batch from being built, and the reading of the answers.

#include "provedor_abrasf2_fixture.h"

#include "fiscal/nfse/nfse_reader.h"
#include "platform/xml/xml_document.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QTimeZone>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;

namespace {

// Adds nothing to its base but a suite name for this file. GoogleTest builds a new fixture object
// for each TEST_F, so the provider settings a test changes through references are changed on that
// test's own fixture object.
class Abrasf2Base : public Abrasf2NaCidade {};

// Goes from the static settings, through a table that calls the namespace rule directly, to a
// built batch that shows the same rule at work in the message text.
TEST_F(Abrasf2Base, TheFamilySettingsAndItsNamespaceRule) {
    const TConfigGeral& g = prov->GetConfigGeral();
    EXPECT_EQ(g.Layout, TLayout::loABRASF);
    EXPECT_EQ(g.ModoEnvio, TmodoEnvio::meLoteSincrono);
    EXPECT_TRUE(g.ConsultaPorFaixa);
    EXPECT_FALSE(g.ConsultaPorFaixaPreencherNumNfseFinal);
    // The ten services are joined by &&, so one that is switched off fails the whole check. The
    // next check joins with || for the opposite reason: a single service switched on is enough to
    // fail it.
    const auto& s = g.ServicosDisponibilizados();
    EXPECT_TRUE(s.EnviarLoteAssincrono && s.EnviarLoteSincrono && s.EnviarUnitario && s.ConsultarLote &&
                s.ConsultarRps && s.ConsultarFaixaNfse && s.ConsultarServicoPrestado &&
                s.ConsultarServicoTomado && s.CancelarNfse && s.SubstituirNfse);
    EXPECT_FALSE(s.ConsultarSituacao || s.ConsultarNfse || s.GerarToken || s.EnviarEvento || s.ObterDANFSE);
    const TConfigWebServices& w = prov->GetConfigWebServices();
    EXPECT_EQ(w.VersaoDados, "2.00");
    EXPECT_EQ(w.AtribVerLote, "versao");
    // A non-const reference into the provider's own settings. The assignments to m further down
    // therefore change what DefinirNameSpacesMensagem and Emitir work with, and they stay in force
    // until they are overwritten.
    TConfigMsgDados& m = prov->GetConfigMsgDados();
    EXPECT_EQ(m.XmlRps.InfElemento, "InfDeclaracaoPrestacaoServico");
    EXPECT_EQ(m.XmlRps.DocElemento, "Rps");
    EXPECT_EQ(m.CancelarNFSe.xmlns, kNsAbrasf);
    EXPECT_EQ(m.DadosCabecalho, QStringLiteral("<cabecalho versao=\"2.00\" xmlns=\"") + kNsAbrasf +
                                    QStringLiteral("\"><versaoDados>2.00</versaoDados></cabecalho>"));
    EXPECT_FALSE(m.GerarNSLoteRps);
    EXPECT_FALSE(m.GerarPrestadorLoteRps);

    // The first five strings are input: elemento is the namespace of the message element, prefixo,
    // prefixoTS and rps go into the settings, and compara is the namespace handed to the rule for
    // comparison. The last three are the expected NameSpace, Prefixo and Prefixo2.
    struct Caso {
        const char* nome;
        QString elemento, prefixo, prefixoTS, rps, compara;
        QString nameSpace, pfx, pfx2;
    };
    const QString e = QStringLiteral("urn:e"), r = QStringLiteral("urn:r");
    // With prefixes nfse and tipos, element namespace urn:e and RPS namespace urn:r, the result is
    // both declarations plus "nfse:" and "tipos:". Without tipos, urn:r becomes the default
    // namespace and Prefixo2 stays empty. Without nfse as well, the default is already taken by
    // urn:e, and an XML element can't carry xmlns twice, so urn:r is not declared. When the RPS
    // namespace is empty, a types prefix falls back to the element's.
    const Caso casos[] = {
        {"one namespace, no prefixes", e, {}, {}, e, e, QStringLiteral(" xmlns=\"urn:e\""), {}, {}},
        {"no element namespace", {}, {}, {}, {}, {}, {}, {}, {}},
        {"message prefix", e, "nfse", {}, e, e, QStringLiteral(" xmlns:nfse=\"urn:e\""), "nfse:", {}},
        {"RPS namespace of its own under the types prefix", e, "nfse", "tipos", r, e,
         QStringLiteral(" xmlns:nfse=\"urn:e\" xmlns:tipos=\"urn:r\""), "nfse:", "tipos:"},
        {"RPS namespace of its own without a types prefix",
         e,
         "nfse",
         {},
         r,
         e,
         QStringLiteral(" xmlns:nfse=\"urn:e\" xmlns=\"urn:r\""),
         "nfse:",
         {}},
        {"a differing RPS namespace without any prefix declares nothing",
         e,
         {},
         {},
         r,
         e,
         QStringLiteral(" xmlns=\"urn:e\""),
         {},
         {}},
        {"same namespace, the types prefix is declared for it",
         e,
         {},
         "tipos",
         e,
         e,
         QStringLiteral(" xmlns=\"urn:e\" xmlns:tipos=\"urn:e\""),
         {},
         "tipos:"},
        {"no RPS namespace, the types prefix is declared for the element's",
         e,
         "nfse",
         "tipos",
         {},
         e,
         QStringLiteral(" xmlns:nfse=\"urn:e\" xmlns:tipos=\"urn:e\""),
         "nfse:",
         "tipos:"},
        {"one prefix for message and types is declared once", e, "nfse", "nfse", e, e,
         QStringLiteral(" xmlns:nfse=\"urn:e\""), "nfse:", "nfse:"},
        {"no namespace at all leaves the types prefix out", {}, {}, "tipos", {}, {}, {}, {}, {}},
        {"the compared namespace is the batch's",
         e,
         {},
         "tipos",
         e,
         r,
         QStringLiteral(" xmlns=\"urn:e\" xmlns:tipos=\"urn:e\""),
         {},
         "tipos:"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m.Prefixo = c.prefixo;
        m.PrefixoTS = c.prefixoTS;
        m.XmlRps.xmlns = c.rps;
        // Only the namespace and the name of the element are filled in. The response object is new
        // in each round, so a field the rule leaves unset shows as empty and not as the value of
        // the case before.
        TDocElement el{c.elemento, {}, QStringLiteral("X")};
        TNFSeParamsResponse p;
        prov->DefinirNameSpacesMensagem(p, el, c.compara);
        // NameSpace is expected with its leading space and the prefixes with their colon, because
        // they are pasted as they are: the declaration straight after an element name, the prefix
        // straight before one. Without any namespace all three are empty.
        EXPECT_EQ(p.NameSpace, c.nameSpace);
        EXPECT_EQ(p.Prefixo, c.pfx);
        EXPECT_EQ(p.Prefixo2, c.pfx2);
    }

    // The batch under both prefixes, its RPS in a namespace of its own.
    m.Prefixo = QStringLiteral("nfse");
    m.PrefixoTS = QStringLiteral("tipos");
    m.XmlRps.xmlns = r;
    // Signatures are off so that the batch can be compared as plain text, and schema validation is
    // off because the RPS sits in the invented namespace urn:r.
    prov->GetConfigAssinar().Rps = prov->GetConfigAssinar().LoteRps = false;
    prov->GetConfigSchemas().Validar = false;
    novaNota(15);
    // The batch number 5 comes back twice in the message, as the Id Lote_5 and as NumeroLote. Only
    // the built message is examined here, not what became of sending it.
    nfse->Emitir(QStringLiteral("5"), TmodoEnvio::meLoteSincrono, false);
    const QString envio = nfse->WebService().Emite().ArquivoEnvio;
    // The border between the prefixes runs inside the batch: the root and LoteRps take nfse:,
    // while the children of LoteRps, from NumeroLote to ListaRps, take tipos:. The check on the
    // end of the text confirms it for the closing tags.
    EXPECT_TRUE(
        envio.startsWith(QStringLiteral("<nfse:EnviarLoteRpsSincronoEnvio xmlns:nfse=\"") + kNsAbrasf +
                         QStringLiteral("\" xmlns:tipos=\"urn:r\"><nfse:LoteRps Id=\"Lote_5\" "
                                        "versao=\"2.00\"><tipos:NumeroLote>5</tipos:NumeroLote><tipos:"
                                        "CpfCnpj><tipos:Cnpj>12345678000195</tipos:Cnpj></tipos:CpfCnpj>")))
        << envio.toStdString();
    EXPECT_TRUE(
        envio.endsWith(QStringLiteral("</tipos:ListaRps></nfse:LoteRps></nfse:EnviarLoteRpsSincronoEnvio>")));
}

// Each RPS of a batch under a types prefix, an ABRASF 2 one holding an Rps of its own and an ABRASF 1.00
// one without: the message stays in the package's namespace and every signature verifies in it.
TEST_F(Abrasf2Base, TheRpsOfABatchUnderATypesPrefixKeepsItsNamespaceAndSignature) {
    const QString ns1 = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");
    // A hand-written RPS of layout 1.00. It differs from the 2.0x form in what matters for
    // signing: the signed element is InfRps, its identifier attribute is the lower-case id, and
    // the namespace is declared on Rps itself.
    const QString rps1 =
        QStringLiteral("<Rps xmlns=\"") + ns1 +
        QStringLiteral(
            "\"><InfRps id=\"rps15\"><IdentificacaoRps><Numero>15</Numero><Serie>A</Serie><Tipo>1"
            "</Tipo></IdentificacaoRps><DataEmissao>2024-03-05T10:20:30</DataEmissao>"
            "<NaturezaOperacao>50</NaturezaOperacao><OptanteSimplesNacional>2</OptanteSimplesNacional>"
            "<IncentivadorCultural>2</IncentivadorCultural><Status>1</Status><Servico><Valores>"
            "<ValorServicos>100.00</ValorServicos><IssRetido>2</IssRetido></Valores>"
            "<ItemListaServico>14.01</ItemListaServico><Discriminacao>Conserto</Discriminacao>"
            "<CodigoMunicipio>3550308</CodigoMunicipio></Servico><Prestador><Cnpj>12345678000195"
            "</Cnpj><InscricaoMunicipal>123</InscricaoMunicipal></Prestador></InfRps></Rps>");
    // The flag abrasf1 switches several things together: the namespace, the signed element, the
    // name of the identifier attribute, the RPS text, whether the batch is signed, and the schema
    // used at the end.
    struct Caso {
        const char* nome;
        bool abrasf1;
        QString prefixo, prefixoTS;
        // The RPS without a namespace of its own: it takes the message's default.
        bool semNameSpaceRps;
    };
    const Caso casos[] = {
        {"2.0x, no prefix", false, {}, {}, false},
        {"2.0x, types prefix", false, {}, "tc", false},
        {"2.0x, message prefix", false, "nfse", {}, false},
        {"2.0x, message and types prefix", false, "nfse", "tc", false},
        {"2.0x, one prefix for both", false, "nfse", "nfse", false},
        {"2.0x, types prefix, no RPS namespace", false, {}, "tc", true},
        {"1.00, no prefix", true, {}, {}, false},
        {"1.00, types prefix", true, {}, "tc", false},
        {"1.00, message prefix", true, "nfse", {}, false},
        {"1.00, message and types prefix", true, "nfse", "tc", false},
        {"1.00, types prefix, no RPS namespace", true, {}, "tc", true},
    };
    // Both references reach the provider's live settings, so each round has to set every field
    // that any case changes. A field set only in some cases would leak into the next one.
    TConfigMsgDados& m = prov->GetConfigMsgDados();
    TConfigAssinar& a = prov->GetConfigAssinar();
    // The component's own validation is off because a 1.00 RPS inside a 2.0x batch fits neither
    // schema. The test validates each finished message itself, against the schema chosen for the
    // case.
    prov->GetConfigSchemas().Validar = false;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString ns = c.abrasf1 ? ns1 : kNsAbrasf;
        m.Prefixo = c.prefixo;
        m.PrefixoTS = c.prefixoTS;
        // The types prefix is declared only for an RPS namespace other than the compared one; setting that
        // one apart lets the package's single namespace hold the whole message.
        m.LoteRps.xmlns = QStringLiteral("http://nfse.cidade.teste/lote");
        m.LoteRpsSincrono.xmlns = ns;
        m.XmlRps.xmlns = c.semNameSpaceRps ? QString() : ns;
        m.XmlRps.InfElemento =
            c.abrasf1 ? QStringLiteral("InfRps") : QStringLiteral("InfDeclaracaoPrestacaoServico");
        // An XML signature refers to the signed element by the value of its identifier attribute,
        // so the attribute name has to fit the RPS: the hand-written one carries id="rps15", the
        // 2.0x one uses Id.
        prov->GetConfigGeral().Identificador = c.abrasf1 ? QStringLiteral("id") : QStringLiteral("Id");
        a.Rps = true;
        // A 1.00 message is taken apart and wrapped anew after it is built, which would break a
        // signature over LoteRps. Only the RPS is signed there, since its text is carried over
        // unchanged.
        a.LoteRps = !c.abrasf1;
        // Left empty for 2.0x, so that the batch holds the RPS the provider writes. For 1.00 it is
        // the hand-written text, less its xmlns declaration when the case wants none. The removal
        // works on a copy, as remove() changes the string in place and rps1 is needed again in
        // later rounds.
        prov->rpsFixo = !c.abrasf1          ? QString()
                        : c.semNameSpaceRps ? QString(rps1).remove(QStringLiteral(" xmlns=\"") + ns1 + '"')
                                            : rps1;
        // Notes would otherwise pile up from round to round, and the hand-built 1.00 batch states
        // a QuantidadeRps of 1.
        nfse->NotasFiscais().Clear();
        novaNota(15);
        // Builds and signs the batch without sending it; the result is kept in Gerar(), apart from
        // the one Emitir fills in Emite().
        nfse->GerarLote(QStringLiteral("5"), 50, TmodoEnvio::meLoteSincrono);
        TNFSeEmiteResponse& g = nfse->WebService().Gerar();
        ASSERT_TRUE(g.Sucesso) << textos(g.Erros());
        QString envio = g.ArquivoEnvio;
        // Starts as the fixture's schema, which serves the 2.0x cases, and is replaced below for
        // the 1.00 ones.
        QString esquemaCaso = esquema;
        if (c.abrasf1) {
            // No ABRASF 1.00 family builds the batch: its list goes into a 1.00 batch under the same
            // declarations.
            const QRegularExpression re(
                QStringLiteral("^<(\\w+:)?EnviarLoteRpsSincronoEnvio([^>]*)>.*<(\\w+:)?"
                               "ListaRps>(.*)</(\\w+:)?ListaRps>"));
            // Group 2 holds the attributes of the root, that is, the namespace declarations, and
            // group 4 the content of ListaRps. The dot doesn't match a line break, so the pattern
            // relies on the message being written on a single line.
            const QRegularExpressionMatch k = re.match(envio);
            ASSERT_TRUE(k.hasMatch()) << envio.toStdString();
            const QString p = c.prefixo.isEmpty() ? QString() : c.prefixo + QLatin1Char(':');
            const QString t = c.prefixoTS.isEmpty() ? QString() : c.prefixoTS + QLatin1Char(':');
            // The root and LoteRps take the message prefix and everything below LoteRps the types
            // prefix, so with tc the number reads <tc:NumeroLote>5</tc:NumeroLote>. The
            // declarations of group 2 are reused as they were: the canonical form that was signed
            // depends on the namespaces in scope, and a changed declaration could make the RPS
            // signature fail.
            envio = QLatin1Char('<') + p + QStringLiteral("EnviarLoteRpsEnvio") + k.captured(2) +
                    QStringLiteral("><") + p + QStringLiteral("LoteRps id=\"L5\"><") + t +
                    QStringLiteral("NumeroLote>5</") + t + QStringLiteral("NumeroLote><") + t +
                    QStringLiteral("Cnpj>12345678000195</") + t + QStringLiteral("Cnpj><") + t +
                    QStringLiteral("InscricaoMunicipal>123</") + t + QStringLiteral("InscricaoMunicipal><") +
                    t + QStringLiteral("QuantidadeRps>1</") + t + QStringLiteral("QuantidadeRps><") + t +
                    QStringLiteral("ListaRps>") + k.captured(4) + QStringLiteral("</") + t +
                    QStringLiteral("ListaRps></") + p + QStringLiteral("LoteRps></") + p +
                    QStringLiteral("EnviarLoteRpsEnvio>");
            esquemaCaso = talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/1.00/nfse.xsd"));
        }
        // Both validar and xmlsec answer with an empty text when they have nothing to object to,
        // so a failure prints the objection itself, followed by the message.
        EXPECT_EQ(talvex::test::SefazSimulador::validar(esquemaCaso, envio).toStdString(), "")
            << envio.toStdString();
        EXPECT_EQ(xmlsec(envio, ns).toStdString(), "") << envio.toStdString();
        // The RPS as saved verifies on its own too.
        EXPECT_EQ(xmlsec(nfse->NotasFiscais()[0]->XmlRps, ns).toStdString(), "");
    }
    prov->rpsFixo.clear();
}

TEST_F(Abrasf2Base, EmissionChecksBuildNothingAndSendNothing) {
    // The expected codes are compared as a whole list, so their order and number count, and an
    // additional error fails the case too.
    struct Caso {
        const char* nome;
        TmodoEnvio modo;
        int notas;
        QString lote;
        int maxGerar;
        QStringList codigos;
        QString texto; // of the last error, when given
    };
    // A batch without notes breaks two rules, the list being empty (X002) and the minimum of one
    // RPS (X005); the one-RPS mode reports just the first. The maximum is 50 for a batch, so 51
    // notes give X003, and in the one-RPS mode 2 notes exceed the limit of 1. An empty batch
    // number gives X111 even though the note count is right.
    const Caso casos[] = {
        {"empty list",
         TmodoEnvio::meLoteAssincrono,
         0,
         "1",
         1,
         {"X002", "X005"},
         QStringLiteral("Conjunto de RPS transmitidos (mínimo de 1 RPS). Quantidade atual: 0")},
        {"empty list, synchronous", TmodoEnvio::meLoteSincrono, 0, "1", 1, {"X002", "X005"}, {}},
        {"empty list, one RPS: no minimum", TmodoEnvio::meUnitario, 0, "1", 1, {"X002"}, {}},
        {"51 notes",
         TmodoEnvio::meLoteSincrono,
         51,
         "1",
         1,
         {"X003"},
         QStringLiteral("Conjunto de RPS transmitidos (máximo de 50 RPS) excedido. Quantidade atual: 51")},
        {"two notes, one RPS at a time",
         TmodoEnvio::meUnitario,
         2,
         "1",
         1,
         {"X003"},
         QStringLiteral("Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2")},
        {"no batch number", TmodoEnvio::meLoteAssincrono, 1, "", 1, {"X111"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        nfse->NotasFiscais().Clear();
        for (int i = 0; i < c.notas; ++i)
            novaNota(i + 1);
        // This is the limit the one-RPS mode is measured by; the batch case with 51 notes is
        // refused at 50 although the value here is 1.
        prov->GetConfigGeral().NumMaxRpsGerar = c.maxGerar;
        nfse->Emitir(c.lote, c.modo, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), c.codigos);
        // Where two errors are expected, the text belongs to the second: for the empty list it is
        // the X005 message about the minimum, not the X002 one.
        if (!c.texto.isEmpty())
            EXPECT_EQ(r.Erros()[r.Erros().Count() - 1]->Descricao, c.texto);
        EXPECT_TRUE(r.ArquivoEnvio.isEmpty());
        EXPECT_FALSE(r.Sucesso);
        // A refused emission has to leave the component idle, or it would look as if a
        // transmission were still under way.
        EXPECT_EQ(nfse->Status(), TStatusRUVeNFSe::stNFSeIdle);
        for (int i = 0; i < nfse->NotasFiscais().Count(); ++i)
            EXPECT_TRUE(nfse->NotasFiscais()[i]->XmlRps.isEmpty());
    }
    // Asked once after the loop, as the simulator keeps its requests: a single request from any of
    // the cases would show up here.
    EXPECT_TRUE(sim->requisicoes().empty());
}

// The three modes: the message the city took, its signatures, and the answer in the notes.
TEST_F(Abrasf2Base, EmissionInTheThreeModesOverSoap11And12) {
    // caminho and acao select the simulated operation, and raiz is the root element its request
    // has to start with. The mode also decides which answer is prepared.
    struct Caso {
        const char* nome;
        TmodoEnvio modo;
        NFSeTipoServico soap;
        QString caminho, acao, raiz;
    };
    const Caso casos[] = {
        {"asynchronous batch", TmodoEnvio::meLoteAssincrono, NFSeTipoServico::Soap11, "/ws/lote",
         "RecepcionarLoteRps", "EnviarLoteRpsEnvio"},
        {"synchronous batch", TmodoEnvio::meLoteSincrono, NFSeTipoServico::Soap11, "/ws/sincrono",
         "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoEnvio"},
        {"synchronous batch, SOAP 1.2", TmodoEnvio::meLoteSincrono, NFSeTipoServico::Soap12, "/ws/sincrono",
         "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoEnvio"},
        {"one RPS", TmodoEnvio::meUnitario, NFSeTipoServico::Soap11, "/ws/gerar", "GerarNfse",
         "GerarNfseEnvio"},
        {"one RPS, SOAP 1.2", TmodoEnvio::meUnitario, NFSeTipoServico::Soap12, "/ws/gerar", "GerarNfse",
         "GerarNfseEnvio"},
    };
    // Placeholders that the simulator fills from the request it receives. The 15 and the A checked
    // at the end are thus proof of a round trip: they were written into the RPS, read by the city
    // and read back from its answer.
    const RpsDaNota eco{QStringLiteral("{{Numero}}"), QStringLiteral("{{Serie}}"),
                        QStringLiteral("{{DataEmissao}}")};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The routes are laid again in each round because the SOAP version changes between cases,
        // and before the answer is registered on one of them.
        rotas(c.soap);
        nfse->NotasFiscais().Clear();
        novaNota(15);
        const bool lote = c.modo != TmodoEnvio::meUnitario;
        // An asynchronous batch gets just a receipt with a protocol, while the other two modes get
        // the NFS-e at once, in a list under the root of their own operation.
        if (c.modo == TmodoEnvio::meLoteAssincrono)
            responder(
                c.caminho, c.acao,
                resposta(QStringLiteral("EnviarLoteRpsResposta"),
                         QStringLiteral("<NumeroLote>7</NumeroLote><DataRecebimento>2024-03-05T10:21:00-03:00"
                                        "</DataRecebimento><Protocolo>PROT-77</Protocolo>")));
        else
            responder(c.caminho, c.acao,
                      resposta(lote ? QStringLiteral("EnviarLoteRpsSincronoResposta")
                                    : QStringLiteral("GerarNfseResposta"),
                               QStringLiteral("<ListaNfse>") + compNfse(QStringLiteral("900"), eco) +
                                   QStringLiteral("</ListaNfse>")),
                      true);
        nfse->Emitir(QStringLiteral("7"), c.modo, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        const auto q = ultima(c.caminho);
        // Stops the test when nothing reached the city, since the checks that follow read this
        // request; the component's errors are printed to tell why.
        ASSERT_FALSE(q.dados.isEmpty()) << textos(r.Erros());
        EXPECT_EQ(q.erro, QString()) << q.dados.toStdString();
        EXPECT_EQ(xmlsec(q.dados), QString()) << q.dados.toStdString();
        // The operation's action, where each SOAP version carries it.
        const QString acao = kNsCidade + QLatin1Char('/') + c.acao;
        // SOAP 1.1 sends the action in the SOAPAction header, SOAP 1.2 as a parameter of
        // Content-Type. The comparison is by content, so quotes or other parameters around it
        // don't matter.
        EXPECT_TRUE(QString::fromStdString(c.soap == NFSeTipoServico::Soap11 ? q.soapAction : q.contentType)
                        .contains(acao));
        EXPECT_TRUE(q.dados.startsWith(QLatin1Char('<') + c.raiz)) << q.dados.toStdString();
        // One RPS signed; a batch also signed over its LoteRps, whose attributes the family sets.
        EXPECT_EQ(q.dados.count(QRegularExpression(QStringLiteral("<Signature[ >]"))), lote ? 2 : 1);
        if (lote) {
            EXPECT_TRUE(q.dados.contains(QStringLiteral("<LoteRps Id=\"Lote_7\" versao=\"2.00\">")))
                << q.dados.toStdString();
            EXPECT_TRUE(
                q.dados.contains(QStringLiteral("<NumeroLote>7</NumeroLote><CpfCnpj><Cnpj>12345678000195"
                                                "</Cnpj></CpfCnpj><InscricaoMunicipal>123"
                                                "</InscricaoMunicipal><QuantidadeRps>1</QuantidadeRps>")))
                << q.dados.toStdString();
        }
        EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
        if (c.modo == TmodoEnvio::meLoteAssincrono) {
            EXPECT_EQ(r.Protocolo, "PROT-77");
            // The text comes back with its -03:00, so the time keeps the offset it was sent with
            // and is not shifted to UTC or to the zone of the machine.
            EXPECT_EQ(r.Data.toString(Qt::ISODate).toStdString(), "2024-03-05T10:21:00-03:00");
            EXPECT_EQ(r.Resumos().Count(), 0);
            // No NFS-e exists yet at this point, so the checks on summaries and notes below apply
            // to the other two modes only.
            continue;
        }
        ASSERT_EQ(r.Resumos().Count(), 1);
        EXPECT_EQ(r.Resumos()[0]->NumeroRps, "15");
        EXPECT_EQ(r.Resumos()[0]->SerieRps, "A");
        EXPECT_EQ(r.NumeroNota, "900");
        EXPECT_EQ(r.CodigoVerificacao, "CV900");
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        TNotaFiscal& n = *nfse->NotasFiscais()[0];
        EXPECT_EQ(n.NFSe().Numero, "900");
        // 15 is the number of the RPS, not of the NFS-e: its presence shows that the XML kept in
        // the note includes the RPS identification the city sent back.
        EXPECT_TRUE(n.XmlNfse().contains(QStringLiteral("<Numero>15</Numero>")));
        EXPECT_FALSE(r.Resumos()[0]->NomeArq.isEmpty());
    }
}

// The first NFS-e names RPS 15 and finds its note by it. The second names none, and the one thing
// linking it to a note is the number 901, which the second note already carries before emission.
TEST_F(Abrasf2Base, ASynchronousAnswerMatchesANoteWithoutRpsByItsNumberAndKeepsItsAlert) {
    novaNota(15);
    novaNota(16)->NFSe().Numero = QStringLiteral("901");
    // The alert list stands inside ListaNfse, next to the notes. The reader has to take it as a
    // message and not as a third note, which the count of two summaries below confirms.
    const QString lista =
        QStringLiteral("<ListaNfse>") +
        compNfse(QStringLiteral("900"),
                 {QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("2024-03-05")}) +
        compNfse(QStringLiteral("901"), {}) + QStringLiteral("<ListaMensagemAlertaRetorno>") +
        mensagem(QStringLiteral("L000"), QStringLiteral("Nota emitida com ressalva")) +
        QStringLiteral("</ListaMensagemAlertaRetorno></ListaNfse>");
    responder(QStringLiteral("/ws/sincrono"), QStringLiteral("RecepcionarLoteRpsSincrono"),
              resposta(QStringLiteral("EnviarLoteRpsSincronoResposta"), lista));
    nfse->Emitir(QStringLiteral("8"), TmodoEnvio::meLoteSincrono, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
    ASSERT_EQ(r.Resumos().Count(), 2);
    EXPECT_EQ(r.Resumos()[1]->NumeroNota, "901");
    EXPECT_EQ(r.Resumos()[1]->NumeroRps, "");
    // A note that found no match would be appended to the list and make this three.
    ASSERT_EQ(nfse->NotasFiscais().Count(), 2) << "the second NFS-e went to a new note";
    // The stored XML is checked per position too, since a count of two would also hold if the two
    // answers had changed places.
    EXPECT_TRUE(nfse->NotasFiscais()[1]->XmlNfse().contains(QStringLiteral("nfse901")));
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("nfse900")));
    ASSERT_EQ(r.Alertas().Count(), 1);
    EXPECT_EQ(r.Alertas()[0]->Descricao, "Nota emitida com ressalva");
}

// The notes of an answer are named by their folder whether or not they are saved; only saving looks at or
// makes that folder, and then each note's file lands where it is named.
TEST_F(Abrasf2Base, AnAnswersNotesAreNamedWithoutAFolderUnlessSaved) {
    // A reference to the live settings, so that setting Salvar inside the loop takes effect on the
    // next emission.
    TArquivosConfNFSe& a = nfse->Configuracoes().Arquivos();
    a.PathNFSe = saida.filePath(QStringLiteral("notas"));
    a.SepararPorCNPJ = true;
    a.SepararPorAno = true;
    a.EmissaoPathNFSe = true;
    const QString lista =
        QStringLiteral("<ListaNfse>") +
        compNfse(QStringLiteral("900"),
                 {QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("2024-03-05")}) +
        compNfse(QStringLiteral("901"),
                 {QStringLiteral("16"), QStringLiteral("A"), QStringLiteral("2024-03-05")}) +
        QStringLiteral("</ListaNfse>");
    responder(QStringLiteral("/ws/sincrono"), QStringLiteral("RecepcionarLoteRpsSincrono"),
              resposta(QStringLiteral("EnviarLoteRpsSincronoResposta"), lista));
    // The round without saving has to come first: it checks that the folder does not exist, which
    // could no longer be shown once the other round has created it.
    for (const bool salvar : {false, true}) {
        SCOPED_TRACE(salvar);
        a.Salvar = salvar;
        nfse->NotasFiscais().Clear();
        novaNota(15);
        novaNota(16);
        nfse->Emitir(QStringLiteral("8"), TmodoEnvio::meLoteSincrono, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        ASSERT_TRUE(r.Sucesso) << textos(r.Erros());
        ASSERT_EQ(r.Resumos().Count(), 2);
        // Only the part of the path up to the provider's CNPJ is fixed here. What follows it is
        // left open, apart from the ending of the file name.
        const QString pasta = a.PathNFSe + QStringLiteral("/12345678000195/");
        for (int i = 0; i < 2; ++i) {
            const QString nome = r.Resumos()[i]->NomeArq;
            EXPECT_TRUE(nome.startsWith(pasta)) << nome.toStdString();
            EXPECT_TRUE(nome.endsWith(QStringLiteral("-nfse.xml"))) << nome.toStdString();
            EXPECT_EQ(nome, nfse->NotasFiscais()[i]->NomeArq);
            EXPECT_EQ(QFileInfo::exists(nome), salvar) << nome.toStdString();
        }
        // With equal names the second file would overwrite the first, and the checks that each
        // file exists would still pass.
        EXPECT_NE(r.Resumos()[0]->NomeArq, r.Resumos()[1]->NomeArq);
        EXPECT_EQ(QFileInfo::exists(a.PathNFSe), salvar);
    }
}

// The service table's description reaches every note of an answer, and each answer reads the table as it
// stands then.
TEST_F(Abrasf2Base, EveryNoteOfAnAnswerTakesTheServiceTableAsItStands) {
    const QString arquivo = saida.filePath(QStringLiteral("TabServicos.ini"));
    // The path is set once, before the file exists. Only the content changes between the rounds,
    // so nothing in the settings tells the component that the table is a new one.
    prov->GetConfigGeral().IniTabServicos = arquivo;
    const QString lista =
        QStringLiteral("<ListaNfse>") +
        compNfse(QStringLiteral("900"),
                 {QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("2024-03-05")}) +
        compNfse(QStringLiteral("901"),
                 {QStringLiteral("16"), QStringLiteral("A"), QStringLiteral("2024-03-05")}) +
        QStringLiteral("</ListaNfse>");
    responder(QStringLiteral("/ws/sincrono"), QStringLiteral("RecepcionarLoteRpsSincrono"),
              resposta(QStringLiteral("EnviarLoteRpsSincronoResposta"), lista));
    // A table remembered from the first round would put the first description into the notes of
    // the second, and the comparison would fail there.
    for (const char* descricao : {"Lubrificação e limpeza", "Conserto e restauração"}) {
        SCOPED_TRACE(descricao);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("[1401]\nDescricao=") + descricao + "\n");
        // QFile buffers what is written, so the file has to be closed before the emission reads it
        // from disk by its path.
        f.close();
        nfse->NotasFiscais().Clear();
        novaNota(15);
        novaNota(16);
        nfse->Emitir(QStringLiteral("8"), TmodoEnvio::meLoteSincrono, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        ASSERT_TRUE(r.Sucesso) << textos(r.Erros());
        ASSERT_EQ(nfse->NotasFiscais().Count(), 2);
        // Both notes are compared, because a table read for the first note alone would leave the
        // second without its description.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(nfse->NotasFiscais()[i]->NFSe().Servico.xItemListaServico,
                      QString::fromUtf8(descricao));
    }
}

// Layout 2.04 through the package's wrapper in the family namespace: the batch names its provider in a
// Prestador group, as that package wants.
TEST_F(Abrasf2Base, Layout204AgainstItsPackage) {
    TConfiguracoesNFSe& c = nfse->Configuracoes();
    c.Geral().SetVersao(TVersaoNFSe::ve204);
    c.Arquivos().SetPathSchemas(talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/2.04")));
    // Comes after the version and the schema folder have been set, so that the provider is
    // configured from the new values and not from those the fixture began with.
    ASSERT_TRUE(nfse->SetProvider());
    // The test's own schema has to follow the change of layout, and does so before the routes are
    // laid again.
    esquema = talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/2.04/nfse_v2_04_ns.xsd"));
    rotas(NFSeTipoServico::Soap11);
    EXPECT_TRUE(prov->GetConfigMsgDados().GerarPrestadorLoteRps);
    novaNota(15);
    responder(QStringLiteral("/ws/sincrono"), QStringLiteral("RecepcionarLoteRpsSincrono"),
              resposta(QStringLiteral("EnviarLoteRpsSincronoResposta"),
                       QStringLiteral("<ListaNfse>") + compNfse(QStringLiteral("900"), rps15()) +
                           QStringLiteral("</ListaNfse>")),
              false, false);
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteSincrono, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    const auto q = ultima(QStringLiteral("/ws/sincrono"));
    ASSERT_FALSE(q.dados.isEmpty()) << textos(r.Erros());
    EXPECT_EQ(q.erro, QString()) << q.dados.toStdString();
    EXPECT_EQ(xmlsec(q.dados), QString());
    // In layout 2.00 the CpfCnpj follows NumeroLote directly; here the Prestador group stands
    // between them, which is the effect of GerarPrestadorLoteRps.
    EXPECT_TRUE(q.dados.contains(QStringLiteral("<NumeroLote>7</NumeroLote><Prestador><CpfCnpj>")))
        << q.dados.toStdString();
    EXPECT_TRUE(q.dados.contains(QStringLiteral("<TomadorServico>")));
    EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
    EXPECT_EQ(r.NumeroNota, "900");
}

// Amounts at the limits of the family's schema (fifteen digits with two places) read from an RPS into the
// note and written from it come back with every digit, and read again hold the same.
TEST_F(Abrasf2Base, AmountsAtTheSchemaLimitsComeBackAsRead) {
    // Fifteen significant digits are about as many as a double can be relied on to hold, so a
    // detour through binary floating point, with a sum or a scaling on the way, could alter the
    // last place of such amounts.
    TValores& v = novaNota(15)->NFSe().Servico.Valores;
    const std::pair<const char*, const char*> limites[] = {
        {"ValorServicos", "9999999999999.99"},
        {"ValorDeducoes", "1234567890123.45"},
        {"ValorPis", "0.01"},
        {"ValorCofins", "4503599627370.49"},
        {"ValorInss", "7777777777777.77"},
        {"ValorIr", "9007199254740.99"},
        {"ValorCsll", "5555555555555.55"},
        {"OutrasRetencoes", "1000000000000.01"},
        {"ValorIss", "3333333333333.33"},
        {"DescontoIncondicionado", "2222222222222.22"},
        {"DescontoCondicionado", "8888888888888.89"},
    };
    // Each amount is first set to 1 so that the writer puts out every tag, with the known text
    // 1.00 that can then be exchanged for the limit. The limits thus enter the note by being read,
    // not by assignment.
    for (DecimalExato* d :
         {&v.ValorServicos, &v.ValorDeducoes, &v.ValorPis, &v.ValorCofins, &v.ValorInss, &v.ValorIr,
          &v.ValorCsll, &v.OutrasRetencoes, &v.ValorIss, &v.DescontoIncondicionado, &v.DescontoCondicionado})
        *d = 1;
    QString x = nfse->NotasFiscais()[0]->GerarXML();
    for (const auto& [tag, valor] : limites) {
        const QString um = QStringLiteral("<%1>1.00</%1>").arg(QLatin1String(tag));
        // Has to stop the test: replacing a text that isn't there does nothing, and the amount
        // would stay at 1.00.
        ASSERT_TRUE(x.contains(um)) << x.toStdString();
        x.replace(um, QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), QLatin1String(valor)));
    }
    // The list is emptied first, so that index 0 is the note just read. The returned reference
    // points into that note and is dead after the next call, so lido must not be used once the
    // function has run again. EXPECT is used because ASSERT returns without a value, which a
    // function with a result doesn't allow.
    const auto lerDe = [this](const QString& texto) -> TValores& {
        nfse->NotasFiscais().Clear();
        EXPECT_TRUE(nfse->NotasFiscais().LoadFromString(texto));
        return nfse->NotasFiscais()[0]->NFSe().Servico.Valores;
    };
    const TValores& lido = lerDe(x);
    EXPECT_EQ(lido.ValorServicos.texto(2), "9999999999999.99");
    EXPECT_EQ(lido.ValorIr.texto(2), "9007199254740.99");
    EXPECT_EQ(lido.DescontoCondicionado.texto(2), "8888888888888.89");
    // Written from the amounts that were read, which closes the path from text to number and back
    // to text. It has to happen before the second reading clears the list.
    const QString escrito = nfse->NotasFiscais()[0]->GerarXML();
    for (const auto& [tag, valor] : limites)
        EXPECT_TRUE(
            escrito.contains(QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), QLatin1String(valor))))
            << tag << ": " << escrito.toStdString();
    EXPECT_EQ(lerDe(escrito).ValorCofins.texto(2), "4503599627370.49");
}

// What a user meets: the answer the tests ship for a cancellation, and an answer of another layout, which
// stores nothing and says what is missing.
TEST_F(Abrasf2Base, AShippedAnswerAndOneOfAnotherLayout) {
    nfse->Configuracoes().Geral().ConsultaAposCancelar = false;
    sim->responderArquivo(QStringLiteral("/ws/cancelar"),
                          talvex::test::fixturePath(QStringLiteral("nfse/respostas/cancelar_resposta.xml")),
                          200, "text/xml; charset=utf-8", true);
    TInfCancelamento i;
    i.NumeroNFSe = QStringLiteral("901");
    i.CodCancelamento = QStringLiteral("1");
    i.CodMunicipio = 3550308;
    nfse->CancelarNFSe(i);
    TNFSeCancelaNFSeResponse& c = nfse->WebService().CancelaNFSe();
    EXPECT_TRUE(c.Sucesso) << textos(c.Erros());
    // Two different successes: the one above is the flag of the response object, this one the text
    // in the cancellation data it carries.
    EXPECT_EQ(c.RetCancelamento().Sucesso, "Sim");
    EXPECT_EQ(c.RetCancelamento().Pedido().IdentificacaoNfse.Numero, "901");
    EXPECT_EQ(c.RetCancelamento().DataHora.date(), QDate(2026, 3, 2));
    EXPECT_EQ(c.PathNome, "c1-procCancNFSe.xml");

    novaNota(15);
    // A well-formed note of another layout, even with a number of its own. It must not be taken
    // for the NFS-e of RPS 15: the result is the single error X202, no summary, and a note whose
    // NFS-e text stays empty.
    responder(QStringLiteral("/ws/sincrono"), QStringLiteral("RecepcionarLoteRpsSincrono"),
              QStringLiteral("<NFSe xmlns=\"http://www.sped.fazenda.gov.br/nfse\" versao=\"1.00\"><infNFSe "
                             "Id=\"NFS1\"><nNFSe>1</nNFSe></infNFSe></NFSe>"),
              false, false);
    nfse->Emitir(QStringLiteral("8"), TmodoEnvio::meLoteSincrono, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    EXPECT_FALSE(r.Sucesso);
    EXPECT_EQ(codigos(r.Erros()), QStringList{"X202"});
    EXPECT_EQ(r.Resumos().Count(), 0);
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().isEmpty());
}

// A note kept in ISO-8859-1 keeps its letters: the text is decoded by its declaration before the parser,
// which then must not decode it again by the same declaration; a note carried escaped does the same.
TEST_F(Abrasf2Base, ALatin1DeclaredNoteKeepsItsLetters) {
    QString xml = compNfse(QStringLiteral("900"), rps15());
    xml.replace(QStringLiteral("Oficina Teste"), QStringLiteral("Oficina São João"));
    // Inside an answer the CompNfse takes its namespace from the elements around it. Standing
    // alone in a file, it has to declare it itself.
    xml.replace(QStringLiteral("<CompNfse>"),
                QStringLiteral("<CompNfse xmlns=\"") + kNsAbrasf + QStringLiteral("\">"));
    const QString latin = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n");
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("900-nfse.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // toLatin1 writes ã as the single byte E3, which is not valid UTF-8 in this place, so reading
    // the file without regard to its declaration would lose the letter.
    f.write((latin + xml).toLatin1());
    f.close();
    TNotasFiscais& notas = nfse->NotasFiscais();
    notas.Clear();
    ASSERT_TRUE(notas.LoadFromFile(f.fileName()));
    // This text is already decoded, so its declaration no longer describes it. Were it obeyed
    // after the text is passed on as UTF-8, the two bytes C3 A3 of ã would be read as the two
    // letters Ã£.
    ASSERT_TRUE(notas.LoadFromString(QStringLiteral("<?xml version='1.0' encoding='windows-1252'?>") + xml));
    // Loading adds to the list and doesn't replace it, so the note from the file and the one from
    // the string are both there for the loop.
    ASSERT_EQ(notas.Count(), 2);
    for (int i = 0; i < notas.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(notas[i]->NFSe().Numero, "900");
        EXPECT_EQ(notas[i]->NFSe().Prestador.RazaoSocial, "Oficina São João");
        // What is kept reads as a document again.
        TRUVeXmlDocument d;
        EXPECT_NO_THROW(d.LoadFromXml(notas[i]->XmlNfse())) << notas[i]->XmlNfse().toStdString();
    }
    // Escaping turns the markup into text, as when a document travels as the string content of a
    // SOAP element. The function has to undo that first and only then meets the ISO-8859-1
    // declaration, with the letters already decoded.
    const auto interno = TNFSeRClass::DocumentoDoTexto((latin + xml).toHtmlEscaped());
    ASSERT_TRUE(interno);
    EXPECT_TRUE(QString::fromUtf8(interno->Root()->OuterXml()).contains(QStringLiteral("Oficina São João")));
}

// A batch the city received has its protocol: an answer that has neither it nor a message of the city's,
// whatever it holds, is no receipt, and a bare text of the service is named.
TEST_F(Abrasf2Base, ABatchAnswerWithoutProtocolOrMessageIsNoReceipt) {
    // Each pair is an answer and the end of the error text expected for it. The first is a proper
    // answer root that lacks only the Protocolo, the second an element holding a text, the third a
    // text alone. Only the third is quoted to the user; an empty second member means the general
    // message.
    const std::pair<QString, QString> respostas[] = {
        {resposta(QStringLiteral("EnviarLoteRpsResposta"),
                  QStringLiteral("<NumeroLote>7</NumeroLote><DataRecebimento>2024-03-05T10:21:00-03:00"
                                 "</DataRecebimento>")),
         {}},
        {QStringLiteral("<return>Servico indisponivel</return>"), {}},
        {QStringLiteral("Servico indisponivel"),
         QStringLiteral("A prefeitura respondeu: Servico indisponivel")},
    };
    for (const auto& [corpo, texto] : respostas) {
        SCOPED_TRACE(corpo.toStdString());
        nfse->NotasFiscais().Clear();
        novaNota(15);
        responder(QStringLiteral("/ws/lote"), QStringLiteral("RecepcionarLoteRps"), corpo, false, false);
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_FALSE(r.Sucesso);
        // Stops the test unless there is exactly one error, because the next check reads the first
        // one.
        ASSERT_EQ(codigos(r.Erros()), QStringList{"X201"}) << textos(r.Erros());
        // Every text ends with an empty string, so the general message is checked by its own
        // closing words instead of the empty member, which would prove nothing.
        EXPECT_TRUE(r.Erros()[0]->Descricao.endsWith(texto.isEmpty() ? QStringLiteral("de novo.") : texto))
            << textos(r.Erros());
    }
}

} // namespace

// The providers whose cities take the signed message edited before it is sent (iiBrasil's integrity
// digest, ISSGoiania's moved signature, Sigep's credentials and cuts, MegaSoft's cut query) and ISSJoinville,
// each in the simulated city of its fixture folder: what the city receives (its digest recomputed with the
// test key, every signature verified on its own), the answers it gives, made by hand, and hand-made bad
// answers that leave the note as it was.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_iibrasil.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_issgoiania.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_issjoinville.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_megasoft.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_sigep.h"
#include "fiscal/nfse/tabela_cidades.h"

#include <QCoreApplication>
#include <QCryptographicHash>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace talvex::nfse::providers;
using namespace RUVeNFSeXConversao;

namespace {

// The numeric order of these values matters: nomeDaClasse uses the value as an index into its
// array of names. A new class needs a value here, a case in provedor, a name at the same position,
// at least one row in the table of cases, and an entry in the suite lists that should run it.
enum class ClasseEditada { iiBrasil, ISSGoiania, ISSJoinville, MegaSoft, Sigep };

// One key serves both sides. provedor writes it into the issuer's settings, and
// integridadeNaCidade appends it when it recomputes the digest. It must also be a text that
// appears nowhere else in a message, because a case searches the whole HTTP body to show that the
// key was not sent.
const QString kChaveTeste = QStringLiteral("Chave-De-Teste-77");
// The final slash is part of the value. The expected names are built by plain joining, so the base
// followed by "schema" is the schema namespace and the base followed by "EnviarLoteRpsEnvio" is
// the SOAP action. Without the slash each of those comparisons would fail.
const QString kHomJoinville = QStringLiteral("https://nfse.joinville-homologacao.example/");
const QString kProJoinville = QStringLiteral("https://nfse.joinville-producao.example/");

// A SOAP answer: the wrapper elements (the first in the city's namespace) around the ABRASF answer,
// escaped inside the innermost; without wrappers the answer itself is the body.
std::string soapEditada(const QStringList& caminho, const QString& abrasf) {
    // With wrappers the answer travels as text, so its markup is escaped and a reader gets it back
    // by unescaping the innermost element. Without wrappers it has to stay real XML, a direct
    // child of the SOAP body.
    QString corpo = caminho.isEmpty() ? abrasf : abrasf.toHtmlEscaped();
    // Wrapping runs from the innermost name outwards, so the first name in the list ends up
    // outside and is the one that gets the namespace. For {A, B} around x, i = 1 gives <B>x</B>
    // and i = 0 then puts A with its xmlns around that. The index is signed, so an empty list
    // starts at -1 and the loop never runs.
    for (qsizetype i = caminho.size() - 1; i >= 0; --i)
        corpo = QLatin1Char('<') + caminho[i] +
                (i == 0 ? QStringLiteral(" xmlns=\"urn:cidade\"") : QString()) + QLatin1Char('>') + corpo +
                QStringLiteral("</") + caminho[i] + QLatin1Char('>');
    // toStdString gives UTF-8 bytes, which agrees with the encoding declared in the prolog;
    // accented text in an answer depends on the two staying the same.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap="
                           "\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>") +
            corpo + QStringLiteral("</soap:Body></soap:Envelope>"))
        .toStdString();
}

// The city's own check of the integrity element: the printable characters of the root's content before
// the element, the key after them, SHA-512 in lowercase hex; the value the message carries.
std::pair<QString, QString> integridadeNaCidade(const QString& dados, const QString& chave) {
    // Matches an optional XML declaration and the root's opening tag. Only the end of the match is
    // used, because the digest covers the root's content and not the root tag with its attributes.
    const QRegularExpression abre(QStringLiteral("^(<\\?[^>]*\\?>)?\\s*<[^>]*>"));
    // The prefix is optional on both tags, so the check does not depend on how the message binds
    // its namespace. Group 1 is the prefix and group 2 the value, which is why captured(2) is
    // returned below.
    const QRegularExpression elemento(QStringLiteral("<(\\w+:)?Integridade>([^<]*)</(\\w+:)?Integridade>"));
    const QRegularExpressionMatch a = abre.match(dados), e = elemento.match(dados);
    // The two halves returned here differ on purpose. Callers compare them for equality, so a
    // message without a root or without the element fails with a readable text, where two empty
    // strings would have compared equal.
    if (!a.hasMatch() || !e.hasMatch())
        return {QStringLiteral("sem raiz ou sem Integridade"), QString()};
    QString visiveis;
    // Keeps the codes 33 to 126 only. Blanks, tabs, line breaks and accented letters all drop out:
    // "Ana Cia" counts as "AnaCia", and "São" counts as "So". The range ends where the integrity
    // element starts, so the element never enters its own digest.
    for (const QChar c : dados.mid(a.capturedEnd(), e.capturedStart() - a.capturedEnd()))
        if (c.unicode() > 32 && c.unicode() < 127)
            visiveis += c;
    // What is left is plain ASCII and the key comes last, so the conversion to Latin-1 loses
    // nothing from the message. toHex writes lowercase digits, which matters because the caller
    // compares text and not bytes.
    const QByteArray h = QCryptographicHash::hash((visiveis + chave).toLatin1(), QCryptographicHash::Sha512);
    return {QString::fromLatin1(h.toHex()), e.captured(2)};
}

// Shared ground of the parameterised suites below. A test calls provedor first, which fills
// ultimo; rps and the INI checks work directly on that object, while emitir and the queries go
// through nfse to the simulated city. Each test gets a fresh fixture, but the cases inside one
// test share its settings.
class MensagemEditada : public CidadeDoProvedor {
protected:
    // Builds the provider of one class in its own simulated city and keeps it in ultimo. The
    // returned reference is to the object ultimo holds, so it lasts only until ultimo is assigned
    // again or the fixture ends.
    TRUVeNFSeXProvider& provedor(ClasseEditada c) {
        TConfiguracoesNFSe& conf = nfse->Configuracoes();
        // Set for every class, not only for the one that computes a digest. A case that needs an
        // empty key has to clear it itself after this call.
        conf.Geral().Emitente.WSChaveAcesso = kChaveTeste;
        switch (c) {
        case ClasseEditada::iiBrasil:
            ultimo = montar<TRUVeNFSeProvideriiBrasil204>(QStringLiteral("TRUVeNFSeProvideriiBrasil204"),
                                                          QStringLiteral("nfse/ABRASF/2.04"));
            // This class and ISSJoinville read their schemas from a folder of their own under the
            // test data. The slash is added by hand because fixturePath is given the name without
            // one.
            conf.Arquivos().SetPathSchemas(
                talvex::test::fixturePath(QStringLiteral("nfse/esquemas/iiBrasil")) + QLatin1Char('/'));
            break;
        case ClasseEditada::ISSGoiania:
            ultimo = montar<TRUVeNFSeProviderISSGoiania200>(QStringLiteral("TRUVeNFSeProviderISSGoiania200"),
                                                            QStringLiteral("nfse/ABRASF/2.01"));
            break;
        case ClasseEditada::ISSJoinville:
            ultimo = montar<TRUVeNFSeProviderISSJoinville204>(
                QStringLiteral("TRUVeNFSeProviderISSJoinville204"), QStringLiteral("nfse/ABRASF/2.04"));
            conf.Arquivos().SetPathSchemas(
                talvex::test::fixturePath(QStringLiteral("nfse/esquemas/ISSJoinville")) + QLatin1Char('/'));
            break;
        case ClasseEditada::MegaSoft:
            ultimo = montar<TRUVeNFSeProviderMegaSoft200>(QStringLiteral("TRUVeNFSeProviderMegaSoft200"),
                                                          QStringLiteral("nfse/MEGASOFT"));
            break;
        case ClasseEditada::Sigep:
            ultimo = montar<TRUVeNFSeProviderSigep200>(QStringLiteral("TRUVeNFSeProviderSigep200"),
                                                       QStringLiteral("nfse/ABRASF/2.01"));
            break;
        }
        // Each value of the enum has a case that assigns ultimo, so there is an object to
        // dereference. A value added without its case would reach this line with the pointer still
        // null in a fresh fixture.
        return *ultimo;
    }

    // A note each city's messages take: the national code iiBrasil demands, the municipal code ISSGoiania
    // always writes, Sigep's own type and status codes (the note's values, written by its converters).
    TNotaFiscal* nota(int numero) {
        TNotaFiscal* n = novaNota(numero);
        // Both codes are looked for again later: "140101" after an RPS is written and read back,
        // "1401" in the written XML of two classes. Changing them here means changing those
        // expectations too.
        n->NFSe().Servico.CodigoTributacaoNacional = QStringLiteral("140101");
        n->NFSe().Servico.CodigoTributacaoMunicipio = QStringLiteral("1401");
        return n;
    }

    // Writes the RPS through the provider alone, with nothing sent, so layout rules can be checked
    // without the city. Call provedor first, since it uses ultimo.
    QString rps(TNFSe& n, QString* alertas = nullptr) {
        QString xml, a;
        // The alert text is always collected, because it explains a failed generation even when
        // the caller did not ask for it. EXPECT is used since a function that returns a value
        // cannot use ASSERT; after a failure the caller still gets whatever text was written.
        EXPECT_TRUE(ultimo->GerarXml(n, xml, a)) << a.toStdString();
        if (alertas)
            *alertas = a;
        return xml;
    }

    // Sends the notes now in the list under batch number 12, the number the batch answers and
    // batch queries below also use. The default mode sends a single note; the batch modes are
    // asked for by name.
    TNFSeEmiteResponse& emitir(TmodoEnvio modo = TmodoEnvio::meUnitario) {
        return emitirLote(modo, QStringLiteral("12"));
    }

    // The number of requests the city has received.
    size_t enviados() const { return sim->requisicoes().size(); }

    // The city's last request, whether it took it or not.

    std::shared_ptr<TRUVeNFSeXProvider> ultimo;
};

// Searches for a match anywhere in the text. A pattern that must hold at the end of a message
// therefore carries its own anchor, as those ending in \s*$ do.
bool casaEditada(const QString& texto, const QString& expressao) {
    return texto.contains(QRegularExpression(expressao));
}

// An NFS-e of the taker address given, read back through the provider's reader.
QString compNfseComTomador(const QString& endereco) {
    // The sample NFS-e has no taker, so one is inserted between the provider and the element that
    // follows it. The replacement needs that exact seam in the sample's text; if it were written
    // differently, nothing would be inserted and the address checks would find an empty taker. The
    // argument may also carry a foreign address after the national one.
    QString c = compNfse(QStringLiteral("901"), rps15());
    c.replace(QStringLiteral("</Prestador><OptanteSimplesNacional>"),
              QStringLiteral("</Prestador><TomadorServico><RazaoSocial>Ana</RazaoSocial>") + endereco +
                  QStringLiteral("</TomadorServico><OptanteSimplesNacional>"));
    return c;
}

// An answer of Sigep's, with its own RPS type and status codes.
QString comCodigosSigep(QString abrasf) {
    // The parameter is taken by value, so the edit is made on a copy and the caller's answer keeps
    // the usual codes. Both replacements match whole elements, which leaves any other "1" in the
    // answer alone.
    return abrasf.replace(QStringLiteral("<Tipo>1</Tipo>"), QStringLiteral("<Tipo>R1</Tipo>"))
        .replace(QStringLiteral("<Status>1</Status>"), QStringLiteral("<Status>CO</Status>"));
}

// The RPS of an issue cut out with its namespace: the document its signature was made over.
QString rpsAparte(const QString& dados) {
    // The first opening tag is paired with the last closing one, because an Rps element can hold
    // another Rps inside it; pairing with the first closing tag would cut the outer one short.
    // With "<a><Rps>x</Rps></a>" the start is 3 and the end is 9.
    const qsizetype inicio = dados.indexOf(QStringLiteral("<Rps>"));
    const qsizetype fim = dados.lastIndexOf(QStringLiteral("</Rps>"));
    // Covers a message with no RPS and one whose closing tag comes before the opening one; both
    // give an empty string, so mid below is never called with a negative length.
    if (inicio < 0 || fim < inicio)
        return QString();
    // The opening tag is written again with the namespace, which the element only inherited inside
    // the message. Canonical XML includes that declaration, so a signature made over the RPS alone
    // would not verify without it. The 5 is the length of "<Rps>": for a start of 3 and an end of
    // 9, mid(8, 1) takes just the content.
    return QStringLiteral("<Rps xmlns=\"") + kNsAbrasf + QStringLiteral("\">") +
           dados.mid(inicio + 5, fim - inicio - 5) + QStringLiteral("</Rps>");
}

} // namespace

// What each provider does that its family does not, one row each; each class in a city of its own.
class MensagemEditadaPorClasse : public MensagemEditada,
                                 public ::testing::WithParamInterface<ClasseEditada> {};

// All cases stand in one table and each run takes the rows of its own class. The provider is
// mounted once, so rows run in table order against the same city and settings; what a row changes
// in the configuration stays for the next row unless it puts it back.
TEST_P(MensagemEditadaPorClasse, EachProvidersOwnCases) {
    struct Caso {
        const char* nome;
        ClasseEditada classe;
        std::function<void()> verificar;
    };
    // A refusal by the city with one code, E10. It serves the rows where the request is what
    // matters: the call ends in a known way and the row needs no NFS-e in the answer.
    const QString gerarErro = QStringLiteral("<ListaMensagemRetorno>") +
                              mensagem(QStringLiteral("E10"), QStringLiteral("RPS já informado")) +
                              QStringLiteral("</ListaMensagemRetorno>");
    const std::vector<Caso> casos = {
        // --- iiBrasil --------------------------------------------------------------------------------------
        {"iiBrasil: the issue, substitution, cancellation and RPS query end with the digest the city "
         "computes",
         ClasseEditada::iiBrasil,
         [&] {
             // The order used throughout: the note, then the answer the city will give, then the
             // call, and only then the request taken from the city. An answer set after the call
             // would come too late for it.
             nota(15);
             responderCom(QStringLiteral("GerarNFSe"),
                          soapEditada({QStringLiteral("GerarNfseResponse"), QStringLiteral("outputXML")},
                                      resposta(QStringLiteral("GerarNfseResposta"), gerarErro)));
             emitir();
             const auto g = aceita(QStringLiteral("GerarNFSe"));
             // SHA-512 gives 64 bytes, hence 128 hex digits. The pattern also fixes the place: the
             // element must be the last child of the root, since the city hashes what stands
             // before it.
             EXPECT_TRUE(casaEditada(
                 g.dados, QStringLiteral("<Integridade>[0-9a-f]{128}</Integridade></GerarNfseEnvio>\\s*$")))
                 << g.dados.toStdString();
             // The content hashed here includes any signature in the message, because that also
             // stands before the integrity element. The digest therefore has to be computed after
             // signing; a signature added later would make the two values differ.
             const auto [calculada, enviada] = integridadeNaCidade(g.dados, kChaveTeste);
             EXPECT_EQ(calculada, enviada);
             // The signature is verified only when the message carries one. An empty string from
             // xmlsec is the good result; otherwise its text is shown by the failed comparison.
             if (g.dados.contains(QStringLiteral("Signature")))
                 EXPECT_EQ(xmlsec(g.dados), QString());
             // The key enters the digest only.
             EXPECT_FALSE(g.body.find(kChaveTeste.toStdString()) != std::string::npos);

             responderCom(
                 QStringLiteral("ConsultarNFSePorRps"),
                 soapEditada({QStringLiteral("ConsultarNfsePorRpsResponse"), QStringLiteral("outputXML")},
                             resposta(QStringLiteral("ConsultarNfseRpsResposta"), gerarErro)));
             // The same recomputation on a query, whose root and content differ from those of the
             // issue. It shows that the digest is made from the message actually sent.
             nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
             const auto [c2, e2] =
                 integridadeNaCidade(aceita(QStringLiteral("ConsultarNFSePorRps")).dados, kChaveTeste);
             EXPECT_EQ(c2, e2);

             responderCom(QStringLiteral("Cancelar"),
                          soapEditada({QStringLiteral("CancelarNfseResponse"), QStringLiteral("outputXML")},
                                      resposta(QStringLiteral("CancelarNfseResposta"), gerarErro)));
             TInfCancelamento canc;
             canc.NumeroNFSe = QStringLiteral("901");
             canc.SerieNFSe = QStringLiteral("A1");
             canc.CodCancelamento = QStringLiteral("1");
             canc.CodMunicipio = 3550308;
             nfse->CancelarNFSe(canc);
             // The city sends E10 alone. X209 is added by the program, after the city's own entry,
             // when the answer brings no confirmed cancellation, so both the set and the order are
             // checked.
             EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()),
                       (QStringList{QStringLiteral("E10"), QStringLiteral("X209")}))
                 << textos(nfse->WebService().CancelaNFSe().Erros());
             const auto c = aceita(QStringLiteral("Cancelar"));
             const auto [c3, e3] = integridadeNaCidade(c.dados, kChaveTeste);
             EXPECT_EQ(c3, e3);
             // The series given in the cancellation request has to appear in the message. The
             // digest comparison alone would not notice its absence, since it is made over
             // whatever was sent.
             EXPECT_TRUE(c.dados.contains(QStringLiteral("<Serie>A1</Serie>"))) << c.dados.toStdString();
         }},
        {"iiBrasil: the digest ignores blanks and line breaks and follows the key", ClasseEditada::iiBrasil,
         [&] {
             // Both texts contain the same printable characters in the same order. They differ
             // only in line breaks, indentation and a tab, so equal digests show that these
             // characters do not count.
             const QString junto =
                 QStringLiteral("<Pedido><Numero>901</Numero><Nome>Ana Cia</Nome></Pedido>");
             const QString espacado =
                 QStringLiteral("<Pedido>\r\n  <Numero>901</Numero>\n\t<Nome>Ana Cia</Nome>\n</Pedido>");
             EXPECT_EQ(IntegridadeiiBrasil(junto, kChaveTeste), IntegridadeiiBrasil(espacado, kChaveTeste));
             // Here the message stays the same and the key grows by one character, so a changed
             // digest can only come from the key.
             EXPECT_NE(IntegridadeiiBrasil(junto, kChaveTeste),
                       IntegridadeiiBrasil(junto, kChaveTeste + QLatin1Char('x')));
             EXPECT_EQ(IntegridadeiiBrasil(junto, kChaveTeste).size(), 128);
         }},
        {"iiBrasil: the batch, range and service queries carry no digest", ClasseEditada::iiBrasil,
         [&] {
             // One check for four operations. The operation name selects both the answer to give
             // and the request to read back, and the trace adds it to any failure, since all four
             // would otherwise report the same line.
             const auto semIntegridade = [&](const QString& operacao, const std::function<void()>& chamar) {
                 SCOPED_TRACE(operacao.toStdString());
                 responderCom(operacao, soapEditada({QStringLiteral("Resposta"), QStringLiteral("outputXML")},
                                                    resposta(QStringLiteral("Resposta"), gerarErro)));
                 chamar();
                 const auto q = aceita(operacao);
                 EXPECT_FALSE(q.dados.contains(QStringLiteral("Integridade"))) << q.dados.toStdString();
             };
             semIntegridade(QStringLiteral("ConsultarLote"),
                            [&] { nfse->ConsultarLoteRps(QStringLiteral("PROT-1"), QStringLiteral("12")); });
             semIntegridade(QStringLiteral("ConsultarNFSePorFaixa"), [&] {
                 nfse->ConsultarNFSePorFaixa(QStringLiteral("900"), QStringLiteral("905"));
             });
             semIntegridade(QStringLiteral("ConsultarNFSeServicoPrestado"), [&] {
                 nfse->ConsultarNFSeServicoPrestadoPorNumero(QStringLiteral("901"), 1, {}, {},
                                                             TtpPeriodo::tpEmissao);
             });
             semIntegridade(QStringLiteral("ConsultarNFSeServicoTomado"), [&] {
                 nfse->ConsultarNFSeServicoTomadoPorNumero(QStringLiteral("901"), 1, {}, {},
                                                           TtpPeriodo::tpEmissao);
             });
         }},
        {"iiBrasil: rooms in the RPS and the INI form, none, two in order, 1000 with the alert",
         ClasseEditada::iiBrasil,
         [&] {
             TNFSe& n = nota(15)->NFSe();
             EXPECT_FALSE(rps(n).contains(QStringLiteral("Quartos")));
             // The codes are entered in descending order on purpose. Output sorted by code would
             // put 3 before 7 and fail, so the XML and INI checks below also prove that the order
             // of entry is kept.
             for (int codigo : {7, 3}) {
                 TQuartoCollectionItem& q = *n.Quartos.New();
                 q.CodigoInternoQuarto = codigo;
                 q.QtdHospedes = 2;
                 // The check-in has a time of day, yet the expected XML holds the date alone. The
                 // daily rate is given as 180.5 and expected as 180.50, with two decimals.
                 q.CheckIn = QDateTime(QDate(2024, 3, 4), QTime(14, 0));
                 q.QtdDiarias = 3;
                 q.ValorDiaria = 180.5;
             }
             const QString xml = rps(n);
             EXPECT_TRUE(casaEditada(
                 xml,
                 QStringLiteral("<Quartos><Quarto><CodigoInternoQuarto>7</CodigoInternoQuarto><QtdHospedes>2"
                                "</QtdHospedes><CheckIn>2024-03-04</CheckIn><QtdDiaria>3</QtdDiaria>"
                                "<ValorDiaria>180.50</ValorDiaria></Quarto><Quarto><CodigoInternoQuarto>3<")))
                 << xml.toStdString();
             // INI sections are numbered from 001 with three digits, one for each room. Two rooms
             // give 001 and 002, and the absence of 003 shows that no empty section is written
             // after them.
             const QString ini = ultimo->GerarIni(n);
             EXPECT_TRUE(ini.contains(QStringLiteral("[Quartos001]")) &&
                         ini.contains(QStringLiteral("[Quartos002]")) &&
                         !ini.contains(QStringLiteral("[Quartos003]")))
                 << ini.toStdString();
             TNFSe lida;
             ASSERT_TRUE(ultimo->LerIni(ini, lida));
             // A hard stop, because the next lines index both rooms; with fewer than two there
             // would be nothing to compare.
             ASSERT_EQ(lida.Quartos.Count(), 2);
             EXPECT_EQ(lida.Quartos[0]->CodigoInternoQuarto, 7);
             EXPECT_EQ(lida.Quartos[1]->CodigoInternoQuarto, 3);
             EXPECT_EQ(lida.Quartos[1]->ValorDiaria, 180.5);
             // The RPS read back keeps its rooms.
             TNotaFiscal* relida = nfse->NotasFiscais().New();
             // The second way back: the XML written earlier is read into a new note. Room data and
             // the national tax code must both come back, so the reader has to know the same
             // elements as the writer.
             relida->LerXML(xml);
             ASSERT_EQ(relida->NFSe().Quartos.Count(), 2);
             EXPECT_EQ(relida->NFSe().Quartos[0]->QtdDiarias, 3);
             EXPECT_EQ(relida->NFSe().Servico.CodigoTributacaoNacional, "140101");

             // The rooms are removed first so that the INI text has no room section of its own.
             // The hand-written sections appended below are then the only ones the reader meets.
             n.Quartos.Clear();
             const QString semQuartos = ultimo->GerarIni(n);
             TNFSe sem;
             // A room section without CodigoInternoQuarto counts as no room at all: the reading
             // succeeds and the list stays empty. The quantity in it does not create a room.
             ASSERT_TRUE(ultimo->LerIni(semQuartos + QStringLiteral("\n[Quartos001]\nQtdHospedes=2\n"), sem));
             EXPECT_EQ(sem.Quartos.Count(), 0);
             // Unlike the absent code above, a value that is present but is not a number must stop
             // the reading. The message has to name the section and the key, so that the person
             // who typed "dois" can find it.
             try {
                 TNFSe ruim;
                 ultimo->LerIni(
                     semQuartos +
                         QStringLiteral("\n[Quartos001]\nCodigoInternoQuarto=101\nQtdHospedes=dois\n"),
                     ruim);
                 // Reached only if the bad value was accepted without an exception.
                 ADD_FAILURE() << "lido sem aviso";
             } catch (const std::exception& e) {
                 const QString m = QString::fromUtf8(e.what());
                 EXPECT_TRUE(m.contains(QStringLiteral("Quartos001")) &&
                             m.contains(QStringLiteral("QtdHospedes")))
                     << e.what();
             }

             // The list was emptied above, so this makes exactly 1000 rooms, one over the limit of
             // 999. All 1000 are still written; going over the limit raises an alert and drops
             // nothing.
             for (int i = 0; i < 1000; ++i)
                 n.Quartos.New()->CodigoInternoQuarto = i + 1;
             QString alertas;
             const QString mil = rps(n, &alertas);
             EXPECT_EQ(mil.count(QStringLiteral("<Quarto>")), 1000);
             EXPECT_TRUE(alertas.contains(QStringLiteral("Quarto")) &&
                         alertas.contains(QStringLiteral("Máximo 999")))
                 << alertas.toStdString();
         }},
        {"iiBrasil: the one-by-one answer, its link, its messages, a plain-text answer",
         ClasseEditada::iiBrasil,
         [&] {
             // Runs one issue with the given answer content. The list is cleared and refilled each
             // time so that what an earlier answer left on a note cannot be mistaken for a new
             // result. It returns a pointer because a reference could not be set again for the
             // next call.
             const auto gerar = [&](const QString& conteudo) {
                 responderCom(QStringLiteral("GerarNFSe"),
                              soapEditada({QStringLiteral("GerarNfseResponse"), QStringLiteral("outputXML")},
                                          resposta(QStringLiteral("GerarNfseResposta"), conteudo)));
                 nfse->NotasFiscais().Clear();
                 nota(15);
                 return &emitir();
             };
             // Builds the answer that carries only the identification of the NFS-e. The link goes
             // in as base64, so the address expected later shows that the provider decoded it.
             const auto info = [](const QByteArray& link) {
                 return QStringLiteral(
                            "<InformacoesNfse><NumeroNfse>901</NumeroNfse><SerieNfse>A1</SerieNfse>"
                            "<CodigoVerificacao>CV901</CodigoVerificacao><LinkNfse>") +
                        QString::fromLatin1(link.toBase64()) +
                        QStringLiteral("</LinkNfse></InformacoesNfse>");
             };
             TNFSeEmiteResponse* r = gerar(info("https://nfse.limeira.example/n/901?c=CV901"));
             EXPECT_EQ(codigos(r->Erros()), QStringList()) << textos(r->Erros());
             EXPECT_EQ(r->NumeroNota, "901");
             EXPECT_EQ(r->SerieNota, "A1");
             EXPECT_EQ(r->CodigoVerificacao, "CV901");
             EXPECT_EQ(r->Link, "https://nfse.limeira.example/n/901?c=CV901");
             // No NFS-e document comes in this answer: the note is not marked issued.
             EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().isEmpty() ||
                         !nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("901")));

             // This text decodes correctly but is not a web address. The link must then stay
             // empty, and the user gets an alert instead of an error.
             r = gerar(info("javascript:alert(1)"));
             EXPECT_EQ(r->Link, QString());
             EXPECT_EQ(codigos(r->Alertas()), QStringList{QStringLiteral("X204")});

             // The RPS query can be answered with the same block of information, so number and
             // link must be read there by the same rules as in the issue.
             responderCom(
                 QStringLiteral("ConsultarNFSePorRps"),
                 soapEditada({QStringLiteral("ConsultarNfsePorRpsResponse"), QStringLiteral("outputXML")},
                             resposta(QStringLiteral("ConsultarNfseRpsResposta"),
                                      info("https://nfse.limeira.example/n/901"))));
             nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
             TNFSeConsultaNFSeporRpsResponse& q = nfse->WebService().ConsultaNFSeporRps();
             EXPECT_EQ(codigos(q.Erros()), QStringList()) << textos(q.Erros());
             EXPECT_EQ(q.NumeroNota, "901");
             EXPECT_EQ(q.Link, "https://nfse.limeira.example/n/901");

             // With a plain refusal the city's E10 comes first, followed by X202, the program's
             // own entry when no NFS-e came back.
             r = gerar(gerarErro);
             EXPECT_EQ(codigos(r->Erros()), (QStringList{QStringLiteral("E10"), QStringLiteral("X202")}));

             // The bare ampersand means this answer could not be parsed as XML. Its text must
             // reach the user unchanged as the first error, because it is the only explanation the
             // city gave.
             responderCom(QStringLiteral("GerarNFSe"), "Servico em manutencao & volta as 18h", 200,
                          "text/plain; charset=utf-8");
             nfse->NotasFiscais().Clear();
             nota(15);
             TNFSeEmiteResponse& t = emitir();
             // Makes sure there is an entry before the first one is read.
             ASSERT_GE(t.Erros().Count(), 1) << textos(t.Erros());
             EXPECT_EQ(t.Erros()[0]->Descricao, "Servico em manutencao & volta as 18h");
         }},
        // --- ISSGoiania ------------------------------------------------------------------------------------
        {"ISSGoiania: the signature moved after the declaration, verifying; its RPS without the family's "
         "elements",
         ClasseEditada::ISSGoiania,
         [&] {
             TNFSe& n = nota(15)->NFSe();
             const QString xml = rps(n);
             for (const char* ausente : {"<ItemListaServico>", "<CodigoCnae>", "<Competencia>", "<ValorIss>",
                                         "<IssRetido>", "<ResponsavelRetencao>", "<ExigibilidadeISS>"})
                 EXPECT_FALSE(xml.contains(QLatin1String(ausente))) << ausente << "\n" << xml.toStdString();
             EXPECT_TRUE(
                 xml.contains(QStringLiteral("<CodigoTributacaoMunicipio>1401</CodigoTributacaoMunicipio>")));
             // The Id joins "rps", the number and the series: 15 and A give rps15A. The signature
             // refers to its element by Id, so its form is part of what the city receives.
             EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"rps15A\""))) << xml.toStdString();
             EXPECT_TRUE(casaEditada(xml, QStringLiteral("<DataEmissao>2024-03-05T10:20:30")));
             // An empty municipal code still produces its element, in either of the two ways XML
             // can write an empty one. The code is then put back, because the same note is sent
             // below.
             n.Servico.CodigoTributacaoMunicipio.clear();
             EXPECT_TRUE(casaEditada(
                 rps(n), QStringLiteral("<CodigoTributacaoMunicipio\\s*/>|"
                                        "<CodigoTributacaoMunicipio></CodigoTributacaoMunicipio>")));
             n.Servico.CodigoTributacaoMunicipio = QStringLiteral("1401");

             responderCom(
                 QStringLiteral("GerarNFSe"),
                 soapEditada({QStringLiteral("GerarNfseResponse"), QStringLiteral("GerarNfseResult")},
                             resposta(QStringLiteral("GerarNfseResposta"), gerarErro)));
             emitir();
             const auto g = aceita(QStringLiteral("GerarNFSe"));
             // The signature must follow the declaration directly. Together with the next pattern,
             // which wants it to be the last thing inside the Rps, this leaves one possible place
             // for it.
             EXPECT_TRUE(casaEditada(
                 g.dados, QStringLiteral("</InfDeclaracaoPrestacaoServico><(\\w+:)?Signature[ >]")))
                 << g.dados.toStdString();
             EXPECT_TRUE(
                 casaEditada(g.dados, QStringLiteral("</(\\w+:)?Signature></Rps></GerarNfseEnvio>\\s*$")))
                 << g.dados.toStdString();
             // Exactly one signature: moving it must not leave a copy at the old place.
             EXPECT_EQ(g.dados.count(QRegularExpression(QStringLiteral("<(\\w+:)?Signature[ >]"))), 1);
             // Verification runs on the text as sent, after the move. A signature depends on the
             // namespaces in force around it, so being in the right place does not yet prove that
             // it still holds.
             EXPECT_EQ(xmlsec(g.dados, QStringLiteral("http://nfse.goiania.go.gov.br/xsd/nfse_gyn_v02.xsd")),
                       QString())
                 << g.dados.toStdString();
         }},
        {"ISSGoiania: L000 is an alert even without text; two CompNfse, each to its RPS; a CompNfse without "
         "its RPS stops the reading, named",
         ClasseEditada::ISSGoiania,
         [&] {
             // One list with both kinds of notice, L000 without text and XL000 with some, followed
             // by two NFS-e. Neither notice may become an error or keep the notes after it from
             // being read.
             const QString lista =
                 QStringLiteral("<ListaMensagemRetorno>") + mensagem(QStringLiteral("L000"), QString()) +
                 mensagem(QStringLiteral("XL000"), QStringLiteral("Aviso")) +
                 QStringLiteral("</ListaMensagemRetorno><ListaNfse>") +
                 compNfse(QStringLiteral("901"), rps15()) +
                 compNfse(QStringLiteral("902"),
                          {QStringLiteral("16"), QStringLiteral("A"), QStringLiteral("2024-03-05")}) +
                 QStringLiteral("</ListaNfse>");
             const auto gerar = [&](const QString& conteudo) {
                 responderCom(
                     QStringLiteral("GerarNFSe"),
                     soapEditada({QStringLiteral("GerarNfseResponse"), QStringLiteral("GerarNfseResult")},
                                 resposta(QStringLiteral("GerarNfseResposta"), conteudo)));
                 nfse->NotasFiscais().Clear();
                 nota(15);
                 return &emitir();
             };
             // One RPS goes; the second NFS-e comes as a note of its own.
             const auto nota902 = [&] {
                 // Looks through the whole list, since the position of the added note is not
                 // fixed. The cast on the null result gives the lambda a single return type, the
                 // pointer to a note.
                 for (int i = 0; i < nfse->NotasFiscais().Count(); ++i)
                     if (nfse->NotasFiscais()[i]->XmlNfse().contains(QStringLiteral("<Numero>902</Numero>")))
                         return nfse->NotasFiscais()[i];
                 return static_cast<TNotaFiscal*>(nullptr);
             };
             TNFSeEmiteResponse* r = gerar(lista);
             EXPECT_EQ(codigos(r->Erros()), QStringList()) << textos(r->Erros());
             EXPECT_EQ(codigos(r->Alertas()), (QStringList{QStringLiteral("L000"), QStringLiteral("XL000")}));
             EXPECT_TRUE(nfse->NotasFiscais()
                             .FindByRps(QStringLiteral("15"))
                             ->XmlNfse()
                             .contains(QStringLiteral("<Numero>901</Numero>")));
             // Must hold before the pointer is used on the next line. The note added to the list
             // has to carry RPS 16, the one named in its own answer.
             ASSERT_NE(nota902(), nullptr);
             EXPECT_EQ(nota902()->NFSe().IdentificacaoRps.Numero, "16");

             // The faulty NFS-e stands first and a good one follows. That order is what shows the
             // reading stops: 902 names its RPS correctly and must still be absent from the list
             // afterwards.
             r = gerar(QStringLiteral("<ListaNfse>") + compNfse(QStringLiteral("901"), {}) +
                       compNfse(QStringLiteral("902"),
                                {QStringLiteral("16"), QStringLiteral("A"), QStringLiteral("2024-03-05")}) +
                       QStringLiteral("</ListaNfse>"));
             ASSERT_EQ(codigos(r->Erros()), QStringList{QStringLiteral("X203")});
             EXPECT_TRUE(r->Erros()[0]->Descricao.contains(QStringLiteral("IdentificacaoRps")));
             EXPECT_EQ(nota902(), nullptr);
         }},
        {"ISSGoiania: a cancelled NFS-e by RPS, and one whose cancellation lacks its confirmation",
         ClasseEditada::ISSGoiania,
         [&] {
             // The confirmation's time is on the day after the issue. With two different dates, a
             // reader that took one for the other would be caught by the checks on DataCanc and
             // Data.
             const QString cancelada = QStringLiteral(
                 "<NfseCancelamento><Confirmacao><DataHora>2024-03-06T09:00:00-03:00</DataHora></Confirmacao>"
                 "</NfseCancelamento>");
             const auto consultar = [&](const QString& comp) {
                 responderCom(QStringLiteral("ConsultarNFSePorRps"),
                              soapEditada({QStringLiteral("ConsultarNfseRpsResponse"),
                                           QStringLiteral("ConsultarNfseRpsResult")},
                                          resposta(QStringLiteral("ConsultarNfseRpsResposta"), comp)));
                 nfse->NotasFiscais().Clear();
                 nota(15);
                 nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
                 return &nfse->WebService().ConsultaNFSeporRps();
             };
             TNFSeConsultaNFSeporRpsResponse* r =
                 consultar(compNfse(QStringLiteral("901"), rps15(), cancelada));
             EXPECT_EQ(codigos(r->Erros()), QStringList()) << textos(r->Erros());
             EXPECT_EQ(r->DescSituacao, "Nota Cancelada");
             EXPECT_EQ(r->DataCanc,
                       QDateTime::fromString(QStringLiteral("2024-03-06T09:00:00-03:00"), Qt::ISODate));
             EXPECT_EQ(r->Data,
                       QDateTime::fromString(QStringLiteral("2024-03-05T10:20:30-03:00"), Qt::ISODate));
             EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("<Numero>901</Numero>")));

             // The cancellation element is present but has no confirmation inside. This must not
             // pass for a cancelled note or for a valid one: X203 names the missing element and
             // the note does not receive the XML.
             r = consultar(compNfse(QStringLiteral("901"), rps15(),
                                    QStringLiteral("<NfseCancelamento></NfseCancelamento>")));
             ASSERT_EQ(codigos(r->Erros()), QStringList{QStringLiteral("X203")});
             EXPECT_TRUE(r->Erros()[0]->Descricao.contains(QStringLiteral("Confirmacao")));
             EXPECT_FALSE(
                 nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("<Numero>901</Numero>")));
         }},
        {"ISSGoiania: the city file beside the program names the city; foreign takers are EX unless 1058",
         ClasseEditada::ISSGoiania,
         [&] {
             // Four lines, two of them usable. "sem campos" has no fields and "abc" is not a
             // numeric code, so two are counted as ignored. The first line has blanks around the
             // name and a CRLF ending, and its name must come out trimmed.
             const TCidadesISSGoiania lidas = LerCidadesISSGoiania(
                 QStringLiteral("550308; São Paulo ;SP\r\nsem campos\nabc;Cidade;GO\n208707;Goiânia;GO\n"));
             EXPECT_EQ(lidas.ignoradas, 2);
             EXPECT_EQ(lidas.cidades.value(QStringLiteral("550308")).first, QStringLiteral("São Paulo"));

             const QString arquivo = QDir(QCoreApplication::applicationDirPath())
                                         .filePath(QStringLiteral("CidadesISSGoiania.txt"));
             const auto ler = [&](const QString& endereco) {
                 TNotaFiscal* n = nfse->NotasFiscais().New();
                 n->LerXML(compNfseComTomador(endereco));
                 return n->NFSe().Tomador.Endereco;
             };
             const QString semUf =
                 QStringLiteral("<Endereco><Endereco>Rua "
                                "A</Endereco><CodigoMunicipio>93550308</CodigoMunicipio></Endereco>");
             // Works only while the file does not exist yet, so it has to run before the file is
             // written.
             EXPECT_EQ(ler(semUf).xMunicipio, QString()); // no file: no name, no error
             {
                 // The inner block ends the life of the QFile, which closes it and flushes its
                 // content before anything below reads it.
                 QFile f(arquivo);
                 ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << arquivo.toStdString();
                 // The code in the answers is 93550308. Without its first digit it is 3550308,
                 // without its first two it is 550308, and the file lists both. The expected name
                 // comes from the 3550308 line, although the other one stands earlier.
                 f.write(QStringLiteral("550308;Errada;RJ\n3550308;São Paulo;SP\n").toUtf8());
             }
             const TEndereco a = ler(semUf);
             // The answer names a state of its own. It must win over the file, so the city's name
             // comes from the file and the state stays MG where the file says SP.
             const TEndereco b =
                 ler(QStringLiteral("<Endereco><Endereco>Rua A</Endereco><CodigoMunicipio>93550308"
                                    "</CodigoMunicipio><Uf>MG</Uf></Endereco>"));
             // A foreign country code, 840, gives the state EX, and the complete foreign address
             // replaces the street. Code 1058 in the next address leaves the state from the answer
             // untouched.
             const TEndereco ex =
                 ler(semUf + QStringLiteral("<EnderecoExterior><CodigoPais>840</CodigoPais>"
                                            "<EnderecoCompletoExterior>5th Avenue 1"
                                            "</EnderecoCompletoExterior></EnderecoExterior>"));
             const TEndereco br =
                 ler(QStringLiteral("<Endereco><Endereco>Rua A</Endereco><CodigoMunicipio>93550308"
                                    "</CodigoMunicipio><Uf>MG</Uf></Endereco><EnderecoExterior>"
                                    "<CodigoPais>1058</CodigoPais></EnderecoExterior>"));
             // All four addresses are read before the file is removed, and the checks come last. A
             // file left behind would give the city a name in the read at the start of this case
             // on the next run.
             QFile::remove(arquivo);
             EXPECT_EQ(a.xMunicipio, QStringLiteral("São Paulo"));
             EXPECT_EQ(a.UF, "SP");
             EXPECT_EQ(b.xMunicipio, QStringLiteral("São Paulo"));
             EXPECT_EQ(b.UF, "MG");
             EXPECT_EQ(ex.UF, "EX");
             EXPECT_EQ(ex.Endereco, "5th Avenue 1");
             EXPECT_EQ(br.UF, "MG");
         }},
        // --- ISSJoinville ----------------------------------------------------------------------------------
        {"ISSJoinville: the names of the request's environment, the schema folder of each",
         ClasseEditada::ISSJoinville,
         [&] {
             // The schema calls are made through the concrete class, while ultimo holds the base
             // type. A cast to a reference throws if another provider was mounted, so the case
             // cannot go on with the wrong one.
             auto& p = dynamic_cast<TRUVeNFSeProviderISSJoinville204&>(*ultimo);
             nota(15);
             responderCom(
                 QStringLiteral("Recepcionar"),
                 soapEditada(
                     {},
                     resposta(QStringLiteral("EnviarLoteRpsResposta"),
                              QStringLiteral("<NumeroLote>12</NumeroLote><DataRecebimento>2024-03-05T10:21:00"
                                             "-03:00</DataRecebimento><Protocolo>P-12</Protocolo>"))));
             TNFSeEmiteResponse& e = emitir(TmodoEnvio::meLoteAssincrono);
             EXPECT_EQ(codigos(e.Erros()), QStringList()) << textos(e.Erros());
             EXPECT_EQ(e.Protocolo, "P-12");
             const auto h = aceita(QStringLiteral("Recepcionar"));
             // The SOAP action is the environment's base joined to the message name. The body must
             // declare the base itself, and the message inside it the base followed by "schema";
             // the signature is checked under that second name.
             EXPECT_EQ(h.soapAction, kHomJoinville.toStdString() + "EnviarLoteRpsEnvio");
             EXPECT_NE(h.body.find("xmlns=\"" + kHomJoinville.toStdString() + "\""), std::string::npos)
                 << h.body;
             EXPECT_TRUE(
                 h.dados.contains(QStringLiteral("xmlns=\"") + kHomJoinville + QStringLiteral("schema\"")));
             EXPECT_EQ(xmlsec(h.dados, kHomJoinville + QStringLiteral("schema")), QString())
                 << h.dados.toStdString();
             EXPECT_TRUE(p.GetSchemaPath().endsWith(QStringLiteral("/ISSJoinville/2.04/Homologacao/")))
                 << p.GetSchemaPath().toStdString();

             // The same provider, now in production: the production names, folder and schema namespace.
             nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
             // Schema validation is off for the production send only, and is turned on again at
             // the end of the case.
             p.GetConfigSchemas().Validar = false;
             const size_t antes = enviados();
             emitir(TmodoEnvio::meLoteAssincrono);
             // Stops the case if nothing new was sent. Otherwise ultima() would return the earlier
             // request, and its names would be checked as if they were the production ones.
             ASSERT_GT(enviados(), antes);
             const auto pr = ultima();
             EXPECT_EQ(pr.soapAction, kProJoinville.toStdString() + "EnviarLoteRpsEnvio");
             EXPECT_NE(pr.body.find("xmlns=\"" + kProJoinville.toStdString() + "schema\""), std::string::npos)
                 << pr.body;
             EXPECT_EQ(pr.body.find(kHomJoinville.toStdString()), std::string::npos) << pr.body;
             EXPECT_TRUE(p.GetSchemaPath().endsWith(QStringLiteral("/ISSJoinville/2.04/Producao/")));
             // The next case runs on the same provider and expects the test environment's names,
             // so the environment and validation go back to what they were.
             nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
             p.GetConfigSchemas().Validar = true;
         }},
        {"ISSJoinville: the RPS query and the cancellation as the family reads them",
         ClasseEditada::ISSJoinville,
         [&] {
             nota(15);
             responderCom(QStringLiteral("ConsultarNFSePorRps"),
                          soapEditada({}, resposta(QStringLiteral("ConsultarNfseRpsResposta"),
                                                   compNfse(QStringLiteral("901"), rps15()))));
             nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
             const auto q = aceita(QStringLiteral("ConsultarNFSePorRps"));
             EXPECT_EQ(q.soapAction, kHomJoinville.toStdString() + "ConsultarNfseRpsEnvio");
             EXPECT_EQ(nfse->WebService().ConsultaNFSeporRps().NumeroNota, "901")
                 << textos(nfse->WebService().ConsultaNFSeporRps().Erros());

             // A complete confirmation, with the original request and a date. It is what turns the
             // result into "Cancelado"; the other cancellation answers in these tests hold only an
             // error list.
             responderCom(
                 QStringLiteral("Cancelar"),
                 soapEditada({}, resposta(QStringLiteral("CancelarNfseResposta"),
                                          QStringLiteral(
                                              "<RetCancelamento><NfseCancelamento><Confirmacao>"
                                              "<Pedido><InfPedidoCancelamento Id=\"C901\"><IdentificacaoNfse>"
                                              "<Numero>901</Numero></IdentificacaoNfse><CodigoCancelamento>1"
                                              "</CodigoCancelamento></InfPedidoCancelamento></Pedido>"
                                              "<DataHora>2024-03-06T09:00:00-03:00</DataHora>"
                                              "</Confirmacao></NfseCancelamento>"
                                              "</RetCancelamento>"))));
             TInfCancelamento canc;
             canc.NumeroNFSe = QStringLiteral("901");
             canc.CodCancelamento = QStringLiteral("1");
             canc.CodMunicipio = 3550308;
             nfse->CancelarNFSe(canc);
             const auto c = aceita(QStringLiteral("Cancelar"));
             // The signature is checked under the schema namespace of the environment in use, as
             // it was for the issue.
             EXPECT_EQ(xmlsec(c.dados, kHomJoinville + QStringLiteral("schema")), QString())
                 << c.dados.toStdString();
             TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
             EXPECT_EQ(r.RetCancelamento().Situacao, "Cancelado") << textos(r.Erros());
         }},
        {"ISSJoinville: the batch query, unreadable (3), with two CompNfse (4), with one lacking InfNfse",
         ClasseEditada::ISSJoinville,
         [&] {
             // Two notes, 15 and 16, are put in the list each time, so that each NFS-e in an
             // answer has an RPS to match and nothing remains from the previous answer.
             const auto consultar = [&](const std::string& corpo) {
                 responderCom(QStringLiteral("ConsultarLote"), corpo);
                 nfse->NotasFiscais().Clear();
                 nota(15);
                 nota(16);
                 nfse->ConsultarLoteRps(QStringLiteral("P-12"), QStringLiteral("12"));
                 return &nfse->WebService().ConsultaLoteRps();
             };
             const QString dois = compNfse(QStringLiteral("901"), rps15()) +
                                  compNfse(QStringLiteral("902"), {QStringLiteral("16"), QStringLiteral("A"),
                                                                   QStringLiteral("2024-03-05")});
             TNFSeConsultaLoteRpsResponse* r =
                 consultar(soapEditada({}, resposta(QStringLiteral("ConsultarLoteRpsResposta"),
                                                    QStringLiteral("<Situacao>2</Situacao><ListaNfse>") +
                                                        dois + QStringLiteral("</ListaNfse>"))));
             aceita(QStringLiteral("ConsultarLote"));
             EXPECT_EQ(codigos(r->Erros()), QStringList()) << textos(r->Erros());
             // The answer itself says 2. The expected 4 shows that the situation is set from the
             // NFS-e read out of the answer, not copied from its Situacao element.
             EXPECT_EQ(r->Situacao, "4");
             EXPECT_TRUE(nfse->NotasFiscais()
                             .FindByRps(QStringLiteral("16"))
                             ->XmlNfse()
                             .contains(QStringLiteral("<Numero>902</Numero>")));

             // Text that is no XML reaches the reader, which cannot parse it: the batch stays in "3".
             r = consultar("Servidor ocupado, tente mais tarde");
             EXPECT_EQ(r->Situacao, "3");
             EXPECT_EQ(codigos(r->Erros()), QStringList{QStringLiteral("X999")});

             // Removes the inner element and keeps its CompNfse shell. The pattern takes
             // everything from the first opening to the last closing tag, and the dot does not
             // cross line breaks, so the sample must have that element on one line.
             QString semInf = compNfse(QStringLiteral("902"), rps15());
             semInf.replace(QRegularExpression(QStringLiteral("<InfNfse.*</InfNfse>")), QString());
             // Here the good NFS-e comes first. It must be kept on its note even though the one
             // after it raises X203: an error later in the list does not undo what was already
             // read.
             r = consultar(soapEditada({}, resposta(QStringLiteral("ConsultarLoteRpsResposta"),
                                                    QStringLiteral("<ListaNfse>") +
                                                        compNfse(QStringLiteral("901"), rps15()) + semInf +
                                                        QStringLiteral("</ListaNfse>"))));
             ASSERT_EQ(codigos(r->Erros()), QStringList{QStringLiteral("X203")});
             EXPECT_TRUE(r->Erros()[0]->Descricao.contains(QStringLiteral("InfNfse")));
             EXPECT_TRUE(nfse->NotasFiscais()
                             .FindByRps(QStringLiteral("15"))
                             ->XmlNfse()
                             .contains(QStringLiteral("<Numero>901</Numero>")));
         }},
        // --- Sigep -----------------------------------------------------------------------------------------
        {"Sigep: no user or no password stops before anything is sent", ClasseEditada::Sigep,
         [&] {
             auto& e = nfse->Configuracoes().Geral().Emitente;
             const QString usuario = e.WSUser, senha = e.WSSenha;
             // The flag says which credential is blank on each pass. First the user is empty and
             // the password kept, giving X119; then the user is back and the password is empty,
             // giving X120.
             for (const auto& [semUsuario, codigo] :
                  {std::pair{true, QStringLiteral("X119")}, std::pair{false, QStringLiteral("X120")}}) {
                 e.WSUser = semUsuario ? QString() : usuario;
                 e.WSSenha = semUsuario ? senha : QString();
                 nfse->NotasFiscais().Clear();
                 nota(15);
                 // The count is taken on each pass, just before sending, so an unchanged value
                 // proves that this very attempt never reached the city.
                 const size_t antes = enviados();
                 TNFSeEmiteResponse& r = emitir();
                 EXPECT_EQ(codigos(r.Erros()), QStringList{codigo});
                 EXPECT_EQ(enviados(), antes);
             }
             // The last pass was the one without a password, so the response still describes that
             // error.
             EXPECT_EQ(nfse->WebService().Emite().Erros()[0]->Descricao,
                       QString::fromUtf8("Emitente.WSSenha não informada."));
             // Both credentials are put back because the following cases send messages with the
             // same settings.
             e.WSUser = usuario;
             e.WSSenha = senha;
         }},
        {"Sigep: the credentials first, as text, an empty key sent empty; the signatures still verify",
         ClasseEditada::Sigep,
         [&] {
             auto& e = nfse->Configuracoes().Geral().Emitente;
             // The empty key and the new password are not put back, so later rows of this class
             // run with them. Their patterns therefore go no further than the opening of the user
             // element.
             e.WSChaveAcesso.clear();
             e.WSSenha = QStringLiteral("Senha<&>9");
             nota(15);
             responderCom(
                 QStringLiteral("GerarNFSe"),
                 soapEditada({QStringLiteral("gerarNfseResponse"), QStringLiteral("GerarNfseRetorno")},
                             resposta(QStringLiteral("GerarNfseResposta"), gerarErro)));
             TNFSeEmiteResponse& r = emitir();
             const auto g = aceita(QStringLiteral("GerarNFSe"));
             // The password has the three characters that XML must escape in this order: Senha<&>9
             // is expected as Senha&lt;&amp;&gt;9. The empty key keeps its element, and the whole
             // block comes before the Rps as the first child of the root.
             EXPECT_TRUE(casaEditada(
                 g.dados, QStringLiteral("<GerarNfseEnvio[^>]*><credenciais><usuario>usuario</usuario>"
                                         "<senha>Senha&lt;&amp;&gt;9</senha>(<chavePrivada/>|"
                                         "<chavePrivada></chavePrivada>)</credenciais><Rps")))
                 << g.dados.toStdString();
             EXPECT_TRUE(g.dados.contains(QStringLiteral("<Tipo>R1</Tipo>")));
             EXPECT_TRUE(g.dados.contains(QStringLiteral("<Status>CO</Status>")));
             // The RPS is signed on its own, before it goes into the message; the credentials stand outside
             // it.
             EXPECT_EQ(xmlsec(rpsAparte(g.dados)), QString()) << g.dados.toStdString();
             // The response's copy of the envelope must not show the password. Searching for
             // "Senha" alone finds it in both plain and escaped form, while the lowercase element
             // name does not match.
             EXPECT_FALSE(r.EnvelopeEnvio.contains(QStringLiteral("Senha"))) << r.EnvelopeEnvio.toStdString();
         }},
        {"Sigep: the batch query carries the credentials, is held to the package without them, and is "
         "answered "
         "in the synchronous batch's element",
         ClasseEditada::Sigep,
         [&] {
             // The query is answered under the name of another operation, the synchronous batch.
             // Reading E10 out of it shows that the provider looks for that element here.
             responderCom(QStringLiteral("ConsultarLote"),
                          soapEditada({QStringLiteral("consultarLoteRpsResponse"),
                                       QStringLiteral("ConsultarLoteRpsResposta")},
                                      resposta(QStringLiteral("EnviarLoteRpsSincronoResposta"), gerarErro)));
             nfse->ConsultarLoteRps(QStringLiteral("P-12"), QStringLiteral("12"));
             const auto q = aceita(QStringLiteral("ConsultarLote"));
             EXPECT_TRUE(
                 casaEditada(q.dados, QStringLiteral("<ConsultarLoteRpsEnvio[^>]*><credenciais><usuario>")))
                 << q.dados.toStdString();
             EXPECT_EQ(codigos(nfse->WebService().ConsultaLoteRps().Erros()),
                       (QStringList{QStringLiteral("E10"), QStringLiteral("X202")}))
                 << textos(nfse->WebService().ConsultaLoteRps().Erros());
         }},
        {"Sigep: the RPS query loses its series, the cancellation its city code, its reason renamed",
         ClasseEditada::Sigep,
         [&] {
             responderCom(QStringLiteral("ConsultarNFSePorRps"),
                          soapEditada({QStringLiteral("consultarNfseRpsResponse"),
                                       QStringLiteral("ConsultarNfseRpsResposta")},
                                      resposta(QStringLiteral("ConsultarNfseRpsResposta"),
                                               comCodigosSigep(compNfse(QStringLiteral("901"), rps15())))));
             nota(15);
             // The caller passes the series A, but the message must go without it: number and type
             // only. The type is given in the city's own form, R1, and has to arrive unchanged.
             nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("R1"));
             const auto q = aceita(QStringLiteral("ConsultarNFSePorRps"));
             EXPECT_TRUE(
                 casaEditada(q.dados, QStringLiteral("<IdentificacaoRps><Numero>15</Numero><Tipo>R1</Tipo>"
                                                     "</IdentificacaoRps>")))
                 << q.dados.toStdString();
             EXPECT_EQ(nfse->WebService().ConsultaNFSeporRps().NumeroNota, "901")
                 << textos(nfse->WebService().ConsultaNFSeporRps().Erros());

             responderCom(
                 QStringLiteral("Cancelar"),
                 soapEditada({QStringLiteral("cancelarNfseResponse"), QStringLiteral("CancelarNfseResposta")},
                             resposta(QStringLiteral("CancelarNfseResposta"), gerarErro)));
             TInfCancelamento canc;
             canc.NumeroNFSe = QStringLiteral("901");
             canc.CodCancelamento = QStringLiteral("1");
             // The reason is typed with an accent and expected without it, "emissao", under
             // another element name. The verification code is set as well and must survive the
             // cuts.
             canc.MotCancelamento = QStringLiteral("Erro na emissão");
             canc.CodVerificacao = QStringLiteral("CV901");
             canc.CodMunicipio = 3550308;
             nfse->CancelarNFSe(canc);
             const auto c = aceita(QStringLiteral("Cancelar"));
             EXPECT_TRUE(c.dados.contains(
                 QStringLiteral("<DescricaoCancelamento>Erro na emissao</DescricaoCancelamento>")))
                 << c.dados.toStdString();
             EXPECT_FALSE(c.dados.contains(QStringLiteral("MotivoCancelamento")));
             EXPECT_FALSE(c.dados.contains(QStringLiteral("CodigoMunicipio")));
             EXPECT_TRUE(c.dados.contains(QStringLiteral("<CodigoVerificacao>CV901</CodigoVerificacao>")));
             EXPECT_TRUE(casaEditada(c.dados, QStringLiteral("<CancelarNfseEnvio[^>]*><credenciais>")));
             // Verified on the final text, with the reason renamed and the city code gone, so
             // these edits must not touch anything that was already signed.
             EXPECT_EQ(xmlsec(c.dados), QString()) << c.dados.toStdString();
             EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()),
                       (QStringList{QStringLiteral("E10"), QStringLiteral("X209")}));
         }},
        // --- MegaSoft --------------------------------------------------------------------------------------
        {"MegaSoft: the RPS query 15/A/1 with its number only; an empty NBS, the postal code after Bairro",
         ClasseEditada::MegaSoft,
         [&] {
             // The answer is built in the family's namespace and then moved to this city's by text
             // replacement. Reading number 901 out of it shows that the provider accepts the
             // city's namespace.
             responderCom(
                 QStringLiteral("ConsultarNFSePorRps"),
                 soapEditada(
                     {QStringLiteral("ConsultarNfsePorRpsResponse"), QStringLiteral("outputXML")},
                     QString(resposta(QStringLiteral("ConsultarNfseRpsResposta"),
                                      compNfse(QStringLiteral("901"), rps15())))
                         .replace(kNsAbrasf,
                                  QStringLiteral("http://megasoftarrecadanet.com.br/xsd/nfse_v01.xsd"))));
             nota(15);
             nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
             const auto q = aceita(QStringLiteral("ConsultarNFSePorRps"));
             EXPECT_TRUE(
                 q.dados.contains(QStringLiteral("<IdentificacaoRps><Numero>15</Numero></IdentificacaoRps>")))
                 << q.dados.toStdString();
             EXPECT_EQ(nfse->WebService().ConsultaNFSeporRps().NumeroNota, "901")
                 << textos(nfse->WebService().ConsultaNFSeporRps().Erros());

             // The note as typed, not as the answer read into it.
             nfse->NotasFiscais().Clear();
             TNFSe& n = nota(15)->NFSe();
             // Two empty fields are treated differently in this layout. An empty NBS code keeps an
             // empty element and raises an alert, while an empty postal code, tested at the end of
             // the case, leaves no element at all.
             n.Servico.CodigoNBS.clear();
             QString alertas;
             const QString xml = rps(n, &alertas);
             EXPECT_TRUE(
                 casaEditada(xml, QStringLiteral("<CodigoTributacaoMunicipio>1401</CodigoTributacaoMunicipio>"
                                                 "(<NumeroNbs/>|<NumeroNbs></NumeroNbs>)<Discriminacao>")))
                 << xml.toStdString();
             EXPECT_TRUE(alertas.contains(QStringLiteral("NumeroNbs"))) << alertas.toStdString();
             EXPECT_TRUE(
                 xml.contains(QStringLiteral("<Bairro>Centro</Bairro><Cep>01001000</Cep><CodigoMunicipio>")))
                 << xml.toStdString();
             EXPECT_TRUE(casaEditada(xml, QStringLiteral("<DataEmissao>2024-03-05T10:20:30")));
             // Elements that this layout leaves out. The list is checked one by one so that a
             // failure names the element that appeared.
             for (const char* ausente : {"<Serie>", "<Tipo>", "<Status>", "<Competencia>", "<ValorIss>",
                                         "<Contato>", "<Uf>", "<OptanteSimplesNacional>"})
                 EXPECT_FALSE(xml.contains(QLatin1String(ausente))) << ausente;
             n.Tomador.Endereco.CEP.clear();
             EXPECT_FALSE(rps(n).contains(QStringLiteral("<Cep>")));
         }},
        {"MegaSoft: a batch, a cancellation or a range query is refused before anything is sent",
         ClasseEditada::MegaSoft,
         [&] {
             nota(15);
             // Counted once before four calls and compared once after them, so a request from any
             // of the four would show. Each call must also report X001 on its own response.
             const size_t antes = enviados();
             EXPECT_EQ(codigos(emitir(TmodoEnvio::meLoteAssincrono).Erros()),
                       QStringList{QStringLiteral("X001")});
             EXPECT_EQ(codigos(emitir(TmodoEnvio::meLoteSincrono).Erros()),
                       QStringList{QStringLiteral("X001")});
             TInfCancelamento canc;
             canc.NumeroNFSe = QStringLiteral("901");
             canc.CodCancelamento = QStringLiteral("1");
             nfse->CancelarNFSe(canc);
             EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()),
                       QStringList{QStringLiteral("X001")});
             nfse->ConsultarNFSePorFaixa(QStringLiteral("1"), QStringLiteral("2"));
             EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()),
                       QStringList{QStringLiteral("X001")});
             EXPECT_EQ(enviados(), antes);
         }},
    };
    provedor(GetParam());
    // Counts the rows that ran, so that a class with no row in the table fails instead of passing
    // without having checked anything.
    int feitos = 0;
    for (const Caso& k : casos) {
        if (k.classe != GetParam())
            continue;
        ++feitos;
        SCOPED_TRACE(k.nome);
        // Each row starts with no notes. The provider, the settings and the city's record of
        // requests carry over, which is why rows compare counts instead of expecting a fixed
        // number.
        nfse->NotasFiscais().Clear();
        // An ASSERT inside a row returns from its lambda only, so a failed row does not keep the
        // following ones from running.
        k.verificar();
    }
    EXPECT_GT(feitos, 0);
}

const char* nomeDaClasse(ClasseEditada c) {
    const char* nomes[] = {"iiBrasil", "ISSGoiania", "ISSJoinville", "MegaSoft", "Sigep"};
    // The array must follow the order of ClasseEditada and have one name for each value. The names
    // become part of the test names, where GoogleTest accepts only letters, digits and
    // underscores.
    return nomes[int(c)];
}

INSTANTIATE_TEST_SUITE_P(Provedores, MensagemEditadaPorClasse,
                         ::testing::Values(ClasseEditada::iiBrasil, ClasseEditada::ISSGoiania,
                                           ClasseEditada::ISSJoinville, ClasseEditada::MegaSoft,
                                           ClasseEditada::Sigep),
                         [](const ::testing::TestParamInfo<ClasseEditada>& i) {
                             return std::string(nomeDaClasse(i.param));
                         });

// Answers a new user might meet, to the issue of one note: an HTML error page, a cut answer, an answer for
// another RPS, an empty body; each a clear error or the city's text, the note left as it was. A good answer
// marks the note issued only with its NFS-e read and saved.
// Whatever layout version the city table names, the manager gives each system its one class.
TEST_P(MensagemEditadaPorClasse, TheManagerGivesItsClassUnderAnyVersion) {
    provedor(GetParam());
    // The settings as the fixture left them. Each pass starts from this text and not from the
    // previous pass, so only the version differs between them.
    const QString tabela = nfse->Configuracoes().WebServices().Params.join(QLatin1Char('\n'));
    std::string classe;
    if (ultimo) {
        const auto& p = *ultimo;
        // typeid on a reference to a polymorphic object gives its real class, not the declared
        // base. The name is kept as text because the provider is replaced in the loop.
        classe = typeid(p).name();
    }
    for (const char* versao : {"1.00", "2.00", "2.01", "2.02", "2.03", "2.04"}) {
        SCOPED_TRACE(versao);
        QString t = tabela;
        t.replace(QRegularExpression(QStringLiteral("Versao=[0-9.]+")), QStringLiteral("Versao=") + versao);
        nfse->Configuracoes().WebServices().Params = t.split(QLatin1Char('\n'));
        // From here the program's own manager chooses the provider. The edited settings are in
        // place before the city is set and SetProvider runs, so the choice is made with the new
        // version.
        nfse->SetFabricaProvider(&TRUVeNFSeXProviderManager::GetProvider);
        nfse->Configuracoes().Geral().SetCodigoMunicipio(9999999);
        ASSERT_TRUE(nfse->SetProvider());
        const auto* p = nfse->Provider().get();
        EXPECT_EQ(std::string(typeid(*p).name()), classe);
    }
}

// The built-in city table: Limeira on iiBrasil, Goiânia on ISSGoiania, Joinville on ISSJoinville (none with
// addresses in the published list) and the five MegaSoft cities with theirs; no city on Sigep.
TEST(MensagemEditadaTabelaCidades, TheCitiesTheListGives) {
    const TabelaCidades& t = TabelaCidadesDoPrograma();
    QMap<QString, QStringList> por;
    // Collects city codes by provider. toInt gives 0 for a section name that is not a number, so
    // general sections are skipped, as are cities without a Provedor entry.
    for (const QString& s : t.ReadSections())
        if (s.toInt() != 0 && t.ValueExists(s, QStringLiteral("Provedor")))
            por[t.ReadString(s, QStringLiteral("Provedor"))] << s;
    // These compare the whole list, so a second city added to one of these providers also fails
    // here and has to be entered on purpose. A provider that is absent gives an empty list, which
    // is what the Sigep check relies on.
    EXPECT_EQ(por.value("iiBrasil"), QStringList{"3526902"});
    EXPECT_EQ(por.value("ISSGoiania"), QStringList{"5208707"});
    EXPECT_EQ(por.value("ISSJoinville"), QStringList{"4209102"});
    EXPECT_EQ(por.value("MegaSoft").size(), 5);
    EXPECT_TRUE(por.value("Sigep").isEmpty());
    for (const QString& c : por.value("MegaSoft"))
        EXPECT_TRUE(t.ReadString(c, QStringLiteral("ProRecepcionar")).startsWith(QLatin1String("https://")))
            << c.toStdString();
}

// A suite of its own, because it is instantiated with three classes only, those that have a row in
// the profile table below.
class RespostaRuimPorClasse : public MensagemEditada, public ::testing::WithParamInterface<ClasseEditada> {};

TEST_P(RespostaRuimPorClasse, BadAnswersLeaveTheNoteAsItWas) {
    struct PerfilEditada {
        ClasseEditada classe;
        QStringList caminho;
    };
    // The wrapper names differ by city, in letter case as well as in wording. A class added to the
    // suite's list needs a row here; without one the loop below has nothing to run.
    const std::vector<PerfilEditada> todos = {
        {ClasseEditada::ISSGoiania, {QStringLiteral("GerarNfseResponse"), QStringLiteral("GerarNfseResult")}},
        {ClasseEditada::MegaSoft, {QStringLiteral("GerarNfseResponse"), QStringLiteral("outputXML")}},
        {ClasseEditada::Sigep, {QStringLiteral("gerarNfseResponse"), QStringLiteral("GerarNfseRetorno")}},
    };
    std::vector<PerfilEditada> perfis;
    for (const PerfilEditada& p : todos)
        if (p.classe == GetParam())
            perfis.push_back(p);
    for (const PerfilEditada& p : perfis) {
        provedor(p.classe);
        // Builds a well-formed answer for the RPS asked for. RPS 15 gets NFS-e 901 and any other
        // gets 950, so the number found on a note tells which answer it came from.
        const auto gerarNaCidade = [&](const QString& rpsNumero) {
            QString comp =
                compNfse(rpsNumero == QLatin1String("15") ? QStringLiteral("901") : QStringLiteral("950"),
                         {rpsNumero, QStringLiteral("A"), QStringLiteral("2024-03-05")});
            // This city writes its own type and status codes, so the sample is translated; the
            // good answer must look like the one the city really gives.
            if (p.classe == ClasseEditada::Sigep)
                comp = comCodigosSigep(comp);
            return soapEditada(
                p.caminho, resposta(QStringLiteral("GerarNfseResposta"),
                                    QStringLiteral("<ListaNfse>") + comp + QStringLiteral("</ListaNfse>")));
        };
        const std::string boa = gerarNaCidade(QStringLiteral("15"));
        struct Caso {
            const char* nome;
            std::string corpo;
            int status;
            std::string tipo;
            bool emitida;
        };
        // The cut removes 70 characters. Closing Body and Envelope takes 28, and the wrapper pairs
        // take 38, 32 and 39, so the total is 60 to 67 and the cut always reaches into the escaped
        // answer itself, not just the envelope around it.
        const std::vector<Caso> casos = {
            {"a good answer", boa, 200, "text/xml; charset=utf-8", true},
            {"an HTML error page", "<html><body><h1>Erro interno</h1></body></html>", 500, "text/html",
             false},
            {"a cut answer", boa.substr(0, boa.size() - 70), 200, "text/xml; charset=utf-8", false},
            {"an answer for another RPS", gerarNaCidade(QStringLiteral("99")), 200, "text/xml; charset=utf-8",
             false},
            {"an empty body", "", 200, "text/xml; charset=utf-8", false},
        };
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.nome);
            nfse->NotasFiscais().Clear();
            nota(15);
            responderCom(QStringLiteral("GerarNFSe"), k.corpo, k.status, k.tipo);
            TNFSeEmiteResponse& r = emitir();
            // The note is looked up by its RPS number, since an answer can add notes to the list
            // and change what stands at a position.
            TNotaFiscal* n15 = nfse->NotasFiscais().FindByRps(QStringLiteral("15"));
            ASSERT_NE(n15, nullptr);
            EXPECT_EQ(n15->XmlNfse().contains(QStringLiteral("<Numero>901</Numero>")), k.emitida);
            // Checked for every answer: the NFS-e of RPS 99 must never end up on the note of RPS
            // 15.
            EXPECT_FALSE(n15->XmlNfse().contains(QStringLiteral("<Numero>950</Numero>")));
            // An answer for another RPS is well formed and reports no error, so none is expected
            // here. That the note of RPS 15 stayed without its NFS-e was already checked above.
            if (k.emitida || QByteArray(k.nome).contains("another")) {
                EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
                continue;
            }
            ASSERT_GT(r.Erros().Count(), 0);
            // The remaining answers must leave a text the user can read. For the HTML page this
            // means that its markup does not come through in the description.
            const QString d = r.Erros()[0]->Descricao;
            EXPECT_FALSE(d.trimmed().isEmpty());
            EXPECT_FALSE(d.contains(QStringLiteral("<html>")) || d.contains(QStringLiteral("<body>")))
                << d.toStdString();
        }
    }
}

// The same three classes as in the profile table.
INSTANTIATE_TEST_SUITE_P(Provedores, RespostaRuimPorClasse,
                         ::testing::Values(ClasseEditada::ISSGoiania, ClasseEditada::MegaSoft,
                                           ClasseEditada::Sigep),
                         [](const ::testing::TestParamInfo<ClasseEditada>& i) {
                             return std::string(nomeDaClasse(i.param));
                         });

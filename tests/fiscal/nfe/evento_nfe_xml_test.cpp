// The writer of event batches: every type written, signed and held to its schemas; the published example
// requests rebuilt to the same signature; identifiers, authors, date-times, alerts and file names.

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/nfe_component.h"
#include "platform/net/ssl.h"

#include "evento_nfe_fixture.h"
#include "nfe_model_fixture.h"
#include "sefaz_server.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace escrita_evento {

using namespace evento_teste;
using talvex::test::SefazSimulador;

// Returns the n-th event of a batch, counted from zero, with its own tags and attributes. The lazy
// match ends at the first closing tag, so neighbouring events are not swallowed into one.
QString segmento(const QString& lote, int n = 0) {
    static const QRegularExpression re(QStringLiteral("<evento .*?</evento>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    auto it = re.globalMatch(lote);
    for (int i = 0; it.hasNext(); ++i) {
        const auto m = it.next();
        if (i == n)
            return m.captured(0);
    }
    // Fewer than n + 1 events give an empty string, which the tests read as "no such event".
    return QString();
}

// Returns what stands between the tags of the first element of that name, without the tags
// themselves. An absent element and an empty one both give an empty string, so a test that must
// tell them apart also calls tem().
QString elemento(const QString& xml, const QString& tag) {
    const QRegularExpression re(QStringLiteral("<%1(?:\\s[^>]*)?>(.*?)</%1>").arg(tag),
                                QRegularExpression::DotMatchesEverythingOption);
    return re.match(xml).captured(1);
}

// Tells whether an element of exactly this name opens anywhere in the text, with content, with
// attributes or self-closed. The character demanded after the name keeps "dest" from matching a
// longer name that starts the same way.
bool tem(const QString& xml, const QString& tag) {
    return QRegularExpression(QStringLiteral("<%1[\\s>/]").arg(tag)).match(xml).hasMatch();
}

// Searches the alerts for a fragment, so tests need not repeat whole messages. Call it after
// GerarXml(), since the alerts describe the batch as written.
bool temAlerta(TEventoNFe& lote, const QString& trecho) {
    for (const QString& a : lote.ListaDeAlertas())
        if (a.contains(trecho))
            return true;
    return false;
}

// The signing component is static and shared by the tests of the suite, while googletest builds a
// new fixture, and so an empty lote, for each test. Options and events set on lote therefore
// cannot reach another test, but a change to the settings of assinador would.
class EscritaEvento : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The certificate and both library choices must
    // be in place before assinar() is called.
    static void SetUpTestSuite() {
        assinador = new TRUVeNFe();
        TConfiguracoesNFe& c = assinador->Configuracoes();
        c.Certificados().SetArquivoPFX(
            talvex::test::fixturePath(QStringLiteral("certs/novo_test_certificate.pfx")));
        c.Certificados().SetSenha("nfephp");
        c.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        c.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    }
    static void TearDownTestSuite() {
        delete assinador;
        // Leaves no dangling pointer should the suite be set up again in the same process.
        assinador = nullptr;
    }
    void SetUp() override {
        nfe_teste::fusoPCN();
        // Defaults for every test; those that check the batch number or the file name set their
        // own idLote.
        lote.Versao = QStringLiteral("1.00");
        lote.idLote = 1;
    }

    // Appends an event filled by preencher() and returns a reference into lote, so that a test
    // changes only the fields it is about before calling GerarXml(). The reference belongs to an
    // item of lote.Evento: take a new one after Clear().
    TInfEvento& novo(E tipo, const QString& chave = kChave55) {
        TInfEvento& ev = lote.Evento.New()->InfEvento;
        preencher(ev, tipo, chave);
        return ev;
    }
    // Signs one event on its own, not the batch: the second argument names the element that holds
    // the signature, the third the one that is signed.
    QString assinar(const QString& evento) {
        return assinador->SSL().Assinar(evento, QStringLiteral("evento"), QStringLiteral("infEvento"));
    }

    static TRUVeNFe* assinador;
    TEventoNFe lote;
};

TRUVeNFe* EscritaEvento::assinador = nullptr;

// Each type goes through the same chain: fill, write, sign, verify the signature, then validate
// the signed batch and the bare detail against separate schemas.
TEST_F(EscritaEvento, EveryTypeIsWrittenSignedAndValidAgainstItsSchemas) {
    for (const TipoEvento& t : kTipos) {
        SCOPED_TRACE(t.codigo);
        // Leaves a single event in the batch, so segment 0 is always the type named in the trace.
        lote.Evento.Clear();
        novo(t.tipo);
        ASSERT_TRUE(lote.GerarXml());
        EXPECT_TRUE(lote.ListaDeAlertas().isEmpty()) << lote.ListaDeAlertas().join('\n').toStdString();
        const QString ev = segmento(lote.XmlEnvio);
        ASSERT_FALSE(ev.isEmpty()) << lote.XmlEnvio.toStdString();
        EXPECT_EQ(elemento(ev, "tpEvento"), QString::fromLatin1(t.codigo));

        QString assinado = assinar(ev);
        // The signed event goes back inside envEvento, and XML allows a declaration only at the
        // very start of a document.
        assinado.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>")));
        // An empty string means success here, as with SefazSimulador::validar(); otherwise the
        // text shows up in the failure message.
        EXPECT_EQ(xmlsecVerifica(assinado), QString());
        // Rebuilds the batch around the signed event: everything before the first "<evento " is
        // kept as written, the unsigned event is replaced and the root closed again by hand. This
        // holds only because the batch has one event.
        const QString mensagem = lote.XmlEnvio.left(lote.XmlEnvio.indexOf(QLatin1String("<evento "))) +
                                 assinado + QStringLiteral("</envEvento>");
        EXPECT_EQ(SefazSimulador::validar(pastaSchemas() + QStringLiteral("/envEvento_v1.00.xsd"), mensagem),
                  QString());
        // elemento() drops the detEvento tags, so the detail gets its root back, with version and
        // namespace, to stand as a document of its own for the schema of its type.
        const QString detalhe =
            QStringLiteral("<detEvento versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">") +
            elemento(ev, "detEvento") + QStringLiteral("</detEvento>");
        EXPECT_EQ(SefazSimulador::validar(pastaSchemas() + QLatin1Char('/') + QLatin1String(t.schema) +
                                              QStringLiteral("_v1.00.xsd"),
                                          detalhe),
                  QString())
            << detalhe.toStdString();
    }
}

// One published request: the fixture file, the function that fills a batch with the same values,
// and whether quantities are written without decimals.
struct Publicado {
    const char* arquivo;
    std::function<void(TEventoNFe&)> montar;
    bool suprimirDecimais = false;
};

// Sets the fields that identify an event, leaving only the detail and the batch number to each
// case. All of them lie inside the signed element, so a single different digit changes the digest.
void identificar(TInfEvento& ev, E tipo, const QString& chave, int cOrgao, const QDateTime& quando) {
    ev.tpEvento = tipo;
    ev.chNFe = chave;
    ev.CNPJ = kCNPJ;
    ev.tpAmb = TRUVeTipoAmbiente::taHomologacao;
    ev.SetcOrgao(cOrgao);
    ev.dhEvento = quando;
    ev.nSeqEvento = 1;
}

// An equal DigestValue shows that the signed element came out the same after canonicalization,
// down to field order and number format. An equal SignatureValue shows in addition that the
// SignedInfo and the key are the same.
TEST_F(EscritaEvento, PublishedRequestsRebuiltFromTheirValuesSignTheSame) {
    // Shared by four of the five cases; the seconds matter, because dhEvento is part of what is
    // signed.
    const QDateTime fevereiro(QDate(2024, 2, 1), QTime(14, 7, 5));
    const QString justificativa = QStringLiteral("Preenchimento incorreto dos dados");
    // The examples' NFC-e key, its check digit as published.
    const QString kChave65Publicada = QStringLiteral("35240305730928000145650010000001421071400478");
    const Publicado casos[] = {
        {"exemplo_xml_sefazCancela.xml",
         [&](TEventoNFe& l) {
             l.idLote = 123;
             TInfEvento& ev = l.Evento.New()->InfEvento;
             identificar(ev, E::teCancelamento, kChave55, 35, fevereiro);
             ev.detEvento.nProt = QStringLiteral("123456789101234");
             ev.detEvento.xJust = justificativa;
         }},
        {"exemplo_xml_request_sefazEPP.xml",
         [&](TEventoNFe& l) {
             l.idLote = 123;
             TInfEvento& ev = l.Evento.New()->InfEvento;
             identificar(ev, E::tePedProrrog1, kChave55, 35, fevereiro);
             ev.detEvento.nProt = QStringLiteral("135150001686732");
             for (int i = 1; i <= 3; ++i) {
                 TitemPedidoCollectionItem* item = ev.detEvento.itemPedido.New();
                 item->numItem = i;
                 // Gives quantities of 111, 222 and 333 for items 1 to 3. They are whole numbers,
                 // and this is the case that turns on SuprimirDecimais, so they are to be written
                 // without a decimal part.
                 item->qtdeItem = Currency(111 * i);
             }
         },
         true},
        {"exemplo_xml_request_sefazCancelaPorSubstituicao.xml",
         [&](TEventoNFe& l) {
             l.idLote = 123;
             TInfEvento& ev = l.Evento.New()->InfEvento;
             identificar(ev, E::teCancSubst, kChave65Publicada, 35, fevereiro);
             ev.detEvento.cOrgaoAutor = 35;
             ev.detEvento.verAplic = QStringLiteral("1");
             ev.detEvento.nProt = QStringLiteral("123456789101234");
             ev.detEvento.xJust = justificativa;
             // The replaced and the replacing document carry the same key in this example.
             ev.detEvento.chNFeRef = kChave65Publicada;
         }},
        {"exemplo_xml_request_sefazAtorInteressado.xml",
         [&](TEventoNFe& l) {
             // Too large for 32 bits, so the case also shows that a long batch number is written
             // without being cut.
             l.idLote = 202405311345419;
             TInfEvento& ev = l.Evento.New()->InfEvento;
             identificar(ev, E::teAtorInteressadoNFe,
                         QStringLiteral("35220605730928000145550010000048661583302923"), 91,
                         QDateTime(QDate(2024, 5, 31), QTime(13, 45, 41)));
             // The author's state stands in the detail, while the event itself is addressed to
             // body 91, the national environment.
             ev.detEvento.cOrgaoAutor = 35;
             ev.detEvento.tpAutor = RUVeNFeConversao::TDFeTipoAutor::taEmpresaEmitente;
             ev.detEvento.verAplic = QStringLiteral("2");
             ev.detEvento.autXML.New()->CNPJCPF = QStringLiteral("88880563000162");
             ev.detEvento.tpAutorizacao = RUVeNFeConversao::TAutorizacao::taPermite;
         }},
        {"exemplo_xml_request_sefazManifesta.xml",
         [&](TEventoNFe& l) {
             l.idLote = 123;
             identificar(l.Evento.New()->InfEvento, E::teManifDestCiencia, kChave65Publicada, 91, fevereiro);
         }},
    };
    for (const Publicado& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        // A fresh batch for each case keeps SuprimirDecimais and earlier events out of the next
        // one.
        TEventoNFe l;
        l.Versao = QStringLiteral("1.00");
        l.Opcoes().SuprimirDecimais = caso.suprimirDecimais;
        caso.montar(l);
        l.GerarXml();
        const QString publicado = lerTexto(talvex::test::fixturePath(QStringLiteral("nfe/") + caso.arquivo));
        // Stops at once on an empty fixture, which would otherwise show up as a confusing digest
        // mismatch.
        ASSERT_FALSE(publicado.isEmpty());
        const QString assinado = assinar(segmento(l.XmlEnvio));
        EXPECT_EQ(elemento(assinado, "DigestValue"), elemento(publicado, "DigestValue"));
        EXPECT_EQ(elemento(assinado, "SignatureValue"), elemento(publicado, "SignatureValue"));
        EXPECT_EQ(xmlsecVerifica(assinado), QString());
        // idLote lies outside the signed event, so the signature comparisons above say nothing
        // about it.
        EXPECT_EQ(elemento(l.XmlEnvio, "idLote"), elemento(publicado, "idLote"));
    }
}

// Goes the other way round: the published event is read into the model and written again without
// calling assinar(). The old signature verifies only if infEvento is reproduced without a change
// that canonicalization would keep.
TEST_F(EscritaEvento, ALoadedSignedEventIsWrittenWithItsSignatureStillValid) {
    const QString publicado =
        lerTexto(talvex::test::fixturePath(QStringLiteral("nfe/exemplo_xml_sefazCancela.xml")));
    ASSERT_TRUE(lote.LerXMLFromString(segmento(publicado)));
    // Shows that the signature was really read; without it the writer would have nothing to carry
    // over.
    ASSERT_FALSE(lote.Evento[0]->signature.URI.isEmpty());
    lote.idLote = 123;
    lote.GerarXml();
    const QString ev = segmento(lote.XmlEnvio);
    EXPECT_EQ(elemento(ev, "SignatureValue"), elemento(publicado, "SignatureValue"));
    EXPECT_EQ(xmlsecVerifica(ev), QString());
}

// The identifier is "ID", the type code, the key and the sequence padded to at least two digits: 1
// gives "01" and 100 gives "100". A key with other characters keeps its digits only, so "35-1503
// 0082A" becomes "3515030082" and raises the alert. With no author given, it is taken from the
// fourteen digits of the key: series 920 yields a CPF, 00012345678909 becoming 12345678909, but a
// recipient's manifestation still writes all fourteen as CNPJ.
TEST_F(EscritaEvento, IdentifierAndAuthor) {
    // A key of series 920: an individual's CPF behind three zeros.
    const QString chaveCPF = RUVeDFeUtil::GerarChaveAcesso(
        35, QDate(2025, 3, 1), QStringLiteral("00012345678909"), 920, 7, 1, 12345678);
    // The expected values below are built on this key, so a bad one ends the test here.
    ASSERT_TRUE(RUVeDFeUtil::ValidarChave(chaveCPF)) << chaveCPF.toStdString();
    struct Caso {
        const char* nome;
        E tipo;
        QString chave;
        QString cnpj;
        int nSeq;
        QString id;
        bool alerta;
        QString autor; // "CNPJ:..." or "CPF:..."
    };
    const Caso casos[] = {
        {"sequência 1", E::teCCe, kChave55, kCNPJ, 1, "ID110110" + kChave55 + "01", false, "CNPJ:" + kCNPJ},
        {"sequência 100", E::teCCe, kChave55, kCNPJ, 100, "ID110110" + kChave55 + "100", false,
         "CNPJ:" + kCNPJ},
        {"letras na chave", E::teCCe, "35-1503 0082A", kCNPJ, 1,
         "ID110110"
         "3515030082"
         "01",
         true, "CNPJ:" + kCNPJ},
        {"autor da chave", E::teCancelamento, kChave55, "", 1, "ID110111" + kChave55 + "01", false,
         "CNPJ:00822602000124"},
        {"série 920", E::teCancelamento, chaveCPF, "", 1, "ID110111" + chaveCPF + "01", false,
         "CPF:12345678909"},
        {"série 920, manifestação", E::teManifDestConfirmacao, chaveCPF, "", 1, "ID210200" + chaveCPF + "01",
         false, "CNPJ:00012345678909"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        lote.Evento.Clear();
        TInfEvento& ev = novo(c.tipo);
        ev.chNFe = c.chave;
        ev.CNPJ = c.cnpj;
        ev.nSeqEvento = c.nSeq;
        lote.GerarXml();
        // GerarXml() stores the identifier in the model, so it can be read from the event itself.
        EXPECT_EQ(ev.id, c.id);
        EXPECT_EQ(temAlerta(lote, "ID de Evento inválido"), c.alerta);
        // Splits "CPF:12345678909" into the tag to look for and the value expected in it.
        const QString tag = c.autor.section(':', 0, 0), valor = c.autor.section(':', 1);
        const QString inf = elemento(lote.XmlEnvio, "infEvento");
        EXPECT_EQ(elemento(inf, tag), valor);
        // The search covers the whole infEvento, detail included, so a type added to the table
        // must not write the other document tag in its detail.
        EXPECT_FALSE(tem(inf, tag == "CPF" ? "CNPJ" : "CPF"));
    }
}

// The limit of twenty warns but drops nothing. Segment 20 is the twenty-first event and must be
// there, segment 21 must not. Removing the item at index 20 leaves exactly twenty, which is
// allowed, and the next writing no longer reports the alert.
TEST_F(EscritaEvento, MoreThanTwentyEventsAreAllWrittenWithAnAlert) {
    for (int i = 0; i < 21; ++i)
        novo(E::teCCe).nSeqEvento = i + 1;
    lote.GerarXml();
    EXPECT_FALSE(segmento(lote.XmlEnvio, 20).isEmpty());
    EXPECT_TRUE(segmento(lote.XmlEnvio, 21).isEmpty());
    EXPECT_TRUE(temAlerta(lote, "Máximo 20"));
    lote.Evento.Delete(20);
    lote.GerarXml();
    EXPECT_FALSE(temAlerta(lote, "Máximo 20"));
}

TEST_F(EscritaEvento, EpecRecipientByModel) {
    // NFC-e without recipient: no dest, the totals straight in the detail.
    TInfEvento& nfce = novo(E::teEPECNFe, kChave65);
    // Wipes the recipient that preencher() may have set, so that the writer sees none.
    nfce.detEvento.dest = TDestinatario();
    lote.GerarXml();
    QString det = elemento(lote.XmlEnvio, "detEvento");
    EXPECT_FALSE(tem(det, "dest"));
    EXPECT_EQ(elemento(det, "vNF"), "150.50");
    EXPECT_EQ(elemento(det, "vICMS"), "27.09");
    EXPECT_FALSE(tem(det, "vST"));
    // With a recipient: its state and document only, as the NFC-e layout wants.
    nfce.detEvento.dest.UF = QStringLiteral("SP");
    // Punctuation is given on purpose: the writer must strip it and choose the CPF tag for the
    // eleven digits that remain.
    nfce.detEvento.dest.CNPJCPF = QStringLiteral("123.456.789-09");
    nfce.detEvento.dest.IE = QStringLiteral("123456789012");
    lote.GerarXml();
    det = elemento(lote.XmlEnvio, "detEvento");
    // An exact comparison, so it also fixes the order of the two tags and shows that the IE set
    // above is left out.
    EXPECT_EQ(elemento(det, "dest"), "<UF>SP</UF><CPF>12345678909</CPF>");
    EXPECT_EQ(
        SefazSimulador::validar(pastaSchemas() + "/e110140NFCe_v1.00.xsd",
                                "<detEvento versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">" +
                                    det + "</detEvento>"),
        QString());
    // NF-e: dest always, the totals inside it; an empty recipient still gives the group, with its alerts.
    lote.Evento.Clear();
    // The reference nfce is no longer usable after Clear(), hence a new one.
    TInfEvento& nfe = novo(E::teEPECNFe);
    nfe.detEvento.dest = TDestinatario();
    lote.GerarXml();
    det = elemento(lote.XmlEnvio, "detEvento");
    const QString dest = elemento(det, "dest");
    EXPECT_TRUE(tem(det, "dest"));
    // The tax substitution total is written even as zero here, while the NFC-e form above leaves
    // the tag out.
    EXPECT_EQ(elemento(dest, "vST"), "0.00");
    EXPECT_EQ(elemento(dest, "vNF"), "150.50");
    EXPECT_TRUE(temAlerta(lote, "ID:HP27/UF"));
}

// One event is written three times with only reason, attempt and hash changed. The justification
// appears for the reason "other" and not for a refusal. The attempt is padded to three digits, 2
// giving "002" and 12 giving "012", and zero leaves the tag out. A hash cut to twenty characters
// raises an alert.
TEST_F(EscritaEvento, FailedDelivery) {
    TInfEvento& ev = novo(E::teInsucessoEntregaNFe);
    TDetEvento& d = ev.detEvento;
    struct Caso {
        const char* nome;
        RUVeNFeConversao::TtpMotivo motivo;
        int tentativa;
        QString hash;
        bool justificativa;
        QString nTentativa;
        bool alertaHash;
    };
    const QString h28 = hash28("x"), h20 = h28.left(20);
    const Caso casos[] = {
        {"outro motivo", RUVeNFeConversao::TtpMotivo::tmOutro, 2, h28, true, "002", false},
        {"recusa, sem tentativa", RUVeNFeConversao::TtpMotivo::tmRecusa, 0, h28, false, "", false},
        {"hash de 20", RUVeNFeConversao::TtpMotivo::tmRecusa, 12, h20, false, "012", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        d.tpMotivo = c.motivo;
        d.nTentativa = c.tentativa;
        d.hashTentativaEntrega = c.hash;
        lote.GerarXml();
        const QString det = elemento(lote.XmlEnvio, "detEvento");
        EXPECT_EQ(tem(det, "xJustMotivo"), c.justificativa);
        // Checked apart from the value below, because elemento() returns an empty string for a
        // missing tag as well.
        EXPECT_EQ(tem(det, "nTentativa"), !c.nTentativa.isEmpty());
        EXPECT_EQ(elemento(det, "nTentativa"), c.nTentativa);
        EXPECT_EQ(temAlerta(lote, "hashTentativaEntrega"), c.alertaHash);
    }
}

// Withholding authorization writes "0" and leaves out the conditions of use. The event already has
// one autXML from preencher(), so the one added here exceeds the maximum of one: both are still
// written, and an alert reports it.
TEST_F(EscritaEvento, InterestedParty) {
    TInfEvento& ev = novo(E::teAtorInteressadoNFe);
    ev.detEvento.tpAutorizacao = RUVeNFeConversao::TAutorizacao::taNaoPermite;
    ev.detEvento.autXML.New()->CNPJCPF = QStringLiteral("12345678909");
    lote.GerarXml();
    const QString det = elemento(lote.XmlEnvio, "detEvento");
    EXPECT_EQ(elemento(det, "tpAutorizacao"), "0");
    EXPECT_FALSE(tem(det, "xCondUso"));
    EXPECT_EQ(det.count(QLatin1String("<autXML>")), 2);
    EXPECT_TRUE(det.contains(QLatin1String("<autXML><CPF>12345678909</CPF></autXML>")));
    EXPECT_TRUE(temAlerta(lote, "Máximo 1"));
}

// The two events need opposite treatment in one batch. The first keeps the accents of its
// description although RetirarAcentos is on, and the correction letter after it must lose them
// again, so the option has to be back in force before the second event is written.
TEST_F(EscritaEvento, AccentsOnlyWhereTheLayoutWantsThemAndTheCallersOptionComesBack) {
    ASSERT_TRUE(lote.Opcoes().RetirarAcentos);
    novo(E::teDestItemConsPessoal);
    novo(E::teCCe).detEvento.xCorrecao = QStringLiteral("Correção do endereço de entrega");
    lote.GerarXml();
    // The option belongs to the caller, so writing must leave it as it was found.
    EXPECT_TRUE(lote.Opcoes().RetirarAcentos);
    EXPECT_EQ(elemento(segmento(lote.XmlEnvio, 0), "descEvento"), "Destinação de item para consumo pessoal");
    EXPECT_EQ(elemento(segmento(lote.XmlEnvio, 1), "xCorrecao"), "Correcao do endereco de entrega");
    // With the option off the letter keeps them.
    lote.Opcoes().RetirarAcentos = false;
    lote.GerarXml();
    EXPECT_EQ(elemento(segmento(lote.XmlEnvio, 1), "xCorrecao"), "Correção do endereço de entrega");
}

// Line breaks can come from the formatting options or from the text of the correction, which holds
// both a CR LF pair and a lone CR. Neither source may leave one in the message.
TEST_F(EscritaEvento, OneLineWhateverTheLineBreakOption) {
    lote.Opcoes().IdentarXML = true;
    lote.Opcoes().QuebraLinha = QStringLiteral("\r\n");
    novo(E::teCCe).detEvento.xCorrecao = QStringLiteral("Primeira linha da carta\r\nSegunda linha\rTerceira");
    lote.GerarXml();
    EXPECT_FALSE(lote.XmlEnvio.contains(QLatin1Char('\n')));
    EXPECT_FALSE(lote.XmlEnvio.contains(QLatin1Char('\r')));
    // Nothing may come before the root, not even an XML declaration.
    EXPECT_TRUE(lote.XmlEnvio.startsWith(QLatin1String("<envEvento ")));
    EXPECT_TRUE(lote.XmlEnvio.endsWith(QLatin1String("</envEvento>")));
}

// The clock reading stays 14:07:05 throughout; only the offset follows the place. dhEvento uses
// cOrgao: 13 gives -04:00 and 91, the national environment, -03:00. Moments in the detail use the
// state named there: AC gives -05:00 and author 51 gives -04:00.
TEST_F(EscritaEvento, DateTimesCarryTheOffsetOfTheStateTheyName) {
    TInfEvento& ev = novo(E::teInsucessoEntregaNFe);
    ev.SetcOrgao(13);                       // Amazonas
    ev.detEvento.UF = QStringLiteral("AC"); // Acre
    ev.detEvento.dhHashTentativaEntrega = QDateTime();
    TInfEvento& nacional = novo(E::teComprEntregaNFe);
    nacional.SetcOrgao(91);
    nacional.detEvento.cOrgaoAutor = 51; // Mato Grosso
    nacional.detEvento.dhEntrega = QDateTime();
    lote.GerarXml();
    const QString a = segmento(lote.XmlEnvio, 0), b = segmento(lote.XmlEnvio, 1);
    EXPECT_EQ(elemento(a, "dhEvento"), "2025-03-10T14:07:05-04:00");
    EXPECT_EQ(elemento(a, "dhTentativaEntrega"), "2025-03-10T14:07:05-05:00");
    // An optional moment not given is left out, a required one is written empty with an alert.
    EXPECT_FALSE(tem(a, "dhHashTentativaEntrega"));
    EXPECT_EQ(elemento(b, "dhEvento"), "2025-03-10T14:07:05-03:00");
    EXPECT_EQ(elemento(b, "dhHashComprovante"), "2025-03-10T14:07:05-04:00");
    EXPECT_TRUE(tem(b, "dhEntrega"));
    // Together with the line above this tells an empty tag from a missing one.
    EXPECT_EQ(elemento(b, "dhEntrega"), "");
    EXPECT_TRUE(temAlerta(lote, "dhEntrega") && temAlerta(lote, "Nenhum valor informado"));
    // An unset date must not surface as a zero date of that year.
    EXPECT_FALSE(lote.XmlEnvio.contains(QLatin1String("1899")));
}

// Corrections, cancellations and manifestations are named after the batch number, the other types
// listed after the key of the event. The type comes from the argument: the batch holds a single
// correction letter throughout.
TEST_F(EscritaEvento, FileNameByType) {
    lote.idLote = 12;
    novo(E::teCCe);
    const QString chave = kChave55;
    const std::pair<E, QString> casos[] = {
        {E::teCCe, "12-cce.xml"},
        {E::teCancelamento, "12-can-eve.xml"},
        {E::teCancSubst, "12-can-eve.xml"},
        {E::teManifDestOperNaoRealizada, "12-man-des.xml"},
        {E::teEPECNFe, chave + "-ped-epec.xml"},
        {E::tePedProrrog2, chave + "-ped-prorr.xml"},
        {E::teCanPedProrrog1, chave + "-can-prorr.xml"},
        {E::teComprEntregaNFe, chave + "-comp-entr.xml"},
        {E::teCancComprEntregaNFe, chave + "-can-entr.xml"},
        {E::teAtorInteressadoNFe, chave + "-ator-inter.xml"},
    };
    for (const auto& [tipo, nome] : casos)
        EXPECT_EQ(lote.ObterNomeArquivo(tipo), nome);
    // These types have no file name and must throw rather than return an empty one. The try block
    // is used instead of EXPECT_THROW because the message is checked too.
    for (E semNome : {E::teEncerramento, E::teInsucessoEntregaNFe}) {
        try {
            lote.ObterNomeArquivo(semNome);
            // Reached only if the call returned normally.
            ADD_FAILURE() << "sem exceção";
        } catch (const EventoException& e) {
            EXPECT_EQ(e.Message(), "Obter nome do arquivo de Evento não Implementado!");
        }
    }
}

} // namespace escrita_evento

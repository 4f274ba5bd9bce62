// CT-e event answers and stored events: the authority's answer, the processed event (with its request named
// eventoCTe or evento), the bare request and other roots, read into the model; the stored request loaded
// back into the request list (a signed one written again as it was, a correction letter kept by the
// component with its accents); and texts that cannot be read. The hand-made answers are held against the
// published schemas.

#include "cte_evento_teste.h"
#include "fiscal/cte/cte_component.h"

#include <QRegularExpression>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace cte_evento_leitura {

using namespace cte_evento;

// Builds one infEvento of an answer. The prefix, when given, becomes "c:" and goes into each tag;
// without one, p is empty and the same template gives plain names. The five texts go in through a
// single arg call, which does not scan inserted text for markers again. motivo is inserted as it
// is, so it must already be valid inside XML. The type is fixed at 110111, whatever request the
// answer is later paired with.
QString respostaItem(const QString& id, int cStat, const QString& motivo,
                     const QString& prefixo = QString()) {
    const QString p = prefixo.isEmpty() ? QString() : prefixo + QLatin1Char(':');
    return QStringLiteral(
               "<%1infEvento Id=\"%2\"><%1tpAmb>2</%1tpAmb><%1verAplic>SP-CTe-2026</%1verAplic>"
               "<%1cOrgao>35</%1cOrgao><%1cStat>%3</%1cStat><%1xMotivo>%4</%1xMotivo>"
               "<%1chCTe>%5</%1chCTe><%1tpEvento>110111</%1tpEvento><%1xEvento>Cancelamento</%1xEvento>"
               "<%1nSeqEvento>1</%1nSeqEvento><%1dhRegEvento>2024-03-01T10:20:30-03:00</%1dhRegEvento>"
               "<%1nProt>135240000077777</%1nProt></%1infEvento>")
        .arg(p, id, QString::number(cStat), motivo, chave());
}

// Wraps items in the answer's root. With a prefix the namespace is bound to that prefix and no
// default one is declared, so the items must be built with the same prefix or their elements fall
// outside the namespace.
QString resposta(const QString& itens, const QString& prefixo = QString()) {
    if (prefixo.isEmpty())
        return QStringLiteral("<retEventoCTe xmlns=\"%1\" versao=\"4.00\">%2</retEventoCTe>")
            .arg(cte_teste::Ns, itens);
    return QStringLiteral("<%1:retEventoCTe xmlns:%1=\"%2\" versao=\"4.00\">%3</%1:retEventoCTe>")
        .arg(prefixo, cte_teste::Ns, itens);
}

// The golden request of a type, signed, inside procEventoCTe with one answer item; the request element
// renamed when asked.
QString processado(void (*montar)(TEventoCTe&), const QTemporaryDir& dir,
                   const QString& nomePedido = QString()) {
    TEventoCTe e;
    montar(e);
    // The text of this first write is thrown away: the call is made for what it sets in e, since
    // the signature's URI on the next line points to the Id of infEvento. The second write then
    // carries the signature block that assinar completes.
    escrever(e);
    e.Evento[0]->signature.URI = QLatin1Char('#') + e.Evento[0]->InfEvento.Id;
    QString erro;
    QString pedido = QString::fromUtf8(assinar(escrever(e), "infEvento", dir, erro));
    // EXPECT and not ASSERT, because a function that returns a value cannot use the fatal form.
    // After a failure the caller goes on with whatever text came back.
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    // Keeps just the request element, so that it can be nested inside another root.
    pedido = cte_teste::elemento(pedido, QStringLiteral("eventoCTe"));
    // Plain text replacement, which renames the opening and closing tags together. It is
    // case-sensitive, and it runs before the answer is joined. The signature refers to infEvento
    // by its Id, not to the element renamed here.
    if (!nomePedido.isEmpty())
        pedido.replace(QStringLiteral("eventoCTe"), nomePedido);
    // The inner retEventoCTe declares no namespace and inherits the one of procEventoCTe.
    return QStringLiteral("<procEventoCTe xmlns=\"%1\" versao=\"4.00\">%2%3</procEventoCTe>")
        .arg(cte_teste::Ns, pedido,
             QStringLiteral("<retEventoCTe versao=\"4.00\">%1</retEventoCTe>")
                 .arg(respostaItem(QStringLiteral("ID135240000077777"), 135,
                                   QStringLiteral("Evento registrado e vinculado a CT-e"))));
}

// The table states, for each document, what LerXml returns and what is left in the model. The two
// are separate: a root of another kind reads as true with nothing filled in, and a refused answer
// can leave an item behind.
TEST(CTeEventoResposta, DocumentosLidos) {
    QTemporaryDir dir;
    // The two items carry different codes and reasons so that the checks can tell which one fills
    // the fields of the answer as a whole: it is the last, 136.
    const QString doisItens = resposta(
        respostaItem(QStringLiteral("ID1"), 135, QStringLiteral("Evento registrado")) +
        respostaItem(QStringLiteral("ID2"), 136, QStringLiteral("Evento registrado, nao vinculado")));
    const QString proc = processado(cancelamento, dir);
    struct Caso {
        const char* nome;
        QString xml;
        // Expected return of LerXml, not the fate of the event at the authority.
        bool resultado;
        // Expected number of items in retEvento.
        int itens;
        // Status at the level of the whole answer; 0 when no item was read to the end.
        int cStat;
        // Type found in the request part; teNaoMapeado when the document has no request.
        E tipoPedido;
        bool assinatura;
    };
    // Two refusals differ in what they leave. A processed event without its request gives no
    // items, although the answer inside it is sound. An answer with environment 7 gives one item,
    // because the item is added before its fields are read, and cStat stays 0.
    const Caso casos[] = {
        {"answer with two items", doisItens, true, 2, 136, E::teNaoMapeado, false},
        {"prefixed answer",
         resposta(respostaItem(QStringLiteral("ID1"), 135, QStringLiteral("Ok"), QStringLiteral("c")),
                  QStringLiteral("c")),
         true, 1, 135, E::teNaoMapeado, false},
        {"processed event", proc, true, 1, 135, E::teCancelamento, true},
        {"processed event with evento", processado(cancelamento, dir, QStringLiteral("evento")), true, 1, 135,
         E::teCancelamento, true},
        {"processed event without a request",
         QStringLiteral("<procEventoCTe xmlns=\"%1\" versao=\"4.00\">%2</procEventoCTe>")
             .arg(cte_teste::Ns, resposta(respostaItem(QStringLiteral("ID1"), 135, QStringLiteral("Ok")))),
         false, 0, 0, E::teNaoMapeado, false},
        {"bare request", cte_teste::elemento(proc, QStringLiteral("eventoCTe")), true, 0, 0,
         E::teCancelamento, true},
        {"another root", QStringLiteral("<nfeProc><infEvento><tpAmb>2</tpAmb></infEvento></nfeProc>"), true,
         0, 0, E::teNaoMapeado, false},
        {"a CT-e handed as an event",
         QString::fromUtf8(cte_teste::arquivoFixture(QStringLiteral("cte_v4.00.xml"))), true, 0, 0,
         E::teNaoMapeado, false},
        {"empty", QString(), false, 0, 0, E::teNaoMapeado, false},
        {"not XML", QStringLiteral("isto não é XML"), false, 0, 0, E::teNaoMapeado, false},
        {"answer with a bad environment",
         resposta(respostaItem(QStringLiteral("ID1"), 135, QStringLiteral("Ok"))
                      .replace(QStringLiteral("<tpAmb>2</tpAmb>"), QStringLiteral("<tpAmb>7</tpAmb>"))),
         false, 1, 0, E::teNaoMapeado, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new reader for each case, so no item or error text carries over from the one before.
        TRetEventoCTe r;
        r.XmlRetorno = c.xml;
        EXPECT_EQ(r.LerXml(), c.resultado) << r.Erro().toStdString();
        EXPECT_EQ(r.retEvento.Count(), c.itens);
        EXPECT_EQ(r.cStat, c.cStat);
        EXPECT_EQ(r.InfEvento.tpEvento, c.tipoPedido);
        EXPECT_EQ(!r.signature.SignatureValue.isEmpty(), c.assinatura);
    }

    TRetEventoCTe r;
    r.XmlRetorno = doisItens;
    ASSERT_TRUE(r.LerXml());
    // The reference points into r, which must outlive the checks below.
    const TRetInfEvento& a = r.retEvento[0]->RetInfEvento;
    EXPECT_EQ(a.Id, QStringLiteral("ID1"));
    EXPECT_EQ(a.tpAmb, TRUVeTipoAmbiente::taHomologacao);
    EXPECT_EQ(a.cOrgao, 35);
    EXPECT_EQ(a.tpEvento, E::teCancelamento);
    EXPECT_EQ(a.chCTe, chave());
    // The clock time as the authority wrote it.
    EXPECT_EQ(a.dhRegEvento.date(), QDate(2024, 3, 1));
    // date() and time() give the clock reading in the value's own offset, so these two checks say
    // nothing about which offset was stored.
    EXPECT_EQ(a.dhRegEvento.time(), QTime(10, 20, 30));
    EXPECT_EQ(a.nProt, QStringLiteral("135240000077777"));
    // Each item keeps its own element as text, starting at its tag and not at the root of the
    // answer.
    EXPECT_TRUE(a.XML.startsWith(QStringLiteral("<infEvento")));
    EXPECT_TRUE(a.XML.contains(QStringLiteral("<cStat>135</cStat>")));
    EXPECT_EQ(r.xMotivo, QStringLiteral("Evento registrado, nao vinculado"));

    // The schema writes the instants in UTC form: an answer or a request without the offset is refused.
    TRetEventoCTe semFuso;
    // The trailing < in the pattern keeps the cut at the end of the element, so the tag stays
    // whole and just the offset goes.
    semFuso.XmlRetorno =
        resposta(respostaItem(QStringLiteral("ID1"), 135, QStringLiteral("Ok"))
                     .replace(QStringLiteral("10:20:30-03:00<"), QStringLiteral("10:20:30<")));
    EXPECT_FALSE(semFuso.LerXml());
    // The error must give both the field and the raw text, which is what lets a user find the bad
    // value.
    EXPECT_TRUE(semFuso.Erro().contains(QStringLiteral("dhRegEvento: '2024-03-01T10:20:30'")))
        << semFuso.Erro().toStdString();
    TRetEventoCTe pedidoSemFuso;
    // The first group takes the tag and 19 characters, the length of 2026-04-12T09:30:15. What
    // follows up to the closing tag is the offset, and the replacement leaves it out.
    static const QRegularExpression fuso(QStringLiteral("(<dhEvento>[^<]{19})[^<]+(</dhEvento>)"));
    pedidoSemFuso.XmlRetorno = QString(proc).replace(fuso, QStringLiteral("\\1\\2"));
    // Guards the expression itself: if it matched nothing, the text would be unchanged and the
    // refusal expected below would be tested on a good request.
    ASSERT_NE(pedidoSemFuso.XmlRetorno, proc);
    EXPECT_FALSE(pedidoSemFuso.LerXml());
    EXPECT_TRUE(pedidoSemFuso.Erro().contains(QStringLiteral("dhEvento")))
        << pedidoSemFuso.Erro().toStdString();
}

// The reading tests rest on texts put together by hand, so they prove little unless the schemas
// accept those texts. valida returns the complaints found, and comparing with an empty string
// makes a failure print them. The item gets a full-length Id here, not the short ID1 used for
// reading.
TEST(CTeEventoResposta, RespostasFeitasAMaoSaoValidas) {
    QTemporaryDir dir;
    EXPECT_EQ(
        valida(
            resposta(respostaItem(QStringLiteral("ID135240000077777"), 135, QStringLiteral("Ok"))).toUtf8(),
            QStringLiteral("cte/PL_CTe_400/retEventoCTe_v4.00.xsd"), dir),
        QString());
    EXPECT_EQ(valida(processado(cartaCorrecao, dir).toUtf8(),
                     QStringLiteral("cte/PL_CTe_400/procEventoCTe_v4.00.xsd"), dir),
              QString());
}

// Each block writes a request from the model, reads it back and compares values, so a field that
// the writer and the reader treat differently shows up here.
TEST(CTeEventoResposta, DetalhesDeCadaTipoVoltamDoPedido) {
    QTemporaryDir dir;
    // A processed GTV event, a delivery failure and a correction letter come back as they were written.
    {
        TRetEventoCTe r;
        r.XmlRetorno = processado(gtv, dir);
        ASSERT_TRUE(r.LerXml()) << r.Erro().toStdString();
        const TDetEvento& d = r.InfEvento.detEvento;
        ASSERT_EQ(d.infGTV.Count(), 2);
        // The second guide is checked because it also shows that the reader moves on from the
        // first.
        const TInfGTVCollectionItem& g = *d.infGTV[1];
        EXPECT_EQ(g.id, QStringLiteral("GTV00000000000000002"));
        EXPECT_EQ(g.dEmi.date(), QDate(2026, 4, 11));
        EXPECT_EQ(g.qCarga, Currency(12.5));
        ASSERT_EQ(g.infEspecie.Count(), 1);
        EXPECT_EQ(g.infEspecie[0]->tpEspecie, TEspecie::teCheque);
        EXPECT_EQ(g.infEspecie[0]->vEspecie, Currency(10000));
        EXPECT_EQ(g.rem.IE, QStringLiteral("ISENTO"));
        EXPECT_EQ(g.dest.CNPJCPF, QStringLiteral("52998224725"));
        EXPECT_EQ(r.InfEvento.versaoEvento, QStringLiteral("4.00"));
        EXPECT_EQ(r.versao, QStringLiteral("4.00"));
    }
    {
        TRetEventoCTe r;
        r.XmlRetorno = processado(insucesso, dir);
        ASSERT_TRUE(r.LerXml()) << r.Erro().toStdString();
        const TDetEvento& d = r.InfEvento.detEvento;
        EXPECT_EQ(d.tpMotivo, TtpMotivo::tmOutro);
        EXPECT_EQ(d.nTentativa, 2);
        EXPECT_EQ(d.dhTentativaEntrega.time(), QTime(14, 0, 0));
        // Here the offset must survive as well: -3 * 3600 is -10800 seconds, the -03:00 of the
        // text.
        EXPECT_EQ(d.dhTentativaEntrega.offsetFromUtc(), -3 * 3600);
        ASSERT_EQ(d.infEntrega.Count(), 1);
        EXPECT_EQ(d.infEntrega[0]->chNFe, ChaveNFe);
    }
    {
        TRetEventoCTe r;
        r.XmlRetorno = processado(epec, dir);
        ASSERT_TRUE(r.LerXml()) << r.Erro().toStdString();
        const TDetEvento& d = r.InfEvento.detEvento;
        EXPECT_EQ(d.toma, TCTeTomador::tmDestinatario);
        EXPECT_EQ(d.CNPJCPF, QStringLiteral("60701190000104"));
        EXPECT_EQ(d.vCarga, Currency(25000));
        EXPECT_EQ(d.UFFim, QStringLiteral("RJ"));
    }
    // A correction whose item is "01" reads as 1; a type that is not the CT-e's reads no detail.
    TEventoCTe e;
    cartaCorrecao(e);
    QString xml = escrever(e);
    // Only the second correction is altered, so the first one still serves as a control below.
    xml.replace(QStringLiteral("<nroItemAlterado>02</nroItemAlterado>"),
                QStringLiteral("<nroItemAlterado>01</nroItemAlterado>"));
    TRetEventoCTe r;
    r.XmlRetorno = xml;
    ASSERT_TRUE(r.LerXml());
    ASSERT_EQ(r.InfEvento.detEvento.infCorrecao.Count(), 2);
    // The leading zero is dropped: the text 01 gives the number 1.
    EXPECT_EQ(r.InfEvento.detEvento.infCorrecao[1]->nroItemAlterado, 1);
    EXPECT_EQ(r.InfEvento.detEvento.infCorrecao[0]->valorAlterado,
              QStringLiteral("Entrega no galpao dos fundos"));
    TRetEventoCTe outro;
    // replace works in place, so xml itself has type 110112 from here on. Its correction elements
    // are still in the text; the unknown type alone keeps them from being read, and the reading
    // still succeeds.
    outro.XmlRetorno = xml.replace(QStringLiteral("<tpEvento>110110</tpEvento>"),
                                   QStringLiteral("<tpEvento>110112</tpEvento>"));
    ASSERT_TRUE(outro.LerXml());
    EXPECT_EQ(outro.InfEvento.tpEvento, E::teNaoMapeado);
    EXPECT_EQ(outro.InfEvento.detEvento.infCorrecao.Count(), 0);
    EXPECT_TRUE(outro.InfEvento.detEvento.descEvento.isEmpty());
}

// Loading adds an entry to Evento that joins the request, the authority's answer and the
// signature, where LerXml of the answer class fills a single document.
TEST(CTeEventoCarga, PedidoGuardadoVoltaParaALista) {
    QTemporaryDir dir;
    TEventoCTe e;
    ASSERT_TRUE(e.LerXMLFromString(processado(cancelamento, dir)));
    ASSERT_EQ(e.Evento.Count(), 1);
    // This reference is used just up to the next load, which adds to the same list.
    TInfEventoCollectionItem& it = *e.Evento[0];
    EXPECT_EQ(it.InfEvento.cOrgao(), 35);
    EXPECT_EQ(it.InfEvento.detEvento.xJust, QStringLiteral("Conhecimento emitido com o valor errado"));
    EXPECT_EQ(it.RetInfEvento.nProt, QStringLiteral("135240000077777"));
    EXPECT_FALSE(it.signature.DigestValue.isEmpty());
    EXPECT_FALSE(it.XML.isEmpty());
    // The stored signature is written back after the request, and still verifies.
    const QString reescrito = escrever(e);
    // The signature has to be the sibling that directly follows infEvento, as in the signed
    // request.
    EXPECT_TRUE(reescrito.contains(QStringLiteral("</infEvento><Signature")));
    const QString arquivo = dir.filePath(QStringLiteral("reescrito.xml"));
    ASSERT_TRUE(cte_teste::gravarTexto(arquivo, reescrito));
    // xmlsec1 needs --id-attr to learn that Id on infEvento is an identifier; without a DTD the #
    // reference would not resolve. --insecure leaves out the check of the certificate chain, so
    // what is tested is the digest and the signature value. A rewrite that altered the content of
    // infEvento would change the digest and fail here.
    EXPECT_EQ(executar(QStringLiteral("xmlsec1"),
                       {QStringLiteral("--verify"), QStringLiteral("--insecure"),
                        QStringLiteral("--id-attr:Id"), QStringLiteral("infEvento"), arquivo}),
              QString());

    // A text that cannot be read still adds an entry, with the text and nothing else.
    EXPECT_FALSE(e.LerXMLFromString(QStringLiteral("<<quebrado")));
    EXPECT_FALSE(e.Erro().isEmpty());
    // The entry is added even though the load returned false, so a caller that goes by Count alone
    // would also take in the unread text.
    ASSERT_EQ(e.Evento.Count(), 2);
    EXPECT_EQ(e.Evento[1]->XML, QStringLiteral("<<quebrado"));
    EXPECT_TRUE(e.Evento[1]->InfEvento.chCTe.isEmpty());
    EXPECT_EQ(e.Evento[1]->InfEvento.tpEvento, E::teNaoMapeado);
}

// A request is written back in the layout it was read in: a correction letter of 3.00 stays 3.00, bare or
// inside its processed file; a request without its infEvento is refused with a text.
TEST(CTeEventoCarga, VersaoDoPedidoLidoSeMantem) {
    TEventoCTe antigo;
    cartaCorrecao(antigo);
    const QString pedido = escrever(antigo, QStringLiteral("3.00"));
    ASSERT_TRUE(
        pedido.contains(QStringLiteral("<eventoCTe xmlns=\"%1\" versao=\"3.00\">").arg(cte_teste::Ns)))
        << pedido.toStdString();
    // This processed file has no answer in it, and loading it must still succeed.
    const QString proc = QStringLiteral("<procEventoCTe xmlns=\"%1\" versao=\"3.00\">%2</procEventoCTe>")
                             .arg(cte_teste::Ns, cte_teste::elemento(pedido, QStringLiteral("eventoCTe")));
    for (const QString& texto : {pedido, proc}) {
        TEventoCTe lido;
        ASSERT_TRUE(lido.LerXMLFromString(texto)) << lido.Erro().toStdString();
        EXPECT_EQ(lido.Versao, QStringLiteral("3.00"));
        // Bare or wrapped, the request must come out character for character as first written.
        // Versao has to be passed on by the caller, since escrever takes the layout as an
        // argument. The texts are compared as std::string so that a failure prints them readably.
        EXPECT_EQ(escrever(lido, lido.Versao).toStdString(), pedido.toStdString());
    }
    TEventoCTe esqueleto;
    EXPECT_FALSE(esqueleto.LerXMLFromString(
        QStringLiteral("<eventoCTe xmlns=\"%1\" versao=\"4.00\"/>").arg(cte_teste::Ns)));
    EXPECT_TRUE(esqueleto.Erro().contains(QStringLiteral("infEvento"))) << esqueleto.Erro().toStdString();
}

TEST(CTeEventoCarga, CartaDeCorrecaoGravadaPeloComponenteMantemOsAcentos) {
    QTemporaryDir dir;
    TEventoCTe escrito;
    cartaCorrecao(escrito);
    // The authority's answer names the event with accents; the processed text goes to disk as the frame
    // keeps it.
    QString proc = processado(cartaCorrecao, dir);
    // Alters the answer's part alone; the signed request is left as it was.
    proc.replace(QStringLiteral("<xEvento>Cancelamento</xEvento>"),
                 QStringLiteral("<xEvento>Carta de Correção</xEvento>"));
    TRUVeCTe componente;
    // Gravar receives bytes, so the encoding is chosen here, and the reading below must decode the
    // file in the same way.
    ASSERT_TRUE(componente.Gravar(QStringLiteral("cce-proc.xml"), proc.toUtf8(), dir.path()));
    const QString arquivo = dir.filePath(QStringLiteral("cce-proc.xml"));
    ASSERT_TRUE(componente.EventoCTe().LerXML(arquivo));
    const TInfEventoCollectionItem& it = *componente.EventoCTe().Evento[0];
    EXPECT_EQ(it.RetInfEvento.xEvento, QStringLiteral("Carta de Correção"));
    // Compares the whole clause with the constant, so one badly decoded character is enough to
    // fail.
    EXPECT_EQ(it.InfEvento.detEvento.xCondUso(), xCondUsoCCe);
    ASSERT_EQ(it.InfEvento.detEvento.infCorrecao.Count(), 2);
    EXPECT_EQ(it.InfEvento.detEvento.infCorrecao[1]->campoAlterado, QStringLiteral("qCarga"));

    // A file of another encoding says so in its declaration.
    QFile latin(dir.filePath(QStringLiteral("latin1.xml")));
    ASSERT_TRUE(latin.open(QIODevice::WriteOnly));
    // The escapes E7 and E3 are the letters ç and ã. toLatin1 writes each as a single byte, a
    // sequence that is not valid UTF-8, so the reason comes back right only if the declaration is
    // obeyed.
    latin.write(
        QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") +
        resposta(respostaItem(QStringLiteral("ID1"), 135, QStringLiteral("Corre\xE7\xE3o"))).toLatin1());
    // Closing flushes the buffered bytes; the file is opened again by name on the next load.
    latin.close();
    TEventoCTe outro;
    ASSERT_TRUE(outro.LerXML(latin.fileName()));
    // A bare answer also makes an entry, with its values in RetInfEvento.
    EXPECT_EQ(outro.Evento[0]->RetInfEvento.xMotivo, QStringLiteral("Correção"));

    // A file saved as UTF-16 by a desktop editor names its encoding by the mark alone (it was taken as UTF-8
    // and could not be read).
    QFile utf16(dir.filePath(QStringLiteral("utf16.xml")));
    ASSERT_TRUE(utf16.open(QIODevice::WriteOnly));
    // WriteBom puts the bytes FF FE before the text, and each character that follows takes two
    // bytes, low byte first.
    utf16.write(QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)
                    .encode(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") +
                            resposta(respostaItem(QStringLiteral("ID2"), 135, QStringLiteral("Correção")))));
    utf16.close();
    ASSERT_TRUE(outro.LerXML(utf16.fileName()));
    // The load adds to the list and does not replace it: the Latin-1 answer stays at index 0 and
    // this one comes second.
    ASSERT_EQ(outro.Evento.Count(), 2);
    EXPECT_EQ(outro.Evento[1]->RetInfEvento.xMotivo, QStringLiteral("Correção"));

    // A missing file throws and adds nothing, unlike a text that cannot be parsed, which returns
    // false and does add an entry.
    EXPECT_THROW(outro.LerXML(dir.filePath(QStringLiteral("nao-existe.xml"))), ERUVeException);
    EXPECT_EQ(outro.Evento.Count(), 2);
}

} // namespace cte_evento_leitura

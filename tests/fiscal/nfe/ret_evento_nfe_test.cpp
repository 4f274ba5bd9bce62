// The reader of the event family over every root it takes: real requests cut out of their SOAP wrappers and
// small made documents for what the real ones do not show.

#include "fiscal/nfe/ret_evento_nfe.h"

#include "../dfe/fixtures.h"
#include "platform/xml/xml_document.h"

#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace leitura_evento {

using namespace RUVeEventoNFe;

using E = TRUVeTipoEvento;
// Held as plain Latin-1 text and wrapped in QLatin1String wherever it goes into a document or a
// comparison, so the made documents and the checks share one spelling of the namespace.
const char* const NS = "http://www.portalfiscal.inf.br/nfe";
// The key every made event and every made answer carries. Its 44 digits are compared as text,
// because a number of that length fits no integer type.
const QString chave = QStringLiteral("35240305730928000145550010000001421071400478");

// A file that does not open is recorded as a failure but does not stop the case, since EXPECT lets
// a function that returns a value go on. The result is then an empty text, and recorte reports a
// second failure for the same name.
QString lerFixture(const QString& nome) {
    QFile f(nfeFixture(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    // Decoding as UTF-8 here is what lets the accented fixture be compared with QStringLiteral
    // texts later on.
    return QString::fromUtf8(f.readAll());
}

// The element of that name cut out of its wrapper, as it stands in the file.
QString recorte(const QString& nome, const QString& elemento) {
    const QString t = lerFixture(nome);
    // The trailing space keeps a longer name from matching: "<evento " cannot hit "<envEvento " or
    // "<eventoX>". It also means the element must have at least one attribute, or it is not found.
    const qsizetype i = t.indexOf(QLatin1Char('<') + elemento + QLatin1Char(' '));
    const QString fim = QStringLiteral("</") + elemento + QLatin1Char('>');
    // The search starts at the opening tag and takes the first closing tag after it, so an element
    // that nests another of its own name would be cut short.
    const qsizetype j = t.indexOf(fim, i);
    EXPECT_TRUE(i >= 0 && j > i) << nome.toStdString();
    // The length runs up to the end of the closing tag. With i = 10, j = 50 and "</evento>" of 9
    // characters, it takes 50 + 9 - 10 = 49 characters, from 10 to 58.
    return t.mid(i, j + fim.size() - i);
}

// A request of the given type and detail; extra goes after detEvento inside infEvento, depois after
// infEvento.
QString evento(const QString& tpEvento, const QString& det, const QString& extra = QString(),
               const QString& depois = QString()) {
    // All texts go in through one call of arg, which fills the markers in a single pass, so a
    // percent sign inside det, extra or depois is not taken for another marker. The author is
    // written as CPF, with no CNPJ, and nSeqEvento is 2; several cases below check exactly these
    // fixed values, so changing them here breaks those cases.
    return QStringLiteral(
               "<evento xmlns=\"%1\" versao=\"1.00\"><infEvento Id=\"ID%2%301\"><cOrgao>91</cOrgao>"
               "<tpAmb>1</tpAmb><CPF>12345678909</CPF><chNFe>%3</chNFe>"
               "<dhEvento>2025-11-03T10:20:30-03:00</dhEvento><tpEvento>%2</tpEvento>"
               "<nSeqEvento>2</nSeqEvento><verEvento>1.00</verEvento>"
               "<detEvento versao=\"1.00\">%4</detEvento>%5</infEvento>%6</evento>")
        .arg(QLatin1String(NS), tpEvento, chave, det, extra, depois);
}

// One answer as it sits inside a larger document. It has no xmlns of its own and takes the
// namespace of whatever encloses it, so it must not be read alone. The chained calls of arg each
// rescan the text for the lowest marker left; extra goes in with the last call and is therefore
// not scanned again.
QString retInfEvento(const QString& id, int cStat, const QString& extra) {
    return QStringLiteral("<retEvento versao=\"1.00\"><infEvento Id=\"%1\"><tpAmb>2</tpAmb>"
                          "<verAplic>SP_EVENTOS_PL_100</verAplic><cOrgao>35</cOrgao><cStat>%2</cStat>"
                          "<xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>%3</chNFe>%4"
                          "</infEvento></retEvento>")
        .arg(id)
        .arg(cStat)
        .arg(chave, extra);
}

// Every element under the prefix ns2, declared on the root only, as some authorities answer.
QString comPrefixo(QString xml) {
    // Matches the start of opening and closing tags alike: "<infEvento" becomes "<ns2:infEvento"
    // and "</infEvento" becomes "</ns2:infEvento". Attributes stay as they are, and "<?xml" does
    // not match because a question mark is neither a slash nor a word character.
    static const QRegularExpression tag(QStringLiteral("<(/?)(\\w+)"));
    xml.replace(tag, QStringLiteral("<\\1ns2:\\2"));
    // Takes away each default declaration of the namespace, also one on an inner evento, so that
    // the root remains the one place where it is declared.
    xml.replace(QStringLiteral(" xmlns=\"%1\"").arg(QLatin1String(NS)), QString());
    // The first space of the text is taken as the end of the root's name. This holds when the text
    // starts with the root, without an XML prolog, and when the root still has an attribute after
    // the step above. "<ns2:NFeDFe versao=..." becomes "<ns2:NFeDFe xmlns:ns2=... versao=...".
    const qsizetype fim = xml.indexOf(QLatin1Char(' '));
    return xml.insert(fim, QStringLiteral(" xmlns:ns2=\"%1\"").arg(QLatin1String(NS)));
}

// A text kept out of an answer reads as a document of its own, in the event namespace.
void emNamespace(const QString& xml) {
    TRUVeXmlDocument doc;
    // A prefix used without its declaration makes the text unreadable on its own, which is what
    // this catches. The ASSERT leaves this helper only; the checks of the calling case go on.
    ASSERT_NO_THROW(doc.LoadFromXml(xml.toUtf8())) << xml.toStdString();
    EXPECT_EQ(talvex::dfe::namespaceDe(doc.Root()), QLatin1String(NS)) << xml.toStdString();
}

// One row of the table: a document, the result the reader must give for it, and the checks on what
// it filled in. The name is printed with each failure of the row.
struct Caso {
    const char* nome;
    // A function and not a text, so a fixture is opened when its case runs, and a failure to open
    // it is reported under that case's name.
    std::function<QString()> xml;
    // What LerXml must return. False does not mean that nothing was filled in: conferir runs
    // either way, and several refused documents check what had been read before the error.
    bool lido;
    std::function<void(const TRetEventoNFe&)> conferir;
};

// Shortcut to the detail group. It returns a reference into r, so it must not outlive the reader
// it came from.
const TDetEvento& det(const TRetEventoNFe& r) {
    return r.InfEvento.detEvento;
}

// The table is built once, on the first call, and callers get a reference to it. Each row follows
// the field order of Caso: name, document, expected result, checks.
const std::vector<Caso>& casos() {
    static const std::vector<Caso> c = {
        {"carta de correcao real",
         [] { return recorte(QStringLiteral("req_evento_cce.xml"), QStringLiteral("envEvento")); }, true,
         [](const TRetEventoNFe& r) {
             EXPECT_EQ(r.versao, "1.00");
             // A lot number of 15 digits, far beyond 32 bits, so the field has to be a 64-bit
             // integer and the literal needs its LL.
             EXPECT_EQ(r.idLote, 201705171838471LL);
             // The Id is "ID", the event code 110110, the 44 digits of chNFe and the sequence 01,
             // which agrees with the key, type and sequence checked below.
             EXPECT_EQ(r.InfEvento.id, "ID1101103515030082260200012455001000992346109923465601");
             EXPECT_EQ(r.InfEvento.cOrgao(), 35);
             EXPECT_EQ(r.InfEvento.tpAmb, TRUVeTipoAmbiente::taHomologacao);
             // The CNPJ comes from the event's own element. The key below carries another one,
             // 00822602000124, in its digits 7 to 20, so a value taken from the key would fail
             // here.
             EXPECT_EQ(r.InfEvento.CNPJ, "58716523000119");
             EXPECT_EQ(r.InfEvento.chNFe, "35150300822602000124550010009923461099234656");
             // The clock time as written, the offset dropped.
             EXPECT_EQ(r.InfEvento.dhEvento,
                       QDateTime(QDate(2017, 5, 17), QTime(18, 38, 47), Qt::OffsetFromUTC, -3 * 3600));
             EXPECT_EQ(r.InfEvento.tpEvento, E::teCCe);
             EXPECT_EQ(r.InfEvento.nSeqEvento, 1);
             EXPECT_EQ(r.InfEvento.versaoEvento, "1.00");
             EXPECT_EQ(det(r).descEvento, "Carta de Correcao");
             EXPECT_EQ(det(r).xCorrecao, "Apenas um teste para ver como e montada a mensagem");
             EXPECT_EQ(det(r).xCondUso(), xCondUsoCCePadrao);
             // The signature belongs to evento, not to the batch.
             EXPECT_TRUE(r.signature.SignatureValue.isEmpty());
             // A request carries no answers, so the list stays empty and the fields of the answer
             // keep their starting values.
             EXPECT_EQ(r.retEvento.Count(), 0);
         }},
        {"carta de correcao com acentos",
         [] {
             return recorte(QStringLiteral("exemplo_xml_request_cce_cnpj.xml"), QStringLiteral("envEvento"));
         },
         true,
         [](const TRetEventoNFe& r) {
             // The cedilla and tildes must survive the way from the file through QString and the
             // parser. One wrong encoding step would turn each of them into two characters.
             EXPECT_EQ(det(r).xCorrecao, QStringLiteral("Descrição da correção"));
             EXPECT_EQ(r.InfEvento.CNPJ, "93623057000128");
         }},
        {"cancelamento real",
         [] { return recorte(QStringLiteral("req_evento_cancela.xml"), QStringLiteral("envEvento")); }, true,
         [](const TRetEventoNFe& r) {
             EXPECT_EQ(r.InfEvento.tpEvento, E::teCancelamento);
             // Protocols are kept as text, here and in the other cases, so no digit is lost to a
             // numeric conversion.
             EXPECT_EQ(det(r).nProt, "135150001686732");
             EXPECT_EQ(det(r).xJust, "Apenas um teste para ver como e montada a mensagem");
             // The dhEvento of this file carries summer time; the clock time stays.
             EXPECT_EQ(r.InfEvento.dhEvento.time(), QTime(8, 26, 54));
         }},
        {"cancelamento assinado",
         [] { return recorte(QStringLiteral("exemplo_xml_sefazCancela.xml"), QStringLiteral("envEvento")); },
         true,
         [](const TRetEventoNFe& r) {
             EXPECT_EQ(r.idLote, 123);
             EXPECT_EQ(det(r).nProt, "123456789101234");
             EXPECT_EQ(det(r).xJust, "Preenchimento incorreto dos dados");
         }},
        {"cancelamento por substituicao",
         [] {
             return recorte(QStringLiteral("exemplo_xml_request_sefazCancelaPorSubstituicao.xml"),
                            QStringLiteral("envEvento"));
         },
         true,
         [](const TRetEventoNFe& r) {
             EXPECT_EQ(r.InfEvento.tpEvento, E::teCancSubst);
             // The detail's own author group: the body and type of the author stand in detEvento
             // and are separate from the cOrgao of infEvento.
             EXPECT_EQ(det(r).cOrgaoAutor, 35);
             EXPECT_EQ(det(r).tpAutor, RUVeNFeConversao::TDFeTipoAutor::taEmpresaEmitente);
             EXPECT_EQ(det(r).verAplic, "1");
             EXPECT_EQ(det(r).nProt, "123456789101234");
             // The key of the note that takes the place of the cancelled one. Digits 21 and 22 are
             // 65, the model of the NFC-e, whereas the shared key of the made documents has 55.
             EXPECT_EQ(det(r).chNFeRef, "35240305730928000145650010000001421071400478");
         }},
        {"EPEC de NF-e: totais no destinatario",
         [] { return recorte(QStringLiteral("req_evento_epec.xml"), QStringLiteral("envEvento")); }, true,
         [](const TRetEventoNFe& r) {
             EXPECT_EQ(r.InfEvento.tpEvento, E::teEPECNFe);
             EXPECT_EQ(r.InfEvento.cOrgao(), 91);
             EXPECT_EQ(det(r).tpAutor, RUVeNFeConversao::TDFeTipoAutor::taEmpresaEmitente);
             EXPECT_EQ(det(r).dhEmi,
                       QDateTime(QDate(2015, 3, 27), QTime(9, 40), Qt::OffsetFromUTC, -3 * 3600));
             EXPECT_EQ(det(r).tpNF, TTipoNFe::tnSaida);
             EXPECT_EQ(det(r).IE, "114489114119");
             EXPECT_EQ(det(r).dest.UF, "SP");
             // One field takes either document number: a CNPJ in this file, a CPF in the made EPEC
             // further down.
             EXPECT_EQ(det(r).dest.CNPJCPF, "99999999000191");
             // Raw values count ten-thousandths, so 6899100 is 689.91. In this file the totals
             // stand inside dest; the made EPEC below has them directly in detEvento, and both
             // forms must end in the same fields.
             EXPECT_EQ(det(r).vNF, Currency::fromRaw(6899100));
             // A zero equals the starting value of Currency, so this line alone does not tell a
             // total written as zero from one that was not read.
             EXPECT_EQ(det(r).vICMS, Currency());
         }},
        {"pedido de prorrogacao",
         [] { return recorte(QStringLiteral("req_evento_epp.xml"), QStringLiteral("envEvento")); }, true,
         [](const TRetEventoNFe& r) {
             EXPECT_EQ(r.InfEvento.tpEvento, E::tePedProrrog1);
             // An ASSERT before the indexing, so a short list ends this case's checks instead of
             // reading past its end. The same order is kept wherever items are indexed below.
             ASSERT_EQ(det(r).itemPedido.Count(), 3);
             for (int i = 0; i < 3; ++i) {
                 EXPECT_EQ(det(r).itemPedido[i]->numItem, i + 1);
                 // Quantities are 111, 222 and 333 for items 1, 2 and 3, so items swapped or read
                 // twice would show.
                 EXPECT_EQ(det(r).itemPedido[i]->qtdeItem, Currency(111 * (i + 1)));
             }
         }},
        {"cancelamento de pedido de prorrogacao",
         [] {
             return recorte(QStringLiteral("exemplo_xml_request_sefazECPP.xml"), QStringLiteral("envEvento"));
         },
         true,
         [](const TRetEventoNFe& r) {
             EXPECT_EQ(r.InfEvento.tpEvento, E::teCanPedProrrog1);
             // The Id of the request being cancelled, built like any event Id: "ID", the code
             // 111500, the 44-digit key and 01. It is the earlier event's Id, not this one's.
             EXPECT_EQ(det(r).idPedidoCancelado, "ID1115003515030082260200012455001000992346109923465601");
             EXPECT_EQ(det(r).nProt, "135150001686732");
         }},
        {"manifestacao do destinatario",
         [] { return recorte(QStringLiteral("req_evento_manifesta.xml"), QStringLiteral("envEvento")); },
         true,
         [](const TRetEventoNFe& r) {
             EXPECT_EQ(r.InfEvento.tpEvento, E::teManifDestCiencia);
             EXPECT_EQ(det(r).descEvento, "Ciencia da Operacao");
         }},
        {"ator interessado",
         [] {
             return recorte(QStringLiteral("exemplo_xml_request_sefazAtorInteressado.xml"),
                            QStringLiteral("envEvento"));
         },
         true,
         [](const TRetEventoNFe& r) {
             EXPECT_EQ(r.InfEvento.tpEvento, E::teAtorInteressadoNFe);
             ASSERT_EQ(det(r).autXML.Count(), 1);
             EXPECT_EQ(det(r).autXML[0]->CNPJCPF, "88880563000162");
             EXPECT_EQ(det(r).tpAutorizacao, RUVeNFeConversao::TAutorizacao::taPermite);
             // Just the opening words are compared. They are enough to show that this event type
             // does not get the conditions text of the correction letter.
             EXPECT_TRUE(det(r).xCondUso().startsWith(QStringLiteral("O emitente ou destinatário da NF-e")));
         }},
        {"ator interessado com duas partes: so a primeira",
         [] {
             // Two parties, a CPF first and a CNPJ second, so that the kind of number shows which
             // of the two was taken.
             return evento(
                 QStringLiteral("110150"),
                 QStringLiteral("<descEvento>Ator interessado na NF-e</descEvento><autXML><CPF>12345678909"
                                "</CPF></autXML><autXML><CNPJ>11222333000181</CNPJ></autXML>"
                                "<tpAutorizacao>0</tpAutorizacao>"));
         },
         true,
         [](const TRetEventoNFe& r) {
             // Reading stops after the first party. If the last one won, the number would be
             // 11222333000181; if both were read, the count would be 2.
             ASSERT_EQ(det(r).autXML.Count(), 1);
             EXPECT_EQ(det(r).autXML[0]->CNPJCPF, "12345678909");
             EXPECT_EQ(det(r).tpAutorizacao, RUVeNFeConversao::TAutorizacao::taNaoPermite);
         }},
        {"evento avulso com sua assinatura",
         [] { return recorte(QStringLiteral("exemplo_xml_sefazCancela.xml"), QStringLiteral("evento")); },
         true,
         [](const TRetEventoNFe& r) {
             EXPECT_EQ(r.InfEvento.tpEvento, E::teCancelamento);
             // The signature is filled here because evento is the root and the signature hangs
             // directly under it. The same file cut at envEvento, as in the signed cancellation
             // above, has evento one level lower. The URI is "#" followed by the Id of the signed
             // infEvento.
             EXPECT_EQ(r.signature.URI, "#ID1101113515030082260200012455001000992346109923465601");
             EXPECT_EQ(r.signature.DigestValue, "8505jqAtQHMa3p3MeE9817tVRGs=");
             // Long base64 texts are checked for presence only; the short digest above is the one
             // compared in full.
             EXPECT_FALSE(r.signature.SignatureValue.isEmpty());
             EXPECT_FALSE(r.signature.X509Certificate.isEmpty());
             EXPECT_EQ(r.retEvento.Count(), 0);
             // There is no answer in this document, so the status keeps its starting zero.
             EXPECT_EQ(r.cStat, 0);
         }},
        {"retEnvEvento 128 com duas respostas e chaves pendentes",
         [] {
             // The first answer carries a CPF and three pending keys, the second an unknown event
             // code and both kinds of document number. The answers have no xmlns and take the one
             // of the root.
             return QStringLiteral(
                        "<retEnvEvento xmlns=\"%1\" versao=\"1.00\"><idLote>77</idLote><tpAmb>2</tpAmb>"
                        "<verAplic>AN_1.0</verAplic><cOrgao>91</cOrgao><cStat>128</cStat>"
                        "<xMotivo>Lote de Evento Processado</xMotivo>%2%3</retEnvEvento>")
                 .arg(
                     QLatin1String(NS),
                     retInfEvento(QStringLiteral("ID891"), 136,
                                  QStringLiteral("<tpEvento>110140</tpEvento><xEvento>EPEC</xEvento>"
                                                 "<nSeqEvento>1</nSeqEvento><CPFDest>12345678909</CPFDest>"
                                                 "<emailDest>a@b.com.br</emailDest>"
                                                 "<dhRegEvento>2025-11-03T10:21:00-03:00</dhRegEvento>"
                                                 "<nProt>891250000000001</nProt>"
                                                 "<chNFePend>35000000000000000000550010000000011000000011"
                                                 "</chNFePend><chNFePend>35000000000000000000550010000000021"
                                                 "000000021</chNFePend><chNFePend>350000000000000000005500100"
                                                 "00000031000000031</chNFePend>")),
                     retInfEvento(
                         QStringLiteral("ID892"), 573,
                         QStringLiteral("<tpEvento>999999</tpEvento><CNPJDest>11222333000181</CNPJDest>"
                                        "<CPFDest>12345678909</CPFDest>")));
         },
         true,
         [](const TRetEventoNFe& r) {
             EXPECT_EQ(r.idLote, 77);
             EXPECT_EQ(r.tpAmb, TRUVeTipoAmbiente::taHomologacao);
             EXPECT_EQ(r.verAplic, "AN_1.0");
             EXPECT_EQ(r.cOrgao, 91);
             // The element cStat occurs at two depths: 128 for the whole batch, 136 and 573 inside
             // the answers. The reader must take the root's own child here and not the first or
             // last one it meets.
             EXPECT_EQ(r.cStat, 128);
             EXPECT_EQ(r.xMotivo, "Lote de Evento Processado");
             EXPECT_TRUE(r.InfEvento.id.isEmpty());
             // With no request in the document, infEvento is never filled, and teNaoMapeado is the
             // value the type starts with. It is also what an unknown code gives, so the empty id
             // above is what shows that nothing was read.
             EXPECT_EQ(r.InfEvento.tpEvento, E::teNaoMapeado);
             ASSERT_EQ(r.retEvento.Count(), 2);
             const TRetInfEvento& a = r.retEvento[0]->RetInfEvento;
             EXPECT_EQ(a.Id, "ID891");
             EXPECT_EQ(a.cStat, 136);
             EXPECT_EQ(a.tpEvento, E::teEPECNFe);
             EXPECT_EQ(a.xEvento, "EPEC");
             // There is no CNPJDest in this answer, so the CPF goes into the same field.
             EXPECT_EQ(a.CNPJDest, "12345678909");
             EXPECT_EQ(a.emailDest, "a@b.com.br");
             EXPECT_EQ(a.dhRegEvento,
                       QDateTime(QDate(2025, 11, 3), QTime(10, 21), Qt::OffsetFromUTC, -3 * 3600));
             EXPECT_EQ(a.nProt, "891250000000001");
             ASSERT_EQ(a.chNFePend.Count(), 3);
             // The first and the last of the three keys are compared; with the count above, that
             // shows order and that none was dropped.
             EXPECT_EQ(a.chNFePend[0]->ChavePend, "35000000000000000000550010000000011000000011");
             EXPECT_EQ(a.chNFePend[2]->ChavePend, "35000000000000000000550010000000031000000031");
             const TRetInfEvento& b = r.retEvento[1]->RetInfEvento;
             EXPECT_EQ(b.Id, "ID892");
             EXPECT_EQ(b.cStat, 573);
             // The code 999999 is in no table, yet the answer is kept and the document as a whole
             // still reads as good.
             EXPECT_EQ(b.tpEvento, E::teNaoMapeado);
             // Both numbers are present and the CNPJ wins, although the CPF comes after it in the
             // document. A reader that simply let the later element overwrite the field would fail
             // here.
             EXPECT_EQ(b.CNPJDest, "11222333000181");
             EXPECT_EQ(b.chNFePend.Count(), 0);
         }},
        {"procEventoNFe de carta de correcao sem xCondUso",
         [] {
             // The prolog names ISO-8859-1 although the text is already a decoded QString. The
             // declaration must not lead to a second decoding, and the accents in xCorrecao are
             // there to show it.
             return QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                                   "<procEventoNFe xmlns=\"%1\" versao=\"1.00\">%2%3</procEventoNFe>")
                 .arg(QLatin1String(NS),
                      evento(QStringLiteral("110110"),
                             QStringLiteral("<descEvento>Carta de Correcao</descEvento>"
                                            "<xCorrecao>Endereço de entrega: Praça São João</xCorrecao>"),
                             QString(),
                             QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"
                                            "<SignatureValue>abc</SignatureValue></Signature>")),
                      retInfEvento(QStringLiteral("ID135"), 135,
                                   QStringLiteral("<nProt>135250000000009</nProt>")));
         },
         true,
         [](const TRetEventoNFe& r) {
             EXPECT_EQ(r.InfEvento.tpEvento, E::teCCe);
             // The author is given as a CPF and lands in the CNPJ field, as with the recipients of
             // the answers.
             EXPECT_EQ(r.InfEvento.CNPJ, "12345678909");
             EXPECT_EQ(det(r).xCorrecao, QStringLiteral("Endereço de entrega: Praça São João"));
             // The detail has no xCondUso at all, so the standard text of the correction letter
             // does not come from the document but is supplied for the type.
             EXPECT_EQ(det(r).xCondUso(), xCondUsoCCePadrao);
             // The event does have a signature, with the value "abc", but evento is not the root
             // here, so the fields of the reader stay empty.
             EXPECT_TRUE(r.signature.SignatureValue.isEmpty());
             ASSERT_EQ(r.retEvento.Count(), 1);
             // The reader keeps the text of the answer's infEvento, from its opening to its
             // closing tag. The start is compared up to the ">" after the Id, so an xmlns added to
             // that tag would fail this check.
             const QString xml = r.retEvento[0]->RetInfEvento.XML;
             EXPECT_TRUE(xml.startsWith(QStringLiteral("<infEvento Id=\"ID135\">"))) << xml.toStdString();
             EXPECT_TRUE(xml.endsWith(QStringLiteral("</infEvento>")));
             EXPECT_TRUE(xml.contains(QStringLiteral("<nProt>135250000000009</nProt>")));
         }},
        {"NFeDFe com o evento processado",
         [] {
             // Two elements of the same name are nested: an outer one without attributes and
             // outside the namespace, and the real one inside it. The reader has to go down to the
             // inner one, which holds evento and retEvento.
             return QStringLiteral("<NFeDFe versao=\"1.01\"><procEventoNFe><procEventoNFe xmlns=\"%1\" "
                                   "versao=\"1.00\">%2%3</procEventoNFe></procEventoNFe></NFeDFe>")
                 .arg(QLatin1String(NS),
                      evento(QStringLiteral("210200"), QStringLiteral("<descEvento>Confirmacao da Operacao"
                                                                      "</descEvento>")),
                      retInfEvento(QStringLiteral("ID1"), 135, QString()));
         },
         true,
         [](const TRetEventoNFe& r) {
             EXPECT_EQ(r.InfEvento.tpEvento, E::teManifDestConfirmacao);
             EXPECT_EQ(r.InfEvento.nSeqEvento, 2);
             // This is the version of the inner procEventoNFe; the root says 1.01, so a value
             // taken from there would be noticed.
             EXPECT_EQ(r.versao, "1.00");
             ASSERT_EQ(r.retEvento.Count(), 1);
             EXPECT_EQ(r.retEvento[0]->RetInfEvento.Id, "ID1");
             // The text kept is that of the inner element, as the outer one has no versao. In the
             // source xmlns comes before versao, here versao comes first, so the text is written
             // anew and is not a verbatim slice.
             EXPECT_TRUE(r.ProcEventoNFe.startsWith(QStringLiteral("<procEventoNFe versao=\"1.00\"")));
         }},
        // As the query writes it: the document, then its events side by side, here under a namespace
        // declared on the root only and the later registration first.
        {"NFeDFe da consulta com duas cartas",
         [] {
             // Makes one processed event. The protocol also serves as the answer's Id, which keeps
             // the two letters apart in every checked field.
             const auto carta = [](const QString& correcao, const QString& nProt, const QString& dh) {
                 QString ev = evento(QStringLiteral("110110"), QStringLiteral("<descEvento>Carta de Correcao"
                                                                              "</descEvento><xCorrecao>") +
                                                                   correcao + QStringLiteral("</xCorrecao>"));
                 // Drops the declaration that evento puts on its own tag, leaving the root's as
                 // the only one. Without this step the event would bring its namespace along and
                 // the case would not test the inherited one.
                 ev.replace(QStringLiteral("<evento xmlns=\"%1\" ").arg(QLatin1String(NS)),
                            QStringLiteral("<evento "));
                 return QStringLiteral("<procEventoNFe versao=\"1.00\">") + ev +
                        retInfEvento(QStringLiteral("ID") + nProt, 135,
                                     QStringLiteral("<tpEvento>110110</tpEvento><dhRegEvento>%1"
                                                    "</dhRegEvento><nProt>%2</nProt>")
                                         .arg(dh, nProt)) +
                        QStringLiteral("</procEventoNFe>");
             };
             // The note comes before the events, so the reader has to pass over procNFe to reach
             // the first procEventoNFe.
             return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFeDFe xmlns=\"%1\">"
                                   "<procNFe versao=\"4.00\"><NFe><infNFe Id=\"NFe%2\"/></NFe></procNFe>")
                        .arg(QLatin1String(NS), chave) +
                    carta(QStringLiteral("Segunda correcao do endereco"), QStringLiteral("135250000000022"),
                          QStringLiteral("2025-11-04T09:00:00-03:00")) +
                    carta(QStringLiteral("Primeira correcao do endereco"), QStringLiteral("135250000000011"),
                          QStringLiteral("2025-11-03T10:21:00-03:00")) +
                    QStringLiteral("</NFeDFe>");
         },
         true,
         [](const TRetEventoNFe& r) {
             EXPECT_EQ(r.InfEvento.chNFe, chave);
             EXPECT_EQ(r.InfEvento.tpEvento, E::teCCe);
             // The first event in document order is the one read, whatever its registration date:
             // this one is of 4 November and the one after it of 3 November.
             EXPECT_EQ(det(r).xCorrecao, "Segunda correcao do endereco");
             ASSERT_EQ(r.retEvento.Count(), 1);
             EXPECT_EQ(r.retEvento[0]->RetInfEvento.nProt, "135250000000022");
             // The event taken out stands as a document of its own, in the event namespace.
             TRetEventoNFe proprio;
             // The kept text is fed to a second reader, which must accept procEventoNFe as a root
             // and arrive at the same key, correction and protocol.
             proprio.XmlRetorno = r.ProcEventoNFe;
             ASSERT_TRUE(proprio.LerXml()) << proprio.Erro().toStdString();
             EXPECT_EQ(proprio.InfEvento.chNFe, chave);
             EXPECT_EQ(det(proprio).xCorrecao, "Segunda correcao do endereco");
             ASSERT_EQ(proprio.retEvento.Count(), 1);
             EXPECT_EQ(proprio.retEvento[0]->RetInfEvento.nProt, "135250000000022");
             // The source element had no declaration of its own, so this one was added when the
             // event was taken out. Without it the text would lose its namespace once away from
             // the root.
             EXPECT_TRUE(r.ProcEventoNFe.contains(QStringLiteral("xmlns=\"%1\"").arg(QLatin1String(NS))));
             // The neighbouring letter must not be carried along in the text of the first.
             EXPECT_FALSE(r.ProcEventoNFe.contains(QStringLiteral("Primeira")));
         }},
        {"NFeDFe sem evento",
         [] { return QStringLiteral("<NFeDFe><procNFe versao=\"4.00\"><NFe/></procNFe></NFeDFe>"); }, false,
         [](const TRetEventoNFe& r) {
             // The error names the element that was missing, and the fields below stay empty: the
             // note in the document is not used as a substitute for the event.
             EXPECT_TRUE(r.Erro().contains(QStringLiteral("procEventoNFe"))) << r.Erro().toStdString();
             EXPECT_TRUE(r.InfEvento.chNFe.isEmpty());
             EXPECT_TRUE(r.ProcEventoNFe.isEmpty());
         }},
        {"nomes com prefixo e assinatura aninhada nao lida",
         [] {
             // The signature goes in as extra, inside infEvento, and not as depois, where a
             // signature of the event would stand. It also has a prefix and a namespace of its
             // own.
             QString ev =
                 evento(QStringLiteral("110111"),
                        QStringLiteral("<descEvento>Cancelamento</descEvento><nProt>135250000000009"
                                       "</nProt><xJust>Cliente desistiu da compra</xJust>"),
                        QStringLiteral("<ds:Signature xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\">"
                                       "<ds:SignatureValue>xyz</ds:SignatureValue></ds:Signature>"));
             // Turns the default declaration into one for the prefix nfe, on the same tag. From
             // here on a name without prefix is in no namespace, so the loop below has to reach
             // each element of the event.
             ev.replace(QStringLiteral("<evento xmlns=\""), QStringLiteral("<nfe:evento xmlns:nfe=\""));
             ev.replace(QStringLiteral("</evento>"), QStringLiteral("</nfe:evento>"));
             // The names are listed one by one so that the ds: elements keep their own prefix. An
             // element added to this event must be added here too.
             for (const char* t : {"infEvento", "cOrgao", "tpAmb", "CPF", "chNFe", "dhEvento", "tpEvento",
                                   "nSeqEvento", "verEvento", "detEvento", "descEvento", "nProt", "xJust"}) {
                 const QString n = QString::fromLatin1(t);
                 // Three forms need a replacement each: an opening tag without attributes such as
                 // "<cOrgao>", one with attributes such as "<infEvento Id=", and the closing tag.
                 // Matching the character after the name keeps a short name from changing a longer
                 // one that begins with it.
                 ev.replace(QLatin1Char('<') + n + QLatin1Char('>'),
                            QStringLiteral("<nfe:") + n + QLatin1Char('>'));
                 ev.replace(QLatin1Char('<') + n + QLatin1Char(' '),
                            QStringLiteral("<nfe:") + n + QLatin1Char(' '));
                 ev.replace(QStringLiteral("</") + n + QLatin1Char('>'),
                            QStringLiteral("</nfe:") + n + QLatin1Char('>'));
             }
             return ev;
         },
         true,
         [](const TRetEventoNFe& r) {
             EXPECT_EQ(r.InfEvento.tpEvento, E::teCancelamento);
             EXPECT_EQ(r.InfEvento.CNPJ, "12345678909");
             EXPECT_EQ(r.InfEvento.chNFe, chave);
             EXPECT_EQ(det(r).nProt, "135250000000009");
             EXPECT_EQ(det(r).xJust, "Cliente desistiu da compra");
             // Only a signature directly under evento counts. This one sits a level deeper, inside
             // infEvento, and must not be taken for it.
             EXPECT_TRUE(r.signature.SignatureValue.isEmpty());
         }},
        {"EPEC de NFC-e: totais direto no detalhe",
         [] {
             return evento(
                 QStringLiteral("110140"),
                 QStringLiteral("<descEvento>EPEC</descEvento><cOrgaoAutor>35</cOrgaoAutor><tpAutor>1"
                                "</tpAutor><verAplic>1.0</verAplic><dhEmi>2025-11-03T09:00:00-03:00"
                                "</dhEmi><tpNF>1</tpNF><IE>111222333444</IE><dest><UF>SP</UF><CPF>"
                                "12345678909</CPF></dest><vNF>150.75</vNF><vICMS>27.14</vICMS>"));
         },
         true,
         [](const TRetEventoNFe& r) {
             EXPECT_EQ(det(r).dest.CNPJCPF, "12345678909");
             // Four implied decimals: 150.75 is 1507500 and 27.14 is 271400. The totals are
             // children of detEvento here, beside dest and not within it.
             EXPECT_EQ(det(r).vNF, Currency::fromRaw(1507500));
             EXPECT_EQ(det(r).vICMS, Currency::fromRaw(271400));
             // There is no vST in the document, and a missing total reads as zero without making
             // the read fail.
             EXPECT_EQ(det(r).vST, Currency());
         }},
        {"consumo pessoal: itens numerados 7 e 9",
         [] {
             // The marker for the item number appears twice, in the attribute nItem and in the
             // nItem element of the referenced document, and one argument fills both.
             const QString item = QStringLiteral(
                 "<gConsumo nItem=\"%1\"><vIBS>%2</vIBS><vCBS>3.25</vCBS><gControleEstoque><qConsumo>2.5000"
                 "</qConsumo><uConsumo>KG</uConsumo></gControleEstoque><DFeReferenciado><chaveAcesso>%3"
                 "</chaveAcesso><nItem>%1</nItem></DFeReferenciado></gConsumo>");
             return evento(
                 QStringLiteral("211120"),
                 QStringLiteral("<descEvento>Destinação de item para consumo pessoal</descEvento>"
                                "<cOrgaoAutor>35</cOrgaoAutor><tpAutor>2</tpAutor><verAplic>1</verAplic>") +
                     item.arg(QStringLiteral("7"), QStringLiteral("1.50"), chave) +
                     item.arg(QStringLiteral("9"), QStringLiteral("0.10"), chave));
         },
         true,
         [](const TRetEventoNFe& r) {
             EXPECT_EQ(det(r).tpAutor, RUVeNFeConversao::TDFeTipoAutor::taEmpresaDestinataria);
             ASSERT_EQ(det(r).gConsumo.Count(), 2);
             const TgConsumoCollectionItem& a = *det(r).gConsumo[0];
             // The number comes from the attribute and not from the position in the list: the
             // first item is 7 and the second 9. Numbering by position would give 1 and 2.
             EXPECT_EQ(a.nItem, 7);
             // The amounts of these item groups are doubles, unlike the Currency totals of the
             // EPEC, and are therefore compared with a tolerance for rounding.
             EXPECT_DOUBLE_EQ(a.vIBS, 1.5);
             EXPECT_DOUBLE_EQ(a.vCBS, 3.25);
             EXPECT_DOUBLE_EQ(a.gControleEstoque.qConsumo, 2.5);
             EXPECT_EQ(a.gControleEstoque.uConsumo, "KG");
             EXPECT_EQ(a.DFeReferenciado.chaveAcesso, chave);
             // This number comes from the element inside DFeReferenciado and tells the item of the
             // referenced document; it is a field apart from the item number above, though both
             // are 7 here.
             EXPECT_EQ(a.DFeReferenciado.nItem, 7);
             EXPECT_EQ(det(r).gConsumo[1]->nItem, 9);
             EXPECT_DOUBLE_EQ(det(r).gConsumo[1]->vIBS, 0.1);
         }},
        {"credito presumido: so o grupo do IBS",
         [] {
             return evento(
                 QStringLiteral("211110"),
                 QStringLiteral("<descEvento>x</descEvento><gCredPres nItem=\"3\"><vBC>100.00</vBC>"
                                "<gIBS><cCredPres>01</cCredPres><pCredPres>2.50</pCredPres><vCredPres>"
                                "2.50</vCredPres></gIBS></gCredPres>"));
         },
         true,
         [](const TRetEventoNFe& r) {
             ASSERT_EQ(det(r).gCredPres.Count(), 1);
             const TgCredPresCollectionItem& i = *det(r).gCredPres[0];
             EXPECT_EQ(i.nItem, 3);
             EXPECT_DOUBLE_EQ(i.vBC, 100);
             // The code "01" is turned into its table value, while the rates and amounts beside it
             // stay numbers.
             EXPECT_EQ(i.gIBS.cCredPres, TcCredPres::cp01);
             EXPECT_DOUBLE_EQ(i.gIBS.pCredPres, 2.5);
             // The CBS group is absent, and cpNenhum says so. It is a value of its own, so a
             // missing group cannot be mistaken for one with code 01.
             EXPECT_EQ(i.gCBS.cCredPres, TcCredPres::cpNenhum);
         }},
        {"perecimento pelo fornecedor: valores do controle de estoque",
         [] {
             return evento(
                 QStringLiteral("112130"),
                 QStringLiteral("<descEvento>x</descEvento><gPerecimento nItem=\"12\"><vIBS>1.00</vIBS>"
                                "<vCBS>2.00</vCBS><gControleEstoque><qPerecimento>4.0000</qPerecimento>"
                                "<uPerecimento>CX</uPerecimento><vIBS>0.50</vIBS><vCBS>0.75</vCBS>"
                                "</gControleEstoque></gPerecimento>"));
         },
         true,
         [](const TRetEventoNFe& r) {
             // The element is called gPerecimento, but the event code decides which list it goes
             // to: with 112130 it is the supplier's list, and the other one stays empty.
             EXPECT_EQ(det(r).gPerecimento.Count(), 0);
             ASSERT_EQ(det(r).gPerecimentoForn.Count(), 1);
             const TgPerecimentoFornCollectionItem& i = *det(r).gPerecimentoForn[0];
             EXPECT_EQ(i.nItem, 12);
             EXPECT_DOUBLE_EQ(i.vCBS, 2);
             EXPECT_DOUBLE_EQ(i.gControleEstoque.qPerecimento, 4);
             EXPECT_EQ(i.gControleEstoque.uPerecimento, "CX");
             // vIBS and vCBS occur twice in the item, directly and inside gControleEstoque. The
             // inner pair is 0.50 and 0.75, the outer 1.00 and 2.00, so a search that ignores
             // depth would mix them up.
             EXPECT_DOUBLE_EQ(i.gControleEstoque.vIBS, 0.5);
             EXPECT_DOUBLE_EQ(i.gControleEstoque.vCBS, 0.75);
         }},
        {"importacao ZFM e credito de bens",
         [] {
             return evento(QStringLiteral("112120"),
                           QStringLiteral("<descEvento>x</descEvento><gConsumo nItem=\"4\"><vIBS>1.10</vIBS>"
                                          "<vCBS>2.20</vCBS><gControleEstoque><qtde>5.0000</qtde><unidade>UN"
                                          "</unidade></gControleEstoque></gConsumo><gCredito nItem=\"1\">"
                                          "<vCredIBS>9.00</vCredIBS></gCredito>"));
         },
         true,
         [](const TRetEventoNFe& r) {
             // As with the losses above, the event code chooses the list: gConsumo under 112120
             // goes to gConsumoZFM, whose stock group has qtde and unidade in place of qConsumo
             // and uConsumo.
             ASSERT_EQ(det(r).gConsumoZFM.Count(), 1);
             EXPECT_EQ(det(r).gConsumoZFM[0]->nItem, 4);
             EXPECT_DOUBLE_EQ(det(r).gConsumoZFM[0]->gControleEstoque.qtde, 5);
             EXPECT_EQ(det(r).gConsumoZFM[0]->gControleEstoque.unidade, "UN");
             // Groups of another type are not this event's.
             EXPECT_EQ(det(r).gConsumo.Count(), 0);
             // The document does contain a gCredito with a value; it is passed over without an
             // error because the type does not have that group.
             EXPECT_EQ(det(r).gCredito.Count(), 0);
         }},
        {"cancelamento generico e previsao de entrega",
         [] {
             return evento(QStringLiteral("110001"),
                           QStringLiteral("<descEvento>Cancelamento de Evento</descEvento><tpEventoAut>110130"
                                          "</tpEventoAut><nProtEvento>135250000000011</nProtEvento>"
                                          "<dPrevEntrega>2025-12-01</dPrevEntrega>"));
         },
         true,
         [](const TRetEventoNFe& r) {
             // The code of the cancelled event stays a text here and is not turned into an event
             // type.
             EXPECT_EQ(det(r).tpEventoAut, "110130");
             EXPECT_EQ(det(r).nProtEvento, "135250000000011");
             // The delivery date is in the document, but this event type does not read it, so the
             // field keeps its invalid starting date.
             EXPECT_FALSE(det(r).dPrevEntrega.isValid());
         }},
        {"insucesso na entrega",
         [] {
             return evento(
                 QStringLiteral("110192"),
                 QStringLiteral("<descEvento>x</descEvento><dhTentativaEntrega>2025-11-01T08:00:00-04:00"
                                "</dhTentativaEntrega><nTentativa>002</nTentativa><tpMotivo>4</tpMotivo>"
                                "<xJustMotivo>Portaria fechada no horario combinado</xJustMotivo>"
                                "<latGPS>-23.550520</latGPS><longGPS>-46.633308</longGPS>"
                                "<hashTentativaEntrega>abcdefghij0123456789</hashTentativaEntrega>"));
         },
         true,
         [](const TRetEventoNFe& r) {
             EXPECT_EQ(det(r).dhTentativaEntrega,
                       QDateTime(QDate(2025, 11, 1), QTime(8, 0), Qt::OffsetFromUTC, -4 * 3600));
             // The leading zeros of "002" do not matter to the conversion.
             EXPECT_EQ(det(r).nTentativa, 2);
             EXPECT_EQ(det(r).tpMotivo, RUVeNFeConversao::TtpMotivo::tmOutro);
             EXPECT_DOUBLE_EQ(det(r).latGPS, -23.55052);
             EXPECT_DOUBLE_EQ(det(r).longGPS, -46.633308);
             EXPECT_EQ(det(r).hashTentativaEntrega, "abcdefghij0123456789");
         }},
        {"conciliacao com indPag fora da tabela",
         [] {
             // The first payment is complete and valid; the second has an indPag of 7, for which
             // there is no table value, and makes the whole read return false.
             return evento(
                 QStringLiteral("110750"),
                 QStringLiteral("<descEvento>ECONF</descEvento><verAplic>2.1</verAplic><detPag><indPag>1"
                                "</indPag><tPag>03</tPag><vPag>250.00</vPag><dPag>2025-10-30</dPag>"
                                "<CNPJPag>11222333000181</CNPJPag><UFPag>SP</UFPag><tBand>02</tBand>"
                                "<cAut>A1B2</cAut></detPag><detPag><indPag>7</indPag><tPag>01</tPag>"
                                "</detPag>"));
         },
         false,
         [](const TRetEventoNFe& r) {
             EXPECT_EQ(r.InfEvento.tpEvento, E::teConcFinanceira);
             EXPECT_EQ(det(r).verAplic, "2.1");
             // At least one and not exactly one: whether the payment that failed is already in the
             // list is left open, and just the first is checked.
             ASSERT_GE(det(r).detPag.Count(), 1);
             const TdetPagCollectionItem& p = *det(r).detPag[0];
             EXPECT_EQ(p.indPag, RUVeNFeConversao::TDFeIndicadorPagamento::ipPrazo);
             EXPECT_EQ(p.tPag, RUVeNFeConversao::TDFeFormaPagamento::fpCartaoCredito);
             // Built from whole units: 250.00 is Currency(250), which on the raw scale is 2500000.
             EXPECT_EQ(p.vPag, Currency(250));
             EXPECT_EQ(p.dPag, QDate(2025, 10, 30));
             EXPECT_EQ(p.UFPag, "SP");
             EXPECT_EQ(p.tBand, RUVeNFeConversao::TDFeBandeiraCartao::bcMasterCard);
             EXPECT_EQ(p.cAut, "A1B2");
             // The message names the enumeration whose conversion failed, which is what leads a
             // reader of the log to the field. All that came before the bad value is still there,
             // as the checks above show.
             EXPECT_TRUE(r.Erro().contains(QStringLiteral("TDFeIndicadorPagamento")))
                 << r.Erro().toStdString();
         }},
        {"aceite de debito",
         [] { return evento(QStringLiteral("211128"), QStringLiteral("<indAceitacao>1</indAceitacao>")); },
         true, [](const TRetEventoNFe& r) { EXPECT_EQ(det(r).indAceitacao, TIndAceitacao::iaAceite); }},
        {"indAceitacao fora da tabela",
         [] {
             // Same pattern with a single value: 2 has no table entry, the read returns false, and
             // the description that stands before it is kept.
             return evento(QStringLiteral("212110"),
                           QStringLiteral("<descEvento>y</descEvento><indAceitacao>2</indAceitacao>"));
         },
         false, [](const TRetEventoNFe& r) { EXPECT_EQ(det(r).descEvento, "y"); }},
        {"indAceitacao ausente",
         [] { return evento(QStringLiteral("212120"), QStringLiteral("<descEvento>y</descEvento>")); }, false,
         [](const TRetEventoNFe&) {}},
        {"codigo de evento desconhecido",
         [] { return evento(QStringLiteral("999999"), QStringLiteral("<descEvento>z</descEvento>")); }, true,
         [](const TRetEventoNFe& r) {
             // An unknown event code is no error. The description common to the events is still
             // read, and the fields of particular types keep their starting values, such as
             // tmNaoEncontrado.
             EXPECT_EQ(r.InfEvento.tpEvento, E::teNaoMapeado);
             EXPECT_EQ(det(r).descEvento, "z");
             EXPECT_EQ(det(r).tpMotivo, RUVeNFeConversao::TtpMotivo::tmNaoEncontrado);
         }},
        {"numero invalido",
         [] { return evento(QStringLiteral("110110"), QStringLiteral("<cOrgaoAutor>3x</cOrgaoAutor>")); },
         false, [](const TRetEventoNFe& r) { EXPECT_EQ(r.InfEvento.tpEvento, E::teCCe); }},
        {"procEventoNFe sem evento",
         [] {
             // The root is accepted and its version read before the missing evento makes the read
             // fail, so a filled versao is no sign of success.
             return QStringLiteral("<procEventoNFe xmlns=\"%1\" versao=\"1.00\"/>").arg(QLatin1String(NS));
         },
         false, [](const TRetEventoNFe& r) { EXPECT_EQ(r.versao, "1.00"); }},
        {"texto que nao e xml", [] { return QStringLiteral("<retEnvEvento><cStat>128"); }, false,
         [](const TRetEventoNFe& r) { EXPECT_FALSE(r.Erro().isEmpty()); }},
        {"entidades recusadas",
         [] {
             // The status text is an external entity that points to a local file. The read must be
             // refused and xMotivo stay empty, so nothing of that file reaches the result.
             return QStringLiteral("<!DOCTYPE retEnvEvento [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>"
                                   "<retEnvEvento><cStat>128</cStat><xMotivo>&x;</xMotivo></retEnvEvento>");
         },
         false, [](const TRetEventoNFe& r) { EXPECT_TRUE(r.xMotivo.isEmpty()); }},
        // The protocol and the event texts kept out of an answer whose prefix is declared on its root only.
        {"retEnvEvento com prefixo na raiz",
         [] {
             // The prefix is put on after the answer has been inserted, so the inner elements have
             // it too while its declaration remains on the root.
             return comPrefixo(
                 QStringLiteral(
                     "<retEnvEvento xmlns=\"%1\" versao=\"1.00\"><idLote>77</idLote><tpAmb>2</tpAmb>"
                     "<verAplic>AN_1.0</verAplic><cOrgao>91</cOrgao><cStat>128</cStat>"
                     "<xMotivo>Lote de Evento Processado</xMotivo>%2</retEnvEvento>")
                     .arg(QLatin1String(NS), retInfEvento(QStringLiteral("ID135"), 135,
                                                          QStringLiteral("<nProt>135250000000009</nProt>"))));
         },
         true,
         [](const TRetEventoNFe& r) {
             EXPECT_EQ(r.cStat, 128);
             ASSERT_EQ(r.retEvento.Count(), 1);
             EXPECT_EQ(r.retEvento[0]->RetInfEvento.nProt, "135250000000009");
             // The kept infEvento uses the prefix but has left the root that declares it, so the
             // declaration must have been written into the text for it to load.
             emNamespace(r.retEvento[0]->RetInfEvento.XML);
         }},
        {"NFeDFe com prefixo na raiz",
         [] {
             // The event's own default declaration is removed by comPrefixo along with the root's,
             // leaving the event wholly dependent on the prefix of the root.
             return comPrefixo(QStringLiteral("<NFeDFe xmlns=\"%1\" versao=\"1.01\"><procEventoNFe "
                                              "versao=\"1.00\">%2%3</procEventoNFe></NFeDFe>")
                                   .arg(QLatin1String(NS),
                                        evento(QStringLiteral("110110"),
                                               QStringLiteral("<descEvento>Carta de Correcao</descEvento>"
                                                              "<xCorrecao>Peso correto</xCorrecao>")),
                                        retInfEvento(QStringLiteral("ID1"), 135, QString())));
         },
         true,
         [](const TRetEventoNFe& r) {
             EXPECT_EQ(det(r).xCorrecao, "Peso correto");
             emNamespace(r.ProcEventoNFe);
             // The namespace check looks at the root element only; reading the text again shows
             // that the elements below it can be found as well.
             TRetEventoNFe proprio;
             proprio.XmlRetorno = r.ProcEventoNFe;
             EXPECT_TRUE(proprio.LerXml()) << proprio.Erro().toStdString();
             EXPECT_EQ(det(proprio).xCorrecao, "Peso correto");
         }},
        {"texto vazio", [] { return QString(); }, false,
         [](const TRetEventoNFe& r) { EXPECT_TRUE(r.Erro().isEmpty()); }},
        {"outra raiz", [] { return QStringLiteral("<nfeProc><cStat>100</cStat></nfeProc>"); }, true,
         [](const TRetEventoNFe& r) { EXPECT_EQ(r.cStat, 0); }},
    };
    // The table is static, so the reference stays good for the rest of the run.
    return c;
}

} // namespace leitura_evento

// Runs the whole table in one test. An ASSERT that fails inside a row's checks leaves that lambda
// only, so the remaining rows still run.
TEST(LeituraEventoNFe, RaizesDaFamilia) {
    using namespace RUVeEventoNFe;
    for (const leitura_evento::Caso& c : leitura_evento::casos()) {
        // Adds the row's name to each failure raised until the end of this turn of the loop,
        // including those from the fixture helpers.
        SCOPED_TRACE(c.nome);
        // A new reader for each row, so the checks on empty fields cannot be upset by an earlier
        // document.
        TRetEventoNFe r;
        // The text has to be in place before LerXml, which takes no argument and reads it from
        // here.
        r.XmlRetorno = c.xml();
        // EXPECT, so the row's checks run even when the result is not the expected one. The result
        // and the error text are separate: an empty document gives false with no message, and a
        // root outside the family, such as nfeProc, gives true with cStat left at 0 although that
        // document has a cStat of 100.
        EXPECT_EQ(r.LerXml(), c.lido) << r.Erro().toStdString();
        c.conferir(r);
    }
}

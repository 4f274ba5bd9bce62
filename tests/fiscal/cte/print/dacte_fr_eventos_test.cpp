// The event and voiding printouts to PDF, read back with poppler and zbar: each event on its page with the
// block of its own type and environment, under the first CT-e's head when one is loaded; the voiding's
// texts; the file names; the failures; and the event mailed with its PDF through the loopback SMTP server.

#include "components/ruve_mail.h"
#include "dacte_fr_teste.h"
#include "fiscal/cte/mensagens_cte.h"
#include "loopback_smtp.h"
#include "mime_reader.h"

#include <QBuffer>

using namespace dacte_fr_teste;
using reporttest::pdfPages;
using reporttest::pdfText;
using RUVeEventoCTe::TEventoCTe;

namespace {

// The key as plain digits, the form the bar code carries; the printed text shows the same digits
// in groups of four.
const QString kChaveEvento = QStringLiteral("35260411222333000181570010000001231123456782");

// The golden request of an event, answered by the authority.
void comResposta(TEventoCTe& e, const char* arquivo, TRUVeTipoAmbiente ambiente, const char* protocolo) {
    // A failure here ends this helper and not the test, and the file name in the message tells
    // which request it was.
    ASSERT_TRUE(e.LerXML(caminhoGolden(QStringLiteral("eventos/") + QLatin1String(arquivo)))) << arquivo;
    // Reading adds the event at the end of the list, so the answer goes to the last one and leaves
    // those loaded before untouched.
    auto& item = *e.Evento[e.Evento.Count() - 1];
    item.InfEvento.tpAmb = ambiente;
    item.RetInfEvento.cStat = 135;
    item.RetInfEvento.xMotivo = QStringLiteral("Evento registrado e vinculado a CT-e");
    // Each caller passes its own protocol, which lets a page's text be traced back to the event it
    // was printed from.
    item.RetInfEvento.nProt = QLatin1String(protocolo);
    item.RetInfEvento.dhRegEvento = QDateTime(QDate(2026, 4, 12), QTime(9, 31), Qt::OffsetFromUTC, -3 * 3600);
}

// Fills the answer field by field, without reading an XML; the printout test looks for most of
// these values in the PDF's text.
void voidingProcessado(RUVeCTe::TRetInutCTe& a) {
    // The digits repeat the fields set below: 35, 26, 11222333000181, 57, 001, 000000200 and
    // 000000210. They are written by hand and also give the PDF its name, so a change to a field
    // does not reach them.
    a.Id = QStringLiteral("ID35261122233300018157001000000200000000210");
    a.versao = QStringLiteral("4.00");
    a.tpAmb = TRUVeTipoAmbiente::taProducao;
    a.verAplic = QStringLiteral("SP-CTe-2026");
    a.cStat = 102;
    a.xMotivo = QStringLiteral("Inutilização de número homologado");
    a.xJust = QStringLiteral("Falha no sistema pulou a numeração");
    a.cUF = 35;
    a.ano = 26;
    a.CNPJ = QStringLiteral("11222333000181");
    a.Modelo = 57;
    a.Serie = 1;
    a.nCTIni = 200;
    a.nCTFin = 210;
    // The seconds are not zero, so the printed 15/04/2026 08:00:30 shows that they are kept.
    a.dhRecbto = QDateTime(QDate(2026, 4, 15), QTime(8, 0, 30), Qt::OffsetFromUTC, -3 * 3600);
    a.nProt = QStringLiteral("135260000077777");
}

} // namespace

TEST_F(DACTEFR, CorrectionCancellationAndDeliveryInOnePdf) {
    TCTe& c = adicionar("cte_rodo_v4.00.xml");
    autorizar(c);
    // This is the component's own list; ImprimirEventoPDF takes no argument and prints what was
    // loaded here.
    TEventoCTe& e = componente.EventoCTe();
    // The environments go test, production, test, and the protocols end in 1, 2 and 3, so a page
    // that kept anything of the one before it would fail.
    comResposta(e, "carta_correcao_v4.00.xml", TRUVeTipoAmbiente::taHomologacao, "135260000000001");
    comResposta(e, "cancelamento_v4.00.xml", TRUVeTipoAmbiente::taProducao, "135260000000002");
    comResposta(e, "comprovante_entrega_v4.00.xml", TRUVeTipoAmbiente::taHomologacao, "135260000000003");
    dacte.Sistema = QStringLiteral("Talvex Transportes");
    componente.ImprimirEventoPDF();
    const QString arquivo = dacte.ArquivoPDF();
    // Three events give one file, named after the digits of the first event's Id.
    EXPECT_EQ(arquivo, caminho(talvex::dfe::onlyDigits(e.Evento[0]->InfEvento.Id) +
                               QStringLiteral("-procEventoCTe.pdf")));
    EXPECT_EQ(metadado(arquivo, QStringLiteral("Title")),
              QStringLiteral("Conhecimento de Transporte Eletrônico - Evento"));
    EXPECT_EQ(metadado(arquivo, QStringLiteral("Author")), QStringLiteral("Talvex Transportes"));
    // Fatal, because the loop below reads pages 1 to 3.
    ASSERT_EQ(pdfPages(arquivo), 3);

    // What one page must show and must not show; the second list holds headings that belong to
    // other types of event.
    struct Pagina {
        QStringList mostra, naoMostra;
        bool homologacao;
    };
    // One entry per page, in the order the events were loaded.
    const Pagina paginas[] = {
        {{QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"), QStringLiteral("CONDIÇÕES DE USO"),
          QStringLiteral("Entrega no galpao dos fundos"), QStringLiteral("qCarga"),
          QStringLiteral("1300.0000"), QStringLiteral("135260000000001")},
         {QStringLiteral("JUSTIFICATIVA"), QStringLiteral("COMPROVANTE DE ENTREGA")},
         true},
        {{QStringLiteral("Protocolo do CTe Cancelado:"), QStringLiteral("JUSTIFICATIVA"),
          QStringLiteral("135260000000002"), QStringLiteral("PRODUÇÃO")},
         {QStringLiteral("CORREÇÕES"), QStringLiteral("COMPROVANTE DE ENTREGA")},
         false},
        {{QStringLiteral("COMPROVANTE DE ENTREGA"), QStringLiteral("NOME DO RECEBEDOR"),
          QStringLiteral("135260000000003")},
         {QStringLiteral("CORREÇÕES"), QStringLiteral("JUSTIFICATIVA")},
         true},
    };
    // The array counts from zero and the PDF pages from one, hence p + 1; the trace adds the page
    // number to any failure inside the loop.
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        const QString texto = pdfText(arquivo, p + 1);
        for (const QString& s : paginas[p].mostra)
            EXPECT_TRUE(texto.contains(s)) << s.toStdString();
        for (const QString& s : paginas[p].naoMostra)
            EXPECT_FALSE(texto.contains(s)) << s.toStdString();
        // The CT-e's head: issuer, key in blocks of four and its bars, and the event's own bars.
        EXPECT_TRUE(texto.contains(QStringLiteral("TRANSPORTES EXEMPLO LTDA")));
        EXPECT_TRUE(texto.contains(QStringLiteral("3526 0411 2223 3300 0181 5700 1000 0001 2311 2345 6782")));
        EXPECT_TRUE(barras(arquivo, p + 1).contains(QStringLiteral("CODE-128:") + kChaveEvento));
        // Each page marked by its own event's environment: the box and the mark above it.
        EXPECT_EQ(texto.count(QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL")),
                  paginas[p].homologacao ? 2 : 0);
    }
}

TEST_F(DACTEFR, EventWithoutCTeLeavesNoEarlierDocumentBehind) {
    TCTe& c = adicionar("cte_rodo_v4.00.xml");
    autorizar(c);
    // Printing the DACTE first leaves its document in the printer. The list is then emptied, so
    // the event printout starts with a stale document to get rid of.
    dacte.ImprimirDACTePDF(&c);
    componente.Conhecimentos().Clear();
    comResposta(componente.EventoCTe(), "cancelamento_v4.00.xml", TRUVeTipoAmbiente::taProducao,
                "135260000000002");
    // A name set by hand takes the place of the one made from the event's Id.
    dacte.SetNomeDocumento(QStringLiteral("cancelamento.pdf"));
    componente.ImprimirEventoPDF();
    EXPECT_EQ(dacte.ArquivoPDF(), caminho(QStringLiteral("cancelamento.pdf")));
    const QString texto = pdfText(dacte.ArquivoPDF());
    EXPECT_TRUE(texto.contains(QStringLiteral("CANCELAMENTO")));
    EXPECT_FALSE(texto.contains(QStringLiteral("TRANSPORTES EXEMPLO LTDA")));
    // The missing issuer name shows that the page is free of the old document; this shows that the
    // printer has let go of it too.
    EXPECT_EQ(dacte.CTE(), nullptr);
}

TEST_F(DACTEFR, ProcessedVoidingPrintsItsTexts) {
    // The answer is filled inside the component, where ImprimirInutilizacaoPDF, called without
    // arguments, finds it.
    voidingProcessado(componente.InutCTe().RetInutCTe());
    dacte.Sistema = QStringLiteral("Talvex Transportes");
    componente.ImprimirInutilizacaoPDF();
    const QString arquivo = dacte.ArquivoPDF();
    // The letters at the start of the Id are dropped and its digits make the name.
    EXPECT_EQ(arquivo, caminho(QStringLiteral("35261122233300018157001000000200000000210-procInutCTe.pdf")));
    EXPECT_EQ(metadado(arquivo, QStringLiteral("Title")), QStringLiteral("Inutilização de Numeração"));
    const QString texto = pdfText(arquivo);
    // Several values are looked for in their printed form: state 35 as SP, the CNPJ with its mask,
    // the environment as a word and the date with day first. The literals go through fromUtf8 so
    // that their accents survive the comparison.
    for (const char* s :
         {"INUTILIZAÇÃO DE NUMERAÇÃO DO CT-E", "Talvex Transportes", "11.222.333/0001-81", "PRODUÇÃO", "SP",
          "200", "210", "Falha no sistema pulou a numeração", "Inutilização de número homologado",
          "135260000077777", "15/04/2026 08:00:30", "SP-CTe-2026"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
    // Printing goes to the printer file, in one job.
    dacte.ArquivoImpressora = caminho(QStringLiteral("inutilizacao-impressa.pdf"));
    componente.ImprimirInutilizacao();
    // The list must hold this single path, so a second job would fail here; it is fatal because
    // the file is opened next.
    ASSERT_EQ(dacte.Impressos, QStringList{dacte.ArquivoImpressora});
    EXPECT_TRUE(
        pdfText(dacte.ArquivoImpressora).contains(QStringLiteral("Falha no sistema pulou a numeração")));
}

TEST_F(DACTEFR, EventAndVoidingFailuresSayWhatIsMissing) {
    // Nothing loaded yet.
    EXPECT_TRUE(erroDe([&] {
                    // This has to run before any event is loaded. The message is compared by its
                    // beginning, which leaves any text after it free.
                    componente.ImprimirEventoPDF();
                }).startsWith(QStringLiteral("Evento não foi assinalado.")));
    EXPECT_TRUE(erroDe([&] {
                    componente.ImprimirInutilizacaoPDF();
                }).startsWith(QStringLiteral("INUTILIZAÇÃO não foi assinalada.")));
    // The stream form of the event PDF is not this printer's.
    comResposta(componente.EventoCTe(), "cancelamento_v4.00.xml", TRUVeTipoAmbiente::taProducao, "1");
    // An event is loaded by now and the buffer is open for writing, so neither an empty list nor a
    // closed target can be what the call complains of.
    QBuffer destino;
    destino.open(QIODevice::WriteOnly);
    EXPECT_TRUE(
        erroDe([&] { dacte.ImprimirEVENTOPDF(&destino); }).contains(QStringLiteral("ImprimirEVENTOPDF")));
    // Without the component, and the component without its DACTE.
    componente.SetDACTE(nullptr);
    // Taking the DACTE from the component also cuts the printer's link back to it, so calls made
    // directly on the printer fail with a message of their own.
    EXPECT_EQ(erroDe([&] { dacte.ImprimirEVENTOPDF(); }),
              QStringLiteral("Propriedade RUVeCTe não assinalada."));
    EXPECT_EQ(erroDe([&] { dacte.ImprimirINUTILIZACAOPDF(); }),
              QStringLiteral("Propriedade RUVeCTe não assinalada."));
    // The calls are kept as functions so that one loop can expect the same message from each; they
    // capture by reference and run while the test's objects still exist.
    const std::vector<std::function<void()>> semDACTE = {
        [&] { componente.ImprimirEvento(); },
        [&] { componente.ImprimirEventoPDF(); },
        [&] { componente.ImprimirInutilizacao(); },
        [&] { componente.ImprimirInutilizacaoPDF(); },
        [&] {
            // This test sets no mail component, and the message expected is still the one about
            // the DACTE.
            componente.EnviarEmailEvento(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("Evento"),
                                         {});
        },
    };
    for (const auto& f : semDACTE)
        EXPECT_EQ(erroDe(f), QStringLiteral("Componente DACTE não associado."));
}

TEST_F(DACTEFR, EventMailedWithItsXmlAndPdf) {
    TEventoCTe& e = componente.EventoCTe();
    comResposta(e, "cancelamento_v4.00.xml", TRUVeTipoAmbiente::taProducao, "135260000000002");
    // The accents in this text are what the later checks follow through the XML and the PDF.
    e.Evento[0]->InfEvento.detEvento.xJust = QStringLiteral("Serviço não prestado: carga devolvida à origem");
    e.XmlEnvio.clear(); // written again from the changed event, accents kept
    e.Opcoes().RetirarAcentos = false;
    // The server has to exist before the mail settings, since its port is read from it.
    talvex::test::LoopbackSmtpServer srv(talvex::test::LoopbackSmtpServer::Mode::Plain);
    TRUVeMail mail;
    mail.Host = QStringLiteral("127.0.0.1");
    mail.Port = QString::number(srv.port());
    mail.From = QStringLiteral("transportes@exemplo.com.br");
    mail.TimeOut = 5000;
    componente.SetMAIL(&mail);
    componente.EnviarEmailEvento(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("Cancelamento"),
                                 {QStringLiteral("Segue o cancelamento.")});
    // The component keeps the pointer it was given and outlives this local mail object, so the
    // pointer is taken back before the first assertion that could end the test early.
    componente.SetMAIL(nullptr);
    // Fatal, because the first message is read right after.
    ASSERT_EQ(srv.messages().size(), 1);
    const QString id = talvex::dfe::onlyDigits(e.Evento[0]->InfEvento.Id);
    QStringList nomes;
    QByteArray xml, pdf;
    const auto mime = talvex::test::parseMime(srv.messages().at(0).data);
    // Walks the parts of the message that hold content and sorts the attachments by extension: a
    // name ending in .pdf goes to pdf, any other to xml.
    for (const auto* p : mime.leaves()) {
        const QString nome = QString::fromUtf8(p->param("content-disposition", "filename"));
        // A part without a file name is not an attachment, as with the text of the message, and is
        // left out of the names.
        if (nome.isEmpty())
            continue;
        nomes << nome;
        (nome.endsWith(QLatin1String(".pdf")) ? pdf : xml) = p->body;
    }
    // The order counts too: the XML is attached before the PDF, both named by the digits of the
    // event's Id.
    EXPECT_EQ(nomes, (QStringList{id + QStringLiteral("-procEventoCTe.xml"),
                                  id + QStringLiteral("-procEventoCTe.pdf")}));
    // The XML as UTF-8 bytes, accents whole.
    EXPECT_EQ(xml, e.XmlEnvio.toUtf8());
    // The comparison above would also hold if both sides had lost their accents, so the text
    // itself is looked for.
    EXPECT_TRUE(QString::fromUtf8(xml).contains(QStringLiteral("carga devolvida à origem")));
    // The PDF is the event printout the DACTE wrote.
    EXPECT_EQ(dacte.ArquivoPDF(), caminho(id + QStringLiteral("-procEventoCTe.pdf")));
    // pdfText works on a path, so the received bytes are written to a file first.
    const QString recebido = caminho(QStringLiteral("recebido.pdf"));
    QFile f(recebido);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    // Closing flushes what is still buffered; without it the reader could find an incomplete PDF.
    f.close();
    // Finding the justification set in this test shows that the mailed PDF was made from the
    // changed event and not from the golden text.
    EXPECT_TRUE(pdfText(recebido).contains(QStringLiteral("carga devolvida à origem")));
}

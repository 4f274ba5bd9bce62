// Event and voiding printouts, the NFC-e through the DANFE component, and what each run refuses.

#include "danfe_fr_fixture.h"
#include "fiscal/nfe/evento_nfe.h"
#include "fiscal/nfe/inut_nfe.h"
#include "fiscal/nfe/nfe_model.h"
#include "platform/xml/xml_util.h"

#include <QDir>
#include <QRegularExpression>

using fr_teste::Atendente;
using fr_teste::DANFEFR;
using reporttest::pdfPages;
using reporttest::pdfText;

namespace {

// Key of the note in nfe_layout4_com_prot.xml; an event that carries it is matched to that note
// once the note is loaded.
const QString kChaveDoc = QStringLiteral("43180906929383000163550010000000261000010301");

// Adds to the DANFE fixture a way to load registered events without a web service: evento pairs a
// stored request with a made-up answer and has the component read both as one processed event. It
// returns void because GoogleTest's ASSERT macros require that.
struct EventosFR : DANFEFR {
    // The fixture's request answered as registered; with a key, the event is of that document.
    void evento(const char* arquivo, const char* tpEvento, const QString& chave = QString()) {
        // The request's own key is captured first and then replaced wherever it occurs in the XML,
        // so that no part of the event still refers to the old document.
        QString ev = dados_teste::eventoDoPedido(arquivo);
        static const QRegularExpression reChave(QStringLiteral("<chNFe>([0-9]{44})</chNFe>"));
        const QString original = reChave.match(ev).captured(1);
        if (!chave.isEmpty())
            ev.replace(original, chave);
        // The answer must carry the same key as the request, which is why it is built after the
        // key has been chosen.
        const QString ret = dados_teste::retEvento(chave.isEmpty() ? original : chave, tpEvento, 135,
                                                   "Evento registrado e vinculado a NF-e", "135150001686999",
                                                   "2017-05-17T18:40:01-03:00");
        // Each answer read adds its event to the component's list.
        ASSERT_TRUE(componente.EventoNFe().LerXMLFromString(dados_teste::procEvento(ev, ret)));
    }
};

} // namespace

// Prints each kind of event twice, once under the key of the loaded note and once under the key in
// its own file. The note stays loaded in all four cases, so only the key decides whether the
// issuer's header appears.
TEST_F(EventosFR, CartaDeCorrecaoECancelamentoComESemANFe) {
    adicionar("nfe_layout4_com_prot.xml");
    const struct {
        const char* arquivo;
        const char* tipo;
        bool daNota;
        const char* texto;
    } casos[] = {
        {"req_evento_cce.xml", "110110", true, "CORREÇÃO"},
        {"req_evento_cce.xml", "110110", false, "CONDIÇÕES DE USO"},
        {"req_evento_cancela.xml", "110111", true, "JUSTIFICATIVA"},
        {"req_evento_cancela.xml", "110111", false, "JUSTIFICATIVA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.arquivo) + (c.daNota ? " da nota" : " sem a nota"));
        // Without this, Evento[0] would remain the event of the first case, since reading appends
        // to the list.
        componente.EventoNFe().Evento.Clear();
        evento(c.arquivo, c.tipo, c.daNota ? kChaveDoc : QString());
        // The file name is made from the digits of this id, so its leading letters are dropped
        // before the comparison.
        const QString id = componente.EventoNFe().Evento[0]->InfEvento.id;
        danfe.ImprimirEVENTOPDF();
        ASSERT_EQ(danfe.ArquivoPDF(),
                  caminho(talvex::dfe::onlyDigits(id) + QStringLiteral("-procEventoNFe.pdf")));
        EXPECT_EQ(danfe.IndexImpressaoEventosIndividual(), 0);
        const QString texto = pdfText(danfe.ArquivoPDF());
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.texto)));
        EXPECT_TRUE(texto.contains(QStringLiteral("Apenas um teste para ver como e montada a mensagem")));
        EXPECT_TRUE(texto.contains(QStringLiteral("135150001686999")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Evento registrado e vinculado a NF-e")));
        EXPECT_TRUE(texto.contains(RUVeEventoNFe::TInfEvento::DescricaoTipoEvento(
            componente.EventoNFe().Evento[0]->InfEvento.tpEvento)));
        // The document's header only when the document is among the component's.
        EXPECT_EQ(texto.contains(QStringLiteral("UMA RAZAO SOCIAL DE TESTE QUALQUER")), c.daNota);
        // An event without its note must still show the document's key, taken from the event
        // itself. The whole list of codes is compared, so an extra bar code would fail too.
        const QString chave = c.daNota ? kChaveDoc : componente.EventoNFe().Evento[0]->InfEvento.chNFe;
        EXPECT_EQ(barras(danfe.ArquivoPDF()), QStringList{QStringLiteral("CODE-128:") + chave});
    }
}

TEST_F(EventosFR, CadaEventoEmSeuProprioPDFETrabalho) {
    // The fault this guards: later events of a batch adding their pages to the earlier ones.
    evento("req_evento_cce.xml", "110110");
    evento("req_evento_cancela.xml", "110111");
    danfe.ImprimirEVENTOPDF();
    const QStringList pdfs =
        QDir(pasta.path()).entryList({QStringLiteral("*-procEventoNFe.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 2);
    for (const QString& p : pdfs)
        EXPECT_EQ(pdfPages(pasta.filePath(p)), 1) << p.toStdString();
    // After a batch, ArquivoPDF names the file of the last event.
    EXPECT_TRUE(
        danfe.ArquivoPDF().endsWith(talvex::dfe::onlyDigits(componente.EventoNFe().Evento[1]->InfEvento.id) +
                                    QStringLiteral("-procEventoNFe.pdf")));

    // Printed: two print jobs, each with its own event alone.
    danfe.MostraSetup = true;
    QStringList arquivos;
    // Answers each print dialog in place of a user and returns false for any other window, leaving
    // it unhandled. The size is read before the new name is appended, giving job1.pdf and then
    // job2.pdf.
    Atendente atendente([&](QWidget* w) {
        auto* dlg = qobject_cast<QPrintDialog*>(w);
        if (!dlg)
            return false;
        arquivos << caminho(QStringLiteral("job%1.pdf").arg(arquivos.size() + 1));
        // The output is redirected before the dialog is accepted, so the job lands in a PDF whose
        // text can be read and no real printer is needed.
        dlg->printer()->setOutputFormat(QPrinter::PdfFormat);
        dlg->printer()->setOutputFileName(arquivos.last());
        dlg->done(QDialog::Accepted);
        return true;
    });
    danfe.ImprimirEVENTO();
    // Both checks must hold before arquivos[0] and arquivos[1] are read below.
    ASSERT_EQ(atendente.Vezes, 2);
    ASSERT_EQ(arquivos.size(), 2);
    const QString primeiro = pdfText(arquivos[0]), segundo = pdfText(arquivos[1]);
    EXPECT_EQ(pdfPages(arquivos[0]), 1);
    EXPECT_EQ(pdfPages(arquivos[1]), 1);
    EXPECT_TRUE(primeiro.contains(QStringLiteral("CORREÇÃO")));
    EXPECT_FALSE(segundo.contains(QStringLiteral("CORREÇÃO")));
    EXPECT_TRUE(segundo.contains(QStringLiteral("JUSTIFICATIVA")));
    EXPECT_EQ(danfe.IndexImpressaoIndividual(), -2);
}

TEST_F(EventosFR, InutilizacaoHomologada) {
    const QString envelope =
        QString::fromUtf8(dados_teste::conteudo(QStringLiteral("response_inut_cnpj.xml")));
    // Cuts the answer out of its SOAP envelope. The 13 is the length of "</retInutNFe>", so fim
    // lies just past the closing tag and the slice is a complete element.
    const qsizetype ini = envelope.indexOf(QLatin1String("<retInutNFe")),
                    fim = envelope.indexOf(QLatin1String("</retInutNFe>")) + 13;
    TinutNFe& inut = componente.InutNFe();
    inut.RetInutNFe().XmlRetorno = envelope.mid(ini, fim - ini);
    ASSERT_TRUE(inut.RetInutNFe().LerXml());
    // The request side is filled by hand: this ID, less its "ID" prefix, names the PDF, and the
    // justification must show up in its text.
    inut.ID = QStringLiteral("ID52250000000000000055003000000053000000053");
    inut.xJust = QStringLiteral("Numeracao pulada por falha no sistema de emissao");
    danfe.ImprimirINUTILIZACAOPDF();
    ASSERT_EQ(danfe.ArquivoPDF(),
              caminho(QStringLiteral("52250000000000000055003000000053000000053-procInutNFe.pdf")));
    const QString texto = pdfText(danfe.ArquivoPDF());
    for (const char* t :
         {"INUTILIZAÇÃO DE NUMERAÇÃO DA NF-e", "152250025831513", "Inutilização de número homologado",
          "Numeracao pulada por falha no sistema de emissao", "HOMOLOGAÇÃO - SEM VALOR FISCAL", "GO",
          "10/02/2025 14:31:01", "00.000.000/0000-00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    // The voiding printout keeps its prepared report apart from that of the DANFE, which stays
    // null because no DANFE was printed in this test.
    ASSERT_NE(danfe.PreparedReportInutilizacao(), nullptr);
    EXPECT_EQ(danfe.PreparedReport(), nullptr);
}

TEST_F(EventosFR, FalhasDizemOQueFalta) {
    // Has no component attached, unlike the fixture's danfe, which has one with nothing loaded;
    // the two lead to different messages.
    TRUVeNFeDANFEFR solto;
    // The lambdas run later, inside the loop, so no note, event or voiding may be loaded before it
    // ends.
    const struct {
        const char* caso;
        std::function<void()> run;
        const char* mensagem;
    } casos[] = {
        {"DANFE sem componente", [&] { solto.ImprimirDANFEPDF(); }, "Propriedade RUVeNFe não assinalada."},
        {"evento sem componente", [&] { solto.ImprimirEVENTOPDF(); }, "Propriedade RUVeNFe não assinalada."},
        {"evento impresso sem componente", [&] { solto.ImprimirEVENTO(); },
         "Propriedade RUVeNFe não assinalada."},
        {"inutilização sem componente", [&] { solto.ImprimirINUTILIZACAOPDF(); },
         "Propriedade RUVeNFe não assinalada."},
        {"sem notas", [&] { danfe.ImprimirDANFE(); },
         "Nenhuma NF-e carregada para imprimir. Carregue ou gere a nota antes de imprimir o DANFE."},
        {"sem notas, PDF", [&] { danfe.ImprimirDANFEPDF(); },
         "Nenhuma NF-e carregada para imprimir. Carregue ou gere a nota antes de imprimir o DANFE."},
        {"sem eventos", [&] { danfe.ImprimirEVENTOPDF(); }, "Evento não foi assinalado."},
        {"sem eventos, impresso", [&] { danfe.ImprimirEVENTO(); }, "Evento não foi assinalado."},
        {"sem inutilização", [&] { danfe.ImprimirINUTILIZACAO(); }, "INUTILIZAÇÃO não foi assinalada."},
        {"resumido em PDF", [&] { danfe.ImprimirDANFEResumidoPDF(); },
         "ImprimirDANFEResumidoPDF não implementado em: TRUVeNFeDANFEFR"},
        {"cupom verde", [&] { danfe.ImprimirCupomVerde(QString(), QString()); },
         "ImprimirCupomVerde não implementado em: TRUVeNFeDANFEFR"},
    };
    for (const auto& c : casos) {
        // A run that raises nothing is recorded as a failure and the loop goes on, so one wrong
        // case does not hide the others.
        try {
            c.run();
            ADD_FAILURE() << c.caso << ": nothing raised";
        } catch (const ERUVeException& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem)) << c.caso;
        }
    }
    // None of them left a file behind.
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());

    // The kept layout settings select nothing: a missing layout file does not stop the printout.
    danfe.FastFile = QStringLiteral("/nao/existe/DANFE.FR3");
    danfe.FastFileEvento = QStringLiteral("modelo em texto");
    // Loaded only now, because the cases above depend on an empty component.
    NotaFiscal* nota = adicionar("nfe_4.0.xml");
    danfe.ImprimirDANFEPDF(&nota->NFe());
    EXPECT_TRUE(QFileInfo(danfe.ArquivoPDF()).isFile());
}

TEST_F(EventosFR, NFCeImprimeOQRCodeDoDocumento) {
    NotaFiscal* nota = adicionar("nfce_com_qrcode.xml");
    const QString qr = nota->NFe().infNFeSupl.qrCode.trimmed();
    // An empty text here would make the comparison with the printed code meaningless.
    ASSERT_FALSE(qr.isEmpty());
    danfe.ImprimirDANFEPDF(&nota->NFe());
    const QString pdf = danfe.ArquivoPDF();
    EXPECT_EQ(pdfPages(pdf), 1);
    const QString texto = pdfText(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("PMZ CENTRO NORTE S/A")));
    EXPECT_TRUE(texto.contains(QStringLiteral("150,00")));
    // Issued in contingency: its notice shows.
    EXPECT_TRUE(texto.contains(QStringLiteral("EMITIDA EM CONTINGÊNCIA")));
    // The printed code must hold the document's text exactly, apart from surrounding blanks, and
    // be the only code on the page.
    EXPECT_EQ(barras(pdf), QStringList{QStringLiteral("QR-Code:") + qr});

    // Without its own QR text the component's consultation address is encoded.
    nota->NFe().infNFeSupl.qrCode.clear();
    // The security code and its identifier go into the address, so they are set before it is
    // built.
    componente.Configuracoes().Geral().SetIdCSC(QStringLiteral("000001"));
    componente.Configuracoes().Geral().SetCSC(QStringLiteral("0123456789ABCDEF"));
    // The expected value comes from the component itself, so this checks that the printout encodes
    // the same address, not how the address is put together.
    const QString montado = componente.GetURLQRCode(nota->NFe());
    ASSERT_FALSE(montado.isEmpty());
    danfe.ImprimirDANFEPDF(&nota->NFe());
    EXPECT_EQ(barras(danfe.ArquivoPDF()), QStringList{QStringLiteral("QR-Code:") + montado});
}

// Mail of one document and of the event request on the loopback SMTP server: the XML as UTF-8 under its
// standard name, the printout attached and deleted unless kept, and the status of the component meanwhile.

#include "components/ruve_mail.h"
#include "cte_evento_teste.h"
#include "cte_simulador_fixture.h"
#include "fiscal/cte/evento_cte.h"
#include "loopback_smtp.h"
#include "mime_reader.h"

using namespace cte_simulador;

namespace {

// Writes a one-line PDF where a layout would, and names it.
class DactePDF : public TRUVeCTeDACTEClass {
public:
    explicit DactePDF(const QString& pasta) { SetPathPDF(pasta); }
    // Needs a document: the file is named after the digits of its Id, with the suffix the mailed
    // attachment is expected to carry.
    void ImprimirDACTePDF(RUVeCTe::TCTe* ACTe = nullptr) override {
        gravar(talvex::dfe::onlyDigits(ACTe->infCTe->Id) + QStringLiteral("-cte.pdf"));
    }
    void ImprimirEVENTOPDF(RUVeCTe::TCTe* = nullptr) override { gravar(QStringLiteral("evento.pdf")); }

private:
    // Records the path through SetArquivoPDF, where the component is to find the printout; the
    // tests read it back to check whether the file was kept or deleted.
    void gravar(const QString& nome) {
        const QString arquivo = QDir(PathPDF()).filePath(nome);
        QFile f(arquivo);
        if (f.open(QIODevice::WriteOnly))
            f.write("%PDF-1.4\n%%EOF\n");
        SetArquivoPDF(arquivo);
    }
};

struct Anexos {
    QStringList nomes;
    QByteArray xml, pdf;
};

// Walks the leaf parts in message order. Parts without a filename, such as the text of the mail,
// are skipped; a name ending in .pdf fills pdf and the rest fill xml, so a second XML would
// overwrite the first.
Anexos anexosDe(const QByteArray& mensagem) {
    Anexos a;
    const auto mime = talvex::test::parseMime(mensagem);
    for (const auto* p : mime.leaves()) {
        const QString nome = QString::fromUtf8(p->param("content-disposition", "filename"));
        if (nome.isEmpty())
            continue;
        a.nomes << nome;
        (nome.endsWith(QLatin1String(".pdf")) ? a.pdf : a.xml) = p->body;
    }
    return a;
}

} // namespace

TEST_F(CTeNoSimulador, OneDocumentMailedWithItsPrintout) {
    cte.Configuracoes().Geral().RetirarAcentos = false;
    Conhecimento* d = documento(77);
    d->CTe().Compl->xObs = QStringLiteral("Frágil: não tombar");
    d->GerarXML();
    // Must come before SetMAIL: with no mail component the call stops with this error.
    EXPECT_EQ(
        erroDe([&] { d->EnviarEmail(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("CT-e")); }),
        QStringLiteral("Componente RUVeMail não associado"));

    talvex::test::LoopbackSmtpServer srv(talvex::test::LoopbackSmtpServer::Mode::Plain);
    TRUVeMail mail;
    mail.Host = QStringLiteral("127.0.0.1");
    mail.Port = QString::number(srv.port());
    mail.From = QStringLiteral("transportes@exemplo.com.br");
    mail.TimeOut = 5000;
    cte.SetMAIL(&mail);
    DactePDF dacte(pasta.path());
    cte.SetDACTE(&dacte);
    // Forgets the states left by the calls above, so the list below holds those of this sending
    // alone.
    estados.clear();
    // The last argument decides the printout's fate: false deletes it after the sending, true
    // keeps it.
    d->EnviarEmail(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("CT-e 77"),
                   {QStringLiteral("Segue.")}, true, {}, {}, {}, false);
    ASSERT_EQ(srv.messages().size(), 1);
    const Anexos a = anexosDe(srv.messages().at(0).data);
    EXPECT_EQ(a.nomes, (QStringList{d->NumID() + QStringLiteral("-cte.xml"),
                                    d->NumID() + QStringLiteral("-cte.pdf")}));
    // Byte for byte what the document holds, so the accented text went out unchanged as UTF-8.
    EXPECT_EQ(a.xml, d->XMLOriginal().toUtf8());
    EXPECT_TRUE(QString::fromUtf8(a.xml).contains(QStringLiteral("Frágil: não tombar")));
    EXPECT_TRUE(a.pdf.startsWith("%PDF-"));
    // The recorded path outlives the file, so ArquivoPDF can still be asked for it.
    EXPECT_FALSE(QFile::exists(dacte.ArquivoPDF()));
    EXPECT_EQ(estados,
              (QList<RUVeCTeConversao::TStatusRUVeCTe>{RUVeCTeConversao::TStatusRUVeCTe::stCTeEmail,
                                                       RUVeCTeConversao::TStatusRUVeCTe::stCTeIdle}));

    // Kept when asked; and a failed sending still ends idle, the printout gone.
    d->EnviarEmail(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("CT-e 77"), {}, true, {}, {}, {},
                   true);
    EXPECT_TRUE(QFile::exists(dacte.ArquivoPDF()));
    // The next call writes the same name, so the kept file is cleared first.
    QFile::remove(dacte.ArquivoPDF());
    // Nothing is expected to listen on port 1, so the next sending fails.
    mail.Port = QStringLiteral("1");
    EXPECT_NE(erroDe([&] {
                  d->EnviarEmail(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("CT-e"), {}, true,
                                 {}, {}, {}, false);
              }),
              QStringLiteral("<sem erro>"));
    EXPECT_EQ(cte.Status(), RUVeCTeConversao::TStatusRUVeCTe::stCTeIdle);
    EXPECT_FALSE(QFile::exists(dacte.ArquivoPDF()));
    // mail and dacte are locals that die before the fixture's cte, so its pointers to them are
    // dropped first.
    cte.SetDACTE(nullptr);
    cte.SetMAIL(nullptr);
}

TEST_F(CTeNoSimulador, EventMailedWithItsPrintout) {
    cte_evento::cancelamento(cte.EventoCTe());
    talvex::test::LoopbackSmtpServer srv(talvex::test::LoopbackSmtpServer::Mode::Plain);
    TRUVeMail mail;
    mail.Host = QStringLiteral("127.0.0.1");
    mail.Port = QString::number(srv.port());
    mail.From = QStringLiteral("transportes@exemplo.com.br");
    mail.TimeOut = 5000;
    cte.SetMAIL(&mail);
    DactePDF dacte(pasta.path());
    cte.SetDACTE(&dacte);
    // With the remaining arguments left at their defaults the printout is attached too.
    cte.EnviarEmailEvento(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("Cancelamento"),
                          {QStringLiteral("Segue o cancelamento.")});
    ASSERT_EQ(srv.messages().size(), 1);
    const Anexos a = anexosDe(srv.messages().at(0).data);
    const QString id = cte.EventoCTe().Evento[0]->InfEvento.Id;
    // onlyDigits drops the letters of the Id, leaving digits for the file name.
    EXPECT_EQ(a.nomes, (QStringList{talvex::dfe::onlyDigits(id) + QStringLiteral("-procEventoCTe.xml"),
                                    QStringLiteral("evento.pdf")}));
    EXPECT_EQ(a.xml, cte.EventoCTe().XmlEnvio.toUtf8());
    EXPECT_TRUE(a.pdf.startsWith("%PDF-"));
    cte.SetDACTE(nullptr);
    cte.SetMAIL(nullptr);
}

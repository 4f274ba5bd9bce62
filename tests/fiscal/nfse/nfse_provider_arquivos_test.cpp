// The provider base's layout dispatch (what the writer and reader are given and what comes back) and its
// file storage (saving on and off, the three formats, names kept inside their folders, secrets masked).

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/nfse_provider_base.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "qstring_print.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>

using namespace RUVeNFSeXConversao;
using namespace talvex::nfse;

namespace provedor_arquivos_teste {

// What the writer was given, seen by the test after the writer is gone.
struct Contexto {
    // GravadorTeste fills this struct by position from a braced list, so the order here must match
    // the order there. The four strings share one type: swapping two of them would still compile
    // and put the password where the phrase is expected.
    int codMun = 0;
    QString senha, frase, quebra, formatoAlerta;
    // Starts as production while the writer test configures homologation, so the check on this
    // field fails if the setting never arrived or the writer never ran. temCidades starts false
    // for the same reason.
    TRUVeTipoAmbiente ambiente = TRUVeTipoAmbiente::taProducao;
    TVersaoNFSe versao = TVersaoNFSe::ve100;
    bool temCidades = false;
};

// Stands in for a city's writer. It records the settings it holds while generating and builds the
// smallest document that still shows which RPS it was given.
class GravadorTeste : public TNFSeWClass {
public:
    // The context is held by reference and must outlive the writer; here it is a member of the
    // provider that creates the writer.
    GravadorTeste(IRUVeNFSeXProvider& p, Contexto& c) : TNFSeWClass(p), ctx(c) {}
    bool GerarXml() override {
        // Copied while generating, not in the constructor, so that values assigned to the writer
        // after its creation are seen too. Each run overwrites the whole context.
        ctx = {CodMunEmit, Senha,      FraseSecreta,        Opcoes().QuebraLinha, Opcoes().FormatoAlerta,
               Ambiente,   VersaoNFSe, IniParams != nullptr};
        auto raiz = Document().CreateElement(QStringLiteral("Rps"));
        auto numero = Document().CreateElement(QStringLiteral("Numero"));
        // The content must be set before the node is moved into its parent, since the local
        // pointer gives up the node there. For the same reason the root goes to the document last,
        // once it is complete.
        numero->SetContent(NFSe->IdentificacaoRps.Numero);
        raiz->AppendChild(std::move(numero));
        Document().SetRoot(std::move(raiz));
        // Two alerts and not one, so the test can see how the provider joins them: "primeiro", a
        // line break, "segundo", with no break at the end.
        ListaDeAlertas() << QStringLiteral("primeiro") << QStringLiteral("segundo");
        return true;
    }
    Contexto& ctx;
};

class LeitorTeste : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override {
        const TRUVeXmlNode* raiz = IniciarLeitura();
        NFSe->IdentificacaoRps.Numero = talvex::dfe::texto(raiz, "Numero");
        // Assigned even when the document has no "Nome". The name the test expects for an unnamed
        // taker is therefore filled in by the provider's LerXML after this reader has run.
        NFSe->Tomador.RazaoSocial = talvex::dfe::texto(raiz, "Nome");
        return true;
    }
};

// The smallest concrete provider: it supplies the versions, the layout objects and the client, and
// leaves GerarXml, LerXML, the INI form and the file helpers to the base, which is what the tests
// exercise.
class ProvedorArquivos : public TRUVeNFSeXProvider {
public:
    using TRUVeNFSeXProvider::TRUVeNFSeXProvider;
    void AlteraVersao(TVersaoNFSe&) override {}
    bool SuportaVersao(TVersaoNFSe) override { return true; }
    std::unique_ptr<TNFSeWClass> InstanciarGravadorXml(TNFSe&) override {
        // A null writer is how a provider tells the base that it has no layout. The reader below
        // follows the same flag, so one switch turns off both directions.
        if (!comLayout)
            return nullptr;
        return std::make_unique<GravadorTeste>(*this, ctx);
    }
    std::unique_ptr<TNFSeRClass> InstanciarLeitorXml(TNFSe&) override {
        if (!comLayout)
            return nullptr;
        return std::make_unique<LeitorTeste>(*this);
    }
    bool comLayout = true;
    Contexto ctx;

protected:
    // No client is needed, as these tests call the layout and storage methods directly and send
    // nothing.
    std::unique_ptr<TRUVeNFSeXWebservice> InstanciarClienteWebservice(TMetodo) override { return nullptr; }
};

class ProvedorArquivosTeste : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory keeps a typed copy of the shared pointer it returns, so prov and the
        // component refer to the same object and a test can change comLayout or read ctx on the
        // provider in use.
        nfse = std::make_unique<TRUVeNFSeX>(
            [this](TRUVeNFSeX& c) { return prov = TRUVeNFSeXProvider::Criar<ProvedorArquivos>(c); });
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        // Each folder lies under the temporary one, so arquivos() can find what is written and the
        // files go away with the fixture.
        c.Arquivos().SetPathSalvar(dir.path());
        c.Arquivos().PathNFSe = dir.filePath(QStringLiteral("nfse"));
        c.Arquivos().PathRPS = dir.filePath(QStringLiteral("rps"));
        c.Arquivos().PathCan = dir.filePath(QStringLiteral("can"));
        // The same text as in the "Senha" element of XmlRps below. The masking checks depend on
        // the two being equal.
        c.Geral().Emitente.WSSenha = QStringLiteral("s3nh4-secreta");
        // A fatal failure here keeps the test body from running, which would otherwise use a null
        // prov.
        ASSERT_TRUE(nfse->SetProvider());
        nota = nfse->NotasFiscais().New();
        nota->NFSe().IdentificacaoRps.Numero = QStringLiteral("12");
        nota->NFSe().IdentificacaoRps.Serie = QStringLiteral("A");
        // Set by hand, not generated, to carry both things the storage tests look for: an XML
        // declaration, which some formats drop, and the password, which kept copies must not show.
        nota->XmlRps = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Rps><Senha>s3nh4-secreta"
                                      "</Senha></Rps>");
    }
    // Every file under the temporary folder, by path relative to it.
    QStringList arquivos() const {
        // A file written outside the temporary folder does not appear here, so a name that escaped
        // would show up as a missing file and fail the count of one.
        QStringList r;
        QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            r << QDir(dir.path()).relativeFilePath(it.next());
        // The iterator promises no order; sorting makes the list repeatable.
        r.sort();
        return r;
    }
    // A file that cannot be opened gives the same empty array as an empty file. A check that the
    // password is absent would pass on it, so the tests also check how the content starts.
    static QByteArray ler(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QByteArray unico() const {
        const QStringList l = arquivos();
        return l.size() == 1 ? ler(dir.filePath(l.front())) : QByteArray();
    }
    void salvar(bool s) { nfse->Configuracoes().Arquivos().Salvar = s; }

    // Declared before the component so that it is destroyed after it: the folder still exists
    // while nfse and prov are being torn down.
    QTemporaryDir dir;
    std::unique_ptr<TRUVeNFSeX> nfse;
    std::shared_ptr<ProvedorArquivos> prov;
    // Belongs to the component's list and is not deleted here; it must not be used once the list
    // is cleared.
    TNotaFiscal* nota = nullptr;
};

TEST_F(ProvedorArquivosTeste, GerarXmlHandsTheWriterTheSettingsAndReturnsItsDocumentAndAlerts) {
    TConfiguracoesNFSe& c = nfse->Configuracoes();
    c.Geral().Emitente.WSFraseSecr = QStringLiteral("frase");
    c.WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
    // Two characters, a backslash and an "n", not a line break. The writer must receive them as
    // configured, without conversion.
    c.WebServices().QuebradeLinha = QStringLiteral("\\n");
    QString xml, alertas;
    // Differs from the "12" of SetUp, so the number in the result shows that the document was
    // built from the note as it is now.
    nota->NFSe().IdentificacaoRps.Numero = QStringLiteral("77");
    EXPECT_TRUE(prov->GerarXml(nota->NFSe(), xml, alertas));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Rps><Numero>77</Numero></Rps>"))) << (xml).toStdString();
    EXPECT_EQ(alertas, "primeiro\nsegundo");
    EXPECT_EQ(prov->ctx.codMun, c.Geral().CodigoMunicipio());
    EXPECT_EQ(prov->ctx.senha, "s3nh4-secreta"); // the sent RPS carries it; only kept copies are masked
    EXPECT_EQ(prov->ctx.frase, "frase");
    EXPECT_EQ(prov->ctx.quebra, "\\n");
    EXPECT_EQ(prov->ctx.ambiente, TRUVeTipoAmbiente::taHomologacao);
    EXPECT_TRUE(prov->ctx.temCidades);
}

TEST_F(ProvedorArquivosTeste, LerXmlNamesAnUnnamedTakerAndReportsTheKind) {
    struct Caso {
        const char* xml;
        const char* tomador;
        TtpXML tipo;
    } casos[] = {
        {"<Rps><Numero>5</Numero></Rps>", "Tomador Não Identificado", TtpXML::txmlRPS},
        {"<CompNfse><Nfse><InfNfse><Numero>5</Numero></InfNfse></Nfse><Numero>5</Numero>"
         "<Nome>Ana &amp; Cia</Nome></CompNfse>",
         "Ana & Cia", TtpXML::txmlNFSe},
    };
    for (const Caso& k : casos) {
        TNFSe n;
        // Starts as a kind that neither case expects, so a LerXML that left it unset would fail
        // both.
        TtpXML tipo = TtpXML::txmlEspelho;
        QString tratado;
        EXPECT_TRUE(prov->LerXML(QString::fromUtf8(k.xml), n, tipo, tratado)) << k.xml;
        EXPECT_EQ(n.IdentificacaoRps.Numero, "5");
        EXPECT_EQ(n.Tomador.RazaoSocial, QString::fromUtf8(k.tomador));
        EXPECT_EQ(tipo, k.tipo) << k.xml;
        EXPECT_FALSE(tratado.isEmpty());
    }
}

TEST_F(ProvedorArquivosTeste, IniFormGoesThroughTheLayoutAndAProviderWithoutOneRefuses) {
    nota->NFSe().IdentificacaoRps.Numero = QStringLiteral("31");
    const QString ini = prov->GerarIni(nota->NFSe());
    ASSERT_TRUE(ini.contains(QStringLiteral("31"))) << (ini).toStdString();
    TNFSe lida;
    EXPECT_TRUE(prov->LerIni(ini, lida));
    EXPECT_EQ(lida.IdentificacaoRps.Numero, "31");

    // From here on the layout is missing. The INI text made above is used again below, so its
    // refusal comes from the missing layout and not from bad input.
    prov->comLayout = false;
    // Old content in the output shows that a refusal clears it instead of leaving a document that
    // could be taken for the new one.
    QString xml = QStringLiteral("antigo"), alertas;
    EXPECT_FALSE(prov->GerarXml(nota->NFSe(), xml, alertas));
    EXPECT_TRUE(xml.isEmpty());
    EXPECT_EQ(alertas, "Serviço não implementado pelo Provedor.");
    TtpXML tipo;
    EXPECT_FALSE(prov->LerXML(QStringLiteral("<Rps/>"), lida, tipo, xml));
    EXPECT_TRUE(prov->GerarIni(lida).isEmpty());
    EXPECT_FALSE(prov->LerIni(ini, lida));
}

TEST_F(ProvedorArquivosTeste, RpsFileFollowsSavingAndFormatAndIsMasked) {
    salvar(false);
    prov->GravarArquivoRps(*nota);
    EXPECT_TRUE(arquivos().isEmpty());

    salvar(true);
    prov->GravarArquivoRps(*nota);
    ASSERT_EQ(arquivos().size(), 1);
    EXPECT_TRUE(nota->NomeArqRps.endsWith(QStringLiteral("-rps.xml"))) << (nota->NomeArqRps).toStdString();
    QByteArray c = ler(nota->NomeArqRps);
    EXPECT_TRUE(c.startsWith("<?xml")) << (c).toStdString();
    EXPECT_FALSE(c.contains("s3nh4-secreta")) << (c).toStdString();
    EXPECT_TRUE(nota->XmlRps.contains(QStringLiteral("s3nh4-secreta"))); // the note keeps what is sent

    QFile::remove(nota->NomeArqRps);
    // The RPS file follows FormatoArqRecibo; the NFS-e file in the next test follows
    // FormatoArqNota.
    prov->GetConfigGeral().FormatoArqRecibo = TFormatoArq::tfaJson;
    prov->GravarArquivoRps(*nota);
    EXPECT_TRUE(nota->NomeArqRps.endsWith(QStringLiteral("-rps.json"))) << (nota->NomeArqRps).toStdString();
    // The format reaches the note itself: the declaration is gone from XmlRps as well as from the
    // file.
    EXPECT_FALSE(nota->XmlRps.startsWith(QStringLiteral("<?xml")));
    c = ler(nota->NomeArqRps);
    // The JSON format changes the extension and drops the declaration, but the content is still
    // XML.
    EXPECT_TRUE(c.startsWith("<Rps>")) << (c).toStdString();
    EXPECT_FALSE(c.contains("s3nh4-secreta"));
}

TEST_F(ProvedorArquivosTeste, NFSeFileIsNamedAndConfirmedAlsoWithSavingOff) {
    salvar(false);
    prov->GravarArquivoNFSe(*nota);
    EXPECT_TRUE(nota->Confirmada);
    EXPECT_TRUE(nota->NomeArq.endsWith(QStringLiteral("-nfse.xml"))) << (nota->NomeArq).toStdString();
    // The full path is set even though no file is written, so the name alone does not prove that
    // the file exists.
    EXPECT_TRUE(nota->NomeArq.startsWith(dir.path()));
    EXPECT_TRUE(arquivos().isEmpty());

    // Without an NFS-e of its own the RPS is kept, masked; text formats drop the declaration.
    salvar(true);
    // Reset so that the check below proves the second call confirms the note again.
    nota->Confirmada = false;
    prov->GetConfigGeral().FormatoArqNota = TFormatoArq::tfaTxt;
    prov->GravarArquivoNFSe(*nota);
    EXPECT_TRUE(nota->Confirmada);
    EXPECT_TRUE(nota->NomeArq.endsWith(QStringLiteral("-nfse.txt"))) << (nota->NomeArq).toStdString();
    const QByteArray c = ler(nota->NomeArq);
    // The element stays and its value is masked, so the kept copy has the same structure as the
    // original.
    EXPECT_TRUE(c.startsWith("<Rps><Senha>")) << (c).toStdString();
    EXPECT_FALSE(c.contains("s3nh4-secreta"));
}

TEST_F(ProvedorArquivosTeste, StemFilesByHelperSavingAndFormat) {
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Evento>e</Evento>";
    struct Caso {
        const char* nome;
        bool salvar;
        TFormatoArq formato;
        // Gives every helper one signature. For those returning nothing, the lambda calls the
        // helper and then yields an empty string through the comma operator.
        std::function<QString(TRUVeNFSeXProvider&)> gravar;
        const char* nomeDevolvido; // null: the helper returns nothing
        const char* arquivo;       // the file's name; null: none written
        const char* inicio;        // how the written content starts
    };
    // With saving off, the PDF is still written, while events and cancellations only return a
    // name, ending in ".xml" even when JSON is set. In the last case "../../fora" becomes
    // "_.._fora.xml": the slashes turn into underscores and the leading dots go. Its text is
    // empty, yet a file is expected, and the empty start matches any content.
    const Caso casos[] = {
        {"dados xml", true, TFormatoArq::tfaXml,
         [&](auto& p) { return p.GravarArquivoNFSeDados(QStringLiteral("d1"), xml), QString(); }, nullptr,
         "d1-nfse.xml", "<?xml"},
        {"dados json", true, TFormatoArq::tfaJson,
         [&](auto& p) { return p.GravarArquivoNFSeDados(QStringLiteral("d1"), xml), QString(); }, nullptr,
         "d1-nfse.json", "<Evento>"},
        {"dados sem salvar", false, TFormatoArq::tfaXml,
         [&](auto& p) { return p.GravarArquivoNFSeDados(QStringLiteral("d1"), xml), QString(); }, nullptr,
         nullptr, nullptr},
        {"pdf sem salvar", false, TFormatoArq::tfaXml,
         [&](auto& p) { return p.GravarArquivoPdfNFSe(QStringLiteral("p1"), "%PDF-1.4"), QString(); },
         nullptr, "p1-nfse.pdf", "%PDF-1.4"},
        {"evento xml", true, TFormatoArq::tfaXml,
         [&](auto& p) { return p.GravarArquivoEvento(QStringLiteral("ev"), xml); }, "ev.xml", "ev.xml",
         "<?xml"},
        {"evento txt", true, TFormatoArq::tfaTxt,
         [&](auto& p) { return p.GravarArquivoEvento(QStringLiteral("ev"), xml); }, "ev.txt", "ev.txt",
         "<Evento>"},
        {"evento sem salvar", false, TFormatoArq::tfaXml,
         [&](auto& p) { return p.GravarArquivoEvento(QStringLiteral("ev"), xml); }, "ev.xml", nullptr,
         nullptr},
        {"cancelamento xml", true, TFormatoArq::tfaXml,
         [&](auto& p) { return p.GravarArquivoCancelamento(QStringLiteral("c1"), QString::fromUtf8(xml)); },
         "c1.xml", "c1.xml", "<?xml"},
        {"cancelamento json", true, TFormatoArq::tfaJson,
         [&](auto& p) { return p.GravarArquivoCancelamento(QStringLiteral("c1"), QString::fromUtf8(xml)); },
         "c1.json", "c1.json", "<Evento>"},
        {"cancelamento sem salvar", false, TFormatoArq::tfaJson,
         [&](auto& p) { return p.GravarArquivoCancelamento(QStringLiteral("c1"), QString::fromUtf8(xml)); },
         "c1.xml", nullptr, nullptr},
        // Only the final extension changes; an Id from outside stays a base name inside its folder.
        {"extensao no fim", true, TFormatoArq::tfaJson,
         [&](auto& p) { return p.GravarArquivoEvento(QStringLiteral("lote.xml.ev"), xml); },
         "lote.xml.ev.json", "lote.xml.ev.json", "<Evento>"},
        {"id hostil", true, TFormatoArq::tfaXml,
         [&](auto& p) { return p.GravarArquivoCancelamento(QStringLiteral("../../fora"), QString()); },
         "_.._fora.xml", "_.._fora.xml", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Each case counts the files, so those of the previous one must go first. The loop walks a
        // list already taken, so removing files does not disturb it.
        for (const QString& f : arquivos())
            QFile::remove(dir.filePath(f));
        salvar(k.salvar);
        // Both formats are set because the helpers in the table do not all read the same one, and
        // a case does not say which applies.
        prov->GetConfigGeral().FormatoArqNota = k.formato;
        prov->GetConfigGeral().FormatoArqEvento = k.formato;
        const QString devolvido = k.gravar(*prov);
        if (k.nomeDevolvido)
            EXPECT_EQ(devolvido, QString::fromLatin1(k.nomeDevolvido));
        const QStringList l = arquivos();
        if (!k.arquivo) {
            EXPECT_TRUE(l.isEmpty()) << (l.join(QLatin1Char(','))).toStdString();
            // The checks below take the first entry of the list, which does not exist here.
            continue;
        }
        // Fatal, since front() needs an entry; it ends the whole test, so the cases after a
        // failing one do not run.
        ASSERT_EQ(l.size(), 1) << (l.join(QLatin1Char(','))).toStdString();
        EXPECT_EQ(QFileInfo(l.front()).fileName(), QString::fromLatin1(k.arquivo))
            << (l.front()).toStdString();
        // A relative path starting with ".." would point outside the temporary folder.
        EXPECT_FALSE(l.front().startsWith(QStringLiteral(".."))) << (l.front()).toStdString();
        EXPECT_TRUE(unico().startsWith(k.inicio)) << (unico()).toStdString();
    }
}

TEST_F(ProvedorArquivosTeste, AtribuirXmlNFSeToANoteOrAsANewNoteOfTheList) {
    const QString nfseXml = QStringLiteral("<CompNfse><Nfse><InfNfse><Numero>9</Numero></InfNfse></Nfse>"
                                           "<Numero>9</Numero></CompNfse>");
    // Given a note, the method fills and returns that same note and adds none, which is why the
    // count after the next call is 2 and not 3.
    EXPECT_EQ(prov->AtribuirXmlNFSe(nota, nfseXml), nota);
    EXPECT_TRUE(nota->XmlNfse().contains(QStringLiteral("<Numero>9</Numero>")));

    // A new note read from an RPS takes the RPS as its NFS-e text.
    TNotaFiscal* nova = prov->AtribuirXmlNFSe(nullptr, QStringLiteral("<Rps><Numero>4</Numero></Rps>"));
    ASSERT_NE(nova, nullptr);
    EXPECT_EQ(nfse->NotasFiscais().Count(), 2);
    // Index 0 is the note from SetUp; the new one is appended after it.
    EXPECT_EQ(nova, nfse->NotasFiscais()[1]);
    EXPECT_EQ(nova->NFSe().IdentificacaoRps.Numero, "4");
    EXPECT_TRUE(nova->XmlNfse().contains(QStringLiteral("<Rps><Numero>4</Numero></Rps>")));
}

} // namespace provedor_arquivos_teste

// Authorisation road against the loopback authority: signed batches sent synchronously, asynchronously and
// zipped, the receipt polling with a counted clock, the guards before sending, the processed documents
// (schema, signature, files) and the query by key with cancellations and events.

#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/print_base.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_proc.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/nfe/nfe_ws_autorizacao.h"
#include "fiscal/nfe/nfe_ws_consulta.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "platform/net/ssl.h"

#include "nfe_component_fixture.h"
#include "nfe_model_fixture.h"
#include "sefaz_nfe.h"
#include "test_paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace RUVeNFeConversao;
using talvex::test::SefazNFe;
using talvex::test::SefazResposta;
using talvex::test::SefazSimulador;
namespace rotas = talvex::test::sefaz_nfe;

namespace {

// Issuer of every document built by novaNota and of the hand-written event further down, so that
// both name the same taxpayer.
const char* const kCNPJDoCertificado = "06929383000163";

// Returns an empty string when the file cannot be opened, so a missing file and an empty one look
// alike. A comparison with a non-empty document then fails instead of stopping the run, and
// callers that need the text check it for emptiness first.
QString textoDoArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString fixtureNFe(const QString& nome) {
    return textoDoArquivo(talvex::test::fixturePath(QStringLiteral("nfe/") + nome));
}

// Every file under a folder, relative to it.
QStringList arquivosSob(const QString& pasta) {
    QStringList r;
    for (QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        r << QDir(pasta).relativeFilePath(it.next());
    // QDirIterator promises no order. Sorting makes the index used by the callers and the list
    // printed on failure the same on every run.
    r.sort();
    return r;
}

// Stands in for the printed report: it keeps the Id of each document it is asked to print, or
// "lista" when it is called with a null document, so a test can compare the whole sequence of
// prints.
class DANFERegistro : public TRUVeDFeDANFeReport {
public:
    QStringList impressos;
    QString ClassName() const override { return QStringLiteral("TRUVeNFeDANFEFPDF"); }
    void ImprimirDANFE(TNFe* NFE) override { impressos << (NFE ? NFE->infNFe.ID : QStringLiteral("lista")); }
};

// Gives each test its own simulated server, authority, component and temporary folder, because
// GoogleTest builds a new fixture object per test. Request counts, recorded waits and saved files
// therefore start empty in every TEST_F.
class NFeAutorizacao : public ::testing::Test {
protected:
    void SetUp() override {
        nfe_teste::fusoPCN();
        // The authority is built on top of the simulator, so the simulator has to exist first. The
        // members are declared in the same order, which makes the authority go away before the
        // simulator on destruction.
        sefaz = std::make_unique<SefazSimulador>(nfePkiDeTeste());
        autoridade =
            std::make_unique<SefazNFe>(*sefaz, talvex::test::schemaPath(QStringLiteral("nfe/PL_009_V4")));
        // The service table built into the program is passed through the authority, and the result
        // is written to the temporary folder for the component to read. A failed ASSERT here ends
        // SetUp, and GoogleTest then skips the test body.
        QFile embutida(QStringLiteral(":/servicos/RUVeNFeServicos.ini"));
        ASSERT_TRUE(embutida.open(QIODevice::ReadOnly));
        const QString tabela = autoridade->iniServicos(QString::fromUtf8(embutida.readAll()));
        QFile f(pasta.filePath(QStringLiteral("servicos.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tabela.toUtf8());
        // Closing flushes the table to disk before its path is handed to the component.
        f.close();

        TConfiguracoesNFe& c = nfe.Configuracoes();
        c.Arquivos().SetIniServicos(f.fileName());
        c.Arquivos().SetPathSchemas(talvex::test::schemaPath(QStringLiteral("nfe/PL_009_V4")));
        c.Arquivos().SetPathSalvar(pasta.filePath(QStringLiteral("salvar")));
        c.Arquivos().PathNFe = pasta.filePath(QStringLiteral("nfe"));
        c.Arquivos().PathEvento = pasta.filePath(QStringLiteral("eventos"));
        c.Arquivos().Salvar = true;
        c.Geral().Salvar = false;
        c.Certificados().SetDadosPFX(nfePkiDeTeste().clientPkcs12);
        c.Certificados().SetSenha(nfePkiDeTeste().clientPkcs12Password.toUtf8());
        c.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        c.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        c.Geral().SetIdCSC(QStringLiteral("1"));
        c.Geral().SetCSC(QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123"));
        c.WebServices().SetUF(QStringLiteral("SP"));
        c.WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
        // A fixed offset instead of detection keeps the times independent of the zone of the
        // machine running the tests.
        c.WebServices().TimeZoneConf = {TTimeZoneModoDeteccao::tzManual, QStringLiteral("-03:00")};
        c.WebServices().SetTimeOut(5000);
        // The polling test relies on this value: 3 attempts give 4 queries with 3 waits between
        // them.
        c.WebServices().SetTentativas(3);
        // No wait before the first receipt query. With 500 in its place, as the asynchronous test
        // sets, the list of waits starts with an extra 500.
        c.WebServices().AguardarConsultaRet = 0;
        nfe.SSL().ArquivoCA = nfePkiDeTeste().caFile;
        nfe.CarregarIniParams(false);
        // Decides how errors surface. With tratarErros false the error stays unhandled and the
        // call raises; with true, lines starting with "ERRO: " are marked as handled and the call
        // goes on or returns false. The flag is read when the line is logged, so a test can switch
        // it between two sends.
        nfe.OnGerarLog = [this](const QString& linha, bool& tratado) {
            log << linha;
            tratado = tratarErros && linha.startsWith(QLatin1String("ERRO: "));
        };
        // Replaces the real pause of the polling by a record of its length in milliseconds, so
        // tests check the exact waits without spending them.
        nfe.WebServices().Retorno().Aguardar = [this](unsigned ms) { esperas << ms; };
    }

    TNotasFiscais& notas() { return nfe.NotasFiscais(); }

    // A document the official schema accepts, issued in homologation under the certificate's CNPJ.
    NotaFiscal* novaNota(int modelo = 55, int numero = 30) {
        // The list owns the new document. Pointers returned from here must not be used after
        // notas().Clear().
        NotaFiscal* n = notas().Add();
        TNFe& d = n->NFe();
        nfe_teste::preencher(d, 4.00, modelo);
        nfe_teste::itemTotaisEPagamento(d);
        d.Emit.CNPJCPF = QString::fromLatin1(kCNPJDoCertificado);
        d.Ide.nNF = numero;
        // The number and this code are both part of the access key, so different numbers give
        // different keys within a test. Number 30 gives 10000030, which keeps the code at eight
        // digits.
        d.Ide.cNF = 10000000 + numero;
        d.Ide.tpAmb = TRUVeTipoAmbiente::taHomologacao;
        // Model 65 needs its own print layout, and the recipient is moved to SP to go with CFOP
        // 5102, whose leading 5 marks an operation inside the state.
        if (modelo == 65) {
            d.Ide.tpImp = TRUVeTipoImpressao::tiNFCe;
            d.Dest.EnderDest.UF = QStringLiteral("SP");
            d.Dest.EnderDest.cMun = 3550308;
            d.Dest.EnderDest.xMun = QStringLiteral("SAO PAULO");
            d.Det[0]->Prod.CFOP = QStringLiteral("5102");
        }
        return n;
    }

    // Checks the signature with the external xmlsec1 program, independently of the library that
    // signed. When the program is not installed or takes more than 30 seconds, waitForFinished
    // returns false and so does this method, with saida left as it was.
    bool xmlsecVerifica(const QString& xml, QString& saida) {
        const QString arquivo = pasta.filePath(QStringLiteral("verificar.xml"));
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        f.write(xml.toUtf8());
        f.close();
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // The signature refers to infNFe by its Id attribute. Without a DTD, xmlsec1 does not know
        // that this attribute is an identifier, so it has to be told or the reference cannot be
        // resolved.
        p.start(QStringLiteral("xmlsec1"),
                {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), nfePkiDeTeste().caFile,
                 QStringLiteral("--id-attr:Id"), QStringLiteral("infNFe"), arquivo});
        if (!p.waitForFinished(30000))
            return false;
        saida = QString::fromUtf8(p.readAll());
        // The exit code means something only after a normal exit, so both are tested.
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // The processed document: its schema, the issuer's signature of its NFe, the file under its key.
    void esperarProcessado(NotaFiscal& n) {
        // Names the key in every failure below, since tests call this for several documents in a
        // row.
        SCOPED_TRACE(n.NumID().toStdString());
        EXPECT_TRUE(n.Confirmada());
        EXPECT_TRUE(n.XMLOriginal().contains(QLatin1String("<nfeProc versao=\"4.00\"")));
        // validar answers with the error text, so an empty string means that the document fits the
        // schema.
        EXPECT_EQ(
            SefazSimulador::validar(
                talvex::test::schemaPath(QStringLiteral("nfe/PL_009_V4/procNFe_v4.00.xsd")), n.XMLOriginal()),
            QString());
        QString saida;
        EXPECT_TRUE(xmlsecVerifica(n.XMLOriginal(), saida)) << saida.toStdString();
        // The name is computed again from the document rather than remembered, so this also checks
        // that the key in the name is the one of the processed document. The content on disk must
        // equal the text in memory.
        const QString arquivo = n.CalcularNomeArquivoCompleto();
        EXPECT_TRUE(arquivo.endsWith(n.NumID() + QStringLiteral("-nfe.xml"))) << arquivo.toStdString();
        EXPECT_EQ(textoDoArquivo(arquivo), n.XMLOriginal());
    }

    // Counts the requests of one service since the test began, recognising them by the root
    // element of the message and not by the address called. Any route other than the two named is
    // counted as a query by key. On the way it also checks that no request, of whatever service,
    // was recorded with an error.
    int pedidosA(const QString& rota) const {
        int n = 0;
        for (const auto& p : sefaz->requisicoes()) {
            EXPECT_TRUE(p.erro.isEmpty()) << p.erro.toStdString();
            n += QString::fromStdString(p.body).contains(
                rota == rotas::Autorizacao      ? QLatin1String("<enviNFe")
                : rota == rotas::RetAutorizacao ? QLatin1String("<consReciNFe")
                                                : QLatin1String("<consSitNFe"));
        }
        return n;
    }

    // Declared first and so destroyed last: the folder is removed after the component and the
    // servers that may still use it are gone.
    QTemporaryDir pasta;
    std::unique_ptr<SefazSimulador> sefaz;
    std::unique_ptr<SefazNFe> autoridade;
    TRUVeNFe nfe;
    QStringList log;
    QList<unsigned> esperas;
    bool tratarErros = false;
};

// ---------------------------------------------------------------------------------------------------------
// Synchronous and asynchronous authorisation

TEST_F(NFeAutorizacao, SynchronousNFeAndNFCeComeBackProcessedAndSaved) {
    for (int modelo : {55, 65}) {
        SCOPED_TRACE(modelo);
        notas().Clear();
        // The model set on the component has to agree with the documents in the list, so it is
        // changed before each round's document is created.
        nfe.Configuracoes().Geral().SetModeloDF(modelo == 65 ? TDFeModeloDF::moNFCe : TDFeModeloDF::moNFe);
        DANFERegistro danfe;
        nfe.SetDANFE(&danfe);
        NotaFiscal* n = novaNota(modelo, modelo);
        // The second argument asks for printing and the third for synchronous sending. Printing is
        // checked below through the recorded Id.
        ASSERT_TRUE(nfe.Enviar(7, true, true));
        TNFeRecepcao& env = nfe.WebServices().Enviar();
        EXPECT_EQ(env.cStat(), 100);
        EXPECT_EQ(env.Protocolo(), n->NFe().procNFe().nProt);
        EXPECT_FALSE(env.Protocolo().isEmpty());
        EXPECT_EQ(n->NFe().procNFe().cStat, 100);
        // The digest in the protocol ties the authorisation to the exact content that was signed,
        // not just to the key.
        EXPECT_EQ(n->NFe().procNFe().digVal, n->NFe().signature().DigestValue);
        esperarProcessado(*n);
        EXPECT_EQ(danfe.impressos, QStringList{n->NFe().infNFe.ID});
        // The report is a local of this round, so the component must let go of it before it is
        // destroyed.
        nfe.SetDANFE(nullptr);
    }
    // One send per model makes two, and none of them needed a receipt query because the protocol
    // came in the answer itself.
    EXPECT_EQ(pedidosA(rotas::Autorizacao), 2);
    EXPECT_EQ(pedidosA(rotas::RetAutorizacao), 0);
}

TEST_F(NFeAutorizacao, TheProcessedDocumentReplacesItsOwnFileAndGetsItsStandardName) {
    nfe.Configuracoes().Arquivos().SalvarApenasNFeProcessadas = true;
    NotaFiscal* n = novaNota(55, 70);
    // Signed once, so that its key (and with it the name) no longer changes.
    n->Assinar();
    const QString proprio = pasta.filePath(QStringLiteral("proprio.xml"));
    QFile f(proprio);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Recognisable old content: the comparison after sending can only succeed if the file was
    // really rewritten.
    f.write("<antigo/>");
    f.close();
    n->SetNomeArq(proprio);
    ASSERT_TRUE(nfe.Enviar(12, false, true));
    // The processed text ends up in two places: the file the document was given by SetNomeArq and,
    // checked by the next call, the one named after its key.
    EXPECT_EQ(textoDoArquivo(proprio), n->XMLOriginal());
    esperarProcessado(*n);

    // Refused: nothing is saved when only processed documents are.
    notas().Clear();
    // Signing comes before recusar because the refusal is registered by key, and number 71 gives a
    // key other than the one already authorised above.
    NotaFiscal* recusada = novaNota(55, 71);
    notas().Assinar();
    autoridade->recusar(recusada->NumID(), 539,
                        QStringLiteral("Rejeição: Duplicidade de NF-e, com diferença na Chave"));
    // The error raised is the authority's own reason, word for word.
    EXPECT_EQ(nfeErroDe([&] { nfe.Enviar(13, false, true); }),
              QStringLiteral("Rejeição: Duplicidade de NF-e, com diferença na Chave"));
    EXPECT_FALSE(QFile::exists(recusada->CalcularNomeArquivoCompleto()));
}

TEST_F(NFeAutorizacao, SynchronousAnswerWithAReceiptRaisesOrWhenHandledPolls) {
    // Makes the authority answer a synchronous request as if it were asynchronous: status 103 and
    // a receipt instead of a protocol.
    autoridade->setSincronoConcedido(false);
    NotaFiscal* n = novaNota();
    EXPECT_EQ(nfeErroDe([&] { nfe.Enviar(1, false, true); }), QStringLiteral("Lote recebido com sucesso"));
    EXPECT_EQ(nfe.WebServices().Enviar().cStat(), 103);
    EXPECT_FALSE(nfe.WebServices().Enviar().Recibo().isEmpty());
    EXPECT_FALSE(n->Confirmada());

    notas().Clear();
    n = novaNota(55, 31);
    // The same 103 answer is now marked as handled by the log handler, so sending carries on with
    // the receipt and ends with a processed document.
    tratarErros = true;
    EXPECT_TRUE(nfe.Enviar(2, false, true));
    esperarProcessado(*n);
    // The count covers both sends of this test. A total of 1 therefore also shows that the first
    // one, which raised, never queried its receipt.
    EXPECT_EQ(pedidosA(rotas::RetAutorizacao), 1);
}

TEST_F(NFeAutorizacao, AsynchronousBatchPollsAppliesEachProtocolAndKeepsAnAuthorisedOne) {
    // Gives the first expected wait, 500. The interval of 200 set next does not appear in the
    // recorded waits: the pauses between queries come out as 1000.
    nfe.Configuracoes().WebServices().AguardarConsultaRet = 500;
    nfe.Configuracoes().WebServices().SetIntervaloTentativas(200);
    // Two queries are answered "in processing" and the third brings the result. The sequence is
    // wait 500, query, wait 1000, query, wait 1000, query: three queries and three waits.
    autoridade->setConsultasEmProcessamento(2);
    NotaFiscal* a = novaNota(55, 40);
    NotaFiscal* b = novaNota(55, 41);
    // Signed by hand first, since the refusal below needs the key of b and the later comparison
    // needs its signed text.
    notas().Assinar();
    autoridade->recusar(b->NumID(), 204, QStringLiteral("Rejeição: Duplicidade de NF-e"));
    const QString assinadoB = b->XMLOriginal();

    ASSERT_TRUE(nfe.Enviar(3, false, false));
    // The sending service keeps the status of the receipt, 103, even after the polling has
    // finished. The results per document are in Retorno and in the documents.
    EXPECT_EQ(nfe.WebServices().Enviar().cStat(), 103);
    EXPECT_EQ(pedidosA(rotas::RetAutorizacao), 3);
    EXPECT_EQ(esperas, (QList<unsigned>{500, 1000, 1000}));
    esperarProcessado(*a);
    EXPECT_EQ(b->cStat(), 204);
    // A refused document is not wrapped with its protocol: its text stays exactly as signed,
    // although its status is now 204.
    EXPECT_EQ(b->XMLOriginal(), assinadoB);
    // Its file is the one signing wrote.
    EXPECT_EQ(textoDoArquivo(b->CalcularNomeArquivoCompleto()), assinadoB);
    // The message is the authority's reason followed directly by the list of unconfirmed
    // documents, with no separator between them. Each entry is number, status and reason, here 41,
    // 204 and the duplicate text.
    TNFeRetRecepcao& ret = nfe.WebServices().Retorno();
    EXPECT_EQ(ret.Msg, QStringLiteral("Autorizado o uso da NF-eNota(s) não confirmadas:\r\n41->204-Rejeição: "
                                      "Duplicidade de NF-e\r\n"));
    // Key and protocol come from the authorised document even though the batch also holds a
    // refused one.
    EXPECT_EQ(ret.ChaveNFe(), a->NumID());
    EXPECT_EQ(ret.Protocolo(), a->NFe().procNFe().nProt);

    // Sent again, the authorised document is answered as a duplicate and keeps its protocol.
    const QString protocolo = a->NFe().procNFe().nProt;
    autoridade->setConsultasEmProcessamento(0);
    // Both documents go out again with their old keys. The call still succeeds although b is
    // refused once more.
    ASSERT_TRUE(nfe.Enviar(4, false, false));
    EXPECT_EQ(a->cStat(), 100);
    EXPECT_EQ(a->NFe().procNFe().nProt, protocolo);
    EXPECT_EQ(b->cStat(), 204);
}

TEST_F(NFeAutorizacao, PollingThatNeverEndsQueriesTentativasPlusOneTimes) {
    // Far more "in processing" answers than the component will ask for, so only its own limit can
    // end the loop.
    autoridade->setConsultasEmProcessamento(1000);
    NotaFiscal* n = novaNota();
    EXPECT_EQ(nfeErroDe([&] { nfe.Enviar(5, false, false); }), QStringLiteral("Lote em processamento"));
    // With 3 attempts configured there is the first query plus 3 more. The waits fall between
    // them, so there are 3 and not 4.
    EXPECT_EQ(pedidosA(rotas::RetAutorizacao), 4);
    EXPECT_EQ(esperas, (QList<unsigned>{1000, 1000, 1000}));
    EXPECT_EQ(nfe.WebServices().Retorno().cStat(), 105);
    EXPECT_FALSE(n->Confirmada());
    // The component must return to idle even when sending ends by raising, or it would go on
    // reporting a send in progress.
    EXPECT_EQ(nfe.Status(), TStatusRUVeNFe::stIdle);
}

// ---------------------------------------------------------------------------------------------------------
// Guards before sending

TEST_F(NFeAutorizacao, BatchesTheAuthorityWouldRefuseAreNotSent) {
    // Each case fills an empty list and names the error expected. All of them run twice, once with
    // the error raised and once with it handled.
    struct Caso {
        const char* nome;
        std::function<void()> preparar;
        QString erro;
    } casos[] = {
        {"51 NF-e",
         [&] {
             // One document above the limit of 50.
             for (int i = 0; i < 51; ++i)
                 novaNota(55, 100 + i);
         },
         QStringLiteral(
             "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51")},
        {"2 NFC-e",
         [&] {
             // This setting outlives the case, which is why the loop puts the model back to NF-e
             // before preparing each one.
             nfe.Configuracoes().Geral().SetModeloDF(TDFeModeloDF::moNFCe);
             novaNota(65, 1);
             novaNota(65, 2);
         },
         QStringLiteral(
             "ERRO: Conjunto de NFC-e transmitidas (máximo de 1 NFC-e) excedido. Quantidade atual: 2")},
        {"outro ambiente", [&] { novaNota()->NFe().Ide.tpAmb = TRUVeTipoAmbiente::taProducao; },
         QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                        "(Configuracoes.WebServices.Ambiente)")},
        {"mensagem grande",
         [&] {
             NotaFiscal* n = novaNota();
             // The limit of 500 Kbytes is 500 x 1024 = 512000 bytes. The filler alone reaches it
             // and the two tags add 11 more, giving 512011. Divided by 1024 that is still 500 in
             // whole numbers, so the message shows 500 for a text that is over the limit.
             n->SetXMLAssinado(QStringLiteral("<NFe>") + QString(512000, QLatin1Char('x')) +
                               QStringLiteral("</NFe>"));
         },
         QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: 500 Kbytes")},
    };
    for (bool tratado : {false, true}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + (tratado ? " tratado" : ""));
            notas().Clear();
            nfe.Configuracoes().Geral().SetModeloDF(TDFeModeloDF::moNFe);
            c.preparar();
            tratarErros = tratado;
            // The large message is built by hand: it goes straight to the road.
            const bool direto = QString::fromLatin1(c.nome) == QLatin1String("mensagem grande");
            // Lets both modes below run the same call, whether it takes the short way or the full
            // one.
            const auto enviar = [&] {
                return direto ? nfe.WebServices().Envia(6) : nfe.Enviar(6, false, false);
            };
            if (tratado) {
                // Emptied so that the text found afterwards belongs to this case.
                log.clear();
                EXPECT_FALSE(enviar());
                // Searched inside the log rather than compared, because a handled line starts with
                // "ERRO: " while some of the raised texts do not have that prefix.
                EXPECT_TRUE(log.join('\n').contains(c.erro));
            } else {
                EXPECT_EQ(nfeErroDe([&] { enviar(); }), c.erro);
            }
            // Requests add up over the whole test, so an empty list here proves that neither this
            // case nor an earlier one reached the server.
            EXPECT_TRUE(sefaz->requisicoes().empty());
        }
    }
}

TEST_F(NFeAutorizacao, ZippedBatchKeepsTheAccentsOfTheSignedDocument) {
    // Accent removal is switched off so that the product name below travels with its accents and
    // shows whether zipping keeps them.
    nfe.Configuracoes().Geral().RetirarAcentos = false;
    NotaFiscal* n = novaNota();
    n->NFe().Det[0]->Prod.xProd = QStringLiteral("CAMISETA DE ALGODÃO PÊSSEGO");
    // The fourth argument asks for the zipped form of the message.
    ASSERT_TRUE(nfe.Enviar(8, false, true, true));
    const auto pedidos = sefaz->requisicoes();
    // A fatal check, because the next lines read the first element.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_TRUE(pedidos[0].erro.isEmpty()) << pedidos[0].erro.toStdString();
    // The operation name is looked for in both headers joined together: SOAP 1.1 carries the
    // action in its own header, SOAP 1.2 inside the content type.
    EXPECT_NE(pedidos[0].body.find("nfeDadosMsgZip"), std::string::npos);
    EXPECT_NE((pedidos[0].soapAction + pedidos[0].contentType).find("nfeAutorizacaoLoteZIP"),
              std::string::npos);
    ASSERT_EQ(autoridade->documentosRecebidos().size(), 1);
    EXPECT_TRUE(autoridade->documentosRecebidos()[0].contains(QStringLiteral("ALGODÃO PÊSSEGO")));
    esperarProcessado(*n);
}

TEST_F(NFeAutorizacao, DigestMismatchRaisesAndKeepsTheEarlierProtocol) {
    for (bool sincrono : {true, false}) {
        SCOPED_TRACE(sincrono);
        notas().Clear();
        autoridade->setDigestErrado(true);
        // Different numbers for the two rounds, so the second is not taken for a repetition of the
        // first.
        NotaFiscal* n = novaNota(55, sincrono ? 50 : 51);
        // A mark on the protocol held before sending. If the answer were copied before its digest
        // is compared, this text, the zero status and the signed XML checked below would all have
        // changed.
        n->NFe().procNFe().xMotivo = QStringLiteral("anterior");
        notas().Assinar();
        const QString assinado = n->XMLOriginal();
        EXPECT_EQ(nfeErroDe([&] { nfe.Enviar(9, false, sincrono); }).toStdString(),
                  (QStringLiteral("DigestValue do documento ") + n->NumID() + QStringLiteral(" não confere."))
                      .toStdString());
        EXPECT_EQ(n->NFe().procNFe().xMotivo, QStringLiteral("anterior"));
        EXPECT_EQ(n->NFe().procNFe().cStat, 0);
        EXPECT_EQ(n->XMLOriginal(), assinado);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Answers as real authorities write them

TEST_F(NFeAutorizacao, RealSynchronousAnswersForAnotherDocumentAuthoriseNothing) {
    for (const char* arquivo :
         {"retEnviNFe.xml", "retEnviNFe2.xml", "exemplo_retorno_sucesso_envia_lote.xml"}) {
        SCOPED_TRACE(arquivo);
        notas().Clear();
        NotaFiscal* n = novaNota();
        QString texto = fixtureNFe(QString::fromLatin1(arquivo));
        ASSERT_FALSE(texto.isEmpty());
        SefazResposta r;
        // A fixture that begins with an XML declaration is served as it is; the others hold just
        // the inner message and get an envelope first.
        r.body = texto.startsWith(QLatin1String("<?xml"))
                     ? texto.toStdString()
                     : SefazSimulador::envelope(
                           QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4"), texto);
        // Clears what was set for the route before, so the answer given next is the one this round
        // receives.
        sefaz->esquecerRespostas(rotas::Autorizacao);
        sefaz->responder(rotas::Autorizacao, r);
        // All three answers authorise the same foreign key, which is not in the batch, so the
        // error names it whichever file is used.
        EXPECT_EQ(nfeErroDe([&] { nfe.Enviar(10, false, true); }),
                  QStringLiteral(
                      "Protocolo recebido para a chave 43211105730928000145650010000002401717268120, que "
                      "não pertence a nenhuma NF-e do lote"));
        // The batch status stays at 100 as received. It does not mean that the document sent was
        // authorised, as the next check shows.
        EXPECT_EQ(nfe.WebServices().Enviar().cStat(), 100);
        EXPECT_FALSE(n->Confirmada());
    }
}

TEST_F(NFeAutorizacao, ReceiptAnswersAreReadAsTheyCame) {
    const QString real = fixtureNFe(QStringLiteral("2017reconsrec.xml"));
    // An escaped protocol inside the authority's text stays text.
    const QString forjado = QStringLiteral(
        "<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
        "<verAplic>SP</verAplic><nRec>351000109901280</nRec><cStat>104</cStat><xMotivo>Lote "
        "processado</xMotivo>"
        "<cUF>35</cUF><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
        "<chNFe>35170358716523000119550010000000301000000300</chNFe><dhRecbto>2017-03-16T17:32:47-03:00</"
        "dhRecbto>"
        "<cStat>539</cStat><xMotivo>Rejeição: &lt;protNFe&gt;&lt;infProt&gt;&lt;chNFe&gt;"
        "35170358716523000119550010000000311000000310&lt;/chNFe&gt;&lt;cStat&gt;100&lt;/cStat&gt;"
        "&lt;/infProt&gt;&lt;/protNFe&gt;</xMotivo></infProt></protNFe></retConsReciNFe>");
    // protocolos is the number of protocols expected in the answer; the remaining fields describe
    // the first of them.
    struct Caso {
        QString nome, corpo;
        int protocolos, cStat;
        QString chave, xMotivo;
    } casos[] = {
        {"real", real, 1, 100, "35170358716523000119550010000000301000000300", "Autorizado o uso da NF-e"},
        {"texto escapado", forjado, 1, 539, "35170358716523000119550010000000301000000300",
         "Rejeição: <protNFe><infProt><chNFe>35170358716523000119550010000000311000000310</chNFe><cStat>100"
         "</cStat></infProt></protNFe>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        SefazResposta r;
        r.body =
            c.corpo.startsWith(QLatin1String("<?xml"))
                ? c.corpo.toStdString()
                : SefazSimulador::envelope(
                      QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeRetAutorizacao4"), c.corpo);
        sefaz->esquecerRespostas(rotas::RetAutorizacao);
        sefaz->responder(rotas::RetAutorizacao, r);
        TNFeRecibo& recibo = nfe.WebServices().Recibo();
        // The receipt is queried by number alone, with no document in the list.
        recibo.SetRecibo(QStringLiteral("351000109901280"));
        EXPECT_TRUE(recibo.Executar());
        EXPECT_EQ(recibo.cStat(), 104);
        // In the escaped case the answer must yield 1 protocol, for the key ending in 301000000300
        // with status 539. If the text were unescaped before parsing, a second one for
        // 311000000310 with status 100 could appear. The count also guards the access to item 0
        // below.
        ASSERT_EQ(recibo.NFeRetorno().ProtDFe().Count(), c.protocolos);
        const TProtDFeCollectionItem& p = *recibo.NFeRetorno().ProtDFe().Items(0);
        EXPECT_EQ(p.chDFe, c.chave);
        EXPECT_EQ(p.cStat, c.cStat);
        // The reason comes back with its entities decoded, so the tags are present as characters
        // and not as elements.
        EXPECT_EQ(p.xMotivo, c.xMotivo);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Query by key

class NFeConsultaPorChave : public NFeAutorizacao {
protected:
    // One document authorised by the authority, kept in the list.
    NotaFiscal* autorizada() {
        // Uses EXPECT because ASSERT cannot be used in a function that returns a value: when
        // sending fails the test is marked as failed but still gets the document.
        NotaFiscal* n = novaNota(55, 60);
        EXPECT_TRUE(nfe.Enviar(11, false, true));
        return n;
    }
};

TEST_F(NFeConsultaPorChave, AuthorisedAndCancelledDocuments) {
    NotaFiscal* n = autorizada();
    const QString autorizacao = n->NFe().procNFe().nProt;
    TNFeConsulta& consulta = nfe.WebServices().Consulta();

    // Without a key, the documents in the list are queried.
    EXPECT_TRUE(nfe.Consultar());
    EXPECT_EQ(consulta.cStat(), 100);
    EXPECT_EQ(consulta.Protocolo(), autorizacao);
    // With no events in the answer there is no combined text, and accordingly no -NFeDFe.xml file
    // next to the document.
    EXPECT_EQ(consulta.RetNFeDFe(), QString());
    esperarProcessado(*n);
    EXPECT_FALSE(
        QFile::exists(QFileInfo(n->CalcularNomeArquivoCompleto()).path() + "/" + n->NumID() + "-NFeDFe.xml"));

    // With false the cancellation is reported through status 101; the events test passes true and
    // gets status 135 with an event.
    autoridade->cancelar(n->NumID(), false);
    // The order matters. The false round expects the document to still hold its authorisation
    // protocol, while the true round replaces it with the one of the cancellation. In both, the
    // document counts as cancelled.
    for (bool atualizar : {false, true}) {
        SCOPED_TRACE(atualizar);
        nfe.Configuracoes().Geral().AtualizarXMLCancelado = atualizar;
        EXPECT_TRUE(nfe.Consultar());
        EXPECT_EQ(consulta.cStat(), 101);
        EXPECT_EQ(consulta.retCancNFe().cStat, 101);
        EXPECT_NE(consulta.Protocolo(), autorizacao);
        EXPECT_EQ(n->cStat(), 101);
        EXPECT_TRUE(n->Cancelada());
        EXPECT_EQ(n->NFe().procNFe().nProt, atualizar ? consulta.Protocolo() : autorizacao);
    }
}

TEST_F(NFeConsultaPorChave, CancellationEventsAreSavedOneFileEachAndWithTheDocument) {
    NotaFiscal* n = autorizada();
    autoridade->cancelar(n->NumID(), true);
    nfe.Configuracoes().Arquivos().SalvarEvento = true;
    TNFeConsulta& consulta = nfe.WebServices().Consulta();
    // The key is set on the service itself. Calling Consultar with a key would empty the list, and
    // the document is needed there for the combined file.
    consulta.SetNFeChave(n->NumID());
    consulta.ExtrairEventos = true;
    ASSERT_TRUE(consulta.Executar()) << consulta.Msg.toStdString();
    EXPECT_EQ(consulta.cStat(), 135);
    ASSERT_EQ(consulta.procEventoNFe().Count(), 1);
    const QString evento = autoridade->eventos(n->NumID()).value(0);
    // Starting at retEvento skips the protocol quoted inside the event request, which for a
    // cancellation is the one of the authorisation. The number wanted is the one given to the
    // event.
    const QString protocoloEvento =
        QRegularExpression(QStringLiteral("<retEvento.*<nProt>([0-9]+)</nProt>")).match(evento).captured(1);
    EXPECT_EQ(consulta.Protocolo(), protocoloEvento);

    const QStringList eventos = arquivosSob(pasta.filePath(QStringLiteral("eventos")));
    ASSERT_EQ(eventos.size(), 1) << arquivosSob(pasta.path()).join(' ').toStdString();
    // The name is the event type 110111, the key and the two-digit sequence 01, so several events
    // of one document do not overwrite each other.
    EXPECT_TRUE(
        eventos[0].endsWith(QStringLiteral("110111") + n->NumID() + QStringLiteral("01-procEventoNFe.xml")));
    const QString salvo = textoDoArquivo(pasta.filePath(QStringLiteral("eventos/")) + eventos[0]);
    EXPECT_TRUE(salvo.contains(
        QStringLiteral("<procEventoNFe versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">")));

    // The combined file goes in the folder of the document itself, not in the one for events.
    const QString combinado =
        QFileInfo(n->CalcularNomeArquivoCompleto()).path() + "/" + n->NumID() + "-NFeDFe.xml";
    EXPECT_EQ(textoDoArquivo(combinado), consulta.RetNFeDFe());
    EXPECT_TRUE(consulta.RetNFeDFe().contains(QStringLiteral("<NFeDFe><procNFe versao=\"4.00\"><NFe")));
    EXPECT_TRUE(consulta.RetNFeDFe().contains(QStringLiteral("<procEventoNFe")));
}

TEST_F(NFeConsultaPorChave, AnswersWrittenByHandKeepTheirTextAndNamesStayInTheFolder) {
    NotaFiscal* n = autorizada();
    const QString chave = n->NumID();
    const QString protocolo = n->NFe().procNFe().nProt;
    const QString wsdl = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeConsultaProtocolo4");
    const QString raiz =
        QStringLiteral("<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                       "<tpAmb>2</tpAmb><verAplic>SP</verAplic>");

    // Single quotes in the protocol: written with double quotes, the apostrophe of the text kept.
    SefazResposta r;
    // The answer carries the real key, protocol and digest of the document, so it is accepted as
    // its own and just the way it is written differs.
    r.body = SefazSimulador::envelope(
        wsdl, raiz +
                  "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo><cUF>35</cUF>"
                  "<dhRecbto>2024-05-10T14:31:00-03:00</dhRecbto><chNFe>" +
                  chave + "</chNFe><protNFe versao='4.00'><infProt Id='ID" + protocolo +
                  "'><tpAmb>2</tpAmb>"
                  "<verAplic>SP</verAplic><chNFe>" +
                  chave +
                  "</chNFe><dhRecbto>2024-05-10T14:31:00-03:00</dhRecbto>"
                  "<nProt>" +
                  protocolo + "</nProt><digVal>" + n->NFe().signature().DigestValue +
                  "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e d'Oeste</xMotivo></infProt>"
                  "</protNFe></retConsSitNFe>");
    sefaz->responder(rotas::Consulta, r);
    ASSERT_TRUE(nfe.Consultar());
    EXPECT_TRUE(
        n->XMLOriginal().contains(QStringLiteral("versao=\"4.00\"><infProt Id=\"ID") + protocolo + "\">"))
        << n->XMLOriginal().right(600).toStdString();
    // An equals sign followed by an apostrophe would be an attribute left in single quotes. The
    // apostrophe in d'Oeste has a letter before it and is not caught.
    EXPECT_FALSE(n->XMLOriginal().contains(QStringLiteral("='")));
    EXPECT_TRUE(n->XMLOriginal().contains(QStringLiteral("Autorizado o uso da NF-e d'Oeste")));
    // The rewritten document must still pass the schema, keep a valid signature and match its
    // file.
    esperarProcessado(*n);

    // An event Id that is no key, with an empty list: the file gets the time stamp, inside the folder.
    const QString hostil =
        raiz +
        "<cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo>"
        "<cUF>35</cUF><dhRecbto>2024-05-10T14:31:00-03:00</dhRecbto><chNFe>" +
        chave +
        "</chNFe><procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento "
        "Id=\"ID/../../../../tmp/fora\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>" +
        QString::fromLatin1(kCNPJDoCertificado) + "</CNPJ><chNFe>" + chave +
        "</chNFe><dhEvento>2024-05-11T10:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
        "<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
        "<descEvento>Cancelamento</descEvento></detEvento></infEvento></evento>"
        "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
        "<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado</xMotivo><chNFe>" +
        chave +
        "</chNFe><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
        "<dhRegEvento>2024-05-11T10:00:05-03:00</dhRegEvento><nProt>135240000000001</nProt>"
        "</infEvento></retEvento></procEventoNFe></retConsSitNFe>";
    // The event Id contains slashes and "..", so if it were joined to the events folder the path
    // would climb out of it. The rest of the event is well formed.
    r.body = SefazSimulador::envelope(wsdl, hostil);
    sefaz->esquecerRespostas(rotas::Consulta);
    sefaz->responder(rotas::Consulta, r);
    nfe.Configuracoes().Arquivos().SalvarEvento = true;
    // A given key empties the list, and the second argument asks for the events of the answer.
    ASSERT_TRUE(nfe.Consultar(chave, true));
    EXPECT_EQ(notas().Count(), 0);
    const QStringList eventos = arquivosSob(pasta.filePath(QStringLiteral("eventos")));
    ASSERT_EQ(eventos.size(), 1);
    // Fourteen digits alone before the suffix: nothing of the Id may remain in the name.
    // Subfolders are allowed, as the path is relative to the events folder.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("(^|/)[0-9]{14}-procEventoNFe\\.xml$"))
                    .match(eventos[0])
                    .hasMatch())
        << eventos[0].toStdString();
    EXPECT_FALSE(eventos[0].contains(QStringLiteral("..")));
}

TEST_F(NFeConsultaPorChave, UnknownKeysAreReportedAndInvalidOnesRefused) {
    novaNota();
    TNFeConsulta& consulta = nfe.WebServices().Consulta();
    // A well-formed key the authority does not know: only reported; the list is emptied by a given key.
    const QString desconhecida = QStringLiteral("35240506929383000163550010000000991000000990");
    // The last digit is dropped and calculated again, so the key is valid by construction and the
    // query really reaches the authority.
    QString chave = desconhecida.left(43);
    int digito = 0;
    ASSERT_TRUE(RUVeDFeUtil::CalcularDigitoChave(digito, chave));
    chave += QString::number(digito);
    // An unknown key is an answer and not an error: the call returns false without raising, and
    // status and message tell why.
    EXPECT_FALSE(nfe.Consultar(chave));
    EXPECT_EQ(notas().Count(), 0);
    EXPECT_EQ(consulta.cStat(), 217);
    EXPECT_EQ(consulta.Msg, QStringLiteral("Rejeição: NF-e não consta na base de dados da SEFAZ"));

    // Taken after the valid query, so the comparison at the end shows that the refused keys caused
    // no request.
    const auto antes = sefaz->requisicoes().size();
    EXPECT_EQ(nfeErroDe([&] { nfe.Consultar(QStringLiteral("3524-0506")); }),
              QStringLiteral("Chave \"3524-0506\" inválida."));
    EXPECT_EQ(nfeErroDe([&] {
                  // Changes the check digit alone: a final 0 becomes 1 and anything else becomes
                  // 0, so the result always differs from the right digit.
                  consulta.SetNFeChave(chave.left(43) + QLatin1Char(chave.endsWith('0') ? '1' : '0'));
              }),
              QStringLiteral("Chave \"") + chave.left(43) + QLatin1Char(chave.endsWith('0') ? '1' : '0') +
                  QStringLiteral("\" inválida."));
    EXPECT_EQ(sefaz->requisicoes().size(), antes);
}

TEST_F(NFeConsultaPorChave, QueryingTheListIsTrueOnlyWhenEveryQuerySucceeds) {
    NotaFiscal* a = autorizada();
    // Signed but never sent, so it has a valid key that the authority does not know.
    NotaFiscal* b = novaNota(55, 61);
    b->Assinar();
    // The first query succeeds and the second gets 217, so the whole is false. The success of a is
    // kept, and the service shows the status of the last document queried.
    EXPECT_FALSE(nfe.Consultar());
    EXPECT_TRUE(a->Confirmada());
    EXPECT_EQ(nfe.WebServices().Consulta().cStat(), 217);
    // With neither a document nor a key there is nothing to query, and the call raises instead of
    // returning false.
    notas().Clear();
    EXPECT_EQ(nfeErroDe([&] { nfe.Consultar(); }),
              QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!"));
}

} // namespace

// Event submission against the loopback authority: the authority of each type, the schemas before sending,
// the answers written back with one processed event per registered event, and the component's event roads
// (any batch, cancellation, correction letters, the XML written out and mailed).

#include "components/ruve_mail.h"
#include "fiscal/dfe/print_base.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_proc.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/nfe/nfe_ws_autorizacao.h"
#include "fiscal/nfe/nfe_ws_consulta.h"
#include "fiscal/nfe/nfe_ws_evento.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscal/nfe/ret_evento_nfe.h"
#include "platform/net/ssl.h"

#include "evento_nfe_fixture.h"
#include "loopback_smtp.h"
#include "mime_reader.h"
#include "nfe_component_fixture.h"
#include "nfe_model_fixture.h"
#include "sefaz_nfe.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace envio_evento {

using namespace evento_teste;
using namespace RUVeNFeConversao;
using talvex::test::SefazNFe;
using talvex::test::SefazSimulador;
namespace rotas = talvex::test::sefaz_nfe;

// Used as issuer of the test documents and as author of the events on them, so both agree with
// each other.
const char* const kCNPJDoCertificado = "06929383000163";

// Writes the event printout as a small PDF, as the event report does.
class DANFEEventos : public TRUVeDFeDANFeReport {
public:
    explicit DANFEEventos(const QString& pasta) : FPasta(pasta) {}
    QString ClassName() const override { return QStringLiteral("TRUVeNFeDANFEFPDF"); }
    // Ignores the document it is given and writes a fixed minimal PDF. The file object closes when
    // it goes out of scope, so the bytes are on disk once the method returns.
    void ImprimirEVENTOPDF(TNFe*) override {
        const QString arquivo = FPasta + QStringLiteral("/evento.pdf");
        QFile f(arquivo);
        if (f.open(QIODevice::WriteOnly))
            f.write("%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n");
        // Hands the path back through the base class, which is how the mail test gets evento.pdf
        // as an attachment.
        SetArquivoPDF(arquivo);
    }

private:
    QString FPasta;
};

// Gives each test its own component, simulated authority and temporary folder. Tests add events to
// the component's batch, send it, then look both at what the authority received and at what was
// written back into the events.
class EnvioEvento : public ::testing::Test {
protected:
    void SetUp() override {
        nfe_teste::fusoPCN();
        // The simulator has to exist first, since the authority is built on a reference to it.
        sefaz = std::make_unique<SefazSimulador>(nfePkiDeTeste());
        autoridade = std::make_unique<SefazNFe>(*sefaz, pastaSchemas());
        QFile embutida(QStringLiteral(":/servicos/RUVeNFeServicos.ini"));
        ASSERT_TRUE(embutida.open(QIODevice::ReadOnly));
        QFile f(pasta.filePath(QStringLiteral("servicos.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The embedded service list is rewritten by the simulated authority and saved in the
        // temporary folder; the component is then pointed at that copy, so its requests go to the
        // loopback server.
        f.write(autoridade->iniServicos(QString::fromUtf8(embutida.readAll())).toUtf8());
        // Closing flushes the file before the component reads it.
        f.close();

        TConfiguracoesNFe& c = nfe.Configuracoes();
        c.Arquivos().SetIniServicos(f.fileName());
        c.Arquivos().SetPathSchemas(pastaSchemas());
        c.Arquivos().SetPathSalvar(pasta.filePath(QStringLiteral("salvar")));
        c.Arquivos().PathNFe = pasta.filePath(QStringLiteral("nfe"));
        c.Arquivos().PathEvento = pasta.filePath(QStringLiteral("eventos"));
        c.Arquivos().Salvar = true;
        // Processed events are saved under PathEvento; esperarProcessado reads the files back from
        // there.
        c.Arquivos().SalvarEvento = true;
        c.Geral().Salvar = false;
        c.Certificados().SetDadosPFX(nfePkiDeTeste().clientPkcs12);
        c.Certificados().SetSenha(nfePkiDeTeste().clientPkcs12Password.toUtf8());
        c.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        c.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        c.Geral().SetIdCSC(QStringLiteral("1"));
        c.Geral().SetCSC(QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123"));
        c.WebServices().SetUF(QStringLiteral("SP"));
        c.WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
        c.WebServices().TimeZoneConf = {TTimeZoneModoDeteccao::tzPCN, QString()};
        c.WebServices().SetTimeOut(5000);
        c.WebServices().SetTentativas(1);
        c.WebServices().AguardarConsultaRet = 0;
        // The server certificate comes from the test PKI, so its CA has to be the one the client
        // checks against.
        nfe.SSL().ArquivoCA = nfePkiDeTeste().caFile;
        // Comes after the settings above, as the service list it loads is the file set there.
        nfe.CarregarIniParams(false);
        nfe.OnGerarLog = [this](const QString& linha, bool& tratado) {
            log << linha;
            // Marks a line as handled only when the test has set tratarErros and the line starts
            // with "ERRO: ". Otherwise the guard's error is raised as an exception, which
            // nfeErroDe catches as text.
            tratado = tratarErros && linha.startsWith(QLatin1String("ERRO: "));
        };
    }

    TNotasFiscais& notas() { return nfe.NotasFiscais(); }
    TEventoNFe& lote() { return nfe.EventoNFe(); }
    TNFeEnvEvento& envio() { return nfe.WebServices().EnvEvento(); }

    // A document authorised by the authority, left in the list.
    NotaFiscal* autorizada(int numero) {
        // Only builds the document and puts it in the list. It has no protocol until
        // autorizarTodas has sent the list.
        NotaFiscal* n = notas().Add();
        TNFe& d = n->NFe();
        nfe_teste::preencher(d, 4.00, 55);
        nfe_teste::itemTotaisEPagamento(d);
        // Replaces the issuer that preencher filled in, so that the document and the events on it
        // share one CNPJ.
        d.Emit.CNPJCPF = QString::fromLatin1(kCNPJDoCertificado);
        d.Ide.nNF = numero;
        // Keeps the code at eight digits and different for each number: 41 gives 10000041.
        d.Ide.cNF = 10000000 + numero;
        d.Ide.tpAmb = TRUVeTipoAmbiente::taHomologacao;
        return n;
    }
    void autorizarTodas() {
        // Replaces the wait before asking for the batch result with nothing, so the tests do not
        // sleep.
        nfe.WebServices().Retorno().Aguardar = [](unsigned) {};
        // A failed ASSERT in a helper leaves the helper only; the calling test goes on from the
        // next statement.
        ASSERT_TRUE(nfe.Enviar(1, false, false)) << log.join('\n').toStdString();
        for (int i = 0; i < notas().Count(); ++i)
            ASSERT_FALSE(notas()[i]->NFe().procNFe().nProt.isEmpty());
    }

    // Adds an event to the batch and returns a reference into it, so a test can change fields
    // before sending and read what the component filled in afterwards. The reference is good only
    // until the batch is cleared. Without a key it uses kChave55, which no document here is
    // authorised under.
    TInfEvento& evento(E tipo, const QString& chave = kChave55) {
        TInfEvento& ev = lote().Evento.New()->InfEvento;
        preencher(ev, tipo, chave);
        return ev;
    }

    std::vector<SefazNFe::EventoRecebido> recebidos() const { return autoridade->eventosRecebidos(); }
    // Counts the requests whose body contains the text, each at most once however often it occurs.
    // Callers pass an opening tag without its closing bracket, so attributes after the name do not
    // matter.
    int pedidos(const char* raiz) const {
        int n = 0;
        for (const auto& p : sefaz->requisicoes())
            n += QString::fromStdString(p.body).contains(QLatin1String(raiz));
        return n;
    }

    // Checks one registered event from all sides: the XML in memory against the schema, its
    // signature, the id and protocol it carries, and the file saved from it.
    void esperarProcessado(const TInfEventoCollectionItem& item) {
        const TRetInfEvento& r = item.RetInfEvento;
        SCOPED_TRACE(item.InfEvento.id.toStdString());
        EXPECT_TRUE(r.XML.startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
        // An empty string from validar means that the schema accepted the document.
        EXPECT_EQ(SefazSimulador::validar(pastaSchemas() + QStringLiteral("/procEventoNFe_v1.00.xsd"), r.XML),
                  QString());
        EXPECT_EQ(xmlsecVerifica(r.XML, nfePkiDeTeste().caFile), QString());
        EXPECT_TRUE(r.XML.contains(QStringLiteral("Id=\"") + item.InfEvento.id + QLatin1Char('"')));
        EXPECT_TRUE(r.XML.contains(QStringLiteral("<nProt>") + r.nProt + QStringLiteral("</nProt>")));
        // The file name is the event id without its first two characters, followed by the suffix.
        const QString nome = item.InfEvento.id.mid(2) + QStringLiteral("-procEventoNFe.xml");
        EXPECT_TRUE(r.NomeArquivo.endsWith(QLatin1Char('/') + nome)) << r.NomeArquivo.toStdString();
        EXPECT_TRUE(QFileInfo(r.NomeArquivo)
                        .absoluteFilePath()
                        .startsWith(QDir(pasta.filePath("eventos")).absolutePath()));
        // The saved file and the XML in memory must be the same text, declaration included.
        EXPECT_EQ(lerTexto(r.NomeArquivo), r.XML);
    }
    static QString semDeclaracao(QString xml) {
        return xml.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>")));
    }

    // Members are destroyed in reverse order: the component goes before the authority, the
    // authority before the simulator it refers to, and the folder last.
    QTemporaryDir pasta;
    std::unique_ptr<SefazSimulador> sefaz;
    std::unique_ptr<SefazNFe> autoridade;
    TRUVeNFe nfe;
    QStringList log;
    bool tratarErros = false;
};

// Sends one event per row through the same component and checks which authority and route received
// it. The emission form, the document model and the event type each change the destination: the
// same key goes to NFe_SP_H for a correction letter but to NFe_AN_H for a recipient's
// manifestation.
TEST_F(EnvioEvento, EachTypeGoesToItsAuthority) {
    struct Caso {
        const char* nome;
        E tipo;
        TRUVeTipoEmissao emissao;
        TDFeModeloDF modelo;
        QString chave;
        const char* autorizador;
        const QString& rota;
        TLayOut layout;
    };
    const Caso casos[] = {
        {"correção na SEFAZ do estado", E::teCCe, TRUVeTipoEmissao::teNormal, TDFeModeloDF::moNFe, kChave55,
         "NFe_SP_H", rotas::Evento, TLayOut::LayNFeEvento},
        {"cancelamento em SVC-AN", E::teCancelamento, TRUVeTipoEmissao::teSVCAN, TDFeModeloDF::moNFe,
         kChave55, "NFe_SVC-AN_H", rotas::Evento, TLayOut::LayNFeEvento},
        {"manifestação no ambiente nacional", E::teManifDestCiencia, TRUVeTipoEmissao::teNormal,
         TDFeModeloDF::moNFe, kChave55, "NFe_AN_H", rotas::Evento, TLayOut::LayNFeEventoAN},
        {"insucesso na SVRS", E::teInsucessoEntregaNFe, TRUVeTipoEmissao::teNormal, TDFeModeloDF::moNFe,
         kChave55, "NFe_SVRS_H", rotas::Evento, TLayOut::LayNFeEvento},
        {"evento da reforma na SVRS", E::teDestItemConsPessoal, TRUVeTipoEmissao::teNormal,
         TDFeModeloDF::moNFe, kChave55, "NFe_SVRS_H", rotas::Evento, TLayOut::LayNFeEvento},
        {"EPEC de NFC-e em SP", E::teEPECNFe, TRUVeTipoEmissao::teNormal, TDFeModeloDF::moNFCe, kChave65,
         "NFCe_SP_H", rotas::EventoEPEC, TLayOut::LayNFCeEPEC},
    };
    // Serves as batch number and as the count of events received so far. The authority keeps its
    // record between rows, so after the third row three events are expected and the newest is the
    // last.
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        nfe.Configuracoes().Geral().FormaEmissao = c.emissao;
        nfe.Configuracoes().Geral().SetModeloDF(c.modelo);
        // Without this the previous row's event would be sent again in the next batch.
        lote().Evento.Clear();
        TInfEvento& ev = evento(c.tipo, c.chave);
        if (c.tipo == E::teEPECNFe)
            ev.detEvento.dest.CNPJCPF = QStringLiteral("12345678909");
        ASSERT_TRUE(nfe.EnviarEvento(++n)) << log.join('\n').toStdString();
        EXPECT_EQ(envio().Layout(), c.layout);
        const auto r = recebidos();
        ASSERT_EQ(r.size(), size_t(n));
        EXPECT_EQ(r.back().autorizador, QString::fromLatin1(c.autorizador));
        EXPECT_EQ(r.back().rota, c.rota);
        // The id is read from the event after sending and must match what travelled in the XML.
        EXPECT_EQ(r.back().Id, ev.id);
        // 136 is registered but not linked to a document: none of these keys was authorised in
        // this test.
        EXPECT_EQ(lote().Evento[0]->RetInfEvento.cStat, 136);
    }
}

// Goes through the checks made before sending: a type with no detail schema, then the batch
// schema, then the detail schema of each event. The two message prefixes, "da Mensagem" and "dos
// dados", tell which stage refused.
TEST_F(EnvioEvento, NothingIsSentWithoutTheSchemasPassing) {
    // A type without a detail schema.
    evento(E::teEPEC);
    EXPECT_EQ(nfeErroDe([&] { nfe.EnviarEvento(1); }),
              "Falha na validação da Mensagem do Evento: Schema do Evento não foi definido");
    // An author the batch schema refuses.
    lote().Evento.Clear();
    // Thirteen digits, one short of a CNPJ.
    evento(E::teCancelamento).CNPJ = QStringLiteral("1234567890123");
    EXPECT_TRUE(
        nfeErroDe([&] { nfe.EnviarEvento(1); }).startsWith("Falha na validação da Mensagem do Evento: "));
    // Details their own schemas refuse: a justification too short, conditions of use the layout does not
    // know.
    lote().Evento.Clear();
    evento(E::teCancelamento).detEvento.xJust = QStringLiteral("curta");
    EXPECT_TRUE(
        nfeErroDe([&] { nfe.EnviarEvento(1); }).startsWith("Falha na validação dos dados do Evento: "));
    lote().Evento.Clear();
    evento(E::teCCe);
    // The first letter is valid and the second is not, so the details of later events must be
    // checked as well, not only the first.
    TInfEvento& segunda = evento(E::teCCe);
    segunda.nSeqEvento = 2;
    segunda.detEvento.SetxCondUso(QStringLiteral("Condições que o leiaute não conhece"));
    EXPECT_TRUE(
        nfeErroDe([&] { nfe.EnviarEvento(1); }).startsWith("Falha na validação dos dados do Evento: "));
    // Holds for all the attempts above: none of them reached the server.
    EXPECT_TRUE(sefaz->requisicoes().empty());
}

TEST_F(EnvioEvento, AnswersOfABatchAndOneProcessedEventEach) {
    NotaFiscal* n = autorizada(41);
    autorizarTodas();
    // Copied now, because the document list is cleared before the batch is sent.
    const QString chave = n->NumID();
    // Two letters on the authorised key and one on a key the authority does not know.
    evento(E::teCCe, chave).CNPJ = QString::fromLatin1(kCNPJDoCertificado);
    TInfEvento& segunda = evento(E::teCCe, chave);
    // The sequence number separates two letters on one key; a repeated one is answered as a
    // duplicate, as shown at the end of this test.
    segunda.nSeqEvento = 2;
    segunda.detEvento.xCorrecao = QStringLiteral("Segunda correcao do pedido de compra");
    evento(E::teCCe);
    // With documents loaded, an event on a key outside the list is refused before sending.
    // Emptying the list lets the letter on kChave55 reach the authority.
    notas().Clear();
    ASSERT_TRUE(nfe.EnviarEvento(77)) << log.join('\n').toStdString();
    // 128 says that the batch was processed; the outcome of each event is in its own answer.
    EXPECT_EQ(envio().cStat(), 128);
    EXPECT_EQ(lote().idLote, 77);
    // In batch order: both letters on the authorised key are linked to it (135), the one on the
    // unknown key is registered without a link (136).
    const int esperado[] = {135, 135, 136};
    for (int i = 0; i < 3; ++i) {
        const TInfEventoCollectionItem& item = *lote().Evento[i];
        EXPECT_EQ(item.RetInfEvento.cStat, esperado[i]);
        EXPECT_FALSE(item.RetInfEvento.nProt.isEmpty());
        esperarProcessado(item);
    }
    // Each processed event is its own: its request and its answer.
    const QString a = lote().Evento[0]->RetInfEvento.XML, b = lote().Evento[1]->RetInfEvento.XML;
    EXPECT_NE(a, b);
    EXPECT_TRUE(b.contains(QLatin1String("Segunda correcao")));
    EXPECT_FALSE(a.contains(QLatin1String("Segunda correcao")));
    // The number occurs twice, once in the request and once in the answer, which shows that both
    // halves belong to the second event.
    EXPECT_EQ(b.count(QLatin1String("<nSeqEvento>2</nSeqEvento>")), 2);

    // The same letter again: a duplicate, answered without a processed event.
    lote().Evento.Clear();
    evento(E::teCCe, chave);
    // Sending still succeeds, since the batch itself was processed; only the event carries the
    // rejection, 573.
    ASSERT_TRUE(nfe.EnviarEvento(78));
    const TRetInfEvento& dup = lote().Evento[0]->RetInfEvento;
    EXPECT_EQ(dup.cStat, 573);
    EXPECT_TRUE(dup.XML.isEmpty());
    EXPECT_TRUE(dup.NomeArquivo.isEmpty());
    // The duplicate's answer is still kept in the response, though nothing was saved from it.
    EXPECT_EQ(envio().EventoRetorno().retEvento.Count(), 1);
}

TEST_F(EnvioEvento, ARefusedBatchLeavesTheEventsAsTheyWere) {
    autoridade->recusarLoteEventos(491, QStringLiteral("Rejeição: O tpEvento informado inválido"));
    evento(E::teCCe);
    // A batch refused as a whole ends in an exception with the authority's own reason as its text.
    EXPECT_EQ(nfeErroDe([&] { nfe.EnviarEvento(5); }), "Rejeição: O tpEvento informado inválido");
    EXPECT_EQ(envio().cStat(), 491);
    const TRetInfEvento& r = lote().Evento[0]->RetInfEvento;
    // There were no answers per event to copy, so the status keeps its initial zero and no file is
    // written.
    EXPECT_EQ(r.cStat, 0);
    EXPECT_TRUE(r.XML.isEmpty() && r.nProt.isEmpty());
    EXPECT_TRUE(QDir(pasta.filePath("eventos")).entryList(QDir::Files).isEmpty());
}

TEST_F(EnvioEvento, GuardsBeforeSending) {
    // An empty batch is refused before the limit on its size matters.
    EXPECT_EQ(nfeErroDe([&] { nfe.EnviarEvento(1); }), "ERRO: Nenhum Evento adicionado ao Lote");
    // Numbers the letters 1 to 21 on one key, one event over the limit of 20.
    for (int i = 0; i < 21; ++i)
        evento(E::teCCe).nSeqEvento = i + 1;
    EXPECT_EQ(nfeErroDe([&] { nfe.EnviarEvento(1); }),
              "ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: 21");
    // Handled by the log, the guard still ends the road.
    tratarErros = true;
    // A handled error raises no exception, but the send returns false and still makes no request.
    EXPECT_FALSE(nfe.EnviarEvento(1));
    EXPECT_TRUE(sefaz->requisicoes().empty());
    tratarErros = false;
    // Indexes start at zero, so this removes the twenty-first event and leaves exactly the allowed
    // 20.
    lote().Evento.Delete(20);
    EXPECT_TRUE(nfe.EnviarEvento(1)) << log.join('\n').toStdString();
    EXPECT_EQ(recebidos().size(), 20u);
}

// Shows how gaps in an event are filled from the loaded documents. An event without a key takes
// the document at its own position in the list; one with a key is matched by that key.
TEST_F(EnvioEvento, KeyAuthorAndProtocolComeFromTheLoadedDocuments) {
    autorizada(51);
    autorizada(52);
    autorizada(53);
    autorizarTodas();
    const NotaFiscal& primeira = *notas()[0];
    TInfEvento& ev = evento(E::teCancelamento);
    ev.chNFe.clear();
    // A CNPJ of blanks counts as missing and is replaced by the issuer's.
    ev.CNPJ = QStringLiteral("  ");
    ev.detEvento.nProt.clear();
    ev.nSeqEvento = 0;
    ASSERT_TRUE(nfe.EnviarEvento(9)) << log.join('\n').toStdString();
    EXPECT_EQ(ev.chNFe, primeira.NumID());
    EXPECT_EQ(ev.CNPJ, QString::fromLatin1(kCNPJDoCertificado));
    EXPECT_EQ(ev.detEvento.nProt, primeira.NFe().procNFe().nProt);
    // A sequence number of zero becomes 1.
    EXPECT_EQ(ev.nSeqEvento, 1);
    EXPECT_EQ(lote().Evento[0]->RetInfEvento.cStat, 135);

    // No protocol in the list: the authority is asked for it.
    lote().Evento.Clear();
    notas()[1]->NFe().procNFe().nProt.clear();
    TInfEvento& outra = evento(E::teCancSubst);
    // This event is first in the batch but names the second document, so position alone would pick
    // the wrong one.
    outra.chNFe = notas()[1]->NumID();
    outra.detEvento.nProt.clear();
    outra.detEvento.chNFeRef = notas()[2]->NumID();
    // Taken as a baseline so that only the queries made by the next send are counted.
    const int consultas = pedidos("<consSitNFe");
    ASSERT_TRUE(nfe.EnviarEvento(10)) << log.join('\n').toStdString();
    EXPECT_EQ(pedidos("<consSitNFe"), consultas + 1);
    // The protocol obtained by the query is written back into the event.
    EXPECT_FALSE(outra.detEvento.nProt.isEmpty());

    // A key of no loaded document.
    lote().Evento.Clear();
    evento(E::teCCe);
    // The key is not among the three loaded documents, which is an error as soon as the list is
    // not empty.
    EXPECT_EQ(nfeErroDe([&] { nfe.EnviarEvento(11); }),
              "Não existe NFe com a chave [" + kChave55 + "] carregada");
}

// Follows a whole cancellation: with no document loaded it is refused; otherwise one status query
// goes out, then a single event built from the document's key, issuer and protocol.
TEST_F(EnvioEvento, CancellationQueriesThenCancels) {
    EXPECT_EQ(nfeErroDe([&] { nfe.Cancelamento(QStringLiteral("Pedido cancelado pelo cliente")); }),
              "ERRO: Nenhuma Nota Fiscal Eletrônica Informada!");
    NotaFiscal* n = autorizada(61);
    autorizarTodas();
    const int consultas = pedidos("<consSitNFe");
    ASSERT_TRUE(nfe.Cancelamento(QStringLiteral("Pedido cancelado pelo cliente"), 33))
        << log.join('\n').toStdString();
    EXPECT_EQ(pedidos("<consSitNFe"), consultas + 1);
    ASSERT_EQ(lote().Evento.Count(), 1);
    const TInfEventoCollectionItem& item = *lote().Evento[0];
    EXPECT_EQ(item.InfEvento.detEvento.nProt, n->NFe().procNFe().nProt);
    EXPECT_EQ(item.InfEvento.CNPJ, QString::fromLatin1(kCNPJDoCertificado));
    EXPECT_EQ(item.RetInfEvento.cStat, 135);
    // Dated now by the clock of the state whose offset it carries, whatever the machine's zone.
    const QString dh = QRegularExpression(QStringLiteral("<dhEvento>([^<]*)</dhEvento>"))
                           .match(item.RetInfEvento.XML)
                           .captured(1);
    // The offset in the text is part of the parsed value, so the comparison below is between
    // instants and does not depend on the zone of the machine. Two minutes are allowed either way.
    const QDateTime quando = QDateTime::fromString(dh, Qt::ISODate);
    ASSERT_TRUE(quando.isValid()) << dh.toStdString();
    EXPECT_TRUE(dh.endsWith(QLatin1String("-03:00")));
    EXPECT_LE(std::abs(quando.secsTo(QDateTime::currentDateTimeUtc())), 120);
    const auto r = recebidos();
    ASSERT_EQ(r.size(), 1u);
    // 110111 is the cancellation event.
    EXPECT_EQ(r[0].tpEvento, "110111");
    EXPECT_EQ(r[0].chNFe, n->NumID());
    esperarProcessado(item);
    // The authority now answers the query with the cancellation.
    ASSERT_TRUE(nfe.Consultar(n->NumID()));
    EXPECT_EQ(nfe.WebServices().Consulta().cStat(), 135);
}

TEST_F(EnvioEvento, CorrectionLettersAreSentAsCorrectionLetters) {
    TInfEvento& carta = nfe.CartaCorrecao().CCe.Evento.New()->InfEvento;
    preencher(carta, E::teCCe);
    // The letter is given the cancellation type, and sending must set it back: the authority has
    // to receive 110110.
    carta.tpEvento = E::teCancelamento;
    carta.detEvento.xCorrecao = QStringLiteral("Correcao da razao social do destinatario");
    // Left in the component's own batch beforehand; the letters replace it, so only one event
    // remains and is sent.
    evento(E::teManifDestCiencia);
    ASSERT_TRUE(nfe.EnviarCartaCorrecao(3)) << log.join('\n').toStdString();
    ASSERT_EQ(lote().Evento.Count(), 1);
    EXPECT_EQ(lote().Evento[0]->InfEvento.tpEvento, E::teCCe);
    const auto r = recebidos();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].tpEvento, "110110");
    EXPECT_TRUE(r[0].evento.contains(QLatin1String("Correcao da razao social do destinatario")));
}

TEST_F(EnvioEvento, StreamHoldsTheBatchAsUtf8) {
    lote().Versao = QStringLiteral("1.00");
    // With this off the accented text reaches the XML unchanged, which the UTF-8 check below
    // needs.
    lote().Opcoes().RetirarAcentos = false;
    evento(E::teCCe).detEvento.xCorrecao = QStringLiteral("Correção do endereço: São Paulo");
    QBuffer b;
    // The buffer already holds other bytes, so the comparison below passes only if GravarStream
    // replaces them instead of adding to them.
    b.setData("conteúdo anterior, mais longo do que se imagina, que não pode sobrar no fim do arquivo");
    ASSERT_TRUE(b.open(QIODevice::ReadWrite));
    ASSERT_TRUE(nfe.GravarStream(b));
    EXPECT_EQ(b.data(), lote().XmlEnvio.toUtf8());
    EXPECT_TRUE(QString::fromUtf8(b.data()).contains(QStringLiteral("Correção do endereço: São Paulo")));
}

TEST_F(EnvioEvento, MailCarriesTheProcessedEventAndItsPdf) {
    evento(E::teCCe).detEvento.xCorrecao = QStringLiteral("Correcao do endereco de entrega do cliente");
    ASSERT_TRUE(nfe.EnviarEvento(4)) << log.join('\n').toStdString();
    // The event has been sent, but without a report to print it the mail is refused.
    EXPECT_EQ(nfeErroDe([&] { nfe.EnviarEmailEvento("cliente@exemplo.com.br", "Carta de correção"); }),
              "Componente DANFE não associado.");

    talvex::test::LoopbackSmtpServer srv(talvex::test::LoopbackSmtpServer::Mode::Plain);
    TRUVeMail mail;
    mail.Host = "127.0.0.1";
    mail.Port = QString::number(srv.port());
    mail.From = "loja@exemplo.com.br";
    mail.TimeOut = 5000;
    // The component outlives these local objects, so both pointers are set back to null at the end
    // of the test.
    nfe.SetMAIL(&mail);
    DANFEEventos danfe(pasta.path());
    nfe.SetDANFE(&danfe);
    EXPECT_TRUE(
        nfe.EnviarEmailEvento("cliente@exemplo.com.br", "Carta de correção", {"<p>Segue a carta.</p>"}));
    ASSERT_EQ(srv.messages().size(), 1);
    EXPECT_EQ(srv.messages()[0].rcptTo, QStringList{"cliente@exemplo.com.br"});
    const auto mime = talvex::test::parseMime(srv.messages().at(0).data);
    QStringList nomes;
    QByteArray xml, pdf;
    for (const auto* p : mime.leaves()) {
        const QString nome = QString::fromUtf8(p->param("content-disposition", "filename"));
        // Parts without a file name, such as the message body, are not attachments.
        if (nome.isEmpty())
            continue;
        nomes << nome;
        (nome.endsWith(".pdf") ? pdf : xml) = p->body;
    }
    const TInfEventoCollectionItem& item = *lote().Evento[0];
    // The processed event comes first and the printout second, under the name that DANFEEventos
    // gave it.
    EXPECT_EQ(nomes, (QStringList{item.InfEvento.id.mid(2) + "-procEventoNFe.xml", "evento.pdf"}));
    // The attachment must match the processed XML byte for byte, since any change to it could
    // break the signature.
    EXPECT_EQ(xml, item.RetInfEvento.XML.toUtf8());
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    nfe.SetDANFE(nullptr);
    nfe.SetMAIL(nullptr);
}

} // namespace envio_evento

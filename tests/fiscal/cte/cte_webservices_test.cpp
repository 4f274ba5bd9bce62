// The CT-e web services against the loopback authority: the header by layout, the status and its average
// time, the synchronous and batch sendings with their receipt polling, processed documents and files, the
// query by key with cancellations and events, the taxpayer register and the voiding of numbers.

#include "cte_simulador_fixture.h"
#include "fiscal/cte/cte_proc.h"
#include "fiscal/cte/cte_webservice.h"
#include "fiscal/cte/cte_ws_consulta.h"
#include "fiscal/dfe/dfe_messages.h"

#include <algorithm>

using namespace cte_simulador;
using RUVeCTeConversao::TModeloCTe;
using RUVeCTeConversao::TStatusRUVeCTe;
using RUVeCTeConversao::TVersaoCTe;

namespace {

// The file is valid against the schema of the package and, when asked, its signatures verify with xmlsec1
// trusting the test authority only.
void conferirArquivo(const QString& caminho, const QString& esquema, const QString& elementoAssinado = {}) {
    // Holds the output of whichever program ran last, so a failed check shows what the tool itself
    // said.
    QString saida;
    // A failure here does not end the function, so the signature is still checked on a file that
    // is invalid against its schema.
    EXPECT_TRUE(cte_teste::validoContra(esquema, caminho, &saida)) << saida.toStdString();
    if (elementoAssinado.isEmpty())
        return;
    // The file carries no DTD to say which attribute is an identifier, so --id-attr names Id on
    // the signed element. Without it xmlsec1 could not resolve the signature's reference to that
    // element.
    EXPECT_TRUE(cte_teste::executarPrograma(QStringLiteral("xmlsec1"),
                                            {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"),
                                             pkiDoSimulador().caFile, QStringLiteral("--id-attr:Id"),
                                             elementoAssinado, caminho},
                                            &saida))
        << saida.toStdString();
}

// This and esquema300 have the same signature, so a test can pick one of them by layout and call
// the result.
QString esquema400(const QString& nome) {
    return QStringLiteral("cte/PL_CTe_400/") + nome;
}
QString esquema300(const QString& nome) {
    return QStringLiteral("cte/PL_CTe_300a_NT2022.001/") + nome;
}

// The SOAP action the request carried, without the quotes of its header.
std::string acao(const talvex::test::SefazRequisicao& p) {
    std::string a = p.soapAction;
    // remove moves the kept characters to the front and erase cuts the tail, so every quote goes,
    // at both ends alike.
    a.erase(std::remove(a.begin(), a.end(), '"'), a.end());
    return a;
}

} // namespace

// --- frame and status ---

TEST_F(CTeNoSimulador, HeaderOnlyAt300AndTheStatusOfEachLayout) {
    TCTeStatusServico& st = cte.WebServices().StatusServico();
    // The fixture leaves this off. It is what makes the component store the request and the answer
    // of each call, which the file counts below need.
    cte.Configuracoes().Geral().Salvar = true;
    ASSERT_TRUE(st.Executar()) << st.Msg.toStdString();
    auto p = ultimoPedido();
    EXPECT_TRUE(p.cabecalho.isEmpty());
    EXPECT_EQ(acao(p), "http://www.portalfiscal.inf.br/cte/wsdl/CTeStatusServicoV4/cteStatusServicoCT");
    EXPECT_EQ(st.cStat(), 107);
    EXPECT_EQ(cte.Status(), TStatusRUVeCTe::stCTeIdle);
    // The handler of OnStatusChange notes each state, so one call must show exactly the state of
    // the service and then the return to idle.
    EXPECT_EQ(estados,
              (QList<TStatusRUVeCTe>{TStatusRUVeCTe::stCTeStatusServico, TStatusRUVeCTe::stCTeIdle}));
    EXPECT_EQ(arquivos(QStringLiteral("-ped-sta.xml")).size(), 1);
    // The request's name also ends in "-sta.xml", so this finds both files: the "-ped-sta.xml"
    // counted above and the answer.
    EXPECT_EQ(arquivos(QStringLiteral("-sta.xml")).size(), 2);

    // 3.00: the header with the layout, the answer under its lower-case name, 113 still running.
    versao(TVersaoCTe::ve300);
    // The 3 is the average time the authority reports; it comes back as TMed.
    autoridade->setStatus({113, QStringLiteral("Serviço em operação, contingência em breve"), 3});
    // With this on, the status call turns the reported average into the wait before the first
    // receipt query: 3 seconds become 3000 milliseconds, in place of the 0 set by the fixture.
    cte.Configuracoes().WebServices().AjustaAguardaConsultaRet = true;
    ASSERT_TRUE(st.Executar()) << st.Msg.toStdString();
    p = ultimoPedido();
    EXPECT_TRUE(p.cabecalho.contains(QStringLiteral("<versaoDados>3.00</versaoDados>")))
        << p.cabecalho.toStdString();
    EXPECT_EQ(acao(p), "http://www.portalfiscal.inf.br/cte/wsdl/CteStatusServico/cteStatusServicoCT");
    EXPECT_EQ(st.cStat(), 113);
    EXPECT_EQ(st.versao(), QStringLiteral("3.00"));
    EXPECT_EQ(st.TMed(), 3);
    EXPECT_EQ(cte.Configuracoes().WebServices().AguardarConsultaRet, 3000u);
}

// Each operation saves its request and answer under its own prefix and stems.
TEST_F(CTeNoSimulador, EachOperationSavesUnderItsPrefixAndStems) {
    cte.Configuracoes().Geral().Salvar = true;
    TWebServicesCTe& ws = cte.WebServices();
    // The key is taken before the sending, since both the query and the expected file names are
    // built from it.
    const QString chave = documento(11)->NumID();
    ASSERT_TRUE(ws.Envia(QStringLiteral("77"), true));
    ws.Consulta().SetCTeChave(chave);
    ASSERT_TRUE(ws.Consulta().Executar());
    // The layout has to change before documento(12) is made, because that method fills the model
    // by the version in the settings. The list is cleared so that the 4.00 document does not
    // travel in the 3.00 batch.
    versao(TVersaoCTe::ve300);
    cte.Conhecimentos().Clear();
    documento(12);
    ASSERT_TRUE(ws.Envia(QStringLiteral("78"), false));
    // The receipt number comes from the authority's answer, so it can be read only after the
    // sending.
    const QString recibo = ws.Retorno().Recibo();
    ASSERT_TRUE(ws.Inutiliza(CNPJEmitente, QStringLiteral("Numeracao pulada"), 26, 57, 1, 30, 31));
    // The files of a voiding are named by the digits of its Id, without the letters in front.
    const QString inu = talvex::dfe::onlyDigits(ws.Inutilizacao().ID());
    QStringList nomes;
    // The folder is dropped because only the stems are under test here, not where each kind of
    // file is put.
    for (const QString& a : arquivos())
        nomes << QFileInfo(a).fileName();
    for (const QString& esperado :
         {QStringLiteral("77-env-lot.xml"), QStringLiteral("77-pro-lot.xml"),
          chave + QStringLiteral("-ped-sit.xml"), chave + QStringLiteral("-sit.xml"),
          QStringLiteral("78-env-lot.xml"), QStringLiteral("78-rec.xml"),
          recibo + QStringLiteral("-ped-rec.xml"), recibo + QStringLiteral("-pro-rec.xml"),
          inu + QStringLiteral("-ped-inu.xml"), inu + QStringLiteral("-inu.xml")})
        EXPECT_TRUE(nomes.contains(esperado))
            << esperado.toStdString() << " in " << nomes.join(' ').toStdString();
}

// Whatever ends a call, the component reports idle afterwards.
TEST_F(CTeNoSimulador, IdleAfterEveryEndOfACall) {
    struct Caso {
        const char* nome;
        talvex::test::SefazResposta resposta;
        bool tratar;
    };
    // An answer that would be good if it came in time: it is held back for 3000 milliseconds,
    // three times the timeout set below.
    talvex::test::SefazResposta lenta =
        talvex::test::SefazSimulador::status(107, QStringLiteral("ok"), QStringLiteral("x"));
    lenta.atrasoMs = 3000;
    talvex::test::SefazResposta html;
    html.status = 500;
    html.contentType = "text/html";
    html.body = "<html>erro</html>";
    talvex::test::SefazResposta falha;
    falha.status = 500;
    falha.body = talvex::test::SefazSimulador::fault(QStringLiteral("Receiver"), QStringLiteral("falhou"));
    const std::vector<Caso> casos = {{"falha SOAP", falha, false},
                                     {"HTTP 500", html, false},
                                     {"tempo esgotado", lenta, false},
                                     {"erro tratado", falha, true}};
    // Shorter than the 5000 of the fixture so that the slow case does run out; raising it above
    // the delay of that answer would turn the case into a success.
    cte.Configuracoes().WebServices().SetTimeOut(1000);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sefaz->responder(talvex::test::sefaz_cte::Status, c.resposta);
        // Read by the log handler of the fixture, which then marks the "ERRO: " line as handled.
        // That turns the exception into a plain false result.
        tratarErros = c.tratar;
        estados.clear();
        // Starts as true so that the handled case proves that Executar returned false; if it
        // threw, the assignment would not happen and the value would stay true.
        bool resultado = true;
        const QString erro = erroDe([&] { resultado = cte.WebServices().StatusServico().Executar(); });
        // Checked after each of the four endings, thrown or handled. The last state noted is
        // compared as well, so the change to idle was also announced and not just made.
        EXPECT_EQ(cte.Status(), TStatusRUVeCTe::stCTeIdle);
        ASSERT_FALSE(estados.isEmpty());
        EXPECT_EQ(estados.back(), TStatusRUVeCTe::stCTeIdle);
        if (c.tratar)
            EXPECT_FALSE(resultado);
        else
            EXPECT_NE(erro, QStringLiteral("<sem erro>"));
        // The canned answer is dropped so that the next case starts from its own.
        sefaz->esquecerRespostas(talvex::test::sefaz_cte::Status);
    }
}

// --- sending ---

TEST_F(CTeNoSimulador, A400CTeGoesSynchronousCompressedAndComesBackProcessed) {
    // Accents stay in the document only with this off, and they are the point of the observation
    // below.
    cte.Configuracoes().Geral().RetirarAcentos = false;
    Conhecimento* d = documento(101);
    // An accent in the signed text: compressed as UTF-8 it still verifies at the authority.
    d->CTe().Compl->xObs = QStringLiteral("Entrega após às 14h, não empilhar");
    // documento already wrote the XML, so a field changed afterwards needs a new writing to reach
    // the text that is signed.
    d->GerarXML();
    // The second argument asks for a batch, but a 4.00 CT-e goes synchronously all the same, which
    // the check on Sincrono confirms.
    ASSERT_TRUE(cte.WebServices().Envia(QStringLiteral("7"), false));
    const auto p = ultimoPedido();
    EXPECT_TRUE(p.compactada);
    EXPECT_TRUE(p.cabecalho.isEmpty());
    EXPECT_EQ(acao(p), "http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoSincV4/cteRecepcao");
    EXPECT_TRUE(p.dados.contains(QStringLiteral("não empilhar")));
    EXPECT_TRUE(cte.WebServices().Enviar().Sincrono);
    // No receipt to poll.
    EXPECT_TRUE(cte.WebServices().Retorno().Recibo().isEmpty());

    EXPECT_EQ(d->cStat(), 100);
    // The number in the model is compared with the one the simulated authority keeps for this key,
    // so a protocol taken from elsewhere in the answer would be noticed.
    EXPECT_EQ(d->CTe().procCTe->nProt, autoridade->protocolo(d->NumID()));
    EXPECT_EQ(cte.WebServices().Enviar().Protocolo(), d->CTe().procCTe->nProt);
    const QStringList salvos = arquivos(QStringLiteral("-cte.xml"));
    ASSERT_EQ(salvos.size(), 1);
    EXPECT_TRUE(salvos[0].endsWith(d->NumID() + QStringLiteral("-cte.xml")));
    // A successful sending replaces the signed text with the processed one, envelope included.
    EXPECT_TRUE(d->XMLOriginal().contains(QStringLiteral("<cteProc")));
    conferirArquivo(pasta.filePath(salvos[0]), esquema400(QStringLiteral("procCTe_v4.00.xsd")),
                    QStringLiteral("infCte"));
}

// Each kind's own document, from its golden, goes by the component's road to its service, is held there to
// its own schema and signature, and comes back authorised as its own processed document.
TEST_F(CTeNoSimulador, EachKindIsAuthorisedAtItsService) {
    struct Caso {
        TModeloCTe modelo;
        TVersaoCTe versao;
        const char* golden;
        const char* acao;
        bool compactada;
        const char* esquemaProc;
        const char* raizProc;
    };
    // The 3.00 rows start from 4.00 goldens too; the version is set on the model before it is
    // written again. The CT-e OS at 3.00 is the one row that goes uncompressed.
    const std::vector<Caso> casos = {
        {TModeloCTe::moGTVe, TVersaoCTe::ve400, "gtve_v4.00.xml", "CTeRecepcaoGTVeV4/cteRecepcaoGTVe", true,
         "procGTVe_v4.00.xsd", "<GTVeProc"},
        {TModeloCTe::moGTVe, TVersaoCTe::ve300, "gtve_v4.00.xml", "CTeRecepcaoGTVe/cteRecepcaoGTVe", true,
         "procGTVe_v3.00.xsd", "<GTVeProc"},
        {TModeloCTe::moCTeOS, TVersaoCTe::ve400, "cteos_rodo_v4.00.xml", "CTeRecepcaoOSV4/cteRecepcaoOS",
         true, "procCTeOS_v4.00.xsd", "<cteOSProc"},
        {TModeloCTe::moCTeOS, TVersaoCTe::ve300, "cteos_rodo_v4.00.xml", "CteRecepcaoOS/cteOSRecepcao", false,
         "procCTeOS_v3.00.xsd", "<cteOSProc"},
        {TModeloCTe::moCTeSimp, TVersaoCTe::ve400, "cte_simp_v4.00.xml", "CTeRecepcaoSimpV4/cteRecepcaoSimp",
         true, "procCTeSimp_v4.00.xsd", "<cteProcSimp"},
    };
    // Raised for each case, so the documents get the numbers 701 to 705 and no two of them share a
    // key.
    int nCT = 700;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.acao);
        versao(c.versao);
        cte.Configuracoes().Geral().SetModeloDF(c.modelo);
        // Without clearing, Items(0) would still be the document of the previous case after the
        // new one is loaded.
        cte.Conhecimentos().Clear();
        ASSERT_TRUE(cte.Conhecimentos().LoadFromFile(cte_teste::caminhoGolden(c.golden)));
        Conhecimento* d = cte.Conhecimentos().Items(0);
        RUVeCTe::TCTe& doc = d->CTe();
        // A new document of this company from the golden's fields, not the golden kept as read.
        doc.lidoDeArquivo = false;
        doc.infCTe->versao = c.versao == TVersaoCTe::ve400 ? 4 : 3;
        // The issuer has to be the company of the certificate that signs, and the golden belongs
        // to another setting.
        doc.Emit->CNPJ = CNPJEmitente;
        doc.ide->tpAmb = TRUVeTipoAmbiente::taHomologacao;
        doc.ide->nCT = ++nCT;
        doc.ide->dhEmi = QDateTime::currentDateTime().toOffsetFromUtc(-3 * 3600);
        // Comes after the last change to the model, since the text it writes is the one that is
        // signed and sent.
        d->GerarXML();
        // Not synchronous: only the CT-e goes in batches, the other kinds one at a time and never polled.
        const size_t antes = sefaz->requisicoes().size();
        const QString erro = erroDe([&] { EXPECT_TRUE(cte.Enviar(QStringLiteral("3"), false, false)); });
        ASSERT_EQ(erro, QStringLiteral("<sem erro>")) << erro.toStdString();
        EXPECT_EQ(sefaz->requisicoes().size(), antes + 1);
        const auto p = ultimoPedido();
        EXPECT_EQ(acao(p), "http://www.portalfiscal.inf.br/cte/wsdl/" + std::string(c.acao));
        EXPECT_EQ(p.compactada, c.compactada);
        // A header is expected for just one combination, the CT-e OS at 3.00; the GTV-e at 3.00
        // already goes without one.
        EXPECT_EQ(p.cabecalho.isEmpty(), c.versao == TVersaoCTe::ve400 || c.modelo != TModeloCTe::moCTeOS);
        EXPECT_EQ(cte.Status(), TStatusRUVeCTe::stCTeIdle);

        EXPECT_EQ(d->cStat(), 100);
        EXPECT_EQ(d->CTe().procCTe->nProt, autoridade->protocolo(d->NumID()));
        EXPECT_TRUE(d->XMLOriginal().contains(QLatin1String(c.raizProc))) << d->XMLOriginal().toStdString();
        // Searched by key because the files of the earlier cases are still in the same folder.
        const QStringList salvos = arquivos(d->NumID() + QStringLiteral("-cte.xml"));
        ASSERT_EQ(salvos.size(), 1) << arquivos().join(QLatin1Char(' ')).toStdString();
        if (c.esquemaProc) {
            conferirArquivo(
                pasta.filePath(salvos[0]),
                (c.versao == TVersaoCTe::ve400 ? esquema400 : esquema300)(QString::fromLatin1(c.esquemaProc)),
                QStringLiteral("infCte"));
            continue;
        }
        QString simp = cte_teste::elemento(lerArquivo(salvos[0]), QStringLiteral("CTeSimp"));
        if (!simp.startsWith(QStringLiteral("<CTeSimp xmlns")))
            simp.replace(0, 8, QStringLiteral("<CTeSimp xmlns=\"") + cte_teste::Ns + QLatin1Char('"'));
        ASSERT_TRUE(cte_teste::gravarTexto(pasta.filePath(QStringLiteral("simp.xml")), simp));
        conferirArquivo(pasta.filePath(QStringLiteral("simp.xml")),
                        esquema400(QStringLiteral("cteSimp_v4.00.xsd")), QStringLiteral("infCte"));
    }
}

TEST_F(CTeNoSimulador, A300BatchIsPolledUntilProcessed) {
    versao(TVersaoCTe::ve300);
    Conhecimento* autorizado = documento(1);
    Conhecimento* recusado = documento(2);
    autoridade->recusar(recusado->NumID(), 539, QStringLiteral("Rejeição: Duplicidade de CT-e"));
    // The first two receipt queries are answered as still in process and the third with the
    // result, within the three attempts set below.
    autoridade->setConsultasEmProcessamento(2);
    cte.Configuracoes().WebServices().SetTentativas(3);
    // The interval asked for is 200 milliseconds, yet the waits noted below are 1000 each: shorter
    // settings are raised to a full second.
    cte.Configuracoes().WebServices().SetIntervaloTentativas(200);

    // Through the component's road: one confirmed is enough for the sending, the polling's message lists the
    // other, and only the confirmed one is printed.
    DacteGravador dacte;
    // The component keeps a pointer to this local object, so it is detached again right after the
    // sending; the fixture's component lives longer than the printer.
    cte.SetDACTE(&dacte);
    EXPECT_EQ(erroDe([&] { EXPECT_TRUE(cte.Enviar(QStringLiteral("42"), true, false)); }),
              QStringLiteral("<sem erro>"));
    cte.SetDACTE(nullptr);
    EXPECT_EQ(dacte.impressos, QList<int>{1});
    const QString erro = cte.WebServices().Retorno().Msg;
    // The batch itself went plain, with the header and exactly the two documents.
    const auto lote = sefaz->requisicoes().front();
    EXPECT_FALSE(lote.compactada);
    EXPECT_FALSE(lote.cabecalho.isEmpty());
    EXPECT_TRUE(lote.dados.contains(QStringLiteral("<idLote>42</idLote>")));
    // Both spellings are counted because a document in the batch may or may not carry attributes
    // such as its namespace. The closing tags match neither.
    EXPECT_EQ(lote.dados.count(QStringLiteral("<CTe ")) + lote.dados.count(QStringLiteral("<CTe>")), 2);
    // 105, 105, 104: three queries, two waits of at least a second.
    EXPECT_EQ(sefaz->requisicoes().size(), 4u);
    EXPECT_EQ(esperas, (QList<unsigned>{1000, 1000}));

    EXPECT_EQ(autorizado->cStat(), 100);
    EXPECT_EQ(recusado->cStat(), 539);
    EXPECT_TRUE(recusado->CTe().procCTe->nProt.isEmpty());
    // Each unconfirmed document is listed as its number, an arrow, the status and the reason, here
    // 2 and 539. Document 1 was authorised and must not come before it.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Conhecimento(s) não confirmados:\r\n2->539-Rejeição")))
        << erro.toStdString();
    const QStringList salvos = arquivos(QStringLiteral("-cte.xml"));
    ASSERT_EQ(salvos.size(), 1) << salvos.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(salvos[0].endsWith(autorizado->NumID() + QStringLiteral("-cte.xml")));
    conferirArquivo(pasta.filePath(salvos[0]), esquema300(QStringLiteral("procCTe_v3.00.xsd")),
                    QStringLiteral("infCte"));
    EXPECT_EQ(cte.Status(), TStatusRUVeCTe::stCTeIdle);
}

// At most Tentativas + 1 queries while the batch stays in process; the settings take 0 as their default of 5.
TEST_F(CTeNoSimulador, PollingAttemptsAreBounded) {
    versao(TVersaoCTe::ve300);
    documento(1);
    // Far above the attempts of any case here, so the batch is still in process when the component
    // gives up.
    autoridade->setConsultasEmProcessamento(100);
    // Each pair is the value given to the settings and the attempts that must result from it.
    for (const auto [dado, tentativas] : {std::pair{0, 5}, {1, 1}, {3, 3}}) {
        SCOPED_TRACE(dado);
        esperas.clear();
        cte.Configuracoes().WebServices().SetTentativas(dado);
        const size_t antes = sefaz->requisicoes().size();
        EXPECT_EQ(erroDe([&] { cte.WebServices().Envia(QStringLiteral("1"), false); }),
                  QStringLiteral("Lote em processamento"));
        // One request sends the batch and the rest ask for its receipt. A setting of 0 counts as
        // 5, so it gives 1 + 5 + 1 = 7 requests; 1 gives 3 and 3 gives 5.
        EXPECT_EQ(sefaz->requisicoes().size() - antes, size_t(1 + tentativas + 1));
        // One wait fewer than there are queries: with 3 attempts there are four queries and three
        // waits between them.
        EXPECT_EQ(esperas.size(), tentativas);
        EXPECT_EQ(cte.Status(), TStatusRUVeCTe::stCTeIdle);
    }
}

// A protocol written as escaped text in the receipt answer's reason stays text: it confirms nothing.
TEST_F(CTeNoSimulador, AProtocolEscapedInTheReceiptAnswerIsNoProtocol) {
    versao(TVersaoCTe::ve300);
    Conhecimento* d = documento(8);
    // Carries the document's own key and digest and status 100, so it would match the document if
    // it were taken as an element. That leaves the escaping as the reason it must not count.
    const QString forjado =
        QStringLiteral("<protCTe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>X</verAplic><chCTe>") +
        d->NumID() +
        QStringLiteral("</chCTe><dhRecbto>2026-04-10T10:00:00-03:00</dhRecbto><nProt>135260000000009</nProt>"
                       "<digVal>") +
        d->CTe().signature->DigestValue +
        QStringLiteral("</digVal><cStat>100</cStat><xMotivo>Autorizado</xMotivo></infProt></protCTe>");
    talvex::test::SefazResposta r;
    r.body = talvex::test::SefazSimulador::envelope(
        QStringLiteral("x"),
        QStringLiteral("<retConsReciCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\">"
                       "<tpAmb>2</tpAmb><verAplic>X</verAplic><nRec>351000000000001</nRec><cStat>104</cStat>"
                       "<xMotivo>Lote processado") +
            forjado.toHtmlEscaped() + QStringLiteral("</xMotivo><cUF>35</cUF></retConsReciCTe>"),
        QStringLiteral("cteRetRecepcaoResult"));
    sefaz->responder(talvex::test::sefaz_cte::RetRecepcao, r);
    const QString erro = erroDe([&] { cte.WebServices().Envia(QStringLiteral("1"), false); });
    // The list shows document 8 with status 0 and no reason, which is the state of a document that
    // got no protocol at all.
    EXPECT_EQ(erro, QStringLiteral("Conhecimento(s) não confirmados:\r\n8->0-\r\n"));
    // The reason gives the escaped markup back as characters, so the text was read in full and
    // simply not treated as XML.
    EXPECT_TRUE(cte.WebServices().Retorno().xMotivo().endsWith(forjado))
        << cte.WebServices().Retorno().xMotivo().toStdString();
    EXPECT_EQ(d->cStat(), 0);
    EXPECT_TRUE(d->CTe().procCTe->nProt.isEmpty());
    EXPECT_TRUE(arquivos(QStringLiteral("-cte.xml")).isEmpty());
}

TEST_F(CTeNoSimulador, ADigestMismatchKeepsTheEarlierProcessedDocument) {
    Conhecimento* d = documento(5);
    ASSERT_TRUE(cte.WebServices().Envia(QStringLiteral("1"), true));
    // Taken after the first, successful sending: these are the processed text and the number that
    // the second answer must not disturb.
    const QString processado = d->XMLOriginal();
    const QString nProt = d->CTe().procCTe->nProt;
    autoridade->setDigestErrado(true);
    // The same document goes again, and now the authority returns a digest that is not the
    // document's. The comparison has to come before the protocol is stored, or the earlier
    // authorisation would be overwritten by the time the error is raised.
    const QString erro = erroDe([&] { cte.WebServices().Envia(QStringLiteral("2"), true); });
    EXPECT_EQ(erro,
              QStringLiteral("DigestValue do documento ") + d->NumID() + QStringLiteral(" não confere."));
    EXPECT_EQ(d->XMLOriginal(), processado);
    EXPECT_EQ(d->CTe().procCTe->nProt, nProt);
}

TEST_F(CTeNoSimulador, RefusedBeforeSending) {
    Conhecimento* d = documento(5);
    // The settings say homologation, so a document for production must be stopped before it
    // leaves.
    d->CTe().ide->tpAmb = TRUVeTipoAmbiente::taProducao;
    EXPECT_EQ(erroDe([&] { cte.WebServices().Envia(QStringLiteral("1"), true); }),
              QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                             "(Configuracoes.WebServices.Ambiente)"));
    // Two documents where one goes at a time.
    d->CTe().ide->tpAmb = TRUVeTipoAmbiente::taHomologacao;
    documento(6);
    EXPECT_EQ(erroDe([&] { cte.WebServices().Envia(QStringLiteral("1"), true); }),
              QStringLiteral(
                  "ERRO: Conjunto de CT-e transmitidos (máximo de 1 CT-e) excedido. Quantidade atual: 2"));
    // Both refusals happened locally: the simulator saw no request at all.
    EXPECT_TRUE(sefaz->requisicoes().empty());
    EXPECT_EQ(cte.Status(), TStatusRUVeCTe::stCTeIdle);
}

// --- query by key ---

TEST_F(CTeNoSimulador, QueryRebuildsTheDocumentAndKeepsItsAuthorisation) {
    Conhecimento* d = documento(9);
    ASSERT_TRUE(cte.WebServices().Envia(QStringLiteral("1"), true));
    const QString chave = d->NumID();
    const QString autorizacao = d->CTe().procCTe->nProt;
    TCTeConsulta& q = cte.WebServices().Consulta();

    // Authorised: the loaded document is rebuilt from the answer.
    d->SetXMLOriginal(d->XMLAssinado());
    q.SetCTeChave(chave);
    ASSERT_TRUE(q.Executar()) << q.Msg.toStdString();
    EXPECT_EQ(q.cStat(), 100);
    EXPECT_EQ(q.Protocolo(), autorizacao);
    EXPECT_TRUE(d->XMLOriginal().contains(QStringLiteral("<cteProc")));

    // Cancelled by an event: the query names the cancellation, the document keeps its authorisation.
    autoridade->cancelar(chave, true);
    // Together with SalvarEvento this lets the query take the events out of the answer and write
    // each to a file of its own.
    q.ExtrairEventos = true;
    cte.Configuracoes().Arquivos().SalvarEvento = true;
    ASSERT_TRUE(q.Executar()) << q.Msg.toStdString();
    EXPECT_EQ(q.cStat(), 101);
    // Protocolo now gives the number of the cancellation, while the model goes on holding the
    // number of the authorisation. Code that needs the latter has to take it from the document.
    EXPECT_NE(q.Protocolo(), autorizacao);
    EXPECT_EQ(d->CTe().procCTe->nProt, autorizacao);
    EXPECT_TRUE(q.RetCTeDFe().startsWith(QStringLiteral("<CTeDFe><procCTe")));
    EXPECT_EQ(arquivos(chave + QStringLiteral("-CTeDFe.xml")).size(), 1);
    const QStringList eventos = arquivos(QStringLiteral("-procEventoCTe.xml"));
    ASSERT_EQ(eventos.size(), 1);
    EXPECT_TRUE(
        eventos[0].endsWith(QStringLiteral("110111") + chave + QStringLiteral("001-procEventoCTe.xml")))
        << eventos[0].toStdString();
    conferirArquivo(pasta.filePath(eventos[0]), esquema400(QStringLiteral("procEventoCTe_v4.00.xsd")),
                    QStringLiteral("infEvento"));
}

// Mato Grosso answers a cancelled CT-e with the cancellation in the protocol itself (101): that rebuilds the
// loaded document there and nowhere else; an answer of 101 without any protocol rebuilds nothing.
TEST_F(CTeNoSimulador, ACancelledProtocolRebuildsTheDocumentOnlyFromMatoGrosso) {
    struct Caso {
        int cUF;
        bool comProtocolo, reconstruido;
    };
    // The three rows separate the two conditions: state 35 with a protocol, state 51 with one, and
    // state 51 without. Only the middle one meets both and rebuilds.
    const std::vector<Caso> casos = {{35, true, false}, {51, true, true}, {51, false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.cUF << (c.comProtocolo ? " com protocolo" : " sem protocolo"));
        cte.Conhecimentos().Clear();
        Conhecimento* d = documento(c.cUF);
        // The state code is part of the key, so the XML is written again after the change; the
        // assertion on the first two characters confirms that the key followed.
        d->CTe().ide->cUF = c.cUF;
        d->GerarXML();
        ASSERT_TRUE(cte.WebServices().Envia(QStringLiteral("1"), true));
        const QString chave = d->NumID();
        ASSERT_EQ(chave.left(2), QString::number(c.cUF));
        if (c.comProtocolo) {
            autoridade->cancelarNoProtocolo(chave);
        } else {
            talvex::test::SefazResposta r;
            r.body = talvex::test::SefazSimulador::envelope(
                QStringLiteral("x"),
                QStringLiteral(
                    "<retConsSitCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">"
                    "<tpAmb>2</tpAmb><verAplic>X</verAplic><cStat>101</cStat>"
                    "<xMotivo>Cancelamento de CT-e homologado</xMotivo><cUF>51</cUF></retConsSitCTe>"),
                QStringLiteral("cteConsultaCTResult"));
            // A fixed answer stands in for the authority's own, which would include the protocol.
            sefaz->responder(talvex::test::sefaz_cte::Consulta, r);
        }
        // The document as signed, without the processed form the sending gave it.
        d->SetXMLOriginal(d->XMLAssinado());
        const QString antes = d->XMLOriginal();
        TCTeConsulta& q = cte.WebServices().Consulta();
        q.SetCTeChave(chave);
        ASSERT_TRUE(q.Executar()) << q.Msg.toStdString();
        EXPECT_EQ(q.cStat(), 101);
        // The model takes the status 101 from the protocol in both states. What depends on the
        // state is the stored XML, which for 35 stays as it was.
        if (c.comProtocolo)
            EXPECT_EQ(d->CTe().procCTe->cStat, 101);
        if (c.reconstruido) {
            EXPECT_TRUE(d->XMLOriginal().contains(QStringLiteral("<cteProc")));
            EXPECT_TRUE(d->XMLOriginal().contains(QStringLiteral("<cStat>101</cStat>")));
            EXPECT_EQ(d->CTe().procCTe->nProt, q.Protocolo());
        } else {
            EXPECT_EQ(d->XMLOriginal(), antes);
        }
        // The fixed answer must not reach the query of a later case.
        sefaz->esquecerRespostas(talvex::test::sefaz_cte::Consulta);
    }
}

TEST_F(CTeNoSimulador, QueryOfAnUnknownKeyLeavesTheDocumentsAlone) {
    Conhecimento* d = documento(3);
    const QString antes = d->XMLOriginal();
    TCTeConsulta& q = cte.WebServices().Consulta();
    // The document was written but not sent, so the authority does not know its key and answers
    // 217.
    q.SetCTeChave(d->NumID());
    EXPECT_FALSE(q.Executar());
    EXPECT_EQ(q.cStat(), 217);
    EXPECT_EQ(d->XMLOriginal(), antes);
    EXPECT_EQ(d->cStat(), 0);
    EXPECT_TRUE(arquivos().isEmpty());
    // The key is checked as soon as it is set, without a query. This one has 43 digits where a key
    // has 44.
    EXPECT_EQ(erroDe([&] { q.SetCTeChave(QStringLiteral("3526041122233300018157001000000100187654321")); }),
              QStringLiteral("Chave \"3526041122233300018157001000000100187654321\" inválida."));
}

// An event Id that is not the digits of an event keeps out of the file name.
TEST_F(CTeNoSimulador, HostileEventIdsNameNoFile) {
    const QString chave = documento(1)->NumID();
    // The Id holds path steps instead of digits, while the key, type and sequence elements are
    // well formed. The event can therefore still be stored under a name that owes nothing to the
    // Id.
    const QString ret =
        QStringLiteral(
            "<retConsSitCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><tpAmb>2</tpAmb>"
            "<verAplic>X</verAplic><cStat>101</cStat><xMotivo>Cancelado</xMotivo><cUF>35</cUF>"
            "<procEventoCTe versao=\"4.00\"><eventoCTe versao=\"4.00\"><infEvento "
            "Id=\"ID../../../../tmp/fora\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>06929383000163</CNPJ>"
            "<chCTe>") +
        chave +
        QStringLiteral("</chCTe><dhEvento>2026-04-10T10:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
                       "<nSeqEvento>1</nSeqEvento><detEvento versaoEvento=\"4.00\"><evCancCTe>"
                       "<descEvento>Cancelamento</descEvento><nProt>135260000000001</nProt>"
                       "<xJust>Pedido desfeito pelo cliente</xJust></evCancCTe></detEvento></infEvento>"
                       "</eventoCTe></procEventoCTe></retConsSitCTe>");
    talvex::test::SefazResposta r;
    r.body = talvex::test::SefazSimulador::envelope(QStringLiteral("x"), ret,
                                                    QStringLiteral("cteConsultaCTResult"));
    sefaz->responder(talvex::test::sefaz_cte::Consulta, r);
    cte.Configuracoes().Arquivos().SalvarEvento = true;
    EXPECT_TRUE(cte.Consultar(chave, true));
    // The search covers the temporary folder alone, so finding the one file there, under the event
    // folder of the settings, shows that the path steps were not followed.
    const QStringList salvos = arquivos(QStringLiteral("-procEventoCTe.xml"));
    ASSERT_EQ(salvos.size(), 1);
    EXPECT_TRUE(salvos[0].startsWith(QStringLiteral("evento/")));
    EXPECT_FALSE(salvos[0].contains(QStringLiteral("fora")));
}

// --- register ---

TEST_F(CTeNoSimulador, RegisterByEachDocumentAndMatoGrossoWrappedTwice) {
    // The first two entries share a CNPJ and differ in their state registration. That is why the
    // query by registration finds one, status 111, and the query by CNPJ finds several, status
    // 112.
    autoridade->cadastrar({QStringLiteral("SP"), QStringLiteral("111222333444"),
                           QStringLiteral("06929383000163"), QString(), QStringLiteral("EMPRESA TESTE")});
    autoridade->cadastrar({QStringLiteral("SP"), QStringLiteral("555666777888"),
                           QStringLiteral("06929383000163"), QString(),
                           QStringLiteral("EMPRESA TESTE FILIAL")});
    autoridade->cadastrar({QStringLiteral("MT"), QStringLiteral("130000019"), QString(),
                           QStringLiteral("12345678909"), QStringLiteral("PRODUTOR")});
    TCTeConsultaCadastro& cad = cte.WebServices().ConsultaCadastro();
    struct Caso {
        const char* uf;
        // Kept as a function so that the setter runs in its own turn. All cases share one service
        // object, and setting the values while the table is built would mix them.
        std::function<void()> doc;
        int cStat;
    };
    const std::vector<Caso> casos = {
        {"SP", [&] { cad.SetIE(QStringLiteral("111222333444")); }, 111},
        {"SP", [&] { cad.SetCNPJ(QStringLiteral("06929383000163")); }, 112},
        {"mt", [&] { cad.SetCPF(QStringLiteral("12345678909")); }, 111},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.uf);
        // The state is given in lower case for Mato Grosso and must still reach the right service.
        cad.UF = QString::fromLatin1(c.uf);
        c.doc();
        EXPECT_TRUE(cad.Executar()) << cad.Msg.toStdString();
        EXPECT_EQ(cad.cStat(), c.cStat);
    }
    const auto p = ultimoPedido();
    const std::string corpo = p.body;
    // Looks at the raw body because this inner nfeDadosMsg belongs to the wrapping and not to the
    // query. It concerns the last request, the one for Mato Grosso.
    EXPECT_NE(corpo.find("<nfeDadosMsg><ConsCad"), std::string::npos) << corpo;
}

// --- voiding ---

TEST_F(CTeNoSimulador, VoidingGrantedIsKeptRefusedIsNot) {
    // Voiding exists here only up to this layout; at 4.00 the component refuses it, as the next
    // test shows.
    versao(TVersaoCTe::ve300);
    TWebServicesCTe& ws = cte.WebServices();
    // Fifteen characters once trimmed are enough.
    ASSERT_TRUE(ws.Inutiliza(QStringLiteral("06.929.383/0001-63"), QStringLiteral("  Erro de sistema "), 26,
                             57, 1, 10, 12));
    EXPECT_EQ(ws.Inutilizacao().Justificativa(), QStringLiteral("Erro de sistema"));
    const TCTeInutilizacao& inu = ws.Inutilizacao();
    EXPECT_EQ(inu.cStat(), 102);
    const QStringList salvos = arquivos(QStringLiteral("-procInutCTe.xml"));
    ASSERT_EQ(salvos.size(), 1);
    EXPECT_EQ(QFileInfo(salvos[0]).fileName(),
              talvex::dfe::onlyDigits(inu.ID()) + QStringLiteral("-procInutCTe.xml"));
    // NomeArquivo is the full path of the stored file, while the list holds paths relative to the
    // temporary folder.
    EXPECT_EQ(inu.NomeArquivo(), pasta.filePath(salvos[0]));
    conferirArquivo(pasta.filePath(salvos[0]), esquema300(QStringLiteral("procInutCTe_v3.00.xsd")),
                    QStringLiteral("infInut"));

    autoridade->recusarInutilizacao(682, QStringLiteral("Rejeição: Numeração já inutilizada"));
    EXPECT_EQ(erroDe([&] {
                  ws.Inutiliza(QStringLiteral("06929383000163"), QStringLiteral("Numeracao pulada"), 26, 57,
                               1, 20, 21);
              }),
              QStringLiteral("Rejeição: Numeração já inutilizada"));
    // Still the one file of the granted range: the refused voiding of 20 to 21 added none.
    EXPECT_EQ(arquivos(QStringLiteral("-procInutCTe.xml")).size(), 1);
}

TEST_F(CTeNoSimulador, VoidingRefusedBeforeAnyCall) {
    TWebServicesCTe& ws = cte.WebServices();
    const QString cnpj = QStringLiteral("06929383000163");
    struct Caso {
        const char* nome;
        TVersaoCTe versao;
        QString cnpj, justificativa;
        int modelo;
        QString erro;
    };
    // Each row breaks one rule and keeps the rest valid, so the message identifies the check. The
    // CNPJ ends in 4 where its check digit is 3. The short reason has 17 characters with its
    // blanks but 13 once trimmed, so its length is taken after trimming.
    const std::vector<Caso> casos = {
        {"CNPJ inválido", TVersaoCTe::ve300, QStringLiteral("06.929.383/0001-64"),
         QStringLiteral("Numeracao pulada"), 57, QStringLiteral("CNPJ: 06929383000164, inválido.")},
        {"14 caracteres", TVersaoCTe::ve300, cnpj, QStringLiteral("  Numeracao pul  "), 57,
         QStringLiteral(
             "A Justificativa para Inutilização de numeração do Conhecimento Eletronico deve ter no "
             "minimo 15 caracteres")},
        {"modelo", TVersaoCTe::ve300, cnpj, QStringLiteral("Numeracao pulada"), 58,
         QStringLiteral("Modelo Inválido: 58")},
        {"4.00", TVersaoCTe::ve400, cnpj, QStringLiteral("Numeracao pulada"), 57,
         QStringLiteral("A partir da versão 4.00 o serviço de Inutilizadação foi descontinuado.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        versao(c.versao);
        EXPECT_EQ(erroDe([&] { ws.Inutiliza(c.cnpj, c.justificativa, 26, c.modelo, 1, 10, 12); }), c.erro);
        EXPECT_EQ(cte.Status(), TStatusRUVeCTe::stCTeIdle);
    }
    EXPECT_TRUE(sefaz->requisicoes().empty());
    EXPECT_TRUE(arquivos().isEmpty());
}

// 512000 characters pass, 512001 do not: the size is taken of the message as it goes (here a plain batch).
TEST_F(CTeNoSimulador, MessageSizeLimitIsInclusive) {
    versao(TVersaoCTe::ve300);
    Conhecimento* d = documento(1);
    TCTeRecepcao& envio = cte.WebServices().Enviar();
    // Sends one document with an observation of the given length and returns the size of the
    // message with the error, if any. The XML has to be written and signed again each time, and
    // the service cleared before its batch number is set.
    const auto enviarCom = [&](qsizetype observacao) {
        d->CTe().Compl->xObs = QString(observacao, QLatin1Char('a'));
        d->GerarXML();
        d->Assinar();
        envio.Clear();
        envio.SetLote(QStringLiteral("1"));
        envio.Sincrono = false;
        const QString erro = erroDe([&] { envio.Executar(); });
        return std::make_pair(envio.MsgUnZip().size(), erro);
    };
    // Measures the message with one character of observation. Each further letter adds one, since
    // the signature keeps its length.
    const qsizetype base = enviarCom(1).first;
    // To reach 512000, the one character already counted in base is added back. If base were 5000,
    // the observation would have 507001 letters and the message 5000 + 507000 characters.
    const auto [exato, semErro] = enviarCom(1 + 512000 - base);
    ASSERT_EQ(exato, 512000);
    // Only the size refusal is ruled out; an observation this long may be turned down for another
    // reason.
    EXPECT_FALSE(semErro.startsWith(QStringLiteral("Tamanho"))) << semErro.toStdString();
    // Counted after the message of the exact size, so the comparison below concerns just the one
    // that is a character too long.
    const size_t pedidos = sefaz->requisicoes().size();
    const auto [acima, erro] = enviarCom(1 + 512001 - base);
    ASSERT_EQ(acima, 512001);
    // 512001 divided by 1024 is just over 500 and is shown as a whole number, so the size named
    // equals the limit.
    EXPECT_EQ(erro,
              QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: 500 Kbytes"));
    EXPECT_EQ(sefaz->requisicoes().size(), pedidos);
}

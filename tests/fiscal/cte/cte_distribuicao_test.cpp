// The national distribution of the CT-e family and the free sending against the loopback authority: the
// requests by last NSU, by NSU and by key, every kind of the family and its events saved under their names in
// the download folders, and hostile answers that must write nothing outside the download folder.

#include "cte_simulador_fixture.h"
#include "fiscal/cte/cte_ws_distribuicao.h"
#include "fiscal/dfe/distdfe.h"

#include <QRegularExpression>

using namespace cte_simulador;

namespace {

const QString kNs = QStringLiteral("http://www.portalfiscal.inf.br/cte");

// Reads a reference document and strips its namespace declaration, because the callers nest it
// under a root that declares the same namespace. EXPECT is used since ASSERT cannot return from a
// function with a value: an unreadable file records a failure and yields empty text.
QString golden(const QString& nome) {
    QFile f(talvex::test::sourcePath(QStringLiteral(TALVEX_TEST_DATA_DIR "/golden/") + nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return QString::fromUtf8(f.readAll()).remove(QStringLiteral(" xmlns=\"") + kNs + QLatin1Char('"'));
}

// A document of the family processed as the distribution hands it out: the root, the document and its
// protocol.
QByteArray processado(const QString& raiz, const QString& documento) {
    // The protocol repeats the key found in the document's Id. When the Id is not "CTe" plus 44
    // digits nothing is captured, and chCTe goes out empty.
    const QString chave =
        QRegularExpression(QStringLiteral("Id=\"CTe([0-9]{44})\"")).match(documento).captured(1);
    return (QStringLiteral("<") + raiz + QStringLiteral(" xmlns=\"") + kNs +
            QStringLiteral("\" versao=\"4.00\">") + documento +
            QStringLiteral(
                "<protCTe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SIM</verAplic><chCTe>") +
            chave +
            QStringLiteral(
                "</chCTe><dhRecbto>2026-04-10T10:20:00-03:00</dhRecbto><nProt>135260000000001</nProt>"
                "<digVal>AAAA</digVal><cStat>100</cStat><xMotivo>Autorizado</xMotivo></infProt>"
                "</protCTe></") +
            raiz + QLatin1Char('>'))
        .toUtf8();
}

QByteArray eventoProcessado(const QString& id) {
    QString evento = golden(QStringLiteral("eventos/cancelamento_v4.00.xml"));
    // Replaces each Id attribute in the event. The event's other fields keep the values of the
    // reference file, so the key inside them need not agree with the id passed in.
    evento.replace(QRegularExpression(QStringLiteral("Id=\"[^\"]*\"")), QStringLiteral("Id=\"") + id + '"');
    return (QStringLiteral("<procEventoCTe xmlns=\"") + kNs + QStringLiteral("\" versao=\"4.00\">") + evento +
            QStringLiteral("<retEventoCTe versao=\"4.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SIM</verAplic>"
                           "<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado</xMotivo>"
                           "</infEvento></retEventoCTe></procEventoCTe>"))
        .toUtf8();
}

class CTeDistribuicao : public CTeNoSimulador {
protected:
    // The base set-up runs first and these settings go on top of it. Downloads go under "down" in
    // the test folder, the prefix later checks rely on, with levels added by issuer name, month
    // and kind.
    void SetUp() override {
        CTeNoSimulador::SetUp();
        TArquivosConfCTe& a = cte.Configuracoes().Arquivos();
        a.DownloadDFe.PathDownload = pasta.filePath(QStringLiteral("down"));
        a.DownloadDFe.SepararPorNome = true;
        a.SetSepararPorMes(true);
        a.AdicionarLiteral = true;
    }
    // Returns the component's own service object, so fields set for one request are still there at
    // the next unless they are overwritten.
    TCTeDistribuicaoDFe& op() { return cte.WebServices().DistribuicaoDFe(); }
    QString pedido() { return QString::fromStdString(ultimoPedido().body); }
};

} // namespace

TEST_F(CTeDistribuicao, RequestsByLastNsuByNsuAndByKeyWithThePartyPadded) {
    // Each row fills one of ultNSU, NSU and chave, and that choice selects distNSU, consNSU or
    // consChCTe. The party loses its punctuation and is padded with zeros: "123.456.789-0" has 10
    // digits and becomes the 11-digit CPF 01234567890, while the 13 digits of "6929383000163"
    // become a 14-digit CNPJ. An NSU is padded to 15 digits, so "12" becomes 000000000000012.
    struct Caso {
        const char* documento;
        const char* ultNSU;
        const char* NSU;
        const char* chave;
        const char* esperado;
    } casos[] = {
        {"06.929.383/0001-63", "12", "", "",
         "<CNPJ>06929383000163</CNPJ><distNSU><ultNSU>000000000000012</ultNSU>"},
        {"123.456.789-0", "", "7", "", "<CPF>01234567890</CPF><consNSU><NSU>000000000000007</NSU>"},
        {"6929383000163", "", "", "35260411222333000181570010000001231123456782",
         "<CNPJ>06929383000163</CNPJ><consChCTe><chCTe>35260411222333000181570010000001231123456782</chCTe>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        // All the fields are written in each turn, empty ones included, because the same object
        // serves every row and a leftover NSU or key could select the wrong query.
        op().cUFAutor = 35;
        op().CNPJCPF = QString::fromUtf8(c.documento);
        op().ultNSU = QString::fromLatin1(c.ultNSU);
        op().NSU = QString::fromLatin1(c.NSU);
        op().chCTe = QString::fromLatin1(c.chave);
        ASSERT_TRUE(op().Executar()) << op().Msg.toStdString() << log.join('\n').toStdString();
        const QString p = pedido();
        EXPECT_TRUE(p.contains(QStringLiteral("<cteDistDFeInteresse")) &&
                    p.contains(QStringLiteral("<cteDadosMsg>")))
            << p.toStdString();
        EXPECT_TRUE(p.contains(QStringLiteral("<tpAmb>2</tpAmb><cUFAutor>35</cUFAutor>") +
                               QString::fromLatin1(c.esperado)))
            << p.toStdString();
        // This service sends no SOAP header, unlike the status request of the free sending below,
        // whose header carries versaoDados.
        EXPECT_TRUE(ultimoPedido().cabecalho.isEmpty());
        // Nothing was queued for these parties. Status 137 still counts as a successful call, so
        // Executar returns true with an empty file list.
        EXPECT_EQ(op().retDistDFeInt().cStat, 137);
        EXPECT_TRUE(op().ListaArqs().isEmpty());
    }
    // The quotes are removed because a SOAPAction header value may travel in quotes; only the
    // address matters here.
    EXPECT_EQ(
        QString::fromStdString(ultimoPedido().soapAction).remove(QLatin1Char('"')),
        QStringLiteral("http://www.portalfiscal.inf.br/cte/wsdl/CTeDistribuicaoDFe/cteDistDFeInteresse"));
}

TEST_F(CTeDistribuicao, EveryKindAndItsEventsAreSavedUnderTheirNamesInAnswerOrder) {
    // The id is "ID", the event type 110111, the 44-digit key and the sequence 001.
    const QString id = QStringLiteral("ID11011135260411222333000181570010000001231123456782001");
    const QString cnpj = CNPJEmitente;
    autoridade->distribuir(
        cnpj, QStringLiteral("procCTe_v4.00.xsd"),
        processado(QStringLiteral("cteProc"), golden(QStringLiteral("cte_rodo_v4.00.xml"))));
    // The event is queued second, which is why index 1 is treated apart in the loops below. Moving
    // it means changing that index.
    autoridade->distribuir(cnpj, QStringLiteral("procEventoCTe_v4.00.xsd"), eventoProcessado(id));
    autoridade->distribuir(
        cnpj, QStringLiteral("procCTeOS_v4.00.xsd"),
        processado(QStringLiteral("cteOSProc"), golden(QStringLiteral("cteos_rodo_v4.00.xml"))));
    autoridade->distribuir(cnpj, QStringLiteral("procGTVe_v4.00.xsd"),
                           processado(QStringLiteral("GTVeProc"), golden(QStringLiteral("gtve_v4.00.xml"))));
    autoridade->distribuir(
        cnpj, QStringLiteral("procCTeSimp_v4.00.xsd"),
        processado(QStringLiteral("cteProcSimp"), golden(QStringLiteral("cte_simp_v4.00.xml"))));

    // Both passes ask from NSU 0, so the whole queue comes again and the same five documents are
    // saved under each month rule.
    for (const bool pelaEmissao : {false, true}) {
        SCOPED_TRACE(pelaEmissao);
        cte.Configuracoes().Arquivos().EmissaoPathCTe = pelaEmissao;
        // Events downloaded are kept whatever SalvarEvento says.
        cte.Configuracoes().Arquivos().SalvarEvento = false;
        ASSERT_TRUE(cte.DistribuicaoDFePorUltNSU(35, cnpj, QStringLiteral("0")))
            << log.join('\n').toStdString();
        EXPECT_EQ(op().retDistDFeInt().cStat, 138);
        const QStringList nomes = op().ListaArqs();
        // An ASSERT, because the loop below indexes five entries and must not run on a shorter
        // list.
        ASSERT_EQ(nomes.size(), 5);
        TdocZipCollection& docs = op().retDistDFeInt().docZip();
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            // The event is named by the digits of its id, without the "ID" prefix. The four
            // documents take their key plus "-cte.xml", whatever their kind, so CT-e OS and GTV-e
            // get no suffix of their own.
            const QString esperado = i == 1
                                         ? talvex::dfe::onlyDigits(id) + QStringLiteral("-procEventoCTe.xml")
                                         : docs[i].resDFe.chDFe + QStringLiteral("-cte.xml");
            EXPECT_EQ(nomes[i], esperado);
            // The expected name is built from this same key, so an empty key would match
            // "-cte.xml" on both sides; the length check rules that out.
            if (i != 1)
                EXPECT_EQ(docs[i].resDFe.chDFe.size(), 44);
            const QString completo = docs[i].NomeArq;
            EXPECT_TRUE(completo.endsWith(QLatin1Char('/') + esperado)) << completo.toStdString();
            EXPECT_TRUE(completo.startsWith(pasta.filePath(QStringLiteral("down"))))
                << completo.toStdString();
            EXPECT_TRUE(QFileInfo::exists(completo)) << completo.toStdString();
            // The month level comes from the document's date only when asked.
            const QString mes = pelaEmissao ? QStringLiteral("/202604/")
                                            : QDate::currentDate().toString(QStringLiteral("/yyyyMM/"));
            EXPECT_TRUE(completo.contains(mes)) << completo.toStdString();
        }
        EXPECT_TRUE(docs[1].NomeArq.contains(QStringLiteral("/Evento/Cancelamento/")));
    }
}

// A document of the size a long collection trip makes (sixty thousand NF-e keys, over 4 MB inflated) reads
// and is saved whole, and the answer's log line gives its fields in the authority's words.
TEST_F(CTeDistribuicao, ARealSizeDocumentReadsAndTheLogLineGivesTheAnswer) {
    QString doc = golden(QStringLiteral("cte_rodo_v4.00.xml"));
    // The dot does not match a line break by default, so the element has to stand on one line in
    // the reference file. The check below stops the test if it is not found, before an empty text
    // could be used as the search pattern.
    const QString nota = QRegularExpression(QStringLiteral("<infNFe>.*?</infNFe>")).match(doc).captured(0);
    ASSERT_FALSE(nota.isEmpty());
    // The count of 60000 checked later holds only while the reference file has a single infNFe.
    // Passing 4 MB takes about 70 bytes per copy.
    doc.replace(nota, nota.repeated(60000));
    const QByteArray grande = processado(QStringLiteral("cteProc"), doc);
    ASSERT_GT(grande.size(), 4 * 1024 * 1024);
    autoridade->distribuir(CNPJEmitente, QStringLiteral("procCTe_v4.00.xsd"), grande);
    // Earlier entries are dropped so that the log line looked for below can only come from this
    // call.
    log.clear();
    ASSERT_TRUE(cte.DistribuicaoDFePorUltNSU(35, CNPJEmitente, QStringLiteral("0")))
        << log.join('\n').left(2000).toStdString();
    ASSERT_EQ(op().ListaArqs().size(), 1);
    QFile salvo(op().retDistDFeInt().docZip()[0].NomeArq);
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly)) << salvo.fileName().toStdString();
    // Saved whole: every key of the trip.
    const QByteArray lido = salvo.readAll();
    // The count shows that no key was lost, and the closing root tag that the file was not cut at
    // its end.
    EXPECT_EQ(lido.count("<infNFe>"), 60000);
    EXPECT_TRUE(lido.endsWith("</cteProc>")) << lido.right(100).toStdString();

    // The answer's own dhResp, its clock time as written.
    const QRegularExpressionMatch dh =
        QRegularExpression(QStringLiteral("<dhResp>([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9:]{8})"))
            .match(op().RetWS);
    ASSERT_TRUE(dh.hasMatch()) << op().RetWS.left(600).toStdString();
    // The date is rearranged from the answer's own text: 2026-04-10T10:20:00 would read 10/04/2026
    // 10:20:00, with no shift to another time zone. Last and highest NSU are both 1 because a
    // single document was queued.
    const QString esperado =
        QStringLiteral("Versão Layout: 1.00 \r\nAmbiente: 2 \r\nVersão Aplicativo: SIM_DIST_1.00 \r\n"
                       "Status Código: 138 \r\nStatus Descrição: Documento(s) localizado(s) \r\n"
                       "Resposta: %1/%2/%3 %4 \r\nÚltimo NSU: 000000000000001 \r\n"
                       "Máximo NSU: 000000000000001 \r\n")
            .arg(dh.captured(3), dh.captured(2), dh.captured(1), dh.captured(4));
    // The list is searched for an entry equal to the whole text, so an extra space or a different
    // line ending in the log fails this check.
    EXPECT_TRUE(log.contains(esperado)) << log.join(QStringLiteral("\n----\n")).toStdString();
}

TEST_F(CTeDistribuicao, AHostileAnswerWritesNothingOutsideTheDownloadFolder) {
    const QString cnpj = CNPJEmitente;
    // This text stays unchanged: each altered entry works on a QString copy, since replace edits
    // in place, and the last entry needs the original.
    QString doc = golden(QStringLiteral("cte_rodo_v4.00.xml"));
    // A key that is a path, an issuer named to climb folders, an id that is not the event's.
    autoridade->distribuir(
        cnpj, QStringLiteral("procCTe_v4.00.xsd"),
        processado(QStringLiteral("cteProc"),
                   QString(doc).replace(QRegularExpression(QStringLiteral("Id=\"CTe[0-9]{44}\"")),
                                        QStringLiteral("Id=\"CTe../../../../../../x/ab\""))));
    // The lazy match takes the first xNome after the emit tag, which is the issuer's name, the one
    // that forms the folder level.
    const QString xNome =
        QRegularExpression(QStringLiteral("<emit>.*?<xNome>([^<]*)</xNome>")).match(doc).captured(1);
    autoridade->distribuir(
        cnpj, QStringLiteral("procCTe_v4.00.xsd"),
        processado(QStringLiteral("cteProc"),
                   QString(doc).replace(QStringLiteral("<xNome>") + xNome + QStringLiteral("</xNome>"),
                                        QStringLiteral("<xNome>../../../fora</xNome>"))));
    autoridade->distribuir(cnpj, QStringLiteral("procEventoCTe_v4.00.xsd"),
                           eventoProcessado(QStringLiteral("ID../../../../x")));
    // The untouched document comes last, to show that refused entries do not stop the ones after
    // them.
    autoridade->distribuir(cnpj, QStringLiteral("procCTe_v4.00.xsd"),
                           processado(QStringLiteral("cteProc"), doc));
    ASSERT_TRUE(cte.DistribuicaoDFePorUltNSU(35, cnpj, QStringLiteral("0"))) << log.join('\n').toStdString();
    // The climbing name keeps its letters as one level inside the folder; the bad key and id save nothing.
    const QStringList nomes = op().ListaArqs();
    // The renamed and the untouched document share one key and so one file name. The level by
    // issuer name keeps them in two files; without it the second would land on the first.
    ASSERT_EQ(nomes.size(), 2) << nomes.join(',').toStdString();
    const QStringList salvos = arquivos();
    ASSERT_EQ(salvos.size(), 2) << salvos.join(',').toStdString();
    for (const QString& f : salvos)
        EXPECT_TRUE(f.startsWith(QLatin1String("down/"))) << f.toStdString();
    // "../../../fora" is reduced to "fora", a plain folder under "down".
    EXPECT_TRUE(salvos.filter(QStringLiteral("down/fora/")).size() == 1) << salvos.join(',').toStdString();
    // Each refused entry leaves its own message, one for the key and one for the id, while the
    // call as a whole still succeeds.
    EXPECT_EQ(log.join('\n').count(QStringLiteral("não foi salvo")), 2) << log.join('\n').toStdString();

    // An entry that inflates beyond the reader's limit fails the whole answer: nothing more is written.
    autoridade->distribuir(cnpj, QStringLiteral("procCTe_v4.00.xsd"), QByteArray(33 * 1024 * 1024, ' '));
    // The entry holds 33 MB of spaces, 33792 KB against the limit of 32768 KB. Four documents were
    // queued before it, so it has NSU 5 and asking from 4 brings only this one.
    const QString erro = erroDe([&] { cte.DistribuicaoDFePorUltNSU(35, cnpj, QStringLiteral("4")); });
    // The reason and the entry, not the answer's text.
    EXPECT_EQ(erro, QStringLiteral("Não foi possível ler a resposta da distribuição de DF-e: Documento "
                                   "descompactado excede o tamanho máximo de 32768 KB (NSU 000000000000005). "
                                   "Nenhum documento desta resposta foi salvo."));
    // The same list as before the failed answer: nothing was added and nothing already saved was
    // removed.
    EXPECT_EQ(arquivos(), salvos);
}

TEST_F(CTeDistribuicao, TheKeyRoadsSendNothingAndAFailureRaisesItsReason) {
    // erroDe gives back the message of the exception raised, or "<sem erro>" when the call ends
    // normally. The two ways of asking by key fail with different texts, so both are checked in
    // full.
    EXPECT_EQ(
        erroDe([&] {
            cte.DistribuicaoDFe(35, CNPJEmitente, QStringLiteral("0"), QString(),
                                QStringLiteral("35260411222333000181570010000001231123456782"));
        }),
        QStringLiteral("Aguardando a SEFAZ implementar consulta pela chave, já existente para a NF-e."));
    EXPECT_EQ(erroDe([&] { cte.DistribuicaoDFePorChaveCTe(35, CNPJEmitente, QStringLiteral("1")); }),
              QStringLiteral("Aguardando a SEFAZ implementar esse recurso já existente para a NF-e."));
    // This has to come before the query by NSU, which does reach the authority. It shows that both
    // refusals were raised before any request left.
    EXPECT_TRUE(sefaz->requisicoes().empty());
    // The same component works normally after the two exceptions, so they leave no state behind
    // that blocks a later request.
    ASSERT_TRUE(cte.DistribuicaoDFePorNSU(35, CNPJEmitente, QStringLiteral("5")));
    EXPECT_EQ(op().retDistDFeInt().cStat, 137);
    EXPECT_EQ(op().Msg, QStringLiteral("Nenhum documento localizado"));
}

// The free sending: only to https, only with a SOAP action, the header's version from the message, and
// the answer's SOAP body handed back as it came.
TEST_F(CTeNoSimulador, TheFreeSendingGoesOnlyToHttpsWithItsActionAndGivesTheBody) {
    TCTeEnvioWebService& envio = cte.WebServices().EnvioWebService();
    // The versao attribute, 3.00, is the only place the version is given; it has to reappear in
    // Versao() and in the header's versaoDados.
    envio.XMLEnvio =
        QStringLiteral("<consStatServCte xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\">"
                       "<tpAmb>2</tpAmb><xServ>STATUS</xServ></consStatServCte>");
    envio.SoapActionEnvio = QStringLiteral("http://www.portalfiscal.inf.br/cte/wsdl/CteStatusServico");
    // The address is the valid one with only its scheme changed, so the refusal can only be due to
    // http.
    envio.URLEnvio = sefaz->url(talvex::test::sefaz_cte::Status)
                         .replace(QStringLiteral("https://"), QStringLiteral("http://"));
    EXPECT_TRUE(erroDe([&] { envio.Executar(); }).startsWith(QStringLiteral("Endereço recusado")));
    envio.URLEnvio = sefaz->url(talvex::test::sefaz_cte::Status);
    envio.SoapActionEnvio.clear();
    // Any error will do here, because only the refusal of an empty action matters and not its
    // wording.
    EXPECT_NE(erroDe([&] { envio.Executar(); }), QStringLiteral("<sem erro>"));
    // Both refusals come before the connection: the authority has recorded no request so far.
    EXPECT_TRUE(sefaz->requisicoes().empty());

    envio.SoapActionEnvio = QStringLiteral("http://www.portalfiscal.inf.br/cte/wsdl/CteStatusServico");
    ASSERT_TRUE(envio.Executar()) << log.join('\n').toStdString();
    EXPECT_EQ(envio.Versao(), QStringLiteral("3.00"));
    const auto p = ultimoPedido();
    EXPECT_TRUE(p.cabecalho.contains(QStringLiteral("<versaoDados>3.00</versaoDados>")))
        << p.cabecalho.toStdString();
    // Either form is accepted: the service's result element as the outermost one, or the status
    // answer somewhere in the text. The next check makes sure the SOAP envelope around it is gone.
    EXPECT_TRUE(envio.RetWS.trimmed().startsWith(QStringLiteral("<cteStatusServicoCTResult")) ||
                envio.RetWS.contains(QStringLiteral("<retConsStatServCte")))
        << envio.RetWS.toStdString();
    EXPECT_FALSE(envio.RetWS.contains(QStringLiteral("Body")));
    // The component must be back in its idle state after the sending, or it would still appear
    // busy to its caller.
    EXPECT_EQ(cte.Status(), RUVeCTeConversao::TStatusRUVeCTe::stCTeIdle);
}

// Distribution of the documents addressed to the company against the loopback authority: the request forms,
// the names and folders of what comes back, the event-saving setting, and answers a hostile peer could send.

#include "fiscal/dfe/distdfe.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/nfe/nfe_ws_distribuicao.h"
#include "platform/xml/xml_util.h"

#include "nfe_simulador_fixture.h"
#include "test_paths.h"

#include <QRegularExpression>

namespace distribuicao {

// The leading zero matters: a 13-digit form without it has to be padded back to these 14 digits
// before it is sent.
const QString kInteressado = QStringLiteral("06929383000163");
// 44 digits, with kInteressado at positions 7 to 20, so in these tests the issuer and the party
// asking are the same company.
const QString kChave = QStringLiteral("35240506929383000163550010000001231000001234");
const QString kNs = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// Builds a note summary as the authority would send it. Only the name is escaped; the key goes in
// verbatim, so a test can pass something that is not a key, as long as it holds no markup
// characters.
QString resNFe(const QString& chave, const QString& xNome) {
    return QStringLiteral(
               "<resNFe xmlns=\"%1\" versao=\"1.01\"><chNFe>%2</chNFe><CNPJ>%3</CNPJ><xNome>%4</xNome>"
               "<IE>110042490114</IE><dhEmi>2024-05-10T10:00:00-03:00</dhEmi><tpNF>1</tpNF>"
               "<vNF>150.00</vNF><digVal>vFL68WETQSW5fFvEkmyzTw0Bu5c=</digVal>"
               "<dhRecbto>2024-05-10T10:01:00-03:00</dhRecbto><nProt>135240000000001</nProt>"
               "<cSitNFe>1</cSitNFe></resNFe>")
        .arg(kNs, chave, kInteressado, xNome.toHtmlEscaped());
}

// The multi-string arg fills %1 to %3 in one pass and leaves %4, the lowest marker remaining, for
// the integer overload. The sequence is written unpadded: 1 gives "1" here, and the two digits
// "01" appear only in the file name.
QString resEvento(const QString& chave, int seq) {
    return QStringLiteral(
               "<resEvento xmlns=\"%1\" versao=\"1.01\"><cOrgao>35</cOrgao><CNPJ>%2</CNPJ>"
               "<chNFe>%3</chNFe><dhEvento>2024-05-11T09:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
               "<nSeqEvento>%4</nSeqEvento><xEvento>Cancelamento</xEvento>"
               "<dhRecbto>2024-05-11T09:00:05-03:00</dhRecbto><nProt>135240000000002</nProt></resEvento>")
        .arg(kNs, kInteressado, chave)
        .arg(seq);
}

// The Id and the key are separate parameters because the file name is taken from the Id: a test
// can pair a good key with a bad Id. The key fills %4 twice, in the event and in its receipt.
QString procEvento(const QString& id, const QString& chave) {
    return QStringLiteral(
               "<procEventoNFe xmlns=\"%1\" versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"%2\">"
               "<cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>%3</CNPJ><chNFe>%4</chNFe>"
               "<dhEvento>2024-05-12T08:00:00-03:00</dhEvento><tpEvento>210210</tpEvento><nSeqEvento>1</"
               "nSeqEvento>"
               "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Ciencia da "
               "Operacao</descEvento>"
               "</detEvento></infEvento></evento><retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb>"
               "<verAplic>AN</verAplic><cOrgao>91</cOrgao><cStat>135</cStat><xMotivo>Evento "
               "registrado</xMotivo>"
               "<chNFe>%4</chNFe><tpEvento>210210</tpEvento><nSeqEvento>1</nSeqEvento>"
               "<dhRegEvento>2024-05-12T08:00:09-03:00</dhRegEvento><nProt>891240000000003</nProt></"
               "infEvento>"
               "</retEvento></procEventoNFe>")
        .arg(kNs, id, kInteressado, chave);
}

// Runs the component against the simulated authority. The service object keeps the result of its
// last call, so the tests issue a request first and then read the status, file list and documents
// through op().
class DistribuicaoNoSimulador : public nfe_simulador::ComponenteNoSimulador {
protected:
    TDistribuicaoDFe& op() { return nfe.WebServices().DistribuicaoDFe(); }
    QString download() const { return pasta.filePath(QStringLiteral("download")); }
    // The data message of the last request.
    QString ultimoPedido() const {
        // With no request recorded this gives an empty string, so the checks on it fail by
        // comparison instead of reading back() of an empty list.
        const auto r = sefaz->requisicoes();
        return r.empty() ? QString() : r.back().dados;
    }
    static QString elemento(const QString& xml, const char* nome) {
        // Matches only an element without attributes or children, and the exact tag: "NSU" does
        // not match inside "<ultNSU>". A missing element gives an empty string, which differs from
        // every value expected by the callers.
        const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(nome)));
        return re.match(xml).captured(1);
    }
    // The order of publication is part of the contract: documents are numbered from 1, so these
    // four become NSU 1 to 4. The tests rely on it when they index the file list, expect ultNSU to
    // end in 4, and ask for NSU 2 to get the full note. A new document belongs at the end, or
    // those expectations must change too.
    void publicar() {
        autoridade->distribuir(kInteressado, QStringLiteral("resNFe_v1.01.xsd"),
                               resNFe(kChave, QStringLiteral("EMPRESA EMITENTE LTDA")).toUtf8());
        // This note comes from a fixture file with its own key, not kChave, so its expected name
        // and content are checked differently from the other three.
        const QByteArray proc =
            evento_teste::lerTexto(talvex::test::fixturePath(QStringLiteral("nfe/nfe_layout4_com_prot.xml")))
                .toUtf8();
        autoridade->distribuir(kInteressado, QStringLiteral("procNFe_v4.00.xsd"), proc);
        autoridade->distribuir(kInteressado, QStringLiteral("resEvento_v1.01.xsd"),
                               resEvento(kChave, 1).toUtf8());
        autoridade->distribuir(
            kInteressado, QStringLiteral("procEventoNFe_v1.00.xsd"),
            procEvento(QStringLiteral("ID210210") + kChave + QStringLiteral("01"), kChave).toUtf8());
    }
};

// When several selectors are given, the NSU wins over the key and the key over the last NSU. Each
// row fills in the loser as well, so a changed precedence shows up.
TEST_F(DistribuicaoNoSimulador, TheRequestNamesTheInterestedPartyAndOneSelector) {
    struct Caso {
        const char* nome;
        QString cnpjcpf, ultNSU, nsu, chave;
        const char* documento; // tag = value
        const char* seletor;   // tag = value
    };
    // Punctuation is stripped and numbers are padded: "529.982.247-25" goes out as a CPF of 11
    // digits, 13 digits become a CNPJ with a leading zero, and "12" or " 77 " is trimmed and
    // filled to 15 digits.
    const Caso casos[] = {
        {"CPF de 11", QStringLiteral("529.982.247-25"), QStringLiteral("12"), QString(), QString(),
         "CPF=52998224725", "ultNSU=000000000000012"},
        {"CNPJ de 13", QStringLiteral("6929383000163"), QStringLiteral("0"), QString(), QString(),
         "CNPJ=06929383000163", "ultNSU=000000000000000"},
        {"NSU antes da chave", kInteressado, QStringLiteral("5"), QStringLiteral(" 77 "), kChave,
         "CNPJ=06929383000163", "NSU=000000000000077"},
        {"chave antes do último NSU", kInteressado, QStringLiteral("5"), QString(), kChave,
         "CNPJ=06929383000163", "chNFe=35240506929383000163550010000001231000001234"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Nothing published: the authority answers 137, which is a success without documents.
        ASSERT_TRUE(nfe.DistribuicaoDFe(35, c.cnpjcpf, c.ultNSU, c.nsu, c.chave))
            << log.join('\n').toStdString();
        EXPECT_EQ(op().retDistDFeInt().cStat, 137);
        EXPECT_TRUE(op().ListaArqs().isEmpty());
        const QString pedido = ultimoPedido();
        // Each expectation is split at the equals sign, the left part being the tag to look up and
        // the right part its text in the request.
        for (const char* par : {c.documento, c.seletor}) {
            const QString p = QString::fromUtf8(par);
            const QString tag = p.section(QLatin1Char('='), 0, 0);
            EXPECT_EQ(elemento(pedido, tag.toUtf8().constData()), p.section(QLatin1Char('='), 1))
                << pedido.toStdString();
        }
        EXPECT_EQ(elemento(pedido, "cUFAutor"), QStringLiteral("35"));
        // The value check alone would pass if a second selector were sent along, so the three
        // wrapper elements are counted together and must add up to one.
        const int seletores = pedido.count(QLatin1String("<distNSU>")) +
                              pedido.count(QLatin1String("<consNSU>")) +
                              pedido.count(QLatin1String("<consChNFe>"));
        EXPECT_EQ(seletores, 1);
    }
    // The national environment's address was used, with the service's own action.
    const auto r = sefaz->requisicoes();
    ASSERT_FALSE(r.empty());
    EXPECT_NE(r.back().soapAction.find("NFeDistribuicaoDFe/nfeDistDFeInteresse"), std::string::npos);
    EXPECT_TRUE(arquivos().filter(QStringLiteral("download/")).isEmpty());
}

TEST_F(DistribuicaoNoSimulador, EachDocumentIsNamedFromItsKeyAndSavedInItsDownloadFolder) {
    publicar();
    // Needed for the two event documents to reach the disk; the notes are written without it, as
    // the next test shows.
    nfe.Configuracoes().Arquivos().SalvarEvento = true;
    ASSERT_TRUE(nfe.DistribuicaoDFePorUltNSU(35, kInteressado, QStringLiteral("0")))
        << log.join('\n').toStdString();
    EXPECT_EQ(op().retDistDFeInt().cStat, 138);
    EXPECT_EQ(op().retDistDFeInt().ultNSU, QStringLiteral("000000000000004"));
    // An event's name is its type code, the key and a two-digit sequence: 110111, then kChave,
    // then 01. For the processed event that same string is its Id without the leading "ID". Notes
    // use the key alone.
    const QStringList esperados = {
        kChave + QStringLiteral("-resNFe.xml"),
        QStringLiteral("43180906929383000163550010000000261000010301-nfe.xml"),
        QStringLiteral("110111") + kChave + QStringLiteral("01-resEventoNFe.xml"),
        QStringLiteral("210210") + kChave + QStringLiteral("01-procEventoNFe.xml"),
    };
    const QStringList lista = op().ListaArqs();
    ASSERT_EQ(lista.size(), esperados.size()) << lista.join(' ').toStdString();
    for (int i = 0; i < lista.size(); ++i) {
        SCOPED_TRACE(esperados[i].toStdString());
        EXPECT_TRUE(lista[i].startsWith(QDir(download()).absolutePath() + QLatin1Char('/')));
        EXPECT_EQ(QFileInfo(lista[i]).fileName(), esperados[i]);
        // The unpacked document is the file's content.
        EXPECT_TRUE(QFileInfo::exists(lista[i]));
        // Index 1 is the fixture note, which carries another key, so its root element is looked
        // for instead of kChave.
        EXPECT_TRUE(evento_teste::lerTexto(lista[i]).contains(i == 1 ? QStringLiteral("nfeProc") : kChave));
        // The path is kept on the document as well as in the list, at the same index, so the two
        // must agree.
        EXPECT_EQ(op().retDistDFeInt().docZip()[i].NomeArq, lista[i]);
    }
    EXPECT_EQ(op().NomeArq(), esperados.last());
    // The summaries' date-times are the instants they state, whatever the machine's zone.
    const auto utc = [](int dia, int h, int m) {
        return QDateTime(QDate(2024, 5, dia), QTime(h, m), Qt::UTC);
    };
    EXPECT_EQ(op().retDistDFeInt().docZip()[0].resDFe.dhEmi, utc(10, 13, 0));
    EXPECT_EQ(op().retDistDFeInt().docZip()[0].resDFe.dhRecbto, utc(10, 13, 1));
    EXPECT_EQ(op().retDistDFeInt().docZip()[2].resEvento.dhEvento, utc(11, 12, 0));

    // Asked by NSU, only that one comes back.
    ASSERT_TRUE(nfe.DistribuicaoDFePorNSU(35, kInteressado, QStringLiteral("2")));
    ASSERT_EQ(op().ListaArqs().size(), 1);
    EXPECT_TRUE(op().ListaArqs()[0].endsWith(esperados[1]));
}

// The list still holds a path for an event that was not written, so a caller cannot take a listed
// path as proof that the file exists. Indexes 0 and 1 are the notes, 2 and 3 the events.
TEST_F(DistribuicaoNoSimulador, WithoutEventSavingEventsAreListedButNotWritten) {
    publicar();
    nfe.Configuracoes().Arquivos().SalvarEvento = false;
    ASSERT_TRUE(nfe.DistribuicaoDFePorUltNSU(35, kInteressado, QStringLiteral("0")));
    const QStringList lista = op().ListaArqs();
    ASSERT_EQ(lista.size(), 4);
    EXPECT_TRUE(QFileInfo::exists(lista[0]));
    EXPECT_TRUE(QFileInfo::exists(lista[1]));
    EXPECT_FALSE(QFileInfo::exists(lista[2]));
    EXPECT_FALSE(QFileInfo::exists(lista[3]));
    EXPECT_EQ(arquivos().filter(QStringLiteral("Evento")).size(), 0);

    // Saving off: listed, nothing written at all.
    QDir(download()).removeRecursively();
    nfe.Configuracoes().Arquivos().Salvar = false;
    ASSERT_TRUE(nfe.DistribuicaoDFePorUltNSU(35, kInteressado, QStringLiteral("0")));
    EXPECT_EQ(op().ListaArqs().size(), 4);
    EXPECT_TRUE(arquivos().filter(QStringLiteral(".xml")).filter(QStringLiteral("download")).isEmpty());
}

// The four documents attack the name through each of its sources: the summary's key, the issuer's
// name used as a folder, the event's key and the processed event's Id. One bad document does not
// fail the call; it is skipped and logged while the rest are handled.
TEST_F(DistribuicaoNoSimulador, AHostileAnswerWritesNothingOutsideTheDownloadFolder) {
    nfe.Configuracoes().Arquivos().SalvarEvento = true;
    // Turns the issuer's name into a folder level, without which the second document's
    // "../../../fora" would never take part in the path.
    nfe.Configuracoes().Arquivos().DownloadDFe.SepararPorNome = true;
    nfe.Configuracoes().Arquivos().SepararPorCNPJ = true;
    autoridade->distribuir(kInteressado, QStringLiteral("resNFe_v1.01.xsd"),
                           resNFe(QStringLiteral("../../x"), QStringLiteral("EMPRESA")).toUtf8());
    autoridade->distribuir(kInteressado, QStringLiteral("resNFe_v1.01.xsd"),
                           resNFe(kChave, QStringLiteral("../../../fora")).toUtf8());
    autoridade->distribuir(kInteressado, QStringLiteral("resEvento_v1.01.xsd"),
                           resEvento(QStringLiteral("/etc/passwd"), 1).toUtf8());
    autoridade->distribuir(kInteressado, QStringLiteral("procEventoNFe_v1.00.xsd"),
                           procEvento(QStringLiteral("ID../../../x"), kChave).toUtf8());
    ASSERT_TRUE(nfe.DistribuicaoDFePorUltNSU(35, kInteressado, QStringLiteral("0")))
        << log.join('\n').toStdString();

    // Only the document with a real key is named; its issuer's name is a folder level without the climb.
    ASSERT_EQ(op().ListaArqs().size(), 1) << op().ListaArqs().join(' ').toStdString();
    EXPECT_TRUE(op().ListaArqs()[0].endsWith(kChave + QStringLiteral("-resNFe.xml")));
    // Every file under the test folder must lie in the download folder, except the services file,
    // which does not come from the answer.
    for (const QString& f : arquivos())
        EXPECT_TRUE(f.startsWith(QLatin1String("download/")) || f == QLatin1String("servicos.ini"))
            << f.toStdString();
    EXPECT_EQ(arquivos().filter(QStringLiteral("download/")).size(), 1) << arquivos().join(' ').toStdString();
    // Three of the four documents have no usable name, and each must leave a message in the log.
    EXPECT_GE(log.filter(QStringLiteral("não foi salvo")).size(), 3);

    // A document that unpacks beyond the limit: the answer is refused and nothing more is written.
    QDir(download()).removeRecursively();
    // 40 MiB of spaces come before an otherwise valid summary, so size is the only reason for
    // refusal. It is the fifth document published, and asking from last NSU 4 leaves the earlier
    // four out of the answer.
    autoridade->distribuir(kInteressado, QStringLiteral("resNFe_v1.01.xsd"),
                           QByteArray(40 * 1024 * 1024, ' ') +
                               resNFe(kChave, QStringLiteral("EMPRESA")).toUtf8());
    // The message says why the answer was refused, not only that it was.
    EXPECT_TRUE(nfeErroDe([&] {
                    nfe.DistribuicaoDFePorUltNSU(35, kInteressado, QStringLiteral("4"));
                }).contains(QStringLiteral("excede o tamanho máximo")));
    // The list had one entry after the previous call; a refused answer must not leave that old
    // result behind.
    EXPECT_TRUE(op().ListaArqs().isEmpty());
    EXPECT_TRUE(arquivos().filter(QStringLiteral("download/")).isEmpty());
}

TEST_F(DistribuicaoNoSimulador, ARefusalRaisesWithTheAuthoritysReasonUnlessTheLogHandlerTakesIt) {
    talvex::test::SefazResposta recusa;
    recusa.body = talvex::test::SefazSimulador::envelope(
        QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeDistribuicaoDFe"),
        QStringLiteral("<retDistDFeInt xmlns=\"%1\" versao=\"1.01\"><tpAmb>2</tpAmb><verAplic>AN</verAplic>"
                       "<cStat>656</cStat><xMotivo>Rejeição: Consumo Indevido</xMotivo>"
                       "<dhResp>2024-05-12T08:00:00-03:00</dhResp><ultNSU>000000000000000</ultNSU>"
                       "<maxNSU>000000000000000</maxNSU></retDistDFeInt>")
            .arg(kNs),
        QStringLiteral("nfeDistDFeInteresseResult"));
    // The prepared answer replaces what the authority would have built and serves both calls
    // below, first with the error raised and then with it handled.
    sefaz->responder(talvex::test::sefaz_nfe::Distribuicao, recusa);
    EXPECT_EQ(nfeErroDe([&] { nfe.DistribuicaoDFePorUltNSU(35, kInteressado, QStringLiteral("0")); }),
              QStringLiteral("Rejeição: Consumo Indevido"));
    // The answer's fields are filled in before the error is raised, so a caller that catches it
    // can still read the status.
    EXPECT_EQ(op().retDistDFeInt().cStat, 656);
    // With the handler taking the error, the same refusal comes back as a false return and a log
    // line instead of an exception.
    tratarErros = true;
    EXPECT_FALSE(nfe.DistribuicaoDFePorUltNSU(35, kInteressado, QStringLiteral("0")));
    EXPECT_TRUE(log.contains(QStringLiteral("ERRO: Rejeição: Consumo Indevido")));
}

// An answer of the other environment, or a document of another key than the one asked for, is no answer to
// the request: refused with what differs, and nothing is written.
TEST_F(DistribuicaoNoSimulador, AnAnswerOfAnotherEnvironmentOrKeyIsRefused) {
    const QString outra = QStringLiteral("35240506929383000163550010000009991000009996");
    // The other key's summary mentions the one asked for, so that the authority picks it.
    autoridade->distribuir(kInteressado, QStringLiteral("resNFe_v1.01.xsd"),
                           resNFe(outra, QStringLiteral("EMPRESA ") + kChave).toUtf8());
    const QString chave = nfeErroDe([&] { nfe.DistribuicaoDFePorChaveNFe(35, kInteressado, kChave); });
    // The message has to carry both keys, the one received and the one requested, so the mismatch
    // can be seen from the text alone.
    EXPECT_TRUE(chave.contains(outra) && chave.contains(kChave)) << chave.toStdString();
    EXPECT_TRUE(arquivos().filter(QStringLiteral("download/")).isEmpty());

    talvex::test::SefazResposta producao;
    // Status 137 counts as success elsewhere in these tests, so the environment code, 1 here
    // against the 2 of the other answers, is the only ground for refusal.
    producao.body = talvex::test::SefazSimulador::envelope(
        QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeDistribuicaoDFe"),
        QStringLiteral("<retDistDFeInt xmlns=\"%1\" versao=\"1.01\"><tpAmb>1</tpAmb><verAplic>AN</verAplic>"
                       "<cStat>137</cStat><xMotivo>Nenhum documento localizado</xMotivo>"
                       "<dhResp>2024-05-12T08:00:00-03:00</dhResp><ultNSU>000000000000000</ultNSU>"
                       "<maxNSU>000000000000000</maxNSU></retDistDFeInt>")
            .arg(kNs),
        QStringLiteral("nfeDistDFeInteresseResult"));
    sefaz->responder(talvex::test::sefaz_nfe::Distribuicao, producao);
    const QString ambiente =
        nfeErroDe([&] { nfe.DistribuicaoDFePorUltNSU(35, kInteressado, QStringLiteral("0")); });
    EXPECT_TRUE(ambiente.contains(QStringLiteral("ambiente de Produção"))) << ambiente.toStdString();
}

// Calls the naming function directly, without the simulator. An empty expected ending means that
// no name may be produced at all.
TEST(NomeDistribuicao, OnlyA44DigitKeyMakesAName) {
    struct Caso {
        TSchemaDFe schema;
        QString chave, id;
        int seq;
        const char* nome;
    };
    const QString k = kChave;
    // The rejected keys cover a short one of 43 digits, one of 44 characters ending in a letter,
    // and a full key behind a path prefix. A processed event whose Id lacks the two sequence
    // digits gets no name even though its key is good, and neither does a schema of another
    // document type.
    const Caso casos[] = {
        {TSchemaDFe::schresNFe, k, QString(), 0, "-resNFe.xml"},
        {TSchemaDFe::schprocNFe, k, QString(), 0, "-nfe.xml"},
        {TSchemaDFe::schresNFe, k.left(43), QString(), 0, ""},
        {TSchemaDFe::schresNFe, k.left(43) + QLatin1Char('A'), QString(), 0, ""},
        {TSchemaDFe::schresNFe, QStringLiteral("..\\") + k, QString(), 0, ""},
        {TSchemaDFe::schresEvento, k, QString(), 1, "01-resEventoNFe.xml"},
        {TSchemaDFe::schresEvento, k, QString(), 12, "12-resEventoNFe.xml"},
        {TSchemaDFe::schprocEventoNFe, k, QStringLiteral("ID110111") + k + QStringLiteral("02"), 0,
         "02-procEventoNFe.xml"},
        {TSchemaDFe::schprocEventoNFe, k, QStringLiteral("ID110111") + k, 0, ""},
        {TSchemaDFe::schresCTe, k, QString(), 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString::number(int(c.schema)).toStdString() + " " + c.chave.toStdString() + " " +
                     c.nome);
        TdocZipCollectionItem item;
        item.schema = c.schema;
        // Both summaries receive the same key, so one loop serves every row and the schema decides
        // which part is read. The sequence stays 0 for the processed event, which shows that its
        // "02" comes from the Id.
        item.resDFe.chDFe = c.chave;
        item.resEvento.chDFe = c.chave;
        item.resEvento.tpEvento = TRUVeTipoEvento::teCancelamento;
        item.resEvento.nSeqEvento = short(c.seq);
        item.procEvento.Id = c.id;
        const QString nome = talvex::nfe::nomeArquivoDistribuicao(item);
        if (QByteArray(c.nome).isEmpty())
            EXPECT_EQ(nome, QString());
        else
            EXPECT_TRUE(nome.endsWith(QLatin1String(c.nome)) && nome.contains(k)) << nome.toStdString();
    }
}

} // namespace distribuicao

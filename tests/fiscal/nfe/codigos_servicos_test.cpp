/*
 * Checks how an operation leads to its web service name and its request schema, and how a schema
 * leads to its file name or event code. One test compares the names with the .xsd files found
 * under the schema path, so it needs those packages on disk, while the others work from fixed
 * tables. The last test covers the codes of event details, the CSC administration and the QR code
 * version.
 */
#include "casos_conversao.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "test_paths.h"

#include <QDirIterator>
#include <QSet>

using namespace RUVeNFeConversao;

namespace {

// Base names ("e110110", "consReciNFe") of the published NF-e schema files in the shipped packages.
QSet<QString> nomesDeSchemasPublicados(Qt::CaseSensitivity cs) {
    QSet<QString> nomes;
    QDirIterator it(talvex::test::schemaPath("nfe"), {"*.xsd"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // nextFileInfo also moves the iterator on, so it has to be called exactly once per turn.
        const QString nome = it.nextFileInfo().fileName();
        // The version suffix is cut at the first "_v": "nfe_v4.00.xsd" becomes "nfe". For a name
        // without "_v" indexOf gives -1, and left then returns the whole name, extension included.
        const QString base = nome.left(nome.indexOf(QLatin1String("_v")));
        // The set merges a schema that is present in several versions. With the case-insensitive
        // choice the names are stored in lower case, so the caller has to lower its own text
        // before looking it up.
        nomes.insert(cs == Qt::CaseSensitive ? base : base.toLower());
    }
    return nomes;
}

} // namespace

// Reading a service name does not undo writing it: LayNFeCCe writes "RecepcaoEvento", which reads
// back as LayNFeEventoAN. Code that needs the exact operation has to keep the member and not the
// name.
TEST(CodigosServicos, ServiceNamesOfTheOperations) {
    casos::conferir(std::vector<casos::Leitura>{
        // Three operations share the event service; the last pair wins.
        LEITURA(ServicoToLayOut, "recepcaoevento", TLayOut::LayNFeEventoAN, true),
        LEITURA(ServicoToLayOut, "RecepcaoEvento", TLayOut::LayNFeEventoAN, true),
        LEITURA(ServicoToLayOut, "NfeConsulta", TLayOut::LayNfeRecepcao, false),
        LEITURA(ServicoToLayOut, "NFEAUTORIZACAO", TLayOut::LayNfeAutorizacao, true),
        LEITURA(ServicoToLayOut, "NFeDistribuicaoDFe", TLayOut::LayDistDFeInt, true),
        // The address-only members carry the empty name; the last of them is what the empty text reads as.
        LEITURA(ServicoToLayOut, "", TLayOut::LayURLConsultaNFCe, true),
    });
    casos::conferir(std::vector<casos::Escrita>{
        ESCRITA(LayOutToServico, TLayOut::LayNfeConsulta, "NfeConsultaProtocolo"),
        ESCRITA(LayOutToServico, TLayOut::LayNFeCCe, "RecepcaoEvento"),
        ESCRITA(LayOutToServico, TLayOut::LayNFeDownloadNFe, "NfeDownloadNF"),
        ESCRITA(LayOutToServico, TLayOut::LayNFCeEPEC, "EventoEPEC"),
        ESCRITA(LayOutToServico, TLayOut::LayURLConsultaNFCe, ""),
        ESCRITA(LayOutToServico, TLayOut::LayNFeURLQRCode, ""),
    });

    // An address-only operation has no request schema and answers schErro, the value by which the
    // schema test further down skips it.
    EXPECT_EQ(LayOutToSchema(TLayOut::LayNfeAutorizacao), TSchemaNFe::schNfe);
    EXPECT_EQ(LayOutToSchema(TLayOut::LayNfeRetAutorizacao), TSchemaNFe::schretEnviNFe);
    EXPECT_EQ(LayOutToSchema(TLayOut::LayNFeEventoAN), TSchemaNFe::schenvEvento);
    EXPECT_EQ(LayOutToSchema(TLayOut::LayNfeInutilizacao), TSchemaNFe::schInutNFe);
    EXPECT_EQ(LayOutToSchema(TLayOut::LayURLConsultaNFe), TSchemaNFe::schErro);

    EXPECT_EQ(SchemaNFeToStr(TSchemaNFe::schconsReciNFe), "consReciNFe");
    EXPECT_EQ(SchemaNFeToStr(TSchemaNFe::schNfe), "Nfe");
    EXPECT_EQ(SchemaNFeToStr(TSchemaNFe::schErro), "Erro");
    EXPECT_EQ(SchemaNFeToStr(TSchemaNFe::schAtualizacaoDataPrevisaoEntrega),
              "AtualizacaoDataPrevisaoEntrega");
    // An empty event code means that the schema is not the detail of one event. The envelope
    // schenvEvento is such a case, while schCancGenerico has the code e110001.
    EXPECT_EQ(SchemaEventoToStr(TSchemaNFe::schEnvConfRecebto), "");
    EXPECT_EQ(SchemaEventoToStr(TSchemaNFe::schCancGenerico), "e110001");
    EXPECT_EQ(SchemaEventoToStr(TSchemaNFe::schenvEvento), "");
}

// The schema names are file names: each must name a schema the authorities publish.
TEST(CodigosServicos, SchemaNamesNamePublishedSchemaFiles) {
    const QSet<QString> exatos = nomesDeSchemasPublicados(Qt::CaseSensitive);
    // This stops the test at once, since with an empty set the checks below would all fail and
    // hide the real cause, a wrong path.
    ASSERT_FALSE(exatos.isEmpty()) << "no schemas under " << talvex::test::schemaPath("nfe").toStdString();
    int eventos = 0;
    // The loop runs over the numbers from 0 to this member, so a schema added after it would go
    // unchecked until the bound is moved.
    for (int i = 0; i <= int(TSchemaNFe::schAtualizacaoDataPrevisaoEntrega); ++i) {
        const QString evento = SchemaEventoToStr(static_cast<TSchemaNFe>(i));
        if (evento.isEmpty())
            continue;
        ++eventos;
        EXPECT_TRUE(exatos.contains(evento)) << evento.toStdString();
    }
    // The count guards the skip above: a member that lost its event code would give an empty text
    // and drop out of the loop unnoticed. A new event has to raise this number.
    EXPECT_EQ(eventos, 34);

    // The operations' request schemas; the published files differ from the member names in letter case only
    // ("nfe_v4.00.xsd" for schNfe). Voiding by cancNFe and the CSC administration have no file in the
    // packages.
    const QSet<QString> semCaixa = nomesDeSchemasPublicados(Qt::CaseInsensitive);
    // Operations are walked by number as well, so the bound has to follow the last member.
    for (int i = 0; i <= int(TLayOut::LayURLConsultaNFCe); ++i) {
        const TSchemaNFe schema = LayOutToSchema(static_cast<TLayOut>(i));
        if (schema == TSchemaNFe::schErro || schema == TSchemaNFe::schcancNFe ||
            schema == TSchemaNFe::schadmCscNFCe)
            continue;
        // Both sides are in lower case here, unlike the event codes above, which must match
        // exactly.
        EXPECT_TRUE(semCaixa.contains(SchemaNFeToStr(schema).toLower()))
            << SchemaNFeToStr(schema).toStdString();
    }
}

// The author codes have gaps: "4" and "7" fail although "5" and "8" are read. For
// StrToAutorizacao, an unknown "2" falls back to taNaoPermite and not to taNaoInformar, which is
// kept for the empty text.
TEST(CodigosServicos, EventDetailAndCscCodes) {
    casos::conferir(std::vector<casos::Leitura>{
        LEITURA(StrToTipoAutor, "8", TDFeTipoAutor::taEmpresaSucessora, true),
        LEITURA(StrToTipoAutor, "4", TDFeTipoAutor::taEmpresaEmitente, false),
        LEITURA(StrToTipoAutor, "7", TDFeTipoAutor::taEmpresaEmitente, false),
        LEITURA(StrToTipoAutor, "5", TDFeTipoAutor::taFisco, true),
        LEITURA(StrToAutorizacao, "", TAutorizacao::taNaoInformar, true),
        LEITURA(StrToAutorizacao, "2", TAutorizacao::taNaoPermite, false),
        LEITURA(StrTotpMotivo, "4", TtpMotivo::tmOutro, true),
        LEITURA(StrTotpMotivo, "0", TtpMotivo::tmNaoEncontrado, false),
        LEITURA(StrToIndOperacao, "3", TDFeIndOperacao::ioRevogaCSC, true),
        LEITURA(StrToIndOperacao, "", TDFeIndOperacao::ioConsultaCSC, false),
    });
    casos::conferir(std::vector<casos::Escrita>{
        ESCRITA(TipoAutorToStr, TDFeTipoAutor::taOutros, "9"),
        ESCRITA(TipoAutorToStr, TDFeTipoAutor::taRFB, "6"),
        ESCRITA(AutorizacaoToStr, TAutorizacao::taNaoInformar, ""),
        ESCRITA(VersaoQrCodeToStr, TDFeVersaoQrCode::veqr200, "2"),
        ESCRITA(VersaoQrCodeToStr, TDFeVersaoQrCode::veqr000, "0"),
    });
    // The same version exists as text and as number: veqr200 writes "2" above and gives 2.0 here.
    EXPECT_EQ(VersaoQrCodeToDbl(TDFeVersaoQrCode::veqr200), 2.0);
    EXPECT_EQ(VersaoQrCodeToDbl(TDFeVersaoQrCode::veqr300), 3.0);
}

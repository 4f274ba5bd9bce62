// Voiding of number ranges: the request as written and signed, the road against the loopback authority (the
// checks before sending, the granted and the repeated range, the processed voiding on disk) and the reading
// of requests and processed voidings from files.

#include "fiscal/dfe/xml_writer.h"
#include "fiscal/nfe/inut_nfe.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/nfe/nfe_ws_inutilizacao.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_util.h"

#include "nfe_simulador_fixture.h"
#include "test_paths.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace inutilizacao {

using talvex::test::SefazSimulador;

// This number and the CPF below pass the issuer check; the refusal cases further down change only
// their final digits, 63 to 00 and 25 to 26.
const QString kCNPJ = QStringLiteral("06929383000163");
const QString kCPF = QStringLiteral("52998224725");
// Longer than the fifteen characters the checks demand, and accented, so a request that loses or
// replaces accents fails the comparison of xJust.
const QString kJustificativa = QStringLiteral("Numeração pulada por falha do sistema");

// Text of the first element with this name. The pattern accepts only an opening tag without
// attributes and content without child elements, and the text comes back as written, with entities
// not decoded. A missing element gives an empty string, so comparing with a non-empty value also
// proves presence.
QString elemento(const QString& xml, const char* nome) {
    const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(nome)));
    return re.match(xml).captured(1);
}

// One issuer and the expected outcome: the input year may have two or four digits, and
// tagDocumento is the element that must hold the document number.
struct CasoId {
    const char* nome;
    int cUF;
    int ano;
    QString documento;
    const char* id;
    const char* tagDocumento;
};

// The Id is "ID", state, two-digit year, document, model, series in three digits, then first and
// last number in nine digits each: 35 25 06929383000163 55 001 000000010 000000012. The document
// part depends on the state: with 51 a CPF is filled with three leading zeros to fourteen digits
// and written in the CPF element, while with 35 the same CPF enters the Id with its own eleven
// digits and is written in the CNPJ element.
TEST(PedidoInutilizacao, TheIdAndTheRequestCarryTheYearAndTheIssuerAsTheStateWantsThem) {
    const CasoId casos[] = {
        {"ano com quatro dígitos", 35, 2025, kCNPJ, "ID35250692938300016355001000000010000000012", "CNPJ"},
        {"ano com dois dígitos", 35, 25, kCNPJ, "ID35250692938300016355001000000010000000012", "CNPJ"},
        {"CPF em Mato Grosso", 51, 2025, kCPF, "ID51250005299822472555001000000010000000012", "CPF"},
        {"o mesmo CPF em São Paulo", 35, 2025, kCPF, "ID35255299822472555001000000010000000012", "CNPJ"},
    };
    for (const CasoId& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh request per case, because GerarXML writes into the object: it fills ID and
        // reduces ano, so values left from one case could hide an error in the next.
        TinutNFe inut;
        inut.tpAmb = TRUVeTipoAmbiente::taHomologacao;
        inut.cUF = c.cUF;
        inut.ano = c.ano;
        inut.CNPJ = c.documento;
        inut.modelo = 55;
        inut.serie = 1;
        inut.nNFIni = 10;
        inut.nNFFin = 12;
        inut.xJust = kJustificativa;
        inut.Versao = QStringLiteral("4.00");
        const QString xml = inut.GerarXML();
        EXPECT_EQ(inut.ID, QString::fromLatin1(c.id));
        // Generating the XML changes the field itself: 2025 becomes 25, and 25 stays 25.
        EXPECT_EQ(inut.ano, 25);
        EXPECT_EQ(elemento(xml, "ano"), QStringLiteral("25"));
        EXPECT_EQ(elemento(xml, c.tagDocumento), c.documento);
        EXPECT_EQ(elemento(xml, "serie"), QStringLiteral("1"));
        EXPECT_EQ(elemento(xml, "xJust"), kJustificativa);
        // The text starts directly at the root element, without an XML declaration.
        EXPECT_FALSE(xml.startsWith(QLatin1String("<?xml")));
        EXPECT_EQ(inut.ObterNomeArquivo(), talvex::dfe::onlyDigits(inut.ID) + QStringLiteral("-ped-inu.xml"));
    }
}

// Puts the voiding service beside the simulated authority, so a test can compare what the
// component reports, what arrived at the other end and what lies on disk.
class InutilizacaoNoSimulador : public nfe_simulador::ComponenteNoSimulador {
protected:
    TNFeInutilizacao& op() { return nfe.WebServices().Inutilizacao(); }
    // Counts what the authority has received since the test began, not since the last call.
    size_t enviados() const { return autoridade->inutilizacoesRecebidas().size(); }
    QString procSalvo() const {
        const QStringList lista = arquivos().filter(QStringLiteral("-procInutNFe.xml"));
        // Empty both when nothing was saved and when more than one processed voiding exists, so a
        // non-empty result also means there is exactly one.
        return lista.size() == 1 ? evento_teste::lerTexto(pasta.filePath(lista[0])) : QString();
    }
};

TEST_F(InutilizacaoNoSimulador, AGrantedVoidingIsSignedValidAndKeptAsTheProcessedVoiding) {
    // The arguments after the justification are year, series, first number and last number.
    ASSERT_TRUE(nfe.Inutilizar(kCNPJ, kJustificativa, 2025, 1, 10, 12)) << log.join('\n').toStdString();

    // The authority took it: schema, our verifier and xmlsec1 passed on its side.
    const auto recebidas = autoridade->inutilizacoesRecebidas();
    // Must stop the test on failure, since the entry is indexed right after.
    ASSERT_EQ(recebidas.size(), 1u);
    EXPECT_EQ(recebidas[0].cStat, 102);
    // The validator returns its error text, so an empty string means the signed request satisfies
    // the schema.
    EXPECT_EQ(SefazSimulador::validar(evento_teste::pastaSchemas() + QStringLiteral("/inutNFe_v4.00.xsd"),
                                      recebidas[0].pedido),
              QString());

    EXPECT_EQ(op().cStat(), 102);
    EXPECT_EQ(op().ID(), QStringLiteral("ID35250692938300016355001000000010000000012"));
    // The authority assigns the number, so only its length is checked here; the value is compared
    // later with the one read back from the file.
    EXPECT_EQ(op().Protocolo().size(), 15);
    EXPECT_TRUE(op().dhRecbto().isValid());
    const QString nome = talvex::dfe::onlyDigits(op().ID()) + QStringLiteral("-procInutNFe.xml");
    EXPECT_TRUE(op().NomeArquivo().endsWith(QLatin1Char('/') + nome));
    EXPECT_TRUE(op().NomeArquivo().startsWith(pasta.filePath(QStringLiteral("inu"))));

    const QString salvo = procSalvo();
    ASSERT_FALSE(salvo.isEmpty()) << arquivos().join(' ').toStdString();
    // The file and the text kept in memory must be the same, declaration included.
    EXPECT_EQ(salvo, op().XML_ProcInutNFe());
    EXPECT_TRUE(salvo.startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe")));
    EXPECT_EQ(SefazSimulador::validar(evento_teste::pastaSchemas() + QStringLiteral("/procInutNFe_v4.00.xsd"),
                                      salvo),
              QString());

    // What was written reads back: the request and the answer with its protocol.
    TinutNFe lido;
    // LerXML takes the processed voiding as well as a bare request: the request fills the object
    // itself and the answer fills RetInutNFe.
    ASSERT_TRUE(lido.LerXML(op().NomeArquivo()));
    EXPECT_EQ(lido.ID, op().ID());
    EXPECT_EQ(lido.nNFFin, 12);
    EXPECT_EQ(lido.RetInutNFe().nProt, op().Protocolo());
    EXPECT_EQ(lido.RetInutNFe().cStat, 102);
    EXPECT_FALSE(lido.signature().SignatureValue.isEmpty());
}

TEST_F(InutilizacaoNoSimulador, ARangeVoidedBeforeIsNotSavedAndTheRoadRaisesWithTheReason) {
    ASSERT_TRUE(nfe.Inutilizar(kCNPJ, kJustificativa, 2025, 1, 10, 12));
    const QString primeiro = procSalvo();
    ASSERT_FALSE(primeiro.isEmpty());

    // Number 11 lies inside the granted range 10 to 12, so a partial overlap is enough for the
    // refusal with 563.
    const QString erro = nfeErroDe([&] { nfe.Inutilizar(kCNPJ, kJustificativa, 2025, 1, 11, 11); });
    EXPECT_TRUE(erro.contains(QStringLiteral("Já existe pedido de Inutilização"))) << erro.toStdString();
    EXPECT_EQ(op().cStat(), 563);
    // The service describes the latest call: nothing of the earlier grant may remain in its text
    // or file name.
    EXPECT_TRUE(op().XML_ProcInutNFe().isEmpty());
    EXPECT_TRUE(op().NomeArquivo().isEmpty());
    // Only the granted one is on disk, unchanged.
    EXPECT_EQ(arquivos().filter(QStringLiteral("-procInutNFe.xml")).size(), 1);
    EXPECT_EQ(procSalvo(), primeiro);
}

TEST_F(InutilizacaoNoSimulador, AMatoGrossoIssuerVoidsWithItsCPF) {
    // The state has to be set before the call, since it decides the 51 in the Id, the zero filling
    // and the CPF element.
    nfe.Configuracoes().WebServices().SetUF(QStringLiteral("MT"));
    ASSERT_TRUE(nfe.Inutilizar(kCPF, kJustificativa, 25, 920, 429, 429)) << log.join('\n').toStdString();
    const auto recebidas = autoridade->inutilizacoesRecebidas();
    ASSERT_EQ(recebidas.size(), 1u);
    EXPECT_EQ(elemento(recebidas[0].pedido, "CPF"), kCPF);
    // Series 920 already fills its three digits, and 429 is filled to nine digits twice because
    // the range holds a single number.
    EXPECT_EQ(op().ID(), QStringLiteral("ID5125000") + kCPF + QStringLiteral("55920000000429000000429"));
}

// Each bad input runs twice, first with the error raised to the caller and then with the log
// handler taking it. Neither way may a request reach the authority.
TEST_F(InutilizacaoNoSimulador, WhatIsRefusedBeforeSendingSendsNothing) {
    struct Caso {
        const char* nome;
        QString cnpj, justificativa;
        int modelo;
        const char* erro;
    };
    // The blank text counts as no justification and gets its own message, while "Falha no sist."
    // has fourteen characters once trimmed and gets the minimum-length one. Document messages show
    // digits only, and a bad CPF is also reported under the label CNPJ.
    const Caso casos[] = {
        {"sem justificativa", kCNPJ, QStringLiteral("   "), 55,
         "Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"},
        {"justificativa de 14", kCNPJ, QStringLiteral("  Falha no sist.  "), 55,
         "A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no minimo 15 "
         "caracteres"},
        {"CNPJ inválido", QStringLiteral("06.929.383/0001-00"), kJustificativa, 55,
         "CNPJ: 06929383000100, inválido."},
        {"CPF inválido", QStringLiteral("529.982.247-26"), kJustificativa, 55,
         "CNPJ: 52998224726, inválido."},
        {"modelo", kCNPJ, kJustificativa, 57, "Modelo Inválido: 57"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (bool tratado : {false, true}) {
            tratarErros = tratado;
            // Emptied on each pass so that a message found below belongs to this call.
            log.clear();
            // Starts as true so that a false afterwards can only come from the call.
            bool resultado = true;
            const QString erro = nfeErroDe([&] {
                resultado = nfe.WebServices().Inutiliza(c.cnpj, c.justificativa, 2025, c.modelo, 1, 1, 1);
            });
            // With the handler on, nfeErroDe reports that nothing was raised, and the reason must
            // be found in the log. For model 57 on that pass only the count of requests is
            // checked.
            if (tratado && c.modelo == 55) {
                // The log handler took it: the road ends with false.
                EXPECT_EQ(erro, QStringLiteral("<sem erro>"));
                EXPECT_FALSE(resultado);
                EXPECT_TRUE(log.contains(QStringLiteral("ERRO: ") + QString::fromUtf8(c.erro)));
            } else if (!tratado) {
                EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << erro.toStdString();
            }
            EXPECT_EQ(enviados(), 0u);
        }
    }
    // The loop ends with the handler on; turning it off lets an error in the accepted call below
    // surface as an exception.
    tratarErros = false;
    // Fifteen characters after trimming are enough; the punctuation of a CNPJ is dropped.
    ASSERT_TRUE(nfe.Inutilizar(QStringLiteral("06.929.383/0001-63"), QStringLiteral("  Falha no siste.  "),
                               2025, 1, 1, 1));
    EXPECT_EQ(op().Justificativa(), QStringLiteral("Falha no siste."));
    const auto recebidas = autoridade->inutilizacoesRecebidas();
    // The ten refused attempts left no trace: the one request is the accepted call.
    ASSERT_EQ(recebidas.size(), 1u);
    EXPECT_EQ(elemento(recebidas[0].pedido, "CNPJ"), kCNPJ);
}

TEST(LeituraInutilizacao, PublishedRequestsAndAProcessedVoidingAreRead) {
    const QString cnpj =
        evento_teste::lerTexto(talvex::test::fixturePath(QStringLiteral("nfe/request_inut_cnpj.xml")));
    TinutNFe pedido;
    ASSERT_TRUE(pedido.LerXMLFromString(cnpj));
    EXPECT_EQ(pedido.ID, QStringLiteral("ID52250780680800010055003000000053000000053"));
    EXPECT_EQ(pedido.tpAmb, TRUVeTipoAmbiente::taHomologacao);
    EXPECT_EQ(pedido.cUF, 52);
    EXPECT_EQ(pedido.ano, 25);
    // The number comes from the request's own element, not from the Id, which carries a different
    // one here.
    EXPECT_EQ(pedido.CNPJ, QStringLiteral("00000000000000"));
    EXPECT_EQ(pedido.modelo, 55);
    EXPECT_EQ(pedido.serie, 3);
    EXPECT_EQ(pedido.nNFIni, 53);
    EXPECT_EQ(pedido.nNFFin, 53);
    EXPECT_EQ(pedido.xJust, QStringLiteral("Exemplo de inutilizacao de NFe"));
    EXPECT_EQ(pedido.Versao, QStringLiteral("4.00"));
    // The signature refers to the signed element by its Id with a leading "#".
    EXPECT_EQ(pedido.signature().URI, QStringLiteral("#ID52250780680800010055003000000053000000053"));
    EXPECT_EQ(pedido.signature().DigestValue, QStringLiteral("FewnNyjr4Kc+Ql4RAb0ivNQmfZE="));
    // A bare request: the answer part holds the request's own values and no protocol.
    EXPECT_EQ(pedido.RetInutNFe().Id, pedido.ID);
    EXPECT_EQ(pedido.RetInutNFe().nNFIni, 53);
    EXPECT_TRUE(pedido.RetInutNFe().nProt.isEmpty());
    EXPECT_FALSE(pedido.RetInutNFe().dhRecbto.isValid());
    // Read back with its signature, it writes the same signature again.
    EXPECT_TRUE(
        pedido.GerarXML().contains(QLatin1String("<DigestValue>FewnNyjr4Kc+Ql4RAb0ivNQmfZE=</DigestValue>")));

    TinutNFe cpf;
    ASSERT_TRUE(cpf.LerXMLFromString(
        evento_teste::lerTexto(talvex::test::fixturePath(QStringLiteral("nfe/request_inut_cpf.xml")))));
    // The CPF element is read into the same CNPJ field, with its eleven digits kept as they are.
    EXPECT_EQ(cpf.CNPJ, QStringLiteral("00000000000"));
    EXPECT_EQ(cpf.cUF, 51);
    EXPECT_EQ(cpf.serie, 920);
    EXPECT_EQ(cpf.xJust, QStringLiteral("Teste inutilização nfe produtor rural"));

    // The published request and its answer joined as the processed voiding.
    const QString resposta =
        evento_teste::lerTexto(talvex::test::fixturePath(QStringLiteral("nfe/response_inut_cnpj.xml")));
    // Cuts the answer element out of whatever surrounds it; 13 is the length of the closing tag,
    // so the cut includes it.
    const qsizetype ini = resposta.indexOf(QLatin1String("<retInutNFe")),
                    fim = resposta.indexOf(QLatin1String("</retInutNFe>")) + 13;
    // The request goes in unchanged as a child of the new root, which works only because its text
    // has no XML declaration: one is not allowed inside an element.
    const QString proc =
        QStringLiteral("<ProcInutNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">") + cnpj +
        resposta.mid(ini, fim - ini) + QStringLiteral("</ProcInutNFe>");
    TinutNFe processado;
    ASSERT_TRUE(processado.LerXMLFromString(proc));
    EXPECT_EQ(processado.ID, QStringLiteral("ID52250780680800010055003000000053000000053"));
    EXPECT_EQ(processado.nNFFin, 53);
    const TRetInutNFe& r = processado.RetInutNFe();
    EXPECT_EQ(r.versao, QStringLiteral("4.00"));
    EXPECT_EQ(r.cStat, 102);
    EXPECT_EQ(r.xMotivo, QStringLiteral("Inutilização de número homologado"));
    EXPECT_EQ(r.verAplic, QStringLiteral("GO4.0"));
    EXPECT_EQ(r.nProt, QStringLiteral("152250025831513"));
    // The instant with its offset, whatever the machine's zone.
    EXPECT_EQ(r.dhRecbto, QDateTime(QDate(2025, 2, 10), QTime(14, 31, 1), Qt::OffsetFromUTC, -3 * 3600));
    EXPECT_EQ(r.Serie, 3);
    // The answer has no justification of its own: the request's stands.
    EXPECT_EQ(r.xJust, QStringLiteral("Exemplo de inutilizacao de NFe"));

    TinutNFe ruim;
    // Content that is not a voiding, well formed or not, gives false, whereas a file that cannot
    // be read raises an error.
    EXPECT_FALSE(ruim.LerXMLFromString(QStringLiteral("<inutNFe><semInf/></inutNFe>")));
    EXPECT_FALSE(ruim.LerXMLFromString(QStringLiteral("não é xml")));
    EXPECT_NE(nfeErroDe([&] { ruim.LerXML(QStringLiteral("/nao/existe.xml")); }),
              QStringLiteral("<sem erro>"));
}

// A stored voiding is read in the encoding its declaration names (it was taken as UTF-8 and lost its
// accents), and a file no voiding can be is refused by name before it is read whole.
TEST(PedidoInutilizacao, ArquivoGuardadoSegueSuaCodificacaoERecusaOGrande) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString texto =
        evento_teste::lerTexto(talvex::test::fixturePath(QStringLiteral("nfe/request_inut_cpf.xml")));
    QFile latin(dir.filePath(QStringLiteral("latin1-ped-inu.xml")));
    ASSERT_TRUE(latin.open(QIODevice::WriteOnly));
    // In Latin-1 each accented letter is a single byte, which is not valid UTF-8 in this text, so
    // the accents survive only if the reader obeys the declaration.
    latin.write(QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + texto.toLatin1());
    latin.close();
    TinutNFe lido;
    ASSERT_TRUE(lido.LerXML(latin.fileName()));
    EXPECT_EQ(lido.xJust, QStringLiteral("Teste inutilização nfe produtor rural"));
    // The answer part also receives the decoded text, as there is no answer in the file.
    EXPECT_EQ(lido.RetInutNFe().xJust, lido.xJust);
    EXPECT_EQ(lido.nNFIni, 429);

    QFile grande(dir.filePath(QStringLiteral("grande-ped-inu.xml")));
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
    // One byte over the limit, set by size alone without writing any content.
    ASSERT_TRUE(grande.resize(talvex::dfe::TamanhoMaximoXmlPadrao + 1));
    grande.close();
    EXPECT_EQ(nfeErroDe([&] { lido.LerXML(grande.fileName()); }),
              QStringLiteral("Arquivo: ") + grande.fileName() +
                  QStringLiteral(" maior que o tamanho permitido para uma inutilização."));
    // The refusal comes before the object is touched: it still holds the values of the previous
    // read.
    EXPECT_EQ(lido.nNFIni, 429);
}

} // namespace inutilizacao

// Event batches handed in by other programs as INI or JSON text or files: the content-or-file rule and its
// refusals, the value forms, the reading rules, and every event type read and written valid against its
// detail schema.

#include "fiscal/dfe/entrada_texto.h"
#include "platform/base/convert_error.h"

#include "evento_nfe_fixture.h"
#include "nfe_model_fixture.h"
#include "sefaz_server.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace entrada_evento {

using namespace evento_teste;
using namespace talvex::dfe;
using talvex::test::SefazSimulador;

// Runs f and returns the message of the ERUVeException it throws, so a test can compare the whole
// text in one EXPECT_EQ. When f throws nothing, the fixed text at the end is returned; it differs
// from each expected message, so the comparison fails and shows why. An exception of an unrelated
// type is not caught here and ends the calling test.
QString mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const ERUVeException& e) {
        return e.Message();
    }
    return QStringLiteral("(nada lançado)");
}

// The ASSERT leaves this helper only, not the test that called it, so after a failed open the
// caller goes on and its own checks fail too. The file is opened without the Text flag, so the
// bytes land as given and a \r\n stays a \r\n. The QFile closes when the helper returns, which
// puts the content on disk before the caller reads it.
void gravar(const QString& caminho, const QByteArray& conteudo) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// ---- value forms
// -------------------------------------------------------------------------------------------

TEST(EntradaTexto, DecimalsTakeEitherSeparatorAndDropThousands) {
    // The rows fix how a separator is judged: the last one in the text is the decimal mark and the
    // ones before it are thousands. So "1.234,56" and "1,234.56" both give 1234.56, while
    // "1.234.567" gives 1234.567 and not 1234567. Blanks around the number are dropped, and empty
    // text counts as no number.
    const struct {
        const char* texto;
        bool lido;
        double valor;
    } casos[] = {
        {"2,5", true, 2.5},
        {"2.5", true, 2.5},
        {" 1.234,56 ", true, 1234.56},
        {"1,234.56", true, 1234.56},
        {"1.234.567", true, 1234.567},
        {"-0,75", true, -0.75},
        {"10", true, 10},
        {"", false, 0},
        {"dez", false, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        double v = -1;
        EXPECT_EQ(tentarLerDecimal(QString::fromUtf8(c.texto), v), c.lido);
        // The value is compared only for accepted text; what a refused text leaves in v is not
        // part of the rule tested here.
        if (c.lido)
            EXPECT_DOUBLE_EQ(v, c.valor);
        // lerDecimal has no way to report a refusal: "" and "dez" come back as 0, the same as a
        // written zero. A caller that must tell the two apart needs tentarLerDecimal.
        EXPECT_DOUBLE_EQ(lerDecimal(QString::fromUtf8(c.texto)), c.lido ? c.valor : 0);
    }
}

TEST(EntradaTexto, BrazilianDatesWhateverTheSeparatorAndOffsetsDropped) {
    // The clock time is kept as written when an offset follows it: "14:07:05-03:00" and
    // "14:07:05Z" both give 14:07:05, with no conversion between zones. A date alone becomes
    // midnight of that day.
    const QDateTime hora(QDate(2025, 3, 10), QTime(14, 7, 5));
    const QDateTime meiaNoite(QDate(2025, 3, 10), QTime(0, 0));
    const struct {
        const char* texto;
        QDateTime esperado;
    } casos[] = {
        {"10/03/2025 14:07:05", hora},
        {"10-03-2025 14:07:05", hora},
        {"10.03.2025 14:07:05", hora},
        {"10/03/2025 14:07:05-03:00", hora},
        {"10/03/2025 14:07:05Z", hora},
        {"10/03/2025", meiaNoite},
        {"2025-03-10T14:07:05", hora},
        {"2025-03-10T14:07:05-03:00", hora},
        {"", QDateTime()},
        {"0", QDateTime()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const QDateTime v = lerDataHoraBR(QString::fromUtf8(c.texto));
        // Null is checked first because empty text and "0" mean no date, which is not the same as
        // a date at midnight. Date and time are then compared apart: QDateTime equality compares
        // instants and would bring the time zone into a check that is about the written digits
        // only.
        EXPECT_EQ(v.isNull(), c.esperado.isNull());
        if (!c.esperado.isNull()) {
            EXPECT_EQ(v.date(), c.esperado.date());
            EXPECT_EQ(v.time(), c.esperado.time());
        }
    }
    // Each of these must raise instead of becoming a null or shifted date: 31 February does not
    // exist, "ontem" is no date, and "10/13/2025" would need month 13, since the day comes first
    // and the order is not swapped to make it fit.
    for (const char* ruim : {"31/02/2025", "ontem", "10/13/2025 10:00:00"})
        EXPECT_THROW(lerDataHoraBR(QString::fromUtf8(ruim)), EConvertError) << ruim;
}

TEST(EntradaTexto, JsonValuesReadStrictly) {
    EXPECT_EQ(jsonDataHora(QJsonValue(QStringLiteral("2025-03-10T14:07:05-03:00"))),
              QDateTime(QDate(2025, 3, 10), QTime(14, 7, 5)));
    // Milliseconds survive the reading and the Z is dropped without moving the hour.
    EXPECT_EQ(jsonDataHora(QJsonValue(QStringLiteral("2025-03-10T14:07:05.250Z"))).time(),
              QTime(14, 7, 5, 250));
    EXPECT_TRUE(jsonDataHora(QJsonValue(QString())).isNull());
    EXPECT_EQ(jsonData(QJsonValue(QStringLiteral("2025/04/01"))), QDate(2025, 4, 1));
    EXPECT_TRUE(jsonData(QJsonValue(QStringLiteral("0000-00-00"))).isNull());
    EXPECT_EQ(jsonInteiro(QJsonValue(12.7)), 12);
    EXPECT_EQ(jsonInteiro(QJsonValue(QStringLiteral("35"))), 35);
    EXPECT_EQ(jsonInteiro(QJsonValue()), 0);
    EXPECT_DOUBLE_EQ(jsonDecimal(QJsonValue(QStringLiteral("2.5"))), 2.5);
    EXPECT_EQ(jsonTexto(QJsonValue(150.5)), QStringLiteral("150.5"));
    EXPECT_THROW(jsonDataHora(QJsonValue(QStringLiteral("2025-02-30T10:00:00"))), EConvertError);
    EXPECT_THROW(jsonData(QJsonValue(QStringLiteral("amanhã"))), EConvertError);
    EXPECT_THROW(jsonInteiro(QJsonValue(QStringLiteral("trinta"))), EConvertError);
    EXPECT_THROW(jsonDecimal(QJsonValue(QStringLiteral("2,5"))), EConvertError);
}

// ---- content or file
// ---------------------------------------------------------------------------------------

TEST(EntradaTexto, FilesAreReadOnlyWhenRegularBoundedAndOfTheirKind) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("lote.ini"));
    gravar(ini, "[EVENTO]\r\nidLote=7\r\n");
    const QString utf16 = dir.filePath(QStringLiteral("lote16.ini"));
    // The text is seven UTF-16 units, hence 14 bytes after the two-byte mark; changing the text
    // means changing that count. utf16() gives the units in the machine's own byte order, so they
    // agree with the FF FE mark on a little-endian machine.
    gravar(utf16, QByteArray("\xFF\xFE") +
                      QByteArray(reinterpret_cast<const char*>(QStringLiteral("[A]\nx=ç").utf16()), 14));
    const QString json = dir.filePath(QStringLiteral("lote.json"));
    gravar(json, "{\"envEvento\":{}}");
    // A file of another kind must not leak through the entry.
    const QString outro = dir.filePath(QStringLiteral("segredo.txt"));
    gravar(outro, "root:x:0:0:root:/root:/bin/bash\n");
    const QString grande = dir.filePath(QStringLiteral("grande.ini"));
    {
        // The file starts as a well-formed INI with the right extension, so its size is the only
        // reason left to refuse it. resize() stretches it to one byte past the limit without the
        // test writing all that content, and the inner block closes it before it is read.
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[A]\nx=1\n");
        ASSERT_TRUE(f.resize(kTamanhoMaximoEntrada + 1));
    }
    const QString fifo = dir.filePath(QStringLiteral("fila.ini"));
    // A named pipe with an .ini name. Opening a pipe for reading normally waits for a writer, and
    // there is none, so a loader that opened the path before checking that it is a regular file
    // would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString ausente = dir.filePath(QStringLiteral("ausente.ini"));

    EXPECT_EQ(carregarTextoIni(ini), QStringLiteral("[EVENTO]\r\nidLote=7\r\n"));
    // The line form drops the carriage returns that the text form keeps, and the line end after
    // the last key yields a final empty element.
    EXPECT_EQ(carregarLinhasIni(ini), (QStringList{"[EVENTO]", "idLote=7", ""}));
    EXPECT_EQ(carregarTextoIni(utf16), QStringLiteral("[A]\nx=ç"));
    EXPECT_EQ(carregarTextoJson(json), QStringLiteral("{\"envEvento\":{}}"));

    // Each row gives one input to both loaders, with the refusal expected from each. A null
    // QString means that loader is not checked on that row, because the file is of its own kind
    // and was read above. A path that does not exist gets a message naming it from the INI loader
    // only; the JSON loader answers with its general refusal.
    const struct {
        QString entrada;
        QString ini;
        QString json;
    } casos[] = {
        {ausente, QStringLiteral("Arquivo: %1 não encontrado.").arg(ausente), kJsonInvalido},
        {outro, kIniInvalida, kJsonInvalido},
        {json, kIniInvalida, QString()},
        {ini, QString(), kJsonInvalido},
        {grande, kIniInvalida, kJsonInvalido},
        {fifo, kIniInvalida, kJsonInvalido},
        {dir.path(), kIniInvalida, kJsonInvalido},
        {QStringLiteral("<EVENTO>x</EVENTO>"), kIniInvalida, kJsonInvalido},
        {QString(300, QLatin1Char('a')), kIniInvalida, kJsonInvalido},
        {QString(), kIniInvalida, kJsonInvalido},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada.left(80).toStdString());
        // The test is isNull and not isEmpty, so only a column set to QString() is skipped; an
        // expected message that was empty but not null would still be compared.
        if (!c.ini.isNull())
            EXPECT_EQ(mensagem([&] { carregarTextoIni(c.entrada); }), c.ini);
        if (!c.json.isNull())
            EXPECT_EQ(mensagem([&] { carregarTextoJson(c.entrada); }), c.json);
    }
}

// ---- INI form
// ----------------------------------------------------------------------------------------------

class EntradaEvento : public ::testing::Test {
protected:
    void SetUp() override { nfe_teste::fusoPCN(); }

    // The detail the writer writes for event n, with the namespace its schema needs; empty when absent.
    QString detalhe(int n = 0) {
        // Writes the whole batch anew on each call, then takes the inside of the detEvento
        // numbered n, counting from zero. Cut out of the document, the fragment no longer inherits
        // the namespace declared further up, so the element is rebuilt with its own xmlns; the
        // attributes the writer gave it are not carried over. The lazy match keeps each detEvento
        // apart when the batch holds several.
        lote.Versao = QStringLiteral("1.00");
        lote.GerarXml();
        static const QRegularExpression re(QStringLiteral("<detEvento[^>]*>(.*?)</detEvento>"),
                                           QRegularExpression::DotMatchesEverythingOption);
        auto it = re.globalMatch(lote.XmlEnvio);
        for (int i = 0; it.hasNext(); ++i) {
            const auto m = it.next();
            if (i == n)
                return QStringLiteral(
                           "<detEvento versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">") +
                       m.captured(1) + QStringLiteral("</detEvento>");
        }
        return QString();
    }
    // Gives the validation error, or empty text when the detail is valid, so callers compare it
    // with QString(). The schema argument is the bare name from the type table; folder, version
    // and extension are added here. As it goes through detalhe(), it also rewrites lote.XmlEnvio.
    QString validar(const char* schema, int n = 0) {
        return SefazSimulador::validar(pastaSchemas() + QLatin1Char('/') + QLatin1String(schema) +
                                           QStringLiteral("_v1.00.xsd"),
                                       detalhe(n));
    }

    // One batch per test, since the fixture is built anew for each. The loops inside a test go on
    // using the same batch, so they depend on each read replacing what the one before left.
    TEventoNFe lote;
};

// The event section's common keys, then the type's own lines.
QString iniEvento(const TipoEvento& t, const QString& linhas, const QString& extra = QString(),
                  const QString& chave = kChave55) {
    // The result ends inside [EVENTO001], so the keys in linhas belong to the event until a
    // section header appears. Keys of the event itself must therefore come before the first
    // header: in "tpAutor=2\n[gConsumo001]..." tpAutor goes to the event and the rest to the
    // group. extra comes after all of that, on a line of its own.
    return QStringLiteral("[EVENTO]\nidLote=1\n[EVENTO001]\nchNFe=%1\ncOrgao=35\nCNPJ=%2\n"
                          "dhEvento=10/03/2025 14:07:05\ntpEvento=%3\nnSeqEvento=1\ncOrgaoAutor=35\n"
                          "verAplic=TALVEX-1.0\n")
               .arg(chave, kCNPJ, QLatin1String(t.codigo)) +
           linhas + QLatin1Char('\n') + extra;
}

// One event type in both input forms. The INI test looks a case up by codigo, comparing the
// characters and not the pointer. An empty json adds no member to detEvento, as for 210200, which
// has nothing to say beyond the common keys.
struct CasoTipo {
    const char* codigo;
    QString ini;  // lines of the event section, then other sections
    QString json; // members of detEvento besides versao and descEvento
};

// Values each detail schema takes; the same event in both forms.
std::vector<CasoTipo> casosPorTipo() {
    const QString prot = QStringLiteral("135150001686732");
    const QString just = QStringLiteral("Preenchimento incorreto dos dados");
    const QString hashC = hash28(QStringLiteral("comprovante"));
    const QString hashT = hash28(QStringLiteral("tentativa"));
    // Ends with a comma so that it can be put straight before the members of a case; something
    // must follow it, or the JSON no longer parses.
    const QString autor = QStringLiteral("\"cOrgaoAutor\":35,\"verAplic\":\"TALVEX-1.0\",");
    const QString dest = QStringLiteral("\"tpAutor\":\"2\",") + autor;
    // Builds a list with a single item: the amounts are the same for each type that uses it, and
    // only the list's name and the content of the stock group change. The amounts must stay equal
    // to those of itemIni, as the two stand for the same event.
    const auto item = [](const char* grupo, const QString& estoque) {
        return QStringLiteral("\"%1\":[{\"nItem\":1,\"vIBS\":12.5,\"vCBS\":7.25,\"gControleEstoque\":{%2}}]")
            .arg(QLatin1String(grupo), estoque);
    };
    // One amount has a comma and the other a point, so each type using these lines tries both
    // separators. The final line end is needed, because the cases put the next section header
    // directly after this text.
    const QString itemIni = QStringLiteral("nItem=1\nvIBS=12,5\nvCBS=7.25\n");
    // Some cases differ between the forms on purpose of what each must accept. In 110140 the INI
    // gives vNF on the event, while the JSON gives 0 there and 150.5 under dest. In 110150 the INI
    // number has punctuation and the JSON one is digits only. In 211110 the INI says cCredPres=1
    // where the JSON says "01".
    return {
        {"110110", QStringLiteral("xCorrecao=Correcao do endereco de entrega do destinatario"),
         QStringLiteral("\"xCorrecao\":\"Correcao do endereco de entrega do destinatario\"")},
        {"110111", QStringLiteral("nProt=%1\nxJust=%2").arg(prot, just),
         QStringLiteral("\"nProt\":\"%1\",\"xJust\":\"%2\"").arg(prot, just)},
        {"110112", QStringLiteral("nProt=%1\nxJust=%2\nchNFeRef=%3").arg(prot, just, kChave65),
         autor +
             QStringLiteral("\"tpAutor\":\"1\",\"xJust\":\"%1\",\"chNFeRef\":\"%2\"").arg(just, kChave65)},
        {"110130",
         QStringLiteral(
             "tpAutor=1\ndhEntrega=10/03/2025 14:07:05\nnDoc=12345678909\nxNome=Recebedor da Entrega\n"
             "latGPS=-23,561684\nlongGPS=-46.625290\nhashComprovante=%1\n"
             "dhHashComprovante=10/03/2025 14:07:05")
             .arg(hashC),
         autor + QStringLiteral(
                     "\"tpAutor\":\"1\",\"dhEntrega\":\"2025-03-10T14:07:05\",\"nDoc\":\"12345678909\","
                     "\"xNome\":\"Recebedor da Entrega\",\"latGPS\":-23.561684,\"longGPS\":-46.62529,"
                     "\"hashComprovante\":\"%1\",\"dhHashComprovante\":\"2025-03-10T14:07:05\"")
                     .arg(hashC)},
        {"110131", QStringLiteral("nProtEvento=%1").arg(prot),
         autor + QStringLiteral("\"tpAutor\":\"1\",\"nProtEvento\":\"%1\"").arg(prot)},
        {"110140",
         QStringLiteral(
             "tpAutor=1\ndhEmi=10/03/2025 14:07:05\ntpNF=1\nIE=123456789012\nvNF=150,50\nvICMS=27.09\n"
             "vST=0\n[DEST]\nDestUF=SP\nDestCNPJCPF=%1\nDestIE=987654321098")
             .arg(kCNPJ),
         autor + QStringLiteral("\"tpAutor\":\"1\",\"dhEmi\":\"2025-03-10T14:07:05\",\"tpNF\":\"1\","
                                "\"IE\":\"123456789012\",\"vNF\":0,\"vICMS\":0,\"dest\":{\"UF\":\"SP\","
                                "\"CNPJCPF\":\"%1\",\"IE\":\"987654321098\",\"vNF\":150.5,\"vICMS\":27.09,"
                                "\"vST\":0}")
                     .arg(kCNPJ)},
        {"110150", QStringLiteral("tpAutorizacao=1\n[autXML01]\nCNPJCPF=88.880.563/0001-62"),
         autor +
             QStringLiteral(
                 "\"tpAutor\":\"1\",\"tpAutorizacao\":\"1\",\"autXML\":{\"CNPJCPF\":\"88880563000162\"}")},
        {"110192",
         QStringLiteral(
             "dhTentativaEntrega=10/03/2025 14:07:05\nnTentativa=2\ntpMotivo=4\n"
             "xJustMotivo=Destinatario mudou de endereco sem aviso\nlatGPS=-23,561684\n"
             "longGPS=-46,625290\nhashTentativaEntrega=%1\ndhHashTentativaEntrega=10/03/2025 14:07:05\n"
             "UF=SP")
             .arg(hashT),
         autor +
             QStringLiteral("\"dhTentativaEntrega\":\"2025-03-10T14:07:05\",\"nTentativa\":2,"
                            "\"tpMotivo\":\"4\",\"xJustMotivo\":\"Destinatario mudou de endereco sem aviso\","
                            "\"latGPS\":-23.561684,\"longGPS\":-46.62529,\"hashTentativaEntrega\":\"%1\","
                            "\"dhHashTentativaEntrega\":\"2025-03-10T14:07:05\"")
                 .arg(hashT)},
        {"110193", QStringLiteral("nProtEvento=%1").arg(prot),
         autor + QStringLiteral("\"nProtEvento\":\"%1\"").arg(prot)},
        {"110750", QStringLiteral("[detPag001]\nindPag=0\ntPag=01\nvPag=150,50\ndPag=10/03/2025"),
         QStringLiteral(
             "\"detPag\":[{\"indPag\":\"0\",\"tPag\":\"01\",\"vPag\":150.5,\"dPag\":\"2025-03-10\"}]")},
        {"110751", QStringLiteral("nProtEvento=%1").arg(prot),
         QStringLiteral("\"verAplic\":\"TALVEX-1.0\",\"nProtEvento\":\"%1\"").arg(prot)},
        {"110001", QStringLiteral("tpEventoAut=112110\nnProtEvento=%1").arg(prot),
         autor + QStringLiteral("\"tpEventoAut\":\"112110\",\"nProtEvento\":\"%1\"").arg(prot)},
        {"111500", QStringLiteral("nProt=%1\n[itemPedido001]\nnumItem=1\nqtdeItem=10").arg(prot),
         QStringLiteral("\"nProt\":\"%1\",\"itemPedido\":[{\"numItem\":1,\"qtdeItem\":10}]").arg(prot)},
        {"111501", QStringLiteral("nProt=%1\n[itemPedido001]\nnumItem=1\nqtdeItem=10").arg(prot),
         QStringLiteral("\"nProt\":\"%1\",\"itemPedido\":[{\"numItem\":1,\"qtdeItem\":10}]").arg(prot)},
        {"111502", QStringLiteral("idPedidoCancelado=ID111500%1\nnProt=%2").arg(kChave55 + "01", prot),
         QStringLiteral("\"idPedidoCancelado\":\"ID111500%1\",\"nProt\":\"%2\"").arg(kChave55 + "01", prot)},
        {"111503", QStringLiteral("idPedidoCancelado=ID111501%1\nnProt=%2").arg(kChave55 + "01", prot),
         QStringLiteral("\"idPedidoCancelado\":\"ID111501%1\",\"nProt\":\"%2\"").arg(kChave55 + "01", prot)},
        {"210200", QString(), QString()},
        {"210210", QString(), QString()},
        {"210220", QString(), QString()},
        {"210240", QStringLiteral("xJust=Operação não realizada por desistência"),
         QStringLiteral("\"xJust\":\"Operação não realizada por desistência\"")},
        {"112110", QStringLiteral("tpAutor=1"), autor + QStringLiteral("\"tpAutor\":\"1\"")},
        {"112120", QStringLiteral("[gConsumo001]\n%1[gControleEstoque001]\nqtde=3\nunidade=UN").arg(itemIni),
         autor + QStringLiteral("\"tpAutor\":\"1\",") +
             item("gConsumo", QStringLiteral("\"qtde\":3,\"unidade\":\"UN\""))},
        {"112130",
         QStringLiteral(
             "[gPerecimento001]\n%1[gControleEstoque001]\nqPerecimento=2\nuPerecimento=KG\nvIBS=1,5\n"
             "vCBS=0.75")
             .arg(itemIni),
         autor + QStringLiteral("\"tpAutor\":\"1\",") +
             item("gPerecimento",
                  QStringLiteral("\"qPerecimento\":2,\"uPerecimento\":\"KG\",\"vIBS\":1.5,\"vCBS\":0.75"))},
        {"112140",
         QStringLiteral("[gItemNaoFornecido001]\n%1[gControleEstoque001]\nqNaoFornecida=4\nuNaoFornecida=CX")
             .arg(itemIni),
         autor + QStringLiteral("\"tpAutor\":\"1\",") +
             item("gItemNaoFornecido", QStringLiteral("\"qNaoFornecida\":4,\"uNaoFornecida\":\"CX\""))},
        {"112150", QStringLiteral("dPrevEntrega=01/04/2025"),
         autor + QStringLiteral("\"tpAutor\":\"1\",\"dPrevEntrega\":\"2025-04-01\"")},
        {"211110",
         QStringLiteral(
             "[gCredPres001]\nnItem=1\nvBC=100\n[gIBS001]\ncCredPres=1\npCredPres=1,5\nvCredPres=1.5\n"
             "[gCBS001]\ncCredPres=02\npCredPres=2\nvCredPres=2"),
         autor + QStringLiteral(
                     "\"tpAutor\":\"1\",\"gCredPres\":[{\"nItem\":1,\"vBC\":100,\"gIBS\":{\"cCredPres\":"
                     "\"01\",\"pCredPres\":1.5,\"vCredPres\":1.5},\"gCBS\":{\"cCredPres\":\"02\","
                     "\"pCredPres\":2,\"vCredPres\":2}}]")},
        {"211120",
         QStringLiteral("tpAutor=2\n[gConsumo001]\n%1[gControleEstoque001]\nqConsumo=1\nuConsumo=UN\n"
                        "[DFeReferenciado001]\nnItem=1\nchaveAcesso=%2")
             .arg(itemIni, kChave65),
         dest + QStringLiteral("\"gConsumo\":[{\"nItem\":1,\"vIBS\":12.5,\"vCBS\":7.25,\"gControleEstoque\":"
                               "{\"qConsumo\":1,\"uConsumo\":\"UN\"},\"DFeReferenciado\":{\"nItem\":1,"
                               "\"chaveAcesso\":\"%1\"}}]")
                    .arg(kChave65)},
        {"211124",
         QStringLiteral(
             "tpAutor=2\n[gPerecimento001]\n%1[gControleEstoque001]\nqPerecimento=1\nuPerecimento=UN")
             .arg(itemIni),
         dest + item("gPerecimento", QStringLiteral("\"qPerecimento\":1,\"uPerecimento\":\"UN\""))},
        {"211128", QStringLiteral("tpAutor=2\nindAceitacao=1"),
         dest + QStringLiteral("\"indAceitacao\":\"1\"")},
        {"211130",
         QStringLiteral(
             "tpAutor=2\n[gImobilizacao001]\n%1[gControleEstoque001]\nqImobilizado=1\nuImobilizado=UN")
             .arg(itemIni),
         dest + item("gImobilizacao", QStringLiteral("\"qImobilizado\":1,\"uImobilizado\":\"UN\""))},
        {"211140",
         QStringLiteral("tpAutor=2\n[gConsumoComb001]\n%1[gControleEstoque001]\nqComb=50\nuComb=L")
             .arg(itemIni),
         dest + item("gConsumoComb", QStringLiteral("\"qComb\":50,\"uComb\":\"L\""))},
        {"211150", QStringLiteral("tpAutor=2\n[gCredito001]\nnItem=1\nvCredIBS=3,5\nvCredCBS=2.5"),
         dest + QStringLiteral("\"gCredito\":[{\"nItem\":1,\"vCredIBS\":3.5,\"vCredCBS\":2.5}]")},
        {"212110", QStringLiteral("indAceitacao=1"),
         autor + QStringLiteral("\"tpAutor\":\"8\",\"indAceitacao\":\"1\"")},
        {"212120", QStringLiteral("indAceitacao=1"),
         autor + QStringLiteral("\"tpAutor\":\"8\",\"indAceitacao\":\"1\"")},
    };
}

// Returns a reference into the type table. A case whose code is not in the table throws, which
// fails the JSON test; the INI test looks from the other side and fails for a type without a case.
// Together they keep the table and the cases in step.
const TipoEvento& tipoDoCodigo(const char* codigo) {
    for (const TipoEvento& t : kTipos)
        if (qstrcmp(t.codigo, codigo) == 0)
            return t;
    throw std::logic_error(codigo);
}

QString chaveDoCaso(const TipoEvento& t) {
    // A cancellation by substitution is an NFC-e's.
    return t.tipo == E::teCancSubst ? kChave65 : kChave55;
}

TEST_F(EntradaEvento, EveryTypeReadFromIniIsWrittenValidAgainstItsSchema) {
    // The list is held in a variable because the iterator found inside the loop points into it.
    const auto casos = casosPorTipo();
    for (const TipoEvento& t : kTipos) {
        SCOPED_TRACE(t.codigo);
        const auto c = std::find_if(casos.begin(), casos.end(),
                                    [&](const CasoTipo& k) { return qstrcmp(k.codigo, t.codigo) == 0; });
        ASSERT_NE(c, casos.end()) << "a type without its case";
        ASSERT_TRUE(lote.LerFromIni(iniEvento(t, c->ini, QString(), chaveDoCaso(t)), false));
        // Exactly one event after each pass also shows that a read drops the event of the pass
        // before; if it appended, the second type would already give two.
        ASSERT_EQ(lote.Evento.Count(), 1);
        EXPECT_EQ(lote.Evento[0]->InfEvento.tpEvento, t.tipo);
        // The detail in the message is generated only when the check fails, since the streamed
        // part is not evaluated otherwise.
        EXPECT_EQ(validar(t.schema), QString()) << detalhe().toStdString();
    }
}

TEST_F(EntradaEvento, EveryTypeReadFromJsonIsWrittenValidAgainstItsSchemaButTheOpenMembers) {
    // Goes through the cases, not the type table, so each case is looked up back in the table and
    // a code unknown there stops the test.
    for (const CasoTipo& c : casosPorTipo()) {
        const TipoEvento& t = tipoDoCodigo(c.codigo);
        SCOPED_TRACE(c.codigo);
        // The case's members come after descEvento, and the comma that joins them is added only
        // when there are some; a fixed comma would break the types with an empty case. The
        // multi-argument arg() fills all places in one pass, so a percent sign inside a value is
        // not taken for another place.
        const QString json =
            QStringLiteral(
                "{\"envEvento\":{\"idLote\":\"1\",\"evento\":[{\"versao\":\"1.00\",\"infEvento\":{"
                "\"cOrgao\":35,\"CNPJ\":\"%1\",\"chNFe\":\"%2\",\"dhEvento\":\"2025-03-10T14:07:05\","
                "\"tpEvento\":\"%3\",\"nSeqEvento\":\"1\",\"versaoEvento\":\"1.00\",\"detEvento\":{"
                "\"versao\":\"1.00\",\"descEvento\":\"x\"%4}}}]}}")
                .arg(kCNPJ, chaveDoCaso(t), QLatin1String(c.codigo),
                     c.json.isEmpty() ? QString() : QLatin1Char(',') + c.json);
        ASSERT_TRUE(lote.LerFromJSON(json));
        ASSERT_EQ(lote.Evento.Count(), 1);
        EXPECT_EQ(lote.Evento[0]->InfEvento.tpEvento, t.tipo);
        // Validated once, before the branches, since each call writes the batch again. The same
        // two types pass in the INI test: there nProt comes from the lines of the case and
        // verAplic from the common keys of iniEvento.
        const QString erro = validar(t.schema);
        // The JSON form has no member for these two, and the schema says so.
        if (t.tipo == E::teCancSubst)
            EXPECT_TRUE(erro.contains(QLatin1String("nProt"))) << erro.toStdString();
        else if (t.tipo == E::teConcFinanceira)
            EXPECT_TRUE(erro.contains(QLatin1String("verAplic"))) << erro.toStdString();
        else
            EXPECT_EQ(erro, QString()) << detalhe().toStdString();
    }
}

TEST_F(EntradaEvento, IniReadingRules) {
    // Ends right after a key of [EVENTO001], so a case can go on with further keys of that event,
    // such as tpEvento, before opening a section. Text put in front of it needs its own section,
    // as the idLote cases do.
    const QString ev1 = QStringLiteral("[EVENTO001]\nchNFe=%1\ndhEvento=10/03/2025 14:07:05\n").arg(kChave55);
    struct Caso {
        const char* nome;
        QString ini;
        bool somenteCCe;
        std::function<void(TEventoNFe&)> verificar;
    };
    // Each case has its own check, run on the batch after the read. An ASSERT inside a check
    // leaves that check only, and the loop goes on with the next case. Event sections are read in
    // sequence from 001, so with 002 absent the section 003 is not reached.
    const Caso casos[] = {
        {"idLote from CCE", QStringLiteral("[CCE]\nidLote=15\n") + ev1, false,
         [](TEventoNFe& l) { EXPECT_EQ(l.idLote, 15); }},
        {"idLote of EVENTO wins", QStringLiteral("[EVENTO]\nidLote=3\n[CCE]\nidLote=15\n") + ev1, false,
         [](TEventoNFe& l) { EXPECT_EQ(l.idLote, 3); }},
        {"no idLote", ev1, false, [](TEventoNFe& l) { EXPECT_EQ(l.idLote, 0); }},
        {"a text that kept its byte-order mark", QStringLiteral("\uFEFF[EVENTO]\nidLote=3\n") + ev1, false,
         [](TEventoNFe& l) { EXPECT_EQ(l.idLote, 3); }},
        {"date-times keep the offset they were given",
         QStringLiteral("[EVENTO001]\nchNFe=%1\ndhEvento=2025-03-10T14:07:05-04:00\ntpEvento=112150\n"
                        "dPrevEntrega=2025-04-01T00:00:00-04:00\n")
             .arg(kChave55),
         false,
         [](TEventoNFe& l) {
             const TInfEvento& e = l.Evento[0]->InfEvento;
             EXPECT_EQ(e.dhEvento,
                       QDateTime(QDate(2025, 3, 10), QTime(14, 7, 5), Qt::OffsetFromUTC, -4 * 3600));
             // Checked apart from the comparison above, because equal QDateTime values are equal
             // instants: 15:07:05 at -03:00 would pass that one although the given offset was
             // lost.
             EXPECT_EQ(e.dhEvento.offsetFromUtc(), -4 * 3600);
             // The day is taken as written, 1 April, without being moved to another zone first;
             // midnight is the hour at which a conversion could change the day.
             EXPECT_EQ(e.detEvento.dPrevEntrega, QDate(2025, 4, 1));
         }},
        {"amounts grouped by thousands, with either separator",
         ev1 +
             QStringLiteral("tpEvento=211110\n[gCredPres001]\nnItem=1\nvBC=1.234,56\n[gIBS001]\ncCredPres=1\n"
                            "pCredPres=1,5\nvCredPres=1,234.5\n"),
         false,
         [](TEventoNFe& l) {
             // Both groupings occur in the same event: "1.234,56" must give 1234.56 and "1,234.5"
             // must give 1234.5, so the separator is judged for each value and not once for the
             // whole INI.
             const auto& c = l.Evento[0]->InfEvento.detEvento.gCredPres;
             ASSERT_EQ(c.Count(), 1);
             EXPECT_DOUBLE_EQ(c[0]->vBC, 1234.56);
             EXPECT_DOUBLE_EQ(c[0]->gIBS.pCredPres, 1.5);
             EXPECT_DOUBLE_EQ(c[0]->gIBS.vCredPres, 1234.5);
         }},
        {"gap ends the events", ev1 + QStringLiteral("[EVENTO003]\nchNFe=%1\n").arg(kChave55), false,
         [](TEventoNFe& l) { EXPECT_EQ(l.Evento.Count(), 1); }},
        {"defaults", ev1 + QStringLiteral("tpEvento=110110\n"), false,
         [](TEventoNFe& l) {
             // The event gives only its key, date and type, so the sequence number, the version,
             // verAplic and the conditions text are values filled in by the reading. The date has
             // no offset and is compared with one in local time.
             const TInfEvento& e = l.Evento[0]->InfEvento;
             EXPECT_EQ(e.nSeqEvento, 1);
             EXPECT_EQ(e.versaoEvento, QStringLiteral("1.00"));
             EXPECT_EQ(e.detEvento.verAplic, QStringLiteral("1.0"));
             EXPECT_EQ(e.detEvento.xCondUso(), xCondUsoCCePadrao);
             EXPECT_EQ(e.dhEvento, QDateTime(QDate(2025, 3, 10), QTime(14, 7, 5)));
         }},
        {"correction letters only", ev1 + QStringLiteral("tpEvento=110111\n"), true,
         [](TEventoNFe& l) { EXPECT_EQ(l.Evento[0]->InfEvento.tpEvento, E::teCCe); }},
        {"unlisted type", ev1 + QStringLiteral("tpEvento=999999\nnProt=1\n"), false,
         [](TEventoNFe& l) { EXPECT_EQ(l.Evento[0]->InfEvento.tpEvento, E::teNaoMapeado); }},
        {"items shared by two extension requests",
         QStringLiteral("[EVENTO001]\nchNFe=%1\ntpEvento=111500\n[EVENTO002]\nchNFe=%1\ntpEvento=111501\n"
                        "[itemPedido001]\nnumItem=1\nqtdeItem=2,5\n[itemPedido002]\nnumItem=2\nqtdeItem=3\n"
                        "[itemPedido003]\nnumItem=3\nqtdeItem=nada\n")
             .arg(kChave55),
         false,
         [](TEventoNFe& l) {
             // The itemPedido sections carry no event number, so both requests receive the same
             // items. The third section has a quantity that is no number, and this ends the list
             // at two items without raising, unlike an amount such as vCredIBS, which raises.
             ASSERT_EQ(l.Evento.Count(), 2);
             for (int i = 0; i < 2; ++i) {
                 const TitemPedidoCollection& itens = l.Evento[i]->InfEvento.detEvento.itemPedido;
                 ASSERT_EQ(itens.Count(), 2);
                 EXPECT_EQ(itens[0]->qtdeItem, Currency(2.5));
                 EXPECT_EQ(itens[1]->numItem, 2);
             }
         }},
        {"detPag ends at a vPag of letters",
         ev1 + QStringLiteral("tpEvento=110750\n[detPag001]\nvPag=abc\n[detPag002]\nvPag=10\n"), false,
         [](TEventoNFe& l) { EXPECT_EQ(l.Evento[0]->InfEvento.detEvento.detPag.Count(), 0); }},
        {"failed delivery author defaults to 92", ev1 + QStringLiteral("tpEvento=110192\n"), false,
         [](TEventoNFe& l) {
             // None of these three keys is in the INI, so each value checked here is a default.
             const TDetEvento& d = l.Evento[0]->InfEvento.detEvento;
             EXPECT_EQ(d.cOrgaoAutor, 92);
             EXPECT_EQ(d.nTentativa, 1);
             EXPECT_EQ(d.tpMotivo, TtpMotivo::tmNaoEncontrado);
         }},
        {"EPEC recipient from DEST",
         ev1 + QStringLiteral("tpEvento=110140\nvNF=1.234,56\n[DEST]\nDestUF=RJ\nDestCNPJCPF=12345678909\n"),
         false,
         [](TEventoNFe& l) {
             // The amount comes from the event's own section and only the recipient from [DEST].
             // tpNF and tpAutor are not given, so the outgoing type and the issuing company are
             // the defaults.
             const TDetEvento& d = l.Evento[0]->InfEvento.detEvento;
             EXPECT_EQ(d.vNF, Currency(1234.56));
             EXPECT_EQ(d.dest.UF, QStringLiteral("RJ"));
             EXPECT_EQ(d.tpNF, TTipoNFe::tnSaida);
             EXPECT_EQ(d.tpAutor, TDFeTipoAutor::taEmpresaEmitente);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The blank event placed here is the trap: if the read appended, it would still sit at
        // index 0, which the checks look at.
        lote.Evento.New(); // replaced, never appended to
        ASSERT_TRUE(lote.LerFromIni(c.ini, c.somenteCCe));
        // The checks index Evento[0], so an empty batch has to stop the test here.
        ASSERT_GE(lote.Evento.Count(), 1);
        c.verificar(lote);
    }
}

TEST_F(EntradaEvento, IniFaultsRaiseAndKeepTheEventsReadBefore) {
    // A sound first event. Each case adds a second one with a single fault, so whatever is lost or
    // kept can be told apart by index.
    const QString ev1 = QStringLiteral("[EVENTO001]\nchNFe=%1\ntpEvento=110110\n").arg(kChave55);
    const struct {
        const char* nome;
        QString ini;
        QString mensagem;
    } casos[] = {
        {"212110 without indAceitacao",
         ev1 + QStringLiteral("[EVENTO002]\nchNFe=%1\ntpEvento=212110\n").arg(kChave55),
         QStringLiteral("Valor string inválido para TIndAceitacao: ")},
        {"cCredPres outside its table",
         ev1 + QStringLiteral("[EVENTO002]\nchNFe=%1\ntpEvento=211110\n[gCredPres001]\nnItem=1\n[gIBS001]\n"
                              "cCredPres=77\n")
                   .arg(kChave55),
         QStringLiteral("Valor string inválido para TcCredPres: 77")},
        {"an amount that is no number",
         ev1 + QStringLiteral(
                   "[EVENTO002]\nchNFe=%1\ntpEvento=211150\n[gCredito001]\nnItem=1\nvCredIBS=3,5 mil\n")
                   .arg(kChave55),
         QStringLiteral(
             "Valor inválido no INI: a chave vCredIBS da seção [gCredito001] tem \"3,5 mil\", que não é "
             "um número (por exemplo 1234,56). Corrija o valor e leia o INI de novo.")},
        {"unreadable date-time",
         ev1 + QStringLiteral("[EVENTO002]\nchNFe=%1\ndhEvento=ontem\n").arg(kChave55),
         QStringLiteral("'ontem' is not a valid date and time")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(mensagem([&] { lote.LerFromIni(c.ini, false); }), c.mensagem);
        // Two, not one: the second event was already in the batch when its fault raised, and it
        // stays there partly filled. A caller that catches the exception must not take the count
        // as the number of events read in full.
        EXPECT_EQ(lote.Evento.Count(), 2);
        // The first event shows that the fault did not undo earlier work. As the count does not
        // grow from case to case, it also shows that the batch was emptied before the new events
        // were read.
        EXPECT_EQ(lote.Evento[0]->InfEvento.tpEvento, E::teCCe);
    }
}

TEST_F(EntradaEvento, IniFromAFileAndAMissingFile) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("cce.ini"));
    // The file has Windows line ends and a cedilla in UTF-8, so the exact comparison of xCorrecao
    // below would show both a carriage return left at the end of a value and a wrongly decoded
    // letter.
    gravar(arquivo, QStringLiteral("[CCE]\r\nidLote=9\r\n[EVENTO001]\r\nchNFe=%1\r\ntpEvento=110110\r\n"
                                   "xCorrecao=Endereço corrigido\r\n")
                        .arg(kChave55)
                        .toUtf8());
    // Read with the correction-letter option on, and with idLote taken from [CCE], as this file
    // has no [EVENTO] section.
    ASSERT_TRUE(lote.LerFromIni(arquivo, true));
    EXPECT_EQ(lote.idLote, 9);
    ASSERT_EQ(lote.Evento.Count(), 1);
    EXPECT_EQ(lote.Evento[0]->InfEvento.detEvento.xCorrecao, QStringLiteral("Endereço corrigido"));

    const QString ausente = dir.filePath(QStringLiteral("nada.ini"));
    EXPECT_EQ(mensagem([&] { lote.LerFromIni(ausente, true); }),
              QStringLiteral("Arquivo: %1 não encontrado.").arg(ausente));
    EXPECT_EQ(lote.Evento.Count(), 1); // nothing read, nothing cleared
}

// ---- JSON form
// ---------------------------------------------------------------------------------------------

TEST_F(EntradaEvento, JsonInputErrors) {
    // The rows go from the outermost check inwards. Text without braces or brackets is not taken
    // for JSON at all; text that looks like JSON but does not parse, or whose root is a list, gets
    // the second message; after that come the two keys, envEvento first and evento inside it.
    const struct {
        const char* json;
        const char* mensagem;
    } casos[] = {
        {"envEvento", "String JSON informada não é válida"},
        {"{\"envEvento\": }", "Objeto JSON incorreto ou inválido"},
        {"[1, 2]", "Objeto JSON incorreto ou inválido"},
        {"{}", "Objeto JSON incorreto. Chave \"envEvento\" não encontrada"},
        {"{\"envEvento\":{\"idLote\":\"1\"}}", "Objeto JSON incorreto. Chave \"evento\" não encontrada"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.json);
        // Marks the batch: the event is still there after the refusal, so these checks come before
        // the batch is emptied. A fault found later, inside an event, comes after that point, as
        // the INI faults and the payment indicator show.
        lote.Evento.New();
        EXPECT_EQ(mensagem([&] { lote.LerFromJSON(QString::fromUtf8(c.json)); }),
                  QString::fromUtf8(c.mensagem));
        EXPECT_EQ(lote.Evento.Count(), 1) << "nothing is read";
        // Without this the next case would start with an event left over and count two.
        lote.Evento.Clear();
    }
}

// eventos is the inside of the list as raw JSON, with commas between the events put in by the
// caller; empty text gives an empty list. idLote is written as a string, though the batch holds a
// number.
QString jsonEventos(const QString& eventos, const QString& idLote = QStringLiteral("1")) {
    return QStringLiteral("{\"envEvento\":{\"idLote\":\"%1\",\"evento\":[%2]}}").arg(idLote, eventos);
}

// Takes members without their braces. inf is joined with a comma only when it is not empty, so
// callers pass it without a leading one, and an empty det gives an empty detEvento object and not
// a missing one.
QString jsonEvento(const char* tipo, const QString& inf, const QString& det) {
    return QStringLiteral("{\"versao\":\"1.00\",\"infEvento\":{\"chNFe\":\"%1\",\"tpEvento\":\"%2\"%3,"
                          "\"detEvento\":{%4}}}")
        .arg(kChave55, QLatin1String(tipo), inf.isEmpty() ? QString() : QLatin1Char(',') + inf, det);
}

TEST_F(EntradaEvento, JsonReadingRules) {
    // An empty event list is accepted and gives a batch with its number and no events; only a
    // missing evento key is refused.
    ASSERT_TRUE(lote.LerFromJSON(jsonEventos(QString(), QStringLiteral("7"))));
    EXPECT_EQ(lote.idLote, 7);
    EXPECT_EQ(lote.Evento.Count(), 0);

    // Three elements but two events: the first has no infEvento and is passed over without an
    // error. In the second, a versaoEvento of blanks counts as not given and becomes 1.00, and the
    // sequence number is read from a string. The last gives neither, so its sequence number is 1.
    ASSERT_TRUE(lote.LerFromJSON(
        jsonEventos(QStringLiteral("{\"versao\":\"1.00\"},") +
                    jsonEvento("110110", QStringLiteral("\"nSeqEvento\":\"2\",\"versaoEvento\":\"   \""),
                               QStringLiteral("\"xCorrecao\":\"Texto\"")) +
                    QLatin1Char(',') + jsonEvento("110110", QString(), QString()))));
    ASSERT_EQ(lote.Evento.Count(), 2);
    EXPECT_EQ(lote.Evento[0]->InfEvento.nSeqEvento, 2);
    EXPECT_EQ(lote.Evento[0]->InfEvento.versaoEvento, QStringLiteral("1.00"));
    EXPECT_EQ(lote.Evento[0]->InfEvento.detEvento.xCorrecao, QStringLiteral("Texto"));
    EXPECT_EQ(lote.Evento[0]->InfEvento.detEvento.xCondUso(), xCondUsoCCePadrao);
    EXPECT_EQ(lote.Evento[1]->InfEvento.nSeqEvento, 1);

    // EPEC amounts come from dest only when the detail has none.
    const QString dest = QStringLiteral("\"dest\":{\"UF\":\"SP\",\"vNF\":20,\"vICMS\":3.6,\"vST\":1}");
    // Both events carry the same dest. The first has zero amounts and takes 20 and 1 from it. The
    // second has a vNF of 10, which keeps all of dest's amounts out and not just vNF: its vST
    // stays 0 although dest has 1. The recipient's own data is read in both.
    ASSERT_TRUE(lote.LerFromJSON(jsonEventos(
        jsonEvento("110140", QString(), QStringLiteral("\"vNF\":0,\"vICMS\":0,") + dest) + QLatin1Char(',') +
        jsonEvento("110140", QString(), QStringLiteral("\"vNF\":10,\"vICMS\":0,") + dest))));
    ASSERT_EQ(lote.Evento.Count(), 2);
    EXPECT_EQ(lote.Evento[0]->InfEvento.detEvento.vNF, Currency(20));
    EXPECT_EQ(lote.Evento[0]->InfEvento.detEvento.vST, Currency(1));
    EXPECT_EQ(lote.Evento[1]->InfEvento.detEvento.vNF, Currency(10));
    EXPECT_EQ(lote.Evento[1]->InfEvento.detEvento.vST, Currency(0));
    EXPECT_EQ(lote.Evento[1]->InfEvento.detEvento.dest.UF, QStringLiteral("SP"));

    // A referenced document is read only beside a stock group.
    ASSERT_TRUE(lote.LerFromJSON(jsonEventos(jsonEvento(
        "211120", QString(),
        QStringLiteral("\"gConsumo\":[{\"nItem\":1,\"DFeReferenciado\":{\"nItem\":4,\"chaveAcesso\":\"%1\"}},"
                       "{\"nItem\":2,\"gControleEstoque\":{\"qConsumo\":1},\"DFeReferenciado\":{\"nItem\":5,"
                       "\"chaveAcesso\":\"%1\"}}]")
            .arg(kChave65)))));
    // A reference into the batch's first event, good only until the next read replaces the events;
    // the checks on it therefore come before the read below.
    const TgConsumoCollection& consumo = lote.Evento[0]->InfEvento.detEvento.gConsumo;
    ASSERT_EQ(consumo.Count(), 2);
    EXPECT_EQ(consumo[0]->DFeReferenciado.chaveAcesso, QString());
    // The 5 belongs to the referenced document; the item that holds it is number 2, so a mix-up of
    // the two numbers would show here.
    EXPECT_EQ(consumo[1]->DFeReferenciado.nItem, 5);

    // A payment indicator outside its table raises; the events before it stay.
    EXPECT_EQ(mensagem([&] {
                  lote.LerFromJSON(jsonEventos(
                      jsonEvento("110110", QString(), QString()) + QLatin1Char(',') +
                      jsonEvento("110750", QString(), QStringLiteral("\"detPag\":[{\"indPag\":\"9\"}]"))));
              }),
              QStringLiteral("Valor string inválido para TDFeIndicadorPagamento: 9"));
    // The correction letter and the payment event whose indicator raised: as in the INI form, the
    // event being read is already in the batch when the fault appears.
    EXPECT_EQ(lote.Evento.Count(), 2);
}

TEST_F(EntradaEvento, JsonFromAFile) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("lote.json"));
    // The accents are written as UTF-8, so the comparison below also covers the decoding of a
    // file, which the tests that pass JSON text directly do not reach.
    gravar(arquivo, jsonEventos(jsonEvento("110110", QString(), QStringLiteral("\"xCorrecao\":\"Açúcar\"")),
                                QStringLiteral("12"))
                        .toUtf8());
    ASSERT_TRUE(lote.LerFromJSON(arquivo));
    EXPECT_EQ(lote.idLote, 12);
    ASSERT_EQ(lote.Evento.Count(), 1);
    EXPECT_EQ(lote.Evento[0]->InfEvento.detEvento.xCorrecao, QStringLiteral("Açúcar"));
    // A missing JSON file gets the same message as invalid content, without its path, whereas the
    // INI form says that the file was not found and names it.
    EXPECT_EQ(mensagem([&] { lote.LerFromJSON(dir.filePath(QStringLiteral("nada.json"))); }), kJsonInvalido);
}

} // namespace entrada_evento

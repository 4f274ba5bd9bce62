// ISSBarueri: the remittance text file written field by field (its widths in the file's bytes), the
// trailer's counts and sums, the answer file and the city's NFS-e read, and the operations against the
// simulated SOAP 1.2 service with its answer codes and its download page.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_issbarueri.h"
#include "platform/base/text_codec.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// respostaBr puts this as the default namespace of the response element, so the Result element and
// all its children inherit it without a prefix.
const QString kNsBarueri = QStringLiteral("http://www.cidade-teste.example/nfe");

// Characters `pos` to `pos + len - 1` of a line.
QString campoBr(const QString& linha, int pos, int len) {
    // The city's layout counts positions from 1 and mid() counts from 0: campoBr(l, 16, 10) reads
    // indexes 15 to 24. On a line that ends early mid() returns what is left, or nothing, so a
    // short record shows up as a failed comparison and not as a crash.
    return linha.mid(pos - 1, len);
}

QStringList linhasBr(const QString& texto) {
    // The piece after the closing CR LF is empty and is dropped, so the list's size is the number
    // of records. Blank lines between records would be dropped as well, so a size check does not
    // notice them.
    return texto.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// The width each record has in the city's layout.
int larguraBr(QChar tipo) {
    switch (tipo.unicode()) {
    case u'1':
        return 25;
    case u'2':
        return 1970;
    case u'3':
        return 18;
    case u'4':
        return 532;
    case u'5':
        return 697;
    case u'9':
        return 38;
    default:
        // No record has a negative size, so a line with an unknown first character fails every
        // width comparison.
        return -1;
    }
}

// The answer of one operation: its "...Result" element holding the given children.
std::string respostaBr(const char* operacao, const QString& conteudo) {
    // The operation named here is the service's method, which differs from the name the answer is
    // registered under: "NFeLoteEnviarArquivo" gives the elements NFeLoteEnviarArquivoResponse and
    // NFeLoteEnviarArquivoResult, while the tests register it as "Recepcionar". The content is
    // pasted in unescaped, so it has to be well-formed XML already.
    const QString op = QString::fromLatin1(operacao);
    return envelopeResposta(op + QStringLiteral("Response"),
                            QStringLiteral("xmlns=\"") + kNsBarueri + QLatin1Char('"'),
                            QLatin1Char('<') + op + QStringLiteral("Result>") + conteudo +
                                QStringLiteral("</") + op + QStringLiteral("Result>"),
                            true);
}

// The answer file as the city sends it: Windows-1252, CR LF, Base64.
QString base64Br(const QStringList& l) {
    // The last record is closed with CR LF too. Windows-1252 holds each accented letter in one
    // byte, so positions counted in characters are also positions in bytes.
    return QString::fromLatin1(
        EncodeWin1252(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toBase64());
}

// An issued note's line 2 of the answer file.
QString linhaNfseBr(const QString& hora = QStringLiteral("143005"), QChar retido = QLatin1Char('N'),
                    QChar situacao = QLatin1Char('E'),
                    const QString& cpfCnpj = QStringLiteral("11222333000181")) {
    // The record starts as 1678 blanks and each field is laid over them, so whatever a test does
    // not fill reads as blank.
    QString l(1678, QLatin1Char(' '));
    // Takes the layout's position, counted from 1, and replaces as many characters as the value
    // has, which keeps the line's length. Nothing cuts a long value: a document of more than 14
    // characters at 94 would run into the name at 108, and the later call would overwrite its
    // tail.
    const auto por = [&l](int pos, const QString& v) { l.replace(pos - 1, v.size(), v); };
    por(1, QStringLiteral("2"));
    por(2, QStringLiteral("A    "));
    por(7, QStringLiteral("000901"));
    por(13, QStringLiteral("20240305"));
    por(21, hora);
    // The authenticity code has 24 places, 27 to 50. A test that replaces it must pad to that
    // width, or all the fields after it move.
    por(27, QStringLiteral("ABCD1234EFGH"));
    por(51, QStringLiteral("A"));
    // RPS number, left-aligned in ten places. It matches the default number of nota(), which is
    // how the answer finds the note already in the list.
    por(55, QStringLiteral("15"));
    por(65, QStringLiteral("1"));
    por(66, QString(retido));
    // Situation: E for an issued note, C for a cancelled one. The eight places after it, 68 to 75,
    // hold the cancellation date and stay blank here.
    por(67, QString(situacao));
    por(94, cpfCnpj);
    por(108, QStringLiteral("Tomadora Conceição Ltda"));
    por(377, QStringLiteral("Barueri"));
    // The bar stands for a line break inside the text; the reader turns it back into CR LF.
    por(629, QStringLiteral("Linha um|Linha dois"));
    por(1629, QStringLiteral("ID-901"));
    return l;
}

QString linhaItemBr(const QString& qtd, const QString& valor, const QString& aliq = QStringLiteral("0200")) {
    // An item line of the answer file: quantity in 2 to 7, description from 8, service code from
    // 68, unit value in cents in 77 to 91 and rate in 92 to 95. The value "000000000001500" is
    // 15.00 and the rate "0200" is 2.00.
    QString l(95, QLatin1Char(' '));
    const auto por = [&l](int pos, const QString& v) { l.replace(pos - 1, v.size(), v); };
    por(1, QStringLiteral("3"));
    por(2, qtd);
    por(8, QStringLiteral("Manutenção"));
    por(68, QStringLiteral("1401"));
    por(77, valor);
    por(92, aliq);
    return l;
}

QString linhaOutroBr(const char* codigo, const QString& valor) {
    return QStringLiteral("4") + QString::fromLatin1(codigo) + valor;
}

} // namespace

class CidadeBarueri : public CidadeDoProvedor {
protected:
    void SetUp() override {
        // Runs first because the lines below work through nfse, which this class inherits.
        CidadeDoProvedor::SetUp();
        // This registration comes back as the seven digits after the type in the header line, "1"
        // + "1234567" + "PMB004" and so on.
        nfse->Configuracoes().Geral().Emitente.InscMun = QStringLiteral("1234567");
        prov = montar<pv::TRUVeNFSeProviderISSBarueri>(QStringLiteral("TRUVeNFSeProviderISSBarueri"),
                                                       QStringLiteral("nfse"));
    }
    // A note of RPS `numero` with the values most cases leave alone.
    TNFSe& nota(const QString& numero = QStringLiteral("15")) {
        // The note is appended to the list, not put in place of another: a loop that wants a
        // single note per case has to call Clear() before. The reference returned points into that
        // list, so it must not be used after the list is cleared.
        TNotaFiscal* n = nfse->NotasFiscais().New();
        TNFSe& x = n->NFSe();
        x.IdentificacaoRps.Numero = numero;
        x.IdentificacaoRps.Serie = QStringLiteral("A");
        // The time is there to be left out: the record is expected to carry the day followed by
        // six zeros.
        x.DataEmissaoRps = QDateTime(QDate(2024, 3, 5), QTime(17, 45, 12));
        x.Servico.CodigoTributacaoMunicipio = QStringLiteral("1401");
        x.Servico.Discriminacao = QStringLiteral("Serviço prestado\r\nem março");
        x.Servico.Valores.ValorServicos = 1000;
        x.Servico.CodigoPais = 1;
        x.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("11222333000181");
        x.Tomador.RazaoSocial = QStringLiteral("Tomadora Ltda");
        // All four flags start as "no", so setting a value alone writes no record 3 and adds
        // nothing to the retained sum. A case that wants a retention sets both the value and its
        // flag.
        x.Servico.Valores.RetidoIr = x.Servico.Valores.RetidoPis = x.Servico.Valores.RetidoCofins =
            x.Servico.Valores.RetidoCsll = TnfseSimNao::snNao;
        return x;
    }
    // For this provider GerarXML gives fixed-width records and not XML. They are the note's own
    // records only, without the file's header and trailer.
    QStringList escrito(int i = 0) { return linhasBr(nfse->NotasFiscais()[i]->GerarXML()); }
    // Swaps the whole parameter set for an empty one, so any other parameter goes too. It lasts
    // until the parameters are set again, which matters to a test that goes on afterwards.
    void semPMB004() { prov->GetConfigGeral().Params() = TRUVeNFSeXConfigParams(); }
    // The remittance file the city received in the last request of the operation, decoded.
    QStringList arquivoRecebido(const QString& operacao, QString* nome = nullptr) {
        // Works back from the request the simulator took: the message is parsed, its
        // ArquivoRPSBase64 is decoded, the bytes are cut into records and measured, and just then
        // turned into text.
        TRUVeXmlDocument d;
        d.LoadFromXml(aceita(operacao).dados.toUtf8());
        const auto filho = [&d](const char* t) {
            // Compares local names, so a namespace prefix does not matter, and takes the first
            // match. A missing child gives an empty string, which ends as an empty list of records
            // for the caller's size check to catch.
            for (const auto& c : d.Root()->Childrens())
                if (c->LocalName() == QLatin1String(t))
                    return c->Content();
            return QString();
        };
        if (nome)
            *nome = filho("NomeArquivoRPS");
        const QByteArray bytes = QByteArray::fromBase64(filho("ArquivoRPSBase64").toLatin1());
        // Every record at its width in bytes, as the city counts them.
        const QList<QByteArray> l = bytes.split('\n');
        QStringList r;
        for (QByteArray b : l) {
            // Splitting at LF leaves an empty piece after the last record.
            if (b.isEmpty())
                continue;
            // EXPECT and not ASSERT, since googletest's ASSERT macros return without a value and
            // cannot be used in a function that returns one.
            EXPECT_TRUE(b.endsWith('\r'));
            b.chop(1);
            // Measured on the bytes, before decoding and without the CR. An accent written as two
            // UTF-8 bytes would make a record 2 of 1971 bytes, which a count of decoded characters
            // would miss.
            EXPECT_EQ(b.size(), larguraBr(QLatin1Char(b.at(0)))) << b.left(10).toStdString();
            r << DecodeWin1252(b);
        }
        return r;
    }
    std::shared_ptr<pv::TRUVeNFSeProviderISSBarueri> prov;
};

// One note's records field by field, each case a change of the plain note.
TEST_F(CidadeBarueri, TheDetailRecordsFieldByField) {
    // mudar changes the plain note before it is written and conferir looks at the records that
    // come out. An ASSERT failing in conferir leaves that lambda alone, so the remaining cases
    // still run.
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&)> mudar;
        std::function<void(const QStringList&)> conferir;
    };
    const Caso casos[] = {
        {"the plain note", [](TNFSe&) {},
         [](const QStringList& l) {
             // Without retained values there is no record 3 between the 2 and the 4.
             ASSERT_EQ(l.size(), 3) << "2, 4 and 5";
             // One character of type, "RPS" filled to five places, then the series from position
             // 7.
             EXPECT_EQ(campoBr(l[0], 1, 15), QStringLiteral("2RPS  A") + QString(8, QLatin1Char(' ')));
             EXPECT_EQ(campoBr(l[0], 16, 10), "0000000015");
             EXPECT_EQ(campoBr(l[0], 26, 14), "20240305000000") << "the day, and no time";
             EXPECT_EQ(campoBr(l[0], 40, 1), "E");
             EXPECT_EQ(campoBr(l[0], 41, 202).trimmed(), "") << "no cancellation data";
             // The service code is left-aligned in nine places, 243 to 251, and the "12" follows
             // at 252.
             EXPECT_EQ(campoBr(l[0], 243, 11), "1401     12");
             // A note without items still writes a quantity of 1.
             EXPECT_EQ(campoBr(l[0], 458, 6), "000001");
             // Amounts are whole cents in 15 digits: 1000.00 becomes 100000 with zeros before it.
             EXPECT_EQ(campoBr(l[0], 464, 15), "000000000100000");
             EXPECT_EQ(campoBr(l[0], 484, 15), "000000000000000") << "no retentions";
             // The text starts at 971 and fills the last 1000 places of the record; the note's CR
             // LF has become a single bar.
             EXPECT_EQ(campoBr(l[0], 971, 25), "Serviço prestado|em março") << "a line break as the city's";
             EXPECT_TRUE(l[1].startsWith(QLatin1Char('4')));
             EXPECT_TRUE(l[2].startsWith(QLatin1Char('5')));
         }},
        {"retained values, IRRF not retained",
         [](TNFSe& x) {
             TValores& v = x.Servico.Valores;
             // Income tax has a value here but keeps its flag at "no", so it must appear neither
             // as a record nor in the sum.
             v.ValorIr = 15;
             v.ValorPis = 6.5;
             v.RetidoPis = TnfseSimNao::snSim;
             v.ValorCsll = 10;
             v.RetidoCsll = TnfseSimNao::snSim;
         },
         [](const QStringList& l) {
             // One record 2, two records 3, then the 4 and the 5.
             ASSERT_EQ(l.size(), 5);
             // Type 3, code 02 for PIS and 650 cents; the next line is code 04 for CSLL with 1000
             // cents.
             EXPECT_EQ(l[1], "302000000000000650");
             EXPECT_EQ(l[2], "304000000000001000");
             // The sum in record 2 takes only what is retained: 6.50 + 10.00 = 16.50, written
             // 1650. With the 15.00 of income tax it would be 3150.
             EXPECT_EQ(campoBr(l[0], 484, 15), "000000000001650");
         }},
        {"a CPF taker",
         [](TNFSe& x) { x.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("12345678909"); },
         [](const QStringList& l) {
             // Position 499 is 2 for a taker with a CPF or CNPJ and 1 for a foreign one. Position
             // 504 is 1 for a CPF and 2 for a CNPJ, and the number is right-aligned in the 14
             // places after it, so an 11-digit CPF has three blanks in front.
             EXPECT_EQ(campoBr(l[0], 499, 1), "2");
             EXPECT_EQ(campoBr(l[0], 504, 15), "1   12345678909");
         }},
        // The kinds go by the document's length, blanks around it aside: a CPF typed with blanks stays a CPF,
        // a ten-character one is a foreign taker's.
        {"a CPF taker with blanks around it",
         [](TNFSe& x) { x.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("  12345678909  "); },
         [](const QStringList& l) { EXPECT_EQ(campoBr(l[0], 499, 20), "2   21   12345678909"); }},
        {"a ten-character taker document",
         [](TNFSe& x) { x.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("1234567890"); },
         [](const QStringList& l) { EXPECT_EQ(campoBr(l[0], 499, 6), "1   21"); }},
        {"a CNPJ taker", [](TNFSe&) {},
         [](const QStringList& l) { EXPECT_EQ(campoBr(l[0], 499, 20), "2   2211222333000181"); }},
        {"no taker document", [](TNFSe& x) { x.Tomador.IdentificacaoTomador.CpfCnpj.clear(); },
         [](const QStringList& l) {
             // An empty document counts as a foreign taker's: 499 is 1, 504 is still 1 and the 14
             // places of the number stay blank.
             EXPECT_EQ(campoBr(l[0], 499, 1), "1");
             EXPECT_EQ(campoBr(l[0], 504, 15), "1              ");
         }},
        {"one item of quantity 3", [](TNFSe& x) { x.Servico.ItemServico.New()->Quantidade = 3; },
         [](const QStringList& l) { EXPECT_EQ(campoBr(l[0], 458, 6), "000001"); }},
        {"two items, the first of 3.7",
         [](TNFSe& x) {
             // With two items the field takes the first one's quantity cut to its whole part: 3.7
             // gives 3, neither rounded to 4 nor added to the 9. With a single item the case above
             // expects 1, although that item's quantity is 3.
             x.Servico.ItemServico.New()->Quantidade = 3.7;
             x.Servico.ItemServico.New()->Quantidade = 9;
         },
         [](const QStringList& l) { EXPECT_EQ(campoBr(l[0], 458, 6), "000003"); }},
        {"a 100-character address",
         [](TNFSe& x) { x.Servico.Endereco.Endereco = QString(100, QLatin1Char('x')); },
         [](const QStringList& l) {
             // The address has 75 places, 254 to 328. The other 25 characters are cut and must not
             // spill into the field at 329, which stays blank.
             EXPECT_EQ(campoBr(l[0], 254, 75), QString(75, QLatin1Char('x')));
             EXPECT_EQ(campoBr(l[0], 329, 9), QString(9, QLatin1Char(' ')));
         }},
        {"987.65", [](TNFSe& x) { x.Servico.Valores.ValorServicos = 987.65; },
         [](const QStringList& l) { EXPECT_EQ(campoBr(l[0], 464, 15), "000000000098765"); }},
        {"0.29", [](TNFSe& x) { x.Servico.Valores.ValorServicos = 0.29; },
         [](const QStringList& l) { EXPECT_EQ(campoBr(l[0], 464, 15), "000000000000029"); }},
        {"0.295 under pt_BR, whole cents",
         [](TNFSe& x) {
             // Brazilian Portuguese writes decimals with a comma, so an amount turned into text
             // through the default locale would show it here. mudar runs before the records are
             // written, so the locale is already in force. The value must round up to 30 cents,
             // and the 0.29 case before it guards against cutting: in doubles 0.29 * 100 is
             // 28.999999999999996, which would be cut to 28.
             QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
             x.Servico.Valores.ValorServicos = 0.295;
         },
         [](const QStringList& l) {
             // Set back before the check, so that the cases after this one are written under the C
             // locale.
             QLocale::setDefault(QLocale::c());
             EXPECT_EQ(campoBr(l[0], 464, 15), "000000000000030");
         }},
        {"a cancelled RPS",
         [](TNFSe& x) {
             // The status is what turns position 40 from E to C and has the cancellation fields
             // filled.
             x.StatusRps = TStatusRPS::srCancelado;
             x.CodigoCancelamento = QStringLiteral("02");
             x.Numero = QStringLiteral("901");
             x.DataEmissao = QDateTime(QDate(2024, 3, 1), QTime(8, 0));
             x.MotivoCancelamento = QStringLiteral("Dados incorretos");
         },
         [](const QStringList& l) {
             // C, the code 02, the note's number from 43 and the date in 55 to 62. That date is
             // DataEmissao, 1 March, the issued note's, and not the RPS's 5 March.
             EXPECT_EQ(campoBr(l[0], 40, 23), "C02901         20240301");
             EXPECT_EQ(campoBr(l[0], 63, 16), "Dados incorretos");
         }},
        {"accents keep every width",
         [](TNFSe& x) {
             x.Tomador.RazaoSocial = QStringLiteral("Conceição");
             x.Tomador.Endereco.Endereco = QStringLiteral("Avenida São João");
         },
         [](const QStringList& l) {
             EXPECT_EQ(campoBr(l[0], 519, 60).trimmed(), "Conceição");
             EXPECT_EQ(campoBr(l[0], 579, 16), "Avenida São João");
             // The loop below counts characters; this counts the bytes the records take in the
             // city's encoding. Both must give the same width.
             for (const QString& r : l)
                 EXPECT_EQ(EncodeWin1252(r).size(), larguraBr(r.at(0)));
         }},
        {"a foreign country of the service, a taker's NIF",
         [](TNFSe& x) {
             x.Servico.CodigoPais = 2496; // United States (BACEN)
             x.Servico.Endereco.CEP = QStringLiteral("10001");
             x.Tomador.IdentificacaoTomador.Nif = QStringLiteral("NIF-77");
             // An operation type that is not set must leave a blank in record 5. Writing nothing
             // would move every field after it one place to the left.
             x.IBSCBS.tpOper = TtpOperGovNFSe::togNenhum;
         },
         [](const QStringList& l) {
             ASSERT_EQ(l.size(), 3);
             EXPECT_EQ(campoBr(l[1], 4, 4), "US  ") << "two letters, the field's width kept";
             EXPECT_EQ(campoBr(l[1], 22, 40), QStringLiteral("NIF-77").leftJustified(40));
             // The foreign postal code is right-aligned in 11 places: six blanks before its five
             // digits.
             EXPECT_EQ(campoBr(l[1], 173, 11), "      10001");
             EXPECT_EQ(campoBr(l[2], 5, 1), " ") << "no operation type: blank, not shorter";
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // escrito() reads the note at index 0, so without this each case would check the first
        // case's note again.
        nfse->NotasFiscais().Clear();
        k.mudar(nota());
        const QStringList l = escrito();
        for (const QString& r : l)
            EXPECT_EQ(r.size(), larguraBr(r.at(0))) << r.left(3).toStdString();
        k.conferir(l);
    }
}

// A city without PMB004 writes records 2 and 3 only, and the header names PMB002.
TEST_F(CidadeBarueri, WithoutPMB004NoRecords4And5) {
    // Has to come before the records are written, since the parameter decides which ones there
    // are.
    semPMB004();
    TNFSe& x = nota();
    x.Servico.Valores.ValorIr = 12;
    x.Servico.Valores.RetidoIr = TnfseSimNao::snSim;
    const QStringList l = escrito();
    ASSERT_EQ(l.size(), 2);
    // Code 01 is income tax: 12.00 as 1200 cents.
    EXPECT_EQ(l[1], "301000000000001200");
    // Puts the header and trailer around the notes' records, here called directly and without the
    // service. escrito() above has already generated the note whose XmlRps is passed in.
    const QStringList arquivo = linhasBr(issbarueri::ArquivoRemessa(
        QStringLiteral("1234567"), false, QStringLiteral("15"), {nfse->NotasFiscais()[0]->XmlRps}));
    // Type, registration, layout version and the remittance number in 11 digits.
    EXPECT_EQ(arquivo.first(), "11234567PMB00200000000015");
    // The count takes in the header and the trailer themselves: 1, 2, 3 and 9 make four lines. The
    // sums are 1000.00 of services and 12.00 retained.
    EXPECT_EQ(arquivo.last(), QStringLiteral("9") + "0000004" + "000000000100000" + "000000000001200");
}

// Values the city's file cannot carry are refused before sending, naming the RPS and the field.
TEST_F(CidadeBarueri, WhatTheFileCannotCarryIsRefused) {
    // Each value fails for its own reason: twelve digits do not fit the ten places of the RPS
    // number, the Chinese characters have no code in Windows-1252, and a line feed inside an
    // address would cut the record in two. Only the service's description has its line breaks
    // turned into bars.
    const std::pair<const char*, std::function<void(TNFSe&)>> casos[] = {
        {"IdentificacaoRps.Numero",
         [](TNFSe& x) { x.IdentificacaoRps.Numero = QStringLiteral("123456789012"); }},
        {"razaoSocialTomador", [](TNFSe& x) { x.Tomador.RazaoSocial = QStringLiteral("Loja 中文"); }},
        {"enderecoTomador", [](TNFSe& x) { x.Tomador.Endereco.Endereco = QStringLiteral("Rua A\nBloco 2"); }},
    };
    for (const auto& [campoRecusado, mudar] : casos) {
        SCOPED_TRACE(campoRecusado);
        nfse->NotasFiscais().Clear();
        mudar(nota());
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meLoteAssincrono, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        // Exactly one error, so the other fields of the plain note raise nothing.
        ASSERT_EQ(codigos(r.Erros()), QStringList{"X222"});
        EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QString::fromLatin1(campoRecusado)))
            << textos(r.Erros());
        EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("RPS "))) << textos(r.Erros());
    }
    // Checked once after all the cases: none of them reached the simulator.
    EXPECT_EQ(sim->requisicoes().size(), 0u);
}

// Three notes in one batch: the header from the first, the trailer counting 2, 3xx, 4 and 5 of each, the
// message the city reads with the file's name; the protocol of the answer.
TEST_F(CidadeBarueri, TheBatchFileAndItsTrailer) {
    for (const char* n : {"15", "16", "17"}) {
        TNFSe& x = nota(QString::fromLatin1(n));
        // All three notes carry the same remittance id; the file's name and its header are
        // expected to show it.
        x.IdentificacaoRemessa = QStringLiteral("77");
        // Only the middle note has a retention, so the notes differ in their number of records and
        // a trailer that multiplied the first note's count by three would be wrong.
        if (QLatin1String(n) == QLatin1String("16")) {
            x.Servico.Valores.ValorCofins = 30;
            x.Servico.Valores.RetidoCofins = TnfseSimNao::snSim;
        }
    }
    // The answer is registered before Emitir, which sends the request. Its message OK200 is a
    // notice and must not be counted as an error.
    responderCom(QStringLiteral("Recepcionar"),
                 respostaBr("NFeLoteEnviarArquivo",
                            QStringLiteral(
                                "<ProtocoloRemessa>PR-9</ProtocoloRemessa><ListaMensagemRetorno><Codigo>OK200"
                                "</Codigo><Mensagem>Arquivo recebido</Mensagem></ListaMensagemRetorno>")),
                 200, "application/soap+xml; charset=utf-8");
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meLoteAssincrono, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
    EXPECT_EQ(r.Protocolo, "PR-9");
    QString nome;
    const QStringList l = arquivoRecebido(QStringLiteral("Recepcionar"), &nome);
    // Remittance 77, filled with zeros to three digits.
    EXPECT_EQ(nome, "Rps-077.txt");
    // Header, three records for each of three notes, one record 3 for the second note and the
    // trailer: 1 + 9 + 1 + 1 = 12.
    ASSERT_EQ(l.size(), 12);
    // The same 77 as in the file's name, here in 11 digits.
    EXPECT_EQ(l.first(), "11234567PMB00400000000077");
    EXPECT_EQ(l.last(), QStringLiteral("9") + "0000012" + "000000000300000" + "000000000003000")
        << "12 lines, 3000.00, 30.00";
    EXPECT_TRUE(aceita(QStringLiteral("Recepcionar")).body.find("<nfe:VersaoSchema>1</nfe:VersaoSchema>") !=
                std::string::npos);
}

// A remittance the city answers without its protocol, and without an error, was not taken: no success.
TEST_F(CidadeBarueri, ARemittanceAnsweredWithoutItsProtocolFails) {
    nota();
    responderCom(QStringLiteral("Recepcionar"),
                 respostaBr("NFeLoteEnviarArquivo",
                            QStringLiteral("<ListaMensagemRetorno><Codigo>OK200</Codigo><Mensagem>Arquivo "
                                           "recebido</Mensagem></ListaMensagemRetorno>")),
                 200, "application/soap+xml; charset=utf-8");
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meLoteAssincrono, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    // The message OK200 alone does not make a success; the protocol does.
    EXPECT_FALSE(r.Sucesso);
    EXPECT_EQ(codigos(r.Erros()), QStringList{"X999"}) << textos(r.Erros());
}

// The batch's status: its fields, the description of each code, the protocol required.
TEST_F(CidadeBarueri, TheBatchStatus) {
    // The 7 is not in the city's table: it gets the table's first description, which is the text
    // expected here. The alert that comes with it is checked in the next test.
    const std::pair<const char*, const char*> casos[] = {
        {"-1", "Em Processamento"}, {"1", "Arquivo Importado"}, {"7", "Aguardando Processamento"}};
    for (const auto& [codigo, descricao] : casos) {
        SCOPED_TRACE(codigo);
        responderCom(
            QStringLiteral("ConsultarSituacao"),
            respostaBr("NFeLoteStatusArquivo",
                       QStringLiteral("<ListaNfeArquivosRPS><DataEnvioArq>2024-03-05T10:20:30</DataEnvioArq>"
                                      "<CodigoRemessa>77</CodigoRemessa><NomeArqRetorno>RET-77.txt"
                                      "</NomeArqRetorno><SituacaoArq>%1</SituacaoArq></ListaNfeArquivosRPS>")
                           .arg(QLatin1String(codigo))));
        nfse->ConsultarSituacao(QStringLiteral("PR-9"));
        TNFSeConsultaSituacaoResponse& r = nfse->WebService().ConsultaSituacao();
        EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
        EXPECT_EQ(r.Situacao, codigo);
        EXPECT_EQ(r.DescSituacao, QString::fromUtf8(descricao));
        // The response's protocol becomes the name of the return file and no longer the PR-9 that
        // was asked for. That name is what the lot query takes to download the answer file.
        EXPECT_EQ(r.Protocolo, "RET-77.txt");
        // Here NumeroRps carries the remittance's code, not the number of an RPS.
        EXPECT_EQ(r.NumeroRps, "77");
        EXPECT_EQ(r.Data, QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    }
    // The PR-9 goes out in the request as the remittance's protocol.
    EXPECT_TRUE(aceita(QStringLiteral("ConsultarSituacao"))
                    .dados.contains(QStringLiteral("<ProtocoloRemessa>PR-9</ProtocoloRemessa>")));
    // An empty Result is an error of its own, X201. The call after it, without a protocol to ask
    // for, gives X101.
    responderCom(QStringLiteral("ConsultarSituacao"), respostaBr("NFeLoteStatusArquivo", QString()));
    nfse->ConsultarSituacao(QStringLiteral("PR-9"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaSituacao().Erros()), QStringList{"X201"});
    nfse->ConsultarSituacao(QString());
    EXPECT_EQ(codigos(nfse->WebService().ConsultaSituacao().Erros()), QStringList{"X101"});
}

// A situation the city's table does not give keeps the table's first description and says so; the fields
// may stand in the list's one entry.
TEST_F(CidadeBarueri, AnUnknownBatchSituationIsAnAlert) {
    // Returns a pointer so that r can be set again to the answer of the next query, which a
    // reference could not do.
    const auto consultar = [this](const QString& lista) {
        responderCom(QStringLiteral("ConsultarSituacao"),
                     respostaBr("NFeLoteStatusArquivo", QStringLiteral("<ListaNfeArquivosRPS>") + lista +
                                                            QStringLiteral("</ListaNfeArquivosRPS>")));
        nfse->ConsultarSituacao(QStringLiteral("PR-9"));
        return &nfse->WebService().ConsultaSituacao();
    };
    TNFSeConsultaSituacaoResponse* r = consultar(QStringLiteral("<SituacaoArq>7</SituacaoArq>"));
    EXPECT_EQ(r->Erros().Count(), 0) << textos(r->Erros());
    // The unknown situation is an alert and not an error, and its text quotes the code that came.
    ASSERT_EQ(r->Alertas().Count(), 1);
    EXPECT_TRUE(r->Alertas()[0]->Descricao.contains(QStringLiteral("'7'"))) << textos(r->Alertas());
    // Here the fields stand one level deeper, in a child of the list. Situation 2 is in the table,
    // so it gets its own description and no alert.
    r = consultar(
        QStringLiteral("<Arquivo><CodigoRemessa>77</CodigoRemessa><SituacaoArq>2</SituacaoArq></Arquivo>"));
    EXPECT_EQ(r->Erros().Count(), 0) << textos(r->Erros());
    EXPECT_EQ(r->Alertas().Count(), 0) << textos(r->Alertas());
    EXPECT_EQ(r->Situacao, "2");
    EXPECT_EQ(r->DescSituacao, "Arquivo com Erros");
    EXPECT_EQ(r->NumeroRps, "77");
    // A sending date that is no date is no status read: the answer is refused, naming it.
    r = consultar(QStringLiteral("<DataEnvioArq>05/03/2024</DataEnvioArq><SituacaoArq>1</SituacaoArq>"));
    // The date comes as day/month/year where the service writes year-month-day. The whole answer
    // fails, although its situation 1 could be read.
    EXPECT_FALSE(r->Sucesso);
    ASSERT_EQ(codigos(r->Erros()), QStringList{"X999"}) << textos(r->Erros());
    EXPECT_TRUE(r->Erros()[0]->Descricao.contains(QStringLiteral("DataEnvioArq"))) << textos(r->Erros());
}

// The answer file: the city's codes per line (from position 1971, the code table's texts), the issued
// note stored from the download page or from the file itself, and bad answers told apart.
TEST_F(CidadeBarueri, TheAnswerFile) {
    // The header is 25 characters in the layout; the ten blanks after it show that a longer one is
    // still accepted.
    const QString cabecalho = QStringLiteral("11234567PMB00400000000077") + QString(10, QLatin1Char(' '));
    // A refused record comes back as it was sent, 1970 characters wide, with the city's codes
    // added from position 1971.
    QString enviado(1970, QLatin1Char(' '));
    enviado.replace(0, 1, QStringLiteral("2"));
    // Index 15 is position 16, the place of the RPS number in the sent record.
    enviado.replace(15, 10, QStringLiteral("0000000015"));
    // Registers the answer, runs the lot query with the return file's name and hands back the
    // response, so each block below is one download.
    const auto baixar = [this](const QString& conteudo) {
        responderCom(QStringLiteral("ConsultarLote"), respostaBr("NFeLoteBaixarArquivo", conteudo));
        nfse->ConsultarLoteRps(QStringLiteral("RET-77.txt"));
        return &nfse->WebService().ConsultaLoteRps();
    };
    const auto arquivo = [](const QStringList& l) {
        return QStringLiteral("<ArquivoRPSBase64>") + base64Br(l) + QStringLiteral("</ArquivoRPSBase64>");
    };
    {
        SCOPED_TRACE("codes");
        // Codes are separated by semicolons and trimmed, so " 123" gives 123. The line of eights
        // is long enough to hold codes but is no record 2, so its 205 must not appear a second
        // time.
        TNFSeConsultaLoteRpsResponse* r = baixar(arquivo(
            {cabecalho, enviado + QStringLiteral("205;206"),
             QString(1971, QLatin1Char('8')) + QStringLiteral("205"), enviado + QStringLiteral(" 123")}));
        ASSERT_EQ(codigos(r->Erros()), (QStringList{"205", "206", "123"})) << textos(r->Erros());
        EXPECT_EQ(r->Erros()[0]->Descricao, "Número de RPS já enviado");
        EXPECT_EQ(r->Erros()[1]->Descricao, "Numero do RPS enviado em Duplicidade no Arquivo");
        EXPECT_FALSE(r->Erros()[0]->Correcao.isEmpty());
        // A code the table does not have is still reported, with "Desconhecido" as both its
        // description and its correction.
        EXPECT_EQ(r->Erros()[2]->Descricao, "Desconhecido");
        EXPECT_EQ(r->Erros()[2]->Correcao, "Desconhecido");
        EXPECT_EQ(r->NumeroRps, "0000000015") << "the sent record's number";
        // A refused record issues no note, so nothing is added to the list.
        EXPECT_EQ(nfse->NotasFiscais().Count(), 0);
    }
    {
        SCOPED_TRACE("a 1971-character line has no codes");
        // The last line has a single character after position 1970, and that is not read as a
        // code. The 205 of the line before it is.
        TNFSeConsultaLoteRpsResponse* r =
            baixar(arquivo({cabecalho, enviado + QStringLiteral("205"), enviado + QStringLiteral("2")}));
        EXPECT_EQ(codigos(r->Erros()), QStringList{"205"}) << textos(r->Erros());
    }
    {
        SCOPED_TRACE("PMB002: the remittance id of the header");
        semPMB004();
        TNFSeConsultaLoteRpsResponse* r =
            baixar(arquivo({QStringLiteral("11234567PMB00200000000077"), enviado + QStringLiteral("205")}));
        // Without PMB004 the number is the header's last 11 digits, with their zeros, and not the
        // one in the sent record.
        EXPECT_EQ(r->NumeroRps, "00000000077");
        // Puts the parameter back, since the blocks below expect the PMB004 behaviour again.
        prov->GetConfigGeral().Params().SetAsString(QStringLiteral("PMB004:"));
    }
    // The download page on the city's host, set in the environment's LinkURL.
    prov->GetConfigWebServices().Producao().LinkURL = prov->GetConfigWebServices().Homologacao().LinkURL =
        sim->url(QString()).section(QLatin1Char('/'), 0, 2);
    // Only the path: the host before it is LinkURL, which section() cut from the simulator's
    // address by keeping the pieces "http:", the empty one and the host.
    const QString pagina = QStringLiteral("/nfe/xmlNFe.ashx");
    // The number is 901 here and 000901 in the answer file's line, which tells which of the two a
    // note was read from.
    const QString nfseXml = QStringLiteral(
        "<ConsultarNfeServPrestadoResposta><ListaNfeServPrestado><CompNfeServPrestado><NfeServPrestado>"
        "<InfNfeServPrestado><NumeroNfe>901</NumeroNfe><CodigoVerificacao>ABCD1234EFGH</CodigoVerificacao>"
        "<DataEmissao>2024-03-05T14:30:05.000</DataEmissao></InfNfeServPrestado></NfeServPrestado>"
        "</CompNfeServPrestado></ListaNfeServPrestado></ConsultarNfeServPrestadoResposta>");
    struct Caso {
        const char* nome;
        std::string pagina;
        QString cpfCnpj;
        bool baixado;
    };
    // The third number has 14 characters, so it fills its field, but a "/" or "&" in it would
    // change the query of the download address. That page must not be asked for, and the note is
    // kept from the file.
    const Caso casos[] = {
        {"the page", nfseXml.toStdString(), QStringLiteral("11222333000181"), true},
        {"an HTML page", "<html><body>Erro</body></html>", QStringLiteral("11222333000181"), false},
        {"a taker's number with a \"/\"", nfseXml.toStdString(), QStringLiteral("1122233/&00181"), false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        nota();
        NFSeResposta p;
        p.body = k.pagina;
        // The earlier case's page is forgotten first, so that only this case's body can be served.
        sim->esquecerRespostas(pagina);
        sim->responder(pagina, p);
        // The simulator keeps the requests of all the cases; those from this index on belong to
        // this one.
        const size_t antes = sim->requisicoes().size();
        TNFSeConsultaLoteRpsResponse* r =
            baixar(arquivo({cabecalho, linhaNfseBr(QStringLiteral("143005"), QLatin1Char('N'),
                                                   QLatin1Char('E'), k.cpfCnpj)}));
        // A page that is not the note's XML is no error: the note from the answer file takes its
        // place.
        EXPECT_EQ(r->Erros().Count(), 0) << textos(r->Erros());
        EXPECT_EQ(r->Situacao, "1");
        EXPECT_EQ(r->NumeroNota, "000901");
        // The authenticity code serves as the protocol here, and the same code goes in the
        // download's query.
        EXPECT_EQ(r->Protocolo, "ABCD1234EFGH");
        EXPECT_EQ(r->idNota, "ID-901");
        EXPECT_EQ(r->Data, QDateTime(QDate(2024, 3, 5), QTime(14, 30, 5)));
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1) << "RPS 15's note";
        const TNotaFiscal& n = *nfse->NotasFiscais()[0];
        // Compared as a number, because the page gives "901" and the file "000901".
        EXPECT_EQ(n.NFSe().Numero.toInt(), 901);
        EXPECT_EQ(n.XmlNfse().contains(QStringLiteral("<ConsultarNfeServPrestadoResposta")), k.baixado);
        bool pediu = false;
        for (size_t i = antes; i < sim->requisicoes().size(); ++i)
            if (sim->requisicoes()[i].path == pagina.toStdString()) {
                pediu = true;
                EXPECT_EQ(sim->requisicoes()[i].query,
                          "codigoautenticidade=ABCD1234EFGH&numdoc=11222333000181");
            }
        // The first two cases must ask for the page, the HTML one included, since what it holds is
        // known only after it has come. The third must not.
        EXPECT_EQ(pediu, k.cpfCnpj.size() == 14 && !k.cpfCnpj.contains(QLatin1Char('/')));
    }
    {
        SCOPED_TRACE("an authenticity code with \"/\" and \"&\": no download, the file kept");
        nfse->NotasFiscais().Clear();
        nota();
        QString l = linhaNfseBr();
        // Padded to the field's 24 places so that the rest of the line stays in position. In a
        // query this code would bring in a second numdoc.
        l.replace(26, 24, QStringLiteral("AB/CD&numdoc=1").leftJustified(24));
        const size_t antes = sim->requisicoes().size();
        TNFSeConsultaLoteRpsResponse* r = baixar(arquivo({cabecalho, l}));
        EXPECT_EQ(r->Erros().Count(), 0) << textos(r->Erros());
        // No link is handed out either, as it would hold the same unusable code.
        EXPECT_EQ(r->Link, "");
        for (size_t i = antes; i < sim->requisicoes().size(); ++i)
            EXPECT_NE(sim->requisicoes()[i].path, pagina.toStdString());
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        EXPECT_FALSE(
            nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("<ConsultarNfeServPrestadoResposta")));
    }
    {
        SCOPED_TRACE("a line of another RPS, without the download host");
        // Without a host in either environment there is no download, so the note below can come
        // only from the file.
        prov->GetConfigWebServices().Producao().LinkURL.clear();
        prov->GetConfigWebServices().Homologacao().LinkURL.clear();
        nfse->NotasFiscais().Clear();
        nota();
        QString outra = linhaNfseBr();
        // Index 54 is position 55, the RPS number, over its ten places.
        outra.replace(54, 10, QStringLiteral("99        "));
        TNFSeConsultaLoteRpsResponse* r = baixar(arquivo({cabecalho, outra}));
        EXPECT_EQ(r->Erros().Count(), 0) << textos(r->Erros());
        EXPECT_EQ(r->NumeroRps, "99");
        // No note in the list has RPS 99, so one is added, and RPS 15's keeps its empty XML.
        ASSERT_EQ(nfse->NotasFiscais().Count(), 2);
        EXPECT_EQ(nfse->NotasFiscais()[0]->XmlNfse(), QString()) << "RPS 15's note untouched";
        EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().IdentificacaoRps.Numero, "99");
        EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().Numero, "000901");
    }
    struct Ruim {
        const char* nome;
        QString conteudo;
        const char* codigo;
    };
    const QString b = base64Br({cabecalho, linhaNfseBr()});
    const Ruim ruins[] = {
        {"a cut Base64 file",
         QStringLiteral("<ArquivoRPSBase64>") + b.left(b.size() - 7) + QStringLiteral("</ArquivoRPSBase64>"),
         "X999"},
        {"no file", QString(), "X201"},
        {"a bad date", arquivo({cabecalho, linhaNfseBr(QStringLiteral("253000"))}), "X999"},
    };
    // Each bad file gives one error, and RPS 15's note must come out without any XML.
    for (const Ruim& k : ruins) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        nota();
        TNFSeConsultaLoteRpsResponse* r = baixar(k.conteudo);
        EXPECT_EQ(codigos(r->Erros()), QStringList{QString::fromLatin1(k.codigo)}) << textos(r->Erros());
        EXPECT_EQ(nfse->NotasFiscais()[0]->XmlNfse(), QString()) << "nothing stored";
    }
}

// The answer file read into a note: the line-2 flags, items and other values; XML beside records is read as
// XML; a line 4 before any item is refused naming its line.
TEST_F(CidadeBarueri, TheAnswerFileRead) {
    // The file goes in as UTF-8 and not in the city's encoding: the reader works on text that was
    // already decoded after the download. It fills the note through a plain pointer, so the note
    // is held here and outlives the reader.
    const auto ler = [this](const QStringList& l) {
        auto n = std::make_unique<TNFSe>();
        TNFSeR_ISSBarueri r(*prov);
        r.NFSe = n.get();
        r.Arquivo = (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
        r.LerXml();
        return n;
    };
    const QString cab = QStringLiteral("11234567PMB00200000000077");
    {
        // Three flags at once: a blank time, S for tax withheld and C for cancelled.
        const auto lida = ler({cab, linhaNfseBr(QStringLiteral("      "), QLatin1Char('S'), QLatin1Char('C')),
                               linhaItemBr(QStringLiteral("2"), QStringLiteral("000000000001500")),
                               linhaOutroBr("VN", QStringLiteral("000000000000700")),
                               linhaOutroBr("02", QStringLiteral("000000000000650"))});
        const TNFSe& n = *lida;
        // A blank time reads as midnight of the same day and is no error.
        EXPECT_EQ(n.DataEmissao, QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
        EXPECT_EQ(n.SituacaoNfse, TStatusNFSe::snCancelado);
        EXPECT_EQ(n.IdentificacaoRps.Numero, "15");
        EXPECT_EQ(n.Tomador.RazaoSocial, "Tomadora Conceição Ltda");
        EXPECT_EQ(n.Servico.Discriminacao, "Linha um\r\nLinha dois");
        ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
        // 1500 cents.
        EXPECT_DOUBLE_EQ(n.Servico.ItemServico[0]->ValorUnitario, 15);
        // The item's total would be 2 x 15.00 = 30.00, as the next block shows; the VN line after
        // it replaces that with 7.00 and leaves the unit value alone.
        EXPECT_DOUBLE_EQ(n.Servico.ItemServico[0]->ValorTotal, 7) << "VN goes to the item's total only";
        EXPECT_EQ(n.Servico.ItemServico[0]->CodServ, "1401");
        EXPECT_EQ(n.Servico.CodigoMunicipio, "") << "the service code is no city";
        // Code 02 is PIS in the answer file as in the remittance's record 3.
        EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorPis, 6.5);
        EXPECT_DOUBLE_EQ(n.Servico.Valores.Aliquota, 2);
    }
    {
        const auto p =
            ler({cab, linhaNfseBr(), linhaItemBr(QStringLiteral("2"), QStringLiteral("000000000001500"))});
        EXPECT_DOUBLE_EQ(p->Servico.ItemServico[0]->ValorTotal, 30);
        EXPECT_EQ(p->DataEmissao, QDateTime(QDate(2024, 3, 5), QTime(14, 30, 5)));
    }
    {
        // A header line stands before the XML here, and the content must still be taken as XML and
        // not as records.
        const auto lida =
            ler({cab, QStringLiteral("<CompNfe><Nfe><InfNFe><NumeroNfe>77</NumeroNfe>"
                                     "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico>"
                                     "<TomadorServico><IdentificacaoTomador><CpfCnpj><Cpf>12345678909</Cpf>"
                                     "</CpfCnpj></IdentificacaoTomador></TomadorServico>"
                                     "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico>"
                                     "</InfNFe></Nfe></CompNfe>")});
        const TNFSe& n = *lida;
        EXPECT_EQ(n.Numero, "77");
        EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "12345678909");
    }
    {
        // The download page's document with the city's prefix is still that document.
        const auto lida = ler({QStringLiteral(
            "<?xml version=\"1.0\"?><ns2:ConsultarNfeServPrestadoResposta "
            "xmlns:ns2=\"http://www.barueri.sp.gov.br/"
            "nfe\"><ns2:ListaNfeServPrestado><ns2:CompNfeServPrestado><ns2:NfeServPrestado><ns2:"
            "InfNfeServPrestado>"
            "<ns2:NumeroNfe>901</ns2:NumeroNfe></ns2:InfNfeServPrestado></ns2:NfeServPrestado>"
            "</ns2:CompNfeServPrestado></ns2:ListaNfeServPrestado></ns2:ConsultarNfeServPrestadoResposta>")});
        EXPECT_EQ(lida->Numero, "901");
    }
    const std::pair<const char*, QStringList> ruins[] = {
        {"Linha 3", {cab, linhaNfseBr(), linhaOutroBr("01", QStringLiteral("000000000000100"))}},
        {"Linha 3, campo valorUnitario",
         {cab, linhaNfseBr(), linhaItemBr(QStringLiteral("1"), QStringLiteral("00000000000A500"))}},
        {"Linha 2, campo tamanho da linha", {cab, linhaNfseBr().left(900)}},
    };
    for (const auto& [texto, l] : ruins) {
        SCOPED_TRACE(texto);
        try {
            ler(l);
            // Reached only when the reader accepts the file; without it a missing exception would
            // pass unnoticed.
            ADD_FAILURE() << "read without a word";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromLatin1(texto))) << e.what();
        }
    }
}

// A code the city's layout does not give (line 2's taxation, line 4's kind of value) reads no value: the
// note keeps what it had, each code an alert naming its line and field.
TEST_F(CidadeBarueri, AnUnknownCodeOfTheAnswerFileIsAnAlert) {
    QString l2 = linhaNfseBr();
    // Index 64 is position 65, the taxation code, which linhaNfseBr fills with 1.
    l2.replace(64, 1, QStringLiteral("7"));
    const QStringList l = {QStringLiteral("11234567PMB00200000000077"), l2,
                           linhaItemBr(QStringLiteral("2"), QStringLiteral("000000000001500")),
                           linhaOutroBr("XX", QStringLiteral("000000000000700"))};
    TNFSe n;
    TNFSeR_ISSBarueri r(*prov);
    r.NFSe = &n;
    r.Arquivo = (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    r.LerXml();
    EXPECT_EQ(n.Numero, "000901") << "the note read";
    // The value the new note started with: the unknown 7 did not change it.
    EXPECT_EQ(n.TipoTributacaoRPS, TTipoTributacaoRPS::ttTribnoMun);
    // 2 x 15.00: the XX line was not taken for a VN, which would have made it 7.00.
    EXPECT_DOUBLE_EQ(n.Servico.ItemServico[0]->ValorTotal, 30) << "the item's own total";
    // The alerts come in the order of the lines, the note's first and the extra value's second.
    ASSERT_EQ(r.Alertas().size(), 2) << r.Alertas().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.Alertas()[0].startsWith(QStringLiteral("Linha 2, campo tipoTributacao")))
        << r.Alertas()[0].toStdString();
    EXPECT_TRUE(r.Alertas()[0].contains(QStringLiteral("'7'")));
    EXPECT_TRUE(r.Alertas()[1].startsWith(QStringLiteral("Linha 4, campo codigo")))
        << r.Alertas()[1].toStdString();
    EXPECT_TRUE(r.Alertas()[1].contains(QStringLiteral("'XX'")));
}

// Received notes: the period only with both dates, an empty answer or none keeps the list, the notes
// replace it.
TEST_F(CidadeBarueri, TheReceivedNotes) {
    const auto consultar = [this](const QDateTime& ini, const QDateTime& fim) {
        TInfConsultaNFSe i;
        i.tpConsulta = TtpConsulta::tcServicoTomado;
        i.DataInicial = ini;
        i.DataFinal = fim;
        i.CNPJTomador = QStringLiteral("12345678000195");
        nfse->ConsultarNFSeGenerico(i);
        return &nfse->WebService().ConsultaNFSe();
    };
    // A note already in the list, to tell a list that was kept from one that was emptied or filled
    // again.
    nota(QStringLiteral("40"));
    // First a body with nothing in it, then a proper answer whose list is empty. Both fail with a
    // single error.
    for (const std::string& corpo :
         {std::string(), respostaBr("ConsultaNFeRecebidaPeriodo", QStringLiteral("<ListaNfe/>"))}) {
        responderCom(QStringLiteral("ConsultarNFSeServicoTomado"), corpo);
        TNFSeConsultaNFSeResponse* r = consultar(QDateTime(), QDateTime());
        EXPECT_FALSE(r->Sucesso);
        EXPECT_EQ(r->Erros().Count(), 1) << textos(r->Erros());
        EXPECT_EQ(nfse->NotasFiscais().Count(), 1) << "the list kept";
    }
    const QString dados = aceita(QStringLiteral("ConsultarNFSeServicoTomado")).dados;
    // Both dates were null in these queries, so the period is left out instead of being sent
    // empty.
    EXPECT_FALSE(dados.contains(QStringLiteral("DataInicial")));
    EXPECT_TRUE(dados.contains(QStringLiteral("<CPFCNPJTomador>12345678000195</CPFCNPJTomador>")));
    responderCom(
        QStringLiteral("ConsultarNFSeServicoTomado"),
        respostaBr("ConsultaNFeRecebidaPeriodo",
                   QStringLiteral("<ListaNfe><CompNfe><Nfe><InfNFe><NumeroNfe>501</NumeroNfe></InfNFe></Nfe>"
                                  "</CompNfe><CompNfe><Nfe><InfNFe><NumeroNfe>502</NumeroNfe></InfNFe></Nfe>"
                                  "</CompNfe></ListaNfe>")));
    TNFSeConsultaNFSeResponse* r =
        consultar(QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
    EXPECT_EQ(r->Erros().Count(), 0) << textos(r->Erros());
    // Two and not three: note 40 is gone, since the notes received take the list's place.
    ASSERT_EQ(nfse->NotasFiscais().Count(), 2);
    EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().Numero, "502");
    EXPECT_TRUE(
        aceita(QStringLiteral("ConsultarNFSeServicoTomado"))
            .dados.contains(QStringLiteral("<DataInicial>2024-03-01</DataInicial><DataFinal>2024-03-31"
                                           "</DataFinal>")));
}

// Cancellation: the checks together, an unknown number refused with no note touched, the note's own
// records sent as a file of its own.
TEST_F(CidadeBarueri, TheCancellation) {
    TInfCancelamento vazio;
    nfse->CancelarNFSe(vazio);
    // All four missing items are reported in one go and not only the first one found.
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()),
              (QStringList{"X108", "X109", "X110", "X002"}));
    TNFSe& x = nota();
    x.Numero = QStringLiteral("901");
    TInfCancelamento c;
    c.NumeroNFSe = QStringLiteral("999");
    c.CodCancelamento = QStringLiteral("02");
    c.MotCancelamento = QStringLiteral("Dados incorretos");
    nfse->CancelarNFSe(c);
    // Number 999 belongs to no note in the list. The refusal has to come before any note is marked
    // as cancelled, as the status check below shows.
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{"X224"});
    EXPECT_TRUE(nfse->WebService().CancelaNFSe().Erros()[0]->Descricao.contains(QStringLiteral("999")));
    EXPECT_EQ(x.StatusRps, TStatusRPS::srNormal) << "no note touched";
    c.NumeroNFSe = QStringLiteral("901");
    // The cancellation file goes by the batch's operation, which the city tells by nothing else.
    responderCom(
        QStringLiteral("Recepcionar"),
        respostaBr("NFeLoteEnviarArquivo", QStringLiteral("<ProtocoloRemessa>PC-1</ProtocoloRemessa>")));
    // The same request data as before, now with a number that is in the list, so the note's
    // records are written as cancelled and sent.
    nfse->CancelarNFSe(c);
    TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
    EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
    EXPECT_EQ(r.Protocolo, "PC-1");
    QString nome;
    const QStringList l = arquivoRecebido(QStringLiteral("Recepcionar"), &nome);
    EXPECT_EQ(nome, "Rps-Canc-901.txt");
    ASSERT_EQ(l.size(), 3) << "2, 4 and 5; no header, no trailer";
    // C, the code 02 from the request and the note's number. nota() sets no cancellation, so it
    // was the call that filled these in.
    EXPECT_EQ(campoBr(l[0], 40, 10), "C02901    ");
}

// A note is cancelled only with its cancellation's date, the reason read with it: in the city's XML an
// empty date leaves the note's reason as it was; in the answer file the date is record 2's.
TEST_F(CidadeBarueri, ANoteCancelledOnlyWithItsDate) {
    struct Caso {
        const char* cancelamento;
        bool cancelada;
        QDateTime data;
        const char* motivo;
    };
    // An old date, put on the note to see whether the reading replaces it, clears it or leaves it.
    const QDateTime antes(QDate(2020, 1, 2), QTime(3, 4));
    // A date without a time is midnight, and a missing reason then reads as empty in place of the
    // old one. With an empty date the reason in the XML is ignored and "anterior" stays, but the
    // old date and the success flag are both cleared.
    const Caso casos[] = {
        {"<DataCancelamento>2024-03-07T10:11:12</DataCancelamento><MotivoCancelamento>Erro de valor"
         "</MotivoCancelamento>",
         true, QDateTime(QDate(2024, 3, 7), QTime(10, 11, 12)), "Erro de valor"},
        {"<DataCancelamento>2024-03-07</DataCancelamento>", true, QDateTime(QDate(2024, 3, 7), QTime(0, 0)),
         ""},
        {"<DataCancelamento></DataCancelamento><MotivoCancelamento>Erro</MotivoCancelamento>", false,
         QDateTime(), "anterior"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cancelamento);
        TNFSe n;
        n.MotivoCancelamento = QStringLiteral("anterior");
        n.NfseCancelamento.DataHora = antes;
        n.NfseCancelamento.Sucesso = true;
        TNFSeR_ISSBarueri r(*prov);
        r.NFSe = &n;
        r.Arquivo = (QStringLiteral("<CompNfe><Nfe><InfNFe><NumeroNfe>77</NumeroNfe><CancelamentoNFe>") +
                     QString::fromUtf8(k.cancelamento) +
                     QStringLiteral("</CancelamentoNFe></InfNFe></Nfe></CompNfe>"))
                        .toUtf8();
        r.LerXml();
        EXPECT_EQ(n.NfseCancelamento.Sucesso, k.cancelada);
        EXPECT_EQ(n.SituacaoNfse, k.cancelada ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal);
        EXPECT_EQ(n.NfseCancelamento.DataHora, k.data);
        EXPECT_EQ(n.MotivoCancelamento, QString::fromUtf8(k.motivo));
    }

    for (const QString data : {QStringLiteral("20240307"), QStringLiteral("        ")}) {
        QString l2 = linhaNfseBr(QStringLiteral("143005"), QLatin1Char('N'), QLatin1Char('C'));
        // Index 67 is position 68, the eight places of the cancellation date.
        l2.replace(67, 8, data);
        TNFSe n;
        TNFSeR_ISSBarueri r(*prov);
        r.NFSe = &n;
        r.Arquivo =
            (QStringList{QStringLiteral("11234567PMB00200000000077"), l2}.join(QStringLiteral("\r\n")) +
             QStringLiteral("\r\n"))
                .toUtf8();
        r.LerXml();
        const bool comData = !data.trimmed().isEmpty();
        // The cancellation counts as done only with a date, while the situation comes from the C
        // at position 67 and is cancelled in both rounds.
        EXPECT_EQ(n.NfseCancelamento.Sucesso, comData) << data.toStdString();
        EXPECT_EQ(n.NfseCancelamento.DataHora,
                  comData ? QDateTime(QDate(2024, 3, 7), QTime(0, 0)) : QDateTime());
        EXPECT_EQ(n.SituacaoNfse, TStatusNFSe::snCancelado) << "the record's situation";
    }
}

// The note's withholding by the city's number (a zero before it or not); an empty one keeps the note's, and
// a number the city does not write is an alert naming it, the issued note read all the same.
TEST_F(CidadeBarueri, TheNotesWithholdingCode) {
    struct Caso {
        const char* codigo;
        TnfseSituacaoTributaria lido;
        bool alerta;
    };
    const Caso casos[] = {
        {"1", TnfseSituacaoTributaria::stRetencao, false},
        {"02", TnfseSituacaoTributaria::stNormal, false},
        {"", TnfseSituacaoTributaria::stSubstituicao, false},
        {"7", TnfseSituacaoTributaria::stSubstituicao, true},
        {"S", TnfseSituacaoTributaria::stSubstituicao, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.codigo);
        TNFSe n;
        n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stSubstituicao;
        TNFSeR_ISSBarueri r(*prov);
        r.NFSe = &n;
        r.Arquivo =
            QStringLiteral("<CompNfe><Nfe><InfNFe><NumeroNfe>77</NumeroNfe><DeclaracaoServicoPrestado>"
                           "<InfDeclaracaoServicoPrestado><ServicoPrestado><IssRetido>%1</IssRetido>"
                           "</ServicoPrestado></InfDeclaracaoServicoPrestado></DeclaracaoServicoPrestado>"
                           "</InfNFe></Nfe></CompNfe>")
                .arg(QLatin1String(k.codigo))
                .toUtf8();
        ASSERT_NO_THROW(r.LerXml());
        EXPECT_EQ(n.Numero, "77");
        EXPECT_EQ(n.Servico.Valores.IssRetido, k.lido);
        // Only the alerts that name this field are counted, so one about another field would not
        // upset the case.
        const QStringList alertas = r.Alertas().filter(QStringLiteral("IssRetido"));
        EXPECT_EQ(alertas.size(), k.alerta ? 1 : 0) << r.Alertas().join(QLatin1Char('\n')).toStdString();
    }
}

/*
 * Checks the fiscal document helpers against inputs with known answers: access keys, numeric
 * codes, city, country and registration numbers, text and XML extraction, the signature template
 * and time offsets by state. The helpers are free functions, so the tests call them directly and
 * share no fixture. Keys go round in a circle: GerarChaveAcesso builds one, ValidarChave checks it
 * and the Extrair functions cut it back into fields. Some tests use the current date or random
 * codes, and compute their expectations or check properties instead of fixed values.
 */
#include "fiscal/dfe/dfe_utils_doc.h"

#include <QDate>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace RUVeDFeUtil;

namespace {

// A key has 44 places: state 2, year and month 4, CNPJ 14, model 2, series 3, number 9, emission
// type 1, code 8, check digit 1. The first key reads 43, 1809, 06929383000163, 55, 001, 000000026,
// 1, 00001030, 1; the punctuation of the CNPJ is dropped.
TEST(ChaveAcesso, BuiltFromTheFieldsOfARealDocument) {
    // The key of an authorised NF-e from the fixtures.
    EXPECT_EQ(GerarChaveAcesso(43, QDate(2018, 9, 25), "06.929.383/0001-63", 1, 26, 1, 1030, 55, -1),
              "43180906929383000163550010000000261000010301");
    // With -1 as the last argument no site digit is placed, so all eight digits of 12345678 reach
    // the key.
    EXPECT_EQ(GerarChaveAcesso(35, QDate(2024, 5, 2), "06.157.250/0001-16", 1, 123, 1, 12345678, 55, -1),
              "35240506157250000116550010000001231123456789");
    // A site-of-authorisation digit takes the first place of the code.
    const QString comSite = GerarChaveAcesso(43, QDate(2018, 9, 25), "06929383000163", 1, 26, 1, 1030, 55, 0);
    // The code starts at offset 35, the sum of the widths before it: 2+4+14+2+3+9+1. Site 0 is
    // followed by the code in seven places, 0001030.
    EXPECT_EQ(comSite.mid(35, 8), "00001030");
    EXPECT_TRUE(ValidarChave(comSite));
}

TEST(ChaveAcesso, ValidationAndParts) {
    const QString chave = "43180906929383000163550010000000261000010301";
    EXPECT_TRUE(ValidarChave(chave));
    // The family prefix is accepted in front of the 44 digits, the form the key takes in an Id
    // attribute.
    EXPECT_TRUE(ValidarChave("NFe" + chave));
    EXPECT_FALSE(ValidarChave(chave.left(43) + "2")) << "check digit";
    EXPECT_FALSE(ValidarChave(chave.left(4) + "13" + chave.mid(6, 37) + "0")) << "month 13";
    EXPECT_FALSE(ValidarChave(chave.left(43)));
    // Starting from -1, which is no digit, shows that the function itself wrote the 1.
    int dv = -1;
    // Weights 2 to 9 run from the right over the 43 digits and start again after 9. The sum here
    // is 527, the remainder by 11 is 10, and 11 - 10 gives 1.
    EXPECT_TRUE(CalcularDigitoChave(dv, chave.left(43)));
    EXPECT_EQ(dv, 1);
    EXPECT_FALSE(CalcularDigitoChave(dv, chave.left(42)));

    EXPECT_EQ(FormatarChaveAcesso(chave), "4318 0906 9293 8300 0163 5500 1000 0000 2610 0001 0301");
    EXPECT_EQ(ExtrairUFChaveAcesso(chave), 43);
    EXPECT_EQ(ExtrairModeloChaveAcesso(chave), "55");
    EXPECT_EQ(ExtrairSerieChaveAcesso(chave), 1);
    EXPECT_EQ(ExtrairTipoEmissaoChaveAcesso(chave), 1);
    EXPECT_EQ(ExtrairCodigoChaveAcesso(chave), 1030);
    EXPECT_EQ(ExtrairDigitoChaveAcesso(chave), 1);
    EXPECT_EQ(ExtrairCNPJCPFChaveAcesso(chave), "06929383000163");
    // Series 920 of an NF-e is issued by a person: the CPF is the last 11 places of the field.
    const QString cpf = GerarChaveAcesso(35, QDate(2024, 5, 2), "00090483926086", 920, 5, 1, 1234, 55, -1);
    // The CNPJ field holds 14 places, so the three leading zeros are filling and are cut off.
    EXPECT_EQ(ExtrairCNPJCPFChaveAcesso(cpf), "90483926086");
    EXPECT_TRUE(ValidarChave(cpf));
}

TEST(CodigoNumerico, RandomCodesAvoidTheNumberAndTheForbiddenSequences) {
    // A code is judged as text of the given width: 1234567 at width 8 is 01234567, a run, and is
    // refused. Runs may pass from 9 to 0, as 90123456 does. A code equal to the document number
    // (555) is refused too, while one changed digit, 12345679, is enough to pass.
    struct Case {
        int codigo, numero, digitos;
        bool ok;
    };
    const Case cases[] = {{11111111, 1, 8, false}, {12345678, 1, 8, false}, {90123456, 1, 8, false},
                          {1234567, 1, 8, false},  {0, 1, 8, false},        {555, 555, 8, false},
                          {1234567, 1, 7, false},  {8901234, 1, 7, false},  {12345679, 1, 8, true},
                          {1234567, 1, 6, true}};
    for (const Case& c : cases)
        EXPECT_EQ(ValidarCodigoDFe(c.codigo, c.numero, c.digitos), c.ok) << c.codigo << "/" << c.digitos;

    QSet<int> vistos;
    for (int i = 0; i < 50; ++i) {
        const int c = GerarCodigoDFe(123, 8);
        EXPECT_TRUE(c >= 0 && c < 99999999);
        EXPECT_TRUE(ValidarCodigoDFe(c, 123, 8));
        vistos.insert(c);
    }
    // The codes are random, so a few repeats are tolerated: at least 46 of the 50 must differ,
    // which a constant or badly seeded generator would miss.
    EXPECT_GT(vistos.size(), 45);
    // Code 0 asks for a random one. The table above refuses 0 as a code, so a key that kept it
    // would not pass the next check.
    const QString chave = GerarChaveAcesso(35, QDate(2024, 5, 2), "06157250000116", 1, 123, 1, 0);
    EXPECT_TRUE(ValidarCodigoDFe(ExtrairCodigoChaveAcesso(chave), 123, 8));
    EXPECT_TRUE(ValidarChave(chave));
}

TEST(Codigos, CitiesCountriesAndServiceItems) {
    // The seventh digit comes from weights 1 and 2 in turn, with the digits of each product added:
    // 355030 gives 3+1+5+0+3+0 = 12, and 8 is missing to the next ten.
    EXPECT_TRUE(ValidarMunicipio(3550308));
    EXPECT_FALSE(ValidarMunicipio(3550307));
    // The rule would give 1 for 220191 (the sum is 19), yet the official code ends in 9. Such
    // cities need the exception list, both here and when the digit is appended below.
    EXPECT_TRUE(ValidarMunicipio(2201919)) << "listed exception with a nonstandard digit";
    EXPECT_FALSE(ValidarMunicipio(2201918));
    EXPECT_TRUE(ValidarMunicipio(9999999));
    EXPECT_FALSE(ValidarMunicipio(3500000 + 8)) << "city part 0000";
    EXPECT_FALSE(ValidarMunicipio(9950308)) << "no such state";
    EXPECT_EQ(ObterCodigoMunicipioComDigito("355030"), "3550308");
    EXPECT_EQ(ObterCodigoMunicipioComDigito("220191"), "2201919");
    EXPECT_EQ(ObterCodigoMunicipioComDigito("9999999"), "9999999");
    // A wrong length is reported by this text, neither by an exception nor by an empty result, so
    // callers have to compare against it.
    EXPECT_EQ(ObterCodigoMunicipioComDigito("35503"), "Codigo Invalido");

    // The result has three states: 1 for a known country, 0 for a code whose digit fits but is not
    // listed, -1 for a wrong digit. For 123 the weights 2, 3, 4 from the right give 6+6+4 = 16,
    // remainder 5, digit 6; hence 1236 yields 0 and 1237 yields -1.
    EXPECT_EQ(ValidarCodigoPais(1058), 1);
    EXPECT_EQ(ValidarCodigoPais(132), 1);
    EXPECT_EQ(ValidarCodigoPais(1236), 0) << "well formed, not in the table";
    EXPECT_EQ(ValidarCodigoPais(1237), -1);

    for (int item : {101, 108, 716, 1708, 4001})
        EXPECT_TRUE(ValidarListaServicos(item)) << item;
    // Refused items lie right beside accepted ones (109 by 108, 1707 by 1708), so the neighbour of
    // a valid item proves nothing.
    for (int item : {109, 301, 714, 1707, 4002})
        EXPECT_FALSE(ValidarListaServicos(item)) << item;

    EXPECT_TRUE(ValidarModeloRefNF(2, 4.0));
    EXPECT_FALSE(ValidarModeloRefNF(2, 3.1));
    EXPECT_TRUE(ValidarUF("EX"));
    EXPECT_FALSE(ValidarUF("sp"));
    EXPECT_TRUE(ValidarCodigoUF(91));
    EXPECT_FALSE(ValidarCodigoUF(20));
}

TEST(Codigos, RegistrationNumbers) {
    // The validators compare the year in the number with the current one, so a fixed literal would
    // stop passing as time goes by. The padding keeps two digits: a year ending in 5 becomes 05,
    // not 5.
    const int yy = QDate::currentDate().year() % 100;
    const QString ano = QString::number(yy).rightJustified(2, '0');
    const QString anoFora = QString::number((yy + 5) % 100).rightJustified(2, '0');
    EXPECT_TRUE(ValidarNRE(""));
    EXPECT_TRUE(ValidarNRE("000000000000"));
    // After the year, the last three digits may not be 000: with the same digits before them, 001
    // passes and 000 fails.
    EXPECT_TRUE(ValidarNRE(ano + "1234567001"));
    EXPECT_FALSE(ValidarNRE(ano + "1234567000"));
    EXPECT_FALSE(ValidarNRE(anoFora + "1234567001"));

    // Drawback: year window and check digit (computed for the current year).
    const QString drawback = ano + "123456";
    // Weights 2 to 9 from the right fit the eight digits exactly once. For 24123456 the sum is
    // 12+15+16+15+12+7+32+18 = 127, remainder 6, digit 5.
    int soma = 0, peso = 2;
    for (int i = drawback.size() - 1; i >= 0; --i, peso = peso == 9 ? 2 : peso + 1)
        soma += drawback.at(i).digitValue() * peso;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0.
    const int dv = soma % 11 < 2 ? 0 : 11 - soma % 11;
    EXPECT_TRUE(ValidarDrawback(drawback + QString::number(dv)));
    EXPECT_TRUE(ValidarDrawback("20" + drawback + QString::number(dv))) << "11 digits lose the first two";
    EXPECT_FALSE(ValidarDrawback(drawback + QString::number((dv + 1) % 10)));

    EXPECT_TRUE(ValidarRECOPI("01234567890123456774"));
    EXPECT_FALSE(ValidarRECOPI("01234567890123456775"));
    EXPECT_FALSE(ValidarRECOPI("0123456789012345677"));
    EXPECT_TRUE(ValidarNVE("AB1234"));
    EXPECT_FALSE(ValidarNVE("A11234"));
    EXPECT_FALSE(ValidarNVE("AB12345"));
    EXPECT_TRUE(ValidarISUF("100000001"));
    EXPECT_FALSE(ValidarISUF("100000002"));
    EXPECT_FALSE(ValidarISUF("10000001"));

    EXPECT_TRUE(ValidarCNPJ("06.157.250/0001-16"));
    EXPECT_FALSE(ValidarCNPJ("06.157.250/0001-17"));
    EXPECT_TRUE(ValidarCNPJouCPF("904.839.260-86"));
    EXPECT_TRUE(ValidarCNPJouCPF("06157250000116"));
}

TEST(Textos, FormattersAndXmlHelpers) {
    // Padding to three places applies only with the flag set and to a trimmed number; other text
    // and longer numbers come through unchanged.
    EXPECT_EQ(AjustarTagNro(true, " 7 "), "007");
    EXPECT_EQ(AjustarTagNro(true, "S/N"), "S/N");
    EXPECT_EQ(AjustarTagNro(false, "7"), "7");
    EXPECT_EQ(AjustarTagNro(true, "1234"), "1234");
    EXPECT_EQ(FormatarNumeroDocumentoFiscal("1234"), "000.001.234");
    EXPECT_EQ(FormatarNumeroDocumentoFiscalNFSe("1234"), "0000.00000001234");

    // This is a text search that ignores case, not a parse, so even a mention inside an XML
    // comment counts as signed.
    EXPECT_TRUE(XmlEstaAssinado("<a><!-- <SIGNATURE --></a>"));
    EXPECT_FALSE(XmlEstaAssinado("<a><Assinatura/></a>"));

    EXPECT_EQ(ExtrairURI("<NFe><infNFe Id=\"NFe123\" versao=\"4.00\">", "infNFe", ""), "NFe123");
    EXPECT_EQ(ExtrairURI("<evento><infEvento ID=\"E1\">", "infEvento", "ID"), "E1");
    EXPECT_EQ(ExtrairURI("<NFe><infNFe versao=\"4.00\">", "infNFe", ""), "");
    EXPECT_EQ(ExtrairURI("<NFe><infNFe Id=\"x\">", "outro", ""), "");
    // EXPECT_THROW cannot look at the message, so the exception is caught by hand; FAIL covers the
    // case where nothing is thrown. A missing element or attribute is no error, but one with
    // broken quotes is.
    try {
        ExtrairURI("<NFe><infNFe Id=NFe1>", "infNFe", "");
        FAIL();
    } catch (const ERUVeDFeException& e) {
        EXPECT_EQ(e.Message(), "Não encontrei inicio do URI: aspas inicial");
    }
    EXPECT_THROW(ExtrairURI("<NFe><infNFe Id=\"NFe1>", "infNFe", ""), ERUVeDFeException);

    const QString proc =
        "<?xml version=\"1.0\"?><nfeProc><NFe xmlns=\"urn:n\"><a/></NFe><protNFe/></nfeProc>";
    EXPECT_EQ(ObterDFeXML(proc, "NFe", "urn:n"), "<?xml version=\"1.0\"?><NFe xmlns=\"urn:n\"><a/></NFe>");
    // Without a prefix the start tag is written anew with just the namespace, so attr is lost; the
    // prefixed forms below keep it.
    EXPECT_EQ(ObterDFeXML("<x><NFe attr=\"1\" xmlns=\"urn:n\"><a/></NFe></x>", "NFe", "urn:n"),
              "<NFe xmlns=\"urn:n\"><a/></NFe>");
    // Under a prefix the element keeps its names, its prefix declared on it when an outer element did.
    EXPECT_EQ(ObterDFeXML("<x><p:NFe xmlns:p=\"urn:n\" attr=\"1\"><p:a/></p:NFe></x>", "NFe", "urn:n"),
              "<p:NFe xmlns:p=\"urn:n\" attr=\"1\"><p:a/></p:NFe>");
    EXPECT_EQ(ObterDFeXML("<x xmlns:p=\"urn:n\"><p:NFe attr=\"1\"><p:a/></p:NFe></x>", "NFe", "urn:n"),
              "<p:NFe xmlns:p=\"urn:n\" attr=\"1\"><p:a/></p:NFe>");
    EXPECT_EQ(ObterDFeXML("<x/>", "NFe", "urn:n"), "");

    // The value is the Base64 of the SHA-1 of the code followed by the key: 20 bytes, hence 28
    // characters.
    EXPECT_EQ(CalcularHashCSRT("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO",
                               "41180678393592000146558900000006041028190697"),
              "aWv6LeEM4X6u4+qBI2OYZ8grigw=");
}

TEST(Textos, SignatureTemplate) {
    const QString t = GerarElementoAssinatura("NFe1", true, " Id=\"S1\"", TSSLDgst::dgstSHA256, "", false);
    EXPECT_TRUE(
        t.startsWith("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"S1\"><SignedInfo>"));
    EXPECT_TRUE(t.contains("<Reference URI=\"#NFe1\">"));
    EXPECT_TRUE(
        t.contains("<SignatureMethod Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256\" />"));
    EXPECT_TRUE(t.contains("<DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\" />"));
    EXPECT_TRUE(t.contains("<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"));
    EXPECT_TRUE(t.endsWith(
        "<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>"));
    // The attribute text goes into the tag as it stands, so it must bring its own leading space.
    const QString e = GerarElementoAssinatura("", false, "", TSSLDgst::dgstSHA1, " Id=\"V\"", true);
    EXPECT_TRUE(e.contains("<Reference URI=\"\">"));
    EXPECT_TRUE(e.contains("<SignatureValue Id=\"V\"></SignatureValue><KeyInfo></KeyInfo>"));
    // Exclusive canonicalisation has to appear twice, as the method for SignedInfo and as the
    // transform of the reference.
    EXPECT_EQ(e.count("xml-exc-c14n#"), 2);
    EXPECT_TRUE(e.contains("xmldsig#rsa-sha1"));
}

TEST(FusoHorario, StatesFromTheTzDatabase) {
    struct Case {
        const char* uf;
        QDate data;
        const char* offset;
    };
    // The same state has different offsets by date: SP has summer time in January 2018 but no
    // longer in December 2019. PE stays at -03:00 on the very day SP is at -02:00, so the offset
    // cannot be derived from the neighbouring states.
    const Case cases[] = {
        {"SP", QDate(2024, 6, 10), "-03:00"},  {"SP", QDate(2018, 1, 15), "-02:00"},
        {"SP", QDate(2019, 12, 15), "-03:00"}, {"RS", QDate(2017, 12, 1), "-02:00"},
        {"DF", QDate(2016, 1, 10), "-02:00"},  {"AC", QDate(2024, 1, 10), "-05:00"},
        {"AM", QDate(2018, 1, 15), "-04:00"},  {"MT", QDate(2018, 1, 15), "-03:00"},
        {"MT", QDate(2024, 1, 15), "-04:00"},  {"MS", QDate(2024, 7, 1), "-04:00"},
        {"PE", QDate(2018, 1, 15), "-03:00"},  {"EX", QDate(2024, 1, 1), "-03:00"},
    };
    // Noon UTC is between 07:00 and 10:00 local time for these offsets, far from a change at
    // midnight and on the same calendar day.
    for (const Case& c : cases)
        EXPECT_EQ(TimeZoneOffsetUF(c.uf, QDateTime(c.data, QTime(12, 0), QTimeZone::utc())), c.offset)
            << c.uf << " " << c.data.toString(Qt::ISODate).toStdString();

    // In manual mode the configured offset wins over the state and gets its colon; in tzPCN mode
    // the configured -01:00 is ignored and the state decides.
    TTimeZoneConf manual{TTimeZoneModoDeteccao::tzManual, "-0430"};
    EXPECT_EQ(TimeZoneOffset(manual, "SP", QDateTime::currentDateTimeUtc()), "-04:30");
    TTimeZoneConf pcn{TTimeZoneModoDeteccao::tzPCN, "-01:00"};
    EXPECT_EQ(TimeZoneOffset(pcn, "AC", QDateTime::currentDateTimeUtc()), "-05:00");
}

} // namespace

namespace {

TEST(Municipios, LookupsThroughTheSharedCityTable) {
    QString uf;
    EXPECT_EQ(ObterMunicipioUFPorCodigo(3509502, uf), "Campinas");
    EXPECT_EQ(uf, "SP");
    // uf still holds SP from the first lookup, so the next check shows that a failed lookup clears
    // it.
    EXPECT_EQ(ObterMunicipioUFPorCodigo(9909502, uf), "") << "no such state";
    EXPECT_EQ(uf, "");
    EXPECT_EQ(ObterCodigoMunicipioPorNome("Campinas", "SP"), 3509502);
    // A name that is not found gives 0, so callers must test for it before using the code.
    EXPECT_EQ(ObterCodigoMunicipioPorNome("Cidade Que Nao Existe", "SP"), 0);
}

} // namespace

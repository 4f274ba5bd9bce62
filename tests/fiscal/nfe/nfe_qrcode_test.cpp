/*
 * Checks the address held in an NFC-e QR code in its three forms, the address of the consultation
 * page, and the 36-digit key used for contingency emission. The fixture writes a services file
 * into a temporary folder, points the component at it and loads an identifier, a code, a time zone
 * and a certificate; preencher then fills a note whose access key says whether it is online or
 * offline. Expected texts are put together in the tests, and their hashes and signature checks
 * come from the openssl program, which must therefore be on the path. The contingency key table
 * uses neither the fixture nor openssl.
 */
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/xml_writer.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "nfe_component_fixture.h"
#include "platform/xml/xml_util.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace RUVeNFeConversao;

namespace {

// Goes into the component through SetUp and into the expected hashes, so both sides must use this
// same constant. It takes part in the hash input but does not appear in an address.
const char* const kCSC = "A1B2C3D4E5F6G7H8I9J0K1L2M3N4O5P6Q7R8";
// Treated as plain text: the addresses carry the hexadecimal codes of these characters, not of the
// bytes the Base64 stands for. The first character, Z, becomes 5a.
const char* const kDigest = "Zm9vYmFyYmF6cXV4MTIzNDU2Nzg5MA==";

// Runs openssl with the given arguments, feeds entrada to its standard input and returns its
// standard output. The checks are EXPECT because ASSERT cannot be used in a function that returns
// a value; after a failure the caller still goes on, with whatever output there was.
QByteArray rodarOpenssl(const QStringList& args, const QByteArray& entrada = QByteArray()) {
    QProcess p;
    p.start(QStringLiteral("openssl"), args);
    EXPECT_TRUE(p.waitForStarted(10000));
    p.write(entrada);
    // Marks the end of the input. Without it a dgst that reads standard input would go on waiting,
    // and waitForFinished would run out its ten seconds.
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

// SHA-1 by the openssl tool, as 40 small hexadecimal digits.
QString sha1(const QString& texto) {
    // The tool prints a label, a space and the digest, so the text after the last space is kept.
    // Trimming comes first to drop the line end; with no space at all, lastIndexOf gives -1 and
    // the whole output is kept.
    const QByteArray saida = rodarOpenssl({"dgst", "-sha1"}, texto.toLatin1()).trimmed();
    return QString::fromLatin1(saida.mid(saida.lastIndexOf(' ') + 1)).toLower();
}

// Two small hexadecimal digits for each Latin-1 character, so "02" would give "3032".
QString hexDe(const QString& s) {
    return QString::fromLatin1(s.toLatin1().toHex());
}

// Which recipient identification preencher sets; nenhum leaves both the document number and the
// foreign identifier empty.
enum class Dest { nenhum, cpf, cnpj, estrangeiro };

// The member functions share one component, so a test that changes a setting does so for the rest
// of its own body; GoogleTest builds a new fixture for the next test.
class QRCodeTest : public ::testing::Test {
protected:
    // The three states give three shapes of configuration: SP has keys without a version, RS has
    // one address per version, and MG has just a 1.00 address. The tests rely on these differences
    // to reach the fallbacks.
    void SetUp() override {
        QFile f(dir.filePath("servicos.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"(
[NFCe_SP_H]
URL-QRCode=https://qr.sp.test/qrcode
URL-ConsultaNFCe=https://sp.test/consulta

[NFCe_RS_H]
URL-QRCode_1.00=https://qr.rs.test/v1?chave=1
URL-QRCode_2.00=https://qr.rs.test/qrcode?p=
URL-ConsultaNFCe_1.00=https://rs.test/consulta1
URL-ConsultaNFCe_2.00=https://rs.test/consulta2

[NFCe_MG_H]
URL-QRCode_1.00=https://qr.mg.test/v1
)");
        // Closed before the component gets the path, so that the text is on disk and not still in
        // the buffer.
        f.close();
        TConfiguracoesNFe& c = nfe.Configuracoes();
        c.Arquivos().SetIniServicos(dir.filePath("servicos.ini"));
        c.Geral().SetModeloDF(TDFeModeloDF::moNFCe);
        // One digit on purpose of the comparison: form 1 pads it to 000007, while form 2 writes it
        // as it stands.
        c.Geral().SetIdCSC("7");
        c.Geral().SetCSC(kCSC);
        // A fixed offset makes the emission time end in -03:00 whatever the zone of the machine
        // that runs the tests.
        c.WebServices().TimeZoneConf = {TTimeZoneModoDeteccao::tzManual, QStringLiteral("-03:00")};
        c.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        // The certificate matters to offline form 3, which is signed; the other forms tested here
        // are hashed or carry neither.
        c.Certificados().SetDadosPFX(pki->clientPkcs12);
        c.Certificados().SetSenha(pki->clientPkcs12Password.toUtf8());
    }

    // An NFC-e of state cUF, emitted normally (1) or offline (9).
    void preencher(TNFe& n, int cUF, int tpEmis, Dest dest, double versao = 4.0) {
        // The emission type goes into the key alone: Ide.tpEmis is not set here. A test that
        // expects the offline address therefore depends on the component reading the type out of
        // the key.
        const QString chave = talvex::dfe::onlyDigits(RUVeDFeUtil::GerarChaveAcesso(
            cUF, QDate(2025, 1, 2), QStringLiteral("12345678000195"), 1, 123, tpEmis, 12345678, 65));
        // A failed ASSERT leaves this function but not the calling test, which would go on with a
        // half-filled note.
        ASSERT_EQ(chave.size(), 44);
        n.infNFe.ID = QStringLiteral("NFe") + chave;
        n.infNFe.Versao = versao;
        n.Ide.cUF = cUF;
        // Test environment: it shows as 2 in the addresses and goes with the sections of the
        // services file that end in _H.
        n.Ide.tpAmb = TRUVeTipoAmbiente::taHomologacao;
        n.Ide.dEmi = QDateTime(QDate(2025, 1, 2), QTime(10, 20, 30));
        // The CPF is set with its punctuation while the expected addresses hold 12345678909, so
        // the cases with a CPF also prove that the component strips it.
        if (dest == Dest::cpf)
            n.Dest.CNPJCPF = QStringLiteral("123.456.789-09");
        else if (dest == Dest::cnpj)
            n.Dest.CNPJCPF = QStringLiteral("98765432000198");
        else if (dest == Dest::estrangeiro)
            n.Dest.idEstrangeiro = QStringLiteral("AB123456");
        n.Total.ICMSTot.vNF = Currency::fromRaw(1234500);  // 123.45
        n.Total.ICMSTot.vICMS = Currency::fromRaw(105000); // 10.50
        n.signature().DigestValue = QString::fromLatin1(kDigest);
    }
    // Drops the three letters of the prefix, which leaves the 44 digits.
    QString chaveDe(const TNFe& n) { return n.infNFe.ID.mid(3); }

    // Points at an object owned elsewhere; the fixture must not delete it.
    const talvex::test::TestPki* pki = &nfePkiDeTeste();
    // Declared before the component, so it is destroyed after it and the services file exists as
    // long as the component does.
    QTemporaryDir dir;
    TRUVeNFe nfe;
};

// Rows give the version asked for, the layout and the version used. With layout 4.00 an unset
// version becomes 1 and the others stay; with layout 3.10 even version 3 falls back to veqr000,
// and LooseValuesAndOlderLayouts shows that such a note gets the form 1 address.
TEST_F(QRCodeTest, VersionFollowsTheSettingAndTheLayout) {
    const struct {
        TDFeVersaoQrCode pedida;
        TDFeVersaoDF layout;
        TDFeVersaoQrCode usada;
    } casos[] = {
        {TDFeVersaoQrCode::veqr000, TDFeVersaoDF::ve400, TDFeVersaoQrCode::veqr100},
        {TDFeVersaoQrCode::veqr100, TDFeVersaoDF::ve400, TDFeVersaoQrCode::veqr100},
        {TDFeVersaoQrCode::veqr200, TDFeVersaoDF::ve400, TDFeVersaoQrCode::veqr200},
        {TDFeVersaoQrCode::veqr300, TDFeVersaoDF::ve400, TDFeVersaoQrCode::veqr300},
        {TDFeVersaoQrCode::veqr300, TDFeVersaoDF::ve310, TDFeVersaoQrCode::veqr000},
    };
    for (const auto& k : casos)
        EXPECT_EQ(TRUVeNFe::AjustarVersaoQRCode(k.pedida, k.layout), k.usada)
            << int(k.pedida) << int(k.layout);
}

// Form 1 is a list of named parameters. The separador column covers the joint with the configured
// address: one that already has a query, such as the RS address ending in ?chave=1, is continued
// with & and not with a second question mark.
TEST_F(QRCodeTest, Form1) {
    nfe.Configuracoes().Geral().VersaoQRCode = TDFeVersaoQrCode::veqr100;
    // The time is written with its offset and then turned into hexadecimal, so its 25 characters
    // take 50 digits.
    const QString dhEmi = hexDe("2025-01-02T10:20:30-03:00");
    const QString digest = hexDe(kDigest);
    const struct {
        const char* nome;
        int cUF;
        Dest dest;
        const char* base;
        const char* separador;
        QString cDest;
    } casos[] = {
        {"SP, CPF", 35, Dest::cpf, "https://qr.sp.test/qrcode", "?", "&cDest=12345678909"},
        {"RS, no recipient, address with ?", 43, Dest::nenhum, "https://qr.rs.test/v1?chave=1", "&", ""},
        {"MG, foreign recipient", 31, Dest::estrangeiro, "https://qr.mg.test/v1", "?", "&cDest=AB123456"},
    };
    for (const auto& k : casos) {
        TNFe n;
        preencher(n, k.cUF, 1, k.dest);
        // The order of the parameters counts, since this same text is hashed. With no recipient
        // the cDest parameter is left out altogether instead of being sent empty.
        const QString p = "chNFe=" + chaveDe(n) + "&nVersao=100&tpAmb=2" + k.cDest + "&dhEmi=" + dhEmi +
                          "&vNF=123.45&vICMS=10.50&digVal=" + digest + "&cIdToken=";
        // The hash input is the parameter text, the identifier padded to six digits and then the
        // code, with nothing between them; the address ends in the hash and leaves the code out.
        const QString esperado =
            QString::fromLatin1(k.base) + k.separador + p + "000007&cHashQRCode=" + sha1(p + "000007" + kCSC);
        EXPECT_EQ(nfe.GetURLQRCode(n), esperado) << k.nome;
    }
}

// No version is set here, so these cases also hold the component to form 2 as its default.
TEST_F(QRCodeTest, Form2OnlineAndOffline) {
    const QString digest = hexDe(kDigest);
    struct Caso {
        const char* nome;
        int cUF, tpEmis;
        const char* base;
        // Gives the fields that offline emission adds between the environment and the identifier:
        // the day of emission in two digits, the total and the digest. Online it gives nothing.
        QString (*meio)(const QString& digest);
    };
    // The RS address already ends in ?p= and is used as it is; the SP and MG ones have no query,
    // so the component adds ?p= to them.
    const Caso casos[] = {
        {"online", 43, 1, "https://qr.rs.test/qrcode?p=", [](const QString&) { return QString(); }},
        {"offline", 35, 9,
         "https://qr.sp.test/qrcode?p=", [](const QString& g) { return "02|123.45|" + g + "|"; }},
        {"offline in another state; the 1.00 address when no 2.00 is given", 31, 9,
         "https://qr.mg.test/v1?p=", [](const QString& g) { return "02|123.45|" + g + "|"; }},
    };
    for (const Caso& k : casos) {
        TNFe n;
        preencher(n, k.cUF, k.tpEmis, Dest::cpf);
        // After the key come the form, 2, and the environment, also 2. Swapping the two would pass
        // unseen here, as both digits are equal.
        const QString p = chaveDe(n) + "|2|2|" + k.meio(digest);
        const QString url = nfe.GetURLQRCode(n);
        // The hash covers the identifier followed at once by the code, although a bar stands after
        // the identifier in the address.
        EXPECT_EQ(url, k.base + p + "7|" + sha1(p + "7" + kCSC)) << k.nome;
        // Counts the fields apart from their contents. Online: key, form, environment, identifier
        // and hash, 5 in all; day, value and digest make it 8 offline.
        EXPECT_EQ(url.mid(url.indexOf("?p=") + 3).split('|').size(), k.tpEmis == 9 ? 8 : 5) << k.nome;
    }
}

// Worked examples of the version 2 layout, online and offline, with their texts written out in full: the
// hexadecimal parts (the digest of the hash input, the offline digVal) in small letters.
TEST_F(QRCodeTest, Version2WorkedExamplesByteForByte) {
    nfe.Configuracoes().Geral().SetIdCSC("1");
    nfe.Configuracoes().Geral().SetCSC("0123456789ABCDEF0123456789ABCDEF0123");
    // The hashes are literals here, so a slip shared by the component and the helpers above would
    // still be noticed.
    const struct {
        const char* nome;
        const char* chave;
        const char* esperado;
    } casos[] = {
        {"online", "35250114200166000187650010000000461550010006",
         "https://qr.sp.test/qrcode?p=35250114200166000187650010000000461550010006|2|2|1|"
         "48e212f6d5c80c3940b85535e19cd2945d197a7a"},
        {"offline", "35250114200166000187650010000000469550010001",
         "https://qr.sp.test/qrcode?p=35250114200166000187650010000000469550010001|2|2|02|123.45|"
         "5a6d3976596d4679596d4636635856344d54497a4e4455324e7a67354d413d3d|1|"
         "6ceeb9941e41713a86a64284994a3b0fd1f129f5"},
    };
    for (const auto& k : casos) {
        TNFe n;
        preencher(n, 35, 1, Dest::cpf);
        // Replaces the key that preencher made. Both cases were filled with emission type 1, so
        // the digit in position 35 of the key, 1 or 9, is what decides between the online and the
        // offline form.
        n.infNFe.ID = QStringLiteral("NFe") + QLatin1String(k.chave);
        EXPECT_EQ(nfe.GetURLQRCode(n), QLatin1String(k.esperado)) << k.nome;
    }
}

TEST_F(QRCodeTest, Form3OnlineHasNoHashAndOfflineIsSignedByTheCertificate) {
    nfe.Configuracoes().Geral().VersaoQRCode = TDFeVersaoQrCode::veqr300;
    // No code is needed for form 3.
    nfe.Configuracoes().Geral().SetCSC(QString());
    TNFe online;
    preencher(online, 43, 1, Dest::cpf);
    EXPECT_EQ(nfe.GetURLQRCode(online), "https://qr.rs.test/qrcode?p=" + chaveDe(online) + "|3|2");

    // The kind of document and its number: 1 for CNPJ, 2 for CPF, 3 for a foreign identifier.
    // Without a recipient both are empty but the bar between them stays, so the number of fields
    // does not change.
    const struct {
        Dest dest;
        QString tipoENumero;
    } casos[] = {{Dest::cpf, "2|12345678909"},
                 {Dest::cnpj, "1|98765432000198"},
                 {Dest::estrangeiro, "3|AB123456"},
                 {Dest::nenhum, "|"}};
    QFile cert(dir.filePath("cert.pem"));
    ASSERT_TRUE(cert.open(QIODevice::WriteOnly));
    cert.write(pki->clientCertPem);
    cert.close();
    // The verification below takes a public key file, so the key is first drawn out of the
    // certificate.
    const QByteArray publica = rodarOpenssl({"x509", "-pubkey", "-noout", "-in", cert.fileName()});
    QFile pub(dir.filePath("pub.pem"));
    ASSERT_TRUE(pub.open(QIODevice::WriteOnly));
    pub.write(publica);
    pub.close();

    for (const auto& k : casos) {
        TNFe n;
        preencher(n, 35, 9, k.dest);
        // This is the signed text: what follows ?p= up to, but not including, the bar before the
        // signature.
        const QString p = chaveDe(n) + "|3|2|02|123.45|" + k.tipoENumero;
        const QString url = nfe.GetURLQRCode(n);
        const QString prefixo = "https://qr.sp.test/qrcode?p=" + p + "|";
        ASSERT_TRUE(url.startsWith(prefixo)) << url.toStdString();
        // The rest of the address is the signature in Base64. Cutting by length is sound because
        // the prefix was asserted just above.
        const QByteArray assinatura = QByteArray::fromBase64(url.mid(prefixo.size()).toLatin1());
        QFile dados(dir.filePath("dados.txt")), sig(dir.filePath("sig.bin"));
        // Opening for writing empties a file left by the previous case, so nothing of an older
        // signature remains.
        ASSERT_TRUE(dados.open(QIODevice::WriteOnly) && sig.open(QIODevice::WriteOnly));
        dados.write(p.toLatin1());
        sig.write(assinatura);
        // Both files must be flushed and closed before openssl opens them by name.
        dados.close();
        sig.close();
        EXPECT_TRUE(rodarOpenssl({"dgst", "-sha1", "-verify", pub.fileName(), "-signature", sig.fileName(),
                                  dados.fileName()})
                        .contains("Verified OK"))
            << k.tipoENumero.toStdString();
    }
}

// Uses a component of its own, since the fixture's already has a certificate. It has no code
// either, which online form 3 does not need.
TEST_F(QRCodeTest, Form3OfflineWithoutCertificateFails) {
    TRUVeNFe semCertificado;
    semCertificado.Configuracoes().Arquivos().SetIniServicos(dir.filePath("servicos.ini"));
    semCertificado.Configuracoes().Geral().VersaoQRCode = TDFeVersaoQrCode::veqr300;
    semCertificado.Configuracoes().Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    TNFe n;
    preencher(n, 35, 9, Dest::cpf);
    EXPECT_EQ(
        nfeErroDe([&] { semCertificado.GetURLQRCode(n); }),
        "O QR Code da NFC-e em contingência off-line (versão 3) é assinado com o certificado digital do "
        "emitente, que não está carregado: informe o certificado nas configurações e emita de novo.");
    // Online needs no signature.
    TNFe online;
    preencher(online, 35, 1, Dest::cpf);
    EXPECT_EQ(semCertificado.GetURLQRCode(online), "https://qr.sp.test/qrcode?p=" + chaveDe(online) + "|3|2");
}

TEST_F(QRCodeTest, AnEmptyCodeRaisesInsteadOfHashingWithoutIt) {
    // Blanks alone count as no code at all.
    nfe.Configuracoes().Geral().SetCSC("   ");
    const QString msg =
        "CSC não informado para geração do QR Code da NFC-e: informe o \"Id CSC\" e o \"CSC\" em "
        "Configurações › Empresas, página Fiscal › SAT/NFCe › Geral, e salve.";
    for (TDFeVersaoQrCode v : {TDFeVersaoQrCode::veqr100, TDFeVersaoQrCode::veqr200}) {
        nfe.Configuracoes().Geral().VersaoQRCode = v;
        TNFe n;
        preencher(n, 35, 1, Dest::cpf);
        EXPECT_EQ(nfeErroDe([&] { nfe.GetURLQRCode(n); }), msg) << int(v);
        // The overload that takes loose values must refuse in the same way, so neither way in can
        // yield a hash made without the code.
        EXPECT_EQ(nfeErroDe([&] {
                      nfe.GetURLQRCode(35, TRUVeTipoAmbiente::taHomologacao, n.infNFe.ID, "", n.Ide.dEmi,
                                       n.Total.ICMSTot.vNF, n.Total.ICMSTot.vICMS, kDigest, 400);
                  }),
                  msg);
    }
}

TEST_F(QRCodeTest, LooseValuesAndOlderLayouts) {
    TNFe n;
    preencher(n, 35, 1, Dest::cpf);
    // Calls the overload for loose values with the data of n. The recipient has blanks around it,
    // which must be trimmed for the result to equal the address made from the note.
    auto solto = [&](int versaoLayout) {
        return nfe.GetURLQRCode(35, TRUVeTipoAmbiente::taHomologacao, n.infNFe.ID, " 12345678909 ",
                                n.Ide.dEmi, n.Total.ICMSTot.vNF, n.Total.ICMSTot.vICMS, kDigest,
                                versaoLayout);
    };
    nfe.Configuracoes().Geral().VersaoQRCode = TDFeVersaoQrCode::veqr100;
    EXPECT_EQ(solto(400), nfe.GetURLQRCode(n));
    // A layout before 4.00 always gets form 1, from the bare address.
    nfe.Configuracoes().Geral().VersaoQRCode = TDFeVersaoQrCode::veqr300;
    // Filled with the same values as n, so both have the same key and the loose call at layout 310
    // can be compared with it.
    TNFe antigo;
    preencher(antigo, 35, 1, Dest::cpf, 3.10);
    EXPECT_EQ(solto(310), nfe.GetURLQRCode(antigo));
    EXPECT_TRUE(nfe.GetURLQRCode(antigo).startsWith("https://qr.sp.test/qrcode?chNFe="));
    // Loose values at version 3 take form 2 with its digit.
    const QString p = chaveDe(n) + "|3|2|";
    // The loose values keep the hash and the identifier even though the form digit is 3, unlike
    // the address made from a note.
    EXPECT_EQ(solto(400), "https://qr.sp.test/qrcode?p=" + p + "7|" + sha1(p + "7" + kCSC));
}

// SP has one address for all versions. For RS, version 3 has no key of its own in the services
// file and takes the 2.00 page.
TEST_F(QRCodeTest, ConsultationPage) {
    const struct {
        int cUF;
        TDFeVersaoQrCode setting;
        int layout;
        const char* url;
    } casos[] = {
        {35, TDFeVersaoQrCode::veqr200, 400, "https://sp.test/consulta"},
        {43, TDFeVersaoQrCode::veqr200, 400, "https://rs.test/consulta2"},
        {43, TDFeVersaoQrCode::veqr300, 400, "https://rs.test/consulta2"},
        {43, TDFeVersaoQrCode::veqr100, 400, "https://rs.test/consulta1"},
    };
    for (const auto& k : casos) {
        nfe.Configuracoes().Geral().VersaoQRCode = k.setting;
        EXPECT_EQ(nfe.GetURLConsultaNFCe(k.cUF, TRUVeTipoAmbiente::taHomologacao, k.layout), k.url) << k.url;
    }
}

// The key is state (2), emission type (1), document (14), value in cents (14), own tax flag (1),
// ST flag (1), day (2) and check digit (1), 36 digits in all. A flag is 1 when the tax is above
// zero and 2 when it is not. The SP exit row reads 35, 5, 12345678000195, 00000000001000, 1, 2, 15
// and 9.
TEST(ChaveContingencia, Table) {
    struct Caso {
        const char* nome;
        const char* ufDest;
        TTipoNFe tpNF;
        int cMunDest, cMunEmit;
        TRUVeTipoEmissao tpEmis;
        const char* doc;
        qint64 vNF, vICMS, vST; // ten-thousandths
        int dia;
        const char* chave;
    };
    // Rounding goes to the even cent: 100050 is 10.005 and gives 1000 cents, while 100150 is
    // 10.015 and gives 1002. A CPF is filled with zeros on the left to 14 digits, a foreign
    // recipient gives 14 zeros, and normal emission is written as 0.
    const Caso casos[] = {
        {"foreign recipient, half cent to even (down)", "EX", TTipoNFe::tnSaida, 9999999, 4314902,
         TRUVeTipoEmissao::teContingencia, "X-123", 12345650, 0, 0, 7,
         "992000000000000000000000012345622076"},
        {"exit: recipient's state; punctuated CNPJ gives its digits", "SP", TTipoNFe::tnSaida, 3550308,
         4314902, TRUVeTipoEmissao::teFSDA, "12.345.678/0001-95", 100050, 18000, 0, 15,
         "355123456780001950000000000100012159"},
        {"entry: issuer's state; half cent to even (up); ST only", "SP", TTipoNFe::tnEntrada, 3550308,
         4314902, TRUVeTipoEmissao::teSVCAN, "123.456.789-09", 100150, 0, 30000, 31,
         "436000123456789090000000000100221317"},
        {"both taxes; rounding up", "MG", TTipoNFe::tnSaida, 3106200, 4314902, TRUVeTipoEmissao::teSVCRS,
         "12345678000195", 9990, 10000, 10000, 1, "317123456780001950000000000010011010"},
        {"normal emission", "SP", TTipoNFe::tnSaida, 3550308, 4314902, TRUVeTipoEmissao::teNormal,
         "12345678000195", 100000, 0, 0, 15, "350123456780001950000000000100022153"},
    };
    for (const Caso& k : casos) {
        // The issuer's state abbreviation is not set, so for an entry the state has to come from
        // the issuer's municipality code: 4314902 gives 43.
        TNFe n;
        n.Dest.EnderDest.UF = k.ufDest;
        n.Dest.EnderDest.cMun = k.cMunDest;
        n.Emit.EnderEmit.cMun = k.cMunEmit;
        n.Ide.tpNF = k.tpNF;
        n.Ide.tpEmis = k.tpEmis;
        n.Dest.CNPJCPF = k.doc;
        n.Total.ICMSTot.vNF = Currency::fromRaw(k.vNF);
        n.Total.ICMSTot.vICMS = Currency::fromRaw(k.vICMS);
        n.Total.ICMSTot.vST = Currency::fromRaw(k.vST);
        n.Ide.dEmi = QDateTime(QDate(2025, 1, k.dia), QTime(9, 0));
        EXPECT_EQ(TRUVeNFe::GerarChaveContingencia(n), k.chave) << k.nome;
    }
    // Modulo 11 with weights 2 to 9 repeating from the right: the sum is 299, the remainder 2, and
    // 11 - 2 = 9.
    EXPECT_EQ(CalcularDigitoChaveContingencia("35512345678000195000000000010001215"), 9);
    // An input that is not exactly 35 digits gives 0, first for its length of 34 and then for a
    // letter. 0 is also a real check digit, as in the row with both taxes.
    EXPECT_EQ(CalcularDigitoChaveContingencia("3551234567800019500000000001000121"), 0);
    EXPECT_EQ(CalcularDigitoChaveContingencia("3551234567800019500000000001000121X"), 0);
}

} // namespace

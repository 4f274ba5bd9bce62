// The cancellation CF-e and the device's network settings: the requests byte for byte, what the reader keeps,
// and the settings' secrets kept out of alerts and other users' reach.

#include "cfe_fixture.h"
#include "fiscal/sat/cfe_canc.h"
#include "fiscal/sat/rede.h"
#include "fiscal/sat/sat_exceptions.h"
#include "platform/base/convert_error.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using namespace sat_teste;

// The request the component builds from the sale being cancelled.
void pedido(TCFeCanc& k, double versao) {
    // The document is emptied before it is filled, so a reused k brings nothing along. versao is
    // the layout as a decimal, 0.08 for layout 8, which is why callers that start from an int
    // divide by 100.0.
    k.Clear();
    k.infCFe.versao = versao;
    // chCanc carries the "CFe" prefix, while chave is bare digits. The reader keeps the same
    // difference: infCFe.ID comes back without the prefix, chCanc with it.
    k.infCFe.chCanc = QStringLiteral("CFe") + chave;
    k.infCFe.SetdEmi(QDate(2024, 5, 2));
    k.infCFe.SethEmi(QTime(14, 30, 5));
    k.ide.CNPJ = QStringLiteral("16716114000172");
    k.ide.signAC = QString(344, QLatin1Char('S'));
    k.ide.numeroCaixa = 1;
    k.Dest.CNPJCPF = QStringLiteral("12345678909");
    k.Total.vCFe = Currency(259.67);
}

// GerarXML(true) writes the short request and GerarXML(false) the complete cancellation. Each
// layout's request is compared whole with its golden file; the checks after the loop spell out
// what differs between 0.08 and 0.06.
TEST(CFeCancelamento, PedidoDouradoPorVersao) {
    for (int v : {6, 7, 8}) {
        TCFeCanc k;
        pedido(k, v / 100.0);
        // The number is padded to four digits: v = 6 gives golden/canc_0006_entrada.xml.
        const QString nome = QStringLiteral("golden/canc_%1_entrada.xml").arg(v, 4, 10, QLatin1Char('0'));
        EXPECT_EQ(QString::fromUtf8(k.GerarXML(true)), QString::fromUtf8(arquivo(nome))) << qPrintable(nome);
        EXPECT_TRUE(k.AlertasXML().isEmpty()) << qPrintable(k.AlertasXML().join(QLatin1Char('\n')));
    }
    TCFeCanc k;
    pedido(k, 0.08);
    const QByteArray xml = k.GerarXML(true);
    // chCanc is the only attribute here: the tag closes right after it, so neither an Id nor a
    // version goes into this request.
    EXPECT_TRUE(xml.contains("<infCFe chCanc=\"CFe" + chave.toLatin1() + "\"><ide><CNPJ>"));
    // At 0.08 the emit, dest and total elements must be there but empty, even though pedido filled
    // in a buyer and an amount.
    EXPECT_TRUE(xml.contains("</ide><emit></emit><dest></dest><total></total></infCFe></CFeCanc>"));
    TCFeCanc antigo;
    pedido(antigo, 0.06);
    // Layout 0.06 does write the buyer, and the eleven digits in CNPJCPF make it a CPF element.
    EXPECT_TRUE(antigo.GerarXML(true).contains("<dest><CPF>12345678909</CPF></dest>"));
}

TEST(CFeCancelamento, CnpjDoDesenvolvedorCurtoFicaCnpj) {
    TCFeCanc k;
    pedido(k, 0.08);
    // Ten digits are fewer than even a CPF has, yet the element stays CNPJ and the number is
    // filled with zeros on the left to fourteen: 6114000172 becomes 00006114000172. The padding
    // does not hide the short value, which still leaves an alert.
    k.ide.CNPJ = QStringLiteral("6114000172");
    EXPECT_TRUE(k.GerarXML(true).contains("<ide><CNPJ>00006114000172</CNPJ><signAC>"));
    EXPECT_FALSE(k.AlertasXML().isEmpty());
    TCFeCanc lido;
    // The complete form is read back, and the reader returns the padded number, not the ten digits
    // first set.
    lido.SetXMLString(k.GerarXML(false));
    EXPECT_EQ(lido.ide.CNPJ, QStringLiteral("00006114000172"));
}

TEST(CFeCancelamento, CompletoLidoGuardaChaves) {
    TCFeCanc k;
    // The component's request is what the device answers to; the answer replaces it.
    pedido(k, 0.08);
    k.SetXMLString(arquivo(QStringLiteral("canc_0008.xml")));
    EXPECT_EQ(k.infCFe.ID, QStringLiteral("35240561987234000169599000040190000121234560"));
    EXPECT_EQ(k.infCFe.chCanc, QStringLiteral("CFe") + chave);
    EXPECT_DOUBLE_EQ(k.infCFe.versao, 0.08);
    EXPECT_EQ(k.infCFe.dEmi(), QDate(2024, 5, 2));
    EXPECT_EQ(k.infCFe.hEmi(), QTime(14, 30, 5));
    // Two times live side by side: infCFe.hEmi is that of the cancelled sale, 14:30:05, and
    // ide.hEmi that of the cancellation itself, 14:41:00.
    EXPECT_EQ(k.ide.hEmi(), QTime(14, 41, 0));
    EXPECT_EQ(k.Emit.xNome, QStringLiteral("Mercado São João Ltda"));
    EXPECT_EQ(k.Dest.CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(k.Total.vCFe, Currency(259.67));
    // ASSERT instead of EXPECT, because the next line takes item 0 and must not run on an empty
    // list.
    ASSERT_EQ(k.InfAdic.obsFisco.Count(), 1);
    EXPECT_EQ(k.InfAdic.obsFisco[0]->xTexto, QStringLiteral("Cancelamento pedido pelo cliente"));
    EXPECT_EQ(k.signature().URI, QStringLiteral("#CFe35240561987234000169599000040190000121234560"));
    // The writer derives the file name from the ID without its prefix, followed by "-can-cfe.xml".
    TCFeCancW w(k);
    EXPECT_EQ(w.ObterNomeArquivo(),
              QStringLiteral("35240561987234000169599000040190000121234560-can-cfe.xml"));

    // A bad amount is refused by name and leaves what was read.
    QByteArray ruim = arquivo(QStringLiteral("canc_0008.xml"));
    // One letter inside the amount makes it no number. The reader must fail before it changes k:
    // both the parsed total and XMLOriginal still come from the last good read, the latter byte
    // for byte.
    ruim.replace("<vCFe>259.67</vCFe>", "<vCFe>25x.67</vCFe>");
    EXPECT_THROW(k.SetXMLString(ruim), ERUVeSATErro);
    EXPECT_EQ(k.Total.vCFe, Currency(259.67));
    EXPECT_EQ(k.XMLOriginal(), arquivo(QStringLiteral("canc_0008.xml")));
    // A sale's document is not a cancellation, so reading it here must fail too.
    EXPECT_THROW(k.SetXMLString(arquivo(QStringLiteral("cfe_0008.xml"))), ERUVeException);
}

// Values a parser or a filter would change on the way: the attributes read back as they were, in both forms,
// and what was read writes the same text again.
TEST(CFeCancelamentoIdaEVolta, AtributosVoltamComoForam) {
    // An XML parser turns a literal tab, CR or LF in an attribute into a space and a CR LF pair
    // into one line end, so these survive only when written as character references. The others
    // need escaping or lie outside ASCII. No value starts or ends with white space, since the
    // writer refuses those, as the next test shows.
    const char16_t* const valores[] = {u"3524 0561",
                                       u"35\r24",
                                       u"35\n24",
                                       u"35\r\n24",
                                       u"35\t24",
                                       u"35 \r 24",
                                       u"35&24",
                                       u"35<24>",
                                       u"\"35\"",
                                       u"'35'",
                                       u"S\u00c3O JO\u00c3O \u20ac"};
    for (const char16_t* bruto : valores) {
        const QString v = QString::fromUtf16(bruto);
        SCOPED_TRACE(v.toStdString());
        TCFeCanc k;
        pedido(k, 0.08);
        k.infCFe.ID = v;
        k.infCFe.chCanc = v;
        // xNome and xTexto are element texts, which the writer may alter. They are therefore not
        // compared with v; they only have to give the same XML when written again.
        k.Emit.xNome = QStringLiteral("Mercado ") + v;
        auto* nota = k.InfAdic.obsFisco.New();
        nota->xCampo = v;
        nota->xTexto = v;
        const QByteArray completo = k.GerarXML(false);
        TCFeCanc lido;
        lido.SetXMLString(completo);
        EXPECT_EQ(lido.infCFe.ID, v);
        EXPECT_EQ(lido.infCFe.chCanc, v);
        ASSERT_EQ(lido.InfAdic.obsFisco.Count(), 1);
        EXPECT_EQ(lido.InfAdic.obsFisco[0]->xCampo, v);
        // The texts follow the document's options (accents and blanks taken out), the same on every pass.
        EXPECT_EQ(lido.GerarXML(false), completo);
        // The 0.08 request has neither Id nor notes, so chCanc is the one attribute left to
        // compare in the short form.
        TCFeCanc pedidoLido;
        pedidoLido.SetXMLString(k.GerarXML(true));
        EXPECT_EQ(pedidoLido.infCFe.chCanc, v);
    }
}

TEST(CFeCancelamentoIdaEVolta, OQueNaoVoltaIgualERecusado) {
    struct Caso {
        const char* nome;
        // Each case takes a good request and spoils a single attribute, so the message can only
        // come from that change. mensagem holds just the middle part; the fixed start and end are
        // added where it is compared.
        std::function<void(TCFeCanc&)> montar;
        const char* mensagem;
    } casos[] = {
        {"IdEmMinusculas", [](TCFeCanc& k) { k.infCFe.ID = QStringLiteral("cfe3524"); },
         "o atributo Id (Chave de acesso do CF-e de cancelamento) não volta igual na leitura, que o põe em "
         "maiúsculas e tira todo \"CFe\""},
        {"IdComBrancoNaPonta", [](TCFeCanc& k) { k.infCFe.ID = QStringLiteral(" 3524"); },
         "o atributo Id (Chave de acesso do CF-e de cancelamento) começa ou termina com espaço, tabulação ou "
         "quebra de linha"},
        {"chCancComQuebraNoFim", [](TCFeCanc& k) { k.infCFe.chCanc += QStringLiteral("\r\n"); },
         "o atributo chCanc (Chave de acesso do CF-e a ser cancelado) começa ou termina com espaço, "
         "tabulação ou "
         "quebra de linha"},
        {"xCampoComControle",
         [](TCFeCanc& k) { k.InfAdic.obsFisco.New()->xCampo = QString::fromUtf16(u"a\u0002b"); },
         "o atributo xCampo (Identificação do campo) tem o caractere de controle U+0002"},
    };
    for (const Caso& c : casos) {
        TCFeCanc k;
        pedido(k, 0.08);
        c.montar(k);
        try {
            // The refusal must come from the writing itself: reaching the next line means XML was
            // produced with a value that would read back differently.
            k.GerarXML(false);
            ADD_FAILURE() << c.nome << ": written";
        } catch (const ERUVeException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("CF-e de cancelamento: %1; corrija-o antes de gerar o XML.")
                                       .arg(QString::fromUtf8(c.mensagem)))
                << c.nome;
        }
    }
    // A key that would not come back the same is refused on reading too, and the document stays.
    TCFeCanc k;
    k.SetXMLString(arquivo(QStringLiteral("canc_0008.xml")));
    QByteArray ruim = arquivo(QStringLiteral("canc_0008.xml"));
    // The reader strips "CFe" from the Id in any case. Taking it out of the middle of "ccfefe"
    // joins the rest into a new "cfe", so the key read would still carry a prefix and change again
    // on the next pass.
    ruim.replace("Id=\"CFe", "Id=\"ccfefe");
    EXPECT_THROW(k.SetXMLString(ruim), ERUVeSATErro);
    EXPECT_EQ(k.infCFe.ID, QStringLiteral("35240561987234000169599000040190000121234560"));
}

// Network settings: the device's cases, each written and read back.
struct CasoRede {
    // nome becomes part of the test's name in gtest, which accepts only letters, digits and
    // underscores there and needs each name to be unique.
    const char* nome;
    // Applied to a default-constructed TRede. The first case changes nothing and so pins the
    // defaults: cable, DHCP and proxy 0.
    std::function<void(TRede&)> montar;
    const char* config; // the text between <config> and </config>, without indentation
};

const CasoRede casosRede[] = {
    {"caboDhcp", [](TRede&) {}, "<tipoInter>ETHE</tipoInter><tipoLan>DHCP</tipoLan><proxy>0</proxy>"},
    {"semFioSemSeguranca",
     [](TRede& r) {
         // seg stays at its default, and the expected text then has no seg element, while codigo
         // is still written.
         r.tipoInter = TTipoInterface::infWIFI;
         r.SSID = QStringLiteral("Loja");
         r.codigo = QStringLiteral("chave secreta");
     },
     "<tipoInter>WIFI</tipoInter><SSID>Loja</SSID><codigo>chave secreta</codigo><tipoLan>DHCP</tipoLan>"
     "<proxy>0</proxy>"},
    {"ipFixoProxyTransparente",
     [](TRede& r) {
         // The five lan elements appear under IPFIX, and the proxy's address, port, user and
         // password appear because proxy is not 0; with proxy 0 the other cases end right after
         // that element.
         r.tipoLan = TTipoLan::lanIPFIX;
         r.lanIP = QStringLiteral("192.168.0.50");
         r.lanMask = QStringLiteral("255.255.255.0");
         r.lanGW = QStringLiteral("192.168.0.1");
         r.lanDNS1 = QStringLiteral("8.8.8.8");
         r.lanDNS2 = QStringLiteral("1.1.1.1");
         r.proxy = 2;
         r.proxy_ip = QStringLiteral("192.168.0.2");
         r.proxy_porta = 3128;
         r.proxy_user = QStringLiteral("sat");
         r.proxy_senha = QStringLiteral("s3nh@");
     },
     "<tipoInter>ETHE</tipoInter><tipoLan>IPFIX</tipoLan><lanIP>192.168.0.50</lanIP><lanMask>255.255.255.0</"
     "lanMask>"
     "<lanGW>192.168.0.1</lanGW><lanDNS1>8.8.8.8</lanDNS1><lanDNS2>1.1.1.1</lanDNS2><proxy>2</proxy>"
     "<proxy_ip>192.168.0.2</proxy_ip><proxy_porta>3128</proxy_porta><proxy_user>sat</proxy_user>"
     "<proxy_senha>s3nh@</proxy_senha>"},
    {"pppoeComWpa2",
     [](TRede& r) {
         // PPPoE brings usuario and senha in place of the lan elements, and the chosen seg now
         // stands between SSID and codigo.
         r.tipoInter = TTipoInterface::infWIFI;
         r.SSID = QStringLiteral("Loja");
         r.seg = TSegSemFio::segWPA2;
         r.codigo = QStringLiteral("k");
         r.tipoLan = TTipoLan::lanPPPoE;
         r.usuario = QStringLiteral("cliente");
         r.senha = QStringLiteral("pw");
     },
     "<tipoInter>WIFI</tipoInter><SSID>Loja</SSID><seg>WPA2</seg><codigo>k</codigo><tipoLan>PPPoE</tipoLan>"
     "<usuario>cliente</usuario><senha>pw</senha><proxy>0</proxy>"},
};

class RedeSat : public testing::TestWithParam<CasoRede> {};

// Runs once per entry of casosRede: write, compare with the expected text, read into a second
// object and write again.
TEST_P(RedeSat, EscritaELeitura) {
    const CasoRede& k = GetParam();
    TRede r;
    k.montar(r);
    const QString xml = QString::fromUtf8(r.AsXMLString());
    // The layout is checked here, CR LF line ends and three blanks of indentation, because the
    // comparison below takes both out.
    EXPECT_TRUE(xml.startsWith(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<config>\r\n   <tipoInter>")))
        << qPrintable(xml);
    QString plano = xml;
    // Every run of three blanks is removed, not only indentation, so a new case must not have such
    // a run in its values.
    plano.remove(QStringLiteral("\r\n")).remove(QStringLiteral("   "));
    EXPECT_EQ(plano, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><config>") +
                         QString::fromUtf8(k.config) + QStringLiteral("</config>"));
    TRede lido;
    lido.SetXMLString(r.AsXMLString());
    EXPECT_EQ(lido.AsXMLString(), r.AsXMLString());
    // seg and proxy_porta are compared directly because the text may leave them out, as in the
    // case without seg or those with proxy 0; equal XML would not show a difference in them.
    EXPECT_EQ(lido.seg, r.seg);
    EXPECT_EQ(lido.proxy_porta, r.proxy_porta);
}

INSTANTIATE_TEST_SUITE_P(Casos, RedeSat, testing::ValuesIn(casosRede),
                         [](const testing::TestParamInfo<CasoRede>& i) { return std::string(i.param.nome); });

TEST(RedeSatLeitura, CodigosEmQualquerCaixaENumerosEstritos) {
    TRede r;
    // Codes are matched without regard to case: "wifi" gives infWIFI and "wpapersonal" gives
    // segWPA_PERSONAL. The XML declaration may be missing as well.
    r.SetXMLString(
        QByteArrayLiteral("<config><tipoInter>wifi</tipoInter><seg>wpapersonal</seg>"
                          "<tipoLan>pppoe</tipoLan><lanIP>10.0.0.1</lanIP><proxy>1</proxy></config>"));
    EXPECT_EQ(r.tipoInter, TTipoInterface::infWIFI);
    EXPECT_EQ(r.seg, TSegSemFio::segWPA_PERSONAL);
    EXPECT_EQ(r.tipoLan, TTipoLan::lanPPPoE);
    // Read whatever the interface and LAN type say.
    EXPECT_EQ(r.lanIP, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(r.proxy, 1);
    try {
        // tipoInter comes first and is valid, so a reader that stored values as it went would
        // already have switched to ETHE when it met "31a8". Finding infWIFI afterwards shows that
        // nothing is stored until the whole text has been accepted.
        r.SetXMLString(
            QByteArrayLiteral("<config><tipoInter>ETHE</tipoInter><proxy_porta>31a8</proxy_porta></config>"));
        ADD_FAILURE() << "read without complaint";
    } catch (const EConvertError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("proxy_porta"))) << qPrintable(e.Message());
    }
    EXPECT_EQ(r.tipoInter, TTipoInterface::infWIFI) << "a failed read leaves the settings";
    // A LAN type that is no code is refused, not read as DHCP.
    EXPECT_THROW(r.SetXMLString(QByteArrayLiteral(
                     "<config><tipoInter>ETHE</tipoInter><tipoLan>IPFIXO</tipoLan></config>")),
                 EConvertError);
    EXPECT_EQ(r.tipoLan, TTipoLan::lanPPPoE);
}

// Values that a parser or a filter would change on the way: every text of the settings reads back as it was.
const char16_t* const valoresDificeis[] = {
    u"255.255. 255.0", u"a  b", u"a\rb",  u"a\nb",  u"a\r\nb", u"a \r b",
    u"a\tb",           u"a&b",  u"a<b>c", u"\"a\"", u"'a'",    u"S\u00e3o Jo\u00e3o \u20ac",
    u"&amp;",          u"]]>"};

void todosOsTextos(TRede& r, const QString& v) {
    // proxy_porta is a number and is set by the caller. A new text field in TRede has to be added
    // here and to the comparisons in TextosVoltamComoForam, or its round trip goes untested.
    for (QString* t : {&r.SSID, &r.codigo, &r.lanIP, &r.lanMask, &r.lanGW, &r.lanDNS1, &r.lanDNS2, &r.usuario,
                       &r.senha, &r.proxy_ip, &r.proxy_user, &r.proxy_senha})
        *t = v;
}

TEST(RedeSatIdaEVolta, TextosVoltamComoForam) {
    for (const char16_t* bruto : valoresDificeis) {
        const QString v = QString::fromUtf16(bruto);
        SCOPED_TRACE(v.toStdString());
        // Wireless with a fixed address, then cable with PPPoE: between them every text is written.
        for (TTipoLan lan : {TTipoLan::lanIPFIX, TTipoLan::lanPPPoE}) {
            TRede r;
            // IPFIX goes with wireless and PPPoE with cable, which brings out SSID and codigo in
            // one pass and usuario and senha in the other. The proxy is on in both.
            r.tipoInter = lan == TTipoLan::lanIPFIX ? TTipoInterface::infWIFI : TTipoInterface::infETHE;
            r.seg = TSegSemFio::segWPA2;
            r.tipoLan = lan;
            r.proxy = 1;
            r.proxy_porta = 8080;
            todosOsTextos(r, v);
            const QByteArray xml = r.AsXMLString();
            TRede lido;
            lido.SetXMLString(xml);
            if (lan == TTipoLan::lanIPFIX) {
                EXPECT_EQ(lido.SSID, v);
                EXPECT_EQ(lido.codigo, v);
                EXPECT_EQ(lido.lanIP, v);
                EXPECT_EQ(lido.lanMask, v);
                EXPECT_EQ(lido.lanGW, v);
                EXPECT_EQ(lido.lanDNS1, v);
                EXPECT_EQ(lido.lanDNS2, v);
            } else {
                EXPECT_EQ(lido.usuario, v);
                EXPECT_EQ(lido.senha, v);
            }
            EXPECT_EQ(lido.proxy_ip, v);
            EXPECT_EQ(lido.proxy_user, v);
            EXPECT_EQ(lido.proxy_senha, v);
            EXPECT_EQ(lido.AsXMLString(), xml);
        }
    }
}

TEST(RedeSatIdaEVolta, OQueNaoVoltaIgualERecusado) {
    struct Caso {
        const char16_t* valor;
        const char* motivo;
    } casos[] = {
        {u" 255.255.255.0", "começa ou termina com espaço, tabulação ou quebra de linha"},
        {u"255.255.255.0\r\n", "começa ou termina com espaço, tabulação ou quebra de linha"},
        {u"\t", "começa ou termina com espaço, tabulação ou quebra de linha"},
        {u"a\u0001b", "tem o caractere de controle U+0001"},
        {u"\u0142\u00f3d\u017a",
         "tem caracteres que o SAT não recebe (fora da página de código Windows-1252)"},
        {u"a\U0001F600", "tem caracteres que o SAT não recebe (fora da página de código Windows-1252)"},
    };
    for (const Caso& k : casos) {
        TRede r;
        // IPFIX is the LAN type under which lanMask is written.
        r.tipoLan = TTipoLan::lanIPFIX;
        r.lanMask = QString::fromUtf16(k.valor);
        try {
            r.AsXMLString();
            ADD_FAILURE() << "written: " << qPrintable(r.lanMask);
        } catch (const ERUVeException& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("Configuração de rede do SAT: o valor de lanMask (Máscara de "
                                     "sub-rede) %1; corrija-o antes de gravar ou enviar.")
                          .arg(QString::fromUtf8(k.motivo)));
        }
    }
    // Read, a text the device cannot take is refused by name and the settings stay.
    TRede r;
    // The text read next has no lanMask, so a reader that cleared the settings before finding the
    // bad proxy_ip would lose this value. Reading refuses with EConvertError, where writing used
    // ERUVeException.
    r.lanMask = QStringLiteral("255.0.0.0");
    EXPECT_THROW(
        r.SetXMLString(
            QStringLiteral(
                "<?xml version=\"1.0\" "
                "encoding=\"UTF-8\"?><config><tipoLan>IPFIX</tipoLan><proxy_ip>\u0142</proxy_ip></config>")
                .toUtf8()),
        EConvertError);
    EXPECT_EQ(r.lanMask, QStringLiteral("255.0.0.0"));
}

TEST(RedeSatSegredos, ForaDosAlertasEDoAlcanceDeOutros) {
    TRede r;
    r.tipoInter = TTipoInterface::infWIFI;
    // Both secrets are longer than their fields allow, one alert for each, and GerarXml reports
    // false. Single repeated letters make any leaked piece easy to find.
    r.codigo = QString(70, QLatin1Char('k'));
    r.tipoLan = TTipoLan::lanPPPoE;
    r.senha = QString(65, QLatin1Char('p'));
    TRedeW w(r);
    EXPECT_FALSE(w.GerarXml());
    ASSERT_EQ(w.Gerador().ListaDeAlertas.size(), 2);
    for (const QString& a : w.Gerador().ListaDeAlertas) {
        EXPECT_TRUE(a.contains(QStringLiteral("Tamanho maior que o máximo permitido [****]")))
            << qPrintable(a);
        // The search is case-sensitive, so the "PPP" of PPPoE would not count as a leaked
        // password.
        EXPECT_FALSE(a.contains(QStringLiteral("kkk")) || a.contains(QStringLiteral("ppp"))) << qPrintable(a);
    }
    QTemporaryDir dir;
    const QString nome = dir.filePath(QStringLiteral("rede.xml"));
    // Unlike GerarXml, saving succeeds in spite of the length alerts, and the secrets are stored
    // whole: masking applies to the alerts, not to the file. The permission check covers reading
    // by group and others.
    ASSERT_TRUE(r.SaveToFile(nome));
    EXPECT_EQ(QFileInfo(nome).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    TRede lido;
    ASSERT_TRUE(lido.LoadFromFile(nome));
    EXPECT_EQ(lido.senha, r.senha);
    EXPECT_EQ(lido.codigo, r.codigo);
}

} // namespace

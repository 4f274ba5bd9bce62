/*
 * Exercises the WhatsApp client and its two screens against a simulated gateway on the loopback
 * address, so requests, replies and failures can be set per case and counted afterwards. A send
 * shows up at the gateway as two requests, a ping and then the post to /enviar, and most
 * expectations on counts rest on that. Messages to the operator go through scripted dialogs, which
 * need their answer queued before the call that shows them. The status screen is driven by calling
 * its timer handler directly, and the send dialog by simulated keys and clicks.
 */
#include "comm/frm_whatsapp_envio.h"
#include "comm/frm_whatsapp_status.h"
#include "comm/whatsapp_envio.h"
#include "data/tdm.h"
#include "gateway_simulado.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/ini_file.h"
#include "platform/db/query.h"
#include "platform/report/report_qrcode.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using talvex::test::GatewaySimulado;

namespace {

// Types the text key by key, as the operator would.
void Digitar(QWidget* w, const QString& texto) {
    // The key code is computed from the character: '7' is 55, less 48 for '0' gives 7, and Key_0 +
    // 7 is Key_7. This fits digits, which is what the callers type. sendEvent delivers at once, so
    // the field has handled one key before the next arrives.
    for (const QChar ch : texto) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (ch.unicode() - u'0'), Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_0 + (ch.unicode() - u'0'), Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(w, &release);
    }
}

// Creates the parent folders too and returns the path it was given, so a test can build a file and
// name it in one expression. The content is the same whatever the extension.
QString Escrever(const QString& caminho) {
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write("%PDF-1.4");
    return caminho;
}

// One row of the send table. An empty preparar leaves the gateway with its default replies, and
// pedidosEsperados counts the ping as well as the send.
struct CasoEnvio {
    const char* nome;
    const char* host; // "sim": the simulation's loopback address
    std::function<void(GatewaySimulado&)> preparar;
    const char* numero;
    bool esperado;
    int pedidosEsperados;      // requests that reached the gateway
    const char* mensagemVista; // start of the message shown to the operator; empty: none
};

} // namespace

// The number GET_STATUS turns a send into a probe: it makes the same two requests but shows no
// message, whatever the outcome. The "CONECTADO" row pins that the state is compared with regard
// to case. A failed ping ends the attempt after one request, and a refused host ends it with none.
TEST(WhatsAppEnvio, EnviarEProbeTrataCadaRespostaDoGateway) {
    const std::vector<CasoEnvio> casos = {
        {"host vazio", "", {}, "5511943218765", false, 0, ""},
        {"sonda conectado", "sim", {}, "GET_STATUS", true, 2, ""},
        {"sonda em maiúsculas", "sim",
         [](GatewaySimulado& g) { g.definirEnvio(200, R"({"info":"CONECTADO"})"); }, "GET_STATUS", false, 2,
         ""},
        {"sonda sem JSON", "sim", [](GatewaySimulado& g) { g.definirEnvio(200, "wk"); }, "GET_STATUS", false,
         2, ""},
        {"envio aceito", "sim", {}, "5511943218765", true, 2, "Enviado com sucesso!"},
        {"recusa do servidor", "sim", [](GatewaySimulado& g) { g.definirEnvio(500, "fila cheia"); },
         "5511943218765", false, 2, "Erro no servidor: fila cheia"},
        {"gateway parado no envio", "sim", [](GatewaySimulado& g) { g.travarEnvio = true; }, "5511943218765",
         false, 2, "Não foi possível enviar pelo WhatsApp"},
        {"gateway sem ping", "sim", [](GatewaySimulado& g) { g.pingStatus = 503; }, "5511943218765", false, 1,
         ""},
        {"host fora da rede local",
         "8.8.8.8",
         {},
         "5511943218765",
         false,
         0,
         "O servidor do WhatsApp \"8.8.8.8\""},
    };
    for (const CasoEnvio& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new gateway for each row starts the request count at zero and drops the replies set by
        // the previous row.
        GatewaySimulado gateway;
        if (c.preparar)
            c.preparar(gateway);
        const QString host = QString::fromLatin1(c.host) == QStringLiteral("sim")
                                 ? QStringLiteral("127.0.0.1")
                                 : QString::fromLatin1(c.host);
        TWhatsAppEnvio cliente(host, gateway.porta(), QString());
        // Keeps the row whose gateway never answers short: the client gives up after 400 ms, well
        // inside the 5000 ms checked below.
        cliente.TempoLimiteEnvioMs = 400;
        ScopedScriptedDialogs dialogos;
        // Tests the first character, so "" means no dialog is expected and no answer is queued.
        if (*c.mensagemVista)
            dialogos->Answer(mrOk);
        QElapsedTimer relogio;
        relogio.start();
        // The text carries an accent, a line break and quotes, characters that the JSON body has
        // to encode or escape.
        EXPECT_EQ(cliente.Enviar(QString::fromLatin1(c.numero), QStringLiteral("Olá\r\n\"NF\""), QString()),
                  c.esperado);
        EXPECT_LT(relogio.elapsed(), 5000);
        EXPECT_EQ(int(gateway.pedidos().size()), c.pedidosEsperados);
        const QStringList vistas = dialogos->Messages();
        if (*c.mensagemVista) {
            // Must be an ASSERT: first() on an empty list is invalid. The comparison is by prefix
            // because the table holds just the start of each message.
            ASSERT_EQ(vistas.size(), 1);
            EXPECT_TRUE(vistas.first().startsWith(QString::fromUtf8(c.mensagemVista)))
                << vistas.first().toStdString();
        } else {
            EXPECT_TRUE(vistas.isEmpty());
        }
        // Lifts the hold while the gateway still exists, ahead of its destructor at the end of the
        // iteration.
        gateway.travarEnvio = false;
    }
}

// The body is compared as text, not parsed, because the order of the keys is part of what is
// checked; a QJsonObject sorts its keys and would hide a change.
TEST(WhatsAppEnvio, CorpoNaOrdemDoGatewayEArquivosSoDaPastaDaEmpresa) {
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("compartilhada"));
    const QString nota = Escrever(pasta + QStringLiteral("/nfe 12.pdf"));
    const QString fora = Escrever(dir.filePath(QStringLiteral("outra/segredo.pdf")));
    GatewaySimulado gateway;
    TWhatsAppEnvio cliente(QStringLiteral("127.0.0.1"), gateway.porta(), pasta);
    ScopedScriptedDialogs dialogos;
    dialogos->Answer(mrOk);
    ASSERT_TRUE(cliente.Enviar(QStringLiteral("11943218765"), QStringLiteral("Sua nota\r\nsegue"), nota));
    // The ping comes first, so the send is the last request recorded.
    const auto envio = gateway.pedidos().back();
    EXPECT_EQ(envio.caminho, "/enviar");
    EXPECT_EQ(envio.contentType, "application/json");
    // In a raw string \r\n stays as backslash sequences, which is how JSON writes the line break
    // passed to Enviar above.
    const QString esperado =
        QStringLiteral(R"({"numero":"11943218765","mensagem":"Sua nota\r\nsegue","nome_arquivo":"%1"})")
            .arg(nota);
    EXPECT_EQ(QString::fromStdString(envio.corpo), esperado);

    // A path outside the folder, or climbing out of it, is never named to the gateway.
    for (const QString& caminho : {fora, pasta + QStringLiteral("/../outra/segredo.pdf")}) {
        SCOPED_TRACE(caminho.toStdString());
        // The accepted send above is already on record, so the check below starts at this index.
        // Other requests, such as a ping, may still be made.
        const size_t antes = gateway.pedidos().size();
        dialogos->Answer(mrOk);
        // Attachments are joined by '|'. The first one is valid, which shows that a single bad
        // path refuses the whole send.
        EXPECT_FALSE(
            cliente.Enviar(QStringLiteral("11943218765"), QString(), nota + QLatin1Char('|') + caminho));
        EXPECT_TRUE(dialogos->Messages().last().contains(QStringLiteral("não está na pasta de arquivos")));
        for (size_t i = antes; i < gateway.pedidos().size(); ++i)
            EXPECT_NE(gateway.pedidos()[i].caminho, "/enviar");
    }
}

TEST(WhatsAppEnvio, PortaPadraoQuandoOIniNaoTem) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Talvex.ini"));
    {
        // The inner block ends this object before Tdm opens the same file.
        TIniFile arquivo(ini);
        arquivo.WriteString(QStringLiteral("SECAO"), QStringLiteral("SERVIDOR_HORA"), QString());
    }
    Tdm dados(ini);
    EXPECT_EQ(TWhatsAppEnvio::DaEmpresa(dados.ZQEmpresa.get(), dados.Ini.get())->GetPorta(),
              QStringLiteral("9000"));
    // The second DaEmpresa call sees this value, so the port is read from the ini each time a
    // client is built.
    dados.Ini->WriteString(QStringLiteral("WPP"), QStringLiteral("Porta"), QStringLiteral("9100"));
    EXPECT_EQ(TWhatsAppEnvio::DaEmpresa(dados.ZQEmpresa.get(), dados.Ini.get())->GetPorta(),
              QStringLiteral("9100"));
}

namespace {

// The black diagonal gives the picture some content, so a blank image would not compare equal to
// it.
QString PngBase64() {
    QImage img(21, 21, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int i = 0; i < 21; ++i)
        img.setPixel(i, i, qRgb(0, 0, 0));
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return QString::fromLatin1(png.toBase64());
}

std::string StatusJson(const QString& status, const QString& qrcode, const QString& numero) {
    QJsonObject o{{"status", status}, {"qrcode", qrcode}, {"numero", numero}, {"nome", "Loja Centro"}};
    return QJsonDocument(o).toJson().toStdString();
}

} // namespace

TEST(WhatsAppStatus, CadaRespostaDoStatusNaTela) {
    const QString png = PngBase64();
    // Lives outside the loop to carry the first QR picture to the next row: the data URL and the
    // bare base64 must decode to the same image.
    QImage primeira;
    // The last three fields are what one tick must leave behind: a QR picture shown, the connected
    // image shown, and the timer still running.
    struct Caso {
        const char* nome;
        std::string corpo;
        bool qr;
        bool ligado;
        bool continua;
    };
    // Being connected is not enough to stop polling: without a number the timer goes on, and it
    // stops once the number arrives. A reply with no status counts as DESCONECTADO and keeps
    // polling.
    const std::vector<Caso> casos = {
        {"QR como data URL", StatusJson("AGUARDANDO_QRCODE", "data:image/png;base64," + png, ""), true, false,
         true},
        {"QR puro", StatusJson("AGUARDANDO_QRCODE", png, ""), true, false, true},
        {"conectado sem número", StatusJson("CONECTADO", "", ""), false, true, true},
        {"conectado com número", StatusJson("CONECTADO", "", "5511943218765"), false, true, false},
        {"sem status", "{}", false, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        GatewaySimulado gateway;
        gateway.definirStatus(200, c.corpo);
        TWhatsAppEnvio cliente(QStringLiteral("127.0.0.1"), gateway.porta(), QString());
        TFrmWhatsAppStatus tela(nullptr, &cliente);
        EXPECT_EQ(tela.TimerStatus->interval(), 3000);
        // Called by hand instead of waiting out the 3000 ms interval. The reply has been handled
        // when it returns, so the labels can be read straight away.
        tela.TimerStatusTimer();
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(c.corpo)).object();
        EXPECT_EQ(tela.lblStatus->text(),
                  QStringLiteral("Status: ") +
                      o.value(QStringLiteral("status")).toString(QStringLiteral("DESCONECTADO")));
        EXPECT_EQ(tela.TimerStatus->isActive(), c.continua);
        // The window is not shown in this test, so isVisible() would be false for its children;
        // isHidden() reads each widget's own state.
        EXPECT_EQ(!tela.whatsOn->isHidden(), c.ligado);
        EXPECT_EQ(tela.whatsOff->isHidden(), c.ligado);
        EXPECT_EQ(tela.lblNumero->text(), o.value(QStringLiteral("numero")).toString());
        const QImage vista = tela.imgQrCode->pixmap().toImage();
        EXPECT_EQ(vista.isNull(), !c.qr);
        if (c.qr) {
            if (primeira.isNull())
                primeira = vista;
            EXPECT_EQ(vista, primeira);
        }
    }
}

// A real pairing code shows pixel for pixel; with TALVEX_SCREENSHOTS set (tests/app/screenshots/take.sh) the
// screen is saved.
TEST(WhatsAppStatus, TelaComQrCode) {
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    // Both sides are brought to RGB32 because QImage equality also compares the format. PNG loses
    // nothing, so the pixels can match exactly.
    const QImage qr = talvex::report::QRCodeBitmap(
                          QStringLiteral("2@k8Hq3ZpXw9vN+7sLr1TfYc0=,Qm9yZ2VyLXdhLWdhdGV3YXk=,AAECAwQFBgc="))
                          .scaled(320, 320)
                          .convertToFormat(QImage::Format_RGB32);
    qr.save(&b, "PNG");
    GatewaySimulado gateway;
    gateway.definirStatus(
        200, StatusJson("AGUARDANDO_QRCODE",
                        QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()), ""));
    TWhatsAppEnvio cliente(QStringLiteral("127.0.0.1"), gateway.porta(), QString());
    TFrmWhatsAppStatus tela(nullptr, &cliente);
    tela.show();
    tela.TimerStatusTimer();
    QApplication::processEvents();
    EXPECT_EQ(tela.imgQrCode->pixmap().toImage().convertToFormat(QImage::Format_RGB32), qr);
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS"))
        tela.grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("whatsapp_status.png")));
}

// Both failures stop the timer, but they differ in the label: a missing host replaces the text,
// while an error reply leaves the starting one.
TEST(WhatsAppStatus, ServidorForaDoArOuComErro) {
    // No host: off line at the first tick, no request, polling over.
    TWhatsAppEnvio semHost(QString(), QStringLiteral("9000"), QString());
    TFrmWhatsAppStatus tela(nullptr, &semHost);
    EXPECT_EQ(tela.lblStatus->text(), QStringLiteral("Atualizando status..."));
    tela.TimerStatusTimer();
    EXPECT_EQ(tela.lblStatus->text(), QStringLiteral("Status: Servidor Off-line"));
    EXPECT_FALSE(tela.TimerStatus->isActive());

    // Answering other than 200: the screen stays as it was and stops.
    GatewaySimulado gateway;
    gateway.definirStatus(500, "x");
    TWhatsAppEnvio cliente(QStringLiteral("127.0.0.1"), gateway.porta(), QString());
    TFrmWhatsAppStatus recusa(nullptr, &cliente);
    recusa.TimerStatusTimer();
    EXPECT_EQ(recusa.lblStatus->text(), QStringLiteral("Atualizando status..."));
    EXPECT_FALSE(recusa.TimerStatus->isActive());
}

// Of four attachments, the one outside PastaArquivos gets no row and is named in the warning
// instead. That leaves a, b and c at rows 0 to 2, so unchecking row 1 removes b.xml and the result
// is a|c.
TEST(WhatsAppEnvioDialogo, AnexosMarcadosNumeroComMascara) {
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("docs"));
    const QString a = Escrever(pasta + QStringLiteral("/a.pdf"));
    const QString b = Escrever(pasta + QStringLiteral("/b.xml"));
    const QString c = Escrever(pasta + QStringLiteral("/c.pdf"));
    const QString fora = Escrever(dir.filePath(QStringLiteral("fora.pdf")));
    TFrmWhatsAppEnvio dlg;
    dlg.PastaArquivos = pasta;
    dlg.Anexos = {a, b, fora, c};
    dlg.Mensagem = QStringLiteral("Segue sua nota");
    dlg.show();
    ASSERT_EQ(dlg.lvAnexos->count(), 3);
    EXPECT_TRUE(dlg.lblAviso->text().contains(QStringLiteral("fora.pdf")));
    dlg.lvAnexos->item(1)->setCheckState(Qt::Unchecked);
    dlg.edtNumeroCelular->setFocus();
    Digitar(dlg.edtNumeroCelular, QStringLiteral("11943218765"));
    // The mask is for display: 11943218765 shows as (11)94321-8765, and NumeroCelular gives back
    // the bare digits.
    EXPECT_EQ(dlg.edtNumeroCelular->text(), QStringLiteral("(11)94321-8765"));
    dlg.spbEnviar->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.NumeroCelular, QStringLiteral("11943218765"));
    EXPECT_EQ(dlg.AnexosPipe, a + QLatin1Char('|') + c);
    EXPECT_EQ(dlg.Mensagem, QStringLiteral("Segue sua nota"));

    // With its one attachment unchecked, the dialog must give an empty AnexosPipe. No number is
    // typed and the dialog's result is not checked here.
    TFrmWhatsAppEnvio nenhum;
    nenhum.PastaArquivos = pasta;
    nenhum.Anexos = {a};
    nenhum.show();
    nenhum.lvAnexos->item(0)->setCheckState(Qt::Unchecked);
    nenhum.spbEnviar->click();
    EXPECT_TRUE(nenhum.AnexosPipe.isEmpty());
}

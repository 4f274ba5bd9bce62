// The SAT component against the emulator library: the command frame and its sessions, the sale, the
// cancellation and their saved files, the log, batches and status, as a sale screen and the company register
// drive them.

#include "components/ruve_mail.h"
#include "emulador_roteiro.h"
#include "fiscal/sat/cfe_canc.h"
#include "fiscal/sat/cfe_model.h"
#include "fiscal/sat/rede.h"
#include "fiscal/sat/sat.h"
#include "loopback_smtp.h"
#include "platform/base/text_codec.h"
#include "test_paths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using talvex::test::EmuladorSAT;
using namespace talvex::sat;

// Both keys must match the ids inside the fixtures cfe_0010.xml and canc_0008.xml: the tests
// compare them with the decoded ID and build the saved names from them, AD plus the key for a sale
// and ADC plus the key for a cancellation. They are kept without the "CFe" prefix, so a test adds
// it wherever the device or chCanc carries it.
const QString kChave = QStringLiteral("35240561987234000169599000040190000101234563");
const QString kChaveCanc = QStringLiteral("35240561987234000169599000040190000121234560");

QString fixture(const char* nome) {
    return talvex::test::fixturePath(QStringLiteral("sat/") + QLatin1String(nome));
}

// A file that cannot be opened reads as empty bytes, so a saved file that is missing shows as a
// mismatch with its fixture instead of stopping the test.
QByteArray ler(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A component over the emulator, its files in a folder of the test, its log lines collected and its
// sessions numbered from 100 up.
class SATComponente : public testing::Test {
protected:
    // Inicializar is left to each test, because several of them must change the configuration or
    // the emulator's script first, and one checks what happens without it.
    void SetUp() override {
        sat.SetModelo(TRUVeSATModelo::satDinamico_cdecl);
        sat.SetNomeDLL(EmuladorSAT::biblioteca());
        sat.OnGetcodigoDeAtivacao = [](QString& c) { c = QStringLiteral("123456789"); };
        // The number is raised before it is handed out, so after a command sessao holds the number
        // that command used. When one call makes a second command to recover an answer, the first
        // one used sessao - 1.
        sat.OnGetNumeroSessao = [this](int& n) { n = ++sessao; };
        // The unnamed flag is left as it came. ArquivoDeLogSemSegredos replaces this handler with
        // one that sets it, which keeps a line out of the log file.
        sat.OnGravarLog = [this](const QString& l, bool&) { log << l; };
        sat.ConfigArquivos().SetPastaCFeVenda(pasta.filePath("Vendas"));
        sat.ConfigArquivos().SetPastaCFeCancelamento(pasta.filePath("Cancelamentos"));
        sat.ConfigArquivos().SetPastaEnvio(pasta.filePath("Enviado"));
        // Saved files then go to a yyyyMM folder under each base folder, such as Vendas/202405 for
        // a sale of May 2024.
        sat.ConfigArquivos().SetSepararPorMes(true);
        sat.ConfigArquivos().SalvarCFe = true;
        sat.ConfigArquivos().SalvarCFeCanc = true;
    }
    QString logTodo() const { return log.join(QLatin1Char('\n')); }

    // Members are destroyed in reverse order, so the component goes before the folder that holds
    // its files and before the emulator.
    EmuladorSAT emu;
    QTemporaryDir pasta;
    TRUVeSAT sat;
    int sessao = 99;
    QStringList log;
};

TEST_F(SATComponente, ComandoAntesDeInicializarNaoDeixaRastro) {
    // With saving on, a command that wrote its request before checking for initialisation would
    // create the Enviado folder, which is looked for at the end.
    sat.ConfigArquivos().SalvarEnvio = true;
    for (const auto& comando : std::vector<std::function<void()>>{
             [&] { sat.ConsultarSAT(); }, [&] { sat.CancelarUltimaVenda("CFe" + kChave, "<CFeCanc/>"); },
             [&] { sat.EnviarDadosVenda(QStringLiteral("<CFe/>")); }}) {
        try {
            comando();
            // Reached only when the command did not raise; FAIL also leaves the test at once.
            FAIL();
        } catch (const ERUVeSATErro& e) {
            EXPECT_EQ(e.Message(), "RUVeSAT não foi inicializado corretamente");
        }
    }
    EXPECT_TRUE(log.isEmpty()) << qPrintable(logTodo());
    EXPECT_FALSE(QDir(pasta.filePath("Enviado")).exists());
    EXPECT_TRUE(emu.chamadas().isEmpty());
}

TEST_F(SATComponente, OcupadoEOcioso) {
    sat.Inicializar();
    QString recusa;
    // The handler runs inside BloquearSAT, which makes its query a nested command issued while the
    // first one waits for its answer.
    sat.OnAguardandoRespostaChange = [&] {
        // The event also fires on the way back to idle, when a query would be accepted; the second
        // condition keeps the attempt to a single refusal.
        if (!sat.AguardandoResposta() || !recusa.isEmpty())
            return;
        try {
            sat.ConsultarSAT();
        } catch (const ERUVeSATErro& e) {
            recusa = e.Message();
        }
    };
    sat.BloquearSAT();
    // sessao is read after BloquearSAT has returned, so the message has to name the running
    // command's session, and the refused query must not have drawn a number of its own.
    EXPECT_EQ(recusa, QStringLiteral("SAT ocupado!\r\nAguardando resposta da sessão %1").arg(sessao));
    EXPECT_FALSE(sat.AguardandoResposta());
    // The handler refers to the local recusa, while sat outlives the test body, and the commands
    // below must run without a nested query.
    sat.OnAguardandoRespostaChange = nullptr;

    // A command that fails inside the frame ends it: idle, and the next one runs.
    sat.OnConsultarSAT = [](QString&) { throw ERUVeSATErro(QStringLiteral("falhou")); };
    EXPECT_THROW(sat.ConsultarSAT(), ERUVeSATErro);
    EXPECT_FALSE(sat.AguardandoResposta());
    sat.OnConsultarSAT = nullptr;
    EXPECT_TRUE(sat.ConsultarSAT().startsWith(QString::number(sessao) + "|08000|"));
}

TEST_F(SATComponente, PaginaDeCodigoDaResposta) {
    // The two answers hold the same word in different bytes: C3 A7 C3 A3 is "çã" in UTF-8, E7 E3
    // is "çã" in Windows-1252. The status answers 10001 because a 10000 with too few fields
    // raises, as StatusVersaoELogsDoDispositivo shows.
    emu.roteiro(QByteArray("[ConsultarSAT]\nresposta={sessao}|08000|SAT em opera\xc3\xa7\xc3\xa3o||\n"
                           "[ConsultarStatusOperacional]\nresposta={sessao}|10001|Opera\xe7\xe3o||\n"));
    sat.Inicializar();
    struct {
        quint16 pagina;
        bool utf8;
        QString esperado;
    } casos[] = {{65001, true, "SAT em operação"}, {0, false, "Operação"}, {1252, false, "Operação"}};
    // The page is changed between commands on an initialised component and counts from the next
    // answer on: 65001 reads UTF-8, while 0 and 1252 both read the Windows-1252 bytes.
    for (const auto& c : casos) {
        sat.Config().SetPaginaDeCodigo(c.pagina);
        const QString r = c.utf8 ? sat.ConsultarSAT() : sat.ConsultarStatusOperacional();
        EXPECT_EQ(sat.Resposta().mensagemRetorno, c.esperado) << c.pagina;
        EXPECT_EQ(r, sat.RespostaComando());
    }
}

TEST_F(SATComponente, VendaAutorizadaFicaNoCFeENoArquivo) {
    // payload_arquivo names the document the emulator returns, and extra adds the fields that
    // follow it in the answer.
    emu.roteiro(
        "[EnviarDadosVenda]\ncodigo=06000\nerro=0000\nmensagem=Emitido com sucesso\nsefaz_codigo=0000\n"
        "payload_arquivo=" +
        fixture("cfe_0010.xml") + "\nextra=20240502143005|CFe" + kChave + "|259.67||QR\n");
    sat.ConfigArquivos().SalvarEnvio = true;
    sat.Inicializar();
    // Blanks around the text, no declaration and a letter outside ASCII, so one sale shows the
    // trimming, the added declaration and the encoding.
    const QString venda =
        QStringLiteral("  <CFe><infCFe versaoDadosEnt=\"0.10\"><prod>Pão</prod></infCFe></CFe>\n ");
    const QString r = sat.EnviarDadosVenda(venda);
    // The code is parsed to a number, 06000 becoming 6000, while the returned text keeps its
    // leading zero.
    EXPECT_EQ(sat.Resposta().codigoDeRetorno, 6000);
    EXPECT_TRUE(r.startsWith(QString::number(sessao) + "|06000|0000|Emitido com sucesso|"));
    // Sent trimmed, in UTF-8 behind the declaration.
    EXPECT_EQ(emu.chamadas().value(0).argumentos.value(2),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + venda.trimmed().toUtf8());
    EXPECT_EQ(sat.CFe().infCFe.ID, kChave);
    EXPECT_EQ(sat.CFe().ide.nCFe, 10);
    // The month folder comes from the sale's own date, May 2024, not from today's.
    const QString salvo = pasta.filePath("Vendas/202405/AD" + kChave + ".xml");
    // Compared byte for byte: the file is the document as the device sent it, not one written
    // again from the parsed fields.
    EXPECT_EQ(ler(salvo), ler(fixture("cfe_0010.xml")));
    EXPECT_EQ(QFile::permissions(salvo) & (QFile::ReadGroup | QFile::ReadOther), 0);
    EXPECT_TRUE(logTodo().contains("  Gravando XML Venda recebido: " + salvo));
    // The file sent carries the session in six digits.
    const QString mes = QDate::currentDate().toString(QStringLiteral("yyyyMM")); // the sale has no date yet
    const QStringList enviados = QDir(pasta.filePath("Enviado/" + mes)).entryList(QDir::Files);
    ASSERT_EQ(enviados.size(), 1) << qPrintable(enviados.join(','));
    // Session 100 gives a name ending in -000100-env.xml. Only the ending is compared, since the
    // start of the name is not fixed here.
    EXPECT_TRUE(enviados[0].endsWith(QStringLiteral("-%1-env.xml").arg(sessao, 6, 10, QLatin1Char('0'))));

    // One already declared UTF-8 goes unchanged.
    emu.limparChamadas();
    // The encoding is in lower case here, so recognising the declaration must not depend on case;
    // otherwise a second declaration would be put in front of the first.
    const QString declarada = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><CFe/>");
    sat.EnviarDadosVenda(declarada);
    EXPECT_EQ(emu.chamadas().value(0).argumentos.value(2), declarada.toUtf8());
    // Trimming leaves nothing, and an empty sale raises instead of being sent.
    EXPECT_THROW(sat.EnviarDadosVenda(QStringLiteral("  ")), ERUVeSATErro);
}

TEST_F(SATComponente, ArquivoQueNaoSeGravaMantemOCFe) {
    emu.roteiro("[EnviarDadosVenda]\ncodigo=06000\nerro=0000\nsefaz_codigo=0000\npayload_arquivo=" +
                fixture("cfe_0010.xml") + "\n");
    // A plain file where a folder is needed makes the creation of Vendas fail for any user, root
    // included, which permission bits would not do.
    QFile bloqueio(pasta.filePath("bloqueio"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    sat.ConfigArquivos().SetPastaCFeVenda(pasta.filePath("bloqueio/Vendas")); // a file stands in the way
    sat.Inicializar();
    // The device has already authorised the sale when the save fails, so the parsed CF-e and the
    // answer must survive the exception for the caller to save again. The frame still has to end
    // idle.
    EXPECT_THROW(sat.EnviarDadosVenda(QStringLiteral("<CFe/>")), ERUVeSATErroArquivo);
    EXPECT_EQ(sat.CFe().infCFe.ID, kChave);
    EXPECT_EQ(sat.Resposta().codigoDeRetorno, 6000);
    EXPECT_FALSE(sat.AguardandoResposta());

    // A name from outside stays a plain name inside its folder.
    sat.CFe().infCFe.ID = QStringLiteral("../../x");
    // Only the ID was changed. The date is still that of the sale decoded above, hence the 202405
    // folder.
    const QString nome = sat.CalcCFeNomeArq(pasta.filePath("Vendas"));
    EXPECT_TRUE(nome.startsWith(pasta.filePath("Vendas/202405/"))) << qPrintable(nome);
    EXPECT_FALSE(nome.contains("..")) << qPrintable(nome);
}

// A device answer a new user could meet: a payload that is no CF-e, or a fixture's document cut short.
TEST_F(SATComponente, ConteudoQueNaoELidoNaoDeixaMeiaVenda) {
    // A different sale is loaded first, so even a partial overwrite by the unreadable payload
    // would show as a changed ID.
    ASSERT_TRUE(sat.CFe().LoadFromFile(fixture("cfe_0009.xml")));
    const QString anterior = sat.CFe().infCFe.ID;
    // The first 700 bytes start as a proper CF-e and break off midway, so a reader that filled the
    // live object as it went would leave half a sale in it.
    const QByteArray cortado = ler(fixture("cfe_0010.xml")).left(700);
    for (const QByteArray& payload : {QByteArray("isto nao e xml"), cortado}) {
        // payload carries the content itself in Base64, where payload_arquivo names a file.
        emu.roteiro("[EnviarDadosVenda]\ncodigo=06000\nerro=0000\nsefaz_codigo=0000\npayload=" +
                    QString::fromLatin1(payload.toBase64()) + "\n");
        // The second pass calls this on a component that is already initialised, which has to be
        // accepted.
        sat.Inicializar();
        EXPECT_ANY_THROW(sat.EnviarDadosVenda(QStringLiteral("<CFe/>")));
        EXPECT_EQ(sat.CFe().infCFe.ID, anterior);
        // The answer line was parsed before its document failed, so the return code stays
        // readable.
        EXPECT_EQ(sat.Resposta().codigoDeRetorno, 6000);
        EXPECT_FALSE(sat.AguardandoResposta());
        EXPECT_FALSE(QDir(pasta.filePath("Vendas")).exists());
    }
}

TEST_F(SATComponente, SessaoDiferente) {
    emu.roteiro(
        "[EnviarDadosVenda]\ncodigo=06000\nerro=0000\nsefaz_codigo=0000\nsessao=777\npayload_arquivo=" +
        fixture("cfe_0010.xml") + "\n");
    sat.Inicializar();
    // Without the check: logged, and the answer as it came.
    const QString r = sat.EnviarDadosVenda(QStringLiteral("<CFe/>"));
    // The number check is not switched on yet, so the foreign session 777 stays in the text handed
    // back.
    EXPECT_TRUE(r.startsWith("777|06000|"));
    EXPECT_TRUE(logTodo().contains(
        QStringLiteral("   ERRO: Sessao retornada pelo SAT [777], diferente da enviada [%1].").arg(sessao)));

    // With it and one try: the session sent is asked for again, and the sale found is decoded.
    sat.ValidarNumeroSessaoResposta = true;
    // The CF-e and the log are emptied so that the checks below can only be met by the recovered
    // answer, not by the sale before it.
    sat.CFe().Clear();
    log.clear();
    const QString recuperada = sat.EnviarDadosVenda(QStringLiteral("<CFe/>"));
    // Two numbers are drawn: if the sale goes out as 101, the query for its answer is 102. sessao
    // is then 102, and the session to recover is 101.
    const int enviada = sessao - 1;
    EXPECT_TRUE(logTodo().contains(QStringLiteral("   Consultando Sessao [%1], tentativa: 1").arg(enviada)));
    EXPECT_TRUE(logTodo().contains(QStringLiteral("   Sessao [%1] recuperada com sucesso").arg(enviada)));
    EXPECT_TRUE(recuperada.startsWith(QString::number(enviada) + "|06000|")) << qPrintable(recuperada);
    EXPECT_EQ(sat.Resposta().numeroSessao, enviada);
    EXPECT_EQ(sat.CFe().infCFe.ID, kChave);
    // One line means the sale was saved once, from the recovered answer, and not also from the
    // mismatched one.
    EXPECT_EQ(log.filter("Gravando XML Venda recebido").size(), 1);

    // A second mismatch in a row raises.
    emu.roteiro("[EnviarDadosVenda]\nsessao=777\n[ConsultarNumeroSessao]\nsessao=888\n");
    // The sale answers 777 and the query for it answers 888, which uses up the single try.
    EXPECT_THROW(sat.EnviarDadosVenda(QStringLiteral("<CFe/>")), ERUVeSATErro);
    EXPECT_FALSE(sat.AguardandoResposta());
    // A device without the answer of the session asked for.
    emu.roteiro("[EnviarDadosVenda]\nsessao=777\n[ConsultarNumeroSessao]\nresposta={sessao}|11003|Sessão não "
                "existe||\n");
    // The query's answer carries its own session, so the number check passes, but 11003 brings no
    // sale. The message must name the sale's session, sessao - 1, not the query's.
    try {
        sat.EnviarDadosVenda(QStringLiteral("<CFe/>"));
        FAIL();
    } catch (const ERUVeSATErro& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ERRO: SAT nao respondeu a sessao [%1]").arg(sessao - 1));
    }
    // The count starts again: the next mismatch is recovered.
    emu.roteiro("[EnviarDadosVenda]\nsessao=777\n");
    // The new script has no ConsultarNumeroSessao section, so the emulator finds the session
    // again. A try counter left over from the failures above would make this raise.
    EXPECT_NO_THROW(sat.EnviarDadosVenda(QStringLiteral("<CFe/>")));
}

TEST_F(SATComponente, UltimaSessaoFiscalEEventos) {
    emu.roteiro("[CancelarUltimaVenda]\ncodigo=07000\nerro=0000\nsefaz_codigo=0000\npayload_arquivo=" +
                fixture("canc_0008.xml") + "\n");
    sat.Inicializar();
    // This run only gives the device a last fiscal session to report. Its decoded object and its
    // folder are then wiped, so what is found later comes from the query alone.
    sat.CancelarUltimaVenda("CFe" + kChave, QStringLiteral("<CFeCanc/>"));
    sat.CFeCanc().Clear();
    QDir(pasta.filePath("Cancelamentos")).removeRecursively();
    // The device answers with the session of the cancellation: accepted, decoded and saved.
    sat.ValidarNumeroSessaoResposta = true;
    emu.roteiro("[ConsultarUltimaSessaoFiscal]\n");
    const QString r = sat.ConsultarUltimaSessaoFiscal();
    // The query draws a new number but the answer carries the cancellation's, one lower. The check
    // is on, so this command has to be exempt from it.
    EXPECT_EQ(sat.Resposta().numeroSessao, sessao - 1);
    EXPECT_TRUE(r.startsWith(QString::number(sessao - 1) + "|07000|"));
    EXPECT_EQ(sat.CFeCanc().infCFe.ID, kChaveCanc);
    EXPECT_EQ(ler(pasta.filePath("Cancelamentos/202405/ADC" + kChaveCanc + ".xml")),
              ler(fixture("canc_0008.xml")));

    // An event's answer keeps the device out; an empty one lets it run.
    emu.limparChamadas();
    // The handler supplies the whole answer line. It uses the current session because the number
    // check is still on.
    sat.OnConsultarSAT = [&](QString& r) {
        r = QString::number(sat.numeroSessao()) + QStringLiteral("|08000|Pelo evento||");
    };
    sat.ConsultarSAT();
    EXPECT_EQ(sat.Resposta().mensagemRetorno, "Pelo evento");
    sat.OnConsultarSAT = [](QString&) {};
    sat.ConsultarSAT();
    // Two queries were made, and only the one whose handler left the answer empty reached the
    // emulator.
    EXPECT_EQ(emu.chamadas().size(), 1);
}

TEST_F(SATComponente, CancelamentoDaVendaCarregada) {
    emu.roteiro("[CancelarUltimaVenda]\ncodigo=07000\nerro=0000\nsefaz_codigo=0000\npayload_arquivo=" +
                fixture("canc_0008.xml") + "\n");
    sat.ConfigArquivos().SalvarEnvio = true;
    sat.Inicializar();
    ASSERT_TRUE(sat.CFe().LoadFromFile(fixture("cfe_0010.xml")));
    // Without arguments, the key and the request are both built from the loaded sale.
    sat.CancelarUltimaVenda();
    // value(0) gives an empty call when nothing was called, so a missing call fails the checks
    // below instead of reading out of range. Arguments 0 and 1 are the session and the activation
    // code, 2 the key and 3 the request.
    const auto chamada = emu.chamadas().value(0);
    EXPECT_EQ(chamada.argumentos.value(2), ("CFe" + kChave).toLatin1());
    EXPECT_TRUE(
        chamada.argumentos.value(3).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFeCanc>"));
    EXPECT_EQ(sat.Resposta().codigoDeRetorno, 7000);
    EXPECT_EQ(sat.CFeCanc().infCFe.ID, kChaveCanc);
    EXPECT_TRUE(QFile::exists(pasta.filePath("Cancelamentos/202405/ADC" + kChaveCanc + ".xml")));
    EXPECT_TRUE(logTodo().contains("  Gravando XML Cancelamento enviado: "));
    // A blank key raises even when a request is given.
    EXPECT_THROW(sat.CancelarUltimaVenda(QStringLiteral(" "), QStringLiteral("<x/>")), ERUVeSATErro);
}

TEST_F(SATComponente, ArquivoDeLogSemSegredos) {
    const QString arq = pasta.filePath("sat.log");
    sat.ArqLOG = arq;
    bool tratar = false;
    // Replaces the handler set in SetUp; the flag tells the component whether the line has been
    // dealt with and must stay out of the file.
    sat.OnGravarLog = [&](const QString&, bool& t) { t = tratar; };
    sat.Inicializar();
    // Wi-Fi with WPA2, PPPoE and a proxy are chosen together because the three secrets below
    // belong to those options.
    sat.Rede().tipoInter = TTipoInterface::infWIFI;
    sat.Rede().seg = TSegSemFio::segWPA2;
    sat.Rede().tipoLan = TTipoLan::lanPPPoE;
    sat.Rede().proxy = 1;
    sat.Rede().codigo = QStringLiteral("chave-wifi");
    sat.Rede().senha = QStringLiteral("senha-pppoe");
    sat.Rede().proxy_senha = QStringLiteral("senha-proxy");
    sat.ConfigurarInterfaceDeRede();
    EXPECT_TRUE(emu.chamadas().value(0).argumentos.value(2).contains("chave-wifi")); // the device gets them
    sat.TrocarCodigoDeAtivacao(QStringLiteral("123456789"), 1, QStringLiteral("987654321"));
    tratar = true;
    sat.ConsultarSAT(); // taken by the handler: not in the file

    const QString texto = DecodeWin1252(ler(arq));
    const QStringList linhas = texto.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Stops here if the log is short, since the first line is indexed next.
    ASSERT_GE(linhas.size(), 5);
    // Matches a whole line such as "02/05/24 14:30:05:123 - RUVeSAT.Inicializado", with nothing
    // before or after it.
    EXPECT_TRUE(
        QRegularExpression("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3} - RUVeSAT.Inicializado$")
            .match(linhas[0])
            .hasMatch())
        << qPrintable(linhas[0]);
    for (const char* segredo : {"chave-wifi", "senha-pppoe", "senha-proxy", "123456789", "987654321"})
        EXPECT_FALSE(texto.contains(QLatin1String(segredo))) << segredo;
    EXPECT_TRUE(texto.contains("<codigo>***</codigo>"));
    // Both codes are masked, while the option between them stays readable.
    EXPECT_TRUE(texto.contains("TrocarCodigoDeAtivacao(***, 1, *** )"));
    EXPECT_FALSE(texto.contains("ConsultarSAT"));
    EXPECT_EQ(QFile::permissions(arq) & (QFile::ReadGroup | QFile::ReadOther), 0);
}

TEST_F(SATComponente, StatusVersaoELogsDoDispositivo) {
    // These 23 fields follow the five that open an answer, 28 in all. The version is written with
    // a decimal comma, "0,08", and has to be read as 0.08.
    const QString campos = "900004019|DHCP|192.168.0.10|00:1A|255.255.255.0|192.168.0.1|8.8.8.8|8.8.4.4|"
                           "CONECTADO|ALTO|4 GB|1 GB|20240315103000|01.00.00|0,08|000123|000001|000123|"
                           "20240315|20240315103000|20230101000000|20281231235959|0";
    emu.roteiro("[ConsultarStatusOperacional]\ncodigo=10000\nmensagem=Resposta com Sucesso.\nextra=" +
                campos + "\n[ExtrairLogs]\ncodigo=15000\npayload=" +
                QString::fromLatin1(QByteArray("linha 1\r\nlinha 2\r\n").toBase64()) + "\n");
    sat.Config().infCFe_versaoDadosEnt = 0; // asked of the device at initialisation
    sat.Inicializar();
    EXPECT_DOUBLE_EQ(sat.Config().infCFe_versaoDadosEnt, 0.08);
    EXPECT_EQ(sat.Status().NSERIE, "900004019");
    // The status answer fills the network settings too, here from its third field after the
    // opening five.
    EXPECT_EQ(sat.Rede().lanIP, "192.168.0.10");
    // The device reported 0.08, so asking for 0.09 raises.
    EXPECT_THROW(sat.VerificarVersaoSAT(0.09), ERUVeSATErro);

    QStringList linhas;
    sat.ExtrairLogs(linhas);
    // The line break that ends the payload does not produce an empty third line.
    EXPECT_EQ(linhas, (QStringList{"linha 1", "linha 2"}));
    // Another code leaves the stream as it was.
    emu.roteiro(QStringLiteral("[ExtrairLogs]\ncodigo=15001\n"));
    // QBuffer ignores setData once it is open, so the text is set first. Opened for reading and
    // writing at position 0, a stray write would replace "antes".
    QBuffer b;
    b.setData("antes");
    b.open(QIODevice::ReadWrite);
    sat.ExtrairLogs(b);
    EXPECT_EQ(b.data(), "antes");
    // An empty file name is refused.
    EXPECT_THROW(sat.ExtrairLogs(QString()), ERUVeSATErro);

    // A status of 20 fields raises after the answer was logged and parsed; the status is left cleared.
    emu.roteiro(QStringLiteral(
        "[ConsultarStatusOperacional]\ncodigo=10000\nextra=1|2|3|4|5|6|7|8|9|10|11|12|13|14|15\n"));
    EXPECT_THROW(sat.ConsultarStatusOperacional(), ERUVeSATErro);
    // Initialisation had filled the serial number, so an empty one shows the status was cleared
    // and not left with old values.
    EXPECT_TRUE(sat.Status().NSERIE.isEmpty());
    // The 15 fields of extra plus the five that open the answer.
    EXPECT_EQ(sat.Resposta().RetornoLst.size(), 20);
    EXPECT_FALSE(sat.AguardandoResposta());
}

TEST_F(SATComponente, LoteDeVendasGravaTudoOuNada) {
    // XML allows a declaration only at the start of a document, so it is removed before two sales
    // are put under one root.
    const QByteArray cfe =
        ler(fixture("cfe_0010.xml")).replace("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "");
    QByteArray outro = cfe;
    // The second sale differs in its number, 10 becoming 11, and in the last digit of the key.
    // Without a key of its own it would be saved over the first.
    outro.replace(kChave.toLatin1(), "35240561987234000169599000040190000111234561");
    const QString lote = pasta.filePath("lote.xml");
    QFile f(lote);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><LoteCFe>" + cfe + "\n" + outro + "</LoteCFe>");
    f.close();
    // Reading a batch does not need the device: Inicializar is not called in this test.
    ASSERT_TRUE(sat.LerLoteCFe(lote));
    EXPECT_EQ(sat.LoteCFe().Count(), 2);
    EXPECT_EQ(QDir(pasta.filePath("Vendas/202405")).entryList(QDir::Files).size(), 2);
    // The saved file is the exact piece of the batch, which is why it is compared with the text
    // without a declaration.
    EXPECT_EQ(ler(pasta.filePath("Vendas/202405/AD" + kChave + ".xml")), cfe);

    // A piece that cannot be read: an error, and no file of the batch.
    QTemporaryDir outra;
    // A fresh folder, so the two files saved above cannot be mistaken for files of this batch.
    sat.ConfigArquivos().SetPastaCFeVenda(outra.filePath("Vendas"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The first sale is good and the second has a number that is not one. The good sale must not
    // be saved either, so every piece has to be read before the first is written.
    f.write("<LoteCFe>" + cfe + "<CFe><infCFe><ide><nCFe>x</nCFe></ide></infCFe></CFe></LoteCFe>");
    f.close();
    EXPECT_ANY_THROW(sat.LerLoteCFe(lote));
    EXPECT_FALSE(QDir(outra.filePath("Vendas")).exists());
    // Not a batch.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("<CFe/>");
    f.close();
    // Well-formed XML without a LoteCFe root returns false instead of raising.
    EXPECT_FALSE(sat.LerLoteCFe(lote));
}

TEST_F(SATComponente, ValidarDadosVendaComEsquema) {
    const QString xsd = pasta.filePath("cfe.xsd");
    QFile f(xsd);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A minimal schema: CFe holds exactly one nCFe, which must be an integer. "10" therefore
    // passes and "dez" fails.
    f.write(
        "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"CFe\"><xs:complexType>"
        "<xs:sequence><xs:element name=\"nCFe\" type=\"xs:integer\"/></xs:sequence></xs:complexType>"
        "</xs:element></xs:schema>");
    f.close();
    QString erro;
    EXPECT_THROW(sat.ValidarDadosVenda(QStringLiteral("<CFe/>"), erro), ERUVeSATErro); // no schema set
    sat.Config().ArqSchema = xsd;
    sat.Config().SetXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    EXPECT_TRUE(sat.ValidarDadosVenda(QStringLiteral("<CFe><nCFe>10</nCFe></CFe>"), erro))
        << qPrintable(erro);
    // An invalid document returns false with the reason in erro; only a missing schema raises.
    EXPECT_FALSE(sat.ValidarDadosVenda(QStringLiteral("<CFe><nCFe>dez</nCFe></CFe>"), erro));
    EXPECT_FALSE(erro.isEmpty());
}

TEST_F(SATComponente, CFeDeVendaEPedidoDeCancelamento) {
    sat.Config().ide_CNPJ = QStringLiteral("16716114000172");
    sat.Config().emit_CNPJ = QStringLiteral("61987234000169");
    sat.Config().ide_numeroCaixa = 3;
    // Six decimals go in, and four come out in the CF-e: 0.123456 is rounded to 0.1235.
    sat.Config().infCFe_versaoDadosEnt = 0.123456;
    sat.OnGetsignAC = [](QString& s) { s = QStringLiteral("ASSINATURA"); };
    sat.InicializaCFe();
    EXPECT_EQ(sat.CFe().ide.signAC, "ASSINATURA");
    EXPECT_EQ(sat.CFe().ide.modelo, 59);
    EXPECT_EQ(sat.CFe().ide.numeroCaixa, 3);
    EXPECT_DOUBLE_EQ(sat.CFe().infCFe.versaoDadosEnt.toDouble(), 0.1235);

    // Replaces the CF-e begun by InicializaCFe, so the cancellation is derived from a complete
    // sale.
    ASSERT_TRUE(sat.CFe().LoadFromFile(fixture("cfe_0010.xml")));
    sat.CFe2CFeCanc();
    // chCanc takes the prefix that infCFe.ID is kept without.
    EXPECT_EQ(sat.CFeCanc().infCFe.chCanc, "CFe" + kChave);
    EXPECT_EQ(sat.CFeCanc().infCFe.dEmi(), QDate(2024, 5, 2));
    EXPECT_EQ(sat.CFeCanc().ide.CNPJ, "16716114000172");
}

TEST_F(SATComponente, EnviarEmailComOCFe) {
    // At this point there is neither a mail component nor a loaded sale, so sending raises.
    EXPECT_THROW(sat.EnviarEmail(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("CF-e")),
                 ERUVeSATErro);
    talvex::test::LoopbackSmtpServer srv(talvex::test::LoopbackSmtpServer::Mode::Plain);
    TRUVeMail mail;
    mail.Host = QStringLiteral("127.0.0.1");
    // The port is taken from the running server, so it must exist before the mail settings are
    // filled.
    mail.Port = QString::number(srv.port());
    mail.From = QStringLiteral("loja@exemplo.com.br");
    mail.TimeOut = 5000;
    sat.SetMAIL(&mail);
    ASSERT_TRUE(sat.CFe().LoadFromFile(fixture("cfe_0010.xml")));
    sat.EnviarEmail(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("Seu CF-e"),
                    {QStringLiteral("<p>Obrigado pela compra</p>")},
                    {QStringLiteral("copia@exemplo.com.br")});
    const auto recebidas = srv.messages();
    ASSERT_EQ(recebidas.size(), 1);
    // The copy address is an envelope recipient as well, after the main one.
    EXPECT_EQ(recebidas[0].rcptTo, (QStringList{"cliente@exemplo.com.br", "copia@exemplo.com.br"}));
    EXPECT_TRUE(recebidas[0].data.contains(("AD" + kChave + ".xml").toLatin1()));
    EXPECT_TRUE(recebidas[0].data.contains("Seu CF-e"));
    // Base64 in a message is broken into lines of at most 76 characters, so only the first 60,
    // which fit on one line, can be looked for as a single run.
    EXPECT_TRUE(recebidas[0].data.contains(QByteArray(ler(fixture("cfe_0010.xml")).toBase64().left(60))));
}

} // namespace

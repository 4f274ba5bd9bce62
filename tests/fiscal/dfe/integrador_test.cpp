#include "fiscal/dfe/integrador.h"

#include "integrador_falso.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using talvex::test::IntegradorFalso;
using talvex::test::RelogioSimulado;
using Roteiro = talvex::test::RoteiroIntegrador;
using Quando = Roteiro::Quando;
using Forma = Roteiro::Forma;

namespace {

QString lerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList arquivosEm(const QString& pasta) {
    QStringList r;
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << it.next().mid(pasta.size());
    r.sort();
    return r;
}

int modo(const QString& caminho) {
    struct stat st {};
    return ::stat(QFile::encodeName(caminho).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// The client and the fake on the folders of one test, the fake's clock shared.
class Integrador : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* p : {"input", "output", "backup"})
            ASSERT_TRUE(QDir(raiz.path()).mkdir(QLatin1String(p)));
        entrada = raiz.filePath(QStringLiteral("input")) + QLatin1Char('/');
        saida = raiz.filePath(QStringLiteral("output")) + QLatin1Char('/');
        falso = std::make_unique<IntegradorFalso>(entrada, saida, relogio);
        cliente.SetRelogio(&relogio);
        cliente.SetPastaInput(raiz.filePath(QStringLiteral("input")));
        cliente.SetPastaOutput(saida);
        cliente.OnGravarLog = [this](const QString& l, bool& tratado) {
            log << l;
            tratado = true;
        };
    }
    void TearDown() override {
        EXPECT_TRUE(falso->errosDeEstrutura().isEmpty())
            << falso->errosDeEstrutura().join(QLatin1Char('\n')).toStdString();
    }

    // The method of a plain MF-e command with its session.
    QString enviar(const QString& metodo = QStringLiteral("ConsultarMFe")) {
        cliente.Clear();
        cliente.NomeComponente = QStringLiteral("MF-e");
        cliente.SetNomeMetodo(metodo);
        return cliente.Enviar(true);
    }
    QString registro() const { return log.join(QLatin1Char('\n')); }

    QTemporaryDir raiz;
    QString entrada, saida;
    RelogioSimulado relogio;
    std::unique_ptr<IntegradorFalso> falso;
    TRUVeIntegrador cliente;
    QStringList log;
};

TEST_F(Integrador, ExchangeFollowsWhatTheIntegratorDoes) {
    struct Caso {
        const char* nome;
        Roteiro roteiro;
        int timeout;
        qint64 saltoDoRelogio; // seconds the computer's clock jumps during the wait
        QString esperado;      // the payload, "%1" for the session; empty when it fails
        QString erro;          // the message of the failure
        qint64 minMs, maxMs;   // the time the command took
        bool reenviado;
    };
    const QString linha = QStringLiteral("123|06000|0000|Emitido com sucesso");
    const Caso casos[] = {
        {"at once", {Quando::Imediato, 0, Forma::Retorno, linha}, 30, 0, linha, {}, 0, 300, false},
        {"late", {Quando::Atrasado, 6000, Forma::Retorno, linha}, 30, 0, linha, {}, 6000, 6400, true},
        {"never, 10 gives 25", {Quando::Nunca}, 10, 0, {}, "Sem Resposta do Integrador", 25000, 25200, true},
        {"never, 60 gives 60", {Quando::Nunca}, 60, 0, {}, "Sem Resposta do Integrador", 60000, 60200, true},
        {"clock set ahead", {Quando::Nunca}, 30, 7200, {}, "Sem Resposta do Integrador", 30000, 30200, true},
        {"clock set back", {Quando::Nunca}, 30, -7200, {}, "Sem Resposta do Integrador", 30000, 30200, true},
        {"EE", {Quando::Imediato, 0, Forma::EE, "Erro de estrutura"}, 30, 0, "EE", {}, 0, 300, false},
        {"no payload",
         {Quando::Imediato, 0, Forma::SemCarga, "processado"},
         30,
         0,
         "SemCarga",
         {},
         0,
         300,
         false},
        {"Erro group",
         {Quando::Imediato, 0, Forma::Erro, "Codigo de ativacao invalido"},
         30,
         0,
         {},
         "Codigo de ativacao invalido",
         0,
         300,
         false},
        {"Resposta only", {Quando::Imediato, 0, Forma::Resposta, linha}, 30, 0, linha, {}, 0, 300, false},
        {"unreadable, retried",
         {Quando::Imediato, 0, Forma::Retorno, linha, 900},
         30,
         0,
         linha,
         {},
         900,
         1400,
         false},
        {"backslash and quote",
         {Quando::Imediato, 0, Forma::Retorno, "\\\"" + linha},
         30,
         0,
         linha,
         {},
         0,
         300,
         false},
        {"any case and prefix",
         {Quando::Imediato, 0, Forma::Bruta,
          "<m:INTEGRADOR xmlns:m=\"urn:mfe\"><m:identificador><m:valor>%1</m:valor></m:identificador>"
          "<m:integradorresposta><m:codigo>AP</m:codigo></m:integradorresposta>"
          "<m:resposta><m:RETORNO>" +
              linha + "</m:RETORNO></m:resposta></m:INTEGRADOR>"},
         30,
         0,
         linha,
         {},
         0,
         300,
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        log.clear();
        falso->roteiro(c.roteiro);
        cliente.SetTimeout(c.timeout);
        bool saltou = false;
        relogio.sonda = [&](qint64) {
            if (!saltou && c.saltoDoRelogio != 0) {
                relogio.mudarHoraDoComputador(c.saltoDoRelogio);
                saltou = true;
            }
        };
        const qint64 inicio = relogio.monotonicoMs();
        QString resultado, erro;
        try {
            resultado = enviar();
        } catch (const ERUVeException& e) {
            erro = e.Message();
        }
        const qint64 levou = relogio.monotonicoMs() - inicio;
        relogio.sonda = nullptr;
        const QString s = QString::number(cliente.NumeroSessao());
        EXPECT_EQ(erro, c.erro);
        EXPECT_EQ(cliente.ErroTimeout(), c.erro == QLatin1String("Sem Resposta do Integrador"));
        if (c.esperado == QLatin1String("EE") || c.esperado == QLatin1String("SemCarga")) {
            // The whole answer file is the result.
            EXPECT_EQ(resultado, IntegradorFalso::respostaXml(cliente.NumeroSessao(), c.roteiro));
            EXPECT_EQ(cliente.UltimaResposta(), resultado);
        } else {
            EXPECT_EQ(resultado, c.esperado);
            if (!c.esperado.isEmpty())
                EXPECT_EQ(cliente.Respostas, c.esperado.split(QLatin1Char('|')));
        }
        EXPECT_GE(levou, c.minMs);
        EXPECT_LE(levou, c.maxMs);
        // Nothing stays behind: the command taken or deleted at the end, the answer deleted once read.
        EXPECT_EQ(arquivosEm(entrada), QStringList());
        EXPECT_EQ(arquivosEm(saida), QStringList());
        EXPECT_EQ(registro().contains(QStringLiteral("Apagando arquivo não processado: ")), c.reenviado);
        if (c.roteiro.quando == Quando::Atrasado) {
            // The copy taken is the resent one, named with the time after the session.
            ASSERT_FALSE(falso->recebidos().isEmpty());
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^consultarmfe-\\d{14}-") + s +
                                           QStringLiteral("-\\d{6}\\.xml$"))
                            .match(falso->recebidos().last().arquivo)
                            .hasMatch())
                << falso->recebidos().last().arquivo.toStdString();
        }
        if (c.roteiro.quando == Quando::Nunca)
            EXPECT_TRUE(registro().contains(QStringLiteral("Apagando arquivo: ") + entrada +
                                            QStringLiteral("consultarmfe-")));
    }
}

TEST_F(Integrador, AnotherSessionsAnswerAndUnreadableFilesAreLeftAlone) {
    falso->deixarResposta(424242, QStringLiteral("424242|06000|0000|de outro caixa"));
    falso->deixarArquivo(QStringLiteral("lixo.xml"), QByteArrayLiteral("isto nao e xml"));
    falso->roteiro(Roteiro{Quando::Imediato, 0, Forma::Retorno, QStringLiteral("ok")});
    cliente.OnGetNumeroSessao = [](int& n) { n = 7; };
    EXPECT_EQ(enviar(), QStringLiteral("ok"));
    EXPECT_EQ(arquivosEm(saida), (QStringList{"lixo.xml", "outro-programa-424242.xml"}));
    EXPECT_TRUE(registro().contains(QStringLiteral("Arquivo ilegível ignorado: ") + saida +
                                    QStringLiteral("lixo.xml")));

    // A command whose answer never comes does not take the other session's file either.
    falso->roteiro(Roteiro{Quando::Nunca});
    EXPECT_THROW(enviar(), EComandoIntegradorException);
    EXPECT_EQ(arquivosEm(saida), (QStringList{"lixo.xml", "outro-programa-424242.xml"}));
}

TEST_F(Integrador, SessionNumbers) {
    falso->roteiro(Roteiro{Quando::Imediato, 0, Forma::Retorno, QStringLiteral("ok")});
    int dado = 0;
    cliente.OnGetNumeroSessao = [&](int& n) { n = dado; };
    QSet<int> vistas;
    for (int i = 0; i < 20; ++i) {
        enviar();
        EXPECT_GE(cliente.NumeroSessao(), 1);
        EXPECT_LE(cliente.NumeroSessao(), 999998);
        vistas << cliente.NumeroSessao();
    }
    EXPECT_GT(vistas.size(), 15); // drawn, not fixed
    dado = 345;
    enviar();
    EXPECT_EQ(cliente.NumeroSessao(), 345);
    EXPECT_EQ(falso->recebidos().last().sessao, 345);
    EXPECT_EQ(falso->recebidos().last().parametro(QStringLiteral("numeroSessao")), QStringLiteral("345"));

    // The integrator's session query goes without a session parameter of its own.
    cliente.ConsultarNumeroSessaoIntegrador(77);
    const IntegradorFalso::Comando c = falso->recebidos().last();
    EXPECT_EQ(c.componente, QStringLiteral("ConsultaNumeroSessao"));
    EXPECT_EQ(c.metodo, QStringLiteral("numeroSessao"));
    EXPECT_EQ(c.nomes(), QStringList{"numeroSessao"});
    EXPECT_EQ(c.parametro(QStringLiteral("numeroSessao")), QStringLiteral("77"));
}

TEST_F(Integrador, CommandAndBackupFiles) {
    cliente.SetPastaBackup(raiz.filePath(QStringLiteral("backup")));
    cliente.ArqLOG = raiz.filePath(QStringLiteral("integrador.log"));
    cliente.OnGravarLog = nullptr;
    falso->roteiro(Roteiro{Quando::Imediato, 0, Forma::Bruta,
                           "<Integrador><Identificador><Valor>%1</Valor></Identificador><IntegradorResposta>"
                           "<Codigo>AP</Codigo></IntegradorResposta><Resposta><retorno>ok</retorno>"
                           "<DonoCartao>MARIA DA SILVA</DonoCartao><Bin>552233</Bin>"
                           "<UltimosQuatroDigitos>9876</UltimosQuatroDigitos><CodigoAutorizacao>A1B2C3"
                           "</CodigoAutorizacao></Resposta></Integrador>"});
    cliente.Clear();
    cliente.NomeComponente = QStringLiteral("MF-e");
    cliente.SetNomeMetodo(QStringLiteral("TrocarCodigoDeAtivacao"), true);
    cliente.Parametros.SetValues(QStringLiteral("codigoDeAtivacao"), QStringLiteral("segredo123"));
    cliente.Parametros.SetValues(QStringLiteral("novoCodigo"), QStringLiteral("novo456"));
    cliente.Parametros.SetValues(QStringLiteral("confNovoCodigo"), QStringLiteral("novo456"));
    cliente.Parametros.SetValues(QStringLiteral("descricao"), QStringLiteral("  Pão   de  açúcar & <cia>  "));
    cliente.Parametros.SetValues(QStringLiteral("dados"), QStringLiteral("<![CDATA[<a>Açaí  &  pão</a>]]>"));
    cliente.Parametros.SetValues(QStringLiteral("vazio"), QString());
    EXPECT_EQ(cliente.Enviar(true), QStringLiteral("ok"));
    const int s = cliente.NumeroSessao();
    const QString data = relogio.agora().toString(QStringLiteral("yyyyMMdd"));

    // The command as the integrator took it: one line, in order, accents gone but the CDATA whole.
    ASSERT_EQ(falso->recebidos().size(), 1);
    const IntegradorFalso::Comando c = falso->recebidos().first();
    EXPECT_EQ(c.metodo, QStringLiteral("HTrocarCodigoDeAtivacao"));
    EXPECT_EQ(c.componente, QStringLiteral("MF-e"));
    EXPECT_EQ(c.nomes(), (QStringList{"numeroSessao", "codigoDeAtivacao", "novoCodigo", "confNovoCodigo",
                                      "descricao", "dados", "vazio"}));
    EXPECT_EQ(c.parametro(QStringLiteral("codigoDeAtivacao")), QStringLiteral("segredo123"));
    EXPECT_EQ(c.parametro(QStringLiteral("descricao")), QStringLiteral("Pao de acucar & <cia>"));
    EXPECT_TRUE(c.bytes.contains("<Valor><![CDATA[<a>A\xc3\xa7"
                                 "a\xc3\xad  &  p\xc3\xa3o</a>]]></Valor>"));
    EXPECT_TRUE(c.bytes.contains("<Parametro><Nome>vazio</Nome><Valor/></Parametro>"));
    const QString base = QStringLiteral("htrocarcodigodeativacao-") +
                         relogio.agora().toString(QStringLiteral("yyyyMMdd")).left(8);
    EXPECT_TRUE(c.arquivo.startsWith(base)) << c.arquivo.toStdString();

    // Written as ".tmp", then renamed: the log says so, and the backups are the ".xml" name.
    const QString logTexto = lerArquivo(cliente.ArqLOG);
    const QString tmp = entrada + c.arquivo.chopped(4) + QStringLiteral(".tmp");
    EXPECT_TRUE(logTexto.contains(QStringLiteral("Criando arquivo: ") + tmp));
    EXPECT_TRUE(logTexto.contains(QStringLiteral("Renomeando arquivo: ") + tmp + QStringLiteral(" para: ") +
                                  entrada + c.arquivo));
    const QString nomeResposta = QStringLiteral("HTrocarCodigoDeAtivacao-") + c.arquivo.mid(24, 14) +
                                 QStringLiteral("-resposta-%1.xml").arg(s);
    QStringList backups{QLatin1Char('/') + data + QLatin1Char('/') + c.arquivo,
                        QLatin1Char('/') + data + QLatin1Char('/') + nomeResposta};
    backups.sort();
    EXPECT_EQ(arquivosEm(raiz.filePath(QStringLiteral("backup"))), backups);

    // Codes and card data: whole in the command file only; "***" in the backups and the log.
    const QString bkCmd =
        lerArquivo(raiz.filePath(QStringLiteral("backup/")) + data + QLatin1Char('/') + c.arquivo);
    const QString bkResp =
        lerArquivo(raiz.filePath(QStringLiteral("backup/")) + data + QLatin1Char('/') + nomeResposta);
    for (const QString& texto : {bkCmd, bkResp, logTexto})
        for (const char* segredo : {"segredo123", "novo456", "MARIA", "552233", "9876", "A1B2C3"})
            EXPECT_FALSE(texto.contains(QLatin1String(segredo))) << segredo;
    EXPECT_TRUE(bkCmd.contains(QStringLiteral("<Nome>codigoDeAtivacao</Nome><Valor>***</Valor>")));
    EXPECT_TRUE(bkResp.contains(QStringLiteral("<DonoCartao>***</DonoCartao>")));
    EXPECT_TRUE(logTexto.contains(QStringLiteral("<Nome>confNovoCodigo</Nome><Valor>***</Valor>")));
    // Owner-only: the log, the backups and their folders.
    EXPECT_EQ(modo(cliente.ArqLOG), 0600);
    EXPECT_EQ(modo(raiz.filePath(QStringLiteral("backup/")) + data), 0700);
    EXPECT_EQ(modo(raiz.filePath(QStringLiteral("backup/")) + data + QLatin1Char('/') + c.arquivo), 0600);
}

TEST_F(Integrador, FoldersAnyUserMayWriteAreRefused) {
    falso->roteiro(Roteiro{Quando::Imediato, 0, Forma::Retorno, QStringLiteral("ok")});
    for (const QString& pasta : {entrada, saida}) {
        SCOPED_TRACE(pasta.toStdString());
        ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 0777), 0);
        try {
            enviar();
            ADD_FAILURE() << "sent through a folder anyone may write";
        } catch (const EComandoIntegradorException& e) {
            EXPECT_TRUE(e.Message().contains(pasta)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("qualquer usuário")));
        }
        EXPECT_TRUE(falso->recebidos().isEmpty());
        EXPECT_EQ(arquivosEm(entrada), QStringList());
        ::chmod(QFile::encodeName(pasta).constData(), 0700);
    }
    // A folder not set, or not there, is said as such.
    cliente.SetPastaOutput(QString());
    EXPECT_THROW(enviar(), EComandoIntegradorException);
    cliente.SetPastaOutput(raiz.filePath(QStringLiteral("nao-existe")));
    EXPECT_THROW(enviar(), EComandoIntegradorException);
    cliente.SetPastaOutput(saida);
    EXPECT_EQ(enviar(), QStringLiteral("ok"));
    // No method: refused before anything is written.
    cliente.Clear();
    EXPECT_THROW(cliente.Enviar(true), EIntegradorException);
    EXPECT_EQ(falso->recebidos().size(), 1);
}

} // namespace

#include "fiscal/dfe/integrador.h"
#include "fiscal/dfe/integrador_vfpe.h"

#include "integrador_falso.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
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
    const QString linha = QStringLiteral("123|06000|0000|Emissão autorizada");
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
        {"unreadable for long, read once whole",
         {Quando::Imediato, 0, Forma::Retorno, linha, 4000},
         30,
         0,
         linha,
         {},
         4000,
         4600,
         false},
        {"ISO-8859-1",
         {Quando::Imediato, 0, Forma::Bruta,
          "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Integrador><Identificador><Valor>%1</Valor>"
          "</Identificador><Resposta><retorno>" +
              linha + "</retorno></Resposta></Integrador>",
          0, true},
         30,
         0,
         linha,
         {},
         0,
         300,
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

    // A command whose answer never comes does not take the other session's file either; nor does one
    // whose answer is plain text, which says nothing of its session.
    falso->roteiro(Roteiro{Quando::Nunca});
    EXPECT_THROW(enviar(), EComandoIntegradorException);
    EXPECT_EQ(arquivosEm(saida), (QStringList{"lixo.xml", "outro-programa-424242.xml"}));
    falso->roteiro(Roteiro{Quando::Imediato, 0, Forma::Texto, QStringLiteral("7|06000|0000|ok")});
    EXPECT_THROW(enviar(), EComandoIntegradorException);
    EXPECT_TRUE(cliente.ErroTimeout());
    EXPECT_EQ(arquivosEm(saida).size(), 3);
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
    // The command file is its owner's and the folder group's only; the log, the backups and their folders
    // are the owner's.
    EXPECT_EQ(c.modo, 0640);
    EXPECT_EQ(modo(raiz.filePath(QStringLiteral("backup/")) + data + QLatin1Char('/') + c.arquivo), 0600);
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
            EXPECT_TRUE(registro().contains(QStringLiteral("EComandoIntegradorException: ") + e.Message()));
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
    // One folder for both would read the command as its own answer.
    cliente.SetPastaOutput(raiz.filePath(QStringLiteral("input/../input")));
    EXPECT_THROW(enviar(), EComandoIntegradorException);
    EXPECT_EQ(arquivosEm(entrada), QStringList());
    cliente.SetPastaOutput(saida);
    EXPECT_EQ(enviar(), QStringLiteral("ok"));
    // A link left where the command is written is not followed.
    const QString vitima = raiz.filePath(QStringLiteral("vitima.txt"));
    {
        QFile f(vitima);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("intacto");
    }
    cliente.OnGetNumeroSessao = [](int& n) { n = 77; };
    const QString tmp = entrada + QStringLiteral("consultarmfe-") +
                        relogio.agora().toString(QStringLiteral("yyyyMMddhhmmss")) +
                        QStringLiteral("-77.tmp");
    ASSERT_TRUE(QFile::link(vitima, tmp));
    EXPECT_EQ(enviar(), QStringLiteral("ok"));
    EXPECT_EQ(falso->recebidos().last().arquivo, QFileInfo(tmp).completeBaseName() + QStringLiteral(".xml"));
    EXPECT_EQ(lerArquivo(vitima), QStringLiteral("intacto"));
    // No method: refused before anything is written.
    cliente.Clear();
    EXPECT_THROW(cliente.Enviar(true), EIntegradorException);
    EXPECT_EQ(falso->recebidos().size(), 2);
}

// The validator's messages: one Parametro per field, names, order and value forms as the validator reads
// them.
QString par(const QString& nome, const QString& valor) {
    return QStringLiteral("<Parametro><Nome>%1</Nome><Valor>%2</Valor></Parametro>").arg(nome, valor);
}
QString mensagemVfpe(int id, const QString& metodo, const QString& chave, const QString& parametros) {
    return QStringLiteral(
               "<Integrador><Identificador><Valor>%1</Valor></Identificador><Componente Nome=\"VFP-e\">"
               "<Metodo Nome=\"%2\"><Construtor><Parametros>%3</Parametros></Construtor>"
               "<Parametros>%4</Parametros></Metodo></Componente></Integrador>")
        .arg(QString::number(id), metodo, par(QStringLiteral("chaveAcessoValidador"), chave), parametros);
}

const QString kChaveTeste = QStringLiteral("26359854-5698-1365-9856-965478231456");

TEnviarPagamento pagamento() {
    TEnviarPagamento p;
    p.Identificador = 12;
    p.ChaveAcessoValidador = QStringLiteral("25CFE38D-3B92-46C0-91CA-CFF751A82D3D");
    p.ChaveRequisicao = QStringLiteral("26359854-5698-1365-9856-965478231456");
    p.Estabelecimento = QStringLiteral("10");
    p.SerialPOS = QStringLiteral("ABC 123");
    p.CNPJ = QStringLiteral("10615281000140");
    p.IcmsBase = 0.23;
    p.ValorTotalVenda = 10.5;
    p.HabilitarMultiplosPagamentos = true;
    p.HabilitarControleAntiFraude = false;
    p.CodigoMoeda = QStringLiteral("BRL");
    p.EmitirCupomNFCE = false;
    p.OrigemPagamento = QStringLiteral("Mesa  1234 – São João");
    return p;
}

TEST(ValidadorPagamento, RequestsAreWrittenAsTheValidatorReadsThem) {
    const TEnviarPagamento p = pagamento();
    TStatusPagamento st;
    st.Identificador = 13;
    st.ChaveAcessoValidador = QStringLiteral("chave");
    st.CodigoAutorizacao = QStringLiteral("20551");
    st.Bin = QStringLiteral("123456");
    st.DonoCartao = QStringLiteral("JOSÉ DA SILVA");
    st.DataExpiracao = QStringLiteral("01/01");
    st.InstituicaoFinanceira = QStringLiteral("STONE");
    st.Parcelas = 3;
    st.CodigoPagamento = QStringLiteral("12846");
    st.ValorPagamento = 1234.5;
    st.IDFila = 15640;
    st.Tipo = QStringLiteral("1");
    st.UltimosQuatroDigitos = 1234;
    TVerificarStatusValidador v;
    v.Identificador = 14;
    v.ChaveAcessoValidador = QStringLiteral("chave");
    v.IDFila = 15640;
    v.CNPJ = QStringLiteral("10615281000140");
    TRespostaFiscal f;
    f.Identificador = 15;
    f.ChaveAcessoValidador = QStringLiteral("chave");
    f.IDFila = 15640;
    f.ChaveAcesso = QStringLiteral("35170408723218000186599000113100000279731880");
    f.Nsu = QStringLiteral("1674068");
    f.NumerodeAprovacao = QStringLiteral("1234");
    f.Bandeira = QStringLiteral("VISA");
    f.Adquirente = QStringLiteral("STONE");
    f.CNPJ = QStringLiteral("10615281000140");
    f.ImpressaoFiscal = QStringLiteral("<b>Cupom</b>");
    f.NumeroDocumento = QStringLiteral("1674068");

    struct Caso {
        QString escrito, esperado;
    };
    const Caso casos[] = {
        {p.AsXMLString(),
         mensagemVfpe(12, "EnviarPagamento", p.ChaveAcessoValidador,
                      par("ChaveRequisicao", p.ChaveRequisicao) + par("Estabelecimento", "10") +
                          par("SerialPos", "ABC 123") + par("Cnpj", "10615281000140") +
                          par("IcmsBase", "0.23") + par("ValorTotalVenda", "10.50") +
                          par("HabilitarMultiplosPagamentos", "true") +
                          par("HabilitarControleAntiFraude", "false") + par("CodigoMoeda", "BRL") +
                          par("EmitirCupomNFCE", "false") + par("OrigemPagamento", "Mesa 1234 Sao Joao"))},
        {st.AsXMLString(),
         mensagemVfpe(13, "EnviarStatusPagamento", "chave",
                      par("CodigoAutorizacao", "20551") + par("Bin", "123456") +
                          par("DonoCartao", "JOSE DA SILVA") + par("DataExpiracao", "01/01") +
                          par("InstituicaoFinanceira", "STONE") + par("Parcelas", "3") +
                          par("CodigoPagamento", "12846") + par("ValorPagamento", "1234.50") +
                          par("idFila", "15640") + par("Tipo", "1") + par("UltimosQuatroDigitos", "1234"))},
        {v.AsXMLString(),
         mensagemVfpe(14, "VerificarStatusValidador", "chave", par("idFila", "15640") + par("cnpj", v.CNPJ))},
        {f.AsXMLString(),
         mensagemVfpe(15, "RespostaFiscal", "chave",
                      par("idFila", "15640") + par("ChaveAcesso", f.ChaveAcesso) + par("Nsu", "1674068") +
                          par("NumerodeAprovacao", "1234") + par("Bandeira", "VISA") +
                          par("Adquirente", "STONE") + par("CNPJ", f.CNPJ) +
                          par("ImpressaoFiscal", "&lt;b&gt;Cupom&lt;/b&gt;") +
                          par("NumeroDocumento", "1674068"))},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.escrito, c.esperado);
}

TEST(ValidadorPagamento, SaleAmountOfTheTestKeyAndReadingBack) {
    TEnviarPagamento p = pagamento();
    EXPECT_TRUE(p.AsXMLString(kChaveTeste).contains(par("ValorTotalVenda", "10.50")));
    p.ChaveAcessoValidador = kChaveTeste;
    struct Caso {
        double valor;
        const char* escrito;
    };
    for (const Caso& c : {Caso{10.5, "10,5"}, Caso{10, "10"}, Caso{1234.56, "1234,56"}, Caso{0.1, "0,1"}}) {
        p.ValorTotalVenda = c.valor;
        const QString xml = p.AsXMLString(kChaveTeste);
        EXPECT_TRUE(xml.contains(par("ValorTotalVenda", c.escrito))) << xml.toStdString();
        // Read back, the comma form gives the same amount.
        TEnviarPagamento lido;
        lido.SetXMLString(xml);
        EXPECT_DOUBLE_EQ(lido.ValorTotalVenda, c.valor);
    }
    TEnviarPagamento lido;
    lido.HabilitarMultiplosPagamentos = true;
    lido.SetXMLString(pagamento().AsXMLString());
    EXPECT_EQ(lido.Identificador, 12);
    EXPECT_EQ(lido.ChaveAcessoValidador, pagamento().ChaveAcessoValidador);
    EXPECT_EQ(lido.ChaveRequisicao, pagamento().ChaveRequisicao);
    EXPECT_EQ(lido.Estabelecimento, QStringLiteral("10"));
    EXPECT_EQ(lido.SerialPOS, QStringLiteral("ABC 123"));
    EXPECT_EQ(lido.CNPJ, QStringLiteral("10615281000140"));
    EXPECT_DOUBLE_EQ(lido.IcmsBase, 0.23);
    EXPECT_DOUBLE_EQ(lido.ValorTotalVenda, 10.5);
    // The rest keep their cleared values.
    EXPECT_FALSE(lido.HabilitarMultiplosPagamentos);
    EXPECT_TRUE(lido.CodigoMoeda.isEmpty());

    TRUVeIntegrador i;
    EXPECT_THROW(i.SetChaveValidadorTeste(QStringLiteral("1234")), EIntegradorException);
    EXPECT_THROW(i.SetChaveValidadorTeste(QStringLiteral("26359854-5698-1365-9856-96547823145Z")),
                 EIntegradorException);
    i.SetChaveValidadorTeste(kChaveTeste);
    EXPECT_EQ(i.ChaveValidadorTeste(), kChaveTeste);
}

TEST(ValidadorPagamento, AnswersAreRead) {
    const QString id =
        QStringLiteral("<Identificador><Valor>55</Valor></Identificador>"
                       "<IntegradorResposta><Codigo>AP</Codigo><Valor>ok</Valor></IntegradorResposta>");
    TRespostaPagamento pg;
    pg.SetXML(QStringLiteral("<Integrador>") + id +
              QStringLiteral(
                  "<Resposta><IdPagamento>9876</IdPagamento><mensagem>Pagamento enviado</mensagem>"
                  "<StatusPagamento>ok</StatusPagamento><retorno>1|2</retorno></Resposta></Integrador>"));
    EXPECT_EQ(pg.IDPagamento, 9876);
    EXPECT_EQ(pg.Mensagem, QStringLiteral("Pagamento enviado"));
    EXPECT_EQ(pg.StatusPagamento, QStringLiteral("ok"));
    EXPECT_EQ(pg.Retorno, QStringLiteral("1|2"));
    EXPECT_EQ(pg.IntegradorResposta.Identificador, 55);
    EXPECT_EQ(pg.IntegradorResposta.Codigo, QStringLiteral("AP"));
    EXPECT_EQ(pg.IntegradorResposta.Valor, QStringLiteral("ok"));

    TRespostaVerificarStatusValidador v;
    v.SetXML(QStringLiteral("<Integrador>") + id +
             QStringLiteral("<Resposta><CodigoAutorizacao>20551</CodigoAutorizacao><Bin>123456</Bin>"
                            "<DonoCartao>TESTE</DonoCartao><DataExpiracao>01/01</DataExpiracao>"
                            "<InstituicaoFinanceira>STONE</InstituicaoFinanceira><Parcelas>1</Parcelas>"
                            "<UltimosQuatroDigitos>1234</UltimosQuatroDigitos><CodigoPagamento>12846"
                            "</CodigoPagamento><ValorPagamento>1.99</ValorPagamento><IdFila>15640</IdFila>"
                            "<Tipo>1</Tipo></Resposta></Integrador>"));
    EXPECT_EQ(v.CodigoAutorizacao, QStringLiteral("20551"));
    EXPECT_EQ(v.Bin, QStringLiteral("123456"));
    EXPECT_EQ(v.DonoCartao, QStringLiteral("TESTE"));
    EXPECT_EQ(v.InstituicaoFinanceira, QStringLiteral("STONE"));
    EXPECT_EQ(v.Parcelas, 1);
    EXPECT_EQ(v.UltimosQuatroDigitos, 1234);
    EXPECT_DOUBLE_EQ(v.ValorPagamento, 1.99);
    EXPECT_EQ(v.IDFila, 15640);
    EXPECT_EQ(v.Tipo, QStringLiteral("1"));
    EXPECT_TRUE(v.Retorno.isEmpty()); // absent: empty, nothing raised
    EXPECT_EQ(v.IntegradorResposta.Identificador, 55);

    // Status and fiscal answer: plain text whole, an integrator answer its retorno.
    TRespostaStatusPagamento st;
    st.SetXML(QStringLiteral("Status do pagamento enviado com sucesso"));
    EXPECT_EQ(st.Retorno, QStringLiteral("Status do pagamento enviado com sucesso"));
    EXPECT_EQ(st.IntegradorResposta.Identificador, 0);
    st.SetXML(QStringLiteral("<Integrador>") + id +
              QStringLiteral("<Resposta><retorno>ok</retorno></Resposta></Integrador>"));
    EXPECT_EQ(st.Retorno, QStringLiteral("ok"));
    EXPECT_EQ(st.IntegradorResposta.Identificador, 55);
    TRetornoRespostaFiscal rf;
    rf.SetXML(QStringLiteral("  8563  "));
    EXPECT_EQ(rf.IdRespostaFiscal, QStringLiteral("  8563  "));
    rf.SetXML(QStringLiteral("<Integrador>") + id +
              QStringLiteral("<Resposta><RETORNO>8563</RETORNO></Resposta></Integrador>"));
    EXPECT_EQ(rf.IdRespostaFiscal, QStringLiteral("8563"));
    EXPECT_EQ(rf.XML().left(12), QStringLiteral("<Integrador>"));

    // A number that is none is said, naming its element.
    try {
        v.SetXML(QStringLiteral("<Integrador><Parcelas>uma</Parcelas></Integrador>"));
        ADD_FAILURE() << "read a number that is none";
    } catch (const EIntegradorException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Parcelas"))) << e.Message().toStdString();
    }
}

TEST_F(Integrador, ValidatorMessagesGoThroughTheFolders) {
    cliente.SetPastaBackup(raiz.filePath(QStringLiteral("backup")));
    falso->roteiro([](const IntegradorFalso::Comando& c) {
        return Roteiro{
            Quando::Imediato, 0, Forma::Bruta,
            "<Integrador><Identificador><Valor>%1</Valor></Identificador><IntegradorResposta><Codigo>AP"
            "</Codigo><Valor>ok</Valor></IntegradorResposta><Resposta><IdPagamento>" +
                QString::number(c.sessao * 2) +
                "</IdPagamento><DonoCartao>MARIA DA SILVA</DonoCartao><Bin>552233</Bin>"
                "<retorno>enviado</retorno></Resposta></Integrador>"};
    });
    TEnviarPagamento p = pagamento();
    std::unique_ptr<TRespostaPagamento> r1 = cliente.EnviarPagamento(p);
    const int id1 = p.Identificador;
    std::unique_ptr<TRespostaPagamento> r2 = cliente.EnviarPagamento(p);
    EXPECT_NE(p.Identificador, id1);
    EXPECT_EQ(r1->IDPagamento, id1 * 2);
    EXPECT_EQ(r2->IDPagamento, p.Identificador * 2);
    EXPECT_EQ(r2->Retorno, QStringLiteral("enviado"));
    EXPECT_TRUE(r2->XML().startsWith(QStringLiteral("<Integrador><Identificador><Valor>") +
                                     QString::number(p.Identificador)));

    ASSERT_EQ(falso->recebidos().size(), 2);
    const IntegradorFalso::Comando c = falso->recebidos().last();
    EXPECT_EQ(c.componente, QStringLiteral("VFP-e"));
    EXPECT_EQ(c.metodo, QStringLiteral("EnviarPagamento"));
    EXPECT_EQ(c.arquivo, QStringLiteral("enviarpagamento-%1.xml").arg(p.Identificador));
    EXPECT_EQ(c.construtor,
              (QList<std::pair<QString, QString>>{{"chaveAcessoValidador", p.ChaveAcessoValidador}}));
    EXPECT_EQ(QString::fromUtf8(c.bytes), p.AsXMLString());

    TStatusPagamento st;
    st.ChaveAcessoValidador = QStringLiteral("25CFE38D-3B92-46C0-91CA-CFF751A82D3D");
    st.DonoCartao = QStringLiteral("JOAO PEREIRA");
    st.Bin = QStringLiteral("401234");
    st.UltimosQuatroDigitos = 4321;
    st.CodigoAutorizacao = QStringLiteral("XYZ789");
    cliente.EnviarStatusPagamento(st);
    EXPECT_TRUE(falso->recebidos().last().bytes.contains("<Valor>JOAO PEREIRA</Valor>"));
    EXPECT_TRUE(registro().contains(QStringLiteral("EnviarStatusPagamento( <Integrador>")));

    // The validator's key and the card data never reach the log or the backups.
    QString backups;
    for (const QString& a : arquivosEm(raiz.filePath(QStringLiteral("backup"))))
        backups += lerArquivo(raiz.filePath(QStringLiteral("backup")) + a);
    for (const QString& texto : {registro(), backups})
        for (const char* segredo : {"25CFE38D", "JOAO", "401234", "4321", "XYZ789", "MARIA", "552233"})
            EXPECT_FALSE(texto.contains(QLatin1String(segredo))) << segredo;
    EXPECT_TRUE(backups.contains(QStringLiteral("<Nome>DonoCartao</Nome><Valor>***</Valor>")));

    // No answer: none is given and the failure passes on.
    falso->roteiro(Roteiro{Quando::Nunca});
    TVerificarStatusValidador v;
    EXPECT_THROW(cliente.VerificarStatusValidador(v), EComandoIntegradorException);
    EXPECT_TRUE(cliente.ErroTimeout());
}

} // namespace

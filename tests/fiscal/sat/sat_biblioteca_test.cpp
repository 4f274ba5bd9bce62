// The library drivers against the emulator library the build makes: every function called with its arguments
// in order, texts in Windows-1252, the library refused where it could be someone else's code, and released
// as it was loaded.

#include "emulador_roteiro.h"
#include "fiscal/sat/sat.h"
#include "fiscal/sat/sat_class.h"
#include "platform/base/text_codec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using talvex::test::EmuladorSAT;

QString mensagemDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const ERUVeSATErro& e) {
        return e.Message();
    }
    return QStringLiteral("(nada levantado)");
}

// A copy of the emulator in a folder of its own, so its handle is this test's alone.
QString copiaDaBiblioteca(const QTemporaryDir& dir, const QString& nome = QStringLiteral("libsat.so"),
                          EmuladorSAT::Variante v = EmuladorSAT::Variante::Completo) {
    const QString destino = dir.filePath(nome);
    EXPECT_TRUE(QFile::copy(EmuladorSAT::biblioteca(v), destino));
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    return destino;
}

TEST(SATBiblioteca, CadaFuncaoRecebeSeusArgumentosNaOrdem) {
    EmuladorSAT emu;
    TRUVeSAT sat;
    int leituras = 0;
    sat.OnGetcodigoDeAtivacao = [&](QString& c) { c = QStringLiteral("codigo%1").arg(++leituras); };
    sat.SetModelo(TRUVeSATModelo::satDinamico_cdecl);
    sat.SetNomeDLL(EmuladorSAT::biblioteca());
    sat.Inicializar();
    ASSERT_TRUE(sat.Inicializado());
    sat.SetnumeroSessao(4321);
    TRUVeSATClass& d = sat.SAT();
    d.AssociarAssinatura("16716114000172", "assinatura");
    d.AtivarSAT(1, "61987234000169", 35);
    d.AtualizarSoftwareSAT();
    d.BloquearSAT();
    d.CancelarUltimaVenda("CFe3524", "<CFeCanc/>");
    d.ComunicarCertificadoICPBRASIL("MIIcert");
    d.ConfigurarInterfaceDeRede("<config/>");
    d.ConsultarNumeroSessao(99);
    d.ConsultarSAT();
    d.ConsultarStatusOperacional();
    d.DesbloquearSAT();
    d.EnviarDadosVenda("<CFe/>");
    d.ExtrairLogs();
    d.TesteFimAFim("<CFe teste/>");
    d.TrocarCodigoDeAtivacao(QByteArray(), 1, "novo");
    d.ConsultarUltimaSessaoFiscal();

    const QList<QList<QByteArray>> esperado{
        {"4321", "codigo1", "16716114000172", "assinatura"},
        {"4321", "1", "codigo2", "61987234000169", "35"},
        {"4321", "codigo3"},
        {"4321", "codigo4"},
        {"4321", "codigo5", "CFe3524", "<CFeCanc/>"},
        {"4321", "codigo6", "MIIcert"},
        {"4321", "codigo7", "<config/>"},
        {"4321", "codigo8", "99"},
        {"4321"}, // the session only
        {"4321", "codigo9"},
        {"4321", "codigo10"},
        {"4321", "codigo11", "<CFe/>"},
        {"4321", "codigo12"},
        {"4321", "codigo13", "<CFe teste/>"},
        {"4321", "codigo14", "1", "novo", "novo"}, // an empty first code is the configured one
        {"4321", "codigo15"},
    };
    const QStringList funcoes{"AssociarAssinatura",
                              "AtivarSAT",
                              "AtualizarSoftwareSAT",
                              "BloquearSAT",
                              "CancelarUltimaVenda",
                              "ComunicarCertificadoICPBRASIL",
                              "ConfigurarInterfaceDeRede",
                              "ConsultarNumeroSessao",
                              "ConsultarSAT",
                              "ConsultarStatusOperacional",
                              "DesbloquearSAT",
                              "EnviarDadosVenda",
                              "ExtrairLogs",
                              "TesteFimAFim",
                              "TrocarCodigoDeAtivacao",
                              "ConsultarUltimaSessaoFiscal"};
    const auto chamadas = emu.chamadas();
    ASSERT_EQ(chamadas.size(), funcoes.size());
    for (int i = 0; i < funcoes.size(); ++i) {
        EXPECT_EQ(chamadas[i].funcao, funcoes[i]);
        EXPECT_EQ(chamadas[i].argumentos, esperado[i]) << qPrintable(funcoes[i]);
    }
    // A first code given goes as given.
    emu.limparChamadas();
    d.TrocarCodigoDeAtivacao("emergencia", 2, "n2");
    EXPECT_EQ(emu.chamadas().value(0).argumentos, (QList<QByteArray>{"4321", "emergencia", "2", "n2", "n2"}));
}

TEST(SATBiblioteca, TextosEmWindows1252ERespostas) {
    EmuladorSAT emu;
    // The device holds the code as the Windows-1252 bytes the application's text becomes.
    emu.roteiro(QByteArray("[geral]\ncodigo_ativacao=c\xf3"
                           "digo1\n"
                           "[ConsultarSAT]\nnulo=1\n"
                           "[ConsultarStatusOperacional]\nmensagem=Opera\xe7\xe3o\n"));
    TRUVeSAT sat;
    QString codigo = QStringLiteral("código1");
    sat.OnGetcodigoDeAtivacao = [&](QString& c) { c = codigo; };
    sat.SetModelo(TRUVeSATModelo::satDinamico_stdcall);
    sat.SetNomeDLL(EmuladorSAT::biblioteca());
    sat.Inicializar();
    sat.SetnumeroSessao(7);

    const QByteArray venda = EncodeWin1252(QStringLiteral("<CFe><xProd>Pão de açúcar – 1kg</xProd></CFe>"));
    const QByteArray resposta = sat.SAT().EnviarDadosVenda(venda);
    EXPECT_EQ(emu.chamadas().value(0).argumentos.value(1), QByteArray("c\xf3"
                                                                      "digo1"));
    EXPECT_EQ(emu.chamadas().value(0).argumentos.value(2), venda);
    EXPECT_TRUE(resposta.startsWith("7|06000|")) << resposta.constData();
    // The answer comes back as the library's bytes.
    EXPECT_EQ(sat.SAT().ConsultarStatusOperacional(), QByteArray("7|10000|Opera\xe7\xe3o||"));
    EXPECT_TRUE(sat.SAT().ConsultarSAT().isEmpty()); // a null answer

    // A wrong code gets the device's error line; a change answers 18000 and the new code is the one taken.
    codigo = QStringLiteral("errado");
    EXPECT_TRUE(sat.SAT().EnviarDadosVenda(venda).startsWith("7|06001|"));
    EXPECT_TRUE(sat.SAT()
                    .TrocarCodigoDeAtivacao("c\xf3"
                                            "digo1",
                                            1, "novo123")
                    .startsWith("7|18000|"));
    EXPECT_EQ(emu.codigoTrocado(), "novo123");
    codigo = QStringLiteral("código1");
    EXPECT_TRUE(sat.SAT().ExtrairLogs().startsWith("7|15001|"));
    codigo = QStringLiteral("novo123");
    EXPECT_TRUE(sat.SAT().ExtrairLogs().startsWith("7|15000|"));
}

TEST(SATBiblioteca, VariantesSemFuncoes) {
    EmuladorSAT emu;
    TRUVeSAT sat;
    sat.SetModelo(TRUVeSATModelo::satDinamico_cdecl);
    const QString semUltima = EmuladorSAT::biblioteca(EmuladorSAT::Variante::SemUltimaSessao);
    sat.SetNomeDLL(semUltima);
    sat.Inicializar();
    EXPECT_TRUE(sat.Inicializado());
    EXPECT_EQ(mensagemDe([&] { sat.SAT().ConsultarUltimaSessaoFiscal(); }),
              "Erro ao carregar a função: ConsultarUltimaSessaoFiscal na Biblioteca: " + semUltima);
    EXPECT_TRUE(emu.chamadas().isEmpty()); // nothing was called
    EXPECT_FALSE(sat.SAT().ConsultarSAT().isEmpty());
    sat.DesInicializar();

    const QString semTeste = EmuladorSAT::biblioteca(EmuladorSAT::Variante::SemTesteFimAFim);
    sat.SetNomeDLL(semTeste);
    EXPECT_EQ(mensagemDe([&] { sat.Inicializar(); }),
              "Erro ao carregar a função: TesteFimAFim na Biblioteca: " + semTeste);
    EXPECT_FALSE(sat.Inicializado());
}

TEST(SATBiblioteca, BibliotecaQueOutrosPodemTrocarERecusada) {
    QTemporaryDir dir;
    const QString boa = copiaDaBiblioteca(dir);
    TRUVeSAT sat;
    sat.SetModelo(TRUVeSATModelo::satDinamico_cdecl);
    auto inicializar = [&](const QString& nome) {
        sat.SetNomeDLL(nome);
        return mensagemDe([&] {
            sat.Inicializar();
            sat.DesInicializar();
        });
    };
    EXPECT_EQ(inicializar(dir.filePath("nao_existe.so")),
              "Arquivo não encontrado: " + dir.filePath("nao_existe.so"));
    EXPECT_TRUE(inicializar(QStringLiteral("pasta/libsat.so")).contains("não é absoluto"));
    EXPECT_EQ(inicializar(boa), "(nada levantado)");

    QFile::setPermissions(boa, QFile::permissions(boa) | QFile::WriteGroup);
    EXPECT_TRUE(inicializar(boa).contains("outros usuários")) << qPrintable(inicializar(boa));
    QFile::setPermissions(boa, QFile::permissions(boa) & ~QFile::WriteGroup);

    // A link in a safe folder to a library in a folder anyone may write to.
    QTemporaryDir aberta;
    QFile::setPermissions(aberta.path(),
                          QFile::permissions(aberta.path()) | QFile::WriteOther | QFile::ExeOther);
    const QString exposta = copiaDaBiblioteca(aberta);
    EXPECT_TRUE(inicializar(exposta).contains("pasta"));
    ASSERT_TRUE(QFile::link(exposta, dir.filePath("link.so")));
    EXPECT_TRUE(inicializar(dir.filePath("link.so")).contains("pasta"));
    EXPECT_EQ(inicializar(dir.path()), "Biblioteca do SAT recusada: " + dir.path() + " não é um arquivo.");
    EXPECT_FALSE(sat.Inicializado());

    // A bare name is found by the system's search: this one has none of the functions.
    EXPECT_EQ(inicializar(QStringLiteral("libc.so.6")),
              "Erro ao carregar a função: AssociarAssinatura na Biblioteca: libc.so.6");
    EXPECT_EQ(inicializar(QString()), "Erro ao carregar a função: AssociarAssinatura na Biblioteca: ");
}

void modo(const QString& caminho, mode_t m) {
    ASSERT_EQ(::chmod(QFile::encodeName(caminho).constData(), m), 0) << qPrintable(caminho);
}

// Every folder from / down to the library counts, not only the one it is in: base/sub/libsat.so with the
// base folder in each mode.
TEST(SATBiblioteca, TodaPastaAteARaizEVerificada) {
    struct Caso {
        mode_t base;
        const char* recusa; // empty: loads
    } casos[] = {
        {0755, ""},
        {0700, ""},
        {0777, "pode ser alterada por outros usuários (permissões 0777)"},
        {0775, "pode ser alterada por outros usuários (permissões 0775)"},
        {0757, "pode ser alterada por outros usuários (permissões 0757)"},
        // Sticky, as /tmp: others may add entries but not replace ours, and ours are checked in turn.
        {01777, ""},
        {01775, ""},
    };
    EmuladorSAT emu;
    for (const Caso& k : casos) {
        QTemporaryDir dir;
        const QString base = dir.filePath(QStringLiteral("base"));
        ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/sub")));
        QTemporaryDir copia;
        const QString biblioteca = base + QStringLiteral("/sub/libsat.so");
        ASSERT_TRUE(QFile::copy(copiaDaBiblioteca(copia), biblioteca));
        modo(biblioteca, 0755);
        modo(base + QStringLiteral("/sub"), 0755);
        modo(base, k.base);
        TRUVeSAT sat;
        sat.SetModelo(TRUVeSATModelo::satDinamico_cdecl);
        sat.SetNomeDLL(biblioteca);
        const QString msg = mensagemDe([&] { sat.Inicializar(); });
        SCOPED_TRACE(QString::number(k.base, 8).toStdString());
        if (*k.recusa) {
            EXPECT_EQ(msg,
                      QStringLiteral("Biblioteca do SAT recusada: a pasta %1 (no caminho %2) %3; retire a "
                                     "escrita do grupo e dos outros.")
                          .arg(base, biblioteca, QString::fromUtf8(k.recusa)));
            EXPECT_FALSE(sat.Inicializado());
        } else {
            EXPECT_EQ(msg, "(nada levantado)");
            EXPECT_TRUE(sat.Inicializado());
            sat.DesInicializar();
        }
        modo(base, 0700);
    }

    // The library itself may sit in a sticky folder; a sticky folder does not make the file safe.
    QTemporaryDir dir;
    modo(dir.path(), 01777);
    const QString solta = copiaDaBiblioteca(dir);
    TRUVeSAT sat;
    sat.SetModelo(TRUVeSATModelo::satDinamico_cdecl);
    sat.SetNomeDLL(solta);
    EXPECT_EQ(mensagemDe([&] {
                  sat.Inicializar();
                  sat.DesInicializar();
              }),
              "(nada levantado)");
    modo(solta, 0757);
    EXPECT_EQ(mensagemDe([&] { sat.Inicializar(); }),
              "Biblioteca do SAT recusada: " + solta +
                  " pode ser alterada por outros usuários (permissões 0757); retire a escrita do grupo e dos "
                  "outros.");
    modo(dir.path(), 0700);
}

// Owners other than root and this user, of the file or of a folder (sticky or not); needs root to make.
TEST(SATBiblioteca, DonoQueNaoERootNemOUsuarioERecusado) {
    if (geteuid() != 0)
        GTEST_SKIP() << "files of another owner are made by root only";
    const uid_t outro = 65534;
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("sub"))));
    const QString sub = dir.filePath(QStringLiteral("sub"));
    const QString biblioteca = sub + QStringLiteral("/libsat.so");
    QTemporaryDir copia;
    ASSERT_TRUE(QFile::copy(copiaDaBiblioteca(copia), biblioteca));
    TRUVeSAT sat;
    sat.SetModelo(TRUVeSATModelo::satDinamico_cdecl);
    sat.SetNomeDLL(biblioteca);
    auto dono = [](const QString& c, uid_t u) {
        ASSERT_EQ(::chown(QFile::encodeName(c).constData(), u, -1), 0);
    };

    dono(biblioteca, outro);
    EXPECT_EQ(
        mensagemDe([&] { sat.Inicializar(); }),
        QStringLiteral("Biblioteca do SAT recusada: %1 pertence a outro usuário (uid 65534); o arquivo deve "
                       "ser do administrador (root) ou deste usuário.")
            .arg(biblioteca));
    dono(biblioteca, 0);
    // A sticky folder of someone else: its owner may still replace what is in it.
    dono(sub, outro);
    modo(sub, 01777);
    EXPECT_EQ(
        mensagemDe([&] { sat.Inicializar(); }),
        QStringLiteral("Biblioteca do SAT recusada: a pasta %1 (no caminho %2) pertence a outro usuário "
                       "(uid 65534); use uma pasta do administrador (root) ou deste usuário.")
            .arg(sub, biblioteca));
    EXPECT_FALSE(sat.Inicializado());
    dono(sub, 0);
    EXPECT_EQ(mensagemDe([&] { sat.Inicializar(); }), "(nada levantado)");
}

// What is loaded is the file that was checked: the name swapped for a link to another library between the
// check and the load (the link itself, or a folder on the way) still loads the checked one.
TEST(SATBiblioteca, TrocaDepoisDaVerificacaoNaoCarregaOutroArquivo) {
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("pasta"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    // The checked one has every function; the other lacks the last session's.
    const QString verificada = copiaDaBiblioteca(dir, QStringLiteral("pasta/libsat.so"));
    const QString outra =
        copiaDaBiblioteca(dir, QStringLiteral("outra.so"), EmuladorSAT::Variante::SemUltimaSessao);
    const QString link = dir.filePath(QStringLiteral("link.so"));
    ASSERT_TRUE(QFile::link(verificada, link));
    auto temUltimaSessao = [](void* h) {
        const bool tem = h && dlsym(h, "ConsultarUltimaSessaoFiscal") != nullptr;
        if (h)
            dlclose(h);
        return tem;
    };

    int fd = talvex::sat::abrirBibliotecaSAT(link);
    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(QFile::link(outra, link));
    EXPECT_TRUE(temUltimaSessao(talvex::sat::carregarBibliotecaSAT(fd)));

    fd = talvex::sat::abrirBibliotecaSAT(verificada);
    ASSERT_TRUE(QDir(dir.path()).rename(QStringLiteral("pasta"), QStringLiteral("antiga")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("falsa"))));
    ASSERT_TRUE(QFile::copy(outra, dir.filePath(QStringLiteral("falsa/libsat.so"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("falsa")), pasta));
    EXPECT_TRUE(temUltimaSessao(talvex::sat::carregarBibliotecaSAT(fd)));
    // Named again, the swapped path is the other library, checked as any.
    EXPECT_FALSE(
        temUltimaSessao(talvex::sat::carregarBibliotecaSAT(talvex::sat::abrirBibliotecaSAT(verificada))));
}

bool carregada(const QString& caminho) {
    void* h = dlopen(QFile::encodeName(caminho).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (h)
        dlclose(h);
    return h != nullptr;
}

TEST(SATBiblioteca, LiberaABibliotecaQueCarregou) {
    EmuladorSAT emu;
    QTemporaryDir dir;
    const QString primeira = copiaDaBiblioteca(dir, QStringLiteral("libsat1.so"));
    const QString segunda = copiaDaBiblioteca(dir, QStringLiteral("libsat2.so"));
    TRUVeSAT sat;
    sat.SetModelo(TRUVeSATModelo::satDinamico_cdecl);
    sat.SetNomeDLL(primeira);
    sat.Inicializar();
    EXPECT_TRUE(carregada(primeira));
    sat.SetNomeDLL(segunda); // changed while loaded
    sat.DesInicializar();
    EXPECT_FALSE(carregada(primeira));

    sat.Inicializar();
    EXPECT_TRUE(carregada(segunda));
    sat.SetnumeroSessao(3);
    EXPECT_TRUE(sat.SAT().ConsultarSAT().startsWith("3|08000|"));
    // Freeing the component releases the library too.
    sat.DesInicializar();
    sat.Inicializar();
    {
        TRUVeSAT outro;
        outro.SetModelo(TRUVeSATModelo::satDinamico_stdcall);
        outro.SetNomeDLL(primeira);
        outro.Inicializar();
        EXPECT_TRUE(carregada(primeira));
    }
    EXPECT_FALSE(carregada(primeira));
    EXPECT_THROW(sat.SetModelo(TRUVeSATModelo::satDinamico_stdcall), ERUVeSATErro); // initialised
    sat.SetModelo(TRUVeSATModelo::satDinamico_cdecl);                               // the same: no change
}

} // namespace

/*
 * Runs the NF-e component's web-service operations against a simulated authority and checks both
 * ends: what the component returns, logs and saves, and what the authority received. The base
 * fixture builds the simulator, writes a service table that points at it and configures the
 * component, so a test sets the authority's state or a canned reply, calls Executar and then reads
 * the recorded requests. Status changes and log lines are collected through the component's events
 * into lists that the tests inspect afterwards. Derived fixtures switch model and state for the
 * CSC operations, or attach an integrator that exchanges commands through folders. The last test
 * stands apart and checks the summer-time rule by state and date.
 */
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/integrador.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/nfe/nfe_ws_consultas.h"
#include "fiscal/nfe/nfe_ws_csc.h"
#include "fiscal/nfe/nfe_ws_envio.h"
#include "platform/net/ssl.h"

#include "integrador_falso.h"
#include "nfe_component_fixture.h"
#include "platform/base/ini_file.h"
#include "sefaz_nfe.h"
#include "test_paths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace RUVeNFeConversao;
using talvex::test::SefazNFe;
using talvex::test::SefazResposta;
using talvex::test::SefazSimulador;
namespace rotas = talvex::test::sefaz_nfe;

namespace {

// A file that cannot be opened yields an empty string, so a caller cannot tell it from an empty
// file and must check separately that some content was read.
QString lerTexto(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The component on the simulator: a service table derived from the built-in one, the test authority's
// taxpayer certificate, its chain as the CA file, homologation.
class NFeWebServices : public ::testing::Test {
protected:
    // The order matters: the authority is built on the simulator, and the service table is derived
    // by the authority, so each step needs the one before it. The configuration that follows is
    // what every test in the derived fixtures starts from: state SP, homologation, OpenSSL for
    // cryptography and transport.
    void SetUp() override {
        sefaz = std::make_unique<SefazSimulador>(nfePkiDeTeste());
        autoridade =
            std::make_unique<SefazNFe>(*sefaz, talvex::test::schemaPath(QStringLiteral("nfe/PL_009_V4")));
        gravarTabela(QString());
        TConfiguracoesNFe& c = nfe.Configuracoes();
        c.Arquivos().SetPathSchemas(talvex::test::schemaPath(QStringLiteral("nfe/PL_009_V4")));
        c.Arquivos().SetPathSalvar(saida.path());
        c.Certificados().SetDadosPFX(nfePkiDeTeste().clientPkcs12);
        c.Certificados().SetSenha(nfePkiDeTeste().clientPkcs12Password.toUtf8());
        c.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        c.Geral().SetSSLHttpLib(TSSLHttpLib::httpOpenSSL);
        c.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        c.WebServices().SetUF(QStringLiteral("SP"));
        c.WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
        // The slow reply used further down waits 4500 ms, which has to stay above this limit for
        // the time-out case to end in a time-out.
        c.WebServices().SetTimeOut(3000);
        nfe.SSL().ArquivoCA = nfePkiDeTeste().caFile;
        // Collects each log line and, while tratarErros is set, marks the lines that start with
        // "ERRO: " as handled. A handled failure makes the call return false; an unhandled one
        // raises, and the tests use the flag to choose between the two.
        nfe.OnGerarLog = [this](const QString& linha, bool& tratado) {
            log << linha;
            tratado = tratarErros && linha.startsWith(QLatin1String("ERRO: "));
        };
        // Every change is recorded, the return to idle included, so one status call adds two
        // entries: the operation's status and then stIdle.
        nfe.OnStatusChange = [this] {
            estados << nfe.Status();
            // A call that changes the transport's TLS floor must not leave it changed.
            if (nfe.Status() != TStatusRUVeNFe::stIdle)
                nfe.SSL().SSLType = TSSLType::LT_TLSv1_3;
        };
    }

    // The derived table, with an extra line when a case needs one.
    void gravarTabela(const QString& extra) {
        // The built-in table comes from the Qt resources and the authority rewrites it for the
        // simulator, so the lookups under test run on the real section and key names.
        QFile embutida(QStringLiteral(":/servicos/RUVeNFeServicos.ini"));
        ASSERT_TRUE(embutida.open(QIODevice::ReadOnly));
        QString tabela = autoridade->iniServicos(QString::fromUtf8(embutida.readAll()));
        // The extra line goes directly below the SP heading, so only lookups in that section can
        // see it. The match needs the heading followed by a bare line feed.
        if (!extra.isEmpty())
            tabela.replace(QStringLiteral("[NFe_SP_H]\n"),
                           QStringLiteral("[NFe_SP_H]\n") + extra + QLatin1Char('\n'));
        // The counter is raised before use, giving servicos1.ini in SetUp and servicos2.ini when a
        // test writes its own table, so the earlier file is never overwritten.
        const QString arquivo = tabelas.filePath(QStringLiteral("servicos%1.ini").arg(++versaoTabela));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tabela.toUtf8());
        f.close();
        // The path is set before the load that reads it, and the parameters are emptied in between
        // because a test that calls this again already has the table from SetUp loaded.
        nfe.Configuracoes().Arquivos().SetIniServicos(arquivo);
        nfe.Configuracoes().WebServices().Params.clear();
        nfe.CarregarIniParams(false);
    }

    // Returns a copy taken at the moment of the call. A test that keeps the result must ask again
    // after a further operation to see the new request.
    std::vector<talvex::test::SefazRequisicao> pedidos() const { return sefaz->requisicoes(); }
    // Bare file names in alphabetical order, without the folder; subfolders are not listed.
    QStringList salvos() const { return QDir(saida.path()).entryList(QDir::Files, QDir::Name); }
    // Turns on both save switches. Tests that look for the plain copies and the "-soap" copies
    // call it before the first operation, as nothing is saved in retrospect.
    void salvarTudo() {
        nfe.Configuracoes().Geral().Salvar = true;
        nfe.Configuracoes().WebServices().Salvar = true;
    }
    // Every request reached the authority and was accepted by its checks.
    void esperarAceitos() const {
        // An empty list passes, so a test that must prove a request was sent checks the number of
        // requests as well.
        for (const auto& p : pedidos())
            EXPECT_TRUE(p.erro.isEmpty()) << p.erro.toStdString();
    }

    // Members are destroyed in reverse order: the component goes first, then the folders it writes
    // to, then the authority, and last the simulator the authority was built on.
    std::unique_ptr<SefazSimulador> sefaz;
    std::unique_ptr<SefazNFe> autoridade;
    QTemporaryDir tabelas, saida;
    int versaoTabela = 0;
    TRUVeNFe nfe;
    QStringList log;
    QList<TStatusRUVeNFe> estados;
    // False means that a failure raises out of Executar; tests set it to true when they expect a
    // plain false instead.
    bool tratarErros = false;
};

// Of the three codes only 107 gives true; 108 and 109 are valid answers that give false without
// raising. Code, message, state and version are read in all three cases.
TEST_F(NFeWebServices, StatusAnswersTrueOnlyForServiceInOperation) {
    struct Caso {
        int cStat;
        const char* xMotivo;
        const char* xObs;
        bool resultado;
    } casos[] = {{107, "Serviço em Operação", "", true},
                 {108, "Serviço Paralisado Momentaneamente (curto prazo)", "Manutenção", false},
                 {109, "Serviço Paralisado sem Previsão", "", false}};
    salvarTudo();
    for (const Caso& c : casos) {
        SefazNFe::EstadoStatus e;
        e.cStat = c.cStat;
        e.xMotivo = QString::fromUtf8(c.xMotivo);
        e.xObs = QString::fromUtf8(c.xObs);
        autoridade->setStatus(e);
        // The same operation object serves every round, so each answer must replace the former one
        // completely.
        TNFeStatusServico& st = nfe.WebServices().StatusServico();
        EXPECT_EQ(st.Executar(), c.resultado) << c.cStat;
        EXPECT_EQ(st.cStat(), c.cStat);
        // Message and remark are joined by CR LF even when the remark is empty. Case 109 follows
        // one with the remark "Manutenção" and must end right after the line break, with nothing
        // left over.
        EXPECT_EQ(st.Msg, e.xMotivo + QStringLiteral("\r\n") + e.xObs);
        EXPECT_EQ(st.cUF(), 35);
        EXPECT_EQ(st.versao(), QStringLiteral("4.00"));
        EXPECT_EQ(st.tpAmb(), TRUVeTipoAmbiente::taHomologacao);
    }
    esperarAceitos();
    const auto p = pedidos();
    ASSERT_EQ(p.size(), 3u);
    // Layout 4.00 sends no SOAP header; the action is the one of the table's SOAP section.
    EXPECT_TRUE(p[0].cabecalho.isEmpty()) << p[0].cabecalho.toStdString();
    EXPECT_EQ(p[0].soapAction,
              "\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF\"");
    EXPECT_TRUE(p[0].dados.contains(QStringLiteral("<cUF>35</cUF><xServ>STATUS</xServ>")));
    // Only the first call is looked at here; the later two add entries of their own behind these.
    EXPECT_EQ(estados.mid(0, 2),
              (QList<TStatusRUVeNFe>{TStatusRUVeNFe::stNFeStatusServico, TStatusRUVeNFe::stIdle}));
    // Calls within one second share the time prefix; every copy carries the operation's names.
    const QStringList arquivos = salvos();
    // Filtering must give back the whole list, which proves that no file has another name. A name
    // such as 20240512080000-ped-sta-soap.xml fits: fourteen digits, the operation's name, an
    // optional "-soap".
    EXPECT_EQ(arquivos.filter(QRegularExpression(QStringLiteral("^\\d{14}-(ped-sta|sta)(-soap)?\\.xml$"))),
              arquivos);
    // The digit in the last two patterns keeps the answer apart from the request: "-sta.xml" alone
    // would also match "-ped-sta.xml", where the character before "-sta" is a letter.
    for (const char* nome : {"-ped-sta.xml", "-ped-sta-soap.xml", "\\d-sta.xml", "\\d-sta-soap.xml"})
        EXPECT_FALSE(
            arquivos.filter(QRegularExpression(QString::fromLatin1(nome) + QLatin1Char('$'))).isEmpty())
            << nome;
    EXPECT_TRUE(
        log.join(QLatin1Char('\n')).contains(QStringLiteral("Status Código: 108\r\nStatus Descrição: ")));
}

// Walks one operation through success, refusal, SOAP fault, HTTP error, time-out and failed
// lookup. Whatever the way out, the status must be idle again and the TLS setting must be the one
// from before the call.
TEST_F(NFeWebServices, EveryCallEndsIdleWithTheTransportAsItWas) {
    const QString wsdl = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4");
    enum class Roteiro { gerada, outroCStat, falha200, http500, lenta, semAutorizador };
    struct Caso {
        const char* nome;
        Roteiro roteiro;
        bool tratado;
        bool resultado;
        bool lanca;
    } casos[] = {{"sucesso", Roteiro::gerada, false, true, false},
                 {"outro cStat", Roteiro::outroCStat, false, false, false},
                 {"falha SOAP com HTTP 200", Roteiro::falha200, false, false, true},
                 {"HTTP 500", Roteiro::http500, false, false, true},
                 {"HTTP 500 tratado", Roteiro::http500, true, false, false},
                 {"tempo esgotado", Roteiro::lenta, false, false, true},
                 {"tabela sem o autorizador, tratado", Roteiro::semAutorizador, true, false, false}};
    for (const Caso& c : casos) {
        // Canned replies from the previous round are dropped first; otherwise the cases that
        // expect the authority's own answer would still receive the old fault.
        sefaz->esquecerRespostas(rotas::Status);
        SefazNFe::EstadoStatus e;
        e.cStat = c.roteiro == Roteiro::outroCStat ? 108 : 107;
        autoridade->setStatus(e);
        // The fault is prepared for every case but registered only for the three that use it. With
        // the default status it is the "HTTP 200" case, and the status is raised to 500 for the
        // other.
        SefazResposta r;
        r.body = SefazSimulador::fault(QStringLiteral("Receiver"), QStringLiteral("Indisponível"));
        if (c.roteiro == Roteiro::http500)
            r.status = 500;
        if (c.roteiro == Roteiro::lenta) {
            // The late reply is a good 107 answer, so the delay is the only thing that can make
            // this case fail.
            r = SefazSimulador::status(107, QStringLiteral("ok"), wsdl, 35);
            r.atrasoMs = 4500;
        }
        if (c.roteiro == Roteiro::falha200 || c.roteiro == Roteiro::http500 || c.roteiro == Roteiro::lenta)
            sefaz->responder(rotas::Status, r);
        // NFC-e has no national contingency authority in the table.
        const bool semAutorizador = c.roteiro == Roteiro::semAutorizador;
        // Model and emission type are set in every round, because the configuration outlives the
        // case and the next one must not inherit the contingency setting.
        nfe.Configuracoes().Geral().SetModeloDF(semAutorizador ? TDFeModeloDF::moNFCe : TDFeModeloDF::moNFe);
        nfe.Configuracoes().Geral().FormaEmissao =
            semAutorizador ? TRUVeTipoEmissao::teSVCAN : TRUVeTipoEmissao::teNormal;
        tratarErros = c.tratado;
        // The status handler raises this to TLS 1.3 during the call. Reading 1.2 afterwards
        // therefore shows that the component put the old value back, not merely that nobody
        // touched it.
        nfe.SSL().SSLType = TSSLType::LT_TLSv1_2;
        // Starts as the opposite of the expected result, so a call that never assigns it cannot
        // pass by chance.
        bool resultado = !c.resultado;
        // The text "<sem erro>" stands for a call that raised nothing; anything else is the
        // message of the exception. The result is compared only in the cases that must not raise.
        const QString erro = nfeErroDe([&] { resultado = nfe.WebServices().StatusServico().Executar(); });
        EXPECT_EQ(erro != QStringLiteral("<sem erro>"), c.lanca) << c.nome << ": " << erro.toStdString();
        if (!c.lanca)
            EXPECT_EQ(resultado, c.resultado) << c.nome;
        EXPECT_EQ(nfe.Status(), TStatusRUVeNFe::stIdle) << c.nome;
        EXPECT_EQ(nfe.SSL().SSLType, TSSLType::LT_TLSv1_2) << c.nome;
    }
    // The handled lookup failure went nowhere.
    EXPECT_EQ(pedidos().size(), 6u);
    EXPECT_EQ(log.filter(QStringLiteral("ERRO: Sessão")).size(), 1)
        << log.join(QLatin1Char('\n')).toStdString();
    // The fault without a message came through the empty-answer check.
    EXPECT_FALSE(log.filter(QStringLiteral("ERRO: Erro ao obter resposta do webservice.")).isEmpty());
}

// Layout 3.10 needs its own address in the table, so the table is rewritten with a key that
// carries the version before the version is switched.
TEST_F(NFeWebServices, OlderLayoutSendsTheHeaderWithStateAndVersion) {
    gravarTabela(QStringLiteral("NfeStatusServico_3.10=") + sefaz->url(rotas::Status));
    nfe.Configuracoes().Geral().SetVersaoDF(TDFeVersaoDF::ve310);
    ASSERT_TRUE(nfe.WebServices().StatusServico().Executar()) << log.join(QLatin1Char('\n')).toStdString();
    esperarAceitos();
    const auto p = pedidos();
    ASSERT_EQ(p.size(), 1u);
    // In contrast to layout 4.00, state and version travel in the SOAP header here, and the
    // version also appears as an attribute of the message.
    EXPECT_TRUE(p[0].cabecalho.contains(QStringLiteral("<cUF>35</cUF><versaoDados>3.10</versaoDados>")))
        << p[0].cabecalho.toStdString();
    // The action changes with the layout too: this one names NfeStatusServico2, where the 4.00
    // call names NFeStatusServico4 and its method.
    EXPECT_EQ(p[0].soapAction, "\"http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico2\"");
    EXPECT_TRUE(p[0].dados.contains(QStringLiteral("versao=\"3.10\"")));
}

TEST_F(NFeWebServices, SvrsReceiptTimeMoreThanFiftyMinutesOffIsMovedBackOneHour) {
    // The limit is exclusive: 50 minutes stays as it is and 51 is corrected. The correction always
    // goes backwards, so AC at -51 ends at -111 minutes and not nearer to the present. SP at 51
    // shows that the rule depends on the state.
    struct Caso {
        const char* uf;
        int minutos;
        int correcao;
    } casos[] = {{"AC", 50, 0}, {"AC", 51, -60}, {"AC", -51, -60}, {"SP", 51, 0}};
    for (const Caso& c : casos) {
        nfe.Configuracoes().WebServices().SetUF(QString::fromLatin1(c.uf));
        SefazNFe::EstadoStatus e;
        e.minutosRecebimento = c.minutos;
        autoridade->setStatus(e);
        TNFeStatusServico& st = nfe.WebServices().StatusServico();
        ASSERT_TRUE(st.Executar()) << log.join(QLatin1Char('\n')).toStdString();
        // As the authority wrote it: the clock time of its own offset.
        const QDateTime escrito =
            QDateTime::currentDateTime().addSecs(c.minutos * 60).toOffsetFromUtc(-3 * 3600);
        // The expected value is built from date and time alone, dropping the offset, so clock
        // readings are compared and the zone of the test machine does not enter the difference. A
        // call at 10:00 with 51 minutes is written as 10:51 and expected as 09:51.
        const QDateTime esperado = QDateTime(escrito.date(), escrito.time()).addSecs(c.correcao * 60);
        const QDateTime lido(st.dhRecbto().date(), st.dhRecbto().time());
        // The clock is read again after the call, so a few seconds of difference are normal;
        // thirty are allowed, far less than the hour being tested.
        EXPECT_LT(qAbs(lido.secsTo(esperado)), 30)
            << c.uf << " " << c.minutos << ": " << lido.toString(Qt::ISODate).toStdString();
    }
    const auto p = pedidos();
    // A subject that is not empty shows that the client certificate was presented in the TLS
    // handshake.
    EXPECT_NE(p.front().clientSubject, "");
    esperarAceitos();
}

// The average time is in seconds and the wait in milliseconds: an answer of 3 becomes 3000. The
// first call runs with the option off and must leave the configured 500 alone.
TEST_F(NFeWebServices, AverageTimeSetsTheFirstReceiptWaitWhenAsked) {
    SefazNFe::EstadoStatus e;
    e.tMed = 3;
    autoridade->setStatus(e);
    TWebServicesConf& ws = nfe.Configuracoes().WebServices();
    ws.AguardarConsultaRet = 500;
    ASSERT_TRUE(nfe.WebServices().StatusServico().Executar());
    EXPECT_EQ(ws.AguardarConsultaRet, 500u);
    ws.AjustaAguardaConsultaRet = true;
    ASSERT_TRUE(nfe.WebServices().StatusServico().Executar());
    EXPECT_EQ(nfe.WebServices().StatusServico().TMed(), 3);
    EXPECT_EQ(ws.AguardarConsultaRet, 3000u);
}

// The last two entries share one CNPJ on purpose, so a query by it finds two records and gives
// code 112 instead of 111. A CNPJ nobody registered gives 259, false and no record.
TEST_F(NFeWebServices, RegisterQueryByEachIdentifier) {
    autoridade->cadastrar({"SP", "110042490114", "06929383000163", "", "EMPRESA TESTE LTDA"});
    autoridade->cadastrar({"SP", "110042490115", "", "11144477735", "PRODUTOR RURAL"});
    autoridade->cadastrar({"SP", "110042490116", "11222333000181", "", "FILIAL UM"});
    autoridade->cadastrar({"SP", "110042490117", "11222333000181", "", "FILIAL DOIS"});
    struct Caso {
        const char* campo;
        const char* valor;
        bool resultado;
        int cStat;
        int registros;
    } casos[] = {{"IE", "110042490114", true, 111, 1},
                 {"CNPJ", "06929383000163", true, 111, 1},
                 {"CPF", "11144477735", true, 111, 1},
                 {"CNPJ", "11222333000181", true, 112, 2},
                 {"CNPJ", "99888777000166", false, 259, 0}};
    salvarTudo();
    // One object makes all five queries, so every setter has to displace the identifier of the
    // round before.
    TNFeConsultaCadastro& cad = nfe.WebServices().ConsultaCadastro();
    for (const Caso& c : casos) {
        const QString campo = QString::fromLatin1(c.campo), valor = QString::fromLatin1(c.valor);
        cad.UF = QStringLiteral("SP");
        if (campo == QLatin1String("IE"))
            cad.SetIE(valor);
        else if (campo == QLatin1String("CNPJ"))
            cad.SetCNPJ(valor);
        else
            cad.SetCPF(valor);
        EXPECT_EQ(cad.Executar(), c.resultado) << c.valor;
        EXPECT_EQ(cad.cStat(), c.cStat) << c.valor;
        EXPECT_EQ(cad.RetConsCad().InfCad().Count(), c.registros) << c.valor;
        EXPECT_EQ(cad.Msg, cad.xMotivo());
        EXPECT_EQ(cad.cUF(), 35);
        // The identifier must travel in the element of its own kind, for example
        // "<CPF>11144477735", and not just appear somewhere in the message.
        EXPECT_TRUE(pedidos().back().dados.contains(QLatin1Char('<') + campo + QLatin1Char('>') + valor))
            << pedidos().back().dados.toStdString();
    }
    // The last query follows the one that returned two records, so a count of zero shows that the
    // list is emptied for each answer.
    EXPECT_EQ(cad.RetConsCad().InfCad().Count(), 0);
    esperarAceitos();
    // The register query has a layout version of its own, 2.00, independent of the 4.00 used for
    // the status service.
    EXPECT_TRUE(pedidos().front().dados.contains(QStringLiteral("versao=\"2.00\"")));
    EXPECT_FALSE(salvos().filter(QRegularExpression(QStringLiteral("^\\d{14}-ped-cad\\.xml$"))).isEmpty());
    EXPECT_FALSE(salvos().filter(QRegularExpression(QStringLiteral("^\\d{14}-cad\\.xml$"))).isEmpty());
}

// An answer about another party or another state (a proxy or a cache mixing replies) is refused naming both.
TEST_F(NFeWebServices, ARegisterAnswerAboutAnotherPartyIsRefused) {
    // Builds a complete, successful answer with code 111 in which only the state and the CNPJ
    // vary, so a refusal can come from nothing but the mismatch with the query.
    const auto resposta = [](const char* uf, const char* cnpj) {
        SefazResposta r;
        r.body = SefazSimulador::envelope(
            QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/CadConsultaCadastro4"),
            QStringLiteral("<retConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons>"
                           "<verAplic>SP</verAplic><cStat>111</cStat><xMotivo>Consulta cadastro com uma "
                           "ocorrência</xMotivo><UF>%1</UF><CNPJ>%2</CNPJ><dhCons>2024-05-12T08:00:00-03:00"
                           "</dhCons><cUF>35</cUF></infCons></retConsCad>")
                .arg(QLatin1String(uf), QLatin1String(cnpj)),
            QStringLiteral("nfeResultMsg"));
        return r;
    };
    TNFeConsultaCadastro& cad = nfe.WebServices().ConsultaCadastro();
    struct Caso {
        // The query is SP with CNPJ 06929383000163 both times. The first answer has the right
        // state and another CNPJ, the second the right CNPJ and another state; the message must
        // name the value that came back.
        const char *uf, *cnpj, *trecho;
    } casos[] = {{"SP", "11222333000181", "CNPJ 11222333000181"}, {"PR", "06929383000163", "UF PR"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.trecho);
        // Without this the reply of the first case would stay registered next to that of the
        // second.
        sefaz->esquecerRespostas(rotas::Cadastro);
        sefaz->responder(rotas::Cadastro, resposta(c.uf, c.cnpj));
        cad.UF = QStringLiteral("SP");
        cad.SetCNPJ(QStringLiteral("06929383000163"));
        QString erro;
        // If nothing is raised the text stays empty and the check below fails, so an accepted
        // answer cannot pass unnoticed.
        try {
            cad.Executar();
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        EXPECT_TRUE(erro.contains(QString::fromLatin1(c.trecho))) << erro.toStdString();
    }
}

TEST_F(NFeWebServices, RegisterIdentifiersReplaceEachOther) {
    TNFeConsultaCadastro& cad = nfe.WebServices().ConsultaCadastro();
    cad.SetIE(QStringLiteral("110042490114"));
    // An empty value does not count as a replacement: the IE set before survives it, and only the
    // CNPJ with content two lines on clears it.
    cad.SetCNPJ(QString());
    EXPECT_EQ(cad.IE(), QStringLiteral("110042490114"));
    cad.SetCNPJ(QStringLiteral("06929383000163"));
    EXPECT_TRUE(cad.IE().isEmpty());
    cad.SetCPF(QStringLiteral("11144477735"));
    EXPECT_TRUE(cad.CNPJ().isEmpty());
    EXPECT_EQ(cad.CPF(), QStringLiteral("11144477735"));
}

// The component stays configured for SP; the state that decides the body's shape is the one set on
// the query. MT goes first so that the SP query also shows that the extra element does not stick.
TEST_F(NFeWebServices, MatoGrossoGetsItsOwnBodyElementOnlyForItsQuery) {
    autoridade->cadastrar({"MT", "131234567", "11222333000181", "", "EMPRESA MT"});
    autoridade->cadastrar({"SP", "110042490114", "06929383000163", "", "EMPRESA SP"});
    TNFeConsultaCadastro& cad = nfe.WebServices().ConsultaCadastro();
    cad.UF = QStringLiteral("MT");
    cad.SetIE(QStringLiteral("131234567"));
    ASSERT_TRUE(cad.Executar()) << log.join(QLatin1Char('\n')).toStdString();
    cad.UF = QStringLiteral("SP");
    cad.SetIE(QStringLiteral("110042490114"));
    ASSERT_TRUE(cad.Executar()) << log.join(QLatin1Char('\n')).toStdString();
    esperarAceitos();
    const auto p = pedidos();
    ASSERT_EQ(p.size(), 2u);
    // For MT the namespace sits on consultaCadastro and nfeDadosMsg inherits it. For SP
    // nfeDadosMsg is the first element of the body and declares the namespace itself.
    EXPECT_NE(p[0].body.find("<soap12:Body><consultaCadastro xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
                             "CadConsultaCadastro4\"><nfeDadosMsg><ConsCad "),
              std::string::npos)
        << p[0].body;
    EXPECT_NE(p[1].body.find("<soap12:Body><nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
                             "CadConsultaCadastro4\"><ConsCad "),
              std::string::npos)
        << p[1].body;
}

// Same simulator, but for model NFC-e and state GO, whose code 52 is expected in the request
// headers.
class NFeCsc : public NFeWebServices {
protected:
    void SetUp() override {
        // Must come first: it creates the component's surroundings and sets the state to SP, which
        // would otherwise overwrite GO.
        NFeWebServices::SetUp();
        nfe.Configuracoes().Geral().SetModeloDF(TDFeModeloDF::moNFCe);
        nfe.Configuracoes().WebServices().SetUF(QStringLiteral("GO"));
    }
    // The first eight digits of the CNPJ 06929383000163 used elsewhere; codes are kept by the
    // authority under this key.
    const QString raiz = QStringLiteral("06929383");
    const QString codigo1 = QStringLiteral("A1B2C3D4E5F6G7H8I9J0K1L2M3N4O5P6Q7R8");
    const QString codigo2 = QStringLiteral("Z9Y8X7W6V5U4T3S2R1Q0P9O8N7M6L5K4J3I2");
};

// The operations build on each other: the authority starts with codes 1 and 2, loses 1 by
// revocation, then issues a new one. The final attempt to revoke 1 again is refused because it is
// already gone.
TEST_F(NFeCsc, ConsultRevokeAndNewCodes) {
    autoridade->setCodigosCsc(raiz, {{1, codigo1}, {2, codigo2}});
    // Refers to the object that nfe.AdministrarCSC fills, so the same reference shows the result
    // of each later call.
    TAdministrarCSCNFCe& op = nfe.WebServices().AdministrarCSCNFCe();

    ASSERT_TRUE(nfe.AdministrarCSC(raiz, TDFeIndOperacao::ioConsultaCSC, 0, QString()));
    auto p = pedidos();
    // A query carries no code, so the whole dadosCsc element must be left out and not sent empty.
    EXPECT_FALSE(p.back().dados.contains(QStringLiteral("dadosCsc"))) << p.back().dados.toStdString();
    TRetdadosCscCollection& lidos = op.retAdmCSCNFCe().dadosCsc();
    ASSERT_EQ(lidos.Count(), 2);
    EXPECT_EQ(lidos[0].idCsc, 1);
    EXPECT_EQ(lidos[0].codigoCsc, codigo1);
    EXPECT_EQ(lidos[1].idCsc, 2);
    EXPECT_EQ(op.retAdmCSCNFCe().cStat, 150);

    // The number goes out padded to six digits, 1 as 000001, while the answer's identifier is
    // compared as a plain integer.
    ASSERT_TRUE(nfe.AdministrarCSC(raiz, TDFeIndOperacao::ioRevogaCSC, 1, codigo1));
    p = pedidos();
    EXPECT_TRUE(
        p.back().dados.contains(QStringLiteral("<dadosCsc><idCsc>000001</idCsc><codigoCsc>") + codigo1))
        << p.back().dados.toStdString();
    EXPECT_EQ(autoridade->codigosCsc(raiz).size(), 1u);

    ASSERT_TRUE(nfe.AdministrarCSC(raiz, TDFeIndOperacao::ioNovoCSC, 0, QString()));
    ASSERT_EQ(op.retAdmCSCNFCe().dadosCsc().Count(), 1);
    // Numbering goes on after the highest one issued: with 1 revoked and 2 left, the new code gets
    // 3.
    EXPECT_EQ(op.retAdmCSCNFCe().dadosCsc()[0].idCsc, 3);
    EXPECT_EQ(op.retAdmCSCNFCe().dadosCsc()[0].codigoCsc, autoridade->codigosCsc(raiz).back().codigoCsc);

    // The authority refuses to revoke a code it does not hold: the road raises with its reason.
    const QString erro =
        nfeErroDe([&] { nfe.AdministrarCSC(raiz, TDFeIndOperacao::ioRevogaCSC, 1, codigo1); });
    // A rejection raises here, unlike in the status query, where an unwelcome code merely returns
    // false. The exception's text is the operation's own message.
    EXPECT_EQ(erro, op.Msg);
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Rejeição"))) << erro.toStdString();

    // Always with the header, also in layout 4.00.
    for (const auto& r : pedidos()) {
        // The loop covers the refused revocation as well: the authority accepted its form and
        // rejected only its content.
        EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        EXPECT_TRUE(r.cabecalho.contains(QStringLiteral("<cUF>52</cUF><versaoDados>1.00</versaoDados>")))
            << r.cabecalho.toStdString();
        EXPECT_EQ(r.soapAction, "\"http://www.portalfiscal.inf.br/nfe/wsdl/CscNFCe/admCscNFCe\"");
    }
    EXPECT_EQ(nfe.Status(), TStatusRUVeNFe::stIdle);
}

// The codes are secrets, so they are blanked in files and log while the request on the wire and
// the answer in memory keep them. The test checks both sides, since blanking too early would break
// the operation itself.
TEST_F(NFeCsc, SavedCopiesAndLogHoldNoCode) {
    autoridade->setCodigosCsc(raiz, {{1, codigo1}, {2, codigo2}});
    salvarTudo();
    // Each call in a folder of its own: two calls within one second share the time prefix.
    QTemporaryDir outra;
    ASSERT_TRUE(nfe.AdministrarCSC(raiz, TDFeIndOperacao::ioConsultaCSC, 0, QString()));
    // What was read keeps the codes.
    TAdministrarCSCNFCe& op = nfe.WebServices().AdministrarCSCNFCe();
    ASSERT_EQ(op.retAdmCSCNFCe().dadosCsc().Count(), 2);
    EXPECT_EQ(op.retAdmCSCNFCe().dadosCsc()[1].codigoCsc, codigo2);
    EXPECT_TRUE(op.RetWS.contains(codigo2));
    // The folder is switched between the calls, so that the copies of the second cannot replace
    // those of the first.
    nfe.Configuracoes().Arquivos().SetPathSalvar(outra.path());
    ASSERT_TRUE(nfe.AdministrarCSC(raiz, TDFeIndOperacao::ioRevogaCSC, 2, codigo2));
    // The raw request body still contains the code, which shows that the blanking works on the
    // copies and not on what is sent.
    EXPECT_NE(pedidos().back().body.find(codigo2.toStdString()), std::string::npos);
    EXPECT_EQ(nfe.WebServices().AdministrarCSCNFCe().retAdmCSCNFCe().cStat, 152);

    QStringList arquivos;
    for (const QString& pasta : {saida.path(), outra.path()})
        for (const QString& a : QDir(pasta).entryList(QDir::Files, QDir::Name))
            arquivos << QDir(pasta).filePath(a);
    // Two calls, each with a request and an answer, each of these saved plain and with its
    // envelope, make eight files.
    ASSERT_EQ(arquivos.size(), 8) << arquivos.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(
        arquivos.filter(QRegularExpression(QStringLiteral("/\\d{14}-(ped-csc|csc)(-soap)?\\.xml$"))).size(),
        8);
    // Not finding a code would also be true of a file that was empty or never held one. Requiring
    // at least one emptied codigoCsc element shows that there was something to blank.
    bool viuElemento = false;
    for (const QString& a : arquivos) {
        const QString t = lerTexto(a);
        EXPECT_FALSE(t.contains(codigo1) || t.contains(codigo2)) << a.toStdString();
        viuElemento = viuElemento || t.contains(QStringLiteral("<codigoCsc></codigoCsc>"));
    }
    EXPECT_TRUE(viuElemento);
    const QString linhas = log.join(QLatin1Char('\n'));
    EXPECT_FALSE(linhas.contains(codigo1) || linhas.contains(codigo2));
}

// Address, action and message are supplied by the caller here, so the service table plays no part;
// the version is taken from the versao attribute of the message.
TEST_F(NFeWebServices, FreeFormSendTakesItsVersionFromTheMessage) {
    const QString rota = QStringLiteral("EnvioLivre");
    const QString acao = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeConsultaProtocolo4");
    SefazResposta ok;
    ok.body = SefazSimulador::envelope(
        acao, QStringLiteral("<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                             "versao=\"4.00\"><cStat>217</cStat></retConsSitNFe>"));
    sefaz->responder(rota, ok);
    TNFeEnvioWebService& envio = nfe.WebServices().EnvioWebService();
    envio.XMLEnvio =
        QStringLiteral("<consSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                       "<tpAmb>2</tpAmb><xServ>CONSULTAR</"
                       "xServ><chNFe>35200000000000000000550010000000011000000010</chNFe></consSitNFe>");
    envio.URLEnvio = sefaz->url(rota);
    envio.SoapActionEnvio = acao;
    salvarTudo();
    ASSERT_TRUE(envio.Executar()) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(envio.Versao(), QStringLiteral("4.00"));
    EXPECT_TRUE(envio.RetWS.contains(QStringLiteral("<cStat>217</cStat>"))) << envio.RetWS.toStdString();
    EXPECT_EQ(estados.value(0), TStatusRUVeNFe::stEnvioWebService);
    EXPECT_EQ(nfe.Status(), TStatusRUVeNFe::stIdle);
    // Saving is switched on above, yet a free-form send leaves no file.
    EXPECT_TRUE(salvos().isEmpty());
    EXPECT_TRUE(pedidos().back().cabecalho.isEmpty());

    // An answer with an empty body raises.
    SefazResposta vazio;
    vazio.body =
        "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body/></soap:Envelope>";
    // The good reply has to be withdrawn first, or the next call could still be answered with it.
    sefaz->esquecerRespostas(rota);
    sefaz->responder(rota, vazio);
    EXPECT_TRUE(nfeErroDe([&] {
                    envio.Executar();
                }).startsWith(QStringLiteral("Erro ao obter resposta do webservice.")));

    // The certificate goes to https servers only, and nowhere without an address.
    const size_t antes = pedidos().size();
    envio.URLEnvio = QStringLiteral("http://127.0.0.1:1/ws/EnvioLivre");
    // The refusal is about the scheme of the address, and the call ends with this message instead
    // of a connection error.
    EXPECT_TRUE(nfeErroDe([&] { envio.Executar(); }).startsWith(QStringLiteral("Endereço recusado")));
    envio.URLEnvio.clear();
    // From here on failures are handled, so the missing address shows up as false and a log line;
    // the calls above needed the flag off in order to raise.
    tratarErros = true;
    EXPECT_FALSE(envio.Executar());
    EXPECT_TRUE(log.contains(QStringLiteral("ERRO: URL não definida para: TNFeEnvioWebService")));
    EXPECT_EQ(pedidos().size(), antes);
    EXPECT_EQ(nfe.Status(), TStatusRUVeNFe::stIdle);
}

// The client on the fake integrator's folders; the fake answers with the reply lines the test sets.
class NFeIntegrador : public NFeWebServices {
protected:
    // The folders must exist before the fake and the client are pointed at them. Both get the same
    // two folders and the same simulated clock, so waiting is measured in the clock's time for
    // both.
    void SetUp() override {
        NFeWebServices::SetUp();
        ASSERT_TRUE(QDir(pastas.path()).mkdir(QStringLiteral("in")));
        ASSERT_TRUE(QDir(pastas.path()).mkdir(QStringLiteral("out")));
        falso = std::make_unique<talvex::test::IntegradorFalso>(
            pastas.filePath(QStringLiteral("in")), pastas.filePath(QStringLiteral("out")), relogio);
        // The script reads respostas when a command arrives, not when it is installed. A test can
        // therefore change the lines between two calls without setting a new script. The lines are
        // joined with "|" into one reply.
        falso->roteiro([this](const talvex::test::IntegradorFalso::Comando&) {
            return talvex::test::RoteiroIntegrador{talvex::test::RoteiroIntegrador::Quando::Imediato, 0,
                                                   talvex::test::RoteiroIntegrador::Forma::Retorno,
                                                   respostas.join(QLatin1Char('|'))};
        });
        integrador.SetRelogio(&relogio);
        integrador.SetPastaInput(pastas.filePath(QStringLiteral("in")));
        integrador.SetPastaOutput(pastas.filePath(QStringLiteral("out")));
        nfe.SetIntegrador(&integrador);
    }
    void TearDown() override {
        // The integrator is a member of this derived fixture and is destroyed before the component
        // in the base class, so it is detached here to leave no pointer to a dead object.
        nfe.SetIntegrador(nullptr);
        // Applies to every test of the fixture: the fake must not have found a malformed command,
        // whatever else the test checked.
        EXPECT_TRUE(falso->errosDeEstrutura().isEmpty());
    }
    QTemporaryDir pastas;
    talvex::test::RelogioSimulado relogio;
    std::unique_ptr<talvex::test::IntegradorFalso> falso;
    TRUVeIntegrador integrador;
    QStringList respostas;
};

// With model NFC-e and an integrator attached, the status query goes out as a command file and not
// over the network. The reply is a list of lines whose seventh carries the authority's answer,
// here in base64 at first.
TEST_F(NFeIntegrador, NfceGoesThroughTheIntegrator) {
    nfe.Configuracoes().Geral().SetModeloDF(TDFeModeloDF::moNFCe);
    const std::string resposta =
        SefazSimulador::status(107, QStringLiteral("Serviço em Operação"),
                               QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4"),
                               35)
            .body;
    respostas = {
        "1", "2", "3", "4", "5", "6", QString::fromLatin1(QByteArray::fromStdString(resposta).toBase64())};
    ASSERT_TRUE(nfe.WebServices().StatusServico().Executar()) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(pedidos().empty());
    ASSERT_EQ(falso->recebidos().size(), 1);
    const talvex::test::IntegradorFalso::Comando c = falso->recebidos().first();
    EXPECT_EQ(c.metodo, QStringLiteral("HNfeStatusServico2Soap12"));
    EXPECT_EQ(c.componente, QStringLiteral("NFCE"));
    // Names and order of the parameters are both fixed, as the lists are compared as a whole.
    EXPECT_EQ(c.nomes(), (QStringList{"numeroSessao", "versaoDados", "cUF", "dados"}));
    // The session number in the command must be the one the client holds.
    EXPECT_EQ(c.parametro(QStringLiteral("numeroSessao")), QString::number(integrador.NumeroSessao()));
    EXPECT_EQ(c.parametro(QStringLiteral("versaoDados")), QStringLiteral("4.00"));
    EXPECT_EQ(c.parametro(QStringLiteral("cUF")), QStringLiteral("35"));
    EXPECT_TRUE(QString::fromUtf8(QByteArray::fromBase64(c.parametro(QStringLiteral("dados")).toLatin1()))
                    .contains(QStringLiteral("<consStatServ")));

    // A plain seventh line is the answer as it stands; fewer than two lines are no answer.
    respostas.last() = QString::fromStdString(resposta);
    EXPECT_TRUE(nfe.WebServices().StatusServico().Executar());
    // The three replies that follow separate the cases by length: one line is invalid, six lines
    // are a refusal with its reason, and seven carry an answer.
    respostas = {"1"};
    EXPECT_EQ(nfeErroDe([&] { nfe.WebServices().StatusServico().Executar(); }),
              QStringLiteral("Resposta do Integrador inválida"));
    // A short reply is the integrator's refusal: its third line is the message.
    respostas = {"1", "EE", "Certificado digital vencido", "4", "5", "6"};
    EXPECT_EQ(nfeErroDe([&] { nfe.WebServices().StatusServico().Executar(); }),
              QStringLiteral("Certificado digital vencido"));
    EXPECT_EQ(nfe.Status(), TStatusRUVeNFe::stIdle);
    // An integrator that does not answer ends the call with its message at the time-out.
    falso->roteiro(talvex::test::RoteiroIntegrador{talvex::test::RoteiroIntegrador::Quando::Nunca});
    // Measured on the simulated clock, like the wait itself.
    const qint64 antes = relogio.monotonicoMs();
    const QString semResposta = nfeErroDe([&] { nfe.WebServices().StatusServico().Executar(); });
    EXPECT_TRUE(semResposta.contains(QStringLiteral("Sem Resposta do Integrador")))
        << semResposta.toStdString();
    // The integrator's wait is at least 30 seconds, so it does not follow the 3000 ms set for the
    // web services.
    EXPECT_GE(relogio.monotonicoMs() - antes, 30000);
    EXPECT_EQ(nfe.Status(), TStatusRUVeNFe::stIdle);
    // None of the failures above made the component fall back to the direct connection.
    EXPECT_TRUE(pedidos().empty());
}

// The model is left as the fixture has it, and the query goes over the network although an
// integrator is attached. The integrator must still be attached afterwards, both when the call
// succeeds and when it raises.
TEST_F(NFeIntegrador, NfeGoesThroughTheTransportAndTheIntegratorStaysAttached) {
    ASSERT_TRUE(nfe.WebServices().StatusServico().Executar()) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(pedidos().size(), 1u);
    EXPECT_TRUE(falso->recebidos().isEmpty());
    EXPECT_EQ(nfe.Integrador(), &integrador);
    // Its parameters were still given, for the model it would have served.
    EXPECT_EQ(integrador.NomeComponente, QStringLiteral("NFE"));

    SefazResposta falha;
    falha.status = 500;
    falha.body = SefazSimulador::fault(QStringLiteral("Receiver"), QStringLiteral("Indisponível"));
    sefaz->responder(rotas::Status, falha);
    // The second call fails with HTTP 500, so the check below covers the way out through an
    // exception.
    EXPECT_NE(nfeErroDe([&] { nfe.WebServices().StatusServico().Executar(); }), QStringLiteral("<sem erro>"));
    EXPECT_EQ(nfe.Integrador(), &integrador);
    EXPECT_TRUE(falso->recebidos().isEmpty());
}

} // namespace

namespace {

TEST(HorarioDeVerao, StatesAndDatesOfTheDecrees) {
    // The boundaries are tested in pairs. The first day already counts, as 2017-10-14 is false and
    // 2017-10-15 true; the last day no longer does, as 2013-02-16 is true and 2013-02-17 false. In
    // 2012 the period runs past the third Sunday of February, so the 20th is still true and the
    // 26th is false. BA is false in the middle of a season that holds for RS.
    struct Caso {
        const char* uf;
        int ano, mes, dia;
        bool verao;
    } casos[] = {{"SP", 2017, 10, 14, false}, {"SP", 2017, 10, 15, true}, {"RS", 2018, 1, 10, true},
                 {"SP", 2018, 10, 21, false}, {"SP", 2018, 11, 4, true},  {"SP", 2013, 2, 16, true},
                 {"SP", 2013, 2, 17, false},  {"SP", 2012, 2, 20, true},  {"SP", 2012, 2, 26, false},
                 {"BA", 2017, 12, 1, false},  {"SP", 2019, 1, 10, false}, {"DF", 2016, 12, 25, true}};
    for (const Caso& c : casos)
        EXPECT_EQ(talvex::nfe::horarioDeVerao(QString::fromLatin1(c.uf), QDate(c.ano, c.mes, c.dia)), c.verao)
            << c.uf << " " << c.ano << "-" << c.mes << "-" << c.dia;
}

} // namespace

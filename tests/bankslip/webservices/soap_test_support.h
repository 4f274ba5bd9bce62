#pragma once

// The SOAP banks over the bank simulation: their settings file pointing at it, a title with every field a
// bank body reads, and the answers the banks give.

#include "banco_simulador.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_soap_servicos.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace talvex::test {

inline const std::string kSoapEnv = "http://schemas.xmlsoap.org/soap/envelope/";
inline const std::string kNsBB = "http://bb.teste/registro";
inline const std::string kNsSantanderTicket = "http://santander.teste/ticket";
inline const std::string kNsSantanderCobranca = "http://santander.teste/cobranca-v3";
inline const std::string kNsCaixaSib = "http://caixa.teste/sibar";
inline const std::string kNsCaixaManutencao = "http://caixa.teste/sibar/manutencao";
inline const std::string kNsCaixaConsulta = "http://caixa.teste/sibar/consulta";

// An envelope of SOAP 1.1 around that body, as the banks answer.
inline std::string envelope(const std::string& corpo, const std::string& prefixo = "soapenv",
                            const std::string& extra = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + prefixo + ":Envelope xmlns:" + prefixo + "=\"" +
           kSoapEnv + "\"" + extra + "><" + prefixo + ":Body>" + corpo + "</" + prefixo + ":Body></" +
           prefixo + ":Envelope>";
}
inline BancoResposta xml(const std::string& corpo, int status = 200) {
    return {status, "text/xml; charset=utf-8", corpo};
}

// One hostile answer: whatever it is, no title may come out of it registered.
struct RespostaHostil {
    const char* nome;
    BancoResposta resposta;
    const char* diz; // what the rejection says, in part
};

class SoapBancoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        pki = makeTestPki(dir.path());
        sim = std::make_unique<BancoSimulador>(pki);
        BancoToken t;
        t.clientId = "cliente-bb";
        t.clientSecret = "segredo-bb-XYZ";
        t.token = "tok-bb-123";
        sim->token(QStringLiteral("/oauth/token"), t);
        const QString base = sim->url(QString());
        ini =
            QStringLiteral("[TBoletoW_BancoBrasil]\nServidor=%1\nServidorToken=%1\nNamespaceRegistro=%2\n"
                           "[TBoletoW_Santander]\nServidorTicket_Producao=%1\nServidorCobranca_Producao=%1\n"
                           "NamespaceTicket=%3\nNamespaceCobranca=%4\n"
                           "[TBoletoW_Caixa]\nServidor_Producao=%1\nNamespaceBarramento=%5\n"
                           "NamespaceManutencao=%6\nNamespaceConsulta=%7\nUsuarioServico=USRPAD01\n"
                           "[TBoletoW_Credisis]\nServidor_Producao=%1\n")
                .arg(base, QString::fromStdString(kNsBB), QString::fromStdString(kNsSantanderTicket),
                     QString::fromStdString(kNsSantanderCobranca), QString::fromStdString(kNsCaixaSib),
                     QString::fromStdString(kNsCaixaManutencao), QString::fromStdString(kNsCaixaConsulta));
        escreverIni(ini);

        TRUVeCedente* c = boleto.Cedente();
        c->Nome = QStringLiteral("Empresa Teste");
        c->SetAgencia(QStringLiteral("0012"));
        c->AgenciaDigito = QStringLiteral("9");
        c->SetConta(QStringLiteral("123456"));
        c->ContaDigito = QStringLiteral("7");
        c->SetCNPJCPF(QStringLiteral("06.157.250/0001-16"));
        TRUVeWebService& ws = boleto.Configuracoes().WebService;
        ws.ArquivoCA = pki.caFile;
        ws.UseCertificateHTTP = false;
        ws.TimeOut = 5000;
        ws.Ambiente = TTipoAmbienteWS::tawsProducao;
        boleto.Configuracoes().Arquivos.NomeArquivoLog = dir.filePath(QStringLiteral("ws.log"));
        boleto.Configuracoes().Arquivos.LogNivel = TNivelLog::logParanoico;
        boleto.Now = [] { return QDateTime(QDate(2025, 3, 5), QTime(9, 8, 7)); };
    }
    void TearDown() override { talvex::bankslip::ws::ServicosSOAP::SetArquivo(QString()); }

    void escreverIni(const QString& texto) {
        const QString nome = dir.filePath(QStringLiteral("BoletoWSSOAP.ini"));
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
        f.close();
        talvex::bankslip::ws::ServicosSOAP::SetArquivo(nome);
    }

    // A title with what the bodies read; each test changes what it is about.
    TRUVeTitulo* titulo(const QString& nossoNumero = QStringLiteral("78"),
                        const QString& carteira = QString()) {
        TRUVeTitulo* t = boleto.CriarTituloNaLista();
        if (!carteira.isEmpty())
            t->SetCarteira(carteira);
        t->SetNossoNumero(nossoNumero);
        t->SeuNumero = QStringLiteral("SN-1");
        t->NumeroDocumento = QStringLiteral("123");
        t->SetParcela(2);
        t->DataDocumento = QDate(2025, 3, 5);
        t->SetVencimento(QDate(2025, 4, 5));
        t->SetValorDocumento(Currency(100.5));
        t->EspecieDoc = QStringLiteral("DM");
        TRUVeSacado& s = t->Sacado();
        s.Pessoa = TRUVePessoa::pJuridica;
        s.NomeSacado = QStringLiteral("Cliente Pagador Ltda");
        s.CNPJCPF = QStringLiteral("11.222.333/0001-81");
        s.Logradouro = QStringLiteral("Rua Um");
        s.Numero = QStringLiteral("10");
        s.Bairro = QStringLiteral("Centro");
        s.Cidade = QStringLiteral("Curitiba");
        s.UF = QStringLiteral("PR");
        s.CEP = QStringLiteral("80000000");
        s.Fone = QStringLiteral("4133334444");
        return t;
    }

    // The send is refused with a message holding that text, before anything reaches the bank.
    void recusado(const std::string& caso, const QString& mensagem) {
        sim->reiniciar();
        try {
            boleto.Enviar();
            ADD_FAILURE() << caso << ": aceito";
        } catch (const ERUVeBoleto& e) {
            EXPECT_TRUE(e.Message().contains(mensagem)) << caso << ": " << e.Message().toStdString();
        }
        EXPECT_TRUE(sim->requisicoes().empty()) << caso;
    }

    QString lerLog() const {
        QFile f(dir.filePath(QStringLiteral("ws.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    // The hostile answers every bank gets, with the bank's own answer for another title.
    static std::vector<RespostaHostil> hostis(const std::string& outroTitulo) {
        return {
            {"html com 200",
             {200, "text/html", "<html><body><h1>Servico indisponivel</h1></body></html>"},
             "não é um envelope SOAP"},
            {"html com doctype",
             {200, "text/html", "<!DOCTYPE html><html><body>x</body></html>"},
             "não é um XML legível"},
            {"xml truncado", xml(outroTitulo.substr(0, outroTitulo.size() / 2)), "não é um XML legível"},
            {"falha com 200",
             xml(envelope("<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>Erro interno do "
                          "banco</faultstring></soapenv:Fault>")),
             "Erro interno do banco"},
            {"outro nosso número", xml(outroTitulo), "outro título"},
        };
    }
    // Each hostile answer to the first title: no barcode, no line, a rejection saying what came back.
    void nenhumRegistro(const QString& caminho, const std::string& outroTitulo) {
        for (const RespostaHostil& h : hostis(outroTitulo)) {
            sim->reiniciar();
            sim->responder(caminho, h.resposta);
            TRUVeBoletoRetornoWS& r = boleto.ListadeBoletos()[0]->RetornoWeb();
            r.ListaRejeicao().Clear();
            EXPECT_FALSE(boleto.Enviar() && r.ListaRejeicao().Count() == 0) << h.nome;
            EXPECT_TRUE(r.DadosRet.IDBoleto.CodBarras.isEmpty()) << h.nome;
            EXPECT_TRUE(r.DadosRet.IDBoleto.LinhaDig.isEmpty()) << h.nome;
            ASSERT_GT(r.ListaRejeicao().Count(), 0) << h.nome;
            EXPECT_TRUE(
                r.ListaRejeicao()[r.ListaRejeicao().Count() - 1]->Mensagem.contains(QString::fromUtf8(h.diz)))
                << h.nome << ": " << r.ListaRejeicao()[r.ListaRejeicao().Count() - 1]->Mensagem.toStdString();
            EXPECT_EQ(r.JSON.toStdString(), h.resposta.body) << h.nome;
        }
    }

    QTemporaryDir dir;
    TestPki pki;
    std::unique_ptr<BancoSimulador> sim;
    QString ini;
    TRUVeBoleto boleto;
};

} // namespace talvex::test

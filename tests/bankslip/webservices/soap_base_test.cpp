#include "bankslip/bankslip_exceptions.h"
#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/boleto_ws_soap.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "soap_test_support.h"

namespace talvex::test {
namespace {

// A small SOAP bank on the base: the hooks write what the test asks for.
struct SoapTesteOpcoes {
    QString url, raiz;
    bool bruto = false; // with an authorisation line: the raw POST
};

class SoapTesteWriter : public TBoletoWSSOAP {
public:
    SoapTesteWriter(TBoletoWS* ws, const SoapTesteOpcoes& o) : TBoletoWSSOAP(ws), FOpcoes(o) {}
    QString ClassName() const override { return QStringLiteral("TBoletoW_TesteSOAP"); }

protected:
    void DefinirSoapEnvelopeAtributtes(QString& a) override {
        a = QStringLiteral("xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"");
    }
    void DefinirURL() override {
        FPURL->URLProducao = FOpcoes.url;
        if (FOpcoes.bruto)
            FPAuthorization = QStringLiteral("Authorization: Bearer tok-fixo");
    }
    void RootElement() override {
        FPRootElement = FOpcoes.raiz;
        FPCloseRootElement = FOpcoes.raiz;
    }
    void GerarHeader() override {
        FGerador.wCampo(TRUVeTipoCampo::tcStr, {}, QStringLiteral("h"), 1, 9, 1, 1);
    }
    void GerarDados() override {
        FGerador.wCampo(TRUVeTipoCampo::tcStr, {}, QStringLiteral("nn"), 1, 20, 1, FTitulo->NossoNumero());
    }
    void DefinirEnvelopeSoap() override { FPEnvelopeSoap = envelopar(QString()); }

private:
    SoapTesteOpcoes FOpcoes;
};

class SoapTesteReader : public TRetornoEnvioSOAP {
public:
    using TRetornoEnvioSOAP::TRetornoEnvioSOAP;
    bool LerRetorno(TRUVeBoletoRetornoWS* r) override {
        lido = FLeitor.Arquivo;
        r->DadosRet.IDBoleto.NossoNum =
            FLeitor.rCampo(TRUVeTipoCampo::tcStr, QStringLiteral("nn")).toString();
        r->DadosRet.IDBoleto.CodBarras =
            FLeitor.rCampo(TRUVeTipoCampo::tcStr, QStringLiteral("barras")).toString();
        return true;
    }
    static inline QString lido;

protected:
    QString NossoNumeroEsperado() const override { return FRUVeTitulo->NossoNumero(); }
};

class SoapBaseTest : public SoapBancoTest {
protected:
    void SetUp() override {
        SoapBancoTest::SetUp();
        opcoes.url = sim->url(QStringLiteral("/soap"));
        substituicao = std::make_unique<talvex::bankslip::ws::SubstituicaoPar>(
            QStringLiteral("TBoletoW_Inter_API"), [this](TBoletoWS* ws) {
                talvex::bankslip::ws::ParCriado p;
                auto w = std::make_unique<SoapTesteWriter>(ws, opcoes);
                escritor = w.get();
                p.escritor = std::move(w);
                p.leitor = std::make_unique<SoapTesteReader>(ws->Boleto());
                return p;
            });
        boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBancoInter);
        sim->soap(QStringLiteral("/soap"), {"INCLUI_BOLETO", "", {{"soapenv", kSoapEnv}}, "", {}});
    }
    // The route's content type for the path in use.
    void rota(const std::string& contentType) {
        sim->soap(QStringLiteral("/soap"), {"INCLUI_BOLETO", contentType, {{"soapenv", kSoapEnv}}, "", {}});
    }

    SoapTesteOpcoes opcoes;
    SoapTesteWriter* escritor = nullptr;
    std::unique_ptr<talvex::bankslip::ws::SubstituicaoPar> substituicao;
};

TEST_F(SoapBaseTest, TheBodyIsTheHeaderAndDataInsideTheRootWhenThereIsOne) {
    TRUVeTitulo* t = titulo(QStringLiteral("5"));
    rota("text/xml");
    sim->responder(QStringLiteral("/soap"), xml(envelope("<r><nn>5</nn><barras>1</barras></r>")));
    for (const QString raiz : {QString(), QStringLiteral("raiz")}) {
        opcoes.raiz = raiz;
        EXPECT_TRUE(boleto.Enviar()) << raiz.toStdString();
        // The title's number as the bank pads it.
        const QString dados = QStringLiteral("<h>1</h><nn>%1</nn>").arg(t->NossoNumero());
        const QString corpo = raiz.isEmpty() ? dados : QStringLiteral("<raiz>%1</raiz>").arg(dados);
        EXPECT_EQ(t->RetornoWeb().JSONEnvio, corpo);
        EXPECT_NE(sim->requisicoes("/soap").back().body.find("<soapenv:Body>" + corpo.toStdString() +
                                                             "</soapenv:Body>"),
                  std::string::npos);
    }
}

TEST_F(SoapBaseTest, StatusCodesOnTheSoapCallAndTheRawPost) {
    struct Caso {
        const char* nome;
        bool bruto;
        int status;
        bool aceito, lanca;
    };
    const Caso casos[] = {
        {"chamada 200", false, 200, true, false}, {"chamada 202", false, 202, true, false},
        {"chamada 203", false, 203, false, true}, {"chamada 500", false, 500, false, true},
        {"POST 202", true, 202, true, false},     {"POST 203", true, 203, false, false},
        {"POST 500", true, 500, false, false},
    };
    titulo(QStringLiteral("5"));
    for (const Caso& c : casos) {
        sim->reiniciar();
        opcoes.bruto = c.bruto;
        rota(c.bruto ? "text/xml; charset=utf-8" : "text/xml");
        const bool falha = c.status >= 500;
        sim->responder(
            QStringLiteral("/soap"),
            xml(envelope(falha ? "<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>"
                                 "Titulo recusado</faultstring></soapenv:Fault>"
                               : "<r><nn>5</nn><barras>0019</barras></r>"),
                c.status));
        TRUVeBoletoRetornoWS& r = boleto.ListadeBoletos()[0]->RetornoWeb();
        r.ListaRejeicao().Clear();
        if (c.lanca) {
            try {
                boleto.Enviar();
                ADD_FAILURE() << c.nome << ": sem exceção";
            } catch (const ERUVeBoleto& e) {
                EXPECT_TRUE(e.Message().contains(QStringLiteral("Erro HTTP: %1").arg(c.status))) << c.nome;
                if (falha)
                    EXPECT_TRUE(e.Message().contains(QStringLiteral("Titulo recusado"))) << c.nome;
            }
            continue;
        }
        EXPECT_EQ(boleto.Enviar(), c.aceito) << c.nome;
        EXPECT_EQ(r.HTTPResultCode, c.status) << c.nome;
        // Only an accepted answer leaves a barcode.
        EXPECT_EQ(r.DadosRet.IDBoleto.CodBarras.isEmpty(), !c.aceito) << c.nome;
        if (falha) {
            EXPECT_TRUE(escritor->FRetornoWS.contains(QStringLiteral("Titulo recusado"))) << c.nome;
            ASSERT_GT(r.ListaRejeicao().Count(), 0) << c.nome;
            EXPECT_TRUE(r.ListaRejeicao()[0]->Mensagem.contains(QStringLiteral("Titulo recusado"))) << c.nome;
        }
        const BancoRequisicao q = sim->requisicoes("/soap").back();
        EXPECT_EQ(q.header("Authorization"), c.bruto ? "Bearer tok-fixo" : "") << c.nome;
    }
}

TEST_F(SoapBaseTest, EntitiesReachTheReaderAsTheirCharacters) {
    titulo(QStringLiteral("5"));
    rota("text/xml");
    sim->responder(
        QStringLiteral("/soap"),
        xml(envelope("<r><nn>5</nn><m>a &lt; b &amp;lt; Servi&ccedil;o &Atilde;</m><barras>1</barras></r>")));
    EXPECT_TRUE(boleto.Enviar());
    // One pass: "&amp;lt;" is the text "&lt;", never "<".
    EXPECT_TRUE(SoapTesteReader::lido.contains(QStringLiteral("<m>a < b &lt; Serviço Ã</m>")))
        << SoapTesteReader::lido.toStdString();
}

TEST_F(SoapBaseTest, AHookTheBankDidNotWriteIsNamed) {
    class SemEnvelope : public SoapTesteWriter {
    public:
        using SoapTesteWriter::SoapTesteWriter;
        void DefinirEnvelopeSoap() override { TBoletoWSSOAP::DefinirEnvelopeSoap(); }
    };
    substituicao.reset();
    substituicao = std::make_unique<talvex::bankslip::ws::SubstituicaoPar>(
        QStringLiteral("TBoletoW_Inter_API"), [this](TBoletoWS* ws) {
            talvex::bankslip::ws::ParCriado p;
            p.escritor = std::make_unique<SemEnvelope>(ws, opcoes);
            p.leitor = std::make_unique<SoapTesteReader>(ws->Boleto());
            return p;
        });
    titulo(QStringLiteral("5"));
    try {
        boleto.Enviar();
        ADD_FAILURE() << "sem exceção";
    } catch (const ERUVeBoleto& e) {
        EXPECT_TRUE(e.Message().contains(
            QStringLiteral("TBoletoW_TesteSOAPMetodo DefinirEnvelopeSoap nao Implementado")))
            << e.Message().toStdString();
    }
    EXPECT_TRUE(sim->requisicoes("/soap").empty());
}

TEST_F(SoapBaseTest, HostileAnswersRegisterNothing) {
    titulo(QStringLiteral("5"));
    rota("text/xml");
    nenhumRegistro(QStringLiteral("/soap"), envelope("<r><nn>6</nn><barras>0019</barras></r>"));
}

} // namespace
} // namespace talvex::test

namespace talvex::test {
namespace {

TEST_F(SoapBaseTest, AnEnvironmentsOwnSettingWinsOverTheCommonOne) {
    using talvex::bankslip::ws::ServicosSOAP;
    escreverIni(
        QStringLiteral("[TBoletoW_X]\nServidor=https://todos\nServidor_Homologacao=https://homologacao\n"
                       "Vazio_Producao=\n"));
    const QString secao = QStringLiteral("TBoletoW_X");
    EXPECT_EQ(ServicosSOAP::Valor(secao, QStringLiteral("Servidor"), TTipoAmbienteWS::tawsHomologacao),
              QStringLiteral("https://homologacao"));
    EXPECT_EQ(ServicosSOAP::Valor(secao, QStringLiteral("Servidor"), TTipoAmbienteWS::tawsProducao),
              QStringLiteral("https://todos"));
    try {
        ServicosSOAP::Exigir(secao, QStringLiteral("Vazio"), TTipoAmbienteWS::tawsProducao,
                             QStringLiteral("Falta."));
        ADD_FAILURE();
    } catch (const ERUVeException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Vazio_Producao (ou Vazio) na seção [TBoletoW_X]")))
            << e.Message().toStdString();
    }
}

} // namespace
} // namespace talvex::test

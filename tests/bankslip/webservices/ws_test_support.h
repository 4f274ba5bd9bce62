#pragma once

// A small REST bank on the frame, served by the bank simulation: what a bank interface fills in its hooks,
// with the knobs the frame's tests turn.

#include "banco_simulador.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/boleto_ws_rest.h"
#include "bankslip/webservices/resposta_json.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace talvex::test {

struct BancoTesteOpcoes {
    QString urlToken, urlServico;
    QString caminho = QStringLiteral("/boletos");
    quint32 grupo = 0, intervalo = 0;
    std::function<void(TBoletoWSREST&, TOAuth&)> configurar;               // after creation
    std::function<void(TRUVeTitulo*, QString& corpo, TMetodoHTTP&)> dados; // per request
    bool semToken = false;
};

class BancoTesteWriter : public TBoletoWSREST {
public:
    BancoTesteWriter(TBoletoWS* ws, const BancoTesteOpcoes& o) : TBoletoWSREST(ws), FOpcoes(o) {
        FPAccept = QStringLiteral("application/json");
        FOAuth->URL().URLHomologacao = o.urlToken;
        FOAuth->URL().URLProducao = o.urlToken;
        FOAuth->URL().URLSandBox = o.urlToken;
        FQuantidadeMaximoEnvioIntervalo = o.grupo;
        FIntervaloEnvio = o.intervalo;
        if (o.configurar)
            o.configurar(*this, *FOAuth);
    }
    QString ClassName() const override { return QStringLiteral("TBoletoW_Teste"); }
    QStringList& HeadersLivres() { return FPHeaders; }
    QString& KeyUser() { return FPKeyUser; }
    QString& Identificador() { return FPIdentificador; }

protected:
    void Authorization() override {
        if (!FOpcoes.semToken)
            FPAuthorization = QStringLiteral("Authorization: Bearer ") + ObterTokenOAuth();
    }
    void DefinirURL() override {
        FPURL->URLHomologacao = FOpcoes.urlServico;
        FPURL->SetPathURI(FOpcoes.caminho);
    }
    void DefinirContentType() override { FPContentType = QStringLiteral("application/json"); }
    void GerarHeader() override {}
    void GerarDados() override {
        FMetodoHTTP = FTitulo ? TMetodoHTTP::htPOST : TMetodoHTTP::htGET;
        FPDadosMsg = FTitulo ? QStringLiteral("{\"seuNumero\":\"%1\"}").arg(FTitulo->SeuNumero) : QString();
        if (FOpcoes.dados)
            FOpcoes.dados(FTitulo, FPDadosMsg, FMetodoHTTP);
    }

private:
    BancoTesteOpcoes FOpcoes;
};

// Registered only when the answer is the JSON of this very title with a barcode.
class BancoTesteReader : public TRetornoEnvioREST {
public:
    using TRetornoEnvioREST::TRetornoEnvioREST;
    bool LerRetorno(TRUVeBoletoRetornoWS* r) override {
        QString erro;
        const auto json = talvex::bankslip::ws::LerObjetoJSON(FRetWS, erro);
        if (FHTTPResultCode < 200 || FHTTPResultCode > 299)
            erro = FMsg.isEmpty() ? QStringLiteral("sem resposta") : FMsg;
        else if (!json)
            erro += QStringLiteral(" (") + FMsg + QLatin1Char(')');
        else if (json && talvex::bankslip::ws::TextoJSON(json.get(), QStringLiteral("seuNumero")) !=
                             FRUVeTitulo->SeuNumero)
            erro = QStringLiteral("Resposta de outro título");
        if (!erro.isEmpty()) {
            r->CriarRejeicaoLista()->Mensagem = erro;
            return false;
        }
        r->DadosRet.IDBoleto.CodBarras =
            talvex::bankslip::ws::TextoJSON(json.get(), QStringLiteral("boleto.codigoBarras"));
        return !r->DadosRet.IDBoleto.CodBarras.isEmpty();
    }
    bool LerListaRetorno() override {
        QString erro;
        const auto json = talvex::bankslip::ws::LerObjetoJSON(FRetWS, erro);
        const TRUVeJSONArray* itens = json ? json->AsArray(u"itens") : nullptr;
        for (int i = 0; itens && i < itens->Count(); ++i)
            FRUVeBoleto->CriarRetornoWebNaLista()->DadosRet.TituloRet.SeuNumero =
                itens->AsObject(i)->AsString(u"seuNumero");
        return itens != nullptr;
    }
};

// The component set up for the test bank (served in place of Inter's row) over the simulation.
class WebServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        pki = makeTestPki(dir.path());
        sim = std::make_unique<BancoSimulador>(pki);
        opcoes.urlToken = sim->url(QStringLiteral("/oauth/token"));
        opcoes.urlServico = sim->url(QString());
        BancoToken t;
        t.clientId = "cliente-1";
        t.clientSecret = "segredo-cliente-XYZ";
        sim->token(QStringLiteral("/oauth/token"), t);
        substituicao = std::make_unique<talvex::bankslip::ws::SubstituicaoPar>(
            QStringLiteral("TBoletoW_Inter_API"), [this](TBoletoWS* ws) {
                talvex::bankslip::ws::ParCriado p;
                p.escritor = std::make_unique<BancoTesteWriter>(ws, opcoes);
                p.leitor = std::make_unique<BancoTesteReader>(ws->Boleto());
                return p;
            });
        boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBancoInter);
        preencherConta();
        TRUVeCedente* c = boleto.Cedente();
        c->CedenteWS().SetClientID(QStringLiteral("cliente-1"));
        c->CedenteWS().SetClientSecret(QStringLiteral("segredo-cliente-XYZ"));
        c->CedenteWS().SetScope(QStringLiteral("boleto.write"));
        TRUVeWebService& ws = boleto.Configuracoes().WebService;
        ws.ArquivoCA = pki.caFile;
        ws.UseCertificateHTTP = false;
        ws.TimeOut = 5000;
        boleto.Configuracoes().Arquivos.NomeArquivoLog = dir.filePath(QStringLiteral("ws.log"));
        boleto.Aguardar = [this](int ms) {
            pausas.push_back({ms, int(sim->requisicoes("/boletos").size())});
        };
    }

    void preencherConta() {
        TRUVeCedente* c = boleto.Cedente();
        c->Nome = QStringLiteral("Empresa Teste");
        c->SetAgencia(QStringLiteral("0001"));
        c->AgenciaDigito = QStringLiteral("9");
        c->SetConta(QStringLiteral("123456"));
        c->ContaDigito = QStringLiteral("7");
    }
    // A password-grant endpoint for the fixture's client.
    static BancoToken tokenPorSenha() {
        BancoToken t;
        t.grant = "password";
        t.clientId = "cliente-1";
        t.clientSecret = "segredo-cliente-XYZ";
        t.usuario = "operador";
        t.senha = "senha-do-operador";
        return t;
    }

    TRUVeTitulo* titulo(const QString& seuNumero) {
        TRUVeTitulo* t = boleto.CriarTituloNaLista();
        t->SeuNumero = seuNumero;
        return t;
    }
    // An accepted registration of that title.
    static BancoResposta registrado(const QString& seuNumero,
                                    const QString& barras = QStringLiteral("0019")) {
        return {200, "application/json",
                QStringLiteral("{\"seuNumero\":\"%1\",\"boleto\":{\"codigoBarras\":\"%2\"}}")
                    .arg(seuNumero, barras)
                    .toStdString()};
    }
    QString lerLog() const {
        QFile f(dir.filePath(QStringLiteral("ws.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    QTemporaryDir dir;
    TestPki pki;
    std::unique_ptr<BancoSimulador> sim;
    BancoTesteOpcoes opcoes;
    std::unique_ptr<talvex::bankslip::ws::SubstituicaoPar> substituicao;
    TRUVeBoleto boleto;
    std::vector<std::pair<int, int>> pausas; // (ms, requests made so far)
};

} // namespace talvex::test

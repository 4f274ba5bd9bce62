#pragma once

// A bank interface of the program over the bank simulation: the component set up for one bank with its
// hosts pointed at the simulation, one beneficiary and a title builder.

#include "banco_simulador.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "qstring_print.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace talvex::test {

class BancoApiTest : public ::testing::Test {
protected:
    // The bank of the collection type, its writer's hosts all pointed at the simulation.
    void preparar(TRUVeTipoCobranca tipo, const QString& escritor) {
        ASSERT_TRUE(dir.isValid());
        pki = makeTestPki(dir.path());
        sim = std::make_unique<BancoSimulador>(pki);
        FEscritor = escritor;
        FAntes = bankslip::ws::ServicoDoBanco(escritor);
        servico = FAntes;
        for (int i = 0; i < 3; ++i)
            servico.api[i] = servico.token[i] = sim->url(QString());
        bankslip::ws::DefinirServicoBanco(escritor, servico);
        boleto.Banco()->SetTipoCobranca(tipo);
        TRUVeCedente* c = boleto.Cedente();
        c->Nome = QStringLiteral("Empresa Teste");
        c->SetAgencia(QStringLiteral("0001"));
        c->AgenciaDigito = QStringLiteral("9");
        c->SetConta(QStringLiteral("00012347"));
        c->ContaDigito = QStringLiteral("5");
        c->CedenteWS().SetClientID(QStringLiteral("cliente-1"));
        c->CedenteWS().SetClientSecret(QStringLiteral("segredo&cliente=XYZ"));
        TRUVeWebService& ws = boleto.Configuracoes().WebService;
        ws.ArquivoCA = pki.caFile;
        ws.UseCertificateHTTP = false;
        ws.TimeOut = 5000;
        boleto.Configuracoes().Arquivos.NomeArquivoLog = dir.filePath(QStringLiteral("ws.log"));
        boleto.Configuracoes().Arquivos.LogNivel = TNivelLog::logParanoico;
    }
    void TearDown() override {
        if (!FEscritor.isEmpty())
            bankslip::ws::DefinirServicoBanco(FEscritor, FAntes);
    }
    void definirServico() { bankslip::ws::DefinirServicoBanco(FEscritor, servico); }

    // A plain title: no discounts, interest, fine, protest or guarantor.
    TRUVeTitulo* titulo(const QString& nossoNumero = QStringLiteral("1")) {
        TRUVeTitulo* t = boleto.CriarTituloNaLista();
        t->SetCarteira(QStringLiteral("17"));
        t->SetNossoNumero(nossoNumero);
        t->DataDocumento = QDate(2026, 12, 1);
        t->SetVencimento(QDate(2026, 12, 31));
        t->SetValorDocumento(Currency(150.5));
        t->NumeroDocumento = QStringLiteral("NF 10");
        TRUVeSacado& s = t->Sacado();
        s.CNPJCPF = QStringLiteral("123.456.789-09");
        s.NomeSacado = QStringLiteral("Maria Silva");
        s.Logradouro = QStringLiteral("Rua A");
        s.Numero = QStringLiteral("10");
        s.CEP = QStringLiteral("90000-000");
        s.Cidade = QStringLiteral("Porto Alegre");
        s.Bairro = QStringLiteral("Centro");
        s.UF = QStringLiteral("RS");
        return t;
    }
    TRUVeBoletoRetornoWS& retorno(int i = 0) { return boleto.ListadeBoletos()[i]->RetornoWeb(); }
    // No title, and the simulation's answers and records forgotten.
    void recomecar() {
        boleto.ListadeBoletos().Clear();
        sim->reiniciar();
    }
    // One new plain title sent and answered by `resposta` at `caminho`; its return.
    TRUVeBoletoRetornoWS& enviarTitulo(const QString& caminho, const BancoResposta& resposta,
                                       const std::function<TRUVeTitulo*()>& novo = {}) {
        recomecar();
        novo ? novo() : titulo();
        sim->responder(caminho, resposta);
        boleto.Enviar();
        return retorno();
    }
    // The one request the send made to the paths under the prefix.
    BancoRequisicao unica(const std::string& prefixo) {
        std::vector<BancoRequisicao> r;
        for (const BancoRequisicao& x : sim->requisicoes())
            if (x.path.rfind(prefixo, 0) == 0)
                r.push_back(x);
        EXPECT_EQ(r.size(), 1u) << prefixo;
        return r.empty() ? BancoRequisicao() : r.front();
    }
    // The golden text with its parts replaced in order; each part must be there.
    static std::string trocar(std::string s, const std::vector<std::pair<std::string, std::string>>& trocas) {
        for (const auto& [de, para] : trocas) {
            const size_t p = s.find(de);
            EXPECT_NE(p, std::string::npos) << de;
            if (p != std::string::npos)
                s.replace(p, de.size(), para);
        }
        return s;
    }
    // Answers a registration cannot stand on: no barcode is kept and a rejection says why.
    struct Hostil {
        const char* nome;
        BancoResposta resposta;
        const char* motivo;
    };
    // `novo` makes the title (a plain one when empty); nor does the bank's id of the slip stay.
    void conferirHostis(const QString& caminho, const std::vector<Hostil>& casos,
                        const std::function<TRUVeTitulo*()>& novo = {}) {
        for (const Hostil& c : casos) {
            const TRUVeBoletoRetornoWS& r = enviarTitulo(caminho, c.resposta, novo);
            EXPECT_TRUE(r.DadosRet.IDBoleto.CodBarras.isEmpty()) << c.nome;
            EXPECT_TRUE(r.DadosRet.TituloRet.CodBarras.isEmpty()) << c.nome;
            EXPECT_TRUE(r.DadosRet.TituloRet.NossoNumeroCorrespondente.isEmpty()) << c.nome;
            EXPECT_TRUE(mensagens(r).contains(QString::fromUtf8(c.motivo)))
                << c.nome << ": " << mensagens(r).toStdString();
        }
    }
    // Requests the interface refuses before anything is sent: each case's title is made by `novo` (after
    // `antes`) and prepared by the case; the send raises a message holding the case's text and the simulation
    // sees nothing.
    struct RecusaPrevia {
        const char* nome;
        TOperacao op;
        std::function<void(TRUVeTitulo*)> preparar;
        const char* mensagem;
    };
    void conferirRecusasPrevias(const std::vector<RecusaPrevia>& casos,
                                const std::function<TRUVeTitulo*()>& novo,
                                const std::function<void()>& antes = {}) {
        for (const RecusaPrevia& c : casos) {
            recomecar();
            if (antes)
                antes();
            boleto.Configuracoes().WebService.Operacao = c.op;
            c.preparar(novo());
            const QString falha = falhaEnvio();
            EXPECT_TRUE(falha.contains(QString::fromUtf8(c.mensagem)))
                << c.nome << ": " << falha.toStdString();
            EXPECT_TRUE(sim->requisicoes().empty()) << c.nome;
        }
    }
    // The rejections' messages, one a line.
    static QString mensagens(const TRUVeBoletoRetornoWS& r) {
        QStringList m;
        for (int i = 0; i < r.ListaRejeicao().Count(); ++i)
            m << r.ListaRejeicao()[i]->Codigo + QLatin1Char('|') + r.ListaRejeicao()[i]->Mensagem;
        return m.join(QLatin1Char('\n'));
    }
    static BancoResposta json(int status, const std::string& corpo) {
        return {status, "application/json", corpo};
    }
    QString lerLog() const {
        QFile f(dir.filePath(QStringLiteral("ws.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The message of the exception the send raises; empty when it raises none.
    QString falhaEnvio() {
        try {
            boleto.Enviar();
        } catch (const ERUVeException& e) {
            return e.Message();
        }
        return QString();
    }

    QTemporaryDir dir;
    TestPki pki;
    std::unique_ptr<BancoSimulador> sim;
    bankslip::ws::ServicoBanco servico;
    TRUVeBoleto boleto;

private:
    QString FEscritor;
    bankslip::ws::ServicoBanco FAntes;
};

} // namespace talvex::test

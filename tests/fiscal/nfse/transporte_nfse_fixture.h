#pragma once

// The transport tests' stage: a component with the test authority's client certificate, a scripted
// provider, the municipality simulated on loopback, the saved files and the log lines.

#include "fiscal/nfse/nfse_webservice.h"

#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "nfse_simulador.h"
#include "platform/net/ssl.h"
#include "provedor_roteirizado.h"
#include "sefaz_server.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>

namespace talvex::nfse::teste {

using namespace RUVeNFSeXConversao;
using talvex::test::NFSeResposta;
using talvex::test::NFSeSimulador;

// A city's client over one transport: Recepcionar sends the message with the action, declarations, SOAP
// header and answer path the test gives.
template <class Base> class ClienteTeste : public Base {
public:
    using Base::Base;
    QString acao = QStringLiteral("http://cidade/Recepcionar");
    QStringList declaracoes, caminho;
    QString cabecalhoSoap;
    QString Recepcionar(const QString&, const QString& AMSG) override {
        this->FPMsgOrig = AMSG;
        if (!cabecalhoSoap.isEmpty())
            return this->ProcessarMensagemCabecalhoSoap(acao, AMSG, declaracoes, caminho, cabecalhoSoap);
        return this->ProcessarMensagem(acao, AMSG, declaracoes, caminho);
    }
};

inline const char* const kSenha = "s3nh@-do-portal";
inline const char* const kChave = "chave-autoriz-123";

class TransporteNFSe : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        pkiDir = new QTemporaryDir;
        pki = new talvex::test::TestPki(talvex::test::makeSefazPki(pkiDir->path()));
    }
    static void TearDownTestSuite() {
        delete pki;
        delete pkiDir;
    }
    void SetUp() override {
        sim = std::make_unique<NFSeSimulador>(*pki);
        provedor = std::make_shared<ProvedorRoteirizado>(QStringLiteral("Teste"));
        provedor->geral.UseCertificateHTTP = true;
        nfse = std::make_unique<TRUVeNFSeX>([this](TRUVeNFSeX&) { return provedor; });
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        c.Arquivos().SetPathSalvar(saida.path());
        c.Certificados().SetDadosPFX(pki->clientPkcs12);
        c.Certificados().SetSenha(pki->clientPkcs12Password.toUtf8());
        c.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        c.Geral().SetSSLHttpLib(TSSLHttpLib::httpOpenSSL);
        c.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2); // the providers sign what they send
        c.Geral().Salvar = true;
        c.WebServices().Salvar = true;
        c.Geral().Emitente.WSUser = QStringLiteral("usuario");
        c.Geral().Emitente.WSSenha = QString::fromLatin1(kSenha);
        c.Geral().Emitente.WSChaveAutoriz = QString::fromLatin1(kChave);
        nfse->SSL().ArquivoCA = pki->caFile;
        nfse->SSL().TimeOut = 3000;
        nfse->OnGerarLog = [this](const QString& l, bool&) { log << l; };
        ASSERT_TRUE(nfse->SetProvider());
    }
    QString erroDe(const std::function<void()>& f) {
        try {
            f();
        } catch (const ERUVeException& e) {
            return e.Message();
        }
        return QStringLiteral("<sem erro>");
    }
    // Every saved file, name -> content.
    QMap<QString, QByteArray> arquivos() const {
        QMap<QString, QByteArray> r;
        QDirIterator it(saida.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            f.open(QIODevice::ReadOnly);
            r.insert(QFileInfo(f.fileName()).fileName(), f.readAll());
        }
        return r;
    }
    // A provider's cases: the note file they read (`arquivoNota`, set in the fixture's SetUp), loaded into
    // the component's list, emptied first unless `limpar` is false; an .ini file is read as one.
    TNotaFiscal& carregar(bool limpar = true) { return carregarNota(arquivoNota, limpar); }
    TNotaFiscal& carregarNota(const QString& caminho, bool limpar = true) {
        TNotasFiscais& notas = nfse->NotasFiscais();
        if (limpar)
            notas.Clear();
        const bool ini = caminho.endsWith(QStringLiteral(".ini"), Qt::CaseInsensitive);
        EXPECT_TRUE(ini ? notas.LoadFromIniFile(caminho) : notas.LoadFromFile(caminho))
            << caminho.toStdString();
        if (notas.Count() == 0) {
            ADD_FAILURE() << "nenhuma nota em " << caminho.toStdString();
            return *notas.New();
        }
        return *notas[notas.Count() - 1];
    }
    // `notas` copies of a note's text (a national DPS, a city's RPS) alone in the component's list.
    void carregarTexto(const QString& texto, int notas = 1) {
        nfse->NotasFiscais().Clear();
        for (int i = 0; i < notas; ++i)
            EXPECT_TRUE(nfse->NotasFiscais().LoadFromString(texto));
    }
    // The list's notes issued as batch `lote` in that mode; the service's answer.
    TNFSeEmiteResponse& emitirLote(TmodoEnvio modo, const QString& lote = QStringLiteral("1")) {
        nfse->Emitir(lote, modo, false);
        return nfse->WebService().Emite();
    }
    // The last request the simulated city received, or the last on that route; an empty one when none came.
    talvex::test::NFSeRequisicao ultima() const {
        const auto q = sim->requisicoes();
        return q.empty() ? talvex::test::NFSeRequisicao{} : q.back();
    }
    talvex::test::NFSeRequisicao ultima(const QString& caminho) const {
        talvex::test::NFSeRequisicao r;
        for (const auto& q : sim->requisicoes())
            if (q.path == caminho.toStdString())
                r = q;
        return r;
    }
    // The last request whose body holds `trecho`, which must have come and been found sound by the city.
    talvex::test::NFSeRequisicao ultimaCom(const std::string& trecho) const {
        talvex::test::NFSeRequisicao r;
        for (const auto& q : sim->requisicoes())
            if (q.body.find(trecho) != std::string::npos)
                r = q;
        EXPECT_FALSE(r.body.empty()) << "nenhuma requisição com " << trecho;
        EXPECT_EQ(r.erro, QString()) << r.body;
        return r;
    }
    static NFSeResposta xml(const std::string& corpo, int status = 200) {
        NFSeResposta r;
        r.status = status;
        r.body = corpo;
        return r;
    }

    static inline QTemporaryDir* pkiDir = nullptr;
    static inline talvex::test::TestPki* pki = nullptr;
    std::unique_ptr<NFSeSimulador> sim;
    std::shared_ptr<ProvedorRoteirizado> provedor;
    std::unique_ptr<TRUVeNFSeX> nfse;
    QTemporaryDir saida;
    QStringList log;
    QString arquivoNota;
};

} // namespace talvex::nfse::teste

/*
 * Runs the component against a simulated national API, from choosing the provider to issuing a
 * note. SetUp starts the simulator first, because the city table built by cidades() carries its
 * addresses; the table must in turn be in place before versao() sets the city code. From there a
 * test loads a DPS with carregar() or issues one with emitir(), and scripts answers with
 * resposta() and objeto(). The component and the simulator are shared by the helpers, so notes and
 * settings carry over between calls within a test.
 */
#pragma once

// The national provider's stage: the component chooses its provider through the manager from a city table
// whose city is on the national system and whose "PadraoNacional" section names the simulated API; the
// notes come from the shipped DPS fixtures.

#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/providers/nacional/nfse_provider_nacional.h"
#include "nfse_nacional_simulado.h"
#include "qstring_ostream.h"
#include "qstring_print.h"
#include "test_paths.h"
#include "transporte_nfse_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace talvex::nfse::teste {

using talvex::test::NFSeNacionalSimulado;
using talvex::test::NFSeRequisicao;

class ProvedorNacionalTeste : public TransporteNFSe {
protected:
    void SetUp() override {
        TransporteNFSe::SetUp();
        nacional = std::make_unique<NFSeNacionalSimulado>(
            *sim, talvex::test::schemaPath(QStringLiteral("nfse/nacional")),
            talvex::test::fixturePath(QStringLiteral("nfse/nacional/nfse_v1.01.xml")), pki->caFile);
        // The factory has to be set before versao(), which asserts that the provider obtained is
        // the national one.
        nfse->SetFabricaProvider(&TRUVeNFSeXProviderManager::GetProvider);
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        c.WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
        c.WebServices().SetUF(QStringLiteral("SP"));
        c.Geral().Emitente.CNPJ = QStringLiteral("12345678000195");
        c.Geral().MontarPathSchema = false;
        c.Geral().RetirarAcentos = false;
        c.WebServices().Params = cidades().split(QLatin1Char('\n'));
        versao(TVersaoNFSe::ve100);
    }
    QString cidades() const {
        // The section name is the code versao() passes to SetCodigoMunicipio, and Provedor names
        // the section holding the addresses; the three must change together.
        QString t = QStringLiteral("[3550308]\nNome=São Paulo\nUF=SP\nProvedor=PadraoNacional\nVersao=***\n\n"
                                   "[PadraoNacional]\n");
        // Both prefixes get the same simulated addresses, so either environment reaches the
        // simulator. "Hom" yields HomRecepcionar, HomConsultarDFe, HomConsultarParam and
        // HomObterDANFSE, the last two sharing urlParam(). The four values go into one arg() call,
        // so a percent sign inside an address is not taken for a place marker.
        for (const char* e : {"Hom", "Pro"})
            t +=
                QStringLiteral("%1Recepcionar=%2\n%1ConsultarDFe=%3\n%1ConsultarParam=%4\n%1ObterDANFSE=%4\n")
                    .arg(QLatin1String(e), nacional->urlSefin(), nacional->urlAdn(), nacional->urlParam());
        return t;
    }
    // The layout version, its schema package and the provider made again for it.
    void versao(TVersaoNFSe v) {
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        c.Arquivos().SetPathSchemas(talvex::test::schemaPath(QStringLiteral("nfse/nacional/v") +
                                                             VersaoNFSeParaTexto(v) + QLatin1Char('/')));
        c.Geral().SetVersao(v);
        c.Geral().SetCodigoMunicipio(3550308);
        // A failed ASSERT leaves only this helper: a test that calls versao() itself still runs
        // on.
        ASSERT_TRUE(nfse->Provider());
        ASSERT_TRUE(dynamic_cast<TRUVeNFSeProviderPadraoNacional*>(nfse->Provider().get()));
        ASSERT_EQ(c.Geral().Versao(), v);
    }
    // A shipped DPS as the user's note.
    TNotaFiscal& carregar(const char* dps) {
        QFile f(talvex::test::fixturePath(QStringLiteral("nfse/nacional/") + QLatin1String(dps)));
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        nfse->NotasFiscais().LoadFromString(QString::fromUtf8(f.readAll()));
        return *nfse->NotasFiscais()[nfse->NotasFiscais().Count() - 1];
    }
    // An issued note: its key.
    QString emitir(const char* dps = "dps_v1.00.xml") {
        carregar(dps);
        // Error texts are printed with the failure, but the key is returned even then.
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
        EXPECT_EQ(nfse->WebService().Emite().Erros().Count(), 0) << erros(nfse->WebService().Emite());
        return nacional->ultimaChave();
    }
    static std::string erros(TNFSeWebserviceResponse& r) {
        QString t;
        for (int i = 0; i < r.Erros().Count(); ++i)
            t += r.Erros()[i]->Codigo + QStringLiteral(" ") + r.Erros()[i]->Descricao + QLatin1Char('\n');
        return t.toStdString();
    }
    static NFSeResposta resposta(const std::string& corpo, int status = 200,
                                 const char* tipo = "application/json; charset=utf-8") {
        NFSeResposta r;
        r.status = status;
        r.contentType = tipo;
        r.body = corpo;
        return r;
    }
    static std::string objeto(const QJsonObject& o) {
        return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
    }

    std::unique_ptr<NFSeNacionalSimulado> nacional;
};

} // namespace talvex::nfse::teste

// The authorisation road of one manifest against the loopback authority (its signature check off):
// generated, signed, validated, compressed, sent, joined with its protocol; for a manifest of one NF-e key
// and one of 2,000. Each beside its floor in alternating blocks of the same run: the road's requests sent
// again by a bare HTTPS client to the same authority (IdaEVoltaHttp).

#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_manifestos.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "fiscal/mdfe/mdfe_webservices.h"
#include "platform/net/ssl.h"
#include "tests/fiscal/mdfe/mdfe_xml_fixture.h"

#include "alternado.h"
#include "ida_e_volta_http.h"
#include "sefaz_mdfe.h"
#include "test_paths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct EstradaMDFe {
    QTemporaryDir pasta;
    talvex::test::TestPki pki = talvex::test::makeSefazPki(pasta.path());
    talvex::test::SefazSimulador sefaz{pki};
    talvex::test::SefazMDFe autoridade{
        sefaz, talvex::test::schemaPath(QStringLiteral("mdfe/PL_MDFe_300b_NT012025_1.03")),
        talvex::test::schemaPath(QStringLiteral("mdfe/PL_MDFeDistDFe_100"))};
    TRUVeMDFe mdfe;
    int numero = 1;

    EstradaMDFe() {
        autoridade.setConferirAssinatura(false);
        QFile embutida(QStringLiteral(":/servicos/RUVeMDFeServicos.ini"));
        embutida.open(QIODevice::ReadOnly);
        QFile f(pasta.filePath(QStringLiteral("servicos.ini")));
        f.open(QIODevice::WriteOnly);
        f.write(autoridade.iniServicos(QString::fromUtf8(embutida.readAll())).toUtf8());
        f.close();
        TConfiguracoesMDFe& c = mdfe.Configuracoes();
        c.Arquivos().SetIniServicos(f.fileName());
        c.Arquivos().SetPathSchemas(
            talvex::test::schemaPath(QStringLiteral("mdfe/PL_MDFe_300b_NT012025_1.03")));
        c.Arquivos().SetPathSalvar(pasta.filePath(QStringLiteral("salvar")));
        c.Arquivos().PathMDFe = pasta.filePath(QStringLiteral("mdfe"));
        c.Arquivos().Salvar = true;
        c.Geral().Salvar = false;
        c.Certificados().SetDadosPFX(pki.clientPkcs12);
        c.Certificados().SetSenha(pki.clientPkcs12Password.toUtf8());
        c.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        c.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        c.WebServices().SetUF(QStringLiteral("SP"));
        c.WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
        mdfe.SSL().ArquivoCA = pki.caFile;
        mdfe.CarregarIniParams(false);
        mdfe.WebServices().Retorno().Aguardar = [](unsigned) {};
    }

    // A new manifest (new number, so a new key) carrying that many NF-e keys.
    void adicionar(int chaves) {
        TManifesto* m = mdfe.Manifestos().Add();
        RUVeMDFe::TMDFe& d = m->MDFe();
        mdfe_xml::propriaNFe(d);
        RUVeMDFe::TinfMunDescargaCollectionItem* descarga = d.infDoc.infMunDescarga[0];
        descarga->infNFe.Clear();
        for (int i = 1; i <= chaves; ++i)
            descarga->infNFe.New()->chNFe = mdfe_xml::chave(55, 100000 + i);
        d.tot.qNFe = chaves;
        d.Emit.CNPJCPF = QStringLiteral("06929383000163");
        d.Ide.nMDF = ++numero;
        d.Ide.cMDF = 10000000 + numero;
    }
};

EstradaMDFe& estrada() {
    static EstradaMDFe e;
    return e;
}

void BM_EnviarMDFe(benchmark::State& state) {
    EstradaMDFe& e = estrada();
    talvex::bench::IdaEVoltaHttp piso(e.sefaz.url(QStringLiteral("x")), e.pki);
    const QStringList servicos{talvex::test::sefaz_mdfe::Status, talvex::test::sefaz_mdfe::Recepcao,
                               talvex::test::sefaz_mdfe::RetRecepcao, talvex::test::sefaz_mdfe::Consulta};
    size_t desde = 0;
    talvex::bench::Alternar(
        state,
        [&] {
            desde = e.sefaz.requisicoes().size();
            QElapsedTimer t;
            t.start();
            e.mdfe.Manifestos().Clear();
            e.adicionar(int(state.range(0)));
            if (!e.mdfe.Enviar(qint64(e.numero), false, true) || !e.mdfe.Manifestos().Items(0)->Confirmado())
                state.SkipWithError("manifesto não autorizado");
            return double(t.nsecsElapsed()) / 1e9;
        },
        [&] { return piso.segundos(talvex::bench::pedidosDesde(e.sefaz, desde, servicos)); });
    state.counters["manifestos/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EnviarMDFe)->Arg(1)->Arg(2000)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

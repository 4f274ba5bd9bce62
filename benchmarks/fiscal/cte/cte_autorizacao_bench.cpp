// The CT-e authorisation road against the loopback authority (its xmlsec1 check off): each document
// generated, signed, validated, compressed, sent synchronously, joined with its protocol and saved; beside
// its floor in alternating blocks of the same run: the road's requests sent again by a bare HTTPS client to
// the same authority (IdaEVoltaHttp).

#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_conhecimentos.h"
#include "platform/net/ssl.h"
#include "tests/fiscal/cte/cte_xml_teste.h"

#include "alternado.h"
#include "bench_mode.h"
#include "ida_e_volta_http.h"
#include "sefaz_cte.h"
#include "test_paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Everything the road needs, built once: keys, loopback authority and a configured component.
// Members are initialised in the order declared and each relies on those above it: the keys are
// made in the pki folder, the authority's server takes the keys, and the CT-e service takes the
// server. Reordering them would break construction.
struct EstradaCTe {
    QTemporaryDir pki;
    talvex::test::TestPki chaves = talvex::test::makeSefazPki(pki.path());
    QTemporaryDir pasta;
    talvex::test::SefazSimulador sefaz{chaves};
    talvex::test::SefazCTe autoridade{sefaz, talvex::test::schemaPath(QString())};
    TRUVeCTe cte;
    // The last number issued. It only grows, so no two documents of the run share a number.
    int numero = 0;

    EstradaCTe() {
        autoridade.setConferirAssinatura(false);
        // The component's embedded service list is passed through the authority, and the result is
        // saved as the file the component will read.
        QFile embutida(QStringLiteral(":/servicos/RUVeCTeServicos.ini"));
        embutida.open(QIODevice::ReadOnly);
        QFile f(pasta.filePath(QStringLiteral("servicos.ini")));
        f.open(QIODevice::WriteOnly);
        f.write(autoridade.iniServicos(QString::fromUtf8(embutida.readAll())).toUtf8());
        // Closed before its name is handed over, so the whole text is on disk when it is read.
        f.close();
        TConfiguracoesCTe& c = cte.Configuracoes();
        c.Arquivos().SetIniServicos(f.fileName());
        c.Arquivos().SetPathSchemas(talvex::test::schemaPath(QStringLiteral("cte/PL_CTe_400")));
        c.Arquivos().SetPathSalvar(pasta.filePath(QStringLiteral("salvar")));
        c.Arquivos().PathCTe = pasta.filePath(QStringLiteral("cte"));
        c.Arquivos().Salvar = true;
        c.Geral().Salvar = false;
        c.Certificados().SetDadosPFX(chaves.clientPkcs12);
        c.Certificados().SetSenha(chaves.clientPkcs12Password.toUtf8());
        c.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        c.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        c.WebServices().SetUF(QStringLiteral("SP"));
        c.WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
        // The authority's certificate comes from the test PKI, so the component is given that
        // PKI's own CA file.
        cte.SSL().ArquivoCA = chaves.caFile;
        // Comes last, once the service file, state and environment are set.
        cte.CarregarIniParams(false);
    }

    // Appends one document and does not empty the list; that is left to the caller.
    void adicionar() {
        Conhecimento* d = cte.Conhecimentos().Add();
        cte_teste::preencherNormal(d->CTe());
        d->CTe().Emit->CNPJ = QStringLiteral("06929383000163");
        d->CTe().ide->nCT = ++numero;
        // Follows the number: document 1 gets 40000001 and document 250 gets 40000250, always
        // eight digits at these counts.
        d->CTe().ide->cCT = 40000000 + numero;
        // The same instant written with the offset -03:00, so 15:00 UTC becomes 12:00-03:00
        // whatever the machine's time zone.
        d->CTe().ide->dhEmi = QDateTime::currentDateTime().toOffsetFromUtc(-3 * 3600);
    }
};

// Built on the first call, which the benchmark makes before its timed part, and shared by later
// calls.
EstradaCTe& estrada() {
    static EstradaCTe e;
    return e;
}

// Fifty synchronous CT-e, one after the other.
void BM_CTe50Sincronos(benchmark::State& state) {
    EstradaCTe& e = estrada();
    talvex::bench::IdaEVoltaHttp piso(e.sefaz.url(QStringLiteral("x")), e.chaves);
    const QStringList servicos{talvex::test::sefaz_cte::Status, talvex::test::sefaz_cte::RecepcaoSinc,
                               talvex::test::sefaz_cte::Consulta};
    size_t desde = 0;
    talvex::bench::Alternar(
        state,
        [&] {
            // Marks where this round's requests begin, so that the floor repeats these and not
            // those of earlier rounds.
            desde = e.sefaz.requisicoes().size();
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < 50; ++i) {
                // Emptied each time so that a send carries one document, the one Items(0) then
                // checks.
                e.cte.Conhecimentos().Clear();
                e.adicionar();
                if (!e.cte.Enviar(qint64(e.numero), false, true) ||
                    !e.cte.Conhecimentos().Items(0)->Confirmado()) {
                    state.SkipWithError("CT-e não autorizado");
                    break;
                }
            }
            return double(t.nsecsElapsed()) / 1e9;
        },
        [&] { return piso.segundos(talvex::bench::pedidosDesde(e.sefaz, desde, servicos)); });
    // Each iteration sends 50 documents, so five make 250, which the library divides by the
    // measured time.
    state.counters["docs/s"] =
        benchmark::Counter(50.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CTe50Sincronos)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(talvex::bench::iterations(5));

} // namespace

// The application object exists before the run starts, and so before the benchmark builds its
// fixture.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The authorisation road against the loopback authority (its xmlsec1 check off): documents generated,
// signed, validated, sent synchronously, joined with their protocols and saved; and a batch of 50 answered
// at its first receipt query. Each beside its floor in alternating blocks of the same run: the requests the
// road has just made sent again by a bare HTTPS client to the same authority (IdaEVoltaHttp).

#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/nfe/nfe_ws_autorizacao.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "platform/net/ssl.h"
#include "tests/fiscal/nfe/nfe_component_fixture.h"
#include "tests/fiscal/nfe/nfe_model_fixture.h"

#include "alternado.h"
#include "ida_e_volta_http.h"
#include "sefaz_nfe.h"
#include "test_paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The account, the simulated authority and the component that both benchmarks share. Declaration
// order matters: autoridade is built over sefaz, so sefaz must precede it, and members are
// destroyed in reverse, so nfe goes before the server it talks to and the temporary folder goes
// last.
struct Estrada {
    QTemporaryDir pasta;
    talvex::test::SefazSimulador sefaz{nfePkiDeTeste()};
    talvex::test::SefazNFe autoridade{sefaz, talvex::test::schemaPath(QStringLiteral("nfe/PL_009_V4"))};
    TRUVeNFe nfe;
    int numero = 1;

    Estrada() {
        nfe_teste::fusoPCN();
        autoridade.setConferirAssinatura(false);
        // The service list embedded in the program is rewritten by autoridade and saved in the
        // temporary folder, so the component takes its addresses from a file, as it normally
        // would. The close flushes the text before the path is handed over.
        QFile embutida(QStringLiteral(":/servicos/RUVeNFeServicos.ini"));
        embutida.open(QIODevice::ReadOnly);
        QFile f(pasta.filePath(QStringLiteral("servicos.ini")));
        f.open(QIODevice::WriteOnly);
        f.write(autoridade.iniServicos(QString::fromUtf8(embutida.readAll())).toUtf8());
        f.close();
        TConfiguracoesNFe& c = nfe.Configuracoes();
        c.Arquivos().SetIniServicos(f.fileName());
        c.Arquivos().SetPathSchemas(talvex::test::schemaPath(QStringLiteral("nfe/PL_009_V4")));
        c.Arquivos().SetPathSalvar(pasta.filePath(QStringLiteral("salvar")));
        c.Arquivos().PathNFe = pasta.filePath(QStringLiteral("nfe"));
        c.Arquivos().Salvar = true;
        c.Arquivos().SalvarApenasNFeProcessadas = true;
        c.Geral().Salvar = false;
        c.Certificados().SetDadosPFX(nfePkiDeTeste().clientPkcs12);
        c.Certificados().SetSenha(nfePkiDeTeste().clientPkcs12Password.toUtf8());
        c.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        c.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        c.WebServices().SetUF(QStringLiteral("SP"));
        c.WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
        // A manual zone keeps the host's own time zone out of the configuration.
        c.WebServices().TimeZoneConf = {TTimeZoneModoDeteccao::tzManual, QStringLiteral("-03:00")};
        c.WebServices().AguardarConsultaRet = 0;
        nfe.SSL().ArquivoCA = nfePkiDeTeste().caFile;
        nfe.CarregarIniParams(false);
        // An empty wait function replaces the pause around receipt queries, so no sleeping enters
        // the measured time.
        nfe.WebServices().Retorno().Aguardar = [](unsigned) {};
    }

    // A new document (new number, so a new key) of that many items.
    void adicionar(int itens) {
        NotaFiscal* n = nfe.NotasFiscais().Add();
        TNFe& d = n->NFe();
        nfe_teste::preencher(d);
        for (int i = 0; i < itens; ++i)
            nfe_teste::itemTotaisEPagamento(d)->Prod.nItem = i + 1;
        // The payment list is emptied after the items are in, so exactly one payment remains
        // however many items were added.
        d.pag.Clear();
        TpagCollectionItem* p = d.pag.New();
        p->tPag = RUVeNFeConversao::TDFeFormaPagamento::fpDinheiro;
        p->vPag = 105;
        d.Emit.CNPJCPF = QStringLiteral("06929383000163");
        d.Ide.tpAmb = TRUVeTipoAmbiente::taHomologacao;
        // numero is raised before use, so the first document is 2 with cNF 10000002. Callers read
        // numero afterwards as the batch number.
        d.Ide.nNF = ++numero;
        d.Ide.cNF = 10000000 + numero;
    }
};

// Built on the first call, hence after main has created the application object, and kept for the
// whole process: repeated runs of a benchmark pay no second setup and numero never restarts.
Estrada& estrada() {
    static Estrada e;
    return e;
}

// Only requests to these services are picked for the floor to resend.
const QStringList kServicos{talvex::test::sefaz_nfe::Status, talvex::test::sefaz_nfe::Autorizacao,
                            talvex::test::sefaz_nfe::RetAutorizacao, talvex::test::sefaz_nfe::Consulta};

// The road timed, then its requests of this run sent again bare.
void alternar(benchmark::State& state, const std::function<bool()>& estradaOk) {
    // desde links the two lambdas. With 12 requests already logged, the road sets it to 12 and the
    // floor resends from index 12 on. It is read anew before each road run because the floor's own
    // requests reach the same authority.
    Estrada& e = estrada();
    talvex::bench::IdaEVoltaHttp piso(e.sefaz.url(QStringLiteral("x")), nfePkiDeTeste());
    size_t desde = 0;
    talvex::bench::Alternar(
        state,
        [&] {
            desde = e.sefaz.requisicoes().size();
            QElapsedTimer t;
            t.start();
            // A failure marks the benchmark as skipped, but the lambda still has to return a time.
            if (!estradaOk())
                state.SkipWithError("documento não autorizado");
            return double(t.nsecsElapsed()) / 1e9;
        },
        [&] { return piso.segundos(talvex::bench::pedidosDesde(e.sefaz, desde, kServicos)); });
}

// Clearing and filling the list are part of the timed road. The argument is the number of items in
// one document, not of documents, and the note is looked at only if Enviar returned true.
void BM_EnviarSincrono(benchmark::State& state) {
    Estrada& e = estrada();
    alternar(state, [&] {
        e.nfe.NotasFiscais().Clear();
        e.adicionar(int(state.range(0)));
        return e.nfe.Enviar(e.numero, false, true) && e.nfe.NotasFiscais()[0]->Confirmada();
    });
    // One document per iteration whatever its item count: 20 iterations in 4 s give 5 docs/s.
    state.counters["docs/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EnviarSincrono)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond)->UseManualTime();

// Each run adds 50 one-item notes, so numero advances by 50 and the batch takes the number of its
// last note. Success is what Enviar returns.
void BM_Lote50Recibo(benchmark::State& state) {
    Estrada& e = estrada();
    alternar(state, [&] {
        e.nfe.NotasFiscais().Clear();
        for (int i = 0; i < 50; ++i)
            e.adicionar(1);
        return e.nfe.Enviar(e.numero, false, false);
    });
    // Scaled by the batch size: 10 iterations count as 500 documents.
    state.counters["docs/s"] =
        benchmark::Counter(50.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Lote50Recibo)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

// The application object comes first because the first benchmark to run builds the shared fixture,
// which uses Qt networking.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

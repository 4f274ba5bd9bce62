// A shop's sale from "Salvar" to its NF-e authorised and its DANFE PDF written, against the cluster of
// scripts/test-db and the loopback tax authority: three items with a discount and two instalments saved
// (stock and instalments), then the desk's road (number, fill, sign, schema, send, answer stored, XML and
// PDF saved). Typing the items is not timed. Beside it, in alternating blocks of the same run, its floor:
// the statements the program's connections sent, with the same values, sent again by bare libpq (one
// connection for each of the program's) to a twin database seeded alike, after the statements of the setup
// and the typing (untimed); and the requests the authority received sent again by a bare HTTPS client. What
// the program adds over it is its own work: the document filled, signed and validated, the DANFE drawn.
#include "alternado.h"
#include "bench_mode.h"
#include "emissao_simulada.h"
#include "ida_e_volta_http.h"
#include "psql_peer.h"

#include "data/tdm.h"
#include "host/familia_nfe.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "sales/estrada_nfe.h"
#include "sales/venda_dados.h"
#include "sales/venda_parcelas.h"
#include "sefaz_nfe.h"
#include "sefaz_server.h"
#include "tests/fiscal/nfe/nfe_component_fixture.h"
#include "tests/fiscaltables/fiscal_fixture.h"
#include "tests/sales/consultas_do_modulo.h"

#include <QApplication>
#include <QDirIterator>
#include <benchmark/benchmark.h>

namespace {

// Both pointers are borrowed from main, which owns the databases on its stack. They are set before
// the benchmarks run and go back to null before the databases are destroyed, so they are valid
// only inside a benchmark.
talvex::test::TestDatabase* g_db = nullptr;
// The floor writes here, so its replay never touches the rows the program is working on.
talvex::test::TestDatabase* g_gemeo = nullptr;
const QString kCNPJEmpresa = QStringLiteral("06.929.383/0001-63"); // the simulator's taxpayer certificate

// Puts in the rows a sale needs. Both databases must get the same ones, because the replay sends
// the program's own values (customer 10, salesperson 7, payment form 1) to the twin. Payment form
// 1 gives two instalments, at 30 and 60 days, and each product starts with 1,000,000 in stock, so
// repeated sales do not use it up.
void semear(talvex::test::TestDatabase& db) {
    for (
        const char* sql : {
            R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES (3550308, 35, 'SAO PAULO', 'SP'))",
            R"(INSERT INTO "CADPAISES" ("BACEN", "NOME", "NOME_PT") VALUES (1058, 'BRAZIL', 'BRASIL'))",
            R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "NOMEFANT", "CPF", "TIPO_DOC", "RG", "TIPO_LOGRADOURO",
                "LOGRADOURO", "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP", "CODCIDADE", "TEL")
                VALUES (1, 'EMPRESA TESTE LTDA', 'EMPRESA TESTE', '06.929.383/0001-63', 'CNPJ', '112.006.603.110',
                'RUA', 'DOS PATRIOTAS', '897', 'IPIRANGA', 'SAO PAULO', 'SP', '04207-040', 3550308,
                '(11) 2063-4455'))",
            R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CPF", "TIPO_DOC", "RG", "RUA", "NUMERO", "BAIRRO",
                "CEP", "CODCIDADE", "CIDADE", "UF", "PAISES_BACEN", "LIMITE_CREDITO", "BLOQUEADO")
                VALUES (10, 'CLIENTE', 'CLIENTE DE TESTE LTDA', '02.536.490/0001-70', 'CNPJ', '110.042.490.114',
                'AV PAULISTA', '1000', 'BELA VISTA', '01310-100', 3550308, 'SAO PAULO', 'SP', 1058, 0, false))",
            R"(INSERT INTO "CADVEND" ("CODVEND", "NOME", "INATIVO") VALUES (7, 'ANA', false))",
            R"(INSERT INTO "CADCFOP" ("CODCFOP", "NUMCFOP", "DESCRICAO") VALUES (1, '5.102', 'VENDA DE MERCADORIA'))",
            R"(INSERT INTO "CADFORMAPAGTO" ("CODFORMAPAGTO", "DESCFORMAPAGTO", "PARC", "AUTO_GERAR", "TIPO_PAGTO")
                VALUES (1, '30/60', 2, true, 'BOLETO'))",
            R"(INSERT INTO "CADPARCFORMAPAGTO" ("CODFORMAPAGTO", "NPARC", "QTDEDIAS") VALUES (1, 1, 30), (1, 2, 60))",
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE", "VALORF", "VALORFV", "ST", "NUMCFOP", "NCM",
                "CONTROLA_ESTOQUE", "ESTOQUE", "VALOR_CUSTO_MEDIO")
                SELECT g, 'PRODUTO ' || g, 'UN', 10 + g, 10 + g, '102', '5.102', '09012100', true, 1000000, 1
                FROM generate_series(1, 3) g)",
            R"(INSERT INTO "PARAM_NF" ("CODPARAM") VALUES (1))",
        })
        db.exec(QString::fromUtf8(sql));
    // The user row is built apart because its name is the login of the server in use, the same
    // name VendaDados is later opened with.
    db.exec(QStringLiteral(R"(INSERT INTO "CADUSER" ("CODUSER", "NOME_USUARIO", "GRUPO", "CODVEND") )"
                           R"(VALUES (1, '%1', 'admin', 7))")
                .arg(db.server().user));
}

// Runs the real sale and its replay in turn. Recorders on four connections and a mark in the
// authority's request list tell the floor what to repeat. Each side returns its own seconds.
void BM_VendaAteNFeAutorizada(benchmark::State& state) {
    using talvex::bench::LibpqPeers;
    std::vector<LibpqPeers::Enviado> preparo, timed;
    // The recorders hold this pointer by reference, so changing it sends the statements of all
    // four connections to the other list at once, with no recorder installed again.
    std::vector<LibpqPeers::Enviado>* destino = &preparo;
    // The number n says which libpq connection will replay the statement. One list shared by all
    // connections keeps the order in which their statements were sent.
    const auto gravar = [&](TDBConnection& c, int n) {
        c.SetStatementRecorder([&destino, n](const QString& sql, const QVariantList& v) {
            destino->push_back({n, {sql, v}});
        });
    };
    talvex::test::FiscalDm modulo(*g_db);
    Tdm& dm = *modulo.d;
    // Recording starts before the company is opened, so that the statements of the opening reach
    // the twin too.
    gravar(*dm.ZConnectionEMPRESA, 0);
    gravar(*dm.ZConnectionDB, 1);
    gravar(*dm.ZConnectionAUT, 2);
    modulo.abrirEmpresa(1);
    talvex::test::EmissaoSimulada emissao;
    emissao.PrepararEmpresa(*dm.Ini, *dm.ZQEmpresa, kCNPJEmpresa);
    talvex::sales::EstradaNFe estrada(
        talvex::sales::DadosEstradaNFe::Das(talvex::test::consultasNFeDoModulo(&dm),
                                            modulo.host->Familia<talvex::host::FamiliaNFe>()),
        *modulo.host);
    talvex::sales::VendaDados venda(talvex::test::fonteVendaDoModulo(&dm),
                                    {g_db->server().user, QStringLiteral("admin"), 1});
    gravar(venda.Conexao(), 3);
    // Four peers for the numbers 0 to 3 given to the recorders; a fifth recorded connection would
    // need this count raised.
    LibpqPeers pares(*g_gemeo, 4);
    const talvex::bench::IdaEVoltaHttp http(emissao.Simulador().url(QStringLiteral("x")), nfePkiDeTeste());
    const QStringList servicos{talvex::test::sefaz_nfe::Status, talvex::test::sefaz_nfe::Autorizacao,
                               talvex::test::sefaz_nfe::RetAutorizacao, talvex::test::sefaz_nfe::Consulta};
    size_t desde = 0;
    ScopedScriptedDialogs dialogos;
    QString inesperado;
    // Keeps the first unexpected dialog only. It is never cleared, so the check after each later
    // sale reports it as well.
    dialogos->OnUnscripted = [&inesperado](const QString& problema) {
        if (inesperado.isEmpty())
            inesperado = problema;
    };
    talvex::bench::Alternar(
        state,
        [&] {
            destino = &preparo;
            venda.Incluir();
            TDBQuery& h = venda.ZTVendas();
            h.FieldByName(QStringLiteral("CODCLI")).SetAsInteger(10);
            h.FieldByName(QStringLiteral("CODVEND")).SetAsInteger(7);
            h.FieldByName(QStringLiteral("CODFORMAPAGTO")).SetAsInteger(1);
            // Product p is sold in quantity p. At the seeded prices of 11, 12 and 13 that is 1 x
            // 11 + 2 x 12 + 3 x 13 = 74, and the discount of 5 below leaves 69.
            for (int p = 1; p <= 3; ++p) {
                if (!venda.AdicionaProduto(QString::number(p), QStringLiteral("codigo"), 0))
                    state.SkipWithError("product not found");
                venda.DefinirQuantidade(QString::number(p));
                venda.PostarItem();
            }
            // The order matters: the discount and its origin first, then the totals that take it
            // in, and the instalments last.
            h.FieldByName(QStringLiteral("DESCVALOR")).SetAsFloat(5.0);
            venda.OrigemDesconto = talvex::sales::OrigemDesconto::Valor;
            venda.AtualizaTotalizadores();
            talvex::sales::ParcelasVenda(venda).Calcular();
            // One answer is queued for each sale, ahead of the send that asks the question.
            dialogos->Answer(mrNo); // "Deseja enviar E-mail?"
            // Emptied before the recorders are pointed at it, so it holds the statements of this
            // sale alone.
            timed.clear();
            destino = &timed;
            // The count of requests so far marks where this sale's requests begin.
            desde = emissao.Simulador().requisicoes().size();
            int cod = 0;
            bool salvou = false;
            // Only the save and the send are inside the clock. A refused save leaves early,
            // because there is no sale code to send.
            const double s = talvex::bench::segundos([&] {
                salvou = venda.Salvar();
                if (!salvou)
                    return;
                cod = venda.CodVenda();
                talvex::test::EmissaoSimulada::CriarEnviar(estrada, {cod}, false);
            });
            // From here the program's statements count as preparation again, which keeps the
            // queries of the checks below out of the floor's timed part.
            destino = &preparo;
            if (!salvou) {
                state.SkipWithError("save refused");
                return s;
            }
            const QString status =
                modulo
                    .escalar(QStringLiteral(R"(select "STATUS_COD_ENV" from "VENDAS" where "CODVENDA" = %1)")
                                 .arg(cod))
                    .toString();
            const QString chave =
                modulo
                    .escalar(QStringLiteral(R"(select "CHAVE" from "VENDAS" where "CODVENDA" = %1)").arg(cod))
                    .toString();
            // PDFs of earlier sales stay in the folder, so the file is looked for by this sale's
            // key, without its first three characters, in every subfolder.
            bool pdf = false;
            for (QDirIterator it(emissao.PastaSalvar(), {QStringLiteral("*.pdf")}, QDir::Files,
                                 QDirIterator::Subdirectories);
                 it.hasNext();)
                if (it.next().endsWith(chave.mid(3) + QStringLiteral("-nfe.pdf")))
                    pdf = true;
            // A sale counts only if the stored status is 100 (use authorised), its PDF exists and
            // no dialog came up unscripted; a fast failure would otherwise pass for a good time.
            if (status != QLatin1String("100") || !pdf || !inesperado.isEmpty()) {
                // The four texts go into a single arg call, so a percent sign inside a dialog's
                // message is not taken for a placeholder.
                const std::string erro =
                    QStringLiteral("sale %1: status %2, DANFE %3; %4; %5")
                        .arg(cod)
                        .arg(status, pdf ? QStringLiteral("written") : QStringLiteral("missing"), inesperado,
                             dialogos->Messages().join(QStringLiteral(" | ")))
                        .toStdString();
                state.SkipWithError(erro.c_str());
            }
            return s;
        },
        [&] {
            // What came before (the setup once, then each sale's typing) untimed, then the timed part.
            const double antes = pares.seconds(preparo);
            // Emptied once replayed, or the next round would send the same inserts to the twin
            // again.
            preparo.clear();
            // A negative time means the replay failed; it is handed on in place of a measurement.
            if (antes < 0)
                return antes;
            // Must follow the preparation, since these statements work on the state it leaves in
            // the twin.
            const double banco = pares.seconds(timed);
            const double ida =
                http.segundos(talvex::bench::pedidosDesde(emissao.Simulador(), desde, servicos));
            return banco < 0 || ida < 0 ? -1 : banco + ida;
        });
    // The recorders refer to local variables of this function, so they are removed before it ends
    // and nothing sent during teardown is recorded.
    for (TDBConnection* c :
         {dm.ZConnectionEMPRESA.get(), dm.ZConnectionDB.get(), dm.ZConnectionAUT.get(), &venda.Conexao()})
        c->SetStatementRecorder({});
    // The number of statements in the last sale, since the list is emptied for each one.
    state.counters["comandos"] = double(timed.size());
}

} // namespace

// Manual time makes the report use the seconds handed over by the benchmark; the loop's own clock
// would include the typing and the floor.
BENCHMARK(BM_VendaAteNFeAutorizada)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(talvex::bench::iterations(20));

int main(int argc, char** argv) {
    // Has to come before QApplication, which picks its platform when constructed. A platform
    // already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    talvex::test::TestDatabase db(QStringLiteral("bench-venda-nfe"));
    if (!db.isValid())
        return 1;
    talvex::test::TestDatabase gemeo(QStringLiteral("bench-venda-nfe-piso"));
    if (!gemeo.isValid())
        return 1;
    // Both are seeded before any benchmark can see them through the pointers.
    semear(db);
    semear(gemeo);
    g_db = &db;
    g_gemeo = &gemeo;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_db = nullptr;
    g_gemeo = nullptr;
    return 0;
}

// "Importar XML" of the manifest screen: 1,000 NF-e files into one manifest, read, routed by the key in
// their names and added with their values and weights, then the manifest saved with its 1,000 rows, against
// the cluster of scripts/test-db. The files share one authorised NF-e's content under 1,000 names.
#include "bench_mode.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "test_db.h"
#include "test_paths.h"
#include "transport/mdfe_dados.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <benchmark/benchmark.h>

namespace {

talvex::test::TestDatabase* g_db = nullptr;
QStringList g_arquivos;

std::unique_ptr<TDBConnection> conectar() {
    auto c = std::make_unique<TDBConnection>(QStringLiteral("bench-mdfe-") +
                                             QUuid::createUuid().toString(QUuid::WithoutBraces));
    c->HostName = g_db->server().host;
    c->Port = g_db->server().port;
    c->Database = g_db->name();
    c->User = g_db->server().user;
    c->Password = g_db->server().password;
    c->AutoCommit = false;
    c->Connect();
    return c;
}

void BM_ImportarNFe(benchmark::State& state) {
    auto conexao = conectar();
    TDBQuery empresa(conexao.get());
    empresa.SQL.SetText(QStringLiteral(R"(select * from "CADEMP" where "CODEMP" = 1)"));
    empresa.Open();
    talvex::transport::MdfeDados dados(*conexao, empresa, QStringLiteral("bench"));
    int importados = 0;
    for (auto _ : state) {
        dados.Incluir();
        TDataSet& h = dados.Cabecalho();
        h.FieldByName(QStringLiteral("C_MUN_CARREGA")).SetAsInteger(3550308);
        h.FieldByName(QStringLiteral("C_MUN_DESCARREGA")).SetAsInteger(4106902);
        h.FieldByName(QStringLiteral("CODVEICULO_PRINCIPAL")).SetAsInteger(1);
        h.FieldByName(QStringLiteral("CODCONDUTOR")).SetAsInteger(1);
        importados = dados.ImportarXML(g_arquivos).Importados;
        dados.Salvar();
    }
    if (importados != g_arquivos.size())
        state.SkipWithError("not every file was imported");
    state.counters["arquivos"] = importados;
    state.counters["arquivos_por_s"] =
        benchmark::Counter(double(importados) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ImportarNFe)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(talvex::bench::iterations(3))
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    talvex::test::TestDatabase db(QStringLiteral("bench-mdfe"));
    if (!db.isValid())
        return 1;
    db.exec(QStringLiteral(
        R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES )"
        R"((3550308, 35, 'São Paulo', 'SP'), (4106902, 41, 'Curitiba', 'PR'); )"
        R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF", "UF", "CEP", "CODCIDADE") VALUES )"
        R"((1, 'TRANSPORTES TESTE LTDA', '06.929.383/0001-63', 'SP', '01001-000', 3550308); )"
        R"(INSERT INTO "VEICULOS" ("CODVEICULO", "PLACA", "UF", "TIPO_VEICULO") VALUES (1, 'ABC1D23', 'SP', 'Tração'); )"
        R"(INSERT INTO "CONDUTORES" ("CODCONDUTOR", "NOME", "CPF") VALUES (1, 'JOSE DA SILVA', '123.456.789-09'))"));
    QFile modelo(talvex::test::fixturePath(QStringLiteral("nfe/2017protocoled.xml")));
    if (!modelo.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray conteudo = modelo.readAll();
    QTemporaryDir pasta;
    for (int i = 1; i <= 1000; ++i) {
        const QString nome = QStringLiteral("3517035871652300011955001") +
                             QStringLiteral("%1").arg(i, 9, 10, QLatin1Char('0')) +
                             QStringLiteral("1000000300-nfe.xml");
        QFile f(QDir(pasta.path()).filePath(nome));
        if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
            return 1;
        g_arquivos << f.fileName();
    }
    g_db = &db;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_db = nullptr;
    return 0;
}

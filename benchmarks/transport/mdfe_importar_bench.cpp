// "Importar XML" of the manifest screen: 1,000 NF-e files into one manifest, read, routed by the key in
// their names and added with their values and weights, then the manifest saved with its 1,000 rows, against
// the cluster of scripts/test-db. The files share one authorised NF-e's content under 1,000 names. Beside it,
// in alternating blocks of the same run, its floor: the same files read and parsed by bare libxml2, the
// number, key, total and gross weights taken from each tree, and the same 1,000 rows inserted through bare
// libpq on a kept connection (rolled back).
#include "alternado.h"
#include "bench_mode.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "psql_peer.h"
#include "test_db.h"
#include "test_paths.h"
#include "transport/mdfe_dados.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <cstring>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

// Points at the database on main's stack, and is set only while the benchmarks run; conectar and
// BM_ImportarNFe use it without a check.
talvex::test::TestDatabase* g_db = nullptr;
// Full paths, filled by main before the benchmarks start; the import and the floor read the same
// files.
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

// The text of the first element named `nome` under `no`, depth first.
QByteArray texto(xmlNodePtr no, const char* nome) {
    // A null node counts as one without children. Names are compared without their namespace
    // prefix, which libxml2 keeps apart.
    for (xmlNodePtr c = no ? no->children : nullptr; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        if (std::strcmp(reinterpret_cast<const char*>(c->name), nome) == 0) {
            xmlChar* t = xmlNodeGetContent(c);
            const QByteArray r(reinterpret_cast<const char*>(t));
            xmlFree(t);
            return r;
        }
        const QByteArray r = texto(c, nome);
        // isNull and not isEmpty: an element that is found but empty also ends the search, and
        // only a null array means that there was none.
        if (!r.isNull())
            return r;
    }
    return {};
}

// The sum of every `pesoB` under `no`.
double pesos(xmlNodePtr no) {
    double p = 0;
    for (xmlNodePtr c = no ? no->children : nullptr; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        if (std::strcmp(reinterpret_cast<const char*>(c->name), "pesoB") == 0) {
            xmlChar* t = xmlNodeGetContent(c);
            // Weights of 10.500 and 4.250 give 14.75; a text that is not a number adds 0.
            p += QByteArray(reinterpret_cast<const char*>(t)).toDouble();
            xmlFree(t);
        } else {
            p += pesos(c);
        }
    }
    return p;
}

// The floor: every file parsed by libxml2, its values taken, and its row inserted through libpq.
double piso(talvex::bench::LibpqPeer& peer, int codMdfe) {
    // The reading and parsing of all the files is timed here as one span; the database part is
    // timed by the peer, statement by statement, and added to it.
    double total = talvex::bench::segundos([&] {
        for (const QString& nome : g_arquivos) {
            QFile f(nome);
            if (!f.open(QIODevice::ReadOnly))
                return;
            const QByteArray xml = f.readAll();
            xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr,
                                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
            // A file that does not parse gives a null document and a null root, which texto, pesos
            // and xmlFreeDoc all accept.
            xmlNodePtr raiz = xmlDocGetRootElement(doc);
            // The values are not used further, so DoNotOptimize keeps the compiler from dropping
            // the work that finds them.
            benchmark::DoNotOptimize(texto(raiz, "nNF"));
            benchmark::DoNotOptimize(texto(raiz, "chNFe"));
            benchmark::DoNotOptimize(texto(raiz, "vNF"));
            benchmark::DoNotOptimize(pesos(raiz));
            xmlFreeDoc(doc);
        }
    });
    // The transaction is rolled back at the end, so each round inserts the same 1,000 keys without
    // meeting those of the round before. Both commands count in the time.
    const double inicio = peer.seconds({QStringLiteral("begin")}, {});
    if (inicio < 0)
        return inicio;
    total += inicio;
    static const QString insere =
        QStringLiteral(R"(insert into "MDFE_NFE" ("CODMDFE", "N_NFE", "CHAVE_NFE", "TOTAL", "PESO_BRUTO") )"
                       R"(values (:mdfe, :numero, :chave, :total, :peso))");
    for (int i = 0; i < g_arquivos.size(); ++i) {
        // One call per row, so each insert pays its own round trip. The key is the first 44
        // characters of the file's name; the number, total and weight are made up here and do not
        // come from the parsed trees.
        const double s =
            peer.seconds({insere}, {{QStringLiteral("mdfe"), codMdfe},
                                    {QStringLiteral("numero"), i + 1},
                                    {QStringLiteral("chave"), QFileInfo(g_arquivos[i]).fileName().left(44)},
                                    {QStringLiteral("total"), 100.0},
                                    {QStringLiteral("peso"), 10.0}});
        if (s < 0)
            return s;
        total += s;
    }
    const double fim = peer.seconds({QStringLiteral("rollback")}, {});
    return fim < 0 ? fim : total + fim;
}

void BM_ImportarNFe(benchmark::State& state) {
    auto conexao = conectar();
    TDBQuery empresa(conexao.get());
    empresa.SQL.SetText(QStringLiteral(R"(select * from "CADEMP" where "CODEMP" = 1)"));
    empresa.Open();
    talvex::transport::MdfeDados dados(*conexao, empresa, QStringLiteral("bench"));
    talvex::bench::LibpqPeer peer(*g_db);
    // Shared by the two lambdas: the import sets codMdfe and the floor inserts its rows under it,
    // so it is 0 until an import has run.
    int importados = 0, codMdfe = 0;
    talvex::bench::Alternar(
        state,
        [&] {
            return talvex::bench::segundos([&] {
                // The timed span covers the new manifest, its header, the import and the save.
                dados.Incluir();
                TDataSet& h = dados.Cabecalho();
                // The city, vehicle and driver codes here are those of the rows main inserts, and
                // must be changed together with them.
                h.FieldByName(QStringLiteral("C_MUN_CARREGA")).SetAsInteger(3550308);
                h.FieldByName(QStringLiteral("C_MUN_DESCARREGA")).SetAsInteger(4106902);
                h.FieldByName(QStringLiteral("CODVEICULO_PRINCIPAL")).SetAsInteger(1);
                h.FieldByName(QStringLiteral("CODCONDUTOR")).SetAsInteger(1);
                importados = dados.ImportarXML(g_arquivos).Importados;
                dados.Salvar();
                codMdfe = dados.CodMDFe();
            });
        },
        [&] { return piso(peer, codMdfe); });
    // importados is overwritten in each round, so this checks the last import only.
    if (importados != g_arquivos.size())
        state.SkipWithError("not every file was imported");
    state.counters["arquivos"] = importados;
}
// With manual time the library reports the seconds handed to it and not its own clock.
BENCHMARK(BM_ImportarNFe)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(talvex::bench::iterations(3))
    ->UseManualTime();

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
    // Deletes the folder when it goes out of scope, so it has to live in main until the benchmarks
    // are done.
    QTemporaryDir pasta;
    // Each name starts with a key of 44 digits: 25 fixed ones, i padded to 9 and 10 fixed ones.
    // File 7 has 000000007 in the middle, so the keys all differ while the content is the same.
    for (int i = 1; i <= 1000; ++i) {
        const QString nome = QStringLiteral("3517035871652300011955001") +
                             QStringLiteral("%1").arg(i, 9, 10, QLatin1Char('0')) +
                             QStringLiteral("1000000300-nfe.xml");
        QFile f(QDir(pasta.path()).filePath(nome));
        // A short write counts as a failure too. f closes at the end of each turn, so the files
        // are complete before the benchmarks read them.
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

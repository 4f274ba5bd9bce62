/*
 * Exercises the person register against a real database, from lookups and invoice import to
 * searching, saving and the lists that hang on a person. One database serves the whole suite:
 * SetUp empties the tables and builds a new module, and each test adds the people it needs with
 * pessoa(). Most tests then call abrir() for a PessoaDados on the module's connection settings and
 * drive it as a screen would: open or include, edit, save or cancel. Results are checked in the
 * loaded queries and, where storage matters, by reading the tables back with ler().
 */
#include "registers/dao_pessoa.h"
#include "registers/frm_pessoa.h"
#include "registers/pessoa_dados.h"
#include "registers/registers_exceptions.h"

#include "app/telas_pessoa.h"
#include "cep_simulado.h"
#include "dm_fixture.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_reader.h"
#include "platform/db/query.h"
#include "test_paths.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace talvex::registers;
using talvex::test::ModuloNoBanco;
using talvex::test::TestDatabase;

namespace {

// People, cities and sales as a small shop has them.
class PessoaTest : public ::testing::Test {
protected:
    // The database is created once for all tests, so what one test leaves behind is visible to the
    // next unless SetUp or TearDown removes it.
    static void SetUpTestSuite() { s_db = std::make_unique<TestDatabase>(QStringLiteral("pessoa")); }
    static void TearDownTestSuite() { s_db.reset(); }

    void SetUp() override {
        // A test that fills a table not named here must add it, or its rows reach the tests that
        // run later. RESTART IDENTITY also sets the numbering owned by these tables back to its
        // start.
        for (const char* t :
             {"CADCLI", "CADCIDADE", "CADPAISES", "CADVEICULO", "VENDAS", "VCTOVENDA", "ITEM_CLIENTE_VEND",
              "ITEM_CIDADE_VEND", "CADVEND", "REFCOMERCIAL", "CADCCCLI", "IMAGEM_VEICULO"})
            s_db->exec(QStringLiteral(R"(TRUNCATE "%1" RESTART IDENTITY)").arg(QLatin1String(t)));
        // Three cities in three states. The duplicate rules need two different cities, and the
        // state registration checks need the state of each one.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES )"
            R"((3550308, 35, 'São Paulo', 'SP'), (3304557, 33, 'Rio de Janeiro', 'RJ'), (3106200, 31, 'Belo Horizonte', 'MG'))"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADPAISES" VALUES (1058, 'Brasil', 'Brasil'), (1600, 'China', 'China'))"));
        modulo = std::make_unique<ModuloNoBanco>(*s_db);
        InstalarVendasPessoa(modulo->dados());
    }
    void TearDown() override {
        // PessoaDados was built with the module's queries, so it goes first. Both are released
        // before the trigger is dropped, because DROP TRIGGER needs an exclusive lock and would
        // wait for a transaction still open on VENDAS. Dropping it here also covers a test that
        // stopped halfway.
        dados.reset();
        modulo.reset();
        s_db->exec(QStringLiteral(R"(DROP TRIGGER IF EXISTS falha_vendas ON "VENDAS")"));
    }

    // Adds an active person in São Paulo whose NOME and RAZAOSOC are the same. Dollar quoting lets
    // the name hold apostrophes, as in x' OR '1'='1. The extra text is raw SQL for the SET list
    // and must not contain a marker such as %1, because the next arg call would fill it.
    void pessoa(int cod, const QString& nome, const QString& extra = QString()) {
        s_db->exec(QStringLiteral(
                       R"SQL(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CODCIDADE", "INATIVO"))SQL"
                       R"SQL( VALUES (%1, $n$%2$n$, $n$%2$n$, 3550308, false))SQL")
                       .arg(cod)
                       .arg(nome));
        if (!extra.isEmpty())
            s_db->exec(QStringLiteral(R"(UPDATE "CADCLI" SET %1 WHERE "CODCLI" = %2)").arg(extra).arg(cod));
    }
    PessoaDados& abrir(bool petShop = false) {
        // Each call replaces the previous PessoaDados, so a reference returned by an earlier call
        // is no longer valid.
        dados = std::make_unique<PessoaDados>(SessaoDaConexao(*modulo->dados().ZConnectionDB), petShop,
                                              modulo->consultasPessoa());
        // This name is what a save writes into the OPERADOR column.
        dados->Usuario = QStringLiteral("OPERADOR1");
        dados->AbrirListas();
        return *dados;
    }
    // Returns the codes in the order of the loaded rows, so comparing the joined text checks the
    // sort order as well as who was found.
    QStringList codigos(PessoaDados& d) {
        QStringList r;
        TDBQuery& c = d.Consulta();
        for (int i = 0; i < c.RecordCount(); ++i)
            r << c.ValueAt(i, QStringLiteral("CODCLI")).toString();
        return r;
    }
    QVariant ler(const QString& sql) { return modulo->ler(sql); }

    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
    // Declared after modulo, so it is destroyed before it even if TearDown has not run.
    std::unique_ptr<PessoaDados> dados;
};

// ---- data access ---------------------------------------------------------------------------------------

TEST_F(PessoaTest, LookupsFindByDocumentAndCityName) {
    pessoa(1, QStringLiteral("FORNECEDORA"), QStringLiteral(R"("CPF" = '11.222.333/0001-81')"));
    TModeloDAOPessoa pessoas(modulo->consultasPessoa());
    TModeloDAOCidade cidades(*modulo->dados().ZQCidade);
    struct Caso {
        const char* nome;
        std::function<int()> acao;
        int esperado;
    } casos[] = {
        {"CNPJ as bare digits finds the formatted one",
         [&] {
             // This lookup leaves its result in the module's ZQPessoa, so the code is read from
             // there. The city lookup returns the code itself, and 0 when nothing matches.
             pessoas.ConsultarPorCpfCnpj(QStringLiteral("11222333000181"));
             return modulo->dados().ZQPessoa->FieldByName(QStringLiteral("CODCLI")).AsInteger();
         },
         1},
        {"city name with spaces and without accents",
         [&] { return cidades.ConsultarPorNome(QStringLiteral("  sao paulo ")); }, 3550308},
        {"unknown city", [&] { return cidades.ConsultarPorNome(QStringLiteral("Atlântida")); }, 0},
        {"quote in the name stays text",
         [&] { return cidades.ConsultarPorNome(QStringLiteral("x' or '1'='1")); }, 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.acao(), c.esperado) << c.nome;
}

TEST_F(PessoaTest, NFePartiesBecomePeopleWithTheirPostalCodeKept) {
    QFile f(talvex::test::fixturePath(QStringLiteral("pessoas/nfe_partes.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TNFe nfe;
    TNFeXmlReader leitor(&nfe);
    // The reader works on the text in Arquivo and fills nfe, so both the assignment and LerXml
    // must come before the people are created.
    leitor.Arquivo = f.readAll();
    ASSERT_TRUE(leitor.LerXml());
    TModeloDAOPessoa dao(modulo->consultasPessoa());
    const int emitente = dao.CadastrarCliente(nfe, TTipoCliente::tcEmitente);
    const int destinatario = dao.CadastrarCliente(nfe, TTipoCliente::tcDestinatario);
    // Casting to text lets one table of strings check codes, flags and names alike. A NULL also
    // comes back as an empty string, so the empty DADOS_ADIC below does not tell the two apart.
    const auto col = [&](int cod, const char* c) {
        return ler(QStringLiteral(R"(select "%1"::text from "CADCLI" where "CODCLI" = %2)")
                       .arg(QLatin1String(c))
                       .arg(cod))
            .toString();
    };
    // The postal codes start with zero: kept as a number, 01001000 would come back as 1001000. The
    // documents are stored with their punctuation, and the CNAE note is expected for the issuer
    // only.
    struct Caso {
        int cod;
        const char* coluna;
        const char* valor;
    } casos[] = {{emitente, "CEP", "01001000"},
                 {emitente, "NOME", "PADARIA DA SE"},
                 {emitente, "RAZAOSOC", "PADARIA SE LTDA"},
                 {emitente, "DADOS_ADIC", "CNAE: 1091101"},
                 {emitente, "CPF", "11.222.333/0001-81"},
                 {emitente, "RG", "110042490114"},
                 {emitente, "CODCIDADE", "3550308"},
                 {emitente, "CLIENTE", "false"},
                 {destinatario, "CEP", "09010000"},
                 {destinatario, "NOME", "MARIA DA SILVA"},
                 {destinatario, "EMAIL", "maria@example.com"},
                 {destinatario, "DADOS_ADIC", ""},
                 {destinatario, "CPF", "529.982.247-25"}};
    for (const Caso& c : casos)
        EXPECT_EQ(col(c.cod, c.coluna), QString::fromUtf8(c.valor)) << c.cod << " " << c.coluna;
    // The recipient gets a later code than the issuer, so the second call did not reuse the first
    // person's row.
    EXPECT_GT(destinatario, emitente);
}

TEST_F(PessoaTest, SellerLinksCommitOnlyTheirOwnRows) {
    pessoa(1, QStringLiteral("ANA"));
    pessoa(2, QStringLiteral("BETO"));
    // Another screen's pending change on the work connection.
    modulo->trabalho().ExecSQL(
        QStringLiteral(R"(UPDATE "CADCLI" SET "NOME" = 'PENDENTE' WHERE "CODCLI" = 2)"));
    TModeloDAOPessoa dao(modulo->consultasPessoa());
    dao.VincularClienteVendedor(QStringLiteral("7"), QStringLiteral("3550308"), QStringLiteral("1"),
                                QStringLiteral("VENDEDOR D'ÁVILA"), QStringLiteral("ANA"),
                                QStringLiteral("1"));
    dao.VincularClienteVendedor(QStringLiteral("7"), QStringLiteral("3550308"), QStringLiteral("2"),
                                QStringLiteral("VENDEDOR D'ÁVILA"), QStringLiteral("BETO"), QString());
    // Two people of the same city linked to seller 7 share one city row but have one client row
    // each. The apostrophe in the seller's name must come through unchanged.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ITEM_CIDADE_VEND")")).toInt(), 1);
    EXPECT_EQ(ler(QStringLiteral(R"(select "NOME_VENDEDOR" from "ITEM_CIDADE_VEND")")).toString(),
              QStringLiteral("VENDEDOR D'ÁVILA"));
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ITEM_CLIENTE_VEND")")).toInt(), 2);
    dao.ExcluirClienteVendedor(QStringLiteral("7"), QStringLiteral("1"));
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ITEM_CLIENTE_VEND")")).toInt(), 1);
    // Removing person 1 from the seller leaves the city row in place, as person 2 is still linked
    // there.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ITEM_CIDADE_VEND")")).toInt(), 1);
    // The work connection holds PENDENTE uncommitted. Reading BETO proves that linking and
    // unlinking did not commit that change along with their own.
    EXPECT_EQ(ler(QStringLiteral(R"(select "NOME" from "CADCLI" where "CODCLI" = 2)")).toString(),
              QStringLiteral("BETO"));
    modulo->trabalho().Rollback();
    // A seller code that is not a plain number is refused with an exception instead of becoming
    // part of the condition.
    EXPECT_THROW(dao.ExcluirClienteVendedor(QStringLiteral("7 or 1=1"), QStringLiteral("1")), ERUVeException);
}

// ---- search --------------------------------------------------------------------------------------------

TEST_F(PessoaTest, SearchFilters) {
    // Unless a case says otherwise Pedro is missing because he is inactive, and the plain list
    // runs by name: "1,4,2,5" is JOSÉ ALVES, LUCIA, MARIA JOSE, x'. José's e-mail contains "jose",
    // so a search for JOSE can reach him even while accents count.
    pessoa(
        1, QStringLiteral("JOSÉ ALVES"),
        QStringLiteral(
            R"("EMAIL" = 'jose@x.com', "DATA_NASCIMENTO" = '1980-05-20', "CLIENTE" = true, "CODIGO_INTERNO" = 77)"));
    pessoa(
        2, QStringLiteral("MARIA JOSE"),
        QStringLiteral(
            R"("DATA_NASCIMENTO" = '1990-06-05', "CODCIDADE" = 3304557, "FORNECEDOR" = true, "CPF" = '529.982.247-25')"));
    pessoa(3, QStringLiteral("PEDRO"),
           QStringLiteral(R"("DATA_NASCIMENTO" = '1975-12-25', "INATIVO" = true, "EMAIL" = 'p@x.com')"));
    pessoa(4, QStringLiteral("LUCIA"),
           QStringLiteral(R"("DATA_NASCIMENTO" = '1985-01-05', "EXPOSITOR" = true)"));
    pessoa(5, QStringLiteral("x' OR '1'='1"));
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI") VALUES (10, 1), (11, 2), (12, 2))"));
    // In these rows NP 0 marks an open instalment and NP 1 a closed one: José is expected under
    // open contracts and Maria under closed ones. Maria has two such sales and must still be
    // listed once.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "VCTOVENDA" ("CODVENDA", "CODCLI", "NP") VALUES (10, 1, 0), (11, 2, 1), (12, 2, 1))"));
    // Pedro (inactive) has an open instalment of a replaced sale; Maria was changed late on 31/05.
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI", "SUBSTITUTO") VALUES (13, 3, true))"));
    s_db->exec(QStringLiteral(R"(INSERT INTO "VCTOVENDA" ("CODVENDA", "CODCLI", "NP") VALUES (13, 3, 0))"));
    s_db->exec(
        QStringLiteral(R"(UPDATE "CADCLI" SET "DATA_OPERADOR" = '2024-05-31 18:30' WHERE "CODCLI" = 2)"));
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (9, 'VENDEDOR'))"));
    // The same link is stored twice on purpose: a plain join would list Maria two times.
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "ITEM_CLIENTE_VEND" ("CODCLI", "CODVEND") VALUES (2, 9), (2, 9))"));
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "CADVEICULO" ("CODCLI", "MODELO", "PLACA", "REVISAO_DATA") VALUES (4, 'GOL', 'ABC1234', '2024-05-03'))"));
    // Opened once for the whole table of cases, so a filter left over from one search would show
    // up in the next.
    PessoaDados& d = abrir();
    struct Caso {
        const char* nome;
        std::function<void(FiltroPessoa&)> filtro;
        const char* esperados;
    } casos[] = {
        {"text anywhere", [](FiltroPessoa& f) { f.Texto = QStringLiteral("JOSE"); }, "1,2"},
        {"text at the start (of the e-mail too)",
         [](FiltroPessoa& f) {
             f.Texto = QStringLiteral("MARIA");
             f.Incidencia = false;
         },
         "2"},
        {"text at the start, not inside",
         [](FiltroPessoa& f) {
             // ALVES stands inside the name and not at the start of the name or the e-mail, so
             // with Incidencia off nobody is found.
             f.Texto = QStringLiteral("ALVES");
             f.Incidencia = false;
         },
         ""},
        {"accent-free",
         [](FiltroPessoa& f) {
             // José's e-mail does not contain "jose alves", so only a comparison that ignores the
             // accent of JOSÉ can find him.
             f.Texto = QStringLiteral("JOSE ALVES");
             f.IgnorarAcentos = true;
         },
         "1"},
        {"document digits", [](FiltroPessoa& f) { f.Texto = QStringLiteral("52998"); }, "2"},
        {"code only",
         [](FiltroPessoa& f) {
             // The digit 4 also occurs in Maria's document, so finding person 4 alone shows that
             // only the code is compared.
             f.Texto = QStringLiteral("4");
             f.SomenteCodigo = true;
         },
         "4"},
        {"internal code",
         [](FiltroPessoa& f) {
             f.Texto = QStringLiteral("77");
             f.CodigoInterno = true;
         },
         "1"},
        {"city only",
         [](FiltroPessoa& f) {
             // Maria is the only one moved away from the São Paulo that pessoa() gives to
             // everyone.
             f.Texto = QStringLiteral("RIO");
             f.SomenteCidade = true;
         },
         "2"},
        {"kind", [](FiltroPessoa& f) { f.TipoPessoa = 1; }, "2"},
        {"with e-mail", [](FiltroPessoa& f) { f.SomenteComEmail = true; }, "1"},
        {"inactive", [](FiltroPessoa& f) { f.Inativos = EscolhaPessoa::Sim; }, "3"},
        {"exhibitor", [](FiltroPessoa& f) { f.Expositor = EscolhaPessoa::Sim; }, "4"},
        {"seller, once however many links", [](FiltroPessoa& f) { f.CodVendedor = 9; }, "2"},
        {"contract open", [](FiltroPessoa& f) { f.Contratos = ContratoPessoa::EmAberto; }, "1"},
        {"contract replaced",
         [](FiltroPessoa& f) {
             f.Contratos = ContratoPessoa::Substituidos;
             f.Inativos = EscolhaPessoa::Todos;
         },
         "3"},
        {"last change up to the end of the last day",
         [](FiltroPessoa& f) {
             // Maria's change is stamped 31/05 at 18:30. An end date taken as 31/05 at midnight
             // would leave her out.
             f.DataInicial = QStringLiteral("01/05/2024");
             f.DataFinal = QStringLiteral("31/05/2024");
             f.TipoData = TipoDataPessoa::UltimaAlteracao;
         },
         "2"},
        {"contract closed", [](FiltroPessoa& f) { f.Contratos = ContratoPessoa::Encerrados; }, "2"},
        {"with contract", [](FiltroPessoa& f) { f.Contratos = ContratoPessoa::ComContrato; }, "1,2"},
        {"without contract", [](FiltroPessoa& f) { f.Contratos = ContratoPessoa::SemContrato; }, "4,5"},
        {"birthdays of May",
         [](FiltroPessoa& f) {
             // The year of birth does not count: José, born on 20/05/1980, falls in May 2024.
             f.DataInicial = QStringLiteral("01/05/2024");
             f.DataFinal = QStringLiteral("31/05/2024");
             f.TipoData = TipoDataPessoa::Aniversariante;
         },
         "1"},
        {"birthdays from 15/05 to 10/06",
         [](FiltroPessoa& f) {
             // Day and month must be compared together. Tested alone, no day lies between 15 and
             // 10, yet both 20/05 and 05/06 are inside the range.
             f.DataInicial = QStringLiteral("15/05/2024");
             f.DataFinal = QStringLiteral("10/06/2024");
             f.TipoData = TipoDataPessoa::Aniversariante;
         },
         "1,2"},
        {"birthdays across the year's end",
         [](FiltroPessoa& f) {
             // The range ends earlier in the calendar than it starts, so it has to match dates
             // from 20/12 on or up to 10/01. Pedro (25/12) is expected before Lucia (05/01), so
             // this list is not in name order.
             f.DataInicial = QStringLiteral("20/12/2024");
             f.DataFinal = QStringLiteral("10/01/2025");
             f.TipoData = TipoDataPessoa::Aniversariante;
             f.Inativos = EscolhaPessoa::Todos;
         },
         "3,4"},
        {"vehicle revision in May",
         [](FiltroPessoa& f) {
             f.DataInicial = QStringLiteral("01/05/2024");
             f.DataFinal = QStringLiteral("31/05/2024");
             f.TipoData = TipoDataPessoa::Revisao;
         },
         "4"},
        {"e-mail page filters only while shown", [](FiltroPessoa& f) { f.EmailLista = 0; }, "1,4,2,5"},
        {"e-mail page shown",
         [](FiltroPessoa& f) {
             // EmailLista alone changed nothing in the case before; with PaginaEmailAtiva set only
             // José remains, the one active person with an e-mail.
             f.EmailLista = 0;
             f.PaginaEmailAtiva = true;
         },
         "1"},
        {"injection text stays text",
         [](FiltroPessoa& f) {
             // The stored name starts with a small x, so the match also ignores case. If the
             // quotes ended the text early, the condition '1'='1' would bring everybody.
             f.Texto = QStringLiteral("X' OR '1'='1");
             f.Incidencia = false;
         },
         "5"},
    };
    for (const Caso& c : casos) {
        // A new filter for each case, so that only the fields set by the case differ from the
        // defaults.
        FiltroPessoa f;
        c.filtro(f);
        d.Pesquisar(f);
        EXPECT_EQ(codigos(d).join(u','), QString::fromLatin1(c.esperados)) << c.nome;
        // Total can equal the loaded rows here because five people fit in the first page.
        EXPECT_EQ(d.Total(), codigos(d).size()) << c.nome;
    }
}

TEST_F(PessoaTest, PagesOfEqualNamesNeitherRepeatNorSkip) {
    // The sizes sit around a page of 100 rows: exactly full, one row over, and a partly filled
    // third page.
    for (int n : {100, 101, 250}) {
        s_db->exec(QStringLiteral(R"(TRUNCATE "CADCLI")"));
        // With every name equal, sorting by name alone leaves the order open, and two pages could
        // overlap or miss rows. The order needs a second, unique key to pass.
        s_db->exec(
            QStringLiteral(
                R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "INATIVO") SELECT g, 'IGUAL', false FROM generate_series(1, %1) g)")
                .arg(n));
        // Two links to the seller per person double the joined rows; the count is of people.
        s_db->exec(
            QStringLiteral(
                R"(TRUNCATE "ITEM_CLIENTE_VEND"; INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (9, 'V') )"
                R"(ON CONFLICT DO NOTHING; INSERT INTO "ITEM_CLIENTE_VEND" ("CODCLI", "CODVEND") )"
                R"(SELECT g, 9 FROM generate_series(1, %1) g, generate_series(1, 2))")
                .arg(n));
        // All five sales belong to person 1, which leaves one single person with a contract for
        // the last check.
        s_db->exec(QStringLiteral(
            R"(TRUNCATE "VENDAS"; INSERT INTO "VENDAS" ("CODVENDA", "CODCLI") SELECT g, 1 FROM generate_series(1, 5) g)"));
        PessoaDados& d = abrir();
        FiltroPessoa f;
        f.CodVendedor = 9;
        d.Pesquisar(f);
        EXPECT_EQ(d.Total(), n);
        // Pesquisar has already loaded the first page, so counting starts at 1. Rounding up gives
        // 1 page for 100 people, 2 for 101 and 3 for 250; the full page of 100 must not be
        // followed by an empty one.
        int paginas = 1;
        while (d.CarregarProximaPagina())
            ++paginas;
        EXPECT_EQ(paginas, (n + 99) / 100) << n;
        // Later pages are added to the same query, so after the loop it holds all n people, each
        // of them once.
        QStringList c = codigos(d);
        EXPECT_EQ(c.size(), n);
        c.removeDuplicates();
        EXPECT_EQ(c.size(), n) << n;
        EXPECT_FALSE(d.CarregarProximaPagina());
    }
    FiltroPessoa comVendas;
    comVendas.Contratos = ContratoPessoa::SemContrato;
    // Runs on the data of the last round: 250 people less person 1, who has the sales, makes 249.
    dados->Pesquisar(comVendas);
    EXPECT_EQ(dados->Total(), 249);
}

// ---- record --------------------------------------------------------------------------------------------

TEST_F(PessoaTest, SaveChecksAndStamps) {
    PessoaDados& d = abrir();
    d.Incluir();
    TDBQuery& p = d.Pessoa();
    // Gives the message and the field of a refused save as "message|field", or an empty string
    // when the save went through. Other exceptions are not caught and fail the test.
    const auto falha = [&]() -> QString {
        try {
            d.Salvar();
        } catch (const EPessoaInvalida& e) {
            return e.Message() + u'|' + e.Campo;
        }
        return {};
    };
    // The checks run in a fixed order and stop at the first failure: name, company name, city. The
    // record stays in edit after each refusal, so the next step can correct it and save again.
    EXPECT_EQ(falha(), QStringLiteral("Informe o Nome Fantasia!|NOME"));
    p.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("LOJA"));
    EXPECT_EQ(falha(), QStringLiteral("Informe a Razão Social!|RAZAOSOC"));
    // Leaving the name box copies the name into the still empty RAZAOSOC, which satisfies the
    // second check.
    d.NomeDeixado();
    EXPECT_EQ(p.FieldByName(QStringLiteral("RAZAOSOC")).AsString(), QStringLiteral("LOJA"));
    EXPECT_EQ(falha(), QStringLiteral("Informe a Cidade!|CODCIDADE"));
    EXPECT_TRUE(d.Editando());
    // Abroad: city 0 passes.
    p.FieldByName(QStringLiteral("PAISES_BACEN")).SetAsInteger(1600);
    // The city is filled with São Paulo on purpose while the country is 1600. The save is expected
    // to store 0 in its place, read back below.
    p.FieldByName(QStringLiteral("CODCIDADE")).SetAsInteger(3550308);
    p.FieldByName(QStringLiteral("BLOQUEADO")).SetAsBoolean(true);
    p.FieldByName(QStringLiteral("SALARIO")).SetAsString(QStringLiteral("1500.10"));
    p.FieldByName(QStringLiteral("INSALUBRIDADE")).SetAsString(QStringLiteral("300.25"));
    // The total is the sum of both amounts, 1500.10 + 300.25 = 1800.35. It is later compared
    // exactly, so a stray last digit in the stored value would fail.
    d.AtualizarTotalSalario();
    d.DefinirSenha(QStringLiteral("segredo"));
    EXPECT_EQ(falha(), QString());
    const int cod = d.CodigoPessoa();
    ASSERT_GT(cod, 0);
    // The code is joined on with + so that %1 stays free for the column name in each query that
    // follows.
    const QString sel = QStringLiteral(R"(select %1 from "CADCLI" where "CODCLI" = )") + QString::number(cod);
    EXPECT_EQ(ler(sel.arg(QStringLiteral(R"("CODCIDADE")"))).toInt(), 0);
    EXPECT_EQ(ler(sel.arg(QStringLiteral(R"("DATA_BLOQUEADO")"))).toDate(), QDate::currentDate());
    EXPECT_EQ(ler(sel.arg(QStringLiteral(R"("TOTAL_SALARIO")"))).toDouble(), 1800.35);
    EXPECT_EQ(ler(sel.arg(QStringLiteral(R"("OPERADOR")"))).toString(), QStringLiteral("OPERADOR1"));
    // The stored form is the MD5 digest in upper-case hex; the database works out the expected
    // value here.
    const QString digest = ler(QStringLiteral("select upper(md5('segredo'))")).toString();
    EXPECT_EQ(ler(sel.arg(QStringLiteral(R"("SENHA")"))).toString(), digest);
    d.Alterar();
    d.DefinirSenha(QString()); // passing through the box keeps the digest
    // Removing the block must also empty the date that blocking had stamped.
    p.FieldByName(QStringLiteral("BLOQUEADO")).SetAsBoolean(false);
    d.Salvar();
    EXPECT_TRUE(ler(sel.arg(QStringLiteral(R"("DATA_BLOQUEADO")"))).isNull());
    EXPECT_EQ(ler(sel.arg(QStringLiteral(R"("SENHA")"))).toString(), digest);
}

TEST_F(PessoaTest, DocumentChecksOnLeavingAndOnSave) {
    // Both documents are stored with punctuation, while most cases type bare digits, so a
    // duplicate is found only if the two forms are compared alike.
    pessoa(1, QStringLiteral("TITULAR"), QStringLiteral(R"("CPF" = '529.982.247-25')"));
    pessoa(2, QStringLiteral("EMPRESA"), QStringLiteral(R"("CPF" = '11.222.333/0001-81', "RG" = 'ISENTO')"));
    // Duplicidade decides what a repeated document means. Under 0 it is refused in whatever city;
    // under 1 only in the same city, so 3304557 passes and 3550308 does not; under 2 it is
    // accepted and reported as a plain CPF. The pet-shop cases expect the same for 0 and 2. Twelve
    // digits fit neither the 11 of a CPF nor the 14 of a CNPJ.
    struct Caso {
        const char* nome;
        int regra;
        bool petShop;
        int cidade;
        const char* documento;
        ResultadoDocumento esperado;
    } casos[] = {
        {"wrong check digit", 0, false, 3550308, "52998224724", ResultadoDocumento::Invalido},
        {"12 digits", 0, false, 3550308, "529982247250", ResultadoDocumento::Invalido},
        {"duplicate, rule 0", 0, false, 3304557, "52998224725", ResultadoDocumento::Duplicado},
        {"duplicate in another city, rule 1", 1, false, 3304557, "52998224725", ResultadoDocumento::CPF},
        {"duplicate in the same city, rule 1", 1, false, 3550308, "529.982.247-25",
         ResultadoDocumento::Duplicado},
        {"duplicate, rule 2", 2, false, 3550308, "52998224725", ResultadoDocumento::CPF},
        {"duplicate, rule 0 in the pet-shop layout", 0, true, 3550308, "52998224725",
         ResultadoDocumento::Duplicado},
        {"duplicate accepted under rule 2 in the pet-shop layout too", 2, true, 3550308, "52998224725",
         ResultadoDocumento::CPF},
        {"valid CNPJ", 0, false, 3550308, "45723174000110", ResultadoDocumento::CNPJ},
    };
    for (const Caso& c : casos) {
        PessoaDados& d = abrir(c.petShop);
        // Set on the object just opened, because each round builds a new PessoaDados with its own
        // Config.
        d.Config.Duplicidade = c.regra;
        d.Incluir();
        d.Pessoa().FieldByName(QStringLiteral("CODCIDADE")).SetAsInteger(c.cidade);
        d.Pessoa().FieldByName(QStringLiteral("CPF")).SetAsString(QString::fromLatin1(c.documento));
        EXPECT_EQ(d.VerificarDocumento(), c.esperado) << c.nome;
        // Drops the unfinished person, so no case leaves a row that the next could count as a
        // duplicate.
        d.Cancelar();
    }
    // An existing person left unchanged is not its own duplicate; a refused document is never saved.
    PessoaDados& d = abrir();
    d.AbrirPessoa(1);
    d.Alterar();
    EXPECT_EQ(d.VerificarDocumento(), ResultadoDocumento::CPF);
    // This is the CNPJ of person 2 without punctuation. Both people are in the same city, and the
    // save must refuse it without Duplicidade being set here.
    d.Pessoa().FieldByName(QStringLiteral("CPF")).SetAsString(QStringLiteral("11222333000181"));
    try {
        d.Salvar();
        ADD_FAILURE() << "duplicate saved";
    } catch (const EPessoaInvalida& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cliente já cadastrado!"));
    }
    // Read from the table and not from the edit buffer, which still holds the refused number.
    EXPECT_EQ(ler(QStringLiteral(R"(select "CPF" from "CADCLI" where "CODCLI" = 1)")).toString(),
              QStringLiteral("529.982.247-25"));
    // The state registration of a company, for its city's state.
    struct CasoIE {
        // The first two numbers differ only in the last digit, so the check digit decides. ISENTO
        // passes without digits, but an empty registration does not.
        int cidade;
        const char* ie;
        bool valida;
    } ies[] = {{3550308, "110.042.490.114", true},
               {3550308, "110042490115", false},
               {3304557, "ISENTO", true},
               {3106200, "0623079040081", true},
               {3106200, "", false}};
    // The record is still in edit after the refused save, so the loop only swaps fields. The
    // document is set to an unused CNPJ first, which makes the person a company. VerificarIE
    // returns the error text, empty when the registration is accepted.
    for (const CasoIE& c : ies) {
        d.Pessoa().FieldByName(QStringLiteral("CPF")).SetAsString(QStringLiteral("45.723.174/0001-10"));
        d.Pessoa().FieldByName(QStringLiteral("CODCIDADE")).SetAsInteger(c.cidade);
        d.Pessoa().FieldByName(QStringLiteral("RG")).SetAsString(QString::fromLatin1(c.ie));
        EXPECT_EQ(d.VerificarIE().isEmpty(), c.valida) << c.ie << " " << d.VerificarIE().toStdString();
    }
    d.Pessoa().FieldByName(QStringLiteral("RG")).SetAsString(QStringLiteral("110042490115"));
    d.Pessoa().FieldByName(QStringLiteral("CODCIDADE")).SetAsInteger(3550308);
    // The document is valid at this point, so the save gets as far as the registration, and the
    // exception names RG as the field to correct.
    try {
        d.Salvar();
        ADD_FAILURE() << "invalid state registration saved";
    } catch (const EPessoaInvalida& e) {
        EXPECT_EQ(e.Campo, QStringLiteral("RG"));
    }
}

TEST_F(PessoaTest, PostalCodeBoxesFillTheirAddress) {
    talvex::test::CepSimulado servico;
    PessoaDados& d = abrir();
    // Must be set before the first lookup, so that the requests go to the simulated service.
    d.URLServicoCEP = servico.url();
    d.Incluir();
    TDBQuery& p = d.Pessoa();
    const auto v = [&](const char* c) { return p.FieldByName(QString::fromLatin1(c)).AsString(); };
    p.FieldByName(QStringLiteral("CEP")).SetAsString(QStringLiteral("01001-000"));
    p.FieldByName(QStringLiteral("CEPCOB")).SetAsString(QStringLiteral("01001000"));
    p.FieldByName(QStringLiteral("CEP_ENTREGA")).SetAsString(QStringLiteral("01001000"));
    // Filled beforehand to show that a lookup never overwrites a street already typed.
    p.FieldByName(QStringLiteral("RUA_ENTREGA")).SetAsString(QStringLiteral("JÁ PREENCHIDA"));
    EXPECT_TRUE(d.PreencherCEP(CaixaCEP::Principal));
    EXPECT_TRUE(d.PreencherCEP(CaixaCEP::Cobranca));
    EXPECT_FALSE(d.PreencherCEP(CaixaCEP::Entrega)); // the street was typed: nothing looked up
    // Each box fills its own set of fields. The main address gets the city code and country 1058,
    // while the billing address gets the city name and state as text.
    EXPECT_EQ(v("RUA"), QStringLiteral("Praça da Sé"));
    EXPECT_EQ(v("CODCIDADE"), QStringLiteral("3550308"));
    EXPECT_EQ(v("PAISES_BACEN"), QStringLiteral("1058"));
    EXPECT_EQ(v("CIDADECOB"), QStringLiteral("São Paulo"));
    EXPECT_EQ(v("UFCOB"), QStringLiteral("SP"));
    EXPECT_EQ(v("RUA_ENTREGA"), QStringLiteral("JÁ PREENCHIDA"));
    // The street is emptied first, because a filled one would stop the lookup by itself. The
    // refusal then comes from the unknown postal code.
    p.FieldByName(QStringLiteral("RUA")).Clear();
    p.FieldByName(QStringLiteral("CEP")).SetAsString(QStringLiteral("99999999"));
    EXPECT_FALSE(d.PreencherCEP(CaixaCEP::Principal));
}

TEST_F(PessoaTest, SalesMoveWithThePersonOrNotAtAll) {
    pessoa(1, QStringLiteral("ANA"));
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI", "CODCIDADE") VALUES (1, 1, 3550308), (2, 1, 3550308))"));
    PessoaDados& d = abrir();
    d.AbrirPessoa(1);
    d.Alterar();
    d.Pessoa().FieldByName(QStringLiteral("CODCIDADE")).SetAsInteger(3304557);
    d.Salvar();
    // Saving the person's new city carries it over to both sales.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "VENDAS" where "CODCIDADE" = 3304557)")).toInt(), 2);

    // From here on each update of VENDAS raises an error, so the next save fails when it reaches
    // the sales.
    s_db->exec(
        QStringLiteral(R"(CREATE OR REPLACE FUNCTION falha_vendas() RETURNS trigger LANGUAGE plpgsql AS )"
                       R"($$ BEGIN RAISE EXCEPTION 'vendas bloqueadas'; END $$)"));
    s_db->exec(QStringLiteral(
        R"(CREATE TRIGGER falha_vendas BEFORE UPDATE ON "VENDAS" FOR EACH ROW EXECUTE FUNCTION falha_vendas())"));
    d.Alterar();
    d.Pessoa().FieldByName(QStringLiteral("CODCIDADE")).SetAsInteger(3106200);
    d.Pessoa().FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("ANA MARIA"));
    EXPECT_THROW(d.Salvar(), std::exception);
    EXPECT_TRUE(d.Editando());
    // Name and city are joined in one value: ANA with 3304557 shows that neither ANA MARIA nor
    // 3106200 was kept. The person and the sales therefore have to be saved in one transaction.
    EXPECT_EQ(
        ler(QStringLiteral(R"(select "NOME" || "CODCIDADE" from "CADCLI" where "CODCLI" = 1)")).toString(),
        QStringLiteral("ANA3304557"));
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "VENDAS" where "CODCIDADE" = 3304557)")).toInt(), 2);
}

// ---- pet-shop layout and the lists ---------------------------------------------------------------------

TEST_F(PessoaTest, PetShopDifferences) {
    // João is inactive, blocked and has an animal and an open sale; Ana has none of these. Each
    // case below can thus tell the two apart or must list both.
    pessoa(1, QStringLiteral("JOÃO"),
           QStringLiteral(
               R"("DATA_CAD" = '2024-05-10', "BLOQUEADO" = true, "INATIVO" = true, "EMAIL" = 'j@x.com')"));
    pessoa(2, QStringLiteral("ANA"), QStringLiteral(R"("DATA_CAD" = '2024-05-11')"));
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "CADVEICULO" ("CODCLI", "MODELO", "PLACA") VALUES (1, 'REX', 'M'))"));
    s_db->exec(QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI") VALUES (1, 1))"));
    s_db->exec(QStringLiteral(R"(INSERT INTO "VCTOVENDA" ("CODVENDA", "CODCLI", "NP") VALUES (1, 1, 0))"));
    PessoaDados& d = abrir(true);
    // Unlike the standard layout, inactive people appear without asking, accents are ignored
    // without IgnorarAcentos, and EmailLista works without PaginaEmailAtiva. Where both are found
    // the order is by name, ANA before JOÃO.
    struct Caso {
        const char* nome;
        std::function<void(FiltroPessoa&)> filtro;
        const char* esperados;
    } casos[] = {
        {"accents always ignored", [](FiltroPessoa& f) { f.Texto = QStringLiteral("JOAO"); }, "1"},
        {"inactive people listed too", [](FiltroPessoa&) {}, "2,1"},
        {"animal name",
         [](FiltroPessoa& f) {
             f.Texto = QStringLiteral("RE");
             f.PlacaModelo = true;
         },
         "1"},
        {"registration date lists people without animals",
         [](FiltroPessoa& f) {
             // Ana has no row in CADVEICULO, so an inner join to the animals would lose her here.
             f.DataInicial = QStringLiteral("01/05/2024");
             f.DataFinal = QStringLiteral("31/05/2024");
             f.TipoData = TipoDataPessoa::Cadastro;
         },
         "2,1"},
        {"open contracts", [](FiltroPessoa& f) { f.Contratos = ContratoPessoa::EmAberto; }, "1"},
        {"without contract", [](FiltroPessoa& f) { f.Contratos = ContratoPessoa::SemContrato; }, "2"},
        {"e-mail filter on every page", [](FiltroPessoa& f) { f.EmailLista = 0; }, "1"},
    };
    for (const Caso& c : casos) {
        FiltroPessoa f;
        c.filtro(f);
        d.Pesquisar(f);
        EXPECT_EQ(codigos(d).join(u','), QString::fromLatin1(c.esperados)) << c.nome;
    }
    d.AbrirPessoa(1);
    d.Alterar();
    d.Salvar();
    // In this layout saving a blocked person leaves DATA_BLOQUEADO empty, while the standard
    // layout stamps the current date.
    EXPECT_EQ(
        ler(QStringLiteral(R"(select "DATA_BLOQUEADO" is null from "CADCLI" where "CODCLI" = 1)")).toBool(),
        true);
}

TEST_F(PessoaTest, ListsOfThePerson) {
    pessoa(1, QStringLiteral("ANA"));
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "CADVEICULO" ("CODCLI", "MODELO", "PLACA") VALUES (1, 'GOL', 'AAA1111'), (1, 'UNO', 'BBB2222'))"));
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "IMAGEM_VEICULO" ("CODCLI", "CODVEICULO", "DESCRICAO") VALUES (1, 1, '/a.jpg'), (1, 2, '/b.jpg'))"));
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (9, 'VENDEDOR'))"));
    PessoaDados& d = abrir();
    // No person: the lists refuse their rows.
    d.CarregarContas();
    EXPECT_THROW(d.AdicionarImagem(QStringLiteral("/c.jpg")), ERUVeException);
    d.AbrirPessoa(1);
    d.CarregarImagens();
    EXPECT_EQ(d.Imagens().RecordCount(), 2); // every vehicle's pictures
    d.CarregarVeiculos(1);
    EXPECT_EQ(d.Veiculos().RecordCount(), 2);
    // The optional text narrows the vehicles by plate: BBB leaves only BBB2222.
    d.CarregarVeiculos(1, QStringLiteral("BBB"));
    EXPECT_EQ(d.Veiculos().RecordCount(), 1);
    d.Edicao = QStringLiteral("Cortan");
    // With this edition the call does not merely find nothing: it leaves the vehicle list closed,
    // although it was open a moment ago.
    d.CarregarVeiculos(1);
    EXPECT_FALSE(d.Veiculos().Active());
    d.AdicionarVendedor(9, QStringLiteral("VENDEDOR"));
    d.AdicionarVendedor(9, QStringLiteral("VENDEDOR"));
    // Adding the same seller again is not refused and gives a second row.
    EXPECT_EQ(d.Vendedores().RecordCount(), 2);
    d.ExcluirVendedor();
    EXPECT_EQ(d.Vendedores().RecordCount(), 0); // one link removes both rows of that seller
    // A reference takes the person's code and is committed at once.
    d.CarregarReferencias();
    // The reference is added through the data source, as a bound control would do it. CODCLI is
    // not set here, so the 1 read back from the table was supplied by the list itself.
    TDataSet& refs = *d.DSReferencias->DataSet();
    refs.Append();
    refs.FieldByName(QStringLiteral("NOMEREF")).SetAsString(QStringLiteral("LOJA X"));
    refs.Post();
    EXPECT_EQ(ler(QStringLiteral(R"(select "CODCLI" from "REFCOMERCIAL")")).toInt(), 1);
    // A new person without a name stops at its save before an account list opens.
    d.Incluir();
    EXPECT_THROW(d.Salvar(), EPessoaInvalida);
    d.Cancelar();
    FiltroVeiculo v;
    v.Classificacao = 5;
    v.Texto = QStringLiteral("aaa");
    // The vehicles found land in Consulta, the query that people searches use as well. Small aaa
    // finds AAA1111, and the search works although Edicao still holds the value that kept the
    // vehicle list closed.
    d.PesquisarVeiculos(v);
    EXPECT_EQ(d.Consulta().RecordCount(), 1);
}

} // namespace

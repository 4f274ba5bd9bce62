/*
 * Runs the manifest data object against a PostgreSQL database and compares what it holds with what
 * the tables hold. Most tests take the object from abrir(), build a header with helpers of the
 * base fixture, add child rows through its datasets and save or cancel. They then read the result
 * back with ler(), or write behind the object's back through s_db to set up rows and failures. The
 * data object keeps one current manifest, so calls must follow its states: a new or reopened
 * header, child rows, then Salvar, Cancelar or Excluir. The import tests also write XML files into
 * a temporary folder.
 */
#include "transport/dao_mdfe.h"
#include "transport/mdfe_dados.h"
#include "transport/transport_exceptions.h"

#include "test_paths.h"
#include "transporte_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <set>
#include <thread>

using namespace talvex::transport;
using namespace transporte_teste;

namespace {

// Adds file and error helpers to the shared transport fixture, which supplies the database and the
// object under test.
class MdfeDadosTest : public TransporteTeste {
protected:
    // Turns a refused save into its message and a successful one into an empty string, so one
    // comparison covers both results. Only ERegistroInvalido is caught; another exception escapes
    // and fails the test.
    QString salvarErro(MdfeDados& d) {
        try {
            d.Salvar();
        } catch (const ERegistroInvalido& e) {
            return e.Message();
        }
        return {};
    }
    // The folder and the files in it are removed when the fixture object is destroyed, so paths
    // from arquivo() are valid only within one test.
    QTemporaryDir pasta;
    // The local QFile closes on return, which flushes the content; the import can then open the
    // returned path and find it complete.
    QString arquivo(const QString& nome, const QByteArray& conteudo) {
        const QString p = pasta.filePath(nome);
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        return p;
    }
    // Uses EXPECT rather than ASSERT because a fatal assertion cannot return from a function with
    // a result. After a failed open the test is marked failed but goes on with empty content.
    static QByteArray fixture(const char* caminho) {
        QFile f(talvex::test::fixturePath(QString::fromLatin1(caminho)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho;
        return f.readAll();
    }
};

// Checks the missing-field list twice, once from ValidarCabecalho and once from the exception
// raised by Salvar, so the two cannot drift apart.
TEST_F(MdfeDadosTest, MissingHeaderFieldsAreListedTogetherInTheirOrder) {
    struct Caso {
        QList<const char*> preenchidos;
        QStringList linhas;
    };
    const QString cc = QStringLiteral("Informe o Cidade de Carregamento!"),
                  cd = QStringLiteral("Informe o Cidade de Descarregamento!"),
                  v = QStringLiteral("Informe a Placa Veículo Principal!"),
                  c = QStringLiteral("Informe o Condutor!");
    // The third case fills everything but the unloading city and expects just that line, which
    // shows that a gap in the middle is reported alone. The last case leaves nothing to report and
    // is the one that saves.
    const Caso casos[] = {{{}, {cc, cd, v, c}},
                          {{"C_MUN_CARREGA", "C_MUN_DESCARREGA"}, {v, c}},
                          {{"C_MUN_CARREGA", "CODVEICULO_PRINCIPAL", "CODCONDUTOR"}, {cd}},
                          {{"C_MUN_CARREGA", "C_MUN_DESCARREGA", "CODVEICULO_PRINCIPAL", "CODCONDUTOR"}, {}}};
    MdfeDados& d = abrir();
    for (const Caso& k : casos) {
        // Each case starts from a fresh header. The Cancelar at the end of the loop discards a
        // refused one, so its values do not leak into the next case.
        d.Incluir();
        for (const char* col : k.preenchidos)
            campo(d.Cabecalho(), col, 3550308);
        EXPECT_EQ(d.ValidarCabecalho(), k.linhas);
        const QString erro = salvarErro(d);
        // In the exception, each line ends with a carriage return, the last one included: two
        // missing fields give "first\rsecond\r", while no missing field gives an empty string.
        EXPECT_EQ(erro,
                  k.linhas.isEmpty() ? QString() : k.linhas.join(QLatin1Char('\r')) + QLatin1Char('\r'));
        d.Cancelar();
    }
    // Only the complete one was written.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "MDFE")")).toInt(), 1);
}

// Follows the number through three saves: an empty table gives 1, a typed 70 is kept, and after a
// row with 95 is inserted directly the next is 96.
TEST_F(MdfeDadosTest, NumbersFollowTheWholeTableAndATypedNumberStays) {
    MdfeDados& d = abrir();
    cabecalhoCompleto(d);
    d.Salvar();
    EXPECT_EQ(d.Cabecalho().FieldByName(QStringLiteral("N_MDFE")).AsInteger(), 1);
    // Browsing after the save: the header takes no typing until "Alterar".
    EXPECT_FALSE(d.Editando());
    EXPECT_EQ(d.Cabecalho().FieldByName(QStringLiteral("OPERADOR")).AsString(), QStringLiteral("operador"));
    cabecalhoCompleto(d);
    campo(d.Cabecalho(), "N_MDFE", 70);
    d.Salvar();
    EXPECT_EQ(d.Cabecalho().FieldByName(QStringLiteral("N_MDFE")).AsInteger(), 70);
    // Another company's manifest counts too: the number spans the table.
    s_db->exec(QStringLiteral(R"(INSERT INTO "MDFE" ("CODMDFE", "N_MDFE") VALUES (900000, 95))"));
    // No number is typed this time, so the save takes the highest one in the table plus one: 95 +
    // 1, not 70 + 1.
    cabecalhoCompleto(d);
    d.Salvar();
    EXPECT_EQ(d.Cabecalho().FieldByName(QStringLiteral("N_MDFE")).AsInteger(), 96);
}

// Two threads save twenty manifests each. Forty distinct numbers with a maximum of 40 mean that no
// number was repeated and none was skipped.
TEST_F(MdfeDadosTest, TwoWorkstationsSavingAtOnceNeverShareANumber) {
    std::atomic<int> falhas{0};
    const auto estacao = [&] {
        try {
            // Each thread opens its own connection and company query, so the two compete in the
            // database as separate programs would. The declaration order matters too: the data
            // object is destroyed before the query and the connection it was built on.
            auto c = conectar(*s_db);
            TDBQuery emp(c.get());
            emp.SQL.SetText(QStringLiteral(R"(select * from "CADEMP")"));
            emp.Open();
            MdfeDados d(*c, emp, QStringLiteral("estacao"));
            for (int i = 0; i < 20; ++i) {
                cabecalhoCompleto(d);
                d.Salvar();
            }
        } catch (const std::exception&) {
            // An exception leaving a thread function would end the whole process. It is counted in
            // an atomic instead, and the main thread checks the count after both joins.
            ++falhas;
        }
    };
    std::thread a(estacao), b(estacao);
    a.join();
    b.join();
    EXPECT_EQ(falhas.load(), 0);
    EXPECT_EQ(ler(QStringLiteral(R"(select count(distinct "N_MDFE") from "MDFE")")).toInt(), 40);
    EXPECT_EQ(ler(QStringLiteral(R"(select max("N_MDFE") from "MDFE")")).toInt(), 40);
}

// Follows the header totals up and back down. Values 1000.50 + 99.50 give 1100, weights 120.25 +
// 9.75 give 130, and removing both documents must bring the two columns back to zero.
TEST_F(MdfeDadosTest, DocumentRowsDriveTheTotalsAndRouteLettersAreCapitals) {
    MdfeDados& d = abrir();
    cabecalhoCompleto(d);
    documento(d, 10, chave(55, 10), 1000.50, 120.25);
    // The first document saved the new header, which stays in edit.
    EXPECT_TRUE(d.Editando());
    // Still editing but no longer inserting: the header row already exists in the database, so the
    // document rows have a manifest code to refer to.
    EXPECT_FALSE(d.Inserindo());
    documento(d, 11, chave(57, 11), 99.50, 9.75);
    d.RecalcularTotais();
    EXPECT_DOUBLE_EQ(d.Cabecalho().FieldByName(QStringLiteral("V_CARGA")).AsFloat(), 1100.0);
    EXPECT_DOUBLE_EQ(d.Cabecalho().FieldByName(QStringLiteral("Q_CARGA")).AsFloat(), 130.0);
    d.Percurso().Append();
    campo(d.Percurso(), "UFPER", QStringLiteral("pr"));
    d.Percurso().Post();
    // The cursor is placed on a row before each deletion, because ExcluirDocumento takes no
    // argument and works on the current one.
    d.Documentos().First();
    d.ExcluirDocumento();
    d.Documentos().First();
    d.ExcluirDocumento();
    d.Salvar();
    const int cod = d.CodMDFe();
    // Read from the table rather than the dataset. The test does not call RecalcularTotais after
    // the deletions, so the zeros come from the deletion or the save itself.
    EXPECT_DOUBLE_EQ(
        ler(QStringLiteral(R"(select "V_CARGA" from "MDFE" where "CODMDFE" = %1)").arg(cod)).toDouble(), 0);
    EXPECT_DOUBLE_EQ(
        ler(QStringLiteral(R"(select "Q_CARGA" from "MDFE" where "CODMDFE" = %1)").arg(cod)).toDouble(), 0);
    EXPECT_EQ(ler(QStringLiteral(R"(select "UFPER" from "MDFE_PERCURSO")")).toString(), QStringLiteral("PR"));
}

// The first document belongs to a finished save and must survive; the second was added after
// Alterar and must disappear from both the table and the open dataset.
TEST_F(MdfeDadosTest, CancellingDropsTheDocumentsAddedSinceTheLastSave) {
    MdfeDados& d = abrir();
    cabecalhoCompleto(d);
    documento(d, 10, chave(55, 10), 10, 1);
    d.Salvar();
    // A save leaves the manifest in browse state, so it has to be reopened before another document
    // can be added.
    d.Alterar();
    documento(d, 11, chave(55, 11), 20, 2);
    d.Cancelar();
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "MDFE_NFE")")).toInt(), 1);
    EXPECT_EQ(d.Documentos().RecordCount(), 1);
}

// Builds two identical manifests, so that deleting one can also be seen to leave the other alone,
// then checks a deletion that fails halfway and the statuses that forbid one.
TEST_F(MdfeDadosTest, DeletingTakesEveryRowOfTheManifestOrNone) {
    MdfeDados& d = abrir();
    // Saves a manifest with exactly one row in each child table and returns its code. Together
    // with the header that makes six rows, the number linhas() is compared with below.
    const auto completo = [&] {
        cabecalhoCompleto(d);
        documento(d, 10, chave(55, 10), 10, 1);
        d.Reboques().Append();
        d.DefinirReboque(QStringLiteral("REB-4E56"));
        d.Reboques().Post();
        d.Percurso().Append();
        campo(d.Percurso(), "UFPER", QStringLiteral("PR"));
        d.Percurso().Post();
        d.Componentes().Append();
        campo(d.Componentes(), "DESCRICAO", QStringLiteral("Frete"));
        campo(d.Componentes(), "VALOR", 500);
        d.Componentes().Post();
        d.Parcelas().Append();
        campo(d.Parcelas(), "PARCELA", 1);
        campo(d.Parcelas(), "VCTO", QDateTime(QDate(2025, 1, 10), QTime(0, 0)));
        campo(d.Parcelas(), "VALOR", 500);
        d.Parcelas().Post();
        d.Salvar();
        return d.CodMDFe();
    };
    const int outro = completo();
    const int cod = completo();
    // Adds up the rows of one manifest over the header and its five child tables: 6 means
    // complete, 0 means fully deleted, and a value between them would reveal a partial deletion.
    const auto linhas = [&](int c) {
        int n = 0;
        for (const char* t :
             {"MDFE", "MDFE_NFE", "MDFE_REBOQUES", "MDFE_PERCURSO", "MDFE_COMPONENTES", "MDFE_PARCELAS"})
            n += ler(QStringLiteral(R"(select count(*) from "%1" where "CODMDFE" = %2)")
                         .arg(QLatin1String(t))
                         .arg(c))
                     .toInt();
        return n;
    };
    ASSERT_EQ(linhas(cod), 6);

    // A failure at the last step (the header) keeps the rows already deleted.
    s_db->exec(QStringLiteral(
        R"(CREATE FUNCTION falha_exclusao() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'disco cheio'; END $$; )"
        R"(CREATE TRIGGER falha_exclusao BEFORE DELETE ON "MDFE" FOR EACH ROW EXECUTE FUNCTION falha_exclusao())"));
    // The trigger raises when the header row is deleted, after the child rows. The count must
    // still be 6 afterwards, so the whole deletion has to be rolled back together.
    EXPECT_ANY_THROW(d.Excluir());
    s_db->exec(QStringLiteral(R"(DROP TRIGGER falha_exclusao ON "MDFE"; DROP FUNCTION falha_exclusao())"));
    EXPECT_EQ(linhas(cod), 6);
    // The failed deletion also leaves the same manifest current, which lets the next Excluir act
    // on it without locating it again.
    EXPECT_EQ(d.CodMDFe(), cod);

    d.Excluir();
    EXPECT_EQ(linhas(cod), 0);
    EXPECT_EQ(linhas(outro), 6);

    // What the authority holds is never deleted.
    for (const char* status : {"100 - Autorizado o uso do MDF-e", "132", "101"}) {
        // The status is written directly to the table, so the manifest is located again to load
        // it. The values mix a code followed by text and bare codes, and the refusal has to
        // recognise both forms.
        s_db->exec(QStringLiteral(R"(UPDATE "MDFE" SET "STATUS_MDFE_RET" = '%1' WHERE "CODMDFE" = %2)")
                       .arg(QLatin1String(status))
                       .arg(outro));
        d.LocalizarPorCodigo(outro);
        EXPECT_THROW(d.Excluir(), ERegistroInvalido) << status;
        EXPECT_EQ(linhas(outro), 6) << status;
    }
}

// Imports four files in one call: a CT-e, a truncated NF-e, a good NF-e and an NF-e issued by the
// company itself. Two come in and three warnings result, because the CT-e is imported and warned
// about as well.
TEST_F(MdfeDadosTest, ImportRoutesByTheKeyInTheNameAndNamesTheFilesLeftOut) {
    QByteArray cte = fixture("nfe/cte.xml");
    // Changes the measure type of the sample CT-e from UN to PESO before the file is written, so
    // the weight total checked below is read from a CT-e with that type.
    cte.replace("<tpMed>UN</tpMed>", "<tpMed>PESO</tpMed>");
    // The name carries the 44-digit access key, whose 21st and 22nd digits are the document model:
    // 55 here for an NF-e, 57 in the CT-e name below.
    const QString nfe = arquivo(QStringLiteral("35170358716523000119550010000000301000000300-nfe.xml"),
                                fixture("nfe/2017protocoled.xml"));
    const QString quebrado = arquivo(QStringLiteral("35170358716523000119550010000000311000000311-nfe.xml"),
                                     QByteArray("<nfeProc><NFe><infNFe"));
    const QString conhecimento =
        arquivo(QStringLiteral("51121006145774000197570010000000131004100705-cte.xml"), cte);
    const QString propria = arquivo(QStringLiteral("43180906929383000163550010000000261000010301-nfe.xml"),
                                    fixture("nfe/nfe_layout4_com_prot.xml"));
    MdfeDados& d = abrir();
    d.Incluir();
    // Only the vehicle and the driver are filled. The two cities are left empty on purpose, so the
    // final save succeeds only if the import supplies them.
    campo(d.Cabecalho(), "CODVEICULO_PRINCIPAL", 1);
    campo(d.Cabecalho(), "CODCONDUTOR", 1);
    QStringList passos;
    // The CT-e comes first: it fills the cities the NF-e rows then need.
    const ResultadoImportacao r =
        d.ImportarXML({conhecimento, quebrado, nfe, propria}, [&](int n, int total) {
            passos << QStringLiteral("Arquivo %1 de %2").arg(n).arg(total);
        });
    // Progress is reported once per file, counting from 1, including files that end up refused.
    EXPECT_EQ(passos.size(), 4);
    EXPECT_EQ(passos.last(), QStringLiteral("Arquivo 4 de 4"));
    EXPECT_EQ(r.Importados, 2);
    ASSERT_EQ(r.Avisos.size(), 3) << r.Avisos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.Avisos[0].startsWith(
        QStringLiteral("51121006145774000197570010000000131004100705-cte.xml: CTe deve")));
    EXPECT_TRUE(r.Avisos[1].startsWith(
        QStringLiteral("35170358716523000119550010000000311000000311-nfe.xml: não foi")));
    EXPECT_TRUE(r.Avisos[2].contains(QStringLiteral("CNPJ do Emitente igual ao CNPJ da Empresa")));
    const TDBQuery& h = d.Cabecalho();
    EXPECT_EQ(h.FieldByName(QStringLiteral("C_MUN_CARREGA")).AsInteger(), 5103205);
    EXPECT_EQ(h.FieldByName(QStringLiteral("C_MUN_DESCARREGA")).AsInteger(), 5103205);
    EXPECT_EQ(h.FieldByName(QStringLiteral("CNPJ_CONTRATANTE")).AsString(), QStringLiteral("37442605000142"));
    EXPECT_EQ(h.FieldByName(QStringLiteral("PRODUTO_PREDOMINANTE")).AsString(),
              QStringLiteral("VALORES E DOCUMENTOS"));
    // No receiver: the unloading postal code is the recipient's.
    EXPECT_GT(h.FieldByName(QStringLiteral("CEP_DESCARREGA")).AsInteger(), 0);
    // The total adds the two imported documents only; the broken file and the company's own NF-e
    // contribute nothing.
    EXPECT_DOUBLE_EQ(h.FieldByName(QStringLiteral("V_CARGA")).AsFloat(), 4340300.00 + 19466.30);
    EXPECT_DOUBLE_EQ(h.FieldByName(QStringLiteral("Q_CARGA")).AsFloat(), 1.0 + 399.55);
    d.Salvar();
    // N_NFE holds the number of either kind of document, the nine digits after model and series in
    // the key: 000000013 gives 13 for the CT-e and 000000030 gives 30 for the NF-e.
    EXPECT_EQ(
        ler(QStringLiteral(
                R"(select string_agg("N_NFE"::text || ':' || "CHAVE_NFE", ',' order by "N_NFE") from "MDFE_NFE")"))
            .toString(),
        QStringLiteral("13:51121006145774000197570010000000131004100705,30:"
                       "35170358716523000119550010000000301000000300"));
}

// As a newcomer picks files: a real CT-e and NF-e named without their keys still come in by what they hold;
// a manifest, an event and a text file are each named with what they are, and none leaves a row behind.
TEST_F(MdfeDadosTest, ImportTakesDocumentsByWhatTheyHoldAndNamesTheOthers) {
    // Neither this name nor the next contains an access key, so the kind of document can only come
    // from the XML content.
    const QString conhecimento = arquivo(QStringLiteral("conhecimento.xml"), fixture("nfe/cte.xml"));
    const QString nota = arquivo(QStringLiteral("nota da carga.xml"), fixture("nfe/2017protocoled.xml"));
    const QString manifesto =
        arquivo(QStringLiteral("manifesto.xml"), fixture("mdfe/rodoviario_completo.xml"));
    const QString evento =
        arquivo(QStringLiteral("evento.xml"), fixture("mdfe/eventos/cancelamento_proc.xml"));
    // Not XML at all, and with no key in the name; the expected message for such a file speaks of
    // an unreadable NFe.
    const QString texto = arquivo(QStringLiteral("anotacoes.xml"), "placa ABC1D23, saída às 8h");
    MdfeDados& d = abrir();
    cabecalhoCompleto(d);
    const ResultadoImportacao r = d.ImportarXML({manifesto, conhecimento, evento, nota, texto});
    // Five files give two imports and four warnings: the CT-e counts in both, and the NF-e is the
    // one that passes without a warning. The warnings keep the order in which the files were
    // picked.
    EXPECT_EQ(r.Importados, 2);
    const QStringList esperados{
        QStringLiteral("manifesto.xml: não é uma NFe nem um CTe (o XML traz <mdfeProc>)"),
        QStringLiteral("conhecimento.xml: CTe deve estar Autorizada!"),
        QStringLiteral("evento.xml: não é uma NFe nem um CTe (o XML traz <procEventoMDFe>)"),
        QStringLiteral("anotacoes.xml: não foi possível ler a NFe")};
    ASSERT_EQ(r.Avisos.size(), esperados.size()) << r.Avisos.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < esperados.size(); ++i)
        EXPECT_TRUE(r.Avisos[i].startsWith(esperados[i])) << r.Avisos[i].toStdString();
    EXPECT_DOUBLE_EQ(d.Cabecalho().FieldByName(QStringLiteral("V_CARGA")).AsFloat(), 4340300.00 + 19466.30);
    d.Salvar();
    EXPECT_EQ(ler(QStringLiteral(R"(select string_agg("N_NFE"::text, ',' order by "N_NFE") from "MDFE_NFE" )"
                                 R"(where "CODMDFE" = %1)")
                      .arg(d.CodMDFe()))
                  .toString(),
              QStringLiteral("13,30"));
}

// Sale 501 has no gross weight and counts with its net 12.5; sale 504 has both and counts with its
// gross 8, not its net 6. That gives 20.5 in weight and 300 + 100 in value.
TEST_F(MdfeDadosTest, SalesFromTheDeskAddTheirWeightAndValue) {
    // The gross weight counts; the net one only when the sale has no gross weight.
    s_db->exec(QStringLiteral(
                   R"(INSERT INTO "VENDAS" ("CODVENDA", "NF", "CHAVE", "TOTAL", "PESOB", "PESOL") VALUES )"
                   R"((501, 77, '%1', 300.00, NULL, 12.5), (502, NULL, NULL, 50, 1, 1), )"
                   R"((504, 79, '%2', 100.00, 8, 6))")
                   .arg(chave(55, 77), chave(55, 79)));
    MdfeDados& d = abrir();
    cabecalhoCompleto(d);
    EXPECT_EQ(d.AdicionarVendas({501, 504}), 2);
    EXPECT_DOUBLE_EQ(d.Cabecalho().FieldByName(QStringLiteral("V_CARGA")).AsFloat(), 400.0);
    EXPECT_DOUBLE_EQ(d.Cabecalho().FieldByName(QStringLiteral("Q_CARGA")).AsFloat(), 20.5);
    // A sale without its NF-e cannot travel on a manifest.
    EXPECT_THROW(d.AdicionarVendas({502}), ERegistroInvalido);
    d.Salvar();
    // Also shows that the refused sale 502 left no row. The cast to float8 drops trailing zeros,
    // so the weight 8 is compared as "8" whatever scale the column has.
    EXPECT_EQ(ler(QStringLiteral(R"(select string_agg("CODVENDA" || '=' || "PESO_BRUTO"::float8::text, ',' )"
                                 R"(order by "CODVENDA") from "MDFE_NFE")"))
                  .toString(),
              QStringLiteral("501=12.5,504=8"));
}

// Four manifests over three days, two of them on 10 January at midnight and at 15:00, cover both
// the order and the two ends of the date range.
TEST_F(MdfeDadosTest, TheListFromADateShowsTheNewestFirst) {
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "MDFE" ("CODMDFE", "N_MDFE", "DATA") VALUES (1, 1, '2025-01-09'), (2, 2, '2025-01-10'), )"
        R"((3, 3, '2025-01-10 15:00'), (4, 4, '2025-01-12'))"));
    MdfeDados& d = abrir();
    // A null date leaves that end of the range open and 0 means no filter by number. From 10
    // January on, manifests 4, 3 and 2 remain.
    d.PesquisarLista(QDate(2025, 1, 10), {}, 0);
    QStringList numeros;
    for (d.Lista().First(); !d.Lista().Eof(); d.Lista().Next())
        numeros << d.Lista().FieldByName(QStringLiteral("N_MDFE")).AsString();
    EXPECT_EQ(numeros, QStringList({QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2")}));
    // The whole last day counts.
    d.PesquisarLista({}, QDate(2025, 1, 10), 0);
    // Rows 1, 2 and 3 qualify. Row 3 is dated 15:00 on the last day, so a limit at midnight of
    // that day would lose it and give 2.
    EXPECT_EQ(d.Lista().RecordCount(), 3);
    d.PesquisarLista({}, {}, 2);
    EXPECT_EQ(d.Lista().RecordCount(), 1);
    // Locating by number also makes the manifest current, as CodMDFe then shows. An unknown code
    // is answered with false, not with an exception.
    EXPECT_TRUE(d.LocalizarPorNumero(3));
    EXPECT_EQ(d.CodMDFe(), 3);
    EXPECT_FALSE(d.LocalizarPorCodigo(99));
}

} // namespace

/*
 * Checks the registers of drivers and vehicles against a real database: which message each input
 * gives, what is stored and what a search finds. The tests on the shared fixture drive the data
 * objects as a screen would, with Incluir or Alterar, field values, then Salvar or Cancelar, and
 * read the tables back with separate queries. A refused save has to leave the record in edit and
 * the table unchanged. The last two tests do without the fixture: one makes its own database and
 * the other needs none.
 */
#include "transport/cadastro_transporte.h"
#include "transport/dao_cad_veiculo.h"
#include "transport/transport_exceptions.h"

#include "registers/lista_por_demanda.h"
#include "transporte_fixture.h"

using namespace talvex::transport;
using namespace transporte_teste;

namespace {

class CadastroTransporteTest : public TransporteTeste {};

// VerificarCPF returns the message to show, empty when the CPF is accepted. The first two cases
// type the same number with and without punctuation, so the duplicate search must not depend on
// the format.
TEST_F(CadastroTransporteTest, DriverCpfMessages) {
    struct Caso {
        const char* cpf;
        const char* mensagem;
    };
    // 123.456.789-09 is the driver of the fixture; eleven equal digits satisfy the check digits.
    const Caso casos[] = {{"123.456.789-09", "Condutor já cadastrado!"},
                          {"12345678909", "Condutor já cadastrado!"},
                          {"111.111.111-11", ""},
                          {"529.982.247-25", ""},
                          {"529.982.247-26", "CPF inválido!"},
                          {"1234567890", "CPF inválido!"},
                          {"", "CPF inválido!"}};
    // One object serves all the cases. Cancelar ends each one, so no case leaves a record in edit
    // for the next.
    CondutorDados d(sessao(*s_db));
    for (const Caso& c : casos) {
        d.Incluir();
        campo(d.Registro(), "NOME", QStringLiteral("MARIA"));
        campo(d.Registro(), "CPF", QString::fromLatin1(c.cpf));
        EXPECT_EQ(d.VerificarCPF(), QString::fromUtf8(c.mensagem)) << c.cpf;
        d.Cancelar();
    }
}

TEST_F(CadastroTransporteTest, AnExistingDriverIsEditedWithItsOwnCpf) {
    CondutorDados d(sessao(*s_db));
    d.Localizar(1);
    d.Alterar();
    campo(d.Registro(), "NOME", QStringLiteral("JOSE DA SILVA JUNIOR"));
    // The CPF is already in the table, but on this very row, so it does not count as a duplicate.
    EXPECT_EQ(d.VerificarCPF(), QString());
    d.Salvar();
    EXPECT_EQ(ler(QStringLiteral(R"(select "NOME" from "CONDUTORES" where "CODCONDUTOR" = 1)")).toString(),
              QStringLiteral("JOSE DA SILVA JUNIOR"));
    // A refused CPF is never saved, and the row stays in edit.
    d.Incluir();
    campo(d.Registro(), "NOME", QStringLiteral("OUTRO"));
    campo(d.Registro(), "CPF", QStringLiteral("123.456.789-09"));
    EXPECT_THROW(d.Salvar(), ERegistroInvalido);
    EXPECT_TRUE(d.Editando());
    // The refused record is corrected in place and saved, without a second Incluir.
    campo(d.Registro(), "CPF", QStringLiteral("529.982.247-25"));
    d.Salvar();
    EXPECT_GT(d.Codigo(), 1);
    // The fixture's driver plus one: the refused attempt left no row behind.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "CONDUTORES")")).toInt(), 2);
}

// The second argument of PesquisarNomeOuCPF chooses between a match anywhere (true) and a match at
// the start (false). SILVA stands inside both drivers' names but starts neither, hence 2 and then
// 0.
TEST_F(CadastroTransporteTest, PickerFindsNamesOrCpfsAnywhereOrAtTheStart) {
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "CONDUTORES" ("NOME", "CPF") VALUES ('MARIA SILVA', '529.982.247-25'))"));
    CondutorDados d(sessao(*s_db));
    const auto achados = [&](const QString& t, bool incidencia) {
        d.PesquisarNomeOuCPF(t, incidencia);
        return d.Consulta().RecordCount();
    };
    EXPECT_EQ(achados(QStringLiteral("SILVA"), true), 2);
    EXPECT_EQ(achados(QStringLiteral("SILVA"), false), 0);
    EXPECT_EQ(achados(QStringLiteral("MARIA"), false), 1);
    // The text is matched against the CPF as well as the name, punctuation included.
    EXPECT_EQ(achados(QStringLiteral("529."), false), 1);
}

// Each case fills one field more than the case before it, so the table pins both the messages and
// the order in which Salvar checks the fields. A new required field needs its case at the matching
// place.
TEST_F(CadastroTransporteTest, VehicleSaveStopsAtTheFirstMissingChoice) {
    struct Caso {
        QList<std::pair<const char*, QVariant>> valores;
        const char* mensagem;
    };
    const QVariant n = 1;
    const Caso casos[] = {
        {{}, "Informe a Placa!"},
        {{{"PLACA", QStringLiteral("XYZ9A87")}}, "Informe a UF!"},
        {{{"PLACA", QStringLiteral("XYZ9A87")}, {"UF", QStringLiteral("SP")}}, "Informe o Tipo de Rodado!"},
        {{{"PLACA", QStringLiteral("XYZ9A87")},
          {"UF", QStringLiteral("SP")},
          {"TP_ROD", QStringLiteral("Truck")}},
         "Informe o Tipo de Carroceria!"},
        {{{"PLACA", QStringLiteral("XYZ9A87")},
          {"UF", QStringLiteral("SP")},
          {"TP_ROD", QStringLiteral("Truck")},
          {"TP_CAR", QStringLiteral("Aberta")}},
         "Informe o Tipo de Veículo!"},
        {{{"PLACA", QStringLiteral("XYZ9A87")},
          {"UF", QStringLiteral("SP")},
          {"TP_ROD", QStringLiteral("Truck")},
          {"TP_CAR", QStringLiteral("Aberta")},
          {"TIPO_VEICULO", QStringLiteral("Tração")}},
         "Informe o Tipo de Propriedade!"},
    };
    VeiculoDados d(sessao(*s_db));
    for (const Caso& c : casos) {
        d.Incluir();
        for (const auto& [coluna, valor] : c.valores)
            campo(d.Registro(), coluna, valor);
        // Caught by hand because EXPECT_THROW would not give access to the message. Reaching
        // ADD_FAILURE means Salvar accepted an incomplete vehicle.
        try {
            d.Salvar();
            ADD_FAILURE() << c.mensagem;
        } catch (const ERegistroInvalido& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_TRUE(d.Editando());
        d.Cancelar();
    }
    // The two vehicles that were there before the cases; none of the refused saves added a row.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "VEICULOS")")).toInt(), 2);
}

// VerificarDocumento returns a message and also rewrites the field. Fourteen valid digits get the
// CNPJ format and eleven the CPF format, while refused text stays as typed. An empty document is
// allowed, and a wrong length has a message of its own. Eleven equal digits are refused here
// although the driver's CPF check accepts them, so the two checks are not interchangeable.
TEST_F(CadastroTransporteTest, OwnerDocumentIsStoredFormattedOrRefused) {
    struct Caso {
        const char* digitado;
        const char* mensagem;
        const char* gravado;
    };
    const Caso casos[] = {{"11222333000181", "", "11.222.333/0001-81"},
                          {"52998224725", "", "529.982.247-25"},
                          {"111.111.111-11", "CPF ou CNPJ inválido!", "111.111.111-11"},
                          {"11222333000182", "CPF ou CNPJ inválido!", "11222333000182"},
                          {"1122233300018", "Informe CPF ou CNPJ válido", "1122233300018"},
                          {"", "", ""}};
    VeiculoDados d(sessao(*s_db));
    for (const Caso& c : casos) {
        d.Incluir();
        campo(d.Registro(), "CPF", QString::fromLatin1(c.digitado));
        EXPECT_EQ(d.VerificarDocumento(), QString::fromUtf8(c.mensagem)) << c.digitado;
        EXPECT_EQ(d.Registro().FieldByName(QStringLiteral("CPF")).AsString(), QString::fromLatin1(c.gravado));
        d.Cancelar();
    }
    // A complete vehicle is saved with its plate in capitals.
    d.Incluir();
    for (const auto& [coluna, valor] :
         QList<std::pair<const char*, QVariant>>{{"PLACA", QStringLiteral("xyz9a87")},
                                                 {"UF", QStringLiteral("PR")},
                                                 {"TP_ROD", QStringLiteral("Toco")},
                                                 {"TP_CAR", QStringLiteral("Aberta")},
                                                 {"TIPO_VEICULO", QStringLiteral("Tração")},
                                                 {"TIPO_PROPRIEDADE", QStringLiteral("Terceiro")},
                                                 {"TARA", 3000},
                                                 {"CAP_KG", 9000},
                                                 {"CAP_M3", 30},
                                                 {"CPF", QStringLiteral("11222333000181")}})
        campo(d.Registro(), coluna, valor);
    // The document was typed as bare digits and VerificarDocumento is not called here, so the
    // format read back below shows that Salvar applies it too.
    d.Salvar();
    EXPECT_EQ(ler(QStringLiteral(R"(select "PLACA" || '|' || "CPF" from "VEICULOS" where "CODVEICULO" = %1)")
                      .arg(d.Codigo()))
                  .toString(),
              QStringLiteral("XYZ9A87|11.222.333/0001-81"));
    d.Pesquisar(QStringLiteral("XYZ9A87"));
    EXPECT_EQ(d.Consulta().RecordCount(), 1);
}

TEST(CadVeiculoTest, APlateHoldingAQuoteIsLookedUpAsText) {
    TestDatabase db(QStringLiteral("cadveiculo"));
    // The doubled quote is SQL escaping; the stored plate is AB'C123.
    db.exec(QStringLiteral(R"(INSERT INTO "CADVEICULO" ("CODVEICULO", "CODCLI", "PLACA", "INATIVO") VALUES )"
                           R"((1, 7, 'AB''C123', false), (2, 8, 'XYZ1234', true))"));
    // Declaration order matters: the DAO and the query are destroyed before the connection, and
    // the connection before the database is dropped.
    auto c = conectar(db);
    TDBQuery q(c.get());
    TModeloDAOCadVeiculo dao(q);
    dao.Consultar(QStringLiteral("AB'C123"));
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODCLI")).AsInteger(), 7);
    // The whole text is compared as one plate, so the quotes and the OR in it have no effect and
    // nothing matches.
    dao.Consultar(QStringLiteral("XYZ1234' or '1'='1"));
    EXPECT_EQ(q.RecordCount(), 0);
    // An inactive vehicle is not found.
    dao.Consultar(QStringLiteral("XYZ1234"));
    EXPECT_EQ(q.RecordCount(), 0);
}

// CPFValido expects exactly eleven bare digits. For 529982247 the weighted sum 295 gives check
// digit 2 (2950 mod 11), and with that digit added 347 gives 5 (3470 mod 11), so 25 passes and 52
// fails. Ten digits or a punctuated number are refused.
TEST(CpfValidoTest, CheckDigits) {
    EXPECT_TRUE(CPFValido(QStringLiteral("52998224725")));
    EXPECT_TRUE(CPFValido(QStringLiteral("00000000000")));
    EXPECT_FALSE(CPFValido(QStringLiteral("52998224752")));
    EXPECT_FALSE(CPFValido(QStringLiteral("5299822472")));
    EXPECT_FALSE(CPFValido(QStringLiteral("529.982.247-25")));
}

} // namespace

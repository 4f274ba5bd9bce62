/*
 * Checks how the product register inserts, edits, saves and deletes a record, and how it reads its
 * settings from the company row. A test loads the list with Pesquisar, opens a record with Incluir
 * or Alterar, sets fields on it and calls Salvar, which either commits or throws a message for the
 * user. After a refusal the record stays open, and several tests correct it and save again. What
 * was stored is read over another connection, so a change that was not committed does not show.
 */
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "produto_fixture.h"

#include <QRegularExpression>

using talvex::registers::ConfigProduto;
using talvex::registers::ERegistroProduto;
using talvex::registers::ProdutoDados;

namespace {

// Setting a field and saving, with a refusal turned into text so that tests can compare the exact
// message.
class ProdutoRegistroTest : public talvex::test::ProdutoTeste {
protected:
    static void campo(ProdutoDados& d, const char* nome, const QVariant& v) {
        d.Produto().FieldByName(QString::fromLatin1(nome)).SetValue(v);
    }
    // The message of a refused save, empty when it went through.
    static QString salvar(ProdutoDados& d) {
        // Only the register's own exception is turned into text. A raw database error would escape
        // and fail the test, so Salvar has to wrap those itself.
        try {
            d.Salvar();
        } catch (const ERegistroProduto& e) {
            return e.Message();
        }
        return {};
    }
};

// Follows one product through three saves. The history grows by one line per save as long as stock
// control is on, and the queries need no WHERE because the table holds just this product.
TEST_F(ProdutoRegistroTest, NewProductTakesTheDefaultsAndOneHistoryLinePerSave) {
    auto d = dados();
    d->Pesquisar();
    d->Incluir();
    campo(*d, "DESCRICAO", QStringLiteral("PARAFUSO"));
    EXPECT_EQ(salvar(*d), QString());
    EXPECT_FALSE(d->Editando());
    // trim_scale drops trailing zeros, so the stock reads 0 whatever number of decimals the column
    // keeps.
    const QString linha =
        QStringLiteral(R"(select concat_ws('|', "UNIDADE", trim_scale("ESTOQUE"), )"
                       R"("CONTROLA_ESTOQUE", "PROD_INATIVO", "MONOFASICO", "RETEM_ISS", )"
                       R"("EXIBIR_NOSKEL_APP", "PROMOCAO_DO_DIA", "OPERADOR") from "CADPROD")");
    EXPECT_EQ(texto(linha), QStringLiteral("UN|0|t|f|f|f|f|f|") + sessao.Usuario);
    const QString historico = texto(QStringLiteral(R"(select "HIST_ESTOQUE" from "CADPROD")"));
    // Anchored at both ends, so a second line would not match. The user name is escaped because it
    // may contain characters with a meaning in a pattern.
    const QRegularExpression uma(
        QStringLiteral(R"(^\d\d/\d\d/\d{4} \d\d:\d\d:\d\d %1 INCLUSÃO - PRODUTO - ESTOQUE: 0,00\r\n$)")
            .arg(QRegularExpression::escape(sessao.Usuario)));
    EXPECT_TRUE(uma.match(historico).hasMatch()) << historico.toStdString();

    // A second save appends a second line with the stock as it is now.
    d->Alterar();
    campo(*d, "ESTOQUE", 2.5);
    EXPECT_EQ(salvar(*d), QString());
    const QStringList linhas = texto(QStringLiteral(R"(select "HIST_ESTOQUE" from "CADPROD")"))
                                   .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Stops the test here if the line is missing, since the next check reads linhas[1].
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas[1].endsWith(QStringLiteral(" ALTERAÇÃO - PRODUTO - ESTOQUE: 2,50")))
        << linhas[1].toStdString();

    // Without stock control nothing is added.
    d->Alterar();
    campo(*d, "CONTROLA_ESTOQUE", false);
    // The save that switches the control off already writes no line, so the count stays at 2.
    EXPECT_EQ(salvar(*d), QString());
    EXPECT_EQ(texto(QStringLiteral(R"(select "HIST_ESTOQUE" from "CADPROD")"))
                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
                  .size(),
              2);
}

// The first edition asks only for a description. The vehicle edition asks for the vehicle data too
// when the group is empty or above 0, while a group of 0 or below needs just the description. All
// missing fields are reported in one message, one per line, with the description first.
TEST_F(ProdutoRegistroTest, RequiredFieldsByEdition) {
    const QString todos =
        QStringLiteral("Informe a Placa!\nInforme o Chassi!\nInforme a Marca!\nInforme o Modelo!\n"
                       "Informe o Combustível!\nInforme a Cor!");
    struct Caso {
        const char* edicao;
        QVariant grupo;
        const char* descricao;
        QString recusa;
    } casos[] = {
        {"Talvex", {}, "", QStringLiteral("Informe a Descrição do Produto!")},
        {"Talvex", {}, "PARAFUSO", {}},
        {"Dunmar", 0, "GOL 1.0", {}},
        {"Dunmar", -3, "", QStringLiteral("Informe a Descrição!")},
        {"Dunmar", {}, "GOL 1.0", todos},
        {"Dunmar", 7, "", QStringLiteral("Informe a Descrição!\n") + todos},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.edicao) + " " + c.grupo.toString().toStdString() + " " + c.descricao);
        // SetUp runs once per test and not per case, so the table is emptied here for the count
        // below to be 0 or 1.
        s_db->exec(QStringLiteral(R"(DELETE FROM "CADPROD")"));
        auto d = dados({}, QString::fromLatin1(c.edicao));
        d->Pesquisar();
        d->Incluir();
        campo(*d, "DESCRICAO", QString::fromUtf8(c.descricao));
        campo(*d, "CODGRUPO", c.grupo);
        EXPECT_EQ(salvar(*d), c.recusa);
        // A refused save must leave the record open with what was typed; an accepted one closes
        // it.
        EXPECT_EQ(d->Editando(), !c.recusa.isEmpty());
        EXPECT_EQ(valor(QStringLiteral(R"(select count(*) from "CADPROD")")).toInt(),
                  c.recusa.isEmpty() ? 1 : 0);
    }
    // A vehicle with every field given is kept in a group above 0.
    auto d = dados({}, QStringLiteral("Dunmar"));
    d->Pesquisar();
    d->Incluir();
    // These two are filled by Incluir itself, before any save.
    EXPECT_EQ(d->Produto().FieldByName(QStringLiteral("DATA_CAD")).AsDate(), QDate::currentDate());
    EXPECT_FALSE(d->Produto().FieldByName(QStringLiteral("AIRBAG")).IsNull());
    for (const auto& [col, v] :
         std::initializer_list<std::pair<const char*, QVariant>>{{"DESCRICAO", QStringLiteral("UNO")},
                                                                 {"CODGRUPO", 7},
                                                                 {"PLACA", QStringLiteral("ABC1D23")},
                                                                 {"CHASSI", QStringLiteral("9BW")},
                                                                 {"CODFAMILIA", 1},
                                                                 {"CODCLASSE", 2},
                                                                 {"COMBUSTIVEL", QStringLiteral("DIESEL")},
                                                                 {"COR", QStringLiteral("AZUL")}})
        campo(*d, col, v);
    EXPECT_EQ(salvar(*d), QString());
}

// The NCM is saved as the 8 digits the sale's items and the fiscal documents keep; a dotted or longer code
// is refused naming the field, and the row is not written.
TEST_F(ProdutoRegistroTest, NcmIsEightDigitsAtMost) {
    const struct {
        const char* ncm;
        QString recusa;
    } casos[] = {
        {"84713012", {}},
        {"00", {}},
        {"8471.30.12",
         QStringLiteral("O campo NCM aceita 8 dígitos, sem pontos nem letras: informe 84713012.")},
        {"847130120", QStringLiteral("O campo NCM aceita no máximo 8 dígitos, sem pontos nem letras.")},
        {"84A7", QStringLiteral("O campo NCM aceita no máximo 8 dígitos, sem pontos nem letras.")},
    };
    // Shorter codes such as "00" pass as they are. The dotted code has exactly 8 digits once the
    // dots are gone, so its message can offer 84713012; nine digits or a letter leave nothing to
    // offer, and the general message is used.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ncm);
        s_db->exec(QStringLiteral(R"(DELETE FROM "CADPROD")"));
        auto d = dados();
        d->Pesquisar();
        d->Incluir();
        campo(*d, "DESCRICAO", QStringLiteral("TECLADO"));
        campo(*d, "NCM", QString::fromLatin1(c.ncm));
        EXPECT_EQ(salvar(*d), c.recusa);
        // Counts committed rows, so a refused code must not have reached the table.
        EXPECT_EQ(valor(QStringLiteral(R"(select count(*) from "CADPROD")")).toInt(),
                  c.recusa.isEmpty() ? 1 : 0);
    }
}

TEST_F(ProdutoRegistroTest, ReferenceIsRequiredAndUniqueWhenTheCompanySearchesByIt) {
    ConfigProduto porReferencia;
    porReferencia.BuscaPorReferencia = true;
    auto d = dados(porReferencia);
    d->Pesquisar();
    // Starts a new product on each call and returns the refusal, if there is one. After a refusal
    // the insert is still open, and the lines that follow work on that same record.
    const auto novo = [&](const char* descricao, const QVariant& referencia) {
        d->Incluir();
        campo(*d, "DESCRICAO", QString::fromLatin1(descricao));
        campo(*d, "REFERENCIA", referencia);
        return salvar(*d);
    };
    EXPECT_EQ(novo("A", QVariant()), QStringLiteral("Informe a Referência!"));
    // The same check can be called alone, and returns its message where Salvar throws it.
    EXPECT_EQ(d->VerificarReferencia(), QStringLiteral("Informe a Referência!"));
    // Blanks count as no reference.
    campo(*d, "REFERENCIA", QStringLiteral("  "));
    EXPECT_EQ(salvar(*d), QStringLiteral("Informe a Referência!"));
    campo(*d, "REFERENCIA", QStringLiteral("REF-1"));
    EXPECT_EQ(salvar(*d), QString());
    EXPECT_EQ(novo("B", QStringLiteral("REF-1")), QStringLiteral("Produto já cadastrado!"));
    // Drops the refused product B, so that the Alterar below opens the stored product A.
    d->Cancelar();
    EXPECT_EQ(valor(QStringLiteral(R"(select count(*) from "CADPROD")")).toInt(), 1);
    // The product keeps its own reference when edited.
    d->Alterar();
    campo(*d, "DESCRICAO", QStringLiteral("A2"));
    // The search for duplicates has to leave out the product being saved, or no product with a
    // reference could be edited.
    EXPECT_EQ(salvar(*d), QString());
    EXPECT_EQ(texto(QStringLiteral(R"(select "DESCRICAO" from "CADPROD")")), QStringLiteral("A2"));

    // Without the setting neither rule applies.
    auto livre = dados();
    livre->Pesquisar();
    livre->Incluir();
    campo(*livre, "DESCRICAO", QStringLiteral("C"));
    campo(*livre, "REFERENCIA", QStringLiteral("REF-1"));
    // REF-1 is already taken by A2, yet this is saved: the rule comes from the setting, not from
    // the table.
    EXPECT_EQ(salvar(*livre), QString());
}

// The database refuses the 8 letters of the unit, after the field rules have passed. The insert
// has to survive that error so the user can correct the field and save again.
TEST_F(ProdutoRegistroTest, FailedSaveKeepsTheRowAndWritesOneLineWhenRetried) {
    auto d = dados();
    d->Pesquisar();
    d->Incluir();
    campo(*d, "DESCRICAO", QStringLiteral("BROCA"));
    campo(*d, "UNIDADE", QStringLiteral("UNIDADES")); // longer than the column
    const QString erro = salvar(*d);
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro ao salvar: "))) << erro.toStdString();
    EXPECT_TRUE(d->Inserindo());
    campo(*d, "UNIDADE", QStringLiteral("PC"));
    EXPECT_EQ(salvar(*d), QString());
    // A line left in the record by the failed attempt would be stored by the second one too and
    // make this 2.
    EXPECT_EQ(texto(QStringLiteral(R"(select "HIST_ESTOQUE" from "CADPROD")")).count(QStringLiteral("\r\n")),
              1);
}

// With a filter that matches nothing there is no current row, and neither call may fall back on a
// product outside the list.
TEST_F(ProdutoRegistroTest, EditAndDeleteDoNothingOnAnEmptyListAndDeleteCommits) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADPROD" ("DESCRICAO") VALUES ('ALICATE'))"));
    auto d = dados();
    d->Filtro.Pesquisar = QStringLiteral("NADA ASSIM");
    d->Pesquisar();
    ASSERT_TRUE(d->Produto().IsEmpty());
    d->Alterar();
    EXPECT_FALSE(d->Editando());
    EXPECT_NO_THROW(d->Excluir());
    // ALICATE is in the table but not in the filtered list, so it must still be there.
    EXPECT_EQ(valor(QStringLiteral(R"(select count(*) from "CADPROD")")).toInt(), 1);

    d->Filtro.Pesquisar.clear();
    d->Pesquisar();
    d->Excluir();
    // Read over another connection, so 0 shows that the deletion was committed and not just
    // removed from the list.
    EXPECT_EQ(valor(QStringLiteral(R"(select count(*) from "CADPROD")")).toInt(), 0);
    EXPECT_TRUE(d->Produto().IsEmpty());
}

// An empty text in the field and blanks on leaving it both have to end as null, not as an empty
// text.
TEST_F(ProdutoRegistroTest, EmptyBarcodeIsStoredAsNothing) {
    auto d = dados();
    d->Pesquisar();
    d->Incluir();
    campo(*d, "DESCRICAO", QStringLiteral("LIXA"));
    campo(*d, "COD_BARRA", QStringLiteral(""));
    d->SairCodigoBarra(QStringLiteral("  "));
    EXPECT_EQ(salvar(*d), QString());
    EXPECT_TRUE(valor(QStringLiteral(R"(select "COD_BARRA" from "CADPROD")")).isNull());
}

// DaEmpresa takes its values from an open query on the company row and gives the defaults when the
// query is closed. The number 2 in LAYOUT_PRECO_PRODUTO selects the box cost layout, and the Cnpj
// setting is filled from the CPF column.
TEST_F(ProdutoRegistroTest, SettingsAreReadFromTheCompanyRow) {
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "CADEMP" ("RAZAOSOC", "CPF", "LAYOUT_PRECO_PRODUTO", )"
                       R"("BUSCA_POR_REFERENCIA", "OCULTAR_CUSTOS_USUARIO", "PRECO_VISTA_DESCONTO_PRAZO") )"
                       R"(VALUES ('EMPRESA', '11.222.333/0001-81', 2, true, true, true))"));
    auto d = dados();
    TDBQuery empresa(&d->Conexao());
    empresa.SQL.SetText(QStringLiteral(R"(select * from "CADEMP" where "RAZAOSOC" = 'EMPRESA')"));
    EXPECT_EQ(ConfigProduto::DaEmpresa(empresa).LayoutPreco, TLayoutPrecoProduto::lppPadrao); // closed
    empresa.Open();
    const ConfigProduto c = ConfigProduto::DaEmpresa(empresa);
    EXPECT_EQ(c.LayoutPreco, TLayoutPrecoProduto::lppCustoCaixa);
    EXPECT_TRUE(c.BuscaPorReferencia);
    EXPECT_TRUE(c.OcultarCustosUsuario);
    EXPECT_TRUE(c.PrecoVistaDescontoPrazo);
    // These two have no value in the INSERT above and must come out as off.
    EXPECT_FALSE(c.BuscaPorRefFornecedor);
    EXPECT_FALSE(c.ListaSimplificada);
    EXPECT_EQ(c.Cnpj, QStringLiteral("11.222.333/0001-81"));
    empresa.Close();
    d->Conexao().Rollback();
    // SetUp does not empty CADEMP, so without this the row would stay for the other tests of the
    // suite.
    s_db->exec(QStringLiteral(R"(DELETE FROM "CADEMP" WHERE "RAZAOSOC" = 'EMPRESA')"));
}

} // namespace

/*
 * Seeds a database with banks and two payers, and gives the slip tests helpers to add accounts and
 * instalments and to open the screen's data object on them. The helpers write through the test
 * module and commit, and the screen then works over that same module. The order of calls matters:
 * rows first, then listar, then tela, because the instalments are read from the database while the
 * screen is being built. Boxes raised on the way pile up in the scripted dialogs, where the tests
 * read them back.
 */
#pragma once

#include "finance/cobranca_bancaria.h"
#include "finance/dao_recebimentos.h"
#include "finance_fixture.h"
#include "host/familia_boleto.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/query.h"
#include "tests/finance/cobranca_do_modulo.h"

#include <QDateTime>
#include <memory>

namespace talvex::test {

using talvex::finance::TCobrancaBancaria;

// Fourteen digits, so an account holding it is taken for a legal person. Payer 2 carries the same
// number.
inline const QString kCnpj = QStringLiteral("11.222.333/0001-81");

// The test framework builds a new fixture for each test, so the listed instalments and the
// recorded messages start empty every time.
class CobrancaTest : public FinancaTest {
protected:
    void SetUp() override {
        FinancaTest::SetUp();
        s_db->exec(QStringLiteral(R"(DELETE FROM "PARAM_NF")"));
        // Zero rates are the starting point; a test that needs interest or a fine calls parametros
        // again, which replaces this row.
        parametros(QStringLiteral("PERCENTUAL"), 0, 0);
        // An empty handler lets boxes pass that no test has scripted. They are still recorded and
        // can be checked afterwards.
        dialogos->OnUnscripted = [](const QString&) {};
        for (const auto& [n, nome] : {std::pair{"001", "BANCO DO BRASIL"},
                                      {"033", "SANTANDER"},
                                      {"104", "CAIXA"},
                                      {"237", "BRADESCO"},
                                      {"341", "ITAU"},
                                      {"756", "SICOOB"}})
            escalar(QStringLiteral(R"(insert into "CADBANCO" ("CODBACEN", "NOMEBANCO") values (:n, :b))"),
                    {{QStringLiteral("n"), QString::fromLatin1(n)},
                     {QStringLiteral("b"), QString::fromUtf8(nome)}});
        // Payer 1 has a CPF and accents in the name, payer 2 a CNPJ and plain text. Neither has a
        // city here, so a test that needs one sets it itself.
        escalar(QStringLiteral(R"(insert into "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CPF", "RUA", "CEP")
                                  values (1, 'JOSÉ', 'José Ação Ltda', '529.982.247-25', 'Rua Ácida', '90000-000'),
                                         (2, 'MARIA', 'Maria', '11.222.333/0001-81', 'Rua B', '90000-001'))"));
        modulo->trabalho().Commit();
    }

    // Deletes before inserting, so the table holds one row at a time. Both day counts stay 0,
    // which is what makes the dates in the defaults test fall back to the built-in ones.
    void parametros(const QString& tipoJuros, double mora, double multa) {
        s_db->exec(QStringLiteral(R"(DELETE FROM "PARAM_NF")"));
        escalar(
            QStringLiteral(R"(insert into "PARAM_NF" ("TIPO_JUROS", "MORA_DIA", "MULTA_VCTO",
                                  "DIAS_PROTESTO", "QTDE_DIAS_MULTA_MORA") values (:t, :m, :v, 0, 0))"),
            {{QStringLiteral("t"), tipoJuros}, {QStringLiteral("m"), mora}, {QStringLiteral("v"), multa}});
        modulo->trabalho().Commit();
    }

    // A complete file account; the map overrides columns (a null value empties one).
    int contaBoleto(const QString& banco, const QString& tipo, const QVariantMap& mudar = {}) {
        // The keys serve both as column names and as parameter names, so an override must use a
        // real column name. CNAB and VARIACAO are absent here, and a test that passes them adds
        // the columns to the insert.
        QVariantMap c = {{QStringLiteral("TITULAR"), QStringLiteral("Loja ") + banco},
                         {QStringLiteral("NUMBANCO"), banco},
                         {QStringLiteral("NUMAG"), QStringLiteral("1234")},
                         {QStringLiteral("AG_DIG"), QStringLiteral("5")},
                         {QStringLiteral("NUMCC"), QStringLiteral("98765")},
                         {QStringLiteral("CC_DIG"), QStringLiteral("1")},
                         {QStringLiteral("CPF"), kCnpj},
                         {QStringLiteral("CODIGO_CEDENTE"), QStringLiteral("4455667")},
                         {QStringLiteral("CARTEIRA"), QStringLiteral("109")},
                         {QStringLiteral("TIPO_CARTEIRA"), QStringLiteral("1 - tctRegistrada")},
                         {QStringLiteral("RESPONSAVEL_EMISSAO"), QStringLiteral("0 - tbCliEmite")},
                         {QStringLiteral("TIPO_DISTRIBUICAO"), QStringLiteral("0 - tceCedente")},
                         {QStringLiteral("BANCO"), tipo},
                         {QStringLiteral("ESPECIE_DOCUMENTO"), QStringLiteral("DM")},
                         {QStringLiteral("ACEITE"), QStringLiteral("Não")},
                         {QStringLiteral("LAYOUT_IMPRESSAO_BOLETO"), QStringLiteral("0 - lPadrao")},
                         {QStringLiteral("ENDERECO"), QStringLiteral("Av. Conta")},
                         {QStringLiteral("CIDADEAG"), QStringLiteral("Porto Alegre")}};
        for (auto it = mudar.begin(); it != mudar.end(); ++it)
            c[it.key()] = it.value();
        QStringList cols, marks;
        // The map walks its keys in sorted order, and both lists grow in the same pass, so a
        // column and its mark keep the same position: "CPF" pairs with :CPF.
        for (auto it = c.begin(); it != c.end(); ++it) {
            cols << QLatin1Char('"') + it.key() + QLatin1Char('"');
            marks << QLatin1Char(':') + it.key();
        }
        const int cod = escalar(QStringLiteral(R"(insert into "CADCC" (%1) values (%2) returning "CODCC")")
                                    .arg(cols.join(u','), marks.join(u',')),
                                c)
                            .toInt();
        // Once committed, the row survives a rollback made by the code under test.
        modulo->trabalho().Commit();
        return cod;
    }

    // The defaults give payer 1 an instalment of 100.00 due on 10 March 2026, without an origin.
    // The caller names the sale, service order or loose receipt it comes from; an instalment with
    // none of them makes the inclusion fail.
    int parcela(const QVariantMap& valores) {
        QVariantMap v = {{QStringLiteral("CODCLI"), 1},
                         {QStringLiteral("PARCELA"), 1},
                         {QStringLiteral("VCTO"), QDateTime(QDate(2026, 3, 10), QTime(0, 0))},
                         {QStringLiteral("VALOR"), 100.0}};
        for (auto it = valores.begin(); it != valores.end(); ++it)
            v[it.key()] = it.value();
        QStringList cols, marks;
        for (auto it = v.begin(); it != v.end(); ++it) {
            cols << QLatin1Char('"') + it.key() + QLatin1Char('"');
            marks << QLatin1Char(':') + it.key();
        }
        const int id =
            escalar(QStringLiteral(R"(insert into "VCTOVENDA" (%1) values (%2) returning "ID_VCTOVENDA")")
                        .arg(cols.join(u','), marks.join(u',')),
                    v)
                .toInt();
        modulo->trabalho().Commit();
        return id;
    }

    // The instalments the next screen lists, as the receivables screen hands them over.
    void listar(const QList<int>& ids) { m_listadas = ids; }
    // While empty, the screen is built without loading any instalment. Changing it later does not
    // touch a screen already built.
    QList<int> m_listadas;

    // The column name is pasted into the SQL inside quotes, which keeps its capitals. A database
    // null comes back as a null variant.
    QVariant coluna(int id, const char* col) {
        return modulo->ler(QStringLiteral(R"(select "%1" from "VCTOVENDA" where "ID_VCTOVENDA" = %2)")
                               .arg(QString::fromLatin1(col))
                               .arg(id));
    }

    // Screens opened in one test share the fixture's component host, which outlives them because
    // they are locals of the test body.
    std::unique_ptr<TCobrancaBancaria> tela() {
        return std::make_unique<TCobrancaBancaria>(
            talvex::test::cobrancaDoModulo(&modulo->dados(), m_listadas), familiaBoleto());
    }
    talvex::host::FamiliaBoleto& familiaBoleto() {
        return componentes.Familia<talvex::host::FamiliaBoleto>();
    }
    // The program's component host, whose slip family the screens fill.
    talvex::host::ComponentHost componentes;

    // Meant for the failure text of an assertion, to show which box stopped the screen.
    std::string mensagens() const { return dialogos->Messages().join(u'|').toStdString(); }

    ScopedScriptedDialogs dialogos;
};

} // namespace talvex::test

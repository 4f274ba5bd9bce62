// The receivables screen's "Comissão" report: its three refusals, then the received amounts by payment day
// handed to the sellers' commission statement with the screen's dates, filters and seller.
#include "finance/frm_cont_receber.h"
#include "finance/recebimentos.h"
#include "finance/recebimentos_sql.h"
#include "finance_fixture.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using talvex::finance::FiltroRecebimento;

namespace {

class ComissaoReceberTest : public talvex::test::FinancaTest {
protected:
    void SetUp() override {
        FinancaTest::SetUp();
        for (const char* t : {"VENDAS", "CADVEND", "PARAM_NF"})
            s_db->exec(QStringLiteral(R"(DELETE FROM "%1")").arg(QString::fromLatin1(t)));
        const auto exec = [this](const char* sql) { modulo->trabalho().ExecSQL(QString::fromUtf8(sql), {}); };
        exec(R"(insert into "CADCLI" ("CODCLI", "NOME", "RAZAOSOC") values (1, 'ANA', 'ANA LTDA'))");
        exec(R"(insert into "CADVEND" ("CODVEND", "NOME", "P_COMISSAO") values (1, 'CARLOS', 5), )"
             R"((2, 'DIANA', 0))");
        exec(R"(insert into "VENDAS" ("CODVENDA", "CODCLI", "CODVEND") values (100, 1, 1), (101, 1, 2))");
        exec(R"(insert into "PARAM_NF" ("MULTA_VCTO", "MORA_DIA") values (0, 0))");
        // Two receipts on 10/03, one on 12/03 of CARLOS's sale; one of DIANA's; one still open.
        exec(R"(insert into "VCTOVENDA" ("CODVENDA", "PARCELA", "CODCLI", "VALOR", "VALORPAGO", "NP", )"
             R"("TIPOPAGTO", "DATA", "VCTO", "DATAPAGTO") values )"
             R"((100, 1, 1, 30, 30, 1, 'DINHEIRO', '2025-03-01', '2025-03-10', '2025-03-10 09:00'), )"
             R"((100, 2, 1, 20.5, 20.5, 1, 'BANCO', '2025-03-01', '2025-03-10', '2025-03-10 15:00'), )"
             R"((100, 3, 1, 10, 10, 1, 'DINHEIRO', '2025-03-01', '2025-03-12', '2025-03-12 10:00'), )"
             R"((101, 1, 1, 99, 99, 1, 'DINHEIRO', '2025-03-01', '2025-03-10', '2025-03-10 10:00'), )"
             R"((100, 4, 1, 40, 0, 0, NULL, '2025-03-01', '2025-03-20', NULL))");
        modulo->trabalho().Commit();
    }
    void TearDown() override {
        Tfrmcontreceber::ImprimirComissao = nullptr;
        FinancaTest::TearDown();
    }
    static void vendedor(Tfrmcontreceber& tela, const QString& nome) {
        tela.dblcVendedor->setCurrentIndex(tela.dblcVendedor->findText(nome));
    }
    static void filtro(Tfrmcontreceber& tela, FiltroRecebimento f, bool marcado) {
        tela.clbFiltros->item(int(f))->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }
};

TEST_F(ComissaoReceberTest, RefusesUntilTheChoicesAllowAStatementThenHandsTheReceipts) {
    Tfrmcontreceber tela(consultasContas(), nullptr);
    tela.cbTipoRel->setCurrentIndex(tela.cbTipoRel->findText(QStringLiteral("Comissão")));
    ASSERT_TRUE(tela.dblcVendedor->isEnabled());
    tela.MaskEdit1->setText(QStringLiteral("01/03/2025"));
    tela.MaskEdit2->setText(QStringLiteral("31/03/2025"));
    QList<Tfrmcontreceber::ComissaoRecebida> impressos;
    QStringList dias;
    Tfrmcontreceber::ImprimirComissao = [&](const talvex::finance::ConsultasContas&,
                                            const Tfrmcontreceber::ComissaoRecebida& c) {
        impressos << c;
        for (c.Dias->First(); !c.Dias->Eof(); c.Dias->Next())
            dias << c.Dias->FieldByName(QStringLiteral("DATA")).AsDateTime().date().toString(Qt::ISODate) +
                        QLatin1Char('=') +
                        QString::number(c.Dias->FieldByName(QStringLiteral("total_pago")).AsFloat());
    };
    const auto relatorio = [&] {
        ScopedScriptedDialogs dialogos;
        dialogos->Answer(mrOk);
        tela.BitBtnRel->click();
        if (!dialogos->Shown().empty())
            EXPECT_EQ(dialogos->Shown().front().title, QStringLiteral("Relatório de Comissão"));
        return dialogos->Messages().join(u'|');
    };
    // Status "A Receber", origin "Todos", no seller.
    filtro(tela, FiltroRecebimento::frVendedor, false);
    filtro(tela, FiltroRecebimento::frCobrador, false);
    EXPECT_EQ(relatorio(),
              QStringLiteral("Selecione as opções:\rStatus da conta: Recebidas\rOrigem da conta: "
                             "Saídas\rVendedor"));
    tela.RadioGroupTipoConta->button(1)->click();
    tela.RadioGroupBusca->button(0)->click();
    vendedor(tela, QStringLiteral("DIANA"));
    EXPECT_EQ(relatorio(), QStringLiteral("Selecione o filtro Vendedor ou Cobrador!"));
    filtro(tela, FiltroRecebimento::frVendedor, true);
    EXPECT_EQ(relatorio(),
              QStringLiteral("O percentual de comissão do vendedor selecionado deve ser maior que zero!"));
    EXPECT_TRUE(impressos.isEmpty());

    vendedor(tela, QStringLiteral("CARLOS"));
    EXPECT_EQ(relatorio(), QString());
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(impressos[0].DataInicial, QStringLiteral("01/03/2025"));
    EXPECT_EQ(impressos[0].DataFinal, QStringLiteral("31/03/2025"));
    EXPECT_EQ(impressos[0].Vendedor, QStringLiteral("CARLOS"));
    EXPECT_EQ(impressos[0].CodVendedor, 1);
    EXPECT_EQ(impressos[0].Filtros, tela.mmFiltros->toPlainText());
    // CARLOS's receipts summed by payment day; DIANA's and the open instalment stay out.
    EXPECT_EQ(dias, (QStringList{QStringLiteral("2025-03-10=50.5"), QStringLiteral("2025-03-12=10")}));
}

} // namespace

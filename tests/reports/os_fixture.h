/*
 * Adds workshop orders, rentals and promissory-note orders to the quote suite's database and
 * searches the printed lines for text. The rows build on those the base class inserts, such as
 * customers 7 and 8, seller 3 and products 10 to 13, so the base setup has to run first. They are
 * inserted once per suite and shared by its tests, so a test that changes a row must put it back.
 * The data module and the folder for PDFs, by contrast, are new for each test. A test gets its
 * lines from a PDF or from a preview and looks through them with tem or contar.
 */
#pragma once

// The service-order printouts' suite: one company, customers with a vehicle, workshop orders, rental orders
// with renewals and instalments, and the printouts read back from their PDFs.
#include "orcamento_fixture.h"

#include <QDir>

namespace ostest {

// How many lines hold a text.
inline int contar(const QStringList& linhas, const QString& texto) {
    // Counts lines, not occurrences: a line holding the text twice adds one. Case matters, and a
    // text broken over two lines is not found.
    int n = 0;
    for (const QString& l : linhas)
        n += l.contains(texto) ? 1 : 0;
    return n;
}
inline bool tem(const QStringList& linhas, const QString& texto) {
    return contar(linhas, texto) > 0;
}

// Suites derived from this one inherit its data, and their expected texts rest on the exact
// quantities, values and dates below.
class OrdemServicoTest : public orctest::OrcamentoImpressoTest {
protected:
    static void SetUpTestSuite() {
        // Static methods do not chain by themselves, so the base version is called explicitly. It
        // creates s_db and inserts company 1; without it there would be no database to run the
        // statements on.
        OrcamentoImpressoTest::SetUpTestSuite();
        // Totals are stored, not computed, so they must be kept in step with the items. Order 500
        // has products 1 x 40 + 2 x 30 = 100 and service 50; less 10 plus 5 makes 145, split as
        // 48.33 + 48.33 + 48.34. For rental 510, 2 x 15 x 10 days plus 1 x 30 gives the 330. Its
        // instalments come from n = 1 to 6: n = 3 is worth 53, falls due on 2026-03-31, has
        // invoice 903 and belongs to renewal (3 - 1) / 2 = 1. The integer division puts 1 and 2 in
        // renewal 0, the original period.
        s_db->exec(QStringLiteral(
            R"(UPDATE "CADEMP" SET "IM" = '445566', "LOCAL_EMISSAO_PROMISSORIA" = 'CURITIBA - PR', )"
            R"("OPCAO_FONE_RETIRADA" = '(41) 3333-4444' WHERE "CODEMP" = 1; )"
            R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (4, 'PEDRO MECÂNICO'); )"
            R"(INSERT INTO "CADFORMAPAGTO" ("CODFORMAPAGTO", "DESCFORMAPAGTO") VALUES (2, 'CARNÊ MENSAL'); )"
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE") VALUES (20, 'TROCA DE PASTILHAS', 'SV'), )"
            R"((30, 'ANDAIME TUBULAR', 'PC'), (31, 'BETONEIRA 400L', 'UN'), (40, 'MONTAGEM DE ANDAIME', 'SV'); )"
            R"(INSERT INTO "CADVEICULO" ("CODVEICULO", "CODCLI", "MODELO", "COR", "PLACA", "NMOTOR", "ANOMODELO", )"
            R"("NCHASSI") VALUES (1, 7, 'GOL 1.0', 'PRATA', 'ABC1D23', 'MTR998877', '2018/2019', '9BW000'); )"
            // Workshop orders: 500 open with everything, 501 finished without vehicle or instalments, 502
            // open.
            R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODVEND", "CODMECAN", "CODVEICULO", "STATUS", )"
            R"("DATAEMISSAO", "DATAFECHA", "CHECKLIST", "DESC_SERV", "SOLICITANTE", "QTDEKM", "TOTALSERV", )"
            R"("TOTALVENDA", "DESCVALOR", "ACRESCIMO", "VCTO_DUPLICATA") VALUES )"
            R"((500, 7, 3, 4, 1, 'EM ABERTO', '2026-03-02', '2026-03-04', 'BARULHO NO FREIO', )"
            R"('TROCAR PASTILHAS' || chr(10) || 'REVISAR DISCOS' || chr(10) || 'ALINHAR DIREÇÃO', 'MARIA', 45200, )"
            R"(50, 100, 10, 5, '2026-03-16'), )"
            R"((501, 8, 3, NULL, NULL, 'FINALIZADO', '2026-03-03', NULL, '', 'PORTÃO AJUSTADO', '', NULL, 0, 40, 0, )"
            R"(0, NULL), )"
            R"((502, 7, 3, NULL, 1, 'EM ABERTO', '2026-03-05', NULL, 'REVISÃO', '', '', 1000, 50, 0, 0, 0, NULL); )"
            R"(INSERT INTO "SERVITEMVENDA" ("CODSERV", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO") VALUES )"
            R"((500, 10, 1, 40), (500, 11, 2, 30), (501, 13, 1, 40); )"
            R"(INSERT INTO "SERVITEM" ("CODSERV", "CODITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO") VALUES )"
            R"((500, 20, 1, 50), (502, 12, 1, 50); )"
            R"(INSERT INTO "VCTOVENDA" ("CODSERV", "CODCLI", "PARCELA", "VCTO", "VALOR", "CODFORMAPAGTO", "TIPOPAGTO") )"
            R"(VALUES (500, 7, 1, '2026-04-02', 48.33, 2, 'BOLETO'), (500, 7, 2, '2026-05-02', 48.33, 2, 'BOLETO'), )"
            R"((500, 7, 3, '2026-06-02', 48.34, 2, 'BOLETO'), (502, 7, 1, '2026-04-05', 50, 1, 'DINHEIRO'); )"
            // Rentals: 510 products only, six instalments of which 3-4 and 5-6 belong to renewals 1 and 2;
            // 511 a rental with a service item; 512 without due date for the note.
            R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODVEND", "STATUS", "TIPO_OS", "DATAEMISSAO", )"
            R"("DATAPREVENTREGA", "DATA_SOLICITACAO", "SOLICITANTE", "CHECKLIST", "RUA", "NUMERO", "BAIRRO", "CEP", )"
            R"("CODCIDADE", "OBS_OS", "TOTALSERV", "TOTALVENDA", "DESCVALOR", "VCTO_DUPLICATA", "DESC_SERV") VALUES )"
            R"((510, 8, 3, 'EM ABERTO', 'LOCAÇÃO', '2026-03-02', '2026-03-12', '2026-03-01 14:30', 'CARLOS', )"
            R"('ENTREGAR NA OBRA', 'RUA DA OBRA', '77', 'ÁGUA VERDE', '80620-000', 4106902, 'PORTÃO AZUL', 120, 330, )"
            R"(0, '2026-03-16', 'LOCAÇÃO DE ANDAIMES PARA A OBRA'), )"
            R"((511, 8, 3, 'EM ABERTO', 'LOCAÇÃO', '2026-03-02', NULL, NULL, '', '', '', '', '', '', NULL, '', 100, )"
            R"(30, 0, '2026-03-16', ''), )"
            R"((512, 7, 3, 'EM ABERTO', 'OBRA', '2026-03-02', NULL, NULL, '', '', 'RUA DAS FLORES', '10', 'CENTRO', )"
            R"('80000-000', NULL, '', 0, 30, 0, NULL, ''); )"
            R"(INSERT INTO "SERVITEMVENDA" ("CODSERV", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "QTDE_DIA", )"
            R"("VLR_LOCACAO", "QTDE_DEVOLVIDA") VALUES (510, 30, 2, 100, 10, 15, 1), (510, 31, 1, 200, 0, 30, 0), )"
            R"((511, 30, 1, 0, 0, 30, 0), (512, 31, 1, 0, 1, 30, 0); )"
            R"(INSERT INTO "SERVITEM" ("CODSERV", "CODITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "QTDE_DIA") VALUES )"
            R"((511, 40, 1, 100, 0); )"
            R"(INSERT INTO "SERVICOS_RENOVACAO" ("CODSERV", "N_RENOVACAO", "VALOR", "DATA_INICIO", "DATA_FIM") VALUES )"
            R"((510, 1, 110, '2026-04-01', '2026-04-30'), (510, 2, 110, '2026-05-01', '2026-05-31'); )"
            R"(INSERT INTO "VCTOVENDA" ("CODSERV", "CODCLI", "PARCELA", "VCTO", "VALOR", "CODFORMAPAGTO", "TIPOPAGTO", )"
            R"("N_RENOVACAO_VCTO", "N_FATURA", "DATA_FATURA") SELECT 510, 8, n, date '2026-03-10' + n * 7, 50 + n, 2, )"
            R"('BOLETO', (n - 1) / 2, 900 + n, date '2026-03-01' + n FROM generate_series(1, 6) n; )"
            R"(UPDATE "VCTOVENDA" SET "N_FATURA" = NULL, "DATA_FATURA" = NULL WHERE "CODSERV" = 510 AND "PARCELA" = 6; )"
            // Promissory notes: two orders of one customer (one without surcharge) and one of another.
            R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "STATUS", "TOTALSERV", "TOTALVENDA", "DESCVALOR", )"
            R"("ACRESCIMO") VALUES (530, 7, 'FINALIZADO', 60, 40, 0, 0), (531, 7, 'FINALIZADO', 50.5, 0, NULL, NULL), )"
            R"((532, 8, 'FINALIZADO', 20, 0, 0, 0))"));
    }
    // The PDF of a built report, as blank-collapsed lines.
    template <class Impressao> QStringList texto(Impressao& rel, talvex::report::Report& r) {
        // The file name is fixed, so a second call in the same test replaces the first PDF; the
        // lines already returned are not affected.
        return orctest::linhas(pdf(rel, r, QStringLiteral("os.pdf")));
    }
};

} // namespace ostest

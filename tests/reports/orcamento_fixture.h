#pragma once

// The quote printouts' suite: a database with one company, customers, products and quotes of each kind, the
// data module on it, and the printouts read back from their PDFs.
#include "../platform/net/support/qstring_print.h"
#include "data/tdm.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/report_print.h"
#include "relatorio_pdf.h"
#include "reports/impresso.h"
#include "test_db.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orctest {

// Blank-collapsed, non-empty lines of a PDF's text (every page).
inline QStringList linhas(const QString& pdf) {
    return reporttest::linhasDoTexto(reporttest::pdfText(pdf));
}

// The lines that start with a text.
inline QStringList comecando(const QStringList& linhas, const QString& inicio) {
    QStringList r;
    for (const QString& l : linhas)
        if (l.startsWith(inicio))
            r << l;
    return r;
}

// The pairs of words of a PDF page whose boxes cross (one printed over the other), and the words past the
// page's right edge.
inline QStringList sobrepostas(const QString& pdf, int pagina = 1) {
    const auto palavras = reporttest::pdfWords(pdf, pagina);
    const double direita = reporttest::pdfPageSize(pdf).section(u' ', 0, 0).toDouble();
    QStringList r;
    for (size_t i = 0; i < palavras.size(); ++i) {
        const auto& a = palavras[i];
        if (a.xMax > direita)
            r << QStringLiteral("%1 past the edge").arg(a.text);
        for (size_t j = i + 1; j < palavras.size(); ++j) {
            const auto& b = palavras[j];
            // A tenth of a point of slack: glyph boxes of neighbouring words may touch.
            if (std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin) > 0.1 &&
                std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin) > 0.1)
                r << a.text + QStringLiteral(" | ") + b.text;
        }
    }
    return r;
}

// A page of the PDF rendered by poppler at 20 dots per inch.
inline QImage pagina(const QString& pdf, const QString& pasta) {
    const QString base = pasta + QStringLiteral("/pagina");
    reporttest::run(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"), QStringLiteral("-f"),
                     QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                     QStringLiteral("-singlefile"), pdf, base});
    return QImage(base + QStringLiteral(".png"));
}

class OrcamentoImpressoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("rel-orcamento"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF", "RG", "TIPO_LOGRADOURO", "LOGRADOURO", "NUMERO", )"
            R"("BAIRRO", "CIDADE", "UF", "CEP", "TEL", "TEL2", "EMAIL") VALUES (1, 'DISTRIBUIDORA SUL LTDA', )"
            R"('11.222.333/0001-81', '9012345678', 'RUA', 'XV DE NOVEMBRO', '500', 'CENTRO', 'CURITIBA', 'PR', )"
            R"('80020-310', '(41) 3222-1000', '(41) 3222-1001', 'vendas@sul.com.br'); )"
            R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "DESCRICAO", "UF") VALUES (4106902, 'CURITIBA', 'PR'); )"
            R"(INSERT INTO "CADCLI" ("CODCLI", "RAZAOSOC", "NOME", "CPF", "RG", "CEP", "RUA", "NUMERO", )"
            R"("COMPLEMENTO", "BAIRRO", "TEL", "TEL2", "TEL3", "RAMO_ATIVIDADE", "CODCIDADE", "UF") VALUES )"
            R"((7, 'MARIA APARECIDA SOUZA', 'MERCADINHO DA MARIA', '123.456.789-09', '', '80010-000', )"
            R"('RUA DAS PALMEIRAS', '45', 'LOJA 2', 'BATEL', '(41) 99999-0001', '(41) 3333-0002', '', )"
            R"('MERCEARIA', 4106902, 'PR'), )"
            R"((8, 'CONSTRUTORA ALFA LTDA', 'ALFA', '12.345.678/0001-95', '1234567', '81000-000', )"
            R"('AV. BRASIL', '1000', '', 'CENTRO', '(41) 3030-4040', '', '', 'CONSTRUÇÃO', NULL, 'PR'); )"
            R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (3, 'JOÃO VENDEDOR'); )"
            R"(INSERT INTO "CADFORMAPAGTO" ("CODFORMAPAGTO", "DESCFORMAPAGTO") VALUES (1, 'BOLETO 30 DIAS'); )"
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE", "CODGRUPO", "QTDE_VOL", "VALORF", )"
            R"("ALIQIPI", "ALIQICMS", "NCM", "COD_BARRA_VENDA", "REFERENCIA") VALUES )"
            R"((10, 'PARAFUSO SEXTAVADO 10MM', 'CX', 1, 12, 10.5, 5, 18, '73181500', '7890000000017', 'PS10'), )"
            R"((11, 'ARRUELA LISA', 'UN', 1, 0, 3.25, 0, 12, '73182200', '7890000000024', 'AL'), )"
            R"((12, 'MÃO DE OBRA INSTALAÇÃO', 'UN', 0, 0, 50, 0, 0, NULL, NULL, NULL), )"
            R"((13, 'PORCA SEXTAVADA', 'UN', NULL, 0, 2, 10, 7, '73181600', '', 'PS'); )"
            R"(INSERT INTO "ESTOQUE_LOCALIDADE" ("ID_ESTOQUE_LOCALIDADE", "DESCRICAO_LOCALIDADE") VALUES )"
            R"((5, 'VEÍCULO JOÃO'); )"
            R"(INSERT INTO "ESTOQUE_PRODUTO" ("ID_ESTOQUE_LOCALIDADE", "ID_PRODUTO", "QTDE") VALUES )"
            R"((5, 10, 10), (5, 11, 1), (5, 13, 4); )"
            // 100: a sale with all three kinds, a service and a box item with an observation.
            R"(INSERT INTO "ORC" ("CODVENDA", "CODCLI", "CODVEND", "DATA", "CODFORMAPAGTO", "TIPOPAGTO", "STATUS", )"
            R"("REV_CONS", "NF_C_S", "SUBTOTAL", "DESCVALOR", "DESCONTO", "TOTAL", "COMPRADOR", "SOLICITANTE", )"
            R"("DESC_PRAZO_VALIDADE", "OBS", "TIPO_FRETE", "DELETADO") VALUES )"
            R"((100, 7, 3, '2026-03-05 10:00', 1, 'A PRAZO', 'EM NEGOCIAÇÃO', '&REVENDA', true, 74.25, 4.25, )"
            R"(5.72, 70, 'PEDRO COMPRAS', 'ANA', '10 DIAS', 'ENTREGA PELA MANHÃ', 'CIF', true), )"
            // 101: bonus items only.
            R"((101, 8, 3, '2026-03-06 11:00', 1, 'A VISTA', 'APROVADO', '&CONSUMO', false, 0, 0, 0, 0, '', '', '', )"
            R"('', 'FOB', false), )"
            // 102: consigned to the seller's vehicle (location 5).
            R"((102, 7, 3, '2026-03-07 08:00', 1, '', 'CONSIGNADO', '&REVENDA', false, 3.25, 0, 0, 3.25, '', '', )"
            R"('', 'OBS CONSIGNADO', '', false); )"
            R"(UPDATE "ORC" SET "ID_ESTOQUE_LOCALIDADE" = 5 WHERE "CODVENDA" = 102; )"
            R"(INSERT INTO "ITEMORC" ("CODVENDA", "N_ITEM", "CODPROD", "DESCRICAO", "ITEMVEN_QTDE", "ITEMVEN_PRECO", )"
            R"("UN", "CALC_VOL", "TIPO_VENDA", "VALOR_PED", "OBS") VALUES )"
            R"((100, 1, 11, 'ARRUELA LISA', 1, 3.25, 'UN', false, 'Venda', 3.00, ''), )"
            R"((100, 2, 10, 'PARAFUSO SEXTAVADO 10MM', 2, 10.5, 'CX', true, 'Venda', 9.80, 'ENTREGAR JUNTO'), )"
            R"((100, 3, 12, 'MÃO DE OBRA INSTALAÇÃO', 1, 50, 'UN', false, 'Venda', 50, ''), )"
            R"((100, 4, 13, 'PORCA SEXTAVADA', 3, 2, 'UN', false, 'Bonificação', 2, ''), )"
            R"((100, 5, 11, 'ARRUELA LISA', 1, 3.25, 'UN', false, 'Troca', 3.25, ''), )"
            R"((101, 1, 13, 'PORCA SEXTAVADA', 3, 2, 'UN', false, 'Bonificação', 2, ''), )"
            R"((101, 2, 11, 'ARRUELA LISA', 2, 3.25, 'UN', false, 'Bonificação', 3.25, ''), )"
            R"((102, 1, 11, 'ARRUELA LISA', 1, 3.25, 'UN', false, 'Venda', 3.25, ''))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }

    void SetUp() override {
        ASSERT_TRUE(s_db->isValid());
        const QString ini = dir.filePath(QStringLiteral("Talvex.ini"));
        {
            TIniFile arquivo(ini);
            arquivo.WriteString(QStringLiteral("SECAO"), QStringLiteral("SERVIDOR_HORA"), QString());
        }
        dm = std::make_unique<Tdm>(ini);
        for (TDBConnection* c : {dm->ZConnectionEMPRESA.get(), dm->ZConnectionDB.get()}) {
            c->HostName = s_db->server().host;
            c->Port = s_db->server().port;
            c->Database = s_db->name();
            c->User = s_db->server().user;
            c->Password = s_db->server().password;
            c->Connect();
        }
        dm->ZQEmpresa->Close();
        dm->ZQEmpresa->ParamByName(QStringLiteral("codigo")).SetAsInteger(1);
        dm->ZQEmpresa->Open();
    }
    void TearDown() override { dm.reset(); }

    // An ini key of SECAO; an empty value removes it.
    void chave(const QString& nome, const QString& valor) {
        if (valor.isEmpty())
            dm->Ini->DeleteKey(QStringLiteral("SECAO"), nome);
        else
            dm->Ini->WriteString(QStringLiteral("SECAO"), nome, valor);
    }
    // A plain picture file of one colour.
    QString imagem(const QString& nome, QColor cor) {
        QImage img(40, 40, QImage::Format_RGB32);
        img.fill(cor);
        const QString caminho = dir.filePath(nome);
        EXPECT_TRUE(img.save(caminho, "PNG"));
        return caminho;
    }
    // A file that names itself a picture but holds none.
    QString imagemIlegivel() {
        const QString caminho = dir.filePath(QStringLiteral("quebrada.png"));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto nao e uma imagem");
        return caminho;
    }
    void opcao(const char* coluna, const QString& valor) {
        s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "%1" = %2 WHERE "CODEMP" = 1)")
                       .arg(QLatin1String(coluna), valor));
    }
    // Saves a built report as PDF and gives its path.
    template <class Impressao>
    QString pdf(Impressao& rel, talvex::report::Report& r, const QString& nome = QStringLiteral("orc.pdf")) {
        const QString caminho = dir.filePath(nome);
        rel.SalvarPdf(r, caminho);
        return caminho;
    }

    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    QTemporaryDir dir;
    std::unique_ptr<Tdm> dm;
};

inline std::unique_ptr<talvex::test::TestDatabase> OrcamentoImpressoTest::s_db;

// The suite with what its printouts send out kept: previews as their first text line and title, printed
// jobs as PDF printer files in the test's folder.
class SaidasImpressasTest : public OrcamentoImpressoTest {
protected:
    void SetUp() override {
        OrcamentoImpressoTest::SetUp();
        talvex::reports::SetVisualizador(
            [this](talvex::report::Report& r, const QString& titulo, const QString&) {
                previas << reporttest::linhasDoTexto(r.PlainText(160)).value(0);
                titulos << titulo;
            });
    }
    void TearDown() override {
        talvex::reports::SetVisualizador(nullptr);
        OrcamentoImpressoTest::TearDown();
    }
    // The printer that takes the place of the settings' one.
    std::function<void(talvex::report::Report&)> impressoraDeArquivo() {
        return [this](talvex::report::Report& r) {
            talvex::ui::PrintJob job;
            job.OutputFile = dir.filePath(QStringLiteral("trabalho%1.pdf").arg(trabalhos.size() + 1));
            talvex::ui::PrintReport(r, job);
            trabalhos << job.OutputFile;
        };
    }
    QStringList previas, titulos, trabalhos;
};

} // namespace orctest

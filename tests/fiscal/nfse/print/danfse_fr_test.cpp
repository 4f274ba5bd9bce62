// The DANFSe: the datasets where a rule applies, and the printout read back by poppler and zbar.

#include "fiscal/nfse/print/danfse_fr.h"

#include "../../../platform/report/report_tools.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/report/report.h"
#include "platform/report/report_data.h"
#include "tests/platform/net/support/qstring_print.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace RUVeNFSeXConversao;
using talvex::nfse::TNFSe;

namespace {

void preencher(TNFSe& n, const QString& numero) {
    n.Numero = numero;
    n.IdentificacaoRps.Numero = QStringLiteral("45");
    n.IdentificacaoRps.Serie = QStringLiteral("A1");
    n.DataEmissao = QDateTime(QDate(2026, 3, 10), QTime(14, 30, 5));
    n.DataEmissaoRps = QDateTime(QDate(2026, 3, 9), QTime(9, 0));
    n.Competencia = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    n.CodigoVerificacao = QStringLiteral("ABCD-1234");
    n.Prestador.RazaoSocial = QStringLiteral("OFICINA MODELO LTDA");
    n.Prestador.IdentificacaoPrestador.CpfCnpj = QStringLiteral("6929383000163");
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = QStringLiteral("12345");
    n.Prestador.Endereco.Endereco = QStringLiteral("Rua das Flores");
    n.Prestador.Endereco.CEP = QStringLiteral("1310100");
    n.Prestador.Contato.Telefone = QStringLiteral("11987654321");
    n.Tomador.RazaoSocial = QStringLiteral("CLIENTE EXEMPLO");
    n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("12345678909");
    n.Intermediario.RazaoSocial = QStringLiteral("AGENCIA INTERMEDIARIA");
    n.Servico.Discriminacao = QStringLiteral("Troca de óleo|Alinhamento");
    n.Servico.NumeroProcesso = QStringLiteral("123456789012345678901234567890");
    n.Servico.Valores.ValorServicos = 1234.5;
    n.Servico.Valores.ValorPis = 6.5;
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    n.OutrasInformacoes = QStringLiteral("Pedido 778");
}

class DANFSe : public ::testing::Test {
protected:
    void SetUp() override {
        // TALVEX_MANTER_SAIDA keeps the PDFs for a look at the pages.
        pasta.setAutoRemove(qEnvironmentVariableIsEmpty("TALVEX_MANTER_SAIDA"));
        danfse.SetRUVeNFSe(&nfse);
        danfse.SetPathPDF(pasta.path());
        danfse.MostraPreview = false;
    }
    QString campo(const char* tabela, const char* nome) {
        talvex::report::MemoryTable& t = danfse.Dados(QString::fromLatin1(tabela));
        t.First();
        return t.FieldValue(QString::fromUtf8(nome)).toString();
    }
    // The text of the note's PDF as poppler reads it.
    QString textoPdf(const TNFSe& n) {
        danfse.ImprimirDANFSePDF(&n);
        return reporttest::pdfText(danfse.ArquivoPDF());
    }

    TRUVeNFSeX nfse;
    TRUVeNFSeXDANFSeFR danfse;
    QTemporaryDir pasta;
};

} // namespace

TEST_F(DANFSe, DatasetsFollowTheirRules) {
    TNFSe n;
    preencher(n, QStringLiteral("123"));
    struct Caso {
        const char* nome;
        std::function<void()> preparar;
        const char *tabela, *campo;
        QString esperado;
    };
    const std::vector<Caso> casos = {
        {"grouped number", [] {}, "Identificacao", "NumeroNFSe", "0000.00000000123"},
        {"number as written", [&] { danfse.FormatarNumeroDocumentoNFSe = false; }, "Identificacao",
         "NumeroNFSe", "123"},
        {"issue with its time", [] {}, "Identificacao", "DataEmissao", "10/03/2026 14:30:05"},
        {"issue after midnight", [&] { n.DataEmissao = QDateTime(QDate(2026, 3, 10), QTime(0, 15)); },
         "Identificacao", "DataEmissao", "10/03/2026"},
        {"RPS without NFS-e number", [&] { n.Numero.clear(); }, "Identificacao", "DataEmissao", "09/03/2026"},
        {"competence by month", [] {}, "Identificacao", "Competencia", "03/2026"},
        {"ISSNet competence", [&] { danfse.Provedor = TnfseProvedor::proISSNet; }, "Identificacao",
         "Competencia", "01/03/2026"},
        {"provider CNPJ zero-filled", [] {}, "Prestador", "Cnpj", "06.929.383/0001-63"},
        {"postal code", [] {}, "Prestador", "CEP", "01310-100"},
        {"mobile phone", [] {}, "Prestador", "Telefone", "(11) 98765-4321"},
        {"taker's CPF", [] {}, "Tomador", "CpfCnpj", "123.456.789-09"},
        // A CPF typed with its punctuation has more than eleven characters and stays a CPF.
        {"taker's punctuated CPF",
         [&] { n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("123.456.789-09"); }, "Tomador",
         "CpfCnpj", "123.456.789-09"},
        {"taker's CNPJ", [&] { n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("11222333000181"); },
         "Tomador", "CpfCnpj", "11.222.333/0001-81"},
        {"a 30-digit process", [] {}, "Servicos", "NumeroProcesso", "123456789012345678901234567890"},
        {"retained ISS", [] {}, "Servicos", "DescricaoTotalRetDemo", "TOTAL RETENÇÕES"},
        {"ISS not retained", [&] { n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal; },
         "Servicos", "DescriçãoTributosFederais", "DEMONSTRATIVO DOS TRIBUTOS FEDERAIS"},
        {"municipality's ISS and net value from its base",
         [&] {
             n.ValoresNfse.ValorIss = 61.73;
             n.ValoresNfse.BaseCalculo = 1234.5;
         },
         "Servicos", "ValorLiquidoNfse", "1234.5"},
        {"cancelled in homologation",
         [&] {
             n.SituacaoNfse = TStatusNFSe::snCancelado;
             nfse.Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
         },
         "Parametros", "Mensagem0", "NFSe CANCELADA\r\nAMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"},
        {"homologation alone",
         [&] { nfse.Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao; },
         "Parametros", "Mensagem0", "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"},
        // The issuer settings of another company (their address filled) never replace the note's provider.
        {"the note's provider, not the settings' company",
         [&] {
             auto& e = nfse.Configuracoes().Geral().Emitente;
             e.CNPJ = QStringLiteral("11222333000181");
             e.RazSocial = QStringLiteral("OUTRA EMPRESA SA");
             e.DadosEmitente.Endereco = QStringLiteral("Rua Outra");
         },
         "Prestador", "Cnpj", "06.929.383/0001-63"},
        {"the note's provider's name", [] {}, "Prestador", "RazaoSocial", "OFICINA MODELO LTDA"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNFSe limpa;
        preencher(limpa, QStringLiteral("123"));
        preencher(n, QStringLiteral("123"));
        n.DataEmissao = limpa.DataEmissao;
        n.Tomador.IdentificacaoTomador.CpfCnpj = limpa.Tomador.IdentificacaoTomador.CpfCnpj;
        n.ValoresNfse = limpa.ValoresNfse;
        n.SituacaoNfse = TStatusNFSe::snNormal;
        danfse.FormatarNumeroDocumentoNFSe = true;
        danfse.Provedor = TnfseProvedor::proNenhum;
        nfse.Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
        k.preparar();
        danfse.PreencherDadosNFSe(n);
        EXPECT_EQ(campo(k.tabela, k.campo), k.esperado);
    }
    // Printing corrects nothing in the invoice.
    EXPECT_EQ(n.ValoresNfse.ValorLiquidoNfse, 0);
}

TEST_F(DANFSe, ThePdfShowsEachBlockAndTheQrCodeCarriesTheLink) {
    TNFSe n;
    preencher(n, QStringLiteral("123"));
    n.Link = QStringLiteral("https://nfse.cidade.gov.br/consulta?n=123&c=ABCD-1234");
    danfse.Prefeitura = QStringLiteral("PREFEITURA DE EXEMPLO");
    const QString t = textoPdf(n);
    for (const char* bloco : {"PREFEITURA DE EXEMPLO",
                              "PRESTADOR DE SERVIÇOS",
                              "OFICINA MODELO LTDA",
                              "06.929.383/0001-63",
                              "TOMADOR DE SERVIÇOS",
                              "CLIENTE EXEMPLO",
                              "123.456.789-09",
                              "INTERMEDIÁRIO DE SERVIÇOS",
                              "AGENCIA",
                              "DISCRIMINAÇÃO DOS SERVIÇOS",
                              "Troca de óleo|Alinhamento",
                              "1.234,50",
                              "TOTAL RETENÇÕES",
                              "RETENÇÕES DOS TRIBUTOS FEDERAIS",
                              "OUTRAS INFORMAÇÕES",
                              "Pedido 778",
                              "123456789012345678901234567890",
                              "0000.00000000123",
                              "ABCD-1234",
                              "Data e Hora de Emissão"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(bloco))) << bloco;
    EXPECT_FALSE(t.contains(QLatin1String("RECEBI")));
    EXPECT_FALSE(t.contains(QLatin1String("CANCELADA")));
    const QStringList codigos = reporttest::pdfBarcodes(danfse.ArquivoPDF(), 1, pasta.path());
    EXPECT_EQ(codigos, QStringList{QStringLiteral("QR-Code:") + n.Link});

    // Without an NFS-e number the date is the RPS's; without a link no QR code; cancelled it says so; the
    // stub only when asked, and never for the EL cities.
    n.Numero.clear();
    n.Link.clear();
    n.SituacaoNfse = TStatusNFSe::snCancelado;
    danfse.ImprimeCanhoto = true;
    const QString rps = textoPdf(n);
    EXPECT_TRUE(rps.contains(QLatin1String("Data do RPS")));
    EXPECT_TRUE(rps.contains(QLatin1String("09/03/2026")));
    EXPECT_TRUE(rps.contains(QLatin1String("NFSe CANCELADA")));
    EXPECT_TRUE(rps.contains(QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"))); // both lines
    EXPECT_TRUE(rps.contains(QLatin1String("RECEBI(EMOS)")));
    EXPECT_TRUE(reporttest::pdfBarcodes(danfse.ArquivoPDF(), 1, pasta.path()).isEmpty());
    nfse.Configuracoes().Geral().Provedor = TnfseProvedor::proEL;
    EXPECT_FALSE(textoPdf(n).contains(QLatin1String("RECEBI")));
}

TEST_F(DANFSe, ThreeNotesMakeOneReportAndThreePdfsNamedByTheirIds) {
    for (const char* numero : {"7", "8", "9"}) {
        talvex::nfse::TNotaFiscal* nota = nfse.NotasFiscais().New();
        preencher(nota->NFSe(), QString::fromLatin1(numero));
        nota->NFSe().Tomador.RazaoSocial = QStringLiteral("TOMADOR %1").arg(numero);
    }
    talvex::report::Report* r = danfse.PreparedReport();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->PageCount(), 3);

    nfse.NotasFiscais().ImprimirPDF();
    QStringList esperados;
    for (int i = 0; i < 3; ++i)
        esperados << nfse.GetNumID(&nfse.NotasFiscais().Items(i)->NFSe()) + QStringLiteral("-nfse.pdf");
    QStringList gravados = QDir(pasta.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    EXPECT_EQ(gravados, esperados);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(reporttest::pdfText(pasta.filePath(esperados[i]))
                        .contains(QStringLiteral("TOMADOR %1").arg(7 + i)));

    // The layout's own margins stand for the report base's start values; other values replace them.
    danfse.MargemSuperior = 8;
    danfse.MargemInferior = 8;
    danfse.MargemEsquerda = 6;
    danfse.MargemDireita = 5.1;
    r = danfse.PreparedReport();
    ASSERT_NE(r, nullptr);
    const double proprias = r->Page.MarginTop;
    danfse.MargemSuperior = 15;
    r = danfse.PreparedReport();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Page.MarginTop, 15);
    EXPECT_NE(proprias, 15);
    EXPECT_EQ(r->Page.MarginLeft, proprias); // left kept at the layout's when 6
}

TEST_F(DANFSe, PrintingWithoutComponentOrPrinterSaysWhy) {
    TRUVeNFSeXDANFSeFR solto;
    try {
        solto.ImprimirDANFSePDF(nullptr);
        FAIL();
    } catch (const ERUVeNFSeXDANFSeFR& e) {
        EXPECT_EQ(e.Message(), "Propriedade RUVeNFSe não assinalada.");
    }
    try {
        solto.VisualizarDANFSe();
        FAIL();
    } catch (const ERUVeException& e) {
        EXPECT_EQ(e.Message(), "VisualizarDANFSe");
    }
    // The note list needs the printout before anything else.
    nfse.SetDANFSE(nullptr);
    talvex::nfse::TNotaFiscal* nota = nfse.NotasFiscais().New();
    try {
        nota->Imprimir();
        FAIL();
    } catch (const ERUVeException& e) {
        EXPECT_EQ(e.Message(), "Componente DANFSE não associado.");
    }
}

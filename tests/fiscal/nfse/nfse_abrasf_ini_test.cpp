// A note in the component's INI form read through either ABRASF reader: the text the INI writer makes comes
// back whole under the C and pt_BR locales, decimals in each form a city's system writes, and a file name
// given as text is refused. The families' own section writers' text comes back through their readers, and
// the families' readings of the form kind, names in any letter case and the taker's defaults.

#include "nota_abrasf_fixture.h"

#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_ini.h"
#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/ini_file.h"

#include "qstring_print.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talvex::nfse;
using namespace RUVeNFSeXConversao;

namespace {

class IniAbrasf : public ::testing::Test {
protected:
    void SetUp() override {
        nfse = std::make_unique<TRUVeNFSeX>(
            [this](TRUVeNFSeX& c) { return prov = TRUVeNFSeXProvider::Criar<teste::ProvedorSemCliente>(c); });
        ASSERT_TRUE(nfse->SetProvider());
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // The text read by the reader of that version into n.
    void ler(bool v1, const QString& texto, TNFSe& n) {
        std::unique_ptr<TNFSeRClass> r;
        if (v1)
            r = std::make_unique<TNFSeR_ABRASFv1>(*prov);
        else
            r = std::make_unique<TNFSeR_ABRASFv2>(*prov);
        r->NFSe = &n;
        r->Arquivo = texto.toUtf8();
        r->LerIni();
    }

    // The note through the section writers of that version, as text.
    QString escrever(bool v1, TNFSe& n) {
        TMemIniFile ini;
        if (v1) {
            TNFSeW_ABRASFv1 w(*prov);
            w.NFSe = &n;
            w.GerarIniSecoes(ini);
        } else {
            TNFSeW_ABRASFv2 w(*prov);
            w.NFSe = &n;
            w.GerarIniSecoes(ini);
        }
        return ini.GetStrings().join(QLatin1Char('\n'));
    }

    std::unique_ptr<TRUVeNFSeX> nfse;
    std::shared_ptr<teste::ProvedorSemCliente> prov;
};

TEST_F(IniAbrasf, TheSectionWritersTextComesBackThroughTheirReader) {
    TNFSe original;
    teste::preencherNotaAbrasf(original);
    original.Prestador.IdentificacaoPrestador.CpfCnpj = QStringLiteral("12345678000195");
    original.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retMicroempresaMunicipal;
    original.Servico.CodigoServicoNacional = QStringLiteral("140101");
    original.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    original.Servico.Valores.ValorLiquidoNfse = 95;
    original.RpsSubstituido.Numero = QStringLiteral("14");
    original.RpsSubstituido.Serie = QStringLiteral("A");
    original.Intermediario.Identificacao.CpfCnpj = QStringLiteral("98765432000198");
    original.Intermediario.RazaoSocial = QStringLiteral("Intermedia");
    original.Tomador.TomadorSubstitutoTributario = TnfseSimNao::snNao;
    for (int i = 1; i <= 2; ++i) {
        TItemServicoCollectionItem& it = *original.Servico.ItemServico.New();
        it.Descricao = QStringLiteral("Peca;%1").arg(i);
        it.Quantidade = i;
        it.ValorUnitario = 12.5;
        it.ValorTotal = 12.5 * i;
    }
    for (bool v1 : {true, false}) {
        SCOPED_TRACE(v1 ? "1.00" : "2.0x");
        const QString texto = escrever(v1, original);
        // Each family's own keys, and no section for what the note lacks.
        EXPECT_EQ(texto.contains(QLatin1String("cTribNac=140101")), v1);
        EXPECT_EQ(texto.contains(QLatin1String("TomadorSubstitutoTributario=")), !v1);
        EXPECT_TRUE(texto.contains(QLatin1String("TipoXML=RPS")));
        EXPECT_FALSE(texto.contains(QLatin1String("[ConstrucaoCivil]")));
        EXPECT_FALSE(texto.contains(QLatin1String("[Itens003]")));

        TNFSe n;
        ler(v1, texto, n);
        EXPECT_EQ(n.tpXML, TtpXML::txmlRPS);
        EXPECT_EQ(n.IdentificacaoRps.Numero, "15");
        EXPECT_EQ(n.DataEmissao, original.DataEmissao);
        EXPECT_EQ(n.Competencia, original.Competencia);
        EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, "12345678000195");
        EXPECT_EQ(n.RegimeEspecialTributacao, TnfseRegimeEspecialTributacao::retMicroempresaMunicipal);
        EXPECT_EQ(n.RpsSubstituido.Numero, "14");
        EXPECT_EQ(n.Intermediario.RazaoSocial, "Intermedia");
        EXPECT_EQ(n.Tomador.RazaoSocial, "Ana & Cia");
        EXPECT_EQ(n.Tomador.Endereco.Bairro, "Centro");
        EXPECT_EQ(n.Servico.CodigoServicoNacional, "140101");
        EXPECT_EQ(n.Servico.Discriminacao, "Conserto\r\nde motor");
        EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
        EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorLiquidoNfse, 95);
        EXPECT_DOUBLE_EQ(n.Servico.Valores.Aliquota, 0.05);
        ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
        EXPECT_EQ(n.Servico.ItemServico[1]->Descricao, "Peca\r\n2");
        EXPECT_DOUBLE_EQ(n.Servico.ItemServico[1]->ValorTotal, 25);
        if (!v1)
            EXPECT_EQ(n.Tomador.TomadorSubstitutoTributario, TnfseSimNao::snNao);
    }

    // A note without an emission date is written with the moment of writing.
    TNFSe semData;
    teste::preencherNotaAbrasf(semData);
    semData.DataEmissao = QDateTime();
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    TNFSe n;
    ler(true, escrever(true, semData), n);
    EXPECT_GE(n.DataEmissao, antes);
    EXPECT_LE(n.DataEmissao, QDateTime::currentDateTime().addSecs(1));

    // A thousandth item has no section name: refused, not dropped.
    for (int i = 0; i < 1000; ++i)
        semData.Servico.ItemServico.New()->Descricao = QStringLiteral("x");
    for (bool v1 : {true, false})
        EXPECT_THROW(escrever(v1, semData), ERUVeNFSeException);
}

// The number and kind of an issued note travel in the component's form as well as in the families' own.
TEST_F(IniAbrasf, AnIssuedNotesNumberComesBackThroughEitherWriter) {
    TNFSe original;
    teste::preencherNotaAbrasf(original);
    original.tpXML = TtpXML::txmlNFSe;
    original.Numero = QStringLiteral("2026000123");
    original.CodigoVerificacao = QStringLiteral("AB12CD");
    for (bool generico : {true, false})
        for (bool v1 : {true, false}) {
            SCOPED_TRACE(std::string(generico ? "component form " : "own form ") + (v1 ? "1.00" : "2.0x"));
            const QString texto =
                generico ? TNFSeIniWriter(original, *prov).GerarArquivoIni() : escrever(v1, original);
            TNFSe n;
            ler(v1, texto, n);
            EXPECT_EQ(n.tpXML, TtpXML::txmlNFSe);
            EXPECT_EQ(n.Numero, "2026000123");
            EXPECT_EQ(n.CodigoVerificacao, "AB12CD");
            EXPECT_EQ(n.IdentificacaoRps.Numero, "15");
            EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj,
                      original.Prestador.IdentificacaoPrestador.CpfCnpj);
        }
}

TEST_F(IniAbrasf, FormKindLetterCaseAndTakerDefaults) {
    struct Caso {
        const char* identificacao; // the IdentificacaoNFSe section, or none
        bool nfse;
    };
    const Caso casos[] = {{"[IdentificacaoNFSe]\nTipoXML=NFSE\nNumero=99\n", true},
                          {"[IdentificacaoNFSe]\nTipoXML=RPS\nNumero=99\n", false},
                          {"[IdentificacaoNFSe]\nTipoXML=NFSe\nNumero=99\n", false},
                          {"[IdentificacaoNFSe]\nTipoXML=nfse\nNumero=99\n", false},
                          {"[IdentificacaoNFSe]\nNumero=99\n", false},
                          {"", false}};
    for (const Caso& c : casos)
        for (bool v1 : {true, false}) {
            SCOPED_TRACE(std::string(c.identificacao) + (v1 ? " 1.00" : " 2.0x"));
            TNFSe n;
            n.Numero = QStringLiteral("1");
            ler(v1, QString::fromLatin1(c.identificacao) + QStringLiteral("[IdentificacaoRps]\nNumero=7\n"),
                n);
            EXPECT_EQ(n.tpXML, c.nfse ? TtpXML::txmlNFSe : TtpXML::txmlRPS);
            // An RPS text leaves the NFS-e keys unread.
            EXPECT_EQ(n.Numero, c.nfse ? "99" : "1");
            EXPECT_EQ(n.IdentificacaoRps.Numero, "7");
        }

    for (bool v1 : {true, false}) {
        SCOPED_TRACE(v1 ? "1.00" : "2.0x");
        TNFSe n;
        ler(v1,
            QStringLiteral("[identificacaonfse]\ntipoxml=NFSE\nNUMERO=55\n[IDENTIFICACAORPS]\nnumero=8\n"
                           "[SERVICO]\ndiscriminacao=Pintura\n[valores]\nVALORSERVICOS=10,5\n"),
            n);
        EXPECT_EQ(n.tpXML, TtpXML::txmlNFSe);
        EXPECT_EQ(n.Numero, "55");
        EXPECT_EQ(n.IdentificacaoRps.Numero, "8");
        EXPECT_EQ(n.Servico.Discriminacao, "Pintura");
        EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorServicos, 10.5);

        // Items 1 and 3: the gap ends the list; the note's own items stay before them.
        TNFSe i;
        i.Servico.ItemServico.New()->Descricao = QStringLiteral("anterior");
        ler(v1,
            QStringLiteral("[IdentificacaoRps]\nNumero=1\n[Itens001]\nDescricao=Pintura\nValorTotal=10,5\n"
                           "[Itens003]\nDescricao=Reboco\n"),
            i);
        ASSERT_EQ(i.Servico.ItemServico.Count(), 2);
        EXPECT_EQ(i.Servico.ItemServico[1]->Descricao, "Pintura");
        EXPECT_DOUBLE_EQ(i.Servico.ItemServico[1]->ValorTotal, 10.5);

        // Absent keys the families keep: the note's id and link, and in 2.0x its liquid value.
        TNFSe m;
        m.InfID.ID = QStringLiteral("NFSe123");
        m.Link = QStringLiteral("https://prefeitura.exemplo/nota/123");
        m.Servico.Valores.ValorLiquidoNfse = 50;
        ler(v1, QStringLiteral("[IdentificacaoNFSe]\nTipoXML=NFSE\nNumero=9\n[Valores]\nValorServicos=80\n"),
            m);
        EXPECT_EQ(m.InfID.ID, "NFSe123");
        EXPECT_EQ(m.Link, "https://prefeitura.exemplo/nota/123");
        EXPECT_DOUBLE_EQ(m.Servico.Valores.ValorLiquidoNfse, v1 ? 0 : 50);
        ler(v1,
            QStringLiteral("[IdentificacaoNFSe]\nTipoXML=NFSE\nID=NFSe9\n[Valores]\nValorLiquidoNfse=70\n"),
            m);
        EXPECT_EQ(m.InfID.ID, "NFSe9");
        EXPECT_DOUBLE_EQ(m.Servico.Valores.ValorLiquidoNfse, 70);

        // A taker without the update and abroad keys: updated, not abroad, not a tax substitute.
        TNFSe t;
        t.Tomador.AtualizaTomador = TnfseSimNao::snNao;
        t.Tomador.TomadorExterior = TnfseSimNao::snSim;
        t.Tomador.TomadorSubstitutoTributario = TnfseSimNao::snSim;
        ler(v1, QStringLiteral("[IdentificacaoRps]\nNumero=1\n[Tomador]\nCNPJCPF=12345678909\n"), t);
        EXPECT_EQ(t.Tomador.IdentificacaoTomador.CpfCnpj, "12345678909");
        EXPECT_EQ(t.Tomador.AtualizaTomador, TnfseSimNao::snSim);
        EXPECT_EQ(t.Tomador.TomadorExterior, TnfseSimNao::snNao);
        if (!v1)
            EXPECT_EQ(t.Tomador.TomadorSubstitutoTributario, TnfseSimNao::snNao);
        ler(v1,
            QStringLiteral("[IdentificacaoRps]\nNumero=1\n[Tomador]\nAtualizaTomador=2\nTomadorExterior=1\n"),
            t);
        EXPECT_EQ(t.Tomador.AtualizaTomador, TnfseSimNao::snNao);
        EXPECT_EQ(t.Tomador.TomadorExterior, TnfseSimNao::snSim);
    }
}

TEST_F(IniAbrasf, TheWritersTextComesBackThroughEitherReaderUnderEachLocale) {
    TNFSe original;
    teste::preencherNotaAbrasf(original);
    original.DataEmissaoRps = original.DataEmissao;
    original.Servico.Valores.ValorServicos = 1234.56;
    original.Servico.Valores.ValorLiquidoNfse = 1200.5;
    for (const char* local : {"C", "pt_BR"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(local)));
        const QString texto = TNFSeIniWriter(original, *prov).GerarArquivoIni();
        for (bool v1 : {true, false}) {
            SCOPED_TRACE(std::string(local) + (v1 ? " 1.00" : " 2.0x"));
            TNFSe n;
            ler(v1, texto, n);
            EXPECT_EQ(n.IdentificacaoRps.Numero, "15");
            EXPECT_EQ(n.IdentificacaoRps.Serie, "A");
            // The writer's text has the RPS date alone; the emission date is that one.
            EXPECT_EQ(n.DataEmissao, original.DataEmissao);
            EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorServicos, 1234.56);
            EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorLiquidoNfse, 1200.5);
            EXPECT_DOUBLE_EQ(n.Servico.Valores.Aliquota, original.Servico.Valores.Aliquota);
            // The provider's line-break string in the text is a line break in the note.
            EXPECT_EQ(n.Servico.Discriminacao, "Conserto\r\nde motor");
            EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj,
                      original.Prestador.IdentificacaoPrestador.CpfCnpj);
            EXPECT_EQ(n.Tomador.RazaoSocial, "Ana & Cia");
            EXPECT_EQ(n.Tomador.Endereco.CEP, original.Tomador.Endereco.CEP);
        }
    }
}

TEST_F(IniAbrasf, DecimalFormsAndRefusedEntries) {
    struct Caso {
        const char* valor;
        double esperado;
    };
    const Caso casos[] = {{"1234,56", 1234.56}, {"1234.56", 1234.56}, {"1.234,56", 1234.56}};
    for (const Caso& c : casos)
        for (bool v1 : {true, false}) {
            SCOPED_TRACE(std::string(c.valor) + (v1 ? " 1.00" : " 2.0x"));
            TNFSe n;
            ler(v1,
                QStringLiteral("[IdentificacaoNFSe]\nTipoXML=RPS\n[IdentificacaoRps]\nNumero=7\n[Servico]\n"
                               "ItemListaServico=14.01\n[Valores]\nValorServicos=") +
                    QString::fromLatin1(c.valor),
                n);
            EXPECT_EQ(n.IdentificacaoRps.Numero, "7");
            EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorServicos, c.esperado);
        }

    // The name of a file that holds an INI text is no INI text: nothing is read from it.
    QTemporaryDir d;
    const QString caminho = d.filePath(QStringLiteral("nota.ini"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[IdentificacaoRps]\nNumero=9\n");
    f.close();
    for (bool v1 : {true, false}) {
        TNFSe n;
        n.IdentificacaoRps.Numero = QStringLiteral("1");
        EXPECT_THROW(ler(v1, caminho, n), ERUVeNFSeException);
        EXPECT_EQ(n.IdentificacaoRps.Numero, "1");
    }
}

} // namespace

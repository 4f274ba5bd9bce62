// A note in the component's INI form read through either ABRASF reader: the text the INI writer makes comes
// back whole under the C and pt_BR locales, decimals in each form a city's system writes, and a file name
// given as text is refused.

#include "nota_abrasf_fixture.h"

#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_ini.h"
#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/ruve_nfsex.h"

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

    std::unique_ptr<TRUVeNFSeX> nfse;
    std::shared_ptr<teste::ProvedorSemCliente> prov;
};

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

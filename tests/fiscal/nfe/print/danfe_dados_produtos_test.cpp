// The item grid and the print parameters of the DANFE layouts.

#include "danfe_dados_fixture.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_proc.h"

#include <QTemporaryDir>

using namespace dados_teste;
using namespace RUVeNFeConversao;

namespace produtos_teste {

// The authorised 4.00 document: one item of 10 UN at 50,00, protocol 143180006932433.
struct DadosProdutosTest : ::testing::Test {
    // The test framework builds a new fixture for each test, so DANFE settings don't leak from one
    // test to the next. Inside a test they persist from load to load, and later steps often build
    // on earlier ones.
    Modulo m;
    // Parsed afresh for each test, which may therefore alter the document freely.
    std::unique_ptr<TNFe> nfe = lerNFe("nfe_layout4_com_prot.xml");
    // Needs at least one item in the document; it refers to the item itself, so assignments change
    // nfe.
    TProd& prod() { return nfe->Det[0]->Prod; }
    TRUVeNFeFRClass::Tabela& itens() { return m.dados->DadosProdutos(); }
    TRUVeNFeFRClass::Tabela& par() { return m.dados->Parametros(); }
    QString item(const char* campo) { return m.texto(itens(), campo); }
    QString parametro(const char* campo) { return m.texto(par(), campo); }
    // The datasets reflect the document and the settings as they were at the load, so this has to
    // run again after each change and before the checks.
    void carregar() { m.carregar(*nfe); }
};

} // namespace produtos_teste

using produtos_teste::DadosProdutosTest;

// The item is worth the same in both units: 10 UN at 50,00 and 1 CX at 500,00. The mode chooses
// which of them the three columns show, or stacks both with CR LF between the lines.
TEST_F(DadosProdutosTest, UnidadeQuantidadeEValorPeloModoDeImpressao) {
    prod().uTrib = QStringLiteral("CX");
    prod().qTrib = Currency(1.0);
    prod().vUnTrib = 500;
    // The last case has the stacked mode but equal units. It collapses to the commercial line
    // although qTrib and vUnTrib still differ, so the unit name alone decides.
    const struct {
        TImprimirUnidQtdeValor modo;
        const char* uTrib;
        const char* unidade;
        const char* quantidade;
        const char* valor;
    } casos[] = {
        {TImprimirUnidQtdeValor::iuComercial, "CX", "UN", "10,00", "50,00"},
        {TImprimirUnidQtdeValor::iuTributavel, "CX", "CX", "1,00", "500,00"},
        {TImprimirUnidQtdeValor::iuComercialETributavel, "CX", "UN\r\nCX", "10,00\r\n1,00",
         "50,00\r\n500,00"},
        {TImprimirUnidQtdeValor::iuComercialETributavel, "UN", "UN", "10,00", "50,00"},
    };
    for (const auto& c : casos) {
        m.danfe.ImprimeValor = c.modo;
        // Replaces the unit set at the top, as the last case needs it equal to the commercial one.
        prod().uTrib = QLatin1String(c.uTrib);
        carregar();
        ASSERT_EQ(itens().RecordCount(), 1);
        EXPECT_EQ(item("Unidade"), QLatin1String(c.unidade)) << int(c.modo) << c.uTrib;
        EXPECT_EQ(item("Quantidade"), QLatin1String(c.quantidade)) << int(c.modo) << c.uTrib;
        EXPECT_EQ(item("ValorUnitario"), QLatin1String(c.valor)) << int(c.modo) << c.uTrib;
    }
}

TEST_F(DadosProdutosTest, CodigoEanOuDoProduto) {
    // The bar code is used only when the setting is on and the field holds a real code. "SEM GTIN"
    // and an empty field fall back to the product code 11007, and blanks around a code are
    // trimmed.
    const struct {
        bool ean;
        const char* cEAN;
        const char* esperado;
    } casos[] = {{true, "SEM GTIN", "11007"},
                 {true, " 7893049207584 ", "7893049207584"},
                 {true, "", "11007"},
                 {false, "7893049207584", "11007"}};
    for (const auto& c : casos) {
        m.danfe.ImprimeCodigoEan = c.ean;
        prod().cEAN = QLatin1String(c.cEAN);
        carregar();
        EXPECT_EQ(item("CProd"), QLatin1String(c.esperado)) << c.cEAN;
    }
}

TEST_F(DadosProdutosTest, ValoresDoItem) {
    // Different amounts for each charge, so that a sum missing one of them shows. Additions are 5
    // + 3 + 2 = 10, equal to the discount of 10, which is why the net value first stays at 500.
    prod().vDesc = Currency(10.0);
    prod().vOutro = Currency(5.0);
    prod().vFrete = Currency(3.0);
    prod().vSeg = Currency(2.0);
    prod().xProd = QStringLiteral("LINHA 1|LINHA 2");
    // Present from the start but without effect until the setting is turned on further down, so
    // the first block also proves that it is ignored by default.
    nfe->Det[0]->Imposto.ICMS.vICMSDeson = Currency(4.0);
    carregar();
    EXPECT_EQ(item("VProd"), QStringLiteral("500,00"));
    EXPECT_EQ(item("vDesc"), QStringLiteral("10,00"));
    EXPECT_EQ(item("ValorLiquido"), QStringLiteral("500,00"));
    EXPECT_EQ(item("ValorAcrescimos"), QStringLiteral("10,00"));
    EXPECT_EQ(item("ValorDescontos"), QStringLiteral("10,00"));
    // In the item description "|" becomes a lone CR, not the CR LF that separates stacked units.
    EXPECT_EQ(item("XProd"), QStringLiteral("LINHA 1\rLINHA 2"));
    EXPECT_EQ(item("CST"), QStringLiteral("202"));
    EXPECT_EQ(item("ChaveNFe"), nfe->infNFe.ID);
    // These two are column headings, not amounts; they change with the settings.
    EXPECT_EQ(parametro("TotalLiquido"), QStringLiteral("TOTAL"));
    EXPECT_EQ(parametro("Desconto"), QStringLiteral("VALOR"));
    EXPECT_EQ(par().FieldByName("QtdeItens").AsInteger(), 1);

    m.danfe.ImprimeTotalLiquido = true;
    m.danfe.ExibeICMSDesoneradoComoDesconto = true;
    carregar();
    // The total column takes off the item's discount only: 500 - 10 = 490. The relieved ICMS
    // doesn't enter here.
    EXPECT_EQ(item("VProd"), QStringLiteral("490,00"));
    // Discount plus relieved ICMS: 10 + 4 = 14.
    EXPECT_EQ(item("ValorDescontos"), QStringLiteral("14,00"));
    // Here all parts count: 500 - 14 + 10 = 496.
    EXPECT_EQ(item("ValorLiquido"), QStringLiteral("496,00"));
    EXPECT_EQ(parametro("TotalLiquido"), QStringLiteral("LÍQUIDO"));
    EXPECT_TRUE(par().FieldByName("ExibeICMSDesoneradoComoDesconto").AsBoolean());
}

// The base of the percentage is quantity times unit price, not vProd, which stays at 500
// throughout. With 2 units the base is 100 and 10 is 10%; with 10 units it is 500 and 10 is 2%.
TEST_F(DadosProdutosTest, DescontoEmPercentual) {
    m.danfe.ImprimeDescPorPercentual = true;
    prod().vDesc = Currency(10.0);
    // Quantity 0 makes the base zero, and the result has to be "0,00" and not the outcome of a
    // division by zero.
    const struct {
        double qCom;
        const char* esperado;
    } casos[] = {{2, "10,00"}, {10, "2,00"}, {0, "0,00"}};
    for (const auto& c : casos) {
        prod().qCom = Currency(c.qCom);
        carregar();
        EXPECT_EQ(item("vDesc"), QLatin1String(c.esperado)) << c.qCom;
    }
    EXPECT_EQ(parametro("Desconto"), QStringLiteral("%"));
}

TEST_F(DadosProdutosTest, CasasDecimaisDoDanfe) {
    // Must be a reference: the settings below are meant for the DANFE's own object, not for a
    // copy.
    TCasasDecimais& casas = m.danfe.CasasDecimais();
    casas.Formato = TDetFormato::tdetMascara;
    casas.MaskqCom = QStringLiteral(",0.000");
    casas.MaskvUnCom = QStringLiteral(",0.0000");
    // Decimals and mask are set to agree, 3 for the quantity and 4 for the price, so the formatted
    // text is the same by either of them.
    casas.SetqCom(3);
    casas.SetvUnCom(4);
    carregar();
    EXPECT_EQ(par().FieldByName("iFormato").AsInteger(), 1);
    EXPECT_EQ(par().FieldByName("Casas_qCom").AsInteger(), 3);
    EXPECT_EQ(par().FieldByName("Casas_vUnCom").AsInteger(), 4);
    EXPECT_EQ(parametro("Mask_qCom"), QStringLiteral(",0.000"));
    EXPECT_EQ(parametro("Mask_vUnCom"), QStringLiteral(",0.0000"));
    EXPECT_EQ(parametro("sDisplayFormat"), QStringLiteral(",0.%.*d"));
    // The comma is the decimal mark, so this is ten with three decimals, not ten thousand.
    EXPECT_EQ(item("Quantidade"), QStringLiteral("10,000"));
    EXPECT_EQ(item("ValorUnitario"), QStringLiteral("50,0000"));
}

TEST_F(DadosProdutosTest, ProtocoloNasSuasFormas) {
    // Text typed in the DANFE wins over the document's protocol and is printed as typed, blanks
    // included. nProt gets only the trimmed number ahead of " - ", and dhRecbto the part behind
    // it. A part that is no date, such as "ontem", leaves the date invalid but keeps the number.
    // With neither source, the notice of missing authorisation is printed.
    const struct {
        const char* protocolo;
        bool nProtDoDocumento;
        const char* valor;
        const char* nProt;
        QDateTime dhRecbto;
    } casos[] = {
        {"", true, "143180006932433 25/09/2018 16:21:05", "143180006932433",
         QDateTime(QDate(2018, 9, 25), QTime(16, 21, 5), Qt::OffsetFromUTC, -3 * 3600)},
        {"135240001234567 - 10/05/2024 14:30:00", true, "135240001234567 - 10/05/2024 14:30:00",
         "135240001234567", QDateTime(QDate(2024, 5, 10), QTime(14, 30, 0))},
        {" 135240001234567 ", false, " 135240001234567 ", "135240001234567", QDateTime()},
        {"135240001234567 - ontem", false, "135240001234567 - ontem", "135240001234567", QDateTime()},
        {"", false, "NFe sem Autorização de Uso da SEFAZ", "", QDateTime()},
    };
    // Kept aside because the loop clears the field in some cases and must be able to put it back.
    const QString nProtOriginal = nfe->procNFe().nProt;
    for (const auto& c : casos) {
        m.danfe.Protocolo = QLatin1String(c.protocolo);
        nfe->procNFe().nProt = c.nProtDoDocumento ? nProtOriginal : QString();
        carregar();
        EXPECT_EQ(parametro("ChaveAcesso_Descricao"), QStringLiteral("CHAVE DE ACESSO"));
        EXPECT_EQ(parametro("Contingencia_Descricao"), QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"));
        EXPECT_EQ(parametro("Contingencia_Valor"), QString::fromUtf8(c.valor)) << c.protocolo;
        EXPECT_EQ(parametro("nProt"), QLatin1String(c.nProt)) << c.protocolo;
        const QDateTime dh = par().FieldByName("dhRecbto").AsDateTime();
        // Validity is compared first, so a case that expects no date fails if one turns up, and
        // the value is compared only where there is one.
        EXPECT_EQ(dh.isValid(), c.dhRecbto.isValid()) << c.protocolo;
        if (c.dhRecbto.isValid())
            EXPECT_EQ(dh, c.dhRecbto) << c.protocolo;
        EXPECT_FALSE(parametro("ConsultaAutenticidade").isEmpty());
    }
}

// One document goes through the emission types in turn. Each step starts from the state the
// previous one left, so the order of the blocks matters.
TEST_F(DadosProdutosTest, FormasDeEmissao) {
    for (const TRUVeTipoEmissao tipo : {TRUVeTipoEmissao::teContingencia, TRUVeTipoEmissao::teFSDA}) {
        nfe->Ide.tpEmis = tipo;
        carregar();
        const QString chave = parametro("Contingencia_ID");
        // The key is computed by the component's own function, so this checks the wiring; the
        // length of 36 is checked on its own.
        EXPECT_EQ(chave, TRUVeNFe::GerarChaveContingencia(*nfe));
        EXPECT_EQ(chave.size(), 36);
        EXPECT_EQ(parametro("Contingencia_Valor"), RUVeDFeUtil::FormatarChaveAcesso(chave));
        EXPECT_EQ(parametro("Contingencia_Descricao"), QStringLiteral("DADOS DA NF-E"));
        EXPECT_EQ(parametro("ChaveAcesso_Descricao"), QStringLiteral("CHAVE DE ACESSO"));
        // The hint to check authenticity on the portal is left out for these two forms, which
        // print the contingency key where the protocol would stand.
        EXPECT_TRUE(parametro("ConsultaAutenticidade").isEmpty());
    }

    nfe->Ide.tpEmis = TRUVeTipoEmissao::teDPEC;
    carregar();
    // DPEC alone doesn't change the heading. While the document has a protocol of its own, it is
    // shown like a normal one.
    EXPECT_EQ(parametro("Contingencia_Descricao"), QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"));
    EXPECT_EQ(parametro("Contingencia_Valor"), QStringLiteral("143180006932433 25/09/2018 16:21:05"));
    // With the document's protocol gone, the text of the DANFE is taken as the DPEC registration
    // number and gets its own heading.
    nfe->procNFe().nProt.clear();
    m.danfe.Protocolo = QStringLiteral("REG-DPEC-1");
    carregar();
    EXPECT_EQ(parametro("Contingencia_Descricao"), QStringLiteral("NÚMERO DE REGISTRO DPEC"));
    EXPECT_EQ(parametro("Contingencia_Valor"), QStringLiteral("REG-DPEC-1"));
    EXPECT_TRUE(parametro("ChaveAcesso_Descricao").isEmpty());

    // Undoes the DPEC step; otherwise the typed registration would still take precedence over the
    // protocol restored on the next line.
    m.danfe.Protocolo.clear();
    nfe->procNFe().nProt = QStringLiteral("143180006932433");
    nfe->Ide.tpEmis = TRUVeTipoEmissao::teOffLine;
    carregar();
    // Off-line emission blanks the headings but not the data: the protocol and its time are still
    // filled in.
    EXPECT_TRUE(parametro("ChaveAcesso_Descricao").isEmpty());
    EXPECT_TRUE(parametro("Contingencia_Descricao").isEmpty());
    EXPECT_EQ(parametro("Contingencia_Valor"), QStringLiteral("143180006932433 25/09/2018 16:21:05"));
    EXPECT_EQ(parametro("nProt"), QStringLiteral("143180006932433"));

    // Codes 101 and 155 give the cancellation heading on their own. Code 135 does so only together
    // with the Cancelada setting, as its two rows show, and 302 gives the denial heading.
    const struct {
        int cStat;
        bool cancelada;
        const char* descricao;
    } situacoes[] = {{100, false, "PROTOCOLO DE AUTORIZAÇÃO DE USO"},
                     {135, false, "PROTOCOLO DE AUTORIZAÇÃO DE USO"},
                     {135, true, "PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO"},
                     {101, false, "PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO"},
                     {155, false, "PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO"},
                     {302, false, "PROTOCOLO DE DENEGAÇÃO DE USO"}};
    for (const TRUVeTipoEmissao tipo : {TRUVeTipoEmissao::teNormal, TRUVeTipoEmissao::teSVCAN}) {
        nfe->Ide.tpEmis = tipo;
        for (const auto& s : situacoes) {
            nfe->procNFe().cStat = s.cStat;
            // Assigned in each round, so a true left by one case can't reach the next.
            m.danfe.Cancelada = s.cancelada;
            carregar();
            EXPECT_EQ(parametro("Contingencia_Descricao"), QString::fromUtf8(s.descricao)) << s.cStat;
            EXPECT_TRUE(parametro("Contingencia_ID").isEmpty());
        }
    }
}

TEST_F(DadosProdutosTest, MensagensGuardamOTextoInteiro) {
    m.dados->MarcaDaguaMSG = QStringLiteral("DOCUMENTO DE TESTE");
    carregar();
    // The watermark is joined with LF CR, the reverse of the CR LF between warnings. The layouts
    // get exactly these characters, so the odd order has to stay.
    EXPECT_EQ(parametro("Mensagem0"), QStringLiteral("SEM VALOR FISCAL\n\rDOCUMENTO DE TESTE"));

    // Code 135 is enough for the cancelled warning, although the protocol heading needs the
    // Cancelada setting as well. The two texts follow separate rules.
    nfe->procNFe().cStat = 135;
    carregar();
    EXPECT_EQ(parametro("Mensagem0"),
              QStringLiteral("SEM VALOR FISCAL\r\nNFE CANCELADA\n\rDOCUMENTO DE TESTE"));

    // Every warning at once runs past 60 characters; none of them is lost.
    nfe->procNFe().cStat = 110;
    // Each change here switches on one warning: no protocol, the simplified layout, and Cancelada,
    // besides code 110 for the denial and the homologation notice already present.
    nfe->procNFe().nProt.clear();
    nfe->Ide.tpImp = talvex::dfe::TRUVeTipoImpressao::tiSimplificado;
    m.danfe.Cancelada = true;
    carregar();
    EXPECT_EQ(parametro("Mensagem0"),
              QStringLiteral(
                  "SEM VALOR FISCAL\r\nNFE CANCELADA\r\nNFe DENEGADA pelo Fisco\r\nSem Autorização de Uso "
                  "da SEFAZ\r\nEMISSÃO NORMAL\n\rDOCUMENTO DE TESTE"));

    // Production, authorised: only the watermark.
    m.danfe.Cancelada = false;
    nfe->Ide.tpAmb = TRUVeTipoAmbiente::taProducao;
    nfe->Ide.tpImp = talvex::dfe::TRUVeTipoImpressao::tiRetrato;
    nfe->procNFe().cStat = 100;
    // The document's protocol is still cleared, so the typed one has to hold back the warning of
    // missing authorisation.
    m.danfe.Protocolo = QStringLiteral("135240001234567");
    carregar();
    EXPECT_EQ(parametro("Mensagem0"), QStringLiteral("DOCUMENTO DE TESTE"));
}

TEST_F(DadosProdutosTest, ResumoDoCanhotoECreditos) {
    // With no system name set, the default credit line is expected in its place.
    m.danfe.Sistema.clear();
    m.danfe.Usuario = QStringLiteral("joana");
    m.danfe.PosCanhoto = TPosRecibo::prRodape;
    m.danfe.ExpandirDadosAdicionaisAuto = true;
    carregar();
    // Without a text of its own, the receipt summary is composed from issue date, recipient and
    // total.
    EXPECT_EQ(
        parametro("ResumoCanhoto"),
        QStringLiteral("Emissão: 25/09/2018  Dest/Reme: NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR "
                       "FISCAL  Valor Total: 500,00"));
    EXPECT_EQ(parametro("Sistema"), DFeCreditoSistema());
    // The separator belongs to the field's value, so the layout can place it directly behind the
    // system name.
    EXPECT_EQ(parametro("Usuario"), QStringLiteral(" - joana"));
    EXPECT_EQ(parametro("poscanhoto"), QStringLiteral("1"));
    EXPECT_EQ(parametro("ExpandirDadosAdicionaisAuto"), QStringLiteral("S"));
    EXPECT_EQ(parametro("ConsultaAutenticidade"),
              QStringLiteral(
                  "Consulta de autenticidade no portal nacional da NF-e\rwww.nfe.fazenda.gov.br/portal ou "
                  "no site da Sefaz autorizadora"));

    // A text given by the caller replaces the composed summary as a whole.
    m.danfe.TextoResumoCanhoto = QStringLiteral("Recebemos os produtos");
    carregar();
    EXPECT_EQ(parametro("ResumoCanhoto"), QStringLiteral("Recebemos os produtos"));
    // The switch outranks the text: TextoResumoCanhoto is still set here and yet nothing is shown.
    m.danfe.ExibeResumoCanhoto = false;
    carregar();
    EXPECT_TRUE(parametro("ResumoCanhoto").isEmpty());
}

TEST_F(DadosProdutosTest, LogoDeArquivoOuDeDados) {
    // Removes the directory with its file when the test ends.
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("logo.png"));
    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
    {
        // The inner block closes the file before the load, so that its bytes are on disk when the
        // module reads it.
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(png);
    }
    m.danfe.Logo = caminho;
    carregar();
    EXPECT_EQ(parametro("Imagem"), caminho);
    EXPECT_EQ(par().FieldByName("LogoCarregado").Value().toByteArray(), png);

    // Not a file: the text is the image data itself, byte for byte.
    m.danfe.Logo = QString::fromLatin1(png);
    carregar();
    // Latin-1 maps each byte to one character and back, so 0x89 and the zero bytes survive;
    // decoding as UTF-8 would damage them.
    EXPECT_EQ(par().FieldByName("LogoCarregado").Value().toByteArray(), png);

    m.danfe.Logo.clear();
    carregar();
    // Both fields must be null again, which also shows that nothing remains of the logos loaded
    // before.
    EXPECT_TRUE(par().FieldByName("LogoCarregado").IsNull());
    EXPECT_TRUE(par().FieldByName("Imagem").IsNull());
}

TEST_F(DadosProdutosTest, SemDocumento) {
    m.dados->MarcaDaguaMSG = QStringLiteral("MARCA");
    m.danfe.ExpandeLogoMarca = true;
    // A null document is a valid input: the module still writes one parameter row, which carries
    // the watermark and the DANFE's own settings.
    m.dados->SetNFe(nullptr);
    m.dados->CarregaDadosNFe();
    ASSERT_EQ(par().RecordCount(), 1);
    EXPECT_EQ(parametro("Mensagem0"), QStringLiteral("MARCA"));
    EXPECT_TRUE(par().FieldByName("QtdeItens").IsNull());
    EXPECT_TRUE(parametro("ResumoCanhoto").isEmpty());
    EXPECT_TRUE(parametro("Contingencia_Valor").isEmpty());
    // Comes from the DANFE and not from the document, so it is filled even here.
    EXPECT_EQ(parametro("LogoExpandido"), QStringLiteral("1"));
    EXPECT_TRUE(itens().IsEmpty());
    EXPECT_TRUE(m.dados->Identificacao().IsEmpty());
}

/*
 * Checks the INI form of the slip component: LerArqIni reads it from text or from a file,
 * GravarArqIni writes it as text, and GravarConfiguracao saves it in a folder. The read tests go
 * section by section, from bank and assignor to titles with their invoices and the query filter,
 * and look at the resulting objects or at the refusal. A bank has to be known before titles can be
 * read. The round trip writes one component and reads the text into another; its secrets depend on
 * the key file that the fixture places in a temporary folder.
 */
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "platform/base/protect.h"
#include "stand_in_print.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using talvex::bankslip::testing::StandInPrint;

namespace {

// An empty result means that nothing was refused, so a table row with an empty refusal expects a
// successful read.
QString refusalOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ERUVeException& e) {
        return e.Message();
    }
    return QString();
}

struct IniTest : ::testing::Test {
    // Secrets are protected with the key at this path. Pointing it into the temporary folder
    // before a test runs keeps the tests off the installation's own key and gives the components
    // of one test the same key.
    void SetUp() override { SetInstallationKeyFile(dir.path() + QStringLiteral("/key/talvex.key")); }
    QTemporaryDir dir;
    TRUVeBoleto boleto;
};

TEST_F(IniTest, ArgumentIsTextOrAUsableFileName) {
    const struct {
        QString argument;
        QString refusal; // empty: read
    } cases[] = {
        {QStringLiteral("[CEDENTE]\nNome=Loja"), QString()},
        {QStringLiteral("C:\\cfg\\boleto.ini"),
         QStringLiteral("Arquivo: C:\\cfg\\boleto.ini não encontrado.")},
        {QStringLiteral("<xml>"), QStringLiteral("String INI informada não é válida.")},
        {QStringLiteral("{abc}"), QStringLiteral("String INI informada não é válida.")},
        {QString(), QStringLiteral("String INI informada não é válida.")},
        {QString(255, QLatin1Char('a')), QStringLiteral("String INI informada não é válida.")},
    };
    // Text with a section is read, a name ending in .ini is looked up as a file, and the rest is
    // refused: markup, JSON, an empty string and 255 letters without a section.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument.left(40).toStdString());
        EXPECT_EQ(refusalOf([&] { boleto.LerArqIni(c.argument); }), c.refusal);
    }
    // Only the first row set a name. It is still there after the refused rows, so a refused
    // argument leaves the component as it was.
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("Loja"));

    // A file is read by name; "\x" escapes in a text stand for Windows-1252 characters.
    const QString file = dir.filePath(QStringLiteral("b.ini"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Cedente]\r\nNome=Arquivo\r\n");
    // Closing writes the buffered bytes to disk; the component opens the file by name and would
    // otherwise find it empty.
    f.close();
    EXPECT_TRUE(boleto.LerArqIni(file));
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("Arquivo"));
    // Section and key are in lower case here, so case doesn't matter. The doubled backslash keeps
    // \xE3 as four characters in the text, and the reader turns them into the single letter ã.
    EXPECT_TRUE(boleto.LerArqIni(QStringLiteral("[cedente]\nnome=Jo\\xE3o")));
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("João"));
}

// With index 0 the bank is found by its number, 341. CNAB=0 means the 240 layout, while 1 and 2
// both give 400. The last row names the bank by the other key, TipoCobranca.
TEST_F(IniTest, BankSectionSelectsTypeAndLayout) {
    const struct {
        QString banco;
        TRUVeTipoCobranca tipo;
        TRUVeLayoutRemessa layout;
    } cases[] = {
        {QStringLiteral("IndiceRUVe=0\nNumero=341\nCNAB=0"), TRUVeTipoCobranca::cobItau,
         TRUVeLayoutRemessa::c240},
        {QStringLiteral("IndiceRUVe=6\nNumero=341\nCNAB=1"), TRUVeTipoCobranca(6), TRUVeLayoutRemessa::c400},
        {QStringLiteral("IndiceRUVe=1\nCNAB=2"), TRUVeTipoCobranca::cobBancoDoBrasil,
         TRUVeLayoutRemessa::c400},
        // No CNAB key: the layout stays as it was (c400 from the row before).
        {QStringLiteral("TipoCobranca=2"), TRUVeTipoCobranca::cobSantander, TRUVeLayoutRemessa::c400},
    };
    // The rows share one component and their order matters: the last one expects the layout that
    // the row before it left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.banco.toStdString());
        ASSERT_TRUE(boleto.LerArqIni(QStringLiteral("[BANCO]\n") + c.banco));
        EXPECT_EQ(boleto.Banco()->TipoCobranca(), c.tipo);
        EXPECT_EQ(boleto.LayoutRemessa, c.layout);
    }
    // A new component is needed, because the other one already has a bank from the rows above.
    // Without a bank, a bank section that names none and a title section alone are refused with
    // the same message.
    TRUVeBoleto vazio;
    EXPECT_EQ(refusalOf([&] { vazio.LerArqIni(QStringLiteral("[Banco]\nCNAB=1")); }),
              QStringLiteral("Banco não definido ou não implementado no RUVeBoleto!"));
    EXPECT_EQ(refusalOf([&] { vazio.LerArqIni(QStringLiteral("[Titulo1]\nNumeroDocumento=1")); }),
              QStringLiteral("Banco não definido ou não implementado no RUVeBoleto!"));
    // The component's switches are read in "BoletoConfig" too; the bank's section has the last word.
    ASSERT_TRUE(boleto.LerArqIni(QStringLiteral("[BoletoConfig]\nLeCedenteRetorno=1\nHomologacao=1\n"
                                                "[Banco]\nIndiceRUVe=1\nHomologacao=0")));
    EXPECT_TRUE(boleto.LeCedenteRetorno);
    EXPECT_FALSE(boleto.Homologacao);
    // Versions reach the class of the new type, not the one replaced.
    ASSERT_TRUE(boleto.LerArqIni(QStringLiteral("[Banco]\nIndiceRUVe=1\nVersaoArquivo=84\nVersaoLote=42")));
    EXPECT_EQ(boleto.Banco()->LayoutVersaoArquivo(), 84);
    EXPECT_EQ(boleto.Banco()->LayoutVersaoLote(), 42);
}

// One text covers the rules between keys. Title 1 is due on 10 January with five days to protest,
// so the 15th replaces the given 20th; with 0 days, title 2 keeps the given date. An assignor type
// of 5 is out of range and falls back to a company, and a default interest of 1,5 turns interest
// code 0 into 1.
TEST_F(IniTest, TitleSectionsInvoicesAndKeyRules) {
    ASSERT_TRUE(boleto.LerArqIni(QStringLiteral(
        "[Cedente]\nTipoInscricao=5\n[Banco]\nIndiceRUVe=6\n"
        "[Titulo1]\nNumeroDocumento=A1\nValorDocumento=1.234,50\nValorMoraJuros=1,5\nCodigoMora=0\n"
        "DiasDeProtesto=5\nDataProtesto=20/01/2025\nVencimento=10/01/2025\nMensagem=linha 1|linha 2\n"
        "[NFe1-1]\nChaveNFe=K1\nValorNFe=10,25\n[NFe1-2]\nChaveNFe=K2\n[NFe1-3]\nNumNFe=9\n"
        "[Titulo2]\nNumeroDocumento=A2\nDiasDeProtesto=0\nDataProtesto=20/01/2025\nVencimento=10/01/2025\n"
        "[NFe2]\nChaveNFe=K3\n"
        "[Titulo4]\nNumeroDocumento=A4\n")));
    EXPECT_EQ(boleto.Cedente()->TipoInscricao, TRUVePessoaCedente::pJuridica);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2); // Titulo3 is missing: reading stops there
    TRUVeTitulo& a = *boleto.ListadeBoletos()[0];
    TRUVeTitulo& b = *boleto.ListadeBoletos()[1];
    // Numbers are in Brazilian form: the point groups thousands and the comma starts the decimals,
    // so 1.234,50 is 1234.50.
    EXPECT_EQ(a.ValorDocumento(), Currency(1234.50));
    EXPECT_DOUBLE_EQ(a.ValorMoraJuros, 1.5);
    EXPECT_EQ(a.CodigoMora(), QStringLiteral("1"));
    EXPECT_EQ(a.DiasDeProtesto(), 5);
    EXPECT_EQ(a.DataProtesto(), QDate(2025, 1, 15)); // from the days, not the date given
    EXPECT_EQ(b.DataProtesto(), QDate(2025, 1, 20));
    EXPECT_EQ(a.Mensagem, QStringList({QStringLiteral("linha 1"), QStringLiteral("linha 2")}));
    // [NFe1-3] has a number but no ChaveNFe, so it isn't added. Title 2 uses the short form
    // [NFe2], without a counter, for its single invoice.
    ASSERT_EQ(a.ListaDadosNFe().Count(), 2);
    EXPECT_EQ(a.ListaDadosNFe()[1]->ChaveNFe, QStringLiteral("K2"));
    EXPECT_EQ(a.ListaDadosNFe()[0]->ValorNFe, Currency(10.25));
    ASSERT_EQ(b.ListaDadosNFe().Count(), 1);

    // A single title may also stand in an unnumbered [Titulo] section.
    TRUVeBoleto um;
    ASSERT_TRUE(um.LerArqIni(QStringLiteral("[Banco]\nIndiceRUVe=6\n[Titulo]\nNumeroDocumento=X")));
    EXPECT_EQ(um.ListadeBoletos().Count(), 1);
}

TEST_F(IniTest, QueryFilterDates) {
    ASSERT_TRUE(boleto.LerArqIni(QStringLiteral(
        "[Banco]\nIndiceRUVe=1\n[ConsultaAPI]\nIndicadorSituacaoBoleto=1\nDataInicioVencimento=01/02/2025")));
    // Only the start date is given, so it also serves as the end and the range is one day. The
    // other two ranges stay without a valid date.
    const auto& f = boleto.Configuracoes().WebService.Filtro;
    EXPECT_EQ(f.dataVencimento()->DataInicio, QDate(2025, 2, 1));
    EXPECT_EQ(f.dataVencimento()->DataFinal, QDate(2025, 2, 1));
    EXPECT_FALSE(f.dataMovimento()->DataInicio.isValid());
    EXPECT_FALSE(f.dataRegistro()->DataFinal.isValid());
    // The same component still holds a date from the first read, yet a section without one is
    // refused: the dates have to come from the text being read.
    EXPECT_EQ(refusalOf([&] {
                  boleto.LerArqIni(QStringLiteral(
                      "[Banco]\nIndiceRUVe=1\n[ConsultaAPI]\nIndicadorSituacaoBoleto=1\nCarteira=1"));
              }),
              QStringLiteral("Nenhuma Data Definida para Consulta!"));
}

TEST_F(IniTest, WrittenComponentReadsBackEqual) {
    StandInPrint print;
    boleto.SetRUVeBoletoFC(&print);
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobSantander);
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    TRUVeCedente& c = *boleto.Cedente();
    c.Nome = QStringLiteral("Loja Ação");
    c.ResponEmissao = TRUVeResponEmissao::tbBancoReemite;
    c.TipoDocumento = TRUVeTipoDocumento::Escritural;
    c.PIX().TipoChavePIX = TRUVePIXTipoChave::tchEmail;
    c.PIX().Chave = QStringLiteral("pix@loja.com.br");
    c.CedenteWS().SetClientSecret(QStringLiteral("segredo-do-cliente"));
    c.CedenteWS().SetKeyUser(QStringLiteral("chave-do-usuario"));
    boleto.Configuracoes().WebService.SetSenha("senha-do-pfx");
    TRUVeTitulo& t = *boleto.CriarTituloNaLista();
    t.NumeroDocumento = QStringLiteral("S1234");
    t.SetValorDocumento(Currency(1234.56));
    t.SetVencimento(QDate(2025, 3, 31));
    t.DescricaoMotivoRejeicaoComando = {QStringLiteral("CEP inválido"), QStringLiteral("Nome ausente")};

    // With both names empty, the result is the INI text itself. Motives are numbered from 1, and
    // amounts are written with a decimal comma and no thousands point, which the reader accepts as
    // well.
    const QString texto = boleto.GravarArqIni(QString(), QString());
    EXPECT_TRUE(texto.contains(QStringLiteral("MotivoRejeicao1=CEP inválido")));
    EXPECT_TRUE(texto.contains(QStringLiteral("MotivoRejeicao2=Nome ausente")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ValorDocumento=1234,56")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Vencimento=31/03/2025")));
    // None of the three secrets may appear in clear in the text. That they come back after
    // reading, further down, shows that they were written in protected form and not left out.
    for (const char* secret : {"segredo-do-cliente", "chave-do-usuario", "senha-do-pfx"})
        EXPECT_FALSE(texto.contains(QString::fromLatin1(secret))) << secret;

    TRUVeBoleto lido;
    ASSERT_TRUE(lido.LerArqIni(texto));
    EXPECT_EQ(lido.Cedente()->Nome, c.Nome);
    EXPECT_EQ(lido.Cedente()->ResponEmissao, TRUVeResponEmissao::tbBancoReemite);
    EXPECT_EQ(lido.Cedente()->TipoDocumento, TRUVeTipoDocumento::Escritural);
    EXPECT_EQ(lido.Cedente()->PIX().Chave, c.PIX().Chave);
    EXPECT_EQ(lido.Cedente()->CedenteWS().ClientSecret(), QStringLiteral("segredo-do-cliente"));
    EXPECT_EQ(lido.Cedente()->CedenteWS().KeyUser(), QStringLiteral("chave-do-usuario"));
    EXPECT_EQ(lido.Configuracoes().WebService.Senha(), QByteArray("senha-do-pfx"));
    EXPECT_EQ(lido.Banco()->TipoCobranca(), TRUVeTipoCobranca::cobSantander);
    EXPECT_EQ(lido.LayoutRemessa, TRUVeLayoutRemessa::c240);
    // Older texts: the issuer under its short key, the document type as code less one, plain secrets.
    TRUVeBoleto antigo;
    // A secret without protection is taken as it stands, so a set-up written by hand still loads.
    ASSERT_TRUE(antigo.LerArqIni(QStringLiteral("[Cedente]\nRespEmis=1\nTipoDocumento=0\n"
                                                "[WebService]\nClientSecret=claro")));
    EXPECT_EQ(antigo.Cedente()->ResponEmissao, TRUVeResponEmissao::tbBancoEmite);
    EXPECT_EQ(antigo.Cedente()->TipoDocumento, TRUVeTipoDocumento::Tradicional);
    EXPECT_EQ(antigo.Cedente()->CedenteWS().ClientSecret(), QStringLiteral("claro"));
    // print is local to this test and is destroyed before the fixture's component, so it is
    // detached first and the component keeps no pointer to it.
    boleto.SetRUVeBoletoFC(nullptr);
}

TEST_F(IniTest, SavedSetupIgnoresAReturnFileInTheWorkingFolder) {
    const QString antes = QDir::currentPath();
    // The relative name below must land in the working folder, where a default file name would be
    // looked up. If saving merged that file, its key would appear in the result.
    QDir::setCurrent(dir.path());
    QFile lixo(QStringLiteral("Retorno.ini"));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("[Estranho]\nChave=vazou\n");
    lixo.close();
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobItau);
    const QString pasta = dir.filePath(QStringLiteral("saida"));
    // Only the last part of the name counts, so the result is saida/config.ini. The test doesn't
    // create that folder; saving has to do it.
    EXPECT_TRUE(boleto.GravarConfiguracao(pasta, QStringLiteral("../../fora/config.ini")));
    // The working folder belongs to the whole process. It is put back before the checks, so that
    // later tests don't run in a folder that is about to be deleted.
    QDir::setCurrent(antes);
    QFile salvo(pasta + QStringLiteral("/config.ini"));
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(salvo.readAll());
    EXPECT_FALSE(texto.contains(QStringLiteral("vazou")));
    EXPECT_TRUE(texto.contains(QStringLiteral("IndiceRUVe=%1").arg(int(TRUVeTipoCobranca::cobItau))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("fora/config.ini"))));
}

} // namespace

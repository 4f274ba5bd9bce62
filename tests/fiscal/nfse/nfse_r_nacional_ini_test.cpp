// The national reader's INI form, DPS and NFS-e: the sections each form reads, the values the NFS-e form
// computes, the ISS withheld as tpRetISSQN says, no date made up for a missing one, the same values whatever
// the process locale, and a file read only when the call names one.

#include "fiscal/nfse/nfse_r_nacional.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_siltecnologia_nacional.h"
#include "platform/base/eruve_exception.h"
#include "provedor_nacional_teste.h"

#include "qstring_print.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace RUVeNFSeXConversao;
using namespace talvex::nfse;

namespace ini_nacional_teste {

// Bundles a provider, a note and the reader that joins them. The order of the fields matters: r is
// built from p, so p has to be declared before it, and r is destroyed first. The reader writes
// into nota through a pointer, so the values are looked up there after ler.
struct LeituraIni {
    teste::ProvedorNacional p;
    TNFSe nota;
    TNFSeR_PadraoNacional r{p};
    LeituraIni() { r.NFSe = &nota; }
    // Takes INI content, not a path. A refused text leaves as an exception, which passes through
    // to the test.
    bool ler(const QString& ini) {
        r.Arquivo = ini.toUtf8();
        return r.LerIni();
    }
};

// A DPS form in the operator's Brazilian notation.
const char* const kDPS = R"([IdentificacaoRps]
Numero=23
Serie=1
DataEmissao=05/03/2026 10:20:30
Competencia=01/03/2026
tpEmit=2
cMotivoEmisTI=1

[IdentificacaoNFSe]
nNFSe=999

[Prestador]
CNPJ=12345678000195
RazaoSocial=Prestadora Ltda
opSimpNac=3
RegimeApuracaoSN=2
Regime=3

[Tomador]
CNPJCPF=12345678909
RazaoSocial=Ana & Cia
CodigoMunicipio=3304557

[Servico]
ItemListaServico=010101
Discriminacao=Reparo de motor

[Evento]
xNome=Feira
dtFim=04/03/2026

[InformacoesComplementares]
docRef=REF-9
xPed=PED-77
xInfComp=Entrega parcial

[gItemPed01]
xItemPed=item 1

[gItemPed02]
xItemPed=item 2

[Valores]
ValorServicos=1.234,56
DescontoIncondicionado=34.56

[DocumentosDeducoes001]
nDocFisc=NF 1
tpDedRed=2
dtEmiDoc=2026-02-01
vDedutivelRedutivel=10,00
vDeducaoReducao=5

[DocumentosDeducoesFornecedor001]
CNPJCPF=11222333000181
RazaoSocial=Fornecedora

[DocumentosDeducoes003]
nDocFisc=NF 3

[tribMun]
tribISSQN=1
tpRetISSQN=2
pAliq=2,5

[tribFederal]
CST=01
vPis=6,50
tpRetPisCofins=3

[totTrib]
pTotTribSN=6
)";

// Reads the form above section by section. It mixes notations, leaves out some keys and skips an
// index on purpose, so an edit to the text can remove a case that is checked here.
TEST(IniNacional, DPSForm) {
    LeituraIni l;
    ASSERT_TRUE(l.ler(QString::fromUtf8(kDPS)));
    const TNFSe& n = l.nota;
    EXPECT_EQ(n.tpXML, TtpXML::txmlRPS);
    EXPECT_EQ(n.IdentificacaoRps.Numero, QStringLiteral("23"));
    // Day comes first in this form: 05/03/2026 is the 5th of March. The same moment is also given
    // to DataEmissaoRps, which has no key of its own in the text.
    EXPECT_EQ(n.DataEmissao, QDateTime(QDate(2026, 3, 5), QTime(10, 20, 30)));
    EXPECT_EQ(n.DataEmissaoRps, n.DataEmissao);
    EXPECT_EQ(n.Competencia.date(), QDate(2026, 3, 1));
    EXPECT_EQ(n.tpEmit, TtpEmit::teTomador);
    EXPECT_EQ(n.cMotivoEmisTI, TcMotivoEmisTI::meImportacao);
    // IdentificacaoNFSe belongs to the NFS-e form.
    EXPECT_TRUE(n.infNFSe.nNFSe.isEmpty());
    // CNPJ stands in for CNPJCPF, Regime for RegimeEspTrib.
    EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, QStringLiteral("12345678000195"));
    // Compared by number, since the form gives Regime=3 and the enum value must be the one with
    // that ordinal.
    EXPECT_EQ(n.RegimeEspecialTributacao, TnfseRegimeEspecialTributacao(3));
    EXPECT_EQ(n.OptanteSN, TOptanteSN::osnOptanteMEEPP);
    EXPECT_EQ(n.RegimeApuracaoSN, TRegimeApuracaoSN::raFederaisSN);
    EXPECT_EQ(n.Tomador.RazaoSocial, QStringLiteral("Ana & Cia"));
    EXPECT_EQ(n.Servico.Evento.xNome, QStringLiteral("Feira"));
    // A date not given is no date, not the moment of reading.
    EXPECT_FALSE(n.Servico.Evento.dtIni.isValid());
    EXPECT_EQ(n.Servico.Evento.dtFim.date(), QDate(2026, 3, 4));
    // The section the program's own writer puts in every form.
    EXPECT_EQ(n.Servico.infoCompl.docRef, QStringLiteral("REF-9"));
    EXPECT_EQ(n.Servico.infoCompl.xPed, QStringLiteral("PED-77"));
    EXPECT_EQ(n.Servico.infoCompl.xInfComp, QStringLiteral("Entrega parcial"));
    // An ASSERT because the next line indexes the second item. The item sections are numbered with
    // two digits, the deduction sections with three.
    ASSERT_EQ(n.Servico.infoCompl.gItemPed.Count(), 2);
    EXPECT_EQ(n.Servico.infoCompl.gItemPed[1]->xItemPed, QStringLiteral("item 2"));
    const TValores& v = n.Servico.Valores;
    // In 1.234,56 the dot groups thousands and the comma is the decimal mark. The discount is
    // written 34.56, with no comma, and there the dot is the decimal mark.
    EXPECT_DOUBLE_EQ(v.ValorServicos, 1234.56);
    EXPECT_DOUBLE_EQ(v.DescontoIncondicionado, 34.56);
    // The list stops at the first missing index.
    ASSERT_EQ(v.DocDeducao.Count(), 1);
    EXPECT_EQ(v.DocDeducao[0]->tpDedRed, TtpDedRed::drMateriais);
    // This date is written 2026-02-01 while others in the same form are day first; both notations
    // are accepted.
    EXPECT_EQ(v.DocDeducao[0]->dtEmiDoc.date(), QDate(2026, 2, 1));
    EXPECT_DOUBLE_EQ(v.DocDeducao[0]->vDedutivelRedutivel, 10);
    // The supplier comes from a separate section tied to the deduction by the shared index 001.
    EXPECT_EQ(v.DocDeducao[0]->fornec.RazaoSocial, QStringLiteral("Fornecedora"));
    EXPECT_DOUBLE_EQ(v.tribMun.pAliq, 2.5);
    // The form has no key for IssRetido itself; it follows from tpRetISSQN=2.
    EXPECT_EQ(v.IssRetido, TnfseSituacaoTributaria::stRetencao);
    EXPECT_EQ(v.tribFed.tpRetPisCofins, TtpRetPisCofins::trpiscofinscsllRetido);
    EXPECT_DOUBLE_EQ(v.tribFed.vPis, 6.5);
    EXPECT_EQ(v.totTrib.indTotTrib, TindTotTrib::indSim);
    // The DPS form computes nothing.
    EXPECT_DOUBLE_EQ(v.ValorLiquidoNfse, 0);
}

// Covers the key missing, the mixed-case NFSe and RPS. All three must read as a DPS, which shows
// in two ways: the number 77 is not taken, and the order item, which the NFS-e form skips, is.
TEST(IniNacional, OnlyNFSEInCapitalsIsTheNFSeForm) {
    for (const char* tipo : {"", "TipoXML=NFSe\n", "TipoXML=RPS\n"}) {
        SCOPED_TRACE(tipo);
        LeituraIni l;
        ASSERT_TRUE(l.ler(QStringLiteral("[IdentificacaoNFSe]\n%1nNFSe=77\n\n[gItemPed01]\nxItemPed=a\n")
                              .arg(QString::fromLatin1(tipo))));
        EXPECT_EQ(l.nota.tpXML, TtpXML::txmlRPS);
        EXPECT_TRUE(l.nota.Numero.isEmpty());
        EXPECT_EQ(l.nota.Servico.infoCompl.gItemPed.Count(), 1);
        // The type text is kept as written, even when it did not select the NFS-e form. section
        // cuts what follows the equals sign, so the case without a key expects an empty text.
        EXPECT_EQ(l.r.FpTipoXML, QString::fromLatin1(tipo).section(QLatin1Char('='), 1).trimmed());
    }
}

// %1 is filled in with tpRetISSQN before reading. vBC and vLiq are 0 in the text, so the base and
// net value checked by the test must come from the reader's own computation.
const char* const kNFSe = R"([IdentificacaoNFSe]
TipoXML=NFSE
Id=35503082123456780001950000000000023260300000002319
nNFSe=23
cLocIncid=3550308
cStat=100
dhProc=2026-03-05T11:00:00-03:00

[Emitente]
CNPJ=11111111000191
RazaoSocial=Emitente
CodigoMunicipio=3550308
UF=SP

[ValoresNFSe]
vBC=0
vISSQN=20,00
vLiq=0

[gItemPed01]
xItemPed=a

[Valores]
ValorServicos=500,00
ValorDeducoes=100,00

[tribMun]
tpRetISSQN=%1
)";

TEST(IniNacional, NFSeForm) {
    // The expected values follow from the form: 500 of services less 100 of deductions gives a
    // base of 400. The net value starts from 500, not from the base, and loses the 20 of ISS when
    // it is withheld, giving 480.
    struct Caso {
        const char* tpRetISSQN;
        bool prestador;
        TnfseSituacaoTributaria issRetido;
        double valorIssRetido, base, liquido, retencoesFederais;
    };
    const Caso casos[] = {
        // Not withheld: the ISS is not taken off the net value.
        {"1", false, TnfseSituacaoTributaria::stNormal, 0, 400, 500, 0},
        // Withheld: taken off the net value, and the federal part stays what the form computed.
        {"2", true, TnfseSituacaoTributaria::stRetencao, 20, 400, 480, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tpRetISSQN);
        QString texto = QString::fromUtf8(kNFSe).arg(QLatin1String(c.tpRetISSQN));
        // Only one case has its own Prestador section. Without it the provider's identity is taken
        // from Emitente; with it the section wins, while infNFSe.Emit keeps the issuer in both.
        if (c.prestador)
            texto += QStringLiteral("\n[Prestador]\nCNPJCPF=22222222000191\nRazaoSocial=Prestadora\n");
        LeituraIni l;
        // Set before reading, so that a missing DataEmissao can be seen to leave the value alone
        // rather than clear it or put in the current time.
        l.nota.DataEmissao = QDateTime(QDate(2026, 1, 2), QTime(3, 4));
        ASSERT_TRUE(l.ler(texto));
        const TNFSe& n = l.nota;
        EXPECT_EQ(n.tpXML, TtpXML::txmlNFSe);
        EXPECT_EQ(n.Numero, QStringLiteral("23"));
        // The verification code has no key in the form and is taken from Id.
        EXPECT_EQ(n.CodigoVerificacao, QStringLiteral("35503082123456780001950000000000023260300000002319"));
        EXPECT_EQ(n.Servico.MunicipioIncidencia, 3550308);
        EXPECT_EQ(n.infNFSe.dhProc.date(), QDate(2026, 3, 5));
        // No DataEmissao in the form: the note keeps its own.
        EXPECT_EQ(n.DataEmissao, QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
        EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj,
                  c.prestador ? QStringLiteral("22222222000191") : QStringLiteral("11111111000191"));
        EXPECT_EQ(n.infNFSe.Emit.RazaoSocial, QStringLiteral("Emitente"));
        // The NFS-e form reads no order items.
        EXPECT_EQ(n.Servico.infoCompl.gItemPed.Count(), 0);
        const TValores& v = n.Servico.Valores;
        EXPECT_EQ(v.IssRetido, c.issRetido);
        EXPECT_DOUBLE_EQ(v.ValorIssRetido, c.valorIssRetido);
        EXPECT_DOUBLE_EQ(v.BaseCalculo, c.base);
        EXPECT_DOUBLE_EQ(v.ValorLiquidoNfse, c.liquido);
        EXPECT_DOUBLE_EQ(v.ValorTotalNotaFiscal, 500);
        EXPECT_DOUBLE_EQ(v.RetencoesFederais, c.retencoesFederais);
    }
}

// The same text gives the same note under the C locale and the Brazilian one.
// SilTecnologia's reader also makes the form's issuer the note's Emitente; the complementary information
// the program's writer puts in every form reads with it.
TEST(IniNacional, SilTecnologiaTakesTheIssuerAsEmitente) {
    // Set up by hand because LeituraIni holds the base reader, and the rule under test belongs to
    // this derived one. The provider again has to come before the reader built from it.
    teste::ProvedorNacional p;
    TNFSe nota;
    TNFSeR_SilTecnologiaAPIPropria r{p};
    r.NFSe = &nota;
    // The complementary section is appended after the whole form, so it is read by its name and
    // not by its place.
    r.Arquivo = (QString::fromUtf8(kNFSe).arg(QLatin1String("1")) +
                 QStringLiteral("\n[InformacoesComplementares]\nxPed=PED-1\n"))
                    .toUtf8();
    ASSERT_TRUE(r.LerIni());
    EXPECT_EQ(nota.Emitente.IdentificacaoPrestador.CpfCnpj, QStringLiteral("11111111000191"));
    EXPECT_EQ(nota.Emitente.RazaoSocial, QStringLiteral("Emitente"));
    EXPECT_EQ(nota.Emitente.Endereco.CodigoMunicipio, QStringLiteral("3550308"));
    EXPECT_EQ(nota.Emitente.Endereco.UF, QStringLiteral("SP"));
    EXPECT_EQ(nota.Servico.infoCompl.xPed, QStringLiteral("PED-1"));
}

TEST(IniNacional, ValuesDoNotDependOnTheProcessLocale) {
    // Keeps the process-wide default locale so it can be put back. The checks inside the loop are
    // EXPECT and not ASSERT, since leaving early would skip the restore and change the locale for
    // the tests that follow.
    const QLocale antes;
    const QString texto = QString::fromUtf8(kDPS);
    double servicos[2] = {};
    QDateTime emissao[2];
    int i = 0;
    for (QLocale::Language lingua : {QLocale::C, QLocale::Portuguese}) {
        QLocale::setDefault(lingua == QLocale::C ? QLocale::c() : QLocale(lingua, QLocale::Brazil));
        LeituraIni l;
        EXPECT_TRUE(l.ler(texto));
        servicos[i] = l.nota.Servico.Valores.ValorServicos;
        emissao[i] = l.nota.DataEmissao;
        ++i;
    }
    QLocale::setDefault(antes);
    // The first result is checked against a literal and the second against the first, so two
    // equally wrong readings do not pass.
    EXPECT_DOUBLE_EQ(servicos[0], 1234.56);
    EXPECT_DOUBLE_EQ(servicos[1], servicos[0]);
    EXPECT_EQ(emissao[0], QDateTime(QDate(2026, 3, 5), QTime(10, 20, 30)));
    EXPECT_EQ(emissao[1], emissao[0]);
}

// In three of the texts a good value comes before the bad one. The note must still hold its former
// number and no event name, which means nothing may be stored until the whole form has been
// converted.
TEST(IniNacional, BadValuesLeaveTheNote) {
    const char* ruins[] = {
        "[Valores]\nValorServicos=mil\n",
        "[IdentificacaoRps]\nNumero=7\ncMotivoEmisTI=9\n",
        "[IdentificacaoRps]\nNumero=7\nDataEmissao=31/02/2026\n",
        "[Evento]\nxNome=X\ndtIni=amanha\n",
    };
    for (const char* ini : ruins) {
        SCOPED_TRACE(ini);
        LeituraIni l;
        // A value present before reading, different from the 7 in the texts, tells a note left
        // alone from one that was partly filled or cleared.
        l.nota.IdentificacaoRps.Numero = QStringLiteral("5");
        EXPECT_THROW(l.ler(QString::fromLatin1(ini)), ERUVeException);
        EXPECT_EQ(l.nota.IdentificacaoRps.Numero, QStringLiteral("5"));
        EXPECT_TRUE(l.nota.Servico.Evento.xNome.isEmpty());
    }
}

TEST(IniNacional, AFileOnlyWhenTheCallNamesOne) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("nota.ini"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[IdentificacaoRps]\nNumero=41\n");
    // Closed before reading, so the buffered text is on disk when LerIniArquivo opens it.
    f.close();

    LeituraIni texto;
    try {
        // The path names a file that exists and is valid, and it must still be treated as INI text
        // and refused. The message is compared whole, so a failure for another reason does not
        // count.
        texto.ler(caminho);
        ADD_FAILURE() << "a file name read as INI text";
    } catch (const ERUVeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("String INI informada não é válida."));
    }
    EXPECT_EQ(texto.nota.IdentificacaoRps.Numero, QString());

    LeituraIni arquivo;
    ASSERT_TRUE(arquivo.r.LerIniArquivo(caminho));
    EXPECT_EQ(arquivo.nota.IdentificacaoRps.Numero, QStringLiteral("41"));
    // A missing file raises an exception as well, instead of reading as an empty form.
    EXPECT_THROW(arquivo.r.LerIniArquivo(pasta.filePath(QStringLiteral("falta.ini"))), ERUVeException);
}

} // namespace ini_nacional_teste

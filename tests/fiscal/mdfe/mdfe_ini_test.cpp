// The MDF-e INI form: full manifests of every mode written and read back, the reader's defaults and list
// ends on hand-made texts, value escapes that cannot forge sections, the inputs a newcomer might hand over
// by mistake, lists too long for their counters and documents of two kinds in one municipality.
#include "fiscal/mdfe/mdfe_ini.h"

#include "fiscal/mdfe/mdfe_exceptions.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "mdfe_fixture.h"
#include "platform/base/convert_error.h"
#include "test_paths.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace mdfe_ini_teste {

using namespace RUVeMDFe;

QString gravar(const TMDFe& m) {
    return TMDFeIniWriter(m).GravarIni();
}

void ler(TMDFe& m, const QString& texto) {
    TMDFeIniReader r(m);
    ASSERT_TRUE(r.LerIni(texto));
}

QString comQuebras(QString s) {
    return s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

// What the writer writes, read back into a new manifest and written again, comes out the same: every key of
// the form travels. The values below are spot checks of the forms (times, decimals, codes) the text alone
// would not tell apart.
TEST(MDFeIni, EveryModeTravelsAndComesBackEqual) {
    for (TModalMDFe modal : {TModalMDFe::moRodoviario, TModalMDFe::moAereo, TModalMDFe::moAquaviario,
                             TModalMDFe::moFerroviario}) {
        SCOPED_TRACE(int(modal));
        TMDFe original;
        mdfe_teste::preencher(original, modal);
        const QString texto = gravar(original);
        EXPECT_TRUE(texto.endsWith("\r\n"));
        EXPECT_FALSE(texto.contains(QRegularExpression("[^\r]\n")));

        TMDFe lido;
        ler(lido, texto);
        // What the form does not carry stays as the new manifest had it.
        EXPECT_TRUE(lido.infMDFe.Id.isEmpty());
        EXPECT_EQ(lido.Ide.cDV, 0);
        lido.infMDFe.Id = original.infMDFe.Id;
        EXPECT_EQ(gravar(lido).section("[procMDFe]", 0, 0), texto.section("[procMDFe]", 0, 0))
            << "everything but the protocol travels";
        EXPECT_EQ(lido.Ide.dhEmi, original.Ide.dhEmi) << "the time of day travels";
        EXPECT_EQ(lido.Ide.dhIniViagem, original.Ide.dhIniViagem);
        EXPECT_EQ(lido.Ide.tpEmis, TRUVeTipoEmissao::teContingencia);
        EXPECT_EQ(lido.Ide.tpTransp, TTransportadorMDFe::ttTAC);
        EXPECT_EQ(lido.infMDFe.versao, 3.00);
        EXPECT_DOUBLE_EQ(lido.tot.vCarga, 123456.78);
        EXPECT_DOUBLE_EQ(lido.prodPred.infLocalCarrega.longitude, -46.633308);
        EXPECT_EQ(lido.Emit.enderEmit.xCpl, QString::fromUtf8("Galpão 2"));
        ASSERT_EQ(lido.infDoc.infMunDescarga.Count(), 1);
        const TinfMunDescargaCollectionItem& mun = *lido.infDoc.infMunDescarga[0];
        ASSERT_EQ(mun.infCTe.Count(), 1);
        EXPECT_EQ(mun.infCTe[0]->indPrestacaoParcial, TIndicadorEx::tieSim);
        ASSERT_EQ(mun.infCTe[0]->infUnidTransp.Count(), 1);
        EXPECT_EQ(mun.infCTe[0]->infUnidTransp[0]->infUnidCarga[0]->lacUnidCarga[0]->nLacre, "CTE-LC1");
        EXPECT_EQ(lido.seg[0]->aver.Count(), 2);
        EXPECT_EQ(lido.autXML[0]->CNPJCPF, "11222333000181");

        switch (modal) {
        case TModalMDFe::moRodoviario: {
            const Trodo& r = lido.rodo;
            EXPECT_EQ(r.veicTracao.placa, "ABC1D23");
            EXPECT_EQ(r.veicTracao.tpRod, TTipoRodado::trCavaloMecanico);
            EXPECT_EQ(r.veicTracao.prop.UF, "MG");
            EXPECT_EQ(r.veicTracao.condutor[0]->CPF, "12345678909");
            EXPECT_EQ(r.veicReboque[0]->prop.IE, "123");
            const TinfPagCollectionItem& p = *r.infANTT.infPag[0];
            EXPECT_EQ(p.indAltoDesemp, TIndicador::tiSim);
            EXPECT_EQ(p.Comp[0]->tpComp, TComp::tcOutros);
            EXPECT_EQ(p.infPrazo[0]->dVenc.date(), QDate(2024, 4, 15));
            EXPECT_EQ(p.infBanc.PIX, "pix@exemplo.com.br");
            EXPECT_DOUBLE_EQ(r.infANTT.infContratante[0]->infContrato.vContratoGlobal, 15000.5);
            EXPECT_EQ(r.infANTT.valePed.categCombVeic, TcategCombVeic::tcVeicCom5Eixos);
            EXPECT_EQ(r.infANTT.valePed.disp[0]->tpValePed, TtpValePed::tvpCartao);
            EXPECT_EQ(lido.aereo.nac, "") << "only the manifest's own mode is written";
            break;
        }
        case TModalMDFe::moAereo:
            EXPECT_EQ(lido.aereo.dVoo, original.aereo.dVoo);
            EXPECT_TRUE(lido.rodo.veicTracao.placa.isEmpty());
            break;
        case TModalMDFe::moAquaviario:
            EXPECT_EQ(lido.aquav.nViagem, "V77");
            EXPECT_EQ(lido.aquav.tpNav, TTipoNavegacao::tnCabotagem);
            EXPECT_EQ(lido.aquav.infUnidTranspVazia[0]->tpUnidTranspVazia, TUnidTransp::utBalsa);
            break;
        case TModalMDFe::moFerroviario:
            EXPECT_EQ(lido.ferrov.dhTrem, original.ferrov.dhTrem);
            EXPECT_DOUBLE_EQ(lido.ferrov.vag[0]->TU, 55.125);
            break;
        }
    }
}

// The writer's own form: Brazilian dates and decimals whatever the locale, the state's code of the key
// written as a decimal, and no half-written text when the key is not valid.
TEST(MDFeIni, WriterFormsAndItsRefusals) {
    TMDFe m;
    mdfe_teste::preencher(m);
    const QString texto = gravar(m);
    EXPECT_TRUE(texto.startsWith("[infMDFe]\r\nID=" + m.infMDFe.Id + "\r\nversao=3\r\n[ide]\r\ncUF=35\r\n"));
    EXPECT_TRUE(texto.contains("\r\ndhEmi=15/03/2024 10:30:45\r\n"));
    EXPECT_TRUE(texto.contains("\r\nvCarga=123456,78\r\n"));
    EXPECT_TRUE(texto.contains("\r\ndVenc=15/04/2024\r\n"));
    EXPECT_TRUE(texto.contains("[emit]\r\nCNPJ=06157250000116\r\n"));

    m.infMDFe.Id = "MDFe35240306157250000116580020000001231202403150";
    try {
        gravar(m);
        FAIL();
    } catch (const ERUVeMDFeException& e) {
        EXPECT_EQ(e.Message(), "MDFe Inconsistente para gerar INI. Chave Inválida.");
    }
}

struct CasoLeitura {
    const char* nome;
    const char* texto;
    std::function<void(const TMDFe&)> confere;
};

// Hand-made texts, each with what the reader must make of it.
TEST(MDFeIni, ReaderDefaultsAndListEnds) {
    const CasoLeitura casos[] = {
        {"defaults of ide", "[ide]\nnMDF=7\n",
         [](const TMDFe& m) {
             EXPECT_EQ(m.Ide.tpEmit, TTpEmitenteMDFe::teTransportadora);
             EXPECT_EQ(m.Ide.serie, 1);
             EXPECT_EQ(m.Ide.verProc, "RUVeMDFe");
             EXPECT_EQ(m.Ide.modelo, "58");
             EXPECT_EQ(m.Ide.tpTransp, TTransportadorMDFe::ttETC);
             EXPECT_EQ(m.Ide.tpEmis, TRUVeTipoEmissao::teNormal);
             EXPECT_EQ(m.infMDFe.versao, 3.00) << "the layout version of the settings";
         }},
        {"an empty version is that of the settings", "[infMDFe]\nversao=\n[ide]\nnMDF=7\n",
         [](const TMDFe& m) { EXPECT_EQ(m.infMDFe.versao, 3.00); }},
        {"cUF from the issuer's state", "[ide]\nnMDF=7\n[emit]\nUF=PR\n",
         [](const TMDFe& m) { EXPECT_EQ(m.Ide.cUF, 41); }},
        {"a present empty key is empty, not its default", "[ide]\nverProc=\nserie=x\n",
         [](const TMDFe& m) {
             EXPECT_EQ(m.Ide.verProc, "");
             EXPECT_EQ(m.Ide.serie, 1) << "no number: the default";
         }},
        {"second CARR empty ends the list",
         "[ide]\n[CARR001]\nxMunCarrega=A\n[CARR002]\nxMunCarrega=\n[CARR003]\nxMunCarrega=C\n",
         [](const TMDFe& m) { EXPECT_EQ(m.Ide.infMunCarrega.Count(), 1); }},
        {"a gap in DESC ends the list", "[DESC001]\nxMunDescarga=A\n[DESC003]\nxMunDescarga=C\n",
         [](const TMDFe& m) { EXPECT_EQ(m.infDoc.infMunDescarga.Count(), 1); }},
        {"two CT-e of the first municipality",
         "[DESC001]\nxMunDescarga=A\n[infCTe001001]\nchCTe=1\n[infCTe001002]\nchCTe=2\n[infCTe001003]\nchCTe="
         "FIM\n",
         [](const TMDFe& m) { EXPECT_EQ(m.infDoc.infMunDescarga[0]->infCTe.Count(), 2); }},
        {"autXML keeps digits and stops at none",
         "[autXML01]\nCNPJCPF=11.222.333/0001-81\n[autXML02]\nCNPJCPF=--\n[autXML03]\nCNPJCPF=1\n",
         [](const TMDFe& m) {
             ASSERT_EQ(m.autXML.Count(), 1);
             EXPECT_EQ(m.autXML[0]->CNPJCPF, "11222333000181");
         }},
        {"section names in capitals", "[IDE]\nNMDF=9\n", [](const TMDFe& m) { EXPECT_EQ(m.Ide.nMDF, 9); }},
        {"the first of two sections of one name", "[ide]\nnMDF=1\n[ide]\nnMDF=2\n",
         [](const TMDFe& m) { EXPECT_EQ(m.Ide.nMDF, 1); }},
        {"decimal with thousands points", "[tot]\nvCarga=1.234,56\nqCT=3\n",
         [](const TMDFe& m) {
             EXPECT_DOUBLE_EQ(m.tot.vCarga, 1234.56);
             EXPECT_EQ(m.tot.qCT, 3);
         }},
        {"hexadecimal integer", "[ide]\nnMDF=0x1F\n", [](const TMDFe& m) { EXPECT_EQ(m.Ide.nMDF, 31); }},
        {"a date-time keeps the offset it was given",
         "[ide]\ndhEmi=2024-03-25T14:30:00-04:00\ndhIniViagem=25/03/2024 15:00:00Z\n[tot]\nvCarga=\n",
         [](const TMDFe& m) {
             EXPECT_EQ(m.Ide.dhEmi,
                       QDateTime(QDate(2024, 3, 25), QTime(14, 30), Qt::OffsetFromUTC, -4 * 3600));
             EXPECT_EQ(m.Ide.dhEmi.offsetFromUtc(), -4 * 3600);
             EXPECT_EQ(m.Ide.dhIniViagem, QDateTime(QDate(2024, 3, 25), QTime(15, 0), Qt::UTC));
             EXPECT_EQ(m.tot.vCarga, 0) << "an empty decimal is zero";
         }},
        {"air mode reads no road section",
         "[ide]\nmodal=2\n[aereo]\nnac=PR\nmatr=X\n[Rodo]\ncodAgPorto=A\n[veicTracao]\nplaca=ABC1234\n",
         [](const TMDFe& m) {
             EXPECT_EQ(m.aereo.matr, "X");
             EXPECT_TRUE(m.rodo.codAgPorto.isEmpty());
             EXPECT_TRUE(m.rodo.veicTracao.placa.isEmpty());
         }},
        {"no infPag001: no payment", "[infPag002]\nCNPJCPF=1\n",
         [](const TMDFe& m) { EXPECT_EQ(m.rodo.infANTT.infPag.Count(), 0); }},
        {"instalments only with indPag 1",
         "[infPag001]\nCNPJCPF=1\nindPag=0\n[infPrazo001001]\nvParcela=10\n[infPag002]\nidEstrangeiro="
         "X\nCNPJCPF=2\nindPag=1\n[infPrazo002001]\nvParcela=20\n",
         [](const TMDFe& m) {
             const auto& p = m.rodo.infANTT.infPag;
             ASSERT_EQ(p.Count(), 2);
             EXPECT_EQ(p[0]->infPrazo.Count(), 0);
             EXPECT_EQ(p[1]->infPrazo.Count(), 1);
             EXPECT_EQ(p[1]->infPrazo[0]->nParcela, 1);
             EXPECT_EQ(p[1]->CNPJCPF, "") << "a foreign identification keeps the CNPJ out";
             EXPECT_EQ(p[0]->indAltoDesemp, TIndicador::tiNao) << "absent: no high performance";
         }},
        {"bank data: PIX wins", "[infPag001]\nCNPJCPF=1\n[infBanc001]\nPIX=chave\ncodBanco=001\n",
         [](const TMDFe& m) {
             EXPECT_EQ(m.rodo.infANTT.infPag[0]->infBanc.PIX, "chave");
             EXPECT_EQ(m.rodo.infANTT.infPag[0]->infBanc.codBanco, "");
         }},
        {"vouchers under the older valePed names",
         "[valePed001]\nCNPJForn=1\nvValePed=2,5\n[valePed002]\nCNPJForn=2\n",
         [](const TMDFe& m) {
             ASSERT_EQ(m.rodo.infANTT.valePed.disp.Count(), 2);
             EXPECT_DOUBLE_EQ(m.rodo.infANTT.valePed.disp[0]->vValePed, 2.5);
         }},
        {"trailer ten and the owners' IE defaults",
         "[veicTracao]\nplaca=A\nCNPJCPF=1\n[reboque01]\nplaca=1\nCNPJCPF=2\n[reboque02]\nplaca=2\n["
         "reboque03]\nplaca=3\n"
         "[reboque04]\nplaca=4\n[reboque05]\nplaca=5\n[reboque06]\nplaca=6\n[reboque07]\nplaca=7\n[reboque08]"
         "\nplaca=8\n"
         "[reboque09]\nplaca=9\n[reboque10]\nplaca=10\n",
         [](const TMDFe& m) {
             ASSERT_EQ(m.rodo.veicReboque.Count(), 10);
             EXPECT_EQ(m.rodo.veicReboque[9]->placa, "10");
             EXPECT_EQ(m.rodo.veicReboque[0]->prop.IE, "");
             EXPECT_EQ(m.rodo.veicTracao.prop.IE, "ISENTO");
         }},
        {"a driver without the vehicle's plate", "[veicTracao]\ntara=9\n[moto001]\nxNome=Ana\n",
         [](const TMDFe& m) {
             EXPECT_EQ(m.rodo.veicTracao.condutor.Count(), 1);
             EXPECT_EQ(m.rodo.veicTracao.tara, 0);
         }},
        {"waterway without agency nor IRIN reads nothing",
         "[ide]\nmodal=3\n[aquav]\nxEmbar=B\n[infTermCarreg1]\ncTermCarreg=T\n",
         [](const TMDFe& m) {
             EXPECT_TRUE(m.aquav.xEmbar.isEmpty());
             EXPECT_EQ(m.aquav.infTermCarreg.Count(), 0);
         }},
        {"insurance goes on while its endorsements exist",
         "[seg001]\nrespSeg=2\n[aver001001]\nnAver=1\n[seg002]\nCNPJ=1\n",
         [](const TMDFe& m) {
             ASSERT_EQ(m.seg.Count(), 1);
             EXPECT_EQ(m.seg[0]->respSeg, TRspSegMDFe::rsTomadorServico);
             EXPECT_EQ(m.seg[0]->aver.Count(), 1);
         }},
    };
    for (const CasoLeitura& c : casos) {
        SCOPED_TRACE(c.nome);
        TMDFe m;
        ler(m, comQuebras(QString::fromUtf8(c.texto)));
        c.confere(m);
    }
}

// A decimal or a date-time that is none stops the read with a message naming its key and section, instead
// of going on as zero or as no date.
TEST(MDFeIni, NumbersAndDatesThatAreNoneAreRefusedByKeyAndSection) {
    // The text read, then what the message says of it.
    const std::pair<const char*, const char*> casos[] = {
        {"[tot]\r\nvCarga=abc\r\n", "a chave vCarga da seção [tot] tem \"abc\", que não é um número"},
        {"[infMDFe]\r\nversao=3.x0\r\n",
         "a chave versao da seção [infMDFe] tem \"3.x0\", que não é um número"},
        {"[tot]\r\nqCarga=1 234\r\n", "a chave qCarga da seção [tot] tem \"1 234\", que não é um número"},
        {"[ide]\r\ndhEmi=32/13/2024\r\n",
         "a chave dhEmi da seção [ide] tem \"32/13/2024\", que não é uma data"},
    };
    for (const auto& [texto, mensagem] : casos) {
        TMDFe m;
        TMDFeIniReader r(m);
        EXPECT_THAT([&] { r.LerIni(QString::fromUtf8(texto)); },
                    testing::ThrowsMessage<EConvertError>(testing::HasSubstr(mensagem)));
    }
}

// Escapes are decoded in the value after the text is split: an escaped line break and a section name stay
// inside their value, and what the writer escapes reads back as it was.
TEST(MDFeIni, EscapesStayInsideTheirValue) {
    TMDFe m;
    ler(m, "[infAdic]\r\ninfCpl=\\x41B\\x0D\\x0A[ide]\\x0D\\x0AnMDF=99\r\n[ide]\r\nnMDF=5\r\n");
    EXPECT_EQ(m.infAdic.infCpl, "AB\r\n[ide]\r\nnMDF=99");
    EXPECT_EQ(m.Ide.nMDF, 5);

    TMDFe original;
    mdfe_teste::preencher(original);
    original.infAdic.infCpl = "linha 1\r\n[ide]\r\nnMDF=99\tfim \\x41";
    const QString texto = gravar(original);
    EXPECT_FALSE(texto.contains("\r\n[ide]\r\nnMDF=99"));
    TMDFe lido;
    ler(lido, texto);
    EXPECT_EQ(lido.infAdic.infCpl, original.infAdic.infCpl);
    EXPECT_EQ(lido.Ide.nMDF, 123);
}

// What a newcomer might pass instead of INI text: the message says what is wrong and nothing is read.
TEST(MDFeIni, InputsThatAreNoIniText) {
    QTemporaryDir dir;
    const QString xml = talvex::test::fixturePath("mdfe/mdfe_v3.00.xsd.xml");
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString xmlTexto = QString::fromUtf8(f.readAll());
    const QString ausente = dir.filePath("nao_existe.ini");
    const struct {
        QString entrada;
        QString mensagem;
    } casos[] = {
        {xmlTexto, "String INI informada não é válida."},
        {xml, "String INI informada não é válida."},
        {dir.path(), "String INI informada não é válida."},
        {ausente, "Arquivo: " + ausente + " não encontrado."},
        {"{\"ide\": 1}", "String INI informada não é válida."},
    };
    for (const auto& c : casos) {
        TMDFe m;
        TMDFeIniReader r(m);
        try {
            r.LerIni(c.entrada);
            ADD_FAILURE() << c.entrada.left(60).toStdString();
        } catch (const ERUVeException& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
        EXPECT_EQ(m.Ide.serie, 0);
    }

    // A file named on purpose is read.
    const QString ini = dir.filePath("manifesto.ini");
    QFile g(ini);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("[ide]\r\nnMDF=42\r\n");
    g.close();
    TMDFe m;
    ler(m, ini);
    EXPECT_EQ(m.Ide.nMDF, 42);
    // And so is a text another program decoded keeping the file's byte-order mark.
    TMDFe comMarca;
    ler(comMarca, QStringLiteral("\uFEFF[ide]\r\nnMDF=42\r\n"));
    EXPECT_EQ(comMarca.Ide.nMDF, 42);

    // A date that is no date fails the read; what came before stays.
    TMDFe d;
    TMDFeIniReader r(d);
    EXPECT_THROW(r.LerIni("[ide]\r\nnMDF=8\r\ndhEmi=amanhã\r\n"), EConvertError);
    EXPECT_EQ(d.Ide.nMDF, 8);
}

// A list longer than its counter can number is refused whole, naming the list, instead of writing item 1000
// over item 100.
TEST(MDFeIni, ListsLongerThanTheirCounterAreRefused) {
    TMDFe m;
    mdfe_teste::preencher(m);
    TinfMunDescargaCollectionItem* mun = m.infDoc.infMunDescarga[0];
    while (mun->infNFe.Count() < 999)
        mun->infNFe.New()->chNFe = QString::number(mun->infNFe.Count());
    EXPECT_NO_THROW(gravar(m));
    mun->infNFe.New();
    try {
        gravar(m);
        FAIL();
    } catch (const ERUVeMDFeException& e) {
        EXPECT_TRUE(e.Message().contains("infNFe001")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("1000")) << e.Message().toStdString();
    }

    TMDFe r;
    mdfe_teste::preencher(r);
    while (r.rodo.veicReboque.Count() < 100)
        r.rodo.veicReboque.New()->placa = "P";
    EXPECT_THROW(gravar(r), ERUVeMDFeException);
}

// The dangerous goods and transport units of a CT-e and an NF-e of one municipality stay with their own
// document; a municipality with one kind keeps the plain names.
TEST(MDFeIni, DocumentsOfTwoKindsKeepTheirSubSectionsApart) {
    TMDFe m;
    mdfe_teste::preencher(m);
    const QString texto = gravar(m);
    EXPECT_TRUE(texto.contains("[peri001001001]\r\nnONU=1203\r\n"));
    EXPECT_TRUE(texto.contains("[periNFe001001001]\r\nnONU=1993\r\n"));
    EXPECT_TRUE(texto.contains("[periMDFe001001001]\r\nnONU=1005\r\n"));
    TMDFe lido;
    ler(lido, texto);
    const TinfMunDescargaCollectionItem& mun = *lido.infDoc.infMunDescarga[0];
    ASSERT_EQ(mun.infCTe[0]->peri.Count(), 1);
    ASSERT_EQ(mun.infNFe[0]->peri.Count(), 1);
    ASSERT_EQ(mun.infMDFeTransp[0]->peri.Count(), 1);
    EXPECT_EQ(mun.infCTe[0]->peri[0]->nONU, "1203");
    EXPECT_EQ(mun.infNFe[0]->peri[0]->nONU, "1993");
    EXPECT_EQ(mun.infMDFeTransp[0]->peri[0]->nONU, "1005");
    EXPECT_EQ(mun.infNFe[0]->infUnidTransp[0]->infUnidCarga[0]->lacUnidCarga[0]->nLacre, "NFE-LC1");

    // NF-e only: the plain names.
    TMDFe so;
    mdfe_teste::preencher(so);
    so.infDoc.infMunDescarga[0]->infCTe.Clear();
    so.infDoc.infMunDescarga[0]->infMDFeTransp.Clear();
    const QString soNFe = gravar(so);
    EXPECT_TRUE(soNFe.contains("[peri001001001]\r\nnONU=1993\r\n"));
    EXPECT_FALSE(soNFe.contains("periNFe"));
}

} // namespace mdfe_ini_teste

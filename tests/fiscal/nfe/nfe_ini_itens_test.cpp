// The items of the NF-e INI form: the item loop, the product section and its lists, the special product
// groups and every item tax, each by the cases where the form decides something; lists written without
// gaps; the list limits; a hand-written text of three items that the writer gives back byte for byte.

#include "../dfe/fixtures.h"
#include "fiscal/nfe/nfe_exceptions.h"
#include "nfe_ini_fixture.h"
#include "platform/base/convert_error.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace nfe_ini_teste;
using namespace RUVeNFeConversao;

namespace nfe_ini_itens {

// Checks how the item sections of the NF-e INI text are read into a TNFe and written back out.
// Reading cases turn a few lines into a document with lido and look at the model. Writing cases
// fill one item in a callback, and idaVolta writes it, reads the text into a second document and
// keeps both. mesmoTextoNaVolta then writes that second document again, so a value lost on either
// side shows up as a text difference. Most tests are tables of rows whose name is printed on
// failure, and each test builds its own documents, so they can run in any order.
std::unique_ptr<TNFe> lido(const QStringList& linhas) {
    auto n = std::make_unique<TNFe>();
    ler(*n, texto(linhas));
    return n;
}

// A document of one item holding what `preparar` puts in it, written and read back.
struct IdaVolta {
    // The text of the first writing, which mesmoTextoNaVolta takes as the reference for the second
    // one.
    QString ini;
    // Owned by the struct through a pointer, so returning or moving an IdaVolta leaves the
    // document at the same address. References taken into it last as long as the IdaVolta does.
    std::unique_ptr<TNFe> volta = std::make_unique<TNFe>();
};
// The callback runs after the defaults are set, so a case can replace any of them, as the IBS/CBS
// tests do with model 65. Nothing is caught here: an exception from writing or reading goes
// straight to the calling test.
IdaVolta idaVolta(const std::function<void(TNFe&, TDetCollectionItem&)>& preparar) {
    TNFe n;
    n.Ide.modelo = 55;
    // The version picks the medicine layout: from 4 on, the written section carries cProdANVISA,
    // below it the batch keys. The list test that fills medicines by ANVISA code depends on this
    // default.
    n.infNFe.Versao = 4;
    TDetCollectionItem& d = *n.Det.New();
    d.Prod.cProd = QStringLiteral("P1");
    d.Prod.nItem = 1;
    preparar(n, d);
    IdaVolta r;
    r.ini = gravar(n);
    ler(*r.volta, r.ini);
    return r;
}

// The first line where two texts differ, for a readable failure.
std::string diferenca(const QString& a, const QString& b) {
    // Lines are cut at CRLF only, so a text with bare line feeds would count as one long line.
    const QStringList x = a.split(QStringLiteral("\r\n")), y = b.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i)
        if (x.value(i) != y.value(i))
            return "line " + std::to_string(i + 1) + ": " + x.value(i).toStdString() + " | " +
                   y.value(i).toStdString();
    return {};
}

// Model -> INI -> model -> INI gives the same text.
void mesmoTextoNaVolta(const IdaVolta& r, const std::string& caso) {
    // The reference is to the document inside r: a const IdaVolta still gives access to a
    // modifiable one, because the pointer is const and not what it points to. A caller that goes
    // on using r.volta afterwards sees the ID set below.
    TNFe& v = *r.volta;
    // The whole text is compared, header included, so the identifier is put in place before the
    // writer is called directly.
    v.infNFe.ID = QStringLiteral("NFe") + kChave;
    const QString outra = TNFeIniWriter(v).GravarIni();
    // Comparing with == inside EXPECT_TRUE keeps the failure to the first differing line;
    // EXPECT_EQ would print both texts in full.
    EXPECT_TRUE(outra == r.ini) << caso << ": " << diferenca(outra, r.ini);
}

// Items are numbered from 001 and reading stops at the first number that yields none. In the gap
// row 003 is missing, so 004 is not reached and the result is A, B. A present but empty cProd
// still makes an item with an empty code, while a section with neither code key makes none, and
// Codigo=FIM ends the list even when cProd is filled.
TEST(NFeIniItens, ItemLoop) {
    struct Caso {
        QStringList linhas;
        QStringList codigos;
        const char* nome;
    };
    const Caso casos[] = {
        {{"[Identificacao]", "natOp=VENDA"}, {}, "no item"},
        {{"[Produto001]", "xProd=SEM CODIGO"}, {}, "neither Codigo nor cProd"},
        {{"[Produto001]", "cProd=A", "[det001]", "cProd=B"}, {"A"}, "Produto wins over det"},
        {{"[Produto001]", "cProd=A", "[det002]", "cProd=B"}, {"A", "B"}, "names mixed"},
        {{"[Produto001]", "cProd=A", "[Produto002]", "cProd=B", "[Produto004]", "cProd=D"},
         {"A", "B"},
         "gap"},
        {{"[Produto001]", "Codigo=FIM", "cProd=A"}, {}, "Codigo FIM"},
        {{"[Produto001]", "cProd="}, {""}, "empty cProd"},
        {{"[Produto001]", "Codigo=X", "cProd=A"}, {"A"}, "cProd wins for the property"},
        {{"[Produto001]", "Codigo=X"}, {"X"}, "Codigo"},
    };
    for (const Caso& c : casos) {
        const std::unique_ptr<TNFe> n(lido(c.linhas));
        QStringList codigos;
        for (int i = 0; i < n->Det.Count(); ++i)
            codigos << n->Det[i]->Prod.cProd;
        EXPECT_EQ(codigos, c.codigos) << c.nome;
    }
    const std::unique_ptr<TNFe> n(
        lido({"[Produto001]", "cProd=A", "nItem=7", "[Destinatario]", "xNome=MARIA"}));
    // The item number comes from the position in the loop and not from the key: nItem=7 in section
    // 001 gives 1.
    EXPECT_EQ(n->Det[0]->Prod.nItem, 1);
    EXPECT_EQ(n->Dest.xNome, QStringLiteral("MARIA")); // the rest of the document is read too
}

// Many rows hinge on the difference between a key that is absent and one that is present but
// empty. With qCom= and Quantidade=9 the quantity is 0, because the mere presence of qCom shuts
// out the older key; the 9 counts only when qCom is not there at all.
TEST(NFeIniItens, ProductKeys) {
    struct Caso {
        QStringList linhas;
        std::function<bool(const TDetCollectionItem&)> certo;
        const char* nome;
    };
    const QString p = QStringLiteral("[Produto001]");
    // The impostoDevol section replaces both product values at once: with pDevol=20 and no
    // vIPIDevol, the 3 from the product section becomes 0. When its pDevol is empty the whole
    // section is passed over, so 10 and 3 stay and its vIPIDevol=9 is ignored. Unlisted codes such
    // as indTot=x are not refused but read as a fixed value, which for indTot differs from the
    // value of an absent key.
    const Caso casos[] = {
        {{p, "cProd=A", "Unidade=KG", "Quantidade=2,5", "ValorUnitario=1,123456789"},
         [](const auto& d) {
             return d.Prod.uTrib == "KG" && d.Prod.qTrib == Currency(2.5) && d.Prod.vUnTrib == 1.123456789;
         },
         "taxable unit from the commercial one"},
        {{p, "cProd=A", "uCom=KG", "qCom=3", "vUnCom=2", "uTrib=", "qTrib=", "vUnTrib="},
         [](const auto& d) {
             // The three taxable keys treat empty text differently. An empty uTrib stays empty,
             // while empty qTrib and vUnTrib fall back to the commercial 3 and 2.
             return d.Prod.uTrib.isEmpty() && d.Prod.qTrib == Currency(3) && d.Prod.vUnTrib == 2;
         },
         "empty taxable keys"},
        {{p, "cProd=A", "qCom=3", "Quantidade=9"},
         [](const auto& d) { return d.Prod.qCom == Currency(3); },
         "qCom wins"},
        {{p, "cProd=A", "qCom=", "Quantidade=9"},
         [](const auto& d) { return d.Prod.qCom == Currency(0); },
         "empty qCom"},
        {{p, "cProd=A"},
         [](const auto& d) { return d.Prod.IndTot == TDFeIndicadorTotal::itSomaTotalNFe; },
         "indTot absent"},
        {{p, "cProd=A", "indTot=x"},
         [](const auto& d) { return d.Prod.IndTot == TDFeIndicadorTotal::itNaoSomaTotalNFe; },
         "indTot x"},
        {{p, "cProd=A", "indEscala=x"},
         [](const auto& d) { return d.Prod.indEscala == TDFeIndEscala::ieRelevante; },
         "indEscala x"},
        {{p, "cProd=A", "indBemMovelUsado=x"},
         [](const auto& d) { return d.Prod.indBemMovelUsado == TIndicadorEx::tieNenhum; },
         "indBemMovelUsado x"},
        {{p, "cProd=A", "vTotTrib=12,34", "pDevol=10", "vItem=9"},
         [](const auto& d) {
             // Keys of the product section do not all land in Prod: vTotTrib goes to the taxes of
             // the item, pDevol and vItem to the item itself.
             return d.Imposto.vTotTrib == Currency(12.34) && d.pDevol == Currency(10) &&
                    d.vItem == Currency(9);
         },
         "item values"},
        {{p, "cProd=A", "pDevol=10", "vIPIDevol=3", "[impostoDevol001]", "pDevol=20"},
         [](const auto& d) { return d.pDevol == Currency(20) && d.vIPIDevol == Currency(0); },
         "impostoDevol replaces"},
        {{p, "cProd=A", "pDevol=10", "vIPIDevol=3", "[impostoDevol001]", "pDevol=", "vIPIDevol=9"},
         [](const auto& d) { return d.pDevol == Currency(10) && d.vIPIDevol == Currency(3); },
         "empty pDevol"},
        {{p, "cProd=A", "[DFeReferenciado001]", "chaveAcesso=" + kChave, "nItem=3"},
         [](const auto& d) {
             return d.DFeReferenciado.chaveAcesso == kChave && d.DFeReferenciado.nItem == 3;
         },
         "referenced document"},
        {{p, "cProd=A", "[obsContItem001]", "xTexto=OBS"},
         [](const auto& d) { return d.obsCont.xCampo.isEmpty() && d.obsCont.xTexto == "OBS"; },
         "observation"},
    };
    for (const Caso& c : casos) {
        const std::unique_ptr<TNFe> n(lido(c.linhas));
        // ASSERT leaves the test at once, so Det[0] below is not touched when the list is empty.
        // The price is that the remaining rows do not run.
        ASSERT_EQ(n->Det.Count(), 1) << c.nome;
        EXPECT_TRUE(c.certo(*n->Det[0])) << c.nome;
    }
}

// Section names carry the numbers of their parents: LADI001001002 is addition 2 of declaration 1
// of item 1. Most lists use three digits for the entry, but gCred has one, so gCred0012 is entry 2
// of item 001. Each list ends at the first entry that is missing, has its deciding keys empty or
// says FIM, and whatever is numbered after it is not read.
TEST(NFeIniItens, DetailLists) {
    const std::unique_ptr<TNFe> n(
        lido({"[Produto001]", "cProd=A",
              // declarations: NumeroDI wins over nDi; additions under both names
              "[DI001001]", "nDi=111", "NumeroDI=222", "tpViaTransp=", "[LADI001001001]", "nAdicao=1",
              "[adi001001002]", "NumeroAdicao=2", "nSeqAdi=9", "[LADI001001003]", "nAdicao=FIM", "[DI001002]",
              "nDi=333",
              // export details: any of three keys makes an entry
              "[detExport001001]", "nRE=170000000001", "[detExport001002]", "chNFe=" + kChave,
              "[detExport001003]", "nRE=", "chNFe=", "nDraw=", "[detExport001004]", "nDraw=1",
              // presumed credits: nine can be named
              "[gCred0011]", "cCredPresumido=A", "pCredPresumido=0,123456", "[gCred0019]", "cCredPresumido=I",
              "[NVE001001]", "NVE=AA0001", "[NVE001003]", "NVE=AA0003"}));
    const TProd& p = n->Det[0]->Prod;
    ASSERT_EQ(p.DI.Count(), 2);
    EXPECT_EQ(p.DI[0]->nDi, QStringLiteral("222"));
    // An empty tpViaTransp is not refused: it reads as sea transport.
    EXPECT_EQ(p.DI[0]->tpViaTransp, TDFeTipoViaTransp::tvMaritima);
    ASSERT_EQ(p.DI[0]->adi.Count(), 2);
    EXPECT_EQ(p.DI[0]->adi[0]->nSeqAdi, 1); // its own number when absent
    EXPECT_EQ(p.DI[0]->adi[1]->nAdicao, 2);
    EXPECT_EQ(p.DI[0]->adi[1]->nSeqAdi, 9);
    EXPECT_EQ(p.DI[1]->adi.Count(), 0);
    // detExport001003 has its three deciding keys empty and so ends the list; entry 004 is filled
    // but lies behind it. Entry 002 counts with chNFe alone.
    ASSERT_EQ(p.detExport.Count(), 2);
    EXPECT_EQ(p.detExport[1]->chNFe, kChave);
    ASSERT_EQ(p.CredPresumido.Count(), 1); // gCred0012 missing: a gap
    EXPECT_DOUBLE_EQ(p.CredPresumido[0]->pCredPresumido, 0.123456);
    // NVE001002 is missing, so the list ends after one entry although NVE001003 has a value.
    EXPECT_EQ(p.NVE.Count(), 1);

    // A declaration by road writes no AFRMM, and a purchase on the importer's own account no third party.
    TNFe m;
    // vAFRMM and CNPJ are both filled on purpose-free conditions: road transport and an
    // intermediation type left at its default. Their absence from the text therefore comes from
    // the writer's choice and not from empty fields.
    TDICollectionItem& di = *m.Det.New()->Prod.DI.New();
    di.nDi = QStringLiteral("1");
    di.tpViaTransp = TDFeTipoViaTransp::tvRodoviaria;
    di.vAFRMM = Currency(5);
    di.CNPJ = QStringLiteral("02536490000170");
    const QStringList s = secao(gravar(m), QStringLiteral("DI001001"));
    EXPECT_FALSE(s.join(' ').contains(QStringLiteral("vAFRMM")));
    EXPECT_FALSE(s.join(' ').contains(QStringLiteral("CNPJ")));
    // Also proves that the section was written. Without it the two checks above would pass on an
    // empty list of lines.
    EXPECT_TRUE(s.contains(QStringLiteral("tpViaTransp=7")));
}

// Numbers and dates that cannot be read are refused with the key, the section and the offending
// text. The message uses the current key name even when the document used the older one:
// MunicipioFatoGerador=SP is reported as cMunFG. A required key that is absent is reported with an
// empty value, as cMunFG is when the ISSQN has a base. The origComb row places its section before
// the fuel, which shows that sections are found by name and not by their order in the text.
TEST(NFeIniItens, RefusalsNameKeyAndSection) {
    const QString p = QStringLiteral("[Produto001]");
    const std::pair<QStringList, const char*> casos[] = {
        {{p, "cProd=A", "tpCredPresIBSZFM=9"}, "Valor string inválido para TTpCredPresIBSZFM: 9"},
        {{p, "cProd=A", "vUnCom=abc"}, "a chave vUnCom da seção [Produto001] tem \"abc\""},
        {{p, "cProd=A", "[DI001001]", "nDi=1", "[LADI001001001]", "nAdicao=1a"},
         "a chave nAdicao da seção [LADI001001001] tem \"1a\""},
        {{p, "cProd=A", "[Rastro001001]", "nLote=L1", "dVal=ontem"},
         "a chave dVal da seção [rastro001001] tem"},
        {{p, "cProd=A", "[Combustivel001]", "cProdANP=x"},
         "a chave cProdANP da seção [Combustivel001] tem \"x\""},
        {{p, "cProd=A", "[Medicamento001001]", "cProdANVISA=1", "dFab=32/01/2017"}, "a chave dFab da seção"},
        {{p, "cProd=A", "[ISSQN001]", "vBC=100"}, "a chave cMunFG da seção [ISSQN001] tem \"\""},
        {{p, "cProd=A", "[ISSQN001]", "ValorBase=100", "MunicipioFatoGerador=SP"},
         "a chave cMunFG da seção [ISSQN001] tem \"SP\""},
        {{p, "cProd=A", "[ISSQN001]", "vBC=abc"}, "a chave vBC da seção [ISSQN001] tem \"abc\""},
        {{p, "cProd=A", "[origComb00101]", "cUFOrig=x", "[Combustivel001]", "cProdANP=1"},
         "a chave cUFOrig da seção [origComb00101] tem \"x\""},
        {{p, "cProd=A", "[ICMS001]", "CST=00", "vBC=1.2.3x"}, "a chave vBC da seção [ICMS001]"},
    };
    for (const auto& [linhas, msg] : casos) {
        const QString e = erroAoLer(linhas);
        // The case is ignored because section names in messages need not be spelled as in the
        // text: the row gives Rastro001001 and expects rastro001001.
        EXPECT_TRUE(e.contains(QString::fromUtf8(msg), Qt::CaseInsensitive))
            << msg << " | " << e.toStdString();
    }
    // What was read before the refusal stays: the item and its product, not the groups after it.
    TNFe n;
    EXPECT_THROW(ler(n, texto({p, "cProd=A", "[DI001001]", "nDi=1", "[LADI001001001]", "nAdicao=x", "[Total]",
                               "vNF=10"})),
                 EConvertError);
    // A refusal does not roll the document back. The declaration was added to the list before its
    // additions were read, so it is still there, while the totals are read after the items and vNF
    // stays 0 despite vNF=10 in the text. A caller that catches the exception holds a partly
    // filled document.
    ASSERT_EQ(n.Det.Count(), 1);
    EXPECT_EQ(n.Det[0]->Prod.DI.Count(), 1);
    EXPECT_EQ(n.Total.ICMSTot.vNF, Currency(0));
}

// An entry whose end key is empty between two filled ones is left out: every other entry reads back, in
// order.
TEST(NFeIniItens, ListsWrittenWithoutGaps) {
    // The reader stops at the first empty or missing entry, so the writer has to skip the blank
    // one and number the rest without a hole. For the batches L1 goes to 001 and L3 to 002; if L3
    // kept 003, it would be lost on reading. Each list is filled through the key that decides
    // whether its entries exist.
    const IdaVolta r = idaVolta([](TNFe&, TDetCollectionItem& d) {
        TProd& p = d.Prod;
        for (const char* v : {"AA0001", "", "AA0003"})
            p.NVE.New()->NVE = QLatin1String(v);
        for (const char* v : {"L1", "", "L3"})
            p.rastro.New()->nLote = QLatin1String(v);
        for (const char* v : {"D1", "", "D3"})
            p.DI.New()->nDi = QLatin1String(v);
        for (const char* v : {"1234567", "", "7654321"})
            p.med.New()->cProdANVISA = QLatin1String(v);
        for (const char* v : {"S1", "", "S3"})
            p.arma.New()->nSerie = QLatin1String(v);
        for (const char* v : {"C1", "", "C3"})
            p.CredPresumido.New()->cCredPresumido = QLatin1String(v);
        for (const char* v : {"170000000001", "", "170000000003"})
            p.detExport.New()->nRE = QLatin1String(v);
    });
    const TProd& p = r.volta->Det[0]->Prod;
    // Collects one field of every entry, so a single comparison checks count, content and order.
    // It is generic because each list has its own entry type.
    const auto lista = [](const auto& l, auto campo) {
        QStringList s;
        for (int i = 0; i < l.Count(); ++i)
            s << campo(*l[i]);
        return s;
    };
    EXPECT_EQ(lista(p.NVE, [](const auto& x) { return x.NVE; }), (QStringList{"AA0001", "AA0003"}));
    EXPECT_EQ(lista(p.rastro, [](const auto& x) { return x.nLote; }), (QStringList{"L1", "L3"}));
    EXPECT_EQ(lista(p.DI, [](const auto& x) { return x.nDi; }), (QStringList{"D1", "D3"}));
    EXPECT_EQ(lista(p.med, [](const auto& x) { return x.cProdANVISA; }), (QStringList{"1234567", "7654321"}));
    EXPECT_EQ(lista(p.arma, [](const auto& x) { return x.nSerie; }), (QStringList{"S1", "S3"}));
    EXPECT_EQ(lista(p.CredPresumido, [](const auto& x) { return x.cCredPresumido; }),
              (QStringList{"C1", "C3"}));
    EXPECT_EQ(lista(p.detExport, [](const auto& x) { return x.nRE; }),
              (QStringList{"170000000001", "170000000003"}));
    // Looks at the text itself: the third NVE must have moved up to 002, leaving no section 003.
    EXPECT_TRUE(secao(r.ini, QStringLiteral("NVE001003")).isEmpty());
}

// The limits follow from the digits left for the entry in the section name: three digits allow
// 999, the two of origComb allow 99 and the single one of gCred allows 9. Each row holds exactly
// one entry more than fits, and the writer must refuse it instead of dropping entries or writing a
// name the reader could not resolve.
TEST(NFeIniItens, ListLimits) {
    struct Caso {
        std::function<void(TNFe&)> encher;
        const char* lista;
    };
    const Caso casos[] = {
        {[](TNFe& n) {
             for (int i = 0; i < 1000; ++i)
                 n.Det.New()->Prod.cProd = QStringLiteral("P");
         },
         "Det (itens) tem 1000 itens"},
        {[](TNFe& n) {
             TProd& p = n.Det.New()->Prod;
             for (int i = 0; i < 10; ++i)
                 p.CredPresumido.New()->cCredPresumido = QStringLiteral("C");
         },
         "gCred do item 1 tem 10 itens e o formulário INI da NF-e comporta no máximo 9"},
        {[](TNFe& n) {
             TProd& p = n.Det.New()->Prod;
             // The item has no cProdANP here, yet the count is still refused: the limit does not
             // depend on the item being a fuel.
             for (int i = 0; i < 100; ++i)
                 p.comb.origComb.New()->cUFOrig = 35;
         },
         "origComb do item 1 tem 100 itens"},
        {[](TNFe& n) {
             TDICollectionItem& di = *n.Det.New()->Prod.DI.New();
             di.nDi = QStringLiteral("1");
             for (int i = 0; i < 1000; ++i)
                 di.adi.New()->nAdicao = 1;
         },
         "adi da DI 1 do item 1 tem 1000 itens"},
    };
    for (const Caso& c : casos) {
        TNFe n;
        c.encher(n);
        // Caught by hand because the message matters too: it must name the list, its parents and
        // the count. An exception of another type is not caught here and fails the test by itself.
        try {
            gravar(n);
            ADD_FAILURE() << c.lista;
        } catch (const ERUVeNFeException& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.lista))) << e.Message().toStdString();
        }
    }
    // Nine presumed credits and 99 origins still fit and come back.
    const IdaVolta r = idaVolta([](TNFe&, TDetCollectionItem& d) {
        for (int i = 0; i < 9; ++i)
            d.Prod.CredPresumido.New()->cCredPresumido = QStringLiteral("C%1").arg(i);
        // The origins are read back only under a fuel section that has its product code; without
        // this line the 99 entries would not return.
        d.Prod.comb.cProdANP = 320102001;
        for (int i = 0; i < 99; ++i)
            d.Prod.comb.origComb.New()->cUFOrig = 35;
    });
    EXPECT_EQ(r.volta->Det[0]->Prod.CredPresumido.Count(), 9);
    EXPECT_EQ(r.volta->Det[0]->Prod.comb.origComb.Count(), 99);
    // Item 001 followed by entry 9, the last name a single digit can form.
    EXPECT_FALSE(secao(r.ini, QStringLiteral("gCred0019")).isEmpty());
}

// Each group hangs on one key: Chassi for the vehicle, cProdANVISA for medicines in these rows,
// nSerie for arms and cProdANP for fuel. When that key is empty the other keys of the section are
// ignored, as xCor=AZUL is. Groups with two section names accept either, and for the vehicle
// Veiculo comes before veicProd when both are present.
TEST(NFeIniProdutosEspeciais, Cases) {
    struct Caso {
        QStringList linhas;
        std::function<bool(const TProd&)> certo;
        const char* nome;
    };
    const QString p = QStringLiteral("[Produto001]"), c = QStringLiteral("cProd=A");
    const Caso casos[] = {
        {{p, c, "[Veiculo001]", "Chassi=V1", "[veicProd001]", "Chassi=V2"},
         [](const TProd& x) { return x.veicProd.chassi == "V1"; },
         "Veiculo wins"},
        {{p, c, "[veicProd001]", "Chassi=V2", "CM3=150", "CMKG=1", "tpOP=7", "condVeic=9"},
         [](const TProd& x) {
             // CM3 and CMKG are other names for the fields Cilin and CMT. The codes 7 and 9 are
             // not refused but read as the fixed values checked here.
             return x.veicProd.Cilin == "150" && x.veicProd.CMT == "1" &&
                    x.veicProd.tpOP == TDFeTipoOperacao::toVendaConcessionaria &&
                    x.veicProd.condVeic == TDFeCondicaoVeiculo::cvAcabado;
         },
         "veicProd"},
        {{p, c, "[Veiculo001]", "Chassi=", "xCor=AZUL"},
         [](const TProd& x) { return x.veicProd.xCor.isEmpty(); },
         "empty Chassi"},
        {{p, c, "[med001001]", "cProdANVISA=123", "[Medicamento001002]", "cProdANVISA=456", "nLote=L",
          "dFab=01/02/2017"},
         [](const TProd& x) {
             // The two section names may alternate inside one list, since the number carries the
             // order: med001001 is followed by Medicamento001002. Dates are day first, so
             // 01/02/2017 is 1 February.
             return x.med.Count() == 2 && x.med[1]->nLote == "L" && x.med[1]->dFab == QDate(2017, 2, 1);
         },
         "medicines, every key whatever the version"},
        {{p, c, "[Medicamento001001]", "cProdANVISA=", "nLote=L"},
         [](const TProd& x) { return x.med.Count() == 0; },
         "empty ANVISA code"},
        {{p, c, "[Arma001001]", "nSerie=S", "tpArma=x", "[Arma001002]", "nSerie=FIM"},
         [](const TProd& x) {
             return x.arma.Count() == 1 && x.arma[0]->tpArma == TDFeTipoArma::taUsoPermitido;
         },
         "arms"},
        {{p, c, "[origComb00101]", "cUFOrig=35", "[CIDE001]", "vCIDE=1", "[ICMSComb001]", "vICMS=2"},
         [](const TProd& x) {
             // CIDE, ICMSComb and the origins are all read only inside a fuel, so values in them
             // have no effect on an item without one.
             return x.comb.origComb.Count() == 0 && x.comb.CIDE.vCIDE == Currency(0) &&
                    x.comb.ICMS.vICMS == Currency(0);
         },
         "fuel sections without fuel"},
        {{p, c, "[comb001]", "cProdANP=320102001", "[origComb00101]", "cUFOrig=35", "[origComb00102]",
          "cUFOrig=41", "indImport=x", "[origComb00104]", "cUFOrig=43", "[CIDE001]", "vCIDE=1"},
         [](const TProd& x) {
             // The origins have two digits after the item: 00101 and 00102 are read, 00103 is
             // missing and so 00104 is left out. An unknown indImport reads as iiNacional.
             return x.comb.cProdANP == 320102001 && x.comb.origComb.Count() == 2 &&
                    x.comb.origComb[1]->indImport == TindImport::iiNacional &&
                    x.comb.CIDE.vCIDE == Currency(1);
         },
         "fuel and origins"},
        {{p, c, "[Combustivel001]", "cProdANP=1", "[ICMSInter001]", "vBCICMSSTDest=0", "vICMSSTDest=5",
          "[ICMSCons001]", "vBCICMSSTCons=", "vICMSSTCons=5"},
         [](const TProd& x) {
             // The base decides by having text, not by being above zero: "0" lets the section in
             // and vICMSSTDest becomes 5, while an empty base keeps vICMSSTCons out.
             return x.comb.ICMSInter.vICMSSTDest == Currency(5) && x.comb.ICMSCons.vICMSSTCons == Currency(0);
         },
         "ICMSInter with 0, ICMSCons empty"},
    };
    for (const Caso& k : casos) {
        const std::unique_ptr<TNFe> n(lido(k.linhas));
        ASSERT_EQ(n->Det.Count(), 1) << k.nome;
        EXPECT_TRUE(k.certo(n->Det[0]->Prod)) << k.nome;
    }

    // An ICMSInter read with a zero base is not written back; an item that is no fuel still writes the three
    // fuel sections, all zeros, and reads back as no fuel.
    const std::unique_ptr<TNFe> n(
        lido({p, c, "[Combustivel001]", "cProdANP=1", "[ICMSInter001]", "vBCICMSSTDest=0"}));
    n->Det.New()->Prod.cProd = QStringLiteral("B");
    const QStringList s = secoes(gravar(*n));
    EXPECT_FALSE(s.contains(QStringLiteral("ICMSInter001")));
    for (const char* nome : {"CIDE002", "encerrante002", "ICMSComb002"})
        EXPECT_TRUE(s.contains(QLatin1String(nome))) << nome;
    // This absence is what makes the second item read back as no fuel: its CIDE, encerrante and
    // ICMSComb sections are in the text, but the reader takes fuel groups only under a fuel
    // section.
    EXPECT_FALSE(s.contains(QStringLiteral("Combustivel002")));
}

// A medicine goes by the document's layout: the ANVISA code from 4.00 on, the batch before it; both come
// back.
TEST(NFeIniProdutosEspeciais, MedicinesByLayout) {
    // Both passes fill the same fields, so any difference in the section comes from the version
    // alone.
    for (const double versao : {4.0, 3.1}) {
        TNFe n;
        n.infNFe.Versao = versao;
        TMedCollectionItem& m = *n.Det.New()->Prod.med.New();
        m.cProdANVISA = QStringLiteral("1234567890123");
        m.nLote = QStringLiteral("L1");
        m.qLote = Currency(2);
        m.dFab = QDate(2017, 1, 2);
        m.vPMC = Currency(9.9);
        const QString ini = gravar(n);
        const QStringList s = secao(ini, QStringLiteral("Medicamento001001"));
        // Keys are written even when their field was not filled: xMotivoIsencao comes out empty,
        // and the unset dVal comes out as 30/12/1899, the form's zero date. The price is the one
        // key common to both layouts, which is why it is checked after reading back.
        if (versao >= 4)
            EXPECT_EQ(s, (QStringList{"cProdANVISA=1234567890123", "xMotivoIsencao=", "vPMC=9,9"}));
        else
            EXPECT_EQ(s,
                      (QStringList{"nLote=L1", "qLote=2", "dFab=02/01/2017", "dVal=30/12/1899", "vPMC=9,9"}));
        TNFe volta;
        ler(volta, ini);
        ASSERT_EQ(volta.Det[0]->Prod.med.Count(), 1) << versao;
        EXPECT_EQ(volta.Det[0]->Prod.med[0]->vPMC, Currency(9.9));
    }
}

// The ICMS group is read when CST or CSOSN has text; with neither, the section is skipped and CST
// is cstVazio. An unlisted CST such as 7 is not refused but also gives cstVazio. Codes ignore case
// and may carry a suffix, so 10PART is a different value from plain 10. For the base, vBC goes
// before the older ValorBase: 90 wins over 100.
TEST(NFeIniICMS, ReadingCases) {
    struct Caso {
        QStringList linhas;
        std::function<bool(const TICMS&)> certo;
        const char* nome;
    };
    const QString p = QStringLiteral("[Produto001]"), c = QStringLiteral("cProd=A"),
                  s = QStringLiteral("[ICMS001]");
    const Caso casos[] = {
        {{p, c, s, "CSOSN=102"},
         [](const TICMS& i) { return i.CST == TCSTIcms::cst00 && i.CSOSN == TCSOSNIcms::csosn102; },
         "CSOSN alone"},
        {{p, c, s, "CST=", "CSOSN=500", "vBC=1"},
         [](const TICMS& i) { return i.CSOSN == TCSOSNIcms::csosn500 && i.vBC == Currency(1); },
         "empty CST"},
        {{p, c, s, "CST=", "vBC=1"},
         [](const TICMS& i) { return i.vBC == Currency(0) && i.CST == TCSTIcms::cstVazio; },
         "skipped"},
        {{p, c, s, "CST=sn"}, [](const TICMS& i) { return i.CST == TCSTIcms::cstICMSSN; }, "lower case"},
        {{p, c, s, "CST=10PART"}, [](const TICMS& i) { return i.CST == TCSTIcms::cstPart10; }, "upper case"},
        {{p, c, s, "CST=7"}, [](const TICMS& i) { return i.CST == TCSTIcms::cstVazio; }, "unlisted"},
        {{p, c, s, "CST=00", "ValorBase=100"},
         [](const TICMS& i) { return i.vBC == Currency(100); },
         "older"},
        {{p, c, s, "CST=00", "ValorBase=100", "vBC=90"},
         [](const TICMS& i) { return i.vBC == Currency(90); },
         "key wins"},
        {{p, c, s, "CST=60", "ValorBaseFCPSTRes=5"},
         [](const TICMS& i) { return i.vBCFCPSTRet == Currency(5); },
         "Res"},
        {{p, c, s, "CST=40"},
         [](const TICMS& i) {
             // Two of the reasons have a "not informed" value for a missing key, but motRedAdRem
             // does not use one here: its absence reads as motTranspColetivo.
             const auto nenhum = valorNaoInformado<TDFeMotivoDesoneracaoICMS>();
             return i.motDesICMS == nenhum && i.motDesICMSST == nenhum &&
                    i.motRedAdRem == TmotRedAdRem::motTranspColetivo;
         },
         "absent reasons"},
    };
    for (const Caso& k : casos) {
        const std::unique_ptr<TNFe> n(lido(k.linhas));
        EXPECT_TRUE(k.certo(n->Det[0]->Imposto.ICMS)) << k.nome;
    }
    // The reason a missing key now reads as is the one written as an empty value, which reads back the same.
    const std::unique_ptr<TNFe> n(lido({p, c, s, "CST=40"}));
    const QStringList icms = secao(gravar(*n), QStringLiteral("ICMS001"));
    EXPECT_TRUE(icms.contains(QStringLiteral("motDesICMS=")));
    EXPECT_TRUE(icms.contains(QStringLiteral("motDesICMSST=")));
    // The exact number of lines in the section for this CST. Adding or removing a key in the
    // writer changes it, so this figure has to follow any such change.
    EXPECT_EQ(icms.size(), 62);

    std::unique_ptr<TNFe> uf(lido({p, c, "[ICMSUFDEST001]", "vBCUFDest=", "vICMSUFDest=5", "[Produto002]", c,
                                   "[ICMSUFDest002]", "vBCUFDest=0", "vICMSUFDest=6"}));
    // An empty base leaves the section unread, while a base of "0" counts as text and lets the 6
    // in. The two spellings, ICMSUFDEST and ICMSUFDest, also show that the case of a section name
    // does not matter.
    EXPECT_EQ(uf->Det[0]->Imposto.ICMSUFDest.vICMSUFDest, Currency(0));
    EXPECT_EQ(uf->Det[1]->Imposto.ICMSUFDest.vICMSUFDest, Currency(6));
}

// Every CST and CSOSN writes and reads back to the same group, the partilha, repasse and other-state
// variants included.
TEST(NFeIniICMS, EveryCodeComesBack) {
    // Walks the enum by its integer values, so it relies on the codes being contiguous. A code
    // added between the two ends is covered by itself; one added after cst61 needs the bound
    // moved.
    for (int cst = int(TCSTIcms::cst00); cst <= int(TCSTIcms::cst61); ++cst) {
        const IdaVolta r = idaVolta([&](TNFe&, TDetCollectionItem& d) {
            d.Imposto.ICMS.CST = TCSTIcms(cst);
            d.Imposto.ICMS.CSOSN = TCSOSNIcms::csosn101;
            d.Imposto.ICMS.UFST = QStringLiteral("RJ");
            d.Imposto.ICMS.pBCOp = Currency(60);
        });
        EXPECT_EQ(r.volta->Det[0]->Imposto.ICMS.CST, TCSTIcms(cst)) << cst;
        // The check above sees only the code; comparing the texts covers the other ICMS fields the
        // writer puts out for it.
        mesmoTextoNaVolta(r, "CST " + std::to_string(cst));
    }
    for (int csosn = int(TCSOSNIcms::csosn101); csosn <= int(TCSOSNIcms::csosn900); ++csosn) {
        const IdaVolta r = idaVolta([&](TNFe&, TDetCollectionItem& d) {
            d.Imposto.ICMS.CST = TCSTIcms::cst00;
            d.Imposto.ICMS.CSOSN = TCSOSNIcms(csosn);
            d.Imposto.ICMS.pCredSN = Currency(1.25);
        });
        EXPECT_EQ(r.volta->Det[0]->Imposto.ICMS.CSOSN, TCSOSNIcms(csosn)) << csosn;
        mesmoTextoNaVolta(r, "CSOSN " + std::to_string(csosn));
    }
    std::unique_ptr<TNFe> v(lido({"[Produto001]", "cProd=A", "[ICMS001]", "CST=91"}));
    // Takes the second line of the section by position, so the CST must stay there. value gives an
    // empty string when the line is missing, which fails the comparison without an out-of-range
    // access.
    EXPECT_EQ(secao(gravar(*v), QStringLiteral("ICMS001")).value(1), QStringLiteral("CST=91"));
}

// What lets a section in differs by tax: IPI and PIS need a listed CST, II needs text in its base,
// and the substitution groups need a base or a quantity. A section that is not let in changes
// nothing: IPI with CST=7 leaves cEnq empty and vIPI at 0 although both are in the text.
TEST(NFeIniOutrosImpostos, ReadingCases) {
    struct Caso {
        QStringList linhas;
        std::function<bool(const TImposto&)> certo;
        const char* nome;
    };
    const QString p = QStringLiteral("[Produto001]"), c = QStringLiteral("cProd=A");
    const Caso casos[] = {
        {{p, c, "[IPI001]", "CST=7", "cEnq=999", "vIPI=5"},
         [](const TImposto& i) {
             return i.IPI.CST == TDFeCstIpi::ipi00 && i.IPI.cEnq.isEmpty() && i.IPI.vIPI == Currency(0);
         },
         "IPI CST 7"},
        {{p, c, "[IPI001]", "CST=50", "CodigoEnquadramento=999", "QuantidadeSelos=123456789012"},
         [](const TImposto& i) { return i.IPI.cEnq == "999" && i.IPI.qSelo == 123456789012LL; },
         "IPI older names"},
        {{p, c, "[II001]", "vBC=0", "vII=3"},
         [](const TImposto& i) { return i.II.vII == Currency(3); },
         "II base 0"},
        {{p, c, "[II001]", "vII=3"},
         [](const TImposto& i) { return i.II.vII == Currency(0); },
         "II without base"},
        {{p, c, "[PIS001]", "CST=x", "vPIS=3"},
         [](const TImposto& i) { return i.PIS.CST == TCSTPis::pis01 && i.PIS.vPIS == Currency(0); },
         "PIS unlisted"},
        {{p, c, "[PISST001]", "Quantidade=2"},
         [](const TImposto& i) { return i.PISST.qBCProd == Currency(2); },
         "PISST quantity"},
        {{p, c, "[PISST001]", "vPIS=2"},
         [](const TImposto& i) { return i.PISST.vPIS == Currency(0); },
         "PISST vPIS only"},
        {{p, c, "[COFINSST001]", "vBC=", "qBCProd=", "vCOFINS=2"},
         [](const TImposto& i) { return i.COFINSST.vCOFINS == Currency(0); },
         "COFINSST both empty"},
        {{p, c, "[COFINS001]", "CST=01", "ValorBase=100", "Aliquota=7,6", "Valor=7,6"},
         [](const TImposto& i) {
             return i.COFINS.vBC == Currency(100) && i.COFINS.pCOFINS == Currency(7.6) &&
                    i.COFINS.vCOFINS == Currency(7.6);
         },
         "COFINS older names"},
        {{p, c, "[ISSQN001]", "vBC=0", "cMunFG=x"},
         [](const TImposto& i) { return i.ISSQN.vBC == Currency(0); },
         "ISSQN base 0"},
        {{p, c, "[ISSQN001]", "ValorBase=200", "vBC=150", "cMunFG=3550308"},
         [](const TImposto& i) {
             // For ISSQN ValorBase goes before vBC, 200 over 150, the reverse of ICMS. Absent keys
             // give country 1058 and the two indicators checked here. A base of 0 keeps the
             // section out, unlike II, which is why the row with base 0 and cMunFG=x raises no
             // error while the same kind of city code with base 100 is refused.
             return i.ISSQN.vBC == Currency(200) && i.ISSQN.cPais == 1058 &&
                    i.ISSQN.indISS == TDFeindISS::iiExigivel && i.ISSQN.indIncentivo == TindIncentivo::iiSim;
         },
         "ISSQN ValorBase wins"},
    };
    for (const Caso& k : casos) {
        const std::unique_ptr<TNFe> n(lido(k.linhas));
        ASSERT_EQ(n->Det.Count(), 1) << k.nome;
        EXPECT_TRUE(k.certo(n->Det[0]->Imposto)) << k.nome;
    }
}

TEST(NFeIniOutrosImpostos, WritingCases) {
    // PIS and COFINS keys by CST family; IPI only with its code; II and the substitutions by base or
    // quantity.
    struct Caso {
        std::function<void(TImposto&)> preparar;
        const char* secao;
        // The complete section in its written order. An empty list means that the section must not
        // be in the text.
        QStringList linhas;
    };
    const Caso casos[] = {
        {[](TImposto& i) {
             // Code 50 writes both ways of calculating, by rate and by quantity, with zeros for
             // the one not used; code 07 writes nothing but the CST.
             i.PIS.CST = TCSTPis::pis50;
             i.PIS.vBC = Currency(100);
             i.PIS.pPIS = Currency(1.65);
             i.PIS.vPIS = Currency(1.65);
         },
         "PIS001",
         {"CST=50", "vBC=100", "pPIS=1,65", "qBCProd=0", "vAliqProd=0", "vPIS=1,65"}},
        {[](TImposto& i) { i.PIS.CST = TCSTPis::pis07; }, "PIS001", {"CST=07"}},
        {[](TImposto& i) {
             // Code 03 goes by quantity, so the base and the percentage are left out entirely and
             // not written as zeros.
             i.COFINS.CST = TCSTCofins::cof03;
             i.COFINS.qBCProd = Currency(2);
         },
         "COFINS001",
         {"CST=03", "qBCProd=2", "vAliqProd=0", "vCOFINS=0"}},
        {[](TImposto& i) {
             i.COFINS.CST = TCSTCofins::cof02;
             i.COFINS.vBC = Currency(10);
         },
         "COFINS001",
         {"CST=02", "vBC=10", "pCOFINS=0", "vCOFINS=0"}},
        {[](TImposto& i) { i.IPI.vIPI = Currency(5); }, "IPI001", {}},
        {[](TImposto& i) { i.II.vII = Currency(5); }, "II001", {}},
        {[](TImposto& i) { i.II.vBc = Currency(5); }, "II001", {"vBc=5", "vDespAdu=0", "vII=0", "vIOF=0"}},
        {[](TImposto& i) {
             // A quantity alone is enough to write the substitution group, and its base then
             // appears as 0. A tax value alone is not: the COFINSST row with only vCOFINS gives no
             // section, as do II and ISSQN without a base.
             i.PISST.qBCProd = Currency(3);
             i.PISST.vAliqProd = Currency(0.5);
         },
         "PISST001",
         {"vBc=0", "pPis=0", "qBCProd=3", "vAliqProd=0,5", "vPIS=0", "indSomaPISST="}},
        {[](TImposto& i) { i.COFINSST.vCOFINS = Currency(3); }, "COFINSST001", {}},
        {[](TImposto& i) { i.ISSQN.vISSQN = Currency(3); }, "ISSQN001", {}},
    };
    for (const Caso& k : casos) {
        const IdaVolta r = idaVolta([&](TNFe&, TDetCollectionItem& d) { k.preparar(d.Imposto); });
        EXPECT_EQ(secao(r.ini, QLatin1String(k.secao)), k.linhas) << k.secao;
        mesmoTextoNaVolta(r, k.secao);
    }
    // Each PIS and COFINS code writes and reads back.
    for (int cst = int(TCSTPis::pis01); cst <= int(TCSTPis::pis99); ++cst) {
        // One counter drives both enums, so TCSTPis and TCSTCofins must list their codes in the
        // same positions for the casts to name matching codes.
        const IdaVolta r = idaVolta([&](TNFe&, TDetCollectionItem& d) {
            d.Imposto.PIS.CST = TCSTPis(cst);
            d.Imposto.PIS.vBC = Currency(100);
            d.Imposto.PIS.qBCProd = Currency(2);
            d.Imposto.PIS.vPIS = Currency(1);
            d.Imposto.COFINS.CST = TCSTCofins(cst);
            d.Imposto.COFINS.vBC = Currency(100);
            d.Imposto.COFINS.vCOFINS = Currency(3);
        });
        EXPECT_EQ(r.volta->Det[0]->Imposto.PIS.CST, TCSTPis(cst));
        EXPECT_EQ(r.volta->Det[0]->Imposto.COFINS.CST, TCSTCofins(cst));
        mesmoTextoNaVolta(r, "PIS " + std::to_string(cst));
    }
}

TEST(NFeIniReforma, Cases) {
    // Builds one item for a given IBS/CBS code and document model, everything else being equal, so
    // two calls can show what the code or the model alone changes.
    const auto comCST = [](const char* cst, int modelo) {
        return idaVolta([&](TNFe& n, TDetCollectionItem& d) {
            n.Ide.modelo = modelo;
            d.Imposto.IBSCBS.CST = StrToCSTIBSCBS(QLatin1String(cst));
            d.Imposto.IBSCBS.cClassTrib = QStringLiteral("000001");
            d.Imposto.IBSCBS.gIBSCBS.vBC = 100;
            d.Imposto.IBSCBS.gIBSCBS.gTribRegular.pAliqEfetRegCBS =
                0.9; // without the state rate: not written
        });
    };
    const QStringList s65 = secoes(comCST("515", 65).ini), s55 = secoes(comCST("515", 55).ini);
    // Same code 515, different model: an NFC-e writes the IBSCBS section without the gIBSCBS
    // group, an NF-e writes both.
    EXPECT_TRUE(s65.contains(QStringLiteral("IBSCBS001")));
    EXPECT_FALSE(s65.contains(QStringLiteral("gIBSCBS001")));
    EXPECT_TRUE(s55.contains(QStringLiteral("gIBSCBS001")));
    EXPECT_FALSE(s55.contains(QStringLiteral("gTribRegular001")));
    // Without a presumed credit of the operation the ZFM credit is written, all zeros, and reads back so.
    const IdaVolta zfm = comCST("000", 55);
    EXPECT_EQ(secao(zfm.ini, QStringLiteral("gCredPresIBSZFM001")),
              (QStringList{"competApur=30/12/1899", "tpCredPresIBSZFM=", "vCredPresIBSZFM=0"}));
    // The unset date goes out as 30/12/1899 and must come back as unset, not as a real day in
    // 1899.
    EXPECT_FALSE(zfm.volta->Det[0]->Imposto.IBSCBS.gCredPresIBSZFM.competApur.isValid());
    mesmoTextoNaVolta(zfm, "ZFM");

    const IdaVolta semClasse = idaVolta([](TNFe&, TDetCollectionItem& d) {
        d.Imposto.IBSCBS.CST = TCSTIBSCBS::cst000;
        d.Imposto.IBSCBS.gEstornoCred.vIBSEstCred = 5;
    });
    // The text searched for is also the tail of gIBSCBS001, so this rules out both sections.
    // Without cClassTrib nothing of the group is written, not even the credit reversal that has a
    // value of 5.
    EXPECT_FALSE(semClasse.ini.contains(QStringLiteral("IBSCBS001")));
    EXPECT_FALSE(semClasse.ini.contains(QStringLiteral("gEstornoCred001")));

    // The reader takes every sub-section under its parent, whatever the CST; none without its parent.
    const std::unique_ptr<TNFe> n(
        lido({"[Produto001]", "cProd=A", "[IS001]", "CSTIS=", "vIS=2", "[IBSCBS001]", "CST=000",
              "[gIBSCBSMono001]", "[gMonoPadrao001]", "vIBSMono=3", "[gIBSUF001]", "vIBSUF=4",
              "[gIBSCredPres001]", "pCredPres=5"}));
    const TImposto& i = n->Det[0]->Imposto;
    // CSTIS is empty and vIS is still read. In the lines below, an empty gIBSCBSMono section is
    // enough of a parent for gMonoPadrao, whereas gIBSUF and gIBSCredPres lack their parents
    // gIBSCBS and gCredPresOper and stay at 0.
    EXPECT_DOUBLE_EQ(i.ISel.vIS, 2);
    EXPECT_DOUBLE_EQ(i.IBSCBS.gIBSCBSMono.gMonoPadrao.vIBSMono, 3);
    EXPECT_DOUBLE_EQ(i.IBSCBS.gIBSCBS.gIBSUF.vIBSUF, 0);
    EXPECT_DOUBLE_EQ(i.IBSCBS.gCredPresOper.gIBSCredPres.pCredPres, 0);
    std::unique_ptr<TNFe> semPai(lido({"[Produto001]", "cProd=A", "[gIBSCBS001]", "vBC=9"}));
    EXPECT_DOUBLE_EQ(semPai->Det[0]->Imposto.IBSCBS.gIBSCBS.vBC, 0);

    const std::pair<const char*, const char*> recusas[] = {
        {"CST=0", "Valor string inválido para TCSTIBSCBS: 0"},
        {"cCredPres=1", "Valor string inválido para TcCredPres: 1"},
        {"tpCredPresIBSZFM=5", "Valor string inválido para TTpCredPresIBSZFM: 5"},
        {"CSTReg=99", "Valor string inválido para TCSTIBSCBS: 99"},
    };
    // Runs parallel to recusas: entry k names the section that receives the bad line k, so both
    // lists must keep the same order.
    const QStringList secaoDe{"IBSCBS001", "gCredPresOper001", "gCredPresIBSZFM001", "gTribRegular001"};
    for (int k = 0; k < 4; ++k) {
        QStringList linhas{"[Produto001]", "cProd=A", "[IBSCBS001]"};
        // The first bad code sits in IBSCBS itself. The others need the parent sections first,
        // because the reader skips a group without its parent and the bad value would then raise
        // no error.
        if (k > 0)
            linhas << "CST=000"
                   << "[gIBSCBS001]"
                   << "[" + secaoDe[k] + "]";
        linhas << QLatin1String(recusas[k].first);
        EXPECT_EQ(erroAoLer(linhas), QString::fromUtf8(recusas[k].second)) << recusas[k].first;
    }

    // The presumed credit is written with one of its two values.
    const IdaVolta cred = idaVolta([](TNFe&, TDetCollectionItem& d) {
        d.Imposto.IBSCBS.CST = TCSTIBSCBS::cst000;
        d.Imposto.IBSCBS.cClassTrib = QStringLiteral("000001");
        d.Imposto.IBSCBS.gCredPresOper.cCredPres = TcCredPres(1);
        d.Imposto.IBSCBS.gCredPresOper.gIBSCredPres.pCredPres = 2;
        d.Imposto.IBSCBS.gCredPresOper.gIBSCredPres.vCredPresCondSus = 5;
    });
    EXPECT_EQ(secao(cred.ini, QStringLiteral("gIBSCredPres001")),
              (QStringList{"pCredPres=2", "vCredPresCondSus=5"}));
    // The CBS half of the credit has no value, so its section is left out. Having a credit of the
    // operation also removes the ZFM section, which the case without one writes full of zeros.
    EXPECT_FALSE(cred.ini.contains(QStringLiteral("gCBSCredPres001")));
    EXPECT_FALSE(cred.ini.contains(QStringLiteral("gCredPresIBSZFM001")));
}

// Each IBS/CBS code writes and reads back to the same group, in an NF-e and in an NFC-e.
TEST(NFeIniReforma, EveryCodeComesBack) {
    const char* codigos[] = {"000", "010", "011", "200", "220", "221", "222", "400", "410",
                             "510", "515", "550", "620", "800", "810", "811", "820", "830"};
    for (int modelo : {55, 65})
        for (const char* codigo : codigos) {
            // The conversion refuses unknown text, so the table can hold only codes that
            // StrToCSTIBSCBS knows.
            const TCSTIBSCBS cst = StrToCSTIBSCBS(QLatin1String(codigo));
            const IdaVolta r = idaVolta([&](TNFe& n, TDetCollectionItem& d) {
                n.Ide.modelo = modelo;
                TIBSCBS& i = d.Imposto.IBSCBS;
                i.CST = cst;
                // Gives for example 515001 for code 515. It must not be empty, or the writer
                // leaves out the whole group and the code cannot come back.
                i.cClassTrib = CSTIBSCBSToStr(i.CST) + QStringLiteral("001");
                // Values are set in several groups at once, whatever the code. Code and model
                // decide which groups reach the text, and those must survive the round trip.
                i.gIBSCBS.vBC = 100;
                i.gIBSCBS.gCBS.pCBS = 0.9;
                i.gIBSCBSMono.gMonoRet.vCBSMonoRet = 2;
                i.gTransfCred.vCBS = 3;
                i.gAjusteCompet.competApur = QDate(2026, 1, 1);
            });
            EXPECT_EQ(r.volta->Det[0]->Imposto.IBSCBS.CST, cst) << codigo;
            mesmoTextoNaVolta(r, std::string("IBSCBS ") + codigo + " modelo " + std::to_string(modelo));
        }
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. If the file does
// not open, the text is empty and the item count check in the calling test stops it.
QString fixtureItens() {
    QFile f(nfeFixture(QStringLiteral("nfe_itens.ini")));
    // Opened without text translation, so the CRLF line ends stay as they are in the file; the
    // byte for byte comparison needs them.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
}

// The item sections of a text, from the first product section to the totals.
QString secoesDosItens(const QString& ini) {
    const qsizetype ini0 = ini.indexOf(QStringLiteral("[Produto001]"));
    const qsizetype fim = ini.indexOf(QStringLiteral("[Total]"));
    // Without a [Total] section the length is -1, which makes mid take everything to the end. The
    // cut leaves the header and the totals out of the comparison with the hand-written text.
    return ini.mid(ini0, fim < 0 ? -1 : fim - ini0);
}

// Three items written by hand from the form's tables (a vehicle, a medicine with an arm, a service): the
// writer gives their sections back byte for byte, and the text reads back into the same document.
TEST(NFeIniItens, HandWrittenItemsAreTheWritersOutput) {
    const QString mao = fixtureItens();
    TNFe n;
    ler(n, mao);
    // Must hold before the references below are taken, since they index all three items.
    ASSERT_EQ(n.Det.Count(), 3);
    const TDetCollectionItem &v = *n.Det[0], &m = *n.Det[1], &s = *n.Det[2];
    EXPECT_EQ(v.Prod.veicProd.tpOP, TDFeTipoOperacao::toVendaConcessionaria);
    EXPECT_EQ(v.Imposto.ICMS.CSOSN, TCSOSNIcms::csosn102);
    EXPECT_EQ(v.Imposto.IBSCBS.gTransfCred.vCBS, 112.5);
    EXPECT_DOUBLE_EQ(m.Prod.vUnCom, 0.00001);
    EXPECT_EQ(m.Prod.IndTot, TDFeIndicadorTotal::itNaoSomaTotalNFe);
    EXPECT_EQ(m.Imposto.ICMS.CST, TCSTIcms::cstRep41);
    EXPECT_EQ(m.Prod.arma[0]->tpArma, TDFeTipoArma::taUsoRestrito);
    EXPECT_EQ(m.Imposto.IBSCBS.gAjusteCompet.competApur, QDate(2017, 2, 1));
    EXPECT_EQ(s.Imposto.ICMS.CST, TCSTIcms::cstVazio); // no CST nor CSOSN: not read
    EXPECT_EQ(s.Imposto.ISSQN.cMunFG, 3550308);
    EXPECT_EQ(s.Imposto.ISSQN.indIncentivo, TindIncentivo::iiNao);

    const QString escrito = gravar(n);
    // Against the hand-written text only the item sections have to match. The second round below
    // compares two outputs of the writer and therefore covers the whole document.
    const QString meus = secoesDosItens(escrito), esperados = secoesDosItens(mao);
    EXPECT_TRUE(meus == esperados) << diferenca(meus, esperados);
    TNFe volta;
    ler(volta, escrito);
    const QString outra = gravar(volta);
    EXPECT_TRUE(outra == escrito) << diferenca(outra, escrito);
}

} // namespace nfe_ini_itens

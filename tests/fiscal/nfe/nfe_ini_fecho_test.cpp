// The closing groups of the NF-e INI form: transport with trailers, volumes and seals, billing, payments
// and change, the additional information with its lists, export, purchase, sugar cane, the supplement, the
// technical contact and the farming groups, each by the cases where the form decides something; lists
// written without gaps and their limits.

#include "fiscal/nfe/nfe_exceptions.h"
#include "nfe_ini_fixture.h"
#include "platform/base/convert_error.h"

#include <gtest/gtest.h>

using namespace nfe_ini_teste;
using namespace RUVeNFeConversao;

namespace nfe_ini_fecho {

// Reads the lines into a new model, so what a case checks comes from its own text or from the
// model's defaults, never from the case before it.
std::unique_ptr<TNFe> lidoFecho(const QStringList& linhas) {
    auto n = std::make_unique<TNFe>();
    ler(*n, texto(linhas));
    return n;
}

TEST(NFeIniTransporte, ReadingCases) {
    // A row holds the INI lines, a predicate over the transport group that results, and a name
    // that is printed when the predicate fails.
    struct Caso {
        QStringList linhas;
        std::function<bool(const TTransp&)> certo;
        const char* nome;
    };
    // The rows fix which name wins and what ends a list. [Transportador] is preferred to [transp],
    // and an older key serves when the newer one is absent. A present but empty qVol still hides
    // Quantidade=3 and reads as 0; with nothing else in the volume, no volume is created. Trailers
    // 1 and 3 give one trailer, because the numbering must have no gap. A seal with nLacre=FIM
    // ends its list and is not stored.
    const Caso casos[] = {
        {{"[Transportador]", "xNome=A", "[transp]", "xNome=B"},
         [](const TTransp& t) { return t.Transporta.xNome == "A"; },
         "Transportador wins"},
        {{"[transp]", "FretePorConta=9", "NomeRazao=B", "Endereco=RUA", "Cidade=X", "ValorServico=10",
          "ValorBase=8", "Aliquota=12", "Valor=0,96", "CidadeCod=3550308", "Placa=ABC1234", "UFPlaca=SP"},
         [](const TTransp& t) {
             // Every value comes from [transp] under the older names, including the carrier,
             // withheld tax and vehicle fields. A decimal comma is accepted: 0,96 becomes 0.96.
             return t.modFrete == TDFeModalidadeFrete::mfSemFrete && t.Transporta.xNome == "B" &&
                    t.Transporta.xEnder == "RUA" && t.Transporta.xMun == "X" &&
                    t.retTransp.vServ == Currency(10) && t.retTransp.vBCRet == Currency(8) &&
                    t.retTransp.pICMSRet == Currency(12) && t.retTransp.vICMSRet == Currency(0.96) &&
                    t.retTransp.cMunFG == 3550308 && t.veicTransp.placa == "ABC1234" &&
                    t.veicTransp.UF == "SP";
         },
         "transp alone, older names"},
        {{"[Transportador]", "modFrete="},
         [](const TTransp& t) { return t.modFrete == TDFeModalidadeFrete::mfContaEmitente; },
         "empty modFrete"},
        {{"[Reboque001]", "placa=A", "[Reboque003]", "placa=C"},
         [](const TTransp& t) { return t.Reboque.Count() == 1; },
         "trailers 1 and 3"},
        {{"[Volume001]", "Marca=X"},
         [](const TTransp& t) {
             // The brand alone is enough for a volume to exist; the quantity and weight that the
             // text does not bring stay at zero.
             return t.Vol.Count() == 1 && t.Vol[0]->marca == "X" && t.Vol[0]->qVol == 0 &&
                    t.Vol[0]->pesoB == Currency(0);
         },
         "only Marca"},
        {{"[Volume001]", "nLacre=1", "[Lacre001001]", "nLacre=L"},
         [](const TTransp& t) { return t.Vol.Count() == 0; },
         "empty volume ends"},
        {{"[vol001]", "esp=CX", "[Volume002]", "esp=PL"},
         [](const TTransp& t) { return t.Vol.Count() == 2; },
         "vol and Volume"},
        {{"[Volume001]", "esp=CX", "[lacres001001]", "nLacre=A", "[Lacre001002]", "nLacre=B", "[Lacre001003]",
          "nLacre=FIM"},
         [](const TTransp& t) { return t.Vol[0]->Lacres.Count() == 2 && t.Vol[0]->Lacres[1]->nLacre == "B"; },
         "lacres and Lacre"},
        {{"[Volume001]", "esp=CX", "qVol=", "Quantidade=3"},
         [](const TTransp& t) { return t.Vol[0]->qVol == 0; },
         "empty qVol wins"},
        {{"[Volume001]", "qVol=", "Quantidade=3"},
         [](const TTransp& t) { return t.Vol.Count() == 0; },
         "only empty qVol"},
        {{"[Volume001]", "Quantidade=123456789012345", "PesoBruto=1,5"},
         [](const TTransp& t) {
             // Fifteen digits do not fit in 32 bits, so this fails if the quantity passes through
             // an int on its way to the model.
             return t.Vol[0]->qVol == 123456789012345LL && t.Vol[0]->pesoB == Currency(1.5);
         },
         "fifteen digits"},
    };
    for (const Caso& c : casos) {
        const auto n = lidoFecho(c.linhas);
        EXPECT_TRUE(c.certo(n->Transp)) << c.nome;
    }
}

TEST(NFeIniCobrancaPagamento, ReadingCases) {
    struct Caso {
        QStringList linhas;
        std::function<bool(const TNFe&)> certo;
        const char* nome;
    };
    // Covers older key names, the end of each list and the fallbacks for values that are absent or
    // not listed. The change belongs to the payment list as a whole, not to one payment: a later
    // section replaces it only with a positive amount, so 5 then 0 keeps 5, and 5 then 2 gives 2.
    const Caso casos[] = {
        {{"[Duplicata001]", "Numero=001", "DataVencimento=10/04/2017"},
         [](const TNFe& n) {
             // The date is read day first: 10/04/2017 is the tenth of April.
             return n.Cobr.Dup.Count() == 1 && n.Cobr.Dup[0]->nDup == "001" &&
                    n.Cobr.Dup[0]->dVenc == QDate(2017, 4, 10);
         },
         "Numero"},
        {{"[dup001]", "nDup=A", "[Duplicata002]", "nDup=B", "[dup003]", "nDup="},
         [](const TNFe& n) { return n.Cobr.Dup.Count() == 2; },
         "dup"},
        {{"[fat]", "Numero=F1", "ValorLiquido=9"},
         [](const TNFe& n) { return n.Cobr.Fat.nFat == "F1" && n.Cobr.Fat.vLiq == Currency(9); },
         "fat"},
        {{"[pag001]", "tpag=03", "[pag002]", "tPag=07", "[pag003]", "tPag=", "[pag004]", "tPag=01"},
         [](const TNFe& n) {
             // Four sections give just two payments. The key is found as tpag as well as tPag.
             return n.pag.Count() == 2 && n.pag[0]->tPag == TDFeFormaPagamento::fpCartaoCredito &&
                    n.pag[1]->tPag == TDFeFormaPagamento::fpDinheiro;
         },
         "payments"},
        {{"[pag001]", "tPag=01", "vTroco=5", "[pag002]", "tPag=01", "vTroco=0"},
         [](const TNFe& n) { return n.pag.vTroco == Currency(5); },
         "change in pag001"},
        {{"[pag001]", "tPag=01", "vTroco=5", "[pag002]", "tPag=01", "vTroco=2"},
         [](const TNFe& n) { return n.pag.vTroco == Currency(2); },
         "the last positive change"},
        {{"[pag001]", "tPag=01"},
         [](const TNFe& n) {
             // Absent keys give the values that mean not informed. That differs from a brand that
             // is present but unknown: the next row reads tBand=x as bcVisa.
             return n.pag[0]->indPag == TDFeIndicadorPagamento::ipNenhum &&
                    n.pag[0]->tBand == valorNaoInformado<TDFeBandeiraCartao>() &&
                    n.pag[0]->tpIntegra == TtpIntegra::tiNaoInformado;
         },
         "absent indPag and tBand"},
        {{"[pag001]", "tPag=03", "tBand=x"},
         [](const TNFe& n) { return n.pag[0]->tBand == TDFeBandeiraCartao::bcVisa; },
         "unlisted brand"},
    };
    for (const Caso& c : casos) {
        const auto n = lidoFecho(c.linhas);
        EXPECT_TRUE(c.certo(*n)) << c.nome;
    }
    // The change the document held stays when no section brings a positive one.
    TNFe n;
    n.pag.vTroco = Currency(7);
    ler(n, texto({"[pag001]", "tPag=01", "vTroco=0"}));
    EXPECT_EQ(n.pag.vTroco, Currency(7));
}

TEST(NFeIniInformacoes, ReadingCases) {
    struct Caso {
        QStringList linhas;
        std::function<bool(const TNFe&)> certo;
        const char* nome;
    };
    // Besides older names, these rows show which key opens each group. For export it is a state:
    // UFSaidaPais works alone or beside an empty UFembarq, while xLocExporta without any state is
    // not read.
    const Caso casos[] = {
        {{"[infAdic]", "Fisco=F", "Complemento=C"},
         [](const TNFe& n) { return n.InfAdic.infAdFisco == "F" && n.InfAdic.infCpl == "C"; },
         "infAdic"},
        {{"[ObsFisco001]", "xCampo=A", "[obsfisco002]", "Campo=B", "Texto=T"},
         [](const TNFe& n) {
             // Section names match whatever their case, so [obsfisco002] continues the list begun
             // by [ObsFisco001].
             return n.InfAdic.obsFisco.Count() == 2 && n.InfAdic.obsFisco[1]->xTexto == "T";
         },
         "obsFisco"},
        {{"[obsCont001]", "xCampo=A", "[InfAdic001]", "xCampo=B", "[InfAdic002]", "xCampo=C"},
         [](const TNFe& n) {
             // The choice between the two section names is made for each number. For 1 both exist
             // and obsCont wins, dropping B; for 2 only InfAdic exists, so C is taken.
             return n.InfAdic.obsCont.Count() == 2 && n.InfAdic.obsCont[0]->xCampo == "A" &&
                    n.InfAdic.obsCont[1]->xCampo == "C";
         },
         "obsCont over InfAdic"},
        {{"[procRef001]", "nProc=P", "indProc=7", "tpAto=99", "[procRef002]", "nProc=FIM"},
         [](const TNFe& n) {
             // Unknown codes do not stop the reading here: indProc=7 falls back to ipSEFAZ and
             // tpAto=99 to taNenhum. FIM in the second section ends the list without becoming an
             // entry.
             return n.InfAdic.procRef.Count() == 1 &&
                    n.InfAdic.procRef[0]->indProc == TDFeIndicadorProcesso::ipSEFAZ &&
                    n.InfAdic.procRef[0]->tpAto == TtpAto::taNenhum;
         },
         "process"},
        {{"[exporta]", "UFSaidaPais=SP", "xLocExporta=SANTOS"},
         [](const TNFe& n) { return n.exporta.UFSaidaPais == "SP" && n.exporta.UFembarq.isEmpty(); },
         "UFSaidaPais alone"},
        {{"[exporta]", "UFembarq=", "UFSaidaPais=SP"},
         [](const TNFe& n) { return n.exporta.UFSaidaPais == "SP"; },
         "beside an empty UFembarq"},
        {{"[exporta]", "UFembarq=", "xLocExporta=X"},
         [](const TNFe& n) { return n.exporta.xLocExporta.isEmpty(); },
         "no state"},
        {{"[compra]", "xPed=P9"}, [](const TNFe& n) { return n.compra.xPed == "P9"; }, "xPed only"},
        {{"[cana]", "safra=2017", "[forDia001]", "dia=1", "qtde=2,5", "[forDia002]", "dia=", "[deduc001]",
          "xDed=D", "[deduc003]", "xDed=E"},
         [](const TNFe& n) {
             // An empty dia ends the days after the first. The deductions stop at the missing
             // number 2, so [deduc003] is never reached.
             return n.cana.safra == "2017" && n.cana.fordia.Count() == 1 && n.cana.fordia[0]->qtde == 2.5 &&
                    n.cana.deduc.Count() == 1;
         },
         "sugar cane"},
        {{"[defensivo001]", "nReceituario=R", "[defensivo01]", "nReceituario=S"},
         [](const TNFe& n) {
             // This list is numbered with two digits, so [defensivo001] is not seen and only
             // [defensivo01] supplies an entry.
             return n.agropecuario.defensivo.Count() == 1 && n.agropecuario.defensivo[0]->nReceituario == "S";
         },
         "two digits"},
        {{"[guiaTransito]", "UFGuia=MT", "tpGuia=2"},
         [](const TNFe& n) {
             // The guide is read even without its number, which then becomes the text 0 rather
             // than an empty string.
             return n.agropecuario.guiaTransito.nGuia == "0" &&
                    n.agropecuario.guiaTransito.tpGuia == TtpGuia::tpgTTA;
         },
         "guide without nGuia"},
    };
    for (const Caso& c : casos) {
        const auto n = lidoFecho(c.linhas);
        EXPECT_TRUE(c.certo(*n)) << c.nome;
    }
    // A text without them leaves the supplement, the technical contact and the guide as they were.
    TNFe n;
    // The values are set before reading, so the checks below can tell a group left alone from one
    // reset to its defaults.
    n.infNFeSupl.qrCode = QStringLiteral("QR");
    n.infRespTec.xContato = QStringLiteral("ANA");
    n.agropecuario.guiaTransito.UFGuia = QStringLiteral("GO");
    ler(n, texto({"[Identificacao]", "natOp=VENDA"}));
    EXPECT_EQ(n.infNFeSupl.qrCode, QStringLiteral("QR"));
    EXPECT_EQ(n.infRespTec.xContato, QStringLiteral("ANA"));
    EXPECT_EQ(n.agropecuario.guiaTransito.UFGuia, QStringLiteral("GO"));
}

TEST(NFeIniFecho, Refusals) {
    // Each pair holds the lines and a part of the message they must cause. Unlike indProc and
    // tBand, an unlisted indPag or tpGuia is an error. Conversion errors name the key and the
    // section, so a user can find the value in the text; 31/02/2017 is refused because that day
    // does not exist.
    const std::pair<QStringList, const char*> casos[] = {
        {{"[pag001]", "tPag=01", "indPag=3"}, "Valor string inválido para TDFeIndicadorPagamento: 3"},
        {{"[guiaTransito]", "UFGuia=SP", "tpGuia=8"}, "Valor string inválido para TtpGuia: 8"},
        {{"[forDia001]", "dia=x"}, "a chave dia da seção [forDia001] tem \"x\""},
        {{"[Duplicata001]", "nDup=1", "dVenc=31/02/2017"}, "a chave dVenc da seção [Duplicata001]"},
        {{"[pag001]", "tPag=01", "dPag=ontem"}, "a chave dPag da seção [pag001] tem \"ontem\""},
        {{"[Volume001]", "qVol=abc"}, "a chave qVol da seção [Volume001] tem \"abc\""},
        {{"[Transportador]", "vServ=1,2,3x"}, "a chave vServ da seção [Transportador]"},
        {{"[pag001]", "tPag=01", "vTroco=muito"}, "a chave vTroco da seção [pag001]"},
    };
    for (const auto& [linhas, msg] : casos) {
        const QString e = erroAoLer(linhas);
        EXPECT_TRUE(e.contains(QString::fromUtf8(msg))) << msg << " | " << e.toStdString();
    }
    // The reading stops there: the payment is appended with the keys before indPag, the guide's state is
    // stored, the groups after them are not read.
    TNFe n;
    // tpIntegra=1 is in the same section but must not reach the model, because indPag fails before
    // it is read. A caller that catches the error therefore holds a partly filled model.
    EXPECT_THROW(ler(n, texto({"[pag001]", "tPag=03", "vPag=10", "indPag=3", "tpIntegra=1", "[pag002]",
                               "tPag=01", "[cana]", "safra=2017"})),
                 ERUVeException);
    ASSERT_EQ(n.pag.Count(), 1);
    EXPECT_EQ(n.pag[0]->vPag, Currency(10));
    EXPECT_EQ(n.pag[0]->tpIntegra, TtpIntegra::tiNaoInformado);
    EXPECT_TRUE(n.cana.safra.isEmpty());
    TNFe g;
    EXPECT_THROW(ler(g, texto({"[guiaTransito]", "UFGuia=SP", "tpGuia=8"})), ERUVeException);
    EXPECT_EQ(g.agropecuario.guiaTransito.UFGuia, QStringLiteral("SP"));
    TNFe d;
    EXPECT_THROW(ler(d, texto({"[forDia001]", "dia=x"})), EConvertError);
    // The entry is appended before its day is converted, so the failed reading leaves one entry
    // behind, with day 0.
    ASSERT_EQ(d.cana.fordia.Count(), 1);
    EXPECT_EQ(d.cana.fordia[0]->dia, 0);
}

TEST(NFeIniFecho, WritingCases) {
    TNFe vazio;
    // A model with nothing set shows which sections are unconditional and which depend on content.
    const QString semNada = gravar(vazio);
    const QStringList s = secoes(semNada);
    for (const char* sempre :
         {"Transportador", "Fatura", "infIntermed", "DadosAdicionais", "cana", "infNFeSupl", "infRespTec"})
        EXPECT_TRUE(s.contains(QLatin1String(sempre))) << sempre;
    for (const char* nunca : {"pag001", "Exporta", "Compra", "guiaTransito", "Volume001"})
        EXPECT_FALSE(s.contains(QLatin1String(nunca))) << nunca;
    EXPECT_FALSE(semNada.contains(QStringLiteral("vTroco")));

    TNFe n;
    // Two payments, so that the test can tell where the change goes. The second keeps its
    // defaults.
    n.pag.New()->tPag = TDFeFormaPagamento::fpCartaoCredito;
    n.pag.New();
    n.pag.vTroco = Currency(5);
    n.compra.xPed = QStringLiteral("P9");
    n.exporta.UFSaidaPais = QStringLiteral("SP");
    n.agropecuario.guiaTransito.UFGuia = QStringLiteral("SP"); // no kind: not written
    const QString ini = gravar(n);
    EXPECT_FALSE(secao(ini, QStringLiteral("pag001")).join(' ').contains(QStringLiteral("vTroco")));
    // The change is written once, as the final key of the last payment. Repeating it in each
    // section would read back the same, since the reader keeps the last positive one, so the text
    // itself is checked.
    EXPECT_EQ(secao(ini, QStringLiteral("pag002")).last(), QStringLiteral("vTroco=5"));
    // Values not informed are written as empty keys instead of being left out. The last check of
    // the test shows that they read back to the same text.
    EXPECT_TRUE(secao(ini, QStringLiteral("pag001")).contains(QStringLiteral("indPag=")));
    EXPECT_TRUE(secao(ini, QStringLiteral("pag001")).contains(QStringLiteral("tBand=")));
    EXPECT_EQ(secao(ini, QStringLiteral("Compra")), (QStringList{"xNEmp=", "xPed=P9", "xCont="}));
    // The third key of the section. value returns an empty string when the index is out of range,
    // so a short section fails the comparison instead of aborting the run.
    EXPECT_EQ(secao(ini, QStringLiteral("Exporta")).value(2), QStringLiteral("UFSaidaPais=SP"));
    EXPECT_FALSE(secoes(ini).contains(QStringLiteral("guiaTransito")));
    TNFe volta;
    ler(volta, ini);
    EXPECT_EQ(volta.pag.vTroco, Currency(5));
    EXPECT_EQ(volta.compra.xPed, QStringLiteral("P9"));
    EXPECT_EQ(volta.exporta.UFSaidaPais, QStringLiteral("SP")); // a 4.00 export comes back
    // Comparing the second text with the first covers every key written, including those no check
    // above names.
    EXPECT_EQ(gravar(volta), ini);
}

// An entry whose end key is empty between two filled ones is left out: every other entry reads back, in
// order.
TEST(NFeIniFecho, ListsWrittenWithoutGaps) {
    TNFe n;
    for (const char* p : {"AAA1111", "", "CCC3333"})
        n.Transp.Reboque.New()->placa = QLatin1String(p);
    // This volume holds nothing but seals. It must still read back as a volume, or the list would
    // end there and the CX volume after it would be lost.
    TVolCollectionItem& v = *n.Transp.Vol.New();
    for (const char* l : {"L1", "", "L3"})
        v.Lacres.New()->nLacre = QLatin1String(l);
    n.Transp.Vol.New()->esp = QStringLiteral("CX");
    for (const char* d : {"001", "", "003"})
        n.Cobr.Dup.New()->nDup = QLatin1String(d);
    for (const char* c : {"A", "", "C"}) {
        n.InfAdic.obsCont.New()->xCampo = QLatin1String(c);
        n.InfAdic.obsFisco.New()->xCampo = QLatin1String(c);
        n.InfAdic.procRef.New()->nProc = QLatin1String(c);
        n.cana.deduc.New()->xDed = QLatin1String(c);
        n.agropecuario.defensivo.New()->nReceituario = QLatin1String(c);
    }
    const QString ini = gravar(n);
    TNFe volta;
    ler(volta, ini);
    // Collects one field from every entry of a list, so that a single comparison covers both the
    // count and the order.
    const auto textos = [](const auto& lista, auto campo) {
        QStringList r;
        for (int i = 0; i < lista.Count(); ++i)
            r << campo(*lista[i]);
        return r;
    };
    const QStringList ac{"A", "C"};
    EXPECT_EQ(textos(volta.Transp.Reboque, [](const auto& x) { return x.placa; }),
              (QStringList{"AAA1111", "CCC3333"}));
    ASSERT_EQ(volta.Transp.Vol.Count(), 2);
    EXPECT_EQ(textos(volta.Transp.Vol[0]->Lacres, [](const auto& x) { return x.nLacre; }),
              (QStringList{"L1", "L3"}));
    EXPECT_EQ(textos(volta.Cobr.Dup, [](const auto& x) { return x.nDup; }), (QStringList{"001", "003"}));
    EXPECT_EQ(textos(volta.InfAdic.obsCont, [](const auto& x) { return x.xCampo; }), ac);
    EXPECT_EQ(textos(volta.InfAdic.obsFisco, [](const auto& x) { return x.xCampo; }), ac);
    EXPECT_EQ(textos(volta.InfAdic.procRef, [](const auto& x) { return x.nProc; }), ac);
    EXPECT_EQ(textos(volta.cana.deduc, [](const auto& x) { return x.xDed; }), ac);
    EXPECT_EQ(textos(volta.agropecuario.defensivo, [](const auto& x) { return x.nReceituario; }), ac);
    // A volume's seals follow it, before the next volume.
    const QStringList s = secoes(ini);
    // Four consecutive section names. L3 has taken number 2, left free by the empty seal, and
    // [Volume002] follows at once, so no third seal section was written.
    EXPECT_EQ(s.mid(s.indexOf(QStringLiteral("Volume001")), 4),
              (QStringList{"Volume001", "Lacre001001", "Lacre001002", "Volume002"}));
}

TEST(NFeIniFecho, ListLimits) {
    // encher fills one list past its limit, and mensagem is the part of the refusal that names the
    // list and its size.
    struct Caso {
        std::function<void(TNFe&)> encher;
        const char* mensagem;
    };
    // The limits follow the digits in the section number: three digits allow 999 entries and the
    // two of defensivo allow 99, so each row adds one more than fits. The seals are counted per
    // volume, and the message says which volume. Payments left at their defaults count as well.
    const Caso casos[] = {
        {[](TNFe& n) {
             for (int i = 0; i < 1000; ++i)
                 n.Transp.Reboque.New()->placa = QStringLiteral("A");
         },
         "A lista Reboque tem 1000 itens e o formulário INI da NF-e comporta no máximo 999."},
        {[](TNFe& n) {
             TVolCollectionItem& v = *n.Transp.Vol.New();
             for (int i = 0; i < 1000; ++i)
                 v.Lacres.New()->nLacre = QStringLiteral("L");
         },
         "A lista Lacres do volume 1 tem 1000 itens"},
        {[](TNFe& n) {
             for (int i = 0; i < 100; ++i)
                 n.agropecuario.defensivo.New()->nReceituario = QStringLiteral("R");
         },
         "A lista defensivo tem 100 itens e o formulário INI da NF-e comporta no máximo 99."},
        {[](TNFe& n) {
             for (int i = 0; i < 1000; ++i)
                 n.pag.New();
         },
         "A lista pag (pagamentos) tem 1000 itens"},
    };
    for (const Caso& c : casos) {
        TNFe n;
        c.encher(n);
        // A try block rather than EXPECT_THROW, because the message is checked too. ADD_FAILURE is
        // reached only when gravar returns normally.
        try {
            gravar(n);
            ADD_FAILURE() << c.mensagem;
        } catch (const ERUVeNFeException& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.mensagem))) << e.Message().toStdString();
        }
    }
    // Exactly at the limit, the list is written and all 99 entries read back, so the refusal
    // starts at 100 and not before.
    TNFe n;
    for (int i = 0; i < 99; ++i)
        n.agropecuario.defensivo.New()->nReceituario = QStringLiteral("R%1").arg(i);
    TNFe volta;
    ler(volta, gravar(n));
    EXPECT_EQ(volta.agropecuario.defensivo.Count(), 99);
}

} // namespace nfe_ini_fecho

/*
 * Checks the transport group and the other closing groups of an NF-e, from model to XML and back.
 * Small tests set a few fields and compare the written group and the alerts raised for it; larger
 * ones fill the groups completely, read the output into a second model and write it again. The
 * last tests use real documents, first for a faithful rewrite and then as the source of the parts
 * needed to pass the official schema.
 */
#include "fiscal/nfe/nfe_transp.h"

#include "../dfe/fixtures.h"
#include "fiscal/dfe/xmlsign.h"
#include "fiscal/nfe/nfe_reader.h"
#include "ida_e_volta.h"
#include "nfe_model_fixture.h"
#include "platform/xml/xml_document.h"

#include <QFile>
#include <gtest/gtest.h>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace nfe_transp_test {

using namespace nfe_teste;
using namespace RUVeNFeConversao;

namespace {

// Copies of what a test needs, so that they outlive the writer that produced them.
struct Escrita {
    QString grupo;
    QStringList alertas;
};

// The returned alerts are those of the whole document, not just of the requested group; callers
// therefore search them by an element code such as ID:X16.
Escrita escrever(TNFe& n, const char* tag = "transp") {
    TNFeXmlWriter w(n);
    w.GerarXml();
    return {grupo(xml(w), QLatin1String(tag)), w.ListaDeAlertas()};
}

// Matches any part of an alert, so a short text such as CPF accepts every alert that mentions it.
bool alertaCom(const QStringList& alertas, const QString& trecho) {
    for (const QString& a : alertas)
        if (a.contains(trecho))
            return true;
    return false;
}

} // namespace

TEST(NFeTransp, SoModalidadeDoFrete) {
    TNFe n;
    preencher(n);
    // With no other transport data set, the freight mode is the only element expected: empty
    // sub-groups must not leave tags behind.
    n.Transp.modFrete = TDFeModalidadeFrete::mfSemFrete;
    EXPECT_EQ(escrever(n).grupo, QStringLiteral("<transp><modFrete>9</modFrete></transp>"));
}

TEST(NFeTransp, Transportadora) {
    // The cases show how input is normalised before writing. Blanks around ISENTO and the dots of
    // a registration are dropped; 8 digits are padded to an 11-digit CPF and draw an alert; 13
    // digits are padded to a 14-digit CNPJ without one. An unknown state is reported but still
    // written.
    struct Caso {
        const char* cnpjcpf;
        const char* ie;
        const char* uf;
        const char* escrito;
        const char* alerta; // empty: none expected for the carrier
    } casos[] = {
        {"", " ISENTO ", "", "<transporta><IE>ISENTO</IE></transporta>", ""},
        {"12345678", "", "", "<transporta><CPF>00012345678</CPF></transporta>", "CPF"},
        {"2536490000170", "", "SP", "<transporta><CNPJ>02536490000170</CNPJ><UF>SP</UF></transporta>", ""},
        {"", "", "XX", "<transporta><UF>XX</UF></transporta>", "ID:X10/UF"},
        {"", "112.006.603.110", "", "<transporta><IE>112006603110</IE></transporta>", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escrito);
        TNFe n;
        preencher(n);
        n.Transp.Transporta.CNPJCPF = QLatin1String(c.cnpjcpf);
        n.Transp.Transporta.IE = QLatin1String(c.ie);
        n.Transp.Transporta.UF = QLatin1String(c.uf);
        const Escrita e = escrever(n, "transporta");
        EXPECT_EQ(e.grupo, QLatin1String(c.escrito));
        // When no alert is expected the search is for ID:X, which covers every transport element
        // and not just the one under test.
        if (*c.alerta)
            EXPECT_TRUE(alertaCom(e.alertas, QLatin1String(c.alerta))) << e.alertas.join('\n').toStdString();
        else
            EXPECT_FALSE(alertaCom(e.alertas, QStringLiteral("ID:X"))) << e.alertas.join('\n').toStdString();
    }

    // The state registration is checked against the carrier's state only when asked for.
    TNFe n;
    preencher(n);
    // The valid registration from the table above with its last digit changed from 0 to 1, so only
    // the check digit is wrong.
    n.Transp.Transporta.IE = QStringLiteral("112006603111");
    n.Transp.Transporta.UF = QStringLiteral("SP");
    EXPECT_FALSE(alertaCom(escrever(n).alertas, QStringLiteral("ID:X07/IE")));
    TNFeXmlWriter w(n);
    // The option has to be set before GerarXml, because alerts are collected while the document is
    // being written.
    w.Opcoes().ValidarInscricoes = true;
    w.GerarXml();
    EXPECT_TRUE(temAlerta(w, QStringLiteral("ID:X07/IE(Inscrição Estadual) - Conteúdo inválido")));
}

// A municipality alone is enough to bring in the whole retention group, with zero amounts and a
// CFOP element without content. That one element draws two alerts, for the missing value and for
// the invalid content.
TEST(NFeTransp, RetencaoSoComMunicipio) {
    TNFe n;
    preencher(n);
    n.Transp.retTransp.cMunFG = 3550308;
    const Escrita e = escrever(n, "retTransp");
    EXPECT_EQ(e.grupo,
              QStringLiteral("<retTransp><vServ>0.00</vServ><vBCRet>0.00</vBCRet><pICMSRet>0.00</pICMSRet>"
                             "<vICMSRet>0.00</vICMSRet><CFOP></CFOP><cMunFG>3550308</cMunFG></retTransp>"));
    EXPECT_TRUE(alertaCom(e.alertas, QStringLiteral("ID:X16/CFOP(CFOP) - Nenhum valor informado")));
    EXPECT_TRUE(alertaCom(e.alertas, QStringLiteral("ID:X16/CFOP(CFOP) - Conteúdo inválido")));

    n.Transp.retTransp.cMunFG = 3550309; // wrong check digit
    // The dot is dropped on writing, giving 5352. With a usable CFOP the X16 alerts must vanish,
    // leaving the municipality's alert to show that the elements are checked independently.
    n.Transp.retTransp.CFOP = QStringLiteral("5.352");
    n.Transp.retTransp.vServ = Currency(1234.5);
    const Escrita e2 = escrever(n, "retTransp");
    EXPECT_TRUE(e2.grupo.contains(QStringLiteral("<vServ>1234.50</vServ>")));
    EXPECT_TRUE(e2.grupo.contains(QStringLiteral("<CFOP>5352</CFOP>")));
    EXPECT_TRUE(alertaCom(e2.alertas, QStringLiteral("ID:X17/cMunFG")));
    EXPECT_FALSE(alertaCom(e2.alertas, QStringLiteral("ID:X16/")));
}

// Every sub-group in its place, the trailers over their limit, and the same document back from the reader.
TEST(NFeTransp, GrupoCompletoIdaEVolta) {
    TNFe n;
    preencher(n);
    TTransp& t = n.Transp;
    t.modFrete = TDFeModalidadeFrete::mfContaDestinatario;
    t.Transporta.xNome = QStringLiteral("TRANSPORTES LTDA");
    t.retTransp.vServ = Currency(100);
    t.retTransp.vBCRet = Currency(100);
    t.retTransp.pICMSRet = Currency(12);
    t.retTransp.vICMSRet = Currency(12);
    t.retTransp.CFOP = QStringLiteral("5352");
    t.retTransp.cMunFG = 3550308;
    t.veicTransp.placa = QStringLiteral("ABC1D23");
    t.veicTransp.UF = QStringLiteral("SP");
    // One more than the limit of 5. The writer reports the excess but does not cut the list, so
    // all six trailers are expected in the output.
    for (int i = 0; i < 6; ++i)
        t.Reboque.New()->placa = QStringLiteral("REB%1X00").arg(i);
    t.vagao = QStringLiteral("VG-1");
    t.balsa = QStringLiteral("BALSA 7");
    // qVol is left unset in this volume and comes out as 0, whereas its other unset fields are
    // omitted. The second volume sets nothing but the quantity.
    TVolCollectionItem* v = t.Vol.New();
    v->esp = QStringLiteral("CAIXA");
    v->pesoL = Currency(1.5);
    v->pesoB = Currency(1.75);
    v->Lacres.New()->nLacre = QStringLiteral("L1");
    v->Lacres.New()->nLacre = QStringLiteral("L2");
    t.Vol.New()->qVol = 3;

    TNFeXmlWriter w(n);
    w.GerarXml();
    const QString g = grupo(xml(w), QStringLiteral("transp"));
    QString reboques;
    for (int i = 0; i < 6; ++i)
        reboques += QStringLiteral("<reboque><placa>REB%1X00</placa></reboque>").arg(i);
    // Compared as one string, so the order of the sub-groups is checked together with their
    // content. Weights carry three decimals (1.5 becomes 1.500) and money two.
    EXPECT_EQ(g, QStringLiteral("<transp><modFrete>1</modFrete><transporta><xNome>TRANSPORTES LTDA</xNome>"
                                "</transporta><retTransp><vServ>100.00</vServ><vBCRet>100.00</vBCRet>"
                                "<pICMSRet>12.00</pICMSRet><vICMSRet>12.00</vICMSRet><CFOP>5352</CFOP>"
                                "<cMunFG>3550308</cMunFG></retTransp><veicTransp><placa>ABC1D23</placa>"
                                "<UF>SP</UF></veicTransp>") +
                     reboques +
                     QStringLiteral("<vagao>VG-1</vagao><balsa>BALSA 7</balsa><vol><qVol>0</qVol>"
                                    "<esp>CAIXA</esp><pesoL>1.500</pesoL><pesoB>1.750</pesoB>"
                                    "<lacres><nLacre>L1</nLacre></lacres><lacres><nLacre>L2</nLacre></lacres>"
                                    "</vol><vol><qVol>3</qVol></vol></transp>"));
    // The limit is reported once for the whole list, not once per trailer.
    EXPECT_EQ(w.ListaDeAlertas().filter(QStringLiteral("ID:X22/reboque")).size(), 1);
    EXPECT_TRUE(temAlerta(w, QStringLiteral("Máximo 5")));

    TNFe lido;
    ler(lido, w.Document().Xml());
    EXPECT_EQ(lido.Transp.Vol[0]->Lacres.Count(), 2);
    EXPECT_EQ(lido.Transp.Vol[0]->pesoB, Currency(1.75));
    EXPECT_EQ(lido.Transp.retTransp.cMunFG, 3550308);
    TNFeXmlWriter w2(lido);
    w2.GerarXml();
    // The reader must keep the order and number of the repeated elements, including the sixth
    // trailer, or the second text would differ from the first.
    EXPECT_EQ(grupo(xml(w2), QStringLiteral("transp")), g);

    // A copy owns its own seals.
    TTransp copia;
    // The source is changed only after the copy. Renaming a seal would show through if the items
    // were shared, and clearing the list would empty the copy if the list itself were shared.
    copia.Assign(t);
    t.Vol[0]->Lacres[0]->nLacre = QStringLiteral("MUDOU");
    t.Vol[0]->Lacres.Clear();
    // Stops the test here when seals are missing, because the next line indexes the list.
    ASSERT_EQ(copia.Vol[0]->Lacres.Count(), 2);
    EXPECT_EQ(copia.Vol[0]->Lacres[0]->nLacre, QStringLiteral("L1"));
    EXPECT_EQ(copia.Reboque.Count(), 6);
}

// Three readings of nearly the same document: without the transport group the lists stay as they
// were, with the group but no volumes they are emptied, and with a volume they receive it.
TEST(NFeTransp, LeituraSubstituiListasSoQuandoOGrupoExiste) {
    TNFe n;
    preencher(n);
    n.Transp.Vol.New()->qVol = 2;
    TNFeXmlWriter w(n);
    w.GerarXml();
    const QByteArray comVolume = w.Document().Xml();

    TNFe semTransp;
    // The 9 differs from the 2 in the document, so the check below can tell a volume that was kept
    // from one that was read.
    semTransp.Transp.Vol.New()->qVol = 9;
    QByteArray semGrupo = comVolume;
    // The 9 added here is the length of the closing tag, so that b lies just past it and the whole
    // group is cut out.
    const qsizetype a = semGrupo.indexOf("<transp>"), b = semGrupo.indexOf("</transp>") + 9;
    semGrupo.remove(a, b - a);
    ler(semTransp, semGrupo);
    ASSERT_EQ(semTransp.Transp.Vol.Count(), 1);
    EXPECT_EQ(semTransp.Transp.Vol[0]->qVol, 9);

    TNFe semVol;
    semVol.Transp.Vol.New()->qVol = 9;
    // Trailers are tracked as well as volumes: the document has no trailer, so this one has to go
    // even though no trailer element is there to prompt it.
    semVol.Transp.Reboque.New();
    QByteArray soModalidade = comVolume;
    // Only the volume is taken out. The transport group stays with its freight mode, and its
    // presence is what makes the reader replace the lists.
    soModalidade.replace("<vol><qVol>2</qVol></vol>", "");
    ler(semVol, soModalidade);
    EXPECT_EQ(semVol.Transp.Vol.Count(), 0);
    EXPECT_EQ(semVol.Transp.Reboque.Count(), 0);

    TNFe comVol;
    ler(comVol, comVolume);
    ASSERT_EQ(comVol.Transp.Vol.Count(), 1);
    EXPECT_EQ(comVol.Transp.Vol[0]->qVol, 2);
}

// The closing groups of real documents come back as they were written.
TEST(NFeFechamentoFixtures, GruposReescritosComoOOriginal) {
    fusoPCN();
    // Each file is listed with the groups it is known to contain; the files cover NF-e and NFC-e
    // and older as well as current layouts.
    struct Caso {
        const char* arquivo;
        std::vector<const char*> grupos;
    } casos[] = {
        {"nfe_layout4_com_prot.xml", {"transp", "cobr", "pag"}},
        {"2017protocoled.xml", {"transp", "cobr", "infAdic"}},
        {"nfe_4.0.xml", {"transp", "pag", "compra"}},
        {"nfce.xml", {"transp", "pag", "infRespTec"}},
        {"signNFe_modelo_65.xml", {"transp", "pag", "infAdic"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        IdaEVolta v;
        idaEVolta(c.arquivo, v);
        for (const char* g : c.grupos) {
            const QString esperado = grupo(v.original, QLatin1String(g));
            // Without this, a group missing from the original would compare equal to one that was
            // never written.
            ASSERT_FALSE(esperado.isEmpty()) << g;
            EXPECT_EQ(grupo(v.escrito, QLatin1String(g)), esperado) << g;
        }
        // A 3.10 model-55 document has no payment group.
        if (v.nfe.infNFe.Versao < 4 && v.nfe.Ide.modelo == 55)
            EXPECT_TRUE(grupo(v.escrito, QStringLiteral("pag")).isEmpty());
    }
}

// The closing groups, all filled, in a document that the official 4.00 schema accepts. The item and total
// groups are taken from a real document, since this model writes neither.
TEST(NFeFechamentoEsquema, DocumentoCompletoValidaNoSchema) {
    fusoPCN();
    TNFe n;
    preencher(n);
    TTransp& t = n.Transp;
    t.modFrete = TDFeModalidadeFrete::mfContaTerceiros;
    t.Transporta.CNPJCPF = QStringLiteral("02536490000170");
    t.Transporta.xNome = QStringLiteral("TRANSPORTES LTDA");
    t.Transporta.IE = QStringLiteral("ISENTO");
    t.Transporta.xEnder = QStringLiteral("RUA A, 1");
    t.Transporta.xMun = QStringLiteral("SAO PAULO");
    t.Transporta.UF = QStringLiteral("SP");
    t.retTransp.vServ = Currency(100);
    t.retTransp.vBCRet = Currency(100);
    t.retTransp.pICMSRet = Currency(12);
    t.retTransp.vICMSRet = Currency(12);
    // Entered with a dot on purpose; the schema accepts it only because the writer removes the
    // punctuation.
    t.retTransp.CFOP = QStringLiteral("5.352");
    t.retTransp.cMunFG = 3550308;
    t.veicTransp.placa = QStringLiteral("ABC1D23");
    t.veicTransp.UF = QStringLiteral("SP");
    t.veicTransp.RNTC = QStringLiteral("12345678");
    t.Reboque.New()->placa = QStringLiteral("XYZ9876");
    TVolCollectionItem* v = t.Vol.New();
    v->qVol = 2;
    v->esp = QStringLiteral("CAIXA");
    v->marca = QStringLiteral("ACME");
    v->nVol = QStringLiteral("1-2");
    v->pesoL = Currency(10.5);
    v->pesoB = Currency(11);
    v->Lacres.New()->nLacre = QStringLiteral("L-77");

    n.Cobr.Fat.nFat = QStringLiteral("173");
    n.Cobr.Fat.vOrig = Currency(1);
    n.Cobr.Fat.vLiq = Currency(1);
    TDupCollectionItem* d = n.Cobr.Dup.New();
    d->nDup = QStringLiteral("001");
    d->dVenc = QDate(2018, 12, 31);
    d->vDup = Currency(1);
    TpagCollectionItem* p = n.pag.New();
    p->indPag = TDFeIndicadorPagamento::ipVista;
    p->tPag = TDFeFormaPagamento::fpCartaoDebito;
    // The payment of 501 goes with the change of 1 set below.
    p->vPag = Currency(501);
    p->tpIntegra = TtpIntegra::tiPagIntegrado;
    p->CNPJ = QStringLiteral("01027058000191");
    p->tBand = TDFeBandeiraCartao::bcVisa;
    p->cAut = QStringLiteral("123456");
    n.pag.vTroco = Currency(1);

    n.infIntermed.CNPJ = QStringLiteral("02536490000170");
    n.infIntermed.idCadIntTran = QStringLiteral("loja-exemplo");
    n.InfAdic.infAdFisco = QStringLiteral("FISCO");
    n.InfAdic.infCpl = QStringLiteral("COMPLEMENTO");
    TobsContCollectionItem* o = n.InfAdic.obsCont.New();
    o->xCampo = QStringLiteral("Pedido");
    o->xTexto = QStringLiteral("9");
    TobsFiscoCollectionItem* of = n.InfAdic.obsFisco.New();
    of->xCampo = QStringLiteral("Lei");
    of->xTexto = QStringLiteral("10637");
    TprocRefCollectionItem* pr = n.InfAdic.procRef.New();
    pr->nProc = QStringLiteral("PROC-1");
    pr->tpAto = TtpAto::taTermoAcordo;
    n.exporta.UFSaidaPais = QStringLiteral("SP");
    n.exporta.xLocExporta = QStringLiteral("SANTOS");
    n.exporta.xLocDespacho = QStringLiteral("CAMPINAS");
    n.compra.xNEmp = QStringLiteral("EMP-1");
    n.compra.xPed = QStringLiteral("PED-1");
    n.cana.safra = QStringLiteral("2023/2024");
    n.cana.ref = QStringLiteral("05/2024");
    TForDiaCollectionItem* f = n.cana.fordia.New();
    f->dia = 1;
    f->qtde = Currency(10);
    n.cana.qTotMes = 10;
    n.cana.qTotGer = 10;
    TDeducCollectionItem* de = n.cana.deduc.New();
    de->xDed = QStringLiteral("TAXA");
    de->vDed = Currency(1);
    // The sugar cane amounts agree with each other: 100 less the deduction of 1 leaves the net 99.
    n.cana.vFor = Currency(100);
    n.cana.vTotDed = Currency(1);
    n.cana.vLiqFor = Currency(99);
    n.infRespTec.CNPJ = QStringLiteral("02536490000170");
    n.infRespTec.xContato = QStringLiteral("SUPORTE");
    n.infRespTec.email = QStringLiteral("suporte@exemplo.com.br");
    n.infRespTec.fone = QStringLiteral("1133334444");

    TNFeXmlWriter w(n);
    // These two are set on the writer and not in the model, so they must be in place before
    // GerarXml.
    w.IdCSRT = 1;
    w.CSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    w.GerarXml();
    // Stricter than the schema check that follows: a document filled this completely must not draw
    // a single alert.
    EXPECT_TRUE(w.ListaDeAlertas().isEmpty()) << w.ListaDeAlertas().join('\n').toStdString();

    QFile real(nfeFixture(QStringLiteral("nfe_layout4_com_prot.xml")));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const QString original =
        RemoverEspacosEntreTags(QString::fromUtf8(real.readAll())).remove(QLatin1Char('\r')).remove('\n');
    // Takes everything from the first item up to the transport group, which brings the real
    // document's items and totals in one piece.
    const QString itensETotal = original.mid(original.indexOf(QStringLiteral("<det ")),
                                             original.indexOf(QStringLiteral("<transp>")) -
                                                 original.indexOf(QStringLiteral("<det ")));
    QString documento = xml(w);
    // Removed before the real slice goes in, while the written group is the only one a search can
    // find. Leaving it would give the document two total groups, which the schema refuses.
    documento.remove(grupo(documento, QStringLiteral("total"))); // the real document brings its own
    documento.insert(documento.indexOf(QStringLiteral("<transp>")), itensETotal);
    documento.insert(documento.indexOf(QStringLiteral("</NFe>")),
                     grupo(original, QStringLiteral("Signature")));

    TDFeSSLXmlSignLibXml2 validador;
    QString erro;
    // On failure the text is printed from the transport group onwards, since what stands before it
    // comes largely from the real document.
    EXPECT_TRUE(
        validador.Validar(documento.toUtf8(), talvex::test::schemaPath("nfe/PL_009_V4/nfe_v4.00.xsd"), erro))
        << erro.toStdString() << "\n"
        << documento.mid(documento.indexOf(QStringLiteral("<transp>"))).toStdString();
}

} // namespace nfe_transp_test

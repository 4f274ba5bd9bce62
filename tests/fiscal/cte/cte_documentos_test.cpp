// Carried and previous documents: what each layout and kind writes of them, their units and seals in order,
// the alerts of their checks and limits, and their reading (the keys of every layout included).

#include "cte_xml_teste.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/leitura_xml.h"

using namespace cte_teste;

namespace {

// A valid key of an NF-e of the issuer.
QString chaveNFe() {
    // The arguments are constants, so a test can call this again to build the text it expects. The
    // last one, 55, is the model of an NF-e.
    return RUVeDFeUtil::GerarChaveAcesso(35, QDate(2026, 4, 1), QStringLiteral("11222333000181"), 1, 100, 1,
                                         87654321, 55);
}

// The group as the writer of a document of that layout and kind makes it.
struct GrupoEscrito {
    // Empty when the group's function returned no node, which is how the tests see that a group
    // was not written.
    QString xml;
    QStringList alertas;
};

// Fills a model 57 document, lets opcoes set up the writer, writes the whole document once and
// then calls grupo on the same writer. The order matters: options set after GerarXml would miss
// that run, and without the clearing that follows it the document's own alerts would mix with the
// group's.
GrupoEscrito escreverGrupo(double versao, TCTeTipoCTe tipo,
                           const std::function<TCTeXmlWriter::Node(TCTeXmlWriter&)>& grupo,
                           const std::function<void(TCTeXmlWriter&)>& opcoes = {}) {
    TCTe c;
    preencher(c, 57, versao, tipo);
    TCTeXmlWriter w(c);
    if (opcoes)
        opcoes(w);
    w.GerarXml();
    w.ListaDeAlertas().clear();
    const TCTeXmlWriter::Node n = grupo(w);
    return {n ? QString::fromUtf8(n->OuterXml()) : QString(), w.ListaDeAlertas()};
}

// Adds one free cargo unit and one transport unit that carries a nested cargo unit. The
// identifications and the two seals differ, so a unit written in the wrong place or order changes
// the text the tests compare.
void unidades(TinfUnidCargaCollection& carga, TinfUnidTranspCollection& transp) {
    TinfUnidTranspCollectionItem* t = transp.New();
    t->tpUnidTransp = TUnidTransp::utRodoReboque;
    t->idUnidTransp = QStringLiteral("ABC1234");
    t->lacUnidTransp->New()->nLacre = QStringLiteral("L1");
    TinfUnidCargaCollectionItem* dentro = t->infUnidCarga->New();
    dentro->tpUnidCarga = TUnidCarga::ucULD;
    dentro->idUnidCarga = QStringLiteral("U1");
    // Prints as 1.500 in 4.00 and as 1.50 in 3.00, so one value shows both precisions.
    t->qtdRat = 1.5;
    TinfUnidCargaCollectionItem* u = carga.New();
    u->tpUnidCarga = TUnidCarga::ucContainer;
    u->idUnidCarga = QStringLiteral("CONT1");
    u->lacUnidCarga->New()->nLacre = QStringLiteral("L2");
}

// One paper invoice, one NF-e and one other document. The invoice's amounts other than vNF stay
// unset and are expected as 0.00, not left out.
void documentos(TInfDoc& d) {
    TInfNFCollectionItem* nf = d.infNF->New();
    nf->modelo = TCTeModeloNF::moNF011AAvulsa;
    nf->serie = QStringLiteral("1");
    // The dot goes when written: 12.345 becomes 12345 here, while the same text in infOutros keeps
    // its dot.
    nf->nDoc = QStringLiteral("12.345");
    nf->dEmi = QDateTime(QDate(2026, 4, 1), QTime(0, 0));
    nf->vNF = Currency(100);
    nf->nCFOP = 5102;
    // Refused by the SUFRAMA check, which runs when ValidarInscricoes is on; the 4.00 case leaves
    // that option alone and expects no alert about the PIN.
    nf->PIN = QStringLiteral("123");
    unidades(*nf->infUnidCarga, *nf->infUnidTransp);
    TInfNFeCollectionItem* nfe = d.infNFe->New();
    nfe->chave = chaveNFe();
    TInfOutrosCollectionItem* o = d.infOutros->New();
    o->tpDoc = TCTeTipoDocumento::tdOutros;
    o->descOutros = QStringLiteral("PEDIDO");
    o->nDoc = QStringLiteral("12.345");
}

} // namespace

TEST(CTeDocumentos, CarriedDocumentsCaseByCase) {
    using T = TCTeTipoCTe;
    TInfDoc vazio;
    EXPECT_TRUE(
        escreverGrupo(4, T::tcNormal, [&](TCTeXmlWriter& w) { return w.GerarInfDoc(vazio); }).xml.isEmpty());

    // A single infDCe is enough to open infDoc. The comparison is of the whole text, so an empty
    // element for one of the other lists would fail it.
    TInfDoc soDCe;
    soDCe.infDCe->New()->chave = ChaveReferenciada;
    EXPECT_EQ(escreverGrupo(4, T::tcNormal, [&](TCTeXmlWriter& w) { return w.GerarInfDoc(soDCe); }).xml,
              QStringLiteral("<infDoc><infDCe><chave>%1</chave></infDCe></infDoc>").arg(ChaveReferenciada));

    TInfDoc d;
    documentos(d);
    const GrupoEscrito v4 = escreverGrupo(4, T::tcNormal, [&](TCTeXmlWriter& w) { return w.GerarInfDoc(d); });
    // Paper invoice: its number as digits, cargo units then transport units; a transport unit holds its
    // seals, its cargo units and last its apportioned quantity (three decimals in 4.00).
    EXPECT_TRUE(
        tem(v4.xml,
            QStringLiteral(
                "<infNF><mod>01</mod><serie>1</serie><nDoc>12345</nDoc><dEmi>2026-04-01</dEmi>"
                "<vBC>0.00</vBC><vICMS>0.00</vICMS><vBCST>0.00</vBCST><vST>0.00</vST><vProd>0.00</vProd>"
                "<vNF>100.00</vNF><nCFOP>5102</nCFOP><PIN>123</PIN><infUnidCarga><tpUnidCarga>1</tpUnidCarga>"
                "<idUnidCarga>CONT1</idUnidCarga><lacUnidCarga><nLacre>L2</nLacre></lacUnidCarga>"
                "</infUnidCarga><infUnidTransp><tpUnidTransp>2</tpUnidTransp><idUnidTransp>ABC1234"
                "</idUnidTransp><lacUnidTransp><nLacre>L1</nLacre></lacUnidTransp><infUnidCarga>"
                "<tpUnidCarga>2</tpUnidCarga><idUnidCarga>U1</idUnidCarga></infUnidCarga>"
                "<qtdRat>1.500</qtdRat></infUnidTransp></infNF>")))
        << v4.xml.toStdString();
    EXPECT_TRUE(tem(v4.xml, QStringLiteral("<infNFe><chave>%1</chave></infNFe>").arg(chaveNFe())));
    EXPECT_TRUE(tem(
        v4.xml,
        QStringLiteral(
            "<infOutros><tpDoc>99</tpDoc><descOutros>PEDIDO</descOutros><nDoc>12.345</nDoc></infOutros>")));
    EXPECT_TRUE(v4.alertas.filter(QStringLiteral("PIN")).isEmpty()) << "the PIN is checked only when asked";
    EXPECT_TRUE(v4.alertas.filter(QStringLiteral("chave")).isEmpty()) << v4.alertas.join('\n').toStdString();

    // The same data in 3.00 with the registration check on: the quantity loses a decimal and the
    // PIN gives exactly one alert.
    const GrupoEscrito v3 = escreverGrupo(
        3, T::tcNormal, [&](TCTeXmlWriter& w) { return w.GerarInfDoc(d); },
        [](TCTeXmlWriter& w) { w.Opcoes().ValidarInscricoes = true; });
    EXPECT_TRUE(tem(v3.xml, QStringLiteral("<qtdRat>1.50</qtdRat>")));
    EXPECT_EQ(
        v3.alertas.filter(QStringLiteral("ID:#277/PIN(Inscrição na SUFRAMA) - Conteúdo inválido")).size(), 1)
        << v3.alertas.join('\n').toStdString();

    // The simplified CT-e's items name the key chNFe; more than 990 of a kind give one alert each list.
    TInfNFeCollection notas;
    // 991 is one above the limit of 990. The repeated key raises no alert of its own, as the exact
    // list below shows.
    for (int i = 0; i < 991; ++i)
        notas.New()->chave = chaveNFe();
    GrupoEscrito simp;
    {
        // escreverGrupo takes a function returning one node, while GerarInfNFe returns a list of
        // them, so its steps are repeated here: fill, write, clear the alerts, call.
        TCTe c;
        preencher(c, 57, 4, T::tcCTeSimp);
        TCTeXmlWriter w(c);
        w.GerarXml();
        w.ListaDeAlertas().clear();
        const TCTeXmlWriter::Nodes ns = w.GerarInfNFe(notas);
        // Passing the limit drops nothing: the 991 nodes are returned and the excess shows in the
        // alerts alone.
        ASSERT_EQ(ns.size(), 991u);
        simp.xml = QString::fromUtf8(ns.front()->OuterXml());
        simp.alertas = w.ListaDeAlertas();
    }
    EXPECT_EQ(simp.xml, QStringLiteral("<infNFe><chNFe>%1</chNFe></infNFe>").arg(chaveNFe()));
    // Comparing the whole list proves a single alert for the 991 items, with nothing else raised
    // about their keys.
    EXPECT_EQ(simp.alertas,
              QStringList{QStringLiteral(
                  "TAG: ID:#297/infNFe(Informações da Nota Fiscal Eletrônica) - Número de "
                  "ocorrências maior que o máximo permitido - Máximo 990.")})
        << simp.alertas.join(QLatin1Char('|')).toStdString();
}

TEST(CTeDocumentos, PreviousDocumentsByLayout) {
    using T = TCTeTipoCTe;
    TDocAnt d;
    TEmiDocAntCollectionItem* e = d.emiDocAnt->New();
    e->CNPJCPF = QStringLiteral("11444777000161");
    e->IE = QStringLiteral("ISENTO");
    e->UF = QStringLiteral("SP");
    e->xNome = QStringLiteral("TRANSPORTADORA ANTERIOR");
    // Three groups against a maximum of two, so the alert about idDocAnt comes once.
    for (int i = 0; i < 3; ++i) {
        TIdDocAntCollectionItem* id = e->idDocAnt->New();
        TIdDocAntPapCollectionItem* p = id->idDocAntPap->New();
        p->tpDoc = TCTeTipoDocumentoAnterior::daCTRC;
        p->serie = QStringLiteral("1");
        p->nDoc = QStringLiteral("77");
        p->dEmi = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        TIdDocAntEleCollectionItem* ele = id->idDocAntEle->New();
        // Both key fields are filled because the layout picks between them: 4.00 writes chCTe and
        // 2.00 writes chave.
        ele->chCTe = ChaveReferenciada;
        ele->chave = ChaveReferenciada;
    }
    const GrupoEscrito v4 = escreverGrupo(4, T::tcNormal, [&](TCTeXmlWriter& w) { return w.GerarDocAnt(d); });
    EXPECT_TRUE(
        tem(v4.xml,
            QStringLiteral("<docAnt><emiDocAnt><CNPJ>11444777000161</CNPJ><IE>ISENTO</IE><UF>SP</UF>"
                           "<xNome>TRANSPORTADORA ANTERIOR</xNome><idDocAnt><idDocAntPap><tpDoc>00</tpDoc>"
                           "<serie>1</serie><nDoc>77</nDoc><dEmi>2026-03-01</dEmi></idDocAntPap>"
                           "<idDocAntEle><chCTe>%1</chCTe></idDocAntEle></idDocAnt>")
                .arg(ChaveReferenciada)))
        << v4.xml.toStdString();
    EXPECT_EQ(v4.alertas, QStringList{QStringLiteral(
                              "TAG:<docAnt><emiDocAnt> ID:#351/idDocAnt(Documentos de transporte anterior) - "
                              "Número de ocorrências maior que o máximo permitido - Máximo 02.")})
        << v4.alertas.join(QLatin1Char('|')).toStdString();
    const GrupoEscrito v2 = escreverGrupo(2, T::tcNormal, [&](TCTeXmlWriter& w) { return w.GerarDocAnt(d); });
    EXPECT_TRUE(
        tem(v2.xml, QStringLiteral("<idDocAntEle><chave>%1</chave></idDocAntEle>").arg(ChaveReferenciada)));
    // A person without a registration: neither IE nor UF, which the layout pairs.
    e->CNPJCPF = QStringLiteral("52998224725");
    // Only IE is emptied. UF still holds SP, yet the expected text passes straight from CPF to
    // xNome, so UF is dropped with it. With 11 digits in place of 14, the element is CPF and no
    // longer CNPJ.
    e->IE.clear();
    const GrupoEscrito pessoa =
        escreverGrupo(4, T::tcNormal, [&](TCTeXmlWriter& w) { return w.GerarDocAnt(d); });
    EXPECT_TRUE(tem(pessoa.xml, QStringLiteral("<emiDocAnt><CPF>52998224725</CPF><xNome>")));
}

TEST(CTeDocumentos, ReadBackWithTheKeysOfEveryLayout) {
    TRUVeXmlDocument doc;
    // The text mixes the key names of several layouts: chNFe for the invoice, chave for the
    // previous document. Both placeholders are filled in one call, %2 going to each of its three
    // places.
    doc.LoadFromXml(
        QStringLiteral(
            "<infCTeNorm xmlns=\"%1\"><infDoc><infNF><mod>04</mod><serie>2</serie><nDoc>9</nDoc>"
            "<dEmi>2026-04-01</dEmi><vNF>10.50</vNF><nCFOP>5102</nCFOP><infUnidTransp><tpUnidTransp>1"
            "</tpUnidTransp><idUnidTransp>X</idUnidTransp><lacUnidTransp><nLacre>L</nLacre></lacUnidTransp>"
            "<qtdRat>2.125</qtdRat></infUnidTransp></infNF><infNFe><chNFe>%2</chNFe></infNFe>"
            "<infOutros><tpDoc>99</tpDoc><nDoc>12.345</nDoc></infOutros><infDCe><chave>%2</chave></infDCe>"
            "</infDoc><docAnt><emiDocAnt><CPF>52998224725</CPF><xNome>A</xNome><idDocAnt><idDocAntEle>"
            "<chave>%2</chave></idDocAntEle></idDocAnt></emiDocAnt></docAnt></infCTeNorm>")
            .arg(Ns, ChaveReferenciada)
            .toUtf8());
    TCTe c;
    TCTeXmlReader r(&c);
    TInfDoc d;
    d.infNF->New(); // the lists are filled afresh
    r.LerInfDoc(talvex::dfe::filho(doc.Root(), "infDoc"), d);
    // An appending reader would give 2 here, because of the item added beforehand. The assertion
    // also protects the Items(0) calls that follow.
    ASSERT_EQ(d.infNF->Count(), 1);
    EXPECT_EQ(d.infNF->Items(0)->modelo, TCTeModeloNF::moNFProdutor);
    // Currency counts in ten-thousandths, so 10.50 is 105000 raw.
    EXPECT_EQ(d.infNF->Items(0)->vNF, Currency::fromRaw(105000));
    EXPECT_EQ(d.infNF->Items(0)->infUnidTransp->Items(0)->lacUnidTransp->Items(0)->nLacre,
              QStringLiteral("L"));
    // 2.125 has an exact binary form, so comparing the doubles for equality is sound, and the
    // third decimal must survive.
    EXPECT_EQ(d.infNF->Items(0)->infUnidTransp->Items(0)->qtdRat, 2.125);
    EXPECT_EQ(d.infNFe->Items(0)->chave, ChaveReferenciada) << "chNFe read into chave";
    EXPECT_EQ(d.infOutros->Items(0)->nDoc, QStringLiteral("12.345"));
    EXPECT_EQ(d.infDCe->Items(0)->chave, ChaveReferenciada);
    TDocAnt a;
    r.LerDocAnt(talvex::dfe::filho(doc.Root(), "docAnt"), a);
    ASSERT_EQ(a.emiDocAnt->Count(), 1);
    EXPECT_EQ(a.emiDocAnt->Items(0)->CNPJCPF, QStringLiteral("52998224725"));
    EXPECT_EQ(a.emiDocAnt->Items(0)->idDocAnt->Items(0)->idDocAntEle->Items(0)->chave, ChaveReferenciada)
        << "the key of layout 2.00 is read";

    // A unit code outside its table, or a model, is refused by element.
    doc.LoadFromXml(
        QStringLiteral("<infDoc xmlns=\"%1\"><infNF><mod>07</mod></infNF></infDoc>").arg(Ns).toUtf8());
    try {
        r.LerInfDoc(doc.Root(), d);
        // Reached when no exception came; ADD_FAILURE records the failure without throwing, so the
        // handler does not hide it.
        ADD_FAILURE() << "model 07 read";
    } catch (const ERUVeException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("mod: '07'"))) << e.Message().toStdString();
    }
}

// The CT-e's kinds, layouts and modals as golden documents: each written byte for byte, read and written back
// to the same bytes; those of layouts 3.00 and 4.00, signed, valid against their document schema with their
// modal group valid against its modal schema. Then the modal rules case by case and what the reader refuses.

#include "cte_xml_teste.h"

using namespace cte_teste;

namespace cte_modais_teste {

// All 44 digits are needed where the schema checks the key's pattern. The containers, the legs of
// the simplified CT-e and the substitutes share it.
const QString ChaveNFe = QStringLiteral("35260411444777000161550010000012341000012343");

// Fills the fields of the old and the new layouts together and leaves the choice to the writer:
// 4.00 drops xLAgEmi, IdT and cIMP, which 2.00 or 3.00 may carry. One filler can thus serve the
// goldens and the rule cases of different layouts.
void aereo(TAereo& a) {
    // Short on purpose: the writer pads it to nine digits, 000000123, and the reader has to bring
    // back 123.
    a.nMinu = 123;
    a.nOCA = QStringLiteral("12345678901");
    a.dPrevAereo = QDateTime(QDate(2026, 4, 12), QTime(0, 0));
    a.xLAgEmi = QStringLiteral("AGENTE SP");
    a.IdT = QStringLiteral("TOMADOR-7");
    a.natCarga->xDime = QStringLiteral("0100X0200X0300");
    // This code is written 01 in layout 4.00 and 1 in 2.00, while the next one is 99 in both, so
    // the pair shows the padding where it matters.
    a.natCarga->cinfManu->New()->nInfManu = TpInfManu::imCEEAV;
    a.natCarga->cinfManu->New()->nInfManu = TpInfManu::imOUTRO;
    a.natCarga->cIMP = QStringLiteral("ABC");
    a.tarifa->CL = QStringLiteral("G");
    a.tarifa->cTar = QStringLiteral("1234");
    a.tarifa->vTar = Currency(150);
    TPeriCollectionItem* p = a.peri->New();
    p->nONU = QStringLiteral("1203");
    p->qTotEmb = QStringLiteral("10 CAIXAS");
    p->qTotProd = QStringLiteral("12.5000");
    // Written as 3; the test of refused codes looks for that text in the stored air document.
    p->uniAP = TpUniMed::umLitros;
}

// Two barges stay below the limit of three, so this filler alone raises no alert about
// repetitions. The three containers cover paper invoices with seals, an NF-e without seals, and a
// container with nothing but its number.
void aquav(TAquav& a) {
    a.vPrest = Currency(150);
    a.vAFRMM = Currency(37.5);
    a.xNavio = QStringLiteral("NAVIO EXEMPLO");
    a.balsa->New()->xBalsa = QStringLiteral("BALSA 1");
    a.balsa->New()->xBalsa = QStringLiteral("BALSA 2");
    a.nViag = QStringLiteral("123");
    a.direc = TCTeDirecao::drSul;
    a.irin = QStringLiteral("PP1234");
    a.tpNav = TTipoNavegacao::tnCabotagem;
    TdetContCollectionItem* c = a.detCont->New();
    c->nCont = QStringLiteral("ABCU1234567");
    c->Lacre->New()->nLacre = QStringLiteral("L-1");
    c->Lacre->New()->nLacre = QStringLiteral("L-2");
    TInfNFAquavCollectionItem* nf = c->infDoc->infNF->New();
    nf->serie = QStringLiteral("1");
    // Typed with a dot to show that the writer keeps the digits only: 12345 in the XML.
    nf->nDoc = QStringLiteral("12.345");
    nf->unidRat = 1.5;
    // A container's documents are paper invoices or NF-e, not both.
    TdetContCollectionItem* c2 = a.detCont->New();
    c2->nCont = QStringLiteral("ABCU7654321");
    TInfNFeAquavCollectionItem* nfe = c2->infDoc->infNFe->New();
    nfe->chave = ChaveNFe;
    nfe->unidRat = 2.5;
    a.detCont->New()->nCont = QStringLiteral("ABCU0000001");
}

void ferroviaEnvolvida(TFerroEnvCollection& l) {
    TFerroEnvCollectionItem* e = l.New();
    // Punctuated as a user might type it; the schema takes the 14 digits alone.
    e->CNPJ = QStringLiteral("11.444.777/0001-61");
    e->cInt = QStringLiteral("F-01");
    e->IE = QStringLiteral("111111111111");
    e->xNome = QStringLiteral("FERROVIA EXEMPLO SA");
    TEnderFerro& a = *e->enderFerro;
    a.xLgr = QStringLiteral("AVENIDA DOS TRILHOS");
    a.nro = QStringLiteral("10");
    a.xBairro = QStringLiteral("ESTACAO");
    a.cMun = 3550308;
    a.xMun = QStringLiteral("SAO PAULO");
    // Held as a number, so the postcode 01001000 loses its leading zero here and is expected back
    // as 1001000.
    a.CEP = 1001000;
    a.UF = QStringLiteral("SP");
    // A railway with neither document nor name is skipped.
    l.New()->cInt = QStringLiteral("VAZIA");
}

// Serves layouts 2.00 and 4.00. What only the older one carries, such as the wagons, is added by
// the 2.00 golden itself.
void ferrov(TFerrov& f) {
    // Mutual traffic is what brings out trafMut and the railways; with the railway's own traffic
    // the writer leaves both out, even when they are filled.
    f.tpTraf = TCTeTipoTrafego::ttMutuo;
    f.trafMut->respFat = TCTeTrafegoMutuo::tmOrigem;
    // Differs from respFat above, so the two fields swapped by mistake would change the golden.
    f.trafMut->ferrEmi = TCTeTrafegoMutuo::tmDestino;
    f.trafMut->vFrete = Currency(500);
    f.trafMut->chCTeFerroOrigem = ChaveReferenciada;
    f.fluxo = QStringLiteral("FLX-01");
    ferroviaEnvolvida(*f.ferroEnv);
}

void rodo200(TRodo& r) {
    r.dPrev = QDateTime(QDate(2026, 4, 14), QTime(0, 0));
    // Full load is a condition for the rest: with ltNao the writer leaves out the vehicles and the
    // drivers filled below.
    r.lota = TCTeLotacao::ltSim;
    r.CIOT = QStringLiteral("123456789012");
    TValePedCollectionItem* v = r.valePed->New();
    v->CNPJForn = QStringLiteral("11444777000161");
    v->nCompra = QStringLiteral("VP-900");
    v->CNPJPg = QStringLiteral("11222333000181");
    v->vValePed = Currency(42.5);
    TVeicCollectionItem* veic = r.veic->New();
    // Text, not a number: the letter and the leading zero have to survive the reading.
    veic->cInt = QStringLiteral("A-012");
    veic->RENAVAM = QStringLiteral("123456789");
    veic->placa = QStringLiteral("ABC1234");
    veic->tara = 8000;
    veic->capKG = 25000;
    veic->capM3 = 90;
    veic->tpProp = TCTeTipoPropriedade::tpTerceiro;
    veic->tpVeic = TCTeTipoVeiculo::tvTracao;
    veic->tpRod = TTipoRodado::trCavaloMecanico;
    veic->tpCar = TTipoCarroceria::tcFechada;
    veic->UF = QStringLiteral("SP");
    // The dots and the dash are gone after a round trip: the reading test expects 52998224725.
    veic->Prop->CNPJCPF = QStringLiteral("529.982.247-25");
    veic->Prop->RNTRC = QStringLiteral("87.654.321");
    veic->Prop->xNome = QStringLiteral("JOSE DA SILVA");
    veic->Prop->IE = QStringLiteral("ISENTO");
    veic->Prop->UF = QStringLiteral("SP");
    veic->Prop->tpProp = TtpProp::tpTACAgregado;
    r.lacRodo->New()->nLacre = QStringLiteral("LACRE-77");
    TMotoCollectionItem* m = r.moto->New();
    m->xNome = QStringLiteral("MOTORISTA EXEMPLO");
    m->CPF = QStringLiteral("52998224725");
}

// One stored document: which file, which layout and modal, what to fill on top of preencherNormal,
// and which schemas to check it against.
struct Golden {
    const char* arquivo;
    double versao;
    TModal modal;
    // May be empty, as for road 3.00, which takes preencherNormal as it is; the caller tests it
    // before the call.
    std::function<void(TCTe&)> preparar;
    // Under the schema folder; none for layout 2.00, whose package is not shipped.
    const char* esquema;
    // Needed together with esquemaModal whenever esquema is given, since the test turns both into
    // strings without looking for null. The three are null together in the 2.00 entries.
    const char* grupoModal;
    const char* esquemaModal;
};

const char* const Cte400 = "cte/PL_CTe_400/cte_v4.00.xsd";
const char* const Cte300 = "cte/PL_CTe_300a_NT2022.001/cte_v3.00.xsd";

std::vector<Golden> goldens() {
    using M = TModal;
    return {
        {"cte_aereo_v4.00.xml", 4, M::mdAereo, [](TCTe& c) { aereo(*c.infCTeNorm->aereo); }, Cte400, "aereo",
         "cte/PL_CTe_400/cteModalAereo_v4.00.xsd"},
        {"cte_aquav_v4.00.xml", 4, M::mdAquaviario, [](TCTe& c) { aquav(*c.infCTeNorm->aquav); }, Cte400,
         "aquav", "cte/PL_CTe_400/cteModalAquaviario_v4.00.xsd"},
        {"cte_ferrov_v4.00.xml", 4, M::mdFerroviario, [](TCTe& c) { ferrov(*c.infCTeNorm->ferrov); }, Cte400,
         "ferrov", "cte/PL_CTe_400/cteModalFerroviario_v4.00.xsd"},
        {"cte_duto_v4.00.xml", 4, M::mdDutoviario,
         [](TCTe& c) {
             TDuto& d = *c.infCTeNorm->duto;
             // Four decimals going in, while the writer gives this tariff six, so it comes out as
             // 0.123400.
             d.vTar = Currency(0.1234);
             d.dIni = QDateTime(QDate(2026, 4, 1), QTime(0, 0));
             d.dFim = QDateTime(QDate(2026, 4, 30), QTime(0, 0));
         },
         Cte400, "duto", "cte/PL_CTe_400/cteModalDutoviario_v4.00.xsd"},
        {"cte_multimodal_v4.00.xml", 4, M::mdMultimodal,
         [](TCTe& c) {
             TMultimodal& m = *c.infCTeNorm->multimodal;
             m.COTM = QStringLiteral("COTM-2026-1");
             m.indNegociavel = TDFeindNegociavel::inNegociavel;
             m.xSeg = QStringLiteral("SEGURADORA EXEMPLO");
             m.CNPJ = QStringLiteral("11444777000161");
             m.nApol = QStringLiteral("AP-1");
             m.nAver = QStringLiteral("AV-1");
             // The service type sits in ide, outside the modal group, so choosing the modal alone
             // would not set it.
             c.ide->tpServ = TCTeTipoServico::tsMultimodal;
         },
         Cte400, "multimodal", "cte/PL_CTe_400/cteMultiModal_v4.00.xsd"},
        {"cte_rodo_v3.00.xml",
         3,
         M::mdRodoviario,
         {},
         Cte300,
         "rodo",
         "cte/PL_CTe_300a_NT2022.001/cteModalRodoviario_v3.00.xsd"},
        {"cte_aereo_v3.00.xml", 3, M::mdAereo, [](TCTe& c) { aereo(*c.infCTeNorm->aereo); }, Cte300, "aereo",
         "cte/PL_CTe_300a_NT2022.001/cteModalAereo_v3.00.xsd"},
        {"cte_rodo_v2.00.xml", 2, M::mdRodoviario,
         [](TCTe& c) {
             rodo200(*c.infCTeNorm->rodo);
             // In layout 2.00 the insurance and the dangerous goods hang on infCTeNorm, beside the
             // modal and not inside it.
             TSegCollectionItem* s = c.infCTeNorm->seg->New();
             s->respSeg = TCTeRspSeg::rsTomadorServico;
             s->xSeg = QStringLiteral("SEGURADORA EXEMPLO");
             s->nApol = QStringLiteral("AP-1");
             s->nAver = QStringLiteral("AV-1");
             s->vCarga = Currency(25000);
             TPeriCollectionItem* p = c.infCTeNorm->peri->New();
             p->nONU = QStringLiteral("1203");
             p->xNomeAE = QStringLiteral("GASOLINA");
             p->xClaRisco = QStringLiteral("3");
             p->grEmb = QStringLiteral("II");
             p->qTotProd = QStringLiteral("200 L");
             p->qVolTipo = QStringLiteral("10 BOMBONAS");
             // Text with a minus sign, which the reading test expects back unchanged.
             p->pontoFulgor = QStringLiteral("-43");
         },
         nullptr, nullptr, nullptr},
        {"cte_ferrov_v2.00.xml", 2, M::mdFerroviario,
         [](TCTe& c) {
             TFerrov& f = *c.infCTeNorm->ferrov;
             ferrov(f);
             f.idTrem = QStringLiteral("T-77");
             f.vFrete = Currency(500);
             for (int i = 1; i <= 2; ++i) {
                 TDetVagCollectionItem* v = f.detVag->New();
                 // Gives 1234561 and 1234562. Distinct numbers let the reading test tell whether
                 // the wagons kept their order.
                 v->nVag = 1234560 + i;
                 v->cap = Currency(80);
                 v->tpVag = QStringLiteral("HFE");
                 v->pesoR = Currency(62.5);
                 v->pesoBC = Currency(64);
             }
         },
         nullptr, nullptr, nullptr},
    };
}

// A modal group held in the open content, in a file of its own with the layout's namespace.
bool modalValido(const QString& xml, const char* grupo, const char* esquema, const QTemporaryDir& dir,
                 QString* saida) {
    // The document schema leaves the content of infModal open, so validating the whole CT-e says
    // nothing about the modal group. Here the group is cut out and checked alone.
    const QString g = QString::fromLatin1(grupo);
    QString trecho = elemento(xml, g);
    // The cut loses the namespace that the root element declared, so the opening tag is replaced
    // by one that declares it. For aereo the first 5 + 2 = 7 characters, "<aereo>", are replaced;
    // this counts on the tag having no attributes.
    trecho.replace(0, g.size() + 2, QStringLiteral("<%1 xmlns=\"%2\">").arg(g, Ns));
    const QString arquivo = dir.filePath(g + QStringLiteral(".xml"));
    // When the file can't be written the validator isn't run and the result is false.
    return gravarTexto(arquivo, trecho) && validoContra(QString::fromLatin1(esquema), arquivo, saida);
}

// The signing program fills in a signature template that is already in the text, so the writer is
// told to put one there. The first and the second writing have to use the same option, or the
// comparison of the two would fail on the template alone.
const auto comAssinatura = [](TCTeXmlWriter& w) {
    w.Opcoes().GerarTagAssinatura = TRUVeTagAssinatura::taSempre;
};

} // namespace cte_modais_teste

using namespace cte_modais_teste;

TEST(CTeModais, GoldensByKindLayoutAndModal) {
    // Every golden reuses the same file names in this folder, each overwriting the last; the
    // folder disappears with the object.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Golden& g : goldens()) {
        SCOPED_TRACE(g.arquivo);
        TCTe c;
        preencherNormal(c, g.versao);
        // Set after preencherNormal, which fills the document as a whole, and before preparar,
        // which may still change ide, as the multimodal entry does.
        c.ide->modal = g.modal;
        if (g.preparar)
            g.preparar(c);
        const Escrito e = escrever(c, comAssinatura);
        conferirGolden(g.arquivo, e.xml);

        TCTe lido;
        lerDocumento(lido, e.xml.toUtf8());
        // Clears the mark of a document read from a file, so the second writing builds the XML
        // from the fields as the first did and any field the reader lost shows up.
        lido.lidoDeArquivo = false;
        // Compared as standard strings, so that GoogleTest prints readable text when they differ.
        EXPECT_EQ(escrever(lido, comAssinatura).xml.toStdString(), e.xml.toStdString())
            << "the reading missed something";
        // The 2.00 documents stop here, checked by golden and round trip alone.
        if (!g.esquema)
            continue;
        const QString arquivo = dir.filePath(QStringLiteral("cte.xml")),
                      assinado = dir.filePath(QStringLiteral("assinado.xml"));
        // A failure here or in the signing ends the whole test, leaving the later goldens
        // unchecked; the validations below only record theirs and go on.
        ASSERT_TRUE(gravarTexto(arquivo, e.xml));
        QString saida;
        ASSERT_TRUE(assinarArquivo(arquivo, assinado, &saida)) << saida.toStdString();
        EXPECT_TRUE(validoContra(QString::fromLatin1(g.esquema), assinado, &saida)) << saida.toStdString();
        // The unsigned text will do, because the signature lies outside the modal group.
        EXPECT_TRUE(modalValido(e.xml, g.grupoModal, g.esquemaModal, dir, &saida)) << saida.toStdString();
    }
}

// Reads the stored files instead of writing first, so an error made alike by writer and reader
// can't cancel itself out.
TEST(CTeModais, ReadingKeepsWhatOlderLayoutsCarry) {
    // Layout 2.00 keeps the railways and the wagons under ferrov, and the vehicle's internal code is text.
    TCTe ferro;
    lerDocumento(ferro, lerArquivo(caminhoGolden("cte_ferrov_v2.00.xml")));
    const TFerrov& f = *ferro.infCTeNorm->ferrov;
    // ferroviaEnvolvida() fills two railways, but the one without document or name was never
    // written.
    ASSERT_EQ(f.ferroEnv->Count(), 1);
    EXPECT_EQ(f.ferroEnv->Items(0)->enderFerro->CEP, 1001000);
    ASSERT_EQ(f.detVag->Count(), 2);
    EXPECT_EQ(f.detVag->Items(1)->nVag, 1234562);
    EXPECT_EQ(f.detVag->Items(1)->pesoR, Currency(62.5));

    TCTe rodo;
    lerDocumento(rodo, lerArquivo(caminhoGolden("cte_rodo_v2.00.xml")));
    const TRodo& r = *rodo.infCTeNorm->rodo;
    EXPECT_EQ(r.lota, TCTeLotacao::ltSim);
    ASSERT_EQ(r.veic->Count(), 1);
    EXPECT_EQ(r.veic->Items(0)->cInt, QStringLiteral("A-012"));
    EXPECT_EQ(r.veic->Items(0)->Prop->CNPJCPF, QStringLiteral("52998224725"));
    EXPECT_EQ(r.moto->Items(0)->CPF, QStringLiteral("52998224725"));
    EXPECT_EQ(rodo.infCTeNorm->seg->Items(0)->vCarga, Currency(25000));
    EXPECT_EQ(rodo.infCTeNorm->peri->Items(0)->pontoFulgor, QStringLiteral("-43"));

    // A handling instruction read as the later layouts write it, and as 2.00 does.
    TCTe ar;
    lerDocumento(ar, lerArquivo(caminhoGolden("cte_aereo_v4.00.xml")));
    ASSERT_EQ(ar.infCTeNorm->aereo->natCarga->cinfManu->Count(), 2);
    EXPECT_EQ(ar.infCTeNorm->aereo->natCarga->cinfManu->Items(0)->nInfManu, TpInfManu::imCEEAV);
    // The padded 000000123 has to come back as a plain number.
    EXPECT_EQ(ar.infCTeNorm->aereo->nMinu, 123);
    EXPECT_EQ(ar.infCTeNorm->aereo->peri->Items(0)->uniAP, TpUniMed::umLitros);
}

// Each case fills a document, writes it without signature and looks for pieces of text inside the
// modal. No golden is stored for these variations.
TEST(CTeModais, ModalRulesCaseByCase) {
    struct Caso {
        const char* nome;
        double versao;
        TModal modal;
        std::function<void(TCTe&)> preparar;
        // Pieces often run across a tag boundary, such as "</tarifa><peri>", and so check order
        // and adjacency as well as presence.
        std::vector<QString> presentes;
        std::vector<QString> ausentes;
        // Empty means that no alert about the number of occurrences may appear; otherwise the text
        // to look for.
        QString alerta = {};
        // Read only when alerta is given; the water case has 2, one for the barges and one for the
        // seals.
        int alertas = 1;
    };
    using M = TModal;
    const auto ar = [](TCTe& c) { aereo(*c.infCTeNorm->aereo); };
    const Caso casos[] = {
        {"air 4.00: nature before tariff, no 2.00 fields, the minute padded",
         4,
         M::mdAereo,
         ar,
         {"<aereo><nMinu>000000123</nMinu>",
          "<cInfManu>01</cInfManu><cInfManu>99</cInfManu></natCarga><tarifa>",
          "</tarifa><peri><nONU>1203</nONU>"},
         {"<cIMP>", "<xLAgEmi>", "<IdT>"}},
        {"air 2.00: tariff before nature, short codes, special cargo",
         2,
         M::mdAereo,
         ar,
         {"<IdT>TOMADOR-7</IdT><tarifa>", "<cInfManu>1</cInfManu><cInfManu>99</cInfManu><cIMP>ABC</cIMP>"},
         {"<peri><nONU>1203</nONU><qTotEmb>"}},
        {"air 4.00: a nature with only the special cargo is left out",
         4,
         M::mdAereo,
         [](TCTe& c) {
             aereo(*c.infCTeNorm->aereo);
             // With the dimensions and the handling codes gone only cIMP is left. Layout 4.00
             // doesn't write that field, so the group would be empty and is left out altogether.
             c.infCTeNorm->aereo->natCarga->xDime.clear();
             c.infCTeNorm->aereo->natCarga->cinfManu->Clear();
         },
         {"<dPrevAereo>2026-04-12</dPrevAereo><tarifa>"},
         {"<natCarga>"}},
        {"air 2.00: a nature with only the special cargo is written",
         2,
         M::mdAereo,
         [](TCTe& c) {
             aereo(*c.infCTeNorm->aereo);
             // The same emptying as in the 4.00 case, but 2.00 does write cIMP, so the group
             // stays.
             c.infCTeNorm->aereo->natCarga->xDime.clear();
             c.infCTeNorm->aereo->natCarga->cinfManu->Clear();
         },
         {"</tarifa><natCarga><cIMP>ABC</cIMP></natCarga>"},
         {}},
        {"water 4.00: four barges and four seals, each with one alert",
         4,
         M::mdAquaviario,
         [](TCTe& c) {
             aquav(*c.infCTeNorm->aquav);
             // aquav() already gives two barges and two seals in the first container; two more of
             // each make four against a limit of three. The fourth is still written: the limit
             // alerts and doesn't cut.
             c.infCTeNorm->aquav->balsa->New()->xBalsa = QStringLiteral("BALSA 3");
             c.infCTeNorm->aquav->balsa->New()->xBalsa = QStringLiteral("BALSA 4");
             TLacreCollection& l = *c.infCTeNorm->aquav->detCont->Items(0)->Lacre;
             l.New()->nLacre = QStringLiteral("L-3");
             l.New()->nLacre = QStringLiteral("L-4");
         },
         {"<xBalsa>BALSA 4</xBalsa>", "<nLacre>L-4</nLacre>",
          "<detCont><nCont>ABCU0000001</nCont></detCont><tpNav>1</tpNav></aquav>"},
         {},
         QStringLiteral("Máximo 3"),
         2},
        {"water 2.00: navigation before irin",
         2,
         M::mdAquaviario,
         [](TCTe& c) { aquav(*c.infCTeNorm->aquav); },
         {"<tpNav>1</tpNav><irin>PP1234</irin>", "<infNF><serie>1</serie><nDoc>12345</nDoc>"},
         {"</detCont><tpNav>"}},
        {"rail 4.00 of its own traffic: type and flow only",
         4,
         M::mdFerroviario,
         [](TCTe& c) {
             ferrov(*c.infCTeNorm->ferrov);
             // The mutual traffic and railway groups are still filled by ferrov(), which is the
             // point: the writer decides by the traffic type, not by what is filled.
             c.infCTeNorm->ferrov->tpTraf = TCTeTipoTrafego::ttProprio;
         },
         {"<ferrov><tpTraf>0</tpTraf><fluxo>FLX-01</fluxo></ferrov>"},
         {"<trafMut>", "<ferroEnv>"}},
        {"rail 4.00: a railway without IE has no IE",
         4,
         M::mdFerroviario,
         [](TCTe& c) {
             ferrov(*c.infCTeNorm->ferrov);
             c.infCTeNorm->ferrov->ferroEnv->Items(0)->IE.clear();
         },
         {"<cInt>F-01</cInt><xNome>FERROVIA EXEMPLO SA</xNome><enderFerro>"},
         {"<cInt>VAZIA</cInt>"}},
        {"pipeline: a tariff of 0 left out",
         4,
         M::mdDutoviario,
         [](TCTe& c) { c.infCTeNorm->duto->dIni = QDateTime(QDate(2026, 4, 1), QTime(0, 0)); },
         {"<duto><dIni>2026-04-01</dIni>"},
         {"<vTar>", "<classDuto>"}},
        {"pipeline: six decimals and the classification when set",
         4,
         M::mdDutoviario,
         [](TCTe& c) {
             // Comes out with six decimals, 1.500000. Unlike the case before it, the tariff is not
             // 0 and so is written.
             c.infCTeNorm->duto->vTar = Currency(1.5);
             c.infCTeNorm->duto->classDuto = TclassDuto::tcdGasoduto;
         },
         {"<duto><vTar>1.500000</vTar>", "<classDuto>1</classDuto>"},
         {}},
        {"pipeline: every decimal of the tariff kept",
         4,
         M::mdDutoviario,
         [](TCTe& c) { c.infCTeNorm->duto->vTar = 0.123456; },
         {"<duto><vTar>0.123456</vTar>"},
         {}},
        {"multimodal 3.00 without insurer: no insurance",
         3,
         M::mdMultimodal,
         [](TCTe& c) { c.infCTeNorm->multimodal->COTM = QStringLiteral("C-1"); },
         {"<multimodal><COTM>C-1</COTM><indNegociavel>0</indNegociavel></multimodal>"},
         {"<seg>"}},
        {"road 4.00 keeps only RNTRC and the orders",
         4,
         M::mdRodoviario,
         [](TCTe& c) { rodo200(*c.infCTeNorm->rodo); },
         {"</emiOcc></occ></rodo>"},
         {"<lota>", "<veic>", "<moto>", "<lacRodo>", "<dPrev>"}},
        {"road 2.00 without full load: no vehicles nor drivers",
         2,
         M::mdRodoviario,
         [](TCTe& c) {
             rodo200(*c.infCTeNorm->rodo);
             // rodo200() has filled a vehicle and a driver, so their absence comes from this flag.
             // The seal doesn't depend on it and stays.
             c.infCTeNorm->rodo->lota = TCTeLotacao::ltNao;
         },
         {"<lota>0</lota>", "</valePed><lacRodo><nLacre>LACRE-77</nLacre></lacRodo></rodo>"},
         {"<veic>", "<moto>"}},
        {"road 2.00: five vehicles, one alert",
         2,
         M::mdRodoviario,
         [](TCTe& c) {
             rodo200(*c.infCTeNorm->rodo);
             // One vehicle from rodo200() and four here, plates XYZ0 to XYZ3, make five against a
             // limit of four. The last is still in the XML.
             for (int i = 0; i < 4; ++i)
                 c.infCTeNorm->rodo->veic->New()->placa = QStringLiteral("XYZ%1").arg(i);
         },
         {"<placa>XYZ3</placa>"},
         {},
         QStringLiteral("Máximo 4")},
        {"road 4.00: the RNTRC typed with dots", 4, M::mdRodoviario, {}, {"<RNTRC>12345678</RNTRC>"}, {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TCTe c;
        preencherNormal(c, k.versao);
        c.ide->modal = k.modal;
        if (k.preparar)
            k.preparar(c);
        const Escrito e = escrever(c);
        // The search is limited to the modal because the same tags occur elsewhere: seg and peri,
        // for instance, hang directly on infCTeNorm in layout 2.00.
        const QString modal = elemento(e.xml, QStringLiteral("infModal"));
        for (const QString& p : k.presentes)
            EXPECT_TRUE(tem(modal, p)) << "missing " << p.toStdString() << "\n" << modal.toStdString();
        for (const QString& a : k.ausentes)
            EXPECT_FALSE(tem(modal, a)) << a.toStdString() << "\n" << modal.toStdString();
        // Keeps the alerts about repetitions and drops the rest, so other alerts a case may raise
        // don't disturb it.
        const QStringList repeticoes = e.alertas.filter(QStringLiteral("ocorrências"));
        if (k.alerta.isEmpty())
            EXPECT_TRUE(repeticoes.isEmpty()) << repeticoes.join('\n').toStdString();
        else
            EXPECT_EQ(repeticoes.filter(k.alerta).size(), k.alertas) << repeticoes.join('\n').toStdString();
    }
}

// First shows that valid codes survive a round trip, then changes one code at a time in the same
// text and expects the reader to throw.
TEST(CTeModais, ReaderRefusesPipelineCodesOutsideTheirTable) {
    TCTe c;
    preencherNormal(c);
    c.ide->modal = TModal::mdDutoviario;
    c.infCTeNorm->duto->classDuto = TclassDuto::tcdOleoduto;
    c.infCTeNorm->duto->tpContratacao = TtpContratacao::tcCapacidadeSaida;
    const QString xml = escrever(c).xml;
    TCTe lido;
    lerDocumento(lido, xml.toUtf8());
    EXPECT_EQ(lido.infCTeNorm->duto->classDuto, TclassDuto::tcdOleoduto);
    EXPECT_EQ(lido.infCTeNorm->duto->tpContratacao, TtpContratacao::tcCapacidadeSaida);

    for (const auto& [de, para, mensagem] :
         {std::tuple{"<classDuto>3</classDuto>", "<classDuto>4</classDuto>", "TclassDuto: 4"},
          std::tuple{"<tpContratacao>3</tpContratacao>", "<tpContratacao>X</tpContratacao>",
                     "TtpContratacao: X"}}) {
        SCOPED_TRACE(mensagem);
        TCTe ruim;
        try {
            // Works on a copy, since replace changes the string in place and the second code must
            // start from good text. If the text to change weren't there, the document would be
            // read normally and the failure below would report it.
            lerDocumento(ruim, QString(xml).replace(QLatin1String(de), QLatin1String(para)).toUtf8());
            ADD_FAILURE() << "accepted " << para;
        } catch (const ERUVeException& ex) {
            // The message has to name the code's type and the value refused, such as "TclassDuto:
            // 4".
            EXPECT_TRUE(ex.Message().contains(QLatin1String(mensagem))) << ex.Message().toStdString();
        }
    }
}

namespace cte_modais_teste {

const QString ChaveCTeAnterior = QStringLiteral("35260411444777000161570010000000991000000996");

// A simplified CT-e 4.00 by road of three legs: components, NF-e with their units, previous documents.
void preencherSimplificado(TCTe& c) {
    // Comes first, as the rest adds to the document it leaves.
    preencher(c, 57, 4, TCTeTipoCTe::tcCTeSimp);
    c.ide->tpAmb = TRUVeTipoAmbiente::taHomologacao;
    c.infCarga->vCarga = Currency(30000);
    c.infCarga->proPred = QStringLiteral("ALIMENTOS");
    TInfQCollectionItem* q = c.infCarga->infQ->New();
    q->cUnid = TUnidMed::uKG;
    q->tpMed = QStringLiteral("00");
    q->qCarga = Currency(800);
    // Appends a leg that starts in São Paulo, with the same value to pay and to receive, and
    // returns it for the caller to complete. The leg belongs to c.det.
    const auto perna = [&](int cMunFim, const char* xMunFim, double valor) {
        TdetCollectionItem* d = c.det->New();
        d->cMunIni = 3550308;
        d->xMunIni = QStringLiteral("SAO PAULO");
        d->cMunFim = cMunFim;
        d->xMunFim = QString::fromLatin1(xMunFim);
        d->vPrest = Currency(valor);
        d->vRec = Currency(valor);
        return d;
    };
    TdetCollectionItem* um = perna(3304557, "RIO DE JANEIRO", 100);
    // 80 and 20 add up to the leg's 100. The component of 0 in the middle isn't written, so
    // PEDAGIO is expected at position 1 when read back.
    for (const auto& [nome, valor] :
         {std::pair{"FRETE PESO", 80.0}, std::pair{"ZERADO", 0.0}, std::pair{"PEDAGIO", 20.0}}) {
        TCompCollectionItem* comp = um->Comp->New();
        comp->xNome = QString::fromLatin1(nome);
        comp->vComp = Currency(valor);
    }
    um->infNFe->New()->chave = ChaveNFe;
    TdetCollectionItem* dois = perna(3106200, "BELO HORIZONTE", 30);
    TInfNFeCollectionItem* nfe = dois->infNFe->New();
    nfe->chave = ChaveNFe;
    // The units nest: the NF-e holds a transport unit, which holds its seal and a cargo unit. The
    // reading check follows the same path down to qtdRat.
    TinfUnidTranspCollectionItem* u = nfe->infUnidTransp->New();
    u->tpUnidTransp = TUnidTransp::utRodoTracao;
    u->idUnidTransp = QStringLiteral("ABC1D23");
    u->lacUnidTransp->New()->nLacre = QStringLiteral("LT-1");
    TinfUnidCargaCollectionItem* uc = u->infUnidCarga->New();
    uc->tpUnidCarga = TUnidCarga::ucPallet;
    uc->idUnidCarga = QStringLiteral("PALETE9");
    uc->qtdRat = 1.5;
    TdetCollectionItem* tres = perna(4106902, "CURITIBA", 20);
    TinfDocAntCollectionItem* ant = tres->infdocAnt->New();
    ant->chCTe = ChaveCTeAnterior;
    ant->tpPrest = TtpPrest::tpParcial;
    // Goes with the partial service set above, which names the NF-e carried.
    ant->infNFeTranspParcial->New()->chNFe = ChaveNFe;
    // The simplified CT-e has a modal holder of its own at the top of the document; infCTeNorm
    // isn't used here.
    c.infModal->rodo->RNTRC = QStringLiteral("ISENTO");
    // The sum of the three legs: 100 + 30 + 20. A leg's value changed alone would leave the
    // document inconsistent.
    c.total->vTPrest = Currency(150);
    c.total->vTRec = Currency(150);
}

} // namespace cte_modais_teste

// Follows the same path as the goldens by modal, with two differences: each case has a schema, and
// the writing must raise no alert at all.
TEST(CTeModais, SimplifiedAndSubstituteGoldens) {
    struct Caso {
        const char* arquivo;
        std::function<void(TCTe&)> preparar;
        const char* esquema;
    };
    const Caso casos[] = {
        {"cte_simp_v4.00.xml", preencherSimplificado, "cte/PL_CTe_400/cteSimp_v4.00.xsd"},
        {"cte_substituto_v4.00.xml",
         [](TCTe& c) {
             preencherNormal(c);
             // Relies on preencherNormal having added at least one NF-e; its key is replaced, no
             // second one is added.
             c.infCTeNorm->infDoc->infNFe->Items(0)->chave = ChaveNFe;
             c.ide->tpCTe = TCTeTipoCTe::tcSubstituto;
             c.infCTeNorm->infCteSub->chCte = ChaveReferenciada;
             // In 4.00 the substitute tells by a flag that the taker changes; the 3.00 case below
             // gives the taker's NF-e in tomaICMS instead.
             c.infCTeNorm->infCteSub->indAlteraToma = TIndicador::tiSim;
         },
         Cte400},
        {"cte_substituto_v3.00.xml",
         [](TCTe& c) {
             preencherNormal(c, 3);
             c.infCTeNorm->infDoc->infNFe->Items(0)->chave = ChaveNFe;
             c.ide->tpCTe = TCTeTipoCTe::tcSubstituto;
             c.infCTeNorm->infCteSub->chCte = ChaveReferenciada;
             c.infCTeNorm->infCteSub->tomaICMS->refNFe = ChaveNFe;
         },
         Cte300},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.arquivo);
        TCTe c;
        k.preparar(c);
        const Escrito e = escrever(c, comAssinatura);
        conferirGolden(k.arquivo, e.xml);
        EXPECT_TRUE(e.alertas.isEmpty()) << e.alertas.join('\n').toStdString();
        TCTe lido;
        lerDocumento(lido, e.xml.toUtf8());
        lido.lidoDeArquivo = false;
        EXPECT_EQ(escrever(lido, comAssinatura).xml.toStdString(), e.xml.toStdString())
            << "the reading missed something";
        const QString arquivo = dir.filePath(QStringLiteral("cte.xml")),
                      assinado = dir.filePath(QStringLiteral("assinado.xml"));
        ASSERT_TRUE(gravarTexto(arquivo, e.xml));
        QString saida;
        ASSERT_TRUE(assinarArquivo(arquivo, assinado, &saida)) << saida.toStdString();
        EXPECT_TRUE(validoContra(QString::fromLatin1(k.esquema), assinado, &saida)) << saida.toStdString();
    }

    // The simplified CT-e's legs read back value by value: positions, the NF-e key under chNFe, the units.
    TCTe simp;
    // Read from the stored file, so these checks don't depend on the writing above.
    lerDocumento(simp, lerArquivo(caminhoGolden("cte_simp_v4.00.xml")));
    ASSERT_EQ(simp.det->Count(), 3);
    EXPECT_EQ(simp.det->Items(0)->Comp->Count(), 2) << "the component of no value was not written";
    EXPECT_EQ(simp.det->Items(0)->Comp->Items(1)->xNome, QStringLiteral("PEDAGIO"));
    EXPECT_EQ(simp.det->Items(1)->infNFe->Items(0)->chave, ChaveNFe);
    EXPECT_EQ(simp.det->Items(1)->infNFe->Items(0)->infUnidTransp->Items(0)->infUnidCarga->Items(0)->qtdRat,
              1.5);
    EXPECT_EQ(simp.det->Items(2)->infdocAnt->Items(0)->tpPrest, TtpPrest::tpParcial);
    EXPECT_EQ(simp.det->Items(2)->cMunFim, 4106902);
    EXPECT_EQ(simp.infModal->rodo->RNTRC, QStringLiteral("ISENTO"));
    EXPECT_EQ(simp.total->vTRec, Currency(150));
    EXPECT_EQ(simp.infCarga->infQ->Items(0)->qCarga, Currency(800));
}

// Every case starts from the three legs of preencherSimplificado and searches the whole document,
// because legs, totals and modal lie in different places.
TEST(CTeModais, SimplifiedRulesCaseByCase) {
    struct Caso {
        const char* nome;
        std::function<void(TCTe&)> preparar;
        std::vector<QString> presentes;
        std::vector<QString> ausentes;
        QString alerta = {};
    };
    const Caso casos[] = {
        {"three legs numbered from 1",
         {},
         {"<det nItem=\"1\"><cMunIni>3550308</cMunIni>", "<det nItem=\"2\">", "<det nItem=\"3\">",
          "<Comp><xNome>FRETE PESO</xNome><vComp>80.00</vComp></Comp><Comp><xNome>PEDAGIO</xNome>",
          "<infNFe><chNFe>" + ChaveNFe + "</chNFe></infNFe></det>",
          "</det><infModal versaoModal=\"4.00\"><rodo><RNTRC>ISENTO</RNTRC></rodo></infModal>",
          "</imp><total><vTPrest>150.00</vTPrest><vTRec>150.00</vTRec></total>"},
         {"ZERADO"}},
        {"by rail: an empty modal holder",
         [](TCTe& c) { c.ide->modal = TModal::mdFerroviario; },
         {"<infModal versaoModal=\"4.00\"></infModal>"},
         {"<rodo>"}},
        {"by air: the air group from the simplified CT-e's own modal",
         [](TCTe& c) {
             c.ide->modal = TModal::mdAereo;
             // Filled in c.infModal, not in infCTeNorm->aereo, where the normal CT-e keeps its air
             // group.
             aereo(*c.infModal->aereo);
         },
         {"<infModal versaoModal=\"4.00\"><aereo><nMinu>000000123</nMinu>"},
         {}},
        {"zero totals still written",
         [](TCTe& c) {
             // Unlike a component of no value, which is dropped, the totals are required and
             // appear as 0.00.
             c.total->vTPrest = Currency();
             c.total->vTRec = Currency();
         },
         {"<total><vTPrest>0.00</vTPrest><vTRec>0.00</vTRec></total>"},
         {}},
        {"991 previous documents in one leg, one alert",
         [](TCTe& c) {
             TinfDocAntCollection& l = *c.det->Items(2)->infdocAnt;
             // Counts the previous document the leg already has, so it stops at 991, just one
             // above the limit of 990.
             while (l.Count() < 991)
                 l.New()->chCTe = ChaveCTeAnterior;
         },
         {},
         {},
         QStringLiteral(
             "infDocAnt(Documentos anteriores) - Número de ocorrências maior que o máximo permitido - "
             "Máximo 990")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TCTe c;
        preencherSimplificado(c);
        if (k.preparar)
            k.preparar(c);
        const Escrito e = escrever(c);
        for (const QString& p : k.presentes)
            EXPECT_TRUE(tem(e.xml, p)) << "missing " << p.toStdString();
        for (const QString& a : k.ausentes)
            EXPECT_FALSE(tem(e.xml, a)) << a.toStdString();
        const QStringList repeticoes = e.alertas.filter(QStringLiteral("ocorrências"));
        if (k.alerta.isEmpty())
            EXPECT_TRUE(repeticoes.isEmpty()) << repeticoes.join('\n').toStdString();
        else
            EXPECT_EQ(e.alertas.filter(k.alerta).size(), 1) << e.alertas.join('\n').toStdString();
    }
}

TEST(CTeModais, CTeOSRulesCaseByCase) {
    struct Caso {
        const char* nome;
        std::function<void(TCTe&)> preparar;
        std::vector<QString> presentes;
        std::vector<QString> ausentes;
    };
    const Caso casos[] = {
        {"by air: no modal",
         [](TCTe& c) { c.ide->modal = TModal::mdAereo; },
         {"<infServico>"},
         {"<infModal"}},
        {"valuables: no modal, the cancelled CT-e referenced",
         [](TCTe& c) {
             c.ide->tpServ = TCTeTipoServico::tsTranspValores;
             c.infCTeNorm->refCTeCanc = ChaveReferenciada;
         },
         {"<refCTeCanc>" + ChaveReferenciada + "</refCTeCanc>"},
         {"<infModal"}},
        {"passengers: no cancelled CT-e outside valuables",
         [](TCTe& c) { c.infCTeNorm->refCTeCanc = ChaveReferenciada; },
         {"<rodoOS><NroRegEstadual>"},
         {"<refCTeCanc>"}},
        {"a vehicle without plate and an owner without document or name are left out",
         [](TCTe& c) {
             // The owner's IE and the RENAVAM are set without a plate or an owner's name, so the
             // vehicle group would be incomplete and disappears as a whole.
             c.infCTeNorm->rodoOS->veic->prop->IE = QStringLiteral("111111111111");
             c.infCTeNorm->rodoOS->veic->RENAVAM = QStringLiteral("123456789");
         },
         {"<rodoOS><NroRegEstadual>1234567890123456789012345</NroRegEstadual></rodoOS>"},
         {"<veic>"}},
        {"an occasional charter carries its moment; a continuous one does not",
         [](TCTe& c) {
             c.infCTeNorm->rodoOS->infFretamento->tpFretamento = TtpFretamento::tpContinuo;
             // The moment is set on purpose and must not come out: only the occasional charter
             // carries it.
             c.infCTeNorm->rodoOS->infFretamento->dhViagem = QDateTime(QDate(2026, 4, 12), QTime(7, 30));
         },
         {"<infFretamento><tpFretamento>2</tpFretamento></infFretamento>"},
         {"<dhViagem>"}},
        {"a charter belongs to passenger transport",
         [](TCTe& c) {
             // Passenger transport is what allows the charter group, so it is left out for
             // valuables although its type is filled.
             c.ide->tpServ = TCTeTipoServico::tsTranspValores;
             c.ide->modal = TModal::mdRodoviario;
             c.infCTeNorm->rodoOS->infFretamento->tpFretamento = TtpFretamento::tfEventual;
         },
         {},
         {"<infFretamento>"}},
        {"a GTV-e component of no value is left out, the others keep their order",
         [](TCTe& c) {
             TinfGTVeCollectionItem* g = c.infCTeNorm->infGTVe->New();
             g->chCTe = ChaveReferenciada;
             // The zero stands in the middle, so the expected text, with types 1 and 3 side by
             // side, shows both that it was dropped and that the order held.
             for (const auto& [tipo, valor] :
                  {std::pair{TtpComp::tcCustodia, 10.0}, std::pair{TtpComp::tcEmbarque, 0.0},
                   std::pair{TtpComp::tcTempodeespera, 5.0}}) {
                 TinfGTVeCompCollectionItem* comp = g->Comp->New();
                 comp->tpComp = tipo;
                 comp->vComp = Currency(valor);
             }
         },
         {"<Comp><tpComp>1</tpComp><vComp>10.00</vComp></Comp><Comp><tpComp>3</tpComp><vComp>5.00</vComp></"
          "Comp>"
          "</infGTVe>"},
         {"<vComp>0.00</vComp>"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TCTe c;
        preencher(c, 67, 4, TCTeTipoCTe::tcNormal);
        // Common ground for all the cases: a service description and a registration number of 25
        // characters, without which rodoOS would have nothing to show when the vehicle is left
        // out.
        c.infCTeNorm->infServico->xDescServ = QStringLiteral("TRANSPORTE");
        c.infCTeNorm->rodoOS->NroRegEstadual = QStringLiteral("1234567890123456789012345");
        if (k.preparar)
            k.preparar(c);
        const QString norm = elemento(escrever(c).xml, QStringLiteral("infCTeNorm"));
        for (const QString& p : k.presentes)
            EXPECT_TRUE(tem(norm, p)) << "missing " << p.toStdString() << "\n" << norm.toStdString();
        for (const QString& a : k.ausentes)
            EXPECT_FALSE(tem(norm, a)) << a.toStdString() << "\n" << norm.toStdString();
    }
}

// Starts from the stored documents and spoils one value in each. The message must begin its
// complaint with the element and quote the value, as in "tpTraf: '9'", so a user can find the
// place in the file.
TEST(CTeModais, ReaderRefusesModalCodesOutsideTheirTablesByElement) {
    struct Caso {
        const char* arquivo;
        const char* de;
        const char* para;
        const char* elemento;
    };
    const Caso casos[] = {
        {"cte_ferrov_v4.00.xml", "<tpTraf>1</tpTraf>", "<tpTraf>9</tpTraf>", "tpTraf: '9'"},
        {"cte_ferrov_v4.00.xml", "<respFat>1</respFat>", "<respFat>X</respFat>", "respFat: 'X'"},
        {"cte_aquav_v4.00.xml", "<direc>S</direc>", "<direc>X</direc>", "direc: 'X'"},
        {"cte_aquav_v4.00.xml", "<tpNav>1</tpNav>", "<tpNav>5</tpNav>", "tpNav: '5'"},
        {"cte_aereo_v4.00.xml", "<uniAP>3</uniAP>", "<uniAP>7</uniAP>", "uniAP: '7'"},
        {"cte_aereo_v4.00.xml", "<cInfManu>99</cInfManu>", "<cInfManu>77</cInfManu>", "cInfManu: '77'"},
        {"cte_multimodal_v4.00.xml", "<indNegociavel>1</indNegociavel>", "<indNegociavel>2</indNegociavel>",
         "indNegociavel: '2'"},
        {"cte_rodo_v2.00.xml", "<lota>1</lota>", "<lota>3</lota>", "lota: '3'"},
        {"cte_rodo_v2.00.xml", "<tpRod>03</tpRod>", "<tpRod>XX</tpRod>", "tpRod: 'XX'"},
        {"cte_rodo_v2.00.xml", "<dPrev>2026-04-14</dPrev>", "<dPrev>14/04/2026</dPrev>",
         "dPrev: '14/04/2026'"},
        {"cte_simp_v4.00.xml", "<tpPrest>2</tpPrest>", "<tpPrest>4</tpPrest>", "tpPrest: '4'"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.arquivo) + " " + k.para);
        const QString xml = QString::fromUtf8(lerArquivo(caminhoGolden(k.arquivo)));
        // Makes sure the text to spoil is really there; after a change to a golden, the
        // replacement would otherwise do nothing and the failure would wrongly point to the
        // reader.
        ASSERT_TRUE(xml.contains(QLatin1String(k.de)));
        TCTe c;
        try {
            // The date case goes the same way as the codes: 14/04/2026 isn't in the form the XML
            // uses and has to be refused, not read as an empty date.
            lerDocumento(c, QString(xml).replace(QLatin1String(k.de), QLatin1String(k.para)).toUtf8());
            ADD_FAILURE() << "read without a word";
        } catch (const ERUVeException& e) {
            // Only ERUVeException counts as a refusal; any other exception leaves the block and
            // fails the test.
            EXPECT_TRUE(e.Message().contains(QLatin1String(k.elemento))) << e.Message().toStdString();
        }
    }
}

// Billing and substitution groups: what each layout writes of them, the choice of the taker's reference,
// and a simplified CT-e read and written again keeping them.

#include "cte_xml_teste.h"

using namespace cte_teste;

// A fresh document per case is filled by preencher, changed by preparar and then written.
// Fragments are searched for in the XML text as a whole, so one that joins several elements also
// fixes their order: fat directly after the opening of cobr, and dup directly there when no fat is
// written.
TEST(CTeCobranca, BillingAndSubstitutionCaseByCase) {
    using T = TCTeTipoCTe;
    const QString chave = ChaveReferenciada;
    struct CasoCobr {
        const char* nome;
        double versao;
        T tipo;
        std::function<void(TCTe&)> preparar;
        std::vector<QString> presentes;
        std::vector<QString> ausentes;
    };
    // The returned function holds its own copy of n, since it runs in the loop below, long after
    // this call has ended.
    const auto duplicatas = [](int n) {
        return [n](TCTe& c) {
            for (int i = 0; i < n; ++i) {
                TDupCollectionItem* d = c.cobr->dup->New();
                // The width of 3 is a minimum, not a limit: 1 becomes 001, while 1000 keeps its
                // four digits, the text that the case with a thousand duplicates looks for.
                d->nDup = QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
                d->dVenc = QDateTime(QDate(2026, 5, 10), QTime(0, 0));
                d->vDup = Currency(50);
            }
        };
    };
    // Shared by two cases of different document type. With tcCTeSimp the filled group must be left
    // out, with tcSubstCTeSimpl it must be written, so the type decides and not the mere presence
    // of a key.
    const auto substituto = [chave](TCTe& c) {
        c.infCteSub->chCte = chave;
        c.infCteSub->indAlteraToma = TIndicador::tiSim;
    };
    // In the second case nFat holds only two spaces, which counts as no invoice number. With no
    // duplicates either, the whole cobr group must vanish rather than be written empty.
    const CasoCobr casos[] = {
        {"duplicates only: no fat",
         4,
         T::tcCTeSimp,
         duplicatas(2),
         {"<cobr><dup><nDup>001</nDup><dVenc>2026-05-10</dVenc><vDup>50.00</vDup></dup><dup><nDup>002</"
          "nDup>"},
         {"<fat>"}},
        {"nothing to bill",
         4,
         T::tcCTeSimp,
         [](TCTe& c) { c.cobr->fat->nFat = QStringLiteral("  "); },
         {},
         {"<cobr>"}},
        {"an invoice",
         4,
         T::tcCTeSimp,
         [](TCTe& c) {
             // vDesc stays unset, and the case expects its element to be absent instead of written
             // as 0.00.
             c.cobr->fat->nFat = QStringLiteral("F-1");
             c.cobr->fat->vOrig = Currency(150);
             c.cobr->fat->vLiq = Currency(150);
         },
         {"<cobr><fat><nFat>F-1</nFat><vOrig>150.00</vOrig><vLiq>150.00</vLiq></fat></cobr>"},
         {"<vDesc>"}},
        {"a thousand duplicates, no limit", 4, T::tcCTeSimp, duplicatas(1000), {"<nDup>1000</nDup>"}, {}},
        {"no substitution of a simplified CT-e that substitutes nothing",
         4,
         T::tcCTeSimp,
         substituto,
         {},
         {"<infCteSub>"}},
        {"substitution of layout 4.00",
         4,
         T::tcSubstCTeSimpl,
         [substituto](TCTe& c) {
             substituto(c);
             // Layout 4.00 writes neither of these references, so filling them must not alter the
             // group. The expected fragment runs on to the opening of imp, which also proves that
             // nothing comes between the two groups.
             c.infCteSub->refCteAnu = ChaveReferenciada;
             c.infCteSub->tomaICMS->refNFe = ChaveReferenciada;
         },
         {QStringLiteral("<infCteSub><chCte>%1</chCte><indAlteraToma>1</indAlteraToma></infCteSub><imp>")
              .arg(chave)},
         {"<tomaICMS>", "<refCteAnu>"}},
    };
    for (const CasoCobr& k : casos) {
        SCOPED_TRACE(k.nome);
        TCTe c;
        preencher(c, 57, k.versao, k.tipo);
        k.preparar(c);
        const Escrito e = escrever(c);
        for (const QString& p : k.presentes)
            EXPECT_TRUE(tem(e.xml, p)) << "missing " << p.toStdString();
        for (const QString& a : k.ausentes)
            EXPECT_FALSE(tem(e.xml, a)) << a.toStdString();
        // Matters most for the thousand duplicates: the XML could be complete and the writer still
        // complain about the number of occurrences.
        EXPECT_TRUE(e.alertas.filter(QStringLiteral("ocorrências")).isEmpty());
    }
}

// Several cases fill more than one reference and expect only the chosen one. In 3.00 refCteAnu
// wins over the tomaICMS group, and inside that group refNFe wins over refNF; in 2.00 a filled
// tomaNaoICMS stands where tomaICMS would.
TEST(CTeCobranca, TheTakersReferenceByLayout) {
    const QString chave = ChaveReferenciada;
    struct CasoSub {
        const char* nome;
        // Layout in hundredths: 300 divided by 100.0 gives the 3.0 that preencher receives.
        int versao;
        std::function<void(TInfCteSub&)> preparar;
        // A template: arg replaces all occurrences of %1 with the same key, which serves both as
        // the substituted CT-e and as the reference of the taker.
        QString esperado;
    };
    const CasoSub casos[] = {
        {"3.00 with the annulment key", 300,
         [](TInfCteSub& s) {
             s.refCteAnu = ChaveReferenciada;
             s.tomaICMS->refNFe = ChaveReferenciada;
         },
         QStringLiteral("<infCteSub><chCte>%1</chCte><refCteAnu>%1</refCteAnu></infCteSub>")},
        {"3.00 with both NF-e references: the key wins", 300,
         [](TInfCteSub& s) {
             s.tomaICMS->refNFe = ChaveReferenciada;
             s.tomaICMS->refNF->CNPJCPF = QStringLiteral("11444777000161");
             // In 3.00 this indicator comes out after tomaICMS. The 2.00 case below sets it as
             // well and expects it to be left out.
             s.indAlteraToma = TIndicador::tiSim;
         },
         QStringLiteral("<infCteSub><chCte>%1</chCte><tomaICMS><refNFe>%1</refNFe></tomaICMS>"
                        "<indAlteraToma>1</indAlteraToma></infCteSub>")},
        {"3.00 with a paper invoice of subseries 0", 300,
         [](TInfCteSub& s) {
             TRefNF& r = *s.tomaICMS->refNF;
             r.CNPJCPF = QStringLiteral("11444777000161");
             r.modelo = QStringLiteral("01");
             // Zero means different things in these two fields: serie 0 is a value and is written,
             // while subserie 0 means no subseries and its element is omitted.
             r.serie = 0;
             r.subserie = 0;
             r.nro = 4711;
             r.valor = Currency(99);
             r.dEmi = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
         },
         QStringLiteral(
             "<infCteSub><chCte>%1</chCte><tomaICMS><refNF><CNPJ>11444777000161</CNPJ><mod>01</mod>"
             "<serie>0</serie><nro>4711</nro><valor>99.00</valor><dEmi>2026-03-01</dEmi></refNF>"
             "</tomaICMS></infCteSub>")},
        {"3.00 with the CT-e of the taker", 300,
         [](TInfCteSub& s) { s.tomaICMS->refCte = ChaveReferenciada; },
         QStringLiteral("<infCteSub><chCte>%1</chCte><tomaICMS><refCte>%1</refCte></tomaICMS></infCteSub>")},
        {"2.00 of a taker outside the ICMS", 200,
         [](TInfCteSub& s) {
             s.tomaNaoICMS->refCteAnu = ChaveReferenciada;
             s.indAlteraToma = TIndicador::tiSim;
         },
         QStringLiteral(
             "<infCteSub><chCte>%1</chCte><tomaNaoICMS><refCteAnu>%1</refCteAnu></tomaNaoICMS></infCteSub>")},
        {"2.00 otherwise", 200, [](TInfCteSub& s) { s.tomaICMS->refNFe = ChaveReferenciada; },
         QStringLiteral("<infCteSub><chCte>%1</chCte><tomaICMS><refNFe>%1</refNFe></tomaICMS></infCteSub>")},
    };
    for (const CasoSub& k : casos) {
        SCOPED_TRACE(k.nome);
        // Through the frame that writes the document-level group, in the layout asked (the normal content
        // writes its own object through the same operation).
        TCTe simp;
        preencher(simp, 57, k.versao / 100.0, TCTeTipoCTe::tcSubstCTeSimpl);
        simp.infCteSub->chCte = chave;
        k.preparar(*simp.infCteSub);
        const Escrito e = escrever(simp);
        EXPECT_TRUE(tem(e.xml, k.esperado.arg(chave)))
            << elemento(e.xml, QStringLiteral("infCteSub")).toStdString();
        // An invalid key is written and named.
        simp.infCteSub->chCte = chave.left(43) + QLatin1Char('0');
        // Only the last digit of the key was replaced, so its length is still right and the alert
        // has to come from the check digit.
        EXPECT_FALSE(escrever(simp)
                         .alertas
                         .filter(QStringLiteral(
                             "ID:#395/chCte(Chave de acesso das NF-e referenciadas) - Conteúdo inválido"))
                         .isEmpty());
    }
}

// Writes, reads and writes again. The single field checks tell which value was lost, and the
// comparison of both texts catches whatever they don't look at.
TEST(CTeCobranca, ASimplifiedCTeKeepsItsBillingAndSubstitution) {
    TCTe c;
    preencher(c, 57, 4, TCTeTipoCTe::tcSubstCTeSimpl);
    c.cobr->fat->nFat = QStringLiteral("F-1");
    c.cobr->fat->vDesc = Currency(5);
    TDupCollectionItem* d = c.cobr->dup->New();
    d->nDup = QStringLiteral("1");
    d->dVenc = QDateTime(QDate(2026, 5, 10), QTime(0, 0));
    d->vDup = Currency(145);
    c.infCteSub->chCte = ChaveReferenciada;
    c.infCteSub->indAlteraToma = TIndicador::tiSim;
    const Escrito e = escrever(c);
    TCTe lido;
    lerDocumento(lido, e.xml.toUtf8());
    EXPECT_EQ(lido.cobr->fat->nFat, QStringLiteral("F-1"));
    EXPECT_EQ(lido.cobr->fat->vDesc, Currency(5));
    ASSERT_EQ(lido.cobr->dup->Count(), 1);
    EXPECT_EQ(lido.cobr->dup->Items(0)->dVenc.date(), QDate(2026, 5, 10));
    EXPECT_EQ(lido.infCteSub->chCte, ChaveReferenciada);
    EXPECT_EQ(lido.infCteSub->indAlteraToma, TIndicador::tiSim);
    // Cleared before the second writing, whose text must equal the first character by character.
    lido.lidoDeArquivo = false;
    EXPECT_EQ(escrever(lido).xml.toStdString(), e.xml.toStdString());
    // The substitution references of 3.00 read back into their fields.
    TCTe antigo;
    preencher(antigo, 57, 3, TCTeTipoCTe::tcSubstCTeSimpl);
    antigo.infCteSub->chCte = ChaveReferenciada;
    TRefNF& r = *antigo.infCteSub->tomaICMS->refNF;
    // Eleven digits this time, a CPF, where the case above used a CNPJ; both go through the one
    // field CNPJCPF and must come back into it.
    r.CNPJCPF = QStringLiteral("52998224725");
    r.modelo = QStringLiteral("01");
    r.serie = 2;
    // Must not be zero here: a subseries of 0 is not written, so reading it back would prove
    // nothing.
    r.subserie = 3;
    r.nro = 4711;
    r.valor = Currency(99);
    r.dEmi = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    // lido still holds the 4.00 document read above. That one carried no tomaICMS, so the values
    // checked below can only come from this second reading.
    lerDocumento(lido, escrever(antigo).xml.toUtf8());
    const TRefNF& l = *lido.infCteSub->tomaICMS->refNF;
    EXPECT_EQ(l.CNPJCPF, QStringLiteral("52998224725"));
    EXPECT_EQ(l.subserie, 3);
    EXPECT_EQ(l.nro, 4711);
    EXPECT_EQ(l.dEmi.date(), QDate(2026, 3, 1));
}

// The normal content of a CT-e (cargo, carried documents, road modal, new vehicles, billing): a signed
// normal CT-e by road valid against its schema and its modal schema, read and written back to the same
// text; the rules of the content case by case; what the reader refuses.

#include "cte_xml_teste.h"

using namespace cte_teste;

namespace {

// The expected text is read from the source tree and decoded from UTF-8, so callers compare
// characters. A missing or unreadable golden shows up as a text mismatch in the caller.
QString golden() {
    return QString::fromUtf8(lerArquivo(
        talvex::test::sourcePath(QStringLiteral(TALVEX_TEST_DATA_DIR "/golden/cte_rodo_v4.00.xml"))));
}

// The file closes when f goes out of scope, so its content is on disk by the time the caller hands
// the path to the signing or schema tools.
bool gravar(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(bytes);
    return true;
}

} // namespace

// One text, e.xml, feeds each stage in turn: comparison with the golden, reading and rewriting,
// signing, schema validation of the whole document, validation of the modal group alone, and a
// last reading of the signed file. A change in the writer can therefore fail several stages at
// once; the golden comparison is the first to look at.
TEST(CTeNormal, RoadGoldenSignedValidAndReadBack) {
    TCTe c;
    preencherNormal(c);
    // Kept in a variable because the document and its read copy must be written under the same
    // options; with different ones the text comparison further down would fail for a reason
    // unrelated to the reader.
    const auto modelo = [](TCTeXmlWriter& w) {
        w.Opcoes().GerarTagAssinatura = TRUVeTagAssinatura::taSempre;
    };
    const Escrito e = escrever(c, modelo);
    // Both sides become std::string so that a mismatch prints as readable text.
    EXPECT_EQ(e.xml.toStdString(), golden().toStdString());

    TCTe lido;
    lerDocumento(lido, e.xml.toUtf8());
    const TInfCTeNorm& n = *lido.infCTeNorm;
    // The indexes matter as much as the counts: quantity 0 holds 1250.5 and quantity 1 the unit
    // uUNIDADE, so the reader has to append items in document order.
    EXPECT_EQ(n.infCarga->infQ->Count(), 2);
    EXPECT_EQ(n.infCarga->infQ->Items(1)->cUnid, TUnidMed::uUNIDADE);
    EXPECT_EQ(n.infCarga->infQ->Items(0)->qCarga, Currency(1250.5));
    EXPECT_EQ(n.infDoc->infNFe->Count(), 1);
    EXPECT_EQ(n.rodo->RNTRC, QStringLiteral("12345678"));
    ASSERT_EQ(n.rodo->occ->Count(), 1);
    EXPECT_EQ(n.rodo->occ->Items(0)->emiOcc->cInt, QStringLiteral("A-012")) << "the internal code is text";
    EXPECT_EQ(n.rodo->occ->Items(0)->nOcc, 4521);
    EXPECT_EQ(n.veicNovos->Items(0)->chassi, QStringLiteral("9BWZZZ377VT004251"));
    EXPECT_EQ(n.cobr->dup->Items(0)->dVenc.date(), QDate(2026, 5, 10));
    // This copy is written with the flag cleared, while relido, further down, is written with the
    // flag as the reading left it, so the test covers both states of a document that came from
    // text.
    lido.lidoDeArquivo = false;
    EXPECT_EQ(escrever(lido, modelo).xml.toStdString(), e.xml.toStdString()) << "the reading missed nothing";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath(QStringLiteral("cte.xml")),
                  assinado = dir.filePath(QStringLiteral("assinado.xml"));
    ASSERT_TRUE(gravar(arquivo, e.xml.toUtf8()));
    QString saida;
    // Signing reads one file and writes another. It is an ASSERT because the schema check and the
    // final reading both need the signed file.
    ASSERT_TRUE(assinarArquivo(arquivo, assinado, &saida)) << saida.toStdString();
    EXPECT_TRUE(validoContra(QStringLiteral("cte/PL_CTe_400/cte_v4.00.xsd"), assinado, &saida))
        << saida.toStdString();
    // The modal group, held in the open content, against its own schema.
    const QString rodo = elemento(e.xml, QStringLiteral("rodo"));
    // Without this stop, a text with no rodo element would produce an empty file, and the schema
    // error that followed would hide the real cause.
    ASSERT_FALSE(rodo.isEmpty());
    const QString modal = dir.filePath(QStringLiteral("rodo.xml"));
    // Once cut out, the element no longer inherits the namespace declared on an ancestor, and the
    // schema would not recognise it, so the declaration is added to its own start tag. The
    // replacement works on a copy because replace edits in place and rodo is const.
    ASSERT_TRUE(
        gravar(modal, QString(rodo)
                          .replace(QStringLiteral("<rodo>"), QStringLiteral("<rodo xmlns=\"%1\">").arg(Ns))
                          .toUtf8()));
    EXPECT_TRUE(validoContra(QStringLiteral("cte/PL_CTe_400/cteModalRodoviario_v4.00.xsd"), modal, &saida))
        << saida.toStdString();

    // The signed bytes are read and written once more with default options. The signature covers
    // infCte, so that element must come back character for character; the test looks for it inside
    // the signed bytes instead of comparing whole texts, leaving the rest of the document out of
    // the check.
    const QByteArray bytes = lerArquivo(assinado);
    TCTe relido;
    lerDocumento(relido, bytes);
    const Escrito volta = escrever(relido);
    EXPECT_TRUE(volta.alertas.filter(QStringLiteral("mantido")).isEmpty())
        << volta.alertas.join('\n').toStdString();
    EXPECT_TRUE(QString::fromUtf8(bytes).contains(elemento(volta.xml, QStringLiteral("infCte"))));
}

// Each row starts from the same filled document, changes one thing and states which fragments must
// or must not appear. Most fragments join the end of one group to the start of the next, so they
// check order as well as presence.
TEST(CTeNormal, ContentCaseByCase) {
    struct Caso {
        const char* nome;
        // May be empty, which means the document is written just as it was filled.
        std::function<void(TCTe&)> preparar;
        std::vector<QString> presentes;
        std::vector<QString> ausentes;
        // Empty means that no alert about the number of occurrences may appear; otherwise exactly
        // one alert must contain this text.
        QString alerta = {};
    };
    const Caso casos[] = {
        {"no previous documents, no docAnt",
         [](TCTe& c) { c.infCTeNorm->docAnt->emiDocAnt->Clear(); },
         {"</infDoc><infModal"},
         {"<docAnt"}},
        {"content in the layout's order",
         {},
         {"</imp><infCTeNorm><infCarga><vCarga>25000.00</vCarga><proPred>ELETRODOMESTICOS</proPred>",
          "</infCarga><infDoc>", "</docAnt>", "<infModal versaoModal=\"4.00\"><rodo><RNTRC>12345678</RNTRC>",
          "</infModal><veicNovos>", "</veicNovos><cobr>"},
         {}},
        {"no documents for a subcontractor's service",
         [](TCTe& c) { c.ide->tpServ = TCTeTipoServico::tsIntermediario; },
         {"</infCarga><docAnt>"},
         {"<infDoc>"}},
        {"no documents for a multimodal service",
         [](TCTe& c) { c.ide->tpServ = TCTeTipoServico::tsMultimodal; },
         {},
         {"<infDoc>"}},
        {"no normal content in a complement",
         [](TCTe& c) { c.ide->tpCTe = TCTeTipoCTe::tcComplemento; },
         {"<infCteComp>"},
         {"<infCTeNorm>"}},
        {"no normal content in an annulment",
         [](TCTe& c) { c.ide->tpCTe = TCTeTipoCTe::tcAnulacao; },
         {},
         {"<infCTeNorm>"}},
        {"RNTRC exempt",
         [](TCTe& c) { c.infCTeNorm->rodo->RNTRC = QStringLiteral("isento"); },
         {"<RNTRC>ISENTO</RNTRC>"},
         {}},
        {"RNTRC empty",
         [](TCTe& c) { c.infCTeNorm->rodo->RNTRC.clear(); },
         {"<rodo><RNTRC></RNTRC>"},
         {},
         QStringLiteral("RNTRC")},
        {"991 quantities",
         [](TCTe& c) {
             // Counting from what the list already holds lands on 991 whatever the filling put
             // there. That is one above the limit of 990, the smallest excess that has to raise
             // the alert.
             while (c.infCTeNorm->infCarga->infQ->Count() < 991)
                 c.infCTeNorm->infCarga->infQ->New()->tpMed = QStringLiteral("X");
         },
         {},
         {},
         QStringLiteral("infQ() - Número de ocorrências maior que o máximo permitido - Máximo 990")},
        {"11 collection orders",
         [](TCTe& c) {
             // The filled document already has one order, so ten are added to reach 11, one above
             // the limit. The count is read after New, so the added orders are numbered 2 to 11.
             TOccCollection& occ = *c.infCTeNorm->rodo->occ;
             while (occ.Count() < 11) {
                 TOccCollectionItem* o = occ.New();
                 o->nOcc = occ.Count();
                 o->dEmi = QDateTime(QDate(2026, 4, 9), QTime(0, 0));
             }
         },
         {},
         {},
         QStringLiteral("occ() - Número de ocorrências maior que o máximo permitido - Máximo 10")},
        {"1,000 linked multimodal CT-e",
         [](TCTe& c) {
             // One item above the limit of 999. The row also expects the group in the output, so
             // exceeding the limit raises an alert but does not suppress the content.
             while (c.infCTeNorm->infServVinc->infCTeMultimodal->Count() < 1000)
                 c.infCTeNorm->infServVinc->infCTeMultimodal->New()->chCTeMultimodal = ChaveReferenciada;
         },
         {"<infServVinc><infCTeMultimodal><chCTeMultimodal>"},
         {},
         QStringLiteral(
             "infCTeMultimodal() - Número de ocorrências maior que o máximo permitido - Máximo 999")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TCTe c;
        preencherNormal(c);
        // Added before the row's own change, so that the first row can clear the list again and
        // the rows looking for docAnt have something to find.
        c.infCTeNorm->docAnt->emiDocAnt->New()->CNPJCPF = QStringLiteral("11444777000161");
        c.infCTeNorm->docAnt->emiDocAnt->Items(0)->xNome = QStringLiteral("TRANSPORTADORA ANTERIOR");
        c.infCTeNorm->docAnt->emiDocAnt->Items(0)->idDocAnt->New()->idDocAntEle->New()->chCTe =
            ChaveReferenciada;
        // Calling an empty std::function throws, and the row on the layout's order has none.
        if (k.preparar)
            k.preparar(c);
        const Escrito e = escrever(c);
        for (const QString& p : k.presentes)
            EXPECT_TRUE(tem(e.xml, p))
                << "missing " << p.toStdString() << "\n"
                << elemento(e.xml, QStringLiteral("infCTeNorm")).left(1500).toStdString();
        for (const QString& a : k.ausentes)
            EXPECT_FALSE(tem(e.xml, a)) << a.toStdString();
        // Without an expected alert only those about occurrences count as failures; a row may
        // still raise other alerts without failing here.
        const QStringList repeticoes = e.alertas.filter(QStringLiteral("ocorrências"));
        if (k.alerta.isEmpty())
            EXPECT_TRUE(repeticoes.isEmpty()) << repeticoes.join('\n').toStdString();
        else
            EXPECT_EQ(e.alertas.filter(k.alerta).size(), 1) << e.alertas.join('\n').toStdString();
    }
}

TEST(CTeNormal, ReaderRefusesByElementAndKeepsNoEarlierItems) {
    TCTe c;
    preencherNormal(c);
    const QString xml = escrever(c).xml;

    // A unit code outside its table names the element and its text, and nothing is left half read.
    TCTe ruim;
    // The change is made on a copy, since the intact text is needed again in the second half of
    // the test.
    QString troca = xml;
    troca.replace(QStringLiteral("<cUnid>01</cUnid>"), QStringLiteral("<cUnid>KG</cUnid>"));
    try {
        lerDocumento(ruim, troca.toUtf8());
        // Reached only if the reading returns normally. It also guards the replacement: if the
        // filled document stopped using code 01, nothing would be altered, the reading would
        // succeed and this line would report it.
        ADD_FAILURE() << "a unit code KG was accepted";
    } catch (const ERUVeException& ex) {
        EXPECT_TRUE(ex.Message().contains(QStringLiteral("cUnid: 'KG'"))) << ex.Message().toStdString();
    }
    // The text holds two quantities, yet the list must end empty after the refusal, so a caller
    // that catches the exception does not find a partial list.
    EXPECT_EQ(ruim.infCTeNorm->infCarga->infQ->Count(), 0);

    // A second reading into the same document keeps none of the first one's items.
    TCTe lido;
    lerDocumento(lido, xml.toUtf8());
    lerDocumento(lido, xml.toUtf8());
    // A reader that appended without clearing would give 4, 2, 2 and 2 here instead of 2, 1, 1 and
    // 1.
    EXPECT_EQ(lido.infCTeNorm->infCarga->infQ->Count(), 2);
    EXPECT_EQ(lido.infCTeNorm->rodo->occ->Count(), 1);
    EXPECT_EQ(lido.infCTeNorm->veicNovos->Count(), 1);
    EXPECT_EQ(lido.infCTeNorm->cobr->dup->Count(), 1);
}

// Follows the same path as the road test for model 67: fill, write, compare, read back, sign, and
// validate the document and its modal group separately.
TEST(CTeNormal, ServiceOfTheCTeOSSignedValidAndReadBack) {
    TCTe c;
    preencher(c, 67, 4, TCTeTipoCTe::tcNormal);
    c.ide->tpAmb = TRUVeTipoAmbiente::taHomologacao;
    TInfCTeNorm& n = *c.infCTeNorm;
    n.infServico->xDescServ = QStringLiteral("TRANSPORTE DE PESSOAS");
    // A whole number on purpose: it must be written with four decimals, as 42.0000.
    n.infServico->qCarga = Currency(42);
    TinfDocRefCollectionItem* papel = n.infDocRef->New();
    papel->nDoc = QStringLiteral("12345");
    papel->serie = QStringLiteral("1");
    papel->dEmi = QDateTime(QDate(2026, 4, 9), QTime(0, 0));
    papel->vDoc = Currency(90);
    // The second reference is identified by its key alone, unlike the first, which has number,
    // series, date and value. The two exercise both forms in one list.
    n.infDocRef->New()->chBPe = QStringLiteral("35260411222333000181630010000000011000000011");
    TSegCollectionItem* s = n.seg->New();
    s->respSeg = TCTeRspSeg::rsEmitenteCTe;
    s->xSeg = QStringLiteral("SEGURADORA EXEMPLO");
    s->nApol = QStringLiteral("AP-2026-1");
    TinfGTVeCollectionItem* g = n.infGTVe->New();
    g->chCTe = QStringLiteral("35260411222333000181640010000000021000000026");
    TinfGTVeCompCollectionItem* comp = g->Comp->New();
    comp->tpComp = TtpComp::tcCustodia;
    comp->vComp = Currency(35);
    comp->xComp = QStringLiteral("CUSTODIA");
    // New creates item 0, and the next two lines complete that same item through Items(0).
    n.cobr->dup->New()->vDup = Currency(150);
    n.cobr->dup->Items(0)->nDup = QStringLiteral("1");
    n.cobr->dup->Items(0)->dVenc = QDateTime(QDate(2026, 5, 10), QTime(0, 0));
    // A reference into c, not a copy; it is used again after the reading to compare the travel
    // date, so c has to outlive it.
    TRodoOS& r = *n.rodoOS;
    r.TAF = QStringLiteral("123456789012");
    r.veic->placa = QStringLiteral("ABC1D23");
    r.veic->RENAVAM = QStringLiteral("123456789");
    r.veic->UF = QStringLiteral("SP");
    r.veic->prop->CNPJCPF = QStringLiteral("11444777000161");
    r.veic->prop->NroRegEstadual = QStringLiteral("1234567890123456789012345");
    r.veic->prop->xNome = QStringLiteral("LOCADORA EXEMPLO LTDA");
    r.veic->prop->IE = QStringLiteral("111111111111");
    r.veic->prop->UF = QStringLiteral("SP");
    r.veic->prop->tpProp = TtpProp::tpOutros;
    r.infFretamento->tpFretamento = TtpFretamento::tfEventual;
    // The offset is given in seconds: -3 * 3600 is -10800, written as -03:00 after 07:30:00.
    r.infFretamento->dhViagem = QDateTime(QDate(2026, 4, 12), QTime(7, 30), Qt::OffsetFromUTC, -3 * 3600);

    const auto modelo = [](TCTeXmlWriter& w) {
        w.Opcoes().GerarTagAssinatura = TRUVeTagAssinatura::taSempre;
    };
    const Escrito e = escrever(c, modelo);
    conferirGolden("cteos_rodo_v4.00.xml", e.xml);
    EXPECT_TRUE(tem(
        e.xml,
        QStringLiteral("</imp><infCTeNorm><infServico><xDescServ>TRANSPORTE DE PESSOAS</xDescServ>"
                       "<infQ><qCarga>42.0000</qCarga></infQ></infServico><infDocRef><nDoc>12345</nDoc>")))
        << elemento(e.xml, QStringLiteral("infCTeNorm")).toStdString();
    // Nothing but the key may stand in this reference, and seg must follow at once, which shows
    // that empty fields of the second item are not written.
    EXPECT_TRUE(
        tem(e.xml,
            QStringLiteral(
                "<infDocRef><chBPe>35260411222333000181630010000000011000000011</chBPe></infDocRef><seg>")));
    EXPECT_TRUE(
        tem(e.xml, QStringLiteral("</seg><infModal versaoModal=\"4.00\"><rodoOS><TAF>123456789012</TAF><veic>"
                                  "<placa>ABC1D23</placa>")));
    EXPECT_TRUE(
        tem(e.xml, QStringLiteral("<infFretamento><tpFretamento>1</tpFretamento>"
                                  "<dhViagem>2026-04-12T07:30:00-03:00</dhViagem></infFretamento></rodoOS>"
                                  "</infModal><cobr><dup>")));
    {
        // A transport of valuables carries no modal group.
        TCTe valores;
        preencher(valores, 67, 4, TCTeTipoCTe::tcNormal);
        valores.ide->tpServ = TCTeTipoServico::tsTranspValores;
        // With this field filled, the missing modal group can only be explained by the service
        // type and not by an empty group.
        valores.infCTeNorm->rodoOS->TAF = QStringLiteral("123456789012");
        EXPECT_FALSE(tem(escrever(valores).xml, QStringLiteral("<infModal")));
    }

    TCTe lido;
    lerDocumento(lido, e.xml.toUtf8());
    EXPECT_EQ(lido.infCTeNorm->infDocRef->Count(), 2);
    EXPECT_EQ(lido.infCTeNorm->seg->Items(0)->respSeg, TCTeRspSeg::rsEmitenteCTe);
    EXPECT_EQ(lido.infCTeNorm->infGTVe->Items(0)->Comp->Items(0)->xComp, QStringLiteral("CUSTODIA"));
    EXPECT_EQ(lido.infCTeNorm->rodoOS->veic->prop->tpProp, TtpProp::tpOutros);
    // QDateTime equality compares instants, so 07:30 at -03:00 would also equal 10:30 UTC. The
    // text comparison below is what holds the offset itself.
    EXPECT_EQ(lido.infCTeNorm->rodoOS->infFretamento->dhViagem, r.infFretamento->dhViagem);
    lido.lidoDeArquivo = false;
    EXPECT_EQ(escrever(lido, modelo).xml.toStdString(), e.xml.toStdString()) << "the reading missed nothing";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath(QStringLiteral("cteos.xml")),
                  assinado = dir.filePath(QStringLiteral("assinado.xml"));
    ASSERT_TRUE(gravar(arquivo, e.xml.toUtf8()));
    QString saida;
    ASSERT_TRUE(assinarArquivo(arquivo, assinado, &saida)) << saida.toStdString();
    EXPECT_TRUE(validoContra(QStringLiteral("cte/PL_CTe_400/cteOS_v4.00.xsd"), assinado, &saida))
        << saida.toStdString();
    const QString modal = dir.filePath(QStringLiteral("rodoOS.xml"));
    // As with rodo, the cut element needs its own namespace declaration. Here elemento returns a
    // temporary, so it can be edited directly.
    ASSERT_TRUE(gravar(
        modal, elemento(e.xml, QStringLiteral("rodoOS"))
                   .replace(QStringLiteral("<rodoOS>"), QStringLiteral("<rodoOS xmlns=\"%1\">").arg(Ns))
                   .toUtf8()));
    EXPECT_TRUE(validoContra(QStringLiteral("cte/PL_CTe_400/cteModalRodoviarioOS_v4.00.xsd"), modal, &saida))
        << saida.toStdString();
}

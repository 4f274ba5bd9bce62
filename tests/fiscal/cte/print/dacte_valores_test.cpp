// The DACTE's value, cargo and modal blocks: the ICMS box per situation, the service components, cargo
// totals, insurance, the road group of a CT-e and of a CT-e OS, the air, waterway and multimodal groups by
// layout, prior and complemented documents, dangerous goods, new vehicles and the federal taxes.

#include "dacte_dados_teste.h"

using namespace dacte_teste;

// The groups for the situations are filled up front with different figures, and the loop then
// switches nothing but SituTrib on the same document. A fill that read the wrong group would
// therefore show another row's numbers. The figures of situation 00 are not set here: they come
// with the golden document, 12% of 150 giving 18.
TEST_F(DadosDACTE, TaxBoxBySituation) {
    auto cte = golden("cte_rodo_v4.00.xml");
    TICMS& icms = *cte->imp->ICMS;
    icms.ICMS20->vBC = Currency(100);
    icms.ICMS20->pICMS = Currency(12);
    icms.ICMS20->vICMS = Currency(12);
    icms.ICMS20->pRedBC = Currency(10);
    // Situation 60 prints the amounts already withheld, and they land in the ordinary columns:
    // vBCSTRet 200 becomes VBC, pICMSSTRet 7 becomes PICMS and vICMSSTRet 14 becomes VICMS.
    // VICMSST stays null even there.
    icms.ICMS60->vBCSTRet = Currency(200);
    icms.ICMS60->pICMSSTRet = Currency(7);
    icms.ICMS60->vICMSSTRet = Currency(14);
    icms.ICMS60->vCred = Currency(3);
    icms.ICMS90->vBC = Currency(300);
    icms.ICMS90->pICMS = Currency(4);
    icms.ICMS90->vICMS = Currency(12);
    icms.ICMS90->pRedBC = Currency(5);
    icms.ICMS90->vCred = Currency(1.5);
    icms.ICMSOutraUF->vBCOutraUF = Currency(400);
    icms.ICMSOutraUF->pICMSOutraUF = Currency(17);
    icms.ICMSOutraUF->vICMSOutraUF = Currency(68);
    icms.ICMSOutraUF->pRedBCOutraUF = Currency(2);
    // The Simples Nacional group has just this flag to print, so its row expects null amounts and
    // vIndSN=1.
    icms.ICMSSN->indSN = 1;
    struct Caso {
        TCSTIcms cst;
        const char* esperado;
    };
    // Each expected text is one whole record, Field=value joined by bars, with <null> for a field
    // left unset. Three situations print code 90 and differ by the wording after it and by the
    // columns they fill. The last row, cst10, has no text of its own: it must still give one
    // record, with all the listed fields null.
    const Caso casos[] = {
        {TCSTIcms::cst00, "TXTSITTRIB=00 - TRIBUTAÇÃO NORMAL DO ICMS|VBC=150|PICMS=12|VICMS=18|pRedBC=<null>|"
                          "VICMSST=<null>|VCREDITO=<null>|vIndSN=<null>"},
        {TCSTIcms::cst20, "TXTSITTRIB=20 - TRIBUTAÇÃO COM REDUÇÃO DE BC DO ICMS|VBC=100|PICMS=12|VICMS=12|"
                          "pRedBC=10|VICMSST=<null>|VCREDITO=<null>|vIndSN=<null>"},
        {TCSTIcms::cst40, "TXTSITTRIB=40 - ICMS ISENÇÃO|VBC=<null>|PICMS=<null>|VICMS=<null>|pRedBC=<null>|"
                          "VICMSST=<null>|VCREDITO=<null>|vIndSN=<null>"},
        {TCSTIcms::cst41,
         "TXTSITTRIB=41 - ICMS NÃO TRIBUTADO|VBC=<null>|PICMS=<null>|VICMS=<null>|pRedBC=<null>|"
         "VICMSST=<null>|VCREDITO=<null>|vIndSN=<null>"},
        {TCSTIcms::cst45, "TXTSITTRIB=45 - ICMS ISENTO, NÃO TRIBUTADO OU DIFERIDO|VBC=<null>|PICMS=<null>|"
                          "VICMS=<null>|pRedBC=<null>|VICMSST=<null>|VCREDITO=<null>|vIndSN=<null>"},
        {TCSTIcms::cst51, "TXTSITTRIB=51 - ICMS DIFERIDO|VBC=<null>|PICMS=<null>|VICMS=<null>|pRedBC=<null>|"
                          "VICMSST=<null>|VCREDITO=<null>|vIndSN=<null>"},
        {TCSTIcms::cst60, "TXTSITTRIB=60 - ICMS COBRADO POR SUBSTITUIÇÃO TRIBUTÁRIA|VBC=200|PICMS=7|VICMS=14|"
                          "pRedBC=<null>|VICMSST=<null>|VCREDITO=3|vIndSN=<null>"},
        {TCSTIcms::cst90, "TXTSITTRIB=90 - ICMS OUTROS|VBC=300|PICMS=4|VICMS=12|pRedBC=5|VICMSST=<null>|"
                          "VCREDITO=1.5|vIndSN=<null>"},
        {TCSTIcms::cstICMSOutraUF, "TXTSITTRIB=90 - ICMS DEVIDO A UF DE ORIGEM DA PRESTACAO, QUANDO "
                                   "DIFERENTE DA UF DO EMITENTE|VBC=400|"
                                   "PICMS=17|VICMS=68|pRedBC=2|VICMSST=<null>|VCREDITO=<null>|vIndSN=<null>"},
        {TCSTIcms::cstICMSSN,
         "TXTSITTRIB=90 - SIMPLES NACIONAL|VBC=<null>|PICMS=<null>|VICMS=<null>|pRedBC=<null>|"
         "VICMSST=<null>|VCREDITO=<null>|vIndSN=1"},
        {TCSTIcms::cst10,
         "TXTSITTRIB=<null>|VBC=<null>|PICMS=<null>|VICMS=<null>|pRedBC=<null>|VICMSST=<null>|"
         "VCREDITO=<null>|vIndSN=<null>"},
    };
    // The order of these names is the order of the fields in the expected texts, so a name added
    // or moved here must be added or moved in the rows above too.
    const QStringList campos = {QStringLiteral("TXTSITTRIB"), QStringLiteral("VBC"),
                                QStringLiteral("PICMS"),      QStringLiteral("VICMS"),
                                QStringLiteral("pRedBC"),     QStringLiteral("VICMSST"),
                                QStringLiteral("VCREDITO"),   QStringLiteral("vIndSN")};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        icms.SituTrib = c.cst;
        // The same data object is refilled for each row. Since the comparison is with a vector of
        // exactly one record, a fill that appended to the previous one instead of replacing it
        // would fail from the second row on.
        dados.PreencherDadosDACTE(*cte);
        EXPECT_EQ(registros((*this)["CalculoImposto"], campos), std::vector<std::string>{c.esperado});
    }
}

// One document is changed step by step and refilled after each group of changes, so the order of
// the blocks matters: later expectations rest on what earlier steps left in the document.
TEST_F(DadosDACTE, ServiceComponentsCargoAndInsurance) {
    auto cte = golden("cte_rodo_v4.00.xml");
    const QStringList comp = {QStringLiteral("Nome"), QStringLiteral("Valor"), QStringLiteral("TotalServico"),
                              QStringLiteral("TotalReceber")};
    // An amount to receive other than the service total of 150 keeps the two total columns apart;
    // with equal values a swap of them would go unnoticed.
    cte->vPrest->vRec = Currency(140);
    // New() gives back an entry that is already in the collection, to be filled in place. The
    // golden document brings the component FRETE VALOR, so this one becomes the second record, and
    // both records repeat the totals.
    auto* pedagio = cte->vPrest->Comp->New();
    pedagio->xNome = QStringLiteral("PEDAGIO");
    pedagio->vComp = Currency(12.34);
    dados.PreencherDadosDACTE(*cte);
    EXPECT_EQ(registros((*this)["ComponentesPrestacao"], comp),
              (std::vector<std::string>{"Nome=FRETE VALOR|Valor=150|TotalServico=150|TotalReceber=140",
                                        "Nome=PEDAGIO|Valor=12.34|TotalServico=150|TotalReceber=140"}));
    // Without components the group is not left empty: one record remains, with an empty name and a
    // value of 0, and it still carries the totals 150 and 140.
    cte->vPrest->Comp->Clear();
    dados.PreencherDadosDACTE(*cte);
    EXPECT_EQ(registros((*this)["ComponentesPrestacao"], comp),
              std::vector<std::string>{"Nome=|Valor=0|TotalServico=150|TotalReceber=140"});

    // Cargo: every quantity a record, the m3 and unit totals on each.
    const QStringList vol = {QStringLiteral("Produto"),     QStringLiteral("UnMedida"),
                             QStringLiteral("DescTipo"),    QStringLiteral("QMedida"),
                             QStringLiteral("MCub"),        QStringLiteral("QVol"),
                             QStringLiteral("ValorServico")};
    // A reference into the document, so that clearing it and adding to it changes what the next
    // fill reads. The golden document's own quantities go first, or they would enter the totals
    // below.
    TInfQCollection& q = *cte->infCTeNorm->infCarga->infQ;
    q.Clear();
    // Two entries in m3 and one in units show that the totals are kept by unit: MCub is 2.5 + 1.25
    // = 3.75 and QVol is 12. Both totals appear on all three records, whatever the record's own
    // unit.
    for (auto [unidade, quantidade] : {std::pair{TUnidMed::uM3, 2.5}, std::pair{TUnidMed::uM3, 1.25},
                                       std::pair{TUnidMed::uUNIDADE, 12.0}}) {
        auto* i = q.New();
        i->cUnid = unidade;
        i->tpMed = QStringLiteral("MEDIDA");
        i->qCarga = Currency(quantidade);
    }
    dados.PreencherDadosDACTE(*cte);
    // ValorServico in this group is 25000, not the service total of 150 that the components
    // printed from the same document.
    EXPECT_EQ(registros((*this)["Volumes"], vol),
              (std::vector<std::string>{
                  "Produto=ELETRODOMESTICOS|UnMedida=M3|DescTipo=MEDIDA|QMedida=2.5|MCub=3.75|QVol=12|"
                  "ValorServico=25000",
                  "Produto=ELETRODOMESTICOS|UnMedida=M3|DescTipo=MEDIDA|QMedida=1.25|MCub=3.75|QVol=12|"
                  "ValorServico=25000",
                  "Produto=ELETRODOMESTICOS|UnMedida=UND|DescTipo=MEDIDA|QMedida=12|MCub=3.75|QVol=12|"
                  "ValorServico=25000"}));
    // With no quantity left there is still one record, in three states worth keeping apart: the
    // product is an empty text although the cargo has one, the unit, type and quantity are null,
    // and the totals are 0.
    q.Clear();
    dados.PreencherDadosDACTE(*cte);
    EXPECT_EQ(registros((*this)["Volumes"], vol),
              std::vector<std::string>{
                  "Produto=|UnMedida=<null>|DescTipo=<null>|QMedida=<null>|MCub=0|QVol=0|ValorServico=0"});

    // No insurance: one record of empty texts.
    const QStringList seg = {QStringLiteral("RESPONSAVEL"), QStringLiteral("NOMESEGURADORA"),
                             QStringLiteral("NUMEROAPOLICE"), QStringLiteral("NUMEROAVERBACAO")};
    // This reads the result of the fill made just above for the empty cargo, as the golden
    // document has no insurance until the loop below adds it.
    EXPECT_EQ(registros((*this)["Seguro"], seg),
              std::vector<std::string>{"RESPONSAVEL=|NOMESEGURADORA=|NUMEROAPOLICE=|NUMEROAVERBACAO="});
    // Two policies equal but for the party responsible, so the only difference between the records
    // is the word printed for the code: Destinatário for the one, Tomador for the other.
    for (auto r : {TCTeRspSeg::rsDestinatario, TCTeRspSeg::rsTomadorServico}) {
        auto* s = cte->infCTeNorm->seg->New();
        s->respSeg = r;
        s->xSeg = QStringLiteral("SEGURADORA");
        s->nApol = QStringLiteral("AP-1");
        s->nAver = QStringLiteral("AV-1");
    }
    dados.PreencherDadosDACTE(*cte);
    EXPECT_EQ(
        registros((*this)["Seguro"], seg),
        (std::vector<std::string>{
            "RESPONSAVEL=Destinatário|NOMESEGURADORA=SEGURADORA|NUMEROAPOLICE=AP-1|NUMEROAVERBACAO=AV-1",
            "RESPONSAVEL=Tomador|NOMESEGURADORA=SEGURADORA|NUMEROAPOLICE=AP-1|NUMEROAVERBACAO=AV-1"}));

    // The simplified CT-e: its legs' components, against the document's total.
    auto simp = golden("cte_simp_v4.00.xml");
    dados.PreencherDadosDACTE(*simp);
    // The legs' components add up to 80 + 20 = 100 while the total column says 150, so the total
    // is not a sum of the records shown. The amount to receive is 0 for this kind of document.
    EXPECT_EQ(registros((*this)["ComponentesPrestacao"], comp),
              (std::vector<std::string>{"Nome=FRETE PESO|Valor=80|TotalServico=150|TotalReceber=0",
                                        "Nome=PEDAGIO|Valor=20|TotalServico=150|TotalReceber=0"}));
    EXPECT_EQ(registros((*this)["Volumes"], {QStringLiteral("Produto"), QStringLiteral("QMedida")}),
              std::vector<std::string>{"Produto=ALIMENTOS|QMedida=800"});
}

// The first half covers the CT-e, whose road group, vehicles, toll vouchers and drivers go to
// separate groups; the second half covers the CT-e OS, which fills the vehicle group but not the
// road one.
TEST_F(DadosDACTE, RoadGroupOfACTeAndOfACTeOS) {
    auto cte = golden("cte_rodo_v4.00.xml");
    const QStringList modal = {QStringLiteral("RNTRC"), QStringLiteral("DATAPREVISTA"),
                               QStringLiteral("LOTACAO"), QStringLiteral("CIOT"), QStringLiteral("LACRES")};
    dados.PreencherDadosDACTE(*cte);
    EXPECT_EQ(registros((*this)["ModalRodoviario"], modal),
              std::vector<std::string>{"RNTRC=12345678|DATAPREVISTA=<null>|LOTACAO=Não|CIOT=|LACRES="});
    // A document without vehicles gives no record at all here, unlike the components, cargo and
    // insurance, which keep one blank record.
    EXPECT_EQ((*this)["Veiculos"].RecordCount(), 0);

    TRodo& r = *cte->infCTeNorm->rodo;
    r.lota = TCTeLotacao::ltSim;
    r.CIOT = QStringLiteral("123456789012");
    // The seals are printed in a single field, joined by slashes in the order they were added:
    // A/B/C.
    for (const char* lacre : {"A", "B", "C"})
        r.lacRodo->New()->nLacre = QLatin1String(lacre);
    // The delivery date is set while the road group's own forecast, dPrev, is still empty, so
    // DATAPREVISTA has to come from here. The forecast is added further down to show which of the
    // two wins.
    cte->Compl->Entrega->comData->dProg = QDateTime(QDate(2026, 4, 20), QTime(0, 0));
    // The type and ownership of the first vehicle are left at their defaults. It prints as Tração
    // and takes the carrier's RNTRC, 12345678.
    auto* tracao = r.veic->New();
    tracao->placa = QStringLiteral("ABC1D23");
    tracao->UF = QStringLiteral("SP");
    auto* reboque = r.veic->New();
    reboque->tpVeic = TCTeTipoVeiculo::tvReboque;
    // Third-party ownership goes with an owner's RNTRC, and that number is printed for the trailer
    // in place of the carrier's.
    reboque->tpProp = TCTeTipoPropriedade::tpTerceiro;
    reboque->placa = QStringLiteral("XYZ9W87");
    reboque->UF = QStringLiteral("PR");
    reboque->Prop->RNTRC = QStringLiteral("87654321");
    auto* vale = r.valePed->New();
    vale->CNPJForn = QStringLiteral("11444777000161");
    // The payer is given an eleven-digit number in a field named for a CNPJ. The mask follows the
    // length: eleven digits print in the CPF form, the supplier's fourteen in the CNPJ form.
    vale->CNPJPg = QStringLiteral("52998224725");
    vale->nCompra = QStringLiteral("99");
    vale->vValePed = Currency(45.6);
    auto* moto = r.moto->New();
    moto->xNome = QStringLiteral("MOTORISTA");
    moto->CPF = QStringLiteral("52998224725");
    dados.PreencherDadosDACTE(*cte);
    EXPECT_EQ(registros((*this)["ModalRodoviario"], modal),
              std::vector<std::string>{
                  "RNTRC=12345678|DATAPREVISTA=20/04/2026|LOTACAO=Sim|CIOT=123456789012|LACRES=A/B/C"})
        << "without its own forecast the delivery date prints";
    EXPECT_EQ(
        registros((*this)["Veiculos"],
                  {QStringLiteral("tpVeic"), QStringLiteral("placa"), QStringLiteral("UF"),
                   QStringLiteral("RNTRC"), QStringLiteral("CPF/CNPJ")}),
        (std::vector<std::string>{"tpVeic=Tração|placa=ABC1D23|UF=SP|RNTRC=12345678|CPF/CNPJ=<null>",
                                  "tpVeic=Reboque|placa=XYZ9W87|UF=PR|RNTRC=87654321|CPF/CNPJ=<null>"}));
    EXPECT_EQ(registros((*this)["ValePedagio"], {QStringLiteral("CNPJPg"), QStringLiteral("CNPJForn"),
                                                 QStringLiteral("nCompra"), QStringLiteral("vValePed")}),
              std::vector<std::string>{
                  "CNPJPg=529.982.247-25|CNPJForn=11.444.777/0001-61|nCompra=99|vValePed=45.6"});
    // The driver's CPF is printed as bare digits, although the same number is masked in the toll
    // voucher's payer column.
    EXPECT_EQ(registros((*this)["Motorista"], {QStringLiteral("xNome"), QStringLiteral("CPF")}),
              std::vector<std::string>{"xNome=MOTORISTA|CPF=52998224725"});
    // With both dates present the road group's forecast comes first: 18/04/2026 is printed and the
    // delivery date of 20/04/2026 is passed over.
    r.dPrev = QDateTime(QDate(2026, 4, 18), QTime(0, 0));
    dados.PreencherDadosDACTE(*cte);
    EXPECT_EQ(valor("ModalRodoviario", "DATAPREVISTA"), "18/04/2026");

    // The CT-e OS: one vehicle, its owner's registration when it has one, the carrier's otherwise.
    auto os = golden("cteos_rodo_v4.00.xml");
    const QStringList veic = {
        QStringLiteral("placa"), QStringLiteral("RENAVAM"),        QStringLiteral("UF"),
        QStringLiteral("TAF"),   QStringLiteral("NroRegEstadual"), QStringLiteral("CPF/CNPJ"),
        QStringLiteral("tpVeic")};
    dados.PreencherDadosDACTE(*os);
    EXPECT_EQ((*this)["ModalRodoviario"].RecordCount(), 0);
    // As long as the owner has a state registration, that number and the owner's CNPJ are printed,
    // and TAF stays empty.
    EXPECT_EQ(registros((*this)["Veiculos"], veic),
              std::vector<std::string>{"placa=ABC1D23|RENAVAM=123456789|UF=SP|TAF=|"
                                       "NroRegEstadual=1234567890123456789012345|CPF/CNPJ=11.444.777/0001-61|"
                                       "tpVeic=<null>"});
    // Once the owner's state registration is gone, the carrier's data stand in as a set: its TAF
    // appears and the CNPJ column changes along with it, while NroRegEstadual is left empty. The
    // state printed still follows the vehicle, now MG.
    os->infCTeNorm->rodoOS->veic->prop->NroRegEstadual.clear();
    os->infCTeNorm->rodoOS->veic->UF = QStringLiteral("MG");
    dados.PreencherDadosDACTE(*os);
    EXPECT_EQ(
        registros((*this)["Veiculos"], veic),
        std::vector<std::string>{"placa=ABC1D23|RENAVAM=123456789|UF=MG|TAF=123456789012|NroRegEstadual=|"
                                 "CPF/CNPJ=11.222.333/0001-81|tpVeic=<null>"});
}

// The expected layout differences are reached by changing the version number on the document,
// without needing a golden file for each layout.
TEST_F(DadosDACTE, AirWaterwayAndMultimodalGroupsByLayout) {
    const QStringList aereo = {QStringLiteral("nMinu"), QStringLiteral("nOCA"),  QStringLiteral("CL"),
                               QStringLiteral("vTar"),  QStringLiteral("xDime"), QStringLiteral("cInfManu")};
    struct Caso {
        const char* golden;
        double versao;
        const char* esperado;
    };
    // The last two rows load the same 3.00 file and differ in the version alone. At 3.0 and above
    // the first handling code is printed with two digits, 01; at 2.0 it is printed as 1. The list
    // is joined with commas and closed with a period.
    const Caso casos[] = {
        {"cte_aereo_v4.00.xml", 4.0,
         "nMinu=123|nOCA=12345678901|CL=G|vTar=150|xDime=0100X0200X0300|cInfManu=01, 99."},
        {"cte_aereo_v3.00.xml", 3.0,
         "nMinu=123|nOCA=12345678901|CL=G|vTar=150|xDime=0100X0200X0300|cInfManu=01, 99."},
        {"cte_aereo_v3.00.xml", 2.0,
         "nMinu=123|nOCA=12345678901|CL=G|vTar=150|xDime=0100X0200X0300|cInfManu=1, 99."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        auto cte = golden(c.golden);
        // The version set here replaces the one read from the file, so it has to be set before the
        // fill, which chooses the form of the codes by it.
        cte->infCTe->versao = c.versao;
        dados.PreencherDadosDACTE(*cte);
        EXPECT_EQ(registros((*this)["ModalAereo"], aereo), std::vector<std::string>{c.esperado});
        EXPECT_EQ((*this)["ModalRodoviario"].RecordCount(), 0);
    }
    auto sem = golden("cte_aereo_v4.00.xml");
    // An empty list must give an empty text, without the period that closes a list with entries.
    sem->infCTeNorm->aereo->natCarga->cinfManu->Clear();
    dados.PreencherDadosDACTE(*sem);
    EXPECT_EQ(valor("ModalAereo", "cInfManu"), "");

    auto aquav = golden("cte_aquav_v4.00.xml");
    const QStringList agua = {QStringLiteral("vPrest"), QStringLiteral("vAFRMM"), QStringLiteral("xNavio"),
                              QStringLiteral("nViag"),  QStringLiteral("direc"),  QStringLiteral("tpNav"),
                              QStringLiteral("irin"),   QStringLiteral("xBalsa")};
    dados.PreencherDadosDACTE(*aquav);
    // The direction and the kind of navigation are printed as words, SUL and CABOTAGEM, and the
    // barges are joined by a comma with no space after it.
    EXPECT_EQ(registros((*this)["ModalAquaviario"], agua),
              std::vector<std::string>{"vPrest=150|vAFRMM=37.5|xNavio=NAVIO EXEMPLO|nViag=123|direc=SUL|"
                                       "tpNav=CABOTAGEM|irin=PP1234|xBalsa=BALSA 1,BALSA 2"});
    // A trip number with letters prints its digits; one without any, nothing.
    aquav->infCTeNorm->aquav->nViag = QStringLiteral("V-2026/7");
    aquav->infCTeNorm->aquav->balsa->Clear();
    dados.PreencherDadosDACTE(*aquav);
    // The letters, the hyphen and the slash drop out and the remaining digits close up: V-2026/7
    // becomes 20267.
    EXPECT_EQ(valor("ModalAquaviario", "nViag"), "20267");
    EXPECT_EQ(valor("ModalAquaviario", "xBalsa"), "");
    aquav->infCTeNorm->aquav->nViag = QStringLiteral("SEM");
    dados.PreencherDadosDACTE(*aquav);
    // A trip number without digits leaves the field null rather than 0 or an empty text, whereas
    // the cleared barge list above gives an empty text.
    EXPECT_EQ(valor("ModalAquaviario", "nViag"), "<null>");

    auto multi = golden("cte_multimodal_v4.00.xml");
    dados.PreencherDadosDACTE(*multi);
    EXPECT_EQ(registros((*this)["MultiModal"], {QStringLiteral("COTM"), QStringLiteral("indNegociavel")}),
              std::vector<std::string>{"COTM=COTM-2026-1|indNegociavel=1"});

    // Rail and pipeline fill no modal group.
    for (const char* nome : {"cte_ferrov_v4.00.xml", "cte_duto_v4.00.xml"}) {
        SCOPED_TRACE(nome);
        auto cte = golden(nome);
        dados.PreencherDadosDACTE(*cte);
        // The last fill before this loop left a record in MultiModal, so the zero counts also show
        // that a new fill empties the groups it has nothing for.
        for (const char* m : {"ModalRodoviario", "ModalAereo", "ModalAquaviario", "MultiModal", "Veiculos",
                              "ValePedagio", "Motorista"})
            EXPECT_EQ((*this)[m].RecordCount(), 0) << m;
    }
}

// Which element a key is taken from depends on the layout version and on the document type. The
// test fills competing elements with different keys so that the one chosen can be told from the
// output.
TEST_F(DadosDACTE, PriorAndComplementedDocumentsByLayout) {
    // The expected series, number and date of the electronic document are cut from this 44-digit
    // key. Digits 3 to 6 are 2603, year and month, printed as 03/26; digits 23 to 25 are the
    // series 002; digits 26 to 34 are the number 000000456.
    const QString chave = QStringLiteral("35260311444777000161570020000004561000004565");
    // One issuer with one paper and one electronic document gives two records, the paper one
    // first, and the issuer's data are repeated on both.
    auto preencherAnteriores = [&](TCTe& c) {
        auto* e = c.infCTeNorm->docAnt->emiDocAnt->New();
        e->CNPJCPF = QStringLiteral("11444777000161");
        e->IE = QStringLiteral("ISENTO");
        e->UF = QStringLiteral("SP");
        e->xNome = QStringLiteral("TRANSPORTADORA ANTERIOR");
        auto* id = e->idDocAnt->New();
        auto* papel = id->idDocAntPap->New();
        papel->tpDoc = TCTeTipoDocumentoAnterior::daNF27;
        papel->serie = QStringLiteral("7");
        papel->nDoc = QStringLiteral("8899");
        papel->dEmi = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
        auto* eletronico = id->idDocAntEle->New();
        eletronico->chCTe = chave;
        // The older element gets a key that differs in its first three characters, so the two
        // layouts cannot pass with the same value.
        eletronico->chave = QStringLiteral("OLD") + chave.mid(3);
    };
    const QStringList campos = {QStringLiteral("CNPJCPF"), QStringLiteral("xNome"), QStringLiteral("Tipo"),
                                QStringLiteral("Serie"),   QStringLiteral("nDoc"),  QStringLiteral("dEmi"),
                                QStringLiteral("Chave")};
    auto v4 = golden("cte_rodo_v4.00.xml");
    preencherAnteriores(*v4);
    dados.PreencherDadosDACTE(*v4);
    // The paper record has its full date and no key; the electronic one has its key and just the
    // month and year found in it. The issuer's CNPJ is printed without a mask in this group.
    EXPECT_EQ(registros((*this)["DocAnterior"], campos),
              (std::vector<std::string>{
                  "CNPJCPF=11444777000161|xNome=TRANSPORTADORA ANTERIOR|Tipo=NF "
                  "27|Serie=7|nDoc=8899|dEmi=02/03/2026|"
                  "Chave=<null>",
                  "CNPJCPF=11444777000161|xNome=TRANSPORTADORA ANTERIOR|Tipo=CT-e|Serie=002|nDoc=000000456|"
                  "dEmi=03/26|Chave=" +
                      chave.toStdString()}));
    // Below 3.00 the electronic document's key is the old element's.
    v4->infCTe->versao = 2.0;
    // The document is unchanged but for its version, so the different key can come from nothing
    // else. The electronic document is the second record, hence the move to the last one before
    // reading.
    dados.PreencherDadosDACTE(*v4);
    (*this)["DocAnterior"].Last();
    EXPECT_EQ((*this)["DocAnterior"].FieldByName(QStringLiteral("Chave")).AsString(),
              QStringLiteral("OLD") + chave.mid(3));

    // Complemented and annulled keys: every key of layout 4.00, the one key of the type below it.
    auto comp = golden("cte_rodo_v4.00.xml");
    comp->ide->tpCTe = TCTeTipoCTe::tcComplemento;
    // The second key is made on a copy, because replace() edits the string it is called on and
    // chave is still needed intact below.
    for (const QString& k : {chave, QString(chave).replace(0, 2, QStringLiteral("31"))})
        comp->infCteComp10->New()->chCTe = k;
    dados.PreencherDadosDACTE(*comp);
    EXPECT_EQ(
        registros((*this)["AnuladoComple"], {QStringLiteral("Chave")}),
        (std::vector<std::string>{"Chave=" + chave.toStdString(), "Chave=31" + chave.mid(2).toStdString()}));
    // The list of complemented keys is emptied and an annulled key is set, so a record here could
    // only come from that annulled key.
    comp->ide->tpCTe = TCTeTipoCTe::tcAnulacao;
    comp->infCteComp10->Clear();
    comp->infCteAnu->chCTe = chave;
    dados.PreencherDadosDACTE(*comp);
    EXPECT_EQ((*this)["AnuladoComple"].RecordCount(), 0) << "layout 4.00 lists no annulled key";

    auto v3 = golden("cte_rodo_v3.00.xml");
    dados.PreencherDadosDACTE(*v3);
    // In layout 3.00 a document that neither complements nor annuls still gives one record, with a
    // null key; layout 4.00 gave none for the annulment above.
    EXPECT_EQ(registros((*this)["AnuladoComple"], {QStringLiteral("Chave")}),
              std::vector<std::string>{"Chave=<null>"});
    v3->ide->tpCTe = TCTeTipoCTe::tcComplemento;
    v3->infCteComp->chave = chave;
    dados.PreencherDadosDACTE(*v3);
    EXPECT_EQ(valor("AnuladoComple", "Chave"), chave.toStdString());
    // The complemented key set above stays in the document, so it is the document type alone that
    // makes the fill turn to the annulled one.
    v3->ide->tpCTe = TCTeTipoCTe::tcAnulacao;
    v3->infCteAnu->chCTe = QStringLiteral("ANULADO");
    dados.PreencherDadosDACTE(*v3);
    EXPECT_EQ(valor("AnuladoComple", "Chave"), "ANULADO");
}

// These groups do not depend on one another, so they are all filled in a single document and
// checked after one fill.
TEST_F(DadosDACTE, DangerousGoodsNewVehiclesServiceAndFederalTaxes) {
    auto cte = golden("cte_rodo_v4.00.xml");
    auto* p = cte->infCTeNorm->peri->New();
    p->nONU = QStringLiteral("1203");
    p->xNomeAE = QStringLiteral("GASOLINA");
    p->xClaRisco = QStringLiteral("3");
    p->grEmb = QStringLiteral("II");
    // Quantities of dangerous goods are texts that include their unit, and they are printed as
    // given, 12.5 L, with no number formatting. The flash point is likewise a text, so its sign is
    // kept.
    p->qTotProd = QStringLiteral("12.5 L");
    p->qVolTipo = QStringLiteral("10 BOMBONAS");
    p->pontoFulgor = QStringLiteral("-43");
    // The text has 35 characters. The cut at 30 falls inside the last word, leaving BA of BAGAGEM.
    cte->infCTeNorm->infServico->xDescServ = QStringLiteral("TRANSPORTE DE PASSAGEIROS E BAGAGEM");
    cte->infCTeNorm->infServico->qCarga = Currency(3.5);
    cte->imp->infTribFed->vPIS = Currency(1.1);
    // vCOFINS is deliberately left out of the values set: an amount not filled in prints as 0 in
    // this group, not as null.
    cte->imp->infTribFed->vCSLL = Currency(2);
    dados.PreencherDadosDACTE(*cte);
    EXPECT_EQ(
        registros((*this)["ProdutosPerigosos"],
                  {QStringLiteral("nONU"), QStringLiteral("xNomeAE"), QStringLiteral("grEmb"),
                   QStringLiteral("qTotProd"), QStringLiteral("pontoFulgor")}),
        std::vector<std::string>{"nONU=1203|xNomeAE=GASOLINA|grEmb=II|qTotProd=12.5 L|pontoFulgor=-43"});
    // Nothing above sets a new vehicle: this record comes from the golden document itself.
    EXPECT_EQ(
        registros((*this)["VeiculosNovos"],
                  {QStringLiteral("Chassi"), QStringLiteral("cCor"), QStringLiteral("xCor"),
                   QStringLiteral("vUnit"), QStringLiteral("vFrete")}),
        std::vector<std::string>{"Chassi=9BWZZZ377VT004251|cCor=01|xCor=BRANCO|vUnit=80000|vFrete=150"});
    EXPECT_EQ(registros((*this)["InfServico"], {QStringLiteral("xDescServ"), QStringLiteral("qCarga")}),
              std::vector<std::string>{"xDescServ=TRANSPORTE DE PASSAGEIROS E BA|qCarga=3.5"})
        << "cut to its thirty characters";
    EXPECT_EQ(registros((*this)["InfTribFed"],
                        {QStringLiteral("vPIS"), QStringLiteral("vCOFINS"), QStringLiteral("vCSLL")}),
              std::vector<std::string>{"vPIS=1.1|vCOFINS=0|vCSLL=2"});
}

// The DACTE's parties and transported documents: the taker by model and by who takes the service, the
// party forms, and the printed lines of paper invoices, NF-e and other documents with their spacing.

#include "dacte_dados_teste.h"

using namespace dacte_teste;

// Fills the DACTE's data sets from golden CT-e and compares the records as text, without making a
// report or a PDF. The document is changed first, PreencherDadosDACTE then copies it into the data
// sets, and registros or valor reads them back, so a later change needs another call. Filling
// again replaces the earlier records. In the expected strings "<null>" is a field without a value,
// which is not the same as one holding an empty text.
TEST_F(DadosDACTE, TakerByModelAndByWhoTakesTheService) {
    struct Caso {
        const char* nome;
        const char* golden;
        TCTeTomador toma03;
        bool outros;
        const char* toma;
        const char* esperado;
    };
    // The order of these names is the order of the parts in the expected strings.
    const QStringList campos = {QStringLiteral("CNPJ"), QStringLiteral("XNome"), QStringLiteral("XFant"),
                                QStringLiteral("XMun"), QStringLiteral("Email")};
    // The taker's city is printed as written, with its accent in "Niterói". For the CT-e OS and
    // the simplified CT-e the data is that of the document's own taker, although the label still
    // follows toma03 and says "Remetente".
    const Caso casos[] = {
        {"sender", "cte_rodo_v4.00.xml", TCTeTomador::tmRemetente, false, "Remetente",
         "CNPJ=11.444.777/0001-61|XNome=REMETENTE|XFant=FANTASIA REM|XMun=Rio de Janeiro|Email=<null>"},
        {"shipper", "cte_rodo_v4.00.xml", TCTeTomador::tmExpedidor, false, "Expedidor",
         "CNPJ=60.701.190/0001-04|XNome=EXPEDIDOR|XFant=<null>|XMun=RIO DE JANEIRO|Email=<null>"},
        {"receiver", "cte_rodo_v4.00.xml", TCTeTomador::tmRecebedor, false, "Recebedor",
         "CNPJ=529.982.247-25|XNome=RECEBEDOR|XFant=<null>|XMun=RIO DE JANEIRO|Email=<null>"},
        {"addressee", "cte_rodo_v4.00.xml", TCTeTomador::tmDestinatario, false, "Destinatário",
         "CNPJ=60.701.190/0001-04|XNome=DESTINATARIO|XFant=<null>|XMun=RIO DE JANEIRO|Email=<null>"},
        {"another taker", "cte_rodo_v4.00.xml", TCTeTomador::tmRemetente, true, "Outros",
         "CNPJ=12.345.678/0001-95|XNome=OUTRO TOMADOR|XFant=<null>|XMun=Niterói|Email=<null>"},
        {"CT-e OS", "cteos_rodo_v4.00.xml", TCTeTomador::tmRemetente, false, "Remetente",
         "CNPJ=60.701.190/0001-04|XNome=TOMADOR EXEMPLO LTDA|XFant=|XMun=RIO DE JANEIRO|"
         "Email=contato@example.com"},
        {"simplified CT-e", "cte_simp_v4.00.xml", TCTeTomador::tmRemetente, false, "Remetente",
         "CNPJ=60.701.190/0001-04|XNome=CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR "
         "FISCAL|XFant=|"
         "XMun=RIO DE JANEIRO|Email=contato@example.com"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto cte = golden(c.golden);
        // The names are made different because shipper and addressee share the CNPJ
        // 60.701.190/0001-04, and only the name shows which of them was taken.
        cte->rem->xNome = QStringLiteral("REMETENTE");
        cte->rem->xFant = QStringLiteral("FANTASIA REM");
        cte->rem->enderReme->xMun = QStringLiteral("Rio de Janeiro");
        cte->exped->xNome = QStringLiteral("EXPEDIDOR");
        cte->receb->xNome = QStringLiteral("RECEBEDOR");
        cte->dest->xNome = QStringLiteral("DESTINATARIO");
        cte->ide->toma03->Toma = c.toma03;
        // With toma4 set to "Outros" it wins over toma03, which still says sender in this case.
        if (c.outros) {
            TToma4& o = *cte->ide->toma4;
            o.toma = TCTeTomador::tmOutros;
            o.CNPJCPF = QStringLiteral("12345678000195");
            o.xNome = QStringLiteral("OUTRO TOMADOR");
            // Set only to show that it is left out: the expected trade name for this taker is
            // null.
            o.xFant = QStringLiteral("NAO IMPRESSA");
            o.enderToma->xMun = QStringLiteral("Niterói");
        }
        dados.PreencherDadosDACTE(*cte);
        // Comparing with a list of one string also requires that there be exactly one taker
        // record.
        EXPECT_EQ(registros((*this)["Tomador"], campos), std::vector<std::string>{c.esperado});
        EXPECT_EQ(valor("Identificacao", "toma"), c.toma);
    }
}

// Feeds awkward values into the parties and checks the printed forms, with the receiver left as
// the golden has it for comparison.
TEST_F(DadosDACTE, PartiesTakeTheirDisplayForms) {
    auto cte = golden("cte_rodo_v4.00.xml");
    TEndereco& e = *cte->rem->enderReme;
    // Becomes "SAO JOAO DALIANCA": capitals, no accents, and the apostrophe removed without
    // leaving a gap.
    e.xMun = QStringLiteral("São João d'Aliança");
    // A postcode of zero counts as missing and prints empty, not as 00000-000. The telephone "0"
    // is treated in the same way.
    e.CEP = 0;
    cte->rem->fone = QStringLiteral("0");
    // As a number the postcode has lost its leading zero; it is filled up to eight digits again
    // and prints as 01310-100.
    cte->dest->enderDest->CEP = 1310100;
    cte->dest->ISUF = QStringLiteral("123456789");
    // A 0800 number has no area code, so it prints as 0800-765-4321 and not in the form
    // (21)2222-3333 of the receiver.
    cte->Emit->enderEmit->fone = QStringLiteral("0800 765 4321");
    dados.PreencherDadosDACTE(*cte);
    const QStringList campos = {QStringLiteral("CNPJ"), QStringLiteral("XMun"),  QStringLiteral("CEP"),
                                QStringLiteral("Fone"), QStringLiteral("CPais"), QStringLiteral("XFant")};
    EXPECT_EQ(registros((*this)["Remetente"], campos),
              std::vector<std::string>{
                  "CNPJ=11.444.777/0001-61|XMun=SAO JOAO DALIANCA|CEP=|Fone=|CPais=1058|XFant="});
    EXPECT_EQ(
        registros((*this)["Emitente"], campos),
        std::vector<std::string>{
            "CNPJ=11.222.333/0001-81|XMun=SAO PAULO|CEP=01001-000|Fone=0800-765-4321|CPais=<null>|XFant="});
    // The field is called CNPJ but takes either document: eleven digits get the CPF mask.
    EXPECT_EQ(registros((*this)["Recebedor"], campos),
              std::vector<std::string>{"CNPJ=529.982.247-25|XMun=RIO DE "
                                       "JANEIRO|CEP=20040-030|Fone=(21)2222-3333|CPais=1058|XFant=<null>"});
    // The addressee keeps its document in a field named CNPJCPF, hence its own list of names.
    EXPECT_EQ(registros((*this)["Destinatario"],
                        {QStringLiteral("CNPJCPF"), QStringLiteral("CEP"), QStringLiteral("ISUF")}),
              std::vector<std::string>{"CNPJCPF=60.701.190/0001-04|CEP=01310-100|ISUF=123456789"});
}

TEST_F(DadosDACTE, TransportedDocumentsAndTheirPrintedLines) {
    auto cte = golden("cte_rodo_v4.00.xml");
    TInfDoc& docs = *cte->infCTeNorm->infDoc;
    auto* nf = docs.infNF->New();
    nf->serie = QStringLiteral("1");
    nf->nDoc = QStringLiteral("4567");
    // A number with letters prints its digits instead of ending the printout.
    auto* letras = docs.infNF->New();
    letras->serie = QStringLiteral("2");
    // The field NotaFiscal keeps "A-12" as it is, while the printed line uses the digits 12,
    // filled with zeros to twenty places.
    letras->nDoc = QStringLiteral("A-12");
    auto* outro = docs.infOutros->New();
    outro->tpDoc = TCTeTipoDocumento::tdDeclaracao;
    outro->nDoc = QStringLiteral("DECL-9");
    auto* sat = docs.infOutros->New();
    sat->tpDoc = TCTeTipoDocumento::tdCFeSAT;
    sat->nDoc = QStringLiteral("77");
    dados.PreencherDadosDACTE(*cte);
    const std::string s = "11.444.777/0001-61";
    // Records come out as invoices, then NF-e, then other documents. The NF-e's series 001 and
    // number 000001234 are digits 23 to 25 and 26 to 34 of its key. For other documents the label
    // is filled to 20 characters, so "Declaração" gets 10 spaces and "CF-e SAT" 12, and the
    // sender's number is masked in the printed line but bare in its field.
    EXPECT_EQ(
        registros((*this)["DadosNotasFiscais"],
                  {QStringLiteral("tpDoc"), QStringLiteral("CNPJCPF"), QStringLiteral("Serie"),
                   QStringLiteral("ChaveAcesso"), QStringLiteral("NotaFiscal"),
                   QStringLiteral("TextoImpressao")}),
        (std::vector<std::string>{
            "tpDoc=NF|CNPJCPF=" + s +
                "|Serie=1|ChaveAcesso=|NotaFiscal=4567|TextoImpressao=NF              " + s +
                std::string(30, ' ') + "1  /  00000000000000004567",
            "tpDoc=NF|CNPJCPF=" + s +
                "|Serie=2|ChaveAcesso=|NotaFiscal=A-12|TextoImpressao=NF              " + s +
                std::string(30, ' ') + "2  /  00000000000000000012",
            "tpDoc=NFe|CNPJCPF=" + s +
                "|Serie=001|ChaveAcesso=35260411444777000161550010000012341000012347|NotaFiscal=000001234|"
                "TextoImpressao=NF-e 000001234      35260411444777000161550010000012341000012347",
            "tpDoc=Outros|CNPJCPF=11444777000161|Serie=|ChaveAcesso=|NotaFiscal=|TextoImpressao=Declaração" +
                std::string(10, ' ') + s + std::string(40, ' ') + "DECL-9",
            "tpDoc=Outros|CNPJCPF=11444777000161|Serie=|ChaveAcesso=|NotaFiscal=|TextoImpressao=CF-e SAT" +
                std::string(12, ' ') + s + std::string(40, ' ') + "77"}));

    // A sender with a CPF takes the CPF mask.
    cte->rem->CNPJCPF = QStringLiteral("52998224725");
    // Leaves the golden's NF-e as the only record. Its key still contains the old CNPJ, so the CPF
    // found below must come from the sender and not from the key.
    docs.infNF->Clear();
    docs.infOutros->Clear();
    dados.PreencherDadosDACTE(*cte);
    EXPECT_EQ(valor("DadosNotasFiscais", "CNPJCPF"), "529.982.247-25");

    // Nothing carried: an intermediate service still prints one empty line, a normal one none.
    docs.infNFe->Clear();
    dados.PreencherDadosDACTE(*cte);
    EXPECT_EQ((*this)["DadosNotasFiscais"].RecordCount(), 0);
    // The one record has only null fields, which is different from the zero records above: it
    // gives the page an empty line to print.
    cte->ide->tpServ = TCTeTipoServico::tsIntermediario;
    dados.PreencherDadosDACTE(*cte);
    EXPECT_EQ(
        registros((*this)["DadosNotasFiscais"], {QStringLiteral("tpDoc"), QStringLiteral("TextoImpressao")}),
        std::vector<std::string>{"tpDoc=<null>|TextoImpressao=<null>"});
}

// The documents of a simplified CT-e hang on its legs, not on infDoc as in the normal one, yet
// they end up in the same data set.
TEST_F(DadosDACTE, SimplifiedCTePrintsTheNFeOfItsLegs) {
    auto cte = golden("cte_simp_v4.00.xml");
    dados.PreencherDadosDACTE(*cte);
    // Both legs have an NF-e with the same number and both records stay; equal numbers are not
    // merged.
    EXPECT_EQ(
        registros((*this)["DadosNotasFiscais"], {QStringLiteral("tpDoc"), QStringLiteral("NotaFiscal")}),
        (std::vector<std::string>{"tpDoc=NFe|NotaFiscal=000001234", "tpDoc=NFe|NotaFiscal=000001234"}))
        << "the first two legs carry an NF-e, the third a prior CT-e";
    EXPECT_EQ(valor("Identificacao", "TpCT"), "CTe Simplificado");
}

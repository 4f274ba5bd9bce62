// The datasets the DAMDFE layouts read, filled from manifests built in code.

#include "../mdfe_xml_fixture.h"
#include "fiscal/mdfe/mdfe_damdfe.h"
#include "fiscal/mdfe/print/damdfe_dados.h"

#include <gtest/gtest.h>

using namespace mdfe_xml;
namespace dm = talvex::mdfe::damdfe;
using talvex::report::MemoryTable;

namespace {

// Every record of a dataset as "field=value" for the fields asked, one string per record.
std::vector<std::string> registros(MemoryTable& t, const QStringList& campos) {
    std::vector<std::string> r;
    // Walks the table's own cursor and leaves it past the last record, so a later reader has to go
    // back to the first one itself, as campo does.
    for (t.First(); !t.Eof(); t.Next()) {
        QStringList linha;
        // The fields come out in the order asked, not in the table's order, so the expected
        // strings depend only on the call. An empty value leaves just the name and the sign, as in
        // "Tipo=".
        for (const QString& c : campos)
            linha << c + QLatin1Char('=') + t.FieldValue(c).toString();
        r.push_back(linha.join(QLatin1Char('|')).toStdString());
    }
    return r;
}

// Reads the first record only, which is enough for the datasets that hold one record per manifest.
// It rewinds first because the cursor may stand anywhere after an earlier walk.
std::string campo(MemoryTable& t, const char* nome) {
    t.First();
    return t.FieldValue(QLatin1String(nome)).toString().toStdString();
}

// dados is built from damdfe, so damdfe must stay declared before it. GoogleTest builds a new
// fixture for each test, so neither the settings nor the datasets pass from one test to the next.
struct DadosDAMDFE : ::testing::Test {
    TRUVeMDFeDAMDFeClass damdfe;
    TRUVeMDFeDAMDFEDados dados{damdfe};
    TMDFe m;
};

} // namespace

// The first transport unit and its first cargo unit share the record of their document. Each
// further unit takes a record of its own with type and key left blank, so the printed list names
// the document once.
TEST_F(DadosDAMDFE, DocumentosGivesOneRecordPerFurtherTransportAndCargoUnit) {
    base(m, TTpEmitenteMDFe::teTransportadora, TModalMDFe::moRodoviario, 123);
    m.infMDFe.Id = QStringLiteral("MDFe") + chave(58, 123);
    TinfMunDescargaCollectionItem* mun = m.infDoc.infMunDescarga[0];
    TinfCTeCollectionItem* cte = mun->infCTe.New();
    cte->chCTe = chave(57, 7);
    unidade(cte->infUnidTransp, QStringLiteral("AAA"));
    cte->infUnidTransp[0]->infUnidCarga.New()->idUnidCarga = QStringLiteral("AAAUC2");
    unidade(cte->infUnidTransp, QStringLiteral("BBB"));
    // Leaves the second transport unit without cargo units. It must still get a record, with
    // idUnidCarga empty.
    cte->infUnidTransp[1]->infUnidCarga.Clear();
    // A paper invoice has no access key, so its Chave column carries the issuer's CNPJ with series
    // and number: series 2 and number 4567 end the text as 2-4567.
    TinfNFCollectionItem* nf = mun->infNF.New();
    nf->serie = 2;
    nf->nNF = 4567;
    dados.CarregaDados(m);

    const QString grupo = dm::FormatarChave(chave(57, 7));
    // The CT-e has two transport units, AAA with two cargo units and BBB with none, which gives
    // three records: AAA with AAAUC1, then AAAUC2 alone, then BBB alone. The paper invoice follows
    // with no units, so four records are expected in exactly this order.
    EXPECT_EQ(registros(dados[QStringLiteral("Documentos")],
                        {QStringLiteral("Tipo"), QStringLiteral("Chave"), QStringLiteral("idUnidTransp"),
                         QStringLiteral("idUnidCarga")}),
              (std::vector<std::string>{
                  ("Tipo=CTe|Chave=" + grupo + "|idUnidTransp=AAA1234567|idUnidCarga=AAAUC1").toStdString(),
                  "Tipo=|Chave=|idUnidTransp=|idUnidCarga=AAAUC2",
                  "Tipo=|Chave=|idUnidTransp=BBB1234567|idUnidCarga=",
                  "Tipo=NF|Chave=06.157.250/0001-16        2-4567|idUnidTransp=|idUnidCarga=",
              }));
    MemoryTable& id = dados[QStringLiteral("Identificacao")];
    EXPECT_EQ(campo(id, "nMDF"), "000.000.123");
    // The 44 digits print in blocks of four, which makes 11 blocks and 10 separators, 54
    // characters in all.
    EXPECT_EQ(campo(id, "Chave").size(), 44u + 10u);
    EXPECT_EQ(campo(id, "qDescPeso"), "PESO TOTAL (Kg)");
}

// Lists that have no dataset of their own are joined into one text per field, with a line break
// after each item, the last one included. The expected values therefore end in a line break unless
// the text is cut.
TEST_F(DadosDAMDFE, ModalRodoJoinsDriversTrailersVouchersAndCiot) {
    rodoviarioCompleto(m);
    Trodo& r = m.rodo;
    // The ready-made manifest brings its own drivers, trailers, CIOT and vouchers. Each list is
    // emptied before it is filled, because the checks compare whole fields.
    r.veicTracao.condutor.Clear();
    for (auto [nome, cpf] : {std::pair{"ANA", "12345678909"}, std::pair{"RUI", "98765432100"}}) {
        auto* c = r.veicTracao.condutor.New();
        c->xNome = QLatin1String(nome);
        c->CPF = QLatin1String(cpf);
    }
    r.veicReboque.Clear();
    for (const char* placa : {"REB1A11", "REB2B22", "REB3C33"}) {
        auto* rb = r.veicReboque.New();
        rb->placa = QLatin1String(placa);
        rb->UF = QStringLiteral("PR");
        rb->RENAVAM = QStringLiteral("R") + QLatin1String(placa);
    }
    r.infANTT.infCIOT.Clear();
    for (auto [ciot, doc] :
         {std::pair{"111111111111", "12345678909"}, std::pair{"222222222222", "11222333000181"}}) {
        auto* c = r.infANTT.infCIOT.New();
        c->CIOT = QLatin1String(ciot);
        c->CNPJCPF = QLatin1String(doc);
    }
    // Toll vouchers can sit in the old road group or in the ANTT group. Both start empty here, so
    // the first load can only take what is put into the ANTT list.
    r.valePed.disp.Clear();
    r.infANTT.valePed.disp.Clear();
    auto* d = r.infANTT.valePed.disp.New();
    d->CNPJForn = QStringLiteral("11222333000181");
    d->CNPJPg = QStringLiteral("06157250000116");
    d->nCompra = QStringLiteral("77");
    d->vValePed = 1234.5;
    dados.CarregaDados(m);
    MemoryTable& t = dados[QStringLiteral("ModalRodo")];
    EXPECT_EQ(campo(t, "CPF"), "123.456.789-09\r\n987.654.321-00\r\n");
    EXPECT_EQ(campo(t, "xNome"), "ANA\r\nRUI\r\n");
    const std::string placas = campo(t, "placa");
    // The text begins with the tractor's plate, so the search starts at the line break that
    // follows it. Each trailer shows as plate and state, REB1A11 becoming REB-1A11 / PR.
    EXPECT_NE(placas.find("\r\nREB-1A11 / PR\r\nREB-2B22 / PR\r\nREB-3C33 / PR"), std::string::npos)
        << placas;
    // Of the two CIOT only the first shows, its 12 digits with no line break after them.
    EXPECT_EQ(campo(t, "infCIOT_CIOT"), "111111111111");
    // The joined documents are expected cut at 20 characters: 14 of the formatted CPF, 2 of the
    // line break and the first 4 of the CNPJ.
    EXPECT_EQ(campo(t, "infCIOT_CNPJCPF"), "123.456.789-09\r\n11.2");
    // The ANTT group's vouchers carry their value; the old road group's do not.
    EXPECT_EQ(campo(t, "vValePed"), "1.234,50\r\n");
    EXPECT_EQ(campo(t, "nCompra"), "77\r\n");

    dados.LimpaDados();
    // The ANTT list still holds purchase 77 at this point. Expecting 88 alone shows that the old
    // group's vouchers, when there are any, are used in place of the ANTT ones and not added to
    // them.
    r.valePed.disp.New()->nCompra = QStringLiteral("88");
    dados.CarregaDados(m);
    EXPECT_EQ(campo(t, "nCompra"), "88\r\n");
    EXPECT_EQ(campo(t, "vValePed"), "");
}

// A protocol text set on the component wins over everything, even contingency. Otherwise
// contingency gives its notice, a protocol number gives number and time, and no number gives the
// unauthorised text. The notice carries 10:30:45, not the receipt time 10:31:02 set below.
TEST_F(DadosDAMDFE, ProtocolTextByEmissionAndAuthorisation) {
    struct Caso {
        const char* nome;
        TRUVeTipoEmissao tpEmis;
        const char* nProt;
        const char* protocolo;
        std::string esperado;
    } casos[] = {
        {"contingency", TRUVeTipoEmissao::teContingencia, "", "",
         "Impressão em contingência. Obrigatória a autorização em 168 horas após esta impressão (15/03/2024 "
         "10:30:45)"},
        {"authorised", TRUVeTipoEmissao::teNormal, "935240000012345", "",
         "935240000012345   15/03/2024 10:31:02"},
        {"not authorised", TRUVeTipoEmissao::teNormal, "", "", "MDFe sem Autorização de Uso da SEFAZ"},
        {"given", TRUVeTipoEmissao::teContingencia, "", "999 DADO", "999 DADO"},
    };
    base(m, TTpEmitenteMDFe::teTransportadora, TModalMDFe::moRodoviario, 1);
    // The receipt time is set for all the cases, so the unauthorised one shows that the missing
    // number decides, not a missing time.
    m.procMDFe().dhRecbto = QDateTime(QDate(2024, 3, 15), QTime(10, 31, 2));
    // Model and component are reused, so each case writes all three inputs; one left out would
    // keep the value of the case before.
    for (const Caso& c : casos) {
        m.Ide.tpEmis = c.tpEmis;
        m.procMDFe().nProt = QLatin1String(c.nProt);
        damdfe.Protocolo = QString::fromUtf8(c.protocolo);
        // Loads again without clearing first. As campo reads the first record, a load that only
        // appended would show the first case's text each time.
        dados.CarregaDados(m);
        EXPECT_EQ(campo(dados[QStringLiteral("Identificacao")], "Protocolo"), c.esperado) << c.nome;
    }
}

// The issuer's town loses accents, apostrophe and lower case, and the phone 04133335555 loses its
// leading zero before it is split into area code 41 and number. The postal code keeps its leading
// zero.
TEST_F(DadosDAMDFE, IssuerTextsAndWeightUnit) {
    base(m, TTpEmitenteMDFe::teTransportadora, TModalMDFe::moRodoviario, 1);
    m.Emit.enderEmit.xMun = QStringLiteral("São José d'Oeste");
    m.Emit.enderEmit.fone = QStringLiteral("04133335555");
    m.tot.cUnid = TUnidMed::uTON;
    dados.CarregaDados(m);
    MemoryTable& e = dados[QStringLiteral("Emitente")];
    EXPECT_EQ(campo(e, "xMun"), "SAO JOSE DOESTE");
    EXPECT_EQ(campo(e, "CNPJ"), "06.157.250/0001-16");
    EXPECT_EQ(campo(e, "CEP"), "01001-000");
    EXPECT_EQ(campo(e, "Fone"), "(41)3333-5555");
    EXPECT_EQ(campo(dados[QStringLiteral("Identificacao")], "qDescPeso"), "PESO TOTAL (Ton)");
}

TEST_F(DadosDAMDFE, EarlierLayoutFillsNoInsuranceContractorsOrDangerousGoods) {
    // The full manifest is loaded first so that the three datasets really hold records. The zero
    // counts after the second load then also prove that nothing stays from the earlier manifest.
    rodoviarioCompleto(m);
    dados.CarregaDados(m);
    for (const char* nome : {"Seg", "Contratantes", "Peri"})
        EXPECT_GT(dados[QLatin1String(nome)].RecordCount(), 0) << nome;

    // A 1.00 manifest that carries them all the same: insurance, contracting parties, dangerous goods.
    TMDFe antigo;
    rodoviario100(antigo);
    antigo.infMDFe.Id = QStringLiteral("MDFe") + chave(58, 106);
    antigo.seg.New()->nApol = QStringLiteral("1");
    antigo.rodo.infANTT.infContratante.New()->CNPJCPF = QStringLiteral("11222333000181");
    // Differs on purpose from the 12345678 under rodo: the ModalRodo check below would show this
    // number if a 1.00 manifest were read from the ANTT group.
    antigo.rodo.infANTT.RNTRC = QStringLiteral("87654321");
    TPeriCollectionItem* p = antigo.infDoc.infMunDescarga[0]->infCTe[0]->peri.New();
    p->nONU = QStringLiteral("1203");
    p->xNomeAE = QStringLiteral("GASOLINA");
    dados.CarregaDados(antigo);
    for (const char* nome : {"Seg", "Contratantes", "Peri"})
        EXPECT_EQ(dados[QLatin1String(nome)].RecordCount(), 0) << nome;

    // The rest of the 1.00 manifest fills as usual; its RNTRC and CIOT sit under rodo and its toll
    // vouchers carry no value.
    MemoryTable& par = dados[QStringLiteral("Parametros")];
    EXPECT_EQ(campo(par, "Versao"), "1.00");
    MemoryTable& id = dados[QStringLiteral("Identificacao")];
    EXPECT_EQ(campo(id, "nMDF"), "000.000.106");
    EXPECT_EQ(campo(id, "qCT"), "1");
    MemoryTable& rodo = dados[QStringLiteral("ModalRodo")];
    // The plate ends in a slash with nothing after it because this vehicle has no state. The
    // single CIOT lands in the CIOT field, while the joined infCIOT_CIOT stays empty.
    const std::pair<const char*, const char*> esperados[] = {
        {"RNTRC", "12345678"},
        {"CIOT", "123456789012"},
        {"RNTRCProp", "12345678"},
        {"placa", "ABC-1234 / "},
        {"xNome", "JOSE DA SILVA\r\n"},
        {"CPF", "123.456.789-09\r\n"},
        {"CNPJForn", "11.222.333/0001-81\r\n"},
        {"CNPJPg", "06.157.250/0001-16\r\n"},
        {"nCompra", "555\r\n"},
        {"vValePed", ""},
        {"infCIOT_CIOT", ""},
    };
    for (auto [nome, valor] : esperados)
        EXPECT_EQ(campo(rodo, nome), valor) << nome;
    // The paper CT-e is listed as the paper invoices are, by CNPJ, series and number, here series
    // 1 and number 321.
    EXPECT_EQ(
        registros(dados[QStringLiteral("Documentos")], {QStringLiteral("Tipo"), QStringLiteral("Chave")}),
        (std::vector<std::string>{
            ("Tipo=CTe|Chave=" + dm::FormatarChave(chave(57, 5006))).toStdString(),
            "Tipo=CT|Chave=06.157.250/0001-16        1-321",
        }));
}

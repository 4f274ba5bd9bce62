// Equiplano: the rps document (the item and sub-item of the service code, the taker's document kind, one
// servico per service from two on) read back through the same table; the city's notes stored in their
// composed form; the batch, the situation and batch queries, the note by RPS and by number and the
// cancellation against the simulated city, each request signed, escaped in "xml" and held to the city's
// schema; the city's answers, its messages and broken ones.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_equiplano.h"

#include <QTemporaryDir>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// Folder of this provider's test files, relative to the root that fixturePath resolves. SetUp
// appends "/rps.xml" to it to name the RPS the tests start from.
const char* const kPastaEqp = "nfse/provedores/TRUVeNFSeProviderEquiplano";
// Namespace of the system's documents. It is bound to the "es" prefix in the simulated answers and
// used as the default namespace on "compNfse", where the stored note is also expected to carry it,
// so the two forms must stay in step.
const QString kNsEqp = QStringLiteral("http://www.equiplano.com.br/esnfs");

// The city's answer: the answer document escaped in "return".
std::string respostaEqp(const char* operacao, const QString& interno) {
    // The inner document travels as text, so its markup is escaped once here and the provider has
    // to undo exactly that one level. A "&lt;" already inside interno becomes "&amp;lt;" and is
    // still an escape after the envelope is read.
    return envelopeResposta(QStringLiteral("ns1:") + QLatin1String(operacao) + QStringLiteral("Response"),
                            QStringLiteral("xmlns:ns1=\"urn:equiplano:enfs:servicos\""),
                            QStringLiteral("<return>") + interno.toHtmlEscaped() +
                                QStringLiteral("</return>"));
}

// The root takes the "es" prefix while the content goes in unprefixed, so its elements belong to
// no namespace. %1 fills both the opening and the closing tag, and the three arguments are
// replaced in one pass, so a percent sign in conteudo is not taken for a placeholder.
QString documentoEqp(const char* raiz, const QString& conteudo) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><es:%1 xmlns:es=\"%2\">%3</es:%1>")
        .arg(QLatin1String(raiz), kNsEqp, conteudo);
}

// Both arguments go in raw. A caller that wants a well-formed message has to write "&amp;" itself,
// and one case of the batch test leaves a bare "&" on purpose.
QString errosEqp(const QString& codigo, const QString& texto) {
    return QStringLiteral("<mensagemRetorno><listaErros><erro><cdMensagem>%1</cdMensagem><dsMensagem>%2"
                          "</dsMensagem></erro></listaErros></mensagemRetorno>")
        .arg(codigo, texto);
}

// A note as the city returns it, its own elements before those of the RPS.
QString nfseEqp(const char* numero, const char* rps, const QString& extra = QString()) {
    // The number also forms the verification code, so note 901 carries AB901. The RPS issuer is
    // fixed at 1 whatever series the note sent has, and extra must be ready-made XML, since it is
    // placed unescaped just before the closing tag.
    return QStringLiteral("<nfse><nrNfse>%1</nrNfse><cdAutenticacao>AB%1</cdAutenticacao>"
                          "<dtEmissaoNfs>2024-03-05T10:21:07</dtEmissaoNfs><nrRps>%2</nrRps>"
                          "<nrEmissorRps>1</nrEmissorRps>%3</nfse>")
        .arg(QLatin1String(numero), QLatin1String(rps), extra);
}

} // namespace

class CidadeEquiplano : public CidadeDoProvedor {
protected:
    // The base SetUp runs first because montar and the members used here come from that fixture.
    // The second argument of montar names the schema folder of this provider, and arquivoNota
    // points at its own RPS.
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        provedor = montar<pv::TRUVeNFSeProviderEquiplano>(QStringLiteral("TRUVeNFSeProviderEquiplano"),
                                                          QStringLiteral("nfse/EQUIPLANO"));
        arquivoNota = talvex::test::fixturePath(QString::fromLatin1(kPastaEqp) + QStringLiteral("/rps.xml"));
    }
    std::shared_ptr<pv::TRUVeNFSeProviderEquiplano> provedor;
};

TEST_F(CidadeEquiplano, TheManagerGivesTheOneClassWhateverTheVersion) {
    esperarClasseEmQualquerVersao("Equiplano", nullptr);
}

// DividirCodigo reports success through its result and gives the two halves through its reference
// parameters. The dot is what separates them, so "7" and the empty text are refused rather than
// read as an item with sub-item zero.
TEST(EquiplanoCodigo, TheServiceCodeSplitsIntoItemAndSubItem) {
    struct Caso {
        const char* codigo;
        bool ok;
        int item, sub;
    };
    // Leading zeros carry no weight in either half: "01.07" gives 1 and 7, and "7.02" gives 7 and
    // 2. The writer depends on this, as it puts "14.01" out as item 14 and sub-item 1.
    for (const Caso& k : {Caso{"14.01", true, 14, 1}, Caso{"7.02", true, 7, 2}, Caso{"01.07", true, 1, 7},
                          Caso{"1.05", true, 1, 5}, Caso{"7", false, 0, 0}, Caso{"", false, 0, 0}}) {
        SCOPED_TRACE(k.codigo);
        int item = 0, sub = 0;
        EXPECT_EQ(TNFSeW_Equiplano::DividirCodigo(QString::fromLatin1(k.codigo), item, sub), k.ok);
        // After a refusal the two outputs are left unchecked, so a caller may rely on them just
        // when the result is true.
        if (k.ok) {
            EXPECT_EQ(item, k.item);
            EXPECT_EQ(sub, k.sub);
        }
    }
}

// The writer's rules, each on the fixture's RPS; what it writes reads back as an RPS with the same values.
TEST_F(CidadeEquiplano, TheWritersRulesAndTheRoundTrip) {
    // Replaces the note's service entries with n of its own. For n = 3 the codes are "7.01", an
    // empty text and "7.03"; the empty one in the middle shows that such an entry falls back on
    // the note's own 14.01 and does not borrow from its neighbour.
    const auto itens = [](TNFSe& x, int n) {
        x.Servico.ItemServico.Clear();
        for (int i = 0; i < n; ++i) {
            auto& s = *x.Servico.ItemServico.New();
            s.CodServ = i == 1 ? QString() : QStringLiteral("7.0%1").arg(i + 1);
            s.Descricao = QStringLiteral("Item %1").arg(i);
            // The figures agree with one another: one unit at 100 gives a base of 100, and 2.5
            // percent of that is the ISS of 2.5.
            s.ValorUnitario = 100;
            s.Quantidade = 1;
            s.Aliquota = 2.5;
            s.BaseCalculo = 100;
            s.ValorISS = 2.5;
        }
    };
    // A case changes the loaded note through mudar before the XML is written, then lists fragments
    // the XML must hold and fragments it must not. Fragments that span several elements also fix
    // their order and adjacency.
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&)> mudar;
        QStringList contem, naoContem;
    };
    // Optional elements are expected to disappear when they have nothing to say: the plain note
    // writes no deduction, discount, national code or "ibsCbs". A single entry is passed over in
    // favour of the note's own service, which is why "Item 0" must be absent there and item 14
    // present.
    const Caso casos[] = {
        {"the note as a whole",
         [](TNFSe&) {},
         {"<servico><nrServicoItem>14</nrServicoItem><nrServicoSubItem>1</nrServicoSubItem>"
          "<vlServico>300.00</vlServico><vlAliquota>2.50</vlAliquota><vlBaseCalculo>",
          "<documento><nrDocumento>98765432000198</nrDocumento><tpDocumento>2</tpDocumento>"},
         {"<deducao>", "<vlDesconto>", "<nrServico>", "<ibsCbs>"}},
        {"one entry is not used",
         [&](TNFSe& x) { itens(x, 1); },
         {"<nrServicoItem>14</nrServicoItem>"},
         {"Item 0"}},
        {"three entries, one without a code of its own",
         [&](TNFSe& x) {
             // The deduction is set on the note, not on an entry, and is expected inside the first
             // "servico" with its justification. The last fragment runs on to the end of the list,
             // which proves that the third entry closes it.
             itens(x, 3);
             x.Servico.Valores.ValorDeducoes = 10;
             x.Servico.Valores.JustificativaDeducao = QStringLiteral("Material");
         },
         {"<nrServicoItem>7</nrServicoItem><nrServicoSubItem>1</nrServicoSubItem><vlServico>100.00</"
          "vlServico>"
          "<vlAliquota>2.50</vlAliquota><deducao><vlDeducao>10.00</vlDeducao><dsJustificativaDeducao>Material"
          "</dsJustificativaDeducao></deducao>",
          "<nrServicoItem>14</nrServicoItem><nrServicoSubItem>1</nrServicoSubItem><vlServico>100.00",
          "<nrServicoItem>7</nrServicoItem><nrServicoSubItem>3</nrServicoSubItem>",
          "<dsDiscriminacaoServico>Item 2</dsDiscriminacaoServico></servico></listaServicos>"},
         {}},
        {"the national code instead",
         [](TNFSe& x) {
             // With a national code the item and sub-item pair gives way to "nrServico", and the
             // NBS code follows it directly, ahead of the amount.
             x.Servico.CodigoServicoNacional = QStringLiteral("140101");
             x.Servico.CodigoNBS = QStringLiteral("123456789");
         },
         {"<servico><nrServico>140101</nrServico><cdNbs>123456789</cdNbs><vlServico>"},
         {"<nrServicoItem>"}},
        {"a person",
         [](TNFSe& x) { x.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("123.456.789-09"); },
         {"<nrDocumento>12345678909</nrDocumento><tpDocumento>1</tpDocumento>"}},
        {"a foreigner",
         [](TNFSe& x) { x.Tomador.IdentificacaoTomador.DocEstrangeiro = QStringLiteral("P1234"); },
         {"<tpDocumento>3</tpDocumento><dsDocumentoEstrangeiro>P1234</dsDocumentoEstrangeiro>"}},
        {"a taker without name", [](TNFSe& x) { x.Tomador.RazaoSocial.clear(); }, {}, {"<tomador>"}},
        {"a discount",
         [](TNFSe& x) { x.Servico.Valores.DescontoIncondicionado = 4.5; },
         {"</retencoes><vlDesconto>4.50</vlDesconto>"}},
    };
    // The note is loaded afresh for each case, so a change made by one cannot reach the next. The
    // written XML then feeds the reader, and what comes back is compared with the note that
    // produced it.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNotaFiscal& n = carregar();
        k.mudar(n.NFSe());
        const QString xml = n.GerarXML();
        for (const QString& s : k.contem)
            EXPECT_TRUE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        for (const QString& s : k.naoContem)
            EXPECT_FALSE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        // The identifier comes out as 151 in each case, whatever mudar did to the taker, the
        // services or the amounts.
        EXPECT_EQ(n.NFSe().InfID.ID, "151");

        // n is still read after New adds the second note, so the list has to keep its notes at
        // stable addresses when it grows.
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        lida->LerXML(xml);
        const TNFSe& x = n.NFSe();
        const TNFSe& y = lida->NFSe();
        EXPECT_EQ(y.tpXML, TtpXML::txmlRPS);
        EXPECT_EQ(y.IdentificacaoRps.Numero, "15");
        // The date written comes from DataEmissao but is read back into DataEmissaoRps, hence the
        // comparison of two different fields.
        EXPECT_EQ(y.DataEmissaoRps, x.DataEmissao);
        // Without a name the whole "tomador" block is left out, so there is nothing to compare in
        // that case.
        if (!x.Tomador.RazaoSocial.isEmpty())
            EXPECT_EQ(y.Tomador.RazaoSocial, x.Tomador.RazaoSocial);
        // The Cofins of 3 and the federal total of 4.5 come from the loaded RPS. No case touches
        // them, so a change here would mean that the writer or the reader loses withheld amounts.
        EXPECT_DOUBLE_EQ(y.Servico.Valores.ValorCofins, 3);
        EXPECT_DOUBLE_EQ(y.Servico.Valores.RetencoesFederais, 4.5);
        EXPECT_DOUBLE_EQ(y.Servico.Valores.DescontoIncondicionado, x.Servico.Valores.DescontoIncondicionado);
        // A note with no entry or one entry is written as a single "servico" and reads back as
        // one; the note with three entries reads back as three.
        EXPECT_EQ(y.Servico.ItemServico.Count(),
                  std::max(1, x.Servico.ItemServico.Count() > 1 ? x.Servico.ItemServico.Count() : 1));
    }
}

// The reader: the line-break mark becomes CR LF, the item codes are padded (the national code when the pair
// is zero), a zero net value is derived, a list is read from its "nfs" and a cancelled note is cancelled; a
// document of another system is refused.
TEST_F(CidadeEquiplano, TheReaderOfTheCitysDocuments) {
    TNotaFiscal& n = carregar();
    const TNFSe& r = n.NFSe();
    // The text mixes accents, an ampersand and "<b>", and reads back with the last two as plain
    // characters: "<b>" in a description is text, not an element.
    EXPECT_EQ(r.Servico.Discriminacao, QStringLiteral("Revisão & troca de óleo <b>\r\nRPS de março"));
    EXPECT_EQ(r.Servico.ItemListaServico, "14.01");
    // The net value agrees with the other amounts of this RPS: 300 of services less 4.5 of federal
    // withholding gives 295.5.
    EXPECT_DOUBLE_EQ(r.Servico.Valores.ValorLiquidoNfse, 295.5);

    // The numbers are chosen so that a wrong source shows. The stated total of 999 contradicts the
    // lines, which add up to 150, and the net value of zero forces a calculation. The first line
    // has a zero pair beside a national code, while the second has a usable pair.
    const QString servicos = QStringLiteral(
        "<listaServicos><servico><nrServico>1401</nrServico><nrServicoItem>0</nrServicoItem>"
        "<nrServicoSubItem>0</nrServicoSubItem><vlServico>100.00</vlServico><vlAliquota>2.00</vlAliquota>"
        "<vlBaseCalculo>100.00</vlBaseCalculo><vlIssServico>2.00</vlIssServico><dsDiscriminacaoServico>A"
        "</dsDiscriminacaoServico></servico><servico><nrServicoItem>1</nrServicoItem><nrServicoSubItem>5"
        "</nrServicoSubItem><vlServico>50.00</vlServico><vlAliquota>2.00</vlAliquota><vlBaseCalculo>50.00"
        "</vlBaseCalculo><vlIssServico>1.00</vlIssServico><dsDiscriminacaoServico>B</dsDiscriminacaoServico>"
        "</servico></listaServicos><vlTotalRps>999.00</vlTotalRps><vlLiquidoRps>0.00</vlLiquidoRps>"
        "<retencoes><vlCofins>0.00</vlCofins><vlCsll>0.00</vlCsll><vlInss>0.00</vlInss><vlIrrf>0.00</vlIrrf>"
        "<vlPis>10.00</vlPis><vlIss>5.00</vlIss><vlAliquotaCofins>0.00</vlAliquotaCofins><vlAliquotaCsll>0.00"
        "</vlAliquotaCsll><vlAliquotaInss>0.00</vlAliquotaInss><vlAliquotaIrrf>0.00</vlAliquotaIrrf>"
        "<vlAliquotaPis>0.00</vlAliquotaPis></retencoes>");
    const QString nota =
        nfseEqp("901", "15",
                servicos + QStringLiteral("<cancelamento><dtCancelamento>2024-03-06T08:00:00"
                                          "</dtCancelamento><dsCancelamento>Erro</dsCancelamento>"
                                          "</cancelamento>"));
    // The same note goes through two wrappers: the city's list, where "nfs" encloses "nfse", and
    // "compNfse" with the namespace, the form in which notes are stored. Both must give identical
    // values.
    for (const QString& doc : {QStringLiteral("<listaNfs><nfs>") + nota + QStringLiteral("</nfs></listaNfs>"),
                               QStringLiteral("<compNfse xmlns=\"") + kNsEqp + QStringLiteral("\">") + nota +
                                   QStringLiteral("</compNfse>")}) {
        // Twelve characters are enough to tell the two documents apart, since they begin with
        // "<listaNfs" and "<compNfse".
        SCOPED_TRACE(doc.left(12).toStdString());
        TNotaFiscal* l = nfse->NotasFiscais().New();
        l->LerXML(doc);
        const TNFSe& x = l->NFSe();
        EXPECT_EQ(x.tpXML, TtpXML::txmlNFSe);
        EXPECT_EQ(x.Numero, "901");
        EXPECT_EQ(x.CodigoVerificacao, "AB901");
        EXPECT_EQ(x.IdentificacaoRps.Numero, "15");
        // The presence of "cancelamento" is what decides the status; the same note without that
        // block reads as normal further down.
        EXPECT_EQ(x.SituacaoNfse, TStatusNFSe::snCancelado);
        EXPECT_EQ(x.MotivoCancelamento, "Erro");
        ASSERT_EQ(x.Servico.ItemServico.Count(), 2);
        // The pair is zero, so the national code 1401 is taken and padded to five digits without a
        // dot. The next line has the pair 1 and 5, which becomes "01.05".
        EXPECT_EQ(x.Servico.ItemServico[0]->ItemListaServico, "01401");
        EXPECT_EQ(x.Servico.ItemServico[1]->ItemListaServico, "01.05");
        // The services total is the sum of the lines, 100 + 50 = 150, and not the 999 stated in
        // the document. The ISS is summed the same way, 2 + 1 = 3.
        EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorServicos, 150);
        EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorIss, 3);
        // The zero net value is replaced by the services less what is withheld: 150 - 10 of PIS -
        // 5 of ISS = 135.
        EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorLiquidoNfse, 135);
        // The line descriptions "A" and "B" are joined without a separator.
        EXPECT_EQ(x.Servico.Discriminacao, "AB");
    }
    // Without its cancellation the city's note is a normal one.
    TNotaFiscal* normal = nfse->NotasFiscais().New();
    normal->LerXML(QStringLiteral("<listaNfs><nfs>") + nfseEqp("902", "16", servicos) +
                   QStringLiteral("</nfs></listaNfs>"));
    EXPECT_EQ(normal->NFSe().Numero, "902");
    EXPECT_EQ(normal->NFSe().SituacaoNfse, TStatusNFSe::snNormal);
    // The line's item and sub-item are whole numbers: a text that is none stops the reading naming it, never
    // read into the code as it stands.
    const std::pair<const char*, const char*> tortos[] = {
        {"<nrServicoItem>1</nrServicoItem>", "<nrServicoItem>1A</nrServicoItem>"},
        {"<nrServicoSubItem>5</nrServicoSubItem>", "<nrServicoSubItem>x</nrServicoSubItem>"},
    };
    for (const auto& [de, para] : tortos) {
        // Takes the element name out of the spoiled text: everything before the first ">" is
        // "<nrServicoItem", and dropping the first character leaves the name the message must
        // contain.
        const QString elemento = QString::fromLatin1(para).section(u'>', 0, 0).mid(1);
        // The replacement works on a copy, so the second round starts from the intact note and
        // spoils one element at a time.
        const QString doc = QStringLiteral("<listaNfs><nfs>") +
                            QString(nota).replace(QLatin1String(de), QLatin1String(para)) +
                            QStringLiteral("</nfs></listaNfs>");
        // Guards the test itself: if the text to replace were no longer in the note, the document
        // would stay valid and the failure would point at the reader.
        ASSERT_TRUE(doc.contains(QLatin1String(para)));
        // The exception is caught by hand because its message matters too: it has to name the
        // element.
        try {
            nfse->NotasFiscais().New()->LerXML(doc);
            ADD_FAILURE() << para << " was read";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(elemento)) << e.what();
        }
    }
    TNotaFiscal* outra = nfse->NotasFiscais().New();
    EXPECT_THROW(outra->LerXML(QStringLiteral("<NOTA><RPS>1</RPS></NOTA>")), std::exception);
}

// The operation's nature is a code of the table: the city's code read; one the table does not know keeps
// the city's note with an alert naming element and value (never another nature), and refuses an RPS read
// back, naming the element.
TEST_F(CidadeEquiplano, TheOperationsNatureReadStrictlyANoteKeptWithAnAlertAnRpsRefused) {
    // Builds a city note in the "compNfse" form whose one extra element is the nature code, so an
    // alert can come from that code and not from other content.
    const auto nota = [](const char* codigo) {
        return QStringLiteral("<compNfse xmlns=\"") + kNsEqp + QStringLiteral("\">") +
               nfseEqp("901", "15",
                       QStringLiteral("<tpTributacao>%1</tpTributacao>").arg(QLatin1String(codigo))) +
               QStringLiteral("</compNfse>");
    };
    TNotaFiscal* l = nfse->NotasFiscais().New();
    l->LerXML(nota("2"));
    // The value is turned back into its code, which checks the table in both directions without
    // tying the test to the name of the enumeration value.
    EXPECT_EQ(NaturezaOperacaoToStr(l->NFSe().NaturezaOperacao), "2");
    EXPECT_TRUE(l->Alertas().isEmpty()) << l->Alertas().toStdString();
    TNotaFiscal* z = nfse->NotasFiscais().New();
    ASSERT_NO_THROW(z->LerXML(nota("Z")));
    EXPECT_EQ(z->NFSe().Numero, "901");
    // A fresh TNFSe supplies the expected value: an unknown code leaves the field at its default
    // instead of picking a neighbour from the table.
    EXPECT_EQ(z->NFSe().NaturezaOperacao, TNFSe().NaturezaOperacao);
    EXPECT_TRUE(z->Alertas().startsWith(QStringLiteral("tpTributacao: 'Z'"))) << z->Alertas().toStdString();

    // The RPS is one the writer has just produced, so the nature is the one thing wrong with it
    // when the reading fails.
    const QString rps = carregar().GerarXML();
    // The pattern takes in whatever value the writer put there plus the "<" that opens the closing
    // tag, which the replacement therefore has to put back.
    const QRegularExpression natureza(QStringLiteral("<tpTributacao>[^<]*<"));
    ASSERT_TRUE(rps.contains(natureza)) << rps.toStdString();
    try {
        nfse->NotasFiscais().New()->LerXML(
            QString(rps).replace(natureza, QStringLiteral("<tpTributacao>Z<")));
        ADD_FAILURE() << "an unknown nature was read";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("tpTributacao"))) << e.what();
    }
}

// A note of the city may name its parties "tomadorServico" and "prestadorServico", each document straight in
// the party: both read as in the RPS.
TEST_F(CidadeEquiplano, ThePartiesUnderTheirOtherNames) {
    // The document number sits directly under the party here, without the "documento" block the
    // RPS uses for the taker. The postal code starts with a zero, so it also shows that the code
    // is kept as text and not as a number.
    const QString partes = QStringLiteral(
        "<prestadorServico><nrDocumento>11222333000181</nrDocumento><nmPrestador>Oficina Ltda</nmPrestador>"
        "<nrInscricaoMunicipal>4567</nrInscricaoMunicipal><nrCidadeIbge>4119905</nrCidadeIbge>"
        "</prestadorServico><tomadorServico><nrDocumento>12345678909</nrDocumento><nmTomador>Ana</nmTomador>"
        "<dsEmail>ana@exemplo.com.br</dsEmail><nrCidadeIbge>3550308</nrCidadeIbge><nrCep>01001000</nrCep>"
        "</tomadorServico>");
    TNotaFiscal* l = nfse->NotasFiscais().New();
    l->LerXML(QStringLiteral("<compNfse xmlns=\"") + kNsEqp + QStringLiteral("\">") +
              nfseEqp("902", "16", partes) + QStringLiteral("</compNfse>"));
    const TNFSe& x = l->NFSe();
    EXPECT_EQ(x.Tomador.IdentificacaoTomador.CpfCnpj, "12345678909");
    EXPECT_EQ(x.Tomador.RazaoSocial, "Ana");
    EXPECT_EQ(x.Tomador.Contato.Email, "ana@exemplo.com.br");
    EXPECT_EQ(x.Tomador.Endereco.CEP, "01001000");
    EXPECT_EQ(x.Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
    EXPECT_EQ(x.Prestador.RazaoSocial, "Oficina Ltda");
    EXPECT_EQ(x.Prestador.IdentificacaoPrestador.InscricaoMunicipal, "4567");
    EXPECT_EQ(x.Prestador.Endereco.CodigoMunicipio, "4119905");
}

// The batch: the issuer block with the first note's Simples option and the city's entity, each RPS under a
// bare "rps", signed, escaped once and held to the city's schema; the protocol read, the city's messages as
// errors and every broken answer a Portuguese error; a code without sub-item refused before anything goes.
TEST_F(CidadeEquiplano, TheBatchAgainstTheCitysAnswers) {
    const QString recibo = QStringLiteral("<protocolo><nrProtocolo>20240312</nrProtocolo><dtRecebimento>"
                                          "2024-03-05T10:21:00</dtRecebimento></protocolo>");
    const std::string boa =
        respostaEqp("esRecepcionarLoteRps", documentoEqp("esEnviarLoteRpsResposta", recibo));
    // An empty erros means success and a protocol is then expected. The defaults describe a normal
    // XML answer at 200, and a null texto skips the check of the message wording.
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        int status = 200;
        std::string tipo = "text/xml; charset=utf-8";
        const char* texto = nullptr;
    };
    // "&amp;" in a message is escaped again for the envelope, so one level comes off there and the
    // other in the inner document, leaving "&". The bare "A & B" leaves an inner document that is
    // not well-formed XML, yet code and text must still be read. The last case is a sound envelope
    // around another operation's root, which must not pass for a receipt.
    const Caso casos[] = {
        {"the receipt", boa, {}},
        {"the city's messages",
         respostaEqp(
             "esRecepcionarLoteRps",
             documentoEqp("esEnviarLoteRpsResposta",
                          errosEqp(QStringLiteral("E10"), QStringLiteral("RPS já informado &amp; aceito")))),
         {"E10"},
         200,
         "text/xml; charset=utf-8",
         "RPS já informado & aceito"},
        {"a bare ampersand in the city's text",
         respostaEqp("esRecepcionarLoteRps",
                     documentoEqp("esEnviarLoteRpsResposta",
                                  errosEqp(QStringLiteral("E11"), QStringLiteral("A & B")))),
         {"E11"},
         200,
         "text/xml; charset=utf-8",
         "A & B"},
        {"an HTML page at 500",
         "<html><body><h1>Erro interno</h1></body></html>",
         {"X999"},
         500,
         "text/html"},
        {"a cut answer", boa.substr(0, boa.size() - 60), {"X999"}},
        {"an empty body", "", {"X999"}, 200, "text/xml; charset=utf-8", "vazio"},
        {"another answer",
         respostaEqp("esRecepcionarLoteRps", documentoEqp("esCancelarNfseResposta", QString())),
         {"X999"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNotaFiscal& n = carregar();
        // The two notes disagree about the Simples option on purpose. The issuer block is expected
        // to say 1, so the value comes from the first note and not from the last.
        n.NFSe().OptanteSimplesNacional = TnfseSimNao::snSim;
        // With false the second note joins the first instead of replacing it, which is what makes
        // the expected "qtRps" 2.
        TNotaFiscal& outra = carregar(false);
        outra.NFSe().IdentificacaoRps.Numero = QStringLiteral("16");
        outra.NFSe().OptanteSimplesNacional = TnfseSimNao::snNao;
        // The answer has to be in place before Emitir, which sends the request and reads the reply
        // in the same call.
        responderCom(QStringLiteral("Recepcionar"), k.corpo, k.status, k.tipo);
        nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meAutomatico, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        if (k.texto)
            EXPECT_TRUE(r.Erros().Count() > 0 && r.Erros()[0]->Descricao.contains(QString::fromUtf8(k.texto)))
                << textos(r.Erros());
        // A page returned by a web server must not leak its markup into the message shown to the
        // user.
        for (int i = 0; i < r.Erros().Count(); ++i)
            EXPECT_FALSE(r.Erros()[i]->Descricao.contains(QStringLiteral("<html>"))) << textos(r.Erros());
        // The successful case runs first, so the empty protocol expected in the failing ones also
        // shows that the previous 20240312 is not left over in the response.
        EXPECT_EQ(r.Protocolo, k.erros.isEmpty() ? QStringLiteral("20240312") : QString());
        // The request is checked after a broken answer as well, since what was sent must be right
        // whatever came back. body is the raw envelope, and dados is the document it carried,
        // already unescaped.
        const talvex::test::NFSeRequisicao q = aceita(QStringLiteral("Recepcionar"));
        EXPECT_EQ(q.soapAction, "urn:esRecepcionarLoteRps");
        const QString corpo = QString::fromStdString(q.body);
        // "&lt;es:" right after the "xml" tag shows a single escaping; a second one would give
        // "&amp;lt;es:".
        EXPECT_TRUE(corpo.contains(QStringLiteral("<ser:esRecepcionarLoteRps><ser:nrVersaoXml>1</"
                                                  "ser:nrVersaoXml><ser:xml>&lt;es:enviarLoteRpsEnvio")))
            << q.body;
        EXPECT_TRUE(q.dados.contains(QStringLiteral(
            "<lote><nrLote>12</nrLote><qtRps>2</qtRps><nrVersaoXml>1</nrVersaoXml><prestador><nrCnpj>"
            "12345678000195</nrCnpj><nrInscricaoMunicipal>123</"
            "nrInscricaoMunicipal><isOptanteSimplesNacional>1"
            "</isOptanteSimplesNacional><idEntidade>7</idEntidade></prestador><listaRps><rps><nrRps>15</"
            "nrRps>")))
            << q.dados.toStdString();
        // The count looks for the bare tag, so an attribute or a prefix on either RPS would lower
        // it below 2.
        EXPECT_EQ(q.dados.count(QStringLiteral("<rps>")), 2);
        // One level of escaping has come off with the envelope, and the ampersand of the name
        // keeps the one its own document needs.
        EXPECT_TRUE(q.dados.contains(QStringLiteral("Cliente &amp; Filhos"))) << q.dados.toStdString();
    }

    // The simulated city keeps the requests of the whole test, so the count is taken here and
    // compared afterwards to show that nothing more was sent.
    const auto antes = sim->requisicoes().size();
    TNotaFiscal& sete = carregar();
    // "7" has no sub-item, the form DividirCodigo refuses. The error has to quote the code so that
    // the user can find it.
    sete.NFSe().Servico.ItemListaServico = QStringLiteral("7");
    nfse->Emitir(QStringLiteral("13"), TmodoEnvio::meAutomatico, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    ASSERT_EQ(r.Erros().Count(), 1);
    EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("\"7\""))) << textos(r.Erros());
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// The batch situation: each code keeps its own text; the protocol goes when there is one, else the batch.
TEST_F(CidadeEquiplano, TheSituationKeepsEachCodesText) {
    struct Caso {
        const char* stLote;
        const char* descricao;
    };
    // The code 9 and the empty one share a description, so the text alone cannot tell an
    // unprocessed batch from a missing situation; the error count does.
    for (const Caso& k : {Caso{"3", "Lote Processado com Aviso"}, Caso{"4", "Lote Processado com Sucesso"},
                          Caso{"9", "Lote Não Processado"}, Caso{"", "Lote Não Processado"}}) {
        SCOPED_TRACE(k.stLote);
        responderCom(QStringLiteral("ConsultarSituacao"),
                     respostaEqp("esConsultarSituacaoLoteRps",
                                 documentoEqp("esConsultarSituacaoLoteRpsResposta",
                                              QStringLiteral("<nrLoteRps>12</nrLoteRps><stLote>%1</stLote>")
                                                  .arg(QLatin1String(k.stLote)))));
        nfse->ConsultarSituacao(QStringLiteral("20240312"), QStringLiteral("12"));
        TNFSeConsultaSituacaoResponse& r = nfse->WebService().ConsultaSituacao();
        // An answer without the batch's situation is no success.
        EXPECT_EQ(r.Erros().Count(), *k.stLote ? 0 : 1) << textos(r.Erros());
        EXPECT_EQ(r.Situacao, QLatin1String(k.stLote));
        EXPECT_EQ(r.DescSituacao, QString::fromUtf8(k.descricao));
        const auto q = aceita(QStringLiteral("ConsultarSituacao"));
        // This query writes the issuer differently from the batch: the municipal registration
        // comes first and the element is "cnpj", not "nrCnpj". The two blocks are not
        // interchangeable.
        EXPECT_TRUE(
            q.dados.contains(QStringLiteral("<prestador><nrInscricaoMunicipal>123</nrInscricaoMunicipal>"
                                            "<cnpj>12345678000195</cnpj><idEntidade>7</idEntidade>"
                                            "</prestador><nrProtocolo>20240312</nrProtocolo>")))
            << q.dados.toStdString();
    }
    // Without a protocol the batch number takes its place. The request alone is examined here, not
    // the answer.
    nfse->ConsultarSituacao(QString(), QStringLiteral("12"));
    EXPECT_TRUE(aceita(QStringLiteral("ConsultarSituacao"))
                    .dados.contains(QStringLiteral("<nrLoteRps>12</nrLoteRps>")));
    nfse->ConsultarSituacao(QString(), QString());
    // With neither key both errors are reported together, in this order, rather than stopping at
    // the first.
    EXPECT_EQ(codigos(nfse->WebService().ConsultaSituacao().Erros()), (QStringList{"X101", "X111"}));
}

// The note by its RPS, named by its own series: stored in its composed form on the note sent, an escaped
// "<" of the city's text kept as text; a note of another RPS or the city's messages store nothing.
TEST_F(CidadeEquiplano, TheNoteByItsRpsIsStoredComposed) {
    // The reason contains an escaped closing tag. If composing the stored note undid the escape,
    // the element would end after "a " and the rest would break the document.
    const QString eco = QStringLiteral("<cancelamento><dtCancelamento>2024-03-06T08:00:00</dtCancelamento>"
                                       "<dsCancelamento>a &lt;/dsCancelamento&gt; c</dsCancelamento>"
                                       "</cancelamento>");
    struct Caso {
        const char* nome;
        QString conteudo;
        QStringList erros;
        bool guardada;
    };
    const Caso casos[] = {
        {"the note", nfseEqp("901", "15", eco), {}, true},
        {"another RPS", nfseEqp("950", "99"), {"X204"}, false},
        {"the city's messages",
         errosEqp(QStringLiteral("E4"), QStringLiteral("RPS não encontrado")),
         {"E4"},
         false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNotaFiscal& n = carregar();
        // The series is changed to 2 while the city's note still says issuer 1. The query must
        // therefore send 2, taken from the call.
        n.NFSe().IdentificacaoRps.Serie = QStringLiteral("2");
        // The RPS is written before the query because the stored note is composed from it and from
        // the city's answer.
        n.GerarXML();
        responderCom(
            QStringLiteral("ConsultarNFSePorRps"),
            respostaEqp("esConsultarNfsePorRps", documentoEqp("esConsultarNfsePorRpsResposta", k.conteudo)));
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("2"), QStringLiteral("1"));
        TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        const auto q = aceita(QStringLiteral("ConsultarNFSePorRps"));
        EXPECT_TRUE(
            q.dados.contains(QStringLiteral("<rps><nrRps>15</nrRps><nrEmissorRps>2</nrEmissorRps></rps>"
                                            "<prestador>")))
            << q.dados.toStdString();
        const TNotaFiscal& nota = *nfse->NotasFiscais()[0];
        // One comparison covers both outcomes: the number must be 901 when the note is stored and
        // anything else when it is not, as with note 950, which belongs to RPS 99.
        EXPECT_EQ(nota.NFSe().Numero == QLatin1String("901"), k.guardada);
        if (!k.guardada)
            continue;
        EXPECT_TRUE(nota.XmlNfse().contains(QStringLiteral("<compNfse xmlns=\"") + kNsEqp +
                                            QStringLiteral("\"><nfse><nrNfse>901</nrNfse>")))
            << nota.XmlNfse().toStdString();
        // Both the city's note and the RPS carry "nrRps", so a plain joining of the two would hold
        // it twice.
        EXPECT_EQ(nota.XmlNfse().count(QStringLiteral("<nrRps>")), 1) << nota.XmlNfse().toStdString();
        EXPECT_EQ(nota.NFSe().CodigoVerificacao, "AB901");
        // The series stays that of the note sent, although the city's answer names issuer 1.
        EXPECT_EQ(nota.NFSe().IdentificacaoRps.Serie, "2");
        // The city's answer has no taker at all, so this name can come just from the RPS part of
        // the composed note.
        EXPECT_EQ(nota.NFSe().Tomador.RazaoSocial, "Cliente & Filhos Ltda");
        EXPECT_EQ(r.NumeroNota, "901");
        // The reason read back holds the tag as plain characters, with the words on both sides
        // intact.
        EXPECT_EQ(r.Cancelamento().Motivo, "a </dsCancelamento> c");
    }
    // An empty series is refused with an error of its own instead of being filled in from the
    // loaded note.
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QString(), QStringLiteral("1"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSeporRps().Erros()), QStringList{"X103"});
}

// The batch query: one note or a list, each stored on the note of its RPS and on no other; summaries for
// all of them.
TEST_F(CidadeEquiplano, TheBatchQueryStoresEachNoteOnItsRps) {
    struct Caso {
        const char* nome;
        QString conteudo;
        int resumos;
        QStringList guardadas; // the note number each note of the list ends with
        QStringList erros;
    };
    // Summaries and stored notes are counted apart: with three notes returned there are three
    // summaries, but 903 belongs to RPS 77, which is not loaded, and so reaches no note. An empty
    // list is an error, not a success without results.
    const Caso casos[] = {
        {"one note, of the first RPS", nfseEqp("901", "15"), 1, {"901", ""}, {}},
        {"three notes, one of an RPS not sent",
         QStringLiteral("<listaNfse>") + nfseEqp("901", "15") + nfseEqp("902", "16") + nfseEqp("903", "77") +
             QStringLiteral("</listaNfse>"),
         3,
         {"901", "902"},
         {}},
        {"an empty list", QStringLiteral("<listaNfse/>"), 0, {"", ""}, {"X203"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        carregar();
        carregar(false).NFSe().IdentificacaoRps.Numero = QStringLiteral("16");
        // Both notes need their written RPS before the query, since either may receive a city note
        // to be composed with it.
        for (int i = 0; i < 2; ++i)
            nfse->NotasFiscais()[i]->GerarXML();
        responderCom(
            QStringLiteral("ConsultarLote"),
            respostaEqp("esConsultarLoteRps", documentoEqp("esConsultarLoteRpsResposta", k.conteudo)));
        nfse->ConsultarLoteRps(QStringLiteral("20240312"), QStringLiteral("12"));
        TNFSeConsultaLoteRpsResponse& r = nfse->WebService().ConsultaLoteRps();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Resumos().Count(), k.resumos);
        // The count must stay at two, so a city note without a matching RPS does not add an entry.
        // It is an ASSERT because the loop below indexes both notes.
        ASSERT_EQ(nfse->NotasFiscais().Count(), 2);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(nfse->NotasFiscais()[i]->NFSe().Numero, k.guardadas[i]) << i;
        EXPECT_TRUE(
            aceita(QStringLiteral("ConsultarLote")).dados.contains(QStringLiteral("<nrProtocolo>20240312")));
    }
}

// The note by number and the cancellation: its reason required before anything is sent; the city's
// "sucesso" text kept as given.
TEST_F(CidadeEquiplano, TheNumberQueryAndTheCancellation) {
    TNotaFiscal& n = carregar();
    n.GerarXML();
    // In this answer a "nfse" encloses another "nfse", unlike the batch query's list. The note
    // with the number is the inner one, and the reading must reach it.
    responderCom(QStringLiteral("ConsultarNFSe"),
                 respostaEqp("esConsultarNfse",
                             documentoEqp("esConsultarNfseResposta",
                                          QStringLiteral("<listaNfse><nfse>") + nfseEqp("901", "15") +
                                              QStringLiteral("</nfse></listaNfse>"))));
    nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
    TNFSeConsultaNFSeResponse& c = nfse->WebService().ConsultaNFSe();
    EXPECT_EQ(c.Erros().Count(), 0) << textos(c.Erros());
    EXPECT_TRUE(aceita(QStringLiteral("ConsultarNFSe"))
                    .dados.contains(QStringLiteral("</prestador><nrNfse>901</nrNfse>")));
    // The note found is matched by its RPS 15 to the one already loaded, so the list does not
    // grow.
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "901");

    // Counts the cancellation requests alone. The query above has already been recorded, so the
    // total number of requests would not be zero.
    const auto cancelamentos = [this] {
        const auto qs = sim->requisicoes();
        return std::count_if(qs.begin(), qs.end(),
                             [](const auto& q) { return q.operacao == QLatin1String("Cancelar"); });
    };
    // The number is present and the reason is not, so X110 can come from nothing but the missing
    // reason.
    TInfCancelamento semMotivo;
    semMotivo.NumeroNFSe = QStringLiteral("901");
    nfse->CancelarNFSe(semMotivo);
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{"X110"});
    EXPECT_EQ(cancelamentos(), 0);

    responderCom(
        QStringLiteral("Cancelar"),
        respostaEqp("esCancelarNfse",
                    documentoEqp("esCancelarNfseResposta",
                                 QStringLiteral("<sucesso>Cancelada com sucesso</sucesso><dtCancelamento>"
                                                "2024-03-06T08:00:00</dtCancelamento>"))));
    TInfCancelamento pedido;
    pedido.NumeroNFSe = QStringLiteral("901");
    pedido.MotCancelamento = QStringLiteral("Erro na emissão");
    nfse->CancelarNFSe(pedido);
    TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
    EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
    EXPECT_EQ(r.RetCancelamento().Situacao, "Cancelada com sucesso");
    // Just the day is compared, which leaves the time of the answer out of the check.
    EXPECT_EQ(r.RetCancelamento().DataHora.date(), QDate(2024, 3, 6));
    const auto q = aceita(QStringLiteral("Cancelar"));
    // The expected text stops before the accented letters, so the check does not depend on how
    // they are written in the request.
    EXPECT_TRUE(q.dados.contains(QStringLiteral("<nrNfse>901</nrNfse><dsMotivoCancelamento>Erro na emiss")))
        << q.dados.toStdString();
}

// Every request names the city's entity in the system: a city entry without it, or with one that is no
// number, is refused before anything is sent, naming the parameter to fill in.
TEST_F(CidadeEquiplano, ACityWithoutItsEntitySendsNothing) {
    // The original table is kept so that each round starts from a copy that still has the 7.
    // Working on the changed one, the second replacement would find nothing to replace.
    const QStringList tabela = nfse->Configuracoes().WebServices().Params;
    for (const char* params : {"", "Params=CodigoCidade:", "Params=CodigoCidade:sete"}) {
        SCOPED_TRACE(params);
        QStringList t = tabela;
        t.replaceInStrings(QStringLiteral("Params=CodigoCidade:7"), QString::fromLatin1(params));
        nfse->Configuracoes().WebServices().Params = t;
        // The provider is set again after the table changes, so that it works with the altered
        // city entry and not with the one read in SetUp.
        ASSERT_TRUE(nfse->SetProvider());
        const auto antes = sim->requisicoes().size();
        carregar();
        nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteAssincrono, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), QStringList{"X006"});
        EXPECT_TRUE(r.Erros().Count() > 0 && r.Erros()[0]->Descricao.contains(QStringLiteral("CodigoCidade")))
            << textos(r.Erros());
        // A query is tried as well as the batch, since both carry "idEntidade". One unchanged
        // count at the end covers the two calls.
        nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
        EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{"X006"});
        EXPECT_EQ(sim->requisicoes().size(), antes);
    }
}

// The package holds the layout v01: a batch of its elements is held to it (a value it refuses stops the
// batch, naming the element), while an RPS with the elements the system added since goes to the city
// (which the simulated one, holding it to v01 too, refuses).
TEST_F(CidadeEquiplano, TheBatchIsHeldToThePackageOfItsLayout) {
    TNotaFiscal& n = carregar();
    // An address without "@" is the value the schema refuses. X800 and the element name show that
    // the batch was stopped by the validation and not by the city's answer.
    n.NFSe().Tomador.Contato.Email = QStringLiteral("contas sem arroba");
    nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteAssincrono, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    EXPECT_EQ(codigos(r.Erros()), QStringList{"X800"});
    EXPECT_TRUE(r.Erros().Count() > 0 && r.Erros()[0]->Descricao.contains(QStringLiteral("dsEmail")))
        << textos(r.Erros());

    TNotaFiscal& m = carregar();
    m.NFSe().Tomador.Contato.Email = QStringLiteral("contas sem arroba");
    // The service's city adds "nrCidadeIbgeServico", an element that layout v01 does not have. The
    // same bad address is kept to show that the local validation is skipped as a whole for such an
    // RPS.
    m.NFSe().Servico.CodigoMunicipio = QStringLiteral("4127700");
    const auto antes = sim->requisicoes().size();
    nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteAssincrono, false);
    // Other errors are allowed here, since the simulated city refuses the batch. What counts is
    // that X800 is absent and that exactly one request went out.
    EXPECT_FALSE(codigos(nfse->WebService().Emite().Erros()).contains(QStringLiteral("X800")));
    ASSERT_EQ(sim->requisicoes().size(), antes + 1);
    EXPECT_TRUE(sim->requisicoes().back().dados.contains(
        QStringLiteral("<nrCidadeIbgeServico>4127700</nrCidadeIbgeServico>")));
}

// The settings say when the package the provider validates against is not where it looks, naming the file
// and the folder, and say nothing when it is.
TEST_F(CidadeEquiplano, TheSettingsNameAMissingPackage) {
    EXPECT_EQ(TRUVeNFSeXProviderManager::AvisoEsquemas(*nfse), QString());
    // A new empty folder exists but holds no schema, so the notice is about the missing file and
    // not about a missing folder. It is deleted when the test ends.
    const QTemporaryDir vazia;
    nfse->Configuracoes().Arquivos().SetPathSchemas(vazia.path());
    const QString aviso = TRUVeNFSeXProviderManager::AvisoEsquemas(*nfse);
    EXPECT_TRUE(aviso.contains(QStringLiteral("esRecepcionarLoteRpsEnvio_v01.xsd")) &&
                aviso.contains(vazia.path()) && aviso.contains(QStringLiteral("Equiplano")))
        << aviso.toStdString();
}

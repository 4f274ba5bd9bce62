// Infisc in its own layouts 1.00 and 1.01: the NFS-e document written (golden documents of both layouts and
// the cases where they differ) and read back (answers wrapping the note, regime codes, remarks and expenses
// as written); the send, the batch, range and key queries and the cancellation against the simulated city,
// the checks before anything is sent, the city's messages and bad answers.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_infisc.h"

#include <functional>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pvinf = talvex::nfse::providers;

namespace {

// The simulated city's namespace. The answers built by respostaInfisc declare it and the messages
// sent are expected to carry it, so one constant keeps both sides in step.
const char* const kNsInfisc = "http://nfse.infisc.cidade.teste/ws/";

// A note with something in every group: two items (the second with withholdings), three expenses, two
// instalments, a building site, a carrier and 600 characters of remarks.
void preencherInfisc(TNFSe& x) {
    // These four identifiers, with the provider's state and CNPJ, make up the note's refNF. A
    // change here also changes the key expected in TheWritersCases and in the golden documents.
    x.Numero = QStringLiteral("901");
    x.cNFSe = 4711;
    x.ModeloNFSe = QStringLiteral("55");
    x.SeriePrestacao = QStringLiteral("s1");
    x.DataEmissao = QDateTime(QDate(2024, 3, 5), QTime(10, 20));
    x.IdentificacaoRps.Numero = QStringLiteral("15");
    x.IdentificacaoRps.Serie = QStringLiteral("A");
    x.Producao = TnfseSimNao::snNao;
    x.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retMicroempresarioEmpresaPP;
    x.Servico.CodigoMunicipio = QStringLiteral("4314902");
    x.Servico.MunicipioIncidencia = 4314902;
    x.Servico.CodigoNBS = QStringLiteral("123456789");
    TDadosPrestador& p = x.Prestador;
    // Punctuated on purpose: the reference key expected from this note holds the digits alone,
    // 12345678000195.
    p.IdentificacaoPrestador.CpfCnpj = QStringLiteral("12.345.678/0001-95");
    p.IdentificacaoPrestador.InscricaoMunicipal = QStringLiteral("4455");
    // The ampersand here and the angle brackets in the taker's name make the writer escape text.
    // The round trip then checks that the taker's name comes back unescaped.
    p.RazaoSocial = QStringLiteral("Prestadora & Filhos");
    p.Contato.Telefone = QStringLiteral("5133334444");
    p.Contato.Email = QStringLiteral("nf@prestadora.teste");
    p.Endereco.Endereco = QStringLiteral("Rua A");
    p.Endereco.Numero = QStringLiteral("10");
    p.Endereco.Bairro = QStringLiteral("Centro");
    p.Endereco.CodigoMunicipio = QStringLiteral("4314902");
    p.Endereco.xMunicipio = QStringLiteral("Porto Alegre");
    p.Endereco.UF = QStringLiteral("RS");
    p.Endereco.CEP = QStringLiteral("90010000");
    p.Endereco.CodigoPais = 1058;
    p.Endereco.xPais = QStringLiteral("Brasil");
    TDadosTomador& t = x.Tomador;
    t.IdentificacaoTomador.CpfCnpj = QStringLiteral("98765432000198");
    t.RazaoSocial = QStringLiteral("Tomadora <SA>");
    t.Endereco.Endereco = QStringLiteral("Av. B");
    t.Endereco.Numero = QStringLiteral("200");
    t.Endereco.CodigoMunicipio = QStringLiteral("4314902");
    t.Endereco.xMunicipio = QStringLiteral("Porto Alegre");
    t.Endereco.UF = QStringLiteral("RS");
    t.Contato.Email = QStringLiteral("compras@tomadora.teste");
    x.ConstrucaoCivil.Endereco.Endereco = QStringLiteral("Rua da Obra");
    x.ConstrucaoCivil.Art = QStringLiteral("ART-9");
    x.Transportadora.xNomeTrans = QStringLiteral("Transportes");
    x.Transportadora.xCpfCnpjTrans = QStringLiteral("11222333000181");
    x.Transportadora.cMunTrans = 4314902;
    for (int i = 0; i < 2; ++i) {
        TItemServicoCollectionItem& it = *x.Servico.ItemServico.New();
        // The service code is joined to the description in the document, so item 2, written from
        // code 2 and "Obra", is read back as "2 - Obra".
        it.CodServ = QString::number(i + 1);
        it.CodLCServ = QStringLiteral("7");
        it.Descricao = i == 0 ? QStringLiteral("Projeto") : QStringLiteral("Obra");
        it.Quantidade = 2;
        // Four decimals, because the unit price keeps them while amounts are cut to two. Twice
        // 250.1234 is 500.2468, given here as 500.25; 2% of 500.25 is 10.005, given as 10.01.
        it.ValorUnitario = 250.1234;
        it.ValorTotal = 500.25;
        it.BaseCalculo = 500.25;
        it.Aliquota = 2;
        it.ValorISS = 10.01;
        it.totalAproxTribServ = 3.5;
        // With withholdings on the second item alone, a reader that gives an item its neighbour's
        // values is caught. The amounts 7.5, 3.25, 15, 5 and 55 add up to 85.75, the federal total
        // checked after the round trip.
        if (i == 1) {
            it.ValorIRRF = 7.5;
            it.ValorBCRetIRRF = 500.25;
            it.AliqRetIRRF = 1.5;
            it.ValorPIS = 3.25;
            it.ValorCOFINS = 15;
            it.ValorCSLL = 5;
            it.ValorINSS = 55;
        }
    }
    TValores& v = x.Servico.Valores;
    // The totals agree with the items: 1000.5 is twice 500.25, and the net value is 1000.5 less
    // the discount of 10 less the 85.75 withheld, which is 904.75. BaseCalculo is not set here,
    // although documents written from this note carry a base.
    v.ValorServicos = 1000.5;
    v.DescontoIncondicionado = 10;
    v.ValorLiquidoNfse = 904.75;
    v.ValorIr = 7.5;
    v.ValorPis = 3.25;
    v.ValorCofins = 15;
    v.ValorCsll = 5;
    v.ValorInss = 55;
    v.totalAproxTrib = 7;
    for (int i = 1; i <= 3; ++i) {
        TDespesaCollectionItem& d = *x.Despesa.New();
        d.nItemDesp = QString::number(i);
        d.xDesp = QStringLiteral("Despesa %1").arg(i);
        d.dDesp = QDateTime(QDate(2024, 3, i), QTime(0, 0));
        // Gives 10.5, 21 and 31.5, so expenses read back in the wrong order would not match.
        d.vDesp = 10.5 * i;
    }
    for (int i = 1; i <= 2; ++i) {
        TParcelasCollectionItem& f = *x.CondicaoPagamento.Parcelas.New();
        f.Parcela = QString::number(i);
        f.DataVencimento = QDateTime(QDate(2024, 4, i), QTime(0, 0));
        // Half of the net value of 904.75. The third decimal is there to be rounded: the document
        // holds 452.38.
        f.Valor = 452.375 * 1;
    }
    // The running alphabet makes a lost, doubled or swapped character show up when the pieces are
    // joined and compared.
    QString obs;
    for (int i = 0; i < 600; ++i)
        obs += QChar(u'a' + i % 26);
    // The blank is the 100th character, just where a plain cut into hundreds would fall. Without
    // it the 600 characters would fit exactly six pieces and the rule about blanks at a cut would
    // go untested.
    obs[99] = QLatin1Char(' ');
    // Puts a vertical bar in place of the character at index 250, so the length stays 600. It has
    // to come through the cutting and joining as ordinary text.
    x.OutrasInformacoes = obs.left(250) + QLatin1Char('|') + obs.mid(251);
}

QString observacoesInfisc() {
    // A throwaway note filled by the same function, so that the expected remarks cannot drift from
    // those the tests write.
    TNFSe x;
    preencherInfisc(x);
    return x.OutrasInformacoes;
}

// The texts of every element `tag` of a document, in order.
QStringList valoresInfisc(const QString& xml, const char* tag) {
    QStringList r;
    // Matches elements with no prefix, no attributes and no child elements. An element with empty
    // text gives an empty string, while a self-closing one is not found. The captured text is
    // still escaped, so callers compare it with escaped text.
    const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(tag)));
    for (auto it = re.globalMatch(xml); it.hasNext();)
        r << it.next().captured(1);
    return r;
}

// The city's answer: the operation's answer element in the city's namespace around the content.
std::string respostaInfisc(const char* elemento, const QString& conteudo) {
    // The content goes in as raw XML; a caller that wants a special character in a text has to
    // pass it already escaped.
    return envelopeResposta(QString::fromLatin1(elemento),
                            QStringLiteral("xmlns=\"") + QLatin1String(kNsInfisc) + QLatin1Char('"'),
                            conteudo);
}

// Builds the city's list of messages. The texts are pasted in unescaped, which lets a case pass
// entities or even a message element nested in another.
QString motivosInfisc(const QStringList& textos) {
    QString r = QStringLiteral("<motivos>");
    for (const QString& t : textos)
        r += QStringLiteral("<mot>") + t + QStringLiteral("</mot>");
    return r + QStringLiteral("</motivos>");
}

// The fixture shared by the tests: it mounts one of the two layouts' providers on the simulated
// city, supplies filled notes, runs the operations with fixed arguments and gives back what the
// city accepted. A test may call versao101 again to change layout midway.
class CidadeInfisc : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        // F101 is read here, once, so a derived fixture has to set it in its constructor, which
        // runs before SetUp.
        versao101(F101);
    }
    // Mounts the provider asked for and then fixes its clock. It leaves F101 as it was, so code
    // that goes by F101, such as consultarFaixas, follows the fixture's own layout and not a later
    // switch made here.
    void versao101(bool sim101) {
        if (sim101)
            montar<pvinf::TRUVeNFSeProviderInfisc101>(QStringLiteral("TRUVeNFSeProviderInfisc101"),
                                                      QStringLiteral("nfse/ABRASF"));
        else
            montar<pvinf::TRUVeNFSeProviderInfisc>(QStringLiteral("TRUVeNFSeProviderInfisc"),
                                                   QStringLiteral("nfse/ABRASF"));
        // The clock belongs to the mounted provider, so it has to be set again after each mount;
        // otherwise the time of sending in the batch could not be compared with a fixed text.
        relogio();
    }
    void relogio() {
        // The cast to the 1.00 class has to succeed for both layouts, so the 1.01 provider must go
        // on deriving from it.
        auto* p = dynamic_cast<pvinf::TRUVeNFSeProviderInfisc*>(nfse->Provider().get());
        ASSERT_NE(p, nullptr);
        // This time appears in the batch as the transmission time, 2024-03-05 10:21:07. It differs
        // from the note's issue time of 10:20, so a mix-up between the two would show.
        p->SetRelogio([] { return QDateTime(QDate(2024, 3, 5), QTime(10, 21, 7)); });
    }
    // Empties the list before adding the filled note, so that a send after it carries this one
    // note. The reference points into the component's list and should not be used past the next
    // call, which clears that list again.
    TNotaFiscal& nota() {
        nfse->NotasFiscais().Clear();
        TNotaFiscal& n = *nfse->NotasFiscais().New();
        preencherInfisc(n.NFSe());
        return n;
    }
    QString lido(const char* arquivo) const {
        QFile f(arquivo_(arquivo));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo;
        // Trimmed so that a line break at the end of the file does not count; TheGoldenDocuments
        // trims the written side in the same way.
        return QString::fromUtf8(f.readAll()).trimmed();
    }
    // The golden documents of both layouts lie in the folder named after the 1.00 provider.
    QString arquivo_(const char* nome) const {
        return talvex::test::fixturePath(QStringLiteral("nfse/provedores/TRUVeNFSeProviderInfisc/") +
                                         QLatin1String(nome));
    }
    // The whole body as the city accepted it, with the operation's request element; dados gives
    // the message inside, which starts at its own root, such as envioLote.
    QString corpo(const QString& operacao) { return QString::fromStdString(aceita(operacao).body); }
    QString dados(const QString& operacao) { return aceita(operacao).dados; }
    // Counts the requests the city has received. A count that has not moved shows that a check
    // refused the operation before sending.
    size_t enviadas() const { return sim->requisicoes().size(); }
    // Sends as batch 12. The simulated answers repeat that number, because an answer naming
    // another batch, such as 99, is refused with X204.
    void emitir() { nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meAutomatico, false); }
    void consultarLote() { nfse->ConsultarLoteRps(QString(), QStringLiteral("12")); }
    void cancelar(const char* chave, const char* codigo) {
        TInfCancelamento c;
        c.ChaveNFSe = QString::fromUtf8(chave);
        c.CodCancelamento = QString::fromUtf8(codigo);
        nfse->CancelarNFSe(c);
    }
    // Chooses the layout mounted by SetUp and, in consultarFaixas, the cases that apply and the
    // ending expected of the message.
    bool F101 = false;
    // Defined further down, after its table of cases, and run by both fixtures so that each layout
    // gets its own test.
    void consultarFaixas();
    // A note of the city's answers: its Id and what the note itself holds.
    static QString notaDaCidade(const char* numero, const QString& resto = QString()) {
        // The number and the rest go in through a single arg call with two arguments, so a percent
        // sign followed by a digit in the rest would not be taken for a placeholder.
        return QStringLiteral("<NFS-e><infNFSe versao=\"1.1\"><Id><cNFS-e>4711</cNFS-e><nNFS-e>%1</nNFS-e>"
                              "<dEmi>2024-03-05</dEmi><hEmi>10:20</hEmi></Id>%2</infNFSe></NFS-e>")
            .arg(QLatin1String(numero), resto);
    }
};

// The same city with 1.01 mounted from the start, for tests that work with this layout throughout.
class CidadeInfisc101 : public CidadeInfisc {
protected:
    CidadeInfisc101() { F101 = true; }
};

} // namespace

// Both layouts written from the same note; the documents stand for the layout, which publishes no schema.
TEST_F(CidadeInfisc, TheGoldenDocuments) {
    for (const bool v101 : {false, true}) {
        SCOPED_TRACE(v101 ? "1.01" : "1.00");
        // Mounted before nota() is called, so that the note is added and written with the layout
        // under test in place.
        versao101(v101);
        // The golden files hold no XML declaration, so it is taken off the written document before
        // the two are compared.
        const QString escrito = RemoverDeclaracaoXml(nota().GerarXML()).trimmed();
        EXPECT_EQ(escrito, lido(v101 ? "escrito_101.xml" : "escrito_100.xml"));
    }
}

// 1.01's place of taxation read from its items: the first item's replaces the note's (the taxable event's,
// "cMunFG" read before them), a later one (or the remarks' "infAdicLT") only fills an empty one; an item
// without one leaves it as it was.
TEST_F(CidadeInfisc, ThePlaceOfTaxationFromTheItems) {
    // One combination of the places a 1.01 document can name. A null text takes the element out of
    // the document altogether, which is not the same as leaving it empty.
    struct Caso {
        const char* primeiro; // null: the element left out
        const char* segundo;
        const char* adicional;
        bool fatoGerador; // "cMunFG" 9999999 before the items
        int lido;
    };
    // Take the fourth row: the event sets 9999999, the first item has no place and leaves it, and
    // the second finds it filled, so 2222222 is ignored. In the third row nothing came before, so
    // 2222222 is taken. With no place anywhere the result is 0.
    const Caso casos[] = {
        {"1111111", "2222222", "3333333", false, 1111111},
        {"1111111", "2222222", "3333333", true, 1111111},
        {nullptr, "2222222", "3333333", false, 2222222},
        {nullptr, "2222222", "3333333", true, 9999999},
        {nullptr, nullptr, "3333333", false, 3333333},
        {"1111111", nullptr, nullptr, false, 1111111},
        {nullptr, nullptr, nullptr, false, 0},
    };
    const QString golden = lido("escrito_101.xml");
    // Changes the elements of one tag in document order, one text for each. The golden document
    // must hold at least as many of them as there are texts, with the code 4314902.
    const auto trocado = [](QString xml, const QString& tag, std::initializer_list<const char*> textos) {
        const QString de = QStringLiteral("<%1>4314902</%1>").arg(tag);
        for (const char* t : textos) {
            // Searching from the start each time works because an element already changed no
            // longer has 4314902 in it; the next search therefore lands on the next element. A
            // case that used 4314902 as its own text would break this.
            const int k = xml.indexOf(de);
            xml.replace(k, de.size(),
                        t ? QStringLiteral("<%1>%2</%1>").arg(tag, QLatin1String(t)) : QString());
        }
        return xml;
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.lido);
        QString xml = trocado(golden, QStringLiteral("localTributacao"), {k.primeiro, k.segundo});
        xml = trocado(xml, QStringLiteral("infAdicLT"), {k.adicional});
        if (k.fatoGerador)
            xml.replace(QStringLiteral("</hEmi>"), QStringLiteral("</hEmi><cMunFG>9999999</cMunFG>"));
        // Read with the 1.00 provider mounted, as this test does not switch layouts: the reader
        // has to go by the elements it finds, not by the provider in use.
        TNotaFiscal& l = *nfse->NotasFiscais().New();
        ASSERT_TRUE(l.LerXML(xml));
        EXPECT_EQ(l.NFSe().Servico.MunicipioIncidencia, k.lido);
    }
}

// Each layout's golden document read back: the place of taxation is 1.00's taxable event or 1.01's items',
// the instalments are read from either layout's list.
TEST_F(CidadeInfisc, TheGoldenDocumentsReadBack) {
    for (const bool v101 : {false, true}) {
        SCOPED_TRACE(v101 ? "1.01" : "1.00");
        TNotaFiscal& l = *nfse->NotasFiscais().New();
        // Both documents are read under the 1.00 provider that SetUp mounted, so reading must not
        // depend on the layout chosen for writing.
        ASSERT_TRUE(l.LerXML(lido(v101 ? "escrito_101.xml" : "escrito_100.xml")));
        const TNFSe& b = l.NFSe();
        EXPECT_EQ(b.Servico.MunicipioIncidencia, 4314902);
        ASSERT_EQ(b.CondicaoPagamento.Parcelas.Count(), 2);
        EXPECT_EQ(b.CondicaoPagamento.Parcelas[1]->Parcela, "2");
        // The note was filled with 452.375; the document keeps two decimals, so the value that
        // comes back is the rounded one.
        EXPECT_DOUBLE_EQ(b.CondicaoPagamento.Parcelas[1]->Valor, 452.38);
    }
}

// Where the note's values take the writer to another form.
TEST_F(CidadeInfisc, TheWritersCases) {
    // One change to the filled note and what it does to the document: mudar alters the note before
    // it is written, conferir looks at the result without its declaration.
    struct Caso {
        const char* nome;
        bool v101;
        std::function<void(TNFSe&)> mudar;
        std::function<void(const QString&)> conferir;
    };
    // Captured by reference in the checks below, so it has to outlive the table.
    const QString obs = observacoesInfisc();
    const Caso casos[] = {
        {"1.01: the remarks in pieces of at most 100, in order, every character kept", true, [](TNFSe&) {},
         [&](const QString& xml) {
             const QStringList p = valoresInfisc(xml, "infAdic");
             // The first cut moves off the blank at 100: seven pieces, none split at a blank.
             ASSERT_EQ(p.size(), 7);
             for (const QString& s : p) {
                 EXPECT_LE(s.size(), 100);
                 EXPECT_FALSE(s.front().isSpace() || s.back().isSpace());
             }
             // Joined with nothing in between, since the reader puts the pieces together the same
             // way. The remarks are escaped first because valoresInfisc returns the text as it
             // stands in the document.
             EXPECT_EQ(p.join(QString()), obs.toHtmlEscaped());
         }},
        {"1.00: the first 100 characters in xinf", false, [](TNFSe&) {},
         [&](const QString& xml) {
             // The 100th character is the blank, so trimming leaves 99 letters in the element.
             EXPECT_EQ(valoresInfisc(xml, "xinf"), QStringList{obs.left(100).trimmed()});
             EXPECT_FALSE(xml.contains(QStringLiteral("infAdic")));
         }},
        {"a taker CPF", false,
         [](TNFSe& x) { x.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("12345678909"); },
         [](const QString& xml) {
             // Eleven characters choose the CPF element; the note as filled has a taker with
             // fourteen digits.
             EXPECT_TRUE(xml.contains(QStringLiteral("<TomS><CPF>12345678909</CPF>")));
         }},
        {"a taker document of another length", false,
         [](TNFSe& x) { x.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("123.456.789-09"); },
         [](const QString& xml) {
             // With its punctuation the same number is fourteen characters long. The element is
             // chosen by the length of the text as given, and the punctuation stays in the
             // document.
             EXPECT_TRUE(xml.contains(QStringLiteral("<TomS><CNPJ>123.456.789-09</CNPJ>")));
         }},
        {"1.00: ISSST without the item's base", false,
         [](TNFSe& x) { x.Servico.ItemServico[0]->ValorISSST = 12.5; },
         [](const QString& xml) {
             // Splitting at the opening of each item and taking field 1 gives the first item
             // alone. The second one has no ISSST and would blur the check that the base is
             // missing.
             const QString det = xml.section(QStringLiteral("<det>"), 1, 1);
             EXPECT_FALSE(det.contains(QStringLiteral("<vBCISS>")));
             EXPECT_TRUE(det.contains(QStringLiteral("<ISSST><vISSST>12.50</vISSST></ISSST>")));
         }},
        {"1.01: ISSST with its base", true,
         [](TNFSe& x) {
             // The amount goes out as given and is not worked out from the rate: 2% of the base of
             // 500.25 would be 10.01, but the document has 12.50.
             x.Servico.ItemServico[0]->ValorISSST = 12.5;
             x.Servico.ItemServico[0]->AliqISSST = 2;
         },
         [](const QString& xml) {
             EXPECT_TRUE(xml.contains(
                 QStringLiteral("<ISSST><vRedBCST>0.00</vRedBCST><vBCST>500.25</vBCST><pISSST>2.00</pISSST>"
                                "<vISSST>12.50</vISSST></ISSST>")))
                 << xml.toStdString();
         }},
        {"a substitution leaves ISS empty", false,
         [](TNFSe& x) { x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stSubstituicao; },
         [](const QString& xml) {
             // The element has to be present with nothing in it; leaving it out would not satisfy
             // this check.
             EXPECT_TRUE(xml.contains(QStringLiteral("<ISS></ISS>"))) << xml.toStdString();
         }},
        {"a withholding: the note's base and withheld ISS", false,
         [](TNFSe& x) {
             x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
             x.Servico.Valores.ValorIssRetido = 20.01;
         },
         [](const QString& xml) {
             // The filled note sets no base of its own. The 1000.50 written is the value of the
             // services, which is also the sum of the two items' bases of 500.25.
             EXPECT_TRUE(xml.contains(
                 QStringLiteral("<ISS><vBCSTISS>1000.50</vBCSTISS><vSTISS>20.01</vSTISS></ISS>")));
         }},
        {"country 0 of the taker as Brazil", true,
         [](TNFSe& x) {
             x.Tomador.Endereco.CodigoPais = 0;
             x.Tomador.Endereco.xPais.clear();
         },
         [](const QString& xml) {
             // The provider's address has code 1058 and Brasil as well, so the expected text runs
             // on to the closing of the ender group, the one that holds the taker's address in the
             // documents read below.
             EXPECT_TRUE(xml.contains(QStringLiteral("<cPais>1058</cPais><xPais>Brasil</xPais></ender>")));
         }},
        {"a lower-case state gives -1 in the reference", false,
         [](TNFSe& x) { x.Prestador.Endereco.UF = QStringLiteral("rs"); },
         [](const QString& xml) {
             // The parts in order: -1 where the state's code would stand, CNPJ 12345678000195,
             // model 55, series s1 in capitals and padded to 0S1, number 901 padded to 000000901,
             // and 4711 padded to 000004711.
             EXPECT_EQ(valoresInfisc(xml, "refNF"), QStringList{"-112345678000195550S1000000901000004711"});
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Layout first, then a fresh note, then the change, then the writing. The fresh note keeps
        // one case's change from reaching the next.
        versao101(k.v101);
        TNotaFiscal& n = nota();
        k.mudar(n.NFSe());
        k.conferir(RemoverDeclaracaoXml(n.GerarXML()));
    }
}

// A note read where the city puts it: the document, an answer's "NFS-e" child, a bare "infNFSe".
TEST_F(CidadeInfisc, TheNoteReadWhereItStands) {
    // The placeholder takes the regime element, or nothing. The rest is the same in the four
    // cases, so the checks in the loop apply to each of them.
    const QString corpo =
        QStringLiteral("<Id><cNFS-e>77</cNFS-e><nNFS-e>905</nNFS-e><dEmi>2024-03-05</dEmi><hEmi>09:41</hEmi>"
                       "<cancelada>S</cancelada></Id><prest><CNPJ>12345678000195</CNPJ>%1</prest>"
                       "<total><vServ>100.00</vServ><ISS><vSTISS>2.00</vSTISS></ISS></total>");
    struct Caso {
        const char* nome;
        QString xml;
        TnfseRegimeEspecialTributacao regime;
    };
    // The prefixed case is built by text replacement: prefixing after every opening bracket also
    // puts the prefix before the slash of closing tags, and the second replacement moves it behind
    // the slash. The copy of corpo is needed because replace changes the string it is called on.
    const Caso casos[] = {
        {"the document, no regime",
         QStringLiteral("<NFS-e><infNFSe>") + corpo.arg(QString()) + QStringLiteral("</infNFSe></NFS-e>"),
         TnfseRegimeEspecialTributacao::retSimplesNacional},
        {"an answer's NFS-e child, regime 2",
         QStringLiteral("<resPedidoNFSe><NFS-e><infNFSe>") +
             corpo.arg(QStringLiteral("<regimeTrib>2</regimeTrib>")) +
             QStringLiteral("</infNFSe></NFS-e></resPedidoNFSe>"),
         TnfseRegimeEspecialTributacao::retMicroempresarioEmpresaPP},
        {"a bare infNFSe, regime 3",
         QStringLiteral("<nota><infNFSe>") + corpo.arg(QStringLiteral("<regimeTrib>3</regimeTrib>")) +
             QStringLiteral("</infNFSe></nota>"),
         TnfseRegimeEspecialTributacao::retLucroReal},
        {"regime 1, prefixed",
         QStringLiteral("<i:NFS-e xmlns:i=\"urn:i\"><i:infNFSe>") +
             QString(corpo)
                 .replace(QStringLiteral("<"), QStringLiteral("<i:"))
                 .replace(QStringLiteral("<i:/"), QStringLiteral("</i:"))
                 .arg(QStringLiteral("<i:regimeTrib>1</i:regimeTrib>")) +
             QStringLiteral("</i:infNFSe></i:NFS-e>"),
         TnfseRegimeEspecialTributacao::retSimplesNacional},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNotaFiscal& n = *nfse->NotasFiscais().New();
        ASSERT_TRUE(n.LerXML(k.xml));
        const TNFSe& x = n.NFSe();
        EXPECT_EQ(x.Numero, "905");
        // The verification code comes from cNFS-e, the number from nNFS-e; the two must not be
        // exchanged.
        EXPECT_EQ(x.CodigoVerificacao, "77");
        // The date and the time stand in separate elements and are joined into one value.
        EXPECT_EQ(x.DataEmissao, QDateTime(QDate(2024, 3, 5), QTime(9, 41)));
        EXPECT_EQ(x.SituacaoNfse, TStatusNFSe::snCancelado);
        EXPECT_EQ(x.Prestador.IdentificacaoPrestador.CpfCnpj, "12345678000195");
        EXPECT_EQ(x.RegimeEspecialTributacao, k.regime);
        EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorServicos, 100);
        // The document has no flag for withholding: the withheld amount of 2.00 in vSTISS is what
        // marks the ISS as withheld.
        EXPECT_EQ(x.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
    }
    // The time with its seconds read; one that is no time named, never read as midnight.
    const QString base =
        QStringLiteral("<NFS-e><infNFSe>") + corpo.arg(QString()) + QStringLiteral("</infNFSe></NFS-e>");
    TNotaFiscal& s = *nfse->NotasFiscais().New();
    ASSERT_TRUE(s.LerXML(QString(base).replace(QStringLiteral("09:41"), QStringLiteral("09:41:30"))));
    EXPECT_EQ(s.NFSe().DataEmissao, QDateTime(QDate(2024, 3, 5), QTime(9, 41, 30)));
    // One text that does not have the form of a time and one that has it but is out of range. Both
    // have to throw an error naming the element; a plain return is reported as a failure.
    for (const char* errada : {"9h41", "25:00"}) {
        TNotaFiscal& r = *nfse->NotasFiscais().New();
        try {
            r.LerXML(QString(base).replace(QStringLiteral("09:41"), QLatin1String(errada)));
            ADD_FAILURE() << "lido: " << errada;
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("hEmi"))) << e.what();
        }
    }
    // The place of the taxable event is the incidence too, a number read strictly: a code with a letter
    // is named, never read as no city.
    TNotaFiscal& f = *nfse->NotasFiscais().New();
    ASSERT_TRUE(f.LerXML(
        QString(base).replace(QStringLiteral("</hEmi>"), QStringLiteral("</hEmi><cMunFG>4305108</cMunFG>"))));
    EXPECT_EQ(f.NFSe().Servico.CodigoMunicipio, "4305108");
    EXPECT_EQ(f.NFSe().Servico.MunicipioIncidencia, 4305108);
    try {
        // The third character of the code is the letter O, not a zero, which is easy to miss when
        // editing this line.
        nfse->NotasFiscais().New()->LerXML(QString(base).replace(
            QStringLiteral("</hEmi>"), QStringLiteral("</hEmi><cMunFG>43O5108</cMunFG>")));
        ADD_FAILURE() << "lido: 43O5108";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("cMunFG"))) << e.what();
    }
    TNotaFiscal& n = *nfse->NotasFiscais().New();
    // An empty expected text means that an error is required but its wording is not checked, as
    // for the document cut off in the middle, where the wording belongs to the XML parser.
    for (const auto& [xml, erro] : {std::pair{"", "Arquivo xml não carregado."}, {"<NFS-e><Id>", ""}}) {
        try {
            n.LerXML(QString::fromUtf8(xml));
            ADD_FAILURE() << "lido: " << xml;
        } catch (const std::exception& e) {
            if (*erro)
                EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(erro));
        }
    }
}

// A code the layout does not have, in a note the city issued, is an alert naming its element, the note's
// value left as the reading found it (never read as another code); an empty regime is the layout's default.
TEST_F(CidadeInfisc, CodesTheLayoutDoesNotHave) {
    // The id, regime and adic texts are XML fragments put into the note's Id, into the provider's
    // group and after that group; an empty one leaves the element out.
    struct Caso {
        const char* nome;
        const char* id;
        const char* regime;
        const char* adic;
        TnfseRegimeEspecialTributacao regimeLido;
        TStatusNFSe situacao;
        TnfseSimNao tributos;
        const char* alerta; // empty: none
    };
    using R = TnfseRegimeEspecialTributacao;
    // The regime shows the difference between empty and unknown: an empty or missing element gives
    // retSimplesNacional, while code 7 leaves retNenhum. A missing infAdicAT leaves snSim, which
    // is also what an unknown flag leaves.
    const Caso casos[] = {
        {"known codes", "<cancelada>N</cancelada>", "<regimeTrib>3</regimeTrib>", "<infAdicAT>0</infAdicAT>",
         R::retLucroReal, TStatusNFSe::snNormal, TnfseSimNao::snNao, ""},
        {"an empty regime", "", "<regimeTrib/>", "", R::retSimplesNacional, TStatusNFSe::snNormal,
         TnfseSimNao::snSim, ""},
        {"a regime of no code", "", "<regimeTrib>7</regimeTrib>", "", R::retNenhum, TStatusNFSe::snNormal,
         TnfseSimNao::snSim, "regimeTrib"},
        {"a state of no code", "<cancelada>X</cancelada>", "", "", R::retSimplesNacional,
         TStatusNFSe::snNormal, TnfseSimNao::snSim, "cancelada"},
        {"a flag of no code", "", "", "<infAdicAT>S</infAdicAT>", R::retSimplesNacional,
         TStatusNFSe::snNormal, TnfseSimNao::snSim, "infAdicAT"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNotaFiscal& n = *nfse->NotasFiscais().New();
        // Taken before the reading and looked at after it, so LerXML has to fill this same note in
        // place.
        const TNFSe& x = n.NFSe();
        ASSERT_TRUE(n.LerXML(QStringLiteral("<NFS-e><infNFSe><Id><cNFS-e>77</cNFS-e><nNFS-e>905</nNFS-e>"
                                            "<dEmi>2024-03-05</dEmi><hEmi>09:41</hEmi>%1</Id><prest>"
                                            "<CNPJ>12345678000195</CNPJ>%2</prest>%3</infNFSe></NFS-e>")
                                 .arg(QLatin1String(k.id), QLatin1String(k.regime), QLatin1String(k.adic))));
        EXPECT_EQ(x.Numero, "905");
        EXPECT_EQ(x.RegimeEspecialTributacao, k.regimeLido);
        EXPECT_EQ(x.SituacaoNfse, k.situacao);
        EXPECT_EQ(x.infAdicAT, k.tributos);
        // The alert has to begin with the element's name and stay on one line, so a second alert
        // on a line of its own would fail here as well.
        if (*k.alerta)
            EXPECT_TRUE(n.Alertas().startsWith(QLatin1String(k.alerta)) && !n.Alertas().contains(u'\n'))
                << n.Alertas().toStdString();
        else
            EXPECT_TRUE(n.Alertas().isEmpty()) << n.Alertas().toStdString();
    }
}

// The provider's and the taker's addresses read without their city's name get it from the city's code, in
// either layout's provider group; a name the document gives stays. The taker's document from either element.
TEST_F(CidadeInfisc, TheCitiesOfTheAddressesRead) {
    // The provider's group goes by one of two names depending on the layout; the same address has
    // to be understood under both.
    for (const char* prest : {"emit", "prest"}) {
        SCOPED_TRACE(prest);
        TNotaFiscal& n = *nfse->NotasFiscais().New();
        ASSERT_TRUE(
            n.LerXML(QStringLiteral(
                         "<NFS-e><infNFSe><Id><nNFS-e>905</nNFS-e></Id><%1><CNPJ>12345678000195</CNPJ>"
                         "<end><xLgr>Rua A</xLgr><cMun>9999999</cMun></end></%1><TomS><CNPJ>1</CNPJ><ender>"
                         "<cMun>9999999</cMun><xMun>Outra</xMun><UF>SC</UF></ender></TomS></infNFSe></NFS-e>")
                         .arg(QLatin1String(prest))));
        const TNFSe& x = n.NFSe();
        // Code 9999999 is the test city, Cidade Teste in RS. The provider's address gives neither
        // name nor state, so both come from the code.
        EXPECT_EQ(x.Prestador.Endereco.xMunicipio, "Cidade Teste");
        EXPECT_EQ(x.Prestador.Endereco.UF, "RS");
        // The taker has the same code but brings its own name and state, and the lookup must not
        // overwrite them.
        EXPECT_EQ(x.Tomador.Endereco.xMunicipio, "Outra");
        EXPECT_EQ(x.Tomador.Endereco.UF, "SC");
        EXPECT_EQ(x.Tomador.IdentificacaoTomador.CpfCnpj, "1");
    }
    // Here the state is given and the name is not: the name is filled in from the code while SC
    // stays, so the two are completed independently of each other.
    TNotaFiscal& t = *nfse->NotasFiscais().New();
    ASSERT_TRUE(
        t.LerXML(QStringLiteral("<NFS-e><infNFSe><Id><nNFS-e>906</nNFS-e></Id><TomS><CPF>1</CPF>"
                                "<ender><cMun>9999999</cMun><UF>SC</UF></ender></TomS></infNFSe></NFS-e>")));
    EXPECT_EQ(t.NFSe().Tomador.Endereco.xMunicipio, "Cidade Teste");
    EXPECT_EQ(t.NFSe().Tomador.Endereco.UF, "SC");
    EXPECT_EQ(t.NFSe().Tomador.IdentificacaoTomador.CpfCnpj, "1");
}

// A full 1.01 note reads back with its values: remarks, three expenses, items, withholdings and totals.
TEST_F(CidadeInfisc, TheRoundTripOf101) {
    versao101(true);
    TNotaFiscal& n = nota();
    // The declaration stays on this time, so the reader is also tested on the document exactly as
    // it is written.
    const QString xml = n.GerarXML();
    TNotaFiscal& l = *nfse->NotasFiscais().New();
    ASSERT_TRUE(l.LerXML(xml));
    const TNFSe& a = n.NFSe();
    const TNFSe& b = l.NFSe();
    // Holds only if the seven pieces are joined in order with nothing added, so that the 600
    // characters come back unchanged.
    EXPECT_EQ(b.OutrasInformacoes, a.OutrasInformacoes);
    ASSERT_EQ(b.Despesa.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(b.Despesa[i]->nItemDesp, a.Despesa[i]->nItemDesp);
        EXPECT_EQ(b.Despesa[i]->xDesp, a.Despesa[i]->xDesp);
        // Just the date is compared, as an expense's date in the document carries no time.
        EXPECT_EQ(b.Despesa[i]->dDesp.date(), a.Despesa[i]->dDesp.date());
        EXPECT_DOUBLE_EQ(b.Despesa[i]->vDesp, a.Despesa[i]->vDesp);
    }
    ASSERT_EQ(b.Servico.ItemServico.Count(), 2);
    const TItemServicoCollectionItem& i2 = *b.Servico.ItemServico[1];
    // Not the text the note was filled with: the reader leaves the code and the dash in the
    // description, so writing a note that has been read would start from another description.
    EXPECT_EQ(i2.Descricao, "2 - Obra");
    EXPECT_DOUBLE_EQ(i2.ValorUnitario, 250.1234);
    EXPECT_DOUBLE_EQ(i2.ValorTotal, 500.25);
    EXPECT_DOUBLE_EQ(i2.ValorIRRF, 7.5);
    EXPECT_DOUBLE_EQ(i2.ValorPIS, 3.25);
    EXPECT_DOUBLE_EQ(i2.ValorCOFINS, 15);
    EXPECT_DOUBLE_EQ(i2.ValorCSLL, 5);
    EXPECT_DOUBLE_EQ(i2.ValorINSS, 55);
    const TValores& v = b.Servico.Valores;
    EXPECT_DOUBLE_EQ(v.ValorServicos, 1000.5);
    EXPECT_DOUBLE_EQ(v.ValorLiquidoNfse, 904.75);
    // A total that the filled note does not set. It equals the second item's five withholdings:
    // 7.5 + 3.25 + 15 + 5 + 55 = 85.75.
    EXPECT_DOUBLE_EQ(v.RetencoesFederais, 85.75);
    EXPECT_DOUBLE_EQ(v.BaseCalculo, 1000.5);
    // The sum of the items' rounded ISS, 10.01 twice. Taking 2% of the total of 1000.5 would give
    // 20.01 and fail.
    EXPECT_DOUBLE_EQ(v.ValorIss, 20.02);
    EXPECT_EQ(b.CondicaoPagamento.Parcelas.Count(), 2);
    EXPECT_EQ(b.Tomador.RazaoSocial, "Tomadora <SA>");
    EXPECT_EQ(b.Servico.MunicipioIncidencia, 4314902);
    // The note was filled without a refNF, so the value read is compared with what the written
    // note holds after GerarXML.
    EXPECT_EQ(b.refNF, a.refNF);

    // 1.00's remarks without the pieces of 1.01, under the writer's name and the capitalised one.
    for (const char* tag : {"xinf", "xInf"}) {
        // Each name gets a note of its own, so remarks read under the first cannot hide a failure
        // under the second.
        TNotaFiscal& o = *nfse->NotasFiscais().New();
        ASSERT_TRUE(o.LerXML(QStringLiteral("<NFS-e><infNFSe><Id><nNFS-e>1</nNFS-e></Id><Observacoes><%1>"
                                            "Obra &amp; projeto</%1></Observacoes></infNFSe></NFS-e>")
                                 .arg(QLatin1String(tag))));
        EXPECT_EQ(o.NFSe().OutrasInformacoes, "Obra & projeto") << tag;
    }
}

// The send: the batch as the layout joins it, the city's answer read, its messages errors.
TEST_F(CidadeInfisc, TheSend) {
    nota();
    // The answer has to be in place before the operation runs; the city replies with what was last
    // set for that route.
    responderCom(
        QStringLiteral("Recepcionar"),
        respostaInfisc("confirmaLote", QStringLiteral("<cLote>12</cLote><dhRecbto>2024-03-05 10:21:30"
                                                      "</dhRecbto><sit>100</sit>")));
    emitir();
    // A reference to the component's own response object, which the later sends fill again. The
    // loop below relies on this when it keeps looking at r.
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    EXPECT_TRUE(r.Sucesso);
    EXPECT_EQ(r.NumeroLote, "12");
    EXPECT_EQ(r.Situacao, "100");
    EXPECT_EQ(r.Data.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), "2024-03-05 10:21:30");
    const QString enviado = dados(QStringLiteral("Recepcionar"));
    // The batch's root carries version 1.0 while the note inside carries 1.00. The transmission
    // time is the one fixed in relogio.
    EXPECT_TRUE(
        enviado.startsWith(QStringLiteral("<envioLote xmlns=\"") + QLatin1String(kNsInfisc) +
                           QStringLiteral("\" versao=\"1.0\"><CNPJ>12345678000195</CNPJ><dhTrans>"
                                          "2024-03-05 10:21:07</dhTrans><NFS-e><infNFSe versao=\"1.00\">"
                                          "<Id>")))
        << enviado.toStdString();
    // In 1.00 the batch closes right after the note, with no signature in between.
    EXPECT_TRUE(enviado.endsWith(QStringLiteral("</NFS-e></envioLote>"))) << enviado.toStdString();
    EXPECT_TRUE(
        corpo(QStringLiteral("Recepcionar")).contains(QStringLiteral("<enviarLoteNotasRequest xmlns=\"")));

    // A null text leaves the message unchecked, and an expected empty string is an error without a
    // code, as the city's messages have none.
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        const char* texto = nullptr;
        std::string contentType = "text/xml; charset=utf-8";
    };
    // The second message of the first case has a message element nested in another and still has
    // to count once, so two errors are expected, not three. The cut answer keeps its first 200
    // characters, which has to leave the XML incomplete.
    const Caso casos[] = {
        {"the city's messages",
         respostaInfisc("confirmaLote",
                        QStringLiteral("<sit>217</sit>") +
                            motivosInfisc({QStringLiteral("CNPJ inv&#225;lido &amp; bloqueado"),
                                           QStringLiteral("<mot>Lote repetido</mot>")})),
         {"", ""},
         "CNPJ inválido & bloqueado"},
        {"an answer about another batch",
         respostaInfisc("confirmaLote", QStringLiteral("<cLote>99</cLote><sit>100</sit>")),
         {"X204"}},
        {"a receipt that is no date",
         respostaInfisc("confirmaLote",
                        QStringLiteral("<cLote>12</cLote><dhRecbto>ontem</dhRecbto><sit>100</sit>")),
         {"X999"},
         "ontem"},
        {"an HTML page", "<html><body><h1>Erro 502</h1></body></html>", {"X999"}, nullptr, "text/html"},
        {"a cut answer",
         respostaInfisc("confirmaLote", QStringLiteral("<cLote>12</cLote>")).substr(0, 200),
         {"X999"}},
        {"an empty body", "", {"X999"}, "vazio"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Refills the list for each case, so every send starts from the same single note whatever
        // the previous answer did.
        nota();
        responderCom(QStringLiteral("Recepcionar"), k.corpo, 200, k.contentType);
        emitir();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_FALSE(r.Sucesso);
        // The count is looked at first because the codes were compared with EXPECT, which lets the
        // test go on even when the list is empty.
        if (k.texto && r.Erros().Count() > 0)
            EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QString::fromUtf8(k.texto))) << textos(r.Erros());
    }
    // The last case leaves one error, so the errors of the earlier sends were cleared and did not
    // pile up in the shared response.
    EXPECT_EQ(r.Erros().Count(), 1);
}

// The batch query: its number required, each note's summary and messages by that note's situation; a later
// answer on the same provider is judged by its own.
TEST_F(CidadeInfisc, TheBatchQueryAndWhatFollows) {
    // With neither protocol nor batch number the query stops at X111, before a request is made.
    nfse->ConsultarLoteRps(QString(), QString());
    EXPECT_EQ(codigos(nfse->WebService().ConsultaLoteRps().Erros()), QStringList{"X111"});
    EXPECT_EQ(nfse->WebService().ConsultaLoteRps().Erros()[0]->Descricao, "Número do Lote não informado.");
    EXPECT_EQ(enviadas(), 0u);

    // The batch has situation 200, but what counts is each note's own: the message of the note
    // with 100 becomes an alert, that of the note with 217 an error.
    responderCom(
        QStringLiteral("ConsultarLote"),
        respostaInfisc("resultadoLote",
                       QStringLiteral("<cLote>12</cLote><sit>200</sit><NFSe><chvAcessoNFSe>K1</chvAcessoNFSe>"
                                      "<sit>100</sit>") +
                           motivosInfisc({QStringLiteral("Autorizada")}) +
                           QStringLiteral("</NFSe><NFSe><chvAcessoNFSe>K2</chvAcessoNFSe><sit>217</sit>") +
                           motivosInfisc({QStringLiteral("Rejeitada")}) + QStringLiteral("</NFSe>")));
    consultarLote();
    TNFSeConsultaLoteRpsResponse& c = nfse->WebService().ConsultaLoteRps();
    const std::string outroLote = respostaInfisc(
        "resultadoLote", QStringLiteral("<cLote>99</cLote><NFSe><chvAcessoNFSe>K9</chvAcessoNFSe>"
                                        "<sit>100</sit></NFSe>"));
    EXPECT_EQ(dados(QStringLiteral("ConsultarLote")),
              QStringLiteral("<pedidoStatusLote xmlns=\"") + QLatin1String(kNsInfisc) +
                  QStringLiteral(
                      "\" versao=\"1.0\"><CNPJ>12345678000195</CNPJ><cLote>12</cLote></pedidoStatusLote>"));
    // The refused note gets a summary too, so a caller can tell which key was turned down.
    ASSERT_EQ(c.Resumos().Count(), 2);
    EXPECT_EQ(c.Resumos()[0]->ChaveDFe, "K1");
    EXPECT_EQ(c.Resumos()[1]->Situacao, "217");
    // The helper prints the code, a colon and the text; the city's message has no code, hence the
    // leading colon.
    EXPECT_EQ(textos(c.Alertas()), ": Autorizada");
    EXPECT_EQ(codigos(c.Erros()), QStringList{""});
    EXPECT_EQ(c.Erros()[0]->Descricao, "Rejeitada");
    // An answer about another batch: refused, nothing of it read.
    responderCom(QStringLiteral("ConsultarLote"), outroLote);
    consultarLote();
    EXPECT_EQ(codigos(c.Erros()), QStringList{"X204"});
    // The two summaries of the previous query have to be gone as well, or a caller would take them
    // for part of the refused answer.
    EXPECT_EQ(c.Resumos().Count(), 0);

    // One operation with the answer it gets. The response is fetched through a function so that
    // each step can look at a different response object through their common base.
    struct Passo {
        const char* nome;
        std::function<void()> chamar;
        const char* rota;
        const char* elemento;
        std::function<TNFSeWebserviceResponse&()> resposta;
    };
    // The order matters: the authorised batch query comes first, so a situation 100 remembered by
    // the provider would make the refusals that follow look like successes with alerts.
    const Passo passos[] = {
        {"a batch query whose note was authorised", [this] { consultarLote(); }, "ConsultarLote",
         "resultadoLote",
         [this]() -> TNFSeWebserviceResponse& { return nfse->WebService().ConsultaLoteRps(); }},
        {"then a send the city refuses",
         [this] {
             nota();
             emitir();
         },
         "Recepcionar", "confirmaLote",
         [this]() -> TNFSeWebserviceResponse& { return nfse->WebService().Emite(); }},
        {"then a cancellation the city refuses", [this] { cancelar("K1", "1"); }, "Cancelar",
         "resCancelaNFSe", [this]() -> TNFSeWebserviceResponse& { return nfse->WebService().CancelaNFSe(); }},
    };
    const QString autorizada =
        QStringLiteral("<cLote>12</cLote><NFSe><chvAcessoNFSe>K1</chvAcessoNFSe><sit>100"
                       "</sit>") +
        motivosInfisc({QStringLiteral("Autorizada")}) + QStringLiteral("</NFSe>");
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.nome);
        // Selects both the answer and the expectation. In the conditional below, the plus binds
        // more tightly, so the refusing branch holds situation 217 together with its message.
        const bool primeiro = QLatin1String(p.rota) == QLatin1String("ConsultarLote");
        responderCom(QString::fromLatin1(p.rota),
                     respostaInfisc(p.elemento, primeiro ? autorizada
                                                         : QStringLiteral("<sit>217</sit>") +
                                                               motivosInfisc({QStringLiteral("Recusado")})));
        p.chamar();
        TNFSeWebserviceResponse& r = p.resposta();
        EXPECT_EQ(r.Sucesso, primeiro) << textos(r.Erros());
        EXPECT_EQ(codigos(r.Erros()), primeiro ? QStringList() : QStringList{""}) << textos(r.Erros());
        EXPECT_EQ(textos(r.Alertas()), primeiro ? ": Autorizada" : "");
    }
}

// The range query carries what was given: 1.00 the two numbers or else the dates, 1.01 both; what lacks a
// value is refused before anything is sent. Each layout's cases run against its own city.
namespace {

// One range query with the elements it should produce or the error that refuses it. When datas is
// set, the period is the whole of March 2024.
struct FaixaInfisc {
    const char* nome;
    bool v101;
    const char* inicial;
    const char* final_;
    bool datas;
    const char* serie;
    const char* esperado; // the elements after the sender; null: refused with `erro`
    const char* erro = nullptr;
};

// The two errors mark different gaps: X105 when nothing was given, X106 when there is a first
// number but neither a last one nor dates. In 1.00 two numbers win over dates given with them; in
// 1.01 the dates follow the numbers.
const FaixaInfisc kFaixasInfisc[] = {
    {"1.00, both numbers", false, "901", "905", true, "",
     "<notaInicial>901</notaInicial><notaFinal>905</notaFinal>"},
    {"1.00, no final number: the dates", false, "901", "", true, "E",
     "<emissaoInicial>2024-03-01</emissaoInicial><emissaoFinal>2024-03-31</emissaoFinal>"
     "<serieNotaFiscal>E</serieNotaFiscal>"},
    {"1.00, no final number and no dates", false, "901", "", false, "", nullptr, "X106"},
    {"1.00, nothing", false, "", "", false, "", nullptr, "X105"},
    {"1.01, no dates: the numbers", true, "901", "905", false, "",
     "<notaInicial>901</notaInicial><notaFinal>905</notaFinal>"},
    {"1.01, numbers and dates", true, "901", "905", true, "",
     "<notaInicial>901</notaInicial><notaFinal>905</notaFinal><emissaoInicial>2024-03-01</emissaoInicial>"
     "<emissaoFinal>2024-03-31</emissaoFinal>"},
    {"1.01, nothing", true, "", "", false, "", nullptr, "X105"},
};

void CidadeInfisc::consultarFaixas() {
    for (const FaixaInfisc& k : kFaixasInfisc) {
        // Cases of the other layout are skipped, since the provider mounted here would build a
        // different message for them.
        if (k.v101 != F101)
            continue;
        SCOPED_TRACE(k.nome);
        // Compared with the count before the case, not with zero, because earlier cases in the
        // table have already sent requests.
        const size_t antes = enviadas();
        responderCom(QStringLiteral("ConsultarNFSePorFaixa"),
                     respostaInfisc("resPedidoLoteNFSe", notaDaCidade("903")));
        TNFSeConsultaNFSeResponse& r = nfse->WebService().ConsultaNFSe();
        // The query's parameters are kept inside the response object, so they are reset here;
        // otherwise dates or a series from the previous case would slip into this one.
        r.Clear();
        TInfConsultaNFSe& i = r.InfConsultaNFSe();
        i = TInfConsultaNFSe();
        i.tpConsulta = TtpConsulta::tcPorFaixa;
        i.NumeroIniNFSe = QString::fromLatin1(k.inicial);
        i.NumeroFinNFSe = QString::fromLatin1(k.final_);
        if (k.datas) {
            i.DataInicial = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
            i.DataFinal = QDateTime(QDate(2024, 3, 31), QTime(0, 0));
        }
        i.SerieNFSe = QString::fromLatin1(k.serie);
        // The general query is used because the parameters include dates and a series, while
        // ConsultarNFSePorFaixa is called in these tests with the two numbers alone.
        nfse->ConsultarNFSe();
        if (!k.esperado) {
            EXPECT_EQ(codigos(r.Erros()), QStringList{k.erro});
            EXPECT_EQ(enviadas(), antes);
            continue;
        }
        EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
        const QString d = dados(QStringLiteral("ConsultarNFSePorFaixa"));
        // The text covers everything from the sender to the signature or the closing root, so an
        // element too many, one missing or one out of order fails the case.
        EXPECT_TRUE(d.contains(QStringLiteral("<CNPJ>12345678000195</CNPJ>") + QLatin1String(k.esperado) +
                               (F101 ? QStringLiteral("<Signature") : QStringLiteral("</pedidoLoteNFSe>"))))
            << d.toStdString();
        EXPECT_NE(nfse->NotasFiscais().FindByNFSe(QStringLiteral("903")), nullptr);
    }
}

} // namespace

TEST_F(CidadeInfisc, TheRangeQuery) {
    consultarFaixas();
}

TEST_F(CidadeInfisc101, TheRangeQuery) {
    consultarFaixas();
}

// The key query stores each note of the answer with what it holds; an answer that cannot be stored whole is
// stored not at all.
TEST_F(CidadeInfisc, TheKeyQueryAndItsAnswers) {
    nfse->ConsultarNFSePorChave(QString());
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{"X118"});
    EXPECT_EQ(enviadas(), 0u);

    // Two expenses and remarks in two pieces, the first ending in a blank that has to survive the
    // joining.
    const QString resto = QStringLiteral(
        "<despesas><despesa><nItemDesp>1</nItemDesp><xDesp>Frete</xDesp><dDesp>2024-03-01</dDesp>"
        "<vDesp>10.00</vDesp></despesa><despesa><nItemDesp>2</nItemDesp><xDesp>Taxa</xDesp>"
        "<dDesp>2024-03-02</dDesp><vDesp>5.00</vDesp></despesa></despesas>"
        "<infAdic>Primeira parte, </infAdic><infAdic>segunda parte</infAdic>");
    // The notas count is what the list holds after the query, so a good first note followed by a
    // bad one has to give 0, not 1.
    struct Caso {
        const char* nome;
        QString conteudo;
        QStringList erros;
        int notas; // stored afterwards
    };
    const Caso casos[] = {
        {"a note", notaDaCidade("901", resto), {}, 1},
        {"the city's message", motivosInfisc({QStringLiteral("Chave inexistente")}), {""}, 0},
        {"a note with the message of an authorised answer",
         QStringLiteral("<sit>100</sit>") + motivosInfisc({QStringLiteral("Consulta realizada")}) +
             notaDaCidade("901"),
         {},
         1},
        {"no note", QStringLiteral("<sit>100</sit>"), {"X203"}, 0},
        {"a second note without its number",
         notaDaCidade("901", resto) + QStringLiteral("<NFS-e><infNFSe><prest/></infNFSe></NFS-e>"),
         {"X203"},
         0},
        {"a second note that cannot be read",
         notaDaCidade("901", resto) +
             QString(notaDaCidade("902")).replace(QStringLiteral("2024-03-05"), QStringLiteral("05/03/2024")),
         {"X999"},
         0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Cleared so that the count below comes from this answer alone.
        nfse->NotasFiscais().Clear();
        responderCom(QStringLiteral("ConsultarNFSePorChave"), respostaInfisc("resPedidoNFSe", k.conteudo));
        // The key has angle brackets to show that it is escaped in the message, whatever the city
        // answers.
        nfse->ConsultarNFSePorChave(QStringLiteral("K<1>"));
        TNFSeConsultaNFSeResponse& r = nfse->WebService().ConsultaNFSe();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        ASSERT_EQ(nfse->NotasFiscais().Count(), k.notas);
        EXPECT_TRUE(dados(QStringLiteral("ConsultarNFSePorChave"))
                        .endsWith(QStringLiteral("<CNPJ>12345678000195</CNPJ><chvAcessoNFS-e>K&lt;1&gt;"
                                                 "</chvAcessoNFS-e></pedidoNFSe>")));
    }
    // The stored note kept its expenses and remarks.
    responderCom(QStringLiteral("ConsultarNFSePorChave"),
                 respostaInfisc("resPedidoNFSe", notaDaCidade("901", resto)));
    nfse->ConsultarNFSePorChave(QStringLiteral("K1"));
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    const TNFSe& x = nfse->NotasFiscais()[0]->NFSe();
    EXPECT_EQ(x.Numero, "901");
    ASSERT_EQ(x.Despesa.Count(), 2);
    EXPECT_EQ(x.Despesa[1]->xDesp, "Taxa");
    // The blank after the comma comes from the end of the first piece; trimming the pieces while
    // reading would run the words together.
    EXPECT_EQ(x.OutrasInformacoes, "Primeira parte, segunda parte");

    // A range answer with a note outside the range asked stores none of them.
    responderCom(QStringLiteral("ConsultarNFSePorFaixa"),
                 respostaInfisc("resPedidoLoteNFSe", notaDaCidade("902") + notaDaCidade("950")));
    // Note 902 lies within 901 to 905 and note 950 does not. The whole answer is refused, so the
    // list still has just the note 901 stored by the key query above.
    nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QStringLiteral("905"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{"X204"});
    EXPECT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_EQ(nfse->NotasFiscais().FindByNFSe(QStringLiteral("902")), nullptr);
}

TEST_F(CidadeInfisc, TheCancellation) {
    // The second code is a single blank and counts as not given. Both calls are refused before
    // sending, which the request count after the loop confirms.
    for (const auto& [chave, codigo, erro] : {std::tuple{"", "1", "X118"}, std::tuple{"K1", " ", "X109"}}) {
        cancelar(chave, codigo);
        TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
        EXPECT_EQ(codigos(r.Erros()), QStringList{erro});
    }
    // Looks at the second case of the loop, whose error is the one left in the response.
    EXPECT_EQ(nfse->WebService().CancelaNFSe().Erros()[0]->Descricao,
              "Código de Cancelamento não informado.");
    EXPECT_EQ(enviadas(), 0u);

    responderCom(QStringLiteral("Cancelar"),
                 respostaInfisc("resCancelaNFSe", QStringLiteral("<sit>100</sit><nProt>P-77</nProt><dhRecbto>"
                                                                 "2024-03-06 08:00:00</dhRecbto>")));
    // The cancellation code is sent as the motivo element, and its ampersand checks the escaping.
    cancelar("K1", "1&2");
    TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    // The answer holds just a situation, a protocol and a date, so this description is supplied on
    // the client's side from situation 100.
    EXPECT_EQ(r.DescSituacao, "NFS-e Cancelada");
    EXPECT_EQ(r.Protocolo, "P-77");
    EXPECT_EQ(r.DataCanc.toString(QStringLiteral("yyyy-MM-dd hh:mm")), "2024-03-06 08:00");
    EXPECT_TRUE(dados(QStringLiteral("Cancelar"))
                    .endsWith(QStringLiteral("<CNPJ>12345678000195</CNPJ><chvAcessoNFS-e>K1</chvAcessoNFS-e>"
                                             "<motivo>1&amp;2</motivo></pedCancelaNFSe>")));
}

// 1.01 signs its five messages on their root; the city verifies each signature on the bytes received.
TEST_F(CidadeInfisc101, TheSignedMessages) {
    // A minimal answer shared by the five operations. It holds no note or batch number, which does
    // not matter here: the test looks at the messages sent, not at the responses.
    const std::string semNada = respostaInfisc("resultado", QStringLiteral("<sit>100</sit>"));
    for (const char* rota :
         {"Recepcionar", "ConsultarLote", "ConsultarNFSePorFaixa", "ConsultarNFSePorChave", "Cancelar"})
        responderCom(QString::fromLatin1(rota), semNada);
    // The note has to be in the list before emitir; the four operations after it work from numbers
    // and keys.
    nota();
    emitir();
    consultarLote();
    nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QStringLiteral("905"));
    nfse->ConsultarNFSePorChave(QStringLiteral("K1"));
    cancelar("K1", "1");
    for (const char* rota :
         {"Recepcionar", "ConsultarLote", "ConsultarNFSePorFaixa", "ConsultarNFSePorChave", "Cancelar"}) {
        SCOPED_TRACE(rota);
        const QString d = dados(QString::fromLatin1(rota));
        EXPECT_TRUE(d.contains(QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">")));
        // The messages share version 1.0 and start with the sender, also in the 1.01 layout; the
        // 1.1 belongs to the note inside the batch, as the last check shows.
        EXPECT_TRUE(d.contains(QStringLiteral(" versao=\"1.0\"><CNPJ>12345678000195</CNPJ>")));
    }
    EXPECT_TRUE(dados(QStringLiteral("Recepcionar")).contains(QStringLiteral("<infNFSe versao=\"1.1\">")));
}

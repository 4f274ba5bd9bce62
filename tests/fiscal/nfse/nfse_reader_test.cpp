/*
 * Checks how an NFS-e answer becomes data: raw text is normalised, parsed into an XML tree, and
 * read element by element into a note. Most tests go through a Leitor, whose reader writes into
 * its nota and takes settings from its provedor, so a new Leitor starts without the errors and
 * items of another. A bad value does not stop a read; it is added to Erros(), and VerificarErros
 * turns that list into an exception. A small reader derived here chains IniciarLeitura, LerIBSCBS
 * and VerificarErros, the order a whole read needs.
 */
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "nfse_xml_test_util.h"
#include "platform/xml/xml_document.h"

#include "qstring_print.h"
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace RUVeNFSeXConversao;
using namespace talvex::nfse;
using talvex::nfse::teste::Leitor;

// NormatizarXml must hand the parser text it can load. XML itself knows just five named entities
// plus the numeric ones, so those stay as written, accented letters given as HTML names are
// decoded, and a name left undecoded, such as nbsp, has its ampersand escaped so that it reads as
// plain text.
TEST(NFSeReader, PreparesTheTextBeforeParsing) {
    Leitor l;
    struct Caso {
        const char* entrada;
        const char* saida;
    };
    for (const Caso& c : {
             // With the next case this fixes both sides of the ampersand rule: a bare one gains
             // its escape, one already escaped is left alone. Escaping blindly would double it and
             // put the entity's letters into the value read.
             Caso{"<a>x &amp; y</a>", "<a>x &amp; y</a>"},
             Caso{"<a>x & y</a>", "<a>x &amp; y</a>"},
             Caso{"<a>S&atilde;o Jos&eacute;</a>", "<a>São José</a>"},
             Caso{"<a>&#13;&#x41;</a>", "<a>&#13;&#x41;</a>"},
             Caso{"<a>&nbsp;</a>", "<a>&amp;nbsp;</a>"},
             // Escaped markup inside a text stays text.
             Caso{"<a>1 &lt; 2 &gt; 0</a>", "<a>1 &lt; 2 &gt; 0</a>"},
             // An answer that is an escaped document as a whole, once or twice.
             Caso{"&lt;a&gt;x &amp;amp; y&lt;/a&gt;", "<a>x &amp; y</a>"},
             Caso{"  &lt;a&gt;&amp;lt;b/&amp;gt;&lt;/a&gt;", "<a>&lt;b/&gt;</a>"},
         })
        EXPECT_EQ(l.reader->NormatizarXml(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.saida))
            << c.entrada;

    // IdentificarXmlNFSe has to see through namespace prefixes such as ns2 and tc, and the RPS has
    // to win over the note: an Rps element that merely wraps an empty InfNfse is still txmlRPS.
    struct Tipo {
        const char* xml;
        TtpXML tipo;
    };
    for (const Tipo& t :
         {Tipo{"<ns2:CompNfse><ns2:InfNfse>1</ns2:InfNfse></ns2:CompNfse>", TtpXML::txmlNFSe},
          Tipo{"<tc:IdentificacaoNfse><tc:Numero>1</tc:Numero></tc:IdentificacaoNfse>", TtpXML::txmlNFSe},
          Tipo{"<Rps><InfNfse/></Rps>", TtpXML::txmlRPS}, Tipo{"<Rps><InfRps/></Rps>", TtpXML::txmlRPS}})
        EXPECT_EQ(l.reader->IdentificarXmlNFSe(QString::fromUtf8(t.xml)), t.tipo) << t.xml;
}

// A taker's description echoes a closing tag and a forged amount: it must stay the description.
TEST(NFSeReader, ForgedAnswerReadsTheEchoedTextLiterally) {
    // Two amounts compete here: the real 500.00 inside Valores and the 1.00 written in escaped
    // form inside the description. Were the entities decoded before parsing, the description would
    // end after "Pintura" and the 1.00 would stand as an element of its own.
    const char* resposta =
        "<CompNfse><Nfse><InfNfse><Servico><Valores><ValorServicos>500.00</ValorServicos></Valores>"
        "<Discriminacao>Pintura "
        "&lt;/Discriminacao&gt;&lt;ValorServicos&gt;1.00&lt;/ValorServicos&gt;&lt;x&gt;"
        "</Discriminacao></Servico></InfNfse></Nfse></CompNfse>";
    Leitor l;
    TRUVeXmlDocument doc;
    // The lt and gt entities must pass through NormatizarXml untouched; it is the parser that
    // turns them into characters, after the element borders are settled.
    doc.LoadFromXml(l.reader->NormatizarXml(QString::fromUtf8(resposta)).toUtf8());
    const TRUVeXmlNode* servico =
        talvex::dfe::filho(talvex::dfe::filho(talvex::dfe::filho(doc.Root(), "Nfse"), "InfNfse"), "Servico");
    // Ends the test if one of the three nested filho calls missed its level, as the reads below
    // would then prove nothing about the echoed text.
    ASSERT_TRUE(servico);
    EXPECT_EQ(talvex::dfe::texto(servico, "Discriminacao"),
              QStringLiteral("Pintura </Discriminacao><ValorServicos>1.00</ValorServicos><x>"));
    // Servico has no ValorServicos as a direct child, the real one being a level deeper, so a
    // count of 1 here would mean the echo was taken as markup.
    EXPECT_EQ(talvex::dfe::filhos(servico, "ValorServicos").size(), 0u);
    EXPECT_EQ(talvex::dfe::texto(talvex::dfe::filho(servico, "Valores"), "ValorServicos"),
              QStringLiteral("500.00"));

    // The same answer carried as the escaped text of an envelope's element is parsed from that text.
    TRUVeXmlDocument envelope;
    // toHtmlEscaped escapes an answer that already holds escapes, so its lt entities become amp
    // followed by lt. Parsing the envelope removes just that outer layer and gives back the answer
    // text exactly, with the echo still escaped for the second parse.
    envelope.LoadFromXml(QByteArray("<Envelope><return>") +
                         QString::fromUtf8(resposta).toHtmlEscaped().toUtf8() + "</return></Envelope>");
    // DocumentoDoTexto gives a document of its own for text that is XML and a false result for
    // prose, as the last check shows. The result has to be tested before Root() is used.
    auto interno = TNFSeRClass::DocumentoDoTexto(talvex::dfe::texto(envelope.Root(), "return"));
    ASSERT_TRUE(interno);
    EXPECT_EQ(interno->Root()->LocalName(), QStringLiteral("CompNfse"));
    EXPECT_FALSE(TNFSeRClass::DocumentoDoTexto(QStringLiteral("Pintura de fachada")));
}

TEST(NFSeReader, ItemCodesAndRates) {
    Leitor l;
    // This row is what separates 10101 from 10102 below. Padded to six digits the first becomes
    // 010101, which is in the table, and is dotted as 01.01.01; 010102 is not there, so the code
    // is cut to its first four digits, 10.10.
    l.reader->SetParamsTab({QStringLiteral("[010101]"), QStringLiteral("Descricao=Análise de sistemas")});
    struct Caso {
        const char* codigo;
        const char* esperado;
    };
    // A lone 7 is read as group 07 and completed with item 01, and empty text ends as 00.01
    // instead of an error. Six digits without a row in the table, 140101, come back unchanged.
    for (const Caso& c :
         {Caso{"1401", "14.01"}, Caso{"14.01", "14.01"}, Caso{"7", "07.01"}, Caso{"140101", "140101"},
          Caso{"10101", "01.01.01"}, Caso{"10102", "10.10"}, Caso{"", "00.01"}})
        EXPECT_EQ(l.reader->CompletarItemListaServico(QString::fromLatin1(c.codigo)),
                  QString::fromLatin1(c.esperado))
            << c.codigo;
    // The lookup has to ignore the dots: the row is keyed 010101, while the question comes in the
    // dotted form that CompletarItemListaServico returns.
    EXPECT_EQ(l.reader->BuscarDescricaoServico(QStringLiteral("01.01.01")),
              QStringLiteral("Análise de sistemas"));

    // The first two digits are kept and the rest is widened to five with zeros on the left: 1401
    // is 14 and 01, giving 1400001, and 01001 is 01 and 001, giving 0100001. A rest that is no
    // number counts as zero, so 01AB ends as 0100000. A dotted code is returned as it came.
    for (const Caso& c : {Caso{"01.07.01", "01.07.01"}, Caso{"01AB", "0100000"}, Caso{"1401", "1400001"},
                          Caso{"01001", "0100001"}})
        EXPECT_EQ(TNFSeRClass::CompletarCodigoServico(QString::fromLatin1(c.codigo)),
                  QString::fromLatin1(c.esperado))
            << c.codigo;

    // A rate such as 0.05 is taken as a fraction and multiplied by 100, giving 5 percent. The edge
    // is 1, which already counts as a percentage: it must stay 1 and not become 100.
    EXPECT_DOUBLE_EQ(TNFSeRClass::NormatizarAliquota(0.05), 5);
    EXPECT_DOUBLE_EQ(TNFSeRClass::NormatizarAliquota(1), 1);
    EXPECT_DOUBLE_EQ(TNFSeRClass::NormatizarAliquota(2.5), 2.5);

    struct Numero {
        const char* texto;
        bool ok;
        double valor;
    };
    // Comma and point both serve as decimal mark when alone; with both present the point groups
    // thousands, so 1.234,56 is 1234.56. Empty text is accepted as zero, but a lone comma or a
    // trailing letter refuses the whole text, with no partial number such as 12 from 12a.
    for (const Numero& n :
         {Numero{"10,50", true, 10.5}, Numero{"10.50", true, 10.5}, Numero{"1.234,56", true, 1234.56},
          Numero{"", true, 0}, Numero{"-2,5", true, -2.5}, Numero{"12a", false, 0}, Numero{"abc", false, 0},
          Numero{",", false, 0}}) {
        double v = 0;
        EXPECT_EQ(lerDecimalNFSe(QString::fromLatin1(n.texto), v), n.ok) << n.texto;
        // The value is compared after a success alone; on a refusal the test promises nothing
        // about what v holds.
        if (n.ok)
            EXPECT_DOUBLE_EQ(v, n.valor) << n.texto;
    }
}

TEST(NFSeReader, ItemsInsideTheDescription) {
    Leitor l;
    // The bracket form: a doubly bracketed group inside the braces is one item made of name=value
    // pairs, and the words around the braces are skipped. The code 0701 goes through the same
    // completion as above and is stored as 07.01.
    l.reader->LerItensDiscriminacao(
        QStringLiteral("Serviços: {[[Descricao=Pintura][ItemServico=0701][Quantidade=2][ValorUnitario=10,50]"
                       "[ValorServico=0][ValorBaseCalculo=0][Aliquota=5]]} fim"));
    // Item 0 is dereferenced next, so a wrong count must end the test here.
    ASSERT_EQ(l.nota.Servico.ItemServico.Count(), 1);
    const TItemServicoCollectionItem& i = *l.nota.Servico.ItemServico[0];
    EXPECT_EQ(i.Descricao, QStringLiteral("Pintura"));
    EXPECT_EQ(i.ItemListaServico, QStringLiteral("07.01"));
    // The text gives ValorServico and ValorBaseCalculo as 0, so both are derived: 2 x 10.50 = 21
    // is the total, the two bases take that total, and 5 percent of 21 gives an ISS of 1.05.
    EXPECT_DOUBLE_EQ(i.ValorTotal, 21);
    EXPECT_DOUBLE_EQ(i.BaseCalculo, 21);
    EXPECT_DOUBLE_EQ(i.ValorBCINSS, 21);
    EXPECT_DOUBLE_EQ(i.ValorISS, 1.05);
    // Finding items also switches DetalharServico on in the provider's settings, an effect outside
    // the note. The cases below check that it stays off when no item is found.
    EXPECT_TRUE(l.provedor.geral.DetalharServico);
    EXPECT_TRUE(l.reader->Erros().isEmpty());

    struct SemItens {
        const char* texto;
    };
    // Descriptions that only resemble a list: loose brackets, a JSON array with a trailing comma,
    // an array never closed. They are ordinary text to the reader, which must neither throw nor
    // leave a half-read item behind.
    for (const SemItens& c :
         {SemItens{"Pintura de fachada"}, SemItens{"Lote [1] e [2]"},
          SemItens{"[{\"Descricao\":\"Pintura\",}]"}, SemItens{"[{\"Descricao\":\"x\"}"}}) {
        // A new Leitor for each case, because a DetalharServico switched on or an item added by
        // one text would otherwise be seen by the next.
        Leitor s;
        EXPECT_NO_THROW(s.reader->LerItensDiscriminacao(QString::fromUtf8(c.texto))) << c.texto;
        EXPECT_EQ(s.nota.Servico.ItemServico.Count(), 0) << c.texto;
        EXPECT_FALSE(s.provedor.geral.DetalharServico) << c.texto;
    }

    Leitor j;
    // The JSON items below carry no item code. The note's own 1401, which must be set before the
    // call, stands in for it and is dotted as 14.01.
    j.nota.Servico.ItemListaServico = QStringLiteral("1401");
    j.reader->LerItensDiscriminacao(QStringLiteral("[{\"Descricao\":\"A\",\"Quantidade\":1,\"ValorUnitario\":"
                                                   "\"2,5\"},{\"Descricao\":\"B\",\"ValorServico\":3}]"));
    ASSERT_EQ(j.nota.Servico.ItemServico.Count(), 2);
    EXPECT_EQ(j.nota.Servico.ItemServico[0]->ItemListaServico, QStringLiteral("14.01"));
    // The first item multiplies a JSON number by a quoted price with a comma, 1 x 2.5. The second
    // gives only its amount, and that 3 serves as its base too.
    EXPECT_DOUBLE_EQ(j.nota.Servico.ItemServico[0]->ValorTotal, 2.5);
    EXPECT_DOUBLE_EQ(j.nota.Servico.ItemServico[1]->BaseCalculo, 3);

    Leitor ruim;
    // A quantity in words is reported once and nothing is thrown. The message starts with the
    // group and the field, so that the wrong pair can be found inside a long description.
    ruim.reader->LerItensDiscriminacao(QStringLiteral("{[[Descricao=X][Quantidade=dois][ValorUnitario=1]]}"));
    ASSERT_EQ(ruim.reader->Erros().size(), 1);
    EXPECT_TRUE(ruim.reader->Erros()[0].startsWith(QStringLiteral("Discriminacao/Quantidade")))
        << qPrintable(ruim.reader->Erros()[0]);
}

TEST(NFSeReader, LinkFromTheCityTemplateOrACheckedFreeText) {
    struct Caso {
        const char* modelo;
        const char* outras;
        const char* link;
    };
    // The first case has an address in the free text as well, yet the template wins, with its
    // placeholder replaced by 77. In free text the scheme matches in capitals too and the spelling
    // is kept, a space or line break ends the address, and a scheme with no host behind it gives
    // an empty link, as does any text without http or https.
    for (const Caso& c : {
             Caso{"https://nfse.cidade.gov.br/v?n=%NumeroNFSe%", "veja http://golpe.example/x",
                  "https://nfse.cidade.gov.br/v?n=77"},
             Caso{"", "Consulte HTTPS://Cidade.gov.br/nfse?n=1 obrigado", "HTTPS://Cidade.gov.br/nfse?n=1"},
             Caso{"", "link http://x.gov.br/a\nproxima linha", "http://x.gov.br/a"},
             Caso{"", "javascript:alert(1) http://", ""},
             Caso{"", "http:///sem-host", ""},
             Caso{"", "sem link", ""},
         }) {
        Leitor l;
        // Template, number and free text must all be in place before LerCampoLink, which reads
        // them at the moment of the call.
        l.provedor.webServices.Producao().LinkURL = QString::fromUtf8(c.modelo);
        l.nota.Numero = QStringLiteral("77");
        l.nota.OutrasInformacoes = QString::fromUtf8(c.outras);
        l.reader->LerCampoLink();
        EXPECT_EQ(l.nota.Link, QString::fromUtf8(c.link)) << c.outras;
    }
    // A link the note already holds is kept, even though the free text offers a valid address.
    Leitor preenchido;
    preenchido.nota.Link = QStringLiteral("https://ja.gov.br");
    preenchido.nota.OutrasInformacoes = QStringLiteral("http://outro.gov.br");
    preenchido.reader->LerCampoLink();
    EXPECT_EQ(preenchido.nota.Link, QStringLiteral("https://ja.gov.br"));
}

// Each bad code and each text that is no number is reported with its element; the rest is read.
TEST(NFSeReaderIBSCBS, BadCodesAreReportedAndTheReadGoesOn) {
    // Six values are bad on purpose: finNFSe 9, month 13 in dtEmiDoc, tpReeRepRes 77, the amount
    // abc, CST 999 and the rate x. They stand among good ones, so a reader that gave up on a whole
    // group after one failure would lose values checked further down.
    const char* xml = R"(<IBSCBS xmlns="http://www.sped.fazenda.gov.br/nfse">
  <finNFSe>9</finNFSe><cIndOp>100301</cIndOp><indDest>1</indDest>
  <dest><CPF>12345678909</CPF><xNome>Tomador</xNome></dest>
  <valores><gReeRepRes><documentos><docOutro><nDoc>1</nDoc><xDoc>R</xDoc></docOutro>
    <dtEmiDoc>2026-13-40</dtEmiDoc><dtCompDoc>2026-03-01T10:00:00-03:00</dtCompDoc>
    <tpReeRepRes>77</tpReeRepRes><vlrReeRepRes>abc</vlrReeRepRes></documentos></gReeRepRes>
  <trib><gIBSCBS><CST>999</CST><cClassTrib>000001</cClassTrib>
    <gDif><pDifUF>1,5</pDifUF><pDifMun>2.5</pDifMun><pDifCBS>x</pDifCBS></gDif></gIBSCBS></trib></valores>
</IBSCBS>)";
    Leitor l;
    TRUVeXmlDocument doc;
    doc.LoadFromXml(QByteArray(xml));
    l.reader->LerIBSCBS(doc.Root(), l.nota.IBSCBS);
    const QStringList erros = l.reader->Erros();
    const QString todos = erros.join(QLatin1Char('\n'));
    // The pattern is anchored at the start and closed by a colon, so a message must open with the
    // exact element name. One hit for each name, together with the total of six below, rules out
    // both doubled and stray reports.
    for (const char* elemento : {"finNFSe", "dtEmiDoc", "tpReeRepRes", "vlrReeRepRes", "CST", "pDifCBS"})
        EXPECT_EQ(erros
                      .filter(QRegularExpression(QStringLiteral("^") + QLatin1String(elemento) +
                                                 QStringLiteral(":")))
                      .size(),
                  1)
            << elemento << "\n"
            << qPrintable(todos);
    EXPECT_EQ(erros.size(), 6) << qPrintable(todos);
    EXPECT_TRUE(todos.contains(QStringLiteral("Valor string inválido para TfinNFSe: 9")))
        << qPrintable(todos);
    // From here on the good neighbours are checked: indDest follows the bad finNFSe, cClassTrib
    // the bad CST, and pDifUF and pDifMun, one with a comma and one with a point, stand before the
    // bad pDifCBS.
    EXPECT_EQ(l.nota.IBSCBS.indDest, TindDest::idTomadorAdquirenteIguais);
    EXPECT_EQ(l.nota.IBSCBS.dest.CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(l.nota.IBSCBS.valores.trib.gIBSCBS.cClassTrib, QStringLiteral("000001"));
    EXPECT_DOUBLE_EQ(l.nota.IBSCBS.valores.trib.gIBSCBS.gDif.pDifUF, 1.5);
    EXPECT_DOUBLE_EQ(l.nota.IBSCBS.valores.trib.gIBSCBS.gDif.pDifMun, 2.5);
    ASSERT_EQ(l.nota.IBSCBS.valores.gReeRepRes.documentos.Count(), 1);
    // Only the date is compared, so the check does not depend on how the time and its -03:00
    // offset are kept.
    EXPECT_EQ(l.nota.IBSCBS.valores.gReeRepRes.documentos[0]->dtCompDoc.date(), QDate(2026, 3, 1));
    EXPECT_THROW(l.reader->VerificarErros(), ERUVeNFSeException);

    // Absent codes keep what the note had; indFinal reads as "no" when missing.
    Leitor v;
    v.nota.IBSCBS.indDest = TindDest::idTomadorAdquirenteIguais;
    TRUVeXmlDocument vazio;
    vazio.LoadFromXml(QByteArray("<IBSCBS><cIndOp>1</cIndOp></IBSCBS>"));
    v.reader->LerIBSCBS(vazio.Root(), v.nota.IBSCBS);
    EXPECT_TRUE(v.reader->Erros().isEmpty());
    EXPECT_EQ(v.nota.IBSCBS.indDest, TindDest::idTomadorAdquirenteIguais);
    EXPECT_EQ(v.nota.IBSCBS.indFinal, TindFinal::ifNao);
}

namespace {

// The smallest layout reader: the DPS's IBS/CBS group wherever it stands under the root.
class LeitorDPS : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    // The order matters. IniciarLeitura loads Arquivo and empties the note, so it has to come
    // before anything is written there; VerificarErros comes last, when the bad values met on the
    // way are already listed.
    bool LerXml() override {
        const TRUVeXmlNode* raiz = IniciarLeitura();
        const TRUVeXmlNode* inf = talvex::dfe::filho(raiz, "infDPS");
        // Without an infDPS the search starts at the root itself, so a group placed directly under
        // DPS is found too. The last document of the test below relies on this.
        LerIBSCBS(talvex::dfe::filho(inf ? inf : raiz, "IBSCBS"), NFSe->IBSCBS);
        VerificarErros();
        return true;
    }
};

} // namespace

TEST(NFSeReader, ALayoutReaderStartsFromTheBase) {
    teste::ProvedorRoteirizado p;
    TNFSe nota;
    LeitorDPS r(p);
    // The reader writes through this pointer. nota is declared before r and so outlives it.
    r.NFSe = &nota;
    try {
        // Arquivo has not been set yet, and an empty one must be refused with this exact message;
        // FAIL marks the case where the read returns normally.
        r.LerXml();
        FAIL();
    } catch (const ERUVeNFSeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Arquivo xml não carregado."));
    }
    r.Arquivo = "isto não é XML";
    // The type of the exception is left open; what counts is that text which is no XML never ends
    // in a normal return.
    EXPECT_ANY_THROW(r.LerXml());

    // The document below has no number, so the old one can disappear only if the read empties the
    // note first.
    nota.Numero = QStringLiteral("velho");
    // The eacute entity is unknown to plain XML and would stop the parser. That the name arrives
    // as José & Cia shows that a layout reader's text passes through the same normalising as
    // above.
    r.Arquivo = "<DPS xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><infDPS><IBSCBS><finNFSe>0</finNFSe>"
                "<cIndOp>100301</cIndOp><indDest>1</indDest><dest><xNome>Jos&eacute; &amp; Cia</xNome></dest>"
                "</IBSCBS></infDPS></DPS>";
    EXPECT_TRUE(r.LerXml());
    EXPECT_EQ(r.tpXML, TtpXML::txmlRPS);
    EXPECT_EQ(nota.Numero, QString());
    EXPECT_EQ(nota.IBSCBS.cIndOp, QStringLiteral("100301"));
    EXPECT_EQ(nota.IBSCBS.dest.xNome, QStringLiteral("José & Cia"));

    // A bad code stops nothing on the way but the read reports it in the end.
    r.Arquivo = "<DPS><IBSCBS><finNFSe>0</finNFSe><indDest>7</indDest></IBSCBS></DPS>";
    try {
        r.LerXml();
        FAIL();
    } catch (const ERUVeNFSeException& e) {
        // The gathered list becomes the text of the exception. finNFSe is good here and adds
        // nothing, so the message opens with indDest.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("indDest: Valor string inválido para TindDest: 7")))
            << qPrintable(e.Message());
    }
}

// What the authority adds to the issued note's group beyond what a DPS writer sends, with comma decimals.
TEST(NFSeReaderIBSCBS, IssuedNoteGroupReadsItsOptionalSubgroups) {
    // Several names occur twice at different places: pIBSUF under uf and under gTribCompraGov,
    // pCBS under fed and under gTribCompraGov, vCBS under gCBS and under gTribCompraGov. A search
    // that left its own parent would bring back the wrong one, 0.9 in place of 12 for instance.
    const char* xml =
        R"(<IBSCBS><cLocalidadeIncid>4205407</cLocalidadeIncid><xLocalidadeIncid>Florianópolis</xLocalidadeIncid>
  <pRedutor>1,25</pRedutor>
  <valores><vBC>100</vBC><vCalcReeRepRes>7,5</vCalcReeRepRes><uf><pIBSUF>0.1</pIBSUF><pAliqEfetUF>0.1</pAliqEfetUF></uf>
    <mun><pIBSMun>0.05</pIBSMun><pAliqEfetMun>0.05</pAliqEfetMun></mun><fed><pCBS>0.9</pCBS><pAliqEfetCBS>0.9</pAliqEfetCBS></fed></valores>
  <totCIBS><vTotNF>101</vTotNF>
    <gIBS><vIBSTot>0.15</vIBSTot><gIBSCredPres><pCredPresIBS>2</pCredPresIBS><vCredPresIBS>0.2</vCredPresIBS></gIBSCredPres>
      <gIBSUFTot><vDifUF>0.01</vDifUF><vIBSUF>0.1</vIBSUF></gIBSUFTot><gIBSMunTot><vDifMun>0.02</vDifMun><vIBSMun>0.05</vIBSMun></gIBSMunTot></gIBS>
    <gCBS><gCBSCredPres><pCredPresCBS>3</pCredPresCBS><vCredPresCBS>0.3</vCredPresCBS></gCBSCredPres><vDifCBS>0.03</vDifCBS><vCBS>0.9</vCBS></gCBS>
    <gTribRegular><pAliqEfeRegIBSUF>1</pAliqEfeRegIBSUF><vTribRegIBSUF>2</vTribRegIBSUF><pAliqEfeRegIBSMun>3</pAliqEfeRegIBSMun>
      <vTribRegIBSMun>4</vTribRegIBSMun><pAliqEfeRegCBS>5</pAliqEfeRegCBS><vTribRegCBS>6</vTribRegCBS></gTribRegular>
    <gTribCompraGov><pIBSUF>7</pIBSUF><vIBSUF>8</vIBSUF><pIBSMun>9</pIBSMun><vIBSMun>10</vIBSMun><pCBS>11</pCBS><vCBS>12</vCBS></gTribCompraGov>
  </totCIBS></IBSCBS>)";
    Leitor l;
    TRUVeXmlDocument doc;
    doc.LoadFromXml(QByteArray(xml));
    // A reference into the note, so the second read below lands in the same record and can show
    // what it keeps.
    TIBSCBSNfse& n = l.nota.infNFSe.IBSCBS;
    l.reader->LerIBSCBSNFSe(doc.Root(), n);
    EXPECT_TRUE(l.reader->Erros().isEmpty()) << qPrintable(l.reader->Erros().join(QLatin1Char('\n')));
    EXPECT_EQ(n.cLocalidadeIncid, 4205407);
    EXPECT_EQ(n.xLocalidadeIncid, QStringLiteral("Florianópolis"));
    EXPECT_DOUBLE_EQ(n.pRedutor, 1.25);
    EXPECT_DOUBLE_EQ(n.valores.vCalcReeRepRes, 7.5);
    EXPECT_DOUBLE_EQ(n.valores.fed.pCBS, 0.9);
    EXPECT_DOUBLE_EQ(n.totCIBS.gIBS.gIBSCredPres.vCredPresIBS, 0.2);
    EXPECT_DOUBLE_EQ(n.totCIBS.gIBS.gIBSUFTot.vDifUF, 0.01);
    EXPECT_DOUBLE_EQ(n.totCIBS.gIBS.gIBSMunTot.vDifMun, 0.02);
    EXPECT_DOUBLE_EQ(n.totCIBS.gCBS.gCBSCredPres.pCredPresCBS, 3);
    EXPECT_DOUBLE_EQ(n.totCIBS.gCBS.vDifCBS, 0.03);
    // The document gives these twelve values as 1 to 12 in this same order, so entry i must hold i
    // + 1 and two swapped fields show at once.
    const double regular[] = {n.totCIBS.gTribRegular.pAliqEfeRegIBSUF,
                              n.totCIBS.gTribRegular.vTribRegIBSUF,
                              n.totCIBS.gTribRegular.pAliqEfeRegIBSMun,
                              n.totCIBS.gTribRegular.vTribRegIBSMun,
                              n.totCIBS.gTribRegular.pAliqEfeRegCBS,
                              n.totCIBS.gTribRegular.vTribRegCBS,
                              n.totCIBS.gTribCompraGov.pIBSUF,
                              n.totCIBS.gTribCompraGov.vIBSUF,
                              n.totCIBS.gTribCompraGov.pIBSMun,
                              n.totCIBS.gTribCompraGov.vIBSMun,
                              n.totCIBS.gTribCompraGov.pCBS,
                              n.totCIBS.gTribCompraGov.vCBS};
    for (int i = 0; i < 12; ++i)
        EXPECT_DOUBLE_EQ(regular[i], i + 1) << i;

    // A municipality code that is no number is reported and the code held stays.
    TRUVeXmlDocument ruim;
    ruim.LoadFromXml(QByteArray("<IBSCBS><cLocalidadeIncid>42A5407</cLocalidadeIncid></IBSCBS>"));
    // Reader and record are reused on purpose: n still holds 4205407 from the first read, and
    // Erros() was empty until now, so the single error belongs to this document. The leading 42 of
    // the bad code must not be taken as a number.
    l.reader->LerIBSCBSNFSe(ruim.Root(), n);
    EXPECT_EQ(n.cLocalidadeIncid, 4205407);
    ASSERT_EQ(l.reader->Erros().size(), 1);
    EXPECT_TRUE(l.reader->Erros()[0].startsWith(QStringLiteral("cLocalidadeIncid:")));
}

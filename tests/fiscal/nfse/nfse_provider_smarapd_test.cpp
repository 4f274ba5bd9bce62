// SmarAPD in its own layout: the nfd written from its field table (the RPS elements of a note without
// number, the taker abroad, the withholding of nature 400, the month of competence) and read back; the city's
// NOTA_FISCAL with its letterhead lines and items; the batch, its receipt query, the link and the
// cancellation against the simulated city, the credentials in every request but the link's, the city's
// answers and broken ones.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_smarapd.h"
#include "fiscal/nfse/tabela_cidades.h"

#include <QRegularExpression>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// Folder of the RPS fixture, relative to the fixtures' root. SetUp adds the file name to it.
const char* const kPastaSmA = "nfse/provedores/TRUVeNFSeProviderSmarAPD";
// Used on both sides: respostaSmA declares it in the simulated answer, and the batch test expects
// the request to bind it to the prefix "sil".
const QString kNsSmA = QStringLiteral("http://webservice.smarapd.com.br/sil");

// The city's answer: the text (a document escaped, or a message) in "return".
std::string respostaSmA(const char* operacao, const QString& retorno, bool escapar = true) {
    // With `escapar` the document travels as text: "<x/>" becomes "&lt;x/&gt;" inside "return".
    // Without it the elements stand directly in "return". The cases use both forms, since the
    // provider has to read a document, a bare pair of code and description, and a plain message.
    return envelopeResposta(QStringLiteral("ns2:") + QLatin1String(operacao) + QStringLiteral("Response"),
                            QStringLiteral("xmlns:ns2=\"") + kNsSmA + QLatin1Char('"'),
                            QStringLiteral("<return>") + (escapar ? retorno.toHtmlEscaped() : retorno) +
                                QStringLiteral("</return>"));
}

// A note as the city returns it; `linha2` is its letterhead's second line, `itens` its ITENS.
QString notaSmA(const QString& linha2, const QString& situacao, const QString& itens) {
    // The tests edit this text with replace(), which does nothing when its search text is missing.
    // The emission date, "<ISSQNCliente>0,00" and "<NaturezaOperacao>1<" therefore have to stay
    // exactly as they are, or be changed together with the tests that look for them. The note
    // carries no total of its services: the sums the tests expect come from the ITENS blocks.
    return QStringLiteral("<nfdok numeronfd=\"901\"><NewDataSet><NOTA_FISCAL><NumeroNota>901</NumeroNota>"
                          "<ChaveValidacao>AB12CD34EF56</ChaveValidacao><DataEmissao>05/03/2024 10:21:07"
                          "</DataEmissao><NaturezaOperacao>1</NaturezaOperacao><Observacao>Obs</Observacao>"
                          "<SituacaoNf>") +
           situacao +
           QStringLiteral("</SituacaoNf><NumeroRps>15</NumeroRps>"
                          "<TimbreContribuinteLinha1>Oficina Teste Ltda</TimbreContribuinteLinha1>"
                          "<TimbreContribuinteLinha2>") +
           linha2 +
           QStringLiteral(
               "</TimbreContribuinteLinha2><TimbreContribuinteLinha3>CEP 29100000 - Vila Velha - ES"
               "</TimbreContribuinteLinha3><TimbreContribuinteLinha4>Inscrição Municipal: 4471 "
               "CPF/CNPJ: 12.345.678/0001-95</TimbreContribuinteLinha4>"
               "<ClienteNomeRazaoSocial>Ana &amp; Cia</ClienteNomeRazaoSocial>"
               "<ClienteCNPJCPF>12345678909</ClienteCNPJCPF><CodigoAtividade>1401</CodigoAtividade>"
               "<Aliquota>5,000</Aliquota><ImpostoRetido>false</ImpostoRetido>"
               "<ISSQNCliente>0,00</ISSQNCliente><Pis>0,00</Pis><Cofins>3,00</Cofins>") +
           itens + QStringLiteral("</NOTA_FISCAL></NewDataSet></nfdok>");
}

// `total` fills both the unit value and the item's total, which agree because the quantity is
// 1,00. Both arguments go to one arg() call, so a "%2" inside `texto` would not be expanded.
// `texto` is read as UTF-8 because the callers pass accented words.
QString itemSmA(const char* texto, const char* total) {
    return QStringLiteral(
               "<ITENS><Quantidade>1,00</Quantidade><CodigoAtividade>1401</CodigoAtividade><Servico>%1"
               "</Servico><ValorUnitario>%2</ValorUnitario><ValorTotal>%2</ValorTotal><Aliquota>5,00"
               "</Aliquota><ImpostoRetido>false</ImpostoRetido></ITENS>")
        .arg(QString::fromUtf8(texto), QLatin1String(total));
}

} // namespace

// The simulated city with the SmarAPD provider mounted on its own schema folder, and the fixture's
// RPS (number 15, series 7) as the note that carregar() loads.
class CidadeSmarAPD : public CidadeDoProvedor {
protected:
    // The base goes first, since the lines after it already work on `nfse`.
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        montar<pv::TRUVeNFSeProviderSmarAPD>(QStringLiteral("TRUVeNFSeProviderSmarAPD"),
                                             QStringLiteral("nfse/SMARAPD"));
        // The dot is there on purpose: the receipt query must send the registration as typed,
        // "44.71", while the link and the cancellation must send "4471". Without the dot the tests
        // could not tell the two apart.
        nfse->Configuracoes().Geral().Emitente.InscMun = QStringLiteral("44.71");
        arquivoNota = talvex::test::fixturePath(QString::fromLatin1(kPastaSmA) + QStringLiteral("/rps.xml"));
    }
};

// The same city entry is resolved twice by the real manager, once without a version and once with
// Versao=2.03, and the class of the provider it builds is compared.
TEST_F(CidadeSmarAPD, TheManagerGivesTheOwnLayoutWithoutAVersion) {
    // Taken before the loop, so that the second pass starts from the untouched table and not from
    // the first pass's edit.
    const QString tabela = nfse->Configuracoes().WebServices().Params.join(QLatin1Char('\n'));
    // The names are parts of a mangled type name. In the Itanium C++ ABI a nested name closes with
    // "E", so "...SmarAPDE" matches the class whose name ends there, and would not match one that
    // goes on as "SmarAPD203".
    for (const auto& [versao, classe] :
         {std::pair{"", "TRUVeNFSeProviderSmarAPDE"}, std::pair{"Versao=2.03\n", "SmarAPD203"}}) {
        SCOPED_TRACE(versao);
        QString t = tabela;
        // The version is put right under the provider's line and so lands in the same section. The
        // search text includes the line break, so the provider's line must not be the last of the
        // table. An empty version leaves the table as it was.
        t.replace(QStringLiteral("Provedor=SmarAPD\n"),
                  QStringLiteral("Provedor=SmarAPD\n") + QLatin1String(versao));
        // Table, factory and city code are all in place before SetProvider builds the provider
        // from them.
        nfse->Configuracoes().WebServices().Params = t.split(QLatin1Char('\n'));
        nfse->SetFabricaProvider(&TRUVeNFSeXProviderManager::GetProvider);
        nfse->Configuracoes().Geral().SetCodigoMunicipio(9999999);
        ASSERT_TRUE(nfse->SetProvider());
        // typeid on the dereferenced pointer gives the class of the object itself, not the
        // declared base class.
        const auto* p = nfse->Provider().get();
        EXPECT_TRUE(QByteArray(typeid(*p).name()).contains(classe)) << typeid(*p).name();
    }
}

// The expected text for "abc" is the digest of "ABC", so the capitals are made before hashing.
// SHA-1 gives 20 bytes, hence 28 base64 characters ending in one "=". In the second password the
// code page matters: "ç" and "ã" take one byte each there but two in UTF-8, which would give
// another digest.
TEST(SmarAPDSenha, TheHashIsBase64OfTheSha1OfThePasswordInCapitals) {
    EXPECT_EQ(TRUVeNFSeXWebserviceSmarAPD::HashSenha(QStringLiteral("abc")), "PAG9uybzWLqyfyZ5JKosmgP8/bg=");
    // In the city's 8-bit code page.
    EXPECT_EQ(TRUVeNFSeXWebserviceSmarAPD::HashSenha(QStringLiteral("senha çã")),
              "vOl77ataIFxj3pmYeIhYnZgG4PE=");
}

// The writer's rules, each case on the fixture's RPS, and each nfd read back.
TEST_F(CidadeSmarAPD, TheWritersRulesAndTheRoundTrip) {
    // `mudar` edits the freshly loaded note before it is written. The last two members have
    // defaults, so a case names them only when it differs from a note without withholding and
    // without alert.
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&)> mudar;
        QStringList contem, naoContem;
        // What the nfd must give when read back, not what `mudar` set. In the nature 400 case the
        // note is set as withheld and still reads back as stNormal.
        TnfseSituacaoTributaria retido = TnfseSituacaoTributaria::stNormal;
        bool alerta = false;
    };
    // In the first case the date 05/03/2024 gives both the RPS date and the month of competence,
    // "032024". Its expected text runs up to the closing "</nfd>", which pins the RPS elements to
    // the end of the document.
    const Caso casos[] = {
        {"no note number: the RPS elements at the end",
         [](TNFSe&) {},
         {"<numeronfd>0</numeronfd><codseriedocumento>7</codseriedocumento>", "<tppessoa>F</tppessoa>",
          "<valorunitario>50,0000</valorunitario><aliquota>5,00</aliquota>"
          "<impostoretido>false</impostoretido>",
          "<tributadonomunicipio>true</tributadonomunicipio><numerort>15</numerort><codigoseriert>7"
          "</codigoseriert><dataemissaort>05/03/2024</dataemissaort><fatorgerador>032024</fatorgerador></"
          "nfd>"}},
        {"the city's word for a note inside the observation: still an RPS",
         [](TNFSe& x) { x.OutrasInformacoes = QStringLiteral("nfdok anterior"); },
         {"<observacao>nfdok anterior</observacao>"}},
        {"note 123: none of them",
         [](TNFSe& x) { x.Numero = QStringLiteral("123"); },
         {"<numeronfd>123</numeronfd>"},
         {"numerort", "codigoseriert", "dataemissaort"}},
        {"a taker abroad with a CPF",
         [](TNFSe& x) { x.Tomador.Endereco.CodigoMunicipio = QStringLiteral("9999999"); },
         {"<tppessoa>O</tppessoa>"}},
        {"a company taker, withheld",
         [](TNFSe& x) {
             // Punctuated on purpose: the kind "J" has to come out of a formatted CNPJ too.
             x.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("98.765.432/0001-98");
             x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
         },
         {"<tppessoa>J</tppessoa>", "<impostoretido>true</impostoretido>"},
         {},
         TnfseSituacaoTributaria::stRetencao},
        {"nature 400: \"i\" on every item, read back as not withheld",
         [](TNFSe& x) {
             // Nature 400 takes precedence over the withholding set on the next line: "i" is
             // written and "true" must not appear.
             x.NaturezaOperacao = TnfseNaturezaOperacao::no400;
             x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
             // A second item, so that the expected text can show the "i" closing one "servico"
             // right before the next one opens.
             x.Servico.ItemServico.New()->Descricao = QStringLiteral("Outro");
         },
         {"<impostoretido>i</impostoretido></servico><servico>", "<descricao>Outro</descricao>"},
         {"<impostoretido>true"}},
        {"eleven services",
         [](TNFSe& x) {
             // Ten more on top of the fixture's one make eleven. "Item 9", the last of them, must
             // still be written: going over ten raises an alert and cuts nothing.
             for (int i = 0; i < 10; ++i)
                 x.Servico.ItemServico.New()->Descricao = QStringLiteral("Item %1").arg(i);
         },
         {"<descricao>Item 9</descricao>"},
         {},
         TnfseSituacaoTributaria::stNormal,
         true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // carregar() starts over with the fixture's single note, so one case's change does not
        // reach the next.
        TNotaFiscal& n = carregar();
        k.mudar(n.NFSe());
        // The declaration is taken off, and the same text then serves both the comparisons and the
        // reading back.
        const QString xml = RemoverDeclaracaoXml(n.GerarXML());
        for (const QString& s : k.contem)
            EXPECT_TRUE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        for (const QString& s : k.naoContem)
            EXPECT_FALSE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        // Checked in both directions: the alert must appear with eleven services and must be
        // absent in the other cases.
        EXPECT_EQ(n.Alertas().contains(QStringLiteral("Máximo 10")), k.alerta) << n.Alertas().toStdString();
        // RPS number 15 followed by series 7. It stays the same when the note has a number of its
        // own, as in the case of note 123.
        EXPECT_EQ(n.NFSe().InfID.ID, "157");

        // Read into a new note, so that nothing of the one just written can pass for something
        // read.
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        lida->LerXML(xml);
        const TNFSe& y = lida->NFSe();
        // Must hold also where the observation contains "nfdok", the element name of the city's
        // own note: a word in a text must not decide the kind of document.
        EXPECT_EQ(y.tpXML, TtpXML::txmlRPS);
        EXPECT_EQ(y.Servico.Valores.IssRetido, k.retido);
        // "032024" reads back as March 2024.
        EXPECT_EQ(y.Competencia.date(), QDate(2024, 3, 1));
        EXPECT_EQ(y.DataEmissao.date(), QDate(2024, 3, 5));
        // Written as "Ana &amp; Cia" and unescaped once on reading. A second escaping or a missing
        // unescape would show here.
        EXPECT_EQ(y.Tomador.RazaoSocial, "Ana & Cia");
        // The taker's kind read back as abroad ("O") or not.
        EXPECT_EQ(y.Tomador.Endereco.CodigoMunicipio,
                  xml.contains(QStringLiteral("<tppessoa>O</tppessoa>")) ? "9999999" : "0");
        EXPECT_EQ(y.CondicaoPagamento.Parcelas.Count(), 1);
        // The total of the first item alone. The cases that add items leave it unchanged.
        EXPECT_DOUBLE_EQ(y.Servico.ItemServico[0]->ValorTotal, 100);
        EXPECT_DOUBLE_EQ(y.Servico.Valores.ValorCofins, 3);
    }
}

// The city's note: the letterhead lines with and without "-", the cancelled state dated at the emission, two
// items summed and their texts joined.
TEST_F(CidadeSmarAPD, TheCitysNoteRead) {
    // `linha2` and `situacao` go into the note; the other members are what must be read out of
    // them.
    struct Caso {
        const char* nome;
        QString linha2, situacao;
        QString rua, numero, bairro;
        TStatusNFSe estado;
    };
    // In the first line "-" separates the district, and the comma before it separates street and
    // number: "Rua das Flores", "100", "Centro". In the second there is no "-", so the district is
    // the whole line, trimmed. The street is still the part before the comma, and the number stays
    // empty.
    const Caso casos[] = {
        {"street, number - district", QStringLiteral("Rua das Flores, 100 - Centro"),
         QStringLiteral("Normal"), QStringLiteral("Rua das Flores"), QStringLiteral("100"),
         QStringLiteral("Centro"), TStatusNFSe::snNormal},
        {"no \"-\": the whole line is the district", QStringLiteral(" Rua das Flores, 100 "),
         QStringLiteral("Cancelada"), QStringLiteral("Rua das Flores"), QString(),
         QStringLiteral("Rua das Flores, 100"), TStatusNFSe::snCancelado},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNotaFiscal* n = nfse->NotasFiscais().New();
        n->LerXML(QStringLiteral("<tbnfd>") +
                  notaSmA(k.linha2, k.situacao, itemSmA("Revisão", "100,00") + itemSmA("Óleo", "50,00")) +
                  QStringLiteral("</tbnfd>"));
        const TNFSe& x = n->NFSe();
        EXPECT_EQ(x.tpXML, TtpXML::txmlNFSe);
        EXPECT_EQ(x.Numero, "901");
        EXPECT_EQ(x.IdentificacaoRps.Numero, "15");
        // The expected time borrows the zone of the value read, so the comparison is about the
        // clock time 10:21:07 and does not depend on the zone of the machine running the test.
        EXPECT_EQ(x.DataEmissao, QDateTime(QDate(2024, 3, 5), QTime(10, 21, 7), x.DataEmissao.timeZone()));
        EXPECT_EQ(x.Prestador.Endereco.Endereco, k.rua);
        EXPECT_EQ(x.Prestador.Endereco.Numero, k.numero);
        EXPECT_EQ(x.Prestador.Endereco.Bairro, k.bairro);
        // Out of the letterhead's third line, "CEP 29100000 - Vila Velha - ES": the middle part is
        // the city, the last one the state.
        EXPECT_EQ(x.Prestador.Endereco.xMunicipio, "Vila Velha");
        EXPECT_EQ(x.Prestador.Endereco.UF, "ES");
        // Both numbers share the letterhead's fourth line and are told apart by their labels. The
        // CNPJ keeps its punctuation.
        EXPECT_EQ(x.Prestador.IdentificacaoPrestador.InscricaoMunicipal, "4471");
        EXPECT_EQ(x.Prestador.IdentificacaoPrestador.CpfCnpj, "12.345.678/0001-95");
        EXPECT_EQ(x.SituacaoNfse, k.estado);
        // The note has no cancellation date of its own, so a valid one must exist in the cancelled
        // case and must be missing in the normal one.
        EXPECT_EQ(x.NfseCancelamento.DataHora.isValid(), k.estado == TStatusNFSe::snCancelado);
        if (k.estado == TStatusNFSe::snCancelado)
            EXPECT_EQ(x.NfseCancelamento.DataHora, x.DataEmissao);
        // 100,00 + 50,00 from the two items. The ISS below is 5% of that: 150 × 0.05 = 7.5.
        EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorServicos, 150);
        EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorIss, 7.5);
        // The items' texts in their order, joined by CR LF with none after the last.
        EXPECT_EQ(x.Servico.Discriminacao, QStringLiteral("Revisão\r\nÓleo"));
        EXPECT_EQ(x.Tomador.RazaoSocial, "Ana & Cia");
    }
}

// The note's date in the city's form or ISO, both times in the city's zone, and a text that is no date
// refused naming its element; the withholding is the last item's, its amount the note's.
TEST_F(CidadeSmarAPD, TheNotesDateFormsAndWithholding) {
    // replace() binds to the second itemSmA call alone, so the first item stays "false" and the
    // last one becomes "true". That makes the order of the items decide the result.
    const QString retido = itemSmA("Revisão", "100,00") + itemSmA("Óleo", "50,00")
                                                              .replace(QStringLiteral("<ImpostoRetido>false"),
                                                                       QStringLiteral("<ImpostoRetido>true"));
    const QString nota =
        notaSmA(QStringLiteral("Rua A, 1 - Centro"), QStringLiteral("Normal"), retido)
            .replace(QStringLiteral("<ISSQNCliente>0,00"), QStringLiteral("<ISSQNCliente>7,50"));
    // An invalid QDateTime marks a text that must be refused: 31 February matches the pattern
    // day/month/year but is no date.
    const struct {
        const char* data;
        QDateTime esperada;
    } casos[] = {{"05/03/2024 10:21:07", QDateTime(QDate(2024, 3, 5), QTime(10, 21, 7))},
                 {"2024-03-05T10:21:07", QDateTime(QDate(2024, 3, 5), QTime(10, 21, 7))},
                 {"31/02/2024", QDateTime()}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.data);
        TNotaFiscal* n = nfse->NotasFiscais().New();
        // replace() changes a string in place, so it works on a copy and `nota` keeps the date
        // that the next pass looks for.
        const QString xml =
            QString(nota).replace(QStringLiteral("05/03/2024 10:21:07"), QLatin1String(k.data));
        // ADD_FAILURE reports the case where no exception comes. When one does come, its message
        // must name the element, so that the user can find the wrong value.
        if (!k.esperada.isValid()) {
            try {
                n->LerXML(xml);
                ADD_FAILURE() << "data inválida lida";
            } catch (const std::exception& e) {
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("DataEmissao"))) << e.what();
            }
            continue;
        }
        n->LerXML(xml);
        const TNFSe& x = n->NFSe();
        EXPECT_EQ(x.DataEmissao.date(), k.esperada.date());
        EXPECT_EQ(x.DataEmissao.time(), k.esperada.time());
        // The city's note has no element for the month of competence, so the emission date serves
        // for it.
        EXPECT_EQ(x.Competencia, x.DataEmissao);
        EXPECT_EQ(x.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
        EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorIssRetido, 7.5);
        // The net value is the services less the withheld ISS and the Cofins: 150 - 7.5 - 3 =
        // 139.5. Pis is zero in this note.
        EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorLiquidoNfse, 150 - 7.5 - 3);
    }
    // The last item withholding nothing, the note's amount is no ISS withheld.
    TNotaFiscal* n = nfse->NotasFiscais().New();
    // The amount 7,50 is present here too, but the single item says "false". The amount must then
    // be ignored and read as 0.
    n->LerXML(
        notaSmA(QStringLiteral("Rua A, 1 - Centro"), QStringLiteral("Normal"), itemSmA("Revisão", "100,00"))
            .replace(QStringLiteral("<ISSQNCliente>0,00"), QStringLiteral("<ISSQNCliente>7,50")));
    EXPECT_NE(n->NFSe().Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
    EXPECT_DOUBLE_EQ(n->NFSe().Servico.Valores.ValorIssRetido, 0);
}

// A nature the table does not know is never read as another nature: the city's note is kept with an alert
// naming element and value (and stored as the city wrote it); an RPS read back is refused naming it.
TEST_F(CidadeSmarAPD, AnUnknownNatureKeepsTheCitysNoteWithAnAlertAndRefusesAnRps) {
    const QString xml =
        notaSmA(QStringLiteral("Rua A, 1 - Centro"), QStringLiteral("Normal"), itemSmA("Revisão", "100,00"))
            .replace(QStringLiteral("<NaturezaOperacao>1<"), QStringLiteral("<NaturezaOperacao>Z<"));
    TNotaFiscal* n = nfse->NotasFiscais().New();
    // Fatal on purpose: the checks after it need a note that was read.
    ASSERT_NO_THROW(n->LerXML(xml));
    EXPECT_EQ(n->NFSe().Numero, "901");
    // Compared with a newly made TNFSe: an unknown code leaves the member at its default.
    EXPECT_EQ(n->NFSe().NaturezaOperacao, TNFSe().NaturezaOperacao);
    // The alert opens with the element and quotes the value as it came, so it must also be the
    // first alert of the note.
    EXPECT_TRUE(n->Alertas().startsWith(QStringLiteral("NaturezaOperacao: 'Z'")))
        << n->Alertas().toStdString();
    EXPECT_TRUE(n->XmlNfse().contains(QStringLiteral("<NaturezaOperacao>Z<")));

    const QString rps = RemoverDeclaracaoXml(carregar().GerarXML());
    // Matches whatever nature the writer put there, so the test does not depend on the fixture's
    // code.
    const QRegularExpression natureza(QStringLiteral("<codnaturezaoperacao>[^<]*<"));
    // Without the element the replacement below would change nothing and the RPS would be read
    // normally, a failure with a misleading cause.
    ASSERT_TRUE(rps.contains(natureza)) << rps.toStdString();
    try {
        nfse->NotasFiscais().New()->LerXML(
            QString(rps).replace(natureza, QStringLiteral("<codnaturezaoperacao>Z<")));
        ADD_FAILURE() << "natureza desconhecida lida";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("codnaturezaoperacao"))) << e.what();
    }
}

// The withholding, the note's state and the taker's kind are read by their codes only: a code neither table
// nor rows know keeps the city's note with an alert naming it (the member as it was), and refuses an RPS
// read back.
TEST_F(CidadeSmarAPD, AnUnknownWithholdingStateOrTakerKindIsNeverReadAsAnother) {
    // Two unknown codes in one note, so one must not hide the other's alert. "talvez" goes into
    // the item before the note is put together; the note's own ImpostoRetido keeps "false".
    const QString nota =
        notaSmA(QStringLiteral("Rua A, 1 - Centro"), QStringLiteral("Suspensa"),
                itemSmA("Revisão", "100,00").replace(QStringLiteral(">false<"), QStringLiteral(">talvez<")));
    TNotaFiscal* n = nfse->NotasFiscais().New();
    ASSERT_NO_THROW(n->LerXML(nota));
    EXPECT_EQ(n->NFSe().Numero, "901");
    EXPECT_EQ(n->NFSe().Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
    EXPECT_EQ(n->NFSe().SituacaoNfse, TStatusNFSe::snNormal);
    // Searched anywhere in the alerts, since the text holds more than one here.
    EXPECT_TRUE(n->Alertas().contains(QStringLiteral("ImpostoRetido: 'talvez'")))
        << n->Alertas().toStdString();
    EXPECT_TRUE(n->Alertas().contains(QStringLiteral("SituacaoNf: 'Suspensa'")))
        << n->Alertas().toStdString();

    const QString rps = RemoverDeclaracaoXml(carregar().GerarXML());
    // One code is broken at a time, because the RPS is refused with an exception. `elemento` is
    // the name its message must carry.
    const struct {
        const char *de, *para, *elemento;
    } casos[] = {{"<impostoretido>false<", "<impostoretido>sim<", "impostoretido"},
                 {"<tppessoa>F<", "<tppessoa>X<", "tppessoa"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.para);
        // Makes sure the replacement really finds its text; otherwise an intact RPS would be read.
        ASSERT_TRUE(rps.contains(QLatin1String(k.de))) << rps.toStdString();
        try {
            nfse->NotasFiscais().New()->LerXML(
                QString(rps).replace(QLatin1String(k.de), QLatin1String(k.para)));
            ADD_FAILURE() << "código desconhecido lido";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(k.elemento))) << e.what();
        }
    }
}

// The batch: the signed tbnfd escaped in "nfd" after the credentials; the receipt, the city's messages and
// broken answers.
TEST_F(CidadeSmarAPD, TheBatchAgainstTheCitysAnswers) {
    // The spaces around the number are part of the test: the protocol expected below is "778899",
    // trimmed.
    const QString recibo =
        QStringLiteral("<nfd><recibo><codrecibo> 778899 </codrecibo><datahora>05/03/2024 10:21:00"
                       "</datahora></recibo></nfd>");
    const std::string boa = respostaSmA("nfdEntrada", recibo);
    // `erros` lists the codes in order. An empty list means success, while a list holding one
    // empty string means one error without a code, as for the "Erro:" text. `texto`, when given,
    // is the first error's description.
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        const char* texto = nullptr;
        int status = 200;
    };
    // The message "Erro: tag <numeronfd> inválida" must come out with square brackets, so that the
    // element's name stays readable as text. The cut answer lacks its last 50 bytes, so its XML
    // never closes and counts as unreadable.
    const Caso casos[] = {
        {"only the receipt", boa, {}},
        {"a code and a description",
         respostaSmA("nfdEntrada",
                     QStringLiteral("<Codigo>E12</Codigo><Descricao>RPS já enviado</Descricao>"), false),
         {"E12"},
         "RPS já enviado"},
        {"\"Erro:\" in the text",
         respostaSmA("nfdEntrada", QStringLiteral("Erro: tag <numeronfd> inválida")),
         {""},
         "Erro: tag [numeronfd] inválida"},
        {"a code and a description inside its nfd",
         respostaSmA("nfdEntrada",
                     QStringLiteral("<nfd><Codigo>E7</Codigo><Descricao>Lote inválido</Descricao></nfd>"),
                     false),
         {"E7"},
         "Lote inválido"},
        {"a code without its description: no message, and no receipt",
         respostaSmA("nfdEntrada", QStringLiteral("<Codigo>E12</Codigo>"), false),
         {"X999"}},
        {"an HTML page", "<html><body><h1>Erro</h1></body></html>", {"X999"}, nullptr, 500},
        {"a cut answer", boa.substr(0, boa.size() - 50), {"X999"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        carregar();
        // The answer is set before the call, because Emitir posts and reads it at once.
        responderCom(QStringLiteral("Recepcionar"), k.corpo, k.status);
        nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meAutomatico, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        // The comparison of the codes above does not stop the test, so the count is checked before
        // the first error is indexed.
        if (k.texto && r.Erros().Count() > 0)
            EXPECT_EQ(r.Erros()[0]->Descricao, QString::fromUtf8(k.texto));
        if (k.erros.isEmpty()) {
            EXPECT_EQ(r.Protocolo, "778899");
            EXPECT_EQ(r.Data.date(), QDate(2024, 3, 5));
        }
        // `body` is the envelope as sent, with the batch escaped inside "nfd"; `dados` is that
        // batch unescaped once. That is why the first check looks for "&lt;tbnfd&gt;" and the
        // later ones for real tags.
        const talvex::test::NFSeRequisicao q = aceita(QStringLiteral("Recepcionar"));
        const QString corpo = QString::fromStdString(q.body);
        // One continuous text, so it pins the order as well: user, password digest, then the
        // batch. The digest is recomputed here from the fixture's password.
        EXPECT_TRUE(
            corpo.contains(QStringLiteral("<sil:nfdEntrada xmlns:sil=\"") + kNsSmA +
                           QStringLiteral("\"><cpfUsuario>usuario</cpfUsuario><hashSenha>") +
                           TRUVeNFSeXWebserviceSmarAPD::HashSenha(QString::fromLatin1(kSenha)) +
                           QStringLiteral("</hashSenha><nfd>&lt;tbnfd&gt;&lt;nfd&gt;&lt;numeronfd&gt;")))
            << q.body;
        EXPECT_TRUE(q.dados.contains(QStringLiteral("<razaotomador>Ana &amp; Cia</razaotomador>")))
            << q.dados.toStdString();
        EXPECT_TRUE(q.dados.contains(QStringLiteral("Signature"))) << q.dados.toStdString();
    }
    // Neither the password nor its digest in a file kept.
    const QByteArray hash = TRUVeNFSeXWebserviceSmarAPD::HashSenha(QString::fromLatin1(kSenha)).toUtf8();
    // Looked through after the whole loop, so the files kept from accepted and refused batches are
    // both covered.
    for (const QByteArray& a : arquivos()) {
        EXPECT_FALSE(a.contains(kSenha));
        EXPECT_FALSE(a.contains(hash)) << a.constData();
    }
}

// The receipt query storing the city's note, the link with its key, the cancellation; the link alone goes
// without credentials; what each needs comes first.
TEST_F(CidadeSmarAPD, TheQueriesTheLinkAndTheCancellation) {
    // The batch by its receipt: the note of RPS 15 gets the city's document.
    carregar();
    // The note inside is number 901 of RPS 15, the RPS that carregar() loaded. That pair lets the
    // answer find the note in the list.
    const QString lote =
        QStringLiteral("<tbnfd>") +
        notaSmA(QStringLiteral("Rua B, 1 - Centro"), QStringLiteral("Normal"), itemSmA("Revisão", "100,00")) +
        QStringLiteral("</tbnfd>");
    responderCom(QStringLiteral("ConsultarLote"), respostaSmA("nfdSaida", lote));
    nfse->ConsultarLoteRps(QStringLiteral("778899"), QStringLiteral("12"));
    TNFSeConsultaLoteRpsResponse& l = nfse->WebService().ConsultaLoteRps();
    EXPECT_EQ(codigos(l.Erros()), QStringList{}) << textos(l.Erros());
    EXPECT_EQ(l.NumeroNota, "901");
    // The city's document goes to the note already in the list; a second entry would mean the RPS
    // was not matched.
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "901");
    const QString saida = QString::fromStdString(aceita(QStringLiteral("ConsultarLote")).body);
    // The registration goes as typed, with its dot, and the receipt is a small document of its
    // own, escaped inside the outer "recibo".
    EXPECT_TRUE(
        saida.contains(QStringLiteral("</hashSenha><inscricaoMunicipal>44.71</inscricaoMunicipal><recibo>"
                                      "&lt;recibo&gt;&lt;codrecibo&gt;778899&lt;/codrecibo&gt;")))
        << saida.toStdString();
    // Well-formed but with neither a note nor a message: an error of its own, not an unreadable
    // answer.
    responderCom(QStringLiteral("ConsultarLote"), respostaSmA("nfdSaida", QStringLiteral("<x/>")));
    nfse->ConsultarLoteRps(QStringLiteral("778899"), QStringLiteral("12"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaLoteRps().Erros()), QStringList{"X203"});
    // A batch whose notes cannot all be read stores none; one whose tbnfd holds no note is no success.
    const QString ilegivel =
        QString(lote).replace(QStringLiteral("05/03/2024 10:21:07"), QStringLiteral("ontem"));
    // In the first pair a readable note comes before one dated "ontem". The error must come from
    // the second, and the first must not have been stored by then.
    for (const auto& [conteudo, erro] :
         {std::pair{lote + ilegivel, "X999"}, std::pair{QStringLiteral("<tbnfd><nfd/></tbnfd>"), "X203"}}) {
        SCOPED_TRACE(erro);
        // Loads the RPS again, since the earlier query left the note with number 901.
        carregar();
        responderCom(QStringLiteral("ConsultarLote"), respostaSmA("nfdSaida", conteudo, false));
        nfse->ConsultarLoteRps(QStringLiteral("778899"), QStringLiteral("12"));
        EXPECT_EQ(codigos(nfse->WebService().ConsultaLoteRps().Erros()), QStringList{erro});
        EXPECT_FALSE(nfse->WebService().ConsultaLoteRps().Sucesso);
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        // Still without a number: this is what proves that the readable note of the failed batch
        // was not kept.
        EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, QString());
    }

    // The link: its key's first twelve characters, whatever the case of "&chave=".
    responderCom(QStringLiteral("ConsultarLinkNFSe"),
                 respostaSmA("urlNfd",
                             QStringLiteral("<util><urlAutenticidade>https://nfse.cidade.example/"
                                            "autentica?numero=901&amp;chave=ABCDEFGHIJKLMNO"
                                            "</urlAutenticidade></util>"),
                             false));
    TInfConsultaLinkNFSe link;
    link.NumeroNFSe = QStringLiteral("901");
    link.SerieNFSe = QStringLiteral("U");
    nfse->ConsultarLinkNFSe(link);
    TNFSeConsultaLinkNFSeResponse& k = nfse->WebService().ConsultaLinkNFSe();
    EXPECT_EQ(codigos(k.Erros()), QStringList{}) << textos(k.Erros());
    // The address arrives with "&amp;" and must be handed over with a plain "&". Its key has
    // fifteen characters, of which the protocol below keeps the first twelve.
    EXPECT_EQ(k.Link, "https://nfse.cidade.example/autentica?numero=901&chave=ABCDEFGHIJKLMNO");
    EXPECT_EQ(k.Protocolo, "ABCDEFGHIJKL");
    const QString url = QString::fromStdString(aceita(QStringLiteral("ConsultarLinkNFSe")).body);
    // The text starts at the end of the opening tag, so codigoMunicipio must be the first child,
    // with no user or password before it. Here the registration goes without its dot.
    EXPECT_TRUE(url.contains(QStringLiteral("\"><codigoMunicipio>9999999</codigoMunicipio><numeroNfd>901"
                                            "</numeroNfd><serieNfd>U</serieNfd><inscricaoMunicipal>4471"
                                            "</inscricaoMunicipal></sil:urlNfd>")))
        << url.toStdString();
    EXPECT_FALSE(url.contains(QStringLiteral("hashSenha")));

    // The cancellation, its reason as typed.
    responderCom(QStringLiteral("Cancelar"), respostaSmA("nfdEntradaCancelar", QStringLiteral("Cancelada")));
    // The ampersand in the reason has to reach the city escaped exactly once inside the document.
    TInfCancelamento c;
    c.NumeroNFSe = QStringLiteral("901");
    c.MotCancelamento = QStringLiteral("Valor & data errados");
    nfse->CancelarNFSe(c);
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{})
        << textos(nfse->WebService().CancelaNFSe().Erros());
    const talvex::test::NFSeRequisicao q = aceita(QStringLiteral("Cancelar"));
    EXPECT_TRUE(QString::fromStdString(q.body).contains(QStringLiteral("</hashSenha><nfd>&lt;nfd&gt;")));
    // The date is that of the run, so only its form, dd/mm/yyyy, is matched.
    EXPECT_TRUE(q.dados.contains(QRegularExpression(QStringLiteral(
        "<inscricaomunicipalemissor>4471</inscricaomunicipalemissor><numeronf>901</"
        "numeronf><motivocancelamento>"
        "Valor &amp; data "
        "errados</motivocancelamento><datacancelamento>\\d\\d/\\d\\d/\\d{4}</datacancelamento>"))))
        << q.dados.toStdString();
    responderCom(QStringLiteral("Cancelar"),
                 respostaSmA("nfdEntradaCancelar", QStringLiteral("Erro: nota já cancelada")));
    nfse->CancelarNFSe(c);
    // The same response object serves the next cancellation too, so the later checks through `cr`
    // see the new answer. An error left over from this call would show there.
    TNFSeCancelaNFSeResponse& cr = nfse->WebService().CancelaNFSe();
    ASSERT_EQ(cr.Erros().Count(), 1);
    EXPECT_EQ(cr.Erros()[0]->Codigo, QString());
    EXPECT_EQ(cr.Erros()[0]->Descricao, "Erro: nota já cancelada");
    EXPECT_FALSE(cr.Sucesso);
    // An empty "return" is neither a confirmation nor an "Erro:" text and must not count as a
    // cancellation.
    responderCom(QStringLiteral("Cancelar"), respostaSmA("nfdEntradaCancelar", QString()));
    nfse->CancelarNFSe(c);
    EXPECT_EQ(codigos(cr.Erros()), QStringList{"X205"});
    EXPECT_FALSE(cr.Sucesso);

    // Nothing sent without what each needs.
    const size_t antes = sim->requisicoes().size();
    // The two calls after this one reuse `link` and `c` with a single member cleared, so the code
    // reported belongs to that member: the series for X112, the reason for X110.
    nfse->ConsultarLoteRps(QString(), QString());
    EXPECT_EQ(codigos(nfse->WebService().ConsultaLoteRps().Erros()), QStringList{"X101"});
    link.SerieNFSe.clear();
    nfse->ConsultarLinkNFSe(link);
    EXPECT_EQ(codigos(nfse->WebService().ConsultaLinkNFSe().Erros()), QStringList{"X112"});
    c.MotCancelamento.clear();
    nfse->CancelarNFSe(c);
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{"X110"});
    // The simulator's count is unchanged, so the three refusals came before anything was posted.
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// The built-in table: the list's SmarAPD cities without a version (so on this layout) and without addresses.
TEST(CidadesSmarAPD, TheBuiltInTableNamesTheListsCities) {
    // ReadString gives its default for a missing key, so a missing "Versao" and an empty one pass
    // alike. A version here would move the city to another provider class, as the manager's test
    // shows with 2.03.
    const TabelaCidades& t = TabelaCidadesDoPrograma();
    int n = 0;
    for (const QString& s : t.ReadSections())
        if (t.ReadString(s, QStringLiteral("Provedor"), QString()) == QLatin1String("SmarAPD")) {
            ++n;
            EXPECT_EQ(t.ReadString(s, QStringLiteral("Versao"), QString()), QString()) << s.toStdString();
            EXPECT_EQ(t.ReadString(s, QStringLiteral("ProRecepcionar"), QString()), QString())
                << s.toStdString();
        }
    // Keeps the loop from passing without having met a single city. Adding or removing a SmarAPD
    // city in the table means changing this number.
    EXPECT_EQ(n, 9);
}

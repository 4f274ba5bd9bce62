// Prescon: the invoice JSON written and the NFS-e document read; the emission, the next number, the token,
// the cancellation and the download against the simulated RPC service and its GET, with the service's codes.

#include "provedor_municipal_fixture.h"

#include "components/ruve_json.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_prescon.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// The answer of one RPC operation, its text escaped in "retorno" as the service writes it.
std::string respostaPrescon(const char* operacao, const QString& retorno) {
    // The escaping turns every "<", ">", "&" and quote of the answer into an entity, so "retorno"
    // holds one string and no child elements. A text such as "Valor <b>" therefore reaches the
    // provider as text, which the markup case of the emission test depends on.
    return envelopeResposta(QStringLiteral("ns1:%1Response").arg(QLatin1String(operacao)),
                            QStringLiteral("xmlns:ns1=\"urn:prescon\" xmlns:xsi="
                                           "\"http://www.w3.org/2001/XMLSchema-instance\""),
                            QStringLiteral("<retorno xsi:type=\"xsd:string\">") + retorno.toHtmlEscaped() +
                                QStringLiteral("</retorno>"));
}

// A string parameter of the request as the service reads it (its character data decoded).
QString parametroLido(const QString& body, const char* nome) {
    // The group takes character data only, up to the next "<", and the element must carry exactly
    // the xsi:type attribute. A parameter written without its type, or with child elements inside,
    // does not match and counts as absent.
    const QRegularExpressionMatch m =
        QRegularExpression(
            QStringLiteral("<%1 xsi:type=\"xsd:string\">([^<]*)</%1>").arg(QLatin1String(nome)))
            .match(body);
    // The marker keeps a parameter that was not sent apart from one sent empty, which comes back
    // as an empty string. A comparison that fails because of it shows the word in the test's
    // output.
    if (!m.hasMatch())
        return QStringLiteral("<ausente>");
    // Wrapping the raw capture in a throwaway element lets the XML parser undo the entities,
    // instead of a hand-made list of replacements. For instance "&lt;outro&gt;" comes back as
    // "<outro>".
    TRUVeXmlDocument d;
    d.LoadFromXml(QStringLiteral("<a>") + m.captured(1) + QStringLiteral("</a>"));
    return d.Root()->Content();
}

// Exactly 32 characters, the length expected of a token. The refusal cases are cut from it:
// left(31) is one short, and replacing the character at index 16 with a blank keeps the 32 but
// spoils the content.
const QString kTokenPrescon = QStringLiteral("0123456789abcdef0123456789ABCDEF");

} // namespace

// Fixture of the tests below: it mounts the Prescon provider over the base fixture and adds the
// few helpers they share. The tests load a note, queue an answer in the simulated service, run an
// operation, and then look at the response object, the request received and the files kept.
class CidadePrescon : public CidadeDoProvedor {
protected:
    // The base set-up has to come first, because montar, arquivo and the simulator used afterwards
    // belong to the base class.
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        provedorPrescon = montar<pv::TRUVeNFSeProviderPrescon>(QStringLiteral("TRUVeNFSeProviderPrescon"),
                                                               QStringLiteral("nfse"));
        arquivoNota = arquivo(QStringLiteral("nfse.xml"));
    }
    // The service's document of note 901 as a new note of the list; its model ready to be sent.
    // The invoice object of the note as written.
    std::unique_ptr<TRUVeJSONObject> objeto(TNotaFiscal& n, QString* texto = nullptr) {
        // GerarXML returns JSON text with this provider, in spite of its name: an array holding
        // one invoice object, followed by a line break.
        const QString t = n.GerarXML();
        if (texto)
            *texto = t;
        // The whole text is parsed first as an array, so the removal of the brackets below is done
        // only on something known to be a list of exactly one element.
        const TRUVeJSONValue v = ParseJSON(t);
        EXPECT_NE(v.array(), nullptr) << t.toStdString();
        // The failed expectation is already recorded at this point. An empty object is returned
        // rather than null so that the caller can go on counting keys without a crash hiding that
        // failure.
        if (!v.array() || v.array()->Count() != 1)
            return std::make_unique<TRUVeJSONObject>();
        // The object is parsed again by itself so that the caller owns it, since the array in v
        // ends with this function. Trimming drops the line break, mid(1) the "[" and chopped(1)
        // the "]": "[{...}]" with its CR LF becomes "{...}".
        return TRUVeJSONObject::Parse(t.trimmed().mid(1).chopped(1));
    }
    // Number of requests the simulator has received so far. Tests that expect nothing to be sent
    // take it before the call and compare it afterwards, so earlier traffic does not matter.
    size_t pedidos() const { return sim->requisicoes().size(); }

    // Kept with its concrete type so that the tests can ask for the alerts of the last reading.
    std::shared_ptr<pv::TRUVeNFSeProviderPrescon> provedorPrescon;
};

// The document of the service read: header, both parties, the place of the service, the amounts; the
// rate "2.50%" 2.5, ";" a line break, the federal retentions summed, no material deduction at 0, the net
// amount alone in ValorLiquidoNfse.
TEST_F(CidadePrescon, TheNFSeDocumentRead) {
    const TNFSe& x = carregar().NFSe();
    EXPECT_EQ(x.Numero, "901");
    EXPECT_EQ(x.CodigoVerificacao, "AB12CD");
    EXPECT_EQ(x.DataEmissao.date(), QDate(2024, 3, 5));
    // The two are compared as whole date-times, so the accrual period must equal the issue moment
    // itself and not merely fall in the same month.
    EXPECT_EQ(x.Competencia, x.DataEmissao);
    EXPECT_EQ(x.SituacaoNfse, TStatusNFSe::snNormal);
    EXPECT_EQ(x.Prestador.NomeFantasia, "Prestadora Teste Ltda");
    EXPECT_EQ(x.Prestador.Contato.Telefone, "1736310000");
    EXPECT_EQ(x.Tomador.RazaoSocial, "Tomadora & Filhos SA");
    EXPECT_EQ(x.Tomador.Endereco.xMunicipio, "Fernandópolis");
    EXPECT_EQ(x.ConstrucaoCivil.Endereco.Endereco, "Avenida da Obra");
    EXPECT_EQ(x.ConstrucaoCivil.Endereco.Numero, "100");
    EXPECT_EQ(x.ConstrucaoCivil.Endereco.xPais, "Brasil");
    EXPECT_EQ(x.Servico.ItemListaServico, "1401");
    EXPECT_EQ(x.Servico.Discriminacao, "Manutenção\r\nsegunda linha");
    EXPECT_EQ(x.OutrasInformacoes, "Obra 12\r\nPedido 7");
    EXPECT_DOUBLE_EQ(x.Servico.Valores.Aliquota, 2.5);
    EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorServicos, 1500);
    EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorLiquidoNfse, 1478);
    EXPECT_DOUBLE_EQ(x.Servico.Valores.RetencoesFederais, 17);
    EXPECT_DOUBLE_EQ(x.Servico.Valores.BaseCalculo, 1495);
    EXPECT_EQ(x.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal) << "no issretido: no retention";
    EXPECT_EQ(x.Servico.Deducao.Count(), 0);
}

// The document's variations, each on the fixture's text; a date the reader cannot read is said, not zero.
TEST_F(CidadePrescon, TheDocumentsVariations) {
    QFile f(arquivo(QStringLiteral("nfse.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString base = QString::fromUtf8(f.readAll());
    // One variation: "de" is the fragment of the fixture's text to replace, "para" what takes its
    // place, and "conferir" checks the model read from the result.
    struct Caso {
        const char* nome;
        const char* de;
        const char* para;
        std::function<void(const TNFSe&)> conferir;
    };
    // The fixture has no issretido, so those cases insert one by replacing "<obs>" with the new
    // element plus "<obs>" again. The header cases search for the name with its closing ">" but
    // without the "<", so a single replacement renames both the opening and the closing tag and
    // the document stays well formed.
    const Caso casos[] = {
        {"retention", "<obs>", "<issretido>1</issretido><obs>",
         [](const TNFSe& x) { EXPECT_EQ(x.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao); }},
        {"no retention", "<obs>", "<issretido>0</issretido><obs>",
         [](const TNFSe& x) { EXPECT_EQ(x.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal); }},
        {"cancelled", "<notacancelada>0", "<notacancelada>1",
         [](const TNFSe& x) { EXPECT_EQ(x.SituacaoNfse, TStatusNFSe::snCancelado); }},
        {"materials", "<deducaoMaterial>0", "<deducaoMaterial>80.00",
         [](const TNFSe& x) {
             // The count is asserted, not merely expected, because the next lines index the list
             // and an empty one must stop the case here.
             ASSERT_EQ(x.Servico.Deducao.Count(), 1);
             EXPECT_EQ(x.Servico.Deducao[0]->TipoDeducao, TTipoDeducao::tdMateriais);
             EXPECT_DOUBLE_EQ(x.Servico.Deducao[0]->ValorDeduzir, 80);
         }},
        {"rate with a comma", "2.50%", "2,5",
         [](const TNFSe& x) { EXPECT_DOUBLE_EQ(x.Servico.Valores.Aliquota, 2.5); }},
        {"the other header name", "NfeCabecario>", "NfeCabecalho>",
         [](const TNFSe& x) { EXPECT_EQ(x.Numero, "901"); }},
        {"no header: nothing read", "NfeCabecario>", "Outro>",
         [](const TNFSe& x) {
             // A document without a header under either known name loads without an exception and
             // leaves the fields at their empty values. The number, the verification code and the
             // amount stand for the rest.
             EXPECT_EQ(x.Numero, "");
             EXPECT_EQ(x.CodigoVerificacao, "");
             EXPECT_EQ(x.Servico.Valores.ValorServicos, 0);
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        QString xml = base;
        xml.replace(QString::fromUtf8(k.de), QString::fromUtf8(k.para));
        // If the fixture's text changes and the fragment is no longer found, replace does nothing
        // and several cases would pass on the unchanged document. This stops them from passing for
        // that reason.
        ASSERT_NE(xml, base);
        // Loading adds to the list, so it is emptied first. Otherwise index 0 would still be the
        // note of the previous case.
        nfse->NotasFiscais().Clear();
        ASSERT_TRUE(nfse->NotasFiscais().LoadFromString(xml));
        k.conferir(nfse->NotasFiscais()[0]->NFSe());
    }
    // A retention code the service does not write is no retention nor its absence: the issued note is kept,
    // the code told, the note read as it stood before it.
    for (const auto& [para, alerta] : {std::pair{"<issretido>2</issretido><obs>", true},
                                       {"<issretido>S</issretido><obs>", true},
                                       {"<issretido/><obs>", false}}) {
        SCOPED_TRACE(para);
        QString xml = base;
        // The three texts cover an unknown digit, a letter and an empty element. The first two are
        // to be reported, while the empty one counts as not informed and raises no alert.
        xml.replace(QStringLiteral("<obs>"), QString::fromUtf8(para));
        nfse->NotasFiscais().Clear();
        ASSERT_TRUE(nfse->NotasFiscais().LoadFromString(xml));
        const TNFSe& x = nfse->NotasFiscais()[0]->NFSe();
        EXPECT_EQ(x.Numero, "901");
        EXPECT_EQ(x.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
        // The alerts belong to the last reading and do not pile up: the two reported codes run one
        // after the other and each finds exactly one alert, and the empty element after them finds
        // none.
        const QStringList avisos = provedorPrescon->AlertasLeitura();
        ASSERT_EQ(avisos.size(), alerta ? 1 : 0) << avisos.join(u'\n').toStdString();
        if (alerta)
            EXPECT_TRUE(avisos[0].contains(QLatin1String("issretido"))) << avisos[0].toStdString();
    }
    // Nor is a cancelled flag other than "0" and "1" read as either: told, the note left normal.
    {
        QString xml = base;
        // Reading this flag loosely would be costly either way, turning a valid note into a
        // cancelled one or the reverse. The expected alert must name the element so that the user
        // can find the value.
        xml.replace(QStringLiteral("<notacancelada>0"), QStringLiteral("<notacancelada>S"));
        nfse->NotasFiscais().Clear();
        ASSERT_TRUE(nfse->NotasFiscais().LoadFromString(xml));
        EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().SituacaoNfse, TStatusNFSe::snNormal);
        const QStringList avisos = provedorPrescon->AlertasLeitura();
        ASSERT_EQ(avisos.size(), 1) << avisos.join(u'\n').toStdString();
        EXPECT_TRUE(avisos[0].contains(QLatin1String("notacancelada"))) << avisos[0].toStdString();
    }
    // A date or a rate the reader cannot read is refused naming its element, never read as zero.
    for (const auto& [de, para] : {std::pair{"05/03/2024", "2024-03-05"}, {"2.50%", "isento"}}) {
        SCOPED_TRACE(para);
        QString xml = base;
        // The date is turned from day/month/year into the ISO order and the rate becomes a word.
        // Neither has a fallback format, so the load must throw instead of delivering a note with
        // an empty date or a rate of 0.
        xml.replace(QString::fromUtf8(de), QString::fromUtf8(para));
        nfse->NotasFiscais().Clear();
        EXPECT_THROW(nfse->NotasFiscais().LoadFromString(xml), std::exception);
    }
}

// The invoice text: the 46 keys in order, compact, ending in one CR LF, with the note's values as the model
// holds them; the golden text beside the fixture.
TEST_F(CidadePrescon, TheInvoiceTextGolden) {
    TNotaFiscal& n = carregar();
    TNFSe& x = n.NFSe();
    // The changes from here on touch the model after loading, so the golden text shows what the
    // writer makes of it and not just what the reader brought. They must all come before objeto,
    // which generates the text.
    x.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPJdoMunicipio;
    x.Tomador.Endereco.TipoLogradouro = QStringLiteral("Rua");
    // The trailing blank is deliberate: the golden file fixes how the writer treats it.
    x.Tomador.Endereco.Endereco = QStringLiteral("Sete ");
    x.Servico.ItemListaServico = QStringLiteral("01.07");
    // Quotes, a CR LF and a tab each need an escape in JSON. Left raw, they would break the string
    // or the parse done in objeto.
    x.Servico.Discriminacao = QStringLiteral("Linha \"1\"\r\nLinha\t2");
    x.OptanteSimplesNacional = TnfseSimNao::snSim;
    x.FrmRec = TFrmRec::frmFixoMensal;
    QString texto;
    const auto o = objeto(n, &texto);
    QFile g(arquivo(QStringLiteral("nota.json")));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    // The golden file is trimmed and one CR LF is added here, so the way an editor ends that file
    // is irrelevant while the writer's own ending is checked to the byte. A missing or doubled
    // line break in the generated text fails.
    EXPECT_EQ(texto.toStdString(), QString::fromUtf8(g.readAll()).trimmed().toStdString() + "\r\n");
    QStringList chaves;
    for (int i = 0; i < o->Count(); ++i)
        chaves << o->Name(i);
    // The keys are gathered in the order in which they stand in the object and compared as a list,
    // so a key moved out of place fails just like one missing or renamed.
    EXPECT_EQ(chaves, TNFSeW_Prescon::Chaves());
    // The fixed count guards the list itself. If a key were dropped from Chaves() and from the
    // writer together, the comparison above would still pass, but this one would not.
    EXPECT_EQ(chaves.size(), 46);
}

// The derived keys, one change of the note each.
TEST_F(CidadePrescon, TheInvoicesDerivedKeys) {
    // One change of the note and the keys it should affect. The expected values are JSON text,
    // quotes included, so that a flag written as the string "0" is not confused with an amount
    // written as the bare number 0.
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&)> mudar;
        std::map<QString, QString> esperado; // key -> its JSON text
    };
    const auto materiais = [](TNFSe& x, double v) {
        TDeducaoCollectionItem& d = *x.Servico.Deducao.New();
        d.TipoDeducao = TTipoDeducao::tdMateriais;
        d.ValorDeduzir = v;
    };
    // Common ground of the withholding cases: tax withheld, the taker responsible, and the two
    // parties in the same or in different municipalities. The cases that need something else call
    // it first and then overwrite a single field, so the order matters.
    const auto retido = [](TNFSe& x, bool mesmaCidade) {
        x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
        x.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
        x.Prestador.Endereco.CodigoMunicipio = QStringLiteral("3515509");
        x.Tomador.Endereco.CodigoMunicipio =
            mesmaCidade ? QStringLiteral("3515509") : QStringLiteral("3516200");
    };
    const Caso casos[] = {
        {"unidentified person",
         [](TNFSe& x) { x.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPFNaoIdentificada; },
         {{"tipoDocTomador", "\"J\""}}},
        {"person",
         [](TNFSe& x) { x.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF; },
         {{"tipoDocTomador", "\"F\""}}},
        {"abroad",
         [](TNFSe& x) { x.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPJforaPais; },
         {{"tipoDocTomador", "\"E\""}}},
        {"withheld by the taker elsewhere",
         [&](TNFSe& x) { retido(x, false); },
         {{"issRetido", "\"1\""}, {"devidoNoLocal", "\"0\""}}},
        {"withheld by the taker in the city",
         [&](TNFSe& x) { retido(x, true); },
         {{"issRetido", "\"1\""}, {"devidoNoLocal", "\"1\""}}},
        {"withheld by the issuer",
         [&](TNFSe& x) {
             // Starts from the case where the taker elsewhere withholds, which gives devidoNoLocal
             // "0", and changes only who is responsible. The "1" expected here therefore comes
             // from the issuer being the one that withholds, not from the municipalities.
             retido(x, false);
             x.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtPrestador;
         },
         {{"issRetido", "\"1\""}, {"devidoNoLocal", "\"1\""}}},
        {"not withheld",
         [&](TNFSe& x) {
             // Same municipalities and same responsible party as in the first withholding case,
             // with only the retention taken away: issRetido drops to "0" and devidoNoLocal stays
             // "0".
             retido(x, false);
             x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
         },
         {{"issRetido", "\"0\""}, {"devidoNoLocal", "\"0\""}}},
        {"materials not deducted",
         [&](TNFSe& x) {
             // The note does hold a materials deduction of 100, but with the note's own flag set
             // to no the key must be 0. The flag decides before the list is looked at.
             x.DeducaoMateriais = TnfseSimNao::snNao;
             materiais(x, 100);
         },
         {{"deducaoMaterial", "0"}}},
        {"the first materials deduction",
         [&](TNFSe& x) {
             // Three deductions: 7 with no type given, then materials of 100 and 40. The expected
             // 100 shows that the untyped item is skipped and that the later one is not added,
             // since a sum would give 140 or 147.
             x.DeducaoMateriais = TnfseSimNao::snSim;
             x.Servico.Deducao.New()->ValorDeduzir = 7;
             materiais(x, 100);
             materiais(x, 40);
         },
         {{"deducaoMaterial", "100"}}},
        {"MEI", [](TNFSe& x) { x.OptanteMEISimei = TnfseSimNao::snSim; }, {{"tipoEnquadramento", "\"E\""}}},
        {"neither regime",
         [](TNFSe& x) { x.OptanteSimplesNacional = TnfseSimNao::snNao; },
         {{"tipoEnquadramento", "\"\""}}},
        {"yearly fixed", [](TNFSe& x) { x.FrmRec = TFrmRec::frmFixoAnual; }, {{"tipoIss", "\"F\""}}},
        {"monthly fixed", [](TNFSe& x) { x.FrmRec = TFrmRec::frmFixoMensal; }, {{"tipoIss", "\"M\""}}},
        {"no date", [](TNFSe& x) { x.DataEmissao = QDateTime(); }, {{"DataEmissao", "\"\""}}},
        {"amounts",
         [](TNFSe& x) {
             // Amounts are written with a decimal point, without quotes and without padding zeros:
             // 0.5 and not 0.50, and a zero as plain 0.
             x.Servico.Valores.ValorServicos = 1234.56;
             x.Servico.Valores.Aliquota = 0.5;
             x.Servico.Valores.ValorIss = 0;
         },
         {{"valor", "1234.56"}, {"aliquota", "0.5"}, {"valorIss", "0"}}},
        {"line breaks",
         [](TNFSe& x) { x.Servico.Discriminacao = QStringLiteral("a\nb"); },
         {{"descricao", "\"a\\nb\""}}},
        {"the code without its zero",
         [](TNFSe& x) { x.Servico.ItemListaServico = QStringLiteral("14.01"); },
         {{"atividade", "\"1401\""}}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The note is loaded anew for each case, so that a change made by one case, such as an
        // added deduction, does not reach the next.
        TNotaFiscal& n = carregar();
        // A fixed starting point for tipoEnquadramento, which depends on both regimes. With this
        // one off, the "E" of the MEI case and the empty text of the last regime case come from
        // the case's own change.
        n.NFSe().OptanteSimplesNacional = TnfseSimNao::snNao;
        k.mudar(n.NFSe());
        const QString t = n.GerarXML();
        // The search runs on the text, not on a parsed object, since parsing would blur how the
        // value was written. The comma or brace after the value closes it: looking for 100 does
        // not accept 1000.
        for (const auto& [chave, valor] : k.esperado)
            EXPECT_TRUE(
                t.contains(QLatin1Char('"') + chave + QStringLiteral("\":") + valor + QLatin1Char(',')) ||
                t.contains(QLatin1Char('"') + chave + QStringLiteral("\":") + valor + QLatin1Char('}')))
                << chave.toStdString() << "=" << valor.toStdString() << "\n"
                << t.toStdString();
    }
}

// The emission: the request as the service takes it (the RPC element, its encoding style, each string
// parameter typed with "xsd" declared, the JSON followed by "&#10;", a name with "&" arriving unchanged, the
// token), then each answer the service gives.
TEST_F(CidadePrescon, TheEmissionAgainstTheServicesAnswers) {
    // One answer of the service and what must come of it. An empty erros means success; descricao
    // is compared only for codes that come from the service's own text; status is the HTTP status
    // of the answer.
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        QString descricao = QString();
        int status = 200;
    };
    // The number stands between "Nota:" and "cod.Autenticação:", and the code between that label
    // and " em". Here this gives 123 and XZ9-77.
    const QString ok =
        QStringLiteral("Sucesso na gravação. Nota: 123 cod.Autenticação: XZ9-77 em 05/03/2024");
    // An answer that is not a success becomes the error code exactly as it was sent, so "eRRo"
    // keeps its capitals although its description is found regardless of them. Some codes carry a
    // number that goes into the description: DT15 yields 15, while DT-15 leaves the place blank.
    // Codes beginning with X are the component's own, for answers whose expected element could not
    // be read.
    const Caso casos[] = {
        {"taken", respostaPrescon("setInvoice", ok), {}},
        {"a code that ends the text",
         respostaPrescon("setInvoice", QStringLiteral("Sucesso Nota: 124 cod.Autenticação: XZ")),
         {}},
        {"S003",
         respostaPrescon("setInvoice", QStringLiteral("S003")),
         {"S003"},
         QStringLiteral("Campo DataEmissao não encontrado no arquivo JSON")},
        {"S001",
         respostaPrescon("setInvoice", QStringLiteral("S001")),
         {"S001"},
         QStringLiteral("Campo im não encontrado no arquivo JSON")},
        {"S025",
         respostaPrescon("setInvoice", QStringLiteral("S025")),
         {"S025"},
         QStringLiteral("Campo observação não encontrado no arquivo JSON")},
        {"S024", respostaPrescon("setInvoice", QStringLiteral("S024")), {"S024"}, QString()},
        {"DT15",
         respostaPrescon("setInvoice", QStringLiteral("DT15")),
         {"DT15"},
         QStringLiteral(
             "Erro na sequência das Data onde 15 é o número da NF. Verificar com o responsável pela "
             "geração do arquivo JSON se data de emissão está de forma sequencial.")},
        {"DT-15",
         respostaPrescon("setInvoice", QStringLiteral("DT-15")),
         {"DT-15"},
         QStringLiteral("Erro na sequência das Data onde  é o número da NF. Verificar com o responsável pela "
                        "geração do arquivo JSON se data de emissão está de forma sequencial.")},
        {"NF7",
         respostaPrescon("setInvoice", QStringLiteral("NF7")),
         {"NF7"},
         QStringLiteral("Erro na sequência das Notas Fiscais onde 7 é o número da NF. Verificar com o "
                        "responsável pela geração do  arquivo JSON se a numeração das notas fiscais estão de "
                        "forma sequencial.")},
        {"ATV-3",
         respostaPrescon("setInvoice", QStringLiteral("ATV-3")),
         {"ATV-3"},
         QStringLiteral(
             "Consta no arquivo enviado notas onde o código de atividade mencionada não pertence a "
             "empresa. Verificar as atividades que podem ser utilizadas no envio, no "
             "menu->Relatórios->Minhas Atividades, do sistema Web.")},
        {"erro",
         respostaPrescon("setInvoice", QStringLiteral("eRRo")),
         {"eRRo"},
         QStringLiteral(
             "Ocorreu um erro no provedor, sem retorno do motivo. Entre em contato com o provedor.")},
        {"L002",
         respostaPrescon("setInvoice", QStringLiteral("L002")),
         {"L002"},
         QStringLiteral(
             "Erro interno. Entrar em contato com o suporte da Prescon Informaática.(suporte@cidade.teste)")},
        {"free text",
         respostaPrescon("setInvoice", QStringLiteral("Token expirado")),
         {"Token expirado"},
         QString()},
        // An escaped "<" of the text stays text: the error is that text, not an unreadable answer.
        {"markup in the text",
         respostaPrescon("setInvoice", QStringLiteral("Valor <b> inválido & fora")),
         {"Valor <b> inválido & fora"},
         QString()},
        {"another element", respostaPrescon("outra", QStringLiteral("Sucesso")), {"X202"}},
        {"a SOAP fault",
         envelopeResposta(
             QStringLiteral("soap:Fault"), QString(),
             QStringLiteral("<faultcode>soap:Server</faultcode><faultstring>Falha interna</faultstring>")),
         {"X999"},
         QString(),
         500},
        {"HTML", "<html><body><h1>Erro</h1><p>x<br></p></body></html>", {"X999"}},
        {"truncated", respostaPrescon("setInvoice", ok).substr(0, 150), {"X999"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNotaFiscal& n = carregar();
        // The name has to survive two layers, first as a JSON string and then as XML character
        // data. One escape too few breaks the envelope, and one too many reaches the service as
        // "&amp;" in the name.
        n.NFSe().Tomador.RazaoSocial = QStringLiteral("Tomadora & <Filhos>");
        // The answer must be in place before the call, because Emitir sends the request and reads
        // the reply before returning.
        responderCom(QStringLiteral("Recepcionar"), k.corpo, k.status);
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        // The empty check comes first because first() may not be called on an empty list.
        // Descriptions of the X codes are left out: for those answers the case fixes only the
        // code.
        if (!k.erros.isEmpty() && !k.erros.first().startsWith(QLatin1Char('X')))
            EXPECT_EQ(r.Erros()[0]->Descricao, k.descricao);
        const talvex::test::NFSeRequisicao q = aceita(QStringLiteral("Recepcionar"));
        EXPECT_EQ(q.soapAction, "");
        const QString body = QString::fromStdString(q.body);
        EXPECT_TRUE(body.contains(QStringLiteral(
            "<setInvoice soapenv:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">")))
            << q.body;
        EXPECT_TRUE(body.contains(QStringLiteral("xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"")))
            << q.body;
        // A quote inside character data may be written as it is or as an entity, and both are the
        // same text to an XML reader, so either form is accepted. The "[" and the key "im" show
        // that the array starts right after the opening tag.
        EXPECT_TRUE(
            body.contains(QStringLiteral("<strJsonInvoice xsi:type=\"xsd:string\">[{&quot;im&quot;:")) ||
            body.contains(QStringLiteral("<strJsonInvoice xsi:type=\"xsd:string\">[{\"im\":")))
            << q.body;
        // The line break must travel as a character reference, and the token must follow the JSON
        // directly, in this order.
        EXPECT_TRUE(
            body.contains(QStringLiteral("}]&#10;</strJsonInvoice><strToken xsi:type=\"xsd:string\">")))
            << q.body;
        // What the service reads: the JSON with the name as given.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("<strJsonInvoice[^>]*>([^<]*)</strJsonInvoice>")).match(body);
        // Without a match the captured text below would be empty, and the JSON parse that follows
        // would have nothing to work on.
        ASSERT_TRUE(m.hasMatch()) << q.body;
        TRUVeXmlDocument d2;
        d2.LoadFromXml(QStringLiteral("<a>") + m.captured(1) + QStringLiteral("</a>"));
        const QString lido = d2.Root()->Content();
        // After decoding, "&#10;" is a single LF right behind the "]". The CR LF that ends the
        // generated text must therefore be gone by now, since a remaining CR would stand between
        // the two and fail this check.
        EXPECT_TRUE(lido.endsWith(QStringLiteral("}]\n"))) << lido.toStdString();
        // The same cut as in objeto: trimmed() removes the LF, then one character goes from each
        // end, leaving the object without its array.
        const QString objetoLido = lido.trimmed().mid(1).chopped(1);
        EXPECT_EQ(TRUVeJSONObject::Parse(objetoLido)->Find(QStringLiteral("NomeTomador"))->text(),
                  "Tomadora & <Filhos>");
        // Two cases of the table succeed and they are told apart by name, so renaming "taken"
        // there requires the same change here. The other has no " em" after its code: the number
        // 124 is read, the code stays empty and, with no code, there is no link either.
        if (k.erros.isEmpty() && QByteArray(k.nome) == "taken") {
            EXPECT_EQ(r.NumeroNota, "123");
            EXPECT_EQ(r.CodigoVerificacao, "XZ9-77");
            EXPECT_EQ(r.Link, "https://cidade.teste/nfse?codigo=XZ9-77");
        } else if (k.erros.isEmpty()) {
            EXPECT_EQ(r.NumeroNota, "124");
            EXPECT_EQ(r.CodigoVerificacao, "");
            EXPECT_EQ(r.Link, "");
        }
        // The emission answers with the finished note in one step, so there is no batch number and
        // no protocol to follow up.
        EXPECT_EQ(r.NumeroLote, "");
        EXPECT_EQ(r.Protocolo, "");
    }
    // A success whose note number is no number: taken, the number left unread and said so.
    TNotaFiscal& n = carregar();
    // The number is spoiled with a letter while the code is still closed by " em", which shows
    // that one unreadable part does not cost the other.
    responderCom(QStringLiteral("Recepcionar"),
                 respostaPrescon("setInvoice", QStringLiteral("Sucesso Nota: 12a cod.Autenticação: XZ em")));
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    // The service has already recorded the invoice, so reporting a failure would invite a second
    // emission. It stays a success, with the doubt expressed as an alert quoting the text found.
    EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
    EXPECT_EQ(r.NumeroNota, "");
    EXPECT_EQ(r.CodigoVerificacao, "XZ");
    ASSERT_EQ(r.Alertas().Count(), 1);
    EXPECT_TRUE(r.Alertas()[0]->Descricao.contains(QLatin1String("'12a'")))
        << r.Alertas()[0]->Descricao.toStdString();
    // With no number read from the answer, the note keeps the one it was sent with.
    EXPECT_EQ(n.NFSe().Numero, "901");
    // The token travels in every request, and in no file kept.
    ASSERT_FALSE(arquivos().isEmpty());
    bool rps = false;
    // A snapshot of the files saved so far in this test, by name and content, covering the runs of
    // the loop and the last emission alike.
    const QMap<QString, QByteArray> salvos = arquivos();
    for (auto it = salvos.cbegin(); it != salvos.cend(); ++it) {
        EXPECT_FALSE(it.value().contains(kChave)) << it.key().toStdString();
        // Remembers whether the saved invoice text was among the files. Without that, the search
        // for the token could pass merely because the file of interest had never been written.
        rps = rps || it.key().endsWith(QLatin1String("-rps.json"));
    }
    EXPECT_TRUE(rps) << arquivos().keys().join(' ').toStdString();
}

// A note without a whole NFS-e number is refused before anything is sent, also as the second of a batch,
// with the hint of the next-number query.
TEST_F(CidadePrescon, NoNumberNoRequest) {
    // Empty, zero, digits followed by a letter, and negative: four ways of not being a whole
    // number above zero.
    for (const QString& numero :
         {QString(), QStringLiteral("0"), QStringLiteral("12a"), QStringLiteral("-3")}) {
        for (const bool segunda : {false, true}) {
            SCOPED_TRACE(numero.toStdString() + (segunda ? " second" : " first"));
            TNotaFiscal& n = carregar();
            TNotaFiscal* alvo = &n;
            if (segunda) {
                // Loads the same document once more behind the first note, which keeps its valid
                // number 901. A refusal then shows that the whole batch is checked before the
                // first request goes out, and not note by note while sending.
                ASSERT_TRUE(nfse->NotasFiscais().LoadFromFile(arquivo(QStringLiteral("nfse.xml"))));
                alvo = nfse->NotasFiscais()[1];
            }
            alvo->NFSe().Numero = numero;
            const size_t antes = pedidos();
            nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
            TNFSeEmiteResponse& r = nfse->WebService().Emite();
            ASSERT_EQ(codigos(r.Erros()), QStringList{"X999"});
            // The error must name the query that delivers the next number, because that is how the
            // user gets out of this situation.
            EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("ConsultarNFSePorFaixa")));
            EXPECT_EQ(pedidos(), antes);
        }
    }
}

// The checks of each operation, made before anything is sent.
TEST_F(CidadePrescon, MissingSettingsNothingSent) {
    // A reference to the live settings, so that a change made by a case is what the next operation
    // sees.
    TEmitenteConfNFSe& e = nfse->Configuracoes().Geral().Emitente;
    struct Caso {
        const char* nome;
        std::function<void()> mudar;
        std::function<TNFSeWebserviceResponse&()> chamar;
        const char* codigo;
    };
    // Each of these lambdas runs one operation and returns its response object as the common base
    // type, so that the table can treat the operations alike.
    const auto cancelar = [this](const QString& numero, const QString& motivo) -> TNFSeWebserviceResponse& {
        TInfCancelamento c;
        c.NumeroNFSe = numero;
        c.MotCancelamento = motivo;
        nfse->CancelarNFSe(c);
        return nfse->WebService().CancelaNFSe();
    };
    // The verification code is the fourth argument; series and type stay empty. The RPS number is
    // given in every case, so what is missing is the code alone.
    const auto baixar = [this](const QString& codigo) -> TNFSeWebserviceResponse& {
        nfse->ConsultarNFSePorRps(QStringLiteral("1"), QString(), QString(), codigo);
        return nfse->WebService().ConsultaNFSeporRps();
    };
    const auto token = [this]() -> TNFSeWebserviceResponse& {
        nfse->GerarToken();
        return nfse->WebService().GerarToken();
    };
    const auto faixa = [this]() -> TNFSeWebserviceResponse& {
        nfse->ConsultarNFSePorFaixa(QStringLiteral("1"), QStringLiteral("1"));
        return nfse->WebService().ConsultaNFSe();
    };
    const auto emitir = [this]() -> TNFSeWebserviceResponse& {
        carregar();
        return emitirLote(TmodoEnvio::meAutomatico);
    };
    const auto semChave = [&e] { e.WSChaveAutoriz.clear(); };
    // Some rows also fix the order of the checks. The cancellation without a reason has no token
    // either, yet only X110 is expected: the reason is examined before the token. Swapping the two
    // checks would turn that row into X125.
    const Caso casos[] = {
        {"emission without the token", semChave, emitir, "X125"},
        {"next number without the token", semChave, faixa, "X125"},
        {"download without the token", semChave,
         [&]() -> TNFSeWebserviceResponse& { return baixar("AB12CD"); }, "X125"},
        {"download without the code", [] {}, [&]() -> TNFSeWebserviceResponse& { return baixar(QString()); },
         "X117"},
        {"cancellation without the number", [] {},
         [&]() -> TNFSeWebserviceResponse& { return cancelar(QString(), QStringLiteral("Erro")); }, "X108"},
        {"cancellation without the reason", semChave,
         [&]() -> TNFSeWebserviceResponse& { return cancelar(QStringLiteral("901"), QString()); }, "X110"},
        {"cancellation without the token", semChave,
         [&]() -> TNFSeWebserviceResponse& {
             return cancelar(QStringLiteral("901"), QStringLiteral("Erro"));
         },
         "X125"},
        {"cancellation without the registration", [&e] { e.InscMun.clear(); },
         [&]() -> TNFSeWebserviceResponse& {
             return cancelar(QStringLiteral("901"), QStringLiteral("Erro"));
         },
         "X129"},
        {"token without the registration", [&e] { e.InscMun.clear(); }, token, "X129"},
        {"token without the password", [&e] { e.WSSenha.clear(); }, token, "X120"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // All cases work on the same settings, so the three values are restored before each one
        // and only then does mudar remove its own. Without this, a token cleared by one row would
        // be reported in the rows after it.
        e.WSChaveAutoriz = QString::fromLatin1(kChave);
        e.InscMun = QStringLiteral("123");
        e.WSSenha = QString::fromLatin1(kSenha);
        k.mudar();
        const size_t antes = pedidos();
        TNFSeWebserviceResponse& r = k.chamar();
        // Exactly one code is expected, so the operation stops at the first thing missing instead
        // of collecting every complaint.
        EXPECT_EQ(codigos(r.Erros()), QStringList{QString::fromLatin1(k.codigo)}) << textos(r.Erros());
        EXPECT_EQ(pedidos(), antes);
    }
    // The token is asked for without one.
    e.WSChaveAutoriz.clear();
    e.InscMun = QStringLiteral("123");
    e.WSSenha = QString::fromLatin1(kSenha);
    responderCom(QStringLiteral("GerarToken"), respostaPrescon("getToken", kTokenPrescon));
    EXPECT_EQ(codigos(token().Erros()), QStringList());
}

// The token, the next number and the cancellation against each answer; the token masked in every file.
TEST_F(CidadePrescon, TokenNextNumberAndCancellation) {
    // One answer on one route: chamar runs the operation and returns its response, erros holds the
    // exact codes, and conferir looks at what the common checks do not cover. It does nothing
    // unless a case provides it.
    struct Caso {
        const char* nome;
        const char* rota;
        std::string corpo;
        std::function<TNFSeWebserviceResponse&()> chamar;
        QStringList erros;
        std::function<void()> conferir = [] {};
    };
    TWebServices& w = nfse->WebService();
    const auto token = [&]() -> TNFSeWebserviceResponse& {
        nfse->GerarToken();
        return w.GerarToken();
    };
    // The bounds do not filter the result: 125 lies outside 10 to 20 and is still the expected
    // number. The operation asks the service for the next number.
    const auto faixa = [&]() -> TNFSeWebserviceResponse& {
        nfse->ConsultarNFSePorFaixa(QStringLiteral("10"), QStringLiteral("20"));
        return w.ConsultaNFSe();
    };
    // A query by period ends in the same request as the one by range, which is why its case
    // listens on the ConsultarNFSePorFaixa route.
    const auto periodo = [&]() -> TNFSeWebserviceResponse& {
        nfse->ConsultarNFSePorPeriodo(QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
                                      QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
        return w.ConsultaNFSe();
    };
    // The reason has quotes for the JSON layer and "&", "<" and ">" for the XML layer, so both
    // escapes are exercised by one text.
    const auto cancelar = [&]() -> TNFSeWebserviceResponse& {
        TInfCancelamento c;
        c.NumeroNFSe = QStringLiteral("901");
        c.MotCancelamento = QStringLiteral("Valor \"errado\" & <outro>");
        nfse->CancelarNFSe(c);
        return w.CancelaNFSe();
    };
    // Whatever the answer holds in place of the expected value becomes the error code, unchanged.
    // The token with a blank is 16 + 1 + 15 = 32 characters long, so counting is not enough to
    // accept it. A number must be above zero, hence the refused "0". When the operation's own
    // element is missing the code is the component's: X213 for the two queries and X209 for the
    // cancellation.
    const Caso casos[] = {
        {"token",
         "GerarToken",
         respostaPrescon("getToken", kTokenPrescon),
         token,
         {},
         [&] { EXPECT_EQ(w.GerarToken().Token, kTokenPrescon); }},
        {"31 characters",
         "GerarToken",
         respostaPrescon("getToken", kTokenPrescon.left(31)),
         token,
         {kTokenPrescon.left(31)},
         [&] { EXPECT_EQ(w.GerarToken().Token, ""); }},
        {"with a blank",
         "GerarToken",
         respostaPrescon("getToken", kTokenPrescon.left(16) + ' ' + kTokenPrescon.mid(17)),
         token,
         {kTokenPrescon.left(16) + ' ' + kTokenPrescon.mid(17)}},
        {"L001", "GerarToken", respostaPrescon("getToken", QStringLiteral("L001")), token, {"L001"}},
        // A success text is no token: the operation failed, saying what it lacks.
        {"a success text",
         "GerarToken",
         respostaPrescon("getToken", QStringLiteral("Sucesso")),
         token,
         {"Sucesso"},
         [&] {
             EXPECT_EQ(w.GerarToken().Token, "");
             // The code is only the text received, so the description has to say what was expected
             // instead, here a token of 32 characters.
             EXPECT_TRUE(
                 w.GerarToken().Erros()[0]->Descricao.contains(QStringLiteral("Token (32 caracteres")));
         }},
        {"no token element",
         "GerarToken",
         respostaPrescon("getNextInvoice", QStringLiteral("1")),
         token,
         {"X213"}},
        {"next number",
         "ConsultarNFSePorFaixa",
         respostaPrescon("getNextInvoice", QStringLiteral("125")),
         faixa,
         {},
         [&] { EXPECT_EQ(w.ConsultaNFSe().NumeroNota, "125"); }},
        {"by period",
         "ConsultarNFSePorFaixa",
         respostaPrescon("getNextInvoice", QStringLiteral("126")),
         periodo,
         {},
         [&] { EXPECT_EQ(w.ConsultaNFSe().NumeroNota, "126"); }},
        {"zero",
         "ConsultarNFSePorFaixa",
         respostaPrescon("getNextInvoice", QStringLiteral("0")),
         faixa,
         {"0"}},
        {"text",
         "ConsultarNFSePorFaixa",
         respostaPrescon("getNextInvoice", QStringLiteral("L001")),
         faixa,
         {"L001"},
         [&] {
             EXPECT_TRUE(
                 w.ConsultaNFSe().Erros()[0]->Descricao.startsWith(QStringLiteral("Usuário ou senha")));
         }},
        {"a success text for a number",
         "ConsultarNFSePorFaixa",
         respostaPrescon("getNextInvoice", QStringLiteral("[{\"numero\":\"127\"}]")),
         faixa,
         {"[{\"numero\":\"127\"}]"},
         [&] {
             // The number inside the JSON text is not picked out: NumeroNota stays empty and the
             // description states the rule of a number greater than zero.
             EXPECT_EQ(w.ConsultaNFSe().NumeroNota, "");
             EXPECT_TRUE(w.ConsultaNFSe().Erros()[0]->Descricao.contains(QStringLiteral("maior que zero")));
         }},
        {"no next-number element",
         "ConsultarNFSePorFaixa",
         respostaPrescon("getToken", kTokenPrescon),
         faixa,
         {"X213"},
         [&] { EXPECT_FALSE(w.ConsultaNFSe().Erros()[0]->Descricao.contains(QStringLiteral("Token"))); }},
        {"cancelled",
         "Cancelar",
         respostaPrescon("setCancelNfeOnly", QStringLiteral("Notas canceladas com sucesso")),
         cancelar,
         {},
         [&] { EXPECT_EQ(w.CancelaNFSe().RetCancelamento().MsgCanc, "Notas canceladas com sucesso"); }},
        {"cancellation refused",
         "Cancelar",
         respostaPrescon("setCancelNfeOnly", QStringLiteral("S9999")),
         cancelar,
         {"S9999"}},
        {"no cancellation element",
         "Cancelar",
         respostaPrescon("setInvoice", QStringLiteral("Sucesso")),
         cancelar,
         {"X209"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        responderCom(QString::fromLatin1(k.rota), k.corpo);
        TNFSeWebserviceResponse& r = k.chamar();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        const talvex::test::NFSeRequisicao q = aceita(QString::fromLatin1(k.rota));
        const QString body = QString::fromStdString(q.body);
        // The shape of the request depends on the route, not on the case, so the failing answers
        // check their requests as well. The last branch serves both the range and the period
        // query.
        if (QByteArray(k.rota) == "GerarToken")
            EXPECT_TRUE(body.contains(
                QStringLiteral("<getToken soapenv:encodingStyle=\"http://schemas.xmlsoap.org/"
                               "soap/encoding/\"><strInscricaoMunicipal xsi:type=\"xsd:string\">"
                               "123</strInscricaoMunicipal><strSenha xsi:type=\"xsd:string\">")))
                << q.body;
        else if (QByteArray(k.rota) == "Cancelar")
            EXPECT_EQ(parametroLido(body, "strJsonCancelInvoice"),
                      "[{\"im\":\"123\",\"numeroNota\":\"901\",\"motivoCancelamento\":\"Valor "
                      "\\\"errado\\\" & <outro>\"}]")
                << q.body;
        else
            EXPECT_TRUE(
                body.contains(QStringLiteral("<getNextInvoice soapenv:encodingStyle=\"http://schemas.xmlsoap."
                                             "org/soap/encoding/\"><strToken xsi:type=\"xsd:string\">")))
                << q.body;
        // Runs after the common checks, when the response object still holds the outcome of this
        // case.
        k.conferir();
    }
    // Looked at once after all cases, so it covers what each of them left behind: the token comes
    // in an answer and the password goes out in a request, and both must be masked in the files.
    const QMap<QString, QByteArray> salvos = arquivos();
    for (auto it = salvos.cbegin(); it != salvos.cend(); ++it) {
        EXPECT_FALSE(it.value().contains(kTokenPrescon.toUtf8())) << it.key().toStdString();
        EXPECT_FALSE(it.value().contains(kSenha)) << it.key().toStdString();
    }
}

// The download: the GET of the code (percent-encoded, no body); the document lands on the note of its
// NFS-e number while another note has that number as its RPS, saved as ".xml"; unmatched it comes in as a
// new note; answers that are no NFS-e leave the list as it was, each with a Portuguese error.
TEST_F(CidadePrescon, TheDownload) {
    QFile f(arquivo(QStringLiteral("nfse.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::string documento = f.readAll().toStdString();
    // The two notes are crossed on purpose. The first has 901 as its RPS and 77 as its NFS-e
    // number; the second has 901 as its NFS-e number and 15 as its RPS. A document 901 matched by
    // RPS would land on the wrong one.
    const auto montarNotas = [this] {
        nfse->NotasFiscais().Clear();
        TNotaFiscal* rps = nfse->NotasFiscais().New();
        rps->NFSe().IdentificacaoRps.Numero = QStringLiteral("901");
        rps->NFSe().Numero = QStringLiteral("77");
        TNotaFiscal* emitida = nfse->NotasFiscais().New();
        emitida->NFSe().Numero = QStringLiteral("901");
        emitida->NFSe().IdentificacaoRps.Numero = QStringLiteral("15");
    };
    const auto baixar = [this](const QString& codigo) -> TNFSeConsultaNFSeporRpsResponse& {
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QString(), QString(), codigo);
        return nfse->WebService().ConsultaNFSeporRps();
    };

    montarNotas();
    responderCom(QStringLiteral("ConsultarNFSePorRps"), documento);
    // The code has a blank, a slash and an ampersand. Unencoded, the "&" would end the parameter
    // early and the service would get only "AB 12/CD"; encoded it travels as "AB%2012%2FCD%26x".
    TNFSeConsultaNFSeporRpsResponse& r = baixar(QStringLiteral("AB 12/CD&x"));
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    const talvex::test::NFSeRequisicao q = aceita(QStringLiteral("ConsultarNFSePorRps"));
    EXPECT_EQ(q.method, "GET");
    EXPECT_TRUE(q.path.ends_with("/baixar")) << q.path;
    EXPECT_EQ(q.query, "codigo=AB%2012%2FCD%26x&nome=xml");
    EXPECT_EQ(q.body, "");
    // Still two notes: the document was merged into an existing one and not added as a third.
    ASSERT_EQ(nfse->NotasFiscais().Count(), 2);
    TNotaFiscal& emitida = *nfse->NotasFiscais()[1];
    EXPECT_TRUE(emitida.XmlNfse().contains(QStringLiteral("<numeroNota>901</numeroNota>")));
    EXPECT_EQ(emitida.NFSe().Tomador.RazaoSocial, "Tomadora & Filhos SA");
    EXPECT_TRUE(emitida.Confirmada);
    // The note whose RPS is 901 must receive nothing, which is the point of the crossed numbers.
    EXPECT_EQ(nfse->NotasFiscais()[0]->XmlNfse(), "");
    EXPECT_TRUE(emitida.NomeArq.endsWith(QLatin1String("-nfse.xml"))) << emitida.NomeArq.toStdString();
    EXPECT_TRUE(QFileInfo::exists(emitida.NomeArq)) << emitida.NomeArq.toStdString();

    // No note of that number: the one of the code asked for, when the document is its.
    nfse->NotasFiscais().Clear();
    // This note has no number, only the code, and it is the code found in the document. That is
    // enough to match it, and the number 901 is then filled in. The simulator goes on giving the
    // answer set above.
    nfse->NotasFiscais().New()->NFSe().CodigoVerificacao = QStringLiteral("AB12CD");
    EXPECT_EQ(codigos(baixar(QStringLiteral("AB12CD")).Erros()), QStringList());
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "901");

    // An NFS-e of another note comes in as a new note; the others stay as they were.
    nfse->NotasFiscais().Clear();
    // The code asked for belongs to the note in the list, but the document delivered carries
    // AB12CD. Trusting the request instead of the document would write note 901 over this one.
    nfse->NotasFiscais().New()->NFSe().CodigoVerificacao = QStringLiteral("ZZ99");
    EXPECT_EQ(codigos(baixar(QStringLiteral("ZZ99")).Erros()), QStringList());
    ASSERT_EQ(nfse->NotasFiscais().Count(), 2);
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "");
    EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().Numero, "901");

    // The header under its other name: the document all the same, on the note of its number.
    montarNotas();
    // Replacing the name throughout changes the opening and the closing tag together, so the
    // document remains well formed.
    responderCom(QStringLiteral("ConsultarNFSePorRps"),
                 QString::fromStdString(documento)
                     .replace(QStringLiteral("NfeCabecario"), QStringLiteral("NfeCabecalho"))
                     .toStdString());
    EXPECT_EQ(codigos(baixar(QStringLiteral("AB12CD")).Erros()), QStringList());
    ASSERT_EQ(nfse->NotasFiscais().Count(), 2);
    EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().Tomador.RazaoSocial, "Tomadora & Filhos SA");

    // An answer that is not a usable NFS-e. The content type is given only where it differs from
    // the usual XML.
    struct Caso {
        const char* nome;
        std::string corpo;
        int status;
        std::string tipo = "text/xml; charset=utf-8";
    };
    // Failures of different kinds: XML without a root, HTML with status 200 and with 500, a
    // document cut after 300 bytes, a service code in an RPC envelope, and an empty body. A status
    // of 200 alone therefore proves nothing about the content.
    const Caso falhas[] = {
        {"no root", "<?xml version=\"1.0\"?>", 200},
        {"an HTML page", "<html><body><h1>Não encontrado</h1></body></html>", 200, "text/html"},
        {"a cut document", documento.substr(0, 300), 200},
        {"an error page", "<html><body>Erro</body></html>", 500, "text/html"},
        {"the service's code", respostaPrescon("getNfse", QStringLiteral("L001")), 200},
        {"an empty answer", "", 200},
    };
    for (const Caso& k : falhas) {
        SCOPED_TRACE(k.nome);
        // The list is rebuilt for each case, so that the checks below speak of this answer and not
        // of what an earlier one might have left.
        montarNotas();
        responderCom(QStringLiteral("ConsultarNFSePorRps"), k.corpo, k.status, k.tipo);
        TNFSeConsultaNFSeporRpsResponse& e = baixar(QStringLiteral("AB12CD"));
        EXPECT_FALSE(e.Sucesso);
        ASSERT_EQ(e.Erros().Count(), 1) << textos(e.Erros());
        // The user gets a sentence and not a piece of the page or the XML received, so no "<" may
        // appear in it.
        EXPECT_FALSE(e.Erros()[0]->Descricao.contains(QLatin1Char('<'))) << textos(e.Erros());
        ASSERT_EQ(nfse->NotasFiscais().Count(), 2);
        // Note 901 is the one a good document would have filled. Its empty XML and empty taker
        // name show that a rejected answer was not partly applied.
        EXPECT_EQ(nfse->NotasFiscais()[1]->XmlNfse(), "");
        EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().Tomador.RazaoSocial, "");
    }
}

// Homologation without its address: every operation that reaches the call names the missing address.
TEST_F(CidadePrescon, HomologationWithoutAddress) {
    nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
    // A reference into the provider's own configuration, so clearing the addresses here takes
    // effect in the calls below.
    TWebserviceInfo& h = nfse->Provider()->GetConfigWebServices().Homologacao();
    h.Recepcionar.clear();
    h.GerarToken.clear();
    h.ConsultarNFSePorFaixa.clear();
    nfse->GerarToken();
    TNFSeGerarTokenResponse& r = nfse->WebService().GerarToken();
    // The missing address is reported as an ordinary error of the response, under the general code
    // X999. The call neither throws nor falls back to the production address.
    ASSERT_EQ(codigos(r.Erros()), QStringList{"X999"});
    EXPECT_EQ(
        r.Erros()[0]->Descricao,
        "Erro de Conexão: Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou "
        "Provedor.");
    // A second operation, with an address field of its own, has to end in the same code.
    nfse->ConsultarNFSePorFaixa(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{"X999"});
}

// ISSDSF 1.00: the manager's choice; the flat RPS written (its fingerprint against SHA-1 values computed
// apart) and read back, the city's notes read; the batch, its queries and the cancellation against the
// simulated city with its answers. Then ISSCampinas 1.00 and Siat on the same layout, each with what it
// does differently.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_isscampinas.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_issdsf.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_siat.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "platform/base/text_codec.h"
#include <QRegularExpression>
#include <algorithm>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// Both envelope builders, respostaDsf and the CDATA one of the query by RPS, declare ns1 with this
// value, so a change here reaches every answer envelope that is written out in these tests.
const QString kNameSpaceCidade = QStringLiteral("http://ws.cidade-teste.example/WsNFe2/LoteRps.jws");

// The city's answer as it sends it: the document escaped inside the operation's return element.
std::string respostaDsf(const char* operacao, const QString& documento, bool win1252 = false) {
    // The arguments go in through one arg call, which fills all places in a single pass, so a
    // percent sign inside the document could not be taken for a place. Escaping also touches
    // entities the document already has: "&lt;b&gt;" leaves as "&amp;lt;b&amp;gt;", is "&lt;b&gt;"
    // again once the envelope is parsed and "<b>" once the document is parsed. That is why callers
    // write document text escaped once, as for any XML.
    const QString envelope =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"%1\"?><soapenv:Envelope "
            "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><ns1:%2Response "
            "xmlns:ns1=\"%3\"><%2Return>%4</%2Return></ns1:%2Response></soapenv:Body></soapenv:Envelope>")
            .arg(win1252 ? QStringLiteral("ISO-8859-1") : QStringLiteral("utf-8"), QLatin1String(operacao),
                 kNameSpaceCidade, documento.toHtmlEscaped());
    // The bytes must agree with the encoding named in the envelope's prolog. With win1252 the
    // prolog says ISO-8859-1 while the bytes come from the Windows-1252 encoder; the accented
    // letters used here have the same byte in both, "ç" being E7 and "ã" E3. The document inside
    // still declares UTF-8, so its declaration says nothing about the bytes on the wire, and a
    // reader that decoded the text a second time by it would spoil the accents.
    return win1252 ? EncodeWin1252(envelope).toStdString() : envelope.toUtf8().toStdString();
}

// Wraps the content in an answer root under the prefix ns1. No default namespace is declared, so
// elements the caller writes without a prefix stand in no namespace, while those written as
// "ns1:Nota" fall in the root's own; AnswersWithPrefixedElements depends on this prefix being
// declared here.
QString lote(const QString& raiz, const QString& conteudo) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ns1:%1 "
                          "xmlns:ns1=\"http://localhost:8080/WsNFe2/lote\" "
                          "xmlns:tipos=\"http://localhost:8080/WsNFe2/tp\">%2</ns1:%1>")
        .arg(raiz, conteudo);
}

} // namespace

// proISSDSF: 1.00 is this class; a version without a class gives no provider.
TEST(ISSDSFGerenciador, TheClassOfEachVersion) {
    // Two versions are enough to show the rule: one that has a class and one that has none. The
    // same city lines serve both, so the version is the one thing that can change the outcome.
    for (const char* versao : {"1.00", "2.01"}) {
        SCOPED_TRACE(versao);
        TRUVeNFSeX c;
        // The lines follow the INI form, with the city's code as the section name. That number
        // must equal the one given to SetCodigoMunicipio below, and the lines are put in first so
        // that they are in place when the code is set.
        c.Configuracoes().WebServices().Params =
            QStringLiteral("[3303500]\nNome=Nova Iguaçu\nUF=RJ\nProvedor=ISSDSF\nVersao=%1\n")
                .arg(QLatin1String(versao))
                .split(QLatin1Char('\n'));
        c.Configuracoes().Geral().SetCodigoMunicipio(3303500);
        const auto p = TRUVeNFSeXProviderManager::GetProvider(c);
        // For 2.01 p is null, and dynamic_cast of a null pointer is null again, so the comparison
        // needs no guard of its own.
        EXPECT_EQ(dynamic_cast<pv::TRUVeNFSeProviderISSDSF*>(p.get()) != nullptr,
                  QByteArray(versao) == "1.00");
        // The check above would also hold if some other class were given for 2.01; this one
        // demands that no provider comes back at all.
        if (QByteArray(versao) != "1.00")
            EXPECT_EQ(p, nullptr);
    }
}

// The shipped table: Nova Iguaçu, Teresina and Uberlândia on this layout without a version, each one
// plain-http address the city's own in both environments (so shown as not encrypted), no service namespace
// given; the system's cities on its 2.03 layout (Campinas, Campo Grande) are not sent here.
TEST(ISSDSFTabelaCidades, TheLayoutsCitiesAndTheirHttpAddresses) {
    // This is the program's own table and not the Params of one component, so the test reads what
    // every installation starts from and must be changed together with the table's entries for
    // these cities.
    const TabelaCidades& t = TabelaCidadesDoPrograma();
    const struct {
        int codigo;
        const char* url;
    } cidades[] = {
        {3303500, "http://www.notamaisfacil.novaiguacu.rj.gov.br/WsNFe2/LoteRps.jws"},
        {2211001, "http://www.issdigitalthe.com.br/WsNFe2/LoteRps.jws"},
        {3170206, "http://udigital.uberlandia.mg.gov.br/WsNFe2/LoteRps.jws"},
    };
    for (const auto& cidade : cidades) {
        const QString c = QString::number(cidade.codigo);
        SCOPED_TRACE(c.toStdString());
        EXPECT_EQ(t.ReadString(c, QStringLiteral("Provedor")), "ISSDSF");
        EXPECT_EQ(t.ReadString(c, QStringLiteral("Versao")), "");
        const QString url = QString::fromLatin1(cidade.url);
        EXPECT_EQ(t.ReadString(c, QStringLiteral("ProRecepcionar")), url);
        EXPECT_EQ(t.ReadString(c, QStringLiteral("HomRecepcionar")), url);
        // The positive answer means little without the negative one that follows, which asks for
        // the same address under another code. For 3303500 the other city is 2211001, and for the
        // remaining two it is 3303500, so the code asked for is never the address's own.
        EXPECT_TRUE(EnderecoHttpDaTabela(t, cidade.codigo, url));
        // Another city's address is not this city's.
        EXPECT_FALSE(EnderecoHttpDaTabela(t, cidade.codigo == 3303500 ? 2211001 : 3303500, url));
    }
    // The system's cities on its 2.03 layout, which publish no address of that layout.
    for (const auto& [codigo, provedor] :
         {std::pair{"3509502", "ISSCampinas"}, std::pair{"5002704", "ISSDSF"}}) {
        const QString c = QString::fromLatin1(codigo);
        EXPECT_EQ(t.ReadString(c, QStringLiteral("Provedor")), QLatin1String(provedor)) << codigo;
        EXPECT_EQ(t.ReadString(c, QStringLiteral("Versao")), "2.03") << codigo;
        EXPECT_EQ(t.ReadString(c, QStringLiteral("ProRecepcionar")), "") << codigo;
    }
}

// The city most ISSDSF tests run against. It adds to the common fixture an issuer with a municipal
// registration, a typed handle on the provider and the note file. The tests share the state
// through nfse: they load or build notes in its list, set the city's next answer, call an
// operation and then read both the response object and the request that was sent.
class CidadeISSDSF : public CidadeDoProvedor {
protected:
    // The order matters: the base part comes first because nfse is used right after it, the
    // factory goes in before the city's code is set, and SetProvider is checked last. A failed
    // ASSERT in SetUp keeps the test body from running, so no test works on a null provider.
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        // This registration opens the fingerprints, filled with zeros to eleven digits: 317903
        // becomes 00000317903. Changing it here means changing the expected texts, their SHA-1
        // values and the requests compared below.
        c.Geral().Emitente.InscMun = QStringLiteral("317903");
        // The outer blanks, the tab and the accent are deliberate input for the batch header,
        // which must carry the name as "Oficina Sao Jorge Ltda": trimmed, the tab turned into one
        // blank and the accent dropped.
        c.Geral().Emitente.RazSocial = QStringLiteral("  Oficina São Jorge\tLtda ");
        montar<pv::TRUVeNFSeProviderISSDSF>(QStringLiteral("TRUVeNFSeProviderISSDSF"),
                                            QStringLiteral("nfse/DSF"));
        // Nova Iguaçu, whose TOM code every request carries (the city's setting makes the provider again).
        nfse->SetFabricaProvider([this](TRUVeNFSeX& x) {
            // The assignment is also the returned value, so the component and the fixture hold the
            // same provider, and each time the factory runs provedorDSF follows to the newest one.
            // Without it a test could change the settings of a provider the component has already
            // replaced.
            return provedorDSF = TRUVeNFSeXProvider::Criar<pv::TRUVeNFSeProviderISSDSF>(x);
        });
        // Set after the factory, so that the provider made for this city is the one provedorDSF
        // holds. The requests then carry the city as 5869, and answers that say 5869 are read back
        // as 3303500.
        c.Geral().SetCodigoMunicipio(3303500);
        ASSERT_TRUE(nfse->SetProvider());
        arquivoNota = arquivo(QStringLiteral("rps.xml"));
    }
    // Typed as the concrete class because the fingerprint functions and the RPS writer are called
    // with it directly, beside the calls that go through nfse. It is filled by the factory and so
    // usable once SetUp is done.
    std::shared_ptr<pv::TRUVeNFSeProviderISSDSF> provedorDSF;
};

// The RPS read from the city's layout: TOM codes to IBGE (and the taker's city named from the table),
// "<br >" a line break, the items and deductions with their totals (both spellings of subcontracting).
TEST_F(CidadeISSDSF, TheRpsReadBack) {
    // The reference points into a note that the component's list owns; it is read here before the
    // cases below add more notes to that list.
    TNFSe& x = carregar().NFSe();
    EXPECT_EQ(x.tpXML, TtpXML::txmlRPS);
    EXPECT_EQ(x.IdentificacaoRps.Numero, "15");
    EXPECT_EQ(x.IdentificacaoRps.Serie, "NF");
    // The time zone is taken from the value that was read, so the comparison is about the clock
    // time in the document and gives the same result on a machine in any zone. The Competencia
    // check of TheNotesOtherNamesAndWhatItDerives does the same.
    EXPECT_EQ(x.DataEmissaoRps, QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30), x.DataEmissaoRps.timeZone()));
    EXPECT_EQ(x.Tomador.Endereco.CodigoMunicipio, "3304557");
    EXPECT_EQ(x.Tomador.Endereco.xMunicipio, "Rio de Janeiro");
    EXPECT_EQ(x.Tomador.Endereco.UF, "RJ");
    EXPECT_EQ(x.Tomador.RazaoSocial, "Cliente & Filhos Ltda");
    EXPECT_EQ(x.Servico.CodigoMunicipio, "3303500");
    EXPECT_EQ(x.OutrasInformacoes, "Revisão completa\r\ntroca de óleo");
    EXPECT_EQ(x.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
    EXPECT_DOUBLE_EQ(x.Servico.Valores.Aliquota, 2.5);
    ASSERT_EQ(x.Servico.ItemServico.Count(), 2);
    EXPECT_EQ(x.Servico.ItemServico[1]->Tributavel, TnfseSimNao::snNao);
    // The second item is not taxable and still counts here: the total is that of the items,
    // 300.50, with the deduction of 50 kept apart in ValorDeducoes. The RPS fingerprint later
    // takes the difference, 250.50.
    EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorServicos, 300.5);
    ASSERT_EQ(x.Servico.Deducao.Count(), 1);
    EXPECT_EQ(x.Servico.Deducao[0]->TipoDeducao, TTipoDeducao::tdSubEmpreitada);
    EXPECT_EQ(x.Servico.Deducao[0]->DeducaoPor, TDeducaoPor::dpValor);
    EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorDeducoes, 50);
    EXPECT_EQ(x.Prestador.Contato.Telefone, "2126671234");

    // The codes read back: situation and collection type in any case, an unknown or empty one keeping the
    // note's value with an alert naming the element; both spellings of subcontracting.
    const QString rps = QString::fromUtf8([this] {
        // The file is read as plain text and not through the reader, because each case needs to
        // change a single piece of the markup before it is parsed.
        QFile f(arquivo(QStringLiteral("rps.xml")));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }());
    // One case swaps the text "de" for "para" and states the three codes the note must end with,
    // so that a change in one element is also seen to leave the other two alone.
    struct Caso {
        const char* de;
        const char* para;
        TStatusRPS situacao;
        TnfseSituacaoTributaria retido;
        TTipoDeducao deducao;
        // Empty means that the note must have no alert at all. The loop tests the first character
        // through the pointer, so this may be empty but not null.
        const char* alerta = "";
    };
    // An unknown or empty situation or collection type leaves srNormal and stNormal, the values a
    // new note begins with, and is reported. An unknown deduction text is treated differently:
    // "Outra" becomes tdNenhum and no alert is expected. Letter case does not matter for the
    // letters nor for the two spellings of subcontracting.
    const Caso casos[] = {
        {"<SituacaoRPS>N</SituacaoRPS>", "<SituacaoRPS>n</SituacaoRPS>", TStatusRPS::srNormal,
         TnfseSituacaoTributaria::stNormal, TTipoDeducao::tdSubEmpreitada},
        {"<SituacaoRPS>N</SituacaoRPS>", "<SituacaoRPS>c</SituacaoRPS>", TStatusRPS::srCancelado,
         TnfseSituacaoTributaria::stNormal, TTipoDeducao::tdSubEmpreitada},
        {"<SituacaoRPS>N</SituacaoRPS>", "<SituacaoRPS></SituacaoRPS>", TStatusRPS::srNormal,
         TnfseSituacaoTributaria::stNormal, TTipoDeducao::tdSubEmpreitada, "SituacaoRPS: '' não é N"},
        {"<SituacaoRPS>N</SituacaoRPS>", "<SituacaoRPS>X</SituacaoRPS>", TStatusRPS::srNormal,
         TnfseSituacaoTributaria::stNormal, TTipoDeducao::tdSubEmpreitada, "SituacaoRPS: 'X' não é N"},
        {"<TipoRecolhimento>A</TipoRecolhimento>", "<TipoRecolhimento>r</TipoRecolhimento>",
         TStatusRPS::srNormal, TnfseSituacaoTributaria::stRetencao, TTipoDeducao::tdSubEmpreitada},
        {"<TipoRecolhimento>A</TipoRecolhimento>", "<TipoRecolhimento></TipoRecolhimento>",
         TStatusRPS::srNormal, TnfseSituacaoTributaria::stNormal, TTipoDeducao::tdSubEmpreitada,
         "TipoRecolhimento: '' não é A"},
        {"Despesas com Sub-empreitada", "DESPESAS COM SUBEMPREITADA", TStatusRPS::srNormal,
         TnfseSituacaoTributaria::stNormal, TTipoDeducao::tdSubEmpreitada},
        {"Despesas com Sub-empreitada", "Outra", TStatusRPS::srNormal, TnfseSituacaoTributaria::stNormal,
         TTipoDeducao::tdNenhum},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.para);
        // Each case reads into a new note, so that a value kept from before the reading is the one
        // a new note has and not the result of the previous case.
        TNotaFiscal* n = nfse->NotasFiscais().New();
        // Stops the case when the fixture file could not be read or no longer holds the piece;
        // otherwise the replacement would change nothing and the case would pass or fail on the
        // untouched RPS.
        ASSERT_TRUE(rps.contains(QLatin1String(k.de)));
        // The replacement works in place, so it is made on a copy and rps stays whole for the
        // cases that follow.
        n->LerXML(QString(rps).replace(QLatin1String(k.de), QLatin1String(k.para)));
        EXPECT_EQ(n->NFSe().StatusRps, k.situacao);
        EXPECT_EQ(n->NFSe().Servico.Valores.IssRetido, k.retido);
        EXPECT_EQ(n->NFSe().Servico.Deducao[0]->TipoDeducao, k.deducao);
        if (*k.alerta)
            EXPECT_TRUE(n->Alertas().startsWith(QString::fromUtf8(k.alerta))) << n->Alertas().toStdString();
        else
            EXPECT_EQ(n->Alertas(), "");
    }

    // A text naming the note's elements leaves the RPS an RPS.
    TNotaFiscal* d = nfse->NotasFiscais().New();
    // The names stand in the text without angle brackets. Deciding between RPS and note by looking
    // for the bare words would turn this RPS into a note, and its number 15 would then be looked
    // for in the wrong elements; the three checks would all show it.
    d->LerXML(QString(rps).replace(QStringLiteral("troca de óleo"),
                                   QStringLiteral("troca de óleo (NumeroNota e NumeroNFe: 12)")));
    EXPECT_EQ(d->NFSe().tpXML, TtpXML::txmlRPS);
    EXPECT_EQ(d->NFSe().IdentificacaoRps.Numero, "15");
    EXPECT_EQ(d->NFSe().OutrasInformacoes, "Revisão completa\r\ntroca de óleo (NumeroNota e NumeroNFe: 12)");
}

// The note the city returns: its number and code, the processing date or else the RPS's, the link; a note
// without its service group keeps the note's values and still derives the totals.
TEST_F(CidadeISSDSF, TheCitysNoteRead) {
    // The first place takes an optional processing date and the second the service elements, so
    // the three blocks below can leave either out. The link is escaped twice on purpose: parsing
    // turns "&amp;amp;" into "&amp;", and the reader must still turn that into "&".
    const QString nota = QStringLiteral(
        "<Nota><NumeroNota>901</NumeroNota><CodigoVerificao>AB12CD</CodigoVerificao><NumeroLote>77</"
        "NumeroLote>"
        "<DataEmissaoRPS>2024-03-05T10:20:30</DataEmissaoRPS>%1<SituacaoRPS>n</SituacaoRPS>"
        "<RazaoSocialPrestador>Oficina</RazaoSocialPrestador><InscricaoMunicipalPrestador>317903"
        "</InscricaoMunicipalPrestador><NumeroRPS>15</NumeroRPS><SerieRPS>NF</SerieRPS>"
        "<RazaoSocialTomador>Cliente</RazaoSocialTomador><CidadeTomador>5869</CidadeTomador>"
        "<TipoRecolhimento>r</TipoRecolhimento>%2<URLNotaFiscal>https://nf.example/n?a=1&amp;amp;b=2"
        "</URLNotaFiscal><Itens><Item><DiscriminacaoServico>Revisão</DiscriminacaoServico><Quantidade>1"
        "</Quantidade><ValorUnitario>200</ValorUnitario><ValorTotal>200</ValorTotal></Item></Itens></Nota>");
    // The elements that count as the service group. They carry the numbers of the derived values:
    // a rate of 5 and a PIS of 1.5, to be applied to the item's 200. The Tributacao "H" is what
    // the first block expects to see as an issuer under Simples Nacional.
    const QString servico = QStringLiteral(
        "<CodigoAtividade>452000100</CodigoAtividade><MunicipioPrestacao>5869</MunicipioPrestacao>"
        "<AliquotaAtividade>5</AliquotaAtividade><ValorPIS>1.5</ValorPIS><ValorCOFINS>0</ValorCOFINS>"
        "<ValorINSS>0</ValorINSS><ValorIR>0</ValorIR><ValorCSLL>0</ValorCSLL><Operacao>A</Operacao>"
        "<Tributacao>H</Tributacao>");
    {
        TNotaFiscal* n = nfse->NotasFiscais().New();
        n->LerXML(
            nota.arg(QStringLiteral("<DataProcessamento>2024-03-06T08:00:00</DataProcessamento>"), servico));
        const TNFSe& x = n->NFSe();
        EXPECT_EQ(x.tpXML, TtpXML::txmlNFSe);
        EXPECT_EQ(x.Numero, "901");
        EXPECT_EQ(x.CodigoVerificacao, "AB12CD");
        // The two dates have different sources: the issue date is the processing date, 6 March,
        // while the competence stays with the RPS's date, 5 March.
        EXPECT_EQ(x.DataEmissao.date(), QDate(2024, 3, 6));
        EXPECT_EQ(x.Competencia.date(), QDate(2024, 3, 5));
        EXPECT_EQ(x.StatusRps, TStatusRPS::srNormal);
        EXPECT_EQ(x.Tomador.Endereco.CodigoMunicipio, "3303500");
        EXPECT_EQ(x.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
        EXPECT_EQ(x.OptanteSimplesNacional, TnfseSimNao::snSim);
        // The collection type "r" means withheld, so 5% of 200 gives 10 of withheld ISS, and the
        // net value loses both this and the PIS: 200 - 1.5 - 10 = 188.5.
        EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorIssRetido, 10);
        EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorLiquidoNfse, 200 - 1.5 - 10);
        EXPECT_EQ(x.Link, "https://nf.example/n?a=1&b=2");
        // The letter is kept on the note in upper case although the document has "r", so later
        // comparisons need not care how the city wrote it.
        EXPECT_EQ(x.TipoRecolhimento, "R");
    }
    {
        TNotaFiscal* n = nfse->NotasFiscais().New();
        // With both places empty the note has no processing date and no service group. The issue
        // date falls back to the RPS's date.
        n->LerXML(nota.arg(QString(), QString()));
        const TNFSe& x = n->NFSe();
        EXPECT_EQ(x.DataEmissao, x.DataEmissaoRps);
        EXPECT_TRUE(x.Servico.CodigoCnae.isEmpty());
        // The document still has TipoRecolhimento "r" here, yet the ISS stays normal: the
        // collection type counts only together with the service group. The same holds for the
        // rate, which stays 0, so the base and the net value are both the item's 200.
        EXPECT_EQ(x.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
        EXPECT_DOUBLE_EQ(x.Servico.Valores.Aliquota, 0);
        EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorServicos, 200);
        EXPECT_DOUBLE_EQ(x.Servico.Valores.BaseCalculo, 200);
        EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorLiquidoNfse, 200);
    }
    {
        // Without the provider's or the taker's name the note leaves that party as it was, though it gives
        // the party's other elements.
        QString semNomes = nota.arg(QString(), servico);
        // Only the two name elements are taken out; the registration 317903 and the city 5869
        // remain in the document. Their absence from the note below therefore shows that a party
        // is read by the presence of its name.
        semNomes.remove(QStringLiteral("<RazaoSocialPrestador>Oficina</RazaoSocialPrestador>"))
            .remove(QStringLiteral("<RazaoSocialTomador>Cliente</RazaoSocialTomador>"));
        TNotaFiscal* n = nfse->NotasFiscais().New();
        n->LerXML(semNomes);
        const TNFSe& x = n->NFSe();
        EXPECT_EQ(x.Numero, "901");
        EXPECT_TRUE(x.Prestador.IdentificacaoPrestador.InscricaoMunicipal.isEmpty());
        EXPECT_TRUE(x.Tomador.Endereco.CodigoMunicipio.isEmpty());
        // The service group is read as usual, which shows that leaving out the two parties does
        // not end the reading of the note.
        EXPECT_EQ(x.Servico.CodigoCnae, "452000100");
    }
}

// The note's header under the city's other names (its number as "NumeroNFe", its code spelt right beside
// the misspelt one), the provider's telephone; and what the note derives of its codes: the nature of its
// operation, the materials deducted, the ISS from the rate when not withheld.
TEST_F(CidadeISSDSF, TheNotesOtherNamesAndWhatItDerives) {
    // NumeroNota is present but empty, so it must not win over NumeroNFe with 902; likewise the
    // rightly spelt code EF34 must win over "errado". The two places take the operation and the
    // taxation letters of each case.
    const QString nota = QStringLiteral(
        "<Nota><NumeroNota></NumeroNota><NumeroNFe>902</NumeroNFe><CodigoVerificao>errado</CodigoVerificao>"
        "<CodigoVerificacao>EF34</CodigoVerificacao><DataEmissaoRPS>2024-03-05T10:20:30</DataEmissaoRPS>"
        "<RazaoSocialPrestador>Oficina</RazaoSocialPrestador><DDDPrestador>019</DDDPrestador>"
        "<TelefonePrestador>32345678</TelefonePrestador><CodigoAtividade>452000100</CodigoAtividade>"
        "<MunicipioPrestacao>5869</MunicipioPrestacao><AliquotaAtividade>5</AliquotaAtividade>"
        "<ValorPIS>1.5</ValorPIS><TipoRecolhimento>A</TipoRecolhimento><Operacao>%1</Operacao>"
        "<Tributacao>%2</Tributacao><Itens><Item><DiscriminacaoServico>Revisão</DiscriminacaoServico>"
        "<Quantidade>1</Quantidade><ValorUnitario>200</ValorUnitario><ValorTotal>200</ValorTotal></Item>"
        "</Itens></Nota>");
    // Two letters go in and two derived values come out, so the table can show which letter moves
    // which value.
    struct Caso {
        const char* operacao;
        const char* tributacao;
        TnfseNaturezaOperacao natureza;
        TnfseSimNao materiais;
    };
    // From the first case to the second only the operation changes, from "A" to a lower-case "b",
    // and only the deduction of materials changes with it; the nature stays no2 while the taxation
    // is "T". With taxation "K" the nature becomes no5.
    const Caso casos[] = {
        {"A", "T", TnfseNaturezaOperacao::no2, TnfseSimNao::snNao},
        {"b", "T", TnfseNaturezaOperacao::no2, TnfseSimNao::snSim},
        {"D", "K", TnfseNaturezaOperacao::no5, TnfseSimNao::snNao},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.operacao);
        TNotaFiscal* n = nfse->NotasFiscais().New();
        n->LerXML(nota.arg(QLatin1String(k.operacao), QLatin1String(k.tributacao)));
        const TNFSe& x = n->NFSe();
        ASSERT_EQ(x.tpXML, TtpXML::txmlNFSe);
        EXPECT_EQ(x.Numero, "902");
        EXPECT_EQ(x.CodigoVerificacao, "EF34");
        // The competence takes the day of the RPS but not its time: 10:20:30 in the document
        // becomes midnight.
        EXPECT_EQ(x.Competencia, QDateTime(QDate(2024, 3, 5), QTime(0, 0), x.Competencia.timeZone()));
        // The area code and the number are joined as they come, the leading zero included: "019"
        // and "32345678" give "01932345678".
        EXPECT_EQ(x.Prestador.Contato.Telefone, "01932345678");
        EXPECT_EQ(x.Servico.CodigoTributacaoMunicipio, "452000100");
        EXPECT_EQ(x.NaturezaOperacao, k.natureza);
        EXPECT_EQ(x.DeducaoMateriais, k.materiais);
        const TValores& v = x.Servico.Valores;
        // The ISS comes from the rate, 5% of 200 = 10, since the document gives no amount. With
        // collection type "A" it is owed but not withheld, so the net value loses the PIS alone:
        // 200 - 1.5 = 198.5, while the note's total stays 200.
        EXPECT_DOUBLE_EQ(v.ValorIss, 10);
        EXPECT_DOUBLE_EQ(v.ValorIssRetido, 0);
        EXPECT_DOUBLE_EQ(v.RetencoesFederais, 1.5);
        EXPECT_DOUBLE_EQ(v.ValorLiquidoNfse, 200 - 1.5);
        EXPECT_DOUBLE_EQ(v.ValorTotalNotaFiscal, 200);
    }
}

// The fingerprint: its 94 characters as the city computes them, hashed as SHA-1 in lower-case hex (values
// computed apart); an empty series is five blanks (and "NF" in the element), an ISS neither normal nor
// withheld leaves its piece out.
TEST_F(CidadeISSDSF, TheRpsFingerprint) {
    // The cases all change this one note, and the last check reads it again through the list, so
    // the changes add up from case to case and the order of the table matters.
    TNFSe& x = carregar().NFSe();
    // The text is compared in clear before its hash, because a wrong hash alone would not tell
    // which piece moved.
    struct Caso {
        const char* nome;
        std::function<void()> mudar;
        const char* texto;
        const char* sha1;
    };
    // The first text in its pieces: registration in 11 digits, series in 5, number in 12, date in
    // 8, taxation "T" with a blank, situation N, collection N, 250.50 as cents in 15, the
    // deduction 50.00 as cents in 15, the CNAE in 10 and the taker's CNPJ in 14. That is 94
    // characters. The amount is net of the deduction: 300.50 - 50 = 250.50.
    const Caso casos[] = {
        {"as read", [] {},
         "00000317903NF   00000000001520240305T NN0000000000250500000000000050000452000100"
         "98765432000198",
         "34b8ad1ebef43fa0c323f5b1ddd7621b85f6dea5"},
        {"no series, substitution",
         [&x] {
             // The two changes act differently on the length. An empty series still takes its five
             // places, as blanks, while the substitution drops the collection letter altogether,
             // so everything after it moves one place to the left and the text has 93 characters.
             x.IdentificacaoRps.Serie.clear();
             x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stSubstituicao;
         },
         "00000317903     00000000001520240305T N0000000000250500000000000050000452000100"
         "98765432000198",
         "3f13da496d43a48a9f8f18fa3439811282b6505d"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        k.mudar();
        // Joined from the same pieces the writer hashes, so this line checks the text and the XML
        // below checks the hashing and its place in the Assinatura element.
        EXPECT_EQ(issdsf::JuntarPecas(issdsf::PecasAssinaturaRps(*provedorDSF, x)), QLatin1String(k.texto));
        QString xml, alertas;
        provedorDSF->GerarXml(x, xml, alertas);
        EXPECT_TRUE(xml.contains(QStringLiteral("<Assinatura>%1</Assinatura>").arg(QLatin1String(k.sha1))))
            << xml.toStdString();
    }
    // The note in the list is the x of the cases, whose series was cleared by the last one. The
    // written element nevertheless says "NF", so the fingerprint's blanks and the element's
    // default must be kept apart when either is changed.
    EXPECT_TRUE(nfse->NotasFiscais()[0]->GerarXML().contains(QStringLiteral("<SerieRPS>NF</SerieRPS>")));
}

// The RPS written: the fixture note as the golden RPS; then one change per case, with what its RPS holds
// and the alerts it gives.
TEST_F(CidadeISSDSF, TheRpsWritten) {
    // Uses the writer directly instead of the provider's GerarXml, which lets a case choose the
    // layout version and gives access to the writer's own list of alerts.
    const auto escrever = [this](TNFSe& x, TVersaoNFSe versao, QStringList* alertas = nullptr) {
        TNFSeW_ISSDSF w(*provedorDSF);
        // The writer gets a pointer to the note and no copy, so the note must outlive the call.
        w.NFSe = &x;
        w.VersaoNFSe = versao;
        EXPECT_TRUE(w.GerarXml());
        if (alertas)
            *alertas = w.ListaDeAlertas();
        // Set after the document was built and before its text is taken: the golden file and the
        // cases hold the RPS without an XML declaration, so one in front would break the
        // comparison.
        w.Document().SetSaveOptions({TSaveOption::XML_SAVE_NO_DECL});
        return QString::fromUtf8(w.Document().Xml()).trimmed();
    };
    QFile golden(arquivo(QStringLiteral("rps_escrito.xml")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // The whole text is compared after trimming both ends, so any change in the order of elements,
    // in a number's format or in inner white space shows up. A change meant for the layout must be
    // made in the golden file as well.
    EXPECT_EQ(escrever(carregar().NFSe(), TVersaoNFSe::ve100).toStdString(),
              QString::fromUtf8(golden.readAll()).trimmed().toStdString());

    // Each case gives pieces that must appear somewhere in the written RPS. Several pieces run
    // over neighbouring elements, so they check the order of the elements as well as the values.
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&)> mudar;
        QStringList contem;
        int alertasMaximo = 0;
        // The version does more than choose the writer's layout: for a case on 1.00 the loop also
        // demands that no service code be written.
        TVersaoNFSe versao = TVersaoNFSe::ve100;
    };
    // The telephone cases share one rule: only the digits count, the last eight are the number and
    // those before them the area code. Ten digits give 21 and 26671234, eleven give 021 and
    // 87654321. With nine, "98765-4321", the area code is written empty and the first 9 does not
    // appear.
    const Caso casos[] = {
        {"amounts whole and fractional, rates with four places",
         [](TNFSe& x) {
             // The three amounts cover the number formats: a whole 100 is written without
             // decimals, 12.5 with two as "12.50", and an untouched zero as "0". Rates have four
             // places whatever their value, so 0.65 becomes "0.6500".
             x.Servico.Valores.ValorPis = 100;
             x.Servico.Valores.ValorCofins = 12.5;
             x.Servico.Valores.AliquotaPis = 0.65;
         },
         {"<ValorPIS>100</ValorPIS><ValorCOFINS>12.50</ValorCOFINS><ValorINSS>0</ValorINSS>",
          "<AliquotaAtividade>2.5000</AliquotaAtividade>", "<AliquotaPIS>0.6500</AliquotaPIS>"}},
        {"no series of provision",
         [](TNFSe& x) { x.SeriePrestacao.clear(); },
         {"<SeriePrestacao>99</SeriePrestacao>"}},
        {"ten digits of telephone",
         [](TNFSe& x) { x.Prestador.Contato.Telefone = QStringLiteral("(21) 2667-1234"); },
         {"<DDDPrestador>21</DDDPrestador><TelefonePrestador>26671234</TelefonePrestador>"}},
        {"eleven digits",
         [](TNFSe& x) { x.Prestador.Contato.Telefone = QStringLiteral("021 8765-4321"); },
         {"<DDDPrestador>021</DDDPrestador><TelefonePrestador>87654321</TelefonePrestador>"}},
        {"nine digits",
         [](TNFSe& x) { x.Prestador.Contato.Telefone = QStringLiteral("98765-4321"); },
         {"<DDDPrestador/><TelefonePrestador>87654321</TelefonePrestador>"}},
        {"1.01 writes the service code",
         [](TNFSe& x) { x.Servico.ItemListaServico = QStringLiteral("14.01"); },
         {"</CodigoAtividade><CodigoServico>1401</CodigoServico><AliquotaAtividade>"},
         0,
         TVersaoNFSe::ve101},
        {"eleven items all written, one alert",
         [](TNFSe& x) {
             // The file brings two items and nine more are added here, named from "Item 0" to
             // "Item 8", which makes eleven. The last one must still be written although the limit
             // is ten, and going over the limit gives one alert for the list and not one for each
             // item.
             for (int i = 0; i < 9; ++i)
                 x.Servico.ItemServico.New()->Descricao = QStringLiteral("Item %1").arg(i);
         },
         {"<DiscriminacaoServico>Item 8</DiscriminacaoServico>"},
         1},
        {"a CNAE of seven digits",
         [](TNFSe& x) { x.Servico.CodigoCnae = QStringLiteral("4520001"); },
         {"<CodigoAtividade>452000100</CodigoAtividade>"}},
        {"substitution tax",
         [](TNFSe& x) { x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stSubstituicao; },
         {"<TipoRecolhimento/>"}},
        {"a substituted RPS names the substituted note",
         [](TNFSe& x) {
             // Only the number of the substituted RPS is set and not its series, yet the expected
             // text has SerieRPSSubstituido "NF": the writer supplies the default there as it does
             // for the RPS's own series.
             x.RpsSubstituido.Numero = QStringLiteral("10");
             x.NfseSubstituida = QStringLiteral("880");
         },
         {"<SituacaoRPS>N</SituacaoRPS><SerieRPSSubstituido>NF</SerieRPSSubstituido><NumeroRPSSubstituido>10"
          "</NumeroRPSSubstituido><NumeroNFSeSubstituida>880</NumeroNFSeSubstituida><SeriePrestacao>"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The note is loaded anew for each case, so the changes do not add up as they do in
        // TheRpsFingerprint.
        TNFSe& x = carregar().NFSe();
        k.mudar(x);
        QStringList alertas;
        const QString xml = escrever(x, k.versao, &alertas);
        for (const QString& s : k.contem)
            EXPECT_TRUE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        // Only the alerts about the limit of ten are counted; other alerts a case may raise do not
        // disturb it.
        EXPECT_EQ(int(alertas.filter(QStringLiteral("Máximo 10")).size()), k.alertasMaximo)
            << alertas.join(QLatin1Char('\n')).toStdString();
        if (k.versao == TVersaoNFSe::ve100)
            EXPECT_FALSE(xml.contains(QStringLiteral("CodigoServico")));
    }
    // Seven CNAE digits: the fingerprint's tenth piece is the same nine characters after one zero.
    TNFSe& x = carregar().NFSe();
    // The code is completed in two steps. Zeros on the right bring 4520001 to the nine digits of
    // the element, 452000100, and a zero on the left then brings it to the ten places of the
    // fingerprint piece. Filling seven digits from the left alone would give another activity.
    x.Servico.CodigoCnae = QStringLiteral("4520001");
    EXPECT_EQ(issdsf::PecasAssinaturaRps(*provedorDSF, x)[9].texto, "0452000100");
}

namespace {

// Pairs note 901 with RPS 15 of series NF. The batch test sends RPS 15 and 16 and gets this one
// key back, and it still expects no error: an RPS for which the city gives no key does not fail
// the send.
const QString kChaves = QStringLiteral(
    "<ChavesNFSeRPS><ChaveNFSeRPS><ChaveNFe><InscricaoPrestador>317903</InscricaoPrestador><NumeroNFe>901"
    "</NumeroNFe><CodigoVerificacao>AB12CD</CodigoVerificacao></ChaveNFe><ChaveRPS><InscricaoPrestador>317903"
    "</InscricaoPrestador><SerieRPS>NF</SerieRPS><NumeroRPS>15</NumeroRPS></ChaveRPS></ChaveNFSeRPS>"
    "</ChavesNFSeRPS>");

// The number given here is the city's number for the batch, which the send must hand back as its
// Protocolo. It differs from the batch number the caller chose, so a test can tell which of the
// two was used.
QString cabecalho(const char* numeroLote) {
    return QStringLiteral("<Cabecalho><CodCidade>5869</CodCidade><Sucesso>true</Sucesso><NumeroLote>%1"
                          "</NumeroLote><CPFCNPJRemetente>12345678000195</CPFCNPJRemetente></Cabecalho>")
        .arg(QLatin1String(numeroLote));
}

} // namespace

// The batch: the first note's date and transaction flag, the later note's date, the totals (an item-less
// note with its own), the sender's name without accents; the message taken by the city (its package, the
// batch's signature, the client certificate); each note's own fingerprint signed with the certificate; the
// city's batch number then queried; the city's answers, in UTF-8 or Windows-1252, read as errors and alerts.
TEST_F(CidadeISSDSF, TheBatchAndItsAnswers) {
    // Builds the batch of two. The second note is a copy made by writing the first as XML and
    // reading that back, and it then gets its own number 16, date, single item of 80 and service
    // total. What is not changed afterwards, such as the deduction of 50, remains that of the
    // first note and shows up in the fingerprint checked below.
    const auto notas = [this] {
        carregar().NFSe().Transacao = TnfseSimNao::snNao;
        TNFSe& b = nfse->NotasFiscais().New()->NFSe();
        TNFSe& a = nfse->NotasFiscais()[0]->NFSe();
        QString xml, alertas;
        provedorDSF->GerarXml(a, xml, alertas);
        nfse->NotasFiscais()[1]->LerXML(xml);
        b.IdentificacaoRps.Numero = QStringLiteral("16");
        b.DataEmissao = QDateTime(QDate(2024, 3, 7), QTime(9, 0));
        b.Servico.ItemServico.Clear();
        TItemServicoCollectionItem& i = *b.Servico.ItemServico.New();
        // Holds an accent and the sequence "]]>", which XML does not allow as it stands in text.
        // The request must therefore carry "Peca a]]&gt;b".
        i.Descricao = QStringLiteral("Peça a]]>b");
        i.Quantidade = i.ValorUnitario = i.ValorTotal = 80;
        b.Servico.Valores.ValorServicos = 80;
    };
    notas();
    // The answer is set before the operation is called. Two names are in play: RecepcionarSincrono
    // is the operation on the program's side, enviarSincrono the element of the city's service.
    responderCom(QStringLiteral("RecepcionarSincrono"),
                 respostaDsf("enviarSincrono",
                             lote(QStringLiteral("RetornoEnvioLoteRPS"), cabecalho("4521") + kChaves)));
    nfse->Emitir(QStringLiteral("3"), TmodoEnvio::meAutomatico, false);
    // Kept by reference: the case loop further down sends again and reads the new results through
    // this same r.
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    EXPECT_TRUE(r.Sucesso);
    // The city's number 4521, not the "3" passed to Emitir. It has to be kept, because the batch
    // query that follows asks for the batch by it.
    EXPECT_EQ(r.Protocolo, "4521");
    EXPECT_EQ(r.NumeroNota, "901");
    EXPECT_EQ(r.CodigoVerificacao, "AB12CD");
    EXPECT_EQ(r.NumeroRps, "15");
    // The header expected here follows from the two notes: dates from 5 to 7 March, a count of 2
    // and services of 300.50 + 80 = 380.50. The transaction flag is false because the first note
    // was set to snNao. The first note has items, and its deduction of 50 does not enter
    // ValorTotalDeducoes.
    const QString dados = aceita(QStringLiteral("RecepcionarSincrono")).dados;
    EXPECT_TRUE(dados.contains(QStringLiteral(
        "<Cabecalho><CodCidade>5869</CodCidade><CPFCNPJRemetente>12345678000195</CPFCNPJRemetente>"
        "<RazaoSocialRemetente>Oficina Sao Jorge Ltda</RazaoSocialRemetente><transacao>false</transacao>"
        "<dtInicio>2024-03-05</dtInicio><dtFim>2024-03-07</dtFim><QtdRPS>2</QtdRPS><ValorTotalServicos>380.50"
        "</ValorTotalServicos><ValorTotalDeducoes>0</ValorTotalDeducoes><Versao>1</Versao><MetodoEnvio>WS"
        "</MetodoEnvio></Cabecalho><Lote Id=\"Lote_3\"><RPS Id=\"Rps_15\">")))
        << dados.toStdString();
    EXPECT_TRUE(dados.contains(QStringLiteral("Peca a]]&gt;b"))) << dados.toStdString();
    // The note's fingerprint: its text signed with the certificate's key (SHA-1, Base64).
    const TNFSe& n16 = nfse->NotasFiscais()[1]->NFSe();
    // The note's text differs from the RPS's in its amount: it takes the service value before the
    // deduction. For note 16 that is 80.00, written as 000000000008000 and followed by the
    // deduction 000000000005000, and not the difference of 30.00. The date is the issue date, 7
    // March, that was set on the copy.
    EXPECT_TRUE(nfse->SSL().ValidarHash(
        QByteArray("00000317903NF   00000000001620240307T NN000000000008000000000000005000"
                   "045200010098765432000198"),
        TSSLDgst::dgstSHA1, QByteArray::fromBase64(n16.Assinatura.toLatin1()), true))
        << n16.Assinatura.toStdString();

    // The batch query sends the city's number of the batch.
    responderCom(
        QStringLiteral("ConsultarLote"),
        respostaDsf("consultarLote",
                    lote(QStringLiteral("RetornoConsultaLote"),
                         cabecalho("4521") +
                             QStringLiteral("<ListaNFSe><ConsultaNFSe><InscricaoPrestador>317903"
                                            "</InscricaoPrestador><NumeroNFe>901</NumeroNFe>"
                                            "<CodigoVerificacao>AB12CD</CodigoVerificacao><SerieRPS>NF"
                                            "</SerieRPS><NumeroRPS>15</NumeroRPS><URLNotaFiscal>"
                                            "https://nf.example/?n=901&amp;c=AB12CD</URLNotaFiscal>"
                                            "</ConsultaNFSe></ListaNFSe>"))));
    // Both numbers are passed, the city's 4521 and the caller's 3, and the request is expected to
    // carry 4521 in NumeroLote.
    nfse->ConsultarLoteRps(r.Protocolo, QStringLiteral("3"));
    TNFSeConsultaLoteRpsResponse& l = nfse->WebService().ConsultaLoteRps();
    EXPECT_EQ(codigos(l.Erros()), QStringList()) << textos(l.Erros());
    EXPECT_TRUE(aceita(QStringLiteral("ConsultarLote"))
                    .dados.contains(QStringLiteral("<Versao>1</Versao><NumeroLote>4521</NumeroLote>")));
    // The query returns no complete note, only its number, code, RPS and link. These make one
    // summary, and the response itself takes the number from it. The link's "&" has passed through
    // both levels of escaping.
    ASSERT_EQ(l.Resumos().Count(), 1);
    EXPECT_EQ(l.Resumos()[0]->Link, "https://nf.example/?n=901&c=AB12CD");
    EXPECT_EQ(l.NumeroNota, "901");

    // The first error has all its parts, with marked-up text that must come out as "<b>"; the
    // second is bare text without a code, which ISSDSF is expected to list with an empty code.
    const QString erro = QStringLiteral(
        "<Erros><Erro><Codigo>1206</Codigo><Descricao>Inscrição &lt;b&gt; inválida</Descricao><ChaveRPS>"
        "<InscricaoPrestador>317903</InscricaoPrestador><SerieRPS>NF</SerieRPS><NumeroRPS>15</NumeroRPS>"
        "</ChaveRPS></Erro><Erro>Lote recusado</Erro></Erros>");
    // A case is one HTTP answer with the codes that must come out of it. Status and content type
    // default to a normal SOAP answer, so only the unusual ones state them.
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        QStringList alertas;
        int status = 200;
        std::string tipo = "text/xml; charset=utf-8";
    };
    // X201 stands for a return element that is there but empty, X999 for an answer that cannot be
    // read. The cut at 400 bytes falls inside the escaped document, so neither the document nor
    // the envelope closes. In the Windows-1252 case the HTTP header, the prolog and the bytes all
    // leave UTF-8 together.
    const Caso casos[] = {
        {"errors with the RPS, no header",
         respostaDsf("enviarSincrono", lote(QStringLiteral("RetornoEnvioLoteRPS"), erro)),
         {"1206", ""},
         {}},
        {"in Windows-1252",
         respostaDsf("enviarSincrono", lote(QStringLiteral("RetornoEnvioLoteRPS"), erro), true),
         {"1206", ""},
         {},
         200,
         "text/xml; charset=ISO-8859-1"},
        {"an alert only",
         respostaDsf(
             "enviarSincrono",
             lote(QStringLiteral("RetornoEnvioLoteRPS"),
                  cabecalho("4522") + QStringLiteral("<Alertas><Alerta><Codigo>203</Codigo><Descricao>"
                                                     "Atenção</Descricao></Alerta></Alertas>"))),
         {},
         {"203"}},
        {"an empty return", respostaDsf("enviarSincrono", QString()), {"X201"}, {}},
        {"a cut answer",
         respostaDsf("enviarSincrono", lote(QStringLiteral("RetornoEnvioLoteRPS"), erro)).substr(0, 400),
         {"X999"},
         {}},
        {"an HTML page", "<html><body><h1>Erro interno</h1></body></html>", {"X999"}, {}, 500, "text/html"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The two notes are built again for each answer, so a number stored by an earlier answer
        // cannot carry over into the next send.
        notas();
        responderCom(QStringLiteral("RecepcionarSincrono"), k.corpo, k.status, k.tipo);
        nfse->Emitir(QStringLiteral("3"), TmodoEnvio::meAutomatico, false);
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(codigos(r.Alertas()), k.alertas) << textos(r.Alertas());
        // Alerts alone do not fail the send.
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        // Picks out the cases that answer with both entries of erro, in either encoding. The same
        // texts are then expected, so the accents must survive the Windows-1252 bytes.
        if (k.erros.size() == 2) {
            EXPECT_EQ(r.Erros()[0]->Descricao, "Inscrição <b> inválida");
            // The RPS named by the error's key is given in Correcao as "RPS 15"; the second error
            // has no key and leaves the field empty.
            EXPECT_EQ(r.Erros()[0]->Correcao, "RPS 15");
            EXPECT_EQ(r.Erros()[1]->Descricao, "Lote recusado");
            EXPECT_EQ(r.Erros()[1]->Correcao, "");
        }
        // A page sent in place of an answer may be reported, but its markup must not be pasted
        // into the message the user sees.
        for (int i = 0; i < r.Erros().Count(); ++i)
            EXPECT_FALSE(r.Erros()[i]->Descricao.contains(QStringLiteral("<html"))) << textos(r.Erros());
    }
}

// A synchronous batch answers each RPS with its own key: every note takes its own number and code, matched by
// RPS number and series whatever the keys' order; a key of an RPS the batch did not send is an alert, and a
// key without its note's number refuses the answer.
TEST_F(CidadeISSDSF, EveryNoteOfTheSynchronousBatchTakesItsOwnNumber) {
    // Makes one key, pairing a note with an RPS. An empty nfe leaves the NumeroNFe element out
    // altogether instead of writing it empty, and the code then is just "CV"; for "902" it is
    // "CV902", which lets a test see that number and code came from the same key.
    const auto chave = [](const char* nfe, const char* rps, const char* serie) {
        return QStringLiteral("<ChaveNFSeRPS><ChaveNFe><InscricaoPrestador>317903</InscricaoPrestador>%1"
                              "<CodigoVerificacao>CV%2</CodigoVerificacao></ChaveNFe><ChaveRPS>"
                              "<InscricaoPrestador>317903</InscricaoPrestador><SerieRPS>%3</SerieRPS>"
                              "<NumeroRPS>%4</NumeroRPS></ChaveRPS></ChaveNFSeRPS>")
            .arg(*nfe ? QStringLiteral("<NumeroNFe>%1</NumeroNFe>").arg(QLatin1String(nfe)) : QString(),
                 QLatin1String(nfe), QLatin1String(serie), QLatin1String(rps));
    };
    // Sends a fresh batch of RPS 15 and 16, both of series NF, against an answer with the given
    // keys. The returned pointer belongs to the component, which fills the same object at the next
    // send, so a result must be checked before enviar is called again.
    const auto enviar = [&](const QString& chaves) {
        // Clearing the list ends the notes of the previous send: references to them, such as n15
        // and n16 below, must not be used after the next call.
        nfse->NotasFiscais().Clear();
        carregar();
        QString xml, alertas;
        provedorDSF->GerarXml(nfse->NotasFiscais()[0]->NFSe(), xml, alertas);
        nfse->NotasFiscais().New()->LerXML(xml);
        nfse->NotasFiscais()[1]->NFSe().IdentificacaoRps.Numero = QStringLiteral("16");
        responderCom(
            QStringLiteral("RecepcionarSincrono"),
            respostaDsf("enviarSincrono", lote(QStringLiteral("RetornoEnvioLoteRPS"),
                                               cabecalho("4521") + QStringLiteral("<ChavesNFSeRPS>") +
                                                   chaves + QStringLiteral("</ChavesNFSeRPS>"))));
        nfse->Emitir(QStringLiteral("3"), TmodoEnvio::meAutomatico, false);
        return &nfse->WebService().Emite();
    };
    // The keys come in the opposite order to the notes. Storing by position would give note 15 the
    // number 902, and the two checks below would fail.
    TNFSeEmiteResponse* r = enviar(chave("902", "16", "NF") + chave("901", "15", "NF"));
    EXPECT_EQ(codigos(r->Erros()), QStringList()) << textos(r->Erros());
    const TNFSe& n15 = nfse->NotasFiscais()[0]->NFSe();
    const TNFSe& n16 = nfse->NotasFiscais()[1]->NFSe();
    EXPECT_EQ(n15.Numero + QLatin1Char('/') + n15.CodigoVerificacao, "901/CV901");
    EXPECT_EQ(n16.Numero + QLatin1Char('/') + n16.CodigoVerificacao, "902/CV902");
    ASSERT_EQ(r->Resumos().Count(), 2);
    // The summaries keep the order of the answer, so the first one is RPS 16 although its note is
    // second in the list.
    EXPECT_EQ(r->Resumos()[0]->NumeroRps + QLatin1Char(':') + r->Resumos()[0]->NumeroNota, "16:902");

    // RPS 17 was not in the batch. Its key becomes an alert naming it and the send still succeeds,
    // while note 16, for which no key came, stays without a number.
    r = enviar(chave("901", "15", "NF") + chave("903", "17", "NF"));
    EXPECT_EQ(codigos(r->Erros()), QStringList()) << textos(r->Erros());
    ASSERT_EQ(r->Alertas().Count(), 1);
    EXPECT_TRUE(r->Alertas()[0]->Descricao.contains(QStringLiteral("RPS 17"))) << textos(r->Alertas());
    EXPECT_TRUE(nfse->NotasFiscais()[1]->NFSe().Numero.isEmpty());

    // The second key lacks its note's number. The whole answer is refused with X203, and note 15
    // gets nothing although its own key is complete, so the keys must all be checked before the
    // first one is stored.
    r = enviar(chave("901", "15", "NF") + chave("", "16", "NF"));
    EXPECT_EQ(codigos(r->Erros()), QStringList{"X203"}) << textos(r->Erros());
    EXPECT_FALSE(r->Sucesso);
    EXPECT_TRUE(nfse->NotasFiscais()[0]->NFSe().Numero.isEmpty());

    // A key's series must be the RPS's: one without a series answers no RPS of series "NF". The first
    // key's values are the answer's.
    r = enviar(chave("904", "15", "") + chave("905", "16", "NF"));
    EXPECT_EQ(codigos(r->Erros()), QStringList()) << textos(r->Erros());
    ASSERT_EQ(r->Alertas().Count(), 1);
    EXPECT_TRUE(r->Alertas()[0]->Descricao.contains(QStringLiteral("RPS 15"))) << textos(r->Alertas());
    EXPECT_TRUE(nfse->NotasFiscais()[0]->NFSe().Numero.isEmpty());
    EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().Numero, "905");
    // The response's own RPS and number come from the first key even though that key matched no
    // note: 15 and 904, while 905 was stored in note 16. They must not be taken for what a note of
    // the list holds.
    EXPECT_EQ(r->NumeroRps + QLatin1Char(':') + r->NumeroNota, "15:904");
}

// A note without items counts with its own amounts in the batch's totals (the package holds no such RPS, so
// the message is looked at as built).
TEST_F(CidadeISSDSF, AnItemlessNoteCountsItsAmounts) {
    // Switched off so that the message is built at all, since the package would refuse a batch
    // holding an RPS without items. The send is a test one, and the check reads ArquivoEnvio, the
    // message as built.
    provedorDSF->GetConfigSchemas().Validar = false;
    carregar();
    TNFSe& b = nfse->NotasFiscais().New()->NFSe();
    b.IdentificacaoRps.Numero = QStringLiteral("16");
    b.DataEmissao = QDateTime(QDate(2024, 3, 5), QTime(9, 0));
    // No item is added, so the note's own amounts are the only source. The services are 300.50 of
    // the loaded note + 100 = 400.50. The deductions are the 12.50 of this note alone; the 50 of
    // the loaded note, which has items, is not in the sum.
    b.Servico.Valores.ValorServicos = 100;
    b.Servico.Valores.ValorDeducoes = 12.5;
    nfse->Emitir(QStringLiteral("3"), TmodoEnvio::meTeste, false);
    const QString envio = nfse->WebService().Emite().ArquivoEnvio;
    EXPECT_TRUE(
        envio.contains(QStringLiteral("<ValorTotalServicos>400.50</ValorTotalServicos><ValorTotalDeducoes>"
                                      "12.50</ValorTotalDeducoes>")))
        << envio.toStdString();
}

// What is refused before anything is sent, each naming what to fill or to correct.
TEST_F(CidadeISSDSF, TheChecksBeforeSending) {
    TRUVeNFSeX& c = *nfse;
    TWebServices& w = c.WebService();
    // Operations fill different response objects, so each case returns the one its call fills, and
    // the loop can check them all through their common base.
    struct Caso {
        const char* nome;
        std::function<TNFSeWebserviceResponse&()> chamar;
        const char* codigo;
        const char* texto;
    };
    // Returns the call instead of making it, so nothing runs while the table is being built. The
    // change and the mode are captured by value because the parameters are gone when the case
    // runs; c and w live as long as the test. Inside, the order is load, change, send, so each
    // case begins with an unchanged note.
    const auto emitir = [&c, &w, this](const std::function<void(TNFSe&)>& mudar, TmodoEnvio modo) {
        return [&c, &w, this, mudar, modo]() -> TNFSeWebserviceResponse& {
            mudar(carregar().NFSe());
            c.Emitir(QStringLiteral("3"), modo, false);
            return w.Emite();
        };
    };
    // Takes the three things a cancellation requires, so that each case can leave exactly one of
    // them empty and be refused for that one alone.
    const auto cancelar = [&c, &w](const char* numero, const char* codigo, const char* motivo) {
        return [&c, &w, numero, codigo, motivo]() -> TNFSeWebserviceResponse& {
            TInfCancelamento i;
            i.NumeroNFSe = QLatin1String(numero);
            i.CodVerificacao = QLatin1String(codigo);
            i.MotCancelamento = QLatin1String(motivo);
            c.CancelarNFSe(i);
            return w.CancelaNFSe();
        };
    };
    const auto periodo = [&c, &w](bool inicio, bool fim) {
        return [&c, &w, inicio, fim]() -> TNFSeWebserviceResponse& {
            // Cleared first because the response object keeps its filter between calls. The end
            // date left by the "no start" case would otherwise still be there in the "no end"
            // case, which would then not be refused for it.
            w.ConsultaNFSe().Clear();
            TInfConsultaNFSe& i = w.ConsultaNFSe().InfConsultaNFSe();
            // Even a query declared as by number needs both dates, since the city's service looks
            // notes up by period.
            i.tpConsulta = TtpConsulta::tcPorNumero;
            if (inicio)
                i.DataInicial = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
            if (fim)
                i.DataFinal = QDateTime(QDate(2024, 3, 31), QTime(0, 0));
            c.ConsultarNFSe();
            return w.ConsultaNFSe();
        };
    };
    // Each case breaks a single requirement and must give exactly one code, and the text must name
    // the field in words the user can act on. The series "Ł" is chosen because that letter has no
    // place in Windows-1252, the code page of the fingerprint text.
    const Caso casos[] = {
        {"one at a time", emitir([](TNFSe&) {}, TmodoEnvio::meUnitario), "X001", "meUnitario"},
        {"a taker's city without TOM code",
         emitir([](TNFSe& n) { n.Tomador.Endereco.CodigoMunicipio = QStringLiteral("3303599"); },
                TmodoEnvio::meAutomatico),
         "X221", "'3303599' de Tomador.Endereco.CodigoMunicipio (CidadeTomador)"},
        {"a fingerprint field outside Windows-1252",
         emitir([](TNFSe& n) { n.IdentificacaoRps.Serie = QStringLiteral("Ł"); }, TmodoEnvio::meAutomatico),
         "X222", "IdentificacaoRps.Serie"},
        {"no batch",
         [&c, &w]() -> TNFSeWebserviceResponse& {
             c.ConsultarLoteRps(QString(), QString());
             return w.ConsultaLoteRps();
         },
         "X111", "Número do Lote não informado."},
        {"no RPS number",
         [&c, &w]() -> TNFSeWebserviceResponse& {
             c.ConsultarNFSePorRps(QString(), QStringLiteral("NF"), QString());
             return w.ConsultaNFSeporRps();
         },
         "X102", "Número do RPS/DPS não informado."},
        {"no RPS series",
         [&c, &w]() -> TNFSeWebserviceResponse& {
             c.ConsultarNFSePorRps(QStringLiteral("15"), QString(), QString());
             return w.ConsultaNFSeporRps();
         },
         "X103", "Série do Rps não informada."},
        {"no registration for the sequence",
         [&c, &w]() -> TNFSeWebserviceResponse& {
             // The registration stays empty for the cases after this one too. The period and
             // cancellation cases must still answer with their own code alone, and the
             // registration is put back only after the loop.
             c.Configuracoes().Geral().Emitente.InscMun.clear();
             c.ConsultarSeqRps();
             return w.ConsultarSeqRps();
         },
         "X129", "Emitente.InscMun não informada."},
        {"no start", periodo(false, true), "X115", "Data Inicial não informada."},
        {"no end", periodo(true, false), "X116", "Data Final não informada."},
        {"no note number", cancelar("", "AB12CD", "Erro"), "X108", "Número da NFSe não informado."},
        {"no code", cancelar("901", "", "Erro"), "X117", "Código de Verificação/Validação não informado."},
        {"no reason", cancelar("901", "AB12CD", ""), "X110", "Motivo do Cancelamento não informado."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The number of requests seen by the simulated city is taken before the call and compared
        // after it. This is what proves that the refusal came before anything went out, which the
        // error code alone would not.
        const size_t antes = sim->requisicoes().size();
        TNFSeWebserviceResponse& r = k.chamar();
        ASSERT_EQ(codigos(r.Erros()), QStringList{QLatin1String(k.codigo)}) << textos(r.Erros());
        EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QString::fromUtf8(k.texto))) << textos(r.Erros());
        EXPECT_EQ(sim->requisicoes().size(), antes);
    }
    // A range of notes is not a query of this city; homologation without the city's namespace names it.
    const size_t antes = sim->requisicoes().size();
    // A query the city's service does not offer is answered by an exception here, unlike the
    // checks above, which put an error in the response.
    EXPECT_ANY_THROW(c.ConsultarNFSePorFaixa(QStringLiteral("1"), QStringLiteral("9")));
    // Clears the homologation address's namespace and then switches to that environment. The
    // message must name HomNameSpace, the setting of the environment in use.
    provedorDSF->GetConfigWebServices().Homologacao().NameSpace.clear();
    c.Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
    // Put back because the table cleared it; without it the sequence query would stop at the
    // registration with X129 and never reach the namespace.
    c.Configuracoes().Geral().Emitente.InscMun = QStringLiteral("317903");
    c.ConsultarSeqRps();
    ASSERT_EQ(codigos(w.ConsultarSeqRps().Erros()), QStringList{"X999"});
    EXPECT_TRUE(w.ConsultarSeqRps().Erros()[0]->Descricao.contains(QStringLiteral("HomNameSpace")));
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// The queries and the cancellation: each request as the city's package has it; each returned note stored in
// the note of its RPS (or of its number), one that matches none added; one that cannot be read stores none.
TEST_F(CidadeISSDSF, TheQueriesAndTheCancellation) {
    // A note with its number and RPS as the case needs them. The rate is a parameter so that a
    // word in place of a number, such as "cinco", can make a note that is well-formed XML but
    // cannot be read.
    const auto nota = [](const char* numero, const char* rps, const char* aliquota = "5") {
        return QStringLiteral(
                   "<Nota><NumeroNota>%1</NumeroNota><CodigoVerificacao>AB12CD</CodigoVerificacao>"
                   "<NumeroRPS>%2</NumeroRPS><SerieRPS>NF</SerieRPS><DataEmissaoRPS>2024-03-05T10:20:30"
                   "</DataEmissaoRPS><RazaoSocialTomador>Cliente</RazaoSocialTomador>"
                   "<CodigoAtividade>452000100</CodigoAtividade><AliquotaAtividade>%3"
                   "</AliquotaAtividade></Nota>")
            .arg(QLatin1String(numero), QLatin1String(rps), QLatin1String(aliquota));
    };
    // By RPS: note 15 stored, a note of RPS 16 added.
    carregar();
    responderCom(QStringLiteral("ConsultarNFSePorRps"),
                 respostaDsf("consultarNFSeRps",
                             lote(QStringLiteral("RetornoConsultaNFSeRPS"),
                                  cabecalho("1") + QStringLiteral("<NotasConsultadas>") + nota("901", "15") +
                                      nota("905", "16") + QStringLiteral("</NotasConsultadas>"))));
    // The "99" is the series of provision and goes out as SeriePrestacao. It is not the series NF
    // of the RPS, by which the returned notes are matched to those in the list.
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("99"), QString());
    TNFSeConsultaNFSeporRpsResponse& q = nfse->WebService().ConsultaNFSeporRps();
    EXPECT_EQ(codigos(q.Erros()), QStringList()) << textos(q.Erros());
    EXPECT_TRUE(aceita(QStringLiteral("ConsultarNFSePorRps"))
                    .dados.contains(QStringLiteral(
                        "<transacao>false</transacao><Versao>1</Versao></Cabecalho><Lote><RPSConsulta><RPS>"
                        "<InscricaoMunicipalPrestador>317903</InscricaoMunicipalPrestador><NumeroRPS>15"
                        "</NumeroRPS><SeriePrestacao>99</SeriePrestacao></RPS></RPSConsulta></Lote>")));
    // One note was loaded and two came back: 901 belongs to RPS 15 and goes into the loaded note,
    // 905 belongs to RPS 16 and becomes the second one. The steps below build on this list of two.
    ASSERT_EQ(nfse->NotasFiscais().Count(), 2);
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "901");
    EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().Numero, "905");
    // Kept to show after the next query that a refused answer left the stored XML untouched.
    const QString guardada = nfse->NotasFiscais()[0]->XmlNfse();

    // The notes of a period: only the period sent; a note that cannot be read stores none.
    responderCom(
        QStringLiteral("ConsultarNFSe"),
        respostaDsf("consultarNota", lote(QStringLiteral("RetornoConsultaNotas"),
                                          QStringLiteral("<Notas>") + nota("902", "15") +
                                              nota("906", "17", "cinco") + QStringLiteral("</Notas>"))));
    TNFSeConsultaNFSeResponse& p = nfse->WebService().ConsultaNFSe();
    p.Clear();
    p.InfConsultaNFSe().tpConsulta = TtpConsulta::tcPorNumero;
    // Set although this city's query has no place for a number; the checks below make sure that
    // the filter is not passed on in some other element.
    p.InfConsultaNFSe().NumeroIniNFSe = QStringLiteral("900");
    p.InfConsultaNFSe().DataInicial = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
    p.InfConsultaNFSe().DataFinal = QDateTime(QDate(2024, 3, 31), QTime(0, 0));
    nfse->ConsultarNFSe();
    // The first note of the answer, 902, is readable, and only the second has the rate "cinco".
    // The query fails as a whole: the list still has two notes and the first keeps its old XML, so
    // the notes must all be read before any is stored.
    EXPECT_EQ(codigos(p.Erros()), QStringList{"X999"}) << textos(p.Erros());
    const QString periodo = aceita(QStringLiteral("ConsultarNFSe")).dados;
    EXPECT_TRUE(periodo.contains(QStringLiteral(
        "<InscricaoMunicipalPrestador>317903</InscricaoMunicipalPrestador><dtInicio>2024-03-01</dtInicio>"
        "<dtFim>2024-03-31</dtFim><Versao>1</Versao></Cabecalho>")))
        << periodo.toStdString();
    // The number sent nowhere but in the signature's base64, which changes with each run's test key.
    QString semAssinatura = periodo;
    semAssinatura.remove(QRegularExpression(QStringLiteral("<(\\w+:)?Signature[ >].*</(\\w+:)?Signature>"),
                                            QRegularExpression::DotMatchesEverythingOption));
    EXPECT_FALSE(semAssinatura.contains(QStringLiteral("900"))) << semAssinatura.toStdString();
    ASSERT_EQ(nfse->NotasFiscais().Count(), 2);
    EXPECT_EQ(nfse->NotasFiscais()[0]->XmlNfse(), guardada);

    // The last RPS number.
    responderCom(
        QStringLiteral("ConsultarSeqRps"),
        respostaDsf("consultarSequencialRps",
                    lote(QStringLiteral("RetornoConsultaSeqRps"),
                         QStringLiteral("<Cabecalho><CodCid>5869</CodCid><IMPrestador>317903</IMPrestador>"
                                        "<CPFCNPJRemetente>12345678000195</CPFCNPJRemetente>"
                                        "<NroUltimoRps>41</NroUltimoRps></Cabecalho>"))));
    nfse->ConsultarSeqRps();
    TNFSeConsultarSeqRpsResponse& s = nfse->WebService().ConsultarSeqRps();
    EXPECT_EQ(codigos(s.Erros()), QStringList()) << textos(s.Erros());
    EXPECT_TRUE(s.Sucesso);
    // This header has names of its own, CodCid and IMPrestador in place of CodCidade, in the
    // request as in the answer, so it cannot be built or read with the header of the other
    // operations.
    EXPECT_EQ(s.NroUltimoRps, 41);
    EXPECT_TRUE(aceita(QStringLiteral("ConsultarSeqRps"))
                    .dados.contains(QStringLiteral("<Cabecalho><CodCid>5869</CodCid><IMPrestador>317903")));

    // The cancellation: a note without its number matched by its RPS, another note added.
    responderCom(
        QStringLiteral("Cancelar"),
        respostaDsf("cancelar",
                    lote(QStringLiteral("RetornoCancelamentoNFSe"),
                         cabecalho("1") +
                             QStringLiteral("<NotasCanceladas><Nota><InscricaoMunicipalPrestador>317903"
                                            "</InscricaoMunicipalPrestador><NumeroRPS>16</NumeroRPS>"
                                            "<CodigoVerificacao>AB12CD</CodigoVerificacao></Nota>") +
                             nota("990", "30") + QStringLiteral("</NotasCanceladas>"))));
    TInfCancelamento i;
    i.NumeroNFSe = QStringLiteral("905");
    i.CodVerificacao = QStringLiteral("AB12CD");
    // Holds an "&" so that the check on the request also covers the escaping of text typed by the
    // user.
    i.MotCancelamento = QStringLiteral("Valor & tomador errados");
    nfse->CancelarNFSe(i);
    TNFSeCancelaNFSeResponse& k = nfse->WebService().CancelaNFSe();
    EXPECT_EQ(codigos(k.Erros()), QStringList()) << textos(k.Erros());
    EXPECT_TRUE(k.Sucesso);
    EXPECT_TRUE(
        aceita(QStringLiteral("Cancelar"))
            .dados.contains(QStringLiteral(
                "<Lote><Nota><InscricaoMunicipalPrestador>317903</InscricaoMunicipalPrestador><NumeroNota>"
                "905</NumeroNota><CodigoVerificacao>AB12CD</CodigoVerificacao><MotivoCancelamento>Valor "
                "&amp; tomador errados</MotivoCancelamento></Nota></Lote>")));
    // Two notes came back. The one without a number names RPS 16, which is already in the list,
    // and adds nothing; the other, 990 of RPS 30, matches no note and becomes the third.
    ASSERT_EQ(nfse->NotasFiscais().Count(), 3);
    EXPECT_TRUE(nfse->NotasFiscais()[1]->XmlNfse().contains(QStringLiteral("<CodigoVerificacao>AB12CD")))
        << nfse->NotasFiscais()[1]->XmlNfse().toStdString();
    EXPECT_EQ(nfse->NotasFiscais()[2]->NFSe().Numero, "990");
}

// The queries' headers: the batch's arrival in the city's time, and a sequence answer without its last RPS
// number is no answer.
TEST_F(CidadeISSDSF, TheQueryHeaders) {
    responderCom(QStringLiteral("ConsultarLote"),
                 respostaDsf("consultarLote",
                             lote(QStringLiteral("RetornoConsultaLote"),
                                  QStringLiteral("<Cabecalho><NumeroLote>4521</NumeroLote><DataEnvioLote>"
                                                 "2024-03-07T10:15:00</DataEnvioLote></Cabecalho>"))));
    // The header gives a batch number and an arrival time but no list of notes; the query is still
    // expected to take both. The time is compared by date and hour separately, which keeps the
    // time zone out of the check.
    nfse->ConsultarLoteRps(QStringLiteral("4521"), QStringLiteral("3"));
    TNFSeConsultaLoteRpsResponse& l = nfse->WebService().ConsultaLoteRps();
    EXPECT_EQ(l.Protocolo, "4521");
    EXPECT_EQ(l.Data.date(), QDate(2024, 3, 7));
    EXPECT_EQ(l.Data.time(), QTime(10, 15));

    // A day the city spells otherwise is an alert: the batch's notes are still read.
    responderCom(QStringLiteral("ConsultarLote"),
                 respostaDsf("consultarLote",
                             lote(QStringLiteral("RetornoConsultaLote"),
                                  QStringLiteral("<Cabecalho><NumeroLote>4522</NumeroLote><DataEnvioLote>"
                                                 "07/03/2024 10h15</DataEnvioLote></Cabecalho><ListaNFSe>"
                                                 "<ConsultaNFSe><NumeroNFe>905</NumeroNFe><CodigoVerificacao>"
                                                 "AB12CD</CodigoVerificacao><NumeroRPS>16</NumeroRPS>"
                                                 "</ConsultaNFSe></ListaNFSe>"))));
    nfse->ConsultarLoteRps(QStringLiteral("4522"), QStringLiteral("3"));
    // The same object as l above, now filled by the second query, so the first query's values can
    // no longer be read through either name.
    TNFSeConsultaLoteRpsResponse& m = nfse->WebService().ConsultaLoteRps();
    EXPECT_EQ(codigos(m.Erros()), QStringList()) << textos(m.Erros());
    EXPECT_NE(textos(m.Alertas()).find("DataEnvioLote"), std::string::npos) << textos(m.Alertas());
    // The date that could not be read leaves Data invalid and not at the 7 March of the query
    // before, so old values must be cleared at the start of a query.
    EXPECT_FALSE(m.Data.isValid());
    EXPECT_EQ(m.NumeroNota, "905");
    EXPECT_EQ(m.CodigoVerificacao, "AB12CD");

    responderCom(QStringLiteral("ConsultarSeqRps"),
                 respostaDsf("consultarSequencialRps",
                             lote(QStringLiteral("RetornoConsultaSeqRps"),
                                  QStringLiteral("<Cabecalho><CodCid>5869</CodCid></Cabecalho>"))));
    nfse->ConsultarSeqRps();
    TNFSeConsultarSeqRpsResponse& s = nfse->WebService().ConsultarSeqRps();
    // An answer without the element gives X230, whereas an element with an unusable value gives
    // X999 in the loop below. The caller can thus tell a city that said nothing from one whose
    // number cannot be read.
    EXPECT_EQ(codigos(s.Erros()), QStringList({QStringLiteral("X230")})) << textos(s.Erros());
    EXPECT_FALSE(s.Sucesso);

    // A last number that is none (empty, or not digits) is no answer either, never a zero to number from.
    for (const char* ultimo : {"", "4l"}) {
        // The "4l" ends in the letter l. A lenient conversion would stop there and give 4, and the
        // numbering would go on from a wrong number; the value has to be refused as a whole.
        SCOPED_TRACE(ultimo);
        responderCom(QStringLiteral("ConsultarSeqRps"),
                     respostaDsf("consultarSequencialRps",
                                 lote(QStringLiteral("RetornoConsultaSeqRps"),
                                      QStringLiteral("<Cabecalho><CodCid>5869</CodCid><NroUltimoRps>%1"
                                                     "</NroUltimoRps></Cabecalho>")
                                          .arg(QLatin1String(ultimo)))));
        nfse->ConsultarSeqRps();
        TNFSeConsultarSeqRpsResponse& e = nfse->WebService().ConsultarSeqRps();
        EXPECT_EQ(codigos(e.Erros()), QStringList({QStringLiteral("X999")})) << textos(e.Erros());
        EXPECT_NE(textos(e.Erros()).find("NroUltimoRps"), std::string::npos) << textos(e.Erros());
        EXPECT_FALSE(e.Sucesso);
    }
}

// A city that qualifies every element of its answer with the answer's prefix: the lists are found as well.
TEST_F(CidadeISSDSF, AnswersWithPrefixedElements) {
    // One note of RPS 15 is in the list before the three operations run, so the notes of the
    // answers have something to be matched with.
    carregar();
    const QString nota = QStringLiteral(
        "<ns1:Nota><ns1:NumeroNota>%1</ns1:NumeroNota><ns1:CodigoVerificacao>AB12CD</ns1:CodigoVerificacao>"
        "<ns1:NumeroRPS>%2</ns1:NumeroRPS><ns1:SerieRPS>NF</ns1:SerieRPS><ns1:DataEmissaoRPS>"
        "2024-03-05T10:20:30</ns1:DataEmissaoRPS><ns1:RazaoSocialTomador>Cliente</ns1:RazaoSocialTomador>"
        "<ns1:CodigoAtividade>452000100</ns1:CodigoAtividade><ns1:AliquotaAtividade>5"
        "</ns1:AliquotaAtividade></ns1:Nota>");
    // The four names of one operation: the program's name for it, the element of the city's
    // service, the root of the answer document and the list that holds the notes in it. A name
    // that does not fit its row would make the answer unreadable for a reason other than the
    // prefix.
    const struct {
        const char* operacao;
        const char* servico;
        const char* raiz;
        const char* lista;
    } casos[] = {{"ConsultarNFSePorRps", "consultarNFSeRps", "RetornoConsultaNFSeRPS", "NotasConsultadas"},
                 {"ConsultarNFSe", "consultarNota", "RetornoConsultaNotas", "Notas"},
                 {"Cancelar", "cancelar", "RetornoCancelamentoNFSe", "NotasCanceladas"}};
    int numero = 901;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.operacao);
        // Each operation returns a number of its own, 901, 902 and 903, so finding a note by it
        // shows that this answer was stored and not an earlier one.
        const QString n = QString::number(numero++);
        responderCom(
            QLatin1String(c.operacao),
            respostaDsf(c.servico, lote(QLatin1String(c.raiz),
                                        QStringLiteral("<ns1:%1>").arg(QLatin1String(c.lista)) +
                                            nota.arg(n, QStringLiteral("15")) +
                                            QStringLiteral("</ns1:%1>").arg(QLatin1String(c.lista)))));
        const int antes = nfse->NotasFiscais().Count();
        TNFSeWebserviceResponse* r = nullptr;
        // Compared as std::string because two const char pointers would be compared by address.
        // One of the three branches sets r in each round, so it is not null when it is read below.
        if (c.raiz == std::string("RetornoConsultaNFSeRPS")) {
            nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("99"), QString());
            r = &nfse->WebService().ConsultaNFSeporRps();
        } else if (c.raiz == std::string("RetornoConsultaNotas")) {
            TNFSeConsultaNFSeResponse& p = nfse->WebService().ConsultaNFSe();
            p.Clear();
            p.InfConsultaNFSe().tpConsulta = TtpConsulta::tcPorNumero;
            p.InfConsultaNFSe().DataInicial = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
            p.InfConsultaNFSe().DataFinal = QDateTime(QDate(2024, 3, 31), QTime(0, 0));
            nfse->ConsultarNFSe();
            r = &p;
        } else {
            TInfCancelamento i;
            // The request asks for note 901 while the answer brings 903; the check that follows
            // looks for the number in the answer.
            i.NumeroNFSe = QStringLiteral("901");
            i.CodVerificacao = QStringLiteral("AB12CD");
            i.MotCancelamento = QStringLiteral("Valor errado");
            nfse->CancelarNFSe(i);
            r = &nfse->WebService().CancelaNFSe();
        }
        EXPECT_EQ(codigos(r->Erros()), QStringList()) << textos(r->Erros());
        // The returned note may be stored in one already in the list or added to it, so the count
        // is only required not to fall and the number does the real check.
        EXPECT_GE(nfse->NotasFiscais().Count(), std::max(antes, 1));
        EXPECT_TRUE(nfse->NotasFiscais().FindByNFSe(n) != nullptr);
    }
}

// The note's own fingerprint: a cancelled note "C", a substituted one no piece (one character fewer).
TEST_F(CidadeISSDSF, TheNoteFingerprintSituation) {
    TNFSe& x = carregar().NFSe();
    // This text takes its date from DataEmissao: in TheBatchAndItsAnswers, moving that field of
    // the copied note to 7 March gives 20240307. It is set here so that the expected date rests on
    // nothing but this line.
    x.DataEmissao = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
    // The first letter after the taxation is the situation and the second the collection type, so
    // a cancelled note has "CN" where a normal one has "NN". For the substituted note the first is
    // left out: 93 characters instead of 94. The amount is 300.50, before the deduction. The two
    // literals are split at different places, but joined they end alike.
    const std::pair<TStatusNFSe, const char*> casos[] = {
        {TStatusNFSe::snCancelado,
         "00000317903NF   00000000001520240305T CN0000000000300500000000000050000452000100"
         "98765432000198"},
        {TStatusNFSe::snSubstituido,
         "00000317903NF   00000000001520240305T N0000000000300500000000000050000452000"
         "10098765432000198"},
    };
    for (const auto& [situacao, texto] : casos) {
        x.SituacaoNfse = situacao;
        EXPECT_EQ(issdsf::JuntarPecas(issdsf::PecasAssinaturaNota(*provedorDSF, x)), QLatin1String(texto));
    }
}

// A note of an answer whose situation or collection type the reader cannot take keeps the note's value, and
// the answer carries an alert naming the note and the element; it does not fail the query.
TEST_F(CidadeISSDSF, ACodeKeptAsTheNoteHadItIsAnAlertOfTheAnswer) {
    // The list starts empty, so the note of the answer has to be added and the kept values are
    // those of a new note.
    nfse->NotasFiscais().Clear();
    responderCom(
        QStringLiteral("ConsultarNFSe"),
        respostaDsf("consultarNota",
                    lote(QStringLiteral("RetornoConsultaNotas"),
                         QStringLiteral("<Notas><Nota><NumeroNota>902</NumeroNota><NumeroRPS>15</NumeroRPS>"
                                        "<SerieRPS>NF</SerieRPS><DataEmissaoRPS>2024-03-05T10:20:30"
                                        "</DataEmissaoRPS><SituacaoRPS>X</SituacaoRPS>"
                                        "<RazaoSocialTomador>Cliente</RazaoSocialTomador>"
                                        "<CodigoAtividade>452000100</CodigoAtividade>"
                                        "<AliquotaAtividade>5</AliquotaAtividade><TipoRecolhimento>"
                                        "</TipoRecolhimento></Nota></Notas>"))));
    TNFSeConsultaNFSeResponse& p = nfse->WebService().ConsultaNFSe();
    p.Clear();
    p.InfConsultaNFSe().DataInicial = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
    p.InfConsultaNFSe().DataFinal = QDateTime(QDate(2024, 3, 31), QTime(0, 0));
    nfse->ConsultarNFSe();
    EXPECT_EQ(codigos(p.Erros()), QStringList()) << textos(p.Erros());
    EXPECT_TRUE(p.Sucesso);
    // One alert for each code that was not taken, in the order of the elements, and each begins
    // with the note's number. An answer may bring many notes, and without the number the user
    // could not tell which one to look at.
    ASSERT_EQ(p.Alertas().Count(), 2) << textos(p.Alertas());
    EXPECT_TRUE(p.Alertas()[0]->Descricao.startsWith(QStringLiteral("NFS-e 902: SituacaoRPS: 'X' não é N")))
        << textos(p.Alertas());
    EXPECT_TRUE(
        p.Alertas()[1]->Descricao.startsWith(QStringLiteral("NFS-e 902: TipoRecolhimento: '' não é A")))
        << textos(p.Alertas());
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    const TNFSe& x = nfse->NotasFiscais()[0]->NFSe();
    EXPECT_EQ(x.Numero, "902");
    EXPECT_EQ(x.StatusRps, TStatusRPS::srNormal);
    EXPECT_EQ(x.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
}

// --- ISSCampinas 1.00 and Siat: the same layout, each provider what differs
// ---------------------------------

// proISSCampinas: 1.00 and 2.03 are its classes, another version none; proSiat is one class whatever the
// version.
TEST(ISSCampinasSiatGerenciador, TheClassOfEachVersion) {
    // The class is given by the end of its name, and a null pointer stands for a version that must
    // give no provider.
    struct Caso {
        const char* provedor;
        const char* versao;
        const char* classe; // none: no provider
    };
    // Siat appears with 2.03 as well, a version that gives ISSCampinas a class of its own, to show
    // that the version plays no part in choosing Siat's class.
    const Caso casos[] = {
        {"ISSCampinas", "1.00", "ISSCampinas"},
        {"ISSCampinas", "2.03", "ISSCampinas203"},
        {"ISSCampinas", "2.01", nullptr},
        {"Siat", "1.00", "Siat"},
        {"Siat", "1.01", "Siat"},
        {"Siat", "2.03", "Siat"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.provedor) + " " + k.versao);
        TRUVeNFSeX c;
        c.Configuracoes().WebServices().Params =
            QStringLiteral("[3303500]\nNome=Nova Iguaçu\nUF=RJ\nProvedor=%1\nVersao=%2\n")
                .arg(QLatin1String(k.provedor), QLatin1String(k.versao))
                .split(QLatin1Char('\n'));
        c.Configuracoes().Geral().SetCodigoMunicipio(3303500);
        const auto p = TRUVeNFSeXProviderManager::GetProvider(c);
        if (!k.classe) {
            EXPECT_EQ(p, nullptr);
            // Leaves before the casts, which make sense only when there is a provider.
            continue;
        }
        ASSERT_TRUE(p);
        // The ends of the names keep the branches apart: "ISSCampinas203" does not end in
        // "ISSCampinas", so it falls to the last branch. There the check only says that the
        // provider is not the ISSDSF class.
        const QString esperada = QStringLiteral("TRUVeNFSeProvider") + QLatin1String(k.classe);
        if (esperada.endsWith(QLatin1String("ISSCampinas")))
            EXPECT_TRUE(dynamic_cast<pv::TRUVeNFSeProviderISSCampinas*>(p.get()));
        else if (esperada.endsWith(QLatin1String("Siat")))
            EXPECT_TRUE(dynamic_cast<pv::TRUVeNFSeProviderSiat*>(p.get()));
        else
            EXPECT_FALSE(dynamic_cast<pv::TRUVeNFSeProviderISSDSF*>(p.get()));
    }
}

namespace {

// A city of the layout's other providers, from the provider's own fixture folder.
template <class Provedor> class CidadeDoLayout : public CidadeDoProvedor {
protected:
    // Does for the provider of the template what CidadeISSDSF does in its SetUp. It is a method of
    // its own because the class name that names the fixture folder cannot be had from the type.
    // The deriving SetUp calls it after the base one, since it uses nfse at once.
    void montarCidade(const char* classe) {
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        c.Geral().Emitente.InscMun = QStringLiteral("317903");
        c.Geral().Emitente.RazSocial = QStringLiteral("Oficina");
        montar<Provedor>(QString::fromLatin1(classe), QStringLiteral("nfse/DSF"));
        nfse->SetFabricaProvider(
            [this](TRUVeNFSeX& x) { return provedor = TRUVeNFSeXProvider::Criar<Provedor>(x); });
        c.Geral().SetCodigoMunicipio(3303500);
        // The note comes from ISSDSF's folder whatever the provider is, so the three systems work
        // on the same note and a difference in their output comes from the provider alone.
        arquivoNota =
            talvex::test::fixturePath(QStringLiteral("nfse/provedores/TRUVeNFSeProviderISSDSF/rps.xml"));
        // Last in the method, because a failed ASSERT here only returns from this method.
        ASSERT_TRUE(nfse->SetProvider());
    }
    // Follows the factory as provedorDSF does, so it is the provider the component is using.
    std::shared_ptr<Provedor> provedor;
};

// ISSCampinas 1.00 on the shared note. Its tests are about what it does otherwise than ISSDSF, in
// the fingerprint, the transaction flag and the messages.
class CidadeISSCampinas : public CidadeDoLayout<pv::TRUVeNFSeProviderISSCampinas> {
protected:
    void SetUp() override {
        CidadeDoLayout::SetUp();
        montarCidade("TRUVeNFSeProviderISSCampinas");
    }
};

// Siat on the shared note. Its tests cover the send, the operations it refuses, answers read from
// their inner element, and layout 1.01.
class CidadeSiat : public CidadeDoLayout<pv::TRUVeNFSeProviderSiat> {
protected:
    void SetUp() override {
        CidadeDoLayout::SetUp();
        montarCidade("TRUVeNFSeProviderSiat");
    }
};

} // namespace

// The note's own fingerprint under ISSCampinas: its fifth piece the RPS's taxation type (not the service's),
// the taker's CNPJ after "2"; ISSDSF's text for the same note differs. The batch header's "transacao" is the
// note list's flag, whatever the notes hold.
TEST_F(CidadeISSCampinas, TheFingerprintAndTheTransactionFlag) {
    TNFSe& x = carregar().NFSe();
    x.TipoTributacaoRPS = TTipoTributacaoRPS::ttTribforaMun;
    x.Transacao = TnfseSimNao::snSim;
    // Set against the note's own flag: the note says yes and the list says no, and the request
    // must say false. The second half of the test turns both round, so neither result can come
    // from the note or from a fixed default.
    nfse->NotasFiscais().Transacao = false;
    // Differs from the text below in two places: the taxation is "F", from the type set on the RPS
    // above, where the other has "T" from the service; and a "2" stands before the taker's CNPJ,
    // which makes it 95 characters instead of 94.
    const QByteArray campinas("00000317903NF   00000000001520240305F NN000000000030050000000000005000"
                              "0452000100298765432000198");
    const QByteArray dsf("00000317903NF   00000000001520240305T NN000000000030050000000000005000"
                         "045200010098765432000198");
    nfse->Emitir(QStringLiteral("3"), TmodoEnvio::meTeste, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    const QString dados = aceita(QStringLiteral("TesteEnvio")).dados;
    EXPECT_TRUE(dados.contains(QStringLiteral("<transacao>false</transacao>"))) << dados.toStdString();
    const QByteArray assinatura =
        QByteArray::fromBase64(nfse->NotasFiscais()[0]->NFSe().Assinatura.toLatin1());
    // A signature verifies only against the exact bytes that were signed, so this also settles
    // every blank and zero of the text. The next check, with the other system's text, must fail.
    EXPECT_TRUE(nfse->SSL().ValidarHash(campinas, TSSLDgst::dgstSHA1, assinatura, true)) << textos(r.Erros());
    EXPECT_FALSE(nfse->SSL().ValidarHash(dsf, TSSLDgst::dgstSHA1, assinatura, true));
    // The shared function gives ISSDSF's text even when it is handed the ISSCampinas provider. The
    // difference is made elsewhere, so a call to this function does not give the text ISSCampinas
    // signs.
    EXPECT_EQ(issdsf::JuntarPecas(issdsf::PecasAssinaturaNota(*provedor, x)).toLatin1(), dsf);

    nfse->NotasFiscais().Transacao = true;
    nfse->NotasFiscais()[0]->NFSe().Transacao = TnfseSimNao::snNao;
    nfse->Emitir(QStringLiteral("3"), TmodoEnvio::meTeste, false);
    EXPECT_TRUE(
        aceita(QStringLiteral("TesteEnvio")).dados.contains(QStringLiteral("<transacao>true</transacao>")));
}

// ISSCampinas's errors: one holding only text is no entry (ISSDSF's city gives it one), one with its code
// and description as it came.
TEST_F(CidadeISSCampinas, AnErrorOfTextOnlyIsNoEntry) {
    carregar();
    const QString erro = QStringLiteral("<Erros><Erro><Codigo>1206</Codigo><Descricao>Inscrição "
                                        "inválida</Descricao></Erro><Erro>Lote recusado"
                                        "</Erro></Erros>");
    responderCom(QStringLiteral("RecepcionarSincrono"),
                 respostaDsf("enviarSincrono", lote(QStringLiteral("RetornoEnvioLoteRPS"), erro)));
    nfse->Emitir(QStringLiteral("3"), TmodoEnvio::meLoteSincrono, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    // The same pair of elements gives two entries under ISSDSF, in TheBatchAndItsAnswers. Here the
    // text-only one is passed over, and the remaining error is enough to fail the send.
    EXPECT_EQ(codigos(r.Erros()), QStringList{"1206"}) << textos(r.Erros());
    EXPECT_EQ(r.Erros()[0]->Descricao, "Inscrição inválida");
    EXPECT_FALSE(r.Sucesso);
}

namespace {

// A send's answer with messages under the answer and under its header: an error naming its RPS by its key,
// one whose key gives no number, one with a code and no description, one and an alert holding only text.
const QString kMensagensNoCabecalho = QStringLiteral(
    "<Cabecalho><CodCidade>5869</CodCidade><Sucesso>false</Sucesso><Erros><Erro><Codigo>1201</Codigo>"
    "<Descricao>Data inválida</Descricao><ChaveRPS><SerieRPS>NF</SerieRPS><NumeroRPS> 16 </NumeroRPS>"
    "</ChaveRPS></Erro><Erro><Codigo>1202</Codigo><Descricao>Série inválida</Descricao><ChaveRPS>"
    "<SerieRPS>NF</SerieRPS></ChaveRPS></Erro></Erros><Alertas><Alerta>Lote em análise</Alerta></Alertas>"
    "</Cabecalho><Erros><Erro><Codigo>1300</Codigo></Erro><Erro>Lote recusado</Erro></Erros>");

} // namespace

// Both systems read the messages under the answer and under its header, an error's key as "RPS n" (a key
// without its number names none); a message of text only is an entry under ISSDSF, none under ISSCampinas.
TEST_F(CidadeISSDSF, TheMessagesUnderTheAnswerAndItsHeader) {
    carregar();
    responderCom(
        QStringLiteral("RecepcionarSincrono"),
        respostaDsf("enviarSincrono", lote(QStringLiteral("RetornoEnvioLoteRPS"), kMensagensNoCabecalho)));
    nfse->Emitir(QStringLiteral("3"), TmodoEnvio::meLoteSincrono, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    // The messages directly under the answer come first and those of its header after them,
    // although the header stands first in the document. An error with a code and no description,
    // 1300, is still an entry.
    ASSERT_EQ(codigos(r.Erros()), (QStringList{"1300", "", "1201", "1202"})) << textos(r.Erros());
    EXPECT_EQ(r.Erros()[1]->Descricao, "Lote recusado");
    EXPECT_EQ(r.Erros()[2]->Descricao, "Data inválida");
    // The number in the document is " 16 ", with blanks that must go before it is shown. The next
    // error has a key with a series and no number, and so names no RPS.
    EXPECT_EQ(r.Erros()[2]->Correcao, "RPS 16");
    EXPECT_EQ(r.Erros()[3]->Correcao, "");
    ASSERT_EQ(r.Alertas().Count(), 1);
    EXPECT_EQ(r.Alertas()[0]->Descricao, "Lote em análise");
    EXPECT_FALSE(r.Sucesso);
}

// The same document as in the test above, so the two expected lists can be compared directly.
TEST_F(CidadeISSCampinas, TheMessagesUnderTheAnswerAndItsHeader) {
    carregar();
    responderCom(
        QStringLiteral("RecepcionarSincrono"),
        respostaDsf("enviarSincrono", lote(QStringLiteral("RetornoEnvioLoteRPS"), kMensagensNoCabecalho)));
    nfse->Emitir(QStringLiteral("3"), TmodoEnvio::meLoteSincrono, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    // One entry fewer than under ISSDSF, so the error of RPS 16 is now at index 1. The alert held
    // nothing but text and is gone too, which leaves no alerts.
    ASSERT_EQ(codigos(r.Erros()), (QStringList{"1300", "1201", "1202"})) << textos(r.Erros());
    EXPECT_EQ(r.Erros()[1]->Correcao, "RPS 16");
    EXPECT_EQ(r.Alertas().Count(), 0) << textos(r.Alertas());
    EXPECT_FALSE(r.Sucesso);
}

// Siat: an automatic send is an asynchronous batch in "lot:enviar", the request escaped as text (validated
// by the city against the layout's package); what its service lacks is refused before anything is built.
TEST_F(CidadeSiat, TheSendAndWhatIsRefused) {
    carregar();
    responderCom(QStringLiteral("Recepcionar"),
                 respostaDsf("enviar", lote(QStringLiteral("RetornoEnvioLoteRPS"), cabecalho("4521"))));
    // The automatic mode, which goes to the synchronous operation under ISSDSF, is expected at
    // Recepcionar here; an answer set for the other operation would not be the one used.
    nfse->Emitir(QStringLiteral("3"), TmodoEnvio::meAutomatico, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    EXPECT_TRUE(r.Sucesso);
    EXPECT_EQ(r.Protocolo, "4521");
    const auto q = aceita(QStringLiteral("Recepcionar"));
    EXPECT_TRUE(QString::fromStdString(q.body).contains(
        QStringLiteral("<lot:enviar><mensagemXml>&lt;ns1:ReqEnvioLoteRPS ")))
        << q.body;
    // A cut answer: a clear error, no batch number taken.
    const std::string boa =
        respostaDsf("enviar", lote(QStringLiteral("RetornoEnvioLoteRPS"), cabecalho("4522")));
    // Ninety bytes reach past the 70 of the envelope's closing elements and into the closing tag
    // of the escaped document. The header with 4522 is thus complete in what remains, and the
    // check below makes sure that it is not taken from a broken answer all the same.
    responderCom(QStringLiteral("Recepcionar"), boa.substr(0, boa.size() - 90));
    nfse->Emitir(QStringLiteral("3"), TmodoEnvio::meAutomatico, false);
    EXPECT_EQ(codigos(r.Erros()), QStringList{"X999"}) << textos(r.Erros());
    EXPECT_NE(r.Protocolo, "4522");

    // Taken after the two sends above, so that it counts the refused calls alone.
    const size_t antes = sim->requisicoes().size();
    struct Caso {
        const char* nome;
        std::function<void()> chamar;
        std::function<TNFSeWebserviceResponse&()> resposta;
    };
    const Caso casos[] = {
        {"the query by RPS",
         [&] { nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("99"), QString()); },
         [&]() -> TNFSeWebserviceResponse& { return nfse->WebService().ConsultaNFSeporRps(); }},
        {"the sequence query", [&] { nfse->ConsultarSeqRps(); },
         [&]() -> TNFSeWebserviceResponse& { return nfse->WebService().ConsultarSeqRps(); }},
        {"a synchronous batch", [&] { nfse->Emitir(QStringLiteral("3"), TmodoEnvio::meLoteSincrono, false); },
         [&]() -> TNFSeWebserviceResponse& { return nfse->WebService().Emite(); }},
        {"a test batch", [&] { nfse->Emitir(QStringLiteral("3"), TmodoEnvio::meTeste, false); },
         [&]() -> TNFSeWebserviceResponse& { return nfse->WebService().Emite(); }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        k.chamar();
        TNFSeWebserviceResponse& e = k.resposta();
        EXPECT_EQ(codigos(e.Erros()), QStringList{"X001"}) << textos(e.Erros());
        // The two batch cases read the same response object the earlier sends filled, so this also
        // checks that the message of an earlier send does not stay behind in a refused one.
        EXPECT_TRUE(e.ArquivoEnvio.isEmpty()) << e.ArquivoEnvio.toStdString();
    }
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// Siat's answers come as their inner element: the cancellation and the period query read with it as the
// answer's root (the note stored), the batch query too; bad answers are clear errors, nothing stored.
TEST_F(CidadeSiat, TheAnswersReadFromTheirInnerElement) {
    const QString nota = QStringLiteral(
        "<Nota><NumeroNota>901</NumeroNota><CodigoVerificacao>AB12CD</CodigoVerificacao><NumeroRPS>15"
        "</NumeroRPS><SerieRPS>NF</SerieRPS><DataEmissaoRPS>2024-03-05T10:20:30</DataEmissaoRPS>"
        "<RazaoSocialTomador>Cliente</RazaoSocialTomador><CodigoAtividade>452000100</CodigoAtividade>"
        "<AliquotaAtividade>5</AliquotaAtividade></Nota>");
    carregar();
    // A cancelled note without its number, matched by its RPS.
    responderCom(QStringLiteral("Cancelar"),
                 respostaDsf("cancelar",
                             lote(QStringLiteral("RetornoCancelamentoNFSe"),
                                  cabecalho("1") + QStringLiteral("<NotasCanceladas>") +
                                      QString(nota).remove(QStringLiteral("<NumeroNota>901</NumeroNota>")) +
                                      QStringLiteral("</NotasCanceladas>"))));
    TInfCancelamento i;
    i.NumeroNFSe = QStringLiteral("901");
    i.CodVerificacao = QStringLiteral("AB12CD");
    i.MotCancelamento = QStringLiteral("Erro no valor");
    nfse->CancelarNFSe(i);
    TNFSeCancelaNFSeResponse& k = nfse->WebService().CancelaNFSe();
    EXPECT_EQ(codigos(k.Erros()), QStringList()) << textos(k.Erros());
    EXPECT_TRUE(k.Sucesso);
    // Still one note: the cancelled one was put into the note that had been loaded, not added
    // beside it.
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("<CodigoVerificacao>AB12CD")));

    // Clears the filter and the earlier results before each query, then returns the component's
    // own response object, which the next call fills again.
    const auto consultar = [&] {
        TNFSeConsultaNFSeResponse& p = nfse->WebService().ConsultaNFSe();
        p.Clear();
        p.InfConsultaNFSe().DataInicial = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
        p.InfConsultaNFSe().DataFinal = QDateTime(QDate(2024, 3, 31), QTime(0, 0));
        nfse->ConsultarNFSe();
        return &p;
    };
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        int status = 200;
        std::string tipo = "text/xml; charset=utf-8";
    };
    // The note with its number changed to 902. It is still of RPS 15, yet the period query is
    // expected to put it in the list as a second note and to leave the first one's XML alone.
    const std::string boa = respostaDsf(
        "consultarNota",
        lote(QStringLiteral("RetornoConsultaNotas"),
             QStringLiteral("<Notas>") + QString(nota).replace(QStringLiteral("901"), QStringLiteral("902")) +
                 QStringLiteral("</Notas>")));
    // The cut return loses its last 120 bytes: the envelope's end, the document's closing tag and
    // the last bytes of the one before it. The Nota element is still whole, so the expected
    // refusal shows that a readable note in a broken document is not stored. The fault keeps the
    // default content type, unlike the HTML page.
    const Caso casos[] = {
        {"the period's notes", boa, {}},
        {"a cut return", boa.substr(0, boa.size() - 120), {"X999"}},
        {"an HTML page", "<html><body><h1>Erro interno</h1></body></html>", {"X999"}, 500, "text/html"},
        {"a SOAP fault at 500",
         talvex::test::NFSeSimulador::faultSoap11(QStringLiteral("soapenv:Server"),
                                                  QStringLiteral("Serviço indisponível")),
         {"X999"},
         500},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        responderCom(QStringLiteral("ConsultarNFSe"), c.corpo, c.status, c.tipo);
        const QString guardada = nfse->NotasFiscais()[0]->XmlNfse();
        TNFSeConsultaNFSeResponse* p = consultar();
        EXPECT_EQ(codigos(p->Erros()), c.erros) << textos(p->Erros());
        EXPECT_EQ(p->Sucesso, c.erros.isEmpty());
        // With status 500 the message has to tell the user something of use: the status for a
        // page, the fault's own text for a SOAP fault.
        if (c.status == 500 && p->Erros().Count() > 0)
            EXPECT_TRUE(p->Erros()[0]->Descricao.contains(
                c.tipo == "text/html" ? QStringLiteral("500") : QStringLiteral("indisponível")))
                << textos(p->Erros());
        EXPECT_EQ(nfse->NotasFiscais()[0]->XmlNfse(), guardada);
        EXPECT_EQ(nfse->NotasFiscais().Count(), c.erros.isEmpty() ? 2 : 1);
        if (nfse->NotasFiscais().Count() == 2) {
            EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().Numero, "902");
            // Takes the added note out again, so the cases after it start from one note and the
            // expected count holds for each of them.
            nfse->NotasFiscais().Delete(1);
        }
    }
}

// A Siat city on layout 1.01 writes the RPS's service code.
TEST_F(CidadeSiat, Version101WritesTheServiceCode) {
    TConfiguracoesNFSe& c = nfse->Configuracoes();
    // Puts the version in after the provider's name, which leaves a line break inside a single
    // entry of the list.
    c.WebServices().Params.replaceInStrings(QStringLiteral("Provedor=Siat"),
                                            QStringLiteral("Provedor=Siat\nVersao=1.01"));
    // Joining and splitting the list again makes "Versao=1.01" an entry of its own, the form the
    // tests give these lines in elsewhere.
    c.WebServices().Params = c.WebServices().Params.join(QLatin1Char('\n')).split(QLatin1Char('\n'));
    // The code is the one already set, but it is given again after the lines were changed, and the
    // provider is made again after that. The ASSERT on the version stops the test if the new line
    // was not taken, since the RPS would then be written without the service code.
    c.Geral().SetCodigoMunicipio(3303500);
    ASSERT_TRUE(nfse->SetProvider());
    ASSERT_EQ(c.Geral().Versao(), TVersaoNFSe::ve101);
    TNFSe& x = carregar().NFSe();
    // The dot is dropped in the element: 14.01 is written as 1401.
    x.Servico.ItemListaServico = QStringLiteral("14.01");
    conferirRps(*provedor, x, {QStringLiteral("<CodigoServico>1401</CodigoServico>")}, {});
}

// The query by RPS answered in each form the city's service may carry its document: escaped (as it does),
// in CDATA, in CDATA with a declaration of another code page: the same note read. In another family's
// namespace, or without the note's number, nothing is stored and the answer is refused.
TEST_F(CidadeISSDSF, EveryFormOfTheQueryByRpsAnswer) {
    const QString nota =
        QStringLiteral("<Nota><NumeroNota>901</NumeroNota><CodigoVerificacao>AB12CD</CodigoVerificacao>"
                       "<NumeroRPS>15</NumeroRPS><SerieRPS>NF</SerieRPS><DataEmissaoRPS>2024-03-05T10:20:30"
                       "</DataEmissaoRPS><RazaoSocialTomador>Cliente</RazaoSocialTomador>"
                       "<CodigoAtividade>452000100</CodigoAtividade><AliquotaAtividade>5</AliquotaAtividade>"
                       "</Nota>");
    const QString documento =
        lote(QStringLiteral("RetornoConsultaNFSeRPS"), cabecalho("1") + QStringLiteral("<NotasConsultadas>") +
                                                           nota + QStringLiteral("</NotasConsultadas>"));
    // Carries the document as markup inside CDATA, so nothing is escaped; this works as long as
    // the document does not contain "]]>". The envelope has no declaration, so its UTF-8 bytes are
    // read by XML's default.
    const auto emCDATA = [](const QString& d) {
        return (QStringLiteral(
                    "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                    "<soapenv:Body><ns1:consultarNFSeRpsResponse xmlns:ns1=\"") +
                kNameSpaceCidade + QStringLiteral("\"><consultarNFSeRpsReturn><![CDATA[") + d +
                QStringLiteral("]]></consultarNFSeRpsReturn></ns1:consultarNFSeRpsResponse></soapenv:Body>"
                               "</soapenv:Envelope>"))
            .toUtf8()
            .toStdString();
    };
    // Only the words of the declaration change and the bytes remain UTF-8. The document is already
    // decoded text when it comes out of the envelope, so its own declaration must not be applied
    // to it.
    QString latin1 = documento;
    latin1.replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"ISO-8859-1\""));
    // Changes the namespace the root's prefix stands for and leaves every element's name as it
    // was, so a reader that looked at local names alone would accept it.
    QString outroNs = documento;
    outroNs.replace(QStringLiteral("http://localhost:8080/WsNFe2/lote"),
                    QStringLiteral("http://www.portalfiscal.inf.br/nfe"));
    // The note still has its code and its RPS; an issued note without a number must not be
    // accepted on these.
    QString semNumero = documento;
    semNumero.remove(QStringLiteral("<NumeroNota>901</NumeroNota>"));
    // The last field says whether the form must give the same note as the escaped one or be
    // refused.
    const struct {
        const char* nome;
        std::string corpo;
        bool valeIgual;
    } casos[] = {
        {"escaped", respostaDsf("consultarNFSeRps", documento), true},
        {"in CDATA", emCDATA(documento), true},
        {"in CDATA, declared Latin-1", emCDATA(latin1), true},
        {"in another family's namespace", respostaDsf("consultarNFSeRps", outroNs), false},
        {"in another family's namespace, in CDATA", emCDATA(outroNs), false},
        {"the note's number dropped", respostaDsf("consultarNFSeRps", semNumero), false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        // The list is emptied and the note loaded again for each form. Otherwise the 901 stored by
        // the first form would still be found, and the refused forms would fail on it.
        nfse->NotasFiscais().Clear();
        carregar();
        responderCom(QStringLiteral("ConsultarNFSePorRps"), k.corpo);
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("99"), QString());
        TNFSeConsultaNFSeporRpsResponse& q = nfse->WebService().ConsultaNFSeporRps();
        if (!k.valeIgual) {
            EXPECT_FALSE(q.Sucesso);
            EXPECT_GT(q.Erros().Count(), 0);
            // The refusal has to leave no trace in the list, so beside the error the number is
            // looked for and must not be there.
            EXPECT_TRUE(nfse->NotasFiscais().FindByNFSe(QStringLiteral("901")) == nullptr);
            continue;
        }
        EXPECT_TRUE(q.Sucesso) << textos(q.Erros());
        ASSERT_TRUE(nfse->NotasFiscais().FindByNFSe(QStringLiteral("901")) != nullptr) << textos(q.Erros());
        EXPECT_EQ(nfse->NotasFiscais().FindByNFSe(QStringLiteral("901"))->NFSe().CodigoVerificacao, "AB12CD");
    }
}

// An operation or a taxation code the city does not write is told, never read as another: the issued note
// is kept with the service's value as it stood.
TEST_F(CidadeISSDSF, AnUnknownOperationOrTaxationIsAnAlert) {
    // Each pair has one unknown letter and one known, so the single alert expected can be tied to
    // the unknown one: X for the operation, Z for the taxation.
    for (const auto& [operacao, tributacao] : {std::pair{"X", "T"}, {"A", "Z"}}) {
        SCOPED_TRACE(std::string(operacao) + tributacao);
        TNotaFiscal* n = nfse->NotasFiscais().New();
        n->LerXML(
            QStringLiteral("<Nota><NumeroNFe>903</NumeroNFe><CodigoAtividade>452000100</CodigoAtividade>"
                           "<Operacao>%1</Operacao><Tributacao>%2</Tributacao></Nota>")
                .arg(QLatin1String(operacao), QLatin1String(tributacao)));
        const TNFSe& x = n->NFSe();
        EXPECT_EQ(x.Numero, "903");
        // Expected in both rounds, for different reasons: "A" is read as toSemDeducao, while "X"
        // leaves the value a new note has, which is the same. The value alone cannot tell the two
        // apart, which is why the alert is needed.
        EXPECT_EQ(x.Servico.Operacao, TOperacao::toSemDeducao);
        // A "T" is read as ttTributavel, while "Z" leaves ttIsentaISS, the value the new note had.
        EXPECT_EQ(x.Servico.Tributacao,
                  *tributacao == 'T' ? TTributacao::ttTributavel : TTributacao::ttIsentaISS);
        // The provider's list must hold the alerts of the last reading only: the second round
        // expects one again, and an alert left from the first would make two.
        const QStringList avisos = nfse->Provider()->AlertasLeitura();
        ASSERT_EQ(avisos.size(), 1) << avisos.join(u'\n').toStdString();
        EXPECT_TRUE(avisos[0].contains(QLatin1String(*operacao == 'X' ? "'X'" : "'Z'")))
            << avisos[0].toStdString();
    }
}

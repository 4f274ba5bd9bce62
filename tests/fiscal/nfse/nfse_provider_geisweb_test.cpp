// GeisWeb: the flat Rps of layouts 1.00 and 1.01 against the city's package, read back by its root; the
// city's note with its net value taken once every amount is read; the synchronous batch, the batch and note
// queries with their three filters, the PDF link and the cancellation against the simulated city (RPC bodies,
// the environment's path in namespace and action), the city's answers and broken ones.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/providers/gerenciador_provedores.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_geisweb.h"

#include <QFile>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

const char* const kPastaGW = "nfse/provedores/TRUVeNFSeProviderGeisWeb";
// Both halves of a homologation request are checked against this text: the namespace as it stands,
// and the SOAP action as this text plus "#" and the operation's name. respostaGW() puts it in each
// answer, the production test's included, where only the request is checked.
const char* const kUrnHomGW = "urn:geisweb.cidade.teste/homologacao/modelo/webservice/GeisWebServiceImpl.php";

// The city's answer: its document escaped in the string part of the operation's answer.
std::string respostaGW(const char* op, const QString& interno) {
    // One name serves three levels: the prefixed answer element, the unprefixed string part inside
    // it, and the root of the document escaped in that part.
    const QString o = QString::fromLatin1(op) + QStringLiteral("Resposta");
    // Only the inner document is escaped; the part's own tags stay markup. Text already escaped in
    // interno is therefore escaped twice, "&amp;" travelling as "&amp;amp;", and undoing the
    // part's escape once gives back well-formed XML.
    return envelopeResposta(
        QStringLiteral("geis:") + o,
        QStringLiteral("xmlns:geis=\"") + QLatin1String(kUrnHomGW) + QLatin1Char('"'),
        QLatin1Char('<') + o + QLatin1Char('>') +
            (QLatin1Char('<') + o + QLatin1Char('>') + interno + QStringLiteral("</") + o + QLatin1Char('>'))
                .toHtmlEscaped() +
            QStringLiteral("</") + o + QLatin1Char('>'));
}

// The text is escaped here for the message's own XML and again by respostaGW() for the string
// part. The batch test relies on both being undone: "divergente & ajustada" must come back with a
// plain "&".
QString msgGW(const char* codigo, const QString& texto) {
    return QStringLiteral("<Msg><Erro>%1</Erro><Status>%2</Status></Msg>")
        .arg(QLatin1String(codigo), texto.toHtmlEscaped());
}

// A note as the city returns it.
QString notaGW(const char* numero, const char* rps, const QString& extra = QString()) {
    // The values differ on purpose where a mix-up would hide: issue date 05/03, launch date 06/03
    // and period 01/03; a taker's city as a punctuated code and an issuer's city as a name. The
    // link is escaped twice, the description once. Tests change a note by replacing exact pieces
    // of this text, so an edit here can turn such a replacement into a no-op.
    return QStringLiteral(
               "<Nfse><IdentificacaoNfse><NumeroNfse>%1</NumeroNfse><CodigoVerificacao>AB12</"
               "CodigoVerificacao>"
               "<NumeroRps>%2</NumeroRps></IdentificacaoNfse><DataEmissao>05/03/2024</DataEmissao>"
               "<DataLancamento>06/03/2024</DataLancamento><Competencia>01/03/2024</Competencia>"
               "<Regime>1</Regime><Servico><Valores><ValorServicos>100.00</ValorServicos>"
               "<BaseCalculo>100.00</BaseCalculo><Aliquota>5.00</Aliquota><IssDevido>5.00</IssDevido>"
               "<IssRetido>5.00</IssRetido></Valores><CodigoServico>0107</CodigoServico>"
               "<Discriminacao>Suporte &lt;b&gt; Nfse</Discriminacao>"
               "<MunicipioPrestacaoServico>3554508</MunicipioPrestacaoServico>"
               "<TipoLancamento>N</TipoLancamento></Servico><PrestadorServico><IdentificacaoPrestador>"
               "<CnpjCpf>12345678000195</CnpjCpf><InscricaoMunicipal>123</InscricaoMunicipal>"
               "</IdentificacaoPrestador><RazaoSocial>Oficina</RazaoSocial><Endereco><Rua>Rua Um</Rua>"
               "<Cidade>Tietê</Cidade><Estado>SP</Estado></Endereco></PrestadorServico><TomadorServico>"
               "<IdentificacaoTomador><CnpjCpf>98765432000198</CnpjCpf></IdentificacaoTomador>"
               "<RazaoSocial>Cliente</RazaoSocial><Endereco><Cidade>35-54508</Cidade></Endereco>"
               "</TomadorServico><OutrosImpostos><Pis>1.00</Pis><Cofins>2.00</Cofins><Csll>0.00</Csll>"
               "<Irrf>0.00</Irrf><Inss>11.00</Inss></OutrosImpostos>"
               "<LinkConsulta>https://cidade.teste/n?a=1&amp;amp;b=2</LinkConsulta>%3</Nfse>")
        .arg(QLatin1String(numero), QLatin1String(rps), extra);
}

} // namespace

// Ties the shared city fixture to this provider: settings are edited in place through nfse,
// answers are queued by route name, and what was sent is read back through sim or aceita().
class CidadeGeisWeb : public CidadeDoProvedor {
protected:
    // GoogleTest calls just this override, so the base SetUp() has to be called by hand. The
    // folder given to montar() is the one the writer's test takes its batch schema from.
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        montar<pv::TRUVeNFSeProviderGeisWeb>(QStringLiteral("TRUVeNFSeProviderGeisWeb"),
                                             QStringLiteral("nfse/GEISWEB"));
        arquivoNota = arquivo(QStringLiteral("rps.xml"));
    }
    // The city's table with that layout version.
    void versao(const char* v) {
        // The list is held by reference, so the settings themselves change. A "Versao=" line is
        // rewritten where it stands; with no such line nothing is added and the version stays as
        // it was.
        QStringList& p = nfse->Configuracoes().WebServices().Params;
        for (QString& l : p)
            if (l.startsWith(QLatin1String("Versao=")))
                l = QStringLiteral("Versao=") + QLatin1String(v);
        nfse->Configuracoes().Geral().SetCodigoMunicipio(9999999);
        // The provider is set again after the edit, as the other tests do after changing a
        // setting. A fatal assertion in a helper leaves only the helper: on failure the calling
        // test is marked as failed but runs on.
        ASSERT_TRUE(nfse->SetProvider());
    }
    // The route and the operation are two names for one call: the route "Cancelar" answers as
    // "CancelaNfse", and "RecepcionarSincrono" as "EnviaLoteRps". The first picks where the answer
    // is queued, the second names its elements.
    void responder(const char* rota, const char* op, const QString& interno) {
        responderCom(QString::fromLatin1(rota), respostaGW(op, interno));
    }
};

TEST_F(CidadeGeisWeb, TheManagerGivesTheOneClassWhateverTheVersion) {
    esperarClasseEmQualquerVersao("GeisWeb", nullptr);
}

// Layout 1.00 writes the seven groups the package knows and is valid against it; 1.01 adds the taker's NIF
// and country, NCM and NBS, and the IBS/CBS group only with a CST; the service code keeps its digits, an
// over-long one written with its alert.
TEST_F(CidadeGeisWeb, TheWriterByVersion) {
    // mudar runs on the loaded note before it is written. An empty alerta means alerts are not
    // looked at, and valido is false unless a case sets it, so only the plain 1.00 case is held to
    // the schema.
    struct Caso {
        const char* nome;
        const char* versao;
        std::function<void(TNFSe&)> mudar;
        QStringList contem, naoContem;
        QString alerta;
        bool valido = false;
    };
    const Caso casos[] = {
        {"1.00",
         "1.00",
         [](TNFSe& x) {
             // Both fields are filled so that their absence from the XML shows the layout leaving
             // them out, not a note that had none.
             x.Tomador.IdentificacaoTomador.Nif = QStringLiteral("NIF-9");
             x.Servico.CodigoNCM = QStringLiteral("12345678");
         },
         {"<CodigoServico>0107</CodigoServico>", "<NumeroRps>15</NumeroRps>", "<Inss>11.00</Inss>",
          "<DataEmissao>05/03/2024</DataEmissao>"},
         {"<NIF>", "<NaoNIF>", "<Pais>", "<ProvReg>", "<NCM>", "<NBS>", "IBSCBS"},
         QString(),
         true},
        {"1.01 without a CST",
         "1.01",
         [](TNFSe& x) {
             // NIF and the reason for having none are both set, and both are expected side by
             // side, the reason written as 2. The case gives a country but no province, and
             // ProvReg is expected as "." right after it.
             x.Tomador.IdentificacaoTomador.Nif = QStringLiteral("NIF-9");
             x.Tomador.IdentificacaoTomador.cNaoNIF = TNaoNIF::tnnNaoExigencia;
             x.Tomador.Endereco.xPais = QStringLiteral("Brasil");
             x.Servico.CodigoNCM = QStringLiteral("12345678");
             x.Servico.CodigoNBS = QStringLiteral("116030000");
         },
         {"<CnpjCpf>98765432000198</CnpjCpf><NIF>NIF-9</NIF><NaoNIF>2</NaoNIF></IdentificacaoTomador>",
          "<Cep>18530000</Cep><Pais>Brasil</Pais><ProvReg>.</ProvReg></Endereco>",
          "</OutrosImpostos><NCM>12345678</NCM><NBS>116030000</NBS></Rps>"},
         {"IBSCBS"}},
        {"1.01 with a CST",
         "1.01",
         [](TNFSe& x) { x.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS(1); },
         {"<IBSCBS>"},
         {"<NaoNIF>"}},
        {"a service code of six digits",
         "1.00",
         [](TNFSe& x) { x.Servico.ItemListaServico = QStringLiteral("14.01.01"); },
         {"<CodigoServico>140101</CodigoServico>"},
         {},
         QStringLiteral("Tamanho maior que o máximo permitido")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        versao(k.versao);
        TNotaFiscal& n = carregar();
        k.mudar(n.NFSe());
        // The declaration is removed because the fragment is placed inside a batch below, and XML
        // allows a declaration only at the very start of a document.
        const QString xml = RemoverDeclaracaoXml(n.GerarXML()).trimmed();
        for (const QString& s : k.contem)
            EXPECT_TRUE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        for (const QString& s : k.naoContem)
            EXPECT_FALSE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        // "14.01.01" loses its dots and becomes 140101, six digits where the other cases have four
        // (0107). The code is written whole, and the alert is the only sign that it is too long.
        if (!k.alerta.isEmpty())
            EXPECT_TRUE(n.Alertas().contains(k.alerta)) << n.Alertas().toStdString();
        if (k.valido) {
            // The schema is checked from the batch root, so the lone Rps gets a minimal wrapper
            // with dummy header values. validar() returns text; comparing it with "" makes a
            // failure print the validator's own message.
            const QString lote =
                QStringLiteral("<EnviaLoteRps xmlns=\"http://www.geisweb.com.br/xsd/envio_lote_rps.xsd\">"
                               "<CnpjCpf>1</CnpjCpf><NumeroLote>1</NumeroLote>") +
                xml + QStringLiteral("</EnviaLoteRps>");
            EXPECT_EQ(talvex::test::SefazSimulador::validar(
                          talvex::test::schemaPath(QStringLiteral("nfse/GEISWEB/envio_lote_rps.xsd")), lote)
                          .toStdString(),
                      "");
        }
        // What it wrote reads back as an RPS, whatever its description says.
        n.NFSe().Servico.Discriminacao = QStringLiteral("Nfse & <RPS>");
        // The description holds both "Nfse" and "<RPS>", so a reader that searched the text for a
        // marker, and not the root element, could take the wrong branch. The "&" in the taker's
        // name checks the same round trip on a field no case touches.
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        lida->LerXML(n.GerarXML());
        EXPECT_EQ(lida->NFSe().tpXML, TtpXML::txmlRPS);
        EXPECT_EQ(lida->NFSe().IdentificacaoRps.Numero, "15");
        EXPECT_EQ(lida->NFSe().Servico.Discriminacao, "Nfse & <RPS>");
        EXPECT_EQ(lida->NFSe().Tomador.RazaoSocial, "Cliente & Filhos Ltda");
    }
}

// The RPS number goes as the city's whole number: blanks around it dropped, anything else refused naming it.
TEST_F(CidadeGeisWeb, TheRpsNumberIsAWholeNumber) {
    TNotaFiscal& n = carregar();
    // Read as a number, " 0015 " becomes 15: the leading zeros go along with the blanks.
    n.NFSe().IdentificacaoRps.Numero = QStringLiteral(" 0015 ");
    EXPECT_TRUE(n.GerarXML().contains(QStringLiteral("<NumeroRps>15</NumeroRps>")));
    n.NFSe().IdentificacaoRps.Numero = QStringLiteral("15A");
    // ADD_FAILURE records the failure and by default does not throw, so the catch below sees only
    // the writer's exception. The message must quote the refused value as it was given.
    try {
        n.GerarXML();
        ADD_FAILURE() << "número de RPS com letra escrito";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("\"15A\""))) << e.what();
    }
}

// The city's note: its number from NumeroNfse, the link's "&", an escaped "<" kept as text, the dates; the
// net value once every amount is read (100 - INSS 11 - ISS withheld 5), the same on a used note; "C" cancels
// it; a date of another form is refused, not read as none.
TEST_F(CidadeGeisWeb, TheCitysNoteRead) {
    // The second pass starts with an INSS of 40 already in the note. Were the net value worked out
    // before the answer's INSS is read, it would come to 100 - 40 - 5 = 55; read in full first,
    // both passes give 84.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        TNotaFiscal* n = nfse->NotasFiscais().New();
        if (vez == 1)
            n->NFSe().Servico.Valores.ValorInss = 40;
        n->LerXML(notaGW("901", "15"));
        const TNFSe& x = n->NFSe();
        EXPECT_EQ(x.tpXML, TtpXML::txmlNFSe);
        EXPECT_EQ(x.Numero, "901");
        EXPECT_EQ(x.CodigoVerificacao, "AB12");
        EXPECT_EQ(x.IdentificacaoRps.Numero, "15");
        // The note carries "&amp;amp;" here. Parsing the XML leaves "&amp;", so the reader has to
        // undo one more level to reach "&". The description is escaped once and must not lose its
        // "<b>".
        EXPECT_EQ(x.Link, "https://cidade.teste/n?a=1&b=2");
        EXPECT_EQ(x.Servico.Discriminacao, "Suporte <b> Nfse");
        EXPECT_EQ(x.DataEmissao.date(), QDate(2024, 3, 5));
        EXPECT_EQ(x.dhRecebimento.date(), QDate(2024, 3, 6));
        EXPECT_EQ(x.RegimeEspecialTributacao, TnfseRegimeEspecialTributacao::retSimplesNacional);
        // The taker's city arrives as "35-54508" and keeps its digits only, while the issuer's
        // "Tietê" has none and stays a name.
        EXPECT_EQ(x.Tomador.Endereco.xMunicipio, "3554508");
        EXPECT_EQ(x.Prestador.Endereco.xMunicipio, "Tietê");
        EXPECT_EQ(x.SituacaoNfse, TStatusNFSe::snNormal);
        const TValores& v = x.Servico.Valores;
        EXPECT_DOUBLE_EQ(v.ValorIssRetido, 5);
        EXPECT_DOUBLE_EQ(v.ValorLiquidoNfse, 84);
        // The federal total is PIS 1 + COFINS 2 + CSLL 0 + IRRF 0 + INSS 11 = 14. The withheld ISS
        // is not part of it, and the net value above takes only the INSS out of this group.
        EXPECT_DOUBLE_EQ(v.RetencoesFederais, 14);
        EXPECT_DOUBLE_EQ(v.ValorTotalNotaFiscal, 100);
    }
    TNotaFiscal* c = nfse->NotasFiscais().New();
    QString cancelada = notaGW("902", "16");
    // Two changes in one note: the launch becomes "C", and the number moves to a plain Numero
    // element. The number must still be found when NumeroNfse is absent.
    cancelada.replace(QStringLiteral("<TipoLancamento>N<"), QStringLiteral("<TipoLancamento>C<"))
        .replace(QStringLiteral("<NumeroNfse>902</NumeroNfse>"), QStringLiteral("<Numero>902</Numero>"));
    c->LerXML(cancelada);
    EXPECT_EQ(c->NFSe().Numero, "902");
    EXPECT_EQ(c->NFSe().SituacaoNfse, TStatusNFSe::snCancelado);

    // A launch the city's table lacks keeps the note and its launch, with an alert naming it.
    TNotaFiscal* d = nfse->NotasFiscais().New();
    d->LerXML(notaGW("904", "18")
                  .replace(QStringLiteral("<TipoLancamento>N<"), QStringLiteral("<TipoLancamento>Z<")));
    EXPECT_EQ(d->NFSe().Numero, "904");
    EXPECT_EQ(d->NFSe().Servico.TipoLancamento, TTipoLancamento::tlDevidoNoMunicPrestador);
    EXPECT_TRUE(d->Alertas().contains(QStringLiteral("TipoLancamento"))) << d->Alertas().toStdString();

    TNotaFiscal* r = nfse->NotasFiscais().New();
    try {
        // 05/03/2024 stands only in DataEmissao, so the replacement breaks that one date and the
        // error has to name that element.
        r->LerXML(notaGW("903", "17").replace(QStringLiteral("05/03/2024"), QStringLiteral("2024-03-05")));
        ADD_FAILURE() << "data de outra forma lida";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("DataEmissao"))) << e.what();
    }
    // NumeroNfse comes before the bad date in the document, yet the note must hold no number
    // afterwards: a refused read leaves no half-filled note behind. The same note is then used for
    // the unknown root.
    EXPECT_TRUE(r->NFSe().Numero.isEmpty());
    try {
        r->LerXML(QStringLiteral("<Nota><Numero>1</Numero></Nota>"));
        ADD_FAILURE() << "raiz desconhecida lida";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Nota"))) << e.what();
    }
}

// The synchronous batch: the issuer's digits, the batch number and each signed Rps in its own namespace, all
// escaped in the string part of "geis:EnviaLoteRps" under the homologation path; the city's note stored in
// its RPS (also beside a message, which fails the answer), and broken answers, a note of another RPS or none
// at all a Portuguese error with nothing stored.
TEST_F(CidadeGeisWeb, TheBatchAgainstTheCitysAnswers) {
    // erros lists the expected codes in order, and an empty list also means that Sucesso must be
    // true. Status and content type default to a normal SOAP answer, so only the HTML page sets
    // them.
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        bool armazenada;
        int status = 200;
        std::string tipo = "text/xml; charset=utf-8";
    };
    // Kept apart because the cut case reuses it: without its last 60 bytes the closing tags are
    // gone and the XML is no longer well formed.
    const std::string boa = respostaGW("EnviaLoteRps", notaGW("901", "15"));
    // A message does not stop a note from being read, so E7 stands alone and the note is stored.
    // Without a note the city's code comes first and X203 follows it. The loaded RPS is number 15,
    // so a note for RPS 99 gives X204.
    const Caso casos[] = {
        {"the note", boa, {}, true},
        {"a message beside the note",
         respostaGW("EnviaLoteRps",
                    msgGW("E7", QStringLiteral("Alíquota divergente & ajustada")) + notaGW("901", "15")),
         {"E7"},
         true},
        {"a message alone",
         respostaGW("EnviaLoteRps", msgGW("E1", QStringLiteral("CNPJ inválido"))),
         {"E1", "X203"},
         false},
        {"no note and no message", respostaGW("EnviaLoteRps", QString()), {"X203"}, false},
        {"a note of another RPS", respostaGW("EnviaLoteRps", notaGW("950", "99")), {"X204"}, false},
        {"an HTML page",
         "<html><body><h1>Erro interno</h1></body></html>",
         {"X999"},
         false,
         500,
         "text/html"},
        {"a cut answer", boa.substr(0, boa.size() - 60), {"X999"}, false},
        {"an empty body", "", {"X999"}, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The note is loaded anew for each case, so a note stored by the case before cannot
        // satisfy this one. The count of 1 checked further down depends on it.
        carregar();
        responderCom(QStringLiteral("RecepcionarSincrono"), k.corpo, k.status, k.tipo);
        nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meAutomatico, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        for (int i = 0; i < r.Erros().Count(); ++i) {
            // Whatever the city sent, each error needs a readable description, and the raw HTML
            // page must not be passed on in it.
            EXPECT_FALSE(r.Erros()[i]->Descricao.trimmed().isEmpty());
            EXPECT_FALSE(r.Erros()[i]->Descricao.contains(QStringLiteral("<html>"))) << textos(r.Erros());
        }
        const talvex::test::NFSeRequisicao q = aceita(QStringLiteral("RecepcionarSincrono"));
        EXPECT_EQ(q.soapAction, std::string(kUrnHomGW) + "#EnviaLoteRps");
        const QString corpo = QString::fromStdString(q.body);
        // The raw body is checked for the escaped form, while dados below is compared as plain
        // XML, with the part's escape undone.
        EXPECT_TRUE(
            corpo.contains(QStringLiteral("<EnviaLoteRps xsi:type=\"xsd:string\">&lt;EnviaLoteRps xmlns=")))
            << q.body;
        EXPECT_TRUE(q.dados.startsWith(QStringLiteral(
            "<EnviaLoteRps xmlns=\"http://www.geisweb.com.br/xsd/envio_lote_rps.xsd\"><CnpjCpf>12345678000195"
            "</CnpjCpf><NumeroLote>12</NumeroLote><Rps "
            "xmlns=\"http://www.geisweb.com.br/xsd/envio_lote_rps.xsd\">")))
            << q.dados.toStdString();
        // The description keeps its own escape after the part's escape is undone. Plain "&" or "<"
        // here would mean the document was escaped once where two levels are needed.
        EXPECT_TRUE(q.dados.contains(QStringLiteral("Suporte &amp; manutencao &lt;mensal&gt;")))
            << q.dados.toStdString();
        EXPECT_TRUE(q.dados.contains(QStringLiteral("<Signature"))) << q.dados.toStdString();
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        TNotaFiscal& n = *nfse->NotasFiscais()[0];
        EXPECT_EQ(n.XmlNfse().contains(QStringLiteral("<NumeroNfse>901</NumeroNfse>")), k.armazenada);
        if (k.armazenada) {
            EXPECT_EQ(n.NFSe().Numero, "901");
            EXPECT_EQ(r.NumeroNota, "901");
            EXPECT_EQ(r.CodigoVerificacao, "AB12");
            EXPECT_EQ(r.Link, "https://cidade.teste/n?a=1&b=2");
            // The response's date is the launch date, 06/03, and not the issue date, 05/03.
            EXPECT_EQ(r.Data.date(), QDate(2024, 3, 6));
        }
        // QByteArray compares the characters; comparing the two char pointers would compare
        // addresses.
        if (QByteArray(k.nome) == "a message beside the note")
            EXPECT_EQ(r.Erros()[0]->Descricao, "Alíquota divergente & ajustada");
    }
}

// The note query: one number (the same twice), a range, or a period when no number has digits; none at all is
// refused before anything is sent. The batch query stores each Rps in its note; the city's notes or RPS
// missing an error each.
TEST_F(CidadeGeisWeb, TheQueriesAndTheirFilters) {
    // "-" and an empty number are not the same: "-" is a number given without digits and falls
    // back to the period, with the time of day dropped, while an empty one is refused with X108
    // even though both dates are set. Cases that leave erros out expect none.
    const struct {
        const char* nome;
        QString ini, fin;
        QDateTime de, ate;
        QString filtro;
        QStringList erros;
    } casos[] = {
        {"one number",
         QStringLiteral("123"),
         QStringLiteral("123"),
         {},
         {},
         QStringLiteral("<NumeroNfse>123</NumeroNfse><DtInicial/><DtFinal/>"
                        "<NumeroInicial/><NumeroFinal/>")},
        {"a range",
         QStringLiteral("10"),
         QStringLiteral("20"),
         {},
         {},
         QStringLiteral("<NumeroNfse/><DtInicial/><DtFinal/>"
                        "<NumeroInicial>10</NumeroInicial><NumeroFinal>20</NumeroFinal>")},
        {"a period", QStringLiteral("-"), QString(), QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
         QDateTime(QDate(2024, 3, 31), QTime(23, 0)),
         QStringLiteral("<NumeroNfse/><DtInicial>2024-03-01</DtInicial><DtFinal>2024-03-31</DtFinal>"
                        "<NumeroInicial/><NumeroFinal/>")},
        {"no number",
         QString(),
         QString(),
         QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
         QDateTime(QDate(2024, 3, 31), QTime(0, 0)),
         QString(),
         {"X108"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        responder("ConsultarNFSe", "ConsultaNfse", notaGW("901", "15"));
        TNFSeConsultaNFSeResponse& c = nfse->WebService().ConsultaNFSe();
        // The response object belongs to WebService and is shared by the cases, so it is cleared
        // before the new filters are filled in.
        c.Clear();
        c.InfConsultaNFSe().tpConsulta = TtpConsulta::tcPorNumero;
        c.InfConsultaNFSe().NumeroIniNFSe = k.ini;
        c.InfConsultaNFSe().NumeroFinNFSe = k.fin;
        c.InfConsultaNFSe().DataInicial = k.de;
        c.InfConsultaNFSe().DataFinal = k.ate;
        c.InfConsultaNFSe().Pagina = 2;
        // The request count taken beforehand shows that a refused query never reached the city.
        const size_t antes = sim->requisicoes().size();
        nfse->ConsultarNFSe();
        EXPECT_EQ(codigos(c.Erros()), k.erros) << textos(c.Erros());
        if (!k.erros.isEmpty()) {
            EXPECT_EQ(sim->requisicoes().size(), antes);
            continue;
        }
        // The whole document is compared, so the empty elements count too: in these three cases
        // each unused filter is still sent, as an empty tag and in the same order.
        EXPECT_EQ(aceita(QStringLiteral("ConsultarNFSe")).dados.toStdString(),
                  ("<ConsultaNfse><CnpjCpf>12345678000195</CnpjCpf><Consulta><CnpjCpfPrestador>12345678000195"
                   "</CnpjCpfPrestador>" +
                   k.filtro + "<Pagina>2</Pagina></Consulta></ConsultaNfse>")
                      .toStdString());
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "901");
    }

    nfse->NotasFiscais().Clear();
    carregar();
    // Only the root tags match these replacements; names such as IdentificacaoNfse stay. The batch
    // answer thus has an Rps root around a city's note, and it must still end up typed as an
    // NFS-e.
    QString rpsDaCidade = notaGW("901", "15");
    rpsDaCidade.replace(QStringLiteral("<Nfse>"), QStringLiteral("<Rps>"))
        .replace(QStringLiteral("</Nfse>"), QStringLiteral("</Rps>"));
    responder("ConsultarLote", "ConsultaLoteRps", rpsDaCidade);
    nfse->ConsultarLoteRps(QString(), QStringLiteral("12"));
    TNFSeConsultaLoteRpsResponse& l = nfse->WebService().ConsultaLoteRps();
    EXPECT_EQ(codigos(l.Erros()), QStringList()) << textos(l.Erros());
    EXPECT_EQ(aceita(QStringLiteral("ConsultarLote")).dados.toStdString(),
              "<ConsultaLoteRps><CnpjCpf>12345678000195</CnpjCpf><Consulta><CnpjCpfPrestador>12345678000195"
              "</CnpjCpfPrestador><NumeroLote>12</NumeroLote></Consulta></ConsultaLoteRps>");
    // The answer is matched to the loaded RPS 15 and stored there. A count of 2 would mean it was
    // added as a separate note.
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "901");
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().tpXML, TtpXML::txmlNFSe);

    const struct {
        const char* rota;
        const char* op;
        std::function<void()> chamar;
        TNFSeWebserviceResponse* r;
        const char* erro;
    } vazias[] = {
        {"ConsultarLote", "ConsultaLoteRps", [&] { nfse->ConsultarLoteRps(QString(), QStringLiteral("12")); },
         &l, "X208"},
        {"ConsultarNFSe", "ConsultaNfse", [&] { nfse->ConsultarNFSePorNumero(QStringLiteral("901")); },
         &nfse->WebService().ConsultaNFSe(), "X203"},
    };
    for (const auto& k : vazias) {
        SCOPED_TRACE(k.rota);
        // A message with no note gives the city's code first and then the library's own: X208 for
        // the batch, X203 for the note query. The list keeps its one note in both cases.
        responder(k.rota, k.op, msgGW("E3", QStringLiteral("Lote inexistente")));
        k.chamar();
        EXPECT_EQ(codigos(k.r->Erros()), (QStringList{"E3", QString::fromLatin1(k.erro)}))
            << textos(k.r->Erros());
        EXPECT_FALSE(k.r->Sucesso);
        EXPECT_EQ(nfse->NotasFiscais().Count(), 1);
    }
    const size_t antes = sim->requisicoes().size();
    nfse->ConsultarLoteRps(QString(), QString());
    EXPECT_EQ(codigos(l.Erros()), QStringList{"X111"});
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// The PDF link: the issuer's CNPJ first ("X130" alone when it is missing), then the note and the taker; the
// city's link. The cancellation: the note's number alone, stored from the answer.
TEST_F(CidadeGeisWeb, TheLinkAndTheCancellation) {
    TInfConsultaLinkNFSe link;
    const size_t antes = sim->requisicoes().size();
    // The CNPJ is kept so that it can be put back: the later steps need it, and the requests
    // compared below contain it.
    const QString cnpj = nfse->Configuracoes().Geral().Emitente.CNPJ;
    nfse->Configuracoes().Geral().Emitente.CNPJ.clear();
    nfse->ConsultarLinkNFSe(link);
    TNFSeConsultaLinkNFSeResponse& r = nfse->WebService().ConsultaLinkNFSe();
    EXPECT_EQ(codigos(r.Erros()), QStringList{"X130"});
    nfse->Configuracoes().Geral().Emitente.CNPJ = cnpj;
    // The checks stop at the first gap. The link is still wholly empty, yet only the missing
    // number is reported; once the number is set, the missing taker gives X127. None of the three
    // attempts sends a request.
    nfse->ConsultarLinkNFSe(link);
    EXPECT_EQ(codigos(r.Erros()), QStringList{"X108"});
    link.NumeroNFSe = QStringLiteral("901");
    nfse->ConsultarLinkNFSe(link);
    EXPECT_EQ(codigos(r.Erros()), QStringList{"X127"});
    EXPECT_EQ(sim->requisicoes().size(), antes);

    link.CnpjCpfToma = QStringLiteral("98765432000198");
    responder(
        "ConsultarLinkNFSe", "GeraPDFNFSe",
        QStringLiteral("<NumeroNfse>901</NumeroNfse><Link>https://cidade.teste/pdf?n=901&amp;t=1</Link>"));
    nfse->ConsultarLinkNFSe(link);
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    EXPECT_EQ(r.Link, "https://cidade.teste/pdf?n=901&t=1");
    EXPECT_EQ(r.NumeroNota, "901");
    // This request carries the issuer's CNPJ with its punctuation, unlike the batch, the queries
    // and the cancellation, which send digits only.
    EXPECT_EQ(aceita(QStringLiteral("ConsultarLinkNFSe")).dados.toStdString(),
              "<GeraPDFNFSe><CnpjCpf>12.345.678/0001-95</CnpjCpf><Baixa><NumeroNfse>901</NumeroNfse>"
              "<Tomador>98765432000198</Tomador></Baixa></GeraPDFNFSe>");

    // The list is emptied first, so the cancelled note found at the end can only come from the
    // city's answer. The batch number stands beside the note in that answer, not inside it.
    nfse->NotasFiscais().Clear();
    TInfCancelamento canc;
    nfse->CancelarNFSe(canc);
    TNFSeCancelaNFSeResponse& k = nfse->WebService().CancelaNFSe();
    EXPECT_EQ(codigos(k.Erros()), QStringList{"X108"});
    canc.NumeroNFSe = QStringLiteral("901");
    QString cancelada = notaGW("901", "15");
    cancelada.replace(QStringLiteral("<TipoLancamento>N<"), QStringLiteral("<TipoLancamento>C<"));
    responder("Cancelar", "CancelaNfse", QStringLiteral("<NumeroLote>44</NumeroLote>") + cancelada);
    nfse->CancelarNFSe(canc);
    EXPECT_EQ(codigos(k.Erros()), QStringList()) << textos(k.Erros());
    EXPECT_EQ(k.NumeroLote, "44");
    EXPECT_EQ(aceita(QStringLiteral("Cancelar")).dados.toStdString(),
              "<CancelaNfse><CnpjCpf>12345678000195</CnpjCpf><Cancela><CnpjCpfPrestador>12345678000195"
              "</CnpjCpfPrestador><NumeroNfse>901</NumeroNfse></Cancela></CancelaNfse>");
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().SituacaoNfse, TStatusNFSe::snCancelado);
}

// In production the path names the city by its alias, in the namespace and the action alike; an alias that is
// not a plain lower-case word never reaches the address.
TEST_F(CidadeGeisWeb, TheProductionPathTakesOnlyAPlainAlias) {
    nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
    ASSERT_TRUE(nfse->SetProvider());
    // Two segments differ from the homologation path: "homologacao/modelo" becomes "producao" and
    // the city's alias.
    const std::string urn = "urn:geisweb.cidade.teste/producao/cidadeteste/webservice/GeisWebServiceImpl.php";
    responderCom(QStringLiteral("Cancelar"), respostaGW("CancelaNfse", notaGW("901", "15")));
    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("901");
    nfse->CancelarNFSe(canc);
    // The request is looked up by its full action. If none matches, q keeps an empty body and the
    // namespace check fails, so a wrong action shows up too.
    talvex::test::NFSeRequisicao q;
    for (const auto& r : sim->requisicoes())
        if (r.soapAction == urn + "#CancelaNfse")
            q = r;
    EXPECT_NE(q.body.find("xmlns:geis=\"" + urn + "\""), std::string::npos) << q.body;

    for (const char* alias : {"../outra", "Tiete", "tiete x", ""}) {
        SCOPED_TRACE(alias);
        // The whole line is replaced, but it still begins with "Params=", so the next alias finds
        // it again.
        for (QString& l : nfse->Configuracoes().WebServices().Params)
            if (l.startsWith(QLatin1String("Params=")))
                l = QStringLiteral("Params=AliasCidade:") + QLatin1String(alias);
        // Setting the provider succeeds even with a bad alias. The refusal comes with the first
        // call: an error naming AliasCidade and no request sent.
        ASSERT_TRUE(nfse->SetProvider());
        const size_t antes = sim->requisicoes().size();
        nfse->CancelarNFSe(canc);
        TNFSeCancelaNFSeResponse& k = nfse->WebService().CancelaNFSe();
        ASSERT_GT(k.Erros().Count(), 0);
        EXPECT_NE(textos(k.Erros()).find("AliasCidade"), std::string::npos) << textos(k.Erros());
        EXPECT_EQ(sim->requisicoes().size(), antes);
    }
}

// The system's package is the layout 1.00 one: the 1.01 batch, which it refuses, goes to the city unchecked
// and the settings say so; 1.00 says nothing and its batch is held to the package.
TEST_F(CidadeGeisWeb, TheLayout101BatchGoesUncheckedAndTheSettingsSaySo) {
    // One flag, v101, is the expected result of both checks that differ: the settings' warning and
    // the ProvReg element in the batch.
    for (const char* v : {"1.00", "1.01"}) {
        SCOPED_TRACE(v);
        versao(v);
        const bool v101 = QLatin1String(v) == QLatin1String("1.01");
        EXPECT_EQ(TRUVeNFSeXProviderManager::AvisoEsquemas(*nfse).contains(QStringLiteral("1.01")), v101)
            << TRUVeNFSeXProviderManager::AvisoEsquemas(*nfse).toStdString();
        TNotaFiscal& n = carregar();
        // The country is what brings ProvReg into a 1.01 note, so its presence in the sent batch
        // tells the two layouts apart.
        n.NFSe().Tomador.Endereco.xPais = QStringLiteral("Brasil");
        const auto antes = sim->requisicoes().size();
        nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteSincrono, false);
        // No answer is queued in this test, so other errors may well be present. What matters is
        // that X800 is absent and that exactly one request went out.
        EXPECT_FALSE(codigos(nfse->WebService().Emite().Erros()).contains(QStringLiteral("X800")))
            << textos(nfse->WebService().Emite().Erros());
        ASSERT_EQ(sim->requisicoes().size(), antes + 1);
        EXPECT_EQ(sim->requisicoes().back().dados.contains(QStringLiteral("<ProvReg>")), v101);
        if (!v101)
            aceita(QStringLiteral("RecepcionarSincrono"));
    }
}

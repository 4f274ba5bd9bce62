// ISSLencois: the one class at any version; the "Nota" RPS written (the taker's forms, the incidence
// elsewhere, "Particular") and read back; the emission and the cancellation against the simulated city over
// SOAP 1.2 (the credentials as element text, the city's messages, broken answers, the note stored where it
// belongs); the city's note read; the schemas a send needs named when they are missing.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_isslencois.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

const QString kPasta = QStringLiteral("TRUVeNFSeProviderISSLencois");

// The city's answer: its document escaped in the operation's "...Result", in a SOAP 1.2 envelope.
std::string respostaLencois(const char* operacao, const QString& documento) {
    // Two layers of escaping meet here. toHtmlEscaped turns the document's "<Nota" into "&lt;Nota"
    // so that it travels as text in the Result element, and an "&amp;" already in the document
    // becomes "&amp;amp;". The provider has to undo the envelope's layer first and then read the
    // inner document with its own.
    const QString op = QLatin1String(operacao);
    return envelopeResposta(op + QStringLiteral("Response"),
                            QStringLiteral("xmlns=\"http://nfse.cidade.teste/ws/\""),
                            QLatin1Char('<') + op + QStringLiteral("Result>") + documento.toHtmlEscaped() +
                                QStringLiteral("</") + op + QStringLiteral("Result>"),
                            true);
}

// The note the city returns for RPS `rps`.
QString notaDaCidade(const char* numero, const char* rps, const QString& extra = QString()) {
    // All three values go in by a single arg call, which fills the places in one pass, so a
    // percent sign inside `extra` is never taken for a place. `extra` lands last inside Nota,
    // after ValorTotal. Situacao is "1" here; callers that need a cancelled note replace
    // "<Situacao>1" with "<Situacao>0" in the result.
    return QStringLiteral(
               "<Nota xmlns=\"NotaFiscal-Geracao.xsd\"><Situacao>1</Situacao><Numero>%1</Numero>"
               "<EmissaoData>2024-03-05</EmissaoData><CodigoValidacao>AB12CD</CodigoValidacao>"
               "<Prestador><Inscricao>12345678000195</Inscricao><InscricaoMunicipal>12345"
               "</InscricaoMunicipal><RazaoSocial>Prestadora</RazaoSocial><SuperSimples>0</SuperSimples>"
               "<Endereco><CidadeIBGE>3526902</CidadeIBGE><Estado>SP</Estado></Endereco></Prestador>"
               "<PAS><Numero>%2</Numero><DataGeracao>2024-03-05</DataGeracao>"
               "<DataProcessamento>2024-03-05T10:20:00</DataProcessamento></PAS>"
               "<Descricao>Manutenção;x</Descricao><ValorTotal>1500.00</ValorTotal>%3</Nota>")
        .arg(QLatin1String(numero), QLatin1String(rps), extra);
}

// The link's ampersand is written "&amp;" because this text is parsed as XML before it is escaped
// into the envelope; the emission test expects "n=1&c=2" once both layers are undone.
QString retorno(const QString& nota) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><Retorno><url>https://cidade.teste/"
                          "nfse?n=1&amp;c=2</url>") +
           nota + QStringLiteral("</Retorno>");
}

// The texts are inserted as they come, so a caller must give them already escaped for XML, as
// "&lt;inválida&gt;" is. fromUtf8 is needed for the accents in those literals, which a Latin-1
// reading would break.
QString erro(const char* codigo, const char* descricao, const char* aviso) {
    return QStringLiteral("<Erros><Erro><Codigo>%1</Codigo><Descricao>%2</Descricao><AvisoTecnico>%3"
                          "</AvisoTecnico></Erro></Erros>")
        .arg(QString::fromUtf8(codigo), QString::fromUtf8(descricao), QString::fromUtf8(aviso));
}

// Ties the simulated city to the ISSLencois provider. The concrete provider is kept beside the
// component because some checks talk to it directly: conferirRps writes an RPS through it, and
// AlertasLeitura gives the warnings of a reading.
class CidadeLencois : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        provedorLencois = montar<pv::TRUVeNFSeProviderISSLencois>(kPasta, QStringLiteral("nfse/ABRASF"));
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        // This registration is what the tests later find in the requests, as "inscricaoMunicipal"
        // in the emission and as "inscricao" in the cancellation.
        c.Geral().Emitente.InscMun = QStringLiteral("12345");
        // The schema folder is given with its closing slash. MissingSchemasNamed points the same
        // setting at another folder to make the sends fail.
        c.Arquivos().SetPathSchemas(arquivo(QString()) + QLatin1Char('/'));
        // TheRpsReadAndWrittenAgain opens this same file by its name to compare it with what is
        // written, so the two names must change together.
        arquivoNota = arquivo(QStringLiteral("rps.xml"));
    }
    // A request with nothing missing, so that a test which clears one field gets the refusal of
    // that field alone. The reason holds an ampersand and accents on purpose: the request test
    // follows what becomes of both. Each call builds a new object, so one case's change does not
    // reach the next.
    TInfCancelamento cancelamento() const {
        TInfCancelamento c;
        c.NumeroNFSe = QStringLiteral("901");
        c.NumeroRps = 15;
        c.DataEmissaoNFSe = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        c.MotCancelamento = QStringLiteral("Erro & digitação");
        c.CodCancelamento = QStringLiteral("2");
        c.CodVerificacao = QStringLiteral("AB12CD");
        return c;
    }
    // Taking the request by value lets a test pass cancelamento() straight in, while CancelarNFSe
    // still receives a named object.
    void cancelar(TInfCancelamento c) { nfse->CancelarNFSe(c); }
    std::shared_ptr<pv::TRUVeNFSeProviderISSLencois> provedorLencois;
};

} // namespace

TEST_F(CidadeLencois, OneClassAtEveryVersion) {
    esperarClasseEmQualquerVersao("ISSLencois", nullptr);
}

// The RPS of the fixture read, and written again the same: the taker, the values (the withheld PIS and COFINS
// the ones kept), the description both as the RPS's and as the note's text.
TEST_F(CidadeLencois, TheRpsReadAndWrittenAgain) {
    TNotaFiscal& n = carregar(false);
    const TNFSe& x = n.NFSe();
    // The RPS and the city's note share the root "Nota", so the root cannot tell them apart. This
    // is one side of that choice; TheCitysNoteRead checks the other.
    EXPECT_EQ(x.tpXML, TtpXML::txmlRPS);
    EXPECT_EQ(x.IdentificacaoRps.Numero, "15");
    EXPECT_EQ(x.DataEmissao.date(), QDate(2024, 3, 5));
    EXPECT_EQ(x.Tomador.IdentificacaoTomador.CpfCnpj, "98765432000198");
    EXPECT_EQ(x.Tomador.RazaoSocial, "Tomadora Teste & Cia");
    EXPECT_EQ(x.Tomador.Endereco.xMunicipio, "Lençóis Paulista");
    EXPECT_EQ(x.Tomador.Endereco.UF, "SP");
    // The description is kept twice: Descricao with its semicolon as written, Discriminacao with
    // the semicolon turned into a line break, so "a;b" there reads "a\r\nb".
    EXPECT_EQ(x.Servico.Descricao, "Manutencao <preventiva>;segunda linha");
    EXPECT_EQ(x.Servico.Discriminacao, "Manutencao <preventiva>\r\nsegunda linha");
    EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorPis, 9.75);
    EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorIr, 22.5);
    EXPECT_DOUBLE_EQ(x.Servico.Valores.Aliquota, 2);
    QFile f(arquivo(QStringLiteral("rps.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TRUVeXmlDocument original, escrito;
    original.LoadFromXml(f.readAll());
    // The provider's registration and CNPJ have to be in place before GerarXML, since the record
    // depends on them: TheRpsForms shows "Particular" as 0 for a CNPJ and 1 for a CPF.
    n.NFSe().Prestador.IdentificacaoPrestador.InscricaoMunicipal = QStringLiteral("12345");
    n.NFSe().Prestador.IdentificacaoPrestador.CpfCnpj = QStringLiteral("12345678000195");
    escrito.LoadFromXml(RemoverDeclaracaoXml(n.GerarXML()).toUtf8());
    // Both texts go through the same document class, are saved without a declaration and lose the
    // blanks between tags. What is left to differ is the elements, their order and their text, not
    // the layout of the file.
    original.SetSaveOptions({TSaveOption::XML_SAVE_NO_DECL});
    escrito.SetSaveOptions({TSaveOption::XML_SAVE_NO_DECL});
    EXPECT_EQ(RemoverEspacosEntreTags(QString::fromUtf8(escrito.Xml())),
              RemoverEspacosEntreTags(QString::fromUtf8(original.Xml())));
}

// The taker as the layout wants it, the incidence elsewhere and the provider's kind.
TEST_F(CidadeLencois, TheRpsForms) {
    // `mudar` alters the freshly loaded RPS before it is written; `presentes` and `ausentes` are
    // what conferirRps must and must not find in the result.
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&)> mudar;
        QStringList presentes, ausentes;
    };
    // "EX" as the taker's state drops CPF_CNPJ although the loaded taker has a number, so Tomador
    // opens with Nome. For the incidence, city code 0 means none and leaves RecolhimentoFora out;
    // any of the other codes used here writes it, with the rate of 2 as "2.000000".
    const Caso casos[] = {
        {"a foreign taker",
         [](TNFSe& x) { x.Tomador.Endereco.UF = QStringLiteral("EX"); },
         {"<Tomador><Nome>"},
         {"CPF_CNPJ"}},
        {"no incidence elsewhere",
         [](TNFSe& x) { x.Servico.MunicipioIncidencia = 0; },
         {},
         {"RecolhimentoFora"}},
        {"incidence elsewhere, withheld by the taker",
         [](TNFSe& x) { x.Servico.MunicipioIncidencia = 3550308; },
         {"<RecolhimentoFora><Aliquota>2.000000</Aliquota><Obrigacao>1</Obrigacao></RecolhimentoFora></"
          "Nota>$"},
         {}},
        {"incidence elsewhere, by the provider",
         [](TNFSe& x) {
             // The city is the same as in the case before, where Obrigacao came out as 1; only the
             // changed ResponsavelRetencao makes it 0.
             x.Servico.MunicipioIncidencia = 3550308;
             x.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtPrestador;
         },
         {"<Obrigacao>0</Obrigacao>"},
         {}},
        {"a provider with a CPF",
         [](TNFSe& x) { x.Prestador.IdentificacaoPrestador.CpfCnpj = QStringLiteral("123.456.789-09"); },
         {"<Particular>1</Particular>"},
         {}},
        {"a provider with a CNPJ",
         [](TNFSe& x) { x.Prestador.IdentificacaoPrestador.CpfCnpj = QStringLiteral("12345678000195"); },
         {"<Particular>0</Particular>"},
         {}},
        {"nothing known of the taker",
         [](TNFSe& x) {
             // A blank taker must still give an empty Tomador element, not a missing one. The
             // series is set here for the identifier checked in the loop: number "15" and series
             // "A" make "15A".
             x.Tomador = TDadosTomador();
             x.IdentificacaoRps.Serie = QStringLiteral("A");
         },
         {"<Tomador></Tomador>", "<Nota xmlns=\"NotaFiscal-Geracao.xsd\"><Versao>1.1</Versao>"},
         {"Particular"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The list is emptied first so that each case starts from the file again, without the
        // changes made by the case before.
        nfse->NotasFiscais().Clear();
        TNFSe& x = carregar(false).NFSe();
        k.mudar(x);
        conferirRps(*provedorLencois, x, k.presentes, k.ausentes);
        if (QByteArray(k.nome) == "nothing known of the taker")
            EXPECT_EQ(x.InfID.ID, "15A");
    }
}

// The emission: the RPS escaped in "apl2:xml" after the registration and the password (any character of it
// element text, masked in what is kept), the city's note stored in the note of its RPS; the city's messages
// with their technical advice as the correction; broken answers a Portuguese error with nothing stored, a
// note of another RPS a note of its own.
TEST_F(CidadeLencois, TheEmissionAgainstTheCitysAnswers) {
    // The password mixes the three characters that element text must escape with a double quote,
    // which may stay as it is: the end `<&>"x` has to arrive as `&lt;&amp;&gt;"x`.
    const QString senha = QStringLiteral("s3nh@<&>\"x");
    nfse->Configuracoes().Geral().Emitente.WSSenha = senha;
    // The defaults describe an ordinary SOAP 1.2 answer with status 200; only the HTML page
    // overrides them. A null `armazenadaEm` means that no note may receive a number.
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        const char* armazenadaEm = nullptr; // the RPS whose note gets number 901
        int status = 200;
        std::string tipo = "application/soap+xml; charset=utf-8";
    };
    // Kept in a variable because the cut case reuses it without its last 80 bytes, which leaves
    // the envelope unclosed and must give X999 although the note's data came earlier in the text.
    const std::string boa = respostaLencois("GerarNotaFiscal", retorno(notaDaCidade("901", "15")));
    // The codes tell how far the reading got: X999 when the answer itself cannot be read, X201
    // when it is readable but has no Retorno, X203 when Retorno is there without a note.
    const Caso casos[] = {
        {"the note of its RPS", boa, {}, "15"},
        {"the city's messages",
         respostaLencois("GerarNotaFiscal", erro("E12", "Alíquota &lt;inválida&gt;", "Informe 2 a 5%")),
         {"E12"}},
        {"no Retorno", respostaLencois("GerarNotaFiscal", QStringLiteral("<Outro/>")), {"X201"}},
        {"a Retorno without a note",
         respostaLencois("GerarNotaFiscal", QStringLiteral("<Retorno><url>u</url></Retorno>")),
         {"X203"}},
        {"a cut answer", boa.substr(0, boa.size() - 80), {"X999"}},
        {"an HTML page",
         "<html><body><h1>Erro interno</h1></body></html>",
         {"X999"},
         nullptr,
         500,
         "text/html"},
        {"a note of another RPS",
         respostaLencois("GerarNotaFiscal", retorno(notaDaCidade("950", "99"))),
         {},
         "99"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Without a new list, a number stored by an earlier case would remain in the note and make
        // the storing check below fail or pass for the wrong reason.
        nfse->NotasFiscais().Clear();
        carregar(false);
        responderCom(QStringLiteral("GerarNFSe"), k.corpo, k.status, k.tipo);
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        const talvex::test::NFSeRequisicao q = aceita(QStringLiteral("GerarNFSe"));
        const QString corpo = QString::fromStdString(q.body);
        // The expected text fixes the order of the three arguments as well as their escaping:
        // registration, password, then the RPS, whose own markup starts as "&lt;Nota".
        EXPECT_TRUE(
            corpo.contains(QStringLiteral("<apl2:GerarNotaFiscal><apl2:inscricaoMunicipal>12345"
                                          "</apl2:inscricaoMunicipal><apl2:validacao>s3nh@&lt;&amp;&gt;"
                                          "\"x</apl2:validacao><apl2:xml>&lt;Nota")))
            << q.body;
        // Only the start of the password is searched for, because escaping does not change those
        // characters; one search thus finds both the plain and the escaped form.
        EXPECT_FALSE(r.EnvelopeEnvio.contains(QStringLiteral("s3nh@"))) << r.EnvelopeEnvio.toStdString();
        for (int i = 0; i < nfse->NotasFiscais().Count(); ++i) {
            const TNFSe& x = nfse->NotasFiscais()[i]->NFSe();
            // The null test comes first so that no comparison is made for the cases in which
            // nothing is stored. The check runs both ways: the expected note must have a number,
            // and the others must not.
            const bool aqui = k.armazenadaEm && x.IdentificacaoRps.Numero == QLatin1String(k.armazenadaEm);
            EXPECT_EQ(!x.Numero.isEmpty(), aqui) << x.IdentificacaoRps.Numero.toStdString();
        }
        if (QByteArray(k.nome) == "the note of its RPS") {
            EXPECT_EQ(nfse->NotasFiscais().Count(), 1);
            EXPECT_EQ(r.NumeroNota, "901");
            EXPECT_EQ(r.NumeroRps, "15");
            EXPECT_EQ(r.CodigoVerificacao, "AB12CD");
            EXPECT_EQ(r.Link, "https://cidade.teste/nfse?n=1&c=2");
        }
        // AvisoTecnico becomes Correcao, and the description comes back with real angle brackets
        // once the envelope's and the document's escaping are both undone.
        if (QByteArray(k.nome) == "the city's messages") {
            EXPECT_EQ(r.Erros()[0]->Descricao, "Alíquota <inválida>");
            EXPECT_EQ(r.Erros()[0]->Correcao, "Informe 2 a 5%");
        }
        // The loaded note of RPS 15 stays without a number and the city's note of RPS 99 joins the
        // list, hence two.
        if (QByteArray(k.nome) == "a note of another RPS")
            EXPECT_EQ(nfse->NotasFiscais().Count(), 2);
    }
    // The files and the log are searched after the loop, so they cover the good answers and the
    // broken ones together.
    for (const QByteArray& a : arquivos())
        EXPECT_FALSE(a.contains("s3nh@")) << a.toStdString();
    for (const QString& l : log)
        EXPECT_FALSE(l.contains(QStringLiteral("s3nh@"))) << l.toStdString();
}

// The cancellation's checks in their order (the RPS number asked for also with the note's), nothing sent;
// then the request, the city's note stored in the note of its RPS, and an answer without the cancellation.
TEST_F(CidadeLencois, TheCancellation) {
    // `tirar` removes one field from a complete request, and `codigo` is the single refusal that
    // must follow.
    struct Caso {
        const char* codigo;
        std::function<void(TInfCancelamento&)> tirar;
    };
    const Caso casos[] = {
        {"X108", [](TInfCancelamento& c) { c.NumeroNFSe.clear(); }},
        {"X102", [](TInfCancelamento& c) { c.NumeroRps = 0; }},
        {"X122", [](TInfCancelamento& c) { c.DataEmissaoNFSe = QDateTime(); }},
        {"X110", [](TInfCancelamento& c) { c.MotCancelamento.clear(); }},
        {"X109", [](TInfCancelamento& c) { c.CodCancelamento.clear(); }},
        {"X117", [](TInfCancelamento& c) { c.CodVerificacao.clear(); }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.codigo);
        TInfCancelamento c = cancelamento();
        k.tirar(c);
        nfse->CancelarNFSe(c);
        TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
        // Comparing the whole list, not just looking for the code, also proves that the fields
        // still present raise nothing.
        EXPECT_EQ(codigos(r.Erros()), QStringList{QString::fromLatin1(k.codigo)}) << textos(r.Erros());
        if (QByteArray(k.codigo) == "X102")
            EXPECT_EQ(r.Erros()[0]->Descricao, "Número do RPS/DPS não informado. - PAS");
    }
    // This has to stand before the first cancellation that is really sent; it covers the six
    // refusals above.
    EXPECT_TRUE(sim->requisicoes().empty());

    // This block has a PAS of its own with two dates, apart from the note's PAS that names the
    // RPS. The processing time carries the offset -03:00, which is why the expected moment below
    // is built with -3 * 3600 seconds.
    const QString cancelada = QStringLiteral("<Cancelamento><DataCancelamento>2024-03-06</DataCancelamento>"
                                             "<MotivoCodigo>2</MotivoCodigo><PAS><DataGeracao>2024-03-06"
                                             "</DataGeracao><DataProcessamento>2024-03-06T09:30:00-03:00"
                                             "</DataProcessamento></PAS></Cancelamento>");
    // The list holds two notes: the city's note goes to the one of its RPS, the second.
    carregar(false);
    carregar(false).NFSe().IdentificacaoRps.Numero = QStringLiteral("16");
    // The answer names RPS 16 while the request below asks for RPS 15. The note must therefore be
    // placed by what the city returns, not by what was asked.
    responderCom(QStringLiteral("Cancelar"),
                 respostaLencois("CancelarNotaFiscal", retorno(notaDaCidade("901", "16", cancelada)
                                                                   .replace(QStringLiteral("<Situacao>1"),
                                                                            QStringLiteral("<Situacao>0")))));
    cancelar(cancelamento());
    TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    EXPECT_EQ(r.RetCancelamento().NumeroNota, "901");
    EXPECT_EQ(r.RetCancelamento().Situacao, "Nota Cancelada");
    EXPECT_EQ(r.RetCancelamento().DataHora, QDateTime(QDate(2024, 3, 6), QTime(9, 30), QTimeZone(-3 * 3600)));
    EXPECT_EQ(r.DataCanc.date(), QDate(2024, 3, 6));
    // Two notes still in the list show that the city's note was matched with an existing one, not
    // added; the check is fatal because index 1 is read next.
    ASSERT_EQ(nfse->NotasFiscais().Count(), 2);
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().isEmpty());
    const TNFSe& x = nfse->NotasFiscais()[1]->NFSe();
    EXPECT_EQ(x.IdentificacaoRps.Numero, "16");
    EXPECT_EQ(x.SituacaoNfse, TStatusNFSe::snCancelado);
    EXPECT_EQ(x.NfseCancelamento.Pedido.CodigoCancelamento, "2");
    const QString corpo = QString::fromStdString(aceita(QStringLiteral("Cancelar")).body);
    EXPECT_TRUE(corpo.contains(
        QStringLiteral("<apl2:CancelarNotaFiscal><apl2:inscricao>12345</apl2:inscricao><apl2:validacao>")))
        << corpo.toStdString();
    // The reason shows each step of its writing: "Erro & digitação" loses its accents, its "&"
    // becomes "&amp;" in the document, and the document's escaping into the envelope makes that
    // "&amp;amp;". The date of issue goes as the day alone.
    EXPECT_TRUE(corpo.contains(QStringLiteral(
        "&lt;PASNF&gt;&lt;Numero&gt;15&lt;/Numero&gt;&lt;Data&gt;2024-03-05&lt;/Data&gt;&lt;/PASNF&gt;"
        "&lt;NotaNumero&gt;901&lt;/NotaNumero&gt;&lt;CodigoValidacao&gt;AB12CD&lt;/CodigoValidacao&gt;"
        "&lt;DescricaoCancelamento&gt;Erro &amp;amp; digitacao&lt;/DescricaoCancelamento&gt;")))
        << corpo.toStdString();

    // A readable note still in situation 1 and without a Cancelamento block is no proof of
    // cancellation, so the answer is refused with X209.
    responderCom(QStringLiteral("Cancelar"),
                 respostaLencois("CancelarNotaFiscal", retorno(notaDaCidade("901", "15"))));
    cancelar(cancelamento());
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{"X209"});
}

// A cancellation whose day or moment cannot be read refuses the answer, naming the element and its text; a
// note without its cancellation is not told cancelled.
TEST_F(CidadeLencois, TheCancellationsDatesReadStrictly) {
    struct Caso {
        const char* geracao;
        const char* processamento;
        const char* elemento;
    };
    // In each case only one of the two dates is bad, so the message must point at the right
    // element. "06/03/2024" is a real day but not in the expected year-month-day form, and it is
    // refused instead of being reinterpreted.
    const Caso casos[] = {
        {"06/03/2024", "2024-03-06T09:30:00", "DataGeracao: '06/03/2024'"},
        {"2024-03-06", "ontem", "DataProcessamento: 'ontem'"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.elemento);
        carregar(false);
        responderCom(
            QStringLiteral("Cancelar"),
            respostaLencois(
                "CancelarNotaFiscal",
                retorno(notaDaCidade("901", "15",
                                     QStringLiteral("<Cancelamento><PAS><DataGeracao>%1"
                                                    "</DataGeracao><DataProcessamento>%2"
                                                    "</DataProcessamento></PAS></Cancelamento>")
                                         .arg(QLatin1String(k.geracao), QLatin1String(k.processamento))))));
        cancelar(cancelamento());
        TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
        // Fatal, because the first error's description is read on the next line.
        ASSERT_EQ(codigos(r.Erros()), QStringList{"X999"}) << textos(r.Erros());
        EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QLatin1String(k.elemento))) << textos(r.Erros());
    }
    carregar(false);
    responderCom(QStringLiteral("Cancelar"),
                 respostaLencois("CancelarNotaFiscal", retorno(notaDaCidade("901", "15"))));
    cancelar(cancelamento());
    TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
    EXPECT_EQ(codigos(r.Erros()), QStringList{"X209"});
    // Besides the error, the cancellation's result must stay blank, so that a caller who looks
    // only at these fields does not take the note for cancelled.
    EXPECT_TRUE(r.RetCancelamento().Situacao.isEmpty() && r.RetCancelamento().Sucesso.isEmpty());
}

// The city's note: "0" is cancelled; the withheld amounts flagged; the taker's kind by its city; an answer
// without the provider's or the taker's address reads, leaving them empty.
TEST_F(CidadeLencois, TheCitysNoteRead) {
    // The note is read directly with LerXML, without a send, so these checks concern the reader
    // alone.
    TNotaFiscal* n = nfse->NotasFiscais().New();
    n->LerXML(
        notaDaCidade("901", "15",
                     QStringLiteral("<RetencaoIRRF>22.50</RetencaoIRRF><RetencaoPIS>0.00</RetencaoPIS>"
                                    "<Tomador><Inscricao>98765432000198</Inscricao><Nome>T</Nome><Endereco>"
                                    "<CidadeIBGE>3550308</CidadeIBGE><TipoPessoa>1</TipoPessoa></Endereco>"
                                    "</Tomador><Informacoes><Informacao>a;b</Informacao><Informacao>c"
                                    "</Informacao></Informacoes>"))
            .replace(QStringLiteral("<Situacao>1"), QStringLiteral("<Situacao>0")));
    const TNFSe& x = n->NFSe();
    EXPECT_EQ(x.tpXML, TtpXML::txmlNFSe);
    EXPECT_EQ(x.SituacaoNfse, TStatusNFSe::snCancelado);
    EXPECT_EQ(x.StatusRps, TStatusRPS::srCancelado);
    EXPECT_EQ(x.Numero, "901");
    EXPECT_EQ(x.IdentificacaoRps.Numero, "15");
    EXPECT_EQ(x.Prestador.IdentificacaoPrestador.CpfCnpj, "12345678000195");
    // The document gives 3526902 only in the provider's address; the city of incidence and the
    // issuing city are both taken from there.
    EXPECT_EQ(x.Servico.MunicipioIncidencia, 3526902);
    EXPECT_EQ(x.OrgaoGerador.CodigoMunicipio, "3526902");
    EXPECT_EQ(x.OrgaoGerador.Uf, "SP");
    // No country appears in the document; the reader supplies this code itself.
    EXPECT_EQ(x.Prestador.Endereco.CodigoPais, 1058);
    EXPECT_EQ(x.OptanteSimplesNacional, TnfseSimNao::snNao);
    EXPECT_EQ(x.Servico.Discriminacao, "Manutenção\r\nx");
    EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorIr, 22.5);
    // The flag follows the amount, not the presence of the element: RetencaoIRRF 22.50 counts as
    // withheld, RetencaoPIS 0.00 does not.
    EXPECT_EQ(x.Servico.Valores.RetidoIr, TnfseSimNao::snSim);
    EXPECT_EQ(x.Servico.Valores.RetidoPis, TnfseSimNao::snNao);
    // The net value is worked out from the total less what is withheld: 1500.00 - 22.50 = 1477.50.
    EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorLiquidoNfse, 1477.5);
    // The taker's city, 3550308, differs from the provider's, 3526902, which makes this company
    // one from outside the city.
    EXPECT_EQ(x.Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPJforaMunicipio);
    // Separate Informacao elements and the semicolons inside them both end as line breaks, so
    // "a;b" and "c" give three lines.
    EXPECT_EQ(x.InformacoesComplementares, "a\r\nb\r\nc");
    EXPECT_EQ(x.NomeArq, "901-nfse.xml");

    TNotaFiscal* s = nfse->NotasFiscais().New();
    s->LerXML(
        QStringLiteral("<Nota><Situacao>1</Situacao><Numero>902</Numero><Tomador><Nome>T</Nome></Tomador>"
                       "<Descricao>Refaz o PASNF 15</Descricao></Nota>"));
    // A note whose text names the RPS's element is still a note.
    EXPECT_EQ(s->NFSe().tpXML, TtpXML::txmlNFSe);
    EXPECT_EQ(s->NFSe().Numero, "902");
    EXPECT_EQ(s->NFSe().SituacaoNfse, TStatusNFSe::snNormal);
    EXPECT_EQ(s->NFSe().StatusRps, TStatusRPS::srNormal);
    EXPECT_EQ(s->NFSe().Tomador.RazaoSocial, "T");
    // This short note has no Prestador at all; the fields stay empty and the reading goes on.
    EXPECT_TRUE(s->NFSe().Prestador.RazaoSocial.isEmpty());

    // A situation other than "0" and "1" is told, the note kept normal (never read as one of them).
    TNotaFiscal* d = nfse->NotasFiscais().New();
    d->LerXML(QStringLiteral("<Nota><Situacao>2</Situacao><Numero>903</Numero></Nota>"));
    EXPECT_EQ(d->NFSe().Numero, "903");
    EXPECT_EQ(d->NFSe().SituacaoNfse, TStatusNFSe::snNormal);
    // Three notes have been read by now and a single warning is expected, the one for situation
    // "2"; it has to name the element.
    const QStringList avisos = provedorLencois->AlertasLeitura();
    ASSERT_EQ(avisos.size(), 1) << avisos.join(u'\n').toStdString();
    EXPECT_TRUE(avisos[0].contains(QLatin1String("Situacao"))) << avisos[0].toStdString();
}

// Without the city's schema files a send names the missing one, nothing sent.
TEST_F(CidadeLencois, MissingSchemasNamed) {
    // The path now leads to the folder for output, where the schemas are not found.
    nfse->Configuracoes().Arquivos().SetPathSchemas(saida.path() + QLatin1Char('/'));
    carregar(false);
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
    TNFSeEmiteResponse& e = nfse->WebService().Emite();
    ASSERT_EQ(codigos(e.Erros()), QStringList{"X800"});
    // The leading slash in the expected ending proves that the message gives the file's path, not
    // just its name. Emission and cancellation each need a schema of their own, so both are tried.
    EXPECT_TRUE(e.Erros()[0]->Descricao.endsWith(QStringLiteral("/NotaFiscal-Geracao.xsd")))
        << textos(e.Erros());
    cancelar(cancelamento());
    TNFSeCancelaNFSeResponse& c = nfse->WebService().CancelaNFSe();
    ASSERT_EQ(codigos(c.Erros()), QStringList{"X800"});
    EXPECT_TRUE(c.Erros()[0]->Descricao.endsWith(QStringLiteral("/NotaFiscal-Cancelamento.xsd")))
        << textos(c.Erros());
    EXPECT_TRUE(sim->requisicoes().empty());
}

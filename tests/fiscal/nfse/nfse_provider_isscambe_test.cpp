// ISSCambe: the one class at any version; its two code pairs ("5" both ways); the declaration written and
// read back (no RPS group without an RPS number, digits where the city wants them); the emission and the
// range and period queries against the simulated city (the credentials in the header as element text, the
// city's messages beside a note, every note of a range stored, a period without both dates refused).

#include "provedor_municipal_fixture.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_isscambe.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// Bound to "ns2" in the answers built below. The range query's test also expects it, written out
// there as a literal, as the default namespace of the request, so the two have to agree.
const char* const kNsIssCambe = "http://nfse.cidade.teste/nfse-ws/xmlschema/v1_0";

// The city's answer: its elements under "ns2", in a SOAP 1.1 envelope.
std::string respostaCambe(const char* elemento, const QString& conteudo) {
    // The replacement edits in place, so it works on a copy of the caller's text.
    QString c = conteudo;
    // Opening and closing tags both gain the prefix: "<numero>" becomes "<ns2:numero>" and
    // "</numero>" becomes "</ns2:numero>". The "/" is captured apart so that each pair still
    // matches. Escaped text such as "&lt;" has no literal "<" and is left alone. The content must
    // come in without prefixes, or its tags would get a second one.
    c.replace(QRegularExpression(QStringLiteral("<(/?)([A-Za-z])")), QStringLiteral("<\\1ns2:\\2"));
    return envelopeResposta(QStringLiteral("ns2:") + QLatin1String(elemento),
                            QStringLiteral("xmlns:ns2=\"") + QLatin1String(kNsIssCambe) + QLatin1Char('"'),
                            c);
}

QString mensagensCambe(const QString& itens) {
    return QStringLiteral("<ListaMensagemRetorno>") + itens + QStringLiteral("</ListaMensagemRetorno>");
}

// The three texts go in as raw XML, so the caller escapes them: a message with "&" is passed as
// "&amp;". One arg call fills the three places in a single pass, so a "%1" inside a text would not
// be filled again.
QString mensagemCambe(const char* codigo, const char* texto, const char* correcao) {
    return QStringLiteral("<MensagemRetorno><Codigo>%1</Codigo><Mensagem>%2</Mensagem><Correcao>%3</Correcao>"
                          "</MensagemRetorno>")
        .arg(QString::fromUtf8(codigo), QString::fromUtf8(texto), QString::fromUtf8(correcao));
}

// One note of the city's answer.
QString dadosCambe(const char* numero, const char* mes = "03") {
    // The number also makes the verification code and the link: "901" gives "CV901" and "n=901".
    // The link's "&" is escaped twice, so parsing the XML still leaves "&amp;" in the text, and
    // the emission test expects a plain "&" in the end. The flags' test replaces exact pieces of
    // this text (status, ISSRetido, month, the demaisDados tag); reword one here and its
    // replacement there matches nothing.
    return QStringLiteral(
               "<DadosNFSe><EspelhoXML><NFSe><identificacaoNFSe><numero>%1</numero><codigoVerificacao>CV%1"
               "</codigoVerificacao><linkImpressao>https://cidade.teste/nfse?n=%1&amp;amp;c=2</linkImpressao>"
               "<dataEmissao>2024-03-05T10:20:00-03:00</dataEmissao><anoCompetencia>2024</anoCompetencia>"
               "<mesCompetencia>%2</mesCompetencia><statusNFSe>NORMAL</statusNFSe></identificacaoNFSe>"
               "<dadosNFSe><dadosPrestador><prestadorCMC>123456</prestadorCMC><prestadorCNPJ>12345678000195"
               "</prestadorCNPJ><prestadorMunicipio>4103701</prestadorMunicipio></"
               "dadosPrestador><dadosTomador>"
               "<tipoTomador>2</tipoTomador><tomadorRazaoSocial>Ana &amp; Cia</tomadorRazaoSocial>"
               "<tomadorMunicipio>4103701</tomadorMunicipio></dadosTomador><demaisDados><servicoISS>107"
               "</servicoISS><servicoValor>1500.00</servicoValor><aliquota>0.02</aliquota><ISSDevido>5"
               "</ISSDevido><ISSRetido>false</ISSRetido><municipioIncidencia>4103701</municipioIncidencia>"
               "<servicoDiscriminacao>Linha 1;Linha 2</servicoDiscriminacao></demaisDados></dadosNFSe></NFSe>"
               "</EspelhoXML></DadosNFSe>")
        .arg(QLatin1String(numero), QLatin1String(mes));
}

// Takes any number of notes joined end to end; the range query's test passes three in one list.
QString listaCambe(const QString& notas) {
    return QStringLiteral("<ListaDadosNFSeInfo>") + notas + QStringLiteral("</ListaDadosNFSeInfo>");
}

// Each test starts with the provider mounted and a registration that carries punctuation. The
// tests either call the provider class directly or go through nfse to the simulated city.
class CidadeCambe : public CidadeDoProvedor {
protected:
    void SetUp() override {
        // The test runner calls just this override, so the base's own preparation has to be asked
        // for, and before its members are used below.
        CidadeDoProvedor::SetUp();
        provedorCambe = montar<pv::TRUVeNFSeProviderISSCambe>(QStringLiteral("TRUVeNFSeProviderISSCambe"),
                                                              QStringLiteral("nfse/ABRASF"));
        // The dot is deliberate input: the declaration and the queries are expected to carry
        // "123456", which shows that the punctuation is dropped on the way out.
        nfse->Configuracoes().Geral().Emitente.InscMun = QStringLiteral("123.456");
        arquivoNota = arquivo(QStringLiteral("nota.xml"));
    }
    // Runs a query by period through the service's own parameter object, held by reference so that
    // ConsultarNFSe sees the values set here. Clear comes first, so it cannot undo them. A default
    // QDateTime stands for a missing date.
    void consultarPeriodo(const QDateTime& inicio, const QDateTime& fim) {
        TNFSeConsultaNFSeResponse& c = nfse->WebService().ConsultaNFSe();
        c.Clear();
        c.InfConsultaNFSe().tpConsulta = TtpConsulta::tcPorPeriodo;
        c.InfConsultaNFSe().DataInicial = inicio;
        c.InfConsultaNFSe().DataFinal = fim;
        nfse->ConsultarNFSe();
    }
    // Kept with its concrete type, so tests can call the code conversions and the RPS check on it
    // without going through nfse.
    std::shared_ptr<pv::TRUVeNFSeProviderISSCambe> provedorCambe;
};

} // namespace

TEST_F(CidadeCambe, OneClassAtEveryVersion) {
    esperarClasseEmQualquerVersao("ISSCambe", nullptr);
}

// Each pair both ways; exempt and immune share "5", read back as exempt; an unknown code is no code.
TEST_F(CidadeCambe, TheCodePairs) {
    pv::TRUVeNFSeProviderISSCambe& p = *provedorCambe;
    // Two situations share a code, so the way back cannot be exact for both: immune is written
    // "5", and "5" is read as exempt. The expectation in the loop makes that one exception.
    const std::pair<TSituacaoTrib, const char*> situacoes[] = {
        {TSituacaoTrib::tsTributadaNoPrestador, "1"},
        {TSituacaoTrib::tsTibutadaNoTomador, "3"},
        {TSituacaoTrib::tsIsenta, "5"},
        {TSituacaoTrib::tsImune, "5"},
        {TSituacaoTrib::tsNaoTributada, "6"},
    };
    for (const auto& [s, codigo] : situacoes) {
        EXPECT_EQ(p.SituacaoTribToStr(s), codigo);
        // Starts false, so the check below passes only if the conversion itself sets it.
        bool ok = false;
        EXPECT_EQ(p.StrToSituacaoTrib(ok, QLatin1String(codigo)),
                  s == TSituacaoTrib::tsImune ? TSituacaoTrib::tsIsenta : s);
        EXPECT_TRUE(ok);
    }
    // The first entry names std::pair to fix the element type; bare braces alone would give the
    // compiler nothing to deduce it from.
    for (const auto& [t, codigo] : {std::pair{TTipoPessoa::tpPJdoMunicipio, "1"},
                                    {TTipoPessoa::tpPF, "3"},
                                    {TTipoPessoa::tpPJforaPais, "5"}}) {
        EXPECT_EQ(p.TipoPessoaToStr(t), codigo);
        bool ok = false;
        EXPECT_EQ(p.StrToTipoPessoa(ok, QLatin1String(codigo)), t);
    }
    // Starts true this time, to prove that an unknown code clears it. The value returned with "9"
    // is the same one that "1" gives, so a caller can tell them apart only by the flag.
    bool ok = true;
    EXPECT_EQ(p.StrToSituacaoTrib(ok, QStringLiteral("9")), TSituacaoTrib::tsTributadaNoPrestador);
    EXPECT_FALSE(ok);
}

// The city's two-code flags read from its note by the layout's own codes: "CANCELADA" and "NORMAL",
// "true" and "false"; an absent flag keeps the note's value, and a text that is neither code is an alert
// naming element and value, the note kept with the value it held (an RPS read back refuses it).
TEST_F(CidadeCambe, TheNotesFlagsByTheirCodesAnUnknownOneAnAlert) {
    // One replacement in the standard note and what reading it must give. The text in "de" is
    // exchanged for "para"; a null "alerta" means that no alert may appear, otherwise it is the
    // beginning of the expected one.
    struct Caso {
        const char* de;
        const char* para;
        TStatusNFSe situacao;
        TnfseSituacaoTributaria retido;
        TnfseSimNao optante;
        const char* alerta = nullptr;
    };
    // The first row reads the note untouched and gives the values that the bad rows must fall back
    // to: "sim" leaves stNormal and "SUBSTITUIDA" leaves snNormal. The Simples Nacional flag is
    // absent from the standard note, so its row adds the element instead of changing one.
    const Caso casos[] = {
        {"", "", TStatusNFSe::snNormal, TnfseSituacaoTributaria::stNormal, TnfseSimNao::snNao},
        {"<statusNFSe>NORMAL</statusNFSe>", "<statusNFSe>CANCELADA</statusNFSe>", TStatusNFSe::snCancelado,
         TnfseSituacaoTributaria::stNormal, TnfseSimNao::snNao},
        {"<ISSRetido>false</ISSRetido>", "<ISSRetido>true</ISSRetido>", TStatusNFSe::snNormal,
         TnfseSituacaoTributaria::stRetencao, TnfseSimNao::snNao},
        {"<demaisDados>", "<demaisDados><optanteSimplesNacional>true</optanteSimplesNacional>",
         TStatusNFSe::snNormal, TnfseSituacaoTributaria::stNormal, TnfseSimNao::snSim},
        {"<ISSRetido>false</ISSRetido>", "<ISSRetido>sim</ISSRetido>", TStatusNFSe::snNormal,
         TnfseSituacaoTributaria::stNormal, TnfseSimNao::snNao, "ISSRetido: 'sim'"},
        {"<statusNFSe>NORMAL</statusNFSe>", "<statusNFSe>SUBSTITUIDA</statusNFSe>", TStatusNFSe::snNormal,
         TnfseSituacaoTributaria::stNormal, TnfseSimNao::snNao, "statusNFSe: 'SUBSTITUIDA'"},
        {"<mesCompetencia>03</mesCompetencia>", "<mesCompetencia>13</mesCompetencia>", TStatusNFSe::snNormal,
         TnfseSituacaoTributaria::stNormal, TnfseSimNao::snNao, "mesCompetencia: '2024/13' não é um mês"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.para);
        QString nota = dadosCambe("901");
        // An empty "de" leaves the note as it is; as a search text it would match between the
        // characters.
        if (*k.de)
            nota.replace(QString::fromUtf8(k.de), QString::fromUtf8(k.para));
        // A new note for each row, so no value is carried over from the row before.
        TNotaFiscal* n = nfse->NotasFiscais().New();
        // Reading has to succeed in the alert rows too: an unknown flag in the city's note is
        // reported, not refused.
        ASSERT_TRUE(n->LerXML(nota));
        EXPECT_EQ(n->NFSe().Numero, "901");
        EXPECT_EQ(n->NFSe().SituacaoNfse, k.situacao);
        EXPECT_EQ(n->NFSe().Servico.Valores.IssRetido, k.retido);
        EXPECT_EQ(n->NFSe().OptanteSimplesNacional, k.optante);
        if (k.alerta)
            EXPECT_TRUE(n->Alertas().startsWith(QString::fromUtf8(k.alerta))) << n->Alertas().toStdString();
        else
            EXPECT_TRUE(n->Alertas().isEmpty()) << n->Alertas().toStdString();
    }
    // The opposite rule for an RPS: the same kind of unknown value, "sim", must make the reading
    // throw.
    const QString rps = carregar().GerarXML();
    const QString optante = QStringLiteral("<optanteSimplesNacional>true<");
    // Without this check a missing element would leave the replacement below with nothing to
    // change, and the RPS would be read in its valid form.
    ASSERT_TRUE(rps.contains(optante)) << rps.toStdString();
    EXPECT_THROW(nfse->NotasFiscais().New()->LerXML(
                     QString(rps).replace(optante, QStringLiteral("<optanteSimplesNacional>sim<"))),
                 std::exception);
}

// The declaration: digits where the city wants them, "5" for an immune service, no RPS group without an RPS
// number; written and read back, the note is the same.
TEST_F(CidadeCambe, TheDeclaration) {
    // The loaded note's own values are confirmed first, as the expected text relies on them: the
    // RPS number 15 appears in it as it stands.
    TNotaFiscal& n = carregar();
    TNFSe& x = n.NFSe();
    EXPECT_EQ(x.IdentificacaoRps.Numero, "15");
    EXPECT_EQ(x.Tomador.Endereco.xMunicipio, "Cambé");
    EXPECT_EQ(x.SituacaoTrib, TSituacaoTrib::tsIsenta);
    // The loaded note is exempt, which is also written "5", so the value is changed to immune to
    // test the other situation that shares the code.
    x.SituacaoTrib = TSituacaoTrib::tsImune;
    // Punctuation is put in where digits are expected out: "86.183-000" becomes 86183000,
    // "4103-701" becomes 4103701 and, below, "01.07" becomes 0107 with its leading zero kept.
    x.Tomador.Endereco.CEP = QStringLiteral("86.183-000");
    x.Tomador.Endereco.CodigoMunicipio = QStringLiteral("4103-701");
    x.Servico.ItemListaServico = QStringLiteral("01.07");
    // The rate is written here as a percentage with four decimals, "2.0000", while the city's note
    // gives the same rate as the fraction 0.02. The description is escaped, and ";" stands between
    // its lines.
    conferirRps(*provedorCambe, x,
                {"^<declaracaoPrestacaoServico><RPS><RPSNumero>15</RPSNumero><RPSDataEmissao>2024-03-05"
                 "</RPSDataEmissao></RPS><dadosPrestador><prestadorCMC>123456</prestadorCMC>",
                 "<tomadorCEP>86183000</tomadorCEP><tomadorMunicipio>4103701</tomadorMunicipio>",
                 "<servicoISS>0107</servicoISS>", "<ISSDevido>5</ISSDevido>", "<aliquota>2.0000</aliquota>",
                 "<tomadorPais>1058</tomadorPais>",
                 "<servicoDiscriminacao>Manutencao &lt;preventiva&gt;;segunda linha</servicoDiscriminacao>"},
                {});
    // With the number gone, the declaration must go from its root straight to dadosPrestador, the
    // RPS date left out along with the number.
    x.IdentificacaoRps.Numero.clear();
    conferirRps(*provedorCambe, x, {"^<declaracaoPrestacaoServico><dadosPrestador>"}, {"<RPS>", "RPSNumero"});

    // An RPS whose description names the note's element is still an RPS.
    TNotaFiscal& m = carregar();
    // The word sits in free text, not in a tag, so telling a note from an RPS by searching for the
    // bare name would take this one for a note.
    m.NFSe().Servico.Discriminacao = QStringLiteral("Conforme DadosNFSe anterior");
    const QString escrito = m.GerarXML();
    // Read into a separate note, so the values checked below come from the XML and not from the
    // object that wrote it.
    TNotaFiscal* lida = nfse->NotasFiscais().New();
    lida->LerXML(escrito);
    EXPECT_EQ(lida->NFSe().tpXML, TtpXML::txmlRPS);
    EXPECT_EQ(lida->NFSe().Servico.Discriminacao, m.NFSe().Servico.Discriminacao);
    EXPECT_DOUBLE_EQ(lida->NFSe().Servico.Valores.ValorIr, 22.5);
    EXPECT_EQ(lida->NFSe().Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPJforaMunicipio);
    EXPECT_EQ(lida->NFSe().OptanteSimplesNacional, TnfseSimNao::snSim);
}

// The emission: the header's user, password (with "&" and "<") and CNPJ digits read back as the city parses
// them and masked in what is kept; the city's messages and a note in one answer (both kept); a competence
// that is no month reported, not failing the note; broken answers a Portuguese error with nothing stored.
TEST_F(CidadeCambe, TheEmissionAgainstTheCitysAnswers) {
    // The part before the first "&" reads the same raw or escaped, which is why the searches for a
    // leak further down look for that part alone.
    const QString senha = QStringLiteral("s3nh@&<x>");
    nfse->Configuracoes().Geral().Emitente.WSSenha = senha;
    nfse->Configuracoes().Geral().Emitente.WSUser = QStringLiteral("usu&rio");
    // One answer of the city and its expected outcome: the error codes in order, whether the note
    // is stored, and how many alerts are given. The defaults describe a normal XML answer with
    // status 200.
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        bool armazenada;
        int alertas = 0;
        int status = 200;
        std::string tipo = "text/xml; charset=utf-8";
    };
    const std::string boa = respostaCambe("GeracaoNFSeResponse", listaCambe(dadosCambe("901")));
    // Errors and storing are independent: with messages and a note, the note is stored though the
    // emission counts as failed. The second message has a code and a correction but no text, and
    // gives no error, so just "A10" is expected. The cut answer loses its last 90 characters, and
    // with them its closing tags, so it is no longer well-formed XML; the one without a note is
    // well-formed and gets a different code.
    const Caso casos[] = {
        {"the note", boa, {}, true},
        {"messages and a note",
         respostaCambe(
             "GeracaoNFSeResponse",
             mensagensCambe(mensagemCambe("A10", "Tomador sem e-mail &amp; telefone", "Informe o e-mail") +
                            mensagemCambe("A11", "", "vazia")) +
                 listaCambe(dadosCambe("901"))),
         {"A10"},
         true},
        {"a competence that is no month",
         respostaCambe("GeracaoNFSeResponse", listaCambe(dadosCambe("901", "13"))),
         {},
         true,
         1},
        {"an answer without a note", respostaCambe("GeracaoNFSeResponse", QString()), {"X203"}, false},
        {"a cut answer", boa.substr(0, boa.size() - 90), {"X999"}, false},
        {"an HTML page",
         "<html><body><h1>Erro interno</h1></body></html>",
         {"X999"},
         false,
         0,
         500,
         "text/html"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Loaded afresh for each case, so a number stored by the previous answer cannot pass for
        // this one's.
        TNotaFiscal& n = carregar();
        responderCom(QStringLiteral("GerarNFSe"), k.corpo, k.status, k.tipo);
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        // Success depends on errors alone: the month 13 case has one alert and still succeeds.
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        EXPECT_EQ(r.Alertas().Count(), k.alertas) << textos(r.Alertas());
        if (k.alertas)
            EXPECT_NE(textos(r.Alertas()).find("NFS-e 901: mesCompetencia: '2024/13' não é um mês válido"),
                      std::string::npos)
                << textos(r.Alertas());
        // The city's note fills the loaded one; a count of 2 would mean it had been added beside
        // it.
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        EXPECT_EQ(n.NFSe().Numero, k.armazenada ? "901" : "");
        if (k.armazenada) {
            EXPECT_EQ(r.NumeroNota, "901");
            // The text left by the XML parser still holds "&amp;", so the link has to be decoded
            // once more to give "&c=2".
            EXPECT_EQ(r.Link, "https://cidade.teste/nfse?n=901&c=2");
            // Month 13 leaves the competence unset rather than moved to a neighbouring month.
            EXPECT_EQ(n.NFSe().Competencia.isValid(), k.alertas == 0);
            EXPECT_EQ(n.NFSe().Tomador.RazaoSocial, "Ana & Cia");
            EXPECT_EQ(n.NFSe().SituacaoTrib, TSituacaoTrib::tsIsenta);
            // The city's fraction is brought to a percentage: 0.02 is read as 2.
            EXPECT_DOUBLE_EQ(n.NFSe().Servico.Valores.Aliquota, 2);
            // The note's values are the service's, its total derived; both parties' cities named.
            EXPECT_DOUBLE_EQ(n.NFSe().Servico.Valores.ValorServicos, 1500);
            EXPECT_DOUBLE_EQ(n.NFSe().Servico.Valores.ValorTotalNotaFiscal, 1500);
            EXPECT_EQ(n.NFSe().Prestador.Endereco.xMunicipio, "Cambé");
        }
        if (QByteArray(k.nome) == "messages and a note")
            EXPECT_EQ(r.Erros()[0]->Descricao, "Tomador sem e-mail & telefone");
        const talvex::test::NFSeRequisicao q = aceita(QStringLiteral("GerarNFSe"));
        // The request is parsed rather than searched, so the credentials are compared as the city
        // would read them. An "&" or "<" left unescaped in the header would already fail the
        // loading.
        TRUVeXmlDocument d;
        ASSERT_NO_THROW(d.LoadFromXml(QByteArray::fromStdString(q.body))) << q.body;
        // Both steps go by element name in any namespace; the namespace of the authentication
        // element is then checked on its own.
        const TRUVeXmlNode* auth =
            talvex::dfe::filhoQualquerNs(talvex::dfe::filhoQualquerNs(d.Root(), QStringLiteral("Header")),
                                         QStringLiteral("authentication"));
        ASSERT_NE(auth, nullptr) << q.body;
        EXPECT_EQ(talvex::dfe::namespaceDe(auth), "http://nfse.cidade.teste/nfse-ws/security");
        EXPECT_EQ(talvex::dfe::textoDe(talvex::dfe::filhoQualquerNs(auth, QStringLiteral("password"))),
                  senha);
        EXPECT_EQ(talvex::dfe::textoDe(talvex::dfe::filhoQualquerNs(auth, QStringLiteral("username"))),
                  "usu&rio");
        EXPECT_EQ(talvex::dfe::textoDe(talvex::dfe::filhoQualquerNs(auth, QStringLiteral("CNPJ"))),
                  "12345678000195");
        EXPECT_FALSE(r.EnvelopeEnvio.contains(QStringLiteral("s3nh@"))) << r.EnvelopeEnvio.toStdString();
    }
    // Checked after the loop, so the files and the log of the six cases are covered, the failed
    // answers included.
    for (const QByteArray& a : arquivos())
        EXPECT_FALSE(a.contains("s3nh@")) << a.toStdString();
    for (const QString& l : log)
        EXPECT_FALSE(l.contains(QStringLiteral("s3nh@"))) << l.toStdString();

    // A note without an RPS number goes without the RPS group and gets the city's note.
    TNotaFiscal& sem = carregar();
    // With no RPS number there is nothing of that kind to match the answer by, yet the city's note
    // must still reach this one.
    sem.NFSe().IdentificacaoRps.Numero.clear();
    responderCom(QStringLiteral("GerarNFSe"), boa);
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
    EXPECT_EQ(codigos(nfse->WebService().Emite().Erros()), QStringList())
        << textos(nfse->WebService().Emite().Erros());
    EXPECT_EQ(sem.NFSe().Numero, "901");
    const std::string enviado = aceita(QStringLiteral("GerarNFSe")).body;
    EXPECT_NE(enviado.find("<declaracaoPrestacaoServico><dadosPrestador>"), std::string::npos) << enviado;
}

// The range query: its checks, nothing sent; the request with the registration's digits; each note of the
// answer stored. The period query: refused without either date, else the dates' range.
TEST_F(CidadeCambe, TheRangeAndPeriodQueries) {
    nfse->ConsultarNFSePorFaixa(QString(), QStringLiteral("905"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{"X105"});
    nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QString());
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{"X106"});
    // Midnight of the day; it serves as the one date given in the two refused queries and as the
    // start of the valid period further down.
    const QDateTime dia(QDate(2024, 3, 5), QTime(0, 0));
    consultarPeriodo(QDateTime(), dia);
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{"X115"});
    consultarPeriodo(dia, QDateTime());
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{"X116"});
    // Has to come before the first valid query: it proves that the four refused ones stopped
    // before reaching the city.
    EXPECT_TRUE(sim->requisicoes().empty());

    nfse->NotasFiscais().Clear();
    // The operation is named ConsultarNFSePorFaixa, but its answer's element is
    // ConsultarNFSeResponse. The period query further down uses the same operation and sets no
    // answer of its own, so it relies on this one.
    responderCom(QStringLiteral("ConsultarNFSePorFaixa"),
                 respostaCambe("ConsultarNFSeResponse",
                               listaCambe(dadosCambe("901") + dadosCambe("902") + dadosCambe("903"))));
    nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QStringLiteral("903"));
    TNFSeConsultaNFSeResponse& r = nfse->WebService().ConsultaNFSe();
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    ASSERT_EQ(nfse->NotasFiscais().Count(), 3);
    // The notes are stored in the order of the answer, 901 to 903.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(nfse->NotasFiscais()[i]->NFSe().Numero, QString::number(901 + i));
    // The response has room for one number and holds that of the first note, not the last.
    EXPECT_EQ(r.NumeroNota, "901");
    // Compared as one unbroken text, so the order of the elements is checked as well as their
    // values.
    EXPECT_TRUE(QString::fromStdString(aceita(QStringLiteral("ConsultarNFSePorFaixa")).body)
                    .contains(QStringLiteral(
                        "<ConsultarNFSeRequest xmlns=\"http://nfse.cidade.teste/nfse-ws/xmlschema/v1_0\">"
                        "<servicosTomados>2</servicosTomados><faixaNumero><numeroInicial>901</numeroInicial>"
                        "<numeroFinal>903</numeroFinal><tipoFaixa>1</tipoFaixa></faixaNumero><dadosPrestador>"
                        "<prestadorCMC>123456</prestadorCMC></dadosPrestador></ConsultarNFSeRequest>")));

    // The same notes again replace the stored ones, adding none.
    consultarPeriodo(dia, dia.addDays(30));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList());
    EXPECT_EQ(nfse->NotasFiscais().Count(), 3);
    // The period goes out as faixaData in the place that faixaNumero has in the range query, with
    // the dates written without their time.
    EXPECT_TRUE(QString::fromStdString(aceita(QStringLiteral("ConsultarNFSePorFaixa")).body)
                    .contains(QStringLiteral("<servicosTomados>2</servicosTomados><faixaData><dataInicial>"
                                             "2024-03-05</dataInicial><dataFinal>2024-04-04</dataFinal>"
                                             "<tipoFaixa>1</tipoFaixa></faixaData><dadosPrestador>")));
}

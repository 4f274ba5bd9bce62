// Simple: the one class at any version; the taxation-kind pair; the "Nota" record written (the observation
// pieces, the taker abroad, "iLinhas") and read (the items' quantity); the emission, the three queries and
// the cancellation against the simulated city (the user's data as element text where each operation takes
// it, the city's returns as its messages, an empty one no message, its cancellation verdict).

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_simple.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// The city's answer: the operation's result in a SOAP 1.1 envelope.
std::string respostaSimple(const char* operacao, const QString& conteudo) {
    // The operation's name builds both elements: "ConsultaNota" gives ConsultaNotaResponse around
    // ConsultaNotaResult. The content goes in unescaped, so a caller passes well-formed XML with
    // its entities already written; an empty string leaves an empty Result element, which is how
    // the queries get an answer with no note.
    const QString op = QLatin1String(operacao);
    return envelopeResposta(op + QStringLiteral("Response"),
                            QStringLiteral("xmlns=\"http://nfse.cidade.teste/simple/\""),
                            QLatin1Char('<') + op + QStringLiteral("Result>") + conteudo +
                                QStringLiteral("</") + op + QStringLiteral("Result>"));
}

// A note of the city's answers.
QString notaSimple(const char* numero, const char* rps, const char* retorno) {
    // The number fills two places, so "901" also gives the verification code "CV901". The unit
    // value of zero, the total of 1500.00 and the taker type "E" are relied on by the reading
    // test. The return text is inserted as XML and decoded as UTF-8, since one case has accents.
    return QStringLiteral(
               "<Nota><sRetorno>%3</sRetorno><sContribuinte>12345678000195</sContribuinte><iRecibo>%2"
               "</iRecibo><dDataRecibo>2024-03-05</dDataRecibo><iNota>%1</iNota><sSerie>1</sSerie>"
               "<dDataEmissao>2024-03-05</dDataEmissao><sCodigoVerificador>CV%1</sCodigoVerificador>"
               "<sSituacao>N</sSituacao><nValorTotal>1500.00</nValorTotal><tTomador><sNomeTomador>Ana "
               "&amp; Cia</sNomeTomador><sTipoTomador>E</sTipoTomador></tTomador><tItens><Itens>"
               "<iServico>107</iServico><nValorServico>0.00</nValorServico><nValorTotal>1500.00"
               "</nValorTotal></Itens></tItens></Nota>")
        .arg(QLatin1String(numero), QLatin1String(rps), QString::fromUtf8(retorno));
}

// The tests share this setup: the provider mounted on the base fixture, and a registration number
// and a note file that each test starts from anew, because gtest builds one fixture object per
// test.
class CidadeSimple : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        provedorSimple = montar<pv::TRUVeNFSeProviderSimple>(QStringLiteral("TRUVeNFSeProviderSimple"),
                                                             QStringLiteral("nfse/ABRASF"));
        // This value comes out as iCMC in every request body that checks the user's data.
        nfse->Configuracoes().Geral().Emitente.InscMun = QStringLiteral("12345");
        arquivoNota = arquivo(QStringLiteral("nota.xml"));
    }
    // Takes the library's name for the operation, such as "RecepcionarSincrono", not the city's
    // "LeRPSeGravaNota"; responderCom is keyed by the same names.
    QString corpo(const QString& operacao) { return QString::fromStdString(aceita(operacao).body); }
    // Counts the requests of all operations together, so a test that has already sent something
    // must compare with an earlier count instead of zero.
    size_t enviadas() const { return sim->requisicoes().size(); }
    // Held by its concrete type so that tests can call the taxation-kind conversions on it
    // directly, without going through the component.
    std::shared_ptr<pv::TRUVeNFSeProviderSimple> provedorSimple;
};

} // namespace

TEST_F(CidadeSimple, OneClassAtEveryVersion) {
    esperarClasseEmQualquerVersao("Simple", nullptr);
}

TEST_F(CidadeSimple, TheTaxationKindPair) {
    pv::TRUVeNFSeProviderSimple& p = *provedorSimple;
    // The first element spells out std::pair because the type of the whole list is deduced from
    // it; the bare braces after it could not be deduced alone.
    for (const auto& [t, letra] : {std::pair{TTipoTributacaoRPS::ttTribnoMun, "N"},
                                   {TTipoTributacaoRPS::ttSimplesNacional, "S"},
                                   {TTipoTributacaoRPS::ttTribnoMunIsento, "I"},
                                   {TTipoTributacaoRPS::ttRetidonoMun, "R"},
                                   {TTipoTributacaoRPS::ttTribforaMun, "P"},
                                   {TTipoTributacaoRPS::ttExpServicos, "T"}}) {
        EXPECT_EQ(p.TipoTributacaoRPSToStr(t), letra);
        // Starts as the opposite of what is expected, so the check below passes only if the
        // conversion sets it. The letter is given in lower case to show that reading ignores case:
        // "s" must still be ttSimplesNacional.
        bool ok = false;
        EXPECT_EQ(p.StrToTipoTributacaoRPS(ok, QString::fromLatin1(letra).toLower()), t);
        EXPECT_TRUE(ok);
    }
    // Starts true for the same reason. An unknown letter returns the same kind as "N", so the flag
    // is the only thing that tells a fallback from a real "N".
    bool ok = true;
    EXPECT_EQ(p.StrToTipoTributacaoRPS(ok, QStringLiteral("X")), TTipoTributacaoRPS::ttTribnoMun);
    EXPECT_FALSE(ok);
}

// The observations in pieces of 100 (the first always), the taker abroad marked, one item as "01".
TEST_F(CidadeSimple, TheRecordWritten) {
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&)> mudar;
        // Both lists hold regular expressions: "a{100}" fixes the exact length of a piece, while
        // "^" and "$" tie a fragment to the start or end of the record.
        QStringList presentes, ausentes;
    };
    const QString a100(100, QLatin1Char('a')), b100(100, QLatin1Char('b'));
    // Different letters per piece show that the cuts fall at 100 and 200 and that nothing is
    // repeated or swapped: 250 characters give 100, 100 and 50. The 1000-character case fills the
    // tenth field exactly, the longest text the emission accepts. The last case changes nothing
    // and so checks the loaded note as it stands.
    const Caso casos[] = {
        {"250 characters of observations",
         [&](TNFSe& x) { x.OutrasInformacoes = a100 + b100 + QString(50, QLatin1Char('c')); },
         {"<sObservacao1>a{100}</sObservacao1><sObservacao2>b{100}</sObservacao2><sObservacao3>c{50}"
          "</sObservacao3></Nota>$"},
         {"sObservacao4"}},
        {"1000 characters",
         [&](TNFSe& x) { x.OutrasInformacoes = QString(1000, QLatin1Char('z')); },
         {"<sObservacao10>z{100}</sObservacao10></Nota>$"},
         {"sObservacao11"}},
        {"no observations",
         [](TNFSe& x) { x.OutrasInformacoes.clear(); },
         {"<sObservacao1></sObservacao1></Nota>$"},
         {"sObservacao2"}},
        {"a taker abroad",
         [](TNFSe& x) { x.Tomador.TomadorExterior = TnfseSimNao::snSim; },
         {"<sUfTomador>ES</sUfTomador><sTipoTomador>E</sTipoTomador></tTomador>"},
         {}},
        {"a taker at home",
         [](TNFSe&) {},
         {"<iLinhas>01</iLinhas>", "<iRecibo>15</iRecibo>", "<iNota>0</iNota>",
          "^<Nota><sRetorno></sRetorno><sContribuinte>12345678000195"},
         {"sTipoTomador"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Loaded again for each case, so that one case's change does not carry over into the next.
        TNFSe& x = carregar().NFSe();
        k.mudar(x);
        conferirRps(*provedorSimple, x, k.presentes, k.ausentes);
    }
}

// The fixture's record read: the taxation kind, the taker, the items' quantity (none for a unit value of
// zero), the observations; written again it reads the same.
TEST_F(CidadeSimple, TheRecordRead) {
    TNotaFiscal& n = carregar();
    const TNFSe& x = n.NFSe();
    EXPECT_EQ(x.IdentificacaoRps.Numero, "15");
    EXPECT_TRUE(x.Numero.isEmpty());
    EXPECT_EQ(x.TipoTributacaoRPS, TTipoTributacaoRPS::ttSimplesNacional);
    EXPECT_EQ(x.Tomador.RazaoSocial, "Tomadora Teste & Cia");
    EXPECT_EQ(x.Tomador.TomadorExterior, TnfseSimNao::snNao);
    ASSERT_EQ(x.Servico.ItemServico.Count(), 1);
    EXPECT_DOUBLE_EQ(x.Servico.ItemServico[0]->Quantidade, 2);
    EXPECT_EQ(x.Servico.CodigoCnae, "620150100");
    EXPECT_EQ(x.OutrasInformacoes, "Pedido 77");
    EXPECT_DOUBLE_EQ(x.Servico.Valores.RetencoesFederais, 22.5);
    // Added to the same list that holds the first note, whose reference is still used on the next
    // line; the list must therefore not move its notes when it grows.
    TNotaFiscal* lida = nfse->NotasFiscais().New();
    lida->LerXML(n.GerarXML());
    // The angle brackets survive only if writing escapes them and reading turns them back.
    EXPECT_EQ(lida->NFSe().Servico.ItemServico[0]->Descricao, "Manutencao <preventiva>");
    // The amount seen above as the total of federal withholdings must also come back in its own
    // field, the income tax.
    EXPECT_DOUBLE_EQ(lida->NFSe().Servico.Valores.ValorIr, 22.5);

    TNotaFiscal* cidade = nfse->NotasFiscais().New();
    // The bare note is read here, without the SOAP envelope that the web service tests put around
    // it.
    cidade->LerXML(notaSimple("901", "15", "Atualizado OK"));
    EXPECT_EQ(cidade->NFSe().Numero, "901");
    EXPECT_EQ(cidade->NFSe().Tomador.TomadorExterior, TnfseSimNao::snSim);
    // The note has no quantity element and its unit value is 0.00 against a total of 1500.00, so
    // dividing one by the other has no usable result; zero is expected instead.
    EXPECT_DOUBLE_EQ(cidade->NFSe().Servico.ItemServico[0]->Quantidade, 0);
}

// The emission: the records in "tNota", then the user's data as element text (masked in what is kept); the
// city's note stored in the note sent; its return text an error, an empty one none; observations beyond
// 1000 characters refused before anything is built.
TEST_F(CidadeSimple, TheEmissionAgainstTheCitysAnswers) {
    // Holds the three characters that XML must escape, after a beginning that escaping leaves
    // alone. Searching for that beginning later finds the password in raw or escaped form alike.
    nfse->Configuracoes().Geral().Emitente.WSSenha = QStringLiteral("s3nh@<&>");
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        bool armazenada;
        int status = 200;
        std::string tipo = "text/xml; charset=utf-8";
    };
    // An error list of one empty string is not an empty list: the city's message arrives as one
    // error with text but no code. "Atualizado OK" is the return text that counts as success, so
    // that case expects no error and a stored number.
    const Caso casos[] = {
        {"recorded", respostaSimple("LeRPSeGravaNota", notaSimple("901", "15", "Atualizado OK")), {}, true},
        {"an empty return", respostaSimple("LeRPSeGravaNota", notaSimple("901", "15", "")), {}, true},
        {"refused",
         respostaSimple("LeRPSeGravaNota", notaSimple("0", "15", "RPS já informado &amp; gravado")),
         {""},
         false},
        {"an HTML page",
         "<html><body><h1>Erro interno</h1></body></html>",
         {"X999"},
         false,
         500,
         "text/html"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNotaFiscal& n = carregar();
        responderCom(QStringLiteral("RecepcionarSincrono"), k.corpo, k.status, k.tipo);
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        // Still one note after the answer: the city's data went into the note that was sent and
        // was not appended as a second one.
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        // The refused answer carries number 0, which must leave the note unnumbered, not numbered
        // "0".
        EXPECT_EQ(n.NFSe().Numero, k.armazenada ? "901" : "");
        if (QByteArray(k.nome) == "refused")
            EXPECT_EQ(r.Erros()[0]->Descricao, "RPS já informado & gravado");
        // The request is checked in the failing cases too, since it is built and sent before the
        // answer is known.
        const QString c = corpo(QStringLiteral("RecepcionarSincrono"));
        EXPECT_TRUE(
            c.contains(QStringLiteral("<tem:LeRPSeGravaNota xmlns:tem=\"http://nfse.cidade.teste/simple/\">"
                                      "<tNota><Nota><sRetorno></sRetorno>")))
            << c.toStdString();
        EXPECT_TRUE(c.contains(QStringLiteral("</tNota><iCMC>12345</iCMC><sLogin>usuario</sLogin><sSenha>"
                                              "s3nh@&lt;&amp;&gt;</sSenha></tem:LeRPSeGravaNota>")))
            << c.toStdString();
        // The simulated city received the real password, as checked just above; the copy kept in
        // the response must not show it.
        EXPECT_FALSE(r.EnvelopeEnvio.contains(QStringLiteral("s3nh@"))) << r.EnvelopeEnvio.toStdString();
    }
    // Runs after the loop, so the saved files and the log are searched for the successful and the
    // failed emissions together.
    for (const QByteArray& a : arquivos())
        EXPECT_FALSE(a.contains("s3nh@")) << a.toStdString();
    for (const QString& l : log)
        EXPECT_FALSE(l.contains(QStringLiteral("s3nh@"))) << l.toStdString();

    // The loop has already sent requests, so the refusal is proved by an unchanged count.
    const size_t antes = enviadas();
    // One character more than ten pieces of 100 can hold.
    carregar().NFSe().OutrasInformacoes = QString(1001, QLatin1Char('x'));
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    ASSERT_EQ(codigos(r.Erros()), QStringList{"X800"});
    EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("OutrasInformacoes")) &&
                r.Erros()[0]->Descricao.contains(QStringLiteral("1000")))
        << textos(r.Erros());
    EXPECT_EQ(enviadas(), antes);
}

// The queries: their checks with nothing sent; the user's data before the message; the RPS's day from the
// note of that RPS; every note of the answer stored, an empty return no error; no note "X203".
TEST_F(CidadeSimple, TheQueries) {
    nfse->ConsultarNFSePorRps(QString(), QString(), QString());
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSeporRps().Erros()), QStringList{"X102"});
    // The same call succeeds further down once a note with RPS 15 is loaded. Here the list is
    // empty, so there is no note to take the receipt date from, and X136 is the result.
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QString(), QString());
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSeporRps().Erros()), QStringList{"X136"});
    nfse->ConsultarNFSePorNumero(QString());
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{"X108"});
    const QDateTime dia(QDate(2024, 3, 5), QTime(0, 0));
    // A default QDateTime is invalid and stands for a missing date: without the start the code is
    // X115, without the end X116.
    nfse->ConsultarNFSePorPeriodo(QDateTime(), dia);
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{"X115"});
    nfse->ConsultarNFSePorPeriodo(dia, QDateTime());
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{"X116"});
    EXPECT_EQ(enviadas(), 0u);

    // Its RPS is 15, dated 2024-03-05, which is where the dDataRecibo in the request below comes
    // from. The reference is kept to see the answer's number arrive in this very note.
    TNotaFiscal& n = carregar();
    responderCom(QStringLiteral("ConsultarNFSePorRps"),
                 respostaSimple("ConsultaNotaporRPS", notaSimple("901", "15", "")));
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QString(), QString());
    TNFSeConsultaNFSeporRpsResponse& rps = nfse->WebService().ConsultaNFSeporRps();
    EXPECT_EQ(codigos(rps.Erros()), QStringList()) << textos(rps.Erros());
    EXPECT_TRUE(rps.Sucesso);
    EXPECT_EQ(n.NFSe().Numero, "901");
    EXPECT_EQ(rps.CodigoVerificacao, "CV901");
    EXPECT_TRUE(
        corpo(QStringLiteral("ConsultarNFSePorRps"))
            .contains(QStringLiteral("<tem:ConsultaNotaporRPS xmlns:tem=\"http://nfse.cidade.teste/simple/\">"
                                     "<iCMC>12345</iCMC><sLogin>usuario</sLogin><sSenha>")));
    EXPECT_TRUE(
        corpo(QStringLiteral("ConsultarNFSePorRps"))
            .contains(QStringLiteral("</sSenha><iRPS>15</iRPS><sCPFCNPJ>12345678000195</sCPFCNPJ>"
                                     "<dDataRecibo>2024-03-05</dDataRecibo></tem:ConsultaNotaporRPS>")));

    // An empty result is a valid answer that contains no note, so the error comes from the missing
    // note and not from any text of the city.
    responderCom(QStringLiteral("ConsultarNFSe"), respostaSimple("ConsultaNota", QString()));
    nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{"X203"});
    EXPECT_TRUE(
        corpo(QStringLiteral("ConsultarNFSe"))
            .contains(QStringLiteral("</sSenha><iNota>901</iNota><sCPFCNPJ>12345678000195</sCPFCNPJ>")));

    responderCom(QStringLiteral("ConsultarNFSePorFaixa"),
                 respostaSimple("ListarNotas", notaSimple("901", "15", "") + notaSimple("902", "16", "") +
                                                   notaSimple("903", "17", "")));
    nfse->ConsultarNFSePorPeriodo(dia, dia.addDays(30));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList());
    // The note loaded earlier has RPS 15, as does the answer's 901; a count of 3 shows that the
    // two do not end up as separate entries.
    EXPECT_EQ(nfse->NotasFiscais().Count(), 3);
    // Thirty days from 5 March: 26 reach the 31st and 4 more give 4 April. The dates go out
    // without the time of day.
    EXPECT_TRUE(corpo(QStringLiteral("ConsultarNFSePorFaixa"))
                    .contains(QStringLiteral("</sSenha><dDataInicial>2024-03-05</dDataInicial><dDataFinal>"
                                             "2024-04-04</dDataFinal><sCPFCNPJ>12345678000195</sCPFCNPJ>")));
}

// The cancellation: its checks; the request; the city's verdict with its messages (a message fails it even
// with "S"; "N" alone fails it; an answer without a cancellation cancelled nothing).
TEST_F(CidadeSimple, TheCancellation) {
    // Filled in one field at a time, so each call stops at the next missing one: the number
    // (X108), then the series (X112), then the reason (X110).
    TInfCancelamento c;
    nfse->CancelarNFSe(c);
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{"X108"});
    c.NumeroNFSe = QStringLiteral("901");
    nfse->CancelarNFSe(c);
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{"X112"});
    c.SerieNFSe = QStringLiteral("1");
    nfse->CancelarNFSe(c);
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{"X110"});
    // None of the three incomplete calls may have reached the city.
    for (const auto& q : sim->requisicoes())
        EXPECT_NE(q.operacao, "Cancelar");
    c.MotCancelamento = QStringLiteral("Erro <de> digitacao");

    // Puts the verdict and the return text into their separate elements, so the cases can make
    // them disagree.
    const auto canc = [](const char* sucesso, const char* retorno) {
        return respostaSimple("CancelarNota",
                              QStringLiteral("<Cabecalho><Sucesso>%1</Sucesso></Cabecalho><CancelamentoNota>"
                                             "<sRetornoCanc>%2</sRetornoCanc></CancelamentoNota>")
                                  .arg(QLatin1String(sucesso), QString::fromUtf8(retorno)));
    };
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
    };
    // "Nota Cancelada" is the text of a success and gives no error, while another text fails the
    // cancellation despite "S". X204 is used when the verdict is "N" and there is no text to
    // report; X209 when the answer lacks the cancellation elements altogether.
    const Caso casos[] = {
        {"cancelled", canc("S", "Nota Cancelada"), {}},
        {"\"S\" with a message", canc("S", "Nota com guia paga"), {""}},
        {"\"N\" without a message", canc("N", ""), {"X204"}},
        {"no cancellation", respostaSimple("CancelarNota", QStringLiteral("<Outro/>")), {"X209"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        responderCom(QStringLiteral("Cancelar"), k.corpo);
        nfse->CancelarNFSe(c);
        TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
    }
    // The cancellation data above sets no date, and the request is expected to carry the current
    // day.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Here the user's data follows the message, as in the emission and unlike the queries. The
    // reason's angle brackets must arrive escaped, and the taxpayer's number comes from the
    // configuration side, not from the cancellation data.
    EXPECT_TRUE(
        corpo(QStringLiteral("Cancelar"))
            .contains(QStringLiteral("<tem:CancelarNota xmlns:tem=\"http://nfse.cidade.teste/simple/\">"
                                     "<tCancelamentoNota><CancelamentoNota><sRetornoCanc/>"
                                     "<sContribuinteCanc>12345678000195</sContribuinteCanc><iNotaCanc>901"
                                     "</iNotaCanc><sSerieCanc>1</sSerieCanc><dDataCancelamento>") +
                      hoje +
                      QStringLiteral("</dDataCancelamento><sMotivoCanc>Erro &lt;de&gt; digitacao"
                                     "</sMotivoCanc></CancelamentoNota></tCancelamentoNota><iCMC>")))
        << corpo(QStringLiteral("Cancelar")).toStdString();
}

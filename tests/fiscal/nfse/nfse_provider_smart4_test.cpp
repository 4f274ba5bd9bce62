// Smart4: the NOTA written from its field table (place of service, taker's nature, decimals, the ten-item
// limit) and read back by the same table; the city's notes and the document's kind told by its elements;
// the batch, the queries and the cancellation against the simulated city with the operation numbers, the
// password's digest and the escaped message, the city's answers and broken ones.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_smart4.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

const char* const kPastaSm4 = "nfse/provedores/TRUVeNFSeProviderSmart4";

// The city's answer: the inner document escaped in "Mensagem".
std::string respostaSm4(const QString& interno) {
    // Only the inner document is escaped here, so any text already escaped within it is escaped
    // twice: an error "CNPJ & inativo" becomes "&amp;" in inconsistenciaSm4 and "&amp;amp;" in the
    // answer. The reader has to undo one level to get the document and the other to get the text.
    return envelopeResposta(QStringLiteral("ExecuteResponse"), QString(),
                            QStringLiteral("<Mensagem>") + interno.toHtmlEscaped() +
                                QStringLiteral("</Mensagem>"));
}

// The inconsistency carries a text but no code of its own, which is why the tests that answer with
// it expect one error whose code is "".
QString inconsistenciaSm4(const QString& erro) {
    return QStringLiteral("<NFSE><INCONSISTENCIA><ERRO>") + erro.toHtmlEscaped() +
           QStringLiteral("</ERRO></INCONSISTENCIA></NFSE>");
}

// A note as the city returns it.
QString notaSm4(const char* cod, const QString& extra = QString()) {
    // Both markers are filled in a single pass, so a percent sign inside extra is left alone.
    // extra goes in last, just before the note closes; the month has no leading zero and the
    // street prefix is present but empty, two forms the reading test depends on.
    return QStringLiteral(
               "<NOTA><COD>%1</COD><LOTE>12</LOTE><SEQUENCIA>15</SEQUENCIA><RPS>AB12</RPS>"
               "<SITCOD>1</SITCOD><MESCOMP>3</MESCOMP><ANOCOMP>2024</ANOCOMP><DATA>05/03/2024</DATA>"
               "<HORA>10:21:07</HORA><PRESTCPFCNPJ>12345678000195</PRESTCPFCNPJ>"
               "<PRESTCODMOBILIARIO>4471</PRESTCODMOBILIARIO><PRESTPREFIXODESC></PRESTPREFIXODESC>"
               "<PRESTLOGDESC>das Flores</PRESTLOGDESC><VALORTOTALSERVICOS>300.00</VALORTOTALSERVICOS>"
               "%2</NOTA>")
        .arg(QLatin1String(cod), extra);
}

} // namespace

// Every operation of this city goes through the one service "Executar", so the number in the body
// is all that tells a batch from a query or a cancellation. ultima() picks a request by that
// number, and responder() sets the answer without regard to it.
class CidadeSmart4 : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        montar<pv::TRUVeNFSeProviderSmart4>(QStringLiteral("TRUVeNFSeProviderSmart4"),
                                            QStringLiteral("nfse/ABRASF"));
        arquivoNota = talvex::test::fixturePath(QString::fromLatin1(kPastaSm4) + QStringLiteral("/rps.xml"));
    }
    // The last request of that operation number, taken by the city.
    talvex::test::NFSeRequisicao ultima(int operacao) {
        // The closing tag is part of the text sought, so operation 1 can't be taken for a longer
        // number that starts with 1.
        return ultimaCom("<nfse:Operacao>" + std::to_string(operacao) + "</nfse:Operacao>");
    }
    void responder(const QString& interno) { responderCom(QStringLiteral("Executar"), respostaSm4(interno)); }
};

TEST_F(CidadeSmart4, TheManagerGivesTheOneClassWhateverTheVersion) {
    esperarClasseEmQualquerVersao("Smart4", nullptr);
}

TEST(Smart4Senha, TheDigestIsTheMd5OfThePassword) {
    // The digests are compared as text, so 32 lower-case hexadecimal digits are part of the rule:
    // the same digest in capitals would fail.
    EXPECT_EQ(TRUVeNFSeXWebserviceSmart4::DigestoSenha(QString()), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(TRUVeNFSeXWebserviceSmart4::DigestoSenha(QStringLiteral("abc")),
              "900150983cd24fb0d6963f7d28e17f72");
}

// The writer's rules, each case on the fixture's RPS; every written NOTA read back gives the values written.
TEST_F(CidadeSmart4, TheWritersRulesAndTheRoundTrip) {
    // contem lists pieces the written XML must hold, naoContem pieces it must not. alerta says
    // whether the ten-item alert is due, and it is checked both ways, so a case that leaves it
    // false also proves that no such alert appears.
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&)> mudar;
        QStringList contem, naoContem;
        bool alerta = false;
    };
    // The service's municipality is a text and the municipality of incidence a number. The place
    // is "D" when the two name the same code, and then neither the state nor the municipality from
    // outside may be written.
    const auto naCidade = [](TNFSe& x) {
        x.Servico.CodigoMunicipio = QStringLiteral("3539301");
        x.Servico.MunicipioIncidencia = 3539301;
    };
    const Caso casos[] = {
        {"in the city", naCidade, {"<LOCAL>D</LOCAL><SITUACAO>"}, {"UFFORA", "MUNICIPIOFORA"}},
        {"elsewhere",
         [](TNFSe& x) {
             x.Servico.CodigoMunicipio = QStringLiteral("3539301");
             // 3539301 against 3550308 gives "F". The code written in MUNICIPIOFORA is this one,
             // the incidence, not the service's own, and the state comes from UFPrestacao.
             x.Servico.MunicipioIncidencia = 3550308;
             x.Servico.UFPrestacao = QStringLiteral("SP");
         },
         {"<LOCAL>F</LOCAL><UFFORA>SP</UFFORA><MUNICIPIOFORA>3550308</MUNICIPIOFORA><SITUACAO>"}},
        {"a code with a leading blank is not the number",
         [](TNFSe& x) {
             // The codes are compared as text: " 3539301" differs from "3539301", so the place is
             // "F" although both read as the same number. Trimming or converting the code before
             // comparing would turn this case into "D".
             x.Servico.CodigoMunicipio = QStringLiteral(" 3539301");
             x.Servico.MunicipioIncidencia = 3539301;
         },
         {"<LOCAL>F</LOCAL>"}},
        {"a person, blanks around",
         [&](TNFSe& x) {
             naCidade(x);
             // Trimmed, this has 11 digits and so makes the taker a person, "F"; the fixture's own
             // taker has 14 and gives "J" in the company case. The blanks must not reach the XML.
             x.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral(" 12345678909 ");
             x.Servico.Valores.Aliquota = 5;
             // A zero deduction is still written, as 0.00, not left out.
             x.Servico.Valores.ValorDeducoes = 0;
         },
         {"<TOMADOR><NATUREZA>F</NATUREZA><CPFCNPJ>12345678909</CPFCNPJ>",
          "<ALIQUOTAAPLICADA>5.00</ALIQUOTAAPLICADA><DEDUCAO>0.00</DEDUCAO>",
          "<DEDMATERIAIS>S</DEDMATERIAIS><TOMADOR>",
          "<IMPOSTOS><RESPONSAVELIMPOSTO>P</RESPONSAVELIMPOSTO><PIS>0.00</PIS><COFINS>3.00</COFINS>"}},
        {"a company", naCidade, {"<NATUREZA>J</NATUREZA><CPFCNPJ>98765432000198</CPFCNPJ>"}},
        {"a person whose CPF has its marks",
         [&](TNFSe& x) {
             naCidade(x);
             // With its marks the CPF is 14 characters long, as long as a bare CNPJ, so the nature
             // has to come from the digits alone: 11 here, hence "F". The round trip below also
             // expects the marks to come back.
             x.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("123.456.789-09");
         },
         {"<TOMADOR><NATUREZA>F</NATUREZA>"}},
        {"eleven items",
         [&](TNFSe& x) {
             naCidade(x);
             // Nine more items on top of the fixture's two make eleven. Going past ten raises the
             // alert but drops nothing: "Item 8", the eleventh, must be in the XML, and the count
             // read back must match.
             for (int i = 0; i < 9; ++i) {
                 auto& s = *x.Servico.ItemServico.New();
                 s.Descricao = QStringLiteral("Item %1").arg(i);
                 s.ValorUnitario = 1;
                 s.Quantidade = 1;
             }
         },
         {"<SERVDESCRICAO>Item 8</SERVDESCRICAO><SERVVALORUNIT>1.00</SERVVALORUNIT>"},
         {},
         true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The RPS is loaded anew for each case, so the changes of one don't reach the next.
        TNotaFiscal& n = carregar();
        k.mudar(n.NFSe());
        const QString xml = n.GerarXML();
        for (const QString& s : k.contem)
            EXPECT_TRUE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        for (const QString& s : k.naoContem)
            EXPECT_FALSE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        EXPECT_EQ(n.Alertas().contains(QStringLiteral("Máximo 10")), k.alerta) << n.Alertas().toStdString();

        // n and the references taken from it are still used after this call adds a note, so the
        // list may not move the notes it already holds.
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        lida->LerXML(xml);
        const TNFSe& x = n.NFSe();
        const TNFSe& y = lida->NFSe();
        EXPECT_EQ(y.tpXML, TtpXML::txmlRPS);
        EXPECT_EQ(y.IdentificacaoRps.Numero, "15");
        EXPECT_EQ(y.NumeroLote, "12");
        EXPECT_EQ(y.DataEmissao.date(), QDate(2024, 3, 5));
        EXPECT_EQ(y.DataEmissao.time(), QTime(10, 20, 30));
        // Compared with the trimmed value because the writer drops the outer blanks; everything
        // else in the document number has to survive.
        EXPECT_EQ(y.Tomador.IdentificacaoTomador.CpfCnpj, x.Tomador.IdentificacaoTomador.CpfCnpj.trimmed());
        EXPECT_EQ(y.Tomador.Endereco.Endereco, "das Laranjeiras");
        EXPECT_DOUBLE_EQ(y.Servico.Valores.Aliquota, x.Servico.Valores.Aliquota);
        EXPECT_DOUBLE_EQ(y.Servico.Valores.ValorCofins, 3);
        EXPECT_DOUBLE_EQ(y.Servico.Valores.valorOutrasRetencoes, 12.5);
        EXPECT_EQ(y.Servico.ItemServico.Count(), x.Servico.ItemServico.Count());
        // Index 1 is the second item of the fixture, present in every case since the added ones
        // come after it.
        EXPECT_DOUBLE_EQ(y.Servico.ItemServico[1]->ValorTotal, 50.5);
    }
}

// The city's note: its date at its time, the month of competence, the registration, an empty street prefix;
// MOTIVOCANCEL alone cancels; a flat RPS whose text says "NOTA" is still an RPS.
TEST_F(CidadeSmart4, TheCitysNoteAndTheDocumentsKind) {
    TNotaFiscal* n = nfse->NotasFiscais().New();
    n->LerXML(QStringLiteral("<NFSE>") + notaSm4("901") + QStringLiteral("</NFSE>"));
    const TNFSe& x = n->NFSe();
    EXPECT_EQ(x.tpXML, TtpXML::txmlNFSe);
    EXPECT_EQ(x.Numero, "901");
    EXPECT_EQ(x.DataEmissao.date(), QDate(2024, 3, 5));
    EXPECT_EQ(x.DataEmissao.time(), QTime(10, 21, 7));
    // The note gives only a month and a year, 3 and 2024, so the competence is set on the first
    // day: 1 March 2024.
    EXPECT_EQ(x.Competencia.date(), QDate(2024, 3, 1));
    EXPECT_EQ(x.Prestador.IdentificacaoPrestador.InscricaoMunicipal, "4471");
    // An empty prefix leaves no blank before the street.
    EXPECT_EQ(x.Prestador.Endereco.Endereco, "das Flores");
    // This note and the cancelled one below both have SITCOD 1, so the difference in status comes
    // from MOTIVOCANCEL and not from that code.
    EXPECT_EQ(x.SituacaoNfse, TStatusNFSe::snNormal);

    TNotaFiscal* c = nfse->NotasFiscais().New();
    // This note is read without the NFSE element around it, unlike the first one, so the reader
    // has to accept both forms.
    c->LerXML(notaSm4("902", QStringLiteral("<MOTIVOCANCEL>Erro</MOTIVOCANCEL>")));
    EXPECT_EQ(c->NFSe().SituacaoNfse, TStatusNFSe::snCancelado);
    // Without a registration of its own, the one AssessorPublico's note gives.
    TNotaFiscal* semCadastro = nfse->NotasFiscais().New();
    // Taking out "4471", which occurs once in the note, leaves PRESTCODMOBILIARIO empty but still
    // there. An empty element must count as no registration, or the 77 would not be used.
    semCadastro->LerXML(notaSm4("903", QStringLiteral("<PRESTINSCRICAOMUN>77</PRESTINSCRICAOMUN>"))
                            .replace(QStringLiteral("4471"), QString()));
    EXPECT_EQ(semCadastro->NFSe().Prestador.IdentificacaoPrestador.InscricaoMunicipal, "77");

    TNotaFiscal& r = carregar();
    QString xml = r.GerarXML();
    // The word goes into the text of an element, so a reader that searched the whole XML for
    // "NOTA" would take this RPS for a city's note.
    xml.replace(QStringLiteral("<OBSERVACAO>"), QStringLiteral("<OBSERVACAO>NOTA "));
    TNotaFiscal* lida = nfse->NotasFiscais().New();
    lida->LerXML(xml);
    EXPECT_EQ(lida->NFSe().tpXML, TtpXML::txmlRPS);
    // This also shows that the replacement took effect: had OBSERVACAO been missing, the check on
    // the kind above would have passed without testing anything.
    EXPECT_TRUE(lida->NFSe().Servico.Discriminacao.startsWith(QStringLiteral("NOTA "))) << xml.toStdString();
}

// The withholding of an RPS read back by its two codes only: "S" withheld, "N" not, another refused naming
// the element.
TEST_F(CidadeSmart4, TheRpsWithholdingIsReadByItsCodes) {
    TNotaFiscal& r = carregar();
    r.NFSe().Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    const QString xml = r.GerarXML();
    // The cases below replace this exact element. Without it they would change nothing and read
    // the same XML each time, so the test stops here.
    ASSERT_TRUE(xml.contains(QStringLiteral("<RETIDO>S</RETIDO>"))) << xml.toStdString();
    for (const auto& [codigo, retido] : {std::pair{"S", TnfseSituacaoTributaria::stRetencao},
                                         std::pair{"N", TnfseSituacaoTributaria::stNormal}}) {
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        // replace() changes the string it is called on, so each case works on a copy and xml keeps
        // its "S" for the next one.
        lida->LerXML(QString(xml).replace(QStringLiteral("<RETIDO>S<"),
                                          QStringLiteral("<RETIDO>%1<").arg(QLatin1String(codigo))));
        EXPECT_EQ(lida->NFSe().Servico.Valores.IssRetido, retido) << codigo;
    }
    try {
        // "sim" is neither code, and the reader must throw instead of falling back to one of them.
        // Reaching the next line means it was accepted.
        nfse->NotasFiscais().New()->LerXML(
            QString(xml).replace(QStringLiteral("<RETIDO>S<"), QStringLiteral("<RETIDO>sim<")));
        ADD_FAILURE() << "retenção desconhecida lida";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("RETIDO"))) << e.what();
    }
}

// The batch (operation 1): the first RPS's month and year, the registration as stored, the bare NOTA
// elements, the user and the password's digest, the message escaped, "&" included (the writer leaves accents
// out); the protocol trimmed, the city's inconsistencies as errors, broken answers a Portuguese error; a
// first RPS without date is refused before anything is sent; neither the password nor its digest in any file
// kept.
TEST_F(CidadeSmart4, TheBatchAgainstTheCitysAnswers) {
    const QString digesto = TRUVeNFSeXWebserviceSmart4::DigestoSenha(QString::fromLatin1(kSenha));
    // corpo is the whole HTTP body, not just the inner message, so that a case can answer with
    // something that is no envelope at all. erros holds the codes expected, in order; an empty
    // list means success.
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        int status = 200;
        std::string tipo = "text/xml; charset=utf-8";
    };
    // The blanks around the protocol are there to be trimmed. The same answer without its last 40
    // characters serves as the cut one: its envelope is never closed, and it must give X999, not a
    // success.
    const std::string boa = respostaSm4(QStringLiteral(" 778899 "));
    const Caso casos[] = {
        {"the protocol", boa, {}},
        {"the city's inconsistency", respostaSm4(inconsistenciaSm4(QStringLiteral("CNPJ & inativo"))), {""}},
        {"no Mensagem",
         envelopeResposta(QStringLiteral("ExecuteResponse"), QString(), QStringLiteral("<X/>")),
         {"X999"}},
        {"an HTML page", "<html><body><h1>Erro interno</h1></body></html>", {"X999"}, 500, "text/html"},
        {"a cut answer", boa.substr(0, boa.size() - 40), {"X999"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNotaFiscal& n = carregar();
        n.NFSe().Servico.Discriminacao = QStringLiteral("Peças & serviços");
        TNotaFiscal* outra = nfse->NotasFiscais().New();
        outra->LerXML(n.GerarXML());
        outra->NFSe().IdentificacaoRps.Numero = QStringLiteral("16");
        // A later month than the first RPS's. The header must still say 03 and 2024, which shows
        // that the first RPS decides it and not the last.
        outra->NFSe().DataEmissao = QDateTime(QDate(2024, 4, 20), QTime(9, 0));
        responderCom(QStringLiteral("Executar"), k.corpo, k.status, k.tipo);
        nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meAutomatico, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        // Looked up in every case, the failing ones included: a bad answer doesn't change what had
        // to be sent.
        const talvex::test::NFSeRequisicao q = ultima(1);
        EXPECT_EQ(q.soapAction, "");
        const QString corpo = QString::fromStdString(q.body);
        EXPECT_TRUE(corpo.contains(QStringLiteral("<nfse:ExecuteRequest><nfse:Operacao>1</nfse:Operacao>"
                                                  "<nfse:Usuario>usuario</nfse:Usuario><nfse:Senha>") +
                                   digesto + QStringLiteral("</nfse:Senha><nfse:Webxml>&lt;NFSE&gt;")))
            << q.body;
        // The text is escaped twice: "Peças & serviços" is "Pecas &amp; servicos" within the NOTA,
        // and "Pecas &amp;amp; servicos" once the whole message is escaped into Webxml.
        EXPECT_TRUE(
            corpo.contains(QStringLiteral("&lt;OBSERVACAO&gt;Pecas &amp;amp; servicos&lt;/OBSERVACAO&gt;")))
            << q.body;
        // dados is the message with its escaping undone. The header's month has two digits, 03,
        // and the NOTA elements follow straight inside NOTAS.
        EXPECT_TRUE(q.dados.startsWith(QStringLiteral(
            "<NFSE><IDENTIFICACAO><MESCOMP>03</MESCOMP><ANOCOMP>2024</ANOCOMP><INSCRICAO>123</INSCRICAO>"
            "<VERSAO>1.00</VERSAO></IDENTIFICACAO><NOTAS><NOTA><RPS>15</RPS>")))
            << q.dados.toStdString();
        // Two in each pass, though every pass adds a note: the list has to start over when the RPS
        // is loaded.
        EXPECT_EQ(q.dados.count(QStringLiteral("<NOTA>")), 2);
        if (k.erros.isEmpty())
            EXPECT_EQ(r.Protocolo, "778899");
        for (int i = 0; i < r.Erros().Count(); ++i)
            EXPECT_FALSE(r.Erros()[i]->Descricao.contains(QStringLiteral("<html>"))) << textos(r.Erros());
    }
    // With no files kept, the loop below would pass without checking anything.
    ASSERT_FALSE(arquivos().isEmpty());
    for (const QByteArray& a : arquivos()) {
        EXPECT_FALSE(a.contains(kSenha)) << a.toStdString();
        EXPECT_FALSE(a.contains(digesto.toLatin1())) << a.toStdString();
    }
    for (const QString& l : log)
        EXPECT_FALSE(l.contains(digesto)) << l.toStdString();

    TNotaFiscal& semData = carregar();
    semData.NFSe().DataEmissao = QDateTime();
    // The earlier cases have already sent requests, so nothing sent shows as an unchanged count,
    // not as an empty list.
    const size_t antes = sim->requisicoes().size();
    nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meAutomatico, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    ASSERT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
    EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("RPS 15"))) << textos(r.Erros());
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// The batch query and the query by RPS (both operation 3): each NOTA stored in the note of its number, a
// clean answer a success; missing batch or RPS numbers refused before sending; no notes an error.
TEST_F(CidadeSmart4, TheQueriesStoreTheCitysNotes) {
    // From an empty list, the three numbers the city returns match no note, so three notes have to
    // be added.
    nfse->NotasFiscais().Clear();
    responder(QStringLiteral("<NFSE>") + notaSm4("901") + notaSm4("902") + notaSm4("903") +
              QStringLiteral("</NFSE>"));
    nfse->ConsultarLoteRps(QString(), QStringLiteral("12"));
    // l refers to the service's own response, which the later batch queries fill again. Each of
    // them is expected to show only its own errors, so the errors of one query must be gone before
    // the next.
    TNFSeConsultaLoteRpsResponse& l = nfse->WebService().ConsultaLoteRps();
    EXPECT_EQ(codigos(l.Erros()), QStringList()) << textos(l.Erros());
    EXPECT_TRUE(l.Sucesso);
    ASSERT_EQ(nfse->NotasFiscais().Count(), 3);
    EXPECT_EQ(nfse->NotasFiscais()[2]->NFSe().Numero, "903");
    EXPECT_EQ(ultima(3).dados.toStdString(),
              "<NFSE><IDENTIFICACAO><INSCRICAO>123</INSCRICAO><LOTE>12</LOTE></IDENTIFICACAO></NFSE>");

    responder(QStringLiteral("<NFSE></NFSE>"));
    nfse->ConsultarLoteRps(QString(), QStringLiteral("12"));
    EXPECT_EQ(codigos(l.Erros()), QStringList{"X203"});
    responder(inconsistenciaSm4(QStringLiteral("Lote inexistente")));
    nfse->ConsultarLoteRps(QString(), QStringLiteral("12"));
    EXPECT_EQ(codigos(l.Erros()), QStringList{""});
    // Neither failed query may remove or add a note: the three from the first answer stay.
    EXPECT_EQ(nfse->NotasFiscais().Count(), 3);

    TNFSeConsultaNFSeporRpsResponse& p = nfse->WebService().ConsultaNFSeporRps();
    const size_t antes = sim->requisicoes().size();
    // The RPS number is given but no batch, hence X111; the next call gives the batch, its sixth
    // argument, without an RPS number, hence X102.
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QString(), QString());
    EXPECT_EQ(codigos(p.Erros()), QStringList{"X111"});
    nfse->ConsultarNFSePorRps(QString(), QString(), QString(), QString(), QString(), QStringLiteral("12"));
    EXPECT_EQ(codigos(p.Erros()), QStringList{"X102"});
    EXPECT_EQ(sim->requisicoes().size(), antes);
    // The city answers with number 902, already in the list from the batch query. It must update
    // that note, at index 1, and leave the count at 3, so the match is made by the note's number.
    responder(QStringLiteral("<NFSE>") + notaSm4("902", QStringLiteral("<MOTIVOCANCEL>x</MOTIVOCANCEL>")) +
              QStringLiteral("</NFSE>"));
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QString(), QString(), QString(), QString(),
                              QStringLiteral("12"));
    EXPECT_EQ(codigos(p.Erros()), QStringList()) << textos(p.Erros());
    EXPECT_TRUE(p.Sucesso);
    // Both queries share operation 3; the RPS element after the batch is what narrows this one to
    // a single RPS.
    EXPECT_TRUE(ultima(3).dados.contains(QStringLiteral("<LOTE>12</LOTE><RPS>15</RPS>")));
    ASSERT_EQ(nfse->NotasFiscais().Count(), 3);
    EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().SituacaoNfse, TStatusNFSe::snCancelado);
}

// The cancellation (operation 2): RPS 0 refused first, then a missing batch; no reason sent; an NFSE without
// inconsistencies confirms it, an inconsistency is an error.
TEST_F(CidadeSmart4, TheCancellation) {
    TInfCancelamento c;
    nfse->CancelarNFSe(c);
    // At this point the batch is missing as well, but only X102 comes back: the check of the RPS
    // stops at its first failure.
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{"X102"});
    c.NumeroRps = 15;
    nfse->CancelarNFSe(c);
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{"X111"});
    // No earlier step of this test sends anything, so the whole list must still be empty after the
    // two refusals.
    EXPECT_TRUE(sim->requisicoes().empty());
    c.NumeroLote = QStringLiteral("12");
    // Set so that the comparison at the end can show it is left out of the message.
    c.MotCancelamento = QStringLiteral("Erro");
    // The bare NFSE that confirms a cancellation here is the same answer that gives X203 in a
    // batch query, where notes are expected.
    const struct {
        const char* nome;
        QString resposta;
        QStringList erros;
    } casos[] = {
        {"confirmed", QStringLiteral("<NFSE></NFSE>"), {}},
        {"refused", inconsistenciaSm4(QStringLiteral("Nota já cancelada")), {""}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        responder(k.resposta);
        nfse->CancelarNFSe(c);
        TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
    }
    // The whole message is compared, so an added element, such as the reason, would fail here.
    // This is the request of the refused case, the last one sent.
    EXPECT_EQ(ultima(2).dados.toStdString(),
              "<NFSE><IDENTIFICACAO><INSCRICAO>123</INSCRICAO><LOTE>12</LOTE><RPS>15</RPS></IDENTIFICACAO>"
              "</NFSE>");
}

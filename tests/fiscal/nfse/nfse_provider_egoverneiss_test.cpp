// eGoverneISS: the "eis:NotaFiscal" contract (environment, taker's phone, a taker abroad told whatever the
// case or accents of Brazil, the taker group only with a document) read back by its root; the batch whose
// code comes back in a notice and goes out in the next batch query, the single issue, the query by RPS and
// the cancellation against the simulated city, the city's answers and broken ones; the access key in no file
// kept.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_egoverneiss.h"

#include <QRegularExpression>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// Besides the settings, two places depend on this value: the request bodies compared below and the
// search through kept files and log lines. The first writer's case spells it out as a literal, so
// a new value must be changed there too.
const char* const kChaveEG = "0123456789abcdef0123456789ABCDEF";

// The city's answer: the operation's response holding its result.
std::string respostaEG(const char* op, const QString& resultado) {
    // `op` names the XML elements only; it can differ from the operation the answer is registered
    // under. The batch, for instance, is registered as "Recepcionar" but answers with
    // EmitirEmLoteResponse holding EmitirEmLoteResult. `resultado` goes in as it is, so callers
    // escape their own ampersands and use the "a:" prefix declared here.
    const QString o = QString::fromLatin1(op);
    return envelopeResposta(
        o + QStringLiteral("Response"),
        QStringLiteral("xmlns=\"http://tempuri.org/\" xmlns:a=\"http://schemas.datacontract.org/"
                       "2004/07/Eissnfe.Negocio.WebServices.Mensagem\""),
        QLatin1Char('<') + o + QStringLiteral("Result>") + resultado + QStringLiteral("</") + o +
            QStringLiteral("Result>"));
}

QString notaGeradaEG(const char* tag, const char* numero, const char* codigo, const char* link,
                     const QString& erro = QString()) {
    // One call with all the arguments replaces the markers in a single pass, so a percent sign
    // inside an argument is not taken for another marker. MensagemErro is written even when empty,
    // which the reader must not count as an error.
    return QStringLiteral("<a:%1><a:%2>AB12</a:%2><a:%3>https://osasco.teste/n?a=%4&amp;b=2</a:%3>"
                          "<a:MensagemErro>%5</a:MensagemErro><a:Numero>%4</a:Numero></a:%1>")
        .arg(QLatin1String(tag), QLatin1String(codigo), QLatin1String(link), QLatin1String(numero), erro);
}

} // namespace

// Each test gets the provider mounted on the base fixture, with the issuer's access key and e-mail
// set. The base SetUp goes first, since the lines after it already work through nfse.
class CidadeeGoverneISS : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        montar<pv::TRUVeNFSeProvidereGoverneISS>(QStringLiteral("TRUVeNFSeProvidereGoverneISS"),
                                                 QStringLiteral("nfse/ABRASF"));
        // Key and e-mail are both sent in the batch, just before the notes, and the batch test
        // compares that stretch of the body literally.
        nfse->Configuracoes().Geral().Emitente.WSChaveAcesso = QString::fromLatin1(kChaveEG);
        nfse->Configuracoes().Geral().Emitente.DadosEmitente.Email = QStringLiteral("fiscal@empresa.example");
        arquivoNota = arquivo(QStringLiteral("rps.ini"));
    }
    // Returns the last request of the operation: the loop has no break, so a later match replaces
    // an earlier one. Tests that issue repeatedly need this to see the current case's request. If
    // none matches, the empty body fails the first check, and the second demands that the
    // simulator recorded no error for the request.
    talvex::test::NFSeRequisicao ultimaEG(const QString& operacao) {
        talvex::test::NFSeRequisicao r;
        for (const auto& q : sim->requisicoes())
            if (q.operacao == operacao)
                r = q;
        EXPECT_FALSE(r.body.empty()) << operacao.toStdString();
        EXPECT_EQ(r.erro, QString()) << r.body;
        return r;
    }
};

TEST_F(CidadeeGoverneISS, TheManagerGivesTheOneClassWhateverTheVersion) {
    esperarClasseEmQualquerVersao("eGoverneISS", nullptr);
}

// The writer's rules, each note read back as the note it is (its own output is no answer of the city).
TEST_F(CidadeeGoverneISS, TheWritersRules) {
    struct Caso {
        const char* nome;
        // Applied to a freshly loaded note, so one case's change does not reach the next.
        std::function<void(TNFSe&)> mudar;
        QStringList contem, naoContem;
        // Read back: the taker's phone and country, when the case weighs them.
        QString telefone, pais;
    };
    // The phone cases show the split: the last eight digits go to Telefone and what precedes them
    // to DDD, so 11987654321 becomes 119 and 87654321, and reading joins them again. With nine
    // digits no DDD is written and 34567890 is what comes back. A case that leaves out the phone
    // or the country has an empty string there, which skips that comparison.
    const Caso casos[] = {
        {"an 11-digit phone in production",
         [](TNFSe&) {},
         {"<eis1:Homologacao>false</eis1:Homologacao>", "<eis2:DDD>119</eis2:DDD>",
          "<eis2:Telefone>87654321</eis2:Telefone>", "<eis2:CNPJ>98765432000198</eis2:CNPJ>",
          "<eis1:ChaveAutenticacao>0123456789abcdef0123456789ABCDEF</eis1:ChaveAutenticacao>",
          "<eis1:SemIncidenciaISS>false</eis1:SemIncidenciaISS>",
          "<eis1:NotificarTomadorPorEmail>true</eis1:NotificarTomadorPorEmail>"},
         {"<eis2:CPF>"},
         QStringLiteral("11987654321")},
        {"a 10-digit phone, homologation",
         [](TNFSe& x) {
             // The punctuation is dropped before the split, so "(11) 3456-7890" gives DDD 11 and
             // Telefone 34567890.
             x.Tomador.Contato.Telefone = QStringLiteral("(11) 3456-7890");
             // The document carries the opposite flag: Producao "no" is written as Homologacao
             // "true", and the reader has to turn it back.
             x.Producao = TnfseSimNao::snNao;
         },
         {"<eis2:DDD>11</eis2:DDD>", "<eis2:Telefone>34567890</eis2:Telefone>",
          "<eis1:Homologacao>true</eis1:Homologacao>"},
         {},
         QStringLiteral("1134567890")},
        {"a 9-digit phone",
         [](TNFSe& x) { x.Tomador.Contato.Telefone = QStringLiteral("934567890"); },
         {"<eis2:Telefone>34567890</eis2:Telefone>"},
         {"<eis2:DDD>"},
         QStringLiteral("34567890")},
        {"a taker abroad",
         [](TNFSe& x) { x.Tomador.Endereco.xPais = QStringLiteral("Argentina"); },
         {"<eis1:SemIncidenciaISS>true</eis1:SemIncidenciaISS>",
          "<eis1:TomadorEstrangeiro>true</eis1:TomadorEstrangeiro>"},
         {},
         {},
         QStringLiteral("Argentina")},
        {"Brazil in mixed case and accents",
         [](TNFSe& x) { x.Tomador.Endereco.xPais = QStringLiteral("Brasíl"); },
         {"<eis1:SemIncidenciaISS>false</eis1:SemIncidenciaISS>",
          "<eis1:TomadorEstrangeiro>false</eis1:TomadorEstrangeiro>"},
         {},
         {},
         QStringLiteral("BRASIL")},
        {"no taker document",
         [](TNFSe& x) { x.Tomador.IdentificacaoTomador.CpfCnpj.clear(); },
         {},
         {"<eis1:Tomador>"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNotaFiscal& n = carregar();
        k.mudar(n.NFSe());
        // The declaration is removed so that the text starts at the root element, which the next
        // check relies on.
        const QString xml = RemoverDeclaracaoXml(n.GerarXML()).trimmed();
        EXPECT_TRUE(xml.startsWith(QStringLiteral("<eis:NotaFiscal "))) << xml.toStdString();
        for (const QString& s : k.contem)
            EXPECT_TRUE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        for (const QString& s : k.naoContem)
            EXPECT_FALSE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        // The XML is read into a second note, so values can't be left over from the one that wrote
        // it. The first note, `n`, is still compared after this addition, so it must stay valid
        // when the list grows.
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        lida->LerXML(xml);
        const TNFSe& y = lida->NFSe();
        // The kind follows from the root: eis:NotaFiscal is read as an RPS, while the
        // NotaFiscalConsultaDTO root of the last test is read as an issued note.
        EXPECT_EQ(y.tpXML, TtpXML::txmlRPS);
        EXPECT_EQ(y.Producao, n.NFSe().Producao);
        EXPECT_EQ(y.IdentificacaoRps.Numero, "15");
        EXPECT_DOUBLE_EQ(y.Servico.Valores.ValorServicos, 1500);
        EXPECT_DOUBLE_EQ(y.Servico.Valores.ValorPis, 9.75);
        // In the case without a document both sides are empty, because the whole taker group was
        // left out of the XML.
        EXPECT_EQ(y.Tomador.IdentificacaoTomador.CpfCnpj, n.NFSe().Tomador.IdentificacaoTomador.CpfCnpj);
        // The place of the service is the issuer's address as the city reads it.
        EXPECT_EQ(y.Prestador.Endereco.Endereco, n.NFSe().Tomador.Endereco.Endereco);
        EXPECT_EQ(y.Prestador.Endereco.UF, n.NFSe().Tomador.Endereco.UF);
        EXPECT_EQ(y.Servico.CodigoTributacaoMunicipio, y.Servico.ItemListaServico);
        // The total of the federal withholdings must agree with its five parts after reading, PIS
        // being 9.75 of it.
        EXPECT_DOUBLE_EQ(y.Servico.Valores.RetencoesFederais,
                         y.Servico.Valores.ValorPis + y.Servico.Valores.ValorCofins +
                             y.Servico.Valores.ValorInss + y.Servico.Valores.ValorIr +
                             y.Servico.Valores.ValorCsll);
        if (!k.telefone.isEmpty())
            EXPECT_EQ(y.Tomador.Contato.Telefone, k.telefone);
        // A foreign country comes back as it was written, "Argentina", whereas "Brasíl" comes back
        // in the plain form "BRASIL".
        if (!k.pais.isEmpty())
            EXPECT_EQ(y.Tomador.Endereco.xPais, k.pais);
    }
    // The city's booleans read back strictly: a retention or an environment that is neither "true" nor
    // "false" is a reading error, not a silent "no".
    TNotaFiscal& n = carregar();
    n.NFSe().Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    const QString xml = RemoverDeclaracaoXml(n.GerarXML()).trimmed();
    TNotaFiscal* lida = nfse->NotasFiscais().New();
    // The intact document is read first, which shows that the errors expected below come from the
    // replaced word and not from the rest of the XML.
    lida->LerXML(xml);
    EXPECT_EQ(lida->NFSe().Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
    for (const char* elemento : {"SubstituicaoTributaria", "Homologacao"}) {
        SCOPED_TRACE(elemento);
        const QString e = QStringLiteral("eis1:") + QLatin1String(elemento);
        QString ruim = xml;
        // The pattern also takes the "<" that opens the closing tag, so the replacement has to put
        // it back: "<eis1:Homologacao>false</" becomes "<eis1:Homologacao>talvez</" and the XML
        // stays well formed.
        ruim.replace(QRegularExpression(QLatin1Char('<') + e + QStringLiteral(">\\w+<")),
                     QLatin1Char('<') + e + QStringLiteral(">talvez<"));
        // A pattern that matched nothing would leave a valid document, so the change is confirmed
        // before the error is expected.
        ASSERT_NE(ruim, xml);
        EXPECT_ANY_THROW(nfse->NotasFiscais().New()->LerXML(ruim));
    }
}

// The batch: the notes as "eis1:NotaFiscalLoteDTO" inside "eis1:Notas" with the key and the contact; the code
// in the notice's last characters kept and sent by the next batch query, which reads the notes generated. The
// single issue sends the note as "eis:NotaFiscal". Errors and broken answers each a Portuguese error.
TEST_F(CidadeeGoverneISS, TheBatchItsCodeAndTheSingleIssue) {
    carregar();
    responderCom(
        QStringLiteral("Recepcionar"),
        respostaEG("EmitirEmLote", QStringLiteral("<a:Erro>false</a:Erro><a:Mensagem>Lote recebido com "
                                                  "sucesso. Codigo: 000123</a:Mensagem>")));
    // The batch taken is queried at once, with the code its notice gives.
    responderCom(QStringLiteral("ConsultarLote"),
                 respostaEG("ConsultarLote",
                            QStringLiteral("<a:Erro>false</a:Erro><a:NotasGeradas>") +
                                notaGeradaEG("NotaFiscalLoteGeradaDTO", "901", "Autenticador", "Link") +
                                QStringLiteral("</a:NotasGeradas>")));
    // This single call makes two requests, the sending and the query of the batch, so both answers
    // have to be registered before it.
    nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteAssincrono, false);
    // The reference is taken once and read again after each single issue further down, so every
    // issue must refill this same response, old errors included.
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    // The city's code replaces the "12" passed to Emitir. It is handled as text: as a number it
    // would lose its leading zeros and the next query would ask for another code.
    EXPECT_EQ(r.NumeroLote, "000123");
    const talvex::test::NFSeRequisicao q = ultimaEG(QStringLiteral("Recepcionar"));
    EXPECT_EQ(q.soapAction, "http://tempuri.org/INotaFiscalEletronicaServico/EmitirEmLote");
    // The text sought is one unbroken run, so it fixes the order as well: key, contact, the list
    // of notes, and Aliquota as the first element of the first note.
    EXPECT_NE(
        q.body.find("<tem:request><eis:Notas><eis1:ChaveAutenticacao>" + std::string(kChaveEG) +
                    "</eis1:ChaveAutenticacao><eis1:EmailContato>fiscal@empresa.example</eis1:EmailContato>"
                    "<eis1:Notas><eis1:NotaFiscalLoteDTO><eis1:Aliquota>"),
        std::string::npos)
        << q.body;

    // No query has been called directly yet; these values were filled in by the one made inside
    // Emitir.
    TNFSeConsultaLoteRpsResponse& l = nfse->WebService().ConsultaLoteRps();
    EXPECT_EQ(codigos(l.Erros()), QStringList()) << textos(l.Erros());
    EXPECT_EQ(l.NumeroNota, "901");
    EXPECT_EQ(l.CodigoVerificacao, "AB12");
    EXPECT_EQ(l.Link, "https://osasco.teste/n?a=901&b=2");
    EXPECT_NE(ultimaEG(QStringLiteral("ConsultarLote"))
                  .body.find("<tem:request><eis:ChaveAutenticacao>" + std::string(kChaveEG) +
                             "</eis:ChaveAutenticacao><eis:CodigoLote>000123</eis:CodigoLote></tem:request>"),
              std::string::npos);
    // The code went with that query: the next one needs a number.
    const size_t antes = sim->requisicoes().size();
    // The stored code serves one query only. With no number given, the call stops at X111, and the
    // unchanged request count shows that it stopped before sending.
    nfse->ConsultarLoteRps(QString(), QString());
    EXPECT_EQ(codigos(l.Erros()), QStringList{"X111"});
    EXPECT_EQ(sim->requisicoes().size(), antes);

    struct Caso {
        const char* nome;
        std::string corpo;
        // An empty list means that success is expected. A list holding one empty string means
        // exactly one error, whose code is empty, as with errors the city reports without a code.
        QStringList erros;
        int status = 200;
        std::string tipo = "text/xml; charset=utf-8";
    };
    const std::string boa = respostaEG(
        "Emitir", QStringLiteral("<a:Erro>false</a:Erro><a:NotaFiscalGerada><a:Autenticador>AB12"
                                 "</a:Autenticador><a:Link>https://osasco.teste/n?a=901&amp;b=2</a:Link>"
                                 "<a:Numero>901</a:Numero></a:NotaFiscalGerada>"));
    // The cut answer is the good one without its last 60 characters, so its closing tags are lost
    // although the note's data is still in the text. It must give X999 and not a partial success.
    const Caso casos[] = {
        {"the note", boa, {}},
        {"the city's error",
         respostaEG("Emitir", QStringLiteral("<a:Erro>true</a:Erro><a:MensagemErro>Chave inválida &amp; "
                                             "expirada</a:MensagemErro>")),
         {""}},
        {"an error without a text", respostaEG("Emitir", QStringLiteral("<a:Erro>true</a:Erro>")), {""}},
        {"an answer of another operation",
         respostaEG("Cancelar", QStringLiteral("<a:Erro>false</a:Erro>")),
         {"X999"}},
        {"an HTML page", "<html><body><h1>Erro interno</h1></body></html>", {"X999"}, 500, "text/html"},
        {"a cut answer", boa.substr(0, boa.size() - 60), {"X999"}},
        {"an empty body", "", {"X999"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        carregar();
        responderCom(QStringLiteral("GerarNFSe"), k.corpo, k.status, k.tipo);
        nfse->Emitir(QStringLiteral("13"), TmodoEnvio::meUnitario, false);
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        // Whatever went wrong, the user must get a text that isn't blank and doesn't carry the
        // markup of the city's HTML page.
        for (int i = 0; i < r.Erros().Count(); ++i) {
            EXPECT_FALSE(r.Erros()[i]->Descricao.trimmed().isEmpty());
            EXPECT_FALSE(r.Erros()[i]->Descricao.contains(QStringLiteral("<html>"))) << textos(r.Erros());
        }
        const talvex::test::NFSeRequisicao e = ultimaEG(QStringLiteral("GerarNFSe"));
        // In the written document the root has attributes after its name, as the writer's test
        // checks. In the envelope the tag closes at once, so the note is sent without them.
        EXPECT_NE(e.body.find("<tem:Emitir><tem:request><eis:NotaFiscal><eis1:Aliquota>"), std::string::npos)
            << e.body;
        if (k.erros.isEmpty()) {
            EXPECT_EQ(r.NumeroNota, "901");
            EXPECT_EQ(r.Link, "https://osasco.teste/n?a=901&b=2");
        }
        // The name is wrapped in QByteArray to compare the characters; two plain `const char*`
        // would compare addresses.
        if (QByteArray(k.nome) == "the city's error")
            EXPECT_EQ(r.Erros()[0]->Descricao, "Chave inválida & expirada");
        if (QByteArray(k.nome) == "an error without a text")
            EXPECT_EQ(r.Erros()[0]->Descricao, "Ocorreu um erro, sem retorno do provedor");
    }
    // Without this the loop below would pass with no file to look at. The search stands at the end
    // because by then the key has gone out with the batch and its query.
    ASSERT_FALSE(arquivos().isEmpty());
    for (const QByteArray& a : arquivos())
        EXPECT_FALSE(a.contains(kChaveEG)) << a.toStdString();
    for (const QString& s : log)
        EXPECT_FALSE(s.contains(QLatin1String(kChaveEG))) << s.toStdString();
}

// The query by RPS (its number needed) reads the notes found; the cancellation (the note's number needed)
// says the environment.
TEST_F(CidadeeGoverneISS, TheQueryByRpsAndTheCancellation) {
    // Counted once before both refused calls, so the comparison after them proves that neither the
    // query without an RPS number nor the cancellation without a note number reached the city.
    const size_t antes = sim->requisicoes().size();
    nfse->ConsultarNFSePorRps(QString(), QString(), QString());
    TNFSeConsultaNFSeporRpsResponse& c = nfse->WebService().ConsultaNFSeporRps();
    EXPECT_EQ(codigos(c.Erros()), QStringList{"X102"});
    TInfCancelamento canc;
    nfse->CancelarNFSe(canc);
    TNFSeCancelaNFSeResponse& k = nfse->WebService().CancelaNFSe();
    EXPECT_EQ(codigos(k.Erros()), QStringList{"X108"});
    EXPECT_EQ(sim->requisicoes().size(), antes);

    responderCom(QStringLiteral("ConsultarNFSePorRps"),
                 respostaEG("Consultar", QStringLiteral("<a:Erro>false</a:Erro><a:NotasGeradas>") +
                                             notaGeradaEG("NotaFiscalConsultaDTO", "901",
                                                          "CodigoAutenticidade", "LinkNFE") +
                                             QStringLiteral("</a:NotasGeradas>")));
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QString(), QString());
    EXPECT_EQ(codigos(c.Erros()), QStringList()) << textos(c.Erros());
    EXPECT_EQ(c.NumeroNota, "901");
    EXPECT_EQ(c.CodigoVerificacao, "AB12");
    EXPECT_EQ(c.Link, "https://osasco.teste/n?a=901&b=2");
    // The RPS number travels as NumeroReciboUnico, not under the name of an RPS.
    EXPECT_NE(ultimaEG(QStringLiteral("ConsultarNFSePorRps"))
                  .body.find("<eis:NumeroReciboUnico>15</eis:NumeroReciboUnico>"),
              std::string::npos);

    // The answer as a whole says Erro "false" and even has a number and a link, but the text in
    // the note's own MensagemErro is enough to make the query an error.
    responderCom(
        QStringLiteral("ConsultarNFSePorRps"),
        respostaEG("Consultar", QStringLiteral("<a:Erro>false</a:Erro><a:NotasGeradas>") +
                                    notaGeradaEG("NotaFiscalConsultaDTO", "901", "CodigoAutenticidade",
                                                 "LinkNFE", QStringLiteral("RPS não encontrado")) +
                                    QStringLiteral("</a:NotasGeradas>")));
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QString(), QString());
    EXPECT_EQ(codigos(c.Erros()), QStringList{""}) << textos(c.Erros());

    canc.NumeroNFSe = QStringLiteral("901");
    // Both answers use the same Mensagem element, so only the Erro flag tells a notice of success
    // from a refusal.
    for (const auto& [resultado, erros] : std::vector<std::pair<QString, QStringList>>{
             {QStringLiteral("<a:Erro>false</a:Erro><a:Mensagem>Nota cancelada</a:Mensagem>"), {}},
             {QStringLiteral("<a:Erro>true</a:Erro><a:Mensagem>Nota já cancelada</a:Mensagem>"), {""}}}) {
        SCOPED_TRACE(resultado.toStdString());
        responderCom(QStringLiteral("Cancelar"), respostaEG("Cancelar", resultado));
        nfse->CancelarNFSe(canc);
        EXPECT_EQ(codigos(k.Erros()), erros) << textos(k.Erros());
        EXPECT_NE(
            ultimaEG(QStringLiteral("Cancelar"))
                .body.find("<eis:Homologacao>true</eis:Homologacao><eis:NumeroNota>901</eis:NumeroNota>"),
            std::string::npos);
    }
}

// The city's note read: its number and its link, LinkNFE when Link has none, the link unescaped once more.
TEST_F(CidadeeGoverneISS, TheCitysNoteGivesItsNumberAndLink) {
    // In the first case the XML parser turns "&amp;amp;" into "&amp;" and a second unescaping
    // gives "&". A Link of blanks counts as missing and LinkNFE is used; when both have text, Link
    // wins.
    const std::pair<const char*, const char*> casos[] = {
        {"<Link>https://osasco.teste/n?a=901&amp;amp;b=2</Link>", "https://osasco.teste/n?a=901&b=2"},
        {"<LinkNFE>https://osasco.teste/c?a=901</LinkNFE>", "https://osasco.teste/c?a=901"},
        {"<Link> </Link><LinkNFE>https://osasco.teste/c?a=901</LinkNFE>", "https://osasco.teste/c?a=901"},
        {"<Link>https://osasco.teste/n</Link><LinkNFE>https://osasco.teste/c</LinkNFE>",
         "https://osasco.teste/n"},
    };
    for (const auto& [corpo, link] : casos) {
        SCOPED_TRACE(corpo);
        TNotaFiscal* n = nfse->NotasFiscais().New();
        ASSERT_TRUE(
            n->LerXML(QStringLiteral("<NotaFiscalConsultaDTO><Numero>901</Numero>%1</NotaFiscalConsultaDTO>")
                          .arg(QLatin1String(corpo))));
        EXPECT_EQ(n->NFSe().tpXML, TtpXML::txmlNFSe);
        EXPECT_EQ(n->NFSe().Numero, "901");
        EXPECT_EQ(n->NFSe().Link, QString::fromLatin1(link));
    }
}

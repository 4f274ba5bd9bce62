// CTAConsult: the "nfse" document (persons by the length of their document, the taker left unidentified, the
// intermediary only with a document, TOM codes, whole quantities only) read back by its root; the issue and
// the cancellation against the simulated city (header and message escaped in "wsn:executar", the token in the
// message and in no file kept), the city's answers and broken ones.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_ctaconsult.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// The answers and the error messages built here take the namespace from this constant, but the
// expected requests spell it out in their own literals, so a change has to be made in both.
const char* const kNsCC = "http://www.ctaconsult.com/nfse";
// The system's token: 32 characters.
const char* const kTokenCC = "0123456789abcdef0123456789abcdef";

// The city's answer: its document escaped in "return".
std::string respostaCC(const char* elemento, const QString& interno) {
    // The inner document is assembled with real tags and then escaped as a whole, so any text in
    // interno that was already escaped travels with two layers. "CPF <inválido>" is escaped once
    // by erroCC and again here, and the provider must undo exactly both to give the text back.
    const QString e = QString::fromLatin1(elemento);
    return envelopeResposta(QStringLiteral("ns2:executarResponse"),
                            QStringLiteral("xmlns:ns2=\"https://ctaconsult.cidade.teste/ws\""),
                            QStringLiteral("<return>") +
                                (QLatin1Char('<') + e + QStringLiteral(" xmlns=\"") + QLatin1String(kNsCC) +
                                 QStringLiteral("\">") + interno + QStringLiteral("</") + e +
                                 QLatin1Char('>'))
                                    .toHtmlEscaped() +
                                QStringLiteral("</return>"));
}

// With agrupados false the erro elements stand directly under the answer's root, the second shape
// the reader has to accept.
QString errosCC(const QString& itens, bool agrupados = true) {
    return agrupados ? QStringLiteral("<erros>") + itens + QStringLiteral("</erros>") : itens;
}

// The text is escaped here because it goes into a document; the two-argument arg fills both places
// in one pass, so a percent sign inside the text is not taken for a placeholder.
QString erroCC(const char* codigo, const QString& texto) {
    return QStringLiteral("<erro><codigo>%1</codigo><descricao>%2</descricao></erro>")
        .arg(QLatin1String(codigo), texto.toHtmlEscaped());
}

} // namespace

// GoogleTest builds a new fixture object for each test, so the note and settings one test changes
// in it do not carry over to the next.
class CidadeCTAConsult : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        montar<pv::TRUVeNFSeProviderCTAConsult>(QStringLiteral("TRUVeNFSeProviderCTAConsult"),
                                                QStringLiteral("nfse/D2TI"));
        // The token and the city are set before SetProvider, whose success is asserted: a fatal
        // failure in SetUp keeps the test's body from running against a component without a
        // provider.
        nfse->Configuracoes().Geral().Emitente.WSChaveAutoriz = QString::fromLatin1(kTokenCC);
        // The component works with this seven-digit code while the messages carry 0879. The writer
        // must turn one into the other, and the read-back test expects 2109106 again, so both
        // directions are covered.
        nfse->Configuracoes().Geral().SetCodigoMunicipio(2109106);
        ASSERT_TRUE(nfse->SetProvider());
        arquivoNota = arquivo(QStringLiteral("rps.ini"));
    }
};

TEST_F(CidadeCTAConsult, TheManagerGivesTheOneClassWhateverTheVersion) {
    esperarClasseEmQualquerVersao("CTAConsult", nullptr);
}

// The persons by their document, the unidentified taker, the intermediary only with a document, the TOM
// codes; a fraction in a quantity refused naming the item; what was written reads back as the note it was.
TEST_F(CidadeCTAConsult, TheWritersRules) {
    // mudar edits the loaded note before its XML is generated. Fields left out at the end of a row
    // are empty, and an empty alerta means the alerts are not looked at for that row.
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&)> mudar;
        QStringList contem, naoContem;
        QString alerta;
    };
    // The 13-character row fixes the boundary between the two kinds of person: 13 characters still
    // go out as a cpf with tipoPessoa 1, in full and with an alert about the size, while the 14
    // characters of the provider and of the intermediary go out as a cnpj with tipoPessoa 2. The
    // element codigoMunipio is expected in just that spelling, unlike the codigoMunicipio of the
    // batch.
    const Caso casos[] = {
        {"the fixture's note",
         [](TNFSe&) {},
         {"<tomador><tomadorIdentificado>1</tomadorIdentificado><tipoPessoa>1</tipoPessoa><cpf>12345678909</"
          "cpf>",
          "<prestador><tipoPessoa>2</tipoPessoa><cnpj>12345678000195</cnpj>",
          "<codigoMunipio>0879</codigoMunipio>", "<logradouro>Rua Dois, 20</logradouro>",
          "<item "
          "nItem=\"1\"><tributavel>1</tributavel><descricao>Revisao</descricao><quantidade>2</quantidade>",
          "<aliquota>2.0000</aliquota>", "<tipoTributacao>4</tipoTributacao>"},
         {"intermediador", "impostosFederais"}},
        {"no taker document",
         [](TNFSe& x) { x.Tomador.IdentificacaoTomador.CpfCnpj.clear(); },
         {"<tomador><tomadorIdentificado>2</tomadorIdentificado></tomador>"},
         {}},
        {"a document of 13 characters",
         [](TNFSe& x) { x.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("1234567890123"); },
         {"<tipoPessoa>1</tipoPessoa><cpf>1234567890123</cpf>"},
         {},
         QStringLiteral("Tamanho maior que o máximo permitido")},
        {"an intermediary",
         [](TNFSe& x) {
             x.Intermediario.Identificacao.CpfCnpj = QStringLiteral("11222333000181");
             x.Intermediario.RazaoSocial = QStringLiteral("Intermediária");
             // New adds the item to the note's own collection and the reference edits it in place.
             // This single item is what makes the impostosFederais group appear; the first row,
             // without one, expects no such group.
             TImpostoCollectionItem& i = *x.Servico.Imposto.New();
             i.Codigo = 1;
             i.Descricao = QStringLiteral("PIS");
             i.Aliquota = 0.65;
             // 0.65 percent of the note's 150.00 is 0.975, given here rounded as 0.98.
             i.Valor = 0.98;
         },
         {"</tomador><intermediador><tipoPessoa>2</tipoPessoa><cnpj>11222333000181</cnpj>",
          "<impostosFederais><imposto nItem=\"1\"><codigoImposto>1</codigoImposto>"},
         {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Every row loads the note again and changes only what it names, so rows can be reordered
        // or added without affecting one another.
        TNotaFiscal& n = carregar();
        k.mudar(n.NFSe());
        const QString xml = RemoverDeclaracaoXml(n.GerarXML()).trimmed();
        for (const QString& s : k.contem)
            EXPECT_TRUE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        for (const QString& s : k.naoContem)
            EXPECT_FALSE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        if (!k.alerta.isEmpty())
            EXPECT_TRUE(n.Alertas().contains(k.alerta)) << n.Alertas().toStdString();
        // The XML is read into a second, empty note, so a value the reader fails to take shows up
        // as a difference instead of being hidden by what the first note holds.
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        lida->LerXML(xml);
        const TNFSe& y = lida->NFSe();
        EXPECT_EQ(y.tpXML, TtpXML::txmlRPS);
        // The comparison is with the note as the row changed it, so this one line covers the empty
        // document, the 13-character one and the ordinary one.
        EXPECT_EQ(y.Tomador.IdentificacaoTomador.CpfCnpj, n.NFSe().Tomador.IdentificacaoTomador.CpfCnpj);
        EXPECT_EQ(y.Prestador.Endereco.CodigoMunicipio, "2109106");
        EXPECT_EQ(y.Servico.Tributacao, TTributacao::ttTributavel);
        // Fatal on purpose: the next line indexes item 0, which must exist.
        ASSERT_EQ(y.Servico.ItemServico.Count(), 1);
        EXPECT_DOUBLE_EQ(y.Servico.ItemServico[0]->Quantidade, 2);
        EXPECT_DOUBLE_EQ(y.Servico.Valores.ValorServicos, 150);
    }
    TNotaFiscal& n = carregar();
    n.NFSe().Servico.ItemServico[0]->Quantidade = 1.5;
    try {
        n.GerarXML();
        // Reached only when GerarXML did not throw, so a fraction that is silently written fails
        // the test.
        ADD_FAILURE() << "quantidade fracionária escrita";
    } catch (const std::exception& e) {
        // The message counts items from one: the item at index 0 is reported as "item 1".
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("item 1"))) << e.what();
    }
}

// A document the city returns is a note by its root: only its link is taken; an unknown root is refused.
TEST_F(CidadeCTAConsult, TheCitysNoteGivesItsLink) {
    TNotaFiscal* n = nfse->NotasFiscais().New();
    // The link's ampersand is escaped twice inside this document, with no envelope around it.
    // Parsing the XML removes one layer, so the reader has to remove the other itself for the link
    // to end with a plain ampersand before k=2.
    n->LerXML(
        QStringLiteral("<NOTA><numeroNota>901</numeroNota><linkPdfNota>https://cidade.teste/p?n=901&amp;"
                       "amp;k=2</linkPdfNota></NOTA>"));
    EXPECT_EQ(n->NFSe().tpXML, TtpXML::txmlNFSe);
    EXPECT_EQ(n->NFSe().Link, "https://cidade.teste/p?n=901&k=2");
    try {
        // The word NOTA appears as text but not as the root, so a reader that merely searched for
        // it would wrongly accept this; the error must name the root it found.
        n->LerXML(QStringLiteral("<documento>NOTA</documento>"));
        ADD_FAILURE() << "raiz desconhecida lida";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("documento"))) << e.what();
    }
}

// The issue: header and message escaped in arg0 and arg1, the city's TOM code, the token, the note's content
// without its "nfse" tags; the city's number, key and link back, its errors with or without their group, and
// broken answers each a Portuguese error; the token in no file kept.
TEST_F(CidadeCTAConsult, TheIssueAgainstTheCitysAnswers) {
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        int status = 200;
        std::string tipo = "text/xml; charset=utf-8";
    };
    // Kept in a variable because the cut answer below is made from it: without its last 60
    // characters the envelope loses its closing tags and can't be parsed.
    const std::string boa =
        respostaCC("retornoNfseLote",
                   QStringLiteral("<protocolo>P-77</protocolo><codigoStatus>100</codigoStatus>"
                                  "<numeroNota>901</numeroNota><linkPdfNota>https://cidade.teste/p?n=901&amp;"
                                  "k=2</linkPdfNota><chaveSeguranca>CH-901</chaveSeguranca>"));
    // Two kinds of failure are told apart: X203 for an answer that reads well but brings neither a
    // note nor an error, and X999 for one that can't be read at all, whether a page, a cut
    // envelope or nothing.
    const Caso casos[] = {
        {"the note", boa, {}},
        {"grouped errors",
         respostaCC("retornoNfseLote", errosCC(erroCC("E1", QStringLiteral("Token inválido & expirado")) +
                                               erroCC("E2", QStringLiteral("CPF <inválido>")))),
         {"E1", "E2"}},
        {"errors without their group",
         respostaCC("retornoNfseLote", errosCC(erroCC("E3", QStringLiteral("Serviço inexistente")), false)),
         {"E3"}},
        {"neither note nor error",
         respostaCC("retornoNfseLote", QStringLiteral("<protocolo>P</protocolo>")),
         {"X203"}},
        {"an HTML page", "<html><body><h1>Erro interno</h1></body></html>", {"X999"}, 500, "text/html"},
        {"a cut answer", boa.substr(0, boa.size() - 60), {"X999"}},
        {"an empty body", "", {"X999"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        carregar();
        // The answer has to be in place before Emitir, which sends the request and fills the
        // response checked below.
        responderCom(QStringLiteral("GerarNFSe"), k.corpo, k.status, k.tipo);
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        // The city's page must not be passed on raw in the text of an error.
        for (int i = 0; i < r.Erros().Count(); ++i)
            EXPECT_FALSE(r.Erros()[i]->Descricao.contains(QStringLiteral("<html>"))) << textos(r.Erros());
        const talvex::test::NFSeRequisicao q = aceita(QStringLiteral("GerarNFSe"));
        const QString corpo = QString::fromStdString(q.body);
        // The raw body is checked here because only it still shows the escaping; q.dados holds the
        // message already unescaped. These request checks run for every row, since what is sent
        // does not depend on what the city answers.
        EXPECT_TRUE(corpo.contains(QStringLiteral(
            "<arg0>&lt;cabecalhoNfseLote xmlns=\"http://www.ctaconsult.com/nfse\"&gt;&lt;versao&gt;1.00"
            "&lt;/versao&gt;&lt;ambiente&gt;2&lt;/ambiente&gt;&lt;/cabecalhoNfseLote&gt;</"
            "arg0><arg1>&lt;nfseLote")))
            << q.body;
        EXPECT_TRUE(q.dados.startsWith(QStringLiteral("<nfseLote xmlns=\"http://www.ctaconsult.com/nfse\">"
                                                      "<codigoMunicipio>0879</codigoMunicipio><dtEmissao>")))
            << q.dados.toStdString();
        // notaIntermediada is 2 because the loaded note has no intermediary; the order of the
        // elements, with the token before the prestador, is part of the check.
        EXPECT_TRUE(
            q.dados.contains(QStringLiteral("<notaIntermediada>2</notaIntermediada><autenticacao><token>") +
                             QLatin1String(kTokenCC) + QStringLiteral("</token></autenticacao><prestador>")))
            << q.dados.toStdString();
        EXPECT_FALSE(q.dados.contains(QStringLiteral("<nfse>"))) << q.dados.toStdString();
        if (k.erros.isEmpty()) {
            EXPECT_EQ(r.NumeroNota, "901");
            EXPECT_EQ(r.CodigoVerificacao, "CH-901");
            EXPECT_EQ(r.Link, "https://cidade.teste/p?n=901&k=2");
            EXPECT_EQ(r.Protocolo, "P-77");
        }
        // k.nome is a plain character pointer, so it is wrapped in a QByteArray to compare the
        // text and not the address.
        if (QByteArray(k.nome) == "grouped errors") {
            EXPECT_EQ(r.Erros()[0]->Descricao, "Token inválido & expirado");
            EXPECT_EQ(r.Erros()[1]->Descricao, "CPF <inválido>");
        }
    }
    // Without this, an empty list of files would let the token search below pass having searched
    // nothing.
    ASSERT_FALSE(arquivos().isEmpty());
    for (const QByteArray& a : arquivos())
        EXPECT_FALSE(a.contains(kTokenCC)) << a.toStdString();
    for (const QString& l : log)
        EXPECT_FALSE(l.contains(QLatin1String(kTokenCC))) << l.toStdString();
}

// The cancellation: the number first, then the key, then the note's date, each alone when missing; the header
// named for the cancellation; the city's protocol or its errors.
TEST_F(CidadeCTAConsult, TheCancellation) {
    // Compared again after the refusals: all three must be decided before anything is sent.
    const size_t antes = sim->requisicoes().size();
    // Each row supplies one more field than the row before, so the first one lacks everything and
    // must still report only X108, the number's error.
    const struct {
        const char* nome;
        const char* numero;
        const char* chave;
        bool data;
        const char* erro;
    } recusas[] = {
        {"nothing", "", "", false, "X108"},
        {"no key", "901", "", false, "X118"},
        {"no date", "901", "CH-901", false, "X122"},
    };
    // One response object serves every CancelarNFSe call in this test. The exact list comparisons
    // below therefore also prove that the errors of one call are gone by the next.
    TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
    for (const auto& k : recusas) {
        SCOPED_TRACE(k.nome);
        TInfCancelamento c;
        c.NumeroNFSe = QLatin1String(k.numero);
        c.ChaveNFSe = QLatin1String(k.chave);
        nfse->CancelarNFSe(c);
        EXPECT_EQ(codigos(r.Erros()), QStringList{QString::fromLatin1(k.erro)}) << textos(r.Erros());
    }
    EXPECT_EQ(sim->requisicoes().size(), antes);

    TInfCancelamento c;
    c.NumeroNFSe = QStringLiteral("901");
    c.ChaveNFSe = QStringLiteral("CH-901");
    // The offset tells which form of the time is sent: the message must carry 10:00:00 as the
    // clock showed it, without the offset and not moved to 13:00 in UTC.
    c.DataEmissaoNFSe = QDateTime::fromString(QStringLiteral("2024-03-05T10:00:00-03:00"), Qt::ISODate);
    const struct {
        const char* nome;
        std::string corpo;
        QStringList erros;
    } casos[] = {
        {"the protocol",
         respostaCC("retornoCancelamentoNfseLote",
                    QStringLiteral("<protocolo>C-5</protocolo><codigoStatus>200</codigoStatus>")),
         {}},
        {"the city's error",
         respostaCC("retornoCancelamentoNfseLote",
                    errosCC(erroCC("C1", QStringLiteral("Nota já cancelada")))),
         {"C1"}},
        {"an answer without a result", respostaCC("retornoCancelamentoNfseLote", QString()), {"X205"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        responderCom(QStringLiteral("Cancelar"), k.corpo);
        nfse->CancelarNFSe(c);
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        const talvex::test::NFSeRequisicao q = aceita(QStringLiteral("Cancelar"));
        EXPECT_NE(q.body.find("<arg0>&lt;cabecalhoCancelamentoNfseLote xmlns="), std::string::npos) << q.body;
        // The whole message is compared, not a fragment, so any added, dropped or reordered
        // element fails here.
        EXPECT_EQ(
            q.dados.toStdString(),
            std::string("<cancelamentoNfseLote xmlns=\"http://www.ctaconsult.com/nfse\"><codigoMunicipio>"
                        "0879</codigoMunicipio><dtEmissao>2024-03-05T10:00:00</dtEmissao><autenticacao>"
                        "<token>") +
                kTokenCC +
                "</token></autenticacao><numeroNota>901</numeroNota><chaveSeguranca>CH-901</chaveSeguranca>"
                "</cancelamentoNfseLote>");
        if (k.erros.isEmpty())
            EXPECT_EQ(r.Protocolo, "C-5");
    }
}

// SigISSWeb: the flat "notafiscal" RPS written from a note and read back, the city's note read; the login,
// the emission, the query by RPS and the cancellation against the simulated service of the fixture's
// rotas.ini, each request under the token the login gave.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_sigissweb.h"

#include <QFile>
#include <QRegularExpression>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

const QString kTokenSw = QStringLiteral("Bearer tk-SigISSWeb-4d2e9b");

QString textoSw(const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return QString::fromUtf8(f.readAll());
}

// The city's note of the fixture with one element's text changed (or the element added before "<rps>").
std::string notaComSw(const QString& base, const QString& elemento, const QString& valor) {
    QString t = base;
    const QRegularExpression e(QStringLiteral("<%1>[^<]*</%1>").arg(elemento));
    const QString novo = QStringLiteral("<%1>%2</%1>").arg(elemento, valor);
    if (t.contains(e))
        t.replace(e, novo);
    else
        t.replace(QStringLiteral("<rps>"), novo + QStringLiteral("<rps>"));
    return t.toStdString();
}

} // namespace

class CidadeSigISSWeb : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        c.Geral().Emitente.WSUser = QStringLiteral("12.345.678/0001-95");
        prov =
            montar<pv::TRUVeNFSeProviderSigISSWeb>(QStringLiteral("TRUVeNFSeProviderSigISSWeb"), QString());
        nota = textoSw(arquivo(QStringLiteral("nfse.xml")));
        arquivoNota = arquivo(QStringLiteral("rps.xml"));
    }
    // The text read into a note of its own.
    std::unique_ptr<TNotaFiscal> lida(const std::string& texto) {
        auto n = std::make_unique<TNotaFiscal>(nfse.get());
        EXPECT_TRUE(n->LerXML(QString::fromStdString(texto)));
        return n;
    }
    void entrar() {
        nfse->GerarToken();
        ASSERT_EQ(nfse->WebService().GerarToken().Token, kTokenSw)
            << textos(nfse->WebService().GerarToken().Erros());
    }
    size_t pedidos() const { return sim->requisicoes().size(); }
    std::shared_ptr<pv::TRUVeNFSeProviderSigISSWeb> prov;
    QString nota;
};

// The fixture's RPS read and written again is the same document: each element through the one table.
TEST_F(CidadeSigISSWeb, TheRpsRoundTrip) {
    TNotaFiscal& n = carregar();
    const TNFSe& x = n.NFSe();
    EXPECT_EQ(x.tpXML, TtpXML::txmlRPS);
    EXPECT_EQ(x.IdentificacaoRps.Numero, "15");
    EXPECT_EQ(x.DataEmissao.date(), QDate(2024, 3, 5));
    EXPECT_EQ(x.Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPJdoMunicipio);
    EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorServicos, 1500);
    EXPECT_DOUBLE_EQ(x.Servico.Valores.AliquotaPis, 0.65);
    EXPECT_EQ(x.Servico.Discriminacao, "Consultoria em sistemas\r\nmodulo fiscal");
    const auto corpo = [](QString s) {
        s.remove(QRegularExpression(QStringLiteral(R"(^\s*<\?xml[^>]*\?>)")));
        return s.trimmed();
    };
    EXPECT_EQ(corpo(n.GerarXML()).toStdString(),
              corpo(textoSw(arquivo(QStringLiteral("rps.xml")))).toStdString());
}

// The writer's cases, each on the fixture's note.
TEST_F(CidadeSigISSWeb, TheWritersCases) {
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&)> mudar;
        QStringList tem;
        QStringList naoTem;
        QString alerta;
    };
    const Caso casos[] = {
        {"foreign taker",
         [](TNFSe& x) { x.Tomador.IdentificacaoTomador.Nif = QStringLiteral("PT508123456"); },
         {"<exterior_dest>1</exterior_dest><cnpj_cpf_destinatario>PT508123456</cnpj_cpf_destinatario>"}},
        {"unidentified person is written J",
         [](TNFSe& x) { x.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPFNaoIdentificada; },
         {"<pessoa_destinatario>J</pessoa_destinatario>"}},
        {"natural person",
         [](TNFSe& x) { x.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF; },
         {"<pessoa_destinatario>F</pessoa_destinatario>"}},
        {"empty phone and e-mail",
         [](TNFSe& x) {
             x.Tomador.Contato.Telefone.clear();
             x.Tomador.Contato.Email.clear();
         },
         {"<email_destinatario></email_destinatario>"},
         {"fone_destinatario"},
         QStringLiteral("email_destinatario")},
        {"retained ISS: services less deductions",
         [](TNFSe& x) {
             TValores& v = x.Servico.Valores;
             v.IssRetido = TnfseSituacaoTributaria::stRetencao;
             v.ValorServicos = 1000;
             v.ValorDeducoes = 100;
             v.ValorLiquidoNfse = 850;
         },
         {"<valor_servico>900,00</valor_servico>", "<iss_retido>S</iss_retido>"}},
        {"ISS not retained: the net value",
         [](TNFSe& x) {
             TValores& v = x.Servico.Valores;
             v.IssRetido = TnfseSituacaoTributaria::stNormal;
             v.ValorServicos = 1000;
             v.ValorDeducoes = 100;
             v.ValorLiquidoNfse = 850;
         },
         {"<valor_servico>850,00</valor_servico>", "<iss_retido>N</iss_retido>"}},
        {"retained elsewhere",
         [](TNFSe& x) { x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetidoForaMunicipio; },
         {"<iss_retido>F</iss_retido>"}},
        {"building site without street",
         [](TNFSe& x) { x.ConstrucaoCivil.Endereco.CEP = QStringLiteral("13610-000"); },
         {},
         {"cep_obra", "exterior_obra"}},
        {"building site",
         [](TNFSe& x) {
             x.ConstrucaoCivil.Endereco.Endereco = QStringLiteral("Av. Central");
             x.ConstrucaoCivil.Endereco.CEP = QStringLiteral("13610-000");
             x.ConstrucaoCivil.Endereco.CodigoPais = 1058;
         },
         {"<cep_obra>13610-000</cep_obra>", "<logradouro_obra>Av. Central</logradouro_obra>",
          "<exterior_obra>0</exterior_obra><cidade_exterior_obra></cidade_exterior_obra>"
          "<estado_regiao_exterior_obra></estado_regiao_exterior_obra>"},
         {},
         QStringLiteral("estado_regiao_exterior_obra")},
        {"intermediary",
         [](TNFSe& x) { x.Intermediario.Identificacao.CpfCnpj = QStringLiteral("12345678909"); },
         {"<cnpj_cpf_intermediario>12345678909</cnpj_cpf_intermediario><pessoa_intermediario>F"}},
        {"description lines and escapes",
         [](TNFSe& x) { x.Servico.Discriminacao = QStringLiteral("linha 1\r\nlinha <2> & 3"); },
         {"<descricao>linha 1|linha &lt;2&gt; &amp; 3</descricao>"}},
        {"zero date",
         [](TNFSe& x) { x.DataEmissao = QDateTime(); },
         {"<data_emissao></data_emissao>"},
         {},
         QStringLiteral("data_emissao")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNotaFiscal& n = carregar();
        k.mudar(n.NFSe());
        const QString xml = n.GerarXML();
        for (const QString& t : k.tem)
            EXPECT_TRUE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
        for (const QString& t : k.naoTem)
            EXPECT_FALSE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
        if (!k.alerta.isEmpty())
            EXPECT_TRUE(n.Alertas().contains(k.alerta) &&
                        n.Alertas().contains(QStringLiteral("Nenhum valor")))
                << n.Alertas().toStdString();
    }
    // A retention the city has no letter for is refused, never written as not retained.
    for (const auto semLetra : {TnfseSituacaoTributaria::stSubstituicao, TnfseSituacaoTributaria::stNenhum}) {
        TNotaFiscal& n = carregar();
        n.NFSe().Servico.Valores.IssRetido = semLetra;
        EXPECT_ANY_THROW(n.GerarXML()) << int(semLetra);
    }
}

// The city's note: amounts as the city writes them, retention, the taker's kind, text as text.
TEST_F(CidadeSigISSWeb, TheCitysNote) {
    struct Caso {
        const char* nome;
        QString elemento, valor;
        std::function<void(const TNFSe&)> conferir;
    };
    const Caso casos[] = {
        {"as sent", QStringLiteral("valor_nf"), QStringLiteral("1500,00"),
         [](const TNFSe& x) {
             const TValores& v = x.Servico.Valores;
             EXPECT_EQ(x.tpXML, TtpXML::txmlNFSe);
             EXPECT_EQ(x.Numero, "901");
             EXPECT_EQ(x.CodigoVerificacao, "AB12CD34");
             EXPECT_EQ(x.Prestador.RazaoSocial, QStringLiteral("Serviços Ágeis Ltda"));
             EXPECT_DOUBLE_EQ(v.ValorServicos, 1500);
             EXPECT_DOUBLE_EQ(v.Aliquota, 2);
             EXPECT_DOUBLE_EQ(v.ValorIss, 30);
             EXPECT_DOUBLE_EQ(v.ValorIssRetido, 0);
             EXPECT_DOUBLE_EQ(v.RetencoesFederais, 0);
             EXPECT_DOUBLE_EQ(v.ValorLiquidoNfse, 1500);
             EXPECT_EQ(x.Servico.Discriminacao,
                       QStringLiteral("Consultoria em sistemas\r\nmódulo <fiscal> & contábil"));
             EXPECT_EQ(x.Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPJdoMunicipio);
             EXPECT_EQ(x.SituacaoNfse, TStatusNFSe::snNormal);
         }},
        {"one decimal", QStringLiteral("valor_nf"), QStringLiteral("1500,5"),
         [](const TNFSe& x) { EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorServicos, 1500.5); }},
        {"thousands and decimal", QStringLiteral("valor_nf"), QStringLiteral("2.345,67"),
         [](const TNFSe& x) { EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorServicos, 2345.67); }},
        {"digits alone: cents", QStringLiteral("valor_nf"), QStringLiteral("234567"),
         [](const TNFSe& x) { EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorServicos, 2345.67); }},
        {"retained", QStringLiteral("iss_retido"), QStringLiteral("S"),
         [](const TNFSe& x) {
             EXPECT_EQ(x.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
             EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorIssRetido, 30);
             EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorLiquidoNfse, 1470);
             EXPECT_EQ(x.NaturezaOperacao, TnfseNaturezaOperacao::no1);
         }},
        {"due outside the city", QStringLiteral("iss_retido"), QStringLiteral("D"),
         [](const TNFSe& x) { EXPECT_EQ(x.NaturezaOperacao, TnfseNaturezaOperacao::no2); }},
        {"no abroad flag reads by the document", QStringLiteral("exterior_dest"), QString(),
         [](const TNFSe& x) {
             EXPECT_EQ(x.Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPJdoMunicipio);
         }},
        {"abroad", QStringLiteral("exterior_dest"), QStringLiteral("1"),
         [](const TNFSe& x) { EXPECT_EQ(x.Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPJforaPais); }},
        {"cancelled", QStringLiteral("cancelada"), QStringLiteral("S"),
         [](const TNFSe& x) { EXPECT_EQ(x.SituacaoNfse, TStatusNFSe::snCancelado); }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        std::string texto = notaComSw(nota, k.elemento, k.valor);
        if (k.valor.isEmpty())
            texto = QString::fromStdString(texto)
                        .remove(QStringLiteral("<%1></%1>").arg(k.elemento))
                        .toStdString();
        k.conferir(lida(texto)->NFSe());
    }
    // A value that is no amount is refused naming the element; the note keeps what it had.
    TNotaFiscal n(nfse.get());
    ASSERT_TRUE(n.LerXML(nota));
    EXPECT_THROW(
        n.LerXML(QString::fromStdString(notaComSw(nota, QStringLiteral("valor_nf"), QStringLiteral("1,5x")))),
        std::exception);
    EXPECT_DOUBLE_EQ(n.NFSe().Servico.Valores.ValorServicos, 1500);
    // A letter the city's lists lack is never read as one of their values: the note is refused or it keeps
    // the alert naming the element.
    for (const char* elemento :
         {"iss_retido", "cancelada", "pessoa_prestador", "regime", "n_retencao_piscofins"}) {
        SCOPED_TRACE(elemento);
        TNotaFiscal outra(nfse.get());
        try {
            outra.LerXML(
                QString::fromStdString(notaComSw(nota, QString::fromLatin1(elemento), QStringLiteral("X"))));
            EXPECT_TRUE(outra.Alertas().contains(QLatin1String(elemento))) << outra.Alertas().toStdString();
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(elemento))) << e.what();
        }
    }
    // An indicator the program does not know is no reason to lose the city's note: kept, with the alert.
    const auto indicador = lida(notaComSw(nota, QStringLiteral("exterior_op"), QStringLiteral("X")));
    EXPECT_TRUE(indicador->Alertas().contains(QLatin1String("exterior_op")))
        << indicador->Alertas().toStdString();
}

// A foreign taker written and read back keeps its document and its kind.
TEST_F(CidadeSigISSWeb, TheForeignTakerRoundTrip) {
    TNotaFiscal& n = carregar();
    n.NFSe().Tomador.IdentificacaoTomador.Nif = QStringLiteral("PT508123456");
    const auto l = lida(n.GerarXML().toStdString());
    const TNFSe& x = l->NFSe();
    EXPECT_EQ(x.Tomador.IdentificacaoTomador.CpfCnpj, "PT508123456");
    EXPECT_EQ(x.Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPJforaPais);
}

// The login: the CNPJ's digits and the password as JSON, no authorisation; the token as received, never
// saved or logged, nor the password.
TEST_F(CidadeSigISSWeb, TheLogin) {
    entrar();
    const auto q = aceita(QStringLiteral("GerarToken"));
    EXPECT_EQ(q.method, "POST");
    EXPECT_TRUE(q.path.ends_with("/rest/login")) << q.path;
    EXPECT_EQ(q.body, std::string(R"({"login":"12345678000195","senha":")") + kSenha + "\"}");
    EXPECT_EQ(q.authorization, "");
    TNFSeGerarTokenResponse& r = nfse->WebService().GerarToken();
    QStringList vistos{r.EnvelopeEnvio};
    vistos << log;
    for (const QString& v : vistos)
        EXPECT_FALSE(v.contains(QString::fromLatin1(kSenha)) || v.contains(QStringLiteral("tk-SigISSWeb")))
            << v.toStdString();
    for (const QByteArray& a : arquivos())
        EXPECT_FALSE(a.contains(kSenha) || a.contains("tk-SigISSWeb")) << a.toStdString();

    TConfiguracoesNFSe& c = nfse->Configuracoes();
    c.Geral().Emitente.WSSenha.clear();
    const size_t antes = pedidos();
    nfse->GerarToken();
    EXPECT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X120")});
    EXPECT_TRUE(r.Token.isEmpty());
    c.Geral().Emitente.WSUser.clear();
    nfse->GerarToken();
    EXPECT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X119")});
    EXPECT_EQ(pedidos(), antes);
}

// The login's answers: a token only in a token's form, the city's messages as errors.
TEST_F(CidadeSigISSWeb, TheLoginAnswers) {
    struct Caso {
        const char* nome;
        std::string corpo;
        const char* tipo;
        QString token;
        QStringList erros;
        QString trecho;
    };
    const Caso casos[] = {
        {"plain token", "Bearer abc.DEF-1_x\r\n", "text/plain", QStringLiteral("Bearer abc.DEF-1_x"), {}, {}},
        {"token in markup",
         "<r><erros><erro><codigo></codigo><descricao>Bearer xml-tk-5a6b7c</descricao></erro></erros></r>",
         "text/xml",
         QStringLiteral("Bearer xml-tk-5a6b7c"),
         {},
         {}},
        {"XML errors",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retorno><erros><erro><codigo>L01</codigo>"
         "<descricao>Usuário ou senha inválidos</descricao></erro></erros></retorno>",
         "text/xml",
         {},
         {"L01"},
         QStringLiteral("Usuário ou senha inválidos")},
        {"plain refusal", "Acesso negado", "text/plain", {}, {""}, QStringLiteral("Acesso negado")},
        {"web page with the word",
         "<html><body><descricao>Bearer <b>manutenção</b></descricao></body></html>",
         "text/html",
         {},
         {"X999"},
         QStringLiteral("não devolveu um token")},
        {"broken page", "<html><body>Bearer x<br></body>", "text/html", {}, {"X999"}, {}},
        {"success alone",
         "<r><erros><erro><codigo>0</codigo><descricao>Operação concluída com sucesso</descricao>"
         "</erro></erros></r>",
         "text/xml",
         {},
         {"X203"},
         QStringLiteral("GerarToken")},
        {"empty", "", "text/plain", {}, {"X999"}, QStringLiteral("vazio")},
    };
    TNFSeGerarTokenResponse& r = nfse->WebService().GerarToken();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        responderCom(QStringLiteral("GerarToken"), k.corpo, 200, k.tipo);
        nfse->GerarToken();
        EXPECT_EQ(r.Token, k.token);
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        if (!k.trecho.isEmpty())
            EXPECT_NE(textos(r.Erros()).find(k.trecho.toStdString()), std::string::npos) << textos(r.Erros());
    }
    QList<QByteArray> vistos = arquivos().values();
    for (const QString& l : log)
        vistos << l.toUtf8();
    for (const QByteArray& a : vistos)
        EXPECT_FALSE(a.contains("abc.DEF-1_x") || a.contains("xml-tk-5a6b7c")) << a.toStdString();
}

// Without a token nothing is built or sent; two notes are refused; one goes as ISO-8859-1 XML under the
// token and its note is stored on the RPS sent.
TEST_F(CidadeSigISSWeb, TheEmission) {
    nfse->Configuracoes().Geral().RetirarAcentos = false;
    TNotaFiscal& n = carregar();
    n.NFSe().Tomador.RazaoSocial = QStringLiteral("Tomador Ação");
    TNFSeEmiteResponse& e = nfse->WebService().Emite();
    size_t antes = pedidos();
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
    EXPECT_EQ(pedidos(), antes);
    ASSERT_EQ(codigos(e.Erros()), QStringList{QStringLiteral("X006")});
    EXPECT_TRUE(e.Erros()[0]->Descricao.contains(QStringLiteral("GerarToken")));

    entrar();
    ASSERT_TRUE(nfse->NotasFiscais().LoadFromFile(arquivo(QStringLiteral("rps.xml"))));
    antes = pedidos();
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
    EXPECT_EQ(pedidos(), antes);
    ASSERT_EQ(codigos(e.Erros()), QStringList{QStringLiteral("X003")});
    EXPECT_EQ(e.Erros()[0]->Descricao,
              QStringLiteral("Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2"));

    nfse->NotasFiscais().Delete(1);
    // The city's note as it sends it, in ISO-8859-1: accents intact.
    QString latin1 = nota;
    latin1.replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"ISO-8859-1\""));
    responderCom(QStringLiteral("GerarNFSe"), latin1.toLatin1().toStdString(), 200,
                 "text/xml; charset=iso-8859-1");
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
    EXPECT_TRUE(e.Sucesso) << textos(e.Erros());
    const auto q = aceita(QStringLiteral("GerarNFSe"));
    EXPECT_TRUE(q.path.ends_with("/rest/nfes")) << q.path;
    EXPECT_EQ(q.authorization, kTokenSw.toStdString());
    const QByteArray corpo = QByteArray::fromStdString(q.body);
    EXPECT_TRUE(corpo.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><notafiscal>")) << q.body;
    EXPECT_EQ(corpo.count("<?xml"), 1);
    EXPECT_FALSE(corpo.contains('\n'));
    EXPECT_TRUE(corpo.contains(QStringLiteral("Tomador Ação").toLatin1())) << q.body;
    EXPECT_EQ(e.NumeroNota, "901");
    EXPECT_EQ(e.CodigoVerificacao, "AB12CD34");
    const TNotaFiscal& guardada = *nfse->NotasFiscais()[0];
    EXPECT_EQ(guardada.NFSe().Numero, "901");
    EXPECT_TRUE(guardada.XmlNfse().contains(QStringLiteral("<numero_nf>901</numero_nf>")));
    EXPECT_EQ(guardada.NFSe().Prestador.RazaoSocial, QStringLiteral("Serviços Ágeis Ltda"));
    for (const QByteArray& a : arquivos())
        EXPECT_FALSE(a.contains("tk-SigISSWeb")) << a.toStdString();
}

// The emission's answers: the city's messages and bad answers leave the note unstored.
TEST_F(CidadeSigISSWeb, TheEmissionAnswers) {
    entrar();
    const std::string doutroRps = notaComSw(nota, QStringLiteral("rps"), QStringLiteral("16"));
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        QString trecho;
    };
    const Caso casos[] = {
        {"the city's error",
         "<retorno><erros><erro><codigo>E10</codigo><descricao>RPS já informado</descricao></erro>"
         "<erro><codigo>0</codigo><descricao>Operação concluída com "
         "sucesso</descricao></erro></erros></retorno>",
         {"E10"},
         QStringLiteral("RPS já informado")},
        {"success text in another case",
         "<retorno><erros><erro><codigo>1</codigo><descricao>operação concluída com "
         "sucesso</descricao></erro>"
         "</erros></retorno>",
         {"1"},
         {}},
        {"plain text", "Servico indisponivel", {""}, QStringLiteral("Servico indisponivel")},
        {"web page",
         "<html><body><h1>502 Bad Gateway</h1></body></html>",
         {"X203"},
         QStringLiteral("numero_nf")},
        {"truncated XML", "<retorno><numero_nf>901</numero_nf><rps>15", {"X999"}, {}},
        {"a note of another RPS", doutroRps, {"X203"}, QStringLiteral("RPS 16")},
        {"a day that does not exist",
         notaComSw(nota, QStringLiteral("data_emissao"), QStringLiteral("31/02/2024")),
         {"X999"},
         QStringLiteral("data_emissao")},
    };
    TNFSeEmiteResponse& e = nfse->WebService().Emite();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        carregar();
        responderCom(QStringLiteral("GerarNFSe"), k.corpo, 200, "text/xml; charset=utf-8");
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
        EXPECT_EQ(codigos(e.Erros()), k.erros) << textos(e.Erros());
        EXPECT_FALSE(e.Sucesso);
        if (!k.trecho.isEmpty())
            EXPECT_NE(textos(e.Erros()).find(k.trecho.toStdString()), std::string::npos) << textos(e.Erros());
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        const TNotaFiscal& n = *nfse->NotasFiscais()[0];
        EXPECT_FALSE(n.XmlNfse().contains(QStringLiteral("numero_nf"))) << n.XmlNfse().toStdString();
        EXPECT_TRUE(n.NFSe().Numero.isEmpty());
        EXPECT_EQ(n.NFSe().IdentificacaoRps.Numero, "15");
    }
    // A document the city sends escaped inside an element is read once from its text.
    carregar();
    responderCom(
        QStringLiteral("GerarNFSe"),
        "<string>" +
            QString(nota).remove(QRegularExpression(R"(^<\?xml[^>]*\?>)")).toHtmlEscaped().toStdString() +
            "</string>",
        200, "text/xml; charset=utf-8");
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
    EXPECT_TRUE(e.Sucesso) << textos(e.Erros());
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Servico.Discriminacao,
              QStringLiteral("Consultoria em sistemas\r\nmódulo <fiscal> & contábil"));
}

// The query by RPS: the values as path segments; a cancelled note fills the cancellation.
TEST_F(CidadeSigISSWeb, TheQueryByRps) {
    entrar();
    TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
    const size_t antes = pedidos();
    nfse->ConsultarNFSePorRps(QString(), QStringLiteral("A1"), QString());
    EXPECT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X102")});
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QString(), QString());
    EXPECT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X103")});
    EXPECT_EQ(pedidos(), antes);

    carregar();
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A1"), QString());
    EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
    auto q = aceita(QStringLiteral("ConsultarNFSePorRps"));
    EXPECT_EQ(q.method, "GET");
    EXPECT_TRUE(q.path.ends_with("/rest/nfes/pegaxml/15/serierps/A1")) << q.path;
    EXPECT_EQ(q.authorization, kTokenSw.toStdString());
    EXPECT_FALSE(r.Cancelamento().DataHora.isValid());
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "901");

    std::string cancelada = notaComSw(nota, QStringLiteral("cancelada"), QStringLiteral("S"));
    cancelada = notaComSw(QString::fromStdString(cancelada), QStringLiteral("data_canc"),
                          QStringLiteral("07/03/2024"));
    cancelada = notaComSw(QString::fromStdString(cancelada), QStringLiteral("motivo_canc"),
                          QStringLiteral("Erro de digitação"));
    responderCom(QStringLiteral("ConsultarNFSePorRps"), cancelada, 200, "text/xml; charset=utf-8");
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A 1"), QString());
    q = aceita(QStringLiteral("ConsultarNFSePorRps"));
    EXPECT_TRUE(q.alvo.ends_with("/pegaxml/15/serierps/A%201")) << q.alvo;
    EXPECT_EQ(r.Cancelamento().DataHora.date(), QDate(2024, 3, 7));
    EXPECT_EQ(r.Cancelamento().Motivo, QStringLiteral("Erro de digitação"));

    // A note that is not cancelled gives no cancellation, whatever its elements hold.
    responderCom(
        QStringLiteral("ConsultarNFSePorRps"),
        notaComSw(QString::fromStdString(cancelada), QStringLiteral("cancelada"), QStringLiteral("N")), 200,
        "text/xml; charset=utf-8");
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A1"), QString());
    EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
    EXPECT_FALSE(r.Cancelamento().DataHora.isValid());
    EXPECT_EQ(r.Cancelamento().Motivo, QString());

    // A cancellation day that is no date is said, never dropped in silence; the note is still stored.
    responderCom(QStringLiteral("ConsultarNFSePorRps"),
                 notaComSw(QString::fromStdString(cancelada), QStringLiteral("data_canc"),
                           QStringLiteral("31/02/2024")),
                 200, "text/xml; charset=utf-8");
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A1"), QString());
    EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
    EXPECT_FALSE(r.Cancelamento().DataHora.isValid());
    EXPECT_NE(textos(r.Alertas()).find("data_canc"), std::string::npos) << textos(r.Alertas());
}

// The cancellation: number, series and motive as path segments; the city's protocol read.
TEST_F(CidadeSigISSWeb, TheCancellation) {
    entrar();
    TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
    TInfCancelamento c;
    c.NumeroNFSe = QStringLiteral("901");
    const size_t antes = pedidos();
    nfse->CancelarNFSe(c);
    EXPECT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X112")}) << "the series alone, no motive error";
    EXPECT_EQ(pedidos(), antes);

    c.SerieNFSe = QStringLiteral("E");
    c.MotCancelamento = QStringLiteral("Erro na emissao da nota 7");
    nfse->CancelarNFSe(c);
    EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
    const auto q = aceita(QStringLiteral("Cancelar"));
    EXPECT_EQ(q.method, "GET");
    EXPECT_TRUE(q.alvo.ends_with("/rest/nfes/cancela/901/serie/E/motivo/Erro%20na%20emissao%20da%20nota%207"))
        << q.alvo;
    EXPECT_EQ(q.authorization, kTokenSw.toStdString());
    EXPECT_EQ(r.Protocolo, "CANC-77");
    EXPECT_EQ(r.Situacao, "200");

    responderCom(QStringLiteral("Cancelar"), "<html><body>Manutenção</body></html>", 200, "text/html");
    nfse->CancelarNFSe(c);
    EXPECT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X203")}) << textos(r.Erros());
    EXPECT_NE(textos(r.Erros()).find("NFS-e 901:"), std::string::npos) << textos(r.Erros());

    // The success message is no refusal of the cancellation, but without protocol nor status the answer
    // still lacks it; nothing at all is no cancellation; a message of the city is its error.
    struct Caso {
        const char* codigo;
        const char* descricao;
        QStringList erros;
    };
    const Caso casos[] = {{"0", "Operação concluída com sucesso", {QStringLiteral("X230")}},
                          {"0", " Operação concluída com sucesso ", {QStringLiteral("X230")}},
                          {"", "", {QStringLiteral("X203")}},
                          {"E1", "Operação concluída", {QStringLiteral("E1")}}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.descricao);
        responderCom(QStringLiteral("Cancelar"),
                     std::string("<retorno><erros><erro><codigo>") + k.codigo + "</codigo><descricao>" +
                         k.descricao + "</descricao></erro></erros></retorno>",
                     200, "text/xml; charset=utf-8");
        nfse->CancelarNFSe(c);
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
    }
}

TEST_F(CidadeSigISSWeb, TheTaxationCodes) {
    bool ok = false;
    EXPECT_EQ(prov->StrToTributacao(ok, QStringLiteral("4")), TTributacao::ttTributavel);
    EXPECT_TRUE(ok);
    EXPECT_EQ(prov->StrToTributacao(ok, QStringLiteral("10")), TTributacao::ttIsentaISS);
    EXPECT_FALSE(ok);
    EXPECT_EQ(prov->TributacaoToStr(TTributacao::ttNaoIncidencianoMunic), "5");
    EXPECT_EQ(prov->TributacaoDescricao(TTributacao::ttMEI),
              QStringLiteral("9 - Micro Empreendedor Individual(MEI)"));
}

// The shipped table names one SigISSWeb city, Leme, without an address: its login is refused before
// anything is sent, asking for the address.
TEST_F(CidadeSigISSWeb, LemeFromTheShippedTable) {
    const TabelaCidades& t = TabelaCidadesDoPrograma();
    QStringList cidades;
    for (const QString& s : t.ReadSections())
        if (s.toInt() != 0 && t.ReadString(s, QStringLiteral("Provedor")) == QLatin1String("SigISSWeb"))
            cidades << s;
    ASSERT_EQ(cidades, QStringList{QStringLiteral("3526704")});
    EXPECT_EQ(t.ReadString(QStringLiteral("3526704"), QStringLiteral("Nome")), "Leme");

    TConfiguracoesNFSe& c = nfse->Configuracoes();
    c.WebServices().Params = QStringList();
    nfse->SetFabricaProvider(
        [](TRUVeNFSeX& x) { return TRUVeNFSeXProvider::Criar<pv::TRUVeNFSeProviderSigISSWeb>(x); });
    c.Geral().SetCodigoMunicipio(3526704);
    ASSERT_TRUE(nfse->SetProvider());
    c.WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
    const size_t antes = pedidos();
    nfse->GerarToken();
    const std::string erros = textos(nfse->WebService().GerarToken().Erros());
    EXPECT_NE(
        erros.find("Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou Provedor."),
        std::string::npos)
        << erros;
    EXPECT_EQ(pedidos(), antes);
}

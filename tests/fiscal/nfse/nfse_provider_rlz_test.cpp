// RLZ: the manager's choice among its three forms; the "nota" document written and read; the issue and the
// monthly list against the simulated RPC service with the city's answers; 2.03's rate format; the own API
// on the simulated national API; its cities in the shipped table.

#include "provedor_municipal_fixture.h"
#include "provedor_nacional_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_rlz.h"
#include "fiscal/nfse/tabela_cidades.h"

#include <QMap>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// The escaped answer of the RPC service, as the city sends it: the document inside "return".
std::string respostaRpc(const QString& documento) {
    return envelopeResposta(
        QStringLiteral("ns1:gravaNotaXMLResponse"), QStringLiteral("xmlns:ns1=\"urn:server.issqn\""),
        QStringLiteral("<return>") + documento.toHtmlEscaped() + QStringLiteral("</return>"));
}

QString notaEmitida(const char* codigo, const char* numero) {
    return QStringLiteral("<nota><codigo>%1</codigo><mensagem>Inscrição &amp; chave não conferem</mensagem>"
                          "<numero>%2</numero><guia>G-77</guia><codigoverificacao>XY9</codigoverificacao>"
                          "<url>https://cidade.teste/n?a=1&amp;b=2</url><situacao>Emitida</situacao></nota>")
        .arg(QLatin1String(codigo), QLatin1String(numero));
}

} // namespace

// proRLZ: the own layout at 1.00, 2.03 on ABRASF, the own API whatever the version; any other version
// without the own API has no class, and the manager says so naming system and version.
TEST(RLZGerenciador, TheClassOfEachVersion) {
    struct Caso {
        const char* versao;
        bool api;
        const char* classe;
    };
    const Caso casos[] = {
        {"1.00", false, "TRUVeNFSeProviderRLZ"},
        {"2.03", false, "TRUVeNFSeProviderRLZ203"},
        {"2.01", false, ""},
        {"2.01", true, "TRUVeNFSeProviderRLZAPIPropria"},
        {"1.00", true, "TRUVeNFSeProviderRLZAPIPropria"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.versao) + (k.api ? " APIPropria" : ""));
        TRUVeNFSeX c;
        c.Configuracoes().WebServices().Params =
            QStringLiteral("[9999999]\nNome=Cidade Teste\nUF=SP\nProvedor=RLZ\nVersao=%1\n%2")
                .arg(QLatin1String(k.versao), k.api ? QStringLiteral("Params=APIPropria:\n") : QString())
                .split(QLatin1Char('\n'));
        c.Configuracoes().Geral().SetCodigoMunicipio(9999999);
        const auto p = TRUVeNFSeXProviderManager::GetProvider(c);
        ASSERT_EQ(bool(p), *k.classe != 0);
        if (!p)
            continue;
        EXPECT_EQ(dynamic_cast<pv::TRUVeNFSeProviderRLZ*>(p.get()) != nullptr,
                  QByteArray(k.classe) == "TRUVeNFSeProviderRLZ");
        EXPECT_EQ(dynamic_cast<pv::TRUVeNFSeProviderRLZ203*>(p.get()) != nullptr,
                  QByteArray(k.classe).endsWith("203"));
        EXPECT_EQ(dynamic_cast<pv::TRUVeNFSeProviderRLZAPIPropria*>(p.get()) != nullptr, k.api);
    }
    EXPECT_TRUE(TRUVeNFSeXProviderManager::MotivoSemProvedor(TnfseProvedor::proRLZ, TVersaoNFSe::ve201, false)
                    .contains(QStringLiteral("proRLZ na versão 2.01")));
}

// The shipped table: three version-less cities (the "nota" layout) and two at 2.03, each plain-http
// address the city's own and so shown as not encrypted.
TEST(RLZTabelaCidades, FiveCitiesTheirVersionsAndHttpAddresses) {
    const TabelaCidades& t = TabelaCidadesDoPrograma();
    QMap<QString, QString> versoes;
    for (const QString& s : t.ReadSections())
        if (s.toInt() != 0 && t.ReadString(s, QStringLiteral("Provedor")) == QLatin1String("RLZ"))
            versoes[s] = t.ReadString(s, QStringLiteral("Versao"));
    const QMap<QString, QString> esperado{
        {"3524808", ""}, {"3546603", ""}, {"3557105", ""}, {"5102504", "2.03"}, {"5107958", "2.03"}};
    EXPECT_EQ(versoes, esperado);
    for (const QString& c : esperado.keys()) {
        SCOPED_TRACE(c.toStdString());
        const QStringList http = EnderecosHttpDaCidade(t, c.toInt());
        ASSERT_FALSE(http.isEmpty());
        for (const QString& u : http)
            EXPECT_TRUE(EnderecoHttpDaTabela(t, c.toInt(), u)) << u.toStdString();
    }
    EXPECT_FALSE(EnderecoHttpDaTabela(t, 3524808, t.ReadString("3546603", "ProRecepcionar")));
}

class CidadeRLZ : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        nfse->Configuracoes().Geral().Emitente.WSChaveAcesso = QStringLiteral("k<&>1");
        montar<pv::TRUVeNFSeProviderRLZ>(QStringLiteral("TRUVeNFSeProviderRLZ"),
                                         QStringLiteral("nfse/ABRASF"));
        arquivoNota = arquivo(QStringLiteral("nota.xml"));
    }
};

// The city's note read: "|" a line break, the link unescaped, a numeric "cidade" the city's code (its name
// and, "uf" being empty, its state from the table), a named one the name; the document written from it
// carries the key as text, the items, "Sim"/"Nao", and leaves a zero rate out but writes a zero tax.
TEST_F(CidadeRLZ, TheNotaDocumentReadAndWritten) {
    TNotaFiscal& n = carregar();
    TNFSe& x = n.NFSe();
    EXPECT_EQ(x.Numero, "15");
    EXPECT_EQ(x.CodigoVerificacao, "AB12CD");
    EXPECT_EQ(x.Link, "https://cidade.teste/nota?n=15&c=AB12CD");
    EXPECT_EQ(x.DataEmissao.date(), QDate(2024, 3, 5));
    ASSERT_EQ(x.Servico.ItemServico.Count(), 1);
    EXPECT_EQ(x.Servico.ItemServico[0]->Descricao, "Consultoria\r\nsegunda linha");
    EXPECT_DOUBLE_EQ(x.Servico.ItemServico[0]->ValorTotal, 300);
    EXPECT_EQ(x.Prestador.Endereco.CodigoMunicipio, "3546603");
    EXPECT_EQ(x.Prestador.Endereco.xMunicipio, "Santa Fé do Sul");
    EXPECT_EQ(x.Prestador.Endereco.UF, "SP");
    EXPECT_EQ(x.Tomador.Endereco.CodigoMunicipio, "");
    EXPECT_EQ(x.Tomador.Endereco.xMunicipio, "Fernandópolis");
    EXPECT_EQ(x.Tomador.IdentificacaoTomador.CpfCnpj, "98765432000198");

    struct Caso {
        const char* nome;
        std::function<void()> mudar;
        QStringList contem, naoContem;
        int alertasServico;
    };
    const Caso casos[] = {
        {"as read",
         [] {},
         {"<cpfcnpj>12345678000195</cpfcnpj>", "<chave>k&lt;&amp;&gt;1</chave>", "<optante>Nao</optante>",
          "<pis>0.00</pis>", "<aliquota>2.00</aliquota>", "<cidade>Fernand", "<data>2024-03-05</data>",
          "</optante><servicos>"},
         {},
         0},
        {"Simples Nacional",
         [&x] { x.OptanteSimplesNacional = TnfseSimNao::snSim; },
         {"<optante>Sim</optante>"},
         {},
         0},
        {"a rate given",
         [&x] { x.Servico.Valores.Aliquota = 2.5; },
         {"<aliquota>2.5000</aliquota><servicos>"},
         {},
         0},
        {"eleven items",
         [&x] {
             for (int i = 0; i < 10; ++i)
                 x.Servico.ItemServico.New()->Descricao = QStringLiteral("Item %1").arg(i);
         },
         {"<atividade>Item 9</atividade>"},
         {},
         1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        k.mudar();
        const QString xml = n.GerarXML();
        for (const QString& s : k.contem)
            EXPECT_TRUE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        for (const QString& s : k.naoContem)
            EXPECT_FALSE(xml.contains(s)) << s.toStdString();
        EXPECT_EQ(int(n.Alertas().count(QStringLiteral("Máximo 10"))), k.alertasServico)
            << n.Alertas().toStdString();
        EXPECT_EQ(int(xml.count(QStringLiteral("<servico>"))), x.Servico.ItemServico.Count());
    }
    // What is written (an empty "vencimento" among it) reads back.
    TNotaFiscal* lida = nfse->NotasFiscais().New();
    lida->LerXML(n.GerarXML());
    const TNFSe& y = lida->NFSe();
    EXPECT_EQ(y.Prestador.IdentificacaoPrestador.CpfCnpj, "12345678000195");
    EXPECT_EQ(y.DataEmissao.date(), QDate(2024, 3, 5));
    EXPECT_FALSE(y.Vencimento.isValid());
    EXPECT_EQ(y.OptanteSimplesNacional, TnfseSimNao::snSim);
    EXPECT_DOUBLE_EQ(y.Servico.Valores.Aliquota, 2.5);
    EXPECT_EQ(y.Servico.ItemServico.Count(), 11);
    EXPECT_EQ(y.Tomador.RazaoSocial, "Tomadora Teste SA");
}

// A situation the city does not write is told, the note kept as it stood.
TEST_F(CidadeRLZ, AnUnknownSituationAlerted) {
    QFile f(arquivoNota);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(f.readAll());
    ASSERT_TRUE(xml.contains(QLatin1String("<situacao>Emitida<")));
    xml.replace(QStringLiteral("<situacao>Emitida<"), QStringLiteral("<situacao>Anulada<"));
    TNotaFiscal* n = nfse->NotasFiscais().New();
    n->LerXML(xml);
    EXPECT_EQ(n->NFSe().Numero, "15");
    EXPECT_EQ(n->NFSe().SituacaoNfse, TStatusNFSe::snNormal);
    const QStringList avisos = nfse->Provider()->AlertasLeitura();
    ASSERT_EQ(avisos.size(), 1) << avisos.join(u'\n').toStdString();
    EXPECT_TRUE(avisos[0].contains(QLatin1String("Anulada"))) << avisos[0].toStdString();
}

// The issue against the city's answers: the note taken ("codigo" 1) stores the number, protocol, code and
// link; a refusal is the city's code and text with no correction (and "X203" without a number), also when
// the answer's root is the note itself; an empty, cut or HTML answer a Portuguese error, the note untouched.
TEST_F(CidadeRLZ, TheIssueAgainstTheCitysAnswers) {
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        int status = 200;
        std::string tipo = "text/xml; charset=utf-8";
    };
    const Caso casos[] = {
        {"taken", respostaRpc(QStringLiteral("<retorno>") + notaEmitida("1", "901") + "</retorno>"), {}},
        {"refused",
         respostaRpc(QStringLiteral("<retorno>") + notaEmitida("5", "") + "</retorno>"),
         {"5", "X203"}},
        {"refused, the root the note", respostaRpc(notaEmitida("5", "")), {"5", "X203"}},
        {"an empty return", respostaRpc(QString()), {"X201"}},
        {"a plain-text return", respostaRpc(QStringLiteral("Chave inválida")), {"E9999"}},
        {"a cut answer", respostaRpc(notaEmitida("1", "901")).substr(0, 200), {"X999"}},
        {"an HTML page", "<html><body><h1>Erro interno</h1></body></html>", {"X999"}, 500, "text/html"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        carregar();
        responderCom(QStringLiteral("GerarNFSe"), k.corpo, k.status, k.tipo);
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        const talvex::test::NFSeRequisicao q = aceita(QStringLiteral("GerarNFSe"));
        EXPECT_TRUE(q.dados.startsWith(QStringLiteral("<nota><cpfcnpj>12345678000195</cpfcnpj>"))) << q.dados;
        EXPECT_TRUE(q.dados.contains(QStringLiteral("<chave>k&lt;&amp;&gt;1</chave>"))) << q.dados;
        TNotaFiscal& n = *nfse->NotasFiscais()[0];
        if (k.erros.isEmpty()) {
            EXPECT_EQ(r.NumeroNota, "901");
            EXPECT_EQ(r.Protocolo, "G-77");
            EXPECT_EQ(r.Link, "https://cidade.teste/n?a=1&b=2");
            EXPECT_TRUE(n.XmlNfse().contains(QStringLiteral("<numero>901</numero>"))) << n.XmlNfse();
            continue;
        }
        EXPECT_EQ(n.NFSe().Numero, "15");
        for (int i = 0; i < r.Erros().Count(); ++i)
            EXPECT_FALSE(r.Erros()[i]->Descricao.contains(QLatin1Char('<'))) << textos(r.Erros());
        if (k.erros.first() == QLatin1String("5")) {
            EXPECT_EQ(r.Erros()[0]->Descricao, "Inscrição & chave não conferem");
            EXPECT_EQ(r.Erros()[0]->Correcao, "");
        }
    }
    // The key travels in every note, and in no file kept.
    ASSERT_FALSE(arquivos().isEmpty());
    for (const QByteArray& a : arquivos())
        EXPECT_FALSE(a.contains("k&lt;&amp;&gt;1") || a.contains("k<&>1")) << a.toStdString();
}

// A note the city records with a text but no code (its notice, not a refusal) is taken: only a code other
// than "1" refuses.
TEST_F(CidadeRLZ, AMessageWithoutACodeIsNoRefusal) {
    carregar();
    responderCom(QStringLiteral("GerarNFSe"),
                 respostaRpc(QStringLiteral("<nota><mensagem>Nota gravada</mensagem><numero>902</numero>"
                                            "<codigoverificacao>QW1</codigoverificacao></nota>")));
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    EXPECT_TRUE(r.Sucesso);
    EXPECT_EQ(r.NumeroNota, "902");
    EXPECT_EQ(r.CodigoVerificacao, "QW1");
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "902");
}

// The city's note read onto the note sent: its items replace the note's (not added to them), and what the
// city leaves out under "nota" (the issuer's CNPJ) stays as the note had it.
TEST_F(CidadeRLZ, TheIssuedNoteReadOntoTheNoteSent) {
    TNotaFiscal& n = carregar();
    ASSERT_EQ(n.NFSe().Servico.ItemServico.Count(), 1);
    responderCom(QStringLiteral("GerarNFSe"),
                 respostaRpc(QStringLiteral("<nota><codigo>1</codigo><numero>903</numero><servicos><servico>"
                                            "<quantidade>1.00</quantidade><atividade>Projeto</atividade>"
                                            "<valor>80.00</valor><total>80.00</total><codigoservico>1701"
                                            "</codigoservico></servico></servicos></nota>")));
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
    EXPECT_EQ(codigos(nfse->WebService().Emite().Erros()), QStringList());
    const TNFSe& x = nfse->NotasFiscais()[0]->NFSe();
    EXPECT_EQ(x.Numero, "903");
    ASSERT_EQ(x.Servico.ItemServico.Count(), 1);
    EXPECT_EQ(x.Servico.ItemServico[0]->Descricao, "Projeto");
    EXPECT_EQ(x.Prestador.IdentificacaoPrestador.CpfCnpj, "12345678000195");
}

// A company without its key is refused before anything is sent, naming it.
TEST_F(CidadeRLZ, NoKeyNothingSent) {
    nfse->Configuracoes().Geral().Emitente.WSChaveAcesso.clear();
    carregar();
    const size_t antes = sim->requisicoes().size();
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
    EXPECT_EQ(codigos(nfse->WebService().Emite().Erros()), QStringList{"X006"});
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// The monthly list: 5 March asks for month 3 (no leading zero), the issuer and its key as text; each listed
// note goes to the note of that RPS number or, without one, comes in as a new note; no start date, no
// "notas" element and an empty list are errors.
TEST_F(CidadeRLZ, TheMonthlyList) {
    const auto consultar = [this](const QDateTime& inicio) {
        TNFSeConsultaNFSeResponse& c = nfse->WebService().ConsultaNFSe();
        c.Clear();
        c.InfConsultaNFSe().tpConsulta = TtpConsulta::tcPorNumero;
        c.InfConsultaNFSe().DataInicial = inicio;
        nfse->ConsultarNFSe();
        return codigos(c.Erros());
    };
    const QDateTime marco(QDate(2024, 3, 5), QTime(10, 0));
    const QString lista =
        QStringLiteral("<retorno><notas><nota><codigo>1</codigo><numero>15</numero><data>2024-03-05"
                       "</data></nota><nota><codigo>1</codigo><numero>16</numero></nota>"
                       "<nota><codigo>1</codigo><numero></numero></nota></notas></retorno>");
    carregar().NFSe().IdentificacaoRps.Numero = QStringLiteral("15");
    responderCom(QStringLiteral("ConsultarNFSe"), respostaRpc(lista));
    EXPECT_EQ(consultar(marco), QStringList());
    const QString dados = aceita(QStringLiteral("ConsultarNFSe")).dados;
    EXPECT_TRUE(
        dados.contains(QStringLiteral("<notas><ano>2024</ano><mes>3</mes><cpfcnpj>12345678000195</cpfcnpj>"
                                      "<inscricao>123</inscricao><chave>k&lt;&amp;&gt;1</chave></notas>")))
        << dados;
    ASSERT_EQ(nfse->NotasFiscais().Count(), 2);
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("<numero>15</numero>")));
    EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().Numero, "16");

    const std::pair<QString, QStringList> falhas[] = {
        {QStringLiteral("<retorno><erro/></retorno>"), {"X202"}},
        {QStringLiteral("<notas/>"), {"X203"}},
        {QStringLiteral("<notas><nota><codigo>7</codigo><mensagem>Mês fechado</mensagem></nota></notas>"),
         {"7"}},
    };
    for (const auto& [resposta, erros] : falhas) {
        SCOPED_TRACE(resposta.toStdString());
        responderCom(QStringLiteral("ConsultarNFSe"), respostaRpc(resposta));
        EXPECT_EQ(consultar(marco), erros);
    }
    const size_t antes = sim->requisicoes().size();
    EXPECT_EQ(consultar(QDateTime()), QStringList{"X108"});
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// 2.03: rates with two places, four where the city's parameters ask.
TEST(RLZ203Escritor, TheRateFormatFollowsTheCity) {
    for (const bool quatro : {false, true}) {
        SCOPED_TRACE(quatro);
        TRUVeNFSeX c;
        c.Configuracoes().WebServices().Params =
            QStringLiteral("[9999999]\nNome=Cidade Teste\nUF=MT\nProvedor=RLZ\nVersao=2.03\n%1")
                .arg(quatro ? QStringLiteral("Params=Aliquota4Casas:\n") : QString())
                .split(QLatin1Char('\n'));
        c.Configuracoes().Geral().SetCodigoMunicipio(9999999);
        c.SetFabricaProvider(&TRUVeNFSeXProviderManager::GetProvider);
        ASSERT_TRUE(c.SetProvider());
        TNFSe nota;
        auto* p = dynamic_cast<pv::TRUVeNFSeProviderRLZ203*>(c.Provider().get());
        ASSERT_NE(p, nullptr);
        auto w = p->InstanciarGravadorXml(nota);
        ASSERT_NE(dynamic_cast<TNFSeW_RLZ203*>(w.get()), nullptr);
        EXPECT_EQ(w->FormatoAliq, quatro ? TRUVeTipoCampo::tcDe4 : TRUVeTipoCampo::tcDe2);
    }
}

// The own API is the national standard: a DPS issued through RLZ's class reaches the simulated national
// API, which answers with the NFS-e.
class RLZNacional : public ProvedorNacionalTeste {};

TEST_F(RLZNacional, TheOwnApiIssuesOnTheNationalApi) {
    TConfiguracoesNFSe& c = nfse->Configuracoes();
    QString t = cidades();
    t.replace(QStringLiteral("Provedor=PadraoNacional"), QStringLiteral("Provedor=RLZ\nParams=APIPropria:"));
    t.replace(QStringLiteral("[PadraoNacional]"), QStringLiteral("[RLZ]"));
    c.WebServices().Params = t.split(QLatin1Char('\n'));
    versao(TVersaoNFSe::ve100);
    ASSERT_NE(dynamic_cast<pv::TRUVeNFSeProviderRLZAPIPropria*>(nfse->Provider().get()), nullptr);
    const QString chave = emitir();
    EXPECT_FALSE(chave.isEmpty());
    EXPECT_EQ(nfse->WebService().Emite().Erros().Count(), 0);
}

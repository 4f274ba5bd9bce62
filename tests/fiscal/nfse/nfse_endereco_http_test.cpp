// Plain http and the issuer's credentials: the login, the keys and the client certificate go over http only
// to an address the program's own city table gives the city; any other http address is refused before a
// byte is sent.

#include <httplib.h>

#include "transporte_nfse_fixture.h"

#include "fiscal/nfse/tabela_cidades.h"
#include "qstring_ostream.h"
#include "qstring_print.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace talvex::nfse::teste;
using talvex::nfse::TabelaCidades;

namespace {

constexpr int kCidade = 9999999;

// A city's service over plain http on loopback, counting what reaches it.
struct ServicoHttp {
    ServicoHttp() {
        server.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            ++pedidos;
            corpo = req.body;
            res.set_content("<ok/>", "text/xml");
        });
        porta = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~ServicoHttp() {
        server.stop();
        thread.join();
    }
    QString url(const char* path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(porta).arg(path);
    }
    httplib::Server server;
    std::thread thread;
    int porta = 0;
    std::atomic<int> pedidos{0};
    std::string corpo;
};

// A client whose "program's table" is the test's own (the program's is the shipped one).
template <class Base> class ClienteComTabela : public ClienteTeste<Base> {
public:
    using ClienteTeste<Base>::ClienteTeste;
    void tabelaDoPrograma(const TabelaCidades* t) { this->FPTabelaCidadesPrograma = t; }
};

QString tabelaTexto(const QString& enderecoCidade, const QString& enderecoProvedor) {
    return QStringLiteral("[%1]\nNome=Cidade Teste\nUF=SP\nProvedor=WebISS\nProRecepcionar=%2\n"
                          "ProNameSpace=http://127.0.0.1:1/nfse.xsd\nProSoapAction=http://127.0.0.1:2/acao\n"
                          "ProLinkURL=http://127.0.0.1:3/nota\nHomRecepcionar=https://127.0.0.1:4/ws\n"
                          "[WebISS]\nProConsultarLote=%3\n")
        .arg(kCidade)
        .arg(enderecoCidade, enderecoProvedor);
}

class EnderecoHttp : public TransporteNFSe {
protected:
    void SetUp() override {
        TransporteNFSe::SetUp();
        // The settings' copy of the table (what a user's IniServicos gives) names the city's http address.
        nfse->Configuracoes().WebServices().Params =
            tabelaTexto(http.url("/ws"), QStringLiteral("http://10.0.0.1/x")).split(QLatin1Char('\n'));
        nfse->Configuracoes().Geral().SetCodigoMunicipio(kCidade);
    }
    ServicoHttp http;
};

} // namespace

TEST_F(EnderecoHttp, CredentialsGoOverHttpOnlyToTheProgramTablesOwnAddress) {
    TabelaCidades propria, outra;
    propria.Carregar(tabelaTexto(http.url("/ws"), QStringLiteral("http://10.0.0.1/x")));
    outra.Carregar(tabelaTexto(QStringLiteral("http://127.0.0.1:1/ws"), QStringLiteral("http://10.0.0.1/x")));
    const QString comSenha = QStringLiteral("<Lote><Senha>%1</Senha></Lote>").arg(kSenha);
    struct Caso {
        const char* nome;
        const TabelaCidades* tabela; // null: the shipped table
        QString url, mensagem;
        bool certificado;
        bool enviado;
    };
    const Caso casos[] = {
        // The shipped table knows no such city: the settings' (user's) table is not the program's word.
        {"address only the user's table gives", nullptr, http.url("/ws"), comSenha, true, false},
        {"the program's table gives it", &propria, http.url("/ws"), comSenha, true, true},
        {"a path of the table's host and port", &propria, http.url("/ws/lote?x=1"), comSenha, true, true},
        {"another http address (a link, a redirect)", &outra, http.url("/ws"), comSenha, true, false},
        {"the certificate alone counts", &outra, http.url("/ws"), QStringLiteral("<Lote/>"), true, false},
        // Nothing of the issuer's in the request: http is the city's business.
        {"no credential at all", nullptr, http.url("/ws"), QStringLiteral("<Lote/>"), false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int antes = http.pedidos;
        log.clear();
        provedor->geral.UseCertificateHTTP = c.certificado;
        ClienteComTabela<TRUVeNFSeXWebserviceNoSoap> cli(nfse.get(), TMetodo::tmRecepcionar, c.url, "POST");
        cli.tabelaDoPrograma(c.tabela);
        const QString erro = erroDe([&] { cli.Recepcionar(QString(), c.mensagem); });
        const bool credencial = c.certificado || c.mensagem.contains(QLatin1String(kSenha));
        if (c.enviado) {
            EXPECT_EQ(erro, "<sem erro>");
            EXPECT_EQ(http.pedidos, antes + 1);
            EXPECT_EQ(log.join(u'\n').contains(QStringLiteral("não é criptografado")), credencial)
                << log.join(u'\n');
        } else {
            EXPECT_EQ(http.pedidos, antes);
            EXPECT_TRUE(erro.startsWith(QStringLiteral("Endereço recusado: \"") + c.url + QLatin1Char('"')))
                << erro;
            EXPECT_TRUE(erro.contains(QStringLiteral("https://"))) << erro;
            EXPECT_FALSE(erro.contains(QLatin1String(kSenha)));
        }
    }
}

TEST(TabelaCidadesHttp, OnlyServiceAddressesOfTheCityAndItsProviderCount) {
    TabelaCidades t;
    t.Carregar(
        tabelaTexto(QStringLiteral("http://cidade.gov.br:8080/ws"),
                    QStringLiteral("HTTP://Provedor.com.br/lote")) +
        QStringLiteral("[1111111]\nProvedor=WebISS\nProRecepcionar=http://usuario:x@outra.gov.br/ws\n"));
    EXPECT_EQ(talvex::nfse::EnderecosHttpDaCidade(t, kCidade),
              QStringList({QStringLiteral("http://cidade.gov.br:8080/ws"),
                           QStringLiteral("HTTP://Provedor.com.br/lote")}));
    struct Caso {
        int cidade;
        const char* url;
        bool propria;
    };
    const Caso casos[] = {
        {kCidade, "http://cidade.gov.br:8080/outro", true},
        {kCidade, "http://CIDADE.gov.br:8080/ws", true},
        {kCidade, "http://cidade.gov.br/ws", false}, // another port
        {kCidade, "http://provedor.com.br:80/lote", true},
        {kCidade, "http://127.0.0.1:1/nfse.xsd", false}, // a namespace is no address
        {kCidade, "http://127.0.0.1:2/acao", false},     // nor a SOAP action
        {kCidade, "http://127.0.0.1:3/nota", false},     // nor the link to see a note
        {kCidade, "https://cidade.gov.br:8080/ws", false},
        {1111111, "http://provedor.com.br/lote", true}, // the provider's address, for each of its cities
        {1111111, "http://outra.gov.br/ws", false},     // an address with a user part is none
        {2222222, "http://cidade.gov.br:8080/ws", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(talvex::nfse::EnderecoHttpDaTabela(t, c.cidade, QString::fromLatin1(c.url)), c.propria)
            << c.cidade << " " << c.url;
}

// A secret that goes only in a header (a city code, a token, a Basic login) counts as much as one in the
// body: the headers the request will carry are known before the address is judged.
TEST_F(EnderecoHttp, ACredentialInAHeaderAloneCounts) {
    struct ClienteComCabecalho : ClienteComTabela<TRUVeNFSeXWebserviceNoSoap> {
        using ClienteComTabela::ClienteComTabela;
        void IncluirCabecalhoHttp() override {
            FPHttpClient->HeaderReq.append({QByteArrayLiteral("codigoCidade"), QByteArray(kSenha)});
        }
    };
    TabelaCidades propria, outra;
    propria.Carregar(tabelaTexto(http.url("/ws"), QStringLiteral("http://10.0.0.1/x")));
    outra.Carregar(tabelaTexto(QStringLiteral("http://127.0.0.1:1/ws"), QStringLiteral("http://10.0.0.1/x")));
    provedor->geral.UseCertificateHTTP = false;
    for (const auto& [tabela, enviado] : {std::pair{&outra, false}, std::pair{&propria, true}}) {
        SCOPED_TRACE(enviado);
        const int antes = http.pedidos;
        ClienteComCabecalho cli(nfse.get(), TMetodo::tmRecepcionar, http.url("/ws"), "POST");
        cli.tabelaDoPrograma(tabela);
        const QString erro = erroDe([&] { cli.Recepcionar(QString(), QStringLiteral("<Lote/>")); });
        EXPECT_EQ(http.pedidos, antes + (enviado ? 1 : 0)) << erro;
        EXPECT_EQ(erro.startsWith(QStringLiteral("Endereço recusado")), !enviado) << erro;
    }
}

// The synchronous emission road of an ABRASF 2.0x city against the loopback municipality (its signature
// check off, its schema check on): each RPS written, signed, the batch signed, validated against the 2.02
// package, sent over SOAP 1.1, the answer read and its NFS-e stored in the note. Beside it, its floor in
// alternating blocks of the same run: the road's requests sent again by a bare HTTPS client to the same city
// (IdaEVoltaHttp).

#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/xml_namespaces.h"
#include "platform/net/ssl.h"
#include "tests/fiscal/nfse/provedor_abrasf2_teste.h"

#include "alternado.h"
#include "ida_e_volta_http.h"
#include "nfse_simulador.h"
#include "sefaz_server.h"
#include "test_paths.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;

// Fills one RPS in which only the number varies, so with the fixed series "A" the number alone
// tells two RPS apart. The provider's CNPJ and municipal registration repeat those of the issuer
// configured in Cidade and must change together with them; the CNPJ also appears in kResposta.
void preencher(TNFSe& n, int numero) {
    n.IdentificacaoRps.Numero = QString::number(numero);
    n.IdentificacaoRps.Serie = QStringLiteral("A");
    n.DataEmissao = QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30));
    n.Competencia = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
    n.Servico.Valores.ValorServicos = 100;
    n.Servico.Valores.ValorIss = 5;
    // The rate is a fraction, not a percentage: 100 x 0.05 gives the 5 of ValorIss.
    n.Servico.Valores.Aliquota = 0.05;
    n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtNenhum;
    n.Servico.ItemListaServico = QStringLiteral("1401");
    n.Servico.Discriminacao = QStringLiteral("Conserto de motor");
    n.Servico.CodigoMunicipio = QStringLiteral("3550308");
    n.Prestador.IdentificacaoPrestador.CpfCnpj = QStringLiteral("12345678000195");
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = QStringLiteral("123");
    // Eleven digits make this a CPF, while the provider's fourteen make a CNPJ; the same kind of
    // field takes both.
    n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("12345678909");
    n.Tomador.RazaoSocial = QStringLiteral("Ana");
}

// The city's answer: the NFS-e of the first RPS received, filled from the message.
const char* const kResposta =
    "<soap:Envelope xmlns:soap=\"" TALVEX_XMLNS_SOAP11 "\"><soap:Body>"
    "<RecepcionarLoteRpsSincronoResponse><EnviarLoteRpsSincronoResposta xmlns=\"http://www.abrasf.org.br/"
    "nfse.xsd\"><ListaNfse><CompNfse><Nfse versao=\"2.02\"><InfNfse Id=\"n{{Numero}}\"><Numero>{{Numero}}"
    "</Numero><CodigoVerificacao>CV</CodigoVerificacao><DataEmissao>2024-03-05T10:20:30-03:00</DataEmissao>"
    "<ValoresNfse><ValorLiquidoNfse>100.00</ValorLiquidoNfse></ValoresNfse><PrestadorServico>"
    "<IdentificacaoPrestador><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj></IdentificacaoPrestador>"
    "<RazaoSocial>Oficina</RazaoSocial><Endereco/></PrestadorServico><OrgaoGerador><CodigoMunicipio>3550308"
    "</CodigoMunicipio><Uf>SP</Uf></OrgaoGerador><DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico>"
    "<Rps><IdentificacaoRps><Numero>{{Numero}}</Numero><Serie>{{Serie}}</Serie><Tipo>1</Tipo>"
    "</IdentificacaoRps><DataEmissao>{{DataEmissao}}</DataEmissao><Status>1</Status></Rps>"
    "<Competencia>2024-03-01</Competencia></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico>"
    "</InfNfse></Nfse></CompNfse></ListaNfse></EnviarLoteRpsSincronoResposta>"
    "</RecepcionarLoteRpsSincronoResponse></soap:Body></soap:Envelope>";

// The simulated city and the component that talks to it. Member order is a dependency chain:
// makeSefazPki needs the folder's path and the simulator needs the keys. The lambda given to nfse
// makes it create the test provider in place of one chosen by city.
struct Cidade {
    QTemporaryDir pasta;
    talvex::test::TestPki pki = talvex::test::makeSefazPki(pasta.path());
    talvex::test::NFSeSimulador sim{pki};
    TRUVeNFSeX nfse{[](TRUVeNFSeX& c) { return TRUVeNFSeXProvider::Criar<ProvedorAbrasf2Teste>(c); }};
    int numero = 0;

    Cidade() {
        TConfiguracoesNFSe& c = nfse.Configuracoes();
        c.Arquivos().SetPathSalvar(pasta.filePath(QStringLiteral("saida")));
        c.Arquivos().SetPathSchemas(talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/2.02")));
        c.Geral().MontarPathSchema = false;
        c.Certificados().SetDadosPFX(pki.clientPkcs12);
        c.Certificados().SetSenha(pki.clientPkcs12Password.toUtf8());
        c.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        c.Geral().SetSSLHttpLib(TSSLHttpLib::httpOpenSSL);
        c.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        c.Geral().Emitente.CNPJ = QStringLiteral("12345678000195");
        c.Geral().Emitente.InscMun = QStringLiteral("123");
        // The simulator's certificate comes from the test PKI, so that PKI's own authority has to
        // be the one the client accepts.
        nfse.SSL().ArquivoCA = pki.caFile;
        nfse.SSL().TimeOut = 5000;
        // The provider has to be set before its web service configuration is reached through
        // Provider() further down.
        nfse.SetProvider();
        talvex::test::NFSeServico s;
        s.tipo = talvex::test::NFSeTipoServico::Soap11;
        // The same 2.02 package the component is pointed at, here as the single schema file the
        // simulator checks incoming messages against.
        s.schema = talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/2.02/nfse_v2_02.xsd"));
        sim.configurar(QStringLiteral("/ws/sincrono"), s);
        talvex::test::NFSeResposta r;
        r.body = kResposta;
        // Turns on the filling of the {{...}} marks in kResposta from the received message: if the
        // first RPS is 7, the answer carries Numero 7 and Id "n7".
        r.ecoar = true;
        sim.responder(QStringLiteral("/ws/sincrono"), r);
        // Both environments get the simulator's address, so the road reaches it whichever one is
        // in force.
        TConfigWebServices& ws = nfse.Provider()->GetConfigWebServices();
        ws.Producao().RecepcionarSincrono = ws.Homologacao().RecepcionarSincrono =
            sim.url(QStringLiteral("/ws/sincrono"));
    }
};

// Times n RPS issued as one synchronous batch, then the bare resend of the same requests. The city
// is static because the library may call this function several times for each argument; setup is
// paid once and c.numero keeps growing, so RPS numbers do not repeat between runs.
void BM_Abrasf2EmissaoSincrona(benchmark::State& state) {
    static Cidade c;
    const int n = int(state.range(0));
    talvex::bench::IdaEVoltaHttp piso(c.sim.url(QStringLiteral("/ws/sincrono")), c.pki);
    size_t desde = 0;
    talvex::bench::Alternar(
        state,
        [&] {
            // Taken before the clock starts, it marks where this run's requests begin in the
            // simulator's log. The floor reads it afterwards to resend those and not earlier ones.
            desde = c.sim.requisicoes().size();
            QElapsedTimer t;
            t.start();
            c.nfse.NotasFiscais().Clear();
            // With c.numero at 100 and n at 50 this makes RPS 101 to 150, and the batch is then
            // sent under number 150.
            for (int i = 0; i < n; ++i)
                preencher(c.nfse.NotasFiscais().New()->NFSe(), ++c.numero);
            c.nfse.Emitir(QString::number(c.numero), TmodoEnvio::meLoteSincrono, false);
            TNFSeEmiteResponse& r = c.nfse.WebService().Emite();
            // One summary is expected even for a batch of 50, since kResposta holds a single
            // CompNfse. A change to that answer must be matched here.
            if (!r.Sucesso || r.Resumos().Count() != 1) {
                // Static, so the text outlives the lambda that passes its pointer on. The first
                // error is read only when the list has one; otherwise the fixed message stands in.
                static std::string erro;
                erro = r.Erros().Count() ? r.Erros()[0]->Descricao.toStdString()
                                         : std::string("lote não emitido");
                state.SkipWithError(erro.c_str());
            }
            return double(t.nsecsElapsed()) / 1e9;
        },
        [&] { return piso.segundos(talvex::bench::pedidosDesde(c.sim, desde)); });
    // Counts RPS, not batches: 10 iterations of 50 make 500, which the library divides by the
    // measured time.
    state.counters["RPS/s"] =
        benchmark::Counter(double(n) * double(state.iterations()), benchmark::Counter::kIsRate);
}
// The argument is the batch size, so comparing 1 with 50 shows how the cost of a request spreads
// over its RPS.
BENCHMARK(BM_Abrasf2EmissaoSincrona)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

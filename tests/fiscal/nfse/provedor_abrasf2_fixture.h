#pragma once

// The stage of the ABRASF 2.0x family's tests: the family's test provider in a component with the test
// authority's certificate, one simulated route per operation whose messages the city checks against the
// family schema, hand-made answers that the schema accepts, and every signature of a message verified by
// xmlsec1 on its own.

#include "provedor_abrasf2_teste.h"
#include "transporte_nfse_fixture.h"

#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "qstring_print.h"
#include "test_paths.h"

#include <QProcess>
#include <QRegularExpression>

namespace talvex::nfse::teste {

using talvex::test::NFSeServico;
using talvex::test::NFSeTipoServico;

// The family base with its protected steps in reach of the tests.
class Abrasf2Aberto : public ProvedorAbrasf2Teste {
public:
    using ProvedorAbrasf2Teste::DefinirNameSpacesMensagem;
    using ProvedorAbrasf2Teste::LerMensagensRetorno;
    using ProvedorAbrasf2Teste::PrepararSubstituiNFSe;
    using ProvedorAbrasf2Teste::ProvedorAbrasf2Teste;
    using ProvedorAbrasf2Teste::TratarRetornoConsultaLoteRps;
    using ProvedorAbrasf2Teste::TratarRetornoSubstituiNFSe;

    // When set, every note's RPS is this text instead of what the family writer makes of it.
    QString rpsFixo;
    bool GerarXml(TNFSe& ANFSe, QString& aXml, QString& aAlertas) override {
        if (rpsFixo.isEmpty())
            return ProvedorAbrasf2Teste::GerarXml(ANFSe, aXml, aAlertas);
        aXml = rpsFixo;
        aAlertas.clear();
        return true;
    }
};

// A note of a Brazilian issuer and taker, RPS number n, series "A".
inline void preencherNota(TNFSe& n, int numero) {
    n.IdentificacaoRps.Numero = QString::number(numero);
    n.IdentificacaoRps.Serie = QStringLiteral("A");
    n.DataEmissao = QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30));
    n.Competencia = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
    TValores& v = n.Servico.Valores;
    v.ValorServicos = 100;
    v.ValorIss = 5;
    v.Aliquota = 0.05;
    n.Servico.ResponsavelRetencao = RUVeNFSeXConversao::TnfseResponsavelRetencao::rtNenhum;
    n.Servico.ItemListaServico = QStringLiteral("1401");
    n.Servico.Discriminacao = QStringLiteral("Conserto de motor");
    n.Servico.CodigoMunicipio = QStringLiteral("3550308");
    n.Prestador.IdentificacaoPrestador.CpfCnpj = QStringLiteral("12345678000195");
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = QStringLiteral("123");
    TDadosTomador& t = n.Tomador;
    t.IdentificacaoTomador.CpfCnpj = QStringLiteral("12345678909");
    t.RazaoSocial = QStringLiteral("Ana & Cia");
    t.Endereco.Endereco = QStringLiteral("Rua A");
    t.Endereco.Numero = QStringLiteral("10");
    t.Endereco.Bairro = QStringLiteral("Centro");
    t.Endereco.CodigoMunicipio = QStringLiteral("3550308");
    t.Endereco.UF = QStringLiteral("SP");
    t.Endereco.CEP = QStringLiteral("01001000");
}

// An issued NFS-e as the city returns it; the RPS block is left out when rps is empty. The RPS values may
// be the simulator's "{{Name}}" marks, filled from the message received.
struct RpsDaNota {
    QString numero, serie, data;
};
inline RpsDaNota rps15() {
    return {QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("2024-03-05")};
}
inline QString compNfse(const QString& numero, const RpsDaNota& rps, const QString& depois = QString()) {
    QString r =
        QStringLiteral("<CompNfse><Nfse versao=\"2.02\"><InfNfse Id=\"nfse") + numero +
        QStringLiteral("\"><Numero>") + numero + QStringLiteral("</Numero><CodigoVerificacao>CV") + numero +
        QStringLiteral("</CodigoVerificacao><DataEmissao>2024-03-05T10:20:30-03:00</DataEmissao>"
                       "<ValoresNfse><ValorLiquidoNfse>100.00</ValorLiquidoNfse></ValoresNfse>"
                       "<PrestadorServico><IdentificacaoPrestador><CpfCnpj><Cnpj>12345678000195</Cnpj>"
                       "</CpfCnpj><InscricaoMunicipal>123</InscricaoMunicipal></IdentificacaoPrestador>"
                       "<RazaoSocial>Oficina Teste</RazaoSocial><Endereco><Endereco>Rua B</Endereco>"
                       "</Endereco></PrestadorServico><OrgaoGerador><CodigoMunicipio>3550308"
                       "</CodigoMunicipio><Uf>SP</Uf></OrgaoGerador><DeclaracaoPrestacaoServico>"
                       "<InfDeclaracaoPrestacaoServico>");
    if (!rps.numero.isEmpty())
        r += QStringLiteral("<Rps><IdentificacaoRps><Numero>") + rps.numero +
             QStringLiteral("</Numero><Serie>") + rps.serie +
             QStringLiteral("</Serie><Tipo>1</Tipo></IdentificacaoRps><DataEmissao>") + rps.data +
             QStringLiteral("</DataEmissao><Status>1</Status></Rps>");
    r += QStringLiteral(
        "<Competencia>2024-03-01</Competencia><Servico><Valores><ValorServicos>100.00</ValorServicos>"
        "</Valores><IssRetido>2</IssRetido><ItemListaServico>14.01</ItemListaServico><Discriminacao>x"
        "</Discriminacao><CodigoMunicipio>3550308</CodigoMunicipio><ExigibilidadeISS>1</ExigibilidadeISS>"
        "</Servico><Prestador><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj></Prestador>"
        "<OptanteSimplesNacional>2</OptanteSimplesNacional><IncentivoFiscal>2</IncentivoFiscal>"
        "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse>");
    return r + depois + QStringLiteral("</CompNfse>");
}

inline QString mensagem(const QString& codigo, const QString& texto, const QString& correcao = QString()) {
    return QStringLiteral("<MensagemRetorno><Codigo>") + codigo + QStringLiteral("</Codigo><Mensagem>") +
           texto + QStringLiteral("</Mensagem>") +
           (correcao.isEmpty() ? QString()
                               : QStringLiteral("<Correcao>") + correcao + QStringLiteral("</Correcao>")) +
           QStringLiteral("</MensagemRetorno>");
}

// The answer element in the family namespace.
inline QString resposta(const QString& elemento, const QString& conteudo) {
    return QLatin1Char('<') + elemento + QStringLiteral(" xmlns=\"") + kNsAbrasf + QStringLiteral("\">") +
           conteudo + QStringLiteral("</") + elemento + QLatin1Char('>');
}

// The simulated city of the ABRASF families: the emitter's settings, one route per operation whose messages
// the city checks against a family schema, hand-made answers that the schema accepts, and every signature
// of a message verified by xmlsec1 on its own.
class CidadeAbrasf : public TransporteNFSe {
protected:
    void SetUp() override {
        TransporteNFSe::SetUp();
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        c.Geral().Emitente.CNPJ = QStringLiteral("12.345.678/0001-95");
        c.Geral().Emitente.InscMun = QStringLiteral("123");
        c.Geral().MontarPathSchema = false;
    }

    using Rotas = std::initializer_list<std::pair<QString TWebserviceInfo::*, const char*>>;
    void configurarRotas(TConfigWebServices& ws, NFSeTipoServico tipo, Rotas rotas) {
        soap12 = tipo == NFSeTipoServico::Soap12;
        NFSeServico s;
        s.tipo = tipo;
        s.schema = esquema;
        for (auto [campo, caminho] : rotas) {
            const QString p = QString::fromLatin1(caminho);
            ws.Producao().*campo = ws.Homologacao().*campo = sim->url(p);
            sim->configurar(p, s);
        }
    }

    // The next answer on the route, after the answers' package accepted it (unless it is a defect on
    // purpose).
    void responder(const QString& caminho, const QString& acao, const QString& corpo, bool ecoar = false,
                   bool conferirSchema = true) {
        if (conferirSchema) {
            QString exemplo = corpo;
            exemplo.replace(QStringLiteral("{{DataEmissao}}"), QStringLiteral("2024-03-05"));
            exemplo.replace(QRegularExpression(QStringLiteral("\\{\\{\\w+\\}\\}")), QStringLiteral("1"));
            EXPECT_EQ(talvex::test::SefazSimulador::validar(esquemaResposta, exemplo).toStdString(), "")
                << corpo.toStdString();
        }
        const bool v12 = soap12;
        const QString ns = v12 ? QStringLiteral("http://www.w3.org/2003/05/soap-envelope")
                               : QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
        NFSeResposta r;
        r.contentType = v12 ? "application/soap+xml; charset=utf-8" : "text/xml; charset=utf-8";
        r.ecoar = ecoar;
        r.body = (QStringLiteral("<soap:Envelope xmlns:soap=\"") + ns + QStringLiteral("\"><soap:Body><") +
                  acao + QStringLiteral("Response xmlns=\"") + kNsCidade + QStringLiteral("\">") + corpo +
                  QStringLiteral("</") + acao + QStringLiteral("Response></soap:Body></soap:Envelope>"))
                     .toStdString();
        sim->esquecerRespostas(caminho);
        sim->responder(caminho, r);
    }

    TNotaFiscal* novaNota(int numero) {
        TNotaFiscal* n = nfse->NotasFiscais().New();
        preencherNota(n->NFSe(), numero);
        return n;
    }

    // Each signature of the message on its own through xmlsec1, the Id attributes of the family's signed
    // elements declared (and those of AOutros, "namespace:element"); empty when all verify. None at all is a
    // failure too.
    QString xmlsec(const QString& dados, const QString& ns = kNsAbrasf,
                   const QStringList& AOutros = {}) const {
        const int n = int(dados.count(QRegularExpression(QStringLiteral("<(\\w+:)?Signature[\\s>]"))));
        if (n == 0)
            return QStringLiteral("nenhuma assinatura");
        QTemporaryDir d;
        QFile f(d.filePath(QStringLiteral("m.xml")));
        f.open(QIODevice::WriteOnly);
        f.write(dados.toUtf8());
        f.close();
        for (int i = 1; i <= n; ++i) {
            QStringList a = {QStringLiteral("--verify"),
                             QStringLiteral("--enabled-key-data"),
                             QStringLiteral("x509"),
                             QStringLiteral("--trusted-pem"),
                             pki->caFile,
                             QStringLiteral("--node-xpath"),
                             QStringLiteral("(//*[local-name()='Signature'])[%1]").arg(i)};
            for (const char* e : {"InfDeclaracaoPrestacaoServico", "LoteRps", "InfPedidoCancelamento",
                                  "InfRps", "SubstituicaoNfse", "ConsultarNfseFaixaEnvio",
                                  "ConsultarNfseServicoPrestadoEnvio", "ConsultarNfseServicoTomadoEnvio"})
                // In the given namespace, in the family's and in none (an RPS without one of its own).
                for (const QString& u : {ns, kNsAbrasf, QString()})
                    a << QStringLiteral("--id-attr:Id")
                      << (u.isEmpty() ? QString() : u + QLatin1Char(':')) + QString::fromLatin1(e);
            // The ABRASF 1.00 layout names its Id attributes in lower case.
            for (const char* e : {"InfRps", "LoteRps", "InfPedidoCancelamento"})
                a << QStringLiteral("--id-attr:id") << ns + QLatin1Char(':') + QString::fromLatin1(e);
            for (const QString& e : AOutros)
                a << QStringLiteral("--id-attr:Id") << e;
            a << f.fileName();
            QProcess p;
            p.start(QStringLiteral("xmlsec1"), a);
            if (!p.waitForFinished(20000))
                return QStringLiteral("xmlsec1 não terminou");
            if (p.exitCode() != 0)
                return QStringLiteral("assinatura %1: ").arg(i) +
                       QString::fromLocal8Bit(p.readAllStandardError());
        }
        return QString();
    }

    static QStringList codigos(TNFSeEventoCollection& c) {
        QStringList r;
        for (int i = 0; i < c.Count(); ++i)
            r << c[i]->Codigo;
        return r;
    }
    static std::string textos(TNFSeEventoCollection& c) {
        QStringList r;
        for (int i = 0; i < c.Count(); ++i)
            r << c[i]->Codigo + QStringLiteral(": ") + c[i]->Descricao;
        return r.join(QStringLiteral("; ")).toStdString();
    }

    bool soap12 = false;
    // The packages the city holds messages and answers to.
    QString esquema = talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/2.02/nfse_v2_02.xsd"));
    QString esquemaResposta = esquema;
};

class Abrasf2NaCidade : public CidadeAbrasf {
protected:
    void SetUp() override {
        CidadeAbrasf::SetUp();
        nfse->Configuracoes().Arquivos().SetPathSchemas(
            talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/2.02")));
        nfse->SetFabricaProvider(
            [this](TRUVeNFSeX& x) { return prov = TRUVeNFSeXProvider::Criar<Abrasf2Aberto>(x); });
        ASSERT_TRUE(nfse->SetProvider());
        rotas(NFSeTipoServico::Soap11);
    }

    // One route per operation, the city checking each message against the family package.
    void rotas(NFSeTipoServico tipo) {
        prov->soap12 = tipo == NFSeTipoServico::Soap12;
        configurarRotas(prov->GetConfigWebServices(), tipo,
                        {{&TWebserviceInfo::Recepcionar, "/ws/lote"},
                         {&TWebserviceInfo::RecepcionarSincrono, "/ws/sincrono"},
                         {&TWebserviceInfo::GerarNFSe, "/ws/gerar"},
                         {&TWebserviceInfo::ConsultarLote, "/ws/conslote"},
                         {&TWebserviceInfo::ConsultarNFSeRps, "/ws/consrps"},
                         {&TWebserviceInfo::ConsultarNFSePorFaixa, "/ws/faixa"},
                         {&TWebserviceInfo::ConsultarNFSeServicoPrestado, "/ws/prestado"},
                         {&TWebserviceInfo::ConsultarNFSeServicoTomado, "/ws/tomado"},
                         {&TWebserviceInfo::CancelarNFSe, "/ws/cancelar"},
                         {&TWebserviceInfo::SubstituirNFSe, "/ws/substituir"}});
    }

    std::shared_ptr<Abrasf2Aberto> prov;
};

} // namespace talvex::nfse::teste

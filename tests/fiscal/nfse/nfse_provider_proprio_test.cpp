// The own-layout family: the query split by kind, its refusals naming the service, the batch numbering of
// the notes, the line breaks, and its test provider's signed request checked by the simulated city.

#include "provedor_proprio_teste.h"
#include "transporte_nfse_fixture.h"

#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "qstring_print.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using talvex::test::NFSeServico;
using talvex::test::NFSeTipoServico;

namespace {

// A text layout whose RPS keeps its line breaks, so that the batch shows what happens to them.
class RpsEmLinhas : public TNFSeWClass {
public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override {
        LinhasTxt() = {QStringLiteral("<Rps>"),
                       QStringLiteral("<a>") + NFSe->IdentificacaoRps.Numero + QStringLiteral("</a>"),
                       QStringLiteral("</Rps>")};
        return true;
    }
};

// The bare family base with a client that must never be made.
class ProprioNu : public TRUVeNFSeProviderProprio {
public:
    using TRUVeNFSeProviderProprio::PrepararConsultaNFSe;
    using TRUVeNFSeProviderProprio::PrepararEmite;
    using TRUVeNFSeProviderProprio::TRUVeNFSeProviderProprio;
    bool manterQuebras = false;
    QString xmlLote;
    QString TrocarQuebradeLinha(const QString& t, const QString& s) override {
        return manterQuebras ? t : TRUVeNFSeProviderProprio::TrocarQuebradeLinha(t, s);
    }

protected:
    std::unique_ptr<TRUVeNFSeXWebservice> InstanciarClienteWebservice(TMetodo) override {
        throw std::logic_error("nenhum cliente");
    }
    void GerarMsgDadosEmite(TNFSeEmiteResponse&, TNFSeParamsResponse& p) override {
        xmlLote = p.Xml;
        idLote = p.IdAttr;
    }
    std::unique_ptr<TNFSeWClass> InstanciarGravadorXml(TNFSe&) override {
        return std::make_unique<RpsEmLinhas>(*this);
    }

public:
    QString idLote;
};

class ProprioBase : public ::testing::Test {
protected:
    void SetUp() override {
        nfse = std::make_unique<TRUVeNFSeX>(
            [this](TRUVeNFSeX& c) { return prov = TRUVeNFSeXProvider::Criar<ProprioNu>(c); });
        ASSERT_TRUE(nfse->SetProvider());
    }
    QString recusa(const std::function<void()>& f) {
        try {
            f();
        } catch (const ERUVeException& e) {
            return e.Message();
        }
        return QStringLiteral("<sem erro>");
    }
    std::unique_ptr<TRUVeNFSeX> nfse;
    std::shared_ptr<ProprioNu> prov;
};

} // namespace

// The RPS root written bare for its batch: any prefix and attributes go, the content stays byte for byte
// (an inner element of the same name too), an unclosed root closed; a text without that root (another
// name, one that only begins with it) is left alone.
TEST(RpsComRaiz, TheRootBareAndTheContentUntouched) {
    const struct {
        const char* rps;
        const char* escrita;
        const char* esperado;
    } casos[] = {
        {"<Rps><a>1</a></Rps>", "Rps", "<Rps><a>1</a></Rps>"},
        {"<?xml version=\"1.0\"?><n:Rps xmlns:n=\"urn:x\" Id=\"r1\"><n:a>1</n:a><Rps>2</Rps></n:Rps>", "Rps",
         "<Rps><n:a>1</n:a><Rps>2</Rps></Rps>"},
        {"<eis:NotaFiscal xmlns:eis=\"urn:e\"><eis1:Valor>1</eis1:Valor></eis:NotaFiscal>", "eis:Rps",
         nullptr},
        {"<n:rps a=\"1\"><b/>", "Rps", "<Rps><b/></Rps>"},
        {"<RpsLote><Rps/></RpsLote>", "Rps", nullptr},
        {"<Outro/>", "Rps", "<Outro/>"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.rps);
        const QString rps = QString::fromUtf8(k.rps);
        EXPECT_EQ(
            TRUVeNFSeProviderProprio::RpsComRaiz(rps, QStringLiteral("Rps"), QString::fromLatin1(k.escrita)),
            k.esperado ? QString::fromUtf8(k.esperado) : rps);
    }
    EXPECT_EQ(
        TRUVeNFSeProviderProprio::RpsComRaiz(QStringLiteral("<eis:NotaFiscal xmlns:eis=\"urn:e\"><v>1</v>"
                                                            "</eis:NotaFiscal>"),
                                             QStringLiteral("NotaFiscal"), QStringLiteral("eis:NotaFiscal")),
        QStringLiteral("<eis:NotaFiscal><v>1</v></eis:NotaFiscal>"));
}

TEST_F(ProprioBase, QueryDispatchByKind) {
    EXPECT_EQ(prov->GetConfigGeral().Layout, TLayout::loProprio);
    struct Caso {
        TtpConsulta tipo;
        TMetodo metodo;
        QString servico; // empty: "X001" instead of a refusal
    };
    const std::vector<Caso> casos = {
        {TtpConsulta::tcPorNumero, TMetodo::tmConsultarNFSe, QStringLiteral("Consultar NFSe")},
        {TtpConsulta::tcPorFaixa, TMetodo::tmConsultarNFSePorFaixa,
         QStringLiteral("Consultar NFSe Por Faixa")},
        {TtpConsulta::tcPorPeriodo, TMetodo::tmConsultarNFSePorFaixa,
         QStringLiteral("Consultar NFSe Por Faixa")},
        {TtpConsulta::tcServicoPrestado, TMetodo::tmConsultarNFSeServicoPrestado,
         QStringLiteral("Consultar Serviço Prestado NFSe")},
        {TtpConsulta::tcServicoTomado, TMetodo::tmConsultarNFSeServicoTomado,
         QStringLiteral("Consultar Serviço Tomado NFSe")},
        {TtpConsulta::tcPorChave, TMetodo::tmConsultarNFSePorChave,
         QStringLiteral("Consultar NFSe Por Chave")},
        {TtpConsulta::tcPorCodigoVerificacao, TMetodo::tmConsultarNFSe, QString()},
    };
    TNFSeConsultaNFSeResponse& r = nfse->WebService().ConsultaNFSe();
    for (const Caso& k : casos) {
        SCOPED_TRACE(int(k.tipo));
        r.Clear();
        r.InfConsultaNFSe().tpConsulta = k.tipo;
        const QString msg = recusa([&] { prov->ConsultaNFSe(); });
        EXPECT_EQ(r.Metodo, k.metodo);
        EXPECT_EQ(nfse->Status(), TStatusRUVeNFSe::stNFSeIdle);
        if (k.servico.isEmpty()) {
            EXPECT_EQ(msg, QStringLiteral("<sem erro>"));
            ASSERT_EQ(r.Erros().Count(), 1);
            EXPECT_EQ(r.Erros()[0]->Codigo, QStringLiteral("X001"));
        } else {
            EXPECT_EQ(msg, QStringLiteral("Serviço %1 não implementado para este provedor.").arg(k.servico));
        }
    }
}

TEST_F(ProprioBase, RefusalsNameTheService) {
    TWebServices& w = nfse->WebService();
    const std::vector<std::pair<std::function<void()>, QString>> casos = {
        {[&] { prov->ConsultaSituacao(); }, QStringLiteral("Consultar Situação")},
        {[&] { prov->CancelaNFSe(); }, QStringLiteral("Cancelar")},
        // The substitution prepares a cancellation first: the bare base refuses that.
        {[&] {
             w.SubstituiNFSe().PedCanc = QStringLiteral("x");
             prov->SubstituiNFSe();
         },
         QStringLiteral("Cancelar")},
        {[&] { prov->ConsultarParam(); }, QStringLiteral("Consultar Parâmetro")},
        {[&] { prov->ObterDANFSE(); }, QStringLiteral("Obter DANFSE")},
    };
    for (const auto& [chamar, servico] : casos) {
        EXPECT_EQ(recusa(chamar),
                  QStringLiteral("Serviço %1 não implementado para este provedor.").arg(servico));
        EXPECT_EQ(nfse->Status(), TStatusRUVeNFSe::stNFSeIdle);
    }
}

TEST_F(ProprioBase, BatchNumbersOnlyNotesWithoutOneAndLineBreaksFollowTheOverride) {
    TNotasFiscais& notas = nfse->NotasFiscais();
    int numero = 1;
    for (const char* lote : {"", "L9", ""}) {
        TNotaFiscal* n = notas.New();
        n->NFSe().NumeroLote = QString::fromLatin1(lote);
        n->NFSe().IdentificacaoRps.Numero = QString::number(numero++);
    }
    prov->GetConfigGeral().Identificador = QStringLiteral("Id");
    TNFSeEmiteResponse r;
    r.NumeroLote = QStringLiteral("100");
    r.MaxRps = 50;
    r.MinRps = 1;
    r.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    prov->PrepararEmite(r);
    EXPECT_EQ(r.Erros().Count(), 0);
    EXPECT_EQ(notas[0]->NFSe().NumeroLote, QStringLiteral("100"));
    EXPECT_EQ(notas[1]->NFSe().NumeroLote, QStringLiteral("L9"));
    EXPECT_EQ(notas[2]->NFSe().NumeroLote, QStringLiteral("100"));
    // Each RPS written again, declared UTF-8 in the note, and joined without its declaration.
    EXPECT_EQ(prov->xmlLote, QStringLiteral("<Rps><a>1</a></Rps><Rps><a>2</a></Rps><Rps><a>3</a></Rps>"));
    EXPECT_TRUE(notas[0]->XmlRps.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
    EXPECT_EQ(prov->idLote, QStringLiteral(" Id=\"Lote_100\""));

    prov->manterQuebras = true;
    prov->PrepararEmite(r);
    EXPECT_TRUE(prov->xmlLote.contains(QStringLiteral("\r\n<a>1</a>"))) << prov->xmlLote.toStdString();

    prov->manterQuebras = false;
    EXPECT_EQ(prov->TrocarQuebradeLinha(QStringLiteral("a\r\nb\rc\nd"), QStringLiteral("|")),
              QStringLiteral("a|b|c|d"));
    EXPECT_EQ(prov->TrocarQuebradeLinha(QStringLiteral("  \n "), QString()), QStringLiteral("  \n "));
}

TEST_F(ProprioBase, BatchChecksAreAllMadeAndNothingIsBuiltAfterThem) {
    TNotasFiscais& notas = nfse->NotasFiscais();
    for (int i = 0; i < 3; ++i)
        notas.New();
    TNFSeEmiteResponse r;
    r.MaxRps = 2;
    r.MinRps = 5;
    r.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    prov->PrepararEmite(r);
    QStringList codigos;
    for (int i = 0; i < r.Erros().Count(); ++i)
        codigos << r.Erros()[i]->Codigo;
    EXPECT_EQ(codigos, QStringList({"X111", "X003", "X005"}));
    EXPECT_TRUE(prov->xmlLote.isEmpty());
    EXPECT_TRUE(notas[0]->XmlRps.isEmpty());

    notas.Clear();
    TNFSeEmiteResponse u;
    u.NumeroLote = QStringLiteral("1");
    u.MinRps = 5;
    u.MaxRps = 1;
    u.ModoEnvio = TmodoEnvio::meUnitario;
    prov->PrepararEmite(u);
    ASSERT_EQ(u.Erros().Count(), 1); // the minimum does not bind a single RPS
    EXPECT_EQ(u.Erros()[0]->Descricao, QStringLiteral("Nenhum RPS adicionado ao componente."));
}

class ProprioNaCidade : public TransporteNFSe {};

TEST_F(ProprioNaCidade, TheTestProvidersSignedRequestPassesTheCitysChecks) {
    nfse->SetFabricaProvider(
        [](TRUVeNFSeX& c) { return TRUVeNFSeXProvider::Criar<ProvedorProprioTeste>(c); });
    ASSERT_TRUE(nfse->SetProvider());
    NFSeServico s;
    s.tipo = NFSeTipoServico::Soap11;
    s.elementoAssinado = QStringLiteral("Pedido");
    s.namespaceAssinado = kNsProprio;
    sim->configurar(QStringLiteral("/ws/cs"), s);
    sim->responder(QStringLiteral("/ws/cs"),
                   xml("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                       "<ConsultarSituacaoResposta><Situacao>4</Situacao></ConsultarSituacaoResposta>"
                       "</soap:Body></soap:Envelope>"));
    auto& ws = nfse->Provider()->GetConfigWebServices();
    ws.Producao().ConsultarSituacao = ws.Homologacao().ConsultarSituacao = sim->url(QStringLiteral("/ws/cs"));
    nfse->ConsultarSituacao(QStringLiteral("P&1"));
    TNFSeConsultaSituacaoResponse& r = nfse->WebService().ConsultaSituacao();
    const auto reqs = sim->requisicoes();
    ASSERT_EQ(reqs.size(), 1u) << (r.Erros().Count() ? r.Erros()[0]->Descricao.toStdString() : "");
    EXPECT_TRUE(reqs[0].erro.isEmpty()) << reqs[0].erro.toStdString() << reqs[0].dados.toStdString();
    EXPECT_TRUE(reqs[0].dados.contains(QStringLiteral("<Protocolo>P&amp;1</Protocolo>")));
    EXPECT_TRUE(r.Sucesso) << (r.Erros().Count() ? r.Erros()[0]->Descricao.toStdString() : "");
    EXPECT_TRUE(r.ArquivoRetorno.contains(QStringLiteral("<Situacao>4</Situacao>")));
}

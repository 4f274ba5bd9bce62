// An own-layout request written from its tree (Agili's, in its simulated city): values escaped by the
// document, markup put in as it is, an emptied group keeping its end tag, the issuer's document choosing its
// element, and a tree given another response or a name nobody provides refused before anything is sent.

#include "gerador_script.h"
#include "provedor_municipal_fixture.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_agili.h"
#include "fiscal/nfse/providers/proprio/campos_eiss.h"
#include "fiscal/nfse/providers/proprio/campos_el.h"
#include "fiscal/nfse/providers/proprio/campos_infisc.h"
#include "fiscal/nfse/providers/proprio/campos_issbarueri.h"
#include "fiscal/nfse/providers/proprio/campos_isssaopaulo.h"
#include "fiscal/nfse/providers/proprio/campos_json_nota.h"
#include "fiscal/nfse/providers/proprio/campos_prescon.h"
#include "fiscal/nfse/providers/proprio/campos_simple.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_agili.h"
#include "platform/xml/xml_document.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
namespace ca = talvex::nfse::campos::agili;

namespace {

class PedidosProprios : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        provedor = montar<providers::TRUVeNFSeProviderAgili>(QStringLiteral("TRUVeNFSeProviderAgili"),
                                                             QStringLiteral("nfse/ABRASF"));
        TGeralConfNFSe& g = nfse->Configuracoes().Geral();
        g.CNPJPrefeitura = QStringLiteral("03347101000121");
        g.Emitente.WSChaveAcesso = QStringLiteral("chave");
        g.Emitente.InscMun = QStringLiteral("123");
    }
    TNFSeEmiteResponse& emitente(const QString& documento) {
        nfse->Configuracoes().Geral().Emitente.CNPJ = documento;
        return lote;
    }
    std::shared_ptr<providers::TRUVeNFSeProviderAgili> provedor;
    TNFSeEmiteResponse lote;
};

TEST_F(PedidosProprios, ValuesEscapedMarkupAsWrittenAndEmptyGroupsKeepTheirEndTag) {
    TNFSeCancelaNFSeResponse r;
    r.InfCancelamento().NumeroNFSe = QStringLiteral("77");
    r.InfCancelamento().CodCancelamento = QStringLiteral("2");
    r.InfCancelamento().MotCancelamento = QStringLiteral("a<b & c > d");
    nfse->Configuracoes().Geral().Emitente.CNPJ.clear();
    EXPECT_EQ(
        pedido::escrever(ca::pedidos::cancelamento, pedido::Fonte(r, *provedor), {},
                         {pedido::espacoDeNomes(QStringLiteral("urn:a&b"))}),
        "<CancelarNfseEnvio xmlns=\"urn:a&amp;b\"><UnidadeGestora>03347101000121</UnidadeGestora>"
        "<PedidoCancelamento><IdentificacaoNfse><Numero>77</Numero><IdentificacaoPrestador>"
        "<ChaveDigital>chave</ChaveDigital><CpfCnpj></CpfCnpj><InscricaoMunicipal>123</InscricaoMunicipal>"
        "</IdentificacaoPrestador></IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento>"
        "<JustificativaCancelamento>a&lt;b &amp; c &gt; d</JustificativaCancelamento><Versao>1.00</Versao>"
        "</PedidoCancelamento></CancelarNfseEnvio>");

    TNFSeParamsResponse p;
    p.Xml = QStringLiteral("<Rps><x>a &amp; b</x></Rps><Rps/>");
    lote.NumeroLote = QStringLiteral("5&6");
    const QString escrito = pedido::escrever(ca::pedidos::lote, pedido::Fonte(lote, *provedor, &p), {});
    EXPECT_TRUE(escrito.contains(QStringLiteral("<NumeroLote>5&amp;6</NumeroLote>")))
        << escrito.toStdString();
    EXPECT_TRUE(escrito.contains(QStringLiteral("<ListaRps><Rps><x>a &amp; b</x></Rps><Rps/></ListaRps>")))
        << escrito.toStdString();
    p.Xml.clear();
    EXPECT_TRUE(pedido::escrever(ca::pedidos::lote, pedido::Fonte(lote, *provedor, &p), {})
                    .contains(QStringLiteral("<ListaRps></ListaRps>")));
}

// An optional value (Barueri's period query) is left out when it has no text but blanks, written otherwise.
TEST_F(PedidosProprios, AnOptionalValueWithoutATextIsLeftOut) {
    TNFSeConsultaNFSeResponse r;
    r.InfConsultaNFSe().CNPJTomador = QStringLiteral("  ");
    r.InfConsultaNFSe().CNPJPrestador = QStringLiteral(" 11222333000181 ");
    r.InfConsultaNFSe().Pagina = 2;
    pedido::Ganchos g;
    g.condicao("periodo", [](const pedido::Fonte&) { return false; });
    EXPECT_EQ(
        pedido::escrever(talvex::nfse::campos::issbarueri::pedidos::tomados, pedido::Fonte(r, *provedor), g),
        "<NFeRecebidaPeriodo><CPFCNPJPrestador>11222333000181</CPFCNPJPrestador><Pagina>2</Pagina>"
        "</NFeRecebidaPeriodo>");
}

TEST_F(PedidosProprios, TheIssuersDocumentChoosesItsElement) {
    const struct {
        const char* documento;
        const char* escrito;
    } casos[] = {
        {"12.345.678/0001-95", "<CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj>"},
        {"123.456.789-09", "<CpfCnpj><Cpf>12345678909</Cpf></CpfCnpj>"},
        {"", "<CpfCnpj></CpfCnpj>"},
    };
    TNFSeParamsResponse p;
    for (const auto& k : casos) {
        TNFSeEmiteResponse& r = emitente(QString::fromUtf8(k.documento));
        const QString escrito = pedido::escrever(ca::pedidos::lote, pedido::Fonte(r, *provedor, &p), {});
        EXPECT_TRUE(escrito.contains(QString::fromUtf8(k.escrito)))
            << k.documento << ": " << escrito.toStdString();
    }
}

TEST_F(PedidosProprios, AnotherResponseOrANameNobodyGivesIsRefused) {
    TNFSeConsultaLoteRpsResponse outra;
    EXPECT_THROW(pedido::escrever(ca::pedidos::cancelamento, pedido::Fonte(outra, *provedor), {}),
                 ERUVeNFSeException);
    // The batch reads the sending's parameters.
    EXPECT_THROW(pedido::escrever(ca::pedidos::lote, pedido::Fonte(lote, *provedor), {}), ERUVeNFSeException);

    TNFSeSubstituiNFSeResponse s;
    const QStringList faltam = pedido::nomesSemDono(ca::pedidos::substituicao, {});
    ASSERT_EQ(faltam.size(), 1);
    EXPECT_TRUE(faltam[0].endsWith(QStringLiteral(": rpsSubstituto"))) << faltam[0].toStdString();
    try {
        pedido::escrever(ca::pedidos::substituicao, pedido::Fonte(s, *provedor), {});
        ADD_FAILURE() << "escrito sem o gancho";
    } catch (const ERUVeNFSeException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("campos_agili.campos:")))
            << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("\"rpsSubstituto\""))) << e.Message().toStdString();
    }
    pedido::Ganchos g;
    g.valor("rpsSubstituto", [](const pedido::Fonte&) { return QStringLiteral("<Rps/>"); });
    s.PedCanc = QStringLiteral("<Pedido/>");
    EXPECT_EQ(pedido::escrever(ca::pedidos::substituicao, pedido::Fonte(s, *provedor), g),
              "<SubstituirNfseEnvio><Pedido/><Rps/></SubstituirNfseEnvio>");
}

// A value a request cannot go without: the first one missing in the tree's order (blanks are none) is the
// response's error, with its row's text; with all of them there is none.
TEST_F(PedidosProprios, TheFirstRequiredValueMissingIsTheError) {
    pedido::Ganchos g;
    g.valor("hoje", [](const pedido::Fonte&) { return QStringLiteral("2024-03-05"); });
    const struct {
        const char* numero;
        const char* serie;
        const char* motivo;
        const char* erro;
    } casos[] = {
        {" ", "", "", "X108"}, {"77", "", "", "X112"}, {"77", "A", " \t", "X110"}, {"77", "A", "x", ""}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.erro);
        TNFSeCancelaNFSeResponse r;
        r.InfCancelamento().NumeroNFSe = QString::fromUtf8(k.numero);
        r.InfCancelamento().SerieNFSe = QString::fromUtf8(k.serie);
        r.InfCancelamento().MotCancelamento = QString::fromUtf8(k.motivo);
        const bool completo =
            pedido::exigidos(campos::simple::pedidos::cancelamento, pedido::Fonte(r, *provedor), g, r);
        EXPECT_EQ(completo, !*k.erro);
        EXPECT_EQ(codigos(r.Erros()), *k.erro ? QStringList{QString::fromUtf8(k.erro)} : QStringList());
    }
    TNFSeCancelaNFSeResponse r;
    pedido::exigidos(campos::simple::pedidos::cancelamento, pedido::Fonte(r, *provedor), g, r);
    ASSERT_EQ(r.Erros().Count(), 1);
    EXPECT_EQ(r.Erros()[0]->Descricao, "Número da NFSe não informado.");
}

// An element's attributes (São Paulo's header): after the root's own declarations, in the tree's order,
// escaped as values are; an element without them, as before; a hook nobody gives one is named.
TEST_F(PedidosProprios, AnElementsAttributesInTheTreesOrder) {
    namespace sp = talvex::nfse::campos::isssaopaulo;
    TNFSeConsultaSituacaoResponse r;
    r.NumeroLote = QStringLiteral("44");
    nfse->Configuracoes().Geral().Emitente.CNPJ = QStringLiteral("12.345.678/0001-95");
    pedido::Ganchos g;
    g.valor("versao", [](const pedido::Fonte&) { return QStringLiteral("1&\"2"); });
    EXPECT_EQ(pedido::escrever(sp::pedidos::situacao, pedido::Fonte(r, *provedor), g,
                               {pedido::espacoDeNomes(QStringLiteral("urn:sp"))}),
              "<PedidoInformacoesLote xmlns=\"urn:sp\"><Cabecalho xmlns=\"\" Versao=\"1&amp;&quot;2\">"
              "<CPFCNPJRemetente><CNPJ>12345678000195</CNPJ></CPFCNPJRemetente><NumeroLote>44</NumeroLote>"
              "<InscricaoPrestador>123</InscricaoPrestador></Cabecalho></PedidoInformacoesLote>");
    const QStringList faltam = pedido::nomesSemDono(sp::pedidos::situacao, {});
    ASSERT_EQ(faltam.size(), 1);
    EXPECT_TRUE(faltam[0].endsWith(QStringLiteral(": versao"))) << faltam[0].toStdString();
}

// An element holding a value carries the attributes below it (a typed RPC parameter, markup as written);
// any other node below a value is refused when the file is read.
TEST_F(PedidosProprios, AValueCarriesItsAttributes) {
    TNFSeGerarTokenResponse r;
    nfse->Configuracoes().Geral().Emitente.WSSenha = QStringLiteral("a<\"b");
    pedido::Ganchos g;
    g.conversao("escapado", [](const pedido::Fonte&, const QString& v) { return v.toHtmlEscaped(); });
    EXPECT_EQ(pedido::escrever(talvex::nfse::campos::prescon::pedidos::token, pedido::Fonte(r, *provedor), g),
              "<strInscricaoMunicipal xsi:type=\"xsd:string\">123</strInscricaoMunicipal>"
              "<strSenha xsi:type=\"xsd:string\">a&lt;&quot;b</strSenha>");
    const auto gerar = [](const char* abaixo) {
        return talvex::test::rodarGerador(
                   QStringLiteral("gen-dfe-campos"), QStringLiteral("teste.campos"),
                   QStringLiteral("namespace talvex::nfse::campos::teste\nrequest r TNFSeGerarTokenResponse\n"
                                  "  Raiz\n    a = Emitente.InscMun\n      %1\n")
                       .arg(QLatin1String(abaixo)),
                   {QStringLiteral("fiscal/nfse/campos_teste.h")})
            .codigo;
    };
    EXPECT_EQ(gerar("@t = \"1\""), 0);
    EXPECT_NE(gerar("b = \"1\""), 0);
}

} // namespace

// A value in CDATA (EL's batch inside its session request): markup stays text for the city, and a "]]>"
// inside is split across two sections, so that the text read back is the one given.
TEST_F(PedidosProprios, ACdataValueKeepsItsTextWhateverItHolds) {
    pedido::Ganchos g;
    QString arquivo;
    g.valor("hashSessao", [](const pedido::Fonte&) {
         return QStringLiteral("h");
     }).valor("loteRps", [&arquivo](const pedido::Fonte&) { return arquivo; });
    const auto escrito = [&](const QString& a) {
        arquivo = a;
        return pedido::escrever(talvex::nfse::campos::el::pedidos::lote,
                                pedido::Fonte(emitente("11222333000181"), *provedor), g);
    };
    EXPECT_EQ(escrito(QStringLiteral("<a>x & y</a>")),
              "<el:EnviarLoteRpsEnvio><identificacaoPrestador>11222333000181</identificacaoPrestador>"
              "<hashIdentificador>h</hashIdentificador><arquivo><![CDATA[<a>x & y</a>]]></arquivo>"
              "</el:EnviarLoteRpsEnvio>");
    const QString partido = escrito(QStringLiteral("a]]>b"));
    EXPECT_TRUE(partido.contains(QStringLiteral("<arquivo><![CDATA[a]]]]><![CDATA[>b]]></arquivo>")))
        << partido.toStdString();
    auto doc = TNFSeRClass::DocumentoDoTexto(partido);
    EXPECT_EQ(
        talvex::dfe::textoDe(talvex::dfe::filhosQualquerNs(doc->Root(), QStringLiteral("arquivo")).at(0)),
        "a]]>b");
}

// A date member written as its day through the shared conversion (Infisc's range by dates), whatever its
// time; a date that is none is no text, and an optional element left out.
TEST_F(PedidosProprios, ADateMemberWrittenAsItsDay) {
    TNFSeConsultaNFSeResponse r;
    r.InfConsultaNFSe().DataInicial = QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59));
    pedido::Ganchos g;
    g.condicao("numeros", [](const pedido::Fonte&) {
         return false;
     }).condicao("datas", [](const pedido::Fonte&) { return true; });
    emitente(QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(pedido::escrever(talvex::nfse::campos::infisc::pedidos::faixa, pedido::Fonte(r, *provedor), g),
              "<pedidoLoteNFSe><CNPJ>11222333000181</CNPJ><emissaoInicial>2024-03-01</emissaoInicial>"
              "</pedidoLoteNFSe>");
}

// A request written as JSON (the JSON note's substitution, eISS's token): a named root an object around the
// rest, `markup` the top object itself; a number row's text a JSON number (an empty one null), refused
// naming the row when it is none; a plain name a string, escaped as JSON.
TEST_F(PedidosProprios, ARequestWrittenAsJsonTakesEachValuesKindFromItsRow) {
    namespace jn = talvex::nfse::campos::json_nota;
    pedido::Ganchos g;
    g.conversao("inscricao", [](const pedido::Fonte&, const QString& v) { return v; });
    TNFSeSubstituiNFSeResponse s;
    s.InfCancelamento().NumeroNFSe = QStringLiteral(" 00042 ");
    s.InfCancelamento().NumeroNFSeSubst = QStringLiteral("43");
    s.InfCancelamento().MotCancelamento = QStringLiteral("a\"b\\c");
    EXPECT_EQ(pedido::escreverJson(jn::pedidos::substituicao, pedido::Fonte(s, *provedor), g),
              R"({"DadosNota":{"Numero":42,"Substituta":43,"Cancelamento":{"Motivo":"a\"b\\c"},)"
              R"("Prestador":{"InscricaoMunicipal":123}}})");
    nfse->Configuracoes().Geral().Emitente.InscMun.clear();
    EXPECT_TRUE(pedido::escreverJson(jn::pedidos::substituicao, pedido::Fonte(s, *provedor), g)
                    .contains(QStringLiteral(R"("InscricaoMunicipal":null)")));
    for (const char* numero : {"4x2", "4.2", "99999999999999999999"}) {
        s.InfCancelamento().NumeroNFSe = QString::fromUtf8(numero);
        try {
            pedido::escreverJson(jn::pedidos::substituicao, pedido::Fonte(s, *provedor), g);
            ADD_FAILURE() << numero << " escrito como número";
        } catch (const ERUVeNFSeException& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("O número da NFS-e \"") + numero))
                << e.Message().toStdString();
        }
    }

    TNFSeGerarTokenResponse t;
    TGeralConfNFSe& geral = nfse->Configuracoes().Geral();
    geral.Emitente.WSChaveAcesso = QStringLiteral("k\"1");
    geral.Emitente.CNPJ = QStringLiteral("0123");
    EXPECT_EQ(
        pedido::escreverJson(talvex::nfse::campos::eiss::pedidos::token, pedido::Fonte(t, *provedor), {}),
        QStringLiteral(R"({"AccessKey":"k\"1","Documento":"0123","CodigoCidade":"%1"})")
            .arg(geral.CodigoMunicipio()));
    // Markup has no JSON form.
    TNFSeParamsResponse p;
    EXPECT_THROW(pedido::escreverJson(ca::pedidos::gerar, pedido::Fonte(lote, *provedor, &p), {}),
                 ERUVeNFSeException);
}

// Every required value missing at once, for a city that reports its checks together: each one's error in
// the tree's order (blanks are none), none and true when all are there.
TEST_F(PedidosProprios, EveryRequiredValueMissingIsAnErrorTogether) {
    pedido::Ganchos g;
    g.valor("hoje", [](const pedido::Fonte&) { return QStringLiteral("2024-03-05"); });
    const struct {
        const char* numero;
        const char* serie;
        const char* motivo;
        QStringList erros;
    } casos[] = {{" ", "", "", {"X108", "X112", "X110"}},
                 {"77", "", " \t", {"X112", "X110"}},
                 {"", "A", "x", {"X108"}},
                 {"77", "A", "x", {}}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.erros.join(QLatin1Char(',')).toStdString());
        TNFSeCancelaNFSeResponse r;
        r.InfCancelamento().NumeroNFSe = QString::fromUtf8(k.numero);
        r.InfCancelamento().SerieNFSe = QString::fromUtf8(k.serie);
        r.InfCancelamento().MotCancelamento = QString::fromUtf8(k.motivo);
        EXPECT_EQ(
            pedido::exigidosJuntos(campos::simple::pedidos::cancelamento, pedido::Fonte(r, *provedor), g, r),
            k.erros.isEmpty());
        EXPECT_EQ(codigos(r.Erros()), k.erros);
    }
    TNFSeCancelaNFSeResponse r;
    pedido::exigidosJuntos(campos::simple::pedidos::cancelamento, pedido::Fonte(r, *provedor), g, r);
    ASSERT_EQ(r.Erros().Count(), 3);
    EXPECT_EQ(r.Erros()[1]->Descricao, "Série da NFSe não informada.");
}

// Values and elements taken from the documents a provider gives (EL's composed note: the RPS sent and the
// city's element naming the note): a text by its path, trimmed and escaped (a step "//" looked for at or
// below, letter case aside; a plain step only a child), an element copied as it stands, nothing of a
// document the provider found none of; a document nobody gives stops the writing, named.
TEST_F(PedidosProprios, ValuesAndElementsTakenFromTheDocumentsGiven) {
    const talvex::nfse::pedido::Pedido& composta = talvex::nfse::campos::el::pedidos::notaComposta;
    TRUVeXmlDocument rps, ret;
    rps.LoadFromXml(QStringLiteral("<Rps><IdentificacaoRps><Tipo>2</Tipo></IdentificacaoRps><Tipo>9</Tipo>"
                                   "<Status> 1 </Status></Rps>"));
    ret.LoadFromXml(
        QStringLiteral("<r><idNota> a&amp;b </idNota><n><numero>9</numero><RPSNUMERO>15</RPSNUMERO>"
                       "</n></r>"));
    TNotaFiscal& n = *nota();
    pedido::Ganchos g;
    g.documento("retorno", ret.Root()).documento("rps", rps.Root());
    EXPECT_EQ(
        pedido::escrever(composta, pedido::Fonte(n, *provedor), g),
        "<notasFiscais><Nfse><Id>a&amp;b</Id><IdentificacaoNfse><Numero></Numero><NumeroRps>15</NumeroRps>"
        "<Serie>NFS-e</Serie><Tipo>2</Tipo></IdentificacaoNfse><Status> 1 </Status></Nfse></notasFiscais>");
    g.documento("rps", nullptr);
    EXPECT_EQ(
        pedido::escrever(composta, pedido::Fonte(n, *provedor), g),
        "<notasFiscais><Nfse><Id>a&amp;b</Id><IdentificacaoNfse><Numero></Numero><NumeroRps>15</NumeroRps>"
        "<Serie>NFS-e</Serie></IdentificacaoNfse></Nfse></notasFiscais>");

    pedido::Ganchos semRps;
    semRps.documento("retorno", ret.Root());
    const QStringList faltam = pedido::nomesSemDono(composta, semRps);
    ASSERT_FALSE(faltam.isEmpty());
    for (const QString& f : faltam)
        EXPECT_TRUE(f.endsWith(QStringLiteral(": rps"))) << f.toStdString();
    try {
        pedido::escrever(composta, pedido::Fonte(n, *provedor), semRps);
        ADD_FAILURE() << "escrito sem o documento";
    } catch (const ERUVeNFSeException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("campos_el.campos:"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("\"rps\""))) << e.Message().toStdString();
    }

    // What the file may say of a document: a copy below the root, a path of element names, `from` on an
    // element's value only.
    const struct {
        const char* linha;
        bool aceita;
    } casos[] = {{"b from d x/y", true}, {"b from d //x", true},       {"copy d a//b when c", true},
                 {"b from d x/", false}, {"b from d 1x", false},       {"b from d", false},
                 {"@b from d x", false}, {"b hook h from d x", false}, {"copy d", false}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.linha);
        const int codigo =
            talvex::test::rodarGerador(
                QStringLiteral("gen-dfe-campos"), QStringLiteral("teste.campos"),
                QStringLiteral(
                    "namespace talvex::nfse::campos::teste\nrequest r TNotaFiscal\n  Raiz\n    %1\n")
                    .arg(QLatin1String(k.linha)),
                {QStringLiteral("fiscal/nfse/campos_teste.h")})
                .codigo;
        EXPECT_EQ(codigo == 0, k.aceita);
    }
    EXPECT_NE(talvex::test::rodarGerador(QStringLiteral("gen-dfe-campos"), QStringLiteral("teste.campos"),
                                         QStringLiteral("namespace talvex::nfse::campos::teste\nrequest r "
                                                        "TNotaFiscal\n  copy d x\n"),
                                         {QStringLiteral("fiscal/nfse/campos_teste.h")})
                  .codigo,
              0);
}

// Giss against its simulated city: its per-message namespaces and prefixes, its RPS groups and ISO country
// codes, its INI sections.

#include "formas_resposta.h"
#include "provedor_abrasf2_ii_fixture.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;

// Giss: the emission without prefixes (one RPS: the generation message in its namespace holding a bare
// "<Rps>" whose declaration carries the types namespace, signed as sent; a batch: "LoteRps" versao 2.04 and
// its four children each in the types namespace), the other messages under "ns3"/"ns4" whatever ran
// before, the range in the message namespace, the cancellation with the configured city.
TEST_F(MunicipaisAbrasf2II, GissMessagesNamespacesAndPrefixes) {
    provedor(QStringLiteral("TRUVeNFSeProviderGiss204"));
    const QString T = kGiss + QStringLiteral("tipos-v2_04.xsd");
    const auto ns = [&](const char* arquivo) { return kGiss + QString::fromLatin1(arquivo); };
    nota(15);
    emitir(TmodoEnvio::meUnitario);
    QString d = aceita(QStringLiteral("GerarNFSe")).dados;
    EXPECT_TRUE(d.startsWith(QStringLiteral("<GerarNfseEnvio xmlns=\"") + ns("gerar-nfse-envio-v2_04.xsd") +
                             QStringLiteral("\"><Rps><InfDeclaracaoPrestacaoServico xmlns=\"") + T +
                             QLatin1Char('"')))
        << d.toStdString();
    EXPECT_TRUE(d.contains(QRegularExpression(QStringLiteral(
        "</InfDeclaracaoPrestacaoServico><Signature[^>]*>.*</Signature></Rps></GerarNfseEnvio>$"))))
        << d.toStdString();
    EXPECT_EQ(xmlsec(d, T), QString()) << d.toStdString();

    const auto consultar = [&] {
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        return aceita(QStringLiteral("ConsultarNFSePorRps")).dados;
    };
    // After an emission: both prefixes, each declared on the message element.
    d = consultar();
    EXPECT_TRUE(d.startsWith(QStringLiteral("<ns3:ConsultarNfseRpsEnvio xmlns:ns3=\"") +
                             ns("consultar-nfse-rps-envio-v2_04.xsd") + QStringLiteral("\" xmlns:ns4=\"") +
                             T + QStringLiteral("\"><ns3:IdentificacaoRps><ns4:Numero>15</ns4:Numero>")))
        << d.toStdString();
    EXPECT_FALSE(d.contains(QStringLiteral("<Consultar"))) << d.toStdString();

    // A batch after a query: no prefix at all, versao 2.04, the four children in the types namespace.
    emitir(TmodoEnvio::meLoteAssincrono);
    d = aceita(QStringLiteral("Recepcionar")).dados;
    EXPECT_FALSE(d.contains(QRegularExpression(QStringLiteral("<\\w+:(?!Signature)")))) << d.toStdString();
    const QString decl = QStringLiteral(" xmlns=\"") + T + QStringLiteral("\">");
    static const QRegularExpression lote(
        QStringLiteral("^<EnviarLoteRpsEnvio xmlns=\"([^\"]+)\"><LoteRps ([^>]*)>"
                       "<NumeroLote(.*?)</NumeroLote><Prestador(.*?)</Prestador>"
                       "<QuantidadeRps(.*?)</QuantidadeRps><ListaRps(.*)</ListaRps>"
                       "</LoteRps>"));
    const QRegularExpressionMatch m = lote.match(d);
    ASSERT_TRUE(m.hasMatch()) << d.toStdString();
    EXPECT_EQ(m.captured(1), ns("enviar-lote-rps-envio-v2_04.xsd"));
    EXPECT_TRUE(m.captured(2).contains(QStringLiteral("versao=\"2.04\""))) << d.toStdString();
    for (int i = 3; i <= 6; ++i)
        EXPECT_TRUE((QStringLiteral("<x") + m.captured(i)).startsWith(QStringLiteral("<x") + decl)) << i;
    EXPECT_TRUE(m.captured(4).contains(QStringLiteral("<CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj>")));
    EXPECT_EQ(xmlsec(d, T, {ns("enviar-lote-rps-envio-v2_04.xsd") + QStringLiteral(":LoteRps")}), QString())
        << d.toStdString();

    // The range fragment in the message namespace; the query signed.
    nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QStringLiteral("902"));
    d = aceita(QStringLiteral("ConsultarNFSePorFaixa")).dados;
    EXPECT_TRUE(d.contains(QStringLiteral("<ns3:Faixa><ns3:NumeroNfseInicial>901</ns3:NumeroNfseInicial>")))
        << d.toStdString();
    EXPECT_FALSE(d.contains(QStringLiteral("<ns4:Faixa"))) << d.toStdString();

    // A cancellation of a note of another city still names the configured one; Pedido under the message
    // prefix.
    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("901");
    canc.CodCancelamento = QStringLiteral("1");
    canc.CodMunicipio = 3304557;
    nfse->CancelarNFSe(canc);
    d = aceita(QStringLiteral("Cancelar")).dados;
    EXPECT_TRUE(d.contains(
        QStringLiteral("<ns3:Pedido><ns4:InfPedidoCancelamento Id=\"Canc_12345678000195123901\">")))
        << d.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("<ns4:CodigoMunicipio>9999999</ns4:CodigoMunicipio>")))
        << d.toStdString();

    // Without the city table's schema location nothing is sent, and the key is named.
    nfse->Configuracoes().WebServices().Ambiente == TRUVeTipoAmbiente::taHomologacao
        ? ultimo->GetConfigWebServices().Homologacao().XMLNameSpace.clear()
        : ultimo->GetConfigWebServices().Producao().XMLNameSpace.clear();
    const size_t antes = sim->requisicoes().size();
    emitir(TmodoEnvio::meUnitario);
    ASSERT_EQ(codigos(nfse->WebService().Emite().Erros()), QStringList{QStringLiteral("X011")});
    EXPECT_TRUE(nfse->WebService().Emite().Erros()[0]->Descricao.contains(QStringLiteral("XMLNameSpace")));
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// Giss's RPS: ISO country codes (an unknown one left out with an alert naming it), the taker's country only
// inside its foreign address, the foreign postal data only with a street, the foreign-trade group only in a
// foreign currency, the PIS/COFINS and total-tribute groups; the ISO codes read back.
TEST_F(MunicipaisAbrasf2II, GissWriterCases) {
    TRUVeNFSeXProvider& p = provedor(QStringLiteral("TRUVeNFSeProviderGiss204"));
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&)> preparar;
        QStringList tem, naoTem;
        const char* alerta = nullptr;
    };
    const auto exterior = [](TNFSe& n) {
        TEndereco& e = n.Tomador.Endereco;
        e.CodigoPais = 2496;
        e.CEP = QStringLiteral("10001");
        e.xMunicipio = QStringLiteral("New York");
        e.UF = QStringLiteral("NY");
        e.CodigoMunicipio = QStringLiteral("9999999");
    };
    const std::vector<Caso> casos = {
        {"Brazil as ISO 76",
         [](TNFSe& n) { n.Servico.CodigoPais = 1058; },
         {"</CodigoMunicipio><CodigoPais>76</CodigoPais><ExigibilidadeISS>"},
         {"<CodigoPais>1058"}},
        {"the United States as ISO 840",
         [](TNFSe& n) { n.Servico.CodigoPais = 2496; },
         {"<CodigoPais>840</CodigoPais><ExigibilidadeISS>"},
         {}},
        {"a code the table does not hold",
         [](TNFSe& n) { n.Servico.CodigoPais = 9999; },
         {},
         {"<CodigoPais>"},
         "País 9999"},
        {"a foreign taker",
         exterior,
         {"<TomadorServico>",
          "<EnderecoExterior><CodigoPais>840</CodigoPais><EnderecoCompletoExterior>Rua A"
          "</EnderecoCompletoExterior><cEndPost>10001</cEndPost><xCidade>New York</xCidade>"
          "<xEstProvReg>NY</xEstProvReg></EnderecoExterior>"},
         {"<Endereco><Endereco>"}},
        {"a foreign taker without street",
         [&](TNFSe& n) {
             exterior(n);
             n.Tomador.Endereco.Endereco.clear();
         },
         {},
         {"<EnderecoExterior>", "<cEndPost>", "<xCidade>", "<CodigoPais>"}},
        {"a Brazilian taker's country never written",
         [](TNFSe& n) { n.Tomador.Endereco.CodigoPais = 1058; },
         {},
         {"<CodigoPais>"}},
        {"no foreign currency, no comExt",
         [](TNFSe& n) { n.Servico.comExt.tpMoeda = 220; },
         {},
         {"<comExt>"}},
        {"a foreign currency",
         [](TNFSe& n) {
             n.Servico.comExt.tpMoeda = 220;
             n.Servico.comExt.vServMoeda = 20;
         },
         {"<comExt><mdPrestacao>", "<tpMoeda>220</tpMoeda><vServMoeda>20.00</vServMoeda>",
          "</mdic></comExt></Servico>"},
         {}},
        {"cst04 with every value zero",
         [](TNFSe& n) { n.Servico.Valores.tribFed.CST = TCST::cst04; },
         {"<trib><tribFed><piscofins><CST>04</CST><pAliqPis>0.00</pAliqPis><pAliqCofins>0.00</pAliqCofins>"
          "<tpRetPisCofins>"},
         {"<vPis>", "<vBCPisCofins>"}},
        {"cst01 with every value zero",
         [](TNFSe& n) { n.Servico.Valores.tribFed.CST = TCST::cst01; },
         {"<piscofins><CST>01</CST></piscofins></tribFed><totTrib><pTotTribSN>0.00</pTotTribSN></totTrib></"
          "trib>"},
         {}},
        {"the tribute percentages",
         [](TNFSe& n) {
             n.Servico.Valores.tribFed.CST = TCST::cst01;
             n.Servico.Valores.totTrib.pTotTribFed = 10;
         },
         {"<totTrib><pTotTrib><pTotTribFed>10.00</pTotTribFed><pTotTribEst>0.00</"
          "pTotTribEst><pTotTribMun>0.00"
          "</pTotTribMun></pTotTrib></totTrib>"},
         {"<pTotTribSN>"}},
        {"no federal data, no trib", [](TNFSe&) {}, {}, {"<trib>", "<IBSCBS"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        TNFSe& n = nota(15)->NFSe();
        k.preparar(n);
        const QString xml = rps(p, n);
        for (const QString& t : k.tem)
            EXPECT_TRUE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
        for (const QString& t : k.naoTem)
            EXPECT_FALSE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
        EXPECT_EQ(k.alerta != nullptr,
                  ultimosAlertas.contains(QString::fromUtf8(k.alerta ? k.alerta : "País ")))
            << ultimosAlertas.toStdString();
    }

    // Read back: 76 is Brazil, an ISO code the table does not hold is no country.
    for (auto [iso, pais] : {std::pair{76, 1058}, std::pair{999, 0}}) {
        nfse->NotasFiscais().Clear();
        TNFSe& n = nota(15)->NFSe();
        n.Servico.CodigoPais = 1058;
        QString xml = rps(p, n);
        xml.replace(QStringLiteral("<CodigoPais>76</CodigoPais>"),
                    QStringLiteral("<CodigoPais>%1</CodigoPais>").arg(iso));
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        lida->LerXML(xml);
        EXPECT_EQ(lida->NFSe().Servico.CodigoPais, pais) << iso;
    }

    // In the city's answer an unknown ISO code is told once, naming it; the note is still taken.
    for (auto [iso, alertas] : {std::pair{76, QStringList{}}, std::pair{999, QStringList{"X012"}}}) {
        SCOPED_TRACE(iso);
        nfse->NotasFiscais().Clear();
        nota(15);
        QString comp = compNfse("901", rps15());
        comp.replace(
            QStringLiteral("</CodigoMunicipio><ExigibilidadeISS>"),
            QStringLiteral("</CodigoMunicipio><CodigoPais>%1</CodigoPais><ExigibilidadeISS>").arg(iso));
        comp.replace(QStringLiteral("<Uf>SP</Uf>"),
                     QStringLiteral("<Uf>SP</Uf><CodigoPais>%1</CodigoPais>").arg(iso));
        responderCom(QStringLiteral("ConsultarNFSePorRps"),
                     outputXML(QStringLiteral("ConsultarNfsePorRps"),
                               resposta(QStringLiteral("ConsultarNfseRpsResposta"), comp)));
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
        EXPECT_EQ(r.NumeroNota, "901") << textos(r.Erros());
        EXPECT_EQ(codigos(r.Alertas()), alertas) << textos(r.Alertas());
        if (!alertas.isEmpty())
            EXPECT_TRUE(contem(r.Alertas()[0]->Descricao, "País ISO 999")) << textos(r.Alertas());
    }
}

// Giss's INI form: its three sections written and read back; a form without the foreign-trade section
// leaves that data as it was, one with the section but without a key takes its neutral text.
TEST_F(MunicipaisAbrasf2II, GissIniSections) {
    provedor(QStringLiteral("TRUVeNFSeProviderGiss204"));
    TNotaFiscal* n = nota(15);
    TNFSe& x = n->NFSe();
    x.Servico.comExt.tpMoeda = 220;
    x.Servico.comExt.vServMoeda = 20.5;
    x.Servico.comExt.nDI = QStringLiteral("DI-7");
    x.Servico.Valores.tribFed.CST = TCST::cst04;
    x.Servico.Valores.tribFed.pAliqPis = 0.65;
    x.Servico.Valores.totTrib.pTotTribSN = 6;
    x.Servico.Valores.totTrib.indTotTrib = TindTotTrib::indNao;
    const QString ini = n->GerarNFSeIni();
    for (const char* s : {"[ComercioExterior]", "[tribFederal]", "[totTrib]", "pTotTribSN=6", "nDI=DI-7"})
        EXPECT_TRUE(ini.contains(QLatin1String(s))) << s << "\n" << ini.toStdString();

    TNotaFiscal* lida = nfse->NotasFiscais().New();
    ASSERT_TRUE(lida->LerArqIni(ini));
    const TNFSe& y = lida->NFSe();
    EXPECT_EQ(y.Servico.comExt.tpMoeda, 220);
    EXPECT_DOUBLE_EQ(y.Servico.comExt.vServMoeda, 20.5);
    EXPECT_EQ(y.Servico.comExt.nDI, "DI-7");
    EXPECT_EQ(y.Servico.Valores.tribFed.CST, TCST::cst04);
    EXPECT_DOUBLE_EQ(y.Servico.Valores.tribFed.pAliqPis, 0.65);
    EXPECT_DOUBLE_EQ(y.Servico.Valores.totTrib.pTotTribSN, 6);
    EXPECT_EQ(y.Servico.Valores.totTrib.indTotTrib, TindTotTrib::indNao);

    // The section absent: what the note held stays; present without movTempBens: "00" read.
    QString semSecao = ini;
    semSecao.remove(QRegularExpression(QStringLiteral("\\[ComercioExterior\\][^\\[]*")));
    TNotaFiscal* outra = nfse->NotasFiscais().New();
    outra->NFSe().Servico.comExt.tpMoeda = 986;
    ASSERT_TRUE(outra->LerArqIni(semSecao));
    EXPECT_EQ(outra->NFSe().Servico.comExt.tpMoeda, 986);
    QString parcial = ini;
    parcial.remove(QRegularExpression(QStringLiteral("movTempBens=[^\\r\\n]*\\r?\\n")));
    TNotaFiscal* terceira = nfse->NotasFiscais().New();
    ASSERT_TRUE(terceira->LerArqIni(parcial));
    bool ok = false;
    EXPECT_EQ(terceira->NFSe().Servico.comExt.movTempBens, StrToMovTempBens(ok, QStringLiteral("00")));
}

// The query by RPS answered with every element of the note under a prefix, escaped or in CDATA, is read as
// the plain answer is: the note stored with its number.
TEST_F(MunicipaisAbrasf2II, GissQueryByRpsWithPrefixesOnEveryElement) {
    provedor(QStringLiteral("TRUVeNFSeProviderGiss204"));
    const QString comum = resposta(QStringLiteral("ConsultarNfseRpsResposta"), compNfse("901", rps15()));
    for (const bool cdata : {false, true}) {
        for (const QString& corpo : {comum, comPrefixos(comum)}) {
            SCOPED_TRACE(corpo.left(60).toStdString() + (cdata ? " (CDATA)" : " (escaped)"));
            gEmCDATA = cdata;
            nfse->NotasFiscais().Clear();
            nota(15);
            responderCom(QStringLiteral("ConsultarNFSePorRps"),
                         outputXML(QStringLiteral("ConsultarNfsePorRps"), corpo));
            nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
            TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
            EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
            EXPECT_EQ(r.NumeroNota, "901") << textos(r.Erros());
            EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "901");
            EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().CodigoVerificacao, "CV901");
        }
    }
    gEmCDATA = false;
}

// Conam: the Reg20Item RPS from its field tables (golden document, the takers the city names, the phone,
// the groups each note calls for) read back by its root; the city's notes with their withheld ISS and
// dates; the batch with its period, tax block and totals, the state, notes and link queries and the
// cancellation against the simulated city's answers; the shipped cities.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_conam.h"
#include "fiscal/nfse/tabela_cidades.h"

#include <QLocale>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

const char* const kPastaConam = "nfse/provedores/TRUVeNFSeProviderConam";

// The city's answer: the operation's answer element holding its output element.
std::string respostaConam(const char* operacao, const char* saida, const QString& conteudo) {
    return envelopeResposta(QStringLiteral("ws_nfe.%1Response").arg(QLatin1String(operacao)),
                            QStringLiteral("xmlns=\"NFe\""),
                            QStringLiteral("<%1>").arg(QLatin1String(saida)) + conteudo +
                                QStringLiteral("</%1>").arg(QLatin1String(saida)));
}

QString mensagens(std::initializer_list<std::pair<const char*, const char*>> itens) {
    QString r = QStringLiteral("<Messages>");
    for (const auto& [id, texto] : itens)
        r += QStringLiteral("<Message><Id>%1</Id><Description>%2</Description></Message>")
                 .arg(QString::fromUtf8(id), QString::fromUtf8(texto));
    return r + QStringLiteral("</Messages>");
}

// A note as the city returns it in its notes query.
QString notaConam(const char* numero, const char* rps, const QString& extra = QString()) {
    return QStringLiteral("<Reg20Item><NumNf>%1</NumNf><SerNf>E</SerNf><SitNf>1</SitNf><NumRps>%2</NumRps>"
                          "<SerRps>001</SerRps><DtEmiNf>05/03/2024</DtEmiNf><DtHrGerNf>05/03/2024 10:21:00"
                          "</DtHrGerNf><CodVernf>CV12</CodVernf><TipoTribPre>SN</TipoTribPre>"
                          "<RazSocPre>Oficina</RazSocPre><CodCadBic>317903</CodCadBic><CodSrv>1401</CodSrv>"
                          "<DiscrSrv>Ana &lt;b&gt; \\\\segunda</DiscrSrv><VlNFS>100,00</VlNFS>"
                          "<VlBasCalc>100,00</VlBasCalc><AlqIss>2,00</AlqIss><VlIss>2,00</VlIss>"
                          "<VlIssRet>%3</VlIssRet><RazSocTom>Cliente</RazSocTom>%4</Reg20Item>")
        .arg(QLatin1String(numero), QLatin1String(rps), QStringLiteral("10,00"), extra);
}

QString corpoConam(const talvex::test::NFSeRequisicao& q) {
    return QString::fromStdString(q.body);
}

struct LocalidadeConam {
    explicit LocalidadeConam(const QLocale& l) { QLocale::setDefault(l); }
    ~LocalidadeConam() { QLocale::setDefault(antes); }
    QLocale antes = QLocale();
};

} // namespace

class CidadeConam : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        montar<pv::TRUVeNFSeProviderConam>(QStringLiteral("TRUVeNFSeProviderConam"),
                                           QStringLiteral("nfse/ABRASF"));
        arquivoNota =
            talvex::test::fixturePath(QString::fromLatin1(kPastaConam) + QStringLiteral("/rps.xml"));
    }
    static QString escrito(TNotaFiscal& n) { return RemoverDeclaracaoXml(n.GerarXML()).trimmed(); }
    // The link query of the note 901 (E) of the RPS 15 (001), without its competence.
    static TInfConsultaLinkNFSe linkDaNota() {
        TInfConsultaLinkNFSe link;
        link.NumeroNFSe = QStringLiteral("901");
        link.SerieNFSe = QStringLiteral("E");
        link.NumeroRps = 15;
        link.SerieRps = QStringLiteral("001");
        return link;
    }
};

// The manager's one class whatever the version, and a query by RPS the city has no message for is not
// offered.
TEST_F(CidadeConam, TheOneClassAndTheServicesOffered) {
    esperarClasseEmQualquerVersao("Conam", nullptr);
    const auto& s = nfse->Provider()->GetConfigGeral().ServicosDisponibilizados();
    EXPECT_TRUE(s.EnviarLoteAssincrono && s.ConsultarSituacao && s.ConsultarLote && s.ConsultarLinkNfse &&
                s.CancelarNfse);
    EXPECT_FALSE(s.ConsultarRps);
}

// The fixture's RPS read under either locale and written again is the golden document; read back it is an
// RPS (though its item holds "Reg20Item") with its values, the line break and the withholding as written.
TEST_F(CidadeConam, TheGoldenDocumentAndItsRoundTrip) {
    QFile f(talvex::test::fixturePath(QString::fromLatin1(kPastaConam) + QStringLiteral("/rps_escrito.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString golden = QString::fromUtf8(f.readAll()).trimmed();
    for (const char* nome : {"C", "pt_BR"}) {
        SCOPED_TRACE(nome);
        LocalidadeConam l{QLocale(QString::fromLatin1(nome))};
        TNotaFiscal& n = carregar();
        const TNFSe& x = n.NFSe();
        EXPECT_EQ(x.tpXML, TtpXML::txmlRPS);
        EXPECT_EQ(x.DataEmissaoRps.date(), QDate(2024, 3, 5));
        EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorServicos, 1234.5);
        EXPECT_DOUBLE_EQ(x.Servico.Valores.AliquotaPis, 0.65);
        EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorIr, 18.52);
        EXPECT_EQ(x.Servico.Discriminacao, "Revisão & troca de óleo\r\n<b> segunda linha");
        EXPECT_EQ(x.email.Count(), 1);
        EXPECT_EQ(escrito(n).toStdString(), golden.toStdString());
    }
    // Withheld and not, as the writer writes it and back.
    for (const auto& [retido, texto] : {std::pair{TnfseSituacaoTributaria::stRetencao, "SIM"},
                                        {TnfseSituacaoTributaria::stNormal, "NAO"}}) {
        SCOPED_TRACE(texto);
        TNotaFiscal& n = carregar();
        n.NFSe().Servico.Valores.IssRetido = retido;
        const QString xml = escrito(n);
        EXPECT_TRUE(xml.contains(QStringLiteral("<RetFonte>%1</RetFonte>").arg(QLatin1String(texto))));
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        lida->LerXML(xml);
        EXPECT_EQ(lida->NFSe().tpXML, TtpXML::txmlRPS);
        EXPECT_EQ(lida->NFSe().Servico.Valores.IssRetido, retido);
        EXPECT_EQ(lida->NFSe().IdentificacaoRps.Numero, "15");
        EXPECT_DOUBLE_EQ(lida->NFSe().Servico.Valores.ValorIss, 24.69);
        EXPECT_EQ(lida->NFSe().Servico.Discriminacao, "Revisao & troca de oleo\r\n<b> segunda linha");
    }
}

// The writer's rules: the two takers the city names, the phone's last eight digits, the groups each note
// calls for, the empty series.
TEST_F(CidadeConam, TheWritersRules) {
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&)> mudar;
        QStringList contem, naoContem;
    };
    const Caso casos[] = {
        {"a consumer",
         [](TNFSe& x) {
             x.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral(" CONSUMIDOR ");
             x.Prestador.Endereco.xMunicipio = QStringLiteral("Taboão d'Serra");
             x.Prestador.Endereco.UF = QStringLiteral("SP");
         },
         {"<CpfCnpTom>CONSUMIDOR</CpfCnpTom>", "<MunTom>TABOAO D SERRA</MunTom><SiglaUFTom>SP</SiglaUFTom>"
                                               "<CepTom></CepTom><Telefone></Telefone><InscricaoMunicipal>"
                                               "</InscricaoMunicipal>"}},
        {"abroad",
         [](TNFSe& x) {
             x.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("EXTERIOR");
             x.Tomador.Contato.Telefone = QStringLiteral("(11) 98765-4321");
         },
         {"<MunTom>EXTERIOR</MunTom><SiglaUFTom>EX</SiglaUFTom><CepTom></CepTom><Telefone>87654321</Telefone>"
          "<InscricaoMunicipal></InscricaoMunicipal>"}},
        {"the phone and the series",
         [](TNFSe& x) {
             x.Tomador.Contato.Telefone = QStringLiteral("(11) 98765-4321");
             x.IdentificacaoRps.Serie.clear();
         },
         {"<SerRps>001</SerRps>", "<Telefone>87654321</Telefone>", "<Reg60_RTC><Finalidade>"}},
        {"no federal rate",
         [](TNFSe& x) { x.Servico.Valores.AliquotaPis = x.Servico.Valores.AliquotaIr = 0; },
         {"<Reg60_RTC>"},
         {"<Reg30>"}},
        {"a foreign taker",
         [](TNFSe& x) {
             x.Tomador.Endereco.CodigoPais = 639;
             x.Tomador.Endereco.CEP = QStringLiteral("C1002");
             x.Servico.Endereco.CodigoPais = 1058;
         },
         {"<Reg40><Reg40Item><SiglaCpoAdc>TOMEXT_PAIS</SiglaCpoAdc><ConteudoCpoAdc>AR</ConteudoCpoAdc>",
          "<SiglaCpoAdc>TOMEXT_CODPOST</SiglaCpoAdc><ConteudoCpoAdc>C1002</ConteudoCpoAdc>", "TOMEXT_CIDADE",
          "TOMEXT_ESTPROVREG"},
         {"LOCPREEXT"}},
        {"a recipient, a work and a property",
         [](TNFSe& x) {
             x.IBSCBS.dest.xNome = QStringLiteral("Destinatario");
             x.IBSCBS.dest.CNPJCPF = QStringLiteral("123.456.789");
             x.IBSCBS.dest.ender.endNac.CEP = QStringLiteral("06754000");
             x.ConstrucaoCivil.nCei = QStringLiteral("CEI-9");
             x.ConstrucaoCivil.LocalConstrucao = QStringLiteral("1");
             x.ConstrucaoCivil.DataInicio = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
             x.IBSCBS.imovel.cCIB = QStringLiteral("7");
         },
         {"<Reg50><Reg50Item><TipoEnd>1</TipoEnd><Destinatario><DestTipPes>F</"
          "DestTipPes><DestCpfCnpj>00123456789"
          "</DestCpfCnpj><DestNome>Destinatario</DestNome><Endereco><EndCEP>06754000</EndCEP>",
          "<Reg50Item><TipoEnd>2</TipoEnd><Obra><ObraIdLocal>1</ObraIdLocal><ObraDtInicio></ObraDtInicio>"
          "<ObraIdLocal>1</ObraIdLocal><ObraCEICNO>CEI-9</ObraCEICNO></Obra></Reg50Item>",
          "<Reg50Item><TipoEnd>3</TipoEnd><BensImov><BensImobCIB>7</BensImobCIB></BensImov></Reg50Item></"
          "Reg50>"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNotaFiscal& n = carregar();
        n.NFSe().Tomador.Endereco.CodigoPais = 1058;
        n.NFSe().Servico.Endereco.CodigoPais = 1058;
        k.mudar(n.NFSe());
        const QString xml = escrito(n);
        for (const QString& s : k.contem)
            EXPECT_TRUE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        for (const QString& s : k.naoContem)
            EXPECT_FALSE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
    }
}

// The additional fields read back by their acronyms: a foreign taker's country, post code, city and region,
// the unconditioned discount and the remarks come back and write the same document; an acronym or a country
// the tables do not know refuses the RPS naming element and value.
TEST_F(CidadeConam, TheAdditionalFieldsReadBackByTheirAcronyms) {
    TNotaFiscal& n = carregar();
    TNFSe& x = n.NFSe();
    x.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("EXTERIOR");
    x.Tomador.Endereco.CodigoPais = 639;
    x.Tomador.Endereco.CEP = QStringLiteral("C1002");
    x.Tomador.Endereco.xMunicipio = QStringLiteral("Lima");
    x.Tomador.Endereco.UF = QStringLiteral("LI");
    x.Servico.Endereco.CodigoPais = 1058;
    x.Servico.Valores.DescontoIncondicionado = 5.5;
    x.Servico.InfAdicional = QStringLiteral("Obs");
    const QString xml = escrito(n);
    ASSERT_TRUE(xml.contains(QStringLiteral("<ConteudoCpoAdc>5,50</ConteudoCpoAdc>"))) << xml.toStdString();
    TNotaFiscal* lida = nfse->NotasFiscais().New();
    lida->LerXML(xml);
    const TNFSe& y = lida->NFSe();
    EXPECT_EQ(y.Tomador.Endereco.CodigoPais, 639);
    EXPECT_EQ(y.Tomador.Endereco.CEP, "C1002");
    EXPECT_EQ(y.Tomador.Endereco.xMunicipio, "Lima");
    EXPECT_EQ(y.Tomador.Endereco.UF, "LI");
    EXPECT_DOUBLE_EQ(y.Servico.Valores.DescontoIncondicionado, 5.5);
    EXPECT_EQ(y.Servico.InfAdicional, "Obs");
    EXPECT_EQ(escrito(*lida).toStdString(), xml.toStdString());

    for (const auto& [de, para] : {std::pair{"TOMEXT_CIDADE", "TOMEXT_ZONA"}, {">AR<", ">ZZ<"}}) {
        SCOPED_TRACE(para);
        const QString torto = QString(xml).replace(QLatin1String(de), QLatin1String(para));
        ASSERT_NE(torto, xml);
        try {
            nfse->NotasFiscais().New()->LerXML(torto);
            ADD_FAILURE() << "RPS lido";
        } catch (const std::exception& e) {
            const QString m = QString::fromUtf8(e.what());
            const QString valor = QString::fromLatin1(para).remove(u'>').remove(u'<');
            EXPECT_TRUE(m.contains(QStringLiteral("'%1'").arg(valor))) << e.what();
        }
    }
}

// The addresses read back by their kind: a recipient with its document and address at home or abroad (its
// country, post code, city and region), the building work with its start and the property come back and
// write the same document; a kind the layout does not know refuses the RPS naming it.
TEST_F(CidadeConam, TheAddressesReadBackByTheirKind) {
    const auto comEnderecos = [this](bool exterior) -> TNotaFiscal& {
        TNotaFiscal& n = carregar();
        TNFSe& x = n.NFSe();
        x.IBSCBS.dest.xNome = QStringLiteral("Destinatario");
        x.IBSCBS.dest.ender.xLgr = QStringLiteral("Rua A");
        x.IBSCBS.dest.ender.nro = QStringLiteral("10");
        x.IBSCBS.dest.ender.xBairro = QStringLiteral("Centro");
        if (exterior) {
            x.IBSCBS.dest.NIF = QStringLiteral("NIF-77");
            x.IBSCBS.dest.ender.endExt.cPais = 639;
            x.IBSCBS.dest.ender.endExt.cEndPost = QStringLiteral("C1002");
            x.IBSCBS.dest.ender.endExt.xCidade = QStringLiteral("Buenos Aires");
            x.IBSCBS.dest.ender.endExt.xEstProvReg = QStringLiteral("BA");
        } else {
            x.IBSCBS.dest.CNPJCPF = QStringLiteral("123.456.789-01");
            x.IBSCBS.dest.ender.endNac.CEP = QStringLiteral("06754000");
        }
        x.ConstrucaoCivil.nCei = QStringLiteral("CEI-9");
        x.ConstrucaoCivil.LocalConstrucao = QStringLiteral("1");
        x.ConstrucaoCivil.DataInicio = QDateTime(QDate(2024, 2, 1), QTime(0, 0));
        x.IBSCBS.imovel.cCIB = QStringLiteral("7");
        return n;
    };
    for (const bool exterior : {false, true}) {
        SCOPED_TRACE(exterior ? "abroad" : "at home");
        const QString xml = escrito(comEnderecos(exterior));
        ASSERT_TRUE(xml.contains(QStringLiteral("<ObraDtInicio>01/02/2024</ObraDtInicio>")))
            << xml.toStdString();
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        lida->LerXML(xml);
        const TNFSe& y = lida->NFSe();
        EXPECT_EQ(y.IBSCBS.dest.xNome, "Destinatario");
        EXPECT_EQ(y.IBSCBS.dest.ender.xLgr, "Rua A");
        EXPECT_EQ(y.IBSCBS.dest.ender.nro, "10");
        EXPECT_EQ(y.IBSCBS.dest.ender.xBairro, "Centro");
        if (exterior) {
            EXPECT_EQ(y.IBSCBS.dest.NIF, "NIF-77");
            EXPECT_EQ(y.IBSCBS.dest.ender.endExt.cPais, 639);
            EXPECT_EQ(y.IBSCBS.dest.ender.endExt.cEndPost, "C1002");
            EXPECT_EQ(y.IBSCBS.dest.ender.endExt.xCidade, "Buenos Aires");
            EXPECT_EQ(y.IBSCBS.dest.ender.endExt.xEstProvReg, "BA");
        } else {
            EXPECT_EQ(y.IBSCBS.dest.CNPJCPF, "12345678901");
            EXPECT_EQ(y.IBSCBS.dest.ender.endNac.CEP, "06754000");
        }
        EXPECT_EQ(y.ConstrucaoCivil.nCei, "CEI-9");
        EXPECT_EQ(y.ConstrucaoCivil.LocalConstrucao, "1");
        EXPECT_EQ(y.ConstrucaoCivil.DataInicio.date(), QDate(2024, 2, 1));
        EXPECT_EQ(y.IBSCBS.imovel.cCIB, "7");
        EXPECT_EQ(escrito(*lida).toStdString(), xml.toStdString());
    }
    const QString torto =
        escrito(comEnderecos(false)).replace(QStringLiteral("<TipoEnd>3<"), QStringLiteral("<TipoEnd>9<"));
    try {
        nfse->NotasFiscais().New()->LerXML(torto);
        ADD_FAILURE() << "RPS lido";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("'9'"))) << e.what();
    }
}

// The component's INI form of an RPS: the withheld ISS and the federal taxes, written as the layout writes
// them.
TEST_F(CidadeConam, TheIniForm) {
    nfse->NotasFiscais().Clear();
    ASSERT_TRUE(nfse->NotasFiscais().LoadFromIni(
        QStringLiteral("[IdentificacaoNFSe]\nTipoXML=RPS\n[IdentificacaoRps]\nNumero=15\nSerie=001\n"
                       "DataEmissao=05/03/2024\n[Tomador]\nCNPJCPF=98765432000198\nRazaoSocial=Tomadora\n"
                       "[Servico]\nItemListaServico=1401\nDiscriminacao=Revisao\n"
                       "[Valores]\nValorServicos=100,00\nISSRetido=1\nValorIssRetido=2,00\nAliquotaPis=0,65\n"
                       "ValorPis=0,65\n")));
    TNotaFiscal& n = *nfse->NotasFiscais()[0];
    EXPECT_EQ(n.NFSe().Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
    const QString xml = escrito(n);
    EXPECT_TRUE(xml.contains(QStringLiteral("<RetFonte>SIM</RetFonte>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<VlIssRet>2,00</VlIssRet>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<TributoSigla>PIS</TributoSigla>"))) << xml.toStdString();
    EXPECT_EQ(n.NFSe().QtdReg30, 1);
}

// The city's note: VlIssRet 10 of VlNFS 100 is a note of 100 with 90 net, the ISS withheld; the escaped
// "<" and the city's line break read as text; the link from the city's template; a DtHrGerNf that is no
// date is reported, never taken for now.
TEST_F(CidadeConam, TheCitysNoteRead) {
    TNotaFiscal* n = nfse->NotasFiscais().New();
    n->LerXML(QStringLiteral("<Reg20>") + notaConam("901", "15") + QStringLiteral("</Reg20>"));
    const TNFSe& x = n->NFSe();
    EXPECT_EQ(x.tpXML, TtpXML::txmlNFSe);
    EXPECT_EQ(x.Numero, "901");
    EXPECT_EQ(x.InfID.ID, "15001");
    EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorServicos, 100);
    EXPECT_DOUBLE_EQ(x.ValoresNfse.ValorLiquidoNfse, 90);
    EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorIssRetido, 10);
    EXPECT_EQ(x.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
    EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorIss, 0);
    EXPECT_EQ(x.Servico.Discriminacao, "Ana <b> \r\nsegunda");
    EXPECT_EQ(x.OptanteSimplesNacional, TnfseSimNao::snSim);
    EXPECT_EQ(x.dhRecebimento.time(), QTime(10, 21));
    EXPECT_EQ(x.DataEmissao.date(), QDate(2024, 3, 5));
    EXPECT_EQ(x.Link.toStdString(),
              "https://nfe.cidade-teste.example/nfe/stubimprimenfe.aspx?901_317903_CV12");

    QString ruim = notaConam("902", "16");
    ruim.replace(QStringLiteral("05/03/2024 10:21:00"), QStringLiteral("2024-13-05"));
    TNotaFiscal* r = nfse->NotasFiscais().New();
    try {
        r->LerXML(QStringLiteral("<Reg20>") + ruim + QStringLiteral("</Reg20>"));
        ADD_FAILURE() << "data inválida lida";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("DtHrGerNf"))) << e.what();
    }
    EXPECT_FALSE(r->NFSe().dhRecebimento.isValid());
    EXPECT_TRUE(r->NFSe().Numero.isEmpty());
}

// A flag, a federal tax or its code that the city's tables do not know is never read as another value: in
// the RPS read back the reading is refused naming element and value (an empty element keeps what the note
// holds); in the city's note an alert naming them, the note read and kept as the city wrote it.
TEST_F(CidadeConam, AnUnknownFlagARefusalInAnRpsAnAlertInTheCitysNote) {
    QFile f(arquivoNota);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString rps = QString::fromUtf8(f.readAll());
    const std::pair<const char*, const char*> rpsTortos[] = {
        {"<RetFonte>NAO</RetFonte>", "RetFonte>TALVEZ"},
        {"<TipoNFS>RPS</TipoNFS>", "TipoNFS>RPX"},
        {"<IndConsFin>NAO</IndConsFin>", "IndConsFin>N"},
        {"<IndDest>SIM</IndDest>", "IndDest>sim"},
        {"<TributoCST>01</TributoCST>", "TributoCST>X9"},
        {"<TributoIdRet>NAO</TributoIdRet>", "TributoIdRet>TALVEZ"},
        {"<TributoSigla>IR</TributoSigla>", "TributoSigla>ISS"},
    };
    for (const auto& [de, para] : rpsTortos) {
        SCOPED_TRACE(para);
        const QString elemento = QString::fromLatin1(para).section(u'>', 0, 0);
        const QString valor = QString::fromLatin1(para).section(u'>', 1);
        const QString torto =
            QString(rps).replace(QLatin1String(de), QStringLiteral("<%1>%2</%1>").arg(elemento, valor));
        ASSERT_NE(torto, rps);
        try {
            nfse->NotasFiscais().New()->LerXML(torto);
            ADD_FAILURE() << "RPS lido";
        } catch (const std::exception& e) {
            const QString m = QString::fromUtf8(e.what());
            EXPECT_TRUE(m.contains(elemento) && m.contains(QStringLiteral("'%1'").arg(valor))) << e.what();
        }
    }
    for (const char* vazio : {"<RetFonte/>", "<RetFonte></RetFonte>"}) {
        TNotaFiscal* n = nfse->NotasFiscais().New();
        ASSERT_NO_THROW(n->LerXML(
            QString(rps).replace(QStringLiteral("<RetFonte>NAO</RetFonte>"), QLatin1String(vazio))));
        EXPECT_EQ(n->NFSe().Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
    }

    const QString nota = QStringLiteral("<Reg20>") + notaConam("901", "15") + QStringLiteral("</Reg20>");
    TNotaFiscal* n = nfse->NotasFiscais().New();
    ASSERT_NO_THROW(n->LerXML(QString(nota).replace(QStringLiteral("<TipoTribPre>SN</TipoTribPre>"),
                                                    QStringLiteral("<TipoTribPre>LP</TipoTribPre>"))));
    EXPECT_EQ(n->NFSe().tpXML, TtpXML::txmlNFSe);
    EXPECT_EQ(n->NFSe().Numero, "901");
    EXPECT_TRUE(n->Alertas().contains(QLatin1String("TipoTribPre")) &&
                n->Alertas().contains(QLatin1String("'LP'")))
        << n->Alertas().toStdString();
    EXPECT_TRUE(n->XmlNfse().contains(QLatin1String("<TipoTribPre>LP</TipoTribPre>")));
    // A state the city's table does not have: the note stored normal, with the alert naming it.
    TNotaFiscal* e = nfse->NotasFiscais().New();
    ASSERT_NO_THROW(e->LerXML(QString(nota).replace(QStringLiteral("<SitNf>1"), QStringLiteral("<SitNf>7"))));
    EXPECT_EQ(e->NFSe().SituacaoNfse, TStatusNFSe::snNormal);
    EXPECT_TRUE(e->Alertas().contains(QLatin1String("SitNf")) && e->Alertas().contains(QLatin1String("'7'")))
        << e->Alertas().toStdString();
    // A note of a provider outside the Simples Nacional carries the element empty.
    TNotaFiscal* m = nfse->NotasFiscais().New();
    m->LerXML(QString(nota).replace(QStringLiteral("<TipoTribPre>SN</TipoTribPre>"),
                                    QStringLiteral("<TipoTribPre/>")));
    EXPECT_EQ(m->NFSe().OptanteSimplesNacional, TnfseSimNao::snNao);
    EXPECT_TRUE(m->Alertas().isEmpty()) << m->Alertas().toStdString();
    // Its federal taxes: a tax or a code the tables do not know is an alert, the known ones read.
    const QString tributos = QStringLiteral(
        "<Reg30><Reg30Item><TributoSigla>PIS</TributoSigla><TributoCST>X9</TributoCST><TributoIdRet>TALVEZ"
        "</TributoIdRet><TributoAliquota>0,65</TributoAliquota><TributoValor>8,02</TributoValor></Reg30Item>"
        "<Reg30Item><TributoSigla>ISS</TributoSigla><TributoValor>1,00</TributoValor></Reg30Item></Reg30>");
    TNotaFiscal* t = nfse->NotasFiscais().New();
    ASSERT_NO_THROW(
        t->LerXML(QStringLiteral("<Reg20>") + notaConam("902", "16", tributos) + QStringLiteral("</Reg20>")));
    EXPECT_EQ(t->NFSe().Numero, "902");
    EXPECT_DOUBLE_EQ(t->NFSe().Servico.Valores.ValorPis, 8.02);
    EXPECT_DOUBLE_EQ(t->NFSe().Servico.Valores.RetencoesFederais, 8.02);
    EXPECT_EQ(t->NFSe().Servico.Valores.tribFed.tpRetPisCofins,
              TNFSe().Servico.Valores.tribFed.tpRetPisCofins);
    for (const char* alerta : {"TributoCST: 'X9'", "TributoIdRet: 'TALVEZ'", "TributoSigla: 'ISS'"})
        EXPECT_TRUE(t->Alertas().contains(QLatin1String(alerta))) << t->Alertas().toStdString();
}

// The batch: the earliest note's year and month, the period, the tax block of a first note in the Simples
// Nacional (rate ,50), the totals with comma amounts, the login; "OK" and "Arquivo Aceito" a success (the
// latter an alert), the city's messages errors, broken answers a Portuguese error.
TEST_F(CidadeConam, TheBatchAgainstTheCitysAnswers) {
    const auto montar = [this] {
        TNotaFiscal& n = carregar();
        n.NFSe().DataEmissao = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
        n.NFSe().OptanteSimplesNacional = TnfseSimNao::snSim;
        n.NFSe().DataOptanteSimplesNacional = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
        n.NFSe().Servico.Valores.Aliquota = 0.5;
        for (const auto& [rps, dia] : {std::pair{"16", 2}, {"17", 9}}) {
            TNotaFiscal* o = nfse->NotasFiscais().New();
            o->LerXML(escrito(n));
            o->NFSe().IdentificacaoRps.Numero = QString::fromLatin1(rps);
            o->NFSe().DataEmissao = QDateTime(QDate(2024, 3, dia), QTime(9, 0));
        }
    };
    const std::string boa =
        respostaConam("PROCESSARPS", "Sdt_processarpsout",
                      mensagens({{"OK", "Processado"}, {"Arquivo Aceito", "Arquivo aceito"}}) +
                          QStringLiteral("<Protocolo>PRT-55</Protocolo>"));
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros, alertas;
        int status = 200;
        std::string tipo = "text/xml; charset=utf-8";
    };
    const Caso casos[] = {
        {"accepted", boa, {}, {"Arquivo Aceito"}},
        {"accepted without its protocol",
         respostaConam("PROCESSARPS", "Sdt_processarpsout", mensagens({{"EXITO", "Processado"}})),
         {"X204"},
         {}},
        {"refused",
         respostaConam("PROCESSARPS", "Sdt_processarpsout", mensagens({{"E12", "CNPJ &lt;inválido&gt;"}})),
         {"E12"},
         {}},
        {"an HTML page", "<html><body><h1>Erro interno</h1></body></html>", {"X999"}, {}, 500, "text/html"},
        {"a cut answer", boa.substr(0, boa.size() - 50), {"X999"}, {}},
        {"an empty body", "", {"X999"}, {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        montar();
        responderCom(QStringLiteral("Recepcionar"), k.corpo, k.status, k.tipo);
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meLoteAssincrono, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(codigos(r.Alertas()), k.alertas) << textos(r.Alertas());
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        const talvex::test::NFSeRequisicao q = aceita(QStringLiteral("Recepcionar"));
        EXPECT_EQ(q.soapAction, "NFeaction/AWS_NFE.PROCESSARPS");
        const QString d = q.dados;
        EXPECT_TRUE(d.startsWith(QStringLiteral(
            "<Sdt_processarpsin xmlns=\"\"><Login><CodigoUsuario>usuario</CodigoUsuario><CodigoContribuinte>"
            "s3nh@-do-portal</CodigoContribuinte></Login><SDTRPS><Ano>2024</Ano><Mes>03</Mes><CPFCNPJ>"
            "12.345.678/0001-95</CPFCNPJ><DTIni>02/03/2024</DTIni><DTFin>09/03/2024</DTFin><TipoTrib>4"
            "</TipoTrib><DtAdeSN>01/01/2020</DtAdeSN><AlqIssSN_IP>,50</AlqIssSN_IP>")))
            << d.toStdString();
        EXPECT_TRUE(d.contains(QStringLiteral(
            "<Reg90><QtdRegNormal>3</QtdRegNormal><ValorNFS>3703,50</ValorNFS><ValorISS>74,07</ValorISS>"
            "<ValorDed>,00</ValorDed><ValorIssRetTom>,00</ValorIssRetTom><QtdReg30>6</QtdReg30>"
            "<ValorTributos>79,62</ValorTributos><QtdReg40>0</QtdReg40><QtdReg50>0</QtdReg50></Reg90>"
            "</SDTRPS></Sdt_processarpsin>")))
            << d.toStdString();
        EXPECT_EQ(d.count(QStringLiteral("<Reg20Item>")), 3);
        if (k.erros.isEmpty())
            EXPECT_EQ(r.Protocolo, "PRT-55");
        if (QByteArray(k.nome) == "refused")
            EXPECT_EQ(r.Erros()[0]->Descricao, "CNPJ <inválido>");
    }
    ASSERT_FALSE(arquivos().isEmpty());
    for (const QByteArray& a : arquivos())
        EXPECT_FALSE(a.contains(kSenha)) << a.toStdString();
}

// A first note outside the Simples Nacional: the tax block by its ISS demand, none for a fixed ISS.
TEST_F(CidadeConam, TheTaxBlockByTheFirstNote) {
    const std::pair<TnfseExigibilidadeISS, const char*> casos[] = {
        {TnfseExigibilidadeISS::exiExigivel, "<TipoTrib>1</TipoTrib>"},
        {TnfseExigibilidadeISS::exiImunidade, "<TipoTrib>2</TipoTrib>"},
        {TnfseExigibilidadeISS::exiSuspensaProcessoAdministrativo, "<TipoTrib>3</TipoTrib>"},
        {TnfseExigibilidadeISS::exiExportacao, "<TipoTrib>5</TipoTrib>"},
        {TnfseExigibilidadeISS::exiISSFixo, nullptr},
    };
    for (const auto& [exigibilidade, bloco] : casos) {
        SCOPED_TRACE(bloco ? bloco : "ISS fixo");
        TNotaFiscal& n = carregar();
        n.NFSe().DataEmissao = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
        n.NFSe().Servico.ExigibilidadeISS = exigibilidade;
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meLoteAssincrono, false);
        const QString d = aceita(QStringLiteral("Recepcionar")).dados;
        if (bloco)
            EXPECT_TRUE(d.contains(QStringLiteral("</DTFin>") + QLatin1String(bloco) +
                                   QStringLiteral("<Versao>4.00</Versao>")))
                << d.toStdString();
        else
            EXPECT_TRUE(d.contains(QStringLiteral("</DTFin><Versao>4.00</Versao>"))) << d.toStdString();
    }
}

// The login goes in every request: without its user or its taxpayer code (blanks are none) nothing is sent,
// the missing one named.
TEST_F(CidadeConam, TheLoginEveryRequestNeeds) {
    TEmitenteConfNFSe& e = nfse->Configuracoes().Geral().Emitente;
    const size_t antes = sim->requisicoes().size();
    for (const auto& [usuario, senha, codigo] :
         {std::tuple{"", "s3nh@", "X119"}, {"  ", "s3nh@", "X119"}, {"usuario", " ", "X120"}}) {
        SCOPED_TRACE(codigo);
        e.WSUser = QString::fromLatin1(usuario);
        e.WSSenha = QString::fromLatin1(senha);
        nfse->ConsultarSituacao(QStringLiteral("PRT-55"), QStringLiteral("1"));
        EXPECT_EQ(codigos(nfse->WebService().ConsultaSituacao().Erros()), QStringList{codigo})
            << textos(nfse->WebService().ConsultaSituacao().Erros());
    }
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// The state and the notes of a protocol; the notes stored in the notes of their RPS; an answer without
// XML_Notas stores nothing and is no error, one without Reg20 is "X203", one with a note that cannot be
// read stores none.
TEST_F(CidadeConam, TheProtocolQueries) {
    const size_t antes = sim->requisicoes().size();
    nfse->ConsultarSituacao(QString(), QStringLiteral("1"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaSituacao().Erros()), QStringList{"X101"});
    EXPECT_EQ(sim->requisicoes().size(), antes);

    responderCom(QStringLiteral("ConsultarSituacao"),
                 respostaConam("CONSULTAPROTOCOLO", "Sdt_consultaprotocoloout",
                               QStringLiteral("<PrtCSerRps>PRT-55</PrtCSerRps><PrtXSts>5</PrtXSts>")));
    nfse->ConsultarSituacao(QStringLiteral("PRT-55"), QStringLiteral("1"));
    TNFSeConsultaSituacaoResponse& s = nfse->WebService().ConsultaSituacao();
    EXPECT_EQ(codigos(s.Erros()), QStringList()) << textos(s.Erros());
    EXPECT_EQ(s.Situacao, "5");
    EXPECT_EQ(s.DescSituacao, "Lote Processado com Sucesso");
    EXPECT_EQ(aceita(QStringLiteral("ConsultarSituacao")).dados.toStdString(),
              "<Sdt_consultaprotocoloin xmlns=\"\"><Protocolo>PRT-55</Protocolo><Login><CodigoUsuario>usuario"
              "</CodigoUsuario><CodigoContribuinte>s3nh@-do-portal</CodigoContribuinte></Login>"
              "</Sdt_consultaprotocoloin>");

    TNotaFiscal& n = carregar();
    const struct {
        const char* nome;
        QString conteudo;
        QStringList erros;
        int notas;
    } casos[] = {
        {"no XML_Notas: no note, no success", mensagens({{"OK", ""}}), {"X230"}, 1},
        {"no Reg20", QStringLiteral("<XML_Notas></XML_Notas>"), {"X203"}, 1},
        {"a note that cannot be read",
         QStringLiteral("<XML_Notas><Reg20>") + notaConam("901", "15") +
             notaConam("902", "16").replace(QStringLiteral("<VlNFS>100,00"), QStringLiteral("<VlNFS>cem")) +
             QStringLiteral("</Reg20></XML_Notas>"),
         {"X999"},
         1},
        {"two notes",
         QStringLiteral("<XML_Notas><Reg20>") + notaConam("901", "15") + notaConam("902", "99") +
             QStringLiteral("</Reg20></XML_Notas>"),
         {},
         2},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        responderCom(QStringLiteral("ConsultarLote"),
                     respostaConam("CONSULTANOTASPROTOCOLO", "Sdt_consultanotasprotocoloout", k.conteudo));
        nfse->ConsultarLoteRps(QStringLiteral("PRT-55"), QStringLiteral("1"));
        TNFSeConsultaLoteRpsResponse& l = nfse->WebService().ConsultaLoteRps();
        EXPECT_EQ(codigos(l.Erros()), k.erros) << textos(l.Erros());
        EXPECT_EQ(nfse->NotasFiscais().Count(), k.notas);
    }
    EXPECT_EQ(n.NFSe().Numero, "901");
    EXPECT_EQ(n.NFSe().Servico.Discriminacao, "Ana <b> \r\nsegunda");
    EXPECT_EQ(nfse->WebService().ConsultaLoteRps().Resumos().Count(), 2);
}

// The batch's notes: each stored as the "Reg20" the city's reader reads, its summary with the note's
// number, series, RPS, date and state (a cancelled one "2").
TEST_F(CidadeConam, TheBatchNotesAndTheirSummaries) {
    TNotaFiscal& n = carregar();
    responderCom(
        QStringLiteral("ConsultarLote"),
        respostaConam(
            "CONSULTANOTASPROTOCOLO", "Sdt_consultanotasprotocoloout",
            QStringLiteral("<XML_Notas><Reg20>") + notaConam("901", "15") +
                notaConam("902", "16").replace(QStringLiteral("<SitNf>1"), QStringLiteral("<SitNf>2")) +
                QStringLiteral("</Reg20></XML_Notas>")));
    nfse->ConsultarLoteRps(QStringLiteral("PRT-55"), QStringLiteral("1"));
    TNFSeConsultaLoteRpsResponse& l = nfse->WebService().ConsultaLoteRps();
    EXPECT_EQ(codigos(l.Erros()), QStringList()) << textos(l.Erros());
    EXPECT_TRUE(n.XmlNfse().contains(QStringLiteral("<Reg20><Reg20Item><NumNf>901</NumNf>")))
        << n.XmlNfse().toStdString();
    ASSERT_EQ(l.Resumos().Count(), 2);
    const TNFSeResumoCollectionItem& a = *l.Resumos()[0];
    const TNFSeResumoCollectionItem& b = *l.Resumos()[1];
    EXPECT_EQ(a.NumeroNota + a.SerieNota + QLatin1Char('/') + a.NumeroRps + a.SerieRps + a.CodigoVerificacao,
              "901E/15001CV12");
    EXPECT_EQ(a.Data.date(), QDate(2024, 3, 5));
    EXPECT_EQ(a.Situacao, StatusNFSeToStr(TStatusNFSe::snNormal));
    EXPECT_EQ(b.NumeroNota, "902");
    EXPECT_EQ(b.Situacao, StatusNFSeToStr(TStatusNFSe::snCancelado));
    EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().SituacaoNfse, TStatusNFSe::snCancelado);

    // A state the city's table does not have: the summary gives it as written, never as a normal note's; the
    // note is stored normal with the alert naming it.
    responderCom(
        QStringLiteral("ConsultarLote"),
        respostaConam(
            "CONSULTANOTASPROTOCOLO", "Sdt_consultanotasprotocoloout",
            QStringLiteral("<XML_Notas><Reg20>") +
                notaConam("901", "15").replace(QStringLiteral("<SitNf>1"), QStringLiteral("<SitNf>7")) +
                QStringLiteral("</Reg20></XML_Notas>")));
    nfse->ConsultarLoteRps(QStringLiteral("PRT-55"), QStringLiteral("1"));
    TNFSeConsultaLoteRpsResponse& d = nfse->WebService().ConsultaLoteRps();
    ASSERT_EQ(d.Resumos().Count(), 1);
    EXPECT_EQ(d.Resumos()[0]->Situacao, "7");
    EXPECT_EQ(n.NFSe().SituacaoNfse, TStatusNFSe::snNormal);
    EXPECT_TRUE(n.Alertas().contains(QLatin1String("SitNf"))) << n.Alertas().toStdString();
}

// A link answer that gives none is an error: the city's refusal with its reason, a refusal without one, a
// success without the note, an output that is no document.
TEST_F(CidadeConam, TheLinkNotGiven) {
    TInfConsultaLinkNFSe link = linkDaNota();
    link.Competencia = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    const auto saida = [](const QString& conteudo) {
        return respostaConam(
            "IMPRESSAOLINKNFSE", "Xml_saida",
            (QStringLiteral("<SDT_IMPRESSAO_OUT>") + conteudo + QStringLiteral("</SDT_IMPRESSAO_OUT>"))
                .toHtmlEscaped());
    };
    const struct {
        const char* nome;
        std::string corpo;
        QStringList erros;
    } casos[] = {
        {"refused with its reason",
         saida(QStringLiteral("<Sucesso>false</Sucesso>") + mensagens({{"E7", "Nota inexistente"}})),
         {"E7"}},
        {"refused without a reason", saida(QStringLiteral("<Sucesso>false</Sucesso>")), {"X204"}},
        {"a success without the note",
         saida(QStringLiteral("<Sucesso>true</Sucesso><Lista_Notas/>")),
         {"X203"}},
        {"no document",
         respostaConam("IMPRESSAOLINKNFSE", "Xml_saida", QStringLiteral("indisponivel")),
         {"X999"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        responderCom(QStringLiteral("ConsultarLinkNFSe"), k.corpo);
        nfse->ConsultarLinkNFSe(link);
        TNFSeConsultaLinkNFSeResponse& r = nfse->WebService().ConsultaLinkNFSe();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_FALSE(r.Sucesso);
        EXPECT_TRUE(r.Link.isEmpty()) << r.Link.toStdString();
    }
}

// The link: its competence month without a leading zero, the note's link back; the cancellation: the
// checks in order, the value with a point, the city's protocol.
TEST_F(CidadeConam, TheLinkAndTheCancellation) {
    TInfConsultaLinkNFSe link = linkDaNota();
    nfse->ConsultarLinkNFSe(link);
    EXPECT_EQ(codigos(nfse->WebService().ConsultaLinkNFSe().Erros()), QStringList{"X131"});
    link.Competencia = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    responderCom(
        QStringLiteral("ConsultarLinkNFSe"),
        respostaConam("IMPRESSAOLINKNFSE", "Xml_saida",
                      QStringLiteral("<SDT_IMPRESSAO_OUT><Sucesso>true</Sucesso><Lista_Notas><Nota>"
                                     "<LinkImpressao>https://cidade.teste/i?a=1&amp;b=2</LinkImpressao>"
                                     "</Nota></Lista_Notas></SDT_IMPRESSAO_OUT>")
                          .toHtmlEscaped()));
    nfse->ConsultarLinkNFSe(link);
    TNFSeConsultaLinkNFSeResponse& r = nfse->WebService().ConsultaLinkNFSe();
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    EXPECT_EQ(r.Link, "https://cidade.teste/i?a=1&b=2");
    const talvex::test::NFSeRequisicao q = aceita(QStringLiteral("ConsultarLinkNFSe"));
    EXPECT_TRUE(corpoConam(q).contains(QStringLiteral("<nfe:Xml_entrada>&lt;SDT_IMPRESSAO_IN&gt;")))
        << q.body;
    EXPECT_TRUE(q.dados.contains(QStringLiteral("<Versao>4.00</Versao></Login><Nota><Competencia_Mes>3"
                                                "</Competencia_Mes><Competencia_Ano>2024</Competencia_Ano>")))
        << q.dados.toStdString();

    TInfCancelamento c;
    c.NumeroNFSe = QStringLiteral("901");
    c.SerieNFSe = QStringLiteral("E");
    c.NumeroRps = 15;
    c.SerieRps = QStringLiteral("001");
    c.MotCancelamento = QStringLiteral("Erro & digitação");
    nfse->CancelarNFSe(c);
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{"X113"});
    c.ValorNFSe = 1234.5;
    responderCom(
        QStringLiteral("Cancelar"),
        respostaConam("CANCELANOTAELETRONICA", "Sdt_retornocancelanfe",
                      mensagens({{"EXITO", "Cancelada"}}) + QStringLiteral("<PrtCSerRps>P9</PrtCSerRps>")));
    nfse->CancelarNFSe(c);
    TNFSeCancelaNFSeResponse& k = nfse->WebService().CancelaNFSe();
    EXPECT_EQ(codigos(k.Erros()), QStringList()) << textos(k.Erros());
    EXPECT_EQ(k.Protocolo, "P9");
    EXPECT_TRUE(
        aceita(QStringLiteral("Cancelar"))
            .dados.contains(QStringLiteral("<NumeroRps>15</NumeroRps><ValorNota>1234.50</ValorNota>"
                                           "<MotivoCancelamento>Erro &amp; digitacao</MotivoCancelamento>"
                                           "<PodeCancelarGuia>S</PodeCancelarGuia>")))
        << aceita(QStringLiteral("Cancelar")).dados.toStdString();

    // An answer with neither the city's success nor its protocol is no cancellation.
    responderCom(QStringLiteral("Cancelar"),
                 respostaConam("CANCELANOTAELETRONICA", "Sdt_retornocancelanfe", QString()));
    nfse->CancelarNFSe(c);
    EXPECT_EQ(codigos(k.Erros()), QStringList{"X204"}) << textos(k.Erros());
    EXPECT_FALSE(k.Sucesso);
    // Without a protocol either of the city's two words is its confirmation (no X204), though nothing of the
    // cancellation came back to keep (X230); a code merely like one, or an error beside it, is the city's
    // error.
    const struct {
        QString mensagens;
        QStringList erros;
    } palavras[] = {
        {mensagens({{"OK", "Cancelada"}}), {"X230"}},
        {mensagens({{"EXITO", "Cancelada"}}), {"X230"}},
        {mensagens({{"OKAY", "Cancelada"}}), {"OKAY"}},
        {mensagens({{"E45", "Nota inexistente"}, {"EXITO", "Processado"}}), {"E45"}},
    };
    for (const auto& p : palavras) {
        responderCom(QStringLiteral("Cancelar"),
                     respostaConam("CANCELANOTAELETRONICA", "Sdt_retornocancelanfe", p.mensagens));
        nfse->CancelarNFSe(c);
        EXPECT_EQ(codigos(k.Erros()), p.erros) << p.mensagens.toStdString() << textos(k.Erros());
        EXPECT_FALSE(k.Sucesso) << p.mensagens.toStdString();
    }
}

// The shipped table: the eight cities of the published list, seven with the https service, and the
// provider's section with its addresses.
// Each city of the system on its own path (the city's segment after the host); the provider section gives no
// address, which every city without one would share.
TEST(ConamTabelaCidades, EachCityOnItsOwnPath) {
    const TabelaCidades& t = TabelaCidadesDoPrograma();
    QMap<QString, QString> caminhos; // path -> city
    int cidades = 0;
    for (const QString& s : t.ReadSections()) {
        if (s.toInt() == 0 || t.ReadString(s, QStringLiteral("Provedor")) != QLatin1String("Conam"))
            continue;
        ++cidades;
        for (const char* k : {"ProRecepcionar", "HomRecepcionar"}) {
            const QString url = t.ReadString(s, QLatin1String(k));
            if (url.isEmpty())
                continue;
            EXPECT_TRUE(url.startsWith(QLatin1String("https://"))) << url.toStdString();
            EXPECT_TRUE(url.endsWith(QLatin1String("/webservice/aws_nfe.aspx"))) << url.toStdString();
            const QString chave = QLatin1String(k) + QUrl(url).path().section(QLatin1Char('/'), 1, 1);
            EXPECT_FALSE(caminhos.contains(chave))
                << s.toStdString() << " and " << caminhos.value(chave).toStdString() << ": "
                << url.toStdString();
            caminhos.insert(chave, s);
        }
    }
    EXPECT_GE(cidades, 14);
    EXPECT_EQ(caminhos.value(QStringLiteral("ProRecepcionarsp.jahu")), QStringLiteral("3525300"));
    EXPECT_EQ(caminhos.value(QStringLiteral("ProRecepcionarsp.bebedouro")), QStringLiteral("3506102"));
    EXPECT_FALSE(t.ValueExists(QStringLiteral("Conam"), QStringLiteral("ProRecepcionar")));
}

// São Paulo: the class of each version and the city's row in the shipped table; the RPS element of both
// layouts and its signature text; the batch and the single RPS, the queries and the cancellation against
// the simulated service (its package, its signature check, its answers inside RetornoXML), and the answers
// a user may meet that are not the city's usual ones.

#include "formas_resposta.h"
#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_ibscbs.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_isssaopaulo.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "platform/net/ssl.h"

#include <QFile>
#include <QRegularExpression>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// On the messages and on the answers alike it sits on the root element; the elements below carry
// xmlns="" and are in no namespace.
const QString kNsSaoPaulo = QStringLiteral("http://www.prefeitura.sp.gov.br/nfe");

// The city's answer: its document escaped as the text of RetornoXML, inside the operation's response.
std::string respostaSP(const char* operacao, const QString& documento) {
    // "EnvioLoteRPS" gives the element EnvioLoteRPSResponse. An empty document gives an empty
    // RetornoXML, which the send test uses as a case of its own.
    return envelopeResposta(QString::fromLatin1(operacao) + QStringLiteral("Response"),
                            QStringLiteral("xmlns=\"") + kNsSaoPaulo + QLatin1Char('"'),
                            QStringLiteral("<RetornoXML>") + documento.toHtmlEscaped() +
                                QStringLiteral("</RetornoXML>"));
}

// Builds an answer document with the fixed batch number 4471, which the tests expect back. The
// flag is plain text, so values other than "true" and "false" can be tried. The single arg call
// with several values replaces all places in one pass, so a percent sign inside the body is not
// taken for a placeholder.
QString retorno(const char* raiz, const char* sucesso, const QString& corpo) {
    return QStringLiteral(
               "<%1 xmlns=\"%2\"><Cabecalho xmlns=\"\" Versao=\"1\"><Sucesso>%3</Sucesso>"
               "<InformacoesLote><NumeroLote>4471</NumeroLote></InformacoesLote></Cabecalho>%4</%1>")
        .arg(QLatin1String(raiz), kNsSaoPaulo, QLatin1String(sucesso), corpo);
}

// The description goes in as it is, so a caller has to pass it already escaped. Several tests
// change this text by replacing exact pieces such as ">100<" or "<Cidade>3550308</Cidade>";
// QString::replace does nothing when the piece is absent, so an edit here has to be carried over
// to them.
QString nfe(const char* numero, const char* rps,
            const QString& discriminacao = QStringLiteral("Consultoria")) {
    return QStringLiteral(
               "<NFe xmlns=\"\"><ChaveNFe><InscricaoPrestador>12345678</InscricaoPrestador><NumeroNFe>%1"
               "</NumeroNFe><CodigoVerificacao>AB12CD34</CodigoVerificacao></ChaveNFe>"
               "<DataEmissaoNFe>2024-03-05T10:21:00</DataEmissaoNFe><NumeroLote>4471</NumeroLote>"
               "<ChaveRPS><InscricaoPrestador>12345678</InscricaoPrestador><SerieRPS>A</SerieRPS>"
               "<NumeroRPS>%2</NumeroRPS></ChaveRPS><TipoRPS>RPS</TipoRPS>"
               "<DataEmissaoRPS>2024-03-05</DataEmissaoRPS><CPFCNPJPrestador><CNPJ>12345678000195</CNPJ>"
               "</CPFCNPJPrestador><RazaoSocialPrestador>Prestadora &amp; Cia</RazaoSocialPrestador>"
               "<EnderecoPrestador><Cidade>3550308</Cidade></EnderecoPrestador><StatusNFe>N</StatusNFe>"
               "<TributacaoNFe>T</TributacaoNFe><OpcaoSimples>0</OpcaoSimples><ValorServicos>100</"
               "ValorServicos>"
               "<CodigoServico>2660</CodigoServico><AliquotaServicos>0.05</AliquotaServicos>"
               "<ValorISS>5</ValorISS><ISSRetido>false</ISSRetido><Discriminacao>%3</Discriminacao></NFe>")
        .arg(QLatin1String(numero), QLatin1String(rps), discriminacao);
}

} // namespace

// proISSSaoPaulo is one class whatever the version; layout 1 and 2.00 are its own, any other runs as 1.
TEST(ISSSaoPauloGerenciador, OneClassTwoLayouts) {
    // The schema name and the header version are expected to agree, since a message of one layout
    // checked against the other's schema would be refused.
    struct Caso {
        const char* versao;
        bool suportada;
        const char* versaoDFe;
        const char* schemaLote;
    };
    // 1.01 is the fallback case: SuportaVersao answers no, yet the provider is still built and
    // takes version "1" and the v01 schema.
    const Caso casos[] = {{"1.00", true, "1", "PedidoEnvioLoteRPS_v01.xsd"},
                          {"2.00", true, "2", "PedidoEnvioLoteRPS_v02.xsd"},
                          {"1.01", false, "1", "PedidoEnvioLoteRPS_v01.xsd"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.versao);
        TRUVeNFSeX c;
        // The city's row is given in INI form, its section name being the city code selected
        // below, so the test does not depend on the shipped table.
        c.Configuracoes().WebServices().Params =
            QStringLiteral("[9999999]\nNome=Cidade Teste\nUF=SP\nProvedor=ISSSaoPaulo\nVersao=%1\n")
                .arg(QLatin1String(k.versao))
                .split(QLatin1Char('\n'));
        // Set after Params, so that the row is in place before the code that selects it.
        c.Configuracoes().Geral().SetCodigoMunicipio(9999999);
        const auto p = TRUVeNFSeXProviderManager::GetProvider(c);
        // The cast hands out a plain pointer into the object p owns, so p has to stay in scope
        // while sp is used. A null here means that another class was chosen for the row.
        auto* sp = dynamic_cast<pv::TRUVeNFSeProviderISSSaoPaulo*>(p.get());
        ASSERT_NE(sp, nullptr);
        // Asked with the version the configuration holds after reading the row, so the parsing of
        // "Versao" is covered as well.
        EXPECT_EQ(sp->SuportaVersao(c.Configuracoes().Geral().Versao()), k.suportada);
        EXPECT_EQ(sp->VersaoDFe(), k.versaoDFe);
        EXPECT_EQ(sp->GetConfigSchemas().Recepcionar, k.schemaLote);
        EXPECT_EQ(sp->GetConfigMsgDados().DadosCabecalho, k.versaoDFe);
        EXPECT_EQ(sp->GetConfigMsgDados().LoteRps.xmlns, kNsSaoPaulo);
    }
}

// The shipped table: São Paulo keeps the version its user sets and sends to its one service.
TEST(ISSSaoPauloTabelaCidades, SaoPauloWithItsService) {
    const TabelaCidades& t = TabelaCidadesDoPrograma();
    EXPECT_EQ(t.ReadString("3550308", "Provedor"), "ISSSaoPaulo");
    EXPECT_EQ(t.ReadString("3550308", "Versao"), "***");
    // Production and homologation are expected to hold the same address.
    EXPECT_EQ(t.ReadString("3550308", "ProRecepcionar"), "https://nfe.prefeitura.sp.gov.br/ws/lotenfe.asmx");
    EXPECT_EQ(t.ReadString("3550308", "HomRecepcionar"), "https://nfe.prefeitura.sp.gov.br/ws/lotenfe.asmx");
}

// The model keeps the rate as a percentage and the city wants a fraction, so 2.75 becomes 2.75 /
// 100 = 0.0275. The comparison is on text: "0.0500" for 5 would fail, as no padding zeros are
// expected, and zero and a negative rate both give "0".
TEST(ISSSaoPauloAliquota, TheRateAsAFraction) {
    EXPECT_EQ(TNFSeW_ISSSaoPaulo::AliquotaComoFracao(5), "0.05");
    EXPECT_EQ(TNFSeW_ISSSaoPaulo::AliquotaComoFracao(2.5), "0.025");
    EXPECT_EQ(TNFSeW_ISSSaoPaulo::AliquotaComoFracao(2.75), "0.0275");
    EXPECT_EQ(TNFSeW_ISSSaoPaulo::AliquotaComoFracao(0), "0");
    EXPECT_EQ(TNFSeW_ISSSaoPaulo::AliquotaComoFracao(-1), "0");
}

// Adds to the common city fixture the municipal registration, the mounted provider and the small
// helpers below. The tests reach the provider directly through prov and the component through
// nfse; both have to be on the same layout.
class CidadeSaoPaulo : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        // Eight digits, as the signature text of layout 1 takes them; the same number appears in
        // the headers and keys that the tests expect.
        nfse->Configuracoes().Geral().Emitente.InscMun = QStringLiteral("12345678");
        prov = montar<pv::TRUVeNFSeProviderISSSaoPaulo>(QStringLiteral("TRUVeNFSeProviderISSSaoPaulo"),
                                                        QStringLiteral("nfse/PAULISTANA"));
        // Tests that need the raw text of the RPS open this path themselves.
        arquivoNota = arquivo(QStringLiteral("rps.xml"));
    }
    // The version is given to the configuration and to the mounted provider. Telling one of them
    // alone could leave the signature text and the message on different layouts.
    void versao(TVersaoNFSe v) {
        nfse->Configuracoes().Geral().SetVersao(v);
        TVersaoNFSe x = v;
        prov->AlteraVersao(x);
    }
    // Signs the text with the component's own certificate, SHA-1 and Base64, so an expected
    // signature can be compared as plain text with the one put in a message. This works because
    // signing the same text twice gives the same result here.
    QString assinado(const QByteArray& texto) {
        return QString::fromLatin1(
            nfse->SSL().CalcHash(texto, TSSLDgst::dgstSHA1, TSSLHashOutput::outBase64, true));
    }
    // The message the city received for that operation, as the city parsed it.
    QString recebido(const QString& operacao) { return aceita(operacao).dados; }
    // Kept under its own type, because the tests call functions of this class such as
    // TextoAssinaturaRps and GerarAssinaturaRps.
    std::shared_ptr<pv::TRUVeNFSeProviderISSSaoPaulo> prov;
};

// The fixture's RPS read back: identification, taxation, values, the withholding flag and the taker.
TEST_F(CidadeSaoPaulo, TheRpsReadBack) {
    TNFSe& x = carregar().NFSe();
    // The root has to be recognised as an RPS: several checks further down depend on it, as
    // unknown codes are refused in an RPS but only noted in an issued note.
    EXPECT_EQ(x.tpXML, TtpXML::txmlRPS);
    EXPECT_EQ(x.IdentificacaoRps.Numero, "15");
    EXPECT_EQ(x.IdentificacaoRps.Serie, "A");
    EXPECT_EQ(x.Prestador.IdentificacaoPrestador.InscricaoMunicipal, "12345678");
    EXPECT_EQ(x.TipoTributacaoRPS, TTipoTributacaoRPS::ttTribnoMun);
    EXPECT_EQ(x.StatusRps, TStatusRPS::srNormal);
    EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorServicos, 100);
    // In the model the rate is a percentage: 5 here is the 0.05 of the document.
    EXPECT_DOUBLE_EQ(x.Servico.Valores.Aliquota, 5);
    EXPECT_EQ(x.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
    EXPECT_EQ(x.Tomador.IdentificacaoTomador.CpfCnpj, "11222333000181");
    EXPECT_EQ(x.Tomador.RazaoSocial, "Tomador & Filhos Ltda");
    // In the model the line break is CR LF and the accent is kept; the writer turns the same text
    // into "gestao|segunda linha".
    EXPECT_EQ(x.Servico.Discriminacao, QString::fromUtf8("Consultoria em gestão\r\nsegunda linha"));
}

// The RPS element in each layout: what one writes and the other leaves out.
TEST_F(CidadeSaoPaulo, TheRpsElementOfEachLayout) {
    // mudar edits a freshly loaded note before it is written. The two lists hold pieces of text
    // that have to be in the result or absent from it; a piece with several elements also fixes
    // their order.
    struct Caso {
        const char* nome;
        TVersaoNFSe versao;
        std::function<void(TNFSe&)> mudar;
        QStringList contem, naoContem;
    };
    const Caso casos[] = {
        {"layout 1",
         TVersaoNFSe::ve100,
         [](TNFSe&) {},
         {"<ValorServicos>100</ValorServicos>", "<AliquotaServicos>0.05</AliquotaServicos>",
          "<ISSRetido>false</ISSRetido>", "<CPFCNPJTomador><CNPJ>11222333000181</CNPJ></CPFCNPJTomador>",
          "<Discriminacao>Consultoria em gestao|segunda linha</Discriminacao>",
          "<RazaoSocialTomador>Tomador &amp; Filhos Ltda</RazaoSocialTomador>"},
         {"<ValorPIS>", "ValorFinalCobrado", "<ValorIPI>", "<ExigibilidadeSuspensa>", "<NBS>",
          "<cLocPrestacao>", "<MunicipioPrestacao>"}},
        {"layout 2.00",
         TVersaoNFSe::ve200,
         [](TNFSe& x) {
             // In 2.00 the amount charged goes out as ValorFinalCobrado, and ValorServicos is not
             // written at all.
             x.Servico.Valores.ValorFinalCobrado = 100;
             x.Servico.CodigoNBS = QStringLiteral("115022000");
             // The same field has two names: cLocPrestacao in 2.00, and MunicipioPrestacao in
             // layout 1, where it is expected when the service is taxed elsewhere.
             x.Servico.CodigoMunicipio = QStringLiteral("3550308");
         },
         {"<ValorPIS>0</ValorPIS>", "<ValorCSLL>0</ValorCSLL>", "<ValorFinalCobrado>100</ValorFinalCobrado>",
          "<ValorIPI>0</ValorIPI>", "<ExigibilidadeSuspensa>0</ExigibilidadeSuspensa>",
          "<PagamentoParceladoAntecipado>0</PagamentoParceladoAntecipado>", "<NBS>115022000</NBS>",
          "<cLocPrestacao>3550308</cLocPrestacao>"},
         {"<ValorServicos>"}},
        {"layout 2.00 with a recipient and a reimbursement",
         TVersaoNFSe::ve200,
         [](TNFSe& x) {
             // The numeric country code 1058 has to come out as the two letters BR.
             x.Servico.CodigoPais = 1058;
             TIBSCBSDPS& ib = x.IBSCBS;
             ib.dest.xNome = QStringLiteral("Destinatário no exterior");
             // Written as NaoNIF; the model's own name, cNaoNIF, must not reach the message.
             ib.dest.cNaoNIF = TNaoNIF::tnnDispensado;
             ib.valores.trib.gIBSCBS.cClassTrib = QStringLiteral("000001");
             TdocumentosCollectionItem& d = *ib.valores.gReeRepRes.documentos.New();
             d.docOutro.nDoc = QStringLiteral("77");
             d.docOutro.xDoc = QStringLiteral("Recibo");
             // The enumerator ends in 01, but the element holds "1" without the zero.
             d.tpReeRepRes = TtpReeRepRes::trrr01;
             d.vlrReeRepRes = 10;
         },
         {"<cPaisPrestacao>BR</cPaisPrestacao><IBSCBS>", "<NaoNIF>", "<tpReeRepRes>1</tpReeRepRes>",
          "<cClassTrib>000001</cClassTrib>"},
         {"<cNaoNIF>", "<CST>", "<gDif>", "imovel"}},
        {"layout 2.00, a property by its CIB and a work by its code",
         TVersaoNFSe::ve200,
         [](TNFSe& x) {
             // The registration, the CIB and the work's code are all given. The group is expected
             // to hold the registration and then the CIB; with a CIB present, the code OB-1 is
             // left out.
             x.IBSCBS.imovel.cCIB = QStringLiteral("12345678");
             x.IBSCBS.imovel.inscImobFisc = QStringLiteral("IMB-9");
             x.ConstrucaoCivil.CodigoObra = QStringLiteral("OB-1");
         },
         {"</valores><imovelobra><inscImobFisc>IMB-9</inscImobFisc><cCIB>12345678</cCIB></imovelobra></"
          "IBSCBS>"},
         {"<imovel>", "<cObra>"}},
        {"layout 2.00, a work by its code",
         TVersaoNFSe::ve200,
         [](TNFSe& x) {
             // Without a CIB the work's code identifies the work. The group has to close right
             // after cObra, so the street set on the next line is not written.
             x.IBSCBS.valores.trib.gIBSCBS.cClassTrib = QStringLiteral("000001");
             x.IBSCBS.imovel.ender.xLgr = QStringLiteral("Rua da Obra");
             x.ConstrucaoCivil.CodigoObra = QStringLiteral("OB-1");
         },
         {"<imovelobra><cObra>OB-1</cObra></imovelobra>"},
         {"<imovel>"}},
        {"layout 2.00, a work by its code and the property's registration before it",
         TVersaoNFSe::ve200,
         [](TNFSe& x) {
             // As in the case before, but with a registration: it comes first in the group, then
             // the work's code, and the street is again left out.
             x.IBSCBS.valores.trib.gIBSCBS.cClassTrib = QStringLiteral("000001");
             x.IBSCBS.imovel.ender.xLgr = QStringLiteral("Rua da Obra");
             x.IBSCBS.imovel.inscImobFisc = QStringLiteral("IMB-9");
             x.ConstrucaoCivil.CodigoObra = QStringLiteral("OB-1");
         },
         {"<imovelobra><inscImobFisc>IMB-9</inscImobFisc><cObra>OB-1</cObra></imovelobra>"},
         {"<imovel>", "<cCIB>"}},
        // A version the provider does not support is written as the layout its schemas check.
        {"layout 1.01 as 1",
         TVersaoNFSe::ve101,
         [](TNFSe&) {},
         {"<ValorServicos>100</ValorServicos>"},
         {"<NBS>"}},
        {"no taker document",
         TVersaoNFSe::ve100,
         [](TNFSe& x) {
             // Only the document group disappears; the taker's name is still written.
             x.Tomador.IdentificacaoTomador.CpfCnpj.clear();
             // A value naming an NFe does not make the RPS one.
             x.Servico.Discriminacao = QStringLiteral("Referente à NFe 12");
         },
         {"<RazaoSocialTomador>"},
         {"<CPFCNPJTomador>"}},
        // A taker without a document is named by its NIF in 2.00 alone; a document has letters or digits.
        {"layout 2.00, a taker by its NIF",
         TVersaoNFSe::ve200,
         [](TNFSe& x) {
             // Made of blanks and punctuation only, so it counts as no document and the NIF on the
             // next line is used in its place.
             x.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral(" ./- ");
             x.Tomador.IdentificacaoTomador.Nif = QStringLiteral("NIF-9");
         },
         {"<CPFCNPJTomador><NIF>NIF-9</NIF></CPFCNPJTomador>"},
         {"<CNPJ>"}},
        {"layout 1, a taker's NIF left out",
         TVersaoNFSe::ve100,
         [](TNFSe& x) {
             // Layout 1 has no element for the NIF, so with the document gone the whole group is
             // dropped and not written empty.
             x.Tomador.IdentificacaoTomador.CpfCnpj.clear();
             x.Tomador.IdentificacaoTomador.Nif = QStringLiteral("NIF-9");
         },
         {"<RazaoSocialTomador>"},
         {"<CPFCNPJTomador>", "<NIF>"}},
        {"layout 2.00, an alphanumeric CNPJ before the NIF",
         TVersaoNFSe::ve200,
         [](TNFSe& x) {
             // Fourteen characters with letters among them are still a CNPJ. The letters are kept,
             // and with a document present the NIF is ignored.
             x.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("12ABC34501DE35");
             x.Tomador.IdentificacaoTomador.Nif = QStringLiteral("NIF-9");
         },
         {"<CPFCNPJTomador><CNPJ>12ABC34501DE35</CNPJ></CPFCNPJTomador>"},
         {"<NIF>"}},
        {"taxed elsewhere",
         TVersaoNFSe::ve100,
         [](TNFSe& x) {
             // Comes out as the letter X, and the municipality of the service is then named; the
             // plain layout 1 case expects no such element.
             x.TipoTributacaoRPS = TTipoTributacaoRPS::ttTribnoMunSuspensa;
             x.Servico.CodigoMunicipio = QStringLiteral("3509502");
         },
         {"<TributacaoRPS>X</TributacaoRPS>", "<MunicipioPrestacao>3509502</MunicipioPrestacao>"},
         {}},
        {"withheld, cancelled",
         TVersaoNFSe::ve100,
         [](TNFSe& x) {
             // Two independent flags in one case: the withholding is written as the word true, the
             // status as the letter C.
             x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
             x.StatusRps = TStatusRPS::srCancelado;
         },
         {"<ISSRetido>true</ISSRetido>", "<StatusRPS>C</StatusRPS>"},
         {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Loaded again for every case, so a change made by one case does not reach the next.
        TNFSe& x = carregar().NFSe();
        k.mudar(x);
        // The writer is used directly, without sending. It therefore has to be given the note and
        // the version, and it only points at the note, which stays in the component's list.
        TNFSeW_ISSSaoPaulo w(*prov);
        w.NFSe = &x;
        w.VersaoNFSe = k.versao;
        ASSERT_TRUE(w.GerarXml());
        const QString xml = QString::fromUtf8(w.Document().Xml());
        for (const QString& s : k.contem)
            EXPECT_TRUE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        for (const QString& s : k.naoContem)
            EXPECT_FALSE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        // Read back, the note keeps what it was written with.
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        // x is still compared below, after New() has added a second note, so adding a note must
        // not move the ones already in the list.
        ASSERT_TRUE(lida->LerXML(xml));
        const TNFSe& y = lida->NFSe();
        EXPECT_EQ(y.tpXML, TtpXML::txmlRPS);
        EXPECT_EQ(y.IdentificacaoRps.Numero, x.IdentificacaoRps.Numero);
        EXPECT_EQ(y.TipoTributacaoRPS, x.TipoTributacaoRPS);
        EXPECT_EQ(y.StatusRps, x.StatusRps);
        EXPECT_EQ(y.Servico.Valores.IssRetido, x.Servico.Valores.IssRetido);
        EXPECT_DOUBLE_EQ(y.Servico.Valores.Aliquota, x.Servico.Valores.Aliquota);
        // The opening "<C" fits both CNPJ and CPF but not NIF, so this is true just when the taker
        // was written with a document.
        const bool documento = xml.contains(QStringLiteral("<CPFCNPJTomador><C"));
        // The empty expectation is needed for the " ./- " case, where the note held characters
        // that were never written and so cannot come back.
        EXPECT_EQ(y.Tomador.IdentificacaoTomador.CpfCnpj,
                  documento ? x.Tomador.IdentificacaoTomador.CpfCnpj : QString());
        // Layout 1 leaves the NIF out, so nothing is expected back there, although the note had
        // "NIF-9".
        EXPECT_EQ(y.Tomador.IdentificacaoTomador.Nif,
                  xml.contains(QStringLiteral("<NIF>")) ? x.Tomador.IdentificacaoTomador.Nif : QString());
        EXPECT_EQ(y.IBSCBS.dest.cNaoNIF, x.IBSCBS.dest.cNaoNIF);
        // Only the presence of the name is compared, so a spelling changed by the writer still
        // passes.
        EXPECT_EQ(y.IBSCBS.dest.xNome.isEmpty(), x.IBSCBS.dest.xNome.isEmpty());
    }
}

// The signature text, field by field: registration to 8 (12 in 2.00), series with blanks, number, date, the
// codes, the amounts in cents, the item and the taker; each note's Assinatura is that text signed.
TEST_F(CidadeSaoPaulo, TheRpsSignatureText) {
    // Made of the registration 12345678, the series A filled with blanks to five, the number 123
    // filled with zeros to twelve, the date 20240305 and the taxation letter T.
    const QByteArray base = "12345678A    00000000012320240305T";
    // Each expected text goes on after the base with the status letter, the withholding letter,
    // two amounts in cents of fifteen digits, the item in five, the kind of the taker's document
    // (1 CPF, 2 CNPJ, 3 none) and that document in fourteen. For 100 the first amount is
    // 000000000010000.
    struct Caso {
        const char* nome;
        TVersaoNFSe versao;
        std::function<void(TNFSe&)> mudar;
        QByteArray texto;
    };
    const Caso casos[] = {
        {"layout 1", TVersaoNFSe::ve100, [](TNFSe&) {},
         base + "NN" + "000000000010000" + "000000000000000" + "02660" + "2" + "11222333000181"},
        {"cancelled and withheld", TVersaoNFSe::ve100,
         [](TNFSe& x) {
             x.StatusRps = TStatusRPS::srCancelado;
             x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
             // In binary floating point 10.2 times 100 falls just below 1020, so the cents have to
             // be rounded; cutting the fraction off would give 1019.
             x.Servico.Valores.ValorDeducoes = 10.2;
         },
         base + "CS" + "000000000010000" + "000000000001020" + "02660" + "2" + "11222333000181"},
        {"no taker, a CPF intermediary", TVersaoNFSe::ve100,
         [](TNFSe& x) {
             // Without a taker the kind is 3 and the document fourteen zeros. The intermediary
             // then adds its own kind, its document and its withholding letter: the CPF
             // 123.456.789-09 loses its punctuation and gets three zeros in front, 00012345678909.
             x.Tomador.IdentificacaoTomador.CpfCnpj.clear();
             x.Intermediario.Identificacao.CpfCnpj = QStringLiteral("123.456.789-09");
             x.Intermediario.IssRetido = TnfseSituacaoTributaria::stNormal;
         },
         base + "NN" + "000000000010000" + "000000000000000" + "02660" + "3" + "00000000000000" + "1" +
             "00012345678909" + "N"},
        {"layout 2.00", TVersaoNFSe::ve200, [](TNFSe& x) { x.Servico.Valores.ValorFinalCobrado = 250.5; },
         "000012345678A    00000000012320240305TNN" + QByteArray("000000000025050") + "000000000000000" +
             "02660" + "2" + "11222333000181"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The registration's width and the choice of the amount depend on the layout, so the
        // version has to be set before the text is asked for.
        versao(k.versao);
        TNotaFiscal& n = carregar();
        // Replaces the number of the loaded RPS to match the 000000000123 of the expected texts.
        n.NFSe().IdentificacaoRps.Numero = QStringLiteral("123");
        k.mudar(n.NFSe());
        const QByteArray t = prov->TextoAssinaturaRps(n.NFSe());
        EXPECT_EQ(t, k.texto);
        // Stores the signature in the note itself, from where the comparison below takes it.
        prov->GerarAssinaturaRps(n);
        EXPECT_EQ(n.NFSe().Assinatura, assinado(k.texto));
        // Besides equalling the expected signature, it has to verify against the text, once its
        // Base64 is decoded to bytes.
        EXPECT_TRUE(nfse->SSL().ValidarHash(t, TSSLDgst::dgstSHA1,
                                            QByteArray::fromBase64(n.NFSe().Assinatura.toLatin1()), true));
    }
    // Registration to eight digits, then note number to twelve: 00000987 and 000000000271, twenty
    // characters together.
    EXPECT_EQ(pv::TRUVeNFSeProviderISSSaoPaulo::TextoAssinaturaCancelamento("987", "271"),
              "00000987000000000271");
}

// A series the code page cannot carry is refused naming the field, before anything is sent.
TEST_F(CidadeSaoPaulo, ASignatureTextOutsideTheCodePageIsRefused) {
    TNotaFiscal& n = carregar();
    // U+0141 is a Polish letter outside Latin-1. Replacing it silently would sign a series other
    // than the one in the message, so an error is expected instead.
    n.NFSe().IdentificacaoRps.Serie = QString::fromUtf8("A\u0141");
    const size_t antes = sim->requisicoes().size();
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meLoteAssincrono, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    ASSERT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
    EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QString::fromUtf8("Série do RPS"))) << textos(r.Erros());
    // The refusal has to come while the signature text is built, which is before the request.
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// The batch's header from its notes (dates, transaction flag, count, totals), the sender's kind, the RPS in
// no namespace, each note signed; the city's package and its signature check take the message, "&" and all.
TEST_F(CidadeSaoPaulo, TheBatchHeaderAndItsRps) {
    struct Caso {
        const char* nome;
        QString remetente;
        // One entry for each note of the batch, so the length of this list is also the expected
        // QtdRPS.
        std::vector<std::pair<int, double>> notas; // day, deductions
        bool transacaoPrimeira;
        QStringList contem;
    };
    // The days 10, 2 and 25 are out of order on purpose of the check: dtInicio has to be the
    // earliest, 2, and dtFim the latest, 25, and not those of the first and last note. Three notes
    // of 100 give the total 300. In the second case eleven digits make the sender a CPF, and 10.2
    // is written as 10.20.
    const Caso casos[] = {
        {"three notes",
         QStringLiteral("12.345.678/0001-95"),
         {{10, 0}, {2, 0}, {25, 0}},
         false,
         {"<CPFCNPJRemetente><CNPJ>12345678000195</CNPJ></CPFCNPJRemetente><transacao>false</transacao>"
          "<dtInicio>2024-03-02</dtInicio><dtFim>2024-03-25</dtFim><QtdRPS>3</QtdRPS>"
          "<ValorTotalServicos>300</ValorTotalServicos><ValorTotalDeducoes>0</ValorTotalDeducoes>"}},
        {"a CPF sender, deductions with cents",
         QStringLiteral("123.456.789-09"),
         {{5, 10.2}},
         true,
         {"<CPFCNPJRemetente><CPF>12345678909</CPF></CPFCNPJRemetente><transacao>true</transacao>",
          "<ValorTotalDeducoes>10.20</ValorTotalDeducoes>"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The field takes either document, with punctuation; the header has to hold digits only
        // and to choose the element by their count.
        nfse->Configuracoes().Geral().Emitente.CNPJ = k.remetente;
        responderCom(QStringLiteral("Recepcionar"),
                     respostaSP("EnvioLoteRPS", retorno("RetornoEnvioLoteRPS", "true", QString())));
        // Loading a file appends a note, so the list is emptied first; that also makes index i in
        // the loop the note just loaded.
        nfse->NotasFiscais().Clear();
        for (size_t i = 0; i < k.notas.size(); ++i) {
            ASSERT_TRUE(nfse->NotasFiscais().LoadFromFile(arquivo(QStringLiteral("rps.xml"))));
            TNFSe& x = nfse->NotasFiscais()[int(i)]->NFSe();
            // The file holds the same RPS each time, so every copy gets a number of its own: 15,
            // 16, 17.
            x.IdentificacaoRps.Numero = QString::number(15 + i);
            x.DataEmissao = QDateTime(QDate(2024, 3, k.notas[i].first), QTime(10, 0));
            x.Servico.Valores.ValorDeducoes = k.notas[i].second;
            // Read as (i == 0) == flag. With the flag false, the first note gets "no" and the
            // second and third get "yes"; the header is expected to say false, so the first note
            // decides and not the majority.
            x.Transacao = (i == 0) == k.transacaoPrimeira ? TnfseSimNao::snSim : TnfseSimNao::snNao;
        }
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meLoteAssincrono, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
        const QString m = recebido(QStringLiteral("Recepcionar"));
        EXPECT_TRUE(m.startsWith(QStringLiteral("<PedidoEnvioLoteRPS xmlns=\"") + kNsSaoPaulo +
                                 QStringLiteral("\"><Cabecalho xmlns=\"\" Versao=\"1\">")))
            << m.toStdString();
        for (const QString& s : k.contem)
            EXPECT_TRUE(m.contains(s)) << s.toStdString() << "\n" << m.toStdString();
        // Counts the RPS that open with a signature; equal to the number of notes, it shows that
        // none was sent unsigned.
        EXPECT_EQ(int(m.count(QStringLiteral("<RPS xmlns=\"\"><Assinatura>"))), int(k.notas.size()));
        // The ampersand has to be escaped exactly once in the message that the city parsed.
        EXPECT_TRUE(m.contains(QStringLiteral("Tomador &amp; Filhos Ltda"))) << m.toStdString();
        // The text is built again from the note after sending, so a field changed between signing
        // and sending would show up here.
        for (int i = 0; i < nfse->NotasFiscais().Count(); ++i)
            EXPECT_EQ(nfse->NotasFiscais()[i]->NFSe().Assinatura,
                      assinado(prov->TextoAssinaturaRps(nfse->NotasFiscais()[i]->NFSe())));
    }
}

// One RPS: its own element and header; none or too many refused before sending.
TEST_F(CidadeSaoPaulo, TheSingleRpsAndTheCountChecks) {
    // The component's operation and the city's have different names: GerarNFSe is answered as
    // EnvioRPS.
    responderCom(QStringLiteral("GerarNFSe"),
                 respostaSP("EnvioRPS", retorno("RetornoEnvioRPS", "true", QString())));
    carregar();
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
    EXPECT_EQ(nfse->WebService().Emite().Erros().Count(), 0) << textos(nfse->WebService().Emite().Erros());
    const QString m = recebido(QStringLiteral("GerarNFSe"));
    // The header closes right after the sender: the transaction flag, the dates and the totals
    // belong to the batch and must not appear for a single RPS.
    EXPECT_TRUE(
        m.startsWith(QStringLiteral("<PedidoEnvioRPS xmlns=\"") + kNsSaoPaulo +
                     QStringLiteral("\"><Cabecalho xmlns=\"\" Versao=\"1\"><CPFCNPJRemetente><CNPJ>"
                                    "12345678000195</CNPJ></CPFCNPJRemetente></Cabecalho><RPS xmlns=\"\">")))
        << m.toStdString();

    // The test send: the batch on the test operation.
    responderCom(QStringLiteral("TesteEnvio"),
                 respostaSP("TesteEnvioLoteRPS", retorno("RetornoEnvioLoteRPS", "true", QString())));
    // Sends the note still in the list from the step before. The message is the batch's own
    // element; only the operation it is sent to differs.
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meTeste, false);
    EXPECT_EQ(nfse->WebService().Emite().Erros().Count(), 0) << textos(nfse->WebService().Emite().Erros());
    EXPECT_TRUE(recebido(QStringLiteral("TesteEnvio")).startsWith(QStringLiteral("<PedidoEnvioLoteRPS ")));

    // Taken after the two accepted sends, so the last check covers only the two refused ones.
    const size_t antes = sim->requisicoes().size();
    nfse->NotasFiscais().Clear();
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meLoteAssincrono, false);
    EXPECT_EQ(codigos(nfse->WebService().Emite().Erros()), QStringList{"X002"});
    // The limit is lowered to one and two notes are loaded, the smallest number that passes it,
    // which gives X003. The empty list before it gives X002.
    prov->GetConfigGeral().NumMaxRpsGerar = 1;
    carregar();
    ASSERT_TRUE(nfse->NotasFiscais().LoadFromFile(arquivo(QStringLiteral("rps.xml"))));
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
    EXPECT_EQ(codigos(nfse->WebService().Emite().Erros()), QStringList{"X003"});
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// The send answer: the first key read, the city's errors with the RPS they name, alerts without text
// dropped; a page that is no answer, a cut RetornoXML and an empty body each a clear error.
TEST_F(CidadeSaoPaulo, TheSendAnswers) {
    const QString chave = QStringLiteral(
        "<ChaveNFeRPS xmlns=\"\"><ChaveNFe><InscricaoPrestador>12345678</InscricaoPrestador><NumeroNFe>901"
        "</NumeroNFe><CodigoVerificacao>AB12CD34</CodigoVerificacao></ChaveNFe><ChaveRPS><InscricaoPrestador>"
        "12345678</InscricaoPrestador><SerieRPS>A</SerieRPS><NumeroRPS>15</NumeroRPS></ChaveRPS></"
        "ChaveNFeRPS>");
    // One error that names its RPS, one alert with an empty description and one with text, so that
    // a single answer covers all three treatments.
    const QString erro = QStringLiteral(
        "<Erro xmlns=\"\"><Codigo>1203</Codigo><Descricao>RPS já convertido &amp; aceito</Descricao>"
        "<ChaveRPS><InscricaoPrestador>12345678</InscricaoPrestador><SerieRPS>A</SerieRPS><NumeroRPS>15"
        "</NumeroRPS></ChaveRPS></Erro><Alerta xmlns=\"\"><Codigo>1</Codigo><Descricao></Descricao></Alerta>"
        "<Alerta xmlns=\"\"><Codigo>224</Codigo><Descricao>Tomador sem e-mail</Descricao></Alerta>");
    // The document is cut before it is wrapped: 90 characters end inside the start tag of
    // Cabecalho, while the envelope around it stays complete. The failure therefore has to be
    // found when RetornoXML is parsed, not before.
    const std::string cortada =
        respostaSP("EnvioLoteRPS", retorno("RetornoEnvioLoteRPS", "true", chave).left(90));
    struct Caso {
        const char* nome;
        std::string corpo;
        int status;
        QStringList erros;
    };
    // X999 stands for an answer that could not be read, X201 for one that was read and held
    // nothing.
    const Caso casos[] = {
        {"accepted", respostaSP("EnvioLoteRPS", retorno("RetornoEnvioLoteRPS", "true", chave)), 200, {}},
        {"refused", respostaSP("EnvioLoteRPS", retorno("RetornoEnvioLoteRPS", "false", erro)), 200, {"1203"}},
        {"an HTML page", "<html><body><h1>Manutenção</h1></body></html>", 200, {"X999"}},
        {"a cut RetornoXML", cortada, 200, {"X999"}},
        {"an empty RetornoXML", respostaSP("EnvioLoteRPS", QString()), 200, {"X201"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        responderCom(QStringLiteral("Recepcionar"), k.corpo, k.status);
        carregar();
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meLoteAssincrono, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros()) << r.ArquivoRetorno.toStdString();
        // An error text must not carry raw markup to the user, whatever page came back.
        for (int i = 0; i < r.Erros().Count(); ++i)
            EXPECT_FALSE(r.Erros()[i]->Descricao.contains(QLatin1Char('<'))) << textos(r.Erros());
        // A send answer brings keys and no note, so no note document may be stored, even on
        // success.
        EXPECT_EQ(nfse->NotasFiscais()[0]->XmlNfse(), QString());
        if (k.erros.isEmpty()) {
            EXPECT_TRUE(r.Sucesso);
            // The situation is the text of the header's Sucesso, and the batch number 4471 comes
            // from the same header.
            EXPECT_EQ(r.Situacao, "true");
            EXPECT_EQ(r.NumeroLote, "4471");
            EXPECT_EQ(r.NumeroNota, "901");
            EXPECT_EQ(r.CodigoVerificacao, "AB12CD34");
            EXPECT_EQ(r.NumeroRps, "15");
            EXPECT_EQ(r.SerieRps, "A");
        } else if (k.erros == QStringList{"1203"}) {
            EXPECT_EQ(r.Erros()[0]->Descricao, QString::fromUtf8("RPS já convertido & aceito"));
            // The RPS named by the error is put into Correcao in the form number/series, here
            // 15/A.
            EXPECT_EQ(r.Erros()[0]->Correcao, QString::fromUtf8("Numero/Série Rps: 15/A"));
            // Two alerts were sent; the one with an empty description is not kept.
            ASSERT_EQ(r.Alertas().Count(), 1);
            EXPECT_EQ(r.Alertas()[0]->Codigo, "224");
        }
    }
}

// The batch answer keys every RPS: each note takes the number and code of its own key, matched by RPS number
// and series; "Sucesso" false without the city's errors is no success.
TEST_F(CidadeSaoPaulo, EveryRpsOfTheBatchTakesItsOwnKey) {
    // The verification code is made from the note number, so a code given to the wrong note is
    // visible: 901 goes with CV901.
    const auto chave = [](const char* nfe, const char* rps) {
        return QStringLiteral(
                   "<ChaveNFeRPS xmlns=\"\"><ChaveNFe><InscricaoPrestador>12345678</InscricaoPrestador>"
                   "<NumeroNFe>%1</NumeroNFe><CodigoVerificacao>CV%1</CodigoVerificacao></ChaveNFe>"
                   "<ChaveRPS><InscricaoPrestador>12345678</InscricaoPrestador><SerieRPS>A</SerieRPS>"
                   "<NumeroRPS>%2</NumeroRPS></ChaveRPS></ChaveNFeRPS>")
            .arg(QLatin1String(nfe), QLatin1String(rps));
    };
    // Returns the component's own response object, which the next send fills again, so its checks
    // have to come before the next call. EXPECT is used inside because the ASSERT macros need a
    // function that returns nothing.
    const auto enviar = [&](const char* sucesso, const QString& corpo) {
        responderCom(QStringLiteral("Recepcionar"),
                     respostaSP("EnvioLoteRPS", retorno("RetornoEnvioLoteRPS", sucesso, corpo)));
        nfse->NotasFiscais().Clear();
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(nfse->NotasFiscais().LoadFromFile(arquivo(QStringLiteral("rps.xml"))));
            nfse->NotasFiscais()[i]->NFSe().IdentificacaoRps.Numero = QString::number(15 + i);
        }
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meLoteAssincrono, false);
        return &nfse->WebService().Emite();
    };
    // The keys come in the reverse order of the notes, so matching by position would give 902 to
    // the first note.
    TNFSeEmiteResponse* r = enviar("true", chave("902", "16") + chave("901", "15"));
    EXPECT_EQ(codigos(r->Erros()), QStringList()) << textos(r->Erros());
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero + QLatin1Char('/') +
                  nfse->NotasFiscais()[0]->NFSe().CodigoVerificacao,
              "901/CV901");
    EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().Numero + QLatin1Char('/') +
                  nfse->NotasFiscais()[1]->NFSe().CodigoVerificacao,
              "902/CV902");
    EXPECT_EQ(r->Resumos().Count(), 2);

    // The flag says failure and nothing explains it; the component has to add an error of its own,
    // X230, for the user to see something.
    r = enviar("false", QString());
    EXPECT_EQ(codigos(r->Erros()), QStringList{"X230"}) << textos(r->Erros());
    EXPECT_FALSE(r->Sucesso);
}

// A key completes only the note of its own RPS: another series or an RPS not sent is an alert naming it,
// and no note of the batch takes its number.
TEST_F(CidadeSaoPaulo, AKeyOfAnRpsNotSentCompletesNoNote) {
    // Like the lambda of the previous test, with the series as a third value, because here number
    // and series have to match together.
    const auto chave = [](const char* nfe, const char* serie, const char* rps) {
        return QStringLiteral(
                   "<ChaveNFeRPS xmlns=\"\"><ChaveNFe><NumeroNFe>%1</NumeroNFe><CodigoVerificacao>CV%1"
                   "</CodigoVerificacao></ChaveNFe><ChaveRPS><SerieRPS>%2</SerieRPS><NumeroRPS>%3</NumeroRPS>"
                   "</ChaveRPS></ChaveNFeRPS>")
            .arg(QLatin1String(nfe), QLatin1String(serie), QLatin1String(rps));
    };
    // 903 has the right number with another series, 904 a number that was not sent. 901 writes its
    // RPS as "015", which still has to match 15, so leading zeros do not count.
    responderCom(QStringLiteral("Recepcionar"),
                 respostaSP("EnvioLoteRPS", retorno("RetornoEnvioLoteRPS", "true",
                                                    chave("903", "B", "15") + chave("904", "A", "99") +
                                                        chave("901", "A", "015"))));
    nfse->NotasFiscais().Clear();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(nfse->NotasFiscais().LoadFromFile(arquivo(QStringLiteral("rps.xml"))));
        nfse->NotasFiscais()[i]->NFSe().IdentificacaoRps.Numero = QString::number(15 + i);
    }
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meLoteAssincrono, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "901");
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().CodigoVerificacao, "CV901");
    // RPS 16 got no key at all; it must not be given one of the two left over.
    EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().Numero, QString());
    // One alert for each unmatched key, in the order of the answer. The batch itself remains
    // without errors.
    ASSERT_EQ(r.Alertas().Count(), 2) << textos(r.Alertas());
    EXPECT_TRUE(r.Alertas()[0]->Descricao.contains(QStringLiteral("RPS 15 série 'B'")));
    EXPECT_TRUE(r.Alertas()[1]->Descricao.contains(QStringLiteral("NFS-e 904")));
}

// The batch situation in words, from the header's Sucesso.
TEST_F(CidadeSaoPaulo, TheBatchSituation) {
    // "talvez" is neither of the two known words: it is kept as the situation, and the description
    // stays empty rather than guessing one.
    const std::pair<const char*, const char*> casos[] = {
        {"true", "Lote Processado com Sucesso"}, {"false", "Lote Processado com Erro"}, {"talvez", ""}};
    for (const auto& [sucesso, descricao] : casos) {
        SCOPED_TRACE(sucesso);
        responderCom(
            QStringLiteral("ConsultarSituacao"),
            respostaSP("ConsultaInformacoesLote", retorno("RetornoInformacoesLote", sucesso, QString())));
        // São Paulo asks by batch number, so the protocol is left empty and the number goes in the
        // second argument.
        nfse->ConsultarSituacao(QString(), QStringLiteral("4471"));
        TNFSeConsultaSituacaoResponse& r = nfse->WebService().ConsultaSituacao();
        EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
        EXPECT_EQ(r.Situacao, sucesso);
        EXPECT_EQ(r.DescSituacao, QString::fromUtf8(descricao));
        EXPECT_EQ(r.NumeroLote, "4471");
    }
    EXPECT_TRUE(recebido(QStringLiteral("ConsultarSituacao"))
                    .contains(QStringLiteral("<NumeroLote>4471</NumeroLote><InscricaoPrestador>12345678"
                                             "</InscricaoPrestador></Cabecalho>")));
    // Without a batch number there is nothing to ask for, which gives X111.
    nfse->ConsultarSituacao(QString(), QString());
    EXPECT_EQ(codigos(nfse->WebService().ConsultaSituacao().Erros()), QStringList{"X111"});
}

// A query's notes: each NFe into the note of its number or RPS, else a new note; none is "X203"; an NFe
// that cannot be read stores none of the answer; an escaped "<" of a description stays text.
TEST_F(CidadeSaoPaulo, TheNotesOfAQuery) {
    struct Caso {
        const char* nome;
        QString corpo;
        QStringList erros;
        // The length of the note list afterwards, the loaded RPS 15 included.
        int notas;
    };
    // The loaded RPS is number 15. Answered with 15 and 16, it takes the first and a new note
    // takes the second, which makes two. Answered with 99 alone, it stays as it was beside a new
    // note, again two. In the last case the value "cem" spoils only the second NFe, yet the first,
    // good one must not be stored either.
    const Caso casos[] = {
        {"two notes, one of them ours", nfe("901", "15") + nfe("905", "16"), {}, 2},
        {"an NFe of another RPS", nfe("907", "99"), {}, 2},
        {"an echoed markup", nfe("901", "15", QStringLiteral("Pe&lt;a&gt; &amp; serviço")), {}, 1},
        {"none", QString(), {"X203"}, 1},
        {"one unreadable", nfe("901", "15") + nfe("905", "16").replace(">100<", ">cem<"), {"X999"}, 1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Leaves exactly one note in the list, which is what the expected counts start from.
        carregar();
        responderCom(QStringLiteral("ConsultarLote"),
                     respostaSP("ConsultaLote", retorno("RetornoConsulta", "true", k.corpo)));
        nfse->ConsultarLoteRps(QString(), QStringLiteral("4471"));
        TNFSeConsultaLoteRpsResponse& r = nfse->WebService().ConsultaLoteRps();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        ASSERT_EQ(nfse->NotasFiscais().Count(), k.notas);
        TNotaFiscal& nossa = *nfse->NotasFiscais()[0];
        if (!k.erros.isEmpty()) {
            EXPECT_EQ(nossa.XmlNfse(), QString());
            continue;
        }
        // The case is recognised by the beginning of its name, so renaming it in the table would
        // send it to the checks below.
        if (QByteArray(k.nome).startsWith("an NFe of another")) {
            EXPECT_EQ(nossa.XmlNfse(), QString());
            EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().Numero, "907");
            continue;
        }
        EXPECT_EQ(nossa.NFSe().Numero, "901");
        EXPECT_EQ(nossa.NFSe().tpXML, TtpXML::txmlNFSe);
        EXPECT_EQ(nossa.NFSe().CodigoVerificacao, "AB12CD34");
        // The answer holds 0.05, the model 5.
        EXPECT_DOUBLE_EQ(nossa.NFSe().Servico.Valores.Aliquota, 5);
        EXPECT_EQ(nossa.NFSe().Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
        EXPECT_EQ(nossa.NFSe().Prestador.RazaoSocial, "Prestadora & Cia");
        // With two notes the second is checked as the new one, for RPS 16. With one note the case
        // is the echoed markup: its "<" was escaped in the note and once more in RetornoXML, and
        // each reading removes one layer, leaving "Pe<a>" as text.
        if (k.notas == 2)
            EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().IdentificacaoRps.Numero, "16");
        else
            EXPECT_EQ(nossa.NFSe().Servico.Discriminacao, QString::fromUtf8("Pe<a> & serviço"));
    }
    EXPECT_TRUE(
        recebido(QStringLiteral("ConsultarLote")).contains(QStringLiteral("<NumeroLote>4471</NumeroLote>")));
}

// The forms of São Paulo's answers: RetornoXML holding the document escaped (the city's own form), as
// CDATA, inline, alone in CDATA, the root under a prefix; the document in another family's namespace, a key
// or note without its number, and Latin-1 bytes under a UTF-8 declaration are refused.
std::vector<FormaResposta> formasSP(const QString& documento, const QString& raiz) {
    std::vector<FormaResposta> formas;
    // Only the root's start and end tags get the prefix, and both have to change for the text to
    // stay well-formed. The elements below need none, as they are in no namespace.
    QString prefixada = documento;
    prefixada.replace(QLatin1Char('<') + raiz + QStringLiteral(" xmlns="),
                      QStringLiteral("<p1:") + raiz + QStringLiteral(" xmlns:p1="));
    prefixada.replace(QStringLiteral("</") + raiz + QLatin1Char('>'),
                      QStringLiteral("</p1:") + raiz + QLatin1Char('>'));
    // Taken by value, because the entry is changed before it is stored. Two forms shared with
    // other cities prefix every element, which would be wrong here, so they are replaced by forms
    // with a prefixed root.
    for (FormaResposta f : formasDaResposta(documento, kNsSaoPaulo)) {
        // The children of a São Paulo document are unqualified: only its root takes a prefix.
        if (QByteArray(f.nome).startsWith("every element prefixed"))
            f = {"the root prefixed", prefixada, true};
        else if (QByteArray(f.nome).startsWith("prefixed, in CDATA"))
            f = {"the root prefixed, in CDATA",
                 QStringLiteral("<RetornoXML><![CDATA[") + prefixada + QStringLiteral("]]></RetornoXML>"),
                 true};
        // The shared forms name the element outputXML; this city's is RetornoXML, and the longer
        // match with ">" covers its start and end tags.
        f.corpo.replace(QStringLiteral("outputXML>"), QStringLiteral("RetornoXML>"));
        formas.push_back(f);
    }
    formas.push_back(
        {"escaped in RetornoXML, the city's form",
         QStringLiteral("<RetornoXML>") + documento.toHtmlEscaped() + QStringLiteral("</RetornoXML>"), true});
    return formas;
}

// The body as the city's server sends it: UTF-8 as declared, or Latin-1 bytes under that declaration.
std::string corpoSP(const char* operacao, const QString& corpo, bool latin1) {
    // The body is placed as it is, because the forms already contain RetornoXML where they use it.
    const std::string e =
        envelopeResposta(QString::fromLatin1(operacao) + QStringLiteral("Response"),
                         QStringLiteral("xmlns=\"") + kNsSaoPaulo + QLatin1Char('"'), corpo);
    // Decodes the UTF-8 and writes the same characters as Latin-1 bytes, leaving any declaration
    // in the text untouched. It makes a difference only where the text has accented letters, so
    // the documents given to it need at least one.
    return latin1 ? QString::fromStdString(e).toLatin1().toStdString() : e;
}

// Runs every form through a send and through a query by RPS. Forms marked as equal have to give
// the same number, code and accented text; the others have to give an error and leave the note
// without a number.
TEST_F(CidadeSaoPaulo, EveryFormOfTheAnswersReadsTheSame) {
    // The "ç" in the alert gives the Latin-1 case a byte that is not valid UTF-8.
    const QString chave = QStringLiteral(
        "<ChaveNFeRPS xmlns=\"\"><ChaveNFe><InscricaoPrestador>12345678</InscricaoPrestador><NumeroNFe>901"
        "</NumeroNFe><CodigoVerificacao>AB12CD34</CodigoVerificacao></ChaveNFe><ChaveRPS><InscricaoPrestador>"
        "12345678</InscricaoPrestador><SerieRPS>A</SerieRPS><NumeroRPS>15</NumeroRPS></ChaveRPS></"
        "ChaveNFeRPS><Alerta xmlns=\"\"><Codigo>224</Codigo><Descricao>Tomador sem endereço</Descricao>"
        "</Alerta>");
    const QString envio = retorno("RetornoEnvioLoteRPS", "true", chave);
    QString consulta = retorno("RetornoConsulta", "true", nfe("901", "15"));
    // The plain query answer is ASCII only; this name brings in the accents that the Latin-1 case
    // needs.
    consulta.replace(QStringLiteral("Prestadora &amp; Cia"), QStringLiteral("Prestadora São João"));
    // Works on a copy, so the good document remains available for the forms built after it.
    const auto semNumero = [](QString d) { return d.remove(QStringLiteral("<NumeroNFe>901</NumeroNFe>")); };

    std::vector<FormaResposta> formasEnvio = formasSP(envio, QStringLiteral("RetornoEnvioLoteRPS"));
    // Added to the shared forms: a key without its note number is well-formed and says "true", but
    // it has nothing to complete a note with.
    formasEnvio.push_back({"the key's note number dropped", semNumero(envio), false});
    formasEnvio.push_back({"Latin-1 bytes under a UTF-8 declaration", envio, false});
    for (const FormaResposta& f : formasEnvio) {
        SCOPED_TRACE(std::string("EnvioLoteRPS: ") + f.nome);
        // The encoding is chosen by the case's name, so the name has to keep its beginning.
        const bool latin1 = QByteArray(f.nome).startsWith("Latin-1");
        responderCom(QStringLiteral("Recepcionar"), corpoSP("EnvioLoteRPS", f.corpo, latin1));
        carregar();
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meLoteAssincrono, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        if (!f.valeIgual) {
            EXPECT_FALSE(r.Sucesso);
            ASSERT_GT(r.Erros().Count(), 0);
            // A refused answer must leave nothing behind in the note, not even part of a key.
            EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, QString());
            if (latin1)
                EXPECT_TRUE(textos(r.Erros()).find("não são UTF-8") != std::string::npos)
                    << textos(r.Erros());
            continue;
        }
        EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
        EXPECT_EQ(r.NumeroNota, "901") << textos(r.Erros());
        EXPECT_EQ(r.CodigoVerificacao, "AB12CD34");
        EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "901");
        ASSERT_EQ(r.Alertas().Count(), 1);
        // The accent has to survive every form, which shows that the text was decoded once and
        // with the right encoding.
        EXPECT_EQ(r.Alertas()[0]->Descricao, QString::fromUtf8("Tomador sem endereço"));
    }

    // The same forms around a whole note, where a good answer fills the loaded RPS and a refused
    // one stores no document.
    std::vector<FormaResposta> formasConsulta = formasSP(consulta, QStringLiteral("RetornoConsulta"));
    formasConsulta.push_back({"the note's number dropped", semNumero(consulta), false});
    formasConsulta.push_back({"Latin-1 bytes under a UTF-8 declaration", consulta, false});
    for (const FormaResposta& f : formasConsulta) {
        SCOPED_TRACE(std::string("ConsultaNFe: ") + f.nome);
        const bool latin1 = QByteArray(f.nome).startsWith("Latin-1");
        responderCom(QStringLiteral("ConsultarNFSe"), corpoSP("ConsultaNFe", f.corpo, latin1));
        carregar();
        // Asks for the number and series of the loaded RPS, so a good answer completes that note
        // and adds none.
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
        TNotaFiscal& nossa = *nfse->NotasFiscais()[0];
        if (!f.valeIgual) {
            EXPECT_FALSE(r.Sucesso);
            ASSERT_GT(r.Erros().Count(), 0);
            EXPECT_EQ(nossa.NFSe().Numero, QString());
            EXPECT_EQ(nossa.XmlNfse(), QString());
            if (latin1)
                EXPECT_TRUE(textos(r.Erros()).find("não são UTF-8") != std::string::npos)
                    << textos(r.Erros());
            continue;
        }
        EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
        EXPECT_EQ(nossa.NFSe().Numero, "901") << textos(r.Erros());
        EXPECT_EQ(nossa.NFSe().CodigoVerificacao, "AB12CD34");
        EXPECT_EQ(nossa.NFSe().Prestador.RazaoSocial, QString::fromUtf8("Prestadora São João"));
    }
}

// ISSRetido of an answer's note: "true" alone is a withholding, no element none; another text in the city's
// note is an alert naming it, the note kept without a withholding, and in an RPS read back it is refused.
TEST_F(CidadeSaoPaulo, TheWithholdingFlagAnUnknownOneAnAlertInANoteARefusalInAnRps) {
    const QString base = nfe("901", "15");
    // The three inputs are "true", no element at all, and the unknown "S". Only the first is a
    // withholding.
    const std::pair<QString, TnfseSituacaoTributaria> casos[] = {
        {QString(base).replace("<ISSRetido>false</ISSRetido>", "<ISSRetido>true</ISSRetido>"),
         TnfseSituacaoTributaria::stRetencao},
        {QString(base).remove("<ISSRetido>false</ISSRetido>"), TnfseSituacaoTributaria::stNormal},
        {QString(base).replace(">false<", ">S<"), TnfseSituacaoTributaria::stNormal},
    };
    for (const auto& [xml, esperado] : casos) {
        TNotaFiscal* n = nfse->NotasFiscais().New();
        ASSERT_TRUE(n->LerXML(xml));
        EXPECT_EQ(n->NFSe().Numero, "901");
        EXPECT_EQ(n->NFSe().Servico.Valores.IssRetido, esperado);
        // Compares two truth values, so the alert has to be there for "S" and must be absent for
        // the other two.
        EXPECT_EQ(n->Alertas().startsWith(QStringLiteral("ISSRetido: 'S'")), xml.contains(">S<"))
            << n->Alertas().toStdString();
    }
    QFile f(arquivoNota);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString rps = QString::fromUtf8(f.readAll());
    // replace does nothing when its text is not found, so this makes sure that the next step
    // really changes the flag.
    ASSERT_TRUE(rps.contains(QStringLiteral("<ISSRetido>false<")));
    // The same "S" that is an alert in the city's note is an exception in an RPS, which is a
    // document the user is still going to send.
    EXPECT_THROW(
        nfse->NotasFiscais().New()->LerXML(QString(rps).replace("<ISSRetido>false<", "<ISSRetido>S<")),
        std::exception);
}

// The kind and the status of an RPS or of an answer's note read by the city's codes; a text that is none
// of them refuses an RPS rather than reading it as a plain RPS or as a cancelled one, and in the city's note
// is an alert naming element and value, the note kept with the kind it held.
TEST_F(CidadeSaoPaulo, TheKindAndStatusReadStrictlyAnRpsRefusedANoteKeptWithAnAlert) {
    QFile f(arquivoNota);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString rps = QString::fromUtf8(f.readAll());
    const QString nota = nfe("901", "15");
    const QString tipo = QStringLiteral("<TipoRPS>RPS</TipoRPS>"),
                  status = QStringLiteral("<StatusRPS>N</StatusRPS>");
    // The first two fields are references to the strings above and not copies, so those have to
    // outlive the table. alerta is null where no alert is expected.
    const struct {
        const QString& base;
        const QString& de;
        const char* para;
        bool lido;
        TTipoRPS tipo;
        TStatusRPS status;
        const char* alerta;
    } casos[] = {
        {rps, tipo, "<TipoRPS>RPS-M</TipoRPS>", true, TTipoRPS::trNFConjugada, TStatusRPS::srNormal, nullptr},
        {rps, status, "<StatusRPS>C</StatusRPS>", true, TTipoRPS::trRPS, TStatusRPS::srCancelado, nullptr},
        {nota, tipo, "<TipoRPS>RPS-C</TipoRPS>", true, TTipoRPS::trCupom, TStatusRPS::srNormal, nullptr},
        {rps, tipo, "<TipoRPS>NF</TipoRPS>", false, TTipoRPS::trRPS, TStatusRPS::srNormal, nullptr},
        {rps, status, "<StatusRPS>X</StatusRPS>", false, TTipoRPS::trRPS, TStatusRPS::srNormal, nullptr},
        {nota, tipo, "<TipoRPS>RPS-X</TipoRPS>", true, TTipoRPS::trRPS, TStatusRPS::srNormal,
         "TipoRPS: 'RPS-X'"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.para);
        // Makes sure that the text to be replaced is there; otherwise the unchanged document would
        // be read and prove nothing.
        ASSERT_TRUE(k.base.contains(k.de));
        const QString xml = QString(k.base).replace(k.de, QString::fromUtf8(k.para));
        TNotaFiscal* n = nfse->NotasFiscais().New();
        if (!k.lido) {
            // Refused with an exception, so there is no half-read result to compare.
            EXPECT_THROW(n->LerXML(xml), std::exception);
            continue;
        }
        ASSERT_TRUE(n->LerXML(xml));
        // For the unknown "RPS-X" the expected kind is the plain RPS that the note had before
        // reading.
        EXPECT_EQ(n->NFSe().IdentificacaoRps.Tipo, k.tipo);
        EXPECT_EQ(n->NFSe().StatusRps, k.status);
        if (!k.alerta) {
            EXPECT_TRUE(n->Alertas().isEmpty()) << n->Alertas().toStdString();
            continue;
        }
        EXPECT_TRUE(n->Alertas().startsWith(QString::fromUtf8(k.alerta))) << n->Alertas().toStdString();
        // The stored document keeps the city's own text, unknown value included; only the field
        // read from it falls back.
        EXPECT_TRUE(n->XmlNfse().contains(QString::fromUtf8(k.para))) << n->XmlNfse().toStdString();
    }
}

// The intermediary's and the issuer's document under the city's names: "CNPJ" for fourteen digits, "CPF"
// otherwise, read back from either.
TEST_F(CidadeSaoPaulo, ThePartiesDocumentsUnderTheCitysNames) {
    // Has to be the same text as in nfe(), as the replacement further down looks for it.
    const QString prestador =
        QStringLiteral("<CPFCNPJPrestador><CNPJ>12345678000195</CNPJ></CPFCNPJPrestador>");
    const std::pair<const char*, const char*> casos[] = {{"12.345.678/0001-95", "CNPJ"},
                                                         {"123.456.789-09", "CPF"}};
    for (const auto& [documento, elemento] : casos) {
        SCOPED_TRACE(elemento);
        const QString digitos =
            QString::fromLatin1(documento).remove(QRegularExpression(QStringLiteral("\\D")));
        // Begins with ">" and ends with "</", so it fits between two copies of a group's name:
        // "<CPFCNPJPrestador", then "><CNPJ>12345678000195</CNPJ></", then "CPFCNPJPrestador>".
        const QString grupo = QStringLiteral("><%1>%2</%1></").arg(QLatin1String(elemento), digitos);
        TNFSe& x = carregar().NFSe();
        // Given with its punctuation; both the written element and the value read back are
        // expected to hold digits only.
        x.Intermediario.Identificacao.CpfCnpj = QString::fromLatin1(documento);
        TNFSeW_ISSSaoPaulo w(*prov);
        w.NFSe = &x;
        ASSERT_TRUE(w.GerarXml());
        const QString xml = QString::fromUtf8(w.Document().Xml());
        EXPECT_TRUE(xml.contains(QStringLiteral("<CPFCNPJIntermediario") + grupo +
                                 QStringLiteral("CPFCNPJIntermediario>")))
            << xml.toStdString();
        TNotaFiscal* rps = nfse->NotasFiscais().New();
        ASSERT_TRUE(rps->LerXML(xml));
        EXPECT_EQ(rps->NFSe().Intermediario.Identificacao.CpfCnpj, digitos);
        TNotaFiscal* nota = nfse->NotasFiscais().New();
        // The issuer's document is checked on the reading side, by placing the same group in an
        // answer's note.
        ASSERT_TRUE(nota->LerXML(nfe("901", "15")
                                     .replace(prestador, QStringLiteral("<CPFCNPJPrestador") + grupo +
                                                             QStringLiteral("CPFCNPJPrestador>"))));
        EXPECT_EQ(nota->NFSe().Prestador.IdentificacaoPrestador.CpfCnpj, digitos);
    }
}

// The city's IBS/CBS figures of an issued note, where the note model keeps them.
TEST_F(CidadeSaoPaulo, TheIbsCbsFiguresOfAnAnswer) {
    TNotaFiscal* n = nfse->NotasFiscais().New();
    ASSERT_TRUE(
        n->LerXML(QString(nfe("901", "15"))
                      .replace(QStringLiteral("</NFe>"),
                               QStringLiteral("<RetornoComplementarIBSCBS><ValorBCIBSCBS>100.00"
                                              "</ValorBCIBSCBS><ValorAliqCBS>0.90</ValorAliqCBS>"
                                              "<ValorIBS>0.10</ValorIBS><ValorRegularCBS>0.85"
                                              "</ValorRegularCBS></RetornoComplementarIBSCBS></NFe>"))));
    // These figures belong to the issued note, under infNFSe; they are separate from the IBSCBS
    // group of the RPS that the writer tests fill.
    const TIBSCBSNfse& ib = n->NFSe().infNFSe.IBSCBS;
    EXPECT_DOUBLE_EQ(ib.valores.vBC, 100);
    // Each amount differs from the others, so a value read into the wrong field would be noticed.
    EXPECT_DOUBLE_EQ(ib.valores.fed.pCBS, 0.9);
    EXPECT_DOUBLE_EQ(ib.totCIBS.gIBS.vIBSTot, 0.1);
    EXPECT_DOUBLE_EQ(ib.totCIBS.gTribRegular.vTribRegCBS, 0.85);
}

// The queries' requests: the RPS key, the note's number, a period of notes issued or received; a range
// is refused without sending, as the city would answer another question.
TEST_F(CidadeSaoPaulo, TheQueryRequests) {
    // A successful answer without notes. Every accepted query below therefore ends in X203, which
    // is expected, while the request it sent can still be examined.
    const std::string vazio = respostaSP("ConsultaNFe", retorno("RetornoConsulta", "true", QString()));
    responderCom(QStringLiteral("ConsultarNFSe"), vazio);
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSeporRps().Erros()), QStringList{"X203"});
    EXPECT_TRUE(
        recebido(QStringLiteral("ConsultarNFSe"))
            .contains(QStringLiteral("</Cabecalho><Detalhe xmlns=\"\"><ChaveRPS><InscricaoPrestador>"
                                     "12345678</InscricaoPrestador><SerieRPS>A</SerieRPS><NumeroRPS>15"
                                     "</NumeroRPS></ChaveRPS></Detalhe>")));
    // The number goes into ChaveNFe, where the query by RPS uses ChaveRPS.
    nfse->ConsultarNFSePorNumero(QStringLiteral("271"));
    EXPECT_TRUE(recebido(QStringLiteral("ConsultarNFSe"))
                    .contains(QStringLiteral("<ChaveNFe><InscricaoPrestador>12345678</InscricaoPrestador>"
                                             "<NumeroNFe>271</NumeroNFe></ChaveNFe>")));

    // im is the registration given to the query and naoContem a text that must not be sent; when
    // it is empty that check is skipped.
    struct Periodo {
        TtpConsulta tipo;
        const char* operacao;
        QString im;
        QString contem, naoContem;
    };
    // Services provided ask by the provider's document, and "1234-5678" loses its dash. Services
    // taken ask by the taker's, here a CPF, and with no registration the Inscricao element is left
    // out.
    const Periodo periodos[] = {
        {TtpConsulta::tcServicoPrestado, "ConsultarNFSeServicoPrestado", QStringLiteral("1234-5678"),
         "<CPFCNPJ><CNPJ>12345678000195</CNPJ></CPFCNPJ><Inscricao>12345678</Inscricao>"
         "<dtInicio>2024-03-01</dtInicio><dtFim>2024-03-31</dtFim><NumeroPagina>2</NumeroPagina>",
         QString()},
        {TtpConsulta::tcServicoTomado, "ConsultarNFSeServicoTomado", QString(),
         "<CPFCNPJ><CPF>12345678909</CPF></CPFCNPJ><dtInicio>", "<Inscricao"},
    };
    for (const Periodo& k : periodos) {
        SCOPED_TRACE(k.operacao);
        responderCom(QString::fromLatin1(k.operacao), vazio);
        TNFSeConsultaNFSeResponse& c = nfse->WebService().ConsultaNFSe();
        // Removes the errors and the filter of the query before, as the filter is part of this
        // response object.
        c.Clear();
        TInfConsultaNFSe& i = c.InfConsultaNFSe();
        i.tpConsulta = k.tipo;
        i.CNPJPrestador = QStringLiteral("12.345.678/0001-95");
        i.CNPJTomador = QStringLiteral("123.456.789-09");
        i.DataInicial = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
        i.DataFinal = QDateTime(QDate(2024, 3, 31), QTime(0, 0));
        i.IMPrestador = k.im;
        i.Pagina = 2;
        nfse->ConsultarNFSe();
        EXPECT_EQ(codigos(c.Erros()), QStringList{"X203"}) << textos(c.Erros());
        const QString m = recebido(QString::fromLatin1(k.operacao));
        EXPECT_TRUE(m.contains(k.contem)) << m.toStdString();
        if (!k.naoContem.isEmpty())
            EXPECT_FALSE(m.contains(k.naoContem)) << m.toStdString();
    }

    // The notes issued with no registration: the empty element is written, and the package refuses it.
    TNFSeConsultaNFSeResponse& c = nfse->WebService().ConsultaNFSe();
    // Only the kind and the registration are changed; the documents and dates are still those of
    // the last round above.
    c.InfConsultaNFSe().tpConsulta = TtpConsulta::tcServicoPrestado;
    c.InfConsultaNFSe().IMPrestador.clear();
    const size_t antes = sim->requisicoes().size();
    nfse->ConsultarNFSe();
    // X800 comes from the schema check, ahead of sending, and the text names the path of the
    // element at fault.
    ASSERT_EQ(codigos(c.Erros()), QStringList{"X800"});
    EXPECT_TRUE(c.Erros()[0]->Descricao.contains(QStringLiteral("Cabecalho/Inscricao"))) << textos(c.Erros());
    // What a period query cannot go without, the first missing the error; a day before 1900 is the
    // screen's empty date, and a document without digits none.
    const struct {
        TtpConsulta tipo;
        void (*tirar)(TInfConsultaNFSe&);
        const char* codigo;
    } faltas[] = {
        {TtpConsulta::tcServicoPrestado, [](TInfConsultaNFSe& i) { i.CNPJPrestador.clear(); }, "X137"},
        {TtpConsulta::tcServicoTomado, [](TInfConsultaNFSe& i) { i.CNPJTomador = QStringLiteral("-/."); },
         "X127"},
        {TtpConsulta::tcServicoPrestado,
         [](TInfConsultaNFSe& i) { i.DataInicial = QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }, "X115"},
        {TtpConsulta::tcServicoTomado, [](TInfConsultaNFSe& i) { i.DataFinal = QDateTime(); }, "X116"},
    };
    for (const auto& k : faltas) {
        SCOPED_TRACE(k.codigo);
        // The filter is filled completely in every round, so the one item taken away is the sole
        // reason for the error.
        TInfConsultaNFSe& i = c.InfConsultaNFSe();
        i.tpConsulta = k.tipo;
        i.CNPJPrestador = i.CNPJTomador = QStringLiteral("12345678000195");
        i.IMPrestador = QStringLiteral("12345678");
        i.DataInicial = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
        i.DataFinal = QDateTime(QDate(2024, 3, 31), QTime(0, 0));
        k.tirar(i);
        nfse->ConsultarNFSe();
        EXPECT_EQ(codigos(c.Erros()), QStringList{QString::fromLatin1(k.codigo)}) << textos(c.Erros());
    }
    // The refusal has to say that ranges are the problem, hence the check for the word "faixa".
    nfse->ConsultarNFSePorFaixa(QStringLiteral("271"), QStringLiteral("280"));
    TNFSeConsultaNFSeResponse& f = nfse->WebService().ConsultaNFSe();
    EXPECT_EQ(codigos(f.Erros()), QStringList{"X001"});
    EXPECT_TRUE(f.Erros()[0]->Descricao.contains(QStringLiteral("faixa"))) << textos(f.Erros());
    // The series is part of the RPS key, so an empty one is refused with X103.
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QString(), QStringLiteral("1"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSeporRps().Erros()), QStringList{"X103"});
    // Counted from before the query without a registration, so it covers all the refusals since
    // then.
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// Note 271 of registration 987: the key unpadded, the signature over the padded twenty characters.
TEST_F(CidadeSaoPaulo, TheCancellationAndItsSignature) {
    // The city's registrations have eight digits: 987 as its package takes it.
    nfse->Configuracoes().Geral().Emitente.InscMun = QStringLiteral("00000987");
    // The answer is a bare success with no further content, which is enough for a cancellation to
    // count as done.
    responderCom(QStringLiteral("Cancelar"),
                 respostaSP("CancelamentoNFe", retorno("RetornoCancelamentoNFe", "true", QString())));
    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("271");
    nfse->CancelarNFSe(canc);
    TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
    EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
    EXPECT_TRUE(r.Sucesso);
    const QString m = recebido(QStringLiteral("Cancelar"));
    // The key holds 00000987 as configured and the plain 271, while the signed text has the number
    // filled with zeros to twelve. Signing the unpadded form would give another signature than the
    // one expected.
    EXPECT_TRUE(m.contains(
        QStringLiteral("<transacao>false</transacao></Cabecalho><Detalhe xmlns=\"\"><ChaveNFe>"
                       "<InscricaoPrestador>00000987</InscricaoPrestador><NumeroNFe>271</NumeroNFe>"
                       "</ChaveNFe><AssinaturaCancelamento>") +
        assinado("00000987000000000271") + QStringLiteral("</AssinaturaCancelamento>")))
        << m.toStdString();
    // Without a number there is no note to cancel, which gives X108.
    canc.NumeroNFSe.clear();
    nfse->CancelarNFSe(canc);
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{"X108"});
}

// Layout 2.00: its batch (no totals in the header, held to the small schema made for it) goes to the
// table's address in homologation; in production to its own service, which no table ships, so the user is
// told the address is missing unless the user's city row gives it ("ProURLLayout2"); in homologation without
// an address likewise.
TEST_F(CidadeSaoPaulo, Layout2AndItsAddresses) {
    // The schema folder is changed before the version, so layout 2 is checked against its own
    // schema. The path has to end with the slash.
    nfse->Configuracoes().Arquivos().SetPathSchemas(
        talvex::test::caminhoEsquemas(QStringLiteral("nfse/esquemas/ISSSaoPaulo2")) + QLatin1Char('/'));
    versao(TVersaoNFSe::ve200);
    // Gives back the error text and the number of requests made. A failure can come as an
    // exception or as an error in the response, so the exception is caught first and the response
    // is looked at only when there was none.
    const auto emitir = [&] {
        TNotaFiscal& n = carregar();
        n.NFSe().Servico.Valores.ValorFinalCobrado = 100;
        n.NFSe().Servico.CodigoNBS = QStringLiteral("115022000");
        n.NFSe().Servico.CodigoMunicipio = QStringLiteral("3550308");
        const size_t antes = sim->requisicoes().size();
        QString m = erroDe([&] { nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meLoteAssincrono, false); });
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        // "<sem erro>" is what erroDe returns when nothing was thrown; it stays as the result if
        // the response has no error either.
        if (m == QLatin1String("<sem erro>") && r.Erros().Count() > 0)
            m = r.Erros()[0]->Descricao;
        return std::make_pair(m, sim->requisicoes().size() - antes);
    };
    nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
    const auto [erro, enviados] = emitir();
    ASSERT_EQ(enviados, 1u) << erro.toStdString();
    // The simulated city holds every batch to layout 1: what it received is checked here.
    const std::string corpo = sim->requisicoes().back().body;
    // The body is searched as raw text, where the document is escaped inside the envelope: "&gt;"
    // stands for ">", while the quotes are plain.
    EXPECT_NE(corpo.find("Versao=\"2\""), std::string::npos) << corpo;
    EXPECT_EQ(corpo.find("ValorTotalServicos"), std::string::npos) << corpo;
    EXPECT_NE(corpo.find("ValorFinalCobrado&gt;100"), std::string::npos) << corpo;

    const QString producao = QString::fromUtf8(
        "Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou Provedor.");
    const QString homologacao = QString::fromUtf8(
        "Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou Provedor.");
    nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
    auto [p, np] = emitir();
    EXPECT_TRUE(p.contains(producao)) << p.toStdString();
    // An address that is not given has to stop the send, not fall back to the one used in
    // homologation.
    EXPECT_EQ(np, 0u);
    nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
    // Cleared directly in the provider; with no address left, homologation has to give the
    // matching message of its own.
    prov->GetConfigWebServices().Homologacao().Recepcionar.clear();
    auto [h, nh] = emitir();
    EXPECT_TRUE(h.contains(homologacao)) << h.toStdString();
    EXPECT_EQ(nh, 0u);
    // A user's row naming it sends there in production.
    QStringList linhas = nfse->Configuracoes().WebServices().Params;
    // Inserted at index 1, behind the first line of Params, so that the new entry falls inside the
    // city's section.
    linhas.insert(1, QStringLiteral("ProURLLayout2=") + sim->url(kBase, comCertificado));
    nfse->Configuracoes().WebServices().Params = linhas;
    // Params are only text until they are read again, and the version is set once more afterwards,
    // so that the provider works with the new row.
    nfse->Configuracoes().Geral().LerParamsMunicipio();
    versao(TVersaoNFSe::ve200);
    nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
    auto [l2, nl2] = emitir();
    EXPECT_EQ(nl2, 1u) << l2.toStdString();
}

// The recipient's reason without NIF under the city's name, by the national codes: one the table lacks
// refuses an RPS, and in the city's note is an alert, the note kept.
TEST_F(CidadeSaoPaulo, TheRecipientsReasonWithoutNifAnRpsRefusedANoteKept) {
    TNFSe& x = carregar().NFSe();
    x.IBSCBS.dest.xNome = QStringLiteral("Destinatário no exterior");
    x.IBSCBS.dest.cNaoNIF = TNaoNIF::tnnDispensado;
    x.IBSCBS.valores.trib.gIBSCBS.cClassTrib = QStringLiteral("000001");
    TNFSeW_ISSSaoPaulo w(*prov);
    w.NFSe = &x;
    // Set on the writer because the recipient's group exists in layout 2.00 only, while the
    // component itself is left on its own version.
    w.VersaoNFSe = TVersaoNFSe::ve200;
    ASSERT_TRUE(w.GerarXml());
    const QString rps = QString::fromUtf8(w.Document().Xml());
    // Matches the element whatever code the writer chose, so the test does not depend on how the
    // reason is numbered.
    static const QRegularExpression naoNif(QStringLiteral("<NaoNIF>[^<]*</NaoNIF>"));
    ASSERT_TRUE(rps.contains(naoNif)) << rps.toStdString();
    EXPECT_THROW(nfse->NotasFiscais().New()->LerXML(QString(rps).replace(naoNif, "<NaoNIF>7</NaoNIF>")),
                 std::exception);
    // Code 2 is known and gives its reason. Code 7 is not, so the reason counts as not informed
    // and an alert quotes the value.
    const std::pair<const char*, TNaoNIF> notas[] = {{"2", TNaoNIF::tnnNaoExigencia},
                                                     {"7", TNaoNIF::tnnNaoInformado}};
    for (const auto& [codigo, esperado] : notas) {
        SCOPED_TRACE(codigo);
        TNotaFiscal* n = nfse->NotasFiscais().New();
        ASSERT_TRUE(n->LerXML(
            nfe("901", "15")
                .replace(
                    QStringLiteral("</NFe>"),
                    QStringLiteral("<IBSCBS><dest><xNome>D</xNome><NaoNIF>%1</NaoNIF></dest></IBSCBS></NFe>")
                        .arg(QLatin1String(codigo)))));
        EXPECT_EQ(n->NFSe().Numero, "901");
        EXPECT_EQ(n->NFSe().IBSCBS.dest.cNaoNIF, esperado);
        // The alert has to appear for 7 and to be absent for 2; the std::string makes this a
        // comparison of content and not of pointers.
        EXPECT_EQ(n->Alertas().contains(QStringLiteral("NaoNIF: '7'")), codigo == std::string("7"))
            << n->Alertas().toStdString();
    }
}

// What both documents derive once read: the federal retentions, the total and the net value from the
// amounts, and an address's city and state from its code (a state read kept).
TEST_F(CidadeSaoPaulo, TotalsAndCitiesDerivedFromWhatWasRead) {
    // PIS 1 and CSLL 2 give 3 of federal retentions. The net value is the total less deductions
    // and retentions, 100 - 10 - 3 = 87.
    TNFSe& x = carregar().NFSe();
    x.Servico.Valores.ValorPis = 1;
    x.Servico.Valores.ValorCsll = 2;
    x.Servico.Valores.ValorDeducoes = 10;
    // This code belongs to the test city, "Cidade Teste" in SP. With the state cleared, both name
    // and state have to be derived from the code.
    x.Tomador.Endereco.CodigoMunicipio = QStringLiteral("9999999");
    x.Tomador.Endereco.UF.clear();
    TNFSeW_ISSSaoPaulo w(*prov);
    w.NFSe = &x;
    ASSERT_TRUE(w.GerarXml());
    TNotaFiscal* rps = nfse->NotasFiscais().New();
    ASSERT_TRUE(rps->LerXML(QString::fromUtf8(w.Document().Xml())));
    const TValores& v = rps->NFSe().Servico.Valores;
    EXPECT_DOUBLE_EQ(v.RetencoesFederais, 3);
    EXPECT_DOUBLE_EQ(v.ValorTotalNotaFiscal, 100);
    EXPECT_DOUBLE_EQ(v.ValorLiquidoNfse, 87);
    EXPECT_EQ(rps->NFSe().Tomador.Endereco.xMunicipio, QStringLiteral("Cidade Teste"));
    EXPECT_EQ(rps->NFSe().Tomador.Endereco.UF, "SP");

    TNotaFiscal* nota = nfse->NotasFiscais().New();
    // The same rules on an issued note: 100 - 10 - 1.5 = 88.5. The address gives the test city's
    // code with the state RJ, so the name is derived while the state that was read has to stay and
    // not become SP.
    ASSERT_TRUE(nota->LerXML(
        nfe("901", "15")
            .replace(QStringLiteral("<Cidade>3550308</Cidade>"),
                     QStringLiteral("<Cidade>9999999</Cidade><UF>RJ</UF>"))
            .replace(QStringLiteral("</ValorServicos>"),
                     QStringLiteral(
                         "</ValorServicos><ValorDeducoes>10</ValorDeducoes><ValorPIS>1.5</ValorPIS>"))));
    const TNFSe& n = nota->NFSe();
    EXPECT_DOUBLE_EQ(n.Servico.Valores.RetencoesFederais, 1.5);
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorLiquidoNfse, 88.5);
    // The net value is kept in two places of the note, and both have to agree.
    EXPECT_DOUBLE_EQ(n.ValoresNfse.ValorLiquidoNfse, 88.5);
    EXPECT_EQ(n.Prestador.Endereco.xMunicipio, QStringLiteral("Cidade Teste"));
    EXPECT_EQ(n.Prestador.Endereco.UF, "RJ");
}

// AssessorPublico: the flat NOTA written from one field table (golden document, the place of service, the
// withheld taxes, the ten-item limit) and read back by its root and elements, not by the words of its
// texts; the city's notes; the batch, the queries and the cancellation against the simulated city with the
// operation numbers and the password's digest, the city's answers and broken ones; the shipped cities.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_assessorpublico.h"
#include "fiscal/nfse/tabela_cidades.h"

#include <QLocale>
#include <QMap>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

const char* const kPastaAP = "nfse/provedores/TRUVeNFSeProviderAssessorPublico";

// The city's answer: the inner document escaped in "Mensagem" of the operation's answer.
std::string respostaCidade(const QString& interno) {
    return envelopeResposta(QStringLiteral("Nfse.ExecuteResponse"), QStringLiteral("xmlns=\"nfse\""),
                            QStringLiteral("<Mensagem>") + interno.toHtmlEscaped() +
                                QStringLiteral("</Mensagem>"));
}

QString inconsistencias(const QStringList& erros) {
    QString r = QStringLiteral("<NFSE>");
    for (const QString& e : erros)
        r += QStringLiteral("<INCONSISTENCIA><ERRO>") + e.toHtmlEscaped() +
             QStringLiteral("</ERRO></INCONSISTENCIA>");
    return r + QStringLiteral("</NFSE>");
}

// A note as the city returns it.
QString notaDaCidade(const char* cod, const char* sequencia, const QString& extra = QString()) {
    return QStringLiteral(
               "<NOTA><COD>%1</COD><LOTE>12</LOTE><SEQUENCIA>%2</SEQUENCIA><RPS>AB12</RPS><SITCOD>1</SITCOD>"
               "<MESCOMP>3</MESCOMP><ANOCOMP>2024</ANOCOMP><DATA>05/03/2024</DATA><HORA>10:21:00</HORA>"
               "<LINK>https://cidade.teste/n?a=1&amp;b=2</LINK><PRESTCPFCNPJ>12345678000195</PRESTCPFCNPJ>"
               "<PRESTNOMERAZAO>Oficina</PRESTNOMERAZAO><PRESTPREFIXODESC>Rua</PRESTPREFIXODESC>"
               "<PRESTLOGDESC>Um</PRESTLOGDESC><PRESTSUPERSIMP>S</PRESTSUPERSIMP><RETIDO>S</RETIDO>"
               "<VALORTOTALSERVICOS>300,00</VALORTOTALSERVICOS><BASECALC>300.00</BASECALC>"
               "<IMPOSTO>7.50</IMPOSTO><RETENCAO>7,50</RETENCAO><DEDUCAO>0</DEDUCAO><PIS>1.00</PIS>"
               "<COFINS>2.00</COFINS><ALIQUOTA>2.5000</ALIQUOTA><OBSSERVICO>Ana "
               "&lt;b&gt;</OBSSERVICO>"
               "<SERVICOS><SERVICO><CODIGO>7.02</CODIGO><DESCRICAO>Revisão</DESCRICAO>"
               "<QUANTIDADE>2</QUANTIDADE><VALOR>150.00</VALOR></SERVICO></SERVICOS>%3</NOTA>")
        .arg(QLatin1String(cod), QLatin1String(sequencia), extra);
}

QString corpoAP(const talvex::test::NFSeRequisicao& q) {
    return QString::fromStdString(q.body);
}

struct LocalidadeAP {
    explicit LocalidadeAP(const QLocale& l) { QLocale::setDefault(l); }
    ~LocalidadeAP() { QLocale::setDefault(antes); }
    QLocale antes = QLocale();
};

} // namespace

class CidadeAssessorPublico : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        montar<pv::TRUVeNFSeProviderAssessorPublico>(QStringLiteral("TRUVeNFSeProviderAssessorPublico"),
                                                     QStringLiteral("nfse/ABRASF"));
        arquivoNota = talvex::test::fixturePath(QString::fromLatin1(kPastaAP) + QStringLiteral("/rps.xml"));
    }
    // The last request of that operation number the city received, and that it took it.
    talvex::test::NFSeRequisicao ultima(int operacao) {
        return ultimaCom("<nfse:Operacao>" + std::to_string(operacao) + "</nfse:Operacao>");
    }
    void responder(const QString& interno) {
        responderCom(QStringLiteral("Executar"), respostaCidade(interno));
    }
};

TEST_F(CidadeAssessorPublico, TheManagerGivesTheOneClassWhateverTheVersion) {
    esperarClasseEmQualquerVersao("AssessorPublico", nullptr);
}

// The fixture's RPS, read under either locale and written again, is the golden document byte for byte;
// read back it is an RPS (its description says "RPS") with the same values, IMPOSTO in valorOutrasRetencoes.
TEST_F(CidadeAssessorPublico, TheGoldenDocumentAndItsRoundTrip) {
    QFile f(talvex::test::fixturePath(QString::fromLatin1(kPastaAP) + QStringLiteral("/rps_escrito.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString golden = QString::fromUtf8(f.readAll()).trimmed();
    for (const char* nome : {"C", "pt_BR"}) {
        SCOPED_TRACE(nome);
        LocalidadeAP l{QLocale(QString::fromLatin1(nome))};
        TNotaFiscal& n = carregar();
        const TNFSe& x = n.NFSe();
        EXPECT_EQ(x.tpXML, TtpXML::txmlRPS);
        EXPECT_EQ(x.DataEmissao.date(), QDate(2024, 3, 5));
        EXPECT_EQ(x.DataEmissao.time(), QTime(10, 20, 30));
        EXPECT_DOUBLE_EQ(x.Servico.Valores.valorOutrasRetencoes, 12.5);
        EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorCofins, 3);
        EXPECT_EQ(x.Servico.ItemServico.Count(), 2);
        EXPECT_DOUBLE_EQ(x.Servico.ItemServico[1]->ValorTotal, 50.5);
        EXPECT_EQ(x.Servico.Discriminacao, "Revisão & troca de óleo <b> RPS de março");
        EXPECT_EQ(x.Vencimento.date(), QDate(2024, 4, 5));
        const QString xml = RemoverDeclaracaoXml(n.GerarXML()).trimmed();
        EXPECT_EQ(xml.toStdString(), golden.toStdString());

        TNotaFiscal* lida = nfse->NotasFiscais().New();
        lida->LerXML(xml);
        const TNFSe& y = lida->NFSe();
        EXPECT_EQ(y.tpXML, TtpXML::txmlRPS);
        EXPECT_EQ(y.IdentificacaoRps.Numero, "15");
        EXPECT_EQ(y.NumeroLote, "12");
        EXPECT_DOUBLE_EQ(y.Servico.Valores.valorOutrasRetencoes, 12.5);
        EXPECT_DOUBLE_EQ(y.Servico.Valores.Aliquota, 2.5);
        EXPECT_DOUBLE_EQ(y.Servico.Valores.ValorIr, 1.5);
        // The writer leaves accents out, as the city takes its texts.
        EXPECT_EQ(y.Servico.Discriminacao, "Revisao & troca de oleo <b> RPS de marco");
        EXPECT_EQ(y.Tomador.RazaoSocial, "Cliente & Filhos Ltda");
        EXPECT_EQ(y.Vencimento.date(), QDate(2024, 4, 5));
        EXPECT_EQ(y.Servico.ItemServico.Count(), 2);
        EXPECT_DOUBLE_EQ(y.Servico.ItemServico[1]->DescontoIncondicionado, 0.5);

        // The same RPS inside the message's "NFSE" is read from its "NOTA", not from the wrapper.
        TNotaFiscal* embrulhada = nfse->NotasFiscais().New();
        embrulhada->LerXML(QStringLiteral("<NFSE>") + xml + QStringLiteral("</NFSE>"));
        const TNFSe& z = embrulhada->NFSe();
        EXPECT_EQ(z.tpXML, TtpXML::txmlRPS);
        EXPECT_EQ(z.IdentificacaoRps.Numero, "15");
        EXPECT_EQ(z.NumeroLote, "12");
        EXPECT_EQ(z.Servico.ItemServico.Count(), 2);
        EXPECT_DOUBLE_EQ(z.Servico.ItemServico[1]->ValorTotal, 50.5);
    }
}

// The writer's rules: LOCAL "F" with the place elements only for a service elsewhere; a tax of 0.00 written
// without its "S"; eleven items all written with the alert of the maximum.
TEST_F(CidadeAssessorPublico, TheWritersRules) {
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&)> mudar;
        QStringList contem, naoContem;
        QString alerta;
    };
    const Caso casos[] = {
        {"in the city", [](TNFSe&) {}, {"<LOCAL>D</LOCAL><SITUACAO>"}, {"UFFORA", "MUNICIPIOFORA"}},
        {"elsewhere",
         [](TNFSe& x) {
             x.Servico.LocalPrestacao = TLocalPrestacao::lpForaMunicipio;
             x.Servico.CodigoMunicipio = QStringLiteral("3539301");
             x.Servico.MunicipioIncidencia = 3550308;
             x.Servico.UFPrestacao = QStringLiteral("SP");
         },
         {"<LOCAL>F</LOCAL><UFFORA>SP</UFFORA><MUNICIPIOFORA>3550308</MUNICIPIOFORA><SITUACAO>"}},
        {"elsewhere, but the incidence is the city's own",
         [](TNFSe& x) {
             x.Servico.LocalPrestacao = TLocalPrestacao::lpForaMunicipio;
             x.Servico.CodigoMunicipio = QStringLiteral("3539301");
             x.Servico.MunicipioIncidencia = 3539301;
         },
         {"<LOCAL>D</LOCAL>"},
         {"UFFORA"}},
        {"PIS 0.00 and COFINS withheld",
         [](TNFSe& x) { x.Servico.Valores.ValorPis = 0; },
         {"<PIS>0.00</PIS><COFINS>3.00</COFINS><RETCOFINS>S</RETCOFINS>"},
         {"RETPIS"}},
        {"eleven items",
         [](TNFSe& x) {
             for (int i = 0; i < 9; ++i) {
                 auto& s = *x.Servico.ItemServico.New();
                 s.Descricao = QStringLiteral("Item %1").arg(i);
                 s.ValorUnitario = 1;
                 s.Quantidade = 1;
             }
         },
         {"<DESCRICAO>Item 8</DESCRICAO>"},
         {},
         QStringLiteral("Máximo 10")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNotaFiscal& n = carregar();
        k.mudar(n.NFSe());
        const QString xml = n.GerarXML();
        for (const QString& s : k.contem)
            EXPECT_TRUE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        for (const QString& s : k.naoContem)
            EXPECT_FALSE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        if (!k.alerta.isEmpty()) {
            EXPECT_TRUE(n.Alertas().contains(k.alerta)) << n.Alertas().toStdString();
            EXPECT_EQ(xml.count(QStringLiteral("<SERVICO>")), 11);
        }
    }
}

// An RPS read back takes its LOCAL as "D" (the city) or "F" (elsewhere, as when it has none); any other code
// is refused naming LOCAL, never taken for a service elsewhere.
TEST_F(CidadeAssessorPublico, TheRpsPlaceReadStrictly) {
    const QString xml = carregar().GerarXML();
    ASSERT_TRUE(xml.contains(QStringLiteral("<LOCAL>D</LOCAL>"))) << xml.toStdString();
    const auto lido = [this, &xml](const char* local) {
        TNotaFiscal* n = nfse->NotasFiscais().New();
        n->LerXML(QString(xml).replace(QStringLiteral("<LOCAL>D</LOCAL>"), QString::fromLatin1(local)));
        return n->NFSe().Servico.LocalPrestacao;
    };
    EXPECT_EQ(lido("<LOCAL>D</LOCAL>"), TLocalPrestacao::lpMunicipio);
    EXPECT_EQ(lido("<LOCAL>F</LOCAL>"), TLocalPrestacao::lpForaMunicipio);
    EXPECT_EQ(lido(""), TLocalPrestacao::lpForaMunicipio);
    try {
        lido("<LOCAL>X</LOCAL>");
        ADD_FAILURE() << "LOCAL X lido como fora do município";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("LOCAL"))) << e.what();
    }
}

// An RPS read back by this reader: the place elsewhere with its state and city, and the activity as the CNAE
// (another system's reader takes them otherwise).
TEST_F(CidadeAssessorPublico, TheRpsPlaceAndActivityReadBack) {
    TNotaFiscal& n = carregar();
    TDadosServico& s = n.NFSe().Servico;
    s.LocalPrestacao = TLocalPrestacao::lpForaMunicipio;
    s.CodigoMunicipio = QStringLiteral("3539301");
    s.MunicipioIncidencia = 3550308;
    s.UFPrestacao = QStringLiteral("SP");
    s.CodigoCnae = QStringLiteral("4520001");
    TNotaFiscal* lida = nfse->NotasFiscais().New();
    lida->LerXML(n.GerarXML());
    const TDadosServico& y = lida->NFSe().Servico;
    EXPECT_EQ(y.LocalPrestacao, TLocalPrestacao::lpForaMunicipio);
    EXPECT_EQ(y.UFPrestacao, "SP");
    EXPECT_EQ(y.MunicipioIncidencia, 3550308);
    EXPECT_EQ(y.CodigoCnae, "4520001");
    EXPECT_TRUE(y.ItemListaServico.isEmpty()) << y.ItemListaServico.toStdString();
}

// The component's INI form of an RPS: its values, the withheld ISS and the items, written as the layout
// writes them.
TEST_F(CidadeAssessorPublico, TheIniForm) {
    nfse->NotasFiscais().Clear();
    ASSERT_TRUE(nfse->NotasFiscais().LoadFromIni(QStringLiteral(
        "[IdentificacaoNFSe]\nTipoXML=RPS\n[IdentificacaoRps]\nNumero=15\nDataEmissao=05/03/2024\n"
        "[Tomador]\nCNPJCPF=98765432000198\nRazaoSocial=Tomadora\n"
        "[Servico]\nDiscriminacao=Revisao\nCodigoCnae=4520001\n"
        "[Valores]\nValorServicos=300,00\nISSRetido=1\nValorIssRetido=7,50\nValorPis=1,25\n"
        "[Itens001]\nDescricao=Revisao\nValorUnitario=150\nQuantidade=2\n")));
    TNotaFiscal& n = *nfse->NotasFiscais()[0];
    const TNFSe& x = n.NFSe();
    EXPECT_EQ(x.tpXML, TtpXML::txmlRPS);
    EXPECT_EQ(x.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
    EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorIssRetido, 7.5);
    ASSERT_EQ(x.Servico.ItemServico.Count(), 1);
    const QString xml = n.GerarXML();
    EXPECT_TRUE(xml.contains(QStringLiteral("<RETIDO>S</RETIDO>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<RETENCAO>7.50</RETENCAO>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<PIS>1.25</PIS><RETPIS>S</RETPIS>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<VALORUNIT>150.00</VALORUNIT><QUANTIDADE>2.00</QUANTIDADE>")))
        << xml.toStdString();
}

// The city's note: its values and parties, the link's "&", the month of competence, an escaped "<" as text;
// MOTIVOCANCEL alone makes it cancelled; a date that is no date is reported, not read as nothing.
TEST_F(CidadeAssessorPublico, TheCitysNoteRead) {
    TNotaFiscal* n = nfse->NotasFiscais().New();
    n->LerXML(QStringLiteral("<NFSE>") + notaDaCidade("901", "15") + QStringLiteral("</NFSE>"));
    const TNFSe& x = n->NFSe();
    EXPECT_EQ(x.tpXML, TtpXML::txmlNFSe);
    EXPECT_EQ(x.Numero, "901");
    EXPECT_EQ(x.InfID.ID, "901");
    EXPECT_EQ(x.IdentificacaoRps.Numero, "15");
    EXPECT_EQ(x.CodigoVerificacao, "AB12");
    EXPECT_EQ(x.Link, "https://cidade.teste/n?a=1&b=2");
    EXPECT_EQ(x.Competencia.date(), QDate(2024, 3, 1));
    EXPECT_EQ(x.DataEmissao, QDateTime(QDate(2024, 3, 5), QTime(10, 21), x.DataEmissao.timeZone()));
    EXPECT_EQ(x.SituacaoNfse, TStatusNFSe::snNormal);
    EXPECT_EQ(x.OptanteSimplesNacional, TnfseSimNao::snSim);
    EXPECT_EQ(x.OutrasInformacoes, "Ana <b>");
    EXPECT_EQ(x.Prestador.Endereco.Endereco, "Rua Um");
    const TValores& v = x.Servico.Valores;
    EXPECT_EQ(v.IssRetido, TnfseSituacaoTributaria::stRetencao);
    EXPECT_DOUBLE_EQ(v.ValorServicos, 300);
    EXPECT_DOUBLE_EQ(v.ValorIss, 7.5);
    EXPECT_DOUBLE_EQ(v.ValorIssRetido, 7.5);
    EXPECT_DOUBLE_EQ(v.RetencoesFederais, 3);
    EXPECT_DOUBLE_EQ(v.ValorLiquidoNfse, 292.5);
    EXPECT_DOUBLE_EQ(v.ValorTotalNotaFiscal, 300);
    EXPECT_EQ(x.Prestador.NomeFantasia, x.Prestador.RazaoSocial);
    EXPECT_FALSE(x.Prestador.NomeFantasia.isEmpty());
    ASSERT_EQ(x.Servico.ItemServico.Count(), 1);
    EXPECT_DOUBLE_EQ(x.Servico.ItemServico[0]->ValorTotal, 300);
    EXPECT_EQ(x.Servico.ItemServico[0]->CodServ, "7.02");

    TNotaFiscal* c = nfse->NotasFiscais().New();
    c->LerXML(notaDaCidade("902", "16", QStringLiteral("<MOTIVOCANCEL>Erro</MOTIVOCANCEL>")));
    EXPECT_EQ(c->NFSe().SituacaoNfse, TStatusNFSe::snCancelado);
    EXPECT_TRUE(c->NFSe().NfseCancelamento.Sucesso);
    EXPECT_EQ(c->NFSe().MotivoCancelamento, "Erro");

    QString ruim = notaDaCidade("903", "17");
    ruim.replace(QStringLiteral("<DATA>05/03/2024</DATA>"), QStringLiteral("<DATA>31/02/2024</DATA>"));
    TNotaFiscal* r = nfse->NotasFiscais().New();
    try {
        r->LerXML(ruim);
        ADD_FAILURE() << "31/02 lido como data";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("DATA"))) << e.what();
    }
    EXPECT_TRUE(r->NFSe().Numero.isEmpty());

    // A retention mark the city's table lacks keeps the note and its retention, with an alert naming it.
    QString marca = notaDaCidade("904", "18");
    marca.replace(QStringLiteral("<RETIDO>S</RETIDO>"), QStringLiteral("<RETIDO>X</RETIDO>"));
    TNotaFiscal* m = nfse->NotasFiscais().New();
    m->LerXML(marca);
    EXPECT_EQ(m->NFSe().Numero, "904");
    EXPECT_EQ(m->NFSe().Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
    EXPECT_TRUE(m->Alertas().contains(QStringLiteral("RETIDO"))) << m->Alertas().toStdString();

    // The other taxes add up as other withholdings, an empty one adding nothing.
    EXPECT_DOUBLE_EQ(v.OutrasRetencoes, 0);
    TNotaFiscal* o = nfse->NotasFiscais().New();
    o->LerXML(notaDaCidade("905", "19", QStringLiteral("<ICMS>1,50</ICMS><IOF></IOF><IPI>2.25</IPI>")));
    EXPECT_DOUBLE_EQ(o->NFSe().Servico.Valores.OutrasRetencoes, 3.75);
}

// The batch: the first RPS's month and year, the issuer's registration (CodigoImobiliario first), the two
// NOTA elements, operation 1 with the user and the password's digest; the protocol back, the city's
// inconsistencies as errors without a code, broken answers a Portuguese error; neither the password nor its
// digest in any file kept.
TEST_F(CidadeAssessorPublico, TheBatchAgainstTheCitysAnswers) {
    const QString digesto = TRUVeNFSeXWebserviceAssessorPublico::DigestoSenha(QString::fromLatin1(kSenha));
    EXPECT_EQ(digesto, TRUVeNFSeXWebserviceAssessorPublico::DigestoSenha(QString::fromLatin1(kSenha)));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(digesto).hasMatch());
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        int status = 200;
        std::string tipo = "text/xml; charset=utf-8";
    };
    const std::string boa = respostaCidade(QStringLiteral(" 778899 "));
    const Caso casos[] = {
        {"the protocol", boa, {}},
        {"the city's inconsistencies",
         respostaCidade(
             inconsistencias({QStringLiteral("CNPJ inválido & inativo"), QStringLiteral("Lote <12>")})),
         {"", ""}},
        {"an HTML page", "<html><body><h1>Erro interno</h1></body></html>", {"X999"}, 500, "text/html"},
        {"a cut answer", boa.substr(0, boa.size() - 40), {"X999"}},
        {"an empty body", "", {"X999"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNotaFiscal& n = carregar();
        TNotaFiscal* outra = nfse->NotasFiscais().New();
        outra->LerXML(n.GerarXML());
        outra->NFSe().IdentificacaoRps.Numero = QStringLiteral("16");
        outra->NFSe().DataEmissao = QDateTime(QDate(2024, 4, 20), QTime(9, 0));
        responderCom(QStringLiteral("Executar"), k.corpo, k.status, k.tipo);
        nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meAutomatico, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        const talvex::test::NFSeRequisicao q = ultima(1);
        EXPECT_EQ(q.soapAction, "nfseaction/ANFSE.Execute");
        const QString corpo = corpoAP(q);
        EXPECT_TRUE(corpo.contains(QStringLiteral("<nfse:Operacao>1</nfse:Operacao><nfse:Usuario>usuario"
                                                  "</nfse:Usuario><nfse:Senha>") +
                                   digesto + QStringLiteral("</nfse:Senha><nfse:Webxml>&lt;NFSE&gt;")))
            << q.body;
        EXPECT_TRUE(q.dados.startsWith(QStringLiteral(
            "<NFSE><IDENTIFICACAO><MESCOMP>03</MESCOMP><ANOCOMP>2024</ANOCOMP><INSCRICAO>123</INSCRICAO>"
            "<VERSAO>1.00</VERSAO></IDENTIFICACAO><NOTAS><NOTA><LOTE>12</LOTE><SEQUENCIA>15</SEQUENCIA>")))
            << q.dados.toStdString();
        EXPECT_EQ(q.dados.count(QStringLiteral("<NOTA>")), 2);
        if (k.erros.isEmpty())
            EXPECT_EQ(r.Protocolo, "778899");
        if (QByteArray(k.nome) == "the city's inconsistencies") {
            EXPECT_EQ(r.Erros()[0]->Descricao, "CNPJ inválido & inativo");
            EXPECT_EQ(r.Erros()[1]->Descricao, "Lote <12>");
            EXPECT_TRUE(r.Protocolo.isEmpty());
        }
        for (int i = 0; i < r.Erros().Count(); ++i)
            EXPECT_FALSE(r.Erros()[i]->Descricao.contains(QStringLiteral("<html>"))) << textos(r.Erros());
    }
    nfse->Configuracoes().Geral().Emitente.CodigoImobiliario = QStringLiteral("IMOB-7");
    carregar();
    responderCom(QStringLiteral("Executar"), boa);
    nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meAutomatico, false);
    EXPECT_TRUE(ultima(1).dados.contains(QStringLiteral("<INSCRICAO>IMOB-7</INSCRICAO>")));
    ASSERT_FALSE(arquivos().isEmpty());
    for (const QByteArray& a : arquivos()) {
        EXPECT_FALSE(a.contains(kSenha)) << a.toStdString();
        EXPECT_FALSE(a.contains(digesto.toLatin1())) << a.toStdString();
    }
    for (const QString& l : log)
        EXPECT_FALSE(l.contains(digesto)) << l.toStdString();
}

// The password's digest counts as the password: to a plain-http address the program's city table does not
// give the city, nothing is sent.
TEST_F(CidadeAssessorPublico, TheDigestGoesOverHttpOnlyToTheCitysOwnAddress) {
    TConfiguracoesNFSe& c = nfse->Configuracoes();
    for (QString& l : c.WebServices().Params)
        if (l.startsWith(QLatin1String("ProRecepcionar=")) || l.startsWith(QLatin1String("HomRecepcionar=")))
            l = l.left(l.indexOf(QLatin1Char('=')) + 1) + QStringLiteral("http://127.0.0.1:9/anfse");
    nfse->SetFabricaProvider(&TRUVeNFSeXProviderManager::GetProvider);
    ASSERT_TRUE(nfse->SetProvider());
    carregar();
    const size_t antes = sim->requisicoes().size();
    nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meAutomatico, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    ASSERT_GT(r.Erros().Count(), 0);
    EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("http"))) << textos(r.Erros());
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// The batch query (operation 3) stores each NOTA in the note of its number, a new one added; the note query
// (operation 4) needs its batch; an answer without notes, or with a note that cannot be read, stores none.
TEST_F(CidadeAssessorPublico, TheQueriesStoreTheCitysNotes) {
    nfse->NotasFiscais().Clear();
    TNotaFiscal* conhecida = nfse->NotasFiscais().New();
    conhecida->LerXML(notaDaCidade("901", "15"));
    responder(QStringLiteral("<NFSE>") +
              notaDaCidade("901", "15", QStringLiteral("<MOTIVOCANCEL>x</MOTIVOCANCEL>")) +
              notaDaCidade("905", "16") + QStringLiteral("</NFSE>"));
    nfse->ConsultarLoteRps(QString(), QStringLiteral("12"));
    TNFSeConsultaLoteRpsResponse& l = nfse->WebService().ConsultaLoteRps();
    EXPECT_EQ(codigos(l.Erros()), QStringList()) << textos(l.Erros());
    ASSERT_EQ(nfse->NotasFiscais().Count(), 2);
    EXPECT_EQ(conhecida->NFSe().SituacaoNfse, TStatusNFSe::snCancelado);
    EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().Numero, "905");
    // The city's "&lt;", escaped once more in the answer, is text of the note.
    EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().OutrasInformacoes, "Ana <b>");
    const talvex::test::NFSeRequisicao q = ultima(3);
    EXPECT_EQ(q.dados.toStdString(),
              "<NFSE><IDENTIFICACAO><INSCRICAO>123</INSCRICAO><LOTE>12</LOTE></IDENTIFICACAO></NFSE>");

    const struct {
        const char* nome;
        QString resposta;
        QStringList erros;
    } casos[] = {
        {"no notes", QStringLiteral("<NFSE></NFSE>"), {"X203"}},
        {"the city's inconsistency", inconsistencias({QStringLiteral("Lote inexistente")}), {""}},
        {"a note that cannot be read",
         QStringLiteral("<NFSE>") + notaDaCidade("906", "17") +
             notaDaCidade("907", "18").replace(QStringLiteral("05/03/2024"), QStringLiteral("2024-03-05")) +
             QStringLiteral("</NFSE>"),
         {"X999"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        responder(k.resposta);
        nfse->ConsultarLoteRps(QString(), QStringLiteral("12"));
        EXPECT_EQ(codigos(nfse->WebService().ConsultaLoteRps().Erros()), k.erros)
            << textos(nfse->WebService().ConsultaLoteRps().Erros());
        EXPECT_EQ(nfse->NotasFiscais().Count(), 2);
    }

    TNFSeConsultaNFSeResponse& c = nfse->WebService().ConsultaNFSe();
    const size_t antes = sim->requisicoes().size();
    nfse->ConsultarNFSePorNumero(QStringLiteral("905"));
    EXPECT_EQ(codigos(c.Erros()), QStringList{"X111"});
    EXPECT_EQ(sim->requisicoes().size(), antes);
    responder(QStringLiteral("<NFSE>") + notaDaCidade("905", "16") + QStringLiteral("</NFSE>"));
    c.Clear();
    c.InfConsultaNFSe().tpConsulta = TtpConsulta::tcPorNumero;
    c.InfConsultaNFSe().NumeroIniNFSe = QStringLiteral("905");
    c.InfConsultaNFSe().NumeroLote = QStringLiteral("12");
    nfse->ConsultarNFSe();
    EXPECT_EQ(codigos(c.Erros()), QStringList()) << textos(c.Erros());
    EXPECT_TRUE(ultima(4).dados.contains(QStringLiteral("<LOTE>12</LOTE><SEQUENCIA>905</SEQUENCIA>")));
    EXPECT_EQ(nfse->NotasFiscais().Count(), 2);
}

// The cancellation (operation 2): RPS 0 refused first, nothing sent; an NFSE without inconsistencies
// confirms it; the city's inconsistency is an error; an answer without NFSE is no confirmation.
TEST_F(CidadeAssessorPublico, TheCancellationIsConfirmedOnlyByTheCity) {
    TInfCancelamento c;
    c.NumeroLote = QStringLiteral("12");
    c.MotCancelamento = QStringLiteral("Erro & digitação");
    nfse->CancelarNFSe(c);
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{"X102"});
    EXPECT_TRUE(sim->requisicoes().empty());
    c.NumeroRps = 15;
    const struct {
        const char* nome;
        QString resposta;
        QStringList erros;
    } casos[] = {
        {"confirmed", QStringLiteral("<NFSE></NFSE>"), {}},
        {"refused", inconsistencias({QStringLiteral("Nota já cancelada")}), {""}},
        {"no NFSE", QStringLiteral("<OUTRA/>"), {"X205"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        responder(k.resposta);
        nfse->CancelarNFSe(c);
        TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
    }
    const talvex::test::NFSeRequisicao q = ultima(2);
    EXPECT_EQ(q.dados.toStdString(),
              "<NFSE><IDENTIFICACAO><INSCRICAO>123</INSCRICAO><LOTE>12</LOTE><SEQUENCIA>15</SEQUENCIA>"
              "<OBSERVACAO>Erro &amp; digitacao</OBSERVACAO></IDENTIFICACAO></NFSE>");
}

// The shipped table: the seven cities of the published list (Pirassununga once), each with its own
// address; six of them name a plain-http one, which the client uses only for that city, saying so in the log.
TEST(AssessorPublicoTabelaCidades, SevenCitiesWithTheirAddresses) {
    const TabelaCidades& t = TabelaCidadesDoPrograma();
    QStringList cidades;
    int http = 0;
    for (const QString& s : t.ReadSections())
        if (s.toInt() != 0 &&
            t.ReadString(s, QStringLiteral("Provedor")) == QLatin1String("AssessorPublico")) {
            cidades << s;
            const QString pro = t.ReadString(s, QStringLiteral("ProRecepcionar"));
            const QString hom = t.ReadString(s, QStringLiteral("HomRecepcionar"));
            EXPECT_TRUE(pro.endsWith(QLatin1String("/issonline/servlet/anfse"))) << s.toStdString();
            http += pro.startsWith(QLatin1String("http://")) || hom.startsWith(QLatin1String("http://"));
        }
    EXPECT_EQ(cidades,
              (QStringList{"3502804", "3514403", "3527108", "3539301", "3553708", "3557006", "5107040"}));
    EXPECT_EQ(http, 6);
}

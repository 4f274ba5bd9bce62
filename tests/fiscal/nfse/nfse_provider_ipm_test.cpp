// IPM 1.00 and 1.01: the manager's choice and the shipped cities; the "nfse" document against golden
// documents and a table of the layout's cases, read back; the multipart forms on the wire; the city's answers
// in every shape it sends; the cancellation, the queries and the DANFSE from the national API.

#include "formas_resposta.h"
#include "provedor_municipal_fixture.h"
#include "qstring_print.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_ipm.h"
#include "fiscal/nfse/tabela_cidades.h"

#include <QFile>
#include <QRegularExpression>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

const QString kCaminhoIpm = QStringLiteral("/ws/cidade");
const QString kChaveNacionalIpm = QStringLiteral("42024042212345678000195000000000001524030000000015");

QByteArray lerArquivoIpm(const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

} // namespace

TEST(IPMGerenciador, TheClassOfEachVersion) {
    struct Caso {
        const char* versao;
        const char* classe;
    };
    for (const Caso& k : {Caso{"", "TRUVeNFSeProviderIPM"}, Caso{"1.01", "TRUVeNFSeProviderIPM101"}}) {
        SCOPED_TRACE(k.versao);
        TRUVeNFSeX c;
        c.Configuracoes().WebServices().Params =
            QStringLiteral("[9999999]\nNome=Cidade Teste\nUF=SC\nProvedor=IPM\nVersao=%1\n")
                .arg(QLatin1String(k.versao))
                .split(QLatin1Char('\n'));
        c.Configuracoes().Geral().SetCodigoMunicipio(9999999);
        const auto p = TRUVeNFSeXProviderManager::GetProvider(c);
        ASSERT_TRUE(p);
        EXPECT_EQ(dynamic_cast<pv::TRUVeNFSeProviderIPM101*>(p.get()) != nullptr,
                  QByteArray(k.classe).endsWith("101"));
        EXPECT_NE(dynamic_cast<pv::TRUVeNFSeProviderIPM*>(p.get()), nullptr);
    }
}

// The list's 49 cities at 1.00 (three listed twice are written once; Biguaçu, also listed under another
// system, is left out), every one taking the DANFSE from the national API.
// The list's 49 cities and those of the system's own list, all on the own layout, at the system's one upload
// address (without the query the class appends).
TEST(IPMTabelaCidades, TheCitiesOnTheOwnLayoutAndTheUploadAddress) {
    const TabelaCidades& t = TabelaCidadesDoPrograma();
    int cidades = 0;
    for (const QString& s : t.ReadSections())
        if (s.toInt() != 0 && t.ReadString(s, QStringLiteral("Provedor")) == QLatin1String("IPM")) {
            ++cidades;
            EXPECT_EQ(t.ReadString(s, QStringLiteral("Versao")), "") << s.toStdString();
            EXPECT_FALSE(t.ValueExists(s, QStringLiteral("ProRecepcionar"))) << s.toStdString();
        }
    EXPECT_GE(cidades, 90);
    EXPECT_EQ(t.ReadString(QStringLiteral("IPM"), QStringLiteral("ProRecepcionar")),
              "http://sync.nfs-e.net/datacenter/include/nfw/importa_nfw/nfw_import_upload.php");
    EXPECT_NE(t.ReadString(QStringLiteral("4202305"), QStringLiteral("Provedor")), "IPM");
    EXPECT_TRUE(t.ReadString(QStringLiteral("IPM"), QStringLiteral("Params")).contains("ObterDANFSE"));
}

class CidadeIPM : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
        montar<pv::TRUVeNFSeProviderIPM>(QStringLiteral("TRUVeNFSeProviderIPM"),
                                         QStringLiteral("nfse/ABRASF"));
        arquivoNota = arquivo(QStringLiteral("rps.xml"));
    }
    void versao101() {
        montar<pv::TRUVeNFSeProviderIPM101>(QStringLiteral("TRUVeNFSeProviderIPM101"),
                                            QStringLiteral("nfse/ABRASF"));
    }
    // The folder's city with more parameters, at 1.01 when asked, its address followed by ASufixo.
    template <class P> void recriar(const char* AParametros, bool A101 = false, const char* ASufixo = "") {
        QString ini = QString::fromUtf8(lerArquivoIpm(arquivo(QStringLiteral("cidades.ini"))));
        if (*AParametros)
            ini.replace(QStringLiteral("ObterDANFSE\n"),
                        QStringLiteral("ObterDANFSE|") + QLatin1String(AParametros) + QLatin1Char('\n'));
        if (A101)
            ini.replace(QStringLiteral("Provedor=IPM\n"), QStringLiteral("Provedor=IPM\nVersao=1.01\n"));
        ini.replace(QStringLiteral("{{url}}\n"),
                    sim->url(kCaminhoIpm, false) + QLatin1String(ASufixo) + QLatin1Char('\n'));
        nfse->Configuracoes().WebServices().Params =
            ini.replace(QStringLiteral("{{url}}"), sim->url(kCaminhoIpm, false)).split('\n');
        nfse->SetFabricaProvider([](TRUVeNFSeX& x) { return TRUVeNFSeXProvider::Criar<P>(x); });
        nfse->Configuracoes().Geral().SetCodigoMunicipio(9999999);
        ASSERT_TRUE(nfse->SetProvider());
    }
    void responderXml(const QString& corpo, const QString& caminho = kCaminhoIpm) {
        sim->esquecerRespostas(caminho);
        NFSeResposta r;
        r.contentType = "text/xml; charset=utf-8";
        r.body = corpo.toStdString();
        sim->responder(caminho, r);
    }
    TNFSeEmiteResponse& emitir() { return emitirLote(TmodoEnvio::meUnitario); }
    // The content of the part of that name (or whose file name holds it), as the city received it.
    static std::string parte(const talvex::test::NFSeRequisicao& r, const std::string& nome) {
        for (const auto& p : r.partes)
            if (p.name == nome || p.filename.find(nome) != std::string::npos)
                return p.content;
        return "<sem parte>";
    }
};

// The note read (";" a line break, TOM codes back to IBGE with their names, the taker's "2" a company padded
// to 14 digits outside the provider's city), written again as the golden document of each version, and read
// back with its discount.
TEST_F(CidadeIPM, TheDocumentReadWrittenAndReadBack) {
    TNotaFiscal& n = carregar();
    const TNFSe& x = n.NFSe();
    EXPECT_EQ(x.IdentificacaoRps.Numero, "15");
    EXPECT_EQ(x.OutrasInformacoes, "Pedido 77\r\nentrega em março");
    ASSERT_EQ(x.Servico.ItemServico.Count(), 1);
    EXPECT_EQ(x.Servico.ItemServico[0]->Descricao, "Consultoria\r\nsegunda linha");
    EXPECT_DOUBLE_EQ(x.Servico.ItemServico[0]->DescontoIncondicionado, 10);
    EXPECT_DOUBLE_EQ(x.Servico.ItemServico[0]->ValorTotal, 1500);
    EXPECT_EQ(x.Prestador.Endereco.CodigoMunicipio, "4202404");
    EXPECT_EQ(x.Prestador.Endereco.xMunicipio, "Blumenau");
    EXPECT_EQ(x.Tomador.Endereco.CodigoMunicipio, "4208203");
    EXPECT_EQ(x.Tomador.IdentificacaoTomador.CpfCnpj, "00876543210001");
    EXPECT_EQ(x.Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPJforaMunicipio);
    EXPECT_EQ(x.Servico.MunicipioIncidencia, 4202404);
    EXPECT_EQ(x.DataEmissaoRps.time(), QTime(10, 21, 7));

    const QString escrito100 = n.GerarXML().trimmed();
    EXPECT_EQ(
        escrito100.toStdString(),
        QString::fromUtf8(lerArquivoIpm(arquivo(QStringLiteral("escrito_100.xml")))).trimmed().toStdString());
    TNotaFiscal* lida = nfse->NotasFiscais().New();
    lida->LerXML(escrito100);
    EXPECT_DOUBLE_EQ(lida->NFSe().Servico.ItemServico[0]->DescontoIncondicionado, 10);
    EXPECT_DOUBLE_EQ(lida->NFSe().Servico.Valores.DescontoIncondicionado, 10);
    EXPECT_EQ(lida->NFSe().Servico.ItemServico[0]->Descricao, "Consultoria\r\nsegunda linha");
    // A city code that is no TOM code is refused, naming it, not read as no city.
    QString torto = escrito100;
    torto.replace(QRegularExpression(QStringLiteral("<cidade>\\d+</cidade>")),
                  QStringLiteral("<cidade>ZZ9</cidade>"));
    try {
        nfse->NotasFiscais().New()->LerXML(torto);
        ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("'ZZ9' não é um código TOM"), std::string::npos) << e.what();
    }

    versao101();
    TNotaFiscal& m = carregar();
    EXPECT_EQ(
        m.GerarXML().trimmed().toStdString(),
        QString::fromUtf8(lerArquivoIpm(arquivo(QStringLiteral("escrito_101.xml")))).trimmed().toStdString());
}

// A code of the city's tables it does not know (the unit, the address flag, the payment form, the PIS CST,
// the note's state, the taker's kind) is never read as the table's default: in a note the city issued (one
// with its number) an alert naming element and value, the note read and kept as the city wrote it; in an
// RPS the reading refused, naming them. An empty element is no code given.
TEST_F(CidadeIPM, AnUnknownCodeAnAlertInTheCitysNoteARefusalInAnRps) {
    const QString rps = QString::fromUtf8(lerArquivoIpm(arquivo(QStringLiteral("rps.xml"))));
    const QString pagamento = QStringLiteral("<forma_pagamento><tipo_pagamento>%1</tipo_pagamento>"
                                             "</forma_pagamento></nfse>");
    struct Caso {
        const char* elemento;
        const char* de;
        QString para;
        const char* valor;
    };
    const Caso casos[] = {
        {"unidade_codigo", "<unidade_codigo>1</unidade_codigo>",
         QStringLiteral("<unidade_codigo>9</unidade_codigo>"), "9"},
        {"endereco_informado", "<endereco_informado>1</endereco_informado>",
         QStringLiteral("<endereco_informado>X</endereco_informado>"), "X"},
        {"tipo_pagamento", "</nfse>", pagamento.arg(QStringLiteral("99")), "99"},
        {"cst", "</nf>", QStringLiteral("<pis_cofins><cst>X1</cst></pis_cofins></nf>"), "X1"},
        {"situacao_codigo_nfse", "</nf>",
         QStringLiteral("<situacao_codigo_nfse>X</situacao_codigo_nfse></nf>"), "X"},
        // The taker's kind: never a person for a kind the city does not write.
        {"tipo", "<tipo>2</tipo>", QStringLiteral("<tipo>X</tipo>"), "X"},
    };
    const QString numero = QStringLiteral("<nf><numero_nfse>901</numero_nfse>");
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.elemento);
        const QString torto = QString(rps).replace(QLatin1String(k.de), k.para);
        const QString valor = QLatin1String(k.valor);
        try {
            nfse->NotasFiscais().New()->LerXML(torto);
            ADD_FAILURE() << "RPS lido";
        } catch (const std::exception& e) {
            const QString m = QString::fromUtf8(e.what());
            EXPECT_TRUE(m.contains(QLatin1String(k.elemento)) &&
                        m.contains(QStringLiteral("'%1'").arg(valor)))
                << e.what();
        }
        const QString emitida = QString(torto).replace(QStringLiteral("<nf>"), numero);
        TNotaFiscal* n = nfse->NotasFiscais().New();
        ASSERT_NO_THROW(n->LerXML(emitida));
        EXPECT_EQ(n->NFSe().Numero, "901");
        EXPECT_TRUE(n->Alertas().contains(QLatin1String(k.elemento)) &&
                    n->Alertas().contains(QStringLiteral("'%1'").arg(valor)))
            << n->Alertas().toStdString();
        EXPECT_TRUE(n->XmlNfse().contains(k.para)) << n->XmlNfse().toStdString();
    }
    // Empty, each keeps what the note holds; the address flag's empty code is "not said".
    QString vazios = QString(rps)
                         .replace(QStringLiteral("<unidade_codigo>1</unidade_codigo>"),
                                  QStringLiteral("<unidade_codigo/>"))
                         .replace(QStringLiteral("<endereco_informado>1</endereco_informado>"),
                                  QStringLiteral("<endereco_informado></endereco_informado>"))
                         .replace(QStringLiteral("</nfse>"), pagamento.arg(QString()));
    TNotaFiscal* n = nfse->NotasFiscais().New();
    ASSERT_NO_THROW(n->LerXML(vazios));
    EXPECT_TRUE(n->Alertas().isEmpty()) << n->Alertas().toStdString();
    EXPECT_EQ(n->NFSe().Tomador.Endereco.EnderecoInformado, TnfseSimNaoOpc::snoNenhum);
    EXPECT_EQ(n->NFSe().CondicaoPagamento.Condicao, TnfseCondicaoPagamento::cpAVista);
}

// The taker's kind read from its "tipo" in the city's note: a person's document at 11 digits, a company's at
// 14 (of the provider's city or from outside it by its city), a foreign taker's kind and city name as the
// document gives them. A kind the city does not write (another case too) is an alert that keeps the note's
// kind and the document's every digit: a 12-digit CNPJ is not cut to a CPF.
TEST_F(CidadeIPM, TheTakersKindAndDocumentByItsTipo) {
    const QString rps = QString::fromUtf8(lerArquivoIpm(arquivo(QStringLiteral("rps.xml"))));
    struct Caso {
        const char* tipo;
        const char* cpfcnpj;
        const char* cidade;
        TTipoPessoa esperado;
        const char* documento;
        bool alerta;
    };
    using T = TTipoPessoa;
    const Caso casos[] = {
        {"2", "876543210001", "8161", T::tpPJforaMunicipio, "00876543210001", false},
        {"J", "876543210001", "8047", T::tpPJdoMunicipio, "00876543210001", false},
        {"F", "123.456.789-09", "8161", T::tpPF, "12345678909", false},
        {"1", "1234567890", "8161", T::tpPF, "01234567890", false},
        {"", "12345678909", "8161", T::tpPF, "12345678909", false},
        {"X", "876543210001", "8161", T::tpPFNaoIdentificada, "876543210001", true},
        {"j", "876543210001", "8161", T::tpPFNaoIdentificada, "876543210001", true},
        {"E", "876543210001", "La Plata", T::tpPFNaoIdentificada, "876543210001", false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tipo);
        const QString xml =
            QString(rps)
                .replace(QStringLiteral("<nf>"), QStringLiteral("<nf><numero_nfse>901</numero_nfse>"))
                .replace(QStringLiteral("<tipo>2</tipo>"), QStringLiteral("<tipo>%1</tipo>").arg(k.tipo))
                .replace(QStringLiteral("<cpfcnpj>876543210001</cpfcnpj>"),
                         QStringLiteral("<cpfcnpj>%1</cpfcnpj>").arg(k.cpfcnpj))
                .replace(QStringLiteral("<cidade>8161</cidade>"),
                         QStringLiteral("<cidade>%1</cidade>").arg(k.cidade));
        TNotaFiscal* n = nfse->NotasFiscais().New();
        ASSERT_NO_THROW(n->LerXML(xml));
        const TDadosTomador& t = n->NFSe().Tomador;
        EXPECT_EQ(t.IdentificacaoTomador.Tipo, k.esperado);
        EXPECT_EQ(t.IdentificacaoTomador.CpfCnpj, k.documento);
        EXPECT_EQ(n->Alertas().contains(QStringLiteral("'%1'").arg(k.tipo)), k.alerta)
            << n->Alertas().toStdString();
        if (*k.tipo == 'E')
            EXPECT_EQ(t.Endereco.xMunicipio, "La Plata");
        else
            EXPECT_FALSE(t.Endereco.xMunicipio.isEmpty()) << "the city's name of its code";
    }
}

// The items' NBS code is the note's: read back from the RPS, so that writing it again keeps it.
TEST_F(CidadeIPM, TheNbsCodeReadBackFromTheItems) {
    const QString rps =
        QString::fromUtf8(lerArquivoIpm(arquivo(QStringLiteral("rps.xml"))))
            .replace(QStringLiteral("</codigo_item_lista_servico>"),
                     QStringLiteral("</codigo_item_lista_servico><codigo_nbs>101011000</codigo_nbs>"));
    TNotaFiscal* n = nfse->NotasFiscais().New();
    ASSERT_NO_THROW(n->LerXML(rps));
    EXPECT_EQ(n->NFSe().Servico.CodigoNBS, "101011000");
    EXPECT_TRUE(n->GerarXML().contains(QStringLiteral("<codigo_nbs>101011000</codigo_nbs>")));
}

// What the city adds to its "nf": the verification code under either name, the first given; the number,
// series and date of the note only when the document has no number of its own (the RPS's date kept then);
// a date that cannot be read refuses the reading, naming it.
TEST_F(CidadeIPM, TheCitysNumberCodeAndDateReadFromTheNf) {
    const QString rps = QString::fromUtf8(lerArquivoIpm(arquivo(QStringLiteral("rps.xml"))));
    const QString cidade =
        QStringLiteral("<numero_nfse>901</numero_nfse><serie_nfse>E</serie_nfse><data_nfse>%1</data_nfse>"
                       "<hora_nfse>11:40:00</hora_nfse>");
    struct Caso {
        const char* nome;
        QString nf;
        const char* numero;
        const char* serie;
        const char* codigo;
        QDateTime data;
    };
    const QDateTime doRps(QDate(2024, 3, 5), QTime(10, 21, 7));
    const QDateTime daNota(QDate(2024, 3, 6), QTime(11, 40));
    const Caso casos[] = {
        {"both codes: the first name's",
         cidade.arg("06/03/2024") + "<codigo_autenticidade>AB1</codigo_autenticidade>"
                                    "<cod_verificador_autenticidade>CD2</cod_verificador_autenticidade>",
         "901", "E", "AB1", daNota},
        {"the first name blank: the other's",
         cidade.arg("06/03/2024") + "<codigo_autenticidade> </codigo_autenticidade>"
                                    "<cod_verificador_autenticidade>CD2</cod_verificador_autenticidade>",
         "901", "E", "CD2", daNota},
        {"a number of its own: nothing of the city's taken", "<numero>77</numero>" + cidade.arg("06/03/2024"),
         "77", "", "", doRps},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNotaFiscal* n = nfse->NotasFiscais().New();
        ASSERT_NO_THROW(n->LerXML(QString(rps).replace(QStringLiteral("<nf>"), "<nf>" + k.nf)));
        const TNFSe& x = n->NFSe();
        EXPECT_EQ(x.Numero, k.numero);
        EXPECT_EQ(x.SeriePrestacao, k.serie);
        EXPECT_EQ(x.CodigoVerificacao, k.codigo);
        if (k.data.isValid()) {
            EXPECT_EQ(x.DataEmissao.date(), k.data.date());
            EXPECT_EQ(x.DataEmissao.time(), k.data.time());
        }
        EXPECT_TRUE(n->Alertas().isEmpty()) << n->Alertas().toStdString();
    }
    try {
        nfse->NotasFiscais().New()->LerXML(
            QString(rps).replace(QStringLiteral("<nf>"), "<nf>" + cidade.arg("31/02/2024")));
        ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("data_nfse: '31/02/2024 11:40:00'"), std::string::npos)
            << e.what();
    }
}

// The totals a note's "nf" derives from its amounts: the federal retentions, the total less the discount and
// the net value less both (the retentions summed before it).
TEST_F(CidadeIPM, TheTotalsDerivedFromTheNf) {
    const QString rps = QString::fromUtf8(lerArquivoIpm(arquivo(QStringLiteral("rps.xml"))));
    TNotaFiscal* n = nfse->NotasFiscais().New();
    ASSERT_NO_THROW(n->LerXML(QString(rps).replace(
        QStringLiteral("<valor_ir>0,00</valor_ir>"),
        QStringLiteral(
            "<valor_ir>15,00</valor_ir><valor_pis>9,75</valor_pis><valor_inss>0,25</valor_inss>"))));
    const TValores& v = n->NFSe().Servico.Valores;
    EXPECT_DOUBLE_EQ(v.RetencoesFederais, 25);
    EXPECT_DOUBLE_EQ(v.ValorTotalNotaFiscal, 1490);
    EXPECT_DOUBLE_EQ(v.ValorLiquidoNfse, 1465);
}

// The layout's cases, each on the note as read: what the document then holds and leaves out, and the
// alerts it adds (the document is written whole all the same).
TEST_F(CidadeIPM, TheLayoutsCases) {
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&)> mudar;
        QStringList contem, naoContem;
        bool v101 = false;
        const char* parametros = "";
        bool homologacao = false;
    };
    const Caso casos[] = {
        {"homologation",
         [](TNFSe&) {},
         {"<identificador>nfseh_15.1</identificador><nfse_teste>1</nfse_teste>"},
         {},
         false,
         "",
         true},
        {"RPS 0", [](TNFSe& x) { x.IdentificacaoRps.Numero = QStringLiteral("0"); }, {"<nf>"}, {"<rps>"}},
        {"no RPS group, still the test flag",
         [](TNFSe&) {},
         {"<nfse><nfse_teste>1</nfse_teste><nf>"},
         {"<rps>", "<identificador>"},
         false,
         "NaoGerarGrupoRps:",
         true},
        {"cancelled",
         [](TNFSe& x) {
             x.SituacaoNfse = TStatusNFSe::snCancelado;
             x.Numero = QStringLiteral("901");
         },
         {"<nf><numero>901</numero><situacao>C</situacao><data_fato_gerador>"}},
        {"foreign taker",
         [](TNFSe& x) {
             x.Tomador.IdentificacaoTomador.DocEstrangeiro = QStringLiteral(" P-778 ");
             x.Tomador.Endereco.UF = QStringLiteral("Buenos Aires");
             x.Tomador.Endereco.xPais = QStringLiteral("Argentina");
             x.Tomador.Endereco.xMunicipio = QStringLiteral("La Plata");
         },
         {"<tipo>E</tipo><identificador>P-778</identificador><estado>Buenos "
          "Aires</estado><pais>Argentina</pais>",
          "<cidade>La Plata</cidade>"},
         {"<cpfcnpj>00876543210001</cpfcnpj>", "<ie>"}},
        {"a person with 14 digits",
         [](TNFSe& x) { x.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF; },
         {"<tipo>J</tipo>"}},
        {"a person with a CPF",
         [](TNFSe& x) {
             x.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF;
             x.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("123.456.789-09");
         },
         {"<tipo>F</tipo><cpfcnpj>12345678909</cpfcnpj>"}},
        {"item rate 0",
         [](TNFSe& x) {
             x.Servico.ItemServico[0]->Aliquota = 0;
             x.Servico.Valores.Aliquota = 2;
         },
         {"<aliquota_item_lista_servico>2,0000</aliquota_item_lista_servico>"}},
        {"withheld situation",
         [](TNFSe& x) { x.Servico.ItemServico[0]->SituacaoTributaria = 3; },
         {"<valor_issrf>0,00</valor_issrf>"}},
        {"PIS/COFINS not withheld",
         [](TNFSe& x) {
             x.Servico.Valores.RetidoPis = TnfseSimNao::snNao;
             x.Servico.Valores.BaseCalculo = 1500;
         },
         {"<pis_cofins><cst>", "<base_calculo>1500,00</base_calculo></pis_cofins>"}},
        {"eleven items",
         [](TNFSe& x) {
             for (int i = 0; i < 10; ++i)
                 x.Servico.ItemServico.New()->Descricao = QStringLiteral("Item %1").arg(i);
         },
         {"<descritivo>Item 9</descritivo>"}},
        {"1.01: the Id, payment and activity",
         [](TNFSe& x) { x.Servico.ItemServico[0]->CodigoCnae = QStringLiteral("6201-5/01"); },
         {"<nfse Id=\"15\">", "<codigo_atividade>6201501</codigo_atividade>",
          "</itens><forma_pagamento><tipo_pagamento>1</tipo_pagamento></forma_pagamento></nfse>"},
         {},
         true,
         "GerarTag:codigo_atividade"},
        {"1.01 cancelled: no payment",
         [](TNFSe& x) { x.SituacaoNfse = TStatusNFSe::snCancelado; },
         {},
         {"<forma_pagamento>"},
         true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->Configuracoes().WebServices().Ambiente =
            k.homologacao ? TRUVeTipoAmbiente::taHomologacao : TRUVeTipoAmbiente::taProducao;
        if (k.v101)
            recriar<pv::TRUVeNFSeProviderIPM101>(k.parametros, true);
        else
            recriar<pv::TRUVeNFSeProviderIPM>(k.parametros);
        TNotaFiscal& n = carregar();
        k.mudar(n.NFSe());
        const QString xml = n.GerarXML();
        for (const QString& s : k.contem)
            EXPECT_TRUE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        for (const QString& s : k.naoContem)
            EXPECT_FALSE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        // The four phones the city takes empty are there in every document.
        EXPECT_TRUE(
            xml.contains("<ddd_fone_residencial></ddd_fone_residencial><fone_residencial></fone_residencial>"
                         "<ddd_fax></ddd_fax><fone_fax></fone_fax>") ||
            xml.contains("<ddd_fone_residencial/><fone_residencial/><ddd_fax/><fone_fax/>"))
            << xml.toStdString();
        EXPECT_EQ(n.Alertas().contains(QStringLiteral("Máximo 10")), std::string(k.nome) == "eleven items")
            << n.Alertas().toStdString();
    }
}

// The emission against every shape of the city's answer: the note in full, the loose values that complete
// the RPS sent (its "nf" ends with the six elements), "00001 - Sucesso" an alert, the city's refusals (as
// XML, JSON, bare text, an HTML page after the XML) its errors, "&" and "&amp;" read as one "&"; an answer
// about another RPS comes in as a new note with an alert, and a bad answer leaves the note as it was.
TEST_F(CidadeIPM, TheIssueAgainstEveryShapeOfAnswer) {
    const QString sucesso = QStringLiteral("<mensagem><codigo>00001 - Sucesso</codigo></mensagem>");
    const QString valores = QStringLiteral(
        "<numero_nfse>901</numero_nfse><serie_nfse>1</serie_nfse><data_nfse>05/03/2024</data_nfse>"
        "<hora_nfse>10:22:00</hora_nfse><cod_verificador_autenticidade>XY9</cod_verificador_autenticidade>"
        "<link_nfse>https://cidade.example/n?a=1&amp;b=2</link_nfse>");
    struct Caso {
        const char* nome;
        QString corpo;
        QStringList erros, alertas;
        const char* descricao = "";
        int notas = 1;
        std::string tipo = "text/xml; charset=utf-8";
    };
    const Caso casos[] = {
        {"the note in full",
         QStringLiteral("<retorno>") + sucesso +
             "<nfse><rps><nro_recibo_provisorio>15</nro_recibo_provisorio></rps><nf>" + valores +
             "<valor_total>1500,00</valor_total></nf></nfse></retorno>",
         {},
         {"00001"}},
        {"the note in a namespace",
         QStringLiteral("<retorno>") + sucesso +
             "<nfse "
             "xmlns=\"http://www.ipm.com.br/nfse\"><rps><nro_recibo_provisorio>15</nro_recibo_provisorio>"
             "</rps><nf>" +
             valores + "<valor_total>1500,00</valor_total></nf></nfse></retorno>",
         {},
         {"00001"}},
        {"loose values", QStringLiteral("<retorno>") + sucesso + valores + "</retorno>", {}, {"00001"}},
        {"the time without seconds",
         QStringLiteral("<retorno>") + sucesso +
             "<nfse><rps><nro_recibo_provisorio>15</nro_recibo_provisorio></rps><nf>" +
             QString(valores).replace(QStringLiteral("10:22:00"), QStringLiteral("10:22")) +
             "<valor_total>1500,00</valor_total></nf></nfse></retorno>",
         {},
         {"00001"}},
        {"JSON success without the note: no success",
         QStringLiteral("{\"retorno\":{\"code\":1,\"msg\":\"Sucesso\"}}"),
         {"X230"},
         {"00001"},
         "",
         1,
         "application/json"},
        {"another RPS",
         QStringLiteral("<retorno>") + sucesso +
             "<rps><nro_recibo_provisorio>99</nro_recibo_provisorio></rps>" + valores + "</retorno>",
         {},
         {"00001", "X210"},
         "",
         2},
        {"refused",
         QStringLiteral(
             "<retorno><mensagem><codigo>00123</codigo><Mensagem>Inscrição &amp; CNPJ & senha</Mensagem>"
             "</mensagem></retorno>"),
         {"00123"},
         {},
         "Inscrição & CNPJ & senha"},
        {"JSON refusal",
         QStringLiteral("{\"retorno\":{\"code\":\"7\",\"msg\":\"Lote &amp; recusado\"}}"),
         {"00007"},
         {},
         "Lote & recusado",
         1,
         "application/json"},
        {"bare text",
         QStringLiteral("Usuário sem permissão"),
         {"999"},
         {},
         "Usuário sem permissão",
         1,
         "text/plain"},
        {"HTML after the XML",
         QStringLiteral("<retorno><mensagem><codigo>00050 - Serviço fora do ar</codigo></mensagem>"
                        "<codigo_html><html><body>Erro</body></html>"),
         {"00050"},
         {},
         "Serviço fora do ar"},
        {"empty", QString(), {"X999"}, {}, "WebService retornou um XML vazio."},
        {"cut", QStringLiteral("<retorno><mensagem><codigo>00001 - Suc"), {"X999"}, {}},
        {"the note in full, every element prefixed",
         comPrefixos(QStringLiteral("<retorno xmlns=\"http://www.ipm.com.br/nfse\">") + sucesso +
                     "<nfse><rps><nro_recibo_provisorio>15</nro_recibo_provisorio></rps><nf>" + valores +
                     "<valor_total>1500,00</valor_total></nf></nfse></retorno>"),
         {},
         {"00001"}},
        {"in another family's namespace",
         QStringLiteral("<retorno xmlns=\"http://www.portalfiscal.inf.br/nfe\">") + sucesso +
             "<nfse><rps><nro_recibo_provisorio>15</nro_recibo_provisorio></rps><nf>" + valores +
             "<valor_total>1500,00</valor_total></nf></nfse></retorno>",
         {"X231"},
         {},
         "Consulte a operação antes de repetir o envio."},
        {"the note's number dropped",
         QStringLiteral("<retorno>") + sucesso +
             "<nfse><rps><nro_recibo_provisorio>15</nro_recibo_provisorio></rps><nf>" +
             QString(valores).remove(QStringLiteral("<numero_nfse>901</numero_nfse>")) +
             "<valor_total>1500,00</valor_total></nf></nfse></retorno>",
         {"X203"},
         {"00001"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNotaFiscal& n = carregar();
        sim->esquecerRespostas(kCaminhoIpm);
        NFSeResposta r;
        r.contentType = k.tipo;
        r.body = k.corpo.toStdString();
        sim->responder(kCaminhoIpm, r);
        TNFSeEmiteResponse& e = emitir();
        EXPECT_EQ(codigos(e.Erros()), k.erros) << textos(e.Erros());
        EXPECT_EQ(codigos(e.Alertas()), k.alertas) << textos(e.Alertas());
        EXPECT_EQ(e.Sucesso, k.erros.isEmpty());
        if (*k.descricao)
            EXPECT_TRUE(e.Erros().Count() && e.Erros()[0]->Descricao.endsWith(QString::fromUtf8(k.descricao)))
                << textos(e.Erros());
        ASSERT_EQ(nfse->NotasFiscais().Count(), k.notas);
        const QString nome = QString::fromLatin1(k.nome);
        if (nome == "the note in full" || nome == "the note in a namespace" ||
            nome == "the time without seconds" || nome == "loose values" ||
            nome == "the note in full, every element prefixed") {
            if (nome == "the time without seconds")
                EXPECT_EQ(n.NFSe().DataEmissao.time(), QTime(10, 22));
            EXPECT_EQ(e.NumeroNota, "901");
            EXPECT_EQ(e.Link, "https://cidade.example/n?a=1&b=2");
            EXPECT_EQ(n.NFSe().Numero, "901");
            EXPECT_EQ(n.NFSe().CodigoVerificacao, "XY9");
            if (nome == "loose values")
                EXPECT_TRUE(n.XmlNfse().contains(QStringLiteral(
                    "<cod_verificador_autenticidade>XY9</cod_verificador_autenticidade><link_nfse>"
                    "https://cidade.example/n?a=1&amp;b=2</link_nfse><numero_nfse>901</"
                    "numero_nfse><serie_nfse>1"
                    "</serie_nfse><data_nfse>05/03/2024</data_nfse><hora_nfse>10:22:00</hora_nfse></nf>")))
                    << n.XmlNfse().toStdString();
            continue;
        }
        // The note sent is left as it was.
        EXPECT_EQ(n.NFSe().Numero, "");
        EXPECT_TRUE(n.XmlNfse().isEmpty()) << n.XmlNfse().toStdString();
        if (k.notas == 2)
            EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().Numero, "901");
    }
}

// Each "nfse" of an answer is read on its own values: one without its "nf" (nothing of the city's in it) is
// no note of the number read before it, and never takes the place of the note stored before it; it comes in
// as a new note, the alert saying so, and without an RPS it cannot be kept: the error says so.
TEST_F(CidadeIPM, ADocumentWithoutItsNfTakesNothingOfTheNoteBeforeIt) {
    TNotaFiscal& n = carregar();
    responderXml(QStringLiteral(
        "<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem>"
        "<nfse><rps><nro_recibo_provisorio>15</nro_recibo_provisorio></rps><nf><numero_nfse>901</numero_nfse>"
        "<cod_verificador_autenticidade>XY9</cod_verificador_autenticidade></nf></nfse>"
        "<nfse><identificador>nfse_16.1</identificador></nfse></retorno>"));
    TNFSeEmiteResponse& e = emitir();
    EXPECT_EQ(codigos(e.Erros()), QStringList{"X999"}) << textos(e.Erros());
    EXPECT_EQ(codigos(e.Alertas()), (QStringList{"00001", "X210"})) << textos(e.Alertas());
    EXPECT_EQ(n.NFSe().Numero, "901");
    EXPECT_TRUE(n.XmlNfse().contains(QStringLiteral("XY9"))) << n.XmlNfse().toStdString();
    ASSERT_EQ(nfse->NotasFiscais().Count(), 2);
    EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().Numero, "");
    ASSERT_EQ(e.Resumos().Count(), 2);
    EXPECT_EQ(e.Resumos()[0]->NumeroNota, "901");
    EXPECT_NE(e.Resumos()[0]->NomeArq, e.Resumos()[1]->NomeArq);
}

// The forms on the wire: 1.00 takes the login and the password as fields and the document as the file
// "f1", at "?eletron=1" (queries at "?formato_saida=2"); 1.01 takes the one Windows-1252 file part and the
// login in a Basic header, masked in everything kept. A login missing is named before anything is sent.
TEST_F(CidadeIPM, TheMultipartFormsAndTheirCredentials) {
    carregar();
    responderXml(QStringLiteral("<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem></retorno>"));
    emitir();
    talvex::test::NFSeRequisicao q = ultima();
    EXPECT_EQ(q.query, "eletron=1");
    ASSERT_EQ(q.partes.size(), 3u);
    EXPECT_EQ(q.partes[0].name, "login");
    EXPECT_EQ(q.partes[0].content, "usuario");
    EXPECT_EQ(q.partes[1].content, kSenha);
    EXPECT_EQ(q.partes[2].name, "f1");
    EXPECT_TRUE(q.partes[2].content.find("<nro_recibo_provisorio>15</nro_recibo_provisorio>") !=
                std::string::npos);
    EXPECT_TRUE(q.authorization.empty() || q.authorization == kChave) << q.authorization;
    EXPECT_TRUE(q.clientSubject.empty());

    // The batch query without its protocol is refused before anything is sent.
    const size_t enviadas = sim->requisicoes().size();
    nfse->ConsultarLoteRps(QStringLiteral("  "), QString());
    EXPECT_EQ(codigos(nfse->WebService().ConsultaLoteRps().Erros()), QStringList{"X101"});
    EXPECT_EQ(sim->requisicoes().size(), enviadas);
    nfse->ConsultarLoteRps(QStringLiteral("AB<&>12"), QString());
    q = ultima();
    EXPECT_EQ(q.query, "formato_saida=2");
    EXPECT_EQ(parte(q, "f1"), "<nfse><pesquisa><codigo_autenticidade>AB&lt;&amp;&gt;12</codigo_autenticidade>"
                              "</pesquisa></nfse>");

    versao101();
    carregar();
    nfse->Configuracoes().Geral().Emitente.WSUser = QStringLiteral("usuário");
    emitir();
    q = ultima();
    ASSERT_EQ(q.partes.size(), 1u);
    EXPECT_EQ(q.partes[0].contentType.find("text/xml; charset=Cp1252"), 0u) << q.partes[0].contentType;
    EXPECT_TRUE(q.partes[0].content.find("<observacao>Pedido 77;entrega em marco</observacao>") !=
                std::string::npos);
    const QByteArray basic = "Basic " + QByteArray("usu\xe1rio:").append(kSenha).toBase64();
    EXPECT_EQ(q.authorization, basic.toStdString());
    for (const QByteArray& a : arquivos())
        EXPECT_FALSE(a.contains(basic.mid(6)) || a.contains(kSenha)) << a.toStdString();
    for (const QString& l : log)
        EXPECT_FALSE(l.contains(QString::fromLatin1(basic.mid(6))));

    montar<pv::TRUVeNFSeProviderIPM>(QStringLiteral("TRUVeNFSeProviderIPM"), QStringLiteral("nfse/ABRASF"));
    carregar();
    nfse->Configuracoes().Geral().Emitente.WSSenha.clear();
    const size_t antes = sim->requisicoes().size();
    TNFSeEmiteResponse& e = emitir();
    ASSERT_GT(e.Erros().Count(), 0);
    EXPECT_TRUE(e.Erros()[0]->Descricao.contains(
        QStringLiteral("necessita que a propriedade: Configuracoes.Geral.Emitente.WSSenha seja informada.")))
        << textos(e.Erros());
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// The address's parameter as the city asks: none for "nenhum", the electronic one for the queries with
// "eletron=1", and nothing added to an address that is already a REST one.
TEST_F(CidadeIPM, TheQueryParameterOfEachCity) {
    struct Caso {
        const char* parametros;
        const char* caminho;
        std::string emissao, consulta;
    };
    const Caso casos[] = {
        {"ParametroExtra:nenhum", "", "", ""},
        {"ParametroExtra:eletron=1", "", "eletron=1", "eletron=1"},
        {"", "?pg=rest", "pg=rest", "pg=rest"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.parametros);
        recriar<pv::TRUVeNFSeProviderIPM>(k.parametros, false, k.caminho);
        carregar();
        responderXml(QStringLiteral("<retorno/>"));
        emitir();
        EXPECT_EQ(ultima().query, k.emissao);
        nfse->ConsultarLoteRps(QStringLiteral("AB12"), QString());
        EXPECT_EQ(ultima().query, k.consulta);
    }
}

// The cancellation: 1.00 sends no series, 1.01 does, the city's request form where it asks; the checks
// name what is missing before anything is sent. Answers with the note (its "nf" read) or without.
TEST_F(CidadeIPM, TheCancellation) {
    const auto cancelar = [this](const QString& serie) {
        TInfCancelamento c;
        c.NumeroNFSe = QStringLiteral("901");
        c.SerieNFSe = serie;
        c.MotCancelamento = QStringLiteral("Erro <na> emissao & valor");
        nfse->CancelarNFSe(c);
        return &nfse->WebService().CancelaNFSe();
    };
    carregar();
    responderXml(QStringLiteral("<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem><nfse><nf>"
                                "<numero_nfse>901</numero_nfse><situacao_codigo_nfse>2</situacao_codigo_nfse>"
                                "</nf></nfse></retorno>"));
    TNFSeCancelaNFSeResponse* r = cancelar(QStringLiteral("1"));
    EXPECT_EQ(codigos(r->Erros()), QStringList());
    EXPECT_EQ(r->NumeroNota, "901");
    EXPECT_EQ(parte(ultima(), "f1"), "<nfse><nf><numero>901</numero><situacao>C</situacao><observacao>Erro "
                                     "&lt;na&gt; emissao &amp; valor</observacao></nf><prestador><cpfcnpj>"
                                     "12345678000195</cpfcnpj><cidade/></prestador></nfse>");
    const size_t antes = sim->requisicoes().size();
    EXPECT_EQ(codigos(cancelar(QString())->Erros()), QStringList{"X112"});
    EXPECT_EQ(sim->requisicoes().size(), antes);

    versao101();
    responderXml(QStringLiteral("<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem>"
                                "<numero_nfse>901</numero_nfse></retorno>"));
    r = cancelar(QStringLiteral("1"));
    EXPECT_EQ(codigos(r->Erros()), QStringList());
    EXPECT_NE(parte(ultima(), "xml").find("<numero>901</numero><serie_nfse>1</serie_nfse><situacao>C"),
              std::string::npos)
        << parte(ultima(), "xml");

    // The city that takes the request form: the provider first, the note with its substitute.
    recriar<pv::TRUVeNFSeProviderIPM>("SolicitarCancelamento:");
    carregar();
    responderXml(QStringLiteral("<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem>"
                                "<numero_nfse>901</numero_nfse></retorno>"));
    TInfCancelamento c;
    c.NumeroNFSe = QStringLiteral("901");
    c.SerieNFSe = QStringLiteral("1");
    c.MotCancelamento = QStringLiteral("Substituida");
    c.NumeroNFSeSubst = QStringLiteral("902");
    nfse->CancelarNFSe(c);
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList());
    EXPECT_EQ(parte(ultima(), "f1"),
              "<solicitacao_cancelamento><prestador><cpfcnpj>12345678000195</cpfcnpj><cidade/></prestador>"
              "<documentos><nfse><numero>901</numero><serie>1</serie><observacao>Substituida</observacao>"
              "<substituta><numero>902</numero><serie/></substituta></nfse></documentos>"
              "</solicitacao_cancelamento>");
}

// A cancellation whose answer names no cancelled note: a success without its number cancelled nothing
// (X230), a note described by its code without its number is no note (X203, its values emptied), with the
// document or without; none of them is reported as cancelled.
TEST_F(CidadeIPM, ACancellationThatNamesNoNoteIsNoCancellation) {
    struct Caso {
        const char* nome;
        const char* resposta;
        QStringList erros;
    };
    const Caso casos[] = {
        {"no number", "", {"X230"}},
        {"a code without its number",
         "<cod_verificador_autenticidade>XY9</cod_verificador_autenticidade>",
         {"X203"}},
        {"the document's note without its number",
         "<nfse><nf><cod_verificador_autenticidade>XY9</cod_verificador_autenticidade></nf></nfse>",
         {"X203"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        carregar();
        responderXml(
            QStringLiteral("<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem>%1</retorno>")
                .arg(QLatin1String(k.resposta)));
        TInfCancelamento c;
        c.NumeroNFSe = QStringLiteral("901");
        c.SerieNFSe = QStringLiteral("1");
        c.MotCancelamento = QStringLiteral("Erro");
        nfse->CancelarNFSe(c);
        TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_FALSE(r.SucessoCanc);
        EXPECT_FALSE(r.Sucesso);
        EXPECT_TRUE(r.CodigoVerificacao.isEmpty());
    }
}

// The DANFSE from the national API: a GET of the key's path with the client certificate and no city login;
// the PDF kept byte for byte; the API's missing-document answer, its JSON errors, a key that is no national
// key (nothing sent). The XML call after it goes without the certificate again, and the configuration reads
// as it was set.
TEST_F(CidadeIPM, TheDanfseAndTheSwitchesOfEachCall) {
    const QString caminho = kCaminhoIpm + QStringLiteral("/nacional/danfse/") + kChaveNacionalIpm;
    const bool certificadoAntes = nfse->Provider()->GetConfigGeral().UseCertificateHTTP;
    QByteArray pdf("%PDF-1.4\n\x00\xff\xfe bin\xe1rio\n%%EOF\n", 30);
    struct Caso {
        const char* nome;
        std::string corpo, tipo;
        int status;
        QStringList erros;
    };
    const Caso casos[] = {
        {"PDF", pdf.toStdString(), "application/pdf", 200, {}},
        {"missing",
         "{\"type\":\"x\",\"title\":\"Not Found\",\"status\":404}",
         "application/json",
         404,
         {"X214"}},
        {"errors",
         "{\"Erros\":[{\"Codigo\":\"E1\",\"Descricao\":\"Chave\"},{\"Codigo\":\"E2\",\"Descricao\":"
         "\"Ambiente\"}]}",
         "application/json",
         400,
         {"E1", "E2"}},
        {"an HTML page", "<html><body>erro</body></html>", "text/html", 502, {"X999"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        sim->esquecerRespostas(caminho);
        NFSeResposta r;
        r.status = k.status;
        r.contentType = k.tipo;
        r.body = k.corpo;
        sim->responder(caminho, r);
        nfse->ObterDANFSE(kChaveNacionalIpm);
        TNFSeObterDANFSEResponse& d = nfse->WebService().ObterDANFSE();
        EXPECT_EQ(codigos(d.Erros()), k.erros) << textos(d.Erros());
        const talvex::test::NFSeRequisicao q = ultima();
        EXPECT_EQ(q.method, "GET");
        EXPECT_FALSE(q.clientSubject.empty());
        EXPECT_TRUE(q.authorization.empty()) << q.authorization;
    }
    bool achou = false;
    const auto guardados = arquivos();
    for (auto it = guardados.cbegin(); it != guardados.cend(); ++it)
        if (it.key().endsWith(QLatin1String(".pdf"))) {
            achou = true;
            EXPECT_EQ(it.value(), pdf);
        }
    EXPECT_TRUE(achou);

    const size_t antes = sim->requisicoes().size();
    nfse->ObterDANFSE(QStringLiteral("../../etc/passwd"));
    EXPECT_EQ(codigos(nfse->WebService().ObterDANFSE().Erros()), QStringList{"X118"});
    EXPECT_EQ(sim->requisicoes().size(), antes);

    carregar();
    responderXml(QStringLiteral("<retorno/>"));
    emitir();
    EXPECT_TRUE(ultima().clientSubject.empty());
    EXPECT_EQ(nfse->Provider()->GetConfigGeral().UseCertificateHTTP, certificadoAntes);
    EXPECT_FALSE(nfse->Provider()->GetConfigGeral().UseAuthorizationHeader);
}

// The queries: by number (the series element of each version and the registration), by code, by RPS with
// the loose values of its answer completing the note of that RPS; any other kind sends nothing.
TEST_F(CidadeIPM, TheQueries) {
    TNotaFiscal& n = carregar();
    n.XmlRps = n.GerarXML();
    responderXml(
        QStringLiteral("<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem><rps>"
                       "<nro_recibo_provisorio>15</nro_recibo_provisorio><numero_nfe>901</numero_nfe>"
                       "<codigo_autenticidade>ZZ1</codigo_autenticidade>"
                       "<data_hora_conversao>05/03/2024 10:30:00</data_hora_conversao></rps></retorno>"));
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("1"), QString(), QString(), QString(),
                              QString());
    TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
    EXPECT_EQ(codigos(r.Erros()), QStringList());
    EXPECT_EQ(r.NumeroNota, "901");
    EXPECT_EQ(r.CodigoVerificacao, "ZZ1");
    EXPECT_EQ(parte(ultima(), "f1"),
              "<consulta_rps><cidade/><serie_rps>1</serie_rps><numero_rps>15</numero_rps></consulta_rps>");
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_EQ(n.NFSe().Numero, "901");

    TNFSeConsultaNFSeResponse& c = nfse->WebService().ConsultaNFSe();
    const auto consultar = [&](TtpConsulta tipo) {
        c.Clear();
        TInfConsultaNFSe& i = c.InfConsultaNFSe();
        i.tpConsulta = tipo;
        i.NumeroIniNFSe = QStringLiteral("901");
        i.SerieNFSe = QStringLiteral("1");
        i.CadEconomico = QStringLiteral("44.55");
        i.CodVerificacao = QStringLiteral("ZZ1");
        nfse->ConsultarNFSe();
        return codigos(c.Erros());
    };
    consultar(TtpConsulta::tcPorNumero);
    EXPECT_EQ(parte(ultima(), "f1"),
              "<nfse><pesquisa><numero>901</numero><serie>1</serie><cadastro>4455</cadastro>"
              "</pesquisa></nfse>");
    consultar(TtpConsulta::tcPorCodigoVerificacao);
    EXPECT_EQ(parte(ultima(), "f1"),
              "<nfse><pesquisa><codigo_autenticidade>ZZ1</codigo_autenticidade></pesquisa></nfse>");
    const size_t antes = sim->requisicoes().size();
    EXPECT_EQ(consultar(TtpConsulta::tcPorPeriodo), QStringList{"X001"});
    EXPECT_EQ(sim->requisicoes().size(), antes);
    // A value the query by number needs, missing, is named before anything is sent.
    consultar(TtpConsulta::tcPorNumero);
    const size_t depois = sim->requisicoes().size();
    c.Clear();
    c.InfConsultaNFSe().NumeroIniNFSe = QStringLiteral("901");
    c.InfConsultaNFSe().SerieNFSe = QStringLiteral("1");
    nfse->ConsultarNFSe();
    EXPECT_EQ(codigos(c.Erros()), QStringList{"X121"});
    EXPECT_EQ(sim->requisicoes().size(), depois);
    versao101();
    consultar(TtpConsulta::tcPorNumero);
    EXPECT_NE(parte(ultima(), "xml").find("<serie_nfse>1</serie_nfse>"), std::string::npos)
        << parte(ultima(), "xml");
}

// An issued note whose date cannot be read refuses the answer and stores nothing, whatever else it gives; the
// RPS query's loose answer takes the other names of its values when the usual element is there but empty.
TEST_F(CidadeIPM, AnUnreadableDateRefusesTheAnswerAndAnEmptyElementGivesWayToItsOtherName) {
    const QString nota = QStringLiteral(
        "<nfse><rps><nro_recibo_provisorio>15</nro_recibo_provisorio></rps><nf><numero_nfse>901</numero_nfse>"
        "<data_nfse>%1</data_nfse><hora_nfse>%2</hora_nfse>"
        "<cod_verificador_autenticidade>XY9</cod_verificador_autenticidade></nf></nfse>");
    const std::pair<const char*, const char*> datas[] = {{"31/02/2024", "10:22:00"}, {"05/03/2024", "10h22"}};
    for (const auto& [data, hora] : datas) {
        SCOPED_TRACE(data);
        TNotaFiscal& n = carregar();
        responderXml(QStringLiteral("<retorno>") +
                     nota.arg(QString::fromUtf8(data), QString::fromUtf8(hora)) +
                     nota.arg(QStringLiteral("05/03/2024"), QStringLiteral("10:22:00")) + "</retorno>");
        TNFSeEmiteResponse& e = emitir();
        EXPECT_EQ(codigos(e.Erros()), QStringList{"X999"}) << textos(e.Erros());
        EXPECT_FALSE(e.Sucesso);
        EXPECT_EQ(n.NFSe().Numero, "");
        EXPECT_TRUE(n.XmlNfse().isEmpty()) << n.XmlNfse().toStdString();
        EXPECT_EQ(nfse->NotasFiscais().Count(), 1);
    }

    TNotaFiscal& n = carregar();
    n.XmlRps = n.GerarXML();
    responderXml(QStringLiteral(
        "<retorno><rps><nro_recibo_provisorio>15</nro_recibo_provisorio><numero_nfse> </numero_nfse>"
        "<numero_nfe>901</numero_nfe><cod_verificador_autenticidade/><codigo_autenticidade>ZZ1"
        "</codigo_autenticidade><data_hora_conversao>05/03/2024 10:30:00</data_hora_conversao></rps>"
        "</retorno>"));
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("1"), QString(), QString(), QString(),
                              QString());
    TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    EXPECT_EQ(r.NumeroNota, "901");
    EXPECT_EQ(r.CodigoVerificacao, "ZZ1");
    EXPECT_EQ(r.Data.time(), QTime(10, 30));
    EXPECT_EQ(n.NFSe().Numero, "901");
}

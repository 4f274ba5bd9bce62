// The supplier NF-e import on the test cluster: a supplier's document built and signed here, wrapped in a
// protocol written here, and the ways a file can be forged, foreign or stale, each refused before a row is
// written; then what an accepted document becomes.
#include "commerce/purchases/importa_nfe_xml.h"

#include "compra_fixture.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "nfe_component_fixture.h"
#include "nfe_model_fixture.h"
#include "platform/net/ssl.h"
#include "tests/support/test_paths.h"

#include <QFile>

namespace talvex::test {
namespace {

QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

const char* const kTabelas[] = {"CADFORN", "COMPRAS", "ITEMCOMPRA", "VCTOCOMPRA", "CADPROD", "PROD_FORN"};

class ImportaNFeXMLTest : public CompraTest {
protected:
    static void SetUpTestSuite() { criarBanco(QStringLiteral("importa_nfe")); }

    void SetUp() override {
        CompraTest::SetUp();
        nfe_teste::fusoPCN();
        s_db->exec(QStringLiteral(R"(DELETE FROM "PROD_FORN"; DELETE FROM "CADFORN" WHERE "CODFORN" > 3; )"
                                  R"(DELETE FROM "CADPROD" WHERE "CODPROD" > 44)"));
        configurar(nfe, "cert_cnpj_06157250000116_senha_minhasenha.pfx");
    }

    static void configurar(TRUVeNFe& c, const char* pfx) {
        TConfiguracoesNFe& k = c.Configuracoes();
        k.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        k.Certificados().SetDadosPFX(lerArquivo(fixturePath(QStringLiteral("certs/")) + pfx));
        k.Certificados().SetSenha("minhasenha");
        k.WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
    }

    // A supplier's signed NF-e to company 1, with two instalments.
    QString assinada(const std::function<void(TNFe&)>& ajuste = {},
                     const char* pfx = "cert_cnpj_06157250000116_senha_minhasenha.pfx") {
        TRUVeNFe emissor;
        NotaFiscal* n = emissor.NotasFiscais().Add();
        TNFe& d = n->NFe();
        nfe_teste::preencher(d);
        nfe_teste::itemTotaisEPagamento(d);
        d.Emit.CNPJCPF = QStringLiteral("06157250000116");
        d.Emit.EnderEmit.CEP = 1310100;
        d.Dest.CNPJCPF = QStringLiteral("11222333000181");
        TDupCollectionItem* a = d.Cobr.Dup.New();
        a->nDup = "001";
        a->dVenc = QDate(2024, 6, 10);
        a->vDup = 50;
        TDupCollectionItem* b = d.Cobr.Dup.New();
        b->nDup = "002";
        b->dVenc = QDate(2024, 7, 10);
        b->vDup = 55;
        if (ajuste)
            ajuste(d);
        // Signed straight by the certificate: its holder is named only in its common name.
        TDFeSSL assinador;
        assinador.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        assinador.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        assinador.SetDadosPFX(lerArquivo(fixturePath(QStringLiteral("certs/")) + pfx));
        assinador.SetSenha("minhasenha");
        const QString x = assinador.Assinar(n->GerarXML(), QStringLiteral("NFe"), QStringLiteral("infNFe"));
        chave = n->NumID();
        const auto m = QRegularExpression("<DigestValue>([^<]*)</DigestValue>").match(x);
        digest = m.captured(1);
        return x.mid(x.indexOf(QLatin1String("<NFe")));
    }
    QString proc(const QString& nfeXml, const QString& cStat = "100", QString ch = {}, QString dig = {},
                 const QString& tpAmb = "1") {
        if (ch.isEmpty())
            ch = chave;
        if (dig.isEmpty())
            dig = digest;
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
               "versao=\"4.00\">" +
               nfeXml + "<protNFe versao=\"4.00\"><infProt><tpAmb>" + tpAmb +
               "</tpAmb><verAplic>SP</verAplic><chNFe>" + ch +
               "</chNFe><dhRecbto>2024-05-10T14:31:00-03:00</dhRecbto><nProt>135240000000001</"
               "nProt><digVal>" +
               dig + "</digVal><cStat>" + cStat +
               "</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>";
    }

    std::unique_ptr<talvex::commerce::TImportaNFeXML> importador() {
        talvex::commerce::ParametrosImportacaoNFe p;
        p.Usuario = s_db->server().user;
        p.CodEmpresa = 1;
        p.Ambiente = TRUVeTipoAmbiente::taProducao;
        p.EscolherProduto = [this](const QString&, const QString&) { return escolhido; };
        p.OnPasso = [this](const QString& s) {
            if (s == falharEm)
                throw std::runtime_error("falha forçada");
        };
        return std::make_unique<talvex::commerce::TImportaNFeXML>(modulo->trabalho(), nfe, p);
    }

    QString retrato() {
        QString r;
        for (const char* t : kTabelas)
            r += ler(QStringLiteral(
                         R"(select count(*) || ':' || coalesce(md5(string_agg(x::text, '|' order by )"
                         R"(x::text)), '') from "%1" x)")
                         .arg(QString::fromLatin1(t)))
                     .toString() +
                 " ";
        return r;
    }

    TRUVeNFe nfe;
    QString chave, digest, falharEm;
    int escolhido = 0;
};

TEST_F(ImportaNFeXMLTest, RefusedDocumentsWriteNothing) {
    const QString nfeXml = assinada();
    const QString semAssinatura = QString(nfeXml).remove(
        QRegularExpression("<Signature.*</Signature>", QRegularExpression::DotMatchesEverythingOption));
    QString alterado = nfeXml;
    alterado.replace("<vNF>105.00</vNF>", "<vNF>9105.00</vNF>");
    const struct {
        const char* caso;
        QString xml;
        const char* mensagem;
    } casos[] = {
        {"unsigned", proc(semAssinatura), "Assinatura da NFe inválida!"},
        {"vNF changed after signing", proc(alterado), "Assinatura da NFe inválida!"},
        {"another key's protocol", proc(nfeXml, "100", QString(44, QLatin1Char('3'))),
         "Protocolo de autorização não pertence a esta NFe!"},
        {"a wrong digVal", proc(nfeXml, "100", {}, "AAAA"),
         "Protocolo de autorização não pertence a esta NFe!"},
        {"cStat 110", proc(nfeXml, "110"), "NFe deve estar Autorizada!"},
        {"homologation protocol", proc(nfeXml, "100", {}, {}, "2"),
         "Ambiente da NFe difere do ambiente da empresa!"},
        {"another recipient", proc(assinada([](TNFe& d) { d.Dest.CNPJCPF = "02536490000170"; })),
         "NFe não destinada a esta empresa!"},
        {"a DOCTYPE with an entity",
         "<?xml version=\"1.0\"?><!DOCTYPE nfeProc [<!ENTITY x \"9\">]>" +
             proc(nfeXml).mid(38).replace("<vNF>", "<vNF>&x;"),
         "Arquivo NFe Inválido"},
        {"signed with a person's certificate", proc(assinada({}, "cert_cpf_90483926086_minhasenha.pfx")),
         "NFe não assinada pelo emitente!"},
        {"the older authorised fixture", QString::fromUtf8(lerArquivo(fixturePath("nfe/2017protocoled.xml"))),
         "Assinatura da NFe inválida!"},
        {"a real authorised fixture",
         QString::fromUtf8(lerArquivo(fixturePath("nfe/nfe_layout4_com_prot.xml"))),
         "Assinatura da NFe inválida!"},
    };
    const QString antes = retrato();
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        dialogos->Answer(mrOk);
        EXPECT_TRUE(importador()->Importar(k.xml.toUtf8()).isEmpty());
        ASSERT_FALSE(dialogos->Messages().isEmpty());
        EXPECT_TRUE(dialogos->Messages().last().startsWith(QString::fromUtf8(k.mensagem)))
            << dialogos->Messages().last().toStdString();
        EXPECT_EQ(retrato(), antes);
    }
}

TEST_F(ImportaNFeXMLTest, AuthorisedDocumentBecomesOnePurchase) {
    const QString nfeXml = assinada();
    // The second document finds the product the first one registered, by its description.
    const struct {
        const char* cStat;
        const char* estoque;
    } casos[] = {{"100", "2"}, {"150", "4"}};
    for (const auto& k : casos) {
        const char* cStat = k.cStat;
        SCOPED_TRACE(cStat);
        s_db->exec(
            QStringLiteral(R"(DELETE FROM "ITEMCOMPRA"; DELETE FROM "VCTOCOMPRA"; DELETE FROM "COMPRAS")"));
        if (k.estoque == std::string("2"))
            dialogos->Answer(mrYes); // register the new product
        const QList<int> feitas = importador()->Importar(proc(nfeXml, cStat).toUtf8());
        ASSERT_EQ(feitas.size(), 1) << dialogos->Messages().join("\n").toStdString();
        const QString c = QString::number(feitas[0]);
        EXPECT_EQ(
            ler(R"(select "CHAVE" || ' ' || "TOTAL"::float8 || ' ' || "N_PED_FORN" || ' ' || "FINANCEIRO_EFETIVADO" )"
                R"(from "COMPRAS" where "CODCOMPRA" = )" +
                c)
                .toString(),
            chave + " 105 30 true");
        EXPECT_EQ(ler(R"(select "CEP" || ' ' || "TIPO_DOC" from "CADFORN" where "CPF" = '06157250000116')")
                      .toString(),
                  "01310-100 CNPJ");
        EXPECT_EQ(
            ler(R"(select string_agg("PARCELA" || '=' || "VALOR"::float8, ',' order by "PARCELA") from "VCTOCOMPRA" )"
                R"(where "CODCOMPRA" = )" +
                c)
                .toString(),
            "1=50,2=55");
        EXPECT_EQ(
            ler(R"(select i."SIT_TRIB" || ' ' || i."UNIDADE" || ' ' || p."ESTOQUE"::float8 from "ITEMCOMPRA" i )"
                R"(join "CADPROD" p using ("CODPROD") where i."CODCOMPRA" = )" +
                c)
                .toString(),
            QString("000 UN ") + k.estoque);
    }
    // The second import of the same file is refused and leaves the stock alone.
    dialogos->Answer(mrOk);
    EXPECT_TRUE(importador()->Importar(proc(nfeXml).toUtf8()).isEmpty());
    EXPECT_EQ(dialogos->Messages().last(), "NFe já existe na base de dados!");
}

TEST_F(ImportaNFeXMLTest, AFailureInsideTheEntryLeavesNothing) {
    const QString xml = proc(assinada());
    s_db->exec(R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE", "CONTROLA_ESTOQUE", "ESTOQUE") )"
               R"(VALUES (45, 'CAMISETA', 'UN', true, 3))");
    const QString antes = retrato();
    for (const char* passo : {"fornecedor", "item", "estoque", "parcela"}) {
        SCOPED_TRACE(passo);
        falharEm = passo;
        dialogos->Answer(mrOk);
        EXPECT_TRUE(importador()->Importar(xml.toUtf8()).isEmpty());
        EXPECT_TRUE(dialogos->Messages().last().startsWith("Erro ao cadastrar "));
        EXPECT_EQ(retrato(), antes);
    }
}

// With the authorities' chain configured, the supplier's self-issued certificate is refused by its subject;
// without it the import goes on and says the chain was not checked.
TEST_F(ImportaNFeXMLTest, TheSignersChainIsCheckedWhenConfigured) {
    const QString xml = proc(assinada());
    const QString antes = retrato();
    nfe.SSL().ArquivoCA = nfePkiDeTeste().caFile;
    dialogos->Answer(mrOk);
    EXPECT_TRUE(importador()->Importar(xml.toUtf8()).isEmpty());
    EXPECT_TRUE(dialogos->Messages().last().startsWith("Assinatura da NFe inválida!"))
        << dialogos->Messages().last().toStdString();
    EXPECT_TRUE(dialogos->Messages().last().contains("não confiável"));
    EXPECT_EQ(retrato(), antes);

    nfe.SSL().ArquivoCA.clear();
    dialogos->Answer(mrYes);
    auto importa = importador();
    EXPECT_EQ(importa->Importar(xml.toUtf8()).size(), 1);
    ASSERT_EQ(importa->Avisos.size(), 1);
    EXPECT_TRUE(importa->Avisos[0].startsWith("Cadeia do certificado do emitente não verificada"));
}

} // namespace
} // namespace talvex::test

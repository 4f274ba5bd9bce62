// The supplier NF-e import on the test cluster: a supplier's document built and signed here, wrapped in a
// protocol written here, and the ways a file can be forged, foreign or stale, each refused before a row is
// written; then what an accepted document becomes.
#include "commerce/purchases/importa_nfe_xml.h"

#include "../app/users_fixture.h"

#include "commerce/purchases/frm_compra.h"
#include "commerce/purchases/frm_cons_compra.h"
#include "compra_fixture.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "nfe_component_fixture.h"
#include "nfe_model_fixture.h"
#include "platform/net/ssl.h"
#include "registers/escolha_destino.h"
#include "tests/support/test_paths.h"

#include <QFile>
#include <QTabWidget>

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
                                  R"(DELETE FROM "CADPROD" WHERE "CODPROD" NOT BETWEEN 42 AND 44)"));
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
                     const char* pfx = "cert_cnpj_06157250000116_senha_minhasenha.pfx",
                     const std::function<QString(QString)>& antesDeAssinar = {}) {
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
        QString gerado = n->GerarXML();
        if (antesDeAssinar)
            gerado = antesDeAssinar(gerado);
        // The element names as the document writes them, prefix and all.
        const QString pre = gerado.contains(QLatin1String("<n:NFe")) ? QStringLiteral("n:") : QString();
        const QString x =
            assinador.Assinar(gerado, pre + QStringLiteral("NFe"), pre + QStringLiteral("infNFe"));
        chave = n->NumID();
        const auto m = QRegularExpression("<DigestValue>([^<]*)</DigestValue>").match(x);
        digest = m.captured(1);
        return x.mid(x.indexOf(QRegularExpression(QStringLiteral("<(n:)?NFe[ >]"))));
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
    // The signed infNFe kept beside a forged one of the same Id, before it and after it.
    const qsizetype ini = nfeXml.indexOf("<infNFe"), fim = nfeXml.indexOf("</infNFe>") + 9;
    const QString infNFe = nfeXml.mid(ini, fim - ini);
    const QString forjado = QString(infNFe).replace("<vNF>105.00</vNF>", "<vNF>9105.00</vNF>");
    const QString assinadoAntes = QString(nfeXml).replace(infNFe, infNFe + forjado);
    const QString assinadoDepois = QString(nfeXml).replace(infNFe, forjado + infNFe);
    const struct {
        const char* caso;
        QString xml;
        const char* mensagem;
    } casos[] = {
        {"unsigned", proc(semAssinatura), "Assinatura da NFe inválida!"},
        {"vNF changed after signing", proc(alterado), "Assinatura da NFe inválida!"},
        {"the signed copy before a forged infNFe", proc(assinadoAntes), "Assinatura da NFe inválida!"},
        {"the signed copy after a forged infNFe", proc(assinadoDepois), "Assinatura da NFe inválida!"},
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

// Every element of the NF-e under the prefix n, as some issuers' archives write it, signed in that form.
QString prefixada(QString xml) {
    xml.replace(QRegularExpression(QStringLiteral("<(/?)(\\w+)")), QStringLiteral("<\\1n:\\2"));
    return xml.replace(QLatin1String("<n:NFe xmlns="), QLatin1String("<n:NFe xmlns:n="));
}

// The protocol and its envelope under the same prefix: no default namespace reaches the signed element.
QString envelopePrefixado(QString xml) {
    const qsizetype fim = xml.indexOf(QLatin1String("</n:NFe>")) + 8;
    QString cauda = xml.mid(fim);
    cauda.replace(QRegularExpression(QStringLiteral("<(/?)(\\w+)")), QStringLiteral("<\\1n:\\2"));
    return xml.left(fim).replace(QLatin1String("<nfeProc xmlns="), QLatin1String("<n:nfeProc xmlns:n=")) +
           cauda;
}

TEST_F(ImportaNFeXMLTest, AuthorisedDocumentBecomesOnePurchase) {
    const QString nfeXml = assinada();
    const QString autorizada = proc(nfeXml);
    const QString com150 = proc(nfeXml, "150");
    const QString comPrefixo =
        envelopePrefixado(proc(assinada({}, "cert_cnpj_06157250000116_senha_minhasenha.pfx", prefixada)));
    ASSERT_TRUE(comPrefixo.contains("<n:infNFe ") && comPrefixo.contains("<n:digVal>"))
        << comPrefixo.toStdString();
    // The later documents find the product the first one registered, by its description.
    const struct {
        const char* caso;
        const QString& xml;
        const char* estoque;
    } casos[] = {{"100", autorizada, "2"}, {"150", com150, "4"}, {"prefixed", comPrefixo, "6"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        s_db->exec(
            QStringLiteral(R"(DELETE FROM "ITEMCOMPRA"; DELETE FROM "VCTOCOMPRA"; DELETE FROM "COMPRAS")"));
        if (k.estoque == std::string("2"))
            dialogos->Answer(mrYes); // register the new product
        const QList<int> feitas = importador()->Importar(k.xml.toUtf8());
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
    EXPECT_TRUE(importador()->Importar(autorizada.toUtf8()).isEmpty());
    EXPECT_EQ(dialogos->Messages().last(), "NFe já existe na base de dados!");
}

// A user of the group "user" made on the users screen ("Gerar Permissões") imports a supplier's NF-e whose
// supplier is new: the supplier gets the next code past one registered outside the numbering, with no right
// the user lacks (before, the import stopped on 42501 at the sequence).
TEST_F(ImportaNFeXMLTest, APlainUserImportsASupplierNFeWithANewSupplier) {
    s_db->exec(
        QStringLiteral(R"(SELECT setval('cadforn_sequence', 9); )"
                       R"(INSERT INTO "CADFORN" ("CODFORN", "RAZAOSOC") VALUES (10, 'DE OUTRO PROGRAMA'))"));
    talvex::test::RolesDeTeste roles(*s_db);
    const auto usuario = talvex::test::usuarioComumConectado(roles, *s_db, QStringLiteral("recebedor"),
                                                             QStringLiteral("Receber#2026"));
    ASSERT_TRUE(usuario.conexao);
    const QString& papel = usuario.papel;
    talvex::commerce::ParametrosImportacaoNFe p;
    p.Usuario = papel;
    p.CodEmpresa = 1;
    p.Ambiente = TRUVeTipoAmbiente::taProducao;
    p.EscolherProduto = [](const QString&, const QString&) { return 0; };
    talvex::commerce::TImportaNFeXML importa(*usuario.conexao, nfe, p);
    dialogos->Answer(mrYes); // register the new product
    const QList<int> feitas = importa.Importar(proc(assinada()).toUtf8());
    ASSERT_EQ(feitas.size(), 1) << dialogos->Messages().join(u'\n').toStdString();
    EXPECT_EQ(ler(R"(select "CODFORN" || ' ' || "OPERADOR" from "CADFORN" where "CPF" = '06157250000116')")
                  .toString(),
              QStringLiteral("11 ") + papel);
    EXPECT_EQ(ler(R"(select count(*) from "COMPRAS" where "CODFORN" = 11)").toInt(), 1);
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

// How each supplier item finds its product: matched, registered, linked or chosen, or skipped on the
// operator's word while the rest of the document is written. Each case answers the item's questions in turn
// (register it? link it?) and the picker's choice.
TEST_F(ImportaNFeXMLTest, EachItemFindsItsProductOrIsSkippedOnTheOperatorsWord) {
    using RUVeNFeConversao::TDFeCRT;
    const auto barra = [](const char* gtin) {
        return [gtin](TNFe& d) {
            d.Det[0]->Prod.cEAN = QString::fromLatin1(gtin);
            d.Det[0]->Prod.cEANTrib = d.Det[0]->Prod.cEAN;
        };
    };
    // An item without ICMS of its own: charged before (CST 60) or in the Simples Nacional (CSOSN).
    const auto semICMSProprio = [](TCSTIcms cst, TCSOSNIcms csosn) {
        return [cst, csosn](TNFe& d) {
            if (csosn != TCSOSNIcms::csosnVazio)
                d.Emit.CRT = TDFeCRT::crtSimplesNacional;
            TICMS& i = d.Det[0]->Imposto.ICMS;
            i.CST = cst;
            i.CSOSN = csosn;
            i.vBC = 0;
            i.pICMS = 0;
            i.vICMS = 0;
            d.Total.ICMSTot.vBC = 0;
            d.Total.ICMSTot.vICMS = 0;
        };
    };
    const char* const camiseta =
        R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE", )"
        R"("CONTROLA_ESTOQUE", "ESTOQUE", "COD_BARRA") VALUES (900, 'CAMISETA', 'UN', true, 3, )"
        R"('7891000315507'))";
    const char* const outro =
        R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE", "CONTROLA_ESTOQUE", )"
        R"("ESTOQUE") VALUES (900, 'CAMISA X', 'UN', true, 3), (901, 'CAMISA Y', 'UN', true, 3))";
    const struct {
        const char* caso;
        std::function<void(TNFe&)> ajuste;
        QString cadastro;
        QList<TModalResult> respostas;
        int escolha;
        // Each item's product (description, item unit, tax situation, product unit, stock, barcode); the
        // products registered; the supplier links (product, supplier code, the document's supplier).
        const char* itens;
        int produtos;
        const char* vinculos;
    } casos[] = {
        {"SEM GTIN, matched by description",
         {},
         camiseta,
         {},
         0,
         "CAMISETA UN 000 UN 5 7891000315507",
         1,
         ""},
        {"a registered barcode, whatever the description",
         barra("7891000315507"),
         QString(camiseta).replace("'CAMISETA'", "'CAMISA AZUL'"),
         {},
         0,
         "CAMISA AZUL UN 000 UN 5 7891000315507",
         1,
         ""},
        {"a new barcode whose description is taken gets the supplier code",
         barra("7891000315514"),
         camiseta,
         {mrYes},
         0,
         "CAMISETA - 1 UN 000 UN 2 7891000315514",
         2,
         ""},
        {"UNID stored UN",
         [](TNFe& d) {
             d.Det[0]->Prod.uCom = "UNID";
             d.Det[0]->Prod.uTrib = "UNID";
         },
         {},
         {mrYes},
         0,
         "CAMISETA UN 000 UN 2 -",
         1,
         ""},
        {"Simples Nacional 102",
         semICMSProprio(TCSTIcms::cstVazio, TCSOSNIcms::csosn102),
         {},
         {mrYes},
         0,
         "CAMISETA UN 102 UN 2 -",
         1,
         ""},
        {"CST 60",
         semICMSProprio(TCSTIcms::cst60, TCSOSNIcms::csosnVazio),
         {},
         {mrYes},
         0,
         "CAMISETA UN 060 UN 2 -",
         1,
         ""},
        {"linked before through the supplier's code",
         {},
         QString(outro) + R"(; INSERT INTO "PROD_FORN" ("CODPROD", "COD_PROD_FORN", "CNPJ_CPF") VALUES )"
                          R"((901, '1', '02536490000170'), (900, '1', '06157250000116'))",
         {mrNo, mrYes},
         0,
         "CAMISA X UN 000 UN 5 -",
         2,
         "900 1 false,901 1 false"},
        {"linked now to the product chosen",
         {},
         outro,
         {mrNo, mrYes},
         901,
         "CAMISA Y UN 000 UN 5 -",
         2,
         "901 1 true"},
        {"not registered, not linked", {}, outro, {mrNo, mrNo, mrOk}, 0, "", 2, ""},
        {"the picker closed without a choice", {}, outro, {mrNo, mrYes, mrOk}, 0, "", 2, ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        s_db->exec(
            QStringLiteral(R"(DELETE FROM "ITEMCOMPRA"; DELETE FROM "VCTOCOMPRA"; DELETE FROM "COMPRAS"; )"
                           R"(DELETE FROM "PROD_FORN"; DELETE FROM "CADFORN" WHERE "CODFORN" > 3; )"
                           R"(DELETE FROM "CADPROD" WHERE "CODPROD" NOT BETWEEN 42 AND 44)"));
        if (!k.cadastro.isEmpty())
            s_db->exec(k.cadastro);
        const QString xml = proc(assinada(k.ajuste));
        for (TModalResult r : k.respostas)
            dialogos->Answer(r);
        escolhido = k.escolha;
        const QList<int> feitas = importador()->Importar(xml.toUtf8());
        ASSERT_EQ(feitas.size(), 1) << dialogos->Messages().join("\n").toStdString();
        EXPECT_EQ(dialogos->Pending(), 0);
        EXPECT_EQ(
            ler(R"(select coalesce(string_agg(p."DESCRICAO" || ' ' || i."UNIDADE" || ' ' || i."SIT_TRIB" || )"
                R"(' ' || p."UNIDADE" || ' ' || p."ESTOQUE"::float8 || ' ' || coalesce(p."COD_BARRA", '-'), )"
                R"(';' order by i."N_ITEM"), '') from "ITEMCOMPRA" i join "CADPROD" p using ("CODPROD"))")
                .toString(),
            k.itens);
        EXPECT_EQ(ler(R"(select count(*) from "CADPROD" where "CODPROD" NOT BETWEEN 42 AND 44)").toInt(),
                  k.produtos);
        EXPECT_EQ(
            ler(R"(select coalesce(string_agg("CODPROD" || ' ' || "COD_PROD_FORN" || ' ' || )"
                R"(coalesce("CODFORN" = (select "CODFORN" from "COMPRAS"), false), ',' order by "CODPROD"), '') )"
                R"(from "PROD_FORN")")
                .toString(),
            k.vinculos);
        // A skipped item leaves the purchase and its instalments.
        EXPECT_EQ(ler(R"(select count(*) from "VCTOCOMPRA")").toInt(), 2);
        if (QString(k.itens).isEmpty())
            EXPECT_EQ(dialogos->Messages().last(),
                      "Item CAMISETA não cadastrado. Não foi possível importar!");
    }
}

// The item's unit cost is the purchase screen's: the unit price, the item's share of the freight and its IPI
// per unit; the product takes it as its average cost and the unit price as its cost, as a purchase save does.
TEST_F(ImportaNFeXMLTest, TheUnitCostCarriesTheFreightAndTheIPI) {
    const QString xml = proc(assinada([](TNFe& d) {
        d.Total.ICMSTot.vFrete = 10;
        d.Total.ICMSTot.vNF = 115;
        d.Det[0]->Prod.vFrete = 10;
    }));
    dialogos->Answer(mrYes); // register the new product
    const QList<int> feitas = importador()->Importar(xml.toUtf8());
    ASSERT_EQ(feitas.size(), 1) << dialogos->Messages().join("\n").toStdString();
    EXPECT_EQ(ler(R"(select i."CUSTO_MEDIO"::float8 || ' ' || p."VALOR_CUSTO_MEDIO"::float8 || ' ' || )"
                  R"(p."VALOR"::float8 || ' ' || p."ESTOQUE"::float8 from "ITEMCOMPRA" i join "CADPROD" p )"
                  R"(using ("CODPROD"))")
                  .toString(),
              "57.5 57.5 50 2");
}

// The import's question "link it to a registered product?" opens the program's item picker over the
// supplier's product; the product picked there is linked and becomes the item.
TEST_F(ImportaNFeXMLTest, TheItemPickerHandsItsChoiceBackToTheImport) {
    namespace reg = talvex::registers;
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE", "CONTROLA_ESTOQUE", )"
                       R"("ESTOQUE") VALUES (900, 'CAMISA X', 'UN', true, 3))"));
    const QString xml = proc(assinada());
    Tfrmconscompra desk(modulo->trabalho(), talvex::commerce::SessaoCompra{s_db->server().user, 1}, nullptr);
    desk.PageControl->setCurrentIndex(1);
    reg::FormularioAtivo = [&](const QString& caption) -> QWidget* {
        return caption == QStringLiteral("Entradas") ? &desk : nullptr;
    };
    QStringList oferecidos;
    // A stand-in for the picker: it shows what the active screen offers and hands back as the real one does.
    Tfrmcompra::AbrirSeletorProdutos = [&](QWidget*) {
        QString aba;
        if (reg::DestinoEscolha* d = reg::DestinoAtivo(reg::AbasProduto(), &aba)) {
            oferecidos << d->ProdutoFornecedorXML(aba);
            d->ReceberProduto(aba, reg::ProdutoEscolhido{.CodProd = 900});
        }
    };
    struct Limpar {
        ~Limpar() {
            reg::FormularioAtivo = nullptr;
            Tfrmcompra::AbrirSeletorProdutos = nullptr;
        }
    } limpar;
    talvex::commerce::ParametrosImportacaoNFe p;
    p.Usuario = s_db->server().user;
    p.CodEmpresa = 1;
    p.Ambiente = TRUVeTipoAmbiente::taProducao;
    Tfrmcompra& tela = *desk.Compra();
    p.EscolherProduto = [&tela](const QString& c, const QString& x) {
        return tela.EscolherProdutoImportado(c, x);
    };
    dialogos->Answer(mrNo);  // not a new product
    dialogos->Answer(mrYes); // link it
    EXPECT_EQ(talvex::commerce::TImportaNFeXML(modulo->trabalho(), nfe, p).Importar(xml.toUtf8()).size(), 1)
        << dialogos->Messages().join("\n").toStdString();
    EXPECT_EQ(oferecidos, QStringList{"1 - CAMISETA"});
    EXPECT_EQ(
        ler(R"(select "CODPROD" || ' ' || "COD_PROD_FORN" || ' ' || "CNPJ_CPF" from "PROD_FORN")").toString(),
        "900 1 06157250000116");
    EXPECT_EQ(ler(R"(select "CODPROD" from "ITEMCOMPRA")").toInt(), 900);
    // Afterwards the picker offers nothing and its choices go to the items again.
    EXPECT_TRUE(tela.ProdutoFornecedorXML.isEmpty());
    EXPECT_TRUE(tela.codProd.isEmpty());
}

// Two workstations import one file at once: both find the key free, the second one's purchase row is refused
// by the key's unique index and its whole document is undone, supplier included.
TEST_F(ImportaNFeXMLTest, TwoConnectionsImportingOneFileMakeOnePurchase) {
    const QByteArray xml = proc(assinada()).toUtf8();
    s_db->exec(
        QStringLiteral(R"(DELETE FROM "ITEMCOMPRA"; DELETE FROM "VCTOCOMPRA"; DELETE FROM "COMPRAS")"));
    QList<int> daSegunda;
    bool cruzou = false;
    talvex::commerce::ParametrosImportacaoNFe p;
    p.Usuario = s_db->server().user;
    p.CodEmpresa = 1;
    p.Ambiente = TRUVeTipoAmbiente::taProducao;
    // The first has checked the document and registered its supplier; the other workstation imports the
    // same file to the end before the first writes its purchase.
    p.OnPasso = [&](const QString& passo) {
        if (passo == QLatin1String("compra") && !cruzou) {
            cruzou = true;
            TRUVeNFe outra;
            configurar(outra, "cert_cnpj_06157250000116_senha_minhasenha.pfx");
            talvex::commerce::ParametrosImportacaoNFe q = p;
            q.OnPasso = {};
            daSegunda = talvex::commerce::TImportaNFeXML(modulo->trabalho(), outra, q).Importar(xml);
        }
    };
    dialogos->Answer(mrYes); // the second registers the new product
    dialogos->Answer(mrOk);
    const QList<int> daPrimeira = talvex::commerce::TImportaNFeXML(modulo->trabalho(), nfe, p).Importar(xml);
    ASSERT_TRUE(cruzou);
    EXPECT_EQ(daSegunda.size(), 1) << dialogos->Messages().join("\n").toStdString();
    EXPECT_TRUE(daPrimeira.isEmpty());
    EXPECT_EQ(dialogos->Messages().last(), "NFe já existe na base de dados!");
    EXPECT_EQ(ler(R"(select count(*) || ' ' || min("CODCOMPRA") from "COMPRAS")").toString(),
              "1 " + QString::number(daSegunda.value(0)));
    EXPECT_EQ(ler(R"(select count(*) from "CADFORN" where "CPF" = '06157250000116')").toInt(), 1);
    EXPECT_EQ(
        ler(R"(select string_agg("ESTOQUE"::float8::text, ',') from "CADPROD" where "CODPROD" NOT BETWEEN 42 AND 44)")
            .toString(),
        "2");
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

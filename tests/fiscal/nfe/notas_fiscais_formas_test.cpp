// The document list's INI and JSON forms: real documents go XML -> list -> form -> list -> XML with their key
// and values, a document built in code comes back equal, a text that fails leaves the list and its item as
// they were, and what a text leaves out comes from the settings.

#include "fiscal/nfe/notas_fiscais.h"

#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_proc.h"
#include "ida_e_volta.h"
#include "nfe_component_fixture.h"
#include "platform/xml/xml_util.h"
#include "sefaz/sefaz_server.h"
#include "test_paths.h"

#include <functional>
#include <gtest/gtest.h>

using namespace RUVeNFeConversao;

namespace notas_fiscais_formas {

using talvex::test::SefazSimulador;

// The keys the hand-written fixtures nfe_completa.ini and .json make: the separate issuer's CNPJ, the code
// each text gives.
const QString kChaveIni = QStringLiteral("35170346377222000129550010000000301000000300");
const QString kChaveJson = QStringLiteral("35170346377222000129550010000000301123456786");

struct Forma {
    const char* nome;
    std::function<QString(TNotasFiscais&)> gerar;
    std::function<bool(TNotasFiscais&, const QString&)> carregar;
    std::function<void(NotaFiscal&, const QString&)> ler;
    // Elements the form does not carry: lost on the way and given back by nothing.
    QStringList naoLevados;
};

const Forma kIni{"INI",
                 [](TNotasFiscais& l) { return l.GerarIni(); },
                 [](TNotasFiscais& l, const QString& t) { return l.LoadFromIni(t); },
                 [](NotaFiscal& n, const QString& t) { n.LerArqIni(t); },
                 // hSaiEnt: a 3.10 element; vBCProd and indISSRet: no key; the CSRT fields come from
                 // the settings when the XML is made.
                 {"hSaiEnt", "vBCProd", "indISSRet", "idCSRT", "hashCSRT"}};
const Forma kJson{"JSON",
                  [](TNotasFiscais& l) { return l.GerarJSON(); },
                  [](TNotasFiscais& l, const QString& t) { return l.LoadFromJSON(t); },
                  [](NotaFiscal& n, const QString& t) { n.LerJSON(t); },
                  {"hSaiEnt", "dPrevEntrega", "tpCredPresIBSZFM", "clEnq", "vBCProd", "indISSRet"}};
const Forma* const kFormas[] = {&kIni, &kJson};

QString textoFixture(const char* nome) {
    return QString::fromUtf8(nfe_teste::fixture(nome));
}

// The XML's NFe element, with the signature of another copy when it has none (the forms carry no signature
// and the schema asks for one).
QString elementoNFe(const QString& xml, const QString& assinaturaDe = QString()) {
    const qsizetype i = xml.indexOf(QLatin1String("<NFe")), f = xml.indexOf(QLatin1String("</NFe>"));
    QString nfe = xml.mid(i, f + 6 - i);
    // Inside nfeProc the namespace is the wrapper's.
    if (!nfe.left(nfe.indexOf(QLatin1Char('>'))).contains(QLatin1String("xmlns=")))
        nfe.insert(4, QLatin1String(" xmlns=\"http://www.portalfiscal.inf.br/nfe\""));
    if (!nfe.contains(QLatin1String("<Signature"))) {
        const qsizetype a = assinaturaDe.indexOf(QLatin1String("<Signature"));
        const qsizetype b = assinaturaDe.indexOf(QLatin1String("</Signature>"));
        if (a >= 0 && b > a)
            nfe.insert(nfe.size() - 6, assinaturaDe.mid(a, b + 12 - a));
    }
    return nfe;
}

QString validar(const QString& nfe) {
    return SefazSimulador::validar(talvex::test::schemaPath(QStringLiteral("nfe/PL_009_V4/nfe_v4.00.xsd")),
                                   nfe);
}

// The groups the forms carry, leaf by leaf: the same values, nothing lost but a zero a new document leaves
// out and what the form does not carry, nothing added.
void conferirValores(const QString& original, const QString& novo, const QStringList& naoLevados) {
    const auto folha = [](const QString& caminho) {
        return caminho.section(QLatin1Char('/'), -1).section(QLatin1Char('['), 0, 0);
    };
    const auto antes = nfe_teste::folhasLevadas(original), depois = nfe_teste::folhasLevadas(novo);
    ASSERT_FALSE(antes.empty());
    for (const auto& [caminho, valor] : antes) {
        const auto it = depois.find(caminho);
        if (it == depois.end()) {
            EXPECT_TRUE(nfe_teste::mesmoValor(valor, QStringLiteral("0")) ||
                        naoLevados.contains(folha(caminho)))
                << "lost " << caminho.toStdString() << " = " << valor.toStdString();
        } else if (caminho.contains(QLatin1String("/dh"))) {
            EXPECT_EQ(it->second.left(19), valor.left(19)) << caminho.toStdString();
        } else {
            EXPECT_TRUE(nfe_teste::mesmoValor(it->second, valor))
                << caminho.toStdString() << ": " << it->second.toStdString() << " != " << valor.toStdString();
        }
    }
    for (const auto& [caminho, valor] : depois)
        EXPECT_TRUE(antes.count(caminho))
            << "added " << caminho.toStdString() << " = " << valor.toStdString();
}

class NotasFiscaisFormas : public ::testing::Test {
protected:
    void SetUp() override {
        nfe_teste::fusoPCN();
        TConfiguracoesNFe& c = nfe.Configuracoes();
        c.Arquivos().Salvar = false;
        c.WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
    }
    TNotasFiscais& notas() { return nfe.NotasFiscais(); }
    TRUVeNFe nfe;
};

// The layout 4.00 documents of the fixtures. Published samples cannot all come back under their key: one
// whose key has a wrong check digit or issuer CNPJ is refused by the INI writer, and one whose key disagrees
// with its own identification (nfce.xml: tpEmis 7, the key 1) gets, as the wrong ones get through JSON, the
// key its fields give when its XML is made again.
TEST_F(NotasFiscaisFormas, RealDocumentsComeBackThroughEachForm) {
    enum Chave { Valida, Errada, Incoerente };
    const struct {
        const char* arquivo;
        Chave chave;
        // The official schema accepts the original's NFe element, so it must accept the new one.
        bool valido;
    } documentos[] = {
        {"nfe_layout4.xml", Valida, true},        {"nfe_layout4_com_prot.xml", Valida, true},
        {"signNFe_modelo_55.xml", Valida, false}, {"nfce.xml", Incoerente, false},
        {"nfce_sem_qrcode.xml", Errada, true},    {"nfe_4.0.xml", Errada, false},
        {"nfce_com_qrcode.xml", Errada, true},    {"signNFe_modelo_65.xml", Errada, false},
    };
    for (const Forma* forma : kFormas) {
        for (const auto& d : documentos) {
            SCOPED_TRACE(std::string(forma->nome) + " " + d.arquivo);
            const QString original = nfe_teste::semEspacos(textoFixture(d.arquivo));
            TRUVeNFe de, para;
            de.Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taProducao; // the text's own wins
            ASSERT_TRUE(de.NotasFiscais().LoadFromString(original));
            const QString chave = de.NotasFiscais()[0]->NumID();
            if (d.chave == Errada && forma == &kIni) {
                EXPECT_EQ(nfeErroDe([&] { forma->gerar(de.NotasFiscais()); }),
                          "NFe Inconsistente para gerar INI. Chave Inválida.");
                continue;
            }
            QString texto;
            ASSERT_NO_THROW(texto = forma->gerar(de.NotasFiscais()));
            ASSERT_TRUE(forma->carregar(para.NotasFiscais(), texto));
            ASSERT_EQ(para.NotasFiscais().Count(), 1);
            NotaFiscal& n = *para.NotasFiscais()[0];
            const QString xml = n.XMLOriginal();
            EXPECT_FALSE(xml.contains(QLatin1String("<Signature"))); // unsigned until signed
            EXPECT_EQ(n.cStat(), 0);                                 // the protocol stays with the XML
            if (d.chave != Valida) {
                EXPECT_NE(n.NumID(), chave);
                EXPECT_EQ(n.NumID().size(), 44);
                continue;
            }
            EXPECT_EQ(n.NumID(), chave);
            EXPECT_TRUE(xml.contains("Id=\"NFe" + chave + "\""));
            const QString nfeOriginal = elementoNFe(original);
            EXPECT_EQ(validar(nfeOriginal).isEmpty(), d.valido) << validar(nfeOriginal).toStdString();
            if (d.valido)
                EXPECT_EQ(validar(elementoNFe(xml, nfeOriginal)).toStdString(), "");
            conferirValores(original, xml, forma->naoLevados);
            // And the text made again from the list is the one it was loaded from, but for the protocol the
            // INI writer adds and the reader leaves to the XML.
            EXPECT_EQ(forma->gerar(para.NotasFiscais()).toStdString(),
                      texto.left(texto.indexOf(QLatin1String("[procNFe]"))).toStdString());
        }
    }
}

// Each group the forms carry, set in code: the XML made from the text is the XML of the document itself.
TEST_F(NotasFiscaisFormas, DocumentBuiltInCodeComesBackEqual) {
    NotaFiscal* a = notas().Add();
    TNFe& d = a->NFe();
    nfe_teste::preencher(d);
    d.InfAdic.infCpl = QStringLiteral("LINHA 1\nLINHA 2");
    // The recipient in another state: the ICMS partilha and the ICMS due there, and IBS/CBS.
    TDetCollectionItem* roupa = nfe_teste::itemTotaisEPagamento(d);
    TImposto& i = roupa->Imposto;
    i.ICMS.CST = TCSTIcms::cstPart10;
    i.ICMS.pBCOp = 100;
    i.ICMS.UFST = QStringLiteral("RS");
    i.ICMS.vBCST = 120;
    i.ICMS.pICMSST = 18;
    i.ICMS.vICMSST = 9.6;
    i.ICMSUFDest.vBCUFDest = 100;
    i.ICMSUFDest.pICMSUFDest = 17;
    i.ICMSUFDest.pICMSInter = 12;
    i.ICMSUFDest.pICMSInterPart = 100;
    i.ICMSUFDest.vICMSUFDest = 5;
    i.IBSCBS.CST = TCSTIBSCBS::cst000;
    i.IBSCBS.cClassTrib = QStringLiteral("000001");
    i.IBSCBS.gIBSCBS.vBC = 100;
    i.IBSCBS.gIBSCBS.gIBSUF.pIBSUF = 0.1;
    i.IBSCBS.gIBSCBS.gIBSUF.vIBSUF = 0.1;
    i.IBSCBS.gIBSCBS.gIBSMun.pIBSMun = 0.05;
    i.IBSCBS.gIBSCBS.gIBSMun.vIBSMun = 0.05;
    i.IBSCBS.gIBSCBS.vIBS = 0.15;
    i.IBSCBS.gIBSCBS.gCBS.pCBS = 0.9;
    i.IBSCBS.gIBSCBS.gCBS.vCBS = 0.9;
    // A fuel item and an imported one.
    const auto novoItem = [&](int n, const char* xProd, const char* ncm) {
        TDetCollectionItem* it = d.Det.New();
        it->Prod.Assign(roupa->Prod);
        it->Prod.nItem = n;
        it->Prod.cProd = QString::number(n);
        it->Prod.xProd = QLatin1String(xProd);
        it->Prod.NCM = QLatin1String(ncm);
        it->Imposto.ICMS.CST = TCSTIcms::cst40;
        return it;
    };
    TComb& comb = novoItem(2, "GASOLINA C COMUM", "27101259")->Prod.comb;
    comb.cProdANP = 320102001;
    comb.descANP = QStringLiteral("GASOLINA C COMUM");
    comb.UFcons = QStringLiteral("RS");
    comb.pBio = 12.5;
    TDICollectionItem* di = novoItem(3, "MAQUINA IMPORTADA", "84713012")->Prod.DI.New();
    di->nDi = QStringLiteral("2412345678");
    di->dDi = QDate(2024, 4, 2);
    di->xLocDesemb = QStringLiteral("SANTOS");
    di->UFDesemb = QStringLiteral("SP");
    di->dDesemb = QDate(2024, 4, 5);
    di->vAFRMM = 12.34;
    di->cExportador = QStringLiteral("EXP01");
    TAdiCollectionItem* adi = di->adi.New();
    adi->nAdicao = 1;
    adi->nSeqAdi = 1;
    adi->cFabricante = QStringLiteral("FAB01");
    // A card payment beside the cash, and the change.
    d.pag[0]->vPag = 50;
    TpagCollectionItem* cartao = d.pag.New();
    cartao->indPag = TDFeIndicadorPagamento::ipVista;
    cartao->tPag = TDFeFormaPagamento::fpCartaoCredito;
    cartao->vPag = 75;
    cartao->tpIntegra = TtpIntegra::tiPagIntegrado;
    cartao->CNPJ = QStringLiteral("01027058000191");
    cartao->tBand = TDFeBandeiraCartao::bcMasterCard;
    cartao->cAut = QStringLiteral("AUT42");
    d.pag.vTroco = 20;
    const QString xml = a->GerarXML();
    ASSERT_EQ(a->NumID().size(), 44);
    ASSERT_TRUE(xml.contains(QLatin1String("<comb>")) && xml.contains(QLatin1String("<DI>")) &&
                xml.contains(QLatin1String("<ICMSPart>")) && xml.contains(QLatin1String("<gIBSCBS>")) &&
                xml.contains(QLatin1String("<vTroco>")))
        << xml.toStdString();

    for (const Forma* forma : kFormas) {
        SCOPED_TRACE(forma->nome);
        TRUVeNFe outro;
        ASSERT_TRUE(forma->carregar(outro.NotasFiscais(), forma->gerar(notas())));
        EXPECT_EQ(outro.NotasFiscais()[0]->XMLOriginal(), xml);
    }
}

// The INI writer breaks lines inside values as the settings say.
TEST_F(NotasFiscaisFormas, IniLineBreaksFollowTheSettings) {
    ASSERT_TRUE(notas().LoadFromIni(textoFixture("nfe_completa.ini")));
    notas()[0]->NFe().InfAdic.infCpl = QStringLiteral("LINHA 1\nLINHA 2");
    nfe.Configuracoes().WebServices().QuebradeLinha = QStringLiteral(";");
    EXPECT_TRUE(notas().GerarIni().contains(QLatin1String("\r\ninfCpl=LINHA 1;LINHA 2\r\n")));
}

// A text that fails half-way leaves nothing behind: not in the list, not in the item it was read into.
TEST_F(NotasFiscaisFormas, ATextThatFailsLeavesListAndItemAsTheyWere) {
    QString ini = textoFixture("nfe_completa.ini");
    const qsizetype pag2 = ini.indexOf(QLatin1String("[pag002]"));
    ASSERT_GT(pag2, 0);
    ini.replace(ini.indexOf(QLatin1String("indPag=0"), pag2), 8, QStringLiteral("indPag=3"));
    QString json = textoFixture("nfe_itens.json");
    ASSERT_TRUE(json.contains(QLatin1String("\"IBSCBS\": {\"CST\": \"000\"")));
    json.replace(QLatin1String("\"IBSCBS\": {\"CST\": \"000\""),
                 QLatin1String("\"IBSCBS\": {\"CST\": \"999\""));
    const struct {
        const Forma* forma;
        QString texto, erro;
    } casos[] = {
        {&kIni, ini, "Valor string inválido para TDFeIndicadorPagamento: 3"},
        {&kJson, json, "Valor string inválido para TCSTIBSCBS: 999"},
        // Texts a caller gets wrong before anything is read.
        {&kIni, "", "String INI informada não é válida."},
        {&kIni, "/nao/existe.ini", "Arquivo: /nao/existe.ini não encontrado."},
        {&kJson, "{\"NFe\":{}}", "Objeto JSON incorreto. Chave \"infNFe\" não encontrada"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.forma->nome);
        TRUVeNFe componente;
        TNotasFiscais& lista = componente.NotasFiscais();
        ASSERT_TRUE(lista.LoadFromString(textoFixture("nfe_layout4_com_prot.xml")));
        NotaFiscal& n = *lista[0];
        const QString xml = n.XMLOriginal(), assinado = n.XMLAssinado(), json = n.GerarJSON();
        EXPECT_EQ(nfeErroDe([&] { c.forma->carregar(lista, c.texto); }), c.erro);
        EXPECT_EQ(lista.Count(), 1);
        EXPECT_EQ(nfeErroDe([&] { c.forma->ler(n, c.texto); }), c.erro);
        EXPECT_EQ(n.XMLOriginal(), xml);
        EXPECT_EQ(n.XMLAssinado(), assinado);
        EXPECT_EQ(n.GerarJSON(), json);
        EXPECT_EQ(n.cStat(), 100);
    }
}

// What a text leaves out comes from the settings, and the key is made from what was read.
TEST_F(NotasFiscaisFormas, ATextWithoutEnvironmentTakesTheConfiguredOne) {
    QString ini = textoFixture("nfe_completa.ini");
    ini.remove(ini.indexOf(QLatin1String("tpAmb=2\r\n")), 9);
    ASSERT_FALSE(ini.left(ini.indexOf(QLatin1String("[procNFe]"))).contains(QLatin1String("tpAmb")));
    QString json = textoFixture("nfe_completa.json");
    ASSERT_TRUE(json.contains(QLatin1String("\"tpAmb\": \"2\", ")));
    json.remove(QLatin1String("\"tpAmb\": \"2\", "));
    for (const Forma* forma : kFormas)
        for (const TRUVeTipoAmbiente ambiente :
             {TRUVeTipoAmbiente::taHomologacao, TRUVeTipoAmbiente::taProducao}) {
            SCOPED_TRACE(std::string(forma->nome) +
                         (ambiente == TRUVeTipoAmbiente::taProducao ? " 1" : " 2"));
            TRUVeNFe componente;
            componente.Configuracoes().WebServices().Ambiente = ambiente;
            ASSERT_TRUE(forma->carregar(componente.NotasFiscais(), forma == &kIni ? ini : json));
            NotaFiscal& n = *componente.NotasFiscais()[0];
            EXPECT_EQ(n.NFe().Ide.tpAmb, ambiente);
            const QString codigo = ambiente == TRUVeTipoAmbiente::taProducao ? "1" : "2";
            EXPECT_TRUE(n.XMLOriginal().contains("<tpAmb>" + codigo + "</tpAmb>"));
            const QString chave = forma == &kIni ? kChaveIni : kChaveJson;
            EXPECT_EQ(n.NumID().toStdString(), chave.toStdString());
            EXPECT_TRUE(n.XMLOriginal().contains("Id=\"NFe" + chave + "\""));
        }
}

TEST_F(NotasFiscaisFormas, ReadingAgainReplacesTheDocument) {
    NotaFiscal* n = notas().Add();
    EXPECT_EQ(nfeErroDe([&] { n->GerarNFeIni(); }), "NFe Inconsistente para gerar INI. Chave Inválida.");
    for (const Forma* forma : kFormas) {
        SCOPED_TRACE(forma->nome);
        const QString texto = textoFixture(forma == &kIni ? "nfe_itens.ini" : "nfe_itens.json");
        forma->ler(*n, texto);
        const int itens = n->NFe().Det.Count(), pagamentos = n->NFe().pag.Count();
        ASSERT_GT(itens, 1);
        forma->ler(*n, texto);
        EXPECT_EQ(n->NFe().Det.Count(), itens);
        EXPECT_EQ(n->NFe().pag.Count(), pagamentos);
    }
    // A file name works as the text does.
    ASSERT_TRUE(notas().LoadFromIni(nfeFixture(QStringLiteral("nfe_completa.ini"))));
    ASSERT_TRUE(notas().LoadFromJSON(nfeFixture(QStringLiteral("nfe_completa.json"))));
    EXPECT_EQ(notas()[1]->NumID().toStdString(), kChaveIni.toStdString());
    EXPECT_EQ(notas()[2]->NumID().toStdString(), kChaveJson.toStdString());

    TRUVeNFe vazio;
    EXPECT_EQ(vazio.NotasFiscais().GerarIni(), QString());
    EXPECT_EQ(vazio.NotasFiscais().GerarJSON(), QString());
}

} // namespace notas_fiscais_formas

/*
 * Builds the CT-e documents that the tests feed to the writer and reader, and checks the resulting
 * XML in three ways: against a stored golden, as a map of leaves, or with command line tools. A
 * test starts from an empty TCTe, fills it with preencher or preencherNormal, adds preencherIBSCBS
 * when it wants the reform's groups, and passes it to escrever. The text can then go to
 * conferirGolden or folhas, or be saved with gravarTexto so that assinarArquivo and validoContra
 * can work on the file. Nothing mutable is shared between the helpers.
 */
#pragma once

// What the CT-e XML suites share: a complete document of each kind, the writer's text and alerts, a reading,
// the leaves of a written document by path, and the outside checks (xmllint, xmlsec1).

#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/cte_writer.h"
#include "platform/xml/xml_document.h"
#include "test_paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace cte_teste {

using namespace RUVeCTe;

// Inline, so that several test sources can include this header and still share one definition.
// esquemaReforma puts the same text in its schema as default and target namespace.
inline const QString Ns = QStringLiteral("http://www.portalfiscal.inf.br/cte");

// A file that can't be opened fails the running test but doesn't stop it: the function then
// returns no bytes and the caller goes on with an empty document. ASSERT_TRUE can't stand here,
// since it needs a function that returns void.
inline QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

inline QByteArray arquivoFixture(const QString& nome) {
    return lerArquivo(talvex::test::fixturePath(QStringLiteral("cte/") + nome));
}

// Sets number, district and country to the same values for every caller, so two addresses differ
// just in the arguments. The postal code is an integer and loses a leading zero: 01001-000 would
// be passed as 1001000.
inline void endereco(TEndereco& e, const QString& xLgr, int cMun, const QString& xMun, const QString& UF,
                     int CEP) {
    e.xLgr = xLgr;
    e.nro = QStringLiteral("100");
    e.xBairro = QStringLiteral("CENTRO");
    e.cMun = cMun;
    e.xMun = xMun;
    e.UF = UF;
    e.CEP = CEP;
    e.cPais = 1058;
    e.xPais = QStringLiteral("BRASIL");
}

// A valid key of another CT-e of the issuer: the complemented or annulled one.
inline const QString ChaveReferenciada = QStringLiteral("35260411222333000181570010000001001876543211");

// A complement CT-e of layout 4.00 in São Paulo with every party, ICMS00 and a complemented key; the other
// kinds and layouts change what they must.
inline void preencher(TCTe& c, int modelo = 57, double versao = 4.0,
                      TCTeTipoCTe tipo = TCTeTipoCTe::tcComplemento) {
    // Expects a fresh TCTe. The single fields are simply overwritten, but each New() below adds an
    // item, so a second call on the same object would leave two components, two complemented keys
    // and two autXML entries.
    c.infCTe->versao = versao;
    TIde& ide = *c.ide;
    ide.cUF = 35;
    ide.cCT = 12345678;
    ide.CFOP = 5353;
    ide.natOp = QStringLiteral("PRESTACAO DE SERVICO DE TRANSPORTE");
    ide.modelo = modelo;
    ide.serie = 1;
    ide.nCT = 123;
    // The offset is fixed at three hours behind UTC instead of taken from the machine, so the
    // written date and time don't change with the time zone of the computer that runs the tests.
    ide.dhEmi = QDateTime(QDate(2026, 4, 10), QTime(10, 15, 0), Qt::OffsetFromUTC, -3 * 3600);
    ide.tpImp = talvex::dfe::TRUVeTipoImpressao::tiRetrato;
    ide.tpEmis = TRUVeTipoEmissao::teNormal;
    ide.tpAmb = TRUVeTipoAmbiente::taProducao;
    ide.tpCTe = tipo;
    ide.procEmi = TRUVeProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = QStringLiteral("Talvex 1.0");
    ide.cMunEnv = 3550308;
    ide.xMunEnv = QStringLiteral("SAO PAULO");
    ide.UFEnv = QStringLiteral("SP");
    ide.modal = TModal::mdRodoviario;
    // The service must suit the model: 67 gets passenger transport, and other values of modelo get
    // the normal service. The type of CT-e comes from its own parameter and isn't adjusted here.
    ide.tpServ = modelo == 67 ? TCTeTipoServico::tsTranspPessoas : TCTeTipoServico::tsNormal;
    ide.cMunIni = 3550308;
    ide.xMunIni = QStringLiteral("SAO PAULO");
    ide.UFIni = QStringLiteral("SP");
    ide.cMunFim = 3304557;
    ide.xMunFim = QStringLiteral("RIO DE JANEIRO");
    ide.UFFim = QStringLiteral("RJ");
    ide.retira = TCTeRetira::rtNao;
    ide.indIEToma = TindIEDest::inContribuinte;
    // The taker is the sender, named by its role. The separate toma party is filled further down
    // all the same, so a test that needs it finds it complete.
    ide.toma03->Toma = TCTeTomador::tmRemetente;
    c.Compl->Entrega->TipoData = TCTeTipoDataPeriodo::tdNaoInformado;
    c.Compl->Entrega->TipoHora = TCTeTipoHorarioIntervalo::thNaoInformado;
    c.Compl->xObs = QStringLiteral("Observação geral");

    // The issuer's address is set field by field, without endereco, and its country fields are
    // left alone. Its telephone carries punctuation, unlike the plain digits given to the other
    // parties.
    TEmit& e = *c.Emit;
    e.CNPJ = QStringLiteral("11222333000181");
    e.IE = QStringLiteral("111111111111");
    e.xNome = QStringLiteral("TRANSPORTES EXEMPLO LTDA");
    e.enderEmit->xLgr = QStringLiteral("RUA DAS FLORES");
    e.enderEmit->nro = QStringLiteral("100");
    e.enderEmit->xBairro = QStringLiteral("CENTRO");
    e.enderEmit->cMun = 3550308;
    e.enderEmit->xMun = QStringLiteral("SAO PAULO");
    e.enderEmit->CEP = 1001000;
    e.enderEmit->UF = QStringLiteral("SP");
    e.enderEmit->fone = QStringLiteral("(11) 3333-4444");
    e.CRT = TCRT::crtRegimeNormal;

    // Generic over the party and its address holder, because it relies just on the field names
    // they have in common. Every party gets ISENTO as its IE, so one that needs a number must have
    // it set after this call.
    const auto parte = [](auto& p, const char* doc, const char* nome, auto& ender) {
        p.CNPJCPF = QString::fromLatin1(doc);
        p.IE = QStringLiteral("ISENTO");
        p.xNome = QString::fromLatin1(nome);
        p.fone = QStringLiteral("2122223333");
        p.email = QStringLiteral("contato@example.com");
        endereco(ender, QStringLiteral("RUA DO OUVIDOR"), 3304557, QStringLiteral("RIO DE JANEIRO"),
                 QStringLiteral("RJ"), 20040030);
    };
    // The documents vary on purpose of coverage: the sender's CNPJ is punctuated, the receiver has
    // an eleven-digit CPF, and the rest are fourteen plain digits.
    parte(*c.rem, "11.444.777/0001-61", "REMETENTE EXEMPLO SA", *c.rem->enderReme);
    parte(*c.exped, "60701190000104", "EXPEDIDOR EXEMPLO LTDA", *c.exped->enderExped);
    parte(*c.receb, "52998224725", "RECEBEDOR DA SILVA", *c.receb->enderReceb);
    parte(*c.dest, "60701190000104", "DESTINATARIO EXEMPLO LTDA", *c.dest->enderDest);
    parte(*c.toma, "60701190000104", "TOMADOR EXEMPLO LTDA", *c.toma->enderToma);
    // Must follow parte, which has just written ISENTO in this field.
    c.toma->IE = QStringLiteral("111111111111");

    // The amounts agree with each other: the single component of 150 equals the total and the
    // amount to receive, and ICMS is 12% of the base, 150 x 0.12 = 18. Change one and the others
    // have to follow.
    c.vPrest->vTPrest = Currency(150);
    c.vPrest->vRec = Currency(150);
    TCompCollectionItem* comp = c.vPrest->Comp->New();
    comp->xNome = QStringLiteral("FRETE VALOR");
    comp->vComp = Currency(150);
    TICMS& icms = *c.imp->ICMS;
    icms.SituTrib = TCSTIcms::cst00;
    icms.ICMS00->vBC = Currency(150);
    icms.ICMS00->pICMS = Currency(12);
    icms.ICMS00->vICMS = Currency(18);

    // The same key goes to the two complement holders and to the annulment, so a test that
    // switches kind or layout finds its reference already there.
    c.infCteComp->chave = ChaveReferenciada;
    c.infCteComp10->New()->chCTe = ChaveReferenciada;
    c.infCteAnu->chCTe = ChaveReferenciada;
    c.infCteAnu->dEmi = QDateTime(QDate(2026, 4, 11), QTime(0, 0));
    c.autXML->New()->CNPJCPF = QStringLiteral("11444777000161");
    c.infRespTec->CNPJ = QStringLiteral("11222333000181");
    c.infRespTec->xContato = QStringLiteral("SUPORTE TALVEX");
    c.infRespTec->email = QStringLiteral("suporte@example.com");
    c.infRespTec->fone = QStringLiteral("1133334444");
}

// The reform's groups of a taxed document: full rate, with the UF share deferred.
inline void preencherIBSCBS(TCTe& c, TCSTIBSCBS cst = TCSTIBSCBS::cst000) {
    // The figures follow from the base of 150. The UF share is 0.1%, or 0.15; 10% of that is
    // deferred, 0.015, rounded to 0.02. The town's share is zero, so the IBS total stays 0.15. CBS
    // at 0.9% gives 1.35, and the document total is 150 + 0.15 + 1.35 = 151.5. The cst argument
    // changes just the CST field: the groups are filled alike for each code.
    TIBSCBS& ib = *c.imp->IBSCBS;
    ib.CST = cst;
    ib.cClassTrib = QStringLiteral("000001");
    TgIBSCBS& g = *ib.gIBSCBS;
    g.vBC = 150;
    g.gIBSUF->pIBS = 0.1;
    g.gIBSUF->vIBS = 0.15;
    g.gIBSUF->gDif->pDif = 10;
    g.gIBSUF->gDif->vDif = 0.02;
    g.gIBSMun->pIBS = 0;
    g.gIBSMun->vIBS = 0;
    g.vIBS = 0.15;
    g.gCBS->pCBS = 0.9;
    g.gCBS->vCBS = 1.35;
    c.imp->vTotDFe = 151.5;
}

// A normal CT-e 4.00 by road in homologation: cargo of two quantities, one NF-e carried, one collection
// order, one new vehicle and billing; other layouts and modals change what they must.
inline void preencherNormal(TCTe& c, double versao = 4) {
    // Comes first because it sets the production environment, which the next line replaces. What
    // it fills for a complement, such as the referenced keys, stays in the object.
    preencher(c, 57, versao, TCTeTipoCTe::tcNormal);
    c.ide->tpAmb = TRUVeTipoAmbiente::taHomologacao;
    TInfCTeNorm& n = *c.infCTeNorm;
    n.infCarga->vCarga = Currency(25000);
    n.infCarga->proPred = QStringLiteral("ELETRODOMESTICOS");
    n.infCarga->xOutCat = QStringLiteral("FRAGIL");
    // Two quantities with different units, one of them with a decimal part, so a test sees both a
    // repeated element and a fraction (1250.5).
    TInfQCollectionItem* peso = n.infCarga->infQ->New();
    peso->cUnid = TUnidMed::uKG;
    peso->tpMed = QStringLiteral("PESO BRUTO");
    peso->qCarga = Currency(1250.5);
    TInfQCollectionItem* volumes = n.infCarga->infQ->New();
    volumes->cUnid = TUnidMed::uUNIDADE;
    volumes->tpMed = QStringLiteral("VOLUMES");
    volumes->qCarga = Currency(12);
    n.infCarga->vCargaAverb = Currency(25000);
    n.infDoc->infNFe->New()->chave = QStringLiteral("35260411444777000161550010000012341000012347");
    n.rodo->RNTRC = QStringLiteral("12.345.678");
    TOccCollectionItem* o = n.rodo->occ->New();
    o->serie = QStringLiteral("1");
    o->nOcc = 4521;
    o->dEmi = QDateTime(QDate(2026, 4, 9), QTime(0, 0));
    o->emiOcc->CNPJ = QStringLiteral("11444777000161");
    o->emiOcc->cInt = QStringLiteral("A-012");
    o->emiOcc->IE = QStringLiteral("111111111111");
    o->emiOcc->UF = QStringLiteral("SP");
    TVeicNovosCollectionItem* v = n.veicNovos->New();
    v->chassi = QStringLiteral("9BWZZZ377VT004251");
    v->cCor = QStringLiteral("01");
    v->xCor = QStringLiteral("BRANCO");
    v->cMod = QStringLiteral("123456");
    v->vUnit = Currency(80000);
    v->vFrete = Currency(150);
    // Invoice and instalment both carry 150, the price of the service set by preencher, so the
    // billing adds up with a single instalment.
    n.cobr->fat->nFat = QStringLiteral("FAT-77");
    n.cobr->fat->vOrig = Currency(150);
    n.cobr->fat->vLiq = Currency(150);
    TDupCollectionItem* d = n.cobr->dup->New();
    d->nDup = QStringLiteral("001");
    d->dVenc = QDateTime(QDate(2026, 5, 10), QTime(0, 0));
    d->vDup = Currency(150);
}

// TALVEX_TEST_DATA_DIR has to be a string literal, since the compiler joins it to "/golden/"
// before QStringLiteral sees it.
inline QString caminhoGolden(const char* nome) {
    return talvex::test::sourcePath(QStringLiteral(TALVEX_TEST_DATA_DIR "/golden/") +
                                    QString::fromLatin1(nome));
}

// False means that the file couldn't be opened; an existing file is replaced. The text is stored
// as UTF-8, with no line ending conversion because the file isn't opened in text mode.
inline bool gravarTexto(const QString& caminho, const QString& xml) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(xml.toUtf8());
    return true;
}

// A golden's bytes; with TALVEX_GOLDEN_SAIDA set, the text written goes to that folder too, for a developer
// who means to change a golden to look at.
inline void conferirGolden(const char* arquivo, const QString& xml) {
    const QString destino =
        QProcessEnvironment::systemEnvironment().value(QStringLiteral("TALVEX_GOLDEN_SAIDA"));
    // The copy is a convenience: its result is ignored, so a missing folder doesn't fail the test.
    // It is written before the comparison and never over the golden itself unless the variable
    // points to the golden folder.
    if (!destino.isEmpty())
        gravarTexto(QDir(destino).filePath(QString::fromLatin1(arquivo)), xml);
    EXPECT_EQ(xml.toStdString(), QString::fromUtf8(lerArquivo(caminhoGolden(arquivo))).toStdString());
}

struct Escrito {
    QString xml;
    QStringList alertas;
};

// The hook runs after the writer is made and before GerarXml, the one moment at which changed
// options can still affect the text. The default is an empty function, which must be tested first
// because calling it would throw. The alerts are read after generation.
inline Escrito escrever(TCTe& c, const std::function<void(TCTeXmlWriter&)>& ajuste = {}) {
    TCTeXmlWriter w(c);
    if (ajuste)
        ajuste(w);
    w.GerarXml();
    return {QString::fromUtf8(w.Document().Xml()), w.ListaDeAlertas()};
}

// Fills the caller's object in place. Arquivo must be set before LerXml, which parses it.
inline void lerDocumento(TCTe& c, const QByteArray& xml) {
    TCTeXmlReader r(&c);
    r.Arquivo = xml;
    r.LerXml();
}

// Leaf texts by path from the document element's children ("infCte/ide/cUF"), the n-th of namesakes as
// "name[n]" from the second on; attributes as "path@name".
inline void folhas(const TRUVeXmlNode* no, const QString& caminho, std::map<QString, QString>& r) {
    // Attributes are recorded before the children, for leaves and parents alike. At the root the
    // path is empty, so its attributes get keys such as "@versao".
    for (int i = 0; i < no->Attributes().Count(); ++i)
        r[caminho + QLatin1Char('@') + no->Attributes().Items(i)->Name()] =
            no->Attributes().Items(i)->Content();
    // Counts namesakes under this parent alone; each recursive call starts again from zero. The
    // index is that of the earlier namesakes: three infQ elements become "infQ", "infQ[1]" and
    // "infQ[2]".
    std::map<QString, int> vistos;
    bool temFilhos = false;
    for (const auto& f : no->Childrens()) {
        if (f->NodeType() != TRUVeXmlNodeType::ntElement)
            continue;
        temFilhos = true;
        const int n = vistos[f->LocalName()]++;
        QString aqui = (caminho.isEmpty() ? QString() : caminho + QLatin1Char('/')) + f->LocalName();
        if (n > 0)
            aqui += QStringLiteral("[%1]").arg(n);
        folhas(f.get(), aqui, r);
    }
    // An element with element children gives no text of its own. An empty leaf is kept with an
    // empty text, so a test can tell it from an absent one, and surrounding blanks are dropped.
    if (!temFilhos && !caminho.isEmpty())
        r[caminho] = no->Content().trimmed();
}

// The map is sorted by path, so comparing two of them ignores the order of differently named
// siblings; namesakes still depend on their order through the index.
inline std::map<QString, QString> folhas(const QString& xml) {
    TRUVeXmlDocument d;
    d.LoadFromXml(xml.toUtf8());
    std::map<QString, QString> r;
    folhas(d.Root(), QString(), r);
    return r;
}

// The text between the first start tag of the element (with its attributes or none) and its end tag.
inline QString elemento(const QString& xml, const QString& nome) {
    // The name is matched together with the character after it, so a search for "infCte" doesn't
    // stop at "infCteNorm". The form without attributes is tried first across the whole text.
    qsizetype i = xml.indexOf(QLatin1Char('<') + nome + QLatin1Char('>'));
    if (i < 0)
        i = xml.indexOf(QLatin1Char('<') + nome + QLatin1Char(' '));
    const qsizetype f = xml.indexOf(QStringLiteral("</") + nome + QLatin1Char('>'), i);
    // Both tags are part of the result: the added 3 covers "</" and ">" of the end tag. A missing
    // start or end tag gives a null string.
    return i < 0 || f < 0 ? QString() : xml.mid(i, f + nome.size() + 3 - i);
}

// The message an action raises, or "<sem erro>".
inline QString erroDe(const std::function<void()>& f) {
    // Just ERUVeException is turned into text; another exception type passes through and fails the
    // test.
    try {
        f();
    } catch (const ERUVeException& e) {
        return e.Message();
    }
    return QStringLiteral("<sem erro>");
}

inline bool tem(const QString& xml, const QString& trecho) {
    return xml.contains(trecho);
}

// True means that the program ended by itself with exit code 0. Error output is merged into saida,
// which must not be null, so a failing test can print the tool's own explanation.
inline bool executarPrograma(const QString& programa, const QStringList& args, QString* saida) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args);
    // Also false when the program couldn't be started, for instance because it isn't installed, so
    // that case gives the same message as running past the 60 seconds.
    if (!p.waitForFinished(60000)) {
        p.kill();
        *saida = programa + QStringLiteral(" não terminou");
        return false;
    }
    *saida = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Signs a document file with the test certificate as the authority would receive it.
inline bool assinarArquivo(const QString& entrada, const QString& assinado, QString* saida) {
    // xmlsec1 doesn't know from the document alone that Id is an identifier. The --id-attr option
    // declares it for infCte, so that a signature reference to "#" plus that value can be
    // resolved.
    return executarPrograma(QStringLiteral("xmlsec1"),
                            {QStringLiteral("--sign"), QStringLiteral("--pkcs12"),
                             talvex::test::fixturePath(QStringLiteral("certs/novo_test_certificate.pfx")),
                             QStringLiteral("--pwd"), QStringLiteral("nfephp"),
                             QStringLiteral("--id-attr:Id"), QStringLiteral("infCte"),
                             QStringLiteral("--output"), assinado, entrada},
                            saida);
}

// A file valid against one shipped schema (its path under the schema folder).
inline bool validoContra(const QString& esquema, const QString& arquivo, QString* saida) {
    // xmllint exits with a code other than 0 for an invalid document, which makes this return
    // false with the messages in saida. --nonet keeps it from fetching schemas over the network.
    return executarPrograma(QStringLiteral("xmllint"),
                            {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
                             talvex::test::schemaPath(esquema), arquivo},
                            saida);
}

// The reform's groups stand in the national DF-e basic types (shipped with the NF-e package), which the
// CT-e 4.00 package predates: a small schema of the CT-e namespace declares them over those types.
inline QString esquemaReforma(const QTemporaryDir& dir) {
    // The path is written into the generated schema's include, so the temporary file can stand in
    // another folder than the types it uses.
    const QString tipos =
        talvex::test::schemaPath(QStringLiteral("nfe/PL_010_V1.30/DFeTiposBasicos_v1.00.xsd"));
    const QString caminho = dir.filePath(QStringLiteral("reforma_cte.xsd"));
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // Both values are given to one arg call, which replaces %1 and %2 together, so a percent sign
    // in the path isn't taken for a marker. The file closes when f goes out of scope, before a
    // caller can use the path; the path is good for as long as dir lives.
    f.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns=\"%1\" "
                           "targetNamespace=\"%1\" elementFormDefault=\"qualified\">"
                           "<xs:include schemaLocation=\"%2\"/>"
                           "<xs:element name=\"IBSCBS\" type=\"TTribCTe\"/>"
                           "<xs:element name=\"gCompraGov\" type=\"TCompraGovReduzido\"/>"
                           "</xs:schema>\n")
                .arg(Ns, tipos)
                .toUtf8());
    return caminho;
}

} // namespace cte_teste

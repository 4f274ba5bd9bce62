// Documents read from outside come back as they were read: prefixed namespaces, groups the file carried (and
// none it did not), every digit of every number, every instant with its offset; a damaged or hostile document
// is refused with a message naming what is wrong.

#include "ida_e_volta.h"
#include "platform/base/convert_error.h"
#include "sefaz/sefaz_server.h"
#include "test_paths.h"

#include <QRegularExpression>

using namespace nfe_teste;
using talvex::test::SefazSimulador;

using talvex::test::SefazSimulador;

namespace {

QString schemaNFe(const char* pacote = "PL_009_V4", const char* arquivo = "nfe_v4.00.xsd") {
    return talvex::test::schemaPath(
        QStringLiteral("nfe/%1/%2").arg(QLatin1String(pacote), QLatin1String(arquivo)));
}

// The single-item signed NF-e of the fixtures, on one line.
QString base() {
    return semEspacos(QString::fromUtf8(fixture("nfe_layout4.xml")));
}

struct Escrita {
    TNFe nfe;
    QString xml;
    QStringList alertas;
};

void lerEEscrever(const QString& entrada, Escrita& r) {
    ler(r.nfe, entrada.toUtf8());
    TNFeXmlWriter w(r.nfe);
    w.GerarXml();
    r.xml = xml(w);
    r.alertas = w.ListaDeAlertas();
}

// Every element of the NF-e part takes prefix n, every element of the signature prefix ds.
QString comPrefixos(const QString& xml) {
    const qsizetype assinatura = xml.indexOf(QLatin1String("<Signature"));
    QString nfe = xml.left(assinatura), sig = xml.mid(assinatura);
    static const QRegularExpression tag(QStringLiteral("<(/?)(\\w+)"));
    nfe.replace(tag, QStringLiteral("<\\1n:\\2"));
    sig.replace(tag, QStringLiteral("<\\1ds:\\2"));
    nfe.replace(QLatin1String("<n:NFe xmlns="), QLatin1String("<n:NFe xmlns:n="));
    sig.replace(QLatin1String("<ds:Signature xmlns="), QLatin1String("<ds:Signature xmlns:ds="));
    nfe.replace(QLatin1String("</NFe>"), QString());
    return nfe + sig.replace(QLatin1String("</ds:NFe>"), QLatin1String("</n:NFe>"));
}

} // namespace

TEST(NFeFidelidade, PrefixosLidosComoOFormatoSemPrefixo) {
    const QString simples = base();
    const QString prefixado = comPrefixos(simples);
    ASSERT_TRUE(prefixado.contains(QLatin1String("<ds:SignatureValue>")));
    ASSERT_EQ(SefazSimulador::validar(schemaNFe(), prefixado), QString());
    Escrita a, b;
    lerEEscrever(simples, a);
    lerEEscrever(prefixado, b);
    EXPECT_EQ(b.xml, a.xml);
    EXPECT_TRUE(b.xml.contains(QLatin1String("<SignatureValue>")));
    EXPECT_EQ(SefazSimulador::validar(schemaNFe(), b.xml), QString());
}

// An element of the document's family in a namespace of its own, or in none, is named in the error.
TEST(NFeFidelidade, ElementoEmOutroNamespaceRecusado) {
    struct Caso {
        QString de, para;
        const char* nome;
    } casos[] = {
        {"<ide>", "<ide xmlns=\"urn:outro\">", "ide"},
        {"<vNF>", "<x:vNF xmlns:x=\"urn:outro\">", "vNF"},
        {"<emit>", "<emit xmlns=\"\">", "emit"},
    };
    for (const Caso& c : casos) {
        QString xml = base().replace(c.de, c.para);
        if (c.de == QLatin1String("<vNF>"))
            xml.replace(QLatin1String("</vNF>"), QLatin1String("</x:vNF>"));
        TNFe n;
        try {
            ler(n, xml.toUtf8());
            ADD_FAILURE() << c.nome;
        } catch (const ERUVeException& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.nome))) << e.Message().toStdString();
        }
    }
}

// What the file carried is written back, valid for the schema, and nothing is added.
TEST(NFeFidelidade, ValoresEGruposLidosVoltamIguais) {
    struct Caso {
        const char* nome;
        QString de, para;
        // In the written document, and absent from it.
        QStringList presentes, ausentes;
    } casos[] = {
        {"fat sem nFat nem vDesc",
         "<nFat>173</nFat><vOrig>1.00</vOrig><vDesc>0.00</vDesc>",
         "<vOrig>1.00</vOrig>",
         {"<fat><vOrig>1.00</vOrig><vLiq>1.00</vLiq></fat>"},
         {"<nFat"}},
        {"qVol de dez digitos",
         "<modFrete>9</modFrete>",
         "<modFrete>9</modFrete><vol><qVol>3000000000</qVol></vol>",
         {"<qVol>3000000000</qVol>"},
         {}},
        {"qSelo de doze digitos",
         "<PIS>",
         "<IPI><qSelo>999999999999</qSelo><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI><PIS>",
         {"<qSelo>999999999999</qSelo>"},
         {}},
        {"vUnCom com dez casas",
         "<vUnCom>50</vUnCom>",
         "<vUnCom>49.9999999999</vUnCom>",
         {"<vUnCom>49.9999999999</vUnCom>"},
         {}},
        {"offset de outro fuso",
         "<dhEmi>2018-09-25T00:00:00-03:00</dhEmi><dhSaiEnt>2018-09-25T15:14:00-03:00</dhSaiEnt>",
         "<dhEmi>2018-09-25T00:00:00-02:00</dhEmi><dhSaiEnt>2018-09-25T15:14:00+00:00</dhSaiEnt>",
         {"<dhEmi>2018-09-25T00:00:00-02:00</dhEmi>", "<dhSaiEnt>2018-09-25T15:14:00+00:00</dhSaiEnt>"},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString entrada = base().replace(c.de, c.para);
        ASSERT_NE(entrada, base());
        ASSERT_EQ(SefazSimulador::validar(schemaNFe(), entrada), QString());
        Escrita r;
        lerEEscrever(entrada, r);
        for (const QString& p : c.presentes)
            EXPECT_TRUE(r.xml.contains(p)) << p.toStdString() << "\n" << r.xml.toStdString();
        for (const QString& a : c.ausentes)
            EXPECT_FALSE(r.xml.contains(a)) << a.toStdString();
        EXPECT_EQ(SefazSimulador::validar(schemaNFe(), r.xml), QString());
    }
}

// Where two documents part, with what each holds there; empty when they are the same.
QString ondeDiferem(QString a, QString b) {
    // An empty element written with its end tag or without is the same element.
    static const QRegularExpression vazio(QStringLiteral("<([\\w:]+)([^<>]*[^/<>])?></\\1>"));
    a.replace(vazio, QStringLiteral("<\\1\\2/>"));
    b.replace(vazio, QStringLiteral("<\\1\\2/>"));
    if (a == b)
        return QString();
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return QStringLiteral("escrito '%1' / lido '%2'")
        .arg(a.mid(qMax<qsizetype>(0, i - 40), 120), b.mid(qMax<qsizetype>(0, i - 40), 120));
}

// Documents of other systems, made from the fixture changed in one place: read, written and read again, they
// hold the same values and come back byte for byte, with nothing the file did not hold.
TEST(NFeFidelidade, LidaEscritaELidaDeNovoIgual) {
    struct Caso {
        const char* nome;
        QString de, para;
    } casos[] = {
        {"preço unitário de dezessete dígitos", "<vUnCom>50.0000000000</vUnCom>",
         "<vUnCom>1234567.1234567891</vUnCom>"},
        {"preço unitário no limite do elemento", "<vUnCom>50.0000000000</vUnCom>",
         "<vUnCom>9999999999.9999999999</vUnCom>"},
        {"preço tributável de dez casas", "<vUnTrib>50.0000000000</vUnTrib>",
         "<vUnTrib>1234567.1234567891</vUnTrib>"},
        {"emitente sem país", "<CEP>93800000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais>",
         "<CEP>93800000</CEP>"},
        {"destinatário sem país", "<CEP>04207040</CEP><cPais>1058</cPais><xPais>BRASIL</xPais>",
         "<CEP>04207040</CEP>"},
        {"sem cEANTrib", "<cEANTrib>SEM GTIN</cEANTrib>", ""},
        {"emissão em -00:00", "<dhEmi>2018-09-25T00:00:00-03:00</dhEmi>",
         "<dhEmi>2018-09-25T03:00:00-00:00</dhEmi>"},
        {"referência da assinatura vazia",
         "<Reference URI=\"#NFe43180906929383000163550010000000261000010301\">", "<Reference URI=\"\">"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The unit prices in the form the writer gives them, so that the document is the writer's but for
        // the case.
        const QString antes = base()
                                  .replace(QStringLiteral("<vUnCom>50</vUnCom>"),
                                           QStringLiteral("<vUnCom>50.0000000000</vUnCom>"))
                                  .replace(QStringLiteral("<vUnTrib>50.0000</vUnTrib>"),
                                           QStringLiteral("<vUnTrib>50.0000000000</vUnTrib>"));
        const QString entrada = QString(antes).replace(c.de, c.para);
        ASSERT_NE(entrada, antes);
        Escrita r;
        ASSERT_NO_THROW(lerEEscrever(entrada, r));
        static const QRegularExpression declaracao(QStringLiteral("^<\\?xml[^>]*\\?>"));
        const QString escrito = QString(r.xml).remove(declaracao);
        EXPECT_EQ(ondeDiferem(escrito, QString(entrada).remove(declaracao)).toStdString(), "");
        Escrita outra;
        ASSERT_NO_THROW(lerEEscrever(r.xml, outra));
        EXPECT_EQ(outra.xml.toStdString(), r.xml.toStdString());
    }
}

// The unit prices are held with every digit: a document read and made anew from its model writes them whole.
TEST(NFeFidelidade, PrecoUnitarioGuardaCadaDigito) {
    for (const char* preco : {"1234567.1234567891", "9999999999.9999999999", "0.0000000001"}) {
        SCOPED_TRACE(preco);
        const QString texto = QString::fromLatin1(preco);
        const QString entrada = base()
                                    .replace(QStringLiteral("<vUnCom>50</vUnCom>"),
                                             QStringLiteral("<vUnCom>%1</vUnCom>").arg(texto))
                                    .replace(QStringLiteral("<vUnTrib>50.0000</vUnTrib>"),
                                             QStringLiteral("<vUnTrib>%1</vUnTrib>").arg(texto));
        TNFe n;
        ler(n, entrada.toUtf8());
        EXPECT_EQ(n.Det[0]->Prod.vUnCom.texto(10).toStdString(), preco);
        EXPECT_EQ(n.Det[0]->Prod.vUnTrib.texto(10).toStdString(), preco);
        n.lidoDeArquivo = false;
        n.documentoLido.reset();
        n.xmlLido.clear();
        TNFeXmlWriter w(n);
        w.GerarXml();
        const QString escrito = xml(w);
        EXPECT_TRUE(escrito.contains(QStringLiteral("<vUnCom>%1</vUnCom>").arg(texto)))
            << escrito.toStdString();
        EXPECT_TRUE(escrito.contains(QStringLiteral("<vUnTrib>%1</vUnTrib>").arg(texto)));
    }
}

// The groups of the tax reform as the file carried them: the retained monophasic group with only its
// quantity, the zero totals of IBS and CBS, and no purchase-by-government group the file did not have.
TEST(NFeFidelidade, GruposIBSCBSComoLidos) {
    const QString item =
        "<IBSCBS><CST>620</CST><cClassTrib>620001</cClassTrib><gIBSCBSMono><gMonoRet><qBCMonoRet>1.0000</"
        "qBCMonoRet><adRemIBSRet>0.0000</adRemIBSRet><vIBSMonoRet>0.00</vIBSMonoRet><adRemCBSRet>0.0000</"
        "adRemCBSRet><vCBSMonoRet>0.00</vCBSMonoRet></gMonoRet><vTotIBSMonoItem>0.00</vTotIBSMonoItem>"
        "<vTotCBSMonoItem>0.00</vTotCBSMonoItem></gIBSCBSMono></IBSCBS>";
    const QString gIBS =
        "<gIBS><gIBSUF><vDif>0.00</vDif><vDevTrib>0.00</vDevTrib><vIBSUF>0.00</vIBSUF></gIBSUF>"
        "<gIBSMun><vDif>0.00</vDif><vDevTrib>0.00</vDevTrib><vIBSMun>0.00</vIBSMun></gIBSMun>"
        "<vIBS>0.00</vIBS><vCredPres>0.00</vCredPres><vCredPresCondSus>0.00</vCredPresCondSus>"
        "</gIBS>";
    const QString gCBS = "<gCBS><vDif>0.00</vDif><vDevTrib>0.00</vDevTrib><vCBS>0.00</vCBS><vCredPres>0.00</"
                         "vCredPres><vCredPresCondSus>0.00</vCredPresCondSus></gCBS>";
    const QString entrada =
        base()
            .replace(QLatin1String("</COFINS></imposto>"), QLatin1String("</COFINS>") + item + "</imposto>")
            .replace(QLatin1String("</ICMSTot>"),
                     QLatin1String("</ICMSTot><IBSCBSTot><vBCIBSCBS>0.00</vBCIBSCBS>") + gIBS + gCBS +
                         "</IBSCBSTot>");
    const QString xsd = schemaNFe("PL_010_V1.30");
    ASSERT_EQ(SefazSimulador::validar(xsd, entrada), QString());
    Escrita r;
    lerEEscrever(entrada, r);
    EXPECT_EQ(SefazSimulador::validar(xsd, r.xml), QString());
    EXPECT_EQ(grupo(r.xml, QStringLiteral("gMonoRet")), grupo(entrada, QStringLiteral("gMonoRet")));
    EXPECT_EQ(grupo(r.xml, QStringLiteral("gIBS")), gIBS);
    EXPECT_EQ(grupo(r.xml, QStringLiteral("gCBS")), gCBS);
    EXPECT_FALSE(r.xml.contains(QLatin1String("gTribCompraGov")));
    EXPECT_DOUBLE_EQ(r.nfe.Det[0]->Imposto.IBSCBS.gIBSCBSMono.gMonoRet.qBCMonoRet, 1.0);
}

// A document whose key does not match its fields keeps its Id, and the alert names the difference.
TEST(NFeFidelidade, ChaveLidaMantidaComAlerta) {
    const QString entrada =
        base().replace(QLatin1String("<cNF>00001030</cNF>"), QLatin1String("<cNF>00001031</cNF>"));
    Escrita r;
    lerEEscrever(entrada, r);
    EXPECT_TRUE(r.xml.contains(QLatin1String("Id=\"NFe43180906929383000163550010000000261000010301\"")));
    EXPECT_TRUE(r.xml.contains(QLatin1String("<cDV>1</cDV>")));
    EXPECT_TRUE(r.alertas.join(QLatin1Char('\n'))
                    .contains(QLatin1String("43180906929383000163550010000000261000010301")))
        << r.alertas.join(QLatin1Char('\n')).toStdString();
    // The document whose key matches raises no such alert.
    Escrita certo;
    lerEEscrever(base(), certo);
    EXPECT_FALSE(certo.alertas.join(QLatin1Char('\n')).contains(QLatin1String("chave")));
}

// A malformed value is an error naming the field; nothing is half read.
TEST(NFeFidelidade, NumerosMalFormadosRecusados) {
    struct Caso {
        QString de, para;
        const char* campo;
    } casos[] = {
        {"<vNF>500.00</vNF>", "<vNF>abc500.00</vNF>", "vNF"},
        {"<qCom>10.0000</qCom>", "<qCom>1,56.0000</qCom>", "qCom"},
        {"<vProd>500.00</vProd>", "<vProd>1e120</vProd>", "vProd"},
        {"<vUnCom>50</vUnCom>", "<vUnCom>inf</vUnCom>", "vUnCom"},
        {"<vUnCom>50</vUnCom>", "<vUnCom>123456789012345678901234567.5</vUnCom>", "vUnCom"},
        {"<vUnTrib>50.0000</vUnTrib>", "<vUnTrib>5.0.1</vUnTrib>", "vUnTrib"},
        {"<qTrib>10.0000</qTrib>", "<qTrib>nan</qTrib>", "qTrib"},
        {"<vNF>500.00</vNF>", "<vNF>99999999999999999999.00</vNF>", "vNF"},
        {"<nNF>26</nNF>", "<nNF>2x6</nNF>", "nNF"},
    };
    for (const Caso& c : casos) {
        const QString xml = base().replace(c.de, c.para);
        ASSERT_NE(xml, base()) << c.campo;
        TNFe n;
        try {
            ler(n, xml.toUtf8());
            ADD_FAILURE() << c.campo;
        } catch (const ERUVeException& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.campo))) << e.Message().toStdString();
        }
    }
}

TEST(NFeFidelidade, DocumentosRecusadosComMotivo) {
    const QString doctypeExterno =
        QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE NFe SYSTEM \"nfe.dtd\">") +
        base().replace(QLatin1String("UMA RAZAO SOCIAL"), QLatin1String("UMA &razao; SOCIAL"));
    struct Caso {
        const char* nome;
        QByteArray xml;
        const char* mensagem;
    } casos[] = {
        {"nfeProc sem NFe",
         QByteArrayLiteral(
             "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><protNFe "
             "versao=\"4.00\"><infProt><chNFe>43180906929383000163550010000000261000010301</chNFe>"
             "<cStat>100</cStat></infProt></protNFe></nfeProc>"),
         "NFe"},
        {"DOCTYPE externo", doctypeExterno.toUtf8(), "DOCTYPE"},
        {"DOCTYPE interno sem entidades",
         base().replace(QLatin1String("?>"), QLatin1String("?><!DOCTYPE NFe []>")).toUtf8(), "DOCTYPE"},
    };
    for (const Caso& c : casos) {
        TNFe n;
        try {
            ler(n, c.xml);
            ADD_FAILURE() << c.nome;
        } catch (const ERUVeException& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.mensagem)))
                << c.nome << ": " << e.Message().toStdString();
        }
        EXPECT_TRUE(n.infNFe.ID.isEmpty()) << c.nome;
    }
}

TEST(NFeFidelidade, DocumentoAcimaDoLimiteRecusadoAntesDeLer) {
    const qint64 padrao = talvex::dfe::TamanhoMaximoXml();
    EXPECT_GE(padrao, 4 * 1024 * 1024);
    EXPECT_LT(padrao, 50 * 1024 * 1024);
    talvex::dfe::SetTamanhoMaximoXml(4096);
    const QByteArray grande = base().toUtf8();
    ASSERT_GT(grande.size(), 4096);
    TNFe n;
    try {
        ler(n, grande);
        ADD_FAILURE();
    } catch (const ERUVeException& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("limite"))) << e.Message().toStdString();
    }
    talvex::dfe::SetTamanhoMaximoXml(0);
    EXPECT_EQ(talvex::dfe::TamanhoMaximoXml(), padrao);
    TNFe lido;
    EXPECT_NO_THROW(ler(lido, grande));
}

namespace {

std::map<QString, QString> folhasDoDocumento(const QString& xml) {
    TRUVeXmlDocument doc;
    doc.LoadFromXml(xml.toUtf8());
    std::map<QString, QString> r;
    folhas(doc.Root(), doc.Root()->LocalName(), r, true);
    const TRUVeXMLAttributeList& atributos = doc.Root()->Attributes();
    for (int i = 0; i < atributos.Count(); ++i)
        r[QStringLiteral("@") + atributos.Items(i)->Name()] = atributos.Items(i)->Content();
    if (const TRUVeXmlNode* inf = procurar(doc.Root(), QStringLiteral("infNFe")))
        r[QStringLiteral("infNFe@Id")] = talvex::dfe::atributo(inf, "Id");
    return r;
}

// The same instant at the same offset, or the same value (numbers as numbers, text as text).
bool mesmoConteudo(const QString& a, const QString& b) {
    static const QRegularExpression dataHora(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d"));
    if (dataHora.match(a).hasMatch() || dataHora.match(b).hasMatch()) {
        const QDateTime x = QDateTime::fromString(a, Qt::ISODate), y = QDateTime::fromString(b, Qt::ISODate);
        return x.isValid() && y.isValid() && x.toMSecsSinceEpoch() == y.toMSecsSinceEpoch() &&
               x.offsetFromUtc() == y.offsetFromUtc();
    }
    return mesmoValor(a, b);
}

bool alertaNomeia(const QStringList& alertas, const QString& caminho) {
    const QString tag = caminho.section(QLatin1Char('/'), -1).section(QLatin1Char('['), 0, 0);
    for (const QString& a : alertas)
        if (a.contains(tag))
            return true;
    return false;
}

} // namespace

// Each real document that the official schema accepts is written back accepted, with every leaf it carried
// and no other.
TEST(NFeFidelidade, DocumentosReaisValidosVoltamValorAValor) {
    const struct {
        const char* arquivo;
        const char* schema;
    } documentos[] = {
        {"nfe_layout4.xml", "nfe_v4.00.xsd"},        {"nfe_layout4_com_prot.xml", "procNFe_v4.00.xsd"},
        {"nfce_com_qrcode.xml", "nfe_v4.00.xsd"},    {"nfce_sem_qrcode.xml", "nfe_v4.00.xsd"},
        {"2017protocoled.xml", "procNFe_v3.10.xsd"},
    };
    for (const auto& d : documentos) {
        SCOPED_TRACE(d.arquivo);
        const QString original = semEspacos(QString::fromUtf8(fixture(d.arquivo)));
        ASSERT_EQ(SefazSimulador::validar(schemaNFe("PL_009_V4", d.schema), original), QString());
        Escrita r;
        lerEEscrever(original, r);
        EXPECT_EQ(SefazSimulador::validar(schemaNFe("PL_009_V4", d.schema), r.xml), QString());
        const auto antes = folhasDoDocumento(original), depois = folhasDoDocumento(r.xml);
        for (const auto& [caminho, valor] : antes) {
            const auto it = depois.find(caminho);
            const bool igual = it != depois.end() && mesmoConteudo(valor, it->second);
            EXPECT_TRUE(igual || alertaNomeia(r.alertas, caminho))
                << caminho.toStdString() << ": '" << valor.toStdString() << "' -> '"
                << (it == depois.end() ? std::string("(ausente)") : it->second.toStdString()) << "'";
        }
        for (const auto& [caminho, valor] : depois)
            EXPECT_TRUE(antes.count(caminho) || alertaNomeia(r.alertas, caminho))
                << "inventado: " << caminho.toStdString() << " = " << valor.toStdString();
    }
}

// A model keeps the tree it was read from: when the same reader goes on to the next document, a copy made of
// the first model still writes back against the first document, not the one read since.
TEST(NFeFidelidade, ArvoreLidaFicaComOModelo) {
    const QString primeiro = base();
    const QString segundo =
        base().replace(QLatin1String("<vUnCom>50</vUnCom>"), QLatin1String("<vUnCom>49.9999999999</vUnCom>"));
    ASSERT_NE(primeiro, segundo);
    TNFe lida;
    TNFeXmlReader r(&lida);
    r.Arquivo = primeiro.toUtf8();
    r.LerXml();
    TNFe copia;
    copia.Assign(lida);
    r.Arquivo = segundo.toUtf8();
    r.LerXml();

    TNFeXmlWriter w(copia);
    w.GerarXml();
    const QString escrito = xml(w);
    EXPECT_TRUE(w.ListaDeAlertas().isEmpty()) << w.ListaDeAlertas().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(escrito.contains(QLatin1String("49.9999999999"))) << escrito.toStdString();
    TNFeXmlWriter w2(lida);
    w2.GerarXml();
    EXPECT_TRUE(xml(w2).contains(QLatin1String("<vUnCom>49.9999999999</vUnCom>")));
}

// A date or time that is none is refused naming the element, in the words of the other refusals.
TEST(NFeFidelidade, DatasMalFormadasRecusadasPeloNome) {
    struct Caso {
        const char* arquivo;
        QString de, para;
        const char* campo;
    } casos[] = {
        {"nfe_layout4.xml", "<dVenc>2018-12-31</dVenc>", "<dVenc>2018-02-30</dVenc>", "dVenc"},
        {"nfe_layout4.xml", "<dVenc>2018-12-31</dVenc>", "<dVenc>amanha</dVenc>", "dVenc"},
        {"2017nfe_antiga_v310.xml", "<dVenc>2016-10-20</dVenc>", "<dVenc>2016-13-20</dVenc>", "dVenc"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.para.toStdString());
        const QString original = semEspacos(QString::fromUtf8(fixture(c.arquivo)));
        const QString xml = QString(original).replace(c.de, c.para);
        ASSERT_NE(xml, original);
        TNFe n;
        try {
            ler(n, xml.toUtf8());
            ADD_FAILURE() << "read without complaint";
        } catch (const ERUVeException& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Conteúdo inválido em %1: ").arg(c.campo)))
                << e.Message().toStdString();
        }
    }
}

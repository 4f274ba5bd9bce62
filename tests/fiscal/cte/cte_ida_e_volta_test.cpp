// A CT-e read and written again keeps every element value and instant: the real documents of the fixtures
// folder (any CT-e placed there is taken) and the documents this writer makes of each kind. A difference
// fails unless an alert of the writer names it; a signed document still verifies after the round trip.

#include "cte_xml_teste.h"

#include <QDirIterator>

using namespace cte_teste;

namespace {

// The fixtures that are no document to read: skeletons generated from the schemas, with "string" in place of
// every value. Each is refused naming what is wrong, never read as zeros.
struct Esqueleto {
    const char* arquivo;
    const char* recusa;
};
const Esqueleto esqueletos[] = {
    {"cte_v4.00.xml", "namespace"},
    {"xmls_from_xsd/cteOS_v4.00.xml", "namespace"},
    {"xmls_from_xsd/cteSimp_v4.00_RTC.xml", "namespace"},
};

QString semNamespace(const QString& xml) {
    // The same skeletons in the CT-e namespace: still refused, now by their first value that is none.
    QString r = xml;
    r.replace(QLatin1String("xmlns:cte="), QLatin1String("xmlns="));
    return r;
}

// Every leaf and attribute of the read document is in the written one with the same value (numbers as
// numbers, instants at their offset), or an alert names it.
void conferirIdaEVolta(const QString& lido, const Escrito& escrito, const QString& nome) {
    const std::map<QString, QString> antes = folhas(lido), depois = folhas(escrito.xml);
    for (const auto& [caminho, valor] : antes) {
        const auto achado = depois.find(caminho);
        bool igual = achado != depois.end() && achado->second == valor;
        if (!igual && achado != depois.end()) {
            bool okA = false, okB = false;
            const double a = valor.toDouble(&okA), b = achado->second.toDouble(&okB);
            igual = okA && okB && a == b;
        }
        if (igual)
            continue;
        const QString ultimo = caminho.section(QLatin1Char('/'), -1)
                                   .section(QLatin1Char('['), 0, 0)
                                   .section(QLatin1Char('@'), 0, 0);
        EXPECT_FALSE(escrito.alertas.filter(ultimo).isEmpty())
            << nome.toStdString() << ": " << caminho.toStdString() << " read '" << valor.toStdString()
            << "', written '" << (achado == depois.end() ? "(none)" : achado->second.toStdString())
            << "', and no alert names it";
    }
}

bool verifica(const QString& xml, QString* saida) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("cte.xml"));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(xml.toUtf8());
    f.close();
    return executarPrograma(QStringLiteral("xmlsec1"),
                            {QStringLiteral("--verify"), QStringLiteral("--insecure"),
                             QStringLiteral("--id-attr:Id"), QStringLiteral("infCte"), arquivo},
                            saida);
}

} // namespace

TEST(CTeIdaEVolta, EveryFixtureComesBackAsItWasRead) {
    const QString pasta = talvex::test::fixturePath(QStringLiteral("cte"));
    QDirIterator it(pasta, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    int lidos = 0;
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString nome = QDir(pasta).relativeFilePath(caminho);
        SCOPED_TRACE(nome.toStdString());
        const QByteArray bytes = lerArquivo(caminho);
        const Esqueleto* esqueleto = nullptr;
        for (const Esqueleto& e : esqueletos)
            if (nome == QLatin1String(e.arquivo))
                esqueleto = &e;
        TCTe c;
        if (esqueleto) {
            for (const QString& xml : {QString::fromUtf8(bytes), semNamespace(QString::fromUtf8(bytes))}) {
                try {
                    lerDocumento(c, xml.toUtf8());
                    ADD_FAILURE() << "a skeleton was read";
                } catch (const ERUVeException& e) {
                    EXPECT_FALSE(e.Message().isEmpty());
                    if (xml.toUtf8() == bytes)
                        EXPECT_TRUE(e.Message().contains(QLatin1String(esqueleto->recusa)))
                            << e.Message().toStdString();
                    else
                        EXPECT_TRUE(e.Message().contains(QStringLiteral("Conteúdo inválido em")) ||
                                    e.Message().contains(QStringLiteral("versao")) ||
                                    e.Message().contains(QStringLiteral("valid")))
                            << e.Message().toStdString();
                }
            }
            continue;
        }
        ASSERT_NO_THROW(lerDocumento(c, bytes));
        ++lidos;
        const Escrito escrito = escrever(c);
        conferirIdaEVolta(QString::fromUtf8(bytes), escrito, nome);
        if (bytes.contains("<SignatureValue>") || bytes.contains(":SignatureValue>")) {
            QString saida;
            EXPECT_TRUE(verifica(escrito.xml, &saida))
                << saida.toStdString() << escrito.xml.left(400).toStdString();
        }
    }
    EXPECT_GE(lidos, 3);
}

TEST(CTeIdaEVolta, WhatThisWriterMakesReadsBackToTheSameText) {
    struct Caso {
        const char* nome;
        int modelo;
        double versao;
        TCTeTipoCTe tipo;
    };
    using T = TCTeTipoCTe;
    const Caso casos[] = {{"complement CT-e 4.00", 57, 4, T::tcComplemento},
                          {"annulment CT-e 3.00", 57, 3, T::tcAnulacao},
                          {"complement CT-e 2.00", 57, 2, T::tcComplemento},
                          {"complement CT-e OS 4.00", 67, 4, T::tcComplemento},
                          {"CT-e OS 3.00", 67, 3, T::tcNormal},
                          {"GTV-e 4.00", 64, 4, T::tcGTVe},
                          {"simplified CT-e 4.00", 57, 4, T::tcCTeSimp}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TCTe c;
        preencher(c, k.modelo, k.versao, k.tipo);
        if (k.versao >= 4)
            preencherIBSCBS(c, k.modelo == 67 ? TCSTIBSCBS::cst222 : TCSTIBSCBS::cst000);
        TCompl& compl_ = *c.Compl;
        compl_.xCaracAd = QStringLiteral("ENTREGA");
        compl_.xEmi = QStringLiteral("JOSE");
        compl_.fluxo->xOrig = QStringLiteral("GRU");
        compl_.fluxo->pass->New()->xPass = QStringLiteral("VCP");
        compl_.fluxo->xDest = QStringLiteral("GIG");
        compl_.Entrega->TipoData = TCTeTipoDataPeriodo::tdNaData;
        compl_.Entrega->comData->tpPer = TCTeTipoDataPeriodo::tdNaData;
        compl_.Entrega->comData->dProg = QDateTime(QDate(2026, 4, 12), QTime(0, 0));
        compl_.Entrega->TipoHora = TCTeTipoHorarioIntervalo::thNoIntervalo;
        compl_.Entrega->noInter->tpHor = TCTeTipoHorarioIntervalo::thNoIntervalo;
        compl_.Entrega->noInter->hIni = QDateTime(QDate(1899, 12, 30), QTime(8, 0));
        compl_.Entrega->noInter->hFim = QDateTime(QDate(1899, 12, 30), QTime(17, 30));
        TObsContCollectionItem* obs = compl_.ObsCont->New();
        obs->xCampo = QStringLiteral("PEDIDO");
        obs->xTexto = QStringLiteral("4711");
        c.ide->toma4->xNome = QStringLiteral("TOMADOR TERCEIRO LTDA");
        c.ide->toma4->CNPJCPF = QStringLiteral("60701190000104");
        c.ide->toma4->toma = TCTeTomador::tmOutros;
        endereco(*c.ide->toma4->enderToma, QStringLiteral("RUA B"), 3550308, QStringLiteral("SAO PAULO"),
                 QStringLiteral("SP"), 1001000);
        c.ide->infPercurso->New()->UFPer = QStringLiteral("MG");
        c.imp->infTribFed->vPIS = Currency(1);
        c.autXML->New()->CNPJCPF = QStringLiteral("52998224725");
        const auto csrt = [](TCTeXmlWriter& w) {
            w.IdCSRT = 1;
            w.CSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
        };
        const Escrito primeiro = escrever(c, csrt);
        TCTe lido;
        lerDocumento(lido, primeiro.xml.toUtf8());
        const Escrito segundo = escrever(lido, csrt);
        EXPECT_EQ(segundo.xml, primeiro.xml);
        EXPECT_EQ(segundo.alertas, primeiro.alertas);
        // Written from the model alone (no longer as read), the text is the same: the reading missed nothing.
        lido.lidoDeArquivo = false;
        const Escrito terceiro = escrever(lido, csrt);
        EXPECT_EQ(terceiro.xml, primeiro.xml);
    }
}

TEST(CTeIdaEVolta, WriterRulesGiveWayToTheReadDocument) {
    TCTe c;
    lerDocumento(c, arquivoFixture(QStringLiteral("cte_complemento.xml")));
    // The writer's rules would change these; the read values stay and an alert names each.
    QString xml = QString::fromUtf8(arquivoFixture(QStringLiteral("cte_complemento.xml")));
    xml.replace(QLatin1String("<natOp>PRESTACAO DE SERVICO DE TRANSPORTE</natOp>"),
                QStringLiteral("<natOp>PRESTAÇÃO  DE SERVIÇO</natOp>"));
    xml.replace(QLatin1String("<cPais>1058</cPais><xPais>BRASIL</xPais></enderReme>"),
                QLatin1String("<cPais>0</cPais><xPais>BRASIL</xPais></enderReme>"));
    xml.replace(QLatin1String("<cCT>12345678</cCT>"), QLatin1String("<cCT>12345679</cCT>"));
    xml.replace(QLatin1String("<vTPrest>150.00</vTPrest>"), QLatin1String("<vTPrest>150</vTPrest>"));
    TCTe mudado;
    lerDocumento(mudado, xml.toUtf8());
    const Escrito e = escrever(mudado);
    EXPECT_TRUE(tem(e.xml, QStringLiteral("<natOp>PRESTAÇÃO  DE SERVIÇO</natOp>")));
    EXPECT_FALSE(e.alertas.filter(QStringLiteral("natOp")).isEmpty());
    EXPECT_TRUE(tem(e.xml, QStringLiteral("<cPais>0</cPais>")));
    EXPECT_EQ(mudado.rem->enderReme->cPais, 0) << "the read model keeps what it read";
    // The key it was read with stays, and the one its fields give is named.
    EXPECT_TRUE(tem(e.xml, QStringLiteral("Id=\"CTe35260411222333000181570010000001231123456782\"")));
    EXPECT_FALSE(e.alertas.filter(QStringLiteral("difere da calculada")).isEmpty());
    // The same number in another form keeps its read bytes, with no alert.
    EXPECT_TRUE(tem(e.xml, QStringLiteral("<vTPrest>150</vTPrest>")));
    EXPECT_TRUE(e.alertas.filter(QStringLiteral("vTPrest")).isEmpty());
    // A group the writer adds by default (toma3 absent from the file) is taken out and named.
    QString semToma = QString::fromUtf8(arquivoFixture(QStringLiteral("cte_complemento.xml")));
    semToma.replace(QLatin1String("<toma3><toma>0</toma></toma3>"), QString());
    TCTe t;
    lerDocumento(t, semToma.toUtf8());
    const Escrito et = escrever(t);
    EXPECT_FALSE(tem(et.xml, QStringLiteral("toma3")));
    EXPECT_FALSE(et.alertas.filter(QStringLiteral("toma3")).isEmpty());
}

// The protocol beside a read document follows the same rule as the document: a text the writer gives
// otherwise stays as read, a value the user changed after reading is written.
TEST(CTeIdaEVolta, ProtocolKeepsItsReadTextAndTheUsersChanges) {
    TCTe c;
    preencherNormal(c);
    TProcCTe& p = *c.procCTe;
    p.tpAmb = TRUVeTipoAmbiente::taHomologacao;
    p.verAplic = QStringLiteral("SP-CTe-2026");
    p.chCTe = QStringLiteral("35260411222333000181570010000001231123456782");
    p.dhRecbto = QDateTime(QDate(2026, 4, 11), QTime(10, 0), QTimeZone(-3 * 3600));
    p.nProt = QStringLiteral("135260000000001");
    p.digVal = QStringLiteral("Zm9v");
    p.cStat = 100;
    p.xMotivo = QStringLiteral("Autorizado o uso do CT-e");
    QString xml = escrever(c).xml;
    ASSERT_TRUE(tem(xml, QStringLiteral("<cStat>100</cStat>"))) << xml.toStdString();
    xml.replace(QLatin1String("<cStat>100</cStat>"), QLatin1String("<cStat>0100</cStat>"));

    TCTe lido;
    lerDocumento(lido, xml.toUtf8());
    EXPECT_TRUE(tem(escrever(lido).xml, QStringLiteral("<cStat>0100</cStat>")));
    lido.procCTe->xMotivo = QStringLiteral("Autorizado o uso do CT-e (revisto)");
    const Escrito e = escrever(lido);
    EXPECT_TRUE(tem(e.xml, QStringLiteral("<cStat>0100</cStat>"))) << e.xml.toStdString();
    EXPECT_TRUE(tem(e.xml, QStringLiteral("<xMotivo>Autorizado o uso do CT-e (revisto)</xMotivo>")));
}

// A read text the writer gives otherwise (two blanks it folds, a group it adds) beside the user's changes
// after reading: each difference is told from the model as read, so the writer's rules give way to the
// read text while every change of the user is written.
TEST(CTeIdaEVolta, ChangesAfterReadingAreToldFromTheWritersRules) {
    const QString natOpLido = QStringLiteral("<natOp>PRESTACAO  DE SERVICO DE TRANSPORTE</natOp>");
    struct Caso {
        const char* nome;
        bool semToma3; // the read text lacks the group the writer adds by default
        std::function<void(TCTe&)> mudar;
        QStringList presentes, ausentes;
        QString alerta;
    };
    const Caso casos[] = {
        {"nothing changed", false, nullptr, {natOpLido}, {}, QStringLiteral("natOp")},
        {"the folded field changed",
         false,
         [](TCTe& c) { c.ide->natOp = QStringLiteral("FRETE"); },
         {QStringLiteral("<natOp>FRETE</natOp>")},
         {natOpLido},
         {}},
        {"another field changed",
         false,
         [](TCTe& c) { c.vPrest->vTPrest = Currency(175); },
         {natOpLido, QStringLiteral("<vTPrest>175.00</vTPrest>")},
         {},
         {}},
        {"only the offset of an instant changed",
         false,
         [](TCTe& c) { c.ide->dhEmi = c.ide->dhEmi.toUTC(); },
         {natOpLido, QStringLiteral("<dhEmi>2026-04-10T13:15:00+00:00</dhEmi>")},
         {QStringLiteral("<dhEmi>2026-04-10T10:15:00-03:00</dhEmi>")},
         {}},
        {"a carried group taken out",
         false,
         [](TCTe& c) { c.infRespTec = std::make_unique<TinfRespTec>(); },
         {natOpLido},
         {QStringLiteral("<infRespTec>")},
         {}},
        {"a group the document lacked put in",
         false,
         [](TCTe& c) { c.Compl->xObs = QStringLiteral("OBS NOVA"); },
         {natOpLido, QStringLiteral("<xObs>OBS NOVA</xObs>")},
         {},
         {}},
        {"the writer's default group, untouched",
         true,
         nullptr,
         {natOpLido},
         {QStringLiteral("toma3")},
         QStringLiteral("toma3")},
        {"a field of the key changed",
         false,
         [](TCTe& c) { c.ide->nCT = 124; },
         {natOpLido, QStringLiteral("<nCT>124</nCT>")},
         {QStringLiteral("Id=\"CTe35260411222333000181570010000001231123456782\"")},
         QStringLiteral("campos da chave alterados")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        QString xml = QString::fromUtf8(arquivoFixture(QStringLiteral("cte_complemento.xml")));
        xml.replace(QLatin1String("<natOp>PRESTACAO DE SERVICO DE TRANSPORTE</natOp>"), natOpLido);
        if (k.semToma3)
            xml.replace(QLatin1String("<toma3><toma>0</toma></toma3>"), QString());
        TCTe c;
        lerDocumento(c, xml.toUtf8());
        if (k.mudar)
            k.mudar(c);
        const Escrito e = escrever(c);
        for (const QString& p : k.presentes)
            EXPECT_TRUE(tem(e.xml, p)) << p.toStdString() << "\n" << e.xml.toStdString();
        for (const QString& a : k.ausentes)
            EXPECT_FALSE(tem(e.xml, a)) << a.toStdString() << "\n" << e.xml.toStdString();
        if (!k.alerta.isEmpty())
            EXPECT_FALSE(e.alertas.filter(k.alerta).isEmpty()) << e.alertas.join(u'\n').toStdString();
    }
}

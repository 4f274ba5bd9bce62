// The GTV-e's own groups: collection and delivery addresses, cash kinds and vehicles, written for each case
// of their rules, read back, and a signed GTV-e valid against its schema.

#include "cte_xml_teste.h"

using namespace cte_teste;

namespace {

// Builds on the shared preencher data and adds what a GTV-e needs: two times, two addresses, two
// cash kinds and one vehicle. The expected fragments in the case table and the golden document
// both depend on these values, so a change here has to be carried into both.
void preencherGTVe(TCTe& c) {
    preencher(c, 64, 4, TCTeTipoCTe::tcGTVe);
    c.ide->tpServ = TCTeTipoServico::tsGTV;
    // The fixed offset of three hours behind UTC keeps the instant and its offset independent of
    // the time zone of the machine running the test.
    c.ide->dhSaidaOrig = QDateTime(QDate(2026, 4, 10), QTime(11, 0), Qt::OffsetFromUTC, -3 * 3600);
    c.ide->dhChegadaDest = QDateTime(QDate(2026, 4, 10), QTime(15, 30), Qt::OffsetFromUTC, -3 * 3600);
    for (TEnderEmit* e : {c.origem.get(), c.destino.get()}) {
        e->xLgr = QStringLiteral("AVENIDA PAULISTA");
        e->nro = QStringLiteral("1000");
        e->xBairro = QStringLiteral("BELA VISTA");
        e->cMun = 3550308;
        e->xMun = QStringLiteral("SAO PAULO");
        // As a number the postal code has only seven digits; the writer is expected to pad it to
        // eight, giving 01310100.
        e->CEP = 1310100;
        e->UF = QStringLiteral("SP");
    }
    // The punctuation is deliberate: the written tag must hold digits only, 1133334444.
    c.destino->fone = QStringLiteral("(11) 3333-4444");
    TdetGTV& d = *c.detGTV;
    TinfEspecieCollectionItem* dinheiro = d.infEspecie->New();
    dinheiro->tpEspecie = TEspecie::teNumerario;
    dinheiro->vEspecie = 50000;
    dinheiro->tpNumerario = TtpNumerario::tnNacional;
    TinfEspecieCollectionItem* dolar = d.infEspecie->New();
    dolar->tpEspecie = TEspecie::teMoeda;
    // One decimal here must come out as two, 1200.50. This second entry also names its currency,
    // while the first leaves xMoedaEstr unset and must produce no such tag.
    dolar->vEspecie = 1200.5;
    dolar->tpNumerario = TtpNumerario::tnEstrangeiro;
    dolar->xMoedaEstr = QStringLiteral("DOLAR AMERICANO");
    d.qCarga = 12.3456;
    TinfVeiculoCollectionItem* v = d.infVeiculo->New();
    v->placa = QStringLiteral("ABC1D23");
    v->UF = QStringLiteral("SP");
    v->RNTRC = QStringLiteral("12345678");
}

} // namespace

TEST(CTeGTVe, ContentGroupsCaseByCase) {
    // One row of the table. preparar alters the filled document before writing, presentes and
    // ausentes are fragments the XML must or must not contain, and each entry of alertas must
    // match exactly one alert. opcoes adjusts the writer and defaults to empty, so most rows omit
    // it.
    struct CasoGTVe {
        const char* nome;
        std::function<void(TCTe&)> preparar;
        std::vector<QString> presentes;
        std::vector<QString> ausentes;
        std::vector<QString> alertas;
        std::function<void(TCTeXmlWriter&)> opcoes = {};
    };
    // Several fragments run across the end of one group and the start of the next, such as
    // "</dest><origem>", so they check the order of the groups as well as their content.
    const CasoGTVe casos[] = {
        {"addresses and detail after the parties",
         {},
         {"</dest><origem><xLgr>AVENIDA PAULISTA</xLgr><nro>1000</nro><xBairro>BELA "
          "VISTA</xBairro><cMun>3550308</cMun>"
          "<xMun>SAO PAULO</xMun><CEP>01310100</CEP><UF>SP</UF></origem><destino>",
          "<fone>1133334444</fone></destino><detGTV><infEspecie><tpEspecie>1</tpEspecie><vEspecie>50000.00</"
          "vEspecie>"
          "<tpNumerario>1</tpNumerario></infEspecie><infEspecie><tpEspecie>3</tpEspecie><vEspecie>1200.50</"
          "vEspecie>"
          "<tpNumerario>2</tpNumerario><xMoedaEstr>DOLAR "
          "AMERICANO</xMoedaEstr></infEspecie><qCarga>12.3456</qCarga>"
          "<infVeiculo><placa>ABC1D23</placa><UF>SP</UF><RNTRC>12345678</RNTRC></infVeiculo></detGTV>"},
         {},
         {}},
        {"an origin without its street",
         [](TCTe& c) { c.origem->xLgr.clear(); },
         {"</dest><destino>"},
         {"<origem>"},
         {}},
        {"a detail of nothing",
         [](TCTe& c) {
             // With both lists empty and a zero quantity, detGTV must still be written, holding
             // only qCarga as 0.0000.
             c.detGTV->infEspecie->Clear();
             c.detGTV->infVeiculo->Clear();
             c.detGTV->qCarga = 0;
         },
         {"<detGTV><qCarga>0.0000</qCarga></detGTV>"},
         {},
         {}},
        {"999 cash kinds",
         [](TCTe& c) {
             // The document already holds two kinds, so the loop adds 997 and stops exactly at the
             // maximum, which must raise no occurrence alert.
             while (c.detGTV->infEspecie->Count() < 999)
                 c.detGTV->infEspecie->New()->vEspecie = 1;
         },
         {},
         {},
         {}},
        {"1,000 cash kinds",
         [](TCTe& c) {
             // One past the maximum: 998 are added to the two present, and the alert must appear
             // once for the whole list.
             while (c.detGTV->infEspecie->Count() < 1000)
                 c.detGTV->infEspecie->New()->vEspecie = 1;
         },
         {},
         {},
         {"ID:#138/infEspecie() - Número de ocorrências maior que o máximo permitido - Máximo 999"}},
        {"a phone too short",
         [](TCTe& c) { c.destino->fone = QStringLiteral("12-345"); },
         {"<fone>12345</fone>"},
         {},
         {"ID:126/fone(Telefone) - Tamanho menor que o mínimo permitido [12345]"}},
        {"the city code from its name",
         [](TCTe& c) { c.origem->cMun = 0; },
         {"<origem><xLgr>AVENIDA PAULISTA</xLgr><nro>1000</nro><xBairro>BELA "
          "VISTA</xBairro><cMun>3550308</cMun>"},
         {},
         {},
         [](TCTeXmlWriter& w) { w.Opcoes().NormatizarMunicipios = true; }},
    };
    for (const CasoGTVe& k : casos) {
        SCOPED_TRACE(k.nome);
        // A new document for each row keeps one row's changes out of the next.
        TCTe c;
        preencherGTVe(c);
        // The first row has no preparar, and calling an empty std::function would throw.
        if (k.preparar)
            k.preparar(c);
        const Escrito e = escrever(c, k.opcoes);
        for (const QString& p : k.presentes)
            EXPECT_TRUE(tem(e.xml, p)) << "missing " << p.toStdString() << "\n"
                                       << elemento(e.xml, QStringLiteral("infCte")).right(900).toStdString();
        for (const QString& a : k.ausentes)
            EXPECT_FALSE(tem(e.xml, a)) << a.toStdString();
        // Only occurrence alerts are held against a row that expects none; alerts of other kinds
        // do not fail it.
        const QStringList repeticoes = e.alertas.filter(QStringLiteral("ocorrências"));
        if (k.alertas.empty())
            EXPECT_TRUE(repeticoes.isEmpty()) << repeticoes.join('\n').toStdString();
        // The filter matches substrings, and a count of one rejects both a missing alert and a
        // repeated one.
        for (const QString& a : k.alertas)
            EXPECT_EQ(e.alertas.filter(a).size(), 1) << a.toStdString() << "\n"
                                                     << e.alertas.join('\n').toStdString();
    }
}

TEST(CTeGTVe, ReadBackAndValidSigned) {
    TCTe c;
    preencherGTVe(c);
    c.ide->tpAmb = TRUVeTipoAmbiente::taHomologacao;
    // Shared by the first writing and the rewriting of the document read back, since their texts
    // are compared whole and must use the same signature option.
    const auto modelo = [](TCTeXmlWriter& w) {
        w.Opcoes().GerarTagAssinatura = TRUVeTagAssinatura::taSempre;
    };
    const Escrito e = escrever(c, modelo);
    // Byte for byte the golden document, which the schema check below holds valid.
    EXPECT_EQ(e.xml.toStdString(), QString::fromUtf8(lerArquivo(talvex::test::sourcePath(QStringLiteral(
                                                         TALVEX_TEST_DATA_DIR "/golden/gtve_v4.00.xml"))))
                                       .toStdString());

    // Reading into a new object ensures the values checked below come from the XML and not from c.
    TCTe lido;
    lerDocumento(lido, e.xml.toUtf8());
    EXPECT_EQ(lido.detGTV->infEspecie->Count(), 2);
    EXPECT_EQ(lido.detGTV->infEspecie->Items(1)->tpEspecie, TEspecie::teMoeda);
    EXPECT_EQ(lido.detGTV->infEspecie->Items(1)->tpNumerario, TtpNumerario::tnEstrangeiro);
    EXPECT_EQ(lido.detGTV->infEspecie->Items(1)->xMoedaEstr, QStringLiteral("DOLAR AMERICANO"));
    // Exact equality works because the value has no more than the four decimals that are written.
    EXPECT_EQ(lido.detGTV->qCarga, 12.3456);
    EXPECT_EQ(lido.detGTV->infVeiculo->Items(0)->RNTRC, QStringLiteral("12345678"));
    // The phone returns as the digits written, not with the punctuation first assigned.
    EXPECT_EQ(lido.destino->fone, QStringLiteral("1133334444"));
    EXPECT_EQ(lido.ide->dhChegadaDest, c.ide->dhChegadaDest);
    lido.lidoDeArquivo = false;
    EXPECT_EQ(escrever(lido, modelo).xml.toStdString(), e.xml.toStdString()) << "the reading missed nothing";

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("gtve.xml")),
                  assinado = dir.filePath(QStringLiteral("assinado.xml"));
    QFile f(arquivo);
    // The later steps need this file on disk, so a failure ends the test here.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(e.xml.toUtf8());
    // Closing flushes the text before the signing step reads the file by its path.
    f.close();
    QString saida;
    ASSERT_TRUE(assinarArquivo(arquivo, assinado, &saida)) << saida.toStdString();
    EXPECT_TRUE(validoContra(QStringLiteral("cte/PL_CTe_400/GTVe_v4.00.xsd"), assinado, &saida))
        << saida.toStdString();
    // The signed document read and written again is the same text.
    const QByteArray bytes = lerArquivo(assinado);
    TCTe relido;
    lerDocumento(relido, bytes);
    // Written without the signature option, so only the infCte element is compared with the signed
    // bytes below.
    const Escrito volta = escrever(relido);
    EXPECT_TRUE(volta.alertas.filter(QStringLiteral("mantido")).isEmpty())
        << volta.alertas.join('\n').toStdString();
    EXPECT_TRUE(QString::fromUtf8(bytes).contains(elemento(volta.xml, QStringLiteral("infCte"))));
}

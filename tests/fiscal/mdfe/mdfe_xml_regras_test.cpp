// Rules of the MDF-e writer and refusals and tolerances of the reader, each a case of a table over the
// golden manifests changed in one place.

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/mdfe/mdfe_exceptions.h"
#include "fiscal/mdfe/mdfe_reader.h"
#include "mdfe_xml_fixture.h"
#include "platform/base/convert_error.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace mdfe_xml;

// Turns the bytes into a std::string so that googletest prints the XML as readable text when a
// check fails.
std::string texto(const QByteArray& b) {
    return b.toStdString();
}

// Returns the text between the first <tag> and the next </tag>. The opening tag is matched
// literally, so an element carrying attributes is not found, and a tag that occurs several times
// gives its first occurrence. A missing element gives "(ausente)", which keeps it distinct from an
// element that is present but empty.
QString entre(const QByteArray& xml, const char* tag) {
    const QByteArray abre = QByteArray("<") + tag + ">";
    const qsizetype de = xml.indexOf(abre);
    if (de < 0)
        return QStringLiteral("(ausente)");
    // The closing tag is searched from here on, so an earlier closing tag of the same name cannot
    // produce a wrong length.
    const qsizetype ini = de + abre.size();
    return QString::fromUtf8(xml.mid(ini, xml.indexOf(QByteArray("</") + tag + ">", ini) - ini));
}

// Each block starts from a fresh air manifest and compares three things that must agree: the model
// after writing, the elements in the text and the slices of the access key. In the model's Id the
// 44-digit key follows a prefix of four characters, hence mid(4) and the "4 +" in the offsets
// below.
TEST(MDFeEscrita, ChaveCodigoEVersao) {
    {
        // A code drawn when none is given: the key's digits 36 to 43, kept for the next write.
        TMDFe m;
        aereo(m);
        // Zero stands for "no code given" and makes the writer draw one. Writing also changes the
        // model: cMDF, cDV and Id are filled in there, and the checks below read them back.
        m.Ide.cMDF = 0;
        const QByteArray x = escrever(m);
        const QString chave = m.infMDFe.Id.mid(4);
        EXPECT_NE(m.Ide.cMDF, 0);
        // Offset 35 counted from zero is digit 36, and eight digits from there reach digit 43. The
        // digit left over, the 44th, is the check digit compared on the next line.
        EXPECT_EQ(entre(x, "cMDF"), chave.mid(35, 8));
        EXPECT_EQ(QString::number(m.Ide.cDV), chave.right(1));
        // The second write finds a code other than zero and must reuse it. A new draw here would
        // give the same manifest another key each time it is written.
        escrever(m);
        EXPECT_EQ(m.infMDFe.Id.mid(4), chave);
    }
    {
        TMDFe m;
        aereo(m);
        // A short code is padded with zeros on the left to eight digits, 123 becoming 00000123,
        // both in the element and in the key, so the later key positions do not shift.
        m.Ide.cMDF = 123;
        const QByteArray x = escrever(m);
        EXPECT_EQ(entre(x, "cMDF"), QStringLiteral("00000123"));
        EXPECT_EQ(m.infMDFe.Id.mid(4 + 35, 8), QStringLiteral("00000123"));
    }
    {
        // A person as issuer: CPF, padded to 14 in the key.
        TMDFe m;
        aereo(m);
        // Eleven digits in the shared CNPJCPF field make the writer choose the CPF element. The
        // element keeps the 11 digits, while the issuer's slot in the key, 14 digits from offset
        // 6, gets three zeros in front.
        m.Emit.CNPJCPF = QStringLiteral("90483926086");
        const QByteArray x = escrever(m);
        EXPECT_EQ(entre(x, "CPF"), QStringLiteral("90483926086"));
        EXPECT_EQ(m.infMDFe.Id.mid(4 + 6, 14), QStringLiteral("00090483926086"));
    }
    {
        TMDFe m;
        aereo(m);
        // An unsupported layout version must stop the write with the module's own exception type,
        // and the message must show the version with two decimals. Another exception type would
        // escape the catch below and fail the test.
        m.infMDFe.versao = 4.00;
        TMDFeXmlWriter w(m);
        try {
            w.GerarXml();
            FAIL() << "version 4.00 written";
        } catch (const ERUVeMDFeException& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("4.00"))) << e.what();
        }
    }
}

// The times are given without an offset, and the writer adds the one of the state in Ide.cUF for
// that date. The clock time itself is not converted: 08:09:10 goes in and 08:09:10 comes out in
// each case.
TEST(MDFeEscrita, FusoDoEstadoPorEscrita) {
    struct Caso {
        int cUF;
        QDate data;
        const char* esperado;
    };
    // The date matters as much as the state. Brazil no longer had summer time in 2024, so the case
    // at -02:00 needs a January day from 2018, when the Federal District still moved from -03:00
    // to -02:00.
    const Caso casos[] = {
        {12, QDate(2024, 3, 5), "2024-03-05T08:09:10-05:00"},  // AC
        {13, QDate(2024, 3, 5), "2024-03-05T08:09:10-04:00"},  // AM
        {35, QDate(2024, 3, 5), "2024-03-05T08:09:10-03:00"},  // SP
        {53, QDate(2018, 1, 10), "2018-01-10T08:09:10-02:00"}, // DF in summer time
    };
    for (const Caso& c : casos) {
        TMDFe m;
        aereo(m);
        // Apart from the date, the state code is the one thing that changes between cases, so a
        // different offset can come from nothing else in the manifest.
        m.Ide.cUF = c.cUF;
        m.Ide.dhEmi = QDateTime(c.data, QTime(8, 9, 10));
        EXPECT_EQ(entre(escrever(m), "dhEmi"), QString::fromLatin1(c.esperado)) << c.cUF;
    }
    // A fixed offset of the component, given to the writer itself.
    TMDFe m;
    aereo(m);
    TMDFeXmlWriter w(m);
    // Manual mode makes the given string win over the offset of the state. Both settings belong to
    // this writer object and must be in place before GerarXml. The clock time of the fixture,
    // 10:30:45, stays as it was.
    w.TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzManual;
    w.TimeZoneConf.TimeZoneStr = QStringLiteral("-01:00");
    w.GerarXml();
    EXPECT_EQ(entre(w.Document().Xml(), "dhEmi"), QStringLiteral("2024-03-15T10:30:45-01:00"));
}

// Each case changes the air manifest (a carrier's) in one place, may turn writer options on, and names the
// alerts it must give (all of them, in order) and what the written text must and must not hold.
TEST(MDFeEscrita, RegrasDosCampos) {
    struct Caso {
        const char* nome;
        // Receives the filled manifest and edits it before the writer is created.
        std::function<void(TMDFe&)> mudar;
        std::vector<const char*> alertas; // parts of the expected alerts, one each
        std::vector<const char*> contem = {};
        std::vector<const char*> ausente = {};
        // Left null when a case runs with the default options; the null function is handed on to
        // escrever as it is.
        std::function<void(TMDFeXmlWriterOptions&)> opcoes = nullptr;
    };
    // Adds n loading municipalities to the one the air manifest already has. That is why 50 gives
    // the case of 51, one over the limit, and 49 gives exactly the 50 allowed.
    const auto carga = [](TMDFe& m, int n) {
        for (int i = 0; i < n; ++i) {
            auto* c = m.Ide.infMunCarrega.New();
            c->cMunCarrega = 3550308;
            c->xMunCarrega = QStringLiteral("SAO PAULO");
        }
    };
    // These three lambdas turn on one option each, so a case shows the effect of a single option
    // and its alerts cannot come from another.
    const auto normatizar = [](TMDFeXmlWriterOptions& o) { o.NormatizarMunicipios = true; };
    const auto inscricoes = [](TMDFeXmlWriterOptions& o) { o.ValidarInscricoes = true; };
    const auto nro = [](TMDFeXmlWriterOptions& o) { o.AjustarTagNro = true; };
    const Caso casos[] = {
        {"qr de 37",
         [](TMDFe& m) { m.infMDFeSupl.qrCodMDFe = QString(37, 'x'); },
         {"qrCodMDFe(Texto do QR-Code para consulta) - Tamanho menor"}},
        {"qr de 38", [](TMDFe& m) { m.infMDFeSupl.qrCodMDFe = QString(38, 'x'); }, {}},
        {"chave com dígito errado",
         [](TMDFe& m) {
             // A reference into the model, so changing the character below changes the manifest
             // that will be written.
             QString& k = m.infDoc.infMunDescarga[0]->infCTe[0]->chCTe;
             // Index 43 is the last of the 44 digits, the check digit. Swapping 0 for 1 and
             // anything else for 0 guarantees a different digit whatever the fixture's key ends
             // in, and leaves the other 43 digits alone.
             k[43] = QLatin1Char(k[43] == QLatin1Char('0') ? '1' : '0');
         },
         {"ID:#049/chCTe(Chave de acesso do CT-e referenciado) - Conteúdo inválido"}},
        {"chave digitada com espaços",
         [](TMDFe& m) {
             QString& k = m.infDoc.infMunDescarga[0]->infCTe[0]->chCTe;
             // Spaces go in from right to left, at 40, 36 and so on down to 4, so an insertion
             // does not move the positions still to come. The result is eleven groups of four
             // digits, which the writer must join again without an alert.
             for (int i = 40; i > 0; i -= 4)
                 k.insert(i, QLatin1Char(' '));
         },
         {},
         {"<chCTe>35240306157250000116570010000050031102080431</chCTe>"}},
        {"51 municípios de carga",
         [&](TMDFe& m) { carga(m, 50); },
         {"ID:#20/infMunCarrega() - Número de ocorrências maior que o máximo permitido - Máximo 50"}},
        {"50 municípios de carga", [&](TMDFe& m) { carga(m, 49); }, {}},
        {"26 estados de percurso",
         [](TMDFe& m) {
             // Twenty-six entries are one more than the 25 the layout allows, which must give a
             // single alert about the list and not one for each entry.
             for (int i = 0; i < 26; ++i)
                 m.Ide.infPercurso.New()->UFPer = QStringLiteral("SC");
         },
         {"ID:#24/infPercurso() - Número de ocorrências maior que o máximo permitido - Máximo 25"}},
        {"1001 municípios de descarga",
         [](TMDFe& m) {
             // The manifest already has one unloading municipality, so 1000 more make 1001. The
             // added ones carry no documents, and still the excess is the one alert expected.
             for (int i = 0; i < 1000; ++i) {
                 auto* d = m.infDoc.infMunDescarga.New();
                 d->cMunDescarga = 4106902;
                 d->xMunDescarga = QStringLiteral("CURITIBA");
             }
         },
         {"ID:#045/infMunDescarga() - Número de ocorrências maior que o máximo permitido - Máximo 1000"}},
        {"991 lacres numa unidade de carga",
         [](TMDFe& m) {
             // A reference to the transport units of the first CT-e, so that the unit added by the
             // next line can be reached as u[0].
             auto& u = m.infDoc.infMunDescarga[0]->infCTe[0]->infUnidTransp;
             unidade(u, QStringLiteral("ABCU"));
             // Counting starts at 1 because the unit from the fixture helper already has one seal:
             // 990 more make 991. The last one, L990, must still appear in the text, since passing
             // the maximum gives an alert and does not cut the list.
             for (int i = 1; i < 991; ++i)
                 u[0]->infUnidCarga[0]->lacUnidCarga.New()->nLacre = QStringLiteral("L%1").arg(i);
         },
         {"ID:#059/lacUnidCarga() - Número de ocorrências maior que o máximo permitido - Máximo 990"},
         {"<nLacre>L990</nLacre>"}},
        {"emitente isento",
         [](TMDFe& m) { m.Emit.IE = QStringLiteral("ISENTO"); },
         {"IE(Inscrição Estadual) - Nenhum valor informado"},
         {"<IE></IE>"}},
        {"isento com inscrições validadas",
         [](TMDFe& m) { m.Emit.IE = QStringLiteral("ISENTO"); },
         {"IE(Inscrição Estadual) - Nenhum valor informado", "ID:#26/IE(Inscrição Estadual) - Nenhum valor"},
         {},
         {},
         inscricoes},
        {"inscrição que não confere no estado",
         [](TMDFe&) {},
         {"ID:#26/IE(Inscrição Estadual) - Conteúdo inválido"},
         {},
         {},
         inscricoes},
        {"inscrição válida do estado, pontuada",
         [](TMDFe& m) { m.Emit.IE = QStringLiteral("110.042.490.114"); },
         {},
         {"<IE>110042490114</IE>"},
         {},
         inscricoes},
        {"nome com acento e espaços",
         [](TMDFe& m) { m.Emit.xNome = QStringLiteral("TRANSPORTES  SÃO JOÃO"); },
         {},
         {"<xNome>TRANSPORTES SAO JOAO</xNome>"},
         {},
         [](TMDFeXmlWriterOptions& o) {
             // Both options act on the same name: the accents of SÃO and JOÃO go, and the double
             // space becomes a single one.
             o.RetirarAcentos = true;
             o.RetirarEspacos = true;
         }},
        {"verProc longo",
         [](TMDFe& m) { m.Ide.verProc = QString(25, 'V'); },
         {"Tamanho maior que o máximo permitido [VVVVVVVVVVVVVVVVVVVVVVVVV]"}},
        {"nro de um dígito ajustado",
         [](TMDFe& m) { m.Emit.enderEmit.nro = QStringLiteral("5"); },
         {},
         {"<nro>005</nro>"},
         {},
         nro},
        {"nro de dois dígitos ajustado",
         [](TMDFe& m) { m.Emit.enderEmit.nro = QStringLiteral("12"); },
         {},
         {"<nro>012</nro>"},
         {},
         nro},
        {"nro de três dígitos",
         [](TMDFe& m) { m.Emit.enderEmit.nro = QStringLiteral("123"); },
         {},
         {"<nro>123</nro>"},
         {},
         nro},
        {"nro sem número",
         [](TMDFe& m) { m.Emit.enderEmit.nro = QStringLiteral("SN"); },
         {},
         {"<nro>SN</nro>"},
         {},
         nro},
        {"nro sem o ajuste",
         [](TMDFe& m) { m.Emit.enderEmit.nro = QStringLiteral("5"); },
         {},
         {"<nro>5</nro>"}},
        {"município pelo nome",
         [](TMDFe& m) {
             // With the code at zero and the name given, the option looks the code up by name. The
             // name is written as it was typed, in capitals.
             m.Emit.enderEmit.cMun = 0;
             m.Emit.enderEmit.xMun = QStringLiteral("CAMPINAS");
         },
         {},
         {"<cMun>3509502</cMun><xMun>CAMPINAS</xMun>"},
         {},
         normatizar},
        {"município que a tabela não conhece",
         [](TMDFe& m) {
             // When the table has no such name the code stays zero. It is still written, as seven
             // zeros, together with the alert, so a failed lookup does not stop the write.
             m.Emit.enderEmit.cMun = 0;
             m.Emit.enderEmit.xMun = QStringLiteral("CIDADE QUE NAO HA");
         },
         {"ID:#29/cMun(Código IBGE do município) - Conteúdo inválido"},
         {"<cMun>0000000</cMun>"},
         {},
         normatizar},
        {"nome e estado pelo código",
         [](TMDFe& m) {
             // The opposite direction: with the code given and both texts empty, the table
             // supplies the name in its own spelling, "Curitiba", and the state PR.
             m.Emit.enderEmit.cMun = 4106902;
             m.Emit.enderEmit.xMun.clear();
             m.Emit.enderEmit.UF.clear();
         },
         {},
         {"<cMun>4106902</cMun><xMun>Curitiba</xMun>", "<UF>PR</UF>"},
         {},
         normatizar},
        {"município pelo nome sem a opção",
         [](TMDFe& m) { m.Emit.enderEmit.cMun = 0; },
         {"ID:#29/cMun(Código IBGE do município) - Conteúdo inválido"},
         {"<cMun>0000000</cMun>"}},
    };
    for (const Caso& c : casos) {
        TMDFe m;
        aereo(m);
        c.mudar(m);
        // This writer is handed to escrever to bring back the alerts of the write; the list is
        // read from it afterwards, so it has to outlive the checks.
        TMDFeXmlWriter alertas(m);
        const QByteArray x = escrever(m, &alertas, c.opcoes);
        const QStringList& l = alertas.ListaDeAlertas();
        // The number of alerts must match exactly, so an unexpected extra alert fails the case
        // too. The check has to be fatal, because the loop below indexes the list by the expected
        // count. It also ends the whole test, leaving the later cases unrun.
        ASSERT_EQ(l.size(), qsizetype(c.alertas.size())) << c.nome << ": " << qPrintable(l.join('\n'));
        // Alerts are compared by position, so their order is part of what is tested, while the
        // text needs to contain just the expected part.
        for (size_t i = 0; i < c.alertas.size(); ++i)
            EXPECT_TRUE(l[qsizetype(i)].contains(QString::fromUtf8(c.alertas[i])))
                << c.nome << ": " << qPrintable(l[i]);
        for (const char* t : c.contem)
            EXPECT_TRUE(x.contains(t)) << c.nome << ": " << t;
        for (const char* t : c.ausente)
            EXPECT_FALSE(x.contains(t)) << c.nome << ": " << t;
    }
}

// Paper invoices of one's own cargo exist only in layout 1.00, and they read back with every value.
TEST(MDFeEscrita, NotasDePapelDaCargaPropriaNoLeiaute100) {
    TMDFe m;
    rodoviario100(m);
    m.Ide.tpEmit = TTpEmitenteMDFe::teTranspCargaPropria;
    TinfMunDescargaCollectionItem* d = m.infDoc.infMunDescarga[0];
    // The CT-e and paper CT lists of the fixture are emptied before the invoices go in, because
    // the checks below require that neither group appears in the text.
    d->infCTe.Clear();
    d->infCT.Clear();
    d->infNFe.New()->chNFe = chave(55, 7200);
    TinfNFCollectionItem* nf = d->infNF.New();
    nf->CNPJ = QStringLiteral("11222333000181");
    nf->UF = QStringLiteral("SP");
    nf->nNF = 4567;
    nf->serie = 3;
    // The field holds a date and time, but the element is written as a plain date, 2024-03-10,
    // with no time and no offset.
    nf->dEmi = QDateTime(QDate(2024, 3, 10), QTime(0, 0));
    nf->vNF = 2500.75;
    nf->PIN = 123456;
    unidade(nf->infUnidTransp, QStringLiteral("NFUU"));
    // The totals are set by hand to match the changed lists: no CT-e, no paper CT, one NF-e and
    // one paper invoice.
    m.tot.qCTe = 0;
    m.tot.qCT = 0;
    m.tot.qNFe = 1;
    m.tot.qNF = 1;
    const QByteArray x = escrever(m);
    EXPECT_FALSE(x.contains("<infCTe>")) << texto(x);
    EXPECT_FALSE(x.contains("<infCT>"));
    // One unbroken string checks the values, the order of the elements and that nothing stands
    // between them. It also shows that number and series are written without leading zeros.
    EXPECT_TRUE(x.contains("<infNF><CNPJ>11222333000181</CNPJ><UF>SP</UF><nNF>4567</nNF><serie>3</serie>"
                           "<dEmi>2024-03-10</dEmi><vNF>2500.75</vNF><PIN>123456</PIN><infUnidTransp>"))
        << texto(x);
    EXPECT_TRUE(x.contains("<qNFe>1</qNFe><qNF>1</qNF>"));
    // A second, empty model receives the written text, so a value found in it must have come
    // through the XML.
    TMDFe lido;
    TMDFeXmlReader r(&lido);
    r.Arquivo = x;
    r.LerXml();
    // Fatal on purpose: the next line takes the first invoice by index.
    ASSERT_EQ(lido.infDoc.infMunDescarga[0]->infNF.Count(), 1);
    const TinfNFCollectionItem& l = *lido.infDoc.infMunDescarga[0]->infNF[0];
    EXPECT_EQ(l.nNF, 4567);
    EXPECT_EQ(l.PIN, 123456);
    EXPECT_EQ(l.dEmi.date(), QDate(2024, 3, 10));
    // The deepest level of the group: the seal of a cargo unit inside a transport unit of the
    // invoice. The helper builds its number from the prefix it is given, so NFUU leads to NFUULC1.
    EXPECT_EQ(l.infUnidTransp[0]->infUnidCarga[0]->lacUnidCarga[0]->nLacre, QStringLiteral("NFUULC1"));
    EXPECT_EQ(lido.tot.qNF, 1);
    // Writing the read model again must give the same text. This covers the fields not checked one
    // by one above, as a value lost in reading would change the second text.
    EXPECT_EQ(escrever(lido).toStdString(), x.toStdString());
}

// Six pairs of option and state cover what the signature tag depends on. taSempre writes it even
// for an unsigned manifest, taNunca leaves it out even for a signed one, and the other two follow
// opposite states.
TEST(MDFeEscrita, AssinaturaPelaOpcao) {
    struct Caso {
        TRUVeTagAssinatura opcao;
        bool assinado;
        bool escrita;
    };
    const Caso casos[] = {
        {TRUVeTagAssinatura::taSempre, false, true},
        {TRUVeTagAssinatura::taNunca, true, false},
        {TRUVeTagAssinatura::taSomenteSeAssinada, true, true},
        {TRUVeTagAssinatura::taSomenteSeAssinada, false, false},
        {TRUVeTagAssinatura::taSomenteParaNaoAssinada, false, true},
        {TRUVeTagAssinatura::taSomenteParaNaoAssinada, true, false},
    };
    for (const Caso& c : casos) {
        TMDFe m;
        aereo(m);
        // Filling these three values is what makes a manifest count as signed here. Their content
        // does not matter to the test, so one letter is enough.
        if (c.assinado) {
            m.signature().DigestValue = QStringLiteral("d");
            m.signature().SignatureValue = QStringLiteral("s");
            m.signature().X509Certificate = QStringLiteral("c");
        }
        TMDFeXmlWriter w(m);
        w.Opcoes().GerarTagAssinatura = c.opcao;
        w.GerarXml();
        const QByteArray x = w.Document().Xml();
        // The search text has no closing bracket, so the tag is also found when it carries
        // attributes such as a namespace.
        EXPECT_EQ(x.contains("<Signature"), c.escrita) << int(c.opcao) << c.assinado;
        // The reference in the signature must point to the Id of the manifest. The Id is read
        // after GerarXml, because writing the manifest can change it.
        if (c.escrita)
            EXPECT_TRUE(x.contains(("URI=\"#" + m.infMDFe.Id + "\"").toUtf8()));
    }
}

// The reader over the golden files changed in one place.
TEST(MDFeLeitura, RecusasNomeiamOElemento) {
    struct Caso {
        const char* arquivo;
        // The text to replace often includes a neighbouring tag, because the replacement acts on
        // all matches. With <verAplic> behind it, tpAmb is the one of the protocol; with <tpEmit>
        // behind it, the one of the manifest's own identification.
        const char* de;
        const char* para;
        const char* mensagem; // part of the error
    };
    const Caso casos[] = {
        {"rodoviario_completo.xml", "<tpAmb>2</tpAmb><verAplic>", "<tpAmb>3</tpAmb><verAplic>",
         "Valor string inválido para TRUVeTipoAmbiente: 3"},
        {"aereo.xml", "<nMDF>103</nMDF>", "<nMDF>1O3</nMDF>", "nMDF"},
        {"aereo.xml", "<nMDF>103</nMDF>", "<nMDF>-</nMDF>", "nMDF"},
        {"aereo.xml", "<dVoo>2024-03-05</dVoo>", "<dVoo>string</dVoo>", "dVoo"},
        {"aereo.xml", "<vCarga>15000.50</vCarga>", "<vCarga>15.000,50x</vCarga>", "vCarga"},
        {"aereo.xml", "<dhEmi>2024-03-15T10:30:45-03:00</dhEmi>", "<dhEmi>ontem</dhEmi>", "dhEmi"},
        {"aereo.xml", "versao=\"3.00\"><ide>", "versao=\"x\"><ide>", "versao"},
        {"aereo.xml", "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">", "<MDFe>", "namespace"},
        {"aereo.xml", "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">",
         "<procMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><MDFe>", "Arquivo xml incorreto."},
        {"aereo.xml", "<MDFe xmlns", "<!DOCTYPE MDFe><MDFe xmlns", "DOCTYPE"},
        {"aereo.xml", "<tot>", "<tot xmlns=\"urn:outro\">", "tot"},
        // Codes outside their table, and required groups or elements left empty, never become the first
        // value or a zero: the refusal names the element and the text.
        {"aereo.xml", "<tpEmit>1</tpEmit>", "<tpEmit>x</tpEmit>", "tpEmit: 'x'"},
        {"aereo.xml", "<modal>2</modal>", "<modal>9</modal>", "modal: '9'"},
        {"aereo.xml", "<modal>2</modal>", "<modal></modal>", "modal: ''"},
        {"aereo.xml", "<tpEmis>1</tpEmis>", "<tpEmis>X</tpEmis>", "tpEmis: 'X'"},
        {"aereo.xml", "<tpAmb>2</tpAmb><tpEmit>", "<tpAmb></tpAmb><tpEmit>", "tpAmb: ''"},
        {"aereo.xml", "<procEmi>0</procEmi>", "", "procEmi: ''"},
        {"aereo.xml", "<cUnid>01</cUnid>", "<cUnid>07</cUnid>", "cUnid: '07'"},
        // Units of the transport table the manifest has no place for.
        {"aereo.xml", "<cUnid>01</cUnid>", "<cUnid>05</cUnid>", "cUnid: '05'"},
        {"aereo.xml", "<cUnid>01</cUnid>", "<cUnid>00</cUnid>", "cUnid: '00'"},
        {"aereo.xml", "<respSeg>1</respSeg>", "<respSeg>5</respSeg>", "respSeg: '5'"},
        {"rodoviario_completo.xml", "<tpUnidTransp>2</tpUnidTransp>", "<tpUnidTransp>Z</tpUnidTransp>",
         "tpUnidTransp: 'Z'"},
        {"rodoviario_completo.xml", "<tpProp>1</tpProp>", "<tpProp>7</tpProp>", "tpProp: '7'"},
        {"rodoviario_completo.xml", "<tpComp>04</tpComp>", "<tpComp>4x</tpComp>", "tpComp: '4x'"},
        {"rodoviario_completo.xml", "<indPag>1</indPag>", "<indPag>3</indPag>", "indPag: '3'"},
        {"aereo.xml", "<vCarga>15000.50</vCarga>", "<vCarga>174,38</vCarga>", "vCarga: '174,38'"},
        {"aereo.xml", "<vCarga>15000.50</vCarga>", "<vCarga></vCarga>", "vCarga: ''"},
        {"aereo.xml", "<qtdTotal>10.0000</qtdTotal>", "<qtdTotal></qtdTotal>", "qtdTotal: ''"},
        {"aereo.xml", "<nMDF>103</nMDF>", "<nMDF></nMDF>", "nMDF: ''"},
        {"aereo.xml", "<dVoo>2024-03-05</dVoo>", "<dVoo></dVoo>", "dVoo: ''"},
        {"aereo.xml",
         "<tot><qCTe>1</qCTe><vCarga>15000.50</vCarga><cUnid>01</cUnid><qCarga>12500.1250</qCarga></tot>",
         "<tot/>", "vCarga: ''"},
        {"aereo.xml", "<ide><cUF>", "<ide/><outro><cUF>", "cUF: ''"},
        {"aereo.xml", "<dhEmi>2024-03-15T10:30:45-03:00</dhEmi>", "<dhEmi>2024-03-15T10:30:45</dhEmi>",
         "dhEmi: '2024-03-15T10:30:45'"},
    };
    for (const Caso& c : casos) {
        QByteArray x = golden(QString::fromLatin1(c.arquivo));
        // Guards the table against changes in the golden files: if the text were no longer there,
        // the reader would get an unchanged file and the case would test nothing.
        ASSERT_TRUE(x.contains(c.de)) << c.de;
        x.replace(c.de, c.para);
        // This replacement opened an extra root element, so its end tag is added here. Otherwise
        // the text would be malformed and the refusal would be a parsing error instead of the one
        // about the wrong kind of document.
        if (QByteArray(c.para).startsWith("<procMDFe"))
            x.replace("</MDFe>", "</MDFe></procMDFe>");
        // The former content of ide now sits inside outro, so the old end tag has to be renamed to
        // keep the text well formed. The reader then meets an empty ide and must complain about
        // cUF.
        if (QByteArray(c.para).startsWith("<ide/>"))
            x.replace("</ide>", "</outro>");
        TMDFe m;
        TMDFeXmlReader r(&m);
        r.Arquivo = x;
        try {
            r.LerXml();
            // Reached when the reader accepted the text. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "read: " << c.para;
        } catch (const std::exception& e) {
            // Any standard exception will do; what counts is that its message leads the user to
            // the element, and in many cases to the refused text as well.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.mensagem)))
                << c.para << " -> " << e.what();
        }
    }
}

// Three blocks: spellings the reader must accept, what it leaves alone in a model that already
// holds values, and how the key behaves after a document has been read.
TEST(MDFeLeitura, FormasAceitas) {
    {
        // "3,00", an offset kept as written, a municipality code typed with punctuation, a payer by CPF.
        QByteArray x = golden(QStringLiteral("rodoviario_completo.xml"));
        // A decimal comma is accepted in the version attribute, unlike in vCarga, where the
        // refusal table expects 174,38 to be rejected.
        x.replace("versao=\"3.00\"><ide>", "versao=\"3,00\"><ide>");
        x.replace("<dhEmi>2024-03-15T10:30:45-03:00</dhEmi>", "<dhEmi>2024-03-15T10:30:45-04:00</dhEmi>");
        // Dots and dashes are dropped from the code, so 355.030-8 reads as 3550308.
        x.replace("<cMun>3550308</cMun>", "<cMun>355.030-8</cMun>");
        x.replace("<indCanalVerde>1</indCanalVerde>", "<indCanalVerde>2</indCanalVerde>");
        TMDFe m;
        TMDFeXmlReader r(&m);
        r.Arquivo = x;
        ASSERT_TRUE(r.LerXml());
        EXPECT_DOUBLE_EQ(m.infMDFe.versao, 3.0);
        EXPECT_EQ(m.Ide.dhEmi.offsetFromUtc(), -4 * 3600);
        EXPECT_EQ(m.Ide.dhEmi.time(), QTime(10, 30, 45));
        EXPECT_EQ(m.Emit.enderEmit.cMun, 3550308);
        EXPECT_EQ(m.Ide.indCanalVerde, TIndicador::tiNao);
        // The payer of the second toll voucher is identified by a CPF in the file, and the reader
        // puts it into the same field that serves for a CNPJ.
        EXPECT_EQ(m.rodo.infANTT.valePed.disp[1]->CNPJPg, QStringLiteral("12345678909"));
        EXPECT_EQ(m.procMDFe().cStat, 100);
        // The last eight characters start with a plain ampersand, which shows that the field holds
        // the decoded text and not its XML form.
        EXPECT_EQ(m.infMDFeSupl.qrCodMDFe.right(8), QStringLiteral("&tpAmb=2"));
        // An offset that came with the document wins over the one of the state, so reading and
        // writing do not move the moment of issue.
        EXPECT_TRUE(entre(escrever(m), "dhEmi").endsWith(QLatin1String("-04:00")));
    }
    {
        // Version 1.00 leaves the two flags as they were; a missing infDoc leaves the municipalities, an
        // empty one empties them.
        TMDFe m;
        m.Ide.indCanalVerde = TIndicador::tiSim;
        QByteArray x = golden(QStringLiteral("rodoviario_100.xml"));
        TMDFeXmlReader r(&m);
        r.Arquivo = x;
        r.LerXml();
        EXPECT_EQ(m.Ide.indCanalVerde, TIndicador::tiSim);
        // The 9 is the length of the end tag </infDoc>, so the range from de to ate covers the
        // whole group including both tags.
        const qsizetype de = x.indexOf("<infDoc>"), ate = x.indexOf("</infDoc>") + 9;
        QByteArray sem = x;
        sem.remove(de, ate - de);
        // The same reader and the same model are used again on purpose: what remains after this
        // read shows whether the reader touched the list. One municipality must remain, the one
        // from the first read.
        r.Arquivo = sem;
        r.LerXml();
        EXPECT_EQ(m.infDoc.infMunDescarga.Count(), 1);
        QByteArray vazio = x;
        // The group is now present but without children, which counts as a statement that there
        // are none, so the list must end up empty.
        vazio.replace(de, ate - de, "<infDoc></infDoc>");
        r.Arquivo = vazio;
        r.LerXml();
        EXPECT_EQ(m.infDoc.infMunDescarga.Count(), 0);
    }
    {
        // A read document keeps its key until a field of the key is changed after reading: then the fields'
        // key is written, and said.
        TMDFe m;
        TMDFeXmlReader r(&m);
        r.Arquivo = golden(QStringLiteral("aereo.xml"));
        r.LerXml();
        // Kept before any write, since writing may replace the Id in the model.
        const QString id = m.infMDFe.Id;
        TMDFeXmlWriter igual(m);
        escrever(m, &igual);
        EXPECT_EQ(m.infMDFe.Id, id);
        EXPECT_TRUE(igual.ListaDeAlertas().isEmpty()) << igual.ListaDeAlertas().join('\n').toStdString();
        // The number is part of the key, so the key that was read no longer fits the fields. The
        // new one has 000000999 in the nine digits from offset 25, and the alert must name both
        // keys.
        m.Ide.nMDF = 999;
        TMDFeXmlWriter alertas(m);
        const QByteArray x = escrever(m, &alertas);
        EXPECT_NE(m.infMDFe.Id, id);
        EXPECT_EQ(m.infMDFe.Id.mid(4 + 25, 9), QStringLiteral("000000999"));
        EXPECT_TRUE(x.contains("Id=\"" + m.infMDFe.Id.toLatin1() + "\""));
        ASSERT_EQ(alertas.ListaDeAlertas().size(), 1);
        EXPECT_TRUE(alertas.ListaDeAlertas()[0].contains(
            QStringLiteral("nova chave de acesso %1 (lida %2)").arg(m.infMDFe.Id.mid(4), id.mid(4))))
            << alertas.ListaDeAlertas()[0].toStdString();
    }
}

// The reader's tolerances, each a golden file changed in one place.
TEST(MDFeLeitura, Tolerancias) {
    struct Caso {
        const char* nome;
        const char* arquivo;
        const char* de;
        const char* para;
        std::function<void(const TMDFe&)> confere;
        // Used when the first change renames a start tag; a null pointer means the case needs one
        // replacement.
        const char* de2 = nullptr; // a second change, for an element's end tag
        const char* para2 = nullptr;
    };
    const QByteArray completo = golden(QStringLiteral("rodoviario_completo.xml"));
    // The space after "<MDFe" keeps the search from stopping at a longer tag name with the same
    // beginning. The 7 is the length of </MDFe>, so fim lies just behind the end tag.
    const qsizetype ini = completo.indexOf("<MDFe "), fim = completo.indexOf("</MDFe>") + 7;
    const Caso casos[] = {
        {"raiz MDFeProc", "rodoviario_completo.xml", "mdfeProc", "MDFeProc",
         [](const TMDFe& m) {
             EXPECT_EQ(m.procMDFe().cStat, 100);
             EXPECT_EQ(m.rodo.veicReboque.Count(), 3);
         }},
        {"processado sem protocolo", "rodoviario_completo.xml", "<protMDFe", "<outro",
         [](const TMDFe& m) {
             // The 7 is the value put into the model before reading. Finding it again shows that a
             // missing protocol leaves the old status alone, while the rest of the manifest is
             // still read.
             EXPECT_EQ(m.procMDFe().cStat, 7); // as it was
             EXPECT_EQ(m.rodo.veicReboque.Count(), 3);
         },
         "</protMDFe>", "</outro>"},
        {"averbação com espaços", "rodoviario_completo.xml", "<nAver>AV-1</nAver>", "<nAver> AV-1 </nAver>",
         [](const TMDFe& m) {
             // Spaces around the number are kept as they stand, not trimmed. The fatal check
             // leaves just this lambda, so the cases that follow still run.
             ASSERT_EQ(m.seg[0]->aver.Count(), 2);
             EXPECT_EQ(m.seg[0]->aver[0]->nAver, QStringLiteral(" AV-1 "));
             EXPECT_EQ(m.seg[0]->aver[1]->nAver, QStringLiteral("AV-2"));
         }},
        {"antecipação 0", "rodoviario_completo.xml", "<indAntecipaAdiant>1</indAntecipaAdiant>",
         "<indAntecipaAdiant>0</indAntecipaAdiant>",
         [](const TMDFe& m) {
             EXPECT_EQ(m.rodo.infANTT.infPag[0]->indAntecipaAdiant, TIndicador::tiNao);
             EXPECT_EQ(m.rodo.infANTT.infPag[1]->indAntecipaAdiant, TIndicador::tiNao);
         }},
        {"emitente pessoa", "aereo.xml", "<emit><CNPJ>06157250000116</CNPJ>", "<emit><CPF>90483926086</CPF>",
         [](const TMDFe& m) { EXPECT_EQ(m.Emit.CNPJCPF, QStringLiteral("90483926086")); }},
        {"canal verde 0", "rodoviario_completo.xml", "<indCanalVerde>1</indCanalVerde>",
         "<indCanalVerde>0</indCanalVerde>",
         [](const TMDFe& m) { EXPECT_EQ(m.Ide.indCanalVerde, TIndicador::tiNao); }},
        {"sem canal verde", "rodoviario_completo.xml", "<indCanalVerde>1</indCanalVerde>", "",
         [](const TMDFe& m) { EXPECT_EQ(m.Ide.indCanalVerde, TIndicador::tiNao); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QByteArray x = golden(QString::fromLatin1(c.arquivo));
        ASSERT_TRUE(x.contains(c.de));
        x.replace(c.de, c.para);
        // Without this second replacement a renamed start tag would have no matching end tag, and
        // the parser would refuse the text.
        if (c.de2)
            x.replace(c.de2, c.para2);
        TMDFe m;
        // Starting values that differ from what the files hold or the cases expect. In the cases
        // on the green channel flag, a result of tiNao must therefore come from the reader, for 0
        // as well as for a missing element. Layout 1.00 behaves differently and keeps the flag.
        m.procMDFe().cStat = 7;
        m.Ide.indCanalVerde = TIndicador::tiSim;
        TMDFeXmlReader r(&m);
        r.Arquivo = x;
        ASSERT_TRUE(r.LerXml());
        c.confere(m);
    }

    // The bare document and the same document inside mdfeProc fill the model alike; only the second fills
    // the protocol.
    TMDFe bare, proc;
    TMDFeXmlReader rb(&bare), rp(&proc);
    // Cuts the inner document out of the processed one, so both readers get the same manifest byte
    // for byte.
    rb.Arquivo = completo.mid(ini, fim - ini);
    rp.Arquivo = completo;
    ASSERT_TRUE(rb.LerXml());
    ASSERT_TRUE(rp.LerXml());
    EXPECT_TRUE(bare.procMDFe().nProt.isEmpty());
    EXPECT_EQ(proc.procMDFe().nProt, QStringLiteral("935240000012345"));
    // The protocol number is the one known difference, so it is cleared before comparing. The
    // other protocol values stay as read, and the two written texts must still be equal.
    proc.procMDFe().nProt.clear();
    EXPECT_EQ(texto(escrever(bare)), texto(escrever(proc)));
}

} // namespace

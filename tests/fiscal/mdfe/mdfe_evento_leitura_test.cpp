// Reading MDF-e events back: every golden request, inside a processed event, reads into a new request that
// writes it again byte for byte; the answer reader over its three roots and their edge cases in one table; a
// stored event loaded through the request list, as the printout does.

#include "fiscal/dfe/dfe_component.h"
#include "fiscal/mdfe/ret_evento_mdfe.h"
#include "mdfe_evento_fixture.h"
#include "platform/xml/xml_document.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace mdfe_evento_leitura {

using namespace mdfe_evento;
using E = TRUVeTipoEvento;

// Must match the declaration in the golden files character for character, because comPrefixo()
// finds it there by plain text search.
const QString NS = QStringLiteral("http://www.portalfiscal.inf.br/mdfe");

// Decodes the golden bytes as UTF-8 so that the cases can edit them as text. QString::replace
// leaves the text alone when it does not find the piece, so a change in a golden file has to be
// carried over to the strings the cases search for.
QString texto(const char* arquivo) {
    return QString::fromUtf8(goldenEvento(QString::fromLatin1(arquivo)));
}

// A request inside a processed event without answer.
QString processado(const QString& pedido) {
    // The arg call binds to the opening tag alone, before the request is joined on, so a percent
    // sign in the request is never taken for a placeholder.
    return QStringLiteral("<procEventoMDFe xmlns=\"%1\" versao=\"3.00\">").arg(NS) + pedido +
           QStringLiteral("</procEventoMDFe>");
}

// Carries the golden file's name as its parameter and holds no state.
class MDFeEventoIdaEVolta : public testing::TestWithParam<const char*> {};

TEST_P(MDFeEventoIdaEVolta, LidoEscreveDeNovoIgual) {
    const QString arquivo = texto(GetParam());
    // Stops here when the golden text is empty, before an empty input is taken for a fault of the
    // reader.
    ASSERT_FALSE(arquivo.isEmpty());
    // Bare or inside its processed file, the request keeps its signature and version.
    for (const QString& texto : {arquivo, processado(arquivo)}) {
        // A new model for each text, because LerXMLFromString adds an entry to the list instead of
        // replacing it; a reused one would hold two events on the second round.
        TEventoMDFe lido;
        ASSERT_TRUE(lido.LerXMLFromString(texto));
        ASSERT_EQ(lido.Evento.Count(), 1);
        // Both rounds compare with the bare file, so the wrapper of the second one must not come
        // back in the output.
        EXPECT_EQ(escrever(lido).toStdString(), arquivo.toStdString());
        EXPECT_TRUE(lido.ListaDeAlertas().isEmpty()) << qPrintable(lido.ListaDeAlertas().join('\n'));
    }
}

INSTANTIATE_TEST_SUITE_P(Arquivos, MDFeEventoIdaEVolta,
                         testing::Values("encerramento.xml", "encerramento_terceiro.xml", "cancelamento.xml",
                                         "condutor.xml", "inclusao_dfe.xml", "pagamento.xml",
                                         "confirmacao.xml", "alteracao_pagamento.xml"),
                         [](const testing::TestParamInfo<const char*>& i) {
                             // Test names may hold only letters, digits and underscores, so the
                             // name is cut at the first dot: "inclusao_dfe.xml" gives
                             // "inclusao_dfe".
                             return QString::fromLatin1(i.param).section('.', 0, 0).toStdString();
                         });

// Counts of another system written without their leading zeros come back with the digits they were read with.
TEST(MDFeEventoLeitura, ContagensComOsDigitosLidos) {
    const QString arquivo = texto("pagamento.xml");
    const QString de = QStringLiteral("<qtdViagens>00001</qtdViagens><nroViagem>00002</nroViagem>");
    // Without this piece in the golden text the replacement below would change nothing and the
    // test would only repeat the plain round trip.
    ASSERT_TRUE(arquivo.contains(de));
    // The second form mixes widths, five digits in one count and one in the other, so the width
    // has to be kept for each field and not once for both.
    for (const char* para : {"<qtdViagens>1</qtdViagens><nroViagem>2</nroViagem>",
                             "<qtdViagens>00001</qtdViagens><nroViagem>2</nroViagem>"}) {
        SCOPED_TRACE(para);
        // Works on a copy, because replace edits in place and the next round needs the original
        // text.
        const QString x = QString(arquivo).replace(de, QString::fromLatin1(para));
        TEventoMDFe lido;
        ASSERT_TRUE(lido.LerXMLFromString(x));
        ASSERT_EQ(lido.Evento.Count(), 1);
        EXPECT_EQ(escrever(lido).toStdString(), x.toStdString());
    }
}

// Every element of the MDF-e namespace under a declared prefix; the signature keeps its own namespace.
QString comPrefixo(const QString& xml) {
    // Takes out the first signature and leaves the character \x01 in its place, which XML 1.0 does
    // not allow and so cannot clash with content. The 12 is the length of the closing tag, so
    // fimSig points just past it. The text must contain a signature, since the positions mean
    // nothing without one.
    const qsizetype sig = xml.indexOf(QLatin1String("<Signature"));
    const qsizetype fimSig = xml.indexOf(QLatin1String("</Signature>")) + 12;
    QString fora = xml.left(sig) + QStringLiteral("\x01") + xml.mid(fimSig);
    // Closing tags come first; the pattern for opening tags then skips every "<" followed by "/"
    // or "!". So <cMun>41</cMun> becomes <m:cMun>41</m:cMun>. An XML declaration would be prefixed
    // as well and broken, so the input must not have one.
    fora.replace(QLatin1String("</"), QLatin1String("</m:"))
        .replace(QRegularExpression(QStringLiteral("<(?![/!])")), QStringLiteral("<m:"));
    // Turns the default namespace into the one bound to the prefix, without which the new names
    // would be undeclared. The signature goes back in afterwards, untouched by any of these
    // replacements.
    fora.replace(QStringLiteral("xmlns=\"%1\"").arg(NS), QStringLiteral("xmlns:m=\"%1\"").arg(NS));
    return fora.replace(QStringLiteral("\x01"), xml.mid(sig, fimSig - sig));
}

// Feeds the answer reader its three roots, whole and damaged, and checks both the result of LerXml
// and what the object holds afterwards.
TEST(MDFeEventoLeitura, RaizesECasos) {
    const QString proc = texto("encerramento_terceiro_proc.xml");
    const qsizetype ini = proc.indexOf(QLatin1String("<retEventoMDFe"));
    // Cuts the answer out of the processed text, up to the closing tag of the wrapper. On its own
    // it loses the namespace it inherited from that wrapper, so the declaration is written into
    // its opening tag.
    const QString ret = proc.mid(ini, proc.indexOf(QLatin1String("</procEventoMDFe>")) - ini)
                            .replace(QLatin1String("<retEventoMDFe "),
                                     QStringLiteral("<retEventoMDFe xmlns=\"%1\" ").arg(NS));
    const QString encerramento = texto("encerramento.xml");
    // lido is the result expected from LerXml. confere runs for refused inputs too, since several
    // rows check the error text or the fields filled before the reading stopped.
    struct Caso {
        const char* nome;
        QString xml;
        bool lido;
        std::function<void(const TRetEventoMDFe&)> confere;
    };
    const Caso casos[] = {
        {"resposta 135", ret, true,
         [](const TRetEventoMDFe& r) {
             ASSERT_EQ(r.retEvento.Count(), 1);
             const TRetInfEvento& i = r.retEvento[0]->RetInfEvento;
             // The status is read from the answer object itself here; the row with prefixed names
             // reads the same 135 from the entry in the list.
             EXPECT_EQ(r.cStat, 135);
             EXPECT_EQ(r.tpAmb, TRUVeTipoAmbiente::taHomologacao);
             EXPECT_EQ(i.Id, QStringLiteral("ID935240000099999"));
             EXPECT_EQ(i.nProt, QStringLiteral("935240000099999"));
             EXPECT_EQ(i.tpEvento, E::teEncerramento);
             EXPECT_EQ(i.cOrgao, 35);
             // The offset written in the text, -03:00, must survive as -10800 seconds; the instant
             // alone would not show it.
             EXPECT_EQ(i.dhRegEvento.offsetFromUtc(), -3 * 3600);
             EXPECT_TRUE(i.XML.startsWith(QLatin1String("<infEvento"))) << qPrintable(i.XML);
             // An answer by itself has no request inside, so the request side stays empty.
             EXPECT_TRUE(r.InfEvento.chMDFe.isEmpty());
         }},
        {"encerramento processado", proc, true,
         [](const TRetEventoMDFe& r) {
             EXPECT_EQ(r.versao, QStringLiteral("3.00"));
             const TInfEvento& i = r.InfEvento;
             EXPECT_EQ(i.tpEvento, E::teEncerramento);
             // Both versions are 3.00 in this file. The next row changes only the attribute of
             // detEvento to 3.01, which proves where versaoEvento comes from.
             EXPECT_EQ(i.versaoEvento, QStringLiteral("3.00"));
             EXPECT_EQ(i.detEvento.dtEnc.date(), QDate(2024, 3, 16));
             EXPECT_EQ(i.detEvento.cUF, 41);
             EXPECT_EQ(i.detEvento.cMun, 4106902);
             EXPECT_EQ(i.detEvento.indEncPorTerceiro, TIndicador::tiSim);
             EXPECT_FALSE(r.signature.SignatureValue.isEmpty());
             ASSERT_EQ(r.retEvento.Count(), 1);
             EXPECT_EQ(r.cStat, 135);
         }},
        {"versão do detalhe pelo atributo",
         QString(proc).replace(QLatin1String("<detEvento versaoEvento=\"3.00\">"),
                               QLatin1String("<detEvento versaoEvento=\"3.01\">")),
         true, [](const TRetEventoMDFe& r) { EXPECT_EQ(r.InfEvento.versaoEvento, QStringLiteral("3.01")); }},
        {"pedido com a sua assinatura", encerramento, true,
         [](const TRetEventoMDFe& r) {
             EXPECT_EQ(r.InfEvento.tpEvento, E::teEncerramento);
             EXPECT_EQ(r.InfEvento.CNPJCPF, QStringLiteral("06157250000116"));
             // versaoPedido holds the version of the request's own root, while versao is checked
             // on the rows whose root is the processed event.
             EXPECT_EQ(r.versaoPedido, QStringLiteral("3.00"));
             EXPECT_FALSE(r.signature.SignatureValue.isEmpty());
             EXPECT_FALSE(r.signature.URI.isEmpty());
         }},
        // Skeletons are refused with what is missing.
        {"pedido sem infEvento", QStringLiteral("<eventoMDFe xmlns=\"%1\" versao=\"3.00\"/>").arg(NS), false,
         [](const TRetEventoMDFe& r) {
             EXPECT_TRUE(r.Erro().contains(QLatin1String("infEvento"))) << qPrintable(r.Erro());
         }},
        {"encerramento sem o seu grupo",
         QString(encerramento)
             .replace(QRegularExpression(QStringLiteral("<evEncMDFe>.*</evEncMDFe>")), QString()),
         false,
         [](const TRetEventoMDFe& r) {
             // In the pattern that removes the group, the dot does not match a line break, so the
             // row relies on the whole group standing on one line of the golden file.
             EXPECT_TRUE(r.Erro().contains(QLatin1String("evEncMDFe"))) << qPrintable(r.Erro());
         }},
        {"ambiente vazio",
         QString(encerramento).replace(QLatin1String("<tpAmb>2</tpAmb>"), QLatin1String("<tpAmb></tpAmb>")),
         false,
         [](const TRetEventoMDFe& r) {
             // The fields that come before tpAmb are filled and chMDFe, which comes after it, is
             // empty: reading stops at the first bad value and keeps what it already had. The
             // message names the enumeration that could not take the value.
             EXPECT_TRUE(r.InfEvento.Id.startsWith(QLatin1String("ID110112")));
             EXPECT_EQ(r.InfEvento.cOrgao(), 35);
             EXPECT_TRUE(r.InfEvento.chMDFe.isEmpty());
             EXPECT_TRUE(r.Erro().contains(QLatin1String("TRUVeTipoAmbiente"))) << qPrintable(r.Erro());
         }},
        {"ambiente 3",
         QString(encerramento).replace(QLatin1String("<tpAmb>2</tpAmb>"), QLatin1String("<tpAmb>3</tpAmb>")),
         false,
         [](const TRetEventoMDFe& r) {
             EXPECT_EQ(r.InfEvento.cOrgao(), 35);
             // A value outside the enumeration is quoted in the message, here the 3.
             EXPECT_TRUE(r.Erro().contains(QLatin1String(": 3"))) << qPrintable(r.Erro());
         }},
        {"pagamento à vista e a prazo",
         // The cash payment carries instalments it must not read.
         QString(texto("pagamento.xml"))
             .replace(
                 QLatin1String("<indPag>0</indPag>"),
                 QLatin1String("<indPag>0</indPag><infPrazo><nParcela>001</nParcela><dVenc>2024-04-10</dVenc>"
                               "<vParcela>1.00</vParcela></infPrazo>")),
         true,
         [](const TRetEventoMDFe& r) {
             const RUVeMDFe::TinfPagCollection& p = r.InfEvento.detEvento.infPag;
             ASSERT_EQ(p.Count(), 3);
             EXPECT_EQ(p[0]->infPrazo.Count(), 2);
             EXPECT_EQ(p[1]->indPag, RUVeMDFeConversao::TIndPag::ipVista);
             // Only the second payment has indPag 0, so the inserted instalment lands there alone.
             // The first payment keeps its own two.
             EXPECT_EQ(p[1]->infPrazo.Count(), 0);
             EXPECT_EQ(p[1]->CNPJCPF, QStringLiteral("12345678909"));
             EXPECT_EQ(p[0]->indAntecipaAdiant, TIndicador::tiSim);
             // The fixture sets this mark on the first payment only; where the element is absent
             // it reads as "no".
             EXPECT_EQ(p[2]->indAntecipaAdiant, TIndicador::tiNao);
             EXPECT_EQ(p[2]->infBanc.codAgencia, QStringLiteral("1234"));
             EXPECT_EQ(r.InfEvento.detEvento.infViagens.nroViagem, 2);
         }},
        {"código 110110 sem detalhe",
         QString(encerramento)
             .replace(QLatin1String("<tpEvento>110112</tpEvento>"),
                      QLatin1String("<tpEvento>110110</tpEvento>")),
         true,
         [](const TRetEventoMDFe& r) {
             // The closing group is still in the text, but an unmapped code selects no detail to
             // read. So cMun stays 0 instead of 4106902, and the reading still succeeds.
             EXPECT_EQ(r.InfEvento.tpEvento, E::teNaoMapeado);
             EXPECT_EQ(r.InfEvento.detEvento.cMun, 0);
             EXPECT_TRUE(r.InfEvento.detEvento.descEvento.isEmpty());
         }},
        {"nomes com prefixo", comPrefixo(proc), true,
         [](const TRetEventoMDFe& r) {
             // The elements are now called m:cMun, m:chMDFe and so on, so the reader must not
             // depend on the literal tag names. The signature inside has no prefix and has to be
             // found as well.
             EXPECT_EQ(r.InfEvento.detEvento.cMun, 4106902);
             EXPECT_EQ(r.InfEvento.chMDFe, chaveDoManifesto());
             EXPECT_FALSE(r.signature.SignatureValue.isEmpty());
             ASSERT_EQ(r.retEvento.Count(), 1);
             EXPECT_EQ(r.retEvento[0]->RetInfEvento.cStat, 135);
         }},
        {"número com letra",
         QString(encerramento)
             .replace(QLatin1String("<cMun>4106902</cMun>"), QLatin1String("<cMun>41O6902</cMun>")),
         false,
         [](const TRetEventoMDFe& r) {
             // The text has the letter O in place of the zero. The whole value is refused and the
             // field named, instead of the leading 41 being taken as the number.
             EXPECT_TRUE(r.Erro().contains(QLatin1String("cMun"))) << qPrintable(r.Erro());
         }},
        // The schema writes both instants in UTC form: one without its offset is refused.
        {"dhEvento sem fuso",
         QString(proc).replace(QLatin1String("18:20:05-03:00</dhEvento>"),
                               QLatin1String("18:20:05</dhEvento>")),
         false,
         [](const TRetEventoMDFe& r) {
             EXPECT_TRUE(r.Erro().contains(QLatin1String("dhEvento: '2024-03-16T18:20:05'")))
                 << qPrintable(r.Erro());
         }},
        {"dhRegEvento sem fuso",
         QString(ret).replace(QLatin1String("18:21:07-03:00</dhRegEvento>"),
                              QLatin1String("18:21:07</dhRegEvento>")),
         false,
         [](const TRetEventoMDFe& r) {
             // This row edits the bare answer, so the rule is tested on the answer's own instant,
             // apart from the request's.
             EXPECT_TRUE(r.Erro().contains(QLatin1String("dhRegEvento: '2024-03-16T18:21:07'")))
                 << qPrintable(r.Erro());
         }},
        {"outra raiz", QStringLiteral("<MDFe xmlns=\"%1\"/>").arg(NS), true,
         [](const TRetEventoMDFe& r) { EXPECT_TRUE(r.InfEvento.Id.isEmpty()); }},
        {"processado sem pedido", QStringLiteral("<procEventoMDFe xmlns=\"%1\" versao=\"3.00\"/>").arg(NS),
         false, [](const TRetEventoMDFe& r) { EXPECT_EQ(r.versao, QStringLiteral("3.00")); }},
        {"texto que não é XML", QStringLiteral("<eventoMDFe>"), false,
         [](const TRetEventoMDFe& r) { EXPECT_FALSE(r.Erro().isEmpty()); }},
        {"vazio", QString(), false, [](const TRetEventoMDFe& r) { EXPECT_FALSE(r.Erro().isEmpty()); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TRetEventoMDFe r;
        r.XmlRetorno = c.xml;
        // EXPECT and not ASSERT, so the checks of the row run even when the result is wrong.
        // Unreadable or empty text gives false with an error, while a well-formed document with
        // another root gives true and fills nothing.
        EXPECT_EQ(r.LerXml(), c.lido);
        c.confere(r);
    }
}

// The processed file is what the authority's schema takes, and the request's signature still holds inside it.
TEST(MDFeEventoLeitura, ProcessadoValidoEAssinado) {
    // Both checks get the bytes of the file and not a decoded text. Each helper returns its
    // complaint as a string, so an empty one means that nothing was found wrong.
    const QByteArray proc = goldenEvento(QStringLiteral("encerramento_terceiro_proc.xml"));
    EXPECT_EQ(mdfe_xml::valida(proc, QStringLiteral("procEventoMDFe_v3.00.xsd")), "");
    EXPECT_EQ(mdfe_xml::verificaAssinatura(proc, "infEvento"), QString());
}

TEST(MDFeEventoLeitura, ListaRecebeUmaEntradaPorTexto) {
    TEventoMDFe e;
    EXPECT_FALSE(e.LerXMLFromString(QStringLiteral("não é XML")));
    EXPECT_FALSE(e.Erro().isEmpty());
    // A failed read still adds its entry, which keeps the raw text. The next read therefore lands
    // at index 1 and the count becomes 2.
    ASSERT_EQ(e.Evento.Count(), 1);
    EXPECT_EQ(e.Evento[0]->XML, QStringLiteral("não é XML"));
    EXPECT_TRUE(e.LerXMLFromString(texto("encerramento_terceiro_proc.xml")));
    ASSERT_EQ(e.Evento.Count(), 2);
    const TInfEventoCollectionItem& it = *e.Evento[1];
    EXPECT_EQ(it.RetInfEvento.cStat, 135);
    EXPECT_EQ(it.InfEvento.detEvento.indEncPorTerceiro, TIndicador::tiSim);
    EXPECT_FALSE(it.signature.X509Certificate.isEmpty());
    // A missing file throws, whereas bad text given directly only returns false and fills Erro().
    EXPECT_THROW(e.LerXML(QStringLiteral("/nao/existe/evento.xml")), EventoException);
}

// A processed closing saved by the component, declaration and accents included, loads with its texts.
TEST(MDFeEventoLeitura, EncerramentoGravadoVoltaComOsAcentos) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TRUVeDFe componente;
    const QString nome = chaveDoManifesto() + QStringLiteral("-procEventoMDFe.xml");
    // The component writes the file and LerXML then opens it from the same folder under the same
    // name, so the accents make the full trip through the disk.
    ASSERT_TRUE(componente.Gravar(nome, texto("encerramento_terceiro_proc.xml").toUtf8(), dir.path()));
    TEventoMDFe e;
    ASSERT_TRUE(e.LerXML(dir.filePath(nome)));
    ASSERT_EQ(e.Evento.Count(), 1);
    const TInfEventoCollectionItem& it = *e.Evento[0];
    EXPECT_EQ(it.RetInfEvento.xEvento, QStringLiteral("Encerramento por terceiro, sem ressalvas à operação"));
    EXPECT_TRUE(it.RetInfEvento.XML.contains(QStringLiteral("ressalvas à operação")));
    EXPECT_EQ(it.InfEvento.detEvento.cMun, 4106902);
    // The name is built from the loaded event's key and its type, not from the path: the file was
    // read as -procEventoMDFe.xml and the name returned ends in -ped-eve.xml.
    EXPECT_EQ(e.ObterNomeArquivo(it.InfEvento.tpEvento), chaveDoManifesto() + QStringLiteral("-ped-eve.xml"));
}

// A stored file is read in the encoding its declaration names, and a file no event can be is refused by name
// before anything is appended.
TEST(MDFeEventoLeitura, ArquivoSegueACodificacaoDeclaradaERecusaOGrande) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile latin(dir.filePath(QStringLiteral("latin1.xml")));
    ASSERT_TRUE(latin.open(QIODevice::WriteOnly));
    // The body is really encoded in Latin-1 to agree with its declaration. There "ç" is the single
    // byte E7, which is not valid UTF-8 in this place, so a reader that ignored the declaration
    // could not return the right text.
    latin.write(QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") +
                texto("encerramento_terceiro_proc.xml").toLatin1());
    latin.close();
    TEventoMDFe e;
    ASSERT_TRUE(e.LerXML(latin.fileName()));
    ASSERT_EQ(e.Evento.Count(), 1);
    EXPECT_EQ(e.Evento[0]->RetInfEvento.xEvento,
              QStringLiteral("Encerramento por terceiro, sem ressalvas à operação"));

    QFile grande(dir.filePath(QStringLiteral("grande.xml")));
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
    // One byte past the limit, set by size alone with no event written into it, so the refusal has
    // to come from the size.
    ASSERT_TRUE(grande.resize(talvex::dfe::TamanhoMaximoXmlPadrao + 1));
    grande.close();
    // The third path is a folder that does exist; it gets the same message as a missing file
    // because it is not a file that can be read.
    const struct {
        QString caminho;
        QString motivo;
    } recusados[] = {
        {grande.fileName(), QStringLiteral(" maior que o tamanho permitido para um evento.")},
        {dir.filePath(QStringLiteral("nao-existe.xml")), QStringLiteral(" não encontrado.")},
        {dir.path(), QStringLiteral(" não encontrado.")},
    };
    for (const auto& r : recusados) {
        SCOPED_TRACE(qPrintable(r.caminho));
        try {
            e.LerXML(r.caminho);
            // Reached only when LerXML returns normally. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "lido sem erro";
        } catch (const EventoException& ex) {
            EXPECT_EQ(ex.Message(), QStringLiteral("Arquivo: ") + r.caminho + r.motivo);
        }
    }
    // Still only the Latin-1 event: unlike unreadable text, a refused path adds no entry.
    EXPECT_EQ(e.Evento.Count(), 1);
}

} // namespace mdfe_evento_leitura

// Manifests of other systems, made from the golden files changed in one place: each is read whole (a rule on
// what may be issued never refuses a valid manifest read from outside), written back byte for byte (nothing
// the file did not hold is added, numbers keep the digits they were read with) and read again to the same
// values.

#include "fiscal/mdfe/mdfe_exceptions.h"
#include "fiscal/mdfe/mdfe_ini.h"
#include "fiscal/mdfe/mdfe_reader.h"
#include "mdfe_xml_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace mdfe_xml;

QString formaIni(TMDFe& m) {
    TMDFeIniWriter w(m);
    return w.GravarIni();
}

void lerManifesto(TMDFe& m, const QByteArray& x) {
    TMDFeXmlReader r(&m);
    r.Arquivo = x;
    r.LerXml();
}

const char* const kOutroTransportador =
    "<infMDFeTransp><chMDFe>35240311222333000181580010000090041102120447</chMDFe>"
    "</infMDFeTransp>";

TEST(MDFeIdaEVolta, LidoEscritoELidoDeNovoIgual) {
    struct Caso {
        const char* nome;
        const char* arquivo;
        const char* de;
        const char* para;
    };
    const QByteArray transp = QByteArray("</infCTe>") + kOutroTransportador + "</infMunDescarga>";
    const Caso casos[] = {
        {"capacidade zero", "rodoviario_completo.xml", "<tara>8000</tara><capKG>25000</capKG>",
         "<tara>8000</tara><capKG>0</capKG>"},
        {"capacidade zero do reboque", "rodoviario_completo.xml",
         "<placa>XYZ9A80</placa><tara>5000</tara><capKG>30000</capKG>",
         "<placa>XYZ9A80</placa><tara>5000</tara><capKG>0</capKG>"},
        {"sem versaoModal", "rodoviario_completo.xml", "<infModal versaoModal=\"3.00\">", "<infModal>"},
        {"sem tara", "rodoviario_completo.xml", "<tara>8000</tara>", ""},
        {"sem tpRod", "rodoviario_completo.xml", "<tpRod>03</tpRod>", ""},
        {"número com zeros à esquerda", "aereo.xml", "<nMDF>103</nMDF>", "<nMDF>000000103</nMDF>"},
        {"MDF-e de outro transportador no aéreo", "aereo.xml", "</infCTe></infMunDescarga>",
         transp.constData()},
        {"MDF-e de outro transportador no rodoviário", "rodoviario_completo.xml",
         "</infCTe></infMunDescarga>", transp.constData()},
        {"carregamento posterior com CT-e", "aereo.xml", "</infMunCarrega></ide>",
         "</infMunCarrega><indCarregaPosterior>1</indCarregaPosterior></ide>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QByteArray x = golden(QString::fromLatin1(c.arquivo));
        ASSERT_TRUE(x.contains(c.de)) << c.de;
        x.replace(c.de, c.para);
        TMDFe lido;
        ASSERT_NO_THROW(lerManifesto(lido, x));
        QByteArray escrito;
        ASSERT_NO_THROW(escrito = escrever(lido));
        EXPECT_EQ(escrito.toStdString(), x.toStdString());
        TMDFe outra;
        ASSERT_NO_THROW(lerManifesto(outra, escrito));
        EXPECT_EQ(formaIni(outra).toStdString(), formaIni(lido).toStdString());
    }
}

// The rule on the mode's groups still holds when the read manifest is issued.
TEST(MDFeIdaEVolta, RegraDeEmissaoValeAoEmitirOLido) {
    QByteArray x = golden(QStringLiteral("aereo.xml"));
    x.replace("</infCTe></infMunDescarga>",
              QByteArray("</infCTe>") + kOutroTransportador + "</infMunDescarga>");
    TMDFe lido;
    lerManifesto(lido, x);
    TMDFeXmlWriter w(lido);
    w.TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzPCN;
    w.Emissao = true;
    try {
        w.GerarXml();
        ADD_FAILURE() << "emitido";
    } catch (const ERUVeMDFeException& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("infMDFeTransp"))) << e.what();
    }
}

} // namespace

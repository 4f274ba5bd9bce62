// The component's event and voiding files and printouts: the request of its event list written into a
// stream as UTF-8, the printouts reaching the linked DACTE's own operations, and the message of a missing
// DACTE.

#include "cte_evento_teste.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_conhecimentos.h"
#include "fiscal/cte/cte_dacte.h"
#include "ssl_test_pki.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace cte_component_eventos {

using namespace cte_evento;

// Stands in for a real DACTE: the four overrides note their name instead of printing, so a test
// can see which operation the component called and in what order.
class DACTEGravador : public TRUVeCTeDACTEClass {
public:
    QStringList chamadas;
    void ImprimirEVENTO(RUVeCTe::TCTe*) override { chamadas << QStringLiteral("EVENTO"); }
    void ImprimirEVENTOPDF(RUVeCTe::TCTe*) override { chamadas << QStringLiteral("EVENTOPDF"); }
    void ImprimirINUTILIZACAO(RUVeCTe::TCTe*) override { chamadas << QStringLiteral("INUTILIZACAO"); }
    void ImprimirINUTILIZACAOPDF(RUVeCTe::TCTe*) override { chamadas << QStringLiteral("INUTILIZACAOPDF"); }
};

TEST(CTeComponenteEventos, ArquivoDoEventoEImpressoes) {
    TRUVeCTe c;
    cancelamento(c.EventoCTe());
    // The ampersand makes the test notice a request written without XML escaping.
    c.EventoCTe().Evento[0]->InfEvento.detEvento.xJust = QStringLiteral("Frete & seguro cobrados em dobro");
    QBuffer b;
    b.open(QIODevice::ReadWrite);
    // Leaves 24 bytes in the buffer and the position after them. GravarStream must replace this
    // content: the check on the start finds text left in front, the comparison with XmlEnvio finds
    // text left behind.
    b.write("restos de outra gravacao");
    ASSERT_TRUE(c.GravarStream(&b));
    const QByteArray escrito = b.data();
    EXPECT_TRUE(escrito.startsWith("<eventoCTe xmlns=\"http://www.portalfiscal.inf.br/cte\""));
    EXPECT_TRUE(escrito.contains("<xJust>Frete &amp; seguro cobrados em dobro</xJust>"));
    EXPECT_EQ(escrito, c.EventoCTe().XmlEnvio.toUtf8());
    EXPECT_THROW(c.GravarStream(nullptr), ERUVeCTeException);

    // Run twice over the same component, first with no DACTE linked and then with the recorder.
    // The functions hold c by reference, so they see the link made in between.
    const std::pair<const char*, std::function<void()>> impressoes[] = {
        {"EVENTO", [&] { c.ImprimirEvento(); }},
        {"EVENTOPDF", [&] { c.ImprimirEventoPDF(); }},
        {"INUTILIZACAO", [&] { c.ImprimirInutilizacao(); }},
        {"INUTILIZACAOPDF", [&] { c.ImprimirInutilizacaoPDF(); }},
    };
    for (const auto& [nome, imprimir] : impressoes) {
        SCOPED_TRACE(nome);
        try {
            imprimir();
            // Reached only when the call did not throw. It records a failure without leaving the
            // test, so the remaining printouts are still tried.
            ADD_FAILURE() << "printed without a DACTE";
        } catch (const ERUVeCTeException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Componente DACTE não associado."));
        }
    }
    EXPECT_THROW(c.EnviarEmailEvento(QStringLiteral("a@example.com"), QStringLiteral("Evento"), {}),
                 ERUVeCTeException);

    // Declared after c and therefore destroyed before it, which is why the link is undone at the
    // end of the test.
    DACTEGravador d;
    c.SetDACTE(&d);
    for (const auto& [nome, imprimir] : impressoes)
        imprimir();
    EXPECT_EQ(d.chamadas, QStringList({"EVENTO", "EVENTOPDF", "INUTILIZACAO", "INUTILIZACAOPDF"}));
    c.SetDACTE(nullptr);
}

// Creates the test certificates on the first call and hands the same ones to later calls. The
// directory is static too, because the files must outlive the call that made them.
const talvex::test::CertPki& pki() {
    static QTemporaryDir dir;
    static const talvex::test::CertPki p = talvex::test::makeCertPki(dir.path() + QStringLiteral("/pki"));
    return p;
}

// Gives the message of an ERUVeException, or an empty text when f returns normally. Exceptions of
// other types pass through and fail the calling test.
QString erroDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const ERUVeException& e) {
        return e.Message();
    }
    return QString();
}

// Follows EnviarEvento through its refusals (empty batch, too many events, key not loaded) and
// then through a request it completes from the loaded document. The event signed at the end is the
// one completed there, so this order matters.
TEST(CTeComponenteEventos, EnvioConfereCompletaEAssinaOsPedidos) {
    TRUVeCTe c;
    TConfiguracoesCTe& conf = c.Configuracoes();
    conf.Certificados().SetArquivoPFX(pki().company.pkcs12File);
    conf.Certificados().SetSenha(talvex::test::CertPki::password);
    conf.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    conf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    conf.Arquivos().SetPathSchemas(talvex::test::schemaPath(QStringLiteral("cte/PL_CTe_400")));
    conf.Arquivos().Salvar = false;
    conf.WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
    conf.WebServices().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzPCN;

    EXPECT_EQ(erroDe([&] { c.EnviarEvento(1); }), QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
    for (int k = 0; k < 21; ++k)
        cancelamento(c.EventoCTe());
    EXPECT_TRUE(erroDe([&] { c.EnviarEvento(1); }).endsWith(QStringLiteral("Quantidade atual: 21")));

    Conhecimento* d = c.Conhecimentos().Add();
    cte_teste::preencherNormal(d->CTe());
    d->CTe().procCTe->nProt = QStringLiteral("135260000012345");
    d->GerarXML();
    c.EventoCTe().Evento.Clear();
    cancelamento(c.EventoCTe());
    // The key is given in its formatted form, but the message shows the bare digits: formatting is
    // removed before the loaded documents are searched.
    c.EventoCTe().Evento[0]->InfEvento.chCTe = RUVeDFeUtil::FormatarChaveAcesso(chave(999));
    EXPECT_EQ(erroDe([&] { c.EnviarEvento(1); }),
              QStringLiteral("Não existe CTe com a chave [") + chave(999) + QStringLiteral("] carregado"));

    // An event that leaves its author, key, sequence and protocol to the loaded document.
    TInfEvento& ev = c.EventoCTe().Evento[0]->InfEvento;
    // ev refers to the event inside the component's list, so what EnviarEvento fills in can be
    // read from it afterwards.
    ev.chCTe.clear();
    ev.nSeqEvento = 0;
    // Contradicts the configured environment, which must win: the event is expected to leave as
    // taHomologacao.
    ev.tpAmb = TRUVeTipoAmbiente::taProducao;
    ev.detEvento.nProt.clear();
    // The transport is taken over here: the request reaches no authority, and the failure is reported.
    QString enviado;
    c.OnTransmit = [&](const QString& envio, const QString&, const QString&, const QString&, QString&, int&,
                       int& erroInterno) {
        enviado = envio;
        // A nonzero internal error is what makes the component report the transmission as failed.
        erroInterno = 1;
    };
    EXPECT_EQ(erroDe([&] { c.EnviarEvento(7); }), QStringLiteral("Erro ao Transmitir"));
    EXPECT_TRUE(enviado.contains(QStringLiteral("<eventoCTe"))) << enviado.toStdString();
    // These values are present although the sending failed, so the event is completed before the
    // transport is called.
    EXPECT_EQ(ev.chCTe, d->NumID());
    EXPECT_EQ(ev.CNPJ, d->CTe().Emit->CNPJ);
    EXPECT_EQ(ev.nSeqEvento, 1);
    EXPECT_EQ(ev.tpAmb, TRUVeTipoAmbiente::taHomologacao);
    EXPECT_EQ(ev.detEvento.nProt, QStringLiteral("135260000012345"));
    EXPECT_EQ(c.EventoCTe().idLote, 7);

    const QString assinado = c.AssinarEvento(*c.EventoCTe().Evento[0]);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("evento.xml"));
    ASSERT_TRUE(cte_teste::gravarTexto(arquivo, assinado));
    // xmlsec1 needs to be told that Id on infEvento is an identifier, or the signature's reference
    // finds no target. The insecure option skips the check of the certificate chain, which a test
    // certificate would not pass. An empty result is expected on success.
    EXPECT_EQ(executar(QStringLiteral("xmlsec1"),
                       {QStringLiteral("--verify"), QStringLiteral("--insecure"),
                        QStringLiteral("--id-attr:Id"), QStringLiteral("infEvento"), arquivo}),
              QString());
    EXPECT_TRUE(assinado.contains(QStringLiteral("<nSeqEvento>1</nSeqEvento>")));
}

} // namespace cte_component_eventos

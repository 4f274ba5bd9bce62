// Events, the distribution of documents and the free sending against the loopback authority.

#include "fiscal/dfe/distdfe.h"
#include "fiscal/mdfe/ret_evento_mdfe.h"
#include "mdfe_evento_fixture.h"
#include "mdfe_simulador_fixture.h"

using namespace mdfe_simulador;
using namespace RUVeEventoMDFe;

namespace {

// Runs the call and returns the message it fails with, so that a test can compare the text. The
// program's own exception has its handler first, to use the message it holds as a QString; an
// exception of neither kind goes on to the test framework.
QString erroDoEvento(const std::function<void()>& f) {
    try {
        f();
    } catch (const ERUVeException& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    // A text no failure has, so a call that should have failed shows up as a plain difference in
    // the comparison.
    return QStringLiteral("(nada levantado)");
}

// A file that cannot be opened gives an empty array, which then fails the caller's check on the
// content.
QByteArray lerArquivoDoEvento(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Adds nothing to the simulator fixture; it only groups these tests under a name of their own.
class MDFeEventos : public MDFeNoSimulador {};

// Sends each type in turn through the same component, so every pass has to undo what the one
// before left in it.
TEST_F(MDFeEventos, EverySentTypePassesTheAuthoritysChecksAndIsKeptProcessed) {
    TArquivosConfMDFe& a = mdfe.Configuracoes().Arquivos();
    a.Salvar = a.SalvarEvento = true;
    // The key is kept as a copy because the loop clears the manifests, and with them the one it
    // was read from.
    const QString autorizada = autorizado(102).NumID();
    // The order matters for the first row: it is the one sent to the authorised manifest, so the
    // closing has to stay there or the expected codes change meaning.
    const std::pair<const char*, void (*)(TEventoMDFe&)> tipos[] = {
        {"closing", mdfe_evento::encerramento},
        {"closing by a third party", mdfe_evento::encerramentoPorTerceiro},
        {"driver", mdfe_evento::condutor},
        {"documents", mdfe_evento::inclusaoDFe},
        {"payment", mdfe_evento::pagamento},
        {"confirmation", mdfe_evento::confirmacao},
        {"payment change", mdfe_evento::alteracaoPagamento},
        {"cancellation", mdfe_evento::cancelamento},
    };
    int n = 0;
    for (const auto& [nome, montar] : tipos) {
        SCOPED_TRACE(nome);
        TEventoMDFe& e = mdfe.EventoMDFe();
        // The component keeps its events between calls and takes one per sending, so the previous
        // one has to go before the next is built.
        e.Evento.Clear();
        montar(e);
        TInfEvento& inf = e.Evento[0]->InfEvento;
        // The first goes to the authorised manifest (135), the others to a key unknown here (136).
        const bool vinculado = n++ == 0;
        // n was already raised above, so it is 1 for the first event and 2 for the second, whose
        // key gets number 902. No two events share a key.
        inf.chMDFe = vinculado ? autorizada : mdfe_xml::chave(58, 900 + n, kEmitente);
        inf.CNPJCPF = kEmitente;
        inf.nSeqEvento = n;
        // With a manifest loaded, an event whose key matches none is refused before it is sent, as
        // a later test shows. An empty list lets the unknown keys reach the authority.
        mdfe.Manifestos().Clear();
        ASSERT_TRUE(mdfe.EnviarEvento(n)) << mdfe.WebServices().EnvEvento().Msg.toStdString();
        EXPECT_EQ(mdfe.WebServices().EnvEvento().cStat(), vinculado ? 135 : 136);
        const TRetInfEvento& ret = e.Evento[0]->RetInfEvento;
        EXPECT_FALSE(ret.nProt.isEmpty());
        // The validator returns the error text, so an empty string means that the processed event
        // fits its schema.
        EXPECT_EQ(talvex::test::SefazSimulador::validar(
                      pastaSchemas() + QStringLiteral("/procEventoMDFe_v3.00.xsd"), ret.XML),
                  QString());
        // The name is the identifier without its first two letters "ID", so it begins with the
        // type, followed by the key and the sequence.
        EXPECT_EQ(QFileInfo(ret.NomeArquivo).fileName(),
                  inf.Id.mid(2) + QStringLiteral("-procEventoMDFe.xml"));
        // Contained and not equal, so that the file may hold more than the event, such as an XML
        // declaration.
        EXPECT_TRUE(lerArquivoDoEvento(ret.NomeArquivo).contains(ret.XML.toUtf8()));
        EXPECT_EQ(autoridade->eventosRecebidos().back().Id, inf.Id);
    }
}

TEST_F(MDFeEventos, PaymentCopiesFollowTheKindOfPayment) {
    TEventoMDFe& e = mdfe.EventoMDFe();
    mdfe_evento::pagamento(e);
    TInfEvento& inf = e.Evento[0]->InfEvento;
    inf.CNPJCPF = kEmitente;
    inf.chMDFe = mdfe_xml::chave(58, 990, kEmitente);
    // A payment in cash with instalments filled by mistake sends none of them.
    for (int i = 0; i < inf.detEvento.infPag.Count(); ++i)
        if (inf.detEvento.infPag[i]->indPag == RUVeMDFeConversao::TIndPag::ipVista)
            inf.detEvento.infPag[i]->infPrazo.New()->vParcela = 9;
    // Sent before anything is counted: the rule is checked on the text that the authority
    // received, not on the model.
    ASSERT_TRUE(mdfe.EnviarEvento(1));
    const QString enviado = autoridade->eventosRecebidos().back().evento;
    // The expected number counts only the payments made in instalments. The one added above to a
    // cash payment would make the text hold more than this sum.
    int prazos = 0;
    for (int i = 0; i < inf.detEvento.infPag.Count(); ++i)
        if (inf.detEvento.infPag[i]->indPag == RUVeMDFeConversao::TIndPag::ipPrazo)
            prazos += inf.detEvento.infPag[i]->infPrazo.Count();
    EXPECT_EQ(enviado.count(QStringLiteral("<infPrazo>")), prazos);

    // This removes the event that inf refers to, so from here on the new event is reached through
    // the list.
    e.Evento.Clear();
    mdfe_evento::pagamento(e);
    // The same payment details are now sent as a change of payment, which carries a single payment
    // group however many the model has.
    e.Evento[0]->InfEvento.tpEvento = TRUVeTipoEvento::teAlteracaoPagtoServMDFe;
    e.Evento[0]->InfEvento.CNPJCPF = kEmitente;
    e.Evento[0]->InfEvento.chMDFe = mdfe_xml::chave(58, 991, kEmitente);
    // With only one payment in the model the count below would be 1 in any case and prove nothing.
    ASSERT_GT(e.Evento[0]->InfEvento.detEvento.infPag.Count(), 1);
    ASSERT_TRUE(mdfe.EnviarEvento(2));
    EXPECT_EQ(autoridade->eventosRecebidos().back().evento.count(QStringLiteral("<infPag>")), 1);
}

// The steps build on each other: one event is altered again and again, and inf refers to it until
// the list is cleared near the end.
TEST_F(MDFeEventos, RefusalsSchemaFailuresAndWhatTheComponentCompletes) {
    TManifesto& m = autorizado(102);
    TEventoMDFe& e = mdfe.EventoMDFe();

    // Completed from the loaded manifest: sequence, author, key and the protocol of a cancellation.
    mdfe_evento::cancelamento(e);
    TInfEvento& inf = e.Evento[0]->InfEvento;
    // Zero and empty are the values that ask for completion; a field already filled would not show
    // where its value came from.
    inf.nSeqEvento = 0;
    inf.CNPJCPF.clear();
    inf.chMDFe.clear();
    inf.detEvento.nProt.clear();
    // The refusal raises the authority's own reason, but the event has been received by then, so
    // its completed fields can be read back below.
    autoridade->recusarEventos(631, QStringLiteral("Rejeição: Duplicidade de evento"));
    EXPECT_EQ(erroDoEvento([this] { mdfe.EnviarEvento(1); }),
              QStringLiteral("Rejeição: Duplicidade de evento"));
    ASSERT_FALSE(autoridade->eventosRecebidos().empty());
    // A copy, so that events received later cannot change what is compared here.
    const talvex::test::SefazMDFe::EventoRecebido r = autoridade->eventosRecebidos().back();
    EXPECT_EQ(r.nSeqEvento, QStringLiteral("1"));
    EXPECT_EQ(r.CNPJCPF, kEmitente);
    EXPECT_EQ(r.chMDFe, m.NumID());
    EXPECT_NE(
        r.evento.indexOf(QStringLiteral("<nProt>") + m.MDFe().procMDFe().nProt + QStringLiteral("</nProt>")),
        -1);
    autoridade->recusarEventos(0, QString());

    // A justification too short for the schema is stopped here.
    const size_t enviados = autoridade->eventosRecebidos().size();
    inf.detEvento.xJust = QStringLiteral("curta");
    const QString falha = erroDoEvento([this] { mdfe.EnviarEvento(2); });
    // Only the beginning is compared, since the detail of the schema's error follows it.
    EXPECT_TRUE(falha.startsWith(QStringLiteral("Falha na validação dos dados do Evento: ")))
        << falha.toStdString();
    EXPECT_EQ(autoridade->eventosRecebidos().size(), enviados);

    // A key that no loaded manifest has.
    const QString outra = mdfe_xml::chave(58, 777, kEmitente);
    // The justification is still too short at this point, so getting this message shows that the
    // key is looked up before the schema is applied.
    inf.chMDFe = outra;
    EXPECT_EQ(erroDoEvento([this] { mdfe.EnviarEvento(3); }),
              QStringLiteral("Não existe MDFe com a chave [") + outra + QStringLiteral("] carregado"));
    EXPECT_EQ(autoridade->eventosRecebidos().size(), enviados);

    // The authority takes one event of a manifest at a time.
    e.Evento.New();
    EXPECT_EQ(
        erroDoEvento([this] { mdfe.EnviarEvento(4); }),
        QStringLiteral("ERRO: Conjunto de Eventos transmitidos (máximo de 1) excedido. Quantidade atual: 2"));
    EXPECT_EQ(autoridade->eventosRecebidos().size(), enviados);

    e.Evento.Clear();
    EXPECT_EQ(erroDoEvento([this] { mdfe.EnviarEvento(4); }),
              QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
    // The justification passed below is long enough, so the missing manifest is the only reason
    // left for the failure.
    mdfe.Manifestos().Clear();
    EXPECT_EQ(erroDoEvento([this] { mdfe.Cancelamento(QStringLiteral("Justificativa suficiente")); }),
              QStringLiteral("ERRO: Nenhum MDF-e Informado!"));
}

TEST_F(MDFeEventos, DistributionNamesFoldersAndAHostileAnswer) {
    const TManifesto& m = autorizado(102);
    TArquivosConfMDFe& a = mdfe.Configuracoes().Arquivos();
    a.Salvar = true;
    const QString chave = m.NumID();
    // Documents are queued per taxpayer and numbered in the order they are added: the manifest
    // gets NSU 1 and the event below NSU 2.
    autoridade->distribuir(kEmitente, QStringLiteral("procMDFe_v3.00.xsd"), m.XMLOriginal().toUtf8());
    const QString evento =
        QString::fromUtf8(mdfe_evento::goldenEvento(QStringLiteral("encerramento_terceiro_proc.xml")));
    autoridade->distribuir(kEmitente, QStringLiteral("procEventoMDFe_v3.00.xsd"), evento.toUtf8());

    // Asks for everything after NSU 0, so both documents come in one answer.
    ASSERT_TRUE(mdfe.DistribuicaoDFePorUltNSU(kEmitente, QStringLiteral("000000000000000")));
    // A reference to the service itself, so each later query replaces what d shows.
    RUVeMDFeWebServices::TDistribuicaoDFe& d = mdfe.WebServices().DistribuicaoDFe();
    EXPECT_EQ(d.retDistDFeInt().cStat, 138);
    // The list names both documents although only one is written: a name here does not mean that a
    // file exists.
    ASSERT_EQ(d.ListaArqs().size(), 2);
    EXPECT_EQ(d.ListaArqs()[0], chave + QStringLiteral("-mdfe.xml"));
    EXPECT_TRUE(d.ListaArqs()[1].endsWith(QStringLiteral("-procEventoMDFe.xml")));
    const QStringList f = arquivos();
    // The manifest is written; the event only with SalvarEvento.
    EXPECT_EQ(f.filter(chave + QStringLiteral("-mdfe.xml")).size(), 1) << f.join(' ').toStdString();
    EXPECT_TRUE(f.filter(QStringLiteral("-procEventoMDFe.xml")).isEmpty());
    for (const QString& arq : f.filter(QStringLiteral("-mdfe.xml")))
        EXPECT_TRUE(arq.startsWith(QStringLiteral("download/"))) << arq.toStdString();

    a.SalvarEvento = true;
    // Asks for the document with exactly this number, the event, which is now written because the
    // option was switched on.
    ASSERT_TRUE(mdfe.DistribuicaoDFePorNSU(kEmitente, QStringLiteral("000000000000002")));
    EXPECT_EQ(arquivos().filter(QStringLiteral("-procEventoMDFe.xml")).size(), 1);

    // The same number as the last one seen: nothing comes after 2, so the answer is 137 and the
    // names of the earlier query are gone.
    ASSERT_TRUE(mdfe.DistribuicaoDFePorUltNSU(kEmitente, QStringLiteral("000000000000002")));
    EXPECT_EQ(d.retDistDFeInt().cStat, 137);
    EXPECT_TRUE(d.ListaArqs().isEmpty());

    // A document whose issuer's name climbs out and whose key is no key writes nothing outside.
    for (const QString& arq : arquivos())
        QFile::remove(pasta.filePath(arq));
    // The earlier files were removed above, so whatever is found after the next query was written
    // by it.
    QString hostil = m.XMLOriginal();
    hostil.replace(QStringLiteral("<xNome>TRANSPORTES EXEMPLO LTDA</xNome>"),
                   QStringLiteral("<xNome>../../../../../../tmp/s7-mdfe-hostil</xNome>"));
    // Queued for another taxpayer, whose numbering is its own, so the documents above do not come
    // back in the answer.
    autoridade->distribuir(QStringLiteral("11222333000181"), QStringLiteral("procMDFe_v3.00.xsd"),
                           hostil.toUtf8());
    QString semChave = m.XMLOriginal();
    // "../../" has 6 characters and 38 of the key follow, which makes 44, the length of a real
    // key. A check of the length alone would not notice the change.
    semChave.replace(QStringLiteral("Id=\"MDFe") + chave, QStringLiteral("Id=\"MDFe../../") + chave.left(38));
    autoridade->distribuir(QStringLiteral("11222333000181"), QStringLiteral("procMDFe_v3.00.xsd"),
                           semChave.toUtf8());
    ASSERT_TRUE(mdfe.DistribuicaoDFePorUltNSU(QStringLiteral("11222333000181"), QString()));
    for (const QString& arq : arquivos())
        EXPECT_TRUE(arq.startsWith(QStringLiteral("download/"))) << arq.toStdString();
    EXPECT_FALSE(QDir(QStringLiteral("/tmp/s7-mdfe-hostil")).exists());
    // Two documents were delivered, so at least one of them must have been given no file name.
    EXPECT_LE(d.ListaArqs().size(), 1);

    EXPECT_EQ(erroDoEvento([this] { mdfe.DistribuicaoDFePorChaveMDFe(kEmitente, mdfe_xml::chave(58, 1)); }),
              QStringLiteral("Aguardando a SEFAZ implementar esse recurso já existente para a NF-e."));
}

TEST_F(MDFeEventos, FreeSendingGoesOnlyToHttps) {
    RUVeMDFeWebServices::TMDFeEnvioWebService& envio = mdfe.WebServices().EnvioWebService();
    // The same request serves both attempts, so only the address can make their results differ.
    envio.XMLEnvio =
        QStringLiteral("<consStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" "
                       "versao=\"3.00\"><tpAmb>2</tpAmb><xServ>STATUS</xServ></consStatServMDFe>");
    envio.Versao = QStringLiteral("3.00");
    envio.SoapActionEnvio = talvex::test::sefaz_mdfe::Wsdl + QStringLiteral("MDFeStatusServico");
    // The address is that of the running simulator with just the scheme changed, so the refusal
    // cannot come from an unknown host or path.
    envio.URLEnvio = sefaz->url(talvex::test::sefaz_mdfe::Status)
                         .replace(QStringLiteral("https:"), QStringLiteral("http:"));
    // Counted before the attempt: the refusal must come before any request reaches the server, not
    // after a failed answer.
    const size_t antes = sefaz->requisicoes().size();
    EXPECT_TRUE(erroDoEvento([&] { envio.Executar(); }).startsWith(QStringLiteral("Endereço recusado")));
    EXPECT_EQ(sefaz->requisicoes().size(), antes);

    // The second attempt changes the scheme alone, and the count grows by exactly one, the request
    // that was let through.
    envio.URLEnvio = sefaz->url(talvex::test::sefaz_mdfe::Status);
    EXPECT_TRUE(envio.Executar());
    EXPECT_NE(envio.RetWS.indexOf(QStringLiteral("retConsStatServMDFe")), -1);
    EXPECT_EQ(sefaz->requisicoes().size(), antes + 1);
}

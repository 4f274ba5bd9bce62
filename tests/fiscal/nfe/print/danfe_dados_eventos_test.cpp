// The event and voiding datasets, and which NF-e an event printout carries.

#include "danfe_dados_fixture.h"
#include "fiscal/nfe/inut_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/notas_fiscais.h"

using namespace dados_teste;
using namespace RUVeEventoNFe;

namespace eventos_teste {

// Access key inside req_evento_cce.xml. Read by position it is 35, 1503, a 14-digit CNPJ, 55, 001,
// 000992346, then 1, eight digits and a check digit. The correction letter test expects Modelo,
// Serie, Numero and MesAno to match these slices.
const QString kChaveCCe = QStringLiteral("35150300822602000124550010009923461099234656");

// State is filled in two steps: carregarPedido() parses a request into eventos, then carregar()
// turns one of those events into the row that ev() and campo() read. Changing eventos after
// carregar() needs another carregar() before the fields are checked.
struct DadosEventosTest : ::testing::Test {
    Modulo m;
    TEventoNFe eventos;

    TRUVeNFeFRClass::Tabela& ev() { return m.dados->Eventos(); }
    // Gives text only. Where a test must tell an absent value from an empty one, it asks IsNull()
    // on the field instead.
    QString campo(const char* nome) { return m.texto(ev(), nome); }

    // The request of the fixture with its text adjusted, answered as registered.
    TInfEventoCollectionItem& carregarPedido(const char* arquivo, const char* tpEvento,
                                             const std::function<void(QString&)>& ajustar = {}) {
        // ajustar runs on the raw text before the key is looked up, so a test that swaps the key
        // in the request also gets an answer for the swapped key.
        QString evento = eventoDoPedido(arquivo);
        if (ajustar)
            ajustar(evento);
        static const QRegularExpression chave(QStringLiteral("<chNFe>([0-9]{44})</chNFe>"));
        // The answer is composed here, with code 135 and a fixed protocol and time. retEvento()
        // writes its own cOrgao of 35 whatever the request says, which lets a test see which side
        // a field was taken from.
        const QString ret =
            retEvento(chave.match(evento).captured(1), tpEvento, 135, "Evento registrado e vinculado a NF-e",
                      "135150001686999", "2017-05-17T18:40:01-03:00");
        // EXPECT and not ASSERT, because the fatal form returns void and can't be used in a
        // function that returns a reference.
        EXPECT_TRUE(eventos.LerXMLFromString(procEvento(evento, ret)));
        // The reference points into the collection, so it is good only until eventos.Evento is
        // cleared.
        return *eventos.Evento.Last();
    }
    // posicao counts from 1. It travels through the DANFE setting, as CarregaDadosEventos() takes
    // just the collection, and so it has to be set before the load.
    void carregar(int posicao = 1) {
        m.danfe.SetIndexImpressaoEventosIndividual(posicao);
        m.dados->CarregaDadosEventos(eventos);
    }
};

} // namespace eventos_teste

using eventos_teste::DadosEventosTest;
using eventos_teste::kChaveCCe;

TEST_F(DadosEventosTest, CartaDeCorrecao) {
    // A "|" is planted in two texts that treat it differently: the correction text turns it into a
    // line break, while the conditions of use keep it as an ordinary character.
    carregarPedido("req_evento_cce.xml", "110110", [](QString& xml) {
        xml.replace(QStringLiteral("Apenas um teste para ver como e montada a mensagem"),
                    QStringLiteral("Onde se le CFOP 5102|leia-se CFOP 5405"));
        xml.replace(QStringLiteral("de 15 de dezembro de 1970"), QStringLiteral("de 15 de dezembro|de 1970"));
    });
    carregar();
    // Fatal, since the checks below read fields of this row.
    ASSERT_EQ(ev().RecordCount(), 1);
    EXPECT_EQ(campo("Modelo"), QStringLiteral("55"));
    EXPECT_EQ(campo("Serie"), QStringLiteral("001"));
    EXPECT_EQ(campo("Numero"), QStringLiteral("000992346"));
    EXPECT_EQ(campo("MesAno"), QStringLiteral("03/15"));
    EXPECT_EQ(campo("Barras"), kChaveCCe);
    // The same 44 digits as Barras, split into eleven groups of four for reading.
    EXPECT_EQ(campo("ChaveAcesso"), QStringLiteral("3515 0300 8226 0200 0124 5500 1000 9923 4610 9923 4656"));
    EXPECT_EQ(ev().FieldByName("cOrgao").AsInteger(), 35);
    EXPECT_EQ(campo("tpAmb"), QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL"));
    EXPECT_EQ(campo("TipoEvento"), QStringLiteral("110110"));
    // The expected text comes from the same conversion function, so this checks that the field is
    // wired to the event type, not the wording.
    EXPECT_EQ(campo("DescricaoTipoEvento"), TInfEvento::DescricaoTipoEvento(TRUVeTipoEvento::teCCe));
    EXPECT_EQ(ev().FieldByName("nSeqEvento").AsInteger(), 1);
    EXPECT_EQ(campo("versaoEvento"), QStringLiteral("1.00"));
    EXPECT_EQ(ev().FieldByName("cStat").AsInteger(), 135);
    EXPECT_EQ(campo("nProt"), QStringLiteral("135150001686999"));
    // The readers keep the instant the authority wrote, with its clock and offset.
    const auto brasilia = [](int h, int m, int s) {
        // The offset is given in seconds: -3 * 3600 is -10800, or -03:00.
        return QDateTime(QDate(2017, 5, 17), QTime(h, m, s), Qt::OffsetFromUTC, -3 * 3600);
    };
    // dhRegEvento comes from the answer built in carregarPedido(), dhEvento from the request
    // itself.
    EXPECT_EQ(ev().FieldByName("dhRegEvento").AsDateTime(), brasilia(18, 40, 1));
    EXPECT_EQ(ev().FieldByName("dhEvento").AsDateTime(), brasilia(18, 38, 47));
    // QDateTime equality compares instants, so 21:40:01 UTC would pass the check above as well.
    // The formatted text pins the clock that is printed.
    EXPECT_EQ(ev().FieldByName("dhRegEvento").AsDateTime().toString(QStringLiteral("hh:mm:ss")),
              QStringLiteral("18:40:01"));
    // With no component linked to the DANFE, "|" is the break mark and comes out as a single CR.
    EXPECT_EQ(campo("xCorrecao"), QStringLiteral("Onde se le CFOP 5102\rleia-se CFOP 5405"));
    const QString condicoes = campo("xCondUso");
    // The conditions arrive as one running text; a CR is put in after the colon so that the
    // clauses start on lines of their own.
    EXPECT_TRUE(condicoes.contains(QStringLiteral("relacionado com:\r I - as variaveis")))
        << condicoes.toStdString();
    EXPECT_TRUE(condicoes.contains(QStringLiteral("de 15 de dezembro|\rde 1970"))) << condicoes.toStdString();
    // The correction text and the justification exclude each other: the row of a correction letter
    // has no xJust, and the row of a cancellation has no xCorrecao.
    EXPECT_TRUE(ev().FieldByName("xJust").IsNull());
}

TEST_F(DadosEventosTest, CancelamentoEEntregaNaoRealizada) {
    carregarPedido("req_evento_cancela.xml", "110111");
    carregar();
    EXPECT_EQ(campo("xJust"), QStringLiteral("Apenas um teste para ver como e montada a mensagem"));
    EXPECT_TRUE(ev().FieldByName("xCorrecao").IsNull());
    // The model is cut from the key of the event, so an event on a consumer document gives 65 with
    // no document loaded.
    EXPECT_EQ(campo("Modelo"), QStringLiteral("65"));

    // Built in memory instead of parsed, so it holds just the fields set below. It becomes the
    // second event, behind the cancellation.
    TInfEventoCollectionItem* falha = eventos.Evento.New();
    falha->InfEvento.tpEvento = TRUVeTipoEvento::teInsucessoEntregaNFe;
    falha->InfEvento.chNFe = QStringLiteral("35240512345678000195550010000001231000001230");
    falha->InfEvento.tpAmb = TRUVeTipoAmbiente::taProducao;
    // A decoy: for a failed delivery the printed justification must come from xJustMotivo, even
    // when xJust is filled.
    falha->InfEvento.detEvento.xJust = QStringLiteral("nao se usa");
    falha->InfEvento.detEvento.xJustMotivo = QStringLiteral("Destinatario mudou de endereco");
    carregar(2);
    // Year and month follow the state code in the key: 35 2405 gives "05/24".
    EXPECT_EQ(campo("MesAno"), QStringLiteral("05/24"));
    EXPECT_EQ(campo("tpAmb"), QStringLiteral("PRODUÇÃO"));
    EXPECT_EQ(campo("xJust"), QStringLiteral("Destinatario mudou de endereco"));

    // With two events loaded the valid positions are 1 and 2, so these are the nearest values
    // outside at either end.
    for (const int fora : {0, 3})
        EXPECT_THROW(carregar(fora), ERUVeException) << fora;
}

TEST_F(DadosEventosTest, AtorInteressado) {
    // The party and its authorisation share the xJust field. The document type gives the label,
    // the permission is shown as code 1 or 0, and taNaoInformar drops the whole " - Tipo
    // Autorização" part.
    const struct {
        const char* autXML;
        RUVeNFeConversao::TAutorizacao autorizacao;
        const char* xJust;
    } casos[] = {
        {"<CNPJ>88880563000162</CNPJ>", RUVeNFeConversao::TAutorizacao::taPermite,
         "CNPJ: 88880563000162 - Tipo Autorização: 1"},
        {"<CPF>12345678909</CPF>", RUVeNFeConversao::TAutorizacao::taPermite,
         "CPF: 12345678909 - Tipo Autorização: 1"},
        {"<CPF>12345678909</CPF>", RUVeNFeConversao::TAutorizacao::taNaoPermite,
         "CPF: 12345678909 - Tipo Autorização: 0"},
        {"<CNPJ>88880563000162</CNPJ>", RUVeNFeConversao::TAutorizacao::taNaoInformar,
         "CNPJ: 88880563000162"},
    };
    for (const auto& c : casos) {
        // carregar() reads position 1, so the event of the previous case has to go first. This
        // also ends the life of the reference e taken in that round.
        eventos.Evento.Clear();
        TInfEventoCollectionItem& e =
            carregarPedido("exemplo_xml_request_sefazAtorInteressado.xml", "110150", [&](QString& xml) {
                // The whole element is swapped, tag included, so that a case can change a CNPJ
                // into a CPF.
                xml.replace(QStringLiteral("<CNPJ>88880563000162</CNPJ>"), QLatin1String(c.autXML));
            });
        // Set on the parsed event, after reading, so that the case decides the value whatever the
        // request carries.
        e.InfEvento.detEvento.tpAutorizacao = c.autorizacao;
        carregar();
        EXPECT_EQ(campo("xJust"), QString::fromUtf8(c.xJust)) << c.autXML;
        // The answer made by retEvento() says 35, so 91 can only have come from the request.
        EXPECT_EQ(ev().FieldByName("cOrgao").AsInteger(), 91);
        EXPECT_TRUE(campo("xCondUso").startsWith(QStringLiteral("O emitente ou destinatário da NF-e")));
    }
}

TEST_F(DadosEventosTest, EventoComANFeDoComponente) {
    TRUVeNFe componente;
    // The link through which the data module reaches the component's list of documents.
    componente.SetDANFE(&m.danfe);
    ASSERT_TRUE(
        componente.NotasFiscais().LoadFromBytes(conteudo(QStringLiteral("nfe_layout4_com_prot.xml"))));
    ASSERT_TRUE(componente.NotasFiscais().LoadFromBytes(conteudo(QStringLiteral("2017nfe_antiga_v310.xml"))));
    // Two documents are needed to show that the search picks by key and doesn't just take the
    // first.
    ASSERT_EQ(componente.NotasFiscais().Count(), 2);
    const QString chave = QStringLiteral("35170358716523000119550010000000301000000300");
    // The correction letter of the second document of the list.
    carregarPedido("req_evento_cce.xml", "110110",
                   [&](QString& xml) { xml.replace(kChaveCCe.left(43), chave.left(43)); });
    // Only 43 digits are swapped, so chNFe keeps the old check digit 6 while the document's key
    // ends in 0.
    ASSERT_EQ(eventos.Evento[0]->InfEvento.chNFe.left(43), chave.left(43));
    // The id is "ID", the six-digit event type, the 44-digit key and a two-digit sequence. It is
    // the place where the event carries the document's exact key, since chNFe differs in its last
    // digit.
    eventos.Evento[0]->InfEvento.id = QStringLiteral("ID110110") + chave + QStringLiteral("01");

    // Position 0 makes CarregaDadosEventos() throw. PrepararEvento() is expected to set the
    // position itself, which the value 1 further down confirms.
    m.danfe.SetIndexImpressaoEventosIndividual(0);
    m.dados->PrepararEvento(eventos);
    EXPECT_TRUE(m.dados->PossuiNFe());
    // Positions in the component's list count from 1 too, so 2 is the second document loaded.
    EXPECT_EQ(m.danfe.IndexImpressaoIndividual(), 2);
    EXPECT_EQ(m.danfe.IndexImpressaoEventosIndividual(), 1);
    EXPECT_EQ(m.texto(m.dados->Identificacao(), "Id"), chave);
    EXPECT_EQ(m.dados->DadosProdutos().RecordCount(), 1);
    EXPECT_EQ(ev().RecordCount(), 1);

    // The component may free its documents; the module prints from its own copy.
    componente.NotasFiscais().Clear();
    // The datasets are built again after the list was emptied, so the rows can't be mere leftovers
    // of the first load.
    m.dados->CarregaDadosNFe();
    EXPECT_EQ(m.texto(m.dados->Identificacao(), "Id"), chave);
    EXPECT_EQ(m.texto(m.dados->Emitente(), "XNome"), QStringLiteral("FIMATEC TEXTIL LTDA"));
    // componente ends with this test body while m.danfe lives on in the fixture, so the link is
    // cut before that.
    componente.SetDANFE(nullptr);
}

TEST_F(DadosEventosTest, EventoSemANFeNaoHerdaODocumentoAnterior) {
    m.dados->MarcaDaguaMSG = QStringLiteral("MARCA");
    const auto anterior = lerNFe("nfe_layout4_com_prot.xml");
    m.carregar(*anterior);
    // Guards the checks below: empty datasets prove nothing unless they held rows before.
    ASSERT_FALSE(m.dados->Identificacao().IsEmpty());

    TRUVeNFe componente;
    componente.SetDANFE(&m.danfe);
    ASSERT_TRUE(
        componente.NotasFiscais().LoadFromBytes(conteudo(QStringLiteral("nfe_layout4_com_prot.xml"))));
    // This event refers to a key of 2015, and the component holds just the document of 2018, so
    // the search finds no match.
    carregarPedido("req_evento_cce.xml", "110110");
    m.danfe.SetIndexImpressaoEventosIndividual(1);
    m.dados->PrepararEvento(eventos);
    EXPECT_FALSE(m.dados->PossuiNFe());
    EXPECT_EQ(m.dados->NFe(), nullptr);
    // The document datasets must be emptied as well as the pointer dropped, or the event would
    // print with the parties and items of the earlier note.
    for (const char* nome : {"Identificacao", "Emitente", "Destinatario", "DadosProdutos", "CalculoImposto",
                             "Transportador", "Fatura", "Duplicatas", "InformacoesAdicionais"})
        EXPECT_TRUE(m.dados->Dataset(QLatin1String(nome))->IsEmpty()) << nome;
    // The earlier document was issued for homologation and would put "SEM VALOR FISCAL" ahead of
    // the watermark. The bare watermark shows that the parameters were rebuilt without it.
    EXPECT_EQ(m.texto(m.dados->Parametros(), "Mensagem0"), QStringLiteral("MARCA"));
    EXPECT_EQ(ev().RecordCount(), 1);

    // A document handed over by the caller is printed with the event, whatever its key.
    m.dados->PrepararEvento(eventos, anterior.get());
    EXPECT_TRUE(m.dados->PossuiNFe());
    EXPECT_EQ(m.texto(m.dados->Identificacao(), "Id"),
              QStringLiteral("43180906929383000163550010000000261000010301"));
    componente.SetDANFE(nullptr);
}

TEST(DadosInutilizacao, RespostaHomologadaSemDocumento) {
    Modulo m;
    m.dados->MarcaDaguaMSG = QStringLiteral("MARCA");
    const auto anterior = lerNFe("nfe_layout4_com_prot.xml");
    // Loads a document first, so that the checks at the end can show it leaves no trace in the
    // voiding.
    m.carregar(*anterior);

    TRetInutNFe ret;
    // The answer as the web service hands it over: the retInutNFe out of the envelope.
    const QString envelope = QString::fromUtf8(conteudo(QStringLiteral("response_inut_cnpj.xml")));
    // The opening tag is searched without its ">" so that attributes don't hide it. The closing
    // tag has 13 characters, and adding them keeps it inside the cut.
    const qsizetype ini = envelope.indexOf(QLatin1String("<retInutNFe")),
                    fim = envelope.indexOf(QLatin1String("</retInutNFe>")) + 13;
    ret.XmlRetorno = envelope.mid(ini, fim - ini);
    ASSERT_TRUE(ret.LerXml());
    // Id and xJust are filled after LerXml(), so the values checked below are these, whatever the
    // answer holds.
    ret.Id = QStringLiteral("ID52250000000000000055003000000053000000053");
    ret.xJust = QStringLiteral("Numeracao pulada por falha no sistema de emissao");
    m.dados->CarregaDadosInutilizacao(ret);

    auto& t = m.dados->Inutilizacao();
    ASSERT_EQ(t.RecordCount(), 1);
    // The "ID" prefix is dropped and the digits stay as they are.
    EXPECT_EQ(m.texto(t, "ID"), QStringLiteral("52250000000000000055003000000053000000053"));
    EXPECT_EQ(m.texto(t, "CNPJ"), QStringLiteral("00.000.000/0000-00"));
    EXPECT_EQ(m.texto(t, "TpAmb"), QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL"));
    EXPECT_EQ(m.texto(t, "cUF"), QStringLiteral("GO"));
    EXPECT_EQ(m.texto(t, "nProt"), QStringLiteral("152250025831513"));
    EXPECT_EQ(m.texto(t, "verAplic"), QStringLiteral("GO4.0"));
    EXPECT_EQ(m.texto(t, "xMotivo"), QStringLiteral("Inutilização de número homologado"));
    EXPECT_EQ(m.texto(t, "xJust"), QStringLiteral("Numeracao pulada por falha no sistema de emissao"));
    EXPECT_EQ(t.FieldByName("cStat").AsInteger(), 102);
    EXPECT_EQ(t.FieldByName("Modelo").AsInteger(), 55);
    EXPECT_EQ(t.FieldByName("Serie").AsInteger(), 3);
    EXPECT_EQ(t.FieldByName("Ano").AsInteger(), 25);
    EXPECT_EQ(t.FieldByName("nNFIni").AsInteger(), 53);
    EXPECT_EQ(t.FieldByName("nNFFin").AsInteger(), 53);
    EXPECT_EQ(t.FieldByName("dhRecbto").AsDateTime(),
              QDateTime(QDate(2025, 2, 10), QTime(14, 31, 1), Qt::OffsetFromUTC, -3 * 3600));

    // The earlier DANFE's warnings do not reach the voiding.
    EXPECT_EQ(m.dados->NFe(), nullptr);
    EXPECT_EQ(m.texto(m.dados->Parametros(), "Mensagem0"), QStringLiteral("MARCA"));
    // The parameter row still exists for a voiding, but fields that describe a document stay null.
    EXPECT_TRUE(m.dados->Parametros().FieldByName("QtdeItens").IsNull());
}

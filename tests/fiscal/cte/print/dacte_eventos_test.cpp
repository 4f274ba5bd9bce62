// The event and voiding datasets: the golden event requests read back with an answer, one record per
// event or per correction, each with its own type and environment; the document blocks of an event printout
// without a document; a processed voiding read back.

#include "dacte_dados_teste.h"
#include "fiscal/cte/mensagens_cte.h"

using namespace dacte_teste;
using RUVeEventoCTe::TEventoCTe;

namespace {

// Appends the golden request of an event with the authority's answer.
void evento(TEventoCTe& e, const char* arquivo,
            TRUVeTipoAmbiente ambiente = TRUVeTipoAmbiente::taHomologacao) {
    // A fatal assertion in a helper returns from the helper alone, so the test that called it
    // carries on; the streamed name tells which golden request failed to read.
    ASSERT_TRUE(e.LerXML(caminhoGolden(QStringLiteral("eventos/") + QLatin1String(arquivo)))) << arquivo;
    // The event just read is the last of the list, so repeated calls build one batch in the order
    // they are made.
    auto& item = *e.Evento[e.Evento.Count() - 1];
    // Overrides whatever environment the XML carried, which lets one batch mix test and production
    // events.
    item.InfEvento.tpAmb = ambiente;
    // The golden file is a request, so the answer is filled in by hand here; the checks on cStat
    // and nProt below look for these values.
    item.RetInfEvento.cStat = 135;
    item.RetInfEvento.xMotivo = QStringLiteral("Evento registrado e vinculado a CT-e");
    item.RetInfEvento.nProt = QStringLiteral("135260000099999");
    // A fixed offset of -10800 seconds keeps the instant the same whatever time zone the machine
    // runs in.
    item.RetInfEvento.dhRegEvento = QDateTime(QDate(2026, 4, 12), QTime(9, 31), Qt::OffsetFromUTC, -3 * 3600);
}

// Walks the dataset with its own cursor and asks for the type of the current record at each step.
// The cursor is left past the last record, so a caller that reads a field afterwards has to
// position the table again.
std::vector<TRUVeTipoEvento> tipos(MemoryTable& t) {
    std::vector<TRUVeTipoEvento> r;
    for (t.First(); !t.Eof(); t.Next())
        r.push_back(TRUVeCTeDACTEDados::TipoEvento(t));
    return r;
}

} // namespace

TEST_F(DadosDACTE, CorrectionLetterGivesOneRecordPerCorrection) {
    TEventoCTe e;
    evento(e, "carta_correcao_v4.00.xml");
    // A reference into the event itself, so corrections added or cleared through it are seen by
    // the next filling.
    auto& det = e.Evento[0]->InfEvento.detEvento;
    // The golden letter brings two corrections and this is the third. Its item number is left
    // unset and is expected to come out as 0, while the second correction has 2.
    auto* terceira = det.infCorrecao.New();
    terceira->grupoAlterado = QStringLiteral("rem");
    terceira->campoAlterado = QStringLiteral("xNome");
    terceira->valorAlterado = QStringLiteral("NOVO NOME");
    dados.PreencherDadosEvento(e);
    MemoryTable& t = (*this)["Eventos"];
    // The three records differ in the correction fields and repeat the event's own. Number and
    // month agree with the access key: 35 2604 11222333000181 57 001 000000123 holds 2604, shown
    // as 04/26, and 000000123.
    EXPECT_EQ(
        registros(t, {QStringLiteral("grupoAlterado"), QStringLiteral("campoAlterado"),
                      QStringLiteral("valorAlterado"), QStringLiteral("nroItemAlterado"),
                      QStringLiteral("TipoEvento"), QStringLiteral("Numero"), QStringLiteral("MesAno")}),
        (std::vector<std::string>{
            "grupoAlterado=compl|campoAlterado=xObs|valorAlterado=Entrega no galpao dos fundos|"
            "nroItemAlterado=0|TipoEvento=110110|Numero=000000123|MesAno=04/26",
            "grupoAlterado=infQ|campoAlterado=qCarga|valorAlterado=1300.0000|nroItemAlterado=2|"
            "TipoEvento=110110|Numero=000000123|MesAno=04/26",
            "grupoAlterado=rem|campoAlterado=xNome|valorAlterado=NOVO NOME|nroItemAlterado=0|"
            "TipoEvento=110110|Numero=000000123|MesAno=04/26"}));
    // campo goes back to the first record at each call, so these checks look at record one; the
    // types of the other two are covered by tipos below.
    EXPECT_EQ(campo(t, "DescricaoTipoEvento"), "CARTA DE CORREÇÃO ELETRÔNICA");
    // The 44 digits of the key come out as eleven groups of four.
    EXPECT_EQ(campo(t, "ChaveAcesso"), "3526 0411 2223 3300 0181 5700 1000 0001 2311 2345 6782");
    EXPECT_EQ(campo(t, "Modelo"), "57");
    EXPECT_EQ(campo(t, "Serie"), "001");
    EXPECT_EQ(campo(t, "cOrgao"), "35");
    EXPECT_EQ(campo(t, "cStat"), "135");
    EXPECT_EQ(campo(t, "nProt"), "135260000099999");
    EXPECT_EQ(campo(t, "tpAmb"), "HOMOLOGAÇÃO - SEM VALOR FISCAL");
    EXPECT_EQ(campo(t, "xCondUso"), RUVeEventoCTe::xCondUsoCCe.toStdString());
    EXPECT_TRUE(dados.Homologacao());
    EXPECT_EQ(tipos(t), std::vector<TRUVeTipoEvento>(3, TRUVeTipoEvento::teCCe));

    // Without corrections a letter prints nothing.
    det.infCorrecao.Clear();
    // The same event is loaded again into the same table, so a count of zero proves that the three
    // earlier records were removed.
    dados.PreencherDadosEvento(e);
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_FALSE(dados.Homologacao()) << "nothing outlives a load";
    // With no current record the type falls back to the unmapped value and not to that of the
    // letter loaded before.
    EXPECT_EQ(TRUVeCTeDACTEDados::TipoEvento(t), TRUVeTipoEvento::teNaoMapeado);
}

TEST_F(DadosDACTE, EachEventRecordCarriesItsOwnTypeTextsAndEnvironment) {
    TEventoCTe e;
    // Six requests go in with test and production alternating, the EPEC taking the default, so an
    // environment carried over from a neighbouring event would show up in the records.
    evento(e, "cancelamento_v4.00.xml", TRUVeTipoAmbiente::taHomologacao);
    evento(e, "desacordo_v4.00.xml", TRUVeTipoAmbiente::taProducao);
    evento(e, "epec_v4.00.xml");
    evento(e, "comprovante_entrega_v4.00.xml", TRUVeTipoAmbiente::taProducao);
    evento(e, "cancelamento_comprovante_v4.00.xml", TRUVeTipoAmbiente::taHomologacao);
    evento(e, "insucesso_entrega_v4.00.xml", TRUVeTipoAmbiente::taProducao);
    dados.PreencherDadosEvento(e);
    MemoryTable& t = (*this)["Eventos"];
    using E = TRUVeTipoEvento;
    // The EPEC sits at list index 2 and yields no record. Five records remain, and the event at
    // index 3 becomes record 3 counted from one.
    EXPECT_EQ(tipos(t), (std::vector<E>{E::teCancelamento, E::tePrestDesacordo, E::teComprEntrega,
                                        E::teCancComprEntrega, E::teInsucessoEntregaCTe}))
        << "the EPEC is not printed";
    // "<null>" means the field got no value for that type of event, while nothing after the equals
    // sign means an empty text. The cancellation puts a line with the cancelled protocol before
    // its justification, parted by CR LF.
    EXPECT_EQ(registros(t, {QStringLiteral("tpAmb"), QStringLiteral("xJust"), QStringLiteral("xCondUso"),
                            QStringLiteral("nProtCE"), QStringLiteral("xNome"), QStringLiteral("nDoc")}),
              (std::vector<std::string>{
                  "tpAmb=HOMOLOGAÇÃO - SEM VALOR FISCAL|xJust=Protocolo do CTe Cancelado:135260000012345\r\n"
                  "Conhecimento emitido com o valor errado|xCondUso=|nProtCE=<null>|xNome=<null>|nDoc=<null>",
                  "tpAmb=PRODUÇÃO|xJust=Servico prestado fora do prazo combinado|xCondUso=|nProtCE=<null>|"
                  "xNome=<null>|nDoc=<null>",
                  "tpAmb=PRODUÇÃO|xJust=<null>|xCondUso=<null>|nProtCE=<null>|xNome=RECEBEDOR DA SILVA|"
                  "nDoc=52998224725",
                  "tpAmb=HOMOLOGAÇÃO - SEM VALOR FISCAL|xJust=<null>|xCondUso=<null>|"
                  "nProtCE=" +
                      e.Evento[4]->InfEvento.detEvento.nProtCE.toStdString() + "|xNome=<null>|nDoc=<null>",
                  "tpAmb=PRODUÇÃO|xJust=<null>|xCondUso=<null>|nProtCE=" +
                      e.Evento[5]->InfEvento.detEvento.nProtCE.toStdString() + "|xNome=<null>|nDoc=<null>"}));
    // The expected text above is built from this same property, so an empty protocol would match
    // an empty field; this check rules that out for the event at index 4.
    EXPECT_FALSE(e.Evento[4]->InfEvento.detEvento.nProtCE.isEmpty());
    // The walk in registros ended past the last record, so the table is moved to the delivery
    // receipt, which is record 3.
    t.SetRecNo(3);
    EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("latitude")).AsFloat(), -22.906847);
    EXPECT_EQ(t.FieldByName(QStringLiteral("dhEntrega")).AsDateTime(),
              QDateTime(QDate(2026, 4, 12), QTime(8, 0), Qt::OffsetFromUTC, -3 * 3600));
    // The last event was loaded as production, so the flag is false although records 1 and 4 are
    // test ones. Code that marks each record has to ask HomologacaoDoRegistro instead.
    EXPECT_FALSE(dados.Homologacao()) << "the variable holds the last record's environment";
    std::vector<bool> homologacao;
    for (t.First(); !t.Eof(); t.Next())
        homologacao.push_back(TRUVeCTeDACTEDados::HomologacaoDoRegistro(t));
    EXPECT_EQ(homologacao, (std::vector<bool>{true, false, false, true, false}));

    // An EPEC alone prints no record.
    TEventoCTe epec;
    // This EPEC is a test event by default, yet the flag below stays false, since no record was
    // written from it.
    evento(epec, "epec_v4.00.xml");
    dados.PreencherDadosEvento(epec);
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_FALSE(dados.Homologacao());
}

TEST_F(DadosDACTE, EventPrintoutWithoutADocumentShowsNoEarlierDocument) {
    auto cte = golden("cte_rodo_v4.00.xml");
    TEventoCTe e;
    evento(e, "cancelamento_v4.00.xml");
    // With a document given, one call fills both the event and the document blocks; number 123 is
    // shown as nine digits in groups of three.
    dados.CarregarEvento(e, cte.get());
    EXPECT_EQ(valor("Identificacao", "NCT"), "000.000.123");
    EXPECT_EQ((*this)["Eventos"].RecordCount(), 1) << "the document's filling leaves the events";
    // The same event without a document has to empty the blocks that the call before filled.
    dados.CarregarEvento(e, nullptr);
    EXPECT_EQ(dados.CTe(), nullptr);
    // Going through the list of names brings a dataset added to it later under this check too. The
    // two left out do not describe the document.
    for (const QString& nome : TRUVeCTeDACTEDados::NomesConjuntos())
        if (nome != QLatin1String("Eventos") && nome != QLatin1String("Inutilizacao"))
            EXPECT_EQ(dados[nome].RecordCount(), 0) << nome.toStdString();
    EXPECT_EQ((*this)["Eventos"].RecordCount(), 1);

    // A DACTE empties the events an earlier event printout left.
    dados.PreencherDadosDACTE(*cte);
    EXPECT_EQ((*this)["Eventos"].RecordCount(), 0);
}

TEST_F(DadosDACTE, VoidingReadBackFillsItsOneRecordAndNothingElse) {
    // The %1 stands for the state code, so the same answer can be read with a valid code and with
    // an unknown one.
    const QString resposta = QStringLiteral(
        "<procInutCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\"><retInutCTe "
        "versao=\"3.00\">"
        "<infInut Id=\"ID135260000000001\"><tpAmb>2</tpAmb><verAplic>SP-CTe</verAplic><cStat>102</cStat>"
        "<xMotivo>Inutilizacao de numero homologado</xMotivo><cUF>%1</cUF><ano>26</ano>"
        "<CNPJ>11222333000181</CNPJ><mod>57</mod><serie>1</serie><nCTIni>10</nCTIni><nCTFin>20</nCTFin>"
        "<dhRecbto>2026-04-12T10:00:00-03:00</dhRecbto><nProt>135260000000001</nProt></infInut></retInutCTe>"
        "</procInutCTe>");
    auto cte = golden("cte_rodo_v4.00.xml");
    // The DACTE is filled first so that the check on Identificacao below can tell whether the
    // voiding disturbs it.
    dados.PreencherDadosDACTE(*cte);
    TinutCTe inut;
    ASSERT_TRUE(inut.LerXMLFromString(resposta.arg(35)));
    // The answer has no justification, so it is set after reading. Its 59 characters come out cut
    // to 50, ending in "emissor de d".
    inut.RetInutCTe().xJust = QStringLiteral("Numeracao pulada por falha do sistema emissor de documentos");
    dados.PreencherDadosInutilizacao(inut.RetInutCTe());
    MemoryTable& t = (*this)["Inutilizacao"];
    EXPECT_EQ(registros(t, {QStringLiteral("ID"), QStringLiteral("CNPJ"), QStringLiteral("nProt"),
                            QStringLiteral("Modelo"), QStringLiteral("Serie"), QStringLiteral("Ano"),
                            QStringLiteral("nCTIni"), QStringLiteral("nCTFin"), QStringLiteral("xJust"),
                            QStringLiteral("TpAmb"), QStringLiteral("cStat"), QStringLiteral("xMotivo"),
                            QStringLiteral("cUF")}),
              (std::vector<std::string>{
                  "ID=135260000000001|CNPJ=11.222.333/0001-81|nProt=135260000000001|Modelo=57|Serie=1|Ano=26|"
                  "nCTIni=10|nCTFin=20|xJust=Numeracao pulada por falha do sistema emissor de d|"
                  "TpAmb=HOMOLOGAÇÃO - SEM VALOR FISCAL|cStat=102|xMotivo=Inutilizacao de numero homologado|"
                  "cUF=SP"}));
    // registros left the table past its last record, and the date is read from the current one.
    t.First();
    EXPECT_EQ(t.FieldByName(QStringLiteral("dhRecbto")).AsDateTime(),
              QDateTime(QDate(2026, 4, 12), QTime(10, 0), Qt::OffsetFromUTC, -3 * 3600));
    EXPECT_EQ(valor("Identificacao", "NCT"), "000.000.123") << "the DACTE blocks stay as they were";

    // A state code that names no state prints none; a short CNPJ is padded; the record is replaced.
    ASSERT_TRUE(inut.LerXMLFromString(
        resposta.arg(99).replace(QStringLiteral("11222333000181"), QStringLiteral("222333000181"))));
    dados.PreencherDadosInutilizacao(inut.RetInutCTe());
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(campo(t, "cUF"), "");
    // The 12 digits 222333000181 get two leading zeros to reach 14 before the mask is applied.
    EXPECT_EQ(campo(t, "CNPJ"), "00.222.333/0001-81");
}
